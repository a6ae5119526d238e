// tutorialsteps.h -- a mode's tutorial script as a table of steps: step n (the mode's sub-step)
// waits until its clock has passed its frames, or until its own test holds, then acts, and the
// script goes on to step n + 1
//
//   static const TutorialStep<CQuizMine> kSteps[] = {
//       {260.0f, [](CQuizMine* m) { m->Press(0); }, nullptr, [](CQuizMine* m) { m->ReadOn(); }},
//       {0.0f, [](CQuizMine* m) { m->Judge(); }, [](CQuizMine* m) { return m->AnswerTyped(); }},
//       {180.0f, [](CQuizMine* m) { m->Finish(); }},
//   };
//   Tutorial_RunStep(this, kSteps);                     // once a frame, from the tutorial state
//
// A table defined in a member function of the mode reaches what the member function reaches.
#pragma once

#include <cstddef>
#include <cstdint>

// The step acts in its first frame.
constexpr float kTutorialAtOnce = -1.0f;

template <class Mode>
struct TutorialStep {
    float after;                         // frames of the step's clock (GetStateTime) it waits past
    void (*act)(Mode* mode);             // null: the step only waits
    bool (*ready)(Mode* mode) = nullptr; // in place of the clock: the step acts once this holds
    void (*each)(Mode* mode) = nullptr;  // every frame of the step before the test (the question reads on)
    bool last = false;                   // the lesson's end: the script stays on this step after it acted
};

// Runs the mode's current step; a sub-step outside the table does nothing. After the act the next
// step begins, unless the act moved the sub-step itself (the lesson finished early) or the step
// is the last. The clock is read before the step's every-frame work.
template <class Mode, size_t N>
void Tutorial_RunStep(Mode* mode, const TutorialStep<Mode> (&steps)[N])
{
    const int32_t n = mode->m_iSubStep;
    if (n < 0 || n >= int32_t(N)) {
        return;
    }
    const TutorialStep<Mode>& s = steps[n];
    const float t = mode->GetStateTime();
    if (s.each != nullptr) {
        s.each(mode);
    }
    if (s.ready != nullptr ? !s.ready(mode) : !(t > s.after)) {
        return;
    }
    if (s.act != nullptr) {
        s.act(mode);
    }
    if (!s.last && mode->m_iSubStep == n) {
        mode->NextStep();
    }
}
