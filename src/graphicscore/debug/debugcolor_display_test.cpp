// debugcolor_display_test.cpp -- reproducible debug colours and the plain debug state
#include "graphicscore/internal/gl.h"
#include "graphicscore/jbdebugcolor.h"
#include "graphicscore/jbmesh.h"
#include "graphicscore/testkit/glenv_testing.h"

#include <array>
#include <cstdlib>

namespace {

using jbimpl::Gl;

// Checks the debug colours by reading back GL's current colour and comparing it with fixed values
// or with channels computed again from srand and rand. Channel scales a draw by the same factor as
// the tested code, so the expected values follow whatever generator the C library has. That
// generator is shared by the whole process, so the tests seed it themselves before their own
// draws. The last test switches GL state away from the plain settings first and then checks that
// they are put back.
class DebugColorTest : public jbtest::GlTest {
protected:
    static std::array<float, 3> Current()
    {
        float c[4];
        glGetFloatv(GL_CURRENT_COLOR, c);
        return {c[0], c[1], c[2]};
    }
    static float Channel(int r) { return static_cast<float>(r) * 4.656613e-10f; }
};

TEST_F(DebugColorTest, IndexAndVertexFormatColours)
{
    using C = std::array<float, 3>;
    // The last three indices lie past the table and must all give its final entry, white.
    const struct {
        uint32_t index;
        C color;
    } cases[] = {{0, {0, 0, 0}}, {1, {0, 0, 1}},    {4, {1, 1, 0}},          {7, {1, 1, 1}},
                 {8, {1, 1, 1}}, {1000, {1, 1, 1}}, {0xFFFFFFFFu, {1, 1, 1}}};
    for (const auto& c : cases) {
        jbDebugColorByIndex(c.index);
        EXPECT_EQ(Current(), c.color) << c.index;
    }

    jbVertexStream streams[2] = {{kJbStreamPosition, 3, GL_FLOAT, 12, 0},
                                 {kJbStreamIndices, 4, GL_UNSIGNED_BYTE, 4, 0}};
    jbMesh mesh = {};
    mesh.streams = streams;
    // With a count of 1 the index stream is present in the array but not looked at, so the
    // component count stays 0. Raising it to 2 brings in the four-component stream.
    mesh.streamCount = 1;
    const jbMeshEntry e = {kJbEntryMesh, &mesh};
    jbDebugColorByVertexFormat(&e);
    EXPECT_EQ(Current(), (C{0, 0, 1})) << "no blend indices: blue";
    mesh.streamCount = 2;
    jbDebugColorByVertexFormat(&e);
    EXPECT_EQ(Current(), (C{1, 0, 0})) << "four per vertex: red";

    jbTupleMesh tuple = {};
    // 1027 is 0x403; the mask 0x3E00 leaves 0x400, which selects yellow.
    tuple.arrays[0].kind = 1027; // two-matrix skinned position and normal
    const jbMeshEntry te = {0x10000, &tuple};
    jbDebugColorByVertexFormat(&te);
    EXPECT_EQ(Current(), (C{1, 1, 0}));
    // The mask leaves 0x2000, which has no case, so the yellow of the previous call must still be
    // there.
    tuple.arrays[0].kind = 0x2000 | 1; // no colour for this layout: unchanged
    jbDebugColorByVertexFormat(&te);
    EXPECT_EQ(Current(), (C{1, 1, 0}));
}

TEST_F(DebugColorTest, NumberColoursAreReproducibleAndLeaveTheGeneratorSeeded)
{
    jbDebugColorFromInt3(2, 3, 4);
    const std::array<float, 3> first = Current();
    // The next draw is compared too: each call reseeds and draws three times, so the generator
    // stands at the same point after both.
    const int next = std::rand();
    jbDebugColorFromInt3(2, 3, 4);
    EXPECT_EQ(Current(), first);
    EXPECT_EQ(std::rand(), next);
    // The seed before multiplication is 20014 + 21 + 4 = 20039.
    std::srand((2u * 10007u + 3u * 7u + 4u) * 0x3AD3C18Fu);
    const float r = Channel(std::rand());
    EXPECT_NEAR(first[0], r, 1e-6);

    jbDebugColorFromInt2(5, -1);
    // -1 converts to 0xFFFFFFFF, so the sum wraps round to 34.
    std::srand((5u * 7u + 0xFFFFFFFFu) * 0x3AD3C18Fu);
    EXPECT_NEAR(Current()[0], Channel(std::rand()), 1e-6);
}

TEST_F(DebugColorTest, HashColourOfIntegerLists)
{
    // Notes the first draw after seed 42 and seeds again, so a draw taken inside the empty call
    // would shift the sequence and show up below.
    std::srand(42);
    const int expectedNext = std::rand();
    std::srand(42);
    // Starting from grey shows that the empty list really sets black.
    jbSetColor4f(0.5f, 0.5f, 0.5f, 1);
    jbDebugColorFromInts(0, nullptr);
    EXPECT_EQ(Current(), (std::array<float, 3>{0, 0, 0}));
    EXPECT_EQ(std::rand(), expectedNext) << "an empty list leaves rand alone";

    const uint32_t values[2] = {1, 0x036DB6D8};
    // Repeats the hash step by step. The six draws for each value must come in the same order as
    // in the tested code, because each one advances the generator.
    uint32_t seed = 0, red = 0, green = 0, blue = 0;
    for (uint32_t v : values) {
        seed ^= v * 0x3AD3C18Fu;
        std::srand(seed);
        seed ^= static_cast<uint32_t>(std::rand());
        seed ^= static_cast<uint32_t>(std::rand()) << 10;
        seed ^= static_cast<uint32_t>(std::rand()) << 20;
        red ^= static_cast<uint32_t>(std::rand());
        green ^= static_cast<uint32_t>(std::rand());
        blue ^= static_cast<uint32_t>(std::rand());
    }
    jbDebugColorFromInts(2, values);
    const std::array<float, 3> c = Current();
    EXPECT_NEAR(c[0], static_cast<float>(red) * 4.656613e-10f, 1e-6);
    EXPECT_NEAR(c[1], static_cast<float>(green) * 4.656613e-10f, 1e-6);
    EXPECT_NEAR(c[2], static_cast<float>(blue) * 4.656613e-10f, 1e-6);
}

TEST_F(DebugColorTest, PlainStateAndTexCoordArrays)
{
    // Turning the array on in all four units lets the check tell unit 0, which must stay on, from
    // units 1 to 3, which must go off.
    for (int unit = 0; unit < 4; ++unit) {
        Gl().glClientActiveTexture(GL_TEXTURE0 + unit);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    glEnable(GL_LIGHTING);
    glEnable(GL_CULL_FACE);
    glEnable(GL_ALPHA_TEST);
    glDepthMask(GL_FALSE);
    jbDisableExtraTexCoordArrays();
    jbSetPlainDebugState();
    GLint active = 0;
    glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE, &active);
    // The disabling loop ends on unit 3 and does not select unit 0 again.
    EXPECT_EQ(active, GL_TEXTURE3);
    for (int unit = 0; unit < 4; ++unit) {
        Gl().glClientActiveTexture(GL_TEXTURE0 + unit);
        EXPECT_EQ(glIsEnabled(GL_TEXTURE_COORD_ARRAY) == GL_TRUE, unit == 0) << unit;
    }
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    GLboolean depth = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depth);
    EXPECT_EQ(depth, GL_TRUE);
    GLint src = 0;
    glGetIntegerv(GL_BLEND_SRC, &src);
    EXPECT_EQ(src, GL_SRC_ALPHA);
    float d[4];
    // The material is set for both faces, so the back face must be white as well.
    glGetMaterialfv(GL_BACK, GL_DIFFUSE, d);
    EXPECT_EQ(d[0], 1.0f);
    // The loop above left unit 3 active, so unit 0 is selected before its array, the one still on,
    // is turned off.
    Gl().glClientActiveTexture(GL_TEXTURE0);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}

} // namespace
