// toucharea_fuzz.cpp -- libFuzzer target: any touch-area archive through the archive loader (with
// its checksum made right first, so the records are reached), then every group's hit test
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "host/sysroot.h"
#include "quizdata/touch_testing.h"
#include "quizdata/touchreader.h"
#include "render/sprites/toucharea.h"

namespace {

// Kept across inputs, so each run releases it at the end, whether or not the load succeeded.
TouchAreaArchive g_archive;

// Reports the same input on each call: returns 1, with 5 in the first two floats and zero in the
// others.
int32_t Held(float out[4])
{
    out[0] = 5.0f;
    out[1] = 5.0f;
    out[2] = out[3] = 0.0f;
    return 1;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    std::vector<uint8_t> file(data, data + size);
    // Works on the copy, since the fuzzer's own buffer is const.
    touchtest::FixChecksum(file);
    const std::string path = SysRoot_Path("/tmp/touchpanel.tpc");
    WzFuzzWriteFile("/tmp/touchpanel.tpc", file.data(), file.size());
    if (TouchAreaArchive_Load(&g_archive, path.c_str()) == 1) {
        // Local to this block, so the panel is set back to null before it goes out of scope.
        const TouchAreaPanel panel = {Held, nullptr, nullptr, nullptr, nullptr};
        TouchArea_SetPanel(&panel);
        for (int32_t g = 0; g < g_archive.groupCount; ++g) {
            TouchAreaGroup* group = &g_archive.groups[g];
            // Only null fails: with duplicate names the lookup may return another group of that
            // name.
            if (TouchAreaArchive_FindGroup(&g_archive, group->name.GetText()) == nullptr) {
                __builtin_trap(); // a loaded group is found by its own name
            }
            CTouchArea area;
            TouchArea_Init(&area);
            area.group = group;
            TouchArea_HitTest(&area);
        }
        TouchArea_SetPanel(nullptr);
    }
    TouchAreaArchive_Release(&g_archive);
    return 0;
}

// The second seed's group declares two entries but carries one, so its count disagrees with its
// contents.
WZ_FUZZ_SEEDS
{
    const std::vector<uint8_t> two =
        touchtest::Build({{"title", {{"start", 7, 70, 10, 20, 110, 60}, {"", -1, 0, 0, 0, 5, 5}}},
                          {"menu", {{"back", 2, 0, 0, 0, 9, 9}}}});
    WzFuzzSeed("two.tpc", two.data(), two.size());
    touchtest::Group cut{"cut", {{"a", 1, 0, 0, 0, 1, 1}}};
    cut.countOverride = 2;
    const std::vector<uint8_t> bad = touchtest::Build({cut});
    WzFuzzSeed("cut.tpc", bad.data(), bad.size());
}
