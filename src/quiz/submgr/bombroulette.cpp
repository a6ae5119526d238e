// bombroulette.cpp -- the four-player bomb roulette: draw, moves, blast and answer bases
//
// [commands]  54-59 and the queries
// [steps]     the opening draw, the move and the blast, one step a frame
// [drawing]   the sprites, the spark at the fuse, the answer texts
#include "quiz/submgr/bombroulette.h"

#include <algorithm>
#include <cstdint>

#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "displays/ingame/tutorial.h"
#include "displays/plates/nameplate.h"
#include "displays/quizscreen/scrdsp.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "graphicscore/jbmatrix.h"
#include "quiz/submgr/internal/subparts.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "resource/databank.h"

namespace {

// Runs the bomb roulette as three small state machines, for the opening draw, the move and the
// blast, which Update advances by the frame time. Commands only set targets and states, or show
// the sprites; the queries report progress from the same fields. All three machines share
// m_fTimer, and a blast waits until no move is pending. Sprites are set up once the data bank has
// loaded, and Draw shows nothing before that. The free functions at the end reach the current
// instance through this pointer, which the constructor sets and the destructor clears.
CBombRouletteSubMgr* g_pRoulette;

constexpr char kBank[] = "quiz_v2_bombroulette";
constexpr char kChart[] = "quiz_v2_bombroulette/PXC/Wzv2_Quiz_BakudanRoulette";
constexpr char kTexture[] = "quiz_v2_bombroulette/TEX/Wzv2_Quiz_BakudanRoulette";
constexpr int32_t kLayer = 61;
constexpr int32_t kPlainPlate = 3;
// Lies above all running blast states, so the "3 or more" queries stay true after the end while
// the "done" queries test for this exact value.
constexpr int32_t kBlastDone = 999;
// A separate start state for the draw: it goes 1001, 1002, -1 and so skips the lot text and both
// 40-frame waits.
constexpr int32_t kQuickDraw = 1001;
constexpr float kDrawWait = 40.0f;
constexpr float kHopWait = 0.6f;
// Sound columns (row 2).
constexpr int32_t kStop = 99, kMove = 98, kFuse = 114, kBang = 212, kShow = 459, kEmblem = 236, kSlide = 498;

// Waits of the move in states 1, 2 and 3 by speed (frames, strict).
constexpr float kMoveWaits[4][3] = {{84, 48, 36}, {66, 36, 30}, {48, 30, 24}, {30, 24, 18}};

// Text colours by the text's first character, without and with the highlight.
struct TextColour {
    char code;
    float plain[3], lit[3];
};
// Codes 1 and 2 keep their colour under the highlight, and code 3 dims from white to grey.
constexpr TextColour kTextColours[] = {
    {'1', {1, 0, 0}, {1, 0, 0}},
    {'2', {1, 0.1f, 1}, {1, 0.1f, 1}},
    {'3', {1, 1, 1}, {0.6f, 0.6f, 0.6f}},
};
// Used for a first character not in the table: white, turning yellow under the highlight. That
// character is still dropped from the printed text.
constexpr TextColour kOtherColour = {0, {1, 1, 1}, {1, 1, 0}};

const TextColour& ColourOf(char code)
{
    for (const TextColour& c : kTextColours) {
        if (c.code == code) {
            return c;
        }
    }
    return kOtherColour;
}

// Set up with loop 1 and speed 1, posed at clip 0 and hidden.
void SetUpSprite(CSprite* s, const char* anim, int32_t priority)
{
    subparts::SetupHidden(s, kChart, anim, kTexture, priority, 0);
}

// Visible, with no queued clip and no hide at the end.
void Show(CSprite* s)
{
    s->SetVisible(1);
    s->ClearNextClip();
    s->SetAutoHide(0);
}

} // namespace

// Finds the seat whose member number is 2 and falls back to seat 2 when there is none; the round
// then shifts the starting holder. A tutorial starts with holder 3 regardless.
CBombRouletteSubMgr::CBombRouletteSubMgr(PnTask* parent) : CQuizSubMgr(parent)
{
    int32_t holder = 2;
    for (int32_t p = 0; p < 4; p++) {
        if (Game_PosToMemberNo2(p) == 2) {
            holder = p;
            break;
        }
    }
    // The mask wraps a negative difference back into 0-3: seat 1 in round 3 gives -2, which
    // becomes 2.
    m_iHolder = (holder - GameMgr2_GetRound()) & 3;
    if (Tutorial_IsRunning()) {
        m_iHolder = 3;
    }
    // Equal holder and target mean that no move is pending; otherwise Update would start one on
    // the first frame.
    m_iTarget = m_iHolder;
    g_pRoulette = this;
}

CBombRouletteSubMgr::~CBombRouletteSubMgr()
{
    if (!GameMgr2_IsFinalRound()) {
        GameMgr2_StopPlateEffects(0);
    }
    for (int32_t id = 0; id < 4; id++) {
        CNamePlateV2* plate = ScrDspMgr_FindNamePlate(id, 1);
        if (plate != nullptr && plate->GetKind() != kPlainPlate) {
            plate->ChangeKind(kPlainPlate);
        }
    }
    // A newer instance may already have registered itself, and its pointer must survive the end of
    // this one.
    if (g_pRoulette == this) {
        g_pRoulette = nullptr;
    }
}

CQuizSubMgr* CBombRouletteSubMgr::Create(PnTask* parent, int32_t) { return new CBombRouletteSubMgr(parent); }

void CBombRouletteSubMgr::SetUp()
{
    SetUpSprite(&m_LotText, "quiz_v2_bombroulette/PXA/Quiz_BakudanRoulette_Txt_BombLot", 4996);
    SetUpSprite(&m_MoveText, "quiz_v2_bombroulette/PXA/Quiz_BakudanRoulette_Txt_BombMove", 4960);
    SetUpSprite(&m_Bomb, "quiz_v2_bombroulette/PXA/Quiz_BakudanRoulette_Bom", 4980);
    SetUpSprite(&m_Spark, "quiz_v2_bombroulette/PXA/Quiz_BakudanRoulette_hibana", 4976);
    // The spark stays visible for good, because Draw shows it only while the bomb is visible.
    m_Spark.SetVisible(1);
    SetUpSprite(&m_BombNull, "quiz_v2_bombroulette/PXA/Quiz_BakudanRoulette_Bom_Null", 5000);
    SetUpSprite(&m_BaseAdd, "quiz_v2_bombroulette/PXA/Quiz_BakudanRoulette_BaseAdd", 4984);
    SetUpSprite(&m_Warning, "quiz_v2_bombroulette/PXA/Quiz_BakudanRoulette_Warning", 4982);
    for (CSprite& base : m_aAnswerBases) {
        SetUpSprite(&base, "quiz_v2_bombroulette/PXA/Quiz_BakudanRoulette_AnswerBase", 4920);
    }
    // The carrier takes the bomb and its base from seat to seat.
    m_Bomb.AttachTo(&m_BombNull, 1);
    m_BaseAdd.AttachTo(&m_BombNull, 1);
}

// ---- [commands]

int32_t CBombRouletteSubMgr::Command(int32_t code, int32_t a, int32_t b)
{
    const bool tutorial = Tutorial_IsRunning() != 0;
    switch (code) {
    case 54:
        // In a tutorial a nonzero a only advances the lesson step, which releases a move held at
        // step 1. With a at zero the step restarts and a new move begins.
        if (tutorial && a != 0) {
            m_iTutorialStep++;
            break;
        }
        m_iTutorialStep = tutorial ? 0 : m_iTutorialStep;
        StartMove(b);
        break;
    case 55:
        if (tutorial && a == 2) {
            if (!subparts::IsSeat(b)) {
                break;
            }
            m_iTarget = b;
        }
        // Clearing the stay flag and making holder and target equal drops any move under way, so
        // Update stops stepping it.
        m_iStay = 0;
        // A settle before the first hop would leave the holder past 3.
        m_iHolder = m_iTarget & 3;
        subparts::PlaySe("se/444_bomb_stop.adx", kStop);
        ShowBomb();
        ShowCarrier();
        break;
    // Only arms the blast. If a move is pending, Update finishes that first.
    case 56: m_iBlastState = 1; break;
    case 57: m_iSecondFlag = 1; break;
    case 58:
        if (subparts::IsSeat(b)) {
            // a carries the caller's text pointer; the text is copied, since it is printed every
            // frame long after the caller's buffer is gone.
            const char* text = reinterpret_cast<const char*>(static_cast<intptr_t>(a));
            m_aHasText[b] = text != nullptr;
            m_aTexts[b] = text != nullptr ? text : "";
        } else {
            for (CSprite& base : m_aAnswerBases) {
                // For a b that is no seat, 10 brings all four answer bases in and any other value
                // sends them out.
                if (b == 10) {
                    subparts::PlayIn(&base);
                } else {
                    subparts::PlayOut(&base);
                }
            }
        }
        // Every use of command 58, whether for a text or for the bases, returns the texts to their
        // plain colours until command 59.
        m_iHighlight = 0;
        break;
    case 59: m_iHighlight = 1; break;
    default: break;
    }
    return -1;
}

// The target is left unwrapped, so four steps from holder 2 give 6, which differs from 2 and
// starts a full lap. Zero steps would look like no move at all, so m_iStay makes Update play the
// announcement without a hop. More steps select a faster row of waits.
void CBombRouletteSubMgr::StartMove(int32_t steps)
{
    steps = std::clamp(steps, 0, 4);
    m_iTarget = m_iHolder + steps;
    m_iStay = steps == 0 ? 1 : 0;
    m_iMoveState = 0;
    m_iStepsLeft = steps;
    m_iSpeed = std::clamp(steps - 1, 0, 3);
}

int32_t CBombRouletteSubMgr::Query(int32_t code, int32_t, int32_t)
{
    switch (code) {
    case 22: return m_iHolder;
    case 23:
        if (Tutorial_IsRunning()) {
            return m_iTutorialStep;
        }
        // Reports 1 at rest and -1 during a move, including a move of zero steps, where only
        // m_iStay tells the two apart.
        return m_iTarget == m_iHolder && m_iStay == 0 ? 1 : -1;
    case 24: return m_iBlastState == kBlastDone ? 1 : -1;
    case 25: return m_iSecondFlag == kBlastDone ? 1 : -1;
    // Turns 1 as soon as the bang has sounded, while query 24 waits for the whole blast to end.
    case 26: return m_iBlastState >= 3 ? 1 : -1;
    case 27: return m_iSecondFlag >= 3 ? 1 : -1;
    default: return -1;
    }
}

void CBombRouletteSubMgr::ShowBomb()
{
    for (CSprite* s : {&m_Bomb, &m_BaseAdd}) {
        Show(s);
        WzMisc::DrawSpriteCell(s, 4, 0);
        WzMisc::DrawSpriteCell(s, 6, 0);
        subparts::Play(s, 0, 3, 0);
    }
    if (Tutorial_IsRunning()) {
        m_BaseAdd.SetVisible(0);
    }
    // Lets the next blast play its bang again.
    m_iBangPlayed = 0;
}

void CBombRouletteSubMgr::ShowCarrier()
{
    m_BombNull.SetVisible(1);
    WzMisc::DrawSpriteCell(&m_BombNull, 2, m_iHolder + 1);
    subparts::Play(&m_BombNull, 1, -1, 0);
    m_Warning.SetVisible(1);
    // The warning's cells count against the seats: holders 0, 1, 2, 3 use cells 0, 3, 2, 1.
    WzMisc::DrawSpriteCell(&m_Warning, 3, (4 - m_iHolder) & 3);
    subparts::Play(&m_Warning, 0, 2, 0);
}

// ---- [steps]

void CBombRouletteSubMgr::Update()
{
    const float dt = FrameTimer_GetFrameDelta();
    if (!m_iReady && DataBankMgr_IsLoaded(kBank)) {
        SetUp();
        m_iReady = 1;
    }
    if (m_iDrawState != 0) {
        StepDraw(dt);
    }
    // A move takes precedence over a blast. Both use m_fTimer, so running them in the same frame
    // would disturb their waits.
    if (m_iTarget != m_iHolder || m_iStay) {
        StepMove(dt);
    } else if (m_iBlastState > 0 && m_iBlastState < kBlastDone) {
        StepBlast(dt);
    }
    if (m_iReady) {
        for (CSprite* s : {&m_LotText, &m_MoveText, &m_BombNull, &m_Bomb, &m_Spark, &m_BaseAdd, &m_Warning,
                           &m_aAnswerBases[0], &m_aAnswerBases[1], &m_aAnswerBases[2], &m_aAnswerBases[3]}) {
            s->UpdateScaled(1.0f);
            s->Evaluate(0);
        }
    }
}

// The normal draw runs through states 1 to 5 and ends at -1. Waits are strict: at one frame per
// step, t reaches 40 without passing and the state changes on the next step.
void CBombRouletteSubMgr::StepDraw(float dt)
{
    const float t = m_fTimer + dt;
    switch (m_iDrawState) {
    case 1:
    case kQuickDraw:
        if (m_iDrawState == 1) {
            subparts::PlayIn(&m_LotText);
        }
        subparts::PlaySe("se/quiz_hyoji.adx", kShow);
        // Leads from 1 to 2 or from 1001 to 1002, so the check below can tell a quick draw, which
        // shows the bomb and its carrier right away.
        m_iDrawState++;
        m_fTimer = 0.0f;
        if (m_iDrawState == kQuickDraw + 1) {
            ShowBomb();
            ShowCarrier();
        }
        break;
    case 2:
        if (t > kDrawWait) {
            m_fTimer = 0.0f;
            m_iDrawState = 3;
            subparts::PlaySe("se/444_bomb_stop.adx", kStop);
            ShowBomb();
        } else {
            m_fTimer = t;
        }
        break;
    case 3:
        if (t > kDrawWait) {
            m_fTimer = 0.0f;
            m_iDrawState = 4;
            subparts::PlayOut(&m_LotText);
        } else {
            m_fTimer = t;
        }
        break;
    case 4:
        if (t > 1.0f) {
            m_fTimer = 0.0f;
            m_iDrawState = 5;
        } else {
            m_fTimer = t;
        }
        break;
    default:
        // Update keeps calling this after the draw has ended at -1. The guard then leaves m_fTimer
        // alone for the move and the blast.
        if (m_iDrawState > 0) {
            m_fTimer = t;
            if (m_iDrawState == 5 || m_iDrawState == kQuickDraw + 1) {
                m_iDrawState = -1;
            }
        }
        break;
    }
}

// State 0 announces the steps, 1 holds the announcement, 2 starts a hop and 3 lands it; 20 is the
// short gap before the next hop. Two steps thus run 0, 1, 2, 3, 20, 2, 3 and return to 0.
void CBombRouletteSubMgr::StepMove(float dt)
{
    const bool tutorial = Tutorial_IsRunning() != 0;
    // The lesson holds the move here with the timer stopped. The timer is already past the wait of
    // state 1, so the move goes on at once when command 54 raises the step.
    if (tutorial && m_iTutorialStep == 1) {
        return;
    }
    m_fTimer += dt;
    const float* wait = kMoveWaits[m_iSpeed];
    switch (m_iMoveState) {
    case 0:
        m_fTimer = 0.0f;
        m_iMoveState = 1;
        subparts::PlaySe("se/Emblem_In.adx", kEmblem);
        Show(&m_MoveText);
        WzMisc::DrawSpriteCell(&m_MoveText, 4, 0);
        WzMisc::DrawSpriteCell(&m_MoveText, 3, m_iStepsLeft);
        subparts::PlayOnce(&m_MoveText, 0, -1);
        m_Bomb.ClearNextClip();
        m_Bomb.SetAutoHide(0);
        WzMisc::DrawSpriteCell(&m_Bomb, 12, m_iStepsLeft);
        WzMisc::DrawSpriteCell(&m_Bomb, 3, 0);
        WzMisc::DrawSpriteCell(&m_Bomb, 4, 0);
        WzMisc::DrawSpriteCell(&m_BaseAdd, 3, 0);
        WzMisc::DrawSpriteCell(&m_BaseAdd, 4, 0);
        subparts::PlayOut(&m_Warning);
        // The count has been shown by now and from here on means the hops left after the coming
        // one. Zero steps stay at zero.
        if (m_iStepsLeft != 0) {
            m_iStepsLeft--;
        }
        break;
    case 1:
        if (m_fTimer > wait[0]) {
            if (tutorial && m_iTutorialStep == 0) {
                m_iTutorialStep = 1; // until the lesson lets the move go on (command 54)
                break;
            }
            m_iMoveState = 2;
            m_fTimer = 0.0f;
            subparts::PlayOnce(&m_MoveText, m_iHolder + 4, -1);
            subparts::PlayOnce(&m_Bomb, 7, -1);
            subparts::PlayOnce(&m_BaseAdd, 7, -1);
            subparts::PlaySe("se/slide_in.adx", kSlide);
        }
        break;
    case 2:
        if (m_fTimer > wait[1]) {
            m_fTimer = 0.0f;
            m_iMoveState = 3;
            // A move of zero steps keeps the same waits but plays no hop and no hop sound.
            if (!m_iStay) {
                const int32_t next = (m_iHolder + 1) & 3;
                // The clip depends on the hops still to come: three steps play clips 9, 10 and 11,
                // and the last hop is 11 for any count.
                subparts::PlayOnce(&m_Bomb, 11 - m_iStepsLeft, -1);
                subparts::PlayOnce(&m_BaseAdd, 8, -1);
                subparts::PlayOnce(&m_BombNull, next + 3, 1);
                // The target may still be unwrapped on the first hop, hence the mask. The landing
                // hop gets the stop sound and earlier ones the move sound.
                if (next == (m_iTarget & 3)) {
                    subparts::PlaySe("se/444_bomb_stop.adx", kStop);
                } else {
                    subparts::PlaySe("se/443_bomb_move.adx", kMove);
                }
            }
        }
        break;
    case 3:
        if (m_fTimer > wait[2]) {
            if (!m_iStay) {
                m_iHolder = (m_iHolder + 1) & 3;
            }
            // Wrapping the target after the first hop lets the holder meet it. From holder 2 with
            // target 5, the target becomes 1 and the holder goes 3, 0, 1.
            m_iTarget &= 3;
            m_fTimer = 0.0f;
            if (m_iHolder == m_iTarget) {
                m_iMoveState = 0;
                m_iStay = 0;
                if (tutorial) {
                    m_iTutorialStep = 3;
                }
            } else {
                m_iMoveState = 20;
                if (m_iStepsLeft >= 0) {
                    m_iStepsLeft--;
                }
            }
        }
        break;
    default: // 20: between hops
        if (m_fTimer > kHopWait) {
            m_iMoveState = 2;
            // Exceeds every wait in the table, so state 2 fires on the next step and only the
            // first hop has the long lead-in.
            m_fTimer = 999.0f;
        }
        break;
    }
}

// Goes from fuse to bang to the end of the clip, then a short pause before the done marker. The
// bang and the end follow the bomb's animation rather than m_fTimer.
void CBombRouletteSubMgr::StepBlast(float dt)
{
    const float t = m_fTimer + dt;
    switch (m_iBlastState) {
    case 1:
        m_fTimer = 0.0f;
        m_iBlastState = 2;
        subparts::PlaySe("se/459_bomb_fuse.adx", kFuse);
        subparts::Play(&m_Bomb, 6, -1, 1);
        subparts::Play(&m_BaseAdd, 6, -1, 1);
        m_iBangPlayed = 0;
        // A move has already played the warning out in its first state, so it is sent out here
        // only if it still shows.
        if (m_Warning.IsVisible()) {
            subparts::PlayOut(&m_Warning);
        }
        break;
    case 2:
        m_fTimer = t;
        // Tied to the clip's frame so that sound and picture stay together. Entering state 3 is
        // also what makes query 26 answer 1.
        if (m_Bomb.GetFrame() >= 30.0f && !m_iBangPlayed) {
            subparts::PlaySe("se/Bomb01.adx", kBang);
            m_iBangPlayed = 1;
            m_iBlastState = 3;
        }
        break;
    case 3:
        m_fTimer = t;
        // Accepts a bomb that is already hidden as well as a finished clip, so the blast cannot
        // hang here. Hiding the bomb also removes the spark.
        if (!m_Bomb.IsVisible() || m_Bomb.GetFrame() >= float(m_Bomb.GetClipLength())) {
            m_Bomb.SetVisible(0);
            m_BaseAdd.SetVisible(0);
            m_iBlastState = 4;
            m_fTimer = 0.0f;
        }
        break;
    default: // 4
        m_fTimer = t;
        if (t > 1.0f) {
            m_iBlastState = kBlastDone;
            m_iBangPlayed = 0;
        }
        break;
    }
}

// ---- [drawing]

void CBombRouletteSubMgr::Draw()
{
    if (!m_iReady) {
        return;
    }
    DrawLayer_Select(kLayer);
    for (CSprite* s : {&m_LotText, &m_MoveText, &m_Bomb, &m_BaseAdd, &m_Warning}) {
        s->Draw(nullptr);
    }
    const SpriteElementValues* carrier = m_BombNull.GetElementValues(1);
    const SpriteElementValues* fuse = m_Bomb.GetElementValues(10);
    // The spark sits at the carrier's position plus the fuse's offset within the bomb. Either
    // element can be absent, and then no spark is drawn.
    if (m_Bomb.IsVisible() && carrier != nullptr && fuse != nullptr) {
        jbMatrix m;
        jbIdentityMatrix(&m);
        jbTranslateMatrixXYZ(&m, &m, carrier->x, carrier->y, 0.0f);
        jbTranslateMatrixXYZ(&m, &m, fuse->x, fuse->y, 0.0f);
        jbScaleMatrix(&m, &m, fuse->scaleX, fuse->scaleY, 1.0f);
        // The colour holds red in the lowest byte and alpha in the highest: 0x80FF0000 gives blue
        // 1, red and green 0, and alpha about 0.5.
        const uint32_t c = fuse->colour;
        m_Spark.SetRed(float(c & 0xFF) / 255.0f);
        m_Spark.SetGreen(float((c >> 8) & 0xFF) / 255.0f);
        m_Spark.SetBlue(float((c >> 16) & 0xFF) / 255.0f);
        m_Spark.SetAlpha(float(c >> 24) / 255.0f);
        m_Spark.Draw(&m);
    }
    m_BombNull.Draw(nullptr);
    DrawTexts();
}

void CBombRouletteSubMgr::DrawTexts()
{
    for (int32_t i = 0; i < 4; i++) {
        CSprite& base = m_aAnswerBases[i];
        if (!base.IsVisible()) {
            continue;
        }
        // Centres the four bases in columns 256 wide: 128, 384, 640 and 896.
        const float x = float(128 + 256 * i);
        jbMatrix at;
        jbMakeTranslationMatrix(&at, x, 592.0f, 0.0f);
        base.Draw(&at);
        // An empty text has no colour code, and skipping past its first character would run beyond
        // its end.
        if (!m_aHasText[i] || m_aTexts[i].empty()) {
            continue;
        }
        // The first character is the text's colour code.
        const char* text = m_aTexts[i].c_str() + 1;
        const TextColour& colour = ColourOf(m_aTexts[i][0]);
        const float* rgb = m_iHighlight ? colour.lit : colour.plain;
        const SpriteElementValues* e = base.GetElementValues(0);
        // Settings are made afresh for each seat, so the smaller scale of a long text does not
        // carry over to the next one.
        FontPrint_Reset();
        FontPrint_SetFont(1);
        FontPrint_SetHAlign(1);
        FontPrint_SetVAlign(1);
        FontPrint_SetOverflow(0);
        FontPrint_SetMaxColumns(15);
        FontPrint_SetLayer(kLayer);
        FontPrint_SetPriority(base.GetPriority() - 4);
        // The text takes its alpha from the base's element and so fades in and out with it, or is
        // opaque when there is no element.
        FontPrint_SetColorF(rgb[0], rgb[1], rgb[2], e != nullptr ? float(e->colour >> 24) / 255.0f : 1.0f);
        // Text that breaks at 15 columns is shrunk to 0.7, which leaves room for about 21 columns
        // in the same width, so the limit rises to 22.
        if (FontPrint_MeasureLines("%s", text) >= 2) {
            FontPrint_SetScale(0.7f, 0.7f);
            FontPrint_SetMaxColumns(22);
            FontPrint_SetPitchY(-5);
            FontPrint_Printf(int32_t(x), 591, "%s", text);
        } else {
            FontPrint_Printf(int32_t(x), 592, "%s", text);
        }
    }
}

// Does nothing without a live roulette and hands its argument back either way.
int32_t BombRouletteSubMgr_StartDraw(int32_t quick)
{
    if (g_pRoulette != nullptr) {
        g_pRoulette->m_iDrawState = quick != 0 ? kQuickDraw : 1;
        g_pRoulette->m_fTimer = 0.0f;
    }
    return quick;
}

// No roulette counts as done, so a caller waiting on it is not held up. A draw that has not
// started is at state 0 and counts as not done.
int32_t BombRouletteSubMgr_IsDrawDone() { return g_pRoulette == nullptr || g_pRoulette->m_iDrawState < 0 ? 1 : 0; }
