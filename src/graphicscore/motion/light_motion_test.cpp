// light_motion_test.cpp -- animated light copies: groups by target, kinds and their layouts, the
// motion's own flag and play range, channel order
#include "graphicscore/jbmotioncopy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "graphicscore/motion/motion_testing.h"

namespace {

using jbtest::F;
using jbtest::kFree;
using jbtest::TestMotion;

// A channel's kind word holds interpolation and play bits together, and a motion's flags hold its
// type and play bits, so kFree goes into both constants.
constexpr uint32_t kLinear = kJbInterpLinear | kFree;
constexpr uint32_t kLight = kJbMotionLight | kFree;

// A description with every word numbered, so that any change shows.
struct Desc {
    jbLightDesc d;
    // Word i holds the float 100 + i, so an untouched float at byte offset o reads 100 + o / 4:
    // 105 at 20, 109 at 36. Word 0 is set after the loop because it holds the kind as an integer.
    explicit Desc(uint32_t kind)
    {
        for (int i = 0; i < 25; ++i) {
            float f = 100.0f + static_cast<float>(i);
            std::memcpy(&d.word[i], &f, 4);
        }
        d.word[0] = kind;
    }
    float F(int offset) const
    {
        float f;
        std::memcpy(&f, reinterpret_cast<const uint8_t*>(&d) + offset, 4);
        return f;
    }
    void SetI(int offset, int32_t v) { std::memcpy(reinterpret_cast<uint8_t*>(&d) + offset, &v, 4); }
};

// Reads through a.desc, as a user of the animated light would, and not through a.copy.
float At(const jbAnimLight& a, int offset)
{
    float f;
    std::memcpy(&f, reinterpret_cast<const uint8_t*>(a.desc) + offset, 4);
    return f;
}
int32_t IntAt(const jbAnimLight& a, int offset)
{
    int32_t v;
    std::memcpy(&v, reinterpret_cast<const uint8_t*>(a.desc) + offset, 4);
    return v;
}

// Offsets whose bytes differ between the copy and the description.
std::vector<int> Changed(const jbAnimLight& a, const Desc& d, int size)
{
    // Compares word by word, so the result is in ascending multiples of 4. A channel that writes
    // the value already there does not show, which is why the keys below use values far from 100
    // and up.
    std::vector<int> out;
    for (int off = 0; off < size; off += 4) {
        if (std::memcmp(reinterpret_cast<const uint8_t*>(a.desc) + off, reinterpret_cast<const uint8_t*>(&d.d) + off,
                        4) != 0) {
            out.push_back(off);
        }
    }
    return out;
}

// The keys run from 0 at frame 0 to 2 at frame 10, so linear sampling at time 5 gives 1.
TEST(JbLightMotion, CopiesAndAnimatesOnlyTheDrivenValue)
{
    Desc point(JB_LIGHT_POINT);
    jbLightEntry light = {JB_LIGHT_POINT, &point.d};
    const jbKeyF1 keys[] = {F(0, 0.0f), F(10, 2.0f)};
    TestMotion m(kLight, 0, 100);
    m.Add(kJbLightTargetIntensity, kLinear, 0, keys, 2);
    jbAnimLight a;
    // The fill pattern makes writes past the description visible: copy[11] starts at byte 44, the
    // first one after a point light's 44 bytes.
    std::memset(&a, 0xEE, sizeof a);
    jbEvalLightMotion(&a, &light, m.get(), 5.0f);
    EXPECT_EQ(a.kind, static_cast<uint32_t>(JB_LIGHT_POINT));
    EXPECT_EQ(static_cast<void*>(a.desc), static_cast<void*>(a.copy));
    EXPECT_FLOAT_EQ(At(a, 20), 1.0f);
    EXPECT_EQ(Changed(a, point, 44), std::vector<int>{20});
    EXPECT_EQ(a.copy[11], 0xEEEEEEEEu) << "only the kind's 44 bytes are copied";
    EXPECT_FLOAT_EQ(point.F(20), 105.0f) << "the light data is never changed";
}

// One motion fails on its type flag, the other on its play range. In both cases the description
// must still be copied.
TEST(JbLightMotion, MotionsThatDoNotApplyLeaveAPlainCopy)
{
    Desc spot(JB_LIGHT_SPOT);
    jbLightEntry light = {JB_LIGHT_SPOT, &spot.d};
    const jbKeyF1 keys[] = {F(0, 7.0f)};
    TestMotion notLight(kJbMotionNodes | kFree, 0, 100);
    notLight.Add(kJbLightTargetIntensity, kLinear, 0, keys, 1);
    TestMotion once(kJbMotionLight | kJbPlayOnce, 0, 10);
    once.Add(kJbLightTargetIntensity, kLinear, 0, keys, 1);
    // Time 20 lies inside the first motion's range of 0 to 100, so only its type can stop it; it
    // lies past the second one's end at 10, which plays once.
    for (const jbMotion* m : {notLight.get(), once.get()}) {
        jbAnimLight a;
        jbEvalLightMotion(&a, &light, m, 20.0f);
        EXPECT_TRUE(Changed(a, spot, 64).empty());
    }
}

// Each case runs one channel with a single key on a fresh description and lists the byte offsets
// that must differ afterwards. An empty list means that the channel has no effect on that kind.
TEST(JbLightMotion, GroupsAndKinds)
{
    const jbKeyF1 one[] = {F(0, 1.0f)}, three[] = {F(0, 3.0f)};
    const jbKeyF3 vec[] = {{0, {.f = 7}, {.f = 8}, {.f = 9}}};
    // The low target bits tell the key size of an angle channel: the cases use 0x10 with the
    // 16-bit key and 0x8 with the 32-bit one. With neither bit set, the outer angle must stay
    // unchanged.
    const jbKeyS1 shortAngle[] = {{0, -2}};
    jbKeyF1 longAngle[] = {{0, {.i = 0x1234}}};

    struct Case {
        const char* name;
        uint32_t kind;
        uint32_t target;
        uint32_t interp;
        const void* keys;
        std::vector<int> changed; // offsets that change
    } cases[] = {
        {"red only on a spot", JB_LIGHT_SPOT, 0x200000, kLinear, one, {4}},
        {"blue", JB_LIGHT_SPOT, 0x800000, kLinear, one, {12}},
        {"colour vector", JB_LIGHT_POINT, kJbLightTargetColor, kLinear, vec, {4, 8, 12}},
        {"position", JB_LIGHT_POINT, kJbTargetTrans, kLinear, vec, {24, 28, 32}},
        {"direction of a parallel light", JB_LIGHT_PARALLEL, kJbTargetTransY, kLinear, one, {28}},
        {"point fall-off end", JB_LIGHT_POINT, kJbLightTargetEnd, kLinear, one, {40}},
        {"target on a point light", JB_LIGHT_POINT, kJbLightTargetTarget, kLinear, vec, {}},
        {"target of a spot", JB_LIGHT_SPOT, kJbLightTargetTarget, kLinear, vec, {36, 40, 44}},
        {"spot inner, 16-bit", JB_LIGHT_SPOT, kJbLightTargetInner | 0x10, kJbInterpStep | kFree, shortAngle, {48}},
        {"spot outer, no key-size bit", JB_LIGHT_SPOT, kJbLightTargetOuter, kJbInterpStep | kFree, longAngle, {}},
        {"angle spot outer", JB_LIGHT_SPOT_ANGLES, kJbLightTargetOuter | 0x8, kJbInterpStep | kFree, longAngle, {56}},
        {"angle spot angle y", JB_LIGHT_SPOT_ANGLES, kJbTargetRotY, kJbInterpStep | kFree, longAngle, {44}},
        {"angle spot start", JB_LIGHT_SPOT_ANGLES, kJbLightTargetStart, kLinear, one, {60}},
        {"target parallel further 2", JB_LIGHT_PARALLEL_TARGET, kJbLightTargetFurther2, kLinear, one, {52}},
        {"angle parallel further 1", JB_LIGHT_PARALLEL_ANGLES, kJbLightTargetFurther1, kLinear, one, {52}},
        {"angle parallel end", JB_LIGHT_PARALLEL_ANGLES, kJbLightTargetEnd, kLinear, one, {64}},
        {"further values of a spot are dropped", JB_LIGHT_SPOT, kJbLightTargetFurther1, kLinear, one, {}},
        {"vector kinds have no Bezier", JB_LIGHT_POINT, kJbLightTargetColor, kJbInterpBezier | kFree, vec, {}},
        {"colour before intensity", JB_LIGHT_POINT, 0x200000 | kJbLightTargetIntensity, kLinear, three, {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Desc d(c.kind);
        // In kinds without a rotation order, offset 36 is an ordinary value. Clearing it there
        // does not disturb the result, because Changed compares against this same description.
        d.SetI(36, 0); // rotation order of the angle kinds
        jbLightEntry light = {c.kind, &d.d};
        TestMotion m(kLight, 0, 100);
        m.Add(c.target, c.interp, 0, c.keys, 1);
        jbAnimLight a;
        jbEvalLightMotion(&a, &light, m.get(), 5.0f);
        EXPECT_EQ(Changed(a, d, jbLightDescSize(c.kind)), c.changed);
    }

    // Values: a 16-bit angle is sign-extended; the angle kinds keep their rotation order.
    Desc spot(JB_LIGHT_SPOT);
    jbLightEntry light = {JB_LIGHT_SPOT, &spot.d};
    TestMotion m(kLight, 0, 100);
    m.Add(kJbLightTargetInner | 0x10, kJbInterpStep | kFree, 0, shortAngle, 1);
    jbAnimLight a;
    jbEvalLightMotion(&a, &light, m.get(), 5.0f);
    // Without sign extension the 16-bit key 0xFFFE would arrive as 65534.
    EXPECT_EQ(IntAt(a, 48), -2);
}

// Two channels on the same value show the order of application; one channel with its own range
// inside the motion's 0 to 100 shows when it takes part.
TEST(JbLightMotion, ChannelRangesAndOrder)
{
    Desc point(JB_LIGHT_POINT);
    jbLightEntry light = {JB_LIGHT_POINT, &point.d};
    const jbKeyF1 a1[] = {F(0, 1.0f)}, a2[] = {F(0, 2.0f)};
    TestMotion m(kLight, 0, 100);
    m.Add(kJbLightTargetStart, kLinear, 0, a1, 1).Add(kJbLightTargetStart, kLinear, 0, a2, 1);
    jbAnimLight a;
    jbEvalLightMotion(&a, &light, m.get(), 5.0f);
    EXPECT_EQ(At(a, 36), 2.0f) << "the later channel wins";

    TestMotion ranged(kLight, 0, 100);
    ranged.Add(kJbLightTargetStart, kLinear, 0, a1, 1, 10.0f, 20.0f);
    // Both ends of the range count as inside. The same jbAnimLight is reused, so the 109 expected
    // at 20.5, right after the 1 at 20, also shows that a call starts again from the light data.
    for (float t : {10.0f, 20.0f, 20.5f, 9.0f}) {
        jbEvalLightMotion(&a, &light, ranged.get(), t);
        EXPECT_EQ(At(a, 36), (t >= 10.0f && t <= 20.0f) ? 1.0f : 109.0f) << t;
    }
}

} // namespace
