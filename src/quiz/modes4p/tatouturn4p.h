// tatouturn4p.h -- CQuiz4PTatouTurn, the four-player turn-based survival quiz of kind 23, and its
// lesson
//
// The seats take turns on one board of choices: an untaken correct pick earns 10, a wrong one
// halves the score and puts the seat out, the drop puts it out without a penalty; the last seat in
// gets a point chance worth 10 more. Each turn the cabinets exchange a ready notice, then the turn
// seat's cabinet (the party master for a CPU) sends the selection.
#pragma once

#include <cstdint>

#include "quiz/modes4p/quiz4pbase.h"

class CTatouTurnSystem;

enum TatouTurn4PState : int32_t {
    TATOU_TURN_QUESTION = 146,
    TATOU_TURN_READY = 147,
    TATOU_TURN_SELECT = 148,
    TATOU_TURN_JUDGE = 149,
    TATOU_TURN_RESULT = 150,
    TATOU_TURN_FINISH = 151,
    TATOU_TURN_TUTORIAL_CHAPTER1 = 152,
};

// The four statistics words of the quiz base.
enum TatouTurn4PStat : int32_t {
    TATOU_STAT_TURNS = 0,
    TATOU_STAT_CORRECT = 1,
    TATOU_STAT_WRONG = 2,
    TATOU_STAT_LOST = 3
};

class QuizComm;
class CQuiz4PTatouTurn : public CQuiz4PBase {
public:
    CQuiz4PTatouTurn(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial);
    ~CQuiz4PTatouTurn() override;

    void Update() override;
    void Draw() override;
    void Kill() override;
    void InitState() override;
    void UpdateState() override;
    void ExitState() override;

    void SendMessage(int32_t seat, int32_t selection);
    void SendReady();
    // 1 once every human seat reported this cabinet's turn counter (always outside the game mode).
    int32_t CheckReady();
    void CheckMessage();
    // One message of another cabinet (or this one's own coming back), checked before use.
    void ApplyReceived(const QuizComm& m);
    // 1: a selection was made (speed class); 2: the turn was scored.
    void CharaAction(int32_t type, int32_t seat);
    // The turn's points into the scores; bonus 1: the point chance's 10 for the turn seat.
    void Scoring(int32_t bonus);

    CTatouTurnSystem* m_pSystem = nullptr;
    float m_fCpuDelay = 0.0f;
    int32_t m_iTurnSeat = 0;
    int32_t m_aiSpeedClass[4] = {};
    float m_fOwnAnswerTime = 0.0f;
    int32_t m_bPointChance = 0;
    int32_t m_iMyTurn = 0;
    int32_t m_iTurn[4] = {};
    int32_t m_bCpuSent = 0;
    // The turn marker's leaving pair {position, -1} (slot 90 reads it).
    int32_t m_aiMarkerLeave[2] = {0, -1};

private:
    float AnswerFrames();
    void UpdateQuestion();
    void UpdateReady();
    void UpdateSelect();
    void CpuStep();
    void UpdateJudge();
    void RecordTurn();
    void NextTurnOrEnd();
    void UpdateTutorialIntro();
    void UpdateTutorial();
    void ForPlates(void (*fn)(class CNamePlateV2*, int32_t seat));
};
