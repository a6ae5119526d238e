// databank_queue.cpp -- the data-bank request queue: enqueue with cancelling, flags, one frame's step
// and the flush
#include "resource/databank_queue.h"

#include "framework/file/vqfileserver.h"
#include "graphics/hydebugtext.h"
#include "graphicscore/jbdebug.h"
#include "host/log/vqlog.h"
#include "resource/databank.h"
#include "resource/internal/databank_mgr.h"

namespace {

// Holds bank requests in a doubly linked list over a fixed pool of nodes, and feeds them one by
// one to DataBankMgr_ProcessRequest. The Req functions pack their arguments into one 32-bit value
// and go through Push, which may cancel an older request instead of adding one. Process takes the
// head off the list as the current request and keeps it until it is finished, while Flush repeats
// this until nothing is left. The free functions work on this single queue and return 0 or do
// nothing when it does not exist.
CDataBankReqQueue* g_queue = nullptr;

// Takes the low half as a signed number: 0x40000005 gives 5 and 0x0000FFFF gives -1.
int32_t Low16(uint32_t value) { return int32_t(int16_t(value & 0xFFFF)); }

} // namespace

// The stack points at nodes inside the same object, so a queue must not be copied or moved in
// memory.
CReqQueue::CReqQueue()
{
    for (int32_t i = 0; i < kNodes; i++) {
        m_nodes[i] = Node{0, 0, 0, nullptr, nullptr};
        m_stack[i] = &m_nodes[i];
    }
}

// Slots of m_stack from m_iUsed upwards hold the free nodes. With 3 nodes taken, the next comes
// from slot 3; with all kNodes taken the result is null.
CReqQueue::Node* CReqQueue::TakeNode() { return m_iUsed < kNodes ? m_stack[m_iUsed++] : nullptr; }

// The node must be off the list and be given back just once, or the same node would be handed out
// twice. The last one returned is the next one taken.
void CReqQueue::GiveNode(Node* node) { m_stack[--m_iUsed] = node; }

void CReqQueue::LinkTail(Node* node)
{
    node->next = nullptr;
    node->prev = m_pTail;
    if (m_pTail != nullptr) {
        m_pTail->next = node;
    } else {
        m_pHead = node;
    }
    m_pTail = node;
}

// Puts the request before all pending ones. It still waits for the current request, which is no
// longer in the list.
void CReqQueue::LinkHead(Node* node)
{
    node->prev = nullptr;
    node->next = m_pHead;
    if (m_pHead != nullptr) {
        m_pHead->prev = node;
    } else {
        m_pTail = node;
    }
    m_pHead = node;
}

// The node must be in the list. For one that is not, both links are null, and the head and tail
// would be cleared, losing all pending requests.
void CReqQueue::Unlink(Node* node)
{
    (node->prev != nullptr ? node->prev->next : m_pHead) = node->next;
    (node->next != nullptr ? node->next->prev : m_pTail) = node->prev;
    node->next = node->prev = nullptr;
}

// Finds the newest match. All 32 bits of the value must agree, so a load with tag or flag bits is
// not found by the bare bank index.
CReqQueue::Node* CReqQueue::FindFromTail(int32_t kind, int32_t subKind, uint32_t value) const
{
    for (Node* n = m_pTail; n != nullptr; n = n->prev) {
        if (n->kind == kind && n->subKind == subKind && n->value == value) {
            return n;
        }
    }
    return nullptr;
}

CReqQueue::Node* CReqQueue::FindFromHead(int32_t kind, int32_t subKind, uint32_t value) const
{
    for (Node* n = m_pHead; n != nullptr; n = n->next) {
        if (n->kind == kind && n->subKind == subKind && n->value == value) {
            return n;
        }
    }
    return nullptr;
}

// Empties the pending list and returns how many requests were dropped. A request that Process has
// already taken off the list is not touched.
int32_t CReqQueue::Clear()
{
    int32_t n = 0;
    while (Node* node = m_pHead) {
        Unlink(node);
        GiveNode(node);
        n++;
    }
    return n;
}

void CDataBankReqQueue::RemoveFlags(int32_t index)
{
    for (Node* n = m_pTail; n != nullptr;) {
        // The neighbour is read first because Unlink clears the node's links.
        Node* prev = n->prev;
        if (n->kind == DATABANK_REQ_FLAG && Low16(n->value) == index) {
            Unlink(n);
            GiveNode(n);
        }
        n = prev;
    }
}

// Drops pending loads by bank or by group, and all of them for any other selector. A load already
// running is not in the list and goes on.
void CDataBankReqQueue::RemoveLoads(int32_t which, int32_t key)
{
    for (Node* n = m_pHead; n != nullptr;) {
        Node* next = n->next;
        if (n->kind == DATABANK_REQ_DATABNK && n->subKind == DATABANK_LOAD) {
            const int32_t b = Low16(n->value);
            const bool match =
                which == kByBank ? b == key : (which == kByGroup ? DataBankMgr_GetBankGroup(b) == key : true);
            if (match) {
                Unlink(n);
                GiveNode(n);
            }
        }
        n = next;
    }
}

// Returns 1 when the request met its pending opposite and both vanished, and 0 otherwise, even
// when a full pool refused it. For example a release with value 5 removes a waiting load with
// value 5 and is not queued itself.
int32_t CDataBankReqQueue::Push(int32_t kind, int32_t subKind, int32_t value, int32_t cancel, int32_t atHead)
{
    if (kind == DATABANK_REQ_FLAG && cancel) {
        // Older requests for the same flag index go whatever their value, so the newest one
        // replaces them.
        RemoveFlags(Low16(uint32_t(value)));
    } else if (cancel && (subKind == DATABANK_LOAD || subKind == DATABANK_RELEASE)) {
        const int32_t opposite = subKind == DATABANK_LOAD ? DATABANK_RELEASE : DATABANK_LOAD;
        if (Node* n = FindFromTail(kind, opposite, uint32_t(value))) {
            Unlink(n);
            GiveNode(n);
            return 1;
        }
    }
    Node* node = TakeNode();
    if (node == nullptr) {
        // Nothing else would ever give a node back while the caller waits: refuse it.
        VqPrint("databank queue full: request %d/%d (%08x) refused\n", kind, subKind, uint32_t(value));
        return 0;
    }
    node->kind = kind;
    node->subKind = subKind;
    node->value = uint32_t(value);
    if (atHead) {
        LinkHead(node);
    } else {
        LinkTail(node);
    }
    return 0;
}

int32_t CDataBankReqQueue::ReqFlag(int32_t index, int32_t value, int32_t replace)
{
    // The value goes in the upper half and the index in the lower: index 3 with value -1 becomes
    // 0xFFFF0003, which Process takes apart again with sign. Values beyond 16 bits are cut.
    return Push(DATABANK_REQ_FLAG, 1, int32_t((uint32_t(value) << 16) | (uint32_t(index) & 0xFFFF)), replace, 0);
}

int32_t CDataBankReqQueue::ReqLoadIndex(int32_t bank, uint32_t tag, int32_t flag)
{
    // Bits 0 to 15 hold the bank, 16 to 27 the tag and 30 the model flag. Bank 5 with tag 2 and
    // the flag set gives 0x40020005.
    const uint32_t value = (uint32_t(bank) & 0xFFFF) | ((tag & 0xFFF) << 16) | (flag != 0 ? 1u << 30 : 0);
    return Push(DATABANK_REQ_DATABNK, DATABANK_LOAD, int32_t(value), 1, 0);
}

// In mode 0 a pending load is simply withdrawn, and a release is queued only if there was none to
// withdraw. Another mode goes into bits 28 and 29 and is queued either way: bank 5 with mode 1
// gives 0x10000005, which frees the bank whatever its count.
int32_t CDataBankReqQueue::ReqFreeIndex(int32_t bank, int32_t mode)
{
    const int32_t before = GetUsedCount();
    RemoveLoads(kByBank, bank);
    const bool removed = GetUsedCount() != before;
    if (mode != 0) {
        Push(DATABANK_REQ_DATABNK, DATABANK_RELEASE, int32_t((uint32_t(bank) & 0xFFFF) | ((uint32_t(mode) & 3) << 28)),
             1, 0);
    } else if (!removed) {
        Push(DATABANK_REQ_DATABNK, DATABANK_RELEASE, int32_t(uint32_t(bank) & 0xFFFF), 1, 0);
    }
    return 0;
}

int32_t CDataBankReqQueue::ReqFreeGroup(int32_t group)
{
    RemoveLoads(kByGroup, group);
    // A negative group still withdraws its pending loads but queues no release.
    if (group >= 0) {
        Push(DATABANK_REQ_DATABNK, DATABANK_RELEASE_GROUP, group, 1, 0);
    }
    return 0;
}

int32_t CDataBankReqQueue::ReqFreeAll()
{
    RemoveLoads(kAll, 0);
    Push(DATABANK_REQ_DATABNK, DATABANK_RELEASE_ALL, 0, 1, 0);
    return 0;
}

int32_t CDataBankReqQueue::ReqGarbageCollection() { return Push(DATABANK_REQ_GARBAGECOLLECTION, 1, 0, 1, 0); }

// Returns 2 while the current request needs more calls, 1 when one finished with work done, and 0
// when the queue ran empty. Requests that answer 0 are followed by the next in the same call, so
// cheap ones do not cost a frame each.
int32_t CDataBankReqQueue::Process()
{
    if (m_pCurrent == nullptr) {
        m_pCurrent = m_pHead;
        if (m_pCurrent == nullptr) {
            return 0;
        }
        Unlink(m_pCurrent);
    }
    for (;;) {
        Node* n = m_pCurrent;
        int32_t r = 0;
        if (n->kind == DATABANK_REQ_DATABNK) {
            const int32_t request[2] = {n->subKind, int32_t(n->value)};
            r = DataBankMgr_ProcessRequest(request);
        } else if (n->kind == DATABANK_REQ_FLAG) {
            SetFlag(Low16(n->value), int32_t(int16_t(n->value >> 16)));
            r = 1;
        } else if (n->kind == DATABANK_REQ_GARBAGECOLLECTION) {
            if (DataBankMgr_Hooks().emptyHook != nullptr) {
                DataBankMgr_Hooks().emptyHook(8);
            }
            r = 1;
        }
        if (r == 2) {
            return 2;
        }
        GiveNode(n);
        // The next request leaves the list at once, even if this call returns before running it.
        // From then on RemoveLoads and Push can no longer cancel it.
        m_pCurrent = m_pHead;
        if (m_pCurrent != nullptr) {
            Unlink(m_pCurrent);
        }
        if (r == 1) {
            return 1;
        }
        if (m_pCurrent == nullptr) {
            return 0;
        }
    }
}

// Blocks until the current and all pending requests are done. The file server has to run between
// the steps, through the service tick or directly, or a load waiting for its file would keep this
// loop going without end.
int32_t CDataBankReqQueue::Flush()
{
    const DataBankHooks& hooks = DataBankMgr_Hooks();
    if (hooks.frameTimerHold != nullptr) {
        hooks.frameTimerHold();
    }
    while (m_pCurrent != nullptr || m_pHead != nullptr) {
        if (Process() != 0) {
            if (hooks.serviceTick != nullptr) {
                hooks.serviceTick(0);
            } else {
                VqFileServerUpdate();
            }
        }
    }
    return 0;
}

void CDataBankReqQueue::DrawQueue() const
{
    constexpr int32_t kLines = 33;
    if (m_pCurrent == nullptr) {
        return;
    }
    // Without a saved state (the frame buffer is full) there is nothing of ours to restore.
    const int32_t saved = HyDebugPushSettings();
    // The current request is off the pending list, so the walk goes on at its head.
    const Node* n = m_pCurrent;
    // The current node has null links, so the walk steps from it to the pending head by hand. That
    // shows the current request and up to 32 pending ones.
    for (int32_t i = 0; i < kLines && n != nullptr; i++, n = n == m_pCurrent ? m_pHead : n->next) {
        HySetDebugColor(n->subKind == DATABANK_RELEASE ? 0xFFFF0000u : 0xFFFFFFFFu);
        switch (n->kind) {
        case DATABANK_REQ_DATABNK: jbDebugLog("DATABNK: %s(%d)\n", "", Low16(n->value)); break;
        case DATABANK_REQ_FLAG: jbDebugLog("FLAG\n"); break;
        case DATABANK_REQ_GARBAGECOLLECTION: jbDebugLog("GARBAGECOLLECTION\n"); break;
        default: break;
        }
    }
    if (saved) {
        HyDebugPopSettings();
    }
}

// ---- the free functions on the one queue ----

CDataBankReqQueue* DataBankMgr_CreateQueue()
{
    // An existing queue is deleted along with its pending requests, so pointers returned by
    // earlier calls are stale afterwards.
    delete g_queue;
    g_queue = new CDataBankReqQueue;
    return g_queue;
}

void DataBankMgr_DestroyQueue()
{
    delete g_queue;
    g_queue = nullptr;
}

int32_t DataBankMgr_Push(CDataBankReqQueue* queue, int32_t kind, int32_t subKind, int32_t value, int32_t cancel,
                         int32_t atHead)
{
    return queue != nullptr ? queue->Push(kind, subKind, value, cancel, atHead) : 0;
}

int32_t DataBankMgr_ReqLoadIndex(int32_t bank, uint32_t tag, int32_t flag)
{
    if (g_queue == nullptr || bank < 0 || bank >= DataBankMgr_GetBankCount()) {
        return 0;
    }
    return g_queue->ReqLoadIndex(bank, tag, flag);
}

int32_t DataBankMgr_ReqLoad(const char* bankName, uint32_t tag, int32_t flag)
{
    return DataBankMgr_ReqLoadIndex(DataBankMgr_FindBank(bankName), tag, flag);
}

// Banks that are already loaded are skipped, so their reference counts do not rise.
void DataBankMgr_ReqLoadGroup(int32_t group)
{
    for (int32_t i = 0; i < DataBankMgr_GetBankCount(); i++) {
        if (DataBankMgr_GetBankGroup(i) == group && !DataBankMgr_IsLoadedIndex(i)) {
            DataBankMgr_ReqLoadIndex(i, 0, DataBankMgr_GetBankModelFlag(i));
        }
    }
}

// The flush runs every request queued before this one too, and it runs even when the bank index is
// out of range.
int32_t DataBankMgr_ReqFreeIndex(int32_t bank, int32_t mode)
{
    if (g_queue != nullptr && bank >= 0 && bank < DataBankMgr_GetBankCount()) {
        g_queue->ReqFreeIndex(bank, mode);
    }
    return DataBankMgr_Flush();
}

int32_t DataBankMgr_ReqFree(const char* bankName, int32_t mode)
{
    return DataBankMgr_ReqFreeIndex(DataBankMgr_FindBank(bankName), mode);
}

int32_t DataBankMgr_ReqFreeGroup(int32_t group)
{
    if (g_queue != nullptr) {
        g_queue->ReqFreeGroup(group);
    }
    return DataBankMgr_Flush();
}

int32_t DataBankMgr_ReqFreeAll()
{
    if (g_queue != nullptr) {
        g_queue->ReqFreeAll();
    }
    return DataBankMgr_Flush();
}

int32_t DataBankMgr_ReqFlag(int32_t index, int32_t value, int32_t replace)
{
    return g_queue != nullptr ? g_queue->ReqFlag(index, value, replace) : 0;
}

void DataBankMgr_SetFlag(int32_t index, int32_t value)
{
    if (g_queue != nullptr) {
        g_queue->SetFlag(index, value);
    }
}

int32_t DataBankMgr_GetFlag(int32_t index) { return g_queue != nullptr ? g_queue->GetFlag(index) : 0; }

int32_t DataBankMgr_ReqGarbageCollection() { return g_queue != nullptr ? g_queue->ReqGarbageCollection() : 0; }

// Process has no branch for this kind, so the request does nothing when its turn comes and the
// next one follows in the same call.
int32_t DataBankMgr_ReqNop(int32_t value)
{
    return (g_queue != nullptr && value >= 0) ? g_queue->Push(DATABANK_REQ_NONE, 2, value, 1, 0) : 0;
}

int32_t DataBankMgr_Req(int32_t kind, int32_t subKind, int32_t value, int32_t atHead)
{
    return (g_queue != nullptr && value >= 0) ? g_queue->Push(kind, subKind, value, 1, atHead) : 0;
}

// The list ends at the first record with kind 0. Records with a negative value are skipped, and a
// nonzero subKind replaces the one in each record.
int32_t DataBankMgr_ReqList(const DataBankReqRecord* records, int32_t subKind)
{
    if (g_queue == nullptr || records == nullptr) {
        return 0;
    }
    for (const DataBankReqRecord* r = records; r->kind != 0; r++) {
        if (r->value >= 0) {
            g_queue->Push(r->kind, subKind != 0 ? subKind : r->subKind, r->value, 1, 0);
        }
    }
    return 0;
}

int32_t DataBankMgr_Process() { return g_queue != nullptr ? g_queue->Process() : 0; }

int32_t DataBankMgr_Flush() { return g_queue != nullptr ? g_queue->Flush() : 0; }

int32_t DataBankMgr_GetUsedCount() { return g_queue != nullptr ? g_queue->GetUsedCount() : 0; }
