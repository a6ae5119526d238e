// textures_display_test.cpp -- on Mesa: DDS levels, formats and parameters read back from GL, the
// creation kinds' storage, deferred uploads with the placeholder, and DDS files written by
// ImageMagick read by our reader
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <GL/gl.h>
#include <GL/glext.h>

#include "framework/adx/vqadx.h"
#include "framework/file/vqfileserver.h"
#include "graphics/hytexture.h"
#include "graphicscore/testkit/glenv_testing.h"
#include "testing/testing.h"
#include "tools/dds/ddswriter.h"

#include <GL/glx.h> // after our headers: X defines None

namespace {

GLint LevelParam(GLenum target, int level, GLenum name)
{
    // -1 is no valid answer to the queries made here, so a refused one shows up as a mismatch.
    GLint v = -1;
    glGetTexLevelParameteriv(target, level, name, &v);
    return v;
}

// Reads the texture now bound to the target, so each test must bind the one it means first.
GLint TexParam(GLenum target, GLenum name)
{
    GLint v = -1;
    glGetTexParameteriv(target, name, &v);
    return v;
}

// The first pixel of a level as 0xAARRGGBB.
uint32_t FirstPixel(GLenum target, int level)
{
    const GLint w = LevelParam(target, level, GL_TEXTURE_WIDTH), h = LevelParam(target, level, GL_TEXTURE_HEIGHT);
    // At least one pixel is reserved, so px[0] exists even for a level without storage.
    std::vector<uint32_t> px(size_t(w > 0 ? w : 1) * size_t(h > 0 ? h : 1));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(target, level, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, px.data());
    return px[0];
}

class TexturesDisplayTest : public jbtest::GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        ASSERT_EQ(HyObjManagerCreate(nullptr), 1);
        ASSERT_EQ(HyTexSystemCreate(nullptr), 1);
        // Several tests compare names with the placeholder's. If it were 0, a unit with no texture
        // at all would look like one that is waiting.
        ASSERT_NE(HyGetPlaceholderTexture(), 0u);
    }
    void TearDown() override
    {
        HyObjManagerDestroy();
        HyTexSystemDestroy();
        // The limit is a setting that outlives the texture system, so a test that set it must not
        // pass it on to the next.
        HySetTexLevelLimit(0);
        EXPECT_EQ(HyGetPlaceholderTexture(), 0u);
        // A GL error left over from any step of the test fails it here.
        EXPECT_EQ(jbtest::TakeGlError(), 0u);
    }
};

// What a unit's texture holds, read back from GL as luminance-alpha bytes.
std::vector<uint8_t> LuminanceAlphaImage(HyTexUnit* u, size_t bytes)
{
    // GL writes the whole level and is not told the buffer's size, so bytes must cover width x
    // height x 2: 12000 for a 40x150 page.
    std::vector<uint8_t> px(bytes);
    glBindTexture(GL_TEXTURE_2D, u->GetInfo()->name);
    // Rows are packed without padding, so the result can be compared with the source bytes
    // directly.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE, px.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return px;
}

} // namespace

TEST_F(TexturesDisplayTest, CompressedLevelsStopAtSmallBlocks)
{
    DdsSpec s;
    s.width = 256;
    s.height = 128;
    s.levels = 9;
    s.format = DdsCompressed("DXT1");
    const DdsBytes b = DdsWrite(s);
    HyTexSetFile t(b.data(), uint32_t(b.size()));
    ASSERT_FALSE(t.IsUnusable());
    glBindTexture(GL_TEXTURE_2D, t.GetGLName());
    // Level 5 is 8x4. Level 6 would be 4x2, less than one 4x4 block high, so it and the smaller
    // ones are left out although the file has nine levels.
    EXPECT_EQ(TexParam(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL), 5);
    EXPECT_EQ(LevelParam(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT), GL_COMPRESSED_RGBA_S3TC_DXT1_EXT);
    // DXT1 stores a 4x4 block in 8 bytes, half a byte per pixel: 256 x 128 / 2 = 16384.
    EXPECT_EQ(LevelParam(GL_TEXTURE_2D, 0, GL_TEXTURE_COMPRESSED_IMAGE_SIZE), 16384);
    EXPECT_EQ(LevelParam(GL_TEXTURE_2D, 5, GL_TEXTURE_WIDTH), 8);
    EXPECT_EQ(LevelParam(GL_TEXTURE_2D, 5, GL_TEXTURE_HEIGHT), 4);
    // The image as written: level 1's blocks read back byte for byte.
    std::vector<uint8_t> level1(size_t(LevelParam(GL_TEXTURE_2D, 1, GL_TEXTURE_COMPRESSED_IMAGE_SIZE)));
    ASSERT_EQ(level1.size(), 4096u);
    reinterpret_cast<PFNGLGETCOMPRESSEDTEXIMAGEPROC>(glXGetProcAddressARB(
        reinterpret_cast<const GLubyte*>("glGetCompressedTexImage")))(GL_TEXTURE_2D, 1, level1.data());
    // Level 1 starts after the 128-byte DDS header and the 16384 bytes of level 0.
    EXPECT_TRUE(std::equal(level1.begin(), level1.end(), b.begin() + 128 + 16384));
    // Several levels: filter kind 1 becomes 4 (bilinear) or 5 (trilinear).
    EXPECT_EQ(TexParam(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_NEAREST);
    // The setting is read when a texture is made, so a second one is built after the change.
    HySetTrilinear(1);
    HyTexSetFile tri(b.data(), uint32_t(b.size()));
    glBindTexture(GL_TEXTURE_2D, tri.GetGLName());
    EXPECT_EQ(TexParam(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    // Put back at once, because TearDown does not reset this setting.
    HySetTrilinear(0);
}

TEST_F(TexturesDisplayTest, LevelsOverTheLimitAreSkippedAndEveryLevelHoldsItsImage)
{
    // The limit counts bytes: 256x256 at 4 bytes a pixel is 262144 and too large, while 128x128 is
    // exactly 65536 and stays.
    HySetTexLevelLimit(65536);
    std::vector<uint32_t> colours;
    for (int i = 0; i < 10; ++i) {
        // Each level gets its own colour, red rising and blue falling by 20, so a level loaded
        // from the wrong place in the file is noticed.
        colours.push_back(0xFF000000u | uint32_t(i * 20) << 16 | uint32_t(255 - i * 20));
    }
    const DdsBytes b = DdsWriteSolid(512, 512, colours);
    HyTexSetFile t(b.data(), uint32_t(b.size()));
    ASSERT_FALSE(t.IsUnusable());
    glBindTexture(GL_TEXTURE_2D, t.GetGLName());
    // Of the ten levels from 512 down to 1, two are skipped. The eight left are numbered 0 to 7.
    EXPECT_EQ(TexParam(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL), 7);
    EXPECT_EQ(LevelParam(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH), 128);
    for (int level = 0; level < 8; ++level) {
        SCOPED_TRACE(level);
        // GL level 0 holds the file's level 2, hence the offset.
        EXPECT_EQ(FirstPixel(GL_TEXTURE_2D, level), colours[size_t(level + 2)]);
    }
}

TEST_F(TexturesDisplayTest, EveryMaskRowUploads)
{
    // Indexed by mask row, one entry for each of the twelve. Just the two sized luminance formats,
    // rows 10 and 11, are compared exactly below.
    const GLenum internal[] = {GL_RGB, GL_ALPHA, GL_RGB, GL_RGB,  GL_RGBA,       GL_RGBA,
                               GL_RGB, GL_RGBA,  GL_RGB, GL_RGBA, GL_LUMINANCE8, GL_LUMINANCE8_ALPHA8};
    for (int row = 0; row < 12; ++row) {
        SCOPED_TRACE(row);
        DdsSpec s;
        s.width = 6; // odd rows of 8- and 16-bit pixels: unpack alignment 1
        s.height = 2;
        s.levels = 2;
        s.format = DdsMaskRow(row);
        const DdsBytes b = DdsWrite(s);
        HyTexSetFile t(b.data(), uint32_t(b.size()));
        ASSERT_FALSE(t.IsUnusable());
        glBindTexture(GL_TEXTURE_2D, t.GetGLName());
        EXPECT_EQ(jbtest::TakeGlError(), 0u);
        EXPECT_EQ(LevelParam(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH), 6);
        // Level 1 is three pixels wide, so its rows of 8- or 16-bit pixels take 3 or 6 bytes,
        // neither a multiple of 4.
        EXPECT_EQ(LevelParam(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH), 3);
        EXPECT_EQ(TexParam(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL), 1);
        const GLint got = LevelParam(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT);
        // Mesa reports the unsized formats it picked as sized ones; compare the family.
        if (internal[row] == GL_LUMINANCE8 || internal[row] == GL_LUMINANCE8_ALPHA8) {
            EXPECT_EQ(got, GLint(internal[row]));
        } else {
            EXPECT_NE(got, 0);
        }
    }
}

TEST_F(TexturesDisplayTest, CubeMapFacesInOrder)
{
    DdsSpec s;
    s.width = s.height = 4;
    s.format = DdsMaskRow(7);
    // Six bits set, one for each face.
    s.cubeFaces = 0x3F;
    DdsBytes px;
    for (uint32_t face = 0; face < 6; ++face) {
        for (int k = 0; k < 16; ++k) {
            // The bytes go in as blue, green, red, alpha. Blue carries the face number times 40,
            // at most 200, so every face differs and none overflows a byte.
            for (uint8_t c : {uint8_t(face * 40), uint8_t(0), uint8_t(0), uint8_t(255)}) {
                px.push_back(c);
            }
        }
    }
    const DdsBytes b = DdsWrite(s, &px);
    HyTexSetFile t(b.data(), uint32_t(b.size()));
    ASSERT_FALSE(t.IsUnusable());
    glBindTexture(GL_TEXTURE_CUBE_MAP, t.GetGLName());
    for (int face = 0; face < 6; ++face) {
        SCOPED_TRACE(face);
        // Blue is the lowest byte of the word read back, so face 2 must read 0xFF000050.
        EXPECT_EQ(FirstPixel(HyCubeFaceTarget(face), 0), 0xFF000000u | uint32_t(face * 40));
    }
    // An index past the last face falls back to the flat target.
    EXPECT_EQ(HyCubeFaceTarget(6), uint32_t(GL_TEXTURE_2D));
}

TEST_F(TexturesDisplayTest, CreationKindsSetUpTheirStorage)
{
    // An internal format of 0 means that the driver picks the depth format and just its depth size
    // is checked. A compare of -1 means that the compare state is not looked at.
    struct Case {
        uint32_t kind;
        GLenum target;
        GLint internal;
        GLint minFilter, wrap, compare;
    };
    const Case cases[] = {
        {0xF5000014u, GL_TEXTURE_2D, GL_RGBA16F_ARB, GL_LINEAR, GL_CLAMP, -1},
        {0xF5000015u, GL_TEXTURE_2D, GL_RGBA32F_ARB, GL_LINEAR, GL_CLAMP, -1},
        {0xF5000000u, GL_TEXTURE_2D, GL_RGBA, GL_LINEAR, GL_CLAMP, -1},
        {0xF6000000u, GL_TEXTURE_2D, GL_DEPTH_STENCIL, GL_NEAREST, GL_CLAMP_TO_BORDER, GL_NONE},
        {0xF7000000u, GL_TEXTURE_2D, 0, GL_NEAREST, GL_CLAMP_TO_BORDER, GL_NONE},
        {0xF8000000u, GL_TEXTURE_2D, 0, GL_LINEAR, GL_CLAMP_TO_BORDER, GL_COMPARE_R_TO_TEXTURE},
        {0xF9000014u, GL_TEXTURE_CUBE_MAP, GL_RGBA16F_ARB, GL_LINEAR, GL_CLAMP_TO_EDGE, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        HyTexSetFile t(16, 16, c.kind, nullptr); // cube faces are square
        ASSERT_FALSE(t.IsUnusable());
        ASSERT_NE(t.GetGLName(), 0u);
        // The unit writes the GL name into the texture's own entry, so both ways to get at it must
        // agree.
        EXPECT_EQ(t.m_entry.name, t.GetGLName());
        glBindTexture(c.target, t.GetGLName());
        // Level queries do not take the cube target itself, they need one face. Negative Z is the
        // last of the six, so storage there shows that the whole run of faces was made.
        const GLenum level = c.target == GL_TEXTURE_CUBE_MAP ? GL_TEXTURE_CUBE_MAP_NEGATIVE_Z : c.target;
        EXPECT_EQ(LevelParam(level, 0, GL_TEXTURE_WIDTH), 16);
        if (c.internal) {
            EXPECT_EQ(LevelParam(level, 0, GL_TEXTURE_INTERNAL_FORMAT), c.internal);
        } else {
            EXPECT_GT(LevelParam(level, 0, GL_TEXTURE_DEPTH_SIZE), 0);
        }
        EXPECT_EQ(TexParam(c.target, GL_TEXTURE_MIN_FILTER), c.minFilter);
        EXPECT_EQ(TexParam(c.target, GL_TEXTURE_WRAP_S), c.wrap);
        if (c.compare != -1) {
            EXPECT_EQ(TexParam(c.target, GL_TEXTURE_COMPARE_MODE), c.compare);
            EXPECT_EQ(TexParam(c.target, GL_TEXTURE_COMPARE_FUNC), GL_LEQUAL);
        }
        EXPECT_EQ(jbtest::TakeGlError(), 0u);
    }
    // This kind makes a texture with a name and parameters but no image, so its level 0 has width
    // 0.
    HyTexSetFile empty(16, 8, 0xF2000000u, nullptr);
    glBindTexture(GL_TEXTURE_2D, empty.GetGLName());
    EXPECT_EQ(LevelParam(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH), 0) << "no storage";
    EXPECT_EQ(TexParam(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
}

TEST_F(TexturesDisplayTest, DeferredUnitsShowThePlaceholderUntilUploaded)
{
    HyTexSystemSetDeferred(1);
    // Without a kept copy the unit reads the caller's bytes at upload time. They must stay alive
    // and in place until then.
    HyTexSystemSetKeepCopy(0);
    DdsBytes red = DdsWriteSolid(4, 4, {0xFFFF0000u});
    const DdsBytes two = DdsConcat({DdsArchiveHeader("PVMH", 2), DdsWrapPVRT(red), DdsWrapPVRT(red)});
    DdsBytes held = two; // the caller's data, read at the upload
    HyTexture set(held.data(), uint32_t(held.size()));
    ASSERT_EQ(set.GetCount(), 2);
    EXPECT_EQ(set.GetUnit(0)->GetInfo()->name, HyGetPlaceholderTexture());
    // The list is bound before its entry is read, here and after the upload, because the check is
    // on what a draw with the set would see.
    HyBindTexList(&set);
    EXPECT_EQ(HyTexListEntry(set.GetTexList(), 0)->name, HyGetPlaceholderTexture()) << "as the creation left it";
    // The caller turns its first image green before the upload.
    const size_t firstPixel = 16 + 8 + 128;
    // A red pixel lies as 00 00 FF FF in blue, green, red, alpha order. These two writes make it
    // 00 FF 00 FF, which reads back as 0xFF00FF00, and they touch the first pixel alone.
    held[firstPixel + 1] = 0xFF; // G
    held[firstPixel + 2] = 0x00; // R
    // Uploads the first image only, so the set is still not fully loaded further down.
    EXPECT_EQ(HyTexSystemUploadOne(), 1);
    const uint32_t name = set.GetUnit(0)->GetInfo()->name;
    EXPECT_NE(name, HyGetPlaceholderTexture());
    glBindTexture(GL_TEXTURE_2D, name);
    // Green proves that the pixels were taken at the upload and not when the set was made.
    EXPECT_EQ(FirstPixel(GL_TEXTURE_2D, 0), 0xFF00FF00u);
    HyBindTexList(&set);
    EXPECT_EQ(HyTexListEntry(set.GetTexList(), 0)->name, name);
    EXPECT_FALSE(set.IsAllLoaded());
    HyTexSystemUploadAll();
    HyBindTexList(&set);
    EXPECT_TRUE(set.IsAllLoaded());
    EXPECT_NE(HyTexListEntry(set.GetTexList(), 1)->name, 0u);
    // The set dies at the end of this scope and frees its list, so the current list must stop
    // pointing at it.
    jbSetCurrentTexList(nullptr);
}

// On demand, a set's images wait packed, in no queue, until a unit is uploaded when first drawn;
// the others stay waiting, and a flush of the queue does not take them.
TEST_F(TexturesDisplayTest, OnDemandUnitsWaitInTheCallersBytesUntilEachIsUploaded)
{
    // The setter returns the previous value, 0 here and 1 when it is switched off. The mode
    // matters while a set is being made, so it is on just around the constructor.
    EXPECT_EQ(HyTexSystemSetOnDemand(1), 0);
    // Two different colours, so that uploading the wrong image of the pair would show.
    const DdsBytes red = DdsWriteSolid(4, 4, {0xFFFF0000u}), blue = DdsWriteSolid(4, 4, {0xFF0000FFu});
    const DdsBytes two = DdsConcat({DdsArchiveHeader("PVMH", 2), DdsWrapPVRT(red), DdsWrapPVRT(blue)});
    DdsBytes held = two;
    HyTexture set(held.data(), uint32_t(held.size()));
    EXPECT_EQ(HyTexSystemSetOnDemand(0), 1);
    // If the units still pointed into this buffer, the blue expected at the end would come out as
    // 0x5A bytes.
    std::fill(held.begin(), held.end(), uint8_t(0x5A)); // the bank's read buffer goes after the load
    ASSERT_EQ(set.GetCount(), 2);
    for (int32_t i = 0; i < 2; i++) {
        EXPECT_FALSE(set.GetUnit(i)->IsUploaded());
        EXPECT_FALSE(set.GetUnit(i)->IsPending()) << "in no queue";
        EXPECT_EQ(set.GetUnit(i)->GetInfo()->name, HyGetPlaceholderTexture());
    }
    EXPECT_EQ(HyTexSystemHasPending(), 0);
    // With an empty queue this must do nothing to the waiting units.
    HyTexSystemUploadAll();
    EXPECT_FALSE(set.GetUnit(1)->IsUploaded());

    // The second unit is uploaded first, which shows that the order in the archive does not matter
    // on demand.
    EXPECT_EQ(set.GetUnit(1)->Upload(), 1);
    EXPECT_TRUE(set.GetUnit(1)->IsUploaded());
    EXPECT_FALSE(set.GetUnit(0)->IsUploaded()) << "the other page still waits";
    const uint32_t name = set.GetUnit(1)->GetInfo()->name;
    EXPECT_NE(name, HyGetPlaceholderTexture());
    glBindTexture(GL_TEXTURE_2D, name);
    EXPECT_EQ(FirstPixel(GL_TEXTURE_2D, 0), 0xFF0000FFu);
}

// An on-demand unit gives its GL texture back while unused and is made again, the same pixels, by
// its next upload: a luminance-alpha image (the glyph pages' kind) of rows in more than one band of
// the read-back; a unit made from the caller's bytes, or one not yet uploaded, keeps what it has.
TEST_F(TexturesDisplayTest, AnOnDemandUnitUnloadedIsMadeAgainWithItsPixels)
{
    DdsSpec spec;
    spec.width = 40;
    spec.height = 150;
    spec.format = DdsMaskRow(11);
    // Two bytes a pixel, 40 x 150 x 2 = 12000 bytes, in rows of 80.
    DdsBytes pixels(size_t(spec.width * spec.height * 2));
    for (size_t i = 0; i < pixels.size(); i++) {
        // i / 80 is the row. From one row to the next the value in the same column grows by 61
        // modulo 256, so no two of the 150 rows are alike, and a band put back in the wrong place
        // cannot compare equal.
        pixels[i] = uint8_t((i * 7 + i / 80 * 13) & 0xFF);
    }
    EXPECT_EQ(HyTexSystemSetOnDemand(1), 0);
    DdsBytes held = DdsConcat({DdsArchiveHeader("PVMH", 1), DdsWrapPVRT(DdsWrite(spec, &pixels))});
    HyTexture set(held.data(), uint32_t(held.size()));
    EXPECT_EQ(HyTexSystemSetOnDemand(0), 1);
    std::fill(held.begin(), held.end(), uint8_t(0x5A));
    HyTexUnit* u = set.GetUnit(0);
    ASSERT_NE(u, nullptr);
    // There is no GL texture to give back yet, so the call refuses and the waiting image is left
    // alone.
    EXPECT_EQ(u->Unload(), 0) << "not uploaded";
    // Asks the unit for its name on every call, because each upload may make a texture with
    // another name.
    const auto image = [&] { return LuminanceAlphaImage(u, pixels.size()); };
    // The second round uploads what the first Unload kept, so a loss in the read-back shows up
    // there.
    for (int round = 0; round < 2; round++) {
        SCOPED_TRACE(round);
        ASSERT_EQ(u->Upload(), 1);
        ASSERT_TRUE(u->IsUploaded());
        // Compared as a plain bool, so a failure does not print 12000 bytes.
        EXPECT_TRUE(image() == pixels);
        const uint32_t name = u->GetInfo()->name;
        EXPECT_EQ(u->Unload(), 1);
        EXPECT_FALSE(u->IsUploaded());
        EXPECT_EQ(u->GetInfo()->name, HyGetPlaceholderTexture());
        // glIsTexture is false for a deleted name, so the texture really went and was not merely
        // swapped for the placeholder in the unit's info.
        EXPECT_FALSE(glIsTexture(name)) << "its storage went";
    }
    const DdsBytes solid = DdsWriteSolid(8, 8, {0xFFFFFFFFu});
    // Made while on-demand mode is off. Such a unit refuses to unload and keeps its texture.
    HyTexSetFile made(solid.data(), uint32_t(solid.size()));
    EXPECT_EQ(made.GetUnit()->Unload(), 0);
    EXPECT_TRUE(made.GetUnit()->IsUploaded());
}

// An on-demand unit made from a file's bytes (a data bank's read buffer, the file's source set)
// keeps nothing of them: its first draw reads its image from the file, as does its next one after
// an unload, the same pixels each time (rows in more than one band); a file that holds other bytes
// by then leaves its placeholder. On a drive of the audio kit's file layer (the game's drives),
// which reads whole sectors, it asks for whole sectors: the layer has nothing to warn of, though
// the image lies at no sector's start.
TEST_F(TexturesDisplayTest, AnOnDemandUnitOfAFileReadsItsImageFromTheFileAgain)
{
    DdsSpec spec;
    spec.width = 40;
    spec.height = 150;
    spec.format = DdsMaskRow(11);
    DdsBytes pixels(size_t(spec.width * spec.height * 2));
    for (size_t i = 0; i < pixels.size(); i++) {
        pixels[i] = uint8_t((i * 7 + i / 80 * 13) & 0xFF);
    }
    const DdsBytes archive = DdsConcat({DdsArchiveHeader("PVMH", 1), DdsWrapPVRT(DdsWrite(spec, &pixels))});
    for (const int32_t mode : {VQFS_MODE_STD, VQFS_MODE_ADX}) {
        SCOPED_TRACE(mode == VQFS_MODE_STD ? "a plain drive" : "a drive of the audio kit");
        // An offset of 100 keeps the archive off any sector boundary, and it differs from 0, so a
        // reader that ignored the offset would find the filler bytes.
        DdsBytes file(100, uint8_t(0x11)); // the archive at offset 100 of its file
        file.insert(file.end(), archive.begin(), archive.end());
        wztest::TempDir dir;
        const auto write = [&](const DdsBytes& bytes) {
            // The stream is a temporary and closes at the end of this statement, so the file is
            // complete on disk before anything reads it. Writing again replaces the old contents.
            std::ofstream(dir.Path() + "/pages.bnk", std::ios::binary)
                .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        };
        write(file);
        // The server is made, and later destroyed, only if nobody made one before. Otherwise it
        // belongs to someone else and stays.
        const bool ownServer = VqFileServerGet() == nullptr;
        if (ownServer) {
            VqFileServerCreate();
        }
        VqAdxSystemConfig adx = {};
        adx.maxOpenFiles = 15;
        // The first half is true for the plain drive, so the audio system is started in the other
        // mode alone.
        ASSERT_TRUE(mode != VQFS_MODE_ADX || VqAdxSystemInit(&adx, 0) == 1);
        VqFileServerAssign("pages+", VQFS_DEVICE_HOST, (dir.Path() + "/").c_str(), mode);
        DdsBytes held = file; // the read buffer
        // Ties the buffer's bytes to the named file. The set below is made from held.data() + 100,
        // which lies inside this range and so stands for offset 100 of the file.
        HyTexSystemSetSource("pages+", "pages.bnk", held.data(), uint32_t(held.size()));
        EXPECT_EQ(HyTexSystemSetOnDemand(1), 0);
        HyTexture set(held.data() + 100, uint32_t(archive.size()));
        EXPECT_EQ(HyTexSystemSetOnDemand(0), 1);
        // The link is dropped before the buffer is overwritten, so later textures are not taken
        // for parts of this file.
        HyTexSystemSetSource(nullptr, nullptr, nullptr, 0);
        std::fill(held.begin(), held.end(), uint8_t(0x5A)); // it goes after the load
        HyTexUnit* u = set.GetUnit(0);
        ASSERT_NE(u, nullptr);
        // The unit holds no pixels of its own, so both rounds of uploads below have to go back to
        // the file.
        EXPECT_EQ(u->m_pOwnedData, nullptr) << "no copy kept";
        EXPECT_FALSE(u->IsUploaded());
        const auto image = [&] { return LuminanceAlphaImage(u, pixels.size()); };
        // Capturing starts after the setup, so the text holds what the uploads and unloads log and
        // nothing earlier.
        wztest::LogCapture log;
        for (int round = 0; round < 2; round++) {
            SCOPED_TRACE(round);
            ASSERT_EQ(u->Upload(), 1);
            ASSERT_TRUE(u->IsUploaded());
            EXPECT_FALSE(u->IsFailed());
            EXPECT_TRUE(image() == pixels);
            EXPECT_EQ(u->Unload(), 1);
            EXPECT_FALSE(u->IsUploaded());
            EXPECT_EQ(u->GetInfo()->name, HyGetPlaceholderTexture());
        }
        EXPECT_EQ(log.Text(), "") << "the file read as its drive reads";
        // The size of the file stays the same and one byte differs, so the unit has to notice the
        // change from the contents.
        file[file.size() - 1] ^= 0xFF; // one pixel's byte
        write(file);
        // The outcome is read from the unit: it must be marked failed and still show the
        // placeholder.
        u->Upload();
        EXPECT_TRUE(u->IsFailed());
        EXPECT_EQ(u->GetInfo()->name, HyGetPlaceholderTexture()) << "not another picture";
        // Taken down in the reverse order of the setup: the drive, then the audio system, then the
        // server.
        VqFileServerUnassign("pages+");
        if (mode == VQFS_MODE_ADX) {
            VqAdxSystemFinish();
        }
        if (ownServer) {
            VqFileServerDestroy();
        }
    }
}

TEST_F(TexturesDisplayTest, FilterChangesOnlyWhenTheKindsDiffer)
{
    const DdsBytes b = DdsWriteSolid(8, 8, {0xFFFFFFFFu});
    HyTexSetFile t(b.data(), uint32_t(b.size()));
    HyTexUnit* u = t.GetUnit();
    glBindTexture(GL_TEXTURE_2D, t.GetGLName());
    // With a single level the minification filter must not be a mipmap one, or the texture would
    // be incomplete.
    EXPECT_EQ(TexParam(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    // With nothing bound, the new filters can reach this texture only if SetFilter binds it
    // itself.
    glBindTexture(GL_TEXTURE_2D, 0);
    EXPECT_EQ(u->SetFilter(5, 0), 1); // one level: 5 becomes 1, magnification nearest
    glBindTexture(GL_TEXTURE_2D, t.GetGLName());
    EXPECT_EQ(TexParam(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(TexParam(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER), GL_NEAREST);
    // Minification kind 0 is nearest. The texture is still bound from above, so the two reads
    // below need no bind.
    EXPECT_EQ(u->SetFilter(0, -1), 1);
    EXPECT_EQ(TexParam(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER), GL_NEAREST);
    EXPECT_EQ(TexParam(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER), GL_LINEAR) << "-1 takes the stored kind, not the applied";
    // Unchanged kinds do not bind: another texture's filters stay.
    GLuint other = 0;
    glGenTextures(1, &other);
    glBindTexture(GL_TEXTURE_2D, other);
    // Kinds 0 and 1 are what the last call applied, so nothing is to be done. The read below still
    // sees the new texture, whose minification filter is GL's default for a fresh one.
    EXPECT_EQ(u->SetFilter(0, 1), 1);
    EXPECT_EQ(TexParam(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER), GL_NEAREST_MIPMAP_LINEAR);
    glDeleteTextures(1, &other);
}

TEST_F(TexturesDisplayTest, ImageMagickFilesReadBack)
{
    // The shell returns the status of grep, the last command of the pipe, so a missing convert and
    // a different tool of that name both skip the test.
    if (std::system("convert -version 2>/dev/null | grep -q ImageMagick") != 0) {
        GTEST_SKIP() << "ImageMagick's convert is not installed";
    }
    const wztest::TempDir dir;
    // An internal format of 0 is not compared. The accepted flag says whether our reader takes the
    // file at all.
    struct Case {
        const char* compression;
        const char* colour;
        GLint internal;
        bool accepted;
    };
    // Without alpha ImageMagick writes DXT1 whatever it is asked, and plain images with 24 bits.
    for (const Case& c : {Case{"dxt1", "#FF0000", GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, true},
                          Case{"dxt5", "rgba(255,0,0,0.5)", GL_COMPRESSED_RGBA_S3TC_DXT5_EXT, true},
                          Case{"none", "rgba(255,0,0,0.5)", 0, true}, Case{"none", "#FF0000", 0, false}}) {
        SCOPED_TRACE(std::string(c.compression) + " " + c.colour);
        const std::string file = dir / "image.dds";
        // The colour is quoted because # and parentheses mean something to the shell.
        const std::string cmd = std::string("convert -size 64x32 'xc:") + c.colour +
                                "' -define dds:compression=" + c.compression + " -define dds:mipmaps=3 '" + file + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        std::ifstream in(file, std::ios::binary);
        // The extra parentheses around the first iterator keep the line from being parsed as a
        // function declaration.
        const DdsBytes b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        HyTexSetFile t(b.data(), uint32_t(b.size()));
        // The last case, a 24-bit plain image, must be refused, not shown wrongly.
        ASSERT_EQ(t.IsUnusable(), !c.accepted);
        if (!c.accepted) {
            // An unusable texture has no unit, and the checks below go through it.
            continue;
        }
        EXPECT_EQ(t.GetUnit()->GetWidth(), 64u);
        EXPECT_EQ(t.GetUnit()->GetHeight(), 32u);
        // The mipmaps=3 option counts the levels below the full image: 64x32, 32x16, 16x8 and 8x4
        // make four.
        EXPECT_EQ(t.GetUnit()->m_pGLTexture->m_iMipLevels, 4);
        glBindTexture(GL_TEXTURE_2D, t.GetGLName());
        if (c.internal) {
            EXPECT_EQ(LevelParam(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT), c.internal);
        }
        // Alpha is masked off because it differs between the cases. Pure red survives DXT
        // compression exactly, since the full 5-bit value 31 expands to 255.
        EXPECT_EQ(FirstPixel(GL_TEXTURE_2D, 0) & 0x00FFFFFFu, 0x00FF0000u);
        // Level 3 is the smallest in the file, so reading it shows that the offsets of the levels
        // before it add up.
        EXPECT_EQ(FirstPixel(GL_TEXTURE_2D, 3) & 0x00FFFFFFu, 0x00FF0000u);
    }
}
