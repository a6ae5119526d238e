// immediate_display_test.cpp -- skinned meshes drawn in immediate mode, read back from Mesa, and the
// normal lines of the mesh debug display captured with GL feedback
#include <gtest/gtest.h>

#include "graphicscore/copy/copy_testing.h"
#include "graphicscore/jbskin.h"
#include "graphicscore/jbtuple.h"
#include "graphicscore/testkit/glenv_testing.h"

using jbfix::Bytes;
using jbfix::ModelBuilder;

namespace {

class SkinnedDraw : public jbtest::GlTest {};

jbMatrix Identity()
{
    jbMatrix m{};
    m.m[0] = m.m[5] = m.m[10] = m.m[15] = 1.0f;
    return m;
}

// A quad from (-0.5, -0.5) to (0, 0.5) as a strip, all vertices on bone 0.
struct Quad : ModelBuilder {
    Quad()
    {
        mesh = Mesh(4,
                    {{kJbStreamPosition, 3, GL_FLOAT, 12,
                      Bytes(std::vector<float>{-0.5f, -0.5f, 0, 0, -0.5f, 0, -0.5f, 0.5f, 0, 0, 0.5f, 0})},
                     {kJbStreamIndices, 1, GL_UNSIGNED_BYTE, 1, {0, 0, 0, 0}}},
                    {1});
        set = Strip({0, 1, 2, 3});
    }
    jbMesh* mesh;
    jbPrimSet* set;
};

TEST_F(SkinnedDraw, VerticesAreSkinnedByThePaletteMatrix)
{
    Quad q;
    const jbMeshEntry me{1, q.mesh};
    const jbPrimSetEntry se{1, q.set};
    jbMatrix skin[2] = {Identity(), Identity()};
    skin[1].m[12] = 0.75f; // palette entry 0 is skin matrix 1: moves the quad right
    float feedback[64] = {};
    glFeedbackBuffer(64, GL_2D, feedback);
    glRenderMode(GL_FEEDBACK);
    jbDrawSkinnedImmediate(&me, &se, skin, 0, 0);
    const int n = glRenderMode(GL_RENDER);
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
    // Two triangles: (token, count 3, three 2D vertices) each. Window x = (x + 1) * 16.
    ASSERT_EQ(n, 16);
    float lo = 1e9f, hi = -1e9f;
    for (int t = 0; t < 2; ++t) {
        for (int v = 0; v < 3; ++v) {
            const float x = feedback[8 * t + 2 + 2 * v];
            lo = x < lo ? x : lo;
            hi = x > hi ? x : hi;
        }
    }
    EXPECT_FLOAT_EQ(lo, 20.0f) << "the quad moved from x -0.5 to 0.25";
    EXPECT_FLOAT_EQ(hi, 28.0f);
}

TEST_F(SkinnedDraw, NormalLinesHaveTheSetLengthUnderAScaledModelview)
{
    ModelBuilder b;
    jbMesh* mesh = b.Mesh(1, {{kJbStreamPosition, 3, GL_FLOAT, 12, Bytes(std::vector<float>{0.1f, 0, 0})},
                              {kJbStreamNormal, 3, GL_FLOAT, 12, Bytes(std::vector<float>{1, 0, 0})}});
    jbPrimSet* set = b.Strip({0});
    const jbMeshEntry me{1, mesh};
    const jbPrimSetEntry se{1, set};
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glScalef(2, 2, 2);
    jbSetNormalLineLength(0.5f);

    float feedback[64] = {};
    glFeedbackBuffer(64, GL_3D, feedback);
    glRenderMode(GL_FEEDBACK);
    jbDrawMeshNormals(&me, &se, nullptr, 0x100, 0);
    const int n = glRenderMode(GL_RENDER);
    jbSetNormalLineLength(1.0f);
    ASSERT_EQ(n, 7); // token, two 3D vertices
    EXPECT_TRUE(feedback[0] == GL_LINE_TOKEN || feedback[0] == GL_LINE_RESET_TOKEN) << feedback[0];
    EXPECT_NEAR(feedback[1], (0.2f + 1.0f) * 16.0f, 1e-3f) << "the line starts at the transformed vertex";
    EXPECT_NEAR(feedback[4] - feedback[1], 0.5f * 16.0f, 1e-3f) << "scale 2 does not lengthen the line";

    GLfloat top[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, top);
    EXPECT_EQ(top[0], 2.0f) << "the modelview is restored";

    // Without a normal stream and without the constant-frame flag no lines are drawn.
    jbMesh* bare = b.Mesh(1, {{kJbStreamPosition, 3, GL_FLOAT, 12, Bytes(std::vector<float>{0.1f, 0, 0})}});
    const jbMeshEntry be{1, bare};
    glRenderMode(GL_FEEDBACK);
    jbDrawMeshNormals(&be, &se, nullptr, 0x100, 0);
    EXPECT_EQ(glRenderMode(GL_RENDER), 0);
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
}

} // namespace
