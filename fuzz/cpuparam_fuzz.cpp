// cpuparam_fuzz.cpp -- libFuzzer target: any bytes as the CPU parameter main file (up to the first
// zero byte) and sub file (the rest), as the normal play's and as the store's; counts stay within
// the tables, texts terminated, every parameter within its bounds and every pick a loaded row
#include <cstdint>
#include <cstring>
#include <string>

#include "cpuparamwriter.h"
#include "fuzz_support.h"
#include "gameparam/cpuparam.h"

namespace {

// Counts within the tables, texts terminated, every parameter within its bounds, every pick a
// loaded row.
void Check(CCpuParam* c)
{
    if (c->m_iRowCount < 0 || c->m_iRowCount > CPUPARAM_ROWS || c->m_iSetCount < 0 || c->m_iSetCount > CPUPARAM_SETS ||
        c->m_iGapCount > CPUPARAM_ADJUST_ROWS || c->m_iLevelCount > CPUPARAM_ADJUST_ROWS ||
        c->m_iIdentityCount > CPUPARAM_IDENTITIES) {
        __builtin_trap();
    }
    for (int32_t r = 0; r < c->m_iRowCount; r++) {
        if (strnlen(CpuParam_GetRowName(r), 31) > 30 || strnlen(CpuParam_GetRowText(r), 41) > 40) {
            __builtin_trap();
        }
    }
    for (int32_t n = 0; n < CPUPARAM_PARAMS; n++) {
        const float f = CpuParam_GetFloat(n);
        if (!(f >= -100.0f && f <= 999999.0f)) {
            __builtin_trap();
        }
        CpuParam_GetInt(n);
    }
    c->m_iPickCursor = 0;
    for (int32_t i = 0; i < 4; i++) {
        const int32_t row = CpuParam_PickRow(i, i & 1);
        if (row < 0 || row >= (c->m_iRowCount > 0 ? c->m_iRowCount : 1)) {
            __builtin_trap();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    WzFuzzInput in(data, size);
    const std::string main = in.TakeUntilZero();
    // The same pair as the normal play's and as the store's: one reader, two names.
    WzFuzzWriteFile("/home/disk1//share/cpu/cpuparam35.ini", main);
    WzFuzzWriteFile("/home/disk1//share/cpu/cpuparam_sub35.ini", in.Rest(), in.RestSize());
    WzFuzzWriteFile("/home/disk1//share/cpu/cpuparam_store35.ini", main);
    WzFuzzWriteFile("/home/disk1//share/cpu/cpuparam_sub_store35.ini", in.Rest(), in.RestSize());
    static PnTaskSystem* tasks = new PnTaskSystem;
    static PnTask* top = new PnTask(tasks);
    static CCpuParam* c = new CCpuParam(top);
    for (int32_t kind = 0; kind < 2; ++kind) {
        CpuParam_Load(kind);
        Check(c);
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    const std::string main = QuizPack::SampleCpuParam(6, 1).Build();
    const std::string sub = QuizPack::SampleCpuSubParam(1).Build();
    WzFuzzSeed("sample.bin", main + std::string(1, '\0') + sub);
    QuizPack::CpuParamText t = QuizPack::SampleCpuParam(2, 1);
    t.names = {"NOCOMMA"};
    t.terminate[1] = false;
    WzFuzzSeed("names.bin", t.Build() + std::string(1, '\0') + sub);
}
