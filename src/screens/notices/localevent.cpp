// localevent.cpp -- the store's local events: localevent35.ini read into two lists and two ratio
// tables, the selection by the machine role, and the draws of the events' quiz types
#include "screens/notices/localevent.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <vector>

#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/sysinfo.h"
#include "game/game.h"
#include "resource/inifile.h"
#include "screens/notices/localevent_testing.h"

namespace {

constexpr char kPath[] = "/home/disk1//share/conf//localevent35.ini";
constexpr int32_t kFourWeights = 32;  // the four-player draw's vector: quiz types 16-47
constexpr int32_t kStoreWeights = 13; // the two-player draw's vector: quiz types 0-12
constexpr int32_t kFourBase = 16;
constexpr int32_t kRandomRow = 50; // a round quiz type from 50 on draws from row v - 50

// Field i (0-based) of a value whose fields are separated by single spaces: its leading decimal
// integer, 0 when the field is absent or holds no digits.
int32_t Field(const char* value, int32_t i)
{
    if (value == nullptr) {
        return 0;
    }
    for (; i > 0; --i) {
        value = std::strchr(value, ' ');
        if (value == nullptr) {
            return 0;
        }
        ++value;
    }
    if (*value == ' ') {
        return 0; // an empty field
    }
    return int32_t(std::strtol(value, nullptr, 10));
}

void CopyText(char* out, size_t size, const char* text) { std::snprintf(out, size, "%s", text != nullptr ? text : ""); }

int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

class CLocalEventCtrl {
public:
    void Read(const char* text);
    void Select();
    const LocalEventData* ByNo(int32_t list, int32_t n) const;
    const LocalEventData* Selected(int32_t list) const { return ByNo(list, list == 0 ? m_iEventNo : m_iStoreEventNo); }
    int32_t StoreDraw(int32_t row, int32_t round, const int32_t* chosen) const;
    int32_t FourDraw(const LocalEventData& e, int32_t row, int32_t round, const int32_t* chosen) const;
    static int32_t Level(const CLocalEventCtrl* c, const LocalEventData* e);

    int32_t m_iEventNo = 0, m_iStoreEventNo = 0, m_iSwitch = 0;
    int32_t m_iVersion = 0, m_iMatchingTime4P = 40;
    int32_t m_MatchingTime2P[6] = {10, 10, 10, 10, 10, 10};
    int32_t m_iRows4P = 1, m_iRows2P = 1, m_iWeights4P = 13, m_iWeights2P = 13;
    int32_t m_iEasy = 0, m_iNormal = 0, m_iHard = 0;
    std::vector<LocalEventData> m_Lists[2]; // 0 four-player, 1 in-store
    // A ratio table with the counts it was built with (a later file whose counts are 0 leaves the
    // table, and the draws must not read it by the new counts). It keeps what the draws read: of
    // each row the first weights of the draw's vector, and only the rows a key of the section
    // names (a row without one reads 0), so the file's counts, whatever they say, size nothing.
    struct Table {
        int32_t rows = 0, weights = 0;
        bool present = false;
        int32_t kept = 0;                          // weights kept a row
        std::map<int32_t, std::vector<int32_t>> w; // by row
        int32_t At(int32_t r, int32_t d) const
        {
            const auto row = w.find(r);
            return row != w.end() && d < kept ? row->second[size_t(d)] : 0;
        }
    };
    Table m_Table4P, m_Table2P;
};

CLocalEventCtrl* g_pCtrl = nullptr;
int32_t g_forcedActive = 0;
LocalEventRecord g_record;

int32_t ListOfType(int32_t type) { return type == 0 || type == 2 || type == 3 ? 0 : (type == 1 ? 1 : -1); }

// The row a key names: its number as "%d" writes it, -1 for any other name.
int32_t RowOf(const char* name)
{
    int64_t r = 0;
    for (const char* c = name; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9' || (c != name && r == 0) || (r = r * 10 + (*c - '0')) > INT32_MAX) {
            return -1; // no digit, a leading zero, or past an int
        }
    }
    return *name != '\0' ? int32_t(r) : -1;
}

// The table of rows x weights from the section's keys "0", "1", ... (the first of each), keeping
// the first `kept` weights of each row (those the draw copies).
template <class T>
void ReadTable(CIniFile& ini, const char* section, int32_t rows, int32_t weights, int32_t kept, T& table)
{
    if (rows <= 0 || weights <= 0) {
        return;
    }
    table.rows = rows;
    table.weights = weights;
    table.present = true;
    table.kept = std::min(weights, kept);
    table.w.clear();
    CIniSection* s = ini.FindSection(section);
    for (CIniKey* k = s != nullptr ? s->m_pFirstKey : nullptr; k != nullptr; k = k->m_pNext) {
        const int32_t r = RowOf(k->m_pName);
        if (r < 0 || r >= rows || table.w.count(r) != 0) {
            continue;
        }
        std::vector<int32_t>& row = table.w[r];
        for (int32_t d = 0; d < table.kept; ++d) {
            row.push_back(Field(k->m_pValue, d));
        }
    }
}

// Reads the file (or, for the tests, a text in its form).
void CLocalEventCtrl::Read(const char* text)
{
    DebugLog("LocalEventCtrl Read IniFile : %s", kPath);
    CIniFile ini;
    if ((text != nullptr ? ini.LoadText(text) : ini.LoadShared(kPath)) == 0) {
        DebugLog("LocalEventCtrl Error : ini.LoadFromFile %s", kPath);
        return;
    }
    if (ini.FindSection("Const") == nullptr && ini.FindSection("Event00") == nullptr) {
        DebugLog_Refused("LocalEventCtrl Error :", kPath, "no [Const] or [Event00] section: no local event is left");
    }
    if (ini.FindSection("Const") != nullptr) {
        auto one = [&](const char* key) { return Field(ini.GetString("Const", key, nullptr), 0); };
        m_iVersion = one("Version");
        m_iMatchingTime4P = one("MatchingTime4P");
        const char* times = ini.GetString("Const", "MatchingTime2P", nullptr);
        for (int32_t i = 0; i < 6; ++i) {
            m_MatchingTime2P[i] = Field(times, i);
        }
        m_iRows4P = one("RandomTblNum4P");
        m_iRows2P = one("RandomTblNum2P");
        m_iWeights4P = one("QuizTypeMax4P");
        m_iWeights2P = one("QuizTypeMax2P");
        m_iEasy = one("Difficulty_Easy");
        m_iNormal = one("Difficulty_Normal");
        m_iHard = one("Difficulty_Hard");
    }
    // The event sections run Event00, Event01, ... up to the first number that is missing.
    std::vector<LocalEventData> lists[2];
    for (int32_t n = 0;; ++n) {
        char section[16];
        std::snprintf(section, sizeof section, "Event%02d", n);
        if (ini.FindSection(section) == nullptr) {
            break;
        }
        auto one = [&](const char* key) { return Field(ini.GetString(section, key, nullptr), 0); };
        const int32_t list = ListOfType(one("Type"));
        if (list < 0) {
            continue;
        }
        LocalEventData e{};
        e.inUse = 1;
        e.type = one("Type");
        e.id = one("Id");
        CopyText(e.title, sizeof e.title, ini.GetString(section, "Title", ""));
        CopyText(e.string1, sizeof e.string1, ini.GetString(section, "String1", ""));
        CopyText(e.string2, sizeof e.string2, ini.GetString(section, "String2", ""));
        CopyText(e.string3, sizeof e.string3, ini.GetString(section, "String3", ""));
        e.difficulty = one("Difficulty");
        for (int32_t r = 0; r < 6; ++r) {
            char key[24];
            std::snprintf(key, sizeof key, "Round%d_QuizType", r + 1);
            e.rounds[r] = one(key);
        }
        lists[list].push_back(e);
    }
    // The file's lists replace the old ones, also when it has no event at all: an event taken out
    // of the file is no longer selectable.
    m_Lists[0] = std::move(lists[0]);
    m_Lists[1] = std::move(lists[1]);
    ReadTable(ini, "QuizTypeRatioFour_Tbl", m_iRows4P, m_iWeights4P, kFourWeights, m_Table4P);
    ReadTable(ini, "QuizTypeRatioShop_Tbl", m_iRows2P, m_iWeights2P, kStoreWeights, m_Table2P);
}

void CLocalEventCtrl::Select()
{
    if (SysInfo_GetMachineRole() == MACHINE_ROLE_LIVE) {
        m_iEventNo = Clamp(int32_t(CConfigMgr::GetLocalEvent4P()), 0, int32_t(m_Lists[0].size()));
        m_iStoreEventNo = Clamp(int32_t(CConfigMgr::GetLocalEvent2P()), 0, int32_t(m_Lists[1].size()));
    } else {
        // On a player terminal LOCAL EVENT 4P is its ON/OFF switch; the numbers come from the LIVE.
        m_iSwitch = Clamp(int32_t(CConfigMgr::GetLocalEvent4P()), 0, 1);
    }
}

const LocalEventData* CLocalEventCtrl::ByNo(int32_t list, int32_t n) const
{
    const std::vector<LocalEventData>& l = m_Lists[list];
    return n >= 1 && n <= int32_t(l.size()) ? &l[size_t(n - 1)] : nullptr;
}

// The two-player draw over row `row` of the in-store table (quiz types 0-12; 8 and 9 never, nor a
// type an earlier round took).
int32_t CLocalEventCtrl::StoreDraw(int32_t row, int32_t round, const int32_t* chosen) const
{
    const Table& t = m_Table2P;
    if (!t.present) {
        return 0;
    }
    if (row < 0 || row >= t.rows) {
        row = 0;
    }
    int32_t w[kStoreWeights] = {};
    for (int32_t d = 0; d < t.weights && d < kStoreWeights; ++d) {
        w[d] = t.At(row, d);
    }
    w[8] = w[9] = 0;
    for (int32_t i = 0; i < round && chosen != nullptr; ++i) {
        if (chosen[i] >= 0 && chosen[i] <= 10) {
            w[chosen[i]] = 0;
        }
    }
    return Game_LotIndexByWeight(w, kStoreWeights);
}

int32_t CLocalEventCtrl::FourDraw(const LocalEventData& e, int32_t row, int32_t round, const int32_t* chosen) const
{
    const Table& t = m_Table4P;
    if (!t.present) {
        return kFourBase;
    }
    if (row < 0 || row >= t.rows) {
        row = 0;
    }
    int32_t w[kFourWeights] = {};
    for (int32_t d = 0; d < t.weights && d < kFourWeights; ++d) {
        w[d] = t.At(row, d);
    }
    if (e.type == 2) {
        // Survival battles never draw quiz types 17, 18 and 23-28.
        for (int32_t d : {1, 2, 7, 8, 9, 10, 11, 12}) {
            w[d] = 0;
        }
    }
    for (int32_t i = 0; i < round && chosen != nullptr; ++i) {
        if (chosen[i] >= kFourBase && chosen[i] <= 29) {
            w[chosen[i] - kFourBase] = 0;
        }
    }
    return Game_LotIndexByWeight(w, kFourWeights) + kFourBase;
}

int32_t CLocalEventCtrl::Level(const CLocalEventCtrl* c, const LocalEventData* e)
{
    if (c == nullptr || e == nullptr) {
        return 0;
    }
    const int32_t levels[3] = {c->m_iEasy, c->m_iNormal, c->m_iHard};
    return Clamp(e->difficulty >= 0 && e->difficulty <= 2 ? levels[e->difficulty] : 0, 0, 5);
}

const LocalEventData* Selected(int32_t list) { return g_pCtrl != nullptr ? g_pCtrl->Selected(list) : nullptr; }

} // namespace

int32_t LocalEventData::GetRoundNameIndex(int32_t round) const
{
    const int32_t v = rounds[round >= 0 && round <= 2 ? round : 2];
    if (v >= kRandomRow) {
        return 15;
    }
    return Clamp(type == 0 ? v - kFourBase : v, 0, 14);
}

void LocalEventCtrl_Create()
{
    if (g_pCtrl != nullptr) {
        return;
    }
    g_pCtrl = new CLocalEventCtrl;
    LocalEventCtrl_Reload();
}

// A reload before the boot load (the test menu run on its own) creates the controller first.
void LocalEventCtrl_Reload() { LocalEventCtrl_ReadText(nullptr); }

void LocalEventCtrl_ReadText(const char* text)
{
    if (g_pCtrl == nullptr) {
        g_pCtrl = new CLocalEventCtrl;
    }
    g_pCtrl->Read(text);
    g_pCtrl->Select();
}

void LocalEventCtrl_Destroy()
{
    delete g_pCtrl;
    g_pCtrl = nullptr;
}

int32_t LocalEventCtrl_GetActiveEvent(const LocalEventRecord** record)
{
    g_record = LocalEventRecord{Selected(0), Selected(1)};
    if (record != nullptr) {
        *record = &g_record;
    }
    if (g_forcedActive != 0) {
        return g_forcedActive;
    }
    return g_record.fourPlayer != nullptr || g_record.store != nullptr ? 1 : 0;
}

void LocalEventCtrl_SetActive(int32_t active) { g_forcedActive = active; }

int32_t LocalEventCtrl_IsEventSet(int32_t list)
{
    return (list == 0 || list == 1) && Selected(list) != nullptr ? 1 : 0;
}
int32_t LocalEventCtrl_GetEventNo() { return g_pCtrl != nullptr ? g_pCtrl->m_iEventNo : 0; }
int32_t LocalEventCtrl_GetStoreEventNo() { return g_pCtrl != nullptr ? g_pCtrl->m_iStoreEventNo : 0; }
void LocalEventCtrl_SetEventNo(int32_t n)
{
    if (g_pCtrl != nullptr) {
        g_pCtrl->m_iEventNo = n;
    }
}
void LocalEventCtrl_SetStoreEventNo(int32_t n)
{
    if (g_pCtrl != nullptr) {
        g_pCtrl->m_iStoreEventNo = n;
    }
}
int32_t LocalEventCtrl_GetEventCount() { return g_pCtrl != nullptr ? int32_t(g_pCtrl->m_Lists[0].size()) : 0; }
int32_t LocalEventCtrl_GetStoreEventCount() { return g_pCtrl != nullptr ? int32_t(g_pCtrl->m_Lists[1].size()) : 0; }
const LocalEventData* LocalEventCtrl_GetEvent() { return Selected(0); }
const LocalEventData* LocalEventCtrl_GetStoreEvent() { return Selected(1); }
const LocalEventData* LocalEventCtrl_GetEventByNo(int32_t n)
{
    return g_pCtrl != nullptr ? g_pCtrl->ByNo(0, n) : nullptr;
}
const LocalEventData* LocalEventCtrl_GetStoreEventByNo(int32_t n)
{
    return g_pCtrl != nullptr ? g_pCtrl->ByNo(1, n) : nullptr;
}

int32_t LocalEventCtrl_GetBattleStyle()
{
    const LocalEventData* e = Selected(0);
    return e == nullptr ? 0 : (e->type == 2 ? 1 : (e->type == 3 ? 2 : 0));
}

int32_t LocalEventCtrl_GetQuizLevel() { return CLocalEventCtrl::Level(g_pCtrl, Selected(0)); }
int32_t LocalEventCtrl_GetStoreQuizLevel() { return CLocalEventCtrl::Level(g_pCtrl, Selected(1)); }

int32_t LocalEventCtrl_PickQuizType(int32_t round, const int32_t* chosen)
{
    const LocalEventData* e = Selected(0);
    if (e == nullptr) {
        return 0;
    }
    if (round < 0 || round > 5) {
        return e->type == 3 ? 0 : kFourBase;
    }
    const int32_t v = e->rounds[round];
    if (v < kRandomRow) {
        return v;
    }
    // Round-robin battles are played with two-player quiz types.
    return e->type == 3 ? g_pCtrl->StoreDraw(v - kRandomRow, round, chosen)
                        : g_pCtrl->FourDraw(*e, v - kRandomRow, round, chosen);
}

int32_t LocalEventCtrl_PickStoreQuizType(int32_t round, const int32_t* chosen)
{
    const LocalEventData* e = Selected(1);
    if (e == nullptr || round < 0 || round > 2) {
        return 0;
    }
    const int32_t v = e->rounds[round];
    return v < kRandomRow ? v : g_pCtrl->StoreDraw(v - kRandomRow, round, chosen);
}

int32_t LocalEventCtrl_GetVersion() { return g_pCtrl != nullptr ? g_pCtrl->m_iVersion : 0; }
int32_t LocalEventCtrl_GetMatchingTime4P() { return g_pCtrl != nullptr ? g_pCtrl->m_iMatchingTime4P : 0; }
const int32_t* LocalEventCtrl_GetMatchingTime2P() { return g_pCtrl != nullptr ? g_pCtrl->m_MatchingTime2P : nullptr; }
int32_t LocalEventCtrl_GetDaredazuvSwitch() { return g_pCtrl != nullptr ? g_pCtrl->m_iSwitch : 0; }
const char* LocalEventCtrl_GetTitle(int32_t list)
{
    const LocalEventData* e = list == 0 || list == 1 ? Selected(list) : nullptr;
    return e != nullptr ? e->title : "";
}
const char* LocalEventCtrl_GetString1(int32_t list)
{
    const LocalEventData* e = list == 0 || list == 1 ? Selected(list) : nullptr;
    return e != nullptr ? e->string1 : "";
}

void LocalEventCtrl_GetInfo(int32_t out[6])
{
    out[0] = LocalEventCtrl_GetEventNo();
    out[1] = LocalEventCtrl_GetStoreEventNo();
    out[2] = LocalEventCtrl_GetVersion();
    out[3] = LocalEventCtrl_GetBattleStyle();
    out[4] = LocalEventCtrl_GetQuizLevel();
    out[5] = LocalEventCtrl_GetStoreQuizLevel();
}
