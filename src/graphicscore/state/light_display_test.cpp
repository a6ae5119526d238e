// light_display_test.cpp -- light slots sent to GL: numbering by group, limits, colours, positions,
// attenuation and the values left for the shader generator
#include "graphicscore/jblight.h"
#include "graphicscore/testkit/glenv_testing.h"

#include <GL/gl.h>

#include <array>
#include <cstring>

namespace {

// Fills light slots through the public setters, calls jbApplyLights and reads the result back from
// GL, from the slot table and from jbGetLightUniforms. The fixture's Kind helper sets a slot's
// kind and enables it, and Get reads one parameter of a GL light. GL light numbers differ from
// slot numbers, so the tests tell lights apart by position, cut-off or colour. Each test needs the
// GL context of its base class.
class LightTest : public jbtest::GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        // jbInitLights does not reset this matrix, so a translation set by one test would move the
        // lights of the next.
        jbSetLightViewMatrix(nullptr);
    }
    static std::array<float, 4> Get(int light, GLenum pname)
    {
        // GL writes as many values as the parameter has, so a -9 left over marks a component that
        // was not filled in.
        std::array<float, 4> v = {-9, -9, -9, -9};
        glGetLightfv(GL_LIGHT0 + light, pname, v.data());
        return v;
    }
    static float Get1(int light, GLenum pname) { return Get(light, pname)[0]; }
    static bool On(int light) { return glIsEnabled(GL_LIGHT0 + light) == GL_TRUE; }
    static void Kind(uint32_t slot, int32_t kind)
    {
        jbSetLightKind(slot, kind);
        jbEnableLight(slot, 1);
    }
};

TEST_F(LightTest, GroupsGetGlLightsInParallelPointSpotOrder)
{
    Kind(0, JB_LIGHT_SPOT);
    jbSetLightSpotAngles(0, 0x1000, 0x2000);
    Kind(1, JB_LIGHT_PARALLEL);
    Kind(2, JB_LIGHT_POINT);
    jbSetLightPosition(2, 1, 2, 3);
    jbApplyLights();
    EXPECT_EQ(Get(0, GL_POSITION)[3], 0.0f) << "parallel first";
    EXPECT_EQ(Get(1, GL_POSITION), (std::array<float, 4>{1, 2, 3, 1})) << "then the point";
    // The outer angle 0x2000 is an eighth of a turn, and the spot from slot 0 comes last because
    // its group does.
    EXPECT_EQ(Get1(2, GL_SPOT_CUTOFF), 45.0f) << "then the spot";
    EXPECT_EQ(Get1(0, GL_SPOT_CUTOFF), 180.0f);
    for (int n = 0; n < 3; ++n) {
        EXPECT_TRUE(On(n)) << n;
    }
    for (int n = 3; n < 8; ++n) {
        EXPECT_FALSE(On(n)) << n;
    }
    const jbLightUniforms* u = jbGetLightUniforms();
    EXPECT_EQ(u->numParallel, 1);
    EXPECT_EQ(u->numPoint, 1);
    EXPECT_EQ(u->numSpot, 1);
    // Cosine of the outer 45 degrees less cosine of the inner 22.5 degrees.
    EXPECT_NEAR(u->spotAngleScale[0], 1.0f / (0.70710678f - 0.92387953f), 1e-3);
}

TEST_F(LightTest, AFifthLightOfAGroupIsSwitchedOffInTheTable)
{
    for (uint32_t s = 0; s < 5; ++s) {
        Kind(s, JB_LIGHT_POINT);
        // The x coordinate carries the slot number, which shows below which slot a GL light came
        // from.
        jbSetLightPosition(s, static_cast<float>(s), 0, 0);
    }
    Kind(5, JB_LIGHT_PARALLEL);
    jbApplyLights();
    EXPECT_EQ(jbGetLight(4)->enabled, 0);
    EXPECT_EQ(Get(1, GL_POSITION)[0], 0.0f) << "points follow the parallel light";
    // The parallel light takes number 0 and slots 0 to 3 take 1 to 4, so number 4 has x = 3 and
    // number 5 stays off.
    EXPECT_EQ(Get(4, GL_POSITION)[0], 3.0f);
    EXPECT_FALSE(On(5));
    // Now four points are enabled, so nothing is over the limit; the fifth must not come back.
    jbApplyLights();
    EXPECT_EQ(jbGetLight(4)->enabled, 0) << "stays off";
    EXPECT_EQ(jbGetLightUniforms()->numPoint, 4);
}

TEST_F(LightTest, RawLightsComeAfterTheCountedGroups)
{
    Kind(0, JB_LIGHT_RAW);
    const float amb[4] = {0.1f, 0.2f, 0.3f, 1}, dif[4] = {0.4f, 0.5f, 0.6f, 0.7f}, spec[4] = {0, 0, 0, 1};
    const float pos[4] = {1, 1, 1, 0}, dir[3] = {0, 0, -1};
    jbLightDesc d{};
    jbMakeRawLightDesc(&d, amb, dif, spec, pos, dir, 2.0f, 30.0f, 1.0f, 0.5f, 0.25f);
    // Leaves the enabled flag that Kind set above.
    jbSetLightFromDesc(0, &d, JB_LIGHT_RAW);
    Kind(1, JB_LIGHT_PARALLEL);
    Kind(2, JB_LIGHT_PARALLEL_ANGLES);
    Kind(3, JB_LIGHT_SPOT_ANGLES);
    jbApplyLights();
    // Two parallel lights and one spot take numbers 0 to 2, so the raw light is number 3 although
    // it sits in slot 0.
    EXPECT_EQ(Get(3, GL_DIFFUSE), (std::array<float, 4>{0.4f, 0.5f, 0.6f, 0.7f}));
    EXPECT_EQ(Get1(3, GL_SPOT_CUTOFF), 30.0f);
    EXPECT_EQ(Get1(3, GL_QUADRATIC_ATTENUATION), 0.25f);
}

TEST_F(LightTest, IntensityScalesColoursButNotAlpha)
{
    Kind(0, JB_LIGHT_PARALLEL);
    jbSetLightDiffuseAlpha(0, 0.8f);
    jbSetLightIntensity(0, 0.5f);
    jbApplyLights();
    EXPECT_EQ(Get(0, GL_DIFFUSE), (std::array<float, 4>{0.5f, 0.5f, 0.5f, 0.8f}));
    // Back at full intensity the colour must be 1 again, which fails if a send had scaled the
    // stored colour.
    jbSetLightIntensity(0, 1.0f);
    jbApplyLights();
    EXPECT_EQ(Get(0, GL_DIFFUSE), (std::array<float, 4>{1, 1, 1, 0.8f}));
}

TEST_F(LightTest, PositionsOfParallelKindsAndPointAttenuation)
{
    Kind(0, JB_LIGHT_PARALLEL);
    jbSetLightDirection(0, 0, -1, 0);
    Kind(1, JB_LIGHT_PARALLEL_TARGET);
    jbSetLightPosition(1, 0, 10, 0);
    jbSetLightTarget(1, 0, 0, 0);
    Kind(2, JB_LIGHT_POINT);
    jbSetLightFallOff(2, 2.0f, 10.0f);
    Kind(3, JB_LIGHT_POINT);
    jbSetLightFallOff(3, 4.0f, 4.0f);
    jbApplyLights();
    EXPECT_EQ(Get(0, GL_POSITION), (std::array<float, 4>{0, 1, 0, 0}));
    // From the target at the origin to the position (0, 10, 0) the unit vector is (0, 1, 0), the
    // same as the negated direction of light 0.
    EXPECT_EQ(Get(1, GL_POSITION), (std::array<float, 4>{0, 1, 0, 0}));
    EXPECT_EQ(Get1(2, GL_CONSTANT_ATTENUATION), 1.0f);
    EXPECT_EQ(Get1(2, GL_LINEAR_ATTENUATION), 0.0f);
    // 1 / 2², from the falloff start alone.
    EXPECT_EQ(Get1(2, GL_QUADRATIC_ATTENUATION), 0.25f);
    const jbLightUniforms* u = jbGetLightUniforms();
    EXPECT_EQ(u->pointFallOffEnd[0], 10.0f);
    // 1 / (10 - 2); the range of 4 to 4 on the next line is empty and gives the large fallback.
    EXPECT_EQ(u->pointFallOffScale[0], 0.125f);
    EXPECT_EQ(u->pointFallOffScale[1], 1e12f);
    EXPECT_EQ(Get1(0, GL_QUADRATIC_ATTENUATION), 0.0f) << "parallel lights are not attenuated";
}

TEST_F(LightTest, ViewMatrixAndModelAmbient)
{
    jbMatrix view;
    jbMakeTranslationMatrix(&view, 0, 0, -5);
    jbSetLightViewMatrix(&view);
    jbSetLightModelAmbient(0.1f, 0.2f, 0.3f);
    Kind(0, JB_LIGHT_POINT);
    jbSetLightPosition(0, 1, 0, 0);
    jbApplyLights();
    // The point at (1, 0, 0) is moved by the view's -5 along z before GL stores it.
    EXPECT_EQ(Get(0, GL_POSITION), (std::array<float, 4>{1, 0, -5, 1})) << "sent in eye space";
    float m[16], a[4];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // GL matrices are stored by columns, so element 14 is the z translation.
    EXPECT_EQ(m[14], -5.0f) << "the view matrix stays loaded";
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, a);
    EXPECT_EQ(a[1], 0.2f);
    EXPECT_EQ(a[3], 1.0f);
}

TEST_F(LightTest, EqualSpotAnglesGiveAHardEdgeInsteadOfADivisionByZero)
{
    Kind(0, JB_LIGHT_SPOT);
    jbSetLightSpotAngles(0, 0x2000, 0x2000);
    jbApplyLights();
    // Equal cosines differ by 0, which is not below -kTiny, so the fallback is used.
    EXPECT_EQ(jbGetLightUniforms()->spotAngleScale[0], -1e12f);
}

} // namespace
