// netrequest.h -- CNetRequestQueue: the one dispatcher between the game's requests and the link
//
// Callers queue a request kind with the address of a record they own and poll its first word,
// the status word: 0 queued or under way, 1 done, 2 more parts of the reply to come, -1 failed.
// Once per frame the store-master link runs Update: every queued item goes to the first free slot
// of its protocol (80 of each), every slot is polled, one pushed message is taken and the in-store
// message manager runs. The caller keeps the record alive and in place until the status word has
// left 0 and 2, or until it cancelled the request.
#pragma once

#include <cstdint>

#include "app/misc/stopwatch.h"
#include "netcmd/netlink.h"
#include "netcmd/wallmsg.h"

struct NetMsgDef;
struct NetMsgCall;

// One request of either protocol: modes 0 free, 1 waiting for the reply, 2 ending.
class CNetRequestSlotBase {
public:
    int IsFree() const { return m_iUse == 0 ? 1 : 0; }
    void Update();
    // Frees the slot at once when it serves that record, dropping the replies of its send id;
    // the status word is not written.
    void Detach(const void* record);
    void Reset();
    void SetLink(CNetRequestLink* link) { m_pLink = link; }
    int32_t GetSendId() const { return m_iSid; }

protected:
    // base: the time limit in seconds of the protocol.
    explicit CNetRequestSlotBase(int32_t baseLimit) : m_iBaseLimit(baseLimit) {}
    // Takes the request and sends its message; the link's result.
    int SendRequest(int32_t kind, void* record);
    void SetStatus(int32_t value)
    {
        if (m_pResult != nullptr) {
            m_pResult[0] = value;
        }
    }
    void End();

    int32_t m_iMode = 0;
    int32_t m_iNextMode = 0;
    int32_t m_iPrevMode = 0;
    uint8_t m_bModeChange = 0;
    int32_t m_iUse = 0;
    int32_t m_iSid = -1;
    int32_t m_iCmd = 0;
    int32_t m_iTimeLimit = 0;
    CTimer m_Timer;
    int32_t* m_pResult = nullptr;
    CNetRequestLink* m_pLink = nullptr;

private:
    void Recv();
    void Drop();
    // The message call of the request being served.
    void PrepareCall(NetMsgCall& call) const;
    const int32_t m_iBaseLimit;
    const NetMsgDef* m_pDef = nullptr;
};

// Protocol 1: kinds 0-83, 20 seconds (PARTY_JOIN: 20 plus its four member times).
class CNetRequestSlot : public CNetRequestSlotBase {
public:
    CNetRequestSlot() : CNetRequestSlotBase(20) {}
    int Send(int32_t kind, void* record);
};

// Protocol 2: kinds 84-157, 30 seconds (the party join and the bind id: 20 plus their six stage
// times); replies may come in several parts.
class CNetRequestSlot2 : public CNetRequestSlotBase {
public:
    CNetRequestSlot2() : CNetRequestSlotBase(30) {}
    int Send(int32_t kind, void* record);
};

class CNetRequestQueue {
public:
    static constexpr int32_t CAPACITY = 100;
    static constexpr int32_t SLOTS = 80;

    struct Item {
        int32_t Length; // 16: words 0-3
        int32_t Type;   // 22, 14, 6 or 2; the 2 bit marks it for dispatch
        int32_t Kind;
        void* Param; // the caller's record or null
        int32_t Unused[19];
    };
    static_assert(sizeof(Item) == 23 * 4);

    CNetRequestQueue();
    void SetLink(CNetRequestLink* link);

    // 1 queued, the status word 0; 0 the ring is full ("WriteCheckError  %d,%d,%d,%d"), the
    // status word -1.
    int PushType22(int32_t kind, void* record) { return Push(22, kind, record); }
    int PushType14(int32_t kind, void* record) { return Push(14, kind, record); }
    int PushType6(int32_t kind, void* record) { return Push(6, kind, record); }
    int PushType2(int32_t kind, void* record) { return Push(2, kind, record); }
    int Push(int32_t type, int32_t kind, void* record);

    void Update();
    // Drops queued items of that kind and record, and frees every slot serving the record.
    void Cancel(int32_t kind, const void* record);
    // Drops every queued item and frees every slot.
    void Reset();
    // Takes at most one pushed message.
    void HandlePush();

    int32_t GetQueuedCount() const { return (m_iWrite - m_iRead + CAPACITY) % CAPACITY; }
    const CNetRequestSlot& GetSlot(int i) const { return m_Slot[i]; }
    const CNetRequestSlot2& GetSlot2(int i) const { return m_Slot2[i]; }
    CWallMsgMgr& GetWallMsg() { return m_WallMsg; }

private:
    void Dispatch(const Item& item);

    Item m_Ring[CAPACITY];
    int32_t m_iWrite = 0;
    int32_t m_iRead = 0;
    int32_t m_iCapacity = CAPACITY;
    CNetRequestSlot m_Slot[SLOTS];
    CNetRequestSlot2 m_Slot2[SLOTS];
    CWallMsgMgr m_WallMsg;
    CNetRequestLink* m_pLink = nullptr;
};

// Typed wrappers over the network manager's entry points; each answers what it answers.
int32_t NetCmd_RequestUpdateCardUserData(void* record);
int32_t NetCmd_RequestCommitUserRankData(void* record);
int32_t NetCmd_RequestCommitCardData(void* record);
// Genre slot n 0-7 (a slot outside is logged and taken as 0).
int32_t NetCmd_RequestCommitGenreData(void* record, int32_t n);
int32_t NetCmd_RequestUpdateGenreData(void* record, int32_t n);
int32_t NetCmd_RequestCleanup();
int32_t NetCmd_RequestSendWall(void* entry);
