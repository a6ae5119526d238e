// titleresult.cpp -- the result title award: after a match the titles of the play (those granted
// already, those the match earned, the player's title-award records) granted, filtered, sorted,
// logged and listed for the result screens and the title get screen
//
// What the match earns (at most 32 ids, in this order):
//   main-file level families   by the pass kind: 7 doubles, 4 four-player store, 0 the rest
//   etc3 titles with get_mode  a code of this game type; kinds 12 (set), 17 (result), 18 (monthly)
//   etc3 titles without        kind 7 on the event of an EVENT game
#include <cstring>

#include "game/events/eventdata.h"
#include "game/game.h"
#include "game/playlog.h"
#include "game/vsdetaillog.h"
#include "player/playerdata.h"
#include "resource/inifile.h"
#include "screens/items/internal/nicknamemgr_local.h"
#include "screens/items/resultawards.h"

namespace {

NickNameMgr* Mgr() { return NickNameMgr_Get(); }
constexpr int32_t kResultMax = TITLE_GOT_MAX;
constexpr int32_t kEvalMax = 32;

bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }

bool DoublesFamily(int32_t id)
{
    if (InRange(id, 9511, 9519) || InRange(id, 9571, 9579)) {
        return true;
    }
    return InRange(id, 9591, 9669) && !(id % 10 == 0 && InRange(id, 9600, 9660));
}
bool Shop4PFamily(int32_t id) { return InRange(id, 9671, 9709) && id != 9680 && id != 9690 && id != 9700; }
bool OtherFamily(int32_t id)
{
    static const int32_t kHeads[] = {30, 31, 32, 34, 37, 42, 43, 53, 65, 66, 67, 68, 69, 70, 71, 72, 73, 972, 973};
    for (int32_t head : kHeads) {
        if (InRange(id, head * 10 + 1, head * 10 + 9)) {
            return true;
        }
    }
    return false;
}

// The event of an EVENT game, null in any other game.
const CEventData* EventOfTheGame() { return Game_GetGameType() == GAMETYPE_EVENT ? Game_GetEventData() : nullptr; }

// The "event data's value" the kind-7 records compare: the event record's best floor.
int32_t EventValue(const CEventData* e) { return e->m_pPlayer != nullptr ? e->m_pPlayer->FloorMax : 0; }

TitleCondOutcome EvalGetMode(const TitleCondition& c, const CPlayerData* p, int32_t target)
{
    switch (c.kind) {
    case 12: return TITLECOND_SET;
    case 17:
        return NickNameMgr_IsResultCondition(c.a) || NickNameMgr_IsResultCondition(c.b) ? TITLECOND_HOLD
                                                                                        : TITLECOND_FAIL;
    case 18: return NickNameMgr_IsMonthlyWork(p, target / 10, c.a, c.b, 0) ? TITLECOND_HOLD : TITLECOND_FAIL;
    default: return TITLECOND_SKIP;
    }
}

// Kind 7 only: an EVENT game's event of the target id with its value in a..b holds; the same event
// with another value leaves the state as it is; anything else fails.
TitleCondOutcome EvalEvent(const TitleCondition& c, const CPlayerData*, int32_t target)
{
    if (c.kind != 7) {
        return TITLECOND_SKIP;
    }
    const CEventData* e = EventOfTheGame();
    if (e == nullptr || e->GetEventId() != target) {
        return TITLECOND_FAIL;
    }
    return InRange(EventValue(e), c.a, c.b) ? TITLECOND_HOLD : TITLECOND_SKIP;
}

// The list without its 0 holes, in order.
void Compact(uint16_t list[kResultMax])
{
    int32_t n = 0;
    for (int32_t i = 0; i < kResultMax; ++i) {
        if (list[i] != 0) {
            list[n++] = list[i];
        }
    }
    memset(list + n, 0, sizeof(uint16_t) * (kResultMax - n));
}

// Into the first free place; false when the list is full (the id is dropped).
bool Place(uint16_t list[kResultMax], int32_t id)
{
    for (int32_t i = 0; i < kResultMax; ++i) {
        if (list[i] == 0) {
            list[i] = uint16_t(id);
            return true;
        }
    }
    return false;
}

} // namespace

int32_t NickNameMgr_IsResultCondition(int32_t value)
{
    const CPlayerData* own = Game_GetMyPlayerData();
    if (value != 16 || own == nullptr) {
        return 0;
    }
    switch (Game_GetGameType()) {
    case GAMETYPE_REMATCH:
    case GAMETYPE_SHOP4P: return own->m_iResult == 3 ? 1 : 0;
    case GAMETYPE_EVENT: {
        const CEventData* e = Game_GetEventData();
        if (e != nullptr) {
            for (const EventVsRecord& vs : e->m_aVs) {
                if (vs.result == EVENTRESULT_WIN) {
                    return 1;
                }
            }
        }
        return 0;
    }
    case GAMETYPE_DOUBLES: return own->m_iResult2 == 1 ? 1 : 0;
    default: return 0;
    }
}

int32_t NickNameMgr_IsMonthlyWork(const CPlayerData* player, int32_t decade, int32_t variant, int32_t count,
                                  int32_t flag)
{
    if (player == nullptr || int64_t(player->m_ServData.m_PlayData.MonthlyWorkType) != decade) {
        return 0;
    }
    const int32_t t = Game_GetGameType();
    bool fits = false;
    switch (variant) {
    case 1: fits = t == GAMETYPE_REMATCH; break;
    case 2: fits = t == GAMETYPE_REMATCH && flag == 0; break;
    case 3: fits = (t == GAMETYPE_REMATCH || t == GAMETYPE_FOUR) && flag == 0; break;
    case 4: fits = t == GAMETYPE_DOUBLES && flag == 0; break;
    case 5: fits = t == GAMETYPE_DOUBLES; break;
    default: break;
    }
    return fits && int64_t(player->m_ServData.m_PlayData.MonthlyWork) >= int64_t(count) + (flag != 0 ? 1 : 0) ? 1 : 0;
}

int32_t NickNameMgr::CheckResultGet(CPlayerData* p, uint16_t out[32], int32_t kind)
{
    const TitlePassClock clock; // one clock read for the whole pass
    memset(out, 0, sizeof(uint16_t) * kEvalMax);
    if (Mgr() == nullptr || !Title_AwardAllowed(p)) {
        return 0;
    }
    const auto add = [out](int32_t id) { return NickNameMgr_AddToList(out, id) < kEvalMax - 1; };
    Title_EachReachedLevel(p, kind == 7 ? DoublesFamily : kind == 4 ? Shop4PFamily : OtherFamily, add);
    Title_EachEtc3Earned(p, p, {EvalGetMode, EvalEvent, true}, [p, out](int32_t id) {
        if (out[kEvalMax - 1] != 0) {
            return false; // full before the walk
        }
        if (!p->HasTitle(uint16_t(id))) {
            NickNameMgr_AddToList(out, id);
            VsDetailLog().AddTitleEvent(id); // the match log's event record of the title manager
        }
        return out[kEvalMax - 1] == 0;
    });
    return out[0] != 0 ? 1 : 0;
}

// The titles of the play for the result screens: each is granted as it is listed; then the
// titles without a definition or past their limit date leave the list (granted all the same).
// Every call writes play-log record 60 for every title listed.
int32_t NickNameMgr_GetResultTitles(CPlayerData* player, uint16_t result[64], int32_t kind)
{
    memset(result, 0, sizeof(uint16_t) * kResultMax);
    NickNameMgr* m = Mgr();
    if (m == nullptr || player == nullptr) {
        return 0;
    }
    for (int32_t i = 0; i < kResultMax; ++i) {
        if (m->m_aGot[i] != 0) {
            result[i] = m->m_aGot[i]; // same places
            NickNameMgr_GiveTitle(player, result[i]);
        }
    }
    const auto placeAndGrant = [&](int32_t id) {
        if (Place(result, id)) {
            NickNameMgr_GiveTitle(player, id);
        }
    };
    uint16_t earned[kEvalMax];
    if (NickNameMgr::CheckResultGet(player, earned, kind)) {
        for (uint16_t id : earned) {
            if (id != 0) {
                placeAndGrant(id);
            }
        }
    }
    if (kind != 7 && kind != 4) {
        for (const int32_t* award : player->m_aTitleBonus) {
            if (award[1] > 0 && award[1] <= 0xFFFF) {
                placeAndGrant(award[1]);
            }
        }
    }
    result[kResultMax - 1] = 0;
    Compact(result);
    for (int32_t i = 0; i < kResultMax; ++i) {
        if (result[i] != 0 && NickNameMgr_IsTitleValid(result[i]) == 0) {
            result[i] = 0;
        }
    }
    Compact(result);
    for (int32_t i = 0; i + 1 < kResultMax; ++i) {
        for (int32_t j = i + 1; j < kResultMax && result[j] != 0; ++j) {
            if (result[j] < result[i]) {
                const uint16_t t = result[i];
                result[i] = result[j];
                result[j] = t;
            }
        }
    }
    for (int32_t i = 0; i < kResultMax && result[i] != 0; ++i) {
        PlayLog().AddRecordLL(60, result[i], 0, 0, 0);
    }
    return result[0] != 0 ? 1 : 0;
}

// The titles gained now, as the short result and the pro border list them: the play's result
// titles, registered to the player, the expired ones left out, ascending.
int32_t NickNameMgr_CollectNewTitles(CPlayerData* player, uint16_t out[64], int32_t kind)
{
    return NickNameMgr_GetResultTitles(player, out, kind);
}

int32_t NickNameMgr_GetResultTitlesShop4P(CPlayerData* player, uint16_t result[64])
{
    return NickNameMgr_GetResultTitles(player, result, 4);
}
int32_t NickNameMgr_GetResultTitlesDoubles(CPlayerData* player, uint16_t result[64])
{
    return NickNameMgr_GetResultTitles(player, result, 7);
}
