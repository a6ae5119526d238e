// booklog_test.cpp -- the play log: name, lines, the gzipped result (read back with zlib), its
// packing stopped at every step, failures
#include "app/playlog/booklog.h"

#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include "game/game.h"
#include "game/game_testing.h"
#include "host/sysroot.h"
#include "player/playerdata.h"
#include "program/apptests/services_testing.h"
#include "testing/syncrecorder.h"

namespace {

std::string Gunzip(const std::string& path)
{
    gzFile in = gzopen(path.c_str(), "rb");
    if (in == nullptr) {
        return "<none>";
    }
    std::string out;
    char buf[4096];
    int n;
    while ((n = gzread(in, buf, sizeof(buf))) > 0) {
        out.append(buf, size_t(n));
    }
    gzclose(in);
    return out;
}

class BookLogTest : public ::testing::Test {
protected:
    BookLogTest()
    {
        setenv("TZ", "UTC", 1);
        tzset();
        env.Clock().Advance(0);
        SysRoot_MakeDirs("/home/disk1/share/book");
        env.SetBoard("AAGE01A1234", 2);
        BookLog_Create();
    }
    ~BookLogTest() override { BookLog_Delete(); }
    // 2026-12-18 03:00:00 UTC, the system's own time.
    svctest::ServiceEnv env{int64_t(1797562800) * 1000000};
};

TEST_F(BookLogTest, APlayIsWrittenVerbatimAndEndsGzipped)
{
    wztest::CmdRecorder commands;
    BookLog_Open();
    BookLog_Printf("%s", "100% sure");
    BookLog_WriteVsLine("A", "B");
    BookLog_Close();
    const std::string base = env.Root().Host("/home/disk1//share/book/qlog_AAGE01A1234_261218-030000_01.txt");
    EXPECT_FALSE(wztest::FileExists(base));
    EXPECT_EQ(Gunzip(base + ".gz"), "261218-030000\nAAGE01A1234\n100% sure\n!VS 261218-030000,A,B\nEND\n");
    EXPECT_TRUE(commands.Calls().empty()) << "compression must not go through a shell";
    EXPECT_EQ(BookLog_Printf("after"), 1);
}

// A play cut off by a crash keeps its lines: each is in the file as soon as it is written. The
// compressed copy reaches the disk before the text is removed.
TEST_F(BookLogTest, LinesReachTheFileAtOnceAndTheCopyIsSyncedBeforeTheTextGoes)
{
    BookLog_Open();
    const std::string txt = env.Root().Host(BookLog_GetPath());
    EXPECT_EQ(wztest::ReadFile(txt), "261218-030000\nAAGE01A1234\n");
    BookLog_Printf("first");
    EXPECT_EQ(wztest::ReadFile(txt), "261218-030000\nAAGE01A1234\nfirst\n");
    wztest::SyncRecorder disk;
    BookLog_Close();
    const std::string packing = txt + ".gz" + BOOKLOG_PACKING_SUFFIX;
    const int synced = disk.Find("sync " + packing);
    const int renamed = disk.Find("rename " + packing + " " + txt + ".gz");
    const int removed = disk.Find("unlink " + txt);
    ASSERT_GE(synced, 0);
    ASSERT_GE(renamed, 0);
    ASSERT_GE(removed, 0);
    EXPECT_LT(synced, renamed);
    EXPECT_LT(renamed, removed);
}

// Stopped at any one of its steps (each write, sync, rename and removal), the packing leaves the
// text whole or a whole .gz of it, never a cut .gz: a cut copy lies only under the packing name.
TEST_F(BookLogTest, StoppedAtAnyStepThePackingLeavesTheTextOrAWholeGz)
{
    // More than zlib's buffers hold, so the copy takes several writes.
    std::string text;
    uint32_t r = 1;
    for (int i = 0; i < 30000; ++i) {
        r = r * 1103515245u + 12345u;
        text += std::to_string(r >> 9) + (i % 8 != 7 ? "," : "\n");
    }
    const std::string txt = env.Root().Host("/home/disk1/share/book/qlog_cut_01.txt");
    const std::string gz = txt + ".gz";
    int whole = -1; // the first step count that let the packing finish
    for (int step = 0; step < 100 && whole < 0; ++step) {
        wztest::WriteFile(txt, text);
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            wztest::SyncRecorder::ExitAtStep(step);
            _exit(BookLog_GzipFile(txt) == 1 ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status));
        const int code = WEXITSTATUS(status);
        ASSERT_TRUE(code == 0 || code == wztest::SyncRecorder::EXIT_AT_STEP) << "step " << step;
        whole = code == 0 ? step : -1;
        const bool packed = wztest::FileExists(gz);
        if (packed) {
            EXPECT_EQ(Gunzip(gz), text) << "stopped at step " << step;
        }
        if (wztest::FileExists(txt)) {
            EXPECT_EQ(wztest::ReadFile(txt), text) << "stopped at step " << step;
        } else {
            EXPECT_TRUE(packed) << "stopped at step " << step << ": neither copy left";
        }
        unlink(gz.c_str());
        unlink((gz + BOOKLOG_PACKING_SUFFIX).c_str());
    }
    EXPECT_GT(whole, 4) << "the copy is written, synced, renamed and the text removed";
}

// At start, what a kill left in the book folder: the texts a close packs are packed, a versus text
// cut mid-write (only its temporary name stands) goes, the running log and every other file stay.
TEST_F(BookLogTest, AtStartTheTextsAKillLeftArePackedAndACutVersusTextGoes)
{
    const std::string book = "/home/disk1//share/book/";
    struct Row {
        const char* name;
        const char* text;
        bool packed, kept;
    } rows[] = {
        {"qlog_AAGE01A1234_261217-210000_01.txt", "261217-210000\nAAGE01A1234\nQ1\n", true, false},
        {"vslog2_0A1B_AAGE01A1234_261217-211000.txt", "[4PStatus]\nGameVer = 3.501\n", true, false},
        {"vslog2_0A1B_AAGE01A1234_261217-212000.txt.tmp", "[4PSta", false, false},
        {"vslog_0A1B_AAGE01A1234_261217-212500.txt.tmp", "[2PSt", false, false},
        {"vslog_0A1B_AAGE01A1234_261217-213000.txt", "[2PStatus]\n", false, true},
        {"errlog_0A1B_AAGE01A1234_261217-214000.txt", "21:40:00 trace\n", false, true},
        {"notes.txt", "text", false, true},
    };
    for (const Row& r : rows) {
        wztest::WriteFile(env.Root().Host((book + r.name).c_str()), r.text);
    }
    // A packing the kill stopped: the text and a cut copy under the packing name.
    const std::string stopped = book + "qlog_AAGE01A1234_261217-220000_01.txt";
    wztest::WriteFile(env.Root().Host(stopped.c_str()), "261217-220000\n");
    wztest::WriteFile(env.Root().Host((stopped + ".gz" + BOOKLOG_PACKING_SUFFIX).c_str()), "\x1f\x8b");
    BookLog_Open(); // this run's log
    BookLog_Printf("now");
    svctest::StderrCapture log;
    EXPECT_EQ(BookLog_PackLeftovers(), 3);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::string host = env.Root().Host((book + r.name).c_str());
        EXPECT_EQ(wztest::FileExists(host), r.kept);
        EXPECT_EQ(Gunzip(host + ".gz"), r.packed ? r.text : "<none>");
    }
    EXPECT_EQ(Gunzip(env.Root().Host(stopped.c_str()) + ".gz"), "261217-220000\n");
    EXPECT_FALSE(wztest::FileExists(env.Root().Host((stopped + ".gz" + BOOKLOG_PACKING_SUFFIX).c_str())));
    const std::string running = env.Root().Host(BookLog_GetPath());
    EXPECT_EQ(wztest::ReadFile(running), "261218-030000\nAAGE01A1234\nnow\n") << "the running log is left alone";
    EXPECT_FALSE(wztest::FileExists(running + ".gz"));
    EXPECT_TRUE(log.Contains("vslog2_0A1B_AAGE01A1234_261217-212000.txt.tmp cut by the last run, removed"));
    BookLog_Close();
}

TEST_F(BookLogTest, PlayerRecordBlockAndModeLines)
{
    gametest::ScopedGame game;
    CPlayerData& me = game->m_MyPlayerData;
    me.m_ICCardData.m_PlayerStatus.AreaId = 13;
    me.m_ICCardData.m_PlayerStatus.League = 4;
    me.m_ICCardData.m_PlayerStatus.Birth_Year = 1990;
    me.m_ICCardData.m_PlayerStatus.Birth_Month = 3;
    me.m_ICCardData.m_PlayerStatus.Birth_Day = 7;
    me.m_ICCardData.m_PlayerStatus.SetName("NAME");
    strcpy(me.m_szShopName, "SHOP");
    me.m_iAreaId = 13;
    game->m_GameType = 6;
    const std::string pref = me.GetAreaName(); // the area-name table's text
    BookLog_Open();
    BookLog_WritePlayerRecord(3);
    BookLog_WritePlayerRecord(9);
    BookLog_Close();
    std::string text = Gunzip(env.Root().Host(BookLog_GetPath()) + ".gz");
    EXPECT_NE(text.find("VER.:3.50\nNAME:NAME\nPREF:13 (" + pref +
                        ")\nSHOP:SHOP\nRANK:0\nLEAG:4\nBRTH:19900307\nMODE:STORE\n"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("MODE:NAZO (6)\n"), std::string::npos) << "the game type, not the mode";
    EXPECT_STREQ(BookLog_SideMark(2), "M");
    EXPECT_STREQ(BookLog_SideMark(0), "R");
}

TEST_F(BookLogTest, ANewOpenClosesTheOldLogAndTheBoardIdCannotLeaveTheFolder)
{
    env.SetBoard("../../x/y", 2);
    BookLog_Open();
    std::string first = BookLog_GetPath();
    EXPECT_EQ(first.find("/../"), std::string::npos);
    env.Clock().Advance(1000000);
    BookLog_Open();
    EXPECT_EQ(Gunzip(env.Root().Host(first.c_str()) + ".gz").substr(0, 14), "261218-030000\n");
    BookLog_Close();
}

TEST_F(BookLogTest, FailuresDropLinesAndAFailedCompressionIsReported)
{
    svctest::StderrCapture log;
    SysRoot_Set((env.Root().Path() + "/missing").c_str());
    BookLog_Open();
    EXPECT_EQ(BookLog_Printf("dropped"), 1);
    BookLog_Close();
    SysRoot_Set(env.Root().Path().c_str());
    EXPECT_FALSE(log.Contains("compress failed"));

    BookLog_Open();
    // A directory in the way of the .gz file makes the compression fail; the text file stays.
    std::string txt = env.Root().Host(BookLog_GetPath());
    ASSERT_EQ(mkdir((txt + ".gz").c_str(), 0755), 0);
    BookLog_Close();
    EXPECT_TRUE(log.Contains("BookLog compress failed"));
    EXPECT_EQ(wztest::ReadFile(txt).substr(wztest::ReadFile(txt).size() - 4), "END\n");
    EXPECT_FALSE(wztest::FileExists(txt + ".gz" + BOOKLOG_PACKING_SUFFIX)) << "the cut copy is removed";
    BookLog_Delete();
    EXPECT_EQ(BookLog_Printf("none"), 0);
}

} // namespace
