// gamemgr2_test.cpp -- the four-player match manager frame by frame: the command ring and its
// wait, the mode-end handshake of humans only, refused modes and commands, the round schedule
// against an independent model of the generator and the draws (python3), the quiz packet
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "app/config/configmgr.h"
#include "app/config/configrecords.h"
#include "displays/quizscreen/scrdsp.h"
#include "flow/gamemgr2_flow.h"
#include "game/cgame.h"
#include "game/game_testing.h"
#include "game/gamemgr2.h"
#include "game/party_testing.h"
#include "game/partysession.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "screens/config_testing.h"
#include "testing/testing.h"

namespace {

using namespace partytest;

// Times here count in microseconds, as the manual clock does: a frame is 16667 and a wait of 100
// ms is 100000.
constexpr int64_t kSec = 1000000;
constexpr int32_t kSession = 0x6A;

// The fixture swaps in its own parameters and party session; a test then calls Match for a
// manager, writes the manager's fields directly and calls its methods, or lets Frames run the task
// tree.
class GameMgr2Test : public testing::Test {
protected:
    void SetUp() override
    {
        m_saved = g_pGameParam;
        m_params = std::make_unique<GameParam>();
        g_pGameParam = m_params.get();
        PartySession_Create(m_tree.Root());
        // The mode-end flags are set and cleared through free functions and outlive a manager, so
        // what an earlier test announced has to go here.
        GameMgr2_ClearModeEnd();
        CGame& g = m_game.G();
        g.m_GameType = GAMETYPE_FOUR;
        // The quiz count is looked up by round and by kind less 16. Round r plays kind 16 + r, so
        // its count of 5 goes into column r; kind 29 would use column 13.
        for (int32_t r = 0; r < 3; ++r) {
            g.m_VsQuizKind[r] = 16 + r;
            P().QuizNumFour_Tbl[r][r] = 5;
        }
    }
    void TearDown() override
    {
        // The manager goes before the party session it was made with. A test may already have
        // deleted its last manager, as the pair genre test does, so this relies on the global
        // being null once a manager is gone.
        delete g_pGameMgr2;
        PartySession_Kill();
        // One more frame runs after the kill while the test's parameters are still installed; the
        // saved pointer returns last.
        m_tree.Frame();
        g_pGameParam = m_saved;
    }
    GameParam& P() { return *m_params; }
    // A party with own member `own` and the humans of the mask, the rest CPUs; the manager made.
    GameMgr2& Match(int32_t own, int32_t humans, int32_t battle = 0)
    {
        FormParty(kSession, own, humans);
        m_game.SetMyMemberNo(own);
        m_game.Me().m_iActive = 1;
        m_game.G().m_BattleType = battle;
        for (int32_t n = 0; n < 4; ++n) {
            // The own seat is MINE whatever its bit in the mask says. With own 1 and humans 0x03
            // the seats become HUMAN, MINE, CPU, CPU.
            m_game.SetSeatType(n, n == own ? PLAYERTYPE_MINE : humans >> n & 1 ? PLAYERTYPE_HUMAN : PLAYERTYPE_CPU);
        }
        GameMgr2_Create(m_tree.Root());
        return *g_pGameMgr2;
    }
    // The clock moves after the tree's frame, so the time given in a call is first seen by the
    // next frame. A test that needs a wait to pass therefore runs one frame more.
    void Frames(int n, int64_t us = 16667)
    {
        for (int i = 0; i < n; ++i) {
            m_tree.Frame();
            m_clock.Advance(us);
        }
    }
    // The first word holds the code in its top 8 bits and the value in the 24 below, so Ctrl(5,
    // 19) sends 0x05000013. A value above 24 bits or below zero would spill into the code.
    void Ctrl(int32_t code, int32_t value, int32_t w1 = 0, int32_t w2 = 0, int32_t w3 = 0, int32_t w4 = 0)
    {
        GameMgr2_RecvCtrl(int32_t(uint32_t(code) << 24 | uint32_t(value)), w1, w2, w3, w4);
    }

    wztest::ScopedManualClock m_clock{int64_t(1400000000) * kSec};
    GameContext m_game;
    TaskTree m_tree;
    // The pointer found at SetUp, kept only to be put back; the fixture does not own it.
    GameParam* m_saved = nullptr;
    std::unique_ptr<GameParam> m_params;
};

TEST_F(GameMgr2Test, ACommandRunsOnceItsWaitHasPassedOnePerFrameInArrivalOrder)
{
    GameMgr2& g = Match(1, 0x0F);
    // Entry 1 is the wait of the own member, which Match(1, ...) has just set.
    g_pPartySession->m_NetDelay.m_Wait[1].Set(0, 100000);
    Ctrl(0, GM2_INTRODUCTION);
    Ctrl(0, GM2_SELECTMATCHSTART);
    // Counted from the receipt of both commands, the frames run at 0, 50 and 110 ms. The third is
    // the first one beyond the 100 ms wait.
    Frames(1, 50000);
    EXPECT_NE(g.m_Mode, GM2_INTRODUCTION) << "waiting: 100 ms from receipt";
    Frames(1, 60000);
    Frames(1);
    EXPECT_EQ(g.m_Mode, GM2_INTRODUCTION) << "taken and entered in the same update";
    Frames(1, 110000);
    Frames(1);
    EXPECT_EQ(g.m_Mode, GM2_SELECTMATCHSTART);
    // The second mode followed the first one, so neither command was skipped or overtaken although
    // both arrived at the same time.
    EXPECT_EQ(g.m_PrevMode, GM2_INTRODUCTION);
}

TEST_F(GameMgr2Test, AFullRingDropsTheCommandWithItsLine)
{
    GameMgr2& g = Match(0, 0x0F);
    // No frame runs in this test, so nothing is taken out of the ring: 19 commands go in and the
    // write index stands at 19.
    for (int32_t i = 0; i < 19; ++i) {
        Ctrl(5, i);
    }
    // The capture starts once the ring is full, so the line found in it belongs to the twentieth
    // command.
    wztest::StderrCapture err;
    Ctrl(5, 19);
    EXPECT_TRUE(err.Contains("WriteCheckError  19,0,20,0"));
    EXPECT_EQ(g.m_CmdWrite, 19);
}

TEST_F(GameMgr2Test, ModesFromTwentyAndCabinetsOutOfPlayEnterNothing)
{
    GameMgr2& g = Match(0, 0x0F);
    g.m_Mode = GM2_SELECTMATCHSTART;
    {
        wztest::StderrCapture err;
        Ctrl(0, 20);
        EXPECT_TRUE(err.Contains("GAMEMGR2CTRL mode 20 dropped"));
    }
    EXPECT_EQ(g.m_CmdWrite, 0);
    // A request made directly does not pass through the ring, so the refusal has to come in the
    // manager's update. The pending change must be cleared as well, not just left without effect.
    g.RequestMode(25);
    Frames(1);
    EXPECT_EQ(g.m_Mode, GM2_SELECTMATCHSTART);
    EXPECT_EQ(g.m_ModeChange, 0);
    m_game.Me().m_iActive = 0; // eliminated in the survival battle
    Ctrl(0, GM2_INTRODUCTION);
    EXPECT_EQ(g.m_CmdWrite, 0) << "an eliminated cabinet takes no command";
}

TEST_F(GameMgr2Test, TheMasterCountsCpusAndPlayersOutOfPlayAsDone)
{
    // An outOfPlay of -1 matches no seat, so everybody stays in play. The last two cases with
    // humans 0x0F carry the same flags, 0x6, and differ only in whether member 3 is still playing.
    struct Case {
        int32_t humans;
        int32_t outOfPlay; // a human member whose player left
        int32_t announced; // mode-end flags of members
        bool done;
    };
    // No mask has bit 0, yet three cases are done: AllModeEnd does not wait for a flag of member
    // 0, the own member here.
    const Case cases[] = {
        {0x01, -1, 0x0, true},                        // three CPUs: the master's own end is enough
        {0x03, -1, 0x0, false},                       // member 1 is a human who has not announced
        {0x03, -1, 0x2, true},  {0x0F, 3, 0x6, true}, // member 3 left
        {0x0F, -1, 0x6, false},
    };
    for (const Case& c : cases) {
        // Flags announced in the previous case would count for this one, so they are cleared
        // before the new match is made.
        delete g_pGameMgr2;
        GameMgr2_ClearModeEnd();
        GameMgr2& g = Match(0, c.humans);
        for (int32_t n = 0; n < 4; ++n) {
            m_game.Seat(n).m_iActive = n == c.outOfPlay ? 0 : 1;
            if (c.announced >> n & 1) {
                // An announcement names the mode it ends, so it is made for the mode the new
                // manager is in.
                GameMgr2_SetModeEnd(n, g.m_Mode);
            }
        }
        EXPECT_EQ(g.AllModeEnd() != 0, c.done) << "humans " << c.humans << " announced " << c.announced;
    }
}

// A round played against CPU seats counts the own rank in the bookkeeping by the number of CPUs
// (the final round apart), in every battle; a round of four humans counts nothing.
TEST_F(GameMgr2Test, ARoundAgainstCpusCountsTheOwnRankByTheirNumber)
{
    wztest::ConfigCabinet cab;
    // The cabinet was built after SetUp, so the pointer is set again to make sure the match reads
    // the quiz counts SetUp filled in.
    g_pGameParam = m_params.get();
    BookkeepingData& book = *CConfigMgr::Get()->m_pBook;
    // The number of CPUs is four less the bits of the mask, so 0x03 gives 2, and final is 1 for
    // round 2 alone. The last two cases repeat earlier ones in battles 1 and 3 and expect the same
    // cell.
    const struct {
        int32_t humans, round, cpus, final, battle;
    } cases[] = {{0x03, 0, 2, 0, 0}, {0x01, 1, 3, 0, 0}, {0x07, 2, 1, 1, 0},
                 {0x0F, 0, 0, 0, 0}, {0x03, 0, 2, 0, 1}, {0x01, 1, 3, 0, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.humans * 100 + c.battle);
        memset(book.roundResult, 0, sizeof book.roundResult);
        delete g_pGameMgr2;
        GameMgr2& g = Match(0, c.humans, c.battle);
        g.m_Round = c.round;
        g.m_QuizKind = g.m_RoundQuizKind = 17;
        // The own member second of the round (and of the match).
        const int32_t scores[4] = {20, 30, 10, 0};
        // Every round gets the same scores, so the own 20 behind member 1's 30 gives rank 1,
        // counted from 0, in the round and in the match alike.
        for (int32_t r = 0; r < 3; ++r) {
            for (int32_t m = 0; m < 4; ++m) {
                g.ScoreRef(r, m) = scores[m];
            }
        }
        g.RoundEnd();
        // The total over the whole table shows that nothing else was counted; the sum at the cell
        // shows that the one count landed where it should.
        int32_t total = 0, atCell = 0;
        for (const auto& byLeague : book.roundResult) {
            for (const auto& byKind : byLeague) {
                for (const auto& byRank : byKind) {
                    for (const auto& byPlace : byRank) {
                        for (const uint16_t n : byPlace) {
                            total += n;
                        }
                    }
                }
            }
        }
        // The test sets no league, so the cell is summed over all six. The check on cpus keeps the
        // last index from becoming -1 for four humans. The first case reads
        // roundResult[0][l][1][1][1].
        for (int32_t l = 0; l < 6 && c.cpus > 0; ++l) {
            atCell += book.roundResult[c.final][l][17 - 16][1][c.cpus - 1];
        }
        EXPECT_EQ(total, c.cpus > 0 ? 1 : 0);
        EXPECT_EQ(atCell, c.cpus > 0 ? 1 : 0) << "kind 17, rank 1, " << c.cpus << " CPUs";
    }
}

// QUIZSTART keeps the quiz mark the packet carried and shows the bonus mark (slot 43, 120) for a
// quiz of mark 2 only, never in the doubles final round, whose marks are its stages.
TEST_F(GameMgr2Test, OnlyAQuizOfMarkTwoShowsTheBonusMark)
{
    // Static, so that the hook's lambda can reach it without a capture.
    static std::vector<ScrDspRequestCall> calls;
    const ScrDspRequestHook saved = ScrDspMgr_SetRequestHook([](const ScrDspRequestCall& c) { calls.push_back(c); });
    const struct {
        int32_t gameType, round, mark;
        bool shown;
    } cases[] = {{GAMETYPE_FOUR, 0, 0, false},
                 {GAMETYPE_SHOP4P, 2, 2, true},
                 {GAMETYPE_FOUR, 2, 0, false},
                 {GAMETYPE_DOUBLES, 2, 2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gameType * 100 + c.round * 10 + c.mark);
        delete g_pGameMgr2;
        // The game type is set first, so the manager is created under the type of its case.
        m_game.G().m_GameType = c.gameType;
        GameMgr2& g = Match(0, 0x0F);
        g.m_Round = c.round;
        g.m_QuizKind = g.m_RoundQuizKind = 18;
        g.m_QuizMark = c.mark;
        // Requests made while the match was set up are dropped here, so the count covers QuizStart
        // alone.
        calls.clear();
        g.QuizStart();
        int32_t bonus = 0;
        for (const ScrDspRequestCall& r : calls) {
            // Counted rather than flagged, so a bonus mark requested twice fails too.
            bonus += r.slot == 43 && r.action == 1 && r.words[0] == 120 ? 1 : 0;
        }
        EXPECT_EQ(bonus, c.shown ? 1 : 0);
        EXPECT_EQ(g.m_QuizMark, c.mark) << "the packet's mark stays";
    }
    // The hook is global and would go on filling the list in later tests. The loop uses EXPECT and
    // not ASSERT, because an early return would skip this line.
    ScrDspMgr_SetRequestHook(saved);
}

TEST_F(GameMgr2Test, TheSurvivalBattleGoesFromTheTutorialEndToTheRoundStart)
{
    GameMgr2& g = Match(0, 0x01, 1);
    // Only the tutorial's end is requested; the manager reaches ROUNDSTART by itself within the
    // two frames.
    g.RequestMode(GM2_TUTORIALEND);
    Frames(2);
    EXPECT_EQ(g.m_Mode, GM2_ROUNDSTART);
    EXPECT_EQ(g.m_RoundNum, 6);
    EXPECT_EQ(g.m_QuizPoint, 1);
}

// The model: the generator, RandomSkip, and the schedule draw of one round without news or a
// special genre, printed as "genre ... seed".
const char* const kModel = R"PY(
import sys
A = 0x5851F42D4C957F2D
M = (1 << 64) - 1
state = int(sys.argv[1]) & M
n = int(sys.argv[2])
def draw(k):
    global state
    state = (state * A + 1) & M
    return ((state >> 32) & 0x7FFFFFFF) % k
def skip(k, x):
    r = draw(k - 1)
    if r >= x:
        r += 1
    return r % k
genres = []
prev = -1
for i in range(n):
    g = draw(8) if i == 0 or prev == 8 else skip(8, prev)
    genres.append(g)
    prev = g
print(*genres, state)
)PY";

// The model takes 31 bits of the state above bit 31, modulo the number of genres. After the first
// quiz it draws from seven and moves results at or above the previous genre up by one: after genre
// 3 a drawn 3 becomes 4 and a drawn 2 stays, so 3 cannot come again.
TEST_F(GameMgr2Test, EveryCabinetDrawsTheScheduleTheModelDrawsFromTheMatchSeed)
{
    wztest::TempDir dir;
    const std::string script = dir / "schedule.py";
    // The temporary stream is closed at the end of this statement, so the script is complete on
    // disk before python3 reads it.
    std::ofstream(script) << kModel;
    GameMgr2& g = Match(0, 0x0F);
    // The schedule is expected to stop at 20 quizzes, which is also the number of draws the model
    // is asked for.
    P().QuizNumFour_Tbl[1][1] = 25; // more than a round holds
    g.m_RoundQuizKind = 17;
    m_game.G().m_SpecialQuizUsed = 1; // no news question
    for (uint64_t seed : {1ull, 0x123456789ABCDEFull, 0xFFFFFFFFFFFFFFFFull}) {
        g.m_Seed = seed;
        // Setting a seed returns the state it replaces. The known 4242 must come back after the
        // schedule is drawn, and the same call that checks this reinstalls the caller's state.
        const uint64_t callers = jbSetRandomSeed(4242);
        wztest::StderrCapture err;
        g.InitRoundSchedule(1);
        char line[64];
        snprintf(line, sizeof line, "RoundSchedule Seed 0x%016llx", static_cast<unsigned long long>(seed));
        EXPECT_TRUE(err.Contains(line)) << err.Text();
        EXPECT_EQ(jbSetRandomSeed(callers), 4242u) << "the caller's generator stands still";
        std::istringstream model(gametest::CommandOutput("python3 " + script + " " + std::to_string(seed) + " 20"));
        const RoundSchedule2& s = g.m_Schedule[1];
        // The test stops on another count, because the model prints exactly 20 genres and then the
        // state; the two would no longer line up.
        ASSERT_EQ(s.quizCount, 20);
        for (int32_t i = 0; i < 20; ++i) {
            int32_t genre = -1;
            model >> genre;
            EXPECT_EQ(s.genre[i], genre) << "quiz " << i;
            EXPECT_EQ(s.chooser[i], CHOOSER_DRAWN);
            if (i > 0) {
                EXPECT_NE(s.genre[i], s.genre[i - 1]) << "no regular genre twice in a row";
            }
        }
        unsigned long long after = 0;
        model >> after;
        // A missing python3 or output that is too short leaves the stream failed, and the state
        // read from it would mean nothing.
        ASSERT_FALSE(model.fail());
        EXPECT_EQ(g.m_Seed, uint64_t(after)) << "the match seed keeps the advanced state";
        EXPECT_NE(g.m_Seed, seed);
    }
}

TEST_F(GameMgr2Test, KindTwentyNineReadsTheReadingTableThenAlternates)
{
    GameMgr2& g = Match(0, 0x0F);
    const int32_t table[5] = {1, 0, 0, 1, 1};
    memcpy(P().KanjiYomiKaki_Tbl, table, sizeof table);
    P().QuizNumFour_Tbl[0][13] = 9;
    g.m_RoundQuizKind = 29;
    g.InitRoundSchedule(0);
    // The first five come from the table. Quiz 5 is 1 again although the table ended on 1, so the
    // alternation does not carry on from the last entry: odd quizzes get 1, even ones 0.
    const int32_t want[9] = {1, 0, 0, 1, 1, 1, 0, 1, 0};
    for (int32_t i = 0; i < 9; ++i) {
        EXPECT_EQ(g.m_Schedule[0].genre[i], want[i]) << "quiz " << i;
        EXPECT_EQ(g.m_Schedule[0].chooser[i], CHOOSER_KANJI);
    }
}

TEST_F(GameMgr2Test, TheGenreSelectPutsTheFourPicksFirstAndRedrawsTheRest)
{
    GameMgr2& g = Match(0, 0x0F);
    g.m_RoundQuizKind = 16;
    g.m_Schedule[0].quizKind = 16; // as the round's schedule holds it
    P().QuizNumFour_Tbl[0][0] = 6;
    // Members 0 and 1 pick the same genre, and both picks must stay: a repeat is not redrawn here.
    const int32_t picks[4] = {3, 3, 7, 0};
    memcpy(g.m_Genre[0], picks, sizeof picks);
    g.m_Seed = 99;
    g.InitRoundGenre_Select(0);
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(g.m_Schedule[0].genre[i], picks[i]);
        EXPECT_EQ(g.m_Schedule[0].chooser[i], i);
    }
    // Two plain draws from the seed for quizzes 4 and 5.
    uint64_t model = 99;
    for (int32_t i = 4; i < 6; ++i) {
        model = model * 0x5851F42D4C957F2DULL + 1;
        // Unlike the drawing of a whole schedule, these draws do not skip the genre before them,
        // so a neighbour may repeat.
        EXPECT_EQ(g.m_Schedule[0].genre[i], int32_t((model >> 32 & 0x7FFFFFFF) % 8)) << "quiz " << i;
        EXPECT_EQ(g.m_Schedule[0].chooser[i], CHOOSER_DRAWN);
    }
    // The display record: 86 words, choosers by class from the own view.
    g.FillScheduleDisplay(0);
    static_assert(sizeof(RoundBoardRecord) == 344, "the schedule display record");
    // Read as words, the record has four leading words, the genres from word 4 and the chooser
    // classes from word 24, which leaves 20 words for the genres.
    const auto* w = reinterpret_cast<const int32_t*>(&g.m_ScheduleDisplay);
    EXPECT_EQ(w[0], 0);
    EXPECT_EQ(w[1], 1);
    EXPECT_EQ(w[2], 16);
    EXPECT_EQ(w[3], 6);
    // The own pick is class 1, the picks of the other three are class 3 and drawn quizzes are
    // class 0.
    const int32_t classes[6] = {1, 3, 3, 3, 0, 0};
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(w[4 + i], i < 4 ? picks[i] : g.m_Schedule[0].genre[i]);
        EXPECT_EQ(w[24 + i], classes[i]) << "quiz " << i;
    }
}

// A pair genre placed (both members of a pair chose one genre) counts once on the own record when
// the own member belongs to that pair; the four-player game places none.
TEST_F(GameMgr2Test, APairGenrePlacedCountsOnTheOwnRecordOfThatPairOnly)
{
    // Members 0 and 1 form one pair, 2 and 3 the other. With picks 3, 3, 7, 0 the first pair
    // agrees, so own 0 or 1 counts one and own 2 none. When both pairs agree, the own record still
    // rises by one only.
    const struct {
        int32_t gameType, own;
        int32_t picks[4];
        uint32_t counted;
    } cases[] = {
        {GAMETYPE_DOUBLES, 0, {3, 3, 7, 0}, 1}, {GAMETYPE_DOUBLES, 1, {3, 3, 7, 0}, 1},
        {GAMETYPE_DOUBLES, 2, {3, 3, 7, 0}, 0}, {GAMETYPE_DOUBLES, 2, {3, 1, 5, 5}, 1},
        {GAMETYPE_DOUBLES, 0, {3, 1, 5, 5}, 0}, {GAMETYPE_DOUBLES, 3, {3, 3, 5, 5}, 1},
        {GAMETYPE_DOUBLES, 0, {3, 3, 5, 5}, 1}, {GAMETYPE_DOUBLES, 0, {1, 2, 3, 4}, 0},
        {GAMETYPE_FOUR, 0, {3, 3, 7, 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "own " << c.own << " picks " << c.picks[0] << c.picks[1] << c.picks[2]
                                        << c.picks[3] << " game type " << c.gameType);
        m_game.G().m_GameType = c.gameType;
        GameMgr2& g = Match(c.own, 0x0F);
        g.m_RoundQuizKind = c.gameType == GAMETYPE_DOUBLES ? 32 : 16;
        // Both tables get 6 quizzes, so either game type finds room for the four picks and two
        // more.
        P().W_QuizNum_Tbl[0][0] = 6;
        P().QuizNumFour_Tbl[0][0] = 6;
        memcpy(g.m_Genre[0], c.picks, sizeof c.picks);
        // The own record lives in the game context, not in the manager, so the count of the
        // previous case would add up.
        m_game.Me().m_dwPairGenreNum = 0;
        g.InitRoundGenre_Select(0);
        EXPECT_EQ(m_game.Me().m_dwPairGenreNum, c.counted);
        delete g_pGameMgr2;
        m_tree.Frame();
    }
}

// A question drawn for the packet takes its difficulty from the kind's weights in the row of the
// adjuster's current level, 0-5; a level beyond them reads the nearest row.
TEST_F(GameMgr2Test, TheDrawnDifficultyComesFromTheRowOfTheCurrentLevel)
{
    GameMgr2& g = Match(0, 0x0F);
    g.m_RoundQuizKind = g.m_QuizKind = 16;
    RoundSchedule2& s = g.m_Schedule[0];
    s.quizCount = 3;
    s.genre[0] = 1;
    s.quizId[0] = 0; // drawn
    g.m_MasterQuiz = 0;
    // Each row has weight on a single difficulty, so the draw has one possible result whatever the
    // generator's state, and the difficulty tells which row was read.
    P().QueLvRatio4PNo0_Tbl[0][2] = 10;                                   // row 0: difficulty 2
    P().QueLvRatio4PNo0_Tbl[4][0] = 10;                                   // row 4: difficulty 0
    P().QueLvRatio4PNo0_Tbl[5][5] = 10;                                   // row 5: difficulty 5
    const int32_t cases[][2] = {{-1, 2}, {0, 2}, {4, 0}, {5, 5}, {6, 5}}; // level, difficulty
    for (const auto& c : cases) {
        g.m_CurLevel = c[0];
        int32_t w[5];
        g.QuizPack(w);
        EXPECT_EQ(w[2] >> 8 & 0xFF, c[1]) << "level " << c[0];
    }
}

TEST_F(GameMgr2Test, TheQuizPacketCarriesTheScheduleAndIsUnpackedFieldByField)
{
    GameMgr2& g = Match(0, 0x0F);
    g.m_RoundQuizKind = g.m_QuizKind = 18;
    RoundSchedule2& s = g.m_Schedule[0];
    // With three quizzes, number 2 is the last and sets the flag in bits 16 to 19 of the first
    // word; number 1, packed further down, leaves it 0.
    s.quizCount = 3;
    s.genre[2] = 9;
    s.quizId[2] = 4000017; // preset: sent with difficulty 0
    g.m_MasterQuiz = 2;
    int32_t w[5];
    g.QuizPack(w);
    EXPECT_EQ(uint32_t(w[0]) >> 24, 1u);
    EXPECT_EQ(w[0] >> 16 & 0xF, 1) << "the last quiz of the round";
    EXPECT_EQ(uint32_t(w[1]) >> 16, 2u);
    EXPECT_EQ(w[1] >> 8 & 0xFF, 18);
    EXPECT_EQ(w[1] & 0xFF, 0) << "genre 9 travels as 0";
    EXPECT_EQ(w[2] >> 8 & 0xFF, 0);
    EXPECT_EQ(w[3], 4000017);
    g.m_MasterQuiz = 1;
    g.QuizPack(w);
    EXPECT_EQ(w[0] >> 16 & 0xF, 0);
    GameMgr2Command c = {};
    // The value is what remains of the first word below its code: 2 in bits 20 to 23 is the mark,
    // 3 in bits 16 to 19 the last-quiz field, which is kept as sent and not reduced to 0 or 1.
    c.value = 0x230000;
    c.arg[0] = int32_t(7u << 16 | 20u << 8 | 5u);
    // Both bytes are wider than their fields: 0x3F is kept as 0xF for the difficulty and 0x12 as 2
    // for the level.
    c.arg[1] = int32_t(0x3Fu << 8 | 0x12u);
    c.arg[2] = 1000999;
    c.arg[3] = 31337;
    g.UnpackQuiz(c);
    EXPECT_EQ(g.m_QuizMark, 2);
    EXPECT_EQ(g.m_LastQuiz, 3);
    EXPECT_EQ(g.m_QuizNo, 7);
    EXPECT_EQ(g.m_QuizKind, 20);
    EXPECT_EQ(g.m_QuizGenre, 5);
    EXPECT_EQ(g.m_Difficulty, 0xF) << "4 bits kept";
    EXPECT_EQ(g.m_Level, 2);
    EXPECT_EQ(g.m_QuestionId, 1000999);
    EXPECT_EQ(g.m_QuestionSeed, 31337);
}

} // namespace
