// postfx_display_test.cpp -- the post filter's and the glare's programs build from data/shader,
// their uniforms read back from GL as the tasks set them, and a filter pass shows in the pixels
#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <gtest/gtest.h>

#include <optional>

#include "graphics/hytexture.h"
#include "graphicscore/testkit/glenv_testing.h"
#include "render/effects/effects_testing.h"
#include "testing/paths_testing.h"

namespace {

class PostFx : public jbtest::GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        FxProgram_SetDirectory(wztest::SourcePath("tools/devdata/shader").c_str());
        m_rig.emplace(true, true);
    }
    // The programs come with an effect's first draw: both drawn once, running.
    static void DrawBothOnce()
    {
        PostFilter_Get()->Start();
        PostFilter_Get()->Draw();
        PostFilter_Get()->Off();
        Glare_Get()->m_iActive = 1;
        Glare_Get()->Draw();
        Glare_Get()->Off();
    }
    void TearDown() override
    {
        m_rig.reset();
        FxProgram_SetDirectory(nullptr);
    }
    static float ReadUniform(const FxProgramState* s, const char* name)
    {
        float v = -1;
        glGetUniformfv(s->program, glGetUniformLocation(s->program, name), &v);
        return v;
    }
    static int32_t ReadSampler(const FxProgramState* s, const char* name)
    {
        GLint v = -1;
        glGetUniformiv(s->program, glGetUniformLocation(s->program, name), &v);
        return v;
    }
    // The state's program over the whole surface, sampling a one-texel texture of that colour.
    static jbtest::Rgba DrawWith(const FxProgramState* s, const GLubyte texel[4])
    {
        GLuint tex = 0;
        glGenTextures(1, &tex);
        glBindTexture(GL_TEXTURE_2D, tex);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        s->Apply();
        glBegin(GL_TRIANGLE_STRIP);
        glTexCoord2f(0, 0);
        glVertex2f(-1, -1);
        glTexCoord2f(1, 0);
        glVertex2f(1, -1);
        glTexCoord2f(0, 1);
        glVertex2f(-1, 1);
        glTexCoord2f(1, 1);
        glVertex2f(1, 1);
        glEnd();
        FxProgram_UseNone();
        glDeleteTextures(1, &tex);
        return jbtest::ReadPixel(16, 16);
    }
    std::optional<rendertest::EffectsRig> m_rig;
};

} // namespace

TEST_F(PostFx, FilterProgramsComeWithTheFilterAndTargetsWaitForTheFirstDraw)
{
    // The filter's programs are there from its creation: a borrower of the blur states (4 and 5)
    // finds them bound before any filter has run. The glare's wait for the glare.
    CDrawLayerMgr* layers = DrawLayer_GetMgr();
    for (int32_t i = 0; i < POSTFILTER_PROGRAMS; ++i) {
        EXPECT_NE(PostFilter_GetState(i)->program, 0u) << i;
    }
    const struct {
        int32_t state;
        const char* texel; // the texel size the pass steps by: 1 / 1024 across, 1 / 768 down
        float size;
    } blurs[] = {{4, "WIDTH", 1.0f / 1024}, {5, "HEIGHT", 1.0f / 768}};
    for (const auto& b : blurs) {
        FxProgramState* s = PostFilter_GetState(b.state);
        s->Apply();
        EXPECT_EQ(ReadSampler(s, "Texture0"), 0) << b.state;
        EXPECT_FLOAT_EQ(ReadUniform(s, b.texel), b.size) << b.state;
        FxProgram_UseNone();
    }
    for (const FxProgramState& s : Glare_Get()->m_passes) {
        EXPECT_EQ(s.program, 0u);
    }
    for (int32_t layer : {51, 52, 46, 6, 54, 55, 56}) {
        EXPECT_EQ(layers->m_colour[layer], nullptr) << "layer " << layer;
    }
    // Empty, a waiting layer renders nothing and stays without a target.
    DrawLayer_RenderAll(-1);
    EXPECT_EQ(layers->m_colour[52], nullptr);

    // The Gauss filter draws layers 52 and 53 (the screen): the target it draws into is made at
    // the render, and those it does not draw still wait.
    PostFilter_Get()->Start();
    PostFilter_Get()->SetMode(POSTFILTER_GAUSS);
    PostFilter_Get()->Draw();
    EXPECT_EQ(Glare_Get()->m_passes[0].program, 0u);
    DrawLayer_RenderAll(-1);
    ASSERT_NE(layers->m_colour[52], nullptr);
    EXPECT_EQ(layers->m_colour[51], nullptr);
    // A reader of a waiting target gets it made.
    HyTexSetFile* read = DrawLayer_GetTexture(51);
    EXPECT_NE(read, nullptr);
    EXPECT_EQ(read, layers->m_colour[51]);
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
}

TEST_F(PostFx, EveryProgramBuilds)
{
    DrawBothOnce();
    for (int32_t i = 0; i < POSTFILTER_PROGRAMS; ++i) {
        EXPECT_NE(PostFilter_GetState(i)->program, 0u) << i;
    }
    for (const FxProgramState& s : Glare_Get()->m_passes) {
        EXPECT_NE(s.program, 0u);
    }
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
}

TEST_F(PostFx, FilterUniformsReadBack)
{
    DrawBothOnce();
    PostFilter_StartMonochrome(0.0f, 1.0f, 60);
    for (int32_t i = 0; i < 30; ++i) {
        PostFilter_Get()->Update();
    }
    PostFilterDof dof = {1.0f, 0.5f, 0.2f, 3.0f, 2.0f};
    PostFilter_SetDepthOfField(&dof);
    const PostFilterBlur blur = {2.0f, 2.0f}; // after the depth of field, which sets the weights too
    PostFilter_SetBlur(&blur);
    for (int32_t i = 0; i < POSTFILTER_PROGRAMS; ++i) {
        PostFilter_GetState(i)->Apply();
    }
    FxProgram_UseNone();
    EXPECT_FLOAT_EQ(ReadUniform(PostFilter_GetState(0), "Rate"), 0.5f);
    EXPECT_NEAR(ReadUniform(PostFilter_GetState(4), "GaussFactor[0]"), 0.4042f, 1e-4);
    EXPECT_NEAR(ReadUniform(PostFilter_GetState(5), "GaussFactor[3]"), 0.0902f, 1e-4);
    EXPECT_FLOAT_EQ(ReadUniform(PostFilter_GetState(6), "FocusDepthMin"), PostFilter_GetState(6)->Get("FocusDepthMin"));
    EXPECT_FLOAT_EQ(ReadUniform(PostFilter_GetState(8), "Ofs"), 0.001f);
    EXPECT_EQ(ReadSampler(PostFilter_GetState(6), "OrigDepth"), 4);
    EXPECT_EQ(ReadSampler(PostFilter_GetState(6), "BlurPic"), 5);
}

TEST_F(PostFx, GlareUniformsReadBack)
{
    DrawBothOnce();
    float p[3] = {0.01f, 1.0f, 0.25f};
    Glare_SetParamsNow(p);
    for (const FxProgramState& s : Glare_Get()->m_passes) {
        s.Apply();
    }
    FxProgram_UseNone();
    const CGlare* g = Glare_Get();
    EXPECT_FLOAT_EQ(ReadUniform(&g->m_passes[0], "SpecThreshold"), 0.25f);
    EXPECT_FLOAT_EQ(ReadUniform(&g->m_passes[1], "GaussFactor[0]"), g->m_fWeights[0]);
    EXPECT_FLOAT_EQ(ReadUniform(&g->m_passes[2], "HEIGHT"), 1.0f / 512);
    EXPECT_EQ(ReadSampler(&g->m_passes[3], "Glare"), 0);
    EXPECT_EQ(ReadSampler(&g->m_passes[3], "OrigPic"), 1);
}

TEST_F(PostFx, FilterPassesShowInThePixels)
{
    DrawBothOnce();
    const GLubyte red[4] = {255, 0, 0, 255};
    PostFilter_SetMonochromeRate(1.0f);
    const jbtest::Rgba grey = DrawWith(PostFilter_GetState(0), red);
    EXPECT_NEAR(grey.r, 76, 2);
    EXPECT_NEAR(grey.g, 76, 2);
    EXPECT_NEAR(grey.b, 76, 2);
    PostFilter_SetMonochromeRate(0.0f);
    EXPECT_LE(jbtest::ColorDistance(DrawWith(PostFilter_GetState(0), red), {255, 0, 0, 255}), 1);
    // Solarization inverts the channels above their threshold.
    PostFilter_SetSolarizeThreshold(0.5f, 0.5f, 0.5f);
    EXPECT_LE(jbtest::ColorDistance(DrawWith(PostFilter_GetState(2), red), {0, 0, 0, 255}), 1);
    // The glare's first pass keeps what lies above the threshold.
    const GLubyte light[4] = {204, 102, 51, 255};
    float p[3] = {5.0f, 1.0f, 0.2f};
    Glare_SetParamsNow(p);
    EXPECT_LE(jbtest::ColorDistance(DrawWith(&Glare_Get()->m_passes[0], light), {153, 51, 0, 255}), 2);
}
