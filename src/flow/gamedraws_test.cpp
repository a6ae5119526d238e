// gamedraws_test.cpp -- the seeded draws against an independent model of the 64-bit generator and
// of the draws (python3): battle type, quiz kinds and the seed left for the next draw; the hidden
// commands, the league switch, the doubles kinds, the weighted pick and the quiz-type filter
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <vector>

#include "game/cgame.h"
#include "game/game.h"
#include "game/game_testing.h"
#include "game/party_testing.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "testing/testing.h"

namespace {

using namespace partytest;

// The model: the generator (state * a + 1, the high 31 bits mod n), the battle-type pick and the
// four-player kind draws (each slot's weights, the kinds a slot may not take, earlier kinds
// zeroed), printed as "battle k0 k1 k2 seed".
const char* const kModel = R"PY(
import sys
A = 0x5851F42D4C957F2D
M = (1 << 64) - 1
state = int(sys.argv[1]) & M
weights = [int(x) for x in sys.argv[2].split(',')]
rows = [[int(x) for x in r.split(',')] for r in sys.argv[3].split(';')]
sw = int(sys.argv[4])
def draw(n):
    global state
    state = (state * A + 1) & M
    return ((state >> 32) & 0x7FFFFFFF) % n
def pick(w):
    s = sum(w)
    if s == 0:
        return 0
    r = draw(s)
    run = 0
    for i, x in enumerate(w):
        run += x
        if run > r:
            return i
    return 0
def usable(t):
    if t < 16 or t > 40:
        return False
    if sw > 0 and (t == 17 or 25 <= t <= 27):
        return False
    return True
battle = 0
if sum(weights) > 0:
    battle = [0, 1, 2][pick(weights)]
kinds = []
for i in range(3):
    w = [rows[i][k] if usable(k + 16) else 0 for k in range(14)]
    for prev in kinds:
        w[prev - 16] = 0
    kinds.append(pick(w) + 16)
print(battle, *kinds, state)
)PY";

std::string Join(const int32_t* v, int32_t n)
{
    std::string s;
    for (int32_t i = 0; i < n; ++i) {
        s += (i ? "," : "") + std::to_string(v[i]);
    }
    return s;
}

class Draws : public testing::Test {
protected:
    void SetUp() override
    {
        m_saved = g_pGameParam;
        m_params = std::make_unique<GameParam>();
        g_pGameParam = m_params.get();
        PartySession_Create(m_tree.Root());
        CGame& g = m_game.G();
        g.m_GameType = GAMETYPE_FOUR;
        g.m_Sequence = GAMESEQ_TRAINING;
        // League group 2 for the own record and every seat (the match league is the smallest).
        g.m_MyPlayerData.m_ICCardData.m_PlayerStatus.League = 6;
        for (CPlayerData& seat : g.m_Seat) {
            seat.m_ICCardData.m_PlayerStatus.League = 6;
        }
    }
    void TearDown() override
    {
        PartySession_Kill();
        g_pGameParam = m_saved;
    }
    GameParam& P() { return *m_params; }

    GameContext m_game;
    TaskTree m_tree;
    GameParam* m_saved = nullptr;
    std::unique_ptr<GameParam> m_params;
};

TEST_F(Draws, CabinetsOnOneSeedDrawWhatTheModelDraws)
{
    wztest::TempDir dir;
    const std::string script = dir / "model.py";
    std::ofstream(script) << kModel;
    // Battle types normal or survival, the four-player table of league group 2 without repeats.
    const int32_t lot[3] = {40, 60, 0};
    memcpy(P().BattleTypeLot_Tbl[2], lot, sizeof(lot));
    P().ordershuffle[0] = 1;
    for (int32_t k = 0; k < 14; ++k) {
        P().QuizTypeRatioFour1_Tbl[2][k] = k + 1;
        P().QuizTypeRatioFour2_Tbl[2][k] = (k * 7) % 5;
        P().QuizTypeRatioFour3_Tbl[2][k] = 14 - k;
    }
    const std::string rows = Join(P().QuizTypeRatioFour1_Tbl[2], 14) + ";" + Join(P().QuizTypeRatioFour2_Tbl[2], 14) +
                             ";" + Join(P().QuizTypeRatioFour3_Tbl[2], 14);
    int32_t survivals = 0;
    for (uint64_t seed :
         {1ull, 0x0123456789ABCDEFull, 0xFFFFFFFFFFFFFFFFull, 42ull, 0x8000000000000000ull, 0x5555AAAA5555AAAAull}) {
        SCOPED_TRACE(seed);
        CGame& g = m_game.G();
        g.m_GameType = GAMETYPE_FOUR;
        g.m_BattleType = 0;
        memset(g.m_VsQuizKind, 0, sizeof(g.m_VsQuizKind));
        FormParty(0x321, 0, 0x03); // two humans: not all four, so kinds 17 and 25-27 are out
        PartySession_SetSeed(0, seed);
        const uint64_t before = jbSetRandomSeed(777);
        g.CalcGameLeague();
        g.LotBattleType();
        g.SetAllQuizType();
        EXPECT_EQ(jbSetRandomSeed(before), 777u) << "the generator is given back";
        std::istringstream model(
            gametest::CommandOutput("python3 " + script + " " + std::to_string(seed) + " 40,60,0 '" + rows + "' 1"));
        int32_t battle = -1, k0 = -1, k1 = -1, k2 = -1;
        unsigned long long state = 0;
        model >> battle >> k0 >> k1 >> k2 >> state;
        ASSERT_FALSE(model.fail()) << "the model ran";
        EXPECT_EQ(g.m_BattleType, battle);
        if (battle != 0) {
            ++survivals;
            continue; // survival draws from the survival tables: the model covers the normal ones
        }
        EXPECT_EQ(g.m_VsQuizKind[0], k0);
        EXPECT_EQ(g.m_VsQuizKind[1], k1);
        EXPECT_EQ(g.m_VsQuizKind[2], k2);
        EXPECT_EQ(PartySession_GetSeed(0), uint64_t(state)) << "the seed the draws leave";
        EXPECT_EQ(g.m_VsQuizParam[2], 1);
    }
    EXPECT_LT(survivals, 6) << "some seeds draw the normal battle";
}

TEST_F(Draws, AHiddenCommandBoostsOnlyAWeightAboveZero)
{
    const int32_t lot[3] = {0, 30, 0};
    memcpy(P().BattleTypeLot_Tbl[2], lot, sizeof(lot));
    CGame& g = m_game.G();
    g.m_Seat[1].m_iHiddenCommand = 33; // would boost "normal", which has no weight
    g.m_Seat[2].m_iPlayerType = PLAYERTYPE_CPU;
    g.m_Seat[2].m_iHiddenCommand = 35; // a CPU's byte counts for nothing
    g.CalcGameLeague();
    for (uint64_t seed = 1; seed < 40; seed += 3) {
        g.m_GameType = GAMETYPE_FOUR;
        g.m_BattleType = 0;
        PartySession_SetSeed(0, seed);
        wztest::StderrCapture err;
        g.LotBattleType();
        EXPECT_EQ(g.m_BattleType, 1) << "always survival";
        EXPECT_FALSE(err.Contains("kakushi")) << "no weight boosted";
    }
    // A byte on a weight above zero is logged with its seat.
    g.m_Seat[3].m_iHiddenCommand = 34;
    wztest::StderrCapture err;
    g.LotBattleType();
    EXPECT_TRUE(err.Contains("LotBattleType kakushi (3) 2"));
}

TEST_F(Draws, TheLeagueDrawTurnsTheGameIntoALeague)
{
    const int32_t lot[3] = {0, 0, 10};
    memcpy(P().BattleTypeLot_Tbl[2], lot, sizeof(lot));
    CGame& g = m_game.G();
    PartySession_SetSeed(0, 5);
    g.CalcGameLeague();
    g.LotBattleType();
    EXPECT_EQ(g.m_BattleType, 2);
    EXPECT_EQ(g.m_GameType, GAMETYPE_LEAGUE);
    // Outside TRAINING, in the in-store mode or with a CPU battle nothing is drawn.
    struct Case {
        int32_t type, sequence, cpuBattle, battle;
    };
    const Case cases[] = {{GAMETYPE_FOUR, GAMESEQ_SELECT, 0, 7},
                          {GAMETYPE_SHOP4P, GAMESEQ_TRAINING, 0, 0},
                          {GAMETYPE_FOUR, GAMESEQ_TRAINING, 1, 7},
                          {GAMETYPE_SHOP2P, GAMESEQ_TRAINING, 0, 7}};
    for (const Case& c : cases) {
        g.m_GameType = c.type;
        g.m_Sequence = c.sequence;
        g.m_CpuBattle = c.cpuBattle;
        g.m_BattleType = 7;
        PartySession_SetSeed(0, 5);
        g.LotBattleType();
        EXPECT_EQ(g.m_BattleType, c.battle) << c.type << " " << c.sequence;
        EXPECT_EQ(PartySession_GetSeed(0), 5u) << "no draw, no seed step";
    }
}

TEST_F(Draws, DoublesKindsAlwaysLieIn32To40)
{
    CGame& g = m_game.G();
    g.m_GameType = GAMETYPE_DOUBLES;
    g.CalcGameLeague();
    for (int32_t k = 0; k < 10; ++k) {
        P().W_QuizTypeRatio1_Tbl[2][k] = k == 3 ? 5 : 0;
        P().W_QuizTypeRatio2_Tbl[2][k] = k;
        P().W_QuizTypeRatio3_Tbl[2][k] = 0; // nothing to draw: the kind falls back
    }
    for (uint64_t seed = 1; seed < 8; ++seed) {
        PartySession_SetSeed(0, seed);
        g.SetAllQuizType();
        for (int32_t i = 0; i < 3; ++i) {
            EXPECT_GE(g.m_VsQuizKind[i], 32);
            EXPECT_LE(g.m_VsQuizKind[i], 40);
        }
        EXPECT_EQ(g.m_VsQuizKind[0], 35);
        EXPECT_EQ(g.m_VsQuizParam[2], 1);
    }
}

// Each round's flag comes with its kind: the fixed program flags all three rounds, the survival
// battle none, the plain four-player draw the last; rounds outside 0-2 have none.
TEST_F(Draws, TheRoundFlagsAreSetWithTheRoundsKinds)
{
    CGame& g = m_game.G();
    g.m_GameType = GAMETYPE_FOUR;
    g.CalcGameLeague();
    struct Case {
        int32_t battle;
        int32_t flags[3];
    };
    const Case cases[] = {{3, {1, 1, 1}}, {1, {0, 0, 0}}, {0, {0, 0, 1}}};
    for (const Case& c : cases) {
        g.m_BattleType = c.battle;
        PartySession_SetSeed(0, 9);
        g.SetAllQuizType();
        for (int32_t r = 0; r < 3; ++r) {
            EXPECT_EQ(Game_GetVsRoundFlag(r), c.flags[r]) << "battle type " << c.battle << " round " << r;
        }
        EXPECT_EQ(Game_GetVsRoundFlag(3), 0);
        EXPECT_EQ(Game_GetVsRoundFlag(-1), 0);
    }
}

// An in-store match draws its three kinds from the rows of its match league, the last league (5)
// included: one kind a row's whole weight (the order rule may reorder them).
TEST_F(Draws, AnInStoreMatchDrawsFromTheRowsOfItsLeague)
{
    CGame& g = m_game.G();
    g.m_GameType = GAMETYPE_SHOP2P;
    const int32_t rows[][4] = {{0, 1, 2, 5}, {4, 4, 6, 7}, {5, 0, 6, 10}}; // league, kinds 1-3
    for (const auto& r : rows) {
        P().QuizTypeRatioShop1_Tbl[r[0]][r[1]] = 10;
        P().QuizTypeRatioShop2_Tbl[r[0]][r[2]] = 10;
        P().QuizTypeRatioShop3_Tbl[r[0]][r[3]] = 10;
    }
    for (const auto& r : rows) {
        g.m_GameLeague = r[0];
        PartySession_SetSeed(0, 9);
        g.SetAllQuizType();
        std::vector<int32_t> drawn(g.m_VsQuizKind, g.m_VsQuizKind + 3), want(r + 1, r + 4);
        std::sort(drawn.begin(), drawn.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(drawn, want) << "league " << r[0];
    }
}

// The doubles match league: the smallest level of the human seats, each M(20 - its doubles score),
// the score kept within 5-20; CPU seats count 5.
TEST_F(Draws, TheDoublesLeagueComesFromEachSeatsLastFivePlacings)
{
    CGame& g = m_game.G();
    g.m_GameType = GAMETYPE_DOUBLES;
    const auto seat = [&](int32_t s, int32_t type, int32_t league, uint32_t games, uint32_t placing) {
        CPlayerData& p = g.m_Seat[s];
        p.m_iPlayerType = type;
        p.m_ICCardData.m_PlayerStatus.League = uint8_t(league);
        ServDoublesPlData& d = p.m_ServData.m_DoublesPlData;
        d.PairWin = games;
        for (uint32_t& h : d.History) {
            h = placing;
        }
    };
    struct Case {
        const char* name;
        int32_t league, games;
        uint32_t placing;
        int32_t level;
    };
    const Case cases[] = {
        {"no games, League 0: 4 points each, 20 - 20", 0, 0, 0, 0},
        {"no games, League 15: 1 point each, M(15)", 15, 0, 0, 5},
        {"five fourth places: 20 points", 15, 5, 0, 0},
        {"five first places: 5 points, M(15)", 0, 5, 3, 5},
        {"five second places: 10 points, M(10)", 0, 5, 2, 4},
        {"two first places, League 6: 1, 1, then 3, 3, 2 dealt, M(10)", 6, 2, 3, 4},
    };
    for (const Case& c : cases) {
        seat(0, PLAYERTYPE_MINE, c.league, uint32_t(c.games), c.placing);
        seat(1, PLAYERTYPE_CPU, 0, 0, 0); // a CPU seat would be level 0 from its record
        for (int32_t s = 2; s < 4; ++s) {
            seat(s, PLAYERTYPE_HUMAN, 15, 5, 3); // level 5
        }
        g.CalcGameLeague();
        EXPECT_EQ(g.m_GameLeague, c.level) << c.name;
    }
}

TEST(GameDraws, WeightedPickAndQuizTypeFilter)
{
    jbSetRandomSeed(3);
    const int32_t none[3] = {0, 0, 0};
    EXPECT_EQ(Game_LotIndexByWeight(none, 3), 0);
    EXPECT_EQ(Game_LotIndexByWeight(none, 0), 0);
    const int32_t one[4] = {0, 0, 9, 0};
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(Game_LotIndexByWeight(one, 4), 2);
    }
    // r = high 31 bits of (3 * a + 1) mod 10 decides between {4, 6}.
    jbSetRandomSeed(3);
    const uint64_t next = 3 * 0x5851F42D4C957F2Dull + 1;
    const int32_t r = int32_t(((next >> 32) & 0x7FFFFFFF) % 10);
    const int32_t two[2] = {4, 6};
    EXPECT_EQ(Game_LotIndexByWeight(two, 2), r < 4 ? 0 : 1);
    struct Case {
        int32_t mode, cpu, type, allowed;
    };
    const Case cases[] = {{0, 0, 15, 0}, {0, 0, 41, 0}, {0, 0, 17, 1}, {0, 1, 17, 0}, {0, 1, 25, 0},
                          {0, 1, 27, 0}, {0, 1, 28, 1}, {1, 0, 18, 0}, {1, 0, 23, 0}, {1, 0, 28, 0},
                          {1, 0, 29, 1}, {2, 1, 17, 1}, {1, 0, 40, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(Game_IsQuizTypeAllowed(c.mode, c.cpu, c.type), c.allowed) << c.mode << " " << c.cpu << " " << c.type;
    }
}

} // namespace
