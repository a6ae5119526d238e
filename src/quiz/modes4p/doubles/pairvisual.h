// pairvisual.h -- CQuizPairVisual, the doubles hidden-word visual quiz of kind 35, and its seat
// controller CQuizPairVisualMember
//
// A phrase of two related halves: side 1 of a pair answers the first half, side 0 the second.
// Each cabinet uncovers only its own player's half on the word board while the question clock
// runs; the first presser's pair wins the right, and both of its members type their own half.
// Presses are ordered by the party's answer-order keeper (locally when every other cabinet has
// dropped out); everything else travels as quiz messages or is simulated alike on every cabinet.
//
// pairvisual.cpp: set-up, states 254-269, messages and orders; pairvisual_member.cpp: the seat
// controller and the CPU plans; pairvisual_display.cpp: reactions, buzz-order displays, the result
// line, drawing, kill and the tutorial script of state 270.
#pragma once

#include <cstdint>

#include "framework/prop/pnstring.h"
#include "quiz/modes4p/quiz4pbase.h"
#include "quiz/rules/pairvisualboard.h"
#include "render/sprites/spritegroup.h"

class CAnswerPanelTypingD;
class CQuizQuestion;
class QuizComm;

enum PairVisualState : int32_t {
    VISUAL_SETUP = 254,
    VISUAL_QUESTION = 255,
    VISUAL_BUZZ = 256,
    VISUAL_PRESSED = 257,
    VISUAL_ORDER = 258,
    VISUAL_OWN_RIGHT = 259,
    VISUAL_RIVAL_RIGHT = 260,
    VISUAL_INPUT = 262,
    VISUAL_JUDGE = 263,
    VISUAL_CORRECT = 264,
    VISUAL_WRONG = 265,
    VISUAL_ROUND_END = 266,
    VISUAL_SYNC = 267,
    VISUAL_SCORE = 268,
    VISUAL_FINISH = 269,
    VISUAL_TUTORIAL = 270,
};

// Seat phases.
enum PairVisualPhase : int32_t {
    PVIS_PHASE_IDLE = 0,
    PVIS_PHASE_BUZZ = 1,
    PVIS_PHASE_PRESSED = 2, // order pending
    PVIS_PHASE_RIGHT = 3,   // the pair holds the right, waiting
    PVIS_PHASE_ANSWERING = 4,
    PVIS_PHASE_TYPING = 5, // a simulated seat types
    PVIS_PHASE_FINISHED = 6,
    PVIS_PHASE_ROUND_OVER = 7,
    PVIS_PHASE_OUT = 8,
};

// Seat results (the controller's parameter word).
enum PairVisualResult : int32_t {
    PVIS_RESULT_NONE = 0,
    PVIS_RESULT_NO_PRESS = 1,
    PVIS_RESULT_CORRECT = 2,
    PVIS_RESULT_WRONG = 3,
    PVIS_RESULT_TIMEOVER = 4,
    PVIS_RESULT_LATE = 5,     // the right was already taken
    PVIS_RESULT_NO_RIGHT = 6, // pressed but got no right
};

// Controller events (type, a).
enum PairVisualEvent : int32_t {
    PVIS_EV_START = 3,
    PVIS_EV_PRESS_SHOWN = 4,
    PVIS_EV_ORDER_WANTED = 5,
    PVIS_EV_FADE = 6,
    PVIS_EV_ANSWER = 7,
    PVIS_EV_CLOSE_TIME = 8,
    PVIS_EV_ROUND_END = 9,
    PVIS_EV_NO_RIGHT_MARK = 10,
    PVIS_EV_FINISH = 11,
    PVIS_EV_OUT = 14,
    PVIS_EV_LOCKED = 15,
    PVIS_EV_NEXT_ROUND = 16,
};

constexpr int32_t PVIS_NO_TIME = 9999;
constexpr float PVIS_QUESTION_FRAMES = 1800.0f;

class CQuizPairVisual;

class CQuizPairVisualMember : public CQuiz4PMember {
public:
    CQuizPairVisualMember();
    ~CQuizPairVisualMember() override;

    void Setup(CQuiz4PBase* mode, int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf, int32_t seed) override;
    void Update() override;
    void Draw() override;
    // 0 except type 15 (1 while the lock-out runs).
    int32_t OnEvent(int32_t type, int32_t a, int32_t b, int32_t c) override;

    // Display 0 press time, 1 rank, 2 small rank, 4 no-right mark, 6 the position's lock-out
    // countdown on the sub-manager, 7 the own large countdown; kind 0 open, 1 close, 2 redraw.
    void ShowDisplay(int32_t type, int32_t kind, int32_t value = 0, int32_t style = -1);
    // The plan of the coming round: press time and correctness, from the seat's seed and round
    // (both shared generators left as they were).
    void DrawCpuPlan();
    // The plan of a later round: its press time after the previous round's first press.
    void DrawCpuPlanAfter(int32_t previousFirst);
    // The own answer panel for the own side, else the mode's second panel.
    CAnswerPanelTypingD* GetSidePanel() const;
    // A simulated seat's typed prefix (at most ten characters), any other seat's whole answer.
    const char* GetShownAnswer();
    // The lock-out of the seat's miss count (frames).
    float LockoutFrames() const;
    // A lock-out starts (or restarts) after a miss.
    void StartLockout();
    void ClearLockout();
    bool NoRightShown();

    CQuizPairVisual* Mode() const;

    CSpriteGroup m_SeatLayout;    // row 55
    CSpriteGroup m_PenaltyLayout; // row 129
    int32_t m_iBuzzOrder = -1;
    int32_t m_iPressTime = -1;
    float m_fLockout = 0.0f;
    int32_t m_iLockoutSecond = 0;
    float m_fMisses = 0.0f;
    int32_t m_iPoints = 0;
    int32_t m_iRound = 0;
    int32_t m_iCpuPressTime = PVIS_NO_TIME;
    float m_fCpuClock = 0.0f;
    int32_t m_bCpuCorrect = 0;
    int32_t m_bCpuPartnerCorrect = 0;
    int32_t m_bPressSent = 0;
    int32_t m_iPressResend = 0;
    int32_t m_iCpuTyped = 0;
    int32_t m_iTimeStep = 0;
    float m_fTimeStepClock = 0.0f;
    float m_fRankFlash = 0.0f;
    int32_t m_bFadeIn = 1;
    float m_fAlpha = 1.0f;
    float m_fTutorialOrderWait = 0.0f;
    int32_t m_bHasAnswer = 0;
    PnString m_ShownAnswer;
    PnString m_Answer;
    int32_t m_bOrderWanted = 0;
    int32_t m_bSynced = 0;
    int32_t m_iSide = 0; // 0 the second half, 1 the first

private:
    void UpdateLockout(float d);
    void UpdatePressTime(float d);
    void Simulate(float d);
    void SimulatePress(int32_t withSounds);
    void RegisterPress();
    void ApplyAlpha();
    CSprite* Item(int32_t i) { return m_SeatLayout.GetSprite(i); }
};

class CQuizPairVisual : public CQuiz4PBase {
public:
    CQuizPairVisual(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial);
    ~CQuizPairVisual() override;

    void Update() override;
    void Draw() override;
    void Kill() override;
    void InitState() override;
    void UpdateState() override;
    void ExitState() override;
    void CreateMember(int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf, int32_t seed) override;

    // ---- messages and orders
    void ReceiveMessages();
    // One received message, checked before use; 1 when applied.
    int32_t ApplyMessage(const QuizComm& m);
    // The local order of a member's press (-1 without a press time).
    int32_t ComputeOrder(int32_t member);
    int32_t HighestOrder() const;
    // Some controller holds an order below the answer rights.
    bool RightTaken() const;
    // The press time of the controller holding an order (PVIS_NO_TIME when none).
    int32_t PressTimeOfOrder(int32_t order) const;
    int32_t GetAnswerRound() const { return m_iAnswerRound; }
    void NextAnswerRound() { m_iAnswerRound++; }

    // ---- presentation (pairvisual_display.cpp)
    void SetSeatReaction(int32_t member, int32_t event);
    void ShowBuzzOrder(int32_t member);
    void ResetDisplays(int32_t keepReactions, int32_t noSurvivalEffects);
    void ComposeResultLine(int32_t show, int32_t ownPair);
    void ShowRights(int32_t v);
    void ShowPenaltyCover(int32_t on);
    void UpdateTutorial();
    // A state's entry or exit work, run by the state driver or by the tutorial script.
    void TutorialEnter(int32_t state);
    void TutorialExit(int32_t state);
    // The buzzer phase's frame (in a tutorial: the reveal at double speed).
    void TutorialBuzzFrame() { UpdateBuzz(); }

    CQuizPairVisualMember* VMember(int32_t member) const { return static_cast<CQuizPairVisualMember*>(Member(member)); }
    CQuizPairVisualMember* At(int32_t position) const
    {
        return static_cast<CQuizPairVisualMember*>(FindMember(position));
    }
    CQuizPairVisualMember* Own() const { return static_cast<CQuizPairVisualMember*>(m_pOwnMember); }
    CAnswerPanelTypingD* OwnPanel() const;
    int32_t OwnSide() const { return Own() != nullptr ? Own()->m_iSide : 0; }
    // The own panel's judge of the own input.
    int32_t OwnJudge() const;
    // The own half is right: judged right, and not cut by the clock. A time-out tells the other
    // cabinets "time over" (code 8) whatever the panel holds (a half with nothing to type is
    // judged right untouched), so the own verdict is theirs.
    bool OwnCorrect() const { return m_bTimeUp == 0 && OwnJudge() == 1; }

    CAnswerPanelTypingD* m_pOtherPanel = nullptr;
    CSpriteGroup m_BuzzLayout; // row 55
    CSpriteGroup m_MarkLayout; // row 59
    CSprite m_PenaltyCover;
    int32_t m_iAnswerRights = 1;
    int32_t m_iBuzzTime = 0;
    int32_t m_bTimeUp = 0;
    int32_t m_iShownRights = 1;
    float m_fRevealClock = 0.0f;
    float m_fBuzzClock = 0.0f;
    float m_fSendCountdown = 0.0f;
    int32_t m_iPressResend = 0;
    float m_fSavedRemaining = 0.0f;
    float m_fBuzzOffset = 0.0f;
    int32_t m_iBuzzShowCount = 0;
    int32_t m_bBuzzPhase = 1;
    float m_fShowResetTime = 0.0f;
    int32_t m_bShowResetPending = 0;
    int32_t m_bOwnBuzzShown = 0;
    int32_t m_bOrderSettled = 0;
    int32_t m_bLockPending = 0;
    int32_t m_iSoundPort = -1;
    CPairVisualBoard m_Board;
    int32_t m_iMarkDelay[QUIZ4P_SEATS] = {};
    int32_t m_bPairCorrect = 0;
    int32_t m_bWindowOpen = 1;
    int32_t m_bCheckFlag = 0;
    int32_t m_bOwnPairAnswers = 0;
    PnString m_ResultLine;
    PnString m_Text2;
    PnString m_Text3;
    PnString m_NoteText;
    int32_t m_bRivalInputShown = 1;
    int32_t m_bResultLineShown = 0;
    int32_t m_iAnswerRound = 1;
    int32_t m_bHurryShown = 0;
    int32_t m_bBonusPaid = 0;
    int32_t m_iLastSent = 0; // the input last broadcast

private:
    void SetupQuestion();
    void BuildTutorialQuestion(CQuizQuestion* q);
    void EnterQuestion();
    void EnterBuzz();
    void UpdateBuzz();
    void UpdateReveal();
    void EnterPressed();
    void UpdatePressed();
    void ConfirmPress();
    void UpdateOrder();
    int32_t FindFirst() const;
    void EnterOwnRight();
    void ExitRight(int32_t own);
    void EnterRivalRight();
    void EnterInput();
    void UpdateInput();
    void GivePartnerText();
    void FinishInput();
    void UpdateJudge();
    void EnterCorrect();
    void EnterWrong();
    void EnterRoundEnd();
    void UpdateRoundEnd();
    void UpdateSync();
    void PrepareNextRound();
    void StartScore();
    void UpdateScore();
    void ScoreSeat(CQuizPairVisualMember* m);
    void PayBonus();
    void ExitScore();
    void RecordPlay();
    void RepairOrders();
    void UpdateRightsShown();
    void UpdateMarks();
    void ReopenWindow();
    void SendInput(int32_t final);
    void ApplyCode(CQuizPairVisualMember* m, const QuizComm& msg);
    void TakeRemotePresses();
    CQuizPairVisualMember* Partner() const { return At(1); }
};

// The choice count of a half's panel question: (fields of the half − 2) + extra answers + 1, never
// below 1 (a half with fewer than two fields has no reading).
int32_t PairVisual_ChoiceCount(int32_t halfFields, int32_t extraFields);
