// scenemods_display_test.cpp -- on Mesa: the fog module sets the graphics core's fog in every draw
// of its window, read back from GL
#include <gtest/gtest.h>

#include <GL/gl.h>

#include "anim/modules/testing/moduleharness.h"
#include "graphicscore/jbstate.h"
#include "graphicscore/testkit/glenv_testing.h"

namespace {

using H = AnimModuleHarness;

struct FogState {
    bool on;
    float start, end;
    float colour[4];
    int mode;
};

FogState ReadFog()
{
    FogState f{};
    f.on = glIsEnabled(GL_FOG) == GL_TRUE;
    glGetFloatv(GL_FOG_COLOR, f.colour);
    glGetIntegerv(GL_FOG_MODE, &f.mode);
    // The range reaches GL when fog is switched on; read it while it is.
    glGetFloatv(GL_FOG_START, &f.start);
    glGetFloatv(GL_FOG_END, &f.end);
    return f;
}

class SceneModuleDisplayTest : public jbtest::GlTest {};

TEST_F(SceneModuleDisplayTest, FogIsSetInEveryDrawOfTheWindow)
{
    H h;
    // Window 1 to 2: on, range |-10| to |-300|, colour (0.5, 0.25, 1).
    ASSERT_TRUE(h.Load({H::Module(401, {1, -10.0f, -300.0f, 0.5f, 0.25f, 1.0f}, 1.0f, 2.0f)}));
    jbSetFogLinear(20.0f, 40.0f); // the range earlier code left in the graphics core
    glDisable(GL_FOG);
    h.Frame(); // before the window: nothing
    EXPECT_FALSE(ReadFog().on);
    // The switch comes before the range in a draw: the first draw fogs with the range held before,
    // its own range reaches GL at the next switch.
    const float ranges[2][2] = {{20.0f, 40.0f}, {10.0f, 300.0f}};
    for (int frame = 1; frame <= 2; ++frame) {
        SCOPED_TRACE(frame);
        // What another draw left behind is set again by the module's next draw.
        glDisable(GL_FOG);
        const GLfloat grey[4] = {0.1f, 0.1f, 0.1f, 1.0f};
        glFogfv(GL_FOG_COLOR, grey);
        h.Frame();
        const FogState f = ReadFog();
        EXPECT_TRUE(f.on);
        EXPECT_EQ(f.mode, GL_LINEAR);
        EXPECT_FLOAT_EQ(f.start, ranges[frame - 1][0]);
        EXPECT_FLOAT_EQ(f.end, ranges[frame - 1][1]);
        EXPECT_FLOAT_EQ(f.colour[0], 0.5f);
        EXPECT_FLOAT_EQ(f.colour[1], 0.25f);
        EXPECT_FLOAT_EQ(f.colour[2], 1.0f);
        EXPECT_FLOAT_EQ(f.colour[3], 1.0f);
    }
    h.Frames(2);
    EXPECT_TRUE(ReadFog().on) << "fog is not switched off after the window";
    // Switch 0: fog off.
    ASSERT_TRUE(h.Load({H::Module(401, {0, 1.0f, 2.0f, 0.0f, 0.0f, 0.0f})}));
    h.Frame();
    EXPECT_FALSE(ReadFog().on);
}

} // namespace
