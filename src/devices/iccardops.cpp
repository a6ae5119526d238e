// iccardops.cpp -- card operations over the reader link: initialisation with the speed switch,
// reading up to two cards, writing one data area with read-back verification
//
// Each operation is a state machine that makes at most one exchange step per call (one call per
// frame). The shared sequence engine (Dispatch) prepares the reader, selects and opens a card,
// releases it, finishes and recovers; the operations give it their target states.
//
// Sequence states (engine):
//   2-11  prepare: 0x48, [0x38, wait], 0x28, wait, 0x68 (1, parameter)
//   13-26 select and open: 0x4D, 0x2D, 0x0D block 0 (19-26: the first card came again)
//   27-28 release 0xAD          29-31 finish 0x38, wait
//   32-33 link busy: wait 10 and resend      34-41 resend, parameter change, reader restart
//   42-43 re-initialise         44 end -100   45 end -97   46 end -99
// Odd send states (15, 17, 21, 23, 25, 37, 40, 84) exist so that a resend repeats the command that
// followed a reply check, not the check itself.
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

struct InitRecord {
    int state = 47;
    int failed = 47;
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
    r.state = sent == 0 ? next : 32;
}

// 0 running, 1 success, -100 failure.
int32_t InitStep(InitRecord& r)
{
    IcCardReply reply = {};
    switch (r.state) {
    case 47: InitSend(r, IcCardSerial_CmdReset(), 48); return 0;
    case 48: {
        const int32_t x = IcCardSerial_GetReply(&reply);
        if (x == 0) {
            r.state = 49;
        } else if (x == 2) {
            IcCardSerial_Reopen(IcCardSerial_IsHighSpeed() ? 0 : 1);
            r.state = 32;
        }
        return 0;
    }
    case 49: InitSend(r, IcCardSerial_CmdSetParam(6, 64), 50); return 0;
    case 51: InitSend(r, IcCardSerial_CmdSetParam(1, NextParam()), 52); return 0;
    case 50:
    case 52:
    case 56: {
        const int32_t x = IcCardSerial_GetReply(&reply);
        if (x == 2) {
            r.state = 32;
        } else if (x == 0) {
            if (r.state == 56) {
                IcCardSerial_Reopen(1);
                return 1;
            }
            ++r.state;
        }
        return 0;
    }
    case 53: InitSend(r, IcCardSerial_CmdStatus(), 54); return 0;
    case 54: {
        const int32_t x = IcCardSerial_GetReply(&reply);
        if (x == 1) {
            return 0;
        }
        const bool ok =
            x == 0 && !reply.positive && reply.code == 0x1A && (reply.status & 0x40) != 0 && (reply.status & 0xB0) == 0;
        r.state = ok ? 55 : 32;
        return 0;
    }
    case 55:
        if (IcCardSerial_IsHighSpeed()) {
            return 1;
        }
        InitSend(r, IcCardSerial_CmdSpeed(0xCF), 56);
        return 0;
    case 32:
        if (r.budget < 0) {
            r.state = 44;
            return 0;
        }
        --r.budget;
        r.wait = 10;
        r.state = 33;
        return 0;
    case 33:
        if (r.wait > 0) {
            --r.wait;
        } else {
            r.state = r.failed;
        }
        return 0;
    default: return ICCD_RET_ERROR;
    }
}

// ---- the sequence engine ----

void SendFrom(Seq& s, int32_t sent, int next)
{
    s.cmdState = s.state;
    s.state = sent == 0 ? next : 32;
}

void Wait(Seq& s, int frames, int waitState, int next)
{
    s.wait = frames;
    s.waitNext = next;
    s.state = waitState;
}

bool IsRecoverySend(int state) { return state == 84 || state == 37 || state == 40; }

int ErrorState(int cls)
{
    switch (cls) {
    case 0: return -1;
    case 3:
    case 9: return 42;
    case 4:
    case 5: return 34;
    case 8:
    case 10: return 46;
    default: return 44;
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

uint32_t AccessValue(Seq& s) { return g_m.access != nullptr ? g_m.access(s.cardId, s.cardType) : 0xFFFFFFFFu; }

// A select answered: keep the card, or handle a missing one. Returns false when the state was set.
bool Selected(Seq& s, int cls, bool again)
{
    if (cls == 6) {
        if (s.noCard <= 0) {
            s.noCard = kRetryCount;
            s.state = 29;
        } else {
            --s.noCard;
            s.resend = 0;
            s.busy = kRetryCount;
            if (again) {
                s.cmdState = 13;
            }
            s.state = 34;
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

// Steps the shared states; false when the state is not the engine's.
bool Engine(Seq& s, int32_t* result)
{
    int cls = 0;
    uint8_t block[128];
    switch (s.state) {
    // prepare
    case 2: SendFrom(s, IcCardSerial_CmdStatus(), 3); break;
    case 3: {
        IcCardReply r = {};
        const int32_t x = IcCardSerial_GetReply(&r);
        if (x == 1) {
            break;
        }
        if (x == 2) {
            s.state = 42;
        } else if (r.positive) {
            s.state = 4;
        } else if (r.code == 0x1A && (r.status & 0x40) && !(r.status & 0xB0)) {
            s.state = 7;
        } else {
            ByClass(s, IcCardSerial_ClassifyReply());
        }
        break;
    }
    case 4: SendFrom(s, IcCardSerial_CmdStop(), 5); break;
    case 5:
    case 8:
        if ((cls = Await()) == 1) {
            Wait(s, 4, s.state + 1, s.state + 2);
        } else {
            ByClass(s, cls);
        }
        break;
    case 7: SendFrom(s, IcCardSerial_CmdStart(), 8); break;
    case 10: SendFrom(s, IcCardSerial_CmdSetParam(1, CurrentParam()), 11); break;
    case 11: {
        const int32_t x = IcCardSerial_GetReply(nullptr);
        if (x == 0) {
            s.state = s.prepareTarget;
        } else if (x == 2) {
            Wait(s, 10, 33, s.cmdState);
        }
        break;
    }
    // select and open
    case 13: SendFrom(s, IcCardSerial_CmdSelect(), 14); break;
    case 14:
        if (Selected(s, Await(), false)) {
            s.state = 15;
            return Engine(s, result);
        }
        break;
    case 15: SendFrom(s, IcCardSerial_CmdOpen(s.cardId, s.access), 16); break;
    case 16:
        if ((cls = Await()) == 1) {
            s.state = s.readIds[0] == s.cardId ? 19 : 17;
            return Engine(s, result);
        }
        ByClass(s, cls);
        break;
    case 17:
    case 25: SendFrom(s, IcCardSerial_CmdRead(0), s.state + 1); break;
    case 18:
    case 26:
        if ((cls = Await()) == 1) {
            s.resend = 2;
            IcCardSerial_GetReadReply(block);
            ConvertHeader(block, &s.header);
            s.state = s.selectTarget;
        } else {
            ByClass(s, cls);
        }
        break;
    case 19:
        SendFrom(s, IcCardSerial_CmdRelease(s.cardId), 20);
        g_m.released = true;
        break;
    case 20:
        if ((cls = Await()) == 1) {
            s.state = 21;
            return Engine(s, result);
        }
        ByClass(s, cls);
        break;
    case 21: SendFrom(s, IcCardSerial_CmdSelect(), 22); break;
    case 22:
        if (Selected(s, Await(), true)) {
            s.state = 23;
            return Engine(s, result);
        }
        break;
    case 23: SendFrom(s, IcCardSerial_CmdOpen(s.cardId, s.access), 24); break;
    case 24:
        if ((cls = Await()) == 1) {
            s.state = 25;
            return Engine(s, result);
        }
        ByClass(s, cls);
        break;
    // release
    case 27:
        SendFrom(s, IcCardSerial_CmdRelease(s.cardId), 28);
        g_m.released = true;
        break;
    case 28:
        if ((cls = Await()) == 1) {
            s.state = s.releaseTarget;
        } else {
            ByClass(s, cls);
        }
        break;
    // finish
    case 29: SendFrom(s, IcCardSerial_CmdStop(), 30); break;
    case 30:
        if ((cls = Await()) == 1) {
            Wait(s, 4, 31, s.finishTarget);
        } else {
            ByClass(s, cls);
        }
        break;
    // waits
    case 6:
    case 9:
    case 31:
    case 33:
    case 36:
    case 39:
        if (s.wait > 0) {
            --s.wait;
        } else {
            s.state = s.waitNext;
        }
        break;
    // recovery
    case 32:
        if (--s.busy < 0) {
            s.state = 44;
        } else {
            Wait(s, 10, 33, s.cmdState);
        }
        break;
    case 34:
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
            s.state = g_m.holdFirst && s.cardCount == 1 ? 63 : 42;
        } else if (g_m.released) {
            g_m.released = false;
            s.state = 84;
            return Engine(s, result);
        } else {
            s.state = 40;
            return Engine(s, result);
        }
        break;
    case 84: SendFrom(s, IcCardSerial_CmdStop(), 35); break;
    case 35:
    case 38:
        if ((cls = Await()) == 1) {
            Wait(s, 4, s.state + 1, s.state + 2);
        } else {
            ByClass(s, cls);
        }
        break;
    case 37: SendFrom(s, IcCardSerial_CmdStart(), 38); break;
    case 40: SendFrom(s, IcCardSerial_CmdSetParam(1, NextParam()), 41); break;
    case 41: {
        const int32_t x = IcCardSerial_GetReply(nullptr);
        if (x == 0) {
            s.state = s.resumeState;
        } else if (x == 2) {
            Wait(s, 10, 33, s.cmdState);
        }
        break;
    }
    case 42:
        if (--s.busy < 0) {
            s.state = 44;
        } else {
            g_m.init = InitRecord{};
            s.state = 43;
        }
        break;
    case 43:
        if (InitStep(g_m.init) != 0) {
            s.state = 0;
        }
        break;
    case 44: *result = ICCD_RET_ERROR; break;
    case 45: *result = ICCD_RET_ERROR_NOT_FOUND; break;
    default: return false;
    }
    return true;
}

// ---- read ----

void ReadTargets(Seq& s)
{
    s.prepareTarget = 57;
    s.selectTarget = 59;
    s.releaseTarget = 62;
    s.finishTarget = 64;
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

int32_t ReadStep(Seq& s, const IcCardReadRequest& q, IcCardReadResult& out)
{
    int32_t result = 0;
    if (Engine(s, &result)) {
        return result;
    }
    int cls = 0;
    switch (s.state) {
    case 0: s.state = 2; return ReadStep(s, q, out);
    case 57:
        s.cardCount = 0;
        g_m.released = false;
        s.readIds[0] = s.readIds[1] = 0xFFFFFFFFu;
        out.count = 0;
        s.state = q.maxCards == 0 ? 29 : 13;
        return ReadStep(s, q, out);
    case 58: s.state = s.cardCount >= q.maxCards ? 29 : 13; return ReadStep(s, q, out);
    case 59: {
        IcCardSlot& slot = out.slot[s.cardCount];
        slot.cardId = s.cardId;
        slot.length = 0;
        slot.header = s.header;
        s.cardTypes[s.cardCount] = s.cardType;
        s.readIds[s.cardCount] = s.cardId;
        s.state = q.acceptAny || IsWanted(q, s.cardId) ? 60 : 27;
        return ReadStep(s, q, out);
    }
    case 60: SendFrom(s, IcCardSerial_CmdRead(uint16_t(out.slot[s.cardCount].length / 8 + 8)), 61); break;
    case 61: {
        IcCardSlot& slot = out.slot[s.cardCount];
        IcCardReply r = {};
        if (IcCardSerial_GetReply(&r) == 0 && !r.positive && r.code == 0xCB && r.status == 0x20) {
            slot.length = slot.length >= 1984 ? 1984 : slot.length >= 960 ? 960 : slot.length;
            s.state = 27;
            break;
        }
        if ((cls = Await()) != 1) {
            ByClass(s, cls);
            break;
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
        s.state = slot.length < limit ? 60 : 27;
        break;
    }
    case 62:
        ++s.cardCount;
        out.count = uint8_t(s.cardCount);
        s.state = 58;
        return ReadStep(s, q, out);
    case 63: s.state = 29; return ReadStep(s, q, out);
    case 64:
        for (int i = 0; i < q.wantCount && i < 2; ++i) {
            bool found = false;
            for (int k = 0; k < s.cardCount; ++k) {
                found = found || out.slot[k].cardId == q.wantIds[i];
            }
            if (!found) {
                s.state = 45;
                return ReadStep(s, q, out);
            }
        }
        return ICCD_RET_SUCCESS;
    default: return ICCD_RET_ERROR_CRITICAL;
    }
    return result;
}

// ---- write ----

void WriteTargets(Seq& s)
{
    s.prepareTarget = 67;
    s.selectTarget = 69;
    s.releaseTarget = 82;
    s.finishTarget = 83;
}

int BlockOf(int offset) { return offset / 8 + 8; }

// 0xFFFF stands for the card's block count.
int Position(uint16_t value, uint8_t type) { return value == 0xFFFF ? CardBlockCount(type) : value; }

void Mismatch(Seq& s)
{
    if (s.mismatch > 0) {
        --s.mismatch;
        s.state = 70;
    } else {
        s.mismatch = 2;
        s.state = 42;
    }
}

int32_t WriteStep(Seq& s)
{
    int32_t result = 0;
    IcCardWriteRequest& q = g_m.writeRequest;
    WriteCard& c = s.card;
    if (Engine(s, &result)) {
        return result;
    }
    int cls = 0;
    switch (s.state) {
    case 0: {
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
            break;
        }
        g_m.nestedRunning = false;
        if (r != ICCD_RET_SUCCESS) {
            s.state = 44;
            break;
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
            s.state = 2;
        } else if (--s.restart < 0) {
            s.state = 45;
        } else {
            s.cmdState = 0;
            s.state = 34;
        }
        break;
    }
    case 67:
        s.written = 0;
        g_m.released = false;
        s.readIds[0] = s.readIds[1] = 0xFFFFFFFFu;
        s.cardCount = 0;
        s.state = 68;
        return WriteStep(s);
    case 68: s.state = s.written < q.count ? 13 : 29; return WriteStep(s);
    case 69: {
        if (s.cardCount < 2) {
            s.readIds[s.cardCount++] = s.cardId;
        }
        c = WriteCard{};
        for (int i = 0; i < q.count; ++i) {
            if (q.entry[i].cardId == s.cardId) {
                c.entry = i;
            }
        }
        s.state = c.entry < 0 ? 27 : 70;
        return WriteStep(s);
    }
    case 70: SendFrom(s, IcCardSerial_CmdWriteStatus(), 71); break;
    case 71: {
        if ((cls = Await()) != 1) {
            ByClass(s, cls);
            break;
        }
        uint16_t v = 0;
        IcCardSerial_GetAddressReply(&v);
        if (v != 0) {
            s.state = 70;
            break;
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
        s.state = q.writeAll[c.entry] ? 74 : 72;
        return WriteStep(s);
    }
    case 72: SendFrom(s, IcCardSerial_CmdRead(uint16_t(BlockOf(c.offset))), 73); break;
    case 73:
        if ((cls = Await()) != 1) {
            ByClass(s, cls);
            break;
        }
        IcCardSerial_GetReadReply(c.window);
        c.windowStart = c.offset;
        s.state = 74;
        return WriteStep(s);
    case 74: {
        const IcCardSlot& e = q.entry[c.entry];
        while (c.offset < e.length) {
            if (!q.writeAll[c.entry]) {
                if (c.offset - c.windowStart > 120 || c.offset < c.windowStart) {
                    s.state = 72;
                    return WriteStep(s);
                }
                if (memcmp(c.window + (c.offset - c.windowStart), e.data + c.offset, 8) == 0) {
                    c.offset += 8;
                    c.confirmed = c.offset;
                    ++c.skip;
                    continue;
                }
            }
            s.state = c.skip != 0 ? 75 : 77;
            return WriteStep(s);
        }
        c.done = true;
        s.state = 27;
        return WriteStep(s);
    }
    case 75: SendFrom(s, IcCardSerial_CmdSkip(uint16_t(c.skip)), 76); break;
    case 76: {
        if ((cls = Await()) != 1) {
            ByClass(s, cls);
            break;
        }
        uint16_t v = 0;
        IcCardSerial_GetAddressReply(&v);
        const int got = Position(v, s.cardType);
        const int want = BlockOf(c.offset);
        if (got == want) {
            s.mismatch = 2;
            s.state = 77;
            return WriteStep(s);
        }
        if (got < want) {
            Mismatch(s);
        } else {
            s.state = 42;
        }
        break;
    }
    case 77: SendFrom(s, IcCardSerial_CmdWrite(q.entry[c.entry].data + c.offset), 78); break;
    case 78: {
        if ((cls = Await()) != 1) {
            ByClass(s, cls);
            break;
        }
        uint16_t v = 0;
        IcCardSerial_GetAddressReply(&v);
        if (Position(v, s.cardType) == BlockOf(c.offset) + 1) {
            s.mismatch = 2;
            c.confirmed = c.offset;
            c.skip = 0;
            c.offset += 8;
            s.state = 79;
            return WriteStep(s);
        }
        Mismatch(s);
        break;
    }
    case 79: {
        const int len = q.entry[c.entry].length;
        if (q.noVerify || (c.offset % 128 != 0 && c.offset < len)) {
            s.state = 74;
            return WriteStep(s);
        }
        c.verifyBytes = c.offset % 128 != 0 ? c.offset % 128 : 128;
        c.verifyFrom = c.offset - 128 > 0 ? c.offset - 128 : 0;
        s.state = 80;
        return WriteStep(s);
    }
    case 80: SendFrom(s, IcCardSerial_CmdRead(uint16_t(BlockOf(c.verifyFrom))), 81); break;
    case 81: {
        if ((cls = Await()) != 1) {
            ByClass(s, cls);
            break;
        }
        IcCardSerial_GetReadReply(c.window);
        c.windowStart = c.verifyFrom;
        const uint8_t* data = q.entry[c.entry].data;
        for (int p = c.offset - c.verifyBytes; p < c.offset; p += 8) {
            if (memcmp(c.window + (p - c.verifyFrom), data + p, 8) != 0) {
                c.offset = p;
                c.confirmed = p;
                break;
            }
        }
        s.state = 74;
        return WriteStep(s);
    }
    case 82:
        // Only a card whose data reached its end counts; an unwanted card released here does not.
        if (c.entry >= 0 && c.done) {
            q.writeAll[c.entry] = 0;
            ++s.written;
        }
        c = WriteCard{};
        s.state = 68;
        return WriteStep(s);
    case 83:
        if (s.written < q.count) {
            s.restart -= 2;
            if (s.restart < 0) {
                s.state = 45;
                return WriteStep(s);
            }
            s.state = 0;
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
