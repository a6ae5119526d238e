// net_master_client.h -- CNetMasterClient: the cabinet's TCP client of the store master
//
// Its connection thread receives framed messages (net_stream_io.h), files replies (send id not 0)
// and pushes (send id 0) in two queues, sends a keep-alive after 10 s without sending, and ends
// the link after more than 40 s without a received byte. The game's main thread sends requests
// and collects replies by send id. Messages: net_msg_header.h; bodies: net_pack.h.
//   hello (sent on every connect)  NET_LAYOUT_HEADER "1EL"  send id 0, body the cabinet number
//   keep-alive                     NET_LAYOUT_HEADER "0E"   send id 0, 9 bytes
#pragma once

#include <atomic>
#include <cstdarg>
#include <cstdint>

#include "network/client/net_connect_thread.h"
#include "network/system/net_arcade_misc.h"
#include "network/system/net_data_holder.h"
#include "network/system/net_lock.h"
#include "network/system/net_msg_header.h"
#include "network/system/net_stream_io.h"
#include "network/system/net_time.h"

constexpr int NET_MASTER_PORT = 30035;
constexpr int NET_MASTER_CONNECT_TIMEOUT = 20;

class CNetMasterClient : public CNetConnectThread {
public:
    static constexpr int STREAM_BUFFER = 65536;
    static constexpr int KEEPALIVE_SECONDS = 10;
    static constexpr int SILENCE_SECONDS = 40; // the link ends after more than this
    static constexpr int CANCEL_KEEP_SECONDS = 120;
    static constexpr int KICKED_MAX = 256;
    static constexpr int32_t CABINET_UNKNOWN = 255;

    // enumPort: where the cabinet-number query goes (the store's port unless a test names one).
    explicit CNetMasterClient(int enumPort = NET_ENUM_STR_PORT);
    ~CNetMasterClient() override;

    // Main thread. 1 when the message was queued for sending; 0 while the link is not up, when
    // the layout does not pack into NET_MSG_MAX bytes or the writer has no room. With a
    // sendId pointer a new send id is allocated and stored through it on success; without, 0.
    int SendV(int* sendId, const char* layout, va_list ap);
    int Send(int* sendId, const char* layout, ...);
    // Takes the oldest push (send id 0) or the first reply with the send id, stores its header as
    // the last header and unpacks its body. 1 taken; 0 none queued; -1 taken but its body does not
    // match the layout (the outputs hold neutral values).
    int RecvV(int sendId, const char* layout, va_list ap);
    int Recv(int sendId, const char* layout, ...);
    bool HasReply(int sendId);
    // The command code of that message, or -1.
    int PeekCommand(int sendId);
    // Id not 0: drops its queued replies and drops later ones for CANCEL_KEEP_SECONDS. Id 0:
    // drops the oldest push. 1.
    int Cancel(int sendId);
    int GetLastHeader(int* dstArcade, int* dstCabinet, int* srcArcade, int* srcCabinet);
    int NextSendId();
    int GetSendId();
    // A value whose low 16 bits are 0 stores 1.
    void SetSendId(unsigned value);
    // The cabinet number learned on the last connect (255 before any).
    int32_t GetCabinetNumber() const { return m_iCabinet.load(); }

    // Connection thread.
    void OnConnect(int socket) override;
    void OnDisconnect() override;
    int Process() override;

private:
    struct Kicked {
        uint16_t sendId;
        CNetTimeValue when;
    };

    // Header, pack and hand to the writer; 1 or 0.
    int PostV(uint16_t sendId, const char* layout, va_list ap);
    int Post(uint16_t sendId, const char* layout, ...);
    int32_t QueryCabinetNumber();
    // Drops the replies, pushes and kick count a connection gathered (on connect and on loss).
    void ClearExchange();
    void FileMessage(const uint8_t* msg, int length);
    // Index of the first queued message for the id (in its queue), or -1. Caller holds the lock.
    int FindLocked(CNetDataHolder& queue, int sendId);
    bool IsKickedLocked(uint16_t sendId) const;
    void RemoveKickedLocked(int index);
    CNetDataHolder& QueueFor(int sendId) { return sendId == 0 ? m_push : m_reply; }
    NetRwLock& QueueLockFor(int sendId) { return sendId == 0 ? m_pushLock : m_replyLock; }

    NetRwLock m_readerLock;
    NetRwLock m_writerLock;
    NetRwLock m_replyLock;
    NetRwLock m_pushLock;
    NetRwLock m_counterLock;
    NetRwLock m_kickedLock;
    CNetPacketReader m_reader;
    CNetPacketWriter m_writer;
    CNetDataHolder m_reply;
    CNetDataHolder m_push;
    CNetTimeValue m_lastRecv;
    CNetTimeValue m_lastSend;
    Kicked* m_pKicked;
    int m_iKickedCount = 0;
    int m_iLastDstArcade = 0;
    int m_iLastDstCabinet = 0;
    int m_iLastSrcArcade = 0;
    int m_iLastSrcCabinet = 0;
    uint16_t m_uSendId = 1;
    std::atomic<int32_t> m_iCabinet{CABINET_UNKNOWN};
    int m_iEnumPort;
};
