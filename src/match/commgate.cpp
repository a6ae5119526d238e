// commgate.cpp -- the party session's reflect channel: send slots, the receive ring, loopback for a
// party of one human, echo supervision and the dispatch of the 41 reflect kinds
//
// Reflect body (little-endian, the cabinet's own order):
//   off size field
//     0   4  session id
//     4   4  sequence number of the sending gate
//     8   2  0
//    10   2  kind 0-40
//    12   n  payload: six 32-bit values (24), a player profile (1048) or a display record (12)
#include <cstring>

#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "game/gamerange.h"
#include "game/netcheckmgr.h"
#include "game/partysession_task.h"
#include "game/placing.h"
#include "game/quizfinish.h"
#include "gameparam/gameparam.h"
#include "netcmd/netkinds.h"
#include "netcmd/netport.h"
#include "player/profile.h"
#include "system/netmgr.h"

namespace {

// Reads from the highest byte down, so the bytes 34 12 give 0x1234 whatever the byte order or
// alignment of the machine. Bits above the bytes read stay 0, so a two-byte field is never
// negative; that is why CommGate_Dispatch checks a kind only against its upper bound.
uint32_t GetLe(const uint8_t* at, int bytes)
{
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) {
        v = v << 8 | at[i];
    }
    return v;
}

// Counterpart of GetLe: bits above the given byte count are cut off. A value of 0x12345 written in
// two bytes is stored as 45 23.
void PutLe(uint8_t* at, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        at[i] = uint8_t(v >> (8 * i));
    }
}

int32_t BodyKind(const ReflectSlot& r) { return int32_t(GetLe(r.Block + 10, 2)); }

// What a received record carries, as the handlers see it.
struct Received {
    // The record is built on the stack for one receive call and refers to the session and to the
    // dispatcher's copy of the body, so a receiver must copy what it wants to keep.
    CPartySession& s;
    int32_t kind;
    // Values the payload is too short for stay 0.
    int32_t w[6];
    const uint8_t* payload;
    int32_t sender;
};

int32_t Own(const CPartySession& s) { return s.m_Members.OwnMember; }

// --- receivers of the kinds that are not the session's own

// Control and verdict records of a pair come from its game master alone: the own cabinet when it
// is the master, else the VS rival.
bool FromVsMaster(const Received& r)
{
    // Asked again for each record, so a change of game master or rival applies to records that are
    // already waiting in the ring.
    const int32_t master = Game_IsGameMaster() != 0 ? Own(r.s) : Game_GetVsRivalNo();
    if (r.sender == master) {
        return true;
    }
    DebugLog("PtSsn Recv ReflectData : %s not from the master (%d) dropped", PartySession_GetReflectName(r.kind),
             r.sender);
    return false;
}

void GameMgrCtrl(const Received& r)
{
    if (FromVsMaster(r)) {
        GameMgr_PushCommand(r.w[0], r.w[1], r.w[2], r.w[3], r.w[4]);
    }
}
void ModeEnd(const Received& r) { GameMgr_RecvModeEnd(r.w[0], r.w[1]); }
// w2: low 16 bits the bonus, bit 16 set = no gain pop-up, bit 17 = big pop-up.
void MasterScore(const Received& r)
{
    // With w2 = 0x20064 the bonus is 100, bit 16 is clear so the pop-up argument is 1, and bit 17
    // is set so the big argument is 1. With 0x10005 they are 5, 0 and 0.
    GameMgr_AddMasterScore(r.w[0], r.w[1], r.w[2] & 0xFFFF, (r.w[2] >> 16 & 1) == 0 ? 1 : 0, r.w[2] >> 17 & 1);
}
void SlaveScore(const Received& r)
{
    GameMgr_AddScore(r.w[0], r.w[1], r.w[2] & 0xFFFF, (r.w[2] >> 16 & 1) == 0 ? 1 : 0, r.w[2] >> 17 & 1);
}
void GenreSelect(const Received& r) { GameMgr_RecvGenreSelect(r.w[0], r.w[1]); }
void GenreReady(const Received& r) { GameMgr_RecvGenreReady(r.w[0]); }
// Stands in for kinds that need no work on arrival. Their rows still need a function, because the
// dispatcher calls the pointer without testing it.
void Nothing(const Received&) {}
void QuizFinish(const Received& r)
{
    // Two of the kinds routed here carry a verdict and must come from the master. The others, such
    // as the time and ready records, are passed on from either side of the pair.
    if ((r.kind != REFLECT_ANSWERRIGHT && r.kind != REFLECT_QUIZ_FINISH) || FromVsMaster(r)) {
        QuizFinishSync_RecvReflect(r.kind, r.w);
    }
}
void LeagueAnswerTime(const Received& r) { Game_AddLeagueAnswerTime(r.w[0], r.w[1]); }
// The four-player control records come from the party master alone.
void GameMgr2Ctrl(const Received& r)
{
    if (r.sender != PartySession_FindMaster(r.s)) {
        DebugLog("PtSsn Recv ReflectData : %s not from the party master (%d) dropped",
                 PartySession_GetReflectName(r.kind), r.sender);
        return;
    }
    GameMgr2_RecvCtrl(r.w[0], r.w[1], r.w[2], r.w[3], r.w[4]);
}
void AddScore2(const Received& r) { GameMgr2_AddScore(r.w[0], r.w[1], 0, 1); }
void AnswerTime(const Received& r) { GameMgr2_RecvAnswerTime(r.w[0], r.w[1]); }
void ModeEnd2(const Received& r) { GameMgr2_SetModeEnd(r.w[0], r.w[1]); }
void QuizFinish2(const Received& r) { QuizFinishSync2_RecvReflect(r.kind, r.w); }
void PlayerParam(const Received& r) { Game_ApplyPlayerParam(r.w[0], r.w[1]); }
// The record is addressed to everyone, the master included, so the role is tested on arrival: the
// master skips it and the others apply it. SlavePlayerParam is the mirror image.
void MasterPlayerParam(const Received& r)
{
    if (!Game_IsGameMaster()) {
        Game_ApplyPlayerParam(r.w[0], r.w[1]);
    }
}
void SlavePlayerParam(const Received& r)
{
    if (Game_IsGameMaster()) {
        Game_ApplyPlayerParam(r.w[0], r.w[1]);
    }
}

// --- the session's own kinds

void Profile(const Received& r)
{
    CPlayerProfile profile;
    // Copied rather than cast, as the payload has no guaranteed alignment for the profile type.
    // The dispatcher has already checked that at least REFLECT_PROFILE_SIZE bytes arrived.
    memcpy(&profile, r.payload, sizeof(profile));
    const int32_t n = profile.MemberNo; // the member-number byte
    if (n > 3) {
        return;
    }
    r.s.m_ProfileRecv[n] = 1;
    Game_SetSeatProfile(n, &profile);
    // The precision of 15 bounds the print even if the received name has no terminator.
    DebugLog("Recv ProfileData No.%d %.15s", n, profile.Name);
}

template <int32_t N>
void AppendSequence(PartyRing<SequenceRecord, N>& ring, const int32_t w[6])
{
    // A full ring gives no entry and the new record is dropped without a log line; the older ones
    // keep their places.
    if (SequenceRecord* item = ring.Reserve()) {
        memcpy(item->Value, w, sizeof(item->Value));
        ring.Commit();
    }
}
void EtcSequence(const Received& r) { AppendSequence(r.s.m_Gate.m_EtcRing, r.w); }
void TmSequence(const Received& r) { AppendSequence(r.s.m_Gate.m_TmRing, r.w); }

void Disp(const Received& r)
{
    // Decoded field by field because the wire order is fixed little-endian, in the same layout
    // CPartySession::StepDisp writes.
    QuizDispRecord d;
    d.Counter = uint16_t(GetLe(r.payload, 2));
    d.Member = uint16_t(GetLe(r.payload + 2, 2));
    d.Values.a = uint16_t(GetLe(r.payload + 4, 2));
    d.Values.b = uint16_t(GetLe(r.payload + 6, 2));
    d.Values.c = int32_t(GetLe(r.payload + 8, 4));
    if (d.Member > 3) {
        return;
    }
    // One record is kept per member, so a newer one replaces an unread one. The fresh flag is what
    // PartySession_GetRivalQuizDisp tests and clears.
    r.s.m_DispIn[d.Member] = d;
    r.s.m_DispFresh[d.Member] = 1;
}

void DelayStart(const Received& r) { r.s.m_NetDelay.RecvStart(); }
void DelayRtt(const Received& r) { r.s.m_NetDelay.RecvRtt(r.w[0], r.w[1], r.w[2]); }
void DelayExamine(const Received& r) { r.s.m_NetDelay.RecvExamine(r.w[0]); }

// Who a kind goes to, and what its payload must hold.
enum Addressees { TO_OWN, TO_PAIR, TO_PAIR_WHILE_GAMEMGR, TO_ALL };
// Sets the least payload length the dispatcher accepts for the kind; a longer payload passes.
enum Payload { VALUES, NO_VALUES, PROFILE, DISP };

// What the first two values must be for the receivers' tables (a time in 1/100 s, a score change;
// SCORE: a held score and its change).
enum Values { ANY, MEMBER, MEMBER_MODE2P, MEMBER_MODE4P, MEMBER_TIME, MEMBER_POINTS, SCORE };
constexpr int32_t kModes2P = 22; // the one-against-one manager's modes
constexpr int32_t kModes4P = 20; // the four-player manager's

// The kind number is the index into kKinds, so rows must stand in the order of the kind constants.
// Sending uses only the addressees and the name; all other fields steer the dispatch.
struct KindRow {
    const char* name;
    Addressees to;
    Payload payload;
    bool skipOwn; // a record whose first value is the own member number is left to its sender
    void (*receive)(const Received&);
    // Rows that give no rule get ANY and their values reach the receiver unchecked. A receiver
    // that uses a value as an index needs a rule here or a check of its own.
    Values values = ANY;
};

// clang-format off
const KindRow kKinds[REFLECT_KIND_COUNT] = {
    {"GAMEMGRCTRL",       TO_PAIR, VALUES,    false, GameMgrCtrl},
    {"GMMGR_MODEEND",     TO_PAIR, VALUES,    true,  ModeEnd, MEMBER_MODE2P},
    {"VSTIME",            TO_PAIR, VALUES,    false, Nothing},
    {"MASTERSCORE",       TO_PAIR, VALUES,    false, MasterScore, SCORE},
    {"SLAVESCORE",        TO_PAIR, VALUES,    false, SlaveScore, SCORE},
    {"GENRESELECT",       TO_PAIR, VALUES,    false, GenreSelect, MEMBER},
    {"GENREREADY",        TO_PAIR, VALUES,    false, GenreReady, MEMBER},
    {"TUTORIALEND",       TO_PAIR, VALUES,    false, Nothing},
    {"VSINTROEND",        TO_PAIR, VALUES,    false, Nothing},
    {"QUIZID",            TO_PAIR, VALUES,    false, QuizFinish},
    {"NEXTQUIZREADY",     TO_PAIR, VALUES,    false, QuizFinish},
    {"QUIZSTART",         TO_PAIR, VALUES,    false, QuizFinish},
    {"MASTER_HTIME",      TO_PAIR, VALUES,    false, QuizFinish},
    {"SLAVE_HTIME",       TO_PAIR, VALUES,    false, QuizFinish},
    {"MASTER_TIMEOVER",   TO_PAIR, NO_VALUES, false, QuizFinish},
    {"SLAVE_TIMEOVER",    TO_PAIR, NO_VALUES, false, QuizFinish},
    {"ANSWERRIGHT",       TO_PAIR, VALUES,    false, QuizFinish},
    {"ANSWERTIME_LEAGUE", TO_PAIR, VALUES,    false, LeagueAnswerTime, MEMBER_TIME},
    {"MASTER_QFINISH",    TO_PAIR, VALUES,    false, QuizFinish},
    {"SLAVE_QFINISH",     TO_PAIR, VALUES,    false, QuizFinish},
    {"QUIZ_FINISH",       TO_PAIR, VALUES,    false, QuizFinish},
    {"GAMEMGR2CTRL",      TO_ALL,  VALUES,    false, GameMgr2Ctrl},
    {"ADDSCORE",          TO_ALL,  VALUES,    false, AddScore2, MEMBER_POINTS},
    {"ANSWERTIME",        TO_ALL,  VALUES,    false, AnswerTime, MEMBER_TIME},
    {"GMMGR2_MODEEND",    TO_ALL,  VALUES,    true,  ModeEnd2, MEMBER_MODE4P},
    {"PLAYER_HTIME",      TO_ALL,  VALUES,    true,  QuizFinish2, MEMBER},
    {"PLAYER_TIMEOVER",   TO_ALL,  VALUES,    true,  QuizFinish2, MEMBER},
    {"ANSWERORDER",       TO_ALL,  VALUES,    false, QuizFinish2},
    {"PLAYER_QFINISH",    TO_ALL,  VALUES,    true,  QuizFinish2, MEMBER},
    {"QUIZ_FINISH2",      TO_ALL,  VALUES,    false, QuizFinish2},
    {"PROFILE",           TO_ALL,  PROFILE,   false, Profile},
    {"ETC_SEQUENCE",      TO_PAIR_WHILE_GAMEMGR, VALUES, false, EtcSequence},
    {"TM_SEQUENCE",       TO_PAIR_WHILE_GAMEMGR, VALUES, false, TmSequence},
    {"DISP",              TO_ALL,  DISP,      false, Disp},
    {"TDMSTART",          TO_ALL,  NO_VALUES, false, DelayStart},
    {"SENDRTT",           TO_ALL,  VALUES,    false, DelayRtt},
    {"EXAMINE_RTT",       TO_ALL,  VALUES,    false, DelayExamine},
    {"PLPARAM",           TO_ALL,  VALUES,    false, PlayerParam, MEMBER},
    {"MASTER_PLPARAM",    TO_ALL,  VALUES,    false, MasterPlayerParam, MEMBER},
    {"SLAVE_PLPARAM",     TO_ALL,  VALUES,    false, SlavePlayerParam, MEMBER},
    {"HEARTBEAT",         TO_OWN,  NO_VALUES, false, Nothing},
};
// clang-format on

int32_t PayloadSize(Payload p)
{
    switch (p) {
    case VALUES: return REFLECT_VALUES;
    case PROFILE: return REFLECT_PROFILE_SIZE;
    case DISP: return REFLECT_DISP_SIZE;
    // Such kinds are accepted with an empty payload, although PartySession_SendReflectDataV sends
    // them with six values like the rest.
    case NO_VALUES: break;
    }
    return 0;
}

// Both signs are allowed because a change of score may be a loss.
bool IsScore(int32_t v) { return v >= -CRoundScore::SCORE_MAX && v <= CRoundScore::SCORE_MAX; }

bool ValuesFit(const KindRow& row, const int32_t w[6])
{
    // Computed for every rule but used only by the MEMBER ones; for SCORE the first value is a
    // score, not a member number.
    const bool member = w[0] >= 0 && w[0] <= 3;
    switch (row.values) {
    case MEMBER: return member;
    // The mode count is exclusive: modes 0 to 21 pass, so the values {2, 21} fit and {2, 22} do
    // not.
    case MEMBER_MODE2P: return member && w[1] >= 0 && w[1] < kModes2P;
    case MEMBER_MODE4P: return member && w[1] >= 0 && w[1] < kModes4P;
    case MEMBER_TIME: return member && w[1] >= 0 && w[1] <= GAME_ANSWER_TIME_MAX;
    case MEMBER_POINTS: return member && IsScore(w[1]);
    case SCORE: return IsScore(w[0]) && IsScore(w[1]);
    case ANY: break;
    }
    return true;
}

// Member 2 gives 4. A number outside 0-3, such as a rival that does not exist, gives 0 and so adds
// nobody to a mask.
int32_t MemberBit(int32_t n) { return n >= 0 && n <= 3 ? 1 << n : 0; }

// Round trip of the probe: the bookkeeping's histogram and both versus logs.
void ReportReflectTime(const CCommGate& g, int32_t ms)
{
    CConfigMgr::CountReflectDelay(ms);
    GameMgr2_LogVsEvent(g.m_ProbeKind, ms);
    GameMgr_AddCommTime(g.m_ProbeKind, ms, 0);
}

int32_t ElapsedMs(const CTimer& t)
{
    uint32_t sec = 0;
    uint32_t ms = 0;
    t.GetElapsed(&sec, &ms);
    // 2 s and 345 ms become 2345.
    return int32_t(sec * 1000 + ms);
}

// Returns supervision to its resting state: the heartbeat timer runs, no echo is awaited. The next
// record sent, or the heartbeat if nothing is sent in time, becomes the new probe.
void RestartHeartbeat(CCommGate& g)
{
    g.m_HeartbeatTimer.Stop();
    g.m_HeartbeatTimer.Start();
    g.m_EchoTimer.Stop();
    g.m_EchoState = 0;
}

} // namespace

const char* PartySession_GetReflectName(int32_t kind)
{
    // Also called for kinds taken straight from received data, so an unknown number must give a
    // printable name.
    return kind >= 0 && kind < REFLECT_KIND_COUNT ? kKinds[kind].name : "?";
}

// --- the gate

void CCommGate::ReloadLimits()
{
    if (g_pGameParam != nullptr) {
        m_HeartbeatLimit = g_pGameParam->ptssnparam[0];
        m_EchoLimit = g_pGameParam->ptssnparam[1];
        m_RetryLimit = g_pGameParam->ptssnparam[2];
    } else {
        // Built-in limits for the time when no game parameters are loaded.
        m_HeartbeatLimit = 3;
        m_EchoLimit = 5;
        m_RetryLimit = 1;
    }
}

// Leaves state 0 with both timers stopped. Supervision starts again with the next SendReflect,
// which takes a record sent in state 0 as its probe.
void CCommGate::StopSupervision()
{
    m_HeartbeatTimer.Stop();
    m_EchoTimer.Stop();
    m_EchoState = 0;
    ReloadLimits();
    m_RetryCount = 0;
}

void CCommGate::FreeAllSlots()
{
    for (int32_t i = 0; i < SLOTS; ++i) {
        if (m_SlotUsed[i]) {
            // A request still queued would write its answer into a slot taken again.
            NetMgr_CancelRequest(NETREQ_PARTYSESSION_REFSEND, &m_Slots[i]);
            // A slot does not note which of the two requests carries it, so both are cancelled.
            NetMgr_CancelRequest(NETREQ_PARTYSESSION_REFSEND_ZIPPED, &m_Slots[i]);
        }
        m_SlotUsed[i] = 0;
    }
}

void CCommGate::Reset()
{
    // -1 means no session: SendReflect then refuses every record before touching a slot.
    m_SessionId = -1;
    // Must come before the slots are cleared, since requests still queued point into them. The
    // sending sequence number is not reset here and runs on into the next session.
    FreeAllSlots();
    memset(m_Slots, 0, sizeof(m_Slots));
    m_SlotCount = SLOTS;
    m_RecvRing.Clear();
    m_EtcRing.Clear();
    m_TmRing.Clear();
    StopSupervision();
}

// Returns 1 when the record was queued or looped back, 0 when it was not sent. A queued slot
// belongs to the network request until CommGate_Update sees its status change, so it must not be
// reused or moved before that. The caller must keep the length within what Block holds after the
// header.
int32_t CCommGate::SendReflect(int32_t mask, int32_t kind, int32_t length, const void* payload)
{
    if (m_SessionId == -1) {
        return 0;
    }
    int32_t i = 0;
    while (i < SLOTS && m_SlotUsed[i]) {
        ++i;
    }
    // No free slot means the record is dropped, not held back; the sequence number and the echo
    // state stay as they were.
    if (i == SLOTS) {
        return 0;
    }
    m_SlotUsed[i] = 1;
    DebugLog("PtSsn Send ReflectData : %s %d", PartySession_GetReflectName(kind), length);
    ReflectSlot& slot = m_Slots[i];
    // Cleared before the slot is queued: a 1 or -1 left from its last use would make
    // CommGate_Update take the new request for a finished one.
    slot.Status = 0;
    slot.SessionId = m_SessionId;
    slot.Mask = mask;
    slot.Length = REFLECT_HEADER + length;
    slot.Result = 0;
    PutLe(slot.Block, uint32_t(m_SessionId), 4);
    PutLe(slot.Block + 4, m_SendSeq, 4);
    PutLe(slot.Block + 8, 0, 2);
    PutLe(slot.Block + 10, uint32_t(kind), 2);
    memcpy(slot.Block + REFLECT_HEADER, payload, size_t(length));
    // Only one record at a time is the probe. It is picked when nothing is awaited (0) or the
    // heartbeat is due (1); records sent while its echo is outstanding go out unwatched. Ordinary
    // traffic thus takes the place of heartbeats.
    if (m_EchoState == 0 || m_EchoState == 1) {
        m_ProbeSeq = m_SendSeq;
        m_ProbeSessionId = uint32_t(m_SessionId);
        m_ProbeKind = uint16_t(kind);
        m_HeartbeatTimer.Stop();
        m_EchoState = 2;
        m_EchoTimer.Stop();
        m_EchoTimer.Start();
    }
    // Advances even when the record is then refused, so no two attempts share a number and an echo
    // cannot be mistaken for that of another record.
    ++m_SendSeq;
    const CPartySession* s = g_pPartySession;
    // Mask changes its meaning on this path: in a sent record it holds the addressee bits, in a
    // received one the number of the sender. The dispatcher reads the latter, so the own number is
    // put in before the copy.
    if (s != nullptr && s->HumanCount() == 1) {
        // Alone with CPUs: the record goes straight to the own receive ring.
        slot.Mask = s->m_Members.OwnMember;
        int32_t result = 0;
        if (slot.SessionId == m_SessionId) {
            if (ReflectSlot* item = m_RecvRing.Reserve()) {
                *item = slot;
                m_RecvRing.Commit();
                result = 1;
            }
        }
        // The ring holds its own copy, so the slot is free at once whether or not there was room.
        m_SlotUsed[i] = 0;
        return result;
    }
    const int32_t request = kind == REFLECT_PROFILE ? NETREQ_PARTYSESSION_REFSEND_ZIPPED : NETREQ_PARTYSESSION_REFSEND;
    const int32_t queued = NetMgr_RequestFlag16(request, &slot);
    if (queued == 1) {
        return 1;
    }
    if (queued == 0) {
        DebugLog("Error : No CommGate Buffer Space");
    }
    // Refused (-1: no network manager, or the network not used): nothing will ever end the
    // request, so the slot goes free again at once. Held until a gate reset, such slots would
    // outlive the change to a local match after the down, whose records need them to loop back.
    m_SlotUsed[i] = 0;
    return 0;
}

// During the result a failed send or a missing echo raises no network down; the slot is still
// freed and supervision still ends.
bool CommGate_MayRaiseDown() { return GameMgr_IsInResult() == 0; }

// The order matters: finished sends are cleared first, then received records are dispatched, and
// only then are the timers judged. An echo already waiting in the ring therefore ends the wait
// before its time limit is tested.
void CommGate_Update(CPartySession& s)
{
    CCommGate& g = s.m_Gate;
    for (int32_t i = 0; i < CCommGate::SLOTS; ++i) {
        if (!g.m_SlotUsed[i]) {
            continue;
        }
        const ReflectSlot& slot = g.m_Slots[i];
        bool down = false;
        // Status 1 is an answered request, good only with Result 1; -1 is a failed one. With any
        // other status the request is still under way and the slot stays taken.
        if (slot.Status == 1) {
            down = slot.Result != 1;
        } else if (slot.Status == -1) {
            // With one human left records loop back locally, so a network send that fails late
            // does not matter any more.
            down = s.HumanCount() != 1;
        } else {
            continue;
        }
        if (down && CommGate_MayRaiseDown()) {
            NetCheckMgr_NetworkDownRequest(NETDOWN_PTSSNREFREQ, BodyKind(slot));
        }
        // Freed only after BodyKind has read the slot for the down request.
        g.m_SlotUsed[i] = 0;
    }
    CommGate_Dispatch(s);
    g.m_HeartbeatTimer.Update();
    g.m_EchoTimer.Update();
    switch (g.m_EchoState) {
    case 0:
        if (g.m_HeartbeatTimer.IsElapsedOver(uint32_t(g.m_HeartbeatLimit), 0)) {
            // Set before sending, and SendReflect turns it into 2 when it makes the heartbeat the
            // probe. The heartbeat is addressed to the own cabinet alone, as only its return
            // counts.
            g.m_EchoState = 1;
            const uint8_t none[REFLECT_VALUES] = {};
            g.SendReflect(MemberBit(Own(s)), REFLECT_HEARTBEAT, REFLECT_VALUES, none);
        }
        break;
    case 2:
        if (g.m_EchoTimer.IsElapsedOver(uint32_t(g.m_EchoLimit), 0)) {
            ++g.m_RetryCount;
            // The timeout is handled in state 3 on the next update. An echo that arrives in
            // between no longer ends the wait, because the dispatcher matches echoes in state 2
            // only.
            g.m_EchoState = 3;
        }
        break;
    case 3: {
        const int32_t t = ElapsedMs(g.m_EchoTimer);
        ReportReflectTime(g, t);
        if (g.m_RetryCount < g.m_RetryLimit) {
            g.m_RetryCount = 0;
            RestartHeartbeat(g);
        } else {
            DebugLog("+++++++++++++++Reflect Error!!!++++++++++++++++++");
            if (CommGate_MayRaiseDown()) {
                NetCheckMgr_NetworkDownRequest(NETDOWN_PTSSNREF, t);
            }
            g.StopSupervision();
        }
        break;
    }
    default: break;
    }
}

void CommGate_Dispatch(CPartySession& s)
{
    CCommGate& g = s.m_Gate;
    while (!g.m_RecvRing.IsEmpty()) {
        // Copied and popped before it is handled, so every way out of the loop body has already
        // used the record up. If a receiver sends in a party of one, its record finds room in the
        // ring and is handled by this same loop.
        const ReflectSlot item = g.m_RecvRing.Front();
        g.m_RecvRing.Pop();
        // Relay data is checked before anything of it is used.
        if (item.Length < REFLECT_HEADER || item.Length > int32_t(sizeof(item.Block))) {
            DebugLog("PtSsn Recv ReflectData : bad length %d", item.Length);
            continue;
        }
        const int32_t kind = BodyKind(item);
        const int32_t payloadLength = item.Length - REFLECT_HEADER;
        // A kind of 41 or more gets no row. It passes the length test, is logged with the name
        // "?", and is dropped further down.
        const KindRow* row = kind < REFLECT_KIND_COUNT ? &kKinds[kind] : nullptr;
        if (row != nullptr && payloadLength < PayloadSize(row->payload)) {
            DebugLog("PtSsn Recv ReflectData : %s too short %d", row->name, payloadLength);
            continue;
        }
        Received r{s, kind, {}, item.Block + REFLECT_HEADER, item.Mask};
        // Only whole values are read: the 12 bytes of a display record fill w[0] to w[2] and leave
        // the rest 0.
        for (int32_t v = 0; v < 6 && (v + 1) * 4 <= payloadLength; ++v) {
            r.w[v] = int32_t(GetLe(r.payload + v * 4, 4));
        }
        DebugLog("PtSsn Recv ReflectData : %s %x %x", PartySession_GetReflectName(kind), uint32_t(r.w[0]),
                 uint32_t(r.w[1]));
        const int32_t sender = item.Mask;
        // The probe has come back when sender, sequence number, session and kind all match. This
        // stands ahead of the skipOwn test, so a record the own cabinet will not process still
        // counts as an echo.
        if (sender == Own(s) && g.m_EchoState == 2 && GetLe(item.Block + 4, 4) == g.m_ProbeSeq &&
            GetLe(item.Block, 4) == g.m_ProbeSessionId && kind == g.m_ProbeKind) {
            ReportReflectTime(g, ElapsedMs(g.m_EchoTimer));
            RestartHeartbeat(g);
            g.m_RetryCount = 0;
        }
        if (!s.IsHuman(sender)) {
            DebugLog("ThisMember is not Human %d.", sender);
            return;
        }
        if (Game_GetGameType() == GAMETYPE_DOUBLES && s.m_Members.MemberCount == 4 &&
            (kind == REFLECT_QUIZID || kind == REFLECT_MASTER_QFINISH || kind == REFLECT_SLAVE_QFINISH ||
             kind == REFLECT_QUIZ_FINISH)) {
            return;
        }
        if (row == nullptr) {
            continue;
        }
        if (row->skipOwn && r.w[0] == Own(s)) {
            continue;
        }
        // Must precede the receive call, since receivers pass these values on as member numbers,
        // modes and scores.
        if (!ValuesFit(*row, r.w)) {
            DebugLog("PtSsn Recv ReflectData : %s out of range %d %d", row->name, r.w[0], r.w[1]);
            continue;
        }
        row->receive(r);
    }
}

// --- sending

int32_t PartySession_SendReflectData(int32_t kind, int32_t w0, int32_t w1, int32_t w2, int32_t w3, int32_t w4,
                                     int32_t w5)
{
    const int32_t values[6] = {w0, w1, w2, w3, w4, w5};
    return PartySession_SendReflectDataV(kind, values);
}

int32_t PartySession_SendReflectDataV(int32_t kind, const int32_t values[6])
{
    CPartySession* s = g_pPartySession;
    if (s == nullptr || kind < 0 || kind >= REFLECT_KIND_COUNT) {
        return 0;
    }
    const int32_t own = MemberBit(Own(*s));
    // Own member 1 with rival 2 gives 2 | 4 = 6. Without a valid rival the mask is the own bit
    // alone.
    const int32_t pair = own | MemberBit(Game_GetVsRivalNo());
    int32_t mask = 15;
    switch (kKinds[kind].to) {
    case TO_OWN: mask = own; break;
    case TO_PAIR: mask = pair; break;
    // Without the one-against-one manager there is no pair to speak of, so the record goes to all
    // four members (15).
    case TO_PAIR_WHILE_GAMEMGR: mask = GameMgr_Exists() ? pair : 15; break;
    case TO_ALL: break;
    }
    // All six values are written for every kind, so the payload is 24 bytes even when the row asks
    // for none.
    uint8_t payload[REFLECT_VALUES];
    for (int32_t v = 0; v < 6; ++v) {
        PutLe(payload + v * 4, uint32_t(values[v]), 4);
    }
    return s->m_Gate.SendReflect(mask, kind, REFLECT_VALUES, payload);
}

int32_t PartySession_SendTMSequence(const SequenceRecord* record)
{
    const int32_t* v = record->Value;
    return PartySession_SendReflectData(REFLECT_TM_SEQUENCE, v[0], v[1], v[2], v[3], v[4], 0);
}

namespace {

// Hands out the first three values of the oldest record and drops the rest of it. Returns 0 and
// leaves out untouched when the ring is empty.
template <int32_t N>
int32_t PopSequence(PartyRing<SequenceRecord, N>& ring, int32_t out[3])
{
    if (ring.IsEmpty()) {
        return 0;
    }
    SequenceRecord& item = ring.Front();
    memcpy(out, item.Value, 3 * sizeof(int32_t));
    memset(&item, 0, sizeof(item));
    ring.Pop();
    return 1;
}

} // namespace

int32_t PartySession_GetTMSequence(int32_t out[3])
{
    return g_pPartySession != nullptr ? PopSequence(g_pPartySession->m_Gate.m_TmRing, out) : 0;
}

void PartySession_ClearTMSequence()
{
    if (g_pPartySession != nullptr) {
        g_pPartySession->m_Gate.m_TmRing.Clear();
    }
}

// Reads the ETC_SEQUENCE ring, not the DISP records; those are read through
// PartySession_GetRivalQuizDisp.
int32_t PartySession_GetDispData(int32_t out[3])
{
    return g_pPartySession != nullptr ? PopSequence(g_pPartySession->m_Gate.m_EtcRing, out) : 0;
}

void PartySession_ClearDispData()
{
    if (g_pPartySession != nullptr) {
        g_pPartySession->m_Gate.m_EtcRing.Clear();
    }
}

// Entry point for records from the network. It only files them in the ring, to be interpreted by
// the next CommGate_Dispatch. Returns 0 for another session, a bad length or a full ring, and the
// record is then lost.
int32_t PartySession_PushReceived(int32_t sessionId, int32_t sender, int32_t length, const uint8_t* body)
{
    CPartySession* s = g_pPartySession;
    if (s == nullptr || sessionId != s->m_Gate.m_SessionId) {
        return 0;
    }
    if (length < 0 || length > PARTYSESSION_REFLECT_MAX || (length > 0 && body == nullptr)) {
        DebugLog("PtSsn Recv ReflectData : bad length %d", length);
        return 0;
    }
    ReflectSlot* item = s->m_Gate.m_RecvRing.Reserve();
    if (item == nullptr) {
        return 0;
    }
    item->Status = 0;
    item->SessionId = sessionId;
    // The same field that holds the addressee bits of a sent record holds the sender's number
    // here.
    item->Mask = sender;
    item->Length = length;
    // An empty body leaves old bytes in the block, but the dispatcher rejects any length below the
    // header before it reads them.
    if (length > 0) {
        memcpy(item->Block, body, size_t(length));
    }
    item->Result = 0;
    s->m_Gate.m_RecvRing.Commit();
    return 1;
}

// --- the display exchange

void PartySession_SetQuizDisp(const QuizDispValues* values)
{
    if (g_pPartySession != nullptr && values != nullptr) {
        // Replaces values still waiting, so when several calls fall within one send interval only
        // the last set goes out.
        g_pPartySession->m_DispOut.Values = *values;
        g_pPartySession->m_DispPending = 1;
    }
}

// Gives each received record out once; until the next one arrives the result is null. The pointer
// leads into the session's own storage, which the next DISP record from that member overwrites.
const QuizDispValues* PartySession_GetRivalQuizDisp()
{
    CPartySession* s = g_pPartySession;
    const int32_t r = Game_GetVsRivalNo();
    if (s == nullptr || r < 0 || r > 3 || s->m_DispFresh[r] != 1) {
        return nullptr;
    }
    const QuizDispValues& v = s->m_DispIn[r].Values;
    DebugLog("Recv QuizDispData  %d: %d %d %d", r, v.a, v.b, v.c);
    s->m_DispFresh[r] = 0;
    return &v;
}

void CPartySession::StepDisp()
{
    if (m_DispPending != 1) {
        return;
    }
    CNetTimeValue now;
    now.SetTimerNow();
    CNetTimeValue since = now;
    since.Subtract(m_DispSendTime);
    // Widened to 64 bits first: in 32 bits the product would overflow after about 2147 seconds.
    const int64_t us = int64_t(since.m_iSec) * 1000000 + since.m_iUsec;
    // Limits the sending rate to one record per 0.3 s in the two-player shop game and per 0.8 s
    // otherwise. Values that come too early stay pending and are tried again on the next step.
    if (us <= (Game_GetGameType() == GAMETYPE_SHOP2P ? 300000 : 800000)) {
        return;
    }
    m_DispPending = 0;
    m_DispOut.Member = uint16_t(m_Members.OwnMember);
    uint8_t payload[REFLECT_DISP_SIZE];
    PutLe(payload, m_DispOut.Counter, 2);
    PutLe(payload + 2, m_DispOut.Member, 2);
    PutLe(payload + 4, m_DispOut.Values.a, 2);
    PutLe(payload + 6, m_DispOut.Values.b, 2);
    PutLe(payload + 8, uint32_t(m_DispOut.Values.c), 4);
    m_Gate.SendReflect(15, REFLECT_DISP, REFLECT_DISP_SIZE, payload);
    ++m_DispOut.Counter; // sent or not
    m_DispSendTime = now;
}
