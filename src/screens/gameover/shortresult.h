// shortresult.h -- the one-page end-of-game results: the common form a COM battle shows (with the
// gold unlock list, the item-get and title-get screens and its own extra presentation) and the
// easy form of the result top's shortcut (the prizes got, the event extra part, the VIP-card get);
// both show the rank, gold or quiz power, the gain, the result code and the league in one window,
// save the play and count down 10 seconds
#pragma once

#include <cstdint>

#include "displays/plates/titleplate.h"
#include "framework/task/pntask.h"
#include "netcmd/servercommit.h"
#include "render/sprites/sprite.h"
#include "screens/gameover/eventtotalresult.h"
#include "screens/gameover/resultpages.h"
#include "screens/gameover/resultwidgets.h"
#include "screens/items/resultawards.h"
#include "screens/titlematch/resultsave.h"

struct CSysDialog;

enum ShortResultSprite : int32_t {
    SHORT_WINDOW,
    SHORT_RANK,
    SHORT_GOLD,
    SHORT_POWER,
    SHORT_GAIN,
    SHORT_ORDER,
    SHORT_MASTER,
    SHORT_LEAGUE_ICON,
    SHORT_LEAGUE_TEXT,
    SHORT_LICENCE_TEST, // the common form's own extra sprites
    SHORT_NOT_QUALIFIED,
    SHORT_STRIPPED,
    SHORT_SPRITES,
};

enum ShortResultExtra : int32_t {
    SHORT_EXTRA_NONE,
    SHORT_EXTRA_TEST,
    SHORT_EXTRA_KEPT,
    SHORT_EXTRA_NOT_QUALIFIED,
    SHORT_EXTRA_STRIPPED,
};

class CShortResult : public PnTask {
public:
    CShortResult(PnTask* parent, int32_t easy, int32_t skipExtra, BonusChanceResultRing* gotPrizes);
    ~CShortResult() override;
    void Update() override;
    void Draw() override;
    void Kill() override;

    void SetData();
    int32_t UpdateExtra();
    int32_t UpdateSave();

    int32_t m_iEasy = 0;
    int32_t m_iState = 0;
    float m_fStateTime = 0.0f;
    ResultSave m_Save;
    int32_t m_iExtraStep = 0;
    float m_fExtraTime = 0.0f;
    float m_fRemain = 600.0f;
    int32_t m_iCountSecond = 10;
    int32_t m_iSaving = 0, m_iSaveDone = 0, m_iLaidOut = 0, m_iSkipExtra = 0, m_iFinished = 0;
    int32_t m_iSpChallengeFlagSet = 0;

    int32_t m_iRank = 0, m_iProRank = 0;
    uint64_t m_qwExp = 0;
    uint32_t m_dwPower = 0;
    int32_t m_iGain = 0, m_iPowerRank = 0;
    int32_t m_iRankChange = 0, m_iExpChange = 0, m_iPowerChange = 0;
    int32_t m_iResultCode = 0, m_iLeagueMaster = 0, m_iLeague = 0, m_iLeagueChange = 0;
    int32_t m_iHintCount = 0, m_iHintLeague = 0, m_iHintDirection = 0, m_iHintShown = 0;
    int32_t m_iExtraKind = SHORT_EXTRA_NONE, m_iLicenceLevel = 0, m_iLeagueGroup = 0, m_iNotQualifiedLevel = 0;
    int32_t m_iExtraShown = 0;
    int32_t m_iPrizeCount = 0, m_iVipMilestone = 0;
    BonusChanceResultRing* m_pGotPrizes = nullptr;
    GoldUnlockList m_Unlocks = {};
    uint16_t m_Titles[64] = {};
    int32_t m_iTitleCount = 0, m_iShownTitlePage = -1;
    CTitlePlate m_Plates[3];
    CSprite m_Sprites[SHORT_SPRITES];
    CLeaguePlate m_LeaguePlate = {};
    CScrollButtonPair m_ItemPager = {}, m_TitlePager = {};
    CEventTotalResult m_Extra;
    CServerCommit m_Commit;
    CSysDialog* m_pDialog = nullptr;

private:
    void To(int32_t state);
    bool BanksLoaded() const;
    void LoadLayout();
    void ShowWindow();
    void HideWindow();
    void UpdateTitlePage();
    bool UpdateShared();
    void UpdateCom();
    void UpdateEasy();
    void ShowLicenceTest();
    void SetSpChallengeFlag();
};
