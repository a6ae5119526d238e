// am_misc_test.cpp -- CRC-16, MD5, serials and date codes, time, MAC addresses, tone, reset
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "hostsim/hostsim_testing.h"
#include "platform/am_lib.h"
#include "platform/am_misc.h"

namespace {

std::string Md5Hex(const std::string& text, size_t split)
{
    amMiscMd5Context ctx;
    amMiscMd5Init(&ctx);
    amMiscMd5Transform(&ctx, uint32_t(split), text.data());
    amMiscMd5Transform(&ctx, uint32_t(text.size() - split), text.data() + split);
    amMiscMd5Final(&ctx);
    char hex[33];
    for (int i = 0; i < 16; ++i) {
        snprintf(hex + 2 * i, 3, "%02x", ctx.digest[i]);
    }
    return hex;
}

TEST(MiscChecksums, Crc16KermitAndMd5Vectors)
{
    uint16_t table[256];
    amCrc16MakeTable(table);
    EXPECT_EQ(amCrc16Update(table, 9, "123456789", 0), 0x2189);

    struct Vector {
        const char* text;
        const char* digest;
    };
    const Vector vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
    };
    for (const Vector& v : vectors) {
        const std::string text = v.text;
        EXPECT_EQ(Md5Hex(text, 0), v.digest) << v.text;
        EXPECT_EQ(Md5Hex(text, text.size() / 2), v.digest) << v.text; // in two pieces
        if (text.size() >= 64) {
            EXPECT_EQ(Md5Hex(text, 64), v.digest) << v.text; // a whole block, then the rest
        }
    }
}

TEST(MiscSerials, ValidityShortFormAndRunningNumber)
{
    struct Case {
        const char* text;
        int valid;
    };
    const Case cases[] = {
        {"KQVZ-01A00009999", 1},  {"KOVZ-01A00009999", 0}, {"KQVZ-01A0A009999", 0}, {"KQVZ01A00009999", 0},
        {"KQVZ-01A000099999", 0}, {"kQVZ-01A00009999", 0}, {"KQVZ-0IA00009999", 0}, {"", 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(amMiscIsValidSerial(c.text), c.valid) << c.text;
    }
    char shortSerial[12];
    ASSERT_EQ(amMiscGetShortSerial("KQVZ-01A51020042", shortSerial), 0);
    EXPECT_STREQ(shortSerial, "KQVZ01A5102");
    EXPECT_EQ(amMiscGetShortSerial("KQVZ-01A", shortSerial), -1);

    char next[17];
    EXPECT_EQ(amMiscNextSerial("KQVZ-01A51020999", next), 1000);
    EXPECT_STREQ(next, "KQVZ-01A51021000");
    EXPECT_EQ(amMiscNextSerial("KQVZ-01A00009999", next), -1);
    EXPECT_STREQ(next, "KQVZ-01A00009999");
}

TEST(MiscSerials, DateCodes)
{
    struct Case {
        int year, month;
        const char* code;
    };
    const Case cases[] = {{2008, 5, "5102"},  {2009, 2, "5115"}, {2008, 4, "5101"},
                          {2008, 10, "5111"}, {2009, 3, "5116"}, {2010, 1, "5214"}};
    for (const Case& c : cases) {
        char code[5];
        ASSERT_EQ(amMiscFormatDateCode(c.year, c.month, code), 4);
        EXPECT_STREQ(code, c.code);
        int year = 0, month = 0;
        ASSERT_EQ(amMiscDecodeDateCode(code, &year, &month), 0);
        EXPECT_EQ(year, c.year) << c.code;
        EXPECT_EQ(month, c.month) << c.code;
    }
    char code[5];
    EXPECT_EQ(amMiscFormatDateCode(2008, 13, code), -1);
    EXPECT_EQ(amMiscFormatDateCode(1957, 3, code), -1); // before the first fiscal year
    int year, month;
    EXPECT_EQ(amMiscDecodeDateCode("51x2", &year, &month), -1);
    char serial[17];
    ASSERT_EQ(amMiscMakeSerial("KQVZ-01A00009999", 2008, 5, serial), 0);
    EXPECT_STREQ(serial, "KQVZ-01A5102");
}

TEST(MiscTime, ElapsedAcrossASecond)
{
    const amMiscTimeValue a = {1, 999900}, b = {2, 100};
    EXPECT_EQ(amMiscElapsedUs(&a, &b), 200);
    EXPECT_EQ(amMiscElapsedSec(&a, &b), 0);
    const amMiscTimeValue c = {5, 100};
    EXPECT_EQ(amMiscElapsedSec(&a, &c), 3);
    EXPECT_EQ(amMiscElapsedUs(nullptr, &b), -1);
    wztest::ScopedManualClock clock(int64_t(1234) * 1000000 + 5);
    amMiscTimeValue now;
    ASSERT_EQ(amMiscGetTime(&now), &now);
    EXPECT_EQ(now.sec, 1234);
    EXPECT_EQ(now.usec, 5);
}

TEST(MiscMac, VendorPrefixAndCarry)
{
    const uint8_t prefix[3] = {0x00, 0x1B, 0x12};
    amMiscSetVendorPrefix(prefix);
    const uint8_t mac[6] = {0x00, 0x1B, 0x12, 0x12, 0xFF, 0xFF};
    uint8_t next[6];
    EXPECT_EQ(amMiscNextMacAddress(mac, next), 0x130000);
    EXPECT_EQ(memcmp(next, "\x00\x1B\x12\x13\x00\x00", 6), 0);
    const uint8_t last[6] = {0x00, 0x1B, 0x12, 0xFF, 0xFF, 0xFF};
    EXPECT_EQ(amMiscNextMacAddress(last, next), -1);
    const uint8_t other[6] = {0x00, 0x1B, 0x13, 0, 0, 0};
    EXPECT_EQ(amMiscIsVendorMac(other), 0);
    EXPECT_EQ(amMiscNextMacAddress(other, next), -1);
    const uint8_t original[3] = {0x02, 0x57, 0x5A};
    amMiscSetVendorPrefix(original);
}

TEST(MiscHardware, ToneResetAndBaseBoardInformation)
{
    wztest::SimCabinet cabinet;
    EXPECT_EQ(amMiscBeep(0, 0), 0);
    ASSERT_EQ(HostSim_Tones().size(), 1u);
    EXPECT_EQ(HostSim_Tones()[0].durationMs, 125);
    EXPECT_EQ(HostSim_Tones()[0].period, 0x637);

    EXPECT_EQ(Platform_HardReset(), -1); // the simulated machine survives
    EXPECT_EQ(HostSim_ResetRequests(), 1);
    EXPECT_EQ(HostSim_PortFaults(), 0);

    char text[32];
    EXPECT_EQ(amMiscGetBaseBoardText(text), -1); // the library is not up
    EXPECT_EQ(amMiscGetBaseBoardText(nullptr), -2);
    ASSERT_EQ(amLibInit(nullptr), 0);
    HostSim_SetBaseBoardInfo("BB-0123456789ABCDEF", nullptr); // 16 characters are taken
    ASSERT_EQ(amMiscGetBaseBoardText(text), 0);
    EXPECT_STREQ(text, "BB-0123456789ABC");
    ASSERT_EQ(amMiscGetBaseBoardVersionText(text), 0);
    EXPECT_STREQ(text, "1.20a");
    uint32_t version = 0, status = 0;
    ASSERT_EQ(amMiscGetBaseBoardVersion(&version), 0);
    EXPECT_EQ(version, 0x01200000u);
    ASSERT_EQ(amMiscGetBaseBoardStatus(&status), 0);
    EXPECT_EQ(status, 1u);
}

} // namespace
