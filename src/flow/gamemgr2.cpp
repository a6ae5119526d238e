// gamemgr2.cpp -- the four-player match manager's core: its life, the command ring, the mode-end
// handshake and the table of its 20 modes (entry and per-frame operation of each)
//
// Every cabinet of the party runs the same modes. The party master decides the steps all take
// together and announces them as GAMEMGR2CTRL; each cabinet, the master included, executes a
// received command once its own member's wait time has passed, so all screens change together.
#include <cinttypes>

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/links.h"
#include "displays/chara/chara.h"
#include "displays/chara/chrscene.h"
#include "displays/chara/seats.h"
#include "displays/quizscreen/pairfinal.h"
#include "displays/quizscreen/pairfinalround.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/answertable.h"
#include "displays/widgets/charatouch.h"
#include "displays/widgets/tabledsp.h"
#include "flow/gamemgr2_flow.h"
#include "flow/prequizturn.h"
#include "flow/scrdispqueue.h"
#include "game/game.h"
#include "game/gamemgr2.h"
#include "game/partysession.h"
#include "player/playerdata.h"
#include "quiz/game/charatouchtask.h"
#include "render/sprites/screenfade.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/doubles/doubles.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/storegenreselect.h"
#include "screens/flow/tutorial.h"
#include "screens/notices/notices.h"
#include "screens/results/gamescreens.h"
#include "screens/results/versus.h"
#include "screens/results/versusintro.h"
#include "screens/results/vsresult.h"
#include "screens/titlematch/titlematch.h"
#include "system/netmgr.h"

namespace {

using Step = void (GameMgr2::*)();
// One row per mode, indexed by the mode number, so the rows of kModes must stand in the order of
// the GM2_ constants. Update calls entry once when the mode is taken, then frame on that same
// update and on each later one until the mode changes.
struct ModeRow {
    const char* name;
    Step entry, frame;
};
// clang-format off
const ModeRow kModes[GAMEMGR2_MODES] = {
    {"START",            &GameMgr2::Start,            &GameMgr2::StartMain},
    {"INTRODUCTION",     &GameMgr2::Introduction,     &GameMgr2::IntroductionMain},
    {"FOURINIT",         &GameMgr2::FourInit,         &GameMgr2::FourInitMain},
    {"FOURSTART",        &GameMgr2::FourStart,        &GameMgr2::FourStartMain},
    {"SELECTMATCHSTART", &GameMgr2::SelectMatchStart, &GameMgr2::SelectMatchStartMain},
    {"SELECTMATCHEND",   &GameMgr2::SelectMatchEnd,   &GameMgr2::SelectMatchEndMain},
    {"ROUNDINIT",        &GameMgr2::RoundInit,        &GameMgr2::RoundInitMain},
    {"TUTORIAL",         &GameMgr2::Tutorial,         &GameMgr2::TutorialMain},
    {"TUTORIALEND",      &GameMgr2::TutorialEnd,      &GameMgr2::TutorialEndMain},
    {"GENRESELECT",      &GameMgr2::GenreSelect,      &GameMgr2::GenreSelectMain},
    {"TITLEMATCH",       &GameMgr2::TitleMatch,       &GameMgr2::TitleMatchMain},
    {"TITLEMATCHEND",    &GameMgr2::TitleMatchEnd,    &GameMgr2::TitleMatchEndMain},
    {"ROUNDSTART",       &GameMgr2::QuizInit,         &GameMgr2::RoundStartMain},
    {"QUIZSTART_PRE",    &GameMgr2::QuizStartPre,     &GameMgr2::QuizStartPreMain},
    {"QUIZSTART",        &GameMgr2::QuizStart,        &GameMgr2::QuizStartMain},
    {"VSQUIZ2",          &GameMgr2::VsQuiz2,          &GameMgr2::VsQuiz2Main},
    {"QUIZEND",          &GameMgr2::QuizEnd,          &GameMgr2::QuizEndMain},
    {"ROUNDEND",         &GameMgr2::RoundEnd,         &GameMgr2::RoundEndMain},
    {"RESULT",           &GameMgr2::Result,           &GameMgr2::ResultMain},
    {"END",              &GameMgr2::End,              &GameMgr2::EndMain},
};
// clang-format on

// The row of a mode, or null off the table.
const ModeRow* Row(int32_t mode) { return mode >= 0 && mode < GAMEMGR2_MODES ? &kModes[mode] : nullptr; }

// Title music of TITLEMATCH by game type and round.
struct BgmRow {
    int32_t gameType;
    // Indexed by the round, which PlayTitleBgm holds to 0 to 2.
    int32_t bgm[3];
};
const BgmRow kTitleBgm[] = {
    {GAMETYPE_FOUR, {52, 52, 118}},
    {GAMETYPE_DOUBLES, {44, 44, 118}},
    {GAMETYPE_SHOP4P, {122, 122, 118}},
};

// The member plates of FOURINIT by game type (survival: 37).
struct PlateRow {
    int32_t gameType;
    int32_t slot;
};
// A game type without a row here falls back to slot 36 in FourInit.
const PlateRow kPlates[] = {{GAMETYPE_FOUR, 36}, {GAMETYPE_DOUBLES, 39}, {GAMETYPE_SHOP4P, 40}};

// The destructor hands these banks back, skipping any that are not loaded at that moment.
constexpr int32_t kUnloadBanks = 4;
const char* const kBanks[kUnloadBanks] = {"v2_matchtitle", "kaitoudai_ds", "nameplateV2_d", "quiz_common_doubles"};

// A seat without player data counts as out of play, so the handshake does not wait for it.
bool InPlay(int32_t member)
{
    const CPlayerData* p = Game_GetSeatPlayerData(member);
    return p != nullptr && p->m_iActive != 0;
}

void ReleaseIfLoaded(const char* bank)
{
    if (DataBankMgr_FindBank(bank) >= 0 && DataBankMgr_IsLoaded(bank)) {
        DataBankMgr_ReqFree(bank, 0);
    }
}

} // namespace

// ---- life

GameMgr2::GameMgr2(PnTask* parent, int32_t roundCount, int32_t quizPoint)
    : PnTask(parent), m_RoundNum(roundCount), m_QuizPoint(quizPoint)
{
    m_UseMode = NetMgr_GetUseMode();
    m_Watch[1].SetStartNetStatus(m_UseMode);
    // The constructor registers the manager itself. GameMgr2_Create drops the pointer it gets from
    // new and relies on this.
    g_pGameMgr2 = this;
    m_pQueue = ScrDispQueue_New();
    for (RoundSchedule2& s : m_Schedule) {
        s = RoundSchedule2{};
    }
    for (CRoundScore& r : m_RoundScore) {
        r.Reset();
    }
    for (auto& round : m_Genre) {
        for (int32_t& g : round) {
            g = GENRE2_NONE;
        }
    }
    m_BaseLevel = m_CurLevel = Game_GetGameLeague();
    App_Links().ScrDspMgr_Clear();
    DataBankMgr_ReqLoad("nameplateV2_d", 0, 0);
    DataBankMgr_Flush();
    if (IsDoubles()) {
        Doubles_SetupDisplay(this);
        new CPairFinalRound(this);
        // Makes StartMain hold the match while the pair final's state is 0 or 1, and makes the
        // destructor delete the pair final round.
        m_PairFinal = 1;
        DataBankMgr_ReqLoad("quiz_common_doubles", 0, 0);
    }
    // The first mode's entry is called by hand, because Update runs an entry only when a mode
    // change has been requested.
    Start();
}

GameMgr2::~GameMgr2()
{
    for (const char* bank : kBanks) {
        ReleaseIfLoaded(bank);
    }
    VsMgr_Release();
    VsChampionship_Release();
    StoreGenreSelect_Delete();
    Tutorial_Kill();
    CharaTouch_Delete();
    TableDspMgr_DeleteTables();
    CloseMatchDisplays();
    // Only the registered manager clears the global, so deleting another instance leaves the
    // registered one reachable.
    if (g_pGameMgr2 == this) {
        g_pGameMgr2 = nullptr;
    }
    App_Links().ScrDspMgr_Clear();
    SoundMgr_StopBgm();
    if (m_pGenreSelect != nullptr || GenreSelect4P_Exists()) {
        GenreSelect4P_Delete();
    }
    if (m_PairFinal != 0) {
        PairFinalRound_Delete();
    }
    ScrDispQueue_Delete(m_pQueue);
    m_pQueue = nullptr;
}

// ---- the frame

void GameMgr2::Update()
{
    // Commands come first, so a command whose wait has passed changes the mode within this same
    // update.
    ProcCommand();
    if (m_ModeChange != 0) {
        // Cleared before the entry runs: a RequestMode made by the entry or by the frame step
        // below sets it again and is taken on the next update.
        m_ModeChange = 0;
        if (m_NextMode >= 0 && m_NextMode < GAMEMGR2_MODES) {
            // Must run before m_Mode is overwritten, since it picks its clean-up and the handshake
            // marks to clear by the mode being left.
            ExitMode();
            m_PrevMode = m_Mode;
            m_Frames = 0;
            m_Mode = m_NextMode;
            const ModeRow* r = Row(m_Mode);
            DebugLog("[GameMgr2] Mode %s", r->name);
            (this->*r->entry)();
        } else {
            // A refused number leaves the current mode in place and its frame step goes on below.
            // With 20 modes, 19 is the last one taken, and 20 or -1 ends here.
            DebugLog("[GameMgr2] Mode %d refused", m_NextMode);
        }
    }
    if (const ModeRow* r = Row(m_Mode); r != nullptr) {
        (this->*r->frame)();
    }
    for (CRoundScore& r : m_RoundScore) {
        r.UpdatePlacing();
    }
    ScrDispQueue_Update(m_pQueue);
}

// Only notes the wish; Update carries it out. There is a single slot, so of two requests made
// before the next change the later one wins.
void GameMgr2::RequestMode(int32_t mode)
{
    m_NextMode = mode;
    m_ModeChange = 1;
}

// Runs at most one command per update. A command is first moved from the ring to m_CurCmd and
// stays there until its wait has passed, so those behind it cannot overtake it even if their own
// waits are shorter.
void GameMgr2::ProcCommand()
{
    if (m_CmdWaiting == 0) {
        // Equal indices mean an empty ring, so whoever writes to it must keep one slot free: a
        // completely filled ring would look empty.
        if (m_CmdRead == m_CmdWrite) {
            return;
        }
        m_CurCmd = m_Cmd[m_CmdRead];
        m_Cmd[m_CmdRead] = GameMgr2Command{};
        m_CmdRead = (m_CmdRead + 1) % m_CmdCapacity;
        m_CmdWaiting = 1;
    }
    CNetTimeValue since;
    since.SetTimerNow();
    since.Subtract(m_CurCmd.received);
    // The elapsed time must exceed the wait. With a wait of 100 ms, a command exactly 100 ms old
    // still stays and runs on the first update after that.
    if (CNetTimeValue::Compare(since, m_CurCmd.wait) <= 0) {
        return;
    }
    m_CmdWaiting = 0;
    // Code 0 enters the mode given in value, 1 carries a quiz packet, and 13 sets the round's quiz
    // kind and starts the round set-up. Other codes are used up without effect, but they still
    // hold the ring for their wait.
    switch (m_CurCmd.code) {
    case 0: RequestMode(m_CurCmd.value); break;
    case 1:
        // Unpacked before the mode changes, so the QUIZSTART_PRE entry, run later in this update,
        // already finds the new quiz.
        UnpackQuiz(m_CurCmd);
        RequestMode(GM2_QUIZSTART_PRE);
        break;
    case 13:
        m_RoundQuizKind = m_CurCmd.value;
        RequestMode(GM2_ROUNDINIT);
        break;
    default: break;
    }
}

// Undoes what the mode being left has set up. It runs for every accepted change, whether the
// request came from a command or from the mode's own frame step, so clean-up placed here cannot be
// bypassed.
void GameMgr2::ExitMode()
{
    switch (m_Mode) {
    case GM2_TUTORIALEND: Tutorial_Kill(); break;
    case GM2_GENRESELECT:
        GenreSelect4P_Delete();
        m_pGenreSelect = nullptr;
        if (!IsShop4P()) {
            const int32_t own = Game_GetMyMemberNo();
            CPlayerData* me = Game_GetMyPlayerData();
            // With no valid member number or no genre chosen, the value fails the range test below
            // and nothing is added to the player's record.
            const int32_t genre = own >= 0 && own <= 3 ? m_Genre[RoundIndex(m_Round)][own] : GENRE2_NONE;
            if (me != nullptr && genre >= 0 && genre < SERV_GENRES) {
                me->m_ServData.GenreAddSelect(genre);
            }
        }
        break;
    case GM2_TITLEMATCHEND: TitleMatch_Delete(); break;
    case GM2_ROUNDSTART:
        if (ScrDspMgr_GetSlotState(41) != 0) {
            Display(41, 3, -1);
        }
        DataBankMgr_ReqFree("round_result", 0);
        break;
    case GM2_QUIZSTART: PreQuizTurnChange_Delete(); break;
    case GM2_VSQUIZ2: {
        if (ScrDspMgr_GetSlotState(112) != 0) {
            Display(112, 2);
        }
        Queue(43, 0, 1);
        const int32_t average = FrameStat_GetAverage();
        // Keeps the highest frame average seen at the end of a VSQUIZ2.
        m_WorstFrameTime = average > m_WorstFrameTime ? average : m_WorstFrameTime;
        break;
    }
    case GM2_ROUNDEND:
        if (IsNormalBattle()) {
            Display(80, 2);
            RoundResult_Kill();
        }
        Display(78, 2);
        RoundResult_ClearDisplays();
        DataBankMgr_ReqFree("round_result", 0);
        // Advances the round but stops at the last one, so the index stays valid for the result
        // modes. With three rounds it goes 0, 1, 2 and then stays 2.
        m_Round = m_Round + 1 < m_RoundNum ? m_Round + 1 : m_RoundNum - 1;
        // Tested after the advance, so the counters are reset on the way into the final round. As
        // the index then stays put, the condition holds again when the final round itself is left.
        if (IsDoubles() && m_Round == m_RoundNum - 1) {
            m_Reached[0] = m_Reached[1] = m_Passed[0] = m_Passed[1] = 0;
            m_PrevReached[0] = m_PrevReached[1] = 0;
            m_ScoreTarget = 10;
        }
        Game_AdvanceVsCount();
        TableDspMgr_EndRound(0);
        break;
    case GM2_RESULT: Vs4PYosenResult_Kill(); break;
    default: break;
    }
    // The quiz modes recur within a match. Without this, marks from the previous pass would make
    // AllModeEnd true before anyone had finished the new one.
    for (int32_t m = 0; m < 4; ++m) {
        g_GameMgr2ModeEnd[m_Mode][m] = 0;
    }
}

// ---- handshake

void GameMgr2::AnnounceModeEnd()
{
    const int32_t own = Game_GetMyMemberNo();
    PartySession_SendReflectData(REFLECT_GMMGR2_MODEEND, own, m_Mode, 0, 0, 0, 0);
    // The own mark is set here directly and does not depend on the message coming back. The range
    // test keeps a cabinet without a member number from writing outside the table.
    if (own >= 0 && own <= 3) {
        g_GameMgr2ModeEnd[m_Mode][own] = 1;
    }
    m_SubState = SUB_ANNOUNCED;
}

// Only humans in play are waited for; CPU seats and inactive seats count as done. With two humans
// and two CPUs, two marks are enough.
int32_t GameMgr2::AllModeEnd() const
{
    for (int32_t m = 0; m < 4; ++m) {
        const bool done =
            Game_GetSeatPlayerType(m) != PLAYERTYPE_HUMAN || !InPlay(m) || g_GameMgr2ModeEnd[m_Mode][m] != 0;
        if (!done) {
            return 0;
        }
    }
    return 1;
}

// Meant to be called every frame. SUB_DONE makes the command go out once. The master does not
// change its own mode here: like the others, it moves when the command comes out of its ring.
void GameMgr2::MasterNext(int32_t next)
{
    if (m_SubState == SUB_ANNOUNCED && IsMaster() && AllModeEnd()) {
        GameMgr2_SendCtrl(0, next, 0, 0, 0, 0);
        m_SubState = SUB_DONE;
    }
}

// ---- shared helpers

bool GameMgr2::IsMaster() const { return Game_IsPartyMaster() == 1; }
int32_t GameMgr2::QueueIdle() const { return ScrDispQueue_IsIdle(m_pQueue); }

void GameMgr2::Queue(int32_t type, int32_t time, int32_t chg, int32_t v0, int32_t v1, int32_t v2, int32_t v3,
                     int32_t v4)
{
    ScrDispQueue_Push(m_pQueue, type, time, chg, v0, v1, v2, v3, v4);
}

void GameMgr2::Display(int32_t slot, int32_t action, int32_t v0, int32_t v1, int32_t v2, int32_t v3, int32_t v4)
{
    const int32_t words[5] = {v0, v1, v2, v3, v4};
    ScrDspMgr_Request(slot, action, words);
}

void GameMgr2::CloseMatchDisplays()
{
    for (int32_t slot = 70; slot <= 74; ++slot) {
        Display(slot, 2);
    }
    for (int32_t slot = 26; slot <= 40; ++slot) {
        Display(slot, 2);
    }
}

void GameMgr2::PlayTitleBgm()
{
    // Keeps the index inside the three-entry row: round -1 plays the first entry, round 5 the
    // third.
    const int32_t r = m_Round < 0 ? 0 : m_Round > 2 ? 2 : m_Round;
    for (const BgmRow& row : kTitleBgm) {
        if (row.gameType == Game_GetGameType()) {
            // Stopped only once a row matches, so a game type missing from the table leaves the
            // current music playing.
            SoundMgr_StopBgm();
            SoundMgr_PlayBgm(row.bgm[r]);
            m_Bgm = row.bgm[r];
        }
    }
}

// ---- the modes (the quiz cycle, rounds and results have files of their own)

void GameMgr2::Start()
{
    DebugLog("[GameMgr2::Start] GameType %d BattleType %d CpuBattle %d", Game_GetGameType(), Game_GetBattleType(),
             Game_GetCpuBattle());
    m_SubState = 0;
    m_Round = m_LastRound = m_MasterQuiz = m_QuizNo = m_QuizOffset = m_QuizMark = 0;
    ScreenFade_Start(3, 1, 8.0f);
}

void GameMgr2::StartMain()
{
    if (m_SubState == SUB_DONE) {
        return;
    }
    // In doubles the match is held here until the pair final round has left states 0 and 1.
    if (IsDoubles() && m_PairFinal != 0) {
        const int32_t s = PairFinalRound_GetState();
        if (s == 0 || s == 1) {
            return;
        }
    }
    m_SubState = SUB_DONE;
    RequestMode(GM2_FOURINIT);
}

void GameMgr2::Introduction() {}
void GameMgr2::IntroductionMain() {}
void GameMgr2::SelectMatchStart() {}
void GameMgr2::SelectMatchStartMain() {}
void GameMgr2::SelectMatchEnd() {}
void GameMgr2::SelectMatchEndMain() {}

void GameMgr2::FourInit()
{
    m_Seed = PartySession_GetSeed(1);
    DebugLog("SetGameMgr2 Seed 0x%016" PRIx64, m_Seed);
    CharaTouch_Create(this);
    CharaTouch_SetEnable(0);
    const bool survival = Game_IsBattleSurvival() != 0;
    // Survival is tested before doubles and alone passes a maximum life; the other table kinds get
    // 0.
    TableDspMgr_NewTables(survival ? 2 : IsDoubles() ? 3 : 1, survival ? GameMgr2SV_GetMaxLife() : 0);
    if (IsNormalBattle() || survival) {
        for (int32_t slot = 86; slot <= 89; ++slot) {
            Display(slot, 1);
        }
    }
    ChrMgr_SetMatchFlag();
    const char* banks[] = {"v2_matchtitle", IsDoubles() ? "kaitoudai_ds" : nullptr,
                           survival ? "survival_battle" : nullptr, survival ? "v2_tablestar_sb" : nullptr};
    for (const char* bank : banks) {
        // Null entries stand for banks this game type does not need. Those already loaded are not
        // requested again.
        if (bank != nullptr && !DataBankMgr_IsLoaded(bank)) {
            DataBankMgr_ReqLoad(bank, 0, 0);
        }
    }
    Display(74, 1);
    for (int32_t slot = 70; slot <= 73; ++slot) {
        Display(slot, 1);
    }
    int32_t plates = 36;
    for (const PlateRow& row : kPlates) {
        if (row.gameType == Game_GetGameType()) {
            plates = row.slot;
        }
    }
    // Slot 37 applies only to survival under GAMETYPE_FOUR; survival under another game type keeps
    // the plate of its row.
    Display(survival && Game_GetGameType() == GAMETYPE_FOUR ? 37 : plates, 1);
    for (int32_t& miss : m_Miss) {
        miss = 0;
    }
    m_SubState = 0;
    m_ModeTimer = 0.0f;
}

// Goes from 0 through SUB_ANNOUNCED to SUB_SHOWN without announcing anything to the party. The
// middle step lasts until the timer reaches 120 and the tables, the title bank and all four
// characters are ready; whichever is last decides.
void GameMgr2::FourInitMain()
{
    switch (m_SubState) {
    case 0: m_SubState = SUB_ANNOUNCED; break;
    case SUB_ANNOUNCED: {
        m_ModeTimer += FrameTimer_GetFrameDelta();
        bool ready = m_ModeTimer >= 120.0f && TableDspMgr_IsReady() && DataBankMgr_IsLoaded("v2_matchtitle");
        for (int32_t seat = 0; seat < 4 && ready; ++seat) {
            ready = ChrMgr_IsReady(seat) != 0;
        }
        if (ready) {
            Display(69, 1);
            m_SubState = SUB_SHOWN;
        }
        break;
    }
    case SUB_SHOWN:
        if (ScrDspMgr_IsMemberDisplayShown()) {
            RequestMode(GM2_FOURSTART);
            m_SubState = SUB_DONE;
        }
        break;
    default: break;
    }
}

void GameMgr2::FourStart()
{
    m_SubState = SUB_WORKING;
    CharaTouch_SetEnable(1);
    ChrEffect_Play(0, 70);
}

void GameMgr2::FourStartMain()
{
    if (m_SubState == SUB_WORKING && QueueIdle()) {
        RequestMode(GM2_ROUNDINIT);
        m_SubState = SUB_DONE;
    }
}

void GameMgr2::RoundInitMain()
{
    if (m_SubState == SUB_WORKING && QueueIdle()) {
        // The schedule of the current round decides whether its tutorial comes first.
        RequestMode(Sched().tutorial != 0 ? GM2_TUTORIAL : GM2_ROUNDSTART);
        m_SubState = SUB_DONE;
    }
}

// Creates the tutorial only if someone may still need it. It is skipped, with state 2, when every
// seat is a CPU or has seen this kind, when an earlier round had the same kind, or when the own
// player is missing or has seen it. Each cabinet decides for itself, as no command is involved.
void GameMgr2::Tutorial()
{
    m_SubState = SUB_WORKING;
    m_Frames = 0;
    const int32_t kind = m_RoundQuizKind;
    bool everyoneKnows = true;
    for (int32_t seat = 0; seat < 4; ++seat) {
        const CPlayerData* p = Game_GetSeatPlayerData(seat);
        // A seat that is not a CPU and has no player data counts as not knowing the tutorial.
        const bool knows = Game_GetSeatPlayerType(seat) == PLAYERTYPE_CPU || (p != nullptr && p->IsTutorialShown(kind));
        everyoneKnows = everyoneKnows && knows;
    }
    bool playedBefore = false;
    for (int32_t r = 0; r < m_Round && r < GAMEMGR2_ROUNDS; ++r) {
        playedBefore = playedBefore || m_Schedule[r].quizKind == kind;
    }
    CPlayerData* me = Game_GetMyPlayerData();
    if (everyoneKnows || playedBefore || me == nullptr || me->IsTutorialShown(kind)) {
        // Nothing was created, so TutorialMain goes on to the title match without passing through
        // TUTORIALEND.
        m_SubState = 2;
        return;
    }
    Tutorial_Create(this, kind, 0, 0, 1);
    me->MarkTutorialShown(kind);
}

void GameMgr2::TutorialMain()
{
    if (m_SubState == SUB_WORKING && Tutorial_IsReady()) {
        RequestMode(GM2_TUTORIALEND);
        m_SubState = SUB_DONE;
    } else if (m_SubState == 2) {
        RequestMode(GM2_TITLEMATCH);
        m_SubState = SUB_DONE;
    }
}

void GameMgr2::TutorialEnd()
{
    m_SubState = SUB_WORKING;
    m_Frames = 0;
    Tutorial_RequestEnd();
}

void GameMgr2::TutorialEndMain()
{
    if (m_SubState == SUB_WORKING && Tutorial_IsFinished()) {
        // Survival has no title match at this point and goes straight to the round start.
        RequestMode(Game_IsBattleSurvival() ? GM2_ROUNDSTART : GM2_TITLEMATCH);
        m_SubState = SUB_ANNOUNCED;
    }
}

void GameMgr2::TitleMatch()
{
    m_SubState = SUB_WORKING;
    m_Frames = 0;
    // A negative timer is a stopped one. TitleMatchMain starts it at 0 once this cabinet has
    // announced its end.
    m_ModeTimer = -1.0f;
    TitleMatch_Create(this);
    PlayTitleBgm();
}

void GameMgr2::TitleMatchMain()
{
    if (m_SubState == SUB_WORKING) {
        if (TitleMatch_IsFinished()) {
            AnnounceModeEnd();
            m_ModeTimer = 0.0f;
        }
        return;
    }
    if (m_SubState != SUB_ANNOUNCED) {
        return;
    }
    if (m_ModeTimer >= 0.0f) {
        m_ModeTimer += FrameTimer_GetFrameDelta();
        // When the others take longer than 15 on the timer, an information break fills the wait.
        // Stopping the timer again keeps this to one attempt per title match.
        if (m_ModeTimer > 15.0f) {
            m_ModeTimer = -1.0f;
            if (!InformationBreak_Exists()) {
                InformationBreak_Create(this, 1);
            }
        }
    }
    MasterNext(GM2_TITLEMATCHEND);
}

void GameMgr2::TitleMatchEnd()
{
    // Nothing is announced in this mode; the value only marks that TitleMatchEndMain still has its
    // step to take.
    m_SubState = SUB_ANNOUNCED;
    m_Frames = 0;
    TitleMatch_RequestEnd();
    InformationBreak_Finish();
}

void GameMgr2::TitleMatchEndMain()
{
    if (m_SubState == SUB_ANNOUNCED && TitleMatch_IsEnd()) {
        InformationBreak_Kill();
        RequestMode(Sched().genreSelect != 0 ? GM2_GENRESELECT : GM2_ROUNDSTART);
        m_SubState = SUB_DONE;
    }
}

// The same handshake as MasterNext, but the master answers with the quiz packet instead of a plain
// mode command. On receipt, that packet leads each cabinet to QUIZSTART_PRE.
void GameMgr2::RoundStartMain()
{
    if (m_SubState == SUB_WORKING) {
        if (QueueIdle()) {
            AnnounceModeEnd();
        }
    } else if (m_SubState == SUB_ANNOUNCED && IsMaster() && AllModeEnd()) {
        SendQuiz();
        m_SubState = SUB_DONE;
    }
}

void GameMgr2::QuizStartMain()
{
    if (m_SubState == SUB_WORKING) {
        if (QueueIdle()) {
            AnnounceModeEnd();
        }
    } else if (m_SubState == SUB_ANNOUNCED) {
        MasterNext(GM2_VSQUIZ2);
    } else if (m_SubState == 2 && PairFinalIdle()) {
        m_SubState = SUB_WORKING;
    }
}

void GameMgr2::VsQuiz2Main()
{
    // Needs no mode-end marks: the master's finished quiz task alone ends the quiz for the party.
    // The other cabinets stay in SUB_WORKING until the command reaches them.
    if (m_SubState == SUB_WORKING && QuizFinishTask2_GetFinished() != 0 && IsMaster()) {
        m_SubState = SUB_DONE;
        GameMgr2_SendCtrl(0, GM2_QUIZEND, 0, 0, 0, 0);
    }
}

void GameMgr2::RoundEndMain()
{
    if (m_SubState != SUB_WORKING) {
        return;
    }
    // Before the final round the round result must finish and the next round follows; in the final
    // round an idle queue is enough to go to the result.
    if (!IsFinalRoundNow()) {
        if (RoundResult_IsFinished()) {
            RequestMode(GM2_ROUNDINIT);
            m_SubState = SUB_DONE;
        }
    } else if (QueueIdle()) {
        RequestMode(GM2_RESULT);
        m_SubState = SUB_DONE;
    }
}

void GameMgr2::ResultMain()
{
    if (m_SubState == SUB_WORKING) {
        // Spends one update here, so the result screen is first asked for its end on the update
        // after the entry.
        m_SubState = 0;
    } else if (m_SubState == 0 && Vs4PYosenResult_IsEnd()) {
        RequestMode(GM2_END);
        m_SubState = SUB_DONE;
    }
}

void GameMgr2::End()
{
    m_SubState = 0;
    TableDspMgr_DeleteTables();
    CloseMatchDisplays();
}

void GameMgr2::EndMain()
{
    if (m_SubState == 0) {
        // Guarded by the sub state, so the exit sequence and the fade are requested once although
        // this runs every frame.
        Game_SetNextSequence(GAMESEQ_FOUREXIT);
        ScreenFade_Start(5, 0, 8.0f);
        m_SubState = SUB_DONE;
    }
}

void GameMgr2::SetLife(int32_t) {}

// ---- the free functions of the core

void GameMgr2_Create(PnTask* parent)
{
    // One manager at a time: a second call keeps the running match.
    if (g_pGameMgr2 != nullptr) {
        return;
    }
    // Survival is tested first, so it decides when both conditions hold.
    if (Game_IsBattleSurvival()) {
        new GameMgr2SV(parent);
    } else if (Game_IsBattleType3()) {
        new GameMgr2Type3(parent);
    } else {
        new GameMgr2(parent, 3, 10);
    }
}

void GameMgr2_ClearTables()
{
    GameMgr2_Observe("GameMgr2_ClearTables", {});
    GameMgr2_ClearModeEnd();
}

void GameMgr2_SendCtrl(int32_t code, int32_t value, int32_t w1, int32_t w2, int32_t w3, int32_t w4)
{
    // Packs the code into the top byte and the low 24 bits of value below it: code 13 with value
    // 17 gives 0x0D000011. A negative value keeps only its low 24 bits, so -1 travels as 0xFFFFFF.
    // The shift is done unsigned so that codes from 128 up do not overflow a signed word.
    const int32_t word0 = int32_t(uint32_t(code) << 24 | (uint32_t(value) & 0xFFFFFF));
    PartySession_SendReflectData(REFLECT_GAMEMGR2CTRL, word0, w1, w2, w3, w4, 0);
}

// Compares mode numbers, so it relies on the result and end modes being numbered after
// GM2_ROUNDEND.
int32_t GameMgr2_IsAfterRoundEnd() { return g_pGameMgr2 != nullptr && g_pGameMgr2->m_Mode > GM2_ROUNDEND ? 1 : 0; }

// Reopens a step already marked done, so that it can be carried out again; any other sub state is
// left alone. Returns the current mode, or 0 without a manager, which is also the number of the
// first row.
int32_t GameMgr2_ResetSubState()
{
    GameMgr2_Observe("GameMgr2_ResetSubState", {});
    GameMgr2* g = g_pGameMgr2;
    if (g == nullptr) {
        return 0;
    }
    if (g->m_SubState == SUB_DONE) {
        // These modes take their step from SUB_WORKING, and VsQuiz2Main for one would do nothing
        // in SUB_ANNOUNCED. In a handshake mode SUB_ANNOUNCED lets whichever cabinet is master
        // send the next command again without a new announcement.
        const bool working = g->m_Mode == GM2_VSQUIZ2 || g->m_Mode == GM2_QUIZEND || g->m_Mode == GM2_RESULT;
        g->m_SubState = working ? SUB_WORKING : SUB_ANNOUNCED;
    }
    return g->m_Mode;
}

int32_t GameMgr2_AllModeEnd() { return g_pGameMgr2 != nullptr ? g_pGameMgr2->AllModeEnd() : 0; }
int32_t GameMgr2_IsReady() { return GameMgr2_IsResumeReady(); }
