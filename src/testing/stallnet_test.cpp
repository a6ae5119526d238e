// stallnet_test.cpp -- the stall net: its rule look by look, and the net ending a child test program
// that stopped or loops, but not one that waits for a process that works
#include "testing/stallnet.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <ctime>
#include <ostream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using wztest::StallJudge;

struct Look {
    double seconds;
    bool progressed;
    double cpu;
};

// n looks of the given length, the CPU growing by step each.
std::vector<Look> Looks(int n, double seconds, double cpu, double step)
{
    std::vector<Look> looks;
    for (int i = 0; i < n; ++i) {
        looks.push_back({seconds, false, cpu + step * i});
    }
    return looks;
}

std::vector<Look> Then(std::vector<Look> a, const std::vector<Look>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct JudgeCase {
    const char* name;
    std::vector<Look> looks;
    int firesAt; // the look (from 1) of the first verdict that is not kGoing; 0: none
    StallJudge::Verdict verdict;
};

// Limits: stopped after 10 idle seconds, looping after 100 CPU seconds, a look a second. The first
// look after a progress only takes the CPU it starts from.
const JudgeCase kJudgeCases[] = {
    {"TenIdleSecondsAfterTheFirstLookStop", Looks(11, 1.0, 5.0, 0.0), 11, StallJudge::kStopped},
    {"UnderAHundredthOfACoreIsIdle", Looks(11, 1.0, 5.0, 0.009), 11, StallJudge::kStopped},
    {"OverAHundredthOfACoreIsGoing", Looks(60, 1.0, 5.0, 0.011), 0, StallJudge::kGoing},
    // The machine left the process waiting 100 s a look: each counts two seconds.
    {"ALongLookCountsTwoPeriods", Looks(6, 100.0, 5.0, 0.0), 6, StallJudge::kStopped},
    {"ProgressStartsTheCountAgain", Then(Then(Looks(9, 1.0, 5.0, 0.0), {{1.0, true, 0.0}}), Looks(11, 1.0, 5.0, 0.0)),
     21, StallJudge::kStopped},
    {"ALookWithCpuEndsTheIdleSpan",
     Then(Then(Looks(9, 1.0, 5.0, 0.0), Looks(2, 1.0, 6.0, 1.0)), Looks(10, 1.0, 7.0, 0.0)), 21, StallJudge::kStopped},
    {"AHundredCpuSecondsWithoutProgressLoop", Looks(11, 1.0, 0.0, 10.0), 11, StallJudge::kLoops},
    {"ProgressForgetsTheCpuUsed",
     Then(Then(Looks(10, 1.0, 0.0, 10.0), {{1.0, true, 0.0}}), Looks(10, 1.0, 200.0, 10.0)), 0, StallJudge::kGoing},
};

void PrintTo(const JudgeCase& c, std::ostream* os) { *os << c.name; }

class StallJudgeRule : public testing::TestWithParam<JudgeCase> {};

TEST_P(StallJudgeRule, FiresAtItsLook)
{
    const JudgeCase& c = GetParam();
    StallJudge judge({10.0, 100.0, 1000});
    int firedAt = 0;
    StallJudge::Verdict verdict = StallJudge::kGoing;
    for (size_t i = 0; i < c.looks.size() && firedAt == 0; ++i) {
        verdict = judge.Look(c.looks[i].seconds, c.looks[i].progressed, c.looks[i].cpu);
        firedAt = verdict != StallJudge::kGoing ? int(i) + 1 : 0;
    }
    EXPECT_EQ(firedAt, c.firesAt);
    EXPECT_EQ(verdict, c.verdict);
}

INSTANTIATE_TEST_SUITE_P(Cases, StallJudgeRule, testing::ValuesIn(kJudgeCases),
                         [](const testing::TestParamInfo<JudgeCase>& i) { return std::string(i.param.name); });

double CpuSeconds()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void Spin(double cpuSeconds)
{
    volatile unsigned long n = 0;
    while (CpuSeconds() < cpuSeconds) {
        n = n + 1;
    }
}

struct Ended {
    int status = 0;
    std::string err;
};

// body runs in a child process with its standard error on a pipe; waits for the child's end (a net
// that never fires leaves this test program's own net to end the run).
template <typename Body>
Ended RunChild(Body body)
{
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        dup2(fds[1], 2);
        body();
        _exit(0);
    }
    close(fds[1]);
    Ended e;
    char buf[512];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) {
        e.err.append(buf, size_t(n));
    }
    close(fds[0]);
    EXPECT_EQ(waitpid(child, &e.status, 0), child);
    return e;
}

// Whether a process has ended (gone, or a zombie its parent has not reaped yet).
bool Gone(pid_t pid)
{
    char path[64], stat[512] = {};
    snprintf(path, sizeof path, "/proc/%d/stat", int(pid));
    FILE* f = fopen(path, "r");
    if (f == nullptr) {
        return true;
    }
    const size_t n = fread(stat, 1, sizeof stat - 1, f);
    fclose(f);
    const std::string s(stat, n);
    const size_t close = s.rfind(')');
    return close == std::string::npos || close + 2 >= s.size() || s[close + 2] == 'Z' || s[close + 2] == 'X';
}

TEST(StallNet, EndsAStoppedProgramAndTheProcessesItStarted)
{
    int pids[2];
    ASSERT_EQ(pipe(pids), 0);
    const Ended e = RunChild([&] {
        const pid_t sleeper = fork();
        if (sleeper == 0) {
            pause();
            _exit(0);
        }
        if (write(pids[1], &sleeper, sizeof sleeper) != ssize_t(sizeof sleeper)) {
            _exit(1);
        }
        wztest::StallNet_Start({2.0, 1e9, 100});
        wztest::StallNet_Progress("Suite.Waiting");
        int status = 0;
        waitpid(sleeper, &status, 0); // nothing ends it but the net, which then ends this program
        pause();
    });
    pid_t sleeper = 0;
    ASSERT_EQ(read(pids[0], &sleeper, sizeof sleeper), ssize_t(sizeof sleeper));
    close(pids[0]);
    close(pids[1]);
    ASSERT_TRUE(WIFEXITED(e.status)) << e.err;
    EXPECT_EQ(WEXITSTATUS(e.status), wztest::kStallExit) << e.err;
    EXPECT_NE(e.err.find("stopped: no progress for 2 s"), std::string::npos) << e.err;
    EXPECT_NE(e.err.find("in Suite.Waiting"), std::string::npos) << e.err;
    while (!Gone(sleeper)) {
        usleep(10000); // SIGKILL sent: its end is the scheduler's
    }
}

TEST(StallNet, LeavesAProgramThatWaitsForAProcessThatWorks)
{
    const Ended e = RunChild([] {
        wztest::StallNet_Start({2.0, 1e9, 100});
        const pid_t worker = fork();
        if (worker == 0) {
            Spin(2.5); // beyond the stop's limit, counted in its CPU (longer still on a busy machine)
            _exit(0);
        }
        int status = 0;
        waitpid(worker, &status, 0);
        wztest::StallNet_Stop();
    });
    ASSERT_TRUE(WIFEXITED(e.status)) << e.err;
    EXPECT_EQ(WEXITSTATUS(e.status), 0) << e.err;
}

TEST(StallNet, EndsALoopWithoutProgress)
{
    const Ended e = RunChild([] {
        wztest::StallNet_Start({1e9, 0.5, 100});
        wztest::StallNet_Progress("Suite.Loops");
        Spin(1e9);
    });
    ASSERT_TRUE(WIFEXITED(e.status)) << e.err;
    EXPECT_EQ(WEXITSTATUS(e.status), wztest::kStallExit) << e.err;
    EXPECT_NE(e.err.find("loops: no progress while its processes used"), std::string::npos) << e.err;
    EXPECT_NE(e.err.find("in Suite.Loops"), std::string::npos) << e.err;
}

} // namespace
