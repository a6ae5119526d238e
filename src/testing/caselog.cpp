// caselog.cpp -- linked into every test program: with WZ_CASE_LOG=<file> each case's start and
// result are appended to that file, one line each ("RUN", "OK", "FAILED" or "SKIPPED", a space,
// Suite.Case), so that the test command counts the cases of its own CTest run
// (scripts/casecount.sh) whatever else the run's processes print and whatever other CTest run
// shares the build folder. A case with a start and no result never ended (its process crashed,
// aborted or was stopped).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

class CaseLog : public testing::EmptyTestEventListener {
public:
    explicit CaseLog(const char* path) : m_path(path) {}
    void OnTestStart(const testing::TestInfo& info) override { Line("RUN", info); }
    void OnTestEnd(const testing::TestInfo& info) override
    {
        const testing::TestResult* r = info.result();
        Line(r->Skipped() ? "SKIPPED" : (r->Failed() ? "FAILED" : "OK"), info);
    }

private:
    // One write a line, appended: the processes of a parallel run share the file. A death test's
    // child process runs its case's start again and never its end: it writes nothing.
    void Line(const char* what, const testing::TestInfo& info)
    {
        if (!GTEST_FLAG_GET(internal_run_death_test).empty()) {
            return;
        }
        const std::string line = std::string(what) + " " + info.test_suite_name() + "." + info.name() + "\n";
        const int fd = open(m_path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        if (fd >= 0) {
            if (write(fd, line.data(), line.size()) < 0) {
                // the count then misses this line; the case's own result stands
            }
            close(fd);
        }
    }
    std::string m_path;
};

const bool g_installed = [] {
    const char* path = std::getenv("WZ_CASE_LOG");
    if (path != nullptr && *path != '\0') {
        testing::UnitTest::GetInstance()->listeners().Append(new CaseLog(path));
    }
    return true;
}();

} // namespace
