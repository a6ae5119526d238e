// light_test.cpp -- light records of the graphics objects and the light slots' fields (no GL)
#include <gtest/gtest.h>

#include <cstring>

#include "graphicscore/jblight.h"

namespace {

// The table holds all eight mapped codes and two unmapped ones, 5 and 0, which must select kind 0
// and read back as 0.
TEST(LightRecordTest, TypeCodesSelectKindsBothWays)
{
    struct Case {
        int32_t type;
        uint32_t kind;
        int32_t typeBack;
    };
    const Case cases[] = {{1, 5, 1}, {2, 6, 2},   {3, 1, 3},   {4, 2, 4}, {7, 18, 7},
                          {9, 3, 9}, {10, 4, 10}, {11, 7, 11}, {5, 0, 0}, {0, 0, 0}};
    for (const Case& c : cases) {
        jbLightRecord r = {};
        // The low byte starts as 0x99 so that a setter which merely ORs the kind in would fail:
        // type 7 has to turn 0xABCDEF99 into 0xABCDEF12.
        r.kindWord = 0xABCDEF00u | 0x99u;
        jbLightRecordSetType(&r, c.type);
        EXPECT_EQ(r.kindWord & 0xFF, c.kind) << "type " << c.type;
        EXPECT_EQ(r.kindWord & 0xFFFFFF00u, 0xABCDEF00u) << "upper bits kept";
        EXPECT_EQ(jbLightRecordGetType(&r), c.typeBack) << "type " << c.type;
    }
}

TEST(LightRecordTest, DirectionIsKeptNegatedAndRangeKeepsSquares)
{
    jbLightRecord r = {};
    const jbVector down = {0.0f, -1.0f, 0.0f};
    jbLightRecordSetDirection(&r, &down);
    // The record stores the direction's negative in its position field, so y = -1 is found as +1
    // here, and the getter negates it back below.
    EXPECT_EQ(r.position[1], 1.0f);
    EXPECT_EQ(r.position[3], 1.0f);
    jbVector4 d;
    jbLightRecordGetDirection(&d, &r);
    EXPECT_EQ(d.y, -1.0f);
    EXPECT_EQ(d.w, 1.0f);

    jbLightRecordSetRange(&r, 10.0f, 20.0f);
    EXPECT_EQ(r.startSq, 100.0f);
    EXPECT_EQ(r.endSq, 400.0f);
    // Changing the end recomputes both squares from the stored linear values, so a start of 10 has
    // to come out as 100 again.
    jbLightRecordSetEnd(&r, 30.0f);
    EXPECT_EQ(r.startSq, 100.0f);
    EXPECT_EQ(r.endSq, 900.0f);
    EXPECT_EQ(jbLightRecordGetStart(&r), 10.0f);
    EXPECT_EQ(jbLightRecordGetEnd(&r), 30.0f);
}

TEST(LightRecordTest, BuildersLeaveUnnamedFieldsAlone)
{
    jbLightRecord r;
    // Filling the record with 0x7F bytes makes a field that a builder skips recognisable: an
    // untouched 32-bit word still reads 0x7F7F7F7F.
    std::memset(&r, 0x7F, sizeof r);
    const float color[4] = {0.1f, 0.2f, 0.3f, 0.4f}, spec[4] = {1, 1, 1, 1};
    jbLightRecordMakeParallel(&r, 0, 0, -1, color, spec);
    EXPECT_EQ(r.kindWord & 0xFF, kJbRecordParallel);
    EXPECT_EQ(r.position[2], 1.0f);
    EXPECT_EQ(r.end, 1.0f);
    EXPECT_EQ(r.start, 0.0f);
    EXPECT_EQ(r.intensity, 0.0f);
    EXPECT_EQ(r.inner, 0x7F7F7F7F) << "spot angles untouched";
    EXPECT_EQ(r.kindWord & 0xFFFFFF00u, 0x7F7F7F00u);

    // This step relies on the parallel builder having run on the same record, because the colour
    // builder writes no kind and the old one must show through.
    jbLightRecordMakeColor(&r, color);
    EXPECT_EQ(r.kindWord & 0xFF, kJbRecordParallel) << "kind untouched";
    EXPECT_EQ(r.position[2], 0.0f);
    EXPECT_EQ(r.specular[0], 0.0f);

    jbLightRecordMakeAmbientDir(&r, 1, 0, 0, 0.5f, 0.25f, 0.125f);
    EXPECT_EQ(r.kindWord & 0xFF, kJbRecordAmbient);
    EXPECT_EQ(r.color[3], 1.0f);
    EXPECT_EQ(r.position[0], -1.0f);

    // A null source clears the whole record, including the upper 24 bits of the kind word that the
    // builders preserve.
    jbLightRecordCopy(&r, nullptr);
    EXPECT_EQ(r.kindWord, 0u);
}

TEST(LightSlotTest, DescriptionSizesFollowTheMaskedKind)
{
    EXPECT_EQ(jbLightDescSize(JB_LIGHT_PARALLEL), 36);
    EXPECT_EQ(jbLightDescSize(JB_LIGHT_POINT), 44);
    EXPECT_EQ(jbLightDescSize(JB_LIGHT_SPOT), 64);
    EXPECT_EQ(jbLightDescSize(JB_LIGHT_PARALLEL_TARGET), 64);
    // The extra 0x80 bit must not change the size: 68 is expected for the spot-angle kind with or
    // without it.
    EXPECT_EQ(jbLightDescSize(JB_LIGHT_SPOT_ANGLES | 0x80), 68);
    EXPECT_EQ(jbLightDescSize(JB_LIGHT_RAW), 100);
    EXPECT_EQ(jbLightDescSize(0x40), 100);
}

// Copies the bytes of the float instead of converting its value, so a float can travel in an array
// of 32-bit words.
uint32_t Bits(float f)
{
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

TEST(LightSlotTest, DescriptionsFillOnlyTheirOwnFields)
{
    jbInitLights();
    const float color[4] = {0.5f, 0.6f, 0.7f, 0.2f};
    const float pos[3] = {1, 2, 3}, target[3] = {1, 2, 0};
    jbLightDesc d{};
    // Integers and floats share this array: two angles as plain integers, then 2.0 and 10.0 as bit
    // patterns. With 0x4000 as a quarter turn, 0x2000 is 45 degrees, the cutoff expected below.
    const uint32_t values[4] = {0x1000, 0x2000, Bits(2.0f), Bits(10.0f)};
    jbMakeTargetLightDesc(&d, color, 0.75f, pos, target, values);
    jbSetLightFromDesc(3, &d, JB_LIGHT_SPOT);
    // The pointer is fetched once and read again after later calls, so the test also depends on it
    // showing the live slot and not a snapshot.
    const jbLight* l = jbGetLight(3);
    EXPECT_EQ(l->spotCutoff, 45.0f);
    EXPECT_EQ(l->spotExponent, 0.0f);
    EXPECT_EQ(l->attenuation[2], 0.25f);
    EXPECT_EQ(l->diffuse[1], 0.6f);
    EXPECT_EQ(l->diffuse[3], 1.0f) << "alpha kept";
    EXPECT_EQ(l->ambient[0], 0.0f);

    // A parallel description over the spot keeps its position, target and spot values.
    const float dir[3] = {0, -1, 0};
    jbMakeParallelLightDesc(&d, color, 1.0f, dir);
    jbSetLightFromDesc(3, &d, JB_LIGHT_PARALLEL);
    EXPECT_EQ(l->kind, JB_LIGHT_PARALLEL);
    EXPECT_EQ(l->position[2], 3.0f);
    EXPECT_EQ(l->target[2], 0.0f);
    EXPECT_EQ(l->spotCutoff, 45.0f);
    EXPECT_EQ(l->direction[1], -1.0f);

    // No case for 0x100: only the kind is stored.
    jbSetLightFromDesc(3, &d, 0x100);
    // The kind is stored whole, including bits above the low byte, while the direction from the
    // previous description stays.
    EXPECT_EQ(l->kind, 0x100);
    EXPECT_EQ(l->direction[1], -1.0f);

    jbSetLightFromDesc(8, &d, JB_LIGHT_PARALLEL); // ignored
    EXPECT_EQ(jbGetLight(8), nullptr);
}

TEST(LightSlotTest, AnglesTurnTheDefaultDirection)
{
    // With all three angles at zero the rotation order cannot matter, so each order must give
    // exactly (0, 0, -1).
    for (int order : {0, 1, 4}) {
        jbSetLightRotation(0, order, 0, 0, 0);
        const jbLight* l = jbGetLight(0);
        EXPECT_EQ(l->direction[0], 0.0f);
        EXPECT_EQ(l->direction[1], 0.0f);
        EXPECT_EQ(l->direction[2], -1.0f);
    }
    jbSetLightRotation(0, 0, 0x4000, 0, 0); // a quarter turn about X lifts -Z to +Y
    // A tolerance is used because a quarter turn goes through inexact trigonometry, unlike the
    // zero angles above.
    EXPECT_NEAR(jbGetLight(0)->direction[1], 1.0f, 1e-6);
    EXPECT_NEAR(jbGetLight(0)->direction[2], 0.0f, 1e-6);
}

TEST(LightSlotTest, FallOffWithoutStartGivesTheHugeQuadratic)
{
    jbSetLightFallOff(1, 0.0f, 5.0f);
    EXPECT_EQ(jbGetLight(1)->attenuation[0], 1.0f);
    EXPECT_EQ(jbGetLight(1)->attenuation[2], 1e12f);
    jbSetLightSpotAngles(1, 0x1000, 0x2000);
    EXPECT_EQ(jbGetLight(1)->spotCutoff, 45.0f);
}

} // namespace
