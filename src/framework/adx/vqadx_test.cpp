// vqadx_test.cpp -- ADX system start and stop, open-file accounting, partitions and their list
#include "framework/adx/vqadx.h"

#include <gtest/gtest.h>

#include "framework/adx/adx_testing.h"
#include "framework/heap/vqheap.h"
#include "hostsim/kit/adxkit.h"

namespace {

using wztest::AdxTest;
using wztest::Pattern;

// Drives the ADX system and its AFS partitions from outside and checks return values, flags and
// log text. The AdxTest fixture hands each test a running system with 15 kit file slots and no
// threading, and tests that need another state finish it or start it again themselves. A partition
// goes from construction through Load to a result that shows after two Frame calls, one for the
// kit and one for the poll. IsLoaded tells just that no load is running, so the result is read
// from IsDone and IsError.
TEST_F(AdxTest, StartsOnceAndStopsOnlyWhenStarted)
{
    wztest::LogCapture log;
    VqAdxSystemConfig other = {};
    other.maxOpenFiles = 3;
    EXPECT_EQ(VqAdxSystemInit(&other, 1), 1);
    EXPECT_TRUE(log.Contains("[ADX] Already initialize."));
    // The second start answered 1 but took none of its arguments: the limit stays 15, not 3, and
    // the threaded flag stays 0.
    EXPECT_EQ(VqAdxGetMaxOpenFile(), 15u);
    EXPECT_EQ(VqAdxIsThreaded(), 0);
    // A null configuration gives 0 even while the system runs.
    EXPECT_EQ(VqAdxSystemInit(nullptr, 0), 0);

    VqAdxSystemFinish();
    EXPECT_EQ(VqAdxIsInitialized(), 0);
    VqAdxSystemFinish(); // again: nothing

    // The read-only file system is refused with a warning at start and at stop.
    log.Clear();
    VqAdxSystemConfig rofs = {};
    rofs.rofsRequest = 1;
    rofs.rofsValue = 7;
    rofs.text = "unused";
    ASSERT_EQ(VqAdxSystemInit(&rofs, 1), 1);
    EXPECT_STREQ(VqAdxGetText(), "unused");
    EXPECT_EQ(VqAdxIsThreaded(), 1);
    VqAdxSystemFinish();
    EXPECT_TRUE(log.Contains("VqAdxSystemInit(): ROFS is not support yet..."));
    EXPECT_TRUE(log.Contains("VqAdxSystemFinish(): ROFS is not support yet..."));
}

TEST_F(AdxTest, OpenFileCountNeverGoesBelowZero)
{
    VqAdxAddOpenFile();
    VqAdxAddOpenFile();
    VqAdxRemoveOpenFile();
    EXPECT_EQ(VqAdxGetOpenFileCount(), 1u);
    // The count is 1 here, so the second removal finds 0 and must leave it there; an unsigned
    // count would otherwise wrap to a huge value.
    VqAdxRemoveOpenFile();
    VqAdxRemoveOpenFile();
    EXPECT_EQ(VqAdxGetOpenFileCount(), 0u);
    VqAdxSetReservedFileCount(2);
    EXPECT_EQ(VqAdxGetReservedFileCount(), 2u);
}

TEST_F(AdxTest, KitErrorsReachTheLogThroughTheDefaultCallback)
{
    wztest::LogCapture log;
    ADXF_Open((m_dir / "none.bin").c_str(), 0);
    EXPECT_TRUE(log.Contains("[ADX] cannot open file")) << log.Text();
    int calls = 0;
    // The lambda captures nothing, so it converts to a plain function pointer; the counter reaches
    // it through the user pointer.
    VqAdxSetErrorCallback([](void* u, const char*) { ++*static_cast<int*>(u); }, &calls);
    ADXF_Open((m_dir / "none.bin").c_str(), 0);
    EXPECT_EQ(calls, 1);
    // A null callback brings back the logging one, as the next failed open shows.
    VqAdxSetErrorCallback(nullptr, nullptr);
    log.Clear();
    ADXF_Open((m_dir / "none.bin").c_str(), 0);
    EXPECT_TRUE(log.Contains("[ADX] cannot open file"));
}

TEST_F(AdxTest, PartitionLoadsInTheServiceStep)
{
    Put("bgm.afs", WzAfsBuild({Pattern(100), Pattern(5000)}));
    wztest::LogCapture log(3);
    // With a null buffer pointer the partition gets a buffer of its own, which the heap must
    // report as at least 532 bytes for 125 entries.
    VqAfsPartitionParam p = {0, 125, nullptr};
    auto* pt = new VqAfsPartition("bgm+", "bgm.afs", &p);
    ASSERT_NE(pt->GetInfoBuffer(), nullptr);
    EXPECT_EQ(VqAfsInfoBufferSize(125), 532u);
    EXPECT_EQ(VqHeapGetBlockSize(pt->GetInfoBuffer()) >= 532u, true);
    EXPECT_STREQ(pt->GetHostPath(), (m_dir / "bgm.afs").c_str());
    EXPECT_NE(pt->IsLoaded(), 0); // nothing runs before Load

    pt->Load();
    EXPECT_EQ(pt->IsLoaded(), 0);
    Frame(); // the kit loads the directory
    EXPECT_EQ(pt->IsLoaded(), 0);
    Frame(); // the poll sees it
    EXPECT_NE(pt->IsLoaded(), 0);
    EXPECT_TRUE(pt->IsDone());
    EXPECT_FALSE(pt->IsError());
    EXPECT_TRUE(log.Contains("[ADX] AFS partition loading is completed. ( id = 0 )"));
    pt->Load(); // done is final
    EXPECT_NE(pt->IsLoaded(), 0);
    EXPECT_EQ(pt->LoadSync(), 1);
    delete pt;
}

TEST_F(AdxTest, AMissingArchiveEndsTheLoadWithTheErrorAndDoneBits)
{
    wztest::LogCapture log;
    char info[VqAfsInfoBufferSize(4)];
    VqAfsPartitionParam p = {5, 4, info};
    auto* pt = new VqAfsPartition("bgm+", "none.afs", &p);
    EXPECT_EQ(pt->GetInfoBuffer(), info);
    pt->Load();
    Frame();
    Frame();
    EXPECT_NE(pt->IsLoaded(), 0);
    EXPECT_TRUE(pt->IsError());
    EXPECT_TRUE(pt->IsDone());
    EXPECT_TRUE(log.Contains("[ADX] AFS partition loading is failed. ( id = 5 )"));
    // A load that failed is not reported as loaded later.
    EXPECT_EQ(pt->LoadSync(), 0);
    delete pt;

    // No Load call comes first here: LoadSync runs the whole load itself and answers 0 for the
    // missing archive.
    auto* sync = new VqAfsPartition("bgm+", "none.afs", &p);
    EXPECT_EQ(sync->LoadSync(), 0);
    delete sync;
}

TEST_F(AdxTest, PartitionsThatCannotBeMadeCarryTheErrorBitAlone)
{
    wztest::LogCapture log;
    VqAfsPartitionParam p = {1, 10, nullptr};
    auto* noParam = new VqAfsPartition("bgm+", "bgm.afs", nullptr);
    // Compared for equality, so the done bit must be clear too.
    EXPECT_EQ(noParam->m_uFlags, VQAFS_ERROR);
    auto* noLetter = new VqAfsPartition("zz+", "bgm.afs", &p);
    EXPECT_TRUE(noLetter->IsError());
    // List ids start at 1; 0 means the partition was not put in the list.
    EXPECT_EQ(noLetter->GetListId(), 0u);
    noLetter->Load(); // nothing to load: it ends at once
    EXPECT_TRUE(noLetter->IsDone());
    delete noParam;
    delete noLetter;

    VqAdxSystemFinish();
    auto* early = new VqAfsPartition("bgm+", "bgm.afs", &p);
    EXPECT_EQ(early->m_uFlags, VQAFS_ERROR);
    delete early;
    VqAdxSystemConfig cfg = {};
    cfg.maxOpenFiles = 15;
    VqAdxSystemInit(&cfg, 0);
    VqFileServerDestroy();
    auto* noServer = new VqAfsPartition("bgm+", "bgm.afs", &p);
    EXPECT_TRUE(noServer->IsError());
    EXPECT_TRUE(log.Contains("File server does not exist."));
    delete noServer;
    VqFileServerCreate();
}

TEST_F(AdxTest, RemovingTheNewestPartitionLeavesTheOthersPolled)
{
    Put("a.afs", WzAfsBuild({Pattern(10)}));
    VqAfsPartitionParam pa = {0, 1, nullptr}, pb = {1, 1, nullptr}, pc = {2, 1, nullptr};
    auto* a = new VqAfsPartition("bgm+", "a.afs", &pa);
    auto* b = new VqAfsPartition("bgm+", "a.afs", &pb);
    auto* c = new VqAfsPartition("bgm+", "a.afs", &pc);
    EXPECT_EQ(a->GetListId(), 1u);
    EXPECT_EQ(c->GetListId(), 3u);
    a->Load();
    b->Load();
    c->Load();
    // Deleted with its load still pending, so the following frames must poll the other two without
    // reaching this one.
    delete c;
    Frame();
    Frame();
    EXPECT_TRUE(a->IsDone());
    EXPECT_TRUE(b->IsDone());
    delete b;
    delete a;

    VqAfsPartitionList list;
    EXPECT_EQ(list.Add(nullptr), 0u);
    list.Remove(0);
}

} // namespace
