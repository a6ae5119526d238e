// stallnet.h -- the net under every test run: a test program that stopped is ended, a slow one never
//
// A test's time is its frames or a manual clock, so no CTest entry has a limit of the machine's
// seconds: a loaded machine runs it slower, not wrong. What such a limit was for, a run that
// stopped (a wait nothing answers, a deadlock) or that loops, this net catches without a budget of
// how long a case takes. A thread of the test program looks once a second at its progress (a case
// begun or ended, a frame stepped: StallNet_Progress) and at the CPU that the program and every
// process below it used:
//   stopped  no progress while the net counted kStoppedSeconds of looks in which those processes
//            used next to no CPU (under a hundredth of a core): nothing runs that could end the
//            wait. A look counts two of its periods at most, so a program the machine left waiting
//            (every core busy, the whole process descheduled) is not counted idle for that time.
//   looping  no progress while those processes used kLoopingCpuSeconds of CPU (a busy machine
//            does not change the CPU a piece of work takes).
// Then it says so on standard error, naming what the program was doing, ends the processes below
// it and ends the program (exit status kStallExit). WZ_STALL_SECONDS and WZ_STALL_CPU_SECONDS
// change the two limits.
//
// Every test program runs under it: the GoogleTest programs from their start (stallwatch.cpp, with
// each case's start and end its progress), the fuzz replays from theirs (an input replayed its
// progress), and the script entries (the format and layer checks) under wzstallnet, which runs a
// command under the net.
#pragma once

#include <string>

namespace wztest {

// Beyond the roads' own detector (ProgramRun::kStallSeconds), which says more of where a road stopped.
constexpr double kStoppedSeconds = 600;
constexpr double kLoopingCpuSeconds = 3600;
constexpr int kStallExit = 3;

struct StallLimits {
    double stoppedSeconds = kStoppedSeconds;
    double loopingCpuSeconds = kLoopingCpuSeconds;
    int lookMs = 1000; // how often the net looks
};

// The net's rule, look by look (the thread feeds it; a test feeds it by hand).
class StallJudge {
public:
    enum Verdict { kGoing, kStopped, kLoops };
    explicit StallJudge(const StallLimits& limits) : m_limits(limits) {}
    // A look: the seconds since the last one, whether the program made progress since, and the CPU
    // seconds its processes have used so far (the program's but the net's own, and every process
    // below it).
    Verdict Look(double seconds, bool progressed, double cpu);
    double Idle() const { return m_idle; } // counted idle seconds since the last progress
    double Busy() const { return m_busy; } // CPU seconds used since the last progress

private:
    StallLimits m_limits;
    double m_idle = 0, m_busy = 0;
    double m_before = -1; // the CPU at the last look since the progress (-1: none yet)
};

// The limits, as the environment changes them (WZ_STALL_SECONDS, WZ_STALL_CPU_SECONDS).
StallLimits StallNet_Limits();
// Starts the net's thread for this process (again in a forked child: the thread of the parent's
// is not there). A second start in the same process changes nothing.
void StallNet_Start(const StallLimits& limits = StallNet_Limits());
// Stops the thread (before the program returns from main).
void StallNet_Stop();
// The program moved on; what it does now, when given, is what a stop names.
void StallNet_Progress();
void StallNet_Progress(const std::string& doing);
// The net's looks at the processes allocate their lists: a count of the heap's bytes (WzHeldBytes)
// holds this while it counts, so that no look is half done in the figure.
class StallNetQuiet {
public:
    StallNetQuiet();
    ~StallNetQuiet();
    StallNetQuiet(const StallNetQuiet&) = delete;
    StallNetQuiet& operator=(const StallNetQuiet&) = delete;
};

} // namespace wztest
