// touchserial.cpp -- the touch panel's serial driver
#include "devices/touchserial.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/clock.h"
#include "host/log/vqlog.h"
#include "host/sysroot.h"

namespace {

// One pump reads at most this many bytes; the rest waits in the system's buffer for the next pump.
constexpr int32_t kReadChunk = 256;
constexpr int64_t kStepWaitUs = 100000;
// With a 100 ms wait before each set-up turn, this window allows roughly ten turns from the last
// step that passed.
constexpr int64_t kRetryWindowMs = 1000;
constexpr uint8_t kSetupMode = 0x87;
// The pair is sent by INIT_REPORT and must come back unchanged in the answer to INIT_REPORT_REQ.
constexpr uint8_t kReportA = 3, kReportB = 1;

// Borrowed pointers to open ports, entered by TouchSerial_OpenPort and cleared by
// TouchSerial_ClosePort. A device's port lives inside the device, so it has to be closed before
// the device is deleted.
CSerialPort* g_ports[TOUCHSERIAL_PORTS] = {};
// Owns the devices; a null entry is a free slot. SetupBody fills the lowest free one and
// FreeDevice empties it.
CTouchDevice* g_devices[TOUCHSERIAL_DEVICES] = {};
void (*g_waitHook)() = nullptr;

// Indexed by TouchSerialLine::speed, so 2 is 9600 baud and 3 is 19200.
const speed_t kSpeeds[5] = {B2400, B4800, B9600, B19200, B38400};

// The fixed commands sent by index (bytes before the checksum).
const uint8_t kFixed[5][9] = {
    {'X', 'a'}, {'U', 'A'}, {'U', 0xFF}, {'U', 'P', 0, 5}, {'U', 'B', 3, 1, 1, 1},
};

// Returns the milliseconds elapsed since the given microsecond time, not the time of day.
// Fractions are cut off: 1999 microseconds give 1.
int64_t NowMs(int64_t since) { return (Clock_NowMicro() - since) / 1000; }

// Blocks the caller for 100 ms in sleeps of about 1 ms, so that the hook, if set, runs many times
// during the wait.
void Wait100()
{
    const int64_t start = Clock_NowMicro();
    while (Clock_NowMicro() - start < kStepWaitUs) {
        if (g_waitHook != nullptr) {
            g_waitHook();
        }
        Clock_SleepMicro(1000);
    }
}

int32_t AckCode(uint8_t c)
{
    // The code is the character's position here: '0' gives 0, 'A' gives 3, 'K' gives 6. Anything
    // else, a zero byte included, gives 7.
    static const char kCodes[] = "024ABCK";
    for (int32_t i = 0; kCodes[i] != 0; ++i) {
        if (c == uint8_t(kCodes[i])) {
            return i;
        }
    }
    return 7;
}

// True for every ending, a timeout or a receive error included; Ok is true only when the command
// succeeded.
bool Done(const CTouchDevice* d) { return d->result != TOUCHCMD_BUSY; }
bool Ok(const CTouchDevice* d) { return d->result == TOUCHCMD_DONE; }

// State 0 lets the next command be queued, and clearing the expected letter makes ProcessPackets
// ignore an answer that arrives late.
void EndCommand(CTouchDevice* d, int32_t result)
{
    d->result = result;
    d->state = 0;
    d->expected = 0;
}

// Moves the port's unread bytes to the end of the assembly, where Frame cuts them into packets. It
// takes all of them or, when they do not fit, none.
void ReceiveParse(CTouchDevice* d)
{
    CSerialPort& p = d->port;
    const int32_t n = p.received - p.consumed;
    if (n <= 0) {
        return;
    }
    // One byte of the assembly stays unused. On overflow the port's bytes go here, and the error
    // makes TouchSerial_DevicePass empty the assembly in the same pass.
    if (d->assembled + n > TOUCHSERIAL_ASSEMBLY - 1) {
        VqPrint("BufferOver\n");
        d->recvError = 1;
        TouchSerial_ClearRx(&p);
        return;
    }
    memcpy(d->assembly + d->assembled, p.rx + p.consumed, size_t(n));
    d->assembled += n;
    p.consumed = p.received;
}

// Removes the first n bytes. The ranges overlap, hence memmove; n must lie between 0 and the
// assembled count.
void Drop(CTouchDevice* d, int32_t n)
{
    memmove(d->assembly, d->assembly + n, size_t(d->assembled - n));
    d->assembled -= n;
}

// Finds packets in a byte stream that may start or stop mid-packet. Bytes before a 'U' are
// discarded, a packet with a wrong checksum is dropped without being recorded, and an incomplete
// tail stays for the next pass.
void Frame(CTouchDevice* d)
{
    while (d->assembled >= TOUCHSERIAL_PACKET) {
        int32_t at = 0;
        while (at < d->assembled && d->assembly[at] != 'U') {
            ++at;
        }
        Drop(d, at);
        if (d->assembled < TOUCHSERIAL_PACKET) {
            break;
        }
        if (TouchSerial_Checksum(d->assembly) == d->assembly[9]) {
            // The packets already held are still processed in this pass. The error is dealt with
            // at the start of the next pass, which throws away what is left in the assembly.
            if (d->packetCount >= TOUCHSERIAL_MAX_PACKETS) {
                d->recvError = 2;
                break;
            }
            memcpy(d->packets[d->packetCount++], d->assembly, TOUCHSERIAL_PACKET);
        }
        Drop(d, TOUCHSERIAL_PACKET);
    }
}

// Files an answer by its type letter, for the set-up steps to compare afterwards. The caller ends
// the command; nothing is judged here.
void StoreReply(CTouchDevice* d, const uint8_t* pk)
{
    switch (pk[1]) {
    case 'A':
        for (int32_t i = 0; i < 4; ++i) {
            d->ackCodes[i] = AckCode(pk[2 + i]);
        }
        break;
    case 'B':
        d->reportValues[0] = pk[2];
        d->reportValues[1] = pk[3];
        break;
    case 'D':
        d->dValues[0] = pk[2];
        d->dValues[1] = pk[3];
        break;
    case 'M': d->reportedMode = pk[3]; break;
    case 'P': d->pValue = pk[3]; break;
    default: break;
    }
}

// Returns whether a report came.
bool ProcessPackets(CTouchDevice* d)
{
    bool report = false;
    for (int32_t i = 0; i < d->packetCount; ++i) {
        const uint8_t* pk = d->packets[i];
        // Reports are taken whether or not a command is waiting. When one pass holds several, the
        // last one's position and flags win.
        if (pk[1] == 'T') {
            // Low byte first: 0x00 then 0x08 is 2048, which becomes 2048 * 1024 / 4095, about
            // 512.1, across a 1024 by 768 screen.
            const int32_t x = pk[3] | (pk[4] << 8);
            const int32_t y = pk[5] | (pk[6] << 8);
            d->rawX = float(x);
            // rawY is kept flipped and pos[1] flips it back, so the screen position follows the
            // reported y: 1024 is stored as 3071 and gives about 192.0.
            d->rawY = float(4095 - y);
            d->z = float(pk[7]);
            d->pos[0] = d->rawX * 1024.0f / 4095.0f;
            d->pos[1] = (4095.0f - d->rawY) * 768.0f / 4095.0f;
            d->pos[2] = d->z;
            d->flags = uint8_t(pk[2] & 7);
            report = true;
        } else if (d->expected != 0 && pk[1] == d->expected) {
            // Only the awaited letter gets here. EndCommand clears it, so a second answer of that
            // type in the same pass is ignored.
            StoreReply(d, pk);
            EndCommand(d, TOUCHCMD_DONE);
        }
    }
    d->packetCount = 0;
    return report;
}

// Turns the panel's reports into a clean sequence of began, held and released, comparing this
// pass's flags with those of the pass before. Without a report, a touch keeps its state until the
// countdown runs out.
void UpdateTouch(CTouchDevice* d, bool report)
{
    const uint8_t p = d->previousFlags;
    uint8_t f = d->flags;
    if (report) {
        // Every report restarts the countdown. Each silent pass takes one off and the release
        // comes below zero, so a touch ends on the eleventh silent pass.
        d->releaseCountdown = 10;
        // With no touch under way, a release has nothing to end and is dropped, while a held
        // report means the beginning was not heard and is turned into one.
        if ((p & (TOUCH_BEGAN | TOUCH_HELD)) == 0) {
            if (f & TOUCH_RELEASED) {
                f = 0;
            }
            if (f & TOUCH_HELD) {
                f = TOUCH_BEGAN;
            }
        }
        // A new beginning during a held touch first ends the old one; a further beginning report
        // on a later pass then starts the new touch.
        if ((p & TOUCH_HELD) && (f & TOUCH_BEGAN)) {
            f = TOUCH_RELEASED;
        }
        // The panel repeating its beginning status means the finger is still down, so the touch is
        // not begun twice.
        if ((p & TOUCH_BEGAN) && (f & TOUCH_BEGAN)) {
            f = TOUCH_HELD;
        }
    } else if (p & (TOUCH_BEGAN | TOUCH_HELD)) {
        if (--d->releaseCountdown < 0) {
            f = TOUCH_RELEASED;
        }
    } else if (f == TOUCH_RELEASED) {
        // A release lasts a single pass when no report follows it.
        f = 0;
    }
    d->flags = f;
}

// Steps a command on: 1 is queued, 2 is ready to send, 3 is awaiting its answer. States 1 and 2
// run in the same pass. It comes after ProcessPackets in the pass, so an answer arriving just at
// the limit beats the timeout.
void RunCommand(CTouchDevice* d)
{
    if (d->state == 1) {
        memcpy(d->sending, d->command, TOUCHSERIAL_PACKET);
        d->state = 2;
    }
    if (d->state == 2) {
        TouchSerial_Write(&d->port, d->sending, TOUCHSERIAL_PACKET);
        // With no answer expected, the command is done once its bytes are in the transmit buffer,
        // before the pump has sent them.
        if (d->expected != 0) {
            d->state = 3;
            d->elapsedMs = 0;
            d->replyTimer = Clock_NowMicro();
        } else {
            EndCommand(d, TOUCHCMD_DONE);
        }
        return;
    }
    if (d->state == 3) {
        const int64_t now = Clock_NowMicro();
        d->elapsedMs += float((now - d->replyTimer) / 1000);
        // The timer moves on by the whole milliseconds counted, so the remainder is not lost:
        // after 1700 microseconds, 1 ms is added and 700 microseconds carry over. replyTimeout is
        // in seconds.
        d->replyTimer += (now - d->replyTimer) / 1000 * 1000;
        if (d->elapsedMs >= d->replyTimeout * 1000.0f) {
            EndCommand(d, TOUCHCMD_TIMEOUT);
        }
    }
}

// Also serves to reopen at another speed, because TouchSerial_InitPort closes a port that is still
// open. The zeros select eight data bits, no parity and one stop bit.
bool OpenAt(CTouchDevice* d, int32_t index, int32_t speed)
{
    TouchSerial_InitPort(&d->port, d->txBuffer, int32_t(sizeof(d->txBuffer)), d->rxBuffer,
                         int32_t(sizeof(d->rxBuffer)));
    return TouchSerial_OpenPort(&d->port, index, TouchSerialLine{speed, 0, 0, 0}) != 0;
}

void FreeDevice(int32_t slot)
{
    if (g_devices[slot] != nullptr) {
        // Closing first takes the port out of g_ports; otherwise TouchSerial_Poll would go on
        // using memory that the delete has released.
        TouchSerial_ClosePort(&g_devices[slot]->port);
        delete g_devices[slot];
        g_devices[slot] = nullptr;
    }
}

// Sets up one panel, blocking throughout. The panel is addressed at 9600 baud, told its new speed,
// and the line is reopened at that speed for the remaining commands. A full table returns 0 and
// gives slot -1.
int32_t SetupBody(int32_t index, int32_t speed, int32_t* slotOut)
{
    int32_t slot = 0;
    while (slot < TOUCHSERIAL_DEVICES && g_devices[slot] != nullptr) {
        ++slot;
    }
    if (slotOut != nullptr) {
        *slotOut = slot < TOUCHSERIAL_DEVICES ? slot : -1;
    }
    if (slot == TOUCHSERIAL_DEVICES) {
        return 0;
    }
    CTouchDevice* d = g_devices[slot] = new CTouchDevice;
    // A failed set-up keeps its entry, never processed: the manager deletes it with its state.
    auto fail = [&](const char* line) {
        VqPrint("%s", line);
        return 0;
    };
    VqPrint("TouchPanel Init Step1 Start\n");
    if (!OpenAt(d, index, 2)) {
        return fail("TouchPanel Init Step1 Failed\n");
    }
    VqPrint("TouchPanel Init Step2 Start\n");
    // This first call ends once the speed command is over and leaves initStep at INIT_CHECKBAUD;
    // the call in step 4 carries on from there.
    if (!TouchSerial_Command(d, speed)) {
        return fail("TouchPanel Init Step2 Failed\n");
    }
    VqPrint("TouchPanel Init Step3 Start\n");
    // Bytes still queued or unread belong to the old speed and must not be mixed with the new
    // line's traffic.
    d->port.pending = 0;
    TouchSerial_ClearRx(&d->port);
    if (!OpenAt(d, index, speed)) {
        return fail("TouchPanel Init Step3 Failed\n");
    }
    d->ready = 1;
    VqPrint("TouchPanel Init Step4 Start\n");
    if (!TouchSerial_Command(d, speed)) {
        return fail("TouchPanel Init Step4 Failed\n");
    }
    // Only now does TouchSerial_Poll begin to run the device's passes; until here
    // TouchSerial_Command ran them itself.
    d->ready = 2;
    VqPrint("TouchPanel Init Completed.\n");
    return 1;
}

} // namespace

// ---- ports ----

void TouchSerial_InitPort(CSerialPort* port, uint8_t* tx, int32_t txSize, uint8_t* rx, int32_t rxSize)
{
    // The port's fd must already hold a valid value or a negative one. Closing before the reset
    // matters, since clearing the fields would lose the descriptor. The buffers are borrowed and
    // must outlive the port.
    if (port->fd >= 0) {
        TouchSerial_ClosePort(port);
    }
    *port = CSerialPort{};
    port->tx = tx;
    port->txCapacity = txSize;
    port->rx = rx;
    port->rxCapacity = rxSize;
}

int32_t TouchSerial_OpenPort(CSerialPort* port, int32_t index, const TouchSerialLine& line)
{
    char path[64];
    // Indexes 0 and 1 are built-in ports, and USB ports count from 2: index 2 opens
    // /dev/usb/tts/0.
    if (index < 2) {
        snprintf(path, sizeof(path), "/dev/tts/%d", index);
    } else {
        snprintf(path, sizeof(path), "/dev/usb/tts/%d", index - 2);
    }
    port->index = index;
    // Non-blocking mode lets the pump's reads and writes return at once, which keeps a frame from
    // stalling on a silent panel.
    const int fd = open(SysRoot_Path(path).c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        return 0;
    }
    port->fd = fd;
    for (CSerialPort*& entry : g_ports) {
        if (entry == nullptr) {
            entry = port;
            break;
        }
    }
    termios t = {};
    tcgetattr(fd, &t);
    // Raw mode stops the terminal layer from echoing, translating or line-buffering the binary
    // packets.
    cfmakeraw(&t);
    t.c_cflag |= CREAD | CLOCAL;
    t.c_cflag &= ~CRTSCTS;
    // A speed outside the table leaves the line at the speed it already had.
    if (line.speed >= 0 && line.speed < 5) {
        cfsetispeed(&t, kSpeeds[line.speed]);
        cfsetospeed(&t, kSpeeds[line.speed]);
    }
    t.c_cflag &= ~CSIZE;
    t.c_cflag |= line.dataBits == 1 ? CS7 : CS8;
    if (line.parity == 0) {
        t.c_cflag &= ~PARENB;
    } else if (line.parity == 1) {
        t.c_cflag |= PARENB;
        t.c_cflag &= ~PARODD;
    } else {
        t.c_cflag |= PARENB | PARODD;
    }
    if (line.twoStop) {
        t.c_cflag |= CSTOPB;
    } else {
        t.c_cflag &= ~CSTOPB;
    }
    tcsetattr(fd, TCSANOW, &t);
    return 1;
}

// May be called again on a closed port: the descriptor is then -1 and no entry matches. Buffered
// bytes are left as they are.
void TouchSerial_ClosePort(CSerialPort* port)
{
    if (port->fd >= 0) {
        close(port->fd);
    }
    for (CSerialPort*& entry : g_ports) {
        if (entry == port) {
            entry = nullptr;
        }
    }
    port->fd = -1;
}

void TouchSerial_PumpPort(CSerialPort* port)
{
    if (port->fd < 0) {
        return;
    }
    // A short write moves the unsent bytes to the front and tries again; when the line takes no
    // more, they wait for the next pump.
    while (port->pending > 0) {
        const ssize_t n = write(port->fd, port->tx, size_t(port->pending));
        if (n <= 0) {
            break;
        }
        if (port->debugLevel > 0) {
            VqPrint("SER WRITE [ %d ] [ %d ]\n", port->pending, int32_t(n));
        }
        port->bytesWritten += int32_t(n);
        memmove(port->tx, port->tx + n, size_t(port->pending - n));
        port->pending -= int32_t(n);
    }
    uint8_t chunk[kReadChunk];
    const ssize_t got = read(port->fd, chunk, sizeof(chunk));
    // Consumed bytes are removed even if nothing was read. This leaves consumed at 0, which the
    // overflow handling below relies on when it shifts the buffer.
    if (port->consumed > 0) {
        memmove(port->rx, port->rx + port->consumed, size_t(port->received - port->consumed));
        port->received -= port->consumed;
        port->consumed = 0;
    }
    if (got <= 0) {
        return;
    }
    int32_t n = int32_t(got);
    if (n > port->rxCapacity) {
        memmove(chunk, chunk + (n - port->rxCapacity), size_t(port->rxCapacity));
        n = port->rxCapacity;
    }
    // The oldest bytes give way to the newest. With room for 100, 90 held and 20 arriving, 10 are
    // dropped and the buffer ends full.
    if (port->received + n > port->rxCapacity) {
        const int32_t drop = port->received + n - port->rxCapacity;
        memmove(port->rx, port->rx + drop, size_t(port->received - drop));
        port->received -= drop;
    }
    memcpy(port->rx + port->received, chunk, size_t(n));
    port->received += n;
    port->bytesRead += n;
}

// Only places bytes in the transmit buffer; TouchSerial_PumpPort sends them. What exceeds the room
// left is not stored, and the result is 1 either way.
int32_t TouchSerial_Write(CSerialPort* port, const uint8_t* bytes, int32_t count)
{
    const int32_t room = port->txCapacity - port->pending;
    const int32_t n = count < room ? count : room;
    if (n > 0) {
        memcpy(port->tx + port->pending, bytes, size_t(n));
        port->pending += n;
    }
    return 1;
}

uint8_t TouchSerial_ReadByte(CSerialPort* port)
{
    // An empty buffer gives 0, just like a real zero byte, so compare consumed with received first
    // where the difference matters.
    if (port->consumed >= port->received) {
        return 0;
    }
    return port->rx[port->consumed++];
}

void TouchSerial_ClearRx(CSerialPort* port)
{
    port->received = 0;
    port->consumed = 0;
}

// ---- packets ----

uint8_t TouchSerial_Checksum(const uint8_t* packet)
{
    // The sum starts at 0xAA and keeps its low byte. For 'U', 'm' and seven zeros: 0xAA + 0x55 +
    // 0x6D = 0x16C, so the checksum is 0x6C.
    uint32_t sum = 0xAA;
    for (int32_t i = 0; i < 9; ++i) {
        sum += packet[i];
    }
    return uint8_t(sum);
}

void TouchSerial_Seal(uint8_t packet[TOUCHSERIAL_PACKET])
{
    // The leading 'U' is part of the sum, so it must be in place before the checksum is taken.
    packet[0] = 'U';
    packet[9] = TouchSerial_Checksum(packet);
}

void TouchSerial_MakeReset(uint8_t packet[TOUCHSERIAL_PACKET], int32_t n)
{
    memset(packet, 0, TOUCHSERIAL_PACKET);
    packet[1] = 'R';
    // The double remainder keeps the digit within '0' to '2' for negative numbers too: -1 gives
    // '2', and 4 gives '1'.
    packet[2] = uint8_t('0' + ((n % 3) + 3) % 3);
    TouchSerial_Seal(packet);
}

// ---- devices ----

int32_t TouchSerial_Queue(CTouchDevice* device, const uint8_t* body, int32_t count, uint8_t reply)
{
    // One command at a time: the caller must wait until the last one has ended. The body, cut to
    // eight bytes, follows the 'U', and reply is the answer letter that ends the command, or 0 for
    // none.
    if (device->state != 0) {
        return 0;
    }
    memset(device->command, 0, sizeof(device->command));
    memcpy(device->command + 1, body, size_t(count < 8 ? count : 8));
    TouchSerial_Seal(device->command);
    device->expected = reply;
    device->result = TOUCHCMD_BUSY;
    device->state = 1;
    return 1;
}

int32_t TouchSerial_QueueFixed(CTouchDevice* device, int32_t index)
{
    if (index < 0 || index >= 5 || device->state != 0) {
        return 0;
    }
    // The table's rows include their first byte, and one starts with 'X', so TouchSerial_Seal,
    // which writes 'U', cannot be used here.
    memcpy(device->command, kFixed[index], 9);
    device->command[9] = TouchSerial_Checksum(device->command);
    device->expected = 0;
    device->result = TOUCHCMD_BUSY;
    device->state = 1;
    return 1;
}

// One round of a device's work: gather bytes, cut packets, apply reports and answers, then advance
// the command. It touches only buffers; the port itself is read and written by
// TouchSerial_PumpPort.
void TouchSerial_DevicePass(CTouchDevice* d)
{
    ReceiveParse(d);
    if (d->recvError != 0) {
        VqPrint("%s", d->recvError == 1   ? "TOUCH PANEL - RECV_BUFOVER_ERR\n"
                      : d->recvError == 2 ? "TOUCH PANEL - PACKET_OVER_ERR\n"
                                          : "TOUCH PANEL - UNKNOWN_ERR\n");
        // After an overflow the stream can no longer be trusted to be whole, so everything
        // gathered is dropped and a command under way ends with an error.
        d->assembled = 0;
        d->packetCount = 0;
        d->recvError = 0;
        if (d->state != 0) {
            EndCommand(d, TOUCHCMD_RECV_ERROR);
        }
    } else {
        Frame(d);
    }
    // Must precede ProcessPackets, which overwrites the flags that UpdateTouch compares with
    // these.
    d->previousFlags = d->flags;
    char statuses[2 * TOUCHSERIAL_MAX_PACKETS + 1] = {};
    if (VqTouchLog()) { // each pass that hears a finger's report or changes the touch
        for (int32_t i = 0, n = 0; i < d->packetCount && n < 2 * TOUCHSERIAL_MAX_PACKETS - 1; ++i) {
            if (d->packets[i][1] == 'T') {
                statuses[n++] = char('0' + (d->packets[i][2] & 7));
                statuses[n++] = ' ';
            }
        }
    }
    UpdateTouch(d, ProcessPackets(d));
    if (VqTouchLog() && (statuses[0] != 0 || d->flags != d->previousFlags)) {
        std::fprintf(stderr, "touch serial: reports %sflags %d -> %d\n", statuses, d->previousFlags, d->flags);
    }
    RunCommand(d);
}

// Slot 0 gives the last position whatever the touch is doing, and returns z cut to an integer,
// which may be 0. Slots 1 to 3 test flag bits 1, 2 and 4, and leave out untouched when the bit is
// clear.
int32_t TouchSerial_Query(const CTouchDevice* device, int32_t slot, float out[3])
{
    if (slot == 0) {
        memcpy(out, device->pos, sizeof(device->pos));
        return int32_t(device->z);
    }
    if (slot < 1 || slot > 3) {
        return 0;
    }
    const uint8_t bit = uint8_t(1 << (slot - 1));
    if (device->flags & bit) {
        memcpy(out, device->pos, sizeof(device->pos));
        return 1;
    }
    return 0;
}

namespace {

// The set-up's steps: each command queued, then its answer awaited (and checked); a check that
// fails goes back to the command until the retry window has passed.
enum InitStep : int32_t {
    // The numbering matters: TouchSerial_Command sends even steps to QueueStep and odd ones to
    // AnswerStep, so new steps must be added in pairs.
    INIT_SETBAUD,
    INIT_SETBAUD_WAIT,
    INIT_CHECKBAUD,
    INIT_CHECKBAUD_WAIT,
    INIT_REPORT,
    INIT_REPORT_WAIT,
    INIT_REPORT_REQ,
    INIT_REPORT_REQ_WAIT,
    INIT_MODE,
    INIT_MODE_WAIT,
    INIT_MASK,
    INIT_MASK_WAIT,
};

// What a step leaves to do: its next step at once, a pass of the device first, or the end.
enum StepResult { STEP_AGAIN, STEP_PASS, STEP_FAILED, STEP_DONE };

// Into the next step with the retry window started.
void Passed(CTouchDevice* d, int32_t next)
{
    d->initTimer = Clock_NowMicro();
    d->initStep = next;
}

// A failed answer: back to the command while the window lasts (with the retry line, if any), else
// the set-up fails.
StepResult Retry(CTouchDevice* d, int32_t command, const char* retryLine, const char* failLine)
{
    // The window runs from the last call to Passed; a retry does not restart it.
    if (NowMs(d->initTimer) < kRetryWindowMs) {
        if (retryLine != nullptr) {
            VqPrint("%s", retryLine);
        }
        d->initStep = command;
        return STEP_PASS;
    }
    VqPrint("%s", failLine);
    return STEP_FAILED;
}

// The command steps. The baud commands must be taken at once; the others wait for a free device.
StepResult QueueStep(CTouchDevice* d, uint8_t baud)
{
    switch (d->initStep) {
    case INIT_SETBAUD: {
        VqPrint("TOUCHPANEL => SETBAUD ");
        const uint8_t body[] = {'P', '0', baud, 4};
        if (!TouchSerial_Queue(d, body, 4, 'A')) {
            VqPrint(" [ NG (SETBAUD) ]\n");
            return STEP_FAILED;
        }
        d->initStep = INIT_SETBAUD_WAIT;
        // Goes straight to the answer step, which finds the command busy and asks for the pass
        // that sends it.
        return STEP_AGAIN;
    }
    case INIT_CHECKBAUD: {
        VqPrint("TOUCHPANEL => CHECKBAUD ");
        const uint8_t body[] = {'p'};
        if (!TouchSerial_Queue(d, body, 1, 'P')) {
            VqPrint(" [ NG (CHECKBAUD) ]\n");
            return STEP_FAILED;
        }
        d->initStep = INIT_CHECKBAUD_WAIT;
        return STEP_AGAIN;
    }
    default: break;
    }
    if (d->state != 0) {
        return STEP_PASS;
    }
    if (d->initStep == INIT_REPORT) {
        const uint8_t body[] = {'B', kReportA, kReportB};
        TouchSerial_Queue(d, body, 3, 'A');
        d->reportPair[0] = kReportA;
        d->reportPair[1] = kReportB;
        VqPrint("TOUCHPANEL => REPORT(%d, %d)", kReportA, kReportB);
    } else if (d->initStep == INIT_REPORT_REQ) {
        const uint8_t body[] = {'b'};
        TouchSerial_Queue(d, body, 1, 'B');
        VqPrint("TOUCHPANEL => REPORT REQ");
    } else if (d->initStep == INIT_MODE) {
        const uint8_t body[] = {'M', 0, kSetupMode};
        TouchSerial_Queue(d, body, 3, 'A');
        d->modeByte = kSetupMode;
    } else {
        const uint8_t body[] = {'m'};
        TouchSerial_Queue(d, body, 1, 'M');
    }
    // Moves from the command to its own waiting step, which is the next value in the enum.
    ++d->initStep;
    return STEP_PASS;
}

// The answer steps, once the command is done.
StepResult AnswerStep(CTouchDevice* d, uint8_t baud)
{
    if (!Done(d)) {
        return STEP_PASS;
    }
    switch (d->initStep) {
    case INIT_SETBAUD_WAIT:
        // The line's speed changes now: the caller reopens it before the rest of the set-up.
        VqPrint(" [ OK ]\n");
        // Any ending is accepted here, a timeout included; the check at the new speed shows
        // whether the panel changed over.
        Passed(d, INIT_CHECKBAUD);
        return STEP_DONE;
    case INIT_CHECKBAUD_WAIT:
        if (Ok(d) && d->pValue == baud) {
            VqPrint(" [ OK ]\n");
            Passed(d, INIT_REPORT);
            return STEP_PASS;
        }
        return Retry(d, INIT_CHECKBAUD, "[ RETRY ]\n", " [ NG (BAUDWAIT) ]\n");
    case INIT_REPORT_WAIT:
        if (Ok(d)) {
            VqPrint(" [ OK ]\n");
            Passed(d, INIT_REPORT_REQ);
            return STEP_PASS;
        }
        return Retry(d, INIT_REPORT, nullptr, " [ NG (RESWAIT) ]\n");
    case INIT_REPORT_REQ_WAIT:
        if (Ok(d)) {
            VqPrint(" : REPORT [ %d, %d ] => ", d->reportValues[0], d->reportValues[1]);
        }
        if (Ok(d) && d->reportValues[0] == kReportA && d->reportValues[1] == kReportB) {
            VqPrint(" [ OK ]\n");
            Passed(d, INIT_MODE);
            return STEP_PASS;
        }
        // A wrong or missing answer sends the pair again rather than just asking for it again.
        return Retry(d, INIT_REPORT, " [ RETRY ]\n", " [ NG (REPORT) ]\n");
    case INIT_MODE_WAIT:
        // Bounded like the other steps: a panel that never takes the mode fails the set-up.
        if (Ok(d)) {
            Passed(d, INIT_MASK);
            return STEP_PASS;
        }
        return Retry(d, INIT_MODE, nullptr, " [ NG (MODE) ]\n");
    default: // INIT_MASK_WAIT
        if (Ok(d)) {
            // The mode read back is logged, not compared.
            VqPrint("MASK [ %x ]\n", d->reportedMode);
            return STEP_DONE;
        }
        return Retry(d, INIT_MASK, nullptr, " [ NG (MASK) ]\n");
    }
}

} // namespace

// Runs the set-up from wherever initStep stands until a step ends it, blocking at least 100 ms a
// turn. It returns 1 both after the speed change and after the last step.
int32_t TouchSerial_Command(CTouchDevice* d, int32_t speed)
{
    const uint8_t baud = speed == 2 ? 5 : 6;
    for (;;) {
        Wait100();
        StepResult r = STEP_AGAIN;
        while (r == STEP_AGAIN) {
            if (d->initStep < INIT_SETBAUD || d->initStep > INIT_MASK_WAIT) {
                VqPrint("InitMode Error\n");
                return 0;
            }
            r = d->initStep % 2 == 0 ? QueueStep(d, baud) : AnswerStep(d, baud);
        }
        if (r != STEP_PASS) {
            return r == STEP_DONE ? 1 : 0;
        }
        // The pass puts a command in the transmit buffer and the pump then sends it; bytes the
        // pump reads are parsed on the next turn.
        TouchSerial_DevicePass(d);
        TouchSerial_PumpPort(&d->port);
    }
}

int32_t TouchSerial_Setup(int32_t port, int32_t speed, int32_t* slot) { return SetupBody(port, speed, slot); }

int32_t TouchSerial_SetupPair(int32_t port, int32_t speed)
{
    const int32_t ok = SetupBody(port, speed, nullptr);
    VqPrint("TouchPanelSetup Port : [ %d ] : Baud [ %d ] [ %s ] \n", port, speed, ok ? "success" : "failed");
    return ok;
}

void TouchSerial_Poll()
{
    // Pumping first lets the passes below see bytes that arrived for this poll. A command put in
    // the buffer by a pass goes out at the next poll.
    for (CSerialPort* port : g_ports) {
        if (port != nullptr) {
            TouchSerial_PumpPort(port);
        }
    }
    for (CTouchDevice* d : g_devices) {
        if (d != nullptr && d->ready == 2) {
            TouchSerial_DevicePass(d);
        }
    }
}

// The device stays owned by the table, and the pointer is good only until its slot is deleted.
CTouchDevice* TouchSerial_GetDevice(int32_t index)
{
    return (index >= 0 && index < TOUCHSERIAL_DEVICES) ? g_devices[index] : nullptr;
}

void TouchSerial_DeleteDevice(int32_t index)
{
    if (index >= 0 && index < TOUCHSERIAL_DEVICES) {
        FreeDevice(index);
    }
}

void TouchSerial_SetWaitHook(void (*hook)()) { g_waitHook = hook; }
