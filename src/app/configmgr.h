// configmgr.h -- the configuration, bookkeeping and backup-memory manager, as the start-up, the
// I/O gate, the boot screen and the mode controller call it
#pragma once

#include <cstdint>

class CConfigMgr {
public:
    // Creates the singleton for the display size, or re-initialises the existing one.
    static void Create(int32_t displayWidth, int32_t displayHeight);
    static void Destroy();
    static CConfigMgr* Get();
    // Re-reads the backup-memory records.
    static void Reload();
    // Bookkeeping tick: operating and play time; from the I/O gate at most every 8 ms.
    static void UpdatePlayTime();
    // The test menu's OFFSET DATE setting: 1 on, else 0.
    static int32_t GetOffsetDate();
    // The operator's 56-byte configuration record; null without a manager.
    static uint8_t* GetConfigData();

    int32_t m_iDisplayWidth = 0;
    int32_t m_iDisplayHeight = 0;
    uint8_t m_aConfig[56] = {};
};
