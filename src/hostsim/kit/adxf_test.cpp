// adxf_test.cpp -- the kit's file layer: partitions, sector sizes, seeks, read statuses, retries
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/clock.h"
#include "hostsim/kit/adxkit.h"
#include "hostsim/kit/kittest.h"
#include "testing/testing.h"
#include "tools/kit/kitwriters.h"

namespace {

// Drives the file layer one server step at a time on files written to a temporary directory, so
// each test can look at the state between starting a read and its completion. Test data comes from
// a byte pattern whose seed differs between archive members, which makes a read of the wrong
// member show up. The fixture resets the kit before and after each test and collects the kit's
// error texts. Buffers are often filled with 0xEE first, to tell bytes the kit wrote from bytes it
// left alone.
KitBytes Pattern(size_t n, uint8_t seed)
{
    KitBytes b(n);
    for (size_t i = 0; i < n; i++) {
        b[i] = uint8_t(i * 7 + seed);
    }
    return b;
}

class AdxfTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KitTest_Reset();
        // The callback is a plain function pointer and the lambda can capture nothing, so the
        // fixture travels through the user argument.
        ADXKit_SetErrorCallback([](void* u, const char* t) { static_cast<AdxfTest*>(u)->errors.push_back(t); }, this);
    }
    void TearDown() override { KitTest_Reset(); }
    std::string Put(const std::string& name, const KitBytes& b)
    {
        std::string p = dir / name;
        EXPECT_TRUE(WzWriteFile(p, b));
        return p;
    }
    // Runs server steps until the read ends; the steps taken.
    int Finish(ADXF f)
    {
        int steps = 0;
        // The cap of 10 steps keeps a read that is retried without limit from hanging the test; a
        // result of 10 can therefore mean that the read is still under way.
        while (ADXF_GetStat(f) == ADXF_STAT_READING && steps < 10) {
            ADXKit_ExecServer();
            steps++;
        }
        return steps;
    }
    wztest::TempDir dir;
    std::vector<std::string> errors;
};

TEST_F(AdxfTest, PartitionLoadsOnTheNextServerStepAndOpensMembersByIndex)
{
    // The sizes cover a partial last sector (10000 bytes, 5 sectors), an exact fit (2048, 1
    // sector) and a single byte, which still takes a whole sector.
    KitBytes a = Pattern(10000, 1), b = Pattern(2048, 2), c = Pattern(1, 3);
    std::string path = Put("bgm.afs", WzAfsBuild({a, b, c}));
    char info[532];
    ASSERT_EQ(1, ADXF_LoadPartitionNw(0, path.c_str(), nullptr, info));
    EXPECT_EQ(ADXF_PT_LOADING, ADXF_GetPtStat(0));
    EXPECT_EQ(nullptr, ADXF_OpenAfs(0, 0)); // not yet loaded
    ADXKit_ExecServer();
    ASSERT_EQ(ADXF_PT_LOADED, ADXF_GetPtStat(0));
    EXPECT_EQ(3, ADXF_GetPtNumFiles(0));

    struct Row {
        int fid;
        const KitBytes* data;
        int sectors;
    } rows[] = {{0, &a, 5}, {1, &b, 1}, {2, &c, 1}};
    for (const Row& r : rows) {
        ADXF f = ADXF_OpenAfs(0, r.fid);
        ASSERT_NE(nullptr, f) << r.fid;
        EXPECT_EQ(r.sectors, ADXF_GetFsizeSct(f));
        std::vector<uint8_t> buf(size_t(r.sectors) * 2048, 0xEE);
        EXPECT_EQ(r.sectors, ADXF_ReadNw(f, r.sectors, buf.data()));
        EXPECT_EQ(ADXF_STAT_READING, ADXF_GetStat(f));
        EXPECT_EQ(1, Finish(f));
        EXPECT_EQ(ADXF_STAT_READEND, ADXF_GetStat(f));
        EXPECT_EQ(0, memcmp(buf.data(), r.data->data(), r.data->size())) << r.fid;
        // The rest of the last sector is zeros, not the next member.
        for (size_t i = r.data->size(); i < buf.size(); i++) {
            ASSERT_EQ(0, buf[i]) << r.fid << " byte " << i;
        }
        ADXF_Close(f);
    }
    // The members are 0 to 2, so these are the first index past the end and the one before the
    // start.
    EXPECT_EQ(nullptr, ADXF_OpenAfs(0, 3));
    EXPECT_EQ(nullptr, ADXF_OpenAfs(0, -1));
}

// No members is a valid archive: the partition reaches the loaded state with a count of 0, and
// only opening a member fails.
TEST_F(AdxfTest, AnArchiveWithoutMembersLoadsEmpty)
{
    std::string path = Put("empty.afs", WzAfsBuild({}));
    ASSERT_EQ(1, ADXF_LoadPartitionNw(2, path.c_str(), nullptr, nullptr));
    ADXKit_ExecServer();
    ASSERT_EQ(ADXF_PT_LOADED, ADXF_GetPtStat(2));
    EXPECT_EQ(0, ADXF_GetPtNumFiles(2));
    EXPECT_EQ(nullptr, ADXF_OpenAfs(2, 0));
}

TEST_F(AdxfTest, BrokenOrMissingArchivesFailToLoad)
{
    KitBytes good = WzAfsBuild({Pattern(5000, 1)});
    KitBytes badMagic = good;
    badMagic[0] = 'X';
    KitBytes pastEnd = good;
    pastEnd[23] = 0x7F; // member size beyond the archive
    KitBytes truncated(good.begin(), good.begin() + 10);
    struct Row {
        const char* name;
        const KitBytes* data;
    } rows[] = {
        {"magic.afs", &badMagic}, {"pastend.afs", &pastEnd}, {"short.afs", &truncated}, {"missing.afs", nullptr}};
    // Each archive gets its own partition, 1 to 4, so a state left by one row cannot pass for the
    // result of the next.
    int ptid = 1;
    for (const Row& r : rows) {
        // A row without data writes no file, so its path leads nowhere.
        std::string path = r.data ? Put(r.name, *r.data) : dir / r.name;
        // The start succeeds even for the missing file; the failure shows only after the server
        // step.
        ASSERT_EQ(1, ADXF_LoadPartitionNw(ptid, path.c_str(), nullptr, nullptr));
        ADXKit_ExecServer();
        EXPECT_EQ(ADXF_PT_FAILED, ADXF_GetPtStat(ptid)) << r.name;
        EXPECT_EQ(nullptr, ADXF_OpenAfs(ptid, 0)) << r.name;
        ptid++;
    }
    EXPECT_FALSE(errors.empty());
    // Ids outside 0 to 255 are refused at once, with no server step needed.
    EXPECT_EQ(0, ADXF_LoadPartitionNw(ADXF_MAX_PARTITIONS, "x", nullptr, nullptr));
    EXPECT_EQ(0, ADXF_LoadPartitionNw(-1, "x", nullptr, nullptr));
}

TEST_F(AdxfTest, SeeksAndReadsInWholeSectorsAcrossTheFileEnd)
{
    KitBytes data = Pattern(10000, 9);
    ADXF f = ADXF_Open(Put("a.bin", data).c_str(), 0);
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(5, ADXF_GetFsizeSct(f));
    EXPECT_EQ(10000, ADXF_GetFsizeByte(f));
    EXPECT_EQ(2, ADXF_Seek(f, 2, ADXF_SEEK_SET));
    std::vector<uint8_t> buf(5 * 2048, 0xEE);
    EXPECT_EQ(3, ADXF_ReadNw(f, 5, buf.data())); // only three sectors remain
    Finish(f);
    EXPECT_EQ(3, ADXF_GetNumReadSct(f));
    // Sector 2 begins at byte 4096, which leaves 5904 bytes of file data to compare.
    EXPECT_EQ(0, memcmp(buf.data(), data.data() + 4096, 10000 - 4096));
    EXPECT_EQ(0xEE, buf[3 * 2048]); // sectors past the end are not written
    EXPECT_EQ(5, ADXF_Tell(f));

    // The rows run in order on one position, and a refused seek leaves it alone. After -2 from the
    // end gives 3, one forward gives 4, and two more would be 6, past the size of 5.
    struct Seek {
        int32_t sector, origin, result;
    } seeks[] = {{0, ADXF_SEEK_SET, 0},  {5, ADXF_SEEK_SET, 5}, {6, ADXF_SEEK_SET, -1}, {-1, ADXF_SEEK_SET, -1},
                 {-2, ADXF_SEEK_END, 3}, {1, ADXF_SEEK_CUR, 4}, {2, ADXF_SEEK_CUR, -1}};
    for (const Seek& s : seeks) {
        EXPECT_EQ(s.result, ADXF_Seek(f, s.sector, s.origin)) << s.sector << "/" << s.origin;
    }
    ADXF_Close(f);
    EXPECT_EQ(nullptr, ADXF_Open((dir / "none.bin").c_str(), 0));
    EXPECT_EQ(-1, ADXF_GetFsizeSct(nullptr));
    EXPECT_EQ(ADXF_STAT_ERROR, ADXF_GetStat(nullptr));
}

TEST_F(AdxfTest, ASeekOrSecondReadDuringAReadIsRefusedAndStopDropsIt)
{
    ADXF f = ADXF_Open(Put("a.bin", Pattern(8192, 1)).c_str(), 0);
    std::vector<uint8_t> buf(8192);
    // The file has 4 sectors, so the refusals below come from the read under way and not from
    // running out of data.
    ASSERT_EQ(2, ADXF_ReadNw(f, 2, buf.data()));
    EXPECT_EQ(-1, ADXF_ReadNw(f, 1, buf.data()));
    EXPECT_EQ(-1, ADXF_Seek(f, 0, ADXF_SEEK_SET));
    ADXF_Stop(f);
    EXPECT_EQ(ADXF_STAT_STOP, ADXF_GetStat(f));
    // The step after the stop must find nothing to do; position 0 shows that the dropped read
    // never ran.
    ADXKit_ExecServer();
    EXPECT_EQ(ADXF_STAT_STOP, ADXF_GetStat(f));
    EXPECT_EQ(0, ADXF_Tell(f));
    ADXF_Close(f);
}

TEST_F(AdxfTest, FailedReadsAreTriedAgainUpToTheRetryLimit)
{
    ADXF f = ADXF_Open(Put("a.bin", Pattern(4096, 1)).c_str(), 0);
    std::vector<uint8_t> buf(4096);
    KitTest_FailReads(true);
    // Must be set before the steps run, because the limit is looked up at each failure.
    ADXKit_SetReadRetryLimit(2);
    ADXF_ReadNw(f, 2, buf.data());
    EXPECT_EQ(3, Finish(f)); // the first try and two more
    EXPECT_EQ(ADXF_STAT_ERROR, ADXF_GetStat(f));

    ADXKit_SetReadRetryLimit(-1);
    // A file in the error state can be used again without reopening, and the new read starts with
    // its tries at zero.
    ADXF_Seek(f, 0, ADXF_SEEK_SET);
    ADXF_ReadNw(f, 2, buf.data());
    // 10 is the cap in Finish, not a limit of the kit.
    EXPECT_EQ(10, Finish(f)); // without a limit it keeps trying
    EXPECT_EQ(ADXF_STAT_READING, ADXF_GetStat(f));
    KitTest_FailReads(false);
    // The request is still held, so one step completes it without another ADXF_ReadNw.
    ADXKit_ExecServer();
    EXPECT_EQ(ADXF_STAT_READEND, ADXF_GetStat(f));
    ADXF_Close(f);
}

TEST_F(AdxfTest, TheWaitSleepsAFrameOnlyWhileAReadIsTriedAgain)
{
    // Under the manual clock a sleep shows up as an exact change of the time, so the wait can be
    // measured.
    wztest::ScopedManualClock clock{5000000};
    ADXF f = ADXF_Open(Put("w.bin", Pattern(4096, 1)).c_str(), 0);
    std::vector<uint8_t> buf(4096);
    ADXF_ReadNw(f, 2, buf.data());
    ADXKit_ExecServer();
    ASSERT_EQ(ADXF_STAT_READEND, ADXF_GetStat(f));
    ADXKit_WaitFrame();
    EXPECT_EQ(Clock_MonotonicMicro(), 5000000) << "the step finished the read: no wait";

    KitTest_FailReads(true);
    ADXF_Seek(f, 0, ADXF_SEEK_SET);
    ADXF_ReadNw(f, 2, buf.data());
    ADXKit_ExecServer();
    // This needs a retry limit that allows at least one more try after the kit's reset; with 0 the
    // read would already have ended in an error and there would be nothing to wait for.
    ASSERT_EQ(ADXF_STAT_READING, ADXF_GetStat(f));
    ADXKit_WaitFrame();
    EXPECT_EQ(Clock_MonotonicMicro(), 5000000 + ADXKIT_FRAME_MICRO) << "a read tried again: one frame";
    KitTest_FailReads(false);
    // The read is still under way here, and closing the file drops it.
    ADXF_Close(f);
}

TEST_F(AdxfTest, RelativePathsLieBelowTheRootDirectory)
{
    Put("rel.bin", Pattern(100, 1));
    // The root must be set before the open, since the bare name is looked up below it.
    ADXKit_SetupLinux(dir.Path().c_str());
    ADXF f = ADXF_Open("rel.bin", 0);
    ASSERT_NE(nullptr, f);
    EXPECT_EQ(1, ADXF_GetFsizeSct(f));
    ADXF_Close(f);
    // The fixture's reset emptied the table, so a count of 0 shows that the close gave back the
    // only slot used.
    EXPECT_EQ(0, KitTest_OpenFileCount());
}

} // namespace
