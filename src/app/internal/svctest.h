// svctest.h -- test fixture of the game core's services: a task tree under a recording mode
// controller, the manual clock in Japan time, a temporary system root and cleared recorders
#pragma once

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <ctime>
#include <memory>

#include "app/internal/apptest.h"
#include "framework/task/pntask.h"
#include "render/drawlayer.h"
#include "render/fontprint.h"
#include "render/screenfade.h"
#include "render/sprite.h"
#include "resource/sound.h"
#include "screens/widgets/generalbar.h"
#include "testing/testing.h"

namespace svctest {

// Standard error (where DebugLog writes) into a file for the life of the object.
class StderrCapture {
public:
    StderrCapture() : m_path(m_dir / "stderr")
    {
        fflush(stderr);
        int fd = open(m_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        m_saved = dup(2);
        dup2(fd, 2);
        close(fd);
    }
    ~StderrCapture()
    {
        fflush(stderr);
        dup2(m_saved, 2);
        close(m_saved);
    }
    std::string Text() const
    {
        fflush(stderr);
        return wztest::ReadFile(m_path);
    }
    bool Contains(const std::string& s) const { return Text().find(s) != std::string::npos; }

private:
    wztest::TempDir m_dir;
    std::string m_path;
    int m_saved;
};

// Microseconds since the epoch of a Japan-time (UTC+9) date and time.
inline int64_t JstMicro(int year, int month, int day, int hour, int minute, int second)
{
    struct tm tm = {};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    return (int64_t(timegm(&tm)) - 9 * 3600) * 1000000;
}

class ServiceEnv {
public:
    explicit ServiceEnv(int64_t nowMicro = JstMicro(2026, 12, 18, 12, 0, 0), int32_t mode = MODE_ATTRACT)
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
