// limitedspmatch.cpp -- the limited special match's settings, open test and the play's decision
#include "screens/notices/limitedspmatch.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/misc/text.h"
#include "displays/chara/costume.h"
#include "displays/widgets/itemmgr.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "player/playerdata.h"
#include "resource/inifile.h"
#include "screens/entry/entryservices.h"
#include "screens/notices/internal/eventkit.h"
#include "screens/notices/localevent.h"

namespace {

// Settings are read from the ini file into m_Setting when the task is made and again by Reload.
// FindOpenPrize puts them through the date, version, hour and league tests and picks the first
// prize the player lacks. Decide reloads, then fills m_State: kind 3 when such a prize is open,
// otherwise kind 1 or 2 by a random draw against the game parameters. The free functions forward
// to that one task when it is up, and SetResult steps the player's SpMatchStat, which can shift
// the target of a later Decide.
constexpr char kFile[] = "/home/disk1//share/event/spmatch35.ini";
constexpr char kSection[] = "LimitedSpecialMatch";
constexpr int32_t kFormatVersion = 100;
constexpr int32_t kTextBytes = 4096;

// Borrowed, not owned: the array must stay alive until another pointer or null is set.
const int32_t* g_standIn = nullptr;

// The one up, or null.
CLimitedSpecialMatch* Limited() { return CLimitedSpecialMatch::Get(); }

// A target field (league group 0-5) to the target.
int32_t TargetOf(int32_t v) { return v == 1 ? 3 : v == 2 ? 2 : v >= 3 ? 1 : 3; }

using eventkit::OwnSex;

// An item line split at its commas, a double-byte character never split.
std::vector<std::string> SplitFields(const char* line)
{
    std::vector<std::string> out(1);
    for (const char* p = line; *p != '\0'; ++p) {
        // Without the look at p[1], a lead byte at the very end would carry the pointer past the
        // terminator.
        if (PnIsSjisLead(uint8_t(*p)) && p[1] != '\0') {
            out.back() += p[0];
            out.back() += p[1];
            ++p;
        } else if (*p == ',') {
            out.emplace_back();
        } else {
            out.back() += *p;
        }
    }
    return out;
}

int32_t IntField(const std::vector<std::string>& f, size_t i)
{
    // A missing or empty field is -1, which LoadSetting relies on to end the item list; text that
    // is not a number reads as 0.
    return i < f.size() && !f[i].empty() ? int32_t(strtol(f[i].c_str(), nullptr, 10)) : -1;
}

const char* TextField(const std::vector<std::string>& f, size_t i) { return i < f.size() ? f[i].c_str() : ""; }

// The prize kinds offered: costume parts of these kinds, and an item.
constexpr int32_t kCostumeKinds[] = {0, 1, 3, 4, 5};
constexpr int32_t kItemKind = 14;

// Whether the own player already has a prize of this kind and id (a kind never offered counts as
// possessed).
bool Possessed(const CPlayerData& me, int32_t kind, int32_t id)
{
    if (std::find(std::begin(kCostumeKinds), std::end(kCostumeKinds), kind) != std::end(kCostumeKinds)) {
        return ChrCosMgr_IsPartPossessed(0, id) != 0;
    }
    if (kind == kItemKind) {
        // One bit per item, lowest first: id 13 is bit 5 of byte 1. The range test must come
        // first, as the id indexes the array.
        return id >= 0 && id < 200 && (me.m_ICCardData.m_PlayerStatus.ItemStatus[id / 8] >> (id % 8) & 1) != 0;
    }
    return true;
}

int32_t OwnGroup(const CPlayerData& me) { return std::clamp(me.m_ICCardData.m_PlayerStatus.GetLeagueGroup(), 0, 6); }

} // namespace

const char* LimitedSpMatch_FilePath() { return kFile; }

CLimitedSpecialMatch::CLimitedSpecialMatch(PnTask* parent) : CScreenTask(parent) { LoadSetting(); }

CLimitedSpecialMatch::~CLimitedSpecialMatch()
{
    for (PnString& s : m_Names) {
        s.Release();
    }
    for (PnString& s : m_Texts) {
        s.Release();
    }
}

// Both early returns come before m_Setting is touched, so a refused file leaves it as it was.
// After Reload, which clears it first, that means the default setting.
int32_t CLimitedSpecialMatch::LoadSetting()
{
    CIniFile ini;
    if (!CIniFile::IsPresent(kFile) || ini.LoadShared(kFile) == 0) {
        DebugLog("[LimitedSpMatch] %s not read\n", kFile);
        return 0;
    }
    ini.SelectSection(kSection);
    const auto num = [&ini](const char* key) { return ini.GetInt(kSection, key, 0); };
    if (num("FormatVersion") != kFormatVersion) {
        DebugLog_Refused("[LimitedSpMatch]", kFile, "FormatVersion %d, not %d", num("FormatVersion"), kFormatVersion);
        return 0;
    }
    LimitedSpMatchSetting& s = m_Setting;
    (void)num("Enable");
    eventkit::ReadOpenHours(ini.GetString(kSection, "OpenInfo", ""), s.hourOpen);
    s.itemCount = 0;
    std::vector<char> text(kTextBytes);
    for (int32_t n = 1; n <= LIMITEDSPMATCH_ITEMS; ++n) {
        char key[16];
        snprintf(key, sizeof key, "Item%d", n);
        const std::vector<std::string> f = SplitFields(ini.GetString(kSection, key, ""));
        LimitedSpMatchPrize& p = s.prizes[n - 1];
        for (int32_t g = 0; g < LIMITEDSPMATCH_GROUPS; ++g) {
            // The order is turned round: field 1 becomes 3, 2 stays 2, 3 and above become 1. A
            // missing field (-1) or 0 becomes 3.
            s.targets[n - 1][g] = TargetOf(IntField(f, size_t(g)));
        }
        for (int32_t sex = 0; sex < 2; ++sex) {
            // After the targets in fields 0-5 come kind and id for a male (6, 7) and a female (8,
            // 9), then name and text for a male (10, 11) and a female (12, 13).
            const size_t k = sex == 0 ? 6 : 8;
            p.kind[sex] = eventkit::PrizeKind(IntField(f, k));
            p.id[sex] = IntField(f, k + 1);
            PnString& name = m_Names[(n - 1) * 2 + sex];
            PnString& desc = m_Texts[(n - 1) * 2 + sex];
            name = TextField(f, sex == 0 ? 10 : 12);
            WzMisc::UnescapeText(TextField(f, sex == 0 ? 11 : 13), text.data(), kTextBytes);
            desc = text.data();
            p.name[sex] = name;
            p.text[sex] = desc;
        }
        // The first line without a male id ends the list, so a gap hides what follows: with Item1,
        // Item2 and Item4 present, itemCount is 2.
        if (p.id[0] < 0) {
            break;
        }
        ++s.itemCount;
    }
    s.Vol = num("Vol");
    s.StartDate = num("StartDate");
    s.EndDate = num("EndDate");
    s.StartTime = num("StartTime");
    s.EndTime = num("EndTime");
    s.MinLeague = num("MinLeague");
    s.ItemVersion = num("ItemVersion");
    s.CostumeVersion = num("CostumeVersion");
    // Holds for the moment of loading only; FindOpenPrize tests the dates afresh.
    s.dateOpen = eventkit::InWindow(s.StartDate, s.EndDate) ? 1 : 0;
    return 1;
}

int32_t CLimitedSpecialMatch::FindOpenPrize(LimitedSpMatchPrize* out, int32_t useLocalClock)
{
    const LimitedSpMatchSetting& s = m_Setting;
    if (!eventkit::InWindow(s.StartDate, s.EndDate)) {
        return 0;
    }
    if (s.ItemVersion != 0 && ItemMgr_GetTableVersion(0) < s.ItemVersion) {
        return 0;
    }
    if (s.CostumeVersion != 0 && ChrCosMgr_IsFileVersionAtLeast(s.CostumeVersion) == 0) {
        return 0;
    }
    if (!eventkit::OpenThisHour(s.hourOpen, useLocalClock != 0)) {
        return 0;
    }
    const CPlayerData* me = Game_GetMyPlayerData();
    if (me == nullptr || OwnGroup(*me) < s.MinLeague) {
        return 0;
    }
    const int32_t sex = OwnSex();
    // The file's order is the order of offering: a prize comes up only once those before it are
    // possessed.
    for (int32_t i = 0; i < s.itemCount; ++i) {
        if (!Possessed(*me, s.prizes[i].kind[sex], s.prizes[i].id[sex])) {
            if (out != nullptr) {
                *out = s.prizes[i];
            }
            return 1;
        }
    }
    return 0;
}

void CLimitedSpecialMatch::Reload()
{
    m_iDecided = 0;
    m_State = {};
    m_Setting = {};
    m_iLotteryEnabled = 0;
    m_iLastResult = 0;
    LoadSetting();
}

void CLimitedSpecialMatch::Decide()
{
    Reload();
    CPlayerData* me = Game_GetMyPlayerData();
    if (me == nullptr) {
        return;
    }
    const int32_t g = OwnGroup(*me);
    m_iDecided = 1;
    if (FindOpenPrize(nullptr, 0) != 0) {
        // The first prize not possessed: FindOpenPrize walks them in the same order.
        const int32_t sex = OwnSex();
        // FindOpenPrize hands out the prize but not its index, which the row of targets needs,
        // hence the second walk.
        for (int32_t i = 0; i < m_Setting.itemCount; ++i) {
            const LimitedSpMatchPrize& p = m_Setting.prizes[i];
            if (!Possessed(*me, p.kind[sex], p.id[sex])) {
                m_State.kind = 3;
                m_State.target = m_Setting.targets[i][std::min(g, LIMITEDSPMATCH_GROUPS - 1)];
                m_State.reward = 0;
                m_State.prize = p;
                break;
            }
        }
        CConfigMgr::CountSpecialMatch(10);
        // Leaving here keeps m_iLotteryEnabled at 0 from Reload, so a prize match neither has its
        // target shifted by SpMatchStat nor changes that value through SetResult.
        return;
    }
    m_State.prize.id[0] = m_State.prize.id[1] = -1;
    // The draw below runs either way; this flag governs only whether SpMatchStat shifts the target
    // and is stepped by the result.
    m_iLotteryEnabled = g_pGameParam != nullptr && g_pGameParam->SpMatchEnable_Tbl[0] != 0 ? 1 : 0;
    const auto reward = [g](int32_t row) { return g < LIMITEDSPMATCH_GROUPS ? GameParam_GetSpMatchPrize(row, g) : 0; };
    // Candidates: the rows of strictly rising thresholds.
    int32_t candidates[50][3];
    int32_t count = 0;
    if (g_pGameParam != nullptr) {
        // Starting at -1 lets a first threshold of 0 in. Thresholds 0, 300, 300, 700, 0 leave
        // three candidates, as repeated and falling ones drop out.
        int32_t last = -1;
        for (int32_t r = 0; r < 50; ++r) {
            const int32_t threshold = GameParam_GetSpMatchParam(r, 0);
            if (threshold > last) {
                candidates[count][0] = threshold;
                candidates[count][1] = GameParam_GetSpMatchParam(r, 1);
                candidates[count][2] = GameParam_GetSpMatchParam(r, 2);
                ++count;
                last = threshold;
            }
        }
    }
    const int32_t offered = ChrCosMgr_CountObtainable();
    const int32_t owned = ChrCosMgr_CountObtainablePossessed();
    // In thousandths: 30 owned of 120 offered give 250.
    const int32_t rate = offered > 0 ? std::min(owned, offered) * 1000 / offered : 0;
    bool lottery = false;
    for (int32_t c = 0; c < count; ++c) {
        // The first threshold not below the rate is the player's row: with 200 and 500, a rate of
        // 250 uses 500. Only that row is drawn, hence the break at the end; a rate above the last
        // threshold finds none and falls to kind 2.
        if (candidates[c][0] < rate) {
            continue;
        }
        if (int32_t(jbRandomInt(1001)) <= candidates[c][1]) {
            const int32_t level = candidates[c][2];
            // Such a level would give a target outside 1-3. The Reload also takes m_iDecided back
            // to 0, so no decision stands.
            if (level < 1 || level > 3) {
                Reload();
                return;
            }
            m_State.kind = 1;
            m_State.target = 4 - level;
            m_State.reward = reward(0);
            CConfigMgr::CountSpecialMatch(8);
            lottery = true;
        }
        break;
    }
    if (!lottery) {
        m_State.kind = 2;
        m_State.target = 1;
        m_State.reward = reward(1);
        CConfigMgr::CountSpecialMatch(9);
    }
    if (m_iLotteryEnabled != 0) {
        const int32_t stat = me->m_ICCardData.m_PlayerStatus.SpMatchStat;
        // Target 1 with a stat of 2 becomes 3; target 2 with -2 would be 0 and is held at 1.
        m_State.target = std::clamp(m_State.target + stat, 1, 3);
    }
}

CLimitedSpecialMatch* LimitedSpMatch_Get() { return CLimitedSpecialMatch::Get(); }
void LimitedSpMatch_Create(PnTask* parent) { CLimitedSpecialMatch::Create(parent); }
void LimitedSpMatch_Delete() { CLimitedSpecialMatch::Delete(); }

void LimitedSpMatch_Reload()
{
    if (Limited() != nullptr) {
        Limited()->Reload();
    }
}

void LimitedSpMatch_Decide()
{
    if (Limited() != nullptr) {
        Limited()->Decide();
    }
}

// The mode select's name of the decision.
void LimitedSpMatch_Draw() { LimitedSpMatch_Decide(); }

int32_t LimitedSpMatch_IsOpen(int32_t useLocalClock)
{
    return Limited() != nullptr ? Limited()->FindOpenPrize(nullptr, useLocalClock) : 0;
}

int32_t LimitedSpMatch_GetPrize(LimitedSpMatchPrize* out, int32_t useLocalClock)
{
    LimitedSpMatchPrize p;
    if (Limited() == nullptr || Limited()->FindOpenPrize(&p, useLocalClock) == 0) {
        return 0;
    }
    if (out != nullptr) {
        *out = p;
    }
    return 1;
}

// The item-get screen's form: the prize for the own character as kind, id, name and description.
int32_t LimitedSpMatch_GetPrize(int32_t useLocalClock, ItemPrize* out)
{
    LimitedSpMatchPrize p;
    if (LimitedSpMatch_GetPrize(&p, useLocalClock) == 0) {
        return 0;
    }
    if (out != nullptr) {
        out->kind = LimitedSpMatch_GetPrizeKind(&p);
        out->id = LimitedSpMatch_GetPrizeId(&p);
        // The texts are copied, cut to the arrays' sizes, because p ends with this call.
        snprintf(out->name, sizeof out->name, "%s", LimitedSpMatch_GetPrizeName(&p));
        snprintf(out->comment, sizeof out->comment, "%s", LimitedSpMatch_GetPrizeText(&p));
    }
    return 1;
}

int32_t LimitedSpMatch_IsEnabled()
{
    if (g_standIn != nullptr) {
        return 1;
    }
    return Limited() != nullptr && Limited()->m_iDecided != 0 && LocalEventCtrl_GetActiveEvent() == 0 ? 1 : 0;
}

const int32_t* LimitedSpMatch_GetSetting()
{
    // A view of the live setting, not a copy: Reload changes it in place, and the order of the
    // struct's fields decides what each index means.
    return Limited() != nullptr ? reinterpret_cast<const int32_t*>(&Limited()->m_Setting) : nullptr;
}

bool LimitedSpMatch_GetPeriodCells(int32_t out[8])
{
    if (Limited() == nullptr) {
        return false;
    }
    const LimitedSpMatchSetting& s = Limited()->m_Setting;
    // A date ending in 1225 gives the cells 12 and 25.
    const int32_t values[8] = {(s.StartDate % 10000) / 100, s.StartDate % 100, s.StartTime, 0,
                               (s.EndDate % 10000) / 100,   s.EndDate % 100,   s.EndTime,   0};
    std::copy(values, values + 8, out);
    return true;
}

const int32_t* LimitedSpMatch_GetCurrent()
{
    if (g_standIn != nullptr) {
        return g_standIn;
    }
    return Limited() != nullptr ? reinterpret_cast<const int32_t*>(&Limited()->m_State) : nullptr;
}

void LimitedSpMatch_SetStandIn(const int32_t* current) { g_standIn = current; }

void LimitedSpMatch_SetResult(int32_t cleared)
{
    if (Limited() == nullptr) {
        return;
    }
    Limited()->m_iLastResult = cleared;
    CPlayerData* me = Game_GetMyPlayerData();
    if (me != nullptr && Limited()->m_iLotteryEnabled != 0) {
        int8_t& stat = me->m_ICCardData.m_PlayerStatus.SpMatchStat;
        // The sum is held to -2 to 2 before it is narrowed: at 2 another clear stays at 2, and a
        // failure steps back to 1.
        stat = int8_t(std::clamp(stat + (cleared != 0 ? 1 : -1), -2, 2));
    }
}

// The prize must not be null here or in the three getters below; without own player data the male
// side is used.
int32_t LimitedSpMatch_GetPrizeKind(const LimitedSpMatchPrize* prize) { return prize->kind[OwnSex()]; }
int32_t LimitedSpMatch_GetPrizeId(const LimitedSpMatchPrize* prize) { return prize->id[OwnSex()]; }
const char* LimitedSpMatch_GetPrizeName(const LimitedSpMatchPrize* prize) { return prize->name[OwnSex()].GetText(); }
const char* LimitedSpMatch_GetPrizeText(const LimitedSpMatchPrize* prize) { return prize->text[OwnSex()].GetText(); }
