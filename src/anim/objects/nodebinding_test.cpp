// nodebinding_test.cpp -- binding by object kind (attach order, variants, rebinding, kinds without an
// object), the quad node's geometry, and the runtime's registrations
#include "anim/objects/nodebinding.h"

#include <gtest/gtest.h>

#include <vector>

#include "anim/core/module.h"
#include "anim/objects/animchunk.h"
#include "anim/objects/animruntime.h"
#include "anim/objects/animtexture.h"
#include "anim/objects/cameranode.h"
#include "anim/objects/lightnode.h"
#include "anim/objects/modelnode.h"
#include "anim/scene/animdata.h"

namespace {

// Checks which objects and resources a binding produces, using recording nodes in place of the
// real ones. MakeRec counts creations in g_created and RecNode notes each attached resource in
// g_attached, so a test compares the exact attach order after Bind. The fixture supplies a
// registry, eight numbered resources and one slot that its tests bind repeatedly. The last test
// works without the fixture and covers the runtime's own registrations.
std::vector<const CAnimResource*> g_attached;
int g_created = 0;

class RecNode : public CSpriteBase {
public:
    // Only the order of the calls is recorded; the pointer is not kept as an owner, since the
    // resources are members of the fixture.
    int32_t AttachResource(CAnimResource* r) override
    {
        g_attached.push_back(r);
        return 1;
    }
};

CSpriteBase* MakeRec(const AnimNodeRecord*)
{
    ++g_created;
    return new RecNode();
}

class TestRes : public CAnimResource {
public:
    uint32_t GetKind() const override { return 0; }
    int32_t Load(const void*) override { return 1; }
};

class NodeBindingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Anim_Init(m_block.data(), uint32_t(m_block.size()));
        m_nodes = new CAnimNodeRegistry(0);
        // Add takes a plain function for the kind, so the lambda may not capture k; the static
        // variable carries the value to it instead. Kind 8 gets the real quad node below, because
        // its geometry is tested.
        for (uint32_t k : {0u, 4u, 5u, 7u}) {
            static uint32_t s_kind;
            s_kind = k;
            m_nodes->Add(MakeRec, [] { return s_kind; });
        }
        m_nodes->Add(AnimQuadNode_Create, AnimQuadNode_Kind);
        Anim_SetNodeRegistry(m_nodes);
        for (int i = 0; i < 8; ++i) {
            m_numbers[i] = i;
            m_refs[i] = &m_numbers[i];
        }
        // Resource 5 alone carries the tag that lets a second entry of list 3 be attached to a
        // model.
        m_res[5].m_tag = ANIM_TAG_JXMT;
        g_attached.clear();
        g_created = 0;
    }
    void TearDown() override
    {
        // The node goes first, while registry and runtime still exist. The registry pointer is
        // then cleared before the registry itself is deleted.
        if (m_slot.node) {
            delete m_slot.node;
        }
        Anim_ClearNodeRegistry();
        delete m_nodes;
        Anim_Final();
    }
    // List n (1-4) takes the resources numbered first .. first + count - 1.
    void SetList(int n, uint32_t first, uint32_t count) { m_record.resources[n - 1] = {count, &m_refs[first]}; }
    static CAnimResource* Resolve(void* user, int32_t number)
    {
        return number < 7 ? &static_cast<NodeBindingTest*>(user)->m_res[number] : nullptr;
    }
    void Bind(int32_t a, int32_t b, uint32_t attribute = 0)
    {
        AnimNode_BindSlot(&m_slot, &m_record, Resolve, this, attribute, a, b);
    }
    std::vector<const CAnimResource*> Res(const std::vector<int>& ids)
    {
        std::vector<const CAnimResource*> v;
        for (int i : ids) {
            v.push_back(&m_res[i]);
        }
        return v;
    }

    // As a fixture member the block exists from before SetUp until after TearDown, so it stays
    // valid from Anim_Init to Anim_Final.
    std::vector<uint8_t> m_block = std::vector<uint8_t>(1u << 20);
    CAnimNodeRegistry* m_nodes = nullptr;
    AnimNodeRecord m_record = {};
    AnimElementNode m_slot = {};
    int32_t m_numbers[8];
    int32_t* m_refs[8];
    TestRes m_res[8];
};

TEST_F(NodeBindingTest, ModelIsMadeAnewAndAttachesTheListsInOrder)
{
    m_record.objectKind = 0;
    m_record.drawMode = 5;
    m_record.flags = 0x400;
    SetList(1, 0, 2); // 0, 1
    SetList(4, 2, 1); // 2
    SetList(2, 3, 1); // 3
    SetList(3, 4, 2); // 4, 5 ("JXMT")
    // Variant 1 takes resource 1 from list 1 and variant 0 takes resource 2 from list 4; then come
    // 3 from list 2 and 4 and 5 from list 3. The expected order is therefore that of the lists 1,
    // 4, 2, 3.
    Bind(1, 0, 0x77);
    EXPECT_EQ(g_attached, Res({1, 2, 3, 4, 5}));
    ASSERT_NE(m_slot.node, nullptr);
    EXPECT_EQ(m_slot.node->m_drawMode, 5);
    // Record flag 0x400 has to arrive as render flag 0x4 on the node.
    EXPECT_EQ(m_slot.node->m_renderFlags & 0x4, 0x4u);
    EXPECT_EQ(m_slot.node->m_attribute, 0x77u);
    g_attached.clear();
    Bind(3, 0); // variant 3 of a list of 2: nothing from list 1, the others still
    // The count reaches 2 because the second binding deletes the first model and makes another,
    // even though the record is unchanged.
    EXPECT_EQ(g_created, 2);
    EXPECT_EQ(g_attached, Res({2, 3, 4, 5}));

    g_attached.clear();
    m_res[5].m_tag = ANIM_TAG_SPEB; // entry [1] of list 3 is no "JXMT" now: ignored
    Bind(-1, 0);
    EXPECT_EQ(g_attached, Res({2, 3, 4}));
}

TEST_F(NodeBindingTest, OtherKindsKeepTheirObjectAndAttachByKind)
{
    const struct {
        uint32_t kind;
        uint32_t list2Count;
        std::vector<int> want;
    } cases[] = {
        {4, 2, {0, 1, 2}}, // list 1 [0], list 2 [0], [1]
        {4, 1, {0}},       // a single entry in list 2 attaches nothing of it
        {5, 1, {1}},       // list 2 [0]
        {7, 1, {0, 1}},    // list 1 [0], list 2 [0]
    };
    for (const auto& c : cases) {
        // Clearing the record empties lists 3 and 4 too, so nothing from an earlier case can be
        // attached.
        m_record = {};
        m_record.objectKind = c.kind;
        SetList(1, 0, 1);
        SetList(2, 1, c.list2Count);
        g_attached.clear();
        g_created = 0;
        Bind(0, 0);
        EXPECT_EQ(g_attached, Res(c.want)) << c.kind;
        CSpriteBase* first = m_slot.node;
        // A second binding attaches again but must keep the same object, which is why the pointer
        // and the creation count are both compared.
        Bind(0, 0);
        EXPECT_EQ(m_slot.node, first);
        EXPECT_EQ(g_created, 1) << c.kind;
        // These kinds reuse whatever node is in the slot, so it must be emptied or the next case
        // would never create its own.
        delete m_slot.node;
        m_slot.node = nullptr;
    }
    // None of these numbers has a case in AnimNode_BindSlot, so the slot stays as empty as the
    // loop above left it.
    for (uint32_t kind : {1u, 2u, 3u, 6u, 9u}) {
        m_record.objectKind = kind;
        Bind(0, 0);
        EXPECT_EQ(m_slot.node, nullptr) << kind;
    }
}

TEST_F(NodeBindingTest, QuadCornersTextureAndOptionsAtCreation)
{
    m_record.objectKind = 8;
    m_record.halfWidth = 5.0f;
    m_record.halfHeight = 2.0f;
    m_record.drawMode = 4;
    m_record.flags = 0x400;
    SetList(1, 3, 1);
    Bind(0, 0, 9);
    // The cast holds because the fixture registers AnimQuadNode_Create for kind 8, which makes a
    // CAnimQuadNode.
    auto* q = static_cast<CAnimQuadNode*>(m_slot.node);
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->m_tag, VqTag("SBPM"));
    EXPECT_EQ(q->GetTexture(), &m_res[3]);
    // Half sizes 5 and 2 give corners at plus or minus 5 and 2, left pair first and upper corner
    // before lower, all at z = 0.
    const float want[4][3] = {{-5, 2, 0}, {-5, -2, 0}, {5, 2, 0}, {5, -2, 0}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(q->m_vertices[i].x, want[i][0]) << i;
        EXPECT_EQ(q->m_vertices[i].y, want[i][1]) << i;
        EXPECT_EQ(q->m_vertices[i].z, want[i][2]) << i;
    }
    EXPECT_EQ(q->m_halfSize[0], 5.0f);
    EXPECT_EQ(q->m_halfSize[1], 2.0f);
    EXPECT_EQ(q->m_drawMode, 4);
    EXPECT_EQ(q->m_attribute, 9u);
    m_record.drawMode = 7;
    Bind(0, 0, 10); // draw mode only at creation; the attribute at every binding
    EXPECT_EQ(q->m_drawMode, 4);
    EXPECT_EQ(q->m_attribute, 10u);
}

uint32_t KindDblk() { return AnimKind("DBLK"); }
// The function exists only to be registered; the test checks the result of Add and never creates
// such a resource.
CAnimResource* MakeDblk(const void*) { return nullptr; }

TEST(AnimRuntimeRegisterTest, KindsAndNodeTypesOnceASecondCallChangesNothing)
{
    std::vector<uint8_t> block(1u << 20);
    Anim_Init(block.data(), uint32_t(block.size()));
    auto* res = new CAnimHandlerRegistry();
    auto* nodes = new CAnimNodeRegistry(0);
    EXPECT_EQ(AnimRuntime_RegisterTypes(res, nodes), 1);
    EXPECT_EQ(Anim_GetHandlerRegistry(), res);
    EXPECT_EQ(Anim_GetNodeRegistry(), nodes);
    // The four characters are packed with the first one in the highest byte: 'J' is 0x4A, 'C'
    // 0x43, 'I' 0x49 and 'F' 0x46.
    EXPECT_EQ(res->Find(0x4A434946u), AnimChunkRes_Create);    // 'JCIF'
    EXPECT_EQ(res->Find(0x44444D20u), AnimTexturePack_Create); // 'DDM '
    EXPECT_EQ(res->Find(0x44445320u), AnimTexture_Create);     // 'DDS '
    EXPECT_EQ(nodes->Find(0), AnimModelNode_Create);
    EXPECT_EQ(nodes->Find(8), AnimQuadNode_Create);
    EXPECT_EQ(nodes->Find(7), AnimLightNode_Create);
    EXPECT_EQ(nodes->Find(5), AnimCameraNode_Create);
    EXPECT_EQ(res->Add(MakeDblk, KindDblk), 1); // the game's own kinds follow

    // A second registration still reports 1, yet the registry passed to it does not replace the
    // current one.
    auto* other = new CAnimHandlerRegistry();
    EXPECT_EQ(AnimRuntime_RegisterTypes(other, nodes), 1);
    EXPECT_EQ(Anim_GetHandlerRegistry(), res); // the current one stays
    EXPECT_EQ(nodes->Find(8), AnimQuadNode_Create);
    // Unregistering resets the current pointers but does not delete the registries: the test still
    // owns all three and deletes them itself.
    EXPECT_EQ(AnimRuntime_UnregisterTypes(), 1);
    EXPECT_EQ(Anim_GetHandlerRegistry(), nullptr);
    EXPECT_EQ(Anim_GetNodeRegistry(), nullptr);
    delete other;
    delete nodes;
    delete res;
    Anim_Final();
}

} // namespace
