// tutorial_testing.h -- a tutorial's lesson and published state for the quiz modes' tests, which
// run without the tutorial screen above them: a real lesson (displays/ingame/tutorial.h) made
// current, and the state of a tutorial of the quiz kind published (tests only)
//
//   tuttest::Run(1, 24);                  // a tutorial of kind 24 runs, with its lesson
//   ... tuttest::Message() ...            // the text its message window holds (null: none)
//   tuttest::Advance();                   // the lesson's advance request set
//   tuttest::Run(0, -1);                  // no tutorial
#pragma once

#include "displays/ingame/tutorial.h"

namespace tuttest {

inline CTutorialLesson& Lesson()
{
    static CTutorialLesson lesson;
    return lesson;
}

// running 1: a fresh lesson is current and a tutorial of the kind is published; 0: neither.
inline void Run(int32_t running, int32_t quizType)
{
    Tutorial_DetachLesson(&Lesson());
    Lesson() = CTutorialLesson{};
    Tutorial_Publish(running, quizType);
    if (running != 0) {
        Tutorial_AttachLesson(&Lesson());
    }
}

inline const char* Message()
{
    const CTutorialLesson& l = Lesson();
    return Tutorial_GetLesson() == &l && l.m_iMessageVisible != 0 && !l.m_Message.empty() ? l.m_Message.c_str()
                                                                                          : nullptr;
}

inline void Advance() { Lesson().m_iAdvanceRequest = 1; }

} // namespace tuttest
