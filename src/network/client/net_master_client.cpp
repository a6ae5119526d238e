// net_master_client.cpp -- CNetMasterClient: the cabinet's TCP client of the store master
#include "network/client/net_master_client.h"

#include <cstring>

#include "network/system/net_logging.h"
#include "network/system/net_pack.h"

namespace {
const char kSrc[] = "network/client/net_master_client.cpp";
} // namespace

// The cancellation list gets its full KICKED_MAX entries here and never grows; m_iKickedCount says
// how many from the front are in use.
CNetMasterClient::CNetMasterClient(int enumPort)
    : m_readerLock(kSrc), m_writerLock(kSrc), m_replyLock(kSrc), m_pushLock(kSrc), m_counterLock(kSrc),
      m_kickedLock(kSrc), m_reader(STREAM_BUFFER), m_writer(STREAM_BUFFER), m_pKicked(new Kicked[KICKED_MAX]),
      m_iEnumPort(enumPort)
{
}

// A subclass that overrides Process or another handler must stop the thread in its own destructor,
// because its part of the object is already destroyed when control arrives here.
CNetMasterClient::~CNetMasterClient()
{
    // The thread calls our handlers: it must be gone before the members are.
    if (IsRunning()) {
        Stop();
    }
    delete[] m_pKicked;
}

// --- sending --------------------------------------------------------------------------------

int CNetMasterClient::PostV(uint16_t sendId, const char* layout, va_list ap)
{
    uint8_t msg[NET_MSG_MAX] = {};
    // The cabinet number is cut to its low byte, so -1 goes out as 255. PackVap then works on the
    // same buffer, and its count includes the header: a message without a body is 9 bytes.
    NetMsgHeaderOf(msg)->Set(sendId, NET_ARCADE_ANY, uint8_t(m_iCabinet.load()), NET_ARCADE_ANY, NET_CABINET_ANY);
    int n = PackVap(msg, sizeof(msg), layout, ap);
    if (n < 0) {
        NetLogPrint("SEND: LAYOUT %s DOES NOT PACK", layout);
        return 0;
    }
    // Packing needed no lock because the buffer is local; only the hand-over to the shared writer
    // does.
    NET_EXCLUSIVE(m_writerLock);
    if (!m_writer.PutPacket(msg, n)) {
        return 0;
    }
    Wake(); // it leaves on the thread's next pass
    return 1;
}

// Unlike SendV this does not ask IsConnected. The connection thread uses it for its own messages,
// the hello and the keep-alive.
int CNetMasterClient::Post(uint16_t sendId, const char* layout, ...)
{
    va_list ap;
    va_start(ap, layout);
    int ok = PostV(sendId, layout, ap);
    va_end(ap);
    return ok;
}

int CNetMasterClient::SendV(int* sendId, const char* layout, va_list ap)
{
    // A message queued while the link is down would be cleared by the next connect, never sent.
    if (!IsConnected()) {
        return 0;
    }
    // An id is used up even when PostV then fails, but the caller's variable is written only on
    // success.
    uint16_t id = sendId != nullptr ? uint16_t(NextSendId()) : 0;
    if (!PostV(id, layout, ap)) {
        return 0;
    }
    if (sendId != nullptr) {
        *sendId = id;
    }
    return 1;
}

int CNetMasterClient::Send(int* sendId, const char* layout, ...)
{
    va_list ap;
    va_start(ap, layout);
    int ok = SendV(sendId, layout, ap);
    va_end(ap);
    return ok;
}

// --- send ids and cancellations -------------------------------------------------------------

bool CNetMasterClient::IsKickedLocked(uint16_t sendId) const
{
    for (int i = 0; i < m_iKickedCount; ++i) {
        if (m_pKicked[i].sendId == sendId) {
            return true;
        }
    }
    return false;
}

// The caller holds m_kickedLock exclusively and passes an index below the count. Shifting keeps
// the rest in the order they were added, so index 0 stays the one Cancel evicts.
void CNetMasterClient::RemoveKickedLocked(int index)
{
    for (int i = index; i + 1 < m_iKickedCount; ++i) {
        m_pKicked[i] = m_pKicked[i + 1];
    }
    m_iKickedCount--;
}

int CNetMasterClient::NextSendId()
{
    uint16_t id;
    {
        NET_EXCLUSIVE(m_counterLock);
        id = m_uSendId;
        // After 65535 comes 1, because 0 marks pushes and must not be given to a request.
        m_uSendId = id == 65535 ? 1 : uint16_t(id + 1);
    }
    // An id that comes round again may still be listed as cancelled. Its entry has to go, or
    // FileMessage would drop the reply to the new request.
    NET_EXCLUSIVE(m_kickedLock);
    for (int i = 0; i < m_iKickedCount; ++i) {
        if (m_pKicked[i].sendId == id) {
            NetLogPrint("SENDID %d OVERWRAP", id);
            RemoveKickedLocked(i);
            break;
        }
    }
    return id;
}

// This is the id the next NextSendId call will return, not the last one handed out.
int CNetMasterClient::GetSendId()
{
    NET_SHARED(m_counterLock);
    return m_uSendId;
}

void CNetMasterClient::SetSendId(unsigned value)
{
    NET_EXCLUSIVE(m_counterLock);
    m_uSendId = (value & 0xFFFF) == 0 ? 1 : uint16_t(value);
}

int CNetMasterClient::Cancel(int sendId)
{
    if (sendId == 0) {
        NET_EXCLUSIVE(m_pushLock);
        if (m_push.GetCount() > 0) {
            m_push.Delete(0);
        }
        return 1;
    }
    // Queue lock, then kicked-list lock: the order the connection thread files replies in.
    NET_EXCLUSIVE(m_replyLock);
    // The search starts afresh after each deletion, since the indexes found before it no longer
    // hold.
    for (int i = FindLocked(m_reply, sendId); i >= 0; i = FindLocked(m_reply, sendId)) {
        m_reply.Delete(i);
    }
    // The reply lock is still held, so no reply can be filed between the deletion above and the
    // entry made below.
    NET_EXCLUSIVE(m_kickedLock);
    for (int i = 0; i < m_iKickedCount; ++i) {
        if (m_pKicked[i].sendId == uint16_t(sendId)) {
            // Cancelling an id again restarts its 120 seconds instead of adding a second entry.
            m_pKicked[i].when.SetTimerNow();
            return 1;
        }
    }
    // After cancelling ids 1 to 300 in turn, 1 to 44 have been evicted and 45 to 300 remain.
    if (m_iKickedCount == KICKED_MAX) {
        RemoveKickedLocked(0); // the oldest is the nearest to expiring anyway
    }
    m_pKicked[m_iKickedCount].sendId = uint16_t(sendId);
    m_pKicked[m_iKickedCount].when.SetTimerNow();
    m_iKickedCount++;
    return 1;
}

// --- receiving ------------------------------------------------------------------------------

int CNetMasterClient::FindLocked(CNetDataHolder& queue, int sendId)
{
    // Queued pushes all carry id 0, so a search for 0 in the push queue stops at index 0, the
    // oldest.
    for (int i = 0; i < queue.GetCount(); ++i) {
        if (NetMsgHeaderOf(queue.GetAddress(i))->GetSendId() == uint16_t(sendId)) {
            return i;
        }
    }
    return -1;
}

// The answer holds only for the moment: the connection thread may clear the queues before the
// caller gets to Recv, which then returns 0.
bool CNetMasterClient::HasReply(int sendId)
{
    NET_SHARED(QueueLockFor(sendId));
    return FindLocked(QueueFor(sendId), sendId) >= 0;
}

int CNetMasterClient::PeekCommand(int sendId)
{
    NET_SHARED(QueueLockFor(sendId));
    CNetDataHolder& queue = QueueFor(sendId);
    int i = FindLocked(queue, sendId);
    // The code byte can be read without a length check because FileMessage queues nothing shorter
    // than NET_MSG_MIN.
    return i < 0 ? -1 : queue.GetAddress(i)[NET_MSG_CODE_OFFSET];
}

int CNetMasterClient::RecvV(int sendId, const char* layout, va_list ap)
{
    uint8_t msg[NET_MSG_MAX];
    int length;
    {
        NET_EXCLUSIVE(QueueLockFor(sendId));
        CNetDataHolder& queue = QueueFor(sendId);
        int i = FindLocked(queue, sendId);
        if (i < 0) {
            return 0;
        }
        length = queue.GetSize(i);
        // The copy fits because Process accepts packets of at most NET_MSG_MAX bytes. Unpacking
        // then runs on the copy, without holding up the connection thread.
        memcpy(msg, queue.GetAddress(i), size_t(length));
        queue.Delete(i);
    }
    const NetMsgHeader* h = NetMsgHeaderOf(msg);
    // Stored before unpacking, so GetLastHeader describes the message even when RecvV returns -1.
    m_iLastDstArcade = h->GetDstArcadeId();
    m_iLastDstCabinet = h->dstCabinet;
    m_iLastSrcArcade = h->GetSrcArcadeId();
    m_iLastSrcCabinet = h->srcCabinet;
    if (!UnPackVap(msg, length, layout, ap)) {
        NetLogPrint("RECV: SENDID %d CODE %d DOES NOT MATCH %s", sendId, msg[NET_MSG_CODE_OFFSET], layout);
        return -1;
    }
    return 1;
}

int CNetMasterClient::Recv(int sendId, const char* layout, ...)
{
    va_list ap;
    va_start(ap, layout);
    int got = RecvV(sendId, layout, ap);
    va_end(ap);
    return got;
}

int CNetMasterClient::GetLastHeader(int* dstArcade, int* dstCabinet, int* srcArcade, int* srcCabinet)
{
    if (dstArcade) {
        *dstArcade = m_iLastDstArcade;
    }
    if (dstCabinet) {
        *dstCabinet = m_iLastDstCabinet;
    }
    if (srcArcade) {
        *srcArcade = m_iLastSrcArcade;
    }
    if (srcCabinet) {
        *srcCabinet = m_iLastSrcCabinet;
    }
    return 1;
}

// --- connection thread ----------------------------------------------------------------------

int32_t CNetMasterClient::QueryCabinetNumber()
{
    char host[TEXT_SIZE];
    GetHostName(host, sizeof(host));
    // This compares text only; another spelling of the local machine, such as localhost, goes
    // through the query.
    if (strcmp(host, "127.0.0.1") == 0) {
        return 1; // the store master runs on this machine
    }
    char mac[TEXT_SIZE];
    GetMacAddress(mac, sizeof(mac));
    CNetEnumStr query(host, m_iEnumPort);
    query.SetQuery(mac);
    while (query.GetState() != NET_QUERY_DONE) {
        query.Poll();
        // A failed send leaves the query waiting for a reply that never comes.
        if ((query.GetState() == NET_QUERY_WAIT && !query.HasQuery()) || IsStopRequested()) {
            return -1;
        }
        Pause(); // the answer is looked for once a pass interval; Stop ends the pause
    }
    int32_t number = -1;
    query.GetResult(&number);
    return number;
}

void CNetMasterClient::OnConnect(int socket)
{
    {
        NET_EXCLUSIVE(m_readerLock);
        m_reader.Start(socket, 0);
        m_reader.Reset();
        m_lastRecv.SetTimerNow();
    }
    {
        NET_EXCLUSIVE(m_writerLock);
        m_writer.Start(socket, 0);
        m_writer.Clear();
        m_lastSend.SetTimerNow();
    }
    ClearExchange();
    // The number must be stored before the hello is posted, since PostV reads it for the header.
    // The query blocks this thread, and its duration counts towards the silence limit because
    // m_lastRecv is already set.
    m_iCabinet.store(QueryCabinetNumber());
    Post(0, NET_LAYOUT_HEADER "1EL", m_iCabinet.load());
}

// The cabinet number and the send id counter are kept across a lost link.
void CNetMasterClient::OnDisconnect()
{
    {
        NET_EXCLUSIVE(m_readerLock);
        m_reader.Reset();
    }
    {
        NET_EXCLUSIVE(m_writerLock);
        m_writer.Clear();
    }
    ClearExchange();
}

// Each lock is released before the next is taken, so this cannot clash with the reply-then-kicked
// order used elsewhere.
void CNetMasterClient::ClearExchange()
{
    {
        NET_EXCLUSIVE(m_replyLock);
        m_reply.Clear();
    }
    {
        NET_EXCLUSIVE(m_pushLock);
        m_push.Clear();
    }
    NET_EXCLUSIVE(m_kickedLock);
    m_iKickedCount = 0;
}

void CNetMasterClient::FileMessage(const uint8_t* msg, int length)
{
    if (length < NET_MSG_MIN) {
        NetLogDebug("MASTER: SHORT MESSAGE DROPPED");
        return;
    }
    // Keep-alives are dropped whatever their send id; their bytes have already refreshed
    // m_lastRecv in Process.
    if (msg[NET_MSG_CODE_OFFSET] == NET_CMD_KEEPALIVE) {
        return;
    }
    uint16_t id = NetMsgHeaderOf(msg)->GetSendId();
    if (id == 0) {
        NET_EXCLUSIVE(m_pushLock);
        m_push.Add(msg, length);
        return;
    }
    // Both locks span the check and the Add, or a Cancel in between would leave a cancelled reply
    // queued.
    NET_EXCLUSIVE(m_replyLock);
    NET_EXCLUSIVE(m_kickedLock);
    if (!IsKickedLocked(id)) {
        m_reply.Add(msg, length);
    }
}

// Returning 0 ends the link. Cancellations expire before messages are filed, so a reply taken in
// the pass where its id reaches 120 seconds is kept.
int CNetMasterClient::Process()
{
    // A failed query gives -1, which passes this test; only the number 255 ends the link.
    if (m_iCabinet.load() == CABINET_UNKNOWN) {
        return 0;
    }
    {
        NET_EXCLUSIVE(m_kickedLock);
        // Walking backwards lets removal shift the later entries without any being skipped.
        for (int i = m_iKickedCount - 1; i >= 0; --i) {
            if (NetWholeSecondsSince(m_pKicked[i].when) >= CANCEL_KEEP_SECONDS) {
                RemoveKickedLocked(i);
            }
        }
    }
    {
        NET_EXCLUSIVE(m_readerLock);
        if (m_reader.Poll() > 0) {
            m_lastRecv.SetTimerNow();
        } else if (NetWholeSecondsSince(m_lastRecv) > SILENCE_SECONDS) {
            return 0;
        }
        if (m_reader.GetState() >= NET_STREAM_CLOSED) {
            return 0;
        }
    }
    // Takes every complete message of this pass. The reader lock is released before filing, so it
    // is never held together with a queue lock.
    for (;;) {
        uint8_t msg[NET_MSG_MAX];
        int length = 0;
        int got;
        {
            NET_EXCLUSIVE(m_readerLock);
            got = m_reader.GetPacket(msg, sizeof(msg), &length);
            if (!got && m_reader.GetState() >= NET_STREAM_CLOSED) {
                return 0; // a message longer than any the protocol has: the link is broken
            }
        }
        if (!got) {
            break;
        }
        FileMessage(msg, length);
    }
    bool keepAlive = false;
    {
        NET_EXCLUSIVE(m_writerLock);
        if (m_writer.Poll() > 0) {
            m_lastSend.SetTimerNow();
        } else if (NetWholeSecondsSince(m_lastSend) >= KEEPALIVE_SECONDS) {
            // Restarting the timer now keeps later passes from queuing a second keep-alive before
            // this one has left. Other traffic postpones it too: bytes sent at second 7 move it to
            // second 17.
            m_lastSend.SetTimerNow();
            keepAlive = true;
        }
        if (m_writer.GetState() >= NET_STREAM_CLOSED) {
            return 0;
        }
        if (m_writer.GetHeld() > 0) {
            WaitWritable(); // the rest goes when the socket takes it
        }
    }
    // Posted outside the block above because PostV takes the writer lock itself.
    if (keepAlive) {
        Post(0, NET_LAYOUT_HEADER "0E");
    }
    return 1;
}
