// carddash4p_tutorial.cpp -- the card dash's lesson (state 206): the sample question's cards in a
// fixed order, two passed over by time-out, scripted takes of three seats on the correct third card
#include "displays/ingame/tutorial.h"
#include "quiz/modes/quizfx.h"
#include "quiz/modes/quizsound.h"
#include "quiz/modes4p/carddash4p.h"
#include "quiz/modes4p/internal/steps4p.h"
#include "render/sprites/screenfade.h"

namespace {

// The scripted takes of steps 4-6: the seat, its take time and place, the sounds.
struct ScriptedTake {
    // A place counts from 0 for the first seat to take the card.
    int32_t seat, time, place;
    int32_t quizSound;
    const char* sound;
    int32_t column;
    // Strength passed to ScreenFade_Shake; 0 leaves the screen still.
    int32_t shake;
};
// The rows stand in take order: the rising times 125, 163 and 202 give seats 2, 0 and 1 the places
// 0, 1 and 2. Both values are copied to the member as they stand, so a changed time may need new
// places too.
const ScriptedTake kTakes[3] = {
    {2, 125, 0, 1, "se/Don.adx", 233, 0},
    {0, 163, 1, 0, "se/49_Switch.adx", 145, 20},
    {1, 202, 2, 1, "se/Don.adx", 233, 0},
};
} // namespace

// Presents the first card itself; the script presents only the later ones.
void CQuiz4PCardDash::StartTutorial()
{
    Tutorial_SetFrameRect(4, 90, 219, 281);
    Tutorial_SetMessage("早押しボタンを押した順に、\n決められた人数までカードを取ることができます。");
    QuizFx_PlayVoice("system_mirk/600000057.adx", 793);
    PresentCard();
}

// The table is static and its lambdas capture nothing, so it is built once and every step works on
// the mode passed as q. The shared helpers are static for the same reason: a lambda without
// captures can still name them.
void CQuiz4PCardDash::UpdateTutorial()
{
    using Self = CQuiz4PCardDash;
    using namespace steps4p;
    static constexpr auto timeUp = [](Self* q) { return When(q->IsTimeUp() != 0); };
    static constexpr auto passOver = [](Self* q) {
        q->ChangeCard();
        Tutorial_HideMessage();
        return NEXT;
    };
    static constexpr auto nextCard = [](Self* q) {
        // The index moves before PresentCard, which has to find the new card. Steps 1 and 3 both
        // run this, so the takes fall on the card two places after the first.
        q->m_iCardIndex++;
        q->PresentCard();
        return NEXT;
    };
    static constexpr auto take = [](Self* q, int32_t i) {
        const ScriptedTake& t = kTakes[i];
        if (t.shake > 0) {
            ScreenFade_Shake(t.shake);
        }
        QuizFx_PlaySe(t.sound, t.column);
        QuizSe_Play(t.quizSound, 0, 1);
        if (CQuiz4PCardDashMember* m = q->DMember(t.seat)) {
            // Time and place are set before event 4 and ShowTake, so the take is complete when
            // either runs.
            m->m_iTakeTime = t.time;
            m->m_iPlace = t.place;
            m->OnEvent(4, 0, 0, 0);
        }
        q->ShowTake(t.seat);
    };
    // The first two cards are passed over by their time-out.
    static const LessonStep<Self> kSteps[] = {
        {0, 0.0f, passOver, timeUp},
        {1, 30.0f, nextCard},
        {2, 0.0f, passOver, timeUp},
        {3, 30.0f, nextCard},
        {4, 75.0f,
         [](Self* q) {
             take(q, 0);
             Tutorial_HideMessage();
             return NEXT;
         }},
        {5, 30.0f,
         [](Self* q) {
             take(q, 1);
             return NEXT;
         }},
        {6, 80.0f,
         [](Self* q) {
             take(q, 2);
             return NEXT;
         }},
        {7, 60.0f,
         [](Self* q) {
             q->EnterOwnPlace();
             // Seat 3 is the one seat without a row in kTakes: the three places are gone, so it is
             // shown as having no right left.
             if (CQuiz4PCardDashMember* m = q->DMember(3)) {
                 m->SetPart(3, 0, 1);
                 m->SetParam(DASH4P_PARAM_NO_RIGHT);
             }
             q->RequestReaction(1, 5);
             return NEXT;
         }},
        {8, 90.0f,
         [](Self* q) {
             // The take display is reset first, then judging and the correct result are entered
             // back to back within one step.
             q->ResetTakeDisplay(0);
             q->EnterJudge();
             q->EnterCorrect();
             Tutorial_SetMessage("条件にあったカードを取ればポイント獲得、\n間違えると減点です。");
             QuizFx_PlayVoice("system_mirk/600000058.adx", 794);
             return NEXT;
         }},
        {9, 240.0f,
         [](Self* q) {
             q->Finish();
             return NEXT;
         }},
    };
    RunScript(this, kSteps);
}
