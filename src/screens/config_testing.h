// config_testing.h -- a simulated cabinet with the configuration manager on it (tests only)
//
// The platform comes up over the simulated base board (SRAM and EEPROM in files under a
// temporary system root), the manager is created on it and, unless asked not to, loads its
// records. The clock is manual, starting at 2023-11-15 07:13:20 Japan time. At the end every
// stand-in the configuration code talks to is put back to its neutral state.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "app/app_testing.h"
#include "app/appmain.h"
#include "app/config/configmgr.h"
#include "app/sysinfo.h"
#include "devices/iccardmgr.h"
#include "devices/jvsio.h"
#include "devices/touchpanel.h"
#include "framework/platform/vqplatform.h"
#include "framework/time/vqtime.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "host/clock.h"
#include "hostsim/hostsim_testing.h"
#include "screens/attract/advertise.h"
#include "screens/notices/localevent.h"
#include "system/netmgr.h"
#include "testing/screenkit.h"
#include "testing/testing.h"

namespace wztest {

inline void ResetConfigStandIns()
{
    LocalEventCtrl_SetActive(0);
    NetMgr_SetServerStatus(0);
    IcCardMgr_ResetRequests();
    TouchPanel_SetInitStatus(0);
    JvsIo_SetCreditHold(0);
    Advertise_SetStartType(0);
    g_pGameParam = nullptr;
    wztest::SetFrameDelta(1.0f);
}

class ConfigCabinet {
public:
    struct Options {
        bool load = true;
        bool testStart = false;
    };
    ConfigCabinet() : ConfigCabinet(Options{}) {}
    explicit ConfigCabinet(Options o) : m_options(o)
    {
        ResetConfigStandIns();
        PowerOn();
    }
    ~ConfigCabinet()
    {
        PowerOff();
        ResetConfigStandIns();
    }
    ConfigCabinet(const ConfigCabinet&) = delete;
    ConfigCabinet& operator=(const ConfigCabinet&) = delete;

    // The program ends and starts again on the same cabinet (its SRAM and EEPROM stay).
    void Restart(Options o)
    {
        PowerOff();
        m_cab.Restart();
        m_options = o;
        PowerOn();
    }
    void Restart() { Restart(m_options); }
    void Advance(int64_t us) { m_cab.Advance(us); }
    // Moves the manual clock to a Japan-time date.
    void SetTime(int64_t microSinceEpoch) { Clock_SetManual(microSinceEpoch); }
    CConfigMgr& Mgr() { return *CConfigMgr::Get(); }
    const std::string& Root() const { return m_cab.Root(); }
    int32_t IsQuitRequested() const { return m_quit.IsSet(); }

    std::vector<uint8_t> Sram(uint32_t address, uint32_t size) { return HostSim_SramRead(address, size); }
    std::vector<uint8_t> Eeprom(uint32_t address, uint32_t size) { return HostSim_EepromRead(address, size); }

private:
    void PowerOn()
    {
        VqAppTimeInit();
        VqSysTimeInit();
        VqPlatformInit();
        VqPlatformSetupDevices();
        App_SetPlatformFlags(1, 0);
        SysInfo_Create();
        if (m_options.testStart) {
            char program[] = "wzsatl_corv";
            char option[] = "-t";
            char* argv[] = {program, option};
            SysInfo_ParseArgs(2, argv);
        }
        CConfigMgr::Create(1024, 768);
        if (m_options.load) {
            CConfigMgr::Reload();
        }
    }
    void PowerOff()
    {
        CConfigMgr::Destroy();
        SysInfo_Destroy();
        App_SetPlatformFlags(0, 0);
        VqPlatformFinish();
    }

    SimCabinet m_cab;
    wztest::QuitFlag m_quit;
    PnTaskSystem m_tasks;
    wztest::RecordingModeControl* m_controller = new wztest::RecordingModeControl(&m_tasks, MODE_BOOT);
    Options m_options;
};

} // namespace wztest
