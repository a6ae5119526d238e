// bookfile_test.cpp -- the bookkeeping report: its text, the zlib round trip, the pieces, the
// overflow file, the delays by board id, the day change at 07:00 and the reports kept until made
#include "app/config/bookkeeping.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/config/config_internal_testing.h"
#include "app/config/configmgr.h"
#include "app/sysinfo.h"
#include "graphicscore/jbrandom.h"
#include "host/sysroot.h"
#include "platform/am_credit.h"
#include "screens/config_testing.h"

namespace {

using wztest::ConfigCabinet;
using wztest::JapanMicro;

// The simulated clock is moved in microseconds while the report's delays are kept in milliseconds,
// so Advance(13 * kSecond) passes a delay of 12000 and Advance(1000) is one millisecond.
constexpr int64_t kSecond = 1000000;
// The characters at positions 8 to 11 are "0000", which gives the shortest delays: 12 s for the
// daily file and 18 s for the temporary one. The waits in the tests below count on this, so
// another serial here would need other waits.
const char* const kBoardId = "KQVZ-01A00009999"; // the simulated board's serial: r = 0

// Values per line after the header, lines 2 .. 179 (the last is the trailer).
const int kValuesPerLine[] = {
    12,  21,  21,  21,  21, 21, 21,  0,  4,  41,  0,  0,  4,  10,  16, 4,  19,   24,  24,  24,  0,    4,  96,
    24,  8,   0,   0,   50, 50, 10,  32, 32, 2,   32, 32, 5,  7,   7,  7,  32,   2,   16,  16,  32,   20, 20,
    6,   6,   3,   20,  20, 20, 20,  20, 0,  0,   0,  96, 0,  96,  0,  0,  120,  120, 120, 120, 1152, 16, 16,
    6,   144, 6,   6,   6,  6,  6,   6,  6,  6,   6,  6,  6,  6,   6,  6,  6,    6,   6,   6,   6,    6,  6,
    192, 192, 192, 114, 6,  6,  6,   16, 16, 192, 24, 14, 14, 32,  57, 0,  7,    7,   7,   7,   7,    7,  7,
    7,   7,   7,   5,   10, 48, 288, 24, 0,  32,  16, 16, 96, 16,  16, 96, 2304, 192, 0,   2,   0,    3,  6,
    24,  1,   1,   7,   72, 2,  7,   12, 6,  12,  12, 70, 70, 176, 12, 48, 12,   2,   6,   3,   3,    7,  6,
    4,   3,   4,   1,   18, 15, 2,   7,  8,  27,  3,  4,  6,  2,   13, 16, 6,
};

// An empty report line stays in the result as an empty string, so index i is report line i + 1.
// Text after the last newline is not returned, but it fails the test that called.
std::vector<std::string> Lines(const char* text)
{
    std::vector<std::string> lines;
    std::string cur;
    for (const char* p = text; *p; ++p) {
        if (*p == '\n') {
            lines.push_back(cur);
            cur.clear();
        } else {
            cur += *p;
        }
    }
    EXPECT_TRUE(cur.empty()) << "the text ends with a newline";
    return lines;
}

// Counts the commas between values and leaves out one at the very end, since some report lines
// close with a comma and some do not: "0,0,0,0," is 4 and "7,3,2" is 3. An empty line holds no
// value.
int CountValues(const std::string& line)
{
    if (line.empty()) {
        return 0;
    }
    int n = 1;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        n += line[i] == ',' ? 1 : 0;
    }
    return n;
}

// The path on the host, below the cabinet's own root. SysRoot_MakeDirs takes the same folder
// without that root, so the two forms must not be mixed.
std::string BookPath(const ConfigCabinet& c, const std::string& name)
{
    return c.Root() + "/home/disk1/share/book/" + name;
}

// The pieces of a report as one byte string (empty when piece 0 is missing).
std::string ReadPieces(const ConfigCabinet& c, int kind, const char* id = kBoardId)
{
    std::string all;
    // The number of pieces is not known, so the first missing index ends the report. A gap would
    // cut off the pieces behind it, and an empty last piece adds nothing.
    for (int i = 0;; ++i) {
        const std::string path =
            BookPath(c, "bk_" + std::to_string(i) + "_" + id + "_" + std::to_string(kind) + ".bin");
        if (!wztest::FileExists(path)) {
            break;
        }
        const std::string piece = wztest::ReadFile(path);
        EXPECT_LE(piece.size(), 1300u);
        all += piece;
    }
    return all;
}

std::string Inflate(const std::string& compressed)
{
    std::vector<uint8_t> out(BOOK_TEXT_SIZE);
    // uncompress reads n as the room in the buffer and sets it to the bytes produced. A result of
    // BOOK_TEXT_SIZE shows that the zeros behind the text were compressed too.
    uLongf n = out.size();
    const int rc = uncompress(out.data(), &n, reinterpret_cast<const Bytef*>(compressed.data()), compressed.size());
    EXPECT_EQ(rc, Z_OK);
    EXPECT_EQ(n, BOOK_TEXT_SIZE) << "the whole buffer, text and zeros";
    // Building the string from a plain pointer stops at the first zero byte, so the padding falls
    // away and the result can be compared with a text from Bookkeeping_BuildText.
    return std::string(reinterpret_cast<const char*>(out.data()));
}

// The argument must have at least 16 characters, as exactly 16 are copied, without a terminator.
// The system information is then torn down and built again so that it takes up the new serial;
// changing the board state alone is not enough.
void SetBoardId(const char* serial16)
{
    memcpy(VqPlatformGetState()->board.serial, serial16, 16);
    SysInfo_Destroy();
    SysInfo_Create();
}

// The total must be in the backup counters before amCreditInit runs, because the credit library is
// started again from them.
void SetTotalCoins(uint32_t coins)
{
    VqPlatformState* s = VqPlatformGetState();
    s->creditBackup.counters.counter[4] = coins;
    amCreditInit(&s->creditConfig.config, s->creditBackup.players, &s->creditBackup.counters);
}

// gtest makes a new object of this class for each test, so each one begins with its own cabinet.
// Current and Previous give the live records for a test to change, while StoredPrevious shows what
// has reached backup memory.
class BookFile : public ::testing::Test {
protected:
    // Both are preconditions of a report: with the server status at 0 Bookkeeping_CheckWrite does
    // not start a day, and without the folder no piece can be written.
    void SetUp() override
    {
        NetMgr_SetServerStatus(1);
        SysRoot_MakeDirs("/home/disk1/share/book/");
    }
    BookkeepingData& Current() { return *m_cab.Mgr().m_pBook; }
    BookkeepingData& Previous() { return *m_cab.Mgr().m_pBookPrev; }
    // Reads the previous day's record from backup memory, not from the live pointer, so a check on
    // it also proves that the record was saved.
    BookkeepingData StoredPrevious()
    {
        BookkeepingData b;
        memcpy(&b, m_cab.Sram(0x16200, sizeof(b)).data(), sizeof(b));
        return b;
    }

    ConfigCabinet m_cab;
};

TEST_F(BookFile, ReportTextOfAFixtureRecord)
{
    SysInfo_SetShopName("Shop");
    SysInfo_SetRegion0("13");
    SetTotalCoins(1000);
    BookkeepingData b;
    // The defaults matter to the expected text: the shortest times start at -1, which the report
    // has to show as 0.
    ConfigMgr_MakeDefaultBookkeeping(&b);
    b.games = 7;
    b.firstPlays = 3;
    b.firstContinues = 8; // not in the report
    b.continuePlays = 2;
    b.operatingMs = 3600500;
    b.playMs = 123456;
    b.playMsSum[0] = 70000;
    b.longestMs = 45000;
    b.coinsAtStart = 400;
    b.modePlays[0] = 4;
    b.modePlayMs[0] = 100000;
    // Too large for 32 bits, so the check on lines[141] fails if the value is cut to an int or
    // turned into seconds on the way.
    b.cpuBattleMs = 1234567890123LL;
    b.doublesRounds[0] = 5;
    b.doublesRoundMs[0] = 777;
    b.doublesRoundsType2[0] = 1;
    b.doublesRounds[8] = 9;

    static char text[BOOK_TEXT_SIZE];
    // Without an extension record the text ends at the trailer, 179 lines in all; with one, 21
    // more lines follow.
    ASSERT_TRUE(Bookkeeping_BuildText(&b, nullptr, 1, ConfigTime{2024, 3, 10, 7, 30, 5, 0}, text));
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 179u);
    EXPECT_EQ(lines[0], "BK,1,2024,03,10,07,30,05,KQVZ-01A00009999,DevelopPlaceID,Shop,13,");
    for (size_t i = 1; i < lines.size(); ++i) {
        EXPECT_EQ(CountValues(lines[i]), kValuesPerLine[i - 1]) << "line " << i + 1;
    }
    // Times are cut to whole seconds: 3600500 ms gives 3600 and 123456 ms gives 123. The 10 is an
    // average, 70000 ms over 7 games, and the 0 before 350 is an unset shortest time.
    EXPECT_EQ(lines[1], "7,3,2,3600,123,10,0,0,0,45,0,350");
    EXPECT_EQ(lines[22], "0,0,0,0,") << "the shortest round of -1 shows 0";
    // The last value is the credit total less the count at the start of the day, 1000 - 400 = 600.
    EXPECT_EQ(lines[36], "0,0,0,0,600") << "coins since the start of the day";
    EXPECT_EQ(lines[37].substr(0, 8), "4,0,0,0,");
    // 100000 ms over 4 plays is 25 s; the next mode has no plays, and its average must come out as
    // 0 and not divide by zero.
    EXPECT_EQ(lines[39].substr(0, 4), "25,0") << "average seconds";
    EXPECT_EQ(lines[141], "1234567890123,") << "milliseconds";
    // The line goes through nine kinds with three values for each: rounds, milliseconds and type 2
    // rounds. Index 0 gives 5,777,1 and index 8 gives the closing 9,0,0.
    EXPECT_EQ(lines[171].substr(0, 12), "5,777,1,0,0,");
    EXPECT_EQ(lines[171].substr(lines[171].size() - 6), "9,0,0,");
    EXPECT_EQ(lines[178], "2024,03,10,07,30,05");

    // The values the test menu can show: every value of lines 2 .. 178, in order.
    int total = 0;
    // The bound leaves out the last entry, the six values of the trailer, which are no bookkeeping
    // values.
    for (size_t i = 0; i + 1 < sizeof(kValuesPerLine) / sizeof(kValuesPerLine[0]); ++i) {
        total += kValuesPerLine[i];
    }
    Current().games = 5;
    Current().longestMs = 61000;
    int64_t values[12];
    // The result is the count of all values there are, although only the first 12 fit the array,
    // so a caller must not take it as the number stored.
    EXPECT_EQ(CConfigMgr::GetBookkeepingValues(values, 12), total);
    EXPECT_EQ(values[0], 5);
    EXPECT_EQ(values[9], 61);
    EXPECT_EQ(values[11], 350);
}

// The report's lines 2 .. 178 in the bookkeeping report's layout, one text per line:
//   wO[xN] N 16-bit values from byte O    bO[xN] N 8-bit values    dO a 32-bit value
//   sO[xN] seconds of N ms64 values        nO seconds of a ms64, 0 for -1
//   mO[xN] ms64 values in milliseconds     zN N zeros             V version   C coins
//   aO xN/wC or /bC: N average seconds of ms64 values from O over 16- or 8-bit counts from C
//   (a capital W: the one count at C for all)
const char* const kTableLines[] = {
    "w48 w60 w64 s40 s52 a68x4/W48 s100 n108 V",
    "w116x21",
    "w158x21",
    "w200x21",
    "w242x21",
    "w284x21",
    "w326x21",
    "",
    "w368x4",
    "w376x41",
    "",
    "",
    "w458x4",
    "w466x10",
    "b486x16",
    "w784x4",
    "w502x19",
    "w540x24",
    "w588x24",
    "w636x24",
    "",
    "d684 s688 s696 n704",
    "w792x96",
    "a1032x24/w984",
    "w1224x8",
    "",
    "",
    "w1528x50",
    "w1628x50",
    "w1728x10",
    "b1748x32",
    "b1780x32",
    "w1812x2",
    "b1816x32",
    "b1848x32",
    "w1880x4 C",
    "w712x7",
    "s728x7",
    "a728x7/w712",
    "a1272x32/b1240",
    "s1892x2",
    "b1908x16",
    "b1924x16",
    "b1240x32",
    "b2628x20",
    "b2648x20",
    "w2668x6",
    "w2680x6",
    "w1940x3",
    "b1946x20",
    "b1966x20",
    "z20",
    "a1988x20/b1966",
    "z20",
    "",
    "",
    "",
    "b5752x96",
    "",
    "b5848x96",
    "",
    "",
    "b2148x120",
    "b2268x120",
    "b2388x120",
    "b2508x120",
    "b2692x1152",
    "w6656x16",
    "w6688x16",
    "w6720x6",
    "a3988x144/b3844",
    "w5140x6",
    "w5152x6",
    "w5164x6",
    "w5176x6",
    "w5188x6",
    "w5200x6",
    "w5212x6",
    "s5224x6",
    "s5272x6",
    "s5320x6",
    "s5368x6",
    "s5416x6",
    "s5464x6",
    "s5512x6",
    "a5224x6/w5140",
    "a5272x6/w5152",
    "a5320x6/w5164",
    "a5368x6/w5176",
    "a5416x6/w5188",
    "a5464x6/w5200",
    "a5512x6/w5212",
    "b5560x192",
    "b5944x192",
    "b6136x192",
    "w6328x114",
    "w6556x6",
    "w6568x6",
    "w6580x6",
    "w6592x16",
    "w6624x16",
    "w6732x74 z118",
    "w6924x24",
    "b6972x14",
    "b6986x14",
    "b7000x32",
    "b7032x57",
    "",
    "w7090x7",
    "w7104x7",
    "w7118x7",
    "w7132x7",
    "w7146x7",
    "w7160x7",
    "w7174x7",
    "w7188x7",
    "w7202x7",
    "w7216x7",
    "w7230x5",
    "w7240x10",
    "a7308x48/b7260",
    "a7980x288/b7692",
    "w10284x24",
    "",
    "z32",
    "b10588x16",
    "b10604x16",
    "b10620x96",
    "w10716x16",
    "a10748x16/w10716",
    "b10876x96",
    "w10972x2304",
    "w15580x192",
    "",
    "b15964x2",
    "",
    "w15966x3",
    "w15972x6",
    "b15984x24",
    "w16008",
    "m16012",
    "w16020x7",
    "w16034x72",
    "w16178x2",
    "w16182x7",
    "b16196x12",
    "w16208x6",
    "m16220x12",
    "w16316x12",
    "w16340x70",
    "w16480x70",
    "w16620x176",
    "w16972x12",
    "w16996x48",
    "w17092x12",
    "w17116x2",
    "w17120x6",
    "w17132x2 m17136",
    "w17144x2 m17148",
    "w17156x7",
    "w17170x6",
    "w17182 m17188 w17184 m17196",
    "w17204x3",
    "w17212x4",
    "w17220",
    "w17222x18",
    "w17258x15",
    "w17288x2",
    "w17292x7",
    "w17306x8",
    "GROUP", // quiz kinds 32..40: 16-bit at 17322 + 2i, ms64 at 17340 + 8i, 16-bit at 17412 + 2i
    "w17430x3",
    "w17436x4",
    "w17444x6",
    "m17456 w17464",
    "w17466x13",
    "w17492x16",
};

// Distinct values by offset, small enough for the whole text to fit its buffer.
uint16_t Value16(uint32_t off) { return uint16_t(off / 2 % 1000 + 1); }
// Runs from 1 to 251, as Value16 runs from 1 to 1000. Neither is ever 0, so each can serve as the
// divisor of an average.
uint8_t Value8(uint32_t off) { return uint8_t(off % 251 + 1); }
// The odd 123 ms make the cut to whole seconds visible: offset 52 gives 53123 ms, which the report
// must show as 53.
int64_t ValueMs(uint32_t off) { return int64_t(off % 5000 + 1) * 1000 + 123; }
// This is the coin count put into the record. ExpectedLine stores it at byte 1888, so the same
// number is there once as a value and once as an offset.
constexpr uint32_t kCoinsAtStart = 1888;

// One token of a table line, with offsets in bytes from the start of the record. The two count
// fields stay 0 unless the token is an average.
struct TableItem {
    char kind;
    uint32_t off;
    uint32_t count;
    char countKind; // 'w', 'b' or 'W' for averages
    uint32_t countOff;
};

// Turns a table line into its items in the order in which the report prints them. An empty line
// gives no items and so an empty expected text.
std::vector<TableItem> ParseLine(const std::string& line)
{
    std::vector<TableItem> items;
    if (line == "GROUP") {
        // Three arrays are printed interleaved, which the token form cannot say, so the 27 items
        // are made one by one with a count of 1 each.
        for (uint32_t i = 0; i < 9; ++i) {
            items.push_back({'w', 17322 + 2 * i, 1, 0, 0});
            items.push_back({'m', 17340 + 8 * i, 1, 0, 0});
            items.push_back({'w', 17412 + 2 * i, 1, 0, 0});
        }
        return items;
    }
    size_t pos = 0;
    while (pos < line.size()) {
        size_t end = line.find(' ', pos);
        const std::string tok = line.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        pos = end == std::string::npos ? line.size() : end + 1;
        TableItem it{tok[0], 0, 1, 0, 0};
        const char* p = tok.c_str() + 1;
        char* q = nullptr;
        // The number behind z is a count and not an offset, because zeros are printed without
        // reading the record.
        if (it.kind == 'z') {
            it.count = uint32_t(strtoul(p, nullptr, 10));
        } else if (it.kind != 'V' && it.kind != 'C') {
            // strtoul leaves q at the first character after the number, and that decides what
            // follows: an x with a count, then a slash with the divisor. For "a68x4/W48" this
            // gives offset 68, count 4, kind W and count offset 48.
            it.off = uint32_t(strtoul(p, &q, 10));
            if (*q == 'x') {
                it.count = uint32_t(strtoul(q + 1, &q, 10));
            }
            if (*q == '/') {
                it.countKind = q[1];
                it.countOff = uint32_t(strtoul(q + 2, nullptr, 10));
            }
        }
        items.push_back(it);
    }
    return items;
}

// Writes every field the table names with its value; returns the expected text of the line.
std::string ExpectedLine(const std::string& line, uint8_t* rec, uint32_t totalCoins)
{
    // The three helpers store a value that depends on the offset alone. A field named by several
    // lines, such as the times at 728, is therefore written with the same bytes each time, and the
    // text made for an earlier line stays true.
    auto put16 = [rec](uint32_t off) {
        const uint16_t v = Value16(off);
        memcpy(rec + off, &v, 2);
        return v;
    };
    auto put8 = [rec](uint32_t off) {
        rec[off] = Value8(off);
        return rec[off];
    };
    auto putMs = [rec](uint32_t off) {
        const int64_t v = ValueMs(off);
        memcpy(rec + off, &v, 8);
        return v;
    };
    std::string out;
    char buf[32];
    for (const TableItem& it : ParseLine(line)) {
        for (uint32_t i = 0; i < it.count; ++i) {
            switch (it.kind) {
            case 'w': snprintf(buf, sizeof(buf), "%d,", put16(it.off + 2 * i)); break;
            case 'b': snprintf(buf, sizeof(buf), "%d,", put8(it.off + i)); break;
            case 'd': {
                const uint32_t v = it.off * 3 + 7;
                memcpy(rec + it.off, &v, 4);
                snprintf(buf, sizeof(buf), "%d,", int32_t(v));
                break;
            }
            case 's':
            // The values written here are never negative, so both kinds print alike; the case of
            // -1 shown as 0 is covered by the fixture record test.
            case 'n': snprintf(buf, sizeof(buf), "%d,", int32_t(uint64_t(putMs(it.off + 8 * i)) / 1000)); break;
            case 'm': snprintf(buf, sizeof(buf), "%lld,", static_cast<long long>(putMs(it.off + 8 * i))); break;
            case 'z': snprintf(buf, sizeof(buf), "0,"); break;
            // No comma follows the version or the coin value, as each is the last value of its
            // line.
            case 'V': snprintf(buf, sizeof(buf), "350"); break;
            case 'C': {
                const uint16_t start = kCoinsAtStart;
                memcpy(rec + 1888, &start, 2);
                snprintf(buf, sizeof(buf), "%d", int32_t(totalCoins - start));
                break;
            }
            // The division by the count comes before the one by 1000, both cutting off. For
            // a68x4/W48 the first average is 69123 ms / 25 = 2764 ms, shown as 2.
            case 'a': {
                const uint64_t ms = uint64_t(putMs(it.off + 8 * i));
                const uint64_t count = it.countKind == 'b'   ? put8(it.countOff + i)
                                       : it.countKind == 'w' ? put16(it.countOff + 2 * i)
                                                             : put16(it.countOff);
                snprintf(buf, sizeof(buf), "%d,", int32_t(uint32_t(ms / count / 1000)));
                break;
            }
            }
            out += buf;
        }
    }
    return out;
}

TEST_F(BookFile, EveryLineMatchesTheTableForARecordOfDistinctValues)
{
    SysInfo_SetShopName("Shop");
    SysInfo_SetRegion0("13");
    SetTotalCoins(70000);
    static uint8_t rec[sizeof(BookkeepingData)];
    // The array is static and outlives the test, so it is cleared for the case that the tests are
    // repeated in one process.
    memset(rec, 0, sizeof(rec));
    std::vector<std::string> expected;
    // This one pass both fills the record and makes the expected text, so the record may be copied
    // only after the loop has gone through every line.
    for (const char* line : kTableLines) {
        expected.push_back(ExpectedLine(line, rec, 70000));
    }
    ASSERT_EQ(expected.size(), 177u);
    BookkeepingData b;
    memcpy(&b, rec, sizeof(b));

    static char text[BOOK_TEXT_SIZE];
    ASSERT_TRUE(Bookkeeping_BuildText(&b, nullptr, 0, ConfigTime{2024, 12, 31, 23, 5, 9, 0}, text));
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 179u);
    EXPECT_EQ(lines[0], "BK,0,2024,12,31,23,05,09,KQVZ-01A00009999,DevelopPlaceID,Shop,13,");
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(lines[i + 1], expected[i]) << "line " << i + 2 << " (" << kTableLines[i] << ")";
    }
    EXPECT_EQ(lines[178], "2024,12,31,23,05,09");
}

TEST_F(BookFile, CompressedPiecesRoundTrip)
{
    Previous().games = 42;
    Previous().reflectDelay[3] = 17;
    Bookkeeping_MakeFile(&m_cab.Mgr(), 1);
    const std::string compressed = ReadPieces(m_cab, 1);
    ASSERT_FALSE(compressed.empty());
    const std::string text = Inflate(compressed);

    static char expected[BOOK_TEXT_SIZE];
    // The header and the trailer hold the time to the second, so the texts are equal only while
    // the cabinet's clock stands where it stood when the file was made.
    ASSERT_TRUE(Bookkeeping_BuildText(&Previous(), m_cab.Mgr().m_pBookExtPrev, 1, ConfigMgr_LocalTime(), expected));
    EXPECT_EQ(text, expected);
    EXPECT_EQ(text.substr(0, 5), "BK,1,");
    EXPECT_NE(text.find("\n42,"), std::string::npos);
}

// The extension record follows the trailer: 19 lines of its counter groups, which together are
// every 16-bit counter from byte 12 to byte 275 in the record's order.
TEST_F(BookFile, TheExtensionRecordsLinesFollowTheTrailer)
{
    BookkeepingData b;
    ConfigMgr_MakeDefaultBookkeeping(&b);
    BookkeepingExtData e = {};
    std::vector<int> words;
    // Fills the 164 counters from byte 12 up to byte 339, each with its own value, so that a
    // counter left out, doubled or moved shows when the values are read back in order.
    for (uint32_t at = 12; at < 340; at += 2) {
        const uint16_t v = uint16_t(at * 7 + 1);
        memcpy(reinterpret_cast<uint8_t*>(&e) + at, &v, 2);
        words.push_back(v);
    }
    static char text[BOOK_TEXT_SIZE];
    ASSERT_TRUE(Bookkeeping_BuildText(&b, &e, 0, ConfigTime{2024, 12, 31, 23, 5, 9, 0}, text));
    const std::vector<std::string> lines = Lines(text);
    ASSERT_EQ(lines.size(), 179u + 21u);
    EXPECT_EQ(lines[178], "2024,12,31,23,05,09") << "the described report is unchanged up to its trailer";
    const int perLine[] = {2, 1, 2, 32, 14, 2, 1, 1, 20, 7, 24, 1, 6, 4, 1, 4, 2, 2, 6, 16, 16};
    std::vector<int> read;
    for (size_t i = 179; i < lines.size(); ++i) {
        EXPECT_EQ(CountValues(lines[i]), perLine[i - 179]) << "line " << i + 1;
        std::stringstream line(lines[i]);
        std::string value;
        // getline yields no empty item after a closing comma, so stoi is not given an empty
        // string.
        while (std::getline(line, value, ',')) {
            read.push_back(std::stoi(value));
        }
    }
    EXPECT_EQ(read, words);
}

// The extension record goes to the previous day with the day record, is started with it, and the
// daily file of the previous day carries the previous day's extension.
TEST_F(BookFile, TheExtensionRecordChangesDayWithTheDayRecord)
{
    m_cab.SetTime(JapanMicro(2024, 3, 10, 8, 0, 0));
    Bookkeeping_CheckWrite();
    CConfigMgr::IncPenaltyCounter(1);
    CConfigMgr::IncPenaltyCounter(1);
    m_cab.SetTime(JapanMicro(2024, 3, 11, 7, 5, 0));
    Bookkeeping_CheckWrite();
    BookkeepingExtData stored;
    memcpy(&stored, m_cab.Sram(0x20800, sizeof(stored)).data(), sizeof(stored));
    EXPECT_EQ(stored.penalty[1], 2) << "the previous day's extension in backup memory";
    memcpy(&stored, m_cab.Sram(0x20000, sizeof(stored)).data(), sizeof(stored));
    EXPECT_EQ(stored.penalty[1], 0) << "the new day's extension, written at its start";
    EXPECT_EQ(CConfigMgr::GetBookkeepingExt()->penalty[1], 0);

    Bookkeeping_CheckWrite(); // the delay is armed
    // One second more than this board's daily delay of 12 s.
    m_cab.Advance(13 * kSecond);
    Bookkeeping_CheckWrite();
    const std::vector<std::string> lines = Lines(Inflate(ReadPieces(m_cab, 1)).c_str());
    ASSERT_EQ(lines.size(), 200u);
    // Index 179 is the first line of the extension, so this is its 17th line, which holds two
    // values; the second is penalty 1, counted twice on the day before.
    EXPECT_EQ(lines[195], "0,2,") << "the penalties of the previous day";
}

TEST_F(BookFile, SplitIntoPiecesOf1300Bytes)
{
    struct Case {
        size_t size;
        std::vector<size_t> pieces;
    };
    // The last piece is always shorter than 1300 bytes. A size that is an exact multiple therefore
    // gets an empty piece at the end: 2600 gives 1300, 1300 and 0.
    const Case cases[] = {{2600, {1300, 1300, 0}}, {1301, {1300, 1}}, {12, {12}}};
    for (const Case& k : cases) {
        std::vector<uint8_t> data(k.size);
        for (size_t i = 0; i < data.size(); ++i) {
            data[i] = uint8_t(i * 7);
        }
        ASSERT_TRUE(Bookkeeping_WritePieces("ID", 3, data.data(), data.size()));
        std::string joined;
        for (size_t i = 0; i < k.pieces.size(); ++i) {
            const std::string path = BookPath(m_cab, "bk_" + std::to_string(i) + "_ID_3.bin");
            ASSERT_TRUE(wztest::FileExists(path)) << path;
            const std::string piece = wztest::ReadFile(path);
            EXPECT_EQ(piece.size(), k.pieces[i]);
            joined += piece;
            // Removed so that the next case starts clean: piece 2 of the 2600 byte case would
            // otherwise be found when the 1301 byte case checks that no third piece exists.
            unlink(path.c_str());
        }
        EXPECT_FALSE(wztest::FileExists(BookPath(m_cab, "bk_" + std::to_string(k.pieces.size()) + "_ID_3.bin")));
        EXPECT_EQ(joined, std::string(data.begin(), data.end()));
    }
    // Pieces are put in place by a rename: none is left under a temporary name, and a piece that
    // cannot be put in place fails the report (so the day is not marked as reported).
    // An old piece is replaced, not written over: a second name of the old file keeps its bytes.
    std::vector<uint8_t> data(1301, 7);
    wztest::WriteFile(BookPath(m_cab, "old"), "old piece");
    // A hard link gives the old file a second name. A rename only swaps what the piece's name
    // points to, while writing into the file would change "old" as well.
    ASSERT_EQ(link(BookPath(m_cab, "old").c_str(), BookPath(m_cab, "bk_0_ID_3.bin").c_str()), 0);
    ASSERT_TRUE(Bookkeeping_WritePieces("ID", 3, data.data(), data.size()));
    EXPECT_EQ(wztest::ReadFile(BookPath(m_cab, "old")), "old piece");
    EXPECT_EQ(wztest::ReadFile(BookPath(m_cab, "bk_0_ID_3.bin")), std::string(1300, 7));
    EXPECT_FALSE(wztest::FileExists(BookPath(m_cab, "bk_0_ID_3.bin.tmp")));
    ASSERT_EQ(unlink(BookPath(m_cab, "bk_1_ID_3.bin").c_str()), 0);
    // A folder with something in it now has the name of piece 1, and a file cannot be renamed over
    // a folder, so putting the piece in place must fail. The earlier piece 1 had to go first, as
    // its name was taken.
    ASSERT_EQ(SysRoot_MakeDirs("/home/disk1/share/book/bk_1_ID_3.bin/x"), 1);
    EXPECT_FALSE(Bookkeeping_WritePieces("ID", 3, data.data(), data.size()));
    EXPECT_FALSE(wztest::FileExists(BookPath(m_cab, "bk_1_ID_3.bin.tmp")));
}

TEST_F(BookFile, TextTooLongForTheBufferGivesTheBufferOverFile)
{
    // With all bits set the numbers become so long that the text does not fit.
    memset(&Previous(), 0xFF, sizeof(BookkeepingData));
    Bookkeeping_MakeFile(&m_cab.Mgr(), 1);
    // The file has kind 2 in its name and holds 12 bytes, as the closing zero is written too. It
    // takes the place of the daily report, of which no piece may exist.
    EXPECT_EQ(wztest::ReadFile(BookPath(m_cab, std::string("bk_0_") + kBoardId + "_2.bin")),
              std::string("BUFFER_OVER\0", 12));
    EXPECT_TRUE(ReadPieces(m_cab, 1).empty());
}

TEST_F(BookFile, BoardIdCannotLeaveTheBookFolder)
{
    // The path has exactly the 16 characters of a serial. Its slashes become underscores in the
    // file name and its dots stay.
    SetBoardId("../../etc/passwd");
    Bookkeeping_MakeFile(&m_cab.Mgr(), 1);
    EXPECT_FALSE(ReadPieces(m_cab, 1, ".._.._etc_passwd").empty());
    EXPECT_FALSE(wztest::FileExists(m_cab.Root() + "/home/disk1/etc/passwd_1.bin"));
    char part[32];
    Bookkeeping_FileNamePart("a/b\\c d\n.e-_", part, sizeof(part));
    EXPECT_STREQ(part, "a_b_c_d_.e-_");
}

TEST_F(BookFile, DelayLengthFromTheBoardId)
{
    struct Case {
        const char* id;
        int64_t daily, temp; // -1: drawn
        const char* log;
    };
    // The delay comes from the four characters at positions 8 to 11, taken modulo 100 plus one, in
    // steps of 12 s for the daily and 18 s for the temporary file. "0142" gives 42 + 1 = 43 steps,
    // "WXYZ" counts as 0, and the negative "-004" calls for a random draw.
    const Case cases[] = {
        {"ABCDEFGH0099WXYZ", 1200000, 1800000, nullptr},
        {"ABCDEFGHWXYZ0099", 12000, 18000, nullptr},
        {"ABCDEFGH-004WXYZ", -1, -1, "CHECK WRITE DELAY RANDOM 2"},
        {"ABCDEFGH0142WXYZ", 43 * 12000, 43 * 18000, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.id);
        SetBoardId(k.id);
        // Forgets a delay that is already armed; without this the next id would keep the length
        // chosen for the one before.
        Bookkeeping_ResetState();
        // The draw that the id replaces is made in every case; a second draw only for a bad id.
        const uint64_t seed = jbSetRandomSeed(1234);
        jbRandomInt(100);
        const uint32_t second = jbRandomInt(100);
        // The same seed again, so that the code under test draws the numbers just seen here. It is
        // set once more before the temporary delay, which makes its own two draws.
        jbSetRandomSeed(1234);
        wztest::StderrCapture err;
        // The first call chooses the length and starts the wait, which is why it returns 0.
        EXPECT_EQ(Bookkeeping_CheckWriteDelay(), 0);
        EXPECT_EQ(Bookkeeping_CheckWriteDelay(), 1) << "armed";
        jbSetRandomSeed(1234);
        EXPECT_EQ(Bookkeeping_CheckTempDelay(), 0);
        const std::string log = err.Take();
        jbSetRandomSeed(seed);
        EXPECT_EQ(Bookkeeping_DelayLength(0), k.daily >= 0 ? k.daily : int64_t(second + 1) * 12000);
        EXPECT_EQ(Bookkeeping_DelayLength(1), k.temp >= 0 ? k.temp : int64_t(second + 1) * 18000);
        if (k.log) {
            EXPECT_NE(log.find(k.log), std::string::npos) << log;
        }
    }
}

TEST_F(BookFile, DayChangeAt0700AndTheDailyFile)
{
    m_cab.SetTime(JapanMicro(2024, 3, 10, 6, 59, 0));
    Bookkeeping_CheckWrite();
    EXPECT_EQ(Current().start[2], -1) << "before 07:00 nothing happens";

    // This lands exactly on 07:00:00, which already belongs to the new day.
    m_cab.Advance(60 * kSecond);
    SetTotalCoins(70005);
    Bookkeeping_CheckWrite();
    // The year is counted from 1900, so 2024 is 124, while the month counts from 1.
    const int16_t started[6] = {124, 3, 10, 7, 0, 0};
    EXPECT_EQ(memcmp(Current().start, started, sizeof(started)), 0);
    // The record keeps only 16 bits of the coin total: 70005 is stored as 4469.
    EXPECT_EQ(Current().coinsAtStart, uint16_t(70005));
    EXPECT_EQ(StoredPrevious().start[2], 10) << "the new day copied to the previous day and written";

    // The previous day is reported once, 12 s (this board id) after the delay was armed.
    Bookkeeping_CheckWrite();
    m_cab.Advance(12 * kSecond);
    Bookkeeping_CheckWrite();
    EXPECT_TRUE(ReadPieces(m_cab, 1).empty()) << "exactly the delay: not yet";
    // The wait must be exceeded and not just reached, so one millisecond more is enough.
    m_cab.Advance(1000);
    Bookkeeping_CheckWrite();
    EXPECT_FALSE(ReadPieces(m_cab, 1).empty());
    EXPECT_EQ(StoredPrevious().fileWritten, 1);

    // The next day: today's counters become the previous day's.
    CConfigMgr::CountGenre(4);
    m_cab.SetTime(JapanMicro(2024, 3, 11, 7, 5, 0));
    Bookkeeping_CheckWrite();
    EXPECT_EQ(StoredPrevious().genre[4], 1);
    EXPECT_EQ(StoredPrevious().fileWritten, 0);
    EXPECT_EQ(Current().genre[4], 0);
    EXPECT_EQ(Current().start[2], 11);
}

TEST_F(BookFile, NothingOnTheLiveCabinetOrWithTheLinkDown)
{
    m_cab.SetTime(JapanMicro(2024, 3, 10, 9, 0, 0));
    NetMgr_SetServerStatus(0);
    Bookkeeping_CheckWrite();
    EXPECT_EQ(Current().start[2], -1);
    // The link is up again, so from here on only the board model can keep the day from starting.
    NetMgr_SetServerStatus(1);
    VqPlatformGetState()->board.boardModel = 1;
    SysInfo_Destroy();
    SysInfo_Create();
    Bookkeeping_CheckWrite();
    EXPECT_EQ(Current().start[2], -1);
}

TEST_F(BookFile, ADailyFileThatCouldNotBeMadeIsMadeLater)
{
    m_cab.SetTime(JapanMicro(2024, 3, 10, 8, 0, 0));
    Bookkeeping_CheckWrite(); // the first day starts
    Bookkeeping_CheckWrite(); // the delay is armed
    const std::string folder = m_cab.Root() + "/home/disk1/share/book";
    // rmdir succeeds only on an empty folder, so this also shows that nothing has been written
    // yet.
    ASSERT_EQ(rmdir(folder.c_str()), 0);
    m_cab.Advance(13 * kSecond);
    Bookkeeping_CheckWrite();
    EXPECT_EQ(Previous().fileWritten, 0) << "not marked as sent";

    SysRoot_MakeDirs("/home/disk1/share/book/");
    // The failed attempt used up its delay, so a call has to start a new one before the wait can
    // count.
    Bookkeeping_CheckWrite(); // armed again
    m_cab.Advance(13 * kSecond);
    Bookkeeping_CheckWrite();
    EXPECT_EQ(Previous().fileWritten, 1);
    EXPECT_FALSE(ReadPieces(m_cab, 1).empty());
}

TEST_F(BookFile, AnUnreportedDayIsReportedBeforeTheDayChangeReplacesIt)
{
    m_cab.SetTime(JapanMicro(2024, 3, 10, 8, 0, 0));
    Bookkeeping_CheckWrite();
    Previous().games = 31; // the day that never got its report (the link was down all day)
    m_cab.SetTime(JapanMicro(2024, 3, 11, 7, 1, 0));
    // A single call makes the report at once, with no delay, because the day change is about to
    // overwrite the record.
    Bookkeeping_CheckWrite();
    const std::string text = Inflate(ReadPieces(m_cab, 1));
    EXPECT_EQ(text.substr(0, 5), "BK,1,");
    EXPECT_EQ(text.substr(text.find('\n') + 1, 3), "31,");
}

TEST_F(BookFile, TemporaryFileOnceAfter2300AndAgainAfterARestart)
{
    m_cab.SetTime(JapanMicro(2024, 3, 10, 23, 10, 0));
    Bookkeeping_CheckWrite(); // day starts, temporary delay armed (18 s)
    m_cab.Advance(18 * kSecond + 1000);
    Bookkeeping_CheckWrite();
    const std::string text = Inflate(ReadPieces(m_cab, 0));
    EXPECT_EQ(text.substr(0, 5), "BK,0,");

    // Removing piece 0 is enough, as ReadPieces stops at the first missing one.
    unlink(BookPath(m_cab, std::string("bk_0_") + kBoardId + "_0.bin").c_str());
    m_cab.Advance(60 * kSecond);
    // Two calls a minute apart: if the file were due again, the first would arm the delay and the
    // second would write it.
    Bookkeeping_CheckWrite();
    m_cab.Advance(60 * kSecond);
    Bookkeeping_CheckWrite();
    EXPECT_TRUE(ReadPieces(m_cab, 0).empty()) << "once a day";

    m_cab.Restart();
    // SetUp runs once per test and not after a restart, so the link is set up again here.
    NetMgr_SetServerStatus(1);
    Bookkeeping_CheckWrite();
    m_cab.Advance(19 * kSecond);
    Bookkeeping_CheckWrite();
    EXPECT_FALSE(ReadPieces(m_cab, 0).empty()) << "the flag is not kept across a restart";
}

TEST_F(BookFile, ForcedTemporaryFileAtAnyHour)
{
    m_cab.SetTime(JapanMicro(2024, 3, 10, 3, 0, 0));
    // The forced call needs neither the hour after 23:00 nor an armed delay, and not even a day
    // that has been started.
    Bookkeeping_WriteFile(1);
    EXPECT_FALSE(ReadPieces(m_cab, 0).empty());
}

} // namespace
