// memoryback_test.cpp -- freed memory goes back to the system once the banks changed and no load
// waits, and only then; what is in use keeps its bytes
#include "program/memoryback.h"

#include <gtest/gtest.h>

#include <cstring>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include "framework/heap/vqheap.h"
#include "program/myapp.h"
#include "tools/databank/banktestkit.h"

namespace {

// The share of the block's whole pages that are resident.
double Resident(const void* p, size_t bytes)
{
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    const uintptr_t from = (reinterpret_cast<uintptr_t>(p) + page - 1) / page * page;
    const uintptr_t to = (reinterpret_cast<uintptr_t>(p) + bytes) / page * page;
    std::vector<unsigned char> pages((to - from) / page);
    if (pages.empty() || mincore(reinterpret_cast<void*>(from), to - from, pages.data()) != 0) {
        return -1;
    }
    size_t n = 0;
    for (unsigned char r : pages) {
        n += r & 1u;
    }
    return double(n) / double(pages.size());
}

class MemoryBackTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (App_GetMainHeap() == nullptr) {
            App_CreateMainHeap();
        }
        VqHeapSetCurrent(App_GetMainHeap());
        MemoryBack_Reset();
    }
    void TearDown() override { MemoryBack_Reset(); }

    // A 4 MiB block written whole and freed, beside a small one still in use.
    void* FreedBlock()
    {
        void* big = App_GetMainHeap()->Alloc(kBig, 0);
        EXPECT_NE(big, nullptr);
        std::memset(big, 0xA5, kBig);
        App_GetMainHeap()->Free(big, 0);
        EXPECT_GT(Resident(big, kBig), 0.9);
        return big;
    }

    static constexpr uint32_t kBig = 4u << 20;
};

TEST_F(MemoryBackTest, FreedPagesGoBackOnceTheBanksChangeAndNoLoadWaits)
{
    wzbank::Drive d;
    d.AddBank("title", 3).Add("title/VBD/scene", "VBDA", {1, 2, 3, 4, 5, 6, 7, 8});
    wzbank::TestBanks banks(d);
    auto* kept = static_cast<uint8_t*>(App_GetMainHeap()->Alloc(64 << 10, 0));
    ASSERT_NE(kept, nullptr);
    std::memset(kept, 0x5C, 64 << 10);

    // The first frame gives back what the start freed.
    void* big = FreedBlock();
    EXPECT_TRUE(MemoryBack_Frame());
    EXPECT_EQ(Resident(big, kBig), 0.0);

    // The same banks: what was freed since stays until they change.
    big = FreedBlock();
    EXPECT_FALSE(MemoryBack_Frame());
    EXPECT_GT(Resident(big, kBig), 0.9);

    // A load asked for waits in the queue: nothing goes back while it runs, all once it is done.
    const uint32_t before = MemoryBack_BankSignature();
    DataBankMgr_ReqLoad("title", 0, 0);
    for (int32_t frame = 0; frame < 100 && !DataBankMgr_IsLoaded("title"); frame++) {
        EXPECT_FALSE(MemoryBack_Frame()) << frame;
        DataBankMgr_Process();
        VqFileServerUpdate();
    }
    ASSERT_EQ(DataBankMgr_IsLoaded("title"), 1);
    EXPECT_NE(MemoryBack_BankSignature(), before);
    big = FreedBlock();
    EXPECT_TRUE(MemoryBack_Frame());
    EXPECT_EQ(Resident(big, kBig), 0.0);
    EXPECT_FALSE(MemoryBack_Frame());

    // A bank freed changes them too; the block in use keeps its bytes all along.
    big = FreedBlock();
    DataBankMgr_ReqFree("title", 0);
    DataBankMgr_Flush();
    DataBankMgr_CollectGarbage();
    EXPECT_TRUE(MemoryBack_Frame());
    EXPECT_EQ(Resident(big, kBig), 0.0);
    for (int i = 0; i < (64 << 10); i++) {
        ASSERT_EQ(kept[i], 0x5C) << i;
    }
    App_GetMainHeap()->Free(kept, 0);
}

// The boot's groups: the first reads a file into a buffer and lets it go, the second keeps a block
// it has not written yet.
void* g_pKeptByBoot = nullptr;
constexpr uint32_t kBootFile = 8u << 20;
constexpr uint32_t kBootKept = 2u << 20;

TEST_F(MemoryBackTest, ABootGroupsBlockTakesNoTouchedPagesOfWhatTheGroupsBeforeFreed)
{
    const AppBootStep steps[] = {
        {"file",
         [] {
             void* file = App_GetMainHeap()->Alloc(kBootFile, 0);
             ASSERT_NE(file, nullptr);
             std::memset(file, 0xA5, kBootFile);
             App_GetMainHeap()->Free(file, 0);
         }},
        {"kept", [] { g_pKeptByBoot = App_GetMainHeap()->Alloc(kBootKept, 0); }},
    };
    App_RunBootSteps(steps, 2);
    ASSERT_NE(g_pKeptByBoot, nullptr);
    EXPECT_EQ(Resident(g_pKeptByBoot, kBootKept), 0.0) << "the freed buffer's pages went back before it";
    App_GetMainHeap()->Free(g_pKeptByBoot, 0);
}

} // namespace
