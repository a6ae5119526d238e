// light_test.cpp -- lights: defaults, the record each setter builds, descriptions; light states:
// record types by kind, numbering and what Apply hands the graphics core's light block
#include <gtest/gtest.h>

#include <cstring>

#include "graphics/hycamera.h"
#include "graphics/hylight.h"
#include "graphicscore/jbmotioncopy.h"
#include "graphicscore/jbstate.h"
#include "tools/jcif/jcifwriter.h"

namespace {

// Lets a test compare an integer flag that is stored in a float field.
uint32_t Bits(float f)
{
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

// Lights need an object manager to count as usable, so each test gets its own, along with a reset
// state cache that keeps light block settings from leaking between tests.
class LightTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HyObjManagerCreate(nullptr);
        jbResetStateCache();
    }
    void TearDown() override { HyObjManagerDestroy(); }
};

const float kRed[4] = {1, 0, 0, 1};

// Runs outside the fixture, so it creates and destroys the manager itself. The expected intensity
// comes from evaluating the same motion separately at the same frame.
TEST(LightMotionApply, TheMotionsLightAtItsFrameBecomesTheLight)
{
    HyObjManagerCreate(nullptr);
    const JcifFile sample = JcifSampleLight(); // a white point light whose intensity is driven
    HyLightMotion motion(sample.bytes.data(), uint32_t(sample.bytes.size()));
    ASSERT_NE(motion.GetPair(), nullptr);
    HyLight light;
    // A marker value; the check after the loop shows that the motion replaced it.
    light.SetIntensity(7.0f);
    for (float frame : {0.0f, 30.0f}) {
        motion.SetFrame(frame);
        ASSERT_EQ(light.ApplyMotion(&motion), 1);
        jbAnimLight oracle;
        jbEvalLightMotion(&oracle, static_cast<const jbLightEntry*>(motion.GetPair()->first),
                          static_cast<const jbMotion*>(motion.GetPair()->second), frame);
        // Word 5 is where SetFromDescription reads the intensity.
        EXPECT_EQ(light.GetIntensity(), reinterpret_cast<const float*>(oracle.copy)[5]) << frame;
        float colour[4];
        light.GetDiffuse(colour);
        EXPECT_EQ(colour[0], 1.0f);
    }
    EXPECT_NE(light.GetIntensity(), 7.0f);
    EXPECT_EQ(light.ApplyMotion(nullptr), 0);
    HyObjManagerDestroy();
}

} // namespace

TEST_F(LightTest, NewLightDefaults)
{
    HyLight l;
    EXPECT_EQ(l.GetTag(), HY_TAG_HLIT);
    EXPECT_EQ(l.GetKind(), HYLIGHT_PARALLEL);
    const jbLightRecord* r = l.GetRecord();
    // The type byte is still 0 because no setter has run, even though the kind already says
    // parallel.
    EXPECT_EQ(r->kindWord & 0xFF, 0u);
    EXPECT_EQ(r->position[2], -1.0f);
    EXPECT_EQ(r->position[3], 1.0f);
    EXPECT_EQ(r->color[0], 1.0f);
    EXPECT_EQ(r->specular[3], 1.0f);
    EXPECT_EQ(r->start, 10.0f);
    EXPECT_EQ(r->end, 20.0f);
    // The squares of the default distances, 10 and 20.
    EXPECT_EQ(r->startSq, 100.0f);
    EXPECT_EQ(r->endSq, 400.0f);
    EXPECT_EQ(r->intensity, 1.0f);
    EXPECT_EQ(l.m_uFlags & HYBASE_OWNS_PAYLOAD, HYBASE_OWNS_PAYLOAD);
    // Removing the manager midway makes the next light unusable. It still gets its default record
    // but not the payload flag. The manager is created again at the end so that TearDown has one
    // to destroy.
    HyObjManagerDestroy();
    HyLight orphan;
    EXPECT_EQ(orphan.m_uFlags & HYBASE_OWNS_PAYLOAD, 0u) << "no manager: bit 29 stays clear";
    EXPECT_EQ(orphan.GetRecord()->end, 20.0f);
    HyObjManagerCreate(nullptr);
}

// One light goes through the setters in turn, so each step also checks that nothing is left over
// from the kind before.
TEST_F(LightTest, SettersBuildTheirRecords)
{
    HyLight l;
    const float pos[3] = {1, 2, 3};
    l.SetPoint(pos, kRed, 5, 10);
    EXPECT_EQ(l.GetKind(), HYLIGHT_POINT);
    EXPECT_EQ(l.GetRecord()->kindWord & 0xFF, 2u);
    EXPECT_EQ(l.GetRecord()->startSq, 25.0f);
    EXPECT_EQ(l.GetRecord()->endSq, 100.0f);
    EXPECT_EQ(l.GetRecord()->specular[0], 0.0f);
    // Clamped to 0, and the stored square must follow.
    l.SetFalloffStart(-3);
    EXPECT_EQ(l.GetFalloffStart(), 0.0f);
    EXPECT_EQ(l.GetRecord()->startSq, 0.0f);

    const float dir[3] = {0, -1, 0};
    l.SetParallel(dir, kRed);
    EXPECT_EQ(l.GetRecord()->kindWord & 0xFF, 1u);
    // The direction (0, -1, 0) is stored negated, and GetDirection turns it back.
    EXPECT_EQ(l.GetRecord()->position[1], 1.0f);
    float back[3];
    l.GetDirection(back);
    EXPECT_EQ(back[1], -1.0f);
    // The point light's end of 10 is gone: Begin has reset it to 1.
    EXPECT_EQ(l.GetRecord()->end, 1.0f);

    const float axis[3] = {0, 0, 1};
    l.SetSpot(pos, axis, kRed, 2, 6, 11, 22);
    EXPECT_EQ(l.GetKind(), HYLIGHT_SPOT);
    EXPECT_EQ(l.GetRecord()->kindWord & 0xFF, 7u);
    EXPECT_EQ(Bits(l.GetRecord()->target[3]), 1u) << "spot flag";
    EXPECT_EQ(l.GetSpotParam1(), 11);
    // The distances 2 and 6 span 4, so the ramp values are -1 / 4 and 6 / 4.
    EXPECT_FLOAT_EQ(l.GetRecord()->startSq, -0.25f);
    EXPECT_FLOAT_EQ(l.GetRecord()->endSq, 1.5f);

    l.SetPointVariant(pos, kRed, 1, 2);
    EXPECT_EQ(l.GetRecord()->kindWord & 0xFF, 0x12u);
    // The spot's flag word must not survive the change to another kind.
    EXPECT_EQ(Bits(l.GetRecord()->target[3]), 0u);
    l.SetAmbient(kRed);
    EXPECT_EQ(l.GetKind(), HYLIGHT_AMBIENT);
    EXPECT_EQ(l.GetRecord()->position[2], 0.0f);
    const float over[4] = {2, -1, 0.5f, 1};
    l.SetDiffuse(over);
    EXPECT_EQ(l.GetRecord()->color[0], 1.0f);
    EXPECT_EQ(l.GetRecord()->color[1], 0.0f);
}

TEST_F(LightTest, Descriptions)
{
    HyLight l;
    uint32_t d[16] = {};
    // Word 0 is not read. Then come the colour (0.5, 0.25, 0, 1), the intensity 2, the vector (0,
    // 0, -1), and 4 and 5, which only the point type reads, as its falloff distances.
    const float words[] = {0, 0.5f, 0.25f, 0, 1, 2.0f, 0, 0, -1, 4, 5};
    std::memcpy(d, words, sizeof words);
    HyLightDesc parallel = {1, d};
    EXPECT_EQ(l.SetFromDescription(&parallel), 1);
    EXPECT_EQ(l.GetKind(), HYLIGHT_PARALLEL);
    // The direction's z of -1 is stored negated.
    EXPECT_EQ(l.GetRecord()->position[2], 1.0f);
    EXPECT_EQ(l.GetRecord()->color[0], 0.5f);
    EXPECT_EQ(l.GetIntensity(), 2.0f);
    // The same words now read as a point light, whose end of 5 gives the square 25.
    HyLightDesc point = {2, d};
    EXPECT_EQ(l.SetFromDescription(&point), 1);
    EXPECT_EQ(l.GetKind(), HYLIGHT_POINT);
    EXPECT_EQ(l.GetRecord()->endSq, 25.0f);
    // Two points: second minus first.
    const float pts[] = {1, 2, 3, 1, 5, 3};
    std::memcpy(&d[6], pts, sizeof pts);
    HyLightDesc twoPoints = {16, d};
    EXPECT_EQ(l.SetFromDescription(&twoPoints), 1);
    // The y difference is 5 - 2 = 3, stored negated.
    EXPECT_EQ(l.GetRecord()->position[1], -3.0f);
    // Angles, selector 4: (sQ cP, -sP, cQ cP) with P = 90 degrees.
    d[9] = 4;
    // A quarter turn, written as an integer where the earlier types had float bits. The direction
    // becomes (0, -1, 0), so the stored y is 1.
    d[10] = 16384;
    d[11] = 0;
    d[12] = 0;
    HyLightDesc angles = {32, d};
    EXPECT_EQ(l.SetFromDescription(&angles), 1);
    EXPECT_NEAR(l.GetRecord()->position[1], 1.0f, 1e-5f);
    // Type 8 succeeds and type 3 is refused, but neither may alter a byte of the record.
    const jbLightRecord before = *l.GetRecord();
    HyLightDesc eight = {8, d}, other = {3, d};
    EXPECT_EQ(l.SetFromDescription(&eight), 1);
    EXPECT_EQ(l.SetFromDescription(&other), 0);
    EXPECT_EQ(std::memcmp(&before, l.GetRecord(), sizeof before), 0) << "unchanged";
}

TEST_F(LightTest, StateTypesNumbersAndApply)
{
    HyLight ambient, point, parallel, spec;
    ambient.SetAmbient(kRed);
    const float p[3] = {0, 0, 0};
    point.SetPoint(p, kRed, 1, 2);
    parallel.SetParallel(p, kRed);
    const float white[4] = {1, 1, 1, 1};
    spec.SetParallelSpecular(p, kRed, white);
    HyLightState s;
    s.SetAmbientLight(&ambient);
    // An ambient light in an ordinary slot is kept there but gets no number, which the check on
    // numbers[0] confirms.
    s.SetLight(0, &ambient);
    s.SetLight(3, &point);
    s.SetLight(6, &parallel);
    EXPECT_EQ(point.GetRecord()->kindWord & 0xFF, 2u) << "code 4: type 2";
    EXPECT_EQ(parallel.GetRecord()->kindWord & 0xFF, 1u) << "code 3: type 1";
    // Puts a specular value back by hand, so that the second SetLight has something to clear.
    parallel.m_record.specular[0] = 1;
    s.SetLight(6, &parallel);
    EXPECT_EQ(parallel.GetRecord()->specular[0], 0.0f) << "a parallel light loses its specular colour";
    s.SetLight(7, &spec);
    EXPECT_EQ(spec.GetRecord()->specular[0], 1.0f);
    // Emptied before numbering, which leaves slots 3 and 6 to count: 3 + 2 = 5.
    s.SetLight(7, nullptr);
    EXPECT_EQ(s.AssignNumbers(), 5);
    EXPECT_EQ(s.numbers[0], 0);
    EXPECT_EQ(s.numbers[3], 3);
    EXPECT_EQ(s.numbers[6], 4);

    jbLightBlock* block = jbGetLightBlock();
    for (int n = 0; n < 11; ++n) {
        // Every light starts enabled, so the checks below also prove that Apply switches the
        // unused ones off.
        block->enable[n] = 1;
    }
    s.Apply(nullptr, 0xFFFFFFFFu);
    // Indexed by light number: 1 is the ambient light, 3 and 4 are slots 3 and 6. Entry 0 is not
    // checked.
    const int32_t on[11] = {1, 1, 0, 1, 1, 0, 0, 0, 0, 0, 0};
    for (int n = 1; n < 11; ++n) {
        EXPECT_EQ(block->enable[n] != 0, on[n] != 0) << "light " << n;
    }
    // Number 3 belongs to the point light in slot 3, hence record type 2.
    EXPECT_EQ(block->records[3].kindWord & 0xFF, 2u);
    EXPECT_EQ(block->records[1].color[0], 1.0f);
    s.Apply(nullptr, 0);
    for (int n = 1; n < 11; ++n) {
        EXPECT_EQ(block->enable[n], 0) << "mask 0 disables light " << n;
    }
    // Slot i uses bit 2 + i, so the ambient light (bit 0) and slot 6 (bit 8) are held back even
    // though the mask passed in has every bit set.
    s.enableMask = 1u << 5; // slot 3 only
    s.ApplyEnables(0xFFFFFFFFu);
    EXPECT_EQ(block->enable[1], 0);
    EXPECT_EQ(block->enable[3], 1);
    EXPECT_EQ(block->enable[4], 0);
    EXPECT_EQ(HyLightsOff(), 1);
    EXPECT_EQ(block->enable[3], 0);
}
