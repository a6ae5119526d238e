// proctree.h -- the processes below a process and their threads, as the kernel lists them (/proc);
// a child tied to its parent
#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace wztest {

// The processes below root, children before their children (none when it is gone).
std::vector<pid_t> ProcessesBelow(pid_t root);
// The threads of a process (none when it is gone).
std::vector<pid_t> ThreadsOf(pid_t pid);
// A thread's state letter (R running or runnable, S sleeping, D waiting for a device ...) and its
// name; state 0 when it is gone.
struct ThreadState {
    char state = 0;
    std::string name;
};
ThreadState StateOf(pid_t pid, pid_t tid);

// In a child between fork and exec: the kernel sends it SIGTERM when the thread that forked it ends
// (the test program's end, whatever signal ends it), so that nothing a test starts outlives it; a
// parent already gone ends the child at once. The child keeps it across exec: a script then ends
// what it started (scripts/env.sh, WZ_TIED). Only async-signal-safe calls.
void TieToParent(pid_t parent);

} // namespace wztest
