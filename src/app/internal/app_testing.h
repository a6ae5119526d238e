// app_testing.h -- test support over the services' own objects: the named steps the application
// reports, a mode controller that only records requests, an application object for the quit flag
// and a fixed frame delta
#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "app/appmain.h"
#include "app/apptrace.h"
#include "app/frametimer.h"
#include "app/modecontrol.h"
#include "app/sysinfo.h"
#include "framework/app/vqapp.h"

namespace wztest {

// Installs itself as the step observer for its lifetime; an optional hook runs after each step
// is recorded (a test may stop the run or raise a signal from there).
class StepRecorder {
public:
    using Hook = void (*)(const std::string& step);

    explicit StepRecorder(Hook hook = nullptr)
    {
        Steps().clear();
        HookRef() = hook;
        m_old = AppTrace_Set(Record);
    }
    ~StepRecorder()
    {
        AppTrace_Set(m_old);
        HookRef() = nullptr;
    }
    StepRecorder(const StepRecorder&) = delete;
    StepRecorder& operator=(const StepRecorder&) = delete;

    static std::vector<std::string>& Steps()
    {
        static std::vector<std::string> steps;
        return steps;
    }
    void Clear() { Steps().clear(); }
    long Count(const std::string& step) const { return std::count(Steps().begin(), Steps().end(), step); }
    // The recorded steps that are among the names given, in recorded order.
    std::vector<std::string> Only(const std::vector<std::string>& names) const
    {
        std::vector<std::string> out;
        for (const std::string& s : Steps()) {
            if (std::find(names.begin(), names.end(), s) != names.end()) {
                out.push_back(s);
            }
        }
        return out;
    }

private:
    static Hook& HookRef()
    {
        static Hook hook = nullptr;
        return hook;
    }
    static void Record(const char* step)
    {
        Steps().push_back(step);
        if (HookRef() != nullptr) {
            HookRef()(step);
        }
    }
    AppTraceFn m_old = nullptr;
};

} // namespace wztest

namespace apptest {

// The real controller with its switching held back: requests stay pending until the test looks at
// them, and each one is counted. It registers itself as the controller.
class RecordingModeControl : public CModeControl {
public:
    RecordingModeControl(PnTaskSystem* system, int32_t mode) : CModeControl(system, nullptr) { m_iMode = mode; }
    void Phase1Pre() override {}
    void RequestMode(int32_t mode, int32_t subMode) override
    {
        ++m_iRequests;
        CModeControl::RequestMode(mode, subMode);
    }
    // Enters a mode as a finished switch would leave it; forgets requests.
    void Enter(int32_t mode, int32_t subMode)
    {
        m_iMode = mode;
        m_iSubMode = subMode;
        m_iChangeRequest = m_iReqMode = m_iReqSubMode = m_iRequests = 0;
    }

    int32_t m_iRequests = 0;
};

// The pending request (0 when none; either pointer may be null).
inline int32_t PendingRequest(int32_t* mode, int32_t* subMode)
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

inline int32_t RequestCount()
{
    auto* mc = dynamic_cast<RecordingModeControl*>(ModeControl_Get());
    return mc != nullptr ? mc->m_iRequests : 0;
}

inline void ClearRequest()
{
    if (auto* mc = dynamic_cast<RecordingModeControl*>(ModeControl_Get())) {
        mc->Enter(mc->m_iMode, mc->m_iSubMode);
    }
}

inline PnTask* ModeTask()
{
    return ModeControl_Get() != nullptr ? ModeControl_Get()->m_pModeTask : nullptr;
}

// An application object for the quit flag (App_RequestQuit), registered for the life of the object.
class QuitFlag {
public:
    QuitFlag() { App_SetQuitTarget(&m_app); }
    ~QuitFlag() { App_SetQuitTarget(nullptr); }
    int32_t IsSet() const { return m_app.IsQuitRequested(); }
    void Clear() { m_app.m_iQuit = 0; }

private:
    VqAppBase m_app{"test", 640, 480, 640, 480, 60, 0, nullptr};
};

// The frame timer reports this delta (the timer is made when missing).
inline void SetFrameDelta(float delta)
{
    if (FrameTimer_Get() == nullptr) {
        FrameTimer_Create(&FRAMETIMER_GAME_SETTING);
    }
    FrameTimer_Get()->m_iHold = 0;
    FrameTimer_Get()->m_fFrameDelta = delta;
}

} // namespace apptest
