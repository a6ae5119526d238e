// bookfile_test.cpp -- the bookkeeping report: its text, the zlib round trip, the pieces, the
// overflow file, the delays by board id, the day change at 07:00 and the reports kept until made
#include "app/config/bookkeeping.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "app/config/configmgr.h"
#include "app/config/internal/config_internal.h"
#include "app/config/internal/config_testing.h"
#include "app/sysinfo.h"
#include "framework/host/sysroot.h"
#include "graphics/core/jbrandom.h"
#include "platform/am_credit.h"

namespace {

using wztest::ConfigCabinet;
using wztest::JapanMicro;

// The cabinet clock counts in microseconds while the delays and the ...Ms counters are in
// milliseconds, so a delay of 12000 matches an Advance of 12 * kSecond.
constexpr int64_t kSecond = 1000000;
const char* const kBoardId = "KQVZ-01A00009999"; // the simulated board's serial: r = 0

// Values per line after the header, lines 2 .. 179 (the last is the trailer).
const int kValuesPerLine[] = {
    12, 21, 21, 21, 21, 21, 21, 0,  4,   41,  0,   0,   4,   10,   16,  4,  19, 24, 24, 24, 0,  4,  96,  24,
    8,  0,  0,  50, 50, 10, 32, 32, 2,   32,  32,  5,   7,   7,    7,   32, 2,  16, 16, 32, 20, 20, 6,   6,
    3,  20, 20, 20, 20, 20, 0,  0,  0,   96,  0,   96,  0,   0,    120, 120, 120, 120, 1152, 16, 16, 6, 144, 6,
    6,  6,  6,  6,  6,  6,  6,  6,  6,   6,   6,   6,   6,   6,    6,   6,  6,  6,  6,  6,  192, 192, 192, 114,
    6,  6,  6,  16, 16, 192, 24, 14, 14, 32,  57,  0,   7,   7,    7,   7,  7,  7,  7,  7,  7,  7,  5,  10,
    48, 288, 24, 0, 32, 16, 16, 96, 16,  16,  96,  2304, 192, 0,   2,   0,  3,  6,  24, 1,  1,  7,  72, 2,
    7,  12, 6,  12, 12, 70, 70, 176, 12, 48,  12,  2,   6,   3,    3,   7,  6,  4,  3,  4,  1,  18, 15, 2,
    7,  8,  27, 3,  4,  6,  2,  13,  16, 6,
};

// Splits at newlines and drops them. Text after the last newline is left out of the result, so the
// check at the end fails for an unfinished last line.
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

// Counts separators rather than values: one plus the commas, leaving out a comma in last place
// because many report lines end with one. "0,0,0,0," gives 4 and "7,3" gives 2; an empty line has
// to return early or it would count as 1.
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

std::string BookPath(const ConfigCabinet& c, const std::string& name)
{
    return c.Root() + "/home/disk1/share/book/" + name;
}

// The pieces of a report as one byte string (empty when piece 0 is missing).
std::string ReadPieces(const ConfigCabinet& c, int kind, const char* id = kBoardId)
{
    std::string all;
    // There is no piece count to read, so the loop runs until the first missing index. A gap hides
    // the pieces after it, and a piece of zero bytes adds nothing but does not stop the loop.
    for (int i = 0;; ++i) {
        const std::string path = BookPath(c, "bk_" + std::to_string(i) + "_" + id + "_" + std::to_string(kind) + ".bin");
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
    // uncompress takes the room in the buffer through n and gives back the number of bytes
    // produced, so n must be set before the call.
    uLongf n = out.size();
    const int rc = uncompress(out.data(), &n, reinterpret_cast<const Bytef*>(compressed.data()), compressed.size());
    EXPECT_EQ(rc, Z_OK);
    EXPECT_EQ(n, BOOK_TEXT_SIZE) << "the whole buffer, text and zeros";
    // Building the string from a plain pointer stops at the first zero byte, which strips the
    // padding. This relies on the report being shorter than the buffer.
    return std::string(reinterpret_cast<const char*>(out.data()));
}

// Copies exactly 16 bytes without a terminator, so the argument must have at least 16 characters.
// The copy comes before SysInfo is rebuilt, so that the new serial is in place when it is created.
void SetBoardId(const char* serial16)
{
    memcpy(VqPlatformGetState()->board.serial, serial16, 16);
    SysInfo_Destroy();
    SysInfo_Create();
}

// Sets the backup counter first and then starts the credit library again on that backup, so that
// the coin total seen by the bookkeeping is the new one.
void SetTotalCoins(uint32_t coins)
{
    VqPlatformState* s = VqPlatformGetState();
    s->creditBackup.counters.counter[4] = coins;
    amCreditInit(&s->creditConfig.config, s->creditBackup.players, &s->creditBackup.counters);
}

class BookFile : public ::testing::Test {
protected:
    // Both steps are preconditions of a report: with the server status at 0 no day is started, and
    // without the folder the daily file cannot be made.
    void SetUp() override
    {
        NetMgr_SetServerStatus(1);
        SysRoot_MakeDirs("/home/disk1/share/book/");
    }
    BookkeepingData& Current() { return *m_cab.Mgr().m_pBook; }
    BookkeepingData& Previous() { return *m_cab.Mgr().m_pBookPrev; }
    // Reads the previous day's record back from SRAM as a copy, where Previous() gives the live
    // record in memory. Comparing against this one proves that a change was really written.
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
    // The defaults must come first: they hold values that are not zero, such as the shortest round
    // of -1, and would overwrite the fields set below.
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
    b.cpuBattleMs = 1234567890123LL;
    b.doublesRounds[0] = 5;
    b.doublesRoundMs[0] = 777;
    b.doublesRoundsType2[0] = 1;
    b.doublesRounds[8] = 9;

    static char text[BOOK_TEXT_SIZE];
    ASSERT_TRUE(Bookkeeping_BuildText(&b, 1, ConfigTime{2024, 3, 10, 7, 30, 5, 0}, text));
    const std::vector<std::string> lines = Lines(text);
    // This has to be an ASSERT, because the checks below index up to lines[178]. The count is the
    // header plus the 178 entries of kValuesPerLine.
    ASSERT_EQ(lines.size(), 179u);
    EXPECT_EQ(lines[0], "BK,1,2024,03,10,07,30,05,KQVZ-01A00009999,DevelopPlaceID,Shop,13,");
    for (size_t i = 1; i < lines.size(); ++i) {
        EXPECT_EQ(CountValues(lines[i]), kValuesPerLine[i - 1]) << "line " << i + 1;
    }
    // Times are cut to whole seconds: 3600500 ms shows as 3600, 123456 as 123 and 45000 as 45. The
    // 10 agrees with 70000 ms over 7 games.
    EXPECT_EQ(lines[1], "7,3,2,3600,123,10,0,0,0,45,0,350");
    EXPECT_EQ(lines[22], "0,0,0,0,") << "the shortest round of -1 shows 0";
    // 1000 coins in total less the 400 at the start of the day.
    EXPECT_EQ(lines[36], "0,0,0,0,600") << "coins since the start of the day";
    EXPECT_EQ(lines[37].substr(0, 8), "4,0,0,0,");
    // 100000 ms over 4 plays is 25 s; a mode with no plays shows 0.
    EXPECT_EQ(lines[39].substr(0, 4), "25,0") << "average seconds";
    EXPECT_EQ(lines[141], "1234567890123,") << "milliseconds";
    // The line holds nine groups of three: rounds, milliseconds without scaling, and rounds of
    // type 2. Index 0 gives "5,777,1," and index 8 is the last group, "9,0,0,".
    EXPECT_EQ(lines[171].substr(0, 12), "5,777,1,0,0,");
    EXPECT_EQ(lines[171].substr(lines[171].size() - 6), "9,0,0,");
    EXPECT_EQ(lines[178], "2024,03,10,07,30,05");

    // The values the test menu can show: every value of lines 2 .. 178, in order.
    int total = 0;
    for (size_t i = 0; i + 1 < sizeof(kValuesPerLine) / sizeof(kValuesPerLine[0]); ++i) {
        total += kValuesPerLine[i];
    }
    Current().games = 5;
    Current().longestMs = 61000;
    int64_t values[12];
    // The values come from the current day's record, not from b. The return value is the full
    // number of values although there is room for just 12 here.
    EXPECT_EQ(CConfigMgr::GetBookkeepingValues(values, 12), total);
    EXPECT_EQ(values[0], 5);
    EXPECT_EQ(values[9], 61);
    EXPECT_EQ(values[11], 350);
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
    // The header and trailer carry the time to the second, so the two texts match only while the
    // clock reads the same second as when the file was made.
    ASSERT_TRUE(Bookkeeping_BuildText(&Previous(), 1, ConfigMgr_LocalTime(), expected));
    EXPECT_EQ(text, expected);
    EXPECT_EQ(text.substr(0, 5), "BK,1,");
    EXPECT_NE(text.find("\n42,"), std::string::npos);
}

// The number of pieces is size / 1300 + 1, so an exact multiple ends with an empty piece: 2600
// bytes give 1300, 1300 and 0, while 1301 give 1300 and 1.
TEST_F(BookFile, SplitIntoPiecesOf1300Bytes)
{
    struct Case {
        size_t size;
        std::vector<size_t> pieces;
    };
    const Case cases[] = {{2600, {1300, 1300, 0}}, {1301, {1300, 1}}, {12, {12}}};
    for (const Case& k : cases) {
        std::vector<uint8_t> data(k.size);
        for (size_t i = 0; i < data.size(); ++i) {
            // The pattern repeats every 256 bytes, which does not divide 1300, so the second piece
            // starts with 140 instead of 0 and pieces joined in the wrong order would show.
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
            // The cases share their file names. Left in place, piece 2 of the first case would
            // make the second case fail its check that no further piece exists.
            unlink(path.c_str());
        }
        EXPECT_FALSE(wztest::FileExists(BookPath(m_cab, "bk_" + std::to_string(k.pieces.size()) + "_ID_3.bin")));
        EXPECT_EQ(joined, std::string(data.begin(), data.end()));
    }
}

TEST_F(BookFile, TextTooLongForTheBufferGivesTheBufferOverFile)
{
    // Filling the record with 0xFF bytes gives values with many digits, enough to make the text
    // outgrow its buffer.
    memset(&Previous(), 0xFF, sizeof(BookkeepingData));
    Bookkeeping_MakeFile(&m_cab.Mgr(), 1);
    // The marker goes out uncompressed under kind 2, although kind 1 was asked for. Its 12 bytes
    // are 11 letters and a zero, hence the explicit length.
    EXPECT_EQ(wztest::ReadFile(BookPath(m_cab, std::string("bk_0_") + kBoardId + "_2.bin")),
              std::string("BUFFER_OVER\0", 12));
    EXPECT_TRUE(ReadPieces(m_cab, 1).empty());
}

TEST_F(BookFile, BoardIdCannotLeaveTheBookFolder)
{
    SetBoardId("../../etc/passwd");
    Bookkeeping_MakeFile(&m_cab.Mgr(), 1);
    EXPECT_FALSE(ReadPieces(m_cab, 1, ".._.._etc_passwd").empty());
    EXPECT_FALSE(wztest::FileExists(m_cab.Root() + "/home/disk1/etc/passwd_1.bin"));
    char part[32];
    // Slash, backslash, space and newline each become one underscore, while letters, dot, minus
    // and underscore stay, so the length does not change.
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
    // Characters 8 to 11 of the id give r, of which the last two digits count, and the delay is (r
    // + 1) times 12000 or 18000 ms. "0099" gives 100 * 12000 = 1200000, "0142" gives r = 42, and
    // "WXYZ" counts as 0. "-004" is not accepted, so r is drawn.
    const Case cases[] = {
        {"ABCDEFGH0099WXYZ", 1200000, 1800000, nullptr},
        {"ABCDEFGHWXYZ0099", 12000, 18000, nullptr},
        {"ABCDEFGH-004WXYZ", -1, -1, "CHECK WRITE DELAY RANDOM 2"},
        {"ABCDEFGH0142WXYZ", 43 * 12000, 43 * 18000, nullptr},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.id);
        SetBoardId(k.id);
        Bookkeeping_ResetState();
        // The draw that the id replaces is made in every case; a second draw only for a bad id.
        const uint64_t seed = jbSetRandomSeed(1234);
        // Uses up the draw that is made for every id, so that the next one is the value a bad id
        // ends up with.
        jbRandomInt(100);
        const uint32_t second = jbRandomInt(100);
        jbSetRandomSeed(1234);
        wztest::StderrCapture err;
        EXPECT_EQ(Bookkeeping_CheckWriteDelay(), 0);
        EXPECT_EQ(Bookkeeping_CheckWriteDelay(), 1) << "armed";
        // The temporary delay makes its own draws, so the seed is set again and both lengths can
        // be checked against the same second value.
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

    m_cab.Advance(60 * kSecond);
    SetTotalCoins(70005);
    Bookkeeping_CheckWrite();
    // The year is stored less 1900, while the month counts from 1.
    const int16_t started[6] = {124, 3, 10, 7, 0, 0};
    EXPECT_EQ(memcmp(Current().start, started, sizeof(started)), 0);
    // The field has 16 bits, so 70005 is stored as 70005 - 65536 = 4469.
    EXPECT_EQ(Current().coinsAtStart, uint16_t(70005));
    EXPECT_EQ(StoredPrevious().start[2], 10) << "the new day copied to the previous day and written";

    // The previous day is reported once, 12 s (this board id) after the delay was armed.
    Bookkeeping_CheckWrite();
    m_cab.Advance(12 * kSecond);
    Bookkeeping_CheckWrite();
    EXPECT_TRUE(ReadPieces(m_cab, 1).empty()) << "exactly the delay: not yet";
    // One more millisecond is enough, as the delay must be exceeded and not just reached.
    m_cab.Advance(1000);
    Bookkeeping_CheckWrite();
    EXPECT_FALSE(ReadPieces(m_cab, 1).empty());
    EXPECT_EQ(StoredPrevious().fileWritten, 1);

    // The next day: today's counters become the previous day's.
    CConfigMgr::CountGenre(4);
    m_cab.SetTime(JapanMicro(2024, 3, 11, 7, 5, 0));
    Bookkeeping_CheckWrite();
    EXPECT_EQ(StoredPrevious().genre[4], 1);
    // The mark is cleared with the change of day, otherwise the new previous day would never get
    // its own report.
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
    // The link comes back before the board model changes, so that the model alone accounts for the
    // second result. A check between these two steps would start the day.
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
    // rmdir works on an empty folder only, so this also confirms that no piece has been written
    // yet.
    ASSERT_EQ(rmdir(folder.c_str()), 0);
    m_cab.Advance(13 * kSecond);
    Bookkeeping_CheckWrite();
    EXPECT_EQ(Previous().fileWritten, 0) << "not marked as sent";

    SysRoot_MakeDirs("/home/disk1/share/book/");
    // The failed attempt used up the delay, so a retry takes two calls again: one to arm it and
    // one after more than 12 s.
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
    // A single call is enough here: the report is written at once, without the usual delay,
    // because the same call replaces the record.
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

    // Removing piece 0 is enough, since ReadPieces stops at the first missing index.
    unlink(BookPath(m_cab, std::string("bk_0_") + kBoardId + "_0.bin").c_str());
    // Two checks a minute apart: if the first armed a new delay, the second would be well past its
    // 18 s and write the file.
    m_cab.Advance(60 * kSecond);
    Bookkeeping_CheckWrite();
    m_cab.Advance(60 * kSecond);
    Bookkeeping_CheckWrite();
    EXPECT_TRUE(ReadPieces(m_cab, 0).empty()) << "once a day";

    m_cab.Restart();
    NetMgr_SetServerStatus(1);
    Bookkeeping_CheckWrite();
    m_cab.Advance(19 * kSecond);
    Bookkeeping_CheckWrite();
    EXPECT_FALSE(ReadPieces(m_cab, 0).empty()) << "the flag is not kept across a restart";
}

// A direct call with 1 writes the kind 0 report at once, with no delay and no wait for 23:00.
TEST_F(BookFile, ForcedTemporaryFileAtAnyHour)
{
    m_cab.SetTime(JapanMicro(2024, 3, 10, 3, 0, 0));
    Bookkeeping_WriteFile(1);
    EXPECT_FALSE(ReadPieces(m_cab, 0).empty());
}

} // namespace
