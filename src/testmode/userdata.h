// userdata.h -- the test menus' working copy of the operator settings and the one-byte encoding
// of closing times (hour 19-31 and a quarter hour; 24-30 after midnight, 31 no closing)
#pragma once

#include <cstdint>

#include "app/config/configrecords.h"

class Tcl_UserData {
public:
    static constexpr int SIZE = 56;
    static constexpr int CLOSE_TYPE = 20;  // 0 one time every day, 1 one per weekday
    static constexpr int CLOSE_TIMES = 21; // the every-day time, then Sunday to Saturday

    Tcl_UserData();
    virtual ~Tcl_UserData() = default;

    // Copies the settings record in: 1, or -1 without one (nothing copied).
    int32_t Load();
    // Writes the copy back and stores it in backup memory at once: 1, or 0 without a record.
    int32_t Save();
    // Schedule DAY, every time 23:45; the other bytes stay.
    void ResetCloseTimes();

    uint8_t EncodeCloseTime(int32_t hour, int32_t minute) const;
    int32_t DecodeCloseHour(uint8_t code) const;
    int32_t DecodeCloseMinute(uint8_t code) const;

    uint8_t m_Data[SIZE];
};
static_assert(sizeof(ConfigData) == Tcl_UserData::SIZE);

// The settings record written to backup memory now: the mark, then the bookkeeping tick.
void TestMenu_StoreSettings();
