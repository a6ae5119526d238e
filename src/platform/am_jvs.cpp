// am_jvs.cpp -- JVS I/O through the base board: bus reset and addressing, requests, replies
//
// Index: [state] [requests] [transfer] [replies] [builders] [readers] [layer]
//
//   code  sent          reply (report included)   code  sent         reply
//   0x10  10            text up to NUL            0x25  25 c         5
//   0x11  11            2                         0x26  26 n         n + 2
//   0x12  12            2                         0x2E  2E s         5
//   0x13  13            2                         0x30  30 s hi lo   1   (also 0x31, 0x35, 0x36)
//   0x14  14            4-byte entries up to 0    0x32  32 n bytes   1   (also 0x33, 0x34)
//   0x15  15 text       text up to NUL            0x37  37 a b       1   (also 0x38)
//   0x20  20 p b        p * b + 2                 0xF0  F0 D9        none (broadcast reset)
//   0x21  21 n          2n + 1                    0xF1  F1 a         1   (broadcast address set)
//   0x22  22 n          2n + 1                    0x2F, 0xF2         none
//   0x23  23 n          2n + 1
//   0x24  24            2
//
// Everything read out of a reply is bounded by the reply's own length: a reply that does not
// hold what its commands promise is corrupt, and no reader looks past the checksum.
#include "platform/am_jvs.h"

#include <cstring>
#include <initializer_list>
#include <mutex>

#include "host/clock.h"
#include "platform/am_lib.h"
#include "platform/bc.h"
#include "platform/internal/am_diag.h"

namespace {

// ---- [state] ----
constexpr int64_t kBoardWaitUs = 1000000; // an acknowledge or sense the board owes us
constexpr int64_t kResetPauseUs = 1000000;

struct Slot {
    uint32_t sendBuffer;
    uint32_t replyBuffer;
    int busy;
    uint8_t node;
    int id;
};

struct JvsState {
    int ready = 0;
    int slotsUp = 0;
    int nodeCount = 0;
    amJvsUnknownHandler handler = nullptr;
    Slot slots[AM_JVS_SLOTS] = {};
};

JvsState g_jvs;
std::mutex g_mutex;
AmDiag g_diag;

void ResetSlots()
{
    for (Slot& s : g_jvs.slots) {
        s = Slot{0, 0, 0, 0, -1};
    }
}

void FreeSlots()
{
    for (Slot& s : g_jvs.slots) {
        bcShmFree(s.sendBuffer);
        bcShmFree(s.replyBuffer);
    }
    ResetSlots();
    g_jvs.slotsUp = 0;
}

int MapTransferError(int rc)
{
    if (rc >= -9) {
        return AM_JVS_ERR_XFER1;
    }
    if (rc >= -19) {
        return AM_JVS_ERR_XFER2;
    }
    if (rc >= -29) {
        return AM_JVS_ERR_ARG;
    }
    return AM_JVS_ERR_NOT_FOUND;
}

// ---- [commands] ----
// What each known command's report holds after its status byte (see the table at the top).
enum class JvsReply {
    Unknown,  // left to the caller's handler
    None,     // no report (broadcasts)
    Text,     // text up to NUL
    Entries,  // 4-byte entries up to a zero byte
    Fixed,    // `size` bytes, report included
    Switches, // players * bytes + 2
    Channels, // 2n + 1
    Counted,  // n + 2
};

struct JvsCommand {
    uint8_t code;
    JvsReply reply;
    uint8_t size;
};

constexpr JvsCommand kCommands[] = {
    {0x10, JvsReply::Text, 0},     {0x11, JvsReply::Fixed, 2},    {0x12, JvsReply::Fixed, 2},
    {0x13, JvsReply::Fixed, 2},    {0x14, JvsReply::Entries, 0},  {0x15, JvsReply::Text, 0},
    {0x20, JvsReply::Switches, 0}, {0x21, JvsReply::Channels, 0}, {0x22, JvsReply::Channels, 0},
    {0x23, JvsReply::Channels, 0}, {0x24, JvsReply::Fixed, 2},    {0x25, JvsReply::Fixed, 5},
    {0x26, JvsReply::Counted, 0},  {0x2E, JvsReply::Fixed, 5},    {0x2F, JvsReply::None, 0},
    {0x30, JvsReply::Fixed, 1},    {0x31, JvsReply::Fixed, 1},    {0x32, JvsReply::Fixed, 1},
    {0x33, JvsReply::Fixed, 1},    {0x34, JvsReply::Fixed, 1},    {0x35, JvsReply::Fixed, 1},
    {0x36, JvsReply::Fixed, 1},    {0x37, JvsReply::Fixed, 1},    {0x38, JvsReply::Fixed, 1},
    {0xF0, JvsReply::None, 0},     {0xF1, JvsReply::Fixed, 1},    {0xF2, JvsReply::None, 0},
};

// The command's entry; a code not in the table is left to the caller's handler.
JvsCommand FindJvsCommand(uint8_t code)
{
    for (const JvsCommand& c : kCommands) {
        if (c.code == code) {
            return c;
        }
    }
    return JvsCommand{code, JvsReply::Unknown, 0};
}

// ---- [replies] helpers ----
// The checksum's index: data a reader may touch lies before it.
int ReplyEnd(const amJvsReply* reply) { return reply->length > 0 ? reply->length - 1 : 0; }
bool ReplyHas(const amJvsReply* reply, int offset, int count)
{
    return offset >= 0 && offset + count <= ReplyEnd(reply);
}

// The command's parameter byte k (1 = first after the code), or 0 when the request has none.
uint8_t Param(const amJvsRequest* request, int index, int k)
{
    const int at = request->commandOffsets[index] + k;
    return at < request->length - 1 ? request->packet[at] : 0;
}

// Finds the command's report and checks the reply holds `count` data bytes after it.
int ReportData(const amJvsRequest* request, const amJvsReply* reply, uint8_t code, int count, int* index, int* data)
{
    int offset = 0;
    int rc = amJvsGetReport(request, reply, code, index, &offset);
    if (rc != 0) {
        return rc;
    }
    if (!ReplyHas(reply, offset + 1, count)) {
        return AM_JVS_ERR_CORRUPT;
    }
    *data = offset + 1;
    return 0;
}

// Reads a command whose data is a table of 2-byte entries, one per slot/channel.
int ReadPair(const amJvsRequest* request, const amJvsReply* reply, uint8_t code, int entry, int badEntry,
             uint8_t out[2])
{
    if (request == nullptr || reply == nullptr || out == nullptr) {
        return AM_JVS_ERR_ARG;
    }
    int index = amJvsFindCommand(request, code);
    if (index < 0) {
        return index;
    }
    if (entry < 0 || entry >= Param(request, index, 1)) {
        return badEntry;
    }
    int data = 0;
    int rc = ReportData(request, reply, code, 2 * (entry + 1), &index, &data);
    if (rc == 0) {
        memcpy(out, &reply->data[data + 2 * entry], 2);
    }
    return rc;
}

int ReadByte(const amJvsRequest* request, const amJvsReply* reply, uint8_t code, uint8_t* value)
{
    if (request == nullptr || reply == nullptr || value == nullptr) {
        return AM_JVS_ERR_ARG;
    }
    int index = 0, data = 0;
    int rc = ReportData(request, reply, code, 1, &index, &data);
    if (rc == 0) {
        *value = reply->data[data];
    }
    return rc;
}

int ReportOnly(const amJvsRequest* request, const amJvsReply* reply, uint8_t code)
{
    int index = 0, offset = 0;
    return amJvsGetReport(request, reply, code, &index, &offset);
}

int Add(amJvsRequest* request, std::initializer_list<uint8_t> bytes)
{
    if (request == nullptr) {
        return AM_JVS_ERR_ARG;
    }
    return amJvsAddCommand(request, bytes.begin(), int(bytes.size()));
}

// A command code followed by caller bytes.
int AddWithData(amJvsRequest* request, std::initializer_list<uint8_t> head, const uint8_t* data, int count)
{
    if (request == nullptr || (data == nullptr && count > 0) || count < 0 || count > 255) {
        return AM_JVS_ERR_ARG;
    }
    uint8_t bytes[258];
    int n = 0;
    for (uint8_t b : head) {
        bytes[n++] = b;
    }
    if (count > 0) {
        memcpy(bytes + n, data, size_t(count));
    }
    return amJvsAddCommand(request, bytes, n + count);
}

int AddAmount(amJvsRequest* request, uint8_t code, uint8_t slot, uint16_t amount)
{
    return Add(request, {code, slot, uint8_t(amount >> 8), uint8_t(amount)});
}

// Sends a broadcast/ node request and polls its acknowledge while the board answers pending.
int Exchange(amJvsRequest* request, amJvsReply* reply, int* result)
{
    int rc = amJvsSendRequest(request);
    if (rc != 0) {
        return rc;
    }
    bool answered =
        amPollUntil([&] { return (*result = amJvsRecvAcknowledge(request, reply)) != 1; }, kBoardWaitUs, 1000);
    if (!answered) {
        // The board owes this reply: give the slot back so the node can be asked again.
        std::lock_guard<std::mutex> lock(g_mutex);
        for (Slot& s : g_jvs.slots) {
            if (s.busy && s.node == request->node) {
                s.busy = 0;
                s.id = -1;
                break;
            }
        }
        *result = AM_JVS_ERR_XFER1;
    }
    return 0;
}

int InitFail()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    FreeSlots();
    g_jvs.ready = 0;
    return -1;
}

void SetReady(int nodes)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_jvs.nodeCount = nodes;
    g_jvs.ready = 1;
}

} // namespace

// ---- [requests] ----

int amJvsGetReplySize(const uint8_t* command, int count)
{
    if (command == nullptr || count < 1) {
        return 0;
    }
    const JvsCommand c = FindJvsCommand(command[0]);
    const int p1 = count > 1 ? command[1] : 0;
    const int p2 = count > 2 ? command[2] : 0;
    switch (c.reply) {
    case JvsReply::Unknown:
    case JvsReply::None: return 0;
    case JvsReply::Text:
    case JvsReply::Entries: return 255;
    case JvsReply::Fixed: return c.size;
    case JvsReply::Switches: return uint8_t(p1 * p2 + 2);
    case JvsReply::Channels: return 2 * p1 + 1;
    case JvsReply::Counted: return p1 + 2;
    }
    return 0;
}

int amJvsInitRequest(amJvsRequest* request, uint8_t node)
{
    if (request == nullptr) {
        return AM_JVS_ERR_ARG;
    }
    memset(request, 0, sizeof(*request));
    request->node = node;
    return 0;
}

int amJvsAddCommand(amJvsRequest* request, const uint8_t* bytes, int count)
{
    if (request == nullptr || bytes == nullptr || count < 1) {
        return AM_JVS_ERR_ARG;
    }
    if (request->length + count > 255) {
        return AM_JVS_ERR_TOO_LONG;
    }
    uint8_t packet[256];
    memcpy(packet, request->packet, sizeof(packet));
    int length = request->length;
    if (length == 0) {
        packet[0] = AM_JVS_SYNC;
        packet[1] = request->node;
        packet[2] = 1;
        packet[3] = 0;
        length = 4;
    }
    const int n = length + count;
    if (n > 255) {
        return AM_JVS_ERR_TOO_LONG;
    }
    memcpy(packet + length - 1, bytes, size_t(count));
    packet[2] = uint8_t(packet[2] + count);
    uint8_t sum = 0;
    for (int i = 1; i <= n - 2; ++i) {
        sum = uint8_t(sum + packet[i]);
    }
    packet[n - 1] = sum;
    int escapes = 0;
    for (int i = 1; i <= n - 1; ++i) {
        escapes += (packet[i] == AM_JVS_SYNC || packet[i] == AM_JVS_MARK) ? 1 : 0;
    }
    if (n + escapes > 255) {
        return AM_JVS_ERR_TOO_LONG;
    }
    int slot = 0;
    while (slot < 256 && request->commandOffsets[slot] != 0) {
        ++slot;
    }
    if (slot == 256) {
        return AM_JVS_ERR_TOO_LONG;
    }
    request->commandOffsets[slot] = uint8_t(length - 1);
    request->replySizes[slot] = uint8_t(amJvsGetReplySize(bytes, count));
    memcpy(request->packet, packet, sizeof(packet));
    request->length = uint8_t(n);
    return 0;
}

int amJvsFindCommand(const amJvsRequest* request, uint8_t code)
{
    if (request == nullptr) {
        return AM_JVS_ERR_ARG;
    }
    for (int i = 0; i < 256 && request->commandOffsets[i] != 0; ++i) {
        if (request->packet[request->commandOffsets[i]] == code) {
            return i;
        }
    }
    return AM_JVS_ERR_NO_COMMAND;
}

// ---- [transfer] ----

int amJvsSendRequest(amJvsRequest* request)
{
    if (request == nullptr || request->length < 5) {
        return AM_JVS_ERR_ARG;
    }
    if (!amJvsIsReady()) {
        for (int i = 0; i < 256 && request->commandOffsets[i] != 0; ++i) {
            const uint8_t code = request->packet[request->commandOffsets[i]];
            if (code != 0xF0 && code != 0xF1) {
                return AM_JVS_ERR_NOT_READY;
            }
        }
    }
    uint8_t escaped[256];
    int n = 0;
    escaped[n++] = request->packet[0];
    for (int i = 1; i < request->length; ++i) {
        const uint8_t b = request->packet[i];
        if (b == AM_JVS_SYNC || b == AM_JVS_MARK) {
            escaped[n++] = AM_JVS_MARK;
            escaped[n++] = uint8_t(b - 1);
        } else {
            escaped[n++] = b;
        }
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_jvs.slotsUp) {
        return AM_JVS_ERR_NOT_READY;
    }
    for (Slot& s : g_jvs.slots) {
        if (s.busy) {
            continue;
        }
        s.busy = 1;
        s.node = request->node;
        bcShmCopyTo(s.sendBuffer, escaped, uint32_t(n));
        // A refused transfer leaves a negative id: the acknowledge reports the failure.
        s.id = bcCmdJvsTransferReq(s.sendBuffer, uint32_t(n), s.replyBuffer, 256);
        return 0;
    }
    return AM_JVS_ERR_NOT_FOUND;
}

int amJvsRecvAcknowledge(amJvsRequest* request, amJvsReply* reply)
{
    if (request == nullptr || reply == nullptr) {
        return AM_JVS_ERR_ARG;
    }
    bool corrupt = false;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        Slot* slot = nullptr;
        for (Slot& s : g_jvs.slots) {
            if (s.busy && s.node == request->node) {
                slot = &s;
                break;
            }
        }
        if (slot == nullptr) {
            return AM_JVS_ERR_NO_PENDING;
        }
        uint32_t address = 0, length = 0;
        int rc = bcCmdJvsTransferRet(slot->id, &address, &length);
        if (rc == 0) {
            return 1;
        }
        slot->busy = 0;
        slot->id = -1;
        if (rc < 0) {
            return MapTransferError(rc);
        }
        // Nothing of an earlier reply stays readable through this buffer.
        memset(reply->reportOffsets, 0, sizeof(reply->reportOffsets));
        // The board's length is bounded by the buffer the reply goes into.
        const uint32_t take = length < sizeof(reply->data) ? length : uint32_t(sizeof(reply->data));
        const int got = take ? bcShmCopyFrom(reply->data, address, take) : 0;
        corrupt = length > 255 || got != int(take);
        reply->length = uint8_t(got > 0 ? (got > 255 ? 255 : got) : 0);
    }
    if (corrupt || reply->length == 0 || reply->data[0] != AM_JVS_SYNC) {
        amDiagPrint(g_diag, 1, "Ack SYNC Code Error");
        return AM_JVS_ERR_CORRUPT;
    }
    int out = 1;
    for (int i = 1; i < reply->length; ++i) {
        uint8_t b = reply->data[i];
        if (b == AM_JVS_MARK) {
            if (i + 1 >= reply->length) {
                return AM_JVS_ERR_CORRUPT;
            }
            b = uint8_t(reply->data[++i] + 1);
        }
        reply->data[out++] = b;
    }
    reply->length = uint8_t(out);
    // SYNC, node, length, status, checksum at least; the length field counts what follows it.
    if (reply->length < 5 || reply->data[2] != reply->length - 3) {
        return AM_JVS_ERR_CORRUPT;
    }
    uint8_t sum = 0;
    for (int i = 1; i <= reply->length - 2; ++i) {
        sum = uint8_t(sum + reply->data[i]);
    }
    if (sum != reply->data[reply->length - 1] || reply->data[3] != 1) {
        return AM_JVS_ERR_CORRUPT;
    }
    int rc = amJvsParseReplies(request, reply);
    if (rc != 0) {
        memset(reply->reportOffsets, 0, sizeof(reply->reportOffsets));
    }
    return rc;
}

// ---- [replies] ----

int amJvsParseReplies(const amJvsRequest* request, amJvsReply* reply)
{
    if (request == nullptr || reply == nullptr) {
        return AM_JVS_ERR_ARG;
    }
    memset(reply->reportOffsets, 0, sizeof(reply->reportOffsets));
    const int end = ReplyEnd(reply);
    int offset = 4;
    for (int i = 0; i < 256 && request->commandOffsets[i] != 0; ++i) {
        const int at = request->commandOffsets[i];
        const JvsReply kind = FindJvsCommand(request->packet[at]).reply;
        if (kind == JvsReply::None) {
            reply->reportOffsets[i + 1] = uint8_t(offset);
            continue; // no reply
        }
        if (offset >= end) {
            return AM_JVS_ERR_CORRUPT; // the reply stops before this command's report
        }
        reply->reportOffsets[i + 1] = uint8_t(offset);
        const bool normal = reply->data[offset] == 1;
        int next = offset + 1;
        switch (kind) {
        case JvsReply::Text:
            if (normal) {
                while (next < end && reply->data[next] != 0) {
                    ++next;
                }
                if (next >= end) {
                    return AM_JVS_ERR_CORRUPT; // text without its NUL
                }
                ++next;
            }
            break;
        case JvsReply::Entries:
            if (normal) {
                for (;;) {
                    if (next >= end) {
                        return AM_JVS_ERR_CORRUPT; // feature list without its end
                    }
                    if (reply->data[next] == 0) {
                        ++next;
                        break;
                    }
                    next += 4;
                }
            }
            break;
        case JvsReply::Unknown: {
            if (g_jvs.handler == nullptr) {
                return AM_JVS_ERR_NO_HANDLER;
            }
            int size =
                g_jvs.handler(&request->packet[at], request->length - 1 - at, &reply->data[offset], end - offset);
            next = offset + (size < 0 ? 1 : size);
            break;
        }
        default: // sized: the size was worked out when the command was queued
            next = normal ? offset + request->replySizes[i] : offset + 1;
            break;
        }
        if (next > end) {
            return AM_JVS_ERR_CORRUPT;
        }
        offset = next;
    }
    return 0;
}

int amJvsGetReport(const amJvsRequest* request, const amJvsReply* reply, uint8_t code, int* index, int* offset)
{
    if (request == nullptr || reply == nullptr || index == nullptr || offset == nullptr) {
        return AM_JVS_ERR_ARG;
    }
    int i = amJvsFindCommand(request, code);
    if (i < 0) {
        return i;
    }
    const int at = reply->reportOffsets[i + 1];
    if (at < 4 || !ReplyHas(reply, at, 1)) {
        return AM_JVS_ERR_CORRUPT;
    }
    *index = i;
    *offset = at;
    return reply->data[at] == 1 ? 0 : AM_JVS_ERR_REPORT;
}

// ---- [builders] ----

int amJvsReqIoId(amJvsRequest* request) { return Add(request, {0x10}); }
int amJvsReqCmdRev(amJvsRequest* request) { return Add(request, {0x11}); }
int amJvsReqJvsRev(amJvsRequest* request) { return Add(request, {0x12}); }
int amJvsReqCommVer(amJvsRequest* request) { return Add(request, {0x13}); }
int amJvsReqFeatures(amJvsRequest* request) { return Add(request, {0x14}); }

int amJvsReqMainId(amJvsRequest* request, const char* text, int length)
{
    return AddWithData(request, {0x15}, reinterpret_cast<const uint8_t*>(text), length);
}

int amJvsReqSwitch(amJvsRequest* request, uint8_t players, uint8_t bytesPerPlayer)
{
    return Add(request, {0x20, players, bytesPerPlayer});
}

int amJvsReqCoin(amJvsRequest* request, uint8_t slots) { return Add(request, {0x21, slots}); }
int amJvsReqAnalog(amJvsRequest* request, uint8_t channels) { return Add(request, {0x22, channels}); }
int amJvsReqRotary(amJvsRequest* request, uint8_t channels) { return Add(request, {0x23, channels}); }
int amJvsReqKeyCode(amJvsRequest* request) { return Add(request, {0x24}); }
int amJvsReqScreenPos(amJvsRequest* request, uint8_t channel) { return Add(request, {0x25, channel}); }
int amJvsReqMiscSwitch(amJvsRequest* request, uint8_t bytes) { return Add(request, {0x26, bytes}); }
int amJvsReqPayout(amJvsRequest* request, uint8_t slot) { return Add(request, {0x2E, slot}); }

int amJvsReqCoinDecrease(amJvsRequest* request, uint8_t slot, uint16_t amount)
{
    return AddAmount(request, 0x30, slot, amount);
}

int amJvsReqPayoutIncrease(amJvsRequest* request, uint8_t slot, uint16_t amount)
{
    return AddAmount(request, 0x31, slot, amount);
}

int amJvsReqOutput1(amJvsRequest* request, uint8_t count, const uint8_t* bytes)
{
    return AddWithData(request, {0x32, count}, bytes, count);
}

int amJvsReqAnalogOut(amJvsRequest* request, uint8_t channels, const uint8_t* data)
{
    return AddWithData(request, {0x33, channels}, data, 2 * channels);
}

int amJvsReqCharOut(amJvsRequest* request, uint8_t count, const uint8_t* bytes)
{
    return AddWithData(request, {0x34, count}, bytes, count);
}

int amJvsReqCoinIncrease(amJvsRequest* request, uint8_t slot, uint16_t amount)
{
    return AddAmount(request, 0x35, slot, amount);
}

int amJvsReqPayoutDecrease(amJvsRequest* request, uint8_t slot, uint16_t amount)
{
    return AddAmount(request, 0x36, slot, amount);
}

int amJvsReqOutput2(amJvsRequest* request, uint8_t byte1, uint8_t byte2) { return Add(request, {0x37, byte1, byte2}); }
int amJvsReqOutput3(amJvsRequest* request, uint8_t byte1, uint8_t byte2) { return Add(request, {0x38, byte1, byte2}); }

int amJvsReqReset(amJvsRequest* request)
{
    if (request == nullptr) {
        return AM_JVS_ERR_ARG;
    }
    request->node = AM_JVS_BROADCAST;
    return Add(request, {0xF0, 0xD9});
}

int amJvsReqAddressSet(amJvsRequest* request, uint8_t address)
{
    if (request == nullptr) {
        return AM_JVS_ERR_ARG;
    }
    request->node = AM_JVS_BROADCAST;
    return Add(request, {0xF1, address});
}

int amJvsReqRaw(amJvsRequest* request, const uint8_t* bytes, int count)
{
    if (request == nullptr || bytes == nullptr || count < 1) {
        return AM_JVS_ERR_ARG;
    }
    return amJvsAddCommand(request, bytes, count);
}

int amJvsReqRevisions(amJvsRequest* request)
{
    int (*const builders[])(amJvsRequest*) = {amJvsReqCmdRev, amJvsReqJvsRev, amJvsReqCommVer, amJvsReqFeatures};
    for (auto build : builders) {
        int rc = build(request);
        if (rc != 0) {
            return rc;
        }
    }
    return 0;
}

int amJvsReqInputs(amJvsRequest* request, const amJvsFeatures* features)
{
    if (request == nullptr || features == nullptr) {
        return AM_JVS_ERR_ARG;
    }
    int rc = 0;
    const amJvsFeatureParams& sw = features->switches;
    if (sw.present && sw.param[0] && sw.param[1]) {
        rc = amJvsReqSwitch(request, sw.param[0], uint8_t((sw.param[1] + 7) / 8));
    }
    struct Counted {
        const amJvsFeatureParams& group;
        int (*build)(amJvsRequest*, uint8_t);
    };
    const Counted counted[] = {
        {features->coins, amJvsReqCoin}, {features->analog, amJvsReqAnalog}, {features->rotary, amJvsReqRotary}};
    for (const Counted& c : counted) {
        if (rc == 0 && c.group.present && c.group.param[0]) {
            rc = c.build(request, c.group.param[0]);
        }
    }
    if (rc == 0 && features->keycode) {
        rc = amJvsReqKeyCode(request);
    }
    return rc;
}

// ---- [readers] ----

int amJvsGetIoId(const amJvsRequest* request, const amJvsReply* reply, char text[256])
{
    if (request == nullptr || reply == nullptr || text == nullptr) {
        return AM_JVS_ERR_ARG;
    }
    int index = 0, offset = 0;
    int rc = amJvsGetReport(request, reply, 0x10, &index, &offset);
    if (rc != 0) {
        return rc;
    }
    const int start = offset + 1;
    for (int i = start; i < ReplyEnd(reply); ++i) {
        if (reply->data[i] == 0) {
            memcpy(text, &reply->data[start], size_t(i - start + 1));
            return 0;
        }
    }
    return AM_JVS_ERR_NOT_FOUND;
}

int amJvsGetCmdRev(const amJvsRequest* request, const amJvsReply* reply, uint8_t* value)
{
    return ReadByte(request, reply, 0x11, value);
}

int amJvsGetJvsRev(const amJvsRequest* request, const amJvsReply* reply, uint8_t* value)
{
    return ReadByte(request, reply, 0x12, value);
}

int amJvsGetCommVer(const amJvsRequest* request, const amJvsReply* reply, uint8_t* value)
{
    return ReadByte(request, reply, 0x13, value);
}

int amJvsGetKeyCode(const amJvsRequest* request, const amJvsReply* reply, uint8_t* value)
{
    return ReadByte(request, reply, 0x24, value);
}

int amJvsGetFeatures(const amJvsRequest* request, const amJvsReply* reply, amJvsFeatures* features)
{
    if (request == nullptr || reply == nullptr || features == nullptr) {
        return AM_JVS_ERR_ARG;
    }
    memset(features, 0, sizeof(*features));
    int index = 0, offset = 0;
    int rc = amJvsGetReport(request, reply, 0x14, &index, &offset);
    if (rc != 0) {
        return rc;
    }
    struct Group {
        uint8_t code;
        amJvsFeatureParams* params; // null: flag only
        int32_t* flag;
    };
    const Group groups[] = {
        {0x01, &features->switches, nullptr},     {0x02, &features->coins, nullptr},
        {0x03, &features->analog, nullptr},       {0x04, &features->rotary, nullptr},
        {0x05, nullptr, &features->keycode},      {0x06, &features->screenPos, nullptr},
        {0x07, &features->miscSwitches, nullptr}, {0x10, &features->card, nullptr},
        {0x11, &features->hopper, nullptr},       {0x12, &features->output, nullptr},
        {0x13, &features->analogOut, nullptr},    {0x14, &features->charOut, nullptr},
        {0x15, nullptr, &features->backup},
    };
    for (int at = offset + 1;; at += 4) {
        if (!ReplyHas(reply, at, 1)) {
            return AM_JVS_ERR_CORRUPT; // the list runs off the reply without its end
        }
        if (reply->data[at] == 0) {
            break;
        }
        if (!ReplyHas(reply, at, 4)) {
            return AM_JVS_ERR_CORRUPT;
        }
        const Group* group = nullptr;
        for (const Group& g : groups) {
            if (g.code == reply->data[at]) {
                group = &g;
            }
        }
        if (group == nullptr) {
            return AM_JVS_ERR_NOT_FOUND;
        }
        if (group->params) {
            group->params->present = 1;
            memcpy(group->params->param, &reply->data[at + 1], 3);
        } else {
            *group->flag = 1;
        }
    }
    return 0;
}

int amJvsGetMainId(const amJvsRequest* request, const amJvsReply* reply) { return ReportOnly(request, reply, 0x15); }

int amJvsGetSwitch(const amJvsRequest* request, const amJvsReply* reply, int player, int capacity, uint8_t* out)
{
    if (request == nullptr || reply == nullptr || out == nullptr || capacity < 0) {
        return AM_JVS_ERR_ARG;
    }
    int index = amJvsFindCommand(request, 0x20);
    if (index < 0) {
        return index;
    }
    const int players = Param(request, index, 1);
    const int bytes = Param(request, index, 2);
    if (player != 255 && (player < 0 || player >= players)) {
        return AM_JVS_ERR_ARG;
    }
    memset(out, 0, size_t(capacity));
    const int count = player == 255 ? 1 : (bytes < capacity ? bytes : capacity);
    const int skip = player == 255 ? 0 : 1 + player * bytes;
    int data = 0;
    int rc = ReportData(request, reply, 0x20, skip + count, &index, &data);
    if (rc == 0 && capacity > 0) {
        memcpy(out, &reply->data[data + skip], size_t(count));
    }
    return rc;
}

int amJvsGetCoin(const amJvsRequest* request, const amJvsReply* reply, int slot, uint8_t out[2])
{
    return ReadPair(request, reply, 0x21, slot - 1, AM_JVS_ERR_ARG, out);
}

int amJvsGetAnalog(const amJvsRequest* request, const amJvsReply* reply, int channel, uint8_t out[2])
{
    return ReadPair(request, reply, 0x22, channel, AM_JVS_ERR_ARG, out);
}

int amJvsGetRotary(const amJvsRequest* request, const amJvsReply* reply, int channel, uint8_t out[2])
{
    return ReadPair(request, reply, 0x23, channel, AM_JVS_ERR_NOT_FOUND, out);
}

int amJvsGetScreenPos(const amJvsRequest* request, const amJvsReply* reply, uint8_t out[4])
{
    if (request == nullptr || reply == nullptr || out == nullptr) {
        return AM_JVS_ERR_ARG;
    }
    int index = 0, data = 0;
    int rc = ReportData(request, reply, 0x25, 4, &index, &data);
    if (rc == 0) {
        memcpy(out, &reply->data[data], 4);
    }
    return rc;
}

int amJvsGetMiscSwitch(const amJvsRequest* request, const amJvsReply* reply, int capacity, uint8_t* out)
{
    if (request == nullptr || reply == nullptr || out == nullptr || capacity < 0) {
        return AM_JVS_ERR_ARG;
    }
    int index = amJvsFindCommand(request, 0x26);
    if (index < 0) {
        return index;
    }
    const int n = Param(request, index, 1);
    const int count = n < capacity ? n : capacity;
    memset(out, 0, size_t(capacity));
    int data = 0;
    int rc = ReportData(request, reply, 0x26, 1 + count, &index, &data);
    if (rc == 0 && count > 0) {
        memcpy(out, &reply->data[data + 1], size_t(count));
    }
    return rc;
}

int amJvsGetPayout(const amJvsRequest* request, const amJvsReply* reply, uint8_t* status, uint8_t record[3])
{
    if (request == nullptr || reply == nullptr || status == nullptr || record == nullptr) {
        return AM_JVS_ERR_ARG;
    }
    int index = 0, data = 0;
    int rc = ReportData(request, reply, 0x2E, 4, &index, &data);
    if (rc == 0) {
        *status = reply->data[data];
        memcpy(record, &reply->data[data + 1], 3);
    }
    return rc;
}

int amJvsGetCoinDecrease(const amJvsRequest* request, const amJvsReply* reply)
{
    return ReportOnly(request, reply, 0x30);
}
int amJvsGetPayoutIncrease(const amJvsRequest* request, const amJvsReply* reply)
{
    return ReportOnly(request, reply, 0x31);
}
int amJvsGetOutput1(const amJvsRequest* request, const amJvsReply* reply) { return ReportOnly(request, reply, 0x32); }
int amJvsGetAnalogOut(const amJvsRequest* request, const amJvsReply* reply) { return ReportOnly(request, reply, 0x33); }
int amJvsGetCharOut(const amJvsRequest* request, const amJvsReply* reply) { return ReportOnly(request, reply, 0x34); }
int amJvsGetCoinIncrease(const amJvsRequest* request, const amJvsReply* reply)
{
    return ReportOnly(request, reply, 0x35);
}
int amJvsGetPayoutDecrease(const amJvsRequest* request, const amJvsReply* reply)
{
    return ReportOnly(request, reply, 0x36);
}
int amJvsGetOutput2(const amJvsRequest* request, const amJvsReply* reply) { return ReportOnly(request, reply, 0x37); }
int amJvsGetOutput3(const amJvsRequest* request, const amJvsReply* reply) { return ReportOnly(request, reply, 0x38); }
int amJvsGetAddressSet(const amJvsRequest* request, const amJvsReply* reply)
{
    return ReportOnly(request, reply, 0xF1);
}

int amJvsGetRevisions(const amJvsRequest* request, const amJvsReply* reply, amJvsNodeInfo* info)
{
    if (info == nullptr) {
        return AM_JVS_ERR_ARG;
    }
    int rc = amJvsGetCmdRev(request, reply, &info->cmdRev);
    if (rc == 0) {
        rc = amJvsGetJvsRev(request, reply, &info->jvsRev);
    }
    if (rc == 0) {
        rc = amJvsGetCommVer(request, reply, &info->commVer);
    }
    if (rc == 0) {
        rc = amJvsGetFeatures(request, reply, &info->features);
    }
    return rc;
}

// ---- [layer] ----

int amJvsIsReady()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_jvs.ready;
}

int amJvsGetNodeCount()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_jvs.ready ? g_jvs.nodeCount : AM_JVS_ERR_NOT_READY;
}

int amJvsSetUnknownHandler(amJvsUnknownHandler handler)
{
    if (handler == nullptr) {
        return AM_JVS_ERR_ARG;
    }
    std::lock_guard<std::mutex> lock(g_mutex);
    g_jvs.handler = handler;
    return 0;
}

int amJvsGetSense(uint32_t* sense)
{
    if (sense == nullptr) {
        return -1;
    }
    int id = bcCmdJvsSenseReq();
    if (id < 0) {
        return -1;
    }
    int result = 0;
    bool answered = amPollUntil([&] { return (result = bcCmdJvsSenseRet(id, sense)) != 0; }, kBoardWaitUs, 1000);
    return (answered && result > 0) ? 0 : -1;
}

int amJvsInit()
{
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        if (g_jvs.ready) {
            return -1;
        }
        g_jvs.nodeCount = 0;
        g_jvs.handler = nullptr;
        ResetSlots();
        g_jvs.slotsUp = 0;
    }
    if (!amLibContext.init || !amLibContext.bcOpen) {
        return InitFail();
    }
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        for (Slot& s : g_jvs.slots) {
            s.sendBuffer = bcShmAlloc(256);
            s.replyBuffer = bcShmAlloc(256);
            if (s.sendBuffer == 0 || s.replyBuffer == 0) {
                FreeSlots();
                g_jvs.ready = 0;
                return -1;
            }
        }
        g_jvs.slotsUp = 1;
    }
    amJvsRequest request;
    amJvsReply reply;
    int result = 0;
    for (int i = 0; i < 2; ++i) {
        amJvsInitRequest(&request, AM_JVS_BROADCAST);
        if (amJvsReqReset(&request) != 0) {
            amDiagPrint(g_diag, 1, "amJvsReqReset() : NG");
            return InitFail();
        }
        if (Exchange(&request, &reply, &result) != 0) {
            amDiagPrint(g_diag, 1, "amJvsSendRequest() : NG");
            return InitFail();
        }
        Clock_SleepMicro(kResetPauseUs); // a reset has no reply: its error is expected
    }
    uint32_t sense = 0;
    if (amJvsGetSense(&sense) != 0) {
        amDiagPrint(g_diag, 1, "amJvsGetSense() : NG");
        return InitFail();
    }
    switch (sense) {
    case 2:
        amDiagPrint(g_diag, 1, "No JVS I/O Board");
        SetReady(0);
        return 0;
    case 3: break;
    case 1: amDiagPrint(g_diag, 1, "Reset Error1"); return InitFail();
    default: amDiagPrint(g_diag, 1, "Reset Error2"); return InitFail();
    }
    // The node farthest down the chain takes the first address; JVS addresses run 1-31.
    for (int address = 1; address <= AM_JVS_MAX_NODES; ++address) {
        amJvsInitRequest(&request, AM_JVS_BROADCAST);
        if (amJvsReqAddressSet(&request, uint8_t(address)) != 0) {
            amDiagPrint(g_diag, 1, "Failed amJvsReqAddressSet()");
            return InitFail();
        }
        if (Exchange(&request, &reply, &result) != 0) {
            amDiagPrint(g_diag, 1, "amJvsSendRequest() : NG");
            return InitFail();
        }
        if (result < 0) {
            amDiagPrint(g_diag, 1, "amJvsRecvAcknowledge() : NG");
            return InitFail();
        }
        if (amJvsGetSense(&sense) != 0) {
            amDiagPrint(g_diag, 1, "amJvsGetSense() : NG");
            return InitFail();
        }
        if (sense == 1) {
            SetReady(address);
            return 0;
        }
        if (sense == 2) {
            return InitFail();
        }
    }
    amDiagPrint(g_diag, 1, "Failed amJvsReqAddressSet()");
    return InitFail();
}

int amJvsExit()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_jvs.ready) {
        return AM_JVS_ERR_NOT_READY;
    }
    g_jvs.ready = 0;
    g_jvs.handler = nullptr;
    FreeSlots();
    return 0;
}
