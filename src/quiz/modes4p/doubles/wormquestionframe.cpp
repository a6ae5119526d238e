// wormquestionframe.cpp -- the doubles hidden-panel quiz's question frame, change display and
// answer buttons
//
// [frame] [change display] [buttons]
#include "quiz/modes4p/doubles/wormquestionframe.h"

#include <initializer_list>

#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "devices/touchpanel.h"
#include "displays/ingame/tutorial.h"
#include "displays/quizscreen/quizwindow.h"
#include "displays/quizscreen/screenhelpers.h"
#include "graphicscore/jbmatrix.h"
#include "quiz/modes/quizfx.h"
#include "quiz/rules/internal/boardsprites.h"

namespace {

// Runs the sprites of the hidden-panel quiz: the question frame with its cover and timer, the
// change display that the frame owns and forwards to, and the separate answer and pass buttons.
// SetupQuestion comes first for each question, since it stores the row count and reads the text,
// picture and prompt positions out of posed sprites. Show and hide calls then only switch clips;
// Update moves them on and Draw puts them on screen. The buttons turn a touch into m_iChoice and
// play themselves out after the press.
constexpr char kChart[] = "quiz_pair_panel/PXC/Wzv3_Quiz_Doubles_WormEaten";
constexpr char kTexture[] = "quiz_pair_panel/TEX/Wzv3_Quiz_Doubles_WormEaten";
#define WORM_ANIM(name) "quiz_pair_panel/PXA/Quiz_Doubles_WormEaten_" name

// Indexed by the clamped row count: 3 rows use clip 7, while 7 or more use clip 0.
const int32_t kTimerClips[8] = {4, 5, 6, 7, 8, 9, 10, 0};
constexpr float kPictureHalfW = 261.0f, kPictureHalfH = 130.0f;
constexpr float kButtonHalf = 70.0f;

void SetupHidden(CSprite* s, const char* anim, int32_t priority)
{
    board::Setup(s, kChart, anim, kTexture, priority);
    s->SetVisible(0);
}

// Steps before evaluating, so element positions read after a Tick, as CWormAnswerButtons::Touch
// does, belong to the new frame.
void Tick(CSprite* s)
{
    s->Update(FrameTimer_GetFrameDelta());
    s->Evaluate(0);
}

// Visible, frame 0, clip 0 once, then clip 2 looping.
void PlayIn(CSprite* s)
{
    board::Appear(s, 0, 2);
    s->SetLoop(0);
}

// Evaluates at once, so ElementXY can read the positions of this pose without waiting for an
// Update.
void Pose(CSprite* s, int32_t clip, float frame)
{
    s->SetClip(clip);
    s->SetFrame(frame);
    board::EvaluateNow(s);
}

void PoseAtEnd(CSprite* s) { Pose(s, s->GetClip(), float(s->GetClipLength())); }

// Clip c once, hidden at its end.
void PlayOutClip(CSprite* s, int32_t clip)
{
    board::Leave(s, clip);
    s->SetLoop(0);
}

} // namespace

// ---- [frame]

int32_t CWormQuestionFrame::TimerClip(int32_t rows) { return kTimerClips[rows < 0 ? 0 : rows > 7 ? 7 : rows]; }

CWormQuestionFrame::CWormQuestionFrame()
{
    SetupHidden(&m_Base, WORM_ANIM("TimerBase"), 6000);
    SetupHidden(&m_Cover, WORM_ANIM("QuestionCover"), 4000);
}

void CWormQuestionFrame::SetupQuestion(int32_t rows, int32_t swap)
{
    m_iRows = rows < 0 ? 0 : rows > 7 ? 7 : rows;
    m_Change.Setup(rows, swap);
    m_Base.SetVisible(1);
    Pose(&m_Base, 3, float(m_iRows));
    m_Cover.SetVisible(1);
    Pose(&m_Cover, 3, float(m_iRows));
    m_Cover.SetVisible(0);
    // From here to the last ElementXY call m_Base must not be evaluated again: clip 3 at frame
    // m_iRows gave the positions for this row count, and clip 0 would replace them.
    m_Base.SetFrame(0.0f);
    m_Base.SetClip(0);
    m_Base.SetNextClip(2);
    // HideBase leaves auto-hide on; without this a base reused for the next question could vanish
    // when a clip ends.
    m_Base.SetAutoHide(0);
    {
        CSprite null;
        board::Setup(&null, kChart, WORM_ANIM("PanelSetNull"), kTexture, 5000);
        board::EvaluateNow(&null);
        float x = 0.0f, y = 0.0f;
        if (board::ElementXY(&null, 0, &x, &y)) {
            m_vTextPos[0] = x;
            m_vTextPos[1] = y;
            m_vTextPos[2] = 0.0f;
        }
    }
    // The base's element values are still those of the clip-3 pose.
    float x = 0.0f, y = 0.0f;
    if (board::ElementXY(&m_Base, 11, &x, &y)) {
        // The element marks the picture's centre: at (400, 300) the origin becomes (139, 170).
        m_vPictureOrigin[0] = x - kPictureHalfW;
        m_vPictureOrigin[1] = y - kPictureHalfH;
        m_vPictureOrigin[2] = 0.0f;
    }
    CQuizWindow* window = ScrDspMgr_GetQuizWindow();
    if (window != nullptr && board::ElementXY(&m_Base, 6, &x, &y)) {
        const int32_t pos[5] = {1, int32_t(x), int32_t(y), 0, 0};
        for (int32_t i = 0; i < 5; i++) {
            window->m_aiCustomTextPos[i] = pos[i];
        }
    }
    if (board::ElementXY(&m_Base, 5, &x, &y)) {
        m_vPromptPos[0] = x;
        m_vPromptPos[1] = y;
        m_vTextPos[2] = 0.0f;
    }
}

// Switches to the timer clip just long enough to read its length, then puts the old clip back.
// m_iRows picks the clip, so SetupQuestion must have run. A nonzero state makes Update pose the
// timer on each call.
void CWormQuestionFrame::StoreTimerLength(int32_t state)
{
    m_iTimerState = state;
    const int32_t clip = m_Base.GetClip();
    m_Base.SetClip(TimerClip(m_iRows));
    const int32_t length = m_Base.GetClipLength();
    m_Base.SetClip(clip);
    m_fTimerLength = float(length < 0 ? 0 : length);
}

void CWormQuestionFrame::ShowGaugeStart() { StoreTimerLength(1); }
void CWormQuestionFrame::ShowGaugeEnd() { StoreTimerLength(2); }

// A cover already visible is not started again, so repeated calls can change the label alone.
// Labels outside 0 to 2 leave it as it is.
void CWormQuestionFrame::ShowCover(int32_t label)
{
    if (!m_Cover.IsVisible()) {
        board::EvaluateNow(&m_Cover);
        PlayIn(&m_Cover);
        board::EvaluateNow(&m_Cover);
    }
    if (label >= 0 && label <= 2) {
        WzMisc::DrawSpriteCellF(&m_Cover, 4, float(label));
    }
}

// Clip 1 plays once and auto-hide takes the cover away at its end; until then it counts as
// visible, so ShowCover would not restart it.
void CWormQuestionFrame::HideCover()
{
    board::EvaluateNow(&m_Cover);
    m_Cover.SetClip(1);
    m_Cover.SetFrame(0.0f);
    m_Cover.SetLoop(0);
    m_Cover.SetAutoHide(1);
}

void CWormQuestionFrame::HideBase()
{
    board::EvaluateNow(&m_Base);
    m_Base.SetClip(1);
    m_Base.SetFrame(0.0f);
    m_Base.SetLoop(0);
    m_Base.SetAutoHide(1);
}

void CWormQuestionFrame::ShowChange(int32_t kind)
{
    switch (kind) {
    case 0: m_Change.Show(1); break;
    case 1: m_Change.ChangeOver(); break;
    case 2: m_Change.Show(0); break;
    default: break;
    }
}

void CWormQuestionFrame::Update()
{
    for (CSprite* s : {&m_Base, &m_Cover}) {
        s->Evaluate(0);
        s->Update(FrameTimer_GetFrameDelta());
    }
    m_Change.Update();
    if (m_iTimerState != 0) {
        // State 1 holds the timer clip at frame 0, state 2 at the stored length.
        WzMisc::DrawSpriteCellF(&m_Base, TimerClip(m_iRows), m_iTimerState == 1 ? 0.0f : m_fTimerLength);
    }
}

void CWormQuestionFrame::Draw()
{
    QuizDrawScope layer(QUIZ_DRAW_LAYER);
    m_Base.Draw(nullptr);
    m_Cover.Draw(nullptr);
    m_Change.Draw();
}

void WormQuestionFrame_ClearTextPos()
{
    if (CQuizWindow* window = ScrDspMgr_GetQuizWindow()) {
        for (int32_t& w : window->m_aiCustomTextPos) {
            w = 0;
        }
    }
}

// ---- [change display]

CWormChangeDisplay::CWormChangeDisplay()
{
    SetupHidden(&m_Base, WORM_ANIM("Base"), 5000);
    SetupHidden(&m_Person[0], WORM_ANIM("Person_0"), 4996);
    SetupHidden(&m_Person[1], WORM_ANIM("Person_1"), 4998);
    SetupHidden(&m_Flame[0], WORM_ANIM("RedFlame"), 4994);
    SetupHidden(&m_Flame[1], WORM_ANIM("RedFlame"), 4994);
}

// Reads the places for this row count from a temporary sprite, then sets the display's own sprites
// up afresh, hidden. A nonzero swap crosses the persons over: element 1 gives the place of person
// 1 and element 2 that of person 0. Show, ChangeOver and Reset rely on the swap stored here.
void CWormChangeDisplay::Setup(int32_t rows, int32_t swap)
{
    CSprite places;
    board::Setup(&places, kChart, WORM_ANIM("Change_Positihon"), kTexture, 5000);
    Pose(&places, 6, float(rows));
    for (int32_t i = 0; i < 2; i++) {
        float x = 0.0f, y = 0.0f;
        board::ElementXY(&places, i + 1, &x, &y);
        float* p = m_vPersonPos[swap != 0 ? 1 - i : i];
        p[0] = x;
        p[1] = y;
    }
    SetupHidden(&m_Base, WORM_ANIM("Base"), 5000);
    board::EvaluateNow(&m_Base);
    float px = 0.0f, py = 0.0f, bx = 0.0f, by = 0.0f;
    board::ElementXY(&places, 0, &px, &py);
    board::ElementXY(&m_Base, 0, &bx, &by);
    // Takes off the base's own element offset so that its element 0 lands on the place: a place at
    // (300, 200) and an element at (40, 10) put the base at (260, 190).
    m_vPos[0] = px - bx;
    m_vPos[1] = py - by;
    SetupHidden(&m_Person[0], WORM_ANIM("Person_0"), 4996);
    SetupHidden(&m_Person[1], WORM_ANIM("Person_1"), 4998);
    SetupHidden(&m_Flame[0], WORM_ANIM("RedFlame"), 4994);
    SetupHidden(&m_Flame[1], WORM_ANIM("RedFlame"), 4994);
    // Has to follow SetupHidden, which gives the sprite its animation; without one there are no
    // element values to hide.
    for (int32_t e = 3; e <= 7; e++) {
        if (SpriteElementValues* v =
                m_Person[1].GetAnimation() != nullptr ? m_Person[1].GetElementValues(e) : nullptr) {
            v->hide = 1; // the thirteenth word of the record
        }
    }
    board::Place(&m_Base, m_vPos[0], m_vPos[1]);
    for (int32_t i = 0; i < 2; i++) {
        board::Place(&m_Person[i], m_vPersonPos[i][0], m_vPersonPos[i][1]);
        board::Place(&m_Flame[i], m_vPersonPos[i][0], m_vPersonPos[i][1]);
    }
    m_iRows = rows;
    m_iSwap = swap;
}

// Without persons only the base comes in, and the persons and flames are left untouched.
void CWormChangeDisplay::Show(int32_t withPersons)
{
    PlayIn(&m_Base);
    WzMisc::DrawSpriteCell(&m_Base, 3, withPersons ? 0 : 1);
    if (!withPersons) {
        return;
    }
    CSprite* p0 = &m_Person[0];
    p0->SetVisible(1);
    Pose(p0, 6, 0.0f);
    p0->SetAutoHide(0);
    if (m_iSwap == 0) {
        board::Appear(p0, 0, 3);
    } else {
        // Clip 0 is evaluated at its last frame instead of being played, so person 0 goes straight
        // on to clip 1 and then 4.
        p0->SetClip(0);
        PoseAtEnd(p0);
        board::Appear(p0, 1, 4);
    }
    p0->SetLoop(0);
    CSprite* p1 = &m_Person[1];
    p1->SetVisible(1);
    Pose(p1, 4, 0.0f);
    board::Appear(p1, 0, 2);
    p1->SetLoop(0);
    PlayIn(&m_Flame[m_iSwap != 0 ? 1 : 0]);
}

// Passes the turn from the person m_iSwap names to the other: one flame plays out, the other plays
// in. m_iSwap itself stays unchanged, and Reset still reads it.
void CWormChangeDisplay::ChangeOver()
{
    PoseAtEnd(&m_Person[0]);
    // Person 0 now stands at its clip's length, and person 1 takes that same frame number in its
    // own clip: 30 if person 0's clip is 30 long.
    Pose(&m_Person[1], m_Person[1].GetClip(), m_Person[0].GetFrame());
    if (m_iSwap != 0) {
        m_Person[1].SetClip(4);
        m_Person[1].SetFrame(0.0f);
        m_Person[1].SetLoop(0);
        m_Person[0].SetVisible(1);
        Pose(&m_Person[0], 6, 0.0f);
        board::Appear(&m_Person[0], 0, 3);
        m_Person[0].SetLoop(0);
    } else {
        PoseAtEnd(&m_Person[0]);
        m_Person[0].SetClip(6);
        m_Person[0].SetFrame(0.0f);
        m_Person[0].SetLoop(0);
    }
    const int32_t active = m_iSwap != 0 ? 1 : 0;
    PlayOutClip(&m_Flame[active], 1);
    PlayIn(&m_Flame[1 - active]);
}

void CWormChangeDisplay::Reset()
{
    PlayOutClip(&m_Base, 1);
    // This is the person whose flame ChangeOver lights, person 1 without a swap; its clip is
    // brought to the end before the leaving clip replaces it.
    PoseAtEnd(&m_Person[m_iSwap != 0 ? 0 : 1]);
    PlayOutClip(&m_Person[0], 2);
    PlayOutClip(&m_Person[1], 1);
    PlayOutClip(&m_Flame[0], 1);
    PlayOutClip(&m_Flame[1], 1);
}

void CWormChangeDisplay::Update()
{
    for (CSprite* s : {&m_Base, &m_Person[0], &m_Person[1], &m_Flame[0], &m_Flame[1]}) {
        Tick(s);
    }
}

void CWormChangeDisplay::Draw()
{
    for (CSprite* s : {&m_Base, &m_Person[0], &m_Flame[0], &m_Person[1], &m_Flame[1]}) {
        s->Draw(nullptr);
    }
}

// ---- [buttons]

CWormAnswerButtons::CWormAnswerButtons()
{
    SetupHidden(&m_ButtonBase, WORM_ANIM("ButtonBase"), 5002);
    SetupHidden(&m_AnswerButton, WORM_ANIM("AnswerButton"), 5000);
    SetupHidden(&m_PassButton, WORM_ANIM("PassButton"), 5000);
    SetupHidden(&m_PassInfo, WORM_ANIM("PassInfo"), 2998);
}

// Clearing m_iChoice is what lets Touch accept a press again.
void CWormAnswerButtons::Show()
{
    m_iChoice = 0;
    PlayIn(&m_AnswerButton);
    PlayIn(&m_PassButton);
    PlayIn(&m_ButtonBase);
    m_PassInfo.SetVisible(0);
}

// A sprite already in clip 1 is left alone, so HideAll and EndOfPress can both ask for it without
// restarting the exit.
void CWormAnswerButtons::PlayOut(CSprite* s)
{
    if (s->GetClip() == 1) {
        return;
    }
    if (s == &m_AnswerButton) {
        PoseAtEnd(s);
    }
    PlayOutClip(s, 1);
}

void CWormAnswerButtons::Press(CSprite* pressed, CSprite* other)
{
    if (!pressed->IsVisible() || pressed->GetClip() == 1 || pressed->GetClip() == 3) {
        return;
    }
    // The entry clip is finished and the queued clip dropped before clip 3 starts, because
    // EndOfPress waits for the end of clip 3 and a queued clip could take over first.
    PoseAtEnd(pressed);
    pressed->ClearNextClip();
    pressed->SetClip(3);
    pressed->SetFrame(0.0f);
    pressed->SetLoop(0);
    if (m_PassInfo.IsVisible()) {
        PlayOut(&m_PassInfo);
    }
    // The other button leaves at once; the pressed one and the button base stay until EndOfPress
    // sees clip 3 finished.
    PlayOut(other);
    QuizFx_PlaySe("se/19_Sentaku_Touch.adx", 21);
}

void CWormAnswerButtons::ShowPassInfo()
{
    if (!m_PassInfo.IsVisible()) {
        PlayIn(&m_PassInfo);
        QuizFx_PlaySe("se/602_fukidashi.adx", 204);
    }
}

void CWormAnswerButtons::HideAll()
{
    PlayOut(&m_AnswerButton);
    PlayOut(&m_PassButton);
    PlayOut(&m_ButtonBase);
    if (m_PassInfo.IsVisible()) {
        PlayOut(&m_PassInfo);
    }
}

// Takes one choice per Show: once m_iChoice is set, or while the tutorial runs, touches are
// ignored. The bounds are open, so a button centred at 200 is hit at 131 but not at 130.
void CWormAnswerButtons::Touch()
{
    if (m_iChoice != 0 || Tutorial_IsRunning()) {
        return;
    }
    float ax = 0.0f, ay = 0.0f, px = 0.0f, py = 0.0f;
    board::ElementXY(&m_AnswerButton, 0, &ax, &ay);
    board::ElementXY(&m_PassButton, 0, &px, &py);
    float t[4] = {};
    if (!TouchPanel_GetPos(t) || !(ay - kButtonHalf < t[1] && t[1] < ay + kButtonHalf)) {
        return;
    }
    // Both rows use the answer button's y; a touch in both rectangles ends as a pass.
    if (ax - kButtonHalf < t[0] && t[0] < ax + kButtonHalf) {
        m_iChoice = 1;
        PressAnswer();
    }
    if (px - kButtonHalf < t[0] && t[0] < px + kButtonHalf) {
        m_iChoice = 2;
        PressPass();
    }
}

// PlayOut moves the sprite from clip 3 to clip 1, so this passes its first test once per press.
void CWormAnswerButtons::EndOfPress(CSprite* s)
{
    if (s->GetClip() != 3 || !s->IsEnd()) {
        return;
    }
    PlayOut(s);
    PlayOut(&m_ButtonBase);
    if (m_PassInfo.IsVisible()) {
        PlayOut(&m_PassInfo);
    }
}

void CWormAnswerButtons::Update()
{
    for (CSprite* s : {&m_ButtonBase, &m_AnswerButton, &m_PassButton, &m_PassInfo}) {
        Tick(s);
    }
    // Runs after the ticks so that the touch is compared with this frame's button positions.
    Touch();
    EndOfPress(&m_PassButton);
    EndOfPress(&m_AnswerButton);
}

void CWormAnswerButtons::Draw()
{
    for (CSprite* s : {&m_AnswerButton, &m_PassButton, &m_PassInfo, &m_ButtonBase}) {
        s->Draw(nullptr);
    }
}
