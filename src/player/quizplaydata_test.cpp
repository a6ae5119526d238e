// quizplaydata_test.cpp -- per-kind statistics: the packed image word by word, the events and the
// read channels as tables, the recording gate and the CPU synthesis
#include "player/quizplaydata.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"

namespace {

// The game the statistics see, set per test.
struct GameState {
    // Defaults describe a game whose results are recorded against a human: type 0 and cpuBattle 0
    // let Record through, and rivalShown 2 files a two-player result under the Human counters,
    // where 3 files it under the Cpu ones. The four seats start at 0, which counts as no human at
    // the table.
    int32_t type = 0, cpuBattle = 0, rivalShown = 2, seatShown[4] = {0, 0, 0, 0}, league = 0;
};
// Kept at namespace scope because the services are plain function pointers: the lambdas below may
// capture nothing, so they can only read state that is reachable without a capture.
GameState g_state;
// The initialisers are positional and must follow the member order of QuizStatGameServices. Four
// of the five have the same signature, so swapping two of those would still compile.
const QuizStatGameServices kGame = {
    [] { return g_state.type; },       [] { return g_state.cpuBattle; },
    [] { return g_state.rivalShown; }, [](int32_t seat) { return g_state.seatShown[seat]; },
    [] { return g_state.league; },
};

class QuizStats : public testing::Test {
protected:
    void SetUp() override
    {
        // Tests change the type, battle mode and seats freely, so the state is rebuilt here or one
        // test's gate settings would decide what the next one records.
        g_state = GameState{};
        QuizStat_SetGameServices(&kGame);
    }
    void TearDown() override { QuizStat_SetGameServices(nullptr); }
    // Packs the record and rebuilds each word from its four bytes, lowest first, so the
    // little-endian layout is checked whatever the byte order of the host. The bytes are widened
    // to uint32_t before shifting because a byte of 128 or more shifted by 24 would not fit a
    // signed int.
    static std::vector<uint32_t> Image(CQuizPlayData& r)
    {
        uint8_t bytes[124];
        r.Pack(bytes);
        std::vector<uint32_t> w(31);
        for (int i = 0; i < 31; ++i) {
            w[i] = uint32_t(bytes[4 * i]) | uint32_t(bytes[4 * i + 1]) << 8 | uint32_t(bytes[4 * i + 2]) << 16 |
                   uint32_t(bytes[4 * i + 3]) << 24;
        }
        return w;
    }
};

// Nearly every member gets its own value, so two exchanged words show up as a mismatch instead of
// cancelling out.
TEST_F(QuizStats, TwoPlayerImageWordByWord)
{
    auto r = std::make_unique<CQuizPlayData>();
    r->Init(3);
    r->QuizNum.Value = 11;
    r->RightNum.Value = 12;
    r->RightConti = {2, 5};
    for (int i = 0; i < 5; ++i) {
        r->KindNum[i].Value = 20 + i;
    }
    r->CpuPlayNum.Value = 30;
    r->HumanPlayNum.Value = 31;
    r->CpuWinNum.Value = 32;
    r->HumanWinNum.Value = 33;
    r->HumanWinConti = {1, 4};
    r->CpuLoseNum.Value = 34;
    r->HumanLoseNum.Value = 35;
    r->CpuResultHistory.Push(1);
    r->CpuResultHistory.Push(0);
    // Entry i sits in bit i, so the entries 1, 0, 1 set bits 0 and 2 and word 16 reads 0x5.
    r->CpuResultHistory.Push(1); // entries 1, 0, 1
    // One more push than a word has bits. The first value moves to index 32, which is bit 0 of the
    // second bit word: the count 33 is in word 20, entries 0-31 in word 21 and the 1 in word 22.
    for (int i = 0; i < 33; ++i) {
        r->HumanResultHistory.Push(i == 0 ? 1 : 0); // entry 32 is the 1
    }
    const std::vector<uint32_t> w = Image(*r);
    const std::vector<uint32_t> expect = {11,  12, 2, 5, 20, 21, 22, 23, 24, 30, 31, 32, 33, 1, 4, 3,
                                          0x5, 0,  0, 0, 33, 0,  1,  0,  0,  34, 35, 0,  0,  0, 0};
    EXPECT_EQ(w, expect);

    auto back = std::make_unique<CQuizPlayData>();
    // Init has to come before Unpack with the same kind, since the kind fixes the class and the
    // class decides which members the words are read into.
    back->Init(3);
    uint8_t bytes[124];
    r->Pack(bytes);
    back->Unpack(bytes);
    EXPECT_EQ(back->HumanLoseNum.Value, 35);
    EXPECT_EQ(back->HumanResultHistory.Count, 33);
    EXPECT_EQ(back->HumanResultHistory.Entry[32], 1);
    EXPECT_EQ(back->CpuResultHistory.Entry[0], 1);
}

TEST_F(QuizStats, FourPlayerAndDoublesImages)
{
    auto r = std::make_unique<CQuizPlayData>();
    r->Init(20);
    EXPECT_EQ(r->Class, 1);
    r->QuizNum.Value = 1;
    r->RankNum[0].Value = 7;
    r->RankNum[3].Value = 9;
    r->Rank1Conti = {3, 6};
    // A 2-bit history holds 16 entries per word, so 17 pushes are the fewest that reach the second
    // one. The count is in word 23, entries 0-15 in word 24 and entry 16 in word 25.
    for (int i = 0; i < 17; ++i) {
        r->HumanRankHistory.Push(i == 0 ? 3 : 0); // entry 16 is 3
    }
    r->CpuRankHistory.Push(2);
    r->CpuWinNum.Value = 99; // not a class-1 member: not packed
    std::vector<uint32_t> w = Image(*r);
    EXPECT_EQ(w[9], 7u);
    EXPECT_EQ(w[12], 9u);
    EXPECT_EQ(w[13], 3u);
    EXPECT_EQ(w[14], 6u);
    EXPECT_EQ(w[15], 1u) << "CPU place history count";
    EXPECT_EQ(w[16], 2u) << "entry 0 in bits 0-1";
    EXPECT_EQ(w[23], 17u);
    EXPECT_EQ(w[24], 0u);
    EXPECT_EQ(w[25], 3u) << "entry 16 in bits 0-1 of the second entry word";

    auto d = std::make_unique<CQuizPlayData>();
    d->Init(40);
    EXPECT_EQ(d->Class, 2);
    // The values show the packing order of the answer counters: Answer1Num, Answer0Num and
    // Answer2Num land in words 1, 2 and 3, so the 0 counter does not come first.
    d->QuizNum.Value = 4;
    d->Answer1Num.Value = 1;
    d->Answer0Num.Value = 2;
    d->Answer2Num.Value = 3;
    d->RankNum[1].Value = 5;
    w = Image(*d);
    const std::vector<uint32_t> expect = {4, 1, 2, 3, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0,
                                          0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(w, expect);
    // Kind 41 lies just past the doubles range 32-40 and falls back to class 0. Init on a used
    // record also clears it: QuizNum was 4.
    d->Init(41);
    EXPECT_EQ(d->Class, 0);
    EXPECT_EQ(d->QuizNum.Value, 0);
}

TEST_F(QuizStats, HistoryCountsAreClampedAndTheOldestFallsOut)
{
    uint8_t image[124] = {};
    // Word 15 is the CPU result count of class 0. 500 is 0x1F4, stored as the bytes F4 and 01.
    // Taken as it stands, it would let readers run past the 105 entries.
    image[15 * 4] = 500 & 0xFF;
    image[15 * 4 + 1] = 500 >> 8;
    auto r = std::make_unique<CQuizPlayData>();
    r->Init(0);
    r->Unpack(image);
    EXPECT_EQ(r->CpuResultHistory.Count, 105);
    CParamHist2 h = {};
    h.Push(3);
    // With the 3 this makes 106 pushes, so the 3 would need index 105, one past the last slot.
    for (int i = 0; i < 105; ++i) {
        h.Push(1);
    }
    EXPECT_EQ(h.Count, 105);
    EXPECT_EQ(h.Entry[104], 1) << "the first 3 fell out";
}

TEST_F(QuizStats, CountersSaturate)
{
    CParamInt c = {1999999999};
    c.Add(1);
    EXPECT_EQ(c.Value, 1999999999);
    c.Value = 3;
    c.Add(-5);
    EXPECT_EQ(c.Value, 0);
}

// A reply may carry any 32-bit value in a counter word: sums and differences of such counters stay
// in the 32-bit range instead of overflowing, and a streak at the top of the word stays there.
TEST_F(QuizStats, ReceivedCountersAtTheWordsLimitsGiveHeldSums)
{
    constexpr int32_t kMax = INT32_MAX, kMin = INT32_MIN;
    uint32_t words[31] = {};
    // Words 9-12 and 25-26 are the play, win and lose counters of class 0, the operands of the
    // sums and differences read below.
    for (int w : {9, 10, 11, 12, 25, 26}) {
        words[w] = uint32_t(kMax); // play, win and lose counters
    }
    uint8_t image[124];
    for (int i = 0; i < 31; ++i) {
        for (int b = 0; b < 4; ++b) {
            image[4 * i + b] = uint8_t(words[i] >> (8 * b));
        }
    }
    auto q = std::make_unique<CQuizPlayData>();
    q->Init(0);
    q->Unpack(image);
    struct Row {
        int channel;
        // Channel 9 is total plays minus all wins and losses: 2 * kMax - 4 * kMax is below the
        // 32-bit range and is held at kMin. Channels 14 and 15 do the same for one opponent type,
        // where kMax - 2 * kMax still fits as -kMax.
        int32_t value;
    } rows[] = {{4, kMax}, {7, kMax}, {8, kMax}, {9, kMin}, {14, -kMax}, {15, -kMax}};
    for (const Row& r : rows) {
        EXPECT_EQ(q->GetStat(r.channel, 0, 0, 0), r.value) << "channel " << r.channel;
    }
    q->CpuWinNum.Value = kMin;
    q->CpuLoseNum.Value = kMin;
    // Subtracting two minimal counters pushes the result past the top this time, so it is held at
    // kMax.
    EXPECT_EQ(q->GetStat(14, 0, 0, 0), kMax);
    // The win sum is now kMin + kMax = -1. GetStat16 gives 0 for a negative value.
    EXPECT_EQ(q->GetStat16(7, 0, 0, 0), 0);

    auto d = std::make_unique<CQuizPlayData>();
    d->Init(32);
    d->Answer0Num.Value = kMax;
    d->Answer1Num.Value = kMax;
    d->Answer2Num.Value = kMax;
    EXPECT_EQ(d->GetStat(41, 0, 0, 0), kMax);
    d->RankNum[0].Value = kMax;
    d->RankNum[3].Value = kMax;
    EXPECT_EQ(d->GetStat(28, 0, 0, 0), kMax);

    CParamInt2 streak = {kMax - 1, kMax - 1};
    // The first call reaches kMax from kMax - 1. The second must leave it there, as one more
    // increment would overflow a signed int.
    streak.Streak(true);
    streak.Streak(true);
    EXPECT_EQ(streak.Now, kMax);
    EXPECT_EQ(streak.Max, kMax);
}

// One event on a fresh record of a kind: the five kind counters afterwards.
TEST_F(QuizStats, EventsAsATable)
{
    // a to d are the event's arguments in Record's order and k the expected KindNum[0..4]. An
    // event the kind does not take, or one whose arguments rule it out, is listed with five zeros:
    // for kind 0, event 4 counts with c = 1 but not with c = 0. The -6 of kind 18 is expected as
    // 6, its magnitude.
    struct Row {
        int kind, event, a, b, c, d;
        int k[5];
    } rows[] = {
        {0, 4, 1, 3, 1, 0, {1, 1, 3, 0, 0}},   {0, 4, 1, 3, 0, 0, {0, 0, 0, 0, 0}},
        {4, 5, 0, 2, 0, 0, {1, 0, 2, 0, 0}},   {2, 6, 1, 1, 7, 0, {1, 1, 7, 1, 0}},
        {2, 6, 0, 2, 7, 0, {0, 0, 0, 0, 1}},   {1, 7, 1, 4, 5, 0, {4, 5, 1, 0, 0}},
        {5, 8, 1, 1, 6, 0, {1, 1, 6, 1, 0}},   {6, 9, 2, 3, 4, 0, {3, 0, 1, 0, 0}},
        {6, 9, 1, 3, 4, 0, {3, 4, 0, 1, 0}},   {16, 10, 1, 5, 0, 0, {1, 5, 0, 1, 1}},
        {21, 10, 2, 5, 1, 0, {1, 5, 1, 0, 0}}, {18, 11, 1, -6, 0, 0, {1, 0, 6, 1, 0}},
        {17, 12, 1, 4, 0, 0, {0, 0, 0, 0, 1}}, {17, 12, 2, 9, 0, 0, {0, 0, 0, 0, 0}},
        {19, 13, 1, 2, 3, 0, {2, 3, 0, 1, 1}}, {23, 14, 1, 2, 3, 4, {1, 2, 3, 4, 0}},
        {23, 15, 0, 0, 0, 0, {0, 0, 0, 0, 1}}, {24, 16, 1, 3, 0, 2, {3, 1, 1, 0, 1}},
        {25, 17, 1, 1, 1, 0, {1, 1, 1, 1, 1}}, {25, 17, 2, 2, 0, 0, {1, 0, 1, 0, 0}},
        {26, 18, 2, 1, 0, 0, {1, 1, 0, 0, 0}}, {28, 19, 1, 4, 0, 0, {1, 1, 1, 4, 0}},
        {28, 20, 0, 0, 0, 0, {0, 0, 0, 0, 1}}, {27, 21, 1, 1, 1, 1, {0, 1, 1, 1, 1}},
        {9, 22, 1, 2, 3, 10, {1, 2, 3, 1, 1}}, {33, 23, 2, 0, 0, 0, {0, 0, 0, 1, 0}},
        {33, 24, 3, 4, 0, 0, {3, 4, 0, 0, 0}}, {34, 25, 1, 0, 5, 0, {1, 5, 0, 0, 0}},
        {34, 26, 1, 0, 0, 0, {0, 0, 1, 0, 0}}, {35, 27, 1, 0, 2, 0, {0, 0, 1, 1, 0}},
        {36, 28, 1, 4, 1, 0, {1, 1, 4, 0, 0}}, {32, 29, 1, 1, 0, 1, {1, 1, 0, 1, 0}},
        {38, 30, 1, 0, 3, 0, {1, 1, 1, 1, 1}}, {3, 5, 1, 2, 0, 0, {0, 0, 0, 0, 0}}, // event of kind 4 only
    };
    for (const Row& r : rows) {
        // Each row needs its own record: the counters accumulate, so a shared one would mix in the
        // results of earlier rows.
        auto q = std::make_unique<CQuizPlayData>();
        q->Init(r.kind);
        q->Record(r.event, r.a, r.b, r.c, r.d);
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(q->KindNum[i].Value, r.k[i]) << "kind " << r.kind << " event " << r.event << " counter " << i;
        }
    }
}

TEST_F(QuizStats, ResultsByOpponentAndTheRecordingGate)
{
    auto q = std::make_unique<CQuizPlayData>();
    q->Init(3);
    // For event 0, a = 1 is a right answer and 0 a wrong one. The wrong one ends the run but
    // leaves the longest at 1.
    q->Record(0, 1, 0, 0, 0);
    q->Record(0, 0, 0, 0, 0);
    EXPECT_EQ(q->QuizNum.Value, 2);
    EXPECT_EQ(q->RightNum.Value, 1);
    EXPECT_EQ(q->RightConti.Max, 1);
    // For event 1, a is 1 for a win, 0 for a loss and 2 for a draw.
    q->Record(1, 1, 0, 0, 0);
    q->Record(1, 2, 0, 0, 0); // a human draw
    EXPECT_EQ(q->HumanPlayNum.Value, 2);
    // Channel 15 is not a stored counter but plays minus wins minus losses, here 2 - 1 - 0.
    EXPECT_EQ(q->GetStat(15, 0, 0, 0), 1) << "the draw counts in channel 15";
    EXPECT_EQ(q->HumanResultHistory.Count, 1) << "not in the history";
    EXPECT_EQ(q->HumanWinConti.Now, 1) << "and the run goes on";
    g_state.rivalShown = 3;
    q->Record(1, 0, 0, 0, 0);
    EXPECT_EQ(q->CpuLoseNum.Value, 1);
    EXPECT_EQ(q->CpuResultHistory.Count, 1);

    g_state.type = 1; // TOURNAMENT
    q->Record(0, 1, 0, 0, 0);
    EXPECT_EQ(q->QuizNum.Value, 2) << "not recorded";
    q->Busy = 1;
    q->Record(0, 1, 0, 0, 0);
    EXPECT_EQ(q->QuizNum.Value, 3) << "unless busy";
    // Busy is still 1 here, so battle mode 2 outranks it.
    g_state.cpuBattle = 2;
    q->Record(0, 1, 0, 0, 0);
    EXPECT_EQ(q->QuizNum.Value, 3) << "never in CPU battle mode 2";

    // Clears the tournament type and battle mode 2 left from above, which would keep the new
    // record from taking anything.
    g_state = GameState{};
    auto four = std::make_unique<CQuizPlayData>();
    four->Init(16);
    // For event 2, a is the zero-based place, so 0 is a first place.
    four->Record(2, 0, 0, 0, 0);
    EXPECT_EQ(four->CpuRankHistory.Count, 1) << "no seat shows a human";
    // One seat of shown type 2 is enough to file the place in the human history.
    g_state.seatShown[2] = 2;
    four->Record(2, 0, 0, 0, 0);
    four->Record(2, 0, 0, 0, 0);
    EXPECT_EQ(four->HumanRankHistory.Count, 2);
    // Three first places were recorded, but the run is 2: the one without a human at the table
    // counts in RankNum[0] and not in Rank1Conti.
    EXPECT_EQ(four->Rank1Conti.Max, 2);
    EXPECT_EQ(four->RankNum[0].Value, 3);
}

TEST_F(QuizStats, ChannelsAsATable)
{
    auto q = std::make_unique<CQuizPlayData>();
    q->Init(16);
    q->QuizNum.Value = 200;
    q->RightNum.Value = 50;
    for (int i = 0; i < 5; ++i) {
        q->KindNum[i].Value = 10 * (i + 1); // 10, 20, 30, 40, 50
    }
    q->CpuPlayNum.Value = 6;
    q->HumanPlayNum.Value = 10;
    q->CpuWinNum.Value = 2;
    q->HumanWinNum.Value = 5;
    q->CpuLoseNum.Value = 3;
    q->HumanLoseNum.Value = 4;
    q->RankNum[0].Value = 1;
    q->RankNum[1].Value = 1;
    q->RankNum[2].Value = 1;
    q->RankNum[3].Value = 1;
    // Pushed oldest first. For the history channels, i and j bound a half-open range of entries,
    // newest first, and -1 leaves a bound open. Channel 39 averages places counted from 1, times
    // 100: entries 3, 0, 1, 0 give (4 + 1 + 2 + 1) / 4 = 2.00, so 200, while the range 0 to 2
    // takes only 3 and 0 and gives 250.
    for (int v : {0, 1, 0, 3}) {
        q->CpuRankHistory.Push(v); // entries 3, 0, 1, 0
    }
    // Channel 26 is the win rate in ten-thousandths, rounded down: 2 wins of 3 give 6666. The
    // range 1 to 5 is cut at the count of 3, leaving entries 0 and 1 and so 5000.
    for (int v : {1, 0, 1}) {
        q->CpuResultHistory.Push(v);
    }
    struct Row {
        int channel, i, j, k, value;
    } rows[] = {
        {0, 0, 0, 0, 200},    {4, 0, 0, 0, 16},      {7, 0, 0, 0, 7},      {8, 0, 0, 0, 7},    {9, 0, 0, 0, 2},
        {14, 0, 0, 0, 1},     {15, 0, 0, 0, 1},      {18, 0, 0, 0, 3},     {19, 0, 0, 0, 0},   {22, -1, -1, 0, 2},
        {23, 0, 2, 0, 1},     {26, -1, -1, 0, 6666}, {26, 1, 5, 0, 5000},  {28, 0, 0, 0, 4},   {29, 3, 0, 0, 1},
        {29, 4, 0, 0, 0},     {30, 0, 0, 0, 250},    {33, 0, -1, -1, 2},   {33, 3, 0, 1, 1},   {34, 0, 0, 0, 4},
        {35, 0, 0, 0, 3},     {35, 4, 0, 0, 0},      {39, -1, -1, 0, 200}, {39, 0, 2, 0, 250}, {45, 0, 0, 0, 0},
        {46, 0, 0, 0, 3},     {47, 0, 0, 0, -10000}, {50, 0, 0, 0, 1},     {51, 0, 0, 0, 250}, {52, 0, 0, 0, 20000},
        {53, 0, 0, 0, 1500},  {55, 0, 0, 0, 75},     {56, 0, 0, 0, 5},     {57, 0, 0, 0, 11},  {59, 0, 0, 0, 2},
        {60, 0, 0, 0, 30000}, {61, 0, 0, 0, 500},    {63, 0, 0, 0, 4000},  {68, 0, 0, 0, 4},   {69, 0, 0, 0, 2000},
        {70, 0, 0, 0, 10},    {71, 0, 0, 0, 0},      {-1, 0, 0, 0, 0},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(q->GetStat(r.channel, r.i, r.j, r.k), r.value) << "channel " << r.channel << " " << r.i << " " << r.j;
    }
    // The same channel gives -10000 through GetStat in the table above.
    EXPECT_EQ(q->GetStat16(47, 0, 0, 0), 0);
    // Must follow the table, whose expected values need these two counters. They are the divisors
    // of the channels below, which answer 0 when there is nothing to divide by.
    q->KindNum[0].Value = 0;
    q->QuizNum.Value = 0;
    for (int channel : {46, 47, 52, 53, 56, 61, 68}) {
        EXPECT_EQ(q->GetStat(channel, 0, 0, 0), 0) << "a zero divisor, channel " << channel;
    }
    auto two = std::make_unique<CQuizPlayData>();
    two->Init(0);
    // The counter is filled on purpose, so a 0 from the average-place channel can only come from
    // the class check.
    two->RankNum[1].Value = 5;
    EXPECT_EQ(two->GetStat(30, 0, 0, 0), 0) << "class 1 only";
}

TEST_F(QuizStats, CpuRowLeavesTheGeneratorAsItWas)
{
    static float rows[2][96] = {};
    rows[1][31] = 60; // kind 0's win rate
    rows[1][69] = 1;  // shown as a human
    rows[1][87] = 55;
    rows[1][33] = 80;
    rows[1][32] = 1.5f;
    CpuParam_SetRows(rows, 2);
    GameParam params;
    // Read through g_pGameParam, with the league as index: league 0 of the test state picks this
    // 40 for QuizNum.
    params.QuizNumPlayOff_Tbl[0] = 40;
    g_pGameParam = &params;

    jbSetRandomSeed(0x1234567);
    // jbSetRandomSeed returns the state it replaces. The first call sets a known state and this
    // one reads it back while setting it again, so SetCpuRow starts from exactly `before`.
    const uint64_t before = jbSetRandomSeed(0x1234567);
    auto q = std::make_unique<CQuizPlayData>();
    q->Init(0);
    // Comes after Init because the kind chooses which columns of the row are used.
    q->SetCpuRow(1);
    EXPECT_EQ(jbSetRandomSeed(before), before) << "the generator was given its state back";
    EXPECT_EQ(q->Busy, 0);
    EXPECT_EQ(q->CpuFlag, 1);
    // The win rate of 60 becomes 60 wins pushed first and 40 losses after them, so entries 40-99
    // are wins and 0-39 losses.
    EXPECT_EQ(q->HumanResultHistory.Count, 100);
    EXPECT_EQ(q->HumanResultHistory.Entry[99], 1) << "the oldest of the first 60 wins";
    EXPECT_EQ(q->HumanResultHistory.Entry[0], 0);
    EXPECT_GE(q->HumanPlayNum.Value, 10);
    EXPECT_LE(q->HumanPlayNum.Value, 19);
    // Integer division rounds down: 17 plays give 1020 / 100 = 10 wins.
    EXPECT_EQ(q->HumanWinNum.Value, 60 * q->HumanPlayNum.Value / 100);
    EXPECT_EQ(q->QuizNum.Value, 40) << "league 0";
    EXPECT_EQ(q->KindNum[1].Value, 200) << "miss(33)";
    EXPECT_EQ(q->KindNum[2].Value, 150000) << "time(32)";
    // The synthesised history would give 60 of 100, or 6000. 5500 shows that the 55 in column 87
    // is used instead, scaled to ten-thousandths.
    EXPECT_EQ(q->GetStat(27, -1, -1, -1), 5500) << "a CPU shown as human: its parameter";

    auto again = std::make_unique<CQuizPlayData>();
    again->Init(0);
    again->SetCpuRow(1);
    EXPECT_EQ(again->HumanPlayNum.Value, q->HumanPlayNum.Value) << "the same row and kind draw the same";
    // Both globals must be cleared before the test returns: params is a local, so g_pGameParam
    // would dangle. The checks above are EXPECT, not ASSERT, so a failed one still reaches this
    // point.
    CpuParam_SetRows(nullptr, 0);
    g_pGameParam = nullptr;
}

} // namespace
