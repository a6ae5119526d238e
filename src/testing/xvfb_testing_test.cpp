// xvfb_testing_test.cpp -- a private X server that cannot start says why at once, not after a hang
#include "testing/xvfb_testing.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "testing/testing.h"

namespace {

struct BrokenServer {
    const char* name;
    const char* script; // the "Xvfb" found on PATH; empty: none at all
    const char* expected;
};

// Each case puts its own "Xvfb" (or none) on PATH; the real server is never started.
const BrokenServer kBroken[] = {
    {"NotInstalled", "", "Xvfb could not be started (is it installed?)"},
    {"ExitsAtOnce", "#!/bin/sh\nexit 3\n", "Xvfb exited with status 3"},
    {"NeverReports", "#!/bin/sh\nexec sleep 30\n", "Xvfb did not report a display within 1 s"},
};

class XvfbStart : public ::testing::TestWithParam<BrokenServer> {};

TEST_P(XvfbStart, FailsWithItsReasonWithinItsWait)
{
    const BrokenServer& c = GetParam();
    wztest::TempDir dir;
    if (*c.script) {
        const std::string path = dir.Path() + "/Xvfb";
        std::ofstream(path) << c.script;
        chmod(path.c_str(), 0755);
    }
    // The scripts' sh and sleep are linked in; the folder is all of PATH.
    for (const char* tool : {"sh", "sleep"}) {
        ASSERT_EQ(symlink((std::string("/bin/") + tool).c_str(), (dir.Path() + "/" + tool).c_str()), 0);
    }
    const char* old = getenv("PATH");
    const std::string saved = old ? old : "";
    setenv("PATH", dir.Path().c_str(), 1);
    wztest::XvfbServer server;
    std::string error;
    const bool started = wztest::StartXvfb("640x480x24", &server, &error, 1);
    setenv("PATH", saved.c_str(), 1);
    EXPECT_FALSE(started);
    EXPECT_EQ(error, c.expected);
    EXPECT_EQ(server.pid, -1);
}

INSTANTIATE_TEST_SUITE_P(Cases, XvfbStart, ::testing::ValuesIn(kBroken),
                         [](const ::testing::TestParamInfo<BrokenServer>& i) { return std::string(i.param.name); });

} // namespace
