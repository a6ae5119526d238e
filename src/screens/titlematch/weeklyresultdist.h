// weeklyresultdist.h -- the distribution notice of a closed weekly pro ranking: the week, the final
// power and position, the ratio, the class's distribution graph with the player's and the nearest
// borders' balloons, the rate the result earns for next week, the border reached or missed, and for
// the weekly top ten the bonus with its voice and message box
//
// The notices create it once per closed week, wait for WeeklyResultDist_IsEnd and kill it.
#pragma once

#include <cstdint>

#include "app/dialog/sysdialog.h"
#include "framework/prop/pnstring.h"
#include "netcmd/weeklysectorstatus.h"
#include "render/sprites/spritegroup.h"
#include "screens/screentask.h"

enum WeeklyDistMessage : int32_t {
    WDIST_MSG_NONE = 0,
    WDIST_MSG_FAILED = 1, // the request failed or never answered
    WDIST_MSG_EMPTY = 2,  // nobody above sector 0
    WDIST_MSG_GRAPH = 4,
};

// A bonus border: kind 0 none, else the record's kind, percentage and power.
struct WeeklyDistBorder {
    int32_t kind, percent, power;
};

// The notice's phases: its group and the distribution fetched (3600 frames at most), the window
// shown (90), the bonus messages (600, or a skip), the top ten's message box, closing (30, then
// the notice kills itself).
enum WeeklyDistPhase : int32_t {
    WDIST_FETCH = 1,
    WDIST_SHOW = 2,
    WDIST_BONUS = 3,
    WDIST_TOP_TEN = 4,
    WDIST_CLOSE = 5,
};

// Its own guard, not the screen base's: the notices wait for it to be gone (WeeklyResultDist_IsEnd
// turns true at its destruction, not at its kill).
class CWeeklyResultDist : public CPhaseTask<CWeeklyResultDist> {
public:
    CWeeklyResultDist(PnTask* parent, int32_t rankingId, int32_t award, int32_t power, int32_t position, int32_t ratio,
                      int32_t percentile, int32_t startDate, int32_t endDate);
    ~CWeeklyResultDist() override;
    void Update() override;
    void Draw() override;
    void Kill() override;

    void BuildGraph(const WeeklySectorBorder (&borders)[WEEKLY_BORDERS]);

    CSpriteGroup m_Sprites;
    bool m_bSprites = false;
    WeeklySectorReq m_SectorReq;
    CSysDialog* m_pDialog = nullptr;
    int32_t m_iMessage = WDIST_MSG_NONE;
    float m_fSoundDelay = 0.0f; // its own: the cue 16 frames after the bonus messages runs on into the close
    int32_t m_iRankingId = 0;
    int32_t m_iAward = 0;
    int32_t m_iPower = 0;
    int32_t m_iPosition = 0;
    int32_t m_iRatio = 0;
    int32_t m_iStartDate = 0, m_iEndDate = 0;
    PnString m_DateText;
    int32_t m_iPercentile = 0;
    int32_t m_iMissedBorder = 0;
    int32_t m_iReachedBorder = 0;
    int32_t m_iRate = 10;
    int32_t m_iTopTenBonus = 0;
    int32_t m_bLicence = 0;
    float m_fTopTenCountdown = 0.0f;
    float m_aGraph[WEEKLY_SECTORS][2] = {};
    int32_t m_iMaxCount = 0;
    int32_t m_iLastSector = 0;
    int32_t m_aSectorCount[WEEKLY_SECTORS] = {};
    WeeklyDistBorder m_Upper{}, m_Lower{};

private:
    // Into a phase, with what its row does as it is entered.
    void Enter(int32_t phase) { ChangePhase(kPhases, phase); }
    // What each phase does as it is entered.
    void RequestBank();
    void OpenWindow();
    void OpenTopTenBox();
    void SlideOut();
    // The phases' steps.
    void Fetch();
    void ShowBonus();
    void WaitForBox();
    void Close();
    static const ScreenPhase<CWeeklyResultDist> kPhases[5];
    int32_t Class() const;
    void ShowFigures();
    void ShowBalloons();
    void ShowBonusMessages();
    void ShowTopTen();
    void Countdowns();
    void DrawTexts();
    void DrawBorderTexts(int32_t sprite, const WeeklyDistBorder& border);
};

void WeeklyResultDist_Create(PnTask* parent, int32_t rankingId, int32_t award, int32_t power, int32_t position,
                             int32_t entrants, int32_t ratio, int32_t percentile, int32_t startDate, int32_t endDate);
// True when no screen exists (it kills itself at its end).
bool WeeklyResultDist_IsEnd();
void WeeklyResultDist_Kill();
CWeeklyResultDist* WeeklyResultDist_Get();
