// prorankingchallenge.h -- CProRankingChallenge: the weekly pro-ranking panel beside the event total
// result of a quiz-power player: the weekly power, the distance to the next top-N-percent border of
// the class, the provisional place and the game's bonus lines page by page; creating it also takes
// the play's titles and VIP days
//
//   ProRankingChallenge_Create(parent, chances);    // fetches the distribution (at most 3600 frames)
//   while (!ProRankingChallenge_Open()) wait;       // ready: opens, first bonus page
//   ProRankingChallenge_ShowBonuses();              // the next pages, 60 frames apart
//   ProRankingChallenge_Close(); ProRankingChallenge_IsEnd();
//
// States: 0 loading (bank, request, evaluation or time-out), 1 open, 2 idle, 3 bonus pages,
// 4 closing, 5 closed. A timer of -1000 marks a state just entered.
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "netcmd/weeklysectorstatus.h"
#include "render/sprites/spritegroup.h"
#include "screens/screentask.h"
#include "screens/titlematch/proborder.h"

constexpr int32_t PRORANKING_CHALLENGE_LAYOUT = 145;
constexpr float PRORANKING_CHALLENGE_TIMEOUT = 3600.0f;

// The window's phases: its preparation, open, ready (until the result moves it on), the bonus
// pages, the close and the end.
enum ProChallengePhase : int32_t {
    PRC_PREPARE = 0,
    PRC_OPEN = 1,
    PRC_READY = 2,
    PRC_BONUSES = 3,
    PRC_CLOSE = 4,
    PRC_END = 5,
};

class CProRankingChallenge : public CScreenTask<CProRankingChallenge> {
public:
    CProRankingChallenge(PnTask* parent, int32_t chances);
    ~CProRankingChallenge() override;
    void Update() override;
    void Draw() override;

    void SetValues();
    void EstimateBorder();
    void ShowNextPage();
    // Into a phase from the result's commands.
    void Enter(int32_t phase) { ChangePhase(kPhases, phase); }

    int32_t m_iEnd = 0;
    int32_t m_iReady = 0;
    CSpriteGroup m_Sprites;
    int32_t m_iDraw = 0;
    // The prepare phase's frames at the distribution's request: its time limit counts from there.
    float m_fRequestedAt = 0.0f;
    int32_t m_iPower = 0;
    int32_t m_iEvaluated = 0;
    int32_t m_iBorderPower = -1, m_iPowerToBorder = -1, m_iBorderPercent = -1, m_iRank = -1;
    int32_t m_aTargets[4] = {};
    int32_t m_iValid = 0;
    WeeklySectorReq m_Req;
    int32_t m_aCounts[WEEKLY_SECTORS] = {};
    int32_t m_iLineCount = 0, m_iNextBonus = 0, m_iLinesShown = 0, m_iPage = 0;
    int32_t m_aBonus[4] = {};
    int32_t m_aSlot[2] = {-1, -1};
    int32_t m_iFirstPoint = 0;
    int32_t m_iChances = 0;
    int32_t m_iNewTitles = 0;
    int32_t m_iVipGrant = 0;
    uint16_t m_aTitles[64] = {};
    int32_t m_iNoTotals = 0;

private:
    void Invalidate();
    void Prepare();
    void OpenWindow();
    void ShowBonusPages();
    void CloseWindow();
    void End();

    static const ScreenPhase<CProRankingChallenge> kPhases[6];
};

CProRankingChallenge* ProRankingChallenge_Create(PnTask* parent, int32_t chances);
int32_t ProRankingChallenge_Open();
int32_t ProRankingChallenge_ShowBonuses();
void ProRankingChallenge_Close();
int32_t ProRankingChallenge_IsEnd();
void ProRankingChallenge_Kill();
CProRankingChallenge* ProRankingChallenge_Get();

// The names of the bonus kinds 0-3, as the result lines print them.
extern const char* const kEventBonusNames[4];
// "name" or, for the first-to-points bonus, "name×count".
// wideDigits: the count in full-width digits (the challenge panel's lines), else half-width.
void EventBonus_Label(int32_t kind, int32_t firstPoints, char* out, int32_t size, int32_t wideDigits = 0);
