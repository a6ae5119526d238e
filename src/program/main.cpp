// main.cpp -- the game program wzsatl_corv
#include "program/myapp.h"
#include "program/program.h"

#ifndef WZ_CABINET
#include "hostsim/hostsim.h"
#include "hostsim/sim_icreader.h"
#include "hostsim/sim_touchpanel.h"
#endif

int main(int argc, char** argv)
{
    // Before any thread starts: the termination signals go to a watcher thread, not to a handler.
    App_CatchSignals();
#ifndef WZ_CABINET
    // A development build has no cabinet: it runs on the simulated one under its system root.
    HostSim_Install();
    SimIcReader_Start(true); // the card reader on its pty at /dev/tts/0
    // The simulated touch panel answers on its line from a thread of its own for the whole run.
    HostSim_TouchPanelAttach();
    HostSim_TouchPanelStartThread();
#endif
    const int rc = App_Main(argc, argv);
#ifndef WZ_CABINET
    HostSim_TouchPanelDetach();
    SimIcReader_Stop();
#endif
    return rc;
}
