// databank_display_test.cpp -- on GL: the warm-up draw of a bank's models runs in a 1 x 1 scissor box,
// leaves the picture as it was and the scissor box restored; a bank's texture and a packed cache
// texture reach their GL textures pixel for pixel
#include <GL/gl.h>
#include <gtest/gtest.h>
#include <zlib.h>

#include <vector>

#include "framework/file/vqfileserver.h"
#include "graphics/hytexture.h"
#include "graphics/testkit/jcif_testing.h"
#include "graphicscore/testkit/glenv_testing.h"
#include "graphicscore/testkit/model_testing.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/rescache.h"
#include "tools/databank/banktestkit.h"
#include "tools/dds/ddswriter.h"

namespace {

int g_warmUpTicks = 0;
// The service tick as the program's runs the file server.
void CountTick(uint32_t flags)
{
    // Before each model: no graphics, JVS, bookkeeping or credit.
    g_warmUpTicks += flags == 0xE2 ? 1 : 0;
    if ((flags & 0x08) == 0) {
        VqFileServerUpdate();
    }
}

class WarmUpTest : public jbtest::GlTest {};

TEST_F(WarmUpTest, ModelsDrawnOnceInAOnePixelBoxLeaveThePictureUnchanged)
{
    jbtest::DrawModel t;
    const float white[4] = {1, 1, 1, 1};
    const int q = t.AddQuad(0, 0, 1, 1, white);
    t.AddEntry(t.AddGroup(0x101), 0, 0, t.AddPlainMaterial(), q, q);
    jbModel* m = t.Build(1, 1);
    for (jbNode& n : t.nodeArray) {
        n.parent = n.child = n.sibling = -1;
        n.scale = {1, 1, 1};
        jbIdentityMatrix(&n.inverseBind);
    }
    const JcifBytes file = JcifBuild({hytest::ObjectChunk(m)}).bytes;
    wzbank::Drive d;
    wzbank::Bank& b = d.AddBank("warm", 0);
    b.Add("warm/MDL/a", "HMDL", std::vector<uint8_t>(file.begin(), file.end()));
    b.Add("warm/MDL/b", "HMDL", std::vector<uint8_t>(file.begin(), file.end()));
    wzbank::TestBanks banks(d);
    DataBankHooks hooks = {};
    hooks.serviceTick = CountTick;
    DataBankMgr_SetHooks(&hooks);

    glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(3, 4, 5, 6);
    std::vector<jbtest::Rgba> before;
    for (int y = 0; y < jbtest::kSurface; y += 7) {
        for (int x = 0; x < jbtest::kSurface; x += 7) {
            before.push_back(jbtest::ReadPixel(x, y));
        }
    }

    DataBankMgr_ReqLoad("warm", 0, 0);
    DataBankMgr_Flush();
    ASSERT_EQ(DataBankMgr_IsLoaded("warm"), 1);
    EXPECT_EQ(DataBankMgr_GetInstance(0, 0)->GetRenderNowCount(), 1);
    EXPECT_EQ(DataBankMgr_GetInstance(0, 1)->GetRenderNowCount(), 1);
    EXPECT_EQ(g_warmUpTicks, 2);

    size_t i = 0;
    for (int y = 0; y < jbtest::kSurface; y += 7) {
        for (int x = 0; x < jbtest::kSurface; x += 7) {
            EXPECT_EQ(jbtest::ReadPixel(x, y), before[i++]) << x << "," << y;
        }
    }
    GLint box[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(box[0], 3);
    EXPECT_EQ(box[1], 4);
    EXPECT_EQ(box[2], 5);
    EXPECT_EQ(box[3], 6);
    EXPECT_EQ(glIsEnabled(GL_SCISSOR_TEST), GL_FALSE);
    DataBankMgr_SetHooks(nullptr);
}

// The level-0 pixels of a GL texture, bytes B, G, R, A as a DDS file holds them.
std::vector<uint8_t> TexturePixels(uint32_t name, int w, int h)
{
    std::vector<uint8_t> px(size_t(w) * size_t(h) * 4, 0);
    glBindTexture(GL_TEXTURE_2D, name);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, px.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return px;
}

// The packed form of the resource cache: a 64-bit length, then a zlib stream.
std::vector<uint8_t> Packed(const std::vector<uint8_t>& plain)
{
    uLongf n = compressBound(uLong(plain.size()));
    std::vector<uint8_t> out(8 + n);
    for (int i = 0; i < 8; i++) {
        out[size_t(i)] = uint8_t(uint64_t(plain.size()) >> (8 * i));
    }
    compress(out.data() + 8, &n, plain.data(), uLong(plain.size()));
    out.resize(8 + n);
    return out;
}

class BankTextureTest : public jbtest::GlTest {};

TEST_F(BankTextureTest, BankAndPackedCacheTexturesUploadPixelForPixel)
{
    DdsSpec spec;
    spec.width = 8;
    spec.height = 4;
    spec.format = DdsMaskRow(7); // 32-bit BGRA with alpha
    const std::vector<uint8_t> dds = DdsWrite(spec);
    const std::vector<uint8_t> want(dds.end() - 8 * 4 * 4, dds.end());
    std::vector<uint8_t> table = {1, 0, 0, 0, 0, 0, 0, 0}; // one entry: unit 0 of the last texture
    wzbank::Drive d;
    wzbank::Bank& b = d.AddBank("pics", 0);
    b.Add("pics/TEX/a", "HTEX", dds);
    b.Add("pics/TTB/a", "HTTB", table);
    wzbank::TestBanks banks(d, true, {{"a.ptex", Packed(dds)}});

    DataBankMgr_ReqLoad("pics", 0, 0);
    DataBankMgr_Flush();
    ASSERT_EQ(DataBankMgr_IsLoaded("pics"), 1);
    CResCacheTexture cache(1, 1);
    ASSERT_EQ(cache.Request("data+", "a.ptex", 1), 0);
    cache.LoadAll();
    ASSERT_EQ(cache.GetState(0), RESCACHE_LOADED);
    // Deferred: nothing is on GL until the queue runs.
    EXPECT_EQ(HyTexSystemHasPending(), 1);
    HyTexSystemUploadAll();
    EXPECT_EQ(HyTexSystemHasPending(), 0);

    HyTexture* sets[] = {DataBankMgr_GetTex("pics/TEX/a"), DataBankMgr_GetTex("pics/TTB/a"),
                         static_cast<HyTexture*>(cache.GetObject(0))};
    for (HyTexture* set : sets) {
        ASSERT_NE(set, nullptr);
        ASSERT_EQ(set->GetCount(), 1);
        HyBindTexList(set);
        EXPECT_TRUE(set->IsAllLoaded());
        const uint32_t name = set->GetTexList()->entries[0].name;
        ASSERT_NE(name, 0u);
        EXPECT_EQ(TexturePixels(name, 8, 4), want);
    }
    cache.ReleaseAll();
}

} // namespace
