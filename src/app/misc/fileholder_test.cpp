// fileholder_test.cpp -- file and data-bank holders, whole-file loads, InflateBlock with real zlib
#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <memory>
#include <string>
#include <vector>

#include "app/misc/fileholder.h"
#include "resource/databank.h"
#include "testing/testing.h"
#include "tools/databank/banktestkit.h"

namespace {

// Exercises the file and bank holders, the whole-file loader and block inflation on real files, a
// bank drive built in the test and real zlib streams. The holder tests compare the process's open
// descriptors, or the bank's loaded state, before and after a holder goes. The loader tests also
// read the log on stderr, since LoadFile returns no size. The inflation cases use blocks cut to an
// exact length and guard bytes behind the output.
int OpenFdCount()
{
    int n = 0;
    if (DIR* d = opendir("/proc/self/fd")) {
        while (readdir(d) != nullptr) {
            // The count includes the dot entries and the descriptor opendir itself holds, so only
            // differences between two calls mean anything.
            n++;
        }
        closedir(d);
    }
    return n;
}

TEST(FilePtr, OpenClosesTheHeldFileFirstEvenWhenTheNewOneFails)
{
    wztest::TempDir dir;
    wztest::WriteFile(dir / "a.txt", "abc");
    const int before = OpenFdCount();
    {
        CFilePtr f;
        EXPECT_EQ(f.IsOpen(), 0);
        EXPECT_EQ(f.Close(), 0);
        ASSERT_EQ(f.Open((dir / "a.txt").c_str(), "r"), 1);
        EXPECT_EQ(f.IsOpen(), 1);
        EXPECT_EQ(fgetc(f.Get()), 'a');
        EXPECT_EQ(OpenFdCount(), before + 1);

        // The failed open must bring the count back to its start: the old file is closed before
        // the new one is tried, so a caller cannot go on reading it after a failure.
        EXPECT_EQ(f.Open((dir / "missing.txt").c_str(), "r"), 0);
        EXPECT_EQ(f.IsOpen(), 0);
        EXPECT_EQ(f.Get(), nullptr);
        EXPECT_EQ(OpenFdCount(), before);

        ASSERT_EQ(f.Open((dir / "b.txt").c_str(), "w"), 1);
        fputs("xyz", f.Get());
        EXPECT_EQ(f.Close(), 0);
        EXPECT_EQ(f.Close(), 0); // nothing left to close
    }
    EXPECT_EQ(wztest::ReadFile(dir / "b.txt"), "xyz");
    {
        CFilePtr g;
        g.Open((dir / "a.txt").c_str(), "r");
    } // the destructor closes
    EXPECT_EQ(OpenFdCount(), before);
}

TEST(DataBankRef, TwoHoldersKeepTheBankUntilBothAreGone)
{
    // The holder keeps only the pointer to the name, so the name must live at least as long as
    // both holders.
    static const char kBank[] = "quiz_common";
    wzbank::Drive drive;
    drive.AddBank(kBank, 0).Add("quiz_common/VBD/a", "VBDA", {1, 2, 3, 4});
    wzbank::TestBanks banks(drive);
    auto first = std::make_unique<CDataBankRef>(kBank);
    EXPECT_EQ(first->IsLoaded(), 0); // queued, not yet read
    DataBankMgr_Flush();
    {
        CDataBankRef second(kBank);
        DataBankMgr_Flush();
        EXPECT_EQ(second.IsLoaded(), 1);
    }
    EXPECT_EQ(first->IsLoaded(), 1);
    // The second holder's release left the bank loaded because this one still had its request.
    // Dropping the last request unloads it without another flush.
    first.reset();
    EXPECT_EQ(DataBankMgr_IsLoaded(kBank), 0);
}

TEST(LoadFile, WholeFilesEmptyAndMissing)
{
    wztest::TempDir dir;
    std::string data(5000, 0);
    for (size_t i = 0; i < data.size(); i++) {
        // The pattern contains zero bytes, the first one at index 0, so the comparison has to pass
        // the length explicitly. LoadFile adds no terminator.
        data[i] = char(i * 7);
    }
    wztest::WriteFile(dir / "data.bin", data);
    wztest::WriteFile(dir / "empty.bin", "");

    testing::internal::CaptureStderr();
    std::unique_ptr<char[]> buf(WzMisc::LoadFile((dir / "data.bin").c_str()));
    std::string err = testing::internal::GetCapturedStderr();
    ASSERT_NE(buf, nullptr);
    EXPECT_EQ(std::string(buf.get(), data.size()), data);
    EXPECT_NE(err.find("size:5000"), std::string::npos) << err;

    testing::internal::CaptureStderr();
    EXPECT_EQ(WzMisc::LoadFile((dir / "empty.bin").c_str()), nullptr);
    err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("size:0"), std::string::npos) << err;

    testing::internal::CaptureStderr();
    EXPECT_EQ(WzMisc::LoadFile((dir / "missing.bin").c_str()), nullptr);
    // Both failures return null, but an empty file is opened and logs its size of 0, while a
    // missing one fails before anything is logged.
    err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("size:"), std::string::npos) << err;
}

TEST(FileExists, ReadableFilesOnly)
{
    wztest::TempDir dir;
    wztest::WriteFile(dir / "r.txt", "x");
    EXPECT_EQ(WzMisc::FileExists((dir / "r.txt").c_str()), 1);
    EXPECT_EQ(WzMisc::FileExists((dir / "none.txt").c_str()), 0);
    chmod((dir / "r.txt").c_str(), 0);
    if (geteuid() != 0) { // root reads everything
        EXPECT_EQ(WzMisc::FileExists((dir / "r.txt").c_str()), 0);
    }
}

// A compressed image block of exactly the given length (so that reading past it is caught).
std::vector<uint8_t> MakeBlock(uint64_t n, const std::vector<uint8_t>& stream, size_t keep)
{
    // A block is an eight-byte count, lowest byte first, followed by the zlib stream: 4096 is
    // stored as 0x00, 0x10 and six zeros. A keep below 8 cuts into the count itself.
    std::vector<uint8_t> block(8 + stream.size());
    for (int i = 0; i < 8; i++) {
        block[size_t(i)] = uint8_t(n >> (8 * i));
    }
    std::copy(stream.begin(), stream.end(), block.begin() + 8);
    block.resize(keep);
    block.shrink_to_fit();
    return block;
}

TEST(InflateBlock, RealZlibStreamsAndHostileBlocks)
{
    std::vector<uint8_t> image(4096);
    for (size_t i = 0; i < image.size(); i++) {
        image[i] = uint8_t((i * i) >> 3);
    }
    uLongf zlen = compressBound(uLong(image.size()));
    std::vector<uint8_t> stream(zlen);
    ASSERT_EQ(compress2(stream.data(), &zlen, image.data(), uLong(image.size()), 9), Z_OK);
    // compress2 sets zlen to the length really used. Without this cut the unused tail of the
    // buffer would count as part of the stream.
    stream.resize(zlen);
    const uint64_t n = image.size();
    const size_t whole = 8 + stream.size();

    EXPECT_EQ(WzMisc::GetInflatedSize(nullptr), 0u);
    EXPECT_EQ(WzMisc::GetInflatedSize(MakeBlock(n, stream, whole).data()), n + 16);

    std::vector<uint8_t> corrupt = MakeBlock(n, stream, whole);
    // The changed byte lies in the middle of the stream, behind the count, so the output size is
    // still computed correctly and the stream alone is bad.
    corrupt[8 + stream.size() / 2] ^= 0x55;

    struct Case {
        const char* what;
        std::vector<uint8_t> block;
        // Two rows need an explicit size. A five-byte block has no full count to read, and a count
        // of 1 << 40 would make the test allocate that much. The latter must still succeed, as the
        // stream fits the 4112 bytes offered.
        uint64_t outSize; // 0: GetInflatedSize
        int32_t want;
    } cases[] = {
        {"truncated stream", MakeBlock(n, stream, whole - stream.size() / 2), 0, 0},
        {"header only", MakeBlock(n, stream, 8), 0, 0},
        {"shorter than the header", MakeBlock(n, stream, 5), n + 16, 0},
        {"corrupted stream", corrupt, 0, 0},
        {"output too small", MakeBlock(n, stream, whole), n - 1, 0},
        {"count larger than the block", MakeBlock(uint64_t(1) << 40, stream, whole), n + 16, 1},
        {"good block", MakeBlock(n, stream, whole), 0, 1},
    };
    for (Case& c : cases) {
        const uint64_t outSize = c.outSize != 0 ? c.outSize : WzMisc::GetInflatedSize(c.block.data());
        // Four guard bytes follow the stated size. They are checked for failing cases too, since a
        // bad stream may write some output before it is rejected.
        std::vector<uint8_t> out(size_t(outSize) + 4, 0xEE);
        EXPECT_EQ(WzMisc::InflateBlock(c.block.data(), c.block.size(), out.data(), outSize), c.want) << c.what;
        for (size_t i = size_t(outSize); i < out.size(); i++) {
            ASSERT_EQ(out[i], 0xEE) << c.what;
        }
        if (c.want == 1) {
            EXPECT_TRUE(std::equal(image.begin(), image.end(), out.begin())) << c.what;
        }
    }
    uint8_t out[16];
    EXPECT_EQ(WzMisc::InflateBlock(nullptr, 100, out, sizeof out), 0);
}

} // namespace
