// titleconditions.cpp -- the condition language of the title definitions: the get window, modes,
// shops, required titles, the "condr" records with their combination rule and the class
// predicates; the scans of the manager built on them (the limit dates are the catalogue's)
//
// Index: [owned titles] [window] [modes, shops, titles] [records] [classes] [scans]
//
// "condrN" = mode kind a b (N = 0-8, read in that order). The result starts undecided (-1); a
// record the evaluator handles that holds makes an undecided result 1; one that fails makes it 0
// when its mode is 1 (required) and changes nothing otherwise. A title qualifies at 1.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/debuglog.h"
#include "app/misc/calendar.h"
#include "app/sysinfo.h"
#include "displays/chara/costume.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "player/playerdata.h"
#include "resource/inifile.h"
#include "screens/items/internal/nicknamemgr_local.h"
#include "screens/notices/localevent.h"

namespace {
// Capacity of the stack arrays that the number lists of the title keys (modes, shops, required
// titles) are parsed into.
constexpr int32_t kListMax = 64;
} // namespace

// ---- [owned titles]

bool Title_OwnsOrHigher(const CPlayerData* p, int32_t id)
{
    // Titles are 16-bit: an id near the int's end names none (and its decade's end is taken wide).
    const int64_t last = std::min<int64_t>(int64_t(id) - id % 10 + 9, 0xFFFF);
    // Walks from the id up to the end of its decade, so lower levels of the family do not count:
    // for 3013 it asks 3013 to 3019. The 64-bit counter cannot overflow near the int's end, and
    // the cap at 0xFFFF keeps the cast below from wrapping onto another title.
    for (int64_t d = id; d <= last; ++d) {
        if (d > 0 && p->HasTitle(uint16_t(d))) {
            return true;
        }
    }
    return false;
}

// ---- [window]

namespace {
// An empty or missing bound is no bound.
bool WithinBounds(const char* lo, const char* hi, int32_t v)
{
    // Both ends are inclusive: with 2200 and 2600 the values 2200 and 2600 still pass.
    return (lo == nullptr || lo[0] == 0 || v >= atoi(lo)) && (hi == nullptr || hi[0] == 0 || v <= atoi(hi));
}
// The null default makes a missing key reach WithinBounds as no bound.
const char* TextOrNull(CIniSection* s, const char* key) { return s->GetString(key, nullptr); }
} // namespace

namespace {
// Shared by the open TitlePassClock objects and IsInGetWindow, so that one walk over many sections
// judges them all at the same minute.
int32_t g_passTime = -1; // hhmm of the open pass clock, -1 none
} // namespace

// The outermost clock reads the time, dropping the seconds (143000 becomes 1430). One opened
// inside another walk finds the value set and keeps it.
TitlePassClock::TitlePassClock() : m_iOuter(g_passTime)
{
    if (g_passTime < 0) {
        g_passTime = WzMisc::GetUintTime() / 100;
    }
}
// Puts back what the constructor found: an inner clock leaves the outer walk's time in place, the
// outermost returns to -1 so that the next walk reads afresh. This relies on clocks being closed
// in reverse order, which scoped locals guarantee.
TitlePassClock::~TitlePassClock() { g_passTime = m_iOuter; }

// Game dates yyyymmdd and times hhmm, a time before 0700 counted from 2400 on.
int32_t NickNameMgr::IsInGetWindow(const char* startDate, const char* endDate, const char* startTime,
                                   const char* endTime)
{
    // Outside a walk there is no kept time, so each call reads the clock itself.
    int32_t now = g_passTime >= 0 ? g_passTime : WzMisc::GetUintTime() / 100;
    // 0100 becomes 2500 and 0659 becomes 3059, while 0700 stays 700. A window over midnight can
    // thus be one rising range, such as 2200 to 2600 for 22:00 to 02:00.
    now = now < 700 ? now + 2400 : now;
    return WithinBounds(startDate, endDate, WzMisc::GetUintDay()) && WithinBounds(startTime, endTime, now) ? 1 : 0;
}

// The four keys are optional one by one; a section with none of them is open at any time.
bool Title_InWindow(CIniSection* s)
{
    return NickNameMgr::IsInGetWindow(TextOrNull(s, "get_start_date"), TextOrNull(s, "get_end_date"),
                                      TextOrNull(s, "get_start_time"), TextOrNull(s, "get_end_time")) != 0;
}

// ---- [modes, shops, titles]

int32_t NickNameMgr_IsGetMode(int32_t code)
{
    const int32_t t = Game_GetGameType();
    switch (code) {
    case 2: return t == GAMETYPE_FOUR || t == GAMETYPE_LEAGUE || t == GAMETYPE_REMATCH ? 1 : 0;
    case 3: return t == GAMETYPE_SHOP4P ? 1 : 0;
    case 4: return t == GAMETYPE_EVENT ? 1 : 0;
    // Narrower than code 6: a doubles game between different shops meets 6 but not 5.
    case 5: return t == GAMETYPE_DOUBLES && Game_IsPartnerSameShop() ? 1 : 0;
    case 6: return t == GAMETYPE_DOUBLES ? 1 : 0;
    // Codes without a case, 0 and 1 among them, match no game.
    default: return 0;
    }
}

// One matching code is enough; a list that yields no numbers matches no game.
bool Title_AnyGetMode(CIniSection* s)
{
    int32_t codes[kListMax];
    const int32_t n = Title_ParseInts(TitleKey_Text(s, "get_mode"), codes, kListMax);
    for (int32_t i = 0; i < n; ++i) {
        if (NickNameMgr_IsGetMode(codes[i])) {
            return true;
        }
    }
    return false;
}

bool Title_ShopHolds(CIniSection* s)
{
    // A missing key means every shop, whereas a key that is present but empty means none, so
    // presence has to be tested before the list is parsed.
    if (!TitleKey_Has(s, "get_shopid")) {
        return true;
    }
    const char* place = SysInfo_GetPlaceId();
    // The place id is hexadecimal text but the list is decimal: place "1A2B" is matched by 6699.
    // The 64-bit type keeps ids above 0x7FFFFFFF positive, so they cannot equal a negative list
    // entry.
    const int64_t own = place != nullptr && place[0] != 0 ? int64_t(strtoul(place, nullptr, 16)) : 0;
    int32_t ids[kListMax];
    const int32_t n = Title_ParseInts(TitleKey_Text(s, "get_shopid"), ids, kListMax);
    for (int32_t i = 0; i < n; ++i) {
        if (ids[i] == own) {
            return true;
        }
    }
    return false; // an empty list too
}

bool Title_HaveAndHolds(CIniSection* s, const CPlayerData* p)
{
    // A missing key demands nothing; a present one must list at least one title, see the final
    // return.
    if (!TitleKey_Has(s, "get_havetitle_and")) {
        return true;
    }
    int32_t ids[kListMax];
    const int32_t n = Title_ParseInts(TitleKey_Text(s, "get_havetitle_and"), ids, kListMax);
    for (int32_t i = 0; i < n; ++i) {
        // The range is tested before the cast, since 65656 would otherwise wrap to title 120. A
        // zero in the list fails the whole requirement.
        if (ids[i] <= 0 || ids[i] > 0xFFFF || !p->HasTitle(uint16_t(ids[i]))) {
            return false;
        }
    }
    return n > 0;
}

bool Title_HaveOrHolds(CIniSection* s, const CPlayerData* p)
{
    if (!TitleKey_Has(s, "get_havetitle_or")) {
        return true;
    }
    int32_t ids[kListMax];
    const int32_t n = Title_ParseInts(TitleKey_Text(s, "get_havetitle_or"), ids, kListMax);
    for (int32_t i = 0; i < n; ++i) {
        // Unlike in the "and" list, ids out of range are passed over: "0 130" holds for an owner
        // of 130, "0 0" for nobody.
        if (ids[i] > 0 && ids[i] <= 0xFFFF && p->HasTitle(uint16_t(ids[i]))) {
            return true;
        }
    }
    return false;
}

bool Title_LocalEventSelected() { return LocalEventCtrl_GetActiveEvent(nullptr) > 0; }

bool Title_AwardAllowed(const CPlayerData* p)
{
    // The null test has to stay first, as the later terms read the player's card.
    return p != nullptr && p->m_ICCardData.m_PlayerStatus.SpPlayerId == 0 && Game_GetCpuBattle() != 2 &&
           !Title_LocalEventSelected();
}

// Walks the etc3 sections in file order and hands each newly earned id to add, which ends the walk
// by returning false. Ownership and required titles are judged on own, the condr records on
// subject; the two may be different players.
void Title_EachEtc3Earned(const CPlayerData* own, const CPlayerData* subject, const Etc3Evaluators& eval,
                          const std::function<bool(int32_t)>& add)
{
    NickNameMgr* mgr = NickNameMgr_Get();
    const TitlePassClock clock;
    for (int32_t i = 0; mgr != nullptr && i < mgr->m_iEtc3Total; ++i) {
        CIniSection* s = mgr->GetEtc3Section(i);
        const int32_t id = TitleSection_Id(s);
        // Owning the same or a higher level of the family drops the section, so a title is not
        // reported again once held.
        if (s == nullptr || id <= 0 || Title_OwnsOrHigher(own, id) || Title_LimitPassed(s)) {
            continue;
        }
        // Stays -1 when the section has a get mode but fails one of its gates, so the test at the
        // end rejects it.
        int32_t state = -1;
        if (TitleKey_Has(s, "get_mode")) {
            if (Title_InWindow(s) && Title_AnyGetMode(s) && Title_ShopHolds(s) && Title_HaveAndHolds(s, own) &&
                Title_HaveOrHolds(s, own)) {
                state = Title_CombineConditions(s, subject, id, eval.getMode);
            }
        } else {
            // Without a get mode, neither window, shop nor required titles are looked at: the
            // records alone decide, with the section's spid or its id as the target.
            state = Title_CombineConditions(s, subject, eval.plainBySpid ? TitleKey_Int(s, "spid") : id, eval.plain);
        }
        if (state >= 1 && !add(id)) {
            return;
        }
    }
}

namespace {
// Steps 1-8 of the get check: not a plain CPU, not expired, a get mode of this game, the window,
// the shop and the required titles.
bool PassesGetCheck(CIniSection* s, const CPlayerData* p)
{
    // A section without get_mode fails here, whereas Title_EachEtc3Earned still evaluates it by
    // another route.
    return p->GetShownPlayerType() != PLAYERTYPE_CPU && !Title_LimitPassed(s) && TitleKey_Has(s, "get_mode") &&
           Title_InWindow(s) && Title_AnyGetMode(s) && Title_ShopHolds(s) && Title_HaveAndHolds(s, p) &&
           Title_HaveOrHolds(s, p);
}
} // namespace

// ---- [records]

bool Title_ReadCondition(CIniSection* s, int32_t digit, TitleCondition* out)
{
    // Room for "condr", up to two digits and the terminator.
    char key[8];
    snprintf(key, sizeof key, "condr%d", digit);
    if (!TitleKey_Has(s, key)) {
        return false;
    }
    // Zeroed first, so numbers a short record lacks read as 0.
    int32_t v[4] = {};
    Title_ParseInts(TitleKey_Text(s, key), v, 4);
    *out = {v[0], v[1], v[2], v[3]};
    return true;
}

// Missing digits are skipped and do not end the reading, so a section may hold condr2 alone.
int32_t Title_CombineConditions(CIniSection* s, const CPlayerData* p, int32_t target, TitleCondEval eval)
{
    int32_t state = -1;
    for (int32_t digit = 0; digit < TITLE_CONDITIONS; ++digit) {
        TitleCondition c;
        if (!Title_ReadCondition(s, digit, &c)) {
            continue;
        }
        switch (eval(c, p, target)) {
        // Only an undecided result rises to 1; after a failed required record the 0 stays,
        // whatever optional ones hold later.
        case TITLECOND_HOLD: state = state == -1 ? 1 : state; break;
        // A required failure also overturns an earlier 1, while an optional failure leaves the
        // state alone.
        case TITLECOND_FAIL: state = c.mode == 1 ? 0 : state; break;
        // Stronger than a hold: it lifts even a 0 to 1, though a required record failing after it
        // brings the result back to 0.
        case TITLECOND_SET: state = 1; break;
        case TITLECOND_SKIP: break;
        }
    }
    // Still -1 when no record was present or handled; callers therefore compare with 1 and do not
    // test for nonzero.
    return state;
}

// ---- [classes]

namespace {

// Takes a member function pointer so that the champion and top-10 tests share one loop over genres
// 0 to 7.
bool AnyGenre(int32_t (CPlayerData::*test)(int32_t) const, const CPlayerData* p)
{
    for (int32_t g = 0; g < 8; ++g) {
        if ((p->*test)(g) == 1) {
            return true;
        }
    }
    return false;
}

// The doubles pair ranking position, -1 outside doubles.
int32_t PairRankPos(const CPlayerData* p) { return Game_GetGameType() == GAMETYPE_DOUBLES ? p->m_iPairRank : -1; }

// The first value of the costume entry the card's character record names, 0 without.
int32_t CostumeId(const CPlayerData* p)
{
    const CostumeEntry* e =
        ChrCosMgr_GetCostumeByIndex(ChrCosMgr_GetCostumeIndexOfChrData(&p->m_ICCardData.m_ICChrData));
    return e != nullptr ? e->id : 0;
}

bool ChampStreak(const CPlayerData* p)
{
    if (Game_GetGameType() == GAMETYPE_DOUBLES) {
        const int32_t need = g_pGameParam != nullptr ? GameParam_GetPlayerStatusCheck(0) : 0;
        // Widened to 64 bits so that the comparison with the signed threshold is itself signed.
        return int64_t(p->m_ServData.m_DoublesData.WinContiNow) >= need;
    }
    return p->IsChampStreak() == 1;
}

} // namespace

bool NickNameMgr::CheckClassPredicate(const CPlayerData* p, int32_t n)
{
    if (p == nullptr) {
        return false;
    }
    switch (n) {
    case 1: return p->IsChampion() == 1;
    case 2: return p->IsTop10() == 1;
    case 3: return p->IsRanker() == 1;
    case 4: return p->m_ServData.m_ProRanking.IsMvp() != 0;
    case 5: return p->m_ServData.m_ProRanking.IsBestTen() != 0;
    case 6: return p->IsSubRankChampion() == 1;
    case 7: return p->IsSubRankTop10() == 1;
    case 8: return AnyGenre(&CPlayerData::IsGenreChampion, p);
    case 9: return AnyGenre(&CPlayerData::IsGenreTop10, p);
    // Positions count from 0: 0 is this class, 1-9 the next, 10-49 the one after. The -1 outside
    // doubles falls in none of them.
    case 10: return PairRankPos(p) == 0;
    case 11: return PairRankPos(p) >= 1 && PairRankPos(p) <= 9;
    case 12: return PairRankPos(p) >= 10 && PairRankPos(p) <= 49;
    case 13: return p->IsBirthday() == 1;
    case 14: return p->IsNewInLeague() == 1;
    case 15: return ChampStreak(p);
    // Number 0 must be false: a kind 17 record that names one class leaves its other value at 0,
    // and both values are asked.
    default: return false;
    }
}

// Kinds 13, 16 and 17 take a and b as alternatives, 14 and 15 as an inclusive range: "1 15 100
// 199" holds while title 150 is equipped. The target is ignored.
TitleCondOutcome Title_EvalPlayerKinds(const TitleCondition& c, const CPlayerData* p, int32_t)
{
    auto result = [](bool holds) { return holds ? TITLECOND_HOLD : TITLECOND_FAIL; };
    switch (c.kind) {
    case 13: return result(p->m_iAreaId == c.a || p->m_iAreaId == c.b);
    case 14: return result(CostumeId(p) >= c.a && CostumeId(p) <= c.b);
    case 15: return result(p->GetNowTitle() >= c.a && p->GetNowTitle() <= c.b);
    case 16: return result(p->m_iPairId == c.a || p->m_iPairId == c.b);
    case 17: return result(NickNameMgr::CheckClassPredicate(p, c.a) || NickNameMgr::CheckClassPredicate(p, c.b));
    // Skipping leaves the combined state as it was, so a title whose records are all of other
    // kinds stays at -1 and does not qualify.
    default: return TITLECOND_SKIP;
    }
}

// ---- [scans]

namespace {
NickNameMgr* Mgr() { return NickNameMgr_Get(); }
// Returns the first record of the kind and ignores its mode. On false, out may hold the last
// record read, so it is only meaningful on true.
bool FindKind(CIniSection* s, int32_t kind, TitleCondition* out)
{
    for (int32_t digit = 0; digit < TITLE_CONDITIONS; ++digit) {
        if (Title_ReadCondition(s, digit, out) && out->kind == kind) {
            return true;
        }
    }
    return false;
}
} // namespace

// Takes the first section that passes the get check and has a kind 18 record, and returns that
// record's a. The record is not evaluated as a condition, so its mode has no effect.
int32_t NickNameMgr_GetMonthlyWork(const CPlayerData* player, int32_t* outGroup)
{
    const TitlePassClock clock;
    // Cleared before the early return, so a caller gets group 0 whenever nothing is found.
    if (outGroup != nullptr) {
        *outGroup = 0;
    }
    if (Mgr() == nullptr || player == nullptr) {
        return 0;
    }
    for (int32_t i = 0; i < Mgr()->m_iEtc3Total; ++i) {
        CIniSection* s = Mgr()->GetEtc3Section(i);
        TitleCondition c;
        if (s != nullptr && PassesGetCheck(s, player) && FindKind(s, 18, &c)) {
            // The last digit is the level, so 3001 gives group 300.
            if (outGroup != nullptr) {
                *outGroup = TitleSection_Id(s) / 10;
            }
            return c.a;
        }
    }
    return 0;
}

int32_t NickNameMgr_GetVersusTitle(const CPlayerData* player)
{
    const TitlePassClock clock;
    if (Mgr() == nullptr || player == nullptr) {
        return 0;
    }
    for (int32_t i = 0; i < Mgr()->m_iEtc3Total; ++i) {
        CIniSection* s = Mgr()->GetEtc3Section(i);
        // The first qualifying section in file order wins, owned or not. The target 0 is a filler,
        // since Title_EvalPlayerKinds does not use it.
        if (s != nullptr && PassesGetCheck(s, player) &&
            Title_CombineConditions(s, player, 0, Title_EvalPlayerKinds) >= 1) {
            return TitleSection_Id(s);
        }
    }
    return 0;
}

// Fills out with up to three owned titles, one per spid level from n - 1 down to 1: n = 3 looks at
// level 2, then 1.
void NickNameMgr_GetSpTitles(const CPlayerData* player, int32_t n, int32_t out[3])
{
    out[0] = out[1] = out[2] = 0;
    if (Mgr() == nullptr || player == nullptr || n < 2) {
        return;
    }
    int32_t filled = 0;
    for (int32_t level = n - 1; level >= 1 && filled < 3; --level) {
        // mark tells which record put best in place: 0 a kind 7, 1 the kind 8 with the full range
        // 1 to 1000000, 2 any other kind 8.
        int32_t best = 0, mark = 0;
        for (int32_t i = 0; i < Mgr()->m_iEtc3Total; ++i) {
            CIniSection* s = Mgr()->GetEtc3Section(i);
            const int32_t id = TitleSection_Id(s);
            if (s == nullptr || id <= 0 || id > 0xFFFF || !player->HasTitle(uint16_t(id)) ||
                TitleKey_Int(s, "spid") != level) {
                continue;
            }
            for (int32_t digit = 0; digit < TITLE_CONDITIONS; ++digit) {
                TitleCondition c;
                if (!Title_ReadCondition(s, digit, &c)) {
                    continue;
                }
                // Compares last digits only, that is the level within a family, even when the two
                // ids belong to different families.
                const bool higher = id % 10 > best % 10;
                if (c.kind == 7) {
                    // A kind 7 displaces a full-range kind 8, and another kind 7 of lower last
                    // digit, but not a narrower kind 8.
                    if (best == 0 || mark == 1) {
                        best = id, mark = 0;
                    } else if (mark == 0 && higher) {
                        best = id;
                    }
                } else if (c.kind == 8 && c.a == 1 && c.b == 1000000) {
                    // The full range is the weakest claim and only fills an empty place.
                    if (best == 0) {
                        best = id, mark = 1;
                    }
                } else if (c.kind == 8) {
                    if (best == 0) {
                        best = id, mark = 2;
                    } else if (mark != 0) {
                        // Against another kind 8 the last digit decides: with 3011 held, 3013
                        // takes over.
                        if (higher) {
                            best = id, mark = 2;
                        }
                    } else {
                        // A kind 7 title gives way here whatever its last digit.
                        best = id, mark = 2;
                    }
                }
            }
        }
        // A level without a title uses no slot, so the results stay packed from out[0].
        if (best != 0) {
            out[filled++] = best;
        }
    }
}

// Expired titles are logged and stay owned; only the equipped one is taken off.
void NickNameMgr_ReleaseExpired(CPlayerData* player)
{
    if (Mgr() == nullptr || player == nullptr) {
        return;
    }
    bool unequip = false;
    for (int32_t i = 0; i < Mgr()->m_iEtc3Total; ++i) {
        CIniSection* s = Mgr()->GetEtc3Section(i);
        const int32_t id = TitleSection_Id(s);
        if (id > 0 && id <= 0xFFFF && player->HasTitle(uint16_t(id)) && Title_LimitPassed(s)) {
            DebugLog("NickName Etc12DateRelease  %d < %s >", id, TitleKey_Text(s, "name"));
            unequip = unequip || player->GetNowTitle() == id;
        }
    }
    // Done after the walk, so that the comparisons inside it see the title equipped at the start.
    if (unequip) {
        player->SetNowTitle(0);
    }
}

// Clears all 256 entries but fills at most seven, one for each round of the loop.
int32_t NickNameMgr_TakeServerTitles(CPlayerData* player, uint16_t out[256])
{
    memset(out, 0, sizeof(uint16_t) * 256);
    if (Mgr() == nullptr || player == nullptr) {
        return 0;
    }
    for (int32_t n = 0; n < 7; ++n) {
        // The pointer found lies in the flat array of four-number entries, so its offset divided
        // by 4 is the row: offsets 8 to 11 give row 2.
        const int32_t* found = player->FindEntryType1(111);
        if (found == nullptr) {
            break;
        }
        // The operation data's entry: state, record id, kind, value (the title).
        int32_t* e = player->m_OperationData.Entries[(found - &player->m_OperationData.Entries[0][0]) / 4];
        CIniSection* s = NickNameMgr_FindSection(e[3]);
        // Ends the intake instead of passing over the entry: its state stays unchanged and later
        // entries wait behind it.
        if (s == nullptr || Title_LimitPassed(s)) {
            break;
        }
        // Marks the entry as taken, which lets the next search move on to another one.
        e[0] = 3;
        out[n] = uint16_t(e[3]);
    }
    return out[0] != 0 ? 1 : 0;
}

int32_t NickNameMgr_IsSpLevelTitle(int32_t id)
{
    TitleCondition c;
    // The kind 7 record may stand at any digit; its mode and values do not matter.
    return FindKind(NickNameMgr_FindSection(id), 7, &c) ? 1 : 0;
}
