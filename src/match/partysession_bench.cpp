// partysession_bench.cpp -- one party-session update with a full receive ring (49 relayed records
// dispatched in the frame) beside one with an empty ring: what a burst of reflect records costs
// the frame
#include <benchmark/benchmark.h>

#include "game/party_testing.h"
#include "game/partysession.h"
#include "testing/testing.h"

namespace {

using namespace partytest;

constexpr int32_t kSession = 0x321;

class Party {
public:
    Party()
    {
        PartySession_Create(m_tree.Root());
        FormParty(kSession, 0, 0x0F);
    }
    ~Party() { PartySession_Kill(); }
    void Fill(int32_t n)
    {
        const std::string values = Values(0x03000001, 1, 2, 3, 4);
        for (int32_t i = 0; i < n; ++i) {
            Push(kSession, 1 + i % 3, REFLECT_GAMEMGR2CTRL, values, uint32_t(i));
        }
        m_game.Match().calls.clear();
    }
    void Frame() { m_tree.Frame(); }

private:
    wztest::ScopedManualClock m_clock{int64_t(1236182523) * 1000000};
    GameContext m_game;
    TaskTree m_tree;
};

void Run(benchmark::State& state, int32_t records)
{
    wztest::StderrCapture quiet; // the dispatch logs every record
    Party party;
    for (auto _ : state) {
        state.PauseTiming();
        party.Fill(records);
        state.ResumeTiming();
        party.Frame();
    }
    quiet.Take();
    state.SetItemsProcessed(state.iterations() * records);
}

void BM_UpdateFullRing(benchmark::State& state) { Run(state, 49); }
BENCHMARK(BM_UpdateFullRing);

void BM_UpdateEmptyRing(benchmark::State& state) { Run(state, 0); }
BENCHMARK(BM_UpdateEmptyRing);

} // namespace

BENCHMARK_MAIN();
