// game_test.cpp -- CGame's data model and the Game_ access functions: the constructor's values,
// the match reset, the answers without a game, checked indexes, the display positions, the
// accessors of a rival that is not there, the limited weighted draw
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>

#include "game/cgame.h"
#include "game/game_testing.h"
#include "game/partysession_testing.h"
#include "game/playlog.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "player/playerservices.h"
#include "testing/testing.h"

namespace {

// Both halves share one game: first the constructor's values, then three match resets in a row.
// Each reset starts from the state the one before it left, so the order of the steps matters.
TEST(GameData, AFreshGameAndItsMatchReset)
{
    gametest::ScopedGame g;
    EXPECT_EQ(Game_Exists(), 1);
    EXPECT_EQ(Game_GetGameType(), GAMETYPE_FOUR);
    EXPECT_EQ(Game_IsGameMaster(), 1);
    EXPECT_EQ(Game_GetRivalSeat(), -1);
    for (int32_t m = 0; m < 4; ++m) {
        EXPECT_EQ(Game_Get4PResult(m), -1);
    }
    EXPECT_EQ(Game_GetMyMemberNo(), 0) << "party and game both -1";
    EXPECT_EQ(Game_GetCardSaveMode(), 4);
    EXPECT_EQ(Game_GetPlayLogValue2(), 20);
    EXPECT_EQ(Game_GetZenkokuEntry(), 1);
    EXPECT_EQ(g->m_MyPlayerData.m_iOrigin, 0);
    EXPECT_EQ(g->m_Seat[2].m_iOrigin, -1);
    EXPECT_EQ(PlayLog_GetStartTime(), uint32_t(g->m_TimeBase.m_iSec));

    // The game-over counters: a counter that stood still since the last reset goes to 0, one
    // that moved keeps its value for one more credit.
    struct Step {
        int32_t countsA, countsB; // added before the reset
        int32_t afterA, afterB;
    };
    // Traced in order: the first row moves both counters from 0 to 5 and both are kept. In the
    // second A stands still at 5 and drops to 0, while B moves to 6 and stays. In the third
    // nothing moves, so B's 6 goes to 0 as well.
    const Step steps[] = {{5, 5, 5, 5}, {0, 1, 0, 6}, {0, 0, 0, 0}};
    for (const Step& s : steps) {
        for (int i = 0; i < s.countsA; ++i) {
            Game_CountGameOverA();
        }
        for (int i = 0; i < s.countsB; ++i) {
            Game_CountGameOverB();
        }
        // These fields are set away from their reset values on every pass, so the checks after
        // ClearMatchData see the reset's work and not leftovers from the constructor or the
        // previous step.
        g->m_GameType = GAMETYPE_DOUBLES;
        g->m_RivalSeat = 2;
        g->m_PairResult = 1;
        g->m_MemberResult[1] = 3;
        g->ClearMatchData();
        EXPECT_EQ(g->m_GameOverCount[0], s.afterA);
        EXPECT_EQ(g->m_GameOverCount[1], s.afterB);
        EXPECT_EQ(g->m_GameType, GAMETYPE_FOUR);
        EXPECT_EQ(g->m_RivalSeat, -1);
        // The pair result resets to 3, unlike the member results, which go back to -1.
        EXPECT_EQ(g->m_PairResult, 3);
        EXPECT_EQ(g->m_MemberResult[1], -1);
        EXPECT_EQ(g->m_VsRivalInfo[3][1], -1);
    }
}

TEST(GameData, WithoutAGameEveryAccessorAnswersItsFallback)
{
    // An assert, not an expect: with a game still alive the accessors would answer from it, and
    // the fallback table would mean nothing.
    ASSERT_EQ(Game_Exists(), 0);
    struct Case {
        const char* name;
        int32_t value, expected;
    };
    // The accessors run while the table is being built, before the first comparison. Positions
    // wrap into 0-3, so 6 gives 6 & 3 = 2 and 7 gives 7 & 3 = 3, but Game_MemberNoToPos2 hands its
    // 6 back unchanged.
    const Case cases[] = {
        {"Game_GetRivalSeat", Game_GetRivalSeat(), -1},
        {"Game_GetZenkokuEntry", Game_GetZenkokuEntry(), 1},
        {"Game_IsEventEntryOk", Game_IsEventEntryOk(), 1},
        {"Game_GetMyStrongGenre", Game_GetMyStrongGenre(), 9},
        {"Game_GetRivalWeakGenre", Game_GetRivalWeakGenre(), 9},
        {"Game_GetPlayLogValue2", Game_GetPlayLogValue2(), 20},
        {"Game_PosToMemberNo(6)", Game_PosToMemberNo(6), 2},
        {"Game_MemberNoToPos(7)", Game_MemberNoToPos(7), 3},
        {"Game_MemberNoToPos2(6)", Game_MemberNoToPos2(6), 6},
        {"Game_GetRivalPairWordA", Game_GetRivalPairWordA(), -1},
        {"Game_IsRivalPairAllCpu", Game_IsRivalPairAllCpu(), 1},
        {"Game_GetRivalGenreAdvantage", Game_GetRivalGenreAdvantage(3), 1},
        {"Game_GetGenreAdvantageEntry", Game_GetGenreAdvantageEntry(1), 1},
        {"Game_GetMyMemberNo", Game_GetMyMemberNo(), 0},
        {"Game_GetSequence", Game_GetSequence(), 0},
        {"Game_TakeFlag", Game_TakeFlag(), 0},
        {"Game_GetCardSaveMode", Game_GetCardSaveMode(), 4},
        {"Game_IsTwoPlayerQuizKindOk(10)", Game_IsTwoPlayerQuizKindOk(10), 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value, c.expected) << c.name;
    }
    EXPECT_EQ(Game_GetMyPlayerData(), nullptr);
    EXPECT_EQ(Game_GetEventData(), nullptr);
    EXPECT_EQ(Game_GetMyName(), nullptr);
    CPlayerData* spare = Game_GetMyPlayerDataSafe();
    ASSERT_NE(spare, nullptr);
    // Without a game the same spare record is handed out and cleared on each call, so what a
    // caller writes into it is lost at the next call, also through a pointer it kept.
    spare->m_iUserId = 7;
    EXPECT_EQ(Game_GetMyPlayerDataSafe()->m_iUserId, 0) << "cleared at each call";
    Game_SetNextSequence(5); // nothing to do it to
    // Neither this call nor the one before it has a result to check; the test only needs both to
    // return without a game.
    Game_TaskPause();
}

TEST(GameData, TwoPlayerQuizKinds)
{
    // The loop goes one past each end. Kinds 0-7 and 10 are accepted; -1, 8, 9 and 11 are refused.
    // The conditional operator binds last, so the whole range test selects the 1 or 0.
    for (int32_t k = -1; k <= 11; ++k) {
        EXPECT_EQ(Game_IsTwoPlayerQuizKindOk(k), (k >= 0 && k <= 7) || k == 10 ? 1 : 0) << k;
    }
}

TEST(GamePositions, TheRotationAndTheDoublesPairTableBothWays)
{
    gametest::ScopedGame g;
    ptssntest::NoPartySession noParty; // so the game's own member stands
    // Member shown at positions 0-3 by own member.
    const int32_t doubles[4][4] = {{0, 1, 2, 3}, {1, 0, 2, 3}, {2, 3, 0, 1}, {3, 2, 0, 1}};
    // The inverse of the table above: entry m is the position at which member m is shown. Only the
    // last row differs from its forward row: own member 3 sees member 0 at position 2, so the row
    // starts with 2.
    const int32_t doublesPos[4][4] = {{0, 1, 2, 3}, {1, 0, 2, 3}, {2, 3, 0, 1}, {2, 3, 1, 0}};
    for (int32_t own = 0; own < 4; ++own) {
        g->m_MyMemberNo = own;
        for (int32_t i = 0; i < 4; ++i) {
            g->m_GameType = GAMETYPE_DOUBLES;
            EXPECT_EQ(Game_PosToMemberNo(i), doubles[own][i]) << own << " " << i;
            EXPECT_EQ(Game_MemberNoToPos(i), doublesPos[own][i]) << own << " " << i;
            // The two directions must undo each other for every own member, which also ties the
            // two hand-written tables together.
            EXPECT_EQ(Game_MemberNoToPos(Game_PosToMemberNo(i)), i);
            g->m_GameType = GAMETYPE_FOUR;
            EXPECT_EQ(Game_PosToMemberNo(i), (own + i) % 4);
            // Adding 4 keeps the left operand from going negative, since % in C++ keeps its sign.
            // For own member 3, position 2 is member (3 + 2) % 4 = 1, and back (1 - 3 + 4) % 4 =
            // 2.
            EXPECT_EQ(Game_MemberNoToPos(i), (i - own + 4) % 4);
        }
    }
    // Checked: outside 0-3 logs and answers as for 0.
    g->m_MyMemberNo = 2;
    // The capture has to be in place before the out-of-range calls, or their log text would go
    // past it.
    wztest::StderrCapture err;
    // The loop left the game type at GAMETYPE_FOUR, so the rotation applies: position 5 is
    // answered as position 0, which is own member 2.
    EXPECT_EQ(Game_PosToMemberNo(5), 2);
    EXPECT_EQ(Game_GetPlayerDataByPos(-1), &g->m_Seat[2]);
    EXPECT_NE(err.Take().find("This value is out of range!! 5, 0, 3"), std::string::npos);
    // These lookups differ from Game_GetPlayerDataByPos in two ways: the own position or member
    // yields m_MyPlayerData and not the seat's record, and an index outside 0-3 yields null where
    // the other falls back to 0.
    EXPECT_EQ(Game_GetPosPlayerData(0), &g->m_MyPlayerData);
    EXPECT_EQ(Game_GetPosPlayerData(1), &g->m_Seat[3]);
    EXPECT_EQ(Game_GetPosPlayerData(4), nullptr);
    EXPECT_EQ(Game_GetMemberPlayerData(2), &g->m_MyPlayerData);
    EXPECT_EQ(Game_GetMemberPlayerData(1), &g->m_Seat[1]);
    EXPECT_EQ(Game_GetMemberPlayerData(4), nullptr);
}

TEST(GameAccessors, WithoutARivalTheRivalsAccessorsAnswerNoGameAndTheVsTableStaysInBounds)
{
    gametest::ScopedGame g;
    // Seat 0 gets recognisable data while no rival is set. An accessor that took the rival seat -1
    // for seat 0 would answer this type or rank 30 and fail the checks below.
    g->m_Seat[0].m_iPlayerType = PLAYERTYPE_HUMAN;
    g->m_Seat[0].m_ICCardData.m_PlayerStatus.RankV3 = 30;
    ASSERT_EQ(g->m_RivalSeat, -1);
    EXPECT_EQ(Game_GetRivalPlayerData(), nullptr);
    EXPECT_EQ(Game_GetRivalPlayerType(), 0);
    EXPECT_EQ(Game_GetRivalShownType(), 0);
    EXPECT_EQ(Game_GetRivalRankV3(), 0);
    EXPECT_EQ(Game_GetRivalStrongGenre(), 9);
    EXPECT_EQ(Game_GetRivalName(), nullptr);
    EXPECT_EQ(Game_CompareRankWithRival(), 0);
    CPlayerData out;
    EXPECT_EQ(Game_CopyRivalPlayerData(&out), 0);
    // The same seat data now becomes visible just by selecting the seat, which shows that the
    // earlier zeros came from the missing rival.
    g->m_RivalSeat = 0;
    EXPECT_EQ(Game_GetRivalPlayerType(), PLAYERTYPE_HUMAN);
    EXPECT_EQ(Game_GetRivalRankV3(), 30);

    g->m_VsTable[3].w[3] = 2;
    g->m_VsTable[0].w[3] = 1;
    g->m_VsTableIndex = 3;
    EXPECT_EQ(Game_GetVsRivalNo(), 2);
    // Entry 3 holds 2 and entry 0 holds 1, so the answer tells which entry was read: index 4 has
    // to land on entry 0.
    g->m_VsTableIndex = 4; // one past the table
    EXPECT_EQ(Game_GetVsRivalNo(), 1) << "read inside the table";
    int32_t a = 0, b = 0;
    // The index is still 4 here, so the current rival info must come from row 0 too.
    g->m_VsRivalInfo[0][0] = 6;
    Game_GetCurVsRivalInfo(&a, &b);
    EXPECT_EQ(a, 6);
}

// A VS number outside the seven VSes (a screen asks with -1 before the first) reads 0, each
// table's first and last VS as they stand.
TEST(GameAccessors, TheVsTablesAnswerZeroOutsideTheirSevenVses)
{
    gametest::ScopedGame g;
    // Each slot gets a value of its own, so an answer names both its table and its VS; 26, for
    // example, can only be the parameter of VS 6. None of them is 0, so a 0 can only mean a
    // refused number.
    for (int32_t n = 0; n < 7; ++n) {
        g->m_VsQuizKind[n] = 10 + n;
        g->m_VsQuizParam[n] = 20 + n;
        g->m_VsOpponentKind[n] = 30 + n;
    }
    for (int32_t n : {-1, 7}) {
        EXPECT_EQ(Game_GetVsQuizKind(n), 0) << n;
        EXPECT_EQ(Game_GetVsQuizParam(n), 0) << n;
        EXPECT_EQ(Game_GetVsOpponentKind(n), 0) << n;
    }
    EXPECT_EQ(Game_GetVsQuizKind(0), 10);
    EXPECT_EQ(Game_GetVsQuizParam(6), 26);
    EXPECT_EQ(Game_GetVsOpponentKind(6), 36);
}

TEST(GameAccessors, AFullNameFieldIsAnsweredAsItsSixteenBytes)
{
    gametest::ScopedGame g;
    g->m_RivalSeat = 1;
    // The own record, the rival's at seat 1 and a further seat are all filled alike, one for each
    // of the three name accessors below.
    for (CPlayerData* r : {&g->m_MyPlayerData, &g->m_Seat[1], &g->m_Seat[2]}) {
        PlayerStatus& st = r->m_ICCardData.m_PlayerStatus;
        std::memcpy(st.Name, "ABCDEFGHIJKLMNOP", 16); // no terminator: the birthday follows
        // Letters placed right behind the name make an overrun visible: a read that went on past
        // the sixteen bytes would return a string continuing with Q and R.
        st.Birth_Month = 'Q';
        st.Birth_Day = 'R';
        st.CardType = 0;
    }
    EXPECT_STREQ(Game_GetMyName(), "ABCDEFGHIJKLMNOP");
    EXPECT_STREQ(Game_GetRivalName(), "ABCDEFGHIJKLMNOP");
    EXPECT_STREQ(Game_GetSeatName(2), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(Game_GetSeatName(4), nullptr);
    EXPECT_EQ(Game_GetSeatName(-1), nullptr);
}

TEST(GameAccessors, FlagsGenresAndPairs)
{
    gametest::ScopedGame g;
    Game_RaiseTakeFlag();
    // Taking the flag also clears it, so one raise is seen by exactly one take.
    EXPECT_EQ(Game_TakeFlag(), 1);
    EXPECT_EQ(Game_TakeFlag(), 0);
    {
        // The inner block ends the capture with this check, so the rest of the test logs normally.
        wztest::StderrCapture err;
        EXPECT_EQ(Game_GetRivalGenreAdvantage(9), 1);
        const std::string t = err.Take();
        size_t n = 0;
        // Each search resumes one character after the last hit, so every message is counted once.
        // A single call with genre 9 must log six times and still answer 1.
        for (size_t at = 0; (at = t.find("GENRE ID OVER !!!!!", at)) != std::string::npos; ++at) {
            ++n;
        }
        EXPECT_EQ(n, 6u);
    }
    EXPECT_EQ(Game_CalcPairRankGap(0, 2), 0) << "FOUR";
    g->m_RivalSeat = 2;
    // The pair data is filled in while the game is still GAMETYPE_FOUR, so the -1 answers below
    // come from the game type and not from empty records.
    g->m_Seat[2].m_iPairRank = 4;
    g->m_Seat[2].m_ServData.m_DoublesData.Relation = 3;
    EXPECT_EQ(Game_GetRivalPairRank(), -1) << "outside doubles";
    EXPECT_EQ(Game_GetRivalRelation(), -1) << "outside doubles";
    EXPECT_EQ(Game_IsVsCpuPair(), 1) << "outside doubles";
    g->m_GameType = GAMETYPE_DOUBLES;
    g->m_MyMemberNo = 1;
    g->m_DoublesTurn = 1;
    // With turn 1, members 1 and 3 have the turn and 0 and 2 do not; member 4 does not exist and
    // answers 0.
    const int32_t turn[4] = {0, 1, 0, 1};
    for (int32_t m = 0; m < 4; ++m) {
        EXPECT_EQ(Game_IsDoublesTurnMember(m), turn[m]) << m;
    }
    EXPECT_EQ(Game_IsDoublesTurnMember(4), 0);
}

// The genre advantage's entry of the VS quiz kind is chosen by the side's level in the genre: 0
// while weaker than the other side, 1 equal, 2 stronger; the rival's mirrors the own. Genre 8,
// the special genre, is level 1 on both sides.
const CPlayerData* s_advantageOwn = nullptr;
// Stands in for the genre level service. It knows the own side only by comparing the record with
// s_advantageOwn, which must be set beforehand; any other record counts as the rival. Genres
// outside 0-2 give 4 for both sides, hence equal.
int32_t AdvantageLevel(const CPlayerData* p, int32_t genre)
{
    static constexpr int32_t kOwn[3] = {5, 3, 3}, kRival[3] = {3, 3, 5};
    return genre < 0 || genre > 2 ? 4 : p == s_advantageOwn ? kOwn[genre] : kRival[genre];
}

TEST(GameAccessors, TheGenreAdvantageEntryIsChosenByWhichSideIsStrongerInTheGenre)
{
    gametest::ScopedGame g;
    g->m_RivalSeat = 1;
    s_advantageOwn = &g->m_MyPlayerData;
    const PlayerServices kept = PlayerSvc();
    // Starting from a copy of the installed services leaves every entry but the genre level as it
    // was.
    PlayerServices levels = kept;
    levels.getGenreLevel = AdvantageLevel;
    PlayerServices_Set(&levels);
    auto param = std::make_unique<GameParam>();
    GameParam_SetDefaults(param.get());
    GameParam* const keptParam = g_pGameParam;
    g_pGameParam = param.get();
    // Picks row 4 of BallNum_Tbl, the row filled below.
    Game_SetCurVsQuizKind(4);
    param->BallNum_Tbl[4][0] = 7;                                            // weaker
    param->BallNum_Tbl[4][1] = 8;                                            // equal
    param->BallNum_Tbl[4][2] = 9;                                            // stronger
    // For genre 0 the own level 5 beats the rival's 3, so the own side reads the stronger entry,
    // 9, and the rival the weaker one, 7. Genre 2 is the reverse, and equal levels give 8 to both.
    const int32_t cases[][3] = {{0, 9, 7}, {1, 8, 8}, {2, 7, 9}, {8, 8, 8}}; // genre, own, rival
    for (const auto& c : cases) {
        EXPECT_EQ(Game_GetGenreAdvantageParam(c[0]), c[1]) << "genre " << c[0];
        EXPECT_EQ(Game_GetRivalGenreAdvantageParam(c[0]), c[2]) << "genre " << c[0];
    }
    // Both globals go back before the locals they refer to leave scope. A failed expect does not
    // leave the function, so this is reached in that case too.
    g_pGameParam = keptParam;
    PlayerServices_Set(&kept);
}

TEST(GameAccessors, PairPointsReachTheNeedOfTheLastLevelBelowTheStarRank)
{
    gametest::ScopedGame g;
    ptssntest::NoPartySession noParty; // so the game's own member stands
    g->m_GameType = GAMETYPE_DOUBLES;
    g->m_MyMemberNo = 0;
    CPlayerData& own = g->m_Seat[0]; // the own member's seat
    // Far above any need used below, to show that points alone do not suffice while there is no
    // parameter table.
    own.m_ServData.m_DoublesData.PairPt = 1000000;
    EXPECT_EQ(Game_IsMyPairPointsReached(), 0) << "no parameters: out of reach";
    GameParam params;
    // The lower neighbour holds just 100, so a look-up one entry too early would accept 4999
    // points. Entry 69 decides, and its need is inclusive: 5000 counts as reached.
    params.W_PairRankUpNeed_Tbl[68] = 100;
    params.W_PairRankUpNeed_Tbl[69] = 5000;
    g_pGameParam = &params;
    const struct {
        int32_t gameType;
        uint32_t points;
        int32_t reached;
    } cases[] = {
        {GAMETYPE_DOUBLES, 4999, 0}, {GAMETYPE_DOUBLES, 5000, 1}, {GAMETYPE_DOUBLES, 0, 0}, {GAMETYPE_FOUR, 9000, 0}};
    for (const auto& c : cases) {
        g->m_GameType = c.gameType;
        own.m_ServData.m_DoublesData.PairPt = c.points;
        EXPECT_EQ(Game_IsPairPointsReached(&own), c.reached) << c.points;
        EXPECT_EQ(Game_IsMyPairPointsReached(), c.reached) << c.points;
    }
    // The last case left the type at GAMETYPE_FOUR, which would answer 0 whatever the points.
    g->m_GameType = GAMETYPE_DOUBLES;
    g->m_Seat[2].m_ServData.m_DoublesData.PairPt = 5001; // position 2: the other pair
    EXPECT_EQ(Game_IsRivalPairPointsReached(), 1);
    // The parameters are a local object, so the global pointer must not keep pointing at them
    // after the test.
    g_pGameParam = nullptr;
}

// Two records are one store's pair only when both carry a user id, neither is excluded (the mark a
// CPU partner puts on both) and their store ids agree; the answer reads the records alone.
TEST(GameAccessors, ComparePlayersTellsAStoresPairFromEveryOtherPair)
{
    struct Case {
        const char* what;
        int32_t userA, userB, excludedA, excludedB, storeA, storeB;
        // The answer works like a comparison: 0 for one store's pair, 1 for anything else.
        int32_t want;
    } cases[] = {
        {"one store's pair", 11, 12, 0, 0, 300, 300, 0},
        {"the first without a user id", 0, 12, 0, 0, 300, 300, 1},
        {"the second without a user id", 11, 0, 0, 0, 300, 300, 1},
        {"the first excluded", 11, 12, 1, 0, 300, 300, 1},
        {"the second excluded", 11, 12, 0, 1, 300, 300, 1},
        {"two stores", 11, 12, 0, 0, 300, 301, 1},
    };
    for (const bool game : {true, false}) {
        // Lives for one pass of the outer loop and is filled only in the first, so the second pass
        // runs the same cases with no game at all.
        std::optional<gametest::ScopedGame> g;
        if (game) {
            g.emplace();
        }
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (game ? "" : ", no game"));
            CPlayerData a, b;
            a.m_iUserId = c.userA;
            b.m_iUserId = c.userB;
            a.m_bPairByte = uint8_t(c.excludedA);
            b.m_bPairByte = uint8_t(c.excludedB);
            a.m_iPlaceId = c.storeA;
            b.m_iPlaceId = c.storeB;
            EXPECT_EQ(Game_ComparePlayers(&a, &b), c.want);
            // Swapping the arguments must not change the answer, and a null on either side counts
            // as no pair.
            EXPECT_EQ(Game_ComparePlayers(&b, &a), c.want);
            EXPECT_EQ(Game_ComparePlayers(&a, nullptr), 1);
            EXPECT_EQ(Game_ComparePlayers(nullptr, &b), 1);
        }
    }
}

TEST(GameAccessors, TheLimitedWeightedDrawSumsOnlyItsPrefix)
{
    const int32_t w[] = {0, 5, 7};
    // A fixed seed makes the draws below the same on every run.
    jbSetRandomSeed(12345);
    for (int i = 0; i < 50; ++i) {
        // The second argument is the last index allowed and the third the number of entries; the
        // smaller bound wins. Index 0 has weight 0, so only index 1 can come out here.
        EXPECT_EQ(Game_LotIndexByWeightLimited(w, 1, 3), 1); // prefix {0, 5}
    }
    EXPECT_EQ(Game_LotIndexByWeightLimited(w, 1, 1), 0) << "prefix {0} sums to 0";
    EXPECT_EQ(Game_LotIndexByWeightLimited(w, 2, 0), 0);
    int seen[3] = {};
    for (int i = 0; i < 400; ++i) {
        // Limit 5 lies beyond the three entries, so all of them take part with a sum of 12. Of 400
        // draws about 167 should fall on index 1 and 233 on index 2, well above the bound of 100.
        ++seen[Game_LotIndexByWeightLimited(w, 5, 3)];
    }
    EXPECT_EQ(seen[0], 0);
    EXPECT_GT(seen[1], 100);
    EXPECT_GT(seen[2], 100);
}

} // namespace
