// attr_display_test.cpp -- on Mesa: the render-state block's colour overrides reach the graphics
// core, which puts them into the material colours GL draws with
#include <gtest/gtest.h>

#include <GL/gl.h>

#include "graphics/hyattr.h"
#include "graphicscore/jbmaterial.h"
#include "graphicscore/jbmesh.h"
#include "graphicscore/testkit/glenv_testing.h"

namespace {

struct Rgba {
    float v[4];
};

// The material (ambient 0.2, 0.3, 0.4, 0.9; diffuse 0.6, 0.5, 0.4, 0.8) sent with the state the
// block made, read back as GL holds it.
struct Sent {
    Rgba ambient, diffuse;
};
Sent SendMaterial(const jbStateFlags& state)
{
    jbMaterial m{};
    const float ambient[4] = {0.2f, 0.3f, 0.4f, 0.9f}, diffuse[4] = {0.6f, 0.5f, 0.4f, 0.8f};
    for (int i = 0; i < 4; ++i) {
        m.ambient[i] = ambient[i];
        m.diffuse[i] = diffuse[i];
    }
    m.shininess = 10.0f;
    jbDrawContext ctx{};
    ctx.drawFlagsLow = state.low;
    ctx.drawFlagsHigh = state.high;
    jbApplyMaterialColors(GL_FRONT_AND_BACK, &ctx, &m);
    Sent s{};
    glGetMaterialfv(GL_FRONT, GL_AMBIENT, s.ambient.v);
    glGetMaterialfv(GL_FRONT, GL_DIFFUSE, s.diffuse.v);
    return s;
}

class AttrDisplayTest : public jbtest::GlTest {};

TEST_F(AttrDisplayTest, ColourOverridesReachTheMaterialColours)
{
    // Block colour (0.25, 0.125, 0.0625), alpha factor 0.5; expected GL colours by the core's rules
    // (replace: the colour with alpha 1 for ambient; add: material + colour; alpha multiply).
    struct Case {
        const char* name;
        uint32_t flags;
        Rgba ambient, diffuse;
    };
    const Case cases[] = {
        {"no override", 0, {{0.2f, 0.3f, 0.4f, 0.9f}}, {{0.6f, 0.5f, 0.4f, 0.8f}}},
        {"diffuse replace wins over add", 0x3, {{0.2f, 0.3f, 0.4f, 0.9f}}, {{0.25f, 0.125f, 0.0625f, 0.8f}}},
        {"diffuse add", 0x2, {{0.2f, 0.3f, 0.4f, 0.9f}}, {{0.85f, 0.625f, 0.4625f, 0.8f}}},
        {"ambient replace", 0x10000000, {{0.25f, 0.125f, 0.0625f, 1.0f}}, {{0.6f, 0.5f, 0.4f, 0.8f}}},
        {"ambient add", 0x20000000, {{0.45f, 0.425f, 0.4625f, 0.9f}}, {{0.6f, 0.5f, 0.4f, 0.8f}}},
        {"black ambient after the override", 0x10000020, {{0.0f, 0.0f, 0.0f, 1.0f}}, {{0.6f, 0.5f, 0.4f, 0.8f}}},
        {"alpha multiply", 0x8, {{0.2f, 0.3f, 0.4f, 0.9f}}, {{0.6f, 0.5f, 0.4f, 0.4f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        jbSetStateFlags(0, 0, 0, 0);
        HyAttr a;
        a.m_colour[0] = 0.25f;
        a.m_colour[1] = 0.125f;
        a.m_colour[2] = 0.0625f;
        a.m_alphaFactor = 0.5f;
        a.SetFlags(0, c.flags | HYATTR_NO_MODE_FIELD);
        const Sent s = SendMaterial(a.ApplyState());
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(s.ambient.v[i], c.ambient.v[i], 1e-6f) << "ambient " << i;
            EXPECT_NEAR(s.diffuse.v[i], c.diffuse.v[i], 1e-6f) << "diffuse " << i;
        }
    }
}

TEST_F(AttrDisplayTest, ModelBlendModeDrivesTheCoresBlendOverride)
{
    // 4 additive (source alpha, one), 5 subtractive (reverse subtract), others normal.
    struct Case {
        uint8_t mode;
        GLint dst, equation;
    };
    const Case cases[] = {
        {4, GL_ONE, GL_FUNC_ADD}, {5, GL_ONE, GL_FUNC_REVERSE_SUBTRACT}, {3, GL_ONE_MINUS_SRC_ALPHA, GL_FUNC_ADD}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mode));
        jbSetStateFlags(0, 0, 0, 0);
        HyAttr a;
        a.m_blendMode = c.mode;
        a.SetFlags(0, HYATTR_MODEL_BLEND | HYATTR_NO_MODE_FIELD);
        const jbStateFlags state = a.ApplyState();
        const jbBlendState none{};
        jbDrawContext ctx{};
        ctx.drawFlagsLow = state.low;
        ctx.drawFlagsHigh = state.high;
        jbApplyBlendState(&ctx, &none);
        GLint src = 0, dst = 0, equation = 0;
        glGetIntegerv(GL_BLEND_SRC, &src);
        glGetIntegerv(GL_BLEND_DST, &dst);
        glGetIntegerv(GL_BLEND_EQUATION, &equation);
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
        EXPECT_EQ(src, GL_SRC_ALPHA);
        EXPECT_EQ(dst, c.dst);
        EXPECT_EQ(equation, c.equation);
    }
}

} // namespace
