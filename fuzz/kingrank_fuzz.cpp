// kingrank_fuzz.cpp -- libFuzzer target: any text as the King of Kings list; every text stays
// terminated and, after the checks, every value lies in its range
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "screens/ranking/kingrank.h"
#include "tools/devdata/rankingdata.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (int32_t i = 0; i < KINGRANK_RECORDS; ++i) {
        g_KingRankTable[i].Reset(i);
    }
    KingRank_ReadText(text.c_str());
    for (KingRankRecord& r : g_KingRankTable) {
        if (memchr(r.m_szName, 0, 128) == nullptr || memchr(r.m_szPlace, 0, 128) == nullptr ||
            memchr(r.m_szShop, 0, 128) == nullptr) {
            __builtin_trap();
        }
        r.Check();
        if (r.m_iRank < 0 || r.m_iRank > 49 || r.m_iCharaId < 1 || r.m_iCharaId > 10 || r.m_ullPower > 9999999999ULL ||
            r.m_iHairColor < 4001 || r.m_iHairColor > 4030 || r.m_iAccessory < 2000 || r.m_iAccessory > 5999) {
            __builtin_trap();
        }
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    WzFuzzSeed("defaultrank.txt", wzdev::KingRankFileText(3));
    WzFuzzSeed("short.txt", std::string("RANKING { RANKDATA { PLDATA(KIND = \"twrank\") { \"a\", \"b\" } }, X { } }"));
}
