// serverload_bench.cpp -- a full server data load against the stand-in store master and its
// player-data store, frame by frame: how many frames it takes to its result and the cabinet
// thread's CPU time per frame, beside an idle frame of the same link, in one run
#include <benchmark/benchmark.h>
#include <ctime>
#include <memory>

#include "hostsim/master/fakemaster.h"
#include "hostsim/master/fakeplayerstore.h"
#include "netcmd/serverload.h"
#include "system/netmgr.h"

namespace {

constexpr uint32_t kUser = 700;
constexpr uint32_t kAccess = 0xAC0001;

int64_t ThreadCpuNs()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

void Pause()
{
    const timespec step = {0, 1000000}; // frames 1 ms apart: the master answers meanwhile
    nanosleep(&step, nullptr);
}

// A cabinet online to a store master that knows one card with records on it.
struct Store {
    CFakeStoreMaster master;
    CFakePlayerStore store{master};
    bool online = false;
    Store()
    {
        master.OnCode(16, {{16, CFakeStoreMaster::Pack("C", 1)}});
        store.AddCard(kAccess, kUser);
        std::vector<uint16_t> ids;
        for (uint16_t i = 0; i < 600; ++i) {
            ids.push_back(uint16_t(1000 + i));
        }
        store.SetList(kUser, false, ids, 250);
        store.SetList(kUser, true, ids, 250);
        NetMgr_SetServerStatus(1); // as after the login
        NetMgr_Create();
        NetMgr_SetMasterAddress("127.0.0.1", master.Port(), 1);
        for (int i = 0; i < 5000 && !online; ++i) {
            NetMgr_Update();
            online = NetMgr_IsOnline() == 1;
            Pause();
        }
    }
    ~Store() { NetMgr_Destroy(); }
};

std::unique_ptr<CPlayerData> Card()
{
    auto p = std::make_unique<CPlayerData>();
    p->Clear();
    p->m_iCardKind = 1;
    p->m_iAccessCode = kAccess;
    return p;
}

void BM_FullLoad(benchmark::State& state)
{
    Store s;
    if (!s.online) {
        state.SkipWithError("the link did not come up");
        return;
    }
    int64_t frames = 0, cpu = 0, loads = 0, failed = 0;
    for (auto _ : state) {
        auto p = Card();
        auto load = std::make_unique<CServerUpdate>();
        load->Start(p.get(), 0);
        while (load->GetMode() != 100) {
            const int64_t t0 = ThreadCpuNs();
            load->Update();
            NetMgr_Update();
            cpu += ThreadCpuNs() - t0;
            ++frames;
            Pause();
        }
        failed += load->GetResult() == 1 ? 0 : 1;
        ++loads;
    }
    state.counters["frames_per_load"] = double(frames) / double(loads);
    state.counters["cpu_us_per_frame"] = double(cpu) / 1000.0 / double(frames);
    state.counters["failed"] = double(failed);
}
BENCHMARK(BM_FullLoad)->Iterations(5)->Unit(benchmark::kMillisecond);

void BM_IdleFrame(benchmark::State& state)
{
    Store s;
    if (!s.online) {
        state.SkipWithError("the link did not come up");
        return;
    }
    int64_t frames = 0, cpu = 0;
    for (auto _ : state) {
        const int64_t t0 = ThreadCpuNs();
        NetMgr_Update();
        cpu += ThreadCpuNs() - t0;
        ++frames;
        Pause();
    }
    state.counters["cpu_us_per_frame"] = double(cpu) / 1000.0 / double(frames);
}
BENCHMARK(BM_IdleFrame)->Iterations(500)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
