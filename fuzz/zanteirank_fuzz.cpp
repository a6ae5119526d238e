// zanteirank_fuzz.cpp -- libFuzzer target: any text as the provisional nationwide ranking the pro
// result page reads; the rank is 1..99999 and reading stays inside the text
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "screens/gameover/resultpages.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    std::vector<char> text(data, data + size);
    text.push_back('\0');
    const int32_t power = size > 1 ? int32_t(data[0]) * 4000 + data[1] : 50000;
    const int32_t rank = ResultPro_RankFromText(text.data(), power);
    if (rank < 0 || rank > 99999) {
        __builtin_trap();
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    WzFuzzSeed("pairs.txt", std::string("1 90000\n2 80000\n3 70000\n10 40000\n"));
    WzFuzzSeed("bad.txt", std::string("abc\n-5 100\n1 90000\n2 95000\n3 x\n99999999999 1\n"));
}
