// iccardaccess_test.cpp -- access codes: round trip, tamper detection, the keystream, the digest
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "devices/iccardaccess.h"

namespace {

constexpr const char* kKey = "0123456789ABCDEF";

TEST(IcCardAccessCode, Md5MatchesTheRfcVectors)
{
    struct Case {
        const char* text;
        const char* hex;
    } cases[] = {{"", "d41d8cd98f00b204e9800998ecf8427e"},
                 {"abc", "900150983cd24fb0d6963f7d28e17f72"},
                 {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
                  "57edf4a22be3c955ac49da2e2107b67a"}};
    for (const Case& c : cases) {
        IcCardMd5 md5;
        IcCardMd5_Init(&md5);
        IcCardMd5_Update(&md5, c.text, uint32_t(strlen(c.text)));
        uint8_t d[16];
        IcCardMd5_Final(&md5, d);
        char hex[33];
        for (int i = 0; i < 16; ++i) {
            snprintf(hex + 2 * i, 3, "%02x", d[i]);
        }
        EXPECT_STREQ(hex, c.hex) << c.text;
    }
}

TEST(IcCardAccessCode, KeystreamFromTheStartingOrder)
{
    char out[8];
    IcCardAccessCode_Cipher(0, "", "00", out);
    EXPECT_STREQ(out, "47"); // cards 4, then 17
    IcCardAccessCode_Cipher(1, "", "47", out);
    EXPECT_STREQ(out, "00");
    strcpy(out, "x");
    IcCardAccessCode_Cipher(2, "", "47", out);
    EXPECT_STREQ(out, "x"); // other modes do nothing
}

TEST(IcCardAccessCode, CipherRoundTripsUnderAKey)
{
    const char* inputs[] = {"00000000", "12345678", "99999999", "31415926"};
    for (const char* in : inputs) {
        char enc[16], dec[16];
        IcCardAccessCode_Cipher(0, "8675309", in, enc);
        IcCardAccessCode_Cipher(1, "8675309", enc, dec);
        EXPECT_EQ(strlen(enc), 8u);
        EXPECT_STREQ(dec, in);
    }
}

TEST(IcCardAccessCode, MakeAndCheckRoundTrip)
{
    const uint32_t numbers[] = {0u, 1u, 12345678u, 99999999u, 100000000u, 4294967295u};
    for (uint32_t n : numbers) {
        char code[21];
        ASSERT_EQ(IcCardAccessCode_Make(n, "01013", kKey, code), 0);
        EXPECT_EQ(strlen(code), 20u);
        EXPECT_EQ(std::string(code, 5), "01013");
        uint32_t back = 1;
        EXPECT_EQ(IcCardAccessCode_Check(code, "01013", kKey, &back), 0) << code;
        EXPECT_EQ(back, n % 100000000u);
    }
    // Numbers that agree in their last 8 digits share a code.
    char a[21], b[21];
    IcCardAccessCode_Make(12345678u, "01013", kKey, a);
    IcCardAccessCode_Make(112345678u, "01013", kKey, b);
    EXPECT_STREQ(a, b);
}

TEST(IcCardAccessCode, AnyChangedDigitOrWrongSettingFails)
{
    char code[21];
    ASSERT_EQ(IcCardAccessCode_Make(20261217u, "01013", kKey, code), 0);
    for (int i = 0; i < 20; ++i) {
        char bad[21];
        memcpy(bad, code, 21);
        bad[i] = char('0' + (bad[i] - '0' + 1) % 10);
        uint32_t n = 7;
        EXPECT_EQ(IcCardAccessCode_Check(bad, "01013", kKey, &n), 2) << "digit " << i;
        EXPECT_EQ(n, 7u);
    }
    uint32_t n = 0;
    EXPECT_EQ(IcCardAccessCode_Check(code, "01014", kKey, &n), 2);
    EXPECT_EQ(IcCardAccessCode_Check(code, "01013", "FEDCBA9876543210", &n), 2);
    EXPECT_EQ(IcCardAccessCode_Check("0101312", "01013", kKey, &n), 2); // short
}

TEST(IcCardAccessCode, BadKeyCharacterIsRefused)
{
    char code[21] = "unchanged";
    EXPECT_EQ(IcCardAccessCode_Make(1, "01013", "0123456789ABCDEG", code), 1);
    uint32_t v = 5;
    EXPECT_EQ(IcCardAccessCode_Hash32(1, "01013", "G123456789ABCDEF", &v), 1);
    EXPECT_EQ(v, 5u);
    // Lower-case digits are the same key.
    char upper[21], lower[21];
    IcCardAccessCode_Make(77, "01013", "0123456789ABCDEF", upper);
    IcCardAccessCode_Make(77, "01013", "0123456789abcdef", lower);
    EXPECT_STREQ(upper, lower);
}

TEST(IcCardAccessCode, AccessValueFollowsTheOneSetting)
{
    IcCardKeys_Reset();
    uint32_t h = 0;
    ASSERT_EQ(IcCardAccessCode_Hash32(0x12345678u, "", IcCardKeys_Get().key, &h), 0);
    EXPECT_EQ(IcCardAccessCode_AccessValue(0x12345678u, 0x36), h);
    EXPECT_NE(IcCardAccessCode_AccessValue(0x12345678u, 0x36), IcCardAccessCode_AccessValue(0x12345679u, 0x36));

    IcCardKeys other = IcCardKeys_Get();
    other.mix ^= 1;
    IcCardKeys_Set(other);
    EXPECT_NE(IcCardAccessCode_AccessValue(0x12345678u, 0x36), h);
    strcpy(other.key, "not a hex key!!!");
    IcCardKeys_Set(other);
    EXPECT_EQ(IcCardAccessCode_AccessValue(0x12345678u, 0x36), 0xFFFFFFFFu); // routine failed
    IcCardKeys_Reset();
    EXPECT_EQ(IcCardAccessCode_AccessValue(0x12345678u, 0x36), h);
}

} // namespace
