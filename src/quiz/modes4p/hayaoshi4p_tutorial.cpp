// hayaoshi4p_tutorial.cpp -- the four-player buzzer quiz's tutorial (state 121): a sample question
// of the tutorial's quiz type, three scripted presses, an automatically typed correct answer and,
// for the technical type, a second reveal pattern; nothing is read, sent or recorded
#include <cstring>

#include "quiz/modes/quizfx.h"
#include "quiz/modes/quizsound.h"
#include "quiz/modes4p/hayaoshi4p.h"
#include "quiz/modes4p/internal/modes4p_local.h"
#include "quiz/panels/typingd.h"
#include "quiz/rules/fastpanel.h"
#include "quiz/rules/fasttech.h"
#include "quiz/rules/rensou.h"
#include "quiz/screen/scrdsp.h"
#include "render/sprites/screenfade.h"
#include "screens/chara/chara.h"
#include "screens/ingame/tutorial.h"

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
    const float t = GetStateTime();
    auto press = [&](int32_t i) {
        CQuiz4PHayaoshiMember* m = HMember(kPresses[i].seat);
        if (m != nullptr) {
            m->m_iPressTime = kPresses[i].time;
            m->m_iAnswerOrder = kPresses[i].order;
            m->OnEvent(4, 0, 0, 0);
        }
        ShowBuzzIn(kPresses[i].seat);
    };
    switch (m_iSubStep) {
    case 0:
        UpdateReading();
        if (t > kFirstPress) {
            Say("答えが分かったら早押しボタンを押します。", "system_mirk/400000061.adx", 389);
            QuizFx_PlaySe("se/Don.adx", 233);
            QuizSe_Play(QUIZSE_BUTTON2, QUIZSE_PLAIN, 1);
            press(0);
            Tutorial_HideMessage();
            NextStep();
        }
        return;
    case 1:
        if (t > 30.0f) {
            StopTimeLimit();
            StopRevealSound();
            ScreenFade_Shake(20);
            QuizFx_PlaySe("se/49_Switch.adx", 145);
            QuizSe_Play(QUIZSE_BUTTON, QUIZSE_PLAIN, 1);
            press(1);
            NextStep();
        }
        return;
    case 2:
        if (t > 30.0f) {
            QuizFx_PlaySe("se/Don.adx", 233);
            QuizSe_Play(QUIZSE_BUTTON2, QUIZSE_PLAIN, 1);
            press(2);
            NextStep();
        }
        return;
    case 3:
        if (t > 60.0f) {
            EnterRightWon(0);
            if (CQuiz4PHayaoshiMember* m = HMember(3)) {
                m->ShowSeatPart(3, 0, 1, -1);
                m->SetParam(HAYA4P_RESULT_LATE);
            }
            RequestSeatReaction(1, 5);
            NextStep();
        }
        return;
    case 4:
        if (t > 90.0f) {
            ExitRightWon();
            EnterAnswering();
            if (m_pPanel != nullptr) {
                m_pPanel->StartAutoInput(1, 0, 0, 0);
            }
            NextStep();
        }
        return;
    case 5:
        if (m_pPanel == nullptr || m_pPanel->IsAutoInputDone()) {
            StopTimeLimit();
            const int32_t style = Own() != nullptr ? Own()->m_iReaction : 1;
            Request(93, 3, 0x200000 + Quiz_PickReaction(style, 4300, 4100, 4200, 4300, 4100, 4200));
            NextStep();
        }
        return;
    case 6:
        if (t > 30.0f) {
            Tutorial_HideBalloon(0);
            Say("正解するとポイント獲得、\n間違えると減点です。", "system_mirk/400000062.adx", 390);
            EnterCorrect();
            NextStep();
        }
        return;
    case 7:
        if (t > 180.0f) {
            if (m_iVariant == HAYA4P_TECHNICAL) {
                NextStep();
            } else {
                m_iSubStep = 99;
                Finish();
            }
        }
        return;
    case 8:
        if (t > 60.0f) {
            Tutorial_SetPointer(0);
            if (m_pPanel != nullptr) {
                m_pPanel->Command(ANSCMD_CLOSE, 0, 0);
            }
            FastTechSystem_Delete();
            NextStep();
        }
        return;
    case 9:
        if (t > 60.0f) {
            for (int32_t seat = 0; seat < QUIZ4P_SEATS; seat++) {
                if (CQuiz4PHayaoshiMember* m = HMember(seat)) {
                    m->m_iAnswerOrder = -1;
                }
            }
            if (Own() != nullptr) {
                Own()->SetPhase(HAYA4P_PHASE_IDLE);
                Own()->SetParam(HAYA4P_RESULT_NONE);
            }
            ResetSeatDisplays(0, 0);
            Request(93, 2);
            Request(70, 5);
            Request(74, 3, 0);
            Say("上位リーグに進むと、\n出題のパターンが増えていきます。", "system_mirk/400000107.adx", 435);
            for (int32_t p = 0; p < QUIZ4P_SEATS; p++) {
                ChrMgr_SetExpression(p, 0);
            }
            Tutorial_SetPointer(1);
            StopTimeLimit();
            FastTechSystem_Create(this);
            FastTechSystem_SetQuestion(m_pPanel != nullptr ? &m_pPanel->m_Question : nullptr, m_iSeed, 2);
            FastTechSystem_Start();
            NextStep();
        }
        return;
    case 10:
        if (t > 30.0f) {
            StopTimeLimit();
            StartTimeLimit(kTechFrames, 0, 1, -1);
            NextStep();
        }
        return;
    case 11:
        FastTechSystem_SetProgress(t, t / kTechFrames);
        if (t > 240.0f) {
            m_iSubStep = 99;
            Finish();
        }
        return;
    default: return;
    }
}
