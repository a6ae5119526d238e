// pairwormeaten.h -- CQuizPairWormEaten, the doubles hidden-panel quiz of kinds 36 (the question
// text hidden) and 37 (the kanji word or picture hidden), and its seat controller
// CQuizPairWormEatenMember
//
// The pairs take turns: each partner opens one panel, then the pair answers (one of them types)
// or passes. A wrong first answer opens the board and hands the other pair one last chance; six
// turns without an answer end in a draw. Each cabinet sends its own player's panel, decision and
// typing (messages 0-6, value b the sender's turn counter); CPU and dropped seats, and a human
// whose messages do not come, are simulated alike on every cabinet from the seat's seed and the
// turn counter.
//
// pairwormeaten.cpp: the mode (states 301-314, messages, drawing);
// pairwormeaten_member.cpp: the seat controller (CPU simulation, reactions, delayed points).
#pragma once

#include <cstdint>

#include "app/misc/mtrandom.h"
#include "quiz/modes4p/doubles/wormpanelboard.h"
#include "quiz/modes4p/doubles/wormquestionframe.h"
#include "quiz/modes4p/quiz4pbase.h"

class CTextTexture;
class QuizComm;

enum PairWormState : int32_t {
    PAIRWORM_FIRSTPAIR = 301,
    PAIRWORM_TURN = 302,
    PAIRWORM_OPEN = 303,
    PAIRWORM_OPENED = 304,
    PAIRWORM_DECIDE = 305,
    PAIRWORM_BOTHPASS = 306,
    PAIRWORM_CHOSEN = 307,
    PAIRWORM_ANSWER = 308,
    PAIRWORM_JUDGE = 309,
    PAIRWORM_CORRECT = 310,
    PAIRWORM_WRONG = 311,
    PAIRWORM_HANDOVER = 312,
    PAIRWORM_END = 313,
    PAIRWORM_DRAW = 314,
};

// Seat controller events (type, a, b, c); 3-7 are queries.
enum PairWormEvent : int32_t {
    PAIRWORM_EV_WILL_ANSWER = 3,
    PAIRWORM_EV_DECISION_DELAY = 4,
    PAIRWORM_EV_TYPED_CORRECT = 5,
    PAIRWORM_EV_PICK = 6,
    PAIRWORM_EV_OPEN_DELAY = 7,
    PAIRWORM_EV_SIMULATE = 8, // turn counter, partner is CPU, second chance
    PAIRWORM_EV_TUTORIAL = 9, // tutorial step
    PAIRWORM_EV_ANSWER = 10,
    PAIRWORM_EV_HURRY = 11,
    PAIRWORM_EV_PARTNER_ANSWERS = 12,
    PAIRWORM_EV_WAITING = 14, // score difference
    PAIRWORM_EV_YOUR_TURN = 15,
    PAIRWORM_EV_PANEL_OPENED = 16, // next opener is my partner, time (1/100 s)
    PAIRWORM_EV_CORRECT = 17,      // weak-genre cover
    PAIRWORM_EV_PARTNER_CORRECT = 18,
    PAIRWORM_EV_WRONG = 19, // second chance
    PAIRWORM_EV_PARTNER_WRONG = 20,
};

// Message codes.
enum PairWormCode : int32_t {
    PAIRWORM_MSG_PANEL = 0,
    PAIRWORM_MSG_ARROW = 1,
    PAIRWORM_MSG_PASS = 2,
    PAIRWORM_MSG_ANSWER = 3,
    PAIRWORM_MSG_TYPING = 4,
    PAIRWORM_MSG_FINAL = 5,
    PAIRWORM_MSG_TIMEUP = 6,
};

// Decisions of a pair member.
constexpr int32_t PAIRWORM_UNDECIDED = 0;
constexpr int32_t PAIRWORM_DO_ANSWER = 1;
constexpr int32_t PAIRWORM_DO_PASS = 2;
constexpr int32_t PAIRWORM_QUEUE = 8;

class CQuizPairWormEatenMember : public CQuiz4PMember {
public:
    CQuizPairWormEatenMember(int32_t visual, CMtRandom* rng) : m_iVisual(visual), m_pRng(rng) {}
    // A pending score change is booked at once.
    ~CQuizPairWormEatenMember() override;

    void Setup(CQuiz4PBase* mode, int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf, int32_t seed) override;
    void Update() override;
    void Draw() override {}
    int32_t OnEvent(int32_t type, int32_t a, int32_t b, int32_t c) override;

    // The CPU parameter indices of a kind: correctness step, lap offset, accuracy, second-chance
    // accuracy.
    static const int32_t* CpuParamIndices(int32_t visual);

    int32_t m_iWillAnswer = 0;
    int32_t m_iDecisionDelay = 0; // 1/100 s
    int32_t m_iPick = 0;          // 0-9999
    int32_t m_iOpenDelay = 0;     // frames
    int32_t m_iTypedCorrect = 0;
    int32_t m_iStep = 0;
    int32_t m_iLapOffset = 0;
    int32_t m_iAccuracy = 0;
    int32_t m_iSecondAccuracy = 0;
    int32_t m_iIdle = 1;
    float m_fTurnTimer = 0.0f;
    float m_fPrevTurnTimer = 0.0f;
    int32_t m_iMotion = 0;
    int32_t m_iPendingSeat = -1;
    int32_t m_iPendingKind = 0; // 1 answerer correct, 2 partner of a correct answerer, 3 answerer wrong
    float m_fPendingDelay = -1.0f;
    int32_t m_iHurryShown = 0;
    int32_t m_iVisual = 0;
    CMtRandom* m_pRng = nullptr;

private:
    void Simulate(int32_t turn, int32_t partnerCpu, int32_t secondChance);
    void TutorialValues(int32_t step);
    void React(int32_t code);
    void ApplyPending();
    void Pend(int32_t kind);
};

class CQuizPairWormEaten : public CQuiz4PBase {
public:
    // visual 0 for kind 36 (hidden text), 1 for kind 37 (hidden kanji).
    CQuizPairWormEaten(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial, int32_t visual);
    ~CQuizPairWormEaten() override;

    void Update() override;
    void Draw() override;
    void Kill() override;
    void InitState() override;
    void UpdateState() override;
    void ExitState() override;
    void CreateMember(int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf, int32_t seed) override;

    // One received message: codes 1 and 4 at once, 0, 2, 3, 5 and 6 queued; others dropped.
    void ApplyMessage(const QuizComm& m);
    // The head of the queue, in its state and turn.
    void ProcessQueue();
    void ClearQueue();
    int32_t Pending() const { return m_iQueueWrite - m_iQueueRead; }

    // Rows 1-6 of a measured width in columns (15 full-width characters a row).
    static int32_t TextRows(int32_t columns);
    // The panel-choice limit L in seconds at a quiz level.
    static int32_t PanelSeconds(int32_t level);
    // The position of a turn slot, -1 when none.
    int32_t PosOfSlot(int32_t slot) const;
    // The pair (0 or 2) of the position that owns a turn slot; slot 0 while the counter is negative.
    int32_t PairOfSlot(int32_t slot) const;
    int32_t MyPairDecides() const { return (m_iTurnPos & 2) == 0; }
    CQuizPairWormEatenMember* At(int32_t position) const;

    int32_t m_iAnswerLimit = 1000; // 1/100 s
    int32_t m_iTutorialStep = 0;
    int32_t m_iVisual = 0;
    float m_fPrevTime = 0.0f;
    int32_t m_aiAnswerTime[4] = {};
    int32_t m_aiSlot[4] = {};
    int32_t m_iTurn = -1;
    int32_t m_iTurnPos = -1;
    int32_t m_iAnswerer = -1;
    int32_t m_iInputFrames = 0;
    int32_t m_iAnswerDone = 0;
    int32_t m_iLastRemote = 0;
    int32_t m_aiDecision[2] = {};
    int32_t m_aiDecisionTime[2] = {};
    int32_t m_iSecondChance = 0;
    int32_t m_iMyResult = 0;
    int32_t m_iLap = 0;
    int32_t m_iMyAnswerer = 0;
    int32_t m_iTextRows = 1;
    uint16_t m_iTextChars = 0;
    char m_szHidden[1024] = {};
    char m_szPrompt[128] = {};
    CMtRandom m_Rng;
    CWormPanelBoard m_Board;
    CWormQuestionFrame m_Frame;
    CWormAnswerButtons m_Buttons;
    CSprite m_TurnText, m_FirstPairText, m_OpenAllBanner, m_DrawBanner, m_BothPassBanner;
    CTextTexture* m_pKanjiTexture = nullptr;
    int32_t m_iQueueWrite = 0, m_iQueueRead = 0;
    int32_t m_aiQueueCode[PAIRWORM_QUEUE] = {};
    int32_t m_aiQueuePos[PAIRWORM_QUEUE] = {};
    int32_t m_aiQueueA[PAIRWORM_QUEUE] = {};
    int32_t m_aiQueueB[PAIRWORM_QUEUE] = {};
    int32_t m_bHandoverDone = 0;

private:
    void Send(int32_t code, int32_t a);
    void Receive();
    bool Passed(float mark) const;
    bool PassedOpen(float mark) const;
    void SetTurnOrder();
    void PrepareQuestion();
    void LoadSample();
    void EnterTurn();
    void EnterOpen();
    void UpdateOpen();
    void OpeningStep(CQuizPairWormEatenMember* q, int32_t index);
    void ExitOpen();
    void EnterDecide();
    void UpdateDecide();
    void Decide(int32_t index, int32_t decision, int32_t time);
    void ExitDecide();
    void EnterAnswer();
    void UpdateAnswer();
    void Judged(bool correct);
    void EnterEnd();
    void Arrows();
    void WaitingReaction(int32_t position);
    int32_t TeamScore(int32_t position) const;
    void RestoreTouch();
    void ShowBanner(CSprite* s);
    int32_t HeadHandled(int32_t code, int32_t pos, int32_t a);
    // Steps of UpdateState.
    void UpdateBothPass();
    void UpdateHandover();
};
