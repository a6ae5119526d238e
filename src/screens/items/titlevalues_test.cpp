// titlevalues_test.cpp -- a title's texts and plate, its progress channels and grades, the
// weighted title count, family and genre levels, the threshold grants and equipping
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/titles/titles_testing.h"
#include "gameparam/gameparam.h"
#include "player/playerdata.h"
#include "screens/items/nicknamemgr.h"

namespace {

using titletest::Const;
using titletest::Title;

// Each test gets a fresh system root, title files and player. The members are built in the order
// declared, so the root exists before the files and outlives them.
class TitleValues : public testing::Test {
protected:
    TitleValues()
    {
        // The game parameters are a process-wide pointer. The destructor puts it back, so a later
        // test in the same run doesn't inherit the null.
        m_savedParam = g_pGameParam;
        g_pGameParam = nullptr; // the grade table's defaults
        m_player.Clear();
        m_player.m_iPlayerType = PLAYERTYPE_MINE;
    }
    ~TitleValues() override { g_pGameParam = m_savedParam; }
    void Main(const std::string& sections)
    {
        // Each call writes the whole main file again, the constants first and the given sections
        // after. The plate loop below calls this once per row and expects the new value each time,
        // so Create has to replace what an earlier call loaded.
        m_files.Write(titletest::kMain, Const(1) + sections);
        m_files.Create();
    }
    void Own(std::initializer_list<uint16_t> ids)
    {
        // Adds to what is already owned. A test that wants a fresh list sets TitlePossessNum to 0
        // first.
        for (uint16_t id : ids) {
            m_player.AddOwnedTitleNoCheck(id);
        }
    }
    CQuizPlayData& Quiz(int32_t kind) { return m_player.m_ServData.m_Quiz[kind]; }
    wztest::ScopedSysRoot m_root;
    titletest::Files m_files;
    CPlayerData m_player;
    GameParam* m_savedParam = nullptr;
};

TEST_F(TitleValues, TextsFallBackAndThePlateIndexMapsToAPlateNumber)
{
    // The keys are spread so that each fallback stands alone: 451 has no getcom, 455 has neither
    // selcom nor selprecom, and 649 has only selprecom.
    Main(Title(451, "name=名人\nselprecom=head\nselcom=sel\ncomment=com\nnextstr1=n1\nexname=ex\n") +
         Title(455, "getcom=get\n") + Title(649, "selprecom=training\n"));
    EXPECT_STREQ(NickNameMgr_GetName(451), "名人");
    EXPECT_STREQ(NickNameMgr_GetSelCom(451), "sel");
    EXPECT_STREQ(NickNameMgr_GetGetCom(451), "com") << "comment stands in";
    EXPECT_STREQ(NickNameMgr_GetGetCom(455), "get");
    EXPECT_STREQ(NickNameMgr_GetSelCom(455), "");
    EXPECT_STREQ(NickNameMgr_GetSelPreCom(455), "head") << "read from the group's first title";
    EXPECT_STREQ(NickNameMgr_GetSelPreCom(642), "training") << "group 64 reads 649";
    EXPECT_STREQ(NickNameMgr_GetNextStr1(451), "n1");
    EXPECT_STREQ(NickNameMgr_GetNextStr2(451), "");
    EXPECT_STREQ(NickNameMgr_GetExName(451), "ex");
    // An id without a section must still give an empty string. EXPECT_STREQ fails on a null
    // pointer, so this also pins that callers may use the text unchecked.
    EXPECT_STREQ(NickNameMgr_GetName(999), "");
    // clang-format off
    const struct { int32_t index, plate; } plates[] = {
        {0, 1}, {12, 13}, {13, 12}, {14, 13}, {15, 12}, {26, 13}, {27, 14}, {101, 88}, {102, 0}, {-1, 0},
    };
    // clang-format on
    for (const auto& c : plates) {
        // The mapping is not a plain index + 1: 12 and 14 give 13, while 13 and 15 give 12.
        // Indexes -1 and 102 lie just outside the range and give plate 0, though GetPlateName
        // still returns the raw index.
        Main(Title(451, "platename=" + std::to_string(c.index) + "\n"));
        EXPECT_EQ(NickNameMgr_GetPlateNo(451), c.plate) << c.index;
        EXPECT_EQ(NickNameMgr_GetPlateName(451), c.index);
    }
    EXPECT_EQ(NickNameMgr_GetPlateNo(452), 0);
}

TEST_F(TitleValues, TheRatioChannelReadsItsQuizTypeAndNeedsThreePlays)
{
    // All three titles use channel 1, so what differs below comes from the id alone: 151 reads
    // quiz type 2, 11 reads type 0 and 60 reads none.
    Main(Title(151, "nextstrid=1\n") + Title(11, "nextstrid=1\n") + Title(60, "nextstrid=1\n"));
    // Type 2 (group 15): three right and one wrong answer of four human plays.
    Quiz(2).HumanPlayNum.Value = 2;
    // The history is complete before the play count reaches three, so the -1 below comes from the
    // count and not from a lack of answers.
    for (int32_t v : {1, 1, 0, 1}) {
        Quiz(2).HumanResultHistory.Push(v);
    }
    EXPECT_EQ(NickNameMgr_GetTitleValue(151, &m_player), -1) << "two plays";
    EXPECT_EQ(NickNameMgr_GetGrade(151, &m_player), -1);
    Quiz(2).HumanPlayNum.Value = 3;
    // The value is in hundredths of a percent: three right of four is 75 percent, or 7500.
    EXPECT_EQ(NickNameMgr_GetTitleValue(151, &m_player), 7500);
    EXPECT_EQ(NickNameMgr_GetGrade(151, &m_player), 4) << "75 lies at or below 220";
    EXPECT_EQ(NickNameMgr_GetTitleValue(11, &m_player), -1) << "type 0 has no plays";
    EXPECT_EQ(NickNameMgr_GetTitleValue(60, &m_player), 0) << "outside the channel's ids";
    // A value of 0 is graded like any low ratio and gets 4. Only the value -1, meaning there is
    // nothing to rate, carries through as grade -1.
    EXPECT_EQ(NickNameMgr_GetGrade(60, &m_player), 4);
    EXPECT_EQ(NickNameMgr_GetTitleValue(61, &m_player), 0) << "no definition";
    EXPECT_EQ(NickNameMgr_GetTitleValue(151, nullptr), -1);
}

TEST_F(TitleValues, TheAverageChannelAndItsGrades)
{
    Main(Title(21, "nextstrid=2\n") + Title(61, "nextstrid=2\n"));
    // Type 21 for group 2, 17 for group 6: places counted in the human rank history.
    auto places = [this](int32_t kind, std::initializer_list<int32_t> counts) {
        // The position in counts is the zero-based place and the number is how often it was
        // reached: {1, 1, 0, 0} pushes one 0 and one 1.
        CQuizPlayData& q = Quiz(kind);
        q.Class = 1;
        q.RankNum[0].Value = 1;
        // The grade loop below fills type 17 once per row. Without this reset the places of the
        // earlier rows would add up and raise the score.
        q.HumanRankHistory = {};
        int32_t place = 0;
        for (int32_t n : counts) {
            for (int32_t i = 0; i < n; ++i) {
                q.HumanRankHistory.Push(place);
            }
            ++place;
        }
    };
    places(21, {1, 1, 0, 0});
    // Places count from 1 in the average: one first and one second give (1 + 2) / 2 = 1.5, held as
    // 150.
    EXPECT_EQ(NickNameMgr_GetTitleValue(21, &m_player), 150);
    EXPECT_EQ(NickNameMgr_GetTitleValue(61, &m_player), -1) << "type 17 unplayed";
    // Weights 1, 0, 0, 0 and grade scores 40, 25, 10, 3 without game parameters.
    // clang-format off
    const struct { int32_t firsts; int32_t grade; } cases[] = {{40, 4}, {39, 3}, {25, 3}, {10, 2}, {3, 1}, {2, 0}};
    // clang-format on
    for (const auto& c : cases) {
        // The five second places weigh 0, so the score equals the number of firsts. The limits are
        // inclusive: 40 reaches grade 4, 39 drops to 3, and 2 lies below the last limit and gets
        // 0.
        places(17, {c.firsts, 5});
        EXPECT_EQ(NickNameMgr_GetGrade(61, &m_player), c.grade) << c.firsts;
    }
}

TEST_F(TitleValues, CardAndGenreAndEventChannels)
{
    Main(Title(401, "nextstrid=3\n") + Title(402, "nextstrid=4\n") + Title(663, "nextstrid=19\n") +
         Title(745, "nextstrid=34\n") + Title(501, "nextstrid=37\n") + Title(502, "nextstrid=38\n") +
         Title(503, "nextstrid=8\n") + Title(504, "nextstrid=68\n") + Title(505, "nextstrid=44\n") +
         Title(506, "nextstrid=55\n"));
    // Every source field gets its own value, so a channel that reads a neighbouring field shows up
    // as a wrong number rather than passing by chance.
    m_player.m_ICCardData.m_PlayData.ResultNum[3] = 12;
    m_player.m_ICCardData.m_PlayData.ChampContiNum = 4;
    m_player.m_ServData.m_Genre[0].GPMaxMonth = 77;
    m_player.m_ServData.m_EventSummary.EventFloorMax = 30;
    m_player.m_ServData.m_EventSummary.HumanWin = 6;
    m_player.m_ServData.m_PlayData.DefeatChamp = 9;
    m_player.m_ServData.m_PlayData.Shop4pVsBirthDay = 0x12345; // counter 57: its low 16 bits
    // clang-format off
    const struct { int32_t id, value; } cases[] = {
        {401, 12}, {402, 4}, {663, 77}, {745, 0}, {501, 30}, {502, 6}, {503, 9}, {504, 0x2345}, {505, 0}, {506, 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(NickNameMgr_GetTitleValue(c.id, &m_player), c.value) << c.id;
    }
}

// The play achievements' channels read the play record's 69 counters, each its own: counter i
// holds 1000 + i here (68 and 70 read the low 16 bits of theirs).
TEST_F(TitleValues, ThePlayRecordChannelsReadTheirOwnCounters)
{
    uint32_t counters[69];
    for (uint32_t i = 0; i < 69; ++i) {
        // The 0x70000 part sets bits above the low 16, which makes a cut visible: counter 57 holds
        // 0x70000 + 1057, and channel 68 must return 1057.
        counters[i] = 0x70000u + 1000u + i;
    }
    // The copy below lays the array over the whole record. A counter added to the record stops the
    // build here, until this table is brought in line.
    static_assert(sizeof counters == sizeof m_player.m_ServData.m_PlayData);
    memcpy(&m_player.m_ServData.m_PlayData, counters, sizeof counters);
    // clang-format off
    const struct { int32_t channel, index; } rows[] = {
        {8, 0}, {9, 1}, {10, 2}, {11, 3}, {12, 5}, {13, 6}, {14, 7}, {15, 8}, {16, 9}, {5, 11}, {7, 12},
        {20, 19}, {21, 20}, {22, 21}, {23, 22}, {24, 23}, {35, 26}, {36, 27}, {41, 29}, {39, 30}, {40, 31},
        {25, 38}, {26, 39}, {27, 40}, {28, 42}, {30, 43}, {31, 44}, {32, 45}, {33, 46}, {29, 47}, {69, 48},
        {66, 50}, {67, 56}, {68, 57}, {70, 60}, {42, 61}, {43, 62}, {45, 64}, {46, 65}, {47, 66}, {48, 67},
    };
    // clang-format on
    std::string sections;
    for (const auto& r : rows) {
        // The channel number is part of the id, so each channel has a title of its own and a
        // failure names the channel.
        sections += Title(500 + r.channel, "nextstrid=" + std::to_string(r.channel) + "\n");
    }
    Main(sections);
    for (const auto& r : rows) {
        const int32_t full = int32_t(0x70000 + 1000 + r.index);
        const int32_t want = r.channel == 68 || r.channel == 70 ? full & 0xFFFF : full;
        EXPECT_EQ(NickNameMgr_GetTitleValue(500 + r.channel, &m_player), want) << "channel " << r.channel;
    }
}

TEST_F(TitleValues, ThePairChannelsReadTheDoublesPlayRecordAndThePairsLongestStreak)
{
    // Fields that a channel reads get small values, and most of those that none reads get values
    // from 900 up, so a mix-up stands out.
    ServDoublesPlData& pl = m_player.m_ServData.m_DoublesPlData;
    pl.PairWin = 21;
    pl.PairLose = 900; // no channel reads the losses, the other places or the history
    pl.First = 8;
    pl.Second = 901;
    pl.FirstContiNow = 3;
    pl.FirstContiMax = 902;
    pl.History[0] = 3;
    pl.PairDrawHum = 903;
    pl.OutsidePair = 5;
    pl.DefeatKakuue = 2;
    pl.DefeatChampPair = 4;
    pl.DefeatTop10Pair = 6;
    pl.DefeatRankerPair = 10;
    pl.DefeatZekkouPair = 12;
    pl.DefeatPairLook = 14;
    for (int32_t r = 0; r < 6; ++r) {
        // The six relation counters belong to channels 60 to 65 in order: index 2 holds 32 and is
        // read through channel 62.
        pl.DefeatRelation[r] = uint32_t(30 + r);
    }
    m_player.m_ServData.m_DoublesData.WinContiNow = 904;
    m_player.m_ServData.m_DoublesData.WinContiMax = 7;
    // clang-format off
    const struct { int32_t channel, value; } cases[] = {
        {49, 2}, {50, 21}, {51, 12}, {52, 14}, {53, 4}, {54, 6}, {55, 10}, {56, 8}, {57, 3}, {58, 5}, {59, 7},
        {60, 30}, {61, 31}, {62, 32}, {63, 33}, {64, 34}, {65, 35},
    };
    // clang-format on
    std::string sections;
    for (const auto& c : cases) {
        sections += Title(9500 + c.channel, "nextstrid=" + std::to_string(c.channel) + "\n");
    }
    Main(sections);
    for (const auto& c : cases) {
        EXPECT_EQ(NickNameMgr_GetTitleValue(9500 + c.channel, &m_player), c.value) << "channel " << c.channel;
    }
}

TEST_F(TitleValues, TheTitleCountWeighsLevels)
{
    Main("");
    // The second file is written after Main has already loaded once, so Create has to run again
    // before 3001 and 3013 are known.
    m_files.Write(titletest::Etc3Shipped(0), Const(1) + Title(3001, "condr0=1 8 1 1000000\n") + Title(3013, ""));
    m_files.Create();
    Own({15, 30, 649, 1293, 2084, 4005});
    // The terms follow the order of the ids: 15 weighs 5, 30 and 649 weigh 1 each, 1293 weighs 3,
    // 2084 nothing and 4005 weighs 1.
    EXPECT_EQ(NickNameMgr_GetTitleCount(&m_player), 5 + 1 + 1 + 3 + 0 + 1);
    Own({3001, 3013, 1000});
    // 3013 has no condr0 and weighs 3, while 3001 weighs 1 through its condition.
    EXPECT_EQ(NickNameMgr_GetTitleCount(&m_player), 11 + 1 + 3 + 1) << "condr0 of kind 8 weighs 1";
    m_player.m_TitleLists.TitlePossessNum = 1 << 20;
    EXPECT_EQ(NickNameMgr_GetTitleCount(&m_player), 16) << "a count beyond the list reads the list only";
}

TEST_F(TitleValues, OwnedAndGenreLevels)
{
    std::string sections;
    for (int32_t k = 1; k <= 9; ++k) {
        // Titles 661 to 669 get the thresholds 10 to 90 in steps of ten. The CPU checks and the
        // threshold query below both rest on these.
        sections += Title(660 + k, "nextstrid=19\nval0=" + std::to_string(10 * k) + "\n");
    }
    Main(sections);
    Own({451, 453});
    // The id asked for need not be owned: 455 only names the family, and the answer is the higher
    // of the owned levels 451 and 453.
    EXPECT_EQ(NickNameMgr_GetOwnedLevel(&m_player, 455), 453);
    // Setting the count to 0 empties the list as far as the queries go, so 451 and 453 no longer
    // count.
    m_player.m_TitleLists.TitlePossessNum = 0;
    Own({450});
    EXPECT_EQ(NickNameMgr_GetOwnedLevel(&m_player, 455), 0) << "the head is never a level";
    Own({664});
    EXPECT_EQ(NickNameMgr_GetGenreTitle(&m_player, 0), 664);
    // For the player the level comes from the owned title, 664 - 660 = 4, although no genre
    // progress is set.
    EXPECT_EQ(NickNameMgr_GetGenreLevel(&m_player, 0), 4);
    EXPECT_EQ(NickNameMgr_GetGenreLevel(&m_player, 8), 0);
    // A CPU by its progress: 661 and 662 reached, 663 not.
    CPlayerData cpu;
    cpu.Clear();
    cpu.m_iPlayerType = PLAYERTYPE_CPU;
    cpu.m_ServData.m_Genre[0].GPMaxMonth = 25;
    // 25 passes the thresholds 10 and 20 but not 30, which gives level 2 and title 660 + 2. The
    // CPU owns no titles here.
    EXPECT_EQ(NickNameMgr_GetGenreLevel(&cpu, 0), 2);
    EXPECT_EQ(NickNameMgr_GetGenreTitle(&cpu, 0), 662);
    cpu.m_ServData.m_Genre[0].GPMaxMonth = 5;
    EXPECT_EQ(NickNameMgr_GetGenreTitle(&cpu, 0), 0);
    cpu.m_ServData.m_Genre[0].GPMaxMonth = 95;
    EXPECT_EQ(NickNameMgr_GetGenreLevel(&cpu, 0), 9);
    int32_t out[9];
    NickNameMgr_GetGenreThresholds(out);
    EXPECT_EQ(out[0], 10);
    EXPECT_EQ(out[8], 90);
    NickNameMgr_GetGenreTitleIds(7, out);
    EXPECT_EQ(out[0], 731);
    EXPECT_EQ(out[8], 739);
    // The buffer still holds 731 to 739 from the call before, so the zero sum shows that a genre
    // without titles overwrites it.
    NickNameMgr_GetGenreTitleIds(8, out);
    EXPECT_EQ(out[0] + out[8], 0);
}

TEST_F(TitleValues, TheThresholdGrantKeepsToItsIdsAndLeague)
{
    const char* kReached = "nextstrid=3\nval0=5\n";
    // With a channel value of 10, every title but 391 has its threshold reached. The others that
    // stay ungranted are held back by league, by id or by a higher level already owned.
    Main(Title(385, std::string(kReached) + "minleague=7\n") + Title(400, kReached) + Title(455, kReached) +
         Title(535, kReached) + Title(510, kReached) + Title(380, kReached) + Title(659, kReached) +
         Title(391, "nextstrid=3\nval0=50\n") + Title(521, kReached));
    m_player.m_ICCardData.m_PlayData.ResultNum[3] = 10;
    m_player.m_ICCardData.m_PlayerStatus.League = 6;
    Own({523});
    m_player.SetNowTitle(777); // not owned: taken off
    NickNameMgr_CheckTitles(&m_player);
    EXPECT_EQ(m_player.GetNowTitle(), 0);
    // clang-format off
    const struct { uint16_t id; int32_t owned; } cases[] = {
        {385, 0}, {400, 0}, {455, 0}, {535, 1}, {510, 0}, {380, 0}, {659, 1}, {391, 0}, {521, 0},
    };
    // clang-format on
    for (const auto& c : cases) {
        EXPECT_EQ(m_player.HasTitle(c.id), c.owned) << c.id;
    }
    EXPECT_EQ(m_player.HasTitle(523), 1) << "a higher level owned: not granted again";
    m_player.m_ICCardData.m_PlayerStatus.League = 7;
    // Only the league has changed since the first call, so a title once held back is looked at
    // again on each check.
    NickNameMgr_CheckTitles(&m_player);
    EXPECT_EQ(m_player.HasTitle(385), 1);
}

TEST_F(TitleValues, EquippingANewTitleMovesUpItsFamilyOnly)
{
    Main("");
    // The two titles belong to different families, 45x and 46x, which is what separates the
    // accepted change from the refused one.
    Own({455, 461});
    // The player's own setter stores an id that isn't owned. NickNameMgr_SetNowTitle further down
    // refuses one.
    m_player.SetNowTitle(452); // a lower level of the family, as a card may hold
    EXPECT_EQ(NickNameMgr_EquipNewTitle(&m_player, 455), 1);
    EXPECT_EQ(m_player.GetNowTitle(), 455);
    EXPECT_EQ(NickNameMgr_EquipNewTitle(&m_player, 461), 0);
    EXPECT_EQ(m_player.GetNowTitle(), 455);
    EXPECT_EQ(NickNameMgr_EquipNewTitle(&m_player, 457), 0) << "not owned";
    m_player.SetNowTitle(0);
    // With nothing equipped there is no family to keep to, so the title refused above is now
    // taken.
    EXPECT_EQ(NickNameMgr_EquipNewTitle(&m_player, 461), 1);
    NickNameMgr_SetNowTitle(&m_player, 457);
    EXPECT_EQ(m_player.GetNowTitle(), 461) << "set only what is owned";
    NickNameMgr_SetNowTitle(&m_player, 455);
    EXPECT_EQ(m_player.GetNowTitle(), 455);
}

} // namespace
