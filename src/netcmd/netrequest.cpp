// netrequest.cpp -- the request ring, the two kinds of request slot, pushed messages
//
// Sections: slots (send, modes, reply step); the queue (ring, dispatch, cancel, reset); pushed
// messages; typed wrappers.
#include "netcmd/netrequest.h"

#include <cstring>

#include "app/debuglog.h"
#include "netcmd/internal/netmsg.h"
#include "netcmd/netkinds.h"
#include "netcmd/netport.h"
#include "network/system/net_msg_header.h"
#include "network/system/net_pack.h"

// --- slots ----------------------------------------------------------------------------------

int CNetRequestSlotBase::SendRequest(int32_t kind, void* record)
{
    // m_iUse is set at once, so the next item dispatched in the same update passes this slot over;
    // the mode itself changes only in the slot's Update. Each path below ends in a next mode: 1
    // while a reply is awaited, otherwise 2, which leads to End.
    m_iUse = 1;
    m_iCmd = kind;
    m_pResult = static_cast<int32_t*>(record);
    m_iSid = -1;
    // The slot is reused, so the limit goes back to the protocol's base; the previous kind may
    // have left a longer one of its own.
    m_iTimeLimit = m_iBaseLimit;
    m_Timer.Stop();
    m_pDef = NetMsg_Find(kind);

    int result = 0;
    const bool protocol2 = NetCmd_IsProtocol2(kind);
    if (m_pDef == nullptr) {
        // Protocol 1: the kinds without a message end quietly. Protocol 2: a kind this cabinet
        // has no message for fails rather than leaving its caller waiting.
        if (protocol2) {
            DebugLog("Request %d [ %s ] has no message", kind, NetCmd_GetKindName(kind));
            SetStatus(-1);
            result = -1;
        }
    } else if (m_pDef->flags & NETMSG_NO_MESSAGE) {
        SetStatus(-1); // nothing would ever end it otherwise
    } else if (m_pLink == nullptr) {
        SetStatus(-1);
        result = -1;
    } else {
        NetMsgCall call;
        PrepareCall(call);
        const bool reply = (m_pDef->flags & NETMSG_NO_REPLY) == 0;
        // Without a reply there is nowhere to store a send id, so m_iSid stays -1 and the test
        // further down chooses the ending mode.
        result = NetMsg_Send(*m_pDef, call, reply ? &m_iSid : nullptr);
        if (m_pDef->flags & NETMSG_ALWAYS_DONE) {
            SetStatus(1);
            // Dispatch writes -1 into the record when the result is negative, so a refusal by the
            // link has to be replaced here as well as in the status word.
            result = 1;
        } else if (!reply) {
            SetStatus(result == 1 ? 1 : -1);
        } else if (result != 1) {
            SetStatus(-1);
        }
        // These kinds carry stage times in the record, which are added to 20 seconds: six stages
        // of 10 seconds give 20 + 60 = 80.
        if (m_pDef->limitCount > 0) {
            m_iTimeLimit = NetMsg_TimeLimit(*m_pDef, m_pResult, 20);
        }
    }
    if (m_iSid != -1 && result == 1) {
        m_iNextMode = 1;
        // The clock starts once, at the send, and Recv does not restart it, so the limit covers
        // all parts of a reply together.
        m_Timer.Start();
        m_Timer.SetLimit(m_iTimeLimit, 0);
    } else {
        m_iNextMode = 2;
    }
    m_bModeChange = 1;
    return result;
}

void CNetRequestSlotBase::PrepareCall(NetMsgCall& call) const
{
    call.link = m_pLink;
    call.kind = m_iCmd;
    call.code = NetCmd_GetKindCode(m_iCmd);
    call.w = m_pResult;
    // Still -1 when the call is prepared for sending; on receiving it is the id whose reply is to
    // be unpacked.
    call.sendId = m_iSid;
}

int CNetRequestSlot::Send(int32_t kind, void* record) { return SendRequest(kind, record); }
int CNetRequestSlot2::Send(int32_t kind, void* record) { return SendRequest(kind, record); }

void CNetRequestSlotBase::Update()
{
    // A pending change is applied before the mode runs. A request dispatched this frame is
    // therefore polled in the same update, while one that Recv has ended reaches End only in the
    // next.
    if (m_bModeChange) {
        m_iPrevMode = m_iMode;
        m_iMode = m_iNextMode;
        if (m_iMode == 0) {
            m_iUse = 0;
        }
        m_bModeChange = 0;
    }
    switch (m_iMode) {
    case 1: Recv(); break;
    case 2: End(); break;
    default: break;
    }
}

void CNetRequestSlotBase::End()
{
    // Dispatch may take the slot again before the change to mode 0 is applied. SendRequest then
    // overwrites m_iNextMode, so the branch in Update that clears m_iUse does not hit the new
    // request.
    m_iSid = -1;
    m_iUse = 0;
    m_pResult = nullptr;
    m_iNextMode = 0;
    m_bModeChange = 1;
}

// The link went down or the time ran out: later replies are discarded at the link.
void CNetRequestSlotBase::Drop()
{
    // The cancel needs the send id, so it comes before the id is cleared. The link may be null
    // here, because Recv treats a missing link as a lost one.
    if (m_pLink != nullptr) {
        m_pLink->Cancel(m_iSid);
    }
    SetStatus(-1);
    m_iSid = -1;
    m_iNextMode = 2;
    m_bModeChange = 1;
}

void CNetRequestSlotBase::Recv()
{
    // The reply is looked at before the clock, so an answer that is already there is still taken
    // in the frame in which the time runs out.
    const int has = m_pLink != nullptr ? m_pLink->HasReply(m_iSid) : -1;
    m_Timer.Update();
    if (has == 1) {
        int32_t status;
        if (m_pResult == nullptr || m_pDef == nullptr || m_pDef->recv == nullptr) {
            status = m_pLink->Recv(m_iSid, NET_LAYOUT_HEADER) == 1 ? 1 : -1; // nowhere to put it
        } else {
            NetMsgCall call;
            PrepareCall(call);
            status = m_pDef->recv(call);
        }
        SetStatus(status);
        // With status 2 the send id and the mode stay as they are, and the next update polls for
        // the following part.
        if (status != 2) {
            m_iSid = -1;
            m_iNextMode = 2;
            m_bModeChange = 1;
        }
    } else if (has < 0 || m_Timer.IsTimeOver()) {
        Drop();
    }
}

void CNetRequestSlotBase::Reset()
{
    // Unlike Drop, this does not pass through mode 2: the slot is free on return. Clearing
    // m_pResult keeps it from writing into a record the caller may be about to release.
    if (m_iSid != -1 && m_pLink != nullptr) {
        m_pLink->Cancel(m_iSid);
    }
    m_iSid = -1;
    m_pResult = nullptr;
    m_iPrevMode = m_iMode;
    m_iMode = 0;
    m_iNextMode = 0;
    m_iUse = 0;
    m_bModeChange = 1;
}

void CNetRequestSlotBase::Detach(const void* record)
{
    // A free slot holds a null record, so without the test of m_iUse a null argument would match
    // every free slot.
    if (m_iUse != 0 && m_pResult == record) {
        Reset();
    }
}

// --- the queue ------------------------------------------------------------------------------

CNetRequestQueue::CNetRequestQueue() { memset(m_Ring, 0, sizeof(m_Ring)); }

void CNetRequestQueue::SetLink(CNetRequestLink* link)
{
    // Each slot keeps its own copy of the pointer, so the queue's copy, used for pushes, and
    // theirs have to change together.
    m_pLink = link;
    for (int i = 0; i < SLOTS; ++i) {
        m_Slot[i].SetLink(link);
        m_Slot2[i].SetLink(link);
    }
}

int CNetRequestQueue::Push(int32_t type, int32_t kind, void* record)
{
    if (record != nullptr) {
        static_cast<int32_t*>(record)[0] = 0;
    }
    // One place stays empty to tell a full ring from an empty one, so 100 places hold 99 items.
    // With m_iRead 0 and m_iWrite 99, next wraps to 0, meets m_iRead and the request is refused.
    const int32_t next = m_iWrite + 1 >= m_iCapacity ? 0 : m_iWrite + 1;
    if (next == m_iRead) {
        DebugLog("WriteCheckError  %d,%d,%d,%d", m_iWrite, m_iRead, m_iCapacity, next);
        if (record != nullptr) {
            static_cast<int32_t*>(record)[0] = -1; // nothing would ever end it otherwise
        }
        return 0;
    }
    Item& item = m_Ring[m_iWrite];
    memset(&item, 0, sizeof(item));
    item.Length = 16;
    item.Type = type;
    item.Kind = kind;
    item.Param = record;
    m_iWrite = next;
    return 1;
}

void CNetRequestQueue::Dispatch(const Item& item)
{
    int32_t* const record = static_cast<int32_t*>(item.Param);
    // Stays -1 when every slot of the protocol is taken: the request fails in this update and is
    // not put back into the ring.
    int result = -1;
    if (NetCmd_IsProtocol2(item.Kind)) {
        for (CNetRequestSlot2& slot : m_Slot2) {
            if (slot.IsFree()) {
                result = slot.Send(item.Kind, item.Param);
                break;
            }
        }
    } else {
        if (item.Kind != NETREQ_UPDATE_CARDUSERDATA) {
            DebugLog("*** Ver.1.0 PROTOCOL was Requested!! [ %s ] ***", NetCmd_GetKindName(item.Kind));
        }
        for (CNetRequestSlot& slot : m_Slot) {
            if (slot.IsFree()) {
                result = slot.Send(item.Kind, item.Param);
                break;
            }
        }
    }
    if (result < 0 && record != nullptr) {
        record[0] = -1;
    }
}

void CNetRequestQueue::Update()
{
    while (m_iRead != m_iWrite) {
        // The ring is emptied completely in each update. A place that Cancel has erased has Type
        // 0, fails the dispatch test and is passed over.
        const Item item = m_Ring[m_iRead];
        memset(&m_Ring[m_iRead], 0, sizeof(Item));
        m_iRead = m_iRead + 1 >= m_iCapacity ? 0 : m_iRead + 1;
        if (item.Type & NETITEM_DISPATCH) {
            Dispatch(item);
        }
    }
    for (int i = 0; i < SLOTS; ++i) {
        m_Slot[i].Update();
        m_Slot2[i].Update();
    }
    // Pushes come before the message manager, so a wall message taken now is already there when
    // the manager's Update runs.
    HandlePush();
    m_WallMsg.Update();
}

void CNetRequestQueue::Cancel(int32_t kind, const void* record)
{
    // Matches are zeroed in place, which leaves the order and the indexes alone; an erased item
    // still occupies its place until the next Update.
    for (int32_t i = m_iRead; i != m_iWrite; i = i + 1 >= m_iCapacity ? 0 : i + 1) {
        Item& item = m_Ring[i];
        if (item.Param == record && item.Kind == kind && item.Type > 0) {
            memset(&item, 0, sizeof(item));
        }
    }
    // Slots are matched by the record alone, so a request of another kind on the same record ends
    // too.
    for (int i = 0; i < SLOTS; ++i) {
        m_Slot[i].Detach(record);
        m_Slot2[i].Detach(record);
    }
}

void CNetRequestQueue::Reset()
{
    // Moving the indexes is enough to empty the ring, since Push clears each place before filling
    // it. The records of the dropped items are not written.
    m_iRead = 0;
    m_iWrite = 0;
    for (int i = 0; i < SLOTS; ++i) {
        m_Slot[i].Reset();
        m_Slot2[i].Reset();
    }
}

// --- pushed messages ------------------------------------------------------------------------

namespace {

void TakeWallMessage(CNetRequestLink* link, CWallMsgMgr& wall)
{
    int32_t type = 0;
    uint8_t body[WALLMSG_BODY_SIZE];
    if (link->Recv(0, NET_LAYOUT_HEADER "19EC512M", &type, body) == 1) {
        wall.Receive(body); // the type byte is not read: the body's first word is the type
    }
}

void TakeReport(CNetRequestLink* link)
{
    PartySessionReport report;
    memset(&report, 0, sizeof(report));
    // The link stores numbers as whole 32-bit words, so the narrower fields of the report are
    // filled from these afterwards.
    int32_t sessionId = 0;
    int32_t flags = 0;
    int32_t member = 0;
    int32_t third = 0;
    uint8_t fields[3][NET_PACK_BLOCK_MAX];
    int32_t lengths[3] = {};
    const int r = link->Recv(0, NET_LAYOUT_HEADER "110ELHCCCZZZ", &report.Value, &sessionId, &flags, &member, &third,
                             &lengths[0], fields[0], &lengths[1], fields[1], &lengths[2], fields[2]);
    report.SessionId = uint16_t(sessionId);
    report.Flags = uint8_t(flags);
    report.Member = uint8_t(member);
    report.Third = uint8_t(third);
    uint8_t* const areas[3] = {report.Area0, report.Area1, report.Area2};
    const int32_t sizes[3] = {16, 16, 1024};
    for (int f = 0; f < 3; ++f) {
        // A field longer than its area is left out, not cut: 17 bytes for a 16-byte area leave it
        // all zeros, and the report is still delivered.
        if (lengths[f] >= 0 && lengths[f] <= sizes[f]) {
            memcpy(areas[f], fields[f], size_t(lengths[f]));
            if (f == 2) {
                report.Area2Length = lengths[f];
            }
        }
    }
    const NetCmdPushPort* port = NetCmd_GetPushPort();
    // The port is asked only when the message unpacked and a port is set. Its answer 0 is a
    // refusal, and all three cases share one log line.
    if (r != 1 || port == nullptr || port->onReport(&report) == 0) {
        DebugLog("Refuse to accept PartySessionReport %d %d", sessionId, flags);
    }
}

void TakeReflect(CNetRequestLink* link, int code)
{
    PartySessionReflect reflect;
    memset(&reflect, 0, sizeof(reflect));
    int32_t sessionId = 0;
    int32_t member = 0;
    uint8_t data[NET_PACK_BLOCK_MAX];
    // Both codes fill the same fields; the layouts differ in the command number and in the letter
    // for the data block.
    const char* layout = code == NETCODE_REFLECT ? NET_LAYOUT_HEADER "115EHHB" : NET_LAYOUT_HEADER "119EHHZ";
    const int r = link->Recv(0, layout, &sessionId, &member, &reflect.Length, data);
    reflect.SessionId = uint16_t(sessionId);
    reflect.Member = uint16_t(member);
    if (reflect.Length > PARTYSESSION_REFLECT_MAX) {
        reflect.Length = 0;
    }
    memcpy(reflect.Data, data, size_t(reflect.Length));
    const NetCmdPushPort* port = NetCmd_GetPushPort();
    if (r != 1 || port == nullptr || port->pushReceived(&reflect) == 0) {
        DebugLog("Refuse to accept PartySessionReflectData %d", sessionId);
    }
}

} // namespace

void CNetRequestQueue::HandlePush()
{
    if (m_pLink == nullptr || m_pLink->HasReply(0) != 1) {
        return;
    }
    const int code = m_pLink->PeekCommand(0);
    if (!m_pLink->IsPushAccepted()) {
        // While pushes are not accepted they are discarded one per update, not kept for later.
        m_pLink->Cancel(0);
        return;
    }
    switch (code) {
    case NETCODE_WALL: TakeWallMessage(m_pLink, m_WallMsg); break;
    case NETCODE_PARTY_REPORT: TakeReport(m_pLink); break;
    case NETCODE_REFLECT:
    case NETCODE_REFLECT_ZIPPED: TakeReflect(m_pLink, code); break;
    default:
        // Nothing else here takes pushes (84, 85, 87, 90, 97, 99 and 101 included): left queued
        // they would hold up every push behind them.
        m_pLink->Cancel(0);
        break;
    }
}

// --- typed wrappers -------------------------------------------------------------------------

namespace {
int32_t GenreSlot(int32_t n)
{
    if (n < 0 || n > 7) {
        DebugLog("This value is out of range!! %d, %d, %d", n, 0, 7);
        return 0;
    }
    return n;
}
} // namespace

int32_t NetCmd_RequestUpdateCardUserData(void* record)
{
    return NetCmd_Queue(NETREQ_UPDATE_CARDUSERDATA, record, NETITEM_PLAIN);
}
int32_t NetCmd_RequestCommitUserRankData(void* record)
{
    return NetCmd_Queue(NETREQ_COMMIT_USERRANKDATA, record, NETITEM_PLAIN);
}
int32_t NetCmd_RequestCommitCardData(void* record)
{
    return NetCmd_Queue(NETREQ_COMMIT_CARDDATA, record, NETITEM_PLAIN);
}
int32_t NetCmd_RequestCommitGenreData(void* record, int32_t n)
{
    // The slot is an offset from the first genre kind, not the number in a kind's name: slot 3
    // gives kind 15, which is named COMMIT_USERGENREDATA5. An n of 8 is taken as 0 and gives kind
    // 12.
    return NetCmd_Queue(NETREQ_COMMIT_USERGENREDATA1 + GenreSlot(n), record, NETITEM_PLAIN);
}
int32_t NetCmd_RequestUpdateGenreData(void* record, int32_t n)
{
    return NetCmd_Queue(NETREQ_UPDATE_USERGENREDATA1 + GenreSlot(n), record, NETITEM_PLAIN);
}
// Without a record there is no status word, so the return value is all the caller learns.
int32_t NetCmd_RequestCleanup() { return NetCmd_Queue(NETREQ_CLEANUP, nullptr, NETITEM_OBJ); }
int32_t NetCmd_RequestSendWall(void* entry) { return NetCmd_Queue(NETREQ_SEND_WALL2, entry, NETITEM_OBJ); }
