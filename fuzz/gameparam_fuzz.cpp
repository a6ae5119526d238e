// gameparam_fuzz.cpp -- libFuzzer target: any bytes as the shipped and then the delivered
// parameter file; whatever the "type" lines say, no section spills into another
#include <cstdint>
#include <cstring>

#include "fuzz_support.h"
#include "gameparam/gameparam.h"
#include "gameparamwriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    WzFuzzWriteFile("/fuzz/gameparam35.ini", data, size);
    WzFuzzWriteFile("/home/disk1//share/conf//gameparam35.ini", data, size);
    static GameParamFileInfo* info = new GameParamFileInfo;
    static GameParam* p = new GameParam;
    g_pGameParamFileInfo = info;
    g_pGameParam = p;
    GameParam_SetPaths(info);
    strcpy(info->shippedPath, "/fuzz/gameparam35.ini");
    GameParam_SetDefaults(p);
    GameParam_Read(p, 1);
    info->saved = *p;
    GameParam_Reload();
    // The trailing words lie after every section: a spill would change them.
    if (p->fixed[0] != 10 || p->fixed[2] != 150) {
        __builtin_trap();
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    QuizPack::GameParamIni ini;
    ini.bodies["PenaltyParam_Tbl"] = "type = 0 1 2 0 9\r\n0 = 1  2\r\n";
    WzFuzzSeed("gameparam35.ini", ini.Build());
}
