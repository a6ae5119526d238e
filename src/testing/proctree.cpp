// proctree.cpp -- the processes below a process and their threads; a child tied to its parent (proctree.h)
#include "testing/proctree.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace wztest {

namespace {

// A /proc file's first bytes, read with plain calls.
ssize_t ReadSmall(const char* path, char* buf, size_t size)
{
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return -1;
    }
    // One byte is held back for the terminator, so a file longer than size - 1 bytes is cut there
    // and the caller sees only its start.
    const ssize_t n = read(fd, buf, size - 1);
    close(fd);
    buf[n > 0 ? n : 0] = '\0';
    return n;
}

} // namespace

std::vector<pid_t> ThreadsOf(pid_t pid)
{
    std::vector<pid_t> threads;
    char path[64];
    snprintf(path, sizeof path, "/proc/%d/task", int(pid));
    if (DIR* d = opendir(path)) {
        while (const dirent* e = readdir(d)) {
            if (e->d_name[0] != '.') {
                threads.push_back(pid_t(atoi(e->d_name)));
            }
        }
        closedir(d);
    }
    return threads;
}

std::vector<pid_t> ProcessesBelow(pid_t root)
{
    std::vector<pid_t> below;
    std::vector<pid_t> parents{root};
    // The list grows while it is walked: each child found is appended and later searched for its
    // own children. The loop goes by index because push_back may move the elements.
    for (size_t i = 0; i < parents.size(); ++i) {
        // The kernel lists a child under the thread that forked it, so the main thread's list
        // alone would miss children started by other threads.
        for (pid_t tid : ThreadsOf(parents[i])) {
            char file[96], list[4096];
            snprintf(file, sizeof file, "/proc/%d/task/%d/children", int(parents[i]), int(tid));
            if (ReadSmall(file, list, sizeof list) <= 0) {
                continue;
            }
            for (char* p = list; *p != '\0';) {
                char* end = nullptr;
                const long child = strtol(p, &end, 10);
                // strtol leaves end at p when no number is left, as after the space behind the
                // last pid; without this exit the loop would never finish.
                if (end == p) {
                    break;
                }
                below.push_back(pid_t(child));
                parents.push_back(pid_t(child));
                p = end;
            }
        }
    }
    return below;
}

void TieToParent(pid_t parent)
{
    // The signal is requested before the parent is checked. A parent that ended before the request
    // sends nothing, but getppid() then no longer returns its pid, so the child exits with 126.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) {
        _exit(126);
    }
}

ThreadState StateOf(pid_t pid, pid_t tid)
{
    char path[96], stat[512];
    snprintf(path, sizeof path, "/proc/%d/task/%d/stat", int(pid), int(tid));
    ThreadState s;
    if (ReadSmall(path, stat, sizeof stat) <= 0) {
        return s;
    }
    // "tid (name) S ...": the name may hold spaces and brackets; the state follows the last ')'.
    const char* open = strchr(stat, '(');
    const char* close = strrchr(stat, ')');
    if (open == nullptr || close == nullptr || close < open || close[1] != ' ') {
        return s;
    }
    s.name.assign(open + 1, close);
    // The check above found a space at close[1], so close[2] is at worst the terminator, which
    // reads as state 0.
    s.state = close[2];
    return s;
}

} // namespace wztest
