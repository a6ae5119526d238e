// advlogo_fuzz.cpp -- libFuzzer target: the advertisement logo's settings (advlogo35.ini, the input
// up to its first zero byte) with the rest of the input as its pack "logo.pak"; an entry is taken
// with all four of its files or with none
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "screens/attract/advlogo.h"
#include "tools/quizpack/quizpackwriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    const uint8_t* zero = static_cast<const uint8_t*>(memchr(data, 0, size));
    const size_t textSize = zero != nullptr ? size_t(zero - data) : size;
    WzFuzzWriteFile("/home/disk1//share/conf/advlogo35.ini", data, textSize);
    const size_t rest = zero != nullptr ? size - textSize - 1 : 0;
    WzFuzzWriteFile("/home/disk1//share/fdc/logo.pak", zero != nullptr ? zero + 1 : data, rest);
    AdvLogo_Create();
    int32_t files = 0;
    for (int32_t k = 0; k < 4; ++k) {
        files += AdvLogo_GetFile(k) != nullptr ? 1 : 0;
    }
    if (files != 0 && files != 4) {
        __builtin_trap();
    }
    if (CAdvLogoParam* p = AdvLogo_Get()) {
        for (const AdvLogoEntry& e : p->m_Entries) {
            if (memchr(e.packfile, 0, sizeof e.packfile) == nullptr) {
                __builtin_trap();
            }
        }
    }
    AdvLogo_Delete();
    return 0;
}

WZ_FUZZ_SEEDS
{
    QuizPack::PackWriter w;
    for (size_t n : {10, 20, 30, 40}) {
        w.AddStored(std::vector<uint8_t>(n, uint8_t(n)));
    }
    const std::vector<uint8_t> pack = w.Build();
    std::string s = "[Const]\nversion=2\n[advlogo00]\nver=1\ndownid=7\nstart=9999 99 99\nend=0 0 0\ntitlemsg=100\n"
                    "monthseframe=90\npackfile=logo.pak\npacksize=" +
                    std::to_string(pack.size()) + "\nsize0=10\nsize1=20\nsize2=30\nsize3=40\n";
    s.push_back('\0');
    s.append(pack.begin(), pack.end());
    WzFuzzSeed("logo.bin", s);
    WzFuzzSeed("bad.bin", std::string("[Const]\nversion=1\n[advlogo00]\nver=1\ntitlemsg=1\npackfile=../x\n"));
}
