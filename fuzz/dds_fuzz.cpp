// dds_fuzz.cpp -- libFuzzer target: any bytes as a texture container through the unwrapping, the
// header decoder, the image size and the level walk (no GL context: the walk counts only). What the
// decoder accepts must fit in the bytes it was given.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "graphics/hydds.h"
#include "tools/dds/ddswriter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20)) {
        return 0;
    }
    // An exact-size heap copy: any access past the end is an address-sanitizer report.
    std::vector<uint8_t> buf(data, data + size);
    const uint32_t n = uint32_t(size);
    uint32_t left = 0;
    const void* dds = HyUnwrapTexture(buf.empty() ? nullptr : buf.data(), n, &left);
    if (!dds) {
        return 0;
    }
    if (static_cast<const uint8_t*>(dds) + left != buf.data() + size) {
        abort(); // the rest of the bytes from the header on
    }
    HyDDSDesc desc;
    const int32_t ok = HyDDSDecodeHeader(dds, left, &desc);
    const uint32_t need = HyDDSImageSize(dds, left);
    if (ok != (need != 0) || need > left) {
        abort(); // an accepted image fits
    }
    HySetTexLevelLimit(size & 1 ? 4096 : 0);
    const int32_t levels = HyDDSUpload(dds, left, 0);
    if (!ok ? levels != -1 : levels < 0 || levels > desc.levels) {
        abort();
    }
    HyGLTexture t;
    if (t.Create(buf.data(), n, nullptr, int32_t(size % 17) - 1, -1) != ok) {
        abort();
    }
    t.Release();
    return 0;
}

WZ_FUZZ_SEEDS
{
    DdsSpec s;
    s.width = 16;
    s.height = 8;
    s.levels = 3;
    s.format = DdsMaskRow(7);
    DdsBytes b = DdsWrite(s);
    WzFuzzSeed("bgra.dds", b.data(), b.size());
    s.format = DdsMaskRow(1);
    b = DdsWrapPVRT(DdsWrite(s));
    WzFuzzSeed("alpha.pvrt", b.data(), b.size());
    s.format = DdsCompressed("DXT5");
    b = DdsWrapDSCK(DdsWrite(s));
    WzFuzzSeed("dxt5.dsck", b.data(), b.size());
    DdsSpec cube;
    cube.width = cube.height = 4;
    cube.levels = 2;
    cube.format = DdsCompressed("DXT1");
    cube.cubeFaces = 0x3F;
    b = DdsWrite(cube);
    WzFuzzSeed("cube.dds", b.data(), b.size());
    DdsSpec vol;
    vol.width = vol.height = vol.depth = 4;
    vol.levels = 3;
    vol.volume = true;
    vol.format = DdsMaskRow(11);
    b = DdsWrite(vol);
    WzFuzzSeed("volume.dds", b.data(), b.size());
}
