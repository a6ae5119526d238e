// quizbase.h -- CQuizBase, the task every quiz mode derives from, as the quiz manager calls it
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"

class CQuizBase : public PnTask {
public:
    // Parent (the quiz manager), question id and the two values of the preparation.
    CQuizBase(PnTask* parent, int32_t id, int32_t a, int32_t b);
    // An event of the quiz manager: -1 when the mode does not take it.
    virtual int32_t OnEvent(int32_t type, int32_t a, int32_t b);
    virtual int32_t GetState();

    int32_t m_iQuestionId;
    int32_t m_iValueA;
    int32_t m_iValueB;
};
