// Local press order: earlier first; equal times a human before a CPU, then the lower member.
#include "quiz/modes4p/pressorder.h"

#include <gtest/gtest.h>

namespace {

struct RankCase {
    const char* name;
    PressOrderSeat seats[4];
    int32_t expected[4]; // rank of each member
};

TEST(PressOrder, RanksByTimeThenHumanThenMember)
{
    const RankCase cases[] = {
        {"distinct times", {{300, 0}, {100, 1}, {200, 0}, {400, 1}}, {2, 0, 1, 3}},
        {"all equal humans: member order", {{50, 0}, {50, 0}, {50, 0}, {50, 0}}, {0, 1, 2, 3}},
        {"equal: humans before CPUs", {{50, 1}, {50, 0}, {50, 1}, {50, 0}}, {2, 0, 3, 1}},
        {"no press is -1 and counts for nobody", {{-1, 0}, {70, 1}, {-1, 1}, {70, 1}}, {-1, 0, -1, 1}},
        {"CPU early beats human late", {{90, 0}, {80, 1}, {-1, 0}, {-1, 0}}, {1, 0, -1, -1}},
    };
    for (const RankCase& c : cases) {
        for (int32_t m = 0; m < 4; m++) {
            EXPECT_EQ(PressOrder_Rank(c.seats, 4, m), c.expected[m]) << c.name << ", member " << m;
        }
    }
}

TEST(PressOrder, SkipHeldMovesPastTakenRanksUpToTheLast)
{
    PressOrderSeat seats[4] = {{10, 0, 0}, {20, 0, 1}, {30, 0, -1}, {40, 0, 3}};
    int32_t moves = 0;
    // Rank 0 wanted by member 2: 0 and 1 are held, 2 is free.
    EXPECT_EQ(PressOrder_SkipHeld(seats, 4, 2, 0, &moves), 2);
    EXPECT_EQ(moves, 2);
    // The seat's own rank does not block it.
    moves = 0;
    EXPECT_EQ(PressOrder_SkipHeld(seats, 4, 1, 0, &moves), 1);
    EXPECT_EQ(moves, 1);
    // Never beyond 3, even when 3 is held by another seat.
    seats[2].rank = 2;
    EXPECT_EQ(PressOrder_SkipHeld(seats, 4, 0, 2, nullptr), 3);
}

TEST(PressOrder, LocalRankSkipsHeldRanksOnlyWhenAsked)
{
    // Member 3 pressed first by time, but members 0 and 1 already hold ranks 0 and 1.
    const PressOrderSeat seats[4] = {{50, 0, 0}, {60, 0, 1}, {-1, 0, -1}, {40, 1, -1}};
    int32_t moves = 0;
    EXPECT_EQ(PressOrder_Local(seats, 4, 3, 0, &moves), 0) << "a tutorial keeps the order by time";
    EXPECT_EQ(moves, 0);
    EXPECT_EQ(PressOrder_Local(seats, 4, 3, 1, &moves), 2);
    EXPECT_EQ(moves, 2);
    EXPECT_EQ(PressOrder_Local(seats, 4, 2, 1, &moves), -1) << "no press, no rank";
}

TEST(PressOrder, OnlyTheFirstOfSeveralFirstsKeepsTheRight)
{
    struct Case {
        const char* name;
        int32_t ranks[4];
        uint32_t extra;
    } const cases[] = {
        {"nobody ranked", {-1, -1, -1, -1}, 0},
        {"one first", {1, 0, -1, 2}, 0},
        {"two firsts: the later position gives up", {-1, 0, 0, 1}, 0x4},
        {"three firsts", {0, 0, -1, 0}, 0xA},
    };
    for (const Case& c : cases) {
        PressOrderSeat seats[4];
        for (int32_t i = 0; i < 4; i++) {
            seats[i].rank = c.ranks[i];
        }
        EXPECT_EQ(PressOrder_ExtraFirsts(seats, 4), c.extra) << c.name;
    }
}

TEST(PressOrder, APressGoesAgainEvery240FramesAtMostTwice)
{
    int32_t resends = 0;
    EXPECT_FALSE(PressOrder_ResendDue(239.0f, &resends));
    EXPECT_TRUE(PressOrder_ResendDue(240.0f, &resends));
    EXPECT_TRUE(PressOrder_ResendDue(241.0f, &resends));
    EXPECT_FALSE(PressOrder_ResendDue(900.0f, &resends)) << "the third resend";
    EXPECT_EQ(resends, 2);
}

} // namespace
