// screencopy_display_test.cpp -- the screen-copy kind grabs the frame into its registered texture
// and draws it back, or draws what the texture holds without grabbing
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>

#include <gtest/gtest.h>

#include <vector>

#include "anim/core/layerroot.h"
#include "anim/core/registry.h"
#include "anim/modules/testing/moduleharness.h"
#include "graphics/hyobjects.h"
#include "graphicscore/jbmesh.h"
#include "graphicscore/testkit/glenv_testing.h"
#include "render/modules/gamemodules.h"
#include "render/render.h"

namespace {

using H = AnimModuleHarness;

// Fixture with a GL surface and a green texture of the same size, registered under id 50. The
// tests clear the frame to red or blue, so a pixel's colour tells whether it came from the texture
// or from the frame.
class ScreenCopyDisplay : public jbtest::GlTest {
protected:
    void SetUp() override
    {
        // The base comes first: the GL calls below need its context.
        GlTest::SetUp();
        HyObjManagerCreate(nullptr);
        AnimSystem_Init();
        AnimTex_CreateRegistry();
        root = new CAnimLayerRoot(-1, 8);
        // The module copies as many pixels as the root's size says, so the root must match the
        // surface and the texture.
        root->m_width = root->m_height = jbtest::kSurface;
        Anim_SetCurrentRoot(root);
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        // The texture has one level, and GL's default minifying filter expects mipmaps; without
        // this it would be incomplete and not sample as green.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        const std::vector<uint32_t> green(jbtest::kSurface * jbtest::kSurface, 0xFF00FF00u);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, jbtest::kSurface, jbtest::kSurface, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     green.data());
        // The list is built inside `block`, so the registered pointer refers to memory of this
        // fixture and is unregistered first in TearDown.
        jbInitTexList(&list, 1, block);
        list->entries[0] = {texture, {0, 0, 0}};
        AnimTex_Register(list, 50, 0);
    }
    void TearDown() override
    {
        AnimTex_Unregister(50);
        glDeleteTextures(1, &texture);
        Anim_SetCurrentRoot(nullptr);
        delete root;
        AnimTex_DestroyRegistry();
        AnimSystem_Final();
        HyObjManagerDestroy();
    }
    // Reads the whole level of whichever texture is bound and returns its first texel, the lower
    // left one. The caller has to bind the texture beforehand.
    static jbtest::Rgba TexturePixel()
    {
        std::vector<uint8_t> px(jbtest::kSurface * jbtest::kSurface * 4);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        return {px[0], px[1], px[2], px[3]};
    }
    CAnimLayerRoot* root = nullptr;
    GLuint texture = 0;
    alignas(8) uint8_t block[64] = {};
    jbTexList* list = nullptr;
};

} // namespace

TEST_F(ScreenCopyDisplay, WithoutCopyDrawsWhatTheTextureHolds)
{
    // Local to the test, so its modules are gone before TearDown shuts the systems down.
    H harness;
    GameModules_Register(harness.Registry());
    // The parameters are texture 50, two values this kind does not read, shader -1 for none, and
    // copy off.
    ASSERT_TRUE(harness.Load({H::Module(GAMEMOD_SCREEN_COPY, {50, 0, 0, -1, 0})}));
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    harness.Frame();
    // Green over a blue clear proves that the quad was drawn and that nothing was grabbed.
    EXPECT_LE(jbtest::ColorDistance(jbtest::ReadPixel(16, 16), {0, 255, 0, 255}), 1);
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
}

TEST_F(ScreenCopyDisplay, WithCopyGrabsTheFrameFirst)
{
    H harness;
    GameModules_Register(harness.Registry());
    ASSERT_TRUE(harness.Load({H::Module(GAMEMOD_SCREEN_COPY, {50, 0, 0, -1, 1})}));
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    harness.Frame();
    // Had the quad been drawn before the grab, this pixel would be green; the texel check below
    // shows that the texture itself was overwritten.
    EXPECT_LE(jbtest::ColorDistance(jbtest::ReadPixel(16, 16), {255, 0, 0, 255}), 1);
    glBindTexture(GL_TEXTURE_2D, texture);
    EXPECT_LE(jbtest::ColorDistance(TexturePixel(), {255, 0, 0, 255}), 1);
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
}

TEST_F(ScreenCopyDisplay, MissingTextureDrawsNothing)
{
    H harness;
    GameModules_Register(harness.Registry());
    // Nothing is registered under 51, so the name lookup gives 0 and the node returns before
    // copying or drawing.
    ASSERT_TRUE(harness.Load({H::Module(GAMEMOD_SCREEN_COPY, {51, 0, 0, -1, 1})}));
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    harness.Frame();
    EXPECT_LE(jbtest::ColorDistance(jbtest::ReadPixel(16, 16), {0, 0, 255, 255}), 1);
}

TEST_F(ScreenCopyDisplay, RegionCopyTakesTheSquareAroundTheNode)
{
    H harness;
    GameModules_Register(harness.Registry());
    // Mode 2, a square of 8 pixels, sort mode 0; the node sits at the origin, the view's centre.
    ASSERT_TRUE(harness.Load({H::Module(GAMEMOD_REGION_COPY, {50, 2, 8.0f, 0, 0.0f})}));
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    harness.Frame();
    glBindTexture(GL_TEXTURE_2D, texture);
    std::vector<uint8_t> px(jbtest::kSurface * jbtest::kSurface * 4);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    const auto at = [&](int x, int y) {
        const uint8_t* p = &px[(y * jbtest::kSurface + x) * 4];
        return jbtest::Rgba{p[0], p[1], p[2], p[3]};
    };
    // The square is centred on (16, 16) and starts at 16 - 8 / 2 = 12, so it covers texels 12 to
    // 19 on both axes: (12, 12) is its first corner and (21, 16) lies just beyond it.
    EXPECT_LE(jbtest::ColorDistance(at(16, 16), {255, 0, 0, 255}), 1); // inside the square
    EXPECT_LE(jbtest::ColorDistance(at(12, 12), {255, 0, 0, 255}), 1);
    EXPECT_LE(jbtest::ColorDistance(at(2, 2), {0, 255, 0, 255}), 1); // outside: untouched
    EXPECT_LE(jbtest::ColorDistance(at(21, 16), {0, 255, 0, 255}), 1);
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
}
