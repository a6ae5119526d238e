// bc.h -- the base board: driver interface, shared memory, SRAM and commands (bcLib, bcShm, bcCmd)
//
// The base board is a separate processor board that owns the JVS bus, a 256 KiB SRAM, its flash
// and a window of memory shared with the main board, reached through "/dev/lbb" (bc_device.h).
// Commands are 32-byte blocks sent with bcSendCmd and completed with bcWaitAck; bulk data
// travels through shared memory.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/bc_device.h"

struct timeval;

// Errors.
constexpr int BC_ERR_FAILED = -1;   // board refused the command, or reported failure
constexpr int BC_ERR_ID = -11;      // bad id or failed query
constexpr int BC_ERR_TIMEOUT = -12; // the board did not complete the command in time
constexpr int BC_ERR_BUSY = -21;    // old protocol: board busy for 5 ms
constexpr int BC_ERR_OLD_ID = -22;  // old protocol: id above 127

// bcWaitAck flags: bits 0-2 the number of return values (2-6, else 1); poll once.
constexpr int BC_WAIT_POLL = 0x100;

// A blocking wait gives up after this long (the board answers every command well within it).
constexpr int64_t BC_ACK_TIMEOUT_US = 5000000;

// ---- driver (bc_driver.cpp) ----
int bcLibInit();
int bcLibExit();
int bcSendCmd(const bcCmdBlock* block);
int bcWaitAck(int id, uint32_t* values, int flags);
int bcGetStatusWord();
uint32_t bcGetVersion();
// Mode flags the version selected: 1 = new command protocol; 1 = driver-managed shared memory.
int bcIsNewProtocol();
int bcIsDriverShm();
void bcSetMode(uint32_t version);

int bcSramRead(void* destination, uint32_t sramAddress, uint32_t size);
int bcSramWrite(uint32_t sramAddress, const void* source, uint32_t size);
int bcSramFill(uint32_t sramAddress, uint8_t value, uint32_t size);

uint32_t bcSetDebugMask(uint32_t mask);
void bcLog(uint32_t bit, const char* fmt, ...) __attribute__((format(printf, 2, 3)));

constexpr int BC_STOPWATCH_SLOTS = 8;
void bcStopwatchStart(int slot);
int32_t bcStopwatchElapsed(int slot);
int32_t bcElapsedUs(const struct timeval* later, const struct timeval* earlier);
int bcOldIsOver10s(const struct timeval* later, const struct timeval* earlier);

// Version texts; the destination holds at least BC_VERSION_TEXT_SIZE bytes.
constexpr size_t BC_VERSION_TEXT_SIZE = 24;
int bcVersionText(const uint8_t version[4], char* destination);
int bcFormatByte3(const uint8_t version[4], char* destination);
int bcFormatDate(const uint8_t version[4], char* destination);

// ---- shared memory (bc_shm.cpp); the four C functions are exported for loaded libraries ----
extern "C" {
uint32_t bcShmAlloc(uint32_t size);
int bcShmFree(uint32_t address);
int bcShmCopyFrom(void* destination, uint32_t address, uint32_t size);
int bcShmCopyTo(uint32_t address, const void* source, uint32_t size);
}
int32_t bcShmRead32(uint32_t address);
int32_t bcShmRead16(uint32_t address);
int32_t bcShmRead8(uint32_t address);
void bcShmWrite32(uint32_t value, uint32_t address);
void bcShmWrite16(uint16_t value, uint32_t address);
void bcShmWrite8(uint8_t value, uint32_t address);
// The library's own allocator (drivers below 1.00).
uint32_t bcShmLocalAlloc(uint32_t size);
int bcShmLocalFree(uint32_t address);

// ---- commands (bc_cmd.cpp) ----
// Board information block (240 bytes, command 0x120).
struct bcBoardInfo {
    uint8_t reserved0[12];
    uint32_t secondCurrent; // nonzero: the second version field is current
    uint8_t reserved16[16];
    uint8_t version1[12];
    uint8_t reserved44[20];
    uint8_t version2[12];
    uint8_t reserved76[20];
    char text[16]; // not necessarily NUL-terminated
    uint8_t reserved112[128];
};
static_assert(sizeof(bcBoardInfo) == 240);

// Parameter record of bcCmdGetParameters.
struct bcParameters {
    char name[32];
    uint8_t mac[6];
    uint8_t unchanged[2];
    uint32_t words[4];
};
static_assert(sizeof(bcParameters) == 56);

// The board's network record: word 0, then address, netmask and 12 further bytes.
struct bcNetwork {
    uint32_t word0;
    uint8_t bytes[20];
};
static_assert(sizeof(bcNetwork) == 24);

int bcCmdGetBoardInfo(bcBoardInfo* destination);
int bcCmdWriteFlash(uint32_t flashOffset, uint32_t shmAddress, uint32_t size, uint32_t zero);
int bcCmdJvsSenseReq();
int bcCmdJvsSenseRet(int id, uint32_t* sense);
int bcCmdJvsSenseGet(uint32_t* sense);
int bcCmdJvsTransferReq(uint32_t sendAddress, uint32_t sendLength, uint32_t replyAddress, uint32_t replyCapacity);
int bcCmdJvsTransferRet(int id, uint32_t* replyAddress, uint32_t* replyLength);
int bcCmdReadMemoryReq(uint32_t shmAddress, uint32_t boardAddress, uint32_t size);
int bcCmdReadMemoryRet(int id);
int bcCmdReadMemory(uint32_t shmAddress, uint32_t boardAddress, uint32_t size);
int bcCmdGetParameters(bcParameters* destination);
int bcCmdSetBoardName(const char* name);
int bcCmdSetMacAddress(const uint8_t mac[6]);
int bcCmdGetNetwork(bcNetwork* destination);
int bcCmdSetBootLine(const bcNetwork* network);
// Builds the network boot line into a 256-byte buffer; 1, or 0 when it would not fit.
int bcCmdBuildBootLine(const bcNetwork* network, char line[256]);

// Settings of the network boot line: boot host address, boot image file name, and the boot host's
// login (the same text for "u=" and "pw="). Texts with spaces or over 63 characters are refused (0).
int bcCmdSetBootHost(const char* address);
int bcCmdSetBootImage(const char* fileName);
int bcCmdSetBootLogin(const char* login);
const char* bcCmdGetBootLogin();

int bcCmd0110Req();
int bcCmd0410Req();
int bcCmd0430Req(uint32_t value1, uint32_t value2);
int bcCmd0440Req();
int bcCmd0360Req(uint32_t value1, uint32_t value2, uint32_t value3);
int bcCmd0360Ret(int id);
int bcCmd0360Run(uint32_t value1, uint32_t value2, uint32_t value3);
int bcCmd0370Req(uint32_t value1, uint32_t value2, uint32_t value3);
int bcCmd0370Ret(int id);
int bcCmd0370Run(uint32_t value1, uint32_t value2, uint32_t value3);
int bcCmd0E30Req();
int bcCmd0E30Ret(int id);
int bcCmd0E30Run();
int bcCmd0E40Req();
int bcCmd0E40Ret(int id);
int bcCmd0E40Run();
int bcCmd0E50Req();
int bcCmd0E50Ret(int id);
int bcCmd0E50Run();
int bcCmd0E60Req();
int bcCmd0E60Ret(int id);
int bcCmd0E60Run();
int bcCmd0F10Req(uint32_t value1, uint32_t value2);
int bcCmdRetOne(int id, uint32_t* value);
int bcCmdRetThree(int id, uint32_t* value1, uint32_t* value2, uint32_t* value3);

int bcSramSetHeader();
int16_t bcSramGetHeaderWord();
