// netcmd_testing.h -- a cabinet's network manager and store-master link against the stand-in
// store master, frame by frame on the manual clock (tests only)
#pragma once

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <time.h>

#include "hostsim/master/fakemaster.h"
#include "netcmd/netkinds.h"
#include "netcmd/netrequest.h"
#include "network/client/net_master_client.h"
#include "network/system/net_msg_header.h"
#include "system/masterlink.h"
#include "system/netmgr.h"
#include "testing/testing.h"

namespace netcmdtest {

constexpr int64_t kSec = 1000000;
constexpr int kSyncId = 9999;      // a send id the cabinet never reaches in a test
constexpr int kLinkUpMs = 20000;   // a loaded machine may take seconds to connect
constexpr int kLinkRetryMs = 2000; // real time before a stuck attempt is timed out

// Waits really (1 ms steps, at most ms) until cond holds.
inline bool WaitFor(const std::function<bool()>& cond, int ms = 5000)
{
    struct timespec step = {0, 1000000};
    for (int i = 0; i < ms && !cond(); ++i) {
        nanosleep(&step, nullptr);
    }
    return cond();
}

// Runs a frame and asks cond, in real 1 ms steps (at most ms), until cond holds; no frame runs
// after the one that met it, which might undo it (a record sent, a slot freed).
inline bool FramesUntil(const std::function<void()>& frame, const std::function<bool()>& cond, int ms = 5000)
{
    struct timespec step = {0, 1000000};
    for (int i = 0; i < ms; ++i) {
        frame();
        if (cond()) {
            return true;
        }
        nanosleep(&step, nullptr);
    }
    return false;
}

// Message bytes after the 8-byte header: the command byte and the body.
inline std::string CodeAndBody(const CFakeStoreMaster::Request& r) { return r.message.substr(NET_MSG_HEADER_SIZE); }

class LinkFixture : public testing::Test {
protected:
    void SetUp() override
    {
        m_master.OnCode(16, {{16, CFakeStoreMaster::Pack("C", 1)}}); // the link's status probe
        NetMgr_SetServerStatus(1);                                   // as after the login
        NetMgr_Create();
        NetMgr_SetMasterAddress("127.0.0.1", m_master.Port(), 1);
        ASSERT_TRUE(LinkComesUp()) << "the link comes up (link state " << Link().GetState() << ", "
                                   << m_master.PeerCount() << " cabinets at the master)";
        // The link's status probe on arrival: sent, answered, its slot free again.
        ASSERT_TRUE(FrameUntil([&] { return !RequestsOf(16).empty(); }));
        Sync();
        Frame();
        Frame();
    }
    void TearDown() override
    {
        NetMgr_Destroy();
        NetMgr_SetServerStatus(0);
    }

    // The connection attempt times out on the clock the test holds: when it has not finished
    // after a while of real time, the clock moves past its time limit so the link tries again.
    bool LinkComesUp()
    {
        for (int waited = 0; waited < kLinkUpMs; waited += kLinkRetryMs) {
            if (WaitFor(
                    [&] {
                        NetMgr_Update();
                        return NetMgr_IsOnline() == 1;
                    },
                    kLinkRetryMs)) {
                return true;
            }
            m_clock.Advance(int64_t(NET_MASTER_CONNECT_TIMEOUT + 1) * kSec);
        }
        return false;
    }
    CNetMasterLink& Link() { return *NetMgr_GetLink(); }
    CNetRequestQueue& Queue() { return *Link().GetQueue(); }
    void Frame() { NetMgr_Update(); }

    // Everything the master sent before this call has reached the cabinet's queues.
    void Sync()
    {
        m_master.SendTo(kSyncId, {99, ""});
        ASSERT_TRUE(WaitFor([&] { return Link().HasReply(kSyncId) == 1; }));
        Link().Recv(kSyncId, NET_LAYOUT_HEADER "99E");
    }
    // Everything the cabinet sent before this call has reached the master (a CLEANUP behind it).
    void SyncUp()
    {
        const size_t n = RequestsOf(17).size();
        NetCmd_RequestCleanup();
        Frame();
        ASSERT_TRUE(WaitRequestOf(17, n + 1));
    }
    // Runs frames until cond holds (the master answers on its own thread).
    bool FrameUntil(const std::function<bool()>& cond)
    {
        return WaitFor([&] {
            Frame();
            return cond();
        });
    }
    // Moves the clock second by second, keeping the link alive and running a frame each time.
    void Seconds(int n)
    {
        for (int i = 0; i < n; ++i) {
            m_clock.Advance(kSec);
            Sync();
            Frame();
        }
    }
    // The requests of one command code the master has received.
    std::vector<CFakeStoreMaster::Request> RequestsOf(int code) { return m_master.RequestsOf(code); }
    bool WaitRequestOf(int code, size_t n = 1)
    {
        return WaitFor([&] { return RequestsOf(code).size() >= n; });
    }

    wztest::ScopedManualClock m_clock{int64_t(1236182523) * kSec};
    CFakeStoreMaster m_master;
};

} // namespace netcmdtest
