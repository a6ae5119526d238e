// yontakub.cpp -- the four-choice panel with a PASS button: loading, choice looks, commands, the
// choice and PASS touches, judging and the CPU
#include "quiz/panels/yontakub.h"

#include <cstdio>
#include <cstring>

#include "app/misc/draw.h"
#include "app/playlog/booklog.h"
#include "devices/touchpanel.h"
#include "displays/ingame/traininghud.h"
#include "displays/ingame/tutorial.h"
#include "graphicscore/jbrandom.h"
#include "quiz/modes/quizfx.h"
#include "quiz/panels/yontaku.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"

namespace {

// Runs a text panel on which the player touches one of four or three choices, or declines with
// PASS. Command drives the frame and the choice looks, Update turns a touch into a choice or a
// pass followed by Decide, and Judge reads the outcome once input is closed. m_aiState decides
// which look may follow, while m_abEnabled says which choices can still be taken and outlives a
// rearm. ANSCMD_THREE_CHOICES has to come before LoadQuestion, which takes both the touch group
// and the number of choices from m_iChoiceCount.
constexpr int32_t kRow = 69;
// The four buttons are sprites 1 to 4, so choice i is SP_BUTTON + i; kSprites is the count that
// SetBaseY walks over.
enum { SP_FRAME = 0, SP_BUTTON = 1, SP_PASS = 5, SP_PASS3 = 6, kSprites = 7 };
// A question with this flag keeps the order of its choices when loaded as today's quiz.
constexpr int32_t kKeepOrder = 0x40;
constexpr int32_t kClipPassed = 3;

// Yields 0, 0 when the sprite or its element values are missing, so Draw can add the result
// without a test of its own.
void ElementPos(CSprite* s, int32_t element, float* x, float* y)
{
    *x = *y = 0.0f;
    if (const SpriteElementValues* v = s != nullptr ? s->GetElementValues(element) : nullptr) {
        *x = v->x;
        *y = v->y;
    }
}

} // namespace

CAnswerPanelYontakuB::CAnswerPanelYontakuB(PnTask* parent) : CAnswerPanel(parent)
{
    TouchArea_Init(&m_TouchArea);
    m_MainGroup.Create(kRow);
    CSprite* frame = m_MainGroup.GetSprite(SP_FRAME);
    for (int32_t i = 0; i < 4; i++) {
        if (CSprite* b = m_MainGroup.GetSprite(SP_BUTTON + i)) {
            // Frame elements 11 to 14 are the places of the four choices; Draw reads the same
            // elements to put the texts on the buttons.
            b->AttachTo(frame, 11 + i);
        }
    }
    if (CSprite* p = m_MainGroup.GetSprite(SP_PASS)) {
        p->AttachTo(frame, 15);
    }
    if (CSprite* p = m_MainGroup.GetSprite(SP_PASS3)) {
        // The PASS of the three-choice form takes element 14, the place of choice 3, whose button
        // is no longer drawn then.
        p->AttachTo(frame, 14);
    }
    m_bShowChoices = 0;
    BookLog_Printf("%s", "<Y>");
}

CAnswerPanelYontakuB::~CAnswerPanelYontakuB() { TouchArea_Destroy(&m_TouchArea); }

// Looked up at each call because m_iChoiceCount can change after construction. Callers test the
// result for null.
CSprite* CAnswerPanelYontakuB::PassButton() { return m_MainGroup.GetSprite(m_iChoiceCount == 3 ? SP_PASS3 : SP_PASS); }

// Changes to the same state are ignored; from idle and hidden only hidden and appearing follow.
void CAnswerPanelYontakuB::SetChoiceState(int32_t i, int32_t state)
{
    // A repeated 7 gets through, since a chosen button is stored as 8, while an 8 after a 7 is
    // dropped and leaves the running clip alone. An index of -1, the value for no selection, is
    // dropped here too.
    if (i < 0 || i > 3 || state < 0 || state > 9 || m_aiState[i] == state) {
        return;
    }
    const int32_t old = m_aiState[i];
    // A closed button has to appear again first: from 9, a request for 4 is refused, so dimming
    // cannot bring it back on screen.
    if ((old == 9 || old == 1) && state != 1 && state != 2) {
        return;
    }
    // 7 is only a passage: clip 3 runs with clip 4, the look of 8, queued behind it, so the stored
    // state is already 8.
    m_aiState[i] = state == 7 ? 8 : state;
    CSprite* b = m_MainGroup.GetSprite(SP_BUTTON + i);
    if (b == nullptr) {
        return;
    }
    b->SetFrame(0.0f);
    b->SetLoop(1);
    b->SetVisible(1);
    // Without this, a clip queued by the former state could still follow the new one.
    b->ClearNextClip();
    switch (state) {
    case 1: b->SetVisible(0); break;
    case 2:
        WzMisc::DrawSpriteCell(b, 2, 0);
        b->SetClip(0);
        b->SetNextClip(2);
        break;
    case 3: b->SetClip(2); break;
    case 4:
    case 5:
    // These three share clip 5; Draw tells 4 and 5 apart by the alpha of the text.
    case 6: b->SetClip(5); break;
    case 7:
        WzMisc::DrawSpriteCell(b, 2, 0);
        b->SetClip(3);
        b->SetNextClip(4);
        break;
    case 8: b->SetClip(4); break;
    case 9:
        b->SetClip(1);
        b->SetLoop(0);
        break;
    default: break;
    }
}

void CAnswerPanelYontakuB::EnableAll(int32_t state)
{
    for (int32_t i = 0; i < 4; i++) {
        m_abEnabled[i] = 1;
        // Written directly to get past the rules of SetChoiceState, which would ignore a repeated
        // state and let only 1 or 2 follow a 9.
        m_aiState[i] = 0;
        SetChoiceState(i, state);
    }
}

void CAnswerPanelYontakuB::LoadQuestion(int32_t id, uint64_t seed)
{
    // Id 0 stands for today's quiz, which is read straight into m_Question; other ids go through
    // LoadQuestionSubset below.
    if (id == 0) {
        m_Question.LoadTodaysQuiz(0);
    }
    EnableAll(9);
    // The touch group is fixed here, so a later change of m_iChoiceCount does not move the touch
    // areas until the next load.
    TouchArea_SetGroup(&m_TouchArea, m_iChoiceCount == 3 ? "quiz/yontakub3" : "quiz/yontakub");
    m_bLoaded = 1;
    if (id != 0) {
        LoadQuestionSubset(id, seed, m_iChoiceCount, 1, 1, 0);
    } else if (!(m_Question.m_iFlags & kKeepOrder)) {
        // The order of today's quiz comes from the running generator, not from the seed argument.
        m_Question.ShuffleChoices(uint64_t(jbRandomInt(1000000)));
    }
    EnableAll(9);
}

void CAnswerPanelYontakuB::LoadSampleQuestion()
{
    Yontaku_FillSample(m_Question, m_iChoiceCount);
    m_bLoaded = 1;
    for (int32_t i = 0; i < 4; i++) {
        m_abEnabled[i] = 1;
        // Unset rather than idle: the sprites are left as they are and any state may come next.
        m_aiState[i] = 0;
    }
}

void CAnswerPanelYontakuB::ResetSelect()
{
    // Only the selection is dropped. m_abEnabled and m_bPassed stay, so after a rearm a taken
    // choice is still closed and a pass still stands.
    CAnswerPanel::ResetSelect();
    m_iChoice = -1;
}

int32_t CAnswerPanelYontakuB::SetLayoutMode(int32_t flag)
{
    m_bLayoutMode = flag;
    // The base height becomes 70 whether the flag is set or cleared.
    SetBaseY(70);
    return flag;
}

int32_t CAnswerPanelYontakuB::SetBaseY(int32_t y)
{
    m_iBaseY = y;
    for (int32_t i = 0; i < kSprites; i++) {
        QuizFx_Place(m_MainGroup.GetSprite(i), 0.0f, float(y));
    }
    // The touch areas move by the same y as the sprites, so that a touch still lands on the button
    // drawn there.
    m_TouchArea.offsetX = 0;
    m_TouchArea.offsetY = y;
    return y;
}

int32_t CAnswerPanelYontakuB::GetChoiceText(int32_t i, char* buffer)
{
    return Yontaku_ChoiceText(m_Question, i, buffer);
}

int32_t CAnswerPanelYontakuB::Judge()
{
    if (m_bInputActive) {
        return JUDGE_OPEN;
    }
    // Tested before the choice, so a pass wins even if m_iChoice holds an index.
    if (m_bPassed) {
        return JUDGE_PASSED;
    }
    if (m_iChoice < 0 || m_iChoice >= m_Question.GetChoiceCount()) {
        return JUDGE_NONE;
    }
    return (m_Question.GetChoice(m_iChoice)->m_uFlags & CQuizChoice::kCorrect) ? JUDGE_CORRECT : JUDGE_WRONG;
}

void CAnswerPanelYontakuB::Select(int32_t i)
{
    // Neither a pass nor a choice is closed here: the caller has to call Decide afterwards, as
    // ScriptedAnswer and Update do.
    if (i < 0) {
        m_bPassed = 1;
        PlayTouchSound();
        QuizFx_PlaySe("se/20_Kettei.adx", 22);
        if (CSprite* p = PassButton()) {
            p->SetFrame(0.0f);
            p->SetLoop(0);
            p->SetClip(kClipPassed);
        }
        return;
    }
    if (i > 3) {
        // Only the index is set; button 0 keeps its look and stays enabled, and no sound is
        // played.
        m_iChoice = 0;
        return;
    }
    m_iChoice = i;
    SetChoiceState(i, 7);
    m_abEnabled[i] = 0;
    PlayTouchSound();
}

// The CPU never passes.
void CAnswerPanelYontakuB::CpuSelect() { Select(Yontaku_CpuChoice(m_Question, m_iChoiceCount, m_abEnabled)); }

int32_t CAnswerPanelYontakuB::CpuPick(int32_t seed, int32_t wantCorrect)
{
    // The final 1 keeps wrong picks to choices that are still enabled.
    return Yontaku_SeededPick(m_Question, m_iChoiceCount, m_abEnabled, seed, wantCorrect, 1);
}

void CAnswerPanelYontakuB::ScriptedAnswer(const AnswerPanelScriptPick& pick)
{
    Select(CpuPick(pick.draw, pick.correct));
    Decide();
}

void CAnswerPanelYontakuB::OpenFrame()
{
    if (m_bLayoutMode) {
        return;
    }
    CSprite* frame = m_MainGroup.GetSprite(SP_FRAME);
    if (frame != nullptr) {
        frame->SetFrame(0.0f);
    }
    // An open frame does not run its opening clip again, while PASS below restarts on each call,
    // as when ANSCMD_CHOICES_ON follows ANSCMD_OPEN.
    if (!m_bFrameOpen && frame != nullptr) {
        frame->SetVisible(1);
        frame->SetLoop(1);
        WzMisc::DrawSpriteCell(frame, 3, m_iChoiceCount == 3 ? 2 : 1);
        frame->SetClip(0);
        frame->SetNextClip(2);
    }
    if (CSprite* p = PassButton()) {
        p->SetFrame(0.0f);
        p->SetVisible(1);
        p->SetLoop(1);
        p->SetClip(0);
        p->SetNextClip(2);
    }
    m_bFrameOpen = 1;
}

void CAnswerPanelYontakuB::CloseFrame()
{
    if (m_bLayoutMode) {
        return;
    }
    CSprite* frame = m_MainGroup.GetSprite(SP_FRAME);
    if (frame != nullptr) {
        frame->SetFrame(0.0f);
    }
    // Keeps a second close from playing the closing clip again; ANSCMD_CLOSE gets here twice, the
    // second time through ANSCMD_CHOICES_OFF.
    if (m_bFrameOpen) {
        for (CSprite* s : {frame, PassButton()}) {
            if (s != nullptr) {
                s->SetLoop(0);
                s->SetClip(1);
            }
        }
    }
    m_bFrameOpen = 0;
}

int32_t CAnswerPanelYontakuB::Command(int32_t code, int32_t a, int32_t b)
{
    CAnswerPanel::Command(code, a, b);
    switch (code) {
    case ANSCMD_OPEN: OpenFrame(); break;
    case ANSCMD_CLOSE:
        CloseFrame();
        Command(ANSCMD_CHOICES_OFF, 0, 0);
        break;
    case ANSCMD_CHOICES_ON:
        OpenFrame();
        for (int32_t i = 0; i < 4; i++) {
            // A choice taken in an earlier attempt stays idle and does not come back.
            if (m_abEnabled[i]) {
                SetChoiceState(i, 2);
            }
        }
        break;
    case ANSCMD_CHOICES_OFF:
        CloseFrame();
        for (int32_t i = 0; i < 4; i++) {
            SetChoiceState(i, 9);
        }
        break;
    case ANSCMD_SHOW_ANSWER:
        for (int32_t i = 0; i < 4; i++) {
            // The taken choice was disabled by Select, so it keeps its chosen look while the
            // others dim.
            if (m_abEnabled[i]) {
                SetChoiceState(i, 4);
            }
        }
        break;
    case ANSCMD_REARM:
        m_bDecided = 0;
        ResetSelect();
        break;
    case ANSCMD_MARK_WRONG: SetChoiceState(m_iChoice, 5); break;
    case ANSCMD_THREE_CHOICES:
        m_iChoiceCount = 3;
        if (CSprite* s = m_MainGroup.GetSprite(SP_BUTTON + 3)) {
            // Only the drawing stops; loops over four choices still give this button its states,
            // and Update rejects its index.
            s->SetDrawEnable(0);
        }
        break;
    default: break;
    }
    return -1;
}

void CAnswerPanelYontakuB::Update()
{
    CAnswerPanel::Update();
    if (!m_bLoaded) {
        return;
    }
    m_MainGroup.UpdateScaled(1.0f);
    m_MainGroup.Evaluate();
    // A panel that passed takes no touch.
    if (m_bPassed || Tutorial_IsRunning() || !TouchArea_HitTest(&m_TouchArea)) {
        return;
    }
    int32_t i = -1;
    if (TouchArea_GetHitId(&m_TouchArea, "ANSWER", &i)) {
        // The hit is measured against the current number of choices, so with three of them index 3
        // is released without a sound.
        if (i < 0 || i >= m_iChoiceCount) {
            TouchPanel_Release(0);
            return;
        }
        if (m_bInputActive && m_abEnabled[i]) {
            Select(i);
            Decide();
            m_abEnabled[i] = 0;
            return;
        }
    } else if (TouchArea_GetHitId(&m_TouchArea, "PASS", &i)) {
        // Refused once choice 0 was taken in an earlier attempt.
        if (m_bInputActive && m_abEnabled[0]) {
            // Unlike Select(-1), the touch decides at once and plays only the touch sound.
            m_bPassed = 1;
            Decide();
            PlayTouchSound();
            if (CSprite* p = PassButton()) {
                p->SetFrame(0.0f);
                p->SetLoop(0);
                p->SetClip(kClipPassed);
            }
            return;
        }
    } else {
        return;
    }
    // Reached by a touch that was refused. The range test guards m_aiState against an id outside
    // the four choices.
    const int32_t state = i >= 0 && i < 4 ? m_aiState[i] : 0;
    // A refused touch sounds only on a button that has been shown, and only once Training_IsEnd
    // reports a nonzero value.
    const bool sound = state != 9 && state != 0 && Training_IsEnd() != 0;
    TouchPanel_Release(sound ? 1 : 0);
}

void CAnswerPanelYontakuB::Draw()
{
    CAnswerPanel::Draw();
    if (!m_bLoaded) {
        return;
    }
    m_MainGroup.Draw();
    FontPrint_Reset();
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    FontPrint_SetOverflow(0);
    FontPrint_SetMaxColumns(34);
    if (!m_bShowChoices) {
        return;
    }
    for (int32_t i = 0; i < m_iChoiceCount && i < m_Question.GetChoiceCount(); i++) {
        const int32_t state = m_aiState[i];
        // A struck text is drawn at half strength and a dimmed one at three quarters; below, a
        // held one loses its blue and turns yellow.
        const float alpha = state == 5 ? 0.5f : state == 4 ? 0.75f : 1.0f;
        FontPrint_SetColorF(1.0f, 1.0f, state == 8 ? 0.0f : 1.0f, alpha);
        FontPrint_SetPriority(4954);
        float bx, by, fx, fy;
        ElementPos(m_MainGroup.GetSprite(SP_BUTTON + i), 12, &bx, &by);
        ElementPos(m_MainGroup.GetSprite(SP_FRAME), 11 + i, &fx, &fy);
        // The element positions leave out the base height, so it is added once: a frame y of 200,
        // a button y of 5 and a base of 70 print at 275.
        FontPrint_Printf(int32_t(bx + fx), int32_t(by + fy + float(m_iBaseY)), "%s",
                         m_Question.GetChoice(i)->GetText());
    }
}
