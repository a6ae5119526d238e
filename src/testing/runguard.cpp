// runguard.cpp -- linked into every test program: for the whole run the stall net watches it
// (stallnet.h: each case's start and end its progress, the case begun what a stop names), the
// system root is a place where nothing can be written until a test sets its own (noroot.h), and
// the program ends (SIGTERM) when its starter does (the test runner, ended itself: proctree.h)
#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

#include "testing/noroot.h"
#include "testing/proctree.h"
#include "testing/stallnet.h"

namespace {

class RunGuard : public testing::EmptyTestEventListener {
public:
    void OnTestProgramStart(const testing::UnitTest&) override
    {
        wztest::TieToParent(getppid());
        wztest::NoRoot_Start();
        wztest::StallNet_Start();
    }
    void OnTestStart(const testing::TestInfo& info) override
    {
        wztest::StallNet_Progress(std::string(info.test_suite_name()) + "." + info.name());
    }
    void OnTestEnd(const testing::TestInfo&) override { wztest::StallNet_Progress(); }
    void OnTestProgramEnd(const testing::UnitTest&) override
    {
        wztest::StallNet_Stop();
        wztest::NoRoot_Stop();
    }
};

const bool g_installed = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new RunGuard);
    return true;
}();

} // namespace
