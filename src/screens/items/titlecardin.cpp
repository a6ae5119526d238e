// titlecardin.cpp -- the card-in title award: what a card holder has earned outside the matches
// (event and date-limited titles, lifetime level titles, mobile bonuses, queued grants), evaluated
// into the get list first and granted by the finish
//
// Evaluation of one pass (at most 32 ids):
//   etc3 titles without get_mode   normal: kinds 2, 4, 6 on the special-genre result; event: kind 8
//   etc3 titles with get_mode      normal only: the code 1 listed, kinds 12-17
//   main-file level families       normal only: 401-409, 411-419, 9711-9719 by threshold
//   mobile bonuses (kind 11)       normal only: up to 7, each entry then state 3
//   queued extra grants            normal only: valid and not owned
#include <cstring>

#include "app/debuglog.h"
#include "game/game.h"
#include "game/playlog.h"
#include "player/playerdata.h"
#include "resource/inifile.h"
#include "screens/items/internal/nicknamemgr_local.h"

void Title_RebuildArea(const CPlayerData* player, int32_t which);

namespace {

NickNameMgr* Mgr() { return NickNameMgr_Get(); }
constexpr int32_t kListMax = TITLE_GET_PAIRS;

// The evaluation's list of got ids; full at 32.
struct GetIds {
    uint16_t ids[kListMax] = {};
    int32_t count = 0;
    bool Full() const { return count >= kListMax; }
    void Add(int32_t id) { ids[count++] = uint16_t(id); }
};

// The player's special-genre and event results as the pass reads them.
int32_t SpGenreResultId(const CPlayerData* p) { return p->m_iSpGenreCode; }
int32_t EventResultId(const CPlayerData* p) { return p->m_ServData.m_Event[1].EventId; }
int32_t EventResultValue(const CPlayerData* p) { return p->m_iEventValue; }

// A result id that is set but names another title's target is logged.
void LogMismatch(const char* format, int32_t digit, int32_t result, int32_t target)
{
    if (result != 0 && result != target) {
        DebugLog(format, digit, result, target);
    }
}

TitleCondOutcome EvalNormal(const TitleCondition& c, const CPlayerData* p, int32_t target)
{
    const int32_t sp = SpGenreResultId(p);
    switch (c.kind) {
    case 2:
        LogMismatch("NickName StartGet 結果があるけど設定がない < %i > GetSpecialGenreResult()->m_Id:%d tgtspid:%d",
                    c.kind, sp, target);
        return sp == target && c.a <= 10000 && 10000 <= c.b ? TITLECOND_HOLD : TITLECOND_FAIL;
    case 4: return p->m_iPairId == c.a || p->m_iPairId == c.b ? TITLECOND_SET : TITLECOND_SKIP;
    case 6:
        LogMismatch("NickName StartGet 結果があるけど設定がない2 < %i > GetSpecialGenreResult()->m_Id:%d tgtspid:%d",
                    c.kind, sp, target);
        return sp == target && c.a <= 10000 ? TITLECOND_HOLD : TITLECOND_FAIL;
    default: return TITLECOND_SKIP;
    }
}

TitleCondOutcome EvalEvent(const TitleCondition& c, const CPlayerData* p, int32_t target)
{
    if (c.kind != 8) {
        return TITLECOND_SKIP;
    }
    const int32_t id = EventResultId(p), r = EventResultValue(p);
    LogMismatch("NickName StartGet 結果があるけど設定がない < %i > GetEventResult()->m_Id:%d tgtevid:%d", c.kind, id,
                target);
    return id == target && c.a <= r + 1 && r + 1 <= c.b ? TITLECOND_HOLD : TITLECOND_FAIL;
}

TitleCondOutcome EvalGetMode(const TitleCondition& c, const CPlayerData* p, int32_t target)
{
    return c.kind == 12 ? TITLECOND_SET : Title_EvalPlayerKinds(c, p, target);
}

// The get_mode list holds the code 1 (compared as written; an empty list fails).
bool ListsCodeOne(CIniSection* s)
{
    const char* p = TitleKey_Text(s, "get_mode");
    while (*p != 0) {
        while (*p == ' ' || *p == '\t') {
            ++p;
        }
        const char* start = p;
        while (*p != 0 && *p != ' ' && *p != '\t') {
            ++p;
        }
        if (p - start == 1 && *start == '1') {
            return true;
        }
    }
    return false;
}

void EvaluateEtc3(CPlayerData* p, int32_t mode, GetIds* got)
{
    const TitlePassClock clock;
    for (int32_t i = 0; i < Mgr()->m_iEtc3Total && !got->Full(); ++i) {
        CIniSection* s = Mgr()->GetEtc3Section(i);
        const int32_t id = TitleSection_Id(s);
        if (s == nullptr || id <= 0 || Title_OwnsOrHigher(p, id) || Title_LimitPassed(s)) {
            continue;
        }
        int32_t state = -1;
        if (!TitleKey_Has(s, "get_mode")) {
            state = Title_CombineConditions(s, p, TitleKey_Int(s, "spid"), mode == 0 ? EvalNormal : EvalEvent);
        } else if (mode == 0 && Title_InWindow(s) && ListsCodeOne(s) && Title_ShopHolds(s) &&
                   Title_HaveAndHolds(s, p) && Title_HaveOrHolds(s, p)) {
            state = Title_CombineConditions(s, p, 0, EvalGetMode);
        }
        if (state >= 1) {
            got->Add(id);
        }
    }
}

bool LifetimeFamily(int32_t id)
{
    return (id >= 401 && id <= 409) || (id >= 411 && id <= 419) || (id >= 9711 && id <= 9719);
}

void EvaluateLevels(CPlayerData* p, GetIds* got)
{
    if (!got->Full()) {
        Title_EachReachedLevel(p, LifetimeFamily, [got](int32_t id) {
            got->Add(id);
            return !got->Full();
        });
    }
}

// Mobile bonus titles are pending entries of kind 11 (state, record id, kind, title) in the
// player's operation data; a taken one turns to state 3.
void EvaluateMobileBonus(CPlayerData* p, GetIds* got)
{
    for (int32_t n = 0; n < 7 && !got->Full(); ++n) {
        const int32_t* found = p->FindEntryType1(11);
        if (found == nullptr) {
            return;
        }
        int32_t* e = p->m_OperationData.Entries[(found - &p->m_OperationData.Entries[0][0]) / 4];
        if (!NickNameMgr_IsTitleValid(e[3])) {
            return;
        }
        got->Add(e[3]);
        e[0] = 3;
    }
}

void EvaluateQueued(CPlayerData* p, GetIds* got)
{
    for (int32_t& slot : Mgr()->m_aQueued) {
        if (slot == 0) {
            continue;
        }
        if (NickNameMgr_IsTitleValid(slot) && slot <= 0xFFFF && !p->HasTitle(uint16_t(slot))) {
            got->Add(slot);
            if (got->Full()) {
                return; // this slot and the later ones stay queued
            }
        }
        slot = 0;
    }
}

void StartGetMode(CPlayerData* p, TitleGetPair list[TITLE_GET_PAIRS], int32_t mode)
{
    if (p == nullptr || Mgr() == nullptr) {
        return;
    }
    memset(list, 0, sizeof(TitleGetPair) * TITLE_GET_PAIRS);
    Title_RebuildArea(p, 0);
    if (mode == 0) {
        Title_RebuildArea(p, 1);
    }
    uint16_t got[TITLE_GET_PAIRS];
    const int32_t n = NickNameMgr::CheckStartGet(p, mode, got);
    for (int32_t i = 0; i < n; ++i) {
        list[i] = {got[i], 0};
        DebugLog("NickName StartGetList  < get > g:%d r:%d", got[i], 0);
    }
    memcpy(Mgr()->m_aGetList, list, sizeof Mgr()->m_aGetList);
}

} // namespace

int32_t NickNameMgr::CheckStartGet(CPlayerData* p, int32_t mode, uint16_t out[TITLE_GET_PAIRS])
{
    const TitlePassClock clock; // one clock read for the whole pass
    GetIds got;
    if (Title_AwardAllowed(p)) {
        EvaluateEtc3(p, mode, &got);
        if (mode == 0) {
            EvaluateLevels(p, &got);
            EvaluateMobileBonus(p, &got);
            if (!got.Full()) {
                EvaluateQueued(p, &got);
            }
        }
    }
    memcpy(out, got.ids, sizeof got.ids);
    return got.count;
}

void NickNameMgr_StartGet(CPlayerData* player, TitleGetPair list[TITLE_GET_PAIRS]) { StartGetMode(player, list, 0); }
void NickNameMgr_StartGetEvent(CPlayerData* player, TitleGetPair list[TITLE_GET_PAIRS])
{
    StartGetMode(player, list, 1);
}

// Grants the get list to the own player and logs each grant (record 60); a get that cannot be
// granted (a special player, a local event) leaves no record.
void NickNameMgr_StartGetFinish(CPlayerData* player)
{
    if (player == nullptr || Mgr() == nullptr) {
        return;
    }
    for (const TitleGetPair& pair : Mgr()->m_aGetList) {
        if (pair.get == 0) {
            continue;
        }
        DebugLog("NickName StartGetFinish  < get > %d", pair.get);
        CPlayerData* own = Game_GetMyPlayerData();
        if (own != nullptr && own->m_ICCardData.m_PlayerStatus.SpPlayerId == 0 && !Title_LocalEventSelected()) {
            own->AddTitle(pair.get, Title_CardFlag(pair.get));
            NickNameMgr_MarkNew(own, pair.get);
            PlayLog().AddRecordLL(60, pair.get, 0, 0, 0);
        }
    }
    memset(Mgr()->m_aGetList, 0, sizeof Mgr()->m_aGetList);
    memset(Mgr()->m_aQueued, 0, sizeof Mgr()->m_aQueued);
    Title_RebuildArea(player, 0);
}

namespace {
// The list of the last check, kept for the title get screen that presents it.
struct CheckedList {
    const CPlayerData* player = nullptr;
    TitleGetPair list[TITLE_GET_PAIRS] = {};
};
CheckedList g_checked;
} // namespace

int32_t NickNameMgr_CheckNewTitles(CPlayerData* player)
{
    g_checked.player = nullptr;
    if (player == nullptr || Mgr() == nullptr) {
        return 2;
    }
    NickNameMgr_StartGet(player, g_checked.list);
    NickNameMgr_StartGetFinish(player);
    g_checked.player = player;
    return g_checked.list[0].get != 0 ? 1 : 2;
}

int32_t NickNameMgr_TakeCheckedCardInList(const CPlayerData* player, TitleGetPair list[TITLE_GET_PAIRS])
{
    if (player == nullptr || g_checked.player != player) {
        return 0;
    }
    std::memcpy(list, g_checked.list, sizeof g_checked.list);
    g_checked.player = nullptr;
    return 1;
}
