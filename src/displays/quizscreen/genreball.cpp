// genreball.cpp -- CGenreBallDsp: the genre balls' sub-window; its sprites made from the record,
// opening, advancing and consuming balls along the row with a quarter-sine ease, closing
//
// [the frames the record selects] [creation] [commands and accessors] [states] [draw]
#include "displays/quizscreen/genreball.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "app/frametimer.h"
#include "displays/quizscreen/dsphelpers.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "graphicscore/jbmath.h"
#include "render/layers/drawlayer.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"

using namespace dsp;

namespace {

constexpr char kBank[] = "quiz_commonV2";
constexpr char kChart[] = "quiz_commonV2/PXC/Wzv2_Quiz_Common";
constexpr char kTexture[] = "quiz_commonV2/TEX/Wzv2_Quiz_Common";
constexpr char kBallAnim[] = "quiz_commonV2/PXA/Wzv2_Quiz_Common_GenreDama";
constexpr char kDamageAnim[] = "quiz_commonV2/PXA/Wzv2_Quiz_Common_Damage_Dama";
constexpr char kStarAnim[] = "quiz_commonV2/PXA/Wzv2_Quiz_Common_GenreDama_StarX";

// The frame parts, sprites 0-6: animation and priority offset (the sub-window and its cover draw
// at fixed priorities: their offsets are made against the base at creation).
struct PartRow {
    const char* anim;
    int32_t offset;
    int32_t fixed; // 1: the offset is this priority minus the base
};
// Indexed by sprite number, so the rows must keep the order of the sprite constants. For a fixed
// row the base cancels out: with base 500, 7000 becomes the offset 6500, and Draw adds 500 again
// to reach 7000.
constexpr PartRow kParts[GENREBALL_FIRST_BALL] = {
    {"quiz_commonV2/PXA/Wzv2_Quiz_Common_Window_Sub", 7000, 1},
    {"quiz_commonV2/PXA/Wzv2_Quiz_Common_Window_Sub_Cover", 2000, 1},
    {"quiz_commonV2/PXA/Wzv2_Quiz_Common_Round", -8, 0},
    {"quiz_commonV2/PXA/Wzv2_Quiz_Common_Quiz", -10, 0},
    {"quiz_commonV2/PXA/Wzv2_Quiz_Common_Next", -54, 0},
    {"quiz_commonV2/PXA/Wzv2_Quiz_Common_NamePlateBase", -6, 0},
    {"quiz_commonV2/PXA/Wzv2_Quiz_Common_AreaText", -12, 0},
};
// Holds only until the first Draw, which gives every existing ball a new offset on each frame.
constexpr int32_t kBallOffset = -14;

// What the balls add to their frame on clip 6, by colour kind 0-7.
constexpr int32_t kColourFrame[8] = {18, 0, 59, 9, 27, 49, 37, 47};

// The elements of the sub-window the parts stand at, and that of the row's slot 0.
constexpr int32_t kSlotElement = 21;
struct Anchor {
    int32_t sprite, element;
};
// The sprites that Draw places at an element of the sub-window, so they follow it while it is
// animated. Parts not listed here are drawn with the identity matrix.
constexpr Anchor kAnchors[] = {{GENREBALL_QUIZ_TITLE, 18}, {GENREBALL_NEXT, 22}, {GENREBALL_AREA, 16}};
constexpr float kSlotPitch = 54.0f;

constexpr float kMoveFrames = 30.0f;
// Advance plays the move sound only when some ball travels at least this far, so a row already in
// place stays silent.
constexpr float kMoveSoundDistance = 10.0f;
constexpr int32_t kHeldBackFrom = 5; // balls from this one wait unseen while they land
constexpr int32_t kLeague = GAMETYPE_LEAGUE;

struct Cue {
    const char* path;
    int32_t column;
};
constexpr Cue kMoveSe = {"se/Ball_Move.adx", 210};
constexpr Cue kSetSe = {"se/BallSet.adx", 209};
constexpr Cue kPlusSe = {"se/PointPlus.adx", 332};
constexpr Cue kConsumedSe = {"se/GenreBall.adx", 260};
void Play(const Cue& c) { PlaySe(c.path, c.column); }

// The frame of the colour variants: league 2, survival 1, else 0.
float VariantFrame() { return Game_GetGameType() == kLeague ? 2.0f : Game_IsBattleSurvival() ? 1.0f : 0.0f; }

// The round sprite's frame, -1 for none.
int32_t RoundFrame(int32_t kind, int32_t round)
{
    const bool last = GameMgr2_IsLastRound() != 0;
    switch (kind) {
    case 0: {
        if (round < 1 || round > 6) {
            return -1;
        }
        int32_t f = round - 1;
        const int32_t type = Game_GetGameType();
        if ((type == GAMETYPE_SHOP4P || type == GAMETYPE_DOUBLES) && last) {
            f = 27;
        }
        if (type == kLeague) {
            f += 7;
        } else if (Game_IsBattleSurvival()) {
            f = last ? 26 : f + 17;
        }
        return f;
    }
    case 1: return 3;
    case 2:
        if (round < 1 || round > 6) {
            return -1;
        }
        return round == 1 ? 4 : round == 2 ? 5 : 6;
    default: return -1;
    }
}

// Types 11 to 15, 30 and 31 lie in gaps without a frame; CreateSprites then removes the title
// sprite.
bool HasTitleFrame(int32_t type)
{
    return (type >= 0 && type <= 10) || (type >= 16 && type <= 29) || (type >= 32 && type <= 40);
}

// Adds the colour's offset to the genre's frame: genre 2 with colour 4 gives 2 + 27 = 29. A genre
// outside 0 to 8 counts as 9 for colours 4 to 6 and as 0 for the others, so genre -1 with colour 5
// gives 9 + 49 = 58.
int32_t BallFrame(int32_t genre, int32_t colour)
{
    int32_t base = genre >= 0 && genre <= 8 ? genre : colour >= 4 && colour <= 6 ? 9 : 0;
    return base + (colour >= 0 && colour < 8 ? kColourFrame[colour] : 0);
}

// The caller owns the sprite and must release it with Remove.
CSprite* MakeSprite(const char* anim)
{
    auto* s = new CSprite;
    s->Setup(DataBankMgr_GetPxc(kChart), DataBankMgr_GetPxa(anim), DataBankMgr_GetTex(kTexture), 1, 1.0f, 5000);
    return s;
}

// Takes the pointer by reference to clear the slot as well. The other methods test for null to see
// whether a sprite exists, so a slot must never keep a deleted pointer.
void Remove(CSprite*& s)
{
    delete s;
    s = nullptr;
}

// Clip from frame 0 once, with clip 2 queued to loop after it (the marks' hold), or nothing queued.
void PlayQueued(CSprite* s, int32_t clip, bool queueHold)
{
    if (s == nullptr) {
        return;
    }
    dsp::Play(s, clip, 0.0f, 0);
    if (queueHold) {
        s->SetNextClip(2);
        s->SetNextClipLoop(1);
    } else {
        s->ClearNextClip();
    }
}

void Copy4(float* to, const float* from) { memcpy(to, from, 4 * sizeof(float)); }

} // namespace

// ---- creation ----

CGenreBallDsp::CGenreBallDsp(const GenreBallData* data)
{
    if (data != nullptr) {
        m_iHasData = 1;
        // The record is copied, so the caller's own may go away before the first Update builds the
        // sprites from it.
        m_data = *data;
    }
}

CGenreBallDsp::~CGenreBallDsp()
{
    for (CSprite*& s : m_apSprite) {
        Remove(s);
    }
    for (int32_t b = 0; b < GENREBALL_BALLS; b++) {
        Remove(m_apDamage[b]);
        Remove(m_apStar[b]);
    }
}

// Makes all seven frame parts first, then bakes the frame each one needs or removes those the
// record's kind does not use. The fixed offsets are worked out from m_iPriority here, so a later
// change of the base would move those parts away from their fixed priority.
void CGenreBallDsp::CreateSprites()
{
    const int32_t kind = m_data.kind;
    for (int32_t i = 0; i < GENREBALL_FIRST_BALL; i++) {
        m_apSprite[i] = MakeSprite(kParts[i].anim);
        m_aiPriOffset[i] = kParts[i].fixed ? kParts[i].offset - m_iPriority : kParts[i].offset;
    }
    Bake(m_apSprite[GENREBALL_SUBWINDOW], kind == 3 ? 4 : 3, 0.0f);
    m_apSprite[GENREBALL_SUBWINDOW]->SetClip(0);
    m_apSprite[GENREBALL_COVER]->SetClip(0);
    if (const int32_t f = RoundFrame(kind, m_data.round); f >= 0) {
        Bake(m_apSprite[GENREBALL_ROUND], 3, float(f));
        m_apSprite[GENREBALL_ROUND]->SetClip(0);
    } else {
        Remove(m_apSprite[GENREBALL_ROUND]);
    }
    if (kind >= 0 && kind <= 2 && HasTitleFrame(m_data.quizType)) {
        Bake(m_apSprite[GENREBALL_QUIZ_TITLE], 3, float(m_data.quizType));
        m_apSprite[GENREBALL_QUIZ_TITLE]->SetClip(0);
    } else {
        Remove(m_apSprite[GENREBALL_QUIZ_TITLE]);
    }
    m_apSprite[GENREBALL_NEXT]->SetClip(0);
    CSprite* base = m_apSprite[GENREBALL_PLATE_BASE];
    // Kind 1 takes the variant's frame, kinds 2 and 3 keep the plate as made, and any other kind
    // has a plate in the league only.
    if (kind == 1) {
        Bake(base, 3, VariantFrame());
    } else if (kind != 2 && kind != 3) {
        if (Game_GetGameType() == kLeague) {
            Bake(base, 3, 2.0f);
        } else {
            Remove(m_apSprite[GENREBALL_PLATE_BASE]);
        }
    }
    // Tested again because the branch above may have removed the plate.
    if (m_apSprite[GENREBALL_PLATE_BASE] != nullptr) {
        m_apSprite[GENREBALL_PLATE_BASE]->SetClip(0);
    }
    if (kind == 3) {
        CSprite* area = m_apSprite[GENREBALL_AREA];
        // One digit per clip: units on 3, tens on 4, hundreds on 5. Leading zeros are left out but
        // inner ones kept: 7 bakes only the units, while 105 bakes 5, then 0 because it is above
        // 99, then 1. A negative number counts as 0.
        const int32_t n = m_data.areaNumber > 0 ? m_data.areaNumber : 0;
        Bake(area, 3, float(n % 10));
        if ((n / 10) % 10 != 0 || n > 99) {
            Bake(area, 4, float((n / 10) % 10));
        }
        if ((n / 100) % 10 != 0 || n > 999) {
            Bake(area, 5, float((n / 100) % 10));
        }
        Bake(area, 6, m_data.areaKind >= 1 && m_data.areaKind <= 4 ? float(m_data.areaKind) : 0.0f);
        area->SetClip(0);
    } else {
        Remove(m_apSprite[GENREBALL_AREA]);
    }
    // Clamped to 0 up to GENREBALL_BALLS, since count is the bound for indexing the sprite and
    // record arrays.
    const int32_t count = m_data.ballCount < 0                 ? 0
                          : m_data.ballCount > GENREBALL_BALLS ? GENREBALL_BALLS
                                                               : m_data.ballCount;
    for (int32_t b = 0; b < count; b++) {
        CSprite* ball = m_apSprite[GENREBALL_FIRST_BALL + b] = MakeSprite(kBallAnim);
        m_aiPriOffset[GENREBALL_FIRST_BALL + b] = kBallOffset;
        Bake(ball, 6, float(BallFrame(m_data.genre[b], m_data.colour[b])));
        Bake(ball, 7, 1.0f);
        Bake(ball, 0, 0.0f);
        // Damage values 1 to 3 select frames 0 to 2. The star marks are not made here; Advance
        // makes them once the balls have landed.
        if (HasDamage(b)) {
            CSprite* d = m_apDamage[b] = MakeSprite(kDamageAnim);
            Bake(d, 6, float(m_data.damage[b] - 1));
            Bake(d, 5, 0.0f);
            Bake(d, 0, 0.0f);
        }
    }
    // Each sprite is evaluated once at frame 0 and hidden, and stays so until Open makes it
    // visible.
    for (CSprite* s : m_apSprite) {
        if (s != nullptr) {
            s->SetFrame(0.0f);
            s->SetLoop(0);
            s->Evaluate(0);
            s->SetVisible(0);
        }
    }
}

// Does nothing for a ball without a star or one that already has its mark, so every Advance may
// call it. Star values 1 and 2 select frames 0 and 1.
void CGenreBallDsp::MakeStar(int32_t b)
{
    if (!IsStar(b) || m_apStar[b] != nullptr) {
        return;
    }
    CSprite* s = m_apStar[b] = MakeSprite(kStarAnim);
    Bake(s, 6, float(m_data.star[b] - 1));
    Bake(s, 5, 0.0f);
    Bake(s, 0, 0.0f);
}

// ---- commands and accessors ----

void CGenreBallDsp::SetState(int32_t state)
{
    m_iState = state;
    m_iStep = 0;
    m_fTime = 0.0f;
}

// Each command's state is the command's number plus one, so the two enums must stay in step.
// Commands are dropped until the first Update has left GENREBALL_NEW, and so are numbers outside
// the range from open to close.
void CGenreBallDsp::Request(uint32_t command)
{
    if (m_iState == GENREBALL_NEW || command < GENREBALL_OPEN || command > GENREBALL_CLOSE) {
        return;
    }
    SetState(int32_t(command) + 1);
}

// Already true during the normal opening, but not during the opening without the plate or while
// balls are moving.
bool CGenreBallDsp::IsReady() const
{
    return m_iState == GENREBALL_READY || m_iState == GENREBALL_OPENING || m_iState == GENREBALL_SETTLED;
}

// Slot k lies k * 54 units to the right of the sub-window's slot element, so slot 3 is 162 units
// along. Only x and y are written, and nothing at all when the sub-window or the element is
// missing, so the caller's values then stand.
void CGenreBallDsp::GetSlotPosition(int32_t k, float out[4]) const
{
    const CSprite* sub = m_apSprite[GENREBALL_SUBWINDOW];
    const SpriteElementValues* v = sub != nullptr ? sub->GetElementValues(kSlotElement) : nullptr;
    if (v == nullptr) {
        return;
    }
    out[0] = float(k) * kSlotPitch + v->originX;
    out[1] = v->originY;
}

void CGenreBallDsp::SetBallPosition(int32_t ball, const float pos[4])
{
    if (ball >= 0 && ball < GENREBALL_BALLS) {
        m_aBall[ball].current[0] = pos[0];
        m_aBall[ball].current[1] = pos[1];
    }
}

void CGenreBallDsp::ResetBallPositions()
{
    for (int32_t b = 0; b < GENREBALL_BALLS; b++) {
        GetSlotPosition(b, m_aBall[b].current);
    }
    // Lets Draw place the row by its slots. Move sets it as well when it ends.
    m_iPosSet = 1;
}

bool CGenreBallDsp::IsStar(int32_t b) const
{
    return b >= 0 && b < GENREBALL_BALLS && (m_data.star[b] == 1 || m_data.star[b] == 2);
}

bool CGenreBallDsp::HasDamage(int32_t b) const
{
    return b >= 0 && b < GENREBALL_BALLS && m_data.damage[b] >= 1 && m_data.damage[b] <= 3;
}

// ---- states ----

void CGenreBallDsp::Update()
{
    switch (m_iState) {
    case GENREBALL_NEW:
        // There is no waiting for the bank: if it is not loaded on the first Update, or there is
        // no record, the display closes at once.
        if (DataBankMgr_IsLoaded(kBank) == 1 && m_iHasData) {
            CreateSprites();
            SetState(GENREBALL_READY);
        } else {
            SetState(GENREBALL_CLOSED);
        }
        break;
    case GENREBALL_OPENING:
    case GENREBALL_OPENING_NO_PLATE: Open(); break;
    case GENREBALL_ADVANCING: Advance(); break;
    case GENREBALL_CONSUMING: Consume(); break;
    case GENREBALL_CLOSING: Close(); break;
    case GENREBALL_SETTLED: Settled(); break;
    default: break;
    }
}

// The first call shows the sprites and starts their clips; later calls only wait for the
// sub-window's clip 0 to end. The other parts and the balls are not waited for.
void CGenreBallDsp::Open()
{
    CSprite* sub = m_apSprite[GENREBALL_SUBWINDOW];
    if (m_iStep == 0) {
        m_iStep = 1;
        const float variant = VariantFrame();
        if (sub != nullptr) {
            sub->SetVisible(1);
            Bake(sub, 5, variant);
        }
        if (CSprite* cover = m_apSprite[GENREBALL_COVER]) {
            Bake(cover, 3, variant);
        }
        for (int32_t i = 0; i < GENREBALL_FIRST_BALL; i++) {
            CSprite* s = m_apSprite[i];
            // In the opening without the plate, the plate base keeps the hidden state it got at
            // creation.
            if (s != nullptr && !(i == GENREBALL_PLATE_BASE && m_iState == GENREBALL_OPENING_NO_PLATE)) {
                s->SetVisible(1);
                dsp::Play(s, 0, 0.0f, 0);
            }
        }
        for (int32_t b = 0; b < GENREBALL_BALLS; b++) {
            if (CSprite* ball = Ball(b)) {
                ball->SetVisible(1);
                Bake(ball, 3, 0.0f);
                dsp::Play(ball, 0, 0.0f, 0);
            }
            for (CSprite* mark : {m_apDamage[b], m_apStar[b]}) {
                if (mark != nullptr) {
                    Bake(mark, 3, 0.0f);
                    PlayQueued(mark, 0, true);
                }
            }
        }
    }
    if (sub != nullptr && sub->GetClip() == 0 && sub->IsEnd()) {
        SetState(GENREBALL_SETTLED);
    }
}

// Moves all balls from start to target and returns true once the time is up. The callers fill both
// positions in their first step and add to m_fTime after the call, so the first frame still shows
// the start.
bool CGenreBallDsp::Move()
{
    // The factor 182.04445 turns degrees into units of 65536 to a full turn. At frame 15 the angle
    // is 45 degrees, or 8192 units, and its sine of about 0.71 has the balls past two thirds of
    // the way; they slow down towards frame 30.
    const int32_t angle = int32_t(90.0f * m_fTime / kMoveFrames * 182.04445f);
    const float h = jbSin(angle);
    for (GenreBallPos& p : m_aBall) {
        for (int32_t i = 0; i < 2; i++) {
            p.current[i] = p.start[i] + (p.target[i] - p.start[i]) * h;
        }
    }
    if (m_fTime < kMoveFrames) {
        return false;
    }
    // The targets are copied at the end because a long frame can take the time past 30, where the
    // sine would already be falling again.
    m_iPosSet = 1;
    for (GenreBallPos& p : m_aBall) {
        Copy4(p.current, p.target);
    }
    return true;
}

// Slides the balls after the current one to the front of the row, then lets them land with clip 3.
void CGenreBallDsp::Advance()
{
    if (m_iStep == 0) {
        m_iStep = 1;
        float farthest = 0.0f;
        for (int32_t b = 0; b < GENREBALL_BALLS; b++) {
            GenreBallPos& p = m_aBall[b];
            Copy4(p.start, p.current);
            // With m_iCurrent at 1, ball 2 goes to slot 0 and ball 3 to slot 1. The current ball
            // and those before it keep the target they had.
            if (b > m_iCurrent) {
                GetSlotPosition(b - m_iCurrent - 1, p.target);
            }
            const float dx = p.target[0] - p.start[0], dy = p.target[1] - p.start[1], dz = p.target[2] - p.start[2];
            const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
            farthest = d > farthest ? d : farthest;
        }
        if (farthest >= kMoveSoundDistance) {
            Play(kMoveSe);
        }
    }
    if (Move()) {
        for (int32_t b = 0; b < GENREBALL_BALLS; b++) {
            CSprite* ball = Ball(b);
            if (ball == nullptr) {
                continue;
            }
            // The star is made before the loop over the marks below, so it starts clip 3 together
            // with its ball. Balls without a star have clip 7 baked at frame 0 instead of the 1
            // set at creation.
            if (IsStar(b)) {
                MakeStar(b);
            } else {
                Bake(ball, 7, 0.0f);
            }
            dsp::Play(ball, 3, 0.0f, 0);
            for (CSprite* mark : {m_apDamage[b], m_apStar[b]}) {
                PlayQueued(mark, 3, true);
            }
        }
        Play(kSetSe);
        SetState(GENREBALL_SETTLED);
        return;
    }
    m_fTime += FrameTimer_GetFrameDelta();
}

// Makes the next ball the current one and moves the row to match. The earlier balls play their
// clip during the move and are deleted once it is over.
void CGenreBallDsp::Consume()
{
    if (m_iStep == 0) {
        m_iStep = 1;
        const int32_t c = ++m_iCurrent;
        for (int32_t b = 0; b < GENREBALL_BALLS; b++) {
            Copy4(m_aBall[b].start, m_aBall[b].current);
            // If m_iCurrent rises from 0 to 1, ball 0 plays clip 1, ball 1 clip 5 and those after
            // it clip 4. Only the marks of the later balls get the looping hold queued after their
            // clip.
            const int32_t clip = b < c ? 1 : b == c ? 5 : 4;
            // Balls before the current one get no new target, since they are about to be removed.
            if (b >= c) {
                GetSlotPosition(SlotOf(b), m_aBall[b].target);
            }
            if (CSprite* ball = Ball(b)) {
                dsp::Play(ball, clip, 0.0f, 0);
            }
            for (CSprite* mark : {m_apDamage[b], m_apStar[b]}) {
                PlayQueued(mark, clip, b > c);
            }
        }
        Play(kPlusSe);
    }
    if (Move()) {
        // The marks of these balls stay allocated until the destructor, but Draw reaches a mark
        // only through its ball, so they are no longer drawn.
        for (int32_t b = 0; b < m_iCurrent && b < GENREBALL_BALLS; b++) {
            Remove(m_apSprite[GENREBALL_FIRST_BALL + b]);
        }
        Play(kConsumedSe);
        SetState(GENREBALL_SETTLED);
        return;
    }
    m_fTime += FrameTimer_GetFrameDelta();
}

// Plays clip 1 on everything still present and clears any queued hold, so no mark goes back to
// looping. Removed sprites are null, which PlayQueued accepts. The state ends with the
// sub-window's clip, whatever the others do.
void CGenreBallDsp::Close()
{
    CSprite* sub = m_apSprite[GENREBALL_SUBWINDOW];
    if (m_iStep == 0) {
        m_iStep = 1;
        for (int32_t i = 0; i < GENREBALL_FIRST_BALL; i++) {
            PlayQueued(m_apSprite[i], 1, false);
        }
        for (int32_t b = 0; b < GENREBALL_BALLS; b++) {
            for (CSprite* s : {Ball(b), m_apDamage[b], m_apStar[b]}) {
                PlayQueued(s, 1, false);
            }
        }
    }
    if (sub != nullptr && sub->GetClip() == 1 && sub->IsEnd()) {
        SetState(GENREBALL_CLOSED);
    }
}

// Runs on every frame while the row rests. After an Advance, balls from index 5 on are not drawn
// until their landing clip ends, and the cover stays away for as long as any of them is held back.
void CGenreBallDsp::Settled()
{
    bool heldBack = false;
    for (int32_t b = 0; b < GENREBALL_BALLS; b++) {
        CSprite* ball = Ball(b);
        if (ball == nullptr) {
            continue;
        }
        const bool landing = ball->GetClip() == 3 && !ball->IsEnd();
        const bool hold = landing && b >= kHeldBackFrom;
        ball->SetDrawEnable(hold ? 0 : 1);
        heldBack = heldBack || hold;
    }
    if (CSprite* cover = m_apSprite[GENREBALL_COVER]) {
        cover->SetDrawEnable(heldBack ? 0 : 1);
    }
}

// ---- draw ----

void CGenreBallDsp::Draw()
{
    const int32_t saved = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(m_iLayer);
    const CSprite* sub = m_apSprite[GENREBALL_SUBWINDOW];
    // Advancing and consuming are left out because Move sets the positions in those states. In the
    // states listed, the row follows the sub-window's slot element.
    const bool placedRow = m_iPosSet && (m_iState == GENREBALL_OPENING || m_iState == GENREBALL_OPENING_NO_PLATE ||
                                         m_iState == GENREBALL_CLOSING || m_iState == GENREBALL_SETTLED);
    for (int32_t i = 0; i < GENREBALL_SPRITES; i++) {
        CSprite* s = m_apSprite[i];
        if (s == nullptr) {
            continue;
        }
        jbMatrix at;
        jbIdentityMatrix(&at);
        for (const Anchor& a : kAnchors) {
            const SpriteElementValues* v = a.sprite == i && sub != nullptr ? sub->GetElementValues(a.element) : nullptr;
            if (v != nullptr) {
                at = Placed(v->originX, v->originY, 0.0f);
            }
        }
        const int32_t b = i - GENREBALL_FIRST_BALL;
        if (b >= 0) {
            GenreBallPos& p = m_aBall[b];
            if (placedRow && b >= m_iCurrent) {
                GetSlotPosition(SlotOf(b), p.current);
            }
            at = Placed(p.current[0], p.current[1], 0.0f);
            const bool landing = s->GetClip() == 3 && !s->IsEnd();
            // A landing ball is drawn at the absolute priority 1960 + 2b, others relative to the
            // base. The step of 2 leaves room for the marks: ball 3 rests at base - 48, its marks
            // at base - 49 and ball 2 at base - 50.
            m_aiPriOffset[i] = landing ? 1960 + 2 * b - m_iPriority : 2 * b - 54;
        }
        s->UpdateScaled(1.0f);
        s->Evaluate(0);
        s->SetPriority(m_iPriority + m_aiPriOffset[i]);
        s->Draw(&at);
        if (b >= 0) {
            for (CSprite* mark : {m_apDamage[b], m_apStar[b]}) {
                if (mark != nullptr) {
                    mark->UpdateScaled(1.0f);
                    mark->Evaluate(0);
                    mark->SetPriority(m_iPriority + m_aiPriOffset[i] - 1);
                    // Marks share the ball's matrix, so they follow it without positions of their
                    // own.
                    mark->Draw(&at);
                }
            }
        }
        // Once its opening clip has ended, this sprite loops clip 2. The test for clip 0 keeps the
        // closing clip from being replaced.
        if (i == GENREBALL_NEXT && s->GetClip() == 0 && s->IsEnd()) {
            dsp::Play(s, 2, 0.0f, 1);
        }
    }
    DrawLayer_Select(saved);
}
