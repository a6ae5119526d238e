// configmgr.cpp -- the configuration manager: creation, loading the backup records with the
// reset rule and the credit setting, the operating clocks, the tick, the card backup
//
// [SECTION] record areas and images
// [SECTION] creation and the clock offset hook
// [SECTION] loading
// [SECTION] the tick and writing
// [SECTION] card backup, play-time clear, leaving the test mode
#include "app/config/configmgr.h"

#include <cmath>
#include <cstring>

#include "app/appmain.h"
#include "app/config/internal/config_internal.h"
#include "app/debuglog.h"
#include "app/links.h"
#include "app/modecontrol.h"
#include "app/sysinfo.h"
#include "framework/platform/vqplatform.h"
#include "framework/time/vqtime.h"
#include "host/frameclock.h"
#include "network/system/net_time.h"
#include "platform/am_credit.h"
#include "platform/am_sysdata.h"

// ---- [SECTION] record areas and images ----

namespace {

// Backup areas:  record            device   primary  mirror   size
//                ConfigData        EEPROM   0x1000   0x1080     56
//                PlayTimeData      SRAM     0xC000   0xC800    152
//                current day       SRAM     0xD000   0x11900 17524
//                previous day      SRAM     0x16200  0x1AB00 17524
//                CardBackupData    SRAM     0x1F400  0x1F900  1056
//                extension, day    SRAM     0x20000  0x20400   512
//                extension, prev   SRAM     0x20800  0x20C00   512
// The extension records lie past the described ones, in SRAM nothing else uses.
struct RecordArea {
    const amBackupDevice* device;
    uint32_t primary;
    uint32_t mirror;
    int32_t size;
};
const RecordArea kAreas[CONFIG_REC_COUNT] = {
    {&amBackupEepromDevice, 0x1000, 0x1080, sizeof(ConfigData)},
    {&amBackupSramDevice, 0xC000, 0xC800, sizeof(PlayTimeData)},
    {&amBackupSramDevice, 0xD000, 0x11900, sizeof(BookkeepingData)},
    {&amBackupSramDevice, 0x16200, 0x1AB00, sizeof(BookkeepingData)},
    {&amBackupSramDevice, 0x1F400, 0x1F900, sizeof(CardBackupData)},
    {&amBackupSramDevice, 0x20000, 0x20400, sizeof(BookkeepingExtData)},
    {&amBackupSramDevice, 0x20800, 0x20C00, sizeof(BookkeepingExtData)},
};
constexpr char kUniqId[8] = {'K', 'X', 'T', 'Q', 0, 0, 0, 0};

// The game's credit configuration: maximum credit 9, one player record.
constexpr uint8_t kGameCreditConfig[32] = {9, 9, 1, 0, 0, 0, 1, 0, 1, 1, 0, 1, 2, 1, 1, 1, 1, 1, 1, 1};
static_assert(sizeof(kGameCreditConfig) == sizeof(amCreditConfig));

// The record images: static storage, one set per process.
ConfigData s_config;
PlayTimeData s_playTime;
BookkeepingData s_book;
BookkeepingData s_bookPrev;
CardBackupData s_cardBackup;
BookkeepingExtData s_bookExt;
BookkeepingExtData s_bookExtPrev;

void* Image(CConfigMgr& m, int record)
{
    void* images[CONFIG_REC_COUNT] = {m.m_pConfig,     m.m_pPlayTime, m.m_pBook,       m.m_pBookPrev,
                                      m.m_pCardBackup, m.m_pBookExt,  m.m_pBookExtPrev};
    return images[record];
}

bool IsExtension(int record) { return record == CONFIG_REC_BOOK_EXT || record == CONFIG_REC_BOOK_EXT_PREV; }

void CopyDefault(CConfigMgr& m, int record)
{
    switch (record) {
    case CONFIG_REC_SETTINGS: *m.m_pConfig = g_ConfigDataDefault; break;
    case CONFIG_REC_BOOK:
    case CONFIG_REC_BOOK_PREV: ConfigMgr_MakeDefaultBookkeeping(static_cast<BookkeepingData*>(Image(m, record))); break;
    default: memset(Image(m, record), 0, size_t(kAreas[record].size)); break;
    }
}

void CopyAllDefaults(CConfigMgr& m)
{
    for (int r = 0; r < CONFIG_REC_COUNT; ++r) {
        CopyDefault(m, r);
    }
}

// Aspect ratios of the display sizes the game knows, in single precision.
constexpr float kAspects[] = {1.25f, 1.3333334f, 1.6666666f, 1.7066667f, 1.7708334f, 1.7777778f};

int32_t AspectType(int32_t width, int32_t height)
{
    const float r = float(uint32_t(width)) / float(uint32_t(height));
    for (int i = 0; i < int(sizeof(kAspects) / sizeof(kAspects[0])); ++i) {
        if (std::fabs(double(r) - double(kAspects[i])) < 1e-10) {
            return i;
        }
    }
    return -1;
}

// Re-initialises the credit library with a configuration changed in the platform state, reads
// the validated configuration back and stores the platform's credit record.
void PushCreditConfig(bool log)
{
    VqPlatformState* s = VqPlatformGetState();
    amCreditInit(&s->creditConfig.config, s->creditBackup.players, &s->creditBackup.counters);
    amCreditSetNodeAssign(32, 0);
    amCreditTakeChanged(AM_CREDIT_CHANGED_CONFIG);
    amCreditGetConfig(&s->creditConfig.config);
    amBackupRecordWriteDup(&s->creditConfig, amSysDataRecordCreditConfig);
    if (log) {
        DebugLog("max credit after:%d", s->creditConfig.config.maxCredit);
    }
}

// The test menu's date offset: days, hours and minutes of the game parameters, while it is on.
int32_t ClockOffsetHook()
{
    if (CConfigMgr::GetOffsetDate() != 1) {
        return 0;
    }
    int64_t s = int64_t(App_Links().GameParam_GetOffsetDate(0)) * 86400 +
                int64_t(App_Links().GameParam_GetOffsetDate(1)) * 3600 +
                int64_t(App_Links().GameParam_GetOffsetDate(2)) * 60;
    if (s > INT32_MAX) {
        s = INT32_MAX;
    } else if (s < INT32_MIN) {
        s = INT32_MIN;
    }
    return int32_t(s);
}

} // namespace

CConfigMgr* CConfigMgr::s_pInstance = nullptr;

CConfigMgr* CConfigMgr::Get() { return s_pInstance; }

int64_t CConfigMgr::NowMicro() { return VqGetTimeMicro(); }
int64_t CConfigMgr::NowMs() { return int64_t(VqTimeToMilli(uint64_t(VqGetTimeMicro()))); }
// The backup writes' spacing: on the frame clock while it runs (a program in lock-step writes every
// two seconds of its frames, however fast or slow it runs them), else the machine's.
int64_t CConfigMgr::WriteMicro() { return FrameClock_IsOn() ? FrameClock_SteadyMicro() : VqGetTimeMicro(); }

ConfigTime ConfigMgr_LocalTime()
{
    CNetTimeValue now;
    now.SetNow();
    const NetTm tm = now.GetLocalTm();
    return ConfigTime{tm.year, tm.mon + 1, tm.mday0 + 1, tm.hour, tm.min, tm.sec, tm.wday};
}

// ---- [SECTION] creation and the clock offset hook ----

void CConfigMgr::Create(int32_t width, int32_t height)
{
    if (s_pInstance == nullptr) {
        s_pInstance = new CConfigMgr();
    }
    CConfigMgr& m = *s_pInstance;
    m.m_pConfig = &s_config;
    m.m_pPlayTime = &s_playTime;
    m.m_pBook = &s_book;
    m.m_pBookPrev = &s_bookPrev;
    m.m_pCardBackup = &s_cardBackup;
    m.m_pBookExt = &s_bookExt;
    m.m_pBookExtPrev = &s_bookExtPrev;
    m.m_iLoaded = m.m_iInitialised = m.m_iSettingsDirty = m.m_iWriteRequest = 0;
    m.m_Play = ConfigPlayState{};
    m.m_Play.quizKind = -1;
    m.m_iScreenWidth = width;
    m.m_iScreenHeight = height;
    m.m_iAspectType = AspectType(width, height);
    NetSetClockOffsetHook(ClockOffsetHook);
}

CConfigMgr::~CConfigMgr() = default;

void CConfigMgr::Destroy()
{
    if (s_pInstance == nullptr) {
        return;
    }
    NetSetClockOffsetHook(nullptr);
    delete s_pInstance;
    s_pInstance = nullptr;
    ConfigMgr_ResetCounters();
    Bookkeeping_ResetState();
}

void CConfigMgr::Reload()
{
    if (s_pInstance) {
        s_pInstance->LoadBackup();
    }
}

CConfigMgr* CConfigMgr::MarkDirty()
{
    if (s_pInstance) {
        s_pInstance->m_iSettingsDirty = 1;
    }
    return s_pInstance;
}

void CConfigMgr::RequestWrite()
{
    if (s_pInstance) {
        s_pInstance->m_iWriteRequest = 1;
    }
}

ConfigData* CConfigMgr::GetConfigData() { return s_pInstance ? s_pInstance->m_pConfig : nullptr; }
PlayTimeData* CConfigMgr::GetPlayTimeData() { return s_pInstance ? s_pInstance->m_pPlayTime : nullptr; }

void CConfigMgr::GetScreenSize(int32_t* width, int32_t* height)
{
    if (s_pInstance == nullptr) {
        return;
    }
    if (width) {
        *width = s_pInstance->m_iScreenWidth;
    }
    if (height) {
        *height = s_pInstance->m_iScreenHeight;
    }
}

int32_t CConfigMgr::GetAspectType()
{
    if (s_pInstance == nullptr) {
        return 0;
    }
    const int32_t t = s_pInstance->m_iAspectType;
    return t >= 0 && t <= 5 ? t : -1;
}

// ---- [SECTION] loading ----

void CConfigMgr::LoadBackup()
{
    if (!App_IsPlatformUp()) {
        // No backup memory: run from the defaults and never write.
        CopyAllDefaults(*this);
        m_iInitialised = 1;
        m_llLastWrite = WriteMicro();
        return;
    }

    for (int r = 0; r < CONFIG_REC_COUNT; ++r) {
        const RecordArea& a = kAreas[r];
        for (int copy = 0; copy < 2; ++copy) {
            amBackupRecord& d = m_Records[2 * r + copy];
            d.device = a.device;
            d.start = copy == 0 ? a.primary : a.mirror;
            d.size = a.size;
            d.hasCrc = 1;
            d.hasId = 1;
            memcpy(d.uniqueId, kUniqId, sizeof(d.uniqueId));
        }
    }
    DebugLog("size %d %d", int(sizeof(BookkeepingData)), 0x4900);

    // The settings' primary copy with a wrong id is not repaired from its mirror: it means the
    // EEPROM holds another game's settings, and everything starts over. An extension record that
    // cannot be read (a cabinet that never kept one) starts at zero on its own.
    bool failed = false;
    for (int r = 0; r < CONFIG_REC_COUNT; ++r) {
        const int rc = r == CONFIG_REC_SETTINGS ? amBackupRecordReadDupEx(&m_Records[2 * r], Image(*this, r))
                                                : amBackupRecordReadDup(&m_Records[2 * r], Image(*this, r));
        if (rc != 0 && IsExtension(r)) {
            CopyDefault(*this, r);
            WriteRecord(ConfigRecordIndex(r));
        } else {
            failed = failed || rc != 0;
        }
    }
    const uint8_t clearFlag = m_pConfig->clearFlag;

    amCreditConfig& credit = VqPlatformGetState()->creditConfig.config;
    bool creditChanged = false;
    if (credit.maxCredit != 9) {
        credit.maxCredit = 9;
        creditChanged = true;
    }
    if (credit.players != 1) {
        credit.players = 1;
        creditChanged = true;
    }
    if (creditChanged) {
        PushCreditConfig(true);
    }

    if (clearFlag != 0 || failed) {
        CopyAllDefaults(*this);
        m_pConfig->clearFlag = 0;
        for (int r = 0; r < CONFIG_REC_COUNT; ++r) {
            WriteRecord(ConfigRecordIndex(r));
        }
        memcpy(&credit, kGameCreditConfig, sizeof(credit));
        credit.maxCredit = 9;
        PushCreditConfig(false);
    }

    const int64_t now = NowMs();
    const int64_t stored[2] = {m_pPlayTime->operatingMs, m_pBook->operatingMs};
    for (int i = 0; i < 2; ++i) {
        if (SysInfo_IsTestStart()) {
            m_Clock[i] = ConfigOperatingClock{0, now, stored[i]};
        } else {
            m_Clock[i] = ConfigOperatingClock{now - stored[i], 0, 0};
        }
    }
    m_iLoaded = 1;
    m_iInitialised = 1;
    m_llLastWrite = WriteMicro();
}

// ---- [SECTION] the tick and writing ----

void CConfigMgr::WriteRecord(ConfigRecordIndex record)
{
    amBackupRecordWriteDup(Image(*this, record), &m_Records[2 * record]);
}

void CConfigMgr::RefreshOperatingTimes()
{
    const int64_t now = NowMs();
    int64_t* values[2] = {&m_pPlayTime->operatingMs, &m_pBook->operatingMs};
    for (int i = 0; i < 2; ++i) {
        const ConfigOperatingClock& c = m_Clock[i];
        *values[i] = c.freezeStart == 0 ? now - c.base : c.frozen;
    }
}

void CConfigMgr::WriteNow()
{
    if (!m_iLoaded) {
        return;
    }
    m_iWriteRequest = 0;
    const ConfigTime t = ConfigMgr_LocalTime();
    const int32_t fields[6] = {t.year - 1900, t.month, t.day, t.hour, t.minute, t.second};
    for (int i = 0; i < 6; ++i) {
        m_pPlayTime->date[i] = fields[i];
        m_pBook->lastWrite[i] = int16_t(fields[i]);
    }
    WriteRecord(CONFIG_REC_PLAYTIME);
    WriteRecord(CONFIG_REC_BOOK);
    WriteRecord(CONFIG_REC_BOOK_EXT);
    WriteRecord(CONFIG_REC_CARD);
    m_llLastWrite = WriteMicro();
}

void CConfigMgr::UpdatePlayTime()
{
    CConfigMgr* m = s_pInstance;
    if (m == nullptr || !m->m_iLoaded) {
        return;
    }
    m->RefreshOperatingTimes();
    if (WriteMicro() - m->m_llLastWrite > 2000000 || m->m_iWriteRequest) {
        m->WriteNow();
    }
    if (m->m_iSettingsDirty) {
        m->m_iSettingsDirty = 0;
        m->WriteRecord(CONFIG_REC_SETTINGS);
    }
}

// ---- [SECTION] card backup, play-time clear, leaving the test mode ----

void CConfigMgr::SaveCardBackup(const CICCardData* card, uint32_t cardId, int32_t saveKind)
{
    CConfigMgr* m = s_pInstance;
    if (m == nullptr || m->m_pCardBackup == nullptr) {
        return;
    }
    CardBackupData& b = *m->m_pCardBackup;
    if (card != nullptr) {
        // The record has room for 1024 bytes; the card image is shorter, and only its own bytes
        // are copied, the rest of the room is zero.
        static_assert(CARD_IMAGE_SIZE <= sizeof(b.image));
        memset(b.image, 0, sizeof(b.image));
        memcpy(b.image, card, CARD_IMAGE_SIZE);
        CNetTimeValue now; // the program's calendar, as every record the game keeps is stamped
        now.SetNow();
        b.time = int64_t(now.m_iSec);
        b.cardId = cardId;
        uint16_t playNumber;
        memcpy(&playNumber, reinterpret_cast<const uint8_t*>(card) + 86, sizeof(playNumber));
        b.playNumber = playNumber;
        b.saveKind = saveKind;
    } else {
        memset(&b, 0, sizeof(b));
    }
    m->m_iWriteRequest = 1;
}

int32_t CConfigMgr::GetCardBackup(CardBackupData* destination)
{
    CConfigMgr* m = s_pInstance;
    if (m == nullptr || m->m_pCardBackup == nullptr || m->m_pCardBackup->cardId == 0) {
        return 0;
    }
    if (destination) {
        memcpy(destination, m->m_pCardBackup, sizeof(*destination));
    }
    return 1;
}

void CConfigMgr::ClearPlayTime()
{
    CConfigMgr* m = s_pInstance;
    if (m == nullptr) {
        return;
    }
    CopyDefault(*m, CONFIG_REC_PLAYTIME);
    const int64_t now = NowMs();
    ConfigOperatingClock& c = m->m_Clock[0];
    c.base = now - m->m_pPlayTime->operatingMs;
    c.frozen = now - c.base;
    c.freezeStart = now;
    m->m_iWriteRequest = 1;
}

void CConfigMgr::LeaveTestMode()
{
    CConfigMgr* m = s_pInstance;
    if (m == nullptr) {
        return;
    }
    ResetPlaySlots();
    App_Links().JvsIo_SetCreditHold(0);
    const int64_t now = NowMs();
    for (ConfigOperatingClock& c : m->m_Clock) {
        if (c.freezeStart != 0) {
            c.base = now - c.frozen;
        }
        c.freezeStart = 0;
    }
    App_Links().Advertise_SetStartType(0);
    ModeControl_ReqMode(2, 0);
}

void CConfigMgr::ReleaseCardAndQuit()
{
    if (s_pInstance == nullptr) {
        return;
    }
    App_Links().IcCardMgr_RequestUnlock();
    App_RequestQuit();
}
