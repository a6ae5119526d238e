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
#include "screens/screentask.h"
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

// The states (m_Phase): 0-6 both forms', from 7 each form's own (the numbers the logs speak of).
enum ShortResultState : int32_t {
    SHORTRESULT_OPEN = 0,      // a frame; the common form opens the item-get and title-get screens
    SHORTRESULT_SHOW = 1,      // a frame, then the window
    SHORTRESULT_WAIT_SAVE = 2, // the save begins after 60 frames
    SHORTRESULT_EXTRA = 3,     // the extra presentation
    SHORTRESULT_SAVING = 4,    // the countdown opens once saved
    SHORTRESULT_COUNTDOWN = 5,
    SHORTRESULT_CLOSE = 6, // the window closes
    // the common form's
    SHORTCOM_TITLE_END = 8,
    SHORTCOM_TITLE_ENDED = 9,
    SHORTCOM_ITEM_FRAME = 10,
    SHORTCOM_ITEM_END = 11,
    SHORTCOM_ITEM_ENDED = 12,
    SHORTCOM_WAIT_FRAME = 13,
    SHORTCOM_NEXT_SEQUENCE = 14,
    SHORTCOM_DONE = 15,
    // the easy form's
    SHORTEASY_VIP_CARD = 8,
    SHORTEASY_FINISH = 9,
    SHORTEASY_DONE = 10,
};

// Two of these may be made (the common and the easy form), each remembered in its own slot, so it
// keeps its own guards rather than the one-of-its-kind screen base; its states run on the runner.
class CShortResult : public CPhaseTask<CShortResult> {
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
    ResultSave m_Save;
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
    bool BanksLoaded() const;
    void LoadLayout();
    void ShowWindow();
    void HideWindow();
    void UpdateTitlePage();
    void ShowLicenceTest();
    // The state's row: the shared ones', then the form's.
    void RunStates();

    // the shared states' steps
    void OpenScreens();
    void BeginSave();
    void ShowExtra();
    void AwaitSave();
    void CountDown();
    void EndCountdown();
    // the common form's
    void EndTitleGet();
    void TitleGetEnded();
    void EndItemGet();
    void ItemGetEnded();
    void AskGameOver();
    // the easy form's
    void CloseWindowEasy();
    void VipCardEnded();
    void Finish();
    // the extra presentation's steps (m_Step in SHORTRESULT_EXTRA), by its numbers
    void ExtraBegin();
    void OpenExtraDialog();
    void ExtraTestDialog();
    void ExtraWhenGone(int32_t sprite);
    void ExtraTestGone() { ExtraWhenGone(SHORT_LICENCE_TEST); }
    void ExtraKeptClosed();
    void ExtraNotQualifiedShow();
    void ExtraSlide(int32_t sprite);
    void ExtraNotQualifiedSlide() { ExtraSlide(SHORT_NOT_QUALIFIED); }
    void ExtraNotQualifiedGone() { ExtraWhenGone(SHORT_NOT_QUALIFIED); }
    void ExtraStrippedShow();
    void ExtraStrippedSlide() { ExtraSlide(SHORT_STRIPPED); }
    void ExtraStrippedGone() { ExtraWhenGone(SHORT_STRIPPED); }

    // the rows: the state's number, its name, the state after as a rule, its step each frame
    static const ScreenPhase<CShortResult> kSharedStates[6];
    static const ScreenPhase<CShortResult> kComStates[9];
    static const ScreenPhase<CShortResult> kEasyStates[4];
    static const ScreenPhase<CShortResult> kExtraSteps[14];
    void SetSpChallengeFlag();
};
