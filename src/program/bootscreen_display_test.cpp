// bootscreen_display_test.cpp -- the built game program as a real process on its own X server,
// started as the run command starts it, checked from the window's pixels: the boot screen's two
// text lines, its percentage, the progress outline and a bar that grows; the orderly end on SIGTERM.
// With WZ_BOOT_SCREENSHOT=<file.png> the first boot-screen frame is also saved there.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "program/programrun_testing.h"
#include "testing/paths_testing.h"

namespace {

using wztest::Box;
using wztest::Frame;

// The budgets, in the program's frames: the boot screen comes after the window and the first
// loads, its bar grows while the shaders are prepared.
constexpr int64_t kBootFrames = 7200, kGrowFrames = 7200, kLoginFrames = 10800;

// Where the boot screen may draw: the two centred lines, the percentage, outline and bar (beside
// the general bar's network icons, wztest::kTopLeftOverlays).
const Box kLine1 = {292, 214, 732, 266};
const Box kLine2 = {332, 254, 692, 306};
const Box kPercent = {392, 354, 632, 406};
const Box kBar = {310, 438, 714, 502};

int LitOutside(const Frame& f)
{
    int n = 0;
    for (int y = 0; y < wztest::kWindowHeight; ++y) {
        for (int x = 0; x < wztest::kWindowWidth; ++x) {
            if (f.Lit(x, y) && !kLine1.Has(x, y) && !kLine2.Has(x, y) && !kPercent.Has(x, y) && !kBar.Has(x, y) &&
                !wztest::kTopLeftOverlays.Has(x, y)) {
                ++n;
            }
        }
    }
    return n;
}

// Width of the filled bar: lit columns from the left edge along the bar's middle row.
int BarWidth(const Frame& f)
{
    int w = 0;
    while (w < 400 && f.Lit(312 + w, 470)) {
        ++w;
    }
    return w;
}

class BootScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string missing = wztest::ProgramRun::MissingData();
        if (!missing.empty()) {
            GTEST_SKIP() << missing;
        }
        const std::string error = m_run.Prepare();
        ASSERT_EQ(error, "");
    }

    wztest::ProgramRun m_run;
};

TEST_F(BootScreen, ShowsItsTextsOutlineAndAGrowingBarThenEndsInOrder)
{
    m_run.Start();
    Frame first;
    ASSERT_TRUE(m_run.WaitFor(kBootFrames, wztest::BootScreenOutline, &first)) << m_run.Log();
    if (const char* png = std::getenv("WZ_BOOT_SCREENSHOT")) {
        EXPECT_TRUE(wztest::SavePng(first, png));
    }
    EXPECT_GT(first.LitIn(kLine1), 200);
    EXPECT_GT(first.LitIn(kLine2), 200);
    EXPECT_GT(first.LitIn(kPercent), 100);
    EXPECT_EQ(LitOutside(first), 0);
    const int before = BarWidth(first);
    Frame later;
    const bool grew = m_run.WaitFor(
        kGrowFrames, [&](const Frame& f) { return wztest::BootScreenOutline(f) && BarWidth(f) > before; }, &later);
    EXPECT_TRUE(grew) << "the bar stayed at " << before << " pixels\n" << m_run.Log();
    if (grew) {
        EXPECT_EQ(LitOutside(later), 0);
    }
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
    struct stat st;
    EXPECT_EQ(stat((m_run.Root() + "/sysroot/tmp/toviboot/test").c_str(), &st), 0) << "no boot marker\n" << m_run.Log();
}

// In lock-step at the run's frame barrier, every picture from the boot screen's first on is
// judged, one by one, a step of game frames apart, and the window stands still while a picture is
// judged (the program waits), though it changes from one picture to the next (the bar grows);
// afterwards it runs on to its orderly end.
TEST_F(BootScreen, InLockStepEveryPictureIsJudgedWhileTheProgramWaits)
{
    m_run.Start();
    ASSERT_TRUE(m_run.WaitFor(kBootFrames, wztest::BootScreenOutline)) << m_run.Log();
    std::vector<int64_t> judged;
    int32_t changedWhileJudged = 0, changedBetween = 0;
    Frame before, again;
    ASSERT_TRUE(m_run.WaitFor(600, [&](const Frame& f) {
        judged.push_back(m_run.Frames());
        changedBetween += !before.px.empty() && before.px != f.px ? 1 : 0;
        before = f;
        usleep(100000); // a program let go would draw on meanwhile
        changedWhileJudged += m_run.Read(&again) && again.px != f.px ? 1 : 0;
        return judged.size() == 60;
    })) << m_run.Log();
    EXPECT_EQ(changedWhileJudged, 0);
    EXPECT_GT(changedBetween, 0);
    for (size_t k = 1; k < judged.size(); ++k) {
        EXPECT_EQ(judged[k], judged[k - 1] + wztest::ProgramRun::kFrameStep) << "judgement " << k;
    }
    EXPECT_TRUE(m_run.RunFrames(60));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
}

TEST_F(BootScreen, StartedForTheTestModeDrawsNoBootScreen)
{
    m_run.Start({"-t"});
    EXPECT_FALSE(m_run.WaitFor(900, wztest::BootScreenOutline));
    EXPECT_GT(m_run.Frames(), 900) << m_run.Log();
    // Once running it ends in order; on a loaded machine it may still be starting up, where SIGTERM
    // ends it as by default. Never does it stay.
    const int status = m_run.Stop();
    EXPECT_TRUE(status == 0 || status == 128 + SIGTERM) << "exit " << status << "\n" << m_run.Log();
}

// Through the boot screen to the login on the development data: no file the start-up opens may be
// missing (fonts, sounds, quiz lists and files, the delivered share folder, message boxes).
TEST_F(BootScreen, TheDevelopmentDataHoldsEveryFileTheStartUpOpens)
{
    m_run.Start();
    bool booted = false;
    const bool login = m_run.WaitFor(kLoginFrames, [&](const Frame& f) {
        booted = booted || wztest::BootScreenOutline(f);
        return booted && !wztest::BootScreenOutline(f);
    });
    ASSERT_TRUE(login) << m_run.Log();
    EXPECT_TRUE(m_run.RunFrames(120)); // a few frames of the login
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
    const std::string log = m_run.Log();
    size_t from = 0;
    while (from < log.size()) {
        const size_t end = std::min(log.find('\n', from), log.size());
        const std::string line = log.substr(from, end - from);
        for (const char* missing : {"cannot open", "File open error", "could not be opened", "couldn't read"}) {
            EXPECT_EQ(line.find(missing), std::string::npos) << line;
        }
        from = end + 1;
    }
}

// A damaged or missing data file: the program logs it, runs on and still ends in order.
struct DamagedData {
    const char* name;
    const char* damage; // run in a copy of the data folder
    const char* logLine;
};

void PrintTo(const DamagedData& d, std::ostream* os) { *os << d.name; }

class BootScreenDamaged : public BootScreen, public ::testing::WithParamInterface<DamagedData> {
protected:
    void SetUp() override
    {
        BootScreen::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const std::string cmd = "cp -r '" + wztest::BuildPath("data") + "' '" + Data() + "' && cd '" + Data() +
                                "/data' && " + GetParam().damage;
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
    std::string Data() const { return m_run.Root() + "/data"; }
};

TEST_P(BootScreenDamaged, IsLoggedAndTheBootScreenRunsOnThenEndsInOrder)
{
    m_run.Start({}, {{"WZ_DATA_DIR", Data()}});
    ASSERT_TRUE(m_run.WaitFor(kBootFrames, wztest::BootScreenOutline)) << m_run.Log();
    EXPECT_NE(m_run.Log().find(GetParam().logLine), std::string::npos) << m_run.Log();
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
}

const DamagedData kDamagedData[] = {
    {"FontBankCut", "truncate -s 13107200 font.bnk", "couldn't read databank (font)"},
    {"FontIndexCut", "truncate -s 40 wzbininfo_font.bin", "not a chunk container"},
    {"FontBankMissing", "rm font.bnk", "couldn't read databank (font)"},
    // (the line the bank manager writes for any damage, whatever the cut meets as the banks grow)
    {"BankIndexCut", "truncate -s 100 wzbininfo.bin", "databank index wzbininfo.bin: not a chunk container"},
    {"TextFontCut", "truncate -s 100 ../lyn/Lyn1KMatisseV-B-U.lyn", "could not be opened; text textures are off"},
    {"MusicArchiveCut", "truncate -s 20 ../bgm/bgm.afs", "AFS partition loading is failed"},
    // The movie's program is linked by the boot load: its failure is the boot's, not a movie's.
    {"MovieShaderCut", "printf 'void main(' > ../shader/YUVCompose.frag", "--Error FRAG COMPILE ---"},
};
INSTANTIATE_TEST_SUITE_P(Files, BootScreenDamaged, ::testing::ValuesIn(kDamagedData),
                         [](const ::testing::TestParamInfo<DamagedData>& i) { return std::string(i.param.name); });

} // namespace
