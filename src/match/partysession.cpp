// partysession.cpp -- CPartySession: the task, the member table and seeds, local sessions, the
// session states (join, profile exchange, match, end; bind id and rejoin), leave and period
// requests and the pushed party-session reports
#include "game/partysession.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/errors/errlog.h"
#include "app/sysinfo.h"
#include "game/cgame.h"
#include "game/game.h"
#include "game/netcheckmgr.h"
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

namespace {

// The profile kind of the own profile by game type.
int32_t OwnProfileKind()
{
    switch (Game_GetGameType()) {
    case GAMETYPE_SHOP2P: return 1;
    case GAMETYPE_EVENT: return 2;
    case GAMETYPE_DOUBLES: return 3;
    default: return 0;
    }
}

// Writes the low bytes of v, lowest first, whatever the machine's own byte order: 0x1234 in 2
// bytes becomes 0x34, 0x12. Higher bits that do not fit are dropped; bytes may be 4 at most, as v
// has no more.
void PutLe(uint8_t* at, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        at[i] = uint8_t(v >> (8 * i));
    }
}

// A local member's seed: 31 random bits in the low half.
uint64_t LocalSeed() { return uint64_t(jbRandomInt(0xFFFFFFFFu)); }

void FlagLog(const char* text, int32_t member)
{
    DebugLog("Session Party Report. -- %s %d --", text, member);
    ErrLog_Printf("Session Party Report. -- %s %d --", text, member);
}

} // namespace

// --- the task

void CPartySession::Kill()
{
    PnTask::Kill();
    // The global and the push port are cleared only if they belong to this task, so killing an old
    // session does not unplug one that has since taken its place.
    if (g_pPartySession == this) {
        g_pPartySession = nullptr;
        NetCmd_SetPushPort(nullptr);
    }
}

// Sets the state words directly and flags no change, unlike LocalReset. The join records and
// m_LastRejoinSessionId keep their values, so the last rejoined session can still be asked for
// afterwards.
void CPartySession::ResetAll()
{
    m_State = m_NextState = m_PrevState = 0;
    m_StateChanged = 0;
    ClearMembers();
    memset(m_ProfileRecv, 0, sizeof(m_ProfileRecv));
    m_NetDelay.Reset();
    m_Gate.Reset();
    ClearDisp();
    m_MatchEnd = 1;
    m_Ready = 0;
    m_RejoinPermit = 0;
    m_LastSessionId = 0;
    m_ReportValue = 0;
}

// Only notes the wish: m_State stays as it is, so code that tests it later in the same call still
// sees the old state. A second request before the step is made replaces the first.
void CPartySession::RequestState(int32_t state)
{
    m_NextState = state;
    m_StateChanged = 1;
}

void CPartySession::ClearMembers()
{
    memset(&m_Members, 0, sizeof(m_Members));
    // Zero is a real value for both fields, a local session and member 0, so "none" has to be -1
    // and is set after the memset.
    m_Members.SessionId = -1;
    m_Members.OwnMember = -1;
}

void CPartySession::ClearDisp()
{
    memset(&m_DispOut, 0, sizeof(m_DispOut));
    memset(m_DispIn, 0, sizeof(m_DispIn));
    memset(m_DispFresh, 0, sizeof(m_DispFresh));
    m_DispPending = 0;
    m_DispSendTime.SetTimerNow();
}

void CPartySession::HandOverMembers()
{
    Game_SetPartyMembers(&m_Members);
    // The party's seed is the sum of the first two members' seeds, wrapping at 64 bits, so the
    // seeds must be in the table before this is called.
    Game_SetPartySeed(m_Members.Seed[0] + m_Members.Seed[1]);
}

// --- the state machine

void CPartySession::SendProfile()
{
    CPlayerData* me = Game_GetMyPlayerData();
    CPlayerProfile profile;
    if (me != nullptr) {
        GetfromPlParam(&profile, me, OwnProfileKind());
    } else {
        profile.MemberNo = uint8_t(m_Members.OwnMember); // still completes the exchange
    }
    // The precision stops the log at 15 characters, even if the name has no ending zero by then.
    DebugLog("Send My ProfileData  No.%d %.15s", int32_t(profile.MemberNo), profile.Name);
    m_Gate.SendReflect(15, REFLECT_PROFILE, REFLECT_PROFILE_SIZE, &profile);
}

// --- adopting an answer

void CPartySession::AdoptMembers(PartyJoinRecord& answer)
{
    // The index is used as a place in the four-member table, so one out of range is replaced by 0,
    // in the answer record as well.
    if (answer.MyIndex < 0 || answer.MyIndex > 3) {
        DebugLog("This value is out of range!! %d, %d, %d", answer.MyIndex, 0, 3);
        answer.MyIndex = 0;
    }
    m_Members.OwnMember = answer.MyIndex;
    // Compared as unsigned, a negative count turns into a huge one and is refused like a count
    // above 4. The member rows and MemberCount then stay as ClearMembers left them, which is why
    // the callers clear the table first.
    if (uint32_t(answer.Members) <= 4) {
        m_Members.MemberCount = answer.Members;
        for (int32_t n = 0; n < answer.Members; ++n) {
            m_Members.MemberState[n] = PTMEMBER_PLAYING;
            m_Members.IsHuman[n] = answer.Human[n];
            m_Members.MasterRank[n] = answer.Order[n];
            m_Members.ArcadeId[n] = answer.ArcadeId[n];
            m_Members.CabinetNo[n] = answer.Cabinet[n];
            // A seed arrives as two 32-bit words, low word first: 1 and 2 give 0x0000000200000001.
            // Each goes through uint32_t so that a negative low word does not spread its sign over
            // the high half.
            m_Members.Seed[n] = uint64_t(uint32_t(answer.Seed[2 * n])) | uint64_t(uint32_t(answer.Seed[2 * n + 1]))
                                                                             << 32;
        }
    }
}

// Turns the join answer into the running session. The seeds and members must be adopted before
// HandOverMembers passes them to the game, and the session id must be final before it is copied to
// the gate.
void CPartySession::Adopt()
{
    m_MatchEnd = 0;
    ClearMembers();
    AdoptMembers(m_Join);
    // With one human in the party there is nobody to play over the network. The leave request
    // needs the real id, so it is queued before the id becomes 0, the mark of a local session.
    if (HumanCount() == 1) {
        QueueLeave(m_Join.SessionId);
        m_Join.SessionId = 0;
        DebugLog("Members are All CPU. Changed to local session.");
    }
    m_Members.SessionId = m_Join.SessionId;
    m_LastSessionId = Game_GetGameType() == GAMETYPE_SHOP2P ? 0 : m_Join.SessionId;
    m_Gate.m_SessionId = m_Members.SessionId;
    m_NetDelay.Start();
    HandOverMembers();
    RequestState(PTSSN_JOINED);
}

// As Adopt, but from a session that may still be open: the second join record replaces the first
// only after the old session has been left.
void CPartySession::AdoptRejoin()
{
    m_RejoinPermit = 0;
    m_MatchEnd = 0;
    // Must come before ClearMembers, since it reads the old session id from the table. It also
    // ends in LocalReset, which puts the next state to 0, so the request for PTSSN_JOINED has to
    // follow at the end.
    PartySession_Leave();
    m_Join = m_Join2;
    memset(m_ProfileRecv, 0, sizeof(m_ProfileRecv));
    ClearMembers();
    AdoptMembers(m_Join);
    if (HumanCount() == 1) {
        QueueLeave(m_Join.SessionId);
        m_Join.SessionId = 0;
        DebugLog("Members are All CPU. Changed to local session.");
    }
    m_Members.SessionId = m_Join.SessionId;
    if (Game_GetGameType() == GAMETYPE_SHOP2P) {
        m_LastSessionId = 0;
    } else {
        m_LastSessionId = m_LastRejoinSessionId = m_Join.SessionId;
    }
    m_Gate.Reset();
    m_NetDelay.Reset();
    ClearDisp();
    m_Gate.m_SessionId = m_Members.SessionId;
    // Reset alone leaves the delay measurement in state 0, where Update does nothing; Start sets
    // it going for the new session.
    m_NetDelay.Start();
    HandOverMembers();
    RequestState(PTSSN_JOINED);
}

// --- leaving

void CPartySession::QueueLeave(int32_t sessionId)
{
    m_Leave.Answer = 2;
    m_Leave.SessionId = sessionId;
    NetMgr_Request(NETREQ_PARTYSESSION_LEAVE, &m_Leave);
}

// Drops the session on this side only and tells the server nothing; PartySession_Leave queues the
// leave request first. The rest of the member table stays, so the seeds and the own member number
// can still be read. The state becomes 0 at once, with the change flagged.
void CPartySession::LocalReset()
{
    m_Members.SessionId = -1;
    m_Gate.m_SessionId = -1;
    m_Gate.FreeAllSlots();
    m_Gate.m_RecvRing.Clear();
    m_Gate.m_EtcRing.Clear();
    m_Gate.m_TmRing.Clear();
    m_Gate.StopSupervision();
    m_NetDelay.Reset();
    ClearDisp();
    NetMgr_CancelRequest(NETREQ_PARTYSESSION_JOIN, &m_Join);
    m_PrevState = m_State;
    m_State = 0;
    m_NextState = 0;
    m_StateChanged = 1;
}

// Leaves the network session but not the match: the state and the member table stay, and only the
// id turns to 0. The leave is queued first because it needs the old id.
void CPartySession::GoLocalAfterLeave()
{
    QueueLeave(m_Members.SessionId);
    m_Members.SessionId = 0;
    m_Gate.m_SessionId = 0;
    m_Gate.StopSupervision();
}

// Returns 1 once the session is reset and 0 if it is refused. A network session (id above 0) can
// be left only in the four states tested below; in another state, PTSSN_JOINED for one, nothing is
// changed. For a local session (0) or none (-1) there is no request to send, just the reset.
int32_t PartySession_Leave()
{
    CPartySession* s = g_pPartySession;
    if (s == nullptr) {
        return 0;
    }
    const int32_t id = s->m_Members.SessionId;
    if (id > 0) {
        const int32_t st = s->m_State;
        if (st != PTSSN_PROFILE && st != PTSSN_PLAYING && st != PTSSN_REJOIN && st != PTSSN_REJOINED) {
            return 0;
        }
        s->QueueLeave(id);
    } else if (id != 0 && id != -1) {
        return 0;
    }
    s->LocalReset();
    return 1;
}

int32_t PartySession_ResetComm()
{
    if (g_pPartySession != nullptr) {
        g_pPartySession->LocalReset();
    }
    return 1;
}

// --- members and seeds

void PartySession_Kill()
{
    if (g_pPartySession != nullptr) {
        g_pPartySession->Kill();
    }
}

void PartySession_Reset()
{
    if (g_pPartySession != nullptr) {
        g_pPartySession->ResetAll();
    }
}

// These getters answer 0 when there is no session task. For the session id that is also the value
// of a local session, so a caller cannot tell the two apart by it.
int32_t PartySession_GetState() { return g_pPartySession != nullptr ? g_pPartySession->m_State : 0; }

int32_t PartySession_GetSessionId() { return g_pPartySession != nullptr ? g_pPartySession->m_Members.SessionId : 0; }

int32_t PartySession_IsSessionOpen()
{
    // Only -1 counts as closed, so a local session with id 0 is open.
    return g_pPartySession != nullptr && g_pPartySession->m_Members.SessionId != -1 ? 1 : 0;
}

int32_t PartySession_GetMemberNum()
{
    if (g_pPartySession == nullptr) {
        return 0;
    }
    int32_t n = 0;
    for (int32_t i = 0; i < 4; ++i) {
        // Counts the humans, not the members: a party of four with two CPU members gives 2.
        n += g_pPartySession->m_Members.IsHuman[i] == 1 ? 1 : 0;
    }
    return n;
}

int32_t PartySession_IsHumanMember(int32_t n) { return g_pPartySession != nullptr ? g_pPartySession->IsHuman(n) : 0; }

uint64_t PartySession_GetSeed(int32_t n)
{
    return g_pPartySession != nullptr && n >= 0 && n <= 3 ? g_pPartySession->m_Members.Seed[n] : 0;
}

void PartySession_SetSeed(int32_t n, uint64_t seed)
{
    if (g_pPartySession != nullptr && n >= 0 && n <= 3) {
        g_pPartySession->m_Members.Seed[n] = seed;
    }
}

namespace {

// Builds a session without a server: member 0 is this cabinet's human with master rank 1, the
// others are CPU members with rank 0 and the same "no cabinet" marks a dropped member gets. Above
// 4 members only member 0 is filled in and MemberCount stays 0.
void StartLocalSession(int32_t members, int32_t state)
{
    CPartySession* s = g_pPartySession;
    if (s == nullptr) {
        return;
    }
    PartyMemberTable& t = s->m_Members;
    s->ClearMembers();
    t.SessionId = 0;
    t.OwnMember = 0;
    t.MemberState[0] = PTMEMBER_PLAYING;
    t.IsHuman[0] = 1;
    t.MasterRank[0] = 1;
    t.Seed[0] = LocalSeed();
    if (members <= 4) {
        t.MemberCount = members;
        for (int32_t n = 1; n < members; ++n) {
            t.MemberState[n] = PTMEMBER_PLAYING;
            t.IsHuman[n] = 0;
            t.MasterRank[n] = 0;
            t.ArcadeId[n] = 0xFFFF;
            t.CabinetNo[n] = 255;
            t.Seed[n] = LocalSeed();
        }
    }
    s->m_Gate.m_SessionId = t.SessionId;
    // Comes after the loop because the party's seed also takes in member 1's seed.
    s->HandOverMembers();
    s->RequestState(state);
}

} // namespace

void PartySession_StartLocalJoin(int32_t members) { StartLocalSession(members, PTSSN_JOINED); }
void PartySession_StartLocal(int32_t members) { StartLocalSession(members, PTSSN_PROFILE); }

// Makes every other member a CPU in the table and in the game's seats while the match state stays
// as it is. Unlike GoLocalAfterLeave it queues no leave request. Seeds are kept, so what was drawn
// from them still holds.
void PartySession_ChangeToLocal()
{
    CPartySession* s = g_pPartySession;
    if (s == nullptr) {
        return;
    }
    PartyMemberTable& t = s->m_Members;
    // A count of 0 means it was never set, so all four places are gone through.
    const int32_t count = t.MemberCount == 0 ? 4 : t.MemberCount;
    for (int32_t n = 0; n < count && n < 4; ++n) {
        if (n == t.OwnMember) {
            continue;
        }
        t.ArcadeId[n] = 0xFFFF;
        t.CabinetNo[n] = 255;
        t.IsHuman[n] = 0;
        t.MasterRank[n] = 0;
        Game_SetSeatCpu(n);
    }
    t.SessionId = 0;
    s->m_Gate.m_SessionId = 0;
    s->m_Gate.StopSupervision();
    s->m_NetDelay.Reset();
}

int32_t PartySession_GetHeartbeatInterval()
{
    return g_pPartySession != nullptr ? g_pPartySession->m_Gate.m_HeartbeatLimit : 10;
}

int32_t PartySession_GetLastSessionId() { return g_pPartySession != nullptr ? g_pPartySession->m_LastSessionId : 0; }

int32_t PartySession_GetLastRejoinSessionId()
{
    return g_pPartySession != nullptr ? g_pPartySession->m_LastRejoinSessionId : 0;
}

void PartySession_SetMatchEnd(int32_t v)
{
    if (g_pPartySession != nullptr) {
        g_pPartySession->m_MatchEnd = v;
    }
}

void PartySession_SetReady(int32_t v)
{
    if (g_pPartySession != nullptr) {
        g_pPartySession->m_Ready = v;
    }
}

int32_t PartySession_GetMembers(PartyMemberTable* out)
{
    if (g_pPartySession == nullptr || out == nullptr) {
        return 0;
    }
    *out = g_pPartySession->m_Members;
    return 1;
}

const PartyJoinRecord* PartySession_GetJoinBlock()
{
    return g_pPartySession != nullptr ? &g_pPartySession->m_Join : nullptr;
}

// --- requests

int32_t PartySession_RequestJoin(const PartyJoinRecord* block)
{
    CPartySession* s = g_pPartySession;
    if (s == nullptr || block == nullptr) {
        return 0;
    }
    // A first join goes into m_Join and is possible only when idle. Result is set to 2 after the
    // copy, so a result left in the caller's block does not count as the answer.
    if (s->m_State == PTSSN_IDLE) {
        memset(s->m_ProfileRecv, 0, sizeof(s->m_ProfileRecv));
        s->m_Join = *block;
        s->m_Join.Result = 2;
        NetMgr_Request(NETREQ_PARTYSESSION_JOIN, &s->m_Join);
        s->ClearMembers();
        s->m_Ready = 1;
        s->RequestState(PTSSN_JOIN);
        return 1;
    }
    // A join after a bind id gets its own record, since m_Join still describes the session being
    // played until AdoptRejoin replaces it.
    if (s->m_State == PTSSN_BOUND) {
        s->m_Join2 = *block;
        s->m_Join2.Result = 2;
        NetMgr_Request(NETREQ_PARTYSESSION_JOIN, &s->m_Join2);
        s->RequestState(PTSSN_REJOIN);
        return 1;
    }
    return 0;
}

// Fills 16 bytes, numbers low byte first: version at 0, sub-version at 4, place at 8, game
// parameters at 10, then one byte each for system version, game type and quiz version. Byte 15
// stays 0.
void PartySession_FillVersion(uint8_t out[16])
{
    memset(out, 0, 16);
    PutLe(out, uint32_t(CpuParam_GetVersion()), 4);
    PutLe(out + 4, uint32_t(CpuParam_GetSubVersion()), 4);
    // The place is filled in only when matching is kept to the store; otherwise its two bytes stay
    // 0. The id is read as hexadecimal and its low 16 bits are kept.
    if (CConfigMgr::GetStoreMatchingOnly() != 0) {
        const char* place = SysInfo_GetPlaceId();
        PutLe(out + 8, uint32_t(strtoul(place != nullptr ? place : "0", nullptr, 16)), 2);
    }
    const GameParam* gp = g_pGameParam;
    // Both parts go into one number: version 3 and 25 give 325. Without game parameters it is 0.
    PutLe(out + 10, gp != nullptr ? uint32_t(gp->version[0] * 100 + gp->version[1]) : 0, 2);
    out[12] = uint8_t(SysInfo_GetVersion() / 10);
    out[13] = uint8_t(Game_GetGameType());
    out[14] = uint8_t(QuizMgr_GetMatchingVersion());
}

int32_t PartySession_RequestBindId(int32_t first, const CPlayerData* player)
{
    CPartySession* s = g_pPartySession;
    // Allowed when idle or while playing; in another state the request is refused and the former
    // record is left alone.
    if (s == nullptr || player == nullptr || (s->m_State != PTSSN_IDLE && s->m_State != PTSSN_PLAYING)) {
        return 0;
    }
    PartyBindIdRecord& b = s->m_BindId;
    memset(&b, 0, sizeof(b));
    const PlayerStatus& st = player->m_ICCardData.m_PlayerStatus;
    // A first search names no session and takes the same-place setting from the game parameters. A
    // later one names the joined session and asks for sameplace=1.
    b.LSessionId = first != 0 ? 0 : s->m_Join.SessionId;
    b.UserId = player->m_iUserId;
    b.MobileId = player->m_iMobileId;
    b.TeamId = int32_t(st.Customize.TeamId);
    b.PlaceId = player->m_iPlaceId;
    b.League = st.GetLeagueGroup();
    // The grade: the doubles pair rank (none: 0).
    b.Param[0] = (player->m_iPairRank < 0 ? 0 : player->m_iPairRank) * 10;
    const GameParam* gp = g_pGameParam;
    // Ranges are sent times ten, the same scale as the grade above: rank 3 is sent as 30 and a
    // range of 2 as 20. Without game parameters the memset's zeros stay.
    for (int32_t i = 0; i < 6 && gp != nullptr; ++i) {
        b.Range1[i] = gp->W_OutPartnerSrcLst5RcdRange_Tbl[i] * 10;
        b.Timeout[i] = gp->W_OutPartnerSearchTimeOut_Tbl[i];
    }
    PartySession_FillVersion(b.Version);
    const int32_t samePlace = first != 0 ? (gp != nullptr ? gp->W_OutPartnerSameStoreMatch_Tbl[0] : 0) : 1;
    snprintf(b.String, sizeof(b.String), "sameplace=%d,findteam=%d,median1=%d", samePlace,
             gp != nullptr ? gp->W_OutPartnerSrcDotNet_Tbl[0] : 0,
             gp != nullptr ? gp->W_OutPartnerMatchParam_Tbl[0] : 0);
    b.AnswerResult = 2;
    NetMgr_Request(NETREQ_GET_BINDID_FROM_LOCAL_SESSION, &b);
    s->RequestState(PTSSN_BINDID);
    return 1;
}

int32_t PartySession_GetBindId()
{
    // AnswerResult is 2 from the request on, so this gives 0 until the answer sets it to 1.
    return g_pPartySession != nullptr && g_pPartySession->m_BindId.AnswerResult == 1 ? g_pPartySession->m_BindId.BindId
                                                                                     : 0;
}

void PartySession_SetRejoinPermit()
{
    if (g_pPartySession != nullptr) {
        g_pPartySession->m_RejoinPermit = 1;
    }
}

// Returns 1 when the record was queued or there is nobody to send it to, and 0 when it was
// refused, so the league table can treat a local match like a sent one.
int32_t PartySession_RequestPeriod(const PartyPeriodRecord* record)
{
    CPartySession* s = g_pPartySession;
    if (s == nullptr || record == nullptr) {
        return 0;
    }
    const int32_t id = s->m_Members.SessionId;
    if (id == 0 || id == -1) {
        return 1; // a local session has nobody to tell
    }
    if (id < 0) {
        return 0;
    }
    if (s->m_State != PTSSN_JOINED && s->m_State != PTSSN_PROFILE && s->m_State != PTSSN_PLAYING) {
        return 0;
    }
    PartyPeriodBlock& p = s->m_Period;
    // The size is brought into 0 to 64 before the copy: 80 becomes 64 and -5 becomes 0. Unclamped,
    // a negative size would turn into a huge length in the size_t cast.
    const int32_t size = record->Size < 0 ? 0 : record->Size > 64 ? 64 : record->Size;
    p.Answer = 2;
    p.SessionId = id;
    p.WritePos = record->WritePos;
    p.Size = size;
    memcpy(p.Data, record->Data, size_t(size));
    NetMgr_Request(NETREQ_PARTYSESSION_PERIOD, &p);
    return 1;
}

// --- reports

int32_t PartySession_OnReport(const PartySessionReport* report)
{
    // The null test is made here; PartySession_HandleReport reads the record without one.
    return report != nullptr ? PartySession_HandleReport(report) : 0;
}

// Hands a lost member's place to the CPU if Game_IsNecessaryMember gives 1 or 2; a result of 1
// also asks for the network-down notice. With another result the table keeps the member as human.
void CPartySession::MemberTest(int32_t member, int32_t newState, int32_t* netDown)
{
    DebugLog("Member %d -- %d %d", member, m_Members.IsHuman[member], newState);
    const int32_t need = Game_IsNecessaryMember(member);
    *netDown = need == 1 ? 1 : 0; // of quit and drop in one report, the later test decides
    if (need != 1 && need != 2) {
        return;
    }
    m_Members.ArcadeId[member] = 0xFFFF;
    m_Members.CabinetNo[member] = 255;
    m_Members.IsHuman[member] = 0;
    m_Members.MasterRank[member] = 0;
    Game_SetSeatCpu(member);
}

int32_t PartySession_HandleReport(const PartySessionReport* report)
{
    CPartySession* s = g_pPartySession;
    // Once the session has been left or made local its id is -1 or 0, so a late report about the
    // old one is passed over.
    if (s == nullptr || report->SessionId != s->m_Members.SessionId) {
        return 0;
    }
    s->m_ReportValue = report->Value;
    const int32_t m = report->Member;
    const bool known = m >= 0 && m <= 3; // a member number outside the table changes nobody
    // The daemon's period table holds the VS records written so far (two after the first round):
    // the rest of the block is the area's zeros, records not started, which the merge passes by.
    // A longer table is no league block and is refused whole.
    const int32_t leagueLength = report->Area2Length <= LEAGUE_BLOCK_SIZE ? LEAGUE_BLOCK_SIZE : report->Area2Length;
    bool changed = false;
    int32_t netDown = 0;
    if (report->Flags & 0x01) {
        FlagLog("NEXT PERIOD", m);
        Game_MergeLeagueTable(report->Area2, leagueLength);
    }
    // A member leaving, quitting or dropping: its new state, tested for the match where it ends it.
    static const struct {
        int32_t flag;
        const char* text;
        int32_t state;
        bool test;
    } kMemberFlags[] = {
        {0x02, "NEXT MEMBER LEAVE", PTMEMBER_LEAVES, false},
        {0x04, "MEMBER QUIT", PTMEMBER_QUIT, true},
        {0x08, "MEMBER DROP", PTMEMBER_DROP, true},
    };
    // One report may carry several flags, so each is tested in turn. A plain leave only changes
    // the member's state; quit and drop also go through MemberTest.
    for (const auto& f : kMemberFlags) {
        if ((report->Flags & f.flag) == 0) {
            continue;
        }
        FlagLog(f.text, m);
        if (known) {
            s->m_Members.MemberState[m] = f.state;
            if (f.test) {
                s->MemberTest(m, f.state, &netDown);
            }
            changed = true;
        }
    }
    if (report->Flags & 0x10) {
        FlagLog("ALL END", m);
        s->RequestState(PTSSN_END);
    }
    if (report->Flags & 0x20) {
        FlagLog("MEMBER END", m);
        Game_MergeLeagueTable(report->Area2, leagueLength);
    }
    // Taken before the ranks below, whose loop runs up to MemberCount. A count outside 1 to 4
    // leaves the old one standing.
    if (report->Third >= 1 && report->Third <= 4) {
        s->m_Members.MemberCount = report->Third;
    }
    if (netDown) {
        DebugLog("Session Party Report. NetDownRequest %d", m);
        NetCheckMgr_NetworkDownRequest(NETDOWN_PTSSNDROP, Game_MemberNoToPos(m));
    }
    // The ranks are read again only after a member has changed, because a new master may have been
    // named. This also overwrites the 0 that MemberTest gave the lost member.
    if (changed) {
        int32_t ranks[4];
        memcpy(ranks, report->Area1, sizeof(ranks));
        for (int32_t n = 0; n < s->m_Members.MemberCount && n < 4; ++n) {
            s->m_Members.MasterRank[n] = ranks[n];
        }
        // When the last other human is gone the match goes on locally. This comes last, since it
        // sets the session id to 0.
        if (s->HumanCount() == 1) {
            DebugLog("Session Party Report. Members are All CPU. Changed to local session.");
            s->GoLocalAfterLeave();
        }
    }
    return 1;
}

// --- delay measurement

void Game_SendMemberReflect(int32_t a, int32_t b)
{
    // Without a running game nothing is sent. The two values go out as the first two of the
    // record, the rest as 0.
    if (g_pGame != nullptr) {
        PartySession_SendReflectData(REFLECT_ANSWERTIME_LEAGUE, a, b, 0, 0, 0, 0);
    }
}
