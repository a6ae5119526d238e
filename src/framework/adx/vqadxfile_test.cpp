// vqadxfile_test.cpp -- the audio-kit file object: sizes in sectors, exact reads and seeks,
// open slots, partition members, kit errors, FIFO reads
#include "framework/adx/vqadxfile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "framework/adx/adx_testing.h"
#include "hostsim/kit/adxkit.h"

namespace {

using wztest::AdxTest;
using wztest::Pattern;

// Checks VqAdxFile against files and archives whose bytes come from Pattern, so that data read
// back can be compared with its source. Synchronous requests finish inside the call; asynchronous
// ones move on when VqFileServerUpdate runs, and a started kit read ends after VqAdxSystemUpdate
// has served the kit. Frame moves a streaming read along without either call. The slot count is
// shared by all files, so the slot tests follow it from open to close and back to 0.
class AdxFileTest : public AdxTest {};

TEST_F(AdxFileTest, TheHandleOfAKitLetterReadsWholeSectors)
{
    KitBytes data = Pattern(10000);
    Put("se.bin", data);
    VqFileHandle h("bgm+", "se.bin");
    ASSERT_NE(dynamic_cast<VqAdxFile*>(h.GetFile()), nullptr);
    ASSERT_EQ(h.ReadAll(nullptr, 0, 0), 1);
    // 10000 bytes need 5 sectors, and 5 * 2048 is 10240; the 240 bytes after the data read as
    // zero.
    ASSERT_EQ(h.GetSize(), 10240);
    const uint8_t* b = static_cast<const uint8_t*>(h.GetBuffer());
    EXPECT_EQ(memcmp(b, data.data(), data.size()), 0);
    for (int i = 10000; i < 10240; i++) {
        ASSERT_EQ(b[i], 0) << i;
    }
    EXPECT_EQ(VqAdxGetOpenFileCount(), 0u); // the sync open takes no slot

    // A counted open stays counted while an uncounted one closes.
    auto* counted = new VqAdxFile("bgm+", "se.bin", 0);
    // An asynchronous size request has to open the file first, and that open takes a slot.
    counted->RequestGetSizeAsync();
    VqFileServerUpdate();
    ASSERT_EQ(VqAdxGetOpenFileCount(), 1u);
    ASSERT_TRUE(h.GetFile()->IsOpen());
    h.GetFile()->Close();
    EXPECT_EQ(VqAdxGetOpenFileCount(), 1u);
    delete counted;
    EXPECT_EQ(VqAdxGetOpenFileCount(), 0u);
}

TEST_F(AdxFileTest, AlignedReadsGoStraightToTheCaller)
{
    KitBytes data = Pattern(40960);
    Put("a.bin", data);
    auto* f = new VqAdxFile("bgm+", "a.bin", 0);
    std::vector<uint8_t> buf(20480);
    wztest::LogCapture log;
    // The counters start again here, so the one read they show is this request's: 20480 / 2048 =
    // 10 sectors, with no scratch piece.
    KitTest_ResetStats();
    ASSERT_EQ(f->RequestRead(buf.data(), 0, 20480), 1);
    EXPECT_EQ(log.Text(), "");
    EXPECT_EQ(KitTest_GetStats().reads, 1u);
    EXPECT_EQ(KitTest_GetStats().lastReadSectors, 10);
    EXPECT_EQ(memcmp(buf.data(), data.data(), buf.size()), 0);
    EXPECT_EQ(f->GetKitStatus(), VQADXFILE_READEND);
    delete f;
}

// Reads of any size at any offset give exactly the bytes asked for, and not one byte more.
TEST_F(AdxFileTest, UnalignedReadsAndSeeksGiveTheRightBytesAndStayInTheBuffer)
{
    KitBytes data = Pattern(12288, 3);
    Put("a.bin", data);
    // The flags tell which warnings to expect: for a size or an offset that is not a multiple of
    // 2048. The 2 bytes at 2047 straddle two sectors and give two one-byte pieces, and 6000 + 6288
    // ends exactly at the 12288 bytes of the file.
    struct Case {
        uint32_t offset, size;
        bool sizeWarning, seekWarning;
    } cases[] = {
        {0, 3000, true, false},     {3000, 100, true, true},  {3000, 6000, true, true},   {2047, 2, true, true},
        {4096, 2048, false, false}, {6000, 6288, true, true}, {2048, 8192, false, false},
    };
    for (const Case& c : cases) {
        auto* f = new VqAdxFile("bgm+", "a.bin", 0);
        // The 64 extra bytes keep their 0xA5 unless a read runs over the requested size.
        std::vector<uint8_t> buf(c.size + 64, 0xA5);
        wztest::LogCapture log;
        ASSERT_EQ(f->RequestRead(buf.data(), c.offset, c.size), 1) << c.offset << "+" << c.size;
        EXPECT_EQ(memcmp(buf.data(), data.data() + c.offset, c.size), 0) << c.offset << "+" << c.size;
        for (uint32_t i = c.size; i < buf.size(); i++) {
            ASSERT_EQ(buf[i], 0xA5) << "written past the buffer at " << i << " for " << c.offset << "+" << c.size;
        }
        EXPECT_EQ(log.Contains("VqAdxFile warning: request read size is not sector aligned."), c.sizeWarning);
        EXPECT_EQ(log.Contains("VqAdxFile warning: seeking position is not on a sector boundary."), c.seekWarning);
        delete f;
    }
}

TEST_F(AdxFileTest, ReadsRunAcrossFramesWithTheKitStatuses)
{
    KitBytes data = Pattern(8192);
    Put("a.bin", data);
    auto* f = new VqAdxFile("bgm+", "a.bin", 0);
    std::vector<uint8_t> buf(8192);
    ASSERT_EQ(f->RequestReadAsync(buf.data(), 0, 8192), 1);
    VqFileServerUpdate(); // counted open, size, seek, read started
    EXPECT_TRUE(f->IsBusy());
    EXPECT_EQ(f->GetKitStatus(), VQADXFILE_READING);
    EXPECT_EQ(VqAdxGetOpenFileCount(), 1u);
    VqFileServerUpdate(); // the kit has not been served: still reading
    EXPECT_TRUE(f->IsBusy());
    // The kit finishes the read here, but the file learns of it only at its next poll.
    VqAdxSystemUpdate();
    VqFileServerUpdate();
    EXPECT_FALSE(f->IsBusy());
    EXPECT_FALSE(f->IsError());
    EXPECT_EQ(f->GetKitStatus(), VQADXFILE_READEND);
    EXPECT_EQ(memcmp(buf.data(), data.data(), 8192), 0);
    EXPECT_EQ(f->Close(), 1);
    EXPECT_EQ(f->Close(), 0);
    EXPECT_EQ(VqAdxGetOpenFileCount(), 0u);
    delete f;
}

TEST_F(AdxFileTest, AFullSetOfKitSlotsClosesAnIdleFileAndRetries)
{
    // The limit is set when the system starts, so it is finished and started again with 2 slots.
    VqAdxSystemFinish();
    VqAdxSystemConfig cfg = {};
    cfg.maxOpenFiles = 2;
    VqAdxSystemInit(&cfg, 0);
    Put("a.bin", Pattern(2048));
    auto* a = new VqAdxFile("bgm+", "a.bin", 0);
    auto* b = new VqAdxFile("bgm+", "a.bin", 0);
    std::vector<uint8_t> ba(2048), bb(2048);
    a->RequestReadAsync(ba.data(), 0, 2048);
    b->RequestReadAsync(bb.data(), 0, 2048);
    VqFileServerUpdate();
    ASSERT_EQ(VqAdxGetOpenFileCount(), 2u);

    auto* c = new VqAdxFile("bgm+", "a.bin", 0);
    c->RequestGetSizeAsync();
    VqFileServerUpdate(); // a and b are busy: nothing can be closed
    VqFileServerUpdate();
    EXPECT_FALSE(c->IsOpen());
    EXPECT_TRUE(c->IsBusy());

    VqAdxSystemUpdate(); // the reads end, a and b become idle
    // One pass may only close an idle file and a later one take the freed slot; the bound keeps a
    // failure from hanging the test.
    for (int i = 0; i < 3 && c->IsBusy(); i++) {
        VqFileServerUpdate();
    }
    EXPECT_FALSE(c->IsBusy());
    EXPECT_TRUE(c->IsOpen());
    EXPECT_EQ(c->GetFileSize(), 2048);
    EXPECT_EQ(VqAdxGetOpenFileCount(), 2u);
    EXPECT_NE(a->IsOpen(), b->IsOpen()); // exactly one idle file was closed
    delete a;
    delete b;
    delete c;
    EXPECT_EQ(VqAdxGetOpenFileCount(), 0u);

    // Every slot reserved: the counted open fails at once.
    VqAdxSetReservedFileCount(2);
    auto* d = new VqAdxFile("bgm+", "a.bin", 0);
    d->RequestGetSizeAsync();
    VqFileServerUpdate();
    // 2 slots less 2 reserved leaves none, so the open reports an error on its first pass instead
    // of waiting.
    EXPECT_TRUE(d->IsError());
    EXPECT_EQ(d->GetErrorCode(), VQADXFILE_ERR_OPEN);
    delete d;
}

TEST_F(AdxFileTest, PartitionMembers)
{
    KitBytes m0 = Pattern(3000, 1), m1 = Pattern(4096, 2);
    Put("m.afs", WzAfsBuild({m0, m1}));
    VqAfsPartitionParam p = {4, 2, nullptr};
    auto* pt = new VqAfsPartition("bgm+", "m.afs", &p);
    pt->Load();

    // Still loading: the first step fails with code 10.
    auto* early = new VqAdxFile(pt, 1);
    std::vector<uint8_t> buf(4096);
    early->RequestReadAsync(buf.data(), 0, 4096);
    VqFileServerUpdate();
    EXPECT_TRUE(early->IsError());
    EXPECT_EQ(early->GetErrorCode(), VQADXFILE_ERR_OPEN);
    delete early;

    ASSERT_EQ(pt->LoadSync(), 1);
    auto* f = new VqAdxFile(pt, 1);
    EXPECT_STREQ(f->GetHostPath(), pt->GetHostPath());
    // The read is 1048 bytes from the first sector of the member (2048 - 1000) and 1952 from the
    // second, both through the scratch sector.
    ASSERT_EQ(f->RequestRead(buf.data(), 1000, 3000), 1);
    EXPECT_EQ(memcmp(buf.data(), m1.data() + 1000, 3000), 0);
    delete f;

    // Index -1 is turned down before the kit is asked, and 2 lies one past the last of two
    // members; both end with code 10.
    struct Bad {
        VqAfsPartition* partition;
        int32_t index;
    } bad[] = {{pt, -1}, {pt, 2}};
    for (const Bad& x : bad) {
        auto* g = new VqAdxFile(x.partition, x.index);
        EXPECT_EQ(g->RequestGetSize(), 0) << x.index;
        EXPECT_EQ(g->GetErrorCode(), VQADXFILE_ERR_OPEN) << x.index;
        delete g;
    }
    auto* none = new VqAdxFile(nullptr, 0);
    EXPECT_TRUE(none->IsError());
    EXPECT_EQ(none->GetPartitionId(), -1);
    delete none;
    // Deleted last, because the member files keep a pointer to it.
    delete pt;
}

TEST_F(AdxFileTest, AReadErrorOfTheKitEndsTheRequestWithCode12)
{
    Put("a.bin", Pattern(4096));
    auto* f = new VqAdxFile("bgm+", "a.bin", 0);
    std::vector<uint8_t> buf(4096);
    // With a retry limit of 0 the failed read ends in the kit's error status, which PollRead turns
    // into code 12.
    ADXKit_SetReadRetryLimit(0);
    KitTest_FailReads(true);
    EXPECT_EQ(f->RequestRead(buf.data(), 0, 4096), 0);
    EXPECT_EQ(f->GetErrorCode(), VQADXFILE_ERR_READ);
    EXPECT_EQ(f->GetKitStatus(), VQADXFILE_KIT_ERROR);
    KitTest_FailReads(false);
    delete f;
}

TEST_F(AdxFileTest, FifoReadsStreamTheExactBytesInChunksOfAnySize)
{
    KitBytes data = Pattern(10240, 5);
    Put("a.bin", data);
    // 1000 and 3333 are not whole sectors, and 3333 and 4096 are larger than the 2500-byte ring,
    // so free space limits those chunks.
    for (uint32_t chunk : {1000u, 2048u, 4096u, 3333u}) {
        auto* f = new VqAdxFile("bgm+", "a.bin", 0);
        std::vector<uint8_t> ring(2500), out;
        VqFifoBuffer fifo(ring.data(), uint32_t(ring.size()));
        ASSERT_EQ(f->RequestFifoReadAsync(&fifo, chunk), 1);
        // Goes on after the request has ended until the ring is empty. At 700 bytes a frame, 10240
        // bytes need at least 15 frames, and 200 bounds a stalled stream.
        for (int frame = 0; frame < 200 && (f->IsBusy() || !fifo.IsEmpty()); frame++) {
            Frame();
            uint8_t tmp[700];
            uint32_t n = fifo.Read(tmp, sizeof(tmp));
            out.insert(out.end(), tmp, tmp + n);
        }
        EXPECT_FALSE(f->IsError()) << chunk;
        ASSERT_EQ(out.size(), data.size()) << chunk;
        EXPECT_EQ(memcmp(out.data(), data.data(), data.size()), 0) << chunk;
        delete f;
    }
}

} // namespace
