// iccardwrite.cpp -- everything the manager writes to a held card: the block builder, plain,
// marked and raw writes, the two-card write sequences, the end-of-play save and the reissue
#include <cstring>
#include <vector>

#include "app/config/configmgr.h"
#include "devices/internal/iccardmgr_local.h"
#include "host/log/vqlog.h"

using namespace iccard;

namespace {

uint8_t g_writeBuffer[ICCARD_BLOCK_SIZE];
uint8_t g_blockBuffer[ICCARD_BLOCK_SIZE];
uint8_t g_patternBuffer[ICCARD_BLOCK_SIZE];
IcCardWriteRequest g_request;
int32_t g_iSentSlot = -1;    // the slot of the block in g_request until its result is noted
bool g_bSentMidSave = false; // the block in g_request is a save's, and more of the save follow

// Save.
int32_t g_iSaveState = 0;
int32_t g_iSaveFails = 0;
int32_t g_iSaveStep = 4;
const int32_t* g_saveAnswers = nullptr;
int32_t g_saveCount = 0;
int32_t g_saveAt = 0;
// The blocks of the save under way, written in order (the last is the saved block), and the next.
std::vector<std::vector<uint8_t>> g_savePlan;
size_t g_savePlanAt = 0;
int32_t g_iSaveSlot = -1;

// Reissue.
uint32_t g_uReissueCode = 0;
int32_t g_iCommitState = 0;
int32_t g_iReissueRetries = 0;
uint32_t g_uSavedReaderId = 0;
uint32_t g_uSavedAccess = 0;
bool g_bCommitFailed = false;
uint8_t g_reissueImage[ICCARD_IMAGE_SIZE];

bool SlotOk(int32_t slot) { return slot == 0 || slot == 1; }

int32_t Kind(int32_t type)
{
    switch (type) {
    case 1: return 35;
    case 2: return 36;
    case 3: return 37;
    case 4: return 38;
    default: return 7;
    }
}

int32_t TargetSlot()
{
    if (g_pMgr->m_iSeqMode != 0) {
        return g_pMgr->m_iSeqTarget;
    }
    if (g_iOtherFlag) {
        return SlotOk(g_iSlot) ? 1 - g_iSlot : -1;
    }
    return g_iSlot;
}

// Sends the block buffer to the slot's card; a refusal by the reader ends the write in state 11
// (the lock would otherwise wait in state 3 with the old result).
int32_t SendBlock(int32_t slot, bool midSave = false)
{
    g_pMgr->m_iWriteDone = 0; // until this write has ended well
    g_bSentMidSave = midSave;
    memset(&g_request, 0, sizeof(g_request));
    g_request.count = 1;
    g_request.entry[0].cardId = g_pMgr->m_ReadResult.slot[slot].cardId;
    g_request.entry[0].length = ICCARD_BLOCK_SIZE;
    memcpy(g_request.entry[0].data, g_blockBuffer, ICCARD_BLOCK_SIZE);
    g_pMgr->m_cardKnown[slot] = 0; // until the write is through
    g_iSentSlot = slot;
    const int32_t r = IcCardSerial_RequestWrite(&g_request);
    if (r != 1) {
        g_pMgr->m_iLastResult = ICCD_RET_ERROR;
        g_pMgr->m_iPrevResult = ICCD_RET_ERROR;
        SetState(11, "m_iRWMStat = RWMODULE_CARDLOCK_NG 1 [-100]");
        return 0;
    }
    return 1;
}

int32_t HighestSlot() { return int32_t(g_pMgr->m_ReadResult.count) - 1; }

uint8_t CheckOf(const uint8_t* copy)
{
    uint8_t x = 0;
    for (int32_t i = 0; i < ICCARD_CHECK_BYTE; ++i) {
        x ^= copy[i];
    }
    return x;
}

// The slot a write of the current request goes to, or -1 when it may not start.
int32_t WriteTarget(int32_t force)
{
    if (g_pMgr == nullptr || !SlotOk(g_iSlot)) {
        return -1;
    }
    const int32_t target = TargetSlot();
    if (!SlotOk(target)) {
        return -1;
    }
    const int32_t state = g_pMgr->m_iRWMStat;
    if (!force && (state < 6 || target > HighestSlot() || (state != 6 && state != 7 && state != 11))) {
        return -1;
    }
    return target;
}

void BuildBlock(uint8_t* b, const uint8_t* source, int32_t statusMode, int32_t type, int32_t blank)
{
    uint8_t copy[ICCARD_MIRROR];
    memcpy(copy, source, ICCARD_MIRROR); // the source may be the block buffer itself
    memset(b, 0, ICCARD_BLOCK_SIZE);
    memcpy(b, copy, ICCARD_MIRROR);
    if (statusMode == 0) {
        b[ICCARD_STATUS_BYTE] = 1;
    } else if (statusMode == 1) {
        b[ICCARD_STATUS_BYTE] = 0;
    }
    b[ICCARD_CHECK_BYTE] = CheckOf(b);
    memcpy(b + ICCARD_MIRROR, b, ICCARD_MIRROR);
    const uint8_t k = blank ? 0xFF : uint8_t(Kind(type));
    const uint8_t trailer[8] = {0x00, 0x01, 0x02, 0x03, 0x04, k, 0x06, k};
    memcpy(b + 1976, trailer, 8);
}

// A check byte that no copy made of the first `cut` bytes of `to` and the rest of `from` (the
// states a write from one to the other passes through) can match, or -1 when every value can.
int32_t SealFor(const uint8_t* from, const uint8_t* to)
{
    bool taken[256] = {};
    uint8_t x = CheckOf(from);
    taken[x] = true;
    for (int32_t cut = 0; cut < ICCARD_CHECK_BYTE; ++cut) {
        x = uint8_t(x ^ from[cut] ^ to[cut]);
        taken[x] = true;
    }
    for (int32_t v = 0; v < 256; ++v) {
        if (!taken[v]) {
            return v;
        }
    }
    return -1;
}

// The blocks a save writes, in order, from what the card holds to the saved block. The card
// writes a block front to back, so its first copy is written before the mirror and a write cut
// short leaves a front part new and the rest old. The reader takes the first copy when its check
// byte holds, else the mirror; so the first copy may hold a mix only under a check byte that no
// such mix matches (a seal), and the mirror changes only under a whole first copy:
//   - a mirror that differs from a good first copy is made equal to it first;
//   - the first copy's check byte becomes a seal, and its bytes move to the new ones under seals
//     (at most 200 changed bytes a step leave a byte value free);
//   - the saved block last: its first copy, then the mirror.
std::vector<std::vector<uint8_t>> SavePlan(const uint8_t* card, const uint8_t* saved)
{
    constexpr int32_t kStepBytes = 200;
    std::vector<std::vector<uint8_t>> plan;
    std::vector<uint8_t> cur(card, card + ICCARD_BLOCK_SIZE);
    if (CheckOf(cur.data()) == cur[ICCARD_CHECK_BYTE] && memcmp(&cur[0], &cur[ICCARD_MIRROR], ICCARD_MIRROR) != 0) {
        memcpy(&cur[ICCARD_MIRROR], &cur[0], ICCARD_MIRROR);
        plan.push_back(cur);
    }
    std::vector<uint8_t> data(cur.begin(), cur.begin() + ICCARD_CHECK_BYTE);
    int32_t at = 0;
    while (memcmp(data.data(), saved, ICCARD_CHECK_BYTE) != 0) {
        std::vector<uint8_t> next = data;
        for (int32_t n = 0; at < ICCARD_CHECK_BYTE && n < kStepBytes; ++at) {
            if (next[size_t(at)] != saved[at]) {
                next[size_t(at)] = saved[at];
                ++n;
            }
        }
        memcpy(&cur[0], data.data(), data.size());
        cur[ICCARD_CHECK_BYTE] = uint8_t(SealFor(data.data(), next.data()));
        plan.push_back(cur);
        data = next;
    }
    plan.emplace_back(saved, saved + ICCARD_BLOCK_SIZE);
    return plan;
}

} // namespace

namespace iccard {

void NoteCardsRead()
{
    for (int32_t s = 0; s < 2; ++s) {
        const bool read = s < int32_t(g_pMgr->m_ReadResult.count);
        memcpy(g_pMgr->m_cardBytes[s], g_pMgr->m_ReadResult.slot[s].data, ICCARD_BLOCK_SIZE);
        g_pMgr->m_cardKnown[s] = read ? 1 : 0;
    }
    g_iSentSlot = -1;
}

void NoteWriteResult(int32_t result)
{
    if (g_pMgr == nullptr) {
        return;
    }
    // A save is written once its last block is.
    if (result == ICCD_RET_SUCCESS && !g_bSentMidSave) {
        g_pMgr->m_iWriteDone = 1;
    }
    if (!SlotOk(g_iSentSlot) || result == 0) {
        return;
    }
    if (result == ICCD_RET_SUCCESS) {
        memcpy(g_pMgr->m_cardBytes[g_iSentSlot], g_request.entry[0].data, ICCARD_BLOCK_SIZE);
        g_pMgr->m_cardKnown[g_iSentSlot] = 1;
    }
    g_iSentSlot = -1;
}

} // namespace iccard

int32_t IcCardMgr_StartWrite(const uint8_t* source, int32_t statusMode, int32_t type, int32_t force, int32_t blank)
{
    const int32_t target = source != nullptr ? WriteTarget(force) : -1;
    if (target < 0) {
        return 0;
    }
    BuildBlock(g_blockBuffer, source, statusMode, type, blank);
    SetState(3, "m_iRWMStat = RWMODULE_CARDLOCK_WRT 17");
    return SendBlock(target);
}

int32_t IcCardMgr_WriteData(const uint8_t* source, int32_t length, int32_t statusMode, int32_t blank)
{
    if (g_pMgr == nullptr || length < 0 || length > ICCARD_WRITE_MAX) {
        return 0;
    }
    if (source != nullptr) {
        memset(g_writeBuffer, 0, sizeof(g_writeBuffer));
        memcpy(g_writeBuffer, source, size_t(length));
    }
    return IcCardMgr_StartWrite(g_writeBuffer, statusMode, 0, 0, blank);
}

namespace {
int32_t WriteKind(const uint8_t* source, int32_t length, int32_t type)
{
    if (g_pMgr == nullptr || length < 0 || length > ICCARD_WRITE_MAX) {
        return 0;
    }
    if (source != nullptr) {
        memset(g_writeBuffer, 0, sizeof(g_writeBuffer));
        memcpy(g_writeBuffer, source, size_t(length));
    }
    return IcCardMgr_StartWrite(g_writeBuffer, 3, type, 0, 0);
}
} // namespace

int32_t IcCardMgr_WriteDataKind36(const uint8_t* source, int32_t length) { return WriteKind(source, length, 2); }
int32_t IcCardMgr_WriteDataKind37(const uint8_t* source, int32_t length) { return WriteKind(source, length, 3); }
int32_t IcCardMgr_WriteDataKind(const uint8_t* source, int32_t length, int32_t ordinary)
{
    return WriteKind(source, length, ordinary ? 0 : 4);
}

int32_t IcCardMgr_WriteRaw(const uint8_t* block)
{
    if (g_pMgr == nullptr || !SlotOk(g_iSlot) || block == nullptr) {
        return 0;
    }
    const int32_t slot = g_iOtherFlag ? 1 - g_iSlot : g_iSlot;
    if (slot > HighestSlot()) {
        return 0;
    }
    memmove(g_blockBuffer, block, ICCARD_BLOCK_SIZE);
    SetState(3, "m_iRWMStat RWMODULE_CARDLOCK_WRT 19");
    return SendBlock(slot);
}

uint8_t* IcCardMgr_GetWriteBuffer() { return g_writeBuffer; }
uint8_t* IcCardMgr_GetBlockBuffer() { return g_blockBuffer; }

// ---- write sequences ----

namespace {

void StartSequence(int32_t step, int32_t mode, int32_t retries)
{
    g_pMgr->m_iSeqStep = step;
    g_pMgr->m_iSeqMode = mode;
    g_pMgr->m_iSeqRetries = retries;
}

int32_t OtherSlot() { return SlotOk(g_iSlot) ? 1 - g_iSlot : 1; }

uint8_t* Data(int32_t slot) { return g_pMgr->m_ReadResult.slot[slot].data; }

// Builds and starts the write of an issuing step.
int32_t IssueStep(int32_t step)
{
    CIcCardMgr* m = g_pMgr;
    int32_t r = 0;
    switch (step) {
    case 1: // the old card's data to the new (current) card
        r = IcCardMgr_StartWrite(Data(OtherSlot()), 3, 1, 1, 0);
        break;
    case 4:
        if (m->m_iSeqMode == 0) {
            Put16(Data(OtherSlot()) + 86, uint16_t(g_iSavedRest));
            g_iOtherFlag = 1;
            r = IcCardMgr_StartWrite(Data(OtherSlot()), 3, 1, 1, 0);
            g_iOtherFlag = 0;
        } else {
            Put16(Data(0) + 86, uint16_t(g_iSavedRest));
            m->m_iSeqTarget = 0;
            const int32_t type = m->m_iSeqMode == 1 ? 2 : m->m_iSeqMode == 2 ? 3 : m->m_iSeqMode == 3 ? 0 : 1;
            r = IcCardMgr_StartWrite(Data(0), 3, type, 1, 0);
        }
        break;
    case 7:
        Put16(Data(OtherSlot()) + 86, uint16_t(g_iSavedRest));
        g_iOtherFlag = 1;
        r = IcCardMgr_StartWrite(Data(OtherSlot()), 3, 0, 1, 0);
        g_iOtherFlag = 0;
        break;
    case 10: {
        uint8_t* d = Data(OtherSlot());
        Put16(d + 86, 0);
        Put16(d + 88, uint16_t(m->m_iOldUpdateNum + 1));
        r = IcCardMgr_StartWrite(d, 3, 0, 1, 0);
        break;
    }
    case 13:
        m->m_iSeqTarget = 1;
        r = IcCardMgr_StartWrite(Data(1), 3, 2, 1, 0);
        break;
    case 16:
        memset(g_writeBuffer, 0, sizeof(g_writeBuffer));
        r = IcCardMgr_StartWrite(g_writeBuffer, 3, 0, 1, 1);
        break;
    default: break;
    }
    return r;
}

} // namespace

namespace iccard {

void RunSequence()
{
    CIcCardMgr* m = g_pMgr;
    const int32_t step = m->m_iSeqStep;
    const int32_t phase = (step - 1) % 3; // 0 issuing, 1 awaiting, 2 finished
    if (phase == 0) {
        if (IssueStep(step) != 1) {
            m->m_iLastResult = ICCD_RET_ERROR; // a refused start fails the step
        }
        m->m_iSeqStep = step + 1;
        return;
    }
    if (phase == 2) {
        return;
    }
    const int32_t r = m->m_iLastResult;
    if (r == ICCD_RET_SUCCESS) {
        m->m_iSeqStep = step + 1;
    } else if (r != 0) {
        if (m->m_iSeqRetries > 0) {
            --m->m_iSeqRetries;
            m->m_iSeqStep = step - 1;
        } else {
            m->m_iSingleCard = 1;
            m->m_iSeqStep = 0;
            m->m_iPrevResult = ICCD_RET_ERROR;
        }
    }
}

} // namespace iccard

void IcCardMgr_StartCopyToNew()
{
    if (g_pMgr == nullptr) {
        return;
    }
    g_pMgr->m_iSingleCard = 0;
    g_iSavedRest = Get16(Data(OtherSlot()) + 86);
    StartSequence(1, 0, 6);
}

void IcCardMgr_StartMarkOld(int32_t mode)
{
    if (g_pMgr != nullptr) {
        StartSequence(4, mode, 6);
    }
}

void IcCardMgr_StartRestoreOld()
{
    if (g_pMgr != nullptr) {
        StartSequence(7, 0, 6);
    }
}

void IcCardMgr_StartTransfer()
{
    if (g_pMgr != nullptr) {
        StartSequence(10, 0, 10);
    }
}

void IcCardMgr_StartMarkSlot1(int32_t mode)
{
    if (g_pMgr != nullptr) {
        StartSequence(13, mode, 6);
    }
}

void IcCardMgr_StartErase()
{
    if (g_pMgr != nullptr) {
        StartSequence(16, 0, 6);
    }
}

int32_t IcCardMgr_EndSequence()
{
    if (g_pMgr != nullptr) {
        g_pMgr->m_iSingleCard = 1;
        g_pMgr->m_iSeqMode = 0;
        g_pMgr->m_iSeqStep = 0;
    }
    return 0;
}

int32_t IcCardMgr_GetSequenceState()
{
    if (g_pMgr == nullptr || g_pMgr->m_iSeqStep == 0) {
        return 1;
    }
    const int32_t step = g_pMgr->m_iSeqStep;
    return step % 3 == 0 ? 2 + step / 3 : 2;
}

// ---- end-of-play save ----

void IcCardMgr_ResetSave()
{
    g_iSaveState = 0;
    g_iSaveFails = 0;
    g_saveAt = 0;
    g_savePlan.clear();
    g_savePlanAt = 0;
}

namespace {

// Starts the next block of the save: the plan is made at the first attempt (one block when the
// manager does not know what the card holds); an attempt after a failed one sends the same block
// again, which passes through the same states.
int32_t StartSaveBlock(const uint8_t* source, int32_t statusMode)
{
    const int32_t target = WriteTarget(0);
    if (target < 0) {
        return 0;
    }
    if (g_savePlan.empty() || target != g_iSaveSlot) {
        uint8_t saved[ICCARD_BLOCK_SIZE];
        BuildBlock(saved, source, statusMode, 0, 0);
        g_savePlan = g_pMgr->m_cardKnown[target] ? SavePlan(g_pMgr->m_cardBytes[target], saved)
                                                 : std::vector<std::vector<uint8_t>>{{saved, saved + sizeof(saved)}};
        g_savePlanAt = 0;
        g_iSaveSlot = target;
    }
    memcpy(g_blockBuffer, g_savePlan[g_savePlanAt].data(), ICCARD_BLOCK_SIZE);
    SetState(3, "m_iRWMStat = RWMODULE_CARDLOCK_WRT 17");
    return SendBlock(target, g_savePlanAt + 1 < g_savePlan.size());
}

} // namespace

int32_t IcCardMgr_GetSaveStep() { return g_iSaveStep; }
void IcCardMgr_SetSaveStep(int32_t step) { g_iSaveStep = step; }

void IcCardMgr_SetSaveAnswers(const int32_t* answers, int32_t count)
{
    g_saveAnswers = answers;
    g_saveCount = answers != nullptr ? count : 0;
    g_saveAt = 0;
}

int32_t IcCardMgr_ProcessSave()
{
    if (g_saveAnswers != nullptr && g_saveCount > 0) {
        const int32_t at = g_saveAt < g_saveCount ? g_saveAt : g_saveCount - 1;
        ++g_saveAt;
        return g_saveAnswers[at];
    }
    const IcCardMgrLinks& links = IcCardMgr_Links();
    switch (g_iSaveState) {
    case 0: {
        const int32_t s = g_pMgr != nullptr ? g_pMgr->m_iRWMStat : -1;
        if (g_pMgr == nullptr || g_pMgr->m_iInitState != ICCARD_INIT_READY || (s != 6 && s != 7 && s != 11)) {
            g_iSaveState = 10;
            break;
        }
        if (g_iSaveStep == 4) {
            links.SetCardSaveStep(0);
        }
        int32_t started = 0;
        if (g_iSaveStep == 2) {
            links.SetCardSaveStep(1);
            started = StartSaveBlock(g_writeBuffer, 1);
        } else {
            memset(g_writeBuffer, 0, sizeof(g_writeBuffer));
            links.CopyMyCardImage(g_writeBuffer);
            started = StartSaveBlock(g_writeBuffer, g_iSaveStep);
        }
        // A refused write is a failed attempt, never a finished save.
        g_iSaveState = started ? 1 : 10;
        break;
    }
    case 1:
        if (g_pMgr == nullptr) {
            g_iSaveState = 10;
            break;
        }
        switch (IcCardMgr_GetLockState()) {
        case 0:
            if (++g_savePlanAt < g_savePlan.size()) {
                g_iSaveState = 0; // the next block of the plan
                break;
            }
            g_savePlan.clear();
            links.SetCardSaveStep(4);
            CConfigMgr::IncCardCounter(0);
            return 0;
        case 1: g_iSaveState = 10; break;
        default: break;
        }
        break;
    case 10:
        if (++g_iSaveFails > 10) {
            links.SetCardSaveStep(4);
            CConfigMgr::IncCardCounter(1);
            return 1;
        }
        g_iSaveState = 0;
        break;
    default: g_iSaveState = 0; break;
    }
    return 2;
}

// ---- reissue ----

void IcCardMgr_SetReissueCode(uint32_t code)
{
    g_uReissueCode = code;
    memset(g_patternBuffer, 0x55, sizeof(g_patternBuffer));
}

void IcCardMgr_ReleaseReissue() { IcCardMgr_Links().ReleaseReissue(); }

void IcCardMgr_BeginReissue()
{
    if (g_uReissueCode == 0) {
        g_iCommitState = 3;
        return;
    }
    IcCardMgr_ReleaseReissue();
    g_uSavedReaderId = 0;
    g_uSavedAccess = 0;
    g_iCommitState = 0;
    g_bCommitFailed = false;
    if (g_pMgr != nullptr && g_pMgr->m_iRWMStat >= 6) {
        g_uSavedReaderId = g_pMgr->m_ReadResult.slot[0].cardId;
    }
    if (IcCardMgr_GetCardId(&g_uSavedAccess) == 0) {
        g_uSavedAccess = 0xFFFFFFFFu;
    }
    IcCardMgr_Links().BeginReissueStart(g_uReissueCode, g_uSavedAccess);
    g_iReissueRetries = 10;
}

namespace {
// Writes the pattern or the reissue image again while retries remain; false when none are left.
bool Retry(bool pattern)
{
    if (g_iReissueRetries <= 0) {
        return false;
    }
    --g_iReissueRetries;
    if (pattern) {
        IcCardMgr_WriteRaw(g_patternBuffer);
    } else {
        memset(g_writeBuffer, 0, sizeof(g_writeBuffer));
        memcpy(g_writeBuffer, g_reissueImage, ICCARD_IMAGE_SIZE);
        IcCardMgr_StartWrite(g_writeBuffer, 3, 4, 0, 0);
    }
    return true;
}
} // namespace

int32_t IcCardMgr_CommitCardData()
{
    const IcCardMgrLinks& links = IcCardMgr_Links();
    if (!links.IsNetworkUp()) {
        return 2;
    }
    switch (g_iCommitState) {
    case 0: {
        const int32_t r = links.BeginReissueStep();
        if (r == 1) {
            if (links.BeginReissueImage(g_reissueImage) != 1) {
                return 3;
            }
            Put16(g_reissueImage + 86, 0);
            Put16(g_reissueImage + 88, uint16_t(Get16(g_reissueImage + 88) + 1));
            g_iCommitState = 1;
            return 4;
        }
        return r < 0 ? 3 : 4;
    }
    case 1:
        if (g_pMgr == nullptr || g_pMgr->m_iRWMStat != 6 || g_pMgr->m_iEvalCode != 6) {
            return 1;
        }
        if (SlotOk(g_iSlot) && g_iSlot <= int32_t(g_pMgr->m_ReadResult.count) - 1) {
            IcCardMgr_WriteRaw(g_patternBuffer);
        }
        g_iCommitState = 2;
        return 6;
    case 2: {
        if (g_pMgr == nullptr) {
            g_iCommitState = 7;
            return 6;
        }
        const int32_t lock = IcCardMgr_GetLockState();
        if (lock == 0 || (lock == 1 && g_pMgr->m_iRWMStat == 7)) {
            g_iCommitState = 8;
        } else if (lock == 1 && !Retry(true)) {
            g_iCommitState = 7;
        }
        return 6;
    }
    case 8:
        VqLogDebug("WDMI_OK_NEWACC_POL OK");
        memset(g_writeBuffer, 0, sizeof(g_writeBuffer));
        memcpy(g_writeBuffer, g_reissueImage, ICCARD_IMAGE_SIZE);
        IcCardMgr_StartWrite(g_writeBuffer, 3, 4, 0, 0);
        g_iCommitState = 6;
        g_iReissueRetries = 10;
        return 6;
    case 6: {
        if (g_pMgr == nullptr) {
            g_iCommitState = 4;
            return 6;
        }
        const int32_t lock = IcCardMgr_GetLockState();
        if (lock == 0) {
            g_iCommitState = 9;
            links.AssignReissuePlayer(g_uSavedReaderId, g_uSavedAccess);
        } else if (lock == 1 && !Retry(false)) {
            g_iCommitState = 3;
        }
        return 6;
    }
    case 7:
        VqLogDebug("WDMI_NG_NEWACC_POL END 0");
        g_iCommitState = 3;
        return 6;
    case 9: {
        VqLogDebug("UserID Assign OK");
        g_iCommitState = 10;
        char name[17] = {};
        memcpy(name, g_reissueImage + 106, 16);
        const int32_t chrNo = g_reissueImage[467] + 5 * g_reissueImage[466];
        if (links.CommitBasicData(links.ReissueUserId(), name, chrNo, g_reissueImage, ICCARD_IMAGE_SIZE) < 0) {
            VqLogDebug("CommitCardData Error 2");
            g_bCommitFailed = true;
            links.EndReissueStart(g_uReissueCode, g_uSavedAccess);
            g_iCommitState = 11;
        }
        return 6;
    }
    case 10: {
        int32_t result = 0;
        const int32_t status = links.CommitStatus(&result);
        if (status == 1 || status == -1) {
            if (status == 1 && result == 1) {
                VqLogDebug("CommitCardData SUCCESS");
            } else {
                VqLogDebug(status == 1 ? "CommitCardData Error 1" : "CommitCardData Error 2");
                g_bCommitFailed = true;
            }
            links.EndReissueStart(g_uReissueCode, g_uSavedAccess);
            g_iCommitState = 11;
        }
        return 6;
    }
    case 11: {
        const int32_t r = links.EndReissueStep();
        if (r == 1 || r < 0) {
            // The card was written, but without the server's basic data the reissue failed.
            g_iCommitState = g_bCommitFailed ? 3 : 5;
        }
        return 6;
    }
    case 3: return 5;
    case 4: return 7;
    case 5: return 0;
    default: return 2;
    }
}

const char* IcCardMgr_GetReissueName() { return reinterpret_cast<const char*>(g_reissueImage + 106); }

uint16_t IcCardMgr_GetReissueUpdateNum() { return uint16_t(Get16(g_reissueImage + 88) + 1); }

int32_t IcCardMgr_GetCommitState() { return g_iCommitState; }
