// gameresult.h -- the end of a game: the game result top that runs every result page in order and
// saves the play (server commit, IC card) with a 10-second countdown; its values and bonus draws;
// the short results (the common form of a COM battle, the easy form of the shortcut); the
// special-match result; the total result by genre points
//
//   CV2GameResult_Create(flow, doubles);    // RESULT (0) and DOUBLESRESULT (1); it asks for the
//                                           // next sequence itself, the flow removes it
//   V2GameResultCom_New(flow, nullptr);     // RESULT of a COM battle (CPU-battle mode 2)
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "netcmd/servercommit.h"
#include "render/sprites/sprite.h"
#include "render/sprites/toucharea.h"
#include "screens/gameover/resultwidgets.h"
#include "screens/items/resultawards.h"
#include "screens/screentask.h"

class CPlayerData;
struct CSysDialog;
class CResultPage;
class CWeeklyRanking;
class CResultPage2;
class CPairList;
class CLeagueJudgePage;
class CLicenceTestNotice;
class CLicenceTestResult;
class CResultExplain;

// ---- the game result top

// Power, the low 32 bits of Exp, RankV3, ExpMax and the pro rank, all at the start of the game.
struct ResultPageArgs {
    int32_t Power, Exp, RankV3, ExpMax, ProRank;
};
static_assert(sizeof(ResultPageArgs) == 20);

enum GameResultState : int32_t {
    GAMERESULT_OPENING,
    GAMERESULT_SPMATCH,
    GAMERESULT_SETTLE,
    GAMERESULT_DOUBLES,
    GAMERESULT_SHORTCUT_OFFER,
    GAMERESULT_LICENCE_TEST,
    GAMERESULT_PAGES,
    GAMERESULT_PRO_EXPLAIN,
    GAMERESULT_GENRE_POINTS,
    GAMERESULT_TITLE_GET,
    GAMERESULT_ITEM_GET,
    GAMERESULT_SP_CHALLENGE,
    GAMERESULT_SAVE,
    GAMERESULT_SHORTCUT,
    GAMERESULT_END,
};

// The result pages' steps (m_Step while the pages run), by their numbers.
enum ResultPageStep : int32_t {
    RESULTPAGE_TOTAL = 0,
    RESULTPAGE_TOTAL_SHOWN = 1,
    RESULTPAGE_ANSWER_EXPLAIN = 2,
    RESULTPAGE_ANSWER_EXPLAIN_SHOWN = 3,
    RESULTPAGE_SHORTCUT_EXPLAIN = 4,
    RESULTPAGE_SHORTCUT_EXPLAIN_SHOWN = 5,
    RESULTPAGE_PAIR_INFO = 6,
    RESULTPAGE_PAIR_INFO_SHOWN = 7,
    RESULTPAGE_RANKING = 8,
    RESULTPAGE_RANKING_SHOWN = 9,
    RESULTPAGE_COUNT = 10,
    RESULTPAGE_COUNTED = 11,
    RESULTPAGE_LICENCE = 12,
    RESULTPAGE_LICENCE_DIALOG = 13,
    RESULTPAGE_NOTICE = 14,
    RESULTPAGE_NOTICE_SHOWN = 15,
    RESULTPAGE_JUDGE = 16,
    RESULTPAGE_JUDGE_SHOWN = 17,
    RESULTPAGE_CLOSE = 18,
    RESULTPAGE_CLOSED = 19,
    RESULTPAGE_DONE = 20,
};

// The steps of the other states (m_Step), by their numbers.
enum ResultOpeningStep : int32_t {
    RESULTOPENING_WAIT = 0,
    RESULTOPENING_PLATES = 1,
    RESULTOPENING_HOLD = 2,
    RESULTOPENING_HOLD_2 = 3,
    RESULTOPENING_ON = 4,
};
enum ResultSpMatchStep : int32_t {
    RESULTSPMATCH_WAIT = 0,
    RESULTSPMATCH_OPEN = 1,
    RESULTSPMATCH_SHOWN = 2,
    RESULTSPMATCH_CLOSE = 3,
    RESULTSPMATCH_ON = 4,
};
enum ResultSettleStep : int32_t {
    RESULTSETTLE_VALUES = 0,
    RESULTSETTLE_HOLD = 1,
    RESULTSETTLE_HOLD_2 = 2,
    RESULTSETTLE_HOLD_3 = 3,
    RESULTSETTLE_ON = 4,
};
enum ResultLicenceTestStep : int32_t {
    RESULTLICENCE_OPEN = 0,
    RESULTLICENCE_SHOWN = 1,
    RESULTLICENCE_CLOSE = 2,
};
enum ResultProExplainStep : int32_t {
    RESULTPRO_CHECK = 0,
    RESULTPRO_FIRST = 1,
    RESULTPRO_FIRST_SHOWN = 2,
    RESULTPRO_FIRST_CLOSE = 3,
    RESULTPRO_SECOND = 4,
    RESULTPRO_SECOND_SHOWN = 5,
    RESULTPRO_SECOND_CLOSE = 6,
    RESULTPRO_ON = 7,
};
// The title get's and the item get's.
enum ResultGetStep : int32_t {
    RESULTGET_WAIT = 0,
    RESULTGET_OPEN = 1,
    RESULTGET_SHOWN = 2,
    RESULTGET_HOLD = 3,
    RESULTGET_ON = 4,
};
enum ResultSpChallengeStep : int32_t {
    RESULTSPCHALLENGE_CHECK = 0,
    RESULTSPCHALLENGE_OPEN = 1,
    RESULTSPCHALLENGE_SHOWN = 2,
    RESULTSPCHALLENGE_HOLD = 3,
    RESULTSPCHALLENGE_ON = 4,
};
enum ResultSaveStep : int32_t {
    RESULTSAVE_PLAY_TIME = 0,
    RESULTSAVE_GRADE = 1,
    RESULTSAVE_COMMIT = 2,
    RESULTSAVE_COMMITTING = 3,
    RESULTSAVE_COMMITTED = 4,
    RESULTSAVE_CARD = 5,
    RESULTSAVE_CARD_SAVING = 6,
    RESULTSAVE_CARD_SAVED = 7,
    RESULTSAVE_COUNTDOWN = 8,
    RESULTSAVE_COUNTING = 9,
    RESULTSAVE_COUNTED = 10,
    RESULTSAVE_GRADE_CLOSE = 11,
    RESULTSAVE_ON = 12,
};
enum ResultShortcutStep : int32_t {
    RESULTSHORTCUT_CLOSE = 0,
    RESULTSHORTCUT_BONUS = 1,
    RESULTSHORTCUT_BONUS_SHOWN = 2,
    RESULTSHORTCUT_EASY = 3,
    RESULTSHORTCUT_EASY_SHOWN = 4,
    RESULTSHORTCUT_HOLD = 5,
    RESULTSHORTCUT_ON = 6,
};
enum ResultEndStep : int32_t {
    RESULTEND_WAIT = 0,
    RESULTEND_CLOSE = 1,
    RESULTEND_HOLD = 2,
    RESULTEND_HOLD_2 = 3,
    RESULTEND_NEXT = 4,
};

// The shortcut button's states (m_Shortcut).
enum ResultButtonState : int32_t {
    RESULTBUTTON_WAIT = 0,
    RESULTBUTTON_ACTIVE = 1,
    RESULTBUTTON_INACTIVE = 2,
    RESULTBUTTON_TIMED = 3,
    RESULTBUTTON_LEAVING = 4,
    RESULTBUTTON_GONE = 5,
};

// The state (m_Phase) runs its table of steps (m_Step) on the base's runner: each change of state
// starts its steps at step 0.
class CV2GameResult : public CScreenTask<CV2GameResult> {
public:
    CV2GameResult(PnTask* parent, int32_t doubles);
    ~CV2GameResult() override;
    void Update() override;
    void Draw() override;
    void Kill() override;

    // The values of the play (gameresultvalues.cpp).
    void InitStartValues();
    void SettlePlay();
    void UpdateResultValues();
    // The closing of every page (the shortcut's first step, the end, the genre points' request).
    void CloseParts();
    void HideShortcut();
    void SetShortcutActive(int32_t on);

    int32_t m_iLaidOut = 0;
    float m_fRemain = 600.0f;
    int32_t m_iCountSecond = 10;

    // The start and result values.
    int32_t m_iAnswerExplain = 0, m_iShortcutExplain = 0, m_iPairInfo = 0;
    int32_t m_iRankStart = 0, m_iRankAfter = 0, m_iProRankStart = 0, m_iLeague = 0;
    int32_t m_iPowerStart = 0;
    uint64_t m_qwExpStart = 0, m_qwExpAfter = 0;
    uint64_t m_RankThresholds[41] = {};
    int32_t m_ProPowerThresholds[10] = {};
    uint32_t m_dwExpMaxStart = 0;
    int32_t m_iLicenceStart = 0, m_iLicenceAfter = 0;
    int32_t m_iPromotionOffer = 0;
    int32_t m_PairStart[5] = {}, m_PairAfter[5] = {};
    BonusChanceResultRing m_GotPrizes;
    const BonusChanceConditionList* m_pMoney = nullptr;

    int32_t m_iShortcutTaken = 0;
    CSprite m_LeaguePlate[2]; // the league plate and its text
    CResultPage2* m_pTotalPage = nullptr;
    CPairList* m_pPairList = nullptr;
    CLeagueJudgePage* m_pJudge = nullptr;
    CLicenceTestNotice* m_pNotice = nullptr;
    CLicenceTestResult* m_pLicenceTest = nullptr;
    CResultExplain* m_pExplain[2] = {};
    CResultPage* m_pDetail = nullptr;
    CWeeklyRanking* m_pWeekly = nullptr; // the pro player's detail: the weekly pro-ranking result
    CServerCommit m_Commit;
    int32_t m_iDoubles = 0, m_iTrunkStarted = 0;
    CSysDialog* m_pDialog = nullptr;

    CSprite m_Button;
    CTouchArea m_Touch;
    int32_t m_iButtonOffered = 0;
    // The shortcut button's states (ResultButtonState): a part of the screen on the parts' runner.
    class CShortcutButton : public CPhaseRunner<CShortcutButton> {
    public:
        explicit CShortcutButton(CV2GameResult& screen) : m_rScreen(screen) {}
        // The timer advances, then the state's row runs.
        void Update();
        // Into a state from the screen (the timer is left as it is).
        void Go(int32_t state) { ChangePhase(kStates, state); }
        // Whole frames, each frame's delta truncated (a slow frame of 1.5 counts 1): not the runner's
        // clock, which counts the delta whole; and a change of state keeps it unless it is cleared.
        int32_t m_iTimer = 0;

    private:
        // The states' steps, in the order of their table.
        void Waits();
        void Touched();
        void TimedOut();
        void Left();
        CV2GameResult& m_rScreen;
        static const ScreenPhase<CShortcutButton> kStates[4];
    };
    CShortcutButton m_Shortcut{*this};

private:
    using Row = ScreenPhase<CV2GameResult>;
    bool PartnerMatches() const;
    void CreateTrunks();
    void StartTrunks();
    // Into a state other than its row's state after (ChangePhase).
    void Go(int32_t state);
    void OpenSkipBar();
    void LoadLayout();
    bool BanksLoaded() const;

    // The states, in the order of their table: each runs its table of steps, or waits itself.
    void RunOpening() { RunSteps(kOpeningSteps); }
    void RunSpMatch() { RunSteps(kSpMatchSteps); }
    void RunSettle() { RunSteps(kSettleSteps); }
    void DoublesShown();
    void OfferShortcutStep();
    void RunLicenceTest() { RunSteps(kLicenceTestSteps); }
    void RunPages() { RunSteps(kPageSteps); }
    void RunProExplain() { RunSteps(kProExplainSteps); }
    void GenrePointsShown();
    void RunGetScreen() { RunSteps(kGetSteps); }
    void RunSpChallenge() { RunSteps(kSpChallengeSteps); }
    void RunSave() { RunSteps(kSaveSteps); }
    void RunShortcut() { RunSteps(kShortcutSteps); }
    void RunEnd() { RunSteps(kEndSteps); }
    static const Row kPhases[15];

    // The opening's steps.
    void OpeningWaited();
    void ShowPlates();
    void OpeningDone();
    static const Row kOpeningSteps[5];
    // The special-match result's.
    void OpenSpMatch();
    void SpMatchShown();
    void CloseSpMatch();
    void SpMatchDone();
    static const Row kSpMatchSteps[5];
    // The settling's.
    void SettleValues();
    void SettleDone();
    static const Row kSettleSteps[5];
    // The licence test result's.
    void OpenLicenceTest();
    void LicenceTestShown();
    void CloseLicenceTest();
    static const Row kLicenceTestSteps[3];
    // The pages' steps, in the order of their table.
    void OpenTotalPages();
    void TotalPageShown();
    void OpenExplainPage();
    void ExplainPageShown();
    void OpenPairInfo();
    void PairInfoShown();
    void OpenRankingPage();
    void RankingPageShown();
    void StartTotalCount();
    void TotalCounted();
    void LicenceCheck();
    void LicenceDialogShown();
    void OpenLicenceNotice();
    void LicenceNoticeShown();
    void StartJudge();
    void JudgeShown();
    void CloseTotalPage();
    void TotalPageClosed();
    void PagesDone();
    static const Row kPageSteps[21];
    // The pro ranking's explanations.
    void ProExplainCheck();
    void OpenFirstExplain();
    void ProExplainShown();
    void CloseFirstExplain();
    void OpenSecondExplain();
    void CloseSecondExplain();
    void ProExplainDone();
    static const Row kProExplainSteps[8];
    // The title get's and the item get's (which of them: the state).
    bool ItemGet() const { return m_Phase.Phase() == GAMERESULT_ITEM_GET; }
    void OpenGetScreen();
    void GetScreenShown();
    void GetScreenDone();
    static const Row kGetSteps[5];
    // The special challenge's.
    void SpChallengeCheck();
    void OpenSpChallenge();
    void SpChallengeShown();
    void CloseSpChallenge();
    void SpChallengeDone();
    static const Row kSpChallengeSteps[5];
    // The save's.
    void SavePlayTime();
    void OpenGrade();
    void StartCommitStep();
    void Committing();
    void DialogClosed();
    void StartCardSaveStep();
    void CardSaving();
    void OpenCountdownStep();
    void Counting();
    void CloseSkipBarStep();
    void CloseGrade();
    void SaveDone();
    static const Row kSaveSteps[13];
    // The shortcut's.
    void ShortcutClose();
    void ShortcutBonus();
    void ShortcutBonusShown();
    void OpenEasyResult();
    void EasyResultShown();
    void ShortcutDone();
    static const Row kShortcutSteps[7];
    // The end's.
    void EndNext();
    static const Row kEndSteps[5];

    void OfferShortcut();
    void UpdateButton();
    void NewTotalPage();
    void OpenTotalPage();
    ResultPageArgs PageArgs() const;
    void StepMapStamps(CPlayerData* p);
};

// The screen (made when none is up) under the parent; the one up otherwise.
CV2GameResult* CV2GameResult_Create(PnTask* parent, int32_t doubles);
// 1 when no screen is up (from its kill on).
int32_t CV2GameResult_IsGone();
CV2GameResult* CV2GameResult_Get();
void CV2GameResult_SetShortcutActive(int32_t on);
void CV2GameResult_SetLeague(int32_t league);
void CV2GameResult_ShowLeaguePlate();
void CV2GameResult_CloseParts();
// 1 while a map-stamp reward (a region completed, a lap's goal before the fifth) is to be shown.
int32_t GameResult_IsMapStampRewardPending();

// ---- the short results (shortresult.cpp)

// The common form a COM battle's RESULT opens; it asks for GAMEOVER2 at its end.
void V2GameResultCom_New(PnTask* parent, const void* skipExtra);
void V2GameResultCom_Delete();
int32_t V2GameResultCom_IsEnd();
// The easy form the result top's shortcut opens; it raises a finished flag its creator polls.
void V2GameResultEasy_New(PnTask* parent, int32_t skipExtra, BonusChanceResultRing* gotPrizes);
int32_t V2GameResultEasy_IsEnd();
void V2GameResultEasy_Delete();
class CShortResult;
CShortResult* V2GameResultCom_Get();
CShortResult* V2GameResultEasy_Get();

// ---- the special-match result (smresult.cpp)

void New_V2SmResult(PnTask* parent);
int32_t V2SmResult_IsEnd();
void Delete_V2SmResult();
class V2SmResult;
V2SmResult* V2SmResult_Get();

// ---- the total result by genre points (totalresultgp.cpp)

void TotalResultGP_Create(PnTask* parent);
void TotalResultGP_SetResult();
void TotalResultGP_Start();
int32_t TotalResultGP_IsEnd();
class CTotalResultGP;
CTotalResultGP* TotalResultGP_Get();
