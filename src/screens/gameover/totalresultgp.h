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
#include "framework/task/pntask.h"
#include "render/sprites/sprite.h"
#include "render/sprites/toucharea.h"
#include "screens/gameover/resultpages.h"

constexpr int32_t TOTALRESULTGP_GENRES = 8;
constexpr int32_t TOTALRESULTGP_LEVELS = 9;

class CTotalResultGP;

class CGenreMultiplier : public CSprite {
public:
    int32_t m_iGenre = 0, m_iLevel = 0;
    CTotalResultGP* m_pOwner = nullptr;
};

class CTotalResultGP : public PnTask {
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
    int32_t state = 0;
    float stateTime = 0.0f;
    float extraWait = 0.0f;
    CTitlePlate platesA[8], platesB[8];
    CTouchArea touch;
    int32_t layoutLoaded = 0, resultReady = 0, started = 0;
    CResultExplain* explainPage = nullptr;

private:
    void To(int32_t s);
    void BuildLayout();
    void StepState();
    void ShowGraph();
    void DrawGraph();
    void ShowGains();
    void StartGainClips();
    void LevelUp();
    void AdvanceParts();
    void StepInfoButton();
};
