// bc_cmd.cpp -- the base board's commands
//
// A function ending in Req sends and returns the request id (negative on failure), one ending in
// Ret polls the acknowledge once (positive done, 0 not yet, negative failure), one ending in Run
// or with a plain verb does both and waits (bounded by BC_ACK_TIMEOUT_US).
//
//   code         arguments                                        acknowledge
//   0x110        none                                             one value
//   0x120        shared-memory address, 1024                      status (board information)
//   0x180        flash offset, shared-memory address, size, 0    status (flash write)
//   0x210        none                                             JVS sense value
//   0x220        send addr, send length, reply addr, 256          reply address, reply length
//   0x360/0x370  three caller values                              status
//   0x410/0x440  none (seven zero words)                          three values
//   0x430        two caller values                                three values
//   0xE30-0xE60  none                                             status
//   0xF10        the second caller value, then the first          status
//   0xF60        shm address + 0xF00000, board address, size      status (memory read)
//
// Flash parameter sector (64 KiB at board address 0xFFFF0000, written back at flash 0x3F0000):
//   off   size  contents
//     0    256  network boot line, NUL-terminated
//   256      6  MAC address of the base board
//   272     32  board name, NUL-terminated (bytes with bit 7 set read as NUL)
//   304      4  network word 0
//   320     20  network bytes: address, netmask, 12 further bytes
#include <cctype>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "host/clock.h"
#include "platform/bc.h"
#include "platform/internal/am_diag.h"

namespace {

constexpr int64_t kMemoryPauseUs = 300000;
constexpr uint32_t kParamBoot = 0;
constexpr uint32_t kParamMac = 256;
constexpr uint32_t kParamName = 272;
constexpr uint32_t kParamWord0 = 304;
constexpr uint32_t kParamNet = 320;

int Send(uint32_t code, std::initializer_list<uint32_t> args)
{
    bcCmdBlock block = {};
    block.word[0] = code;
    int i = 1;
    for (uint32_t a : args) {
        block.word[i++] = a;
    }
    return bcSendCmd(&block);
}

// Polls a Ret function until it answers (bounded); its last answer, or BC_ERR_TIMEOUT.
template <typename Ret>
int RunUntilDone(Ret ret)
{
    int result = 0;
    bool done = amPollUntil([&] { return (result = ret()) != 0; }, BC_ACK_TIMEOUT_US, 1000);
    return done ? result : BC_ERR_TIMEOUT;
}

int PollStatus(int id) { return bcWaitAck(id, nullptr, BC_WAIT_POLL); }

void ReverseWords(uint8_t* bytes, int words)
{
    for (int w = 0; w < words; ++w) {
        uint8_t* p = bytes + 4 * w;
        std::swap(p[0], p[3]);
        std::swap(p[1], p[2]);
    }
}

// Settings of the network boot line.
struct BootSettings {
    std::string host = "192.168.0.254";
    std::string image = "lbb827x.st";
    std::string login = "kadrift";
};
BootSettings g_boot;

int SetBootText(std::string& field, const char* text)
{
    if (text == nullptr || *text == '\0' || strlen(text) > 63) {
        return 0;
    }
    for (const char* p = text; *p; ++p) {
        if (isspace(static_cast<unsigned char>(*p)) || !isprint(static_cast<unsigned char>(*p))) {
            return 0;
        }
    }
    field = text;
    return 1;
}

// Reads the 64 KiB parameter sector into shared memory; 1 when the board delivered it.
int ReadParamSector(uint32_t shm) { return bcCmdReadMemory(shm, BC_FLASH_PARAM_ADDRESS, BC_FLASH_PARAM_SIZE) > 0; }

int WriteParamSector(uint32_t shm) { return bcCmdWriteFlash(BC_FLASH_PARAM_OFFSET, shm, BC_FLASH_PARAM_SIZE, 0) > 0; }

// Reads the sector, lets `edit` change it in shared memory, writes it back. A sector that could
// not be read is never written back: that would replace the board's parameters with garbage.
template <typename Edit>
int EditParamSector(Edit edit)
{
    uint32_t shm = bcShmAlloc(BC_FLASH_PARAM_SIZE);
    if (shm == 0) {
        return 0;
    }
    int ok = ReadParamSector(shm) && edit(shm) && WriteParamSector(shm);
    bcShmFree(shm);
    return ok;
}

} // namespace

int bcCmdGetBoardInfo(bcBoardInfo* destination)
{
    if (destination == nullptr) {
        return 0;
    }
    uint32_t shm = bcShmAlloc(1024);
    if (shm == 0) {
        return 0;
    }
    int id = Send(0x120, {shm, 1024});
    int ok = bcWaitAck(id, nullptr, 0) > 0 && bcShmCopyFrom(destination, shm, sizeof(bcBoardInfo)) == 240;
    if (ok) {
        ReverseWords(destination->version1, 3);
        ReverseWords(destination->version2, 3);
    }
    bcShmFree(shm);
    return ok;
}

int bcCmdWriteFlash(uint32_t flashOffset, uint32_t shmAddress, uint32_t size, uint32_t zero)
{
    int result = bcWaitAck(Send(0x180, {flashOffset, shmAddress, size, zero}), nullptr, 0);
    return result > 0 ? result : -1;
}

int bcCmdJvsSenseReq() { return Send(0x210, {}); }
int bcCmdJvsSenseRet(int id, uint32_t* sense) { return bcWaitAck(id, sense, BC_WAIT_POLL | 1); }
int bcCmdJvsSenseGet(uint32_t* sense) { return bcWaitAck(bcCmdJvsSenseReq(), sense, 1); }

int bcCmdJvsTransferReq(uint32_t sendAddress, uint32_t sendLength, uint32_t replyAddress, uint32_t replyCapacity)
{
    return Send(0x220, {sendAddress, sendLength, replyAddress, replyCapacity});
}

int bcCmdJvsTransferRet(int id, uint32_t* replyAddress, uint32_t* replyLength)
{
    if (replyAddress == nullptr || replyLength == nullptr) {
        return -22;
    }
    uint32_t values[2] = {};
    int result = bcWaitAck(id, values, BC_WAIT_POLL | 2);
    if (result > 0) {
        *replyAddress = values[0];
        *replyLength = values[1];
    }
    return result;
}

int bcCmdReadMemoryReq(uint32_t shmAddress, uint32_t boardAddress, uint32_t size)
{
    if ((shmAddress | boardAddress | size) & 3) {
        return -1;
    }
    int id = Send(0xF60, {shmAddress + BC_SHM_BOARD_BASE, boardAddress, size});
    Clock_SleepMicro(kMemoryPauseUs);
    return id;
}

int bcCmdReadMemoryRet(int id)
{
    int result = PollStatus(id);
    if (result > 0) {
        Clock_SleepMicro(kMemoryPauseUs);
    }
    return result;
}

int bcCmdReadMemory(uint32_t shmAddress, uint32_t boardAddress, uint32_t size)
{
    int id = bcCmdReadMemoryReq(shmAddress, boardAddress, size);
    if (id < 0) {
        return id;
    }
    return RunUntilDone([id] { return bcCmdReadMemoryRet(id); });
}

int bcCmdGetParameters(bcParameters* destination)
{
    if (destination == nullptr) {
        return 0;
    }
    uint32_t shm = bcShmAlloc(512);
    if (shm == 0) {
        return 0;
    }
    int ok = 0;
    if (bcCmdReadMemory(shm, BC_FLASH_PARAM_ADDRESS, 512) > 0) {
        for (int i = 0; i < 32; ++i) {
            int8_t c = int8_t(bcShmRead8(shm + kParamName + i));
            destination->name[i] = c < 0 ? '\0' : char(c);
        }
        destination->name[31] = '\0';
        bcShmCopyFrom(destination->mac, shm + kParamMac, 6);
        ok = bcCmdReadMemory(shm, 0xFFC10000, 256) > 0;
        if (ok) {
            destination->words[0] = uint32_t(bcShmRead32(shm + 192));
            destination->words[1] = uint32_t(bcShmRead32(shm + 196));
            ok = bcCmdReadMemory(shm, 0xFFF10000, 256) > 0;
        }
        if (ok) {
            destination->words[2] = uint32_t(bcShmRead32(shm + 192));
            destination->words[3] = uint32_t(bcShmRead32(shm + 196));
        }
    }
    bcShmFree(shm);
    return ok;
}

int bcCmdSetBoardName(const char* name)
{
    if (name == nullptr) {
        return 0;
    }
    return EditParamSector([name](uint32_t shm) {
        char field[32] = {};
        strncpy(field, name, 31);
        return bcShmCopyTo(shm + kParamName, field, sizeof(field)) == int(sizeof(field));
    });
}

int bcCmdSetMacAddress(const uint8_t mac[6])
{
    if (mac == nullptr) {
        return 0;
    }
    return EditParamSector([mac](uint32_t shm) { return bcShmCopyTo(shm + kParamMac, mac, 6) == 6; });
}

int bcCmdGetNetwork(bcNetwork* destination)
{
    if (destination == nullptr) {
        return 0;
    }
    uint32_t shm = bcShmAlloc(BC_FLASH_PARAM_SIZE);
    if (shm == 0) {
        return 0;
    }
    int ok = ReadParamSector(shm);
    if (ok) {
        destination->word0 = uint32_t(bcShmRead32(shm + kParamWord0));
        for (int i = 0; i < 20; ++i) {
            destination->bytes[i] = uint8_t(bcShmRead8(shm + kParamNet + i));
        }
    } else {
        memset(destination, 0, sizeof(*destination));
    }
    bcShmFree(shm);
    return ok;
}

int bcCmdBuildBootLine(const bcNetwork* network, char line[256])
{
    memset(line, 0, 256);
    const uint8_t* n = network->bytes;
    int len = snprintf(line, 256,
                       "motfcc(0,0)host:target/config/ads827x/%s h=%s e=%u.%u.%u.%u:%02x%02x%02x%02x u=%s pw=%s "
                       "tn=ads827x",
                       g_boot.image.c_str(), g_boot.host.c_str(), n[0], n[1], n[2], n[3], n[4], n[5], n[6], n[7],
                       g_boot.login.c_str(), g_boot.login.c_str());
    if (len < 0 || len > 255) {
        memset(line, 0, 256);
        return 0;
    }
    return 1;
}

int bcCmdSetBootLine(const bcNetwork* network)
{
    if (network == nullptr) {
        return 0;
    }
    char line[256];
    if (!bcCmdBuildBootLine(network, line)) {
        return 0;
    }
    return EditParamSector([&](uint32_t shm) {
        if (bcShmCopyTo(shm + kParamBoot, line, sizeof(line)) != int(sizeof(line))) {
            return false;
        }
        bcShmWrite32(network->word0, shm + kParamWord0);
        return bcShmCopyTo(shm + kParamNet, network->bytes, 20) == 20;
    });
}

int bcCmdSetBootHost(const char* address) { return SetBootText(g_boot.host, address); }
int bcCmdSetBootImage(const char* fileName) { return SetBootText(g_boot.image, fileName); }
int bcCmdSetBootLogin(const char* login) { return SetBootText(g_boot.login, login); }
const char* bcCmdGetBootLogin() { return g_boot.login.c_str(); }

int bcCmd0110Req() { return Send(0x110, {}); }
int bcCmd0410Req() { return Send(0x410, {0, 0, 0, 0, 0, 0, 0}); }
int bcCmd0430Req(uint32_t value1, uint32_t value2) { return Send(0x430, {value1, value2}); }
int bcCmd0440Req() { return Send(0x440, {0, 0, 0, 0, 0, 0, 0}); }

int bcCmd0360Req(uint32_t value1, uint32_t value2, uint32_t value3) { return Send(0x360, {value1, value2, value3}); }

int bcCmd0370Req(uint32_t value1, uint32_t value2, uint32_t value3)
{
    int id = Send(0x370, {value1, value2, value3});
    Clock_SleepMicro(kMemoryPauseUs);
    return id;
}

int bcCmd0360Ret(int id) { return bcCmdReadMemoryRet(id); }
int bcCmd0370Ret(int id) { return bcCmdReadMemoryRet(id); }

int bcCmd0360Run(uint32_t value1, uint32_t value2, uint32_t value3)
{
    int id = bcCmd0360Req(value1, value2, value3);
    return RunUntilDone([id] { return bcCmd0360Ret(id); }) > 0;
}

int bcCmd0370Run(uint32_t value1, uint32_t value2, uint32_t value3)
{
    int id = bcCmd0370Req(value1, value2, value3);
    return RunUntilDone([id] { return bcCmd0370Ret(id); }) > 0;
}

namespace {
int RunPlain(int id)
{
    if (id < 0) {
        return 0;
    }
    return RunUntilDone([id] { return PollStatus(id); }) > 0;
}
} // namespace

int bcCmd0E30Req() { return Send(0xE30, {}); }
int bcCmd0E30Ret(int id) { return PollStatus(id); }
int bcCmd0E30Run() { return RunPlain(bcCmd0E30Req()); }
int bcCmd0E40Req() { return Send(0xE40, {}); }
int bcCmd0E40Ret(int id) { return PollStatus(id); }
int bcCmd0E40Run() { return RunPlain(bcCmd0E40Req()); }
int bcCmd0E50Req() { return Send(0xE50, {}); }
int bcCmd0E50Ret(int id) { return PollStatus(id); }
int bcCmd0E50Run() { return RunPlain(bcCmd0E50Req()); }
int bcCmd0E60Req() { return Send(0xE60, {}); }
int bcCmd0E60Ret(int id) { return PollStatus(id); }
int bcCmd0E60Run() { return RunPlain(bcCmd0E60Req()); }

int bcCmd0F10Req(uint32_t value1, uint32_t value2) { return Send(0xF10, {value2, value1}); }

int bcCmdRetOne(int id, uint32_t* value) { return bcWaitAck(id, value, BC_WAIT_POLL | 1); }

int bcCmdRetThree(int id, uint32_t* value1, uint32_t* value2, uint32_t* value3)
{
    uint32_t values[3] = {};
    int result = bcWaitAck(id, values, BC_WAIT_POLL | 3);
    if (result > 0) {
        if (value1) {
            *value1 = values[0];
        }
        if (value2) {
            *value2 = values[1];
        }
        if (value3) {
            *value3 = values[2];
        }
    }
    return result;
}

int bcSramSetHeader()
{
    const uint16_t header[6] = {0xFFFF, 0xFFFF, 0x0200, 0, 0, 0};
    alignas(4) uint8_t bytes[12];
    for (int i = 0; i < 6; ++i) {
        bytes[2 * i] = uint8_t(header[i]);
        bytes[2 * i + 1] = uint8_t(header[i] >> 8);
    }
    return bcSramWrite(0x40, bytes, sizeof(bytes));
}

int16_t bcSramGetHeaderWord()
{
    alignas(4) uint8_t bytes[4] = {};
    bcSramRead(bytes, 0x44, 4);
    return int16_t(uint16_t(bytes[0] << 8 | bytes[1]));
}
