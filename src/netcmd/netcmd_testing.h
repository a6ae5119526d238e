// netcmd_testing.h -- a cabinet's network manager and store-master link against the stand-in
// store master, frame by frame on the manual clock (tests only)
#pragma once

#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <time.h>
#include <vector>

#include "app/links.h"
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
// Failed connection attempts a link is given before the test gives up on it.
constexpr int kLinkAttempts = 5;
// Frames a test runs for a network answer before it gives up: every frame ends with the network
// settled, so an answer that is coming comes within a frame or two.
constexpr int kFramesMax = 1000;
// A request code no cabinet sends: the settling round trip's, answered at once by the master's tap.
constexpr int kSettleCode = 255;
constexpr const char* kSettleLayout = NET_LAYOUT_HEADER "255E";

// Waits until cond holds: for what another thread or process surely does (a connection made or
// lost, a message on its way), however slow the machine. No budget: a wait that nothing ends is
// the stall net's (src/testing/stallnet.h).
inline void WaitFor(const std::function<bool()>& cond)
{
    struct timespec step = {0, 1000000};
    while (!cond()) {
        nanosleep(&step, nullptr);
    }
}

// Frames (frame) until the link is online. A connect on the loopback ends by itself (the kernel
// answers it), so each attempt is waited for as long as it takes; one that failed is tried again
// at once, the clock moving past the link's retry delay, kLinkAttempts times at most.
inline bool LinkUp(CNetMasterLink& link, wztest::ScopedManualClock& clock, const std::function<void()>& frame)
{
    int failed = 0;
    bool trying = false;
    WaitFor([&] {
        frame();
        const int32_t state = link.GetState();
        if (state == NETLINK_ONLINE) {
            return true;
        }
        if (state != NETLINK_OFFLINE) {
            trying = true;
        } else if (trying) {
            trying = false;
            ++failed;
            clock.Advance(CNetMasterLink::RETRY_DELAY);
        }
        return failed >= kLinkAttempts;
    });
    return link.GetState() == NETLINK_ONLINE;
}

// A round trip on the link to the master's connection `peer`: once it is back, the master has
// taken everything the cabinet sent before, and everything it answered, pushed or was told to send
// before it answered the round trip is in the cabinet's queues. False when the link cannot send,
// or when the master has no such connection (any more: it took it in before).
inline bool RoundTrip(CNetMasterLink& link, CFakeStoreMaster& master, int peer)
{
    int id = 0;
    if (link.Send(&id, kSettleLayout) != 1) {
        return false;
    }
    bool back = false;
    WaitFor([&] { return (back = link.HasReply(id) == 1) || !master.HasPeer(peer); });
    if (back) {
        link.Recv(id, kSettleLayout);
    }
    return back;
}

// The master's tap that answers the round trips.
inline void AnswerRoundTrips(CFakeStoreMaster& master)
{
    master.SetTap(kSettleCode, [](const CFakeStoreMaster::Request&, std::vector<CFakeStoreMaster::Reply>& replies) {
        replies.push_back({kSettleCode, ""});
        return true;
    });
}

// Message bytes after the 8-byte header: the command byte and the body.
inline std::string CodeAndBody(const CFakeStoreMaster::Request& r) { return r.message.substr(NET_MSG_HEADER_SIZE); }

// The network manager's link to a stand-in master, frame by frame on the manual clock. The test's
// frames end with the network settled (a round trip), so what a frame sends is answered before the
// next one begins, whatever the machine's speed.
class LinkFixture : public testing::Test {
protected:
    void SetUp() override
    {
        m_master.OnCode(16, {{16, CFakeStoreMaster::Pack("C", 1)}}); // the link's status probe
        AnswerRoundTrips(m_master);
        NetMgr_SetServerStatus(1); // as after the login
        NetMgr_Create();
        NetMgr_SetMasterAddress("127.0.0.1", m_master.Port(), 1);
        ASSERT_TRUE(LinkUp(Link(), m_clock, [] { NetMgr_Update(); }))
            << "the link comes up (link state " << Link().GetState() << ", " << m_master.PeerCount()
            << " cabinets at the master)";
        // A connect ends before the master's thread has taken the connection in.
        WaitFor([&] { return m_master.HasPeer(0); });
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

    CNetMasterLink& Link() { return *NetMgr_GetLink(); }
    CNetRequestQueue& Queue() { return *Link().GetQueue(); }
    void Frame() { NetMgr_Update(); }

    // Everything the cabinet sent before this call has reached the master and been answered, and
    // everything the master sent before is in the cabinet's queues. Once the master has dropped
    // the link: the cabinet has seen the loss (its frames run until it has).
    void Sync()
    {
        if (!RoundTrip(Link(), m_master, 0) && NetMgr_IsOnline() == 1 && !m_master.IsConnected()) {
            WaitFor([&] {
                Frame();
                return NetMgr_IsOnline() == 0;
            });
        }
    }
    // The same behind a CLEANUP (a frame sends it), which the master must have received.
    void SyncUp()
    {
        const size_t n = RequestsOf(17).size();
        NetCmd_RequestCleanup();
        Frame();
        ASSERT_TRUE(WaitRequestOf(17, n + 1));
    }
    // Runs frames (frame), each followed by a Sync, until cond holds, at most `frames`; no frame
    // runs after the one that met it, which might undo it (a record sent, a slot freed).
    bool FramesUntil(const std::function<void()>& frame, const std::function<bool()>& cond, int frames = kFramesMax)
    {
        for (int i = 0; i < frames && !HasFatalFailure(); ++i) {
            frame();
            Sync();
            if (cond()) {
                return true;
            }
        }
        return false;
    }
    // The same with the network manager's frame (the master answers on its own thread).
    bool FrameUntil(const std::function<bool()>& cond, int frames = kFramesMax)
    {
        return FramesUntil([&] { Frame(); }, cond, frames);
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
    // At least n requests of the code have reached the master (of what the cabinet sent so far).
    bool WaitRequestOf(int code, size_t n = 1)
    {
        Sync();
        return RequestsOf(code).size() >= n;
    }

    wztest::ScopedManualClock m_clock{int64_t(1236182523) * kSec};
    CFakeStoreMaster m_master;
};

} // namespace netcmdtest
