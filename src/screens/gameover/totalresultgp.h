// totalresultgp.h -- the total result by genre points: eight bars counting from each genre's points
// before the game to those after it on a common scale, the level thresholds across the graph, one
// level-up presentation per threshold crossed (lowest first) with the genre's new title, the
// multipliers and the strong and weak genres
//
//   TotalResultGP_Create(resultTop);   // reads the values before the game
//   TotalResultGP_SetResult();         // once the play is settled: the values after it
//   TotalResultGP_Start();             // the presentation; TotalResultGP_IsEnd() once it killed itself
#pragma once

#include <cstdint>

#include "displays/plates/titleplate.h"
#include "render/sprites/sprite.h"
#include "render/sprites/toucharea.h"
#include "screens/gameover/resultpages.h"
#include "screens/screentask.h"

constexpr int32_t TOTALRESULTGP_GENRES = 8;
constexpr int32_t TOTALRESULTGP_LEVELS = 9;

class CTotalResultGP;

class CGenreMultiplier : public CSprite {
public:
    int32_t m_iGenre = 0, m_iLevel = 0;
    CTotalResultGP* m_pOwner = nullptr;
};

// The total result's states, by their numbers.
enum TotalResultGPPhase : int32_t {
    GP_START = 0,
    GP_GRAPH = 1,
    GP_GRAPH_SHOWN = 2,
    GP_GAINS_WAIT = 3,
    GP_GAINS = 4,
    GP_GAINS_SHOWN = 5,
    GP_COUNT_START = 6,
    GP_COUNT = 7,
    GP_COUNT_END = 8,
    GP_COUNTED = 9,
    GP_STRONG_WEAK = 10,
    GP_STRONG_WEAK_SHOWN = 11,
    GP_CLOSE = 12,
    GP_CLOSING = 13,
    GP_LEVEL_UP = 14,
    GP_LEVEL_UP_SHOWN = 15,
    GP_LEVEL_UP_END = 16,
    GP_EXPLAIN_OPEN = 21,
    GP_EXPLAIN = 22,
    GP_EXPLAIN_CLOSE = 23,
    GP_KILLED = 99,
};

// The one up (its state m_Phase one of GP_*).
class CTotalResultGP : public CScreenTask<CTotalResultGP> {
public:
    explicit CTotalResultGP(PnTask* parent);
    ~CTotalResultGP() override;
    void Update() override;
    void Draw() override;

    // The values before the game (construction) and after it.
    void ReadBefore();
    void ReadAfter();
    // The scale's targets from the shown values.
    void ComputeScaleTargets();
    // One count step: 1 complete, 2 a level-up is due (levelUpGenre, levelUpIndex set), 0 counting.
    int32_t CountStep();
    // The skip bar's jump to the next reachable threshold, or to the end.
    void Skip();
    // The graph frame (0 bottom .. 300 top) of a value.
    float GraphFrame(int32_t v) const;

    CSprite base, scaleLabels[3];
    CSprite bars[8], barBases[8], strongWeak[8], titleParts[8], totals[8], gains[8], terms[8];
    CSprite leagueMark, leagueRateNumber, infoButton, infoWindow;
    CGenreMultiplier multipliers[8];
    CSprite missRateNumber;
    int32_t timeCountPort = -1;
    int32_t pointsBefore[8] = {}, gain[8] = {}, shownPoints[8] = {}, termBefore[8] = {}, shownTerm[8] = {},
            bestTerm[8] = {};
    int32_t leagueRate = 0, missRate = 0;
    int32_t strongBefore = 0, strongAfter = 0, weakBefore = 0, weakAfter = 0;
    int32_t rangeMinTarget = 0, rangeMin = 0, rangeMaxTarget = 0, rangeMax = 0;
    int32_t thresholds[9] = {};
    int32_t levels[8] = {};
    int32_t levelUpGenre = 0, levelUpIndex = 0;
    int32_t explainNeeded = 0;
    int32_t leagueGroup = 0;
    int32_t buttonState = 0;
    float extraWait = 0.0f;
    CTitlePlate platesA[8], platesB[8];
    CTouchArea touch;
    int32_t layoutLoaded = 0, resultReady = 0, started = 0;
    CResultExplain* explainPage = nullptr;

private:
    void BuildLayout();
    void StepState();
    void ShowGraph();
    void DrawGraph();
    void ShowGains();
    void StartGainClips();
    void LevelUp();
    void AdvanceParts();
    void StepInfoButton();
    // The states' steps, in the order of the table.
    void GraphStep();
    void GraphShown();
    void StartCount();
    void CountStepState();
    void EndCount();
    void StrongWeakStep();
    void StrongWeakShown();
    void CloseStep();
    void ClosingStep();
    void EndLevelUp();
    void OpenExplain();
    void ExplainShown();
    void CloseExplain();
    static const ScreenPhase<CTotalResultGP> kPhases[22];
};
