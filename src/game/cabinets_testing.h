// cabinets_testing.h -- tests that run several cabinet processes on one stand-in battle relay: the
// test program started again as each cabinet, a cabinet's link to the store master with its party
// session, the cabinets' frames in lock-step, and the lines each cabinet writes for the parent to
// compare (tests only)
//
// Lock-step: each frame of a cabinet (CabinetLink::Frame) begins with a step at the stand-in
// master's frame barrier (hostsim/master/framebarrier.h), and the parent answers the steps once
// every cabinet has stepped and the relay has let the frame's records go (CBattleRelay::Flush).
// So a frame starts with everything the others sent in the frame before in the cabinet's queues,
// the cabinets' clocks move by their frames alone, and what happens never depends on how fast the
// machine is: limits are frames; a hang is the stall net's (testing/stallnet.h).
//
//   parent:  cabinettest::CabinetProcs procs("WZ_MY_CABINET", "Suite.Run", dir, master, &relay);
//            procs.Spawn();  procs.StepUntil([&](int64_t frame) { ... }, frames);  auto lines = procs.Ended();
//   cabinet: TEST(MyCabinetProcess, Run) { cabinettest::RunCabinetProcess<MyCabinet>("WZ_MY_CABINET", why); }
//            MyCabinet(args).Run(): cabinettest::CabinetLink link(args);  link.JoinParty(clock, out);
//                                   link.Until([] { ... }, frames); ... return 0;
//   four players: cabinettest::FourParty party(c, "WZ_MY_CABINET", "Suite.Run", dir);  party.Play(frames);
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
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "game/netcheckmgr.h"
#include "game/party_testing.h"
#include "game/partysession.h"
#include "gameparam/cpuparam.h"
#include "hostsim/master/battlerelay.h"
#include "hostsim/master/framebarrier.h"
#include "netcmd/netcmd_testing.h"
#include "network/client/net_master_client.h"
#include "system/masterlink.h"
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

// What the parent hands a cabinet: the store master's port, the cabinet's index among the test's
// (the order they were started in) and its result file.
struct CabinetArgs {
    int port = 0;
    int32_t index = 0;
    std::string out;
};

// In the spawned program: the arguments the parent handed it in var ("<port> <index> <file>");
// false in the parent (or with anything else in var).
inline bool ReadCabinetArgs(const char* var, CabinetArgs& args)
{
    const char* arg = getenv(var);
    char path[PATH_MAX];
    if (arg == nullptr || sscanf(arg, "%d %d %4095s", &args.port, &args.index, path) != 3) {
        return false;
    }
    args.out = path;
    return true;
}

// The test body of a cabinet process: when the parent started this program as a cabinet (var set),
// runs Cabinet(args, extra...) to its end; else skips, saying why (the parent's test runs it).
template <class Cabinet, class... Extra>
void RunCabinetProcess(const char* var, const char* why, const Extra&... extra)
{
    CabinetArgs args;
    if (!ReadCabinetArgs(var, args)) {
        GTEST_SKIP() << why;
    }
    Cabinet cabinet(args, extra...);
    EXPECT_EQ(cabinet.Run(), 0);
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

// A frame of the cabinets' clocks.
constexpr int64_t kFrameUs = 16667;
// Frames the cabinets may take to end once the parent has nothing more to do with them, and from
// their start until every one has joined the party.
constexpr int64_t kEndFrames = 100000;
constexpr int64_t kJoinFrames = 1800;

// The parent's cabinet processes on the store master (and its relay), in lock-step: each one's
// result file "cabinet<k>" in dir, its log beside it. Between two of the cabinets' frames the
// parent looks and acts (StepUntil's condition); the cabinets wait meanwhile.
class CabinetProcs {
public:
    CabinetProcs(std::string var, std::string filter, std::string dir, CFakeStoreMaster& master,
                 CBattleRelay* relay = nullptr)
        : m_var(std::move(var)), m_filter(std::move(filter)), m_dir(std::move(dir)), m_master(master),
          m_barrier(master), m_relay(relay)
    {
        if (m_relay != nullptr) {
            m_relay->LockStep(true);
        }
    }
    ~CabinetProcs()
    {
        Kill(); // a test that stopped early leaves none behind
        if (m_relay != nullptr) {
            m_relay->LockStep(false);
        }
    }
    CabinetProcs(const CabinetProcs&) = delete;
    CabinetProcs& operator=(const CabinetProcs&) = delete;

    std::string Out(size_t k) const { return m_dir + "/cabinet" + std::to_string(k); }
    // Starts one more cabinet on the store master: false when it did not start.
    bool Spawn()
    {
        const size_t k = m_pids.size();
        m_pids.push_back(SpawnSelf(m_var, std::to_string(m_master.Port()) + " " + std::to_string(k) + " " + Out(k),
                                   m_filter, Out(k) + ".log"));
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
    // Steps the cabinets until cond holds between two frames (given the frames every cabinet has
    // ended; the cabinets wait there until the next call), a cabinet gave up, every one has gone,
    // or after `frames` more frames.
    bool StepUntil(const std::function<bool(int64_t frame)>& cond, int64_t frames)
    {
        const int64_t last = m_barrier.Frame() + frames;
        for (;;) {
            const CFrameBarrier::Result r = Next();
            if (cond(m_barrier.Frame())) {
                return true;
            }
            if (r == CFrameBarrier::ALL_GONE || GaveUp() || m_barrier.Frame() >= last) {
                return false;
            }
            m_barrier.Go();
        }
    }
    // Steps the cabinets to their ends: every one ended well; their lines by the member number of
    // their "member " line (on a failure so far each one's lines and its log's end go into the
    // test's failures).
    std::map<int32_t, std::vector<std::string>> Ended()
    {
        const int64_t last = m_barrier.Frame() + kEndFrames;
        CFrameBarrier::Result r = Next();
        for (; r == CFrameBarrier::STEPPED && m_barrier.Frame() < last; r = Next()) {
            m_barrier.Go();
        }
        EXPECT_NE(r, CFrameBarrier::STEPPED) << "the cabinets still run after " << kEndFrames << " more frames";
        // Out of the lock-step each one ends by itself, however long that takes (one that hangs
        // is the stall net's).
        while (r == CFrameBarrier::ALL_GONE && !AllExited()) {
            usleep(2000);
        }
        Kill();
        EXPECT_EQ(m_barrier.Fault(), "");
        for (size_t k = 0; k < m_pids.size(); ++k) {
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
    // The next frame's barrier: every cabinet stepped (or gone), the relay's records let go. As
    // long as the cabinets take: one that hangs is the stall net's (it ends the cabinets too).
    CFrameBarrier::Result Next()
    {
        const CFrameBarrier::Result r = m_barrier.Await(
            int32_t(m_pids.size()), [this](int32_t k) { return Exited(size_t(k)); }, INT_MAX);
        if (m_relay != nullptr) {
            m_relay->Flush();
        }
        return r;
    }
    bool Exited(size_t k)
    {
        if (m_status[k] == -1 && m_pids[k] > 0 && waitpid(m_pids[k], &m_status[k], WNOHANG) == 0) {
            m_status[k] = -1;
        }
        return m_status[k] != -1 || m_pids[k] <= 0;
    }
    bool AllExited()
    {
        bool all = true;
        for (size_t k = 0; k < m_pids.size(); ++k) {
            all = Exited(k) && all;
        }
        return all;
    }
    bool GaveUp()
    {
        for (size_t k = 0; k < m_pids.size(); ++k) {
            if (Exited(k) && !(WIFEXITED(m_status[k]) && WEXITSTATUS(m_status[k]) == 0)) {
                return true;
            }
        }
        return false;
    }
    // Ends the cabinets still running (they hang) and collects every one's status.
    void Kill()
    {
        for (size_t k = 0; k < m_pids.size(); ++k) {
            if (!Exited(k)) {
                ADD_FAILURE() << "cabinet " << k << " hangs: ended";
                kill(m_pids[k], SIGKILL);
                waitpid(m_pids[k], &m_status[k], 0);
            }
        }
    }

    std::string m_var, m_filter, m_dir;
    CFakeStoreMaster& m_master;
    CFrameBarrier m_barrier;
    CBattleRelay* m_relay;
    std::vector<pid_t> m_pids;
    std::vector<int> m_status;
};

// The store master and its battle relay with n cabinet processes of a four-player match (members
// 4 - n to 3 the humans, the rest CPUs; the k-th to join becomes member 4 - n + (k + 2) mod n:
// with four 2, 3, 0, 1): the round trips of members 0 and 3 are 20 and 60 ms and the profiles
// wait until every cabinet has sent its own. Through the match the relay holds the mode ends and
// commands back and lets them go every six frames (100 ms), the last first.
class FourParty {
public:
    static constexpr int64_t kReleaseFrames = 6;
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
        : m_humans(c.humans), m_relay(Probed(m_master), c),
          m_procs(std::move(var), std::move(filter), dir, m_master, &m_relay)
    {
        m_relay.SetRtt(0, 0, 20000);
        m_relay.SetRtt(3, 0, 60000);
        m_relay.Hold(true, {REFLECT_PROFILE});
    }
    // Starts the cabinets and steps them until each is leaving (CabinetLink::Leave), at most
    // `frames`; then the party's end. The cabinets' lines by member (Ended).
    std::map<int32_t, std::vector<std::string>> Play(int64_t frames)
    {
        for (int32_t k = 0; k < m_humans; ++k) {
            EXPECT_TRUE(m_procs.Spawn());
        }
        // One human plays a local session: nothing of it reaches the relay.
        EXPECT_TRUE(m_humans == 1 ||
                    m_procs.StepUntil([&](int64_t) { return Count(REFLECT_PROFILE) == m_humans; }, kJoinFrames));
        m_relay.Release();
        const std::vector<int32_t> held = {REFLECT_GMMGR2_MODEEND, REFLECT_GAMEMGR2CTRL};
        m_relay.Hold(true, held);
        EXPECT_TRUE(m_procs.StepUntil(
            [&](int64_t frame) {
                if (frame % kReleaseFrames == 0) {
                    m_relay.Release(true);
                    m_relay.Hold(true, held);
                }
                return m_procs.AllWrote("leaving");
            },
            frames));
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

// The party's other human of a one-against-one party (the highest member not the own one), -1
// without one.
inline int32_t OtherHuman(const PartyMemberTable& t)
{
    int32_t rival = -1;
    for (int32_t n = 0; n < 4; ++n) {
        rival = n != t.OwnMember && t.IsHuman[n] != 0 ? n : rival;
    }
    return rival;
}

// The cabinet's network manager on the store master at 127.0.0.1, and its party session and
// network-down manager under a tree of their own; its frames in lock-step with the other cabinets
// of the test. The game context (the CGame the join answer seats) is the caller's and outlives
// the link; so does the manual clock.
class CabinetLink {
public:
    explicit CabinetLink(const CabinetArgs& args) : m_index(args.index), m_parent(getppid())
    {
        NetMgr_SetServerStatus(1); // as after the login
        NetMgr_Create();
        NetMgr_SetMasterAddress("127.0.0.1", args.port, 1);
        PartySession_Create(m_tree.Root());
        NetCheckMgr_Create(m_tree.Root());
    }
    ~CabinetLink()
    {
        PartySession_Kill();
        NetCheckMgr_Kill();
        m_tree.Frame();
        // Out of the lock-step before the link goes: the others go on without this cabinet.
        int sendId = 0;
        CNetMasterLink* link = NetMgr_GetLink();
        if (!m_lost && m_frames > 0 && link != nullptr &&
            link->Send(&sendId, CFrameBarrier::STEP_LAYOUT, m_index, int32_t(-1)) == 1) {
            Answered(sendId);
        }
        NetMgr_Destroy();
    }
    CabinetLink(const CabinetLink&) = delete;
    CabinetLink& operator=(const CabinetLink&) = delete;

    // The link up (before the lock-step: the cabinets come up at their own pace).
    bool LinkUp(wztest::ScopedManualClock& clock)
    {
        return NetMgr_GetLink() != nullptr && netcmdtest::LinkUp(*NetMgr_GetLink(), clock, [] { NetMgr_Update(); });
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
    // One frame of the link: the step at the barrier (the frame starts once every cabinet has
    // ended the one before and what they sent has come), the network manager, then the session's
    // tree. Nothing runs once the lock-step is lost (Lost).
    void Frame()
    {
        if (!Step()) {
            return;
        }
        NetMgr_Update();
        m_tree.Frame();
    }
    // The lock-step is lost (the parent went, or stopped answering): the cabinet ends.
    bool Lost() const { return m_lost; }
    // Frames (the clock stands: no echo or heartbeat comes due) until cond holds, at most `frames`.
    bool Until(const std::function<bool()>& cond, int frames = 1800)
    {
        for (int i = 0; i < frames && !m_lost; ++i) {
            Frame();
            if (cond()) {
                return true;
            }
        }
        return false;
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
        if (!Until([] { return PartySession_GetState() == PTSSN_IDLE && !PartySession_IsSessionOpen(); }, 1200)) {
            out << "no end " << PartySession_GetState() << " " << NetCheckMgr_IsDown() << "\n";
            return false;
        }
        out << "done\n";
        return true;
    }
    PnTask* Root() { return m_tree.Root(); }

private:
    // Steps at the barrier: the frames ended so far, then waits for the answer.
    bool Step()
    {
        int sendId = 0;
        CNetMasterLink* link = NetMgr_GetLink();
        if (m_lost || link == nullptr ||
            link->Send(&sendId, CFrameBarrier::STEP_LAYOUT, m_index, int32_t(m_frames)) != 1 || !Answered(sendId)) {
            m_lost = true;
            return false;
        }
        ++m_frames;
        return true;
    }
    // Waits (really) for the answer to a step, as long as the parent takes, looking more seldom the
    // longer it takes (at most every millisecond); false when the link went or the parent did.
    bool Answered(int sendId)
    {
        CNetMasterLink* link = NetMgr_GetLink();
        timespec pause = {0, 20000};
        while (getppid() == m_parent) {
            const int has = link->HasReply(sendId);
            if (has != 0) {
                int32_t frame = 0;
                return has == 1 && link->Recv(sendId, CFrameBarrier::ANSWER_LAYOUT, &frame) == 1;
            }
            nanosleep(&pause, nullptr);
            pause.tv_nsec = std::min(pause.tv_nsec * 2, 1000000L);
        }
        return false;
    }

    partytest::TaskTree m_tree;
    int32_t m_index;
    pid_t m_parent;
    int64_t m_frames = 0; // frames ended (steps answered)
    bool m_lost = false;
};

} // namespace cabinettest
