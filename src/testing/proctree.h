// proctree.h -- the processes below a process and their threads, as the kernel lists them (/proc)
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

} // namespace wztest
