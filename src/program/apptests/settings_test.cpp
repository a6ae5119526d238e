// settings_test.cpp -- the settings getters in each state, their validation, the setters
#include <gtest/gtest.h>

#include "app/config/configmgr.h"
#include "screens/config_testing.h"

namespace {

using wztest::ConfigCabinet;

// Checks the settings getters, the setters and the closing time codes against a configuration
// manager that is absent, created but not loaded, or loaded. A row of the table takes one getter
// through these states: it names the answer expected in the first two, then the byte put into the
// settings block and what the getter makes of it. The setter tests follow a change from the call
// through the dirty flag to the EEPROM. A ConfigCabinet lives for one scope, so no manager is left
// for the next check.
struct GetterCase {
    const char* name;
    uint32_t (*get)();
    uint8_t ConfigData::*field;
    uint32_t withoutManager;
    uint32_t notInitialised;
    uint8_t stored;
    uint32_t reads;
};

// An out-of-range byte reads as the answer given before loading: difficulty 7 as 2, advertise
// sound 2 as 1, offset date 5 as 0. Store matching only is not checked and returns its 9. Rows
// that expect 1 before loading and store 0 would catch a getter that is stuck on its default.
const GetterCase kGetters[] = {
    {"difficulty 4", CConfigMgr::GetDifficulty, &ConfigData::difficulty, 0, 2, 4, 4},
    {"difficulty 7", CConfigMgr::GetDifficulty, &ConfigData::difficulty, 0, 2, 7, 2},
    {"advertise sound 0", CConfigMgr::GetAdvertiseSound, &ConfigData::advertiseSound, 0, 1, 0, 0},
    {"advertise sound 2", CConfigMgr::GetAdvertiseSound, &ConfigData::advertiseSound, 0, 1, 2, 1},
    {"offset date 1", CConfigMgr::GetOffsetDate, &ConfigData::offsetDate, 0, 0, 1, 1},
    {"offset date 5", CConfigMgr::GetOffsetDate, &ConfigData::offsetDate, 0, 0, 5, 0},
    {"store matching only", CConfigMgr::GetStoreMatchingOnly, &ConfigData::storeMatchingOnly, 0, 0, 9, 9},
    {"auto play", CConfigMgr::GetAutoPlay, &ConfigData::autoPlay, 0, 0, 1, 1},
    {"debug print", CConfigMgr::GetDebugPrint, &ConfigData::debugPrint, 0, 0, 1, 1},
    {"store match handicap", CConfigMgr::GetStoreMatchHandicap, &ConfigData::storeMatchHandicap, 1, 1, 0, 0},
    {"local event 4P", CConfigMgr::GetLocalEvent4P, &ConfigData::localEvent4P, 0, 0, 12, 12},
    {"local event 2P", CConfigMgr::GetLocalEvent2P, &ConfigData::localEvent2P, 0, 0, 3, 3},
    {"doubles continue bonus", CConfigMgr::GetDoublesContinueBonus, &ConfigData::doublesContinueBonus, 0, 1, 0, 0},
    {"4P local continue bonus", CConfigMgr::Get4PLocalContinueBonus, &ConfigData::fourPLocalContinueBonus, 0, 1, 0, 0},
};

TEST(ConfigSettings, GettersWithoutManagerBeforeLoadingAndValidated)
{
    for (const GetterCase& g : kGetters) {
        SCOPED_TRACE(g.name);
        // Holds for later rows because the block below ends the previous cabinet, and its manager,
        // before the loop comes round.
        ASSERT_EQ(CConfigMgr::Get(), nullptr);
        EXPECT_EQ(g.get(), g.withoutManager);
        {
            ConfigCabinet c({.load = false});
            EXPECT_EQ(g.get(), g.notInitialised);
            CConfigMgr::Reload();
            // Written straight into the block, past the setters, so the getter's own range check
            // is what answers. The dot binds tighter than ->*, so g.field needs no parentheses.
            CConfigMgr::GetConfigData()->*g.field = g.stored;
            EXPECT_EQ(g.get(), g.reads);
            EXPECT_EQ(CConfigMgr::GetConfigData()->*g.field, g.stored) << "the stored byte stays";
        }
    }
}

TEST(ConfigSettings, SettersStoreTheLowByteAndMarkDirtyOnlyOnChange)
{
    ConfigCabinet c({.load = false});
    CConfigMgr::SetStoreMatchHandicap(0);
    EXPECT_EQ(CConfigMgr::SetDoublesContinueBonus(0), nullptr) << "not loaded yet";
    CConfigMgr::Reload();

    CConfigMgr::SetStoreMatchHandicap(1); // already 1
    EXPECT_EQ(c.Mgr().m_iSettingsDirty, 0);
    // Only the low byte of 0x100 is kept, which is 0; it differs from the stored 1 and so marks
    // the settings dirty.
    CConfigMgr::SetStoreMatchHandicap(0x100);
    EXPECT_EQ(CConfigMgr::GetStoreMatchHandicap(), 0u);
    EXPECT_EQ(c.Mgr().m_iSettingsDirty, 1);
    // The setter marks the change and this tick writes it out, so the EEPROM byte is read only
    // after the call.
    CConfigMgr::UpdatePlayTime();
    EXPECT_EQ(c.Eeprom(0x1000 + 19, 1)[0], 0) << "written by the next tick";
    CConfigMgr::SetStoreMatchHandicap(0x101);
    EXPECT_EQ(CConfigMgr::GetStoreMatchHandicap(), 1u);

    EXPECT_EQ(CConfigMgr::SetDoublesContinueBonus(0), CConfigMgr::GetConfigData());
    EXPECT_EQ(CConfigMgr::Set4PLocalContinueBonus(0), CConfigMgr::GetConfigData());
    EXPECT_EQ(CConfigMgr::GetDoublesContinueBonus(), 0u);
    EXPECT_EQ(CConfigMgr::Get4PLocalContinueBonus(), 0u);
}

TEST(ConfigSettings, CloseTimeBlockNeedsOnlyTheManager)
{
    ConfigCabinet c({.load = false});
    const uint8_t block[9] = {1, 8, 0, 4, 8, 12, 16, 20, 39};
    // No Reload comes first: this setter stores its block before loading, when
    // SetDoublesContinueBonus still answers null.
    CConfigMgr::SetCloseTime(block);
    // The comparison takes nine consecutive bytes from closeMode on, so those fields must keep
    // their order and stay without gaps.
    EXPECT_EQ(memcmp(&CConfigMgr::GetConfigData()->closeMode, block, 9), 0);
    EXPECT_EQ(c.Mgr().m_iSettingsDirty, 1);
    // Cleared by hand, so that a second write of the same block can be seen to leave it clear.
    c.Mgr().m_iSettingsDirty = 0;
    CConfigMgr::SetCloseTime(block);
    EXPECT_EQ(c.Mgr().m_iSettingsDirty, 0);
}

TEST(ConfigSettings, ClosingTimeCodes)
{
    struct Case {
        int32_t code, hour, minute;
    };
    // These codes count quarter hours from 19:00, and hours run on past 24: code 39 is 585
    // minutes, or 9 h 45 min, giving 28:45. Encoding must return the same code.
    for (const Case& k : {Case{0, 19, 0}, Case{20, 24, 0}, Case{36, 28, 0}, Case{39, 28, 45}, Case{5, 20, 15}}) {
        int32_t h = -1, m = -1;
        CConfigMgr::DecodeCloseTime(k.code, &h, &m);
        EXPECT_EQ(h, k.hour) << k.code;
        EXPECT_EQ(m, k.minute) << k.code;
        EXPECT_EQ(CConfigMgr::EncodeCloseTime(k.hour, k.minute), k.code);
    }
}

} // namespace
