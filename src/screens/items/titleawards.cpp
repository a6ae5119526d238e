// titleawards.cpp -- the titles earned against other players: the member classes of a four-player
// match with the titles each member lets the own player reach, the rival titles, and the award
// passes of the four-player round, the four-player qualifying and the end of a two-player match
//
// Index: [classes] [doubles] [round] [qualifying] [match end] [callers]
//
// Class codes by type (0 none; first match wins):
//   0 national ranking   25 first, 24 places 2-10, 23 places 11-50
//   1 second ranking     31 first, 30 places 2-10, else 29 (flag 0) or 0
//   2 genre ranking      15 + g first place in genre g, else 7 + g places 2-10
//   3 personal           28 special player, 27 birthday, 1-6 league newcomer (group + 1), 26 streak
//   4 versus             32 a versus title found
// Reachable groups (ids head + 1 .. head + 9): 25/24/23 -> 550/560/570, 31/30 -> 380/390,
// 7-22 -> 580, 1-6 -> 620, 26 -> 630, 27 -> 610; 28 the etc3 special-player titles; type 4 the
// member's versus title.
#include <algorithm>
#include <cstring>

#include "app/config/configmgr.h"
#include "displays/chara/chara.h"
#include "displays/ingame/standins.h"
#include "game/game.h"
#include "game/gamemgr2.h"
#include "game/vslog.h"
#include "player/playerdata.h"
#include "resource/inifile.h"
#include "screens/items/internal/nicknamemgr_local.h"
#include "screens/items/titlematchcheck.h"
#include "screens/items/titles.h"

namespace {

// Fetched anew at each use and may be null, so the free functions below that others call test it
// for null before they start a pass.
NickNameMgr* Mgr() { return NickNameMgr_Get(); }
// Both ends count: InRange(22, 7, 22) holds. The conditions' a..b pairs and the class code ranges
// rely on that.
bool InRange(int32_t v, int32_t lo, int32_t hi) { return v >= lo && v <= hi; }
// Asks for the shown type, so a CPU that poses as a human is not plain. GetPlayerType still gives
// CPU for such a player, and GetClassCode and MatchEndEarns use that difference.
bool PlainCpu(const CPlayerData* p) { return p->GetShownPlayerType() == PLAYERTYPE_CPU; }
// The range is tested before the cast: without it an id of 66087 would wrap to 551 and ask for the
// wrong title. Ids of 0 and below are not owned.
bool Owns(const CPlayerData* p, int32_t id) { return id > 0 && id <= 0xFFFF && p->HasTitle(uint16_t(id)) != 0; }
int32_t League(const CPlayerData* p) { return p->m_ICCardData.m_PlayerStatus.League; }
bool LeagueOrRematch()
{
    const int32_t t = Game_GetGameType();
    return t == GAMETYPE_LEAGUE || t == GAMETYPE_REMATCH;
}
bool SpecialBattle() { return Game_IsBattleSurvival() != 0 || Game_IsBattleType2() != 0; }

// The main file's titles the player can still earn: each id with its own definition, not owned at
// its level or above, "minleague" not above the player's league.
template <class Fn>
void EachOpenLevel(const CPlayerData* p, Fn fn, bool checkLeague = true)
{
    // The definitions are visited in the order of the main file, which is therefore the order in
    // which the passes list their titles. Ownership is looked up at each section, not once before
    // the walk, because fn may grant titles while the walk is still running.
    for (int32_t i = 0; i < Mgr()->m_iMainCount; ++i) {
        const int32_t id = TitleSection_Id(NickNameMgr_GetMainSection(i));
        CIniSection* s = id > 0 ? NickNameMgr_FindSection(id) : nullptr;
        // A title without "minleague" is open to every league. Callers that pass checkLeague false
        // skip this test and keep the ownership test.
        if (s == nullptr || Title_OwnsOrHigher(p, id) ||
            (checkLeague && TitleKey_Has(s, "minleague") && TitleKey_Int(s, "minleague") > League(p))) {
            continue;
        }
        fn(id, s);
    }
}

// ---- the conditions on another player (the rival, an opponent, a met player): kinds 1 (its
// special id in a..b), 13-17 (its region, costume, title, pair value, class), 18 (the own
// player's monthly work, counted one more); without get_mode kinds 1 and 3 (its pair value)
const CPlayerData* g_pMonthlyOf = nullptr; // null: kind 18 is not read

// Turns a finished test into HOLD or FAIL. A kind that an evaluator does not handle must give SKIP
// instead, so that it is not taken for a failed test.
TitleCondOutcome Holds(bool b) { return b ? TITLECOND_HOLD : TITLECOND_FAIL; }
TitleCondOutcome SpecialId(const TitleCondition& c, const CPlayerData* m)
{
    // A condition of 1..5 holds for special id 2. Id 0 is compared like the others, so a range
    // that includes 0 is met by a player who is no special player.
    return Holds(InRange(m->m_ICCardData.m_PlayerStatus.SpPlayerId, c.a, c.b));
}
TitleCondOutcome EvalOtherGetMode(const TitleCondition& c, const CPlayerData* m, int32_t target)
{
    if (c.kind == 1) {
        return SpecialId(c, m);
    }
    // Kind 18 looks at the own player and not at m, which is why it goes through g_pMonthlyOf. The
    // qualifying passes null there, and the kind is then skipped.
    if (c.kind == 18) {
        return g_pMonthlyOf == nullptr ? TITLECOND_SKIP
                                       : Holds(NickNameMgr_IsMonthlyWork(g_pMonthlyOf, target / 10, c.a, c.b, 1) != 0);
    }
    // Kinds 13 to 17 are left to the shared evaluator, with m as the player looked at. Other kinds
    // say nothing about another player and are skipped.
    return InRange(c.kind, 13, 17) ? Title_EvalPlayerKinds(c, m, target) : TITLECOND_SKIP;
}
TitleCondOutcome EvalOtherPlain(const TitleCondition& c, const CPlayerData* m, int32_t)
{
    // The third parameter has no name because neither kind needs it; it stays so that the
    // signature matches EvalOtherGetMode.
    switch (c.kind) {
    case 1: return SpecialId(c, m);
    case 3: return Holds(m->m_iPairId == c.a);
    default: return TITLECOND_SKIP;
    }
}

// The etc3 titles the own player earns through the other player m, in file order.
template <class Fn>
void EachTitleThrough(const CPlayerData* own, const CPlayerData* m, const CPlayerData* monthlyOf, Fn fn)
{
    // The evaluators are plain functions with a fixed signature, so the player for kind 18 reaches
    // them through this variable. It is valid for one walk: fn must not start another
    // EachTitleThrough, since the inner call would set it to null for the rest of the outer walk.
    g_pMonthlyOf = monthlyOf;
    Title_EachEtc3Earned(own, m, {EvalOtherGetMode, EvalOtherPlain, false}, [&fn](int32_t id) {
        fn(id);
        return true;
    });
    g_pMonthlyOf = nullptr;
}

// ---- [classes]

int32_t GroupHead(int32_t type, int32_t code)
{
    // Gives the id just below level 1, so the levels are head + 1 to head + 9. 0 means that the
    // code has no level group: 29, 28 and the versus code 32 end there. The genres share one
    // group, so codes 9 and 20 both give 580.
    switch (type) {
    case 0: return code == 25 ? 550 : code == 24 ? 560 : code == 23 ? 570 : 0;
    case 1: return code == 31 ? 380 : code == 30 ? 390 : 0;
    case 2: return InRange(code, 7, 22) ? 580 : 0;
    case 3: return InRange(code, 1, 6) ? 620 : code == 26 ? 630 : code == 27 ? 610 : 0;
    default: return 0;
    }
}

// The seats the table holds for the member class families.
bool TableComplete()
{
    // NickNameMgr_GetMemberClasses fills the seats, so this fails until that has run with four
    // players present. The class families of the qualifying and the match end give nothing without
    // it.
    for (const CPlayerData* seat : Mgr()->m_aMemberSeat) {
        if (seat == nullptr) {
            return false;
        }
    }
    return true;
}
// The seats other than p whose player data is the rival and whose code of the type passes the test.
template <class Test>
int32_t SeatBonus(const CPlayerData* p, const CPlayerData* rival, int32_t type, Test test)
{
    // Seats are matched by pointer, not by user id: the rival must be the same player object that
    // was stored when the table was made. The codes come from the saved table and so show the
    // classes of that moment, while a test that looks at d reads the player as it is now.
    int32_t n = 0;
    for (int32_t seat = 0; seat < TITLE_SEATS; ++seat) {
        const CPlayerData* d = Mgr()->m_aMemberSeat[seat];
        n += d != p && d == rival && test(Mgr()->m_MemberTable.classes[seat][type], d) ? 1 : 0;
    }
    return n;
}

} // namespace

// Gives the one code that stands for the player in a class type. The tests run from the strongest
// class down and the first hit is returned, so a champion who also counts as a top ten player
// gives 25 and not 24.
int32_t NickNameMgr::GetClassCode(const CPlayerData* p, int32_t type, int32_t flag)
{
    if (p == nullptr || PlainCpu(p)) {
        return 0;
    }
    const bool posing = p->GetPlayerType() == PLAYERTYPE_CPU; // a CPU shown as a human
    // A posing CPU passes for types 3 and 4 alone, and in type 3 it can show no more than the
    // newcomer code. Its ranking classes stay 0.
    if (posing && type != 3 && type != 4) {
        return 0;
    }
    switch (type) {
    case 0: return p->IsChampion() == 1 ? 25 : p->IsTop10() == 1 ? 24 : p->IsRanker() == 1 ? 23 : 0;
    // With flag 0 a player without a place still gets 29, which marks the type as looked at but
    // has no group in GroupHead and is not counted as a special match. Another flag gives 0
    // instead.
    case 1: return p->IsSubRankChampion() == 1 ? 31 : p->IsSubRankTop10() == 1 ? 30 : flag == 0 ? 29 : 0;
    case 2:
        // First places are searched through all eight genres before any top ten place. A player
        // who is fifth in genre 2 and first in genre 5 gives 15 + 5 = 20, not 7 + 2 = 9; a single
        // loop would stop at genre 2.
        for (int32_t g = 0; g < 8; ++g) {
            if (p->IsGenreChampion(g) == 1) {
                return 15 + g;
            }
        }
        for (int32_t g = 0; g < 8; ++g) {
            if (p->IsGenreTop10(g) == 1) {
                return 7 + g;
            }
        }
        return 0;
    case 3: {
        // The league group counts from 0, so 1 is added to keep 0 free for "no newcomer".
        const int32_t newcomer = p->IsNewInLeague() == 1 ? p->m_ICCardData.m_PlayerStatus.GetLeagueGroup() + 1 : 0;
        if (posing) {
            return newcomer;
        }
        // The order decides what is shown when several hold: special player, then birthday, then
        // newcomer, then streak. The streak is asked last, through class predicate 15.
        return p->m_ICCardData.m_PlayerStatus.SpPlayerId != 0 ? 28
               : p->IsBirthday() == 1                         ? 27
               : newcomer != 0                                ? newcomer
               : NickNameMgr::CheckClassPredicate(p, 15)      ? 26
                                                              : 0;
    }
    case 4: return NickNameMgr_GetVersusTitle(p) != 0 ? 32 : 0;
    default: return 0;
    }
}

// Finds the title that p could win by meeting a member with this class code, or 0. Versus titles
// and special-player titles have their own searches; the other codes walk the nine levels of their
// group.
int32_t NickNameMgr::GetReachableTitle(int32_t code, const CPlayerData* p, int32_t type, int32_t specialId,
                                       const CPlayerData* member)
{
    // Nothing is reachable while a local event is selected or in CPU battle 2. In a four-player
    // store game the ranking and personal groups are closed too, but code 28 and type 4 still
    // pass.
    if (Mgr() == nullptr || p == nullptr || Title_LocalEventSelected() || Game_GetCpuBattle() == 2 ||
        (Game_GetGameType() == GAMETYPE_SHOP4P && code != 28 && type != 4) || !InRange(type, 0, 4)) {
        return 0;
    }
    // Type 4 does not look at the code: the title is read from the member itself, so a null member
    // reaches nothing.
    if (type == 4) {
        const int32_t v = member != nullptr ? NickNameMgr_GetVersusTitle(member) : 0;
        return v != 0 && !Title_OwnsOrHigher(p, v) ? v : 0;
    }
    if (type == 3 && code == 28) {
        for (int32_t i = 0; i < Mgr()->m_iEtc3Total; ++i) {
            CIniSection* s = Mgr()->GetEtc3Section(i);
            const int32_t id = TitleSection_Id(s);
            if (s == nullptr || id <= 0 || Title_OwnsOrHigher(p, id) || Title_LimitPassed(s)) {
                continue;
            }
            // Judges kind 1 alone, against the special id that is handed through as the target.
            // The member is not in the game record of p, so the other kinds are skipped here.
            const auto special = [](const TitleCondition& c, const CPlayerData*, int32_t sp) {
                return c.kind != 1 ? TITLECOND_SKIP : Holds(InRange(sp, c.a, c.b));
            };
            // The first section in file order that is not owned, not past its limit and met by the
            // special id is taken; later ones are not looked at.
            if (Title_CombineConditions(s, p, specialId, special) >= 1) {
                return id;
            }
        }
        return 0;
    }
    const int32_t head = GroupHead(type, code);
    // Walks from the top level down, so the highest level within reach wins. With val0 of 1, 3 and
    // 5 for 551 to 553, 100 above that and a value of 4, levels 559 to 554 fail and 553 is
    // returned. An owned level ends the walk with 0, since what lies below it is no gain. Head 0
    // skips the loop.
    for (int32_t id = head + 9; head != 0 && id >= head + 1; --id) {
        if (Owns(p, id)) {
            return 0; // this level or a higher one is held
        }
        CIniSection* s = NickNameMgr_FindSection(id);
        // One short of val0 is enough, because the coming match can add the missing one. A level
        // without val0 is not reachable this way.
        if (s != nullptr && (!TitleKey_Has(s, "minleague") || TitleKey_Int(s, "minleague") <= League(p)) &&
            TitleKey_Has(s, "val0") && NickNameMgr_GetTitleValue(id, p) >= TitleKey_Int(s, "val0") - 1) {
            return id;
        }
    }
    return 0;
}

// Builds the table for the four display positions, seat 0 being the own player, and keeps a copy
// in the manager. The later passes read that copy through TableComplete and SeatBonus, so this has
// to run before them for the class families to count.
int32_t NickNameMgr_GetMemberClasses(TitleMemberTable* table, int32_t flag)
{
    *table = {};
    NickNameMgr* m = Mgr();
    CPlayerData* own = Game_GetMyPlayerData();
    const CPlayerData* seats[TITLE_SEATS] = {own, Game_GetPlayerDataByPos2(1), Game_GetPlayerDataByPos2(2),
                                             Game_GetPlayerDataByPos2(3)};
    for (int32_t seat = 0; seat < TITLE_SEATS; ++seat) {
        const CPlayerData* d = seats[seat];
        // A missing player is stored as null as well. That replaces a pointer left from an earlier
        // match and lets TableComplete see the gap.
        if (m != nullptr) {
            m->m_aMemberSeat[seat] = d;
        }
        if (d == nullptr) {
            continue;
        }
        const ProRankingData& pro = d->m_ServData.m_ProRanking;
        // 1 for the MVP and 2 for the best ten; the MVP is asked first and wins when both hold.
        // Value and class stay 0 without a mark.
        table->weeklyMark[seat] = int16_t(pro.IsMvp() != 0 ? 1 : pro.IsBestTen() != 0 ? 2 : 0);
        if (table->weeklyMark[seat] != 0) {
            // The table holds 16-bit values, so 40000 points are stored as 32767 instead of
            // wrapping to a negative number. The class is capped at 5 in the line below.
            table->weeklyValue[seat] = int16_t(pro.Point > 32767 ? 32767 : pro.Point);
            table->weeklyClass[seat] = int16_t(pro.GetClass() < 5 ? pro.GetClass() : 5);
        }
        for (int32_t type = 0; type < TITLE_CLASS_TYPES; ++type) {
            table->classes[seat][type] = int16_t(NickNameMgr::GetClassCode(d, type, type == 1 ? flag : 0));
        }
    }
    // Starts at 1 because the own seat has nothing to reach through itself. It is a second loop
    // that reads the class codes set in the first one; a null own player gives 0 throughout.
    for (int32_t seat = 1; seat < TITLE_SEATS; ++seat) {
        for (int32_t type = 0; type < TITLE_CLASS_TYPES && seats[seat] != nullptr; ++type) {
            table->reach[seat][type] = int16_t(
                NickNameMgr::GetReachableTitle(table->classes[seat][type], own, type,
                                               seats[seat]->m_ICCardData.m_PlayerStatus.SpPlayerId, seats[seat]));
        }
    }
    // Copied only now, when classes and reach are both complete. Later changes to the caller's
    // table do not reach the manager's copy.
    if (m != nullptr) {
        m->m_MemberTable = *table;
    }
    return 1;
}

// Lists the holder's level in each ranking group that the subject's classes name, in the order
// national, second ranking, genre. The titles close up from the front: a national champion with a
// genre place, met by a holder of 553 and 583, gives 553 583 0 0 0.
int32_t NickNameMgr_GetRivalTitles(const CPlayerData* subject, const CPlayerData* holder, uint16_t out[5])
{
    memset(out, 0, 5 * sizeof out[0]);
    if (Mgr() == nullptr || subject == nullptr || holder == nullptr) {
        return 0;
    }
    int32_t n = 0;
    for (int32_t type = 0; type <= 2; ++type) {
        // Flag 0 may give code 29 for the second ranking, which has no head and so adds nothing. A
        // type without a class leaves no gap in the list.
        const int32_t head = GroupHead(type, NickNameMgr::GetClassCode(subject, type, 0));
        const int32_t level = head != 0 ? NickNameMgr_GetOwnedLevel(holder, head + 1) : 0;
        if (level != 0 && n < 5) {
            out[n++] = uint16_t(level);
        }
    }
    return 1;
}

// Counts every class code of the three other seats, so a member with codes of several types is
// counted several times. The table must not be null.
void NickNameMgr_CountClassMatches(const TitleMemberTable* table)
{
    const bool shop = Game_GetGameType() == GAMETYPE_SHOP4P;
    for (int32_t seat = 1; seat < TITLE_SEATS; ++seat) {
        for (const int16_t code : table->classes[seat]) {
            // Codes 23 to 28 become kinds 2 to 7 by subtracting 21. Codes 0, 29 and 32 give -1 and
            // are not counted.
            const int32_t kind = InRange(code, 1, 6)     ? 0
                                 : InRange(code, 7, 22)  ? 1
                                 : InRange(code, 23, 28) ? code - 21
                                 : code == 30            ? 11
                                 : code == 31            ? 12
                                                         : -1;
            if (kind >= 0) {
                shop ? CConfigMgr::CountTitleEvent(kind) : CConfigMgr::CountSpecialMatch(kind);
            }
        }
    }
}

// ---- [doubles]

void NickNameMgr_AddRoundTitle(int32_t id, uint16_t list[16], int32_t tag)
{
    NickNameMgr* m = Mgr();
    if (m == nullptr) {
        return;
    }
    // A duplicate needs the same id and the same tag at the same index of list and pending list.
    // The same id with another tag is a title of its own and gets a second entry.
    for (int32_t i = 0; i < TITLE_PENDING_MAX; ++i) {
        if (list[i] == id && m->m_aPending[i] == id && m->m_aPendingTag[i] == tag) {
            return;
        }
    }
    int32_t column = 0, row = 0, level = 0, board = 0;
    // A board cell shows one title, so a new level empties the entries of its cell at the same or
    // a lower level: 9545 removes 9543. A lower level that arrives after a higher one removes
    // nothing and both stay. Ids that are not on the board skip this.
    if (NickNameMgr_FindBoardCell(id, &column, &row, &level, &board)) {
        for (int32_t l = 0; l < TITLE_PENDING_MAX; ++l) {
            int32_t c = 0, r = 0, k = 0, b = 0;
            if (list[l] != 0 && NickNameMgr_FindBoardCell(list[l], &c, &r, &k, &b) && b == board && r == row &&
                c == column && k <= level) {
                // The list, the pending list and the tags are emptied at the same index. They are
                // read side by side, so they must stay in step.
                list[l] = m->m_aPending[l] = 0;
                m->m_aPendingTag[l] = 0;
            }
        }
    }
    // Takes the first free entry, which may be one that was just emptied. That keeps list[0]
    // filled while the list holds anything, and the passes use it as their result. When no entry
    // is free the id is not recorded.
    for (int32_t j = 0; j < TITLE_PENDING_MAX; ++j) {
        if (list[j] == 0) {
            list[j] = m->m_aPending[j] = uint16_t(id);
            m->m_aPendingTag[j] = tag;
            return;
        }
    }
}

namespace {
// The doubles level family of d and what it needs besides its threshold; its tag. False for others.
bool DoublesLevel(const CPlayerData* own, int32_t d, int32_t* tag)
{
    *tag = 0;
    // Ids that end in 0 are group heads, not levels.
    if (d % 10 == 0) {
        return false;
    }
    // The position counts from 0: 0 is first place, 1 to 9 are places 2 to 10 and 10 to 49 are
    // places 11 to 50.
    const int32_t pos = Game_GetPairRankPos();
    switch (d / 10) {
    case 950: return Game_GetOwnPairRankGap() != 0;
    case 952: return Game_IsPartnerChampStreak() != 0;
    case 953: return ChrMgr_IsSameChrData(2, 3) != 0;
    case 954: return pos == 0;
    case 955: return InRange(pos, 1, 9);
    case 956: return InRange(pos, 10, 49);
    // The one family with tag 1. The tag is set even when the condition fails, so it means
    // something only together with a true result.
    case 958: *tag = 1; return own->m_ServData.m_DoublesPlData.History[1] == 3;
    default: return false;
    }
}
} // namespace

// Works in two steps: first the titles earned through the opponents, then the levels of the
// doubles families. Both go through NickNameMgr_AddRoundTitle, which writes the list and the
// pending list together, so no copy is made at the end.
int32_t NickNameMgr::CheckDoublesGet(CPlayerData* own, const CPlayerData* partner, const CPlayerData* opp1,
                                     const CPlayerData* opp2, uint16_t list[16], int32_t mode)
{
    const TitlePassClock clock; // one clock read for the whole pass
    (void)partner;
    NickNameMgr* m = Mgr();
    // Must come before the first title is added, or old entries would mix with the new ones. Mode
    // 2 leaves the pending list as it is at this point.
    if (mode == 0 || mode == 1) {
        memset(m->m_aPending, 0, sizeof m->m_aPending);
        memset(m->m_aPendingTag, 0, sizeof m->m_aPendingTag);
    }
    memset(list, 0, sizeof(uint16_t) * TITLE_PENDING_MAX);
    // The pending list is already empty here, so a special player or a selected local event leaves
    // nothing behind to be granted.
    if (own->m_ICCardData.m_PlayerStatus.SpPlayerId != 0 || Title_LocalEventSelected()) {
        return 0;
    }
    // One plain CPU among the opponents is enough to drop the conditional titles of both; the
    // other opponent may be human.
    const bool cpu = (opp1 != nullptr && PlainCpu(opp1)) || (opp2 != nullptr && PlainCpu(opp2));
    for (const CPlayerData* opp : {opp1, opp2}) {
        if (opp != nullptr && !cpu && mode != 2) {
            EachTitleThrough(own, opp, own, [list](int32_t v) { NickNameMgr_AddRoundTitle(v, list, 0); });
        }
    }
    // The levels need a doubles game in which the opponents form one pair. The titles through the
    // opponents above do not depend on either.
    if (Game_IsNotSamePair(opp1, opp2) == 0 && Game_GetGameType() == GAMETYPE_DOUBLES) {
        EachOpenLevel(
            own,
            [&](int32_t d, CIniSection* s) {
                int32_t tag = 0;
                // As in GetReachableTitle, one short of val0 counts: a value of 4 meets a val0 of
                // 5.
                if (DoublesLevel(own, d, &tag) && TitleKey_Has(s, "val0") &&
                    NickNameMgr_GetTitleValue(d, own) >= TitleKey_Int(s, "val0") - 1) {
                    NickNameMgr_AddRoundTitle(d, list, tag);
                }
            },
            false);
    }
    return list[0] != 0 ? 1 : 0;
}

// Collects the four players by display position, 1 being the partner and 2 and 3 the opponents. If
// one is missing, or the own player and the partner are no pair, it returns before the pass
// starts: the list is empty, but the pending list of the last pass stays.
int32_t NickNameMgr_CheckDoublesGet(uint16_t list[16])
{
    memset(list, 0, sizeof(uint16_t) * TITLE_PENDING_MAX);
    CPlayerData* own = Game_GetMyPlayerData();
    const CPlayerData* partner = Game_GetPlayerDataByPos2(1);
    const CPlayerData* opp1 = Game_GetPlayerDataByPos2(2);
    const CPlayerData* opp2 = Game_GetPlayerDataByPos2(3);
    if (Mgr() == nullptr || own == nullptr || partner == nullptr || opp1 == nullptr || opp2 == nullptr ||
        Game_IsNotSamePair(own, partner) == 1) {
        return 0;
    }
    return NickNameMgr::CheckDoublesGet(own, partner, opp1, opp2, list, 0);
}

// ---- [round]

namespace {
// The quiz kind of a four-player round family's decade; -1 for other ids.
int32_t RoundFamilyKind(int32_t id)
{
    // Pairs of id / 10 and quiz kind. Id 64 belongs to 6 and so to kind 17; id 60 is a head and
    // gives -1.
    static const int32_t kFamilies[][2] = {{2, 21},  {6, 17},  {7, 18},  {8, 19},  {9, 23},
                                           {10, 24}, {11, 25}, {12, 26}, {13, 27}, {14, 29}};
    for (const auto& f : kFamilies) {
        if (id % 10 != 0 && id / 10 == f[0]) {
            return f[1];
        }
    }
    return -1;
}
// The highest id of the family the player owns at level `from` or above, 0 without.
int32_t OwnedFrom(const CPlayerData* p, int32_t id, int32_t from)
{
    // Looks from level 9 down. OwnedFrom(p, 64, 3) tries 69 to 63 and returns the first one held.
    // Level 0 is not tried, even for a lower `from`.
    const int32_t head = id - id % 10;
    for (int32_t l = 9; l >= from && l >= 1; --l) {
        if (Owns(p, head + l)) {
            return head + l;
        }
    }
    return 0;
}
} // namespace

// Looks for the next level of the one family that belongs to the round's quiz kind. The list is
// built first and then copied to the pending list, whose entries are granted later.
int32_t NickNameMgr::CheckRoundGet(CPlayerData* own, CPlayerData* const others[3], uint16_t list[16], int32_t mode,
                                   uint16_t detail[4])
{
    const TitlePassClock clock; // one clock read for the whole pass
    if (mode == 0 || mode == 1) {
        memset(Mgr()->m_aPending, 0, sizeof Mgr()->m_aPending); // the tags stay
    }
    memset(list, 0, sizeof(uint16_t) * TITLE_PENDING_MAX);
    if (!Title_AwardAllowed(own)) {
        return 0;
    }
    const int32_t roundKind = GameMgr2_GetQuizKind();
    // Other game types and the survival battle give no round titles; list and pending list are
    // then both left empty.
    if (Game_GetGameType() == GAMETYPE_FOUR && Game_IsBattleSurvival() == 0) {
        EachOpenLevel(own, [&](int32_t c, CIniSection* s) {
            const int32_t kind = RoundFamilyKind(c);
            if (kind < 0 || kind != roundKind) {
                return;
            }
            // A level without val0 counts as 0 here, so grade 0 meets it, while a grade of -1 does
            // not.
            const int32_t w = c % 10, v = TitleKey_Int(s, "val0");
            const int32_t grade = NickNameMgr_Get4PGrade(own, kind);
            uint16_t qualifying[3] = {};
            bool earned = false;
            // Level 1 has no level below it to ask for. It needs the grade and at least one
            // opponent who is no plain CPU; a CPU that poses as a player is enough.
            if (w == 1) {
                earned = grade >= v && (!PlainCpu(others[0]) || !PlainCpu(others[1]) || !PlainCpu(others[2]));
            } else if (Owns(own, c - 1) && grade >= v) {
                int32_t held = 0;
                for (int32_t k = 0; k < 3; ++k) {
                    qualifying[k] = uint16_t(OwnedFrom(others[k], c, w - 1));
                    held += qualifying[k] != 0 ? 1 : 0;
                }
                earned = held >= 2;
            }
            if (!earned || mode == 2) {
                return;
            }
            NickNameMgr_AddLevelTitle(list, c);
            // detail[0] is the level below, or 0 for level 1. detail[1] to detail[3] are the
            // opponents' qualifying ids by position, with 0 for one who does not qualify.
            if (detail != nullptr) {
                detail[0] = uint16_t(w >= 2 ? c - 1 : 0);
                memcpy(detail + 1, qualifying, sizeof qualifying);
            }
        });
    }
    if (mode == 0 || mode == 1) {
        memcpy(Mgr()->m_aPending, list, sizeof Mgr()->m_aPending);
    }
    return list[0] != 0 ? 1 : 0;
}

// Clears both outputs before the first return, so a caller may read them after a 0. logFlag is
// also handed on as the mode, where 0 and 1 act alike; the log is the one difference between them.
int32_t NickNameMgr_CheckRoundGet(uint16_t list[16], int32_t logFlag, uint16_t detail[4])
{
    memset(list, 0, sizeof(uint16_t) * TITLE_PENDING_MAX);
    if (detail != nullptr) {
        memset(detail, 0, sizeof(uint16_t) * 4);
    }
    CPlayerData* own = Game_GetMyPlayerData();
    CPlayerData* const others[3] = {Game_GetPlayerDataByPos2(1), Game_GetPlayerDataByPos2(2),
                                    Game_GetPlayerDataByPos2(3)};
    if (Mgr() == nullptr || own == nullptr || others[0] == nullptr || others[1] == nullptr || others[2] == nullptr) {
        return 0;
    }
    const int32_t any = NickNameMgr::CheckRoundGet(own, others, list, logFlag, detail);
    // The list is filled from the front, so the first 0 ends it.
    for (int32_t i = 0; logFlag == 1 && i < TITLE_PENDING_MAX && list[i] != 0; ++i) {
        g_VsLogHolder.AddTitle2P(list[i]);
    }
    return any;
}

// ---- [qualifying]

void NickNameMgr::AddQualifyTitle(int32_t id, int32_t which, int32_t counters[2], uint16_t slots[6], CPlayerData* own)
{
    // Both halves are searched, so a title earned through both met players is shown once.
    for (int32_t i = 0; i < 6; ++i) {
        if (slots[i] == id) {
            return;
        }
    }
    // Slots 0 to 2 show one title per decade earned through the first met player. Slots 3 to 5
    // take that player's further titles of a decade and those of the second. 551, 552 and 553
    // through the first player give 551 0 0 552 553 0.
    int32_t half = 1;
    if (which == 0) {
        bool decadeShown = false;
        for (int32_t i = 0; i < 3; ++i) {
            decadeShown = decadeShown || (slots[i] != 0 && slots[i] / 10 == id / 10);
        }
        half = decadeShown ? 1 : 0;
    }
    // Each half has its own counter and fills from its front. CheckQualifyGet relies on that when
    // it tests slots 0 and 3 alone.
    if (counters[half] < 3) {
        slots[3 * half + counters[half]++] = uint16_t(id);
        return;
    }
    NickNameMgr_GiveTitle(own, id); // the half is full: granted at once
    Title_AddGot(id);
}

// Lists the titles earned through the two met players in order: the etc3 titles first, then the
// class levels. It may already grant some on the way, namely the direct families and what finds
// its half full; the caller grants the listed ones.
int32_t NickNameMgr::CheckQualifyGet(CPlayerData* own, const CPlayerData* met1, const CPlayerData* met2,
                                     uint16_t slots[6], int32_t mode)
{
    const TitlePassClock clock; // one clock read for the whole pass
    memset(slots, 0, 6 * sizeof slots[0]);
    if (!Title_AwardAllowed(own)) {
        return 0;
    }
    // Modes up to 1 use both met players, mode 2 the second alone, and higher modes neither.
    const CPlayerData* met[2] = {mode <= 1 ? met1 : nullptr, mode <= 2 ? met2 : nullptr};
    // The own player may be among the met ones, and nobody earns titles through himself.
    for (const CPlayerData*& m : met) {
        m = m == own ? nullptr : m;
    }
    int32_t counters[2] = {};
    for (int32_t k = 0; k < 2; ++k) {
        if (met[k] != nullptr && !PlainCpu(met[k])) {
            EachTitleThrough(own, met[k], nullptr,
                             [&](int32_t v) { NickNameMgr::AddQualifyTitle(v, k, counters, slots, own); });
        }
    }
    const bool complete = TableComplete();
    EachOpenLevel(own, [&](int32_t d, CIniSection* s) {
        // val0 has to be reached in full here, without the one short that other passes allow. Ids
        // outside 381 to 639, heads and levels without val0 drop out, and so does everything while
        // the member table is incomplete.
        if (d % 10 == 0 || !InRange(d, 381, 639) || !TitleKey_Has(s, "val0") || !complete ||
            NickNameMgr_GetTitleValue(d, own) < TitleKey_Int(s, "val0")) {
            return;
        }
        for (int32_t k = 0; k < 2; ++k) {
            const CPlayerData* m = met[k];
            if (m == nullptr) {
                continue;
            }
            const auto cls = [m](int32_t n) { return NickNameMgr::CheckClassPredicate(m, n); };
            // The decade picks the class that the met player must have, in the groups that
            // GroupHead names: 55x asks for the national first, 56x for places 2 to 10. Listed
            // titles go to the slots; direct ones are the families 59x and 60x.
            bool listed = false, direct = false;
            switch (d / 10) {
            case 38: listed = cls(6); break;
            case 39: listed = cls(7); break;
            case 55: listed = cls(1); break;
            case 56: listed = cls(2); break;
            case 57: listed = cls(3); break;
            case 58: listed = cls(8) || cls(9); break;
            case 59: direct = m->IsLeagueMaster() != 0 && m->HasLicence() == 0; break;
            case 60: direct = m->HasLicence() != 0; break;
            case 61: listed = cls(13); break;
            case 62: listed = cls(14); break;
            case 63: listed = m->IsChampStreak() == 1; break;
            default: break;
            }
            if (listed) {
                // Both met players can earn the same id. AddQualifyTitle refuses the second time
                // while the id is still in a slot.
                NickNameMgr::AddQualifyTitle(d, k, counters, slots, own);
            } else if (direct) {
                NickNameMgr_GiveTitle(own, d);
                Title_AddGot(d);
            }
        }
    });
    // Says whether something is listed. Titles that were granted at once do not count, so 0 does
    // not mean that the player got nothing.
    return slots[0] != 0 || slots[3] != 0 ? 1 : 0;
}

int32_t NickNameMgr_CheckQualifyGet(uint16_t slots[6], int32_t mode)
{
    memset(slots, 0, 6 * sizeof slots[0]);
    CPlayerData* own = Game_GetMyPlayerData();
    // The met players: the members of the four-player results 2 and 3.
    const CPlayerData* met[2] = {};
    // Results 2 and 3 go to met[0] and met[1], whatever the members' order is. Both must be found,
    // even for a mode that uses one of them or none.
    for (int32_t member = 0; member < 4; ++member) {
        const int32_t r = Game_Get4PResult(member);
        if (r == 2 || r == 3) {
            met[r - 2] = Game_GetSeatPlayerData(member);
        }
    }
    if (Mgr() == nullptr || own == nullptr || met[0] == nullptr || met[1] == nullptr) {
        return 0;
    }
    const int32_t any = NickNameMgr::CheckQualifyGet(own, met[0], met[1], slots, mode);
    // Logs and grants the listed titles here. Titles granted during the pass are not in the slots
    // and so are not logged.
    for (int32_t i = 0; i < 6; ++i) {
        if (slots[i] != 0) {
            g_VsLogHolder.AddTitle4P(slots[i]);
            NickNameMgr_GiveTitle(own, slots[i]);
            Title_AddGot(slots[i]);
        }
    }
    return any;
}

// ---- [match end]

namespace {
// The quiz kind a two-player quiz-kind family needs; -1 for other ids.
int32_t TwoPlayerFamilyKind(int32_t id)
{
    // Kind 0 is a real quiz kind, which is why "no family" is -1 and the callers test for >= 0. Id
    // 43 gives 4 and so kind 7.
    static const int32_t kFamilies[][2] = {{1, 0}, {3, 4}, {4, 7}, {5, 10}, {15, 2}};
    for (const auto& f : kFamilies) {
        if (id % 10 != 0 && id / 10 == f[0]) {
            return f[1];
        }
    }
    return -1;
}
// The main-file families the match end can give (the others are not looked at).
bool MatchEndFamily(int32_t id)
{
    // Holds the decades that MatchEndEarns has a case for. A new family must be added in both
    // places: without an entry here it is not looked at, without a case there it is not earned.
    static const int32_t kDecades[] = {33, 35, 36, 38, 39, 50, 51, 52, 54, 55, 56, 57, 58, 59, 60, 61, 62, 63};
    return id % 10 != 0 && (TwoPlayerFamilyKind(id) >= 0 ||
                            std::find(std::begin(kDecades), std::end(kDecades), id / 10) != std::end(kDecades));
}
// The families a CPU rival (or mode 2) still gives.
bool CpuFamily(int32_t decade)
{
    // MatchEndEarns decides these six from the game type and the player's own record and does not
    // read the rival, so a CPU rival changes nothing for them.
    return decade == 35 || decade == 36 || decade == 50 || decade == 51 || decade == 52 || decade == 54;
}

// Whether the level title m is earned against the rival (value: the player's title value, t its
// val0 when hasT).
bool MatchEndEarns(const CPlayerData* p, const CPlayerData* rival, int32_t m, bool hasT, int32_t t, int32_t value)
{
    // Three groups follow one another: the quiz-kind families, the families decided by the
    // player's own result, and the families that need a class of the rival. Each has its own way
    // of comparing value with val0.
    const int32_t w = m % 10, decade = m / 10;
    const int32_t type = Game_GetGameType();
    const bool rematch = type == GAMETYPE_REMATCH, lr = LeagueOrRematch();
    const int32_t kind = TwoPlayerFamilyKind(m);
    if (kind >= 0) {
        // val0 is scaled by 100 in these families: a val0 of 1 asks for a value of 100, so 150 is
        // enough. A negative value fails even without val0.
        if (!lr || Game_GetCurVsQuizKind() != kind || value < 0 || value < (hasT ? t : 0) * 100) {
            return false;
        }
        // Level 1 needs nothing of the rival. For 43 the player must hold 42 and the rival a level
        // from 42 up: a rival with 45 will do, one with 41 will not.
        return w == 1 || (Owns(p, m - 1) && OwnedFrom(rival, m, w - 1) != 0);
    }
    if (w == 0) {
        return false;
    }
    const ServPlayData& sp = p->m_ServData.m_PlayData;
    // One short is enough for the families in the switch below: a value of 150 meets a val0 of
    // 151.
    const bool reached = hasT && value >= t - 1;
    switch (decade) {
    case 33: return lr && sp.VSResult == 1 && reached;
    case 35: return rematch && sp.SpMatchResult == 3 && SpecialBattle() && reached;
    case 36: return rematch && SpecialBattle() && reached;
    case 50: return rematch && reached;
    case 51: return rematch && p->m_ICCardData.m_PlayData.GetHistory(0) == 3 && reached;
    case 52: return rematch && p->IsThreeSetsWon(1) != 0 && reached;
    case 54: return rematch && p->m_iEvalWord == 3 && reached;
    default: break;
    }
    // What remains depends on the rival's class, and the bonus is read from the member table, so
    // an incomplete table gives none of these levels.
    if (!lr || !hasT || !TableComplete()) {
        return false;
    }
    const auto cls = [rival](int32_t n) { return NickNameMgr::CheckClassPredicate(rival, n); };
    // Looks at the real type, so a CPU that poses as a human is refused too. Decades 38, 39, 61
    // and 63 ask for this.
    const bool human = rival->GetPlayerType() != PLAYERTYPE_CPU;
    const auto code = [](int32_t want) { return [want](int32_t c, const CPlayerData*) { return c == want; }; };
    int32_t bonus = 0;
    // Each case first checks that the rival has the class now, then asks the table whether the
    // same player held it there. The second number of SeatBonus is the class type whose code the
    // test sees.
    switch (decade) {
    case 38:
        if (!cls(6) || !human) return false;
        bonus = SeatBonus(p, rival, 1, code(31));
        break;
    case 39:
        if (!cls(7) || !human) return false;
        bonus = SeatBonus(p, rival, 1, code(30));
        break;
    case 55:
        if (!cls(1)) return false;
        bonus = SeatBonus(p, rival, 0, code(25));
        break;
    case 56:
        if (!cls(2)) return false;
        bonus = SeatBonus(p, rival, 0, code(24));
        break;
    case 57:
        if (!cls(3)) return false;
        bonus = SeatBonus(p, rival, 0, code(23));
        break;
    case 58:
        if (!cls(8) && !cls(9)) return false;
        bonus = SeatBonus(p, rival, 2, [](int32_t c, const CPlayerData*) { return InRange(c, 7, 22); });
        break;
    case 59:
        if (rival->HasLicence() != 0 || rival->IsLeagueMaster() == 0) return false;
        // The licence families have no class code. The code is ignored and the test asks the
        // player instead; type 0 merely fills the parameter.
        bonus = SeatBonus(p, rival, 0, [](int32_t, const CPlayerData* d) {
            return d->HasLicence() == 0 && d->IsLeagueMaster() != 0;
        });
        break;
    case 60:
        if (rival->HasLicence() == 0) return false;
        bonus = SeatBonus(p, rival, 0, [](int32_t, const CPlayerData* d) { return d->HasLicence() != 0; });
        break;
    case 61:
        if (!cls(13) || !human) return false;
        bonus = SeatBonus(p, rival, 3, code(27));
        break;
    case 62:
        if (!cls(14)) return false;
        bonus = SeatBonus(p, rival, 3, [](int32_t c, const CPlayerData*) { return InRange(c, 1, 6); });
        break;
    case 63:
        if (rival->IsChampStreak() != 1 || !human) return false;
        bonus = SeatBonus(p, rival, 3, code(26));
        break;
    default: return false;
    }
    // There is no allowance of one here; the bonus takes its place. With a val0 of 151 and a value
    // of 150, a champion rival who is in the table as 25 adds 1 and the level is earned.
    return value + bonus >= t;
}
} // namespace

// Lists first the titles earned through the rival and then the levels, and leaves a copy in the
// pending list for the later grant. It grants nothing itself.
int32_t NickNameMgr::CheckMatchEndGet(const CPlayerData* p, const CPlayerData* rival, uint16_t list[16], int32_t mode)
{
    const TitlePassClock clock; // one clock read for the whole pass
    if (mode != 2) {
        memset(Mgr()->m_aPending, 0, sizeof Mgr()->m_aPending); // the tags stay
    }
    memset(list, 0, sizeof(uint16_t) * TITLE_PENDING_MAX);
    if (!Title_AwardAllowed(p)) {
        return 0;
    }
    const bool cpuRival = PlainCpu(rival);
    // Titles through the rival do not depend on the game type; a plain CPU rival or mode 2 shuts
    // them out.
    if (!cpuRival && mode != 2) {
        EachTitleThrough(p, rival, p, [list](int32_t v) { NickNameMgr_AddLevelTitle(list, v); });
    }
    EachOpenLevel(p, [&](int32_t m, CIniSection* s) {
        // The cheap family test comes first, so the title value is not worked out for ids that the
        // match end cannot give.
        if (!MatchEndFamily(m) || ((cpuRival || mode == 2) && !CpuFamily(m / 10))) {
            return;
        }
        if (MatchEndEarns(p, rival, m, TitleKey_Has(s, "val0"), TitleKey_Int(s, "val0"),
                          NickNameMgr_GetTitleValue(m, p))) {
            NickNameMgr_AddLevelTitle(list, m);
        }
    });
    if (mode != 2) {
        memcpy(Mgr()->m_aPending, list, sizeof Mgr()->m_aPending);
    }
    return list[0] != 0 ? 1 : 0;
}

// The flag decides about the log alone: 0 logs the titles, other values do not. Both fill the
// pending list, since the pass is called with mode 0 or 1.
int32_t NickNameMgr_CheckMatchEndGet(const CPlayerData* player, const CPlayerData* rival, uint16_t list[16],
                                     int32_t flag)
{
    memset(list, 0, sizeof(uint16_t) * TITLE_PENDING_MAX);
    if (Mgr() == nullptr || player == nullptr || rival == nullptr) {
        return 0;
    }
    const int32_t any = NickNameMgr::CheckMatchEndGet(player, rival, list, flag != 0 ? 1 : 0);
    for (int32_t i = 0; flag == 0 && i < TITLE_PENDING_MAX && list[i] != 0; ++i) {
        g_VsLogHolder.AddTitle2P(list[i]);
    }
    return any;
}

int32_t NickNameMgr_GetTitleValueC(int32_t id, const CPlayerData* player)
{
    return NickNameMgr_GetTitleValue(id, player);
}

// ---- [callers]: the names the game flow and the title match know these passes by

// The end of a two-player match: the record's titles against its rival (flag 0 the own record,
// 1 the rival's), granted at once.
void NickNameMgr_CheckTitleGrant(CPlayerData* record, int32_t flag)
{
    // Which records a VS checks, in order, as the game flow's tests follow it.
    StandIn_Report("NickNameMgr_CheckTitleGrant", record != nullptr ? record->m_iUserId : 0, flag);
    // The record's opponent is the other of the two players, so the rival's record is checked
    // against the own player.
    const CPlayerData* rival = flag == 0 ? Game_GetRivalPlayerData() : Game_GetMyPlayerData();
    uint16_t list[TITLE_PENDING_MAX];
    // The local list serves the pass alone. NickNameMgr_GiveRoundTitles is not given it and works
    // from the pending list that the pass has just filled, so no other pass may come between the
    // two calls.
    if (NickNameMgr_CheckMatchEndGet(record, rival, list, 1) != 0) {
        NickNameMgr_GiveRoundTitles(record, 1);
    }
}

int32_t NickNameMgr_CheckTitleMatch(int32_t, uint16_t list[16], uint16_t titles[4])
{
    // Passes 0 as the log flag: the title match gets the list and the detail record, and the
    // pending list is filled, but nothing is logged.
    return NickNameMgr_CheckRoundGet(list, 0, titles);
}

int32_t NickNameMgr_CheckTitleMatch2P(const CPlayerData* own, const CPlayerData* rival, uint16_t list[16], int32_t flag)
{
    return NickNameMgr_CheckMatchEndGet(own, rival, list, flag);
}

void NickNameMgr_GetVersusTitles(const CPlayerData* opponent, int32_t side, uint16_t out[5])
{
    // The holder is the player on the given side, 0 being the own one, and the opponent is the
    // subject whose classes choose the groups.
    NickNameMgr_GetRivalTitles(opponent, side == 0 ? Game_GetMyPlayerData() : Game_GetRivalPlayerData(), out);
}

int32_t NickNameMgr_JudgeResultTitles(int32_t list[6], int32_t ownPlacing)
{
    uint16_t slots[6];
    // The own placing serves as the mode, so that titles come through players placed lower: first
    // place uses both met players, second place the one who came third, and later places neither.
    const int32_t any = NickNameMgr_CheckQualifyGet(slots, ownPlacing);
    for (int32_t k = 0; k < 6; ++k) {
        list[k] = slots[k];
    }
    return any;
}
