// benchgl.h -- the GL context the benchmarks that touch GL share: one for the whole run, on a
// window of the given size (needs an X display with GLX, e.g. Xvfb); mapped when the benchmark's
// pixels must really be drawn (an unmapped window's fragments may be dropped)
#pragma once

#include <benchmark/benchmark.h>

#include <GL/glx.h> // include after the project's headers: X defines None

#include <unistd.h>

#include <cstdio>

namespace benchgl {

// depthBits: 24 for a screen whose layers stand priorities apart (0.0001 in depth each).
inline bool MakeContext(int width = 32, int height = 32, bool mapped = false, int depthBits = 16)
{
    static bool made = [&] {
        Display* d = XOpenDisplay(nullptr);
        if (!d) {
            return false;
        }
        int attributes[] = {GLX_RGBA, GLX_DOUBLEBUFFER, GLX_DEPTH_SIZE, depthBits, None};
        XVisualInfo* vi = glXChooseVisual(d, DefaultScreen(d), attributes);
        if (!vi) {
            return false;
        }
        XSetWindowAttributes wa = {};
        wa.colormap = XCreateColormap(d, RootWindow(d, vi->screen), vi->visual, AllocNone);
        const Window w = XCreateWindow(d, RootWindow(d, vi->screen), 0, 0, unsigned(width), unsigned(height), 0,
                                       vi->depth, InputOutput, vi->visual, CWColormap, &wa);
        if (mapped) {
            XMapWindow(d, w);
            XSync(d, False);
        }
        GLXContext c = glXCreateContext(d, vi, nullptr, True);
        return c && glXMakeCurrent(d, w, c);
    }();
    return made;
}

// The context, or the benchmark skipped for want of one.
inline bool NeedContext(benchmark::State& state, int width = 32, int height = 32, bool mapped = false,
                        int depthBits = 16)
{
    if (!MakeContext(width, height, mapped, depthBits)) {
        state.SkipWithError("no GL context (DISPLAY)");
        return false;
    }
    return true;
}

// The run's main for benchmarks that keep GL objects to the end: Mesa's teardown with the run's
// context and layers still alive may fault, and the figures are out by then, so the program
// leaves at once.
inline int RunAndLeave(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fflush(stdout);
    _exit(0);
}

} // namespace benchgl
