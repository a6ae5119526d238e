// quizinflation2.h -- CQuizInflation2: quiz type 8, the ordering quiz. Each stage both players
// choose at once the gap of an ordered row where one more item belongs; a stage both get right
// adds an item and goes on, the first stage whose results differ (or both wrong) ends the quiz.
// The winner of a deciding stage gets 10 points; right at the fourth and last stage, a 5-point
// perfect bonus. Message (channel 0): code 3, value the own gap (0-5, 8 for a time-out).
#pragma once

#include <cstdint>

#include "quiz/modes/quizbase.h"

enum Inflation2State : int32_t {
    INF2_INIT = QUIZSTATE_INFLATION, // 96
    INF2_READY,                      // 97
    INF2_SELECT,                     // 98
    INF2_JUDGE,                      // 99
    INF2_RESULT,                     // 100
    INF2_FINISH,                     // 101
    INF2_CHAPTER1,                   // 102
};

class CQuizInflation2 : public CQuizBase {
public:
    CQuizInflation2(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial);

    void InitState() override;
    void UpdateState() override;
    void ExitState() override;

    int32_t m_bCpuSet = 0;
    int32_t m_iRevealIndex = 0;
    int32_t m_bLastStage = 0;
    int32_t m_bQuizEnds = 0;

private:
    void Ready();
    void Select();
    void Judge();
    void JudgeStage();
    void Result();
    void Tutorial();
    float AnswerFrames() { return float(GetAnswerTime()) * 60.0f / 100.0f; }
    int32_t m_bFinished = 0;
};
