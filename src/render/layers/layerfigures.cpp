// layerfigures.cpp -- the measuring mode's rows: each mark finishes the GL work, closes the row
// that ran and opens the next
#define GL_GLEXT_PROTOTYPES 1
#include "render/layers/layerfigures.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h>

#include <cstdio>
#include <ctime>
#include <string>

#include "graphics/hyenv.h"
#include "graphicscore/jbglcount.h"
#include "render/layers/drawlayer.h"

namespace {

// Rows run layer by layer, each with its passes in enum order, and the frame's rows follow after
// the last layer. With five passes, layer 2's translucent pass is row 2 * 5 + 2 = 12.
constexpr int32_t kLayerRows = DRAWLAYER_COUNT * LAYERPASS_COUNT;
constexpr int32_t kRows = kLayerRows + LAYERFRAME_COUNT;
// Indexed by LayerFigurePass, so the order here must follow the enum; the frame names below follow
// LayerFigureFrameRow in the same way.
constexpr const char* kPassNames[LAYERPASS_COUNT] = {"setup", "opaque", "translucent", "present", "copy"};
constexpr const char* kFrameNames[LAYERFRAME_COUNT] = {"frame clear", "update", "swap"};

struct Row {
    uint64_t wallUs = 0, cpuUs = 0, pixels = 0, uploadBytes = 0;
    uint32_t clears = 0, targets = 0, uploads = 0, copies = 0;
    // Starts true and turns false at the first stretch without a query result; it stays false
    // until the rows are cleared.
    bool pixelsKnown = true;
};

struct Queries {
    PFNGLGENQUERIESPROC gen = nullptr;
    PFNGLBEGINQUERYPROC begin = nullptr;
    PFNGLENDQUERYPROC end = nullptr;
    PFNGLGETQUERYOBJECTUIVPROC result = nullptr;
};

// All state sits in one object, so assigning a fresh one restarts the measuring completely.
struct Figures {
    int32_t every = 0;
    int32_t frames = 0;
    int32_t row = -1; // the row running, -1 before the first mark
    int32_t layer = 0;
    uint64_t wallAt = 0, cpuAt = 0;
    jbGLCounts countsAt;
    Row rows[kRows];
    Queries gl;
    GLuint query = 0;
    GLXContext main = nullptr; // pixels are counted in this context only
    bool queryOpen = false;
};
Figures g_fig;

// The machine's clock, for the layers' figures only (what a picture cost): the game never reads it.
uint64_t ClockUs(clockid_t clock)
{
    timespec t = {};
    clock_gettime(clock, &t);
    // Whole microseconds, the rest cut off: 2 s and 3500900 ns give 2003500.
    return uint64_t(t.tv_sec) * 1000000u + uint64_t(t.tv_nsec) / 1000u;
}

template <typename F>
F Resolve(const char* name)
{
    return reinterpret_cast<F>(glXGetProcAddressARB(reinterpret_cast<const GLubyte*>(name)));
}

// Environments report only the pass; the layer is the one last marked through LayerFigures_Layer.
void PassHook(int32_t pass) { LayerFigures_Pass(pass); }

// Closes the running row and opens `next`.
void Mark(int32_t next)
{
    Figures& f = g_fig;
    // While measuring is off, a mark returns before glFinish, so it does not stall the GL.
    if (f.every <= 0) {
        return;
    }
    const GLXContext context = glXGetCurrentContext();
    if (context != nullptr) {
        // The finish must come before the clocks are read, so that queued GL work is charged to
        // the row that queued it. Without a context only the times and counts are taken.
        glFinish();
    }
    const uint64_t wall = ClockUs(CLOCK_MONOTONIC), cpu = ClockUs(CLOCK_THREAD_CPUTIME_ID);
    // The counters keep running and are never reset here; a row gets the difference between two
    // snapshots.
    const jbGLCounts counts = g_jbGLCounts;
    // A query begun in the main context ends there: a mark in another context leaves it open, and
    // the row's pixels unknown.
    GLuint pixels = 0;
    bool pixelsKnown = false;
    if (f.queryOpen && context == f.main) {
        f.gl.end(GL_SAMPLES_PASSED);
        f.gl.result(f.query, GL_QUERY_RESULT, &pixels);
        f.queryOpen = false;
        pixelsKnown = true;
    }
    if (f.row >= 0) {
        Row& r = f.rows[f.row];
        r.wallUs += wall - f.wallAt;
        r.cpuUs += cpu - f.cpuAt;
        r.pixels += pixels;
        r.pixelsKnown = r.pixelsKnown && pixelsKnown;
        r.clears += counts.clears - f.countsAt.clears;
        r.targets += counts.targets - f.countsAt.targets;
        r.uploads += counts.uploads - f.countsAt.uploads;
        r.copies += counts.copies - f.countsAt.copies;
        r.uploadBytes += counts.uploadBytes - f.countsAt.uploadBytes;
    }
    // The first context seen by a mark becomes the main one until the next start. The query is
    // made only if all four entry points resolve; otherwise it stays 0 and pixels are reported as
    // unknown.
    if (f.main == nullptr && context != nullptr) {
        f.main = context;
        f.gl.gen = Resolve<PFNGLGENQUERIESPROC>("glGenQueries");
        f.gl.begin = Resolve<PFNGLBEGINQUERYPROC>("glBeginQuery");
        f.gl.end = Resolve<PFNGLENDQUERYPROC>("glEndQuery");
        f.gl.result = Resolve<PFNGLGETQUERYOBJECTUIVPROC>("glGetQueryObjectuiv");
        if (f.gl.gen != nullptr && f.gl.begin != nullptr && f.gl.end != nullptr && f.gl.result != nullptr) {
            f.gl.gen(1, &f.query);
        }
    }
    // Only one samples query may be active at a time, so a new one begins only once the previous
    // has ended.
    if (!f.queryOpen && f.query != 0 && context == f.main) {
        f.gl.begin(GL_SAMPLES_PASSED, f.query);
        f.queryOpen = true;
    }
    f.row = next;
    f.wallAt = ClockUs(CLOCK_MONOTONIC); // the mark's own finish is no row's
    f.cpuAt = ClockUs(CLOCK_THREAD_CPUTIME_ID);
    f.countsAt = counts;
}

std::string RowName(int32_t row)
{
    if (row >= kLayerRows) {
        return kFrameNames[row - kLayerRows];
    }
    // Reverses the index made in LayerFigures_Layer: row 12 gives 12 / 5 = 2 and 12 % 5 = 2, hence
    // "L2 translucent".
    return "L" + std::to_string(row / LAYERPASS_COUNT) + " " + kPassNames[row % LAYERPASS_COUNT];
}

} // namespace

void LayerFigures_Start(int32_t every)
{
    // The open query has to be ended before the state that remembers it is wiped.
    if (g_fig.queryOpen && glXGetCurrentContext() == g_fig.main) {
        g_fig.gl.end(GL_SAMPLES_PASSED);
    }
    g_fig = Figures{};
    // Negative intervals count as 0, which also removes the hook from the environments.
    g_fig.every = every > 0 ? every : 0;
    HyEnvSetPassHook(g_fig.every > 0 ? PassHook : nullptr);
}

int32_t LayerFigures_Every() { return g_fig.every; }

void LayerFigures_Layer(int32_t layer, int32_t pass)
{
    // A mark out of range is ignored: the running row goes on and the remembered layer stays.
    if (layer >= 0 && layer < DRAWLAYER_COUNT && pass >= 0 && pass < LAYERPASS_COUNT) {
        g_fig.layer = layer;
        Mark(layer * LAYERPASS_COUNT + pass);
    }
}

void LayerFigures_Pass(int32_t pass) { LayerFigures_Layer(g_fig.layer, pass); }

void LayerFigures_Frame(int32_t row)
{
    if (row >= 0 && row < LAYERFRAME_COUNT) {
        Mark(kLayerRows + row);
    }
}

void LayerFigures_EndFrame(const char* who)
{
    Figures& f = g_fig;
    // With an interval of 60, the first 59 calls only count and the sixtieth prints.
    if (f.every <= 0 || ++f.frames < f.every) {
        return;
    }
    Mark(f.row); // the running row's work so far
    const double n = double(f.frames);
    std::string line = std::string(who) + ": layer passes over " + std::to_string(f.frames) +
                       " frames (a frame: wall/cpu ms, k pixels, target switches, clears, uploads/KiB, copies):";
    Row all;
    for (int32_t i = 0; i < kRows; i++) {
        const Row& r = f.rows[i];
        // A row is left out when it averages under 50 microseconds a frame (3000 in total over 60
        // frames) and has no pixels and no counted GL work.
        if (r.wallUs < uint64_t(50 * n) && r.pixels == 0 && r.clears + r.targets + r.uploads + r.copies == 0) {
            continue;
        }
        char part[200];
        char pixels[32];
        if (r.pixelsKnown) {
            snprintf(pixels, sizeof pixels, "%.1f", double(r.pixels) / 1000.0 / n);
        } else {
            snprintf(pixels, sizeof pixels, "-");
        }
        snprintf(part, sizeof part, " %s %.2f/%.2f px %s t %.1f c %.1f u %.1f/%.0f cp %.1f;", RowName(i).c_str(),
                 double(r.wallUs) / 1000.0 / n, double(r.cpuUs) / 1000.0 / n, pixels, r.targets / n, r.clears / n,
                 r.uploads / n, double(r.uploadBytes) / 1024.0 / n, r.copies / n);
        line += part;
        // Only the rows printed are added, so the total leaves out what the skipped rows took.
        all.wallUs += r.wallUs;
        all.cpuUs += r.cpuUs;
        all.pixels += r.pixels;
        all.targets += r.targets;
        all.clears += r.clears;
        all.uploads += r.uploads;
        all.uploadBytes += r.uploadBytes;
        all.copies += r.copies;
    }
    char total[200];
    snprintf(total, sizeof total, " all %.2f/%.2f px %.1f t %.1f c %.1f u %.1f/%.0f cp %.1f",
             double(all.wallUs) / 1000.0 / n, double(all.cpuUs) / 1000.0 / n, double(all.pixels) / 1000.0 / n,
             all.targets / n, all.clears / n, all.uploads / n, double(all.uploadBytes) / 1024.0 / n, all.copies / n);
    fprintf(stderr, "%s%s\n", line.c_str(), total);
    const int32_t row = f.row;
    // Only the sums are cleared. The start times and counts set by the mark above remain, so the
    // running row continues into the next set, the printing included.
    for (Row& r : f.rows) {
        r = Row{};
    }
    f.frames = 0;
    f.row = row;
}
