// kit_afs_fuzz.cpp -- libFuzzer target: any AFS archive image through the kit's directory check and
// its member reads
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "hostsim/kit/internal/kitcore.h"
#include "tools/kit/kitwriters.h"

// Copies the input into a heap block of just its size, so a sanitizer build reports a read past
// the end, then opens up to 64 members from that copy if the directory parses.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    uint8_t* image = static_cast<uint8_t*>(malloc(size ? size : 1));
    if (size) {
        memcpy(image, data, size);
    }
    std::vector<WzAfsEntry> members;
    if (kit::ParseAfsDirectory(image, size, size, &members)) {
        for (size_t i = 0; i < members.size() && i < 64; ++i) {
            kit::Source member;
            if (member.OpenMemoryMember(image, int32_t(i))) {
                uint8_t chunk[256];
                // Samples 256 bytes per 4096. In a 4200-byte member the second read starts at 4096
                // with 104 bytes left, so it asks past the end.
                for (uint64_t at = 0; at < member.Size(); at += 4096) {
                    member.ReadAt(at, chunk, sizeof(chunk));
                }
            }
        }
    }
    free(image);
    return 0;
}

WZ_FUZZ_SEEDS
{
    KitBytes a(100, 'a'), b(3000, 'b'), empty;
    KitBytes archive = WzAfsBuild({a, b, empty});
    WzFuzzSeed("three_members.afs", archive.data(), archive.size());
}
