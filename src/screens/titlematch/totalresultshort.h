// totalresultshort.h -- CTotalResultShort: the one-page result a player of rank 40 or more sees at
// the end of a play: rank and its change, quiz power and this play's gain, the league, the prizes
// and titles got (in pages), the weekly power with the next border of the weekly distribution and
// the extra part; it commits and saves the play, grants VIP days for title milestones and shows
// the title-get screen for such a grant
//
//   TotalResultShort_Create(parent, extraSkip, prizeRing);   // the game result's shortcut
//   ... until TotalResultShort_IsEnd(): TotalResultShort_Kill();
//
// States: 0 loading, 1 border (at most 3600 frames from construction) and layout, 2 panels in
// (30 frames), 3 the extra part, 4 the save, 5 showing (600 frames), 6 panels out (30 frames and
// the title-get screen of a grant), 7 closing (10 frames, then the end flag). A skip cuts 2, 5, 6.
#pragma once

#include <cstdint>

#include "displays/plates/titleplate.h"
#include "framework/task/pntask.h"
#include "netcmd/servercommit.h"
#include "netcmd/weeklysectorstatus.h"
#include "render/sprites/spritegroup.h"
#include "screens/gameover/eventtotalresult.h"
#include "screens/gameover/resultwidgets.h"
#include "screens/screentask.h"
#include "screens/titlematch/resultsave.h"

struct BonusChanceResultRing;
struct CSysDialog;

constexpr int32_t TOTALRESULT_SHORT_LAYOUT = 144;

enum TotalShortPanel : int32_t { TSPANEL_RANK, TSPANEL_EXP, TSPANEL_POWER, TSPANEL_LEAGUE, TSPANEL_PLATES, TSPANELS };

// The screen's phases.
enum TotalShortPhase : int32_t {
    TRS_LOAD = 0,
    TRS_BORDER = 1,
    TRS_PANELS_IN = 2,
    TRS_EXTRA = 3,
    TRS_SAVE = 4,
    TRS_SHOWING = 5,
    TRS_PANELS_OUT = 6,
    TRS_CLOSING = 7,
};

class CTotalResultShort : public CScreenTask<CTotalResultShort> {
public:
    CTotalResultShort(PnTask* parent, BonusChanceResultRing* prizes);
    ~CTotalResultShort() override;
    void Update() override;
    void Draw() override;

    void SetExtraSkip(int32_t skip);
    void SetData();
    void CalcPowerGain(CPlayerData* p);
    void EstimateBorder();
    void DrawTexts();
    int32_t SaveStep();
    void SetSaveStep(int32_t step) { m_Save.SetStep(step); }

    int32_t m_iEnd = 0;
    CSpriteGroup m_Sprites;
    CScrollButtonPair m_ItemPager = {}, m_TitlePager = {};
    int32_t m_iLayoutReady = 0;
    // The border's time limit counts from the construction: the frames the load took count in it.
    float m_fLoadFrames = 0.0f;
    int32_t m_aCommand[TSPANELS] = {-1, -1, -1, -1, -1};
    int32_t m_iPro = 0;
    // The result data.
    int32_t m_iRank = 0, m_iPower = 0, m_iRankChange = 0, m_iPowerChange = 0;
    BonusChanceResultRing* m_pPrizes = nullptr;
    int32_t m_iPrizeCount = 0, m_iTitleCount = 0, m_iTitlePage = -1, m_iVipGrant = 0;
    uint16_t m_aTitles[64] = {};
    int32_t m_iResultCode = 0, m_iLeagueMaster = 0, m_iLeague = 0, m_iLeagueChange = 0;
    int32_t m_iForecastStep = 0, m_iForecastLeague = 0, m_iForecastUp = 0, m_iForecast = 0;
    int32_t m_iWeeklyPower = 0, m_iPowerRate = 10, m_iClass = 99;
    int32_t m_iBorderDone = 0, m_iBorderPower = -1, m_iPowerToBorder = -1, m_iBorderPercent = -1, m_iProvRank = -1;
    int32_t m_aTargets[4] = {};
    int32_t m_iValid = 0;
    WeeklySectorReq m_Req;
    int32_t m_iPowerGain = 0;
    CTitlePlate m_Plates[3];
    int32_t m_aPlateTitle[3] = {}; // the title each plate was last set to
    CEventTotalResult m_Extra;
    CServerCommit m_Commit;
    ResultSave m_Save;
    CSysDialog* m_pDialog = nullptr;
    int32_t m_iSaveRequested = 0, m_iSaveFinished = 0;
    int32_t m_iSpChallengeMarked = 0;

private:
    void AllCommands(int32_t command);
    void WaitForBank();
    void LoadDone();
    float BorderFrames() const;
    void Border();
    void BorderDone();
    void PanelsIn();
    void PanelsInEnd();
    void Extra();
    void WaitForSave();
    void Showing();
    void ShowingEnd();
    void PanelsOut();
    void Closing();
    void BuildLayout();
    void RunCommands();
    void RunPanel(int32_t panel, int32_t command);
    void SetPlates();
    void MarkSpChallenge();
    void Skip();

    static const ScreenPhase<CTotalResultShort> kPhases[8];
};

CTotalResultShort* TotalResultShort_Create(PnTask* parent, int32_t extraSkip, BonusChanceResultRing* prizes);
int32_t TotalResultShort_IsEnd();
void TotalResultShort_Kill();
CTotalResultShort* TotalResultShort_Get();
