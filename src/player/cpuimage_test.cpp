// cpuimage_test.cpp -- CPU, guest and made-up card images
#include <cstring>

#include "app/sysinfo.h"
#include "player/player_testing.h"

namespace {

using playertest::PlayerTest;

// Checks how MakeCpu, SetGuestIdentity and MakeRandomPlayer fill a card image, using a small table
// of CPU rows and fixed names. SetUp registers four zeroed rows; a test then writes the columns it
// needs, sets world values such as gameLeague, builds the card and compares its fields. Results
// that hang on a random draw are either pinned with a searched seed or checked as ranges.
class CpuImage : public PlayerTest {
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        memset(m_rows, 0, sizeof(m_rows));
        // Tests write to m_rows after this call and expect MakeCpu to see the values, so the array
        // has to stay in place for the whole test.
        CpuParam_SetRows(m_rows, 4);
        CpuParam_SetRowTexts(kNames, kTexts);
    }
    // A seed whose first draw below n is want.
    static uint64_t SeedFor(uint32_t n, uint32_t want)
    {
        // Reseeds from 1 upwards until the first draw matches. want must be below n, or the search
        // does not end. The matching draw is already used up on return, so the caller has to seed
        // again with the result.
        for (uint64_t seed = 1;; ++seed) {
            jbSetRandomSeed(seed);
            if (jbRandomInt(n) == want) {
                return seed;
            }
        }
    }
    float m_rows[4][96];
    static constexpr const char* kNames[4] = {"ROW0", "ROW1", "ROW2", "ROW3"};
    static constexpr const char* kTexts[4] = {"SHOP0", "SHOP1", "SHOP2", "SHOP3"};
};

TEST_F(CpuImage, LeagueNameCharacterAndRankFromTheRow)
{
    m_rows[1][1] = 37; // digit 7: sex 1, type 7 mod 5 + 1 = 3
    m_rows[1][3] = 50; // area 50 mod 48 = 2
    m_rows[1][4] = 57; // rank 57 mod 50 = 7
    m_rows[1][5] = 1234;
    struct Case {
        int32_t matchLeague, league;
    };
    // Leagues 1 to 5 give 3 x league - 1, so 3 becomes 8; 0 and 6 lie outside that range and give
    // 0.
    for (const Case c : {Case{3, 8}, Case{1, 2}, Case{5, 14}, Case{0, 0}, Case{6, 0}}) {
        W().gameLeague = c.matchLeague;
        CICCardData card;
        card.MakeCpu(1);
        EXPECT_EQ(card.m_PlayerStatus.League, c.league) << c.matchLeague;
        EXPECT_EQ(card.m_PlayerStatus.AreaId, 2);
        EXPECT_STREQ(card.m_PlayerStatus.Name, "ROW1");
        EXPECT_EQ(card.m_ICChrData.Sex, 1);
        EXPECT_EQ(card.m_ICChrData.CharaType, 3);
        EXPECT_EQ(card.m_ICChrData.HeadType, 3);
        EXPECT_EQ(card.m_ICChrData.CostumeColor, 10);
        EXPECT_EQ(card.m_PlayerStatus.RankV3, 7);
        EXPECT_EQ(card.m_PlayerStatus.Power, 1234u);
        EXPECT_EQ(card.m_PlayData.PlayNum, 100u);
    }
}

TEST_F(CpuImage, AnOrdinaryCpuGetsGoodThenPoorGames)
{
    m_rows[2][4] = 10;       // rank 10; CpuHistoryLine[10][2] = 50
    auto own = Player(0, 5); // league 5: group 2
    W().my = own.get();
    // Seeded after Player() has run, so that nothing else draws between the seed and MakeCpu.
    jbSetRandomSeed(SeedFor(5, 2)); // r = 2: game i is good while i < 50
    CICCardData card;
    card.MakeCpu(2);
    const PlayData& play = card.m_PlayData;
    ASSERT_EQ(play.PlayNum, 100u);
    EXPECT_EQ(play.LeaguePlayNum[2], 100);
    for (int32_t n = 0; n < 100; ++n) {
        const int32_t game = 99 - n; // GetHistory counts back from the last game
        const int32_t code = play.GetHistory(n);
        if (game < 50) {
            EXPECT_GE(code, 2) << game;
        } else {
            EXPECT_LE(code, 1) << game;
        }
    }
}

TEST_F(CpuImage, AGuestCpuPlaysItsWeightedGamesAndWearsATitle)
{
    m_rows[3][69] = 1;
    // Ten games in all, of which column 72 makes the first three good.
    m_rows[3][71] = 10;
    m_rows[3][72] = 3;
    m_rows[3][3] = 13;
    W().gameLeague = 2;
    CICCardData card;
    card.MakeCpu(3);
    const PlayData& play = card.m_PlayData;
    ASSERT_EQ(play.PlayNum, 10u);
    for (int32_t n = 0; n < 10; ++n) {
        const int32_t game = 9 - n;
        if (game < 3) {
            EXPECT_GE(play.GetHistory(n), 2) << game;
        } else {
            EXPECT_EQ(play.GetHistory(n), 1) << game;
        }
    }
    EXPECT_EQ(card.Title_NowTitle, 841) << "league 2, odd row";
    // "ゲスト" then the number, as the cabinet's Shift-JIS bytes.
    EXPECT_EQ(memcmp(card.m_PlayerStatus.Name, "\x83\x51\x83\x58\x83\x67", 6), 0);
    const int32_t n = atoi(card.m_PlayerStatus.Name + 6);
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 100);
}

TEST_F(CpuImage, GuestsAndRandomPlayers)
{
    SysInfo_Create();
    SysInfo_SetRegion0("13");
    CICCardData card;
    card.m_PlayerStatus.UserId = 77;
    card.SetGuestIdentity();
    EXPECT_EQ(card.m_PlayerStatus.AreaId, 13);
    EXPECT_EQ(card.m_PlayerStatus.UserId, 0u);
    EXPECT_EQ(card.m_PlayerStatus.ShopId, 0);
    EXPECT_EQ(memcmp(card.m_PlayerStatus.Name, "\x83\x51\x83\x58\x83\x67", 6), 0);
    SysInfo_Destroy();

    // With the same need at each rank, Exp can be checked against 1000 whatever rank is drawn.
    for (int32_t r = 0; r < 50; ++r) {
        P().RankUpExp_Tbl[r] = 1000;
    }
    for (int32_t i = 0; i < 20; ++i) {
        auto p = Player();
        p->MakeRandomPlayer(0, 1);
        // A reference, so the checks after the second MakeRandomPlayer below read the new name.
        const PlayerStatus& s = p->m_ICCardData.m_PlayerStatus;
        EXPECT_LT(s.RankV3, 40);
        EXPECT_GE(s.AreaId, 1);
        EXPECT_LE(s.AreaId, 47);
        EXPECT_LT(s.Exp, 1000u);
        ASSERT_EQ(strlen(s.Name), 1u);
        EXPECT_TRUE(s.Name[0] >= '0' && s.Name[0] <= '5') << "sex 1 names";
        EXPECT_EQ(p->m_iOrigin, 1);
        EXPECT_EQ(p->m_iPrepValue, 1);
        p->MakeRandomPlayer(1, 0);
        EXPECT_GE(strlen(s.Name), 4u) << "a katakana name of the list";
        EXPECT_LE(strlen(s.Name), 15u);
    }
}

} // namespace
