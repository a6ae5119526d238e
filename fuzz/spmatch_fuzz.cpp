// spmatch_fuzz.cpp -- libFuzzer target: any text as the limited special match's settings (spmatch35.ini);
// at most 32 prizes of the known kinds, targets 1-3, hour flags 0 or 1, every text terminated
#include <cstdint>
#include <cstring>

#include "framework/task/pntask.h"
#include "fuzz/fuzz_support.h"
#include "screens/notices/limitedspmatch.h"

// Writes the input as the settings file, builds a match object and checks the settings it then
// holds. No load call stands between the two, so the file has to be written before the object is
// constructed. The task system and parent are made once and kept, while the match object is made
// and deleted for each input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    WzFuzzWriteFile(LimitedSpMatch_FilePath(), data, size);
    static PnTaskSystem system;
    static PnTask* parent = new PnTask(&system);
    auto* m = new CLimitedSpecialMatch(parent);
    const LimitedSpMatchSetting& s = m->m_Setting;
    // The count is checked before anything else because the loop below uses it to index targets
    // and prizes. Zero is valid and skips that loop.
    if (s.itemCount < 0 || s.itemCount > LIMITEDSPMATCH_ITEMS || (s.dateOpen != 0 && s.dateOpen != 1)) {
        __builtin_trap();
    }
    for (int32_t h = 0; h < 24; ++h) {
        if (s.hourOpen[h] != 0 && s.hourOpen[h] != 1) {
            __builtin_trap();
        }
    }
    for (int32_t i = 0; i < s.itemCount; ++i) {
        for (int32_t g = 0; g < LIMITEDSPMATCH_GROUPS; ++g) {
            if (s.targets[i][g] < 1 || s.targets[i][g] > 3) {
                __builtin_trap();
            }
        }
        for (int32_t sex = 0; sex < 2; ++sex) {
            const LimitedSpMatchPrize& p = s.prizes[i];
            const int32_t k = p.kind[sex];
            // The known kinds have gaps: 2, 6 to 9 and 11 trap just as 15 does. Both texts of a
            // prize must stay under 4096 characters.
            if ((k != 0 && k != 1 && k != 3 && k != 4 && k != 5 && k != 10 && k != 12 && k != 13 && k != 14) ||
                p.text[sex].GetLength() >= 4096) {
                __builtin_trap();
            }
        }
        if (s.prizes[i].id[0] < 0) {
            __builtin_trap();
        }
    }
    // Takes no object, so it is called while the match still exists. The answer is ignored; the
    // call only has to run over these settings.
    LimitedSpMatch_IsOpen(1);
    delete m;
    return 0;
}

WZ_FUZZ_SEEDS
{
    WzFuzzSeed("two.ini", "[LimitedSpecialMatch]\nFormatVersion=100\nVol=3\nStartDate=20261201\nEndDate=20261231\n"
                          "MinLeague=1\nOpenInfo=xxxxxxxxxxxxxxxx........\n"
                          "Item1=1,2,3,4,0,,2,1005,8,2001,Cap,Line\\nTwo,Skirt,Fem\n"
                          "Item2=1,1,1,1,1,1,6,7,6,7,Book,B,Book,B\n");
}
