// matchd_daemon_test.cpp -- wzmatchd as a real process: two cabinets' store-master links join
// through the stand-in store master's relay, three through the store's road (its faults too);
// malformed joins and broken framing on a raw connection; bad options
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
#include <set>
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
#include "testing/proctree.h"
#include "testing/testing.h"

extern char** environ;

namespace {

using matchdtest::Record;

using nettest::WaitFor;

// The daemon on a free port of 127.0.0.1, until the object goes.
class Daemon {
public:
    Daemon()
    {
        int out[2];
        if (pipe(out) != 0) {
            return;
        }
        const std::string path = wztest::BuildPath("src/network/server/matchd/wzmatchd");
        char* argv[] = {const_cast<char*>(path.c_str()), const_cast<char*>("-p"), const_cast<char*>("0"),
                        const_cast<char*>("-r"),         const_cast<char*>("5"),  nullptr};
        const pid_t test = getpid();
        m_pid = fork();
        if (m_pid == 0) {
            wztest::TieToParent(test);
            dup2(out[1], 1);
            close(out[0]);
            execv(path.c_str(), argv);
            _exit(127);
        }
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
    WaitFor([&] {
        frame();
        return link[0].GetState() == NETLINK_ONLINE && link[1].GetState() == NETLINK_ONLINE;
    });
    PartyJoinRecord join[2] = {Record(11, 2), Record(12, 2)};
    for (int c = 0; c < 2; ++c) {
        join[c].Result = 2;
        ASSERT_EQ(link[c].GetQueue()->PushType6(NETREQ_PARTYSESSION_JOIN, &join[c]), 1);
    }
    WaitFor([&] {
        frame();
        return join[0].Status == 1 && join[1].Status == 1;
    });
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
    WaitFor([&] {
        frame();
        return leave[0] == 1 && !Reports().empty();
    });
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

// A store's road (the store master of scripts/store.sh) and N cabinets' links on it (three unless
// given), which join parties of Size (N unless given) the daemon forms; their battle records come
// back through the push port.
template <int N = 3, int Size = N>
class StorePartyOf {
public:
    static constexpr int kCabinets = N;
    StorePartyOf()
    {
        master.OnCode(16, {{16, CFakeStoreMaster::Pack("C", 1)}});
        road = std::make_unique<CStoreRoad>(master, daemon.Port());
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
        for (std::unique_ptr<CNetMasterLink>& l : link) {
            l = std::make_unique<CNetMasterLink>();
            l->SetMaster("127.0.0.1", master.Port(), 1);
            l->SetPushAccepted(1);
        }
    }
    ~StorePartyOf() { NetCmd_SetPushPort(nullptr); }
    void Frame()
    {
        for (std::unique_ptr<CNetMasterLink>& l : link) {
            if (l) {
                l->Update();
            }
        }
    }
    // The links online, then the party joined: each cabinet's answer in join[c].
    void Join()
    {
        ASSERT_GT(daemon.Port(), 0);
        ASSERT_TRUE(road->IsConnected());
        WaitFor([&] {
            Frame();
            return std::all_of(std::begin(link), std::end(link), [](const std::unique_ptr<CNetMasterLink>& l) {
                return l->GetState() == NETLINK_ONLINE;
            });
        });
        for (int c = 0; c < kCabinets; ++c) {
            join[c] = Record(31 + c, Size);
            join[c].Result = 2;
            ASSERT_EQ(link[c]->GetQueue()->PushType6(NETREQ_PARTYSESSION_JOIN, &join[c]), 1);
        }
        WaitFor([&] {
            Frame();
            return std::all_of(std::begin(join), std::end(join),
                               [](const PartyJoinRecord& j) { return j.Status == 1; });
        });
    }
    // Cabinet c's record (its bytes from `fill` on) to the members of the mask, taken by the relay.
    void Send(int c, PartyReflectRecord* r, int32_t mask, int fill)
    {
        const size_t taken = road->RecordCount();
        *r = {};
        r->SessionId = join[c].SessionId;
        r->Mask = mask;
        r->Length = 12 + 4;
        for (int i = 0; i < r->Length; ++i) {
            r->Block[i] = uint8_t(fill + i);
        }
        ASSERT_EQ(link[c]->GetQueue()->PushType6(NETREQ_PARTYSESSION_REFSEND, r), 1);
        WaitFor([&] {
            Frame();
            return r->Status == 1 && road->RecordCount() == taken + 1;
        });
    }

    Daemon daemon;
    CFakeStoreMaster master;
    std::unique_ptr<CStoreRoad> road;
    std::unique_ptr<CNetMasterLink> link[kCabinets];
    PartyJoinRecord join[kCabinets] = {};
};
using StoreParty = StorePartyOf<>;

// A store's road (the store master of scripts/store.sh): three cabinets join, the daemon forms
// a party of them, and each cabinet's battle record reaches the members of its mask, from the
// member the daemon made it, in the daemon's session. A cabinet whose connection goes (its
// program killed) is reported dropped to the other two.
TEST(MatchDaemon, TheStoreRoadRelaysTheRecordsOfAPartyTheDaemonFormed)
{
    StoreParty p;
    ASSERT_NO_FATAL_FAILURE(p.Join());
    constexpr int kCabinets = StoreParty::kCabinets;
    std::unique_ptr<CNetMasterLink>(&link)[kCabinets] = p.link;
    PartyJoinRecord(&join)[kCabinets] = p.join;
    CStoreRoad& road = *p.road;
    auto frame = [&] { p.Frame(); };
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
    WaitFor([&] {
        frame();
        return Pushes().size() >= 3 && sent[0].Status == 1 && sent[1].Status == 1;
    });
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
    WaitFor([&] {
        frame();
        return Reports().size() >= 2;
    });
    for (const PartySessionReport& r : Reports()) {
        EXPECT_EQ(r.SessionId, join[0].SessionId);
        EXPECT_EQ(r.Flags, 0x08) << "member drop";
        EXPECT_EQ(r.Member, join[2].MyIndex);
    }
}

// Two parties of the store play side by side (two doubles pairs, each in its session): four
// cabinets join parties of two, and each cabinet's record to its partner reaches the partner in
// its own party's session, from the member the daemon made it there.
TEST(MatchDaemon, TheStoreRoadRelaysTwoPartiesEachInItsOwnSession)
{
    StorePartyOf<4, 2> p;
    ASSERT_NO_FATAL_FAILURE(p.Join());
    std::set<int32_t> sessions;
    for (const PartyJoinRecord& j : p.join) {
        ASSERT_EQ(j.Result, 1);
        sessions.insert(j.SessionId);
    }
    ASSERT_EQ(sessions.size(), 2u) << "two parties";
    static PartyReflectRecord sent[4] = {};
    for (int c = 0; c < 4; ++c) {
        sent[c].SessionId = p.join[c].SessionId;
        sent[c].Mask = 3 & ~(1 << p.join[c].MyIndex); // the partner
        sent[c].Length = 12 + 4;
        for (int i = 0; i < sent[c].Length; ++i) {
            sent[c].Block[i] = uint8_t(c * 50 + i);
        }
        ASSERT_EQ(p.link[c]->GetQueue()->PushType6(NETREQ_PARTYSESSION_REFSEND, &sent[c]), 1);
    }
    WaitFor([&] {
        p.Frame();
        return Pushes().size() >= 4 &&
               std::all_of(std::begin(sent), std::end(sent), [](const PartyReflectRecord& r) { return r.Status == 1; });
    });
    p.Frame();
    ASSERT_EQ(Pushes().size(), 4u) << "each record to its partner alone";
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE("cabinet " + std::to_string(c));
        const auto from = std::count_if(Pushes().begin(), Pushes().end(), [&](const PartySessionReflect& r) {
            return r.SessionId == p.join[c].SessionId && r.Member == p.join[c].MyIndex && r.Length == sent[c].Length &&
                   memcmp(r.Data, sent[c].Block, size_t(r.Length)) == 0;
        });
        EXPECT_EQ(from, 1);
    }
    EXPECT_EQ(p.road->RecordCount(), 4u);
}

// A doubles cabinet stays in its pair's session while it plays the match of the two pairs: each
// record goes on in the session it is sent in, a partner's record to the partner alone, a match's
// record to the three others, whichever session the cabinet was seated in last.
TEST(MatchDaemon, TheStoreRoadRelaysAPairsRecordsInItsOwnSessionWhileItsMatchGoesOn)
{
    StorePartyOf<4, 2> p;
    ASSERT_NO_FATAL_FAILURE(p.Join());
    static PartyJoinRecord match[4];
    for (int c = 0; c < 4; ++c) {
        match[c] = Record(31 + c, 4);
        match[c].Result = 2;
        ASSERT_EQ(p.link[c]->GetQueue()->PushType6(NETREQ_PARTYSESSION_JOIN, &match[c]), 1);
    }
    WaitFor([&] {
        p.Frame();
        return std::all_of(std::begin(match), std::end(match), [](const PartyJoinRecord& j) { return j.Status == 1; });
    });
    for (int c = 0; c < 4; ++c) {
        ASSERT_EQ(match[c].Result, 1);
        ASSERT_EQ(match[c].SessionId, match[0].SessionId) << "one match of four";
        ASSERT_NE(match[c].SessionId, p.join[c].SessionId);
    }
    static PartyReflectRecord pair, all;
    ASSERT_NO_FATAL_FAILURE(p.Send(0, &pair, 3 & ~(1 << p.join[0].MyIndex), 10));
    // The match's record, sent in the match's session.
    all = {};
    all.SessionId = match[0].SessionId;
    all.Mask = 15 & ~(1 << match[0].MyIndex);
    all.Length = 12 + 4;
    for (int i = 0; i < all.Length; ++i) {
        all.Block[i] = uint8_t(100 + i);
    }
    ASSERT_EQ(p.link[0]->GetQueue()->PushType6(NETREQ_PARTYSESSION_REFSEND, &all), 1);
    WaitFor([&] {
        p.Frame();
        return all.Status == 1 && Pushes().size() >= 4;
    });
    p.Frame();
    ASSERT_EQ(Pushes().size(), 4u) << "one to the partner, three in the match";
    const auto pairs = std::count_if(Pushes().begin(), Pushes().end(), [&](const PartySessionReflect& r) {
        return r.SessionId == p.join[0].SessionId && r.Member == p.join[0].MyIndex &&
               memcmp(r.Data, pair.Block, size_t(pair.Length)) == 0;
    });
    const auto matches = std::count_if(Pushes().begin(), Pushes().end(), [&](const PartySessionReflect& r) {
        return r.SessionId == match[0].SessionId && r.Member == match[0].MyIndex &&
               memcmp(r.Data, all.Block, size_t(all.Length)) == 0;
    });
    EXPECT_EQ(pairs, 1);
    EXPECT_EQ(matches, 3);
}

// The road's faults as drawn: a record drawn to drop reaches no member; a record drawn to delay
// holds the relay back until its delay has run out on the clock (the clock stands meanwhile),
// then it and the record that came after it reach their member in the order they came.
TEST(MatchDaemon, TheStoreRoadDropsAndHoldsBackTheRecordsItsFaultsDraw)
{
    wztest::ScopedManualClock clock(int64_t(1700000000) * 1000000);
    StoreParty p;
    ASSERT_NO_FATAL_FAILURE(p.Join());
    const int32_t third = 1 << p.join[2].MyIndex;
    static PartyReflectRecord sent[3];

    p.road->SetFaults({7, 1000, 0, 0});
    ASSERT_NO_FATAL_FAILURE(p.Send(0, &sent[0], third, 0));
    p.road->SetFaults({7, 0, 1000, 300});
    ASSERT_NO_FATAL_FAILURE(p.Send(0, &sent[1], third, 100));
    ASSERT_NO_FATAL_FAILURE(p.Send(1, &sent[2], third, 200));
    const std::vector<CBattleRelay::Record> records = p.road->Battle().Records();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_TRUE(records[0].dropped);
    EXPECT_FALSE(records[1].dropped);
    EXPECT_FALSE(records[2].dropped);
    EXPECT_EQ(p.road->Dropped(), 1);
    EXPECT_EQ(p.road->Delays(), 1) << "the second delayed record came while the first held the relay";

    // A microsecond before the delay is out: after a whole turn of the master on that clock (a held
    // relay wants its turns), and what it sent taken in by the cabinets, the records are held back.
    clock.Advance(299999);
    const int64_t turns = p.road->Turns();
    WaitFor([&] {
        p.Frame();
        return p.road->Turns() >= turns + 2 || !Pushes().empty();
    });
    nettest::Settle();
    p.Frame();
    EXPECT_TRUE(Pushes().empty()) << "held back";
    clock.Advance(1);
    WaitFor([&] {
        p.Frame();
        return Pushes().size() >= 2;
    });
    p.Frame();
    ASSERT_EQ(Pushes().size(), 2u) << "the dropped record never came";
    for (size_t k = 0; k < 2; ++k) {
        const PartyReflectRecord& r = sent[k + 1];
        EXPECT_EQ(Pushes()[k].Member, p.join[k].MyIndex);
        ASSERT_EQ(Pushes()[k].Length, r.Length);
        EXPECT_EQ(memcmp(Pushes()[k].Data, r.Block, size_t(r.Length)), 0) << "record " << k + 1 << " in its place";
    }

    // Faults off: a record goes on at once.
    p.road->SetFaults({});
    ASSERT_NO_FATAL_FAILURE(p.Send(1, &sent[0], third, 50));
    WaitFor([&] {
        p.Frame();
        return Pushes().size() == 3;
    });
}

// The draws: none without rates, every record at a rate of a thousand, about the rate's share
// otherwise, the same for a seed in every run (the store's runs alike), and the option's text.
TEST(RelayFaults, DrawsTheirRatesFromTheSeedAndParseTheOption)
{
    struct Case {
        CRelayFaults::Rates rates;
        int lowDrops, highDrops, lowDelays, highDelays; // of 10000 draws
    };
    const Case kCases[] = {
        {{5, 0, 0, 0}, 0, 0, 0, 0},
        {{5, 1000, 0, 0}, 10000, 10000, 0, 0},
        {{5, 0, 1000, 300}, 0, 0, 10000, 10000},
        {{5, 10, 40, 300}, 60, 140, 320, 480}, // 100 and 400 expected: well inside four sigma
        {{6, 10, 40, 300}, 60, 140, 320, 480},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::to_string(c.rates.seed) + "," + std::to_string(c.rates.dropPerMille) + "," +
                     std::to_string(c.rates.delayPerMille));
        CRelayFaults faults(c.rates), again(c.rates);
        int drops = 0, delays = 0;
        bool alike = true;
        for (int i = 0; i < 10000; ++i) {
            const CRelayFaults::Draw d = faults.Next();
            alike = alike && d == again.Next();
            drops += d == CRelayFaults::DROP ? 1 : 0;
            delays += d == CRelayFaults::DELAY ? 1 : 0;
        }
        EXPECT_TRUE(alike);
        EXPECT_GE(drops, c.lowDrops);
        EXPECT_LE(drops, c.highDrops);
        EXPECT_GE(delays, c.lowDelays);
        EXPECT_LE(delays, c.highDelays);
    }
    CRelayFaults five({5, 10, 40, 300}), six({6, 10, 40, 300});
    bool differ = false;
    for (int i = 0; i < 1000; ++i) {
        differ = differ || five.Next() != six.Next();
    }
    EXPECT_TRUE(differ) << "another seed, other draws";

    CRelayFaults::Rates r;
    ASSERT_TRUE(CRelayFaults::Parse("12,10,40,300", &r));
    EXPECT_EQ(r.seed, 12u);
    EXPECT_EQ(r.dropPerMille, 10);
    EXPECT_EQ(r.delayPerMille, 40);
    EXPECT_EQ(r.delayMs, 300);
    ASSERT_TRUE(CRelayFaults::Parse("3,5,0,0", &r)) << "drops alone need no delay";
    for (const char* bad : {"", "1,10,40", "1,10,40,300,5", "x,10,40,300", "1,-1,40,300", "1,600,500,300", "1,10,40,0",
                            "1,10,40,60001", "1,10,40,300x", "-1,10,40,300"}) {
        CRelayFaults::Rates kept{9, 1, 2, 3};
        EXPECT_FALSE(CRelayFaults::Parse(bad, &kept)) << bad;
        EXPECT_EQ(kept.seed, 9u) << bad;
    }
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

// The program's output (standard output, or standard error) and exit status for the arguments.
struct Ran {
    std::string text;
    int status = -1;
};
Ran RunMatchd(const std::vector<const char*>& args, int stream)
{
    const std::string path = wztest::BuildPath("src/network/server/matchd/wzmatchd");
    Ran ran;
    int out[2];
    if (pipe(out) != 0) {
        return ran;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], stream);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> argv = {const_cast<char*>(path.c_str())};
    for (const char* a : args) {
        argv.push_back(const_cast<char*>(a));
    }
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    char buf[256];
    for (ssize_t n; spawned == 0 && (n = read(out[0], buf, sizeof(buf))) > 0;) {
        ran.text.append(buf, size_t(n));
    }
    close(out[0]);
    int status = 0;
    if (spawned == 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
        ran.status = WEXITSTATUS(status);
    }
    return ran;
}

// What --help lists: the usage line, then every option with what it means.
const char kHelpLines[] = "usage: wzmatchd [-p port] [-w workers] [-s 0|1] [-r seed] [-f frames] [-a]\n"
                          "  -p port     the port to listen on (30037; 0: any free one, printed on standard "
                          "output), 0-65535\n"
                          "  -w workers  worker threads (8), 1-64\n"
                          "  -s 0|1      scrambled payloads (1, as the front servers send them), 0-1\n"
                          "  -r seed     the seed of the members' seeds (0: from the system), "
                          "0-18446744073709551615\n"
                          "  -f frames   the file of a store's frame count, which the stages, sessions and passes "
                          "count, a frame a sixtieth of a second (default: the machine's clock)\n"
                          "  -a          listen on every address (default: 127.0.0.1 only)\n"
                          "Runs until SIGTERM or SIGINT.\n";

TEST(MatchDaemon, HelpListsTheOptionsAndABadOneIsNamedWithStatusTwo)
{
    const Ran help = RunMatchd({"--help"}, 1);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.text, kHelpLines);
    const struct {
        std::vector<const char*> args;
        const char* why;
    } rows[] = {
        {{"-p", "abc"}, "-p abc: not a whole number in 0-65535"},
        {{"-p", "99999"}, "-p 99999: not a whole number in 0-65535"},
        {{"-w", "0"}, "-w 0: not a whole number in 1-64"},
        {{"-s", "2"}, "-s 2: not a whole number in 0-1"},
        {{"-p", "1", "-r"}, "-r needs a value"},
        {{"-f"}, "-f needs a value"},
        {{"-q"}, "unknown option -q"},
        {{"--port", "1"}, "unknown option --port"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        const Ran bad = RunMatchd(row.args, 2);
        EXPECT_EQ(bad.status, 2);
        EXPECT_EQ(bad.text, std::string("wzmatchd: ") + row.why + "\n" + kHelpLines);
    }
}

} // namespace
