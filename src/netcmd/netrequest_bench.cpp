// netrequest_bench.cpp -- one dispatcher update per frame: idle, with every slot waiting, and with
// a full ring on top (the requests then fail for want of a slot), side by side
#include <benchmark/benchmark.h>
#include <cstdarg>

#include "netcmd/netkinds.h"
#include "netcmd/netrequest.h"

namespace {

// A link that takes every message and never answers.
class SilentLink : public CNetRequestLink {
public:
    int SendV(int* sendId, const char*, va_list) override
    {
        if (sendId != nullptr) {
            *sendId = m_next = m_next % 65535 + 1;
        }
        return 1;
    }
    int RecvV(int, const char*, va_list) override { return 0; }
    int HasReply(int) override { return 0; }
    int PeekCommand(int) override { return -1; }
    int Cancel(int) override { return 1; }
    int GetLastHeader(int*, int*, int*, int*) override { return 1; }
    int IsPushAccepted() override { return 1; }

private:
    int m_next = 0;
};

struct Bench {
    SilentLink link;
    CNetRequestQueue queue;
    int32_t waiting[160][5] = {};
    int32_t queued[99][5] = {};
    Bench() { queue.SetLink(&link); }
    // Fills all 80 + 80 slots with requests that wait for a reply (a ring's worth at a time).
    void FillSlots()
    {
        for (int i = 0; i < 80; ++i) {
            queue.PushType6(NETREQ_UPDATE_CARDUSERDATA, waiting[i]);
        }
        queue.Update();
        for (int i = 0; i < 80; ++i) {
            queue.PushType6(NETREQ_GET_USERID_AC, waiting[80 + i]);
        }
        queue.Update();
    }
};

void BM_UpdateIdle(benchmark::State& state)
{
    Bench b;
    for (auto _ : state) {
        b.queue.Update();
    }
}
BENCHMARK(BM_UpdateIdle);

void BM_Update160Waiting(benchmark::State& state)
{
    Bench b;
    b.FillSlots();
    for (auto _ : state) {
        b.queue.Update();
    }
}
BENCHMARK(BM_Update160Waiting);

void BM_Update160WaitingAnd99Queued(benchmark::State& state)
{
    Bench b;
    b.FillSlots();
    for (auto _ : state) {
        for (auto& r : b.queued) {
            b.queue.PushType6(NETREQ_GET_USERID_AC, r);
        }
        b.queue.Update();
    }
}
BENCHMARK(BM_Update160WaitingAnd99Queued);

} // namespace

BENCHMARK_MAIN();
