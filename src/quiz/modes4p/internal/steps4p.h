// steps4p.h -- the numbered sub-steps of a four-player quiz state as a table: each row waits until
// the state clock is above its wait, acts once and moves on (to the next row, or to the step its
// action names); src/quiz/modes4p and the doubles quizzes derived from its modes include this
//
//   static const ScriptStep<CQuizMine> kJudge[] = {
//       {0, 0.0f, nullptr}, {1, 0.0f, &CQuizMine::ShowCards}, {2, 60.0f, &CQuizMine::Branch}, ...};
//   RunScript(this, kJudge);
//
// A tutorial's rows are often one-off acts: LessonStep rows take plain functions of the mode, the
// lambdas of a table defined in a member function (they reach what the member function reaches).
//
//   static const LessonStep<CQuizMine> kLesson[] = {
//       {0, 260.0f, [](CQuizMine* m) { m->Press(0); return NEXT; }},
//       {1, 0.0f, [](CQuizMine* m) { m->Judge(); return NEXT; }, [](CQuizMine* m) { return When(m->Typed()); }},
//   };
#pragma once

#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace steps4p {

// What an action answers: the next row, stay in this step (test again next frame), or a step id.
constexpr int32_t NEXT = -1;
constexpr int32_t STAY = -2;

template <class M, class Act = int32_t (M::*)(), class Wait = float (M::*)(), class Every = void (M::*)()>
struct ScriptStep {
    int32_t id;
    float wait;            // frames; the clock must be above it
    Act act;               // null: nothing
    Wait waitOf = nullptr; // a wait that depends on the play
    Every every = nullptr; // every frame of the step, before the wait is tested
};
template <class M>
using LessonStep = ScriptStep<M, int32_t (*)(M*), float (*)(M*), void (*)(M*)>;

// A wait that is a test: none once it holds, for ever before.
inline float When(bool ready) { return ready ? -1.0f : FLT_MAX; }

// Moves the mode's sub-step counter to a step id (its clock and flag cleared).
template <class M>
void GoStep(M* mode, int32_t id)
{
    mode->NextStep();
    mode->m_iSubStep = id;
}

template <class M, class Act, class Wait, class Every, size_t N>
void RunScript(M* mode, const ScriptStep<M, Act, Wait, Every> (&steps)[N])
{
    for (size_t i = 0; i < N; i++) {
        const ScriptStep<M, Act, Wait, Every>& s = steps[i];
        if (s.id != mode->m_iSubStep) {
            continue;
        }
        if (s.every != nullptr) {
            std::invoke(s.every, mode);
        }
        const float wait = s.waitOf != nullptr ? std::invoke(s.waitOf, mode) : s.wait;
        if (!(mode->GetStateTime() > wait)) {
            return;
        }
        const int32_t next = s.act != nullptr ? std::invoke(s.act, mode) : NEXT;
        if (next == STAY || mode->m_iSubStep != s.id) {
            return; // staying, or the action moved on itself
        }
        if (next == NEXT) {
            GoStep(mode, i + 1 < N ? steps[i + 1].id : s.id + 1);
        } else {
            GoStep(mode, next);
        }
        return;
    }
}

} // namespace steps4p
