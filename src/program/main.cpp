// main.cpp -- the game program wzsatl_corv
#include "program/myapp.h"
#include "program/program.h"

#ifndef WZ_CABINET
#include <arpa/inet.h>
#include <cstdio>
#include <memory>

#include "host/sysroot.h"
#include "hostsim/hostsim.h"
#include "hostsim/sim_icreader.h"
#include "hostsim/sim_store.h"
#include "hostsim/sim_touchpanel.h"
#include "system/netsettings.h"

namespace {

// The store around the simulated cabinet, all of it on 127.0.0.1: the IP SEARCH responder names
// the store master's address, the operator's service answers the login and the centre file. The
// cabinet's own addresses (its lease on 192.168.41.0/24, the store router) are table data.
struct DevStore {
    DevStore()
    {
        const NetEndpoints& e = NetMgr_GetEndpoints();
        search = std::make_unique<CSimIpSearchResponder>("127.0.0.1", e.searchPort);
        service = std::make_unique<CSimService>("host=127.0.0.1\nname=DEVELOPMENT\nregion0=13\nplace_id=0001\n",
                                                "center=127.0.0.1\ndeliver=127.0.0.1\n", e.webPort);
        HostSim_DhcpSetLease({inet_addr("192.168.41.20"), inet_addr("255.255.255.0"), inet_addr("192.168.41.1"),
                              inet_addr("192.168.41.1"), 0},
                             true);
        SysRoot_MakeDirs("/etc");
        if (FILE* f = fopen(SysRoot_Path("/etc/hosts").c_str(), "w")) {
            fprintf(f, "127.0.0.1 localhost\n192.168.41.1 %s\n127.0.0.1 %s %s\n", NetMgr_HostName(NETHOST_ROUTER),
                    NetMgr_HostName(NETHOST_SERVICE), NetMgr_HostName(NETHOST_GAMEWEB));
            fclose(f);
        }
    }
    std::unique_ptr<CSimIpSearchResponder> search;
    std::unique_ptr<CSimService> service;
};

} // namespace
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
    DevStore store;
#endif
    const int rc = App_Main(argc, argv);
#ifndef WZ_CABINET
    HostSim_TouchPanelDetach();
    SimIcReader_Stop();
#endif
    return rc;
}
