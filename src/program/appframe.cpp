// appframe.cpp -- the per-frame work of the game, the service tick and the frame statistics
//
// Index: [service and I/O groups] [frame] [frame of the application object] [task phases]
#include "program/appframe.h"
#include "graphics/core/jbglcount.h"

#include <GL/gl.h>
#include <GL/glx.h>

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
#include "framework/sfd/pnsfd.h"
#include "framework/task/pntask.h"
#include "framework/time/vqtime.h"
#include "graphics/core/jbrandom.h"
#include "graphics/objects/hyapp.h"
#include "graphics/objects/hyapplication.h"
#include "graphics/objects/hystate.h"
#include "program/myapp.h"
#include "render/render.h"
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
// frame timer's fixed step a frame is the step's sixtieths whatever it took: the group runs once
// a frame, so that the switches and coins a frame sees do not depend on the machine's speed.
void RunIoGate(uint32_t skip)
{
    if (FrameTimer_IsFixedStep() > 0) {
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
         if (g_bFrameDrawn) {
             DrawLayer_RenderAll(-1);
         } else {
             DrawLayer_FollowSceneCameras(-1);
         }
     }},
    {"App_RunTaskLatePhase", [] { App_RunTaskLatePhase(); }},
    {"DrawLayer_BeginFrame", DrawLayer_BeginFrame},
    {"HySetDrawWordA", [] { HySetDrawWordA(0xFFFFFFFFu, 0x300); }},
    {"DataBankMgr_Process", [] { DataBankMgr_Process(); }},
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
             glXSwapBuffers(app->GetDisplay(), app->GetWindow());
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
    const int rc = HyApplication::Draw();
    for (const PresentStep& s : kPresentSteps) {
        if (s.ioOnly && !(App_IsPlatformUp() && App_IsIoEnabled())) {
            continue;
        }
        AppTrace(s.name);
        s.run();
    }
    return rc;
}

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
