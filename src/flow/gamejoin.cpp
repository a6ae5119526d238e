// gamejoin.cpp -- the party join: the matching conditions of each game type, the join block (its
// fields, param values, version block and condition string) handed to the party session, the
// join's watch timer; and the local join when no other human is needed or the network is off
//
// Version block (32 bytes, little-endian):
//   off size
//     0   4  first CPU-parameter version        (LEAGUE, SHOP4P, FOUR, DOUBLES)
//     4   4  second CPU-parameter version        (the same)
//     8   2  the cabinet's place id (hex text) when the match stays in the store
//    10   2  game-parameter version major x 100 + minor
//    12   2  special genre code                  (LEAGUE, SHOP4P, FOUR with the challenge accepted)
//    14   1  game version / 10                 15 1  game type
//    16   1  quiz-type flag (not built: 0)      17 1  fake CPU seats (LEAGUE, SHOP4P, FOUR)
//    18   1  event value / 10                  19 1  SHOP2P: store handicap; EVENT: event area
//    20   1  EVENT: event area above 0         21 1  special challenge accepted (LEAGUE, SHOP4P, FOUR)
//    22   1  the quiz manager's matching version
//    24   1  local event kind                  25 1  local event number
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/sysinfo.h"
#include "game/cgame.h"
#include "game/partysession.h"
#include "gameparam/cpuparam.h"
#include "gameparam/gameparam.h"
#include "netcmd/netrecords.h"
#include "quizdata/quizmgr.h"
#include "screens/notices/challengeevent.h"
#include "screens/notices/notices.h"
#include "system/netmgr.h"

// Builds the conditions of a party join and hands them to the party session. BuildJoinConditions
// picks seats, timeouts, ranges and human counts by game type and passes them to PtSsnJoinRequest,
// which clears the state of the last match and then takes one of three ways: an all-CPU party, a
// local join without network, or a filled block sent off with the watch timer started. For a sent
// block, JoinParams, JoinVersion and JoinString each supply one part. This array keeps the version
// bytes of the last sent block; local joins leave it as it was.
uint8_t g_LastJoinVersion[32];

namespace {

constexpr int32_t kVsNum = 4;
constexpr int32_t kVsSec = 1200;

// Everything starts at zero and at four seats, so a game type that sets no ranges or timeouts
// sends zeros for them.
struct Conditions {
    int32_t size = 4;
    int32_t timeout[6] = {};
    int32_t range1[6] = {};
    int32_t range2[6] = {};
    int32_t humans[6] = {};
};

// A null row yields six zeros, so a missing parameter table gives an empty condition and not a
// stale one.
void Copy6(int32_t out[6], const int32_t* row)
{
    for (int32_t i = 0; i < 6; ++i) {
        out[i] = row != nullptr ? row[i] : 0;
    }
}

// The list must hold no more than six values, since nothing stops the index at the array's end; a
// shorter list leaves the tail untouched.
void Fill6(int32_t out[6], std::initializer_list<int32_t> v)
{
    int32_t i = 0;
    for (int32_t x : v) {
        out[i++] = x;
    }
}

// The player's rank bucket: ranks by tens up to 40, above 40 the last.
int32_t RankBucket(int32_t rank) { return rank > 40 ? 5 : rank / 10; }

// A pair's class by its games together: below 5 class 0, below 10 class 1 ... 200 and more class 7.
int32_t PairClass(int64_t games)
{
    // Exclusive upper bounds, in rising order: the class is the number of bounds reached, so 9
    // games pass only the 5 and give class 1.
    constexpr int64_t kBelow[7] = {5, 10, 20, 30, 50, 100, 200};
    int32_t c = 0;
    // The index test comes first, so 200 games or more stop at class 7 without reading past the
    // table.
    while (c < 7 && games >= kBelow[c]) {
        ++c;
    }
    return c;
}

// Writes the low byte first whatever the host's byte order and drops the bits that don't fit: 312
// (0x138) in two bytes becomes 0x38, 0x01.
void PutLe(uint8_t* at, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        at[i] = uint8_t(v >> (8 * i));
    }
}

int32_t Sum6(const int32_t v[6])
{
    int32_t s = 0;
    for (int32_t i = 0; i < 6; ++i) {
        s += v[i];
    }
    return s;
}

} // namespace

// Opens the file-local bucket to other code. The edge is at 40: 39 gives 3, 40 gives 4 and 41
// already gives 5.
int32_t Game_JoinRankBucket(int32_t rank) { return RankBucket(rank); }

// Variant 2 is the doubles pair's own two-seat join and variant 3 the bound rejoin, which takes
// the four-seat doubles conditions here.
void CGame::BuildJoinConditions(int32_t variant)
{
    Conditions c;
    const GameParam* gp = g_pGameParam;
    const int32_t group = m_MyPlayerData.m_ICCardData.m_PlayerStatus.GetLeagueGroup();
    switch (m_GameType) {
    case GAMETYPE_DOUBLES:
        if (variant == 2) {
            c.size = 2;
            // Fixed values, so this join needs no game parameters; the timeouts add up to 4.
            Fill6(c.timeout, {1, 1, 1, 1, 0, 0});
            Fill6(c.humans, {2, 2, 2, 2, 2, 2});
        } else if (gp != nullptr) {
            Copy6(c.timeout, gp->W_PairSearchTimeOut4P_Tbl);
            Copy6(c.range1, gp->W_Last5RecordMatchRange_Tbl);
            Copy6(c.range2, gp->W_PlayNumMatchRange_Tbl);
            Fill6(c.humans, {4, 4, 4, 4, 4, 4});
        } else {
            // Without game parameters the timeouts and ranges stay zero, but four humans are still
            // asked for.
            Fill6(c.humans, {4, 4, 4, 4, 4, 4});
        }
        break;
    case GAMETYPE_SHOP2P:
        c.size = 2;
        if (gp != nullptr) {
            Copy6(c.timeout, gp->PartyJoinTimeOutShop_Tbl[LocalEventCtrl_IsEventSet(1) ? 1 : 0]);
        }
        // The last entry drops to one human, while the five before it want both seats human.
        Fill6(c.humans, {2, 2, 2, 2, 2, 1});
        break;
    case GAMETYPE_EVENT: {
        c.size = 2;
        // Row 1 serves a player whose event area is above 0, row 0 everyone else; the same row is
        // used in all four tables.
        const int32_t row = m_MyPlayerData.GetEventArea(0) > 0 ? 1 : 0;
        if (gp != nullptr) {
            Copy6(c.timeout, gp->PartyJoinTimeOutEvent_Tbl[row]);
            Copy6(c.range1, gp->PartyJoinRange1Event_Tbl[row]);
            Copy6(c.range2, gp->PartyJoinRange2Event_Tbl[row]);
            Copy6(c.humans, gp->PartyJoinHumanNum_Tbl[row]);
        }
        break;
    }
    default: {
        const bool national = m_GameType == GAMETYPE_FOUR && LocalEventCtrl_IsEventSet(0);
        // The store's four-player game and a four-player game under the national event share fixed
        // conditions, which bypass the parameter tables and leave the ranges at zero.
        if (m_GameType == GAMETYPE_SHOP4P || national) {
            Fill6(c.timeout, {1, 1, 1, 0, 0, 0});
            Fill6(c.humans, {4, 4, 4, 4, 3, 2});
            break;
        }
        // Only the four-player game picks its row by league group; the other types that get here,
        // such as LEAGUE, read row 0.
        const int32_t g = m_GameType == GAMETYPE_FOUR ? group : 0;
        // Fake CPU seats switch all four rows to their own tables together, so timeouts, ranges
        // and human counts stay a matching set.
        const bool fake = m_GameType == GAMETYPE_FOUR && m_MatchFakeCpuNum > 0;
        Copy6(c.timeout, fake ? GameParam_GetFakeCpu_PJTimeOut4PRow(g) : GameParam_GetPartyJoinTimeOut4PRow(g));
        Copy6(c.range1, fake ? GameParam_GetFakeCpu_PJRange14PRow(g) : GameParam_GetPartyJoinRange14PRow(g));
        Copy6(c.range2, fake ? GameParam_GetFakeCpu_PJRange24PRow(g) : GameParam_GetPartyJoinRange24PRow(g));
        Copy6(c.humans, fake ? GameParam_GetFakeCpu_PJHumanNum4PRow(g) : GameParam_GetPartyJoinHumanNum4PRow(g));
        break;
    }
    }
    // Mode 0 means the network is not used. PtSsnJoinRequest then ends in a local join and starts
    // no watch.
    if (NetMgr_GetMode() == 0) {
        memset(c.timeout, 0, sizeof(c.timeout));
    }
    PtSsnJoinRequest(variant, c.size, c.timeout, c.range1, c.range2, c.humans);
}

void CGame::LocalJoin(int32_t bind)
{
    (void)bind; // a local session keeps no bind
    // The fake CPU count is dropped, so it can't carry over from an online attempt into the local
    // match.
    m_MatchFakeCpuNum = 0;
    // The doubles start sequence counts as two seats because only the pair joins there; other
    // doubles sequences get four.
    const bool two =
        m_GameType == GAMETYPE_SHOP2P || m_GameType == GAMETYPE_EVENT || m_Sequence == GAMESEQ_DOUBLESSTART;
    PartySession_StartLocal(two ? 2 : 4);
    m_MatchState = 0;
}

// Fills the two numbers the join is matched by. Their meaning changes with the game type, and a
// type with nothing to say leaves both at 0.
void CGame::JoinParams(int32_t variant, int32_t out[2])
{
    const PlayerStatus& st = m_MyPlayerData.m_ICCardData.m_PlayerStatus;
    const int32_t bucket = RankBucket(st.RankV3);
    const bool localEvent = App_Links().LocalEventCtrl_GetActiveEvent(nullptr) != 0;
    out[0] = out[1] = 0;
    switch (m_GameType) {
    case GAMETYPE_LEAGUE:
        out[0] = 5000;
        out[1] = bucket;
        return;
    case GAMETYPE_DOUBLES: {
        if (variant == 2) {
            return;
        }
        const CPlayerData* partner = RivalRecord();
        // Without a human partner, or with the pair fixed, the parameter defaults stand in for
        // strength and class; if there are no parameters either, both stay 0.
        if (partner == nullptr || partner->m_iPlayerType == PLAYERTYPE_CPU || m_PairFixed != 0) {
            if (g_pGameParam != nullptr) {
                out[0] = g_pGameParam->W_Out_L5_PN_MatchNum_Tbl[0];
                out[1] = g_pGameParam->W_Out_L5_PN_MatchNum_Tbl[1];
            }
            return;
        }
        // The pair's strength: half the two records' doubles scores, both dealt from the lower
        // League; its class: the games it played together.
        const int32_t a = st.League, b = partner->m_ICCardData.m_PlayerStatus.League;
        const int32_t lower = a < b ? a : b;
        // Integer division rounds half points down: scores of 15 and 11 give 13, and 15 and 12
        // would give 13 too.
        out[0] = (Game_DoublesScore(m_MyPlayerData, lower) + Game_DoublesScore(*partner, lower)) / 2;
        const ServDoublesData& pair = m_MyPlayerData.m_ServData.m_DoublesData;
        // Widening the first operand makes the whole sum 64-bit, so large counts can't wrap before
        // the class is looked up.
        out[1] = PairClass(int64_t(pair.Win) + pair.Lose + pair.Draw);
        return;
    }
    case GAMETYPE_SHOP2P:
    case GAMETYPE_SHOP4P: return;
    default: break;
    }
    // During a local event the remaining types send 0, 0. LEAGUE and DOUBLES have returned by now
    // and keep their values.
    if (localEvent) {
        return;
    }
    if (m_GameType == GAMETYPE_EVENT) {
        const int32_t area = m_MyPlayerData.GetEventArea(0);
        out[0] = m_EventData.GetOpenFlag();
        // Packs two numbers into one: area 2 with floor 35 gives 2035. They stay apart as long as
        // the floor is below 1000.
        out[1] = area * 1000 + m_EventData.GetPlayerFloor();
    } else if (m_GameType == GAMETYPE_FOUR) {
        const Matching& m = m_MyPlayerData.m_ICCardData.m_Matching;
        // League groups up to 2 are measured by the average of 5, higher groups by the average of
        // 10.
        out[0] = st.GetLeagueGroup() <= 2 ? m.GetAverage5() : m.GetAverage10();
        out[1] = bucket;
    } else {
        out[1] = bucket;
    }
}

void CGame::JoinVersion(int32_t variant, int32_t samePlace, uint8_t out[32])
{
    (void)variant;
    // Clearing first matters because many bytes are written for some game types only; bytes 23 and
    // 26 to 31 are not written at all and stay 0.
    memset(out, 0, 32);
    const int32_t t = m_GameType;
    const bool fourKinds = t == GAMETYPE_LEAGUE || t == GAMETYPE_SHOP4P || t == GAMETYPE_FOUR;
    if (fourKinds || t == GAMETYPE_DOUBLES) {
        PutLe(out, uint32_t(CpuParam_GetVersion()), 4);
        PutLe(out + 4, uint32_t(CpuParam_GetSubVersion()), 4);
    }
    if (samePlace) {
        const char* place = SysInfo_GetPlaceId();
        // Only the low 16 bits of the hex number are kept, so "10A0B" is stored as 0x0A0B. A
        // missing place id counts as 0.
        PutLe(out + 8, uint32_t(strtoul(place != nullptr ? place : "0", nullptr, 16)), 2);
    }
    const GameParam* gp = g_pGameParam;
    // Version 3.12 becomes 312; without game parameters the field is 0.
    PutLe(out + 10, gp != nullptr ? uint32_t(gp->version[0] * 100 + gp->version[1]) : 0, 2);
    // The genre code needs both the player's entry and an open challenge, whereas byte 21 below
    // follows the entry alone.
    const bool challenge = fourKinds && m_SpChallengeEntry != 0 && SpChallenge_IsOpen();
    if (challenge) {
        PutLe(out + 12, uint32_t(QuizMgr_GetSpGenreCode()), 2);
    }
    out[14] = uint8_t(SysInfo_GetVersion() / 10);
    out[15] = uint8_t(t);
    if (fourKinds) {
        out[17] = uint8_t(m_MatchFakeCpuNum);
        out[21] = uint8_t(m_SpChallengeEntry != 0 ? 1 : 0);
    }
    if (t == GAMETYPE_EVENT) {
        const int32_t area = m_MyPlayerData.GetEventArea(0);
        out[18] = uint8_t(m_EventData.GetPlayerFloor() / 10);
        out[19] = uint8_t(area);
        out[20] = area > 0 ? 1 : 0;
    } else if (t == GAMETYPE_SHOP2P) {
        // Byte 19 has two uses, the event area above and the handicap here. The game type in byte
        // 15 tells them apart.
        out[19] = uint8_t(CConfigMgr::GetStoreMatchHandicap());
    }
    out[22] = uint8_t(QuizMgr_GetMatchingVersion());
    // For the version block the national event covers LEAGUE as well as FOUR, wider than the test
    // in BuildJoinConditions, which looks at FOUR only.
    const bool national = (t == GAMETYPE_LEAGUE || t == GAMETYPE_FOUR) && LocalEventCtrl_IsEventSet(0);
    const bool store = t == GAMETYPE_SHOP2P && LocalEventCtrl_IsEventSet(1);
    if (national || store) {
        out[24] = uint8_t(m_LocalEventInfo[2]);                                  // the event's kind
        out[25] = uint8_t(national ? m_LocalEventInfo[0] : m_LocalEventInfo[1]); // its number
    }
}

// Writes the conditions as comma-separated key=value pairs. The keys and their order are fixed,
// and unused ones are sent as 0.
void CGame::JoinString(int32_t variant, int32_t samePlace, char* out, size_t size)
{
    const GameParam* gp = g_pGameParam;
    const int32_t t = m_GameType;
    const bool localEvent = App_Links().LocalEventCtrl_GetActiveEvent(nullptr) != 0;
    int32_t cross = 0;
    if (t == GAMETYPE_SHOP2P || t == GAMETYPE_SHOP4P || t == GAMETYPE_DOUBLES || localEvent) {
        cross = 1;
    } else if (t == GAMETYPE_FOUR) {
        cross = gp != nullptr ? gp->PartyJoinLeagueMatch_Tbl[0] : 0;
    } else if (t == GAMETYPE_EVENT) {
        // A player with an area above 0 always crosses leagues; otherwise the second entry of the
        // switch table decides, or 0 without parameters.
        cross = m_MyPlayerData.GetEventArea(0) > 0 ? 1 : gp != nullptr ? gp->PartyJoinLeagueMatch_Tbl[1] : 0;
    }
    int32_t exclude1 = 0;
    // Entry 0 of the check table belongs to FOUR and entry 1 to EVENT. A nonzero entry names the
    // last session as one to keep out.
    if ((t == GAMETYPE_FOUR || t == GAMETYPE_EVENT) && gp != nullptr &&
        gp->PartyJoinSamePlayerCheck_Tbl[t == GAMETYPE_FOUR ? 0 : 1] != 0) {
        // For doubles the switch works the other way round: 0, or no parameters at all, excludes
        // the last rejoin session, and nonzero allows the same pairing again.
        exclude1 = PartySession_GetLastSessionId();
    } else if (t == GAMETYPE_DOUBLES && variant != 2 && (gp == nullptr || gp->W_SamePairRematch_Tbl[0] == 0)) {
        exclude1 = PartySession_GetLastRejoinSessionId();
    }
    const int32_t exclude2 = m_MyPlayerData.m_iNoLicenceFlag != 0 ? 1 : 0;
    int32_t bit = 0, bitnum = 0;
    if (t == GAMETYPE_EVENT) {
        bitnum = 1;
        // The quiz value becomes a single bit, wrapped at 32: value 35 sets bit 3 and sends 8.
        // With the quiz mode off the mask is 0, yet bitnum stays 1.
        bit = m_MyPlayerData.m_iEventQuizMode != 0 ? int32_t(1u << (m_MyPlayerData.m_iEventQuizValue % 32)) : 0;
    }
    const int32_t n = snprintf(
        out, size, "sameplace=%d,crossleague=%d,sameteam=%d,pollint=%d,exclude1=%d,exclude2=%d,bit=%d,bitnum=%d",
        samePlace, cross, 1, PartySession_GetHeartbeatInterval(), exclude1, exclude2, bit, bitnum);
    // snprintf returns the length it wanted, so n at or above size means the text was cut;
    // appending then would write past the buffer.
    if (variant == 3 && n > 0 && size_t(n) < size) {
        snprintf(out + n, size - size_t(n), ",bindid=%d,bindnum=1", PartySession_GetBindId());
    }
}

// The order counts: the old watch and match state go first, then the two local ways out are tried,
// and only then is the block filled and sent.
void CGame::PtSsnJoinRequest(int32_t variant, int32_t size, const int32_t timeout[6], const int32_t range1[6],
                             const int32_t range2[6], const int32_t humans[6])
{
    // Stopped before either early return, so a timer from an earlier join can't run on into a
    // local match.
    m_MatchWatch.Stop();
    m_VsRecordSet = 0;
    m_VsNo = 0;
    m_RoundCount = 0;
    m_VsTableIndex = 0;
    // The bound rejoin keeps its seats because JoinParams reads the partner's record from them. In
    // other doubles joins every seat is a CPU by then, so the default values are sent.
    if (variant != 3) {
        for (CPlayerData& s : m_Seat) {
            s.Clear();
            s.m_iPlayerType = PLAYERTYPE_CPU;
        }
    }
    memset(m_VsQuizKind, 0, sizeof(m_VsQuizKind));
    m_MatchState = 0;
    for (auto& info : m_VsRivalInfo) {
        info[0] = info[1] = -1;
    }
    // Static, so the block handed on by pointer outlives this call. There is just one, and each
    // join, local ones included, wipes it.
    static PartyJoinRecord block;
    memset(&block, 0, sizeof(block));
    // True when the CPUs and the own player fill the table, as with 3 + 0 + 1 = 4. It is tested
    // before the network mode, so such a match stays local even when online.
    if (size == m_MatchCpuNum + m_MatchFakeCpuNum + 1) {
        PartySession_StartLocalJoin(size); // every other seat a CPU
        return;
    }
    if (NetMgr_GetMode() == 0) {
        LocalJoin(variant == 3 ? 1 : 0);
        m_JoinWork[0] = 0;
        // The value 2 marks a local join; a sent join stores its domain, 0 or 1, here.
        m_JoinWork[1] = 2;
        m_JoinWork[2] = 2;
        return;
    }
    const int32_t t = m_GameType;
    const bool localEvent = App_Links().LocalEventCtrl_GetActiveEvent(nullptr) != 0;
    // Domain 1 keeps the join local to the store or network mode and 0 makes it national; any one
    // of these conditions is enough for 1.
    const int32_t domain = NetMgr_GetMode() == 1 || localEvent || t == GAMETYPE_SHOP2P || t == GAMETYPE_SHOP4P ||
                                   (t == GAMETYPE_DOUBLES && variant == 2)
                               ? 1
                               : 0;
    const PlayerStatus& st = m_MyPlayerData.m_ICCardData.m_PlayerStatus;
    block.Domain = domain;
    block.UserId = int32_t(st.UserId);
    block.MobileId = m_MyPlayerData.m_iMobileId;
    block.TeamId = int32_t(st.Customize.TeamId);
    block.PlaceId = m_MyPlayerData.m_iPlaceId;
    block.League = st.GetLeagueGroup();
    block.MemberNum = size;
    // Only FOUR reports its CPU seats, though the all-CPU test above counts them for every type.
    block.CpuNum = t == GAMETYPE_FOUR ? m_MatchCpuNum + m_MatchFakeCpuNum : 0;
    block.VsNum = kVsNum;
    block.VsSec = kVsSec;
    JoinParams(variant, block.Param);
    // The sizes are taken from the block's arrays: the parameters are really pointers, and their
    // sizeof would copy only the first few bytes.
    memcpy(block.Timeout, timeout, sizeof(block.Timeout));
    memcpy(block.Range1, range1, sizeof(block.Range1));
    memcpy(block.Range2, range2, sizeof(block.Range2));
    memcpy(block.HumanNum, humans, sizeof(block.HumanNum));
    // The match stays in the store: the store's setting, the in-store modes, a local event; the
    // doubles pair inside the store, else the doubles switch.
    const GameParam* gp = g_pGameParam;
    int32_t samePlace = gp != nullptr ? gp->samestore : 0;
    if (CConfigMgr::GetStoreMatchingOnly() != 0 || t == GAMETYPE_SHOP2P || t == GAMETYPE_SHOP4P || localEvent) {
        samePlace = 1;
    }
    // Decided last, so for doubles this replaces both the parameter and the store setting chosen
    // above.
    if (t == GAMETYPE_DOUBLES) {
        samePlace = variant == 2 ? 1 : gp != nullptr ? gp->W_SameStoreMatch_Tbl[0] : 0;
    }
    uint8_t version[32];
    // samePlace must be final by now, since the version block and the string both carry it and
    // have to agree.
    JoinVersion(variant, samePlace, version);
    memcpy(block.Version, version, sizeof(version));
    memcpy(g_LastJoinVersion, version, sizeof(version));
    JoinString(variant, samePlace, block.String, sizeof(block.String));
    LogJoin(block);
    PartySession_RequestJoin(&block);
    m_JoinWork[0] = 0;
    m_JoinWork[1] = domain;
    m_JoinWork[2] = 2;
    const bool national = LocalEventCtrl_IsEventSet(0) != 0;
    // The limit is the sum of the timeouts plus a margin: six times 5 plus 30 gives 60. With the
    // national event set the margin is 2, whatever the game type.
    m_MatchWatch.Start(Sum6(timeout) + (national ? 2 : 30), domain == 1 ? 1 : 2);
}

void CGame::LogJoin(const PartyJoinRecord& b) const
{
    const uint8_t* v = reinterpret_cast<const uint8_t*>(b.Version);
    // Puts a little-endian pair back together, the reverse of PutLe: 0x38, 0x01 reads as 312.
    auto u16 = [&](int at) { return int32_t(v[at] | v[at + 1] << 8); };
    DebugLog("\n\n\n");
    DebugLog("========PtSsnJoinRequest=======");
    DebugLog("Current Serv %d", NetMgr_GetServerType());
    DebugLog("Domain       %d", b.Domain);
    DebugLog("User Id      %x", uint32_t(b.UserId));
    DebugLog("Mobile Id    %x", uint32_t(b.MobileId));
    DebugLog("Team Id      %x", uint32_t(b.TeamId));
    DebugLog("Place Id     %x", uint32_t(b.PlaceId));
    DebugLog("League       %d", b.League);
    DebugLog("Member Num   %d", b.MemberNum);
    DebugLog("CpuNum       %d", b.CpuNum);
    DebugLog("VsNum        %d", b.VsNum);
    DebugLog("VsSec        %d", b.VsSec);
    // Printed by topic and not by offset. The place id at offset 8 is the one hex value; bytes 23,
    // 26 and 27 show 0 because JoinVersion doesn't fill them.
    DebugLog("Version      %d, %d, %d, %d, %x, %d, %d, %d, %d, %d, %d, %d, %d, %d, %d", v[14], u16(10), v[15], v[22],
             u16(8), u16(12), v[21], v[18], v[19], v[20], v[23], v[24], v[25], v[26], v[27]);
    DebugLog("CPU Version  %d, %d", b.Version[0], b.Version[1]);
    DebugLog("String       %s", b.String);
    DebugLog("param     %d %d", b.Param[0], b.Param[1]);
    const int32_t* rows[4] = {b.Timeout, b.Range1, b.Range2, b.HumanNum};
    const char* names[4] = {"timeout  ", "range1   ", "range2   ", "humannum "};
    for (int32_t r = 0; r < 4; ++r) {
        const int32_t* x = rows[r];
        DebugLog("%s %d %d %d %d %d %d", names[r], x[0], x[1], x[2], x[3], x[4], x[5]);
    }
    DebugLog("===============================\n\n\n");
    // The same three types for which JoinVersion writes the challenge bytes.
    if (m_GameType == GAMETYPE_LEAGUE || m_GameType == GAMETYPE_SHOP4P || m_GameType == GAMETYPE_FOUR) {
        DebugLog("spcparam %x", uint32_t(m_SpChallengeEntry));
        if (SpChallenge_IsOpen()) {
            DebugLog("IsChallenge() %d", m_SpChallengeEntry != 0 ? 1 : 0);
            const TSPCHALLENGE_INFO* info = SpChallenge_GetInfo();
            DebugLog("type vol %d %d", info != nullptr ? info->Type : 0, info != nullptr ? info->Vol : 0);
        }
    }
}
