// advlogo.cpp -- the advertisement logo's parameters: the newer of the shipped and delivered
// advlogo35.ini, today's entry for this store and its pack's four files
#include "screens/attract/advlogo.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/debuglog.h"
#include "app/misc/calendar.h"
#include "app/sysinfo.h"
#include "displays/ingame/attractstate.h"
#include "framework/heap/vqheap.h"
#include "host/sysroot.h"
#include "quizdata/packfile.h"
#include "resource/inifile.h"

namespace {

// Picks one advertisement entry for today and this store and holds its pack's four files in memory
// from AdvLogo_Create to AdvLogo_Delete. The constructor chooses a setting file by version,
// InitFromFile parses its sections, AppliesOn and FindPack sift them, and LoadPack fills m_pFiles.
// The result lives in one global object, which the getters read, answering null or 0 while it does
// not exist. The attract state reaches the files through the LogoData callback, registered on
// creation and withdrawn before the object is deleted.
constexpr char kShipped[] = "../../data/advlogo/advlogo35.ini";
constexpr char kDelivered[] = "/home/disk1//share/conf/advlogo35.ini";
constexpr char kDeliveredPacks[] = "/home/disk1//share/fdc/";
constexpr char kShippedPacks[] = "../../data/advlogo/";
// m_pFiles, file and size are declared in the header with a literal 4, so raising this alone would
// run past them.
constexpr int32_t kPackEntries = 4;

CAdvLogoParam* g_pAdvLogo = nullptr;

void ReadList(CIniFile& ini, const char* section, const char* key, int32_t* out, int32_t n)
{
    CIniList list;
    list.Split(ini.GetString(section, key, ""), ' ');
    for (int32_t i = 0; i < n; ++i) {
        out[i] = list.GetInt(i, 0);
    }
}

void ReadText(CIniFile& ini, const char* section, const char* key, char* out)
{
    // Cuts the text to 99 characters and a terminator; out must hold 100 bytes, as packfile and
    // each file[k] do.
    std::snprintf(out, 100, "%s", ini.GetString(section, key, ""));
}

// Reads section `name` into e; 0 when a required key is missing.
int32_t ReadEntry(CIniFile& ini, const char* name, AdvLogoEntry& e)
{
    static const char* const kRequired[] = {"ver", "downid", "start", "end", "titlemsg", "packfile", "packsize"};
    // The keys are checked before anything is written, so a refused section leaves e as it was.
    // The other keys are optional and read as 0 or empty.
    for (const char* key : kRequired) {
        if (ini.HasKey(name, key) == 0) {
            return 0;
        }
    }
    e.ver = ini.GetInt(name, "ver", 0);
    e.downid = ini.GetInt(name, "downid", 0);
    ReadList(ini, name, "start", e.start, 3);
    ReadList(ini, name, "end", e.end, 3);
    ReadList(ini, name, "place", e.place, 64);
    ReadList(ini, name, "group", e.group, 64);
    e.titlemsg = ini.GetInt(name, "titlemsg", 0);
    e.vnoid = ini.GetInt(name, "vnoid", 0);
    e.vnoframe = ini.GetInt(name, "vnoframe", 0);
    e.monthseframe = ini.GetInt(name, "monthseframe", 0);
    ReadText(ini, name, "packfile", e.packfile);
    e.packsize = ini.GetInt(name, "packsize", 0);
    for (int32_t k = 0; k < kPackEntries; ++k) {
        char key[8];
        std::snprintf(key, sizeof key, "file%d", k);
        ReadText(ini, name, key, e.file[k]);
        std::snprintf(key, sizeof key, "size%d", k);
        e.size[k] = ini.GetInt(name, key, 0);
    }
    return 1;
}

// (y, m, d) compared as one number.
int64_t Key(int64_t y, int64_t m, int64_t d) { return (y * 100 + m) * 100 + d; }

// The pack of an entry: the delivered copy with exactly its size, else the shipped one; "" none.
std::string FindPack(const AdvLogoEntry& e)
{
    if (e.packfile[0] == 0 || std::strchr(e.packfile, '/') != nullptr) {
        return ""; // a pack name is a plain file name
    }
    const std::string delivered = std::string(kDeliveredPacks) + e.packfile;
    struct stat st;
    // The size must match exactly, so a delivered copy of another length is passed over and the
    // shipped one gets its turn.
    if (stat(SysRoot_Path(delivered.c_str()).c_str(), &st) == 0 && st.st_size == e.packsize) {
        return delivered;
    }
    const std::string shipped = std::string(kShippedPacks) + e.packfile;
    if (stat(shipped.c_str(), &st) == 0 && st.st_size == e.packsize) {
        return shipped;
    }
    return "";
}

const void* LogoData(int32_t n) { return AdvLogo_GetFile(n); }

} // namespace

CAdvLogoParam::CAdvLogoParam()
{
    const int32_t shipped = GetVersion(kShipped);
    const int32_t delivered = GetVersion(kDelivered);
    const int32_t newest = shipped > delivered ? shipped : delivered;
    // m_iVersion is still 0 here, so when neither file has a version nothing is read and the
    // object stays empty.
    if (newest != m_iVersion) {
        const bool deliveredFirst = delivered >= shipped;
        // Equal versions favour the delivered file. With shipped 3 and delivered 12, the delivered
        // one is tried first, and the shipped one only if that returns non-zero; m_iVersion then
        // tells the file read last, not the newest.
        if (InitFromFile(deliveredFirst ? kDelivered : kShipped) != 0) {
            InitFromFile(deliveredFirst ? kShipped : kDelivered);
        }
    }
}

CAdvLogoParam::~CAdvLogoParam() { FreeFiles(); }

void CAdvLogoParam::FreeFiles()
{
    for (void*& f : m_pFiles) {
        if (f != nullptr) {
            VqHeapFree(f);
            f = nullptr;
        }
    }
}

int32_t CAdvLogoParam::GetVersion(const char* path)
{
    CIniFile ini;
    if (ini.LoadSharedIfPresent(path) == 0) {
        return 0;
    }
    if (ini.HasKey("Const", "version") == 0) {
        DebugLog("CAdvLogoParam getver error from file.");
        return 0;
    }
    return ini.GetInt("Const", "version", 0);
}

int32_t CAdvLogoParam::AppliesOn(const AdvLogoEntry& e, int32_t today, int32_t prefecture, int32_t group)
{
    const int32_t y = today / 10000, m = today / 100 % 100, d = today % 100;
    const bool always = e.start[0] == 9999 && e.start[1] == 99 && e.start[2] == 99;
    if (!always) {
        if (e.start[0] == 9999 || e.start[1] == 0) {
            return 0;
        }
        // A 0 stands for a value next to today's: on 20261218, start 0/12/0 becomes 20251217 and
        // end 0/12/0 becomes 20271219. The results are only compared, so a day of 0 on the first
        // of a month needs no calendar correction.
        const int64_t start =
            Key(e.start[0] == 0 ? y - 1 : e.start[0], e.start[1], e.start[2] == 0 ? d - 1 : e.start[2]);
        const int64_t end = Key(e.end[0] == 0 ? y + 1 : e.end[0], e.end[1], e.end[2] == 0 ? d + 1 : e.end[2]);
        if (start > Key(y, m, d) || end < Key(y, m, d)) {
            return 0;
        }
    }
    bool anyListed = false;
    for (int32_t i = 0; i < 64; ++i) {
        // One match in either list is enough. Zero slots are skipped, so an unknown prefecture or
        // group of 0 matches nothing.
        if ((e.place[i] != 0 && e.place[i] == prefecture) || (e.group[i] != 0 && e.group[i] == group)) {
            return 1;
        }
        anyListed = anyListed || e.place[i] != 0 || e.group[i] != 0;
    }
    // With both lists empty the entry is for every store; with anything listed, reaching this
    // point means the store is not among them.
    return anyListed ? 0 : 1;
}

int32_t CAdvLogoParam::InitFromFile(const char* path)
{
    CIniFile ini;
    if (ini.LoadSharedIfPresent(path) == 0 || ini.HasKey("Const", "version") == 0) {
        return -1;
    }
    m_iVersion = ini.GetInt("Const", "version", 0);
    DebugLog("CAdvLogoParam InitFromFile < %s > %d", path, m_iVersion);
    std::memset(&m_Current, 0, sizeof m_Current);
    std::memset(m_Entries, 0, sizeof m_Entries);
    for (int32_t i = 0; i < ENTRIES; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "advlogo%02d", i);
        // Section numbers may have gaps: an absent section leaves its entry zeroed, and the empty
        // packfile makes the search below skip it.
        if (ini.FindSection(name) != nullptr && ReadEntry(ini, name, m_Entries[i]) == 0) {
            std::memset(&m_Entries[i], 0, sizeof m_Entries[i]);
        }
    }
    const int32_t today = WzMisc::GetUintDay();
    const char* region = SysInfo_GetRegion0();
    const int32_t prefecture = region != nullptr ? std::atoi(region) : 0;
    // The returned value itself is the group number; it is not followed as an address.
    const int32_t group = int32_t(reinterpret_cast<intptr_t>(SysInfo_GetGroupId()));
    for (const AdvLogoEntry& e : m_Entries) {
        if (e.packfile[0] == 0 || AppliesOn(e, today, prefecture, group) == 0) {
            continue;
        }
        const std::string pack = FindPack(e);
        if (pack.empty()) {
            continue;
        }
        // LoadPack checks the pack against m_Current.size, so the entry must be copied first.
        m_Current = e;
        FreeFiles();
        // The first entry that applies and has a pack ends the search, even if LoadPack then
        // refuses the pack; later entries are not tried.
        return LoadPack(pack.c_str());
    }
    return 1;
}

// The pack's four entries, each of its listed size; a pack refused part-way keeps none of them
// (the model would otherwise be built from a mixed set).
int32_t CAdvLogoParam::LoadPack(const char* path)
{
    CPackFile pack;
    if (pack.OpenRead(path) == 0) {
        return 0;
    }
    const uint32_t count = pack.GetEntryCount();
    if (count != uint32_t(kPackEntries)) {
        DebugLog("error: 確認: 個数がおかしい %d != %d\n", int32_t(count), kPackEntries);
        pack.Close();
        return 1;
    }
    for (int32_t k = 0; k < kPackEntries; ++k) {
        const uint32_t size = pack.GetEntrySize(uint32_t(k));
        // Entries are matched by position and size; the names in m_Current.file are not compared.
        // A sizeN key left out reads as 0 and so refuses the pack.
        if (size != uint32_t(m_Current.size[k]) || size == 0) {
            DebugLog("error: 確認: サイズがおかしい %d != %d\n", int32_t(size), m_Current.size[k]);
            FreeFiles();
            pack.Close();
            return 1;
        }
        m_pFiles[k] = VqHeapAlloc(size);
        if (m_pFiles[k] == nullptr || pack.ReadEntry(uint32_t(k), m_pFiles[k], size) == 0) {
            DebugLog("error: 確認: 展開がおかしい(%d個め)\n", k);
            FreeFiles();
            pack.Close();
            return 1;
        }
    }
    pack.Close();
    return 0;
}

void AdvLogo_Create()
{
    if (g_pAdvLogo == nullptr) {
        g_pAdvLogo = new CAdvLogoParam;
        AttractState_SetLogoData(LogoData);
    }
}

void AdvLogo_Delete()
{
    // The callback is withdrawn before the files it hands out are freed.
    AttractState_SetLogoData(nullptr);
    delete g_pAdvLogo;
    g_pAdvLogo = nullptr;
}

// The object keeps ownership: the pointer is good only until AdvLogo_Delete or the next load frees
// the file.
const void* AdvLogo_GetFile(int32_t index)
{
    return g_pAdvLogo != nullptr && index >= 0 && index < kPackEntries ? g_pAdvLogo->m_pFiles[index] : nullptr;
}
// Also 0 when no entry was chosen, as m_Current is then all zero.
int32_t AdvLogo_GetTitleMsgFrame() { return g_pAdvLogo != nullptr ? g_pAdvLogo->m_Current.titlemsg : 0; }
int32_t AdvLogo_GetMonthSeFrame() { return g_pAdvLogo != nullptr ? g_pAdvLogo->m_Current.monthseframe : 0; }
CAdvLogoParam* AdvLogo_Get() { return g_pAdvLogo; }
