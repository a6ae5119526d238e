// select_test.cpp -- draw records: pass selection, routine selection and instance depth orders
#include <vector>

#include <gtest/gtest.h>

#include "graphicscore/jbrecord.h"

namespace {

// Checks record selection through its public functions: tables of cases for the parts drawn in a
// pass and for the chosen routine, then sorted instance lists and direct comparator calls. The
// tests share no state, and routine selection looks only at which record fields are nonzero, so
// dummy pointers are enough.
TEST(DrawRecords, PassSelection)
{
    struct Case {
        uint32_t state, model, pass, bits;
    };
    // Pass 1 keeps model bits 0x5 and pass 2 keeps 0x2, so 0x7 gives 0x5 in pass 1. The rows that
    // add a second bit to 0x8 show that pass 1 tests the 0x0A000000 bits first and pass 2 tests
    // 0x8 first, each giving 7.
    const Case cases[] = {
        {0, 0x3, 1, 0x1},
        {0, 0x3, 2, 0x2},
        {0, 0x3, 0, 0x3},
        {0, 0x7, 1, 0x5},
        {0x8, 0x1, 1, 0},
        {0x8, 0x1, 2, 7},
        {0x8 | 0x2000000, 0x1, 1, 7},
        {0x8 | 0x8000000, 0x1, 2, 7},
        {0x2000000, 0x1, 2, 0},
        {0, 0x1, 2, 0},
        {0, 0x2, 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(jbRecordPassBits(c.state, c.model, c.pass), c.bits)
            << std::hex << "state " << c.state << " model " << c.model << " pass " << c.pass;
    }
}

TEST(DrawRecords, RoutineSelection)
{
    int x = 0;
    void* p = &x;
    float frames[1] = {0};
    jbMatrix m[1] = {};
    jbPoseBuffer pose{};
    struct Case {
        const char*
            carries; // 6 morph, 7 anim morph, 3 motion, 9 blend, Q queued, I motions, F frames, M matrices, N no draw
        const char* routine;
    };
    // Combined letters pin the priority of the routines: "MQ3" goes to the matrices before the
    // queue, and "9" alone gives the rest routine because a blend counts only together with a
    // motion.
    const Case cases[] = {
        {"6", "jbDrawMorphRest"},         {"63", "jbDrawMorphMotion"},     {"639", "jbDrawMorphBlend"},
        {"6Q3", "jbDrawRecordNone"},      {"7", "jbDrawAnimMorphRest"},    {"73", "jbDrawAnimMorphMotion"},
        {"739", "jbDrawAnimMorphBlend"},  {"7Q", "jbDrawAnimMorphQueued"}, {"67Q", "jbDrawAnimMorphQueued"},
        {"N3I", "jbDrawRecordNone"},      {"I", "jbDrawModelInstances"},   {"FM", "jbDrawModelInstances"},
        {"MQ3", "jbDrawModelAtMatrices"}, {"Q3", "jbDrawModelQueued"},     {"", "jbDrawModelRest"},
        {"9", "jbDrawModelRest"},         {"39", "jbDrawModelBlend"},      {"3", "jbDrawModelMotion"},
    };
    for (const Case& c : cases) {
        jbDrawRecord r{};
        for (const char* k = c.carries; *k; ++k) {
            switch (*k) {
            case '6': r.motionPose = p; break;
            case '7': r.motionResource = p; break;
            case '3': r.motion = p; break;
            case '9': r.blendMotion = p; break;
            case 'Q': r.queuedPose = &pose; break;
            case 'I': r.instanceMotions = &p; break;
            case 'F': r.instanceFrames = frames; break;
            case 'M': r.instanceMatrices = m; break;
            case 'N': r.noDraw = 1; break;
            }
        }
        // Names are looked up by enum value, so this also catches a name table out of step with
        // the enum.
        EXPECT_STREQ(jbDrawRoutineName(jbChooseDrawRoutine(&r)), c.routine) << "carries " << c.carries;
    }
}

TEST(DrawRecords, InstanceDepthOrders)
{
    jbMatrix sets[4] = {};
    // Larger z is nearer. The values are distinct because equal depths would have no defined
    // order.
    const float z[4] = {-5.0f, -1.0f, -9.0f, -3.0f};
    for (int i = 0; i < 4; ++i) {
        sets[i].m[14] = z[i];
    }
    auto order = [&](uint32_t control) {
        std::vector<const jbMatrix*> p = {&sets[0], nullptr, &sets[1], &sets[2], nullptr, &sets[3]};
        jbSortInstances(p.data(), static_cast<int32_t>(p.size()), control);
        std::vector<float> keys;
        for (const jbMatrix* s : p) {
            // Null entries show up as 0, a depth that no real entry uses.
            keys.push_back(s ? s->m[14] : 0.0f);
        }
        return keys;
    };
    EXPECT_EQ(order(1), (std::vector<float>{-1, -3, -5, -9, 0, 0})) << "nearest first, culled last";
    EXPECT_EQ(order(2), (std::vector<float>{0, 0, -9, -5, -3, -1})) << "farthest first, culled first";
    // Only bit 0x2 of the control picks the order, so 7 sorts like 2.
    EXPECT_EQ(order(7), order(2));

    // A qsort comparator receives addresses of array elements, which are pointers here, hence &a
    // and not a.
    const jbMatrix* a = &sets[0];
    const jbMatrix* b = &sets[1];
    const jbMatrix* none = nullptr;
    EXPECT_EQ(jbCompareDepthNearFirst(&b, &a), -1);
    EXPECT_EQ(jbCompareDepthNearFirst(&none, &none), 0);
    EXPECT_EQ(jbCompareDepthFarFirst(&none, &a), -1);
    EXPECT_EQ(jbCompareDepthFarFirst(&a, &none), 1);
}

} // namespace
