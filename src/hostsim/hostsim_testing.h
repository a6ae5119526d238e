// hostsim_testing.h -- a simulated cabinet for one test (tests only; needs wz_testing)
//
// Owns a temporary system root and the manual clock, installs the simulated machine, and at the
// end closes every platform module the test may have opened, so the next test starts clean.
#pragma once

#include <cstdint>

#include "hostsim/hostsim.h"
#include "platform/am_backup.h"
#include "platform/am_credit.h"
#include "platform/am_eeprom.h"
#include "platform/am_jvs.h"
#include "platform/am_lib.h"
#include "platform/bc.h"
#include "testing/testing.h"

namespace wztest {

// Closes every platform module; safe in any state.
inline void ClosePlatformModules()
{
    amJvsExit();
    amCreditExit();
    amBackupExit();
    amEepromExit();
    if (amLibContext.bcOpen) {
        amLibExit();
    }
    bcLibExit();
    amLibContext = amLibContextData{};
}

class SimCabinet {
public:
    static constexpr int64_t kStart = int64_t(1700000000) * 1000000;

    SimCabinet() : m_clock(kStart)
    {
        ClosePlatformModules();
        HostSim_Install();
    }
    ~SimCabinet()
    {
        ClosePlatformModules();
        HostSim_Uninstall();
    }
    SimCabinet(const SimCabinet&) = delete;
    SimCabinet& operator=(const SimCabinet&) = delete;

    // A power cycle: everything closes, the machine comes back with what its files kept.
    void Restart()
    {
        ClosePlatformModules();
        HostSim_Uninstall();
        HostSim_Install();
    }
    void Advance(int64_t us) { m_clock.Advance(us); }
    const std::string& Root() const { return m_root.Path(); }

private:
    ScopedSysRoot m_root;
    ScopedManualClock m_clock;
};

} // namespace wztest
