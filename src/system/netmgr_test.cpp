// netmgr_test.cpp -- the store-master link by frames, the status table, the icons, the requests'
// doors and the resolver task
#include "system/netmgr.h"

#include <arpa/inet.h>
#include <cstdio>
#include <gtest/gtest.h>
#include <vector>

#include "app/links.h"
#include "app/services/reboot.h"
#include "app/sysinfo.h"
#include "framework/task/pntask.h"
#include "host/frameclock.h"
#include "host/sysroot.h"
#include "network/system/net_time.h"
#include "system/internal/netmgr_testing.h"
#include "testing/screenkit.h"

namespace {

using nettest_sys::kSec;
using nettest_sys::StoreFixture;
using nettest_sys::WaitFor;

// Gives the link tests a name of their own; the clock, the search responder and the fake store
// master come from StoreFixture.
class NetLink : public StoreFixture {};

// Follows the link from its first search to the first server type, then checks the ask interval
// from both sides: nothing after 7 s, one more ask at 8 s.
TEST_F(NetLink, SearchesConnectsAndAsksTheServerStatusEveryEightSeconds)
{
    std::vector<int32_t> states;
    FrameUntil([&] {
        // The condition doubles as a recorder: it notes a state only when it differs from the
        // last, so many frames in one state give one entry.
        if (states.empty() || states.back() != NetMgr_GetLinkState()) {
            states.push_back(NetMgr_GetLinkState());
        }
        return NetMgr_GetServerType() == 2;
    });
    EXPECT_EQ(states, (std::vector<int32_t>{NETLINK_SEARCH, NETLINK_CONNECT, NETLINK_ONLINE}));
    EXPECT_EQ(m_search.Count(), 1);
    EXPECT_STREQ(Link().GetMasterHost(), "127.0.0.1"); // the answer's first word
    EXPECT_EQ(RequestsOf(16).size(), 1u);

    // One second short of the interval; the 20 frames give a premature ask the chance to show
    // itself.
    m_clock.Advance(7 * kSec);
    for (int i = 0; i < 20; ++i) {
        Frame();
    }
    EXPECT_EQ(RequestsOf(16).size(), 1u);
    // 7 + 1 reaches the 8 s, and a single frame must then be enough to send the ask.
    m_clock.Advance(1 * kSec);
    Frame();
    // The ask reaches the master over a connection, so its arrival is awaited before the requests
    // are counted.
    EXPECT_TRUE(m_master.WaitRequests(2));
    EXPECT_EQ(RequestsOf(16).size(), 2u);
}

// A game root resets the request queue while the master has not yet answered a status ask: the
// dropped ask's status word is never written, and the link still asks every 8 s.
TEST_F(NetLink, AQueueResetDuringAStatusAskLeavesTheAsksGoingOn)
{
    FrameUntil([&] { return NetMgr_GetServerType() == 2; });
    m_master.OnCode(16, {}); // the next ask stays unanswered
    m_clock.Advance(8 * kSec);
    // The second ask must have reached the master before the reset, otherwise the reset would not
    // hit an ask still waiting for its reply.
    ASSERT_TRUE(FramesUntil(60, [&] { return RequestsOf(16).size() == 2; }));
    NetMgr_Reset();
    // The master answers again from here, but what the test needs is the third ask: a link still
    // waiting on the dropped one would never send it.
    m_master.OnCode(16, {{16, CFakeStoreMaster::Pack("C", 2)}});
    m_clock.Advance(8 * kSec);
    EXPECT_TRUE(FramesUntil(60, [&] { return RequestsOf(16).size() == 3; })) << "no ask within 60 frames of the 8 s";
}

// A program stepped in lock-step counts its frames: its status asks must come every 8 s of frames,
// as the client's silence limit counts, however little of the time since boot went by meanwhile.
TEST_F(NetLink, OnTheFrameClockTheStatusIsAskedEveryEightSecondsOfFrames)
{
    // Stopped however the test ends: the frame clock left on would stand still for the tests after.
    struct FrameClock {
        FrameClock() { FrameClock_Start(); }
        ~FrameClock() { FrameClock_Stop(); }
    } frameClock;
    FrameUntil([&] { return NetMgr_GetServerType() == 2; });
    // Counted here rather than assumed to be 1, so the checks below depend only on asks made after
    // this point.
    const size_t asked = RequestsOf(16).size();
    // 420 frames at 60 a second, passed on the frame clock alone; m_clock is not advanced in this
    // test.
    FrameClock_Pass(7 * 60);
    for (int i = 0; i < 20; ++i) {
        Frame();
    }
    EXPECT_EQ(RequestsOf(16).size(), asked) << "7 s of frames";
    FrameClock_Pass(1 * 60);
    Frame();
    EXPECT_TRUE(m_master.WaitRequests(int(asked) + 1));
    EXPECT_EQ(RequestsOf(16).size(), asked + 1) << "8 s of frames, the clock since boot standing";
}

// Drops the connection under an open request and checks every visible result of the loss: the
// record ends with -1, the status values fall to 0, sending is refused, and the next search keeps
// its 5 s distance.
TEST_F(NetLink, LossFailsTheWaitingSlotsAndTheNextSearchComesFiveSecondsLater)
{
    FrameUntil([&] { return NetMgr_GetServerType() == 2; });
    EXPECT_EQ(NetMgr_GetServerStatus(), 1) << "logged in, the link up";
    int32_t rtt[4] = {};
    ASSERT_EQ(NetMgr_Request(NETREQ_GET_RTT, rtt), 1); // the master never answers it
    // Once the master has seen the request it occupies a slot of the link, so the drop below tests
    // a slot waiting for a reply and not just a queued item.
    FrameUntil([&] { return !RequestsOf(89).empty(); });
    EXPECT_EQ(rtt[0], 0);

    m_master.Drop();
    FrameUntil([&] { return NetMgr_GetLinkState() == NETLINK_OFFLINE; });
    // The status word goes from 0, still pending, to -1, so a caller polling it does not wait
    // forever.
    EXPECT_EQ(rtt[0], -1);
    EXPECT_EQ(Link().HasReply(1), -1);
    EXPECT_EQ(Link().PeekCommand(1), -1);
    // 0 and not -1, because the manager still exists and only the link refuses.
    EXPECT_EQ(NetMgr_Send(nullptr, "2P2P1P2P1P17E"), 0);
    EXPECT_EQ(NetMgr_GetNetStatus(), 0);
    EXPECT_EQ(NetMgr_GetServerType(), 0);
    EXPECT_EQ(NetMgr_GetServerStatus(), 0) << "the link is down";

    // The connection thread closes in its own time (the link waits for it): once it has closed
    // and waits, a frame a second early finds the link still waiting.
    m_clock.Advance(4 * kSec);
    nettest::Settle();
    Frame();
    EXPECT_EQ(NetMgr_GetLinkState(), NETLINK_OFFLINE);
    // Together with the 4 s above this makes the 5 s after which the search may start.
    m_clock.Advance(1 * kSec);
    FrameUntil([] { return NetMgr_GetLinkState() == NETLINK_SEARCH; });
}

// Covers the three answers of NetMgr_Send: 0 before the link is ONLINE, 1 with a send id once it
// is, and -1 after the manager is gone.
TEST_F(NetLink, SendAnswersByTheManagerAndTheLink)
{
    EXPECT_EQ(NetMgr_Send(nullptr, "2P2P1P2P1P17E"), 0); // not ONLINE yet
    FrameUntil([&] { return NetMgr_GetLinkState() == NETLINK_ONLINE; });
    int sid = 0;
    // Five values for the five letters LLCCH that end the layout; the 66 before them is the code
    // under which the master files the message.
    EXPECT_EQ(NetMgr_Send(&sid, "2P2P1P2P1P66ELLCCH", 1, 2, 3, 4, 5), 1);
    EXPECT_NE(sid, 0);
    // Two requests: the link's own status ask and this message.
    ASSERT_TRUE(m_master.WaitRequests(2));
    ASSERT_EQ(RequestsOf(66).size(), 1u);
    EXPECT_EQ(RequestsOf(66)[0].sendId, sid);
    NetMgr_Destroy();
    EXPECT_EQ(NetMgr_Send(nullptr, "2P2P1P2P1P17E"), -1);
}

// A cancelled record is never written, whatever the use mode is when it is cancelled.
TEST_F(NetLink, CancelledRecordIsNeverWrittenEvenWithTheNetworkOff)
{
    FrameUntil([&] { return NetMgr_IsOnline() == 1; });
    int32_t rtt[4] = {};
    ASSERT_EQ(NetMgr_Request(NETREQ_GET_RTT, rtt), 1);
    FrameUntil([&] { return !RequestsOf(89).empty(); });
    // The send id is kept so that the master can still answer this very request after it was
    // cancelled.
    const int sid = RequestsOf(89)[0].sendId;
    NetMgr_SetMode(0);
    NetMgr_CancelRequest(NETREQ_GET_RTT, rtt);
    m_master.SendTo(sid, {89, CFakeStoreMaster::Pack("LL", 7, 8)});
    // With the mode raised again, only the cancellation can keep the late reply out of the record.
    NetMgr_SetMode(2);
    // Gives the late reply 50 frames to arrive; without them the checks could pass simply because
    // nothing had come in yet.
    for (int i = 0; i < 50; ++i) {
        Frame();
    }
    // Still 0: neither completed by the reply nor failed with -1.
    EXPECT_EQ(rtt[0], 0);
    EXPECT_EQ(rtt[2], 0);
}

// ---- the status as one table ----

struct StatusRow {
    const char* name;
    int32_t serverStatus, serverType, maintenance, notice, role, asked;
    // What the row expects after one frame; the fields above are the inputs.
    int32_t netStatus, useMode, online;
};

// Each limiting cause has a row of its own, so a failure names the cause. "asked for local" keeps
// online at 1, as the net status is 2 and the mode is not 0; "asked for none" has the same net
// status but mode 0, so online is 0. The first LIVE row asks for 0 and still gets 2.
const StatusRow kStatusRows[] = {
    {"all up", 1, 2, 0, 0, MACHINE_ROLE_DAREDAZUV, 2, 2, 2, 1},
    {"in-store servers", 1, 1, 0, 0, MACHINE_ROLE_DAREDAZUV, 2, 2, 2, 1},
    {"not logged in", 0, 2, 0, 0, MACHINE_ROLE_DAREDAZUV, 2, 1, 1, 0},
    {"no server type", 1, 0, 0, 0, MACHINE_ROLE_DAREDAZUV, 2, 1, 1, 0},
    {"maintenance", 1, 2, 1, 0, MACHINE_ROLE_DAREDAZUV, 2, 1, 1, 0},
    {"reboot notice", 1, 2, 0, 1, MACHINE_ROLE_DAREDAZUV, 2, 1, 1, 0},
    {"asked for local", 1, 2, 0, 0, MACHINE_ROLE_DAREDAZUV, 1, 2, 1, 1},
    {"asked for none", 1, 2, 0, 0, MACHINE_ROLE_DAREDAZUV, 0, 2, 0, 0},
    {"LIVE follows the status", 1, 2, 0, 0, MACHINE_ROLE_LIVE, 0, 2, 2, 1},
    {"LIVE limited", 0, 2, 0, 0, MACHINE_ROLE_LIVE, 2, 1, 1, 0},
};

struct IconCall {
    int32_t part, command, value;
};
// The recording lambdas capture nothing, so they reach the list through this function. It outlives
// a single test, which is why the fixture clears it.
std::vector<IconCall>& Icons()
{
    static std::vector<IconCall> calls;
    return calls;
}

// Replaces the general bar by a recorder that takes every value by returning 1, and puts the real
// links back afterwards so that later tests do not meet the recorder.
class NetStatus : public StoreFixture {
protected:
    NetStatus()
    {
        App_Links().GeneralBar_SendCommand = [](int32_t part, int32_t command, const GeneralBarParam* block) {
            Icons().push_back({part, command, block->value});
            return int32_t(1);
        };
        Icons().clear();
    }
    ~NetStatus() override { App_ResetLinks(); }
    // The next SERVER_STAT answers this type.
    void ServerType(int32_t type)
    {
        m_master.OnCode(16, {{16, CFakeStoreMaster::Pack("C", type)}});
        // A reply the master gave before the change may still be on its way: the next one counts.
        for (int asks = 0; asks < 3 && NetMgr_GetServerType() != type; ++asks) {
            const int32_t taken = Link().GetServerStatReplies();
            m_clock.Advance(8 * kSec);
            FrameUntil([&] { return Link().GetServerStatReplies() > taken; });
        }
        EXPECT_EQ(NetMgr_GetServerType(), type);
    }
    wztest::ScreenEnv m_env;
};

TEST_F(NetStatus, OneTableGivesNetStatusUseModeAndOnline)
{
    // The reboot scheduler is created for real so that the rows can set its two flags directly.
    RebootScheduler_Create(m_env.Controller());
    ASSERT_NE(RebootScheduler_Get(), nullptr);
    FrameUntil([&] { return NetMgr_GetLinkState() == NETLINK_ONLINE; });
    for (const StatusRow& row : kStatusRows) {
        SCOPED_TRACE(row.name);
        m_env.SetBoard("ABCD12345678901", row.role);
        // May run many frames, so it comes before the values the row sets directly; the single
        // Frame below then computes the status from all of them.
        ServerType(row.serverType);
        NetMgr_SetServerStatus(row.serverStatus);
        RebootScheduler_Get()->m_iMaintenance = row.maintenance;
        RebootScheduler_Get()->m_iNotice = row.notice;
        // Every row sets all six inputs, since the rows share one manager and would otherwise
        // inherit values from the row before.
        NetMgr_SetMode(row.asked);
        Frame();
        EXPECT_EQ(NetMgr_GetNetStatus(), row.netStatus);
        EXPECT_EQ(NetMgr_GetUseMode(), row.useMode);
        EXPECT_EQ(NetMgr_GetMode(), row.useMode);
        EXPECT_EQ(NetMgr_IsOnline(), row.online);
    }
    RebootScheduler_Get()->m_iMaintenance = 0;
    RebootScheduler_Get()->m_iNotice = 0;
}

// Three stages: the first frame shows all parts, a second frame without changes sends nothing, and
// afterwards exactly the changes appear, in order.
TEST_F(NetStatus, IconsShowNetStatusServerStatusAndBusyWhenTheyChange)
{
    Frame();
    ASSERT_EQ(Icons().size(), 3u);
    EXPECT_EQ(Icons()[0].part, 7);
    EXPECT_EQ(Icons()[0].value, 0);
    EXPECT_EQ(Icons()[1].part, 8);
    EXPECT_EQ(Icons()[1].value, 0) << "logged in, but the link not up yet";
    EXPECT_EQ(Icons()[2].part, 9);
    EXPECT_EQ(Icons()[2].value, 0);
    EXPECT_EQ(Icons()[0].command, GENERALBAR_CHANGE);
    Icons().clear();
    Frame();
    EXPECT_TRUE(Icons().empty()) << "nothing changed";

    FrameUntil([&] { return NetMgr_GetNetStatus() == 2; });
    // Both changes fall before the same frame, so the parts follow in index order: 7 drops to 1, 8
    // to 0, and 9 rises to 1.
    NetMgr_SetBusy(1);
    NetMgr_SetServerStatus(0);
    Frame();
    std::vector<int32_t> seen;
    for (const IconCall& c : Icons()) {
        // Part and value in one number: part 7 with value 1 becomes 71.
        seen.push_back(c.part * 10 + c.value);
    }
    // 7: 1 while the server type is unknown, 2 once it came, 1 again without the server status;
    // 8: 1 once the link is up, 0 again; 9: 1.
    EXPECT_EQ(seen, (std::vector<int32_t>{71, 81, 72, 71, 80, 91}));
    NetMgr_SetBusy(0);
}

TEST_F(NetStatus, AClosedPartGetsTheValueOnceItTakesIt)
{
    App_Links().GeneralBar_SendCommand = [](int32_t part, int32_t command, const GeneralBarParam* block) {
        Icons().push_back({part, command, block->value});
        // The call is recorded before it is judged. The first frame makes calls 1 to 3, all
        // refused; the second frame's part 7 is call 4 and is taken.
        return int32_t(part == 7 && Icons().size() > 3 ? 1 : 0);
    };
    Frame();
    Frame();
    int sevens = 0;
    for (const IconCall& c : Icons()) {
        sevens += c.part == 7 ? 1 : 0;
    }
    // One refused and one accepted.
    EXPECT_EQ(sevens, 2) << "sent again after a refusal";
    Icons().clear();
    Frame();
    // Parts 8 and 9 are still refused and keep coming, so only part 7 is checked for silence.
    for (const IconCall& c : Icons()) {
        EXPECT_NE(c.part, 7) << "taken: not sent again";
    }
}

// ---- the resolver task ----

TEST(NetResolveTask, AnswersOnlyWithTheManagerAndTheTask)
{
    wztest::ScopedSysRoot root;
    SysRoot_MakeDirs("/etc");
    FILE* f = fopen(SysRoot_Path("/etc/hosts").c_str(), "w");
    ASSERT_NE(f, nullptr);
    // Mixes a comment line, a space and a tab as separators, and a second name on one line, so
    // each form is read at least once.
    fprintf(f, "# the store\n192.168.41.1 tenpo-router\n127.0.0.1\tkestrel-service other-name\n");
    fclose(f);
    NetResolve_SetAddr(0);
    EXPECT_EQ(NetResolve_GetAddr("tenpo-router"), 0u) << "no task";

    PnTaskSystem system;
    PnTask parent(&system);
    NetResolve_Create(&parent);
    NetResolve_Create(&parent); // once
    ASSERT_NE(parent.GetFirstChild(), nullptr);
    // A single child shows that the second NetResolve_Create built nothing.
    EXPECT_EQ(parent.GetFirstChild()->GetNext(), nullptr);
    EXPECT_EQ(NetResolve_GetAddr("tenpo-router"), 0u) << "no manager";
    NetMgr_Create();
    // No NetResolve_Add was needed for this name or the next: the task queued them from the
    // host-name table when it was built. The answer comes some time later, hence the wait.
    WaitFor([] { return NetResolve_GetAddr("tenpo-router") == inet_addr("192.168.41.1"); });
    WaitFor([] { return NetResolve_GetAddr("kestrel-service") == inet_addr("127.0.0.1"); });
    NetResolve_Add("other-name");
    WaitFor([] { return NetResolve_GetAddr("other-name") == inet_addr("127.0.0.1"); });
    NetResolve_Add("not-in-the-table");
    // A name that is unknown and one that is not resolved yet both answer 0.
    EXPECT_EQ(NetResolve_GetAddr("not-in-the-table"), 0u);
    NetMgr_Destroy();
    // The task is still alive and had resolved this name, so the 0 comes from the missing manager
    // alone.
    EXPECT_EQ(NetResolve_GetAddr("tenpo-router"), 0u);
}

// Calls the lookup directly: even localhost is unknown without a hosts file, while a dotted
// address needs no file at all.
TEST(NetHostsLookup, ReadsTheHostsFileAndNothingElse)
{
    wztest::ScopedSysRoot root;
    struct hostent host;
    char buffer[256];
    int err = 0;
    EXPECT_EQ(NetHosts_Lookup("localhost", &host, buffer, sizeof(buffer), &err), nullptr) << "no hosts file";
    EXPECT_EQ(err, HOST_NOT_FOUND);
    char** list = NetHosts_Lookup("10.1.2.3", &host, buffer, sizeof(buffer), &err);
    ASSERT_NE(list, nullptr);
    in_addr_t a;
    // The entry holds the raw address bytes in network order, the same form inet_addr returns, so
    // the two compare directly.
    memcpy(&a, list[0], sizeof(a));
    EXPECT_EQ(a, inet_addr("10.1.2.3"));
    EXPECT_EQ(list[1], nullptr);
    // Eight bytes cannot hold the address together with its null-ended list, so the lookup must
    // fail instead of writing past the buffer.
    EXPECT_EQ(NetHosts_Lookup("10.1.2.3", &host, buffer, 8, &err), nullptr) << "buffer too small";
}

// ---- nothing leaves the loopback ----

#ifndef WZ_CABINET
bool Loopback(const char* dotted) { return dotted != nullptr && (ntohl(inet_addr(dotted)) >> 24) == 127; }

// Built only where WZ_CABINET is not defined. It checks that the search, the probe and the name
// lookup all stay on this machine.
TEST(NetEndpoints, DevelopmentBuildAndTestsStayOnTheLoopback)
{
    NetMgr_SetEndpoints(nullptr);
    const NetEndpoints& e = NetMgr_GetEndpoints();
    EXPECT_TRUE(Loopback(e.searchTarget)) << e.searchTarget;
    EXPECT_TRUE(Loopback(e.probeRedirect)) << "the hop probe's datagrams";
    // Comparing the function's address shows which resolver is in use without looking up a name.
    EXPECT_EQ(e.lookup, &NetHosts_Lookup) << "names never go to the system's resolver";
    // The stand-ins the tests and the development build start.
    CSimIpSearchResponder search("127.0.0.1");
    CSimService service("host=127.0.0.1\n", "center=127.0.0.1\n");
    CFakeStoreMaster master;
    for (int port : {search.Port(), service.Port(), master.Port()}) {
        EXPECT_GT(port, 0);
    }
}
#endif

} // namespace
