// archivereg_test.cpp -- the archive file-name registry over the data-bank names
#include "resource/archivereg.h"

#include <gtest/gtest.h>

#include "framework/adx/vqadx.h"
#include "framework/adx/vqadxfile.h"
#include "tools/databank/banktestkit.h"

namespace {

TEST(ArchiveRegistry, NamesOfDataAfsAreTheBankNamesCaseAndAll)
{
    wzbank::Drive d;
    d.AddBank("common", 0);
    d.AddBank("Title", 3);
    wzbank::TestBanks banks(d);
    EXPECT_EQ(ArchiveRegistry_Create(), nullptr); // made now
    EXPECT_EQ(ArchiveRegistry_GetCount(1), 2);
    EXPECT_EQ(ArchiveRegistry_Find(1, "Title"), -1); // no list until installed
    ArchiveRegistry_InstallNames();
    EXPECT_EQ(ArchiveRegistry_IsReady(), 1);
    EXPECT_EQ(ArchiveRegistry_Find(1, "Title"), 1);
    EXPECT_EQ(ArchiveRegistry_Find(1, "title"), -1); // unlike DataBankMgr_FindBank
    EXPECT_EQ(DataBankMgr_FindBank("title"), 1);
    EXPECT_EQ(ArchiveRegistry_Find(0, "common"), -1);
    EXPECT_EQ(ArchiveRegistry_GetCount(0), 0);
    // No archive handles: every open is null.
    EXPECT_EQ(ArchiveRegistry_OpenByName(1, "Title"), nullptr);
    EXPECT_EQ(ArchiveRegistry_OpenByIndex(1, 2), nullptr);
    CArchiveRegistry* r = ArchiveRegistry_Create();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->GetTag(), VQ_TAG_BASE);
    // With a handle: indexes 0 to count - 1 open, by the global functions and by the registry's
    // own; another registry opens through its own handles only.
    VqAfsPartition archive(nullptr, nullptr, nullptr);
    ArchiveRegistry_SetHandle(1, &archive);
    const struct {
        VqAdxFile* file;
        int32_t index;
    } kOpened[] = {{ArchiveRegistry_OpenByName(1, "Title"), 1}, {r->OpenByIndex(1, 0), 0}};
    for (const auto& o : kOpened) {
        ASSERT_NE(o.file, nullptr);
        EXPECT_EQ(o.file->GetMemberIndex(), o.index);
        delete o.file;
    }
    EXPECT_EQ(ArchiveRegistry_OpenByIndex(1, 2), nullptr);
    EXPECT_EQ(r->OpenByName(1, "title"), nullptr);
    EXPECT_EQ(CArchiveRegistry().OpenByIndex(1, 0), nullptr);
    ArchiveRegistry_SetHandle(1, nullptr);
    ArchiveRegistry_Destroy();
    EXPECT_EQ(ArchiveRegistry_IsReady(), 0);
    EXPECT_EQ(ArchiveRegistry_Find(1, "Title"), -1);
}

} // namespace
