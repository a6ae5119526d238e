// vqfile_test.cpp -- file objects on real temporary files: sync and per-frame requests, errors, the queue,
// a file kind that waits for its device, and the FIFO ring
#include "framework/file/vqfile.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/file/vqfileserver.h"
#include "framework/file/vqstdfile.h"
#include "framework/prop/prop_testing.h"
#include "testing/testing.h"

namespace {

// Seven and 251 share no factor, so the pattern repeats only every 251 bytes and data read from a
// wrong offset nearby cannot match by chance. Byte 10 is 70, and byte 36 is 252 % 251 = 1.
std::string Bytes(size_t n)
{
    std::string s(n, 0);
    for (size_t i = 0; i < n; i++) {
        s[i] = char(i * 7 % 251);
    }
    return s;
}

// The expected form of one captured warning. Most tests compare the whole log with it, so an extra
// warning fails them as surely as an absent one.
std::string Warn(const std::string& text) { return "00000000/" + text + "\n"; }

// A file server with the letter "t+" on a temporary directory; every heap block is checked for.
class FileTest : public wztest::OwnHeapTest {
protected:
    // The base set-up has to come first because the assignment takes a heap block. TearDown goes
    // the other way round.
    void SetUp() override
    {
        OwnHeapTest::SetUp();
        ASSERT_EQ(VqFileServerCreate(), 1);
        ASSERT_EQ(VqFileServerAssign("t+", VQFS_DEVICE_HOST, m_dir.Path().c_str(), VQFS_MODE_STD), 1);
    }
    // Destroying the server frees the assignments still in its list before the base class tears
    // down. A test that destroys the server itself creates another one, so this call still finds
    // one.
    void TearDown() override
    {
        VqFileServerDestroy();
        OwnHeapTest::TearDown();
    }
    std::string Put(const std::string& name, const std::string& data)
    {
        wztest::WriteFile(m_dir / name, data);
        return m_dir / name;
    }
    // The explicit length matters: Bytes() starts with a zero byte, so a plain C string copy would
    // come out empty. Call it only after a read that made a buffer.
    static std::string Buffer(const VqFileHandle& h)
    {
        return std::string(static_cast<const char*>(h.GetBuffer()), size_t(h.GetSize()));
    }

    wztest::TempDir m_dir;
};

TEST_F(FileTest, ReadAllSync)
{
    std::string data = Bytes(1000);
    std::string path = Put("a.bin", data);
    wztest::LogCapture log(3);
    VqFileHandle h("t+", "a.bin");
    EXPECT_EQ(h.GetMode(), VQFS_MODE_STD);
    EXPECT_EQ(h.ReadAll(nullptr, 0, 0), 1);
    EXPECT_EQ(h.IsError(), 0);
    EXPECT_EQ(h.IsBusy(), 0);
    EXPECT_EQ(h.GetSize(), 1000);
    EXPECT_EQ(Buffer(h), data);
    EXPECT_TRUE(h.GetFile()->IsOpen()); // the synchronous whole-file read leaves it open
    // The whole text is compared, which pins the order open, size, seek, read and also shows that
    // no close line was written.
    EXPECT_EQ(log.Text(), "[" + path + "]\n" + "VQFS: Get size of " + path + " = 1000.\n" + "VQFS: Seek at 0 on " +
                              path + ".\n" + "VQFS: Read 1000 byte on " + path + ".\n");

    // A second read finds the file open and its size known: no open, no size step.
    log.Clear();
    EXPECT_EQ(h.ReadAll(nullptr, 0, 0), 1);
    EXPECT_EQ(log.Text(), "VQFS: Seek at 0 on " + path + ".\n" + "VQFS: Read 1000 byte on " + path + ".\n");
    log.Clear();
    // The size is already known from the first read, so the call succeeds without a file step and
    // the buffer from the last read stays in place.
    EXPECT_EQ(h.GetSizeSync(), 1);
    EXPECT_EQ(log.Text(), "");
    EXPECT_EQ(Buffer(h), data);
}

TEST_F(FileTest, ReadAllAsyncRunsInTheServerUpdate)
{
    std::string data = Bytes(300);
    std::string path = Put("a.bin", data);
    VqFileHandle h("t+", "a.bin");
    wztest::LogCapture log(3);
    EXPECT_EQ(h.ReadAllAsync(nullptr, 0, 0), 1);
    EXPECT_EQ(h.IsBusy(), 1);
    // The request is only queued here. The size stays 0 and the log stays empty until the server
    // update services the file.
    EXPECT_EQ(h.GetSize(), 0);
    EXPECT_EQ(log.Text(), "");
    EXPECT_EQ(VqFileServerUpdate(), 1);
    EXPECT_EQ(h.IsBusy(), 0);
    EXPECT_EQ(h.IsError(), 0);
    EXPECT_EQ(Buffer(h), data);
    EXPECT_FALSE(h.GetFile()->IsOpen()); // closed after an asynchronous whole-file read
    EXPECT_TRUE(log.Contains("VQFS: Read 300 byte on " + path + ".\nVQFS: Close\n"));
}

TEST_F(FileTest, ReadInParts)
{
    std::string data = Bytes(120);
    Put("p.bin", data);
    VqFileHandle h("t+", "p.bin");
    char buf[64];
    memset(buf, '#', sizeof(buf));
    EXPECT_EQ(h.ReadSync(buf, 10, 5), 1);
    EXPECT_EQ(std::string(buf, 5), data.substr(10, 5));
    // The byte after the five requested ones acts as a guard: it must keep its '#'.
    EXPECT_EQ(buf[5], '#');

    // Past the end: limited to the end of the file.
    memset(buf, '#', sizeof(buf));
    wztest::LogCapture log;
    // Offset 100 plus 50 would end at 150 in a file of 120 bytes, so 20 bytes are read. The
    // request still succeeds, and only the warning tells of the cut.
    EXPECT_EQ(h.ReadSync(buf, 100, 50), 1);
    EXPECT_EQ(log.Text(), Warn("read request size is too large. limited to file-end."));
    EXPECT_EQ(std::string(buf, 20), data.substr(100, 20));
    EXPECT_EQ(buf[20], '#');

    // Size 0: up to the end; asynchronous parts wait for the update.
    memset(buf, '#', sizeof(buf));
    EXPECT_EQ(h.ReadAsync(buf, 110, 0), 1);
    // Byte 110 of the pattern is 770 % 251 = 17, so a '#' still in place proves that nothing has
    // been read yet.
    EXPECT_EQ(buf[0], '#');
    VqFileServerUpdate();
    EXPECT_EQ(std::string(buf, 10), data.substr(110, 10));
    EXPECT_EQ(h.GetBuffer(), nullptr); // parts never make a data buffer
}

TEST_F(FileTest, ErrorCodes)
{
    Put("empty.bin", "");
    Put("one.bin", "x");
    // The two cases fail at different steps. The first file cannot be opened, while the empty one
    // opens but has its end at offset 0, so the seek step refuses it.
    const struct {
        const char* device;
        const char* file;
        int32_t code;
        std::string log;
    } cases[] = {
        {"t+", "missing.bin", VQFILE_ERR_OPEN, "VQFS: Read open error " + m_dir.Path() + "/missing.bin (0)\n"},
        {"t+", "empty.bin", VQFILE_ERR_SEEK, Warn("bad seek point.")},
    };
    for (const auto& c : cases) {
        wztest::LogCapture log(3);
        VqFileHandle h(c.device, c.file);
        EXPECT_EQ(h.ReadAll(nullptr, 0, 0), 0) << c.file;
        EXPECT_EQ(h.IsError(), 1);
        EXPECT_EQ(h.GetFile()->GetErrorCode(), c.code) << c.file;
        EXPECT_EQ(h.IsBusy(), 0);
        EXPECT_EQ(h.GetBuffer(), nullptr);
        EXPECT_TRUE(log.Contains(c.log)) << log.Text();
        // Asynchronously the same, after one update.
        EXPECT_EQ(h.ReadAllAsync(nullptr, 0, 0), 1);
        EXPECT_EQ(h.IsError(), 0); // the new request cleared the latch
        VqFileServerUpdate();
        EXPECT_EQ(h.IsError(), 1);
        EXPECT_EQ(h.IsBusy(), 0);
        EXPECT_EQ(h.GetFile()->GetErrorCode(), c.code);
    }

    // An offset at the end of a one-byte file.
    VqFileHandle one("t+", "one.bin");
    char b;
    // The only valid offset in a one-byte file is 0. An offset at the end is refused, unlike a
    // size that runs past the end, which is cut down with a warning.
    EXPECT_EQ(one.ReadSync(&b, 1, 1), 0);
    EXPECT_EQ(one.GetFile()->GetErrorCode(), VQFILE_ERR_SEEK);
    // The latch holds until the next request, which clears it.
    EXPECT_EQ(one.IsError(), 1);
    EXPECT_EQ(one.IsError(), 1);
    EXPECT_EQ(one.ReadSync(&b, 0, 1), 1);
    EXPECT_EQ(one.IsError(), 0);
    EXPECT_EQ(b, 'x');
}

TEST_F(FileTest, QueuedRequestsRunInOrderAndAreDroppedAfterAFailure)
{
    std::string data = Bytes(64);
    Put("q.bin", data);
    VqFileHandle h("t+", "q.bin");
    char a[8], b[8], c[8];
    memset(a, '#', 8);
    memset(b, '#', 8);
    memset(c, '#', 8);
    EXPECT_EQ(h.ReadAsync(a, 0, 8), 1);
    EXPECT_EQ(h.ReadAsync(b, 8, 8), 1);
    VqFileServerUpdate(); // a standard file finishes every request of the queue in one pass
    EXPECT_EQ(std::string(a, 8), data.substr(0, 8));
    EXPECT_EQ(std::string(b, 8), data.substr(8, 8));
    EXPECT_EQ(h.IsBusy(), 0);

    memset(a, '#', 8);
    memset(b, '#', 8);
    EXPECT_EQ(h.ReadAsync(a, 64, 8), 1); // fails: at the end of the file
    EXPECT_EQ(h.ReadAsync(b, 0, 8), 1);
    EXPECT_EQ(h.ReadAsync(c, 0, 8), 1);
    EXPECT_TRUE(h.GetFile()->HasPendingRequests());
    VqFileServerUpdate();
    EXPECT_EQ(h.IsBusy(), 0);
    EXPECT_EQ(h.IsError(), 1);
    EXPECT_FALSE(h.GetFile()->HasPendingRequests());
    // Both later requests were valid by themselves. Byte 0 of the data is 0, so a buffer full of
    // '#' shows that they were dropped and not run after the failure.
    EXPECT_EQ(std::string(b, 8), std::string(8, '#'));
    EXPECT_EQ(std::string(c, 8), std::string(8, '#'));
}

TEST_F(FileTest, RequestsThatCanNeverBeServedFail)
{
    char b[4];
    {
        // A letter that is not assigned: the file object exists, failed, and out of the server's list.
        wztest::LogCapture log;
        VqFileHandle h("zz+", "f");
        // MakePath finds the '+' at index 2 and looks up "ZZ", which has no entry, so it logs the
        // first line and returns -1. The second line then reports that the file object could not
        // be set up.
        EXPECT_EQ(log.Text(), Warn("Assign is not found.") + Warn("Creating VqFile was failed."));
        ASSERT_NE(h.GetFile(), nullptr);
        EXPECT_EQ(h.GetFile()->GetRunState(), VQFILE_RUN_NONE);
        EXPECT_EQ(h.IsError(), 1);
        EXPECT_EQ(h.ReadAll(nullptr, 0, 0), 0);
        EXPECT_EQ(h.GetFile()->GetErrorCode(), VQFILE_ERR_NOT_SERVED);
        // The asynchronous request is refused at once instead of being queued. No update would
        // ever reach this file, so a queued request would leave it busy for good.
        EXPECT_EQ(h.ReadAllAsync(nullptr, 0, 0), 0);
        EXPECT_EQ(h.IsBusy(), 0);
        EXPECT_EQ(h.IsError(), 1);
        EXPECT_EQ(h.ReadSync(b, 0, 4), 0);
        EXPECT_EQ(h.GetSizeSync(), 0);
        EXPECT_EQ(h.GetSize(), 0);
    }
    {
        wztest::LogCapture log;
        // The letter has 17 characters before the '+', one more than allowed. Here no file object
        // is made at all, so the handle itself has to answer: error yes, busy no, reads refused.
        VqFileHandle h("abcdefghijklmnopq+", "f");
        EXPECT_EQ(log.Text(), Warn("Device letter is too long."));
        EXPECT_EQ(h.GetFile(), nullptr);
        EXPECT_EQ(h.IsError(), 1);
        EXPECT_EQ(h.ReadAll(nullptr, 0, 0), 0);
        EXPECT_EQ(h.IsBusy(), 0);
    }
    {
        // The server goes away under an open file: the file stops being served.
        Put("s.bin", "abcd");
        VqFileHandle h("t+", "s.bin");
        EXPECT_EQ(h.ReadAllAsync(nullptr, 0, 0), 1);
        // The request from the line above is still waiting. The server's destructor calls
        // LoseServer on each listed file, which ends the request with an error, while the file
        // object itself lives on in the handle.
        VqFileServerDestroy();
        EXPECT_EQ(h.GetFile()->GetRunState(), VQFILE_RUN_NONE);
        EXPECT_EQ(h.IsBusy(), 0);
        EXPECT_EQ(h.IsError(), 1);
        EXPECT_EQ(h.ReadSync(b, 0, 4), 0);
        EXPECT_EQ(h.GetFile()->GetErrorCode(), VQFILE_ERR_NOT_SERVED);
        EXPECT_EQ(h.IsBusy(), 0);
        // The handle goes out of scope only after this line, so its file is released while a new
        // server exists that never had it in its list.
        VqFileServerCreate();
    }
    VqFileServerDestroy();
    wztest::LogCapture log;
    VqFileHandle none("t+", "f");
    EXPECT_EQ(log.Text(), Warn("File server does not exist."));
    EXPECT_EQ(none.GetFile(), nullptr);
    EXPECT_EQ(none.IsError(), 1);
    // Leaves a server for TearDown to destroy. It has no letters, since assignments belong to the
    // server that was destroyed.
    VqFileServerCreate();
}

TEST_F(FileTest, PathWithoutALetter)
{
    wztest::ScopedSysRoot root;
    ASSERT_EQ(wztest::FileExists(root.Path()), true);
    wztest::WriteFile(root.Path() + "/f.txt", "rooted");
    wztest::LogCapture log;
    // An empty device text has no '+', so MakePath takes the letterless way: "" and "f.txt" become
    // "/f.txt", which is then put under the system root. The device kind 0 checked below is what
    // MakePath returns for such a path.
    VqFileHandle h("", "f.txt");
    EXPECT_EQ(log.Text(), Warn("caution: no device name."));
    EXPECT_EQ(h.ReadAll(nullptr, 0, 0), 1);
    EXPECT_EQ(Buffer(h), "rooted");
    EXPECT_EQ(h.GetFile()->GetDeviceKind(), 0);
}

TEST_F(FileTest, ShortReadIsAnError)
{
    Put("shrink.bin", Bytes(100));
    VqFileHandle h("t+", "shrink.bin");
    EXPECT_EQ(h.GetSizeSync(), 1);
    EXPECT_EQ(h.GetSize(), 100);
    EXPECT_EQ(h.GetFile()->Close(), 1);
    Put("shrink.bin", Bytes(10)); // cut short while closed; the size stays known
    wztest::LogCapture log;
    // The remembered size makes this a request for 100 bytes, and the file now gives 10. With the
    // size already known no new size step runs, so the difference comes out only in the read
    // itself.
    EXPECT_EQ(h.ReadAll(nullptr, 0, 0), 0);
    EXPECT_EQ(h.GetFile()->GetErrorCode(), VQFILE_ERR_READ);
    EXPECT_TRUE(log.Contains("VQFS: Short read 10 of 100 byte on "));
}

TEST_F(FileTest, BufferFromAGivenHeapAndCloseIdleFile)
{
    Put("a.bin", Bytes(50));
    Put("b.bin", Bytes(60));
    std::vector<uint8_t> area(1 << 16);
    // The heap and its memory are declared outside the inner block because the handles free their
    // buffers into it when they go out of scope. The count of used blocks is checked only after
    // that.
    VqHeap other(area.data(), uint32_t(area.size()), 16);
    {
        VqFileHandle a("t+", "a.bin");
        VqFileHandle b("t+", "b.bin");
        EXPECT_EQ(a.ReadAll(&other, 0, 0), 1);
        auto* p = static_cast<uint8_t*>(a.GetBuffer());
        EXPECT_TRUE(p >= area.data() && p < area.data() + area.size());
        EXPECT_EQ(b.ReadAll(nullptr, 0, 0), 1);
        EXPECT_EQ(VqFileServerGet()->GetFirstFile(), b.GetFile()); // newest first

        // Each call closes one file, starting at the head of the list. So b goes first, then a,
        // and the third call returns 0 because neither file has anything left to close.
        EXPECT_EQ(VqFileServerGet()->CloseIdleFile(), 1);
        EXPECT_FALSE(b.GetFile()->IsOpen());
        EXPECT_TRUE(a.GetFile()->IsOpen());
        EXPECT_EQ(VqFileServerGet()->CloseIdleFile(), 1);
        EXPECT_FALSE(a.GetFile()->IsOpen());
        EXPECT_EQ(VqFileServerGet()->CloseIdleFile(), 0);
        // Closed files open again for the next request.
        EXPECT_EQ(a.ReadAll(&other, 0, 0), 1);
        EXPECT_EQ(std::string(static_cast<char*>(a.GetBuffer()), 50), Bytes(50));
    }
    VqHeapInfo info;
    other.GetInfo(&info);
    // Two whole-file reads took buffers from this heap, so a count of 0 shows that the first
    // buffer was given back as well as the second.
    EXPECT_EQ(info.usedCount, 0u);
}

TEST_F(FileTest, WriteAndFifoStepsAreNotImplemented)
{
    Put("w.bin", "data");
    VqFileHandle h("t+", "w.bin");
    wztest::LogCapture log;
    EXPECT_EQ(h.WriteSync("x", 0, 1), 1);
    EXPECT_EQ(log.Text(),
              Warn("VqStdFile::_execWriteOpenLow(): not yet...") + Warn("VqStdFile::_execWriteLow(): not yet..."));
    EXPECT_EQ(wztest::ReadFile(m_dir / "w.bin"), "data");

    log.Clear();
    uint8_t ring[16];
    VqFifoBuffer fifo(ring, sizeof(ring));
    EXPECT_EQ(h.FifoReadAsync(&fifo, 32), 1);
    VqFileServerUpdate();
    EXPECT_EQ(h.IsError(), 0);
    EXPECT_EQ(log.Text(), Warn("VqStdFile::_execFIFOReadLow(): not yet..."));
    auto* staging = static_cast<uint32_t*>(h.GetBuffer());
    ASSERT_NE(staging, nullptr);
    EXPECT_EQ(staging[0], 4u);
    EXPECT_EQ(staging[2], 32u);
    EXPECT_EQ(staging[3], uint32_t(reinterpret_cast<uintptr_t>(&fifo)));
    EXPECT_EQ(VqHeapGetBlockSize(staging) >= 32 + VQFILE_FIFO_STAGING_EXTRA, true);
}

// A file kind whose every step waits for its device for a number of passes, recording the steps.
class WaitingFile : public VqFile {
public:
    // The name goes through the letter "t+", so a server with that letter must exist. The wait
    // count is the number of passes in which each step answers "not yet": with 2, a step finishes
    // in its third pass.
    WaitingFile(std::string content, int32_t waits)
        : VqFile("t+", "device"), m_content(std::move(content)), m_waits(waits)
    {
    }
    // Recorded but without a wait, so closing adds no pass to the count that the test checks.
    int Close() override
    {
        m_calls += "close ";
        SetOpen(false);
        return 1;
    }
    // The step protocol: 0 means not finished, call again in a later pass, and 1 means done. The
    // open state is set only with the 1, so a file still waiting does not count as open.
    int _execReadOpenLow() override
    {
        if (!Wait("open")) {
            return 0;
        }
        SetOpen(true);
        return 1;
    }
    int _execGetSizeLow() override
    {
        if (!Wait("size")) {
            return 0;
        }
        // Once stored, the size is kept for later requests, which is why the second request of the
        // test records no "size" step.
        SetFileSize(int32_t(m_content.size()));
        return 1;
    }
    int _execSeekLow() override
    {
        if (!Wait("seek")) {
            return 0;
        }
        m_pos = StepArgs().offset;
        return 1;
    }
    int _execReadLow() override
    {
        if (!Wait("read")) {
            return 0;
        }
        // Depends on the seek step having set m_pos before. The copy checks no range itself, so
        // the test must stay inside the content: its part read covers bytes 30 to 39 of 40.
        memcpy(StepArgs().data, m_content.data() + m_pos, StepArgs().size);
        return 1;
    }
    int _execWriteOpenLow() override { return Wait("wopen"); }
    int _execWriteLow() override { return Wait("write"); }
    int _execFIFOReadLow() override { return Wait("fifo"); }
    // The synchronous steps share the waiting code, so they too can answer 0, and the caller has
    // to repeat them until they answer 1.
    int _execReadOpenSyncLow() override { return _execReadOpenLow(); }
    int _execWriteOpenSyncLow() override { return _execWriteOpenLow(); }
    int _execGetSizeSyncLow() override { return _execGetSizeLow(); }
    int _execReadSyncLow() override { return _execReadLow(); }
    int _execWriteSyncLow() override { return _execWriteLow(); }
    int _execSeekSyncLow() override { return _execSeekLow(); }

    std::string m_calls;

private:
    // With two waits the state goes 0, 1, 2 and the third call returns 1. The name is recorded
    // only at state 0, once for each step. This relies on the base class setting the state back to
    // 0 between steps; otherwise later steps would neither wait nor be recorded.
    int Wait(const char* name)
    {
        if (StepState() == 0) {
            m_calls += std::string(name) + " ";
        }
        if (StepState() < m_waits) {
            StepState()++;
            return 0;
        }
        return 1;
    }

    std::string m_content;
    int32_t m_waits;
    uint32_t m_pos = 0;
};

TEST_F(FileTest, AFileThatWaitsTakesSeveralFrames)
{
    WaitingFile f(Bytes(40), 2);
    EXPECT_EQ(f.RequestReadAllAsync(nullptr, 0, 0), 1);
    // Four steps of three passes each, every finished step handing over to the next in its pass.
    for (int pass = 1; pass <= 8; pass++) {
        VqFileServerUpdate();
        EXPECT_TRUE(f.IsBusy()) << pass;
    }
    // Open ends in pass 3 and the size step makes its first try in that same pass. The four steps
    // therefore end in passes 3, 5, 7 and 9, not 12.
    VqFileServerUpdate();
    EXPECT_FALSE(f.IsBusy());
    EXPECT_FALSE(f.IsError());
    EXPECT_EQ(f.m_calls, "open size seek read close ");
    EXPECT_EQ(std::string(static_cast<char*>(f.GetBuffer()), 40), Bytes(40));

    // The synchronous form drives the same waits to the end inside the call.
    f.m_calls.clear();
    char part[10];
    EXPECT_EQ(f.RequestRead(part, 30, 10), 1);
    // The asynchronous read closed the file, so it is opened again, but the size is still known.
    // Reading a part leaves the file open, so no "close" follows.
    EXPECT_EQ(f.m_calls, "open seek read ");
    EXPECT_EQ(std::string(part, 10), Bytes(40).substr(30));
    EXPECT_EQ(f.RequestWrite("x", 0, 1), 1);
    EXPECT_EQ(f.m_calls, "open seek read wopen write ");
}

TEST(VqFifoBuffer, Ring)
{
    uint8_t mem[8];
    VqFifoBuffer fifo(mem, 8);
    EXPECT_EQ(fifo.GetTag(), VQ_TAG_BASE);
    EXPECT_EQ(fifo.GetFreeSize(), 8u);
    EXPECT_EQ(fifo.GetDataSize(), 0u);
    const char* first = "ABCDEFGHIJ";
    // Ten bytes offered to a ring of eight: the first eight are taken and the count says so. Every
    // byte of the memory is usable, so a full ring and an empty one are told apart without a spare
    // byte.
    EXPECT_EQ(fifo.Write(first, 10), 8u);
    EXPECT_EQ(fifo.GetFreeSize(), 0u);
    EXPECT_EQ(fifo.GetDataSize(), 8u);
    EXPECT_EQ(fifo.Write("z", 1), 0u);
    char out[16] = {};
    EXPECT_EQ(fifo.Read(out, 3), 3u);
    EXPECT_EQ(std::string(out, 3), "ABC");
    EXPECT_EQ(fifo.Write("12345", 5), 3u); // wraps around the end
    EXPECT_EQ(fifo.GetFreeSize(), 0u);
    EXPECT_EQ(fifo.Read(out, 16), 8u);
    // After the first read, D to H sit at indexes 3 to 7 and "123" went into indexes 0 to 2.
    // Reading from index 3 around the end gives them back in the order written.
    EXPECT_EQ(std::string(out, 8), "DEFGH123");
    EXPECT_TRUE(fifo.IsEmpty());
    EXPECT_EQ(fifo.Read(out, 1), 0u);
    // The total is 3 + 8 = 11. It keeps counting past the ring size and does not wrap with the
    // position.
    EXPECT_EQ(fifo.GetReadTotal(), 11u);
    EXPECT_EQ(fifo.Write("", 0), 0u);

    // Without memory the ring takes and gives nothing, whatever size it was told.
    VqFifoBuffer none(nullptr, 8);
    EXPECT_EQ(none.Write("abc", 3), 0u);
    EXPECT_EQ(none.Read(out, 3), 0u);
}

} // namespace
