// iccardmgr.cpp -- the IC-card manager task: reader start-up, card-present switch and solenoid,
// the lock read and the judgement of one or two cards, and the queries over the slots read
#include "devices/iccardmgr.h"

#include <cstdio>
#include <cstring>

#include "app/config/configmgr.h"
#include "app/sysinfo.h"
#include "devices/iccardaccess.h"
#include "devices/internal/iccardmgr_local.h"
#include "devices/jvsio.h"
#include "devices/lamp.h"
#include "framework/platform/vqplatform.h"
#include "host/log/vqlog.h"
#include "resource/soundmgr.h"

namespace iccard {

CIcCardMgr* g_pMgr = nullptr;
int32_t g_iSlot = -1;
int32_t g_iOtherFlag = 0;
int32_t g_iSavedRest = 0;

namespace {

constexpr int32_t kInitFrames = 300;
constexpr uint8_t kCardSwitch = 0x08;
constexpr uint8_t kSolenoid = 0x40;
constexpr char kMarker[] = "BMS 0000";

int32_t g_iLastLogged = -2;
int32_t g_iWriteCheck = 0;
int32_t g_iSolenoidOverride = 0; // 1 held off, kSolenoidTestOn held on
constexpr int32_t kSolenoidTestOn = 2;
int32_t g_iInitFrames = 0;
// The last lamp event the default link sent (tests).
int32_t g_iLampEvent = 0;

// Bit 3 of player 2's second switch byte on the board serving side 0; no board counts as off.
int32_t DefaultCardSwitch()
{
    const VqPlatformNode* n = JvsIo_GetPlayerBoard(0);
    return n != nullptr && (n->player[1][1].current & kCardSwitch) != 0 ? 1 : 0;
}

// Bit 0x40 of side 0's output byte; the other lamps and the coin bit stay as they are.
void DefaultSetSolenoid(int32_t on)
{
    const uint8_t b = JvsIo_GetOutputByte(0);
    JvsIo_SetOutputByte(0, on ? uint8_t(b | kSolenoid) : uint8_t(b & ~kSolenoid));
}

void DefaultLampEvent(int32_t type, float seconds)
{
    g_iLampEvent = type;
    Lamp_SetEvent(type, seconds);
}

IcCardMgrLinks DefaultLinks()
{
    IcCardMgrLinks l = {};
    l.CardSwitch = DefaultCardSwitch;
    l.SetSolenoid = DefaultSetSolenoid;
    l.LampEvent = DefaultLampEvent;
    l.CopyMyCardImage = [](uint8_t*) { return int32_t(0); };
    l.SetCardSaveStep = [](int32_t step) { IcCardMgr_SetSaveStep(step); };
    l.IsNetworkUp = [] { return int32_t(0); };
    l.BeginReissueStart = [](uint32_t, uint32_t) { return int32_t(0); };
    l.BeginReissueStep = [] { return int32_t(-1); };
    l.BeginReissueImage = [](uint8_t*) { return int32_t(0); };
    l.EndReissueStart = [](uint32_t, uint32_t) { return int32_t(0); };
    l.EndReissueStep = [] { return int32_t(-1); };
    l.CommitBasicData = [](uint32_t, const char*, int32_t, const uint8_t*, int32_t) { return int32_t(-1); };
    l.CommitStatus = [](int32_t* result) {
        *result = 0;
        return int32_t(-1);
    };
    l.ReleaseReissue = [] {};
    l.AssignReissuePlayer = [](uint32_t, uint32_t) {};
    l.ReissueUserId = [] { return uint32_t(0); };
    return l;
}

IcCardMgrLinks g_links = DefaultLinks();

// Test stand-in values used while no manager exists.
int32_t g_iInitOverride = ICCARD_INIT_NO_MANAGER;
int32_t g_iUnlockRequests = 0;

bool SlotOk(int32_t slot) { return slot == 0 || slot == 1; }

uint8_t* SlotData(int32_t slot) { return g_pMgr->m_ReadResult.slot[slot].data; }
const uint8_t* SlotHeader(int32_t slot) { return g_pMgr->m_ReadResult.slot[slot].header.bytes; }

bool HasMarkerIn(int32_t slot) { return memcmp(SlotHeader(slot) + 16, kMarker, 8) == 0; }

uint32_t AccessCodeOf(int32_t slot)
{
    const uint8_t* h = SlotHeader(slot);
    return uint32_t(h[44]) << 24 | uint32_t(h[45]) << 16 | uint32_t(h[46]) << 8 | h[47];
}

bool KnownKind(uint8_t k) { return k == 7 || (k >= 35 && k <= 38) || k == 0xFF; }

int32_t KindOf(int32_t slot)
{
    const uint8_t* d = SlotData(slot);
    return KnownKind(d[1983]) ? d[1983] : d[1981];
}

bool IsNewSlot(int32_t slot) { return SlotData(slot)[1983] == 0xFF; }

void ClearNew(int32_t slot) { memset(SlotData(slot), 0, 1983); }

uint8_t Xor(const uint8_t* p, int32_t n)
{
    uint8_t x = 0;
    for (int32_t i = 0; i < n; ++i) {
        x ^= p[i];
    }
    return x;
}

// The image test of the two-card judgement: version 2.8 with the player's Possible byte set.
bool ImageValid(const uint8_t* d) { return Get16(d) == 2 && Get16(d + 2) == 8 && d[103] != 0; }

// Evaluation codes of the current slot.
int32_t EvaluateSlot()
{
    const int32_t slot = g_iSlot;
    if (!SlotOk(slot)) {
        return 8;
    }
    if (!HasMarkerIn(slot)) {
        return 5;
    }
    const uint8_t* h = SlotHeader(slot);
    if (h[32] != 0xFF || h[33] != 0xFF || h[34] != 0xFF || h[35] != 0xFF) {
        return 4;
    }
    const int32_t kind = KindOf(slot);
    if (kind != 7 && kind != 35 && kind != 36 && kind != 37 && kind != 0xFF) {
        return 3;
    }
    uint8_t* d = SlotData(slot);
    if (d[1983] == 0xFF) {
        ClearNew(slot);
        return 6;
    }
    const bool first = Xor(d, ICCARD_CHECK_BYTE) == d[ICCARD_CHECK_BYTE];
    const bool mirror = Xor(d + ICCARD_MIRROR, ICCARD_CHECK_BYTE) == d[ICCARD_MIRROR + ICCARD_CHECK_BYTE];
    // Two good copies that differ come from a save torn in the mirror: the first copy is whole
    // then (the save never leaves a torn first copy with a good check byte).
    if (first && mirror && memcmp(d, d + ICCARD_MIRROR, ICCARD_MIRROR) == 0) {
        return 0;
    }
    if (first) {
        memcpy(d + ICCARD_MIRROR, d, ICCARD_MIRROR);
        return 2;
    }
    if (mirror) {
        memcpy(d, d + ICCARD_MIRROR, ICCARD_MIRROR);
        return 1;
    }
    return 3;
}

struct CodeState {
    int32_t state;
    const char* line;
};
// Evaluation code -> module state of one card.
const CodeState kOneCard[] = {
    {6, "m_iRWMStat = RWMODULE_CARDLOCK_OK 10"},     {6, "m_iRWMStat = RWMODULE_CARDLOCK_OK 10"},
    {6, "m_iRWMStat = RWMODULE_CARDLOCK_OK 10"},     {7, "m_iRWMStat = RWMODULE_CARDLOCK_DATA_BROKEN 11"},
    {8, "m_iRWMStat = RWMODULE_CARDLOCK_UNJUST 12"}, {9, "m_iRWMStat = RWMODULE_CARDLOCK_BADID 13"},
    {6, "m_iRWMStat = RWMODULE_CARDLOCK_OK 10"},
};

void MapCode(int32_t code, bool testMenu)
{
    char line[96];
    const char* prefix = testMenu ? "TMWT:" : "";
    if (code >= 0 && code <= 6) {
        snprintf(line, sizeof(line), "%s%s", prefix, kOneCard[code].line);
        SetState(kOneCard[code].state, line);
    } else {
        VqLogDebug("%s%s", prefix, code == 8 ? "INTERNAL ERR" : "UNKNOWN ERR");
    }
}

int32_t EvaluateAs(int32_t slot)
{
    const int32_t keep = g_iSlot;
    g_iSlot = slot;
    const int32_t code = EvaluateSlot();
    g_iSlot = keep;
    return code;
}

void EvaluateTwo()
{
    CIcCardMgr* m = g_pMgr;
    const int32_t c0 = EvaluateAs(0);
    const int32_t c1 = EvaluateAs(1);
    auto bad = [](int32_t c) { return c == 3 || c == 4 || c == 5 || c == 8; };
    bool badPair = bad(c0) || bad(c1);
    for (int32_t s = 0; s < 2; ++s) {
        if (!ImageValid(SlotData(s))) {
            if (IsNewSlot(s)) {
                ClearNew(s);
            } else {
                badPair = true;
            }
        }
    }
    g_iSlot = 0;
    const bool new0 = IsNewSlot(0);
    const bool new1 = IsNewSlot(1);
    if (badPair) {
        SetState(13, "m_iRWMStat = RWMODULE_CARDLOCK_2CARD_UNJUST 3");
    } else if (new0 && new1) {
        SetState(12, "m_iRWMStat = RWMODULE_CARDLOCK_2CARD_ERR 4");
    } else if (new0 != new1) {
        auto special = [](int32_t s) {
            const int32_t k = KindOf(s);
            return k >= 35 && k <= 37;
        };
        if (special(0) || special(1)) {
            SetState(12, "m_iRWMStat = RWMODULE_CARDLOCK_2CARD_ERR 6");
            return;
        }
        SetState(14, new0 ? "m_iRWMStat = RWMODULE_CARDLOCK_2CARD_OK 7" : "m_iRWMStat = RWMODULE_CARDLOCK_2CARD_OK 8");
        const int32_t newSlot = new0 ? 0 : 1;
        const int32_t oldSlot = 1 - newSlot;
        const uint8_t* old = SlotData(oldSlot);
        if (m->m_iFirstEvalPending) {
            g_iSlot = newSlot;
            m->m_iFirstEvalPending = 0;
            m->m_iStatusFlag = old[ICCARD_STATUS_BYTE] != 0 ? 1 : 0;
        }
        const int32_t rest = Get16(old + 86);
        m->m_iOldRest = rest > 300 ? 0 : 300 - rest;
        m->m_iOldUpdateNum = Get16(old + 88);
        memset(m->m_szOldName, 0, sizeof(m->m_szOldName));
        for (int32_t i = 0; i < 16 && old[106 + i] != 0; ++i) {
            m->m_szOldName[i] = char(old[106 + i]);
        }
        const int32_t code = EvaluateSlot();
        m->m_iEvalCode = code;
        if (code != 0 && code != 1 && code != 2 && code != 6) {
            SetState(12, "m_iRWMStat = RWMODULE_CARDLOCK_2CARD_ERR 9");
        }
    } else {
        SetState(12, "m_iRWMStat = RWMODULE_CARDLOCK_2CARD_ERR 5");
    }
}

void EvaluateLock()
{
    CIcCardMgr* m = g_pMgr;
    const int32_t count = m->m_ReadResult.count;
    if (count == 0) {
        SetState(11, "m_iRWMStat = RWMODULE_CARDLOCK_NG 2");
        return;
    }
    if (g_iWriteCheck) {
        if (g_iSlot == -1) {
            g_iSlot = 0;
        }
        m->m_iEvalCode = EvaluateSlot();
        MapCode(m->m_iEvalCode, true);
        return;
    }
    if (count == 1 || m->m_iSingleCard) {
        if (m->m_iFirstEvalPending) {
            g_iSlot = 0;
            m->m_iFirstEvalPending = 0;
            m->m_iStatusFlag = SlotData(0)[ICCARD_STATUS_BYTE] != 0 ? 1 : 0;
        }
        m->m_iEvalCode = EvaluateSlot();
        MapCode(m->m_iEvalCode, false);
        return;
    }
    EvaluateTwo();
}

} // namespace

void JudgeReadResult(const IcCardReadResult& result, int32_t writeCheck, int32_t singleCard)
{
    if (g_pMgr == nullptr) {
        return;
    }
    g_pMgr->m_ReadResult = result;
    if (g_pMgr->m_ReadResult.count > 2) {
        g_pMgr->m_ReadResult.count = 2;
    }
    g_pMgr->m_iFirstEvalPending = 1;
    g_pMgr->m_iSingleCard = singleCard;
    NoteCardsRead();
    g_iSlot = -1;
    const int32_t keep = g_iWriteCheck;
    g_iWriteCheck = writeCheck;
    EvaluateLock();
    g_iWriteCheck = keep;
}

uint16_t Get16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

void Put16(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

void SetState(int32_t state, const char* line)
{
    if (g_pMgr == nullptr) {
        return;
    }
    g_pMgr->m_iRWMStat = state;
    if (state != g_iLastLogged) {
        g_iLastLogged = state;
        VqLogDebug("%s", line);
    }
}

CIcCardMgr::CIcCardMgr(PnTask* parent) : PnTask(parent) { g_pMgr = this; }

CIcCardMgr::~CIcCardMgr()
{
    IcCardSerial_Close();
    if (g_pMgr == this) {
        g_pMgr = nullptr;
    }
}

void CIcCardMgr::Update()
{
    IcCardSerial_Poll(1);
    IcCardSerial_Process();
    if (m_iInitState == ICCARD_INIT_BUSY) {
        if (IcCardSerial_IsReady()) {
            m_iInitState = ICCARD_INIT_READY;
        } else if (++g_iInitFrames > kInitFrames) {
            m_iInitState = 1;
        }
        return;
    }
    const int32_t sw = g_links.CardSwitch();
    if (m_iLockRequested) {
        LockLogic(sw);
    } else {
        g_links.SetSolenoid(0);
        if (sw) {
            SetState(0, "m_iRWMStat = RWMODULE_CARDDETECT 14");
        } else {
            SetState(1, "m_iRWMStat = RWMODULE_CARDUNLOCK 15");
        }
    }
    if (g_iSolenoidOverride) {
        g_links.SetSolenoid(g_iSolenoidOverride == kSolenoidTestOn ? 1 : 0);
    }
}

void CIcCardMgr::LockLogic(int32_t cardSwitch)
{
    if (!m_iBusy) {
        if (!cardSwitch) {
            return;
        }
        g_links.LampEvent(6, 0.3f);
        g_links.SetSolenoid(1);
        m_iBusy = 1;
        m_iRWMStat = 2;
        g_iLastLogged = 2;
        VqLogDebug("m_iRWMStat = RWMODULE_CARDLOCK_PRE");
        m_ReadResult = IcCardReadResult{};
        IcCardReadRequest q = {};
        q.maxCards = 2;
        q.bytesToRead = ICCARD_BLOCK_SIZE;
        q.acceptAny = 1;
        IcCardSerial_RequestRead(&q);
    }
    if (m_iRWMStat == 2) {
        m_iLastResult = IcCardSerial_GetReadResult(&m_ReadResult);
        if (m_iLastResult == ICCD_RET_SUCCESS) {
            NoteCardsRead();
        }
    } else if (m_iRWMStat == 3) {
        m_iLastResult = IcCardSerial_GetResult();
        NoteWriteResult(m_iLastResult);
    }
    if (m_iSeqStep != 0) {
        RunSequence();
        return;
    }
    if (m_iLastResult >= ICCD_RET_ERROR && m_iLastResult <= ICCD_RET_ERROR_NOT_FOUND) {
        char line[64];
        snprintf(line, sizeof(line), "m_iRWMStat = RWMODULE_CARDLOCK_NG 1 [%d]", m_iLastResult);
        SetState(11, line);
    } else if (m_iLastResult == ICCD_RET_SUCCESS && m_iPrevResult != ICCD_RET_SUCCESS) {
        EvaluateLock();
    }
    m_iPrevResult = m_iLastResult;
}

} // namespace iccard

using iccard::g_iSlot;
using iccard::g_pMgr;
using namespace iccard;

const IcCardMgrLinks& IcCardMgr_Links() { return g_links; }
void IcCardMgr_SetLinks(const IcCardMgrLinks& links) { g_links = links; }
void IcCardMgr_ResetLinks()
{
    g_links = DefaultLinks();
    g_iLampEvent = 0;
}

int32_t IcCardMgr_Create(PnTask* parent)
{
    if (SysInfo_GetMachineRole() == 1 || g_pMgr != nullptr) {
        return 0;
    }
    new CIcCardMgr(parent);
    g_iSlot = -1;
    g_iLastLogged = -2;
    g_iSolenoidOverride = 0;
    g_iInitFrames = 0;
    IcCardSerial_Open();
    IcCardSerial_Setup(IcCardAccessCode_AccessValue);
    return 1;
}

PnTask* IcCardMgr_GetTask() { return g_pMgr; }

int32_t IcCardMgr_RequestLock()
{
    if (g_pMgr == nullptr) {
        return 0;
    }
    g_iSolenoidOverride = 0;
    if (g_pMgr->m_iLockRequested) {
        VqLogDebug("REQUEST LOCK FAILED[%d]", 0);
        return 0;
    }
    g_iSlot = -1;
    g_pMgr->m_iLockRequested = 1;
    g_pMgr->m_iFirstEvalPending = 1;
    g_pMgr->m_iStatusFlag = 0;
    g_pMgr->m_iSingleCard = 0;
    g_pMgr->m_iWriteDone = 0;
    VqLogDebug("REQUEST LOCK[%d]", 1);
    return 1;
}

int32_t IcCardMgr_RequestUnlock()
{
    ++g_iUnlockRequests;
    if (g_pMgr == nullptr) {
        return 0;
    }
    g_iSolenoidOverride = 0;
    if (!g_pMgr->m_iLockRequested) {
        VqLogDebug("REQUEST UNLOCK FAILED[%d]", 0);
        return 0;
    }
    g_iSlot = -1;
    g_pMgr->m_iFirstEvalPending = 0;
    g_pMgr->m_iLockRequested = 0;
    g_pMgr->m_iBusy = 0;
    g_pMgr->m_iWriteDone = 0;
    IcCardSerial_Reset();
    const int32_t s = g_pMgr->m_iRWMStat;
    if (s != -1 && s != 0 && s != 1) {
        SoundMgr_PlayPort(SoundMgr_GetPortSe(), "motion/Motion_08.adx", 1, 7, 512.0f, 0);
    }
    SetState(1, "m_iRWMStat = RWMODULE_CARDUNLOCK 16");
    VqLogDebug("REQUEST UNLOCK [%d]", 1);
    return 1;
}

int32_t IcCardMgr_GetModuleState() { return g_pMgr != nullptr ? g_pMgr->m_iRWMStat : -1; }

int32_t IcCardMgr_GetLockState()
{
    if (g_pMgr == nullptr) {
        return 3;
    }
    return g_pMgr->m_iRWMStat == 3 ? 2 : g_pMgr->m_iRWMStat == 6 ? 0 : 1;
}

int32_t IcCardMgr_GetInitState() { return g_pMgr != nullptr ? g_pMgr->m_iInitState : g_iInitOverride; }

int32_t IcCardMgr_GetInitStatus()
{
    if (g_pMgr == nullptr) {
        return 1;
    }
    return g_pMgr->m_iInitState == ICCARD_INIT_READY ? 0 : g_pMgr->m_iInitState == ICCARD_INIT_BUSY ? 2 : 1;
}

namespace {
int32_t StateIs(std::initializer_list<int32_t> states)
{
    if (g_pMgr == nullptr) {
        return 0;
    }
    for (int32_t s : states) {
        if (g_pMgr->m_iRWMStat == s) {
            return 1;
        }
    }
    return 0;
}
} // namespace

int32_t IcCardMgr_IsCardHeld() { return g_pMgr != nullptr && g_pMgr->m_iRWMStat >= 3 && g_pMgr->m_iRWMStat <= 14; }
int32_t IcCardMgr_IsLockOk() { return StateIs({6}); }
int32_t IcCardMgr_IsTwoCardsOk() { return StateIs({14}); }
int32_t IcCardMgr_IsDataBroken() { return StateIs({7}); }
int32_t IcCardMgr_IsLockError() { return StateIs({8, 9, 11}); }
int32_t IcCardMgr_AreBothCardsRead()
{
    return g_pMgr != nullptr && g_pMgr->m_iRWMStat > 5 && g_pMgr->m_ReadResult.count == 2;
}
int32_t IcCardMgr_IsNewCard() { return g_pMgr != nullptr && g_pMgr->m_iEvalCode == 6; }
int32_t IcCardMgr_IsDummy() { return 0; }
int32_t IcCardMgr_GetStatusFlag() { return g_pMgr != nullptr ? g_pMgr->m_iStatusFlag : 0; }
int32_t IcCardMgr_GetEvalCode() { return g_pMgr != nullptr ? g_pMgr->m_iEvalCode : 0; }
int32_t IcCardMgr_GetCurrentSlot() { return g_iSlot; }

void IcCardMgr_SelectSlot(int32_t slot)
{
    if (SlotOk(slot)) {
        g_iSlot = slot;
    }
}

uint8_t* IcCardMgr_ReadData(int32_t other, int32_t force)
{
    if (g_pMgr == nullptr) {
        VqLogDebug("IcCardMgr_ReadData ERROR");
        return nullptr;
    }
    VqLogDebug("IcCardMgr_ReadData EXEC");
    if (!SlotOk(g_iSlot)) {
        VqLogDebug("ReadData ICCARDIDERR");
        return nullptr;
    }
    if (g_pMgr->m_iRWMStat > 5 || force) {
        return SlotData(other ? 1 - g_iSlot : g_iSlot);
    }
    VqLogDebug("ReadData STATUSERR[%d]", g_pMgr->m_iRWMStat);
    return nullptr;
}

uint8_t* IcCardMgr_GetSlotData(int32_t slot) { return g_pMgr != nullptr && SlotOk(slot) ? SlotData(slot) : nullptr; }

int32_t IcCardMgr_GetSlotCardId(uint32_t* out, int32_t slot)
{
    if (g_pMgr == nullptr) {
        return 0;
    }
    *out = SlotOk(g_iSlot) && SlotOk(slot) ? AccessCodeOf(slot) : 0xFFFFFFFFu;
    return 1;
}

int32_t IcCardMgr_GetCardId(uint32_t* out) { return IcCardMgr_GetSlotCardId(out, g_iSlot); }

int32_t IcCardMgr_GetOtherCardId(uint32_t* out)
{
    return IcCardMgr_GetSlotCardId(out, SlotOk(g_iSlot) ? 1 - g_iSlot : -1);
}

int32_t IcCardMgr_GetCardIdPair(uint32_t* other, uint32_t* current)
{
    if (g_pMgr == nullptr || g_pMgr->m_iRWMStat < 6) {
        return 0;
    }
    const int32_t cur = SlotOk(g_iSlot) ? g_iSlot : 1;
    *other = AccessCodeOf(1 - cur);
    *current = AccessCodeOf(cur);
    return 1;
}

int32_t IcCardMgr_GetSlotValue(uint32_t* out, int32_t slot)
{
    if (g_pMgr == nullptr || g_pMgr->m_iRWMStat < 6 || !SlotOk(slot)) {
        return 0;
    }
    *out = g_pMgr->m_ReadResult.slot[slot].cardId;
    return 1;
}

int32_t IcCardMgr_GetSlotIdPair(uint32_t* other, uint32_t* current)
{
    if (g_pMgr == nullptr || g_pMgr->m_iRWMStat < 6) {
        return 0;
    }
    // With no current slot: slot 0 and slot 1.
    const int32_t cur = SlotOk(g_iSlot) ? g_iSlot : 1;
    *other = g_pMgr->m_ReadResult.slot[1 - cur].cardId;
    *current = g_pMgr->m_ReadResult.slot[cur].cardId;
    return 1;
}

int32_t IcCardMgr_HasMarker() { return g_pMgr != nullptr && SlotOk(g_iSlot) && HasMarkerIn(g_iSlot); }

namespace {
int32_t SlotKind(int32_t slot) { return g_pMgr != nullptr && SlotOk(slot) ? KindOf(slot) : 0; }
bool Special(int32_t kind) { return kind >= 35 && kind <= 37; }
} // namespace

int32_t IcCardMgr_IsCardKindSpecial() { return Special(SlotKind(g_iSlot)); }
int32_t IcCardMgr_IsKind36() { return SlotKind(g_iSlot) == 36; }
int32_t IcCardMgr_IsKind37() { return SlotKind(g_iSlot) == 37; }
int32_t IcCardMgr_IsSlotKind37(int32_t slot) { return SlotKind(slot) == 37; }
int32_t IcCardMgr_IsSlotKindSpecial(int32_t slot) { return Special(SlotKind(slot == -1 ? g_iSlot : slot)); }

int32_t IcCardMgr_IsBlankSlot(int32_t other)
{
    if (g_pMgr == nullptr || !SlotOk(g_iSlot)) {
        return 0;
    }
    const int32_t slot = other ? 1 - g_iSlot : g_iSlot;
    if (!IsNewSlot(slot)) {
        return 0;
    }
    ClearNew(slot);
    return 1;
}

int32_t IcCardMgr_GetRemainingPlays()
{
    if (g_pMgr == nullptr || !SlotOk(g_iSlot)) {
        return 0;
    }
    if (IsNewSlot(g_iSlot)) {
        ClearNew(g_iSlot);
        return 300;
    }
    const int32_t rest = Get16(SlotData(g_iSlot) + 86);
    return rest >= 300 ? 0 : 300 - rest;
}

int32_t IcCardMgr_IsDeadline() { return g_pMgr != nullptr && g_iSlot == 0 && Get16(SlotData(0) + 86) >= 300; }

namespace {
// The shared conditions of the version queries; the slot's image or null.
const uint8_t* OlderImage(int32_t slot)
{
    if (g_pMgr == nullptr || !SlotOk(slot)) {
        return nullptr;
    }
    const int32_t s = g_pMgr->m_iRWMStat;
    if (s <= 5 || s == 7 || s == 8 || s == 9) {
        return nullptr;
    }
    if (IsNewSlot(slot)) {
        ClearNew(slot);
        return nullptr;
    }
    if (!HasMarkerIn(slot)) {
        return nullptr;
    }
    const int32_t code = g_pMgr->m_iEvalCode;
    if (code >= 3 && code <= 6) {
        return nullptr;
    }
    return SlotData(slot);
}

int32_t PickSlot(int32_t other)
{
    if (!other) {
        return g_iSlot;
    }
    return SlotOk(g_iSlot) ? 1 - g_iSlot : 0;
}

bool IsVer0(const uint8_t* d) { return d != nullptr && Get16(d) == 0 && (Get16(d + 2) == 61 || Get16(d + 2) == 62); }
} // namespace

int32_t IcCardMgr_IsVer1Card(int32_t other)
{
    const uint8_t* d = OlderImage(PickSlot(other));
    return d != nullptr && Get16(d) == 1 && Get16(d + 2) == 89;
}

int32_t IcCardMgr_IsVer0Card(int32_t other) { return IsVer0(OlderImage(PickSlot(other))); }

int32_t IcCardMgr_IsVer0CardInSlot(int32_t slot) { return IsVer0(OlderImage(slot == -1 ? g_iSlot : slot)); }

int32_t IcCardMgr_CheckSlot(int32_t slot)
{
    // No manager or no such slot: broken.
    if (g_pMgr == nullptr || !SlotOk(slot)) {
        return 3;
    }
    const int32_t keep = g_iSlot;
    g_iSlot = slot;
    const int32_t code = EvaluateSlot();
    int32_t answer = 0;
    if (code == 4 || code == 5) {
        answer = 1;
    } else if (code == 6) {
        answer = 2;
    } else if (code == 3 || code == 8) {
        answer = 3;
    } else if (Special(KindOf(slot))) {
        answer = 5;
    } else if (Get16(SlotData(slot) + 86) >= 300) {
        answer = 6;
    }
    g_iSlot = keep;
    return answer;
}

int32_t IcCardMgr_GetOldCardRest() { return g_pMgr != nullptr ? g_pMgr->m_iOldRest : 0; }
int32_t IcCardMgr_GetOldCardUpdateNum() { return g_pMgr != nullptr ? g_pMgr->m_iOldUpdateNum : 0; }
const char* IcCardMgr_GetOldCardName() { return g_pMgr != nullptr ? g_pMgr->m_szOldName : ""; }

void IcCardMgr_SetWriteCheck(int32_t on) { g_iWriteCheck = on; }
void IcCardMgr_ReleaseSolenoid()
{
    if (g_iSolenoidOverride == kSolenoidTestOn) {
        g_links.SetSolenoid(0);
    }
    g_iSolenoidOverride = 1;
}

void IcCardMgr_SolenoidTestOn()
{
    g_iSolenoidOverride = kSolenoidTestOn;
    g_links.SetSolenoid(1);
}

void IcCardMgr_Reinit()
{
    if (g_pMgr == nullptr) {
        return;
    }
    g_pMgr->m_iInitState = ICCARD_INIT_BUSY;
    g_iInitFrames = 0;
    IcCardSerial_Open();
    IcCardSerial_Setup(IcCardAccessCode_AccessValue);
}

int32_t IcCardMgr_IsWriteDone() { return g_pMgr != nullptr ? g_pMgr->m_iWriteDone : 0; }
void IcCardMgr_SetInitState(int32_t state) { g_iInitOverride = state; }
int32_t IcCardMgr_GetUnlockRequests() { return g_iUnlockRequests; }
void IcCardMgr_ResetRequests()
{
    g_iUnlockRequests = 0;
    g_iInitOverride = ICCARD_INIT_NO_MANAGER;
}
int32_t IcCardMgr_IsSolenoidOn() { return (JvsIo_GetOutputByte(0) & kSolenoid) != 0 ? 1 : 0; }
int32_t IcCardMgr_GetLastLampEvent() { return g_iLampEvent; }
