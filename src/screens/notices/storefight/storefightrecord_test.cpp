// storefightrecord_test.cpp -- the pairing record's tables: classes, gap flags and meeting kinds,
// history conversion, CPU levels, the check of another cabinet's slot and the reconciliation, match
// results from round marks, and the class titles' alpha digits
#include "screens/notices/storefight/storefightrecord.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "player/iccarddata.h"
#include "tools/devdata/battletypeparams.h"
#include "tools/devdata/storecarddata.h"

namespace {

TEST(StoreFightRecord, ClassesGapFlagsAndMeetingKindsFollowTheRecord)
{
    struct Case {
        int32_t w, l, d, cls, gap;
    };
    const Case cases[] = {
        {2, 2, 0, 2, -1}, {3, 3, 0, 5, -1}, {10, 10, 0, 6, -1}, {5, 2, 0, 4, 1}, {2, 4, 0, 1, 0},  {0, 0, 0, 2, -1},
        {2, 2, 1, 5, -1}, {9, 9, 2, 6, -1}, {0, 3, 0, 0, 1},    {4, 3, 7, 3, 0}, {19, 0, 0, 4, 1}, {2, 2, 0, 2, -1},
    };
    for (const Case& c : cases) {
        const int32_t cls = StoreFight_Classify(c.w, c.l, c.d);
        EXPECT_EQ(cls, c.cls) << c.w << "-" << c.l << "-" << c.d;
        EXPECT_EQ(StoreFight_GapFlag(cls), c.gap) << cls;
    }
    // Display codes: 0 none (first meeting), 1 win, 2 draw, 3 lose.
    EXPECT_EQ(StoreFight_MeetingKind(STOREFIGHT_CLASS_RIVAL, 0), 0);
    EXPECT_EQ(StoreFight_MeetingKind(STOREFIGHT_CLASS_RIVAL, 3), 4);
    EXPECT_EQ(StoreFight_MeetingKind(STOREFIGHT_CLASS_FATED, 1), 4);
    EXPECT_EQ(StoreFight_MeetingKind(STOREFIGHT_CLASS_ABOVE, 3), 1);
    EXPECT_EQ(StoreFight_MeetingKind(STOREFIGHT_CLASS_BELOW, 1), 2);
    EXPECT_EQ(StoreFight_MeetingKind(STOREFIGHT_CLASS_EVEN, 2), 3);
    // The sprites' title frames: 0 "カモ" ... 4 "天敵".
    const int32_t frames[7] = {4, 3, 2, 1, 0, 5, 6};
    for (int32_t c = 0; c < 7; ++c) {
        EXPECT_EQ(StoreFight_TitleFrame(c), frames[c]);
    }
}

TEST(StoreFightRecord, HistoriesConvertAndPush)
{
    // Newest first: win (1), lose (0), draw (2), then none.
    const uint16_t h = 0xFFC0 | (2 << 4) | (0 << 2) | 1;
    int32_t slots[5] = {};
    StoreFight_HistorySlots(h, slots);
    const int32_t expected[5] = {1, 3, 2, 0, 0};
    for (int32_t i = 0; i < 5; ++i) {
        EXPECT_EQ(slots[i], expected[i]) << i;
    }
    // Wins and losses exchanged, draws and nones kept.
    EXPECT_EQ(StoreFight_SwapHistory(h), uint16_t(0xFFC0 | (2 << 4) | (1 << 2) | 0));
    EXPECT_EQ(StoreFight_SwapHistory(0xFFFF), 0xFFFF);
    EXPECT_EQ(StoreFight_PushHistory(0xFFFF, 1), 0xFFFD);
    EXPECT_EQ(StoreFight_PushHistory(0xFFFD, 0), 0xFFF4);
}

TEST(StoreFightRecord, CardCpuLevelsMapToTheMenusLevels)
{
    const int32_t cases[][2] = {{0, 0}, {18, 18}, {19, 9}, {23, 13}, {28, 18}, {29, 0}, {30, 0}, {255, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(StoreFight_CpuLevelOf(c[0]), c[1]) << c[0];
    }
}

StoreFightEntry Entry(const char* name, uint32_t id, uint16_t w, uint16_t l, uint16_t d, uint16_t h)
{
    StoreFightEntry e = StoreFight_FreshEntry(name, id);
    e.Win = w;
    e.Lose = l;
    e.Draw = d;
    e.History = h;
    return e;
}

TEST(StoreFightRecord, TheLargerTotalWinsAndATieKeepsTheGameMasters)
{
    // The rival's card: 4 wins, 1 loss against us, newest a win of his (= our loss).
    const StoreFightEntry theirs = Entry("OWN", 77, 4, 1, 0, 0xFC00 | (1 << 8) | (1 << 6) | (1 << 4) | (0 << 2) | 1);
    struct Case {
        int32_t haveOwn;
        uint16_t ownWins, ownLosses;
        int32_t master;
        int32_t taken;
    };
    const Case cases[] = {
        {0, 0, 0, 1, 1}, // no own entry: always taken
        {1, 1, 1, 0, 1}, // own total 2 < 5
        {1, 3, 3, 0, 0}, // own total 6 > 5
        {1, 2, 3, 1, 0}, // equal, this cabinet is the master: kept
        {1, 2, 3, 0, 1}, // equal, the other is the master: taken
    };
    for (const Case& c : cases) {
        StoreFightEntry pairing = Entry("RIVAL", 5, c.ownWins, c.ownLosses, 0, 0xFFFF);
        EXPECT_EQ(StoreFight_Reconcile(&pairing, c.haveOwn, theirs, "RIVALNAME12345", 1234, c.master), c.taken);
        if (c.taken) {
            EXPECT_EQ(pairing.Win, 1);
            EXPECT_EQ(pairing.Lose, 4);
            EXPECT_EQ(pairing.History, uint16_t(0xFC00 | (0 << 8) | (0 << 6) | (0 << 4) | (1 << 2) | 0));
            EXPECT_EQ(pairing.Id, 1234u);
            EXPECT_EQ(memcmp(pairing.Name, "RIVALNAME123", 12), 0); // 12 bytes, no terminator
        } else {
            EXPECT_EQ(pairing.Win, c.ownWins);
            EXPECT_EQ(pairing.Id, 5u);
        }
    }
}

TEST(StoreFightRecord, AnUnsoundSlotOfTheOtherCabinetIsRefused)
{
    struct Case {
        const char* what;
        StoreFightEntry e;
        bool sound;
    };
    const Case cases[] = {
        {"no matches", Entry("A", 1, 0, 0, 0, 0xFFFF), true},
        {"two wins, one draw", Entry("A", 1, 2, 0, 1, 0xFFC0 | (1 << 4) | (2 << 2) | 1), true},
        {"more than eight results", Entry("A", 1, 20, 20, 0, 0x1111), true},
        {"a win more than counted", Entry("A", 1, 0, 1, 0, 0xFFF0 | (1 << 2) | 0), false},
        {"a result older than none", Entry("A", 1, 5, 5, 0, 0xFF3F), false},
        {"history without counts", Entry("A", 1, 0, 0, 0, 0xFFFE), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StoreFight_IsSoundEntry(c.e), c.sound) << c.what;
        StoreFightEntry pairing = Entry("B", 2, 0, 0, 0, 0xFFFF);
        EXPECT_EQ(StoreFight_Reconcile(&pairing, 0, c.e, "A", 1, 0), c.sound ? 1 : 0) << c.what;
        if (!c.sound) {
            EXPECT_EQ(pairing.Id, 2u) << c.what;
        }
    }
}

TEST(StoreFightRecord, SlotsAreFoundByIdAndTwelveNameBytes)
{
    StoreFight r{};
    r.Entries[2] = Entry("ABCDEFGHIJKL", 9, 0, 0, 0, 0xFFFF); // 12 bytes, unterminated
    r.Entries[5] = Entry("ABCDEFGHIJKL", 10, 0, 0, 0, 0xFFFF);
    EXPECT_EQ(StoreFight_FindSlot(r, 9, "ABCDEFGHIJKLMNOP"), 2); // only 12 bytes compared
    EXPECT_EQ(StoreFight_FindSlot(r, 10, "ABCDEFGHIJKL"), 5);
    EXPECT_EQ(StoreFight_FindSlot(r, 9, "ABCDEFGHIJKX"), -1);
    EXPECT_EQ(StoreFight_FindSlot(r, 0, nullptr), 0); // the first free slot
}

TEST(StoreFightRecord, RoundMarksGiveTheMatchResult)
{
    struct Case {
        int32_t r[3];
        int32_t result;
    };
    // Marks: 0 won, 1 lost, 2 draw, 3 not played.
    const Case cases[] = {{{0, 1, 0}, 0}, {{0, 1, 2}, 2}, {{1, 1, 3}, 1},
                          {{2, 2, 2}, 2}, {{3, 3, 3}, 2}, {{0, 3, 3}, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(StoreFight_MatchResult(c.r), c.result);
    }
}

TEST(StoreFightRecord, ClassTitlesCarryTheirColoursAndTakeAnAlpha)
{
    EXPECT_STREQ(StoreFight_ClassTitle(0), "\\lu[fe7d01ff]\\ld[fe7d01ff]天敵\\c0");
    char* t = StoreFight_ClassTitle(6);
    StoreFight_SetTitleAlpha(t, 0x3c);
    EXPECT_STREQ(t, "\\lu[ff7d003c]\\ld[ff7d003c]宿命のライバル\\c0");
    StoreFight_SetTitleAlpha(t, 255);
    EXPECT_EQ(StoreFight_ClassTitle(7), nullptr);
}

// The store's scripted cards (store.sh --scripted-record): the record given is the lower-numbered
// cabinet's side, the other card holds it exchanged, so 3-2-0 gives a leader (class 3, asked for a
// handicap) and one behind (class 1, who asks); anything but W-L-D of 1-4 digits each is refused.
TEST(StoreFightRecord, TheScriptedCardsHoldTheRecordGivenFromBothSides)
{
    constexpr size_t kStoreFightAt = 516; // the card image's StoreFight record
    auto entry = [&](int32_t k, const wzdev::ScriptedRecord& r) {
        const std::vector<uint8_t> img = wzdev::ScriptedCardImage(k, 2, r);
        StoreFight::Entry e = {};
        memcpy(&e, &img[kStoreFightAt + offsetof(StoreFight, Entries)], sizeof e);
        return e;
    };
    wzdev::ScriptedRecord r;
    ASSERT_TRUE(wzdev::ParseScriptedRecord("3-2-0", &r));
    const StoreFight::Entry one = entry(1, r), two = entry(2, r);
    EXPECT_EQ(one.Win, 3);
    EXPECT_EQ(one.Lose, 2);
    EXPECT_EQ(two.Win, 2);
    EXPECT_EQ(two.Lose, 3);
    EXPECT_EQ(one.Draw + two.Draw, 0);
    EXPECT_EQ(StoreFight_Classify(one.Win, one.Lose, one.Draw), int32_t(STOREFIGHT_CLASS_BELOW));
    EXPECT_EQ(StoreFight_Classify(two.Win, two.Lose, two.Draw), int32_t(STOREFIGHT_CLASS_ABOVE));
    // The default stays the even 2-2-0.
    const StoreFight::Entry even = entry(2, {});
    EXPECT_EQ(even.Win, 2);
    EXPECT_EQ(even.Lose, 2);
    EXPECT_EQ(even.Draw, 0);

    ASSERT_TRUE(wzdev::ParseScriptedRecord("9999-0-12", &r));
    EXPECT_EQ(r.wins, 9999);
    EXPECT_EQ(r.losses, 0);
    EXPECT_EQ(r.draws, 12);
    for (const char* bad : {"", "3-2", "3-2-0-1", "3-2-", "-3-2-0", "3--2-0", "3-2-0x", " 3-2-0", "3-+2-0", "10000-0-0",
                            "3-2-00000", "a-b-c"}) {
        wzdev::ScriptedRecord kept;
        EXPECT_FALSE(wzdev::ParseScriptedRecord(bad, &kept)) << '"' << bad << '"';
        EXPECT_EQ(kept.wins + kept.losses + kept.draws, 4) << "left as it was: " << bad;
    }
    EXPECT_FALSE(wzdev::ParseScriptedRecord(nullptr, &r));
}

// The store's scripted cards in a league of their own (store.sh --scripted-league): the card's
// league byte and nothing else differs from the default card, and the league road's league puts
// the card in the group whose national match is the round robin.
TEST(StoreFightRecord, TheScriptedCardsStandInTheLeagueGiven)
{
    constexpr size_t kStatusAt = 4; // the card image's player status
    const std::vector<uint8_t> plain = wzdev::ScriptedCardImage(2, 2);
    const std::vector<uint8_t> league = wzdev::ScriptedCardImage(2, 2, {}, wzdev::kDevRoundRobinLeague);
    ASSERT_EQ(plain.size(), league.size());
    for (size_t at = 0; at < plain.size(); ++at) {
        if (at != kStatusAt + offsetof(PlayerStatus, League)) {
            EXPECT_EQ(plain[at], league[at]) << "byte " << at;
        }
    }
    PlayerStatus st = {};
    memcpy(&st, &league[kStatusAt], sizeof st);
    EXPECT_EQ(st.League, 7);
    EXPECT_EQ(st.GetLeagueGroup(), wzdev::kDevRoundRobinLeagueGroup);
    memcpy(&st, &plain[kStatusAt], sizeof st);
    EXPECT_EQ(st.League, 0);
    EXPECT_EQ(st.GetLeagueGroup(), 0);
    EXPECT_EQ(wzdev::ScriptedCardBlock(2, 2, {}, 7), wzdev::CardDataArea(league)) << "the reader's data area of it";
}

} // namespace
