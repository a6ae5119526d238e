// myapp.cpp -- the application object: start-up, boot load with its spinner, shut-down
//
// Index: [tables] [application object] [start-up] [boot load] [spinner] [task root] [shut-down]
#include "program/myapp.h"

#include <atomic>
#include <csignal>
#include <cstring>
#include <new>
#include <pthread.h>
#include <signal.h>
#include <string>
#include <thread>

#include <GL/gl.h>
#include <GL/glx.h>

#include "app/appmain.h"
#include "app/apptrace.h"
#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/dialog/sysdialog.h"
#include "app/display.h"
#include "app/errors/errlog.h"
#include "app/errors/errormgr.h"
#include "app/frametimer.h"
#include "app/input/appinput.h"
#include "app/misc/calendar.h"
#include "app/misc/mtrandom.h"
#include "app/modecontrol.h"
#include "app/playlog/booklog.h"
#include "app/sysinfo.h"
#include "displays/chara/chara.h"
#include "displays/chara/costume.h"
#include "displays/widgets/generalbar.h"
#include "displays/widgets/touchreaction.h"
#include "framework/adx/vqadx.h"
#include "framework/file/vqfileserver.h"
#include "framework/heap/vqheap.h"
#include "framework/input/vqpad.h"
#include "framework/task/pntask.h"
#include "framework/thread/vqthread.h"
#include "framework/time/vqtime.h"
#include "game/events/eventparam.h"
#include "gameparam/gameparam.h"
#include "graphics/hyapp.h"
#include "graphics/hyenv.h"
#include "graphics/hyobjects.h"
#include "graphicscore/jbcaps.h"
#include "graphicscore/jbrandom.h"
#include "host/log/vqlog.h"
#include "movie/pnsfd.h"
#include "network/system/net_time.h"
#include "program/appframe.h"
#include "program/registry.h"
#include "render/render.h"
#include "render/text/texttexture.h"
#include "resource/arport.h"
#include "resource/databank.h"
#include "resource/inifile.h"
#include "resource/sofdecmgr.h"
#include "resource/soundmgr.h"
#include "screens/attract/attract.h"
#include "screens/items/items.h"
#include "screens/notices/localevent.h"
#include "screens/titlematch/training.h"
#include "system/netmgr.h"
#include "system/transfer.h"

// ---- [tables] ----

const AppDrive g_aAppDrives[APP_DRIVE_COUNT] = {
    {"fsys+", "../../data"},
    {"data+", "../../data/data/"},
    {"afs+", "../../data/afs/"},
    {"shader+", "../../data/shader/"},
    {"bgm+", "../../data/bgm/"},
    {"deli_chr+", "../../share/costume/"},
    {"chara+", "../../data/costume/"},
    {"sofdec+", "../../data/sfd/"},
    {"sofdec2+", "../../share/fdc/"},
    {"ranking+", "../../share/ranking/"},
    {"training+", "../../share/training/"},
    {"touchact+", "../../data/touchact/"},
    {"deli_tact+", "../../share/touchact/"},
};

namespace {

// The resident asset groups, in the order the boot load asks for them.
const char* const kResidentBanks[] = {"common", "updateinfo", "quiz_common", "quiz_commonV2", "v2_generalbar"};
// ... and the order the shut-down lets them go.
const char* const kResidentBanksRelease[] = {"quiz_common", "quiz_commonV2", "updateinfo", "common", "v2_generalbar"};

// The graphics configuration MyApp hands to the graphics library: word 0 is the refresh rate,
// the words not listed are 0.
enum ConfigSource { kValue, kDisplayWidth, kDisplayHeight };
struct ConfigWord {
    int index;
    ConfigSource source;
    uint32_t value;
};
const ConfigWord kConfig[] = {
    {1, kValue, 1},         {2, kDisplayWidth, 0}, {3, kDisplayHeight, 0}, {4, kDisplayWidth, 0},
    {5, kDisplayHeight, 0}, {11, kValue, 1},       {13, kValue, 4},        {17, kValue, 4096},
    {18, kValue, 1048576},  {21, kValue, 4608},    {22, kValue, 512},      {23, kValue, 196608},
};

MyApp* g_pApp = nullptr;
VqHeap* g_pMainHeap = nullptr;
alignas(APP_MAIN_HEAP_ALIGN) uint8_t g_aMainHeapArea[APP_MAIN_HEAP_SIZE];
PnTaskSystem* g_pTaskSystem = nullptr;
alignas(8) uint8_t g_aThreadArea[4096];

} // namespace

// ---- [application object] ----

MyApp::MyApp(const char* title, int32_t windowWidth, int32_t windowHeight, int32_t screenWidth, int32_t screenHeight,
             int32_t refresh, int argc, char** argv)
    : HyApplication(title, windowWidth, windowHeight, screenWidth, screenHeight, refresh, argc, argv)
{
    for (HyConfigWord& w : m_aConfig) {
        w.u = 0;
    }
    m_aConfig[0].f = 59.94f;
    for (const ConfigWord& c : kConfig) {
        m_aConfig[c.index].u = c.source == kDisplayWidth    ? uint32_t(windowWidth)
                               : c.source == kDisplayHeight ? uint32_t(windowHeight)
                                                            : c.value;
    }
    m_aConfigTail[0] = 0;
    m_aConfigTail[1] = 0;
    m_aConfigTail[2] = 1;
}

MyApp::~MyApp() = default;

MyApp* App_GetApp() { return g_pApp; }

void App_SetApp(MyApp* app)
{
    g_pApp = app;
    App_SetQuitTarget(app);
}

void MyApp::OnSignal(int) { App_RequestQuit(); }

namespace {

std::atomic<bool> g_bSignalWatcher{false};
std::atomic<bool> g_bSignalsInstalled{false};

void TerminationSignals(sigset_t* set)
{
    sigemptyset(set);
    sigaddset(set, SIGINT);
    sigaddset(set, SIGTERM);
}

// Takes SIGINT and SIGTERM for the whole process: the quit flag once the handlers are installed,
// the default action (the process ends) before.
void SignalWatcher()
{
    sigset_t set;
    TerminationSignals(&set);
    for (;;) {
        int sig = 0;
        if (sigwait(&set, &sig) != 0) {
            continue;
        }
        if (g_bSignalsInstalled.load()) {
            MyApp::OnSignal(sig);
            continue;
        }
        std::signal(sig, SIG_DFL);
        sigset_t one;
        sigemptyset(&one);
        sigaddset(&one, sig);
        pthread_sigmask(SIG_UNBLOCK, &one, nullptr);
        raise(sig);
    }
}

} // namespace

void App_CatchSignals()
{
    if (g_bSignalWatcher.exchange(true)) {
        return;
    }
    // Whether a blocked signal whose action is "ignore" stays pending for sigwait is not the same on
    // every system: started with them ignored (a script's background job), the default action is set.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    sigset_t set;
    TerminationSignals(&set);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    std::thread(SignalWatcher).detach();
}

void App_InstallSignals()
{
    if (g_bSignalWatcher.load()) {
        g_bSignalsInstalled.store(true);
    } else {
        struct sigaction sa = {};
        sa.sa_handler = MyApp::OnSignal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        sigaction(SIGINT, &sa, nullptr);
        sigaction(SIGTERM, &sa, nullptr);
    }
    signal(SIGHUP, SIG_IGN);
}

int MyApp::Initialize()
{
    VqPrint("MyApp::Initialize()\n");
    App_CreateMainHeap();
    HyApplication::Initialize();
    HySetDebugFontSize(8);
    HySetDebugColor(0xFFFFFFFFu);
    const VqThreadSystemArea area = {g_aThreadArea, sizeof g_aThreadArea};
    VqThreadSystemInit(&area);
    const uint32_t output[2] = {uint32_t(GetWindow()), 0};
    Ar_InitOutput(output);
    VqAdxSystemConfig adx = {};
    adx.maxOpenFiles = 15;
    VqAdxSystemInit(&adx, 1);
    const uint32_t ports[2] = {0, 15};
    Ar_Init(ports);
    App_Startup();
    App_InstallSignals();
    return 1;
}

// ---- [start-up] ----

void App_CreateMainHeap()
{
    g_pMainHeap = new VqHeap(g_aMainHeapArea, APP_MAIN_HEAP_SIZE, APP_MAIN_HEAP_ALIGN);
    VqHeapSetCurrent(g_pMainHeap);
}

VqHeap* App_GetMainHeap() { return g_pMainHeap; }

const uint8_t* App_GetMainHeapArea() { return g_aMainHeapArea; }

namespace {
bool g_randomSeeded = false;
uint64_t g_randomSeed = 0;
} // namespace

void App_SetRandomSeed(uint64_t seed)
{
    g_randomSeeded = true;
    g_randomSeed = seed;
}

void App_SeedRandom()
{
    // Each generator from a fresh reading of the system clock, or from the seed set.
    const auto seed = [](uint64_t n) { return g_randomSeeded ? g_randomSeed + n : uint64_t(VqGetTimeMicro()); };
    jbSetRandomFloatSeed(seed(0));
    jbSrand(int32_t(uint32_t(seed(1))));
    jbSetRandomSeed(seed(2));
    WzMisc::MtSeed(uint32_t(seed(3)));
}

int App_Startup()
{
    AnimSystem_Init();
    for (const AppDrive& d : g_aAppDrives) {
        VqFileServerAssign(d.letter, VQFS_DEVICE_HOST, d.directory, VQFS_MODE_ADX);
    }
    DrawLayer_Create();
    CameraMgr_Create();
    App_SeedRandom();
    VqAppTimeInit();
    VqAppTimeReset();
    jbInitGraphicsCaps(640, 480);
    return App_BootLoad();
}

// ---- [boot load] ----

// Free blocks of the main heap at least this large give their pages back after the boot load.
constexpr uint32_t kReleasePagesMin = 1u << 20;

namespace {

// What the data banks call of the floors above while they load.
const DataBankHooks kBankHooks = {App_ServiceTick, FrameTimer_Hold, [](const char* line) { DebugLog("%s", line); },
                                  EmptyHook, SysInfo_GetMachineRole};
// What the sound manager needs of the services above its floor.
const SoundHooks kSoundHooks = {ModeControl_GetMode, CConfigMgr::GetAdvertiseSound,
                                [](const char* text) { DebugLog("%s", text); }, App_ServiceTick};
// What the movie manager needs of the floors above its own (no program loader until the shader
// manager offers named programs).
const SofdecHooks kSofdecHooks = {Display_GetSize,
                                  CConfigMgr::GetAdvertiseSound,
                                  CConfigMgr::GetOffsetDate,
                                  GameParam_GetOffsetDate,
                                  [] { return WzMisc::ParsePref(SysInfo_GetRegion0()); },
                                  [] { return int32_t(reinterpret_cast<intptr_t>(SysInfo_GetGroupId())); },
                                  ShaderMgr_LoadProgram,
                                  DrawLayer_Get,
                                  [] {
                                      struct timeval tv;
                                      NetGetSystemTimeOfDay(&tv);
                                      return int64_t(tv.tv_sec);
                                  }};

} // namespace

void App_InstallBootHooks()
{
    CIniFile_SetTransferHooks(Transfer_Lock, Transfer_Unlock);
    DataBankMgr_SetHooks(&kBankHooks);
    SofdecMgr_SetHooks(&kSofdecHooks);
    SoundMgr_SetHooks(&kSoundHooks);
}

namespace {

const AppBootStep kBootSteps[] = {
    {"input and data banks",
     [] {
         AppInput_Create();
         IniNodePool_Create();
         App_InstallBootHooks();
         DataBankMgr_CreateQueue();
         DataBankMgr_Init();
     }},
    {"standard shaders",
     [] {
         ShaderMgr_InitStdShader();
         SofdecMgr_LoadShader();
     }},
    {"resident banks",
     [] {
         for (const char* bank : kResidentBanks) {
             DataBankMgr_ReqLoad(bank, 0, 0);
         }
     }},
    {"resident data",
     [] {
         ChrCosMgr_Create();
         ChrCosPartList_Create();
         TouchReaction_Create();
         BonusChance_CreateParam();
         NameTextPair_Create();
         FontPrint_Init();
         TextRenderer_Init();
         NetMgr_Create();
         ErrorMgr_Create();
     }},
    {"parameters",
     [] {
         GameParam_Init();
         EventParamMgr_Create();
         AdvLogo_Create();
         Training_LoadTable();
     }},
    {"local events, movies, play log",
     [] {
         LocalEventCtrl_Create();
         PnSfdSystemCreate(59.94f, 1);
         BookLog_Create();
         // What a kill left of the last run's logs is packed for the uploads.
         BookLog_PackLeftovers();
     }},
    {"characters", [] { ChrMgr_Init(); }},
    {"timer, sound, task root",
     [] {
         FrameTimer_Create(&FRAMETIMER_GAME_SETTING);
         SoundMgr_Init();
         App_CreateTaskRoot();
         App_InstallSignals();
         GeneralBar_Create();
     }},
};

// The general-bar parts the boot opens (test mode leaves them closed).
const int32_t kBootBarParts[] = {7, 8, 9, 10};

} // namespace

void App_RunBootSteps(const AppBootStep* steps, size_t count)
{
    for (size_t i = 0; i < count; i++) {
        App_DrawBootSpinner();
        AppTrace(steps[i].name);
        // What the groups before freed goes back first: else a block this group keeps (a sound
        // port's buffer, which the stand-in kit never writes) would hold their touched pages.
        if (g_pMainHeap != nullptr) {
            g_pMainHeap->ReleaseFreePages(kReleasePagesMin);
        }
        steps[i].run();
    }
}

int App_BootLoad()
{
    App_RunBootSteps(kBootSteps, sizeof kBootSteps / sizeof kBootSteps[0]);
    if (!SysInfo_IsTestStart()) {
        const GeneralBarParam zeros{};
        for (int32_t part : kBootBarParts) {
            GeneralBar_SendCommand(part, GENERALBAR_OPEN, &zeros);
        }
    }
    SysDiaMgr_Create();
    FrameStat_Reset();
    // The boot load's file buffers (the glyph banks' tens of MiB) are free now: their pages go
    // back to the system until a mode's banks need the room.
    if (g_pMainHeap != nullptr) {
        g_pMainHeap->ReleaseFreePages(kReleasePagesMin);
    }
    return 0;
}

// ---- [spinner] ----

namespace {

constexpr int kSpinW = 256;
constexpr int kSpinH = 32;
// Right edge of the quad per state: no dot, one, two, three.
const float kSpinEdge[4] = {237.0f / 256.0f, 242.0f / 256.0f, 249.0f / 256.0f, 1.0f};
uint32_t g_uSpinCount = 0;

// 5x7 letters, one byte per row, bit 4 the left column.
struct Glyph {
    char c;
    uint8_t rows[7];
};
const Glyph kGlyphs[] = {
    {'N', {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11}}, {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'W', {0x11, 0x11, 0x11, 0x15, 0x15, 0x15, 0x0A}}, {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}}, {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}}, {'Z', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x10, 0x1F}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0E}},
};
constexpr uint8_t kInk = 0xE0;
constexpr int kScale = 2;
constexpr int kAdvance = 14;
constexpr int kTextX = 10;
constexpr int kTextY = 9;
// The three dots, in the right-most 19 columns: each becomes visible at one of the edges above.
const int kDotX[3] = {238, 244, 251};

void FillBlock(uint8_t* image, int x, int y, int w, int h)
{
    for (int row = y; row < y + h; ++row) {
        memset(image + row * kSpinW + x, kInk, size_t(w));
    }
}

// The words NOW INITIALIZING and three dots, light on black, 256x32 luminance bytes.
const uint8_t* SpinnerImage()
{
    static uint8_t image[kSpinW * kSpinH];
    static bool made = false;
    if (made) {
        return image;
    }
    const char text[] = "NOW INITIALIZING";
    for (int i = 0; text[i] != '\0'; ++i) {
        for (const Glyph& g : kGlyphs) {
            if (g.c != text[i]) {
                continue;
            }
            for (int row = 0; row < 7; ++row) {
                for (int col = 0; col < 5; ++col) {
                    if (g.rows[row] & (0x10 >> col)) {
                        FillBlock(image, kTextX + i * kAdvance + col * kScale, kTextY + row * kScale, kScale, kScale);
                    }
                }
            }
        }
    }
    for (int x : kDotX) {
        FillBlock(image, x, kTextY + 10, 3, 4);
    }
    made = true;
    return image;
}

} // namespace

void App_DrawBootSpinner()
{
    const float s = kSpinEdge[g_uSpinCount & 3];
    Display* display = HyGetDisplay();
    if (display != nullptr) {
        GLuint texture = 0;
        glEnable(GL_TEXTURE_2D);
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE, kSpinW, kSpinH, 0, GL_LUMINANCE, GL_UNSIGNED_BYTE, SpinnerImage());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClearDepth(1.0);
        glClearStencil(0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        // The quad's width follows the edge, so the image is cut, not squeezed.
        const float right = (s - 0.5f) * 0.5f;
        glBegin(GL_QUADS);
        glTexCoord2f(0.0f, 1.0f);
        glVertex3f(-0.25f, -1.0f / 24.0f, 0.0f);
        glTexCoord2f(s, 1.0f);
        glVertex3f(right, -1.0f / 24.0f, 0.0f);
        glTexCoord2f(s, 0.0f);
        glVertex3f(right, 1.0f / 24.0f, 0.0f);
        glTexCoord2f(0.0f, 0.0f);
        glVertex3f(-0.25f, 1.0f / 24.0f, 0.0f);
        glEnd();
        glFlush();
        glXSwapBuffers(display, HyGetDrawable());
        HyBackBufferDrawn();
        glDeleteTextures(1, &texture);
    }
    ++g_uSpinCount;
}

uint32_t App_GetSpinnerCount() { return g_uSpinCount; }

// ---- [task root] ----

int App_CreateTaskRoot()
{
    g_pTaskSystem = new (std::nothrow) PnTaskSystem;
    if (g_pTaskSystem == nullptr) {
        return 0;
    }
    ModeControl_Create(g_pTaskSystem, Program_ModeTables());
    return 1;
}

int App_DestroyTaskRoot()
{
    delete g_pTaskSystem;
    g_pTaskSystem = nullptr;
    return 1;
}

PnTaskSystem* App_GetTaskSystem() { return g_pTaskSystem; }

// ---- [shut-down] ----

int MyApp::Finalize()
{
    VqPrint("MyApp::Finalize() Start\n");
    App_Finalize();
    Ar_Finish();
    VqAdxSystemFinish();
    Ar_FinishOutput();
    VqThreadSystemFinish();
    HyApplication::Finalize();
    VqPrint("MyApp::Finalize() End\n");
    return 1;
}

void App_Finalize()
{
    GeneralBar_Delete();
    for (const char* bank : kResidentBanksRelease) {
        DataBankMgr_ReqFree(bank, 0);
    }
    ChrMgr_Finalize();
    SysDiaMgr_Delete();
    BookLog_Delete();
    App_DestroyTaskRoot();
    PnSfdSystemDestroy();
    AdvLogo_Delete();
    EventParamMgr_Finalize();
    GameParam_Finalize();
    ErrorMgr_Destroy();
    NetMgr_Destroy();
    TextRenderer_Final();
    FontPrint_Final();
    // Every remaining bank goes before the managers below.
    DataBankMgr_ReqFreeAll();
    DataBankMgr_Flush();
    SofdecMgr_FreeShader();
    ShaderMgr_FreeStdShader();
    DataBankMgr_Final();
    DataBankMgr_DestroyQueue();
    FrameTimer_Destroy();
    SoundMgr_Finalize();
    LocalEventCtrl_Destroy();
    ErrLog_Destroy();
    GraphicsCache_Reset();
    CameraMgr_Destroy();
    DrawLayer_Destroy();
    IniNodePool_Destroy();
    ChrCosPartList_Destroy();
    ChrCosMgr_Destroy();
    TouchReaction_Delete();
    NameTextPair_Destroy();
    BonusChance_DeleteParam();
    AppInput_Destroy();
    HyFrameStart();
    // The work area lies in the main heap, which goes below.
    if (g_pApp != nullptr) {
        g_pApp->StopGraphics();
    }
    VqTimeFinish();
    VqTimeFinish();
    VqPadServerUnloadAssign();
    for (const AppDrive& d : g_aAppDrives) {
        VqFileServerUnassign(d.letter);
    }
    // The screens' own drives ("a+", the team and event folders, the tables' drives) are entries in
    // the main heap too: none may outlast it, or the server's end frees blocks of a heap that is gone.
    if (VqFileServer* server = VqFileServerGet()) {
        while (const VqFsAssign* a = server->GetFirstAssign()) {
            const std::string letter = a->letter;
            if (server->Unassign(letter.c_str()) == 0) {
                break;
            }
        }
    }
    AnimSystem_Final();
    delete g_pMainHeap;
    g_pMainHeap = nullptr;
    VqHeapSetCurrent(nullptr);
}
