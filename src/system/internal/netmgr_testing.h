// netmgr_testing.h -- a cabinet's network manager against the stand-in store master, found through
// the IP SEARCH responder, frame by frame on the manual clock (tests only)
#pragma once

#include <functional>
#include <gtest/gtest.h>

#include "hostsim/master/fakemaster.h"
#include "hostsim/sim_store.h"
#include "netcmd/netkinds.h"
#include "netcmd/netrequest.h"
#include "network/client/net_master_client.h"
#include "network/system/net_testing.h"
#include "system/masterlink.h"
#include "system/netmgr.h"
#include "system/netsettings.h"
#include "testing/testing.h"

namespace nettest_sys {

constexpr int64_t kSec = 1000000;

using nettest::WaitFor;

// Endpoints that find the store master through the responder: everything on 127.0.0.1.
class StoreEndpoints {
public:
    StoreEndpoints(int searchPort, int masterPort)
    {
        NetEndpoints e = NetMgr_GetEndpoints();
        e.searchPort = searchPort;
        e.masterPort = masterPort;
        e.enumPort = 1;
        NetMgr_SetEndpoints(&e);
    }
    ~StoreEndpoints() { NetMgr_SetEndpoints(nullptr); }
    StoreEndpoints(const StoreEndpoints&) = delete;
    StoreEndpoints& operator=(const StoreEndpoints&) = delete;
};

class StoreFixture : public testing::Test {
protected:
    StoreFixture()
    {
        m_master.OnCode(16, {{16, CFakeStoreMaster::Pack("C", 2)}});
        NetMgr_SetServerStatus(1);
        NetMgr_Create();
    }
    ~StoreFixture() override
    {
        NetMgr_Destroy();
        NetMgr_SetServerStatus(0);
    }
    void Frame() { NetMgr_Update(); }
    // Runs frames until cond holds (the peers answer on threads of their own).
    void FrameUntil(const std::function<bool()>& cond)
    {
        WaitFor([&] {
            Frame();
            return cond();
        });
    }
    // Runs at most `frames` frames until cond holds, each frame's sends settled before cond is
    // read: false when it never held, so a request that never comes fails by frames.
    bool FramesUntil(int frames, const std::function<bool()>& cond)
    {
        for (int i = 0; i < frames; ++i) {
            Frame();
            nettest::Settle();
            if (cond()) {
                return true;
            }
        }
        return false;
    }
    std::vector<CFakeStoreMaster::Request> RequestsOf(int code) { return m_master.RequestsOf(code); }
    CNetMasterLink& Link() { return *NetMgr_GetLink(); }

    wztest::ScopedManualClock m_clock{int64_t(1236182523) * kSec};
    CFakeStoreMaster m_master;
    CSimIpSearchResponder m_search{"127.0.0.1 store-master"};
    StoreEndpoints m_endpoints{m_search.Port(), m_master.Port()};
};

} // namespace nettest_sys
