// information_test.cpp -- the notice screen: information35.txt's lines and pages, the notice's pages
// frame by frame (420 frames or a touch of the skip bar each, the text where the title stands, a
// single page lower), the mode select at the end; the hand-over of the pending weekly and event results
#include "screens/notices/information.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "displays/widgets/itemmgr_testing.h"
#include "game/cgame.h"
#include "game/events/events_testing.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "host/sysroot.h"
#include "player/playerdata.h"
#include "resource/databank.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/skipbar.h"
#include "testing/screenkit.h"
#include "testing/testing.h"
#include "tools/devdata/noticesdata.h"
#include "tools/devdata/prorankingdata.h"
#include "tools/quizpack/quizpackwriter.h"

namespace {

constexpr char kFile[] = "/home/disk1//share/info//information35.txt";
constexpr uint32_t kToday = 20261218;

struct NoticeCase {
    const char* name;
    std::string file;
    int32_t found;
    std::vector<std::string> pages; // the kept pages, in order
};

class NoticeFile : public ::testing::TestWithParam<NoticeCase> {
protected:
    wztest::ScreenEnv env;
};

TEST_P(NoticeFile, TheFirstApplyingLineGivesThePages)
{
    const NoticeCase& c = GetParam();
    SysRoot_MakeDirs("/home/disk1/share/info/");
    wztest::WriteFile(env.Root().Host(kFile), c.file);
    InformationNotice n;
    EXPECT_EQ(Information_ReadNotice(kFile, kToday, &n), c.found);
    EXPECT_EQ(n.found, c.found);
    if (c.found == 0) {
        return;
    }
    ASSERT_EQ(n.lastPage + 1, int(c.pages.size()));
    for (size_t i = 0; i < c.pages.size(); ++i) {
        EXPECT_EQ(std::string(n.pages[i]), c.pages[i]) << "page " << i;
    }
}

std::string Texts(int n)
{
    std::string t;
    for (int i = 0; i < n; ++i) {
        t += ",P" + std::to_string(i);
    }
    return t;
}
std::vector<std::string> Pages(int n)
{
    std::vector<std::string> v;
    for (int i = 0; i < n; ++i) {
        v.push_back("P" + std::to_string(i));
    }
    return v;
}
std::string Lines(int n, const std::string& line)
{
    std::string t;
    for (int i = 0; i < n; ++i) {
        t += line;
    }
    return t;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, NoticeFile,
    ::testing::Values(
        NoticeCase{"twoPages", "20261201,20261231,1,A,B\r\n", 1, {"A", "B"}},
        NoticeCase{"todayIsTheFirstAndLastDay", "20261218,20261218,0,ONE\n", 1, {"ONE"}},
        NoticeCase{"endWordsNeverApply", "END,END,0,A\n", 0, {}},
        NoticeCase{"anOpenEndNeverApplies", "20261201,END,0,A\n", 0, {}},
        NoticeCase{"anEmptyStartCountsZero", ",20261231,0,A\n", 1, {"A"}},
        NoticeCase{"announcesFourHoldsTwo", "20261201,20261231,3,A,B\n", 1, {"A", "B"}},
        NoticeCase{"theWordEndStopsTheTexts", "20261201,20261231,3,A,END,C\n", 1, {"A"}},
        NoticeCase{"tenPagesAtMost", "20261201,20261231,11" + Texts(12) + "\n", 1, Pages(10)},
        NoticeCase{"theFirstApplyingLineWins",
                   "20250101,20250131,0,OLD\n20261201,20261231,0,FIRST\n20261201,20261231,0,SECOND\n",
                   1,
                   {"FIRST"}},
        // A line without its fields is passed over; the next applying one is taken.
        NoticeCase{"aLineWithMissingFields", "20261201\n20261201,20261231\n20261201,20261231,0,OK\n", 1, {"OK"}},
        NoticeCase{"aPercentSignStays", "20261201,20261231,0,100% OK %s\n", 1, {"100% OK %s"}},
        NoticeCase{"escapesAreDecoded", "20261201,20261231,0,A\\\\B\n", 1, {"A\\B"}},
        // Only the first 16 lines are looked at.
        NoticeCase{
            "theSeventeenthLineIsNotRead", Lines(16, "20250101,20250131,0,X\n") + "20261201,20261231,0,Y\n", 0, {}}),
    [](const ::testing::TestParamInfo<NoticeCase>& i) { return std::string(i.param.name); });

// A store without the file shows no notice, and says so at the log's default level (an operator
// sees why the notice is gone).
TEST(NoticeFileMissing, NoFileNoNoticeAndALogLineAtTheDefaultLevel)
{
    wztest::ScreenEnv env;
    wztest::LogCapture log;
    InformationNotice n;
    EXPECT_EQ(Information_ReadNotice(kFile, kToday, &n), 0);
    EXPECT_TRUE(log.Contains("お知らせファイル")) << log.Text();
}

// The screen on the kit: its banks, a game with the own player, the skip bar as the game root makes it.
class NoticeScreen : public ::testing::Test {
protected:
    NoticeScreen()
    {
        wzbank::Drive drive;
        wzdev::AddNoticeBanks(&drive);
        wzdev::AddProRankingBanks(&drive); // the pro ranking's explanation
        env.UseBanks(drive);
        env.UseDevices();
        SkipBar_Create(env.Controller());
        m_game = &env.UseGame();
    }
    ~NoticeScreen() override
    {
        SkipBar_Delete();
        env.Step(2);
    }
    void Notice(const std::string& line)
    {
        SysRoot_MakeDirs("/home/disk1/share/info/");
        wztest::WriteFile(env.Root().Host(kFile), line);
    }
    int32_t State() const { return Information_Get() != nullptr ? Information_Get()->m_Phase.Phase() : -1; }
    // Frames until the state is left (at most limit).
    int StepThrough(int32_t state, int limit = 2000)
    {
        int n = 0;
        while (State() == state && n < limit) {
            env.Step();
            ++n;
        }
        return n;
    }
    int StepUntil(int32_t state, int limit = 2000)
    {
        int n = 0;
        while (State() != state && n < limit) {
            env.Step();
            ++n;
        }
        return n;
    }
    // The notice texts printed in the last frame.
    std::vector<FontPrintCall> PagePrints()
    {
        std::vector<FontPrintCall> v;
        for (const FontPrintCall& p : env.Texts().Prints()) {
            if (p.text.rfind("PAGE", 0) == 0) {
                v.push_back(p);
            }
        }
        env.Texts().Clear();
        return v;
    }
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    CGame* m_game = nullptr;
};

TEST_F(NoticeScreen, TwoPagesEach420FramesOrASkipThenTheModeSelect)
{
    Notice("20261201,20261231,1,PAGE A 50%,PAGE B\n");
    wztest::PhaseRecorder phases;
    Information_Create(env.Controller());
    ASSERT_NE(Information_Get(), nullptr);
    // No picture of the day: the greeting and pictures are passed; the notice opens 30 frames on.
    EXPECT_LT(StepUntil(11, 200), 200);
    env.Texts().Clear();
    env.Step();
    std::vector<FontPrintCall> prints = PagePrints();
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].text, "PAGE A 50%") << "printed as it stands";
    EXPECT_EQ(prints[0].x, int(wzdev::kNoticeTextX));
    EXPECT_EQ(prints[0].y, int(wzdev::kNoticeTextY)) << "two pages: at the title";
    EXPECT_EQ(prints[0].maxColumns, 38);
    EXPECT_EQ(prints[0].priority, 4994);
    EXPECT_EQ(prints[0].font, 1);
    EXPECT_EQ(prints[0].a, 1.0f) << "black";
    EXPECT_EQ(prints[0].r + prints[0].g + prints[0].b, 0.0f);
    EXPECT_EQ(SkipBar_Get()->m_iShown, 1);
    // The first page is left alone: 420 frames and one more.
    EXPECT_EQ(StepThrough(11) + 1, 421);
    EXPECT_EQ(StepUntil(11, 5), 1);
    EXPECT_EQ(Information_Get()->m_uCurrentPage, 1);
    env.Texts().Clear();
    env.Step();
    prints = PagePrints();
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].text, "PAGE B");
    // The second is cut short by the panel's touch switch.
    env.Press(wztest::SWITCH_A);
    EXPECT_LT(StepThrough(11), 5);
    // Then the stages with nothing to show, and the mode select.
    EXPECT_LT(StepUntil(57, 300), 300);
    EXPECT_EQ(m_game->m_NextSequence, GAMESEQ_SELECT);
    EXPECT_EQ(m_game->m_SeqRequest, 1);
    // Each stage with the frames of the stage table ("after n frames": the step first sees more
    // than n; "next frame" and the stages that find nothing to show or wait for a screen that has
    // nothing: one), the second page as long as the touch took.
    const wztest::PhaseCourse course = wztest::PhaseTrace(phases, "CInformation", "notice check");
    ASSERT_EQ(course.size(), 27u);
    EXPECT_LT(course[4].second, 5);
    const auto after = [](int32_t n) { return n + 1; };
    wztest::PhaseCourse want = {
        {"notice check", 1},         {"notice open", after(30)},        {"notice page", after(420)},
        {"notice turn", 1},          {"notice page", course[4].second}, {"notice turn", 1},
        {"notice close", after(10)},
    };
    for (const char* stage :
         {"explanation check", "ranking check", "weekly take",      "special genre check", "event take",
          "challenge take",    "gets",          "title get",        "title get wait",      "title get end",
          "prize take",        "items",         "item get",         "item get wait",       "item get end",
          "costumes",          "costume get",   "costume get wait", "costume get end",     "to the mode select"}) {
        want.emplace_back(stage, 1);
    }
    EXPECT_EQ(course, want);
}

TEST_F(NoticeScreen, ASinglePageStands26PixelsLowerAndNoNoticeGoesStraightOn)
{
    Notice("20261201,20261231,0,PAGE ONE\n");
    Information_Create(env.Controller());
    StepUntil(11, 200);
    env.Texts().Clear();
    env.Step();
    const std::vector<FontPrintCall> prints = PagePrints();
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].y, int(wzdev::kNoticeTextY) + 26);
    m_game->m_SeqRequest = 0;
    Information_Get()->Kill();
    env.Step(2);
    EXPECT_EQ(Information_Get(), nullptr);
    EXPECT_EQ(DataBankMgr_IsLoaded("info"), 0) << "its banks released";

    // Without a notice of the day the screen never opens its plate.
    Notice("20250101,20250131,0,PAGE OLD\n");
    Information_Create(env.Controller());
    int frames = 0;
    bool notice = false;
    while (State() != 57 && frames < 400) {
        env.Step();
        notice = notice || State() == 11;
        ++frames;
    }
    EXPECT_FALSE(notice);
    EXPECT_LT(frames, 400);
    EXPECT_EQ(m_game->m_NextSequence, GAMESEQ_SELECT);
}

// The day's pictures on the notice screen (a second each): a file that opens counts as loaded even
// when its image cannot be read, and the picture before it stays on show; a file that does not open
// ends the pictures.
TEST_F(NoticeScreen, APictureFileThatOpensIsShownWithThePictureBeforeWhenItsImageIsUnreadable)
{
    SysRoot_MakeDirs("/home/disk1/share/picture/");
    struct Pic {
        int32_t file, image;
        bool written;
    };
    auto Pictures = [&](const std::vector<Pic>& pics) {
        std::string t = "[General]\nFormatVersion=100\nPictureCount=" + std::to_string(pics.size()) + "\n";
        for (size_t i = 0; i < pics.size(); ++i) {
            char s[32];
            snprintf(s, sizeof s, "[Picture%03d]\n", int(i + 1));
            t += std::string(s) + "Date=20261201 20261231\nPack=" + std::to_string(pics[i].file) + " " +
                 std::to_string(pics[i].image) + "\nTime=0 1 0\n";
            if (pics[i].written) {
                QuizPack::PackWriter w;
                w.AddStored(QuizPack::ImageFile(8, 8, 0x3060C0FFu));
                const std::vector<uint8_t> b = w.Build();
                char name[64];
                snprintf(name, sizeof name, "/home/disk1//share/picture/picture_%04d.dat", int(pics[i].file));
                wztest::WriteFile(env.Root().Host(name), std::string(b.begin(), b.end()));
            }
        }
        wztest::WriteFile(env.Root().Host("/home/disk1//share/picture//picture35.ini"), t);
    };
    // Until the notice stage: the picture windows opened, and the picture each one showed.
    wztest::PhaseCourse course;
    auto Run = [&](int32_t* greetings) {
        std::vector<const HyTexture*> shown;
        env.Sounds().Clear();
        wztest::PhaseRecorder phases;
        Information_Create(env.Controller());
        for (int n = 0; n < 2000 && State() != INFOPHASE_NOTICE_CHECK; ++n) {
            const int32_t before = State();
            env.Step();
            if (State() == INFOPHASE_PICTURE && before != INFOPHASE_PICTURE) {
                CInformation* screen = Information_Get();
                EXPECT_EQ(screen->m_Sprites[INFO_SPR_PICTURE].IsVisible(), 1);
                const HyTexture* drawn = nullptr;
                // The picture: a 4:3 quad of the screen's picture texture.
                for (const HyPrimTrace& p : wztest::TracedDraw(61, [screen] { screen->Draw(); })) {
                    if (p.textureSet != nullptr && p.textureSet == screen->m_pPicture && !p.batches.empty() &&
                        p.batches[0].vertices.size() == 4) {
                        const auto& v = p.batches[0].vertices;
                        EXPECT_NEAR(std::fabs(v[3].x - v[0].x) * 3.0f, std::fabs(v[3].y - v[0].y) * 4.0f, 0.01f);
                        drawn = p.textureSet;
                    }
                }
                shown.push_back(drawn);
            }
        }
        *greetings = 0;
        for (const SoundPlayCall& c : env.Sounds().Calls()) {
            *greetings += c.path == "se/oshirase.adx" ? 1 : 0;
        }
        course = wztest::PhaseTrace(phases, "CInformation", "greeting");
        Information_Get()->Kill();
        env.Step(2);
        return shown;
    };
    int32_t greetings = 0;
    {
        wztest::LogCapture log(3);
        Pictures({{1, 0, true}, {2, 5, true}, {3, 0, false}, {4, 0, true}});
        const std::vector<const HyTexture*> shown = Run(&greetings);
        EXPECT_EQ(greetings, 1);
        ASSERT_EQ(shown.size(), 2u) << "the missing third file ends the pictures";
        EXPECT_NE(shown[0], nullptr);
        EXPECT_EQ(shown[1], shown[0]) << "no image in the second file: the first picture stays";
        size_t readings = 0;
        for (const std::string& piece : log.Pieces()) {
            readings += piece.find("Reading") != std::string::npos && piece.find("Reading...") == std::string::npos;
        }
        EXPECT_EQ(readings, 4u) << "picture 0 twice (its check and its window), then 1 and 2";
        // Each stage's "after n frames" held one more; a picture its entry's second (60 frames).
        const wztest::PhaseCourse picture = {
            {"picture gap", 31}, {"picture open", 1}, {"picture", 61}, {"picture close", 11}};
        wztest::PhaseCourse want = {{"greeting", 1}, {"greeting wait", 81}};
        for (int i = 0; i < 2; ++i) {
            want.insert(want.end(), picture.begin(), picture.end());
        }
        want.insert(want.end(), {{"picture gap", 31}, {"picture open", 1}, {"pictures end", 11}});
        course.resize(std::min(course.size(), want.size()));
        EXPECT_EQ(course, want);
    }
    // A first picture without its image still greets and opens its window, with nothing in it.
    Pictures({{5, 3, true}});
    const std::vector<const HyTexture*> shown = Run(&greetings);
    EXPECT_EQ(greetings, 1);
    EXPECT_EQ(shown, (std::vector<const HyTexture*>{nullptr}));
}

// A card user of the pro ranking sees its explanation once: each stage with the frames of the stage
// table ("after n frames": the step first sees more than n), the open as long as its bank loads.
TEST_F(NoticeScreen, TheProRankingsExplanationHoldsItsStagesFrames)
{
    const auto after = [](int32_t n) { return n + 1; };
    m_game->m_ICCardUser = 1;
    CPlayerData& own = m_game->m_MyPlayerData;
    own.m_ServData.m_PlayData.ProRnkCurrentID = 12301;
    own.m_ICCardData.m_PlayerStatus.RankV3 = 40;
    own.m_ICCardData.m_PlayerStatus.Licence = 0;
    wztest::PhaseRecorder phases;
    Information_Create(env.Controller());
    ASSERT_LT(StepUntil(INFOPHASE_RANKING_CHECK, 2000), 2000);
    wztest::PhaseCourse course = wztest::PhaseTrace(phases, "CInformation", "explanation check");
    ASSERT_EQ(course.size(), 4u);
    const wztest::PhaseCourse want = {
        {"explanation check", 1},
        {"explanation open", course[1].second},
        {"explanation", after(420)},
        {"explanation close", after(20)},
    };
    EXPECT_EQ(course, want);
    EXPECT_GE(course[1].second, 1);
    EXPECT_EQ(own.m_ICCardData.m_PlayerStatus.IsEtcDispFlag(15), 1) << "once per card";
}

// The weekly results: percentiles, seasons, the counters by each result's own rank.
TEST_F(NoticeScreen, WeeklyResultsAreTakenOnceEachAndSettleTheSeason)
{
    CPlayerData* own = Game_GetMyPlayerData();
    ASSERT_NE(own, nullptr);
    CWeeklyList& list = own->m_WeeklyList;
    list.EntryNum = 3;
    // id, state, score, stored rank (0-based), participants
    const int32_t entries[3][5] = {{1205, 2, 900, 50, 101}, {1301, 3, 0, 0, 10}, {1302, 2, 120000, 0, 1}};
    for (int i = 0; i < 3; ++i) {
        list.States[i].Id = entries[i][0];
        list.States[i].State = entries[i][1];
        list.States[i].Value0 = entries[i][2];
        list.States[i].Value1 = entries[i][3];
        list.States[i].Value2 = entries[i][4];
    }
    own->m_Notices.LastRewardedSeason = 1200;
    own->m_ICCardData.m_PlayerStatus.RankV3 = 39;
    Notice("");
    Information_Create(env.Controller());
    CInformation* info = Information_Get();

    ASSERT_EQ(info->TakeWeeklyResult(), 1);
    EXPECT_EQ(info->m_iRankingId, 1205);
    EXPECT_EQ(info->m_iWeeklyRank, 51);
    EXPECT_EQ(info->m_iPercentile, 50) << "(51 x 100 - 100) / 100";
    EXPECT_EQ(info->m_iHighestSeason, 0) << "season 1200 was rewarded already";
    EXPECT_EQ(list.States[0].State, 3);

    ASSERT_EQ(info->TakeWeeklyResult(), 1) << "the shown entry is passed over";
    EXPECT_EQ(info->m_iRankingId, 1302);
    EXPECT_EQ(info->m_iWeeklyScore, 99999);
    EXPECT_EQ(info->m_iPercentile, 0) << "one participant";
    EXPECT_EQ(info->m_iHighestSeason, 1300);
    EXPECT_EQ(own->m_Notices.FirstPlaceCount, 1) << "first place counted once";
    EXPECT_EQ(own->m_Notices.TopTenCount, 0);
    EXPECT_EQ(own->m_Notices.BestWeeklyId, 1302);
    EXPECT_EQ(own->m_Notices.BestWeeklyRank, 1);

    EXPECT_EQ(info->TakeWeeklyResult(), 0);
    EXPECT_EQ(info->TakeWeeklyResult(), 0);
    EXPECT_EQ(own->m_Notices.FirstPlaceCount, 1);
    info->CloseWeeklyResults();
    EXPECT_EQ(own->m_Notices.LastRewardedSeason, 1300);
    info->Kill();
    env.Step(2);
}

// A taken weekly result rewards a pro player (RankV3 at least 40) without a licence, of a season
// not yet rewarded: the first place with its class's first-place bonus (column 1), the second to
// the tenth with the top ten's (column 0); the class is the ranking id's last two figures, at most
// 5; the eleventh place earns none.
TEST_F(NoticeScreen, AWeeklyResultRewardsAProWithoutALicenceOfANewSeasonInTheTopTen)
{
    GameParam* saved = g_pGameParam;
    const auto params = std::make_unique<GameParam>();
    GameParam_SetDefaults(params.get());
    for (int32_t k = 0; k < 6; ++k) {
        params->ProRankBonusPow_Tbl[k][0] = 100 * k + 10; // the top ten's
        params->ProRankBonusPow_Tbl[k][1] = 100 * k + 11; // the first place's
    }
    g_pGameParam = params.get();
    struct Case {
        const char* name;
        int32_t rankV3, licence, id, storedRank; // the rank as stored: 0 the first place
        int32_t reward;
    } cases[] = {
        {"first at rank 40", 40, 0, 1303, 0, 311}, {"first at rank 39", 39, 0, 1303, 0, 0},
        {"second", 45, 0, 1303, 1, 310},           {"tenth", 45, 0, 1303, 9, 310},
        {"eleventh", 45, 0, 1303, 10, 0},          {"with a licence", 45, 1, 1303, 0, 0},
        {"a season rewarded", 45, 0, 1203, 0, 0},  {"class 7 read as 5", 45, 0, 1307, 0, 511},
        {"class 0", 45, 0, 1300, 4, 10},
    };
    Notice("");
    CPlayerData* own = Game_GetMyPlayerData();
    ASSERT_NE(own, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        own->m_ICCardData.m_PlayerStatus.RankV3 = uint8_t(c.rankV3);
        own->m_ICCardData.m_PlayerStatus.Licence = uint8_t(c.licence);
        own->m_Notices.LastRewardedSeason = 1200;
        own->m_Notices.WeeklyReward[0] = -1;
        CWeeklyList& list = own->m_WeeklyList;
        list.EntryNum = 1;
        list.States[0].Id = c.id;
        list.States[0].State = 2;
        list.States[0].Value0 = 500;
        list.States[0].Value1 = c.storedRank;
        list.States[0].Value2 = 300;
        Information_Create(env.Controller());
        ASSERT_EQ(Information_Get()->TakeWeeklyResult(), 1);
        EXPECT_EQ(own->m_Notices.WeeklyReward[0], c.reward == 0 ? -1 : c.reward);
        Information_Get()->Kill();
        env.Step(2);
    }
    g_pGameParam = saved;
}

// A pending event result is shown only when the list still holds its event and this cabinet can give
// its prizes: a table-item prize needs the delivered item table at the event's version. Those that
// wait stay pending and are taken at a later play, once the table has come.
TEST_F(NoticeScreen, EventResultsWaitForTheirEventAndTheItemTableTheirPrizesNeed)
{
    itemtest::Files items;
    items.Delivered(itemtest::Version(4));
    CEventParam* events = eventtest::MakeList(2); // ids 100 and 101
    EventConf& needsTable = events[1].m_Conf;
    needsTable.itemver = 5;
    const int32_t row[8] = {12, 7, 1, 10, 12, 7, 1, 10}; // a table item for ranks 1-10, both sexes
    for (int32_t k = 0; k < 8; ++k) {
        needsTable.resultItemTbl[0][k] = row[k];
    }
    CPlayerData* own = Game_GetMyPlayerData();
    ASSERT_NE(own, nullptr);
    CTournamentList& list = own->m_EventList;
    list.EntryNum = 3;
    // id, state, value 0, stored ranking (0-based), value 2, floor reached
    const int32_t entries[3][6] = {{555, 2, 0, 0, 0, 10}, {101, 2, 0, 2, 0, 30}, {100, 2, 7, 4, 9, 1200}};
    for (int i = 0; i < 3; ++i) {
        list.States[i].Id = entries[i][0];
        list.States[i].State = entries[i][1];
        list.States[i].Value0 = entries[i][2];
        list.States[i].Value1 = entries[i][3];
        list.States[i].Value2 = entries[i][4];
        list.Entries[i].Floor = entries[i][5];
    }
    Notice("");
    Information_Create(env.Controller());
    CInformation* info = Information_Get();
    ASSERT_EQ(info->TakeEventResult(), 1);
    EXPECT_EQ(info->m_iEventId, 100);
    EXPECT_EQ(info->m_iEventRanking, 5);
    EXPECT_EQ(info->m_iAreaCount, 999);
    EXPECT_EQ(own->m_Notices.LastEventId, 100);
    EXPECT_EQ(info->TakeEventResult(), 0);
    EXPECT_EQ(list.States[0].State, 2) << "an event the list does not hold";
    EXPECT_EQ(list.States[1].State, 2) << "item table 4 below the event's 5";
    EXPECT_EQ(list.States[2].State, 3);
    info->Kill();
    env.Step(2);

    items.Delivered(itemtest::Version(5));
    Information_Create(env.Controller());
    info = Information_Get();
    ASSERT_EQ(info->TakeEventResult(), 1);
    EXPECT_EQ(info->m_iEventId, 101);
    EXPECT_EQ(info->m_iEventRanking, 3);
    EXPECT_EQ(info->m_iAreaCount, 30);
    EXPECT_EQ(list.States[0].State, 2);
    EXPECT_EQ(list.States[1].State, 3);
    EXPECT_EQ(info->TakeEventResult(), 0);
    info->Kill();
    env.Step(2);
    eventtest::DropList();
}

} // namespace
