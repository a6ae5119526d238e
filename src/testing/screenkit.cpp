// screenkit.cpp -- the shared test kit of screens and managers
#include "testing/screenkit.h"

#include <cstring>

#include "app/appmain.h"
#include "app/frametimer.h"
#include "app/sysinfo.h"
#include "program/registry.h"
#include "render/layers/drawlayer.h"

namespace wztest {

std::vector<FontPrintCall> TextRecorder::Prints() const
{
    std::vector<FontPrintCall> prints;
    for (const FontPrintCall& c : Calls()) {
        if (c.op == "print") {
            prints.push_back(c);
        }
    }
    return prints;
}

RecordingModeControl::RecordingModeControl(PnTaskSystem* system, int32_t mode) : CModeControl(system, nullptr)
{
    m_iMode = mode;
}

void RecordingModeControl::RequestMode(int32_t mode, int32_t subMode)
{
    ++m_iRequests;
    CModeControl::RequestMode(mode, subMode);
}

void RecordingModeControl::Enter(int32_t mode, int32_t subMode)
{
    m_iMode = mode;
    m_iSubMode = subMode;
    m_iChangeRequest = m_iReqMode = m_iReqSubMode = m_iRequests = 0;
}

int32_t PendingRequest(int32_t* mode, int32_t* subMode)
{
    CModeControl* mc = ModeControl_Get();
    if (mc == nullptr) {
        return 0;
    }
    if (mode != nullptr) {
        *mode = mc->m_iReqMode;
    }
    if (subMode != nullptr) {
        *subMode = mc->m_iReqSubMode;
    }
    return mc->m_iChangeRequest;
}

int32_t RequestCount()
{
    auto* mc = dynamic_cast<RecordingModeControl*>(ModeControl_Get());
    return mc != nullptr ? mc->m_iRequests : 0;
}

PnTask* ModeTask() { return ModeControl_Get() != nullptr ? ModeControl_Get()->m_pModeTask : nullptr; }

QuitFlag::QuitFlag() { App_SetQuitTarget(&m_app); }
QuitFlag::~QuitFlag() { App_SetQuitTarget(nullptr); }

void SetFrameDelta(float delta)
{
    if (FrameTimer_Get() == nullptr) {
        FrameTimer_Create(&FRAMETIMER_GAME_SETTING);
    }
    FrameTimer_Get()->m_iHold = 0;
    FrameTimer_Get()->m_fFrameDelta = delta;
}

ScreenEnv::ScreenEnv(int64_t nowMicro, int32_t mode) : m_clock(nowMicro)
{
    // The services reach the screens and managers above them as in the game.
    Program_WireLinks();
    m_system = std::make_unique<PnTaskSystem>();
    m_controller = new RecordingModeControl(m_system.get(), mode);
    SetFrameDelta(1.0f);
    App_SetPlatformFlags(1, 1);
    reboot = 0;
    DrawLayer_Create();
    SysInfo_Create();
    SetBoard("ABCD12345678901", MACHINE_ROLE_DAREDAZUV);
    // The printer, without its glyph banks: it keeps its settings and reports to the text recorder.
    FontPrint_Init();
}

ScreenEnv::~ScreenEnv()
{
    m_system.reset();
    FontPrint_Final();
    SysInfo_Destroy();
    DrawLayer_Destroy();
    FrameTimer_Destroy();
    App_SetPlatformFlags(0, 0);
    reboot = 0;
}

void ScreenEnv::SetBoard(const char* mainBoardId, int32_t role)
{
    CSystemInfo* info = SysInfo_Get();
    strncpy(info->mainBoardId, mainBoardId, sizeof(info->mainBoardId) - 1);
    info->machineRole = role;
}

void ScreenEnv::Step(int frames)
{
    for (int i = 0; i < frames; i++) {
        m_system->ExecPhase1();
        m_system->ExecPhase2();
        m_system->ExecPhase3();
        m_system->ExecPhase4();
        m_system->SweepKilled();
        m_clock.Advance(16667);
    }
}

} // namespace wztest
