// iccardlink.cpp -- the reader's byte link: port set-up, command frames, the per-frame receive
// poll with its 100-poll timeout, and the classification of a finished exchange
//
// A frame is the command byte and its fixed big-endian parameters (at most 9 bytes in all), written
// one byte per call. A reply's length follows from its first byte (and for 0x0A and 0x8B from the
// command sent): see ReplyLength.
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <initializer_list>
#include <termios.h>
#include <unistd.h>

#include "devices/iccardserial.h"
#include "host/sysroot.h"

namespace {

constexpr int kFrameMax = 9;
constexpr int kReplyPolls = 100;

struct Link {
    int fd = -1;
    int highSpeed = 0;
    int state = 0;  // 0 idle, 1 sending, 2 awaiting
    int result = 0; // 0 reply complete, 1 in progress, 2 failed
    int reason = 0;
    int countdown = 0;
    uint8_t frame[kFrameMax] = {};
    int frameLength = 0;
    bool buildOk = false;
    uint8_t sent[ICCARD_LINK_BUFFER] = {};
    int sentLength = 0;
    uint8_t receive[ICCARD_LINK_BUFFER] = {};
    int receiveCount = 0;
    uint8_t read[ICCARD_LINK_BUFFER] = {};
    int readCount = 0;
    uint8_t reply[ICCARD_LINK_BUFFER] = {};
    int replyLength = 0;
    uint32_t framesSent = 0;
};
Link g_link;

struct CommandInfo {
    uint8_t command;
    uint8_t positive;
};
// Positive reply code per command.
constexpr CommandInfo kCommands[] = {
    {0xF7, 0x0A}, {0x68, 0x0A}, {0x48, 0x0A}, {0x38, 0x0A}, {0x28, 0x0A}, {0xB8, 0x0A},
    {0x4D, 0x0B}, {0x2D, 0x8B}, {0xAD, 0x8B}, {0x0D, 0x2B}, {0x8D, 0x8B}, {0xCD, 0x8B},
    {0xED, 0x8B}, {0x6D, 0x4B}, {0x58, 0x0A}, {0x88, 0x0A}, {0x1D, 0xAB},
};

int PositiveCode(uint8_t command)
{
    for (const CommandInfo& c : kCommands) {
        if (c.command == command) {
            return c.positive;
        }
    }
    return -1;
}

// Total reply length for a first byte after a command, or -1 for an unrecognised reply.
int ReplyLength(uint8_t code, uint8_t command)
{
    switch (code) {
    case 0x0A: return command == 0x58 ? 2 : command == 0x88 ? 19 : 1;
    case 0x0B:
    case 0xAB: return 9;
    case 0x2B: return 129;
    case 0x4B: return 3;
    case 0x8B:
        if (command == 0x2D || command == 0xAD) {
            return 1;
        }
        if (command == 0x8D || command == 0xCD || command == 0xED) {
            return 3;
        }
        return -1;
    case 0x1A:
    case 0x2A:
    case 0x3A:
    case 0x4A:
    case 0xCB: return 2;
    case 0x5A: return 1;
    default: return -1;
    }
}

void Fail(int reason)
{
    g_link.reason = reason;
    g_link.state = 0;
    g_link.result = 2;
}

void OpenPort()
{
    g_link.fd = open(SysRoot_Path("/dev/tts/0").c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (g_link.fd < 0) {
        g_link.fd = -1;
        return;
    }
    termios t;
    memset(&t, 0, sizeof(t));
    tcgetattr(g_link.fd, &t);
    t.c_cflag = CS8 | PARENB | CREAD | CLOCAL;
    t.c_iflag = IGNBRK | INPCK;
    t.c_oflag = 0;
    t.c_lflag = 0;
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    const speed_t speed = g_link.highSpeed ? B38400 : B19200;
    cfsetispeed(&t, speed);
    cfsetospeed(&t, speed);
    tcflush(g_link.fd, TCIFLUSH);
    tcsetattr(g_link.fd, TCSANOW, &t);
}

void Begin(uint8_t command)
{
    if (g_link.state != 0) {
        g_link.buildOk = false;
        return;
    }
    g_link.frameLength = 0;
    g_link.buildOk = true;
    g_link.frame[g_link.frameLength++] = command;
}

void Add(const uint8_t* bytes, int n)
{
    if (!g_link.buildOk) {
        return;
    }
    if (g_link.frameLength + n > kFrameMax) {
        g_link.buildOk = false;
        return;
    }
    memcpy(g_link.frame + g_link.frameLength, bytes, size_t(n));
    g_link.frameLength += n;
}

int32_t Send()
{
    if (!g_link.buildOk || g_link.frameLength == 0) {
        return 1;
    }
    g_link.receiveCount = 0;
    memset(g_link.receive, 0, sizeof(g_link.receive));
    // Bytes still waiting in the port belong to an exchange that is over (a reply that came after
    // its time-out): read with this frame's reply they would never make its length, and every
    // exchange after it would time out the same way.
    if (g_link.fd >= 0) {
        tcflush(g_link.fd, TCIFLUSH);
    }
    memcpy(g_link.sent, g_link.frame, size_t(g_link.frameLength));
    g_link.sentLength = g_link.frameLength;
    g_link.result = 1;
    g_link.state = 1;
    for (int i = 0; i < g_link.frameLength; ++i) {
        if (g_link.fd >= 0) {
            (void)!write(g_link.fd, &g_link.frame[i], 1);
        }
    }
    g_link.state = 2;
    g_link.countdown = kReplyPolls;
    ++g_link.framesSent;
    return 0;
}

// One command frame: the command byte, its arguments big-endian, then sent.
struct Command {
    explicit Command(uint8_t command) { Begin(command); }
    Command& Bytes(const uint8_t* bytes, int n)
    {
        Add(bytes, n);
        return *this;
    }
    Command& U8(uint8_t v) { return Bytes(&v, 1); }
    Command& U16(uint16_t v)
    {
        const uint8_t b[2] = {uint8_t(v >> 8), uint8_t(v)};
        return Bytes(b, 2);
    }
    Command& U32(uint32_t v)
    {
        const uint8_t b[4] = {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
        return Bytes(b, 4);
    }
    int32_t Send() const { return ::Send(); }
};

// The reply readers' common check: 0 when a complete positive reply to one of the commands is held.
int32_t ReaderCheck(std::initializer_list<uint8_t> commands)
{
    bool mine = false;
    for (uint8_t c : commands) {
        mine = mine || g_link.sent[0] == c;
    }
    if (!mine) {
        return 2;
    }
    return g_link.result;
}

} // namespace

int32_t IcCardSerial_Open()
{
    if (g_link.fd >= 0) {
        close(g_link.fd);
    }
    g_link = Link{};
    g_link.highSpeed = 0;
    OpenPort();
    return 0;
}

void IcCardSerial_Reopen(int32_t highSpeed)
{
    if (g_link.fd >= 0) {
        close(g_link.fd);
        g_link.fd = -1;
    }
    g_link.readCount = 0;
    g_link.highSpeed = highSpeed != 0 ? 1 : 0;
    OpenPort();
}

int32_t IcCardSerial_IsHighSpeed() { return g_link.highSpeed; }

int32_t IcCardSerial_Close()
{
    if (g_link.fd >= 0) {
        close(g_link.fd);
    }
    g_link.fd = -1;
    return 1;
}

void IcCardSerial_Receive()
{
    g_link.readCount = 0;
    if (g_link.fd < 0) {
        return;
    }
    const ssize_t n = read(g_link.fd, g_link.read, sizeof(g_link.read));
    if (n <= 0) {
        return;
    }
    g_link.readCount = int(n);
    if (g_link.receiveCount + g_link.readCount >= ICCARD_LINK_BUFFER) {
        memset(g_link.receive, 0, sizeof(g_link.receive));
        g_link.receiveCount = 0;
        Fail(4);
        return;
    }
    memcpy(g_link.receive + g_link.receiveCount, g_link.read, size_t(g_link.readCount));
    g_link.receiveCount += g_link.readCount;
}

void IcCardSerial_Poll(int32_t enable)
{
    if (enable == 0) {
        return;
    }
    IcCardSerial_Receive();
    if (g_link.state == 2 && g_link.receiveCount != 0) {
        const int need = ReplyLength(g_link.receive[0], g_link.sent[0]);
        if (need < 0) {
            Fail(5);
        } else if (g_link.receiveCount == need) {
            memcpy(g_link.reply, g_link.receive, size_t(need));
            g_link.replyLength = need;
            g_link.reason = 0;
            g_link.state = 0;
            g_link.result = 0;
        }
    }
    if (g_link.state == 2 && --g_link.countdown < 0) {
        Fail(2);
    }
}

int32_t IcCardSerial_CmdReset() { return Command(0xF7).Send(); }
int32_t IcCardSerial_CmdSetParam(uint8_t number, uint8_t value) { return Command(0x68).U8(number).U8(value).Send(); }
int32_t IcCardSerial_CmdStatus() { return Command(0x48).Send(); }
int32_t IcCardSerial_CmdStop() { return Command(0x38).Send(); }
int32_t IcCardSerial_CmdStart() { return Command(0x28).Send(); }
int32_t IcCardSerial_CmdSpeed(uint8_t value) { return Command(0xB8).U8(value).Send(); }
int32_t IcCardSerial_CmdSelect() { return Command(0x4D).Send(); }
int32_t IcCardSerial_CmdOpen(uint32_t cardId, uint32_t access) { return Command(0x2D).U32(cardId).U32(access).Send(); }
int32_t IcCardSerial_CmdRelease(uint32_t cardId) { return Command(0xAD).U32(cardId).Send(); }
int32_t IcCardSerial_CmdRead(uint16_t block) { return Command(0x0D).U16(block).Send(); }
int32_t IcCardSerial_CmdSkip(uint16_t blocks) { return Command(0x8D).U16(blocks).Send(); }
int32_t IcCardSerial_CmdWrite(const uint8_t data[8]) { return Command(0xCD).Bytes(data, 8).Send(); }
int32_t IcCardSerial_CmdWriteStatus() { return Command(0xED).Send(); }
int32_t IcCardSerial_CmdMask(uint16_t mask) { return Command(0x6D).U16(mask).Send(); }
int32_t IcCardSerial_Cmd58(uint8_t value) { return Command(0x58).U8(value).Send(); }
int32_t IcCardSerial_Cmd88() { return Command(0x88).Send(); }
int32_t IcCardSerial_Cmd1D(const uint8_t data[8]) { return Command(0x1D).Bytes(data, 8).Send(); }

int32_t IcCardSerial_GetReply(IcCardReply* out)
{
    if (g_link.result == 0 && out != nullptr) {
        out->code = g_link.reply[0];
        out->status = g_link.replyLength > 1 ? g_link.reply[1] : 0;
        out->positive = PositiveCode(g_link.sent[0]) == g_link.reply[0] ? 1 : 0;
    }
    return g_link.result;
}

int32_t IcCardSerial_ClassifyReply()
{
    IcCardReply r = {};
    const int32_t result = IcCardSerial_GetReply(&r);
    if (result == 1) {
        return 0;
    }
    if (result == 2) {
        return 9;
    }
    if (r.positive) {
        return 1;
    }
    switch (r.code) {
    case 0x1A:
        if (r.status & 0x80) {
            return 8;
        }
        if (r.status & 0x30) {
            return 3;
        }
        if (r.status & 0x40) {
            return 2;
        }
        return 10;
    case 0x2A:
    case 0x4A: return 4;
    case 0x3A: return 5;
    case 0x5A: return 6;
    case 0xCB: return 7;
    default: return 10;
    }
}

int32_t IcCardSerial_GetSelectReply(uint8_t* cardType, uint32_t* cardId, uint8_t* byte0, uint16_t* word23)
{
    const int32_t r = ReaderCheck({0x4D});
    if (r != 0) {
        return r;
    }
    const uint8_t* d = g_link.reply + 1;
    if (cardType != nullptr) {
        *cardType = d[1];
    }
    if (cardId != nullptr) {
        *cardId = uint32_t(d[4]) << 24 | uint32_t(d[5]) << 16 | uint32_t(d[6]) << 8 | d[7];
    }
    if (byte0 != nullptr) {
        *byte0 = d[0];
    }
    if (word23 != nullptr) {
        *word23 = uint16_t(d[2] << 8 | d[3]);
    }
    return 0;
}

int32_t IcCardSerial_GetReadReply(uint8_t out[128])
{
    const int32_t r = ReaderCheck({0x0D});
    if (r != 0) {
        return r;
    }
    memcpy(out, g_link.reply + 1, 128);
    return 0;
}

int32_t IcCardSerial_GetAddressReply(uint16_t* value)
{
    const int32_t r = ReaderCheck({0x8D, 0xCD, 0xED, 0x6D});
    if (r != 0) {
        return r;
    }
    *value = uint16_t(g_link.reply[1] << 8 | g_link.reply[2]);
    return 0;
}

int32_t IcCardSerial_GetFailReason() { return g_link.reason; }
int32_t IcCardSerial_GetLinkState() { return g_link.state; }
uint32_t IcCardSerial_GetFramesSent() { return g_link.framesSent; }
