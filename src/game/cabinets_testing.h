// cabinets_testing.h -- tests that run several cabinet processes on one stand-in battle relay: the
// test program started again as each cabinet, a cabinet's link to the store master with its party
// session, and the lines each cabinet writes for the parent to compare (tests only)
//
//   parent:  pid_t pid = cabinettest::SpawnSelf("WZ_MY_CABINET", "port file", "Suite.Run", logPath);
//   parent:  cabinettest::CabinetProcs procs("WZ_MY_CABINET", "Suite.Run", dir);  procs.Spawn(port);
//            procs.Wait([] { ... }, ms);  auto lines = procs.Ended();
//   cabinet: cabinettest::CabinetLink link(port);  link.JoinParty(clock, out);  link.Until([] { ... });
//   four players: cabinettest::FourParty party(c, "WZ_MY_CABINET", "Suite.Run", dir);  party.Play(2, ms);
//                 (each cabinet: link.Handshake(mark) before its match, link.Leave(out) after it)
#pragma once

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "game/internal/party_testing.h"
#include "game/netcheckmgr.h"
#include "game/param/cpuparam.h"
#include "game/partysession.h"
#include "hostsim/master/battlerelay.h"
#include "netcmd/netcmd_testing.h"
#include "network/client/net_master_client.h"
#include "system/netmgr.h"

extern char** environ;

namespace cabinettest {

// ---- the parent

inline std::string Self()
{
    char path[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
    return n > 0 ? std::string(path, size_t(n)) : std::string();
}

// The test program again, running the one test of the filter with var=value in its environment
// (and no other value of var); its output goes to the log file. -1 when it did not start.
inline pid_t SpawnSelf(const std::string& var, const std::string& value, const std::string& filter,
                       const std::string& log)
{
    const std::string prefix = var + "=";
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        if (strncmp(*e, prefix.c_str(), prefix.size()) != 0) {
            env.emplace_back(*e);
        }
    }
    env.push_back(prefix + value);
    std::vector<char*> envp;
    for (std::string& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);
    std::string exe = Self();
    std::string filterArg = "--gtest_filter=" + filter;
    char* argv[] = {exe.data(), filterArg.data(), nullptr};
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = -1;
    const int r = posix_spawn(&pid, exe.c_str(), &files, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&files);
    return r == 0 ? pid : -1;
}

// In the spawned program: the store master's port and the result file the parent handed it in
// var; false in the parent (or with anything else in var).
inline bool CabinetArgs(const char* var, int& port, std::string& out)
{
    const char* arg = getenv(var);
    char path[PATH_MAX];
    if (arg == nullptr || sscanf(arg, "%d %4095s", &port, path) != 2) {
        return false;
    }
    out = path;
    return true;
}

inline std::vector<std::string> LinesOf(const std::string& path)
{
    std::ifstream f(path);
    std::vector<std::string> out;
    for (std::string l; std::getline(f, l);) {
        out.push_back(l);
    }
    return out;
}

// The lines that begin with head, without it.
inline std::vector<std::string> Starting(const std::vector<std::string>& lines, const std::string& head)
{
    std::vector<std::string> out;
    for (const std::string& l : lines) {
        if (l.rfind(head, 0) == 0) {
            out.push_back(l.substr(head.size()));
        }
    }
    return out;
}

// Microseconds of the monotonic clock (the cabinets whose clocks follow real time move theirs by it).
inline int64_t RealMicros()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

// The parent's cabinet processes: each one's result file "cabinet<k>" in dir, its log beside it.
class CabinetProcs {
public:
    CabinetProcs(std::string var, std::string filter, std::string dir)
        : m_var(std::move(var)), m_filter(std::move(filter)), m_dir(std::move(dir))
    {
    }
    std::string Out(size_t k) const { return m_dir + "/cabinet" + std::to_string(k); }
    // Starts one more cabinet on the store master's port: false when it did not start.
    bool Spawn(int port)
    {
        const size_t k = m_pids.size();
        m_pids.push_back(SpawnSelf(m_var, std::to_string(port) + " " + Out(k), m_filter, Out(k) + ".log"));
        m_status.push_back(-1);
        return m_pids.back() > 0;
    }
    // Every cabinet has written the line (so far).
    bool AllWrote(const std::string& line) const
    {
        for (size_t k = 0; k < m_pids.size(); ++k) {
            const auto l = LinesOf(Out(k));
            if (std::find(l.begin(), l.end(), line) == l.end()) {
                return false;
            }
        }
        return true;
    }
    // Waits (really) until cond holds or a cabinet gave up.
    bool Wait(const std::function<bool()>& cond, int ms)
    {
        return netcmdtest::WaitFor(
            [&] {
                bool gaveUp = false;
                for (size_t k = 0; k < m_pids.size(); ++k) {
                    if (m_status[k] == -1 && waitpid(m_pids[k], &m_status[k], WNOHANG) == 0) {
                        m_status[k] = -1;
                    }
                    gaveUp = gaveUp || (m_status[k] != -1 && m_status[k] != 0);
                }
                return gaveUp || cond();
            },
            ms);
    }
    // Every cabinet ended well; their lines by the member number of their "member " line (on a
    // failure so far each one's lines and its log's end go into the test's failures).
    std::map<int32_t, std::vector<std::string>> Ended()
    {
        for (size_t k = 0; k < m_pids.size(); ++k) {
            if (m_status[k] == -1) {
                waitpid(m_pids[k], &m_status[k], 0);
            }
            EXPECT_TRUE(WIFEXITED(m_status[k]) && WEXITSTATUS(m_status[k]) == 0) << "cabinet status " << m_status[k];
        }
        std::map<int32_t, std::vector<std::string>> lines;
        for (size_t k = 0; k < m_pids.size(); ++k) {
            const auto l = LinesOf(Out(k));
            if (testing::Test::HasFailure()) {
                for (const std::string& line : l) {
                    ADD_FAILURE() << "cabinet " << k << ": " << line;
                }
                const auto log = LinesOf(Out(k) + ".log");
                std::string tail;
                for (size_t i = log.size() > 60 ? log.size() - 60 : 0; i < log.size(); ++i) {
                    tail += log[i] + "\n";
                }
                ADD_FAILURE() << "cabinet " << k << " log:\n" << tail;
            }
            if (Starting(l, "member ").size() == 1) {
                lines[std::stoi(Starting(l, "member ")[0])] = l;
            }
        }
        return lines;
    }

private:
    std::string m_var, m_filter, m_dir;
    std::vector<pid_t> m_pids;
    std::vector<int> m_status;
};

// The store master and its battle relay with n cabinet processes of a four-player match (members
// 4 - n to 3 the humans, the rest CPUs; the k-th to join becomes member 4 - n + (k + 2) mod n:
// with four 2, 3, 0, 1): the
// round trips of members 0 and 3 are 20 and 60 ms and the profiles wait until every cabinet has
// sent its own. Through the match the relay holds the mode ends and commands back and lets them
// go every 100 ms, the last first.
class FourParty {
public:
    static CBattleRelay::Config Config(int32_t humans, int32_t sessionId, const uint64_t (&seeds)[4])
    {
        CBattleRelay::Config c;
        c.sessionId = sessionId;
        c.humans = humans;
        for (int32_t m = 0; m < 4; ++m) {
            c.seeds[m] = seeds[m];
            c.memberOfJoin[m] = 4 - humans + (m + 2) % humans;
            c.ranks[m] = m >= 4 - humans ? m + 1 : 0; // as the match server: the CPU members rank 0
        }
        return c;
    }
    FourParty(const CBattleRelay::Config& c, std::string var, std::string filter, const std::string& dir)
        : m_humans(c.humans), m_relay(Probed(m_master), c), m_procs(std::move(var), std::move(filter), dir)
    {
        m_relay.SetRtt(0, 0, 20000);
        m_relay.SetRtt(3, 0, 60000);
        m_relay.Hold(true, {REFLECT_PROFILE});
    }
    // Starts the cabinets and waits until each is leaving (CabinetLink::Leave), at most ms; then
    // the party's end. The cabinets' lines by member (Ended).
    std::map<int32_t, std::vector<std::string>> Play(int ms)
    {
        for (int32_t k = 0; k < m_humans; ++k) {
            EXPECT_TRUE(m_procs.Spawn(m_master.Port()));
        }
        // One human plays a local session: nothing of it reaches the relay.
        EXPECT_TRUE(m_humans == 1 || m_procs.Wait([&] { return Count(REFLECT_PROFILE) == m_humans; }, 60000));
        m_relay.Release();
        const std::vector<int32_t> held = {REFLECT_GMMGR2_MODEEND, REFLECT_GAMEMGR2CTRL};
        m_relay.Hold(true, held);
        int32_t tick = 0;
        EXPECT_TRUE(m_procs.Wait(
            [&] {
                if (++tick % 100 == 0) {
                    m_relay.Release(true);
                    m_relay.Hold(true, held);
                }
                return m_procs.AllWrote("leaving");
            },
            ms));
        m_relay.Hold(false);
        m_relay.Release();
        const int32_t ranks[4] = {1, 2, 3, 4};
        m_relay.PushReport(0, 0x10, 0, 4, ranks, "");
        return m_procs.Ended();
    }
    int32_t Count(int32_t kind)
    {
        int32_t k = 0;
        for (const auto& r : m_relay.Records()) {
            k += r.kind == kind ? 1 : 0;
        }
        return k;
    }
    CBattleRelay& Relay() { return m_relay; }

private:
    static CFakeStoreMaster& Probed(CFakeStoreMaster& master)
    {
        master.OnCode(16, {{16, CFakeStoreMaster::Pack("C", 1)}}); // the link's status probe
        return master;
    }
    int32_t m_humans;
    CFakeStoreMaster m_master;
    CBattleRelay m_relay;
    CabinetProcs m_procs;
};

// ---- a cabinet

// The cabinet's network manager on the store master at 127.0.0.1:port, and its party session and
// network-down manager under a tree of their own. The game context (the CGame the join answer
// seats) is the caller's and outlives the link; so does the manual clock.
class CabinetLink {
public:
    explicit CabinetLink(int port)
    {
        NetMgr_SetServerStatus(1); // as after the login
        NetMgr_Create();
        NetMgr_SetMasterAddress("127.0.0.1", port, 1);
        PartySession_Create(m_tree.Root());
        NetCheckMgr_Create(m_tree.Root());
    }
    ~CabinetLink()
    {
        PartySession_Kill();
        NetCheckMgr_Kill();
        m_tree.Frame();
        NetMgr_Destroy();
    }
    CabinetLink(const CabinetLink&) = delete;
    CabinetLink& operator=(const CabinetLink&) = delete;

    // The link up; a connection attempt stuck in real time is timed out on the clock.
    bool LinkUp(wztest::ScopedManualClock& clock)
    {
        for (int tries = 0; tries < 10; ++tries) {
            if (netcmdtest::WaitFor(
                    [] {
                        NetMgr_Update();
                        return NetMgr_IsOnline() == 1;
                    },
                    netcmdtest::kLinkRetryMs)) {
                return true;
            }
            clock.Advance(int64_t(NET_MASTER_CONNECT_TIMEOUT + 1) * netcmdtest::kSec);
        }
        return false;
    }
    // The link up and a four-member party joined, frames until the session plays; the CPU
    // players of the own league group (twelve, the seats' CPUs come from their shuffle) set
    // before. What failed goes to out.
    bool JoinParty(wztest::ScopedManualClock& clock, std::ostream& out)
    {
        if (!LinkUp(clock)) {
            out << "no link\n";
            return false;
        }
        static float rows[12][96] = {};
        CpuParam_SetRows(rows, 12);
        PartyJoinRecord block;
        memset(&block, 0, sizeof(block));
        block.MemberNum = 4;
        PartySession_RequestJoin(&block);
        if (!Until([] { return PartySession_GetState() == PTSSN_PLAYING; })) {
            out << "no party " << PartySession_GetState() << "\n";
            return false;
        }
        return true;
    }
    // One frame of the link: the network manager, then the session's tree.
    void Frame()
    {
        NetMgr_Update();
        m_tree.Frame();
    }
    // Frames (the clock stands: no echo or heartbeat comes due) until cond holds.
    bool Until(const std::function<bool()>& cond, int ms = 30000)
    {
        return netcmdtest::WaitFor(
            [&] {
                Frame();
                return cond();
            },
            ms);
    }
    // Sends the sequence mark and frames until every other human of the party has sent it (the
    // CPU members send none).
    bool Handshake(int32_t mark)
    {
        const int32_t own = PartySession_GetMyMemberNo();
        PartySession_SendReflectData(REFLECT_TM_SEQUENCE, mark, own, 0, 0, 0, 0);
        PartyMemberTable t;
        PartySession_GetMembers(&t);
        int32_t humans = 0;
        for (int32_t n = 0; n < 4; ++n) {
            humans |= t.IsHuman[n] != 0 ? 1 << n : 0;
        }
        int32_t seen = 1 << own;
        return Until([&] {
            int32_t w[3];
            while (PartySession_GetTMSequence(w) != 0) {
                if (w[0] == mark && w[1] >= 0 && w[1] <= 3) {
                    seen |= 1 << w[1];
                }
            }
            return seen == humans;
        });
    }
    // After the match: "leaving" written for the parent (which then ends the party), frames until
    // the party's end report closed the session ("done", else "no end" with the session's state).
    // A party of one human is a local session: the cabinet leaves it as the game flow does.
    bool Leave(std::ostream& out)
    {
        out << "leaving" << std::endl;
        if (PartySession_GetSessionId() == 0) {
            PartySession_Leave();
        }
        if (!Until([] { return PartySession_GetState() == PTSSN_IDLE && !PartySession_IsSessionOpen(); }, 20000)) {
            out << "no end " << PartySession_GetState() << " " << NetCheckMgr_IsDown() << "\n";
            return false;
        }
        out << "done\n";
        return true;
    }
    PnTask* Root() { return m_tree.Root(); }

private:
    partytest::TaskTree m_tree;
};

} // namespace cabinettest
