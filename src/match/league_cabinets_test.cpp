// league_cabinets_test.cpp -- two cabinet processes play a whole league on one stand-in battle
// relay: members 2 and 3 the humans, 0 and 1 CPU entrants. Each cabinet plays its own VS, sends
// its record with the period request and takes the others' from the league block of the NEXT
// PERIOD report that the parent builds from the periods it got; the CPU VS of round 0 is decided
// on both from the party's seed. Both end with the same six records and standings.
//
// The test program runs itself as each cabinet (LeagueCabinetProcess.Run, skipped unless the
// parent hands it WZ_LEAGUE_CABINET="<port> <index> <result file>"); frames in lock-step.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

#include "game/cabinets_testing.h"
#include "game/leaguetable.h"
#include "hostsim/master/battlerelay.h"
#include "testing/testing.h"

namespace {

using cabinettest::LinesOf;
using cabinettest::Starting;

constexpr int32_t kSession = 0x4C47;
constexpr uint64_t kSeeds[4] = {0x0102030405060708ull, 0x1112131415161718ull, 0x2122232425262728ull, 4};
// Each human's score in each round (the CPU's in its VS against a human: 10 x round).
constexpr int32_t kScores[4][3] = {{0, 0, 0}, {0, 0, 0}, {40, 20, 0}, {30, 50, 10}};

int32_t ScoreOf(int32_t entrant, int32_t round) { return entrant >= 2 ? kScores[entrant][round] : 10 * round; }
// Each entrant's answer time in each round (the rival's as its answer-time records bring it).
int32_t TimeOf(int32_t entrant, int32_t round) { return 1000 + 100 * entrant + round; }

// --- one cabinet

class Cabinet {
public:
    explicit Cabinet(const cabinettest::CabinetArgs& args) : m_out(args.out), m_link(args) {}
    int Run()
    {
        std::ofstream out(m_out);
        if (!m_link.JoinParty(m_clock, out)) {
            return 1;
        }
        const int32_t own = PartySession_GetMyMemberNo();
        out << "member " << own << std::endl;
        CLeagueTable& t = m_game.G().m_League;
        m_game.SetGameType(GAMETYPE_LEAGUE);
        t.Init(own, PartySession_GetSeed(2));
        for (int32_t round = 0; round < 3; ++round) {
            t.StartRound(round);
            const int32_t rival = t.GetRivalEntrant();
            t.AddAnswerTime(own, TimeOf(own, round));
            t.AddAnswerTime(rival, TimeOf(rival, round));
            t.SetOwnResult(ScoreOf(own, round), ScoreOf(rival, round));
            if (t.SendOwnVs() != 1) {
                out << "not sent " << round << "\n";
                return 1;
            }
            out << "sent " << round << std::endl;
            // As the league's exit sequence: the CPU VS each frame until the round is in.
            if (!m_link.Until([&] { return t.SimulateCpuVs(), t.IsRoundComplete() != 0; })) {
                out << "round " << round << " never complete\n";
                return 1;
            }
        }
        for (int32_t vs = 0; vs < LEAGUE_VS_NUM; ++vs) {
            const CLeagueVs& v = t.GetVs(vs);
            out << "vs " << vs << " " << v.Status << " " << v.Score0 << " " << v.Score1 << " " << v.Time0 << " "
                << v.Time1 << "\n";
        }
        for (int32_t e = 0; e < LEAGUE_ENTRANTS; ++e) {
            int32_t points = 0, diff = 0, time = 0;
            t.GetStanding(e, &points, &diff, &time);
            out << "standing " << e << " " << points << " " << diff << " " << time << "\n";
        }
        out << "finished " << t.IsFinished() << "\n";
        return m_link.Leave(out) ? 0 : 1;
    }

private:
    wztest::ScopedManualClock m_clock{int64_t(1236182523) * netcmdtest::kSec};
    partytest::GameContext m_game;
    std::string m_out;
    cabinettest::CabinetLink m_link;
};

TEST(LeagueCabinetProcess, Run)
{
    cabinettest::RunCabinetProcess<Cabinet>("WZ_LEAGUE_CABINET",
                                            "a cabinet of LeagueCabinets runs here, started by it");
}

// --- the parent

TEST(LeagueCabinets, TwoCabinetProcessesEndALeagueWithTheSameStandings)
{
    wztest::TempDir dir;
    CFakeStoreMaster master;
    master.OnCode(16, {{16, CFakeStoreMaster::Pack("C", 1)}}); // the link's status probe
    CBattleRelay::Config c;
    c.sessionId = kSession;
    c.humans = 2;
    for (int32_t m = 0; m < 4; ++m) {
        c.seeds[m] = kSeeds[m];
        c.memberOfJoin[m] = 3 - m;       // the first to join becomes member 3, the second 2
        c.ranks[m] = m >= 2 ? m + 1 : 0; // the CPU members rank 0
    }
    CBattleRelay relay(master, c);
    relay.Hold(true, {REFLECT_PROFILE});
    cabinettest::CabinetProcs procs("WZ_LEAGUE_CABINET", "LeagueCabinetProcess.Run", dir.Path(), master, &relay);
    for (int32_t k = 0; k < 2; ++k) {
        ASSERT_TRUE(procs.Spawn());
    }
    auto count = [&](int32_t kind) {
        int32_t n = 0;
        for (const auto& r : relay.Records()) {
            n += r.kind == kind ? 1 : 0;
        }
        return n;
    };
    ASSERT_TRUE(procs.StepUntil([&](int64_t) { return count(REFLECT_PROFILE) == 2; }, cabinettest::kJoinFrames));
    relay.Release();
    relay.Hold(false);

    // The league block as the battle server keeps it: each period's record at its VS (the
    // record's first word), sent back whole with every NEXT PERIOD report.
    CLeagueVs block[LEAGUE_VS_NUM];
    for (int32_t vs = 0; vs < LEAGUE_VS_NUM; ++vs) {
        block[vs].Init(vs);
    }
    const int32_t ranks[4] = {1, 2, 3, 4};
    size_t taken = 0;
    for (int32_t round = 0; round < 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_TRUE(procs.StepUntil([&](int64_t) { return relay.Periods().size() >= taken + 2; }, 1800));
        const auto periods = relay.Periods();
        for (; taken < periods.size(); ++taken) {
            ASSERT_EQ(periods[taken].size(), size_t(LEAGUE_VS_SIZE));
            CLeagueVs v;
            memcpy(&v, periods[taken].data(), sizeof v);
            ASSERT_GE(v.VsId, 0);
            ASSERT_LT(v.VsId, LEAGUE_VS_NUM);
            EXPECT_EQ(v.Status, LEAGUEVS_DONE) << "a cabinet sends its VS once it is over";
            block[v.VsId] = v;
        }
        relay.PushReport(round, 0x01, 0, 4, ranks, std::string(reinterpret_cast<const char*>(block), sizeof block));
    }
    ASSERT_TRUE(procs.StepUntil([&](int64_t) { return procs.AllWrote("leaving"); }, 1800));
    relay.PushReport(9, 0x10, 0, 4, ranks, "");
    auto lines = procs.Ended();
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_TRUE(lines.count(2) && lines.count(3));

    // The same records and standings on both; the VS of the humans as they played them, the CPU
    // VS of round 0 decided (scores -10, 0 or 10, times 1500-3499).
    EXPECT_EQ(Starting(lines[2], "vs "), Starting(lines[3], "vs "));
    EXPECT_EQ(Starting(lines[2], "standing "), Starting(lines[3], "standing "));
    EXPECT_EQ(Starting(lines[2], "finished "), std::vector<std::string>{"1"});
    const auto vs = Starting(lines[2], "vs ");
    ASSERT_EQ(vs.size(), 6u);
    // VS 1: entrant 2 against 3 in round 0, 40 to 30; VS 3: entrant 1 (CPU) against 3 in round 1,
    // 10 to 50, from cabinet 3 alone; VS 5: 1 (CPU) against 2 in round 2, 20 to 0, from cabinet 2.
    EXPECT_EQ(vs[1], "1 2 40 30 1200 1300");
    EXPECT_EQ(vs[3], "3 2 10 50 1101 1301");
    EXPECT_EQ(vs[5], "5 2 20 0 1102 1202");
    int32_t id = 0, status = 0, s0 = 0, s1 = 0, t0 = 0, t1 = 0;
    ASSERT_EQ(sscanf(vs[0].c_str(), "%d %d %d %d %d %d", &id, &status, &s0, &s1, &t0, &t1), 6);
    EXPECT_EQ(status, LEAGUEVS_DONE);
    EXPECT_TRUE((s0 == -10 || s0 == 0 || s0 == 10) && (s1 == -10 || s1 == 0 || s1 == 10)) << vs[0];
    EXPECT_TRUE(t0 >= 1500 && t0 < 3500 && t1 >= 1500 && t1 < 3500) << vs[0];
}

} // namespace
