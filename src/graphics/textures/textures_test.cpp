// textures_test.cpp -- texture units, the deferred upload queue and texture objects without a GL
// context (names stay 0; the queue, counts, lists and reference counts are the same as on a display)
#include <gtest/gtest.h>

#include <algorithm>

#include "graphics/hyframe.h"
#include "graphics/hytexture.h"
#include "tools/dds/ddswriter.h"

namespace {

// A 4 by 4 and an 8 by 8 image differ in width, so the tests can tell from GetWidth which image a
// unit was uploaded from.
DdsBytes Image(uint32_t w, uint32_t h, uint32_t levels = 1)
{
    DdsSpec s;
    s.width = w;
    s.height = h;
    s.levels = levels;
    s.format = DdsMaskRow(7);
    return DdsWrite(s);
}

class TexturesTest : public ::testing::Test {
protected:
    // A fatal failure here makes gtest skip the test body, so no test runs without both the object
    // manager and the texture system.
    void SetUp() override
    {
        ASSERT_EQ(HyObjManagerCreate(nullptr), 1);
        ASSERT_EQ(HyTexSystemCreate(nullptr), 1);
    }
    // gtest calls this after the test body has returned, so units owned by locals are already gone
    // when the count is checked. The count is read before the system is destroyed. A test that
    // destroys the system itself has to create one again before it ends.
    void TearDown() override
    {
        HyObjManagerDestroy();
        EXPECT_EQ(HyTexSystem_GetUnitCount(), 0) << "every unit released";
        HyTexSystemDestroy();
    }
    static HyTexSystem* Sys() { return HyTexSystemGet(); }
};

} // namespace

TEST_F(TexturesTest, CreationKindsByTopByte)
{
    struct Case {
        uint32_t kind;
        bool hasTexture;
        uint32_t target;
    };
    // The top byte of the kind picks the way of creation, and the unit keeps the whole value, low
    // bits included. 0xF3 is the odd one: it makes no GL texture, yet the unit still counts as
    // created and uploaded.
    const Case cases[] = {
        {0xF2000000u, true, 0x0DE1}, {0xF3000000u, false, 0},     {0xF5000014u, true, 0x0DE1},
        {0xF6000000u, true, 0x0DE1}, {0xF7000000u, true, 0x0DE1}, {0xF8000000u, true, 0x0DE1},
        {0xF9000015u, true, 0x8513},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        // The entry starts with nonzero junk, so words[0] reading 0 afterwards proves that
        // creating a texture writes to the caller's entry.
        jbTexListEntry info = {99, {9, 9, 9}};
        HyTexUnit u(Sys(), &info, 64, 32, c.kind, nullptr, 0);
        EXPECT_EQ(u.GetTag(), HY_TAG_HTXU);
        EXPECT_FALSE(u.IsFailed());
        EXPECT_TRUE(u.IsUploaded());
        EXPECT_EQ(u.m_uFlags & HYTEXUNIT_CREATED, HYTEXUNIT_CREATED);
        EXPECT_EQ(u.m_uKind, c.kind);
        EXPECT_EQ(u.m_pGLTexture != nullptr, c.hasTexture);
        if (c.hasTexture) {
            EXPECT_EQ(u.m_pGLTexture->m_uTarget, c.target);
            EXPECT_EQ(u.GetWidth(), 64u);
            EXPECT_EQ(u.GetHeight(), 32u);
            EXPECT_EQ(info.words[0], 0u);
        }
        // The unit of the previous round was destroyed at the end of its scope, so the count stays
        // at 1 instead of growing with each case.
        EXPECT_EQ(HyTexSystem_GetUnitCount(), 1);
    }
    // Any other top byte means DDS data: none given fails the unit.
    HyTexUnit bad(Sys(), nullptr, 4, 4, 0x2002, nullptr, 0);
    EXPECT_TRUE(bad.IsFailed());
}

// Pending units queue from oldest to newest and the upload takes the oldest, while
// HyTexSystem_GetUnit counts from the newest. An uploaded unit moves to the front of a second
// list, headed by m_pUploaded.
TEST_F(TexturesTest, DeferredUnitsUploadInOrderOnePerFrame)
{
    HyTexSystemSetDeferred(1);
    const DdsBytes a = Image(4, 4), b = Image(8, 8), c = Image(16, 16);
    jbTexListEntry ia{}, ib{}, ic{};
    auto* ua = new HyTexUnit(Sys(), a.data(), uint32_t(a.size()), &ia);
    auto* ub = new HyTexUnit(Sys(), b.data(), uint32_t(b.size()), &ib);
    auto* uc = new HyTexUnit(Sys(), c.data(), uint32_t(c.size()), &ic);
    for (HyTexUnit* u : {ua, ub, uc}) {
        EXPECT_TRUE(u->IsPending());
        EXPECT_FALSE(u->IsUploaded());
        EXPECT_NE(u->m_pOwnedData, nullptr) << "keepCopy is on at creation";
        EXPECT_EQ(u->GetWidth(), 0u) << "no size before the upload";
    }
    EXPECT_EQ(HyTexSystemHasPending(), 1);
    EXPECT_EQ(HyTexSystem_GetUnit(0), uc) << "newest first";
    EXPECT_EQ(HyTexSystem_GetUnit(2), ua);
    EXPECT_EQ(HyTexSystem_GetUnit(3), nullptr);
    EXPECT_EQ(HyTexUnit_Next(uc, 0), ub);

    const HyTexUnit* order[] = {ua, ub, uc};
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        EXPECT_EQ(HyTexSystemUploadOne(), 1);
        for (int k = 0; k < 3; ++k) {
            // After frame 0 only ua is uploaded, after frame 1 ua and ub, after frame 2 all three.
            EXPECT_EQ(order[k]->IsUploaded(), k <= frame);
        }
        EXPECT_EQ(Sys()->m_pUploaded, order[frame]);
    }
    EXPECT_EQ(uc->GetWidth(), 16u);
    EXPECT_EQ(uc->m_pOwnedData, nullptr) << "the copy goes with the upload";
    EXPECT_EQ(HyTexSystemHasPending(), 0);
    // An empty queue is not an error: the call still returns 1, so the result can't be used to
    // detect that work was done. HyTexSystemHasPending tells that.
    EXPECT_EQ(HyTexSystemUploadOne(), 1);
    // The uploaded list reads uc, ub, ua at this point. Taking out the middle one must join uc to
    // ua and leave the head alone.
    delete ub; // leaves the uploaded list
    EXPECT_EQ(Sys()->m_pUploaded, uc);
    EXPECT_EQ(Sys()->m_pUploaded->m_pNext, ua);
    delete ua;
    delete uc;
    EXPECT_EQ(Sys()->m_pUploaded, nullptr);
}

// Deletes a unit from the middle and then from the old end of the queue, checking that the
// neighbours are relinked. In the pending queue m_pNext leads to the newer unit, whereas in the
// uploaded list it leads to the one uploaded before.
TEST_F(TexturesTest, UnitDestroyedWhilePendingNeverUploads)
{
    HyTexSystemSetDeferred(1);
    const DdsBytes a = Image(4, 4);
    auto* first = new HyTexUnit(Sys(), a.data(), uint32_t(a.size()), nullptr);
    auto* middle = new HyTexUnit(Sys(), a.data(), uint32_t(a.size()), nullptr);
    auto* last = new HyTexUnit(Sys(), a.data(), uint32_t(a.size()), nullptr);
    delete middle;
    EXPECT_EQ(first->m_pNext, last);
    EXPECT_EQ(last->m_pPrev, first);
    delete first;
    EXPECT_EQ(Sys()->m_pOldest, last);
    EXPECT_EQ(HyTexSystemUploadAll(), 1);
    EXPECT_TRUE(last->IsUploaded());
    // Both ends have to be cleared when the last pending unit leaves, or the next unit queued
    // would be linked to one no longer in the queue.
    EXPECT_EQ(Sys()->m_pOldest, nullptr);
    EXPECT_EQ(Sys()->m_pNewest, nullptr);
    delete last;
}

// With the copy switched off the unit holds only the caller's pointer, so that buffer must stay
// alive and in place until the upload. Here data is declared before u and therefore outlives it.
TEST_F(TexturesTest, WithoutKeepCopyTheCallersDataIsReadAtUpload)
{
    HyTexSystemSetDeferred(1);
    HyTexSystemSetKeepCopy(0);
    DdsBytes data = Image(4, 4);
    HyTexUnit u(Sys(), data.data(), uint32_t(data.size()), nullptr);
    EXPECT_EQ(u.m_pOwnedData, nullptr);
    EXPECT_EQ(u.m_pPendingData, data.data());
    // The DDS width sits 12 bytes into the header, after the 4-byte magic, so byte 16 is its low
    // byte and the width goes from 4 to 2. The narrower image still fits in the size given at
    // creation.
    data[16] = 2; // the caller changes the width before the upload
    u.Upload();
    EXPECT_EQ(u.GetWidth(), 2u);
}

TEST_F(TexturesTest, RejectedDataFailsTheUnitDeferredOrNot)
{
    DdsBytes bad = Image(4, 4);
    // Byte 88 is the low byte of the DDS pixel format's bit count: 4 bytes of magic plus 84 into
    // the header. The changed count no longer gives a format that is accepted.
    bad[88] = 24;
    // The data is checked in the constructor even when the upload is deferred, so a rejected unit
    // reports failure at once and never enters the queue.
    for (int deferred : {0, 1}) {
        SCOPED_TRACE(deferred);
        HyTexSystemSetDeferred(deferred);
        HyTexUnit u(Sys(), bad.data(), uint32_t(bad.size()), nullptr);
        EXPECT_TRUE(u.IsFailed());
        EXPECT_FALSE(u.IsPending());
        const DdsBytes good = Image(4, 4);
        HyTexUnit shortOne(Sys(), good.data(), uint32_t(good.size() - 4), nullptr);
        EXPECT_TRUE(shortOne.IsFailed());
    }
}

TEST_F(TexturesTest, UpdateReturnsTheReuploadsResult)
{
    const DdsBytes a = Image(4, 4), b = Image(4, 4);
    DdsBytes bad = Image(4, 4);
    bad[88] = 24;
    HyTexUnit u(Sys(), a.data(), uint32_t(a.size()), nullptr);
    jbTexListEntry info{};
    EXPECT_EQ(u.Update(&info, b.data(), uint32_t(b.size())), 1);
    EXPECT_EQ(u.Update(&info, bad.data(), uint32_t(bad.size())), 0);
    // A unit of kind 0xF3 has no GL texture to fill, so Update returns 0 although the data is
    // good.
    HyTexUnit none(Sys(), nullptr, 4, 4, 0xF3000000u, nullptr, 0);
    EXPECT_EQ(none.Update(&info, b.data(), uint32_t(b.size())), 0);
}

TEST_F(TexturesTest, SetsFromContainers)
{
    const DdsBytes a = Image(4, 4), b = Image(8, 8), c = Image(16, 16);
    {
        HyTexture bare(a.data(), uint32_t(a.size()));
        EXPECT_FALSE(bare.IsUnusable());
        EXPECT_EQ(bare.GetTag(), HY_TAG_HTEX);
        EXPECT_EQ(bare.GetCount(), 1);
        EXPECT_EQ(bare.m_uFlags & HYTEX_LOADED, HYTEX_LOADED);
        EXPECT_EQ(bare.GetTexList()->count, 1);
    }
    struct Case {
        const char* name;
        DdsBytes image;
        int32_t count;
        bool unusable;
    };
    // The count comes from the archive header once an image chunk is found: three announced with
    // one present gives 3 and an unusable set. With no image chunk at all it stays 0, even though
    // the header says 2. An announced count of zero or less gives an empty set that is still
    // usable; 0x8001 is -32767 as a signed 16-bit number.
    const Case cases[] = {
        {"PVMH of three", DdsConcat({DdsArchiveHeader("PVMH", 3), DdsWrapPVRT(a), DdsWrapPVRT(b), DdsWrapPVRT(c)}), 3,
         false},
        {"DDM with index and skipped chunks",
         DdsConcat({DdsArchiveHeader("DDM ", 2), DdsPlainChunk("DSFN", 6), DdsPlainChunk("GBIX", 8), DdsWrapDSCK(a),
                    DdsWrapDSCK(b)}),
         2, false},
        {"GBIX then one image", DdsConcat({DdsPlainChunk("GBIX", 8), DdsWrapPVRT(c)}), 1, false},
        {"DSCK alone", DdsWrapDSCK(b), 1, false},
        {"unknown first tag", DdsPlainChunk("ABCD", 8), 0, true},
        {"archive of 0", DdsArchiveHeader("PVMH", 0), 0, false},
        {"PVMH of a negative count", DdsArchiveHeader("PVMH", 0x8001), 0, false},
        {"archive without image chunks", DdsConcat({DdsArchiveHeader("PVMH", 2), DdsPlainChunk("GBIX", 8)}), 0, true},
        {"archive counting more images than it has", DdsConcat({DdsArchiveHeader("PVMH", 3), DdsWrapPVRT(a)}), 3, true},
        {"unknown chunk among images",
         DdsConcat({DdsArchiveHeader("PVMH", 2), DdsWrapPVRT(a), DdsPlainChunk("XXXX", 4)}), 2, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        HyTexture set(k.image.data(), uint32_t(k.image.size()));
        EXPECT_EQ(set.IsUnusable(), k.unusable);
        EXPECT_EQ(set.GetCount(), k.count);
        // An unusable set may have a count larger than the units it really got, so its slots are
        // not checked.
        if (!k.unusable) {
            for (int32_t i = 0; i < k.count; ++i) {
                EXPECT_NE(set.GetUnit(i), nullptr);
            }
        }
    }
    const DdsBytes three = DdsConcat({DdsArchiveHeader("PVMH", 3), DdsWrapPVRT(a), DdsWrapPVRT(b), DdsWrapPVRT(c)});
    HyTexture set(three.data(), uint32_t(three.size()));
    EXPECT_EQ(set.GetUnit(0)->GetWidth(), 4u) << "chunk order";
    EXPECT_EQ(set.GetUnit(1)->GetWidth(), 8u);
    EXPECT_EQ(set.GetUnit(2)->GetWidth(), 16u);
    // The walk never leaves the block: the same archive cut inside its last image.
    HyTexture cut(three.data(), uint32_t(three.size() - 8));
    EXPECT_TRUE(cut.IsUnusable());
    HyTexture cutHeader(three.data(), 11);
    EXPECT_TRUE(cutHeader.IsUnusable());
    // A header chunk whose length (near 2^32) would bring the walk back to itself ends it.
    DdsBytes wraps = DdsConcat({DdsArchiveHeader("DDM ", 1), DdsWrapDSCK(a)});
    // Little-endian 0xFFFFFFF8. Adding the 8 bytes of the chunk's tag and length gives 2^32, which
    // is 0 in 32 bits, so an unchecked step would land on the same chunk again.
    const uint8_t length[4] = {0xF8, 0xFF, 0xFF, 0xFF};
    std::copy(length, length + 4, wraps.begin() + 4);
    HyTexture loop(wraps.data(), uint32_t(wraps.size()));
    EXPECT_TRUE(loop.IsUnusable());
}

TEST_F(TexturesTest, TextureTablesPickUnitsOfSets)
{
    std::vector<DdsBytes> images;
    std::vector<DdsBytes> chunks = {DdsArchiveHeader("PVMH", 6)};
    for (uint32_t i = 0; i < 6; ++i) {
        // Widths run 4, 8, 16, 4, 8, 16 and so repeat within the set, which is why the checks
        // below compare unit pointers instead of widths.
        images.push_back(Image(4u << (i % 3), 4));
        chunks.push_back(DdsWrapPVRT(images.back()));
    }
    const DdsBytes six = DdsConcat(chunks);
    HyTexture deflt(six.data(), uint32_t(six.size()));
    HyTexture s0(six.data(), uint32_t(six.size())), s1(six.data(), uint32_t(six.size())),
        s2(six.data(), uint32_t(six.size()));
    HyTexture* sets[] = {&s0, &s1, &s2};

    // A plain entry is an index into the default set, so 5 means its unit 5. An entry with 01 in
    // the top byte names a set in the next byte and a unit in the low part: 0x01020003 is unit 3
    // of sets[2].
    const DdsBytes t = DdsTextureTable({5, 0x01020003u});
    HyTexture picked(t.data(), uint32_t(t.size()), &deflt, sets, 3);
    ASSERT_FALSE(picked.IsUnusable());
    ASSERT_EQ(picked.GetCount(), 2);
    EXPECT_EQ(picked.GetUnit(0), deflt.GetUnit(5));
    EXPECT_EQ(picked.GetUnit(1), s2.GetUnit(3));
    // One reference belongs to the default set and one to the picked set. Tables share units and
    // do not create new ones.
    EXPECT_EQ(deflt.GetUnit(5)->m_iRefCount, 2);

    HyTexture twoSets(t.data(), uint32_t(t.size()), &deflt, sets, 2);
    EXPECT_EQ(twoSets.GetUnit(1), s0.GetUnit(0)) << "a set past the array: unit 0 of set 0";
    HyTexture* withNull[] = {&s0, nullptr, nullptr};
    HyTexture nullSet(t.data(), uint32_t(t.size()), &deflt, withNull, 3);
    EXPECT_EQ(nullSet.GetUnit(1), s0.GetUnit(0));

    struct Case {
        const char* name;
        DdsBytes table;
        uint32_t cut;
        bool withDefault, withSets;
        bool unusable;
        int32_t count;
    };
    // A bad index or a missing source set is found while entries are resolved, after the count is
    // set, so these cases keep a count of 1. A block that is cut short, has the wrong tag or comes
    // with no set at all fails earlier with 0. Seven entries against a default set of six, without
    // other sets, give an empty but usable set.
    const Case cases[] = {
        {"index past the default set", DdsTextureTable({6}), 0, true, true, true, 1},
        {"set entry without a sets array", DdsTextureTable({0x01000000u}), 0, true, false, true, 1},
        {"default entry without a default set", DdsTextureTable({1}), 0, false, true, true, 1},
        {"no set at all", DdsTextureTable({1}), 0, false, false, true, 0},
        {"not HTTB", DdsPlainChunk("HTTX", 8), 0, true, true, true, 0},
        {"empty table", DdsTextureTable({}), 0, true, true, false, 0},
        {"default set too small, no sets", DdsTextureTable({0, 1, 2, 3, 4, 5, 0}), 0, true, false, false, 0},
        {"entries past the block", DdsTextureTable({1, 2}), 4, true, true, true, 0},
        {"table offset past the block", DdsTextureTable({1}), 8, true, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HyTexture set(c.table.data(), uint32_t(c.table.size() - c.cut), c.withDefault ? &deflt : nullptr,
                      c.withSets ? sets : nullptr, c.withSets ? 3 : 0);
        EXPECT_EQ(set.IsUnusable(), c.unusable);
        EXPECT_EQ(set.GetCount(), c.count);
    }
}

// A unit lives as long as someone holds a reference. Deleting the set drops one from each of its
// units, which frees unit 0 but leaves unit 1 to the single texture.
TEST_F(TexturesTest, UnitsSharedWithASingleTextureOutliveTheSet)
{
    const DdsBytes a = Image(4, 4), b = Image(8, 8);
    const DdsBytes two = DdsConcat({DdsArchiveHeader("PVMH", 2), DdsWrapPVRT(a), DdsWrapPVRT(b)});
    auto* set = new HyTexture(two.data(), uint32_t(two.size()));
    HyTexUnit* unit = set->GetUnit(1);
    auto* single = new HyTexSetFile(set, 1);
    EXPECT_FALSE(single->IsUnusable());
    EXPECT_EQ(unit->m_iRefCount, 2);
    EXPECT_EQ(HyTexSystem_GetUnitCount(), 2);
    delete set;
    EXPECT_EQ(HyTexSystem_GetUnitCount(), 1) << "unit 0 went with the set";
    EXPECT_EQ(unit->m_iRefCount, 1);
    EXPECT_EQ(unit->GetWidth(), 8u);
    delete single;
    EXPECT_EQ(HyTexSystem_GetUnitCount(), 0);

    HyTexture other(two.data(), uint32_t(two.size()));
    // The set has units 0 and 1, so index 2 is the first one past the end.
    HyTexSetFile past(&other, 2);
    EXPECT_TRUE(past.IsUnusable());
    EXPECT_EQ(past.GetUnit(), nullptr);
}

TEST_F(TexturesTest, SingleTextures)
{
    HyTexSetFile target(64, 32, HYTEX_FORMAT_TARGET, nullptr);
    EXPECT_FALSE(target.IsUnusable());
    EXPECT_EQ(target.GetTag(), HY_TAG_HTSF);
    EXPECT_EQ(target.m_iListCount, 1);
    // The list points into the object itself, so the pointer is valid only as long as this object
    // exists.
    EXPECT_EQ(target.m_pListEntries, &target.m_entry);
    EXPECT_EQ(target.m_uFlags & HYTEX_LOADED, HYTEX_LOADED);
    EXPECT_EQ(target.GetUnit()->m_iRefCount, 1);
    EXPECT_EQ(target.Bind(0), 1);

    const DdsBytes a = Image(4, 4);
    const DdsBytes wrapped = DdsWrapDSCK(a);
    HyTexSetFile image(wrapped.data(), uint32_t(wrapped.size()));
    EXPECT_FALSE(image.IsUnusable());
    EXPECT_EQ(image.m_iListCount, 0);
    EXPECT_EQ(image.GetUnit()->GetWidth(), 4u);

    HyTexSetFile text(4, 4, 0x2002, a.data(), uint32_t(a.size())); // text images come as DDS files
    EXPECT_FALSE(text.IsUnusable());
    // 64 bytes can't hold even the magic and the header of a DDS file, which take 128.
    HyTexSetFile garbage(4, 4, 0x2002, a.data(), 64);
    EXPECT_TRUE(garbage.IsUnusable());
    EXPECT_EQ(garbage.GetUnit(), nullptr);
    EXPECT_EQ(garbage.Bind(0), 0);
    EXPECT_EQ(garbage.GetGLName(), 0u);
    // The three are those of target, image and text. The failed texture released its unit during
    // construction.
    EXPECT_EQ(HyTexSystem_GetUnitCount(), 3);

    HyTexSystem* s = HyTexSystemGet();
    HyTexSystemDestroy();
    HyTexSetFile noSystem(4, 4, HYTEX_FORMAT_TARGET, nullptr);
    EXPECT_TRUE(noSystem.IsUnusable());
    HyTexSetFile noSystemImage(a.data(), uint32_t(a.size()));
    EXPECT_TRUE(noSystemImage.IsUnusable());
    (void)s;
    // TearDown expects a system to be there, and the textures above are destroyed after this call.
    HyTexSystemCreate(nullptr);
}

TEST_F(TexturesTest, SetsFromSingleTexturesAndAssignments)
{
    const DdsBytes a = Image(4, 4), b = Image(8, 8);
    HyTexSetFile fa(a.data(), uint32_t(a.size())), fb(b.data(), uint32_t(b.size()));
    HyTexSetFile empty;
    HyTexSetFile* objects[] = {&fa, &fb};
    HyTexture set(objects, 2);
    ASSERT_FALSE(set.IsUnusable());
    EXPECT_EQ(set.GetUnit(0), fa.GetUnit());
    EXPECT_EQ(fa.GetUnit()->m_iRefCount, 2);

    HyTexSetFile* holed[] = {&fa, &empty};
    HyTexture withHole(holed, 2);
    EXPECT_TRUE(withHole.IsUnusable()) << "an object without a unit";
    EXPECT_EQ(withHole.GetCount(), 0);

    // Slot 0 gives up fa's unit and takes fb's, which is then held by fb itself and by both slots,
    // making 3. fa's unit falls back to 1, which also shows that the failed withHole kept no
    // reference.
    EXPECT_EQ(HyTexSetAssign(&set, &fb, 0), 1);
    EXPECT_EQ(set.GetUnit(0), fb.GetUnit());
    EXPECT_EQ(fb.GetUnit()->m_iRefCount, 3);
    EXPECT_EQ(fa.GetUnit()->m_iRefCount, 1);
    EXPECT_EQ(HyTexSetAssign(&set, &fb, 0), 1) << "the same unit again changes nothing";
    EXPECT_EQ(fb.GetUnit()->m_iRefCount, 3);
    // An index out of range is refused and leaves the set usable. An object without a unit,
    // assigned to a valid index below, makes the whole set unusable.
    EXPECT_EQ(HyTexSetAssign(&set, &fb, 2), 0);
    EXPECT_EQ(HyTexSetAssign(&set, &fb, -1), 0);
    EXPECT_FALSE(set.IsUnusable());
    EXPECT_EQ(HyTexSetAssign(&set, &empty, 1), 0);
    EXPECT_TRUE(set.IsUnusable());
}

TEST_F(TexturesTest, BindTexListWaitsForPendingUnits)
{
    HyTexSystemSetDeferred(1);
    const DdsBytes a = Image(4, 4), b = Image(8, 8);
    const DdsBytes two = DdsConcat({DdsArchiveHeader("PVMH", 2), DdsWrapPVRT(a), DdsWrapPVRT(b)});
    HyTexture set(two.data(), uint32_t(two.size()));
    ASSERT_EQ(set.GetCount(), 2);
    set.GetUnit(0)->Upload();
    // Binding copies the name from the unit's GL texture into the set's list, and without a
    // context that name would be 0 and the copy could not be seen.
    set.GetUnit(0)->m_pGLTexture->GetInfo()->name = 41; // stands for a GL name
    HyTexListEntry(set.GetTexList(), 1)->name = 0;
    // Binding succeeds while units are still pending; IsAllLoaded has to be asked separately, and
    // turns true only with a bind made after the last upload.
    EXPECT_EQ(HyBindTexList(&set), 1);
    EXPECT_FALSE(set.IsAllLoaded());
    EXPECT_EQ(HyTexListEntry(set.GetTexList(), 0)->name, 41u);
    EXPECT_EQ(HyTexListEntry(set.GetTexList(), 1)->name, 0u) << "a pending unit's entry keeps what it held";
    jbTexList* current = nullptr;
    jbGetCurrentTexList(&current);
    EXPECT_EQ(current, set.GetTexList());
    HyTexSystemUploadAll();
    EXPECT_EQ(HyBindTexList(&set), 1);
    EXPECT_TRUE(set.IsAllLoaded());
    HyTexture none;
    EXPECT_EQ(HyBindTexList(&none), 0);
    // The current list belongs to set, which is destroyed at the end of this test, so the global
    // pointer must be cleared first.
    jbSetCurrentTexList(nullptr);
}

// Destroying the system detaches live units and frees their copied data, but the unit objects
// remain their owner's to delete, which must work without a system.
TEST_F(TexturesTest, DestroyingTheSystemWithLiveUnitsFreesTheirCopies)
{
    HyTexSystemSetDeferred(1);
    const DdsBytes a = Image(4, 4);
    auto* u = new HyTexUnit(Sys(), a.data(), uint32_t(a.size()), nullptr);
    EXPECT_EQ(HyTexSystemDestroy(), 1);
    EXPECT_EQ(u->m_pSystem, nullptr);
    EXPECT_EQ(u->m_pOwnedData, nullptr);
    delete u;
    EXPECT_EQ(HyTexSystemDestroy(), 0);
    HyTexSystemCreate(nullptr);
    EXPECT_EQ(HyTexSystemCreate(nullptr), 0) << "one system";
}
