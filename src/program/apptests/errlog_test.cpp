// errlog_test.cpp -- the per-play error trace: names, lines, removal, a vanished file, the end
#include "app/errors/errlog.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "app/sysinfo.h"
#include "host/sysroot.h"
#include "program/apptests/services_testing.h"

namespace {

using wztest::JapanMicro;

// Returns the entry names without "." and "..", in the unsorted order of readdir. A folder that
// cannot be opened also gives an empty list, so an empty result does not prove that the folder
// exists.
std::vector<std::string> ListDir(const std::string& dir)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != "..") {
                names.push_back(n);
            }
        }
        closedir(d);
    }
    return names;
}

// The clock stands at 21:05:09 on 18 December 2026, and place and board ids are fixed, so file
// names and line stamps can be compared exactly. The log is global state, which is why it is reset
// on both sides of each test.
class ErrLogTest : public ::testing::Test {
protected:
    ErrLogTest() : env(JapanMicro(2026, 12, 18, 21, 5, 9))
    {
        ErrLog_ResetForTest();
        // The log does not create its folder; without it an open leaves no file, as the last test
        // shows.
        SysRoot_MakeDirs("/home/disk1/share/book");
        SysInfo_SetPlaceId("PLACE01");
        env.SetBoard("AAGE01A1234", 2);
    }
    ~ErrLogTest() override { ErrLog_ResetForTest(); }
    std::string Book() const { return env_root() + "/home/disk1/share/book"; }
    std::string env_root() const { return const_cast<svctest::ServiceEnv&>(env).Root().Path(); }
    svctest::ServiceEnv env;
};

TEST_F(ErrLogTest, OpenWritesStampedLinesAndANormalEndLeavesNoFile)
{
    // The recorder has to exist before the log calls, so that a command run during the removal
    // would be seen.
    wztest::CmdRecorder commands;
    ErrLog_FileOpen();
    ErrLog_Printf("Game Start %d%%", 3);
    // The double slash is part of the path the log builds; the file system reads it as a single
    // one.
    const std::string path = env_root() + "/home/disk1//share/book/errlog_PLACE01_AAGE01A1234_261218-210509.txt";
    EXPECT_EQ(wztest::ReadFile(path), "<21:05:09> [CErrLog]FileOpen 261218-210509\n<21:05:09> Game Start 3%\n");
    ErrLog_RemoveOld();
    EXPECT_TRUE(ListDir(Book()).empty());
    EXPECT_TRUE(commands.Calls().empty()) << "removal must not run a command";
    // Nothing open: a second removal leaves a file of someone else alone.
    wztest::WriteFile(Book() + "/other.txt", "x");
    ErrLog_RemoveOld();
    EXPECT_TRUE(wztest::FileExists(Book() + "/other.txt"));
}

TEST_F(ErrLogTest, ASecondOpenKeepsTheFirstFileOrTruncatesItInTheSameSecond)
{
    ErrLog_FileOpen();
    ErrLog_Printf("first");
    ErrLog_FileOpen(); // same second: same name, truncated
    ASSERT_EQ(ListDir(Book()).size(), 1u);
    EXPECT_EQ(wztest::ReadFile(Book() + "/" + ListDir(Book())[0]), "<21:05:09> [CErrLog]FileOpen 261218-210509\n");
    // The clock counts microseconds, so this is two seconds: the next name ends in 210511 instead
    // of 210509 and the first file stays beside it.
    env.Clock().Advance(2000000);
    ErrLog_FileOpen();
    ErrLog_Printf("second");
    EXPECT_EQ(ListDir(Book()).size(), 2u);
    EXPECT_NE(wztest::ReadFile(Book() + "/errlog_PLACE01_AAGE01A1234_261218-210511.txt").find("second"),
              std::string::npos);
}

TEST_F(ErrLogTest, OutsideTextInTheNameStaysInsideTheLogFolder)
{
    // The id carries path separators and shell characters. The file must still land directly in
    // the log folder, and its removal must find the altered name without running a command.
    SysInfo_SetPlaceId("../../etc/x;rm -rf /");
    ErrLog_FileOpen();
    std::vector<std::string> names = ListDir(Book());
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].find('/'), std::string::npos);
    EXPECT_EQ(names[0].rfind("errlog_", 0), 0u);
    wztest::CmdRecorder commands;
    ErrLog_RemoveOld();
    EXPECT_TRUE(ListDir(Book()).empty());
    EXPECT_TRUE(commands.Calls().empty());
}

TEST_F(ErrLogTest, AFileDeletedByOthersStopsTheEntriesUntilTheNextOpen)
{
    svctest::StderrCapture log;
    ErrLog_FileOpen();
    std::string name = ListDir(Book())[0];
    // On Linux an open file accepts writes without an error after its name is gone. The loss can
    // only be noticed by checking for the path before an entry is written.
    ASSERT_EQ(unlink((Book() + "/" + name).c_str()), 0);
    ErrLog_Printf("lost");
    EXPECT_TRUE(log.Contains("Error File not exist /home/disk1//share/book/" + name));
    EXPECT_TRUE(ListDir(Book()).empty());
    // With the pointer null, the next entry is dropped and does not create the file again.
    EXPECT_EQ(ErrLog_Get()->m_pFile, nullptr);
    ErrLog_Printf("dropped");
    EXPECT_TRUE(ListDir(Book()).empty());
}

TEST_F(ErrLogTest, AMissingFolderDropsEntriesAndDestroyEndsTheLog)
{
    // This file makes the final count meaningful: exactly one entry means that no log was added
    // next to it.
    wztest::WriteFile(env_root() + "/home/disk1/share/book/keep.txt", "k");
    SysRoot_Set((env_root() + "/nowhere").c_str());
    ErrLog_FileOpen();
    EXPECT_EQ(ErrLog_Get()->m_pFile, nullptr);
    EXPECT_STREQ(ErrLog_Get()->m_szPath, "");
    // The valid root is put back first, so that only ErrLog_Destroy can be what keeps the second
    // open from working.
    SysRoot_Set(env_root().c_str());
    ErrLog_Destroy();
    ErrLog_FileOpen();
    ErrLog_Printf("after");
    EXPECT_EQ(ErrLog_Get(), nullptr);
    EXPECT_EQ(ListDir(Book()).size(), 1u);
}

} // namespace
