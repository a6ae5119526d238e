// steps4p.h -- the numbered sub-steps of a four-player quiz state as a table: each row waits until
// the state clock is above its wait, acts once and moves on (to the next row, or to the step its
// action names); only src/quiz/modes4p includes this
//
//   static const ScriptStep<CQuizMine> kJudge[] = {
//       {0, 0.0f, nullptr}, {1, 0.0f, &CQuizMine::ShowCards}, {2, 60.0f, &CQuizMine::Branch}, ...};
//   RunScript(this, kJudge);
#pragma once

#include <cstddef>
#include <cstdint>

namespace steps4p {

// What an action answers: the next row, stay in this step (test again next frame), or a step id.
constexpr int32_t NEXT = -1;
constexpr int32_t STAY = -2;

template <class M>
struct ScriptStep {
    int32_t id;
    float wait;                     // frames; the clock must be above it
    int32_t (M::*act)();            // null: nothing
    float (M::*waitOf)() = nullptr; // a wait that depends on the play
    void (M::*every)() = nullptr;   // every frame of the step, before the wait is tested
};

// Moves the mode's sub-step counter to a step id (its clock and flag cleared).
template <class M>
void GoStep(M* mode, int32_t id)
{
    mode->NextStep();
    mode->m_iSubStep = id;
}

template <class M, size_t N>
void RunScript(M* mode, const ScriptStep<M> (&steps)[N])
{
    for (size_t i = 0; i < N; i++) {
        const ScriptStep<M>& s = steps[i];
        if (s.id != mode->m_iSubStep) {
            continue;
        }
        if (s.every != nullptr) {
            (mode->*s.every)();
        }
        const float wait = s.waitOf != nullptr ? (mode->*s.waitOf)() : s.wait;
        if (!(mode->GetStateTime() > wait)) {
            return;
        }
        const int32_t next = s.act != nullptr ? (mode->*s.act)() : NEXT;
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
