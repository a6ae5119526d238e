// prorank_test.cpp -- the weekly pro ranking's status: without a game, set and reset, the ranking id
// from the own record or the status, the entry truth table, the power rate, the weekly answer
#include "screens/titlematch/prorank.h"

#include <gtest/gtest.h>

#include "game/cgame.h"
#include "game/game_testing.h"
#include "netcmd/netport.h"
#include "player/playerdata.h"
#include "player/servrecords.h"

namespace {

// Checks the pro-ranking status and the queries built on it, first with no game at all and then
// through a fixture that creates the status under a scoped game. The table tests write the
// player's own record directly and read the result back through the query functions. Argument 0 of
// ProRanking_GetRankingId asks for the own record's id, and argument 1 for the status's id.
TEST(ProRankingStatus, WithoutAGameEverythingIsZero)
{
    // Real values are offered first, so the zeros below show that a set without a game leaves
    // nothing behind.
    ProRankingStatus_Set(1203, 20261214, 20261220, 1102);
    EXPECT_EQ(ProRanking_GetRankingId(0), 0);
    EXPECT_EQ(ProRanking_GetRankingId(1), 0);
    EXPECT_EQ(ProRankingStatus_GetStartDate(), 0);
    EXPECT_EQ(ProRankingStatus_GetPrevRankingId(), 0);
    EXPECT_FALSE(ProRanking_IsEntryAllowed(nullptr));
    EXPECT_EQ(ProRanking_GetPowerRate(nullptr), 10);
    EXPECT_EQ(ProRanking_GetSectorWidth(), 50);
}

class ProRanking : public ::testing::Test {
protected:
    // m_game is a member, so it is already built when this body runs and can be the status's
    // parent.
    ProRanking() { ProRankingStatus_Create(&*m_game); }
    CPlayerData& Me() { return m_game->m_MyPlayerData; }
    gametest::ScopedGame m_game;
};

TEST_F(ProRanking, OneStatusPerGameSetAndResetAndGoneWithTheGame)
{
    CProRankingStatus* s = ProRankingStatus_Get();
    ASSERT_NE(s, nullptr);
    ProRankingStatus_Create(&*m_game);
    EXPECT_EQ(ProRankingStatus_Get(), s) << "one instance";
    // The weekly answer arrives through the protocol client's hook.
    NetCmd_Game().proRankingSetStatus(1203, 20261214, 20261220, 1102);
    EXPECT_EQ(ProRankingStatus_GetStartDate(), 20261214);
    EXPECT_EQ(ProRankingStatus_GetEndDate(), 20261220);
    EXPECT_EQ(ProRankingStatus_GetPrevRankingId(), 1102);
    EXPECT_EQ(ProRanking_GetRankingId(1), 1203);
    // Reset clears the current id and both dates but keeps the previous id, 1102 here.
    ProRankingStatus_Reset();
    EXPECT_EQ(ProRanking_GetRankingId(1), 0);
    EXPECT_EQ(ProRankingStatus_GetStartDate(), 0);
    EXPECT_EQ(ProRankingStatus_GetEndDate(), 0);
    EXPECT_EQ(ProRankingStatus_GetPrevRankingId(), 1102) << "the closed week stays";
    ProRankingStatus_Kill();
    // The kill is followed by one step before the instance is expected to be gone.
    m_game.Step();
    EXPECT_EQ(ProRankingStatus_Get(), nullptr);
}

TEST_F(ProRanking, TheRankingIdFromTheOwnRecordOrTheStatus)
{
    ProRankingStatus_Set(1299, 0, 0, 0);
    // With 1299 in the status, an own id of 1203 is returned as it is, but an own id of 1299 gives
    // 0 because it equals the status's. Asked for the status, the answer is 1299 whatever the own
    // id.
    const struct {
        uint32_t own;
        int32_t fromStatus, want;
    } cases[] = {{0, 0, 0}, {1203, 0, 1203}, {1299, 0, 0}, {0, 1, 1299}, {1203, 1, 1299}};
    for (const auto& c : cases) {
        Me().m_ServData.m_PlayData.ProRnkCurrentID = c.own;
        EXPECT_EQ(ProRanking_GetRankingId(c.fromStatus), c.want) << c.own << " " << c.fromStatus;
    }
    // The player records see the same through their services.
    Me().m_ServData.m_PlayData.ProRnkCurrentID = 1203;
    EXPECT_EQ(PlayerProRanking_CurrentId(), 1203);
    EXPECT_EQ(PlayerProRanking_StatusId(), 1299);
}

TEST_F(ProRanking, EntryNeedsAnIdAClassRank40AndNoLicenceExam)
{
    PlayerStatus& s = Me().m_ICCardData.m_PlayerStatus;
    // Rank 39 just misses and 40 passes. Licence 1 refuses even rank 49, while 0 and 2 do not. A
    // non-zero id is not enough: 1299 is refused at rank 45.
    const struct {
        uint32_t id;
        int32_t rank, licence;
        bool allowed;
    } cases[] = {
        {1203, 40, 0, true}, {1203, 39, 0, false}, {1203, 49, 1, false},
        {1203, 40, 2, true}, {1299, 45, 0, false}, {0, 45, 0, false},
    };
    for (const auto& c : cases) {
        Me().m_ServData.m_PlayData.ProRnkCurrentID = c.id;
        s.RankV3 = uint8_t(c.rank);
        s.Licence = uint8_t(c.licence);
        // A null player stands for the own player, so both calls must agree on each row.
        EXPECT_EQ(ProRanking_IsEntryAllowed(nullptr), c.allowed) << c.id << " " << c.rank << " " << c.licence;
        EXPECT_EQ(ProRanking_IsEntryAllowed(&Me()), c.allowed);
    }
    EXPECT_EQ(ProRanking_GetPowerRate(&Me()), 10) << "no weekly place: x1.0";
}

} // namespace
