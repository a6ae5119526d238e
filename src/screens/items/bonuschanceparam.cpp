// bonuschanceparam.cpp -- the bonus lottery's parameter object: which copy of each file is read,
// the version test, the section runs of the prize tables and the money thresholds
//
// zinger_chance35.ini                       zinger_chance_border35.ini
//   [EndCheck] flag (non-zero: good)          [EndCheck] flag
//   [Const] version dbls_equip dbls_1st       [Const] version border
//   [MoneyList-0000 ...] rank-n0..4           [Condition-0000 ...] money   (at most 4096)
//                        rank-p0..4 vip-0..4  (at most 16 rows, row = League)
//   [FirstLottery-0000 ...] second_lottery normal_param firstplay_normal_param super_param
//                           firstplay_super_param present_chance   (at most 32)
//   [<second_lottery>-0000 ...] type id rank rare n1 n2 s1 s2 d1   (at most 2048 a list)
// A run is the section of the exact first name and those after it whose names carry the prefix.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "app/debuglog.h"
#include "displays/widgets/inifields.h"
#include "resource/inifile.h"
#include "screens/items/bonuschance.h"
#include "screens/items/resultawards.h"

namespace {

constexpr const char* kMainDelivered = "/home/disk1//share/costume/zinger_chance35.ini";
constexpr const char* kMainShipped = "../../data/costume/zinger_chance35.ini";
constexpr const char* kBorderDelivered = "/home/disk1//share/costume/zinger_chance_border35.ini";
constexpr const char* kBorderShipped = "../../data/costume/zinger_chance_border35.ini";

constexpr const char* kMoneyKeys[15] = {"rank-n0", "rank-n1", "rank-n2", "rank-n3", "rank-n4",
                                        "rank-p0", "rank-p1", "rank-p2", "rank-p3", "rank-p4",
                                        "vip-0",   "vip-1",   "vip-2",   "vip-3",   "vip-4"};

CBonusChanceParam* g_pParam = nullptr;

// Calls each(section, n) for the sections of the run, at most max; returns how many there were.
template <class F>
int32_t ForRun(CIniFile& ini, const std::string& first, const std::string& prefix, int32_t max, const char* what,
               F each)
{
    int32_t n = 0;
    for (CIniSection* s = ini.FindSection(first.c_str()); s != nullptr; s = s->m_pNext) {
        if (s->m_pName == nullptr || std::strncmp(s->m_pName, prefix.c_str(), prefix.size()) != 0) {
            break;
        }
        if (n == max) {
            DebugLog("[CBonusChanceParam]%s: more than %d sections, [%s] and later ignored", what, max, s->m_pName);
            break;
        }
        each(s, n++);
    }
    return n;
}

bool Good(CIniFile& ini) { return ini.GetInt("EndCheck", "flag", 0) != 0; }

// A prize entry's fields after its type.
constexpr IniIntField<BonusChanceEntry> kEntryFields[] = {
    {"id", &BonusChanceEntry::id}, {"rank", &BonusChanceEntry::rank}, {"rare", &BonusChanceEntry::rare},
    {"n1", &BonusChanceEntry::n1}, {"n2", &BonusChanceEntry::n2},     {"s1", &BonusChanceEntry::s1},
    {"s2", &BonusChanceEntry::s2}, {"d1", &BonusChanceEntry::d1},
};

// A lottery file whose end check is set; its tables are read again only when its version differs
// from the one held.
int32_t LoadTables(CBonusChanceParam* param, const char* path, int32_t held, void (CBonusChanceParam::*read)(CIniFile&))
{
    CIniFile ini;
    if (ini.LoadShared(path) == 0 || !Good(ini)) {
        return 0;
    }
    if (CBonusChanceParam::ReadVersion(path) != held) {
        (param->*read)(ini);
    }
    return 1;
}

} // namespace

// ---- [the object]

CBonusChanceParam::CBonusChanceParam()
{
    m_iMainVersion = -1;
    m_iBorderVersion = -1;
    BonusChanceConditionList_SetDefault(&m_ConditionList);
    std::memset(&m_Candidates, 0, sizeof m_Candidates);
    m_iBorder = m_iDbls1st = m_iDblsEquip = 0;
    m_pResultRing = nullptr;
    m_iFirstCount = 0;
    std::memset(m_First, 0, sizeof m_First);
    // Only the counts: an entry past its list's count is never read, and the lists' room (2.5 MiB)
    // stays untouched, so not resident, beyond what the lottery files fill.
    for (BonusChanceList& list : m_Lists) {
        list.count = 0;
    }
    std::memset(m_Money, 0, sizeof m_Money);
    Load();
    m_pResultRing = new BonusChanceResultRing();
}

CBonusChanceParam::~CBonusChanceParam() { delete m_pResultRing; }

void BonusChance_CreateParam()
{
    if (g_pParam == nullptr) {
        g_pParam = new (std::nothrow) CBonusChanceParam();
    }
}

void BonusChance_DeleteParam()
{
    delete g_pParam;
    g_pParam = nullptr;
}

CBonusChanceParam* BonusChance_GetParam() { return g_pParam; }

// ---- [files]

void CBonusChanceParam::Load()
{
    struct Kind {
        const char* delivered;
        const char* shipped;
        int32_t (CBonusChanceParam::*load)(const char*);
    };
    static constexpr Kind kKinds[] = {{kMainDelivered, kMainShipped, &CBonusChanceParam::LoadMainFile},
                                      {kBorderDelivered, kBorderShipped, &CBonusChanceParam::LoadBorderFile}};
    for (const Kind& k : kKinds) {
        if (CIniFile::IsPresent(k.delivered)) {
            if ((this->*k.load)(k.delivered) == 0) {
                (this->*k.load)(k.shipped);
            }
        } else if (CIniFile::IsPresent(k.shipped)) {
            (this->*k.load)(k.shipped);
        }
    }
}

int32_t CBonusChanceParam::Reload()
{
    Load();
    if (m_pResultRing != nullptr) {
        m_pResultRing->Empty();
    }
    return 0;
}

int32_t CBonusChanceParam::ReadVersion(const char* path)
{
    char text[64] = {};
    if (CIniFile::ReadValue(path, "Const", "version", text, int32_t(sizeof text)) == 0) {
        return 0;
    }
    return int32_t(std::strtol(text, nullptr, 10));
}

int32_t CBonusChanceParam::LoadMainFile(const char* path)
{
    return LoadTables(this, path, m_iMainVersion, &CBonusChanceParam::ReadMainTables);
}

int32_t CBonusChanceParam::LoadBorderFile(const char* path)
{
    return LoadTables(this, path, m_iBorderVersion, &CBonusChanceParam::ReadBorderTables);
}

void CBonusChanceParam::ReadMainTables(CIniFile& ini)
{
    m_iMainVersion = ini.GetInt("Const", "version", 0);
    m_iDblsEquip = ini.GetInt("Const", "dbls_equip", 0);
    m_iDbls1st = ini.GetInt("Const", "dbls_1st", 0);

    std::memset(m_Money, 0, sizeof m_Money);
    ForRun(ini, "MoneyList-0000", "MoneyList-", BONUSCHANCE_MONEY_ROWS, "MoneyList", [&](CIniSection* s, int32_t i) {
        for (int32_t k = 0; k < 15; ++k) {
            m_Money[i][k] = s->GetInt(kMoneyKeys[k], 0);
        }
    });

    m_iFirstCount = 0;
    ForRun(ini, "FirstLottery-0000", "FirstLottery-", BONUSCHANCE_FIRST_MAX, "FirstLottery",
           [&](CIniSection* s, int32_t c) {
               const std::string name = s->GetString("second_lottery", "");
               BonusChanceList& list = m_Lists[c];
               list.count = 0;
               ForRun(ini, name + "-0000", name + "-", BONUSCHANCE_LIST_MAX, name.c_str(),
                      [&](CIniSection* e, int32_t) {
                          BonusChanceEntry x{};
                          x.type = e->GetInt("type", 0); // any type is kept; a draw of an unknown one gives nothing
                          IniFields_Read(e, kEntryFields, &x);
                          if (x.type == BONUSCHANCE_VIP || x.type == BONUSCHANCE_MONEY) {
                              x.rank = 0;
                              x.id = x.rare - 1;
                          }
                          list.entries[list.count++] = x;
                      });
               m_First[c] = {s->GetInt("normal_param", 0), s->GetInt("firstplay_normal_param", 0),
                             s->GetInt("super_param", 0), s->GetInt("firstplay_super_param", 0),
                             s->GetInt("present_chance", 0)};
               m_iFirstCount = c + 1;
           });
}

void CBonusChanceParam::ReadBorderTables(CIniFile& ini)
{
    m_iBorderVersion = ini.GetInt("Const", "version", 0);
    m_iBorder = ini.GetInt("Const", "border", 0);
    m_ConditionList.count = 0;
    ForRun(ini, "Condition-0000", "Condition-", BONUSCHANCE_CONDITION_MAX, "Condition", [&](CIniSection* s, int32_t i) {
        m_ConditionList.money[i] = s->GetInt("money", 0);
        m_ConditionList.count = i + 1;
    });
    std::sort(m_ConditionList.money, m_ConditionList.money + m_ConditionList.count);
}

BonusChanceResultRing* BonusChance_GetResultRing() { return g_pParam != nullptr ? g_pParam->m_pResultRing : nullptr; }

const BonusChanceConditionList* BonusChance_GetConditionList()
{
    return g_pParam != nullptr ? &g_pParam->m_ConditionList : nullptr;
}

// ---- [thresholds]

void BonusChanceConditionList_SetDefault(BonusChanceConditionList* list)
{
    static constexpr int32_t kDefault[] = {200, 2000, 20000, 200000, 2000000};
    std::memset(list, 0, sizeof *list);
    std::copy(std::begin(kDefault), std::end(kDefault), list->money);
    list->count = 5;
}

int32_t BonusChanceConditionList_FindNext(const BonusChanceConditionList* list, int32_t money)
{
    for (int32_t i = 0; i < list->count; ++i) {
        if (money < list->money[i]) {
            return i;
        }
    }
    return -1;
}
