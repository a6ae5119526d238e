// main.cpp -- the game program wzsatl_corv
#include <cstdio>
#include <string>

#include "program/myapp.h"
#include "program/program.h"

#ifndef WZ_CABINET
#include "program/devharness.h"
#endif

int main(int argc, char** argv)
{
    // An argument the program does not take stops it before anything starts.
    std::string why;
    if (!App_CheckArgs(argc, argv, &why)) {
        fprintf(stderr, "wzsatl_corv: %s\n%s", why.c_str(), APP_USAGE);
        return APP_EXIT_USAGE;
    }
#ifndef WZ_CABINET
    DevHarness_BeforeDriver();
#endif
    // Before any thread starts: the termination signals go to a watcher thread, not to a handler.
    App_CatchSignals();
#ifndef WZ_CABINET
    DevHarness_Start();
#endif
    const int rc = App_Main(argc, argv);
#ifndef WZ_CABINET
    DevHarness_End();
#endif
    return rc;
}
