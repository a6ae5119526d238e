// main.cpp -- wzmatchd, the match daemon
//   wzmatchd [-p port] [-w workers] [-s 0|1] [-r seed] [-a]
//     -p  the port (30037; 0: any free one, printed on standard output)
//     -w  worker threads (8)
//     -s  scrambled payloads (1, as the front servers send them)
//     -r  seed of the members' seeds (0: from the system)
//     -a  listen on every address (default: 127.0.0.1 only)
// Runs until SIGTERM or SIGINT.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <pthread.h>
#include <unistd.h>

#include "network/server/matchd/matchd.h"

int main(int argc, char** argv)
{
    CMatchd::Options options;
    bool any = false;
    int c;
    while ((c = getopt(argc, argv, "p:w:s:r:a")) != -1) {
        switch (c) {
        case 'p': options.port = atoi(optarg); break;
        case 'w': options.workers = atoi(optarg) > 0 ? atoi(optarg) : MATCHD_WORKERS; break;
        case 's': options.scramble = atoi(optarg) != 0 ? 1 : 0; break;
        case 'r': options.seed = strtoull(optarg, nullptr, 0); break;
        case 'a': any = true; break;
        default: fprintf(stderr, "usage: wzmatchd [-p port] [-w workers] [-s 0|1] [-r seed] [-a]\n"); return 2;
        }
    }
    // The threads inherit the blocked signals; this thread takes them.
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    CMatchd daemon(options);
    if (!daemon.Start(any)) {
        return 1;
    }
    printf("wzmatchd: port %d\n", daemon.Port());
    fflush(stdout);
    sigdelset(&set, SIGPIPE);
    int sig = 0;
    sigwait(&set, &sig);
    daemon.Stop();
    return 0;
}
