// xvfb_testing.cpp -- a private X server for a test program: Xvfb with GLX on a free display number
#include "testing/xvfb_testing.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "testing/proctree.h"

namespace wztest {

namespace {

// The child: the display number goes to descriptor 3, everything else the server says to nowhere
// (it must not hold the test runner's output pipes open).
[[noreturn]] void ExecServer(int reportFd, pid_t parent, const char* geometry)
{
    TieToParent(parent);
    // The server keeps its own process group: a Ctrl-C meant for the tests reaches it through
    // the parent's death, after the tests have shut down.
    setpgid(0, 0);
    if (reportFd != 3) {
        dup2(reportFd, 3);
        close(reportFd);
    }
    const int null = open("/dev/null", O_RDWR);
    dup2(null, 0);
    dup2(null, 1);
    dup2(null, 2);
    // -noreset: programs connect one after another; a server that resets when the last one leaves
    // refuses the next while it starts over.
    execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", geometry, "+extension", "GLX", "-nolisten", "tcp",
           "-noreset", static_cast<char*>(nullptr));
    _exit(127);
}

std::string ExitText(int status)
{
    if (WIFEXITED(status)) {
        return WEXITSTATUS(status) == 127 ? std::string("Xvfb could not be started (is it installed?)")
                                          : "Xvfb exited with status " + std::to_string(WEXITSTATUS(status));
    }
    if (WIFSIGNALED(status)) return "Xvfb ended by signal " + std::to_string(WTERMSIG(status));
    return "Xvfb ended";
}

bool StartOnce(const char* geometry, XvfbServer* out, std::string* error, int seconds, bool* retry)
{
    *retry = false;
    int fds[2];
    if (pipe(fds) != 0) {
        *error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0) {
        *error = std::string("fork: ") + std::strerror(errno);
        close(fds[0]);
        close(fds[1]);
        return false;
    }
    if (pid == 0) {
        close(fds[0]);
        ExecServer(fds[1], parent, geometry);
    }
    close(fds[1]);

    // The server writes its display number once it accepts connections.
    std::string number;
    bool done = false;
    bool closed = false;
    for (int waited = 0; !done && !closed && waited < seconds * 10;) {
        pollfd p = {fds[0], POLLIN, 0};
        const int r = poll(&p, 1, 100);
        if (r < 0 && errno == EINTR) continue;
        if (r == 0) {
            ++waited;
            continue;
        }
        char buf[32];
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) { // the server closed it: it ended, or it never started
            closed = true;
            break;
        }
        number.append(buf, size_t(n));
        done = number.find('\n') != std::string::npos;
    }
    close(fds[0]);
    if (!done) {
        int status = 0;
        // A closed pipe means the server is exiting: its end may not be visible to waitpid yet.
        if (waitpid(pid, &status, closed ? 0 : WNOHANG) == pid) {
            *error = ExitText(status);
            // Servers starting at once may pick the same free display number: the loser exits.
            *retry = !(WIFEXITED(status) && WEXITSTATUS(status) == 127);
        } else {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            *error = "Xvfb did not report a display within " + std::to_string(seconds) + " s";
        }
        return false;
    }
    out->pid = pid;
    out->name = ":" + number.substr(0, number.find('\n'));
    return true;
}

} // namespace

bool StartXvfb(const char* geometry, XvfbServer* out, std::string* error, int seconds)
{
    bool retry = true;
    for (int attempt = 0; attempt < 3 && retry; ++attempt) {
        if (StartOnce(geometry, out, error, seconds, &retry)) return true;
    }
    return false;
}

void StopXvfb(XvfbServer* server)
{
    if (server->pid > 0) {
        kill(server->pid, SIGTERM);
        waitpid(server->pid, nullptr, 0);
    }
    server->pid = -1;
    server->name.clear();
}

} // namespace wztest
