// gameresult.cpp -- the game result top: its states in order (opening, special-match result,
// settling, doubles result, shortcut offer, licence test, the page sequence, pro explanations,
// genre points, title and item get, special challenge, save with the countdown, the shortcut
// path, the end), the shortcut button and the save of the play
#include "screens/gameover/gameresult.h"

#include <initializer_list>

#include "app/config/configmgr.h"
#include "app/dialog/sysdialog.h"
#include "app/frametimer.h"
#include "app/links.h"
#include "devices/iccardmgr.h"
#include "displays/chara/chara.h"
#include "displays/chara/chrscene.h"
#include "displays/chara/chrtrunk.h"
#include "displays/ingame/guide.h"
#include "displays/ingame/standins.h"
#include "displays/widgets/generalbar.h"
#include "game/game.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/screenfade.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/entry/itemget.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/skipbar.h"
#include "screens/gameover/internal/resultkit.h"
#include "screens/gameover/internal/saveplay.h"
#include "screens/gameover/resultpages.h"
#include "screens/items/itemget.h"
#include "screens/items/titles.h"
#include "screens/notices/notices.h"
#include "screens/notices/spchallengescreens.h"
#include "screens/screentask.h"
#include "screens/titlematch/prorankingnotice.h"
#include "screens/titlematch/weeklyranking.h"

using namespace gameover;

namespace {

// Order matters here: BankCount takes the first three for a single game and the fourth as well in
// doubles, so the doubles bank has to stay last and a bank needed by both kinds of game goes
// before it.
const char* const kBanks[] = {"v2_gameresult", "titleplate_b", "v2_gameresult_easyinfo", "doubles_result"};
constexpr char kButtonChart[] = "v2_gameresult_easyinfo/PXC/Wzv2_TotalResult_Short_First";
constexpr char kButtonAnim[] = "v2_gameresult_easyinfo/PXA/TotalResult_Short_First_Button_Short_Cut";
constexpr char kButtonTexture[] = "v2_gameresult_easyinfo/TEX/Wzv2_TotalResult_Short_First";
constexpr char kButtonGroup[] = "gameresult/v2_shortcut_button";
constexpr int32_t kButtonPriority = 4998;
constexpr float kOpenWait = 10.0f;
constexpr float kEndWait = 60.0f;

// The constructor's requests, the poll in BanksLoaded and the destructor's frees use this same
// count, which keeps requests and frees in balance. That holds as long as m_iDoubles keeps its
// value for the screen's whole life. Example: doubles 0 gives 3, so indices 0 to 2 are loaded;
// doubles 1 gives 4, indices 0 to 3.
int32_t BankCount(int32_t doubles) { return doubles != 0 ? 4 : 3; }

} // namespace

// Construction only starts things: the banks are requested here, but the sprites are set up later,
// in LoadLayout, once Update finds the banks loaded. The league judge page and the genre points
// screen are created now although they are started much later, in StartJudge and ProExplainDone.
CV2GameResult::CV2GameResult(PnTask* parent, int32_t doubles) : CScreenTask(parent)
{
    m_pMoney = BonusChance_GetConditionList();
    ResultLeaguePlate_Init(m_LeaguePlate);
    // Has to be set before CreateTrunks and the bank loop below, since both read it to tell a
    // single game from doubles.
    m_iDoubles = doubles;
    TouchArea_Init(&m_Touch);
    CreateTrunks();
    TotalResultGP_Create(this);
    m_pJudge = new CLeagueJudgePage(this);
    LeagueJudgePage_SetData(m_pJudge);
    // Taken before SettleValues settles the play, so that PageArgs can give the total page the
    // value from before this game. Without an own player the field keeps what it had.
    if (CPlayerData* p = Game_GetMyPlayerData()) {
        m_dwExpMaxStart = p->m_ICCardData.m_PlayerStatus.ExpMax;
    }
    InitStartValues();
    // Its banks stay loaded until the screen is deleted, when its sprites go with it.
    for (int32_t i = 0; i < BankCount(m_iDoubles); ++i) {
        // The destructor frees these with the same index range.
        DataBankMgr_ReqLoad(kBanks[i], 0, 0);
    }
    const GeneralBarParam bar{9};
    GeneralBar_SendCommand(1, GENERALBAR_OPEN, &bar);
    ChrMgr_SetPartsVisible(0, 1);
    // The doubles flag itself is the visibility for index 1: a single game shows index 0 alone,
    // doubles shows 0 and 1, and indices 2 and 3 stay off in both.
    ChrMgr_SetPartsVisible(1, m_iDoubles);
    ChrMgr_SetPartsVisible(2, 0);
    ChrMgr_SetPartsVisible(3, 0);
    SkipBar_Reset();
    // Turned back on in the destructor, so the setting lasts as long as this screen does.
    GuideMgr_SetErrorEnable(0);
    SoundMgr_PlayBgm(kResultBgm);
    ScreenFade_Start(3, 0, 16.0f);
    ChrMgr_SetPerSeatLayer(0);
    Game_SetCardSaveFailed(0);
}

// Undoes what the constructor and the states left behind: the dialog that may still be up, the
// general bar, the banks, the skip bar, the guide's error setting, the touch area and the league
// plate.
CV2GameResult::~CV2GameResult()
{
    CloseDialog(&m_pDialog);
    const GeneralBarParam off{-1};
    GeneralBar_SendCommand(1, GENERALBAR_CHANGE, &off);
    GeneralBar_SendCommand(2, GENERALBAR_CHANGE, &off);
    for (int32_t i = 0; i < BankCount(m_iDoubles); ++i) {
        DataBankMgr_ReqFree(kBanks[i], 0);
    }
    // The states close the bar at their own points, and the screen may be removed between them, so
    // it is closed here once more.
    SkipBar_Close(0);
    GuideMgr_SetErrorEnable(1);
    TouchArea_Destroy(&m_Touch);
    ResultLeaguePlate_Release(m_LeaguePlate);
}

// The fade is started before the base class ends the task.
void CV2GameResult::Kill()
{
    ScreenFade_Start(4, 0, 8.0f);
    CScreenTask::Kill();
}

// The partner matches when the two are one store's pair (no CPU partner, a user id each): only
// such a pair keeps a pair record, so only it sees the doubles result and its plates.
bool CV2GameResult::PartnerMatches() const
{
    // A comparison result of 0 means a match, hence the == 0. The partner is looked up by position
    // 1, which has to be turned into a member number first, as the seats are indexed by member.
    return Game_ComparePlayers(Game_GetMyPlayerData(), Game_GetSeatPlayerData(Game_PosToMemberNo(1))) == 0;
}

// Jumps to a state of the caller's choice, whereas GoOn follows the next state named in the
// current row. Branches such as the end of the settling need this one.
void CV2GameResult::Go(int32_t state) { ChangePhase(kPhases, state); }

// Keeps the bar's priority and place the same wherever it is reopened, and has the form of a row's
// leave, which is how the licence dialog step uses it.
void CV2GameResult::OpenSkipBar() { SkipBar_Open(kSkipPriority, kSkipX, kSkipY); }

// The avatars' displays under the game: the own one, and in doubles the partner's beside it when
// the two are one store's pair.
void CV2GameResult::CreateTrunks()
{
    // The displays are made children of the screen's grandparent, not of the screen. With no
    // parent, or a parent without one of its own, none are created here.
    PnTask* grand = GetParent() != nullptr ? GetParent()->GetParent() : nullptr;
    if (grand == nullptr) {
        return;
    }
    if (m_iDoubles != 0 && PartnerMatches()) {
        new_ChrTrunkMgr(grand, 1);
    } else {
        // Without a matching partner the second display is removed before the manager is made for
        // one avatar; a doubles game whose partner does not match takes this path too.
        ChrTrunkMgr_DeleteSub();
        new_ChrTrunkMgr(grand, 0);
    }
}

// Called at the top of Update on each frame, ahead of the wait for the banks, so the avatars can
// start while the layout is still loading. m_iTrunkStarted makes the start happen once.
void CV2GameResult::StartTrunks()
{
    if (m_iTrunkStarted != 0 || ChrTrunkMgr_IsReady(1) == 0) {
        return;
    }
    ChrTrunkMgr_Start(0);
    // The same test as in CreateTrunks: display 1 is started just in the case where it was asked
    // for.
    if (m_iDoubles != 0 && PartnerMatches()) {
        ChrTrunkMgr_Start(1);
    }
    m_iTrunkStarted = 1;
}

// Stops at the first bank that is not in yet; Update asks again on the next frame.
bool CV2GameResult::BanksLoaded() const
{
    for (int32_t i = 0; i < BankCount(m_iDoubles); ++i) {
        if (DataBankMgr_IsLoaded(kBanks[i]) == 0) {
            return false;
        }
    }
    return true;
}

// Needs the banks loaded, because the plate and the button take their charts, animations and
// textures from them. Setting m_iLaidOut opens the way for the states in Update and for Draw, and
// the fade is started after the sprites are ready.
void CV2GameResult::LoadLayout()
{
    ResultLeaguePlate_Setup(m_LeaguePlate, 5000);
    SetupSprite(&m_Button, kButtonChart, kButtonAnim, kButtonTexture, 0, 5000);
    m_Button.SetPriority(kButtonPriority);
    m_iLaidOut = 1;
    ScreenFade_Start(1, 0, 16.0f);
}

// Runs in a fixed order: displays, banks, layout, then the state's row, and last the sprites, the
// dialog and the shortcut button. Nothing of the state sequence runs until both the banks and the
// layout are done.
void CV2GameResult::Update()
{
    StartTrunks();
    if (!BanksLoaded()) {
        return;
    }
    if (m_iLaidOut == 0) {
        LoadLayout();
        // The frame that lays out runs no state, so the opening's wait of 10 frames starts
        // counting on the following one.
        return;
    }
    // The skip bar's touch is read once the frame is counted: the step after it counts from the next.
    RunRows(kPhases);
    // The skip is read here for the save's countdown alone. Example: a touch after 200 of the
    // 1,200 frames moves on to the counted step, whose leave closes the bar, and the grade is then
    // closed as it would be after a full countdown.
    if (m_Phase.Phase() == GAMERESULT_SAVE && m_Step.Phase() == RESULTSAVE_COUNTING && SkipBar_CheckSkip() != 0) {
        ChangeStep(RESULTSAVE_COUNTED);
    }
    // The league plate belongs to single games. LoadLayout sets it up in both kinds, but showing,
    // updating, hiding and drawing it are each guarded by this same test.
    if (m_iDoubles == 0) {
        ResultLeaguePlate_Update(m_LeaguePlate);
    }
    m_Button.Evaluate(0);
    m_Button.UpdateScaled(1.0f);
    // Stepped after the rows: the steps that wait for m_pDialog to become null notice a dialog
    // that closes here on the next frame.
    StepDialog(&m_pDialog);
    // Comes after the rows, so the button sees the state the screen has reached in this frame.
    // When a touch switches the screen to the shortcut, that state's first step runs on the next
    // frame.
    UpdateButton();
}

// The states: each row its state number, its name and what it does each frame (most run their steps;
// each change of state starts them at step 0). No state has frames of its own: each waits for its
// steps, or for the page it polls, to end it.
const ScreenPhase<CV2GameResult> CV2GameResult::kPhases[] = {
    {GAMERESULT_OPENING, "opening", 0.0f, GAMERESULT_SPMATCH, &CV2GameResult::RunOpening},
    {GAMERESULT_SPMATCH, "special match", 0.0f, GAMERESULT_SETTLE, &CV2GameResult::RunSpMatch},
    {GAMERESULT_SETTLE, "settle", 0.0f, GAMERESULT_SHORTCUT_OFFER, &CV2GameResult::RunSettle},
    {GAMERESULT_DOUBLES, "doubles", 0.0f, GAMERESULT_PAGES, &CV2GameResult::DoublesShown},
    {GAMERESULT_SHORTCUT_OFFER, "shortcut offer", 0.0f, GAMERESULT_LICENCE_TEST, &CV2GameResult::OfferShortcutStep},
    {GAMERESULT_LICENCE_TEST, "licence test", 0.0f, GAMERESULT_PAGES, &CV2GameResult::RunLicenceTest},
    {GAMERESULT_PAGES, "pages", 0.0f, GAMERESULT_PRO_EXPLAIN, &CV2GameResult::RunPages},
    {GAMERESULT_PRO_EXPLAIN, "pro explain", 0.0f, GAMERESULT_GENRE_POINTS, &CV2GameResult::RunProExplain},
    {GAMERESULT_GENRE_POINTS, "genre points", 0.0f, GAMERESULT_TITLE_GET, &CV2GameResult::GenrePointsShown},
    {GAMERESULT_TITLE_GET, "title get", 0.0f, GAMERESULT_ITEM_GET, &CV2GameResult::RunGetScreen},
    {GAMERESULT_ITEM_GET, "item get", 0.0f, GAMERESULT_SP_CHALLENGE, &CV2GameResult::RunGetScreen},
    {GAMERESULT_SP_CHALLENGE, "special challenge", 0.0f, GAMERESULT_SAVE, &CV2GameResult::RunSpChallenge},
    {GAMERESULT_SAVE, "save", 0.0f, GAMERESULT_END, &CV2GameResult::RunSave},
    {GAMERESULT_SHORTCUT, "shortcut", 0.0f, GAMERESULT_ITEM_GET, &CV2GameResult::RunShortcut},
    {GAMERESULT_END, "end", 0.0f, GAMERESULT_END, &CV2GameResult::RunEnd},
};

// ---- the opening

// The steps, as all the states': a step's first run is the frame after its change (a step that waits
// for something from its first run waits "after a frame"); a row's work as its frames end is its leave.
const ScreenPhase<CV2GameResult> CV2GameResult::kOpeningSteps[] = {
    {RESULTOPENING_WAIT, "wait", kOpenWait, RESULTOPENING_PLATES, &CV2GameResult::OpeningWaited},
    {RESULTOPENING_PLATES, "plates", kNextFrame, RESULTOPENING_HOLD, nullptr, nullptr, &CV2GameResult::ShowPlates},
    {RESULTOPENING_HOLD, "hold", kNextFrame, RESULTOPENING_HOLD_2, nullptr},
    {RESULTOPENING_HOLD_2, "hold 2", kNextFrame, RESULTOPENING_ON, nullptr},
    {RESULTOPENING_ON, "on", kNextFrame, RESULTOPENING_ON, &CV2GameResult::OpeningDone},
};

// A special player's play is settled at once and saved; any other goes on to the plates.
void CV2GameResult::OpeningWaited()
{
    CPlayerData* p = Game_GetMyPlayerData();
    // StepOver is false until the row's wait has passed, so nothing is settled early. For a
    // special player the value is calculated and then applied, in that order, and the sequence
    // jumps straight to the save: no pages, no title or item screens. A missing player or an id of
    // 0 falls through, and the row leads on to the plates.
    if (StepOver() && p != nullptr && p->m_ICCardData.m_PlayerStatus.SpPlayerId != 0) {
        if (m_iDoubles != 0) {
            p->CalcDoublesResult();
            p->ApplyDoublesResult();
        } else {
            p->CalcGameResult();
            p->ApplyGameResult();
        }
        Go(GAMERESULT_SAVE);
    }
}

// Runs once, as the plates step ends. A single game shows the league last given through
// CV2GameResult_SetLeague; a doubles game without a matching partner shows no plate at all.
void CV2GameResult::ShowPlates()
{
    if (m_iDoubles == 0) {
        ResultLeaguePlate_Show(m_LeaguePlate, m_iLeague);
    } else if (PartnerMatches()) {
        DoublesNamePlate_Create(this);
    }
}

void CV2GameResult::OpeningDone()
{
    if (!StepOver()) {
        return;
    }
    // Decided once, on the frame the step is over. A doubles game whose name plate is ready passes
    // over the special-match result and opens the skip bar itself; in the other cases GoOn follows
    // the row to the special match.
    if (m_iDoubles != 0 && DoublesNamePlate_IsReady() != 0) {
        OpenSkipBar();
        Go(GAMERESULT_SETTLE);
    } else {
        GoOn();
    }
}

// ---- the special-match result

const ScreenPhase<CV2GameResult> CV2GameResult::kSpMatchSteps[] = {
    {RESULTSPMATCH_WAIT, "wait", kNextFrame, RESULTSPMATCH_OPEN, nullptr},
    {RESULTSPMATCH_OPEN, "open", kNextFrame, RESULTSPMATCH_SHOWN, nullptr, nullptr, &CV2GameResult::OpenSpMatch},
    {RESULTSPMATCH_SHOWN, "shown", 0.0f, RESULTSPMATCH_CLOSE, &CV2GameResult::SpMatchShown},
    {RESULTSPMATCH_CLOSE, "close", kNextFrame, RESULTSPMATCH_ON, nullptr, nullptr, &CV2GameResult::CloseSpMatch},
    {RESULTSPMATCH_ON, "on", kNextFrame, RESULTSPMATCH_ON, &CV2GameResult::SpMatchDone},
};

// Created as the open step ends, so the shown step that follows has a screen to poll; CloseSpMatch
// deletes it.
void CV2GameResult::OpenSpMatch() { New_V2SmResult(this); }

// The row has 0 frames and would wait for good by itself: this poll is what moves it on to the
// close step.
void CV2GameResult::SpMatchShown()
{
    if (V2SmResult_IsEnd() != 0) {
        StepOn();
    }
}

void CV2GameResult::CloseSpMatch() { Delete_V2SmResult(); }

// Follows the state's row to the settling; the screen was already deleted one step before.
void CV2GameResult::SpMatchDone()
{
    if (StepOver()) {
        GoOn();
    }
}

// ---- the settling

const ScreenPhase<CV2GameResult> CV2GameResult::kSettleSteps[] = {
    {RESULTSETTLE_VALUES, "values", kNextFrame, RESULTSETTLE_HOLD, nullptr, nullptr, &CV2GameResult::SettleValues},
    {RESULTSETTLE_HOLD, "hold", kNextFrame, RESULTSETTLE_HOLD_2, nullptr},
    {RESULTSETTLE_HOLD_2, "hold 2", kNextFrame, RESULTSETTLE_HOLD_3, nullptr},
    {RESULTSETTLE_HOLD_3, "hold 3", kNextFrame, RESULTSETTLE_ON, nullptr},
    {RESULTSETTLE_ON, "on", kNextFrame, RESULTSETTLE_ON, &CV2GameResult::SettleDone},
};

// Settles the play first and then brings the result values up to date, so the two calls must not
// be swapped. As the leave of a step it runs once, which matters because settling twice would
// count the play twice.
void CV2GameResult::SettleValues()
{
    SettlePlay();
    UpdateResultValues();
}

void CV2GameResult::SettleDone()
{
    if (!StepOver()) {
        return;
    }
    // Created here, long before its state: the item get state does not create the screen but asks
    // it whether there is an item, requests its end and deletes it. The shortcut can reach that
    // state too and relies on this call having been made.
    ItemGet_Create(this, 1, 0, 0);
    if (m_iDoubles == 0) {
        Go(GAMERESULT_SHORTCUT_OFFER);
        return;
    }
    // Doubles games leave the sequence after the item get without passing through the save state,
    // which is where a single game updates its play time, so it is done here.
    Game_UpdatePlayTime();
    if (PartnerMatches()) {
        DoublesResult_Create(this, m_PairStart, m_PairAfter);
        Go(GAMERESULT_DOUBLES);
    } else {
        // Without a pair there is no pair record to show, so the doubles result is left out and
        // the pages come next.
        Go(GAMERESULT_PAGES);
    }
}

// ---- the doubles result, the shortcut's offer

void CV2GameResult::DoublesShown()
{
    // The result is deleted before the state changes; GoOn then leads to the pages, and the skip
    // bar is opened for them. Doubles games never pass through the shortcut offer, so they get no
    // shortcut button.
    if (DoublesResult_IsEnd() != 0) {
        DoublesResult_Delete();
        GoOn();
        OpenSkipBar();
    }
}

// Takes a single frame. The button then lives on beside the following states through UpdateButton,
// and the sequence does not wait for it.
void CV2GameResult::OfferShortcutStep()
{
    OfferShortcut();
    GoOn();
}

// ---- the licence test result

// Each step waits for the licence test result page: its creation, its state word 5, its kill.
const ScreenPhase<CV2GameResult> CV2GameResult::kLicenceTestSteps[] = {
    {RESULTLICENCE_OPEN, "open", 0.0f, RESULTLICENCE_SHOWN, &CV2GameResult::OpenLicenceTest},
    {RESULTLICENCE_SHOWN, "shown", 0.0f, RESULTLICENCE_CLOSE, &CV2GameResult::LicenceTestShown},
    {RESULTLICENCE_CLOSE, "close", 0.0f, RESULTLICENCE_CLOSE, &CV2GameResult::CloseLicenceTest},
};

void CV2GameResult::OpenLicenceTest()
{
    // With no licence test at the start no page is made; the next two steps accept a null page and
    // pass through.
    if (m_iLicenceStart != 0) {
        // Kind 2 when the licence value is still set after the play, else 1 when the rank did not
        // rise and 0 when it did. Example with the value cleared: rank 39 to 40 gives 0, rank 39
        // to 39 gives 1.
        const int32_t kind = m_iLicenceAfter != 0 ? 2 : m_iRankStart >= m_iRankAfter ? 1 : 0;
        m_pLicenceTest = new CLicenceTestResult(this, m_iLicenceStart, kind);
    }
    StepOn();
}

// A missing page counts as finished, so a play without a test does not get stuck here.
void CV2GameResult::LicenceTestShown()
{
    if (m_pLicenceTest == nullptr || m_pLicenceTest->m_Phase.Phase() == LICENCERESULT_DONE) {
        StepOn();
    }
}

void CV2GameResult::CloseLicenceTest()
{
    if (m_pLicenceTest != nullptr) {
        m_pLicenceTest->Kill();
        // Cleared with the kill, because CloseParts later hands this pointer to
        // LicenceTestResult_Close.
        m_pLicenceTest = nullptr;
    }
    GoOn();
}

// ---- the pages

ResultPageArgs CV2GameResult::PageArgs() const
{
    // The values as they stood before the play. The start experience is held in a wider field and
    // passed on as its low 32 bits.
    return {m_iPowerStart, int32_t(uint32_t(m_qwExpStart)), m_iRankStart, int32_t(m_dwExpMaxStart), m_iProRankStart};
}

void CV2GameResult::NewTotalPage()
{
    const ResultPageArgs args = PageArgs();
    // One rank of 40 or more, before or after, is enough for the pro page. So both a rise from 39
    // to 40 and a fall from 40 to 39 start with it; in the second case LicenceNoticeShown swaps it
    // for the experience page later.
    if (m_iRankStart >= 40 || m_iRankAfter >= 40) {
        m_pTotalPage = new CResultProPage(this, &args, m_pMoney, BonusChance_GetResultRing(), m_iLicenceStart);
    } else {
        m_pTotalPage = new CResultExpPage(this, &args, m_pMoney, BonusChance_GetResultRing(), m_iDoubles);
    }
    OpenTotalPage();
    // With a balloon to show in the pair list, the total page is told to hold. TotalCounted waits
    // for the page to report that hold and shows the balloon then.
    if (m_pPairList != nullptr && m_pPairList->m_iBalloon != 0) {
        m_pTotalPage->m_iHold = 1;
    }
}

// Loads the start values, then the result values, and opens the page after both, so that it has
// them from its first frame. The page must exist: there is no null test. LicenceNoticeShown uses
// it for the replacement page as well.
void CV2GameResult::OpenTotalPage()
{
    m_pTotalPage->LoadStartValues();
    m_pTotalPage->LoadResultValues();
    m_pTotalPage->Open();
}

// The pages' steps: each row its step number, its name, the step it goes on to as a rule, what it
// does each frame from the frame after its change. A step of 0 frames waits for the page it opened
// (idle, its state word, its end or close) or branches at once; only the licence box has a time-out.
const ScreenPhase<CV2GameResult> CV2GameResult::kPageSteps[] = {
    {RESULTPAGE_TOTAL, "total", 0.0f, RESULTPAGE_TOTAL_SHOWN, &CV2GameResult::OpenTotalPages},
    {RESULTPAGE_TOTAL_SHOWN, "total shown", 0.0f, RESULTPAGE_ANSWER_EXPLAIN, &CV2GameResult::TotalPageShown},
    {RESULTPAGE_ANSWER_EXPLAIN, "answer explain", 0.0f, RESULTPAGE_ANSWER_EXPLAIN_SHOWN,
     &CV2GameResult::OpenExplainPage},
    {RESULTPAGE_ANSWER_EXPLAIN_SHOWN, "answer explain shown", 0.0f, RESULTPAGE_SHORTCUT_EXPLAIN,
     &CV2GameResult::ExplainPageShown},
    {RESULTPAGE_SHORTCUT_EXPLAIN, "shortcut explain", 0.0f, RESULTPAGE_SHORTCUT_EXPLAIN_SHOWN,
     &CV2GameResult::OpenExplainPage},
    {RESULTPAGE_SHORTCUT_EXPLAIN_SHOWN, "shortcut explain shown", 0.0f, RESULTPAGE_PAIR_INFO,
     &CV2GameResult::ExplainPageShown},
    {RESULTPAGE_PAIR_INFO, "pair info", 0.0f, RESULTPAGE_PAIR_INFO_SHOWN, &CV2GameResult::OpenPairInfo},
    {RESULTPAGE_PAIR_INFO_SHOWN, "pair info shown", 0.0f, RESULTPAGE_RANKING, &CV2GameResult::PairInfoShown},
    {RESULTPAGE_RANKING, "ranking", 0.0f, RESULTPAGE_RANKING_SHOWN, &CV2GameResult::OpenRankingPage},
    {RESULTPAGE_RANKING_SHOWN, "ranking shown", 0.0f, RESULTPAGE_COUNT, &CV2GameResult::RankingPageShown},
    {RESULTPAGE_COUNT, "count", 0.0f, RESULTPAGE_COUNTED, &CV2GameResult::StartTotalCount},
    {RESULTPAGE_COUNTED, "counted", 0.0f, RESULTPAGE_LICENCE, &CV2GameResult::TotalCounted},
    {RESULTPAGE_LICENCE, "licence", 0.0f, RESULTPAGE_LICENCE_DIALOG, &CV2GameResult::LicenceCheck},
    {RESULTPAGE_LICENCE_DIALOG, "licence dialog", 600.0f, RESULTPAGE_NOTICE, &CV2GameResult::LicenceDialogShown,
     nullptr, &CV2GameResult::OpenSkipBar},
    {RESULTPAGE_NOTICE, "notice", 0.0f, RESULTPAGE_NOTICE_SHOWN, &CV2GameResult::OpenLicenceNotice},
    {RESULTPAGE_NOTICE_SHOWN, "notice shown", 0.0f, RESULTPAGE_JUDGE, &CV2GameResult::LicenceNoticeShown},
    {RESULTPAGE_JUDGE, "judge", 0.0f, RESULTPAGE_JUDGE_SHOWN, &CV2GameResult::StartJudge},
    {RESULTPAGE_JUDGE_SHOWN, "judge shown", 0.0f, RESULTPAGE_CLOSE, &CV2GameResult::JudgeShown},
    {RESULTPAGE_CLOSE, "close", 0.0f, RESULTPAGE_CLOSED, &CV2GameResult::CloseTotalPage},
    {RESULTPAGE_CLOSED, "closed", 0.0f, RESULTPAGE_DONE, &CV2GameResult::TotalPageClosed},
    {RESULTPAGE_DONE, "done", 0.0f, RESULTPAGE_DONE, &CV2GameResult::PagesDone},
};

void CV2GameResult::OpenTotalPages()
{
    // The pair list has to come before the total page, since NewTotalPage looks at its balloon. In
    // a single game the pointer stays null, which the later steps test for.
    if (m_iDoubles != 0) {
        m_pPairList = new CPairList(this);
    }
    NewTotalPage();
    StepOn();
}

void CV2GameResult::TotalPageShown()
{
    if (m_pTotalPage == nullptr || m_pTotalPage->IsIdle() != 0) {
        // The first flag that is set wins, in this order. Example: no answer explanation, but a
        // shortcut explanation and pair info both wanted: the shortcut explanation comes now, and
        // ExplainPageShown goes on to the pair info afterwards.
        ChangeStep(m_iAnswerExplain != 0     ? RESULTPAGE_ANSWER_EXPLAIN
                   : m_iShortcutExplain != 0 ? RESULTPAGE_SHORTCUT_EXPLAIN
                   : m_iPairInfo != 0        ? RESULTPAGE_PAIR_INFO
                                             : RESULTPAGE_RANKING);
    }
}

void CV2GameResult::OpenExplainPage()
{
    const int32_t step = m_Step.Phase();
    // The step number divided by 4 picks the page's slot, so an opening step and its shown step
    // must give the same quotient: 2 and 3 both give 0, 4 and 5 both give 1. Renumbering the steps
    // can break this pairing. A page already in the slot is kept.
    if (m_pExplain[step / 4] == nullptr) {
        m_pExplain[step / 4] = new CResultExplain(this, step == RESULTPAGE_ANSWER_EXPLAIN ? 0 : 3);
    }
    StepOn();
}

void CV2GameResult::ExplainPageShown()
{
    const int32_t step = m_Step.Phase();
    // A reference to the slot itself, so that setting it to null below clears the member and
    // CloseParts does not close a page already killed.
    CResultExplain*& page = m_pExplain[step / 4];
    if (page == nullptr || page->m_Phase.Phase() == RESULTEXPLAIN_ENDED) {
        if (page != nullptr) {
            page->Kill();
            page = nullptr;
        }
        // The shortcut explanation can follow the answer explanation but not itself; the step test
        // prevents a loop. After either, the pair info comes if wanted, else the ranking.
        ChangeStep(step == RESULTPAGE_ANSWER_EXPLAIN_SHOWN && m_iShortcutExplain != 0 ? RESULTPAGE_SHORTCUT_EXPLAIN
                   : m_iPairInfo != 0                                                 ? RESULTPAGE_PAIR_INFO
                                                                                      : RESULTPAGE_RANKING);
    }
}

void CV2GameResult::OpenPairInfo()
{
    CPairInfo_Create(this);
    StepOn();
}

void CV2GameResult::PairInfoShown()
{
    if (PairInfo_IsEnd() != 0) {
        PairInfo_Delete();
        if (CPlayerData* p = Game_GetMyPlayerData()) {
            // Set when the info has ended, not when it opens, so leaving before that point does
            // not mark it. Without an own player the mark is left out and the sequence still goes
            // on.
            p->m_ICCardData.m_PlayerStatus.SetEtcDispFlag(16);
        }
        StepOn();
    }
}

void CV2GameResult::OpenRankingPage()
{
    // The rank from before the play decides: 40 and above gets the weekly ranking. Below that the
    // detail page opens, unless a licence test was on at the start and is over now. Example: rank
    // 39, start licence 1, licence after 0: neither page opens, and the next step passes at once.
    if (m_iRankStart >= 40) {
        m_pWeekly = WeeklyRanking_Create(this, m_iDoubles);
    } else if (!(m_iLicenceStart != 0 && m_iLicenceAfter == 0)) {
        m_pDetail = new CResultDetailPage(this, m_iDoubles);
    }
    StepOn();
}

// Handles whichever of the two pages was opened, or none. It returns early until that page has
// ended, then kills it and clears its pointer.
void CV2GameResult::RankingPageShown()
{
    if (m_pWeekly != nullptr) {
        // While it leaves, the total page comes back.
        if (m_pWeekly->IsLeaving() != 0 && m_pTotalPage != nullptr) {
            // Repeated on each frame while the ranking is leaving, so the total page is refreshed
            // before the other is gone.
            m_pTotalPage->RefreshGain();
        }
        if (m_pWeekly->IsEnd() == 0) {
            return;
        }
        m_pWeekly->Kill();
        m_pWeekly = nullptr;
    }
    if (m_pDetail != nullptr) {
        // The detail page signals the same moment through IsNextReady.
        if (m_pDetail->IsNextReady() != 0 && m_pTotalPage != nullptr) {
            m_pTotalPage->RefreshGain();
        }
        if (m_pDetail->IsEnd() == 0) {
            return;
        }
        m_pDetail->Kill();
        m_pDetail = nullptr;
    }
    // Done once more on the way out, which also covers the case where neither page was opened.
    if (m_pTotalPage != nullptr) {
        m_pTotalPage->RefreshGain();
    }
    StepOn();
}

// The count begins here, after the ranking or detail page has gone; TotalCounted waits for its
// end.
void CV2GameResult::StartTotalCount()
{
    if (m_pTotalPage != nullptr) {
        m_pTotalPage->StartCount();
    }
    StepOn();
}

void CV2GameResult::TotalCounted()
{
    // The balloon waits for the hold that NewTotalPage asked for; a missing total page does not
    // hold it back. The call is made on each frame while the condition lasts.
    if ((m_pTotalPage == nullptr || m_pTotalPage->IsHolding() != 0) && m_pPairList != nullptr &&
        m_pPairList->m_iBalloon != 0) {
        PairList_ShowBalloon(m_pPairList);
    }
    if (m_pTotalPage == nullptr || m_pTotalPage->IsIdle() != 0) {
        // The licence check with its dialog is for doubles; a single game goes directly to the
        // notice.
        ChangeStep(m_iDoubles != 0 ? RESULTPAGE_LICENCE : RESULTPAGE_NOTICE);
    }
}

void CV2GameResult::LicenceCheck()
{
    if (m_iLicenceStart == 0 && m_iLicenceAfter == 0) {
        ChangeStep(RESULTPAGE_NOTICE);
    } else {
        // The bar is closed while the dialog is up. The leave of the licence dialog's row opens it
        // again, whether the dialog was closed or the time ran out.
        SkipBar_Close(0);
        OpenDialog(&m_pDialog, 1, 55);
        StepOn();
    }
}

// Until the dialog has closed, more than 600 frames at most; then the skip bar again (its leave).
void CV2GameResult::LicenceDialogShown()
{
    // Update steps the dialog; this step just waits for the pointer to be cleared.
    if (m_pDialog == nullptr) {
        StepOn();
    }
}

void CV2GameResult::OpenLicenceNotice()
{
    // The promotion offer comes before a newly gained licence when both apply. The notice's number
    // is the new rank less 38, so rank 39 gives 1 and rank 40 gives 2. When neither applies no
    // notice is made, and the next step treats the null pointer as ended.
    if (m_iPromotionOffer != 0) {
        m_pNotice = new CLicenceTestNotice(this, 1, m_iRankAfter - 38);
    } else if (m_iLicenceAfter != 0 && m_iLicenceStart == 0) {
        m_pNotice = new CLicenceTestNotice(this, 0, m_iRankAfter - 38);
    }
    StepOn();
}

void CV2GameResult::LicenceNoticeShown()
{
    if (m_pNotice == nullptr || LicenceTestNotice_IsEnd(m_pNotice) != 0) {
        int32_t next = RESULTPAGE_JUDGE;
        // Doubles games have no league judgement, so they go from here to closing the total page.
        if (m_iDoubles != 0) {
            next = RESULTPAGE_CLOSE;
        } else if (m_iRankStart >= 40 && m_iRankAfter < 40) {
            if (m_pTotalPage != nullptr) {
                m_pTotalPage->Kill();
            }
            const ResultPageArgs args = PageArgs();
            m_pTotalPage = new CResultExpPage(this, &args, m_pMoney, BonusChance_GetResultRing(), m_iDoubles);
            OpenTotalPage();
        }
        if (m_pNotice != nullptr) {
            m_pNotice->Kill();
            m_pNotice = nullptr;
        }
        // Called last, after the page swap and the notice's removal, so the judgement starts with
        // the right page behind it.
        ChangeStep(next);
    }
}

// The page was created and given its data in the constructor; this sets it going. In doubles this
// step is not reached, and the waiting page is closed in CloseParts.
void CV2GameResult::StartJudge()
{
    LeagueJudgePage_Start(m_pJudge);
    StepOn();
}

void CV2GameResult::JudgeShown()
{
    // Waits for the page to begin closing and then kills it.
    if (m_pJudge == nullptr || m_pJudge->m_Phase.Phase() == LEAGUEJUDGE_CLOSING) {
        // The shortcut button and the skip bar go at this point: with the judgement over, the
        // pages have nothing left that the shortcut could pass over.
        HideShortcut();
        SkipBar_Close(0);
        if (m_pJudge != nullptr) {
            m_pJudge->Kill();
            m_pJudge = nullptr;
        }
        StepOn();
    }
}

// Just asks the page to close. It is killed one step later, when it reports closed, so that its
// closing can be seen.
void CV2GameResult::CloseTotalPage()
{
    if (m_pTotalPage != nullptr) {
        m_pTotalPage->Close();
    }
    StepOn();
}

void CV2GameResult::TotalPageClosed()
{
    // A null page passes here too, as the shortcut or the end may have cleared it.
    if (m_pTotalPage == nullptr || m_pTotalPage->IsClosed() != 0) {
        if (m_pTotalPage != nullptr) {
            m_pTotalPage->Kill();
            m_pTotalPage = nullptr;
        }
        StepOn();
    }
}

// The pages done: on to the titles of a doubles game, else the pro ranking's explanation.
void CV2GameResult::PagesDone()
{
    if (m_iDoubles != 0) {
        if (m_pPairList != nullptr) {
            // The pair list is told to proceed and stays alive through the title and item screens;
            // CloseParts kills it at the end.
            PairList_Proceed(m_pPairList);
        }
        Go(GAMERESULT_TITLE_GET);
    } else {
        GoOn();
    }
}

// ---- the pro ranking's explanations

const ScreenPhase<CV2GameResult> CV2GameResult::kProExplainSteps[] = {
    {RESULTPRO_CHECK, "check", kNextFrame, RESULTPRO_CHECK, &CV2GameResult::ProExplainCheck},
    {RESULTPRO_FIRST, "first", kNextFrame, RESULTPRO_FIRST_SHOWN, nullptr, nullptr, &CV2GameResult::OpenFirstExplain},
    {RESULTPRO_FIRST_SHOWN, "first shown", 0.0f, RESULTPRO_FIRST_CLOSE, &CV2GameResult::ProExplainShown},
    {RESULTPRO_FIRST_CLOSE, "first close", kNextFrame, RESULTPRO_FIRST_CLOSE, &CV2GameResult::CloseFirstExplain},
    {RESULTPRO_SECOND, "second", kNextFrame, RESULTPRO_SECOND_SHOWN, nullptr, nullptr,
     &CV2GameResult::OpenSecondExplain},
    {RESULTPRO_SECOND_SHOWN, "second shown", 0.0f, RESULTPRO_SECOND_CLOSE, &CV2GameResult::ProExplainShown},
    {RESULTPRO_SECOND_CLOSE, "second close", kNextFrame, RESULTPRO_ON, nullptr, nullptr,
     &CV2GameResult::CloseSecondExplain},
    {RESULTPRO_ON, "on", kNextFrame, RESULTPRO_ON, &CV2GameResult::ProExplainDone},
};

// A licence test passed into the pro ranks (up to rank 45) explains them; rank 40 twice.
void CV2GameResult::ProExplainCheck()
{
    if (StepOver()) {
        // This row names itself as its next step, so the sequence moves on through this call
        // alone. Examples with a licence test at the start: rank 39 to 40 opens the explanation;
        // 39 to 39 does not, and neither does a new rank of 46.
        ChangeStep(m_iLicenceStart != 0 && m_iRankStart < m_iRankAfter && m_iRankAfter <= 45 ? RESULTPRO_FIRST
                                                                                             : RESULTPRO_ON);
    }
}

// The second number counts from the first pro rank: rank 40 gives 0, rank 45 gives 5.
// ProExplainCheck keeps the rank from going above 45.
void CV2GameResult::OpenFirstExplain() { ProRankingExplain_Create(this, 0, m_iRankAfter - 40); }

void CV2GameResult::ProExplainShown()
{
    if (ProRankingExplain_IsEnd() != 0) {
        StepOn();
    }
}

// The first explanation is killed before the second is created. Rank 40 gets the second one; ranks
// 41 to 45 go on to the last step.
void CV2GameResult::CloseFirstExplain()
{
    if (StepOver()) {
        ProRankingExplain_Kill();
        ChangeStep(m_iRankAfter == 40 ? RESULTPRO_SECOND : RESULTPRO_ON);
    }
}

void CV2GameResult::OpenSecondExplain() { ProRankingExplain_Create(this, 1, m_iRankAfter - 40); }

void CV2GameResult::CloseSecondExplain() { ProRankingExplain_Kill(); }

void CV2GameResult::ProExplainDone()
{
    if (StepOver()) {
        // The genre points screen has existed since the constructor. It is started here because
        // the next state does nothing but poll its end.
        TotalResultGP_Start();
        GoOn();
    }
}

void CV2GameResult::GenrePointsShown()
{
    // The item get screen dates from the settling, but the title screen is created in the next
    // state, so this only has to change the state.
    if (TotalResultGP_IsEnd() != 0) {
        Go(GAMERESULT_TITLE_GET);
    }
}

// ---- the title get (then the item get) and the item get (then the special challenge, or the end
// in doubles): a frame, the screen and its end request, its end, two frames

const ScreenPhase<CV2GameResult> CV2GameResult::kGetSteps[] = {
    {RESULTGET_WAIT, "wait", kNextFrame, RESULTGET_OPEN, nullptr},
    {RESULTGET_OPEN, "open", kNextFrame, RESULTGET_SHOWN, nullptr, nullptr, &CV2GameResult::OpenGetScreen},
    {RESULTGET_SHOWN, "shown", 0.0f, RESULTGET_HOLD, &CV2GameResult::GetScreenShown},
    {RESULTGET_HOLD, "hold", kNextFrame, RESULTGET_ON, nullptr},
    {RESULTGET_ON, "on", kNextFrame, RESULTGET_ON, &CV2GameResult::GetScreenDone},
};

void CV2GameResult::OpenGetScreen()
{
    // The title state and the item state share these steps, and ItemGet() tells them apart. The
    // title screen is created here, whereas the item screen already exists.
    if (!ItemGet()) {
        NickNameGet_CreateForResult(this);
        if (NickNameGet_HasTitle() != 0) {
            NickNameGet_RequestEnd();
        }
    } else if (ItemGet_HasItem() != 0) {
        ItemGet_RequestEnd();
        SkipBar_Open(kSkipPriority, kSkipX, kSkipY);
        // The general bar is reopened only if it is not up, with the same parameter as in the
        // constructor.
        if (GeneralBar_GetPartState(1) == 0) {
            const GeneralBarParam bar{9};
            GeneralBar_SendCommand(1, GENERALBAR_OPEN, &bar);
        }
    }
}

void CV2GameResult::GetScreenShown()
{
    // The end of the screen that belongs to the current state is tested. The item branch also
    // closes the skip bar that OpenGetScreen may have opened.
    if (ItemGet() && ItemGet_IsEnd() != 0) {
        SkipBar_Close(0);
        ItemGet_Delete();
        StepOn();
    } else if (!ItemGet() && NickNameGet_IsEnd() != 0) {
        NickNameGet_Delete();
        StepOn();
    }
}

void CV2GameResult::GetScreenDone()
{
    if (StepOver()) {
        // Titles lead to items; items lead to the end in doubles and to the special challenge in a
        // single game. Doubles therefore reaches neither the challenge nor the save state by this
        // path.
        Go(!ItemGet() ? GAMERESULT_ITEM_GET : m_iDoubles != 0 ? GAMERESULT_END : GAMERESULT_SP_CHALLENGE);
    }
}

// ---- the special challenge

const ScreenPhase<CV2GameResult> CV2GameResult::kSpChallengeSteps[] = {
    {RESULTSPCHALLENGE_CHECK, "check", kNextFrame, RESULTSPCHALLENGE_CHECK, &CV2GameResult::SpChallengeCheck},
    {RESULTSPCHALLENGE_OPEN, "open", kNextFrame, RESULTSPCHALLENGE_SHOWN, nullptr, nullptr,
     &CV2GameResult::OpenSpChallenge},
    {RESULTSPCHALLENGE_SHOWN, "shown", 0.0f, RESULTSPCHALLENGE_HOLD, &CV2GameResult::SpChallengeShown},
    {RESULTSPCHALLENGE_HOLD, "close", kNextFrame, RESULTSPCHALLENGE_ON, nullptr, nullptr,
     &CV2GameResult::CloseSpChallenge},
    {RESULTSPCHALLENGE_ON, "on", kNextFrame, RESULTSPCHALLENGE_ON, &CV2GameResult::SpChallengeDone},
};

void CV2GameResult::SpChallengeCheck()
{
    if (StepOver()) {
        // Three conditions must hold together: an entry, an open challenge, and a CPU battle value
        // other than 2. If one fails, the opening and shown steps are passed over.
        ChangeStep(Game_GetSpChallengeEntry() != 0 && SpChallenge_IsOpen() != 0 && Game_GetCpuBattle() != 2
                       ? RESULTSPCHALLENGE_OPEN
                       : RESULTSPCHALLENGE_ON);
    }
}

void CV2GameResult::OpenSpChallenge()
{
    if (GeneralBar_GetPartState(1) == 0) {
        const GeneralBarParam bar{9};
        GeneralBar_SendCommand(1, GENERALBAR_OPEN, &bar);
    }
    SpChallengeDist_Create(this);
    // The displays' touch mode is switched on for as long as this screen is up; CloseSpChallenge
    // switches it off again.
    ChrTrunkMgr_SetTouchMode(1);
}

void CV2GameResult::SpChallengeShown()
{
    if (SpChallengeDist_IsEnd() != 0) {
        StepOn();
    }
}

void CV2GameResult::CloseSpChallenge()
{
    SpChallengeDist_Kill();
    ChrTrunkMgr_SetTouchMode(0);
}

void CV2GameResult::SpChallengeDone()
{
    if (StepOver()) {
        // After a shortcut the save state is left out; its play time was already updated in
        // OpenEasyResult.
        Go(m_iShortcutTaken != 0 ? GAMERESULT_END : GAMERESULT_SAVE);
    }
}

// ---- the save: the play time, the grade, the server commit and the card's save (each with its
// dialog), then the countdown

const ScreenPhase<CV2GameResult> CV2GameResult::kSaveSteps[] = {
    {RESULTSAVE_PLAY_TIME, "play time", kNextFrame, RESULTSAVE_GRADE, nullptr, nullptr, &CV2GameResult::SavePlayTime},
    {RESULTSAVE_GRADE, "grade", kNextFrame, RESULTSAVE_COMMIT, nullptr, nullptr, &CV2GameResult::OpenGrade},
    {RESULTSAVE_COMMIT, "commit", kNextFrame, RESULTSAVE_COMMIT, &CV2GameResult::StartCommitStep},
    {RESULTSAVE_COMMITTING, "committing", 0.0f, RESULTSAVE_COMMITTED, &CV2GameResult::Committing},
    {RESULTSAVE_COMMITTED, "committed", 0.0f, RESULTSAVE_CARD, &CV2GameResult::DialogClosed},
    {RESULTSAVE_CARD, "card", kNextFrame, RESULTSAVE_CARD, &CV2GameResult::StartCardSaveStep},
    {RESULTSAVE_CARD_SAVING, "card saving", 0.0f, RESULTSAVE_CARD_SAVED, &CV2GameResult::CardSaving},
    {RESULTSAVE_CARD_SAVED, "card saved", 0.0f, RESULTSAVE_COUNTDOWN, &CV2GameResult::DialogClosed},
    {RESULTSAVE_COUNTDOWN, "countdown", kNextFrame, RESULTSAVE_COUNTING, nullptr, nullptr,
     &CV2GameResult::OpenCountdownStep},
    {RESULTSAVE_COUNTING, "counting", 1200.0f, RESULTSAVE_COUNTED, &CV2GameResult::Counting},
    {RESULTSAVE_COUNTED, "counted", kNextFrame, RESULTSAVE_GRADE_CLOSE, nullptr, nullptr,
     &CV2GameResult::CloseSkipBarStep},
    {RESULTSAVE_GRADE_CLOSE, "grade close", kNextFrame, RESULTSAVE_ON, nullptr, nullptr, &CV2GameResult::CloseGrade},
    {RESULTSAVE_ON, "on", 18.0f, RESULTSAVE_ON, &CV2GameResult::SaveDone},
};

void CV2GameResult::SavePlayTime() { Game_UpdatePlayTime(); }

// The grade is opened before the commit and stays up through the card save and the countdown.
// CloseGrade asks it to close and SaveDone deletes it.
void CV2GameResult::OpenGrade() { V2Grade_Create(this, 1, 5000); }

void CV2GameResult::StartCommitStep()
{
    if (!StepOver()) {
        return;
    }
    // Without a card there is nothing to commit, so this goes to the card step, which makes the
    // same test and goes on to the countdown.
    if (Game_IsICCardUser() == 0) {
        Game_SetResultBusy(0);
        ChangeStep(RESULTSAVE_CARD);
    } else {
        // Marked busy before the commit starts. It stays so through the card save and is cleared
        // in DialogClosed once the card step's dialog is gone.
        Game_SetResultBusy(1);
        StartCommit(&m_Commit);
        ChangeStep(RESULTSAVE_COMMITTING);
    }
}

void CV2GameResult::Committing()
{
    // The dialog's address is passed along so that the poll can open one. The following step then
    // waits until it has closed; if none was opened it passes at once.
    if (PollCommit(&m_Commit, &m_pDialog) != 0) {
        StepOn();
    }
}

// The commit's or the card save's dialog closed: on (the card saved, the result no longer busy).
void CV2GameResult::DialogClosed()
{
    if (m_pDialog == nullptr) {
        // Two steps share this method. After the commit the result must stay busy, as the card
        // save is still to come; only the card saved step clears it.
        if (m_Step.Phase() == RESULTSAVE_CARD_SAVED) {
            Game_SetResultBusy(0);
        }
        StepOn();
    }
}

void CV2GameResult::StartCardSaveStep()
{
    if (!StepOver()) {
        return;
    }
    // Tested again because the cardless path comes through here from the commit step.
    if (Game_IsICCardUser() == 0) {
        Game_SetResultBusy(0);
        ChangeStep(RESULTSAVE_COUNTDOWN);
    } else {
        StartCardSave();
        ChangeStep(RESULTSAVE_CARD_SAVING);
    }
}

void CV2GameResult::CardSaving()
{
    if (PollCardSave(&m_pDialog, true) != 0) {
        StepOn();
    }
}

// Runs as the countdown step ends, so the remaining time and the second counter are set before
// Counting first steps them.
void CV2GameResult::OpenCountdownStep()
{
    OpenSkipBar();
    OpenCountdown(&m_fRemain, &m_iCountSecond);
}

// Until the countdown's end (or the skip bar's skip, in Update); more than 1,200 frames at most.
void CV2GameResult::Counting()
{
    if (StepCountdown(&m_fRemain, &m_iCountSecond) != 0) {
        StepOn();
    }
}

void CV2GameResult::CloseSkipBarStep() { SkipBar_Close(0); }

// Requests the close and leaves the grade alive: the last step holds for 18 frames before SaveDone
// deletes it, which gives it time to leave.
void CV2GameResult::CloseGrade()
{
    V2Grade_RequestClose(0);
    SkipBar_Close(0);
}

void CV2GameResult::SaveDone()
{
    if (StepOver()) {
        V2Grade_Delete();
        GoOn();
    }
}

// Closes whatever page is open, at whatever step. It runs for the shortcut, at the end and through
// CV2GameResult_CloseParts, so it can run more than once in a play; clearing the pointers lets a
// later call pass over what is gone.
void CV2GameResult::CloseParts()
{
    if (m_iDoubles == 0) {
        ResultLeaguePlate_Hide(m_LeaguePlate);
    }
    // The pages are of different classes, and the list needs one element type, hence the casts to
    // the task base.
    for (PnTask* t : {static_cast<PnTask*>(m_pTotalPage), static_cast<PnTask*>(m_pPairList),
                      static_cast<PnTask*>(m_pDetail), static_cast<PnTask*>(m_pWeekly)}) {
        if (t != nullptr) {
            t->Kill();
        }
    }
    // These five calls get their pointers without a null test here, so the functions have to
    // accept null: in an ordinary play several of them are null.
    LeagueJudgePage_Close(m_pJudge);
    LicenceTestNotice_Close(m_pNotice);
    LicenceTestResult_Close(m_pLicenceTest);
    ResultExplain_Close(m_pExplain[0]);
    ResultExplain_Close(m_pExplain[1]);
    // The page steps read a null pointer as finished, so none of them touches a killed page
    // afterwards.
    m_pTotalPage = nullptr;
    m_pPairList = nullptr;
    m_pDetail = nullptr;
    m_pWeekly = nullptr;
    m_pJudge = nullptr;
    m_pNotice = nullptr;
    m_pLicenceTest = nullptr;
    m_pExplain[0] = m_pExplain[1] = nullptr;
}

// ---- the shortcut: every page closed, the bonus draws left, the short form, then the item get

// Bonus branches at once; bonus shown waits for the bonus chance, easy shown for the short result.
const ScreenPhase<CV2GameResult> CV2GameResult::kShortcutSteps[] = {
    {RESULTSHORTCUT_CLOSE, "close", kNextFrame, RESULTSHORTCUT_BONUS, nullptr, nullptr, &CV2GameResult::ShortcutClose},
    {RESULTSHORTCUT_BONUS, "bonus", 0.0f, RESULTSHORTCUT_BONUS_SHOWN, &CV2GameResult::ShortcutBonus},
    {RESULTSHORTCUT_BONUS_SHOWN, "bonus shown", 0.0f, RESULTSHORTCUT_BONUS, &CV2GameResult::ShortcutBonusShown},
    {RESULTSHORTCUT_EASY, "easy", 60.0f, RESULTSHORTCUT_EASY_SHOWN, nullptr, nullptr, &CV2GameResult::OpenEasyResult},
    {RESULTSHORTCUT_EASY_SHOWN, "easy shown", 0.0f, RESULTSHORTCUT_HOLD, &CV2GameResult::EasyResultShown},
    {RESULTSHORTCUT_HOLD, "hold", kNextFrame, RESULTSHORTCUT_ON, nullptr},
    {RESULTSHORTCUT_ON, "on", kNextFrame, RESULTSHORTCUT_ON, &CV2GameResult::ShortcutDone},
};

void CV2GameResult::ShortcutClose()
{
    // Remembered for SpChallengeDone, which uses it to go to the end instead of the save.
    m_iShortcutTaken = 1;
    // The touch can come in the middle of the licence test or the pages, so pages may still be
    // open.
    CloseParts();
    SkipBar_Close(0);
}

// Each bonus draw left, one after another; none left: on at once.
void CV2GameResult::ShortcutBonus()
{
    const BonusChanceResultRing* ring = BonusChance_GetResultRing();
    // Draws remain while read is behind write: read 1 and write 3 means two left. This step and
    // the shown step alternate, and the loop ends when read has caught up with write. A missing
    // ring counts as empty.
    if (ring != nullptr && ring->read < ring->write) {
        BonusChance_Create(this, 0);
        StepOn();
    } else {
        ChangeStep(RESULTSHORTCUT_EASY);
    }
}

// The row leads back to the bonus step, which checks for a further draw.
void CV2GameResult::ShortcutBonusShown()
{
    if (BonusChance_IsEnd() != 0) {
        StepOn();
    }
}

void CV2GameResult::OpenEasyResult()
{
    // Done here because the shortcut's path does not reach the save state's play time step.
    Game_UpdatePlayTime();
    // The rank from before the play chooses the form, even if the play moved it across 40.
    // EasyResultShown must use the same value, or it would poll and delete the wrong screen.
    if (m_iRankStart >= 40) {
        ProTotalResultShort_New(this, 0, &m_GotPrizes);
    } else {
        V2GameResultEasy_New(this, 0, &m_GotPrizes);
    }
}

void CV2GameResult::EasyResultShown()
{
    // Polls the form that OpenEasyResult made, starting after that step's 60 frames.
    if (m_iRankStart >= 40 ? ProTotalResultShort_IsEnd() != 0 : V2GameResultEasy_IsEnd() != 0) {
        if (m_iRankStart >= 40) {
            ProTotalResultShort_Delete();
        } else {
            V2GameResultEasy_Delete();
        }
        StepOn();
    }
}

// The row leads to the item get, so a shortcut passes over the genre points and the title get.
void CV2GameResult::ShortcutDone()
{
    if (StepOver()) {
        GoOn();
    }
}

// ---- the end: every page closed, a wait, then the next sequence (asked each frame until the
// flow removes the screen)

const ScreenPhase<CV2GameResult> CV2GameResult::kEndSteps[] = {
    {RESULTEND_WAIT, "wait", kNextFrame, RESULTEND_CLOSE, nullptr},
    {RESULTEND_CLOSE, "close", kNextFrame, RESULTEND_HOLD, nullptr, nullptr, &CV2GameResult::CloseParts},
    {RESULTEND_HOLD, "hold", kEndWait, RESULTEND_HOLD_2, nullptr},
    {RESULTEND_HOLD_2, "hold 2", kNextFrame, RESULTEND_NEXT, nullptr},
    {RESULTEND_NEXT, "next", 0.0f, RESULTEND_NEXT, &CV2GameResult::EndNext},
};

void CV2GameResult::EndNext()
{
    const int32_t type = Game_GetGameType();
    if (type == GAMETYPE_EVENT) {
        Game_SetNextSequence(GAMESEQ_EVENTRESULT);
    } else if (type == GAMETYPE_DOUBLES && Game_IsICCardUser() != 0) {
        // A doubles game with a card has not saved inside this screen, so it passes through the
        // commit sequence first and reaches the game over after it. Doubles without a card goes
        // there directly.
        Game_SetCardSaveMode(1);
        Game_SetNextSequenceAfterSave(GAMESEQ_COMMITSERV, GAMESEQ_GAMEOVER2);
    } else {
        Game_SetNextSequence(GAMESEQ_GAMEOVER2);
    }
}

// ---- the shortcut button

void CV2GameResult::OfferShortcut()
{
    const CPlayerData* p = Game_GetMyPlayerData();
    // All of these must hold: no licence test before or after, an own player, a bonus row above 0,
    // at least two plays, and not a fall from rank 40 to 39. Example: a second play with row 1 and
    // rank 12 gets the button; the same on the first play does not.
    m_iButtonOffered = m_iLicenceStart == 0 && m_iLicenceAfter == 0 && p != nullptr && p->m_iBonusRow > 0 &&
                               p->m_ICCardData.m_PlayData.PlayNum >= 2 && !(m_iRankAfter == 39 && m_iRankStart == 40)
                           ? 1
                           : 0;
    if (m_iButtonOffered != 0) {
        m_Shortcut.m_iTimer = 0;
        BeginShow(&m_Button);
        Appear(&m_Button);
        m_Shortcut.Go(RESULTBUTTON_ACTIVE);
        // Switched back to 0 in Left, once the button has gone.
        ChrTrunkMgr_SetTouchMode(1);
    } else {
        m_Shortcut.Go(RESULTBUTTON_GONE);
    }
    // Set whether or not the button is offered; UpdateButton keeps an unoffered one from being
    // tested for touches.
    TouchArea_SetGroup(&m_Touch, kButtonGroup);
}

// Lets the pages switch the button off and on while they are up. Inactive has no row of its own,
// so touches are ignored until a call makes it active again. A button that was not offered stays
// as it is.
void CV2GameResult::SetShortcutActive(int32_t on)
{
    if (m_iButtonOffered == 0) {
        return;
    }
    BeginShow(&m_Button);
    m_Button.SetFrame(0.0f);
    m_Button.SetClip(on != 0 ? 2 : 4);
    m_Shortcut.Go(on != 0 ? RESULTBUTTON_ACTIVE : RESULTBUTTON_INACTIVE);
}

// Takes the button away without taking the shortcut. The timer starts from 0, so the leaving state
// counts its full time.
void CV2GameResult::HideShortcut()
{
    if (m_iButtonOffered == 0) {
        return;
    }
    Hide(&m_Button);
    m_Shortcut.Go(RESULTBUTTON_LEAVING);
    m_Shortcut.m_iTimer = 0;
}

void CV2GameResult::UpdateButton()
{
    if (m_iButtonOffered == 0) {
        return;
    }
    m_Shortcut.Update();
}

void CV2GameResult::CShortcutButton::Update()
{
    // The frame time is cut to whole frames before it is added: 1.0 adds 1, 2.5 adds 2, and 0.5
    // adds nothing.
    m_iTimer += int32_t(FrameTimer_GetFrameDelta());
    RunRows(kStates);
}

// The button's states with work of their own (inactive and gone wait for a call). Timed and leaving
// wait on the button's timer (whole frames, above), not on the rows' clock, so their rows hold 0.
const ScreenPhase<CV2GameResult::CShortcutButton> CV2GameResult::CShortcutButton::kStates[] = {
    {RESULTBUTTON_WAIT, "wait", 0.0f, RESULTBUTTON_ACTIVE, &CShortcutButton::Waits},
    {RESULTBUTTON_ACTIVE, "active", 0.0f, RESULTBUTTON_LEAVING, &CShortcutButton::Touched},
    {RESULTBUTTON_TIMED, "timed", 0.0f, RESULTBUTTON_GONE, &CShortcutButton::TimedOut},
    {RESULTBUTTON_LEAVING, "leaving", 0.0f, RESULTBUTTON_GONE, &CShortcutButton::Left},
};

void CV2GameResult::CShortcutButton::Waits()
{
    // The button becomes active once the screen is in the licence test or the pages, the two
    // states that the shortcut can cut short.
    const int32_t state = m_rScreen.m_Phase.Phase();
    if (state == GAMERESULT_LICENCE_TEST || state == GAMERESULT_PAGES) {
        GoOn();
        m_iTimer = 0;
    }
}

// A touch takes the shortcut from this frame on.
void CV2GameResult::CShortcutButton::Touched()
{
    CV2GameResult& r = m_rScreen;
    // The hit test runs first, and the second call then asks whether the button was the part that
    // was hit.
    if (TouchArea_HitTest(&r.m_Touch) && TouchArea_IsHit(&r.m_Touch, "BUTTON")) {
        // The running effects are stopped before the button's own sound starts; the other way
        // round it would be silenced too.
        SoundMgr_StopAllSe();
        PlaySe("se/20_Kettei.adx", 22);
        BeginShow(&r.m_Button);
        r.m_Button.SetFrame(0.0f);
        // Clip 3 plays from its first frame, then clip 1 follows and the button hides itself at
        // its end.
        r.m_Button.SetClip(3);
        r.m_Button.SetNextClip(1);
        r.m_Button.SetNextClipAutoHide(1);
        // Changes the screen's state from outside its rows. The interrupted state does not run its
        // later steps, which is why ShortcutClose has to close the pages.
        r.Go(GAMERESULT_SHORTCUT);
        m_iTimer = 0;
        GoOn();
    }
}

void CV2GameResult::CShortcutButton::TimedOut()
{
    // Counts past the limit: at one frame per update the shortcut is taken on frame 361.
    if (m_iTimer > 360) {
        m_rScreen.Go(GAMERESULT_SHORTCUT);
        m_iTimer = 0;
        GoOn();
    }
}

void CV2GameResult::CShortcutButton::Left()
{
    if (m_iTimer > 60) {
        // After more than 60 frames the displays' touch mode, set when the button was offered, is
        // given back, and the button has no further work.
        ChrTrunkMgr_SetTouchMode(0);
        GoOn();
        m_iTimer = 0;
    }
}

void CV2GameResult::Draw()
{
    // Before the layout is done the plate and the button have not been set up.
    if (m_iLaidOut == 0) {
        return;
    }
    // The current layer is kept and selected again at the end, so that drawing after this screen
    // is not moved to another layer.
    const int32_t old = DrawLayer_GetCurrentIndex();
    if (m_iDoubles == 0) {
        DrawLayer_Select(62);
        jbMatrix identity;
        jbIdentityMatrix(&identity);
        ResultLeaguePlate_Draw(m_LeaguePlate, &identity);
    }
    DrawLayer_Select(kResultLayer);
    m_Button.Draw(nullptr);
    DrawDialog(m_pDialog);
    DrawLayer_Select(old);
}

// ---- free functions

CV2GameResult* CV2GameResult_Create(PnTask* parent, int32_t doubles)
{
    // At most one result screen exists. When one is up it is returned as it is, and the parent and
    // doubles arguments of the new call are ignored.
    CV2GameResult* up = CV2GameResult::Get();
    return up != nullptr ? up : CV2GameResult::Create(parent, doubles);
}
// Also 1 before a screen was ever created, so it cannot tell "ended" from "not yet started".
int32_t CV2GameResult_IsGone() { return CV2GameResult::Get() == nullptr ? 1 : 0; }
CV2GameResult* CV2GameResult_Get() { return CV2GameResult::Get(); }
void CV2GameResult_SetShortcutActive(int32_t on)
{
    if (CV2GameResult* r = CV2GameResult::Get()) {
        r->SetShortcutActive(on);
    }
}
// Stores the number and does not redraw the plate. A league set after the plate was shown takes
// effect with the next CV2GameResult_ShowLeaguePlate.
void CV2GameResult_SetLeague(int32_t league)
{
    if (CV2GameResult* r = CV2GameResult::Get()) {
        r->m_iLeague = league;
    }
}
// Does nothing in doubles or when no screen exists.
void CV2GameResult_ShowLeaguePlate()
{
    if (CV2GameResult* r = CV2GameResult::Get(); r != nullptr && r->m_iDoubles == 0) {
        ResultLeaguePlate_Show(r->m_LeaguePlate, r->m_iLeague);
    }
}
// Closes the pages while the screen itself goes on; its steps cope with the cleared pointers.
void CV2GameResult_CloseParts()
{
    if (CV2GameResult* r = CV2GameResult::Get()) {
        r->CloseParts();
    }
}
