// matchd_daemon_test.cpp -- wzmatchd as a real process: two cabinets' store-master links join
// through the stand-in store master's relay; malformed joins and broken framing on a raw
// connection; bad options
#include <algorithm>
#include <arpa/inet.h>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

#include "hostsim/master/fakemaster.h"
#include "hostsim/master/fakerelay.h"
#include "hostsim/master/storeroad.h"
#include "netcmd/netkinds.h"
#include "netcmd/netport.h"
#include "netcmd/netrequest.h"
#include "network/server/matchd/matchd_testing.h"
#include "network/system/net_stream_io.h"
#include "network/system/net_testing.h"
#include "system/masterlink.h"
#include "system/netmgr.h"
#include "testing/paths_testing.h"

extern char** environ;

namespace {

using matchdtest::Record;

// A bound on real time only: two links, the relay and the daemon start on an emulated machine too.
bool WaitFor(const std::function<bool()>& cond) { return nettest::WaitFor(cond, 60000); }

// The daemon on a free port of 127.0.0.1, until the object goes.
class Daemon {
public:
    Daemon()
    {
        int out[2];
        if (pipe(out) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string path = wztest::BuildPath("src/network/server/matchd/wzmatchd");
        char* argv[] = {const_cast<char*>(path.c_str()), const_cast<char*>("-p"), const_cast<char*>("0"),
                        const_cast<char*>("-r"),         const_cast<char*>("5"),  nullptr};
        if (posix_spawn(&m_pid, path.c_str(), &actions, nullptr, argv, environ) != 0) {
            m_pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        FILE* f = fdopen(out[0], "r");
        if (f != nullptr && m_pid > 0 && fscanf(f, "wzmatchd: port %d", &m_port) != 1) {
            m_port = 0;
        }
        if (f != nullptr) {
            fclose(f);
        }
    }
    ~Daemon()
    {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            int status = 0;
            waitpid(m_pid, &status, 0);
        }
    }
    int Port() const { return m_port; }

private:
    pid_t m_pid = -1;
    int m_port = 0;
};

std::vector<PartySessionReport>& Reports()
{
    static std::vector<PartySessionReport> r;
    return r;
}

TEST(MatchDaemon, TwoCabinetsLinksJoinThroughTheRelayAndBothAreAnswered)
{
    Daemon daemon;
    ASSERT_GT(daemon.Port(), 0);
    CFakeStoreMaster master;
    master.OnCode(16, {{16, CFakeStoreMaster::Pack("C", 2)}});
    CFakeMatchRelay relay(master, daemon.Port());
    ASSERT_TRUE(relay.IsConnected());
    static const NetCmdPushPort kPort = {[](const PartySessionReport* r) {
                                             Reports().push_back(*r);
                                             return int32_t(1);
                                         },
                                         [](const PartySessionReflect*) { return int32_t(0); }};
    NetCmd_SetPushPort(&kPort);
    Reports().clear();

    CNetMasterLink link[2];
    for (CNetMasterLink& l : link) {
        l.SetMaster("127.0.0.1", master.Port(), 1);
        l.SetPushAccepted(1);
    }
    auto frame = [&] {
        link[0].Update();
        link[1].Update();
    };
    ASSERT_TRUE(WaitFor([&] {
        frame();
        return link[0].GetState() == NETLINK_ONLINE && link[1].GetState() == NETLINK_ONLINE;
    }));
    PartyJoinRecord join[2] = {Record(11, 2), Record(12, 2)};
    for (int c = 0; c < 2; ++c) {
        join[c].Result = 2;
        ASSERT_EQ(link[c].GetQueue()->PushType6(NETREQ_PARTYSESSION_JOIN, &join[c]), 1);
    }
    ASSERT_TRUE(WaitFor([&] {
        frame();
        return join[0].Status == 1 && join[1].Status == 1;
    }));
    EXPECT_EQ(join[0].Result, 1);
    EXPECT_EQ(join[1].Result, 1);
    EXPECT_EQ(join[0].SessionId, join[1].SessionId);
    EXPECT_NE(join[0].SessionId, 0);
    EXPECT_EQ(join[0].Members, 2);
    EXPECT_EQ(join[0].MyIndex + join[1].MyIndex, 1) << "one is member 0, the other member 1";
    EXPECT_EQ(memcmp(join[0].Seed, join[1].Seed, sizeof(join[0].Seed)), 0);
    EXPECT_EQ(join[0].Human[0], 1);
    EXPECT_EQ(join[0].Human[1], 1);

    // The second cabinet leaves: it is answered, the first hears of it.
    const int leaver = join[0].MyIndex == 1 ? 0 : 1;
    int32_t leave[3] = {0, join[0].SessionId, 2};
    ASSERT_EQ(link[leaver].GetQueue()->PushType6(NETREQ_PARTYSESSION_LEAVE, leave), 1);
    ASSERT_TRUE(WaitFor([&] {
        frame();
        return leave[0] == 1 && !Reports().empty();
    }));
    EXPECT_EQ(leave[2], 1);
    EXPECT_EQ(Reports()[0].SessionId, join[0].SessionId);
    EXPECT_EQ(Reports()[0].Flags, 0x04);
    EXPECT_EQ(Reports()[0].Member, 1);
    NetCmd_SetPushPort(nullptr);
}

std::vector<PartySessionReflect>& Pushes()
{
    static std::vector<PartySessionReflect> r;
    return r;
}

// A store's road (the store master of scripts/store.sh): three cabinets join, the daemon forms
// a party of them, and each cabinet's battle record reaches the members of its mask, from the
// member the daemon made it, in the daemon's session. A cabinet whose connection goes (its
// program killed) is reported dropped to the other two.
TEST(MatchDaemon, TheStoreRoadRelaysTheRecordsOfAPartyTheDaemonFormed)
{
    Daemon daemon;
    ASSERT_GT(daemon.Port(), 0);
    CFakeStoreMaster master;
    master.OnCode(16, {{16, CFakeStoreMaster::Pack("C", 1)}});
    CStoreRoad road(master, daemon.Port());
    ASSERT_TRUE(road.IsConnected());
    static const NetCmdPushPort kPort = {[](const PartySessionReport* r) {
                                             Reports().push_back(*r);
                                             return int32_t(1);
                                         },
                                         [](const PartySessionReflect* r) {
                                             Pushes().push_back(*r);
                                             return int32_t(1);
                                         }};
    NetCmd_SetPushPort(&kPort);
    Pushes().clear();
    Reports().clear();

    constexpr int kCabinets = 3;
    std::unique_ptr<CNetMasterLink> link[kCabinets];
    for (std::unique_ptr<CNetMasterLink>& l : link) {
        l = std::make_unique<CNetMasterLink>();
        l->SetMaster("127.0.0.1", master.Port(), 1);
        l->SetPushAccepted(1);
    }
    auto frame = [&] {
        for (std::unique_ptr<CNetMasterLink>& l : link) {
            if (l) {
                l->Update();
            }
        }
    };
    ASSERT_TRUE(WaitFor([&] {
        frame();
        return std::all_of(std::begin(link), std::end(link),
                           [](const std::unique_ptr<CNetMasterLink>& l) { return l->GetState() == NETLINK_ONLINE; });
    }));
    PartyJoinRecord join[kCabinets] = {Record(31, 3), Record(32, 3), Record(33, 3)};
    for (int c = 0; c < kCabinets; ++c) {
        join[c].Result = 2;
        ASSERT_EQ(link[c]->GetQueue()->PushType6(NETREQ_PARTYSESSION_JOIN, &join[c]), 1);
    }
    ASSERT_TRUE(WaitFor([&] {
        frame();
        return std::all_of(std::begin(join), std::end(join), [](const PartyJoinRecord& j) { return j.Status == 1; });
    }));
    int members = 0;
    for (const PartyJoinRecord& j : join) {
        ASSERT_EQ(j.Result, 1);
        ASSERT_EQ(j.SessionId, join[0].SessionId);
        members |= 1 << j.MyIndex;
    }
    ASSERT_EQ(members, 7) << "members 0, 1 and 2";
    EXPECT_EQ(road.Seats(), kCabinets);

    // Cabinet 0's record to the other two, cabinet 1's to cabinet 2 alone.
    static PartyReflectRecord sent[2] = {};
    for (int c = 0; c < 2; ++c) {
        sent[c].SessionId = join[c].SessionId;
        sent[c].Mask = c == 0 ? (7 & ~(1 << join[0].MyIndex)) : 1 << join[2].MyIndex;
        sent[c].Length = 12 + 4;
        for (int i = 0; i < sent[c].Length; ++i) {
            sent[c].Block[i] = uint8_t(c * 100 + i);
        }
        ASSERT_EQ(link[c]->GetQueue()->PushType6(NETREQ_PARTYSESSION_REFSEND, &sent[c]), 1);
    }
    ASSERT_TRUE(WaitFor([&] {
        frame();
        return Pushes().size() >= 3 && sent[0].Status == 1 && sent[1].Status == 1;
    }));
    frame();
    ASSERT_EQ(Pushes().size(), 3u) << "two of cabinet 0's, one of cabinet 1's";
    int fromFirst = 0;
    for (const PartySessionReflect& p : Pushes()) {
        EXPECT_EQ(p.SessionId, join[0].SessionId);
        const int c = p.Member == join[0].MyIndex ? 0 : 1;
        fromFirst += c == 0 ? 1 : 0;
        EXPECT_EQ(p.Member, join[c].MyIndex);
        ASSERT_EQ(p.Length, sent[c].Length);
        EXPECT_EQ(memcmp(p.Data, sent[c].Block, size_t(p.Length)), 0);
    }
    EXPECT_EQ(fromFirst, 2);
    EXPECT_EQ(road.RecordCount(), 2u);

    // Cabinet 2 goes without a word: each of the other two hears that its member dropped.
    link[2].reset();
    ASSERT_TRUE(WaitFor([&] {
        frame();
        return Reports().size() >= 2;
    }));
    for (const PartySessionReport& r : Reports()) {
        EXPECT_EQ(r.SessionId, join[0].SessionId);
        EXPECT_EQ(r.Flags, 0x08) << "member drop";
        EXPECT_EQ(r.Member, join[2].MyIndex);
    }
    NetCmd_SetPushPort(nullptr);
}

TEST(MatchDaemon, AMalformedJoinGetsStatusZeroAndBrokenFramingEndsTheConnection)
{
    Daemon daemon;
    ASSERT_GT(daemon.Port(), 0);
    matchdtest::RawPeer peer(daemon.Port());
    PartyJoinRecord r = Record(21, 2);
    snprintf(r.String, sizeof(r.String), "pollint");
    peer.SendFrame(matchdtest::Join128(r, 77, 0x1234, 3));
    bool closed = false;
    matchdtest::JoinAnswer a;
    ASSERT_TRUE(matchdtest::ReadJoinAnswer(peer.Receive(&closed), &a));
    EXPECT_EQ(a.result, 0);
    EXPECT_EQ(a.sendId, 77);
    EXPECT_EQ(a.dstCabinet, 3);

    peer.SendFrame(std::string(2000, 'x')); // longer than any game message
    EXPECT_EQ(peer.Receive(&closed), "");
    EXPECT_TRUE(closed);
}

TEST(MatchDaemon, ABadOptionGivesTheUsageLineAndStatusTwo)
{
    const std::string path = wztest::BuildPath("src/network/server/matchd/wzmatchd");
    for (std::vector<const char*> args : std::vector<std::vector<const char*>>{
             {"-p", "abc"}, {"-p", "99999"}, {"-w", "0"}, {"-s", "2"}, {"-r"}, {"-q"}}) {
        SCOPED_TRACE(std::string(args[0]) + " " + (args.size() > 1 ? args[1] : ""));
        int err[2];
        ASSERT_EQ(pipe(err), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        posix_spawn_file_actions_addclose(&actions, err[0]);
        std::vector<char*> argv = {const_cast<char*>(path.c_str())};
        for (const char* a : args) {
            argv.push_back(const_cast<char*>(a));
        }
        argv.push_back(nullptr);
        pid_t pid = -1;
        ASSERT_EQ(posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(err[1]);
        std::string text;
        char buf[256];
        for (ssize_t n; (n = read(err[0], buf, sizeof(buf))) > 0;) {
            text.append(buf, size_t(n));
        }
        close(err[0]);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 2);
        EXPECT_EQ(text, "usage: wzmatchd [-p port] [-w workers] [-s 0|1] [-r seed] [-a]\n");
    }
}

} // namespace
