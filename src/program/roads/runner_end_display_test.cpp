// runner_end_display_test.cpp -- a display test's runner ended by SIGTERM, as a CI runner's time-out
// ends its process group: the cabinet it started (scripts/cabinet.sh, the store master, the
// program), its match daemon and its X servers end with it. The runner is this program again, on
// the smallest road that starts a cabinet and a daemon (RoadEvent), ended once all of them run.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

#include "program/programrun_testing.h"
#include "testing/proctree.h"
#include "testing/stallnet.h"
#include "testing/testing.h"

namespace {

// A process as it was seen: its start time tells it from a later one of the same number.
struct Seen {
    pid_t pid;
    std::string name;
    std::string start;
    std::vector<std::string> args;
};

// "/proc/PID/stat" fields after the name: state, then the start time as field 22 of the line.
bool StatOf(pid_t pid, char* state, std::string* start)
{
    const std::string stat = wztest::ReadFile("/proc/" + std::to_string(pid) + "/stat");
    const size_t close = stat.rfind(')');
    if (close == std::string::npos || close + 2 >= stat.size()) {
        return false;
    }
    *state = stat[close + 2];
    size_t at = close + 2;
    for (int field = 3; field < 22 && at != std::string::npos; ++field) {
        at = stat.find(' ', at + 1);
    }
    if (at == std::string::npos) {
        return false;
    }
    *start = stat.substr(at + 1, stat.find(' ', at + 1) - at - 1);
    return true;
}

// Still running: the same process (its start time) and not a zombie waiting for its reaper.
bool Running(const Seen& s)
{
    char state = 0;
    std::string start;
    return StatOf(s.pid, &state, &start) && start == s.start && state != 'Z' && state != 'X';
}

std::vector<Seen> Below(pid_t root)
{
    std::vector<Seen> seen;
    for (pid_t p : wztest::ProcessesBelow(root)) {
        Seen s{p, wztest::ReadFile("/proc/" + std::to_string(p) + "/comm"), "", {}};
        while (!s.name.empty() && s.name.back() == '\n') {
            s.name.pop_back();
        }
        const std::string line = wztest::ReadFile("/proc/" + std::to_string(p) + "/cmdline");
        for (size_t at = 0; at < line.size(); at = line.find('\0', at) + 1) {
            s.args.push_back(line.substr(at, line.find('\0', at) - at));
        }
        char state = 0;
        if (StatOf(p, &state, &s.start)) {
            seen.push_back(s);
        }
    }
    return seen;
}

bool Has(const std::vector<Seen>& seen, const std::string& name)
{
    for (const Seen& s : seen) {
        if (s.name == name) {
            return true;
        }
    }
    return false;
}

void Pause(long ms)
{
    struct timespec t = {ms / 1000, (ms % 1000) * 1000000};
    nanosleep(&t, nullptr);
}

} // namespace

TEST(RoadRunnerEnd, ATermToTheRunnerLeavesNoCabinetDaemonOrXServer)
{
    const std::string missing = wztest::ProgramRun::MissingData();
    if (!missing.empty()) {
        GTEST_SKIP() << missing;
    }
    wztest::TempDir dir;
    const std::string out = dir.Path() + "/runner.out";
    // The runner's case is not one of the test command's: no case log.
    std::vector<char*> env;
    for (char** e = environ; *e != nullptr; ++e) {
        if (std::strncmp(*e, "WZ_CASE_LOG=", 12) != 0) {
            env.push_back(*e);
        }
    }
    env.push_back(nullptr);
    char name[] = "runner";
    char filter[] = "--gtest_filter=RoadEvent.ACardPlayerClimbsTheTowerUntilNoTicketIsLeft";
    char* argv[] = {name, filter, nullptr};
    const pid_t test = getpid();
    const pid_t runner = fork();
    if (runner == 0) {
        wztest::TieToParent(test);
        const int fd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        dup2(fd, 2);
        execve("/proc/self/exe", argv, env.data());
        _exit(127);
    }
    ASSERT_GT(runner, 0);

    // Until its cabinet's program, its daemon and its X servers run (or it ended by itself).
    std::vector<Seen> seen;
    int status = 0;
    bool ended = false;
    while (!(Has(seen, "wzsatl_corv") && Has(seen, "wzmatchd") && Has(seen, "Xvfb") && Has(seen, "wzfakemaster"))) {
        if (waitpid(runner, &status, WNOHANG) == runner) {
            ended = true;
            break;
        }
        Pause(100);
        seen = Below(runner);
    }
    if (ended) {
        const std::string said = wztest::ReadFile(out);
        if (said.find("[  SKIPPED ]") != std::string::npos) {
            GTEST_SKIP() << "the road skipped:\n" << said;
        }
        FAIL() << "the runner ended before its cabinet and daemon ran:\n" << said;
    }
    wztest::StallNet_Progress();

    ASSERT_EQ(kill(runner, SIGTERM), 0);
    ASSERT_EQ(waitpid(runner, &status, 0), runner);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
    // Their SIGTERM comes as their parent goes; each then ends in order (the cabinet's script its
    // program first). A bound on real time only: what is left after it is ended here and named.
    std::vector<Seen> left = seen;
    for (int i = 0; i < 1200 && !left.empty(); ++i) {
        Pause(100);
        std::vector<Seen> still;
        for (const Seen& s : left) {
            if (Running(s)) {
                still.push_back(s);
            }
        }
        left = still;
    }
    std::string names;
    for (const Seen& s : left) {
        names += " " + s.name + " (" + std::to_string(s.pid) + ")";
        kill(s.pid, SIGKILL);
    }
    EXPECT_TRUE(left.empty()) << "left running after the runner's end:" << names << "\nof" << [&] {
        std::string all;
        for (const Seen& s : seen) {
            all += " " + s.name;
        }
        return all;
    }();
    // The road's folder (its cabinet's system root's), which the runner's end left behind.
    for (const Seen& s : seen) {
        if (s.name == "bash" && s.args.size() >= 4 && s.args[3].rfind("/tmp/wzrun", 0) == 0) {
            std::system(("rm -rf '" + s.args[3].substr(0, s.args[3].rfind('/')) + "'").c_str());
        }
    }
}
