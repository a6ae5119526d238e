// modelnode_test.cpp -- the model node on a recording model renderer: attachment and the blend
// source, the own texture list, the shader flag words and depth-pass rules, the draw paths, missing
// buffers, instances, texture offsets, bones and the program-wide settings
#include "anim/objects/modelnode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "anim/core/animheap.h"
#include "anim/objects/animchunk.h"
#include "anim/objects/animshader.h"
#include "anim/objects/animtexture.h"
#include "anim/objects/modelrenderer.h"
#include "graphicscore/jbmesh.h"
#include "graphicscore/jbmorph.h"
#include "graphicscore/jbmotion.h"
#include "graphicscore/jbnode.h"
#include "tools/anim/animwriter.h"

namespace {

// ---- the recording renderer -------------------------------------------------------------------

struct Call {
    // Find and CountOf match on this label. Only RecDraw fills kind, first and second. What index,
    // pointer and value hold depends on the op: initMaterial puts its component mask in index,
    // pose puts the motion in pointer and the frame in value.
    std::string op;
    uint32_t kind = 0, first = 0, second = 0;
    int32_t index = 0;
    const void* pointer = nullptr;
    float value = 0.0f;
};
std::vector<Call> g_calls;
// The last renderer callback returns this. A node takes the count when it is constructed, so a
// test has to set it before MakeNode.
int32_t g_overrideCount = 0;
jbTexList g_listSeen = {0, nullptr};
// Names copied out during the texList call. The header copy above still points at live entries,
// which the next draw may rewrite, so the names are kept by value.
uint32_t g_entry0Seen = 0, g_entry2Seen = 0;

void Rec(const char* op, const void* p = nullptr, float value = 0.0f, int32_t index = 0)
{
    Call c;
    c.op = op;
    c.pointer = p;
    c.value = value;
    c.index = index;
    g_calls.push_back(c);
}
void RecDraw(const char* op, const void* p, uint32_t kind, uint32_t first, uint32_t second)
{
    Call c;
    c.op = op;
    c.pointer = p;
    c.kind = kind;
    c.first = first;
    c.second = second;
    g_calls.push_back(c);
}

const AnimModelRenderer kRecorder = {
    [](jbNodePose*, const jbModel*) { Rec("rest"); },
    [](jbNodePose* pose, const jbModel*, const void* motion, float frame) { Rec("pose", motion, frame, pose ? 1 : 0); },
    [](jbNodePose*, const jbNodePose* from, const jbNodePose*, int32_t, float w) { Rec("blend", from, w); },
    [](const jbModel*, const void*, uint32_t mask) { return int32_t(mask == 1023 ? 256 : 0); },
    [](void* work, const jbModel*, const void*, uint32_t mask) {
        // The size callback above reports 256 bytes for mask 1023 and 0 for other masks. This
        // clear has to stay within that size, so change both together.
        std::memset(work, 0, 256); // an empty model: the shader requests walk nothing
        Rec("initMaterial", work, 0.0f, int32_t(mask));
    },
    [](float*, const void*, const void* motion, float frame) { Rec("materialMotion", motion, frame); },
    [](void* work, const jbModel*, const void*, const float*, uint32_t) { Rec("applyMaterial", work); },
    [](const jbModel*, const void*) { return int32_t(128); },
    [](void* work, const jbModel*, const void*) {
        // Same pairing as the material work: 128 is the size reported by the callback just before.
        std::memset(work, 0, 128);
        Rec("initShape", work);
    },
    [](void* work, const jbModel*, const void*, float frame) { Rec("shape", work, frame); },
    [](jbMatrix*, jbMatrix*, const jbModel*, const jbNodePose*) { Rec("world"); },
    [](jbMatrix* palette, const jbModel*, const jbMatrix*, const jbMatrix* mv) { Rec("palette", palette, mv->m[12]); },
    [](uint32_t*, const jbModel*, const jbMatrix*, const jbMatrix*) { Rec("cull"); },
    [](uint32_t* flags, const jbModel*) { Rec("clearFlags", flags); },
    [](jbMatrix* out, const jbModel*, int32_t bone) {
        // The bone number goes into element 0 so that a test can read from the result which bone
        // was asked for. The variant with a motion also puts the frame in element 1.
        jbMatrix m = {};
        m.m[0] = float(bone);
        *out = m;
    },
    [](jbMatrix* out, const jbModel*, int32_t bone, const void*, float frame) {
        jbMatrix m = {};
        m.m[0] = float(bone);
        m.m[1] = frame;
        *out = m;
    },
    [](const void*, const char* name) { return std::string(name) == "arm" ? int32_t(2) : int32_t(-1); },
    [](jbVector* out, const jbModel*, int32_t bone, const void*, float frame) {
        *out = {float(bone), frame, 1.0f};
    },
    [](int (*hook)(jbDrawContext*)) { Rec(hook ? "hook" : "noHook"); },
    [](jbDrawContext*) { return 1; },
    [](int32_t stage, uint32_t texture) { Rec("overrideTexture", nullptr, float(texture), stage); },
    [](int32_t index, const float q[4]) { Rec("boneOverride", nullptr, q[3], index); },
    [](int32_t slot, float level) { Rec("fog", nullptr, level, slot); },
    [](int32_t stage, float u, float) { Rec("uv", nullptr, u, stage); },
    [](int32_t mode) { Rec("blendMode", nullptr, 0.0f, mode); },
    [](const float c[4]) { Rec("colour", nullptr, c[0]); },
    [](int32_t on, float factor, float) { Rec("polygonOffset", nullptr, factor, on); },
    [](jbTexList* list) {
        Rec("texList", list);
        g_listSeen = list ? *list : jbTexList{0, nullptr};
        // Entry 0 is read from any non-null list, so a list passed here needs at least one entry.
        // Entry 2 is guarded by the count, and 0 stands for a list that is too short.
        g_entry0Seen = list ? list->entries[0].name : 0;
        g_entry2Seen = list && list->count > 2 ? list->entries[2].name : 0;
    },
    [](uint32_t flags) { Rec("restoreWrites", nullptr, 0.0f, int32_t(flags)); },
    [](jbDrawRecord*) { Rec("resetRecord"); },
    [](jbDrawRecord*, const jbModel* model) { Rec("prepareRecord", model); },
    [](const jbModel* model, const jbMatrix*, const uint32_t*, uint32_t kind, uint32_t first, uint32_t second) {
        RecDraw("mesh", model, kind, first, second);
    },
    [](const void* work, const jbMatrix*, const uint32_t*, uint32_t kind, uint32_t first, uint32_t second) {
        RecDraw("materialDraw", work, kind, first, second);
    },
    [](const void* work, const jbMatrix*, const uint32_t*, uint32_t kind, uint32_t first, uint32_t second) {
        RecDraw("shapeDraw", work, kind, first, second);
    },
    [](const jbModel* model, const jbMatrix* const*, const uint32_t* const*, int32_t count, uint32_t kind,
       uint32_t first, uint32_t second) {
        RecDraw("instances", model, kind, first, second);
        // RecDraw has no parameter for a count, so the instance count is written into the call it
        // has just appended.
        g_calls.back().index = count;
    },
    [](jbDrawRecord*) { Rec("flush"); },
    [] { Rec("end"); },
    [] { return g_overrideCount; },
};

AnimModelEnv g_env;
int32_t TestEnv(AnimModelEnv* out)
{
    *out = g_env;
    // The node receives a copy of g_env, so a test can change a field between two draws and the
    // second draw works with the new value.
    return 1;
}

std::vector<std::string> Ops()
{
    std::vector<std::string> ops;
    for (const Call& c : g_calls) {
        ops.push_back(c.op);
    }
    return ops;
}
const Call* Find(const std::string& op)
{
    // Returns the first match in recording order, or null. The pointer refers into g_calls, so it
    // is good only until the next recorded call or clear; tests check it for null before reading
    // through it.
    for (const Call& c : g_calls) {
        if (c.op == op) {
            return &c;
        }
    }
    return nullptr;
}
int CountOf(const std::string& op)
{
    int n = 0;
    for (const Call& c : g_calls) {
        n += c.op == op;
    }
    return n;
}

class TestTextures : public CAnimTextureSet {
public:
    explicit TestTextures(int32_t n)
    {
        m_pListBlock = Anim_Alloc(uint32_t(jbTexListSize(n)));
        jbInitTexList(&m_pList, n, m_pListBlock);
        for (int32_t i = 0; i < n; ++i) {
            // Gives names 10, 20, 30 and so on, so a name seen in a draw tells which entry it came
            // from.
            m_pList->entries[i].name = uint32_t(10 * (i + 1));
        }
        m_tag = ANIM_TAG_TEX;
    }
    ~TestTextures() override { m_pList = nullptr; } // no GL names to delete
};

class ModelNodeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The recorder, the environment and the draw flags are global to the program, so each test
        // starts by putting them into a known state. TearDown takes the renderer, the environment
        // source and the post-draw hook away again.
        g_calls.clear();
        g_overrideCount = 0;
        g_env = AnimModelEnv{};
        AnimMatrix_Identity(&g_env.view);
        AnimModel_SetRenderer(&kRecorder);
        AnimModel_SetEnvSource(TestEnv);
        AnimModel_ResetDrawFlags();
        AnimStdShader_SetBuiltElsewhere(1);
        // With three nodes, bones 0 to 2 are valid and 3 is the first index to be refused.
        m_model.nodeCount = 3;
        m_model.skinMatrixCount = 2;
        m_model.flags = 0x10;
        // The end frames differ so that a captured start frame shows which motion supplied it. The
        // third motion keeps an end of zero.
        m_motions[0].end = 30.0f;
        m_motions[1].end = 45.0f;
    }
    void TearDown() override
    {
        // The node goes first because it can hold buffers that belong to the model object.
        // Deleting null does nothing, so tests that create neither need no special case.
        delete m_node;
        delete m_object;
        AnimModel_SetRenderer(nullptr);
        AnimModel_SetEnvSource(nullptr);
        AnimModel_ResetDrawFlags();
        AnimModel_SetPostDrawHook(nullptr, nullptr);
        AnimStdShader_SetBuiltElsewhere(0);
    }
    // A loaded model object around m_model with all its buffers.
    CAnimModelRes* MakeObject()
    {
        // The fixture keeps one object at a time and deletes it in TearDown. A test that calls
        // this again must delete the previous object first, as the loop in ShaderFlagWords does.
        m_object = new CAnimModelRes();
        m_object->SetupFromModel(&m_model, nullptr, nullptr);
        return m_object;
    }
    CAnimModelNode* MakeNode()
    {
        m_node = new CAnimModelNode();
        return m_node;
    }
    CAnimMotionRes* Motion(int32_t kind, const void* motion)
    {
        // The vector may move its unique_ptrs when it grows, but the resources stay where they
        // are, so pointers returned earlier remain valid.
        m_motionRes.emplace_back(new CAnimMotionRes(kind));
        m_motionRes.back()->m_pMotion = const_cast<void*>(motion);
        m_motionRes.back()->m_tag = ANIM_TAG_JXMO;
        return m_motionRes.back().get();
    }
    struct ResDeleter {
        void operator()(CAnimMotionRes* r) const { delete r; }
    };

    // Declared first, so it is destroyed last: the motion resources below are released while the
    // runtime still exists.
    AnimRuntimeScope m_runtime{1u << 20};
    jbModel m_model = {};
    jbMotion m_motions[3] = {};
    CAnimModelRes* m_object = nullptr;
    CAnimModelNode* m_node = nullptr;
    std::vector<std::unique_ptr<CAnimMotionRes, ResDeleter>> m_motionRes;
};

TEST_F(ModelNodeTest, ConstructionAndTagRefusals)
{
    g_overrideCount = 4;
    CAnimModelNode* node = MakeNode();
    EXPECT_EQ(node->m_tag, ANIM_TAG_SBOB);
    EXPECT_EQ(node->m_drawMode, 2);
    EXPECT_EQ(node->m_index, -1);
    EXPECT_EQ(node->m_overrideCount, 4);
    EXPECT_EQ(AnimModelNode_Kind(), 0u);
    CAnimMaterialRes material;
    material.m_tag = ANIM_TAG_JXMT;
    CAnimLightRes light;
    light.m_tag = ANIM_TAG_JXLD;
    EXPECT_EQ(node->AttachResource(&light), 0);
    EXPECT_EQ(node->AttachResource(nullptr), 0);
    EXPECT_EQ(node->AttachResource(&material), 1) << "taken, though without a model object it does nothing";
    EXPECT_EQ(node->m_pMaterial, nullptr);
    g_calls.clear();
    node->Draw(0);
    EXPECT_TRUE(g_calls.empty()) << "no model: nothing is drawn";
}

TEST_F(ModelNodeTest, MotionAttachmentSetsTheBlendSource)
{
    CAnimModelNode* node = MakeNode();
    node->AttachResource(MakeObject());
    EXPECT_EQ(node->m_pModel, &m_model);
    // Kind 0 fills slot 0. With no earlier motion to blend from, the node takes the new one as its
    // own source and starts at that motion's end, which is 30 for m_motions[0].
    node->AttachResource(Motion(0, &m_motions[0]));
    EXPECT_EQ(node->m_pMotion[0], &m_motions[0]);
    EXPECT_EQ(node->m_pPreviousMotion, &m_motions[0]) << "first motion: blends from itself";
    EXPECT_EQ(node->m_blendStartFrame, 30.0f) << "from its end frame";

    // Moves part frame 0 to 12, the value that the next change of motion captures as the blend
    // start.
    node->SetFrame(12.0f);
    node->AttachResource(Motion(0, &m_motions[1]));
    EXPECT_EQ(node->m_pMotion[0], &m_motions[1]);
    EXPECT_EQ(node->m_pPreviousMotion, &m_motions[0]) << "the old motion 0";
    EXPECT_EQ(node->m_blendStartFrame, 12.0f) << "at its current part frame 0";

    // Moving the frame to 20 makes the check meaningful: if attaching the same motion counted as a
    // change, the start frame would become 20 and the source would become motion 1.
    node->SetFrame(20.0f);
    node->AttachResource(Motion(0, &m_motions[1]));
    EXPECT_EQ(node->m_blendStartFrame, 12.0f) << "the same motion again changes nothing";

    // Kinds 1 and 2 go to their own slots and leave slot 0 alone. Kind 2 also needs a shape work,
    // which is created on the first attachment and kept when the motion is replaced.
    node->AttachResource(Motion(1, &m_motions[2]));
    EXPECT_EQ(node->m_pMotion[1], &m_motions[2]);
    EXPECT_EQ(node->m_pMotion[0], &m_motions[1]);
    node->AttachResource(Motion(2, &m_motions[2]));
    EXPECT_EQ(node->m_pMotion[2], &m_motions[2]);
    ASSERT_NE(node->m_pShapeWork, nullptr);
    EXPECT_EQ(CountOf("initShape"), 1);
    node->AttachResource(Motion(2, &m_motions[1]));
    EXPECT_EQ(CountOf("initShape"), 1) << "the shape work is made once";

    // Blending: motion 0 at part frame 0, the previous one at the blend start frame, then the blend.
    node->m_renderFlags |= 0x2000000;
    node->SetBlend(0.0f, 0.25f);
    g_calls.clear();
    node->Draw(0);
    // Only the posing calls are compared, so the shape work and the other steps of the draw don't
    // affect the expected order.
    std::vector<std::string> poses;
    for (const Call& c : g_calls) {
        if (c.op == "pose" || c.op == "blend" || c.op == "rest") {
            poses.push_back(c.op);
        }
    }
    EXPECT_EQ(poses, (std::vector<std::string>{"pose", "pose", "blend"}));
    // Call 0 is the clearFlags that opens the draw, so the two poses are at 1 and 2. The current
    // motion uses frame 20 from the last SetFrame, the previous one the captured frame 12.
    EXPECT_EQ(g_calls[1].pointer, &m_motions[1]);
    EXPECT_EQ(g_calls[1].value, 20.0f);
    EXPECT_EQ(g_calls[2].pointer, &m_motions[0]);
    EXPECT_EQ(g_calls[2].value, 12.0f);
    EXPECT_EQ(Find("blend")->value, 0.25f);
}

TEST_F(ModelNodeTest, OwnTextureListForImageIndices)
{
    CAnimModelNode* node = MakeNode();
    node->AttachResource(MakeObject());
    TestTextures textures(3);
    node->AttachResource(&textures);
    ASSERT_NE(node->m_pOwnList, nullptr);
    EXPECT_EQ(node->m_pOwnList->count, 3);

    // With source names 10, 20, 30, index -1 or 0 binds the source list itself. Index 2 binds the
    // node's own list with entry 0 replaced by 30, and index 1 gives 20. Index 7 is past the count
    // but still binds the own list, now with entry 0 back at 10. It follows the row that left 20
    // there, so it also shows that entry 0 is written afresh.
    struct Case {
        int32_t index;
        bool own;
        uint32_t entry0, entry2;
    } cases[] = {
        {-1, false, 10, 30}, {0, false, 10, 30}, {2, true, 30, 30}, {1, true, 20, 30}, {7, true, 10, 30},
    };
    for (const Case& c : cases) {
        g_calls.clear();
        node->SetTextureIndex(c.index);
        node->Draw(0);
        ASSERT_NE(Find("texList"), nullptr);
        EXPECT_EQ(Find("texList")->pointer == node->m_pOwnList, c.own) << c.index;
        EXPECT_EQ(g_entry0Seen, c.entry0) << c.index;
        EXPECT_EQ(g_entry2Seen, c.entry2) << c.index;
    }
    EXPECT_EQ(textures.m_pList->entries[0].name, 10u) << "the source list is never changed";
}

TEST_F(ModelNodeTest, ShaderFlagWords)
{
    // Expected words for one draw each. Without further setup the first word is 0x10000, the value
    // AnimModel_ResetDrawFlags leaves, and the second is 0x2, the skinning bit; each row shows
    // what its setup adds or removes.
    struct Case {
        const char* name;
        void (*setup)(CAnimModelNode*, AnimModelEnv*);
        uint32_t first, second;
    } cases[] = {
        {"plain, skinned model", [](CAnimModelNode*, AnimModelEnv*) {}, 0x10000, 0x2},
        {"override stage 3", [](CAnimModelNode* n, AnimModelEnv*) { n->SetTextureOverride(3, 77); }, 0x10000,
         0x2 | 0x20000000},
        {"override stage 0 and 5",
         [](CAnimModelNode* n, AnimModelEnv*) {
             // An override of stage s sets bit 26 + s of the second word: stage 0 gives 0x4000000,
             // stage 3 gives 0x20000000 and stage 5 gives 0x80000000, the top bit.
             n->SetTextureOverride(0, 1);
             n->SetTextureOverride(5, 2);
         },
         0x10000, 0x2 | 0x4000000 | 0x80000000},
        {"selectors",
         [](CAnimModelNode* n, AnimModelEnv* e) {
             // The second word becomes 0x2 | 0x4 | 0x10 = 0x16. The low bit of 0x81 and the
             // environment's 4 are both shifted left by two, while the 0x80 bit doesn't reach this
             // word. The first word gains only 0x60, although extra is 0xFF.
             n->SetShaderSelector(0x81);
             e->selector = 4;
             e->extra = 0xFF;
         },
         0x10000 | 0x60, 0x2 | (0x1 << 2) | (4 << 2)},
        {"shading 1", [](CAnimModelNode*, AnimModelEnv* e) { e->shadingMode = 1; }, 0x10000 | 0x20000000, 0x2},
        {"shading 2", [](CAnimModelNode*, AnimModelEnv* e) { e->shadingMode = 2; }, 0x10000 | 0x40000000, 0x2},
        {"shading 2, no depth write",
         [](CAnimModelNode* n, AnimModelEnv* e) {
             // Shading mode 2 normally adds 0x40000000. Render flag 0x10 keeps it out, and so does
             // the third depth option in the next row.
             e->shadingMode = 2;
             n->m_renderFlags |= 0x10;
         },
         0x10000, 0x2},
        {"shading 2, third depth option",
         [](CAnimModelNode* n, AnimModelEnv* e) {
             e->shadingMode = 2;
             n->m_depthOptions[2] = 1;
         },
         0x10000, 0x2},
        {"fog", [](CAnimModelNode*, AnimModelEnv* e) { e->fogLevel = 0.5f; }, 0x10000 | 0x4000000, 0x2},
        {"uv offsets", [](CAnimModelNode* n, AnimModelEnv*) { n->SetUVOffset(2, 0.5f, 0.0f); }, 0x10000 | 0x10000000,
         0x2},
        {"colour", [](CAnimModelNode* n, AnimModelEnv*) { n->m_renderFlags |= 0x02; }, 0x10000 | 0x900000, 0x2},
        {"blend from draw mode", [](CAnimModelNode* n, AnimModelEnv*) { n->m_renderFlags |= 0x20; },
         0x10000 | 0x2000000, 0x2},
        {"global bits", [](CAnimModelNode*, AnimModelEnv*) { AnimModel_SetDrawFlagBits(0x8, 0x100); }, 0x10008, 0x102},
        {"material motion: no skinning bit",
         [](CAnimModelNode* n, AnimModelEnv*) { n->m_pMotion[1] = &n->m_drawMatrix; }, 0x10000, 0x0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a new node and object, since setups leave overrides, flags and motions
        // behind. On the first pass both pointers are null.
        delete m_node;
        delete m_object;
        // The global bits row changes program-wide flags that a new node would not undo, so they
        // are reset for each row.
        AnimModel_ResetDrawFlags();
        CAnimModelNode* node = MakeNode();
        node->AttachResource(MakeObject());
        g_env = AnimModelEnv{};
        AnimMatrix_Identity(&g_env.view);
        // Runs after the attachment and the environment reset, so neither can overwrite what the
        // row sets up.
        c.setup(node, &g_env);
        g_calls.clear();
        node->Draw(0);
        const Call* draw = Find("mesh") ? Find("mesh") : Find("materialDraw");
        ASSERT_NE(draw, nullptr);
        EXPECT_EQ(draw->first, c.first);
        EXPECT_EQ(draw->second, c.second);
        // Draw kind 0 selects mesh kinds 7, and 0x300 is added in each case here, giving 0x307.
        EXPECT_EQ(draw->kind, 7u | 0x300u);
        EXPECT_EQ(node->m_shaderFlags, c.first);
        EXPECT_EQ(node->m_secondFlags, c.second);
    }
    // Mesh kinds by draw kind; the colour and blend mode installed.
    const struct {
        uint32_t kind, mesh;
    } kinds[] = {{1, 5}, {2, 2}, {0, 7}, {9, 7}};
    for (auto k : kinds) {
        // m_node is still the node of the last row. Its material motion slot is set, yet it draws
        // through mesh because it has no material.
        g_calls.clear();
        m_node->Draw(k.kind);
        ASSERT_NE(Find("mesh"), nullptr);
        EXPECT_EQ(Find("mesh")->kind, k.mesh | 0x300u) << k.kind;
    }
    const struct {
        int32_t drawMode, blend;
    } blends[] = {{6, 1}, {4, 1}, {5, 2}, {3, 0}};
    for (auto b : blends) {
        // Replaces the whole flag word, leaving just 0x20, the bit that makes the draw mode choose
        // the blend. Modes 4 and 6 give blend 1, mode 5 gives 2 and mode 3 gives 0.
        m_node->m_renderFlags = 0x20;
        m_node->m_drawMode = b.drawMode;
        g_calls.clear();
        m_node->Draw(0);
        ASSERT_NE(Find("blendMode"), nullptr);
        EXPECT_EQ(Find("blendMode")->index, b.blend) << b.drawMode;
    }
}

TEST_F(ModelNodeTest, MasksAndDepthPassRules)
{
    CAnimModelNode* node = MakeNode();
    node->AttachResource(MakeObject());
    // An environment mask met by either word skips the draw.
    g_env.mask[1] = 0x2;
    // The second flag word of this node is 0x2, so it meets mask[1]. Below, mask[0] is matched
    // against the 0x10000 in the first word.
    node->Draw(0);
    EXPECT_EQ(Find("mesh"), nullptr);
    EXPECT_EQ(g_calls.back().op, "end") << "per-draw state is put back";
    g_env.mask[1] = 0;
    g_env.mask[0] = 0x10000;
    g_calls.clear();
    node->Draw(0);
    EXPECT_EQ(Find("mesh"), nullptr);
    g_env.mask[0] = 0;

    // In the depth pass a node is drawn when it is forced, or when it has motion 0 and isn't
    // suppressed. Force wins over both of the other conditions.
    struct Case {
        const char* name;
        bool motion;
        int32_t suppress, force;
        bool drawn;
    } cases[] = {
        {"no motion", false, 0, 0, false},
        {"motion", true, 0, 0, true},
        {"motion, suppressed", true, 1, 0, false},
        {"suppressed but forced", true, 1, 1, true},
        {"forced without motion", false, 0, 1, true},
    };
    g_env.depthPass = 1;
    g_env.depthBits[0] = 0x1000;
    g_env.depthBits[1] = 0x8000;
    g_env.offsetFactor = 2.0f;
    // Outside the depth pass this mode would add 0x20000000 to the first word, so the exact
    // comparison below proves that it is left out.
    g_env.shadingMode = 1;
    for (const Case& c : cases) {
        node->m_pMotion[0] = c.motion ? &m_motions[0] : nullptr;
        node->m_depthOptions[0] = c.suppress;
        node->m_depthOptions[1] = c.force;
        g_calls.clear();
        node->Draw(0);
        ASSERT_EQ(Find("mesh") != nullptr, c.drawn) << c.name;
        if (c.drawn) {
            // The sum is 0x11040: the default bit, the environment's depth bits and 0x40.
            EXPECT_EQ(Find("mesh")->first, 0x10000u | 0x1000u | 0x40u) << "no shading bit in the depth pass";
            EXPECT_EQ(Find("mesh")->second, 0x2u | 0x8000u);
            // The offset is set twice around the draw. Find returns the first of the two calls,
            // which switches it on with the environment's factor.
            EXPECT_EQ(CountOf("polygonOffset"), 2);
            EXPECT_EQ(Find("polygonOffset")->index, 1);
            EXPECT_EQ(Find("polygonOffset")->value, 2.0f);
        }
    }
}

TEST_F(ModelNodeTest, DrawPathsAndOrder)
{
    CAnimModelNode* node = MakeNode();
    node->AttachResource(MakeObject());
    int posts = 0;
    // A lambda without captures can be passed as a plain function pointer, so the counter travels
    // through the hook's argument. The hook stays installed until TearDown, which means that later
    // draws in this test count as well.
    AnimModel_SetPostDrawHook([](CAnimModelNode*, void* arg) { ++*static_cast<int*>(arg); }, &posts);
    node->m_renderFlags = 0x04 | 0x40;
    g_calls.clear();
    node->Draw(0);
    // The full order of a resting draw: pose, world matrices and palette have to exist before the
    // mesh uses them, and the state is put back after the flush. restoreWrites receives the node's
    // render flags, 0x04 | 0x40 = 0x44.
    EXPECT_EQ(Ops(), (std::vector<std::string>{"clearFlags", "rest", "world", "palette", "texList", "hook",
                                               "resetRecord", "mesh", "flush", "restoreWrites", "end"}));
    EXPECT_EQ(Find("restoreWrites")->index, 0x44);
    EXPECT_EQ(posts, 1);

    // Culling only at rest with the environment's switch.
    g_env.culling = 1;
    node->m_renderFlags = 0;
    g_calls.clear();
    node->Draw(0);
    EXPECT_EQ(CountOf("cull"), 1);
    EXPECT_EQ(CountOf("noHook"), 1);
    // With a motion in slot 0 the node is no longer at rest, so culling stops although the
    // environment's switch is still on.
    node->AttachResource(Motion(0, &m_motions[0]));
    g_calls.clear();
    node->Draw(0);
    EXPECT_EQ(CountOf("cull"), 0);

    // The shape path, then the material path.
    node->AttachResource(Motion(2, &m_motions[2]));
    g_calls.clear();
    // Part frame 2 drives the shape motion, just as part frame 1 drives the material motion
    // further down.
    node->SetPartFrame(2, 4.0f);
    node->Draw(0);
    ASSERT_NE(Find("shapeDraw"), nullptr);
    EXPECT_EQ(Find("shape")->value, 4.0f);
    EXPECT_EQ(Find("shapeDraw")->second, 0u) << "a shape work drops the skinning bit";

    jbMorphSet set = {2, nullptr};
    CAnimMaterialRes material;
    // The resource is filled in by hand instead of being loaded, so its tag is set here too.
    material.m_tag = ANIM_TAG_JXMT;
    material.m_pMaterial = &set;
    node->AttachResource(&material);
    ASSERT_EQ(node->m_pMaterial, &set);
    // The model object was set up without a material, so the node has to create the work and state
    // buffers itself and owns them. ModelObjectBuildsTheMaterialInstance covers the opposite case.
    EXPECT_EQ(node->m_ownsMaterialWork, 1);
    EXPECT_EQ(node->m_ownsMaterialState, 1);
    EXPECT_EQ(Find("initMaterial")->pointer, node->m_pMaterialWork);
    jbMorphSet other = {1, nullptr};
    CAnimMaterialRes second;
    second.m_tag = ANIM_TAG_JXMT;
    second.m_pMaterial = &other;
    node->AttachResource(&second);
    EXPECT_EQ(node->m_pMaterial, &set) << "a second material is ignored";
    node->AttachResource(Motion(1, &m_motions[1]));
    node->SetPartFrame(1, 9.0f);
    g_calls.clear();
    node->Draw(0);
    // The shape motion is still attached, so this also shows that the material path is taken when
    // a shape work exists.
    ASSERT_NE(Find("materialDraw"), nullptr);
    EXPECT_EQ(Find("materialMotion")->value, 9.0f);
    EXPECT_EQ(Find("materialDraw")->pointer, node->m_pMaterialWork);
}

TEST_F(ModelNodeTest, MissingBuffersNeitherPoseNorDraw)
{
    CAnimModelNode* node = MakeNode();
    CAnimModelRes* object = MakeObject();
    Anim_Free(object->m_pUnit64);
    // Cleared after the free so that the object shows the buffer as absent and doesn't keep a
    // dangling pointer.
    object->m_pUnit64 = nullptr;
    node->AttachResource(object);
    g_calls.clear();
    node->Draw(0);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_EQ(Find("mesh"), nullptr);
    EXPECT_EQ(Find("rest"), nullptr);
}

TEST_F(ModelNodeTest, InstancesAllOrNothing)
{
    CAnimModelNode* node = MakeNode();
    node->AttachResource(MakeObject());
    AnimMatrix placed[2];
    AnimMatrix_Identity(&placed[0]);
    AnimMatrix_Identity(&placed[1]);
    // Element 12 is the x translation, which the recorder's palette callback stores as the call's
    // value.
    placed[1].m[12] = 7.0f;
    ASSERT_EQ(node->AllocInstances(2, placed), 1u);
    g_calls.clear();
    EXPECT_EQ(node->AllocInstances(2, placed), 0u) << "instances exist already";
    node->Draw(0);
    ASSERT_NE(Find("instances"), nullptr);
    EXPECT_EQ(Find("instances")->index, 2);
    EXPECT_EQ(Find("mesh"), nullptr);
    // The second instance's palette is placed by its own matrix.
    std::vector<float> placedX;
    for (const Call& c : g_calls) {
        if (c.op == "palette") {
            placedX.push_back(c.value);
        }
    }
    // Three palettes for two instances: the node's own plus one for each. The view is the
    // identity, so the 7 arrives unchanged.
    EXPECT_EQ(placedX, (std::vector<float>{0.0f, 0.0f, 7.0f}));

    // A heap that runs out half way gives everything back.
    CAnimModelNode* other = new CAnimModelNode();
    other->AttachResource(m_object);
    // 4096 matrices of 64 bytes are 262144 bytes, so 64 instances would need 16 MiB for palettes
    // alone.
    m_model.skinMatrixCount = 4096; // 256 KiB per instance
    AnimHeapInfo before, after;
    Anim_GetCurrentHeap()->GetInfo(&before);
    EXPECT_EQ(other->AllocInstances(64, placed), 0u);
    Anim_GetCurrentHeap()->GetInfo(&after);
    // An equal block count means that every block obtained before the failure was returned, the
    // pointer arrays included.
    EXPECT_EQ(after.usedCount, before.usedCount);
    EXPECT_EQ(other->m_instanceCount, 0);
    EXPECT_EQ(other->m_ppInstancePalettes, nullptr);
    // The palette size is taken from the model when instances are allocated, so the small count
    // must be back before the retry.
    m_model.skinMatrixCount = 2;
    EXPECT_EQ(other->AllocInstances(1, placed), 1u) << "and may try again";
    delete other;
}

TEST_F(ModelNodeTest, TextureOffsetsBonesAndOverrides)
{
    // Two overrides make indices 0 and 1 valid, and index 2 the first that is ignored.
    g_overrideCount = 2;
    CAnimModelNode* node = MakeNode();
    EXPECT_EQ(node->ClearTexOffsets(), 0) << "nothing set";
    node->SetUVOffset(9, 1.0f, 1.0f);
    EXPECT_EQ(node->m_uvOffsetSet, 0) << "stage 9 changes nothing";
    // Stage 0 addresses all eight rows at once. Stages 1 to 8 address one row each, stored at
    // stage - 1.
    node->SetUVOffset(0, 0.5f, 0.25f);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(node->m_uvOffset[i][0], 0.5f);
        EXPECT_EQ(node->m_uvOffset[i][1], 0.25f);
    }
    // Stage 3 is row 2: 0.5 + 0.25 = 0.75, while row 1 keeps 0.5. The later add on stage 0 reaches
    // every row, so row 7 goes from 0.25 to 1.25.
    node->AddUVOffset(3, 0.25f, 0.0f);
    EXPECT_EQ(node->m_uvOffset[2][0], 0.75f);
    EXPECT_EQ(node->m_uvOffset[1][0], 0.5f);
    node->AddUVOffset(0, 1.0f, 1.0f);
    EXPECT_EQ(node->m_uvOffset[7][1], 1.25f);
    EXPECT_EQ(node->ClearTexOffsets(), 1);
    EXPECT_EQ(node->m_uvOffset[2][0], 0.0f);

    node->SetBoneOverride(1, 0, 0, 0, 1.0f);
    node->SetBoneOverride(2, 0, 0, 0, 1.0f); // past the count: ignored
    EXPECT_EQ(node->m_pOverrides[1].inUse, 1);
    node->SetPartFrame(1, 3.0f);
    // There are three part frames, so index 5 is ignored when written and reads as 0.
    node->SetPartFrame(5, 3.0f);
    EXPECT_EQ(node->GetFrame(1), 3.0f);
    EXPECT_EQ(node->GetFrame(5), 0.0f);

    AnimMatrix out;
    // A marker value: it must survive each refused call below, since a refusal returns 0 without
    // writing.
    out.m[0] = 42.0f;
    EXPECT_EQ(node->GetPartMatrix(&out, 1), 0) << "no model";
    node->AttachResource(MakeObject());
    EXPECT_EQ(node->GetPartMatrix(&out, -1), 0);
    EXPECT_EQ(node->GetPartMatrix(&out, 3), 0) << "beyond the bone count";
    EXPECT_EQ(out.m[0], 42.0f) << "the output is not touched";
    EXPECT_EQ(node->GetPartMatrix(&out, 2), 1);
    EXPECT_EQ(out.m[0], 2.0f);
    node->AttachResource(Motion(0, &m_motions[0]));
    node->SetFrame(6.0f);
    EXPECT_EQ(node->GetPartMatrix(&out, 1), 1);
    EXPECT_EQ(out.m[1], 6.0f) << "from motion 0 at part frame 0";
    AnimMatrix parent;
    AnimMatrix_Identity(&parent);
    parent.m[12] = 5.0f;
    // The recorder leaves element 12 of the bone matrix at zero, so the 5 can only come from the
    // parent.
    EXPECT_EQ(node->GetPartWorldMatrix(&out, &parent, 1), 1);
    EXPECT_EQ(out.m[12], 5.0f);
    static const char kArm[] = "arm";
    static const char kLeg[] = "leg";
    EXPECT_EQ(node->GetPartMatrixByName(&out, uint32_t(reinterpret_cast<uintptr_t>(kArm))), 1);
    // The recorder resolves "arm" to bone 2 and other names to -1, which the node turns into bone
    // 0 and still reports as success.
    EXPECT_EQ(out.m[0], 2.0f);
    EXPECT_EQ(node->GetPartMatrixByName(&out, uint32_t(reinterpret_cast<uintptr_t>(kLeg))), 1);
    EXPECT_EQ(out.m[0], 0.0f) << "an unknown name is bone 0";
    // The recorder answers with the vector (bone, frame, 1). The node returns it as the
    // translation of an otherwise identity matrix, hence 1 and 8 in elements 12 and 13.
    EXPECT_EQ(node->GetBoneOffset(&out, 1, 8.0f), 1);
    EXPECT_EQ(out.m[12], 1.0f);
    EXPECT_EQ(out.m[13], 8.0f);
    EXPECT_EQ(out.m[0], 1.0f);

    g_calls.clear();
    node->Draw(0);
    ASSERT_NE(Find("boneOverride"), nullptr);
    EXPECT_EQ(Find("boneOverride")->index, 1);
    // The node has two override slots, but slot 0 was never set, so it is passed over.
    EXPECT_EQ(CountOf("boneOverride"), 1);

    CAnimCharaModelNode chara;
    chara.AttachResource(m_object);
    AnimMatrix bones[3];
    AnimMatrix_Identity(&bones[2]);
    bones[2].m[13] = 9.0f;
    // With external bones set, the part matrix comes from this array and not from the renderer.
    // Only entry 2 is filled in because it is the only one read.
    chara.m_pExternalBones = bones;
    EXPECT_EQ(chara.GetPartMatrix(&out, 2), 1);
    EXPECT_EQ(out.m[13], 9.0f);
    EXPECT_EQ(chara.GetPartMatrix(&out, 5001), 0);
}

TEST_F(ModelNodeTest, ModelObjectBuildsTheMaterialInstance)
{
    jbMorphSet set = {3, nullptr};
    m_object = new CAnimModelRes();
    ASSERT_EQ(m_object->SetupFromModel(&m_model, &set, nullptr), 1);
    ASSERT_NE(m_object->m_pMaterialData, nullptr);
    ASSERT_NE(Find("initMaterial"), nullptr);
    EXPECT_EQ(Find("initMaterial")->pointer, m_object->m_pMaterialData);
    EXPECT_EQ(Find("initMaterial")->index, 1023) << "all ten components";
    ASSERT_NE(m_object->m_pMaterialSlots, nullptr);
    // Three materials need 3 * 4 = 12 bytes of slots. The test asks for at least that, because a
    // heap may round a block up.
    EXPECT_EQ(Anim_GetCurrentHeap()->GetBlockSize(m_object->m_pMaterialSlots) >= 12u, true);
    EXPECT_EQ(m_object->SetupFromModel(&m_model, &set, nullptr), 0) << "loaded already";

    // The node takes the object's material buffers over without owning them.
    CAnimModelNode* node = MakeNode();
    node->AttachResource(m_object);
    EXPECT_EQ(node->m_pMaterial, &set);
    EXPECT_EQ(node->m_pMaterialWork, m_object->m_pMaterialData);
    // The zero tells the node not to free a buffer that the object will free.
    EXPECT_EQ(node->m_ownsMaterialWork, 0);
    node->AttachResource(Motion(1, &m_motions[2]));
    g_calls.clear();
    node->Draw(0);
    EXPECT_NE(Find("applyMaterial"), nullptr);
    EXPECT_NE(Find("materialDraw"), nullptr);
}

TEST(AnimModelSettingsTest, DrawFlagsAndShaderLevel)
{
    AnimModel_ResetDrawFlags();
    EXPECT_EQ(AnimModel_GetShaderLevel(), 1);
    EXPECT_EQ(AnimModel_GetDrawFlags(), 0x10000u);
    // The level sits in two bits of the first word: 0x10000 counts as 1 and 0x20000 as 2. Levels 2
    // and above set both and read back as 3; a level of 2 is reached only by writing the word
    // directly, as below.
    AnimModel_SetShaderLevel(3);
    EXPECT_EQ(AnimModel_GetShaderLevel(), 3);
    AnimModel_SetShaderLevel(2);
    EXPECT_EQ(AnimModel_GetShaderLevel(), 3) << "n >= 2 sets both bits";
    AnimModel_SetShaderLevel(0);
    EXPECT_EQ(AnimModel_GetShaderLevel(), 0);
    AnimModel_SetDrawFlags(0x20000, 5);
    EXPECT_EQ(AnimModel_GetShaderLevel(), 2);
    AnimModel_SetDrawFlagBits(1, 8);
    AnimModel_ClearDrawFlagBits(0x20000, 4);
    // Setting bits gives 0x20001 and 5 | 8 = 13; clearing then leaves 1 and 13 - 4 = 9. The second
    // word is returned in the upper 32 bits.
    EXPECT_EQ(AnimModel_GetDrawFlags(), uint64_t(9) << 32 | 1u);
    AnimModel_ResetDrawFlags();
    EXPECT_EQ(AnimModel_GetDrawFlags(), 0x10000u);
}

} // namespace
