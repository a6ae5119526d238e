// am_jvs.h -- the cabinet's I/O boards on the JVS bus, served by the base board (amJvs)
//
// Packet: SYNC 0xE0, node, length (bytes after it, checksum included), commands, checksum (8-bit
// sum of node .. last command byte). After SYNC, 0xE0 and 0xD0 travel as 0xD0 followed by the
// byte minus one. A reply: SYNC, node, length, status (1 = normal), then per command a report
// byte (1 = normal) and its data, checksum.
//
// The layer builds each packet on the main board, hands it to the base board through shared
// memory with the JVS transfer command and later collects the reply, without blocking.
#pragma once

#include <cstdint>

constexpr int AM_JVS_ERR_NOT_FOUND = -2; // no free slot / not found / too long
constexpr int AM_JVS_ERR_CORRUPT = -3;   // reply corrupt (SYNC, length, checksum, status)
constexpr int AM_JVS_ERR_REPORT = -4;    // command report not 1
constexpr int AM_JVS_ERR_NOT_READY = -5;
constexpr int AM_JVS_ERR_NO_PENDING = -6;
constexpr int AM_JVS_ERR_ARG = -7;       // bad argument, or transfer failed with -20 .. -29
constexpr int AM_JVS_ERR_XFER1 = -8;     // transfer failed with -1 .. -9
constexpr int AM_JVS_ERR_XFER2 = -9;     // transfer failed with -10 .. -19
constexpr int AM_JVS_ERR_TOO_LONG = -10; // request would exceed 255 bytes
constexpr int AM_JVS_ERR_NO_COMMAND = -11;
constexpr int AM_JVS_ERR_NO_HANDLER = -13;

constexpr uint8_t AM_JVS_SYNC = 0xE0;
constexpr uint8_t AM_JVS_MARK = 0xD0;
constexpr uint8_t AM_JVS_BROADCAST = 0xFF;
constexpr int AM_JVS_SLOTS = 64;
constexpr int AM_JVS_MAX_NODES = 31;

struct amJvsRequest {
    uint8_t node;                // destination node address, 0xFF broadcast
    uint8_t length;              // bytes of the packet built so far, checksum included
    uint8_t packet[256];         // unescaped
    uint8_t commandOffsets[256]; // per queued command its offset in packet; 0 ends the list
    uint8_t replySizes[256];     // per queued command the reply size expected, report included
};
static_assert(sizeof(amJvsRequest) == 770);

struct amJvsReply {
    uint8_t reportOffsets[257]; // [i + 1]: offset in data of the report answering command i
    uint8_t length;             // bytes in data after unescaping
    uint8_t data[256];
};
static_assert(sizeof(amJvsReply) == 514);

// Feature groups: a present flag, then (except keycode and backup) the parameter bytes.
struct amJvsFeatureParams {
    int32_t present;
    uint8_t param[4];
};
struct amJvsFeatures {
    amJvsFeatureParams switches; // players, switches per player
    amJvsFeatureParams coins;    // slots
    amJvsFeatureParams analog;   // channels, bits
    amJvsFeatureParams rotary;   // channels
    int32_t keycode;
    amJvsFeatureParams screenPos;    // x bits, y bits, channels
    amJvsFeatureParams miscSwitches; // two bytes: switch count
    amJvsFeatureParams card;         // slots
    amJvsFeatureParams hopper;       // channels
    amJvsFeatureParams output;       // general-purpose output slots
    amJvsFeatureParams analogOut;    // channels
    amJvsFeatureParams charOut;      // width, height, type
    int32_t backup;
};
static_assert(sizeof(amJvsFeatures) == 96);

struct amJvsNodeInfo {
    char ioId[256];
    uint8_t cmdRev;
    uint8_t jvsRev;
    uint8_t commVer;
    uint8_t spare;
    amJvsFeatures features;
};
static_assert(sizeof(amJvsNodeInfo) == 356);

// Size of an unknown command's reply, report included, or negative to skip one byte.
using amJvsUnknownHandler = int (*)(const uint8_t* command, int requestBytes, const uint8_t* report, int replyBytes);

// ---- layer ----
int amJvsInit();
int amJvsExit();
int amJvsIsReady();
int amJvsGetNodeCount();
int amJvsSetUnknownHandler(amJvsUnknownHandler handler);
int amJvsGetSense(uint32_t* sense);

// ---- requests ----
int amJvsGetReplySize(const uint8_t* command, int count);
int amJvsInitRequest(amJvsRequest* request, uint8_t node);
int amJvsAddCommand(amJvsRequest* request, const uint8_t* bytes, int count);
int amJvsSendRequest(amJvsRequest* request);
int amJvsRecvAcknowledge(amJvsRequest* request, amJvsReply* reply);
int amJvsParseReplies(const amJvsRequest* request, amJvsReply* reply);
int amJvsFindCommand(const amJvsRequest* request, uint8_t code);
int amJvsGetReport(const amJvsRequest* request, const amJvsReply* reply, uint8_t code, int* index, int* offset);

// ---- command family: builders and readers ----
int amJvsReqIoId(amJvsRequest* request);
int amJvsGetIoId(const amJvsRequest* request, const amJvsReply* reply, char text[256]);
int amJvsReqCmdRev(amJvsRequest* request);
int amJvsGetCmdRev(const amJvsRequest* request, const amJvsReply* reply, uint8_t* value);
int amJvsReqJvsRev(amJvsRequest* request);
int amJvsGetJvsRev(const amJvsRequest* request, const amJvsReply* reply, uint8_t* value);
int amJvsReqCommVer(amJvsRequest* request);
int amJvsGetCommVer(const amJvsRequest* request, const amJvsReply* reply, uint8_t* value);
int amJvsReqFeatures(amJvsRequest* request);
int amJvsGetFeatures(const amJvsRequest* request, const amJvsReply* reply, amJvsFeatures* features);
int amJvsReqMainId(amJvsRequest* request, const char* text, int length);
int amJvsGetMainId(const amJvsRequest* request, const amJvsReply* reply);
int amJvsReqSwitch(amJvsRequest* request, uint8_t players, uint8_t bytesPerPlayer);
// player 255: the system byte.
int amJvsGetSwitch(const amJvsRequest* request, const amJvsReply* reply, int player, int capacity, uint8_t* out);
int amJvsReqCoin(amJvsRequest* request, uint8_t slots);
int amJvsGetCoin(const amJvsRequest* request, const amJvsReply* reply, int slot, uint8_t out[2]);
int amJvsReqAnalog(amJvsRequest* request, uint8_t channels);
int amJvsGetAnalog(const amJvsRequest* request, const amJvsReply* reply, int channel, uint8_t out[2]);
int amJvsReqRotary(amJvsRequest* request, uint8_t channels);
int amJvsGetRotary(const amJvsRequest* request, const amJvsReply* reply, int channel, uint8_t out[2]);
int amJvsReqKeyCode(amJvsRequest* request);
int amJvsGetKeyCode(const amJvsRequest* request, const amJvsReply* reply, uint8_t* value);
int amJvsReqScreenPos(amJvsRequest* request, uint8_t channel);
int amJvsGetScreenPos(const amJvsRequest* request, const amJvsReply* reply, uint8_t out[4]);
int amJvsReqMiscSwitch(amJvsRequest* request, uint8_t bytes);
int amJvsGetMiscSwitch(const amJvsRequest* request, const amJvsReply* reply, int capacity, uint8_t* out);
int amJvsReqPayout(amJvsRequest* request, uint8_t slot);
// record: data bytes 1-2 as a 16-bit field in reply order, then data byte 3.
int amJvsGetPayout(const amJvsRequest* request, const amJvsReply* reply, uint8_t* status, uint8_t record[3]);
int amJvsReqCoinDecrease(amJvsRequest* request, uint8_t slot, uint16_t amount);
int amJvsGetCoinDecrease(const amJvsRequest* request, const amJvsReply* reply);
int amJvsReqPayoutIncrease(amJvsRequest* request, uint8_t slot, uint16_t amount);
int amJvsGetPayoutIncrease(const amJvsRequest* request, const amJvsReply* reply);
int amJvsReqOutput1(amJvsRequest* request, uint8_t count, const uint8_t* bytes);
int amJvsGetOutput1(const amJvsRequest* request, const amJvsReply* reply);
int amJvsReqAnalogOut(amJvsRequest* request, uint8_t channels, const uint8_t* data);
int amJvsGetAnalogOut(const amJvsRequest* request, const amJvsReply* reply);
int amJvsReqCharOut(amJvsRequest* request, uint8_t count, const uint8_t* bytes);
int amJvsGetCharOut(const amJvsRequest* request, const amJvsReply* reply);
int amJvsReqCoinIncrease(amJvsRequest* request, uint8_t slot, uint16_t amount);
int amJvsGetCoinIncrease(const amJvsRequest* request, const amJvsReply* reply);
int amJvsReqPayoutDecrease(amJvsRequest* request, uint8_t slot, uint16_t amount);
int amJvsGetPayoutDecrease(const amJvsRequest* request, const amJvsReply* reply);
int amJvsReqOutput2(amJvsRequest* request, uint8_t byte1, uint8_t byte2);
int amJvsGetOutput2(const amJvsRequest* request, const amJvsReply* reply);
int amJvsReqOutput3(amJvsRequest* request, uint8_t byte1, uint8_t byte2);
int amJvsGetOutput3(const amJvsRequest* request, const amJvsReply* reply);
int amJvsReqReset(amJvsRequest* request);
int amJvsReqAddressSet(amJvsRequest* request, uint8_t address);
int amJvsGetAddressSet(const amJvsRequest* request, const amJvsReply* reply);
int amJvsReqRaw(amJvsRequest* request, const uint8_t* bytes, int count);

// ---- composites ----
int amJvsReqRevisions(amJvsRequest* request);
int amJvsGetRevisions(const amJvsRequest* request, const amJvsReply* reply, amJvsNodeInfo* info);
int amJvsReqInputs(amJvsRequest* request, const amJvsFeatures* features);
