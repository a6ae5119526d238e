// challengeevent.cpp -- the special challenges: the base list, each challenge's event file (unpacked
// from its archive when missing, removed when refused), the current record and its open, point and
// quiz rules, the challenge's texts and version check
#include "screens/notices/challengeevent.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/debuglog.h"
#include "app/misc/fileholder.h"
#include "app/misc/text.h"
#include "displays/chara/costume.h"
#include "displays/widgets/itemmgr.h"
#include "game/events/eventparam.h"
#include "game/game.h"
#include "graphics/hytexture.h"
#include "host/runner.h"
#include "host/sysroot.h"
#include "player/playerdata.h"
#include "quizdata/packfile.h"
#include "quizdata/quizmgr.h"
#include "resource/bankobjects.h"
#include "resource/inifile.h"
#include "screens/entry/entryservices.h"
#include "screens/items/nicknamemgr.h"
#include "screens/notices/internal/eventkit.h"
#include "screens/notices/localevent.h"
#include "screens/notices/notices.h"

namespace {

constexpr char kBaseList[] = "/home/disk1//share/event/chevent35_base.ini";
constexpr char kListSection[] = "ChallengeEventEntries";
// Section of the single event files. The base list keeps its entries under kListSection instead.
constexpr char kSection[] = "ChallengeEvent";
constexpr char kEventDir[] = "/home/disk1//share/event/";
// Compared for equality, in the base list and in every event file. A file with a higher number is
// refused as well.
constexpr int32_t kFormatVersion = 100;

// Set by the constructor and cleared by the destructor. The free functions at the end of the file
// go through it and answer with a neutral value while it is null.
CChallengeEvent* g_pChallenge = nullptr;

std::string FilePath(const char* format, int32_t number)
{
    char path[128];
    // The number is padded to four digits, so 7 gives chevent30_0007.ini. A path longer than the
    // buffer would be cut, not overrun it.
    snprintf(path, sizeof path, format, number);
    return path;
}
std::string IniPath(int32_t number) { return FilePath("/home/disk1//share/event/chevent30_%04d.ini", number); }
std::string DatPath(int32_t number) { return FilePath("/home/disk1//share/event/chevent30_%04d.dat", number); }
std::string TarPath(int32_t number) { return FilePath("/home/disk1//share/fdc/chevent30_%04d.tar", number); }

using eventkit::InWindow;
using eventkit::OwnSex;

// A list value split at single spaces; field i as an integer (an empty field reads 0).
struct Fields {
    CIniList list;
    // Reads from the event section only. The base list and the ratio tables lie in other sections
    // and therefore split their values with CIniList directly.
    Fields(CIniFile& ini, const char* key) { list.Split(ini.GetString(kSection, key, ""), ' '); }
    int32_t At(int32_t i, int32_t def = 0) { return list.GetInt(i, def); }
};

// A loaded event file accepted: its format and, when the entry asks one, its file version.
bool Accepts(CIniFile& ini, const ChallengeEventEntry& e)
{
    // A file version of 0 or less in the entry accepts any file. Otherwise it must match exactly:
    // an entry asking 3 refuses a file with 4.
    return ini.GetInt(kSection, "FormatVersion", 0) == kFormatVersion &&
           (e.FileVersion <= 0 || ini.GetInt(kSection, "FileVersion", 0) == e.FileVersion);
}
bool LoadAccepted(CIniFile& ini, const ChallengeEventEntry& e)
{
    // Unlike CheckEventFile, this leaves a refused file on the disk, so loading a record or a text
    // never deletes anything.
    return ini.LoadSharedIfPresent(IniPath(e.number).c_str()) != 0 && Accepts(ini, e);
}

void RemoveFile(const std::string& path) { (void)remove(SysRoot_Path(path).c_str()); }

} // namespace

const char* SpChallenge_BaseListPath() { return kBaseList; }

CChallengeEvent::CChallengeEvent(PnTask* parent) : PnTask(parent)
{
    g_pChallenge = this;
    Reload();
}

CChallengeEvent::~CChallengeEvent()
{
    // -1 stands for all slots.
    ReleaseBanners(-1);
    // Not on the screen base: a resident manager; it is asked for until it is destroyed.
    if (g_pChallenge == this) {
        // Cleared only when it still points here, so the end of an older instance doesn't unhook a
        // newer one.
        g_pChallenge = nullptr;
    }
    m_Name.Release();
    m_Description.Release();
    m_RankingDescription.Release();
}

void CChallengeEvent::Reload()
{
    LoadList();
    // LoadList tries today's event before it unpacks a missing file, so an event that has only
    // just arrived is not loaded by it. Reading the entry again afterwards picks it up. The reset
    // also covers a base list that was not read, where LoadList returns before it clears the
    // record.
    m_Info = TSPCHALLENGE_INFO();
    const int32_t today = FindTodayEntry();
    if (today >= 0) {
        LoadEvent(&m_Info, today);
    }
}

int32_t CChallengeEvent::LoadList()
{
    // Emptied before the file is opened, so a missing or refused list leaves no entries from an
    // earlier load.
    m_iCount = 0;
    std::fill(std::begin(m_Entries), std::end(m_Entries), ChallengeEventEntry{});
    CIniFile ini;
    if (ini.LoadSharedIfPresent(kBaseList) == 0) {
        DebugLog("[CChallengeEvent] %s not read\n", kBaseList);
        return 0;
    }
    if (const int32_t format = ini.GetInt(kListSection, "FormatVersion", 0); format != kFormatVersion) {
        DebugLog_Refused("[CChallengeEvent]", kBaseList, "FormatVersion %d, not %d", format, kFormatVersion);
        return 0;
    }
    // The count comes from the file and is held to the table size, since the loop below writes
    // m_Entries by it.
    m_iCount = std::clamp(ini.GetInt(kListSection, "ChEventCount", 0), 0, CHALLENGE_EVENT_ENTRIES);
    m_iCurrent = -1;
    m_Info = TSPCHALLENGE_INFO();
    for (int32_t i = 0; i < m_iCount; ++i) {
        char key[24];
        // Keys count from 1 and the table from 0: ChEvent1 fills entry 0. The free functions
        // subtract 1 from their number for the same reason.
        snprintf(key, sizeof key, "ChEvent%d", i + 1);
        CIniList f;
        f.Split(ini.GetString(kListSection, key, ""), ' ');
        ChallengeEventEntry& e = m_Entries[i];
        e.StartDate = f.GetInt(0, 0);
        e.EndDate = f.GetInt(1, 0);
        e.number = f.GetInt(2, 0);
        e.banner = f.GetInt(3, 0);
        e.FileVersion = f.GetInt(4, 0);
        // Of entries whose dates overlap, the first in the list becomes the current one, as in
        // FindTodayEntry.
        if (m_iCurrent < 0 && InWindow(e.StartDate, e.EndDate)) {
            m_iCurrent = i;
            LoadEvent(&m_Info, i);
        }
        e.valid = CheckEventFile(i);
        // Unpacking helps only when the event file was missing. A refused file has lost its
        // archive too in CheckEventFile, so UnpackEvent finds nothing and the entry stays invalid.
        if (e.valid == 0) {
            UnpackEvent(i);
            e.valid = CheckEventFile(i);
        }
    }
    return 1;
}

int32_t CChallengeEvent::CheckEventFile(int32_t index)
{
    if (index < 0 || index >= CHALLENGE_EVENT_ENTRIES) {
        return 0;
    }
    const ChallengeEventEntry& e = m_Entries[index];
    CIniFile ini;
    // A missing file is no refusal: the archive is left in place, so that UnpackEvent can still
    // use it.
    if (ini.LoadSharedIfPresent(IniPath(e.number).c_str()) == 0) {
        return 0;
    }
    if (!Accepts(ini, e)) {
        DebugLog("[CChallengeEvent] chevent30_%04d refused: its files removed\n", e.number);
        DeleteEventFiles(index);
        return 0;
    }
    return 1;
}

int32_t CChallengeEvent::UnpackEvent(int32_t index)
{
    if (index < 0 || index >= CHALLENGE_EVENT_ENTRIES) {
        return 0;
    }
    const std::string tar = TarPath(m_Entries[index].number);
    if (WzMisc::FileExists(SysRoot_Path(tar).c_str()) == 0) {
        return 0;
    }
    // Asked before tar runs, because the extraction writes straight into the event directory. On 0
    // nothing is unpacked.
    if (EventParam_ArchiveStaysInside(tar.c_str(), 0) == 0) {
        return 0;
    }
    // The result is not examined: the event file is simply tested again.
    (void)Cmd_System("tar -xf " + Cmd_Quote(SysRoot_Path(tar)) + " -C " + Cmd_Quote(SysRoot_Path(kEventDir)));
    // Says only that tar was started. Whether a usable event file came out is for the caller to
    // find out with CheckEventFile.
    return 1;
}

int32_t CChallengeEvent::DeleteEventFiles(int32_t index)
{
    if (index >= 0 && index < CHALLENGE_EVENT_ENTRIES) {
        const int32_t n = m_Entries[index].number;
        RemoveFile(IniPath(n));
        RemoveFile(DatPath(n));
        // The archive goes as well, or the next load would unpack the same refused file again.
        RemoveFile(TarPath(n));
    }
    return 1;
}

int32_t CChallengeEvent::LoadEvent(TSPCHALLENGE_INFO* record, int32_t index)
{
    if (record == nullptr || index < 0 || index >= CHALLENGE_EVENT_ENTRIES) {
        return 0;
    }
    *record = TSPCHALLENGE_INFO();
    CIniFile ini;
    // The record has been reset by now, so after a failure its loaded field is 0 and nothing of an
    // earlier event remains in it.
    if (!LoadAccepted(ini, m_Entries[index])) {
        return 0;
    }
    TSPCHALLENGE_INFO& r = *record;
    const auto num = [&ini](const char* key) { return ini.GetInt(kSection, key, 0); };
    r.Vol = num("Vol");
    r.Type = num("Type");
    r.Picture = num("Picture");
    r.SpGenrePack = num("SpGenrePack");
    r.StartDate = num("StartDate");
    r.EndDate = num("EndDate");
    r.StartTime = num("StartTime");
    r.EndTime = num("EndTime");
    r.MinLeague = num("MinLeague");
    r.PointCount = num("PointCount");
    Fields rate(ini, "PointRate"), trial(ini, "PointRateOtameshi");
    for (int32_t g = 0; g < 6; ++g) {
        // 100 is the default for a field the list lacks, the same neutral rate GetPointRate gives
        // when no challenge applies.
        r.PointRate[g] = rate.At(g, 100);
        r.PointRateOtameshi[g] = trial.At(g, 100);
    }
    r.CostumeVersion = num("CostumeVersion");
    r.ItemVersion = num("ItemVersion");
    r.TitleVersion = num("TitleVersion");
    // Both texts are pointers obtained from the ini object. They are assigned to the members
    // further down, while ini still exists.
    const char* name = ini.GetString(kSection, "Name", "");
    const char* ranking = ini.GetString(kSection, "RankingDescription", "");
    std::vector<char> text(4096);
    WzMisc::UnescapeText(ini.GetString(kSection, "Description", ""), text.data(), int32_t(text.size()));
    // Row counts from the file are held to the table size, since the four loops below write fixed
    // arrays by them.
    const auto count = [&num](const char* key) { return std::clamp(num(key), 0, SPCHALLENGE_TABLE_ROWS); };
    char key[32];
    for (int32_t i = 0, n = count("TitleCount"); i < n; ++i) {
        snprintf(key, sizeof key, "Title%02d", i + 1);
        Fields f(ini, key);
        // A title row has one id and no kinds, so the second id and both kinds stay 0.
        r.Title[i] = PrizeEntry{f.At(0), f.At(1), {0, 0}, {f.At(2), 0}};
    }
    for (int32_t i = 0, n = count("ItemCount"); i < n; ++i) {
        snprintf(key, sizeof key, "Item%02d", i + 1);
        Fields f(ini, key);
        // The row lists kind and id in turn, while the record keeps the kinds together and the ids
        // together: "1 10 2 500 3 600" gives 1, 10, the kinds made from 2 and 3, and the ids 500
        // and 600.
        r.Item[i] = PrizeEntry{
            f.At(0), f.At(1), {eventkit::PrizeKind(f.At(2)), eventkit::PrizeKind(f.At(4))}, {f.At(3), f.At(5)}};
    }
    for (int32_t i = 0, n = count("MoneyCount"); i < n; ++i) {
        snprintf(key, sizeof key, "Money%02d", i + 1);
        Fields f(ini, key);
        r.Money[i] = MoneyEntry{f.At(0), f.At(1), f.At(2)};
    }
    for (int32_t i = 0, n = count("MoneyRankCount"); i < n; ++i) {
        snprintf(key, sizeof key, "MoneyRank%02d", i + 1);
        Fields f(ini, key);
        r.MoneyRank[i] = MoneyRankEntry{f.At(0), f.At(1), f.At(2), f.At(3)};
    }
    eventkit::ReadOpenHours(ini.GetString(kSection, "OpenInfo", ""), r.hourOpen);
    for (int32_t t = 0; t < 3; ++t) {
        char section[32];
        snprintf(section, sizeof section, "QuizTypeRatioTbl%d", t);
        // A table whose section is missing keeps the zeros from the reset above.
        if (ini.FindSection(section) == nullptr) {
            continue;
        }
        for (int32_t g = 0; g < 6; ++g) {
            snprintf(key, sizeof key, "League%d", g);
            CIniList f;
            f.Split(ini.GetString(section, key, ""), ' ');
            for (int32_t v = 0; v < 16; ++v) {
                r.QuizTypeRatio[t][g][v] = f.GetInt(v, 0);
            }
        }
    }
    // The task's texts are always those of the file read last, whichever record it filled.
    m_Name = name;
    m_Description = text.data();
    m_RankingDescription = ranking;
    // Set only at the end, so a record marked as loaded has been filled completely.
    r.loaded = 1;
    // Holds for the moment of loading. CurrentInWindow works the dates out again on each call, so
    // it also notices a challenge that ends while the game runs.
    r.dateOpen = InWindow(r.StartDate, r.EndDate) ? 1 : 0;
    return 1;
}

int32_t CChallengeEvent::FindTodayEntry() const
{
    for (int32_t i = 0; i < m_iCount; ++i) {
        if (InWindow(m_Entries[i].StartDate, m_Entries[i].EndDate)) {
            return i;
        }
    }
    return -1;
}

bool CChallengeEvent::CurrentInWindow() const
{
    // Uses the dates from the event file, not those of the list entry that selected it. The two
    // can differ, and then an event picked by the list still counts as closed.
    return m_Info.loaded != 0 && InWindow(m_Info.StartDate, m_Info.EndDate);
}

int32_t CChallengeEvent::Conditions(int32_t useNow, int32_t* flag) const
{
    const TSPCHALLENGE_INFO& r = m_Info;
    // 0 means the challenge asks for no special genre pack. Any other value must be the pack in
    // use.
    if (r.SpGenrePack != 0 && QuizMgr_GetSpGenreCode(0, useNow, 0) != r.SpGenrePack) {
        return 0;
    }
    if (LocalEventCtrl_GetActiveEvent() != 0) {
        return 0;
    }
    const CPlayerData* me = Game_GetMyPlayerData();
    // Without a player the group is 0, so only a challenge with a MinLeague of 0 or less gets past
    // the next check.
    const int32_t group = me != nullptr ? std::clamp(me->m_ICCardData.m_PlayerStatus.GetLeagueGroup(), 0, 6) : 0;
    if (group < r.MinLeague) {
        return 0;
    }
    // A player without a card is turned away, but having no player at all is let through, so the
    // question can also be asked before anyone has entered.
    if (me != nullptr && Game_IsICCardUser() == 0) {
        return 0;
    }
    *flag = eventkit::OpenThisHour(r.hourOpen, useNow != 0) ? 1 : 0;
    return *flag;
}

int32_t CChallengeEvent::IsOpen(int32_t useNow, int32_t dateOnly) const
{
    if (!CurrentInWindow()) {
        return 0;
    }
    if (dateOnly != 0) {
        return 1;
    }
    // Conditions writes the flag only when it gets as far as the opening hours, so it has to start
    // at 0.
    int32_t flag = 0;
    return Conditions(useNow, &flag) != 0 ? flag : 0;
}

int32_t CChallengeEvent::GetPointRate(int32_t group) const
{
    int32_t flag = 0;
    // The table has six rates, for groups 0 to 5. The league group is clamped to 6 elsewhere, and
    // group 6 gets the neutral 100 here.
    if (!CurrentInWindow() || Conditions(0, &flag) == 0 || group < 0 || group > 5) {
        return 100;
    }
    return m_Info.PointRate[group];
}

int32_t CChallengeEvent::IsChallengeQuiz(int32_t quizKind, int32_t genre) const
{
    int32_t flag = 0;
    if (!CurrentInWindow() || Conditions(0, &flag) == 0) {
        return 0;
    }
    if (m_Info.Type == 0) {
        return genre == 8 ? 1 : 0;
    }
    // Types 1 to 14 each stand for one quiz kind, 16 to 29: type 3 accepts kind 18. Type 0 above
    // goes by the genre instead and ignores the kind.
    return m_Info.Type >= 1 && m_Info.Type <= 14 && quizKind == 15 + m_Info.Type ? 1 : 0;
}

int32_t CChallengeEvent::GetText(PnString& out, int32_t index, int32_t kind, int32_t item)
{
    // Cleared first, so the caller holds an empty text on every path that returns 0.
    out = PnString();
    if (index < 0 || index >= CHALLENGE_EVENT_ENTRIES) {
        return 0;
    }
    CIniFile ini;
    // The file is read anew for each text. The record and the texts of the current challenge stay
    // as they are.
    if (!LoadAccepted(ini, m_Entries[index])) {
        return 0;
    }
    static const char* const kKeys[4] = {"Description", "RankDescription", "RuleDescription", "BonusDescription"};
    char key[40];
    if (kind >= 0 && kind < 4) {
        snprintf(key, sizeof key, "%s", kKeys[kind]);
    } else if (kind == 4) {
        // Items have a text per sex and count from 1 in the file: item 0 reads ItemDescriptionM01
        // or ItemDescriptionF01.
        snprintf(key, sizeof key, "ItemDescription%s%02d", OwnSex() == 0 ? "M" : "F", item + 1);
    } else {
        return 0;
    }
    // Tells a missing key from an empty one: the first returns 0, the second returns 1 with an
    // empty text.
    if (ini.FindKey(kSection, key) == nullptr) {
        return 0;
    }
    std::vector<char> text(16384);
    WzMisc::UnescapeText(ini.GetString(kSection, key, ""), text.data(), int32_t(text.size()));
    out = text.data();
    return 1;
}

int32_t CChallengeEvent::GetCurrentText(PnString& out, int32_t kind, int32_t item)
{
    if (!CurrentInWindow()) {
        out = PnString();
        return 0;
    }
    return GetText(out, m_iCurrent, kind, item);
}

int32_t CChallengeEvent::CheckVersions(int32_t index)
{
    TSPCHALLENGE_INFO record;
    // CheckEventFile comes first and removes a refused file. LoadEvent fills a local record, but
    // it also replaces the name and description texts held by this task.
    if (CheckEventFile(index) == 0 || LoadEvent(&record, index) == 0) {
        return 0;
    }
    // An item or costume version of 0 asks for nothing and is skipped. The title version is passed
    // on even when it is 0.
    if ((record.ItemVersion != 0 && !ItemMgr_CheckTableVersion(record.ItemVersion)) ||
        (record.CostumeVersion != 0 && ChrCosMgr_IsFileVersionAtLeast(record.CostumeVersion) == 0) ||
        NickNameMgr_CheckVersion(record.TitleVersion) == 0) {
        return 0;
    }
    return record.loaded;
}

std::string CChallengeEvent::BannerPath(const ChallengeEventEntry& e)
{
    // A banner number picks a picture from the game's own data, offset by 15: banner 1 reads
    // chevent_banner16.dat. With 0 the picture comes from the event's own .dat file.
    return e.banner != 0 ? FilePath("../../data/event/chevent/chevent_banner%2d.dat", e.banner + 15)
                         : DatPath(e.number);
}

HyTexture* CChallengeEvent::GetBanner(int32_t index, int32_t slot)
{
    if (index < 0 || index >= CHALLENGE_EVENT_ENTRIES || slot < 0 || slot > 2) {
        return nullptr;
    }
    const std::string path = BannerPath(m_Entries[index]);
    // The cache goes by slot alone, not by entry. To get another entry's picture in the same slot,
    // ReleaseBanners must be called first.
    if (m_pBanners[slot] != nullptr) {
        return m_pBanners[slot];
    }
    if (!WzMisc::FileExists(SysRoot_Path(path).c_str())) {
        return nullptr;
    }
    CPackFile pack;
    if (pack.OpenRead(path.c_str()) == 0) {
        return nullptr;
    }
    uint32_t size = 0;
    // The size is read only after the pack has been verified and is known to have the entry. A
    // size of 0 counts as refused.
    if (pack.Verify() != 0 && pack.GetEntryCount() > uint32_t(slot) && (size = pack.GetEntrySize(uint32_t(slot))) > 0) {
        // Allocated without throwing, because the size comes from the file. If there is no memory
        // the slot stays empty.
        std::unique_ptr<uint8_t[]> bytes(new (std::nothrow) uint8_t[size]);
        if (bytes && pack.ReadEntry(uint32_t(slot), bytes.get(), size) != 0) {
            m_pBanners[slot] = new HyTexture(bytes.get(), size);
            Bank_SettleTexture(m_pBanners[slot]); // before the bytes go
        }
    } else {
        DebugLog("[CChallengeEvent::GetBanner] %s refused", path.c_str());
    }
    pack.Close();
    // Null after any failure above. Since the slot is still empty, the next call tries the file
    // again.
    return m_pBanners[slot];
}

HyTexture* CChallengeEvent::GetCurrentBanner(int32_t slot)
{
    return CurrentInWindow() ? GetBanner(m_iCurrent, slot) : nullptr;
}

void CChallengeEvent::ReleaseBanners(int32_t slot)
{
    for (int32_t i = 0; i < 3; ++i) {
        if ((slot == -1 || slot == i) && m_pBanners[i] != nullptr) {
            Bank_KillObject(m_pBanners[i]);
            // Emptied so that GetBanner loads the picture again instead of handing out the killed
            // one.
            m_pBanners[i] = nullptr;
        }
    }
}

CChallengeEvent* SpChallenge_Get() { return g_pChallenge; }

// The result of new is not kept here: the constructor stores the task in g_pChallenge and hands
// the parent to PnTask.
void SpChallenge_Create(PnTask* parent) { new CChallengeEvent(parent); }
void ChallengeEvent_Create(PnTask* parent) { SpChallenge_Create(parent); }

void SpChallenge_Reload()
{
    if (g_pChallenge != nullptr) {
        g_pChallenge->Reload();
    }
}
void ChallengeEvent_SelectToday() { SpChallenge_Reload(); }

void SpChallenge_Kill()
{
    if (g_pChallenge != nullptr) {
        // The pointer is left alone here. It goes to null in the destructor, and until then the
        // other functions still reach the task.
        g_pChallenge->Kill();
    }
}

TSPCHALLENGE_INFO* SpChallenge_GetInfo() { return g_pChallenge != nullptr ? g_pChallenge->GetInfo() : nullptr; }

int32_t SpChallenge_LoadInfo(int32_t number, TSPCHALLENGE_INFO* out)
{
    if (g_pChallenge == nullptr) {
        return 0;
    }
    // The result is dropped, so the 1 returned means only that the manager exists. Callers look at
    // the record's loaded field, as SpChallenge_GetPrize does. Reading another number this way
    // also changes what SpChallenge_GetName and the description functions return.
    g_pChallenge->LoadEvent(out, number - 1);
    return 1;
}

int32_t SpChallenge_IsOpen(int32_t useNow, int32_t dateOnly)
{
    return g_pChallenge != nullptr ? g_pChallenge->IsOpen(useNow, dateOnly) : 0;
}
int32_t SpChallenge_IsOpen() { return SpChallenge_IsOpen(0, 0); }

int32_t SpChallenge_GetPointRate(int32_t group)
{
    return g_pChallenge != nullptr ? g_pChallenge->GetPointRate(group) : 100;
}

int32_t SpChallenge_IsChallengeQuiz(int32_t quizKind, int32_t genre)
{
    return g_pChallenge != nullptr ? g_pChallenge->IsChallengeQuiz(quizKind, genre) : 0;
}

int32_t SpChallenge_GetTextByNo(PnString& out, int32_t number, int32_t kind, int32_t item)
{
    if (g_pChallenge == nullptr) {
        out = PnString();
        return 0;
    }
    return g_pChallenge->GetText(out, number - 1, kind, item);
}
int32_t SpChallenge_GetText(PnString& out, int32_t number, int32_t kind, int32_t item)
{
    return SpChallenge_GetTextByNo(out, number, kind, item);
}
// With two integers this reads the current challenge and only while its dates hold. The form with
// three takes a list number and doesn't look at the dates.
int32_t SpChallenge_GetText(PnString& out, int32_t kind, int32_t item)
{
    if (g_pChallenge == nullptr) {
        out = PnString();
        return 0;
    }
    return g_pChallenge->GetCurrentText(out, kind, item);
}

int32_t SpChallenge_CheckVersions(int32_t number)
{
    return g_pChallenge != nullptr ? g_pChallenge->CheckVersions(number - 1) : 0;
}

const char* SpChallenge_GetName() { return g_pChallenge != nullptr ? g_pChallenge->m_Name.GetText() : ""; }
const char* SpChallenge_GetRankingDescription()
{
    return g_pChallenge != nullptr ? g_pChallenge->m_RankingDescription.GetText() : "";
}

const char* SpChallenge_GetDescription()
{
    return g_pChallenge != nullptr ? g_pChallenge->m_Description.GetText() : "";
}

HyTexture* SpChallenge_GetBanner(int32_t number, int32_t slot)
{
    return g_pChallenge != nullptr ? g_pChallenge->GetBanner(number - 1, slot) : nullptr;
}
HyTexture* SpChallenge_GetCurrentBanner(int32_t slot)
{
    return g_pChallenge != nullptr ? g_pChallenge->GetCurrentBanner(slot) : nullptr;
}
void SpChallenge_ReleaseBanners(int32_t slot)
{
    if (g_pChallenge != nullptr) {
        g_pChallenge->ReleaseBanners(slot);
    }
}

// ---- the names other screens call them by

HyTexture* SpChallenge_GetTexture(int32_t number, int32_t i) { return SpChallenge_GetBanner(number, i); }
HyTexture* SpChallenge_GetTexture(int32_t i) { return SpChallenge_GetCurrentBanner(i); }
void SpChallenge_ReleaseTexture(int32_t i) { SpChallenge_ReleaseBanners(i); }

// The current challenge's period (volume 0, or its own volume): its volume, 0 without one.
int32_t SpChallenge_GetInfo(int32_t volume, SpChallengeInfo* out)
{
    const TSPCHALLENGE_INFO* info = SpChallenge_GetInfo();
    // Asks whether the record is loaded, not whether its dates hold, so a period that is already
    // over is still reported.
    if (info == nullptr || info->loaded == 0 || (volume != 0 && volume != info->Vol)) {
        return 0;
    }
    if (out != nullptr) {
        *out = {info->StartDate, info->StartTime, info->EndDate, info->EndTime};
    }
    return info->Vol;
}

// ---- what the game asks of the challenge's record

namespace {
int32_t g_cpuCount = 0; // the CPU seats of the last challenge match
} // namespace

// The current challenge's ratio table of the VS (one per VS 0-2), row of the match league, column of
// the kind (0-13 for kinds 16-29); 0 without a challenge.
int32_t SpChallenge_GetKindWeight(int32_t vs, int32_t league, int32_t kind)
{
    const TSPCHALLENGE_INFO* info = SpChallenge_GetInfo();
    return info != nullptr && info->loaded != 0 ? info->GetQuizTypeRatio(vs, league, kind) : 0;
}

// Recorded for a match the player entered for the challenge; a plain match records none.
void SpChallenge_SetCpuCount(int32_t entry, int32_t cpus) { g_cpuCount = entry != 0 ? cpus : 0; }
int32_t SpChallenge_GetCpuCount() { return g_cpuCount; }

// The item a final rank of a volume earns for the own character, with the description of its row.
int32_t SpChallenge_GetPrize(int32_t volume, int32_t rank, ItemPrize* out)
{
    TSPCHALLENGE_INFO record;
    // The volume is used as the number in the base list, counting from 1, and is not compared with
    // the record's Vol. The loaded field is tested because SpChallenge_LoadInfo returns 1 even
    // when the file was refused.
    if (out == nullptr || SpChallenge_LoadInfo(volume, &record) == 0 || record.loaded == 0) {
        return 0;
    }
    // First asked for the row, because the description is filed by row: row 2 leads to
    // ItemDescriptionM03 or ItemDescriptionF03.
    const int32_t row = record.GetItemByRank(rank, 0, 1);
    if (row < 0) {
        return 0;
    }
    *out = ItemPrize();
    out->kind = record.GetItemByRank(rank, 1, 0);
    out->id = record.GetItemByRank(rank, 0, 0);
    PnString text;
    // A prize without a description is still a prize: the comment stays as reset and the function
    // returns 1. A longer text is cut to the size of the field.
    if (SpChallenge_GetText(text, volume, 4, row) != 0 && text.GetText() != nullptr) {
        snprintf(out->comment, sizeof out->comment, "%s", text.GetText());
    }
    return 1;
}

// The current challenge's text of a kind while its dates hold ("" outside them).
const char* SpChallenge_GetDescription(int32_t kind)
{
    // The returned pointer leads into this one shared text, so the next call, whatever its kind,
    // replaces it. Copy the text to keep two at once.
    static PnString text;
    SpChallenge_GetText(text, kind, 0);
    return text.GetText() != nullptr ? text.GetText() : "";
}
