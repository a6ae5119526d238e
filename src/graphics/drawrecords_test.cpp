// drawrecords_test.cpp -- object draw records at flush: the routine each record runs (seen through
// the model services' recorder), pass filtering, matrices and poses handed to the draws, extra
// textures and exclusion, instances, the chain walk and refused records
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/heap/vqheap.h"
#include "graphics/hyobjects.h"
#include "graphics/hyresource.h"
#include "graphics/testkit/jcif_testing.h"
#include "graphicscore/jbcopy.h"
#include "graphicscore/jbstate.h"
#include "graphicscore/jbview.h"
#include "graphicscore/motion/motion_testing.h"
#include "testing/testing.h"

namespace {

using jbtest::kFree;
using jbtest::TestModel;
using jbtest::TestMotion;

constexpr uint32_t kLinear = kJbInterpLinear | kFree;
const jbKeyF1 kX[] = {{0, {.f = 0.5f}}, {10, {.f = 1.5f}}}; // node 0's x: 0.5 at frame 0, 1.5 at 10
// A single key holds x at 3.0, so the frame at which this motion is sampled does not affect the
// expected values.
const jbKeyF1 kX3[] = {{0, {.f = 3.0f}}};

jbMatrix Translation(float x, float y, float z)
{
    jbMatrix m;
    jbMakeTranslationMatrix(&m, x, y, z);
    return m;
}

// Owns the four per-node arrays that a jbPoseBuffer points to. buf keeps raw pointers into the
// vectors, so they must not reallocate, and a copy of this struct would still point at the arrays
// of its source. User and draw flags start at 0, which means no node is hidden.
struct PoseBuffer {
    std::vector<jbMatrix> world, skin;
    std::vector<uint16_t> user;
    std::vector<uint32_t> draw;
    jbPoseBuffer buf;
    explicit PoseBuffer(int n) : world(n), skin(n), user(n), draw(n)
    {
        buf = {n, 0, world.data(), skin.data(), user.data(), draw.data()};
    }
};

// Two nodes (1 under 0, at (1, 0, 0) and (0, 2, 0)), both skinned; one record over it with its own
// pose buffer, a queue-time pose, morph work sets and deform copies.
struct Object {
    TestModel nodes{2};
    std::unique_ptr<HyModel> model;
    // Built from a null model, so it has no loaded data; the refusal test puts it in a record in
    // place of the real one.
    HyModel empty{static_cast<const HyModel*>(nullptr)};
    TestMotion main{kJbMotionNodes | kFree, 0, 100};
    TestMotion blend{kJbMotionNodes | kFree, 0, 100};
    // The motion objects are built from main and blend, so those two have to be declared, and thus
    // constructed, before them.
    HyMotion mainObj{main.get()};
    HyMotion blendObj{blend.get()};
    PoseBuffer pose{2};
    PoseBuffer queued{2};
    std::vector<uint64_t> deformBlock;
    // An empty target set, but still a set: its non-null address is what lets the pose resources
    // build a morph work set. The refusal test passes null here to get a resource without one.
    jbMorphSet targets{0, nullptr};
    HyMotionPose morphPose;
    HyMotionPose animResource;
    jbDrawRecord rec{};

    explicit Object(uint32_t modelFlags = 1)
    {
        nodes.Parent(1, 0);
        for (int n = 0; n < 2; ++n) {
            nodes[n].skinIndex = static_cast<int16_t>(n);
        }
        // With the parent link, node 1 rests at (1, 2, 0) in model space. Under the fixture's
        // modelview (10, 20, -30) that gives the y of 22 expected later, and node 0 gets an x of
        // 11.
        nodes[0].translation = {1, 0, 0};
        nodes[1].translation = {0, 2, 0};
        nodes.model.skinMatrixCount = 2;
        nodes.model.flags = modelFlags;
        nodes.model.boundRadius = 1.0f;
        main.Add(kJbTargetTransX, kLinear, 0, kX, 2);
        blend.Add(kJbTargetTransX, kLinear, 0, kX3, 1);
        // The size is in bytes and the block in 8-byte words, which also gives it 8-byte
        // alignment. Dividing and adding one covers any remainder: 20 bytes take 3 words, and 16
        // bytes also take 3, one of them spare.
        deformBlock.resize(static_cast<size_t>(jbDeformCopySize(&nodes.model, 0)) / 8 + 1);
        jbMakeDeformCopy(deformBlock.data(), &nodes.model, 0);
        model = hytest::LoadModel(&nodes.model);
        rec.model = model.get();
        rec.pose = &pose.buf;
        // Both resources build their morph work sets from the model and its targets.
        for (HyMotionPose* r : {&morphPose, &animResource}) {
            r->SetModelObject(Loaded(), &targets);
            r->Bind(&mainObj);
        }
    }
    // Draws are compared with the object the loaded model reports, since that is the pointer the
    // draw routines pass on.
    const jbModel* Loaded() const { return model->GetData()->object; }
    jbDeformCopy* Deform() { return reinterpret_cast<jbDeformCopy*>(deformBlock.data()); }
    // The work copy a record draws: the animated set's when it carries one (word 7 wins).
    const jbModel* Work(const char* carries) const
    {
        // When both resources are present the animated one is expected, as in the case "6739",
        // which has to draw through HyAnimMorphApply and HyDrawMorph.
        const HyMotionPose& r = std::string(carries).find('7') != std::string::npos ? animResource : morphPose;
        return r.GetMorph()->work;
    }

    // 3 motion, 9 blend, 6 morph, 7 animated morph, Q queue-time pose, D deform copy (word 54),
    // I instance motions, F instance frames, M instance matrices, N no draw.
    void Carry(const char* carries, void** motions, float* frames, jbMatrix* matrices, int32_t count)
    {
        // Letters set fields and nothing here clears any, so a case that needs a different
        // combination starts from a new Object. The pointers passed in are stored in the record
        // and must outlive the flush.
        for (const char* k = carries; *k; ++k) {
            switch (*k) {
            case '3': rec.motion = &mainObj; break;
            case '9': rec.blendMotion = &blendObj; break;
            case '6': rec.motionPose = &morphPose; break;
            case '7': rec.motionResource = &animResource; break;
            case 'Q': rec.queuedPose = &queued.buf; break;
            case 'D': rec.deform = Deform(); break;
            case 'I': rec.instanceMotions = motions; break;
            case 'F': rec.instanceFrames = frames; break;
            case 'M': rec.instanceMatrices = matrices; break;
            case 'N': rec.noDraw = 1; break;
            }
        }
        rec.instanceCount = count;
    }
};

// Runs the record walk without a GL context and observes it through the recorder, which appends to
// calls. Flush does not empty that list, so a test that flushes repeatedly clears it itself. SetUp
// puts the process-wide draw words, state flags, visibility mode and view back to known values,
// because tests change them and do not all restore them.
class DrawRecordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HyObjManagerCreate(nullptr);
        HySetDrawRecorder(&calls);
        HySetCurrentEnv(&env);
        HySetDrawWordA(0, 0);
        HySetVisTestMode(0);
        HySetObjectDrawWord(0);
        HySetFirstPassWord(0);
        jbSetStateFlags(0, 0, 0, 0);
        jbResetStateCache();
        jbMarkStateApplied(kJbStateRender | kJbStateLights); // nothing pending: no GL without a context
        jbSetCurrentTexList(nullptr);
        jbResetView(640, 480);
        HyStatsClear();
        // DrawMatrix hands out slot[1], so this is the modelview that each routine receives unless
        // a test overwrites it.
        slot[1] = Translation(10, 20, -30);
        prim.m_pMatrices = slot;
        prim.m_pAttr = &attr;
    }
    void TearDown() override
    {
        // The recorder and both environment pointers refer to members of the fixture, so they are
        // reset before those members are destroyed.
        HySetDrawRecorder(nullptr);
        HySetCurrentEnv(nullptr);
        HySetRenderingEnv(nullptr);
        HyObjManagerDestroy();
    }
    void Flush(jbDrawRecord* first, uint8_t pass = 0)
    {
        prim.m_userData = first;
        jbDrawRecords(&prim, &env, pass);
    }
    std::vector<std::string> Services() const
    {
        std::vector<std::string> names;
        for (const HyDrawCall& c : calls) {
            names.emplace_back(c.service);
        }
        return names;
    }
    // Searches backwards for a service whose name starts with "HyDraw"; rfind with position 0
    // matches at the start and nowhere else. Returns null when nothing was drawn. The pointer
    // refers into calls, so the next flush or clear may invalidate it.
    const HyDrawCall* LastDraw() const
    {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it) {
            if (std::string(it->service).rfind("HyDraw", 0) == 0) {
                return &*it;
            }
        }
        return nullptr;
    }

    std::vector<HyDrawCall> calls;
    HyEnv env;
    HyAttr attr;
    jbMatrix slot[2] = {};
    HyPrimNode prim;
};

using Calls = std::vector<std::string>;

TEST_F(DrawRecordsTest, EachRecordRunsTheRoutineOfWhatItCarries)
{
    const std::string rest = "HyComposeRest", motion = "HyComposeMotion", blend = "HyComposeBlend";
    const std::string skin = "HyPrepareSecondObject", morph = "HyMorphApply", anim = "HyAnimMorphApply";
    struct Case {
        const char* carries;
        Calls calls;
        char pose;  // P: the record's pose buffer, Q: the queue-time pose
        char drawn; // m: the model, w: the work copy
    };
    // The order of precedence shows in the mixed rows. No-draw beats a motion, an animated morph
    // beats a plain one, and a queue-time pose beats the main motion. Matrices beat the queue-time
    // pose, while a plain morph combined with a queue-time pose draws nothing. DrawPosed calls
    // HyPrepareSecondObject on each non-static path, but it is expected in the list only where
    // there is a deform copy: from word 54 for "D", from the morph work set for "6" and "7".
    const Case cases[] = {
        {"", {rest, "HyDrawObjectPass"}, 'P', 'm'},
        {"D", {rest, "HyDrawObjectPass"}, 'P', 'm'}, // the static path ignores word 54
        {"3", {motion, "HyDrawModelPass"}, 'P', 'm'},
        {"3D", {motion, skin, "HyDrawModelPass"}, 'P', 'm'},
        {"39D", {blend, skin, "HyDrawModelPass"}, 'P', 'm'},
        {"6", {rest, morph, skin, "HyDrawMorphWeights"}, 'P', 'w'},
        {"63", {motion, morph, skin, "HyDrawMorphWeights"}, 'P', 'w'},
        {"639", {blend, morph, skin, "HyDrawMorphWeights"}, 'P', 'w'},
        {"7", {rest, anim, skin, "HyDrawMorph"}, 'P', 'w'},
        {"73", {motion, anim, skin, "HyDrawMorph"}, 'P', 'w'},
        {"6739", {blend, anim, skin, "HyDrawMorph"}, 'P', 'w'},
        {"7Q3", {anim, "HyDrawMorph"}, 'Q', 'w'},
        {"Q3D", {"HyDrawModelPass"}, 'Q', 'm'},
        {"IM", {"HyDrawWithMatrices"}, '-', 'm'},
        {"MQ", {"HyDrawWithViewMatrices"}, '-', 'm'},
        {"6Q", {}, '-', '-'},
        {"N3", {}, '-', '-'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.carries);
        Object o;
        void* motions[1] = {&o.mainObj};
        jbMatrix matrices[1] = {Translation(0, 0, -5)};
        o.Carry(c.carries, motions, nullptr, matrices, 1);
        calls.clear();
        Flush(&o.rec);
        // Instance rows list no compose call because jbDrawModelInstances poses through the core's
        // node traversal, which the recorder does not see.
        EXPECT_EQ(Services(), c.calls);
        const HyDrawCall* draw = LastDraw();
        if (c.drawn == '-') {
            EXPECT_EQ(draw, nullptr);
            continue;
        }
        ASSERT_NE(draw, nullptr);
        EXPECT_EQ(draw->model, c.drawn == 'w' ? o.Work(c.carries) : o.Loaded());
        if (c.pose != '-') {
            EXPECT_EQ(draw->pose, c.pose == 'Q' ? &o.queued.buf : &o.pose.buf);
        }
    }
}

TEST_F(DrawRecordsTest, PassBitsGoToTheDrawControlWordAndItIsRestored)
{
    struct Case {
        uint32_t state, modelFlags;
        uint8_t pass;
        int32_t control; // the draw's draw-control word, -1: not drawn
    };
    // The expected word is 0x300 with its low three bits replaced by the pass bits. In the first
    // row pass 1 yields 1, so (0x300 & ~7) | 1 = 0x301. Object state 0x8 moves a model with flags
    // 0x1 from pass 1 to pass 2 with bits 7, giving 0x307, and adding 0x2000000 brings it back to
    // pass 1. Where the bits are 0 the record is skipped.
    const Case cases[] = {
        {0, 0x3, 1, 0x301}, {0, 0x3, 2, 0x302},   {0, 0x3, 0, 0x303},         {0, 0x2, 1, -1},
        {0x8, 0x1, 1, -1},  {0x8, 0x1, 2, 0x307}, {0x2000008, 0x1, 1, 0x307},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "state " << c.state << " model " << c.modelFlags << " pass " << int(c.pass));
        Object o(c.modelFlags);
        o.Carry("3", nullptr, nullptr, nullptr, 0);
        attr.m_uFlags = c.state;
        HySetDrawWordA(0, 0x300);
        calls.clear();
        Flush(&o.rec, c.pass);
        const HyDrawCall* draw = LastDraw();
        if (c.control < 0) {
            EXPECT_EQ(draw, nullptr);
        } else {
            ASSERT_NE(draw, nullptr);
            EXPECT_EQ(draw->drawControl, static_cast<uint32_t>(c.control));
        }
        // Checked for skipped records too: the walk saves the word before the first record and
        // puts it back after the last.
        EXPECT_EQ(HyGetDrawWordA(), 0x300u);
    }
}

TEST_F(DrawRecordsTest, PassFilterPosesOnlyInThePassThatDrawsTheModelWhole)
{
    for (uint8_t pass : {1, 2, 0}) {
        SCOPED_TRACE(int(pass));
        Object o(0x3);
        o.Carry("3", nullptr, nullptr, nullptr, 0);
        o.rec.passFilter = 1;
        // 9 is a value the reset never writes. ResetNodeDrawFlags stores 0 or 1, so a surviving 9
        // proves that DrawPosed skipped the reset because HyObjectInPass returned false.
        o.pose.draw = {9, 9};
        calls.clear();
        Flush(&o.rec, pass);
        const bool whole = pass == 0;
        // DrawPosed calls the compose and draw services in all three passes. With the pass filter
        // set, the compose service drops out of the recorded list in passes 1 and 2, while the
        // draw is still recorded.
        EXPECT_EQ(Services(), whole ? Calls({"HyComposeMotion", "HyDrawModelPass"}) : Calls({"HyDrawModelPass"}));
        EXPECT_EQ(o.pose.draw[0], whole ? 0u : 9u) << "node draw flags are reset only when drawn whole";
    }
}

TEST_F(DrawRecordsTest, PosesAndFlagsReachTheDraw)
{
    const jbMatrix& mv = slot[1]; // (10, 20, -30)
    HySetRenderingEnv(&env);      // its draw modes 2 and 3 join every draw's flags
    env.SetDrawMode2(0x5);
    env.SetDrawMode3(0x60);
    // Joined with draw modes 2 and 3 this makes 0x20 | 0x5 | 0x60 = 0x65 in the low word; 0x20 is
    // already contained in 0x60.
    jbSetStateFlags(0, 0, 0x20, 0);
    struct Case {
        const char* carries;
        float frame;
        float weight; // the blend motion's share
        float x0;     // node 0's x in view space
    };
    // x0 is the modelview's 10 plus node 0's own x. For the first blend row the main motion at
    // frame 10 gives 1.5, and 1.5 + 0.75 * (3.0 - 1.5) = 2.625, hence 12.625. The weights 0 and 1
    // check that the blend ends exactly on either motion. The weight has no effect in the rows
    // without a blend motion.
    const Case cases[] = {
        {"", 0, 0.75f, 11.0f},      // rest
        {"3", 5, 0.75f, 11.0f},     // main motion at 5: 1.0
        {"39", 10, 0.75f, 12.625f}, // the main motion's 1.5 toward the blend motion's 3.0 by 0.75
        {"39", 10, 0.0f, 11.5f},    // the main motion alone
        {"39", 10, 1.0f, 13.0f},    // the blend motion alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.carries);
        Object o;
        o.Carry(c.carries, nullptr, nullptr, nullptr, 0);
        o.rec.frame = c.frame;
        o.rec.blendWeight = c.weight;
        // Bit 0x4 in the user flags becomes draw flag 1, and a visible node gets 0, hence the
        // expected {0, 1}.
        o.pose.user[1] = 4; // hidden by the game
        calls.clear();
        Flush(&o.rec);
        const HyDrawCall* draw = LastDraw();
        ASSERT_NE(draw, nullptr);
        EXPECT_FLOAT_EQ(o.pose.skin[0].m[12], c.x0);
        EXPECT_FLOAT_EQ(o.pose.skin[1].m[13], 22.0f);
        EXPECT_FLOAT_EQ(o.pose.skin[1].m[14], -30.0f);
        EXPECT_EQ(o.pose.draw, (std::vector<uint32_t>{0, 1}));
        EXPECT_EQ(draw->nodeFlags, o.pose.draw.data());
        // The static path gives the draw the modelview itself, so the matrix is compared there;
        // the posed paths hand over the skin matrices of the pose buffer.
        if (c.carries[0] == '\0') {
            for (int i = 0; i < 16; ++i) {
                EXPECT_EQ(draw->modelview.m[i], mv.m[i]);
            }
        } else {
            EXPECT_EQ(draw->skin, o.pose.skin.data());
        }
        EXPECT_EQ(draw->flags.low, 0x65u);
        EXPECT_EQ(draw->flags.high, 0u);
    }

    // The queue-time pose: skin = world x modelview, node flags reset, then the override.
    Object q;
    q.Carry("Q", nullptr, nullptr, nullptr, 0);
    // The queued routine evaluates no motion. It multiplies these world matrices by the modelview,
    // so node 0 gets x 1 + 10 = 11 and node 1 gets y 2 + 20 = 22.
    q.queued.world[0] = Translation(1, 0, 0);
    q.queued.world[1] = Translation(1, 2, 0);
    q.queued.user[0] = 4;
    HyModelData* data = q.model->GetData();
    // An override range of one node. It is applied after the draw flags are reset, so node 1 ends
    // at 7 instead of the 0 the reset gives it, while node 0, hidden by its user flag, keeps 1.
    data->overrideFirst = data->overrideLast = 1;
    data->overrideValue = 7;
    calls.clear();
    Flush(&q.rec);
    ASSERT_NE(LastDraw(), nullptr);
    EXPECT_EQ(LastDraw()->skin, q.queued.skin.data());
    EXPECT_FLOAT_EQ(q.queued.skin[0].m[12], 11.0f);
    EXPECT_FLOAT_EQ(q.queued.skin[1].m[13], 22.0f);
    EXPECT_EQ(q.queued.draw, (std::vector<uint32_t>{1, 7}));
}

TEST_F(DrawRecordsTest, ShaderSkinnedModelsSkipProcessorSkinningForTheRecordOnly)
{
    // 0x10 marks the model as shader skinned, and 0x1 lets it draw in this pass. Although the
    // record carries a deform copy, no HyPrepareSecondObject is recorded: state bit 0x2 is raised
    // before that step and cleared after the draw.
    Object o(0x11);
    o.Carry("3D", nullptr, nullptr, nullptr, 0);
    Flush(&o.rec);
    EXPECT_EQ(Services(), Calls({"HyComposeMotion", "HyDrawModelPass"}));
    EXPECT_EQ(LastDraw()->flags.high & 0x2, 0x2u);
    EXPECT_EQ(HyGetStateFlags().high, 0u);
}

TEST_F(DrawRecordsTest, ExtraTexturesTexturesListsAndExclusion)
{
    jbTexListEntry entries[1] = {};
    jbTexList list{1, entries};
    HyTexture set; // bound as a whole: its list is made current
    // The null unit makes the prologue bind the list and skip the touch of a single texture unit.
    HyTexUnit* noUnits[1] = {nullptr};
    set.m_ppUnits = noUnits;
    set.m_pTexList = &list;
    set.m_iAllLoaded = 1;
    // The excluded round has to come first. It expects no current texture list, which holds from
    // SetUp until the drawn round binds one.
    for (bool excluded : {true, false}) {
        SCOPED_TRACE(excluded);
        Object o;
        o.Carry("3", nullptr, nullptr, nullptr, 0);
        o.rec.drawMode = 1; // slots hold raw GL names
        // Slot 3 corresponds to high-word bit 26 + 3 = 29. The same bit in draw mode 1 excludes
        // the record, and it is the flag the draw must show when the record is allowed.
        o.rec.textureSlots[3] = reinterpret_cast<void*>(uintptr_t{7});
        o.rec.textureSet = &set;
        o.rec.offsetU[4] = 0.25f;
        o.rec.offsetV[4] = -0.5f;
        env.SetDrawMode1(excluded ? 1u << 29 : 0u);
        calls.clear();
        Flush(&o.rec);
        // Texture offsets are stored before the exclusion test, so they are expected in both
        // rounds. The list is bound in the routine's prologue, which an excluded record never
        // reaches.
        EXPECT_EQ(jbGetRenderStateBlock()->texOffset[4][0], 0.25f);
        EXPECT_EQ(jbGetRenderStateBlock()->texOffset[4][1], -0.5f);
        jbTexList* current = nullptr;
        jbGetCurrentTexList(&current);
        if (excluded) {
            EXPECT_TRUE(calls.empty());
            EXPECT_EQ(current, nullptr);
        } else {
            ASSERT_NE(LastDraw(), nullptr);
            EXPECT_EQ(LastDraw()->flags.high, 1u << 29);
            EXPECT_EQ(current, &list);
            jbSetCurrentTexList(nullptr);
            jbRebindDrawTexList(); // the remembered list comes back
            jbGetCurrentTexList(&current);
            EXPECT_EQ(current, &list);
        }
        EXPECT_EQ(HyGetStateFlags().high, 0u) << "extra-texture bits cleared after the record";
        jbMarkStateApplied(kJbStateRender);
    }
    set.m_ppUnits = nullptr; // not the set's own
    set.m_pTexList = nullptr;
}

TEST_F(DrawRecordsTest, InstancesAreEvaluatedCulledAndSortedByDepth)
{
    TestMotion other(kJbMotionNodes | kFree, 0, 100);
    other.Add(kJbTargetTransX, kLinear, 0, kX3, 1);
    HyMotion otherObj(other.get());
    // Every z is a view-space depth because slot[1] is made the identity below; negative values
    // lie in front of the viewer, and 50 lies behind.
    jbMatrix matrices[4] = {Translation(0, 0, -5), Translation(0, 0, -1), Translation(0, 0, -9), Translation(0, 0, 50)};
    slot[1] = Translation(0, 0, 0);
    auto depthsAndX = [&](const HyDrawCall* draw) {
        // Pairs the depth and x of the first matrix in each set, in the order drawn. An instance
        // that was left out or culled has a null set and shows up as {0, 0}.
        std::vector<std::pair<float, float>> out;
        for (const jbMatrix& m : draw->firstOfSet) {
            out.emplace_back(m.m[14], m.m[12]);
        }
        return out;
    };
    using Out = std::vector<std::pair<float, float>>;

    // Own motions [M0, null, M2], no frames: instance 1 is left out.
    {
        Object o(0x1);
        // Without frames each motion is sampled at frame 0, so instance 0 has x 0.5 and instance 2
        // has x 3. Instance 1 would be the nearest at z -1, but having neither a motion nor a
        // frame it gets no matrix set.
        void* motions[3] = {&o.mainObj, nullptr, &otherObj};
        o.Carry("IM", motions, nullptr, matrices, 3);
        Flush(&o.rec, 1);
        ASSERT_NE(LastDraw(), nullptr);
        EXPECT_EQ(depthsAndX(LastDraw()), (Out{{-5, 0.5f}, {-9, 3}, {0, 0}})) << "nearest first, left out last";
    }
    // No own motions, frames: the main motion at each instance's frame; translucent: farthest first.
    {
        Object o(0x2);
        // Linear keys from 0.5 at frame 0 to 1.5 at frame 10 give x 0.5, 1.5 and 1.0 for the three
        // instances.
        float frames[3] = {0, 10, 5};
        o.Carry("3FM", nullptr, frames, matrices, 3);
        calls.clear();
        Flush(&o.rec, 2);
        ASSERT_NE(LastDraw(), nullptr);
        EXPECT_EQ(depthsAndX(LastDraw()), (Out{{-9, 1.0f}, {-5, 0.5f}, {-1, 1.5f}}));
    }
    // Visibility test on: the instance behind the viewer is culled and sorts last near-first.
    {
        // Culling needs both this mode and a non-zero draw flag on the current environment. These
        // records carry no motion, so each instance is posed at rest, which is why x is 1
        // throughout.
        HySetVisTestMode(1);
        env.SetDrawFlag(1);
        Object o(0x1);
        float frames[4] = {0, 0, 0, 0};
        o.Carry("FM", nullptr, frames, matrices, 4);
        calls.clear();
        Flush(&o.rec, 1);
        ASSERT_NE(LastDraw(), nullptr);
        EXPECT_EQ(depthsAndX(LastDraw()), (Out{{-1, 1}, {-5, 1}, {-9, 1}, {0, 0}}));
    }
}

// A draw at n matrix sets adds the single draw's statistics n times: the fixture's model has two
// nodes and no draw group, so one draw counts its two nodes and nothing else.
TEST_F(DrawRecordsTest, ADrawAtMatrixSetsAddsTheSingleDrawsStatisticsOncePerSet)
{
    Object o;
    // Two nodes and two skin slots make a set two matrices long, so the six matrices hold three
    // sets starting at 0, 2 and 4.
    std::vector<jbMatrix> area(6, Translation(0, 0, -5));
    const jbMatrix* sets[3] = {&area[0], &area[2], &area[4]};
    const struct {
        int32_t count, nodes;
    } cases[] = {{1, 2}, {3, 6}, {0, 0}};
    for (const auto& c : cases) {
        HyStatsClear();
        HyDrawWithMatrices(o.model->GetData(), sets, c.count);
        jbDrawStats got = {};
        HyStatsGet(&got);
        EXPECT_EQ(got.nodes, c.nodes) << c.count;
        EXPECT_EQ(got.models + got.groups + got.entries + got.vertices, 0) << c.count;
    }
    HyStatsClear();
}

TEST_F(DrawRecordsTest, InstanceAreaThatCannotBeAllocatedDrawsNothingForThatRecord)
{
    alignas(64) static unsigned char area[4096];
    // The instance area needs 2 * 1000 + 2 + 1 = 2003 matrices, far more than 4096 bytes can hold.
    // The routine then releases whatever it did get and returns, and the walk goes on to the next
    // record.
    VqHeap heap(area, sizeof area, 64);
    VqHeapSetCurrent(&heap);
    std::vector<jbMatrix> matrices(1000, Translation(0, 0, -5));
    std::vector<float> frames(1000);
    Object a, b;
    a.Carry("FM", nullptr, frames.data(), matrices.data(), 1000);
    a.rec.next = &b.rec;
    Flush(&a.rec);
    // The heap is local to this test, so it must not remain current after it.
    VqHeapSetCurrent(nullptr);
    EXPECT_EQ(Services(), Calls({"HyComposeRest", "HyDrawObjectPass"}));
    EXPECT_EQ(LastDraw()->model, b.Loaded());
}

TEST_F(DrawRecordsTest, ChainIsWalkedInOrderAndBadRecordsAreRefusedWithALogLine)
{
    struct Case {
        const char* what;
        const char* carries;
        void (*spoil)(Object&);
        const char* log;
    };
    // The two model cases are caught in DrawRecord before the pass bits are worked out; the other
    // refusals come from Usable inside the chosen routine. The last row draws nothing either, but
    // through jbDrawRecordNone, which logs nothing, so its log must stay empty.
    const Case cases[] = {
        {"no model", "3", [](Object& o) { o.rec.model = nullptr; }, "no loaded model"},
        {"model not loaded", "3", [](Object& o) { o.rec.model = &o.empty; }, "no loaded model"},
        {"no pose buffer", "3", [](Object& o) { o.rec.pose = nullptr; }, "no pose buffer"},
        {"small pose buffer", "", [](Object& o) { o.pose.buf.nodeCount = 1; }, "does not fit"},
        {"no queue-time arrays", "Q", [](Object& o) { o.queued.buf.skin = nullptr; }, "does not fit"},
        {"no morph targets", "63",
         [](Object& o) {
             o.morphPose.SetModelObject(o.Loaded(), nullptr); // bound for a material motion instead
             o.morphPose.Bind(&o.mainObj);
         },
         "no morph work set"},
        {"instances without matrices", "I", [](Object&) {}, "no instance matrices"},
        {"nothing wrong, no draw", "N", [](Object&) {}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Object first, bad, last;
        first.Carry("3", nullptr, nullptr, nullptr, 0);
        void* motions[1] = {&bad.mainObj};
        bad.Carry(c.carries, motions, nullptr, nullptr, 1);
        // Runs after Carry so that it can take away what Carry has just set.
        c.spoil(bad);
        first.rec.next = &bad.rec;
        bad.rec.next = &last.rec;
        calls.clear();
        wztest::LogCapture log;
        Flush(&first.rec);
        std::vector<const jbModel*> drawn;
        for (const HyDrawCall& call : calls) {
            if (std::string(call.service).rfind("HyDraw", 0) == 0) {
                drawn.push_back(call.model);
            }
        }
        // The bad record sits between two good ones: the first shows that the walk reached it, the
        // last that the walk continued past it.
        EXPECT_EQ(drawn, (std::vector<const jbModel*>{first.Loaded(), last.Loaded()}));
        if (c.log) {
            EXPECT_TRUE(log.Contains("refused") && log.Contains(c.log)) << log.Text();
        } else {
            EXPECT_EQ(log.Text(), "");
        }
    }
}

} // namespace
