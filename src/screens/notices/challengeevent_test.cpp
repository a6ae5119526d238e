// challengeevent_test.cpp -- the special challenges: the base list and today's challenge, refused and
// unpacked event files, the record's fields, the open, point and quiz rules and the challenge's texts
#include "screens/notices/challengeevent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/cgame.h"
#include "game/game.h"
#include "host/runner.h"
#include "host/sysroot.h"
#include "player/playerdata.h"
#include "screens/entry/entryservices.h"
#include "screens/notices/localevent.h"
#include "screens/notices/notices.h"
#include "testing/paths_testing.h"
#include "testing/screenkit.h"
#include "testing/testing.h"
#include "tools/devdata/noticesdata.h"
#include "tools/quizpack/quizpackwriter.h"

namespace {

// The kit's clock: 2026-12-18 12:00 Japan time, game date 20261218, hour 12.
std::string Event(const std::string& keys, int format = 100, int fileVersion = 3)
{
    // The keys land inside [ChallengeEvent], so a key set that opens a section of its own, such as
    // [QuizTypeRatioTbl1], must put it last. The defaults, format 100 and file version 3, are
    // those the tests' list lines accept; a test of refusal changes one of them.
    return "[ChallengeEvent]\nFormatVersion=" + std::to_string(format) +
           "\nFileVersion=" + std::to_string(fileVersion) + "\nStartDate=20261201\nEndDate=20261231\n" + keys;
}

class ChallengeEvent : public ::testing::Test {
protected:
    ChallengeEvent()
    {
        SysRoot_MakeDirs("/home/disk1/share/event/");
        SysRoot_MakeDirs("/home/disk1/share/fdc/");
    }
    ~ChallengeEvent() override
    {
        // The task is killed and the environment stepped while env still exists: env is a member,
        // so it is destroyed after this body.
        SpChallenge_Kill();
        env.Step(1);
        // The hook and the local event flag outlive a fixture, so both are reset here. A hook left
        // set would hold references to locals of a finished test, and a flag left at 1 would close
        // the challenge in the next one.
        Cmd_SetHook({});
        LocalEventCtrl_SetActive(0);
    }
    std::string Host(const std::string& path) { return env.Root().Host(path.c_str()); }
    void Write(const std::string& path, const std::string& text) { wztest::WriteFile(Host(path), text); }
    std::string Ini(int n)
    {
        char p[64];
        // The number is padded to four digits, so 11 gives chevent30_0011.ini. It is the third
        // figure of a list line, not the line's place in the list.
        snprintf(p, sizeof p, "/home/disk1//share/event/chevent30_%04d.ini", n);
        return p;
    }
    CChallengeEvent& Make(const std::string& lines, int count)
    {
        // A line reads start date, end date, file number, banner number, wanted FileVersion. The
        // list is read by the time Make returns, so a test must write its event files and set its
        // command hook before calling it.
        Write(SpChallenge_BaseListPath(),
              "[ChallengeEventEntries]\nFormatVersion=100\nChEventCount=" + std::to_string(count) + "\n" + lines);
        SpChallenge_Create(env.Controller());
        return *SpChallenge_Get();
    }
    // The own player as a card player of a league group of at least `group`.
    void OwnPlayer(int32_t group)
    {
        CGame& game = env.UseGame();
        game.m_ICCardUser = 1;
        PlayerStatus& st = Game_GetMyPlayerData()->m_ICCardData.m_PlayerStatus;
        // The group is derived from League, so the loop raises League from 0 until the group is
        // high enough. The test comes before the assignment: for group 0 nothing is changed,
        // otherwise League stops at the first value that reaches the group. The bound of 1000 ends
        // the search if none does.
        for (int32_t league = 0; league < 1000 && st.GetLeagueGroup() < group; ++league) {
            st.League = league;
        }
    }

    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
};

TEST_F(ChallengeEvent, TheFirstLineHoldingTodayIsTheCurrentChallengeWithItsRecord)
{
    Write(Ini(11), Event("Vol=9\n"));
    // PointRate is given four of its six figures to show the default for the rest, and the double
    // space in PointRateOtameshi is deliberate. ItemCount and the second item kind exceed their
    // limits to show the clamping.
    Write(Ini(12), Event("Vol=12\nType=3\nMinLeague=0\nPointRate=150 120 110 90\nPointRateOtameshi=50  70\n"
                         "Name=Winter Cup\nDescription=One\\nTwo\nRankingDescription=Best\n"
                         "TitleCount=1\nTitle01=1 3 77\nItemCount=40\nItem01=1 5 2 1005 9 2001\n"
                         "MoneyCount=1\nMoney01=10 500 800\nMoneyRankCount=1\nMoneyRank01=1 5 300 400\n"
                         "OpenInfo=xxxxx.xxxxxxxxxxxxxxxxxx\n"
                         "[QuizTypeRatioTbl1]\nLeague2=1 2 3\n"));
    Write(Ini(13), Event("Vol=13\n"));
    CChallengeEvent& c = Make("ChEvent1=20261101 20261130 11 0 3\nChEvent2=20261210 20261220 12 0 3\n"
                              "ChEvent3=20261201 20261231 13 0 0\n",
                              3);
    EXPECT_EQ(c.GetCount(), 3);
    EXPECT_EQ(c.GetCurrentIndex(), 1) << "the first line whose window holds today";
    const TSPCHALLENGE_INFO& r = *SpChallenge_GetInfo();
    EXPECT_EQ(r.loaded, 1);
    EXPECT_EQ(r.dateOpen, 1);
    EXPECT_EQ(r.Vol, 12);
    EXPECT_EQ(std::vector<int32_t>(r.PointRate, r.PointRate + 6), (std::vector<int32_t>{150, 120, 110, 90, 100, 100}));
    EXPECT_EQ(std::vector<int32_t>(r.PointRateOtameshi, r.PointRateOtameshi + 3), (std::vector<int32_t>{50, 0, 70}))
        << "two spaces give an empty field, read 0";
    EXPECT_EQ(r.Title[0].first, 1);
    EXPECT_EQ(r.Title[0].last, 3);
    EXPECT_EQ(r.Title[0].id[0], 77);
    // Item01 holds the first and last rank, then two pairs of kind and id. Kinds are translated on
    // reading: 2 is stored as 3, and 9 is first clamped to 8, which is stored as 5.
    EXPECT_EQ(r.Item[0].kind[0], 3) << "file kind 2";
    EXPECT_EQ(r.Item[0].kind[1], 5) << "file kind 9 clamped to 8";
    EXPECT_EQ(r.Item[0].id[0], 1005);
    EXPECT_EQ(r.Item[0].id[1], 2001);
    EXPECT_EQ(r.Item[1].first, 0) << "ItemCount 40 reads the 32 lines there may be; line 2 is missing";
    // Money01's three figures are 10, 500 and 800; the last is the second amount, and the middle
    // one is what GetGiveMoney returns below.
    EXPECT_EQ(r.Money[0].secondAmount, 800);
    EXPECT_EQ(r.MoneyRank[0].amount, 300);
    EXPECT_EQ(r.GetGiveMoney(3, 100, 0), 500);
    // The dot in OpenInfo marks a closed hour. Counted from 0 it is byte 5, and byte 5 stands for
    // hour 12.
    EXPECT_EQ(r.hourOpen[12], 0) << "byte 5 governs 12:00";
    EXPECT_EQ(r.hourOpen[7], 1);
    // The indexes are the table's number, the league's number and the place in the row counted
    // from 0: Tbl1, League2, third figure. Tables the file lacks read 0.
    EXPECT_EQ(r.QuizTypeRatio[1][2][2], 3);
    EXPECT_EQ(r.QuizTypeRatio[0][2][2], 0);
    EXPECT_STREQ(SpChallenge_GetName(), "Winter Cup");
    // The file holds a backslash followed by n; reading turns the pair into a line break.
    EXPECT_STREQ(c.m_Description.GetText(), "One\nTwo");
    EXPECT_STREQ(SpChallenge_GetRankingDescription(), "Best");
    EXPECT_EQ(c.Entry(0).valid, 1);
    EXPECT_EQ(c.Entry(2).valid, 1) << "FileVersion 0 accepts any";

    // Hour 12 is closed; the date alone opens it.
    OwnPlayer(0);
    EXPECT_EQ(SpChallenge_IsOpen(1, 0), 0);
    EXPECT_EQ(SpChallenge_IsOpen(0, 1), 1);
    // The file gives group 1 a rate of 120, so 100 can only come from the closed hour.
    EXPECT_EQ(SpChallenge_GetPointRate(1), 100) << "closed: the neutral rate";

    // Another challenge's record read into the caller's: the task's texts follow it.
    TSPCHALLENGE_INFO other;
    // LoadInfo counts lines from 1, so 3 is the line of file 13. That file has no Name, and the
    // name kept in the task is emptied although the record went to the caller.
    EXPECT_EQ(SpChallenge_LoadInfo(3, &other), 1);
    EXPECT_EQ(other.Vol, 13);
    EXPECT_STREQ(SpChallenge_GetName(), "");
    // 55 is in none of the files, so finding it again proves that numbers 0 and 129, just outside
    // 1 to 128, wrote nothing. The calls still return 1, so the result does not tell whether a
    // record was read.
    other.Vol = 55;
    EXPECT_EQ(SpChallenge_LoadInfo(0, &other), 1);
    EXPECT_EQ(SpChallenge_LoadInfo(129, &other), 1);
    EXPECT_EQ(other.Vol, 55) << "numbers outside the list leave the record untouched";
    SpChallenge_Reload();
    EXPECT_STREQ(SpChallenge_GetName(), "Winter Cup");
}

TEST_F(ChallengeEvent, RefusedFilesAreRemovedAndMissingOnesUnpackedFromTheirArchive)
{
    Write(Ini(21), Event("", 99));
    Write("/home/disk1//share/event/chevent30_0021.dat", "d");
    // The archives' contents are dummies: the hook below answers the tar commands, so only the
    // presence of the file counts.
    Write("/home/disk1//share/fdc/chevent30_0021.tar", "t");
    Write(Ini(22), Event("", 100, 4));
    Write("/home/disk1//share/fdc/chevent30_0023.tar", "t");
    std::vector<std::string> lines;
    Write("/home/disk1//share/fdc/chevent30_0025.tar", "t");
    // The hook plays both steps of unpacking. A POPEN call asks for the archive's member list; any
    // other call is the extraction, and only those are recorded in lines.
    Cmd_SetHook([&](const CmdCall& call) {
        if (call.kind == CmdCall::POPEN) {
            // The listing: archive 25 holds a member that climbs out of the event folder.
            const bool bad = call.line.find("chevent30_0025.tar") != std::string::npos;
            return CmdResult{0, bad ? "ok.ini\n../../x.ini\n" : "chevent30_0023.ini\n"};
        }
        lines.push_back(call.line);
        // The archive brings the event file.
        if (call.line.find("chevent30_0023.tar") != std::string::npos) {
            // Event file 23 exists only once its extraction has been ordered, so a valid third
            // entry proves that the file was looked for again afterwards.
            Write(Ini(23), Event("Vol=23\n"));
        }
        return CmdResult{};
    });
    CChallengeEvent& c = Make("ChEvent1=20261101 20261130 21 0 3\nChEvent2=20261101 20261130 22 0 3\n"
                              "ChEvent3=20261201 20261231 23 0 3\nChEvent4=20261101 20261130 24 0 3\n"
                              "ChEvent5=20261101 20261130 25 0 3\n",
                              5);
    EXPECT_EQ(c.Entry(0).valid, 0);
    EXPECT_FALSE(wztest::FileExists(Host(Ini(21)))) << "the wrong FormatVersion removes the three files";
    EXPECT_FALSE(wztest::FileExists(Host("/home/disk1//share/event/chevent30_0021.dat")));
    EXPECT_FALSE(wztest::FileExists(Host("/home/disk1//share/fdc/chevent30_0021.tar")));
    EXPECT_EQ(c.Entry(1).valid, 0);
    EXPECT_FALSE(wztest::FileExists(Host(Ini(22)))) << "FileVersion 4 where 3 is asked";
    EXPECT_EQ(c.Entry(2).valid, 1) << "unpacked from its archive";
    EXPECT_EQ(c.Entry(3).valid, 0) << "no file, no archive";
    EXPECT_EQ(c.Entry(4).valid, 0) << "an archive with a member outside the event folder is not unpacked";
    ASSERT_EQ(lines.size(), 1u) << "only the present, well-formed archive is unpacked";
    // rfind with position 0 can match only at the start, so this checks that the command begins
    // with the extraction.
    EXPECT_EQ(lines[0].rfind("tar -xf ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("/home/disk1//share/event/"), std::string::npos) << lines[0];
    // The current challenge's file arrived after its line was read: the record read after the list has it.
    EXPECT_EQ(SpChallenge_GetInfo()->loaded, 1);
    EXPECT_EQ(SpChallenge_GetInfo()->Vol, 23);
    TSPCHALLENGE_INFO r;
    r.Vol = 5;
    EXPECT_EQ(SpChallenge_LoadInfo(4, &r), 1);
    EXPECT_EQ(r.Vol, 0) << "a listed challenge without its file: the record zeroed";
    EXPECT_EQ(r.loaded, 0);
}

TEST_F(ChallengeEvent, TheOpenPointAndQuizRulesInTheirOrder)
{
    // The free functions can be called before the task is created and then give the closed
    // answers.
    EXPECT_EQ(SpChallenge_IsOpen(0, 1), 0) << "no task";
    EXPECT_EQ(SpChallenge_GetPointRate(0), 100);
    Write(Ini(31), Event("Type=0\nMinLeague=1\nPointRate=150 120 110 90 80 70\n"));
    Make("ChEvent1=20261201 20261231 31 0 3\n", 1);
    EXPECT_EQ(SpChallenge_IsOpen(0, 0), 0) << "no own player: league group 0 below MinLeague 1";
    EXPECT_EQ(SpChallenge_IsOpen(0, 1), 1);
    OwnPlayer(1);
    // OwnPlayer also sets the card flag, so it is taken away here to test the card rule with the
    // league already high enough.
    g_pGame->m_ICCardUser = 0;
    EXPECT_EQ(SpChallenge_IsOpen(0, 0), 0) << "a player without a card";
    g_pGame->m_ICCardUser = 1;
    EXPECT_EQ(SpChallenge_IsOpen(0, 0), 1);
    // Groups count from 0, so group 5 takes the sixth figure, 70.
    EXPECT_EQ(SpChallenge_GetPointRate(5), 70);
    EXPECT_EQ(SpChallenge_GetPointRate(6), 100) << "outside 0..5";
    EXPECT_EQ(SpChallenge_IsChallengeQuiz(16, 8), 1) << "Type 0: genre 8";
    EXPECT_EQ(SpChallenge_IsChallengeQuiz(16, 7), 0);
    // The player still meets every condition here, so the local event alone causes the changes
    // below. Points and quizzes follow the full rules, not the date alone.
    LocalEventCtrl_SetActive(1);
    EXPECT_EQ(SpChallenge_IsOpen(0, 0), 0) << "a local event closes it";
    EXPECT_EQ(SpChallenge_IsOpen(0, 1), 1) << "the date alone still opens it";
    EXPECT_EQ(SpChallenge_GetPointRate(5), 100);
    EXPECT_EQ(SpChallenge_IsChallengeQuiz(16, 8), 0);
}

TEST_F(ChallengeEvent, TextsByKindAndTheOwnCharactersSex)
{
    // The item argument counts from 0 while the keys count from 01: item 0 reads
    // ItemDescriptionM01 and item 9 reads ItemDescriptionF10. RankDescription is present but
    // empty, which counts as found; the missing bonus text does not.
    Write(Ini(41), Event("Description=D\nRuleDescription=Rule\\nTwo\nItemDescriptionM01=Male one\n"
                         "ItemDescriptionF10=Female ten\nRankDescription=\n"));
    Write(Ini(42), Event("Description=Late\n"));
    Make("ChEvent1=20261201 20261231 41 0 3\nChEvent2=20270101 20270131 42 0 3\n", 2);
    PnString s;
    const struct {
        int32_t number, kind, item, found;
        const char* text;
    } cases[] = {{1, 0, 0, 1, "D"}, {1, 2, 0, 1, "Rule\nTwo"}, {1, 4, 0, 1, "Male one"}, {1, 1, 0, 1, ""},
                 {1, 3, 0, 0, ""},  {1, 5, 0, 0, ""},          {2, 0, 0, 1, "Late"},     {3, 0, 0, 0, ""}};
    for (const auto& c : cases) {
        // The string starts filled, so an empty result shows that a failed lookup clears it.
        s = "x";
        EXPECT_EQ(SpChallenge_GetTextByNo(s, c.number, c.kind, c.item), c.found) << c.number << " " << c.kind;
        EXPECT_STREQ(s.GetText(), c.text) << c.number << " " << c.kind;
    }
    EXPECT_EQ(SpChallenge_GetText(s, 0, 0), 1);
    EXPECT_STREQ(s.GetText(), "D") << "the current challenge";
    // The same file now answers from its F keys, because the sex is taken from the own character
    // at the time of the call.
    wztest::GameState female;
    female.ownName = "A";
    female.ownFemale = 1;
    env.UseGame(female);
    EXPECT_EQ(SpChallenge_GetText(s, 4, 9), 1);
    EXPECT_STREQ(s.GetText(), "Female ten");
    EXPECT_EQ(SpChallenge_CheckVersions(1), 1);
    EXPECT_EQ(SpChallenge_CheckVersions(3), 0) << "not listed";
}

// The four-player draw's weights come from the current challenge's ratio tables (one per VS); a
// volume's final rank earns the item of the first band holding it, with that row's description.
TEST_F(ChallengeEvent, TheGameTakesTheKindWeightsAndTheItemARankEarns)
{
    // The bands are ranks 1 to 3 and 4 to 10. Only the second row has a description, so the first
    // shows that a missing one gives an empty comment.
    Write(Ini(51), Event("Vol=5\nItemCount=2\nItem01=1 3 2 1005 2 2005\nItem02=4 10 2 1100 2 2100\n"
                         "ItemDescriptionM02=Second row\n[QuizTypeRatioTbl2]\nLeague3=0 0 0 0 9\n"));
    Make("ChEvent1=20261201 20261231 51 0 3\n", 1);
    // The arguments follow the table's indexes: Tbl2, League3, fifth figure, which is 9.
    EXPECT_EQ(SpChallenge_GetKindWeight(2, 3, 4), 9);
    EXPECT_EQ(SpChallenge_GetKindWeight(2, 3, 3), 0);
    EXPECT_EQ(SpChallenge_GetKindWeight(1, 3, 4), 0) << "another VS's table";
    EXPECT_EQ(SpChallenge_GetKindWeight(3, 3, 4), 0) << "no fourth table";
    OwnPlayer(0);
    // The volume is the line's number in the list, not the file's Vol, which is 5 here. Rank 5
    // falls in the band 4 to 10 and earns item 1100, with file kind 2 given as 3. Ranks 0 and 11
    // lie in no band, and volume 2 is not listed.
    const struct {
        int32_t volume, rank, found, kind, id;
        const char* comment;
    } cases[] = {{1, 5, 1, 3, 1100, "Second row"},
                 {1, 10, 1, 3, 1100, "Second row"},
                 {1, 2, 1, 3, 1005, ""},
                 {1, 11, 0, 0, 0, ""},
                 {1, 0, 0, 0, 0, ""},
                 {2, 5, 0, 0, 0, ""}};
    for (const auto& c : cases) {
        // A new prize for each case keeps an earlier result from passing for this one; the failing
        // cases expect its fields to be 0 and empty.
        ItemPrize p;
        EXPECT_EQ(SpChallenge_GetPrize(c.volume, c.rank, &p), c.found) << c.volume << " " << c.rank;
        EXPECT_EQ(p.kind, c.kind) << c.rank;
        EXPECT_EQ(p.id, c.id) << c.rank;
        EXPECT_STREQ(p.comment, c.comment) << c.rank;
    }
    SpChallenge_SetCpuCount(1, 3);
    EXPECT_EQ(SpChallenge_GetCpuCount(), 3);
    SpChallenge_SetCpuCount(0, 2);
    EXPECT_EQ(SpChallenge_GetCpuCount(), 0) << "not a challenge match";
}

// A banner pack of n entries (entry i: i + 1 bytes of an image the texture takes), spoilt on request.
std::string BannerPack(int32_t n, bool good = true)
{
    QuizPack::PackWriter w;
    for (int32_t i = 0; i < n; ++i) {
        w.AddStored(std::vector<uint8_t>(size_t(i + 1), uint8_t(i)));
    }
    std::vector<uint8_t> b = w.Build();
    if (!good) {
        // One changed byte at the end is enough to have the whole pack refused, even when its
        // first entry is asked for.
        b.back() ^= 0xFF;
    }
    return std::string(b.begin(), b.end());
}

TEST_F(ChallengeEvent, BannersComeFromTheirPackAndStayCachedInTheirSlotUntilReleased)
{
    // All five event files are good, so the banner results below depend on the packs alone: two
    // full, one spoilt, one with a single entry, and none for 55.
    for (int32_t n : {51, 52, 53, 54, 55}) {
        Write(Ini(n), Event(""));
    }
    Write("/home/disk1//share/event/chevent30_0051.dat", BannerPack(3));
    Write("/home/disk1//share/event/chevent30_0052.dat", BannerPack(3));
    Write("/home/disk1//share/event/chevent30_0053.dat", BannerPack(3, false));
    Write("/home/disk1//share/event/chevent30_0054.dat", BannerPack(1));
    // Banner number 5: the shipped file numbered 20 beside the program (relative to its folder).
    CChallengeEvent& c = Make("ChEvent1=20261201 20261231 51 0 3\nChEvent2=20261201 20261231 52 0 3\n"
                              "ChEvent3=20261201 20261231 53 0 3\nChEvent4=20261201 20261231 54 0 3\n"
                              "ChEvent5=20261201 20261231 55 5 3\n",
                              5);
    // Banner 5 plus 15 gives 20. Banner 0 names no shipped file, so the path is built from the
    // entry's file number, 51.
    EXPECT_EQ(CChallengeEvent::BannerPath(c.Entry(4)), "../../data/event/chevent/chevent_banner20.dat");
    EXPECT_EQ(CChallengeEvent::BannerPath(c.Entry(0)), "/home/disk1//share/event/chevent30_0051.dat");
    const struct {
        int32_t number, slot;
        // In order: a spoilt pack, an entry beyond a pack of one, a missing shipped file, a slot
        // beyond 2, a number below 1, and the single-entry pack's valid slot.
        bool made;
    } refused[] = {{3, 0, false}, {4, 1, false}, {5, 0, false}, {1, 3, false}, {0, 0, false}, {4, 0, true}};
    for (const auto& r : refused) {
        HyTexture* t = SpChallenge_GetBanner(r.number, r.slot);
        EXPECT_EQ(t != nullptr, r.made) << r.number << " " << r.slot;
        // Without this the banner made by the last row would stay in slot 0 and be returned as
        // challenge 1's below.
        SpChallenge_ReleaseBanners(-1);
    }
    HyTexture* first = SpChallenge_GetBanner(1, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(SpChallenge_GetBanner(2, 0), first) << "the slot keeps challenge 1's until released";
    // All the windows hold today, so the first line is current; the banner is the cached one
    // again.
    EXPECT_EQ(SpChallenge_GetCurrentBanner(0), first);
    HyTexture* third = SpChallenge_GetBanner(2, 2);
    // From here first must not be used: its slot has been released. Slot 2 has its own cache and
    // keeps its pointer.
    SpChallenge_ReleaseBanners(0);
    EXPECT_EQ(SpChallenge_GetBanner(2, 2), third) << "slot 2 stays";
    HyTexture* second = SpChallenge_GetBanner(2, 0);
    // Only null is tested, since a new texture may be given the address of the released one.
    EXPECT_NE(second, nullptr);
    SpChallenge_ReleaseBanners(-1);
}

// The development data's challenge (tools/devdata/share/event, its banners by noticesdata.h) as the
// build wrote it: open for a card player of league group 0 every hour, with its description and
// its three banners.
TEST_F(ChallengeEvent, TheDevelopmentChallengeIsOpenForACardPlayer)
{
    for (const char* name : {"chevent35_base.ini", "chevent30_0001.ini", "chevent30_0001.dat"}) {
        const std::string bytes = wztest::ReadFile(wztest::BuildPath(std::string("share/event/") + name));
        ASSERT_FALSE(bytes.empty()) << name;
        Write(std::string("/home/disk1//share/event/") + name, bytes);
    }
    // Make is not used here because it would write a base list of its own over the copied one.
    SpChallenge_Create(env.Controller());
    OwnPlayer(0);
    // 12:00, then 23:30, 00:30 and 06:30 of the same game day.
    for (int32_t minutes : {0, 690, 60, 360}) {
        // The minutes are steps from the previous time, not from noon: 690 leads from 12:00 to
        // 23:30. The clock takes microseconds, and 690 minutes are 41,400,000,000 of them, too
        // many for 32 bits, hence the cast before multiplying.
        env.Clock().Advance(int64_t(minutes) * 60 * 1000000);
        EXPECT_EQ(SpChallenge_IsOpen(), 1) << minutes;
    }
    ASSERT_NE(SpChallenge_GetInfo(), nullptr);
    EXPECT_EQ(SpChallenge_GetInfo()->PointCount, 15);
    PnString text;
    EXPECT_EQ(SpChallenge_GetText(text, 0, 0), 1);
    EXPECT_STREQ(text.GetText(), wzdev::kChallengeDescription);
    for (int32_t slot = 0; slot < 3; ++slot) {
        EXPECT_NE(SpChallenge_GetCurrentBanner(slot), nullptr) << slot;
    }
    SpChallenge_ReleaseBanners(-1);
    // The card is taken away last, since the checks above need a card player.
    g_pGame->m_ICCardUser = 0;
    EXPECT_EQ(SpChallenge_IsOpen(), 0) << "a guest";
}

} // namespace
