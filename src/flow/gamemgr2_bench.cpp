// gamemgr2_bench.cpp -- one four-player manager update with six round records placed every frame
// and a full command ring (19 commands whose wait never passes) beside the same update with an
// empty ring: what the ring and the placings cost the frame
#include <benchmark/benchmark.h>

#include "flow/gamemgr2_flow.h"
#include "game/gamemgr2.h"
#include "game/party_testing.h"
#include "game/partysession.h"
#include "testing/testing.h"

namespace {

using namespace partytest;

constexpr int32_t kSession = 0x62;

class Match {
public:
    Match()
    {
        PartySession_Create(m_tree.Root());
        FormParty(kSession, 0, 0x0F);
        m_game.SetMyMemberNo(0);
        m_game.Me().m_iActive = 1;
        // A wait that never passes keeps the ring full.
        g_pPartySession->m_NetDelay.m_Wait[0].Set(1000000, 0);
        GameMgr2_Create(m_tree.Root());
        GameMgr2& g = *g_pGameMgr2;
        g.m_Mode = GM2_SELECTMATCHSTART; // a mode with no work of its own
        for (int32_t r = 0; r < GAMEMGR2_ROUNDS; ++r) {
            for (int32_t m = 0; m < 4; ++m) {
                g.m_RoundScore[r].m_Member[m].score = (r * 7 + m * 13) % 40;
                g.m_RoundScore[r].m_Member[m].totalTime = (m * 31 + r) % 17;
            }
        }
    }
    ~Match()
    {
        delete g_pGameMgr2;
        PartySession_Kill();
    }
    void Fill(int32_t n)
    {
        for (int32_t i = 0; i < n; ++i) {
            GameMgr2_RecvCtrl(int32_t(5u << 24 | uint32_t(i)), 1, 2, 3, 4);
        }
    }
    void Frame() { g_pGameMgr2->Update(); }

private:
    wztest::ScopedManualClock m_clock{int64_t(1236182523) * 1000000};
    GameContext m_game;
    TaskTree m_tree;
};

void Run(benchmark::State& state, int32_t commands)
{
    Match match;
    match.Fill(commands);
    for (auto _ : state) {
        match.Frame();
    }
}

void BM_Frame_FullRing(benchmark::State& state) { Run(state, 19); }
BENCHMARK(BM_Frame_FullRing);

void BM_Frame_EmptyRing(benchmark::State& state) { Run(state, 0); }
BENCHMARK(BM_Frame_EmptyRing);

} // namespace
