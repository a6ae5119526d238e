// titledays.cpp -- the day titles: eight day kinds count one kind of result each over the game
// day; a counter that meets one of its day section's ten thresholds reaches that day level, with
// its title reward and bonus value; the update after a play and the preview of the next level
//
// Day kind k (1-8) has the ids 10k .. 10k + 9 and the section "day%02d"; its counter, from the
// player's server play record, and what counts it (h: the result code of the play just finished,
// P: that of the play before, kept by the update):
//   1 OneDayCamBack       P 0 and h 3          5 OneDayPerfect       the match check
//   2 OneDayChamp         h 3                  6 OneDayFail          h 1 or 0
//   3 OneDayFinal         h 3 or 2             7 OneDaySpMatchFinal  survival/type-2 battle, h 3 or 2
//   4 OneDayUpset         value 2 is 3, h 3     8 OneDaySpMatchChamp  survival/type-2 battle, h 3
// P is OneDayHistory; OneDayHis holds a decimal digit per kind (digit k - 1: the level index + 1
// last reached).
#include <cstdio>
#include <cstring>

#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "game/game.h"
#include "player/playerdata.h"
#include "resource/inifile.h"
#include "screens/items/internal/nicknamemgr_local.h"
#include "screens/items/resultawards.h"

namespace {

constexpr int32_t kKinds = 8, kLevels = 10;
constexpr int32_t kBonusMax = 99999;
constexpr uint32_t ServPlayData::*kCounters[kKinds] = {
    &ServPlayData::OneDayCamBack,      &ServPlayData::OneDayChamp,        &ServPlayData::OneDayFinal,
    &ServPlayData::OneDayUpset,        &ServPlayData::OneDayPerfect,      &ServPlayData::OneDayFail,
    &ServPlayData::OneDaySpMatchFinal, &ServPlayData::OneDaySpMatchChamp,
};
// The preview's priority of kinds 1-8.
constexpr int32_t kPriority[kKinds] = {9, 6, 5, 7, 8, 2, 3, 4};
const char* const kGroupNames[6] = {"C", "B", "A", "S", "SS", "SSS"};

NickNameMgr* Mgr() { return NickNameMgr_Get(); }

bool Allowed(const CPlayerData* p) { return Mgr() != nullptr && Title_AwardAllowed(p); }

bool SpecialBattle() { return Game_IsBattleSurvival() != 0 || Game_IsBattleType2() != 0; }

// Whether kind k (1-8) counts this play.
bool Counts(const CPlayerData* p, int32_t k, int32_t h, uint32_t prev)
{
    switch (k) {
    case 1: return prev == 0 && h == 3;
    case 2: return h == 3;
    case 3: return h == 3 || h == 2;
    case 4: return p->m_aRoundValue[1] == 3 && h == 3;
    case 5: return p->IsThreeSetsFirst() != 0;
    case 6: return h == 1 || h == 0;
    case 7: return SpecialBattle() && (h == 3 || h == 2);
    case 8: return SpecialBattle() && h == 3;
    default: return false;
    }
}

int32_t Pow10(int32_t n)
{
    int32_t v = 1;
    while (n-- > 0) {
        v *= 10;
    }
    return v;
}
int32_t HisDigit(const CPlayerData* p, int32_t k)
{
    return int32_t(p->m_ICCardData.m_PlayData.OneDayHis / uint32_t(Pow10(k - 1)) % 10u);
}
void SetHisDigit(CPlayerData* p, int32_t k, int32_t digit)
{
    if (digit > 9) {
        DebugLog("NickName DayTitle: kind %d level %d clamped to 9", int(k), int(digit));
        digit = 9;
    }
    uint32_t& his = p->m_ICCardData.m_PlayData.OneDayHis;
    const uint32_t place = uint32_t(Pow10(k - 1));
    his = his - his / place % 10u * place + uint32_t(digit) * place;
}

bool ValKey(CIniSection* s, int32_t i, int32_t* v)
{
    char key[8];
    snprintf(key, sizeof key, "val%d", int(i));
    if (!TitleKey_Has(s, key)) {
        return false;
    }
    *v = TitleKey_Int(s, key);
    return true;
}

// The reward of level i: its "title" when set and the player owns no level of that family as high.
int32_t Reward(CIniSection* s, const CPlayerData* p, int32_t i)
{
    char key[8];
    snprintf(key, sizeof key, "title%d", int(i));
    const int32_t id = TitleKey_Int(s, key);
    return id > 0 && id <= 0xFFFF && !Title_OwnsOrHigher(p, id) ? id : 0;
}

// The bonus of level i ("P" for a pro, the league group's letters; kind 1 always number 0).
int32_t Bonus(CIniSection* s, const CPlayerData* p, int32_t k, int32_t i)
{
    const PlayerStatus& st = p->m_ICCardData.m_PlayerStatus;
    int32_t group = st.GetLeagueGroup();
    group = group < 0 ? 0 : group > 5 ? 5 : group;
    char key[32];
    snprintf(key, sizeof key, "%sbonus%s%d", st.RankV3 >= 40 ? "P" : "", kGroupNames[group], int(k == 1 ? 0 : i));
    const int32_t v = TitleKey_Int(s, key);
    return v > kBonusMax ? kBonusMax : v < 0 ? 0 : v;
}

struct DayEntry {
    int32_t day, reward, bonus;
};

// The first level of kind k that matches the wanted counter value (kind 1: the index-9 rule gives
// day title 10 without reward); skipHeld drops the levels below the kind's held digit.
bool FindLevel(CIniSection* s, const CPlayerData* p, int32_t k, uint32_t want, bool skipHeld, DayEntry* out,
               int32_t* level)
{
    for (int32_t i = 0; i < kLevels; ++i) {
        int32_t v = 0;
        if (!ValKey(s, i, &v)) {
            continue;
        }
        if (uint32_t(v) != want) {
            if (k == 1 && i == 9) {
                *out = {10, 0, Bonus(s, p, k, 0)};
                *level = -1;
                return true;
            }
            continue;
        }
        if (skipHeld && i < HisDigit(p, k)) {
            continue;
        }
        *out = {10 * k + i, Reward(s, p, i), Bonus(s, p, k, i)};
        *level = i;
        return true;
    }
    return false;
}

uint32_t Next(uint32_t c) { return c == 0xFFFFFFFFu ? c : c + 1; }

} // namespace

int32_t NickNameMgr_UpdateDayTitles(CPlayerData* player, int32_t out[8][3])
{
    memset(out, 0, sizeof(int32_t) * kKinds * 3);
    if (!Allowed(player)) {
        return 0;
    }
    ServPlayData& sp = player->m_ServData.m_PlayData;
    const int32_t h = player->m_ICCardData.m_PlayData.GetHistory(0);
    const uint32_t prev = sp.OneDayHistory;
    bool counts[kKinds] = {};
    for (int32_t k = 1; k <= kKinds; ++k) {
        counts[k - 1] = Counts(player, k, h, prev);
        if (counts[k - 1]) {
            sp.*kCounters[k - 1] = Next(sp.*kCounters[k - 1]);
        }
    }
    int32_t n = 0;
    for (int32_t k = 1; k <= kKinds; ++k) {
        CIniSection* s = Mgr()->GetDaySection(k);
        if (s == nullptr || !counts[k - 1]) {
            continue;
        }
        DayEntry e{};
        int32_t level = 0;
        if (!FindLevel(s, player, k, sp.*kCounters[k - 1], k != 1 && k != 6, &e, &level)) {
            continue;
        }
        out[n][0] = e.day;
        out[n][1] = e.reward;
        out[n][2] = e.bonus;
        ++n;
        if (level < 0) {
            CConfigMgr::CountTitleBonus(0, 0);
            continue;
        }
        CConfigMgr::CountTitleBonus(k - 1, level);
        if (k != 6) {
            SetHisDigit(player, k, level + 1);
        }
    }
    sp.OneDayHistory = uint32_t(h);
    return out[0][0] != 0 ? 1 : 0;
}

int32_t NickNameMgr_GetDayTitlePreview(CPlayerData* player, int32_t out[3])
{
    memset(out, 0, sizeof(int32_t) * 3);
    if (!Allowed(player) || (Game_IsICCardUser() != 0 && player->m_iServUpdate != 2)) {
        return 0;
    }
    const ServPlayData& sp = player->m_ServData.m_PlayData;
    const int32_t h = player->m_ICCardData.m_PlayData.GetHistory(0);
    int32_t kept = 0;
    for (int32_t k = 1; k <= kKinds; ++k) {
        CIniSection* s = Mgr()->GetDaySection(k);
        if (s == nullptr || (k == 1 && h != 0)) {
            continue;
        }
        DayEntry e{};
        int32_t level = 0;
        if (!FindLevel(s, player, k, Next(sp.*kCounters[k - 1]), true, &e, &level)) {
            continue;
        }
        const int32_t prio = kPriority[k - 1];
        bool take = false;
        if (out[0] == 0) {
            take = true;
        } else if (e.reward != 0) {
            take = out[1] == 0 || prio > kept;
        } else if (out[1] == 0) {
            take = e.bonus > out[2] || (e.bonus == out[2] && prio > kept);
        }
        if (take) {
            out[0] = e.day;
            out[1] = e.reward;
            out[2] = e.bonus;
            kept = prio;
        }
    }
    return out[0] != 0 ? 1 : 0;
}

int32_t NickNameMgr_GetDayBonusName(int32_t id, char* out) { return NickNameMgr_GetDayTitleName(id, out); }
