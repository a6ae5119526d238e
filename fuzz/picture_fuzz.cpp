// picture_fuzz.cpp -- libFuzzer target: any text as the delivered picture list (picture35.ini);
// no kind's list passes its 256 entries, and the upkeep over it writes its need list
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "screens/notices/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    WzFuzzWriteFile("/home/disk1//share/picture//picture35.ini", data, size);
    for (int32_t kind = 0; kind < 4; ++kind) {
        std::vector<PictureEntry> table(PICTURE_MAX + 1);
        for (PictureEntry& e : table) {
            PictureEntry_Clear(&e);
        }
        Picture_GetList(table.data(), 20261218, kind);
        if (table[PICTURE_MAX].fileNo != 0) {
            __builtin_trap();
        }
    }
    Picture_UpdateNeedList();
    return 0;
}

WZ_FUZZ_SEEDS
{
    WzFuzzSeed("two.ini", std::string("[General]\nFormatVersion=100\nPictureCount=2\n[Picture001]\n"
                                      "Date=20261201 20261231\nPack=1 0\nTime=5 0 0\nMask=1 0 0\n[Picture002]\n"
                                      "Date=9999 0\nPack=2 3\nTime=0 5 5\nShopMask=9 5\nPerfMask=13\n"));
    WzFuzzSeed("many.ini", std::string("[General]\nFormatVersion=100\nPictureCount=999\n[Picture001]\nDate=0 0\n"));
}
