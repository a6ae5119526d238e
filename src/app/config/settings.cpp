// settings.cpp -- the operator settings: validated getters that always answer, and the setters
// of what the store's LIVE cabinet distributes
#include <cstddef>
#include <cstring>

#include "app/config/configmgr.h"
#include "app/debuglog.h"

namespace {

// Reads and changes single bytes of the configuration record, going through one shared read path
// and one shared write path. A getter passes its Setting to Read, which looks up the rule in
// kRules and answers even when there is no manager or no loaded record. Setters hand a byte offset
// to Write, which only marks the settings as dirty when a byte really changes. The closing time is
// a block of several bytes with its own setter, and its time code is converted by a pair of static
// functions.
constexpr int32_t kAny = -1; // any stored value is returned as it stands

// What each getter answers without a manager, before loading, and in place of a stored value
// above its largest valid value.
struct SettingRule {
    size_t offset;
    uint32_t withoutManager;
    uint32_t notInitialised;
    int32_t largestValid;
};

// The values are indexes into kRules, so a new setting needs its entry at the same position in
// both.
enum Setting {
    DIFFICULTY,
    ADVERTISE_SOUND,
    OFFSET_DATE,
    STORE_MATCHING_ONLY,
    AUTO_PLAY,
    DEBUG_PRINT,
    STORE_MATCH_HANDICAP,
    LOCAL_EVENT_4P,
    LOCAL_EVENT_2P,
    DOUBLES_CONTINUE_BONUS,
    FOUR_P_LOCAL_CONTINUE_BONUS,
};

// Difficulty, for example, answers 0 without a manager and 2 before loading; once loaded, 0..4 are
// returned as stored.
const SettingRule kRules[] = {
    {offsetof(ConfigData, difficulty), 0, 2, 4},
    {offsetof(ConfigData, advertiseSound), 0, 1, 1},
    {offsetof(ConfigData, offsetDate), 0, 0, 1},
    {offsetof(ConfigData, storeMatchingOnly), 0, 0, kAny},
    {offsetof(ConfigData, autoPlay), 0, 0, kAny},
    {offsetof(ConfigData, debugPrint), 0, 0, kAny},
    {offsetof(ConfigData, storeMatchHandicap), 1, 1, kAny},
    {offsetof(ConfigData, localEvent4P), 0, 0, kAny},
    {offsetof(ConfigData, localEvent2P), 0, 0, kAny},
    {offsetof(ConfigData, doublesContinueBonus), 0, 1, kAny},
    {offsetof(ConfigData, fourPLocalContinueBonus), 0, 1, kAny},
};

uint32_t Byte(const ConfigData* c, size_t offset) { return reinterpret_cast<const uint8_t*>(c)[offset]; }

uint32_t Read(Setting s)
{
    const SettingRule& r = kRules[s];
    const CConfigMgr* m = CConfigMgr::Get();
    if (m == nullptr) {
        return r.withoutManager;
    }
    if (!m->m_iInitialised || m->m_pConfig == nullptr) {
        return r.notInitialised;
    }
    const uint32_t v = Byte(m->m_pConfig, r.offset);
    // A stored difficulty of 7 is above 4, so the default record's byte is returned; the stored
    // byte itself is not corrected.
    if (r.largestValid != kAny && v > uint32_t(r.largestValid)) {
        return Byte(&g_ConfigDataDefault, r.offset);
    }
    return v;
}

// Stores the low byte when the manager is loaded and the value changes; the record then goes
// to the EEPROM with the next tick.
ConfigData* Write(size_t offset, int32_t value)
{
    CConfigMgr* m = CConfigMgr::Get();
    if (m == nullptr || !m->m_iInitialised || m->m_pConfig == nullptr) {
        return nullptr;
    }
    uint8_t* bytes = reinterpret_cast<uint8_t*>(m->m_pConfig);
    // Only the low byte survives: 256 is stored as 0 and -1 as 255.
    const uint8_t b = uint8_t(uint32_t(value) & 0xFF);
    // Writing the same value again leaves the dirty flag alone and so causes no new save.
    if (bytes[offset] != b) {
        bytes[offset] = b;
        m->m_iSettingsDirty = 1;
    }
    return m->m_pConfig;
}

} // namespace

uint32_t CConfigMgr::GetDifficulty()
{
    const CConfigMgr* m = Get();
    // This only adds a log line; the answer still comes from the rule.
    if (m != nullptr && !m->m_iInitialised) {
        DebugLog("CConfigMgr::GetDifficulty():ConfigData is not available...");
    }
    return Read(DIFFICULTY);
}
uint32_t CConfigMgr::GetAdvertiseSound() { return Read(ADVERTISE_SOUND); }
uint32_t CConfigMgr::GetOffsetDate() { return Read(OFFSET_DATE); }
uint32_t CConfigMgr::GetStoreMatchingOnly() { return Read(STORE_MATCHING_ONLY); }
uint32_t CConfigMgr::GetAutoPlay() { return Read(AUTO_PLAY); }
uint32_t CConfigMgr::GetDebugPrint() { return Read(DEBUG_PRINT); }
uint32_t CConfigMgr::GetStoreMatchHandicap() { return Read(STORE_MATCH_HANDICAP); }
uint32_t CConfigMgr::GetLocalEvent4P() { return Read(LOCAL_EVENT_4P); }
uint32_t CConfigMgr::GetLocalEvent2P() { return Read(LOCAL_EVENT_2P); }
uint32_t CConfigMgr::GetDoublesContinueBonus() { return Read(DOUBLES_CONTINUE_BONUS); }
uint32_t CConfigMgr::Get4PLocalContinueBonus() { return Read(FOUR_P_LOCAL_CONTINUE_BONUS); }

void CConfigMgr::SetStoreMatchHandicap(int32_t value) { Write(offsetof(ConfigData, storeMatchHandicap), value); }
// Null means that nothing could be stored; the record comes back even when the value was already
// the same.
ConfigData* CConfigMgr::SetDoublesContinueBonus(int32_t value)
{
    return Write(offsetof(ConfigData, doublesContinueBonus), value);
}
ConfigData* CConfigMgr::Set4PLocalContinueBonus(int32_t value)
{
    return Write(offsetof(ConfigData, fourPLocalContinueBonus), value);
}

void CConfigMgr::SetCloseTime(const uint8_t* block)
{
    CConfigMgr* m = Get();
    if (m == nullptr || m->m_pConfig == nullptr || block == nullptr) {
        return;
    }
    uint8_t* stored = &m->m_pConfig->closeMode;
    // The block runs from closeMode up to unassigned29. The assertion stops the build if a layout
    // change alters its 9 bytes, which callers must supply in full.
    constexpr size_t kBlock = offsetof(ConfigData, unassigned29) - offsetof(ConfigData, closeMode);
    static_assert(kBlock == 9);
    if (memcmp(stored, block, kBlock) != 0) {
        memcpy(stored, block, kBlock);
        m->m_iSettingsDirty = 1;
    }
}

// Codes count quarter hours from 19:00: code 0 is 19:00, and code 30 is hour 26, minute 30. Either
// pointer may be null.
void CConfigMgr::DecodeCloseTime(int32_t code, int32_t* hour, int32_t* minute)
{
    if (hour) {
        *hour = (code + 76) / 4;
    }
    if (minute) {
        *minute = (code % 4) * 15;
    }
}

// Inverse of DecodeCloseTime for whole quarters; other minutes are rounded down, so 19:44 gives
// code 2, which reads back as 19:30.
int32_t CConfigMgr::EncodeCloseTime(int32_t hour, int32_t minute) { return hour * 4 - 76 + minute / 15; }
