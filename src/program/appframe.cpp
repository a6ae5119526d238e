// appframe.cpp -- the per-frame work of the game, the service tick and the frame statistics
//
// Index: [service and I/O groups] [frame] [frame of the application object] [task phases]
#include "program/appframe.h"
#include "graphicscore/jbglcount.h"

#include <GL/gl.h>
#include <GL/glx.h>

#include <cstdio>
#include <vector>

#include "app/appmain.h"
#include "app/apptrace.h"
#include "app/config/configmgr.h"
#include "app/errors/errormgr.h"
#include "app/frametimer.h"
#include "app/input/appinput.h"
#include "app/services/closetime.h"
#include "app/services/credit.h"
#include "app/services/reboot.h"
#include "devices/cabinet.h"
#include "devices/jvsio.h"
#include "framework/adx/vqadx.h"
#include "framework/file/vqfileserver.h"
#include "framework/platform/vqplatform.h"
#include "framework/task/pntask.h"
#include "framework/time/vqtime.h"
#include "graphics/hyapp.h"
#include "graphics/hyapplication.h"
#include "graphics/hybound.h"
#include "graphics/hyenv.h"
#include "graphics/hystate.h"
#include "graphicscore/jbrandom.h"
#include "host/frameclock.h"
#include "movie/pnsfd.h"
#include "program/memoryback.h"
#include "program/myapp.h"
#include "render/render.h"
#include "render/text/fontprint.h"
#include "resource/arport.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "system/netmgr.h"

namespace {

// ---- [service and I/O groups] ----

struct Part {
    uint32_t skipBit;
    const char* name;
    void (*run)();
};

const Part kServiceGroup[] = {
    {APP_SKIP_GRAPHICS, "GraphicsObj_Service", GraphicsObj_Service},
    {APP_SKIP_FILE_SERVER, "VqFileServerUpdate", [] { VqFileServerUpdate(); }},
    {APP_SKIP_ADX, "VqAdxSystemUpdate", VqAdxSystemUpdate},
    {APP_SKIP_AUDIO_PORTS, "Ar_Server", Ar_Server},
};

const Part kIoGroup[] = {
    {APP_SKIP_JVS, "JvsIo_Update", JvsIo_Update},
    {APP_SKIP_BOOKKEEPING, "CConfigMgr::UpdatePlayTime", CConfigMgr::UpdatePlayTime},
    {APP_SKIP_CREDIT, "Credit_Update", Credit_Update},
    {APP_SKIP_SOUND, "SoundMgr_Update", SoundMgr_Update},
};

// Application-clock reading at the last run of the I/O group; 0 at load, so the first frame runs it.
uint64_t g_uIoGate = 0;
int32_t g_iServiceRepeat = 0;

template <size_t N>
void RunParts(const Part (&parts)[N], uint32_t skip)
{
    for (const Part& p : parts) {
        if ((skip & p.skipBit) == 0) {
            AppTrace(p.name);
            p.run();
        }
    }
}

// Frames begun so far, and the frame of the I/O group's last run.
uint64_t g_uFrames = 0;
uint64_t g_uIoFrame = UINT64_MAX;

// However often frames and service ticks come, JVS polling, bookkeeping and credit work keep
// their rate: the group runs only when more than 8 ms have passed since its last run. With the
// frame clock's fixed step a frame is the step's sixtieths whatever it took: the group runs once
// a frame, so that the switches and coins a frame sees do not depend on the machine's speed.
void RunIoGate(uint32_t skip)
{
    if (FrameClock_Step() > 0) {
        if (g_uIoFrame == g_uFrames) {
            return;
        }
        g_uIoFrame = g_uFrames;
        RunParts(kIoGroup, skip);
        return;
    }
    const uint64_t now = uint64_t(VqAppTimeGet());
    if (VqAppTicksToMicro(now - g_uIoGate) <= APP_IO_GATE_US) {
        return;
    }
    g_uIoGate = uint64_t(VqAppTimeGet());
    RunParts(kIoGroup, skip);
}

// ---- [an unchanged picture] ----

// A picture is kept (not drawn, the window keeps showing the last) when the layers are about to
// draw what they drew for it (DrawLayer_PictureDigest) and no texture changed since: the GL work
// counted outside the layers' drawing and the present is none. Two pictures drawn in a row with
// the digest come first, so that the one shown was drawn from the state an equal frame leaves; at
// least one picture a second is drawn all the same.
constexpr int32_t kKeptMax = 59;

struct PictureKeep {
    int32_t mode = APP_PICTURE_ALWAYS;
    uint64_t digest = 0;
    int32_t drawnInRow = 0; // pictures drawn in a row with the digest
    int32_t keptInRow = 0;
    bool keep = false;  // this frame's picture
    jbGLCounts ours;    // what the layers' drawing and the present counted
    uint64_t shown = 0; // check: the pixels of the picture the window shows
    AppPictureCounts counts;
};
PictureKeep g_keep;

// The GL work that changes a texture or a target, less the layers' own.
uint64_t ForeignWork()
{
    const jbGLCounts& c = g_jbGLCounts;
    const jbGLCounts& o = g_keep.ours;
    uint64_t h = c.uploads - o.uploads;
    h = h * 1099511628211ull ^ (c.copies - o.copies);
    h = h * 1099511628211ull ^ (c.targets - o.targets);
    return h * 1099511628211ull ^ (c.uploadBytes - o.uploadBytes);
}

// Runs a part of the frame whose GL work is the picture's own.
template <class F>
void CountedAsOurs(F f)
{
    const jbGLCounts before = g_jbGLCounts;
    f();
    jbGLCounts& o = g_keep.ours;
    o.uploads += g_jbGLCounts.uploads - before.uploads;
    o.copies += g_jbGLCounts.copies - before.copies;
    o.targets += g_jbGLCounts.targets - before.targets;
    o.uploadBytes += g_jbGLCounts.uploadBytes - before.uploadBytes;
}

// Before the layers draw: whether this frame's picture is kept.
bool DecideKeep()
{
    PictureKeep& k = g_keep;
    k.keep = false;
    uint64_t digest = 0;
    if (k.mode == APP_PICTURE_ALWAYS || DrawLayer_PictureDigest(&digest) == 0) {
        k.drawnInRow = 0;
        k.keptInRow = 0;
        return false;
    }
    digest = digest * 1099511628211ull ^ ForeignWork();
    if (digest == k.digest && k.drawnInRow >= 2 && k.keptInRow < kKeptMax) {
        k.keep = true;
        ++k.keptInRow;
        return true;
    }
    k.drawnInRow = digest == k.digest ? k.drawnInRow + 1 : 1;
    k.digest = digest;
    k.keptInRow = 0;
    return false;
}

// The back buffer's pixels, hashed (the check mode's).
uint64_t BackBufferPixels()
{
    int32_t w = 0, h = 0;
    if (MyApp* app = App_GetApp(); app != nullptr && app->GetDisplay() != nullptr) {
        XWindowAttributes a = {};
        XGetWindowAttributes(app->GetDisplay(), app->GetWindow(), &a);
        w = a.width;
        h = a.height;
    }
    std::vector<uint32_t> pixels(size_t(w) * size_t(h));
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    uint64_t digest = 1469598103934665603ull;
    for (uint32_t p : pixels) {
        digest = (digest ^ p) * 1099511628211ull;
    }
    return digest;
}

// The buffer swap, unless the picture is kept; the check mode compares a kept one with the one shown.
void SwapOrKeep(MyApp* app)
{
    PictureKeep& k = g_keep;
    if (k.mode == APP_PICTURE_CHECK) {
        const uint64_t pixels = BackBufferPixels();
        if (k.keep) {
            ++k.counts.checked;
            if (pixels != k.shown) {
                ++k.counts.differed;
                fprintf(stderr, "wzsatl_corv: a kept picture differs from the one shown (picture %llu)\n",
                        static_cast<unsigned long long>(k.counts.drawn + k.counts.kept));
            }
        } else {
            k.shown = pixels;
        }
    }
    if (k.keep) {
        ++k.counts.kept;
        return;
    }
    ++k.counts.drawn;
    glXSwapBuffers(app->GetDisplay(), app->GetWindow());
    HyBackBufferDrawn(); // the new back buffer holds what it held
}

// ---- [frame] ----

bool g_bFrameDrawn = true;

struct FrameStep {
    const char* name;
    void (*run)();
};

const FrameStep kFrameSteps[] = {
    // Every later draw of the frame depends on the number of frames run so far.
    {"jbRandom",
     [] {
         jbRandomFloat(100.0f);
         jbRandomInt(100);
         jbRandFloat(100.0f);
     }},
    {"glClear",
     [] {
         if (HyGetDisplay() != nullptr && g_bFrameDrawn) {
             jbCountClear();
             glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
             HyBackBufferCleared();
         }
     }},
    {"ErrorMgr_Update", ErrorMgr_Update},
    {"NetMgr_Update", NetMgr_Update},
    {"DrawLayer_Process", [] { DrawLayer_Process(-1); }},
    {"SoundMgr_ClearReservations", SoundMgr_ClearReservations},
    {"App_RunTaskPhases", [] { App_RunTaskPhases(); }},
    {"PnSfdSystemUpdate", PnSfdSystemUpdate},
    {"DrawLayer_RenderAll",
     [] {
         // An undrawn frame (the test's barrier looks at a later one) is no picture kept or drawn.
         if (!g_bFrameDrawn) {
             DrawLayer_FollowSceneCameras(-1);
         } else if (!DecideKeep() || g_keep.mode == APP_PICTURE_CHECK) {
             CountedAsOurs([] { DrawLayer_RenderAll(-1); });
         }
     }},
    {"App_RunTaskLatePhase", [] { App_RunTaskLatePhase(); }},
    {"DrawLayer_BeginFrame", DrawLayer_BeginFrame},
    // The frame's texts were drawn: pages unused for a while go.
    {"FontPrint_Frame", [] { FontPrint_Frame(FrameTimer_GetFrameCount()); }},
    {"HySetDrawWordA", [] { HySetDrawWordA(0xFFFFFFFFu, 0x300); }},
    {"DataBankMgr_Process",
     [] {
         DataBankMgr_Process();
         MemoryBack_Frame();
     }},
    {"ShaderMgr_Frame", ShaderMgr_Frame},
    {"AppInput_Update", AppInput_Update},
    {"Services",
     [] {
         for (int32_t i = 0; i <= g_iServiceRepeat; ++i) {
             RunParts(kServiceGroup, 0);
             RunIoGate(0);
         }
     }},
    {"FrameStat_Update", FrameStat_Update},
};

} // namespace

namespace {
void (*g_frameWatcher)() = nullptr;
} // namespace

void App_SetFrameWatcher(void (*watcher)()) { g_frameWatcher = watcher; }

void App_SetFrameDrawn(bool drawn) { g_bFrameDrawn = drawn; }
bool App_IsFrameDrawn() { return g_bFrameDrawn; }

void App_Frame()
{
    ++g_uFrames;
    if (g_frameWatcher != nullptr) {
        g_frameWatcher();
    }
    for (const FrameStep& s : kFrameSteps) {
        AppTrace(s.name);
        s.run();
    }
}

void App_ServiceTick(uint32_t skipFlags)
{
    RunParts(kServiceGroup, skipFlags);
    RunIoGate(skipFlags);
}

void App_SetServiceRepeat(int32_t count) { g_iServiceRepeat = count; }

void App_ResetIoGate()
{
    g_uIoGate = 0;
    g_uIoFrame = UINT64_MAX;
}

// ---- [frame of the application object] ----

int MyApp::Frame()
{
    App_Frame();
    return HyApplication::Update();
}

namespace {

struct PresentStep {
    const char* name;
    bool ioOnly; // only while the platform is up and JVS I/O is enabled
    void (*run)();
};

const PresentStep kPresentSteps[] = {
    {"JvsIo_SendOutputs", true, JvsIo_SendOutputs},
    {"VqPlatformSendOutputs", true, VqPlatformSendOutputs},
    {"HyFrameStart", false, [] { HyFrameStart(); }},
    // With the synchronised video mode the frame waits for the display here.
    {"glXSwapBuffers", false,
     [] {
         if (MyApp* app = App_GetApp(); app != nullptr && app->GetDisplay() != nullptr && g_bFrameDrawn) {
             SwapOrKeep(app);
         }
     }},
    {"TouchPanel_Poll", false, TouchPanel_Poll},
    {"FrameTimer_Update", false, FrameTimer_Update},
    // Reads the I/O boards for the next frame.
    {"VqPlatformUpdate", true, VqPlatformUpdate},
};

} // namespace

int MyApp::Present()
{
    int rc = 0;
    CountedAsOurs([this, &rc] {
        rc = HyApplication::Draw();
        for (const PresentStep& s : kPresentSteps) {
            if (s.ioOnly && !(App_IsPlatformUp() && App_IsIoEnabled())) {
                continue;
            }
            AppTrace(s.name);
            s.run();
        }
    });
    return rc;
}

void App_SetPictureKeep(int32_t mode)
{
    g_keep.mode = mode;
    HyBound_SetCheck(mode == APP_PICTURE_CHECK ? 1 : 0); // the bounded draws' pixels checked too
    g_keep.drawnInRow = 0;
    g_keep.keptInRow = 0;
    g_keep.keep = false;
}

AppPictureCounts App_GetPictureCounts() { return g_keep.counts; }

// ---- [task phases] ----

int App_RunTaskPhases()
{
    if (PnTaskSystem* ts = App_GetTaskSystem()) {
        ts->ExecPhase1();
        ts->ExecPhase2();
        ts->ExecPhase3();
    }
    return 1;
}

int App_RunTaskLatePhase()
{
    if (PnTaskSystem* ts = App_GetTaskSystem()) {
        ts->ExecPhase4();
        ts->SweepKilled();
    }
    return 1;
}
