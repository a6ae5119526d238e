// model_test.cpp -- model statistics, texture lists and the check of model records before use
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "graphicscore/jbcopy.h"
#include "graphicscore/jbmaterial.h"
#include "graphicscore/jbmesh.h"
#include "graphicscore/testkit/expect_testing.h"
#include "graphicscore/testkit/model_testing.h"

namespace {

using jbtest::DrawModel;

const float kRed[4] = {1, 0, 0, 1};

TEST(DrawStatsTest, ContentAndWhatADrawWouldDraw)
{
    DrawModel t;
    // Both quads draw six indices each; the expected vertex totals further down are multiples of
    // that.
    const int q0 = t.AddQuad(0, 0, 1, 1, kRed), q1 = t.AddQuad(0, 0, 1, 1, kRed);
    jbTexEnvStage stages[3] = {};
    jbTexEnvMaterial twoStages = t.plain;
    twoStages.stageCount = 2;
    twoStages.stages = stages;
    const int m0 = t.AddPlainMaterial(), m1 = t.AddMaterial(kJbEntryMaterialTexEnv, &twoStages);
    // A group is drawn only if it shares a bit with the mask in the low three bits and another in
    // 0x300. The third group has no bit in 0x300, so no mask can select it.
    const int rigid = t.AddGroup(0x101), skinned = t.AddGroup(0x202), none = t.AddGroup(0x001);
    t.AddEntry(rigid, 0, 0, m0, q0, q0);
    // This entry hangs on node 1, which is hidden below, so it counts as content but not as drawn.
    t.AddEntry(rigid, 1, 0, m1, q1, q1);
    t.AddEntry(skinned, 2, 0, m1, q0, q0);
    t.AddEntry(none, 0, 0, m0, q0, q0);
    // One palette slot gives the skinned entry one matrix to count.
    t.quads[0].mesh.paletteCount = 1;
    t.quads[0].mesh.palette = t.quads[0].palette;
    jbModel* model = t.Build(3, 1);
    // Set by hand to a number the materials do not add up to: the content count must take this
    // stored total, while the drawn count adds up the stages of the materials it meets.
    model->textureStageTotal = 5;

    jbDrawStats content, drawn;
    jbClearDrawStats(&content);
    jbClearDrawStats(&drawn);
    const uint32_t flags[3] = {0, 1, 0}; // node 1 hidden
    EXPECT_EQ(jbCountModelStats(&content, &drawn, model, 0, flags, 0x303), model);
    EXPECT_EQ(content.models, 1);
    EXPECT_EQ(content.groups, 3);
    EXPECT_EQ(content.nodes, 3);
    EXPECT_EQ(content.entries, 4);
    EXPECT_EQ(content.primitives, 4);
    // Four entries with six indices each. The first quad is used by three entries and counts three
    // times, because counting goes by entry and not by primitive set.
    EXPECT_EQ(content.vertices, 24);
    EXPECT_EQ(content.materials, 2);
    EXPECT_EQ(content.textureStages, 5);

    EXPECT_EQ(drawn.models, 1);
    EXPECT_EQ(drawn.nodes, 2);
    EXPECT_EQ(drawn.groups, 2) << "a group without rigid or skinned bits is never drawn";
    EXPECT_EQ(drawn.entries, 2);
    // The two visible entries use different materials, so there are two material changes; only the
    // second material brings stages, two of them.
    EXPECT_EQ(drawn.materials, 2);
    EXPECT_EQ(drawn.textureStages, 2);
    EXPECT_EQ(drawn.skinMatrices, 1 + 1) << "rigid: one; skinned: the palette";
    EXPECT_EQ(drawn.vertices, 12);

    jbClearDrawStats(&drawn);
    // Counting content is optional, and null node flags hide nothing. The group mask is applied
    // bit by bit here, whereas jbCountDrawGroups below turns the same value into 0x307.
    jbCountModelStats(nullptr, &drawn, model, 0, nullptr, kJbGroupMaskAll);
    EXPECT_EQ(drawn.groups, 0) << "no special meaning for the all-mask when counting";
    EXPECT_EQ(drawn.models, 0);
    EXPECT_EQ(jbCountDrawGroups(model, kJbGroupMaskAll), 2);
    EXPECT_EQ(jbCountDrawGroups(model, 0x202), 1);
    // The mask shares 0x100 with the first group and 0x2 with the second, but neither group
    // matches in both fields, so the result is zero.
    EXPECT_EQ(jbCountDrawGroups(model, 0x102), 0);
}

TEST(TexListTest, LayoutAndCurrentList)
{
    EXPECT_EQ(jbTexListSize(0), 8);
    // Three entries of 16 bytes after a header of 8 make 56.
    EXPECT_EQ(jbTexListSize(3), 56);
    alignas(8) unsigned char block[56];
    // Filling the block with a non-zero pattern shows that the zero read from the last entry was
    // written by jbInitTexList.
    std::memset(block, 0xAA, sizeof block);
    jbTexList* list = nullptr;
    jbInitTexList(&list, 3, block);
    EXPECT_EQ(static_cast<void*>(list), static_cast<void*>(block));
    EXPECT_EQ(list->count, 3);
    EXPECT_EQ(static_cast<void*>(list->entries), static_cast<void*>(block + 8));
    EXPECT_EQ(list->entries[2].words[2], 0u);

    jbSetCurrentTexList(nullptr);
    // A made-up address that is only compared, never followed: a failed call must leave the output
    // as it was.
    jbTexList* out = reinterpret_cast<jbTexList*>(0x1234);
    EXPECT_EQ(jbGetCurrentTexList(&out), -1);
    EXPECT_EQ(out, reinterpret_cast<jbTexList*>(0x1234));
    EXPECT_EQ(jbGetCurrentTexList(nullptr), -1);
    jbSetCurrentTexList(list);
    EXPECT_EQ(jbGetCurrentTexList(&out), 1);
    EXPECT_EQ(out, list);
    // The current list is global and this block is on the stack, so the pointer must be dropped
    // before the test returns.
    jbSetCurrentTexList(nullptr);
}

// ---- bad records ----

struct Hostile {
    // Names the case in the failure messages, since all cases share the same expectations.
    const char* what;
    // Makes one part of an otherwise sound model invalid, after it has been built.
    std::function<void(DrawModel&)> spoil;
};

TEST(ModelCheckTest, BadRecordsAreRefusedWithALogLine)
{
    // The model under test has one node, one skin matrix and one entry in each table, so index 1
    // is already the first invalid one. Likewise the quad has vertices 0 to 3, which makes index 4
    // the smallest bad vertex index.
    const Hostile cases[] = {
        {"material index past the table", [](DrawModel& t) { t.model.drawGroups[0].entries[0].material = 1; }},
        {"negative mesh index", [](DrawModel& t) { t.model.drawGroups[0].entries[0].mesh = -1; }},
        {"primitive set past the table", [](DrawModel& t) { t.model.drawGroups[0].entries[0].primSet = 5; }},
        {"node past the array", [](DrawModel& t) { t.model.drawGroups[0].entries[0].node = 1; }},
        {"rigid skin slot past the matrices", [](DrawModel& t) { t.model.drawGroups[0].entries[0].skinSlot = 1; }},
        {"palette of seventeen", [](DrawModel& t) { t.quads[0].mesh.paletteCount = 17; }},
        {"palette slot past the matrices",
         [](DrawModel& t) {
             // The model is built without a palette, so count and pointer are set too; otherwise
             // the bad slot would not be looked at.
             t.quads[0].palette[0] = 1;
             t.quads[0].mesh.paletteCount = 1;
             t.quads[0].mesh.palette = t.quads[0].palette;
         }},
        {"index past the vertices", [](DrawModel& t) { t.quads[0].indices[5] = 4; }},
        {"list past its index data", [](DrawModel& t) { t.quads[0].counts[0] = 7; }},
        {"stream past its data block", [](DrawModel& t) { t.quads[0].mesh.vertexCount = 5; }},
        {"stride shorter than the element", [](DrawModel& t) { t.quads[0].streams[0].stride = 8; }},
        {"buffer flag without a buffer", [](DrawModel& t) { t.model.meshes[0].kind |= kJbEntryMeshInBuffer; }},
        {"negative draw-group count", [](DrawModel& t) { t.model.drawGroupCount = -1; }},
        {"entries missing", [](DrawModel& t) { t.model.drawGroups[0].entries = nullptr; }},
        {"material stages missing",
         [](DrawModel& t) {
             t.plain.stageCount = 2;
             t.plain.stages = nullptr;
         }},
    };
    for (const Hostile& h : cases) {
        // A fresh model for each case keeps one case's damage out of the next.
        DrawModel t;
        const int q = t.AddQuad(0, 0, 1, 1, kRed);
        t.AddEntry(t.AddGroup(0x101), 0, 0, t.AddPlainMaterial(), q, q);
        t.Build(1, 1);
        // Passing first proves that the later refusal comes from the change and not from the way
        // the model was built.
        ASSERT_EQ(jbCheckModel(&t.model), 0) << "sound before: " << h.what;
        h.spoil(t);
        // Created after the sound check, so the captured text belongs to the refusal alone.
        jbtest::MessageCapture log;
        EXPECT_EQ(jbCheckModel(&t.model), -1) << h.what;
        EXPECT_TRUE(log.Contains("model check:")) << h.what << ": " << log.Text();
    }
}

TEST(ModelCheckTest, AModelInAFileMayPointOnlyIntoIt)
{
    DrawModel t;
    const int q = t.AddQuad(0, 0, 1, 1, kRed);
    t.AddEntry(t.AddGroup(0x101), 0, 0, t.AddPlainMaterial(), q, q);
    t.Build(1, 1);
    // A deep copy in one block: everything it points to lies inside the block.
    std::vector<uint64_t> block(size_t(jbModelCopySize(&t.model)) / 8 + 1);
    // The block is made of 64-bit words for alignment, with the byte size rounded up: 100 bytes
    // would give 13 words. The returned size, not the vector's, is the range checked below.
    const int32_t size = jbCopyModel(block.data(), &t.model);
    const auto* copy = reinterpret_cast<const jbModel*>(block.data());
    EXPECT_EQ(jbCheckModelIn(copy, block.data(), uint32_t(size)), 0);
    jbtest::MessageCapture log;
    EXPECT_EQ(jbCheckModelIn(copy, block.data(), sizeof(jbModel)), -1) << "its tables lie past the range";
    EXPECT_EQ(jbCheckModelIn(&t.model, block.data(), uint32_t(size)), -1) << "a model outside the range";
    // Here the model record itself lies within the range, so the refusal has to come from what it
    // points to.
    EXPECT_EQ(jbCheckModelIn(&t.model, &t.model, sizeof(jbModel) + 64), -1);
    EXPECT_EQ(jbCheckModel(&t.model), 0) << "without a range only the records count";
}

} // namespace
