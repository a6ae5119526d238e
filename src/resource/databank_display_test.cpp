// databank_display_test.cpp -- the warm-up draw of a bank's models on GL: it runs in a 1 x 1 scissor
// box, leaves the picture as it was and the scissor box restored
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <vector>

#include "framework/file/vqfileserver.h"
#include "graphics/core/testkit/glenv_testing.h"
#include "graphics/core/testkit/model_testing.h"
#include "graphics/objects/testkit/jcif_testing.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "tools/databank/banktestkit.h"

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
    EXPECT_EQ(DataBankMgr_GetInstance(0, 0)->GetDrawCount(), 1);
    EXPECT_EQ(DataBankMgr_GetInstance(0, 1)->GetDrawCount(), 1);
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

} // namespace
