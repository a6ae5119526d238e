// animpack_bench.cpp -- a texture pack of 16 DXT5 images of 256 x 256 loaded through its resource,
// beside glCompressedTexImage2D of the same bytes (needs an X display with GLX, e.g. Xvfb)
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include <GL/gl.h>
#include <GL/glext.h>

#include "anim/objects/animtexture.h"
#include "tools/anim/animwriter.h"
#include "tools/dds/ddswriter.h"

#include "benchgl.h" // after our headers: X defines None

namespace {

constexpr int kImages = 16;
constexpr uint32_t kSize = 256;
constexpr uint32_t kHeader = 128; // the DDS head before the level data

struct Pack {
    DdsBytes image;              // one DXT5 image
    std::vector<uint8_t> record; // the resource record of the pack
};

const Pack& ThePack()
{
    // Built on the first call and kept for the run; both benchmarks call ThePack before their
    // timed loops, so building the images is not measured.
    static const Pack pack = [] {
        Pack p;
        DdsSpec spec;
        spec.width = spec.height = kSize;
        spec.format = DdsCompressed("DXT5");
        p.image = DdsWrite(spec);
        std::vector<DdsBytes> parts = {DdsArchiveHeader("DDM ", kImages)};
        for (int i = 0; i < kImages; ++i) {
            parts.push_back(DdsWrapDSCK(p.image));
        }
        const DdsBytes data = DdsConcat(parts);
        // The record is a 16-byte head followed by the data: the tag in bytes 0 to 3, the data's
        // size in bytes 4 to 7 in the machine's own byte order, 16 in byte 8, and the zeros from
        // assign elsewhere.
        p.record.assign(16, 0);
        std::memcpy(p.record.data(), "DDM ", 4);
        const auto n = static_cast<uint32_t>(data.size());
        std::memcpy(p.record.data() + 4, &n, 4);
        p.record[8] = 16;
        p.record.insert(p.record.end(), data.begin(), data.end());
        return p;
    }();
    return pack;
}

void BM_PackLoad16Dxt5(benchmark::State& state)
{
    if (!benchgl::NeedContext(state)) {
        return;
    }
    AnimRuntimeScope runtime(4u << 20);
    const Pack& p = ThePack();
    for (auto _ : state) {
        CAnimResource* pack = AnimTexturePack_Create(p.record.data());
        if (!pack || pack->Load(p.record.data()) != 1) {
            state.SkipWithError("pack refused");
            break;
        }
        // GL may queue the uploads and return early; waiting here puts their completion inside the
        // measured time.
        glFinish();
        state.PauseTiming();
        delete pack; // deletes the 16 textures
        // Waits with the clock stopped, so the deletions do not spill into the next iteration's
        // figure.
        glFinish();
        state.ResumeTiming();
    }
    // Counts the level data alone, without DDS heads or the pack's wrapping;
    // BM_CompressedTexImage16Dxt5 counts the same amount, so the two rates compare directly.
    state.SetBytesProcessed(int64_t(state.iterations()) * kImages * int64_t(p.image.size() - kHeader));
}
BENCHMARK(BM_PackLoad16Dxt5)->Unit(benchmark::kMillisecond);

void BM_CompressedTexImage16Dxt5(benchmark::State& state)
{
    if (!benchgl::NeedContext(state)) {
        return;
    }
    const auto upload = reinterpret_cast<PFNGLCOMPRESSEDTEXIMAGE2DPROC>(
        glXGetProcAddress(reinterpret_cast<const GLubyte*>("glCompressedTexImage2D")));
    const Pack& p = ThePack();
    // DXT5 stores each 4 x 4 texel block in 16 bytes, so the single level uploaded below needs 64
    // x 64 x 16 = 65,536 bytes; GL refuses any other size.
    const auto bytes = GLsizei(p.image.size() - kHeader);
    GLuint names[kImages];
    for (auto _ : state) {
        glGenTextures(kImages, names);
        for (GLuint name : names) {
            glBindTexture(GL_TEXTURE_2D, name);
            upload(GL_TEXTURE_2D, 0, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, kSize, kSize, 0, bytes,
                   p.image.data() + kHeader);
            // The default minifying filter reads mipmaps, which a texture with only level 0 lacks;
            // GL_LINEAR makes it complete.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        }
        glFinish();
        state.PauseTiming();
        glDeleteTextures(kImages, names);
        glFinish();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kImages * int64_t(bytes));
}
BENCHMARK(BM_CompressedTexImage16Dxt5)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
