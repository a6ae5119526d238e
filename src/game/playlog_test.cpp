// playlog_test.cpp -- CPlayLog: record lines, the full buffer, completion, and the texts the store
// master receives
#include "game/playlog.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "game/uploads_testing.h"
#include "netcmd/netcmd_testing.h"

namespace {

// Tests CPlayLog from the record lines in its buffer to the texts that arrive at the other end of
// a test link. The record tests read the buffer and flags directly, while the PlayLogSend tests
// call Send and collect the uploads through Texts. Most tests start from NewLog, whose ids 1001,
// 2002 and 3003 reappear in the expected header lines. The start time is program-wide and outlives
// a log, so each test that checks a header sets its own.
std::unique_ptr<CPlayLog> NewLog()
{
    auto log = std::make_unique<CPlayLog>();
    log->Begin(1001, 2002, 3003);
    return log;
}

// The first record takes 3 + 62 + 1 + 1 + 2 = 69 bytes, which is why the second comparison starts
// at 69. The value 4294967296 is 2^32 and would come out as 0 if it were cut to 32 bits.
TEST(PlayLogRecords, FiveLinesWithFieldsCutTo61Characters)
{
    auto log = NewLog();
    const std::string seventy(70, 'x');
    ASSERT_EQ(log->AddRecord(81, seventy.c_str(), nullptr, "", "b"), 1);
    EXPECT_EQ(std::string(log->Text()), "81\n" + std::string(61, 'x') + "\n\n\nb\n");
    ASSERT_EQ(log->AddRecordLL(49, -1, 0, 4294967296LL, 7), 1);
    ASSERT_EQ(log->AddRecordL(65535, 12, "a", nullptr, "c"), 1);
    EXPECT_EQ(std::string(log->Text()).substr(69), "49\n-1\n0\n4294967296\n7\n65535\n12\na\n\nc\n");
    EXPECT_EQ(log->Length(), int32_t(strlen(log->Text())));
}

TEST(PlayLogRecords, RefusedWhileOffAndOutsideTheCodeRange)
{
    auto log = NewLog();
    // -1 and 65536 lie just outside the two ends of the code range, and the length of 0 shows that
    // a refused record leaves nothing behind.
    EXPECT_EQ(log->AddRecordLL(-1, 0, 0, 0, 0), 0);
    EXPECT_EQ(log->AddRecordLL(65536, 0, 0, 0, 0), 0);
    EXPECT_EQ(log->Length(), 0);
    log->Begin(0, 5, 6); // no user: the log stays off for the play
    EXPECT_EQ(log->IsEnabled(), 0);
    EXPECT_EQ(log->AddRecordLL(49, 0, 0, 0, 0), 0);
    EXPECT_EQ(log->Send(), 0);
}

TEST(PlayLogRecords, ARecordReachingTheBufferEndIsDroppedAloneAndAShorterOneStillFits)
{
    auto log = NewLog();
    const std::string f(61, 'f');
    // The code line is 2 bytes and each field 61 + 1, so a record is 2 + 4 * 62 = 250 bytes and
    // 262 of them end at 65500.
    for (int i = 0; i < 262; ++i) { // 262 records of 250 bytes
        ASSERT_EQ(log->AddRecord(1, f.c_str(), f.c_str(), f.c_str(), f.c_str()), 1) << i;
    }
    ASSERT_EQ(log->Length(), 65500);
    // 36 bytes more would make 65536 with no room for the NUL: the whole record goes.
    wztest::StderrCapture err;
    // The first four lines still fit and end at 65535; only the last line feed is refused. The
    // record is therefore almost completely written when it has to be taken back.
    EXPECT_EQ(log->AddRecord(1, std::string(30, 'a').c_str(), "", "", ""), 0);
    EXPECT_NE(err.Text().find("dropped"), std::string::npos);
    EXPECT_EQ(log->Length(), 65500);
    // The partial lines overwrote this byte, so the check shows that the NUL was put back at the
    // old end.
    EXPECT_EQ(log->Text()[65500], '\0');
    // 35 bytes end at 65535.
    EXPECT_EQ(log->AddRecord(1, std::string(29, 'a').c_str(), "", "", ""), 1);
    EXPECT_EQ(log->Length(), 65535);
}

TEST(PlayLogRecords, TheFirstRatedRecordCompletesTheLog)
{
    struct Case {
        const char* name;
        std::vector<std::pair<int32_t, const char*>> records; // code, first field
        int32_t complete, withRound;
    };
    // Only the code and its first field decide completion, so these are all a case lists. The last
    // two cases use both orders of the two completing records to show that the first one wins.
    const Case cases[] = {
        {"nothing rated", {{81, "4"}, {50, "1"}}, 0, 0},
        {"82 of battle type 1", {{82, "1"}}, 0, 0},
        {"82 of 1, then 49", {{82, "1"}, {49, "0"}}, 1, 1},
        {"82 of battle type 2", {{82, "2"}}, 1, 0},
        {"82 of 2 first: a later 49 changes nothing", {{82, "2"}, {49, "0"}}, 1, 0},
        {"49 first: a later 82 of 2 changes nothing", {{49, "0"}, {82, "2"}}, 1, 1},
    };
    for (const Case& c : cases) {
        auto log = NewLog();
        for (const auto& [code, first] : c.records) {
            log->AddRecord(code, first, "0", "0", "0");
        }
        EXPECT_EQ(log->IsComplete(), c.complete) << c.name;
        EXPECT_EQ(log->IsWithRound(), c.withRound) << c.name;
    }
}

class PlayLogSend : public netcmdtest::LinkFixture {
protected:
    // The texts sent as request 68 kind 132 until the CLEANUP behind them arrived.
    std::vector<std::string> Texts()
    {
        // Waits for the link before reading the uploads; otherwise a text still on its way would
        // be missed.
        SyncUp();
        std::vector<std::string> out;
        for (const gametest::Upload& u : gametest::UploadsOf(m_master)) {
            // An ASSERT needs a function returning void, so a wrong kind is only recorded here and
            // the text is still collected.
            EXPECT_EQ(u.kind, PLAYLOG_SEND_KIND);
            out.push_back(u.block);
        }
        return out;
    }
};

TEST_F(PlayLogSend, ALogThatNeverCompletedIsNotSent)
{
    auto log = NewLog();
    log->AddRecordLL(81, 4, 0, 0, 0);
    EXPECT_EQ(log->Send(), 0);
    EXPECT_EQ(log->IsEnabled(), 0);
    EXPECT_TRUE(Texts().empty());
}

TEST_F(PlayLogSend, RecordsFillSeveralTextsEachWithTheHeaderLineAndWholeRecords)
{
    PlayLog_SetStartTime(1236182523u);
    auto log = NewLog();
    // Completes the log without a round, hence the 11100 at the head of the expected items.
    log->AddRecordLL(82, 2, 0, 0, 0);
    std::string expected = "11100\n0\n0\n0\n0\n82\n2\n0\n0\n0\n";
    for (int i = 0; i < 90; ++i) {
        // The fields are 11 to 51 characters long, under the cut at 61, so they arrive unchanged.
        // Their changing length makes the texts fill up to different points.
        const std::string f = std::to_string(i) + std::string(size_t(10 + i % 40), 'q');
        log->AddRecord(300 + i, f.c_str(), "x", "", "yy");
        expected += std::to_string(300 + i) + "\n" + f + "\nx\n\nyy\n";
    }
    wztest::StderrCapture err;
    ASSERT_EQ(log->Send(), 1);
    EXPECT_NE(err.Text().find("*** WITHOUT ROUND!!"), std::string::npos);
    EXPECT_EQ(log->IsEnabled(), 0);

    const std::string head = "1001 1236182523 2002 3003\n";
    const std::vector<std::string> texts = Texts();
    ASSERT_GT(texts.size(), 2u);
    std::string joined;
    for (size_t t = 0; t < texts.size(); ++t) {
        const std::string& s = texts[t];
        ASSERT_FALSE(s.empty());
        EXPECT_EQ(s.back(), '\0') << "the length sent counts the NUL";
        EXPECT_LE(s.size(), 1024u);
        ASSERT_EQ(s.compare(0, head.size(), head), 0) << t;
        // Takes off the header in front and the NUL behind, so that the bodies can be joined and
        // compared with the expected items.
        const std::string body = s.substr(head.size(), s.size() - head.size() - 1);
        EXPECT_EQ(std::count(body.begin(), body.end(), '\n') % 5, 0) << "whole records only, text " << t;
        joined += body;
        if (t + 1 < texts.size()) {
            // The next text's first record would not have fitted into this one.
            const std::string next = texts[t + 1].substr(head.size());
            size_t end = 0;
            // After five line feeds, end is the length in bytes of the next text's first record.
            for (int lines = 0; lines < 5; ++lines) {
                end = next.find('\n', end) + 1;
            }
            // The size already counts the NUL, so a sum of 1024 would still have fitted and the
            // sender should have packed that record here.
            EXPECT_GT(s.size() + end, 1024u) << t;
        }
    }
    // Joined without the headers, the texts must give back every record once and in order,
    // including those at the text borders.
    EXPECT_EQ(joined, expected);
}

TEST_F(PlayLogSend, OneRatedRecordIsOneTextBehindTheRoundMark)
{
    PlayLog_SetStartTime(7u);
    auto log = NewLog();
    log->AddRecordLL(49, 1, 2, 3, 4);
    EXPECT_EQ(log->Send(), 1);
    const std::vector<std::string> texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    // The NUL is appended separately because a string built from a literal stops before it, while
    // the received block contains it.
    EXPECT_EQ(texts[0], std::string("1001 7 2002 3003\n11000\n0\n0\n0\n0\n49\n1\n2\n3\n4\n") + '\0');
    EXPECT_EQ(log->Send(), 0); // sent once: off until the next play starts
}

} // namespace
