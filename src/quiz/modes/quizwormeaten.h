// quizwormeaten.h -- CQuizWormEaten: quiz type 5, the hidden-panel turn quiz. The question text
// lies under eight panels; in a turn a player opens one and then answers (typing) or passes. A
// miss costs 10 points and gives the other player one second chance with every panel open; a pass
// with fewer than three panels closed ends the quiz without a winner.
//
// Messages (channel 0): 1 typed answer, 2 no answer at time-up, 3 panel chosen (0-7), 4 panel
// opening finished, 5 answer, 6 pass. Both cabinets act on each one when it arrives, the sender's
// own copy included.
#pragma once

#include <cstdint>

#include "quiz/modes/quizbase.h"

enum WormState : int32_t {
    WORM_START = QUIZSTATE_WORMEATEN, // 58
    WORM_MYREADY,                     // 59
    WORM_YOURREADY,                   // 60
    WORM_MYOPENPANEL,                 // 61
    WORM_YOUROPENPANEL,               // 62
    WORM_MYCHOICE,                    // 63
    WORM_YOURCHOICE,                  // 64
    WORM_MYANSWER,                    // 65
    WORM_YOURANSWER,                  // 66
    WORM_ANSWER,                      // 67
    WORM_CORRECT,                     // 68
    WORM_INCORRECT,                   // 69
    WORM_SECONDCHANCE,                // 70
    WORM_TIMEOVER,                    // 71
    WORM_FINISH,                      // 72
    WORM_CHAPTER1,                    // 73
    WORM_CHAPTER2,                    // 74
};

class CQuizWormEaten : public CQuizBase {
public:
    CQuizWormEaten(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial);
    ~CQuizWormEaten() override;

    void InitState() override;
    void UpdateState() override;
    void ExitState() override;

    // Frames of a panel turn: 300 while 7 or 8 panels are closed, else 180.
    static float PanelFrames();

    int32_t m_bAnswerSent = 0;
    int32_t m_bOwnAnswering = 0;
    int32_t m_bMessagePending = 0;
    int32_t m_bDecisionSent = 0;
    int32_t m_iPanelMessages = 0;
    int32_t m_bWon = 0;
    int32_t m_bNoWinner = 0;
    int32_t m_bSecondChance = 0;
    int32_t m_bOpenAllShown = 0;
    int32_t m_iCpuPanelWait = 0;
    int32_t m_iOwnPanelTurns = 0;
    int32_t m_iRivalPanelTurns = 0;
    int32_t m_bWindowOpened = 0;
    int32_t m_bAnswered = 0;
    int32_t m_iPanelTurns = 0;
    int32_t m_bCpuTyping = 0;
    float m_fCpuTypingClock = 0.0f;
    float m_fCpuWait = 0.0f;
    // The own time-up's answer time has been told this turn.
    int32_t m_bTimeUpTold = 0;

private:
    void PrepareQuestion();
    void OwnPanelTurn();
    void RivalPanelTurn();
    void OwnChoice();
    void RivalChoice();
    void OnChoice(int32_t own, int32_t code);
    void OwnAnswer();
    void RivalAnswer();
    void ScoreCorrect(int32_t own);
    void ScoreWrong(int32_t own);
    void OpenAllAndSecondChance();
    void EndOfQuiz();
    void Chapter1();
    void Chapter2();
    // A balloon shown once after `after` frames; true once it is done.
    bool Balloon(float after, float x, float y);
    int32_t Side() const { return m_bOwnAnswering ? 0 : 1; }
    void TouchVoice();
    // What entering these states does.
    void OpenOwnAnswer();
    void OpenRivalAnswer();
    void OpenSecondChance();
    void JudgeTimeOver();
};
