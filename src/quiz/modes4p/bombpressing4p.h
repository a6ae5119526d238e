// bombpressing4p.h -- CQuiz4PBombPressing, the four-player bomb-passing quiz of kind 26, its seat
// controller CQuiz4PBombPressingMember, and its lesson
//
// Every seat answers a three- or four-choice question or passes: +10 right, -5 wrong or time over.
// The bomb (the kind's sub-manager) then moves right by as many seats as there were right answers
// and explodes; the seat it stops at loses half of a positive score. Cabinets exchange only each
// human's result and choice; CPU seats are played from their seeds on every cabinet alike.
#pragma once

#include <cstdint>

#include "framework/prop/pnstring.h"
#include "quiz/modes4p/quiz4pbase.h"

class CQuiz4PBombPressing;
class QuizComm;

enum BombPressing4PState : int32_t {
    BOMB_QUESTION = 164,
    BOMB_START = 165,
    BOMB_ANSWER = 166,
    BOMB_DECIDED = 167,
    BOMB_CORRECT = 168,
    BOMB_MISS = 169,
    BOMB_PASS = 170,
    BOMB_WAIT = 171,
    BOMB_JUDGE = 172,
    BOMB_MOVE = 173,
    BOMB_EXPLODE = 174,
    BOMB_RESULT = 176,
    BOMB_TUTORIAL = 177,
};

// A seat's result (its controller's parameter word) and phases.
enum BombPressing4PResult : int32_t {
    BOMB_NONE = 0,
    BOMB_RIGHT = 1,
    BOMB_WRONG = 2,
    BOMB_TIMEOVER = 3,
    BOMB_PASSED = 4
};
constexpr int32_t BOMB_PHASE_ANSWERING = 1;
constexpr int32_t BOMB_PHASE_KNOWN = 4;

class CQuiz4PBombPressingMember : public CQuiz4PMember {
public:
    CQuiz4PBombPressingMember() = default;
    ~CQuiz4PBombPressingMember() override = default;

    void Setup(CQuiz4PBase* mode, int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf, int32_t seed) override;
    void Update() override;
    void Draw() override;
    // Type 3 starts answering (phase 1); others are ignored.
    int32_t OnEvent(int32_t type, int32_t a, int32_t b, int32_t c) override;
    // Slot 8: the CPU's decision from the seat's seed (both shared generators left as they were).
    virtual void DecideCpu();

    CQuiz4PBombPressing* Mode() const;

    int32_t m_bCpuCorrect = 0;
    int32_t m_bCpuPass = 0;
    int32_t m_iCpuDecideTime = -1; // 1/100 s
    int32_t m_iElapsed = 0;        // 1/100 s
    PnString m_ChoiceText;
};

class CQuiz4PBombPressing : public CQuiz4PBase {
public:
    CQuiz4PBombPressing(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial);
    ~CQuiz4PBombPressing() override;

    void Update() override;
    void InitState() override;
    void UpdateState() override;
    void ExitState() override;
    void CreateMember(int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf, int32_t seed) override;

    void ReceiveMessage();
    // One message of another cabinet, checked before use.
    void ApplyReceived(const QuizComm& m);
    CQuiz4PBombPressingMember* BMember(int32_t seat) const
    {
        return static_cast<CQuiz4PBombPressingMember*>(Member(seat));
    }
    CQuiz4PBombPressingMember* Own() const { return static_cast<CQuiz4PBombPressingMember*>(m_pOwnMember); }

    int32_t m_bThreeChoice = 0;
    int32_t m_bTimeUp = 0;
    int32_t m_iCorrectCount = 0;
    int32_t m_bPenaltyShown = 0;
    int32_t m_iStartPos = 0;
    PnString m_aPlateText[4];

private:
    int32_t CountResult(int32_t result) const;
    bool AllKnown() const;
    // No bomb object (its queries answer -1): the waits for it go on, logged once.
    bool NoBomb();
    void OpenAnswering();
    void UpdateAnswering();
    void ShowPlates();
    void UpdateJudge();
    void JudgeSeat(int32_t seat);
    void StartExplosion();
    void UpdateExplosion();
    void RecordResults();
    void LoadSample();
    void UpdateTutorial();
    int32_t m_bNoBombLogged = 0;
};
