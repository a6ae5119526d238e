// stallnet_main.cpp -- wzstallnet COMMAND [ARG...]: runs the command under the stall net
// (stallnet.h), for the CTest entries that run a script (the format and layer checks): the command's
// exit status, or kStallExit when the net ended it. The command's CPU is its progress.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>

#include "testing/proctree.h"
#include "testing/stallnet.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: wzstallnet COMMAND [ARG...]\n");
        return 2;
    }
    wztest::TieToParent(getppid());
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child < 0) {
        fprintf(stderr, "wzstallnet: fork: %s\n", strerror(errno));
        return 2;
    }
    if (child == 0) {
        wztest::TieToParent(parent);
        execvp(argv[1], argv + 1);
        fprintf(stderr, "wzstallnet: %s: %s\n", argv[1], strerror(errno));
        _exit(127);
    }
    wztest::StallNet_Start();
    wztest::StallNet_Progress(argv[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    wztest::StallNet_Stop();
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
