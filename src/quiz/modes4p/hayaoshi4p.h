// hayaoshi4p.h -- CQuiz4PHayaoshi, the four-player buzzer quiz of kinds 16 (plain), 20
// (association), 21 (visual) and 22 (technical), and its seat controller CQuiz4PHayaoshiMember
//
// The question is revealed little by little; the first N presses win answer rights in press
// order (the party master's answer-order keeper fixes the order for every cabinet); each right
// holder answers on his own cabinet; every cabinet then judges all four seats alike. A miss can
// lock the buzzer at the next question; the final round awards stars.
//
// hayaoshi4p.cpp: set-up, states 103-113, seat displays, messages; hayaoshi4p_judge.cpp: states
// 114-120; hayaoshi4p_member.cpp: the seat controller and the CPU plans; hayaoshi4p_tutorial.cpp:
// state 121.
#pragma once

#include <cstdint>
#include <functional>

#include "quiz/modes4p/quiz4pbase.h"
#include "quizdata/question.h"
#include "render/sprites/spritegroup.h"

class CRensouSystem;
class CQuiz4PHayaoshi;

enum Hayaoshi4PState : int32_t {
    HAYA4P_LOAD = 103,
    HAYA4P_PREPARE = 104,
    HAYA4P_READING = 105,
    HAYA4P_PRESSED = 106,
    HAYA4P_RIGHT_WON = 107,
    HAYA4P_NO_RIGHT = 108,
    HAYA4P_ANSWERING = 109,
    HAYA4P_DECIDED = 110,
    HAYA4P_CORRECT = 111,
    HAYA4P_MISS = 112,
    HAYA4P_DONE = 113,
    HAYA4P_JUDGE = 114,
    HAYA4P_JUDGE_SURVIVAL = 115,
    HAYA4P_STARS_OR_NOT = 116,
    HAYA4P_STARS = 117,
    HAYA4P_NO_STARS = 118,
    HAYA4P_RANK = 119,
    HAYA4P_REPORT = 120,
    HAYA4P_TUTORIAL = 121,
};

enum Hayaoshi4PVariant : int32_t { HAYA4P_PLAIN = 0, HAYA4P_RENSOU = 1, HAYA4P_TECHNICAL = 2, HAYA4P_VISUAL = 3 };

// Seat results (the controller's parameter word).
enum Hayaoshi4PResult : int32_t {
    HAYA4P_RESULT_NONE = 0,
    HAYA4P_RESULT_NO_PRESS = 1, // the reading time ran out
    HAYA4P_RESULT_CORRECT = 2,
    HAYA4P_RESULT_WRONG = 3,
    HAYA4P_RESULT_TIMEOVER = 4, // the answer time ran out
    HAYA4P_RESULT_LATE = 5,     // the rights were used up before the press
    HAYA4P_RESULT_BEYOND = 6,   // pressed beyond the rights
};

// Seat phases.
enum Hayaoshi4PPhase : int32_t {
    HAYA4P_PHASE_IDLE = 0,
    HAYA4P_PHASE_READING = 1,
    HAYA4P_PHASE_PRESSED = 2,
    HAYA4P_PHASE_RIGHT = 3,
    HAYA4P_PHASE_ANSWERING = 4,
    HAYA4P_PHASE_CPU_REVEAL = 5,
    HAYA4P_PHASE_DONE = 6,
    HAYA4P_PHASE_CLOSED = 7,
};

// Press styles (the controller's reaction index).
enum Hayaoshi4PStyle : int32_t { HAYA4P_STYLE_LATE = 0, HAYA4P_STYLE_NORMAL = 1, HAYA4P_STYLE_CONFIDENT = 2 };
// The judgement's steps (the sub-step of HAYA4P_JUDGE's state): the answers scored, the speed
// bonuses, the end (NextStep goes from the bonuses to the end).
enum Hayaoshi4PJudgeStep : int32_t { HAYA4P_JUDGE_SCORE = 0, HAYA4P_JUDGE_BONUS = 4, HAYA4P_JUDGE_END = 5 };

constexpr int32_t HAYA4P_NO_TIME = 9999;

// A seat's penalty lock-out as its countdown runs: frames left, the second last beeped, and what
// differs by mode (the seat's countdown displays, the reaction and question cover at its end).
struct HayaoshiPenalty {
    float* left;
    int32_t* beepSecond;
    int32_t self, position;
    float alpha;
    bool noRight;                               // the no-right mark shows: the lock-out ends silently
    bool hasMode, reading;                      // the mode is there; it reads the question
    std::function<void(int32_t, int32_t)> show; // (part 6 the seat's / 7 the own countdown, action)
    std::function<void()> overReaction;         // the seat's reaction as its lock-out ends
    std::function<void(int32_t)> questionCover; // the own question cover on (1) or off (0)
};
// One frame of `step` frames of a running lock-out: the own seat's beep each second, the
// countdowns redrawn, and at its end closed with the reaction, cover, sounds and lamp.
void Hayaoshi_PenaltyFrame(const HayaoshiPenalty& p, float step);

// A seat's press time as it is revealed: step 1 rolls random digits until the time and order are
// known, step 2 shows the time (a seat beyond the rights its lag behind the last right, the first
// seat also its own time) and the order badge, step 3 done.
struct HayaoshiTimeReveal {
    int32_t* step;
    float* clock;
    int32_t pressTime, order, rights, tutorial;
    bool rollPastEnd;                       // the roll ends after its frames, not on the frame they are reached
    bool markBeyond;                        // a seat beyond the rights shows part 3 instead of a badge
    std::function<int32_t()> lastRightTime; // HAYA4P_NO_TIME while unknown
    std::function<void(int32_t, int32_t, int32_t, int32_t)> show; // (part, action, value, style)
};
void Hayaoshi_RevealPressTime(const HayaoshiTimeReveal& r, float d);

// A CPU seat's press plan: press time (1/100 s), never-press and correct percentages.
struct HayaoshiCpuPlan {
    int32_t plan, never, correct;
};

class CQuiz4PHayaoshiMember : public CQuiz4PMember {
public:
    CQuiz4PHayaoshiMember();
    ~CQuiz4PHayaoshiMember() override;

    void Setup(CQuiz4PBase* mode, int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf, int32_t seed) override;
    void Update() override;
    void Draw() override;
    // 0 except type 15 (1 while the penalty lock-out runs).
    int32_t OnEvent(int32_t type, int32_t a, int32_t b, int32_t c) override;

    // Display part 0-7, action 0 show, 1 hide, 2 refresh in place.
    void ShowSeatPart(int32_t part, int32_t action, int32_t value = -1, int32_t style = -1);
    // The seat's CPU plan, drawn from its seed (both shared generators left as they were): the
    // kind's plan (PlanCpuPress), then the clamps of Hayaoshi_SettlePlan.
    void DecideCpuPress();

    CQuiz4PHayaoshi* Mode() const;

    CSpriteGroup m_SeatGroup;    // row 55
    CSpriteGroup m_PenaltyGroup; // row 57
    int32_t m_iAnswerOrder = -1;
    int32_t m_iPressTime = -1;
    float m_fPenaltyLeft = 0.0f;
    int32_t m_iBeepSecond = 0;
    int32_t m_iCpuPressTime = 0;
    float m_fCpuTimer = 0.0f;
    int32_t m_bCpuCorrect = 0;
    int32_t m_bPressSent = 0;
    int32_t m_iPressResend = 0;
    int32_t m_iRevealChars = 0;
    float m_fCpuAnswerWait = 0.0f;
    int32_t m_iTimeStep = 0;
    float m_fTimeStepTimer = 0.0f;
    float m_fBadgeTimer = 0.0f;
    int32_t m_bFadeIn = 1;
    float m_fAlpha = 1.0f;
    float m_fLocalOrderTimer = 0.0f;
    int32_t m_bShowText = 0;
    int32_t m_bTextSet = 0;
    PnString m_AnswerText;
    int32_t m_bNoRightMark = 0;
    int32_t m_bWaitOrder = 0;
    int32_t m_bJudged = 0;

protected:
    void UpdatePenalty(float d);
    void UpdatePressTime(float d);
    virtual void PlayCpu(float d);
    // The press plan of the quiz kind's rows, drawn from the seat's generators.
    virtual HayaoshiCpuPlan PlanCpuPress();
    // The seat never presses this question.
    virtual int32_t OutOfPlay() const { return m_iAbsent; }
    // The reaction when the lock-out runs out, and when a CPU's answer has been shown.
    virtual void PenaltyOverReaction();
    virtual void CpuShownReaction();
    // A CPU or dropped seat's press waiting for its order: the order once known (by the keeper's
    // query 3, or locally when every other member dropped), else -1 while it is reported, reported
    // again (PressOrder_ResendDue) and, after 600 frames, raised as network trouble.
    int32_t WaitCpuOrder();
    // The CPU's press: its plan as press time, the style of its seed, the sound.
    virtual void CpuPress();
    void HandOverPress();
    void ApplyAlpha();
    CSprite* Item(int32_t i) { return m_SeatGroup.GetSprite(i); }
};

// The plan of a four-player kind's rows: 20 association, 21 visual, 22 technical (pattern group
// g by the technical pattern), any other plain. Draws from the shared generators.
HayaoshiCpuPlan Hayaoshi_CpuPlan(int32_t kind, const CQuizQuestion& q);
// The plan settled for every kind: for a seat with misses pushed past its lock-out (1/100 s),
// 9999 for a never-press draw, a seat that cannot play or a plan later than `latest`; *correct
// drawn; anything below 1.50 s becomes 1.40-1.79 s.
int32_t Hayaoshi_SettlePlan(HayaoshiCpuPlan p, int32_t misses, int32_t lockout, int32_t cannotPlay, int32_t latest,
                            int32_t* correct);

// The buzzer quizzes' seat reactions, one table for the four-player quiz and the doubles' two:
// reactions 0-22 are the four-player quiz's kinds, the doubles' own follow from 100. Codes are
// fixed, by the press style (Quiz_PickReaction over six codes), at random of three, or a fixed
// code plus the display position's parity.
enum HayaoshiReaction : int32_t {
    HAYA_REACT_NONE = 23,        // the four-player kind that shows nothing
    HAYA_REACT_PAIR_RIGHT = 100, // by style 4600, 4400, 4500 (both halves alike)
    HAYA_REACT_PAIR_WAIT = 101,  // 6821 + parity
    HAYA_REACT_PAIR_PRESS = 102, // 4200
    HAYA_REACT_PAIR_WAIT2 = 103, // 6811 + parity
};
// The code of a reaction for a seat's press style and display position; 0 for none.
int32_t Hayaoshi_ReactionCode(int32_t reaction, int32_t style, int32_t position);
// The reaction of a seat out of the survival battle: 3720, 3740 or 3750 (a coin), 3700 or none.
int32_t Hayaoshi_EliminatedReaction(int32_t kind);

// A built-in sample question of a tutorial: the text and its choices with their flags.
struct HayaoshiSampleChoice {
    const char* text;
    uint32_t flags;
};

// A tutorial's sample by tutorial quiz type (-1: every other type; the last row), with its
// variant, message and announcer voice.
struct HayaoshiSample {
    int32_t type;
    int32_t variant;
    const char* question;
    const HayaoshiSampleChoice* choices;
    int32_t count;
    const char* message;
    const char* voice;
    int32_t column;
};

class CQuiz4PHayaoshi : public CQuiz4PBase {
public:
    CQuiz4PHayaoshi(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial);
    ~CQuiz4PHayaoshi() override;

    void Update() override;
    void Draw() override;
    void Kill() override;
    void InitState() override;
    void UpdateState() override;
    void ExitState() override;
    void CreateMember(int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf, int32_t seed) override;

    virtual void ShowBuzzIn(int32_t seat);
    virtual void RequestSeatReaction(int32_t seat, int32_t kind);
    virtual void ResetSeatDisplays(int32_t onlyShown, int32_t keepSurvival);
    // The question is being read (the lock-out's end lights the buzzer lamp).
    virtual bool IsReadingState() const { return GetState() == HAYA4P_READING; }
    void CheckMessage();
    // A message of another cabinet: dropped unless its sender is another seat 0-3 and its code
    // 1-8 or the closed code (m_Rules); 1 when applied.
    int32_t ApplyReceived(const class QuizComm& m);
    // An answer value of a message the panel may take (every value here; the panels check theirs).
    virtual bool ValidAnswerValue(int32_t) const { return true; }

    // ---- queries on the answer order (shared with the seat controllers)
    int32_t GetMaxAnswerOrder() const;
    int32_t GetRightsLeft() const;
    // Seat -1: the own seat. The number of seats that pressed earlier; a human before a CPU on
    // equal times, else the lower seat; a taken order moves it on.
    int32_t CalcAnswerOrder(int32_t seat);
    int32_t GetLastRightPressTime() const { return GetPressTimeOfOrder(m_iRightCount - 1); }
    int32_t GetPressTimeOfOrder(int32_t order) const;
    void ShowQuestionCover(int32_t show);

    CQuiz4PHayaoshiMember* HMember(int32_t seat) const { return static_cast<CQuiz4PHayaoshiMember*>(Member(seat)); }
    CQuiz4PHayaoshiMember* Own() const { return static_cast<CQuiz4PHayaoshiMember*>(m_pOwnMember); }
    // The reading limit of the variant (600 plain, 900 the others).
    float ReadingLimit() const;

    CSpriteGroup m_HayaoshiGroup;  // row 55
    CSpriteGroup m_ComebackGroup;  // row 58, final round
    CSpriteGroup m_ConfidentGroup; // row 59
    CSprite m_CoverSprite;
    CQuizQuestion m_Question;
    int32_t m_bFourChoice = 0;
    int32_t m_iVariant = HAYA4P_PLAIN;
    int32_t m_iRightCount = 2;
    int32_t m_iPressTime = 0;
    int32_t m_bAnswerTimeUp = 0;
    int32_t m_iRightsShown = 0;
    float m_fReadTime = 0.0f;
    float m_fSendTimer = 0.0f;
    int32_t m_iPressResend = 0;
    float m_fPressWait = 0.0f; // frames the own press has waited for its order
    int32_t m_bPressDown = 0;  // that wait raised the network-down request
    int32_t m_iBuzzShown = 0;
    int32_t m_bBuzzCutIn = 1;
    float m_fBuzzTimer = 0.0f;
    int32_t m_bBuzzTimer = 0;
    int32_t m_bOwnBuzzShown = 0;
    int32_t m_bResultShown = 0;
    int32_t m_iHintsOpened = 0;
    int32_t m_iRevealPort = -1;
    CRensouSystem* m_pRensou = nullptr;
    CSprite* m_pComebackSprite = nullptr;
    int32_t m_iCorrectCount = 0;
    int32_t m_aiStarSeat[4] = {};
    int32_t m_aiConfidentTimer[4] = {};
    int32_t m_iStarRounds = 0;
    int32_t m_iRankBefore = 0;
    int32_t m_bMayDive = 0;
    int32_t m_bOwnCorrect = 0;
    int32_t m_iHurryVariant = 0;
    int32_t m_bWindowOpen = 1;
    int32_t m_bDiveDone = 0;
    int32_t m_bTextFlag = 0;
    float m_fBonusTimer = 0.0f;
    int32_t m_iBonusSeat1 = -1;
    int32_t m_iBonusSeat2 = -1;
    int32_t m_aiStarBlock[3] = {}; // what display slot 81 reads
    int32_t m_bHurryShown = 0;
    int32_t m_bWaitSlot124 = 0;

protected:
    // The buzzer quizzes built on this one: the base without the four-player set-up; the
    // technical kind picks the weights' table and the technical reveal.
    CQuiz4PHayaoshi(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial, int32_t technicalKind);
    // The reveal of the reading clock t (frames): hints, open rate, technical progress, characters;
    // at most one hint a frame when oneHint is set.
    void StepReveal(float t, int32_t oneHint);
    // The question into the panel (an association question without text gets the standard one).
    void LoadPanelQuestion();
    // The exits of the load and the reading states.
    void LeaveLoad();
    void LeaveReading();
    // Ranks settled before the frame's displays read them (nothing here).
    virtual void SettleRanks() {}
    // The own press's confirmed order: the right or the end of the own question.
    virtual void OwnOrderKnown(int32_t order);
    // The tutorial's sample of the tutorial quiz type: its variant with the association or
    // visual system, a typing panel holding the question, its message and voice.
    const HayaoshiSample& UseSample(const HayaoshiSample* samples, int32_t count);
    // A tutorial message with its announcer voice (voice port, row 3).
    static void Say(const char* text, const char* voice, int32_t column);
    // The switch-press mark of a display position, for its 120 frames.
    void OpenConfidentMark(int32_t position);

    int32_t m_iTechKind = 22;
    // What the other cabinets' messages do: the reactions of codes 1 and 2 (-1 none), whether a
    // time up (code 4) finishes the seat, and the code of a closed question.
    struct MessageRules {
        int32_t rightReaction = 6;
        int32_t beyondReaction = 5;
        int32_t noPressDone = 0;
        int32_t closedCode = 9;
    } m_Rules;

    void SetUp();
    void CreatePanel(int32_t level);
    void ChooseWeights(int32_t level, int32_t weights[3], int32_t outOfRangeLogs);
    void StartReading();
    void UpdateReading();
    void UpdatePressed();
    void UpdateAnswering();
    void RevealAll();
    void StopRevealSound();
    void PrepareReveal();
    void LeavePrepare();
    void CloseReveal();
    void EnterRightWon(int32_t sendCode);
    void ExitRightWon();
    void EnterAnswering();
    void EnterCorrect();
    void ReleaseReveal();
    void DiveCheck();
    void UpdateRightsCounter();
    void ShowRightsCounter();
    void UpdateConfidentMarks();
    void ApplyMessage(const class QuizComm& m);
    void SendAnswerText(int32_t final);
    // hayaoshi4p_judge.cpp
    void EnterJudge(int32_t survival);
    void UpdateJudge();
    void FastestCorrectOrders(int32_t* fastest, int32_t* second) const;
    void JudgeScoreAnswers();
    void JudgeSpeedBonuses();
    void JudgeEnd();
    void UpdateJudgeSurvival();
    void ExitJudge();
    void UpdateBonusTimer(float d);
    void EnterStars();
    void AwardStars();
    void ThirdRoundCheck();
    void ReportResult();
    void SendTimeOf(int32_t seat);
    // hayaoshi4p_tutorial.cpp
    void SetUpTutorial();
    void StartTutorial();
    void UpdateTutorial();
};
