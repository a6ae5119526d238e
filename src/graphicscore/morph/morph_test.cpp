// morph_test.cpp -- morph work copies and blending: absolute and delta targets, clamped and
// truncated integer components, shared meshes, renormalising, weights from a motion
#include <gtest/gtest.h>

#include "graphicscore/jbcopy.h"
#include "graphicscore/jbmorph.h"
#include "graphicscore/morph/morph_testing.h"

using jbfix::Bytes;
using jbfix::CopyBlock;
using jbfix::MorphModel;

namespace {

// Each target i is scaled by w[i], in the order of the AddTarget calls. An absolute target
// contributes (target - base) * weight, a delta target its values * weight, and the sums are added
// to the base.
TEST(Morph, AbsoluteAndDeltaPositions)
{
    MorphModel m;
    m.AddTarget({{kJbStreamPosition, 3, GL_FLOAT, 12, m.Data(std::vector<float>{1, 0, 0})}});
    m.AddTarget({{kJbStreamPosition, 3, GL_FLOAT, 12, m.Data(std::vector<float>{0, 1, 0})}});
    m.AddTarget({{kJbStreamPosition | kJbMorphDelta, 3, GL_FLOAT, 12, m.Data(std::vector<float>{0, 2, 0})}});
    jbModel* work = m.MakeCopy(kJbMorphAll);
    EXPECT_EQ(work->flags & kJbModelMorphCopy, kJbModelMorphCopy);
    EXPECT_EQ(work->meshes[1].data, m.model.meshes[1].data) << "a mesh no target changes stays shared";
    const float w[3] = {0.5f, 0.5f, 0.0f};
    jbMorphApply(work, &m.model, &m.set, w, kJbMorphAll);
    // This pointer is fetched once and reread after the second apply, which works because
    // jbMorphApply rewrites the work copy's data in place.
    const float* p = m.Work<float>(work, kJbStreamPosition);
    EXPECT_EQ(p[0], 0.5f);
    EXPECT_EQ(p[1], 0.5f);
    EXPECT_EQ(p[2], 0.0f);
    // Only the delta target counts now: y = 0 + 2 * 0.25 = 0.5. Had the first result been kept, x
    // would still be 0.5 and y would reach 1.
    const float w2[3] = {0.0f, 0.0f, 0.25f};
    jbMorphApply(work, &m.model, &m.set, w2, kJbMorphAll);
    EXPECT_EQ(p[0], 0.0f) << "every apply starts again from the base";
    EXPECT_EQ(p[1], 0.5f);
    EXPECT_EQ(static_cast<const float*>(static_cast<const jbMesh*>(m.model.meshes[0].data)->data)[1], 0.0f)
        << "the model itself is untouched";
}

TEST(Morph, IntegerComponentsClampAndTruncate)
{
    MorphModel m;
    // Colour target 255 and 0 over bases 250 and 10; texture target 1, -1 over bases 0, 5.
    m.AddTarget({{kJbStreamColor, 2, GL_UNSIGNED_BYTE, 2, m.Data(std::vector<uint8_t>{255, 0})},
                 {kJbStreamTexCoord0 | kJbMorphDelta, 2, GL_BYTE, 2, m.Data(std::vector<int8_t>{-1, -1})}});
    m.AddTarget({{kJbStreamTexCoord0, 2, GL_BYTE, 2, m.Data(std::vector<int8_t>{-3, 5})}});
    jbModel* work = m.MakeCopy(kJbMorphAll);
    // A weight above 1 extrapolates past the target, to 260 and -10 here. Neither fits an unsigned
    // byte, and plain wrapping would give 4 and 246 instead of the limits.
    const float w[2] = {2.0f, 0.0f};
    jbMorphApply(work, &m.model, &m.set, w, kJbMorphAll);
    const uint8_t* c = m.Work<uint8_t>(work, kJbStreamColor);
    EXPECT_EQ(c[0], 255) << "250 + 5 * 2 clamped";
    EXPECT_EQ(c[1], 0) << "10 - 10 * 2 clamped";
    const int8_t* t = m.Work<int8_t>(work, kJbStreamTexCoord0);
    EXPECT_EQ(t[0], -2) << "delta -1 * 2";
    const float w2[2] = {0.0f, 0.5f};
    jbMorphApply(work, &m.model, &m.set, w2, kJbMorphAll);
    // Rounding down would give -2 here, so this tells truncation from floor for negative values.
    EXPECT_EQ(t[0], -1) << "(-3 - 0) * 0.5 = -1.5 truncates toward zero";
    EXPECT_EQ(t[1], 5);
}

// The base normal (0, 0, 1) plus the delta (1, 0, 0) gives (1, 0, 1), of length sqrt(2). With the
// flag each component is divided by that length, about 0.7071. The flag goes to the apply call
// alone, so one work copy serves both cases.
TEST(Morph, RenormalisesOnlyWhenAsked)
{
    MorphModel m;
    m.AddTarget({{kJbStreamNormal | kJbMorphDelta, 3, GL_FLOAT, 12, m.Data(std::vector<float>{1, 0, 0})}});
    jbModel* work = m.MakeCopy(kJbMorphAll);
    const float w[1] = {1.0f};
    jbMorphApply(work, &m.model, &m.set, w, kJbMorphAll);
    const float* n = m.Work<float>(work, kJbStreamNormal);
    EXPECT_EQ(n[0], 1.0f);
    EXPECT_EQ(n[2], 1.0f);
    jbMorphApply(work, &m.model, &m.set, w, kJbMorphAll | kJbMorphRenormalNormal);
    EXPECT_NEAR(n[0], 0.70710677f, 1e-3f);
    EXPECT_NEAR(n[0] * n[0] + n[2] * n[2], 1.0f, 1e-3f);
}

TEST(Morph, OwnTablesAndOnlyChangedAttributesCopied)
{
    MorphModel m;
    m.AddTarget({{kJbStreamPosition, 3, GL_FLOAT, 12, m.Data(std::vector<float>{1, 0, 0})}});
    jbModel* shared = m.MakeCopy(kJbMorphAll);
    EXPECT_EQ(shared->drawGroups, m.model.drawGroups);
    const jbMesh* w = static_cast<const jbMesh*>(shared->meshes[0].data);
    const jbMesh* b = static_cast<const jbMesh*>(m.model.meshes[0].data);
    EXPECT_NE(w->streams[0].offset, b->streams[0].offset);
    EXPECT_EQ(w->streams[1].offset, b->streams[1].offset) << "colours no target changes stay the model's";
    // Just the three position floats take up space in the work mesh.
    EXPECT_EQ(w->dataSize, 12);
    // MorphModel holds a single block, which MakeCopy replaces, so the checks on the earlier copy
    // come before this call.
    jbModel* own = m.MakeCopy(kJbMorphAll | kJbMorphOwnTables);
    EXPECT_EQ(own->flags & kJbModelIsCopy, kJbModelIsCopy);
    // With only colours selected, no target changes anything.
    jbModel* none = m.MakeCopy(0x10);
    // The target's mask holds positions only and shares no bit with the selection, so the entry
    // keeps pointing at the model's own mesh record.
    EXPECT_EQ(none->meshes[0].data, m.model.meshes[0].data);
}

TEST(Morph, WeightsFromAMotion)
{
    MorphModel m;
    // Targets without attributes are enough here, since only the number of targets matters for the
    // weights.
    m.AddTarget({});
    m.AddTarget({});
    float w[2] = {0.3f, 0.7f};
    jbMotion plain{};
    plain.flags = kJbMotionNodes;
    jbMorphWeightsFromMotion(w, &m.set, &plain, 1.0f);
    EXPECT_EQ(w[0], 0.3f) << "a motion without morph channels leaves the weights";

    const jbKeyF1 keys[2] = {{0.0f, {.f = 0.0f}}, {10.0f, {.f = 1.0f}}};
    jbMotionChannel ch{};
    ch.target = kJbTargetMorph;
    ch.kind = kJbInterpLinear | kJbPlayClamp;
    // The channel's index picks the weight it drives, here w[1].
    ch.index = 1;
    ch.activeEnd = 10.0f;
    ch.loopEnd = 10.0f;
    ch.keyCount = 2;
    ch.keys = keys;
    jbMotionChannel stray = ch;
    // w has room for two weights, so a channel with index 9 must be skipped rather than written.
    stray.index = 9; // a target the set does not have
    const jbMotionChannel channels[2] = {ch, stray};
    jbMotion motion{kJbMotionMorph | kJbPlayOnce, 0.0f, 10.0f, 2, channels};
    jbMorphWeightsFromMotion(w, &m.set, &motion, 5.0f);
    // Once the motion has morph channels, a weight that none of them drives drops to 0 instead of
    // keeping its old 0.3.
    EXPECT_EQ(w[0], 0.0f);
    // Time 5 lies halfway between the keys at 0 and 10, so the linear value is 0.5 and replaces
    // the old 0.7.
    EXPECT_NEAR(w[1], 0.5f, 1e-6f);
}

} // namespace
