// quizbase_minimal.cpp -- the least of the quiz-mode base the quiz manager calls
#include "quiz/modes/quizbase.h"

// Minimal: keeps what the preparation passes.
CQuizBase::CQuizBase(PnTask* parent, int32_t id, int32_t a, int32_t b)
    : PnTask(parent), m_iQuestionId(id), m_iValueA(a), m_iValueB(b)
{
}
// Minimal: no mode takes an event yet.
int32_t CQuizBase::OnEvent(int32_t, int32_t, int32_t) { return -1; }
// Minimal: state 0 until the mode state machine exists.
int32_t CQuizBase::GetState() { return 0; }
