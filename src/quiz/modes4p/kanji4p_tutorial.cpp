// kanji4p_tutorial.cpp -- the kanji quiz's lesson (state 221): the first question answered by the
// panel's automatic input, the second passed, the third left to the time-out, the seats 1-3 on
// their script, then the reveal of the stacks
#include "devices/lamp.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes4p/internal/modes4p_local.h"
#include "quiz/modes4p/kanji4p.h"
#include "screens/ingame/tutorial.h"

using namespace Modes4P;

namespace {

// The frames each sub-step waits for (after n); the automatic inputs and the time-up are waited for.
const float kAfter[16] = {60, 60, 0, 60, 15, 60, 0, 15, 15, 105, 0, 20, 20, 20, 90, 180};

} // namespace

void CQuiz4PKanji::UpdateTutorial()
{
    const int32_t step = m_iSubStep;
    if (step < 0 || step > 15) {
        return;
    }
    CQuiz4PKanjiMember* own = Own();
    bool due = GetStateTime() > kAfter[step];
    if (step == 2 || step == 6) {
        due = m_pKeys == nullptr || m_pKeys->IsAutoInputDone();
    } else if (step == 10) {
        due = IsTimeUp() != 0;
    }
    if (!due) {
        return;
    }
    switch (step) {
    case 0:
        SendMemberEvent(3, 0, 0, 0);
        StartTimeLimit(480.0f, 1, 1, -1);
        StartQuestion();
        break;
    case 1:
    case 5:
        if (m_pKeys != nullptr) {
            m_pKeys->StartAutoInput(step == 1 ? 1 : 0, 0, 0, 0);
        }
        break;
    case 2:
        if (own != nullptr && m_pKeys != nullptr) {
            own->SetAnswer(m_iQuestion, m_pKeys->GetSelect(), 1, 0);
        }
        ShowOwnResult(KANJI4P_CORRECT_ANSWER);
        break;
    case 3:
    case 7:
        Tutorial_HideBalloon(0);
        EnterNext();
        break;
    case 4:
        Tutorial_SetMessage("わからない漢字は「パス」で飛ばすことができます。");
        QuizFx_PlayVoice("system_mirk/600000070.adx", 806);
        StartQuestion();
        break;
    case 6:
        if (own != nullptr && m_pKeys != nullptr) {
            own->SetAnswer(m_iQuestion, m_pKeys->GetSelect(), 0, 1);
        }
        ShowOwnResult(KANJI4P_PASSED);
        break;
    case 8: StartQuestion(); break;
    case 9: break;
    case 10:
        if (m_pKeys != nullptr) {
            m_pKeys->StopAutoInput();
        }
        Tutorial_SetMessage("１問終了後、正解数の順位によって\nポイントを獲得できます。");
        QuizFx_PlayVoice("system_mirk/600000066.adx", 802);
        EnterWaiting();
        if (m_pKeys != nullptr) {
            m_pKeys->Command(7, 0, 0);
            m_pKeys->Command(1, 0, 0);
        }
        EnterTimeUp();
        break;
    case 11:
    case 12:
    case 13: SendMemberEvent(8, step - 11, 0, 0); break;
    case 14:
        SendMemberEvent(9, 0, 0, 0);
        QuizFx_PlaySe("se/Win.adx", 366);
        break;
    default: Finish(); break;
    }
    NextStep();
}
