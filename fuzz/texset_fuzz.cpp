// texset_fuzz.cpp -- libFuzzer target: any bytes as an image container for a texture set, and as an
// "HTTB" texture table over sets made from it, with a deferred texture system and no GL context.
// Every unit a set holds is alive and counted; nothing is read past the bytes.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "graphics/hytexture.h"
#include "tools/dds/ddswriter.h"

namespace {

void CheckSet(const HyTexture& set)
{
    for (int32_t i = 0; i < set.GetCount(); ++i) {
        const HyTexUnit* u = set.GetUnit(i);
        if (!set.IsUnusable() && (!u || u->m_iRefCount < 1 || u->IsDead())) {
            abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 20)) {
        return 0;
    }
    std::vector<uint8_t> buf(data, data + size);
    const uint8_t* p = buf.empty() ? nullptr : buf.data();
    const uint32_t n = uint32_t(size);
    HyObjManagerCreate(nullptr);
    HyTexSystemCreate(nullptr);
    HyTexSystemSetDeferred(size & 1 ? 1 : 0);
    {
        HyTexture set(p, n);
        CheckSet(set);
        HyTexture* sets[] = {&set, nullptr};
        HyTexture table(p, n, &set, sets, 2);
        CheckSet(table);
        HyTexture tableNoSets(p, n, &set, nullptr, 0);
        CheckSet(tableNoSets);
        HyTexSetFile single(p, n);
        HyTexSystemUploadAll();
    }
    if (HyTexSystem_GetUnitCount() != 0) {
        abort(); // every unit went with its last holder
    }
    HyTexSystemDestroy();
    HyObjManagerDestroy();
    return 0;
}

WZ_FUZZ_SEEDS
{
    DdsSpec s;
    s.width = 8;
    s.height = 8;
    s.format = DdsMaskRow(7);
    const DdsBytes a = DdsWrite(s);
    s.format = DdsCompressed("DXT1");
    const DdsBytes b = DdsWrite(s);
    DdsBytes x = DdsConcat({DdsArchiveHeader("PVMH", 2), DdsPlainChunk("GBIX", 8), DdsWrapPVRT(a), DdsWrapPVRT(b)});
    WzFuzzSeed("pvmh.bin", x.data(), x.size());
    x = DdsConcat({DdsArchiveHeader("DDM ", 2), DdsPlainChunk("DSFN", 12), DdsWrapDSCK(a), DdsWrapDSCK(b)});
    WzFuzzSeed("ddm.bin", x.data(), x.size());
    WzFuzzSeed("bare.dds", a.data(), a.size());
    x = DdsTextureTable({0, 0x01010000u, 0x01000001u});
    WzFuzzSeed("table.httb", x.data(), x.size());
}
