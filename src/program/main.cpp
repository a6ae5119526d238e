// main.cpp -- the game program wzsatl_corv
#include "program/myapp.h"
#include "program/program.h"

#ifndef WZ_CABINET
#include "program/devharness.h"
#endif

int main(int argc, char** argv)
{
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
