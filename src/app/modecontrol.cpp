// modecontrol.cpp -- the mode controller (the program gives it its tables) and the boot screen
//
// Index: [controller] [global functions] [boot screen]
#include "app/modecontrol.h"

#include <unistd.h>

#include "app/appmain.h"
#include "app/apptrace.h"
#include "app/config/configmgr.h"
#include "app/errors/errlog.h"
#include "app/errors/errormgr.h"
#include "app/frametimer.h"
#include "app/links.h"
#include "app/misc/draw.h"
#include "app/sysinfo.h"
#include "graphics/hyapplication.h"
#include "graphics/hyobjects.h"
#include "host/log/vqlog.h"
#include "host/sysroot.h"
#include "network/system/net_time.h"
#include "render/render.h"
#include "render/sprites/draw2d.h"
#include "resource/databank.h"

namespace {

constexpr uint32_t kDebugTextColor = 0xFFFFFFFFu;
constexpr int kDebugFontSize = 8;
constexpr int32_t kScreenBankGroup = 3;

// Set by the constructor, and cleared by the destructor or by ModeControl_Destroy, whichever comes
// first.
CModeControl* g_pModeControl = nullptr;
// Only ModeControl_Create resets it, so it can be read after the controller is gone.
int32_t g_iTestQuit = 0; // TEST raised the quit (kept past the controller's end)

} // namespace

// ---- [controller] ----

CModeControl::CModeControl(PnTaskSystem* system, const ModeCreateFn* modeTable)
    : PnTask(system), m_pModeTable(modeTable)
{
    g_pModeControl = this;
}

CModeControl::~CModeControl()
{
    // The pointer may already be null after ModeControl_Destroy, or belong to a controller built
    // later, which must stay registered.
    if (g_pModeControl == this) {
        g_pModeControl = nullptr;
    }
    KillChildren();
    OrTaskFlags(PNTASK_KILLED);
    m_pModeTask = nullptr;
}

void CModeControl::Phase1Pre()
{
    // TEST ends the program outside the test modes; the test modes are entered with "-t" only.
    if (m_iMode != MODE_TEST_DAREDAZUV && m_iMode != MODE_TEST_LIVE && !App_Links().KestrelLogin_IsBusy() &&
        App_Links().IcCardMgr_GetLockState() != 2 && App_Links().JvsIo_IsTestSwitch()) {
        // The block does not return, so a mode change already requested still goes ahead in this
        // call.
        ErrLog_Printf("TestButton On");
        App_Links().IcCardMgr_RequestUnlock();
        App_RequestQuit();
        g_iTestQuit = 1;
    }
    if (!m_iChangeRequest) {
        return;
    }
    // Without a mode task there is nothing to wait for, and the new mode is created in this same
    // call.
    if (m_pModeTask != nullptr) {
        // First frame: the mode task goes; this frame's sweep deletes it.
        m_pModeTask->KillChildren();
        m_pModeTask->Kill();
        // Clearing the pointer sends the next call on to the creation below. The request flag
        // stays set until then, so the switch resumes by itself.
        m_pModeTask = nullptr;
        HySetClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        DataBankMgr_ReqFreeGroup(kScreenBankGroup);
        VqPrint("modecontrol: ReqFreeAllDataBank\n");
        return;
    }
    // Second frame: the new mode.
    m_iPrevMode = m_iMode;
    // The requested mode is read only now, so a request made between the two frames still changes
    // the target. The old mode was saved just before: from 1 to 2 leaves previous 1 and current 2.
    m_iMode = m_iReqMode;
    m_iPrevSubMode = m_iSubMode;
    m_iSubMode = m_iReqSubMode;
    m_iFrameCount = 0;
    // Cleared before the creator runs at the end, so a request raised while the new mode is being
    // built is kept for the next frame.
    m_iChangeRequest = 0;
    FrameTimer_ReqSetting(5, 20);
    HySetDebugFontSize(kDebugFontSize);
    HySetDebugColor(kDebugTextColor);
    EmptyHook(8);
    App_Links().Lamp_Stop();
    App_Links().GeneralBar_CloseAll();
    App_Links().ScrDspMgr_Clear();
    // The index is not checked here; ModeControl_ReqMode keeps it within the table. The creator
    // has to register its task through ModeControl_SetModeTask, or the next switch would find no
    // task to kill.
    m_pModeTable[m_iMode]();
}

void CModeControl::DrawPost()
{
    if (CConfigMgr::GetOffsetDate() == 1) {
        CNetTimeValue now;
        now.SetNow();
        const NetTm tm = now.GetLocalTm();
        FontPrint_Reset();
        FontPrint_SetSize(24, 24);
        FontPrint_SetLayer(65);
        // Month and day are counted from 0 and printed from 1, so mon 0 and mday0 0 show as 1/ 1.
        FontPrint_Printf(24, 744, "DATE %4d/%2d/%2d  %2d:%2d:%2d", tm.year, tm.mon + 1, tm.mday0 + 1, tm.hour, tm.min,
                         tm.sec);
    }
    App_Links().GameDebugOverlay_Draw();
}

void CModeControl::Draw2() { ++m_iFrameCount; }

// Only records the request; Phase1Pre carries it out. The mode is stored unchecked.
void CModeControl::RequestMode(int32_t mode, int32_t subMode)
{
    m_iReqMode = mode;
    m_iReqSubMode = subMode;
    m_iChangeRequest = 1;
}

// ---- [global functions] ----

void ModeControl_InitLayerCameras(int32_t (*layerCamera)(int32_t layer))
{
    for (int32_t layer = 0; layer < DRAWLAYER_COUNT; ++layer) {
        CameraMgr_Attach(DrawLayer_Get(layer), layerCamera(layer));
    }
    DrawLayer_SetupScreenTargets();
}

CModeControl* ModeControl_Create(PnTaskSystem* system, const ModeControlTables& tables)
{
    g_iTestQuit = 0;
    // The result is not kept because the constructor stores itself in g_pModeControl, which the
    // services below receive as their parent.
    new CModeControl(system, tables.modes);
    ModeControl_InitLayerCameras(tables.layerCamera);
    for (int32_t i = 0; i < tables.serviceCount; ++i) {
        // Traced before the creation, so if start-up stops inside a service, its name is the last
        // one in the trace.
        AppTrace(tables.services[i].name);
        tables.services[i].create(g_pModeControl);
    }
    HySetClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    // The boot task is made directly, without a request: m_iMode already starts at 0, the boot
    // mode.
    BootTask_Create();
    return g_pModeControl;
}

void ModeControl_Destroy()
{
    if (g_pModeControl != nullptr) {
        // Cleared right after the kill, so the getters answer 0 from here on, whenever the task
        // itself is deleted.
        g_pModeControl->Kill();
        g_pModeControl = nullptr;
    }
}

CModeControl* ModeControl_Get() { return g_pModeControl; }
int32_t ModeControl_IsTestQuit() { return g_iTestQuit; }
// 0 is also the boot mode, so the value alone does not tell whether a controller exists.
int32_t ModeControl_GetMode() { return g_pModeControl != nullptr ? g_pModeControl->m_iMode : 0; }
int32_t ModeControl_GetPrevMode() { return g_pModeControl != nullptr ? g_pModeControl->m_iPrevMode : 0; }
int32_t ModeControl_GetSubMode() { return g_pModeControl != nullptr ? g_pModeControl->m_iSubMode : 0; }
int32_t ModeControl_GetPrevSubMode() { return g_pModeControl != nullptr ? g_pModeControl->m_iPrevSubMode : 0; }
int32_t ModeControl_GetFrameCount() { return g_pModeControl != nullptr ? g_pModeControl->m_iFrameCount : 0; }
int32_t ModeControl_IsChangeRequested() { return g_pModeControl != nullptr ? g_pModeControl->m_iChangeRequest : 0; }

void ModeControl_ReqMode(int32_t mode, int32_t subMode)
{
    if (mode < 0 || mode >= MODE_COUNT) {
        // An unknown mode would index past the creator table.
        VqLogError("modecontrol: mode %d is not in the mode table; request refused.", mode);
        return;
    }
    if (g_pModeControl != nullptr) {
        g_pModeControl->RequestMode(mode, subMode);
    }
}

void ModeControl_SetModeTask(PnTask* task)
{
    if (g_pModeControl != nullptr) {
        // Replaces the pointer only; a task registered before is not killed here.
        g_pModeControl->m_pModeTask = task;
    }
}

void EmptyHook(int32_t) {}

// ---- [boot screen] ----

void BootTask_Create() { ModeControl_SetModeTask(new CBootTask(ModeControl_Get())); }

// States 0 and 1 load the configuration and go straight on to 2 in the same call. State 2 repeats
// while shaders are being built, and -1 stays for good and asks for the next mode.
void CBootTask::Update()
{
    int32_t s = m_iState;
    if (s == 0 || s == 1) {
        CConfigMgr::Reload();
        s = 2;
    }
    int32_t next = s;
    if (s == 2) {
        next = -1;
        // A test start does not wait for the shaders.
        if (!SysInfo_IsTestStart()) {
            ShaderBuildProgress progress = {};
            ShaderMgr_GetBuildProgress(&progress);
            if (!progress.done) {
                // One build step per frame, so the progress can be redrawn between steps. The
                // figure shown was read before this step.
                ShaderMgr_BuildStep();
                const int32_t p = int32_t(progress.ratio * 100.0f);
                FontPrint_Reset();
                FontPrint_SetHAlign(1);
                FontPrint_SetVAlign(1);
                FontPrint_Printf(512, 240, "システムを初期化しています");
                FontPrint_Printf(512, 280, "しばらくお待ち下さい");
                FontPrint_Printf(512, 380, "%3d / 100 ％", p);
                WzMisc::DrawRectOutline(312, 440, 400, 60, 0xFFFFFFFFu);
                // Four pixels per percent: a ratio of 0.5 gives p = 50 and a bar of 200, and 100
                // fills the 400 wide outline.
                Draw2D_FillRectZ(312, 440, 4 * p, 60, 0xFFFFFFFFu, -1.00001f);
                next = 2;
            }
        }
    }
    m_iState = next;
    if (next >= 0) {
        return;
    }
    // The first real mode; asked again every frame until the controller switches.
    if (SysInfo_IsTestStart()) {
        ModeControl_ReqMode(SysInfo_GetMachineRole() == MACHINE_ROLE_LIVE ? MODE_TEST_LIVE : MODE_TEST_DAREDAZUV, 0);
    } else if (access(SysRoot_Path("/tmp/zgzg/error_hdd_mount").c_str(), F_OK) != 0) {
        // Reached when access fails, that is, when the mount error marker cannot be found.
        ModeControl_ReqMode(MODE_LOGIN, 0);
    } else {
        // With the marker present an error is set instead, and no mode is requested from here.
        ErrorMgr_SetError(4);
    }
}
