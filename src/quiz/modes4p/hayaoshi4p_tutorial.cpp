// hayaoshi4p_tutorial.cpp -- the four-player buzzer quiz's tutorial (state 121): a sample question
// of the tutorial's quiz type, three scripted presses, an automatically typed correct answer and,
// for the technical type, a second reveal pattern; nothing is read, sent or recorded
#include <cstring>

#include "displays/chara/chara.h"
#include "displays/ingame/tutorial.h"
#include "displays/quizscreen/scrdsp.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes/quizsound.h"
#include "quiz/modes4p/hayaoshi4p.h"
#include "quiz/modes4p/internal/modes4p_local.h"
#include "quiz/modes4p/internal/steps4p.h"
#include "quiz/panels/typingd.h"
#include "quiz/rules/fastpanel.h"
#include "quiz/rules/fasttech.h"
#include "quiz/rules/rensou.h"
#include "render/sprites/screenfade.h"

namespace {

constexpr uint32_t kAnswer = 0x10001; // the correct typed answer
constexpr uint32_t kTyped = 0x10000;
constexpr uint32_t kHint = 0x30000;

using SampleChoice = HayaoshiSampleChoice;
const SampleChoice kRensouChoices[] = {
    {"ねこ", kAnswer}, {"英語では\nＣａｔ", kHint}, {"アメリカン\nショートヘアー", kHint},
    {"三毛", kHint},   {"ペルシャ", kHint},         {"手も借りたい", kHint},
    {"招き", kHint},   {"ペット", kHint},           {"魚が好物", kHint},
    {"目", kHint},     {"ほ乳類", kHint},
};
const SampleChoice kVisualChoices[] = {{"バナナ", kAnswer}};
const SampleChoice kDogChoices[] = {{"いぬ", kAnswer}, {"ねこ", kTyped}, {"うさぎ", kTyped}, {"きつね", kTyped}};
const HayaoshiSample kSamples[] = {
    {20, HAYA4P_RENSOU, "次のことばから\n連想されるものを答えなさい。", kRensouChoices, 11,
     "９つのヒントから答えを連想する\n早押しクイズです。", "system_mirk/400000095.adx", 423},
    {21, HAYA4P_VISUAL, "これは何でしょう？", kVisualChoices, 1, "写真や漢字を推理する\n早押しクイズです。",
     "system_mirk/400000099.adx", 427},
    {22, HAYA4P_TECHNICAL, "「シーズー」「パピヨン」\n「チャウチャウ」「柴」といえば、\n何の動物の種類？", kDogChoices,
     4, "直感、推理、想像など、\n色々な力が試される早押しクイズです。", "system_mirk/400000103.adx", 431},
    {-1, HAYA4P_PLAIN, "「シーズー」「パピヨン」\n「チャウチャウ」「柴」\nといえば、何の動物の種類？", kDogChoices, 4,
     "早押しボタンを先に押した人から\n解答権を得られるクイズです。", "system_mirk/400000060.adx", 388},
};

// The scripted presses: seat, press time, answer order (steps 0-2).
struct ScriptedPress {
    int32_t seat, time, order;
};
const ScriptedPress kPresses[3] = {{2, 425, 0}, {0, 463, 1}, {1, 502, 2}};

constexpr float kFirstPress = 260.0f;
constexpr float kTechFrames = 900.0f;

using Modes4P::Request;

} // namespace

void CQuiz4PHayaoshi::SetUpTutorial()
{
    UseSample(kSamples, int32_t(sizeof kSamples / sizeof kSamples[0]));
    ShowRightsCounter();
}

void CQuiz4PHayaoshi::Say(const char* text, const char* voice, int32_t column)
{
    Tutorial_SetMessage(text);
    QuizFx_PlayVoice(voice, column);
}

const HayaoshiSample& CQuiz4PHayaoshi::UseSample(const HayaoshiSample* samples, int32_t count)
{
    const int32_t type = Tutorial_GetQuizType();
    int32_t i = 0;
    while (i < count - 1 && samples[i].type != type) {
        i++;
    }
    const HayaoshiSample& s = samples[i];
    m_iVariant = s.variant;
    if (m_iVariant == HAYA4P_RENSOU) {
        m_pRensou = new CRensouSystem(this);
    } else if (m_iVariant == HAYA4P_VISUAL) {
        FastPanelSystem_Create(this);
    }
    m_pPanel = new CAnswerPanelTypingD(this, 0, 0, 0);
    CQuizQuestion& q = m_pPanel->m_Question;
    q.SetText(s.question);
    q.SetChoiceCount(s.count);
    for (int32_t c = 0; c < s.count; c++) {
        q.GetChoice(c)->SetText(s.choices[c].text);
        q.GetChoice(c)->m_uFlags = s.choices[c].flags;
    }
    m_pPanel->LoadSampleQuestion();
    Say(s.message, s.voice, s.column);
    return s;
}

void CQuiz4PHayaoshi::StartTutorial()
{
    Tutorial_SetFrameRect(4, 90, 219, 281);
    PrepareReveal();
    LeavePrepare();
    Say("早押しボタンを押した順に、\n決められた人数まで解答権が与えられます。", "system_mirk/400000065.adx", 393);
    StartReading();
}

void CQuiz4PHayaoshi::UpdateTutorial()
{
    using Self = CQuiz4PHayaoshi;
    using namespace steps4p;
    static constexpr auto press = [](Self* q, int32_t i) {
        CQuiz4PHayaoshiMember* m = q->HMember(kPresses[i].seat);
        if (m != nullptr) {
            m->m_iPressTime = kPresses[i].time;
            m->m_iAnswerOrder = kPresses[i].order;
            m->OnEvent(4, 0, 0, 0);
        }
        q->ShowBuzzIn(kPresses[i].seat);
    };
    static const LessonStep<Self> kSteps[] = {
        {0, kFirstPress,
         [](Self* q) {
             Say("答えが分かったら早押しボタンを押します。", "system_mirk/400000061.adx", 389);
             QuizFx_PlaySe("se/Don.adx", 233);
             QuizSe_Play(QUIZSE_BUTTON2, QUIZSE_PLAIN, 1);
             press(q, 0);
             Tutorial_HideMessage();
             return NEXT;
         },
         nullptr, [](Self* q) { q->UpdateReading(); }},
        {1, 30.0f,
         [](Self* q) {
             q->StopTimeLimit();
             q->StopRevealSound();
             ScreenFade_Shake(20);
             QuizFx_PlaySe("se/49_Switch.adx", 145);
             QuizSe_Play(QUIZSE_BUTTON, QUIZSE_PLAIN, 1);
             press(q, 1);
             return NEXT;
         }},
        {2, 30.0f,
         [](Self* q) {
             QuizFx_PlaySe("se/Don.adx", 233);
             QuizSe_Play(QUIZSE_BUTTON2, QUIZSE_PLAIN, 1);
             press(q, 2);
             return NEXT;
         }},
        {3, 60.0f,
         [](Self* q) {
             q->EnterRightWon(0);
             if (CQuiz4PHayaoshiMember* m = q->HMember(3)) {
                 m->ShowSeatPart(3, 0, 1, -1);
                 m->SetParam(HAYA4P_RESULT_LATE);
             }
             q->RequestSeatReaction(1, 5);
             return NEXT;
         }},
        {4, 90.0f,
         [](Self* q) {
             q->ExitRightWon();
             q->EnterAnswering();
             if (q->m_pPanel != nullptr) {
                 q->m_pPanel->StartAutoInput(1, 0, 0, 0);
             }
             return NEXT;
         }},
        {5, 0.0f,
         [](Self* q) {
             q->StopTimeLimit();
             const int32_t style = q->Own() != nullptr ? q->Own()->m_iReaction : 1;
             Request(93, 3, 0x200000 + Quiz_PickReaction(style, 4300, 4100, 4200, 4300, 4100, 4200));
             return NEXT;
         },
         [](Self* q) { return When(q->m_pPanel == nullptr || q->m_pPanel->IsAutoInputDone() != 0); }},
        {6, 30.0f,
         [](Self* q) {
             Tutorial_HideBalloon(0);
             Say("正解するとポイント獲得、\n間違えると減点です。", "system_mirk/400000062.adx", 390);
             q->EnterCorrect();
             return NEXT;
         }},
        // Only the technical type shows its second reveal pattern.
        {7, 180.0f,
         [](Self* q) {
             if (q->m_iVariant != HAYA4P_TECHNICAL) {
                 q->m_iSubStep = 99;
                 q->Finish();
             }
             return NEXT;
         }},
        {8, 60.0f,
         [](Self* q) {
             Tutorial_SetPointer(0);
             if (q->m_pPanel != nullptr) {
                 q->m_pPanel->Command(ANSCMD_CLOSE, 0, 0);
             }
             FastTechSystem_Delete();
             return NEXT;
         }},
        {9, 60.0f,
         [](Self* q) {
             for (int32_t seat = 0; seat < QUIZ4P_SEATS; seat++) {
                 if (CQuiz4PHayaoshiMember* m = q->HMember(seat)) {
                     m->m_iAnswerOrder = -1;
                 }
             }
             if (q->Own() != nullptr) {
                 q->Own()->SetPhase(HAYA4P_PHASE_IDLE);
                 q->Own()->SetParam(HAYA4P_RESULT_NONE);
             }
             q->ResetSeatDisplays(0, 0);
             Request(93, 2);
             Request(70, 5);
             Request(74, 3, 0);
             Say("上位リーグに進むと、\n出題のパターンが増えていきます。", "system_mirk/400000107.adx", 435);
             for (int32_t p = 0; p < QUIZ4P_SEATS; p++) {
                 ChrMgr_SetExpression(p, 0);
             }
             Tutorial_SetPointer(1);
             q->StopTimeLimit();
             FastTechSystem_Create(q);
             FastTechSystem_SetQuestion(q->m_pPanel != nullptr ? &q->m_pPanel->m_Question : nullptr, q->m_iSeed, 2);
             FastTechSystem_Start();
             return NEXT;
         }},
        {10, 30.0f,
         [](Self* q) {
             q->StopTimeLimit();
             q->StartTimeLimit(kTechFrames, 0, 1, -1);
             return NEXT;
         }},
        {11, 240.0f,
         [](Self* q) {
             q->m_iSubStep = 99;
             q->Finish();
             return NEXT;
         },
         nullptr,
         [](Self* q) {
             const float t = q->GetStateTime();
             FastTechSystem_SetProgress(t, t / kTechFrames);
         }},
    };
    RunScript(this, kSteps);
}
