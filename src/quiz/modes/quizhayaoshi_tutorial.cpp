// quizhayaoshi_tutorial.cpp -- the buzzer quiz's tutorial run: a built-in sample question, a fixed
// press order (the own player first, the rival 0.83 s later), an automatic answer and the
// explanations with their announcer voices; nothing is scored or recorded
#include "app/frametimer.h"
#include "displays/ingame/tutorial.h"
#include "displays/quizscreen/hayaoshidsp.h"
#include "displays/quizscreen/scrdsp.h"
#include "graphicscore/jbrandom.h"
#include "quiz/game/quizplaymgr.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes/quizhayaoshi.h"
#include "quiz/modes/quizsound.h"
#include "quiz/panels/typingd.h"
#include "quiz/panels/yontaku.h"
#include "quiz/rules/fastpanel.h"
#include "quiz/rules/fastrensou.h"
#include "quiz/rules/fasttech.h"
#include "quiz/rules/fastwormeaten.h"
#include "quizdata/question.h"

namespace {

// The correct and wrong flags share bit 0x10000 and differ in bit 0; a hint carries 0x20000 on top
// of the shared bit, so it can be told from a choice.
constexpr uint32_t kCorrect = 0x10001;
constexpr uint32_t kWrong = 0x10000;
constexpr uint32_t kHint = 0x30000;
// No switch in the update methods has a case for this value, so a finished run idles there
// whatever its clock says.
constexpr int32_t kDone = 99; // the sub-step after Finish

// Times of the demonstrated presses (frames of the sub-step clock) and the times shown.
constexpr float kOwnPressPlain = 123.0f;
constexpr float kOwnPressVariant = 120.0f;
constexpr float kOwnPressTech = 240.0f;
constexpr float kRivalAfter = 49.8f;
constexpr float kResultAfter = 21.6f;
constexpr int32_t kOwnShown = 205;
constexpr int32_t kRivalShown = 288;

struct SampleChoice {
    const char* text;
    uint32_t flags;
};
// One built-in question. count says how many entries of choices are in use; the association sample
// fills all eleven, so a longer one needs a bigger array.
struct Sample {
    int32_t quizType;
    int32_t variant;
    const char* text;
    SampleChoice choices[11];
    int32_t count;
};
// Searched by quizType. A type without an entry here falls through to the plain quiz in
// LoadTutorialSample.
const Sample kSamples[] = {
    {3, HVAR_VISUAL, "これは何でしょう？", {{"バナナ", kCorrect}}, 1},
    {7,
     HVAR_ASSOC,
     "次のことばから\n連想されるものを答えなさい。",
     {{"ねこ", kCorrect},
      {"英語では\nＣａｔ", kHint},
      {"アメリカン\nショートヘアー", kHint},
      {"三毛", kHint},
      {"ペルシャ", kHint},
      {"手も借りたい", kHint},
      {"招き", kHint},
      {"ペット", kHint},
      {"魚が好物", kHint},
      {"目", kHint},
      {"ほ乳類", kHint}},
     11},
    {10,
     HVAR_TECH,
     "「シーズー」「パピヨン」「チャウチャウ」「柴」といえば、何の動物の種類？",
     {{"いぬ", kCorrect}, {"ねこ", kWrong}, {"ウサギ", kWrong}, {"ハムスター", kWrong}},
     4},
};

struct Voice {
    const char* message;
    const char* voice;
    int32_t column;
};
// The intro by variant (plain, association, technical, visual).
const Voice kIntro[4] = {
    {"早押しボタンを先に押したほうが\n解答権を得られるクイズです。", "system_mirk/mirk_100000198.adx", 1414},
    {"９つのヒントから答えを連想する\n早押しクイズです。", "system_mirk/mirk_100000215.adx", 1431},
    {"直感、推理、想像など、\n色々な力が試される早押しクイズです。", "system_mirk/300000152.adx", 277},
    {"写真や漢字を推理する\n早押しクイズです。", "system_mirk/mirk_100000211.adx", 1427},
};
const char kPressText[] = "答えが分かったら、早押しボタンを押します。";
const char kMissText[] = "間違えると減点。\nさらに、解答権が相手に移動します。";
// The variant run's first message, its penalty message and its closing message (association,
// technical, visual).
const Voice kVariantPress[4] = {
    {},
    {kPressText, "system_mirk/mirk_100000216.adx", 1432},
    {"少しずつめくれていく\n問題文から答えを推理してください。", "system_mirk/300000192.adx", 317},
    {kPressText, "system_mirk/mirk_100000212.adx", 1428}};
const char kPenaltyText[] = "間違えると、ペナルティとして\n一定時間解答できません。";
// Indexed by m_iVariant, so the empty entries hold the place of variants without this message. The
// technical run jumps from sub-step 4 to 11 and so does not reach the sub-step that reads this
// table.
const Voice kVariantPenalty[4] = {{},
                                  {kPenaltyText, "system_mirk/mirk_100000217.adx", 1433},
                                  {},
                                  {kPenaltyText, "system_mirk/mirk_100000213.adx", 1429}};
const char kPointText[] = "正解するとポイント獲得。\n２回間違えると失格、対戦者にポイントが入ります。";
const Voice kVariantPoint[4] = {
    {}, {kPointText, "system_mirk/mirk_100000218.adx", 1434}, {}, {kPointText, "system_mirk/mirk_100000214.adx", 1430}};

void Say(const Voice& v)
{
    Tutorial_SetMessage(v.message);
    QuizFx_PlayVoice(v.voice, v.column);
}

void TimerSlots(int32_t action)
{
    const int32_t data[5] = {};
    ScrDspMgr_Request(67, action, data);
    ScrDspMgr_Request(68, action, data);
}

} // namespace

// Picks variant, panel type and question together. A listed type gets a typing panel filled from
// the table; anything else gets the four-choice panel, for which no text is set here.
void CQuizHayaoshi::LoadTutorialSample()
{
    const int32_t type = Tutorial_GetQuizType();
    for (const Sample& s : kSamples) {
        if (s.quizType != type) {
            continue;
        }
        m_iVariant = s.variant;
        m_pPanel = new CAnswerPanelTypingD(this, 0, 0, 0);
        // A reference into the panel, not a copy: the writes below fill the question that the
        // panel itself works with.
        CQuizQuestion& q = m_pPanel->m_Question;
        q.SetText(s.text);
        // The count is set before the loop fetches the choices by index, and LoadSampleQuestion
        // runs once they are all filled.
        q.SetChoiceCount(s.count);
        for (int32_t i = 0; i < s.count; i++) {
            q.GetChoice(i)->SetText(s.choices[i].text);
            q.GetChoice(i)->m_uFlags = s.choices[i].flags;
        }
        m_pPanel->LoadSampleQuestion();
        return;
    }
    m_iVariant = HVAR_PLAIN;
    m_pPanel = new CAnswerPanelYontaku(this);
    m_pPanel->LoadSampleQuestion();
    m_iChoicePanelByDraw = 1;
}

void CQuizHayaoshi::TutorialIntro()
{
    if (Tutorial_IsRunning()) {
        Say(kIntro[m_iVariant]);
    }
}

// ---- pieces of the demonstration

void CQuizHayaoshi::TutorialPress(int32_t side)
{
    m_iPressReaction = side == 0 ? 2 : 1;
    QuizMgr_ReqCharaReaction(16, side, m_iPressReaction, 0);
    m_Race.ShowPressEffect(side);
    QuizSe_Play(side, 0, 1);
}

void CQuizHayaoshi::TutorialRandomTimes()
{
    // Sub-steps 1 and 2 lie between the own press and the result, so both time displays flicker
    // with fresh random numbers on each update until TutorialPressResult writes the fixed ones.
    if (m_iSubStep == 1 || m_iSubStep == 2) {
        m_Race.SetNumberA(int32_t(jbRandomInt(10000)));
        m_Race.SetNumberB(int32_t(jbRandomInt(10000)));
    }
}

void CQuizHayaoshi::TutorialPressResult()
{
    m_Race.SetNumberA(kOwnShown);
    m_Race.SetNumberB(kRivalShown);
    // The difference is own minus rival, 205 - 288 = -83, so a negative number means the own
    // player was faster.
    m_Race.SetNumberC(kOwnShown - kRivalShown);
    m_Race.Command(CQuizPointPanel::CMD_FAST);
    m_Race.SetActiveA(1);
    if (CQuizNumberPanel* p = m_Race.GetPanel(1)) {
        p->Dim();
    }
}

// The demonstrated wrong answer with its explanation, the right moving to the rival, and the
// rival's answer turn.
// The scripted rival's press, then the result, each after its wait.
void CQuizHayaoshi::TutorialAfterOwnPress(float t)
{
    // The two branches exclude each other, so one call advances at most one sub-step, and t is
    // measured against the wait of the current sub-step alone.
    if (m_iSubStep == 1 && t > kRivalAfter) {
        TutorialPress(1);
        NextStep();
    } else if (m_iSubStep == 2 && t > kResultAfter) {
        TutorialPressResult();
        NextStep();
    }
}

void CQuizHayaoshi::TutorialMissShown()
{
    // The technical quiz has its own reveal system, which is stopped here; the plain quiz uses the
    // panel's reveal and has it set running instead.
    if (m_iVariant == HVAR_TECH) {
        FastTechSystem_Stop();
    } else {
        m_pPanel->m_bRevealRun = 1;
    }
    Tutorial_HideBalloon(0);
    m_pPanel->Command(ANSCMD_MARK_WRONG, 0, 0);
    QuizMgr_ReqCharaReaction(6, 0, 0, 0);
    PlayJudgeEffect(QJUDGE_WRONG, 0, 0, 0);
    Say({kMissText, "system_mirk/mirk_100000200.adx", 1416});
}

void CQuizHayaoshi::TutorialTurnMove()
{
    m_pPanel->Command(ANSCMD_REARM, 0, 0);
    QuizFx_Show(m_TurnGroup.GetSprite(0), 0);
}

// Differs from the own player's turn in that the answer is shown rather than hidden and input is
// not switched on, since the rival's answer is scripted.
void CQuizHayaoshi::TutorialRivalTurn(float frames)
{
    m_pPanel->Command(ANSCMD_CHOICES_ON, 0, 0);
    m_pPanel->Command(ANSCMD_SHOW_ANSWER, 0, 0);
    StartTimeLimit(frames, 1, 1, -1);
    QuizMgr_ReqCharaReaction(19, 1, 0, 0);
}

// From sub-step first on: the own miss shown after 30 frames, the right moving to the rival after
// 90, the rival's answer turn of rivalFrames after 100.
void CQuizHayaoshi::TutorialAfterMiss(int32_t first, float t, float rivalFrames)
{
    constexpr float kWaits[3] = {30.0f, 90.0f, 100.0f};
    const int32_t step = m_iSubStep - first;
    // The range test comes first because step indexes kWaits in the same condition.
    if (step < 0 || step > 2 || t <= kWaits[step]) {
        return;
    }
    switch (step) {
    case 0: TutorialMissShown(); break;
    case 1: TutorialTurnMove(); break;
    default: TutorialRivalTurn(rivalFrames); break;
    }
    NextStep();
}

void CQuizHayaoshi::TutorialEnd()
{
    Finish();
    // Set after Finish so that the following updates match no case and do not finish a second
    // time.
    m_iSubStep = kDone;
}

// Handles a pending skip: next names the state to go to, and 0 ends the tutorial. Returns 1 when a
// skip was taken, otherwise 0.
int32_t CQuizHayaoshi::TutorialSkipped(int32_t next)
{
    if (!Tutorial_GetSkipRequest()) {
        return 0;
    }
    Tutorial_HideAll();
    // The request is consumed here; left set, the skip of the press demonstration would also skip
    // the miss demonstration that follows it.
    Tutorial_ClearSkipRequest();
    if (next != 0) {
        RequestState(next, 0);
    } else {
        TutorialEnd();
    }
    return 1;
}

// ---- the press demonstration (plain)

void CQuizHayaoshi::EnterTutorialPress()
{
    Tutorial_ResetSlide();
    // The 600 frames are for show: the scripted press at frame 123 stops the limit long before it
    // runs out.
    StartTimeLimit(600.0f, 0, 1, -1);
    Say({kPressText, "system_mirk/mirk_100000199.adx", 1415});
}

void CQuizHayaoshi::UpdateTutorialPress()
{
    const float t = GetStateTime();
    TutorialRandomTimes();
    switch (m_iSubStep) {
    case 0:
        // One reveal unit per six frames, which gives 123 / 6 = 20.5 at the moment of the press.
        m_pPanel->m_fReveal = t / 6.0f;
        if (t > kOwnPressPlain) {
            TutorialPress(0);
            QuizFx_Close(m_ButtonGroup.GetSprite(0));
            StopTimeLimit();
            m_Race.SetActiveA(1);
            m_Race.SetActiveB(1);
            NextStep();
        }
        break;
    case 1:
    case 2: TutorialAfterOwnPress(t); break;
    case 3:
        if (t > 90.0f) {
            RequestState(BUZZ_TUTORIAL_MISS, 0);
        }
        break;
    default: break;
    }
    TutorialSkipped(BUZZ_TUTORIAL_MISS);
}

// ---- the miss demonstration (plain)

void CQuizHayaoshi::EnterTutorialMiss()
{
    // The reveal reached at the scripted press, 123 / 6. If kOwnPressPlain or the reveal speed
    // changes, this must follow, or the text jumps between the two states.
    m_pPanel->m_fReveal = 20.5f;
    if (CSprite* s = m_ButtonGroup.GetSprite(0)) {
        s->SetVisible(0);
    }
    m_Race.SetNumberA(kOwnShown);
    m_Race.SetNumberB(kRivalShown);
    m_Race.SetActiveA(1);
    m_Race.SetActiveB(1);
    m_Race.SetActiveC(0);
    if (CQuizNumberPanel* p = m_Race.GetPanel(1)) {
        p->Dim();
    }
    m_pPanel->Command(ANSCMD_CHOICES_ON, 0, 0);
    m_pPanel->Command(ANSCMD_INPUT_ON, 0, 0);
    m_pPanel->Command(ANSCMD_HIDE_ANSWER, 0, 0);
    StartTimeLimit(300.0f, 1, 1, -1);
    QuizMgr_ReqCharaReaction(19, 0, 0, 0);
}

void CQuizHayaoshi::UpdateTutorialMiss()
{
    const float t = GetStateTime();
    switch (m_iSubStep) {
    case 0:
        // m_iSubStepDone makes the balloon appear once and also guards the test below, so the
        // balloon is not asked whether it is done before it was shown.
        if (t > 60.0f && !m_iSubStepDone) {
            Tutorial_ShowBalloon(0, 2, 508.0f, 583.0f);
            m_iSubStepDone = 1;
        }
        if (m_iSubStepDone && Tutorial_IsBalloonDone(0)) {
            // The own player's demonstrated wrong choice; the rival later selects 1, which is
            // judged correct.
            m_pPanel->Select(3);
            QuizMgr_ReqCharaReaction(4, 0, 0, 0);
            StopTimeLimit();
            NextStep();
        }
        break;
    case 1:
    case 2:
    // Sub-steps 1 to 3 are the wrong mark, the move of the turn and the start of the rival's
    // 300-frame turn; sub-step 4 then answers for the rival.
    case 3: TutorialAfterMiss(1, t, 300.0f); break;
    case 4:
        if (t > 90.0f) {
            m_pPanel->Select(1);
            QuizMgr_ReqCharaReaction(4, 1, 0, 0);
            StopTimeLimit();
            NextStep();
        }
        break;
    case 5:
        if (t > 30.0f) {
            m_pPanel->Command(ANSCMD_ANSWER_SHOWN, 0, 0);
            QuizMgr_ReqCharaReaction(5, 1, 0, 0);
            PlayJudgeEffect(QJUDGE_CORRECT, 0, 0, 0);
            NextStep();
        }
        break;
    case 6:
        if (t > 90.0f) {
            TutorialEnd();
        }
        break;
    default: break;
    }
    // Case 6 may have ended the run in this same update; without the test a pending skip would
    // call TutorialEnd again.
    if (m_iSubStep != kDone) {
        TutorialSkipped(0);
    }
}

// ---- the variant run (association, visual, technical)

void CQuizHayaoshi::EnterTutorialVariant()
{
    Tutorial_ResetSlide();
    CQuizQuestion* q = &m_pPanel->m_Question;
    switch (m_iVariant) {
    // A value far beyond the text length keeps the panel from holding back the question; what
    // unfolds over time here is the hints, or the picture in the visual quiz.
    case HVAR_ASSOC: m_pPanel->m_fReveal = 999999.0f; break;
    case HVAR_VISUAL:
        m_pPanel->m_fReveal = 999999.0f;
        FastPanelSystem_SetQuestion(1000000, q, m_iSeed);
        FastPanelSystem_ShowRate();
        break;
    case HVAR_TECH:
        FastTechSystem_SetQuestion(q, m_iSeed, 0);
        FastTechSystem_Start();
        break;
    default: break;
    }
    StartTimeLimit(900.0f, 0, 1, -1);
    Say(kVariantPress[m_iVariant]);
}

void CQuizHayaoshi::UpdateTutorialVariant()
{
    const float t = GetStateTime();
    const int32_t tech = m_iVariant == HVAR_TECH;
    TutorialRandomTimes();
    // The reveal runs at double speed until the press, at normal speed in the second pattern.
    if (m_iSubStep == 0) {
        // e is the doubled clock. Association hint step 2 is due once e passes 180, after 90
        // frames; the visual rate at the press is about 240 / 900 = 0.27, the technical one about
        // 480 / 900 = 0.53.
        const float e = 2.0f * t;
        if (m_iVariant == HVAR_ASSOC && float(m_iRevealStep) * 90.0f < e) {
            FastRensouSystem_OpenNext();
            m_iRevealStep++;
        } else if (m_iVariant == HVAR_VISUAL) {
            FastPanelSystem_SetOpenRate(e / 900.0f);
        } else if (tech) {
            FastTechSystem_SetProgress(e, e / 900.0f);
        }
    } else if (m_iSubStep == 17) {
        FastTechSystem_SetProgress(t, t / 900.0f);
    }
    // Jumps to a sub-step that need not be the next one. It must clear the done flag and the clock
    // too, or the target would start with the old sub-step's time and skip its wait.
    auto goStep = [this](int32_t n) {
        m_iSubStep = n;
        m_iSubStepDone = 0;
        m_fStateTime = 0.0f;
    };
    switch (m_iSubStep) {
    case 0:
        if (t > (tech ? kOwnPressTech : kOwnPressVariant)) {
            // The technical run opened with a message about the unfolding text, so the one about
            // the button comes at the press itself.
            if (tech) {
                Say({kPressText, "system_mirk/300000153.adx", 278});
            }
            TutorialPress(0);
            StopTimeLimit();
            m_Race.SetActiveA(1);
            m_Race.SetActiveB(1);
            NextStep();
        }
        break;
    case 1:
    case 2: TutorialAfterOwnPress(t); break;
    case 3:
        if (t > 90.0f) {
            m_pPanel->Command(ANSCMD_OPEN, 0, 0);
            m_pPanel->Command(ANSCMD_CHOICES_ON, 0, 0);
            m_pPanel->Command(ANSCMD_INPUT_ON, 0, 0);
            m_pPanel->Command(ANSCMD_HIDE_ANSWER, 0, 0);
            // Starts the automatic typing that sub-step 4 polls; the sub-step moves on when the
            // typing reports done, not after a fixed time.
            m_pPanel->StartAutoInput(0, 0, 0, 0);
            // Turns hundredths of a second into frames: an answer time of 1000 gives 600 frames.
            StartTimeLimit(float(GetAnswerTime()) * 60.0f / 100.0f, 1, 1, -1);
            QuizMgr_ReqCharaReaction(19, 0, 0, 0);
            m_Race.SetActiveC(0);
            NextStep();
        }
        break;
    case 4:
        if (m_pPanel->IsAutoInputDone()) {
            StopTimeLimit();
            QuizMgr_ReqCharaReaction(4, 0, 0, 0);
            // The paths part here: association and visual go on to the penalty and the second
            // pattern (5 to 8), technical to the rival's turn and the restart (11 to 17).
            goStep(tech ? 11 : 5);
        }
        break;
    case 5:
        if (t > 30.0f) {
            Tutorial_HideBalloon(0);
            m_pPanel->Command(ANSCMD_MARK_WRONG, 0, 0);
            QuizMgr_ReqCharaReaction(6, 0, 0, 0);
            PlayJudgeEffect(QJUDGE_WRONG, 0, 0, 0);
            HayaoshiCommonDsp_SelfMiss();
            Tutorial_SetFrameRect(158.0f, 608.0f, 866.0f, 728.0f);
            Say(kVariantPenalty[m_iVariant]);
            NextStep();
        }
        break;
    case 6:
        if (t > 120.0f) {
            m_pPanel->Command(ANSCMD_CLOSE, 0, 0);
            HayaoshiCommonDsp_StartTimer();
            StartTimeLimit(900.0f, 0, 1, -1);
            // Set after StartTimeLimit so that the start does not overwrite it: the clock resumes
            // at 780 of 900 frames, as if 120 had already passed.
            m_fTimeLeft = 900.0f - 120.0f;
            // The cover stays over the question during the penalty; TutorialSecondPattern takes it
            // away.
            ShowCover();
            NextStep();
        }
        break;
    case 7: TutorialSecondPattern(); break;
    case 8:
        if (t > 60.0f) {
            TutorialEnd();
        }
        break;
    case 11:
    case 12:
    case 13: TutorialAfterMiss(11, t, float(GetAnswerTime()) * 60.0f / 100.0f); break;
    case 14:
        if (t > 60.0f) {
            Tutorial_SetPointer(0);
            m_pPanel->Command(ANSCMD_CLOSE, 0, 0);
            // The old technical system is deleted here because TutorialMoreLeagues creates a new
            // one in the next sub-step.
            FastTechSystem_Delete();
            Delete_FastWormEatenSystem();
            TimerSlots(2);
            TimerSlots(1);
            NextStep();
        }
        break;
    case 15: TutorialMoreLeagues(); break;
    case 16:
        if (t > 30.0f) {
            // The new limit starts together with sub-step 17, whose reveal runs on the undoubled
            // clock and ends after 240 frames, at about 240 / 900 = 0.27.
            StartTimeLimit(900.0f, 0, 1, -1);
            NextStep();
        }
        break;
    case 17:
        if (t > 240.0f) {
            TutorialEnd();
        }
        break;
    default: break;
    }
}

// The second pattern: the reveal at its own speed, the penalty's end, the closing message, and the end of the pattern
// after 420 frames.
void CQuizHayaoshi::TutorialSecondPattern()
{
    const float t = GetStateTime();
    // The 90 frames give the reveal a head start. Association step 3 needs 1.5 * e above 270, so
    // it is due after 90 frames; the visual rate starts at 0.2 and reaches 1 at frame 360.
    const float e = t + 90.0f;
    if (m_iVariant == HVAR_ASSOC && float(m_iRevealStep) * 90.0f < e * 1.5f) {
        FastRensouSystem_OpenNext();
        m_iRevealStep++;
    } else if (m_iVariant == HVAR_VISUAL) {
        FastPanelSystem_SetOpenRate(e * 2.0f / 900.0f);
    }
    // m_iSubStepDone: bit 0 the penalty's end handled, bit 1 the closing message shown.
    if (!(m_iSubStepDone & 1) && !HayaoshiCommonDsp_IsPenalty()) {
        HideCover();
        Tutorial_HideMessage();
        m_iSubStepDone |= 1;
    }
    if (!(m_iSubStepDone & 2) && t > 180.0f) {
        Say(kVariantPoint[m_iVariant]);
        m_iSubStepDone |= 2;
    }
    if (t > 420.0f) {
        // Repeated here so that the cover is gone at the end even if the penalty has not been
        // reported over by then.
        HideCover();
        Tutorial_HideAll();
        NextStep();
    }
}

// The word on the upper leagues' patterns, with the technical quiz started again.
void CQuizHayaoshi::TutorialMoreLeagues()
{
    const float t = GetStateTime();
    if (t > 60.0f) {
        Say({"上位リーグに進むと、\n出題のパターンが増えていきます。", "system_mirk/300000193.adx", 318});
        QuizMgr_ReqCharaReaction(1, 0, 0, 0);
        Tutorial_SetPointer(1);
        StopTimeLimit();
        // Sub-step 14 deleted the system, so it is created anew before it gets the same question
        // and seed, now with 2 as last argument where the first run passed 0.
        FastTechSystem_Create(this);
        FastTechSystem_SetQuestion(&m_pPanel->m_Question, m_iSeed, 2);
        FastTechSystem_Start();
        QuizFx_ShowHold(m_ButtonGroup.GetSprite(0), 0);
        NextStep();
    }
}
