// iccardops.cpp -- card operations over the reader link: initialisation with the speed switch,
// reading up to two cards, writing one data area with read-back verification
//
// Each operation is a state machine that makes at most one exchange step per call (one call per
// frame). The shared sequence engine (Dispatch) prepares the reader, selects and opens a card,
// releases it, finishes and recovers; the operations give it their target states.
//
// Sequence states (SeqState below; the numbers are the reader protocol's own):
//   2-11  prepare: 0x48, [0x38, wait], 0x28, wait, 0x68 (1, parameter)
//   13-26 select and open: 0x4D, 0x2D, 0x0D block 0 (19-26: the first card came again)
//   27-28 release 0xAD          29-31 finish 0x38, wait
//   32-33 link busy: wait 10 and resend      34-41, 84 resend, parameter change, reader restart
//   42-43 re-initialise         44 end -100   45 end -97   46 end -99
//   47-56 initialisation        57-64 read   67-83 write
// Send states that follow a reply check (15, 17, 21, 23, 25, 37, 40, 84) exist so that a resend
// repeats the command, not the check.
#include <cstring>

#include "devices/iccardserial.h"

namespace {

enum OpState : int32_t {
    kInitPending = 0,
    kInitRunning = 1,
    kReadSetup = 2,
    kReadRunning = 3,
    kWriteSetup = 4,
    kWriteRunning = 5,
    kIdle = 14
};

constexpr int kRetryCount = 7;
constexpr int kInitFrames = 300;
constexpr int kReadFrames = 900;
constexpr int kWriteFrames = 1800;
constexpr int kWriteFrames2 = 3600;
constexpr uint8_t kParams[] = {0xDC, 0xDB, 0xDD, 0xDA, 0xDE, 0xD9, 0xDF};

// ---- states ----

enum SeqState : int {
    kSeqStart = 0,
    // prepare the reader
    kPrepStatus = 2,
    kPrepStatusReply = 3,
    kPrepStop = 4,
    kPrepStopReply = 5,
    kPrepStopWait = 6,
    kPrepStart = 7,
    kPrepStartReply = 8,
    kPrepStartWait = 9,
    kPrepParam = 10,
    kPrepParamReply = 11,
    // select and open a card
    kSelect = 13,
    kSelectReply = 14,
    kOpen = 15,
    kOpenReply = 16,
    kReadHeader = 17,
    kReadHeaderReply = 18,
    kReleaseSeen = 19, // the first card came again: release it and select the next
    kReleaseSeenReply = 20,
    kSelectNext = 21,
    kSelectNextReply = 22,
    kOpenNext = 23,
    kOpenNextReply = 24,
    kReadNextHeader = 25,
    kReadNextHeaderReply = 26,
    // release, finish
    kRelease = 27,
    kReleaseReply = 28,
    kFinish = 29,
    kFinishReply = 30,
    kFinishWait = 31,
    // recovery
    kLinkBusy = 32,
    kBusyWait = 33,
    kResend = 34,
    kRestartStopReply = 35,
    kRestartStopWait = 36,
    kRestartStart = 37,
    kRestartStartReply = 38,
    kRestartStartWait = 39,
    kParamChange = 40,
    kParamChangeReply = 41,
    kReinit = 42,
    kReinitRunning = 43,
    kFailed = 44,   // ends with -100
    kNotFound = 45, // ends with -97
    kCritical = 46, // no state of its own: ends with -99
    // initialisation (its record)
    kInitReset = 47,
    kInitResetReply = 48,
    kInitBaseParam = 49,
    kInitBaseParamReply = 50,
    kInitParam = 51,
    kInitParamReply = 52,
    kInitStatus = 53,
    kInitStatusReply = 54,
    kInitSpeed = 55,
    kInitSpeedReply = 56,
    kInitRetry = kLinkBusy,
    kInitRetryWait = kBusyWait,
    kInitFailed = kFailed,
    // read
    kReadBegin = 57,
    kReadNextCard = 58,
    kReadCardOpen = 59,
    kReadData = 60,
    kReadDataReply = 61,
    kReadCardDone = 62,
    kReadHoldFirst = 63, // the recovery's end of a read that holds its first card
    kReadEnd = 64,
    // write
    kWriteBegin = 67,
    kWriteNextCard = 68,
    kWriteCardOpen = 69,
    kWriteStatus = 70,
    kWriteStatusReply = 71,
    kWriteWindow = 72,
    kWriteWindowReply = 73,
    kWriteCompare = 74,
    kWriteSkip = 75,
    kWriteSkipReply = 76,
    kWriteBlock = 77,
    kWriteBlockReply = 78,
    kWriteVerifyCheck = 79,
    kWriteVerify = 80,
    kWriteVerifyReply = 81,
    kWriteCardDone = 82,
    kWriteEnd = 83,
    // recovery: the reader restart's first send
    kRestartStop = 84,
};

constexpr int kShortWait = 4; // resumes on the fifth call
constexpr int kLongWait = 10; // on the eleventh

struct InitRecord {
    int state = kInitReset;
    int failed = kInitReset;
    int wait = 0;
    int budget = kRetryCount;
};

struct WriteCard {
    int entry = -1;
    int offset = 0;
    int confirmed = 0;
    int skip = 0;
    bool positioned = false;
    bool done = false;
    int windowStart = 0;
    uint8_t window[128] = {};
    int verifyFrom = 0;
    int verifyBytes = 0;
    bool unverified = false; // a block of the current stretch was written since it was read back
};

struct Seq {
    int state = 0;
    int cmdState = 0;
    int resumeState = 0;
    int wait = 0;
    int waitNext = 0;
    int busy = kRetryCount;
    int resend = 2;
    int mismatch = 2;
    int restart = 6;
    int noCard = kRetryCount;
    uint32_t cardId = 0;
    uint32_t access = 0;
    uint8_t cardType = 0;
    IcCardHeader header = {};
    // Targets of the engine's sequences for the running operation.
    int prepareTarget = 0, selectTarget = 0, releaseTarget = 0, finishTarget = 0;
    // Read.
    int cardCount = 0;
    uint8_t cardTypes[2] = {};
    uint32_t readIds[2] = {0xFFFFFFFFu, 0xFFFFFFFFu};
    // Write.
    int written = 0;
    WriteCard card;
};

struct Module {
    int32_t opState = kIdle;
    int32_t ready = 0;
    int32_t result = 0;
    int32_t budget = 0;
    int paramIndex = 0;
    int retryCount = kRetryCount;
    IcCardAccessFunc access = nullptr;
    bool holdFirst = false;
    bool released = false;
    InitRecord init;
    Seq seq;
    // A write reads the cards first with a read of its own.
    Seq nestedSeq;
    bool nestedRunning = false;
    IcCardReadRequest readRequest = {};
    IcCardReadResult readResult = {};
    IcCardReadRequest nestedRequest = {};
    IcCardReadResult nestedResult = {};
    IcCardWriteRequest writeRequest = {};
};
Module g_m;

uint8_t CurrentParam() { return g_m.paramIndex == 255 ? kParams[0] : kParams[g_m.paramIndex]; }

uint8_t NextParam()
{
    g_m.paramIndex = g_m.paramIndex == 255 ? 0 : (g_m.paramIndex + 1) % int(sizeof(kParams));
    return kParams[g_m.paramIndex];
}

int CardCapacity(uint8_t type)
{
    switch (type) {
    case 0xC9: return 960;
    case 0x36: return 1984;
    case 0xFF: return 4032;
    default: return 0;
    }
}

int CardBlockCount(uint8_t type) { return type == 0x36 ? 256 : type == 0xFF ? 512 : 128; }

uint16_t Swap16(const uint8_t* p) { return uint16_t(p[0] << 8 | p[1]); }

// Big-endian fields of the card header to host order.
void ConvertHeader(const uint8_t* raw, IcCardHeader* out)
{
    memcpy(out->bytes, raw, 64);
    const uint16_t w = Swap16(raw + 2);
    memcpy(out->bytes + 2, &w, 2);
    const uint32_t d = uint32_t(raw[4]) << 24 | uint32_t(raw[5]) << 16 | uint32_t(raw[6]) << 8 | raw[7];
    memcpy(out->bytes + 4, &d, 4);
    for (int i = 48; i < 56; i += 2) {
        const uint16_t v = Swap16(raw + i);
        memcpy(out->bytes + i, &v, 2);
    }
}

// ---- the initialisation ----

void InitSend(InitRecord& r, int32_t sent, int next)
{
    r.failed = r.state;
    r.state = sent == 0 ? next : kInitRetry;
}

// A reply to a set-up command: the next state, the last one's success, or a retry.
int32_t InitSetupReply(InitRecord& r)
{
    const int32_t x = IcCardSerial_GetReply(nullptr);
    if (x == 2) {
        r.state = kInitRetry;
    } else if (x == 0) {
        if (r.state == kInitSpeedReply) {
            IcCardSerial_Reopen(1);
            return 1;
        }
        ++r.state;
    }
    return 0;
}

int32_t InitRetry(InitRecord& r)
{
    if (r.state == kInitRetry) {
        if (r.budget < 0) {
            r.state = kInitFailed;
            return 0;
        }
        --r.budget;
        r.wait = kLongWait;
        r.state = kInitRetryWait;
    } else if (r.wait > 0) {
        --r.wait;
    } else {
        r.state = r.failed;
    }
    return 0;
}

// 0 running, 1 success, -100 failure.
int32_t InitStep(InitRecord& r)
{
    IcCardReply reply = {};
    switch (r.state) {
    case kInitReset: InitSend(r, IcCardSerial_CmdReset(), kInitResetReply); return 0;
    case kInitResetReply: {
        const int32_t x = IcCardSerial_GetReply(&reply);
        if (x == 0) {
            r.state = kInitBaseParam;
        } else if (x == 2) {
            IcCardSerial_Reopen(IcCardSerial_IsHighSpeed() ? 0 : 1);
            r.state = kInitRetry;
        }
        return 0;
    }
    case kInitBaseParam: InitSend(r, IcCardSerial_CmdSetParam(6, 64), kInitBaseParamReply); return 0;
    case kInitParam: InitSend(r, IcCardSerial_CmdSetParam(1, NextParam()), kInitParamReply); return 0;
    case kInitBaseParamReply:
    case kInitParamReply:
    case kInitSpeedReply: return InitSetupReply(r);
    case kInitStatus: InitSend(r, IcCardSerial_CmdStatus(), kInitStatusReply); return 0;
    case kInitStatusReply: {
        const int32_t x = IcCardSerial_GetReply(&reply);
        if (x == 1) {
            return 0;
        }
        const bool ok =
            x == 0 && !reply.positive && reply.code == 0x1A && (reply.status & 0x40) != 0 && (reply.status & 0xB0) == 0;
        r.state = ok ? kInitSpeed : kInitRetry;
        return 0;
    }
    case kInitSpeed:
        if (IcCardSerial_IsHighSpeed()) {
            return 1;
        }
        InitSend(r, IcCardSerial_CmdSpeed(0xCF), kInitSpeedReply);
        return 0;
    case kInitRetry:
    case kInitRetryWait: return InitRetry(r);
    default: return ICCD_RET_ERROR;
    }
}

// ---- the sequence engine ----

void SendFrom(Seq& s, int32_t sent, int next)
{
    s.cmdState = s.state;
    s.state = sent == 0 ? next : kLinkBusy;
}

void Wait(Seq& s, int frames, int waitState, int next)
{
    s.wait = frames;
    s.waitNext = next;
    s.state = waitState;
}

bool IsRecoverySend(int state) { return state == kRestartStop || state == kRestartStart || state == kParamChange; }

int ErrorState(int cls)
{
    switch (cls) {
    case 0: return -1;
    case 3:
    case 9: return kReinit;
    case 4:
    case 5: return kResend;
    case 8:
    case 10: return kCritical;
    default: return kFailed;
    }
}

void ByClass(Seq& s, int cls)
{
    const int next = ErrorState(cls);
    if (next >= 0) {
        s.state = next;
    }
}

// The class of the exchange, 0 while it runs; 1 when positive.
int Await() { return IcCardSerial_ClassifyReply(); }

// A positive reply goes to `next`, after a short wait in `waitState` when one is given.
void OnPositive(Seq& s, int next, int waitState = -1)
{
    const int cls = Await();
    if (cls != 1) {
        ByClass(s, cls);
    } else if (waitState >= 0) {
        Wait(s, kShortWait, waitState, next);
    } else {
        s.state = next;
    }
}

uint32_t AccessValue(Seq& s) { return g_m.access != nullptr ? g_m.access(s.cardId, s.cardType) : 0xFFFFFFFFu; }

bool Engine(Seq& s, int32_t* result);

// States 2-11: the reader stopped, started and given its parameter, then the prepare target.
bool Prepare(Seq& s)
{
    switch (s.state) {
    case kPrepStatus: SendFrom(s, IcCardSerial_CmdStatus(), kPrepStatusReply); break;
    case kPrepStatusReply: {
        IcCardReply r = {};
        const int32_t x = IcCardSerial_GetReply(&r);
        if (x == 1) {
            break;
        }
        if (x == 2) {
            s.state = kReinit;
        } else if (r.positive) {
            s.state = kPrepStop;
        } else if (r.code == 0x1A && (r.status & 0x40) && !(r.status & 0xB0)) {
            s.state = kPrepStart;
        } else {
            ByClass(s, IcCardSerial_ClassifyReply());
        }
        break;
    }
    case kPrepStop: SendFrom(s, IcCardSerial_CmdStop(), kPrepStopReply); break;
    case kPrepStopReply: OnPositive(s, kPrepStart, kPrepStopWait); break;
    case kPrepStart: SendFrom(s, IcCardSerial_CmdStart(), kPrepStartReply); break;
    case kPrepStartReply: OnPositive(s, kPrepParam, kPrepStartWait); break;
    case kPrepParam: SendFrom(s, IcCardSerial_CmdSetParam(1, CurrentParam()), kPrepParamReply); break;
    case kPrepParamReply: {
        const int32_t x = IcCardSerial_GetReply(nullptr);
        if (x == 0) {
            s.state = s.prepareTarget;
        } else if (x == 2) {
            Wait(s, kLongWait, kBusyWait, s.cmdState);
        }
        break;
    }
    default: return false;
    }
    return true;
}

// A select answered: keep the card, or handle a missing one. Returns false when the state was set.
bool Selected(Seq& s, int cls, bool again)
{
    if (cls == 6) {
        if (s.noCard <= 0) {
            s.noCard = kRetryCount;
            s.state = kFinish;
        } else {
            --s.noCard;
            s.resend = 0;
            s.busy = kRetryCount;
            if (again) {
                s.cmdState = kSelect;
            }
            s.state = kResend;
        }
        return false;
    }
    if (cls != 1) {
        ByClass(s, cls);
        return false;
    }
    IcCardSerial_GetSelectReply(&s.cardType, &s.cardId, nullptr, nullptr);
    s.access = AccessValue(s);
    if (s.cardCount >= 1) {
        g_m.holdFirst = false;
    }
    return true;
}

// The header block of the selected card read: the select target.
void HeaderRead(Seq& s)
{
    const int cls = Await();
    if (cls != 1) {
        ByClass(s, cls);
        return;
    }
    uint8_t block[128];
    s.resend = 2;
    IcCardSerial_GetReadReply(block);
    ConvertHeader(block, &s.header);
    s.state = s.selectTarget;
}

// A positive reply goes on at once to `next` (a send); else by class.
bool Continue(Seq& s, int next, int32_t* result)
{
    const int cls = Await();
    if (cls == 1) {
        s.state = next;
        return Engine(s, result);
    }
    ByClass(s, cls);
    return true;
}

// States 13-26: a card selected, opened and its header read, then the select target.
bool SelectAndOpen(Seq& s, int32_t* result)
{
    switch (s.state) {
    case kSelect: SendFrom(s, IcCardSerial_CmdSelect(), kSelectReply); break;
    case kSelectReply:
        if (Selected(s, Await(), false)) {
            s.state = kOpen;
            return Engine(s, result);
        }
        break;
    case kOpen: SendFrom(s, IcCardSerial_CmdOpen(s.cardId, s.access), kOpenReply); break;
    case kOpenReply: {
        const int cls = Await();
        if (cls == 1) {
            s.state = s.readIds[0] == s.cardId ? kReleaseSeen : kReadHeader;
            return Engine(s, result);
        }
        ByClass(s, cls);
        break;
    }
    case kReadHeader: SendFrom(s, IcCardSerial_CmdRead(0), kReadHeaderReply); break;
    case kReadNextHeader: SendFrom(s, IcCardSerial_CmdRead(0), kReadNextHeaderReply); break;
    case kReadHeaderReply:
    case kReadNextHeaderReply: HeaderRead(s); break;
    case kReleaseSeen:
        SendFrom(s, IcCardSerial_CmdRelease(s.cardId), kReleaseSeenReply);
        g_m.released = true;
        break;
    case kReleaseSeenReply: return Continue(s, kSelectNext, result);
    case kSelectNext: SendFrom(s, IcCardSerial_CmdSelect(), kSelectNextReply); break;
    case kSelectNextReply:
        if (Selected(s, Await(), true)) {
            s.state = kOpenNext;
            return Engine(s, result);
        }
        break;
    case kOpenNext: SendFrom(s, IcCardSerial_CmdOpen(s.cardId, s.access), kOpenNextReply); break;
    case kOpenNextReply: return Continue(s, kReadNextHeader, result);
    default: return false;
    }
    return true;
}

// States 27-31: the card released (the release target); the reader stopped (the finish target).
bool ReleaseOrFinish(Seq& s)
{
    switch (s.state) {
    case kRelease:
        SendFrom(s, IcCardSerial_CmdRelease(s.cardId), kReleaseReply);
        g_m.released = true;
        break;
    case kReleaseReply: OnPositive(s, s.releaseTarget); break;
    case kFinish: SendFrom(s, IcCardSerial_CmdStop(), kFinishReply); break;
    case kFinishReply: OnPositive(s, s.finishTarget, kFinishWait); break;
    default: return false;
    }
    return true;
}

// The waits of every sequence: on to the waiting state's next one when it has run out.
bool Waiting(Seq& s)
{
    switch (s.state) {
    case kPrepStopWait:
    case kPrepStartWait:
    case kFinishWait:
    case kBusyWait:
    case kRestartStopWait:
    case kRestartStartWait:
        if (s.wait > 0) {
            --s.wait;
        } else {
            s.state = s.waitNext;
        }
        return true;
    default: return false;
    }
}

// State 34: the command sent again, or another parameter, a restarted reader or a new start.
bool Resend(Seq& s, int32_t* result)
{
    if (!IsRecoverySend(s.cmdState)) {
        s.resumeState = s.cmdState;
    }
    if (s.resend > 0) {
        --s.resend;
        s.state = s.cmdState;
        return Engine(s, result) || true;
    }
    s.resend = 2;
    if (--s.busy < 0) {
        s.busy = kRetryCount;
        s.state = g_m.holdFirst && s.cardCount == 1 ? kReadHoldFirst : kReinit;
    } else if (g_m.released) {
        g_m.released = false;
        s.state = kRestartStop;
        return Engine(s, result);
    } else {
        s.state = kParamChange;
        return Engine(s, result);
    }
    return true;
}

// States 32-45 and 84: busy link, resends, parameter change, reader restart, re-initialisation, ends.
bool Recover(Seq& s, int32_t* result)
{
    switch (s.state) {
    case kLinkBusy:
        if (--s.busy < 0) {
            s.state = kFailed;
        } else {
            Wait(s, kLongWait, kBusyWait, s.cmdState);
        }
        break;
    case kResend: return Resend(s, result);
    case kRestartStop: SendFrom(s, IcCardSerial_CmdStop(), kRestartStopReply); break;
    case kRestartStopReply: OnPositive(s, kRestartStart, kRestartStopWait); break;
    case kRestartStart: SendFrom(s, IcCardSerial_CmdStart(), kRestartStartReply); break;
    case kRestartStartReply: OnPositive(s, kParamChange, kRestartStartWait); break;
    case kParamChange: SendFrom(s, IcCardSerial_CmdSetParam(1, NextParam()), kParamChangeReply); break;
    case kParamChangeReply: {
        const int32_t x = IcCardSerial_GetReply(nullptr);
        if (x == 0) {
            s.state = s.resumeState;
        } else if (x == 2) {
            Wait(s, kLongWait, kBusyWait, s.cmdState);
        }
        break;
    }
    case kReinit:
        if (--s.busy < 0) {
            s.state = kFailed;
        } else {
            g_m.init = InitRecord{};
            s.state = kReinitRunning;
        }
        break;
    case kReinitRunning:
        if (InitStep(g_m.init) != 0) {
            s.state = kSeqStart;
        }
        break;
    case kFailed: *result = ICCD_RET_ERROR; break;
    case kNotFound: *result = ICCD_RET_ERROR_NOT_FOUND; break;
    default: return false;
    }
    return true;
}

// Steps the shared states; false when the state is not the engine's.
bool Engine(Seq& s, int32_t* result)
{
    return Prepare(s) || SelectAndOpen(s, result) || ReleaseOrFinish(s) || Waiting(s) || Recover(s, result);
}

// ---- read ----

void ReadTargets(Seq& s)
{
    s.prepareTarget = kReadBegin;
    s.selectTarget = kReadCardOpen;
    s.releaseTarget = kReadCardDone;
    s.finishTarget = kReadEnd;
}

bool IsWanted(const IcCardReadRequest& q, uint32_t id)
{
    for (int i = 0; i < q.wantCount && i < 2; ++i) {
        if (q.wantIds[i] == id) {
            return true;
        }
    }
    return false;
}

// State 61: a block of the card's data; the card is done at its capacity, the request's limit or
// the end of the card.
void ReadDataReply(Seq& s, const IcCardReadRequest& q, IcCardSlot& slot)
{
    IcCardReply r = {};
    if (IcCardSerial_GetReply(&r) == 0 && !r.positive && r.code == 0xCB && r.status == 0x20) {
        slot.length = slot.length >= 1984 ? 1984 : slot.length >= 960 ? 960 : slot.length;
        s.state = kRelease;
        return;
    }
    const int cls = Await();
    if (cls != 1) {
        ByClass(s, cls);
        return;
    }
    s.resend = 2;
    uint8_t block[128];
    IcCardSerial_GetReadReply(block);
    const int capacity = CardCapacity(s.cardType);
    const int limit = capacity < q.bytesToRead ? capacity : q.bytesToRead;
    int n = limit - slot.length;
    n = n > 128 ? 128 : n;
    if (n > 0) {
        memcpy(slot.data + slot.length, block, size_t(n));
        slot.length = uint16_t(slot.length + n);
    }
    s.state = slot.length < limit ? kReadData : kRelease;
}

// State 64: every wanted card was read.
bool AllWantedRead(const Seq& s, const IcCardReadRequest& q, const IcCardReadResult& out)
{
    for (int i = 0; i < q.wantCount && i < 2; ++i) {
        bool found = false;
        for (int k = 0; k < s.cardCount; ++k) {
            found = found || out.slot[k].cardId == q.wantIds[i];
        }
        if (!found) {
            return false;
        }
    }
    return true;
}

int32_t ReadStep(Seq& s, const IcCardReadRequest& q, IcCardReadResult& out)
{
    int32_t result = 0;
    if (Engine(s, &result)) {
        return result;
    }
    switch (s.state) {
    case kSeqStart: s.state = kPrepStatus; return ReadStep(s, q, out);
    case kReadBegin:
        s.cardCount = 0;
        g_m.released = false;
        s.readIds[0] = s.readIds[1] = 0xFFFFFFFFu;
        out.count = 0;
        s.state = q.maxCards == 0 ? kFinish : kSelect;
        return ReadStep(s, q, out);
    case kReadNextCard: s.state = s.cardCount >= q.maxCards ? kFinish : kSelect; return ReadStep(s, q, out);
    case kReadCardOpen: {
        IcCardSlot& slot = out.slot[s.cardCount];
        slot.cardId = s.cardId;
        slot.length = 0;
        slot.header = s.header;
        s.cardTypes[s.cardCount] = s.cardType;
        s.readIds[s.cardCount] = s.cardId;
        s.state = q.acceptAny || IsWanted(q, s.cardId) ? kReadData : kRelease;
        return ReadStep(s, q, out);
    }
    case kReadData:
        SendFrom(s, IcCardSerial_CmdRead(uint16_t(out.slot[s.cardCount].length / 8 + 8)), kReadDataReply);
        break;
    case kReadDataReply: ReadDataReply(s, q, out.slot[s.cardCount]); break;
    case kReadCardDone:
        ++s.cardCount;
        out.count = uint8_t(s.cardCount);
        s.state = kReadNextCard;
        return ReadStep(s, q, out);
    case kReadHoldFirst: s.state = kFinish; return ReadStep(s, q, out);
    case kReadEnd:
        if (!AllWantedRead(s, q, out)) {
            s.state = kNotFound;
            return ReadStep(s, q, out);
        }
        return ICCD_RET_SUCCESS;
    default: return ICCD_RET_ERROR_CRITICAL;
    }
    return result;
}

// ---- write ----

void WriteTargets(Seq& s)
{
    s.prepareTarget = kWriteBegin;
    s.selectTarget = kWriteCardOpen;
    s.releaseTarget = kWriteCardDone;
    s.finishTarget = kWriteEnd;
}

int BlockOf(int offset) { return offset / 8 + 8; }

// 0xFFFF stands for the card's block count.
int Position(uint16_t value, uint8_t type) { return value == 0xFFFF ? CardBlockCount(type) : value; }

// The reader's position after a positive reply; -1 for another reply (the state is set by class).
int ReplyPosition(Seq& s)
{
    const int cls = Await();
    if (cls != 1) {
        ByClass(s, cls);
        return -1;
    }
    uint16_t v = 0;
    IcCardSerial_GetAddressReply(&v);
    return v;
}

void Mismatch(Seq& s)
{
    if (s.mismatch > 0) {
        --s.mismatch;
        s.state = kWriteStatus;
    } else {
        s.mismatch = 2;
        s.state = kReinit;
    }
}

// State 0: the cards are read with a read of the write's own; the write goes on once every card it
// writes to is there.
void WriteReadCards(Seq& s)
{
    const IcCardWriteRequest& q = g_m.writeRequest;
    if (!g_m.nestedRunning) {
        g_m.nestedSeq = Seq{};
        ReadTargets(g_m.nestedSeq);
        g_m.nestedRequest = IcCardReadRequest{};
        g_m.nestedRequest.maxCards = 2;
        g_m.nestedResult = IcCardReadResult{};
        g_m.nestedRunning = true;
    }
    const int32_t r = ReadStep(g_m.nestedSeq, g_m.nestedRequest, g_m.nestedResult);
    if (r == 0) {
        return;
    }
    g_m.nestedRunning = false;
    if (r != ICCD_RET_SUCCESS) {
        s.state = kFailed;
        return;
    }
    bool all = true;
    for (int i = 0; i < q.count; ++i) {
        bool found = false;
        for (int k = 0; k < g_m.nestedSeq.cardCount; ++k) {
            found = found || g_m.nestedResult.slot[k].cardId == q.entry[i].cardId;
        }
        all = all && found;
    }
    if (all) {
        s.state = kPrepStatus;
    } else if (--s.restart < 0) {
        s.state = kNotFound;
    } else {
        s.cmdState = kSeqStart;
        s.state = kResend;
    }
}

// State 69: the opened card's entry of the request, or a release when it has none.
void WriteCardOpened(Seq& s)
{
    const IcCardWriteRequest& q = g_m.writeRequest;
    if (s.cardCount < 2) {
        s.readIds[s.cardCount++] = s.cardId;
    }
    s.card = WriteCard{};
    for (int i = 0; i < q.count; ++i) {
        if (q.entry[i].cardId == s.cardId) {
            s.card.entry = i;
        }
    }
    s.state = s.card.entry < 0 ? kRelease : kWriteStatus;
}

// State 71: the card ready for writing; the offset starts after the header blocks the first time,
// at the last confirmed offset after a mismatch.
void WriteStatusReply(Seq& s)
{
    WriteCard& c = s.card;
    const int v = ReplyPosition(s);
    if (v < 0) {
        return;
    }
    if (v != 0) {
        s.state = kWriteStatus;
        return;
    }
    if (!c.positioned) {
        c.positioned = true;
        c.skip = 8;
        c.offset = 0;
        c.confirmed = 0;
    } else {
        c.offset = c.confirmed;
        c.skip = BlockOf(c.offset);
    }
    s.state = g_m.writeRequest.writeAll[c.entry] ? kWriteCompare : kWriteWindow;
}

// Reads back the bytes written since the last multiple of 128 (the whole stretch before the offset).
void StartVerify(Seq& s)
{
    WriteCard& c = s.card;
    if (g_m.writeRequest.noVerify) {
        c.unverified = false;
        s.state = kWriteCompare;
        return;
    }
    c.verifyBytes = c.offset % 128 != 0 ? c.offset % 128 : 128;
    c.verifyFrom = c.offset - 128 > 0 ? c.offset - 128 : 0;
    s.state = kWriteVerify;
}

// State 74: blocks equal to the card's are passed over; the next one that differs is written
// (after a skip to it when blocks were passed); at the entry's end the card is released. A stretch
// whose last write did not end it is read back when the offset passes its end (or the data's): a
// block write the card dropped is found there too.
void WriteCompare(Seq& s)
{
    const IcCardWriteRequest& q = g_m.writeRequest;
    WriteCard& c = s.card;
    const IcCardSlot& e = q.entry[c.entry];
    while (c.offset < e.length) {
        if (!q.writeAll[c.entry]) {
            if (c.offset - c.windowStart > 120 || c.offset < c.windowStart) {
                s.state = kWriteWindow;
                return;
            }
            if (memcmp(c.window + (c.offset - c.windowStart), e.data + c.offset, 8) == 0) {
                c.offset += 8;
                c.confirmed = c.offset;
                ++c.skip;
                if (c.unverified && c.offset % 128 == 0) {
                    StartVerify(s);
                    return;
                }
                continue;
            }
        }
        s.state = c.skip != 0 ? kWriteSkip : kWriteBlock;
        return;
    }
    if (c.unverified) {
        StartVerify(s);
        return;
    }
    c.done = true;
    s.state = kRelease;
}

// State 76: the reader stands at the block to write, or is behind (a mismatch) or past it.
void WriteSkipReply(Seq& s)
{
    const int v = ReplyPosition(s);
    if (v < 0) {
        return;
    }
    const int got = Position(uint16_t(v), s.cardType);
    const int want = BlockOf(s.card.offset);
    if (got == want) {
        s.mismatch = 2;
        s.state = kWriteBlock;
    } else if (got < want) {
        Mismatch(s);
    } else {
        s.state = kReinit;
    }
}

// State 78: the block written when the reader moved on by one.
void WriteBlockReply(Seq& s)
{
    WriteCard& c = s.card;
    const int v = ReplyPosition(s);
    if (v < 0) {
        return;
    }
    if (Position(uint16_t(v), s.cardType) != BlockOf(c.offset) + 1) {
        Mismatch(s);
        return;
    }
    s.mismatch = 2;
    c.confirmed = c.offset;
    c.skip = 0;
    c.offset += 8;
    c.unverified = true;
    s.state = kWriteVerifyCheck;
}

// State 79: a write that ends a 128-byte stretch, or the data, reads the stretch back.
void WriteVerifyCheck(Seq& s)
{
    const WriteCard& c = s.card;
    const int len = g_m.writeRequest.entry[c.entry].length;
    if (g_m.writeRequest.noVerify || (c.offset % 128 != 0 && c.offset < len)) {
        s.state = kWriteCompare;
        return;
    }
    StartVerify(s);
}

// State 81: the stretch as the card holds it; at the first difference the write goes back there.
void WriteVerifyReply(Seq& s)
{
    WriteCard& c = s.card;
    const int cls = Await();
    if (cls != 1) {
        ByClass(s, cls);
        return;
    }
    IcCardSerial_GetReadReply(c.window);
    c.windowStart = c.verifyFrom;
    const uint8_t* data = g_m.writeRequest.entry[c.entry].data;
    c.unverified = false;
    for (int p = c.offset - c.verifyBytes; p < c.offset; p += 8) {
        if (memcmp(c.window + (p - c.verifyFrom), data + p, 8) != 0) {
            // Written again from there; the reader stands elsewhere, so the write's answer
            // repositions it.
            c.offset = p;
            c.confirmed = p;
            c.skip = 0;
            break;
        }
    }
    s.state = kWriteCompare;
}

// State 82: only a card whose data reached its end counts; an unwanted card released here does not.
void WriteCardDone(Seq& s)
{
    WriteCard& c = s.card;
    if (c.entry >= 0 && c.done) {
        g_m.writeRequest.writeAll[c.entry] = 0;
        ++s.written;
    }
    c = WriteCard{};
    s.state = kWriteNextCard;
}

int32_t WriteStep(Seq& s)
{
    int32_t result = 0;
    IcCardWriteRequest& q = g_m.writeRequest;
    WriteCard& c = s.card;
    if (Engine(s, &result)) {
        return result;
    }
    switch (s.state) {
    case kSeqStart: WriteReadCards(s); break;
    case kWriteBegin:
        s.written = 0;
        g_m.released = false;
        s.readIds[0] = s.readIds[1] = 0xFFFFFFFFu;
        s.cardCount = 0;
        s.state = kWriteNextCard;
        return WriteStep(s);
    case kWriteNextCard: s.state = s.written < q.count ? kSelect : kFinish; return WriteStep(s);
    case kWriteCardOpen: WriteCardOpened(s); return WriteStep(s);
    case kWriteStatus: SendFrom(s, IcCardSerial_CmdWriteStatus(), kWriteStatusReply); break;
    case kWriteStatusReply:
        WriteStatusReply(s);
        return s.state == kWriteCompare || s.state == kWriteWindow ? WriteStep(s) : result;
    case kWriteWindow: SendFrom(s, IcCardSerial_CmdRead(uint16_t(BlockOf(c.offset))), kWriteWindowReply); break;
    case kWriteWindowReply: {
        const int cls = Await();
        if (cls != 1) {
            ByClass(s, cls);
            break;
        }
        IcCardSerial_GetReadReply(c.window);
        c.windowStart = c.offset;
        s.state = kWriteCompare;
        return WriteStep(s);
    }
    case kWriteCompare: WriteCompare(s); return WriteStep(s);
    case kWriteSkip: SendFrom(s, IcCardSerial_CmdSkip(uint16_t(c.skip)), kWriteSkipReply); break;
    case kWriteSkipReply: WriteSkipReply(s); return s.state == kWriteBlock ? WriteStep(s) : result;
    case kWriteBlock: SendFrom(s, IcCardSerial_CmdWrite(q.entry[c.entry].data + c.offset), kWriteBlockReply); break;
    case kWriteBlockReply: WriteBlockReply(s); return s.state == kWriteVerifyCheck ? WriteStep(s) : result;
    case kWriteVerifyCheck: WriteVerifyCheck(s); return WriteStep(s);
    case kWriteVerify: SendFrom(s, IcCardSerial_CmdRead(uint16_t(BlockOf(c.verifyFrom))), kWriteVerifyReply); break;
    case kWriteVerifyReply: WriteVerifyReply(s); return s.state == kWriteCompare ? WriteStep(s) : result;
    case kWriteCardDone: WriteCardDone(s); return WriteStep(s);
    case kWriteEnd:
        if (s.written < q.count) {
            s.restart -= 2;
            if (s.restart < 0) {
                s.state = kNotFound;
                return WriteStep(s);
            }
            s.state = kSeqStart;
            break;
        }
        return ICCD_RET_SUCCESS;
    default: return ICCD_RET_ERROR_CRITICAL;
    }
    return result;
}

void EndOperation(int32_t result)
{
    g_m.result = result;
    g_m.opState = kIdle;
    g_m.holdFirst = false;
}

} // namespace

int32_t IcCardSerial_Setup(IcCardAccessFunc access)
{
    g_m.ready = 0;
    g_m.result = 0;
    g_m.budget = 0;
    g_m.paramIndex = 0;
    g_m.holdFirst = false;
    g_m.retryCount = kRetryCount;
    g_m.access = access;
    g_m.opState = kInitPending;
    return 1;
}

int32_t IcCardSerial_Process()
{
    int32_t r = 0;
    Seq& s = g_m.seq;
    switch (g_m.opState) {
    case kInitPending:
        g_m.budget = kInitFrames;
        g_m.init = InitRecord{};
        g_m.opState = kInitRunning;
        [[fallthrough]];
    case kInitRunning:
        r = InitStep(g_m.init);
        if (r == 0 && g_m.init.state == 44) {
            r = ICCD_RET_ERROR;
        }
        break;
    case kReadSetup:
        g_m.budget = kReadFrames;
        s = Seq{};
        ReadTargets(s);
        g_m.opState = kReadRunning;
        [[fallthrough]];
    case kReadRunning: r = ReadStep(s, g_m.readRequest, g_m.readResult); break;
    case kWriteSetup:
        g_m.budget = g_m.writeRequest.count == 2 ? kWriteFrames2 : kWriteFrames;
        s = Seq{};
        WriteTargets(s);
        g_m.nestedRunning = false;
        g_m.opState = kWriteRunning;
        [[fallthrough]];
    case kWriteRunning: r = WriteStep(s); break;
    default: return 0;
    }
    if (r != 0) {
        if (g_m.opState == kInitRunning && r == ICCD_RET_SUCCESS) {
            g_m.ready = 1;
        }
        EndOperation(r);
        return 0;
    }
    if (--g_m.budget < 0) {
        EndOperation(ICCD_RET_ERROR_TIMEOUT);
    }
    return 0;
}

int32_t IcCardSerial_IsReady() { return g_m.ready; }

int32_t IcCardSerial_RequestRead(const IcCardReadRequest* request)
{
    if (!g_m.ready) {
        return ICCD_RET_ERROR;
    }
    if (g_m.opState != kIdle) {
        return 0;
    }
    // Two slots and 1984 bytes a card are all there is room for.
    if (request == nullptr || request->maxCards > 2 || request->wantCount > 2 ||
        request->bytesToRead > ICCARD_DATA_SIZE) {
        return ICCD_RET_ERROR;
    }
    g_m.paramIndex = 255;
    g_m.readRequest = *request;
    g_m.readResult = IcCardReadResult{};
    g_m.holdFirst = true;
    g_m.result = 0;
    g_m.opState = kReadSetup;
    return 1;
}

int32_t IcCardSerial_RequestWrite(const IcCardWriteRequest* request)
{
    if (!g_m.ready) {
        return ICCD_RET_ERROR;
    }
    if (g_m.opState != kIdle) {
        return 0;
    }
    if (request == nullptr || request->count < 1 || request->count > 2) {
        return ICCD_RET_ERROR;
    }
    for (int i = 0; i < request->count; ++i) {
        if (request->entry[i].length > ICCARD_DATA_SIZE) {
            return ICCD_RET_ERROR;
        }
    }
    g_m.paramIndex = 255;
    g_m.writeRequest = *request;
    for (IcCardSlot& e : g_m.writeRequest.entry) {
        if (e.length <= ICCARD_DATA_SIZE) {
            memset(e.data + e.length, 0, size_t(ICCARD_DATA_SIZE - e.length));
        }
    }
    g_m.result = 0;
    g_m.opState = kWriteSetup;
    return 1;
}

void IcCardSerial_Reset()
{
    g_m.opState = kIdle;
    g_m.holdFirst = false;
    g_m.nestedRunning = false;
    IcCardSerial_CmdStop();
}

int32_t IcCardSerial_GetResult() { return g_m.result; }

int32_t IcCardSerial_GetReadResult(IcCardReadResult* out)
{
    memset(out, 0, sizeof(*out));
    if (g_m.result == ICCD_RET_SUCCESS) {
        *out = g_m.readResult;
        if (out->count < 1) {
            memset(&out->slot[0], 0, sizeof(out->slot[0]));
        }
        if (out->count < 2) {
            memset(&out->slot[1], 0, sizeof(out->slot[1]));
        }
    }
    return g_m.result;
}

int32_t IcCardSerial_GetOpState() { return g_m.opState; }
