// dds_test.cpp -- DDS headers against the pixel-format table, the level walk (without a GL context
// the walk still counts), image sizes, wrappers and the filter kinds
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>

#include "graphics/hydds.h"
#include "graphicscore/jberror.h"
#include "tools/dds/ddswriter.h"

namespace {

// Tests the DDS reader on images that DdsWrite builds from a DdsSpec, some of them damaged
// afterwards by changing header bytes. They cover decoding, sizes, the level walk, the wrappers,
// the filter table and finally the HyGLTexture record. Expected sizes are the 128-byte header plus
// the rounded size of each level. The level limit, the trilinear setting and the error hook are
// global, so a test that changes one puts it back before it ends.
DdsBytes Plain(int row, uint32_t w, uint32_t h, uint32_t levels = 1)
{
    DdsSpec s;
    s.width = w;
    s.height = h;
    s.levels = levels;
    s.format = DdsMaskRow(row);
    return DdsWrite(s);
}

DdsBytes Compressed(const char* code, uint32_t w, uint32_t h, uint32_t levels = 1)
{
    DdsSpec s;
    s.width = w;
    s.height = h;
    s.levels = levels;
    s.format = DdsCompressed(code);
    return DdsWrite(s);
}

// Collects reported errors for as long as an instance lives. The hook is a plain function without
// an object, so the list is a static, emptied by each new instance. Level 3 with code 8 is stored
// as 308.
struct Reports {
    Reports()
    {
        jbSetErrorHook(&Hook);
        codes().clear();
    }
    ~Reports() { jbSetErrorHook(nullptr); }
    static std::vector<int>& codes()
    {
        static std::vector<int> c;
        return c;
    }
    static void Hook(int level, int code) { codes().push_back(level * 100 + code); }
};

} // namespace

TEST(DdsHeader, EveryMaskRowAndCodeGivesItsFormat)
{
    // index, bits, internal, format, type: as the pixel-format table lists them.
    struct Row {
        int index;
        uint32_t internal, format, type;
    };
    const Row rows[] = {
        {0, GL_RGB, GL_RGB, GL_UNSIGNED_BYTE_3_3_2},
        {1, GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE},
        {2, GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5},
        {3, GL_RGB, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV},
        {4, GL_RGBA, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV},
        {5, GL_RGBA, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV},
        {6, GL_RGB, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV},
        {7, GL_RGBA, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV},
        {8, GL_RGB, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV},
        {9, GL_RGBA, GL_BGRA, GL_UNSIGNED_INT_2_10_10_10_REV},
        {10, GL_LUMINANCE8, GL_LUMINANCE, GL_UNSIGNED_BYTE},
        {11, GL_LUMINANCE8_ALPHA8, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.index);
        // Width and height differ, so mixing up the two header fields would show.
        const DdsBytes b = Plain(r.index, 8, 4);
        HyDDSDesc d{};
        ASSERT_EQ(HyDDSDecodeHeader(b.data(), uint32_t(b.size()), &d), 1);
        EXPECT_EQ(d.formatIndex, r.index);
        EXPECT_EQ(d.internalFormat, r.internal);
        EXPECT_EQ(d.format, r.format);
        EXPECT_EQ(d.type, r.type);
        EXPECT_EQ(d.blockBytes, 0u);
        EXPECT_EQ(d.glTarget, uint32_t(GL_TEXTURE_2D));
        EXPECT_EQ(d.width, 8u);
        EXPECT_EQ(d.height, 4u);
    }
    // The row after the last usable one has all mask bits set, and its index 12 is also the
    // formatIndex of DXT1.
    EXPECT_EQ(HyDDSFormatTable[12].alpha, 0xFFFFFFFFu);
    EXPECT_EQ(HyDDSFormatTable[12].blue, 0xFFFFFFFFu);

    struct Code {
        const char* code;
        int index;
        uint32_t internal, block;
    };
    for (const Code& c :
         {Code{"DXT1", 12, GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, 8}, Code{"DXT3", 13, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT, 16},
          Code{"DXT5", 14, GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, 16}}) {
        SCOPED_TRACE(c.code);
        const DdsBytes b = Compressed(c.code, 8, 8);
        HyDDSDesc d{};
        ASSERT_EQ(HyDDSDecodeHeader(b.data(), uint32_t(b.size()), &d), 1);
        EXPECT_EQ(d.formatIndex, c.index);
        EXPECT_EQ(d.internalFormat, c.internal);
        EXPECT_EQ(d.blockBytes, c.block);
        // 8 x 8 pixels make four blocks: 160 bytes in all for DXT1, 192 for DXT3 and DXT5.
        EXPECT_EQ(HyDDSImageSize(b.data(), uint32_t(b.size())), 128 + 4 * c.block);
    }
}

// Each header breaks one rule, and every entry point has to refuse it in its own way: 0 from the
// decoder, the size and both create calls, -1 from the upload. A failed create leaves no info
// record behind.
TEST(DdsHeader, RefusedHeaders)
{
    DdsBytes bits24 = Plain(8, 4, 4);
    // Byte 88 is the low byte of the bit count, so this turns 32 into 24 and leaves the masks
    // alone.
    bits24[88] = 24;
    DdsBytes unknownCode = Compressed("DXT2", 8, 8);
    DdsSpec cube;
    cube.format = DdsMaskRow(7);
    cube.cubeFaces = 0x1F; // five faces
    DdsBytes fiveFaces = DdsWrite(cube);
    DdsBytes noMagic = Plain(7, 4, 4);
    // The decoder compares the first three bytes, so the change has to fall on one of them.
    noMagic[2] = 'X';
    DdsBytes wrongBits = Plain(7, 4, 4); // 32-bit masks said to be 16-bit pixels
    wrongBits[88] = 16;
    DdsBytes noRow = Plain(7, 4, 4);
    // Changes the red mask from 0x00FF0000 to 0x00FF0012, which no row has.
    noRow[92] = 0x12;
    // Five levels of 1024, 256, 64, 16 and 4 bytes after the header give 1492. Cut to 1491, every
    // level fits but the last.
    const DdsBytes full = Plain(7, 16, 16, 5);
    struct Case {
        const char* name;
        // A reference, so the images above have to stay alive while the cases run.
        const DdsBytes& bytes;
        uint32_t given;
    };
    const Case cases[] = {
        {"24 bits per pixel", bits24, uint32_t(bits24.size())},
        {"unknown four-character code", unknownCode, uint32_t(unknownCode.size())},
        {"cube map without six faces", fiveFaces, uint32_t(fiveFaces.size())},
        {"no DDS magic", noMagic, uint32_t(noMagic.size())},
        {"masks of another pixel size", wrongBits, uint32_t(wrongBits.size())},
        {"masks in no row", noRow, uint32_t(noRow.size())},
        {"short header", full, 127},
        {"last level short by one byte", full, uint32_t(full.size()) - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HyDDSDecodeHeader(c.bytes.data(), c.given, nullptr), 0);
        EXPECT_EQ(HyDDSImageSize(c.bytes.data(), c.given), 0u);
        // -1 sets a refused header apart from 0, which a valid image gives when no level is
        // uploaded.
        EXPECT_EQ(HyDDSUpload(c.bytes.data(), c.given, 0), -1);
        HyGLTexture t;
        EXPECT_EQ(t.Create(c.bytes.data(), c.given, nullptr, -1, -1), 0) << "the unit fails";
        EXPECT_EQ(t.CreateDeferred(c.bytes.data(), c.given, nullptr, -1, -1), 0);
        EXPECT_EQ(t.GetInfo(), nullptr);
    }
    // A level count the bytes cannot hold is refused before any level is walked.
    DdsBytes huge = Plain(7, 4, 4);
    huge[8] |= 0x00;
    // Byte 10 is the third byte of the flags word, so 0x02 there is the bit 0x20000.
    huge[10] = 0x02; // mip-count flag
    // The four bytes make a count of 0xFFFFFFFF. At four bytes or more for each level, that is far
    // beyond the 64 bytes of pixels present.
    huge[28] = 0xFF;
    huge[29] = 0xFF;
    huge[30] = 0xFF;
    huge[31] = 0xFF;
    EXPECT_EQ(HyDDSImageSize(huge.data(), uint32_t(huge.size())), 0u);
}

TEST(DdsHeader, ImageSizeCountsEveryLevelRoundedUp)
{
    // 64 x 64 alpha, 7 levels: 128 + 4096 + 1024 + 256 + 64 + 16 + 4 + 4 (1 x 1 rounded up).
    const DdsBytes b = Plain(1, 64, 64, 7);
    EXPECT_EQ(b.size(), 5592u);
    EXPECT_EQ(HyDDSImageSize(b.data(), uint32_t(b.size())), 5592u);

    DdsSpec cube;
    cube.width = cube.height = 4;
    cube.format = DdsMaskRow(7);
    // Six bits for six faces; the refused cube map in the test before has 0x1F.
    cube.cubeFaces = 0x3F;
    const DdsBytes c = DdsWrite(cube);
    HyDDSDesc d{};
    ASSERT_EQ(HyDDSDecodeHeader(c.data(), uint32_t(c.size()), &d), 1);
    EXPECT_EQ(d.faces, 6);
    EXPECT_EQ(d.glTarget, uint32_t(GL_TEXTURE_CUBE_MAP));
    // Each face is a single level of 4 x 4 pixels at 4 bytes, 64 bytes.
    EXPECT_EQ(HyDDSImageSize(c.data(), uint32_t(c.size())), 128u + 6 * 64);

    DdsSpec vol;
    vol.width = vol.height = 4;
    vol.depth = 4;
    vol.levels = 3;
    vol.volume = true;
    vol.format = DdsMaskRow(1);
    const DdsBytes v = DdsWrite(vol);
    // d is reused from the cube map. A successful decode replaces the whole description, so
    // nothing of the cube is left in it.
    ASSERT_EQ(HyDDSDecodeHeader(v.data(), uint32_t(v.size()), &d), 1);
    EXPECT_EQ(d.kind, HyDDSKind::Volume);
    EXPECT_EQ(d.glTarget, uint32_t(GL_TEXTURE_3D));
    // 16 bytes x 4 slices, then 4 (rounded) x 2, then 4 (rounded) x 1.
    EXPECT_EQ(HyDDSImageSize(v.data(), uint32_t(v.size())), 128u + 64 + 8 + 4);
}

TEST(DdsUpload, LevelWalkStopsAtSmallBlocksAndSkipsLevelsOverTheLimit)
{
    const DdsBytes dxt = Compressed("DXT1", 256, 128, 9);
    // The next level would be 4 x 2, under four pixels high, and the walk stops there although the
    // file holds nine levels.
    EXPECT_EQ(HyDDSUpload(dxt.data(), uint32_t(dxt.size()), 0), 6); // 256 x 128 down to 8 x 4

    const DdsBytes big = Plain(7, 512, 512, 10);
    // Equal to the size of the 128 x 128 level, which is kept because only larger levels are
    // skipped. Two of the ten levels go, leaving 8.
    HySetTexLevelLimit(65536);
    EXPECT_EQ(HyDDSUpload(big.data(), uint32_t(big.size()), 0), 8); // 1 MiB and 256 KiB levels skipped
    const DdsBytes one = Plain(7, 512, 512, 1);
    EXPECT_EQ(HyDDSUpload(one.data(), uint32_t(one.size()), 0), 1) << "the last level is never skipped";
    // 0 turns the limit off again, here for the check below and for the tests that follow.
    HySetTexLevelLimit(0);
    EXPECT_EQ(HyDDSUpload(big.data(), uint32_t(big.size()), 0), 10);
}

TEST(DdsContainer, WrappersUnwrapAndOthersAreReported)
{
    const DdsBytes dds = Plain(7, 4, 4);
    // Lives to the end of the test, so the hook is in place for every unwrap call below.
    const Reports reports;
    for (const DdsBytes& wrapped : {dds, DdsWrapPVRT(dds), DdsWrapDSCK(dds)}) {
        uint32_t left = 0;
        const auto* h = static_cast<const uint8_t*>(HyUnwrapTexture(wrapped.data(), uint32_t(wrapped.size()), &left));
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(h), 4), "DDS ");
        // What is left must be exactly the bytes from the returned pointer to the end of the
        // buffer.
        EXPECT_EQ(left, uint32_t(wrapped.size() - (h - wrapped.data())));
    }
    EXPECT_TRUE(Reports::codes().empty());
    const DdsBytes other = DdsPlainChunk("GBIX", 8);
    EXPECT_EQ(HyUnwrapTexture(other.data(), uint32_t(other.size())), nullptr);
    const DdsBytes dsck = DdsWrapDSCK(dds);
    // Twelve bytes are enough to recognise the DSCK tag but fewer than the 16 to be skipped.
    const DdsBytes shortDsck(dsck.begin(), dsck.begin() + 12);
    EXPECT_EQ(HyUnwrapTexture(shortDsck.data(), uint32_t(shortDsck.size())), nullptr);
    // One report for the unknown tag and one for the cut wrapper; the three good buffers added
    // none.
    EXPECT_EQ(Reports::codes(), (std::vector<int>{308, 308}));
    HyGLTexture t;
    EXPECT_EQ(t.Create(other.data(), uint32_t(other.size()), nullptr, -1, -1), 0);
}

// Runs every kind of the table, and one value beyond each end, through both trilinear settings.
// Kinds 15 and -1 must come back unchanged. The setting must make no difference to a texture with
// one level.
TEST(DdsFilter, KindsFollowTheLevelCountAndTheTrilinearSetting)
{
    struct Case {
        int32_t kind, single, trilinear, bilinear;
    };
    const Case cases[] = {
        {0, 0, 2, 2},     {1, 1, 5, 4},    {2, 0, 2, 2},    {3, 0, 3, 3},     {4, 1, 4, 4},     {5, 1, 5, 5},
        {6, 6, 8, 7},     {7, 6, 7, 7},    {8, 6, 8, 8},    {9, 9, 11, 10},   {10, 9, 10, 10},  {11, 9, 11, 11},
        {12, 12, 14, 13}, {13, 9, 13, 13}, {14, 9, 14, 14}, {15, 15, 15, 15}, {-1, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        HySetTrilinear(0);
        EXPECT_EQ(HyDDSAdjustFilter(c.kind, 1), c.single);
        EXPECT_EQ(HyDDSAdjustFilter(c.kind, -1), c.single) << "a failed upload counts as one level";
        EXPECT_EQ(HyDDSAdjustFilter(c.kind, 2), c.bilinear);
        HySetTrilinear(1);
        EXPECT_EQ(HyDDSAdjustFilter(c.kind, 2), c.trilinear);
        // Asked again with trilinear on, to show that the single-level answer does not depend on
        // it.
        EXPECT_EQ(HyDDSAdjustFilter(c.kind, 1), c.single);
    }
    HySetTrilinear(0);
    struct Filter {
        int kind;
        uint32_t min;
        float aniso;
    };
    // A sample of rows whose min filter and anisotropy are compared with the table directly.
    for (const Filter& f :
         {Filter{0, GL_NEAREST, 1}, Filter{3, GL_NEAREST_MIPMAP_LINEAR, 1}, Filter{7, GL_LINEAR_MIPMAP_NEAREST, 2},
          Filter{11, GL_LINEAR_MIPMAP_LINEAR, 4}, Filter{12, GL_LINEAR, 8}}) {
        EXPECT_EQ(HyDDSFilterTable[f.kind].minFilter, f.min);
        EXPECT_EQ(HyDDSFilterTable[f.kind].anisotropy, f.aniso);
    }
}

TEST(DdsTexture, RecordWithoutContextKeepsSizesLevelsAndKinds)
{
    const DdsBytes dxt = Compressed("DXT5", 32, 16, 3);
    HyGLTexture t;
    t.Init();
    // Starts with nonzero values, so the zeros checked below prove that Create wrote the whole
    // record.
    jbTexListEntry info = {7, {1, 2, 3}};
    ASSERT_EQ(t.Create(DdsWrapPVRT(dxt).data(), uint32_t(DdsWrapPVRT(dxt).size()), &info, 14, -1), 1);
    EXPECT_EQ(t.m_uWidth, 32u);
    EXPECT_EQ(t.m_uHeight, 16u);
    EXPECT_EQ(t.m_uDepth, 1u);
    // The levels are 32 x 16, 16 x 8 and 8 x 4, none under four pixels on a side, so all three
    // count.
    EXPECT_EQ(t.m_iMipLevels, 3);
    // With several levels kind 14 maps to itself whether trilinear is on or off.
    EXPECT_EQ(t.m_uFilterKind, 14u);
    EXPECT_EQ(t.m_uMagKind, 1u);
    ASSERT_NE(t.GetInfo(), nullptr);
    EXPECT_EQ(info.words[0], 0u);
    EXPECT_EQ(info.words[2], 0u);
    // t is released before it is used for another texture, because Create starts by setting
    // m_pInfo to null without freeing it.
    t.Release();
    EXPECT_EQ(t.GetInfo(), nullptr);

    const DdsBytes flat = Plain(7, 8, 8);
    ASSERT_EQ(t.Create(flat.data(), uint32_t(flat.size()), nullptr, 14, 0), 1);
    EXPECT_EQ(t.m_uFilterKind, 9u) << "a single level asked for kind 14 filters as kind 9";
    EXPECT_EQ(t.m_uMagKind, 0u);
    t.Release();

    // Only the header is checked here and the sizes stay 0; the UploadNow call below fills them
    // in.
    ASSERT_EQ(t.CreateDeferred(flat.data(), uint32_t(flat.size()), &info, -1, -1), 1);
    EXPECT_EQ(info.name, HyGetPlaceholderTexture());
    EXPECT_EQ(t.UploadNow(flat.data(), uint32_t(flat.size())), 1);
    EXPECT_EQ(t.m_uWidth, 8u);
    // 100 bytes still start with the DDS tag and pass the unwrapping, but they are fewer than the
    // 128 of a header, so the upload fails.
    EXPECT_EQ(t.UploadNow(flat.data(), 100), 0);
    t.Release();
}
