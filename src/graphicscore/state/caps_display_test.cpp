// caps_display_test.cpp -- GL limits read once, whole extension names, the view reset of each call
#include "graphicscore/internal/caps.h"
#include "graphicscore/jbstate.h"
#include "graphicscore/testkit/glenv_testing.h"

#include <GL/gl.h>

namespace {

using jbtest::GlCallRecorder;

class CapsTest : public jbtest::GlTest {};

TEST_F(CapsTest, LimitsAreQueriedOnceAndEveryCallResetsTheView)
{
    jbimpl::ResetCaps();
    GlCallRecorder rec;
    jbInitGraphicsCaps(640, 480);
    EXPECT_EQ(rec.Count("glGetString"), 1);
    EXPECT_EQ(rec.Count("glGetIntegerv"), 2);
    GLint units = 0;
    glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &units);
    EXPECT_EQ(jbGetTextureUnitCount(), units);
    // Mesa offers 8 fixed-function units beside its image units.
    EXPECT_EQ(jbGetFixedTextureUnitCount(), 8);
    EXPECT_GE(jbGetMaxShininess(), 128.0f);

    rec.Clear();
    jbSetClipRange(5.0f, 50.0f);
    jbInitGraphicsCaps(320, 200);
    EXPECT_TRUE(rec.Calls().empty());
    const jbViewState* v = jbGetViewState();
    EXPECT_EQ(v->width, 320.0f);
    EXPECT_EQ(v->centreY, 100.0f);
    EXPECT_EQ(v->viewport[2], 319.0f);
    EXPECT_EQ(v->viewport[3], 199.0f);
    EXPECT_EQ(v->nearClip, 1.0f);
    EXPECT_EQ(v->farClip, 10000.0f);
}

} // namespace
