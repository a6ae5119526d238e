// userdata.cpp -- the settings copy of the test menus and the closing-time byte
#include "testmode/userdata.h"

#include <cstring>

#include "app/config/configmgr.h"
#include "app/debuglog.h"

// Holds a byte copy of the settings record that is loaded, edited and written back whole, and
// packs closing times into one byte. Load has to come before Save, which writes back all the
// bytes, even the zeros set here.
Tcl_UserData::Tcl_UserData() { memset(m_Data, 0, sizeof(m_Data)); }

void TestMenu_StoreSettings()
{
    CConfigMgr::MarkDirty();
    CConfigMgr::UpdatePlayTime();
}

int32_t Tcl_UserData::Load()
{
    const ConfigData* config = CConfigMgr::GetConfigData();
    if (config == nullptr) {
        return -1;
    }
    memcpy(m_Data, config, SIZE);
    DebugLog("Original Tcl_UserData Load !! ,Type %d", m_Data[CLOSE_TYPE]);
    return 1;
}

int32_t Tcl_UserData::Save()
{
    DebugLog("Original Tcl_UserData Save !! ,Type %d", m_Data[CLOSE_TYPE]);
    ConfigData* config = CConfigMgr::GetConfigData();
    if (config == nullptr) {
        return 0;
    }
    memcpy(config, m_Data, SIZE);
    TestMenu_StoreSettings();
    return 1;
}

void Tcl_UserData::ResetCloseTimes()
{
    m_Data[CLOSE_TYPE] = 0;
    // 19 is 23:45: 23 * 4 + 45 / 15 - 76.
    memset(m_Data + CLOSE_TIMES, 19, 8);
}

uint8_t Tcl_UserData::EncodeCloseTime(int32_t hour, int32_t minute) const
{
    // Counts quarter hours from 19:00, which is 0; 24:30 gives 96 + 2 - 76 = 22.
    return uint8_t(hour * 4 + uint8_t(minute) / 15 - 76);
}

int32_t Tcl_UserData::DecodeCloseHour(uint8_t code) const { return (code + 76) / 4; }

// 76 is a multiple of 4, so the remainder survives the shift: 22 % 4 = 2, 30 minutes.
int32_t Tcl_UserData::DecodeCloseMinute(uint8_t code) const { return code % 4 * 15; }
