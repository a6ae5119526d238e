// gamemgr.cpp -- GameMgr's lock-step and modes: the command ring, the mode machine, the mode-end
// announcements and the master's decisions, the resume after a seat change
//
// Both cabinets run their own GameMgr. Each announces the end of its local part of a mode; the
// master, once both announcements are in, sends the next step to both; each cabinet runs a
// received command only once its own member's wait time has passed since receipt, so both
// screens change at the same moment.
#include <cstring>

#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/errors/errlog.h"
#include "app/frametimer.h"
#include "app/links.h"
#include "displays/chara/chara.h"
#include "displays/chara/charaflow.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/answertable.h"
#include "displays/widgets/tabledsp.h"
#include "flow/gamemgr_flow.h"
#include "flow/scrdispqueue.h"
#include "game/cgame.h"
#include "game/partysession.h"
#include "game/quizfinish.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "quiz/game/quizplaymgr.h"
#include "quizdata/quizmgr.h"
#include "render/sprites/screenfade.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/events/eventfloor.h"
#include "screens/events/eventstage.h"
#include "screens/flow/storegenreselect.h"
#include "screens/flow/tutorial.h"
#include "screens/notices/storefight.h"
#include "screens/results/versus.h"
#include "screens/results/versusintro.h"
#include "system/netmgr.h"

namespace {

// clang-format off
const GameMgr::ModeRow kModes[GMMODE_COUNT] = {
    {"START",           &GameMgr::EnterStart,          &GameMgr::FrameStart,          nullptr},
    {"PLURALMATCHINFO", &GameMgr::EnterPluralMatchInfo, &GameMgr::FramePluralMatchInfo, nullptr},
    {"EVENTINFO",       &GameMgr::EnterEventInfo,      &GameMgr::FrameEventInfo,      nullptr},
    {"WIPE",            &GameMgr::EnterWipe,           &GameMgr::FrameWipe,           nullptr},
    {"TUTORIAL",        &GameMgr::EnterTutorial,       &GameMgr::FrameTutorial,       nullptr},
    {"TUTORIALEND",     &GameMgr::EnterTutorialEnd,    &GameMgr::FrameTutorialEnd,    &GameMgr::ExitTutorialEnd},
    {"VSINTRO",         &GameMgr::EnterVsIntro,        &GameMgr::FrameVsIntro,        nullptr},
    {"VSINTROMAIN",     &GameMgr::EnterVsIntroMain,    &GameMgr::FrameVsIntroMain,    &GameMgr::ExitVsIntroMain},
    {"VSINTROEPOST",    &GameMgr::EnterVsIntroEpost,   &GameMgr::FrameVsIntroEpost,   nullptr},
    {"STANDBY",         nullptr,                       nullptr,                       nullptr},
    {"VSINIT",          &GameMgr::EnterVsInit,         &GameMgr::FrameVsInit,         &GameMgr::ExitVsInit},
    {"GENRESELECT",     &GameMgr::EnterGenreSelect,    &GameMgr::FrameGenreSelect,    &GameMgr::ExitGenreSelect},
    {"VSSTART",         &GameMgr::EnterVsStart,        &GameMgr::FrameVsStart,        &GameMgr::ExitVsStart},
    {"VSSTART2ND",      &GameMgr::EnterVsStart2nd,     &GameMgr::FrameVsStart,        &GameMgr::ExitVsStart2nd},
    {"QUIZSTART",       &GameMgr::EnterQuizStart,      &GameMgr::FrameQuizStart,      nullptr},
    {"VSQUIZ2",         &GameMgr::EnterVsQuiz2,        &GameMgr::FrameVsQuiz2,        &GameMgr::ExitVsQuiz2},
    {"QUIZEND",         &GameMgr::EnterQuizEnd,        &GameMgr::FrameQuizEnd,        nullptr},
    {"SCRDISP",         &GameMgr::EnterScrDisp,        &GameMgr::FrameScrDisp,        nullptr},
    {"VSRESULT",        &GameMgr::EnterVsResult,       &GameMgr::FrameVsResult,       nullptr},
    {"STILLINPROG",     &GameMgr::EnterStillInProg,    &GameMgr::FrameStillInProg,    nullptr},
    {"VSTIMEOVER",      &GameMgr::EnterVsTimeOver,     &GameMgr::FrameVsTimeOver,     nullptr},
    {"VSEND",           &GameMgr::EnterVsEnd,          &GameMgr::FrameVsEnd,          nullptr},
};
// clang-format on

int32_t OwnMember() { return Game_GetMyMemberNo(); }

// Guards the member index of g_GameMgrModeEnd, which has a column for members 0 to 3. The -1 of an
// unset member number is rejected here.
bool IsMember(int32_t m) { return m >= 0 && m <= 3; }

} // namespace

// Indexes the table directly with the mode number, so the rows must stay in the order of the
// GMMODE values. A number outside the table gives null, which callers have to test.
const GameMgr::ModeRow* GameMgr::Row(int32_t mode)
{
    return mode >= 0 && mode < GMMODE_COUNT ? &kModes[mode] : nullptr;
}

const char* GameMgr::ModeName(int32_t mode)
{
    const ModeRow* r = Row(mode);
    return r != nullptr ? r->name : "?";
}

// ---- life

GameMgr::GameMgr(PnTask* parent, int32_t quizType, int32_t genre) : PnTask(parent)
{
    // Rings and queue must be in their empty state before EnterStart runs at the end of the
    // constructor. The display queue created here belongs to the manager and is deleted in the
    // destructor.
    for (GameMgrCommand& c : m_CmdRing.m_Item) {
        c = GameMgrCommand{};
    }
    memset(m_BallQueue.m_Item, 0, sizeof(m_BallQueue.m_Item));
    memset(m_ScrDispRing.m_Item, 0, sizeof(m_ScrDispRing.m_Item));
    m_ScrDispQueue = ScrDispQueue_New();
    m_PackQuizType = m_QuizType = quizType;
    m_PackGenre = m_Genre = genre;
    // Called after the quiz type is stored, the same order EnterPluralMatchInfo keeps when the
    // type changes between two VS.
    SetEndRules();
    // Element 4 of a row is the outcome of that VS. EnterPluralMatchInfo ends a store fight early
    // only on two equal outcomes of 0 or 1, so the 3 can never decide one.
    for (int32_t i = 0; i < 3; ++i) {
        m_StoreFight[i][4] = 3; // none
    }
    m_NetUseMode = NetMgr_GetUseMode();
    m_VsStat.Clear();
    g_pGameMgr = this;
    App_Links().ScrDspMgr_Clear();
    // Entered by hand, because Update calls an entry method only when a mode change is pending.
    EnterStart();
}

GameMgr::~GameMgr()
{
    TableDspMgr_DeleteTables();
    // ExitTutorialEnd normally frees this bank. The test covers a manager that is destroyed before
    // that mode was left.
    if (DataBankMgr_IsLoaded("v2_matchtitle") && DataBankMgr_FindBank("v2_matchtitle") >= 0) {
        DataBankMgr_ReqFree("v2_matchtitle", 0);
    }
    Tutorial_Kill();
    VsMgr_Release();
    VsChampionship_Release();
    StoreGenreSelect_Delete();
    EventOpening_Delete();
    // A newer manager may have taken over the global by now; its pointer must survive the end of
    // this one.
    if (g_pGameMgr == this) {
        g_pGameMgr = nullptr;
    }
    App_Links().ScrDspMgr_Clear();
    SoundMgr_StopBgm();
    ScrDispQueue_Delete(m_ScrDispQueue);
    m_ScrDispQueue = nullptr;
}

// Commands run before the mode switch, so a mode command that falls due takes effect in the same
// frame. The new mode's frame method also runs in the frame of its entry, while a request made by
// a frame method waits for the next Update.
void GameMgr::Update()
{
    TakeGenreBoardRequest();
    if (m_BallQueueRequest != 0) {
        m_BallQueueRequest = 0;
        GameMgr_InitBallQueue();
    }
    RunCommandHolder();
    if (m_ModeChange != 0) {
        // The exit method runs while m_Mode is still the old mode, and the entry method once it is
        // the new one. m_Step is not reset in between, so an entry method has to set the step its
        // frame method starts from.
        if (const ModeRow* r = Row(m_Mode); r != nullptr && r->exit != nullptr) {
            (this->*r->exit)();
        }
        // The flags of the mode being left are dropped for both members. Otherwise a later visit
        // to the same mode, such as the next QUIZEND, would find them set and the master would
        // decide at once.
        GameMgr_ClearModeEnd(m_Mode);
        // No mode has this number, so ResendModeEnd stays silent until Announce is called again,
        // also in modes like WIPE and SCRDISP that set GMSTEP_ANNOUNCED themselves.
        m_AnnouncedMode = -1;
        m_PrevMode = m_Mode;
        m_Mode = m_NextMode;
        // Cleared before the entry method is called, so a mode requested inside it is kept and
        // carried out in the next Update.
        m_ModeChange = 0;
        m_ModeTimer = 0;
        if (const ModeRow* r = Row(m_Mode); r != nullptr && r->entry != nullptr) {
            (this->*r->entry)();
        }
    }
    ResendModeEnd();
    if (const ModeRow* r = Row(m_Mode); r != nullptr && r->frame != nullptr) {
        (this->*r->frame)();
    }
    ScoreAdd_Update(&m_ScoreAdd);
    ScrDispQueue_Update(m_ScrDispQueue);
}

// ---- the displays

void GameMgr::Push(int32_t type, int32_t time, int32_t chg, int32_t v0, int32_t v1, int32_t v2, int32_t v3, int32_t v4)
{
    ScrDispQueue_Push(m_ScrDispQueue, type, time, chg, v0, v1, v2, v3, v4);
}

bool GameMgr::QueueIdle() const { return ScrDispQueue_IsIdle(m_ScrDispQueue) != 0; }

void GameMgr::BarCommand(int32_t action)
{
    const GeneralBarParam block{};
    App_Links().GeneralBar_SendCommand(0, action, &block);
}

// Action 1 is sent while part 0 reports state 0, action 3 when it is already out.
void GameMgr::BarOpenOrChange() { BarCommand(App_Links().GeneralBar_GetPartState(0) != 0 ? 3 : 1); }

// A null record leaves the seat's character as it was, which lets callers pass a player lookup
// straight through.
void GameMgr_ShowSeatCharacter(int32_t seat, CPlayerData* record)
{
    if (record != nullptr) {
        ChrMgr_SetCustomData(seat, &record->m_ICCardData.m_ICChrData);
        ChrMgr_SetCharacter(seat);
    }
}

// Seat 0 is this cabinet's own player and seat 1 the rival, so the two cabinets show the same pair
// mirrored.
void GameMgr::SetSeatCharacters()
{
    GameMgr_ShowSeatCharacter(0, Game_GetMyPlayerData());
    GameMgr_ShowSeatCharacter(1, Game_GetRivalPlayerData());
}

// SCRDISP's display of a request type: 4-9 the turn change, 10 the answer check with its
// follow-up request.
void GameMgr::ShowScrDisp(int32_t type)
{
    if (type >= 4 && type <= 9) {
        // Types 4 to 9 become display values 0 to 5; type 7, for example, shows value 3.
        Disp(65, 1, type - 4);
        SoundMgr_PlayPort(SoundMgr_GetPortSe(), "se/quiz_hyoji.adx", 2, 459, 512.0f, 0);
    } else if (type == 10) {
        QuizMgr_ReqCharaReaction(1, 0, 0, 0);
        Disp(66, 1, 0);
        SoundMgr_PlayPort(SoundMgr_GetPortSe(), "se/r_kaito.adx", 2, 460, 512.0f, 0);
        const int32_t check = QuizMgr_SubQuery(13, 1, 0);
        // A check result of 1 to 5 gives turn change types 5 to 9, anything else gives type 4. A
        // result of 3 queues type 7, which the branch above then shows with value 3.
        const int32_t next = check >= 1 && check <= 5 ? 4 + check : 4;
        // The follow-up goes into the ring that FrameScrDisp is working through, so it is shown
        // when the answer check's time is up and before the next quiz is sent. If no slot can be
        // reserved it is dropped.
        if (ScrDispRequest* r = m_ScrDispRing.Reserve()) {
            *r = ScrDispRequest{next, 120, GMMODE_VSQUIZ2};
            m_ScrDispRing.Commit();
        }
        DebugLog("Set ScrDispRequest : %d %d %d", next, 120, GMMODE_VSQUIZ2);
        // Set before FrameScrDisp reaches SendNextQuiz, as FrameVsStart sets it to 0 for the first
        // question.
        m_PackQuizNo = m_QuizNo + 1;
    }
}

// Swaps the caller's seed in and keeps the one it replaced. At the end of the scope the advanced
// seed is written back through the pointer and the old one restored, so draws inside do not
// disturb the general random sequence. The pointed-to seed must outlive the scope, and nested
// scopes must end in reverse order.
GameMgrSeedScope::GameMgrSeedScope(uint64_t* seed) : m_seed(seed), m_saved(jbSetRandomSeed(*seed)) {}
GameMgrSeedScope::~GameMgrSeedScope() { *m_seed = jbSetRandomSeed(m_saved); }

// ---- lock-step

void GameMgr::RunCommandHolder()
{
    if (m_CmdWait == 0) {
        if (m_CmdRing.IsEmpty()) {
            return;
        }
        m_CurCmd = m_CmdRing.Front();
        m_CmdRing.Front() = GameMgrCommand{};
        m_CmdRing.Pop();
        m_CmdWait = 1;
    }
    CNetTimeValue elapsed;
    elapsed.SetTimerNow();
    elapsed.Subtract(m_CurCmd.stamp);
    // The time is measured from the stamp in the command, not from when it was taken out of the
    // ring. A command that queued behind another may therefore be due at once.
    if (CNetTimeValue::Compare(elapsed, m_CurCmd.delay) == 1) {
        m_CmdWait = 0;
        Execute(m_CurCmd);
    }
}

// Turns a due command into a local mode request, storing its values first so that the mode's entry
// method finds them. Kinds without a case of their own are ignored.
void GameMgr::Execute(const GameMgrCommand& c)
{
    switch (c.kind) {
    case GMCMD_MODE: RequestMode(c.param1); break;
    case GMCMD_QUIZ: QuizUnPack(c); break;
    case GMCMD_TUTORIAL:
        m_QuizType = c.param1;
        RequestMode(GMMODE_TUTORIAL);
        break;
    case GMCMD_VSINIT: RequestMode(GMMODE_VSINIT); break;
    case GMCMD_VSINTRO: RequestMode(GMMODE_VSINTRO); break;
    case GMCMD_GENRE:
        // Both sides start from the same value; SendStoreFightGenre supplies it.
        m_GenreA = m_GenreB = c.param1;
        RequestMode(GMMODE_GENRESELECT);
        break;
    case GMCMD_SCRDISP:
        // The mode is requested even when no slot could be reserved. FrameScrDisp copes with an
        // empty ring by going straight to its last step.
        if (ScrDispRequest* r = m_ScrDispRing.Reserve()) {
            *r = ScrDispRequest{c.param1, c.param2, c.param3};
            m_ScrDispRing.Commit();
        }
        RequestMode(GMMODE_SCRDISP);
        break;
    default: break; // 2, 3, 7 and 8 are consumed without effect
    }
}

// Only notes the wish, on this cabinet alone; Update makes the change. A second request before
// then replaces the first. A change that both cabinets must make together has to go out as a
// command instead.
void GameMgr::RequestMode(int32_t mode)
{
    m_NextMode = mode;
    m_ModeChange = 1;
}

// Packs the kind into the top 8 bits and p1 into the lower 24: kind 5 with p1 12 becomes
// 0x0500000C. Higher bits of p1 are lost, so -1 travels as 0xFFFFFF. Values that need the full
// width belong in p2 to p5.
void GameMgr::SendCommand(int32_t kind, int32_t p1, int32_t p2, int32_t p3, int32_t p4, int32_t p5)
{
    PartySession_SendReflectData(REFLECT_GAMEMGRCTRL, int32_t(uint32_t(kind) << 24 | (uint32_t(p1) & 0xFFFFFFu)), p2,
                                 p3, p4, p5, 0);
}

// Tells the other cabinet that the local part of the mode is over and sets the own flag directly
// in the table. The step then stays at GMSTEP_ANNOUNCED until the master's command changes the
// mode.
void GameMgr::Announce()
{
    const int32_t own = OwnMember();
    PartySession_SendReflectData(REFLECT_GMMGR_MODEEND, own, m_Mode, 0, 0, 0, 0);
    if (IsMember(own) && m_Mode >= 0 && m_Mode < GMMODE_COUNT) {
        g_GameMgrModeEnd[m_Mode][own] = 1;
    }
    m_Step = GMSTEP_ANNOUNCED;
    m_AnnouncedMode = m_Mode;
    m_ModeEndResendTimer = 0;
}

// Only the master decides, and it decides on the flags: a master whose manager came later (the
// rival's first announcement reached no manager, or the game flow cleared the table as the VS began
// there) would wait for it for good, and the slave with it. So the slave says it again while it
// waits; a repeated flag changes nothing. The master's own announcements nobody waits for.
void GameMgr::ResendModeEnd()
{
    // The comparison with m_AnnouncedMode limits the repeat to modes that really called Announce.
    // Against a CPU there is no second cabinet to wait for the flag.
    if (m_Step != GMSTEP_ANNOUNCED || m_AnnouncedMode != m_Mode || Game_IsVsMaster() != 0 ||
        Game_GetRivalPlayerType() == PLAYERTYPE_CPU) {
        return;
    }
    m_ModeEndResendTimer += FrameTimer_GetFrameDelta();
    if (m_ModeEndResendTimer >= kModeEndResendFrames) {
        m_ModeEndResendTimer = 0;
        PartySession_SendReflectData(REFLECT_GMMGR_MODEEND, OwnMember(), m_Mode, 0, 0, 0, 0);
    }
}

// True only on the VS master, once its own flag for the current mode is set and, against a human,
// the rival's as well. On the slave it is false throughout, so the announced branches of the frame
// methods do nothing there.
bool GameMgr::MasterMayDecide() const
{
    if (Game_IsVsMaster() == 0 || m_Mode < 0 || m_Mode >= GMMODE_COUNT) {
        return false;
    }
    const int32_t own = OwnMember();
    if (!IsMember(own) || g_GameMgrModeEnd[m_Mode][own] != 1) {
        return false;
    }
    if (Game_GetRivalPlayerType() == PLAYERTYPE_CPU) {
        return true;
    }
    // The rival number is checked before it is used as an index. While it is unset the master
    // keeps waiting.
    const int32_t rival = Game_GetVsRivalNo();
    return IsMember(rival) && g_GameMgrModeEnd[m_Mode][rival] == 1;
}

// Winds the current mode back so that an announcement or decision lost in a seat change is made
// again. The first call after GameMgr_PrepareResume does the work and returns 0; later calls
// return 1 for done.
int32_t GameMgr::Resume()
{
    if (m_ResumeFlag != 0) {
        return 1;
    }
    m_ResumeFlag = 1;
    switch (m_Mode) {
    // These modes step back only from GMSTEP_DONE, which lets the decision be sent again. Other
    // steps are kept: FrameScrDisp, for one, has no case for GMSTEP_RUN and would stand still
    // there.
    case GMMODE_VSINTROEPOST:
    case GMMODE_GENRESELECT:
    case GMMODE_SCRDISP:
        if (m_Step == GMSTEP_DONE) {
            m_Step = GMSTEP_ANNOUNCED;
        }
        break;
    // The quiz keeps its step, since its frame method waits for the quiz task and sends nothing.
    case GMMODE_VSQUIZ2: break;
    // A mode that had already decided goes back to deciding. One that was still waiting returns to
    // GMSTEP_RUN and so announces its end anew.
    default: m_Step = m_Step == GMSTEP_DONE ? GMSTEP_ANNOUNCED : GMSTEP_RUN; break;
    }
    return 0;
}

// ---- START, the store-fight interim page, EVENTINFO and WIPE

void GameMgr::EnterStart()
{
    const int32_t type = Game_GetGameType();
    ErrLog_Printf("[GameMgr::Start] GameType %d BattleType %d CpuBattle %d", type, Game_GetBattleType(),
                  Game_GetCpuBattle());
    m_Step = 0;
    m_PackQuizNo = m_QuizNo = m_BonusCode = 0;
    m_ScoreAdd = CScoreAdd{};
    ScoreAdd_Init(&m_ScoreAdd);
    m_GenreReady = 0;
    m_GenreA = m_GenreB = m_SpecialMatch = -1;
    switch (type) {
    // EnterPluralMatchInfo adds 1 before it uses the index, so -1 makes the first VS number 0.
    case GAMETYPE_SHOP2P: m_VsIndex = -1; break;
    case GAMETYPE_REMATCH: m_VsIndex = 0; break;
    case GAMETYPE_LEAGUE:
    case GAMETYPE_EVENT: m_VsIndex = Game_GetVsTableIndex(); break;
    default: break;
    }
    // Store fight and event are left out here; a store fight starts this fade in
    // EnterPluralMatchInfo, from its second VS on.
    if (type != GAMETYPE_SHOP2P && type != GAMETYPE_EVENT) {
        ScreenFade_Start(4, 0, 8.0f);
    }
    // LEAGUE draws from the seed of member (VS + 1) mod 4 (remainder with the dividend's sign).
    m_MatchSeed = PartySession_GetSeed(type == GAMETYPE_LEAGUE ? (m_VsIndex + 1) % 4 : 0);
    DebugLog("SetGameMgr Seed 0x%016llx", static_cast<unsigned long long>(m_MatchSeed));
    m_VsStat.Start(type, Game_GetMyPlayerData(), Game_GetRivalPlayerData());
    if (Game_IsBattleType2() != 0 || type == GAMETYPE_REMATCH) {
        g_VsLogHolder.m_Stat.AddVs(type, m_VsStat.m_StartTime);
    }
}

// Chooses the first real mode by game type. The request is local and needs no announcement,
// because each cabinet reaches the same answer from the game type.
void GameMgr::FrameStart()
{
    switch (Game_GetGameType()) {
    case GAMETYPE_SHOP2P: RequestMode(GMMODE_PLURALMATCHINFO); break;
    case GAMETYPE_EVENT: RequestMode(GMMODE_VSINTROEPOST); break;
    default: RequestMode(GMMODE_WIPE); break;
    }
    m_Step = GMSTEP_DONE;
}

// Runs before each VS of a store fight and once more after the third, with m_VsIndex going from 0
// to 3. Index 0 has no earlier result to show and goes on to the tutorial; the others show an
// interim page first.
void GameMgr::EnterPluralMatchInfo()
{
    m_Step = 0;
    m_ModeTimer = 0;
    m_VsIndex += 1;
    // Index 3 means that all three VS have been played, so there is no quiz kind to fetch.
    if (m_VsIndex >= 0 && m_VsIndex <= 2) {
        m_PackQuizType = m_QuizType = Game_GetVsQuizKind(m_VsIndex);
        SetEndRules();
    }
    if (m_VsIndex != 0) {
        Game_NextVsEntry(2);
        // Two equal outcomes settle the fight: 0 and 0 skips the third VS and opens page 9, while
        // 0 and 1 opens page 7 and plays on. Equal outcomes other than 0 or 1 do not settle it.
        const bool decided = m_VsIndex == 2 && m_StoreFightDone[0] && m_StoreFightDone[1] &&
                             m_StoreFight[0][4] == m_StoreFight[1][4] &&
                             (m_StoreFight[0][4] == 0 || m_StoreFight[0][4] == 1);
        if (decided) {
            StoreFightMenu_SelectPage(9);
            m_Step = 10;
        } else {
            StoreFightMenu_SelectPage(m_VsIndex + 5);
        }
        ScreenFade_Start(4, 0, 8.0f);
        BarOpenOrChange();
        if (m_Step != 10 && m_VsIndex - 1 >= 0 && m_VsIndex - 1 <= 2) {
            // The row of the VS just finished, so index 1 reads row 0. It is used to close that VS
            // before the score state below is renewed.
            const int32_t* prev = m_StoreFight[m_VsIndex - 1];
            m_ScoreAdd.m_VsOutcome = prev[4];
            CloseDetailVs(prev[4], prev[0], prev[1], Game_GetVsQuizKind(m_VsIndex - 1));
        }
    } else {
        m_Step = 1;
    }
    // The score state starts afresh for each VS, but the last outcome is carried across the reset.
    const int32_t outcome = m_ScoreAdd.m_VsOutcome;
    m_ScoreAdd = CScoreAdd{};
    ScoreAdd_Init(&m_ScoreAdd);
    m_ScoreAdd.m_VsOutcome = outcome;
    if (CPlayerData* me = Game_GetMyPlayerData()) {
        me->m_aTwoPlayerStats.Reset(false);
    }
    if (CPlayerData* rival = Game_GetRivalPlayerData()) {
        rival->m_aTwoPlayerStats.Reset(false);
    }
    QuizFinishSync_SetAnswerTime(GameParam_GetCurAnswerPlayerTime());
    m_BoardShown = 0;
}

void GameMgr::FramePluralMatchInfo()
{
    m_ModeTimer += FrameTimer_GetFrameDelta();
    switch (m_Step) {
    case 0:
        // Waits for page 6, 7 or 8, matching index 1, 2 or 3. After page 8 nothing is left to play
        // and step 11 shows the final result.
        if (StoreFightMenu_IsPageDone(m_VsIndex + 5)) {
            m_Step = m_VsIndex < 3 ? 1 : 11;
        }
        break;
    case 1:
        RequestMode(GMMODE_TUTORIAL);
        m_Step = GMSTEP_RUN;
        BarCommand(2);
        break;
    case 10:
        if (StoreFightMenu_IsPageDone(9)) {
            m_Step = 11;
        }
        break;
    case 11:
        StoreFightMenu_ShowFinalResult(m_StoreFight[0][4], m_StoreFight[1][4], m_StoreFight[2][4]);
        // The watch is started one frame before step 12 checks it.
        m_NetWatch.Start(15, m_NetUseMode);
        m_Step = 12;
        break;
    case 12:
        m_NetWatch.CheckTimeOut(NETDOWN_VSRESULT);
        RequestMode(GMMODE_VSEND);
        break;
    // Resume can put the mode into this step. Asking for the tutorial again is harmless, as
    // RequestMode only stores the number.
    case GMSTEP_RUN: RequestMode(GMMODE_TUTORIAL); break;
    default: break;
    }
}

void GameMgr::EnterEventInfo()
{
    m_Step = 0;
    m_ModeTimer = 0;
}

void GameMgr::FrameEventInfo()
{
    m_ModeTimer += FrameTimer_GetFrameDelta();
    if (m_Step == 0) {
        RequestMode(GMMODE_TUTORIAL);
        m_Step = GMSTEP_RUN;
    }
}

// Requests the title bank only if it is not there yet. Step 0 of FrameWipe waits for it, since the
// title display must not be queued before its data is loaded.
void GameMgr::EnterWipe()
{
    if (!DataBankMgr_IsLoaded("v2_matchtitle")) {
        DataBankMgr_ReqLoad("v2_matchtitle", 0, 0);
    }
    DataBankMgr_Flush();
    m_Step = 0;
    m_ModeTimer = 0;
}

void GameMgr::FrameWipe()
{
    switch (m_Step) {
    case 0:
        if (DataBankMgr_IsLoaded("v2_matchtitle")) {
            // The title counts from 1, so index 0 is shown as VS 1. A league takes its own VS
            // number instead of the index.
            const int32_t vs = Game_GetGameType() == GAMETYPE_LEAGUE ? Game_GetVsNo() : m_VsIndex;
            Push(5, 180, 2, vs + 1, m_QuizType, m_ScoreLimit);
            m_Step = GMSTEP_RUN;
        }
        break;
    case GMSTEP_RUN:
        if (QueueIdle() && TableDspMgr_IsReady()) {
            // A purely local step here: nothing is announced, and the next frame asks for the
            // tutorial without waiting for the other cabinet.
            m_Step = GMSTEP_ANNOUNCED;
        }
        break;
    case GMSTEP_ANNOUNCED:
        RequestMode(GMMODE_TUTORIAL);
        m_Step = GMSTEP_DONE;
        break;
    default: break;
    }
}

// ---- the tutorial

void GameMgr::EnterTutorial()
{
    BarOpenOrChange();
    TableDspMgr_NewTables(0, 0);
    const int32_t type = Game_GetGameType();
    const bool cpu = Game_GetRivalPlayerType() == PLAYERTYPE_CPU;
    CPlayerData* me = Game_GetMyPlayerData();
    // Without player data the tutorial counts as not seen, so the window is shown.
    const bool seen = me != nullptr && me->IsTutorialShown(m_QuizType) != 0;
    if (cpu && seen) {
        // No window: the window tests report ready and finished at once.
    } else if (type == GAMETYPE_LEAGUE || type == GAMETYPE_REMATCH || type == GAMETYPE_EVENT ||
               type == GAMETYPE_SHOP2P) {
        // A player who has seen this quiz type's tutorial still gets a window, created with a
        // different flag. Only a first showing is marked in the player data.
        if (seen) {
            Tutorial_Create(this, m_QuizType, 0, 1, 1);
        } else {
            Tutorial_Create(this, m_QuizType, 0, 0, 1);
            if (me != nullptr) {
                me->MarkTutorialShown(m_QuizType);
            }
        }
    } else {
        Tutorial_Create(this, m_QuizType, 0, 0, 0);
    }
    // Against a CPU the tutorial is counted per quiz type, store fights separately and events not
    // at all.
    if (cpu) {
        if (type == GAMETYPE_SHOP2P) {
            CConfigMgr::CountShopTutorial(m_QuizType);
        } else if (type != GAMETYPE_EVENT) {
            CConfigMgr::CountCpuTutorial(m_QuizType);
        }
    } else {
        CConfigMgr::SetHumanTutorial();
        if (Tutorial_Get() == nullptr) {
            // A tutorial screen starts its own timer.
            CConfigMgr::StartTutorialTimer(m_QuizType);
        }
    }
    m_Step = GMSTEP_RUN;
}

void GameMgr::FrameTutorial()
{
    m_ModeTimer += 1;
    switch (m_Step) {
    // Leaves one frame between the window's creation and the first question whether it is ready.
    case GMSTEP_RUN: m_Step = 1; break;
    case 1:
        if (Tutorial_IsReady()) {
            Announce();
        }
        break;
    case GMSTEP_ANNOUNCED:
        // The slave stays in this step without acting. It leaves when the master's command falls
        // due and changes the mode.
        if (MasterMayDecide()) {
            SendMode(GMMODE_TUTORIALEND);
            m_Step = GMSTEP_DONE;
        }
        break;
    default: break;
    }
}

void GameMgr::EnterTutorialEnd()
{
    m_Step = GMSTEP_RUN;
    m_ModeTimer = 0;
    // The window is only asked to close; FrameTutorialEnd waits until it has finished, and
    // ExitTutorialEnd then removes it.
    Tutorial_RequestEnd();
}

void GameMgr::FrameTutorialEnd()
{
    if (m_Step == GMSTEP_RUN) {
        if (Tutorial_IsFinished()) {
            Announce();
        }
        return;
    }
    if (m_Step != GMSTEP_ANNOUNCED || !MasterMayDecide()) {
        return;
    }
    switch (Game_GetGameType()) {
    case GAMETYPE_REMATCH:
    case GAMETYPE_EVENT:
    case GAMETYPE_LEAGUE: SendMode(GMMODE_VSINTRO); break;
    case GAMETYPE_SHOP2P:
        // The store fight's first VS opens with the versus intro, which then asks for the genres.
        if (m_VsIndex == 0) {
            SendMode(GMMODE_VSINTRO);
        } else {
            SendStoreFightGenre();
        }
        break;
    default: break;
    }
    m_Step = GMSTEP_DONE;
}

// No genre is offered when both the own and the rival's handicap are set for this VS, or for quiz
// type 3. Otherwise 0xFFFFFF is sent, with all 24 bits set that SendCommand can carry in p1.
void GameMgr::SendStoreFightGenre()
{
    const bool handicap = StoreFightMenu_GetHandicap(0, m_VsIndex) && StoreFightMenu_GetRivalHandicap(0, m_VsIndex);
    SendCommand(GMCMD_GENRE, handicap || m_QuizType == 3 ? GENRE_NONE : 0xFFFFFF);
}

void GameMgr::ExitTutorialEnd()
{
    Tutorial_Kill();
    Disp(76, 2, 0);
    if (DataBankMgr_IsLoaded("v2_matchtitle") && DataBankMgr_FindBank("v2_matchtitle") >= 0) {
        DataBankMgr_ReqFree("v2_matchtitle", 0);
    }
}

// ---- the versus intro

void GameMgr::EnterVsIntro() { m_ModeTimer = 0; }

void GameMgr::FrameVsIntro()
{
    m_ModeTimer += 1;
    // The timer counts calls, not time: starting from 0, the request is made on the fourth.
    if (m_ModeTimer > 3) {
        RequestMode(GMMODE_VSINTROMAIN);
    }
}

// Creates one of the two intros. FrameVsIntroMain waits for both to report their end, so the one
// not created must count as ended. A change to the choice here must be matched in ExitVsIntroMain,
// which releases by the same conditions.
void GameMgr::EnterVsIntroMain()
{
    SetSeatCharacters();
    const int32_t type = Game_GetGameType();
    const bool champion = Game_GetVsNo() != 0;
    switch (type) {
    case GAMETYPE_REMATCH:
        Disp(18, 1, 0);
        Disp(18, 4, 0);
        Disp(27, 1, 0);
        Disp(27, 4, 0);
        VsMgr_Create(this);
        break;
    case GAMETYPE_LEAGUE:
    case GAMETYPE_EVENT: VsMgr_Create(this); break;
    case GAMETYPE_SHOP2P: ScreenFade_Start(1, 1, 8.0f); [[fallthrough]];
    default:
        if (champion) {
            VsChampionship_Create(this);
        } else {
            VsMgr_Create(this);
        }
        break;
    }
    m_Step = 0;
    m_ModeTimer = 0;
}

void GameMgr::FrameVsIntroMain()
{
    m_ModeTimer += 1;
    switch (m_Step) {
    case 0:
        // The intro starts itself; the manager goes on once it (and a championship intro) ended.
        if (VsMgr_IsEnd() != 0 && VsChampionship_IsEnd() != 0) {
            Announce();
        }
        break;
    case GMSTEP_ANNOUNCED:
        if (MasterMayDecide()) {
            // A store fight's VS continues with its genre choice (its interim page came before).
            if (Game_GetGameType() == GAMETYPE_SHOP2P) {
                SendStoreFightGenre();
            } else {
                SendMode(GMMODE_VSINIT);
            }
            m_Step = GMSTEP_DONE;
        }
        break;
    default: break;
    }
}

void GameMgr::ExitVsIntroMain()
{
    // Read before the release below, because the value comes from the intro that is about to go.
    m_SpecialMatch = VsMgr_GetSpecialMatch();
    DebugLog("VSINTRO Out : Special Match %d", m_SpecialMatch);
    ScreenFade_Start(3, 1, 8.0f);
    const int32_t type = Game_GetGameType();
    if (type == GAMETYPE_REMATCH) {
        VsMgr_Release();
        VsChampionship_Release();
    } else if (type == GAMETYPE_LEAGUE || type == GAMETYPE_EVENT || Game_GetVsNo() == 0) {
        VsMgr_Release();
    } else {
        VsChampionship_Release();
    }
}

void GameMgr::EnterVsIntroEpost()
{
    m_Step = 0;
    DataBankMgr_ReqLoad("v2_matchtitle", 0, 0);
    DataBankMgr_Flush();
    SoundMgr_StopBgm();
    // The number is also kept in m_Bgm, so that the manager's record agrees with what is playing.
    SoundMgr_PlayBgm(110);
    m_Bgm = 110;
}

void GameMgr::FrameVsIntroEpost()
{
    switch (m_Step) {
    case 0:
        if (DataBankMgr_IsLoaded("v2_matchtitle")) {
            const CEventData* e = Game_GetEventData();
            // An open event shows the player's floor counted from 1, so floor 2 gives 3. Without
            // an open event the title gets 0.
            const int32_t eventNo = e != nullptr && e->IsEventOpen() ? e->GetPlayerFloor() + 1 : 0;
            Push(5, 180, 1, eventNo, m_QuizType, m_ScoreLimit);
            m_Step = GMSTEP_RUN;
        }
        break;
    case GMSTEP_RUN:
        if (QueueIdle()) {
            m_Step = GMSTEP_ANNOUNCED;
        }
        break;
    case GMSTEP_ANNOUNCED:
        // This mode announces nothing, so the game master sends as soon as its own title is
        // finished, without asking whether the rival's is.
        if (Game_IsGameMaster() != 0) {
            SendMode(GMMODE_TUTORIAL);
            m_Step = GMSTEP_DONE;
        }
        break;
    default: break;
    }
}

// ---- VSINIT, the start modes, QUIZSTART and SCRDISP; the rest live with their subjects

void GameMgr::FrameVsInit()
{
    // Nothing happens until the step reaches GMSTEP_RUN. It is moved on before the choice below,
    // so an event's opening is created only once.
    if (m_Step != GMSTEP_RUN) {
        return;
    }
    m_Step = GMSTEP_DONE;
    switch (Game_GetGameType()) {
    case GAMETYPE_LEAGUE:
    case GAMETYPE_TOURNAMENT:
    case GAMETYPE_REMATCH: RequestMode(GMMODE_VSSTART); break;
    // Only the first VS of a store fight gets the full start; the later ones use the shorter
    // second form.
    case GAMETYPE_SHOP2P: RequestMode(m_VsIndex == 0 ? GMMODE_VSSTART : GMMODE_VSSTART2ND); break;
    case GAMETYPE_EVENT:
        EventOpening_CreateMine(this, 3000.0f);
        EventOpening_ShowTickets();
        RequestMode(GMMODE_VSSTART);
        break;
    default: ErrLog_Printf("Error Type %d", Game_GetGameType()); break;
    }
}

// A store fight already starts this fade in EnterVsIntroMain.
void GameMgr::ExitVsInit()
{
    if (Game_GetGameType() != GAMETYPE_SHOP2P) {
        ScreenFade_Start(1, 1, 8.0f);
    }
}

// Serves both start modes. Once both cabinets have announced, the master resets the quiz number
// and sends the first question, which also takes both out of this mode.
void GameMgr::FrameVsStart()
{
    if (m_Step == GMSTEP_RUN) {
        if (QueueIdle()) {
            Announce();
        }
    } else if (m_Step == GMSTEP_ANNOUNCED && MasterMayDecide()) {
        m_PackQuizNo = 0;
        SendNextQuiz();
        m_Step = GMSTEP_DONE;
    }
}

void GameMgr::ExitVsStart()
{
    // Display 41 is told to close only if its slot is in use; 47 gets its command without a test.
    if (ScrDspMgr_GetSlotState(41) != 0) {
        Disp(41, 3, 0);
    }
    Disp(47, 3, 0);
    CConfigMgr::StartQuizKindTimer(m_QuizType);
}

// Like ExitVsStart, but without the command to display 47.
void GameMgr::ExitVsStart2nd()
{
    if (ScrDspMgr_GetSlotState(41) != 0) {
        Disp(41, 3, 0);
    }
    CConfigMgr::StartQuizKindTimer(m_QuizType);
}

void GameMgr::FrameQuizStart()
{
    if (m_Step == GMSTEP_RUN) {
        if (QueueIdle()) {
            Announce();
        }
    } else if (m_Step == GMSTEP_ANNOUNCED && MasterMayDecide()) {
        SendMode(GMMODE_VSQUIZ2);
        m_Step = GMSTEP_DONE;
    }
}

// Each cabinet leaves the quiz on its own once its finish task is done. The two are brought
// together again in QUIZEND, which announces.
void GameMgr::FrameVsQuiz2()
{
    if (m_Step == 0 && QuizFinishTask_IsFinished() != 0) {
        RequestMode(GMMODE_QUIZEND);
        m_Step = GMSTEP_DONE;
    }
}

void GameMgr::ExitVsQuiz2()
{
    // Display 112 may not have been opened during this question, so its slot is checked first.
    if (ScrDspMgr_GetSlotState(112) != 0) {
        Disp(112, 2, 0);
    }
}

// The end is announced only after the score has finished adding up on screen. The step is not
// moved on here, so DecideAfterQuiz has to do it or it would be called again in the next frame.
void GameMgr::FrameQuizEnd()
{
    if (m_Step == GMSTEP_RUN) {
        if (GameMgr_IsScoreAddIdle() != 0) {
            Announce();
        }
    } else if (m_Step == GMSTEP_ANNOUNCED && MasterMayDecide()) {
        DecideAfterQuiz();
    }
}

void GameMgr::EnterScrDisp()
{
    m_ScrDispTimer = 0;
    m_Step = 0;
}

// Works through the request ring: step 0 takes a request and shows it, step 1 waits out its time
// and returns to step 0. When the ring is empty the game master sends the next mode. Requests
// added meanwhile, such as the turn change after an answer check, are shown in the same visit.
void GameMgr::FrameScrDisp()
{
    switch (m_Step) {
    case 0: {
        if (m_ScrDispRing.IsEmpty()) {
            m_Step = GMSTEP_ANNOUNCED;
            break;
        }
        m_CurScrDisp = m_ScrDispRing.Front();
        m_ScrDispRing.Front() = ScrDispRequest{};
        m_ScrDispRing.Pop();
        // Counts what is left, allowing for a write index that has wrapped. In a ring of 8 with
        // read 6 and write 1 this gives 1 - 6 + 8 = 3.
        const int32_t rest = m_ScrDispRing.m_Write >= m_ScrDispRing.m_Read
                                 ? m_ScrDispRing.m_Write - m_ScrDispRing.m_Read
                                 : m_ScrDispRing.m_Write - m_ScrDispRing.m_Read + m_ScrDispRing.SIZE;
        DebugLog("--- SCRDISP Request ---");
        DebugLog("Type     : %d", m_CurScrDisp.type);
        DebugLog("Time     : %d", m_CurScrDisp.time);
        DebugLog("NextMode : %d", m_CurScrDisp.nextMode);
        DebugLog("Rest Req : %d", rest);
        m_ScrDispTimer = 0;
        ShowScrDisp(m_CurScrDisp.type);
        m_Step = 1;
        DebugLog("ScrDisp SubMode : %d", m_Step);
        break;
    }
    case 1:
        m_ScrDispTimer += FrameTimer_GetFrameDelta();
        // Strictly greater, so a request of 120 ends on the first frame whose sum passes 120.
        if (float(m_CurScrDisp.time) < m_ScrDispTimer) {
            m_Step = 0;
        }
        break;
    case GMSTEP_ANNOUNCED:
        if (Game_IsGameMaster() != 0) {
            // m_CurScrDisp still holds the last request shown, so with several in the ring the
            // last one's next mode counts. A return to the quiz needs a question with it and
            // therefore goes through SendNextQuiz rather than a plain mode command.
            if (m_CurScrDisp.nextMode == GMMODE_VSQUIZ2) {
                SendNextQuiz();
            } else {
                SendMode(m_CurScrDisp.nextMode);
            }
        }
        m_Step = GMSTEP_DONE;
        break;
    default: break;
    }
}

void GameMgr::FrameVsTimeOver()
{
    // Both steps are accepted because Resume may set either; the timer simply runs on.
    if (m_Step != GMSTEP_RUN && m_Step != GMSTEP_ANNOUNCED) {
        return;
    }
    m_ModeTimer += FrameTimer_GetFrameDelta();
    if (m_ModeTimer > 150.0f) {
        // In a store fight the game master moves both cabinets on by command. In the other types
        // each cabinet goes to the result by itself after the same time.
        if (Game_GetGameType() == GAMETYPE_SHOP2P) {
            if (Game_IsGameMaster() != 0) {
                SendMode(GMMODE_STILLINPROG);
            }
        } else {
            RequestMode(GMMODE_VSRESULT);
        }
        m_Step = GMSTEP_DONE;
    }
}

void GameMgr::FrameVsEnd()
{
    if (m_Step == 0) {
        HandBack();
        // Keeps HandBack from running again. If Resume turns this into GMSTEP_ANNOUNCED, no branch
        // here matches and the hand-over is not repeated.
        m_Step = GMSTEP_DONE;
    } else if (m_Step == GMSTEP_RUN) {
        // GMSTEP_RUN leads to step 0, so the hand-over follows one frame later.
        m_Step = 0;
    }
}

// Passes control back to the game flow by setting the sequence that follows the VS, then fades and
// frees the quiz banks. A type without a case sets no sequence but still gets the fade and the
// release.
void GameMgr::HandBack()
{
    const int32_t type = Game_GetGameType();
    switch (type) {
    case GAMETYPE_REMATCH: Game_SetNextSequence(GAMESEQ_REMATCHRESULT); break;
    case GAMETYPE_SHOP2P:
        // The bar is opened only if it is away, so the store fight result finds it on screen.
        if (App_Links().GeneralBar_GetPartState(0) == 0) {
            BarCommand(1);
        }
        Game_SetNextSequence(GAMESEQ_STOREFIGHTRESULT);
        Game_UpdatePlayTime();
        break;
    case GAMETYPE_EVENT: Game_SetNextSequence(GAMESEQ_EVENTEXIT); break;
    case GAMETYPE_LEAGUE: Game_SetNextSequence(GAMESEQ_LEAGUEEXIT); break;
    default: break;
    }
    if (type != GAMETYPE_EVENT) {
        ScreenFade_Start(5, 0, 8.0f);
    }
    QuizMgr_FreeQuizBanks();
}

// ---- the free functions of the lock-step

void GameMgr_Create(PnTask* parent, int32_t quizType, int32_t genre) { new GameMgr(parent, quizType, genre); }

// Lets other code send commands without knowing whether a manager exists. Without one the command
// is dropped.
void GameMgr_SendCommand(int32_t kind, int32_t p1, int32_t p2, int32_t p3, int32_t p4, int32_t p5)
{
    if (g_pGameMgr != nullptr) {
        g_pGameMgr->SendCommand(kind, p1, p2, p3, p4, p5);
    }
}

void GameMgr_ClearModeEndAll() { memset(g_GameMgrModeEnd, 0, sizeof(g_GameMgrModeEnd)); }

// Checks the range because Update passes m_Mode unchecked. Clears the row for all members, not
// just the own one.
void GameMgr_ClearModeEnd(int32_t mode)
{
    if (mode >= 0 && mode < GMMODE_COUNT) {
        memset(g_GameMgrModeEnd[mode], 0, sizeof(g_GameMgrModeEnd[mode]));
    }
}

// Must come before GameMgr_Resume: with the flag at 0 the next Resume does its work once. The net
// mode is read again because it may have changed along with the seats.
void GameMgr_PrepareResume()
{
    if (g_pGameMgr != nullptr) {
        g_pGameMgr->m_ResumeFlag = 0;
        g_pGameMgr->m_NetUseMode = NetMgr_GetUseMode();
    }
}

// Without a manager there is nothing to resume: done.
int32_t GameMgr_Resume() { return g_pGameMgr != nullptr ? g_pGameMgr->Resume() : 1; }

// These three accept their messages without acting on them; the tutorial and the intro are paced
// by the mode-end flags instead.
void GameMgr_RecvVsTime(int32_t, int32_t) {}
void GameMgr_RecvTutorialEnd(int32_t) {}
void GameMgr_RecvVsIntroEnd(int32_t) {}

void GameMgr_ClearTables() { GameMgr_ClearModeEndAll(); }
