// am_credit_test.cpp -- coins to credits, bonus, cap, service, free play, counters, credit text
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/am_credit.h"

namespace {

// The struct starts zeroed, so individualCredit and freePlay stay 0 unless a test sets them. With
// the default arguments one coin buys one credit, each play kind costs one credit and nine service
// credits fit between two coins.
amCreditConfig Config(uint8_t cap = 99, uint8_t coinsPerCredit = 1, uint8_t bonus = 0)
{
    amCreditConfig c = {};
    c.maxCredit = cap;
    c.maxService = 9;
    c.players = 2;
    c.individualService = 1;
    c.flag6 = 1;
    c.coinMultiplier[0] = c.coinMultiplier[1] = 1;
    c.bonusCoins = bonus;
    c.coinsPerCredit = coinsPerCredit;
    memset(c.cost, 1, sizeof(c.cost));
    return c;
}

amCreditPlayer Player(int p)
{
    // The module is handed a pointer without a length, so the array has room for AM_CREDIT_PLAYERS
    // records even though Config() sets up two. It starts zeroed, so a call that writes nothing
    // reads as an empty record. p must be 0-3.
    amCreditPlayer players[AM_CREDIT_PLAYERS] = {};
    amCreditGetPlayerCredits(players);
    return players[p];
}

void Start(const amCreditConfig& c, uint8_t credits0 = 0)
{
    amCreditPlayer players[AM_CREDIT_PLAYERS] = {};
    for (auto& p : players) {
        // Each record carries its own copy of the coins per credit for the credit text, so it has
        // to match the configuration passed along with it.
        p.coinsPerCredit = c.coinsPerCredit;
    }
    players[0].credits = credits0;
    amCreditCounters counters = {};
    amCreditInit(&c, players, &counters);
    // Taking a changed mark also clears it. Draining all three here means that a mark seen later
    // in a test comes from the test's own calls, not from the initialisation.
    for (int i = 0; i < 3; ++i) {
        amCreditTakeChanged(i);
    }
}

class Credits : public ::testing::Test {
protected:
    // The module's state is global and outlives a test. The ring test expects refusals before its
    // first Start(), which holds only if the test before it has shut the module down.
    void TearDown() override { amCreditExit(); }
};

TEST_F(Credits, CoinsToCreditsTable)
{
    struct Case {
        const char* what;
        uint8_t cap, coinsPerCredit, bonus, start;
        int coins;
        int gained;
        uint8_t credits, fraction, bonusFraction;
        int notice;
    };
    // Bonus coins are added before coins are turned into credits. In "bonus coins", 4 coins at one
    // bonus per 2 make 6, which at 3 per credit buy 2 credits with nothing left. In "bonus
    // remainder", 4 coins at one bonus per 3 make 5 credits, and the fourth coin stays counted
    // toward the next bonus.
    const Case cases[] = {
        {"one coin one credit", 99, 1, 0, 0, 1, 1, 1, 0, 0, AM_CREDIT_NOTICE_CREDITS},
        {"fraction only", 99, 2, 0, 0, 1, 0, 0, 1, 0, AM_CREDIT_NOTICE_NO_CREDIT},
        {"bonus coins", 99, 3, 2, 0, 4, 2, 2, 0, 0, AM_CREDIT_NOTICE_CREDITS},
        {"bonus remainder", 99, 1, 3, 0, 4, 5, 5, 0, 1, AM_CREDIT_NOTICE_CREDITS},
        {"cap cuts and drops the fraction", 99, 1, 0, 98, 5, 1, 99, 0, 0, AM_CREDIT_NOTICE_CREDITS},
        {"already at the cap", 9, 1, 0, 9, 2, 0, 9, 0, 0, 0},
        {"a counter jump never wraps past the cap", 99, 1, 0, 98, 300, 1, 99, 0, 0, AM_CREDIT_NOTICE_CREDITS},
    };
    for (const Case& c : cases) {
        Start(Config(c.cap, c.coinsPerCredit, c.bonus), c.start);
        // The result is the number of credits really added, not the new total: 5 coins on top of
        // 98 credits return 1.
        EXPECT_EQ(amCreditAddCoins(0, c.coins), c.gained) << c.what;
        const amCreditPlayer p = Player(0);
        EXPECT_EQ(p.credits, c.credits) << c.what;
        EXPECT_EQ(p.coinFraction, c.fraction) << c.what;
        EXPECT_EQ(p.bonusFraction, c.bonusFraction) << c.what;
        // A 0 means that no notice is waiting. Coins that arrive at the cap queue none, unlike
        // coins that merely raise the fraction.
        EXPECT_EQ(amCreditGetEvent(), c.notice) << c.what;
        // The players mark is expected in each row, even where the cap leaves the credits as they
        // were.
        EXPECT_EQ(amCreditTakeChanged(AM_CREDIT_CHANGED_PLAYERS), 1) << c.what;
    }
}

TEST_F(Credits, PlayKindsAndFreePlay)
{
    amCreditConfig c = Config(99, 2);
    c.cost[3] = 3;
    Start(c, 2);
    // The answer has three levels: 2 when the credits cover the cost, 1 when there is something
    // but too little, and 0 when there is nothing or the player or kind is out of range. Here 2
    // credits face a cost of 3, so the payment below is refused and takes nothing.
    EXPECT_EQ(amCreditIsEnough(0, 3), 1);
    EXPECT_EQ(amCreditPayOff(0, 3), 0);
    EXPECT_EQ(amCreditIsEnough(0, 0), 2);
    EXPECT_EQ(amCreditPayOff(0, 0), 1);
    EXPECT_EQ(Player(0).credits, 1);
    EXPECT_EQ(amCreditIsEnough(0, 8), 0);
    EXPECT_EQ(amCreditIsEnough(2, 0), 0); // beyond the configured players
    amCreditPayOff(0, 0);
    EXPECT_EQ(amCreditIsEnough(0, 0), 0);
    // At two coins per credit this coin buys no credit and leaves a fraction of 1, which is enough
    // to lift the answer from 0 to 1.
    amCreditAddCoins(0, 1);
    EXPECT_EQ(amCreditIsEnough(0, 0), 1); // a coin toward the next credit

    c.freePlay = 1;
    // In free play a player without credits can start any kind, coins add no credits, and the text
    // is a null pointer, which callers must check before printing.
    Start(c);
    EXPECT_EQ(amCreditIsEnough(1, 7), 2);
    EXPECT_EQ(amCreditPayOff(1, 7), 1);
    EXPECT_EQ(amCreditGetCreditText(0), nullptr);
    EXPECT_EQ(amCreditAddCoins(0, 5), 0);
    EXPECT_EQ(Player(0).credits, 0);
}

TEST_F(Credits, CreditText)
{
    struct Case {
        uint8_t coinsPerCredit, credits;
        int coins;
        const char* text;
    };
    // A whole number is followed by a space, also when it stands alone. The fraction appears when
    // it is not zero, or as "0/2" when there are no credits either; at one coin per credit it is
    // left out altogether.
    const Case cases[] = {{1, 3, 0, "3 "}, {1, 0, 0, "0 "},    {2, 0, 1, "1/2"},
                          {2, 4, 0, "4 "}, {2, 4, 1, "4 1/2"}, {2, 0, 0, "0/2"}};
    for (const Case& c : cases) {
        Start(Config(99, c.coinsPerCredit), c.credits);
        amCreditAddCoins(0, c.coins);
        ASSERT_NE(amCreditGetCreditText(0), nullptr);
        EXPECT_STREQ(amCreditGetCreditText(0), c.text);
    }
}

TEST_F(Credits, ServiceCreditsOncePerPressAndUpToTheLimit)
{
    amCreditConfig c = Config();
    c.maxService = 2;
    Start(c);
    amCreditSetNodeAssign(0x20, 0);
    // The readings never change during this test, so every credit before the added coin comes from
    // the switch.
    const uint16_t readings[2] = {0x8000, 0x8000};
    // Service switch of slot 0 held: the credit comes on the 7th poll, not before, and 20 polls
    // still give exactly one.
    for (int poll = 1; poll <= 20; ++poll) {
        amCreditUpdate(1, 2, readings, 0x10);
        EXPECT_EQ(Player(0).credits, poll < 7 ? 0 : 1) << "poll " << poll;
    }
    amCreditCounters counters;
    amCreditGetCounters(&counters);
    EXPECT_EQ(counters.counter[6], 1u);
    EXPECT_EQ(counters.counter[7], 1u);
    // Release, press again: a second one; a third press finds the limit reached.
    for (int press = 0; press < 2; ++press) {
        // One poll with the switch open is enough to arm it again; the next press then needs its
        // full seven polls. The first pass brings the service count to maxService, 2, and the
        // second adds nothing.
        amCreditUpdate(1, 2, readings, 0);
        for (int poll = 0; poll < 7; ++poll) {
            amCreditUpdate(1, 2, readings, 0x10);
        }
    }
    EXPECT_EQ(Player(0).credits, 2);
    // A coin resets the service count.
    amCreditAddCoins(0, 1);
    // Without the reset this call would be refused, as the count already stood at 2. The total is
    // 2 service credits, 1 from the coin and 1 from here.
    EXPECT_EQ(amCreditAddService(0, 1), 1);
    EXPECT_EQ(Player(0).credits, 4);
}

TEST_F(Credits, SharedServiceServesEveryPlayer)
{
    amCreditConfig c = Config(9);
    c.individualCredit = 1;
    c.individualService = 0;
    Start(c);
    amCreditPlayer players[AM_CREDIT_PLAYERS] = {};
    players[1].credits = 9;
    players[0].coinsPerCredit = players[1].coinsPerCredit = 1;
    // Initialising again replaces the records that Start() installed. Passing null for the
    // counters marks the counter block as changed, which the last check relies on.
    amCreditInit(&c, players, nullptr);
    EXPECT_EQ(amCreditAddService(1, 1), 1); // player 1 is at the cap; player 0 gets one
    EXPECT_EQ(Player(0).credits, 1);
    EXPECT_EQ(Player(0).serviceCount, 1);
    EXPECT_EQ(amCreditTakeChanged(AM_CREDIT_CHANGED_COUNTERS), 1); // no counters given
}

TEST_F(Credits, CoinCounterReadings)
{
    Start(Config());
    amCreditSetNodeAssign(0x10, 0x11);
    struct Step {
        uint16_t reading;
        uint8_t credits; // player 0 after the reading
    };
    const Step steps[] = {
        {0x0005, 0},                  // first reading: nothing to compare with
        {0x0007, 2},                  // two coins
        {0x4009, 2},                  // counter condition: nothing counted
        {0x000B, 2},                  // the first normal reading after it counts nothing either
        {0x000C, 3},                  // counting resumes
        {0x00FF, 246}, {0x0102, 249}, // the low byte wraps from 0xFF to 0x02: three coins (capped below at 99)
    };
    for (const Step& s : steps) {
        uint16_t readings[2] = {s.reading, 0x8000};
        amCreditUpdate(1, 2, readings, 0);
        // The step table holds the uncapped running total, 246 and then 249, so it is cut to the
        // cap of 99 before comparing. The coin counters below are not capped and reach the full
        // 249.
        const int expected = s.credits > 99 ? 99 : s.credits;
        EXPECT_EQ(Player(0).credits, expected) << std::hex << s.reading;
    }
    amCreditCounters counters;
    amCreditGetCounters(&counters);
    EXPECT_EQ(counters.counter[0], 2u + 1u + 243u + 3u);
    EXPECT_EQ(counters.counter[4], counters.counter[0]);

    // A reading whose low byte is 0 asks for the counter to come down by its high part.
    uint16_t readings[2] = {0x0200, 0x8000};
    amCreditUpdate(1, 2, readings, 0);
    const amCreditRequest* r = amCreditGetRequest();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->kind, 1);
    EXPECT_EQ(r->value1, 1);
    EXPECT_EQ(r->value2, 1);
    // The high part is passed on in place, as 0x0200 and not as 2. The slot in value2 counts from
    // 1, so 1 stands for readings[0].
    EXPECT_EQ(r->value3, 0x0200);
    // The other slot's 0x8000 also has a low byte of 0 but queues no request.
    EXPECT_EQ(amCreditGetRequest(), nullptr);

    // Node 2's slots count as chutes 2 and 3.
    uint16_t node2[2] = {0x0001, 0x0001};
    // The first reading of each slot is just the starting point; the step from 1 to 2 in the next
    // update is what counts one coin per chute.
    amCreditUpdate(2, 2, node2, 0);
    node2[0] = node2[1] = 0x0002;
    amCreditUpdate(2, 2, node2, 0);
    amCreditGetCounters(&counters);
    EXPECT_EQ(counters.counter[2], 1u);
    EXPECT_EQ(counters.counter[3], 1u);
    EXPECT_EQ(amCreditUpdate(3, 2, node2, 0), -1);
    EXPECT_EQ(amCreditUpdate(1, 2, nullptr, 0), -1);
}

TEST_F(Credits, DirectCoinSwitchesPulseTheMeters)
{
    Start(Config());
    amCreditSetNodeAssign(0, 0);
    amCreditUpdate(0, 0, nullptr, 0x1); // pressed
    amCreditUpdate(0, 0, nullptr, 0x0); // released: one coin
    EXPECT_EQ(Player(0).credits, 1);
    // The meter pulse waits out the countdown, then comes as one request.
    const amCreditRequest* r = nullptr;
    int polls = 0;
    // The request is looked for after every update, so polls is the exact number of updates after
    // the release. The bound of 20 ends the loop if no request ever comes.
    while (r == nullptr && polls < 20) {
        amCreditUpdate(0, 0, nullptr, 0x0);
        r = amCreditGetRequest();
        ++polls;
    }
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(polls, 12);
    EXPECT_EQ(r->kind, 2);
    EXPECT_EQ(r->value1, 0x1);
}

TEST_F(Credits, ConfigurationValidityAndDefaults)
{
    amCreditConfig good = Config();
    EXPECT_EQ(amCreditIsValidConfig(&good), 1);
    struct Case {
        int offset;
        uint8_t value;
        int valid;
    };
    const Case cases[] = {{0, 8, 0},  {0, 100, 0}, {1, 0, 0},  {2, 5, 0},  {3, 2, 0},  {5, 200, 1},
                          {10, 1, 0}, {10, 2, 1},  {11, 0, 0}, {19, 0, 0}, {25, 9, 1}, {7, 1, 1}};
    for (const Case& c : cases) {
        amCreditConfig cfg = good;
        // Writing by byte offset works because the structure is 32 single bytes without padding.
        // Offset 19 is the cost of play kind 7, where 0 is refused, while the uninterpreted bytes
        // 5 and 25 accept the values given.
        reinterpret_cast<uint8_t*>(&cfg)[c.offset] = c.value;
        EXPECT_EQ(amCreditIsValidConfig(&cfg), c.valid) << c.offset << "=" << int(c.value);
    }
    EXPECT_EQ(amCreditIsValidConfig(nullptr), 0);

    // An invalid stored configuration installs the defaults and clears the records.
    amCreditConfig bad = good;
    // A cap of 5 lies below the minimum of 9. That one byte rejects the whole configuration, and
    // the 7 credits stored with it are dropped too.
    bad.maxCredit = 5;
    amCreditPlayer players[AM_CREDIT_PLAYERS] = {{7, 0, 1, 0, 0}};
    amCreditInit(&bad, players, nullptr);
    amCreditConfig now;
    amCreditGetConfig(&now);
    EXPECT_EQ(now.maxCredit, 99);
    EXPECT_EQ(now.players, 2);
    EXPECT_EQ(Player(0).credits, 0);
    EXPECT_EQ(amCreditTakeChanged(0), 1);
    EXPECT_EQ(amCreditTakeChanged(1), 1);
    EXPECT_EQ(amCreditTakeChanged(0), 0);
    EXPECT_EQ(amCreditTakeChanged(3), 0);

    amCreditConfig plain = good;
    EXPECT_EQ(amCreditIsPlainCoinSetting(&plain), 1);
    plain.coinsPerCredit = 2;
    plain.coinMultiplier[1] = 2;
    EXPECT_EQ(amCreditIsPlainCoinSetting(&plain), 0);
}

TEST_F(Credits, RingsHoldFifteenAndAnUninitialisedModuleRefuses)
{
    EXPECT_EQ(amCreditSetEvent(1, 0, 0, 0), -1);
    EXPECT_EQ(amCreditGetRequest(), nullptr);
    EXPECT_EQ(amCreditIsEnough(0, 0), 0);
    Start(Config());
    // Requests and notices have separate rings, so each takes fifteen entries here before refusing
    // the sixteenth.
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(amCreditSetEvent(1, i, 0, 0), 0);
        EXPECT_EQ(amCreditPutEvent(1), 0);
    }
    EXPECT_EQ(amCreditSetEvent(1, 99, 0, 0), -1);
    EXPECT_EQ(amCreditPutEvent(2), -1);
    // The oldest request comes out first, and taking it frees the place that the next call fills.
    EXPECT_EQ(amCreditGetRequest()->value1, 0);
    EXPECT_EQ(amCreditSetEvent(1, 15, 0, 0), 0);

    Start(Config(), 5);
    amCreditAddCoins(0, 1);
    amCreditClearFractions(1);
    EXPECT_EQ(Player(0).credits, 0);
    amCreditClear();
    amCreditCounters counters;
    amCreditGetCounters(&counters);
    EXPECT_EQ(counters.counter[0], 0u);
}

} // namespace
