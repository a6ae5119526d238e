// quizpack_fuzz.cpp -- libFuzzer target: any bytes as a pack archive through the three entry
// readers (blob, question record) and the checksum, for every entry the index names
#include <cstdint>
#include <vector>

#include "fuzz_support.h"
#include "quizdata/packfile.h"
#include "quizdata/question.h"
#include "quizpackwriter.h"

// Results of the calls after the open are dropped: this target passes as long as no call crashes
// or trips a sanitizer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    WzFuzzWriteFile("/fuzz/pack.dat", data, size);
    CPackFile f;
    if (!f.OpenRead("/fuzz/pack.dat")) {
        return 0;
    }
    f.Verify();
    const uint32_t count = f.GetEntryCount();
    // The count comes from the input, so at most 64 entries are tried to keep one run short.
    for (uint32_t n = 0; n < count && n < 64; n++) {
        const uint32_t bytes = f.GetEntrySize(n);
        // The size is also the input's claim: a buffer is made only for 1 to 4194304 bytes (1 <<
        // 22), so a huge claim costs no memory.
        if (bytes > 0 && bytes <= (1u << 22)) {
            std::vector<uint8_t> out(bytes);
            f.ReadEntry(n, out.data(), out.size());
        }
        CQuizQuestion q;
        f.ReadQuestion(n, &q);
        // The shuffle runs whether or not the read succeeded, so it must cope with whatever
        // question is left in q.
        q.ShuffleChoices(n);
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    QuizPack::PackWriter w;
    w.version = 3500;
    w.AddStored({1, 2, 3, 4});
    w.AddPacked(std::vector<uint8_t>(500, 7));
    QuizPack::Question q;
    q.texts[0] = "question";
    q.items = {{1, 2, 3, 4, 5, 6, 7, 8}};
    q.choices = {{1, -1, 0, "yes"}, {0, 2, 1, "no"}, {0, -1, 2, "maybe"}};
    w.AddQuestion(q);
    QuizPack::TouchGroup g{"group", {{"rect", 1, 2, 0, 0, 10, 10}}};
    w.AddTouchGroup(g);
    const std::vector<uint8_t> b = w.Build();
    WzFuzzSeed("mixed.dat", b.data(), b.size());
}
