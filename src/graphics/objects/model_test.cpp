// model_test.cpp -- model and motion objects (from chunk files, copies, built for a motion, node
// matrices, frames) and the model resources HMRT, HMMT and HMRP
#include <gtest/gtest.h>

#include <vector>

#include "graphics/hyobjects.h"
#include "graphics/hyresource.h"
#include "graphics/testkit/jcif_testing.h"
#include "graphicscore/jberror.h"
#include "graphicscore/jbmotioncopy.h"
#include "graphicscore/motion/motion_testing.h"
#include "graphicscore/testkit/model_testing.h"

namespace {

std::vector<std::pair<int, int>> g_reports;
// The hook is a plain function with no context argument, so the reports go to a global list, as
// level and then code.
void Record(int level, int code) { g_reports.emplace_back(level, code); }

// Each test gets a chunk file with a model of two nodes and one quad, and an error hook that
// records reports instead of passing them to the previous hook.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HyObjManagerCreate(nullptr);
        // The list is global and would otherwise still hold the reports of the test before.
        g_reports.clear();
        m_oldHook = jbSetErrorHook(Record);
        const float white[4] = {1, 1, 1, 1};
        const int q = t.AddQuad(0, 0, 1, 1, white);
        t.AddEntry(t.AddGroup(0x101), 0, 0, t.AddPlainMaterial(), q, q);
        jbModel* m = t.Build(2, 1);
        for (jbNode& n : t.nodeArray) {
            // Neither node has a parent, so a node's matrix comes from its own transform alone,
            // with nothing inherited.
            n.parent = n.child = n.sibling = -1;
            n.scale = {1, 1, 1};
            jbIdentityMatrix(&n.inverseBind);
        }
        // Node 1 rests at y 5 while the test motion moves x, so a matrix shows at once whether it
        // came from the rest pose or from the motion.
        t.nodeArray[1].translation = {0, 5, 0};
        file = JcifBuild({hytest::ObjectChunk(m)}).bytes;
    }
    void TearDown() override
    {
        jbSetErrorHook(m_oldHook);
        HyObjManagerDestroy();
        HyModelFreeWorkStacks();
    }
    jbtest::DrawModel t;
    JcifBytes file;
    JbErrorHook m_oldHook = nullptr;
};

// The x value equals the frame from 0 to 10, so a linear track reads 5 at frame 5.
const jbKeyF1 kX[] = {{0, {.f = 0.0f}}, {10, {.f = 10.0f}}};

TEST_F(ModelTest, ModelsFromChunkFilesAndTheirCopies)
{
    HyModel model(file.data(), uint32_t(file.size()), 0);
    EXPECT_EQ(model.GetTag(), HY_TAG_HMDL);
    ASSERT_NE(model.GetData(), nullptr);
    EXPECT_EQ(model.GetNodeCount(), 2);
    EXPECT_EQ(model.GetReadyState(), 3);
    EXPECT_EQ(model.GetReleaseDelay(), 1);
    EXPECT_TRUE(model.OwnsPayload());
    // The counter follows the indices: one quad is two triangles, so 6 and not 4.
    EXPECT_EQ(model.GetStatCounter(), 6);
    EXPECT_EQ(HyObjectStatCounter(&model.GetData()->object), 6) << "the object alone: one quad of six indices";
    // The function takes the address of an object pointer, so there are two ways to have no
    // object: a null pointer behind the address, and a null address. Both count 0.
    const jbModel* none = nullptr;
    EXPECT_EQ(HyObjectStatCounter(&none), 0);
    EXPECT_EQ(HyObjectStatCounter(nullptr), 0);

    HyModel copy(&model);
    ASSERT_NE(copy.GetData(), nullptr);
    EXPECT_EQ(copy.GetData()->copied, 1);
    EXPECT_NE(copy.GetData()->object, model.GetData()->object);
    EXPECT_EQ(copy.GetNodeCount(), 2);

    // A null source gives a model without payload, and copying that one gives another, not an
    // unusable object.
    HyModel empty(static_cast<const HyModel*>(nullptr));
    HyModel copyOfEmpty(&empty);
    EXPECT_EQ(copyOfEmpty.GetData(), nullptr);
    EXPECT_EQ(copyOfEmpty.GetNodeCount(), 0);
    EXPECT_EQ(copyOfEmpty.GetStatCounter(), 0);

    // A refused chunk file (its relocation chunk off the word grid), or an object record pointing
    // outside the file (the relocation table emptied): unusable, nothing built.
    JcifBytes bad = file;
    // A multiple of 4 with this bit set lies two bytes past the word grid.
    bad[20] |= 0x2;
    HyModel refused(bad.data(), uint32_t(bad.size()), 0);
    EXPECT_NE(refused.m_uFlags & HYBASE_UNUSABLE, 0u);
    EXPECT_EQ(refused.GetData(), nullptr);
    // The bytes are copied afresh, so that the first damage does not hide the second.
    bad = file;
    bad[40] = 0; // the relocation chunk (at 32) lists no entries: every pointer stays an offset
    HyModel unrelocated(bad.data(), uint32_t(bad.size()), 0);
    EXPECT_NE(unrelocated.m_uFlags & HYBASE_UNUSABLE, 0u);
    EXPECT_EQ(unrelocated.GetData(), nullptr);
}

TEST_F(ModelTest, MotionsAndNodeMatrices)
{
    // The motion runs from frame 2 to 10 although its keys start at 0, so the start frame is seen
    // to come from the record and not from the first key.
    jbtest::TestMotion nodes(kJbMotionNodes | kJbPlayClamp, 2, 10);
    nodes.Add(kJbTargetTransX, kJbInterpLinear | kJbPlayClamp, 0, kX, 2);
    HyModel model(file.data(), uint32_t(file.size()), 0);
    HyMotion fromRecord(nodes.get());
    EXPECT_EQ(fromRecord.GetTag(), HY_TAG_HMOT);
    EXPECT_EQ(fromRecord.GetStartFrame(), 2.0f);
    EXPECT_EQ(fromRecord.GetEndFrame(), 10.0f);
    EXPECT_EQ(fromRecord.GetReleaseDelay(), 0);

    // The leading chunk is no motion and has to be passed over. Both motion chunks are built from
    // the same record, so the checks hold whichever of them is taken.
    JcifBytes motionFile = JcifBuild({hytest::RawChunk("JCXX", "none", 4), hytest::MotionChunk(nodes.get(), 8),
                                      hytest::MotionChunk(nodes.get(), 8, "JCMA")})
                               .bytes;
    HyMotion fromImage(motionFile.data(), uint32_t(motionFile.size()));
    ASSERT_NE(fromImage.GetData(), nullptr);
    EXPECT_EQ(fromImage.GetEndFrame(), 10.0f);

    jbMatrix m;
    ASSERT_EQ(fromImage.GetNodeMatrix(&m, &model, 5.0f, 0), 1);
    EXPECT_FLOAT_EQ(m.m[12], 5.0f) << "node 0's x at frame 5";
    fromRecord.GetNodeMatrix(&m, &model, 5.0f, 1);
    EXPECT_FLOAT_EQ(m.m[13], 5.0f) << "node 1 keeps its rest translation";
    HyModelNodeMatrixStatic(model.GetData(), &m, 1);
    EXPECT_FLOAT_EQ(m.m[13], 5.0f);
    // The result is not checked, as it is 1 for a missing node too; only the identity matrix tells
    // the two cases apart.
    fromRecord.GetNodeMatrix(&m, &model, 5.0f, 7);
    EXPECT_EQ(m.m[12], 0.0f) << "a node the model does not have: identity";
    EXPECT_EQ(m.m[0], 1.0f);

    JcifBytes noMotion = JcifBuild({hytest::RawChunk("JCXX", "none", 4)}).bytes;
    // A well-formed file without a motion chunk is accepted; there is just no data behind the
    // object.
    HyMotion empty(noMotion.data(), uint32_t(noMotion.size()));
    EXPECT_EQ(empty.GetData(), nullptr);
    EXPECT_EQ(empty.GetEndFrame(), 0.0f);

    // The sweep deletes the motion, so it has to come from the heap. Its release delay is 0, where
    // a model's is 1.
    auto* released = new HyMotion(nodes.get());
    released->Release();
    HyObjSweep();
    EXPECT_EQ(HyObjCountReleased(), 0) << "a motion goes at the first sweep";
}

TEST_F(ModelTest, OnlyAModelBuiltForAMotionIsPosedByIt)
{
    jbtest::TestMotion material(kJbMotionMaterial, 0, 10);
    // The motion has no tracks, which is enough here: the test asks which models accept a motion,
    // not what values come out.
    HyMotion motion(material.get());
    HyModel fromFile(file.data(), uint32_t(file.size()), 0);
    EXPECT_EQ(fromFile.ApplyMotion(&motion, 1.0f), 0);
    HyModel built(&fromFile, &motion);
    ASSERT_NE(built.GetData(), nullptr);
    EXPECT_EQ(built.GetData()->built, 1);
    // The built model shares the template's object by pointer. Here fromFile is declared first and
    // so is destroyed last.
    EXPECT_EQ(built.GetData()->templateObject, fromFile.GetData()->object);
    EXPECT_EQ(built.ApplyMotion(&motion, 1.0f), 1);
}

TEST_F(ModelTest, ResourceRootsAndMotionResources)
{
    HyResourceRoot root(file.data(), uint32_t(file.size()));
    EXPECT_EQ(root.GetTag(), HY_TAG_HMRT);
    EXPECT_EQ(root.IsLoaded(), 1);
    // A resource root is ready at state 1, unlike a model, which reports 3.
    EXPECT_EQ(root.GetReadyState(), 1);
    ASSERT_NE(root.GetRoot(), nullptr);
    EXPECT_EQ(static_cast<const jbModel*>(root.GetRoot())->meshCount, 1) << "the JCOB's object record";

    jbtest::TestMotion nodes(kJbMotionNodes, 0, 42);
    JcifBytes motionFile = JcifBuild({hytest::MotionChunk(nodes.get(), 8)}).bytes;
    HyMotionResource resource(motionFile.data(), uint32_t(motionFile.size()));
    EXPECT_EQ(resource.GetTag(), HY_TAG_HMMT);
    EXPECT_EQ(resource.GetLength(), 42.0f);
    EXPECT_TRUE(g_reports.empty());

    // The first word is not the tag of a chunk file. Each loader marks itself unusable and reports
    // once at level 3: code 55 from the resource root, then 56 from the motion resource.
    const uint32_t plain[4] = {VqTag("TEST"), 0, 16, 0};
    HyResourceRoot notChunk(plain, sizeof plain);
    EXPECT_NE(notChunk.m_uFlags & HYBASE_UNUSABLE, 0u);
    EXPECT_EQ(notChunk.IsLoaded(), 0);
    HyMotionResource notMotion(plain, sizeof plain);
    EXPECT_NE(notMotion.m_uFlags & HYBASE_UNUSABLE, 0u);
    EXPECT_EQ(notMotion.GetLength(), 0.0f);
    EXPECT_EQ(g_reports, (std::vector<std::pair<int, int>>{{3, 55}, {3, 56}}));

    // A pose is made without a file and counts as loaded from the start, yet it has no values
    // until a bind succeeds.
    HyMotionPose pose;
    EXPECT_EQ(pose.GetTag(), HY_TAG_HMRP);
    EXPECT_EQ(pose.IsLoaded(), 1);
    EXPECT_EQ(pose.GetNodeValue(0), 0.0f) << "no values before a bind";
    // The two reports from above are dropped, so that the count below is that of the failed Bind
    // alone.
    g_reports.clear();
    EXPECT_EQ(pose.Bind(nullptr), 0);
    EXPECT_EQ(g_reports.size(), 1u);
}

} // namespace
