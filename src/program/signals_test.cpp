// signals_test.cpp -- the program's termination signals taken by the watcher thread main starts
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/appmain.h"
#include "framework/app/vqapp.h"
#include "program/myapp.h"

namespace {

// Runs body in a process of its own (the watcher blocks the signals for good); the wait status.
template <class Body>
int InChild(Body body)
{
    const pid_t pid = fork();
    if (pid == 0) {
        _exit(body());
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return status;
}

TEST(SignalWatcher, BeforeTheHandlersAreInstalledASignalEndsTheProcessAsByDefault)
{
    for (int sig : {SIGINT, SIGTERM}) {
        const int status = InChild([sig] {
            signal(sig, SIG_IGN); // as a script's background job starts
            App_CatchSignals();
            kill(getpid(), sig);
            sleep(20);
            return 0;
        });
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "signal " << sig << ", status " << status;
    }
}

TEST(SignalWatcher, OnceInstalledEachSignalRaisesTheQuitFlagAndTheProcessGoesOn)
{
    for (int sig : {SIGINT, SIGTERM}) {
        const int status = InChild([sig] {
            App_CatchSignals();
            VqAppBase app(nullptr, 0, 0, 0, 0, 0, 0, nullptr);
            App_SetQuitTarget(&app);
            App_InstallSignals();
            for (int round = 0; round < 2; ++round) { // the watcher goes on waiting after the first
                app.m_iQuit = 0;
                kill(getpid(), sig);
                for (int i = 0; i < 2000 && app.IsQuitRequested() == 0; ++i) {
                    usleep(10000);
                }
                if (app.IsQuitRequested() == 0) {
                    return 10 + round;
                }
            }
            App_SetQuitTarget(nullptr);
            return 0;
        });
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "signal " << sig << ", status " << status;
    }
}

} // namespace
