// carddash4p.h -- CQuiz4PCardDash, the four-player card dash of kind 28, and its seat controller
// CQuiz4PCardDashMember
//
// The question gives a condition; cards pass one after another, each with one choice. The first N
// players to touch an open card take it (the party master's take-order keeper fixes the order for
// every cabinet). A taken card is judged: one that meets the condition scores its takers and ends
// the quiz; a wrong one costs them points and may make them sit out the next cards (the rest
// counts of kind 28's sub-manager). A card nobody takes passes unjudged. Every cabinet draws the
// same card set from the quiz seed and plays the CPU seats from their seeds.
//
// carddash4p.cpp: set-up, the card set, states 193-205, takes, judging, messages, records;
// carddash4p_member.cpp: the seat controller; carddash4p_tutorial.cpp: state 206.
//
// The doubles card dash (quiz/modes4p/doubles/paircarddash.h) plays by the same rules under its own
// state ids and looks (CardDashRules); with its base sub-manager no seat ever rests.
#pragma once

#include <cstdint>

#include "framework/prop/pnstring.h"
#include "quiz/modes4p/quiz4pbase.h"
#include "quiz/rules/dashcard.h"
#include "render/sprites/sprite.h"
#include "render/sprites/spritegroup.h"

class HyBase;
class QuizComm;

enum CardDash4PState : int32_t {
    DASH4P_LOAD = 193,
    DASH4P_NEXT_CARD = 194,
    DASH4P_CARD_OPEN = 195,
    DASH4P_OWN_TOUCH = 196,
    DASH4P_GOT_PLACE = 197,
    DASH4P_NO_PLACE = 198,
    DASH4P_CARD_CHANGE = 199,
    DASH4P_JUDGE = 200,
    DASH4P_CORRECT = 201,
    DASH4P_WRONG = 202,
    DASH4P_NO_CARD_LEFT = 203,
    DASH4P_CORRECT_SCORE = 204,
    DASH4P_END = 205,
    DASH4P_TUTORIAL = 206,
};

// Seat parameters on the current card.
enum CardDash4PParam : int32_t {
    DASH4P_PARAM_NONE = 0,
    DASH4P_PARAM_PLACED = 1,
    DASH4P_PARAM_TIMEUP = 2,
    DASH4P_PARAM_NO_RIGHT = 3,
    DASH4P_PARAM_LATE = 4,
};

// Seat phases on the current card.
enum CardDash4PPhase : int32_t { DASH4P_PHASE_OPEN = 1, DASH4P_PHASE_TOUCHED = 2, DASH4P_PHASE_DONE = 3 };

constexpr int32_t DASH4P_CARDS = 16;
constexpr int32_t DASH4P_NO_TIME = 9999;

// What a card dash of another kind does otherwise.
struct CardDashRules {
    int32_t firstState;            // the id of the load state; the other states follow in the same order
    const char* logName;           // the debug log's tag
    const char* const* stateNames; // 14, in state order
    int32_t fourPlayerLooks;       // the window cover and the final round's group
    int32_t sideMotion;            // cards move by the own seat's side (10 or 11), not by drawn numbers
    int32_t skipHeldPlaces;        // a local place moves past the places others hold (outside a tutorial)
    int32_t cpuWaitDown;           // a CPU take the order never confirms raises the network down at 600
};
extern const CardDashRules kCardDash4PRules;

class CQuiz4PCardDash;

class CQuiz4PCardDashMember : public CQuiz4PMember {
public:
    CQuiz4PCardDashMember();
    ~CQuiz4PCardDashMember() override;

    void Setup(CQuiz4PBase* mode, int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf, int32_t seed) override;
    void Update() override;
    void Draw() override;
    int32_t OnEvent(int32_t type, int32_t a, int32_t b, int32_t c) override;
    // Whether and when the CPU (or the dropped member) takes the current card, from the seat's seed
    // (both shared generators left as they were).
    void DecideCpu();
    // Display part 0-6, action 0 show, 1 hide, 2 update the value.
    void SetPart(int32_t part, int32_t action, int32_t value, int32_t extra = -1);

    CQuiz4PCardDash* Mode() const;

    CSpriteGroup m_SeatGroup;    // row 62
    CSpriteGroup m_PenaltyGroup; // row 64
    int32_t m_iPlace = -1;
    int32_t m_iTakeTime = -1;
    int32_t m_iPlannedTime = DASH4P_NO_TIME;
    float m_fCpuClock = 0.0f;
    int32_t m_bReported = 0;
    int32_t m_iReportRepeats = 0;
    int32_t m_iDisplayStep = 0;
    float m_fStepTimer = 0.0f;
    float m_fPlaceTimer = 0.0f;
    int32_t m_bFadeIn = 1;
    float m_fAlpha = 1.0f;
    float m_fTutorialPlaceDelay = 0.0f;
    int32_t m_bMarkRunning = 0;
    int32_t m_bTaken = 0;
    int32_t m_bWaitResult = 0;
    int32_t m_bTimeUp = 0;
    int32_t m_bReady = 0;
    int32_t m_bJudged = 0;

private:
    void UpdateCpu();
    void UpdateTakeDisplay();
    void Report();
};

class CQuiz4PCardDash : public CQuiz4PBase {
public:
    CQuiz4PCardDash(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial);
    ~CQuiz4PCardDash() override;

    void Update() override;
    void Draw() override;
    void Kill() override;
    void InitState() override;
    void UpdateState() override;
    void ExitState() override;
    void CreateMember(int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf, int32_t seed) override;

    // The take display of a seat on the quiz screen (cut-in by take order and reaction index).
    void ShowTake(int32_t seat);
    void ResetTakeDisplay(int32_t withScoreReaction);
    void RequestReaction(int32_t seat, int32_t code);
    // The highest place of the four seats (-1 none), the take rights still free, the take time of
    // the last taker (9999 none), the local place of a seat (-1: the own seat): its rank by the
    // local press order, moved past the places others hold where the rules say so.
    int32_t GetLastPlace() const;
    int32_t CountFreePlaces() const;
    int32_t GetLastTakerTime() const;
    int32_t ComputePlace(int32_t seat) const;
    // The local press order's rank of a seat's take among the others' (-1: the own seat; -1 when
    // the seat has no take time).
    int32_t ComputeTakeRank(int32_t seat) const;
    // A state of this card dash by its four-player name, and the current state by that name.
    int32_t StateOf(int32_t dash4pState) const { return dash4pState - DASH4P_LOAD + m_pRules->firstState; }
    int32_t LocalState() const { return GetState() - m_pRules->firstState + DASH4P_LOAD; }
    // A seat's rest count (the sub-manager's cards to sit out), by its seat.
    int32_t RestOf(int32_t seat) const;
    // Whether the current card meets the condition (0 outside the choices).
    int32_t CurrentCardCorrect() const;
    // A message of another cabinet (or the own one's codes 10 and 11 coming back); 1 when taken.
    int32_t ApplyReceived(const QuizComm& msg);
    // Draws the card set from the quiz seed (outside the tutorial) and sets the card up.
    void DrawCardSet();

    CQuiz4PCardDashMember* DMember(int32_t seat) const { return static_cast<CQuiz4PCardDashMember*>(Member(seat)); }
    CQuiz4PCardDashMember* Own() const { return static_cast<CQuiz4PCardDashMember*>(m_pOwnMember); }

    const CardDashRules* m_pRules = &kCardDash4PRules;
    CDashCard m_Card;
    HyBase* m_apPicture[DASH4P_CARDS] = {};
    CSpriteGroup m_Overlay;   // row 62: item 10 the remaining take rights
    CSpriteGroup m_Final;     // row 58, the final round only
    CSpriteGroup m_Confident; // row 59
    CSprite m_WindowCover;
    int32_t m_iCorrectTarget = 1;
    int32_t m_iCardCount = 4;
    int32_t m_iCardIndex = 0;
    int32_t m_bCardCorrect = 0;
    int32_t m_aiCardRandom[DASH4P_CARDS] = {};
    int32_t m_bOwnTook = 0;
    int32_t m_iRights = 2;
    int32_t m_iOwnTakeTime = 0;
    int32_t m_iRightsShown = 2;
    float m_fCardClock = 0.0f;
    int32_t m_iResendCount = 0;
    int32_t m_iTakeCount = 0;
    float m_fTakeDelay = 0.0f;
    int32_t m_bTakeDelayRunning = 0;
    int32_t m_bTakeVariant = 0;
    int32_t m_bConditionShown = 0;
    int32_t m_aiConfidentTimer[QUIZ4P_SEATS] = {};
    int32_t m_bOwnTookCorrect = 0;
    PnString m_Condition;
    float m_fJudgePause = 0.0f;
    float m_fTimeUpWait = 0.0f;

    // Used by the tutorial and the states.
    void PresentCard();
    void ChangeCard();
    void EnterOwnPlace();
    void EnterJudge();
    void EnterCorrect();
    void ShowRestMarks();
    void StartTutorial();
    void UpdateTutorial();

protected:
    // For another kind's rules: the set-up waits for Start, so that CreateMember is the kind's.
    CQuiz4PCardDash(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial, const CardDashRules& rules);
    void Start();
    void UpdateCardOpen();
    void UpdateOwnTouch();
    void UpdateChange();
    void UpdateJudge();
    void UpdateWrong();
    void UpdateCorrectScore();
    void EnterWrong();
    void LeaveWrong();
    void LogCardResult();
    void RecordQuizEnd();
    void UpdateRights();
    void UpdateConfident();
    void ReceiveMessage();
    void PollRemoteTakes();
    void SendIndexed(int32_t code);
    void ForPlates(bool open);
    int32_t Penalty(int32_t seat) const;
    bool IsTaker(const CQuiz4PCardDashMember* m) const;
    bool AnyTaken() const;
};
