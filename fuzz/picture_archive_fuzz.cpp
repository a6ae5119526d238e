// picture_archive_fuzz.cpp -- libFuzzer target: any bytes as a delivered picture archive
// (picture_0001.dat, after a first byte that picks the image's entry 0-3); a picture is made only
// from an archive whose checksum holds
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "quizdata/packfile.h"
#include "resource/bankobjects.h"
#include "screens/notices/picture.h"
#include "tools/dds/ddswriter.h"
#include "tools/quizpack/quizpackwriter.h"

namespace {
constexpr char kArchive[] = "/home/disk1//share/picture/picture_0001.dat";
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    WzFuzzInput in(data, size);
    const int32_t entry = in.Pick(0, 3);
    WzFuzzWriteFile(kArchive, in.Rest(), in.RestSize());
    HyTexture* picture = Picture_LoadImage(1, entry);
    if (picture != nullptr) {
        CPackFile pack;
        if (pack.OpenRead(kArchive) == 0 || pack.Verify() == 0) {
            __builtin_trap();
        }
    }
    Bank_KillObject(picture);
    return 0;
}

WZ_FUZZ_SEEDS
{
    // Two small pictures, the second as the image: entry 0 is the archive's size check.
    QuizPack::PackWriter w;
    w.AddStored(DdsWriteSolid(8, 8, {0xFF2040C0u}));
    w.AddStored(DdsWriteSolid(4, 4, {0xFFFFFFFFu}));
    std::vector<uint8_t> bytes = {1};
    const std::vector<uint8_t> pack = w.Build();
    bytes.insert(bytes.end(), pack.begin(), pack.end());
    WzFuzzSeed("two.bin", bytes.data(), bytes.size());
    QuizPack::PackWriter one;
    one.AddPacked(DdsWriteSolid(8, 8, {0xFF00FF00u}));
    bytes = {0};
    const std::vector<uint8_t> packed = one.Build();
    bytes.insert(bytes.end(), packed.begin(), packed.end());
    WzFuzzSeed("packed.bin", bytes.data(), bytes.size());
}
