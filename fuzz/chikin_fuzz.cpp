// chikin_fuzz.cpp -- libFuzzer target: any bytes as the closest-number race's choice-0 record, read,
// placed with the seed of its first bytes, and every cell's value text formatted; the placement
// keeps the answer on a cell or on none, and the texts stay in their buffers
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz_support.h"
#include "graphicscore/jbrandom.h"
#include "quiz/modes/quizchikin.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    const std::string record(reinterpret_cast<const char*>(data), size);
    uint64_t seed = 0;
    memcpy(&seed, data, size < sizeof seed ? size : sizeof seed);
    const uint64_t saved = jbSetRandomSeed(seed);
    ChikinPlacement p;
    Chikin_ReadRecord(record.c_str(), &p);
    Chikin_Place(&p);
    jbSetRandomSeed(saved);
    if (p.step < 1 || p.decimals < 0 || p.decimals > 3 || p.steps < 0 || p.answer < 0) {
        __builtin_trap();
    }
    if (p.steps >= 1 && p.start + p.steps * p.step != p.answer) {
        __builtin_trap();
    }
    char text[96];
    for (int32_t i = 0; i <= CHIKIN_CELLS; i++) {
        for (int32_t colour = 0; colour < 4; colour++) {
            CChikinGauge::FormatValue(p.start + i * p.step, p.start, p.decimals, p.step, colour, "¥", "円", 1, text,
                                      sizeof text);
            if (strlen(text) >= sizeof text) {
                __builtin_trap();
            }
        }
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    WzFuzzSeed("step1.txt", std::string("0,8,1,-1,-1,-1,0"));
    WzFuzzSeed("fixed.txt", std::string("0,60,7,-1,-1,5,0"));
    WzFuzzSeed("limits.txt", std::string("0,45,5,50,40,-1,2"));
    WzFuzzSeed("random.txt", std::string("0,5,10,-1,-1,-1,0"));
    WzFuzzSeed("widest.txt", std::string("0,999999,999999,-1,-1,-1,3"));
}
