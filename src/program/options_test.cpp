// options_test.cpp -- what the program takes from outside: its arguments (the built program stops
// at one it does not take, naming it, with the usage and status 2) and the harness's environment
// switches, each value taken or refused by its form
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <vector>

#include "host/switches.h"
#include "program/devharness.h"
#include "program/program.h"
#include "testing/paths_testing.h"
#include "testing/testing.h"

namespace {

// Runs App_CheckArgs in-process, checking both its verdict and its message. Arguments are compared
// whole, so "-t1" is refused although it begins with "-t", a repeated "-t" is accepted, and an
// empty argument counts as unknown. The message lists the refused ones in command-line order, each
// quoted: the row "-t", "t", "--t", "" gives three names and leaves out "-t".
TEST(ProgramOptions, OnlyTheTestModesArgumentIsTakenEveryOtherIsNamed)
{
    const struct {
        std::vector<std::string> args;
        const char* why; // null: taken
    } rows[] = {
        {{}, nullptr},
        {{"-t"}, nullptr},
        {{"-t", "-t"}, nullptr},
        {{"-x"}, "unknown argument \"-x\""},
        {{"-t", "t", "--t", ""}, "unknown argument \"t\", \"--t\", \"\""},
        {{"-t1"}, "unknown argument \"-t1\""},
    };
    for (const auto& r : rows) {
        // The program name takes index 0 as in a real argv, so the empty row calls the check with
        // a count of 1 and still expects acceptance.
        std::vector<std::string> args = {"wzsatl_corv"};
        args.insert(args.end(), r.args.begin(), r.args.end());
        // These pointers lead into the strings held by args, so args has to be complete before the
        // loop and must not grow afterwards. No null pointer closes the array; its size passed as
        // argc is the only bound.
        std::vector<char*> argv;
        for (std::string& a : args) {
            argv.push_back(a.data());
        }
        std::string why;
        EXPECT_EQ(App_CheckArgs(int(argv.size()), argv.data(), &why), r.why == nullptr) << why;
        // An accepted command line must leave the message empty, not merely return true.
        EXPECT_EQ(why, r.why != nullptr ? r.why : "");
    }
}

// The built program, before it opens anything: the unknown arguments named, then the usage, status 2.
TEST(ProgramOptions, TheBuiltProgramStopsAtAnUnknownArgument)
{
    wztest::TempDir dir;
    const std::string out = dir.Path() + "/out.txt";
    // The quotes keep paths with spaces in one piece. 2>&1 has to follow the redirection to the
    // file, otherwise the error output would not land there.
    const std::string line = "'" + wztest::BuildPath("src/program/wzsatl_corv") + "' -t --test 5 >'" + out + "' 2>&1";
    const int status = system(line.c_str());
    // system returns a wait status, not the exit code; WEXITSTATUS means something only after a
    // normal exit, hence the assertion first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), APP_EXIT_USAGE);
    // The whole file is compared, so one extra line on either output fails the test.
    EXPECT_EQ(wztest::ReadFile(out), std::string("wzsatl_corv: unknown argument \"--test\", \"5\"\n") + APP_USAGE);
}

#ifndef WZ_CABINET
// The development build's harness (a cabinet build has none).
// Each harness switch: values on both sides of its bounds, the words of its list and a near miss.
TEST(ProgramOptions, EachSwitchTakesItsFormAndRefusesTheRest)
{
    // Numbers left out of a row are expected as 0. Word forms map to numbers: "fixed:4" gives 4
    // and "unpaced:1" gives 5, so the unpaced counts follow on from the fixed ones. In the
    // handicap, "none" gives 4, yet a typed "4" is refused.
    const struct {
        HarnessSwitch which;
        const char* text;
        bool taken;
        int64_t first = 0, second = 0;
    } rows[] = {
        {HARNESS_MASTER_PORT, "1", true, 1},
        {HARNESS_MASTER_PORT, "65535", true, 65535},
        {HARNESS_MASTER_PORT, "0", false},
        {HARNESS_MASTER_PORT, "65536", false},
        {HARNESS_CARD, "fresh", true},
        {HARNESS_WINDOW_PLACE, "-32767,32767", true, -32767, 32767},
        {HARNESS_WINDOW_PLACE, "10,20,30", false},
        {HARNESS_WINDOW_PLACE, "x,y", false},
        {HARNESS_WINDOW_PLACE, "32768,0", false},
        {HARNESS_BOARD_MODEL, "0", true, 0},
        {HARNESS_BOARD_MODEL, "255", true, 255},
        {HARNESS_BOARD_MODEL, "256", false},
        {HARNESS_BOARD_MODEL, "-1", false},
        {HARNESS_FRAME_STEP, "fixed", true, 0},
        {HARNESS_FRAME_STEP, "fixed:4", true, 4},
        {HARNESS_FRAME_STEP, "unpaced:1", true, 5},
        {HARNESS_FRAME_STEP, "unpaced:4", true, 8},
        {HARNESS_FRAME_STEP, "fixed:5", false},
        {HARNESS_FRAME_STEP, "unpaced", false},
        {HARNESS_FRAME_STEP, "fixed:0", false},
        {HARNESS_FRAME_BARRIER_PORT, "40000", true, 40000},
        {HARNESS_FRAME_BARRIER_PORT, "40000x", false},
        {HARNESS_FRAME_AHEAD, "1", true, 1},
        {HARNESS_FRAME_AHEAD, "2", false},
        {HARNESS_SCRIPTED_PLAYER, "0", true, 0},
        {HARNESS_SCRIPTED_PLAYER, "9223372036854775807", true, INT64_MAX},
        {HARNESS_SCRIPTED_PLAYER, "9223372036854775808", false},
        {HARNESS_SCRIPTED_PLAYER, "abc", false},
        {HARNESS_SCRIPTED_PLAYER, "0x10", false},
        {HARNESS_SCRIPTED_MODE, "event", true, 3},
        {HARNESS_SCRIPTED_MODE, "Event", false},
        {HARNESS_SCRIPTED_CARD, "1", true, 1},
        {HARNESS_SCRIPTED_CARD, "yes", false},
        {HARNESS_SCRIPTED_NO_CHALLENGE, "0", true, 0},
        {HARNESS_SCRIPTED_NO_CHALLENGE, "true", false},
        {HARNESS_SCRIPTED_HANDICAP, "3,yes", true, 3, 0},
        {HARNESS_SCRIPTED_HANDICAP, "none,none", true, 4, 2},
        {HARNESS_SCRIPTED_HANDICAP, "4,yes", false},
        {HARNESS_SCRIPTED_HANDICAP, "null", false},
        {HARNESS_SCRIPTED_PACT, "8:/tmp/pact", true, 8},
        {HARNESS_SCRIPTED_PACT, "9:/tmp/pact", false},
        {HARNESS_SCRIPTED_PACT, "2:", false},
        {HARNESS_FRAME_PHASES, "100000", true, 100000},
        {HARNESS_FRAME_PHASES, "100001", false},
        {HARNESS_LAYER_PHASES, "1", true, 1},
        {HARNESS_LAYER_PHASES, "0", false},
        {HARNESS_PICTURE_KEEP, "check", true, 1},
        {HARNESS_PICTURE_KEEP, "1", false},
        {HARNESS_LOCAL_ADDRESS, "127.0.0.3", true},
    };
    for (const auto& r : rows) {
        const SwitchForm& form = DevHarness_Switch(r.which);
        SwitchValue v;
        std::string why;
        EXPECT_EQ(Switch_Parse(form, r.text, &v, &why), r.taken) << form.name << "=" << r.text << ": " << why;
        // For a refused text only the return value is checked; nothing here settles what v then
        // holds.
        if (r.taken) {
            EXPECT_EQ(v.number[0], r.first) << form.name << "=" << r.text;
            EXPECT_EQ(v.number[1], r.second) << form.name << "=" << r.text;
        }
    }
}

// A refused value is named on the error output once, with what is done instead.
TEST(ProgramOptions, ARefusedSwitchSaysWhatIsTakenInstead)
{
    // Unlike the table above, this goes through the environment; the 1 overwrites a value
    // inherited from the caller.
    setenv("WZ_BOARD_MODEL", "abc", 1);
    testing::internal::CaptureStderr();
    SwitchValue v;
    // An EXPECT, not an ASSERT, so that a failure still reaches the unsetenv and the end of the
    // capture below.
    EXPECT_FALSE(Switch_Read(DevHarness_Switch(HARNESS_BOARD_MODEL), &v));
    unsetenv("WZ_BOARD_MODEL");
    // A substring search, so other error output around the message does no harm.
    EXPECT_NE(testing::internal::GetCapturedStderr().find(
                  "WZ_BOARD_MODEL=\"abc\" refused (\"abc\": not a whole number in 0 to 255); the board record as the "
                  "system root keeps it\n"),
              std::string::npos);
}
#endif

} // namespace
