// costumedelivery_test.cpp -- the costume packages' delivery check on the test's root with the real
// cp and tar: the sections by force_dl and version, the start and release times on the game day
// (from 07:00), "have", the unpack, the refused package and the failed one not tried again, the
// requests of a LIVE cabinet only, bad dates and versions
#include "displays/chara/costumedelivery.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

#include "displays/chara/costume.h"
#include "displays/chara/costume_testing.h"
#include "host/runner.h"
#include "host/sysroot.h"
#include "resource/inifile.h"
#include "testing/screenkit.h"

namespace {

// Each test writes a control file and packages below a temporary root, runs the real check and
// reads its decisions from the log and the unpacked file.
class CostumeDelivery : public testing::Test {
protected:
    CostumeDelivery()
    {
        // The check returns at once without a catalogue, so one has to exist; the version is then
        // set by hand, which makes packages from 4 upwards the newer ones.
        files.Create();
        ChrCosMgr_Get()->m_iDeliverVersion = 3;
        // The list of failed packages lasts as long as the process, so a package refused in one
        // test would otherwise be skipped in the next.
        CostumeDelivery_Reset();
        SysRoot_MakeDirs("/home/disk1/share/fdc/");
        SysRoot_MakeDirs("/work/");
    }
    void Control(const std::string& text) { wztest::WriteFile(SysRoot_Path(COSTUME_DELIVERY_INI), text); }
    // Start and release are pasted in as they come, so a test can write malformed ones.
    static std::string Section(const char* name, int32_t version, const char* start, const char* release)
    {
        return std::string("[") + name + "]\ncostumever=" + std::to_string(version) + "\nstart=" + start +
               "\nrelease=" + release + "\n";
    }
    // Package n in the delivery folder holding one file (named as given inside the archive).
    void Package(int32_t n, const char* member = "costume35.ini", bool climbs = false)
    {
        // The text names the package, so Unpacked() can tell which of several was unpacked last.
        wztest::WriteFile(SysRoot_Path("/work/costume35.ini"), "package " + std::to_string(n));
        char path[128];
        std::snprintf(path, sizeof path, COSTUME_DELIVERED_PACKAGE, n);
        std::vector<std::string> argv = {"tar", "cf", SysRoot_Path(path), "-C", SysRoot_Path("/work")};
        if (climbs) {
            // Stores the member as "../costume35.ini", which unpacked in the costume folder would
            // land one level above it.
            argv.insert(argv.end(), {"--transform", "s,^,../,"});
        }
        argv.push_back(member);
        // A fatal failure here leaves only this helper, not the test that called it.
        ASSERT_EQ(Cmd_Run(argv), 0);
    }
    std::string Check()
    {
        testing::internal::CaptureStderr();
        ChrCosMgr_CheckAndRequest();
        return testing::internal::GetCapturedStderr();
    }
    // Looks for the text directly behind the log prefix, so a match has to start a message and
    // cannot come from the middle of one.
    static bool Has(const std::string& log, const std::string& line)
    {
        return log.find("[CChrCosMgrInterface::CheckAndRequest]" + line) != std::string::npos;
    }
    // The tests take an empty text as nothing unpacked yet.
    std::string Unpacked() { return wztest::ReadFile(SysRoot_Path("/home/disk1/share/costume/costume35.ini")); }

    // 1 January 2027, 10:00.
    wztest::ScreenEnv env{wztest::JapanMicro(2027, 1, 1, 10, 0, 0), MODE_ATTRACT};
    // Declared after env, so the clock and the screen environment are set up before the costume
    // files.
    costumetest::Files files;
};

TEST_F(CostumeDelivery, TheGameDayAndTheClockDecideWhenAStartOrReleaseHasCome)
{
    const struct {
        int32_t date, time, today, now, come;
    } cases[] = {
        {20270101, 1000, 20270101, 959, 0},
        {20270101, 1000, 20270101, 1000, 1},
        {20261231, 2359, 20270101, 0, 1},
        {20270102, 0, 20270101, 30, 0},
        {0, 0, 20270101, 0, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CostumeDelivery_HasCome(c.date, c.time, c.today, c.now), c.come) << c.date << " " << c.time;
    }
    // On 2 January at 00:30 the game day is still the first: a start of the second at 00:00 waits.
    env.Clock().Advance(wztest::JapanMicro(2027, 1, 2, 0, 30, 0) - wztest::JapanMicro(2027, 1, 1, 10, 0, 0));
    // It is half past midnight on the second by the calendar, later than this start, but the game
    // day turns at 07:00. The same control file then leads to an unpack without being rewritten.
    Control(Section("Base", 5, "20270102 0000", "20270102 0000"));
    Package(5);
    EXPECT_TRUE(Has(Check(), "costume_delivery35.ini start Time is out of range."));
    env.Clock().Advance(wztest::JapanMicro(2027, 1, 2, 7, 0, 0) - wztest::JapanMicro(2027, 1, 2, 0, 30, 0));
    const std::string log = Check();
    EXPECT_TRUE(Has(log, "tar -xvf /home/disk1//share/costume/costume35_0005.tar -C /home/disk1//share/costume/"))
        << log;
    EXPECT_EQ(Unpacked(), "package 5");
}

TEST_F(CostumeDelivery, OnlyTheBaseSectionCountsWithoutForceDlAndAHeldPackageIsReportedWithForceDl)
{
    // Base is newer but not yet started: Current (newer still, started) is not looked at.
    Control(Section("Base", 5, "20270102 0000", "20270101 0000") + Section("Current", 6, "20260101 0000", "0 0"));
    // Package 6 is ready in the delivery folder, so only the rule about the sections can keep it
    // from being unpacked.
    Package(6);
    std::string log = Check();
    EXPECT_TRUE(Has(log, "costume_delivery35.ini start Time is out of range."));
    EXPECT_FALSE(Has(log, "Current")) << log;
    EXPECT_EQ(Unpacked(), "");

    // force_dl: both sections; the held package 3 is "have 3".
    wztest::WriteFile(SysRoot_Path("/home/disk1/share/costume/costume35_0003.tar"), "held");
    Control("[Const]\nforce_dl=1\n" + Section("Base", 3, "20260101 0000", "20260101 0000") +
            Section("Current", 6, "20260101 0000", "20260101 0000"));
    log = Check();
    EXPECT_TRUE(Has(log, "have 3")) << log;
    EXPECT_TRUE(Has(log, "cp /home/disk1//share/fdc/costume35_0006.tar /home/disk1//share/costume/costume35_0006.tar"));
    EXPECT_EQ(Unpacked(), "package 6");
}

TEST_F(CostumeDelivery, AReleaseInTheFutureWaitsUnlessThePackageIsInTheCostumeFolder)
{
    // The release is one minute after the 10:00 of the test clock, while the start is long past.
    Control(Section("Base", 5, "20260101 0000", "20270101 1001"));
    Package(5);
    EXPECT_TRUE(Has(Check(), "costume_delivery35.ini release Time is out of range."));
    EXPECT_EQ(Unpacked(), "");
    // Copied into the costume folder by hand: unpacked whatever the release time says.
    ASSERT_EQ(Cmd_Run({"cp", SysRoot_Path("/home/disk1/share/fdc/costume35_0005.tar"),
                       SysRoot_Path("/home/disk1/share/costume/costume35_0005.tar")}),
              0);
    // The two numbers are the loaded version and the package.
    EXPECT_TRUE(Has(Check(), "now untar 3 5"));
    EXPECT_EQ(Unpacked(), "package 5");
}

TEST_F(CostumeDelivery, AClimbingPackageIsRefusedBeforeUnpackingAndNotTriedAgain)
{
    Control(Section("Base", 7, "20260101 0000", "20260101 0000"));
    Package(7, "costume35.ini", true);
    std::string log = Check();
    EXPECT_TRUE(Has(log, "member check failed")) << log;
    // This is where the member would have landed if tar had been run on the archive.
    EXPECT_NE(access(SysRoot_Path("/home/disk1/share/costume35.ini").c_str(), F_OK), 0) << "nothing climbed out";
    EXPECT_NE(access(SysRoot_Path("/home/disk1/share/costume/costume35_0007.tar").c_str(), F_OK), 0)
        << "the refused copy is removed";
    // The refused copy is gone but the delivered archive is still there, so the second check gets
    // as far as the unpacking and is stopped by the list of failed packages, before another cp.
    log = Check();
    EXPECT_TRUE(Has(log, "package 7 failed before: not unpacked again")) << log;
    EXPECT_EQ(log.find("cp "), std::string::npos);
}

TEST_F(CostumeDelivery, AMissingPackageIsAskedForOnlyByTheLiveCabinet)
{
    // No package is made in this test, so neither folder holds number 8.
    Control(Section("Base", 8, "20260101 0000", "20260101 0000"));
    std::string log = Check();
    EXPECT_TRUE(Has(log, "file2:/home/disk1//share/fdc/costume35_0008.tar"));
    EXPECT_TRUE(Has(log, "nothing 8 request error")) << "a player terminal never asks";
    // The address is logged before a request is sent, so a log without one means the request was
    // not even prepared.
    EXPECT_EQ(log.find("http"), std::string::npos) << log;
}

TEST_F(CostumeDelivery, BadDatesAndVersionsRequestNothing)
{
    // In turn: a letter in the date, month 13, the time 2460, a third field, and a version of five
    // digits.
    for (const std::string& bad :
         {Section("Base", 5, "2027x101 0000", "20260101 0000"), Section("Base", 5, "20261301 0000", "20260101 0000"),
          Section("Base", 5, "20260101 2460", "20260101 0000"), Section("Base", 5, "20260101 0000 1", "20260101 0000"),
          Section("Base", 12345, "20260101 0000", "20260101 0000")}) {
        Control(bad);
        // Package 5 is in place each time, so nothing but the control file can stop it.
        Package(5);
        const std::string log = Check();
        EXPECT_TRUE(Has(log, "costume_delivery35.ini Base has a bad version, date or time: nothing requested"))
            << bad << log;
        // "file1:" is the first line logged once a section is followed up, so its absence shows
        // that the check stopped before that.
        EXPECT_EQ(log.find("file1:"), std::string::npos) << bad;
    }
    EXPECT_EQ(Unpacked(), "");
    Control("[Const]\nforce_dl=0\n");
    EXPECT_TRUE(Has(Check(), "costume_delivery35.ini Not exist."));
}

} // namespace
