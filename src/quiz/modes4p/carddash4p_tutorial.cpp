// carddash4p_tutorial.cpp -- the card dash's lesson (state 206): the sample question's cards in a
// fixed order, two passed over by time-out, scripted takes of three seats on the correct third card
#include "quiz/modes/quizfx.h"
#include "quiz/modes/quizsound.h"
#include "quiz/modes4p/carddash4p.h"
#include "render/sprites/screenfade.h"
#include "screens/ingame/tutorial.h"

namespace {

// The scripted takes of steps 4-6: the seat, its take time and place, the sounds.
struct ScriptedTake {
    int32_t seat, time, place;
    int32_t quizSound;
    const char* sound;
    int32_t column;
    int32_t shake;
};
const ScriptedTake kTakes[3] = {
    {2, 125, 0, 1, "se/Don.adx", 233, 0},
    {0, 163, 1, 0, "se/49_Switch.adx", 145, 20},
    {1, 202, 2, 1, "se/Don.adx", 233, 0},
};
// The frames each step waits for (after n); steps 0 and 2 wait for the card's time-out instead.
const float kAfter[10] = {0.0f, 30.0f, 0.0f, 30.0f, 75.0f, 30.0f, 80.0f, 60.0f, 90.0f, 240.0f};

} // namespace

void CQuiz4PCardDash::StartTutorial()
{
    Tutorial_SetFrameRect(4, 90, 219, 281);
    Tutorial_SetMessage("早押しボタンを押した順に、\n決められた人数までカードを取ることができます。");
    QuizFx_PlayVoice("system_mirk/600000057.adx", 793);
    PresentCard();
}

void CQuiz4PCardDash::UpdateTutorial()
{
    const int32_t step = m_iSubStep;
    if (step < 0 || step > 9) {
        return;
    }
    const bool due = step == 0 || step == 2 ? IsTimeUp() != 0 : GetStateTime() > kAfter[step];
    if (!due) {
        return;
    }
    switch (step) {
    case 0:
    case 2:
        ChangeCard();
        Tutorial_HideMessage();
        break;
    case 1:
    case 3:
        m_iCardIndex++;
        PresentCard();
        break;
    case 4:
    case 5:
    case 6: {
        const ScriptedTake& t = kTakes[step - 4];
        if (t.shake > 0) {
            ScreenFade_Shake(t.shake);
        }
        QuizFx_PlaySe(t.sound, t.column);
        QuizSe_Play(t.quizSound, 0, 1);
        if (CQuiz4PCardDashMember* m = DMember(t.seat)) {
            m->m_iTakeTime = t.time;
            m->m_iPlace = t.place;
            m->OnEvent(4, 0, 0, 0);
        }
        ShowTake(t.seat);
        if (step == 4) {
            Tutorial_HideMessage();
        }
        break;
    }
    case 7:
        EnterOwnPlace();
        if (CQuiz4PCardDashMember* m = DMember(3)) {
            m->SetPart(3, 0, 1);
            m->SetParam(DASH4P_PARAM_NO_RIGHT);
        }
        RequestReaction(1, 5);
        break;
    case 8:
        ResetTakeDisplay(0);
        EnterJudge();
        EnterCorrect();
        Tutorial_SetMessage("条件にあったカードを取ればポイント獲得、\n間違えると減点です。");
        QuizFx_PlayVoice("system_mirk/600000058.adx", 794);
        break;
    default: Finish(); break;
    }
    NextStep();
}
