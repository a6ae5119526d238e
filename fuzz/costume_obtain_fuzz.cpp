// costume_obtain_fuzz.cpp -- libFuzzer target: any text as the delivered costume obtain texts
// (costume_get_str.ini) over a small catalogue: the text of every part stays terminated within
// the room given, however small
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "displays/chara/costume.h"
#include "fuzz/fuzz_support.h"

namespace {

const char kCatalogue[] = "[Const]\nversion=2\n"
                          "[Costume-0000]\nid=1000\nsex=-1\ntype=1\npair_id=1\nname=C\n"
                          "[Accessory-0000]\nid=2000\nname=A\n[Head-0000]\nid=5000\nname=H\n"
                          "[Hand-0000]\nid=6000\nname=N\n[Glass-0000]\nid=7000\nname=G\n[EndCheck]\nflag=1\n";

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    WzFuzzWriteFile(CHRCOS_DELIVERED_INI, std::string(kCatalogue));
    WzFuzzWriteFile(CHRCOS_OBTAIN_INI, data, size);
    ChrCosMgr_Create();
    ChrCosMgr_Reload();
    for (int32_t id : {1000, 2000, 5000, 6000, 7000, 1001, -1}) {
        for (int32_t room : {1, 7, 64, 512}) {
            std::vector<char> buffer(size_t(room), 'x'); // exact size: a write past it is reported
            ChrCosMgr_GetObtainText(id, buffer.data(), room);
            if (buffer[0] != 'x' && memchr(buffer.data(), '\0', buffer.size()) == nullptr) {
                __builtin_trap();
            }
        }
    }
    ChrCosMgr_Destroy();
    return 0;
}

WZ_FUZZ_SEEDS
{
    WzFuzzSeed("four.ini", "[COST-1000]\na=1\nb=2\nc=3\nd=4\n[COST-2000]\na=x\nb=y\nc=z\nd=w\n");
    WzFuzzSeed("short.ini", "[COST-1000]\na=1\nb=2\nc=3\n[COST-5000]\na=\nb=2\nc=3\nd=4\n[COST-6000\n");
}
