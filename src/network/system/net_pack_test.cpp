// net_pack_test.cpp -- PackVap/UnPackVap: the bytes of every layout letter, round trips, hostile input
#include "network/system/net_pack.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <string>
#include <vector>
#include <zlib.h>

#include "network/system/net_testing.h"

namespace {

using nettest::Bytes;

// Checks Pack and UnPack against literal byte strings, against zlib's own output and against
// malformed messages. The tables drive one loop each: a row supplies the bytes and layout, and the
// loop holds the checks common to its rows. Outputs start at -1, '?' or 0xEE in many tests, so a
// neutral 0 can be told from a value never written. Packed turns a byte range into a string, so
// that it compares directly with what Bytes builds. The last test writes a header through its
// accessor and reads the fields back with the header layouts.
std::string Packed(const uint8_t* buf, int n) { return std::string(reinterpret_cast<const char*>(buf), size_t(n)); }

// One letter per row: what packing writes, and what unpacking those bytes gives back.
struct LetterCase {
    const char* name;
    std::function<int(uint8_t*)> pack;               // returns PackVap's result
    std::string bytes;                               // the packed bytes
    std::function<void(const uint8_t*, int)> unpack; // checks the values read back
};

TEST(NetPack, EachLetterPacksAndUnpacks)
{
    const uint8_t block[3] = {'a', 'b', 'c'};
    // Varargs carry no types, so each lambda must pass just what its layout consumes: F takes a
    // double when packing but a float pointer when unpacking, and Q needs a real 64-bit argument.
    // In the first row 300 is 0x12C, so only 0x2C, or 44, survives the trip.
    std::vector<LetterCase> cases = {
        {"3C keeps the low byte", [](uint8_t* b) { return Pack(b, 64, "3C", 1, 2, 300); }, Bytes({1, 2, 0x2C}),
         [](const uint8_t* b, int n) {
             int32_t x, y, z;
             EXPECT_EQ(UnPack(b, n, "3C", &x, &y, &z), 1);
             EXPECT_EQ(x, 1);
             EXPECT_EQ(y, 2);
             EXPECT_EQ(z, 44);
         }},
        {"H big-endian, low 16 bits", [](uint8_t* b) { return Pack(b, 64, "H", 0x12345); }, Bytes({0x23, 0x45}),
         [](const uint8_t* b, int n) {
             int32_t v;
             UnPack(b, n, "h", &v);
             EXPECT_EQ(v, 0x2345);
         }},
        {"L", [](uint8_t* b) { return Pack(b, 64, "L", -2); }, Bytes({0xFF, 0xFF, 0xFF, 0xFE}),
         [](const uint8_t* b, int n) {
             int32_t v;
             UnPack(b, n, "L", &v);
             EXPECT_EQ(v, -2);
         }},
        {"F single precision", [](uint8_t* b) { return Pack(b, 64, "F", 1.5); }, Bytes({0x3F, 0xC0, 0, 0}),
         [](const uint8_t* b, int n) {
             float v;
             UnPack(b, n, "F", &v);
             EXPECT_EQ(v, 1.5f);
         }},
        {"Q", [](uint8_t* b) { return Pack(b, 64, "Q", int64_t(0x0102030405060708LL)); },
         Bytes({1, 2, 3, 4, 5, 6, 7, 8}),
         [](const uint8_t* b, int n) {
             int64_t v;
             UnPack(b, n, "Q", &v);
             EXPECT_EQ(v, 0x0102030405060708LL);
         }},
        {"4S short text padded", [](uint8_t* b) { return Pack(b, 64, "4S", "xy"); }, Bytes({'x', 'y', 0, 0}),
         [](const uint8_t* b, int n) {
             // A text area needs one byte more than its count, because unpacking 4S adds a
             // terminator after the four bytes.
             char t[5] = "????";
             UnPack(b, n, "4S", t);
             EXPECT_STREQ(t, "xy");
         }},
        {"4S long text fills the field", [](uint8_t* b) { return Pack(b, 64, "4S", "uvwxyz"); },
         Bytes({'u', 'v', 'w', 'x'}),
         [](const uint8_t* b, int n) {
             char t[5] = "????";
             UnPack(b, n, "4S", t);
             EXPECT_STREQ(t, "uvwx");
         }},
        {"3M and a null M", [&](uint8_t* b) { return Pack(b, 64, "3M2M", block, nullptr); },
         Bytes({'a', 'b', 'c', 0, 0}),
         [](const uint8_t* b, int n) {
             uint8_t m[3];
             // A null destination for M steps over its two bytes and still counts as read whole.
             EXPECT_EQ(UnPack(b, n, "3M2M", m, nullptr), 1);
             EXPECT_EQ(Packed(m, 3), "abc");
         }},
        {"E writes its count, takes no argument", [](uint8_t* b) { return Pack(b, 64, "12EE0EC", 9); },
         Bytes({12, 1, 0, 9}),
         [](const uint8_t* b, int n) {
             int32_t v;
             // The first byte, 12, is passed over and C reads the 1 after it. A count taken as a
             // repeat would skip three bytes and read 9.
             UnPack(b, n, "3EC", &v); // one byte skipped, whatever the count
             EXPECT_EQ(v, 1);
             UnPack(b, n, "EEEC", &v);
             EXPECT_EQ(v, 9);
         }},
        {"0C takes no argument, 0S still takes its pointer", [](uint8_t* b) { return Pack(b, 64, "0C0SC", "zz", 5); },
         Bytes({5}),
         [](const uint8_t* b, int n) {
             int32_t v;
             // One byte is enough for 0S: no text is read, but the terminator is still written to
             // t[0].
             char t[1] = {'?'};
             EXPECT_EQ(UnPack(b, n, "0C0SC", t, &v), 1);
             EXPECT_EQ(v, 5);
             EXPECT_EQ(t[0], '\0');
         }},
        {"B length then bytes", [&](uint8_t* b) { return Pack(b, 64, "B", 3u, block); }, Bytes({0, 3, 'a', 'b', 'c'}),
         [](const uint8_t* b, int n) {
             int32_t len = -1;
             // The length comes from the message, so the area must have room for the largest
             // block, not just the three bytes expected here.
             uint8_t dst[NET_PACK_BLOCK_MAX];
             EXPECT_EQ(UnPack(b, n, "B", &len, dst), 1);
             EXPECT_EQ(len, 3);
             EXPECT_EQ(Packed(dst, 3), "abc");
         }},
        {"unknown letter ends the layout", [](uint8_t* b) { return Pack(b, 64, "CXL", 7, 8); }, Bytes({7}),
         [](const uint8_t* b, int n) {
             int32_t v;
             // Reading stops at x without failing, so l needs no pointer and the one-byte message
             // counts as whole.
             EXPECT_EQ(UnPack(b, n, "cxl", &v), 1);
             EXPECT_EQ(v, 7);
         }},
    };
    for (const LetterCase& c : cases) {
        uint8_t buf[64];
        int n = c.pack(buf);
        // A wrong size ends the whole test here, since n is used below as a copy length and a -1
        // would become a huge size_t.
        ASSERT_EQ(n, int(c.bytes.size())) << c.name;
        EXPECT_EQ(Packed(buf, n), c.bytes) << c.name;
        // Unpack from an area of exactly the packed size: reading past it would be caught.
        std::unique_ptr<uint8_t[]> exact(new uint8_t[size_t(n) + 1]);
        memcpy(exact.get(), buf, size_t(n));
        c.unpack(exact.get(), n);
    }
}

TEST(NetPack, SkipLeavesTheHeaderAndBCutsAt1312)
{
    uint8_t buf[1408];
    // The fill shows that P writes nothing: the two skipped bytes must still be 0xAA after
    // packing, yet they count in the result of 3.
    memset(buf, 0xAA, sizeof(buf));
    EXPECT_EQ(Pack(buf, sizeof(buf), "2PC", 1), 3);
    EXPECT_EQ(Packed(buf, 3), Bytes({0xAA, 0xAA, 1}));

    std::vector<uint8_t> big(2000, 0x5A);
    // The length prefix carries the cut length, not the 2000 asked for: 0x0520 is 5 * 256 + 32 =
    // 1312.
    EXPECT_EQ(Pack(buf, sizeof(buf), "B", 2000u, big.data()), 2 + 1312);
    EXPECT_EQ(Packed(buf, 2), Bytes({0x05, 0x20}));
    EXPECT_EQ(buf[2 + 1311], 0x5A);
    // A null block keeps its length of 4 and is sent as four zero bytes, so the receiver's layout
    // still lines up.
    EXPECT_EQ(Pack(buf, sizeof(buf), "B", 4u, nullptr), 6);
    EXPECT_EQ(Packed(buf, 6), Bytes({0, 4, 0, 0, 0, 0}));
}

TEST(NetPack, PackSizeOfLayouts)
{
    // The P items give 2 + 2 + 1 + 2 + 1 = 8, 34E is one byte whatever its count, L adds 4 and the
    // block 1000, which makes 1013.
    EXPECT_EQ(GetPackSize("2P2P1P2P1P34EL1000M"), 1013);
    // The fixed size replaces the sum instead of adding to it: neither the L before Z nor the 3L
    // after B changes the result.
    EXPECT_EQ(GetPackSize("LZ"), 1406);
    EXPECT_EQ(GetPackSize("CB3L"), 1406);
    EXPECT_EQ(GetPackSize("0C"), 0);
    // The unknown X ends the count, so the last L adds nothing: 6 + 16 + 4 + 16 + 1 = 43.
    EXPECT_EQ(GetPackSize("3h2qF16sCXL"), 6 + 16 + 4 + 16 + 1);
}

TEST(NetPack, ItemsThatDoNotFitAreRefused)
{
    uint8_t buf[8];
    memset(buf, 0, sizeof(buf));
    EXPECT_EQ(Pack(buf, 8, "3L"), -1); // refused before any argument is read
    EXPECT_EQ(Pack(buf, 8, "L", 1), 4);
    // The two L items fill all 8 bytes, so the single C is what overflows. Items already written
    // do not turn the result into a partial length.
    EXPECT_EQ(Pack(buf, 8, "LL1C", 1, 2, 3), -1);
    EXPECT_EQ(Pack(buf, 8, "9M", "123456789"), -1);
    // This count does not fit in a 32-bit int, and the item must be refused all the same.
    EXPECT_EQ(Pack(buf, 8, "99999999999P"), -1);
    // The length prefix counts too: 2 + 7 = 9 bytes for a buffer of 8.
    EXPECT_EQ(Pack(buf, 8, "B", 7u, "1234567"), -1);
}

std::vector<uint8_t> Inflated(const uint8_t* z, int k, size_t plainMax)
{
    std::vector<uint8_t> out(plainMax);
    // uncompress reads len as the room in out and overwrites it with the size produced, which then
    // trims the vector.
    uLongf len = plainMax;
    EXPECT_EQ(uncompress(out.data(), &len, z, uLong(k)), Z_OK);
    out.resize(len);
    return out;
}

TEST(NetPack, ZCompressesWithZlibAndRefusesWhatCannotBeSentWhole)
{
    uint8_t buf[1408];
    std::vector<uint8_t> same(NET_PACK_BLOCK_MAX, 0x42);
    int n = Pack(buf, sizeof(buf), "CZ", 9, unsigned(same.size()), same.data());
    ASSERT_GT(n, 3);
    EXPECT_LT(n, 64);
    // C takes byte 0, so the big-endian length of the compressed stream lies in bytes 1 and 2 and
    // the stream starts at byte 3.
    int k = (buf[1] << 8) | buf[2];
    EXPECT_EQ(n, 3 + k);
    // The room of 4096 is well above the 1312 bytes expected, so surplus output would show as a
    // mismatch instead of a zlib error.
    EXPECT_EQ(Inflated(buf + 3, k, 4096), same); // zlib itself reads it back

    int32_t c = 0, len = 0;
    std::vector<uint8_t> back(NET_PACK_BLOCK_MAX);
    EXPECT_EQ(UnPack(buf, n, "CZ", &c, &len, back.data()), 1);
    EXPECT_EQ(c, 9);
    EXPECT_EQ(len, NET_PACK_BLOCK_MAX);
    EXPECT_EQ(back, same);

    // What zlib compressed on its own unpacks as well.
    const char text[] = "the store master answers";
    uint8_t z[128];
    uLongf zlen = sizeof(z);
    // sizeof(text) includes the terminator, so the inflated bytes can be compared as a C string
    // below.
    compress2(z, &zlen, reinterpret_cast<const Bytef*>(text), sizeof(text), 9);
    uint8_t msg[140] = {uint8_t(zlen >> 8), uint8_t(zlen)};
    memcpy(msg + 2, z, zlen);
    char out[NET_PACK_BLOCK_MAX];
    EXPECT_EQ(UnPack(msg, int(2 + zlen), "Z", &len, out), 1);
    EXPECT_EQ(len, int(sizeof(text)));
    EXPECT_STREQ(out, text);

    // Incompressible data grows past 1312 bytes: an error for the sender, not a cut stream.
    std::mt19937 rng(7);
    std::vector<uint8_t> noise(NET_PACK_BLOCK_MAX);
    for (auto& b : noise) {
        b = uint8_t(rng());
    }
    nettest::StderrCapture err;
    // 1312 plain bytes are within the plain limit and buf has about 90 bytes to spare, so it is
    // the limit on compressed bytes that refuses this.
    EXPECT_EQ(Pack(buf, sizeof(buf), "Z", unsigned(noise.size()), noise.data()), -1);
    // The opposite case: 1313 zeros compress to very little, so only the plain limit can refuse
    // them.
    std::vector<uint8_t> tooMuch(NET_PACK_BLOCK_MAX + 1, 0);
    EXPECT_EQ(Pack(buf, sizeof(buf), "Z", unsigned(tooMuch.size()), tooMuch.data()), -1);
    EXPECT_TRUE(err.Contains("PackVap: deflate failed!!"));
}

// A count above 1312 on Z is the plain size of the receiver's area; smaller counts change nothing.
// The wire form is the same either way.
TEST(NetPack, ACountedZTakesItsCountOfPlainBytes)
{
    std::vector<uint8_t> plain(1000);
    for (size_t i = 0; i < plain.size(); ++i) {
        plain[i] = uint8_t(i * 7);
    }
    uint8_t a[1408], b[1408];
    const int na = Pack(a, sizeof a, "Z", unsigned(plain.size()), plain.data());
    const int nb = Pack(b, sizeof b, "1600Z", unsigned(plain.size()), plain.data());
    ASSERT_GT(na, 2);
    ASSERT_EQ(std::vector<uint8_t>(a, a + na), std::vector<uint8_t>(b, b + nb)) << "the same bytes leave";
    // 1000 bytes pass although the count is 1, which shows that a small count is not used as a
    // limit.
    EXPECT_EQ(Pack(b, sizeof b, "1Z", unsigned(plain.size()), plain.data()), na) << "a small count: the default";

    struct Case {
        const char* name;
        int plainBytes;     // zlib stream of this many bytes on the wire
        const char* layout; // the receiver's
        int area;           // the receiver's plain area
        int ok, delivered;
    };
    // Rows come in pairs around a limit: 1600 passes and 1601 fails with 1600Z, while 4800 passes
    // and 4801 fails with 99999Z, whose count is held to NET_PACK_ZPLAIN_MAX.
    const Case cases[] = {
        {"1600 bytes into a 1600-byte area", 1600, "C1600ZL", 1600, 1, 1600},
        {"1600 bytes into the default area: refused", 1600, "CZL", NET_PACK_BLOCK_MAX, 0, 0},
        {"a count below the default is the default", 1312, "C24ZL", NET_PACK_BLOCK_MAX, 1, 1312},
        {"1601 bytes into a 1600-byte area: refused", 1601, "C1600ZL", 1600, 0, 0},
        {"a count over the limit is the limit", NET_PACK_ZPLAIN_MAX + 1, "C99999ZL", NET_PACK_ZPLAIN_MAX, 0, 0},
        {"the limit itself", NET_PACK_ZPLAIN_MAX, "C99999ZL", NET_PACK_ZPLAIN_MAX, 1, NET_PACK_ZPLAIN_MAX},
    };
    nettest::StderrCapture err;
    for (const Case& c : cases) {
        std::vector<uint8_t> src(size_t(c.plainBytes));
        for (size_t i = 0; i < src.size(); ++i) {
            // A short repeating pattern keeps even 4801 bytes within the 512 of z, and unlike a
            // constant fill it reveals bytes delivered at the wrong offset.
            src[i] = uint8_t(i % 5);
        }
        uint8_t z[512];
        uLongf zlen = sizeof z;
        ASSERT_EQ(compress2(z, &zlen, src.data(), uLong(src.size()), 9), Z_OK) << c.name;
        // The layout in bytes: code 3, the 16-bit stream length, the stream, then an L of 9 as a
        // marker behind the block.
        std::string msg = Bytes({3, int(zlen >> 8), int(zlen & 0xFF)}) + std::string(reinterpret_cast<char*>(z), zlen) +
                          Bytes({0, 0, 0, 9});
        int32_t code = -1, len = -1, tail = -1;
        // Sixteen guard bytes follow the area the layout promises; the first of them is checked
        // after unpacking.
        std::vector<uint8_t> dst(size_t(c.area) + 16, 0xEE);
        EXPECT_EQ(UnPack(msg.data(), int(msg.size()), c.layout, &code, &len, dst.data(), &tail), c.ok) << c.name;
        EXPECT_EQ(len, c.delivered) << c.name;
        EXPECT_EQ(dst[size_t(c.area)], 0xEE) << c.name << ": nothing written past the area";
        // The marker must arrive even when the Z is refused: the length on the wire lets the
        // reader step over the stream and go on with the next item.
        EXPECT_EQ(tail, 9) << c.name;
        if (c.ok) {
            EXPECT_TRUE(std::equal(src.begin(), src.end(), dst.begin())) << c.name;
        }
    }
    // The sender keeps to the count as well.
    std::vector<uint8_t> over(1601, 0);
    // All zeros, so the compressed size is no obstacle and the count alone decides: 1601 is
    // refused, 1600 is sent.
    EXPECT_EQ(Pack(a, sizeof a, "1600Z", unsigned(over.size()), over.data()), -1);
    EXPECT_GT(Pack(a, sizeof a, "1600Z", 1600u, over.data()), 2);
}

struct HostileCase {
    const char* name;
    std::string message;
    const char* layout;
};

// Every row reads into the same outputs: C, then a B or Z block, then L.
TEST(NetPack, HostileMessagesAreRefusedWithoutOverreading)
{
    std::vector<uint8_t> zBig(1500, 0);
    uint8_t z[64];
    uLongf zlen = sizeof(z);
    compress2(z, &zlen, zBig.data(), uLong(zBig.size()), 9); // inflates past the receiving area
    // The stream fits in z, 64 bytes, so the high byte of its length is 0.
    std::string zTooBig =
        Bytes({1, 0, int(zlen)}) + std::string(reinterpret_cast<char*>(z), zlen) + Bytes({0, 0, 0, 9});

    // 0x0521 is 1313, one byte over the largest block. All its bytes are present, so the refusal
    // is due to the size and not to a short message.
    std::string b1313 = Bytes({1, 0x05, 0x21}) + std::string(1313, 'x') + Bytes({0, 0, 0, 9});
    // In the last row the block is validly empty and three bytes remain for a four-byte L, so the
    // failure comes from the item after the block.
    HostileCase cases[] = {
        {"empty message", "", "CBL"},
        {"truncated before the block length", Bytes({1, 0}), "CBL"},
        {"block length past the end", Bytes({1, 0, 10, 'a', 'b'}), "CBL"},
        {"block length 65535", Bytes({1, 0xFF, 0xFF, 'a'}), "CBL"},
        {"block longer than the receiving area", b1313, "CBL"},
        {"Z that does not inflate", Bytes({1, 0, 4, 1, 2, 3, 4, 0, 0, 0, 9}), "CZL"},
        {"Z inflating past the receiving area", zTooBig, "CZL"},
        {"L cut short", Bytes({1, 0, 0, 0, 0, 9}), "CBL"},
    };
    nettest::StderrCapture err;
    for (const HostileCase& c : cases) {
        std::unique_ptr<uint8_t[]> exact(new uint8_t[c.message.size() + 1]);
        memcpy(exact.get(), c.message.data(), c.message.size());
        int32_t code = -1, len = -1, tail = -1;
        std::vector<uint8_t> dst(NET_PACK_BLOCK_MAX + 16, 0xEE);
        int ok = UnPack(exact.get(), int(c.message.size()), c.layout, &code, &len, dst.data(), &tail);
        EXPECT_EQ(ok, 0) << c.name;
        EXPECT_EQ(len, 0) << c.name;
        EXPECT_EQ(dst[NET_PACK_BLOCK_MAX], 0xEE) << c.name; // nothing written past the area
        // 9 when the reader gets past the refused block to an intact L, 0 when the message has run
        // out. The initial -1 would mean that L was never given a value.
        EXPECT_TRUE(tail == 0 || tail == 9) << c.name;
    }
    // Checked once for the whole table, so the capture has to outlive the loop.
    EXPECT_TRUE(err.Contains("UnPackVap: inflate failed!!"));

    // Texts, blocks and counts running past the end get neutral values.
    char text[9] = "????????";
    uint8_t m[4] = {1, 1, 1, 1};
    int32_t v = -1;
    // A text cut short is not delivered in part: three of eight bytes are there, yet the result is
    // empty, not "abc".
    EXPECT_EQ(UnPack("abc", 3, "8S", text), 0);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(UnPack("ab", 2, "4M", m), 0);
    EXPECT_EQ(Packed(m, 4), std::string(4, '\0'));
    EXPECT_EQ(UnPack("ab", 2, "99999999999PC", &v), 0); // a count far past the message
    EXPECT_EQ(v, 0);
    std::vector<uint8_t> area(2000, 0xEE);
    // M is not bound by NET_PACK_BLOCK_MAX. On failure all 2000 bytes are zeroed, including those
    // the ten present could have filled, so the caller's area must hold the full count.
    EXPECT_EQ(UnPack("0123456789", 10, "2000M", area.data()), 0);
    EXPECT_EQ(area, std::vector<uint8_t>(2000, 0));

    // And a good message still reads whole.
    std::string good = Bytes({7, 0, 2, 'h', 'i', 0, 0, 1, 0});
    int32_t code = 0, len = 0, tail = 0;
    uint8_t dst[NET_PACK_BLOCK_MAX];
    EXPECT_EQ(UnPack(good.data(), int(good.size()), "CBL", &code, &len, dst, &tail), 1);
    EXPECT_EQ(code, 7);
    EXPECT_EQ(len, 2);
    EXPECT_EQ(tail, 256);
}

TEST(NetPack, MessageRoundTrip)
{
    uint8_t msg[1408];
    // Pack steps over the first eight bytes without writing them, so they need a value from here.
    memset(msg, 0, sizeof(msg));
    std::vector<uint8_t> card(1000);
    for (size_t i = 0; i < card.size(); ++i) {
        card[i] = uint8_t(i * 7);
    }
    std::vector<uint8_t> plain(600, 3);
    // One layout serves both directions, which keeps the two argument lists in step: the P and E
    // items take no argument, while B and Z each take a length and a pointer.
    const char* layout = "2P2P1P2P1P34E3C2HLFQ16SB1000MZ";
    int n = Pack(msg, sizeof(msg), layout, 1, 2, 3, 0xBEEF, 0x7FFF, -123456, -0.25, int64_t(-5), "player", 4u, "ABCD",
                 card.data(), unsigned(plain.size()), plain.data());
    ASSERT_GT(n, 0);
    EXPECT_EQ(msg[8], 34);

    int32_t c1, c2, c3, h1, h2, l, blen, zlen;
    float f;
    int64_t q;
    char name[17];
    uint8_t block[NET_PACK_BLOCK_MAX], z[NET_PACK_BLOCK_MAX];
    std::vector<uint8_t> cardBack(1000);
    ASSERT_EQ(
        UnPack(msg, n, layout, &c1, &c2, &c3, &h1, &h2, &l, &f, &q, name, &blen, block, cardBack.data(), &zlen, z), 1);
    EXPECT_EQ(c1 + c2 + c3, 6);
    // H comes back zero-extended: 0xBEEF has its top bit set but must read as 48879, not as a
    // negative number.
    EXPECT_EQ(h1, 0xBEEF);
    EXPECT_EQ(h2, 0x7FFF);
    EXPECT_EQ(l, -123456);
    EXPECT_EQ(f, -0.25f);
    EXPECT_EQ(q, -5);
    EXPECT_STREQ(name, "player");
    EXPECT_EQ(Packed(block, blen), "ABCD");
    EXPECT_EQ(cardBack, card);
    EXPECT_EQ(std::vector<uint8_t>(z, z + zlen), plain);
    EXPECT_EQ(NetSwap64(0x0102030405060708ULL), 0x0807060504030201ULL);
}

} // namespace

#include "network/system/net_msg_header.h"

namespace {

TEST(NetMsgHeader, FieldsAreBigEndianAndReadableByTheHeaderLayouts)
{
    uint8_t msg[16] = {};
    // Set fills the eight bytes that the header layout steps over, so the Pack below adds the code
    // and the integer without disturbing them: 8 + 1 + 4 = 13.
    NetMsgHeaderOf(msg)->Set(0x1234, 0xFFFF, 7, 0xABCD, NET_CABINET_ALL);
    ASSERT_EQ(Pack(msg, sizeof(msg), NET_LAYOUT_HEADER "34EL", 99), 13);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(msg), 13),
              Bytes({0x12, 0x34, 0xFF, 0xFF, 7, 0xAB, 0xCD, 254, 34, 0, 0, 0, 99}));
    // Each layout skips to its own field and reads one value, so all of them can be applied to the
    // same message from its start.
    struct Field {
        const char* layout;
        int32_t expect;
    } fields[] = {
        {NET_LAYOUT_SEND_ID, 0x1234},    {NET_LAYOUT_SRC_ARCADE, 0xFFFF}, {NET_LAYOUT_SRC_CABINET, 7},
        {NET_LAYOUT_DST_ARCADE, 0xABCD}, {NET_LAYOUT_DST_CABINET, 254},   {NET_LAYOUT_CODE, 34},
    };
    for (const Field& f : fields) {
        int32_t v = -1;
        EXPECT_EQ(UnPack(msg, 13, f.layout, &v), 1) << f.layout;
        EXPECT_EQ(v, f.expect) << f.layout;
    }
    EXPECT_EQ(NetMsgHeaderOf(msg)->GetDstArcadeId(), 0xABCD);
}

} // namespace
