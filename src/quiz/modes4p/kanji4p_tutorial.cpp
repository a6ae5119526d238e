// kanji4p_tutorial.cpp -- the kanji quiz's lesson (state 221): the first question answered by the
// panel's automatic input, the second passed, the third left to the time-out, the seats 1-3 on
// their script, then the reveal of the stacks
#include "devices/lamp.h"
#include "displays/ingame/tutorial.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes4p/internal/modes4p_local.h"
#include "quiz/modes4p/internal/steps4p.h"
#include "quiz/modes4p/kanji4p.h"

using namespace Modes4P;

// Keeps the lesson as a static table of numbered steps, each with a time, an action and sometimes
// a condition, and hands it to RunScript with this object. The helpers ahead of the table are
// shared by several steps. They and the actions capture nothing, because the table is built once
// for all instances, so the mode is reached only through the q argument. The key panel may be
// null, and the code checks for that before each use.
void CQuiz4PKanji::UpdateTutorial()
{
    using Self = CQuiz4PKanji;
    using namespace steps4p;
    static constexpr auto typed = [](Self* q) {
        // A missing panel counts as done, so steps 2 and 6 are not held up waiting for input that
        // cannot come.
        return When(q->m_pKeys == nullptr || q->m_pKeys->IsAutoInputDone() != 0);
    };
    static constexpr auto next = [](Self* q) {
        Tutorial_HideBalloon(0);
        q->EnterNext();
        return NEXT;
    };
    static constexpr auto autoInput = [](Self* q, int32_t correct) {
        if (q->m_pKeys != nullptr) {
            q->m_pKeys->StartAutoInput(correct, 0, 0, 0);
        }
    };
    // The own answer the keys typed: correct (step 2) or passed (step 6).
    static constexpr auto answer = [](Self* q, int32_t correct, int32_t passed, int32_t shown) {
        CQuiz4PKanjiMember* own = q->Own();
        // Without a member or a panel nothing is stored, but the result is still shown and the
        // script goes on.
        if (own != nullptr && q->m_pKeys != nullptr) {
            own->SetAnswer(q->m_iQuestion, q->m_pKeys->GetSelect(), correct, passed);
        }
        q->ShowOwnResult(shown);
    };
    static constexpr auto scripted = [](Self* q) {
        // The step number chooses the event's second value: steps 11, 12 and 13 send 0, 1 and 2.
        // Renumbering those steps means changing the 11 here too.
        q->SendMemberEvent(8, q->m_iSubStep - 11, 0, 0);
        return NEXT;
    };
    static const LessonStep<Self> kSteps[] = {
        {0, 60.0f,
         [](Self* q) {
             q->SendMemberEvent(3, 0, 0, 0);
             // The only time limit this script starts; step 10 waits on IsTimeUp.
             q->StartTimeLimit(480.0f, 1, 1, -1);
             q->StartQuestion();
             return NEXT;
         }},
        {1, 60.0f,
         [](Self* q) {
             autoInput(q, 1);
             return NEXT;
         }},
        {2, 0.0f,
         [](Self* q) {
             answer(q, 1, 0, KANJI4P_CORRECT_ANSWER);
             return NEXT;
         },
         typed},
        {3, 60.0f, next},
        {4, 15.0f,
         [](Self* q) {
             Tutorial_SetMessage("わからない漢字は「パス」で飛ばすことができます。");
             QuizFx_PlayVoice("system_mirk/600000070.adx", 806);
             q->StartQuestion();
             return NEXT;
         }},
        {5, 60.0f,
         [](Self* q) {
             // Step 1 passes 1 here for a correct answer; with 0, step 6 then stores the answer as
             // not correct but passed.
             autoInput(q, 0);
             return NEXT;
         }},
        {6, 0.0f,
         [](Self* q) {
             answer(q, 0, 1, KANJI4P_PASSED);
             return NEXT;
         },
         typed},
        {7, 15.0f, next},
        {8, 15.0f,
         [](Self* q) {
             q->StartQuestion();
             return NEXT;
         }},
        {9, 105.0f, nullptr},
        // The third question is left to the time-out.
        {10, 0.0f,
         [](Self* q) {
             if (q->m_pKeys != nullptr) {
                 q->m_pKeys->StopAutoInput();
             }
             Tutorial_SetMessage("１問終了後、正解数の順位によって\nポイントを獲得できます。");
             QuizFx_PlayVoice("system_mirk/600000066.adx", 802);
             q->EnterWaiting();
             if (q->m_pKeys != nullptr) {
                 q->m_pKeys->Command(7, 0, 0);
                 q->m_pKeys->Command(1, 0, 0);
             }
             q->EnterTimeUp();
             return NEXT;
         },
         [](Self* q) { return When(q->IsTimeUp() != 0); }},
        {11, 20.0f, scripted},
        {12, 20.0f, scripted},
        {13, 20.0f, scripted},
        {14, 90.0f,
         [](Self* q) {
             q->SendMemberEvent(9, 0, 0, 0);
             QuizFx_PlaySe("se/Win.adx", 366);
             return NEXT;
         }},
        {15, 180.0f,
         [](Self* q) {
             q->Finish();
             return NEXT;
         }},
    };
    RunScript(this, kSteps);
}
