// partyseats.cpp -- the party on the seats: the member table as the game reads it (the own member,
// the master, the humans) and as the session hands it over to the seats (members, CPU seats, the
// members a game needs)
#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/errors/errlog.h"
#include "app/sysinfo.h"
#include "game/cgame.h"
#include "game/game.h"
#include "game/netcheckmgr.h"
#include "game/partysession.h"
#include "game/partysession_task.h"
#include "gameparam/cpuparam.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "netcmd/netkinds.h"
#include "netcmd/netport.h"
#include "player/playerdata.h"
#include "player/profile.h"
#include "quizdata/quizmgr.h"
#include "system/netmgr.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void SetStore(CPlayerData& r, int32_t store, int32_t cabinet, int32_t member, int32_t order)
{
    r.m_iPlaceId = store;
    r.m_iTerminalNo = cabinet;
    r.m_iMemberNo = member;
    r.m_iSeatOrder = order;
}

int32_t LeagueGroupOf(const CPlayerData& r) { return r.m_ICCardData.m_PlayerStatus.GetLeagueGroup(); }
// The search in PartySession_FindMaster starts from this value and needs a strictly lower rank, so
// a member ranked 100 or above never becomes master.
constexpr int32_t kMasterRankLimit = 100;
constexpr int32_t kCpuStore = 0xFFFF;

constexpr int32_t kCpuCabinet = 255;

} // namespace

CPartySession* g_pPartySession = nullptr;

// The range test comes first because n indexes both arrays. A human who has left or dropped no
// longer counts, even with the human flag still set.
int32_t CPartySession::IsHuman(int32_t n) const
{
    return n >= 0 && n <= 3 && m_Members.MemberState[n] == PTMEMBER_PLAYING && m_Members.IsHuman[n] == 1 ? 1 : 0;
}

int32_t CPartySession::HumanCount() const
{
    int32_t n = 0;
    for (int32_t i = 0; i < 4; ++i) {
        n += IsHuman(i);
    }
    return n;
}

// Outside a party -1, also without an instance (the game then takes its own number).
int32_t PartySession_GetMyMemberNo() { return g_pPartySession != nullptr ? g_pPartySession->m_Members.OwnMember : 0; }

int32_t PartySession_GetHumanMemberNum() { return g_pPartySession != nullptr ? g_pPartySession->HumanCount() : 0; }

// The lowest non-zero rank among the active members wins, and on equal ranks the lower member
// number does. With ranks 3, 1, 2, 4 and member 1 inactive, member 2 is master. The result is -1
// when nobody qualifies.
int32_t PartySession_FindMaster(const CPartySession& s)
{
    int32_t master = -1;
    int32_t best = kMasterRankLimit;
    for (int32_t n = 0; n < 4; ++n) {
        // The own member is judged by the game's own record, since its seat holds only a copy made
        // when the party was seated.
        const CPlayerData* pd = n == s.m_Members.OwnMember ? Game_GetMyPlayerData() : Game_GetSeatPlayerData(n);
        const int32_t rank = s.m_Members.MasterRank[n];
        if (pd == nullptr || pd->m_iActive == 0 || rank == 0) {
            continue;
        }
        if (rank < best) {
            best = rank;
            master = n;
        }
    }
    return master;
}

// The -1 given without a session also tests as true, so callers have to compare with 1.
int32_t PartySession_IsPartyMaster()
{
    const CPartySession* s = g_pPartySession;
    if (s == nullptr) {
        return -1;
    }
    const int32_t master = PartySession_FindMaster(*s);
    // The sign test keeps "no master" (-1) from matching an own member of -1 in a cleared table.
    return master >= 0 && master == s->m_Members.OwnMember ? 1 : 0;
}

void Game_SetPartyMembers(const PartyMemberTable* t)
{
    CGame* g = g_pGame;
    if (g == nullptr || t == nullptr) {
        return;
    }
    // Counted down in a local copy, so the game's setting survives; the lowest-numbered CPU seats
    // take the fakes.
    int32_t fakes = g->m_MatchFakeCpuNum;
    int32_t order = 0;
    g->m_HumanNum = 0;
    for (int32_t i = 0; i < 4; ++i) {
        CPlayerData& seat = g->m_Seat[i];
        seat.m_iFakeCpu = 0;
        // The own record is filled in first and then copied whole into the seat, so later changes
        // to one do not reach the other. The own member counts as human whatever its state and
        // flag in the table say.
        if (i == t->OwnMember) {
            SetStore(g->m_MyPlayerData, t->ArcadeId[i], t->CabinetNo[i], i, 0);
            g->m_MyPlayerData.m_iPlayerType = PLAYERTYPE_MINE;
            seat = g->m_MyPlayerData;
            ++g->m_HumanNum;
            continue;
        }
        seat.Clear();
        // The order number skips the own member: with own member 1, members 0, 2 and 3 get 0, 1
        // and 2.
        SetStore(seat, t->ArcadeId[i], t->CabinetNo[i], i, order++);
        if (t->MemberState[i] == PTMEMBER_PLAYING && t->IsHuman[i] == 1) {
            seat.m_iPlayerType = PLAYERTYPE_HUMAN;
            ++g->m_HumanNum;
        } else {
            seat.m_iPlayerType = PLAYERTYPE_CPU;
            if (fakes > 0) {
                seat.m_iFakeCpu = 1;
                --fakes;
            }
        }
    }
    g->m_MyMemberNo = t->OwnMember;
}

// Hands a single seat to the CPU without clearing its record: member number, seat order and a CPU
// id already chosen stay. Only an id of 0 is replaced, by a pick for the own player's league
// group.
void Game_SetSeatCpu(int32_t s)
{
    CGame* g = g_pGame;
    if (g == nullptr || s < 0 || s > 3) {
        return;
    }
    CPlayerData& seat = g->m_Seat[s];
    if (seat.m_sCpuId == 0) {
        DebugLog("CPUID is 0!!!!");
        seat.m_sCpuId = int16_t(CpuParam_PickRow(LeagueGroupOf(g->m_MyPlayerData), 0));
    }
    seat.m_iPlayerType = PLAYERTYPE_CPU;
    seat.m_iFakeCpu = 0;
    seat.m_iPlaceId = kCpuStore;
    seat.m_iTerminalNo = kCpuCabinet;
}

// Answers 0 for not needed, 1 for needed, and in a league also 2. It weighs the own result r, the
// asked member's result d, the seat's active flag and the match end, differently for each game
// type.
int32_t CGame::IsNecessaryMember(int32_t m) const
{
    if (m < 0 || m > 3) {
        return 0;
    }
    const int32_t own = OwnMemberNo();
    // An own number outside 0-3 reads as -1, the same as a result still open.
    const int32_t r = own >= 0 && own <= 3 ? m_MemberResult[own] : -1;
    const int32_t d = m_MemberResult[m];
    const int32_t active = m_Seat[m].m_iActive != 0 ? 1 : 0;
    const int32_t matchEnd = PartySession_IsMatchEnd();
    // The fallback of -1 equals no valid m, so no member is then taken for the rival.
    const int32_t rival = m_VsTableIndex >= 0 && m_VsTableIndex < 4 ? m_VsTable[m_VsTableIndex].w[3] : -1;
    const bool out = d == 2 || d == 3;
    switch (m_GameType) {
    case GAMETYPE_LEAGUE:
        DebugLog("IsNecessaryMember League -- %d %d %d %d %d", m, rival, d, r, matchEnd);
        if (r == 0 || r == 1) {
            return out ? 0 : active;
        }
        if (r == -1) {
            // While the own result is open, only the VS rival can answer 0 or 1, and only until
            // the match ends. With rival 2 and no match end, member 2 gives its active flag and
            // member 3 gives 2.
            return m == rival ? (matchEnd ? 2 : active) : 2;
        }
        return r == 2 || r == 3 ? 0 : active;
    case GAMETYPE_REMATCH: DebugLog("IsNecessaryMember Rematch -- %d", m); return !matchEnd && !out && active ? 1 : 0;
    case GAMETYPE_SHOP4P: return active && r == -1 ? 1 : 0;
    case GAMETYPE_EVENT: DebugLog("IsNecessaryMember Event -- %d", matchEnd); return matchEnd ? 0 : active;
    case GAMETYPE_FOUR:
        DebugLog("IsNecessaryMember Four -- %d %d %d", m, d, r);
        // A member with result 2 or 3 is dropped only once the own result is 0 or 1: r = 0 and d =
        // 2 give 0, while r = -1 and d = 2 still give the active flag.
        return ((r == 0 || r == 1) && out) || r == 2 || r == 3 ? 0 : active;
    case GAMETYPE_DOUBLES: return active && (r < 0 || r > 3) ? 1 : 0;
    // A store fight's rival is needed until the fight is decided (its last VS recorded).
    case GAMETYPE_SHOP2P: return matchEnd ? 0 : active;
    default: return active;
    }
}

int32_t Game_IsNecessaryMember(int32_t m) { return g_pGame != nullptr ? g_pGame->IsNecessaryMember(m) : 0; }

int32_t PartySession_IsMatchEnd() { return g_pPartySession != nullptr ? g_pPartySession->m_MatchEnd : 0; }

// On a 0 return, out is left untouched, so the caller must not read it.
int32_t PartySession_GetMemberTime(CNetTimeValue* out, int32_t n)
{
    if (g_pPartySession == nullptr || out == nullptr || n < 0 || n > 3) {
        return 0;
    }
    *out = g_pPartySession->m_NetDelay.m_Wait[n];
    return 1;
}

int32_t PartySession_GetMemberTimeB(CNetTimeValue* out, int32_t n)
{
    if (g_pPartySession == nullptr || out == nullptr || n < 0 || n > 3) {
        return 0;
    }
    *out = g_pPartySession->m_NetDelay.m_Way[n];
    return 1;
}
