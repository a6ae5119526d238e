// animtexture_test.cpp -- the DDS level plan (levels, sizes, formats, refusals), texture packs' walk
// and the texture objects' sizes, without GL
#include "anim/objects/animtexture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "anim/core/dataset.h"
#include "tools/anim/animwriter.h"
#include "tools/dds/ddswriter.h"

#include <GL/gl.h>
#include <GL/glext.h>

namespace {

// These tests build DDS images in memory, sometimes spoil single words of them with Put32, and
// check how they are planned, walked, uploaded and loaded. The plan tests give image bytes
// straight to AnimTex_PlanDds. The pack tests wrap the same images in DSCK chunks behind an
// archive header, and the object tests put a Record head in front and go through create, load and
// delete. Only the object tests need the Anim heap, which their fixture opens and closes around
// each one. No GL context is made, so results are checked through plans, sizes and return values.
void Put32(DdsBytes& b, uint32_t at, uint32_t v) { std::memcpy(b.data() + at, &v, 4); }

// A resource record (kind, data size, data offset 16, flags) around data.
std::vector<uint8_t> Record(const char* kind, const DdsBytes& data)
{
    // The zero fill also gives the flags word and the upper three bytes of the offset word, so
    // setting byte 8 alone writes 16 as a little-endian word.
    std::vector<uint8_t> r(16, 0);
    std::memcpy(r.data(), kind, 4);
    const auto n = static_cast<uint32_t>(data.size());
    std::memcpy(r.data() + 4, &n, 4);
    r[8] = 16;
    r.insert(r.end(), data.begin(), data.end());
    return r;
}

TEST(AnimDdsPlanTest, CompressedChainStopsBelowOneBlockAndReturnsTheHeaderCount)
{
    DdsSpec spec;
    spec.width = spec.height = 8;
    // Four levels of an 8x8 image are 8, 4, 2 and 1 pixels wide. The last two are smaller than a
    // 4x4 block, so the plan keeps two while headerLevels still reports four.
    spec.levels = 4;
    spec.format = DdsCompressed("DXT1");
    const DdsBytes dds = DdsWrite(spec);
    AnimDdsPlan p;
    ASSERT_EQ(AnimTex_PlanDds(dds.data(), uint32_t(dds.size()), &p), 1);
    EXPECT_EQ(p.headerLevels, 4);
    ASSERT_EQ(p.levels, 2);
    EXPECT_EQ(p.compressedFormat, uint32_t(GL_COMPRESSED_RGBA_S3TC_DXT1_EXT));
    EXPECT_EQ(p.level[0].width, 8);
    EXPECT_EQ(p.level[0].bytes, 32u); // four blocks of 8 bytes
    // Pixel data starts after the 4-byte magic and the 124-byte DDS header.
    EXPECT_EQ(p.level[0].offset, 128u);
    EXPECT_EQ(p.level[1].width, 4);
    EXPECT_EQ(p.level[1].bytes, 8u);
    // 128 plus the 32 bytes of level 0; compressed levels follow each other without a gap.
    EXPECT_EQ(p.level[1].offset, 160u);

    spec.levels = 1; // no mip-map count flag: one level
    spec.format = DdsCompressed("DXT5");
    const DdsBytes one = DdsWrite(spec);
    ASSERT_EQ(AnimTex_PlanDds(one.data(), uint32_t(one.size()), &p), 1);
    EXPECT_EQ(p.headerLevels, 1);
    EXPECT_EQ(p.levels, 1);
    // DXT5 blocks take 16 bytes, so the four blocks of an 8x8 image take 64.
    EXPECT_EQ(p.level[0].bytes, 64u);
}

TEST(AnimDdsPlanTest, PlainLevelsGoDownToOnePixelWithPaddedSteps)
{
    DdsSpec spec;
    spec.width = 8;
    spec.height = 2;
    spec.levels = 4;
    spec.format = DdsMaskRow(1); // 8-bit alpha: 2x1 and 1x1 levels are padded to 4 bytes
    const DdsBytes dds = DdsWrite(spec);
    AnimDdsPlan p;
    ASSERT_EQ(AnimTex_PlanDds(dds.data(), uint32_t(dds.size()), &p), 1);
    ASSERT_EQ(p.levels, 4);
    // The bytes column is the unpadded size, while the offset moves on by the padded one: the 2x1
    // level holds 2 bytes at 148, yet the next level starts at 152 and not at 150.
    const struct {
        int w, h;
        uint32_t offset, bytes;
    } want[] = {{8, 2, 128, 16}, {4, 1, 144, 4}, {2, 1, 148, 2}, {1, 1, 152, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(p.level[i].width, want[i].w) << i;
        EXPECT_EQ(p.level[i].height, want[i].h) << i;
        EXPECT_EQ(p.level[i].offset, want[i].offset) << i;
        EXPECT_EQ(p.level[i].bytes, want[i].bytes) << i;
    }
}

TEST(AnimDdsPlanTest, EachMaskRowGivesItsFormats)
{
    // The table's rows: internal format, format, type.
    const uint32_t want[12][3] = {
        {GL_RGB, GL_RGB, GL_UNSIGNED_BYTE_3_3_2},          {GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE},
        {GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5},         {GL_RGB, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV},
        {GL_RGBA, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV}, {GL_RGBA, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV},
        {GL_RGB, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV},  {GL_RGBA, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV},
        {GL_RGB, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV},    {GL_RGBA, GL_BGRA, GL_UNSIGNED_INT_2_10_10_10_REV},
        {GL_LUMINANCE8, GL_LUMINANCE, GL_UNSIGNED_BYTE},   {GL_LUMINANCE8_ALPHA8, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE},
    };
    // The row number picks both the writer's masks and the expected formats, so the order of want
    // must stay that of DdsMaskRow.
    for (int row = 0; row < 12; ++row) {
        DdsSpec spec;
        spec.format = DdsMaskRow(row);
        const DdsBytes dds = DdsWrite(spec);
        AnimDdsPlan p;
        ASSERT_EQ(AnimTex_PlanDds(dds.data(), uint32_t(dds.size()), &p), 1) << row;
        // Zero here marks a plain image, for which internalFormat, format and type apply instead.
        EXPECT_EQ(p.compressedFormat, 0u) << row;
        EXPECT_EQ(p.internalFormat, want[row][0]) << row;
        EXPECT_EQ(p.format, want[row][1]) << row;
        EXPECT_EQ(p.type, want[row][2]) << row;
    }
}

TEST(AnimDdsPlanTest, RefusedImagesAndTheFlagsWord)
{
    DdsSpec spec;
    spec.format = DdsMaskRow(8);
    // The masks of row 8 stay as they are; only the bit count differs from an accepted image.
    spec.format.bits = 24; // 24-bit plain: refused
    DdsBytes bad = DdsWrite(spec);
    EXPECT_EQ(AnimTex_PlanDds(bad.data(), uint32_t(bad.size()), nullptr), 0);
    // A refusal is 0 from the plan but -1 from the upload, where 0 means success.
    EXPECT_EQ(AnimTex_UploadDds(bad.data(), uint32_t(bad.size()), nullptr, nullptr), -1);

    spec.format = DdsCompressed("DXT2"); // unknown FourCC
    bad = DdsWrite(spec);
    EXPECT_EQ(AnimTex_PlanDds(bad.data(), uint32_t(bad.size()), nullptr), 0);

    spec.format = DdsMaskRow(7);
    DdsBytes flags5 = DdsWrite(spec);
    // Offset 80 is the pixel format's flags word in the file and 84 its FourCC, both counted with
    // the 4-byte magic.
    Put32(flags5, 80, 5);          // FourCC and alpha bits: not exactly 4, so the plain path by the masks
    Put32(flags5, 84, 0x31545844); // "DXT1" in the FourCC word changes nothing
    AnimDdsPlan p;
    ASSERT_EQ(AnimTex_PlanDds(flags5.data(), uint32_t(flags5.size()), &p), 1);
    EXPECT_EQ(p.compressedFormat, 0u);
    EXPECT_EQ(p.type, uint32_t(GL_UNSIGNED_INT_8_8_8_8_REV));

    spec.width = spec.height = 8;
    spec.levels = 4;
    const DdsBytes full = DdsWrite(spec);
    // At 4 bytes a pixel the levels take 256, 64, 16 and 4 bytes, so cutting 4 bytes removes the
    // whole 1x1 level. The image is then refused instead of planned with three levels.
    EXPECT_EQ(AnimTex_PlanDds(full.data(), uint32_t(full.size()) - 4, nullptr), 0); // last level short
    EXPECT_EQ(AnimTex_PlanDds(full.data(), 100, nullptr), 0);                       // header short
}

TEST(AnimDdsPlanTest, AtMostThirtyTwoLevelsAreSent)
{
    DdsSpec spec;
    spec.width = spec.height = 1;
    // More levels than the plan's array can hold, and far more than a 1x1 image has sizes for:
    // each further level stays 1x1 and takes 4 bytes.
    spec.levels = 40;
    spec.format = DdsMaskRow(7);
    const DdsBytes dds = DdsWrite(spec);
    AnimDdsPlan p;
    ASSERT_EQ(AnimTex_PlanDds(dds.data(), uint32_t(dds.size()), &p), 1);
    // The header's count is reported uncapped, so it must not be used as a bound for the level
    // array.
    EXPECT_EQ(p.headerLevels, 40);
    EXPECT_EQ(p.levels, ANIMDDS_MAX_LEVELS);
    EXPECT_EQ(p.level[31].offset, 128u + 31 * 4);
}

struct Seen {
    std::vector<std::pair<int32_t, DdsBytes>> images;
};

// The walk's callback: user is the Seen to append to. The bytes are copied, so the checks after
// the walk do not depend on the pointer it was given.
void Collect(int32_t i, const void* image, uint32_t bytes, void* user)
{
    const auto* p = static_cast<const uint8_t*>(image);
    static_cast<Seen*>(user)->images.push_back({i, DdsBytes(p, p + bytes)});
}

TEST(AnimTexPackTest, DsckChunksAreTheTexturesOtherTagsAreSkippedAndTheWalkStaysInside)
{
    DdsSpec a;
    a.width = 8;
    a.height = 4;
    DdsSpec b;
    b.width = 16;
    b.height = 2;
    const DdsBytes ia = DdsWrite(a), ib = DdsWrite(b);
    const DdsBytes pack =
        DdsConcat({DdsArchiveHeader("DDM ", 2), DdsWrapDSCK(ia), DdsPlainChunk("GBIX", 8), DdsWrapDSCK(ib)});
    Seen seen;
    // The GBIX chunk between the images takes no index, so the second image arrives as number 1.
    EXPECT_EQ(AnimTexPack_Walk(pack.data(), uint32_t(pack.size()), Collect, &seen), 2);
    ASSERT_EQ(seen.images.size(), 2u);
    EXPECT_EQ(seen.images[0].first, 0);
    EXPECT_TRUE(std::equal(ia.begin(), ia.end(), seen.images[0].second.begin()));
    EXPECT_EQ(seen.images[1].first, 1);
    EXPECT_TRUE(std::equal(ib.begin(), ib.end(), seen.images[1].second.begin()));

    // A count of 5 over two images ends with the data; a chunk size past the end stops the walk.
    DdsBytes more = DdsConcat({DdsArchiveHeader("DDM ", 5), DdsWrapDSCK(ia), DdsWrapDSCK(ib)});
    // The return value is the number of images found, not the header's count, and a null callback
    // is allowed for counting alone.
    EXPECT_EQ(AnimTexPack_Walk(more.data(), uint32_t(more.size()), nullptr, nullptr), 2);
    // Offset 16 is the first chunk, right behind the archive header, and its size word is 4 bytes
    // in. Added to 16 in 32 bits this size would wrap to 0, so the case also covers an overflowing
    // end. Both images are lost, since the walk cannot step over the first.
    Put32(more, 16 + 4, 0xFFFFFFF0u);
    EXPECT_EQ(AnimTexPack_Walk(more.data(), uint32_t(more.size()), nullptr, nullptr), 0);

    const DdsBytes pvmh = DdsArchiveHeader("PVMH", 3);
    // The count can be read from a PVMH header although the walk refuses that archive; a bare DDS
    // image has no count and gives -1.
    EXPECT_EQ(AnimTexPack_Count(pvmh.data(), uint32_t(pvmh.size())), 3);
    EXPECT_EQ(AnimTexPack_Walk(pvmh.data(), uint32_t(pvmh.size()), nullptr, nullptr), -1);
    EXPECT_EQ(AnimTexPack_Count(ia.data(), uint32_t(ia.size())), -1);
}

TEST(AnimTexPackTest, OneChunkUploadHoldsItsImageOrIsRefused)
{
    // Without GL only the size is recorded; a chunk whose size word runs past its bytes, one too
    // short for the image's lead and a refused image give -1.
    DdsSpec a;
    a.width = 8;
    a.height = 4;
    const DdsBytes chunk = DdsWrapDSCK(DdsWrite(a));
    uint32_t name = 0;
    int32_t w = 0, h = 0;
    EXPECT_EQ(AnimTexPack_UploadImage(&name, chunk.data(), uint32_t(chunk.size()), &w, &h), 0);
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 4);
    EXPECT_EQ(AnimTexPack_UploadImage(&name, chunk.data(), uint32_t(chunk.size()), nullptr, nullptr), 0);
    // One byte less than the chunk's own size word asks for.
    EXPECT_EQ(AnimTexPack_UploadImage(&name, chunk.data(), uint32_t(chunk.size() - 1), nullptr, nullptr), -1);
    DdsBytes shortLead = chunk;
    // The size word becomes 4 while the buffer keeps its full length, so it is the size word that
    // causes this refusal.
    Put32(shortLead, 4, 4);
    EXPECT_EQ(AnimTexPack_UploadImage(&name, shortLead.data(), uint32_t(shortLead.size()), nullptr, nullptr), -1);
    DdsBytes bad = chunk;
    // The wrapped image starts 16 bytes into the chunk. Its first four bytes are overwritten and
    // the chunk's sizes still hold, so the image itself is refused.
    std::memcpy(bad.data() + 16, "XXXX", 4);
    EXPECT_EQ(AnimTexPack_UploadImage(&name, bad.data(), uint32_t(bad.size()), nullptr, nullptr), -1);
    // Fifteen bytes end before the image's first byte.
    EXPECT_EQ(AnimTexPack_UploadImage(&name, chunk.data(), 15, nullptr, nullptr), -1);
}

TEST(AnimResRecordTest, TheSizeWordBoundsTheDataInsideTheChunk)
{
    DdsSpec spec;
    AnimResourceDesc r;
    std::memcpy(r.kind, "DDS ", 4);
    const DdsBytes dds = DdsWrite(spec);
    r.data.assign(dds.begin(), dds.end());
    for (uint32_t extra : {0u, 4096u}) {
        // Built anew on each pass, because the size word is patched in place below.
        std::vector<uint8_t> chunk = AnimResources_Build({r});
        uint32_t table, record, size;
        // Before the fixup the links are offsets from the chunk's start: the word at 28 leads to
        // the record table, whose first entry leads to record 0, with its size word 4 bytes in.
        std::memcpy(&table, chunk.data() + 28, 4);
        std::memcpy(&record, chunk.data() + table, 4);
        std::memcpy(&size, chunk.data() + record + 4, 4);
        EXPECT_EQ(size, uint32_t(dds.size())); // the writer fills it
        size += extra;
        std::memcpy(chunk.data() + record + 4, &size, 4);
        void* fixed = AnimRes_Fixup(chunk.data(), uint32_t(chunk.size()));
        // With 4096 added the data would run past the chunk's end, and the fixup refuses the whole
        // chunk by returning null.
        EXPECT_EQ(fixed != nullptr, extra == 0) << extra;
        if (fixed) {
            const uint8_t* data;
            uint32_t bytes;
            ASSERT_TRUE(AnimRes_RecordData(AnimRes_GetRecord(fixed, 0), &data, &bytes));
            EXPECT_EQ(bytes, uint32_t(dds.size()));
            EXPECT_EQ(std::memcmp(data, dds.data(), 4), 0);
        }
    }
}

// Gives each test a 1 MiB Anim heap. Anim_Init receives the vector's own storage, so m_block must
// not be resized, and objects made in a test are deleted before TearDown closes the heap.
class AnimTextureObjectTest : public ::testing::Test {
protected:
    void SetUp() override { Anim_Init(m_block.data(), uint32_t(m_block.size())); }
    void TearDown() override { Anim_Final(); }
    std::vector<uint8_t> m_block = std::vector<uint8_t>(1u << 20);
};

TEST_F(AnimTextureObjectTest, SizesKindsAndTags)
{
    DdsSpec spec;
    spec.width = 16;
    spec.height = 8;
    const std::vector<uint8_t> rec = Record("DDS ", DdsWrite(spec));
    CAnimResource* r = AnimTexture_Create(rec.data());
    ASSERT_NE(r, nullptr);
    auto* tex = static_cast<CAnimTexture*>(r);
    EXPECT_EQ(r->GetKind(), 0x44445320u);
    ASSERT_EQ(r->Load(rec.data()), 1);
    EXPECT_EQ(r->m_tag, ANIM_TAG_TEX);
    // A single texture gives the same size for every entry asked here, unlike a pack, where the
    // entry selects an image.
    for (int32_t entry : {0, 1, 7}) {
        EXPECT_EQ(AnimTex_GetWidth(tex, entry), 16);
        EXPECT_EQ(AnimTex_GetHeight(tex, entry), 8);
    }
    delete r;

    spec.format.bits = 24;
    const std::vector<uint8_t> bad = Record("DDS ", DdsWrite(spec));
    r = AnimTexture_Create(bad.data());
    // Creation succeeds even for an image that will be refused; the failure shows only in Load,
    // and the object must still be deleted.
    EXPECT_EQ(r->Load(bad.data()), 0);
    delete r;

    DdsSpec other;
    other.width = 32;
    other.height = 4;
    // The first image still has the 24-bit format set above and the second is valid. The pack
    // loads all the same, and the valid image keeps index 1 instead of moving up.
    const std::vector<uint8_t> packRec = Record(
        "DDM ", DdsConcat({DdsArchiveHeader("DDM ", 2), DdsWrapDSCK(DdsWrite(spec)), DdsWrapDSCK(DdsWrite(other))}));
    r = AnimTexturePack_Create(packRec.data());
    auto* pack = static_cast<CAnimTexturePack*>(r);
    ASSERT_EQ(r->Load(packRec.data()), 1);
    EXPECT_EQ(r->m_tag, ANIM_TAG_TEX);
    EXPECT_EQ(r->GetKind(), ANIM_KIND_DDM);
    EXPECT_EQ(pack->GetWidth(1), 32);
    EXPECT_EQ(pack->GetHeight(1), 4);
    EXPECT_EQ(pack->GetWidth(0), 0); // the refused 24-bit image records no size
    EXPECT_EQ(pack->GetWidth(2), 0); // outside the list
    delete r;

    // The record's kind says pack but its data is a bare image, so Load fails on the content.
    const std::vector<uint8_t> notPack = Record("DDM ", DdsWrite(other));
    r = AnimTexturePack_Create(notPack.data());
    EXPECT_EQ(r->Load(notPack.data()), 0);
    delete r;
}

} // namespace
