// attract_test.cpp -- the attract task frame by frame on the screen kit's cabinet with the
// development banks: the power-on title with its warning, marker and board ids, the title that
// starts at 654 once the marker exists, the start of a game by a touch or an IC card after the title
// gate and the card lock, the LIVE that never starts, the page cycle without the store network,
// the ranking pages' screens, and a jump
#include "screens/attract/attract.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "anim/core/track.h"
#include "app/modecontrol.h"
#include "app/sysinfo.h"
#include "host/runner.h"
#include "host/sysroot.h"
#include "quiz/game/quizplaymgr.h"
#include "quizdata/quizmgr.h"
#include "render/sprites/screenfade.h"
#include "resource/databank.h"
#include "screens/attract/advertise.h"
#include "screens/attract/advertisetask.h"
#include "screens/attract/advlogo.h"
#include "screens/ranking/genreranking.h"
#include "testing/screenkit.h"
#include "tools/devdata/attractdata.h"

namespace {

bool Marker()
{
    struct stat st;
    return stat(SysRoot_Path("/var/tmp/warning").c_str(), &st) == 0;
}

class AttractTask : public ::testing::Test {
protected:
    AttractTask()
    {
        wzbank::Drive d;
        wzdev::AddAttractTaskBanks(&d);
        env.UseBanks(d);
        env.UseDevices();
        for (const char* bank : {"quiz_common", "quiz_commonV2"}) {
            DataBankMgr_ReqLoad(bank, 0, 0); // the game's resident banks
        }
        Advertise_SetStartType(0);
    }
    ~AttractTask() override { Advertise_SetStartType(0); }
    void Create(bool marker)
    {
        if (marker) {
            SysRoot_MakeDirs("/var/tmp/");
            std::fclose(std::fopen(SysRoot_Path("/var/tmp/warning").c_str(), "w"));
        }
        Attract_Create();
        for (int i = 0; i < 600 && (Advertise_Get() == nullptr || Advertise_Get()->m_iAssetsReady == 0); ++i) {
            env.Step();
        }
        ASSERT_NE(Advertise_Get(), nullptr);
        ASSERT_EQ(Advertise_Get()->m_iAssetsReady, 1);
    }
    CAdvertise& A() { return *Advertise_Get(); }
    bool Printed(const std::string& text)
    {
        for (const FontPrintCall& c : env.Texts().Prints()) {
            if (c.text == text) {
                return true;
            }
        }
        return false;
    }
    int Played(const char* path)
    {
        int n = 0;
        for (const SoundPlayCall& c : env.Sounds().Calls()) {
            n += c.path == path ? 1 : 0;
        }
        return n;
    }
    static int32_t Requested()
    {
        int32_t mode = -1;
        return wztest::PendingRequest(&mode, nullptr) == 1 ? mode : -1;
    }
    // Frames until the state changes (at most limit); the frames it took.
    int UntilStateChanges(int limit)
    {
        const int32_t from = A().m_Phase.Phase();
        int n = 0;
        while (A().m_Phase.Phase() == from && n < limit) {
            env.Step();
            ++n;
        }
        return n;
    }
    wztest::ScreenEnv env;
};

// Power-on: state 0 passes through 19 to the title; the warning from the title's first frame, the
// marker at 630, the maker logo with the board ids from 660 (fading in by 0.05 a frame), the
// network-service logo at 910, done at 1380 and on to the attract movie.
TEST_F(AttractTask, ThePowerOnTitleShowsTheWarningMakesTheMarkerAndShowsTheBoardIds)
{
    env.SetBoard("AAGE-01A00000001", MACHINE_ROLE_DAREDAZUV);
    Create(false);
    env.Step(3);
    ASSERT_EQ(A().m_Phase.Phase(), ADVSTATE_TITLE);
    EXPECT_EQ(A().m_iPrevState, ADVSTATE_CYCLEEND);
    EXPECT_EQ(A().m_iTitlePhase, ADVTITLE_WARNING);
    EXPECT_TRUE(A().m_Warning.IsVisible());
    while (A().TitleTime() < 629.0f) {
        env.Step();
    }
    EXPECT_FALSE(Marker());
    env.Step(2);
    EXPECT_TRUE(Marker());
    EXPECT_EQ(A().m_iTitlePhase, ADVTITLE_WARNING_FADING);
    while (A().TitleTime() < 661.0f) {
        env.Step();
    }
    EXPECT_EQ(A().m_iTitlePhase, ADVTITLE_MAKER);
    EXPECT_TRUE(A().m_MakerLogo.IsVisible());
    env.Texts().Clear();
    env.Step(25);
    EXPECT_FLOAT_EQ(A().m_fBoardAlpha, 1.0f);
    EXPECT_TRUE(Printed(std::string("MAIN BD ID ") + SysInfo_GetMainBoardId()));
    EXPECT_TRUE(Printed(std::string("BASE BD ID ") + SysInfo_GetBaseBoardId()));
    while (A().TitleTime() < 911.0f) {
        env.Step();
    }
    EXPECT_EQ(A().m_iTitlePhase, ADVTITLE_SERVICE);
    EXPECT_FALSE(A().m_MakerLogo.IsVisible());
    EXPECT_TRUE(A().m_ServiceLogo.IsVisible());
    const float shown = A().TitleTime();
    const int rest = UntilStateChanges(600);
    EXPECT_NEAR(shown + float(rest), 1380.0f, 3.0f);
    EXPECT_GT(rest, 400);
    EXPECT_EQ(A().m_Phase.Phase(), ADVSTATE_MOVIE);
    EXPECT_EQ(A().m_iTitleDone, 1);
}

// With the marker the title starts at 654 and lasts 726 frames; the movie without a movie ends 240
// frames after its start, the logo page after 1440, then the first demo play.
TEST_F(AttractTask, WithTheMarkerTheTitleStartsAt654AndTheCycleGoesOnToTheLogoAndTheDemo)
{
    Create(true);
    env.Step(3);
    ASSERT_EQ(A().m_Phase.Phase(), ADVSTATE_TITLE);
    EXPECT_EQ(A().m_iTitlePhase, ADVTITLE_MAKER);
    EXPECT_FALSE(A().m_Warning.IsVisible());
    const int title = UntilStateChanges(2000);
    EXPECT_NEAR(title, 726, 3);
    ASSERT_EQ(A().m_Phase.Phase(), ADVSTATE_MOVIE);
    const int movie = UntilStateChanges(400);
    EXPECT_NEAR(movie, 241, 2);
    ASSERT_EQ(A().m_Phase.Phase(), ADVSTATE_LOGO);
    env.Texts().Clear();
    env.Step(200);
    EXPECT_TRUE(Printed("Ver. 3.5"));
    EXPECT_TRUE(A().m_MakerMark.IsVisible());
    EXPECT_EQ(Advertise_CanRestartAtLogo(), 0) << "not in the logo's first 1140 frames";
    env.Step(1000);
    EXPECT_EQ(Advertise_CanRestartAtLogo(), 1);
    UntilStateChanges(400);
    EXPECT_EQ(A().m_Phase.Phase(), ADVSTATE_DEMO1);
    EXPECT_NEAR(A().m_Phase.Frames(), 0.0f, 1.0f);
}

// The title page by its frames: its timeline runs to 1380 from 0 at power-on and from 654 with the
// marker, its cue at 1380 ends the title, the step after asks for the movie, the update after changes.
class AttractTitle : public AttractTask, public ::testing::WithParamInterface<bool> {};

TEST_P(AttractTitle, TheTitleRunsItsTimelineTo1380FromWhereItStarts)
{
    const bool marker = GetParam();
    if (!marker) {
        env.SetBoard("AAGE-01A00000001", MACHINE_ROLE_DAREDAZUV);
    }
    wztest::PhaseRecorder phases;
    Create(marker);
    for (int n = 0; n < 2000 && A().m_Phase.Phase() != ADVSTATE_MOVIE; ++n) {
        env.Step();
    }
    ASSERT_EQ(A().m_Phase.Phase(), ADVSTATE_MOVIE);
    const int32_t timeline = 1380 - (marker ? 654 : 0);
    const wztest::PhaseCourse course = wztest::PhaseTrace(phases, "CAdvertise", "title");
    ASSERT_FALSE(course.empty());
    EXPECT_EQ(course.front(), (wztest::PhaseCourse::value_type{"title", timeline + 1}));
}

INSTANTIATE_TEST_SUITE_P(Marker, AttractTitle, ::testing::Bool(), [](const ::testing::TestParamInfo<bool>& info) {
    return std::string(info.param ? "WithTheMarker" : "PowerOn");
});

// Start type 6: state 0 leads to the logo page, which ends once more than 1440 frames have passed
// in it and hands over at the next update to the first demo play; its fade out comes once more than
// 1408 have passed.
TEST_F(AttractTask, TheLogoPageHoldsItsFramesAndHandsOverToTheFirstDemo)
{
    Advertise_SetStartType(6);
    wztest::PhaseRecorder phases;
    Create(true);
    int logoFrame = -1, fadeFrame = -1;
    for (int frame = 0; frame < 2000 && A().m_Phase.Phase() != ADVSTATE_DEMO1; ++frame) {
        env.Fades().Clear();
        env.Step();
        if (logoFrame < 0 && A().m_Phase.Phase() == ADVSTATE_LOGO) {
            logoFrame = frame;
        }
        for (const ScreenFadeCall& f : env.Fades().Calls()) {
            if (logoFrame >= 0 && f.mode == SCREENFADE_OUT && f.speed == 8.0f && fadeFrame < 0) {
                fadeFrame = frame - logoFrame;
            }
        }
    }
    ASSERT_EQ(A().m_Phase.Phase(), ADVSTATE_DEMO1);
    // The step of the 1441st frame ends the page, the update after changes it.
    const wztest::PhaseCourse want = {{"start", 1}, {"logo", 1440 + 1 + 1}};
    EXPECT_EQ(wztest::PhaseTrace(phases, "CAdvertise"), want);
    // The last change of page (the demo's own steps are traced after it).
    const auto& calls = phases.Calls();
    const auto page =
        std::find_if(calls.rbegin(), calls.rend(), [](const PhaseTraceCall& c) { return c.within == nullptr; });
    ASSERT_NE(page, calls.rend());
    EXPECT_STREQ(page->enteredName, "demo1");
    EXPECT_EQ(fadeFrame, 1408 + 1);
}

// The cabinet switch clicks with its own sound beside the button's, but starts nothing; while the
// power-on title's gate holds (its first 650 frames) it is not heard.
TEST_F(AttractTask, TheCabinetSwitchSoundsOnceTheTitleGateIsPast)
{
    Create(true);
    env.Step(3);
    env.Press(wztest::SWITCH_B, 1);
    env.Step(4);
    EXPECT_EQ(Played("se/49_Switch.adx"), 1);
    EXPECT_EQ(Played("se/07_Button.adx"), 1);
    EXPECT_EQ(A().m_iStartKind, 0);
}

TEST_F(AttractTask, TheCabinetSwitchIsNotHeardInsideThePowerOnTitlesGate)
{
    Create(false);
    env.Step(3);
    env.Press(wztest::SWITCH_B, 1);
    env.Step(4);
    EXPECT_EQ(Played("se/49_Switch.adx"), 0);
    EXPECT_EQ(Played("se/07_Button.adx"), 0);
}

// Each cycle start (the title's entry, not the task's creation) refreshes the quiz manager's data
// lists, its recent questions forgotten, and unpacks a delivered item package the table folder
// does not hold yet.
TEST_F(AttractTask, TheCycleStartRefreshesTheQuizListsAndUnpacksADeliveredItemPackage)
{
    const std::string work = SysRoot_Path("/work");
    SysRoot_MakeDirs("/work/");
    SysRoot_MakeDirs("/home/disk1/share/fdc/");
    SysRoot_MakeDirs("/home/disk1/share/table/");
    wztest::WriteFile(work + "/item_0005.dds", "picture");
    ASSERT_EQ(Cmd_Run({"tar", "cf", SysRoot_Path("/home/disk1/share/fdc/item_0005.tar"), "-C", work, "item_0005.dds"}),
              0);
    wztest::WriteFile(SysRoot_Path("/home/disk1/share/table/item_delivery35.ini"), "5\n");
    CQuizMgr* quiz = QuizMgr_Create(env.Controller());
    ASSERT_NE(quiz, nullptr);
    quiz->m_iRecentCount = 3;
    Attract_Create();
    env.Step();
    ASSERT_NE(Advertise_Get(), nullptr);
    EXPECT_EQ(quiz->m_iRecentCount, 3) << "the task's creation reloads nothing";
    for (int i = 0; i < 600 && A().m_Phase.Phase() != ADVSTATE_TITLE; ++i) {
        env.Step();
    }
    ASSERT_EQ(A().m_Phase.Phase(), ADVSTATE_TITLE);
    EXPECT_EQ(quiz->m_iRecentCount, 0) << "the lists refreshed";
    EXPECT_EQ(wztest::ReadFile(SysRoot_Path("/home/disk1/share/table/item_0005.dds")), "picture") << "unpacked";
    quiz->Kill();
}

struct StartCase {
    const char* name;
    bool touch, card;
    int32_t kind;
    int cardSounds;
};
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.name; }

class AttractStart : public AttractTask, public ::testing::WithParamInterface<StartCase> {};

// With the marker the title starts at 654: the first-attract flag goes at once and the card lock
// follows 30 frames later; a touch before then starts nothing. Once it is asked for a touch or a
// card starts, with the start's sounds; the page ends 32 frames after the start (state 18) and the
// game mode is asked for once.
TEST_P(AttractStart, AfterTheCardLockATouchOrACardStartsTheGame)
{
    const StartCase& c = GetParam();
    Create(true);
    env.Step(5);
    env.Touch(512, 384);
    env.Step(3);
    env.Release();
    env.Step(2);
    EXPECT_EQ(A().m_iStartKind, 0) << "before the card lock";
    env.Step(40);
    ASSERT_EQ(A().m_iCardLockRequested, 1);
    if (c.card) {
        env.InsertCard({});
    }
    if (c.touch) {
        env.Touch(512, 384);
    }
    int frames = 0;
    while (A().m_iStartAccepted == 0 && frames < 300) {
        env.Step();
        ++frames;
    }
    EXPECT_EQ(A().m_iStartKind, c.kind);
    EXPECT_EQ(Played("se/01_Start.adx"), 1);
    EXPECT_EQ(Played("se/IC_Card.adx"), c.cardSounds);
    for (int i = 0; i < 100 && A().m_Phase.Phase() != ADVSTATE_GAMESTART; ++i) {
        env.Step();
    }
    EXPECT_EQ(A().m_Phase.Phase(), ADVSTATE_GAMESTART);
    EXPECT_NEAR(A().m_fSinceStart, 32.0f, 2.0f) << "the page ends 32 frames after the start";
    for (int i = 0; i < 300 && Requested() == -1; ++i) {
        env.Step();
    }
    EXPECT_EQ(Requested(), MODE_GAME);
    env.Release();
    env.Step(5);
    EXPECT_EQ(wztest::RequestCount(), 1) << "one request";
}

// The A button (the window's Enter) is no touch: once the card lock is asked for, pressed and held
// it clicks but starts no game; only a touch or a card does.
TEST_F(AttractTask, TheAButtonAloneStartsNoGame)
{
    Create(true);
    env.Step(45);
    ASSERT_EQ(A().m_iCardLockRequested, 1);
    env.Press(wztest::SWITCH_A, 20);
    env.Step(100);
    EXPECT_EQ(Played("se/07_Button.adx"), 1);
    EXPECT_EQ(A().m_iStartKind, 0);
    EXPECT_EQ(Played("se/01_Start.adx"), 0);
    EXPECT_EQ(Requested(), -1);
}

const StartCase kStarts[] = {
    {"Touch", true, false, 2, 0},
    {"Card", false, true, 1, 1},
};
INSTANTIATE_TEST_SUITE_P(Kinds, AttractStart, ::testing::ValuesIn(kStarts),
                         [](const ::testing::TestParamInfo<StartCase>& i) { return std::string(i.param.name); });

// Coins in the attract restart it at the logo (start type 6): no first-attract wait, the card lock
// 30 frames after the assets are ready; the page is no page to follow the LIVE to.
TEST_F(AttractTask, StartType6OpensAtTheLogoAndLocksTheCardAfter30Frames)
{
    Advertise_SetStartType(6);
    Create(true);
    EXPECT_EQ(A().m_iFirstAttract, 0);
    env.Step(2);
    EXPECT_EQ(A().m_Phase.Phase(), ADVSTATE_LOGO);
    EXPECT_EQ(Advertise_IsRedirectable(), 0) << "the logo is not followed";
    int frames = 2;
    while (A().m_iCardLockRequested == 0 && frames < 100) {
        env.Step();
        ++frames;
    }
    EXPECT_NEAR(frames, 31, 1);
}

// The logo page plays tracks 3 and 4 like track 2: each frame they run, and when a track's current
// layer ends the next ones of its cycle start (track 3: layer 3 on its first turn, then 1; track 4:
// 4, then 2).
TEST_F(AttractTask, TheLogosCycledTracksRunAndStartTheirNextLayers)
{
    env.UseAnimation();
    // The development logo delivered: its pack and its list.
    std::vector<uint32_t> sizes;
    for (const std::vector<uint8_t>& e : wzdev::AttractLogoEntries()) {
        sizes.push_back(uint32_t(e.size()));
    }
    const std::vector<uint8_t> pack = wzdev::AttractLogoPackFile();
    wztest::WriteFile(env.Root().Host((std::string("/home/disk1//share/fdc/") + wzdev::kAttractLogoPack).c_str()),
                      std::string(pack.begin(), pack.end()));
    wztest::WriteFile(env.Root().Host("/home/disk1//share/conf/advlogo35.ini"),
                      wzdev::AttractLogoListText(sizes, uint32_t(pack.size())));
    AdvLogo_Create();
    ASSERT_NE(AdvLogo_GetFile(0), nullptr);
    Advertise_SetStartType(6);
    Create(true);
    env.Step(2);
    ASSERT_EQ(A().m_Phase.Phase(), ADVSTATE_LOGO);
    ASSERT_NE(A().m_pLogoModel, nullptr);
    const CAnimTrack* t3 = A().m_pLogoTracks[2];
    const CAnimTrack* t4 = A().m_pLogoTracks[3];
    ASSERT_NE(t3, nullptr);
    ASSERT_NE(t4, nullptr);
    env.Step(120);
    std::vector<int32_t> started3, started4;
    for (const AnimTrackCall& c : env.Tracks().Calls()) {
        if (c.kind == ANIMTRACK_CALL_START && c.track == t3) {
            started3.push_back(c.layer);
        } else if (c.kind == ANIMTRACK_CALL_START && c.track == t4) {
            started4.push_back(c.layer);
        }
    }
    ASSERT_GE(started3.size(), 3u);
    ASSERT_GE(started4.size(), 3u);
    EXPECT_EQ(started3[0], 1) << "set up on layer 1";
    EXPECT_EQ(started3[1], 3) << "the first turn starts layer 3";
    EXPECT_EQ(started3[2], 1);
    EXPECT_EQ(started4[0], 2);
    EXPECT_EQ(started4[1], 4);
    EXPECT_EQ(started4[2], 2);
    A().Kill(); // the logo's model goes with the task, before its files
    env.Step(2);
    AdvLogo_Delete();
}

// A start accepted on a page that may be followed: the jump that arrives after it is dropped, the
// page ends 32 frames after the start and the task waits for the game in state 18.
TEST_F(AttractTask, AJumpAfterAStartIsDropped)
{
    Advertise_SetStartType(7); // the national ranking
    Create(true);
    env.Step(2);
    ASSERT_EQ(A().m_Phase.Phase(), ADVSTATE_NATIONAL);
    EXPECT_EQ(Advertise_IsRedirectable(), 1);
    env.Step(40);
    env.Touch(512, 384);
    env.Step(2);
    ASSERT_EQ(A().m_iStartKind, 2);
    EXPECT_EQ(Advertise_IsRedirectable(), 0) << "a start is set";
    Advertise_SetStartType(12);
    Advertise_RequestJump(-10);
    env.Step();
    EXPECT_EQ(A().m_iJumpPending, 0);
    UntilStateChanges(100);
    EXPECT_EQ(A().m_Phase.Phase(), ADVSTATE_GAMESTART);
    env.Release();
}

// A demo play: the quiz type's title for 180 frames, 140 more, then the tutorial plays. A tutorial
// that never reports its end (here: no quiz data to play) does not hold the attract: the play gives
// up after a minute and the next demo page follows.
TEST_F(AttractTask, ADemoPlayWhoseTutorialNeverEndsGivesUpAfterAMinute)
{
    Advertise_SetStartType(3);
    Create(true);
    env.Step(2);
    ASSERT_EQ(A().m_Phase.Phase(), ADVSTATE_DEMO1);
    EXPECT_EQ(A().m_iDemoTitleUp, 1);
    int frames = 0;
    while (A().m_Step.Phase() < 2 && frames < 600) {
        env.Step();
        ++frames;
    }
    EXPECT_NEAR(frames, 320, 3);
    EXPECT_EQ(A().m_iDemoAlive, 1);
    const int play = UntilStateChanges(5000);
    EXPECT_NEAR(play, 3600, 3);
    EXPECT_EQ(A().m_Phase.Phase(), 6);
    EXPECT_EQ(A().m_iDemoAlive, 0);
}

// The pages' waits by their steps: the movie ends 240 frames after it stopped, the store ranking
// kills its screen 30 frames after it finished and ends at 120, the first of those frames the one
// that saw it (counted in the step before); a demo's title is up 180 frames and closes in the next,
// its fade in holds more than 140, then the play. How long a screen shows is its own.
struct PageWait {
    int32_t startType;
    const char* page;
    int32_t untilStep; // the step the test stops at (a page's end: none)
    wztest::PhaseCourse steps;
};
void PrintTo(const PageWait& w, std::ostream* os) { *os << w.page; }
class AttractWaits : public AttractTask, public ::testing::WithParamInterface<PageWait> {};

TEST_P(AttractWaits, EachPagesWaitHoldsItsFramesFromWhereItStarts)
{
    const PageWait& c = GetParam();
    Advertise_SetStartType(c.startType);
    wztest::PhaseRecorder phases;
    Create(true);
    env.Step(2);
    const int32_t page = Advertise_PageOfStartType(c.startType);
    ASSERT_EQ(A().m_Phase.Phase(), page);
    for (int n = 0; n < 2000 && A().m_Phase.Phase() == page && A().m_Step.Phase() != c.untilStep; ++n) {
        env.Step();
    }
    wztest::PhaseCourse course;
    for (const auto& [name, frames] : wztest::StepTrace(phases, "CAdvertise", c.page)) {
        if (name.find(": over") == std::string::npos) {
            course.emplace_back(name, name.find(": showing") != std::string::npos ? 0 : frames);
        }
    }
    EXPECT_EQ(course, c.steps);
}

INSTANTIATE_TEST_SUITE_P(
    Pages, AttractWaits,
    ::testing::Values(PageWait{1, "movie", -1, {{"movie: showing", 0}, {"movie: finished", 240 - 1}}},
                      PageWait{12,
                               "store4",
                               -1,
                               {{"store4: showing", 0}, {"store4: finished", 30 - 1}, {"store4: killed", 120 - 30}}},
                      PageWait{3, "demo1", 2, {{"demo1: title", 180 + 1}, {"demo1: fade in", 140 + 1}}}),
    [](const ::testing::TestParamInfo<PageWait>& info) { return std::string(info.param.page); });

TEST_F(AttractTask, TheLiveNeverStartsAGame)
{
    env.SetBoard("AAGE-01A00000009", MACHINE_ROLE_LIVE);
    Create(true);
    env.Step(60);
    env.Touch(512, 384);
    env.Step(30);
    EXPECT_EQ(A().m_iStartKind, 0);
    EXPECT_EQ(Requested(), -1);
}

// Every frame of the attract mode makes the day's book report when it is due: the daily file of
// the previous day under the board's id, headed by the kind and the date and starting with the
// day's games.
TEST_F(AttractTask, EveryFrameMakesTheDaysBookReportWhenItIsDue)
{
    Create(true);
    env.BookReportDue(31);
    env.Step();
    ASSERT_TRUE(wztest::FileExists(SysRoot_Path("/home/disk1/share/book/bk_0_ABCD12345678901_1.bin")));
    const std::string text = env.BookReport(1);
    EXPECT_EQ(text.substr(0, 16), "BK,1,2026,12,19,");
    EXPECT_LT(text.find(",ABCD12345678901,"), text.find('\n')) << "the board's id in the header";
    EXPECT_EQ(text.substr(text.find('\n') + 1, 3), "31,");
}

// Start type 9 leads to the genre ranking: its screen under the task; without the store network
// its end leads back to the title. A jump leaves a page at the next frame for the start type's.
TEST_F(AttractTask, TheGenreRankingPageAndAJump)
{
    Advertise_SetStartType(9);
    Create(true);
    env.Step(2);
    ASSERT_EQ(A().m_Phase.Phase(), 11);
    EXPECT_NE(GenreRanking_Get(), nullptr);
    EXPECT_EQ(A().m_iGenreAlive, 1);
    Advertise_SetStartType(13);
    Advertise_RequestJump(-11);
    env.Step(2);
    EXPECT_EQ(A().m_Phase.Phase(), 14);
    EXPECT_EQ(GenreRanking_Get(), nullptr);
    EXPECT_EQ(A().m_iStoreAlive, 1);
    const int frames = UntilStateChanges(400);
    EXPECT_LT(frames, 200) << "the store ranking without a file ends at once, then 120 frames";
    EXPECT_EQ(A().m_Phase.Phase(), ADVSTATE_TITLE) << "no store network: back to the title";
}

} // namespace
