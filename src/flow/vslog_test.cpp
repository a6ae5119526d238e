// vslog_test.cpp -- the two-player and four-player versus logs line by line, their limits, the
// refused ids, failed writes, and the four-player file compressed to gzip (synced before the text goes) and read
// back with zlib
#include "game/vslog.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include "app/sysinfo.h"
#include "game/party_testing.h"
#include "host/sysroot.h"
#include "screens/notices/notices.h"
#include "testing/syncrecorder.h"
#include "testing/testing.h"

namespace {

using namespace partytest;

// The manual clock and the log times count in microseconds, so one second is 1000000 units.
constexpr int64_t kSec = 1000000;
// 2009-03-04 16:02:03 UTC.
constexpr int64_t kStart = int64_t(1236182523) * kSec;

// The fixture fixes everything that ends up in a log's name or header: time zone, clock, board id,
// place id and a folder tree under a private root. The file name joins the place id, the board id
// and the start time, so the literal names and texts in the tests hold only while SetUp and kStart
// keep these values.
class VsLog : public testing::Test {
protected:
    void SetUp() override
    {
        // Copied into a string because the setenv below may invalidate the pointer getenv
        // returned.
        m_oldTz = getenv("TZ") != nullptr ? getenv("TZ") : "";
        setenv("TZ", "UTC", 1);
        // Makes the C library reread TZ, so the local times in the logs come out as UTC and match
        // the literals expected below.
        tzset();
        SysInfo_Create();
        CSystemInfo* info = SysInfo_Get();
        snprintf(info->mainBoardId, sizeof(info->mainBoardId), "ABCD12345678901");
        snprintf(info->placeId, sizeof(info->placeId), "0A1B");
        snprintf(info->shopNickName, sizeof(info->shopNickName), "SHOP");
        // Printed as 3.500 in the GameVer line of both logs.
        info->version = 350;
        // mkdir creates one level per call, so each parent has to come before its child.
        mkdir(m_root.Host("/home").c_str(), 0755);
        mkdir(m_root.Host("/home/disk1").c_str(), 0755);
        mkdir(m_root.Host("/home/disk1/share").c_str(), 0755);
        mkdir(m_root.Host("/home/disk1/share/book").c_str(), 0755);
        m_game.Me().m_iAreaId = 13;
        // The two logs print this differently: the two-player one in hex (2a), the four-player one
        // in decimal (42). The same goes for UserId, beef against 48879.
        m_game.Me().m_iPlaceId = 0x2A;
        m_game.Me().m_iTerminalNo = 2;
        m_game.Me().m_iPlayerType = 1;
        PlayerStatus& me = m_game.Me().m_ICCardData.m_PlayerStatus;
        me.UserId = 0xBEEF;
        me.ShopId = 77;
        me.League = 5;
        snprintf(me.Name, sizeof(me.Name), "OWN");
        m_game.Seat(1).m_iPlayerType = 3;
        // Wider than 16 bits on purpose: the two-player log shows 9029, which is 0x2345, the low
        // 16 bits.
        m_game.Seat(1).m_iAreaId = 0x12345;
        snprintf(m_game.Seat(1).m_ICCardData.m_PlayerStatus.Name, 16, "RIVAL");
    }
    void TearDown() override
    {
        SysInfo_Destroy();
        setenv("TZ", m_oldTz.c_str(), 1);
        tzset();
    }
    // A file that cannot be opened gives an empty string, so a missing log shows up as a failed
    // text comparison.
    std::string Read(const std::string& sysPath)
    {
        std::ifstream f(m_root.Host(sysPath.c_str()));
        std::stringstream ss;
        ss << f.rdbuf();
        return ss.str();
    }

    std::string m_oldTz;
    wztest::ScopedSysRoot m_root;
    // Time stands at kStart until a test calls Advance, which makes start times, end times and
    // file names exact.
    wztest::ScopedManualClock m_clock{kStart};
    GameContext m_game;
};

// One short match goes through the whole record, and the file is then compared as a single string,
// so a change in spacing, order or number base of any line fails here.
TEST_F(VsLog, TwoPlayerFileLineByLine)
{
    CVsStat2P s;
    s.Clear();
    s.Start(GAMETYPE_REMATCH, &m_game.Me(), &m_game.Seat(1));
    // The arguments are quiz type, then genre. QuizType keeps the last type (5), the genres are
    // listed in order, and GenreNum counts them by index, so entries 2 and 8 become 1.
    s.AddQuiz(4, 2);
    s.AddQuiz(5, 8);
    m_clock.Advance(25 * kSec);
    // Two samples of 120 and 80 give "2 200 100 120": count, sum, mean and maximum. MaxInfo0 names
    // the call, mode and flag of the larger sample, so it describes this line and not the next.
    // The other record gets no samples and still prints its zeros.
    s.AddCommTime(REFLECT_GMMGR_MODEEND, 18, 1, 120, 0);
    s.AddCommTime(REFLECT_GAMEMGRCTRL, 3, 0, 80, 0);
    s.AddNetError(12, 18, 0, 30, 20, "down");
    // The text is longer than an entry holds; 199 of the 250 characters reach the file.
    s.AddNetworkError(std::string(250, 'x').c_str());
    // 7 is outside the results 0 to 2, so it is stored as 3 and printed as OTHER.
    s.SetResult(7, 30, 20);
    // 25 s and 5 s make the 30 s between StartTime 16:02:03 and EndTime 16:02:33.
    m_clock.Advance(5 * kSec);
    s.Finish();
    const std::string expected = "[Status]\n"
                                 "GameVer    = 3.500\n"
                                 "SettingVer = 0.0\n"
                                 "StartTime  = 2009/03/04-16:02:03\n"
                                 "EndTime    = 2009/03/04-16:02:33\n"
                                 "League     = 5\n"
                                 "GameType   = REMATCH\n"
                                 "QuizType   = 5\n"
                                 "QuizNum   = 2\n"
                                 "QuizGenre_0 = 2\n"
                                 "QuizGenre_1 = 8\n"
                                 "GenreNum   = 0 0 1 0 0 0 0 0 1\n"
                                 "CommTime0  = 2 200 100 120\n"
                                 "MaxInfo0   = GMMGR_MODEEND VSRESULT 1\n"
                                 "CommTime1  = 0 0 0 0\n"
                                 "MaxInfo1   = GAMEMGRCTRL START 0\n"
                                 "PlaceId    = 0A1B\n"
                                 "ShopName   = SHOP\n"
                                 "Result     = OTHER\n"
                                 "NetErr     = 1\n"
                                 "[Player]\n"
                                 "PlayerName = OWN \tRIVAL\n"
                                 "PlayerType = MINE \tCPU\n"
                                 "Score      = 30 \t20\n"
                                 "AreaId     = 13 \t9029\n"
                                 "PlaceId    = 2a \t0\n"
                                 "ShopId     = 77 \t0\n"
                                 "SatlId     = 2 \t0\n"
                                 "UserId     = beef \t0\n"
                                 "[NetError Data 0]\n"
                                 "Status     = 12\n"
                                 "GMgrMode   = 18\n"
                                 "Sec        = 0\n"
                                 "MyScore    = 30\n"
                                 "RivalScore = 20\n"
                                 "Message    = down\n"
                                 "[NetWork Error]\n"
                                 "Number     = 1\n"
                                 "err0 = " +
                                 std::string(199, 'x') + "\n";
    // The name carries the start time, not the end time.
    EXPECT_EQ(Read("/home/disk1//share/book/vslog_0A1B_ABCD12345678901_090304-160203.txt"), expected);
}

TEST_F(VsLog, TwoPlayerLimits)
{
    CVsStat2P s;
    // A null rival is accepted by Start.
    s.Start(GAMETYPE_SHOP2P, &m_game.Me(), nullptr);
    // The loop makes 31 quizzes, one more than fits. The last has genre 30 % 9 = 3, so if it
    // slipped in, the count of genre 3 would be 4 instead of 3 and the type would be 30.
    for (int32_t q = 0; q < 31; ++q) {
        s.AddQuiz(q, q % 9);
    }
    EXPECT_EQ(s.m_QuizCount, 30) << "the thirty-first quiz is not counted";
    EXPECT_EQ(s.m_QuizType, 29);
    EXPECT_EQ(s.m_GenreCount[3], 3) << "quizzes 3, 12, 21";
    m_clock.Advance(500 * kSec);
    s.AddCommTime(1, 2, 1, 900, 0);
    EXPECT_EQ(s.m_Comm[0].maxMs, 0) << "after 500 s nothing is counted";
    // Back to 499 s, the last second that counts: the same call now lands in bucket 49, the last
    // one this test reaches, in line with ten seconds to a bucket.
    m_clock.Advance(-1 * kSec);
    s.AddCommTime(1, 2, 1, 900, 0);
    EXPECT_EQ(s.m_Comm[0].bucket[49].count, 1);
    // Twelve of each are offered and ten are kept; the two lists are limited separately.
    for (int32_t i = 0; i < 12; ++i) {
        s.AddNetError(i, 0, 0, 0, 0, "e");
        s.AddNetworkError("t");
    }
    EXPECT_EQ(s.m_ErrorCount, 10);
    EXPECT_EQ(s.m_TextCount, 10);
    for (int32_t r : {0, 1, 2, 3, -1}) {
        s.SetResult(r, 0, 0);
        EXPECT_EQ(s.m_Result, r >= 0 && r <= 2 ? r : 3);
    }
}

TEST_F(VsLog, IdsThatWouldLeaveTheBookFolderAreRefused)
{
    CVsStat2P s;
    s.Start(GAMETYPE_REMATCH, &m_game.Me(), nullptr);
    // Path separators, dots, an empty id and a space: the id becomes part of the file name, so
    // each of these must stop the write.
    const char* const bad[] = {"../../x", "a/b", "", "..", "0A 1B"};
    for (const char* id : bad) {
        snprintf(SysInfo_Get()->placeId, sizeof(SysInfo_Get()->placeId), "%s", id);
        EXPECT_EQ(VsLog_Write2P(s), 0) << "place id '" << id << "'";
    }
    // The good place id is put back first, so the refusal that follows can come only from the
    // board id.
    snprintf(SysInfo_Get()->placeId, sizeof(SysInfo_Get()->placeId), "0A1B");
    snprintf(SysInfo_Get()->mainBoardId, sizeof(SysInfo_Get()->mainBoardId), "../etc");
    EXPECT_EQ(VsLog_Write2P(s), 0) << "board id";
    wztest::CmdRecorder cmds;
    // The board id is still the bad one here. Reset arms the holder for one write, and the refused
    // attempt uses it up: m_Enabled is 0 afterwards even though nothing was written.
    g_VsLogHolder.Reset();
    g_VsLogHolder.Write4P();
    EXPECT_TRUE(cmds.Calls().empty()) << "no file, no gzip";
    EXPECT_EQ(g_VsLogHolder.m_Enabled, 0);
}

// A disk that takes no byte (the logs' names linked to /dev/full): both logs report the failed
// write, leave no cut file behind, and the four-player one is not packed.
TEST_F(VsLog, AFailedWriteIsReportedAndLeavesNoCutLog)
{
    const std::string book = "/home/disk1/share/book/";
    const std::string name2 = book + "vslog_0A1B_ABCD12345678901_090304-160203.txt";
    // Both names use the start time 160203, which fits because this test never advances the clock.
    const std::string name4 = book + "vslog2_0A1B_ABCD12345678901_090304-160203.txt";
    // A folder at each name: the text is written aside, and the rename over the name fails.
    for (const std::string& n : {name2, name4}) {
        ASSERT_EQ(mkdir(m_root.Host(n.c_str()).c_str(), 0755), 0);
    }
    // Capturing starts before the first write and the text is taken once after the second, so it
    // holds the messages of both logs.
    wztest::StderrCapture log;
    CVsStat2P s;
    s.Start(GAMETYPE_SHOP2P, &m_game.Me(), nullptr);
    EXPECT_EQ(VsLog_Write2P(s), 0);
    g_VsLogHolder.Reset();
    VsLog4P_Begin();
    g_VsLogHolder.Write4P();
    const std::string text = log.Take();
    for (const std::string& n : {name2, name4}) {
        struct stat st;
        // The folder must still be there, which shows that the failed rename did not replace it.
        // The next two checks look for the leftover text written aside and for a packed copy.
        EXPECT_TRUE(lstat(m_root.Host(n.c_str()).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) << n;
        EXPECT_NE(lstat(m_root.Host((n + ".tmp").c_str()).c_str(), &st), 0) << n;
        EXPECT_NE(lstat(m_root.Host((n + ".gz").c_str()).c_str(), &st), 0) << n;
        // The message shows the path with the double slash the writer builds, so the bare file
        // name is cut from n and joined to that form.
        EXPECT_NE(text.find("File WriteError : /home/disk1//share/book/" + n.substr(book.size())), std::string::npos)
            << text;
    }
}

// The whole text of a gzip file, as zlib reads it back.
std::string Gunzip(const std::string& path)
{
    gzFile f = gzopen(path.c_str(), "rb");
    if (f == nullptr) {
        // Keeps a missing file apart from an empty one, which the test of a write without a
        // started record depends on.
        return "<none>";
    }
    std::string out;
    char buf[4096];
    int n;
    // gzread gives 0 at the end and a negative number on an error, so both end the loop.
    while ((n = gzread(f, buf, sizeof(buf))) > 0) {
        out.append(buf, size_t(n));
    }
    gzclose(f);
    return out;
}

TEST_F(VsLog, FourPlayerFileIsWrittenOnceAndCompressedByGzip)
{
    m_game.G().m_GameLeague = 3;
    m_game.SetGameType(GAMETYPE_FOUR);
    m_game.G().m_BattleType = 1;
    static const int32_t match[1] = {12};
    LimitedSpMatch_SetStandIn(match);
    // With own member 1, position 0 is the player himself, position 2 is member 3 (M3) and
    // position 3 is member (1 + 3) mod 4 = 0 (M0).
    m_game.SetMyMemberNo(1);
    snprintf(m_game.Seat(3).m_ICCardData.m_PlayerStatus.Name, 16, "M3");
    snprintf(m_game.Seat(0).m_ICCardData.m_PlayerStatus.Name, 16, "M0");
    g_VsLogHolder.Reset();
    VsLog4P_Begin();
    g_VsLogHolder.m_Stat.BeginRound(0, 21, 5);
    // Fourteen questions are counted in QuizNum, but the file lists the genres of the first ten.
    for (int32_t q = 0; q < 14; ++q) {
        g_VsLogHolder.m_Stat.AddRoundGenre(0, q, q % 8);
    }
    // After the round and the FpsChk value 17 come four pairs, printed as Result_0 to Result_3.
    g_VsLogHolder.m_Stat.SetRoundResult(0, 17, 40, 1, 30, 2, 20, 3, 50, 0);
    g_VsLogHolder.m_Stat.BeginRound(6, 1, 1); // outside 0-5: ignored
    // The time is passed in whole seconds, not clock units: 60 s after the start prints as
    // 16:03:03.
    g_VsLogHolder.m_Stat.AddVs(2, int32_t(kStart / kSec) + 60);
    // Samples of 90 and 30 give count 2, sum 120, mean 60 and maximum 90, with MaxInfo taken from
    // the 90.
    g_VsLogHolder.m_Stat.AddCommTime(REFLECT_GAMEMGR2CTRL, 14, 1, 90);
    g_VsLogHolder.m_Stat.AddCommTime(REFLECT_ANSWERTIME, 15, 0, 30);
    const int32_t scores[4] = {1, 2, 3, 4};
    g_VsLogHolder.m_Stat.AddNetError(20, 15, 0, 21, 3, scores, 1, 5000, "reflect");
    m_clock.Advance(90 * kSec);
    VsLog4P_SetEndTime();
    {
        wztest::SyncRecorder disk;
        g_VsLogHolder.Write4P();
        // A power cut leaves the text or the packed copy whole.
        std::string txt = m_root.Host("/home/disk1/share/book/vslog2_0A1B_ABCD12345678901_090304-160203.txt");
        // The recorded paths are matched with single slashes, so one slash of each double is
        // erased until none is left.
        for (size_t at; (at = txt.find("//")) != std::string::npos;) {
            txt.erase(at, 1);
        }
        const int synced = disk.Find("sync " + txt + ".gz");
        const int removed = disk.Find("unlink " + txt);
        // A negative index means the step was never recorded; without these checks a missing sync
        // would pass the order comparison.
        ASSERT_GE(synced, 0);
        ASSERT_GE(removed, 0);
        EXPECT_LT(synced, removed);
    }
    const std::string name = "/home/disk1//share/book/vslog2_0A1B_ABCD12345678901_090304-160203.txt";
    struct stat st;
    EXPECT_NE(stat(m_root.Host(name.c_str()).c_str(), &st), 0) << "gzip replaced the text file";
    const std::string text = Gunzip(m_root.Host((name + ".gz").c_str()));
    std::string expected = "[4PStatus]\n"
                           "GameVer = 3.500\n"
                           "SettingVer = 0.0\n"
                           "StartTime  = 2009/03/04-16:02:03\n"
                           "EndTime    = 2009/03/04-16:03:33\n"
                           "League     = 3\n"
                           "SpMatch    = 12\n"
                           "GameType   = FOUR\n"
                           "BattleType = 1\n"
                           "RoundNum   = 1\n"
                           "VSNum      = 1\n";
    EXPECT_EQ(text.substr(0, expected.size()), expected);
    EXPECT_NE(text.find("[4PPlayer_0]\nName         = OWN\nPlayerType   = 1\nAreaId       = 13\nPlaceId      = 42\n"
                        "ShopId       = 77\nSatlId       = 2\nUserId       = 48879\nMemberId     = 1\n"),
              std::string::npos);
    // Position p shows member (1 + p) mod 4.
    EXPECT_NE(text.find("[4PPlayer_2]\nName         = M3\nPlayerType   = 2\n"), std::string::npos);
    // MemberId 0 directly before the round heading shows that nothing is printed between the last
    // player and round 0.
    EXPECT_NE(text.find("[4PPlayer_3]\nName         = M0\n"), std::string::npos);
    EXPECT_NE(text.find("MemberId     = 0\n[4PRound_0]"), std::string::npos);
    std::string round = "[4PRound_0]\nQuizType    = 21\nTitleMatch  = 5\nQuizNum     = 14\nFpsChk      = 17\n";
    for (int32_t g = 0; g < 10; ++g) {
        round += "QuizGenre_" + std::to_string(g) + " = " + std::to_string(g % 8) + "\n";
    }
    round += "Result_0    = 40 1\nResult_1    = 30 2\nResult_2    = 20 3\nResult_3    = 50 0\n"
             "[VS_0]\nType        = 2\nStartTime  = 2009/03/04-16:03:03\n"
             "[4PCommInfo]\nCommTime    = 2 120 60 90\nMaxInfo   = GAMEMGR2CTRL QUIZSTART 1\n"
             "[4PNetError Data 0]\nStatus     = 20\nGMgrMode   = 15\nRound      = 0\nQuizKind   = 21\n"
             "QuizNum    = 3\nMaster     = 1\nParam      = 5000\nScore      = 1 2 3 4\nMessage    = reflect\n";
    EXPECT_NE(text.find(round), std::string::npos) << text;
    // The same block must also end the file, so no further section may follow the error entry.
    EXPECT_EQ(text.substr(text.size() - round.size()), round) << "the last lines";
    EXPECT_EQ(text.find("[4PRound_6]"), std::string::npos);
    LimitedSpMatch_SetStandIn(nullptr);
    // A second write without a new reset writes nothing.
    unlink(m_root.Host((name + ".gz").c_str()).c_str());
    // The packed file was deleted just before, so if it were there again, this call would have
    // written it.
    g_VsLogHolder.Write4P();
    EXPECT_NE(stat(m_root.Host((name + ".gz").c_str()).c_str(), &st), 0);
}

// Reset alone arms the write, but without VsLog4P_Begin there is no record to print: the file is
// created and packed with no text in it.
TEST_F(VsLog, FourPlayerWriteWithoutAStartedRecordLeavesAnEmptyFile)
{
    g_VsLogHolder.Reset();
    const std::string gz = m_root.Host("/home/disk1//share/book/vslog2_0A1B_ABCD12345678901_090304-160203.txt.gz");
    g_VsLogHolder.Write4P();
    EXPECT_EQ(Gunzip(gz), "");
    unlink(gz.c_str());
    g_VsLogHolder.Write4P();
    struct stat st;
    EXPECT_NE(stat(gz.c_str(), &st), 0) << "written once";
}

} // namespace
