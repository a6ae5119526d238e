// gamemgr_test.cpp -- the one-against-one match manager: the lock-step of received commands, the
// master's decisions and the resume, the ball queue and round schedule (draws recomputed by
// tools/python's model of the shared generator below), the quiz record, the scores and the
// decision after a quiz
#include "game/gamemgr.h"

#include <gtest/gtest.h>

#include "screens/flow/storegenreselect.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/config/configmgr.h"
#include "app/config/configrecords.h"
#include "app/frametimer.h"
#include "displays/ingame/standins_testing.h"
#include "displays/quizscreen/scrdsp.h"
#include "flow/gamemgr_flow.h"
#include "game/gamemgr_testing.h"
#include "game/netcheckmgr.h"
#include "game/netcheckmgr_task.h"
#include "game/party_testing.h"
#include "game/partysession_testing.h"
#include "gameparam/gameparam.h"
#include "host/frameclock.h"
#include "quiz/game/quizplaymgr.h"
#include "quizdata/quiz_testing.h"
#include "screens/config_testing.h"
#include "screens/notices/challengeevent_testing.h"
#include "testing/testing.h"

namespace {

constexpr int64_t kMs = 1000;

struct DispCall {
    int32_t slot, action, value;
};
std::vector<DispCall> g_disp;

// A VS of the own member 0 against member 1 (a human unless a test makes it a CPU), the own
// cabinet the master; a party of one human so every record sent comes back; the displays
// recorded; frames of one frame-delta unit each.
class Vs : public ::testing::Test {
protected:
    Vs()
    {
        g_disp.clear();
        m_savedDisp = ScrDspMgr_SetRequestHook([](const ScrDspRequestCall& c) {
            g_disp.push_back({c.slot, c.action, c.words[0]});
        });
        FrameTimer_Create(&FRAMETIMER_GAME_SETTING);
        FrameClock_SetDelta(1.0f, 1);
        m_game.SetMyMemberNo(0);
        m_game.SetRival(1);
        m_game.SetGameMaster(1);
        m_game.G().m_RivalSeat = 1;
        g_pGameParam = &m_param;
    }
    ~Vs() override
    {
        m_mgr.reset();
        g_pGameParam = nullptr;
        FrameTimer_Destroy();
        ScrDspMgr_SetRequestHook(m_savedDisp);
    }
    GameMgr& M() { return **m_mgr; }
    // The manager of a game type; no wait measured for the own member unless a test sets one.
    void Start(int32_t gameType, int32_t quizType = 0)
    {
        m_game.SetGameType(gameType);
        SetWait(0, 0);
        m_mgr = std::make_unique<gametest::ScopedGameMgr>(quizType);
    }
    // Held in a mode without work of its own.
    void Hold()
    {
        M().m_Mode = GMMODE_STANDBY;
        M().m_ModeChange = 0;
    }
    // A millisecond, a frame of the session (the dispatch of what came back) and of the manager.
    void Frame(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            m_clock.Advance(kMs);
            m_party.Frame();
            m_mgr->Step();
        }
    }
    int32_t Word0(int32_t kind, int32_t p1) { return int32_t(uint32_t(kind) << 24 | (uint32_t(p1) & 0xFFFFFF)); }
    int32_t CountDisp(int32_t slot, int32_t action) const
    {
        int32_t n = 0;
        for (const DispCall& d : g_disp) {
            n += d.slot == slot && d.action == action ? 1 : 0;
        }
        return n;
    }
    void SetWait(int32_t member, int32_t usec) { m_party.Session().m_NetDelay.m_Wait[member].Set(0, usec); }

    wztest::ScopedManualClock m_clock{int64_t(1236182523) * 1000000};
    partytest::GameContext m_game;
    ptssntest::ScopedSession m_party{0x77, 0, 0x1, 4};
    GameParam m_param;
    std::unique_ptr<gametest::ScopedGameMgr> m_mgr;
    ScrDspRequestHook m_savedDisp = nullptr;
};

// ---- lock-step

TEST_F(Vs, ACommandRunsOnceItsWaitHasPassedOneAFrameNeverBeforeTheHeldOne)
{
    Start(GAMETYPE_TOURNAMENT);
    Hold();
    SetWait(0, 50000); // the own member's wait: 50 ms
    GameMgr_PushCommand(Word0(GMCMD_MODE, GMMODE_VSRESULT), 0, 0, 0, 0);
    EXPECT_EQ(M().m_Step, GMSTEP_COMMAND) << "the mode's work stops";
    m_clock.Advance(10 * kMs);
    GameMgr_PushCommand(Word0(GMCMD_MODE, GMMODE_TUTORIAL), 0, 0, 0, 0);
    m_clock.Advance(40 * kMs); // the first one's wait exactly: not past it
    m_mgr->Step();
    EXPECT_EQ(M().m_CmdWait, 1) << "held";
    EXPECT_EQ(M().m_Mode, GMMODE_STANDBY);
    m_clock.Advance(1);
    m_mgr->Step();
    EXPECT_EQ(M().m_Mode, GMMODE_VSRESULT) << "run once now - receipt exceeds the wait";
    EXPECT_EQ(M().m_CmdWait, 0) << "the newer one is not taken in the same frame";
    m_mgr->Step(); // taken and held: its own wait runs from its receipt (10 ms later)
    EXPECT_EQ(M().m_Mode, GMMODE_VSRESULT);
    m_clock.Advance(10 * kMs);
    m_mgr->Step();
    EXPECT_EQ(M().m_Mode, GMMODE_TUTORIAL);
}

TEST_F(Vs, TheRingHoldsNineteenAndConsumesTheKindsWithoutEffect)
{
    Start(GAMETYPE_TOURNAMENT);
    Hold();
    wztest::StderrCapture err;
    for (int32_t i = 0; i < 20; ++i) {
        GameMgr_PushCommand(Word0(i % 2 == 0 ? 2 : 7, 5), 0, 0, 0, 0);
    }
    EXPECT_NE(err.Take().find("WriteCheckError  19,0,20,0"), std::string::npos) << "the twentieth dropped";
    const int32_t mode = M().m_Mode;
    for (int32_t i = 0; i < 19; ++i) {
        m_clock.Advance(1);
        m_mgr->Step();
    }
    EXPECT_TRUE(M().m_CmdRing.IsEmpty());
    EXPECT_EQ(M().m_CmdWait, 0);
    EXPECT_EQ(M().m_Mode, mode) << "kinds 2, 3, 7 and 8 change nothing";
    for (int32_t kind : {3, 8}) {
        GameMgr_PushCommand(Word0(kind, GMMODE_VSEND), 0, 0, 0, 0);
        m_clock.Advance(1);
        m_mgr->Step();
        EXPECT_EQ(M().m_Mode, mode) << kind;
    }
    // A mode off the table is dropped at receipt.
    GameMgr_PushCommand(Word0(GMCMD_MODE, 22), 0, 0, 0, 0);
    EXPECT_TRUE(M().m_CmdRing.IsEmpty());
}

TEST_F(Vs, TheMasterMovesOnBothFlagsOrItsOwnAgainstACpu)
{
    Start(GAMETYPE_REMATCH);
    M().m_Mode = GMMODE_TUTORIAL;
    M().m_Step = 1;
    Frame(); // the tutorial window is ready: announced, own flag set
    EXPECT_EQ(M().m_Step, GMSTEP_ANNOUNCED);
    EXPECT_EQ(g_GameMgrModeEnd[GMMODE_TUTORIAL][0], 1);
    Frame(3);
    EXPECT_EQ(M().m_Step, GMSTEP_ANNOUNCED) << "waits for the human rival's flag";
    GameMgr_RecvModeEnd(1, GMMODE_TUTORIAL);
    Frame();
    EXPECT_EQ(M().m_Step, GMSTEP_DONE);
    Frame(2); // the command comes back and runs (no wait measured)
    EXPECT_EQ(M().m_Mode, GMMODE_TUTORIALEND);

    // Against a CPU the own flag is enough; the slave never moves on by itself.
    m_game.SetSeatType(1, PLAYERTYPE_CPU);
    M().m_Mode = GMMODE_QUIZSTART;
    GameMgr_ClearModeEnd(GMMODE_QUIZSTART);
    M().m_Step = GMSTEP_RUN;
    Frame(2); // announced, then decided
    EXPECT_EQ(M().m_Step, GMSTEP_DONE);
    m_game.SetGameMaster(0);
    M().m_Mode = GMMODE_QUIZSTART;
    GameMgr_ClearModeEnd(GMMODE_QUIZSTART);
    M().m_Step = GMSTEP_RUN;
    Frame(3);
    EXPECT_EQ(M().m_Step, GMSTEP_ANNOUNCED);
}

// The tutorial of a VS against a CPU is counted by its quiz kind: the store fight's apart, the
// event's not at all; one against a human only marks the bookkeeping's human play.
TEST_F(Vs, ATutorialAgainstACpuIsCountedByItsQuizKind)
{
    wztest::ConfigCabinet cab;
    BookkeepingExtData& e = *CConfigMgr::GetBookkeepingExt();
    const struct {
        int32_t gameType, rival;
        uint16_t cpu, shop;
        int32_t human;
    } cases[] = {{GAMETYPE_SHOP2P, PLAYERTYPE_CPU, 0, 1, 0},
                 {GAMETYPE_LEAGUE, PLAYERTYPE_CPU, 1, 0, 0},
                 {GAMETYPE_EVENT, PLAYERTYPE_CPU, 0, 0, 0},
                 {GAMETYPE_LEAGUE, PLAYERTYPE_HUMAN, 0, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gameType * 10 + c.rival);
        memset(&e, 0, sizeof e);
        m_game.SetSeatType(1, c.rival);
        Start(c.gameType, 3);
        Hold();
        GameMgr_PushCommand(Word0(GMCMD_MODE, GMMODE_TUTORIAL), 0, 0, 0, 0);
        m_clock.Advance(1);
        m_mgr->Step();
        ASSERT_EQ(M().m_Mode, GMMODE_TUTORIAL);
        EXPECT_EQ(e.cpuTutorial[3], c.cpu);
        EXPECT_EQ(e.shopTutorial[3], c.shop);
        EXPECT_EQ(CConfigMgr::IsHumanTutorial(), c.human);
        m_mgr.reset();
    }
}

// A store fight opens its first VS with the versus intro, whose end asks for the genres; its later
// VSes go from the tutorial straight to the genre choice.
TEST_F(Vs, TheStoreFightsFirstVsOpensWithTheIntroTheLaterOnesGoToTheGenres)
{
    Start(GAMETYPE_SHOP2P);
    m_game.SetSeatType(1, PLAYERTYPE_CPU);
    struct Case {
        int32_t mode, vsIndex, want;
    };
    const Case cases[] = {
        {GMMODE_TUTORIALEND, 0, GMMODE_VSINTRO},
        {GMMODE_TUTORIALEND, 1, GMMODE_GENRESELECT},
        {GMMODE_TUTORIALEND, 2, GMMODE_GENRESELECT},
        {GMMODE_VSINTROMAIN, 0, GMMODE_GENRESELECT},
    };
    for (const Case& c : cases) {
        M().m_Mode = c.mode;
        M().m_VsIndex = c.vsIndex;
        GameMgr_ClearModeEnd(c.mode);
        M().m_Step = GMSTEP_ANNOUNCED;
        g_GameMgrModeEnd[c.mode][0] = 1;
        Frame(3); // decided, the command back and run
        EXPECT_EQ(M().m_Mode, c.want) << GameMgr::ModeName(c.mode) << " of VS " << c.vsIndex;
    }
}

TEST_F(Vs, TheResumeMovesTheStepOnceThenAnswersDone)
{
    Start(GAMETYPE_REMATCH);
    struct Case {
        int32_t mode, step, want;
    };
    const Case cases[] = {
        {GMMODE_VSINTROEPOST, GMSTEP_DONE, GMSTEP_ANNOUNCED}, {GMMODE_GENRESELECT, 0, 0},
        {GMMODE_SCRDISP, GMSTEP_DONE, GMSTEP_ANNOUNCED},      {GMMODE_VSQUIZ2, GMSTEP_DONE, GMSTEP_DONE},
        {GMMODE_QUIZEND, GMSTEP_DONE, GMSTEP_ANNOUNCED},      {GMMODE_QUIZEND, 0, GMSTEP_RUN},
        {GMMODE_TUTORIAL, GMSTEP_ANNOUNCED, GMSTEP_RUN},
    };
    for (const Case& c : cases) {
        M().m_Mode = c.mode;
        M().m_Step = c.step;
        GameMgr_PrepareResume();
        EXPECT_EQ(GameMgr_Resume(), 0);
        EXPECT_EQ(M().m_Step, c.want) << GameMgr::ModeName(c.mode) << " " << c.step;
        M().m_Step = 12;
        EXPECT_EQ(GameMgr_Resume(), 1) << "later calls leave the step";
        EXPECT_EQ(M().m_Step, 12);
    }
}

TEST_F(Vs, TimeOverCountsFrameDeltaUnitsPast150)
{
    Start(GAMETYPE_REMATCH);
    FrameClock_SetDelta(1.5f, 1);
    GameMgr_PushCommand(Word0(GMCMD_MODE, GMMODE_VSTIMEOVER), 0, 0, 0, 0);
    m_clock.Advance(1);
    m_mgr->Step(); // the entry and its first frame: 1.5 units
    ASSERT_EQ(M().m_Mode, GMMODE_VSTIMEOVER);
    m_mgr->Step(99); // 150.0 units: not past it
    EXPECT_EQ(M().m_NextMode, GMMODE_VSTIMEOVER);
    m_mgr->Step(1);
    EXPECT_EQ(M().m_NextMode, GMMODE_VSRESULT);
}

// ---- the schedule

TEST_F(Vs, TheNeutralScheduleIsTheSeedsDrawOnBothCabinets)
{
    // REMATCH draws from member 0's seed (1 in this party); six quizzes of kind 0. The draw
    // model: state = state * 0x5851F42D4C957F2D + 1, value = bits 32-62 mod n; a genre other
    // than the previous is (r + (r >= prev)) mod 8 with r of 7.
    m_param.QuizNumPlayOff_Tbl[0] = 6;
    Start(GAMETYPE_REMATCH);
    EXPECT_EQ(M().m_MatchSeed, 1u);
    M().MakeBallQueue(0, 0);
    const RoundSchedule& s = M().m_Schedule[0];
    ASSERT_EQ(s.count, 6);
    const int32_t genres[6] = {5, 2, 0, 7, 3, 6};
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(s.genre[i], genres[i]) << i;
        EXPECT_EQ(s.owner[i], BALL_NEUTRAL);
        EXPECT_NE(i > 0 ? s.genre[i - 1] : -1, s.genre[i]) << "never the same genre twice";
    }
    EXPECT_EQ(M().m_MatchSeed, 0x9a8b7f78da6ef4d8u) << "the draws and the news quiz's try advanced it";
    // The same seed again: the same schedule; the advanced seed: another.
    M().m_MatchSeed = 1;
    M().MakeBallQueue(0, 0);
    EXPECT_EQ(M().m_Schedule[0].genre[3], 7);
    M().MakeBallQueue(0, 0);
    EXPECT_NE(std::vector<int32_t>(s.genre, s.genre + 6), std::vector<int32_t>(genres, genres + 6));
}

TEST_F(Vs, LeaguePlayerBallsCountsAndTheTwentyLimit)
{
    m_game.G().m_VsTableIndex = 1;
    m_game.SetRival(1);
    Start(GAMETYPE_LEAGUE);
    EXPECT_EQ(M().m_MatchSeed, 3u) << "LEAGUE: the seed of member (VS + 1) mod 4";
    struct Case {
        int32_t balls, league, genreA, genreB;
        int32_t playerBalls, count;
    };
    const Case cases[] = {
        {10, 4, 2, 5, 20, 20}, // 10 + 10 picks fill the schedule
        {11, 4, 2, 5, 0, 4},   // above 20 picks: none, the neutral fill gives all N
        {3, 25, 2, 5, 6, 20},  // 6 picks + 19 neutral: 25 queued, 20 in the schedule
        {3, 4, 9, 9, 0, 4},    // no choice on either side: no picks
    };
    for (const Case& c : cases) {
        m_param.BallNum_Tbl[0][1] = c.balls;
        m_param.QuizNumLeague_Tbl[0] = c.league;
        M().m_GenreA = c.genreA;
        M().m_GenreB = c.genreB;
        M().MakeBallQueue(c.genreA, c.genreB);
        EXPECT_EQ(M().m_BallCount, c.playerBalls) << c.balls << " " << c.league;
        EXPECT_EQ(M().m_Schedule[1].count, c.count) << c.balls << " " << c.league;
    }
    // Picks alternate from side A on a full tie on the master; side A's owner becomes the own
    // member, side B's the rival.
    m_param.BallNum_Tbl[0][1] = 2;
    m_param.QuizNumLeague_Tbl[0] = 4;
    M().m_GenreA = 2;
    M().m_GenreB = 5;
    M().MakeBallQueue(2, 5);
    const RoundSchedule& s = M().m_Schedule[1];
    const int32_t genre[4] = {2, 5, 2, 5}, owner[4] = {0, 1, 0, 1};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(s.genre[i], genre[i]) << i;
        EXPECT_EQ(s.owner[i], owner[i]) << i;
    }
}

TEST_F(Vs, TheGenreWindowIsSkippedForNoChoiceOnBothSides)
{
    m_param.QuizNumShop_Tbl[3] = 3;
    m_game.G().m_VsQuizKind[0] = 3;
    Start(GAMETYPE_SHOP2P, 3);
    standintest::Script script;
    GameMgr_PushCommand(Word0(GMCMD_GENRE, GENRE_NONE), 0, 0, 0, 0);
    m_clock.Advance(1);
    m_mgr->Step();
    EXPECT_EQ(M().m_Mode, GMMODE_GENRESELECT);
    EXPECT_EQ(StoreGenreSelect_Get(), nullptr) << "no genre select made";
    EXPECT_EQ(M().m_Step, GMSTEP_ANNOUNCED) << "the queue built at once, the end announced";
    EXPECT_EQ(M().m_BallCount, 0);
    for (int32_t i = 0; i < M().m_Schedule[0].count; ++i) {
        EXPECT_EQ(M().m_Schedule[0].genre[i], GENRE_NONE) << "kind 3 is genre-less";
        EXPECT_EQ(M().m_Schedule[0].owner[i], BALL_GENRELESS);
    }
}

// The genre window files the two choices by party member number (the lower number's on side 0);
// genre A is the own choice on either cabinet, whatever the seats' display order.
TEST_F(Vs, GenreAIsTheOwnChoiceOnEitherCabinet)
{
    int32_t side[2];
    struct Case {
        int32_t own, rival;
    };
    // Seat orders as the member table gives them: the own 0, the others 0, 1, 2 by number; the
    // rival of the first row is the first other member (order 0, as the own), of the second the
    // last (order 2).
    const Case cases[] = {{1, 0}, {0, 3}, {2, 1}, {3, 2}};
    constexpr int32_t kOwnPick = 4, kRivalPick = 6;
    for (const Case& c : cases) {
        m_game.SetMyMemberNo(c.own);
        m_game.SetRival(c.rival);
        m_game.G().m_RivalSeat = c.rival;
        m_game.Me().m_iMemberNo = c.own;
        m_game.Me().m_iSeatOrder = 0;
        m_game.Seat(c.rival).m_iMemberNo = c.rival;
        m_game.Seat(c.rival).m_iSeatOrder = c.rival < c.own ? c.rival : c.rival - 1;
        side[0] = c.own < c.rival ? kOwnPick : kRivalPick;
        side[1] = c.own < c.rival ? kRivalPick : kOwnPick;
        Start(GAMETYPE_SHOP2P);
        M().m_Mode = GMMODE_GENRESELECT;
        M().m_Step = 0;
        M().m_GenreA = M().m_GenreB = 0;
        // The genre select holds both records, filed by slot as the exchange files them.
        StoreGenreSelect_Create(&M());
        ASSERT_NE(StoreGenreSelect_Get(), nullptr);
        StoreGenreSelect_Get()->Store(0, side[0]);
        StoreGenreSelect_Get()->Store(1, side[1]);
        m_mgr->Step();
        EXPECT_EQ(M().m_GenreA, kOwnPick) << "own " << c.own << " rival " << c.rival;
        EXPECT_EQ(M().m_GenreB, kRivalPick) << "own " << c.own << " rival " << c.rival;
        StoreGenreSelect_Delete();
    }
}

// ---- the quiz record

TEST_F(Vs, AQuizRecordCarriesEveryFieldInItsBits)
{
    Start(GAMETYPE_REMATCH);
    RoundSchedule& s = M().m_Schedule[0];
    s.count = 3;
    s.genre[2] = 9;
    s.owner[2] = BALL_BONUS_20;
    s.fixedQuizId[2] = 99000007; // a news quiz: its id, level 0, no draw
    M().m_PackQuizNo = 2;
    m_param.QuizLevel_Tbl[0][0] = 11;
    int32_t w[5];
    M().QuizPack(w);
    EXPECT_EQ(uint32_t(w[0]), 1u << 24 | 2u << 20 | 1u << 16) << "kind 1, bonus x2.0, the last quiz";
    EXPECT_EQ(w[1], 2 << 16 | 0 << 8 | 0) << "quiz 2, kind 0, genre 9 sent as 0";
    EXPECT_EQ(w[2], 0 << 8 | 11);
    EXPECT_EQ(w[3], 99000007);
    // Both cabinets unpack the same record.
    GameMgrCommand c{};
    c.param1 = w[0] & 0xFFFFFF;
    c.param2 = w[1];
    c.param3 = 5 << 8 | 0x2B; // level 5 in bits 11-8, setting 0xB
    c.param4 = w[3];
    c.param5 = 1234;
    M().QuizUnPack(c);
    EXPECT_EQ(M().m_BonusCode, 2);
    EXPECT_EQ(M().m_LastQuiz, 1);
    EXPECT_EQ(M().m_QuizNo, 2);
    EXPECT_EQ(M().m_QuizLevel, 5);
    EXPECT_EQ(M().m_LevelSetting, 0xB);
    EXPECT_EQ(M().m_QuizId, 99000007);
    EXPECT_EQ(M().m_QuizSeed, 1234);
    EXPECT_EQ(M().m_NextMode, GMMODE_QUIZSTART);
    EXPECT_FLOAT_EQ(GameMgr_GetScoreRate(), 2.0f);
}

// A question id the quiz data does not hold ends the VS through the network-down manager, at
// QUIZSTART and at VSQUIZ2 alike, with reason QUIZID and code 0.
TEST_F(Vs, AnUnknownQuestionIdIsANetworkDownWithCodeZero)
{
    partytest::TaskTree tree;
    NetCheckMgr_Create(tree.Root());
    Start(GAMETYPE_REMATCH);
    for (const bool atQuizStart : {true, false}) {
        M().m_QuizId = 1234567;
        M().m_Step = 0;
        atQuizStart ? M().EnterQuizStart() : M().EnterVsQuiz2();
        EXPECT_EQ(M().m_Step, GMSTEP_DONE);
        ASSERT_EQ(NetCheckMgr_IsDown(), 1);
        EXPECT_EQ(g_pNetCheckMgr->m_Reason, NETDOWN_QUIZID);
        EXPECT_EQ(g_pNetCheckMgr->m_DownCode, 0) << (atQuizStart ? "QUIZSTART" : "VSQUIZ2");
        g_pNetCheckMgr->m_DownRequested = 0; // the next request is taken again
    }
    NetCheckMgr_Kill();
    tree.Frame();
}

// ---- scores

TEST_F(Vs, ScoresCapAt999WithoutALowerCapAndTheLeadIsCuedOnce)
{
    Start(GAMETYPE_REMATCH);
    struct Case {
        int32_t held, points, bonus, want;
    };
    const Case cases[] = {{998, 5, 0, 999},  {999, -10, 0, 999}, {995, 2, 2, 999},
                          {10, -30, 0, -20}, {0, 10, 5, 15},     {-900, -500, 0, -1400}};
    for (const Case& c : cases) {
        GameMgr_SetMyScore(c.held);
        GameMgr_AddMyScore(c.points, c.bonus, 1, 0);
        EXPECT_EQ(GameMgr_GetMyScore(), c.want) << c.held << " " << c.points;
    }
    // A received record's words may be anything: the sum is the true one, capped as a local one.
    const Case received[] = {{2000000000, 2000000000, 0, 999},
                             {0, INT32_MAX, 0xFFFF, 999},
                             {-2105376001, -2105377416, 0, INT32_MIN},
                             {500, -2000000000, -2000000000, INT32_MIN}};
    for (const Case& c : received) {
        M().m_ScoreAdd = CScoreAdd{};
        GameMgr_AddMasterScore(c.held, c.points, c.bonus, 1, 0); // on the master: the own score
        EXPECT_EQ(GameMgr_GetMyScore(), c.want) << c.held << " " << c.points;
        EXPECT_EQ(M().m_ScoreAdd.m_MyGain, c.want > 0 ? 999 : -999) << c.held << " " << c.points;
    }
    // The gains stay within -999..999.
    M().m_ScoreAdd = CScoreAdd{};
    GameMgr_AddRivalScore(800, 0, 1, 0);
    GameMgr_AddRivalScore(800, 0, 1, 0);
    EXPECT_EQ(M().m_ScoreAdd.m_RivalGain, 999);
    // Behind 0 : 20, then ahead: the lead cue once; behind again: the flag clears without a cue.
    M().m_ScoreAdd = CScoreAdd{};
    GameMgr_SetRivalScore(20);
    g_disp.clear();
    GameMgr_AddMyScore(30, 0, 1, 0);
    EXPECT_EQ(GameMgr_GetLeadFlag(), 1);
    GameMgr_AddMyScore(10, 0, 1, 0);
    GameMgr_AddRivalScore(50, 0, 1, 0);
    EXPECT_EQ(GameMgr_GetLeadFlag(), 0);
    EXPECT_EQ(CountDisp(44, 1), 1);
    EXPECT_EQ(CountDisp(6, 1), 2) << "the own gain pop-ups";
}

TEST_F(Vs, EndRulesByGameTypeAndTheDecisionAfterAQuiz)
{
    m_param.TargetScorePlayOff_Tbl[0] = 50;
    m_param.TargetScoreShop_Tbl[0] = 40;
    struct Rule {
        int32_t type, kind, limitOn, limit;
    };
    const Rule rules[] = {{GAMETYPE_LEAGUE, 0, 0, 0},
                          {GAMETYPE_REMATCH, 0, 1, 50},
                          {GAMETYPE_SHOP2P, 0, 1, 40},
                          {GAMETYPE_TOURNAMENT, 0, 1, 30},
                          {GAMETYPE_REMATCH, 2, 0, 0}};
    for (const Rule& r : rules) {
        Start(r.type, r.kind);
        EXPECT_EQ(M().m_ScheduleLimited, 1);
        EXPECT_EQ(M().m_ScoreLimitOn, r.limitOn) << r.type << " " << r.kind;
        EXPECT_EQ(GameMgr_GetScoreLimit(), r.limit) << r.type << " " << r.kind;
    }
    // The next step: the limit reached, the schedule's end, else the next quiz.
    struct Next {
        int32_t type, mine, vsEnd, quizNo, want;
    };
    const Next next[] = {
        {GAMETYPE_SHOP2P, 40, 0, 0, GMMODE_VSTIMEOVER},   {GAMETYPE_REMATCH, 50, 0, 0, GMMODE_VSRESULT},
        {GAMETYPE_REMATCH, 50, 1, 0, GMMODE_VSTIMEOVER},  {GAMETYPE_REMATCH, 10, 0, 2, GMMODE_VSTIMEOVER},
        {GAMETYPE_TOURNAMENT, 10, 0, 2, GMMODE_VSRESULT}, {GAMETYPE_REMATCH, 10, 0, 1, GMMODE_QUIZSTART},
    };
    for (const Next& n : next) {
        Start(n.type);
        M().m_Schedule[0].count = 3;
        M().m_QuizNo = n.quizNo;
        GameMgr_SetMyScore(n.mine);
        M().m_ScoreAdd.m_VsEndRequest = n.vsEnd;
        M().m_Mode = GMMODE_QUIZEND;
        M().DecideAfterQuiz();
        Frame(2);
        EXPECT_EQ(M().m_Mode, n.want) << n.type << " " << n.mine << " " << n.quizNo;
    }
}

} // namespace

// The statistics of a finished quiz by its outcome: a right answer (class 1) on either side, the
// rival's scoring flag, the level adjustment of an outcome off the table.
TEST_F(Vs, TheQuizOutcomeTableOneToTen)
{
    struct Row {
        int32_t outcome, ownClass, rivalClass, rivalScored, levelAdjust;
    };
    const Row rows[] = {
        {1, 1, 2, 0, 0}, {2, 2, 1, 1, 0},  {3, 0, 2, 0, 0}, {4, 2, 0, 0, 0}, {5, 0, 1, 1, 0}, {6, 1, 0, 0, 0},
        {9, 1, 1, 1, 0}, {10, 0, 0, 0, 0}, {0, 2, 2, 0, 1}, {7, 2, 2, 0, 1}, {8, 2, 2, 0, 1}, {11, 2, 2, 0, 1},
    };
    Start(GAMETYPE_LEAGUE, 0);
    const AnswerPlayData& own = m_game.Me().m_aTwoPlayerStats.Rec[0].Answer;
    const AnswerPlayData& rival = m_game.Seat(1).m_aTwoPlayerStats.Rec[0].Answer;
    for (const Row& r : rows) {
        SCOPED_TRACE("outcome " + std::to_string(r.outcome));
        const AnswerPlayData ownBefore = own, rivalBefore = rival;
        M().m_QuizOutcome = r.outcome;
        M().m_RivalScored = 0;
        M().m_LevelAdjust = 0;
        GameMgr_RecordQuizOutcome();
        EXPECT_EQ(own.Number, ownBefore.Number + 1);
        EXPECT_EQ(own.Right, ownBefore.Right + (r.ownClass == 1 ? 1u : 0u));
        EXPECT_EQ(own.RightConti, r.ownClass == 1 ? ownBefore.RightConti + 1 : 0);
        EXPECT_EQ(rival.Number, rivalBefore.Number + 1);
        EXPECT_EQ(rival.Right, rivalBefore.Right + (r.rivalClass == 1 ? 1u : 0u));
        EXPECT_EQ(M().m_RivalScored, r.rivalScored);
        EXPECT_EQ(M().m_LevelAdjust, r.levelAdjust);
    }
}

// With the special genre open, a neutral genre never follows itself; after a special-genre ball
// (8) the draw is over all eight, so the genre before it may come back.
TEST_F(Vs, NoNeutralGenreTwiceInARowUnlessAfterTheSpecialGenre)
{
    quiztest::QuizEnv quiz(QuizMgr_Create);
    QuizSpGenre& sp = g_pQuizMgr->m_SpGenre;
    sp.enabled = 1;
    sp.packNumber = 5;
    sp.quizRate[0] = 40;
    sp.open[0].used = 1;
    for (int32_t& h : sp.open[0].hours) {
        h = 1;
    }
    g_pQuizMgr->m_PackList.slots[63].active = 1;
    QuizMgr_Links().spChallengeOpen = [] { return int32_t(1); };
    // The development data's challenge, open every hour for a card player.
    wztest::ScopedSysRoot root;
    m_game.G().m_ICCardUser = 1;
    ASSERT_TRUE(SpChallengeTesting_Open(nullptr));
    m_game.G().m_SpChallengeEntry = 1;
    m_param.QuizNumPlayOff_Tbl[0] = 20;
    Start(GAMETYPE_REMATCH);
    int32_t specials = 0, backAfterSpecial = 0;
    for (uint64_t seed = 1; seed <= 100; ++seed) {
        M().m_MatchSeed = seed;
        M().MakeBallQueue(0, 0);
        const RoundSchedule& s = M().m_Schedule[0];
        EXPECT_EQ(s.count, 20);
        for (int32_t i = 1; i < s.count; ++i) {
            SCOPED_TRACE("seed " + std::to_string(seed) + " ball " + std::to_string(i));
            EXPECT_TRUE(s.genre[i] >= 0 && s.genre[i] <= 8) << s.genre[i];
            EXPECT_NE(s.genre[i], s.genre[i - 1]);
            specials += s.genre[i] == 8 ? 1 : 0;
            backAfterSpecial += i >= 2 && s.genre[i - 1] == 8 && s.genre[i] == s.genre[i - 2] ? 1 : 0;
        }
    }
    EXPECT_GT(specials, 100) << "40 % of the draws";
    EXPECT_GT(backAfterSpecial, 0);
    delete SpChallenge_Get();
}
