// picture_needlist_fuzz.cpp -- libFuzzer target: any bytes as the picture need list read back
// (needlist.ini): whether it names a package and the request of the first one it names
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "screens/notices/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    WzFuzzWriteFile("/home/disk1//share/picture//needlist.ini", data, size);
    const int32_t has = Picture_HasNeedList();
    if (has != 0 && has != 1) {
        __builtin_trap();
    }
    Picture_RequestNeeded();
    return 0;
}

WZ_FUZZ_SEEDS
{
    WzFuzzSeed("two.ini", std::string("4\r\n5\r\n"));
    WzFuzzSeed("zero.ini", std::string("0\r\n"));
    WzFuzzSeed("words.ini", std::string("x\r\n99999999999999\r\n-3\r\n"));
}
