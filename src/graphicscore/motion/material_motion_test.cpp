// material_motion_test.cpp -- material copies (sizes, what is duplicated), restore and channel
// writes per target and material kind, and model data left untouched
#include "graphicscore/jbmotioncopy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "graphicscore/jbmaterial.h"
#include "graphicscore/motion/motion_testing.h"

namespace {

using jbtest::F;
using jbtest::kFree;
using jbtest::TestMotion;

constexpr uint32_t kLinear = kJbInterpLinear | kFree;
constexpr uint32_t kStep = kJbInterpStep | kFree;
// The motion's flags word works the same way as a channel's kind: it holds the play mode next to
// the bit that says which data the motion drives.
constexpr uint32_t kMaterialMotion = kJbMotionMaterial | kFree;

// The stage goes in the upper 16 bits and the material in the lower 16, so Index(2, 1) is 0x10002.
// A material number must stay below 65536 or it would run into the stage.
int32_t Index(int material, int stage)
{
    return static_cast<int32_t>((static_cast<uint32_t>(stage) << 16) | static_cast<uint32_t>(material));
}

// The test's materials differ in their specular level alone. The 0.5 specular colour doubles to
// exactly 1.0, which lets the multiply checks use EXPECT_EQ.
jbMaterial Colors(float level)
{
    jbMaterial m = {};
    for (int i = 0; i < 4; ++i) {
        m.ambient[i] = 0.1f;
        m.diffuse[i] = 0.2f;
        m.specular[i] = 0.5f;
        m.emission[i] = 0.0f;
    }
    m.shininess = 16.0f;
    m.specularLevel = level;
    return m;
}

// Material 0: environment material with one stage; 1: shader material with the extra word and
// two stages; 2: environment material with two stages and separate back colours.
struct Model {
    jbMaterial colors[3] = {Colors(0), Colors(0.25f), Colors(0)};
    jbMaterial back = Colors(0);
    jbTexEnvStage envStages0[1] = {};
    jbShaderTexStage shaderStages[2] = {};
    jbTexEnvStage envStages2[2] = {};
    // The materials point at the struct's own members, so a Model has to be used where it was
    // built: a copied one would still refer to the original's colours and stages.
    jbTexEnvMaterial m0 = {0, 0x11, &colors[0], nullptr, nullptr, 1, envStages0};
    jbShaderMaterial m1 = {0, 0x22, &colors[1], nullptr, 0x2, 2, shaderStages, 77};
    jbTexEnvMaterial m2 = {kJbRenderFrontBack, 0x33, &colors[2], &back, nullptr, 2, envStages2};
    jbMaterialEntry table[3] = {{kJbEntryMaterialTexEnv, &m0},
                                {kJbEntryMaterialShader | kJbEntryMaterialExtra, &m1},
                                {kJbEntryMaterialTexEnv, &m2}};
    jbModel model = {};

    Model()
    {
        model.materialCount = 3;
        model.materials = table;
        model.nodeCount = 7; // shared words come along unchanged
        // Non-zero flags and a 0.5 offset let the restore test tell a cleared flag word and a
        // restored offset from memory that was simply zero.
        envStages2[1].flags = 0x40000000;
        envStages2[1].offset[0] = 0.5f;
        for (auto& s : shaderStages) {
            s.level = 0.75f;
        }
    }
    // Every byte the model owns.
    std::vector<uint8_t> Snapshot() const
    {
        // The bytes include the internal pointers, so two snapshots are comparable when taken from
        // the same object; a difference then means that something wrote to it.
        std::vector<uint8_t> b(sizeof *this);
        std::memcpy(b.data(), this, sizeof *this);
        return b;
    }
};

struct Copy {
    // Must be declared before model: members are initialised in this order, and jbMakeMaterialCopy
    // writes into this buffer. The size is rounded up to whole 8-byte words, so 796 bytes take 100
    // words.
    std::vector<uint64_t> memory;
    jbModel* model;
    Copy(const jbModel* m, const jbMotion* motion)
        : memory((jbMaterialCopySize(m, motion) + 7) / 8), model(jbMakeMaterialCopy(memory.data(), m, motion))
    {
    }
    const jbMaterial* ColorsOf(int i) const
    {
        // The entry's data pointer is untyped, so the kind bit decides which structure it is read
        // as.
        const auto& e = model->materials[i];
        return (e.kind & kJbEntryMaterialShader) ? static_cast<const jbShaderMaterial*>(e.data)->colors
                                                 : static_cast<const jbTexEnvMaterial*>(e.data)->front;
    }
    // The kind is not checked here: Env fits materials 0 and 2, and Shader fits material 1.
    const jbTexEnvMaterial* Env(int i) const { return static_cast<const jbTexEnvMaterial*>(model->materials[i].data); }
    const jbShaderMaterial* Shader(int i) const
    {
        return static_cast<const jbShaderMaterial*>(model->materials[i].data);
    }
};

TEST(JbMaterialMotion, CopySizesAndWhatIsDuplicated)
{
    Model md;
    // The literals are structure sizes with 4-byte pointers: 88 for the model, 8 per table entry,
    // 28 or 32 for a material's head, 76 for its colours, 80 or 64 per stage. Three full materials
    // add 184, 236 and 264 to the 112 here, 796 in all.
    const size_t head = 88 + 3 * 8;
    EXPECT_EQ(jbMaterialCopySize(&md.model, nullptr), head + (28 + 76 + 80) + (32 + 76 + 2 * 64) + (28 + 76 + 2 * 80));

    const jbKeyF1 k[] = {F(0, 1.0f)};
    TestMotion red2(kMaterialMotion, 0, 100);
    red2.Add(0x200, kLinear, Index(2, 0), k, 1);
    EXPECT_EQ(jbMaterialCopySize(&md.model, red2.get()), head + 28 + 76);
    // The same channel in a motion without the material flag counts for nothing, which leaves the
    // model and its table, 112 bytes.
    TestMotion nodes(kJbMotionNodes | kFree, 0, 100);
    nodes.Add(0x200, kLinear, Index(2, 0), k, 1);
    EXPECT_EQ(jbMaterialCopySize(&md.model, nodes.get()), head);
    // One driven stage brings in the whole stage array of its material, 2 * 64, but not the
    // colours. The 0x2000000 channel needs just the material's head, so the sum is 112 + 160 + 28
    // = 300.
    TestMotion stage1(kMaterialMotion, 0, 100);
    stage1.Add(0x800000, kLinear, Index(1, 1), k, 1).Add(0x2000000, kStep, Index(0, 0), k, 1);
    EXPECT_EQ(jbMaterialCopySize(&md.model, stage1.get()), head + (32 + 2 * 64) + 28);

    // Only material 2's head and colours are the copy's own; everything else is shared.
    Copy c(&md.model, red2.get());
    EXPECT_EQ(c.model->nodeCount, 7);
    EXPECT_NE(c.model->materials, md.model.materials);
    EXPECT_EQ(c.model->materials[0].data, md.table[0].data);
    EXPECT_EQ(c.model->materials[1].data, md.table[1].data);
    EXPECT_NE(c.model->materials[2].data, md.table[2].data);
    EXPECT_NE(c.Env(2)->front, &md.colors[2]);
    EXPECT_EQ(c.Env(2)->back, &md.back) << "back colours are never duplicated";
    EXPECT_EQ(c.Env(2)->stages, md.envStages2);
    EXPECT_EQ(std::memcmp(c.Env(2)->front, &md.colors[2], sizeof(jbMaterial)), 0);

    // Without a motion everything is duplicated, the shader material's extra word included.
    Copy all(&md.model, nullptr);
    EXPECT_NE(all.Shader(1)->stages, md.shaderStages);
    EXPECT_EQ(all.Shader(1)->extraProfile, 77u);
    EXPECT_EQ(std::memcmp(all.Shader(1)->stages, md.shaderStages, sizeof md.shaderStages), 0);
}

TEST(JbMaterialMotion, TargetsByMaterialKind)
{
    const jbKeyF1 zero[] = {F(0, 0.0f)}, one[] = {F(0, 1.0f)}, two[] = {F(0, 2.0f)}, third[] = {F(0, 0.3f)};
    const jbKeyF3 vec[] = {{0, {.f = 0.7f}, {.f = 0.8f}, {.f = 0.9f}}};
    const jbKeyF2 uv[] = {{0, 0.25f, 0.75f}};
    Model md;
    TestMotion m(kMaterialMotion, 0, 100);
    // Both expected shininess values fit 2^(10k + 2): key 0 gives 4 and key 1 gives 4096.
    m.Add(0x20000, kLinear, Index(0, 0), zero, 1)        // shininess 2^2
        .Add(0x20000, kLinear, Index(1, 0), one, 1)      // 2^12
        .Add(0x10000, kLinear, Index(0, 0), two, 1)      // environment: specular x 2
        .Add(0x10000, kLinear, Index(1, 0), two, 1)      // shader: the level
        .Add(0xE00 | 0x7F, kLinear, Index(2, 0), vec, 1) // low byte ignored
        .Add(0x1000, kLinear, Index(2, 0), third, 1)
        .Add(0x400000, kLinear, Index(2, 1), third, 1) // environment colour rgb
        .Add(0x400000, kLinear, Index(1, 1), third, 1) // shader stage level
        .Add(0x1800000, kLinear, Index(1, 0), uv, 1)
        .Add(0x3000000, kLinear, Index(0, 0), one, 1); // no such target
    Copy c(&md.model, m.get());
    jbEvalMaterialMotion(c.model, &md.model, m.get(), 3.0f);
    EXPECT_EQ(c.ColorsOf(0)->shininess, 4.0f);
    EXPECT_EQ(c.ColorsOf(1)->shininess, 4096.0f);
    EXPECT_EQ(c.ColorsOf(0)->specular[0], 1.0f);
    EXPECT_EQ(c.ColorsOf(0)->specular[3], 0.5f);
    // The level is replaced, not multiplied: 0.25 x 2 would give 0.5.
    EXPECT_EQ(c.ColorsOf(1)->specularLevel, 2.0f);
    EXPECT_EQ(c.ColorsOf(1)->specular[0], 0.5f);
    EXPECT_FLOAT_EQ(c.ColorsOf(2)->diffuse[2], 0.9f);
    // Alpha has a target of its own, 0x1000; the vector channel fills red, green and blue.
    EXPECT_FLOAT_EQ(c.ColorsOf(2)->diffuse[3], 0.3f);
    EXPECT_FLOAT_EQ(c.Env(2)->stages[1].envColor[1], 0.3f);
    EXPECT_EQ(c.Env(2)->stages[1].envColor[3], 0.0f);
    EXPECT_FLOAT_EQ(c.Shader(1)->stages[1].level, 0.3f);
    EXPECT_EQ(c.Shader(1)->stages[0].offset[1], 0.75f);

    // The next evaluation starts again from the model: specular 0.5 x 2 once more.
    jbEvalMaterialMotion(c.model, &md.model, m.get(), 4.0f);
    // Evaluating on top of the previous result would give 2.0 here.
    EXPECT_EQ(c.ColorsOf(0)->specular[0], 1.0f);
}

TEST(JbMaterialMotion, TextureIndexTakesStepKeysAtWholeFrames)
{
    // The second key lies between two frames. The lookup uses the whole frame, so 1.9 is sampled
    // as 1 and still gives 3, and 2.0 is the first time in the table to reach 7.
    jbKeyF1 keys[] = {{0, {.i = 3}}, {1.5f, {.i = 7}}};
    Model md;
    TestMotion linear(kMaterialMotion, 0, 100), step(kMaterialMotion, 0, 100);
    linear.Add(0x200000, kLinear, Index(0, 0), keys, 2);
    step.Add(0x200000, kStep, Index(0, 0), keys, 2);
    Copy cl(&md.model, linear.get()), cs(&md.model, step.get());
    jbEvalMaterialMotion(cl.model, &md.model, linear.get(), 5.0f);
    // Linear keys do not drive an index, so the stage keeps the model's 0.
    EXPECT_EQ(cl.Env(0)->stages[0].texIndex, 0);
    const struct {
        float time;
        int32_t index;
    } cases[] = {{0.5f, 3}, {1.9f, 3}, {2.0f, 7}};
    for (const auto& t : cases) {
        jbEvalMaterialMotion(cs.model, &md.model, step.get(), t.time);
        EXPECT_EQ(cs.Env(0)->stages[0].texIndex, t.index) << t.time;
    }
}

TEST(JbMaterialMotion, RestoresWhenNotPlayingAndNeverTouchesTheModel)
{
    const jbKeyF1 k[] = {F(0, 0.9f)};
    Model md;
    const std::vector<uint8_t> before = md.Snapshot();
    TestMotion m(kJbMotionMaterial | kJbPlayOnce, 0, 10);
    m.Add(0x40000, kLinear, Index(2, 0), k, 1)
        .Add(0x800000, kLinear, Index(2, 1), k, 1)
        .Add(0x2000000, kStep, Index(2, 0), k, 1)
        .Add(0x800000, kLinear, Index(2, 5), k, 1) // no stage 5
        .Add(0x200, kLinear, Index(9, 0), k, 1);   // no material 9
    Copy c(&md.model, m.get());
    // The flags are already cleared when the copy is made, before any evaluation; the model's own
    // stage holds 0x40000000.
    EXPECT_EQ(c.Env(2)->stages[1].flags, 0u) << "an animated offset takes effect";
    jbEvalMaterialMotion(c.model, &md.model, m.get(), 5.0f);
    EXPECT_FLOAT_EQ(c.ColorsOf(2)->ambient[0], 0.9f);
    EXPECT_FLOAT_EQ(c.Env(2)->stages[1].offset[0], 0.9f);
    EXPECT_NE(c.Env(2)->shaderFlags, 0x33u);

    jbEvalMaterialMotion(c.model, &md.model, m.get(), 50.0f); // past the end of a play-once motion
    EXPECT_EQ(c.ColorsOf(2)->ambient[0], 0.1f);
    EXPECT_EQ(c.Env(2)->stages[1].offset[0], 0.5f);
    EXPECT_EQ(c.Env(2)->shaderFlags, 0x33u);

    // A copy made for another motion: channels on materials it shares with the model are dropped.
    TestMotion other(kMaterialMotion, 0, 100);
    // The copy owns material 2 alone, so its entry for material 0 leads to the model's own data. A
    // write through it would show up in the snapshot comparison.
    other.Add(0x200, kLinear, Index(0, 0), k, 1).Add(0x800000, kLinear, Index(0, 0), k, 1);
    jbEvalMaterialMotion(c.model, &md.model, other.get(), 5.0f);
    EXPECT_EQ(md.Snapshot(), before);
}

} // namespace
