// am_misc.cpp -- small services: base-board info, serials and date codes, time, CRC-16, MD5,
// hex dump, MAC addresses, console tone, hardware reset
//
// Index: [base board] [serial] [time] [crc16] [md5] [hex dump] [mac] [hardware]
//
// Date code (four digits from a year and a month): digits 0-1 the fiscal year counted from 1957
// (a fiscal year starts in April), digit 2 the half-year (0 April-September), digit 3 the month
// within the half-year, 1-6.
#include "platform/am_misc.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <linux/kd.h>
#include <sys/time.h>

#include "host/clock.h"
#include "platform/am_lib.h"
#include "platform/bc.h"
#include "platform/internal/am_diag.h"
#include "platform/platform_io.h"

namespace {
AmDiag g_diag;
uint8_t g_vendorPrefix[3] = {0x02, 0x57, 0x5A};

// The board information block's current version field.
int BoardVersion(uint8_t version[4])
{
    bcBoardInfo info;
    if (!amLibHasBaseBoard() || !bcCmdGetBoardInfo(&info)) {
        return -1;
    }
    memcpy(version, info.secondCurrent ? info.version2 : info.version1, 4);
    return 0;
}

bool IsSerialLetter(char c)
{
    return isdigit(static_cast<unsigned char>(c)) || (c >= 'A' && c <= 'Z' && c != 'I' && c != 'O');
}
} // namespace

// ---- [base board] ----

int amMiscGetBaseBoardText(char* destination)
{
    if (destination == nullptr) {
        return -2;
    }
    bcBoardInfo info;
    if (!amLibHasBaseBoard() || !bcCmdGetBoardInfo(&info)) {
        return -1;
    }
    memcpy(destination, info.text, sizeof(info.text));
    destination[sizeof(info.text)] = '\0';
    return 0;
}

int amMiscGetBaseBoardVersionText(char* destination)
{
    if (destination == nullptr) {
        return -2;
    }
    uint8_t v[4];
    if (BoardVersion(v) != 0) {
        return -1;
    }
    bcVersionText(v, destination);
    return 0;
}

int amMiscGetBaseBoardVersion(uint32_t* version)
{
    if (version == nullptr) {
        return -2;
    }
    uint8_t v[4];
    if (BoardVersion(v) != 0) {
        return -1;
    }
    *version = (uint32_t(v[0]) << 24) | (uint32_t(v[1]) << 16);
    return 0;
}

int amMiscGetBaseBoardStatus(uint32_t* status)
{
    if (status == nullptr) {
        return -2;
    }
    if (!amLibHasBaseBoard()) {
        return -1;
    }
    int word = bcGetStatusWord();
    *status = word == -1 ? 0x40000u : uint32_t(word);
    return 0;
}

// ---- [serial] ----

int amMiscIsValidSerial(const char* text)
{
    if (text == nullptr || strnlen(text, 17) != 16) {
        return 0;
    }
    for (int i = 0; i < 16; ++i) {
        const char c = text[i];
        bool ok = i == 4 ? c == '-' : i < 8 ? IsSerialLetter(c) : isdigit(static_cast<unsigned char>(c)) != 0;
        if (!ok) {
            return 0;
        }
    }
    return 1;
}

int amMiscGetShortSerial(const char* text, char destination[12])
{
    if (text == nullptr || destination == nullptr || strnlen(text, 12) < 12 || !amMiscIsValidSerial(text)) {
        return -1;
    }
    memcpy(destination, text, 4);
    memcpy(destination + 4, text + 5, 7);
    destination[11] = '\0';
    return 0;
}

int amMiscNextSerial(const char* text, char destination[17])
{
    if (destination == nullptr || !amMiscIsValidSerial(text)) {
        return -1;
    }
    memcpy(destination, text, 17);
    int number = 0;
    for (int i = 12; i < 16; ++i) {
        number = number * 10 + (text[i] - '0');
    }
    if (number == 9999) {
        return -1;
    }
    ++number;
    for (int i = 15, n = number; i >= 12; --i, n /= 10) {
        destination[i] = char('0' + n % 10);
    }
    return number;
}

int amMiscFormatDateCode(int year, int month, char* destination)
{
    if (destination == nullptr || month < 1 || month > 12) {
        return -1;
    }
    const int fiscal = year - 1957 - (month <= 3 ? 1 : 0);
    if (fiscal < 0 || fiscal > 99) {
        return -1;
    }
    const int half = (month >= 4 && month <= 9) ? 0 : 1;
    return snprintf(destination, 5, "%2d%1d%1d", fiscal, half, (month + 2) % 6 + 1);
}

int amMiscMakeSerial(const char* text, int year, int month, char destination[17])
{
    if (destination == nullptr || !amMiscIsValidSerial(text)) {
        return -1;
    }
    memcpy(destination, text, 17);
    return amMiscFormatDateCode(year, month, destination + 8) == 4 ? 0 : -1;
}

int amMiscDecodeDateCode(const char* digits, int* year, int* month)
{
    if (digits == nullptr || year == nullptr || month == nullptr) {
        return -1;
    }
    int d[4];
    for (int i = 0; i < 4; ++i) {
        if (!isdigit(static_cast<unsigned char>(digits[i]))) {
            return -1;
        }
        d[i] = digits[i] - '0';
    }
    *year = 1957 + 10 * d[0] + d[1] + ((d[2] == 1 && d[3] > 3) ? 1 : 0);
    *month = (d[3] + 6 * d[2] + 2) % 12 + 1;
    return 0;
}

// ---- [time] ----

amMiscTimeValue* amMiscGetTime(amMiscTimeValue* time)
{
    if (time == nullptr) {
        return nullptr;
    }
    struct timeval tv;
    Clock_GetTimeOfDay(&tv);
    time->sec = int32_t(tv.tv_sec);
    time->usec = int32_t(tv.tv_usec);
    return time;
}

int32_t amMiscElapsedUs(const amMiscTimeValue* earlier, const amMiscTimeValue* later)
{
    if (earlier == nullptr || later == nullptr) {
        return -1;
    }
    int64_t us = (int64_t(later->sec) - earlier->sec) * 1000000 + (int64_t(later->usec) - earlier->usec);
    return int32_t(uint32_t(uint64_t(us)));
}

int32_t amMiscElapsedSec(const amMiscTimeValue* earlier, const amMiscTimeValue* later)
{
    if (earlier == nullptr || later == nullptr) {
        return -1;
    }
    return later->sec - earlier->sec - (later->usec < earlier->usec ? 1 : 0);
}

// ---- [crc16] ----

void amCrc16MakeTable(uint16_t table[256])
{
    for (uint32_t i = 0; i < 256; ++i) {
        uint16_t h = 0;
        for (int j = 0; j < 8; ++j) {
            h = uint16_t((h >> 1) ^ ((((h ^ (i >> j)) & 1) != 0) ? 0x8408 : 0));
        }
        table[i] = h;
    }
}

uint16_t amCrc16Update(const uint16_t table[256], int32_t length, const void* data, uint16_t start)
{
    uint16_t crc = start;
    const uint8_t* p = static_cast<const uint8_t*>(data);
    for (int32_t i = 0; i < length; ++i) {
        crc = uint16_t((crc >> 8) ^ table[(p[i] ^ crc) & 0xFF]);
    }
    return crc;
}

// ---- [md5] ----
// RFC 1321.

namespace {

const uint32_t kMd5Sine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};
const int kMd5Shift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

uint32_t Rotl(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

void Md5Block(uint32_t state[4], const uint8_t block[64])
{
    uint32_t m[16];
    for (int i = 0; i < 16; ++i) {
        m[i] = uint32_t(block[4 * i]) | uint32_t(block[4 * i + 1]) << 8 | uint32_t(block[4 * i + 2]) << 16 |
               uint32_t(block[4 * i + 3]) << 24;
    }
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        const int round = i / 16;
        uint32_t f;
        int g;
        switch (round) {
        case 0:
            f = (b & c) | (~b & d);
            g = i;
            break;
        case 1:
            f = (d & b) | (~d & c);
            g = (5 * i + 1) % 16;
            break;
        case 2:
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
            break;
        default:
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
            break;
        }
        const uint32_t next = b + Rotl(a + f + kMd5Sine[i] + m[g], kMd5Shift[round][i % 4]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

} // namespace

void amMiscMd5Init(amMiscMd5Context* context)
{
    memset(context, 0, sizeof(*context));
    context->state[0] = 0x67452301;
    context->state[1] = 0xefcdab89;
    context->state[2] = 0x98badcfe;
    context->state[3] = 0x10325476;
}

// Whole blocks go straight through; a remainder waits in the buffer for the next call or Final.
void amMiscMd5Transform(amMiscMd5Context* context, uint32_t count, const void* data)
{
    const uint8_t* p = static_cast<const uint8_t*>(data);
    const uint32_t low = context->countLow + count;
    context->countHigh += low < context->countLow ? 1 : 0;
    context->countLow = low;
    while (count > 0) {
        if (context->waiting == 0 && count >= 64) {
            Md5Block(context->state, p);
            p += 64;
            count -= 64;
            continue;
        }
        uint32_t n = 64 - context->waiting < count ? 64 - context->waiting : count;
        memcpy(context->buffer + context->waiting, p, n);
        context->waiting += n;
        p += n;
        count -= n;
        if (context->waiting == 64) {
            Md5Block(context->state, context->buffer);
            context->waiting = 0;
        }
    }
}

void amMiscMd5Final(amMiscMd5Context* context)
{
    const uint32_t waiting = context->waiting;
    const uint32_t padTo = waiting >= 56 ? 120 : 56;
    context->buffer[waiting] = 0x80;
    memset(context->buffer + waiting + 1, 0, padTo - waiting - 1);
    const uint32_t bitsLow = context->countLow << 3;
    const uint32_t bitsHigh = (context->countHigh << 3) | (context->countLow >> 29);
    for (int i = 0; i < 4; ++i) {
        context->buffer[padTo + i] = uint8_t(bitsLow >> (8 * i));
        context->buffer[padTo + 4 + i] = uint8_t(bitsHigh >> (8 * i));
    }
    Md5Block(context->state, context->buffer);
    if (padTo == 120) {
        Md5Block(context->state, context->buffer + 64);
    }
    context->waiting = 0;
    for (int i = 0; i < 16; ++i) {
        context->digest[i] = uint8_t(context->state[i / 4] >> (8 * (i % 4)));
    }
}

// ---- [hex dump] ----

void amMiscHexDump(const char* title, const char* prefixFormat, uint32_t start, const void* data, uint32_t count)
{
    const uint8_t* p = static_cast<const uint8_t*>(data);
    fputs(title ? title : "", stderr);
    for (uint32_t i = 0; i < count; ++i) {
        if (i % 16 == 0 && prefixFormat) {
            fprintf(stderr, prefixFormat, start + i);
        }
        fprintf(stderr, "%02X ", p[i]);
        if (i % 16 == 15 || i + 1 == count) {
            fputc('\n', stderr);
        }
    }
}

void amMiscHexDumpSimple(const char* title, const void* data, uint32_t count)
{
    amMiscHexDump(title, "  ", 0, data, count);
}

// ---- [mac] ----

void amMiscSetVendorPrefix(const uint8_t prefix[3]) { memcpy(g_vendorPrefix, prefix, 3); }

int amMiscIsVendorMac(const uint8_t address[6])
{
    return address != nullptr && memcmp(address, g_vendorPrefix, 3) == 0 ? 1 : 0;
}

int32_t amMiscNextMacAddress(const uint8_t address[6], uint8_t destination[6])
{
    if (destination == nullptr || !amMiscIsVendorMac(address)) {
        return -1;
    }
    uint32_t n = uint32_t(address[3]) << 16 | uint32_t(address[4]) << 8 | address[5];
    if (n == 0xFFFFFF) {
        return -1;
    }
    ++n;
    memcpy(destination, address, 6);
    destination[3] = uint8_t(n >> 16);
    destination[4] = uint8_t(n >> 8);
    destination[5] = uint8_t(n);
    return int32_t(n);
}

// ---- [hardware] ----

int amMiscBeep(int durationMs, int period)
{
    if (durationMs == 0) {
        durationMs = 125;
    }
    if (period == 0) {
        period = 0x637;
    }
    const PlatformIo& io = PlatformIo_Get();
    int fd = io.open("/dev/console", O_RDONLY);
    if (fd < 0) {
        amDiagPrint(g_diag, 1, "oepn error");
        return -1;
    }
    const unsigned long tone = (unsigned long)(durationMs)*65536ul + (unsigned long)(period);
    if (io.ioctl(fd, KDMKTONE, reinterpret_cast<void*>(tone)) < 0) {
        amDiagPrint(g_diag, 1, "ioctl error");
        io.close(fd);
        return -1;
    }
    Clock_SleepMicro(int64_t(durationMs) * 1000);
    io.close(fd);
    return 0;
}

int Platform_HardReset()
{
    const PlatformIo& io = PlatformIo_Get();
    io.iopl(3);
    io.outb(6, 0xCF9); // reset control register: full reset
    io.outb(0, 0x80);
    return -1;
}
