// configmgr_test.cpp -- loading against the simulated SRAM and EEPROM (mirror repair, id
// mismatch, clear flag, unreadable records, the credit rule), the tick, the operating clocks,
// the card backup, the aspect type and the manager's life
#include "app/config/configmgr.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cstring>
#include <memory>

#include "app/appmain.h"
#include "host/frameclock.h"
#include "network/system/net_time.h"
#include "platform/am_sysdata.h"
#include "player/playerdata.h"
#include "screens/config_testing.h"
#include "testing/screenkit.h"

namespace {

using wztest::ConfigCabinet;
using wztest::StderrCapture;

constexpr uint32_t kSettings = 0x1000, kSettingsMirror = 0x1080;
constexpr uint32_t kPlayTime = 0xC000;
constexpr uint32_t kBook = 0xD000;
constexpr uint32_t kCard = 0x1F400, kCardMirror = 0x1F900;

template <typename T>
T RecordAt(const std::vector<uint8_t>& bytes)
{
    T t;
    memcpy(&t, bytes.data(), sizeof(T));
    return t;
}

ConfigData StoredSettings(ConfigCabinet& c, uint32_t at = kSettings)
{
    return RecordAt<ConfigData>(c.Eeprom(at, sizeof(ConfigData)));
}
PlayTimeData StoredPlayTime(ConfigCabinet& c)
{
    return RecordAt<PlayTimeData>(c.Sram(kPlayTime, sizeof(PlayTimeData)));
}

amCreditConfig StoredCreditConfig(ConfigCabinet& c)
{
    return RecordAt<amSysDataCreditConfig>(c.Eeprom(0x100, sizeof(amSysDataCreditConfig))).config;
}

// Settings saved the way the test menu saves them: edit, mark dirty, tick.
void SaveSettings(void (*edit)(ConfigData&))
{
    edit(*CConfigMgr::GetConfigData());
    CConfigMgr::MarkDirty();
    CConfigMgr::UpdatePlayTime();
}

// A cabinet that ran once: records written, difficulty 3 and one game in the play statistics.
void RunOnce(ConfigCabinet& c)
{
    SaveSettings([](ConfigData& d) { d.difficulty = 3; });
    CConfigMgr::GetPlayTimeData()->games = 7;
    CConfigMgr::RequestWrite();
    CConfigMgr::UpdatePlayTime();
    ASSERT_EQ(StoredSettings(c).difficulty, 3);
    ASSERT_EQ(StoredPlayTime(c).games, 7u);
}

TEST(ConfigLoad, BlankMemoryIsResetToDefaultsAndWritten)
{
    ConfigCabinet c;
    EXPECT_EQ(c.Mgr().m_iLoaded, 1);
    for (uint32_t at : {kSettings, kSettingsMirror}) {
        const ConfigData d = StoredSettings(c, at);
        EXPECT_EQ(memcmp(&d.header[4], "KXTQ\0\0\0\0", 8), 0);
        EXPECT_EQ(d.clearFlag, 0);
        EXPECT_EQ(memcmp(&d.difficulty, &g_ConfigDataDefault.difficulty, 56 - 13), 0);
    }
    const auto book = RecordAt<BookkeepingData>(c.Sram(kBook, sizeof(BookkeepingData)));
    EXPECT_EQ(book.start[2], -1);
    EXPECT_EQ(book.shortestMs, -1);
    // The game's credit configuration: maximum credit 9, one player record.
    const amCreditConfig credit = StoredCreditConfig(c);
    EXPECT_EQ(credit.maxCredit, 9);
    EXPECT_EQ(credit.players, 1);
    EXPECT_EQ(credit.flag6, 1);
    EXPECT_EQ(credit.cost[0], 2);
}

TEST(ConfigLoad, PrimaryWithBadCrcIsRepairedFromTheMirror)
{
    ConfigCabinet c;
    RunOnce(c);
    HostSim_EepromWrite(kSettings + 20, {0x7F}); // the CRC no longer matches
    c.Restart();
    EXPECT_EQ(CConfigMgr::GetDifficulty(), 3u);
    EXPECT_EQ(CConfigMgr::GetPlayTimeData()->games, 7u) << "no reset";
    EXPECT_EQ(c.Eeprom(kSettings, 56), c.Eeprom(kSettingsMirror, 56)) << "primary rewritten";
}

TEST(ConfigLoad, PrimaryWithAnotherIdResetsEverythingEvenWithAGoodMirror)
{
    ConfigCabinet c;
    RunOnce(c);
    ConfigData foreign = *CConfigMgr::GetConfigData();
    const amBackupRecord other = {&amBackupEepromDevice, kSettings, 56, 1, 1, {'Z', 'Z', 'Z', 'Z'}};
    ASSERT_EQ(amBackupRecordWrite(&foreign, &other), 0);
    c.Restart();
    EXPECT_EQ(CConfigMgr::GetDifficulty(), 2u);
    EXPECT_EQ(CConfigMgr::GetPlayTimeData()->games, 0u);
    EXPECT_EQ(StoredPlayTime(c).games, 0u) << "all five records written again";
    const ConfigData stored = StoredSettings(c);
    EXPECT_EQ(memcmp(&stored.header[4], "KXTQ", 4), 0);
}

TEST(ConfigLoad, ClearFlagResetsEverythingAndIsStoredAsZero)
{
    ConfigCabinet c;
    RunOnce(c);
    SaveSettings([](ConfigData& d) { d.clearFlag = 1; });
    ASSERT_EQ(StoredSettings(c).clearFlag, 1);
    c.Restart();
    EXPECT_EQ(CConfigMgr::GetPlayTimeData()->games, 0u);
    EXPECT_EQ(StoredSettings(c).clearFlag, 0);
    EXPECT_EQ(StoredSettings(c, kSettingsMirror).clearFlag, 0);
}

TEST(ConfigLoad, UnreadableRecordResetsAllFive)
{
    ConfigCabinet c;
    RunOnce(c);
    // Both copies of the card backup broken: neither is usable.
    HostSim_SramWrite(kCard + 20, {1, 2, 3, 4});
    HostSim_SramWrite(kCardMirror + 20, {1, 2, 3, 4});
    c.Restart();
    EXPECT_EQ(CConfigMgr::GetDifficulty(), 2u);
    EXPECT_EQ(StoredSettings(c).difficulty, 2);
}

// One copy of a record in backup memory is good: the id and the CRC of its bytes (the CRC-32
// register without its final inversion, computed here by zlib).
bool GoodCopy(const std::vector<uint8_t>& bytes)
{
    uint32_t stored;
    memcpy(&stored, bytes.data(), 4);
    const uint32_t crc = uint32_t(crc32(0, bytes.data() + 4, uInt(bytes.size() - 4))) ^ 0xFFFFFFFFu;
    return stored == crc && memcmp(bytes.data() + 4, "KXTQ\0\0\0\0", 8) == 0;
}

constexpr uint32_t kExt = 0x20000, kExtMirror = 0x20400, kExtPrev = 0x20800, kExtPrevMirror = 0x20C00;

// The extension records are kept, mirrored, across a restart; a cabinet whose memory holds none
// starts them at zero and keeps every other record.
TEST(ConfigLoad, TheExtensionRecordsAreKeptAndStartAtZeroWhereThereAreNone)
{
    ConfigCabinet c;
    RunOnce(c);
    CConfigMgr::IncTouchOptOut();
    CConfigMgr::IncTouchOptOut();
    CConfigMgr::RequestWrite();
    CConfigMgr::UpdatePlayTime();
    EXPECT_TRUE(GoodCopy(c.Sram(kExt, 512)));
    EXPECT_TRUE(GoodCopy(c.Sram(kExtMirror, 512)));
    c.Restart();
    EXPECT_EQ(CConfigMgr::GetBookkeepingExt()->touchOptOut, 2);

    for (uint32_t at : {kExt, kExtMirror, kExtPrev, kExtPrevMirror}) {
        HostSim_SramWrite(at, std::vector<uint8_t>(512, 0));
    }
    c.Restart();
    EXPECT_EQ(CConfigMgr::GetBookkeepingExt()->touchOptOut, 0);
    EXPECT_EQ(CConfigMgr::GetPlayTimeData()->games, 7u) << "no reset of the described records";
    EXPECT_EQ(CConfigMgr::GetDifficulty(), 3u);
    for (uint32_t at : {kExt, kExtMirror, kExtPrev, kExtPrevMirror}) {
        EXPECT_TRUE(GoodCopy(c.Sram(at, 512))) << "written at zero: " << at;
    }
}

// The program killed while it writes its records: every record keeps a good copy, and the
// counts the extension record held come back (within the writes the kill cut short).
TEST(ConfigLoad, AKillDuringTheWritesLeavesAGoodCopyOfTheDayAndItsExtension)
{
    ConfigCabinet c;
    RunOnce(c);
    const std::string sram = c.Root() + "/var/lib/hostsim/sram.bin";
    const auto readFile = [&](uint32_t at, size_t n) {
        const std::string all = wztest::ReadFile(sram);
        return all.size() >= at + n ? std::vector<uint8_t>(all.begin() + at, all.begin() + at + ptrdiff_t(n))
                                    : std::vector<uint8_t>();
    };
    // The count a load takes: the primary copy's when it is good, else the mirror's.
    const auto storedOptOuts = [&]() {
        for (uint32_t at : {kExt, kExtMirror}) {
            const std::vector<uint8_t> copy = readFile(at, 512);
            if (!copy.empty() && GoodCopy(copy)) {
                uint16_t v;
                memcpy(&v, copy.data() + 16, 2);
                return int(v);
            }
        }
        return -1;
    };
    for (int kill = 1; kill <= 12; ++kill) {
        const int before = CConfigMgr::GetBookkeepingExt()->touchOptOut;
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            for (;;) {
                CConfigMgr::IncTouchOptOut();
                CConfigMgr::GetPlayTimeData()->games += 1;
                CConfigMgr::RequestWrite();
                CConfigMgr::UpdatePlayTime();
            }
        }
        // Killed once the child has written a few more counts than the kill's number.
        bool advanced = false;
        for (int i = 0; i < 20000 && !advanced; ++i) {
            advanced = storedOptOuts() >= before + 3 * kill;
            if (!advanced) {
                usleep(500);
            }
        }
        ASSERT_EQ(::kill(pid, SIGKILL), 0);
        ASSERT_EQ(waitpid(pid, nullptr, 0), pid);
        ASSERT_TRUE(advanced) << "the child never wrote";
        for (uint32_t at : {kBook, kExt, kPlayTime}) {
            const size_t size = at == kBook ? sizeof(BookkeepingData) : at == kExt ? 512 : sizeof(PlayTimeData);
            const uint32_t mirror = at == kBook ? 0x11900 : at == kExt ? kExtMirror : 0xC800;
            EXPECT_TRUE(GoodCopy(readFile(at, size)) || GoodCopy(readFile(mirror, size)))
                << "kill " << kill << ": no good copy at " << at;
        }
        const int kept = storedOptOuts();
        c.Restart();
        EXPECT_EQ(CConfigMgr::GetBookkeepingExt()->touchOptOut, kept) << "kill " << kill;
        EXPECT_GE(kept, before + 3 * kill);
        EXPECT_EQ(CConfigMgr::GetDifficulty(), 3u) << "kill " << kill << ": no reset";
    }
}

TEST(ConfigLoad, CreditSettingIsForcedOnlyWhenItDiffers)
{
    StderrCapture first;
    ConfigCabinet c; // the platform's own default: maximum credit 99, four players
    EXPECT_NE(first.Take().find("max credit after:9"), std::string::npos);
    RunOnce(c);
    const auto creditRecord = c.Eeprom(0x100, 64);

    StderrCapture second;
    c.Restart();
    EXPECT_EQ(second.Take().find("max credit after"), std::string::npos);
    EXPECT_EQ(c.Eeprom(0x100, 64), creditRecord);
    EXPECT_EQ(HostSim_EepromWriteTransactions(), 0) << "good records and credit: nothing written";
}

TEST(ConfigLoad, WithoutThePlatformDefaultsAreUsedAndNothingIsWritten)
{
    ConfigCabinet c({.load = false});
    App_SetPlatformFlags(0, 0);
    CConfigMgr::Reload();
    EXPECT_EQ(c.Mgr().m_iInitialised, 1);
    EXPECT_EQ(c.Mgr().m_iLoaded, 0);
    EXPECT_EQ(CConfigMgr::GetDifficulty(), 2u);
    const auto before = c.Eeprom(kSettings, 56);
    CConfigMgr::MarkDirty();
    CConfigMgr::RequestWrite();
    c.Advance(5000000);
    CConfigMgr::UpdatePlayTime();
    EXPECT_EQ(c.Eeprom(kSettings, 56), before);
}

TEST(ConfigTick, WritesWhenDueOrAskedAndSettingsOnlyWhenDirty)
{
    ConfigCabinet c;
    const auto loaded = c.Sram(kPlayTime, 152);
    const auto settings = c.Eeprom(kSettings, 56);

    c.Advance(2000000); // exactly two seconds: not yet
    CConfigMgr::UpdatePlayTime();
    EXPECT_EQ(c.Sram(kPlayTime, 152), loaded);

    // One millisecond more: written, stamped with the local time of the tick.
    c.Advance(1000);
    const ConfigTime t = ConfigMgr_LocalTime();
    CConfigMgr::UpdatePlayTime();
    const PlayTimeData pt = StoredPlayTime(c);
    EXPECT_EQ(memcmp(&pt.date, &CConfigMgr::GetPlayTimeData()->date, 152 - 12), 0);
    EXPECT_GE(pt.operatingMs, 2001);
    const int32_t expected[6] = {t.year - 1900, t.month, t.day, t.hour, t.minute, t.second};
    EXPECT_EQ(memcmp(pt.date, expected, sizeof(expected)), 0);
    EXPECT_EQ(t.year, 2023);
    EXPECT_EQ(t.hour, 7);
    EXPECT_EQ(c.Eeprom(kSettings, 56), settings);

    // Asked: written at once.
    c.Advance(500000);
    CConfigMgr::RequestWrite();
    CConfigMgr::UpdatePlayTime();
    // (the simulated board's writes take a few milliseconds of the clock themselves)
    EXPECT_GE(StoredPlayTime(c).operatingMs, pt.operatingMs + 500);
    EXPECT_LT(StoredPlayTime(c).operatingMs, pt.operatingMs + 600);

    CConfigMgr::GetConfigData()->autoPlay = 1;
    CConfigMgr::UpdatePlayTime();
    EXPECT_EQ(StoredSettings(c).autoPlay, 0) << "not dirty";
    CConfigMgr::MarkDirty();
    CConfigMgr::UpdatePlayTime();
    EXPECT_EQ(StoredSettings(c).autoPlay, 1);
}

// In lock-step (a frame step set) the writes come every two seconds of frames, whatever the
// machine's clock does meanwhile.
TEST(ConfigTick, WithAFrameStepTheWritesComeEveryTwoSecondsOfFrames)
{
    FrameClock_SetStep(3); // the program's start sets the step before the load
    {
        ConfigCabinet c;
        const auto loaded = c.Sram(kPlayTime, 152);
        c.Advance(10000000); // the machine's ten seconds: no frame
        CConfigMgr::UpdatePlayTime();
        EXPECT_EQ(c.Sram(kPlayTime, 152), loaded);
        for (int i = 0; i < 40; ++i) { // 120 frames: exactly two seconds, not yet
            FrameClock_Frame();
        }
        CConfigMgr::UpdatePlayTime();
        EXPECT_EQ(c.Sram(kPlayTime, 152), loaded);
        FrameClock_Frame(); // 123 frames
        CConfigMgr::UpdatePlayTime();
        EXPECT_NE(c.Sram(kPlayTime, 152), loaded);
    }
    FrameClock_Reset();
}

TEST(ConfigTick, OperatingClocksStandStillThroughATestModeRun)
{
    ConfigCabinet c;
    c.Advance(10000000);
    CConfigMgr::RequestWrite();
    CConfigMgr::UpdatePlayTime();
    ASSERT_EQ(StoredPlayTime(c).operatingMs, 10000);

    c.Restart({.load = true, .testStart = true});
    c.Advance(3600LL * 1000000);
    CConfigMgr::RequestWrite();
    CConfigMgr::UpdatePlayTime();
    EXPECT_EQ(StoredPlayTime(c).operatingMs, 10000);
    EXPECT_EQ(c.Mgr().m_pBook->operatingMs, 10000);

    // Leaving the test mode resumes both clocks from where they stood.
    CConfigMgr::LeaveTestMode();
    c.Advance(5000000);
    CConfigMgr::UpdatePlayTime();
    EXPECT_EQ(CConfigMgr::GetPlayTimeData()->operatingMs, 15000);
    EXPECT_EQ(c.Mgr().m_pBook->operatingMs, 15000);
}

TEST(ConfigTick, ClearPlayTimeHoldsTheOperatingTimeAtZero)
{
    ConfigCabinet c;
    RunOnce(c);
    c.Advance(60000000);
    CConfigMgr::ClearPlayTime();
    CConfigMgr::UpdatePlayTime(); // the write request
    EXPECT_EQ(StoredPlayTime(c).games, 0u);
    c.Advance(60000000);
    CConfigMgr::UpdatePlayTime();
    EXPECT_EQ(StoredPlayTime(c).operatingMs, 0);
}

TEST(ConfigCardBackup, KeepsOnlyTheCardImagesOwnBytes)
{
    ConfigCabinet c;
    // A card image alone on the heap: reading past it would be caught by the sanitizer.
    auto card = std::make_unique<CICCardData>();
    memset(static_cast<void*>(card.get()), 0x5A, sizeof(CICCardData));
    const uint8_t playNumber[2] = {0x34, 0x12};
    memcpy(reinterpret_cast<uint8_t*>(card.get()) + 86, playNumber, 2);
    c.SetTime(wztest::JapanMicro(2024, 3, 1, 12, 0, 0));
    CConfigMgr::SaveCardBackup(card.get(), 0xCAFE, CARD_BACKUP_REISSUE);

    CardBackupData b;
    ASSERT_EQ(CConfigMgr::GetCardBackup(&b), 1);
    EXPECT_EQ(memcmp(b.image, card.get(), sizeof(CICCardData)), 0);
    for (size_t i = sizeof(CICCardData); i < sizeof(b.image); ++i) {
        ASSERT_EQ(b.image[i], 0) << "byte " << i;
    }
    EXPECT_EQ(b.cardId, 0xCAFEu);
    EXPECT_EQ(b.playNumber, 0x1234u);
    EXPECT_EQ(b.saveKind, 99);
    EXPECT_EQ(b.time, wztest::JapanMicro(2024, 3, 1, 12, 0, 0) / 1000000);

    CConfigMgr::UpdatePlayTime(); // the write request
    EXPECT_EQ(RecordAt<CardBackupData>(c.Sram(kCard, sizeof(CardBackupData))).cardId, 0xCAFEu);

    CConfigMgr::SaveCardBackup(nullptr, 0, 0);
    EXPECT_EQ(CConfigMgr::GetCardBackup(nullptr), 0);
}

TEST(ConfigManager, AspectTypeOfTheDisplaySize)
{
    struct Case {
        int32_t w, h, type;
    };
    const Case cases[] = {{1280, 1024, 0}, {640, 480, 1},   {1280, 768, 2}, {1024, 600, 3},
                          {1360, 768, 4},  {1920, 1080, 5}, {1280, 720, 5}, {1366, 768, -1}};
    for (const Case& k : cases) {
        CConfigMgr::Create(k.w, k.h);
        EXPECT_EQ(CConfigMgr::GetAspectType(), k.type) << k.w << "x" << k.h;
        int32_t w = 0, h = 0;
        CConfigMgr::GetScreenSize(&w, &h);
        EXPECT_EQ(w, k.w);
        EXPECT_EQ(h, k.h);
    }
    CConfigMgr::Destroy();
    EXPECT_EQ(CConfigMgr::GetAspectType(), 0);
}

TEST(ConfigManager, SecondCreateReusesTheManagerAndNeedsALoadAgain)
{
    ConfigCabinet c;
    CConfigMgr* first = CConfigMgr::Get();
    CConfigMgr::Create(640, 480);
    EXPECT_EQ(CConfigMgr::Get(), first);
    EXPECT_EQ(first->m_iLoaded, 0);
    EXPECT_EQ(first->m_iInitialised, 0);
    const auto before = c.Sram(kPlayTime, 152);
    c.Advance(3000000);
    CConfigMgr::UpdatePlayTime();
    EXPECT_EQ(c.Sram(kPlayTime, 152), before);
}

TEST(ConfigManager, WithoutAManagerEverythingIsNeutral)
{
    ASSERT_EQ(CConfigMgr::Get(), nullptr);
    wztest::QuitFlag quit;
    EXPECT_EQ(CConfigMgr::GetConfigData(), nullptr);
    EXPECT_EQ(CConfigMgr::GetPlayTimeData(), nullptr);
    EXPECT_EQ(CConfigMgr::MarkDirty(), nullptr);
    int32_t w = -5;
    CConfigMgr::GetScreenSize(&w, nullptr);
    EXPECT_EQ(w, -5);
    EXPECT_EQ(CConfigMgr::GetCardBackup(nullptr), 0);
    CConfigMgr::UpdatePlayTime();
    CConfigMgr::Reload();
    CConfigMgr::SaveCardBackup(nullptr, 1, 0);
    CConfigMgr::ReleaseCardAndQuit();
    EXPECT_EQ(quit.IsSet(), 0);
}

TEST(ConfigManager, LeavingTheTestModeAndQuitting)
{
    ConfigCabinet c;
    JvsIo_SetCreditHold(1);
    Advertise_SetStartType(6);
    CConfigMgr::StartPlay(0);
    CConfigMgr::LeaveTestMode();
    EXPECT_EQ(JvsIo_GetCreditHold(), 0u);
    EXPECT_EQ(Advertise_GetStartType(), 0);
    int32_t mode = -1, sub = -1;
    EXPECT_EQ(wztest::PendingRequest(&mode, &sub), 1);
    EXPECT_EQ(mode, 2);
    EXPECT_EQ(sub, 0);
    EXPECT_EQ(c.Mgr().m_Play.firstPlay, 0);

    CConfigMgr::ReleaseCardAndQuit();
    EXPECT_EQ(IcCardMgr_GetUnlockRequests(), 1);
    EXPECT_EQ(c.IsQuitRequested(), 1);
}

TEST(ConfigManager, DateOffsetShiftsTheGameClockWhileOn)
{
    ConfigCabinet c;
    GameParam params;
    GameParam_SetDefaults(&params);
    params.offsetdate[0] = 1;
    params.offsetdate[1] = 2;
    params.offsetdate[2] = 3;
    g_pGameParam = &params;
    EXPECT_EQ(NetGetClockOffset(), 0);
    SaveSettings([](ConfigData& d) { d.offsetDate = 1; });
    EXPECT_EQ(NetGetClockOffset(), 86400 + 2 * 3600 + 3 * 60);
    EXPECT_EQ(ConfigMgr_LocalTime().day, 16);
    CConfigMgr::Destroy();
    EXPECT_EQ(NetGetClockOffset(), 0);
    g_pGameParam = nullptr;
}

} // namespace
