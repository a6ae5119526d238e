// quizchikin.h -- CQuizChikin, the two-player closest-number race (quiz kind 9): each press lights
// the next of ten cells rising in equal steps; the last lit cell is the guess; a roulette reveals
// the answer's cell; the closer guess from below wins, one over the answer never does, and an
// exact hit earns a bonus
//
// Neither cabinet is master: each sends its count once and judges both guesses from the same
// question, record and seed.
#pragma once

#include <cstdint>

#include "framework/prop/pnstring.h"
#include "quiz/modes/quizbase.h"
#include "render/sprites/spritegroup.h"
#include "render/sprites/toucharea.h"
#include "render/text/texttexture.h"

enum ChikinState : int32_t {
    CHIKIN_INTRO = QUIZSTATE_CHIKIN, // 85
    CHIKIN_PRESS,                    // 86
    CHIKIN_DECIDED,                  // 87
    CHIKIN_EXCHANGE,                 // 88
    CHIKIN_ROULETTE,                 // 89
    CHIKIN_RIVAL_FILL,               // 90
    CHIKIN_JUDGE,                    // 91
    CHIKIN_MARK,                     // 92
    CHIKIN_RESULT,                   // 93
    CHIKIN_TUTORIAL,                 // 94
};

constexpr int32_t CHIKIN_CELLS = 10;
constexpr int32_t CHIKIN_VALUE_MAX = 999999;

// The question's choice-0 record and where the answer lies on the ten cells.
struct ChikinPlacement {
    int32_t answer = 0;
    int32_t step = 1;
    int32_t top = -1;        // highest allowed gauge top, -1 none
    int32_t lowest = -1;     // lowest allowed start, -1 none
    int32_t fixedStart = -1; // -1 none
    int32_t decimals = 0;
    int32_t start = 0;
    int32_t steps = 0; // the 1-based cell of the answer (start + steps x step = answer)
};
// Reads the comma-separated record (fields 1-6, each clamped) and places the answer; the random
// placement draws from the 64-bit generator as it stands (the mode seeds it with the quiz seed).
void Chikin_ReadRecord(const char* record, ChikinPlacement* out);
void Chikin_Place(ChikinPlacement* p);

// The gauge: two boards of ten cells, the roulette and the marks (layout row 29).
class CChikinGauge : public CSpriteGroup {
public:
    enum : int32_t { SIDES = 2 };
    void Build();
    void Command(int32_t command, int32_t index, int32_t value);
    void Update();
    // Each shown board's ten values on their cells, coloured by the cells' clips.
    void DrawValues();
    // A cell's value text: "%6d" with the step's digit coloured, the decimal point placed, the
    // cells aligned to the widest value, full width on request, prefix and suffix around it; out
    // holds at most size - 1 bytes.
    static void FormatValue(int32_t value, int32_t start, int32_t decimals, int32_t step, int32_t colour,
                            const char* prefix, const char* suffix, int32_t fullWidth, char* out, int32_t size);
    // Cell i (0-9) of side 0 (own) or 1, null outside.
    CSprite* Cell(int32_t side, int32_t i);

    float m_fRemainder = 0.0f;
    int32_t m_iStart = 0, m_iStep = 1, m_iSteps = 0, m_iDecimals = 0;
    const char* m_pPrefix = nullptr;
    const char* m_pSuffix = nullptr;
    float m_fBlinkClock = 0.0f;
    int32_t m_aBlinkAll[SIDES] = {};
    int32_t m_aCloser[SIDES] = {};
    float m_aBannerTimer[SIDES] = {};
    int32_t m_aLevel[SIDES] = {};
    int32_t m_aPending[SIDES] = {};
    int32_t m_iRoulettePos = 0;
};

class CQuizChikin : public CQuizBase {
public:
    struct Side {
        int32_t value = 0;
        int32_t count = 0;
        int32_t result = 0; // 0 under, 1 exact, 2 over
        int32_t timedOut = 0;
        int32_t reacted = 0;
    };

    CQuizChikin(PnTask* parent, int32_t questionId, int32_t seed, int32_t tutorial);
    ~CQuizChikin() override;

    void Update() override;
    void Draw() override;
    void Kill() override;
    void InitState() override;
    void UpdateState() override;
    void ExitState() override;

    // The CPU's count against the own count (both 1..10).
    int32_t CpuCount(int32_t ownCount) const;

    int32_t m_iSnarePort = -1;
    int32_t m_iRacePort = -1;
    CTouchArea m_TouchArea;
    int32_t m_iOwnDecided = 0;
    Side m_Own;
    int32_t m_iRivalKnown = 0;
    Side m_Rival;
    int32_t m_iAnswerShown = 0;
    int32_t m_iAnswerFade = 0;
    CTextTexture m_AnswerTex; // the answer value, drawn when it is revealed
    PnString m_Text;
    ChikinPlacement m_Place;
    PnString m_Prefix, m_Suffix;
    int32_t m_iRoulettePos = 9;
    float m_fPhaseClock = 0.0f;
    int32_t m_iPhase = 0;
    float m_fStepAccum = 0.0f;
    int32_t m_iSlowPos = 0;
    int32_t m_iRouletteStopped = 0;
    int32_t m_iRevealMode = 0;
    CChikinGauge m_Gauge;

private:
    void Init();
    void DrawAnswer();
    void Press();
    void PlayRaceSound(int32_t n);
    void EnterExchange();
    void UpdateExchange();
    void EnterRoulette();
    void UpdateRoulette();
    void Judge();
    void EnterMark();
    void EnterResult();
    void UpdateTutorial();
    void SideReaction(int32_t side, int32_t code);
};
