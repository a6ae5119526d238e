// main.cpp -- wzmatchd, the match daemon
//   wzmatchd [-p port] [-w workers] [-s 0|1] [-r seed] [-f frames] [-a]
//     -p  the port, 0-65535 (30037; 0: any free one, printed on standard output)
//     -w  worker threads, 1-64 (8)
//     -s  scrambled payloads, 0 or 1 (1, as the front servers send them)
//     -r  seed of the members' seeds (0: from the system)
//     -f  the file of a store's frame count (host/framecount.h): the stages, sessions and passes
//         count its frames (scripts/store.sh --frame-step), not the machine's clock
//     -a  listen on every address (default: 127.0.0.1 only)
//   wzmatchd --help   what the options mean
// A bad option is named, with the options' help, and ends with 2. Runs until SIGTERM or SIGINT.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <pthread.h>
#include <string>
#include <sys/resource.h>

#include "network/server/matchd/matchd.h"

int main(int argc, char** argv)
{
    if (argc == 2 && (strcmp(argv[1], "--help") == 0 || strcmp(argv[1], "-h") == 0)) {
        fputs(Matchd_Help().c_str(), stdout);
        return 0;
    }
    CMatchd::Options options;
    bool any = false;
    std::string why;
    if (!Matchd_ParseOptions(argc - 1, argv + 1, &options, &any, &why)) {
        fprintf(stderr, "wzmatchd: %s\n%s", why.c_str(), Matchd_Help().c_str());
        return 2;
    }
    // Every peer holds a descriptor: as many as the system allows.
    struct rlimit files;
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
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
