// partysession_minimal.cpp -- the least of the party session the protocol client and the game flow
// call: it keeps its id, a receive ring and a send ring
#include "game/partysession.h"

#include <cstring>

#include "app/debuglog.h"
#include "game/gamemgr.h"
#include "netcmd/netkinds.h"
#include "netcmd/netport.h"
#include "netcmd/netrecords.h"
#include "system/netmgr.h"

namespace {

constexpr int32_t kRing = 16;
constexpr int32_t kSendEntries = 8;

// One ring of three-value records (ETC_SEQUENCE, TM_SEQUENCE); a full ring refuses the new one.
struct ValueRing {
    int32_t values[kRing][3] = {};
    int32_t write = 0;
    int32_t read = 0;
    int32_t Push(const int32_t* v)
    {
        const int32_t next = (write + 1) % kRing;
        if (next == read) {
            DebugLog("WriteCheckError  %d,%d,%d,%d", write, read, kRing, next);
            return 0;
        }
        memcpy(values[write], v, sizeof(values[write]));
        write = next;
        return 1;
    }
    int32_t Pop(int32_t* out)
    {
        if (read == write) {
            return 0;
        }
        memcpy(out, values[read], sizeof(values[read]));
        read = (read + 1) % kRing;
        return 1;
    }
};

struct Session {
    int32_t id = 0;
    PartySessionReflect ring[kRing];
    int32_t write = 0;
    int32_t read = 0;
    uint32_t sequence = 0;
    PartyReflectRecord send[kSendEntries];
    PartyJoinRecord join;
    PartySessionStandIn seen;
    ValueRing etc, tm;
    QuizDispValues rivalDisp = {};
    int32_t rivalDispNew = 0;
};
Session* g_pSession = nullptr;
PartySessionSendHook g_sendHook = nullptr;
int32_t g_downReason = 0;

const NetCmdPushPort kPushPort = {PartySession_OnReport, PartySession_PushReceived};

void PutLe(uint8_t* at, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        at[i] = uint8_t(v >> (8 * i));
    }
}

uint32_t GetLe(const uint8_t* at, int bytes)
{
    uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) {
        v |= uint32_t(at[i]) << (8 * i);
    }
    return v;
}

// The quiz modes' kinds go to their rings; 1 when the record was one of them.
int32_t DispatchQuizKind(Session* s, const PartySessionReflect* r)
{
    if (r->Length < 12 + 12) {
        return 0;
    }
    const int32_t kind = int32_t(GetLe(r->Data + 10, 2));
    int32_t v[6] = {};
    const int32_t words = (r->Length - 12) / 4 < 6 ? (r->Length - 12) / 4 : 6;
    for (int i = 0; i < words; ++i) {
        v[i] = int32_t(GetLe(r->Data + 12 + 4 * i, 4));
    }
    switch (kind) {
    case REFLECT_PLAYER_HTIME:
    case REFLECT_ANSWERORDER: QuizFinishSync2_RecvReflect(kind, v); return 1;
    case REFLECT_ETC_SEQUENCE: s->etc.Push(v); return 1;
    case REFLECT_TM_SEQUENCE: s->tm.Push(v); return 1;
    case REFLECT_DISP:
        if (r->Member != uint16_t(s->seen.ownMember)) {
            s->rivalDisp.a = uint16_t(v[1]);
            s->rivalDisp.b = uint16_t(uint32_t(v[1]) >> 16);
            s->rivalDisp.c = v[2];
            s->rivalDispNew = 1;
        }
        return 1;
    default: return 0;
    }
}

} // namespace

// Minimal: the session exists from here, and takes the pushes.
void PartySession_Create(int32_t sessionId)
{
    PartySession_Destroy();
    g_pSession = new Session;
    g_pSession->id = sessionId;
    NetCmd_SetPushPort(&kPushPort);
}

// Minimal: see PartySession_Create.
void PartySession_Destroy()
{
    if (g_pSession != nullptr) {
        NetCmd_SetPushPort(nullptr);
        delete g_pSession;
        g_pSession = nullptr;
    }
}

// Minimal: only the refusals and the flags are kept.
int32_t PartySession_OnReport(const PartySessionReport* report)
{
    if (g_pSession == nullptr || report == nullptr || report->SessionId != uint16_t(g_pSession->id)) {
        return 0;
    }
    g_pSession->seen.reports++;
    g_pSession->seen.lastFlags = report->Flags;
    return 1;
}

// Minimal: the receive ring.
int32_t PartySession_PushReceived(const PartySessionReflect* reflect)
{
    Session* s = g_pSession;
    if (s == nullptr || reflect == nullptr || reflect->SessionId != uint16_t(s->id)) {
        return 0;
    }
    if (DispatchQuizKind(s, reflect) != 0) {
        s->seen.received++;
        return 1;
    }
    const int32_t next = s->write + 1 >= kRing ? 0 : s->write + 1;
    if (next == s->read) {
        DebugLog("WriteCheckError  %d,%d,%d,%d", s->write, s->read, kRing, next);
        return 0;
    }
    s->ring[s->write] = *reflect;
    s->write = next;
    s->seen.received++;
    return 1;
}

// Minimal: an entry is free once its request has ended.
int32_t PartySession_SendReflect(int32_t kind, int32_t memberMask, const void* data, int32_t length)
{
    Session* s = g_pSession;
    if (s == nullptr || length < 0 || length > PARTYSESSION_REFLECT_MAX - 12) {
        return 0;
    }
    if (g_sendHook != nullptr) {
        g_sendHook(kind, memberMask, static_cast<const uint8_t*>(data), length);
    }
    for (PartyReflectRecord& e : s->send) {
        if (e.Status == 0 && e.Length != 0) {
            continue; // still under way
        }
        memset(&e, 0, sizeof(e));
        e.SessionId = s->id;
        e.Mask = memberMask;
        e.Length = length + 12;
        PutLe(e.Block, uint32_t(s->id), 4);
        PutLe(e.Block + 4, ++s->sequence, 4);
        PutLe(e.Block + 10, uint32_t(kind), 2);
        if (data != nullptr) {
            memcpy(e.Block + 12, data, size_t(length));
        }
        e.Result = 0;
        const int32_t request =
            kind == REFLECT_PROFILE ? NETREQ_PARTYSESSION_REFSEND_ZIPPED : NETREQ_PARTYSESSION_REFSEND;
        return NetMgr_RequestFlag16(request, &e) == 1 ? 1 : 0;
    }
    return 0;
}

// Minimal: no session states yet; any session may join.
int32_t PartySession_RequestJoin(const PartyJoinRecord* block)
{
    if (g_pSession == nullptr || block == nullptr) {
        return 0;
    }
    g_pSession->join = *block;
    g_pSession->join.Result = 2;
    return NetMgr_Request(NETREQ_PARTYSESSION_JOIN, &g_pSession->join) == 1 ? 1 : 0;
}

// Minimal: test hook.
void PartySession_SetSendHook(PartySessionSendHook hook) { g_sendHook = hook; }
// Minimal: test view.
PartySessionStandIn* PartySession_StandIn() { return g_pSession != nullptr ? &g_pSession->seen : nullptr; }

// Minimal: see the header.
void PartySession_Create(PnTask* /*parent*/) { PartySession_Create(0); }
// Minimal: see the header.
void PartySession_Kill() { PartySession_Destroy(); }
// Minimal: a test says whether this cabinet is the party master.
int32_t PartySession_IsPartyMaster() { return g_pSession != nullptr ? g_pSession->seen.partyMaster : 0; }
// Minimal: see the header.
int32_t PartySession_GetHumanMemberNum() { return 0; }

// Minimal: the two values little-endian behind the kind, to every member.
int32_t PartySession_SendReflectData(int32_t kind, int32_t a, int32_t b)
{
    uint8_t data[8];
    PutLe(data, uint32_t(a), 4);
    PutLe(data + 4, uint32_t(b), 4);
    return PartySession_SendReflect(kind, 0x0F, data, int32_t(sizeof data));
}

// Minimal: ETC_SEQUENCE and TM_SEQUENCE come back to the sender at once, as the relay's echo.
int32_t PartySession_SendReflectData(int32_t kind, int32_t w0, int32_t w1, int32_t w2, int32_t w3, int32_t w4,
                                     int32_t w5)
{
    Session* s = g_pSession;
    if (s == nullptr) {
        return 0;
    }
    const int32_t words[6] = {w0, w1, w2, w3, w4, w5};
    if (kind == REFLECT_ETC_SEQUENCE) {
        s->etc.Push(words);
    } else if (kind == REFLECT_TM_SEQUENCE) {
        s->tm.Push(words);
    }
    uint8_t payload[24];
    for (int i = 0; i < 6; ++i) {
        PutLe(payload + 4 * i, uint32_t(words[i]), 4);
    }
    PartySession_SendReflect(kind, 0xF, payload, sizeof payload);
    return 1;
}

// Minimal: see PartySession_SendReflectData.
int32_t PartySession_SendTMSequence(const SequenceRecord* record)
{
    if (record == nullptr) {
        return 0;
    }
    const int32_t* v = record->Value;
    return PartySession_SendReflectData(REFLECT_TM_SEQUENCE, v[0], v[1], v[2], v[3], v[4], 0);
}

// Minimal: the ring of the kind.
int32_t PartySession_GetTMSequence(int32_t out[3]) { return g_pSession != nullptr ? g_pSession->tm.Pop(out) : 0; }
// Minimal: see PartySession_GetTMSequence.
int32_t PartySession_GetDispData(int32_t out[3]) { return g_pSession != nullptr ? g_pSession->etc.Pop(out) : 0; }

// Minimal: kept and sent at once (no pacing yet): the counter and member word, then the values.
void PartySession_SetQuizDisp(const QuizDispValues* values)
{
    Session* s = g_pSession;
    if (s == nullptr || values == nullptr) {
        return;
    }
    s->seen.ownDisp = *values;
    s->seen.dispSent++;
    const int32_t head = (s->seen.dispSent & 0xFFFF) | (s->seen.ownMember << 16);
    const int32_t ab = int32_t(uint32_t(values->a) | uint32_t(values->b) << 16);
    PartySession_SendReflectData(REFLECT_DISP, head, ab, values->c, 0, 0, 0);
}

// Minimal: the rival's last DISP, once.
const QuizDispValues* PartySession_GetRivalQuizDisp()
{
    Session* s = g_pSession;
    if (s == nullptr || s->rivalDispNew == 0) {
        return nullptr;
    }
    s->rivalDispNew = 0;
    return &s->rivalDisp;
}

// Minimal: outside a party (-1) until the members exist; a test sets the session's own member.
int32_t PartySession_GetMyMemberNo() { return g_pSession != nullptr ? g_pSession->seen.ownMember : -1; }

// Minimal: the first request is kept and logged, later ones are ignored.
void NetCheckMgr_NetworkDownRequest(int32_t reason, int32_t code)
{
    if (g_downReason != 0) {
        return;
    }
    g_downReason = reason;
    DebugLog("%s Network Down Request!! : %s", "NetCheckMgr", reason == 16 ? "QUIZ_SEQTIMEOUT" : "?");
    (void)code;
}
// Minimal:
int32_t NetCheckMgr_GetDownReason() { return g_downReason; }
// Minimal:
void NetCheckMgr_Reset() { g_downReason = 0; }
