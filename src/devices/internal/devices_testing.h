// devices_testing.h -- a simulated cabinet for the devices' tests (tests only)
//
// A player terminal stepped frame by frame (wztest::ScreenEnv) on the simulated base board with
// its JVS boards (wztest::SimCabinet), the platform brought up as main does, and the simulated
// touch panel served on the test's own thread: from the driver's set-up waits and before every
// poll.
#pragma once

#include <cstdint>

#include "app/appmain.h"
#include "app/errors/errormgr.h"
#include "app/sysinfo.h"
#include "devices/jvsio.h"
#include "devices/touchserial.h"
#include "framework/platform/vqplatform.h"
#include "hostsim/hostsim_testing.h"
#include "hostsim/sim_touchpanel.h"
#include "testing/screenkit.h"

namespace devtest {

constexpr int64_t kFrameUs = 16683;

class Cabinet {
public:
    explicit Cabinet(int boards = 1, int32_t role = MACHINE_ROLE_DAREDAZUV, const HostSimJvsCapability* cap = nullptr)
    {
        env.SetBoard("ABCD12345678901", role);
        HostSim_SetJvsBoardCount(boards);
        for (int b = 0; cap != nullptr && b < boards; ++b) {
            HostSim_JvsSetCapability(b, *cap);
        }
        App_SetPlatformFlags(1, 0);
        JvsIo_Create();
        JvsIo_WaitPlatformReady();
        ErrorMgr_Create();
    }
    ~Cabinet()
    {
        ErrorMgr_Destroy();
        JvsIo_Destroy();
        TouchSerial_SetWaitHook(nullptr);
        HostSim_TouchPanelDetach();
    }
    Cabinet(const Cabinet&) = delete;
    Cabinet& operator=(const Cabinet&) = delete;

    // The panel on its line, served during the driver's waits.
    bool AttachPanel()
    {
        TouchSerial_SetWaitHook(HostSim_TouchPanelService);
        return HostSim_TouchPanelAttach();
    }
    // One frame of the program's I/O: coin blocker and latch, the output command, the platform's
    // send, the wait for the swap, the platform's collect.
    void Frame(int n = 1)
    {
        for (int i = 0; i < n; ++i) {
            JvsIo_Update();
            JvsIo_SendOutputs();
            VqPlatformSendOutputs();
            sim.Advance(kFrameUs);
            VqPlatformUpdate();
        }
    }
    // The first player's switch byte 0 of board 0 (the one serving side 0).
    void Buttons(uint8_t byte0, uint8_t system = 0)
    {
        const uint8_t p1[2] = {byte0, 0}, p2[2] = {0, 0};
        HostSim_JvsSetSwitches(0, system, p1, p2);
    }
    // The error index queued last, or -1.
    int32_t LastError() const
    {
        const CErrorMgr* m = ErrorMgr_Get();
        if (m == nullptr || m->m_iWrite == m->m_iRead) {
            return -1;
        }
        return m->m_pItems[(m->m_iWrite + m->m_iCapacity - 1) % m->m_iCapacity];
    }
    int32_t QueuedErrors() const
    {
        const CErrorMgr* m = ErrorMgr_Get();
        return m == nullptr ? 0 : (m->m_iWrite - m->m_iRead + m->m_iCapacity) % m->m_iCapacity;
    }

    wztest::ScreenEnv env;
    wztest::SimCabinet sim;
};

} // namespace devtest
