// quiztatoumatch.h -- CQuizTatouMatch: quiz type 6, the multiple-answer count match. Both players
// select at once every choice they hold correct; a count is the correct choices selected, 0 with
// any wrong one; the higher count wins 10 points, a selection of exactly all correct choices a
// 5-point bonus. In REMATCH play a side at match point that wins the question ends the match.
// Message (channel 0): code 3, value the own selection mask (bit i = choice i).
#pragma once

#include <cstdint>

#include "quiz/modes/quizbase.h"
#include "quiz/rules/hayaoshirace.h"

enum TatouMatchState : int32_t {
    TATOU_INIT = QUIZSTATE_TATOU, // 75
    TATOU_READY,                  // 76
    TATOU_WAIT,                   // 77
    TATOU_JUDGE,                  // 78
    TATOU_JUDGE_DECIDING,         // 79
    TATOU_DECIDED,                // 80
    TATOU_RESULT,                 // 81
    TATOU_FINISH,                 // 82
    TATOU_CHAPTER1,               // 83
    TATOU_CHAPTER1B,              // 84
};

class CQuizTatouMatch : public CQuizBase {
public:
    CQuizTatouMatch(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial);

    void Update() override;
    void Draw() override;
    void InitState() override;
    void UpdateState() override;
    void ExitState() override;

    int32_t m_bCpuDecided = 0;
    int32_t m_iDecidingSide = 0;
    int32_t m_iRevealIndex = 0;
    CHayaoshiRace m_Hayaoshi;
    float m_fCpuDelay = 0.0f;

private:
    float AnswerFrames() { return float(GetAnswerTime()) * 60.0f / 100.0f; }
    // The reveal of the selections, one level every 36 frames; true once all are revealed.
    bool Reveal(float lastExtra);
    void Judge(int32_t deciding);
    void Decide();
    void Result();
    // The tutorial's reveal, in four sub-steps from `step`: started after 30 frames, 60 frames,
    // the levels, after 60 frames the reaction and the result.
    void TutorialReveal(int32_t step, int32_t reaction);
    void Page1();
    void Page2();
};
