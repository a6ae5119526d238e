// framebarrier_fuzz.cpp -- libFuzzer target: any step records as the stand-in master's frame
// barrier takes them from the cabinets, with the barrier's turns between them; what it keeps of
// the steps out of turn stays bounded
//
// Input: records of one byte (its low bits: 0 a step, 1 the barrier's turn, 2 a record of the
// input's own length), a cabinet index byte and a 32-bit frame count.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "hostsim/master/framebarrier.h"
#include "network/system/net_pack.h"

namespace {

CFakeStoreMaster& Master()
{
    static CFakeStoreMaster master; // one listener for every input
    return master;
}

std::string Step(int32_t index, int32_t frames)
{
    uint8_t buf[NET_MSG_MAX];
    const int n = Pack(buf, sizeof(buf), CFrameBarrier::STEP_LAYOUT, index, frames);
    return std::string(reinterpret_cast<const char*>(buf), n > 0 ? size_t(n) : 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    CFrameBarrier barrier(Master());
    WzFuzzInput in(data, size);
    std::vector<CFakeStoreMaster::Reply> replies;
    for (int records = 0; in.RestSize() > 0 && records < 4096; ++records) {
        const uint8_t kind = in.Byte() % 3;
        const int32_t index = in.Byte();
        int32_t frames = 0;
        const std::string raw = in.Take(4);
        memcpy(&frames, raw.data(), raw.size());
        CFakeStoreMaster::Request r{1 + records % 60000, CFrameBarrier::CODE, Step(index, frames), index};
        if (kind == 1) {
            barrier.Go();
            continue;
        }
        if (kind == 2) {
            r.message = std::string(reinterpret_cast<const char*>(in.Rest()), in.RestSize() < 64 ? in.RestSize() : 64);
        }
        replies.clear();
        barrier.Take(r, replies);
    }
    const std::string fault = barrier.Fault();
    if (fault.size() > size_t(CFrameBarrier::FAULT_LINES + 1) * 80) {
        __builtin_trap();
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    // Two cabinets in step for two frames, then one out of step, one leaving.
    const uint8_t inStep[] = {0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0,   0,   0,   1,
                              0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0, 7, 0, 0, 0, 0, 1, 255, 255, 255, 255};
    WzFuzzSeed("steps.bin", inStep, sizeof inStep);
    std::vector<uint8_t> outOfStep;
    for (int i = 0; i < 100; ++i) {
        const uint8_t rec[] = {0, uint8_t(i % 4), uint8_t(i), 0, 0, 0};
        outOfStep.insert(outOfStep.end(), rec, rec + sizeof rec);
    }
    WzFuzzSeed("out-of-step.bin", outOfStep.data(), outOfStep.size());
}
