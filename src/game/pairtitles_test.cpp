// pairtitles_test.cpp -- whether two players are one registered pair, as the doubles titles ask it
#include <gtest/gtest.h>
#include <string>

#include "game/game.h"
#include "player/playerdata.h"

namespace {

TEST(PairTitles, TwoPlayersAreOneRegisteredPairOnlyWithBothPairIdsKeptAndTheirLowHalvesEqual)
{
    // The wanted value is that of Game_IsNotSamePair, whose sense is negative: 0 means one pair, 1
    // means not. For example, 0x00011234 and 0x00021234 both mask to 0x1234 and give 0, while
    // 0x10000 masks to 0 yet passes the test for a missing id, which looks at the whole value.
    struct Case {
        const char* what;
        int32_t idA, idB, excludedA, excludedB;
        int32_t want;
    } cases[] = {
        {"one pair id", 0x1234, 0x1234, 0, 0, 0},
        {"the low halves equal, the high halves not", 0x00011234, 0x00021234, 0, 0, 0},
        {"a negative pair id with the same low half", int32_t(0xFFFF1234u), 0x1234, 0, 0, 0},
        {"the low halves differ", 0x1234, 0x1235, 0, 0, 1},
        {"the first without a pair id", 0, 0x1234, 0, 0, 1},
        {"the second without a pair id", 0x1234, 0, 0, 0, 1},
        {"neither with a pair id", 0, 0, 0, 0, 1},
        {"a pair id of 65536 has a low half of 0 but is a pair id", 0x10000, 0x10000, 0, 0, 0},
        {"the first kept out of the pair records", 0x1234, 0x1234, 1, 0, 1},
        {"the second kept out of the pair records", 0x1234, 0x1234, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPlayerData a, b;
        a.m_iPairId = c.idA;
        b.m_iPairId = c.idB;
        a.m_bPairByte = uint8_t(c.excludedA);
        b.m_bPairByte = uint8_t(c.excludedB);
        EXPECT_EQ(Game_IsNotSamePair(&a, &b), c.want);
        // The answer must not depend on the order of the players, so each row is also asked the
        // other way round.
        EXPECT_EQ(Game_IsNotSamePair(&b, &a), c.want);
        // A null player gives 1 whatever ids the other one holds.
        EXPECT_EQ(Game_IsNotSamePair(&a, nullptr), 1) << "a missing second player";
        EXPECT_EQ(Game_IsNotSamePair(nullptr, &b), 1) << "a missing first player";
    }
}

} // namespace
