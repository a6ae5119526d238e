// databank_queue.h -- the data-bank request queue: 512 nodes on a free stack, a pending list, the
// request being carried out and 32 flag words
#pragma once

#include <cstdint>

enum {
    DATABANK_REQ_NONE = 1,
    DATABANK_REQ_DATABNK = 2,
    DATABANK_REQ_FLAG = 3,
    DATABANK_REQ_GARBAGECOLLECTION = 5,
};
// Sub-kinds of DATABNK.
enum { DATABANK_LOAD = 1, DATABANK_RELEASE = 2, DATABANK_RELEASE_GROUP = 3, DATABANK_RELEASE_ALL = 4 };

class CReqQueue {
public:
    static constexpr int32_t kNodes = 512;
    struct Node {
        int32_t kind;
        int32_t subKind;
        uint32_t value;
        Node* next;
        Node* prev;
    };

    CReqQueue();
    virtual ~CReqQueue() = default;
    CReqQueue(const CReqQueue&) = delete;
    CReqQueue& operator=(const CReqQueue&) = delete;

    Node* TakeNode(); // null when all are in use
    void GiveNode(Node* node);
    void LinkTail(Node* node);
    void LinkHead(Node* node);
    void Unlink(Node* node);
    Node* After(Node* node) const { return node != nullptr ? node->next : m_pHead; }
    Node* FindFromTail(int32_t kind, int32_t subKind, uint32_t value) const;
    Node* FindFromHead(int32_t kind, int32_t subKind, uint32_t value) const;
    // Every pending request back to the free stack; their number.
    int32_t Clear();
    int32_t GetUsedCount() const { return m_iUsed; }
    Node* GetHead() const { return m_pHead; }
    Node* GetCurrent() const { return m_pCurrent; }

protected:
    Node m_nodes[kNodes];
    Node* m_stack[kNodes];
    int32_t m_iUsed = 0;
    Node* m_pHead = nullptr;
    Node* m_pTail = nullptr;
    Node* m_pCurrent = nullptr;
};

class CDataBankReqQueue : public CReqQueue {
public:
    static constexpr int32_t kFlags = 32;

    int32_t Push(int32_t kind, int32_t subKind, int32_t value, int32_t cancel, int32_t atHead);
    int32_t ReqFlag(int32_t index, int32_t value, int32_t replace);
    int32_t ReqLoadIndex(int32_t bank, uint32_t tag, int32_t flag);
    int32_t ReqFreeIndex(int32_t bank, int32_t mode);
    // The member forms of the group release and the release of all do not flush.
    int32_t ReqFreeGroup(int32_t group);
    int32_t ReqFreeAll();
    int32_t ReqGarbageCollection();
    int32_t Process();
    int32_t Flush();
    int32_t GetFlag(int32_t index) const { return m_flags[FlagWord(index)]; }
    void SetFlag(int32_t index, int32_t value) { m_flags[FlagWord(index)] = value; }
    // Removes the pending loads of one bank, of the banks of one group, or all.
    enum { kByBank, kByGroup, kAll };
    void RemoveLoads(int32_t which, int32_t key);
    void RemoveFlags(int32_t index);
    // Prints the current request and up to 32 pending ones after it through the graphics debug
    // log, release requests in their own colour; nothing when no request is current.
    void DrawQueue() const;

private:
    static int32_t FlagWord(int32_t index) { return (index < 0 || index >= kFlags) ? 0 : index; }
    int32_t m_flags[kFlags] = {};
};
