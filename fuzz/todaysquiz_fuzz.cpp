// todaysquiz_fuzz.cpp -- libFuzzer target: any bytes as todays35.txt; the choice is always an id the
// quiz manager accepted or the default
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "gameparam/gameparam.h"
#include "host/sysroot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    static bool linked = false;
    if (!linked) {
        SysRoot_MakeDirs("/fz/share/todays/");
        GameParam_Links().isValidQuizId = [](int32_t id, int32_t) { return int32_t(id > 0 && id % 7 == 0 ? 1 : 0); };
        linked = true;
    }
    WzFuzzWriteFile("/fz/share/todays/todays35.txt", data, size);
    static GameParam* p = new GameParam;
    int32_t id = 0;
    {
        // The list lies relative to the working directory, two floors up.
        WzFuzzWorkDir bin("/fz/run/bin");
        id = TodaysQuiz_Read(p);
    }
    if ((id != 1000136 && (id <= 0 || id % 7 != 0)) || p->todaysQuizId != id) {
        __builtin_trap();
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    WzFuzzSeed("todays35.txt", std::string("20090304,1000006\n20090305,1000013\n0,7000000\n"));
    WzFuzzSeed("malformed.txt", std::string("x,1\n0,14\n"));
}
