// bc_driver.cpp -- the base board's driver interface: open, version, command protocols, SRAM
//
// Index: [state] [open/close] [new protocol] [old protocol] [SRAM] [log, stopwatches, versions]
//
// Driver version (B0.B1)     commands   shared memory
//   1.00 and above           new        managed by the driver
//   0.15 up to below 1.00    new        the library's own allocator
//   below 0.15               old        the library's own allocator; stale returns drained at start
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/time.h>

#include "host/clock.h"
#include "platform/bc.h"
#include "platform/internal/am_diag.h"
#include "platform/internal/bc_internal.h"
#include "platform/platform_io.h"

namespace {

// ---- [state] ----
constexpr int kOldIds = 128;
constexpr int64_t kPollStepUs = 200;

// Driver state shared by the functions below. Commands run under g_cmdMutex and SRAM requests
// under g_sramMutex, so an SRAM transfer need not wait for a command's acknowledge.
struct BcState {
    int fd = -1;
    uint32_t version = 0;
    int newProtocol = 0;
    int driverShm = 0;
    uint32_t debugMask = 0;
    // old protocol
    uint32_t inUse = 0;
    uint32_t done = 0;
    bcAckBlock returns[kOldIds] = {};
    int64_t sendTime[kOldIds] = {};
    struct timeval stopwatch[BC_STOPWATCH_SLOTS] = {};
};

BcState g_bc;
std::mutex g_cmdMutex;
std::mutex g_sramMutex;

const PlatformIo& Io() { return PlatformIo_Get(); }

// Values a done acknowledge copies: flags bits 0-2 give 2-6, anything else one.
int ValueCount(int flags)
{
    int n = flags & 7;
    return (n >= 2 && n <= 6) ? n : 1;
}

// Runs one device request per chunk of at most `chunk` bytes; `makeArgs(done, n)` gives the
// request's arguments. -1 on a misaligned transfer or a failed request, else the size.
template <typename MakeArgs>
int SramTransfer(const void* buffer, uint32_t sramAddress, uint32_t size, uint32_t chunk, unsigned long request,
                 MakeArgs makeArgs)
{
    // One OR tests the buffer address, SRAM address and size for multiples of 4 together. As the
    // chunk sizes are multiples of 4 too, each later chunk stays aligned.
    if ((reinterpret_cast<uintptr_t>(buffer) | sramAddress | size) & 3) {
        return -1;
    }
    for (uint32_t done = 0; done < size;) {
        // A read of 1300 bytes in chunks of 512 runs as 512, 512 and 276. Size 0 makes no request
        // and returns 0.
        uint32_t n = size - done < chunk ? size - done : chunk;
        auto args = makeArgs(done, n);
        int rc;
        {
            // The lock covers one chunk, not the transfer, so requests from another thread can
            // fall between two chunks. The pause below runs with the lock released.
            std::lock_guard<std::mutex> lock(g_sramMutex);
            rc = g_bc.fd < 0 ? -1 : Io().ioctl(g_bc.fd, request, &args);
        }
        Clock_SleepMicro(50);
        // Chunks already moved stay moved, so after -1 the destination may be partly changed.
        if (rc < 0) {
            return -1;
        }
        done += n;
    }
    return int(size);
}

// Polls `check` every 200 µs until it gives a result or the acknowledge times out; with
// BC_WAIT_POLL it is asked once.
template <typename Check>
int PollAck(int id, int flags, Check check)
{
    // The monotonic clock keeps the limit independent of changes to the time of day. The check
    // comes before the limit test, so it runs at least once. A result of 0 means not done yet,
    // which is what a single poll hands back.
    const int64_t start = Clock_MonotonicMicro();
    for (;;) {
        const int result = check();
        if (result != 0 || (flags & BC_WAIT_POLL)) {
            return result;
        }
        if (Clock_MonotonicMicro() - start >= BC_ACK_TIMEOUT_US) {
            bcLog(1, "[%s] timeout ID=%08X", "bcWaitAck", unsigned(id));
            return BC_ERR_TIMEOUT;
        }
        Clock_SleepMicro(kPollStepUs);
    }
}

// The values a done acknowledge carries after its result word.
void CopyValues(uint32_t* values, const bcAckBlock& ack, int flags)
{
    // `values` needs room for ValueCount(flags) words: flags 3 copies words 2-4 and flags 0 still
    // copies one. The cap of six keeps the copy inside the eight-word block.
    if (values) {
        memcpy(values, &ack.word[2], sizeof(uint32_t) * ValueCount(flags));
    }
}

// ---- [old protocol] ----
void OldReset()
{
    g_bc.inUse = 0;
    g_bc.done = 0;
    memset(g_bc.returns, 0, sizeof(g_bc.returns));
}

// One return block, when the device has one within 10 µs.
void OldReceive()
{
    if (Io().poll(g_bc.fd, 10) <= 0) {
        return;
    }
    bcAckBlock block;
    if (Io().ioctl(g_bc.fd, BC_IOC_OLD_TAKE, &block) < 0) {
        return;
    }
    // The id comes back in bits 24-30, where OldSend put it. The 7-bit mask drops bit 31 and keeps
    // the index within the 128 return slots.
    int id = int((block.word[0] >> 24) & 0x7F);
    g_bc.done |= 1u << (id % 32);
    g_bc.returns[id] = block;
}

void OldRelease(int id)
{
    uint32_t bit = 1u << (id % 32);
    g_bc.inUse &= ~bit;
    g_bc.done &= ~bit;
    memset(&g_bc.returns[id], 0, sizeof(bcAckBlock));
}

// Waits for the board to be ready, picks an id, marks it and sends. The caller holds g_cmdMutex,
// which keeps the choice and the marking of an id together.
int OldSend(const bcCmdBlock* block)
{
    const int64_t start = Clock_MonotonicMicro();
    for (;;) {
        int32_t state = -1;
        // A failed state query counts as busy, so it is retried like a busy board until the 5 ms
        // are over.
        if (Io().ioctl(g_bc.fd, BC_IOC_OLD_STATE, &state) < 0) {
            state = -1;
        }
        if (state >= 0) {
            break;
        }
        if (Clock_MonotonicMicro() - start >= 5000) {
            return BC_ERR_BUSY;
        }
        Clock_SleepMicro(100);
    }
    // Commands with any of bits 12-15 use ids 64-127; the marks are indexed by id mod 32.
    const int base = (block->word[0] & 0xF000) ? 64 : 0;
    int id = -1;
    for (int i = base; i < base + 64; ++i) {
        // Because marks repeat every 32 ids, a set mark blocks its counterpart in the other range:
        // with id 0 pending, a command of the upper range skips 64 and takes 65. At most 32
        // commands can be pending at once.
        if (!(g_bc.inUse & (1u << (i % 32)))) {
            id = i;
            break;
        }
    }
    if (id < 0) {
        return BC_ERR_FAILED;
    }
    g_bc.inUse |= 1u << (id % 32);
    bcCmdBlock out = *block;
    // Packs bit 31, the id in bits 24-30 and the code in the low 24 bits: code 0xF10 with id 5
    // goes out as 0x85000F10.
    out.word[0] = (block->word[0] & 0xFFFFFF) | 0x80000000u | ((uint32_t(id) << 24) & 0x7F000000u);
    if (Io().ioctl(g_bc.fd, BC_IOC_OLD_SEND, &out) < 0) {
        // Nothing was sent, so no return will ever free this id; the mark has to be cleared here.
        g_bc.inUse &= ~(1u << (id % 32));
        return BC_ERR_FAILED;
    }
    g_bc.sendTime[id] = Clock_NowMicro();
    return id;
}

int OldWaitAck(int id, uint32_t* values, int flags)
{
    // The id indexes the 128-entry return table, so larger ones are refused. Negative ids were
    // already turned away by bcWaitAck.
    if (id > 127) {
        return BC_ERR_OLD_ID;
    }
    return PollAck(id, flags, [&] {
        // Takes at most one return block per poll, and it may belong to another id. It is then
        // stored under that id until its own caller asks.
        OldReceive();
        int result = 0;
        if (g_bc.done & (1u << (id % 32))) {
            result = int32_t(g_bc.returns[id].word[1]);
            CopyValues(values, g_bc.returns[id], flags);
            // Releasing zeroes the stored block and frees the id for reuse, so status and values
            // must be copied out first.
            OldRelease(id);
        }
        return result;
    });
}

// Drivers below 0.15 may hold returns of an earlier run: take and drop them.
void DrainReturns()
{
    if ((g_bc.version >> 16) >= 0x0015) {
        return;
    }
    // Stops once nothing arrives for 200 ms. The cap of 1024 blocks bounds the loop even if the
    // device keeps delivering.
    for (int n = 0; n < 1024 && Io().poll(g_bc.fd, 200000) > 0; ++n) {
        bcAckBlock block;
        if (Io().ioctl(g_bc.fd, BC_IOC_OLD_TAKE, &block) < 0) {
            break;
        }
    }
}

void CloseDevice()
{
    if (g_bc.fd >= 0) {
        Io().close(g_bc.fd);
    }
    g_bc.fd = -1;
}

} // namespace

int bcGetFd() { return g_bc.fd; }

// ---- [open/close] ----

void bcSetMode(uint32_t version)
{
    g_bc.version = version;
    const uint32_t major = version >> 16;
    g_bc.newProtocol = major >= 0x0015;
    g_bc.driverShm = major >= 0x0100;
}

uint32_t bcGetVersion() { return g_bc.version; }
int bcIsNewProtocol() { return g_bc.newProtocol; }
int bcIsDriverShm() { return g_bc.driverShm; }

// Opens the device, reads its version, sets the mode and then brings up shared memory. Returns 1
// on success; each failure undoes the earlier steps and returns 0.
int bcLibInit()
{
    g_bc.fd = Io().open(BC_DEVICE_PATH, O_RDWR);
    if (g_bc.fd < 0) {
        g_bc.fd = -1;
        return 0;
    }
    uint8_t v[4] = {};
    uint32_t version = 0;
    // If the query fails the version stays 0, which selects the old protocol and the library's
    // allocator.
    if (Io().ioctl(g_bc.fd, BC_IOC_GET_VERSION, v) >= 0) {
        version = (uint32_t(v[0]) << 24) | (uint32_t(v[1]) << 16) | (uint32_t(v[2]) << 8) | v[3];
    }
    bcSetMode(version);
    OldReset();
    if (!bcShmInit()) {
        CloseDevice();
        return 0;
    }
    // With driver-managed memory the start request and the draining are skipped.
    if (g_bc.driverShm) {
        return 1;
    }
    if (Io().ioctl(g_bc.fd, BC_IOC_START, nullptr) < 0) {
        bcShmExit();
        CloseDevice();
        return 0;
    }
    DrainReturns();
    return 1;
}

int bcLibExit()
{
    CloseDevice();
    bcShmExit();
    OldReset();
    return 1;
}

int bcGetStatusWord()
{
    int32_t word = 0;
    if (g_bc.fd < 0 || Io().ioctl(g_bc.fd, BC_IOC_GET_STATUS, &word) < 0) {
        return -1;
    }
    return word;
}

// ---- [new protocol] ----

int bcSendCmd(const bcCmdBlock* block)
{
    if (block == nullptr || g_bc.fd < 0) {
        return BC_ERR_FAILED;
    }
    std::lock_guard<std::mutex> lock(g_cmdMutex);
    if (!g_bc.newProtocol) {
        return OldSend(block);
    }
    // The driver writes its answer into the block it is given, so the caller's const block is
    // copied first.
    bcCmdBlock b = *block;
    // Acceptance shows as bit 31 set in word 0, with the id below it: 0x80000007 means id 7.
    // Stripping the bit keeps valid ids apart from the negative error codes.
    if (Io().ioctl(g_bc.fd, BC_IOC_SEND, &b) < 0 || int32_t(b.word[0]) >= 0) {
        return BC_ERR_FAILED;
    }
    return int(b.word[0] & 0x7FFFFFFF);
}

int bcWaitAck(int id, uint32_t* values, int flags)
{
    // A failed send returns a negative value, so its result can be passed straight in here and
    // comes out as BC_ERR_ID.
    if (id < 0) {
        bcLog(1, "[%s] ID=%08X", "bcWaitAck", unsigned(id));
        return BC_ERR_ID;
    }
    // Held for the whole wait: a blocking call keeps other threads from sending or polling for up
    // to 5 seconds. BC_WAIT_POLL holds it for one query only.
    std::lock_guard<std::mutex> lock(g_cmdMutex);
    if (g_bc.fd < 0) {
        return BC_ERR_ID;
    }
    if (!g_bc.newProtocol) {
        return OldWaitAck(id, values, flags);
    }
    return PollAck(id, flags, [&] {
        // Rebuilt on every poll because the query overwrites word 0, which carries the id in and
        // the done bit out.
        bcAckBlock ack = {};
        ack.word[0] = uint32_t(id);
        if (Io().ioctl(g_bc.fd, BC_IOC_QUERY, &ack) < 0) {
            return BC_ERR_ID;
        }
        if (int32_t(ack.word[0]) >= 0) {
            return 0; // not done yet
        }
        // Any negative status from the board becomes BC_ERR_FAILED, and `values` is left
        // untouched.
        if (int32_t(ack.word[1]) < 0) {
            return BC_ERR_FAILED;
        }
        CopyValues(values, ack, flags);
        return int(int32_t(ack.word[1]));
    });
}

// ---- [SRAM] ----
// Chunks of at most 512 bytes (read) or 1024 (write), each under the SRAM lock and followed by a
// 50 µs pause. A failed device request fails the whole transfer.

int bcSramRead(void* destination, uint32_t sramAddress, uint32_t size)
{
    return SramTransfer(destination, sramAddress, size, 512, BC_IOC_SRAM_READ, [&](uint32_t done, uint32_t n) {
        return BcSramReadArgs{static_cast<uint8_t*>(destination) + done, sramAddress + done, n};
    });
}

int bcSramWrite(uint32_t sramAddress, const void* source, uint32_t size)
{
    return SramTransfer(source, sramAddress, size, 1024, BC_IOC_SRAM_WRITE, [&](uint32_t done, uint32_t n) {
        return BcSramWriteArgs{sramAddress + done, static_cast<const uint8_t*>(source) + done, n};
    });
}

int bcSramFill(uint32_t sramAddress, uint8_t value, uint32_t size)
{
    if ((sramAddress | size) & 3) {
        return -1;
    }
    // The alignment is required, since bcSramWrite refuses a source that isn't on a 4-byte
    // boundary. A fill of 600 bytes writes this buffer as 256, 256 and 88.
    alignas(4) uint8_t buffer[256];
    memset(buffer, value, sizeof(buffer));
    for (uint32_t done = 0; done < size;) {
        uint32_t n = size - done < sizeof(buffer) ? size - done : uint32_t(sizeof(buffer));
        if (bcSramWrite(sramAddress + done, buffer, n) < 0) {
            return -1;
        }
        done += n;
    }
    return int(size);
}

// ---- [log, stopwatches, versions] ----

uint32_t bcSetDebugMask(uint32_t mask)
{
    uint32_t old = g_bc.debugMask;
    g_bc.debugMask = mask;
    return old;
}

void bcLog(uint32_t bit, const char* fmt, ...)
{
    if (!(g_bc.debugMask & bit)) {
        return;
    }
    char text[256];
    va_list ap;
    va_start(ap, fmt);
    // Longer messages are cut to 255 characters. The finished text is printed through "%s", so
    // percent signs in it aren't read as formats.
    vsnprintf(text, sizeof(text), fmt, ap);
    va_end(ap);
    printf("(BC):%s", text);
}

void bcStopwatchStart(int slot)
{
    if (slot >= 0 && slot < BC_STOPWATCH_SLOTS) {
        Clock_GetTimeOfDay(&g_bc.stopwatch[slot]);
    }
}

int32_t bcStopwatchElapsed(int slot)
{
    if (slot < 0 || slot >= BC_STOPWATCH_SLOTS) {
        return 0;
    }
    struct timeval now;
    Clock_GetTimeOfDay(&now);
    return bcElapsedUs(&now, &g_bc.stopwatch[slot]);
}

int32_t bcElapsedUs(const struct timeval* later, const struct timeval* earlier)
{
    // Computed in 64 bits so that the multiplication can't overflow. The microsecond part may be
    // negative: from 10.9 s to 12.1 s is 2000000 - 800000 = 1200000.
    int64_t us = (int64_t(later->tv_sec) - earlier->tv_sec) * 1000000 + (later->tv_usec - earlier->tv_usec);
    // A negative span, such as after the clock was set back, or one of 2000 s or more gives
    // 2000000000, which still fits in int32_t.
    if (us < 0 || us >= int64_t(2000) * 1000000) {
        return 2000000000;
    }
    return int32_t(us);
}

int bcOldIsOver10s(const struct timeval* later, const struct timeval* earlier)
{
    // Compares whole milliseconds, so 10000999 µs is not yet over and 10001000 µs is. The
    // saturated value counts as over.
    return bcElapsedUs(later, earlier) / 1000 > 10000 ? 1 : 0;
}

int bcVersionText(const uint8_t v[4], char* destination)
{
    const unsigned a = v[0], b = v[1], c = v[2], d = v[3];
    // Bytes print as hex digits: 01 05 'a' gives "1.05a" and 00 15 gives "0.15". For a zero first
    // byte, second bytes 1-15 add the raw bytes, as in "0.05 (00050102)", and a second byte of 0
    // gives "0.0.3-4", or "0.0.3" when the last byte is 0.
    if (a != 0 || b > 15) {
        if (c >= 'a' && c <= 'z') {
            return snprintf(destination, BC_VERSION_TEXT_SIZE, "%x.%02x%c", a, b, int(c));
        }
        return snprintf(destination, BC_VERSION_TEXT_SIZE, "%x.%02x", a, b);
    }
    if (b >= 1) {
        return snprintf(destination, BC_VERSION_TEXT_SIZE, "%x.%02x (%02x%02x%02x%02x)", a, b, a, b, c, d);
    }
    if (d != 0) {
        return snprintf(destination, BC_VERSION_TEXT_SIZE, "%x.%x.%x-%x", a, b, c, d);
    }
    return snprintf(destination, BC_VERSION_TEXT_SIZE, "%x.%x.%x", a, b, c);
}

int bcFormatByte3(const uint8_t v[4], char* destination)
{
    return snprintf(destination, BC_VERSION_TEXT_SIZE, "%u", unsigned(v[3]));
}

int bcFormatDate(const uint8_t v[4], char* destination)
{
    // Hex formatting shows the bytes as packed decimal digits: 0x12 prints as 12, not 18.
    return snprintf(destination, BC_VERSION_TEXT_SIZE, "%02x%02x/%x/%x", unsigned(v[0]), unsigned(v[1]), unsigned(v[2]),
                    unsigned(v[3]));
}
