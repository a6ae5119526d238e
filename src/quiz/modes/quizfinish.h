// quizfinish.h -- CQuizFinish: quiz type 1, the answer-erasing turn quiz. The players take turns
// selecting up to three choices of a multiple-answer question; right selections are erased and
// the turn passes; a turn with a wrong choice, or nothing selected when the time runs out, loses;
// erasing the last correct choice wins. Messages (channel 0): code 1 a decision with the panel's
// mask, code 2 the time ran out with nothing selected. Only the cabinet on turn sends.
#pragma once

#include <cstdint>

#include "quiz/modes/quizbase.h"
#include "render/sprites/spritegroup.h"

enum FinishState : int32_t {
    FINISH_START = QUIZSTATE_FINISH, // 16
    FINISH_MYREADY,                  // 17
    FINISH_MYSELECT,                 // 18
    FINISH_YOURREADY,                // 19
    FINISH_YOURSELECT,               // 20
    FINISH_JUDGE,                    // 21
    FINISH_CORRECT,                  // 22
    FINISH_INCORRECT,                // 23
    FINISH_TIMEOVER,                 // 24
    FINISH_LASTERASE,                // 25
    FINISH_END,                      // 26
    FINISH_TUTORIAL,                 // 27
    FINISH_TUTORIAL_CHAPTER1,        // 28
    FINISH_TUTORIAL_CHAPTER2,        // 29
};

class CQuizFinish : public CQuizBase {
public:
    CQuizFinish(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial);

    void Update() override;
    void Draw() override;
    void InitState() override;
    void UpdateState() override;
    void ExitState() override;

    CSpriteGroup m_Group;
    int32_t m_bFullTurn = 0;
    int32_t m_bAnswerSent = 0;
    int32_t m_bOwnAnswering = 0;
    int32_t m_bWon = 0;
    int32_t m_bAllErased = 0;
    int32_t m_iShownCount = 0;
    int32_t m_bBoardFilled = 0;
    int32_t m_iOwnSelections = 0;
    int32_t m_iOwnCorrect = 0;
    float m_fPageTimer[5] = {};
    float m_fCpuDelay = 0.0f;
    float m_fCpuClock = 0.0f;
    // The judged turn: its selections, correct and wrong ones.
    int32_t m_iTurnSelections = 0;
    int32_t m_iTurnCorrect = 0;
    int32_t m_iTurnWrong = 0;

    // The remaining-correct board shows the panel's count (flip steps as it falls).
    void UpdateBoard();

private:
    float AnswerFrames() { return float(GetAnswerTime()) * 60.0f / 100.0f; }
    int32_t Side() const { return m_bOwnAnswering ? 0 : 1; }
    int32_t RivalStarts() const;
    void OpenBoard();
    void FinishEffect();
    void OwnTurn();
    void RivalTurn();
    void Chapter1();
    void Chapter2();
    bool Balloon(float after, float x, float y);
    // What entering the judgement's and the end's states does.
    void JudgeCorrect();
    void JudgeWrong();
    void JudgeTimeOver();
    void LastErased();
    void EndQuiz();
};
