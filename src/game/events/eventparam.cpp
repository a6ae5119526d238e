// eventparam.cpp -- the delivered event list and its records: reading the list and the
// configurations, unpacking the packages, the schedule and target-area tests, the event choice and
// the table accessors
//
// List "event35.ini":            configuration "<name>.conf":
//   [Status]  version = n          [Const] version id spgver itemver cosver topnickid name area1-5
//   [EventParam] type = a n b              start end entry titledds0-4 message0-9 detail0-4 ...
//                0 .. n-1 = v0 v1 name id  [<table>] type = a rows columns; 0 .. rows-1 = values
// Index: [time] [texts] [reading a configuration] [record] [list] [free functions]
#include "game/events/eventparam.h"

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "app/debuglog.h"
#include "app/misc/calendar.h"
#include "app/misc/text.h"
#include "app/sysinfo.h"
#include "framework/file/vqfileserver.h"
#include "graphicscore/jbrandom.h"
#include "host/runner.h"
#include "host/sysroot.h"
#include "network/system/net_time.h"
#include "resource/inifile.h"
#include "system/downloadctl.h"

namespace {

CEventParamMgr* g_pMgr = nullptr;

// A list that declares more events than this is taken as this many (each record is some 40 KB).
constexpr int32_t kMaxEvents = 1000;

std::string Fmt(const char* fmt, const char* a, const char* b = "")
{
    char buf[1024];
    snprintf(buf, sizeof buf, fmt, a, b);
    return buf;
}

std::string PackagePath(const char* name) { return Fmt(EVENT_PACKAGE_FMT, name); }
std::string PatchPath(const char* name) { return std::string(EVENT_DIR) + name + ".conf"; }
std::string PackagedConfPath(const char* name) { return std::string(EVENT_DIR) + name + "/" + name + ".conf"; }

int32_t Exists(const std::string& sysPath)
{
    FILE* f = fopen(SysRoot_Path(sysPath).c_str(), "rb");
    if (f == nullptr) {
        return 0;
    }
    fclose(f);
    return 1;
}

void Copy(char* dst, size_t size, const char* src) { snprintf(dst, size, "%s", src != nullptr ? src : ""); }

} // namespace

// ---- [time]
uint32_t EventTime_GetNow()
{
    CNetTimeValue t;
    t.SetNow();
    const NetTm tm = t.GetLocalTm();
    const int32_t v = tm.hour * 100 + tm.min;
    return uint32_t(tm.hour < 7 ? v + 2400 : v);
}

// ---- [texts]
namespace {

// How the parts of an assembled text take their line breaks.
enum BreakRule {
    BREAK_NONEMPTY, // non-empty parts before the last
    BREAK_PRESENT,  // parts before the last whose key exists, also when empty
    BREAK_ALWAYS,   // every part before the last
};

// Joins the parts keyFmt % (first .. first + count - 1), unescaped, into out.
void JoinParts(CIniSection* s, const char* keyFmt, int32_t first, int32_t count, BreakRule rule, char* out, size_t size,
               int32_t breaks = -1)
{
    out[0] = '\0';
    if (breaks < 0) {
        breaks = count - 1;
    }
    size_t used = 0;
    for (int32_t i = 0; i < count; ++i) {
        char key[32];
        snprintf(key, sizeof key, keyFmt, first + i);
        CIniKey* k = s != nullptr ? s->FindKey(key) : nullptr;
        char part[1024];
        part[0] = '\0';
        if (k != nullptr) {
            WzMisc::UnescapeText(k->m_pValue != nullptr ? k->m_pValue : "", part, int32_t(size < 1024 ? size : 1024));
        }
        const bool brk = i < breaks && (rule == BREAK_ALWAYS || (rule == BREAK_PRESENT && k != nullptr) ||
                                        (rule == BREAK_NONEMPTY && part[0] != '\0'));
        used += size_t(snprintf(out + used, size - used, "%s%s", part, brk ? "\n" : ""));
        if (used >= size) {
            out[size - 1] = '\0';
            return;
        }
    }
}

// Up to n integers of a space-separated value; missing fields 0. A missing key leaves out as it is.
void ReadInts(CIniSection* s, const char* key, int32_t* out, int32_t n)
{
    CIniKey* k = s != nullptr ? s->FindKey(key) : nullptr;
    if (k == nullptr) {
        return;
    }
    CIniList list;
    list.Split(k->m_pValue, ' ');
    for (int32_t i = 0; i < n; ++i) {
        out[i] = list.GetInt(i, 0);
    }
}

void ReadInt(CIniSection* s, const char* key, int32_t* out) { ReadInts(s, key, out, 1); }

} // namespace

// ---- [reading a configuration]
namespace {

struct TableRow {
    const char* section;
    size_t offset; // into EventConf
    int32_t capacity;
};
#define EVENT_TABLE(name, field)                                                                                       \
    {                                                                                                                  \
        name, offsetof(EventConf, field), int32_t(sizeof(EventConf::field) / 4)                                        \
    }
const TableRow kTables[] = {
    EVENT_TABLE("QuizNum_Tbl", quizNum),
    EVENT_TABLE("TargetScore_Tbl", targetScore),
    EVENT_TABLE("QuizTypeRatio_Tbl", quizTypeRatio),
    EVENT_TABLE("QuizLevel_Tbl", quizLevel),
    EVENT_TABLE("QueLvRatio_City_Tbl", queLvRatio[0]),
    EVENT_TABLE("QueLvRatio_Panorama_Tbl", queLvRatio[1]),
    EVENT_TABLE("QueLvRatio_Storm_Tbl", queLvRatio[2]),
    EVENT_TABLE("QueLvRatio_Sky_Tbl", queLvRatio[3]),
    EVENT_TABLE("QueLvRatio_Space_Tbl", queLvRatio[4]),
    EVENT_TABLE("QueLvRatioSpG_City_Tbl", queLvRatioSpG[0]),
    EVENT_TABLE("QueLvRatioSpG_Panorama_Tbl", queLvRatioSpG[1]),
    EVENT_TABLE("QueLvRatioSpG_Storm_Tbl", queLvRatioSpG[2]),
    EVENT_TABLE("QueLvRatioSpG_Sky_Tbl", queLvRatioSpG[3]),
    EVENT_TABLE("QueLvRatioSpG_Space_Tbl", queLvRatioSpG[4]),
    EVENT_TABLE("GenreRatio_Tbl", genreRatioTbl),
    EVENT_TABLE("area2league_Tbl", area2league),
    EVENT_TABLE("title_Tbl", titleTbl),
    EVENT_TABLE("item_Tbl", itemTbl),
    EVENT_TABLE("resultitem_Tbl", resultItemTbl),
    EVENT_TABLE("vscom_Tbl", vscomTbl),
};
#undef EVENT_TABLE

// "type" = a rows columns; rows "0" .. rows-1 of columns values, stored row after row.
void ReadTable(CIniFile& ini, const TableRow& t, EventConf& c)
{
    CIniSection* s = ini.FindSection(t.section);
    CIniKey* type = s != nullptr ? s->FindKey("type") : nullptr;
    if (type == nullptr) {
        return;
    }
    CIniList head;
    head.Split(type->m_pValue, ' ');
    const int32_t rows = head.GetInt(1, 0), cols = head.GetInt(2, 0);
    if (rows <= 0 || cols <= 0) {
        return;
    }
    int32_t* table = reinterpret_cast<int32_t*>(reinterpret_cast<char*>(&c) + t.offset);
    for (int32_t r = 0; r < rows && int64_t(r) * cols < t.capacity; ++r) {
        char key[16];
        snprintf(key, sizeof key, "%d", r);
        CIniKey* k = s->FindKey(key);
        CIniList row;
        row.Split(k != nullptr ? k->m_pValue : "", ' ');
        for (int32_t col = 0; col < cols && int64_t(r) * cols + col < t.capacity; ++col) {
            table[r * cols + col] = row.GetInt(col, 0);
        }
    }
}

// The per-row texts of item_mesTbl / resultitem_mesTbl: "b%d_%d" and "g%d_%d", lines 1-4.
void ReadRowTexts(CIniFile& ini, const char* section, int32_t step, int32_t base, char (*out)[2][256])
{
    CIniSection* s = ini.FindSection(section);
    for (int32_t row = 0; row < 10; ++row) {
        for (int32_t sex = 0; sex < 2; ++sex) {
            char fmt[32];
            snprintf(fmt, sizeof fmt, "%c%d_%%d", sex == 0 ? 'b' : 'g', base + row * step);
            JoinParts(s, fmt, 1, 4, BREAK_ALWAYS, out[row][sex], 256);
        }
    }
}

void ReadConst(CIniSection* s, const char* name, EventConf& c)
{
    static const struct {
        const char* key;
        size_t offset;
    } kInts[] = {
        {"version", offsetof(EventConf, version)}, {"id", offsetof(EventConf, id)},
        {"itemver", offsetof(EventConf, itemver)}, {"spgver", offsetof(EventConf, spgver)},
        {"cosver", offsetof(EventConf, cosver)},   {"topnickid", offsetof(EventConf, topnickid)},
        {"lowrank", offsetof(EventConf, lowrank)}, {"lowleague", offsetof(EventConf, lowleague)},
        {"mailflg", offsetof(EventConf, mailflg)}, {"ultrase", offsetof(EventConf, ultrase)},
        {"start", offsetof(EventConf, start)},     {"end", offsetof(EventConf, end)},
    };
    for (const auto& k : kInts) {
        ReadInt(s, k.key, reinterpret_cast<int32_t*>(reinterpret_cast<char*>(&c) + k.offset));
    }
    if (CIniKey* k = s->FindKey("name")) {
        Copy(c.title, sizeof c.title, k->m_pValue);
    }
    for (int32_t i = 0; i < EVENT_AREAS; ++i) {
        char key[16];
        snprintf(key, sizeof key, "area%d", i + 1);
        if (CIniKey* k = s->FindKey(key)) {
            Copy(c.areaName[i], sizeof c.areaName[i], k->m_pValue);
        }
        snprintf(key, sizeof key, "titledds%d", i);
        if (CIniKey* k = s->FindKey(key)) {
            snprintf(c.titledds[i], sizeof c.titledds[i], "%s/%s", name, k->m_pValue != nullptr ? k->m_pValue : "");
        }
    }
    int32_t entry[2] = {int32_t(c.entryFrom), int32_t(c.entryTo)};
    ReadInts(s, "entry", entry, 2);
    c.entryFrom = uint32_t(entry[0]);
    c.entryTo = uint32_t(entry[1]);
    JoinParts(s, "message%d", 0, 10, BREAK_NONEMPTY, c.message, sizeof c.message);
    JoinParts(s, "detail%d", 0, 5, BREAK_PRESENT, c.detail, sizeof c.detail);
    JoinParts(s, "selmes%d", 0, 2, BREAK_ALWAYS, c.selmes, sizeof c.selmes);
    ReadInts(s, "needtitle", c.needtitle, 64);
    ReadInts(s, "bantitle", c.bantitle, 64);
    ReadInts(s, "needtitle2", c.needtitle2, 64);
    ReadInts(s, "bantitle2", c.bantitle2, 64);
    if (c.mailflg != 0) {
        JoinParts(s, "mailmes%d", 0, 5, BREAK_ALWAYS, c.mailmes, sizeof c.mailmes);
    }
    for (int32_t g = 0; g < 5; ++g) {
        char key[32];
        snprintf(key, sizeof key, "get%dlim", g + 1);
        ReadInt(s, key, &c.getLimit[g]);
        snprintf(key, sizeof key, "get%dmes%%d", g + 1);
        JoinParts(s, key, 0, 2, BREAK_ALWAYS, c.getMes[g], sizeof c.getMes[g]);
    }
    int32_t area[32];
    memcpy(area, c.tgtarea, sizeof area);
    ReadInts(s, "tgtarea", area, 32);
    memcpy(c.tgtarea, area, sizeof area);
}

void DeriveGenres(EventConf& c)
{
    for (int32_t a = 0; a < EVENT_AREAS; ++a) {
        int32_t rest = 0;
        for (int32_t i = 0; i < 18; ++i) {
            if (i < 8) {
                c.genreRatio[a][i] = c.genreRatioTbl[a][i];
            } else {
                c.genreSubRatio[a][i - 8] = c.genreRatioTbl[a][i];
                rest += c.genreRatioTbl[a][i];
            }
        }
        c.genreRatio[a][8] = rest;
    }
}

} // namespace

int32_t CEventParam::ReadConfFrom(CIniFile& ini)
{
    // The file replaces the whole configuration: a key it omits reads as zero, never as the value
    // of the file read before it.
    memset(&m_Conf, 0, sizeof m_Conf);
    if (CIniSection* s = ini.FindSection("Const")) {
        ReadConst(s, m_szName, m_Conf);
    }
    for (const TableRow& t : kTables) {
        ReadTable(ini, t, m_Conf);
    }
    DeriveGenres(m_Conf);
    ReadRowTexts(ini, "item_mesTbl", 20, 20, m_Conf.itemText);
    ReadRowTexts(ini, "resultitem_mesTbl", 1, 0, m_Conf.resultItemText);
    if (CIniSection* s = ini.FindSection("FloorEvent"); s != nullptr && s->FindKey("type") != nullptr) {
        for (int32_t r = 0; r < EVENT_FLOOR_ROWS; ++r) {
            char key[16];
            snprintf(key, sizeof key, "%d", r);
            ReadInts(s, key, m_Conf.floorEvent[r], EVENT_FLOOR_COLUMNS);
        }
    }
    if (m_Conf.id < EVENT_ID_MIN || m_Conf.id >= EVENT_ID_END) {
        DebugLog("\n\n");
        DebugLog("***** Event ID Err (%d) *******", m_Conf.id);
        DebugLog("\n\n");
        memset(&m_Conf, 0, offsetof(EventConf, floorEvent));
        return 1;
    }
    m_iState = READY;
    DebugLog("\n\n");
    DebugLog("***** Event Param Set Done. *******");
    DebugLog("Id       : %d", m_Conf.id);
    DebugLog("Title    : %s", m_Conf.title);
    DebugLog("Schedule : %d - %d", int32_t(m_Conf.start), int32_t(m_Conf.end));
    DebugLog("***********************************");
    DebugLog("\n\n");
    return 1;
}

int32_t CEventParam::ReadConf(const char* path)
{
    CIniFile ini;
    if (!ini.LoadShared(path)) {
        DebugLog("EventIni conf init error from file.");
        return 0;
    }
    return ReadConfFrom(ini);
}

int32_t CEventParam::ReadConfText(const char* text)
{
    CIniFile ini;
    if (!ini.LoadText(text)) {
        DebugLog("EventIni conf init error from file.");
        return 0;
    }
    return ReadConfFrom(ini);
}

// ---- [record]
CEventParam::CEventParam()
{
    m_iState = EMPTY;
    m_iListId = m_iListValue0 = m_iListValue1 = 0;
    memset(m_szName, 0, sizeof m_szName);
    memset(&m_Conf, 0, sizeof m_Conf);
    memset(m_Pictures, 0, sizeof m_Pictures);
}

CEventParam::~CEventParam() { ReleasePictures(0); }

int32_t CEventParam::SetListLine(const char* value)
{
    CIniList f;
    f.Split(value, ' ');
    const int32_t id = f.GetInt(3, 0);
    if (value == nullptr || id < EVENT_ID_MIN || id >= EVENT_ID_END) {
        return 0;
    }
    m_iListValue0 = f.GetInt(0, 0);
    m_iListValue1 = f.GetInt(1, 0);
    Copy(m_szName, sizeof m_szName, f.GetText(2, ""));
    m_iListId = id;
    DebugLog("%s %d %d %d", m_szName, m_iListId, m_iListValue0, m_iListValue1);
    m_iState = LISTED;
    return 1;
}

namespace {

// The lines a listing command prints.
std::vector<std::string> Lines(const std::string& cmd)
{
    std::vector<std::string> out;
    FILE* p = Cmd_Popen(cmd, "r");
    if (p == nullptr) {
        return out;
    }
    char line[2048];
    while (fgets(line, sizeof line, p) != nullptr) {
        std::string s = line;
        while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) {
            s.pop_back();
        }
        out.push_back(s);
    }
    Cmd_Pclose(p);
    return out;
}

} // namespace

int32_t EventParam_ArchiveStaysInside(const char* archive, int32_t gzip)
{
    const std::string pkg = Cmd_Quote(SysRoot_Path(archive));
    // Refuse the whole archive when one member would land outside the folder (a name that is
    // absolute or climbs with "..", or a link).
    const std::vector<std::string> names = Lines(std::string(gzip != 0 ? "tar ztf " : "tar tf ") + pkg);
    const std::vector<std::string> kinds = Lines(std::string(gzip != 0 ? "tar ztvf " : "tar tvf ") + pkg);
    for (size_t i = 0; i < names.size(); ++i) {
        const char kind = i < kinds.size() && !kinds[i].empty() ? kinds[i][0] : '-';
        if (!VqFileServerNameStaysInside(names[i].c_str()) || kind == 'l' || kind == 'h') {
            DebugLog("Refused package member : %s (%s)", names[i].c_str(), archive);
            return 0;
        }
    }
    return 1;
}

// 1 when the package was unpacked into the event folder.
int32_t CEventParam::Extract(const char* package)
{
    const std::string pkg = Cmd_Quote(SysRoot_Path(package));
    if (EventParam_ArchiveStaysInside(package, 1) == 0) {
        return 0;
    }
    const std::string cmd = "tar zxvf " + pkg + " -C " + Cmd_Quote(SysRoot_Path(EVENT_DIR));
    DebugLog("System Command : %s", cmd.c_str());
    const int status = Cmd_System(cmd);
    if (status != 0) {
        DebugLog("Extract failed (%d) : %s", status, package);
        return 0;
    }
    return 1;
}

void CEventParam::LoadConf()
{
    if (m_iState == EMPTY) {
        return;
    }
    const std::string patch = PatchPath(m_szName);
    if (m_iState == READY) {
        CIniFile ini;
        if (Exists(patch) && ini.LoadShared(patch.c_str()) &&
            uint32_t(ini.GetInt("Const", "version", 0)) > uint32_t(m_Conf.version)) {
            DebugLog("Exist new conffile (patch) : %s", patch.c_str());
            ReadConfFrom(ini);
        }
        return;
    }
    const std::string package = PackagePath(m_szName);
    if (!Exists(package)) {
        return;
    }
    std::string conf = PackagedConfPath(m_szName);
    if (Exists(conf)) {
        DebugLog("Exist conffile : %s", conf.c_str());
    } else if (Extract(package.c_str())) {
        TitleFileCheck();
    }
    if (Exists(patch)) {
        DebugLog("Exist conffile (patch) : %s", patch.c_str());
        conf = patch.substr(0, 999);
    }
    ReadConf(conf.c_str());
}

void CEventParam::TitleFileCheck()
{
    for (int32_t i = 0; i < 10; ++i) {
        char src[256], dst[256];
        snprintf(src, sizeof src, "%stitle30_etc3_%d.ini", EVENT_DIR, i);
        snprintf(dst, sizeof dst, "%stitle30_etc3_ev_%d.ini", EVENT_DIR, i);
        // Most of the ten places hold no file: those are passed over without an open error.
        CIniFile a, b;
        if (!a.LoadSharedIfPresent(src)) {
            continue;
        }
        const int32_t va = a.GetInt("Const", "version", 0);
        const int32_t missing = b.LoadSharedIfPresent(dst) ? 0 : 1;
        const int32_t vb = missing ? 0 : b.GetInt("Const", "version", 0);
        if (!missing && vb >= va) {
            continue;
        }
        DebugLog("CEventParam::TitleFileCheck() : %d || %d → %d", missing, va, vb);
        std::string cmd = "cp -f " + Cmd_Quote(SysRoot_Path(src)) + " " + Cmd_Quote(SysRoot_Path(dst));
        cmd = cmd.substr(0, 1023);
        DebugLog("cmd : %s", cmd.c_str());
        const int status = Cmd_System(cmd);
        if (status != 0) {
            DebugLog("Title file copy failed (%d) : %s", status, src);
        }
    }
}

int32_t CEventParam::RequestDownload()
{
    if (m_iState != LISTED || Exists(PackagePath(m_szName))) {
        return 0;
    }
    DebugLog("Request Download %d %s", m_iListId, m_szName);
    char url[1000];
    DeliverUrl_Event(m_iListId, url, int32_t(sizeof url));
    Deliver_RequestUrl(url);
    return 1;
}

namespace {

int32_t ShopPref() { return WzMisc::ParsePref(SysInfo_GetRegion0()); }

int32_t CodeMatches(uint32_t code, int32_t pref)
{
    if (code >= 1 && code <= 47) {
        return int32_t(code) == pref ? 1 : 0;
    }
    if (code >= 48 && code <= 57) {
        return int32_t(code) - 47 == WzMisc::GetPrefRegion(pref) ? 1 : 0;
    }
    if (code == 58 || code == 59) {
        return int32_t(code) - 57 == WzMisc::GetPrefSide(pref) ? 1 : 0;
    }
    return 0;
}

int32_t TargetMatches(const EventConf& c)
{
    const int32_t pref = ShopPref();
    if (pref <= 0 || pref > 47) {
        return 1;
    }
    int32_t any = 0;
    for (uint32_t code : c.tgtarea) {
        if (code == 0) {
            continue;
        }
        any = 1;
        if (CodeMatches(code, pref)) {
            return 1;
        }
    }
    return any ? 0 : 1;
}

// The prefectures of regions 1-10 and sides 1-2, in the order the pick walks them.
const int8_t kRegionPrefs[10][10] = {
    {40},
    {2, 6, 42, 3, 44, 39},
    {28, 18, 5},
    {26},
    {20, 14, 25},
    {1, 15, 46, 34, 23, 4, 32, 30, 37},
    {16, 41, 22, 9, 33, 35, 47},
    {10, 36, 45, 29, 24},
    {27, 12, 7, 19},
    {38, 21, 31, 17, 8, 43, 13, 11},
};
const int8_t kSidePrefs[2][30] = {
    {40, 2, 6, 42, 3, 44, 39, 28, 18, 5, 26, 20, 14, 25, 46, 34, 23, 32},
    {1, 15, 4, 30, 37, 16, 41, 22, 9, 33, 35, 47, 10, 36, 45, 29, 24, 27, 12, 7, 19, 38, 21, 31, 17, 8, 43, 13, 11},
};

} // namespace

int32_t CEventParam::IsTargetShop() const { return TargetMatches(m_Conf); }

int32_t CEventParam::IsOpen() const
{
    if (!IsReady() || !TargetMatches(m_Conf)) {
        return 0;
    }
    const uint32_t today = uint32_t(WzMisc::GetUintDay()), now = EventTime_GetNow();
    return m_Conf.start <= today && today <= m_Conf.end && m_Conf.entryFrom <= now && now < m_Conf.entryTo ? 1 : 0;
}

int32_t CEventParam::IsOver() const
{
    if (!IsReady()) {
        return 0;
    }
    const uint32_t today = uint32_t(WzMisc::GetUintDay());
    return m_Conf.end < today || (today == m_Conf.end && EventTime_GetNow() >= m_Conf.entryTo) ? 1 : 0;
}

int32_t CEventParam::PickTargetPref() const
{
    int32_t list[50];
    int32_t n = 0;
    auto add = [&](int32_t p) {
        if (p == 0 || n >= 50) {
            return;
        }
        for (int32_t i = 0; i < n; ++i) {
            if (list[i] == p) {
                return;
            }
        }
        list[n++] = p;
    };
    for (uint32_t code : m_Conf.tgtarea) {
        if (code >= 1 && code <= 47) {
            add(int32_t(code));
        } else if (code >= 48 && code <= 57) {
            for (int8_t p : kRegionPrefs[code - 48]) {
                add(p);
            }
        } else if (code == 58 || code == 59) {
            for (int8_t p : kSidePrefs[code - 58]) {
                add(p);
            }
        }
    }
    return n > 0 ? list[jbRandomInt(uint32_t(n))] : 0;
}

namespace {
const int32_t kZeroRow[EVENT_FLOOR_COLUMNS] = {};
int32_t Clamp4(int32_t a) { return a < 0 ? 0 : a > 4 ? 4 : a; }
// Row of milestone floor 20, 40, ... 200; -1 for another floor.
int32_t MilestoneRow(int32_t floor) { return floor >= 20 && floor <= 200 && floor % 20 == 0 ? floor / 20 - 1 : -1; }
} // namespace

const int32_t* CEventParam::GetFloorEvent(int32_t row) const
{
    return row >= 0 && row < EVENT_FLOOR_ROWS ? m_Conf.floorEvent[row] : kZeroRow;
}
int32_t CEventParam::GetVsComWinFloors(int32_t area) const { return m_Conf.vscomTbl[Clamp4(area)][0]; }
int32_t CEventParam::GetVsComLoseFloors(int32_t area) const { return m_Conf.vscomTbl[Clamp4(area)][1]; }
int32_t CEventParam::GetVsComDrawFloors(int32_t area) const { return m_Conf.vscomTbl[Clamp4(area)][2]; }

int32_t CEventParam::GetFloorItemKind(int32_t floor, int32_t male) const
{
    const int32_t r = MilestoneRow(floor);
    return r < 0 ? 0 : m_Conf.itemTbl[r][male == 1 ? 0 : 2];
}
int32_t CEventParam::GetFloorItemId(int32_t floor, int32_t male) const
{
    const int32_t r = MilestoneRow(floor);
    return r < 0 ? 0 : m_Conf.itemTbl[r][male == 1 ? 1 : 3];
}
int32_t CEventParam::GetFloorItem(int32_t floor, int32_t male, int32_t* kind, int32_t* id) const
{
    if (kind != nullptr) {
        *kind = 0;
    }
    if (id != nullptr) {
        *id = 0;
    }
    if (MilestoneRow(floor) < 0) {
        return 0;
    }
    const int32_t k = GetFloorItemKind(floor, male), i = GetFloorItemId(floor, male);
    if (kind != nullptr) {
        *kind = k;
    }
    if (id != nullptr) {
        *id = i;
        return i;
    }
    return k;
}
const char* CEventParam::GetFloorItemText(int32_t floor, int32_t male) const
{
    const int32_t r = MilestoneRow(floor);
    return r < 0 ? nullptr : m_Conf.itemText[r][male == 1 ? 0 : 1];
}
int32_t CEventParam::GetAreaTitleId(int32_t area) const { return m_Conf.titleTbl[Clamp4(area)]; }
int32_t CEventParam::GetAreaLeague(int32_t area) const { return m_Conf.area2league[Clamp4(area)]; }
const int32_t* CEventParam::GetQuizTypeRatio(int32_t area) const { return m_Conf.quizTypeRatio[Clamp4(area)]; }
const int32_t* CEventParam::GetQueLvRatio(int32_t areaKind, int32_t row) const
{
    return row >= 0 && row < EVENT_QUIZ_ROWS ? m_Conf.queLvRatio[Clamp4(areaKind)][row] : nullptr;
}
const int32_t* CEventParam::GetQueLvRatioSpG(int32_t areaKind, int32_t row) const
{
    return row >= 0 && row < EVENT_QUIZ_ROWS ? m_Conf.queLvRatioSpG[Clamp4(areaKind)][row] : nullptr;
}
const int32_t* CEventParam::GetGenreRatio(int32_t area) const
{
    return area >= 0 && area < EVENT_AREAS ? m_Conf.genreRatio[area] : nullptr;
}
const int32_t* CEventParam::GetGenreSubRatio(int32_t area) const
{
    return area >= 0 && area < EVENT_AREAS ? m_Conf.genreSubRatio[area] : nullptr;
}
int32_t CEventParam::GetQuizNum(int32_t i) const { return i >= 0 && i < EVENT_QUIZ_ROWS ? m_Conf.quizNum[i] : 0; }
int32_t CEventParam::GetTargetScore(int32_t i) const
{
    return i >= 0 && i < EVENT_QUIZ_ROWS ? m_Conf.targetScore[i] : 0;
}
int32_t CEventParam::GetQuizLevel(int32_t i) const { return i >= 0 && i < EVENT_QUIZ_ROWS ? m_Conf.quizLevel[i] : 0; }

// ---- [list]
CEventParamMgr::~CEventParamMgr() { DestroyRecords(); }

void CEventParamMgr::DestroyRecords()
{
    delete[] m_pRecords;
    m_pRecords = nullptr;
    m_iCount = 0;
}

int32_t CEventParamMgr::ReadListFrom(CIniFile& ini, const char* path)
{
    const bool versioned = ini.FindKey("Status", "version") != nullptr;
    const int32_t version = ini.GetInt("Status", "version", 0);
    if (version == m_iVersion) {
        if (!versioned) {
            DebugLog_Refused("EventIni", path, "no [Status] version");
        }
        return 0;
    }
    if (!versioned) {
        DebugLog("EventIni : %s has no [Status] version", path);
    }
    DestroyRecords();
    CIniKey* type = ini.FindKey("EventParam", "type");
    if (type == nullptr) {
        DebugLog_Refused("EventIni", path, "no [EventParam] type (version %d): no event is left", version);
        return 0;
    }
    CIniList head;
    head.Split(type->m_pValue, ' ');
    int32_t count = head.GetInt(1, 0);
    if (count > kMaxEvents) {
        DebugLog("EventIni : %d events listed, %d read", count, kMaxEvents);
        count = kMaxEvents;
    }
    m_iCount = count;
    if (count > 0) {
        m_pRecords = new CEventParam[size_t(count)];
        for (int32_t i = 0; i < count; ++i) {
            char key[16];
            snprintf(key, sizeof key, "%d", i);
            if (CIniKey* k = ini.FindKey("EventParam", key)) {
                m_pRecords[i].SetListLine(k->m_pValue);
            }
        }
    }
    m_iVersion = version;
    return 1;
}

int32_t CEventParamMgr::ReadList(const char* path)
{
    CIniFile ini;
    if (!ini.LoadShared(path)) {
        DebugLog("EventIni init error from file.");
        return 0;
    }
    return ReadListFrom(ini, path);
}

int32_t CEventParamMgr::ReadListText(const char* text)
{
    CIniFile ini;
    if (!ini.LoadText(text)) {
        DebugLog("EventIni init error from file.");
        return 0;
    }
    return ReadListFrom(ini, "the list's text");
}

void CEventParamMgr::Load()
{
    ReadList(EVENT_LIST_PATH);
    for (int32_t i = 0; m_pRecords != nullptr && i < m_iCount; ++i) {
        m_pRecords[i].LoadConf();
    }
}

CEventParam* CEventParamMgr::Choose(int32_t current) const
{
    const uint32_t today = uint32_t(WzMisc::GetUintDay());
    uint32_t bestStart = 0, bestOpen = 0;
    CEventParam* best = nullptr;
    for (int32_t i = 0; m_pRecords != nullptr && i < m_iCount; ++i) {
        CEventParam& e = m_pRecords[i];
        if (!e.IsReady() || !TargetMatches(e.m_Conf) || (current && e.m_Conf.start > today)) {
            continue;
        }
        if (e.m_Conf.start > bestStart || (e.m_Conf.start == bestStart && e.m_Conf.entryFrom > bestOpen)) {
            best = &e;
            bestStart = e.m_Conf.start;
            bestOpen = e.m_Conf.entryFrom;
        }
    }
    return best;
}

// ---- [free functions]
CEventParamMgr* EventParamMgr_Create()
{
    if (g_pMgr == nullptr) {
        g_pMgr = new CEventParamMgr;
    }
    return g_pMgr;
}

void EventParamMgr_Finalize()
{
    delete g_pMgr;
    g_pMgr = nullptr;
}

CEventParamMgr* EventParamMgr_Get() { return g_pMgr; }

void EventParamMgr_Update() {}

void EventParamMgr_Reload()
{
    if (g_pMgr == nullptr) {
        return;
    }
    g_pMgr->Load();
    EventParamMgr_RequestDownload();
}

CEventParam* EventParamMgr_GetCurrentEvent() { return g_pMgr != nullptr ? g_pMgr->Choose(1) : nullptr; }
CEventParam* EventParamMgr_GetNewestEvent() { return g_pMgr != nullptr ? g_pMgr->Choose(0) : nullptr; }

CEventParam* EventParamMgr_FindEvent(int32_t listId)
{
    for (int32_t i = 0; g_pMgr != nullptr && g_pMgr->m_pRecords != nullptr && i < g_pMgr->m_iCount; ++i) {
        if (g_pMgr->m_pRecords[i].m_iListId == listId) {
            return &g_pMgr->m_pRecords[i];
        }
    }
    return nullptr;
}

void EventParamMgr_RequestDownload()
{
    for (int32_t i = 0; g_pMgr != nullptr && g_pMgr->m_pRecords != nullptr && i < g_pMgr->m_iCount; ++i) {
        if (g_pMgr->m_pRecords[i].RequestDownload()) {
            return;
        }
    }
}

int32_t EventParamMgr_GetVersion() { return g_pMgr != nullptr ? g_pMgr->m_iVersion : 0; }

int32_t EventParamMgr_GetCurrentEventId()
{
    const CEventParam* e = EventParamMgr_GetCurrentEvent();
    return e != nullptr ? e->m_Conf.id : 0;
}
