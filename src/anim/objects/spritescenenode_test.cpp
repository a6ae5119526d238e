// spritescenenode_test.cpp -- the 'DBLK' resources (by block name, failed reads), the sprite-scene
// node's attachment in any order, and the scene player's clip queue, slots and settings
#include "anim/objects/spritescenenode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "anim/modules/testing/moduleharness.h"
#include "anim/objects/animtexture.h"
#include "graphicscore/jbmesh.h"
#include "tools/anim/animwriter.h"
#include "tools/sprite/dblkwriter.h"

namespace {

std::vector<uint8_t> Record(const char* kind, const DblkBytes& data)
{
    std::vector<uint8_t> r(16, 0);
    std::memcpy(r.data(), kind, 4);
    const auto n = static_cast<uint32_t>(data.size());
    std::memcpy(r.data() + 4, &n, 4);
    r[8] = 16;
    r.insert(r.end(), data.begin(), data.end());
    return r;
}

// A texture set with a list of n entries and no GL names.
class TestTextures : public CAnimTextureSet {
public:
    explicit TestTextures(int32_t n)
    {
        m_pListBlock = Anim_Alloc(uint32_t(jbTexListSize(n)));
        jbInitTexList(&m_pList, n, m_pListBlock);
        m_tag = ANIM_TAG_TEX;
    }
    ~TestTextures() override { m_pList = nullptr; }
};

class SpriteSceneNodeTest : public ::testing::Test {
protected:
    SpriteSceneNodeTest()
        : m_sceneRec(Record("DBLK", DblkSceneBlock(DblkSampleScene()))),
          m_chartRec(Record("DBLK", DblkChart(DblkSampleChart())))
    {
    }
    void SetUp() override
    {
        m_scene = static_cast<CAnimSceneListResource*>(AnimDataBlockRes_Create(m_sceneRec.data()));
        m_chart = static_cast<CAnimCellChartResource*>(AnimDataBlockRes_Create(m_chartRec.data()));
        ASSERT_NE(m_scene, nullptr);
        ASSERT_NE(m_chart, nullptr);
        ASSERT_EQ(m_scene->Load(m_sceneRec.data()), 1);
        ASSERT_EQ(m_chart->Load(m_chartRec.data()), 1);
    }
    void TearDown() override
    {
        delete m_scene;
        delete m_chart;
    }
    AnimRuntimeScope m_runtime{1u << 20};
    std::vector<uint8_t> m_sceneRec, m_chartRec;
    CAnimSceneListResource* m_scene = nullptr;
    CAnimCellChartResource* m_chart = nullptr;
};

TEST(AnimDataBlockResTest, ByBlockNameAndFailedReads)
{
    AnimRuntimeScope runtime(1u << 20);
    EXPECT_EQ(AnimDataBlockRes_Kind(), 0x44424C4Bu);
    const std::vector<uint8_t> scene = Record("DBLK", DblkSceneBlock(DblkSampleScene()));
    const std::vector<uint8_t> chart = Record("DBLK", DblkChart(DblkSampleChart()));
    const std::vector<uint8_t> other = Record("DBLK", DblkBlock("PXTX", {1, 2, 3, 4}));
    const std::vector<uint8_t> notBlock = Record("DBLK", {'X', 'B', 'L', 'K', 'S', 'C', 'N', 'E'});
    const std::vector<uint8_t> shortData = Record("DBLK", {'D', 'B', 'L', 'K'});

    CAnimResource* s = AnimDataBlockRes_Create(scene.data());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->GetKind(), ANIM_KIND_SCNE);
    EXPECT_EQ(s->Load(scene.data()), 1);
    EXPECT_EQ(s->m_tag, ANIM_TAG_SCNE);
    EXPECT_EQ(SpriteScene_GetClipCount(static_cast<CAnimSceneListResource*>(s)->m_pScene), 2);
    CAnimResource* c = AnimDataBlockRes_Create(chart.data());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetKind(), ANIM_KIND_TEXC);
    EXPECT_EQ(c->Load(chart.data()), 1);
    EXPECT_EQ(static_cast<CAnimCellChartResource*>(c)->m_pChart->m_iCount, 2);
    EXPECT_EQ(AnimDataBlockRes_Create(other.data()), nullptr);
    EXPECT_EQ(AnimDataBlockRes_Create(notBlock.data()), nullptr);
    EXPECT_EQ(AnimDataBlockRes_Create(shortData.data()), nullptr);
    EXPECT_EQ(AnimDataBlockRes_Create(nullptr), nullptr);

    // A block cut short (its payload size larger than the data) does not load.
    DblkBytes cut = DblkSceneBlock(DblkSampleScene());
    cut.resize(cut.size() / 2);
    const std::vector<uint8_t> cutRec = Record("DBLK", cut);
    CAnimResource* broken = AnimDataBlockRes_Create(cutRec.data());
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->Load(cutRec.data()), 0);
    DblkBytes cutChart = DblkChart(DblkSampleChart());
    cutChart.resize(cutChart.size() - 3);
    const std::vector<uint8_t> cutChartRec = Record("DBLK", cutChart);
    CAnimResource* brokenChart = AnimDataBlockRes_Create(cutChartRec.data());
    ASSERT_NE(brokenChart, nullptr);
    EXPECT_EQ(brokenChart->Load(cutChartRec.data()), 0);
    delete brokenChart;
    delete broken;
    delete c;
    delete s;
}

TEST_F(SpriteSceneNodeTest, OnePlayerForAnyOrderWithTheTextureAfterTheChart)
{
    TestTextures tex(2);
    CAnimResource* scene = m_scene;
    CAnimResource* chart = m_chart;
    CAnimResource* texture = &tex;
    const std::vector<std::vector<CAnimResource*>> orders = {
        {scene, chart, texture}, {chart, scene, texture}, {chart, texture, scene}, {texture, chart, scene, texture}};
    for (const auto& order : orders) {
        CAnimSpriteSceneNode* node = static_cast<CAnimSpriteSceneNode*>(AnimSpriteSceneNode_Create(nullptr));
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->m_tag, ANIM_TAG_SPSB);
        CAnimScenePlayer* first = nullptr;
        for (CAnimResource* r : order) {
            EXPECT_EQ(node->AttachResource(r), 1);
            if (!first) {
                first = node->m_pPlayer;
            }
        }
        ASSERT_NE(node->m_pPlayer, nullptr);
        EXPECT_EQ(node->m_pPlayer, first) << "made once";
        EXPECT_EQ(node->m_pPlayer->GetTexList(), tex.m_pList);
        EXPECT_EQ(node->m_pPlayer->GetLoop(), 1);
        EXPECT_EQ(node->m_pPlayer->GetPriority(), 5000);
        EXPECT_GT(node->m_pPlayer->GetElementCount(), 0) << "elements bound";
        delete node;
    }
    EXPECT_EQ(AnimSpriteSceneNode_Kind(), 4u);
}

TEST_F(SpriteSceneNodeTest, ChartAfterTextureWaitsForAnotherTexture)
{
    TestTextures tex(2), other(1);
    CAnimSpriteSceneNode* node = static_cast<CAnimSpriteSceneNode*>(AnimSpriteSceneNode_Create(nullptr));
    node->AttachResource(m_scene);
    node->AttachResource(&tex); // no chart yet: nothing to give the texture to
    node->AttachResource(m_chart);
    EXPECT_EQ(node->m_pPlayer, nullptr);
    EXPECT_EQ(m_chart->m_pTexList, nullptr);
    node->AttachResource(&tex);
    ASSERT_NE(node->m_pPlayer, nullptr);
    CAnimScenePlayer* player = node->m_pPlayer;
    node->AttachResource(&other);
    EXPECT_EQ(node->m_pPlayer, player);
    EXPECT_EQ(player->GetTexList(), other.m_pList) << "a later texture only changes the chart's list";

    // The node's frame slots evaluate the player; the end frame is the first clip's.
    node->SetPartFrame(3, 10.0f);
    EXPECT_EQ(player->GetFrame(), 10.0f);
    EXPECT_EQ(node->GetEndFrame(), float(SpriteClip_GetLength(SpriteScene_GetClip(m_scene->m_pScene, 0))));
    node->ShowClipEnd(1);
    EXPECT_EQ(player->GetClip(), 1);
    EXPECT_EQ(player->GetFrame(), player->ClipEnd());
    EXPECT_EQ(player->GetQueuedClip(), -1);
    EXPECT_EQ(player->GetLoop(), 1);
    delete node;

    CAnimSpriteSceneNode empty;
    EXPECT_EQ(empty.GetEndFrame(), 0.0f);
    empty.Draw(0); // no player: nothing
}

TEST_F(SpriteSceneNodeTest, ClipSequencePlaysTheSceneOnAKindFourNode)
{
    // A clip sequence on the node: its length is the scene's end frame (the first clip's 60
    // frames) and the entry's sub-index (1) is the clip the player shows.
    TestTextures tex(2);
    CAnimSpriteSceneNode node;
    for (CAnimResource* r : {static_cast<CAnimResource*>(m_scene), static_cast<CAnimResource*>(m_chart),
                             static_cast<CAnimResource*>(&tex)}) {
        node.AttachResource(r);
    }
    ASSERT_NE(node.m_pPlayer, nullptr);
    ASSERT_EQ(node.GetEndFrame(), 60.0f);
    AnimModuleHarness h;
    AnimModuleDesc m = AnimModuleHarness::Block<9, 1>().Module(500);
    AnimModuleHarness::AddList(&m, 5, {{0, 1.0f, 0.0f, -1.0f, 0, 1, 0, 0, 0.0f, 0.0f, 0}});
    ASSERT_TRUE(h.Load({m}, 1));
    h.node.node = &node;
    h.node.kind = 4;
    h.Frames(30);
    EXPECT_FALSE(h.At(0)->IsFailed());
    EXPECT_EQ(node.m_pPlayer->GetClip(), 1);
    EXPECT_EQ(node.m_pPlayer->GetFrame(), 29.0f);
    EXPECT_EQ(h.At(0)->m_flags & ANIMOBJ_ENDED, 0u);
    h.Frames(40);
    EXPECT_EQ(node.m_pPlayer->GetFrame(), 59.0f) << "held on the last frame";
    EXPECT_NE(h.At(0)->m_flags & ANIMOBJ_ENDED, 0u);
}

TEST_F(SpriteSceneNodeTest, PlayerClipQueueSlotsAndSettings)
{
    CAnimScenePlayer p;
    EXPECT_EQ(p.ClipEnd(), -1.0f) << "no animation";
    p.JumpToClipEnd();
    EXPECT_EQ(p.GetFrame(), -1.0f);
    p.Setup(m_chart->m_pChart, m_scene->m_pScene, 1, 1.0f, 7);
    EXPECT_EQ(p.GetPriority(), 7);
    const float end0 = p.ClipEnd();
    ASSERT_GT(end0, 2.0f);

    p.QueueClip(1);
    EXPECT_EQ(p.GetLoop(), 0) << "queueing plays the clip out";
    p.SetFrame(end0 - 2.0f);
    p.AdvanceQueued(1.0f);
    EXPECT_EQ(p.GetClip(), 0);
    EXPECT_EQ(p.GetQueuedClip(), 1);
    p.AdvanceQueued(1.5f);
    EXPECT_EQ(p.GetClip(), 1) << "switched at the clip's end";
    EXPECT_EQ(p.GetFrame(), 0.0f);
    EXPECT_EQ(p.GetLoop(), 1);
    EXPECT_EQ(p.GetQueuedClip(), -1);
    p.QueueClip(0);
    p.ClearQueuedClip();
    p.AdvanceQueued(1.0f);
    EXPECT_EQ(p.GetClip(), 1);

    AnimSceneSlot slot = {3, {4, 5, 6}};
    p.SetSlot(2, slot);
    EXPECT_EQ(p.GetSlot(2)->id, 3);
    EXPECT_EQ(p.GetSlot(2)->words[2], 6u);
    p.ClearSlot(2);
    EXPECT_EQ(p.GetSlot(2)->id, -1);
    EXPECT_EQ(p.GetSlot(2)->words[0], 0u);
    EXPECT_EQ(p.GetSlot(4), nullptr);
    p.SetFlagBits(0x5);
    p.ClearFlagBits(0x4);
    EXPECT_EQ(p.GetFlags(), 0x1u);
    const float c[4] = {0.5f, 0.25f, 1.0f, 0.75f};
    p.SetColor(c);
    p.SetBlue(0.125f);
    float got[4];
    p.GetColor(got);
    EXPECT_EQ(got[0], 0.5f);
    EXPECT_EQ(got[2], 0.125f);
    EXPECT_EQ(p.GetAlpha(), 0.75f);
    EXPECT_EQ(p.GetBlendType(), 3);
    EXPECT_EQ(p.GetMirrorX(), 0);

    // Without a screen nothing is drawn, but every element counts.
    EXPECT_EQ(p.Draw(0, nullptr), p.GetElementCount());
}

} // namespace
