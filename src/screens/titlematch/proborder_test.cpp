// proborder_test.cpp -- the pro-ranking panels' border choice and rank estimate on fixtures worked
// out by hand, the class targets, the VIP grants and the power and border lines
#include "screens/titlematch/proborder.h"

#include <climits>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "gameparam/gameparam.h"
#include "player/playerdata.h"

namespace {

TEST(ProBorder, RankEstimate)
{
    struct Case {
        const char* what;
        int32_t power, v1, v10, base, count, rank;
    };
    // W = 50. Worked out: A 10 - 10 * 9 / 20 = 5.5; D 101 - 8 * 25 / 50; E 41 + trunc(-31 - (30 - 31) * 20 / 50);
    // F 6 - trunc(5 * 20 / 40); G 1 - trunc(100 * 49 / 50) below 1.
    const Case cases[] = {
        {"A halfway between the 10th (1010) and the 1st (1030)", 1020, 1030, 1010, 3, 7, 5},
        {"B at the 1st's power", 1030, 1030, 900, 3, 7, 1},
        {"C at the 10th's power", 1010, 2000, 1010, 3, 7, 10},
        {"D no place in the sector", 525, 4000, 3000, 100, 8, 97},
        {"E above a 10th at a multiple of 50", 1020, 3000, 1000, 40, 30, 11},
        {"F below the 1st in the sector", 1020, 1040, 500, 5, 7, 4},
        {"G never below 1", 49, 4000, 3000, 0, 100, 1},
        {"H the sector of the unknown places: 13 - trunc(3 * 40 / 49)", 99990, 99999, 99999, 12, 4, 11},
        {"I between both, near the 1st: 10 - 19 * 9 / 20", 1029, 1030, 1010, 3, 7, 1},
        // The store master's rank base at the int's ends: the rank stays an int from 1.
        {"J a base of 2^31 - 1: 2^31 - trunc(0 * 0 / 50), held at the int's end", 100, 99999, 99999, INT32_MAX, 0,
         INT32_MAX},
        {"K a base of -2^31 below the 10th: -2^31 + 1 - trunc((-2^31 - 9) * 10 / 20) below 1", 110, 99999, 120,
         INT32_MIN, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProBorder_Rank(c.power, c.v1, c.v10, c.base, c.count), c.rank) << c.what;
    }
}

struct Fixture {
    int32_t counts[WEEKLY_SECTORS] = {};
    WeeklySectorBorder borders[WEEKLY_BORDERS] = {};
};

TEST(ProBorder, BorderChoiceAmongEqualPowersAndPlaces)
{
    Fixture f;
    f.counts[8] = 11;
    const int32_t targets[4] = {50, 30, 10, 5};
    f.borders[31] = {2, 50, 350}; // not above the power
    f.borders[30] = {2, 7, 900};  // not a target
    f.borders[20] = {2, 30, 600}; // first found from the top
    f.borders[12] = {2, 10, 600}; // equal: the lower index wins
    f.borders[8] = {2, 5, 700};
    f.borders[1] = {2, 5, 600}; // equal, but indexes 0 and 1 are not looked at
    ProBorder b = ProBorder_Estimate(f.counts, f.borders, 20, 400, targets);
    EXPECT_EQ(b.found, 1);
    EXPECT_EQ(b.borderPower, 600);
    EXPECT_EQ(b.powerToBorder, 200);
    EXPECT_EQ(b.borderPercent, 10);
    EXPECT_EQ(b.players, 1);
    EXPECT_EQ(b.rank, 21) << "400 is a sector's lower edge: the base + 1";

    // Two records of the first place: the lowest index (2, power 1040) counts, so 1030 lies below it:
    // 9 - trunc(8 * 30 / 40) = 3 (with 1030 the rank would be 1).
    Fixture g;
    g.counts[20] = 10;
    g.borders[5] = {1, 1, 1030};
    g.borders[2] = {1, 1, 1040};
    b = ProBorder_Estimate(g.counts, g.borders, 8, 1030, targets);
    EXPECT_EQ(b.rank, 3);
    EXPECT_EQ(b.players, 0) << "ten players are not a distribution";
    EXPECT_EQ(b.found, 0);
    EXPECT_EQ(b.borderPower, -1);
    EXPECT_EQ(b.borderPercent, -1);

    // Class 99: targets 0, so only a percentage border of id 0 could be chosen.
    const int32_t none[4] = {0, 0, 0, 0};
    g.borders[9] = {2, 10, 5000};
    EXPECT_EQ(ProBorder_Estimate(g.counts, g.borders, 8, 1030, none).found, 0);
    g.borders[9] = {2, 0, 5000};
    EXPECT_EQ(ProBorder_Estimate(g.counts, g.borders, 8, 1030, none).borderPower, 5000);
}

class ProResultParams : public ::testing::Test {
protected:
    ProResultParams() : m_saved(g_pGameParam), m_params(std::make_unique<GameParam>())
    {
        GameParam_SetDefaults(m_params.get());
        g_pGameParam = m_params.get();
    }
    ~ProResultParams() override { g_pGameParam = m_saved; }
    GameParam* m_saved;
    std::unique_ptr<GameParam> m_params;
};

TEST_F(ProResultParams, ClassTargetsAreRowZeroFromColumnThreeDown)
{
    for (int32_t col = 0; col < 4; ++col) {
        m_params->SSProBonusKeisu_Tbl[0][col] = 10 + col;
    }
    int32_t t[4];
    ProBorder_Targets(4, t);
    EXPECT_EQ(t[0], 13);
    EXPECT_EQ(t[3], 10);
    ProBorder_Targets(99, t);
    EXPECT_EQ(t[0], 0);
    EXPECT_EQ(t[3], 0);
}

TEST_F(ProResultParams, VipGrantsAtEveryStepPassedOnce)
{
    m_params->VipCardParam1_Tbl[0][1] = 5;   // entry 1: the step below
    m_params->VipCardParam1_Tbl[1][0] = 100; // entry 2: the first limit
    m_params->VipCardParam2_Tbl[0] = 30;
    auto p = std::make_unique<CPlayerData>();
    p->Clear();
    // Ten titles take the count from 8 to 18: grants at 10 and 15.
    EXPECT_EQ(ProResult_GrantVip(p.get(), 18, 10), 15);
    EXPECT_EQ(p->m_ICCardData.m_PlayData.VipGetHis, 15);
    EXPECT_EQ(ProResult_GrantVip(p.get(), 18, 10), 0) << "granted before";
    m_params->VipCardParam1_Tbl[0][1] = 0;
    p->m_ICCardData.m_PlayData.VipGetHis = 0;
    EXPECT_EQ(ProResult_GrantVip(p.get(), 18, 10), 0) << "a step of 0 grants nothing";
}

TEST(ProBorder, PowerAndBorderLines)
{
    struct Case {
        int32_t power, rank;
        const char* text;
    };
    const Case cases[] = {
        {0, -1, "週間クイズ力　０万パワー"},
        {10000, 0, "週間クイズ力　１億０万パワー"},
        {12345, 0, "週間クイズ力　１億２３４５万パワー"},
        {10005, 7, "週間クイズ力　１億５万パワー（暫定７位）"},
        {9999, 123, "週間クイズ力　９９９９万パワー（暫定１２３位）"},
    };
    char text[256];
    for (const Case& c : cases) {
        ProBorder_PowerLine(c.power, c.rank, text, sizeof text);
        EXPECT_EQ(std::string(text), c.text) << c.power;
    }
    ProBorder_BorderLine(10020, 5, text, sizeof text);
    EXPECT_EQ(std::string(text), "あと１億２０万パワーで上位５％ボーダー入り");
}

} // namespace
