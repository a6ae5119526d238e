// wormpattern_fuzz.cpp -- libFuzzer target: the hidden-panel quiz's two pattern readers over any
// text (the row file's first, up to a zero byte; the set file's the rest)
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/fuzz_support.h"
#include "quiz/rules/wormeaten.h"
#include "wormpanelwriter.h"

namespace {
template <class T>
void Read(const std::string& text, int32_t (*reader)(FILE*, T*, int32_t), int32_t max)
{
    static T records[256];
    // A real file, as the system reads one.
    FILE* fp = tmpfile();
    if (fp != nullptr) {
        fwrite(text.data(), 1, text.size(), fp);
        rewind(fp);
        reader(fp, records, max);
        fclose(fp);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    WzFuzzInput in(data, size);
    const std::string rows = in.TakeUntilZero();
    const std::string sets(reinterpret_cast<const char*>(in.Rest()), in.RestSize());
    Read(rows, WormEaten_ReadRows, WORM_ROW_RECORDS);
    Read(sets, WormEaten_ReadSets, WORM_SET_RECORDS);
    return 0;
}

WZ_FUZZ_SEEDS
{
    const std::string rows = QuizPack::WormRowsText(QuizPack::DevWormRows());
    const std::string sets = QuizPack::WormSetsText(QuizPack::DevWormSets());
    WzFuzzSeed("dev.txt", rows + '\0' + sets);
    WzFuzzSeed("short.txt", rows.substr(0, 40) + '\0' + sets.substr(0, 60));
    WzFuzzSeed("bad.txt", std::string("32,4,4,0,0\n300,-1,x\n") + '\0' + "9,0,20,-3,4,10,9,14,5\n");
}
