// modecontrol.cpp -- the mode controller, its service tasks and camera table, and the boot screen
//
// Index: [tables] [controller] [global functions] [boot screen]
#include "app/modecontrol.h"

#include <unistd.h>

#include "app/appframe.h"
#include "app/apptrace.h"
#include "app/services/closetime.h"
#include "app/services/credit.h"
#include "app/services/reboot.h"
#include "app/config/configmgr.h"
#include "app/errors/errlog.h"
#include "app/errors/errormgr.h"
#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "app/myapp.h"
#include "app/sysinfo.h"
#include "devices/cabinet.h"
#include "devices/jvsio.h"
#include "framework/host/sysroot.h"
#include "framework/log/vqlog.h"
#include "game/gameflow.h"
#include "graphics/objects/hyapplication.h"
#include "graphics/objects/hyobjects.h"
#include "network/system/net_time.h"
#include "quiz/data/quizmgr.h"
#include "quiz/screen/scrdsp.h"
#include "render/render.h"
#include "resource/databank.h"
#include "resource/sound.h"
#include "screens/attract/attract.h"
#include "screens/flow/logodsp.h"
#include "screens/items/items.h"
#include "screens/notices/localevent.h"
#include "screens/widgets/generalbar.h"
#include "system/netmgr.h"
#include "testmode/testmode.h"

namespace {

// ---- [tables] ----

const ModeCreateFn kModeTable[MODE_COUNT] = {
    BootTask_Create,          // 0 boot screen
    KestrelLogin_Create,      // 1 network-service login
    Attract_Create,           // 2 attract
    GameRoot_Create,          // 3 game root
    ErrorMgr_CreateErrorTask, // 4 error screen
    TestMode_CreateDaredazuv, // 5 test mode of a player terminal
    TestMode_CreateLive,      // 6 test mode of the LIVE cabinet
};

// Layers first..last take camera, or camera, camera + 1, ... when sequential.
struct LayerCameraRow {
    int32_t first, last, camera;
    bool sequential;
};
const LayerCameraRow kLayerCameras[] = {
    {0, 0, 11, false},   {1, 4, 13, true},    {5, 5, 8, false},    {6, 6, 30, false},
    {7, 10, 0, true},    {11, 18, 35, false}, {19, 23, 17, true},  {24, 24, 35, false},
    {25, 40, 5, false},  {41, 41, 35, false}, {42, 43, 4, false},  {44, 45, 6, true},
    {46, 46, 29, false}, {47, 50, 9, true},   {51, 53, 26, true},  {54, 57, 22, true},
    {58, 61, 31, true},  {62, 62, 35, false}, {63, 63, 11, false}, {64, 64, 36, false},
    {65, 65, 34, false},
};

// The resident service tasks, created in this order under the controller.
struct ServiceTask {
    const char* name;
    void (*create)(PnTask* parent);
};
const ServiceTask kServiceTasks[] = {
    {"TouchPanel", TouchPanel_Create},
    {"IcCardMgr", IcCardMgr_Create},
    {"LightSet", LightSet_Create},
    {"Flash", Flash_Create},
    {"ScreenFade", ScreenFade_Create},
    {"RebootScheduler", RebootScheduler_Create},
    {"CloseTime", CloseTime_Create},
    {"Credit", Credit_Create},
    {"Lamp", Lamp_Create},
    {"QuizMgr", [](PnTask* p) { QuizMgr_LoadData(QuizMgr_Create(p)); }},
    {"LogoDspMgr", LogoDspMgr_Create},
    {"Glare", [](PnTask* p) { Glare_Create(p); Glare_InitShaders(); }},
    {"PostFilter", [](PnTask* p) { PostFilter_Create(p); PostFilter_InitShaders(); }},
    {"SofdecMgr", SofdecMgr_Create},
    {"ChallengeEvent", ChallengeEvent_Create},
    {"NetResolve", NetResolve_Create},
    {"DownloadTask", DownloadTask_Create},
    {"DeliverCtl", DeliverCtl_Create},
    {"TransferTask", TransferTask_Create},
    // The title manager reads the title files when it is made; the game root makes its own later.
    {"NickNameMgr", [](PnTask* p) { NickNameMgr_Create(p); NickNameMgr_Kill(); }},
};

constexpr uint32_t kDebugTextColor = 0xFFFFFFFFu;
constexpr int kDebugFontSize = 8;
constexpr int32_t kScreenBankGroup = 3;

CModeControl* g_pModeControl = nullptr;

} // namespace

// ---- [controller] ----

CModeControl::CModeControl(PnTaskSystem* system) : PnTask(system), m_pModeTable(kModeTable)
{
    g_pModeControl = this;
}

CModeControl::~CModeControl()
{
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
    if (m_iMode != MODE_TEST_DAREDAZUV && m_iMode != MODE_TEST_LIVE && !KestrelLogin_IsBusy() &&
        IcCardMgr_GetLockState() != 2 && JvsIo_IsTestSwitch()) {
        ErrLog_Printf("TestButton On");
        IcCardMgr_RequestUnlock();
        MyApp::OnSignal(0);
    }
    if (!m_iChangeRequest) {
        return;
    }
    if (m_pModeTask != nullptr) {
        // First frame: the mode task goes; this frame's sweep deletes it.
        m_pModeTask->KillChildren();
        m_pModeTask->Kill();
        m_pModeTask = nullptr;
        HySetClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        DataBankMgr_ReqFreeGroup(kScreenBankGroup);
        VqPrint("modecontrol: ReqFreeAllDataBank\n");
        return;
    }
    // Second frame: the new mode.
    m_iPrevMode = m_iMode;
    m_iMode = m_iReqMode;
    m_iPrevSubMode = m_iSubMode;
    m_iSubMode = m_iReqSubMode;
    m_iFrameCount = 0;
    m_iChangeRequest = 0;
    FrameTimer_ReqSetting(5, 20);
    HySetDebugFontSize(kDebugFontSize);
    HySetDebugColor(kDebugTextColor);
    EmptyHook(8);
    Lamp_Stop();
    GeneralBar_CloseAll();
    ScrDspMgr_Clear();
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
        FontPrint_Printf(24, 744, "DATE %4d/%2d/%2d  %2d:%2d:%2d", tm.year, tm.mon + 1, tm.mday0 + 1, tm.hour, tm.min,
                         tm.sec);
    }
    GameDebugOverlay_Draw();
}

void CModeControl::Draw2()
{
    ++m_iFrameCount;
}

void CModeControl::RequestMode(int32_t mode, int32_t subMode)
{
    m_iReqMode = mode;
    m_iReqSubMode = subMode;
    m_iChangeRequest = 1;
}

// ---- [global functions] ----

int32_t ModeControl_LayerCamera(int32_t layer)
{
    for (const LayerCameraRow& r : kLayerCameras) {
        if (layer >= r.first && layer <= r.last) {
            return r.sequential ? r.camera + (layer - r.first) : r.camera;
        }
    }
    return -1;
}

void ModeControl_InitLayerCameras()
{
    for (int32_t layer = 0; layer < DRAWLAYER_COUNT; ++layer) {
        CameraMgr_Attach(DrawLayer_Get(layer), ModeControl_LayerCamera(layer));
    }
    DrawLayer_ApplyCameras();
}

CModeControl* ModeControl_Create(PnTaskSystem* system)
{
    new CModeControl(system);
    ModeControl_InitLayerCameras();
    for (const ServiceTask& t : kServiceTasks) {
        AppTrace(t.name);
        t.create(g_pModeControl);
    }
    HySetClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    BootTask_Create();
    return g_pModeControl;
}

void ModeControl_Destroy()
{
    if (g_pModeControl != nullptr) {
        g_pModeControl->Kill();
        g_pModeControl = nullptr;
    }
}

CModeControl* ModeControl_Get() { return g_pModeControl; }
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
        g_pModeControl->m_pModeTask = task;
    }
}

// ---- [boot screen] ----

void BootTask_Create()
{
    ModeControl_SetModeTask(new CBootTask(ModeControl_Get()));
}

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
        if (!SysInfo_IsTestStart()) {
            ShaderPrecompileProgress progress = {};
            ShaderMgr_GetPrecompileProgress(&progress);
            if (!progress.done) {
                ShaderMgr_PrecompileStep();
                const int32_t p = int32_t(progress.fraction * 100.0f);
                FontPrint_Reset();
                FontPrint_SetHAlign(1);
                FontPrint_SetVAlign(1);
                FontPrint_Printf(512, 240, "システムを初期化しています");
                FontPrint_Printf(512, 280, "しばらくお待ち下さい");
                FontPrint_Printf(512, 380, "%3d / 100 ％", p);
                WzMisc::DrawRectOutline(312, 440, 400, 60, 0xFFFFFFFFu);
                DrawFilledRect(312.0f, 440.0f, float(4 * p), 60.0f, 0xFFFFFFFFu, 0.0f);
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
        ModeControl_ReqMode(MODE_LOGIN, 0);
    } else {
        ErrorMgr_SetError(4);
    }
}
