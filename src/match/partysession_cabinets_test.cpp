// partysession_cabinets_test.cpp -- two to four cabinet processes, each with its own network
// manager, store-master link and party session, on one stand-in battle relay: one party, the
// same seeds and CPU draw everywhere, and every record reaching the members of its mask in the
// order the relay sends it (here reversed)
//
// The test program runs itself as each cabinet (PartyCabinetProcess.Run, skipped unless the
// parent hands it WZ_PARTY_CABINET="<port> <index> <result file>"); the cabinets' frames go in
// lock-step (cabinets_testing.h), their clocks stand.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <fstream>
#include <sys/wait.h>

#include "game/cabinets_testing.h"
#include "gameparam/cpuparam.h"
#include "hostsim/master/battlerelay.h"
#include "netcmd/netrecords.h"
#include "testing/testing.h"

namespace {

using namespace partytest;
using cabinettest::LinesOf;
using cabinettest::Starting;

constexpr int32_t kSession = 0x4A4A;
constexpr int32_t kDoneMark = 999;
// A control record of a command code the manager passes by (code 2), the sender in its value.
constexpr int32_t kCtrlWord = 2 << 24;
constexpr uint64_t kSeeds[4] = {0x1111222233334444ull, 0x5555666677778888ull, 3, 4};

// --- one cabinet

class Cabinet {
public:
    explicit Cabinet(const cabinettest::CabinetArgs& args) : m_out(args.out), m_link(args) {}
    bool Until(const std::function<bool()>& cond) { return m_link.Until(cond); }
    int Run()
    {
        std::ofstream out(m_out);
        if (!m_link.JoinParty(m_clock, out)) {
            return 1;
        }
        PartyMemberTable t;
        PartySession_GetMembers(&t);
        const int32_t own = t.OwnMember;
        const int32_t humans = PartySession_GetHumanMemberNum();
        out << "member " << own << "\nsession " << t.SessionId << "\nhumans " << humans << "\nseed0 " << t.Seed[0]
            << "\n";
        out << "master " << PartySession_FindMaster(*g_pPartySession) << "\n";
        for (int32_t seat = 0; seat < 4; ++seat) {
            if (m_game.Seat(seat).m_iPlayerType == PLAYERTYPE_CPU) {
                out << "cpu " << seat << " " << m_game.Seat(seat).m_sCpuId << "\n";
            }
        }
        PartySession_SendReflectData(REFLECT_GMMGR2_MODEEND, own, 7, 0, 0, 0, 0);
        PartySession_SendReflectData(REFLECT_GAMEMGR2CTRL, kCtrlWord + own, 0, 0, 0, 0, 0);
        const bool all = Until([&] {
            return int32_t(m_game.Match().CallsOf("GameMgr2_SetModeEnd").size()) == humans - 1 &&
                   int32_t(m_game.Match().CallsOf("GameMgr2_RecvCtrl").size()) == 1; // the master's only
        });
        for (const MatchCall& c : m_game.Match().CallsOf("GameMgr2_SetModeEnd")) {
            out << "modeend " << c.args[0] << "\n";
        }
        for (const MatchCall& c : m_game.Match().CallsOf("GameMgr2_RecvCtrl")) {
            out << "ctrl " << c.args[0] << "\n";
        }
        if (!all) {
            out << "missing records\n";
            return 1;
        }
        PartySession_SendReflectData(REFLECT_TM_SEQUENCE, kDoneMark, own, 0, 0, 0, 0);
        if (!Until([] { return PartySession_GetState() == PTSSN_IDLE && !PartySession_IsSessionOpen(); })) {
            out << "no end\n";
            return 1;
        }
        out << "ended " << PartySession_IsMatchEnd() << "\n";
        return NetCheckMgr_IsDown() == 0 ? 0 : 1;
    }

private:
    wztest::ScopedManualClock m_clock{int64_t(1236182523) * netcmdtest::kSec};
    GameContext m_game;
    std::string m_out;
    cabinettest::CabinetLink m_link;
};

TEST(PartyCabinetProcess, Run)
{
    cabinettest::RunCabinetProcess<Cabinet>("WZ_PARTY_CABINET", "a cabinet of PartyCabinets runs here, started by it");
}

// --- the parent

TEST(PartyCabinets, TwoToFourCabinetsShareOneParty)
{
    for (int32_t n : {4, 3, 2}) {
        SCOPED_TRACE(std::to_string(n) + " cabinets");
        wztest::TempDir dir;
        CFakeStoreMaster master;
        master.OnCode(16, {{16, CFakeStoreMaster::Pack("C", 1)}}); // the link's status probe
        CBattleRelay::Config c;
        c.sessionId = kSession;
        c.humans = n;
        for (int32_t m = 0; m < 4; ++m) {
            c.seeds[m] = kSeeds[m];
            c.memberOfJoin[m] = 3 - m;           // the first to join becomes member 3
            c.ranks[m] = m >= 4 - n ? m + 1 : 0; // as the match server: the CPU members rank 0
        }
        CBattleRelay relay(master, c);
        // The profiles wait until every cabinet has sent its own: a cabinet slower to adopt the
        // join answer would refuse a profile relayed before its gate opened.
        relay.Hold(true, {REFLECT_PROFILE});
        cabinettest::CabinetProcs procs("WZ_PARTY_CABINET", "PartyCabinetProcess.Run", dir.Path(), master, &relay);
        for (int32_t k = 0; k < n; ++k) {
            ASSERT_TRUE(procs.Spawn());
        }
        auto count = [&](int32_t kind) {
            int32_t k = 0;
            for (const auto& r : relay.Records()) {
                k += r.kind == kind ? 1 : 0;
            }
            return k;
        };
        EXPECT_TRUE(procs.StepUntil([&](int64_t) { return count(REFLECT_PROFILE) == n; }, cabinettest::kJoinFrames));
        // Then the mode ends and control records wait for every cabinet's.
        relay.Hold(true, {REFLECT_GMMGR2_MODEEND, REFLECT_GAMEMGR2CTRL});
        relay.Release();
        const bool sent = procs.StepUntil([&](int64_t) { return count(REFLECT_GAMEMGR2CTRL) == n; }, 1800);
        relay.Release(true); // reordered: the last sent goes out first
        relay.Hold(false);
        EXPECT_TRUE(sent);
        EXPECT_TRUE(procs.StepUntil([&](int64_t) { return count(REFLECT_TM_SEQUENCE) == n; }, 1800));
        const int32_t ranks[4] = {1, 2, 3, 4};
        relay.PushReport(0, 0x10, 0, 4, ranks, "");
        procs.Ended();
        // The order the relay fanned the held records out: reversed arrival.
        std::vector<std::string> fanned;
        for (const auto& r : relay.Records()) {
            if (r.kind == REFLECT_GMMGR2_MODEEND || r.kind == REFLECT_GAMEMGR2CTRL) {
                fanned.insert(fanned.begin(), std::to_string(r.kind) + ":" + std::to_string(r.sender));
            }
        }
        // Every cabinet took the same party and drew the same CPU players from member 0's seed.
        std::vector<std::string> cpus;
        std::vector<int32_t> members;
        for (int32_t k = 0; k < n; ++k) {
            const auto lines = LinesOf(procs.Out(size_t(k)));
            SCOPED_TRACE("cabinet " + std::to_string(k));
            ASSERT_EQ(Starting(lines, "member ").size(), 1u) << (lines.empty() ? "" : lines.back());
            const int32_t own = std::stoi(Starting(lines, "member ")[0]);
            members.push_back(own);
            EXPECT_EQ(Starting(lines, "session ")[0], std::to_string(kSession));
            EXPECT_EQ(Starting(lines, "humans ")[0], std::to_string(n));
            EXPECT_EQ(Starting(lines, "seed0 ")[0], std::to_string(kSeeds[0]));
            if (k == 0) {
                cpus = Starting(lines, "cpu ");
                EXPECT_EQ(cpus.size(), size_t(4 - n)) << "one line per CPU seat";
            } else {
                EXPECT_EQ(Starting(lines, "cpu "), cpus);
            }
            // The same party master on every cabinet; mode ends of the others only, the party
            // master's control record only (the others' dropped), in the relay's order.
            ASSERT_EQ(Starting(lines, "master ").size(), 1u);
            const int32_t master = std::stoi(Starting(lines, "master ")[0]);
            if (k > 0) {
                EXPECT_EQ(std::to_string(master), Starting(LinesOf(procs.Out(0)), "master ")[0]);
            }
            std::vector<std::string> expectEnds, expectCtrl;
            for (const std::string& f : fanned) {
                const int32_t kind = std::stoi(f.substr(0, f.find(':')));
                const int32_t sender = std::stoi(f.substr(f.find(':') + 1));
                if (kind == REFLECT_GMMGR2_MODEEND && sender != own) {
                    expectEnds.push_back(std::to_string(sender));
                }
                if (kind == REFLECT_GAMEMGR2CTRL && sender == master) {
                    expectCtrl.push_back(std::to_string(kCtrlWord + sender));
                }
            }
            EXPECT_EQ(Starting(lines, "modeend "), expectEnds);
            EXPECT_EQ(Starting(lines, "ctrl "), expectCtrl);
            EXPECT_EQ(Starting(lines, "ended "), std::vector<std::string>{"1"});
        }
        std::sort(members.begin(), members.end());
        std::vector<int32_t> expected;
        for (int32_t k = 0; k < n; ++k) {
            expected.insert(expected.begin(), 3 - k);
        }
        EXPECT_EQ(members, expected) << "each cabinet its own member";
    }
}

} // namespace
