// quizparts.cpp -- the member id of quiz messages, number and point panels, the press hint, the
// alpha group and the four-digit counter
#include "quiz/modes/quizparts.h"

#include <cstdlib>
#include <initializer_list>

#include "app/frametimer.h"
#include "displays/ingame/traininghud.h"
#include "game/game.h"
#include "quiz/modes/quizfx.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"

namespace {

constexpr int32_t kGameDoubles = 7;
constexpr int32_t kSeqDoublesTraining = 37;

// Layout rows.
constexpr int32_t kRowPanel = 23;
constexpr int32_t kRowFramedPanel = 24;
constexpr int32_t kRowSigns = 25;
constexpr int32_t kRowCounter = 31;

// Number panel sprites and their offsets from the panel position.
enum { SP_BLINK = 0, SP_DIGIT = 1, SP_DECOR_A = 5, SP_DECOR_B = 6, SP_SIGN = 7, SP_FRAME = 8 };
// Indexed by sprite number, x then y. Draw adds each row to the panel position, so the rows must
// keep the order of the enum above.
const float kPanelOffset[CQuizNumberPanel::kSprites][2] = {
    {0, -8}, {-108, -8}, {-44, -8}, {48, -8}, {112, -8}, {0, 0}, {184, 5}, {-109, -8}, {42, -8},
};
// A digit d shows as clip d + 2; the sign's clips.
constexpr int32_t kDigitClip = 2;
constexpr int32_t kClipPlus = 2;
constexpr int32_t kClipMinus = 3;
constexpr int32_t kClipDecor = 3;
constexpr int32_t kClipDecorBlink = 4;
constexpr int32_t kClipDigitBlink = 12;
constexpr float kDimAlpha = 0.25f;

// The point panel's places.
constexpr float kLeftStart[2] = {-138, 682};
constexpr float kLeftRest[2] = {262, 682};
constexpr float kRightStart[2] = {1086, 682};
constexpr float kRightRest[2] = {686, 682};
constexpr float kMiddle[2] = {474, 600};
constexpr float kCloseAfterSlideIn = 120.0f;

// Both signs appear for either command and only trade places on the anchor. The rows of kSigns are
// picked by command minus CMD_FAST.
struct SpeedSign {
    int32_t elementOfFirst, elementOfSecond;
    const char* sound;
    int32_t column;
};
const SpeedSign kSigns[2] = {{0, 1, "se/Hayai.adx", 271}, {1, 0, "se/Osoi.adx", 327}};

// Fills from the units in digits[3] up to the thousands in digits[0] and drops anything higher:
// -66 gives 0066 with clips 2, 2, 8, 8, and 12345 gives 2345. The sign is left to the caller.
void SetDigits(CSprite* const digits[4], int32_t value)
{
    int32_t v = std::abs(value);
    for (int32_t i = 3; i >= 0; i--) {
        if (digits[i] != nullptr) {
            digits[i]->SetClip(v % 10 + kDigitClip);
        }
        // Runs for a missing sprite too, so the digits after it keep their places.
        v /= 10;
    }
}

} // namespace

int32_t Quiz_GetMyMemberId()
{
    // Tested first because doubles training must win over the four-player rule below: member 3
    // becomes 3 % 2 = 1.
    if (Game_GetGameType() == kGameDoubles && Game_GetSequence() == kSeqDoublesTraining) {
        return Game_GetMyMemberNo() % 2;
    }
    // While a training scene runs this branch is skipped even with four players, so member 3 on
    // the game master gets 0 and not 3.
    if (QuizFx_IsFourPlayerPlay() && Training_IsEnd() != 0) {
        return Game_GetMyMemberNo();
    }
    return Game_IsGameMaster() == 1 ? 0 : 1;
}

// ---- number panel

void CQuizNumberPanel::Create(int32_t framed)
{
    // Set before the group is created because it picks the layout row; Update and Draw read it
    // later as well.
    m_iFramed = framed != 0 ? 1 : 0;
    m_Group.Create(m_iFramed ? kRowFramedPanel : kRowPanel);
    for (int32_t i : {SP_DECOR_A, SP_DECOR_B}) {
        if (CSprite* s = m_Group.GetSprite(i)) {
            s->SetClip(kClipDecor);
        }
    }
    // The blink sprite stays hidden until StartBlink shows it.
    if (CSprite* s = m_Group.GetSprite(SP_BLINK)) {
        s->SetVisible(0);
        s->SetLoop(0);
    }
    SetNumber(0);
    SetPos(0.0f, 0.0f);
}

void CQuizNumberPanel::SetNumber(int32_t value)
{
    m_iValue = value;
    CSprite* const digits[4] = {m_Group.GetSprite(1), m_Group.GetSprite(2), m_Group.GetSprite(3), m_Group.GetSprite(4)};
    SetDigits(digits, value);
    if (CSprite* sign = m_Group.GetSprite(SP_SIGN)) {
        // Zero has no sign. The clip is set regardless, so the plus clip is in place behind the
        // disabled drawing.
        sign->SetDrawEnable(value != 0 ? 1 : 0);
        sign->SetClip(value < 0 ? kClipMinus : kClipPlus);
    }
}

void CQuizNumberPanel::SetPos(float x, float y)
{
    // Start, end and current position all become the same point and the slide counts as finished,
    // so a call during a slide cancels it.
    m_vPos[0] = m_vFrom[0] = m_vTo[0] = x;
    m_vPos[1] = m_vFrom[1] = m_vTo[1] = y;
    m_vPos[2] = m_vFrom[2] = m_vTo[2] = 0.0f;
    m_fSlide = 1.0f;
}

void CQuizNumberPanel::MoveTo(float x, float y)
{
    // A running slide is cut short at its target. One frame into a slide from 100 to 200 the panel
    // is at 110, yet the next slide starts from 200.
    if (m_fSlide < 1.0f) {
        m_vPos[0] = m_vTo[0];
        m_vPos[1] = m_vTo[1];
    }
    m_vFrom[0] = m_vPos[0];
    m_vFrom[1] = m_vPos[1];
    m_vTo[0] = x;
    m_vTo[1] = y;
    // Values below 1 mean a slide is under way. Update advances it only while the panel is active,
    // so an inactive panel keeps its slide waiting.
    m_fSlide = 0.0f;
}

void CQuizNumberPanel::StartBlink()
{
    if (CSprite* s = m_Group.GetSprite(SP_BLINK)) {
        s->SetVisible(1);
    }
    // While this flag is set, Update puts the blink clips over the digits in every active frame,
    // so numbers set meanwhile do not show. The close timer's end clears it.
    m_iBlink = 1;
    m_fBlinkTime = 0.0f;
}

void CQuizNumberPanel::Dim()
{
    for (int32_t i = 0; i < kSprites; i++) {
        if (CSprite* s = m_Group.GetSprite(i)) {
            s->SetAlpha(kDimAlpha);
        }
    }
}

void CQuizNumberPanel::Update()
{
    const float dt = FrameTimer_GetFrameDelta();
    // Counted before the test for an inactive panel, so the timer also runs out on a panel that is
    // not shown.
    if (m_fCloseTimer > 0.0f) {
        m_fCloseTimer -= dt;
        if (m_fCloseTimer <= 0.0f) {
            m_fCloseTimer = 0.0f;
            for (int32_t i = SP_DIGIT; i <= SP_FRAME; i++) {
                QuizFx_Close(m_Group.GetSprite(i));
            }
            // Must be cleared before the blink step further down, which would otherwise replace
            // the closing clips in this same frame.
            m_iBlink = 0;
        }
    }
    m_Group.Evaluate();
    m_Group.UpdateScaled(1.0f);
    // The frame's clip is started only when the active flag differs from the one last handled;
    // restarting it in each Update would hold it at frame 0. The shown flag begins at 0 and the
    // active flag at 1, so a new framed panel opens on its first Update.
    if (m_iFramed && m_iActive != m_iShownActive) {
        m_iShownActive = m_iActive;
        if (CSprite* frame = m_Group.GetSprite(SP_FRAME)) {
            frame->SetDrawEnable(1);
            frame->SetVisible(1);
            frame->SetFrame(0.0f);
            if (m_iActive) {
                frame->SetClip(0);
                frame->SetNextClip(2);
            } else {
                frame->SetClip(2);
                frame->ClearNextClip();
                frame->SetAutoHide(1);
            }
        }
    }
    if (!m_iActive) {
        return;
    }
    if (m_iBlink) {
        for (int32_t i = SP_DIGIT; i <= SP_DECOR_B; i++) {
            if (CSprite* s = m_Group.GetSprite(i)) {
                // Sprites 1-4 are digits and 5-6 decorations. All six take their frame from one
                // blink time, which keeps them in phase.
                s->SetClip(i <= 4 ? kClipDigitBlink : kClipDecorBlink);
                s->SetFrame(m_fBlinkTime);
            }
        }
        // The evaluation above ran before these clips and frames were set, so the group is
        // evaluated once more.
        m_Group.Evaluate();
        m_fBlinkTime += dt;
    }
    if (m_fSlide < 1.0f) {
        // Clamped to 1 so that the panel ends exactly on its target. With a frame delta of 1, a
        // slide from 0 to 100 is at 10 after the first step.
        m_fSlide = m_fSlide + kSlideStep * dt < 1.0f ? m_fSlide + kSlideStep * dt : 1.0f;
        for (int32_t k = 0; k < 3; k++) {
            m_vPos[k] = m_vFrom[k] * (1.0f - m_fSlide) + m_vTo[k] * m_fSlide;
        }
    }
}

void CQuizNumberPanel::Draw()
{
    if (!m_iActive) {
        return;
    }
    for (int32_t i = 0; i < kSprites; i++) {
        QuizFx_Place(m_Group.GetSprite(i), m_vPos[0] + kPanelOffset[i][0], m_vPos[1] + kPanelOffset[i][1]);
    }
    // An unframed panel disappears at 0 and below, so a negative number with its minus sign is
    // only seen on a framed one.
    if (m_iValue > 0 || m_iFramed) {
        m_Group.Draw();
    }
}

// ---- point panel

void CQuizPointPanel::Init()
{
    m_Panels[0].Create(0);
    m_Panels[1].Create(0);
    m_Panels[2].Create(1);
    // SetPos has to come before MoveTo, since it would cancel the slide. Both side panels travel
    // 400 units inwards: -138 to 262 here, 1086 to 686 on the right.
    m_Panels[0].SetPos(kLeftStart[0], kLeftStart[1]);
    m_Panels[0].MoveTo(kLeftRest[0], kLeftRest[1]);
    m_Panels[1].SetPos(kRightStart[0], kRightStart[1]);
    m_Panels[1].MoveTo(kRightRest[0], kRightRest[1]);
    // The middle panel has no slide and stays off until SetNumberC or SetActiveC turns it on.
    m_Panels[2].m_iActive = 0;
    m_Panels[2].SetPos(kMiddle[0], kMiddle[1]);
    m_Signs.Create(kRowSigns);
}

void CQuizPointPanel::Command(int32_t type)
{
    if (type == CMD_SLIDE_IN) {
        // If the slide from Init is still running, MoveTo first jumps to its end, which is this
        // same rest place. The timers set below then close both side panels.
        m_Panels[0].MoveTo(kLeftRest[0], kLeftRest[1]);
        m_Panels[1].MoveTo(kRightRest[0], kRightRest[1]);
        m_Panels[2].m_iActive = 0;
        m_Panels[0].SetCloseTimer(kCloseAfterSlideIn);
        m_Panels[1].SetCloseTimer(kCloseAfterSlideIn);
        return;
    }
    // Keeps the index into kSigns within 0 and 1; other commands are ignored.
    if (type != CMD_FAST && type != CMD_SLOW) {
        return;
    }
    const SpeedSign& sign = kSigns[type - CMD_FAST];
    CSprite* anchor = m_Signs.GetSprite(2);
    for (int32_t i = 0; i < 2; i++) {
        CSprite* s = m_Signs.GetSprite(i);
        if (s == nullptr) {
            continue;
        }
        s->SetFrame(0.0f);
        s->SetVisible(1);
        s->SetAutoHide(1);
        // For CMD_FAST sign 0 goes to element 0 and sign 1 to element 1; CMD_SLOW swaps them.
        s->AttachTo(anchor, i == 0 ? sign.elementOfFirst : sign.elementOfSecond);
    }
    QuizFx_PlaySe(sign.sound, sign.column);
}

void CQuizPointPanel::Clear()
{
    // Numbers, positions and close timers are kept, and Update goes on counting the timers of
    // inactive panels.
    for (CQuizNumberPanel& p : m_Panels) {
        p.m_iActive = 0;
    }
    m_aiWord[0] = m_aiWord[1] = 0;
}

void CQuizPointPanel::Update()
{
    for (CQuizNumberPanel& p : m_Panels) {
        p.Update();
    }
    m_Signs.UpdateScaled(1.0f);
    m_Signs.Evaluate();
}

void CQuizPointPanel::Draw()
{
    for (CQuizNumberPanel& p : m_Panels) {
        p.Draw();
    }
    m_Signs.Draw();
}

void CQuizPointPanel::SetNumberA(int32_t v) { m_Panels[0].SetNumber(v); }
void CQuizPointPanel::SetNumberB(int32_t v) { m_Panels[1].SetNumber(v); }
void CQuizPointPanel::SetNumberC(int32_t v)
{
    m_Panels[2].SetNumber(v);
    // Set directly, without recording it in m_aiWord[2], which SetActiveC does.
    m_Panels[2].m_iActive = 1;
}
void CQuizPointPanel::SetActiveA(int32_t on) { m_Panels[0].m_iActive = m_aiWord[0] = on; }
void CQuizPointPanel::SetActiveB(int32_t on) { m_Panels[1].m_iActive = m_aiWord[1] = on; }
void CQuizPointPanel::SetActiveC(int32_t on) { m_Panels[2].m_iActive = m_aiWord[2] = on; }

// ---- press hint

CPressHint::CPressHint()
{
    Setup(DataBankMgr_GetPxc("quiz_commonV2/PXC/Wzv3_Quiz_KoreOshite"),
          DataBankMgr_GetPxa("quiz_commonV2/PXA/Wzv3_Quiz_KoreOshite"),
          DataBankMgr_GetTex("quiz_commonV2/TEX/Wzv3_Quiz_KoreOshite"), 1, 1.0f, 5000);
    SetVisible(0);
}

// Delegation comes first, so the priority is set on a sprite that is already set up and hidden.
CPressHint::CPressHint(int32_t priority) : CPressHint() { SetPriority(priority); }

void CPressHint::ShowAt(float x, float y)
{
    if (!m_iEnabled) {
        return;
    }
    // The scale is read here, so SetScale takes effect at the next ShowAt and does not resize a
    // hint already on screen.
    QuizFx_Place(this, x, y, m_fScale);
    SetVisible(1);
    SetAutoHide(0);
    SetClip(0);
    SetFrame(0.0f);
    // Clip 0 plays once and then gives way to clip 2, which loops until Hide.
    SetLoop(0);
    Evaluate(0);
    SetNextClip(2);
    SetNextClipLoop(1);
    QuizFx_PlaySe("se/602_fukidashi.adx", 204);
}

void CPressHint::Hide()
{
    // Clip 1 is the closing clip. Without this test, repeated calls would restart it from frame 0
    // and the hint would never finish closing.
    if (GetClip() == 1) {
        return;
    }
    QuizFx_Close(this);
    SetLoop(0);
}

void CPressHint::Update()
{
    Advance(FrameTimer_GetFrameDelta());
    Evaluate(0);
}

// This Draw hides the base class's function of the same name, so the base call is qualified.
void CPressHint::Draw() { CSprite::Draw(nullptr); }

// ---- alpha group

void CQuizAlphaGroup::Init()
{
    m_Group.Init();
    m_iEnabled = 1;
    m_fAlpha = 0.0f;
}

void CQuizAlphaGroup::Update()
{
    // The alpha is written again in each Update, so changing m_fAlpha is enough to fade the group.
    // Init leaves it at 0, which keeps these sprites invisible until it is raised.
    for (int32_t i = 0; i < 4; i++) {
        if (CSprite* s = m_Group.GetSprite(i)) {
            s->SetAlpha(m_fAlpha);
        }
    }
    m_Group.Evaluate();
    m_Group.UpdateScaled(1.0f);
}

void CQuizAlphaGroup::Draw()
{
    if (m_iEnabled) {
        m_Group.Draw();
    }
}

// ---- four-digit counter

void Counter_Create(CSpriteGroup* group)
{
    group->Create(kRowCounter);
    Counter_SetValue(group, 0);
    Counter_Place(group, 0.0f, 0.0f);
}

void Counter_SetValue(CSpriteGroup* group, int32_t value)
{
    // Units first: sprite 3 holds the thousands.
    CSprite* const digits[4] = {group->GetSprite(3), group->GetSprite(2), group->GetSprite(1), group->GetSprite(0)};
    // SetDigits shows the magnitude, so without the clamp -5 would read 0005 and not 0000.
    SetDigits(digits, value < 0 ? 0 : value);
}

void Counter_Place(CSpriteGroup* group, float x, float y)
{
    // Offsets by sprite number: the units stand rightmost at +28, the thousands leftmost at -28.
    const float dx[4] = {28, 12, -12, -28};
    for (int32_t i = 0; i < 4; i++) {
        QuizFx_Place(group->GetSprite(i), x + dx[i], y);
    }
}
