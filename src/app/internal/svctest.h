// svctest.h -- test fixture of the game core's services: a task tree under a recording mode
// controller, the manual clock in Japan time, a temporary system root and cleared recorders
#pragma once

#include <cstring>
#include <memory>

#include "app/internal/app_testing.h"
#include "framework/task/pntask.h"
#include "render/drawlayer.h"
#include "render/fontprint.h"
#include "render/screenfade.h"
#include "render/sprite.h"
#include "resource/sound.h"
#include "screens/widgets/generalbar.h"
#include "testing/testing.h"

namespace svctest {

using wztest::JapanMicro;
using wztest::StderrCapture; // standard error, where DebugLog writes

class ServiceEnv {
public:
    explicit ServiceEnv(int64_t nowMicro = JapanMicro(2026, 12, 18, 12, 0, 0), int32_t mode = MODE_ATTRACT)
        : m_clock(nowMicro)
    {
        m_system = std::make_unique<PnTaskSystem>();
        m_controller = new apptest::RecordingModeControl(m_system.get(), mode);
        GeneralBar_SetStandIn(1);
        SoundMgr_PlayCalls().clear();
        FontPrint_Calls().clear();
        ScreenFade_Calls().clear();
        CSprite_DrawCalls().clear();
        CSprite_SetStandInClipLength(10.0f);
        apptest::SetFrameDelta(1.0f);
        App_SetPlatformFlags(1, 1);
        reboot = 0;
        DrawLayer_Create();
        SysInfo_Create();
        SetBoard("ABCD12345678901", 2);
    }
    ~ServiceEnv()
    {
        m_system.reset();
        GeneralBar_SetStandIn(0);
        SysInfo_Destroy();
        DrawLayer_Destroy();
        FrameTimer_Destroy();
        App_SetPlatformFlags(0, 0);
        reboot = 0;
    }

    void SetBoard(const char* mainBoardId, int32_t role)
    {
        CSystemInfo* info = SysInfo_Get();
        strncpy(info->mainBoardId, mainBoardId, sizeof(info->mainBoardId) - 1);
        info->machineRole = role;
    }
    // The controller is in this mode, as a finished switch leaves it; requests are forgotten.
    void SetMode(int32_t mode, int32_t subMode = 0) { m_controller->Enter(mode, subMode); }
    apptest::RecordingModeControl* Controller() { return m_controller; }
    int32_t IsQuitRequested() const { return m_quit.IsSet(); }
    // One frame of the task tree.
    void Step(int frames = 1)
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
    wztest::ScopedSysRoot& Root() { return m_root; }
    wztest::ScopedManualClock& Clock() { return m_clock; }

private:
    wztest::ScopedSysRoot m_root;
    wztest::ScopedManualClock m_clock;
    apptest::QuitFlag m_quit;
    std::unique_ptr<PnTaskSystem> m_system;
    apptest::RecordingModeControl* m_controller = nullptr;
};

} // namespace svctest
