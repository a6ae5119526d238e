// am_misc.h -- small services of the platform library (amMisc)
//
// Base-board information, the board serial with its date code, time of day, CRC-16, MD5, a hex
// dump, MAC-address helpers, the console tone and the hardware reset.
//
// Serial text (16 characters): 0-3 and 5-7 digits or upper-case letters other than 'I' and 'O',
// 4 '-', 8-11 a date code, 12-15 a four-digit running number.
#pragma once

#include <cstddef>
#include <cstdint>

// Time value: seconds and microseconds, as the time of day gives them.
struct amMiscTimeValue {
    int32_t sec;
    int32_t usec;
};

struct amMiscMd5Context {
    uint32_t state[4];
    uint32_t countLow;
    uint32_t countHigh;
    uint32_t waiting;
    uint8_t buffer[128];
    uint8_t digest[16];
};

// Base board (needs amLibHasBaseBoard): 0, -1 without board or on failure, -2 for null.
int amMiscGetBaseBoardText(char* destination);        // at least 17 bytes
int amMiscGetBaseBoardVersionText(char* destination); // at least 24 bytes
int amMiscGetBaseBoardVersion(uint32_t* version);
int amMiscGetBaseBoardStatus(uint32_t* status);

int amMiscIsValidSerial(const char* text);
int amMiscGetShortSerial(const char* text, char destination[12]);
int amMiscNextSerial(const char* text, char destination[17]);
// Writes the four digits and a NUL (5 bytes); the characters written, or -1 for a year outside
// 1958-2056 or a month outside 1-12.
int amMiscFormatDateCode(int year, int month, char* destination);
int amMiscMakeSerial(const char* text, int year, int month, char destination[17]);
// 0, or -1 when the four characters are not digits.
int amMiscDecodeDateCode(const char* digits, int* year, int* month);

amMiscTimeValue* amMiscGetTime(amMiscTimeValue* time);
int32_t amMiscElapsedUs(const amMiscTimeValue* earlier, const amMiscTimeValue* later);
int32_t amMiscElapsedSec(const amMiscTimeValue* earlier, const amMiscTimeValue* later);

void amCrc16MakeTable(uint16_t table[256]);
uint16_t amCrc16Update(const uint16_t table[256], int32_t length, const void* data, uint16_t start);

void amMiscMd5Init(amMiscMd5Context* context);
void amMiscMd5Transform(amMiscMd5Context* context, uint32_t count, const void* data);
void amMiscMd5Final(amMiscMd5Context* context);

void amMiscHexDump(const char* title, const char* prefixFormat, uint32_t start, const void* data, uint32_t count);
void amMiscHexDumpSimple(const char* title, const void* data, uint32_t count);

// The vendor prefix (the first three bytes of the cabinet's MAC addresses) is a setting.
void amMiscSetVendorPrefix(const uint8_t prefix[3]);
int amMiscIsVendorMac(const uint8_t address[6]);
int32_t amMiscNextMacAddress(const uint8_t address[6], uint8_t destination[6]);

int amMiscBeep(int durationMs, int period);
int Platform_HardReset();
