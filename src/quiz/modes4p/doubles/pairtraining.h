// pairtraining.h -- CQuizPairTraining, the doubles training quiz of kind 42: one question the two
// partners answer together on the blank-filling panel, each filling one blank, in 10 seconds
//
// Not a four-seat mode: no seat controllers, no messages of its own; the panel does the exchange
// with the partner. It runs the training flow of quiz/modes/quiztraining.h: a time-out of either
// partner turns the decision into a time over, never into a judgement.
#pragma once

#include <cstdint>

#include "quiz/modes/quiztraining.h"

class CAnswerPanelBombRoulette;

enum PairTrainingState : int32_t {
    PAIRTRAINING_START = QUIZSTATE_DOUBLES + 7, // 229
    PAIRTRAINING_ANSWER,                        // 230
    PAIRTRAINING_JUDGE,                         // 231
    PAIRTRAINING_CORRECT,                       // 232
    PAIRTRAINING_WRONG,                         // 233
    PAIRTRAINING_TIMEOVER,                      // 234
    PAIRTRAINING_END,                           // 235
};

class CQuizPairTraining : public CQuizTrainingFlow {
public:
    CQuizPairTraining(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial);

    void Draw() override;
    CAnswerPanelBombRoulette* Panel() const;

protected:
    void EnterAnswer() override;
    void AnswerFrame() override;
    int32_t AnswerEnd() override;
    void LeaveDecided() override;
};
