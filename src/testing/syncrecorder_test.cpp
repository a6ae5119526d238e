// syncrecorder_test.cpp -- the recorder notes syncs, renames and removals in order, with the
// paths they touched, only while it lives, and the calls still do their work
#include "testing/syncrecorder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "testing/testing.h"

namespace {

TEST(SyncRecorder, NotesTheCallsInOrderWhileItLives)
{
    wztest::TempDir dir;
    const std::string a = dir / "a", b = dir / "b";
    wztest::WriteFile(a, "x");
    const int fd = open(a.c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    {
        wztest::SyncRecorder disk;
        EXPECT_EQ(fsync(fd), 0);
        EXPECT_EQ(rename(a.c_str(), b.c_str()), 0);
        EXPECT_EQ(unlink(b.c_str()), 0);
        const std::vector<std::string> want = {"sync " + a, "rename " + a + " " + b, "unlink " + b};
        EXPECT_EQ(disk.Calls(), want);
        EXPECT_EQ(disk.Find("rename "), 1);
        EXPECT_EQ(disk.Find(std::string("sync ") + dir.Path() + "//a"), 0) << "a doubled slash names the same path";
        EXPECT_EQ(disk.Find("sync " + b), -1);
    }
    close(fd);
    EXPECT_FALSE(wztest::FileExists(b));
    wztest::WriteFile(a, "y");
    wztest::SyncRecorder later;
    EXPECT_EQ(unlink(a.c_str()), 0);
    EXPECT_EQ(later.Calls(), std::vector<std::string>{"unlink " + a}) << "nothing of the earlier recorder";
}

} // namespace
