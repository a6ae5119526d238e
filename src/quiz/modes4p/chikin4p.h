// chikin4p.h -- CQuiz4PChikin, the four-player closest-number race of kind 18, and its seat
// controller CQuiz4PChikinMember
//
// A counter rises by itself through ten counts; every player stops it with the buzzer where he
// thinks the answer lies. When all four have stopped, a roulette picks out the answer's count and
// the stops are placed by their distance below the answer: the closest 10, the next 5, an exact
// hit 5 more, a stop above the answer nothing. Each cabinet sends only its own stop; the CPU
// seats and dropped members stop by a plan drawn from their seat seeds, the same on every cabinet.
//
// chikin4p.cpp: set-up, states 136-143, messages; chikin4p_member.cpp: the seat controller;
// chikin4p_display.cpp: the counter, the number texts and the answer; chikin4p_tutorial.cpp: 144.
#pragma once

#include <cstdint>

#include "framework/prop/pnstring.h"
#include "quiz/modes4p/quiz4pbase.h"
#include "render/sprites/spritegroup.h"

class QuizComm;
struct CTextTexture;

enum Chikin4PState : int32_t {
    CHIKIN4P_INTRO = 136,
    CHIKIN4P_COUNTDOWN = 137,
    CHIKIN4P_RACE = 138,
    CHIKIN4P_RUNUP = 139,
    CHIKIN4P_ROULETTE = 140,
    CHIKIN4P_REVEAL = 141,
    CHIKIN4P_SCORE = 142,
    CHIKIN4P_END = 143,
    CHIKIN4P_TUTORIAL = 144,
};

// Seat results (the controller's parameter word).
enum Chikin4PResult : int32_t {
    CHIKIN4P_RESULT_NONE = 0,
    CHIKIN4P_RESULT_EXACT = 1,
    CHIKIN4P_RESULT_FIRST = 2,
    CHIKIN4P_RESULT_SECOND = 3,
    CHIKIN4P_RESULT_OVER = 4,
};

// Seat phases.
enum Chikin4PPhase : int32_t {
    CHIKIN4P_PHASE_IDLE = 0,
    CHIKIN4P_PHASE_RACING = 1,
    CHIKIN4P_PHASE_SCHEDULED = 2, // a CPU's stop waits to be shown
    CHIKIN4P_PHASE_STOPPED = 3,
    CHIKIN4P_PHASE_OVER = 4,
    CHIKIN4P_PHASE_BELOW = 5,
    CHIKIN4P_PHASE_EXACT = 6,
};

// Stop styles (the controller's reaction index): by the counter reaching the top, tapped, held.
enum Chikin4PStyle : int32_t { CHIKIN4P_STYLE_TOP = 0, CHIKIN4P_STYLE_TAP = 1, CHIKIN4P_STYLE_HOLD = 2 };

constexpr int32_t CHIKIN4P_COUNTS = 10;

// The answer's place on the counter, from the question's record.
struct Chikin4PPlacement {
    int32_t answer = 0;
    int32_t step = 1;
    int32_t range[3] = {-1, -1, -1}; // record fields 3-5
    int32_t decimals = 0;
    int32_t start = 0;
    int32_t steps = 0; // the count at which the counter shows the answer
};

class CQuiz4PChikin;

class CQuiz4PChikinMember : public CQuiz4PMember {
public:
    CQuiz4PChikinMember();
    ~CQuiz4PChikinMember() override;

    void Setup(CQuiz4PBase* mode, int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf, int32_t seed) override;
    void Update() override;
    void Draw() override;
    int32_t OnEvent(int32_t type, int32_t a, int32_t b, int32_t c) override;
    // Slot 8: the CPU's stop count and style from the seat's seed (both shared generators left
    // as they were).
    virtual void DecideCpu();

    // Stops the seat at a count: another seat's stop is shown 45 frames later (at once for 10),
    // the own one at once; a shown stop stays outside the tutorial.
    void Stop(int32_t count);
    // Answer steps - stop count when stopped at or below the answer, else -1.
    int32_t GetDistance() const;
    // The count the seat stopped at (1-10 once stopped).
    int32_t StopCount() const { return m_iStopIndex + 1; }

    int32_t& Points() { return m_aiWork[0]; }
    int32_t& Bonus() { return m_aiWork[1]; }
    int32_t& BonusEffect() { return m_aiWork[2]; }

    CQuiz4PChikin* Mode() const;

    CSprite m_aSegment[CHIKIN4P_COUNTS];
    int32_t m_iStopIndex = 0;
    int32_t m_iTarget = 1;
    int32_t m_bStopped = 0;
    int32_t m_bValueShown = 0;
    int32_t m_bFalling = 0;
    float m_vMarker[3] = {};
    float m_vVelocity[3] = {};
    int32_t m_bPending = 0;
    float m_fPendingTimer = 0.0f;
    int32_t m_iPendingCount = 0;

private:
    void Show(int32_t count);
    CSprite* ModeSprite(int32_t base) const;
};

class CQuiz4PChikin : public CQuiz4PBase {
public:
    CQuiz4PChikin(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial);
    ~CQuiz4PChikin() override;

    void Update() override;
    void Draw() override;
    void InitState() override;
    void UpdateState() override;
    void ExitState() override;
    void CreateMember(int32_t seat, int32_t position, int32_t isCpu, int32_t isSelf, int32_t seed) override;

    // Reads the record (choice 0's text, fields 1-6) and places the answer on the counter.
    static void PlaceAnswer(const char* record, Chikin4PPlacement* out);
    // prefix + the value (six places, the step's digit coloured by colour 0-3, the decimal
    // point) + suffix into out, at most size - 1 bytes.
    static void FormatNumber(char* out, int32_t size, int32_t value, int32_t decimals, int32_t step, int32_t colour,
                             const char* prefix, const char* suffix, int32_t fullWidth);
    // The bar and the number plate for the current count (the start value with showStart).
    void UpdateCounter(int32_t showStart);
    // The stop of a seat on the quiz screen: its cut-in with the stop order and style.
    void AnnounceStop(const CQuiz4PChikinMember* m);
    // A message of another cabinet: dropped unless its sender is another seat 0-3; 1 when taken.
    int32_t ApplyReceived(const QuizComm& msg);

    CQuiz4PChikinMember* CMember(int32_t seat) const { return static_cast<CQuiz4PChikinMember*>(Member(seat)); }
    CQuiz4PChikinMember* Own() const { return static_cast<CQuiz4PChikinMember*>(m_pOwnMember); }
    // The y of count k (clamped to -1..10) and the x of a display position, from sprite 10.
    int32_t CountY(int32_t k);
    int32_t PositionX(int32_t position);

    CSpriteGroup m_Sprites; // row 54
    PnString m_Question;
    Chikin4PPlacement m_Place;
    PnString m_Prefix;
    PnString m_Suffix;
    int32_t m_bQuestionShown = 0;
    int32_t m_bOwnStopped = 0;
    int32_t m_bStoppedByPress = 0;
    int32_t m_bHoldDecided = 0;
    int32_t m_iOwnStopCount = -1;
    float m_fHoldWindow = 8.0f;
    int32_t m_iCount = 0;
    float m_fCountAcc = 0.0f;
    float m_fUnitY = 0.0f;
    float m_fStageClock = 0.0f;
    int32_t m_iStage = 0;
    float m_fRouletteAcc = 0.0f;
    int32_t m_iSlowStart = 0;
    int32_t m_bAnswerRevealed = 0;
    int32_t m_iAnswerAlpha = 0;
    CTextTexture* m_pAnswerTex = nullptr;
    int32_t m_iEffectPort = -1;
    int32_t m_iStopOrder = 0;
    int32_t m_bOwnAnnounced = 0;
    int32_t m_bCounterClosed = 0;

    // Used by the tutorial and the states.
    void StartRace();
    void StartRoulette();
    void EndRoulette();
    void RevealAnswer();
    void StartTutorial();
    void UpdateTutorial();

private:
    void SetupQuestion();
    void TakeSample();
    void UpdateRace();
    void UpdateRunUp();
    void UpdateRoulette();
    void UpdateReveal();
    void StartScore();
    void UpdateScore();
    void ReportResult();
    void CloseCounter();
    void StopEffectPort();
    // Counts up by rate x the frame delta; one count per 40; the sound on each count (none: null).
    void Rise(float rate, const char* sound, int32_t column);
    void PoseLine(int32_t position);
    // A seat at or below the answer that did not overshoot.
    bool AnyPlaced() const;
    bool AllStopped() const;
    void ReceiveMessage();
    void DrawQuestion();
    void DrawUnits();
    void DrawScale();
    void DrawAnswer();
};
