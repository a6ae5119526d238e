// sceneres_fuzz.cpp -- libFuzzer target: any bytes as the animation runtime's scene resources without
// GL: the DDS level plan, the texture pack walk, the model chunk file's kind selection and every
// lookup. Planned levels and walked images lie inside the input; lookups hand out records inside it.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "anim/objects/animchunk.h"
#include "anim/objects/animtexture.h"
#include "fuzz/fuzz_support.h"
#include "tools/dds/ddswriter.h"
#include "tools/jcif/jcifwriter.h"

namespace {

// The input as address and length, shared by the checks below and passed through the texture walk
// as its user pointer. It borrows the heap copy's storage, so it holds only while that vector
// stays alive and is not resized.
struct Bounds {
    const uint8_t* begin;
    size_t size;
};

// True when the n bytes at p lie wholly in the input. The room left is found by subtraction, once
// q is known to lie between begin and the end, so a huge n cannot wrap. With size 100 and q at 96,
// n = 4 passes and n = 5 fails; q at the very end passes only with n = 0.
bool Inside(const Bounds& b, const void* p, size_t n)
{
    const auto* q = static_cast<const uint8_t*>(p);
    return q >= b.begin && q <= b.begin + b.size && n <= size_t(b.begin + b.size - q);
}

// Has the form of the walk's callback, but is also called directly on the whole buffer, so a bare
// DDS is planned even when the input is no pack. A plan that is refused is a valid outcome; only
// accepted plans have their levels checked.
void CheckImage(int32_t, const void* image, uint32_t bytes, void* user)
{
    if (!Inside(*static_cast<Bounds*>(user), image, bytes)) {
        abort();
    }
    AnimDdsPlan plan;
    if (AnimTex_PlanDds(image, bytes, &plan)) {
        for (int32_t i = 0; i < plan.levels; ++i) {
            // Widened to 64 bits before adding: 0xFFFFFFF0 + 0x20 would wrap to 0x10 in 32 bits
            // and look in range.
            if (uint64_t(plan.level[i].offset) + plan.level[i].bytes > bytes) {
                abort();
            }
        }
    }
}

void CheckRecord(const Bounds& b, const void* record)
{
    // Null means nothing was found and passes.
    if (record && !Inside(b, record, 4)) {
        abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The 1 MiB limit also makes the narrowing of size to 32 bits below lossless.
    if (size > (1u << 20)) {
        return 0;
    }
    // Exact-size heap copies: a read past the end is an address-sanitizer report.
    std::vector<uint8_t> buf(data, data + size);
    Bounds b = {buf.data(), size};
    const auto n = static_cast<uint32_t>(size);
    CheckImage(0, buf.data(), n, &b);
    AnimTexPack_Count(buf.data(), n);
    AnimTexPack_Walk(buf.data(), n, CheckImage, &b);

    const void* chunk = nullptr;
    AnimChunk_SelectKind(buf.data(), n, &chunk);
    if (chunk && !Inside(b, chunk, 8)) {
        abort();
    }
    void *a = nullptr, *c = nullptr;
    AnimChunk_FindMotionA(&a, buf.data(), n);
    CheckRecord(b, a);
    // Cleared before each lookup, so a pointer left by the one before is not taken for this one's
    // result.
    a = c = nullptr;
    AnimChunk_FindCameraMotion(&a, &c, buf.data(), n);
    CheckRecord(b, a);
    CheckRecord(b, c);
    a = c = nullptr;
    AnimChunk_FindLight(&a, &c, buf.data(), n);
    CheckRecord(b, a);
    CheckRecord(b, c);
    a = c = nullptr;
    AnimChunk_FindObject(&a, &c, buf.data(), n);
    CheckRecord(b, a);
    CheckRecord(b, c);
    // The braced list of functions compiles only while all six share one signature.
    for (auto* find : {AnimChunk_FindCamera, AnimChunk_FindLightOnly, AnimChunk_FindNodeNames, AnimChunk_FindMaterial,
                       AnimChunk_FindMotionM, AnimChunk_FindAnyMotion}) {
        a = nullptr;
        find(&a, buf.data(), n);
        CheckRecord(b, a);
    }
    return 0;
}

namespace {

// Built from iterators, so zero bytes inside the binary seed are kept.
std::string Str(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

// A small chunk with a real link in it: a 96-byte root, a 16-byte block after it, and a pointer at
// root + 4 that leads to that block.
JcifChunk Chunk(const char* tag)
{
    JcifChunk c;
    c.tag = tag;
    c.root = c.payload.Append(nullptr, 96);
    const uint32_t target = c.payload.Append(nullptr, 16);
    c.payload.Point(c.root + 4, target);
    return c;
}

} // namespace

WZ_FUZZ_SEEDS
{
    DdsSpec dxt;
    dxt.width = dxt.height = 8;
    dxt.levels = 4;
    dxt.format = DdsCompressed("DXT1");
    const DdsBytes compressed = DdsWrite(dxt);
    DdsSpec plain;
    plain.width = 8;
    plain.height = 2;
    plain.levels = 4;
    plain.format = DdsMaskRow(1);
    const DdsBytes small = DdsWrite(plain);
    WzFuzzSeed("dxt1_mips.dds", Str(compressed));
    WzFuzzSeed("alpha_8x2.dds", Str(small));
    WzFuzzSeed("pack.ddm", Str(DdsConcat({DdsArchiveHeader("DDM ", 2), DdsWrapDSCK(compressed),
                                          DdsPlainChunk("GBIX", 8), DdsWrapDSCK(small)})));
    WzFuzzSeed("model.jcif", Str(JcifBuild({Chunk("JCOB"), Chunk("JCTL"), Chunk("JCMT"), Chunk("JCNN")}).bytes));
    WzFuzzSeed("camera.jcif", Str(JcifBuild({Chunk("JCCA"), Chunk("JCCA"), Chunk("JCMC")}).bytes));
    WzFuzzSeed("motions.jcif",
               Str(JcifBuild({Chunk("JCMA"), Chunk("JCMM"), Chunk("JCMO"), Chunk("JCLI"), Chunk("JCML")}).bytes));
}
