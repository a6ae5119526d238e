// partysession_minimal.cpp -- the least of the party session the protocol client and the game flow
// call: it keeps its id, a receive ring and a send ring
#include "game/partysession.h"

#include <cstring>

#include "app/debuglog.h"
#include "netcmd/netkinds.h"
#include "netcmd/netport.h"
#include "netcmd/netrecords.h"
#include "system/netmgr.h"

namespace {

constexpr int32_t kRing = 16;
constexpr int32_t kSendEntries = 8;

struct Session {
    int32_t id = 0;
    PartySessionReflect ring[kRing];
    int32_t write = 0;
    int32_t read = 0;
    uint32_t sequence = 0;
    PartyReflectRecord send[kSendEntries];
    PartyJoinRecord join;
    PartySessionStandIn seen;
};
Session* g_pSession = nullptr;

const NetCmdPushPort kPushPort = {PartySession_OnReport, PartySession_PushReceived};

void PutLe(uint8_t* at, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        at[i] = uint8_t(v >> (8 * i));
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

// Minimal: test view.
PartySessionStandIn* PartySession_StandIn() { return g_pSession != nullptr ? &g_pSession->seen : nullptr; }

// Minimal: see the header.
void PartySession_Create(PnTask* /*parent*/) { PartySession_Create(0); }
// Minimal: see the header.
void PartySession_Kill() { PartySession_Destroy(); }
// Minimal: see the header.
int32_t PartySession_GetMyMemberNo() { return -1; }
// Minimal: see the header.
int32_t PartySession_IsPartyMaster() { return 0; }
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
