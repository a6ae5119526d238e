// dds_bench.cpp -- a 1024 x 1024 DXT5 image with its mip levels made into a texture through
// HyTexSetFile (unwrap, header checks, unit, texture record, upload, filters, release) beside a plain
// glCompressedTexImage2D loop over the same levels; compare the two figures of one run. Needs an X
// display with GLX (DISPLAY).
#include <benchmark/benchmark.h>

#include <cstdio>

#include <GL/gl.h>
#include <GL/glext.h>

#include "graphics/hytexture.h"
#include "tools/dds/ddswriter.h"

#include <GL/glx.h> // after our headers: X defines None

namespace {

// The static is built on the first call and shared. Both benchmarks call this before their timing
// loop, so making the image is in neither figure.
const DdsBytes& Image()
{
    static const DdsBytes image = [] {
        DdsSpec s;
        s.width = s.height = 1024;
        // The full chain for 1024: level 10 has side 1024 >> 10 = 1.
        s.levels = 11;
        s.format = DdsCompressed("DXT5");
        return DdsWrite(s);
    }();
    return image;
}

// Tried once per process, and a failure is remembered too. The context stays current on this
// thread for both benchmarks.
bool MakeContext()
{
    static bool made = [] {
        Display* d = XOpenDisplay(nullptr);
        if (!d) {
            return false;
        }
        int attributes[] = {GLX_RGBA, GLX_RED_SIZE, 8, GLX_GREEN_SIZE, 8, GLX_BLUE_SIZE, 8, None};
        XVisualInfo* vi = glXChooseVisual(d, DefaultScreen(d), attributes);
        if (!vi) {
            return false;
        }
        const Window root = RootWindow(d, vi->screen);
        XSetWindowAttributes wa = {};
        // A window whose visual differs from its parent's cannot inherit the colormap; X answers
        // with BadMatch. The window is never mapped and serves only as a drawable.
        wa.colormap = XCreateColormap(d, root, vi->visual, AllocNone);
        const Window w = XCreateWindow(d, root, 0, 0, 16, 16, 0, vi->depth, InputOutput, vi->visual, CWColormap, &wa);
        GLXContext c = glXCreateContext(d, vi, nullptr, True);
        XFree(vi);
        return c && glXMakeCurrent(d, w, c);
    }();
    return made;
}

void BM_TexSetFile(benchmark::State& state)
{
    if (!MakeContext()) {
        state.SkipWithError("no GLX display");
        return;
    }
    const DdsBytes& image = Image();
    HyObjManagerCreate(nullptr);
    HyTexSystemCreate(nullptr);
    for (auto _ : state) {
        HyTexSetFile texture(image.data(), uint32_t(image.size()));
        benchmark::DoNotOptimize(texture.GetGLName());
        // Waits for the driver to finish, so the upload itself is timed and not just its queueing.
        // The texture's destructor runs inside the iteration as well.
        glFinish();
    }
    HyTexSystemDestroy();
    HyObjManagerDestroy();
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(image.size()));
}
BENCHMARK(BM_TexSetFile)->Unit(benchmark::kMillisecond);

void BM_PlainUpload(benchmark::State& state)
{
    if (!MakeContext()) {
        state.SkipWithError("no GLX display");
        return;
    }
    const DdsBytes& image = Image();
    const auto upload = reinterpret_cast<PFNGLCOMPRESSEDTEXIMAGE2DPROC>(
        glXGetProcAddressARB(reinterpret_cast<const GLubyte*>("glCompressedTexImage2D")));
    for (auto _ : state) {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        // Level 0 follows the 4-byte magic and the 124-byte DDS header.
        const uint8_t* p = image.data() + 128;
        for (int level = 0; level < 9; ++level) { // 1024 down to 4
            const GLsizei side = 1024 >> level;
            // DXT5 takes 16 bytes per 4 x 4 block: level 0 is 256 * 256 * 16 = 1048576 bytes,
            // level 8 one block of 16. Sides 2 and 1 would give 0 here, so the loop ends at 4.
            const GLsizei bytes = (side / 4) * (side / 4) * 16;
            upload(GL_TEXTURE_2D, level, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, side, side, 0, bytes, p);
            p += bytes;
        }
        glFinish();
        glDeleteTextures(1, &name);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(image.size()));
}
BENCHMARK(BM_PlainUpload)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
