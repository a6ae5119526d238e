// quiztraining.h -- CQuizTraining: quiz type 41, one question played alone on the training screen
// with a 10-second limit; it drives the screen's counter, the lamps and the play log
#pragma once

#include <cstdint>

#include "quiz/modes/quizbase.h"
#include "screens/titlematch/todayquizdata.h"

enum TrainingState : int32_t {
    TRAINING_SHOW = QUIZSTATE_TRAINING, // 320
    TRAINING_ANSWER,                    // 321
    TRAINING_DECIDED,                   // 322
    TRAINING_CORRECT,                   // 323
    TRAINING_WRONG,                     // 324
    TRAINING_TIMEUP,                    // 325
    TRAINING_CLOSE,                     // 326
};

class CQuizTraining : public CQuizBase {
public:
    CQuizTraining(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial);
    ~CQuizTraining() override;

    void InitState() override;
    void UpdateState() override;
    void ExitState() override;

    float m_fRevealTime = 0.0f;
    int32_t m_iLowTimeShown = 0;
    // Today's quiz data the question is checked against (attached to the manager while the quiz
    // runs when none was).
    CTodayQuizData m_TodayData;
    int32_t m_iTodays = 0;
    int32_t m_iAttached = 0;
};
