// animtexture_display_test.cpp -- on Mesa: the runtime's DDS upload read back from GL (levels, sizes,
// the compressed bytes, filters), texture objects and packs, and DXT files written by ImageMagick
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include <GL/gl.h>
#include <GL/glext.h>

#include "anim/objects/animtexture.h"
#include "graphicscore/jbmesh.h"
#include "graphicscore/testkit/glenv_testing.h"
#include "testing/testing.h"
#include "tools/dds/ddswriter.h"

#include <GL/glx.h> // after our headers: X defines None

namespace {

GLint LevelParam(int level, GLenum name)
{
    // The -1 remains if GL refuses the query, so a failed query does not pass for a real 0.
    GLint v = -1;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, name, &v);
    return v;
}

GLint TexParam(GLenum name)
{
    GLint v = -1;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &v);
    return v;
}

// Builds a resource record as AnimRes_RecordData reads it: the kind, the data size in the second
// word, and the data offset, 16, in the third. Setting one byte is enough for the offset because
// the word is little-endian and the rest is zero.
std::vector<uint8_t> Record(const char* kind, const DdsBytes& data)
{
    std::vector<uint8_t> r(16, 0);
    std::memcpy(r.data(), kind, 4);
    const auto n = static_cast<uint32_t>(data.size());
    std::memcpy(r.data() + 4, &n, 4);
    r[8] = 16;
    r.insert(r.end(), data.begin(), data.end());
    return r;
}

// Gives each test a GL context, a runtime heap for the lists and size arrays that Load allocates,
// and one bound texture for the tests that call the upload directly.
class AnimTextureDisplayTest : public jbtest::GlTest {
protected:
    void SetUp() override
    {
        // The base class goes first, since the texture calls below need its context.
        GlTest::SetUp();
        Anim_Init(m_block.data(), uint32_t(m_block.size()));
        glGenTextures(1, &m_name);
        glBindTexture(GL_TEXTURE_2D, m_name);
    }
    void TearDown() override
    {
        glDeleteTextures(1, &m_name);
        Anim_Final();
    }
    // Backs the runtime heap between Anim_Init and Anim_Final, so it has to be a member that
    // outlives the test body.
    std::vector<uint8_t> m_block = std::vector<uint8_t>(1u << 20);
    GLuint m_name = 0;
};

TEST_F(AnimTextureDisplayTest, CompressedLevelsStopAtOneBlockAndHoldTheFileBytes)
{
    DdsSpec spec;
    spec.width = spec.height = 8;
    spec.levels = 4;
    spec.format = DdsCompressed("DXT5");
    const DdsBytes dds = DdsWrite(spec);
    int32_t w = 0, h = 0;
    // The result is the header's 4, although two levels reach GL; the level limit of 1 checked
    // below shows the difference.
    EXPECT_EQ(AnimTex_UploadDds(dds.data(), uint32_t(dds.size()), &w, &h), 4);
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 8);
    EXPECT_EQ(TexParam(GL_TEXTURE_MAX_LEVEL), 1);
    EXPECT_EQ(LevelParam(0, GL_TEXTURE_WIDTH), 8);
    EXPECT_EQ(LevelParam(1, GL_TEXTURE_WIDTH), 4);
    EXPECT_EQ(LevelParam(0, GL_TEXTURE_INTERNAL_FORMAT), GL_COMPRESSED_RGBA_S3TC_DXT5_EXT);
    // The bytes GL holds are the file's level bytes.
    for (int level = 0; level < 2; ++level) {
        const GLint bytes = LevelParam(level, GL_TEXTURE_COMPRESSED_IMAGE_SIZE);
        // DXT5 stores 16 bytes per 4x4 block: four blocks for 8x8, one for 4x4. The check stops
        // the test before a wrong size is used for the buffer.
        ASSERT_EQ(bytes, level == 0 ? 64 : 16);
        std::vector<uint8_t> got(size_t(bytes), 0);
        auto get = reinterpret_cast<PFNGLGETCOMPRESSEDTEXIMAGEPROC>(
            glXGetProcAddress(reinterpret_cast<const GLubyte*>("glGetCompressedTexImage")));
        ASSERT_NE(get, nullptr);
        get(GL_TEXTURE_2D, level, got.data());
        // Level 0 starts after the 128 bytes of magic and header, and level 1 follows its 64 bytes
        // at 192.
        const size_t at = level == 0 ? 128 : 192;
        EXPECT_TRUE(std::equal(got.begin(), got.end(), dds.begin() + long(at))) << level;
    }
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
}

TEST_F(AnimTextureDisplayTest, PlainLevelsDownToOnePixel)
{
    DdsSpec spec;
    spec.width = 8;
    spec.height = 2;
    spec.levels = 4;
    spec.format = DdsMaskRow(3); // 16-bit, no alpha mask: GL_RGB from GL_BGRA data
    const DdsBytes dds = DdsWrite(spec);
    EXPECT_EQ(AnimTex_UploadDds(dds.data(), uint32_t(dds.size()), nullptr, nullptr), 4);
    // The height reaches 1 a level before the width is half done and then stays there, while the
    // width goes on to 1.
    const int want[4][2] = {{8, 2}, {4, 1}, {2, 1}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(LevelParam(i, GL_TEXTURE_WIDTH), want[i][0]) << i;
        EXPECT_EQ(LevelParam(i, GL_TEXTURE_HEIGHT), want[i][1]) << i;
    }
    EXPECT_EQ(TexParam(GL_TEXTURE_MAX_LEVEL), 3);
    // No alpha bits means that GL took the internal format without alpha, not just data without
    // it.
    EXPECT_EQ(LevelParam(0, GL_TEXTURE_ALPHA_SIZE), 0);
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
}

TEST_F(AnimTextureDisplayTest, ObjectsSetTheirFiltersAndPacksUploadEachImage)
{
    DdsSpec mips;
    mips.width = mips.height = 8;
    mips.levels = 4;
    mips.format = DdsCompressed("DXT1");
    const std::vector<uint8_t> rec = Record("DDS ", DdsWrite(mips));
    CAnimResource* r = AnimTexture_Create(rec.data());
    ASSERT_EQ(r->Load(rec.data()), 1);
    jbTexList* list = static_cast<CAnimTexture*>(r)->m_pList;
    ASSERT_NE(list->entries[0].name, 0u);
    // The parameter queries read the bound texture, so the texture under test is bound before
    // them.
    glBindTexture(GL_TEXTURE_2D, list->entries[0].name);
    EXPECT_EQ(TexParam(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR); // 4 from the header
    EXPECT_EQ(TexParam(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    // Copied out because deleting the object frees the list that holds it.
    const GLuint name = list->entries[0].name;
    delete r;
    // Shows that the destructor deleted the GL texture and did not merely drop its name.
    EXPECT_EQ(glIsTexture(name), GL_FALSE);

    DdsSpec single;
    single.width = 16;
    single.height = 4;
    // The GBIX chunk between the two images must not use up an index: the 16x4 image still lands
    // in entry 1, which the sizes below confirm.
    const std::vector<uint8_t> packRec =
        Record("DDM ", DdsConcat({DdsArchiveHeader("DDM ", 2), DdsWrapDSCK(DdsWrite(mips)), DdsPlainChunk("GBIX", 4),
                                  DdsWrapDSCK(DdsWrite(single))}));
    r = AnimTexturePack_Create(packRec.data());
    ASSERT_EQ(r->Load(packRec.data()), 1);
    auto* pack = static_cast<CAnimTexturePack*>(r);
    ASSERT_EQ(pack->m_pList->count, 2);
    glBindTexture(GL_TEXTURE_2D, pack->m_pList->entries[0].name);
    EXPECT_EQ(TexParam(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_LINEAR);
    glBindTexture(GL_TEXTURE_2D, pack->m_pList->entries[1].name);
    EXPECT_EQ(TexParam(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
    EXPECT_EQ(LevelParam(0, GL_TEXTURE_WIDTH), 16);
    EXPECT_EQ(pack->GetWidth(1), 16);
    EXPECT_EQ(pack->GetHeight(1), 4);
    delete r;
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
}

// Runs one mipmapped and one single-level chunk through the same path, so the filter has to follow
// the level count of the image and not a fixed choice.
TEST_F(AnimTextureDisplayTest, OneChunkUploadsIntoANameOfItsOwn)
{
    DdsSpec mips;
    mips.width = 8;
    mips.height = 4;
    mips.levels = 3;
    DdsSpec single;
    single.width = 16;
    single.height = 2;
    const struct {
        DdsSpec spec;
        GLint minFilter;
    } rows[] = {{mips, GL_LINEAR_MIPMAP_LINEAR}, {single, GL_LINEAR}};
    for (const auto& row : rows) {
        const DdsBytes chunk = DdsWrapDSCK(DdsWrite(row.spec));
        uint32_t name = 0;
        int32_t w = 0, h = 0;
        ASSERT_EQ(AnimTexPack_UploadImage(&name, chunk.data(), uint32_t(chunk.size()), &w, &h), 0);
        ASSERT_NE(name, 0u);
        EXPECT_EQ(w, int32_t(row.spec.width));
        EXPECT_EQ(h, int32_t(row.spec.height));
        glBindTexture(GL_TEXTURE_2D, name);
        EXPECT_EQ(LevelParam(0, GL_TEXTURE_WIDTH), GLint(row.spec.width));
        EXPECT_EQ(TexParam(GL_TEXTURE_MIN_FILTER), row.minFilter);
        EXPECT_EQ(TexParam(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
        glDeleteTextures(1, &name);
    }
    // A refused image leaves its name without an image and the filters untouched.
    DdsBytes bad = DdsWrapDSCK(DdsWrite(single));
    // Overwrites the image's own magic, which sits 16 bytes into the chunk. The chunk's size word
    // remains valid, so the name is generated first and the refusal comes from the image decoder.
    std::memcpy(bad.data() + 16, "XXXX", 4);
    uint32_t name = 0;
    EXPECT_EQ(AnimTexPack_UploadImage(&name, bad.data(), uint32_t(bad.size()), nullptr, nullptr), -1);
    ASSERT_NE(name, 0u);
    glBindTexture(GL_TEXTURE_2D, name);
    // Width 0 means that level 0 was never specified, and the filter below is GL's default for a
    // new texture.
    EXPECT_EQ(LevelParam(0, GL_TEXTURE_WIDTH), 0);
    EXPECT_EQ(TexParam(GL_TEXTURE_MIN_FILTER), GL_NEAREST_MIPMAP_LINEAR);
    glDeleteTextures(1, &name);
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
}

TEST_F(AnimTextureDisplayTest, FileLoaderFiltersWordsAndFailures)
{
    wztest::TempDir dir;
    DdsSpec spec;
    spec.width = spec.height = 8;
    spec.levels = 4;
    const DdsBytes dds = DdsWrite(spec);
    std::ofstream(dir / "a.dds", std::ios::binary).write(reinterpret_cast<const char*>(dds.data()), long(dds.size()));
    AnimTex_SetDirectory((dir.Path() + "/").c_str());
    // The order matters: the missing file sits fourth, so the three descriptors before it are
    // carried out and the usable one after it must not be.
    const AnimTexFileDesc descs[] = {
        {0x400, "a.dds", 11, 1, 7, 8},         // trilinear, anisotropy 4; a kept, b not
        {0x200 | 0x800, "a.dds", 11, 1, 7, 8}, // no filtering; b kept
        {0x100, nullptr, 0, 0, 5, 6},          // no file
        {0, "missing.dds", 0, 0, 0, 0},        {0, "a.dds", 0, 0, 0, 0},
    };
    alignas(8) uint8_t block[5 * 16 + 8];
    jbTexList* list = nullptr;
    // The list lives in the local block and not on the runtime heap, so at the end just its
    // textures need deleting.
    jbInitTexList(&list, 5, block);
    const AnimTexFileList all = {5, descs};
    EXPECT_EQ(AnimTexList_LoadFiles(list, &all), -1); // the missing file ends the loop
    // What the first two entries should hold. Both ask for filter 11, but flag 0x200 turns the
    // second into nearest with anisotropy 1, and each keeps one of its two values.
    const struct {
        GLint min, mag;
        float aniso;
        uint32_t a, b;
    } want[] = {{GL_LINEAR_MIPMAP_LINEAR, GL_LINEAR, 4.0f, 7, 0}, {GL_NEAREST, GL_NEAREST, 1.0f, 0, 8}};
    for (int i = 0; i < 2; ++i) {
        glBindTexture(GL_TEXTURE_2D, list->entries[i].name);
        EXPECT_EQ(TexParam(GL_TEXTURE_MIN_FILTER), want[i].min) << i;
        EXPECT_EQ(TexParam(GL_TEXTURE_MAG_FILTER), want[i].mag) << i;
        GLfloat aniso = 0;
        // The same anisotropy parameter that the loader sets, here read back.
        glGetTexParameterfv(GL_TEXTURE_2D, 0x84FE, &aniso);
        EXPECT_EQ(aniso, want[i].aniso) << i;
        EXPECT_EQ(list->entries[i].words[0], want[i].a) << i;
        EXPECT_EQ(list->entries[i].words[1], want[i].b) << i;
        EXPECT_EQ(LevelParam(0, GL_TEXTURE_WIDTH), 8);
    }
    // The descriptor without a file stores its values and makes no texture.
    EXPECT_EQ(list->entries[2].name, 0u);
    EXPECT_EQ(list->entries[2].words[0], 5u);
    EXPECT_EQ(list->entries[2].words[1], 6u);
    EXPECT_EQ(list->entries[4].name, 0u); // never reached
    AnimTexList_DeleteTextures(list);

    // Names from the data stay in the folder, even where a file of that name exists.
    ASSERT_EQ(mkdir((dir / "tex").c_str(), 0755), 0);
    // The folder is now one level below a.dds, so "../a.dds" would reach a file that exists. The
    // -1 therefore comes from the check of the name and not from a failed open.
    AnimTex_SetDirectory((dir.Path() + "/tex/").c_str());
    const std::string absolute = dir / "a.dds";
    for (const char* name : {"../a.dds", "sub/../../a.dds", "..\\a.dds", absolute.c_str()}) {
        const AnimTexFileDesc outside = {0, name, 0, 0, 0, 0};
        EXPECT_EQ(AnimTexList_LoadFile(&list->entries[4], &outside), -1) << name;
    }
    // The 300-character folder name alone overflows the 260-byte path, so the loader gives up
    // before opening anything.
    AnimTex_SetDirectory((dir.Path() + "/" + std::string(300, 'd') + "/").c_str());
    EXPECT_EQ(AnimTexList_LoadFile(&list->entries[4], &descs[4]), -1); // path too long
    // The directory is process-wide and would otherwise carry over into later tests.
    AnimTex_SetDirectory("");
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
}

// ImageMagick as an independent producer of DXT files (half-transparent, so "dxt5" keeps its alpha).
TEST_F(AnimTextureDisplayTest, ImageMagickDxtFilesUpload)
{
    // The shell lookup decides whether the test can run; without the tool it is skipped, not
    // failed.
    if (std::system("command -v convert >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "ImageMagick is not installed";
    }
    wztest::TempDir dir;
    for (const char* kind : {"dxt1", "dxt5"}) {
        const std::string path = dir.Path() + "/im_" + kind + ".dds";
        const std::string cmd = std::string("convert -size 16x16 'xc:rgba(255,0,0,0.5)' -define dds:compression=") +
                                kind + " -define dds:mipmaps=0 '" + path + "' >/dev/null 2>&1";
        // Stops here if the conversion fails, so a missing output file is not mistaken for a
        // refused image.
        ASSERT_EQ(std::system(cmd.c_str()), 0) << kind;
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        int32_t w = 0, h = 0;
        // Asks for at least one level and no exact count, because the header comes from another
        // program.
        EXPECT_GE(AnimTex_UploadDds(bytes.data(), uint32_t(bytes.size()), &w, &h), 1) << kind;
        EXPECT_EQ(w, 16);
        EXPECT_EQ(LevelParam(0, GL_TEXTURE_WIDTH), 16) << kind;
        // Confirms that the FourCC in the file selected the matching compressed format: the DXT1
        // file gets the variant with alpha.
        EXPECT_EQ(LevelParam(0, GL_TEXTURE_INTERNAL_FORMAT),
                  std::strcmp(kind, "dxt1") == 0 ? GL_COMPRESSED_RGBA_S3TC_DXT1_EXT : GL_COMPRESSED_RGBA_S3TC_DXT5_EXT);
    }
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
}

} // namespace
