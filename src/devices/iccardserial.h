// iccardserial.h -- the IC-card reader/writer: the byte link on "/dev/tts/0" with its command set,
// and the card operations (initialisation, reading, writing) run one step per frame above it
#pragma once

#include <cstddef>
#include <cstdint>

// ---- results of an operation ----
enum : int32_t {
    ICCD_RET_SUCCESS = 1,
    ICCD_RET_ERROR = -100,
    ICCD_RET_ERROR_CRITICAL = -99,
    ICCD_RET_ERROR_TIMEOUT = -98,
    ICCD_RET_ERROR_NOT_FOUND = -97,
};

constexpr int32_t ICCARD_DATA_SIZE = 1984; // the largest data area a slot holds
constexpr int32_t ICCARD_LINK_BUFFER = 512;

// The card's blocks 0-7. Bytes 2-3, 4-7 and 48-55 are big-endian on the card and kept in host
// order here; the rest as read.
struct IcCardHeader {
    uint8_t bytes[64];
};
static_assert(sizeof(IcCardHeader) == 64);

#pragma pack(push, 4)
struct IcCardReadRequest {
    uint8_t maxCards;  // 0
    uint8_t wantCount; // 1
    uint8_t pad0[2];
    uint32_t wantIds[2];  // 4
    uint16_t bytesToRead; // 12
    uint8_t pad1[2];
    int32_t acceptAny; // 16
};
static_assert(sizeof(IcCardReadRequest) == 20);

struct IcCardSlot {
    uint32_t cardId;                // 0: as the select reply reports it
    uint16_t length;                // 4: data bytes read (or to write)
    uint8_t data[ICCARD_DATA_SIZE]; // 6
    uint8_t pad[2];
    IcCardHeader header; // 1992
};
static_assert(sizeof(IcCardSlot) == 2056);
static_assert(offsetof(IcCardSlot, data) == 6);
static_assert(offsetof(IcCardSlot, header) == 1992);

struct IcCardReadResult {
    uint8_t count; // 0
    uint8_t pad[3];
    IcCardSlot slot[2]; // 4, 2060
};
static_assert(sizeof(IcCardReadResult) == 4116);

struct IcCardWriteRequest {
    uint8_t count; // 0: 1 or 2
    uint8_t pad[3];
    IcCardSlot entry[2]; // 4, 2060
    int32_t noVerify;    // 4116
    int32_t writeAll[2]; // 4120, 4124
};
static_assert(sizeof(IcCardWriteRequest) == 4128);
static_assert(offsetof(IcCardWriteRequest, noVerify) == 4116);
#pragma pack(pop)

// GetReply's view of a finished exchange.
struct IcCardReply {
    int32_t positive;
    uint8_t code;
    uint8_t status;
};

// ---- the link ----
int32_t IcCardSerial_Open();
void IcCardSerial_Reopen(int32_t highSpeed);
int32_t IcCardSerial_IsHighSpeed();
int32_t IcCardSerial_Close();
void IcCardSerial_Poll(int32_t enable);
void IcCardSerial_Receive();

// Command writers: 0 sent, 1 refused (an exchange is running).
int32_t IcCardSerial_CmdReset();                                 // 0xF7
int32_t IcCardSerial_CmdSetParam(uint8_t number, uint8_t value); // 0x68
int32_t IcCardSerial_CmdStatus();                                // 0x48
int32_t IcCardSerial_CmdStop();                                  // 0x38
int32_t IcCardSerial_CmdStart();                                 // 0x28
int32_t IcCardSerial_CmdSpeed(uint8_t value);                    // 0xB8
int32_t IcCardSerial_CmdSelect();                                // 0x4D
int32_t IcCardSerial_CmdOpen(uint32_t cardId, uint32_t access);  // 0x2D
int32_t IcCardSerial_CmdRelease(uint32_t cardId);                // 0xAD
int32_t IcCardSerial_CmdRead(uint16_t block);                    // 0x0D
int32_t IcCardSerial_CmdSkip(uint16_t blocks);                   // 0x8D
int32_t IcCardSerial_CmdWrite(const uint8_t data[8]);            // 0xCD
int32_t IcCardSerial_CmdWriteStatus();                           // 0xED
int32_t IcCardSerial_CmdMask(uint16_t mask);                     // 0x6D
int32_t IcCardSerial_Cmd58(uint8_t value);                       // 0x58
int32_t IcCardSerial_Cmd88();                                    // 0x88
int32_t IcCardSerial_Cmd1D(const uint8_t data[8]);               // 0x1D

// 0 complete (out filled), 1 in progress, 2 failed.
int32_t IcCardSerial_GetReply(IcCardReply* out);
int32_t IcCardSerial_ClassifyReply();
// Reply readers: the exchange result when not 0, 2 when the last command was not theirs.
int32_t IcCardSerial_GetSelectReply(uint8_t* cardType, uint32_t* cardId, uint8_t* byte0, uint16_t* word23);
int32_t IcCardSerial_GetReadReply(uint8_t out[128]);
int32_t IcCardSerial_GetAddressReply(uint16_t* value);

// Link internals for tests.
int32_t IcCardSerial_GetFailReason();  // 0, 2, 4, 5
int32_t IcCardSerial_GetLinkState();   // 0 idle, 1 sending, 2 awaiting
uint32_t IcCardSerial_GetFramesSent(); // frames sent since the program started

// ---- the operations ----
using IcCardAccessFunc = uint32_t (*)(uint32_t cardId, uint8_t cardType);

int32_t IcCardSerial_Setup(IcCardAccessFunc access);
int32_t IcCardSerial_Process();
int32_t IcCardSerial_IsReady();
int32_t IcCardSerial_RequestRead(const IcCardReadRequest* request);
int32_t IcCardSerial_RequestWrite(const IcCardWriteRequest* request);
void IcCardSerial_Reset();
int32_t IcCardSerial_GetResult();
int32_t IcCardSerial_GetReadResult(IcCardReadResult* out);
int32_t IcCardSerial_GetOpState(); // 0 init pending ... 14 idle
