// modelobj_test.cpp -- a track per scene, looping in the same update with the same step, texture
// paths, refused chunks, missing textures, and releasing and loading again
#include "render/modules/modelobj.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "anim/core/dataset.h"
#include "anim/core/layerroot.h"
#include "anim/core/spritequad.h"
#include "anim/core/track.h"
#include "graphics/hyobjects.h"
#include "render/layers/drawlayer.h"
#include "render/render.h"
#include "tools/anim/animwriter.h"

namespace {

// Exercises the model object against chunks built in memory. A probe module records the node id
// and step of each update, so the tests can tell which scenes ran and by how much. The fixture
// starts the object manager and the animation runtime, registers the probe and a quad node, and
// clears the record before each test. Helpers build scene and resource chunks whose size words
// Load can add up.
constexpr uint32_t kProbe = 5999;
// Shared by the tests in this file: cleared by the fixture, and again by tests that want the
// updates of one call alone.
std::vector<std::pair<int32_t, float>> g_updates; // (scene of the node, step)

class CProbe : public CAnimModule {
public:
    using CAnimModule::CAnimModule;
    // The node id equals the scene index in these chunks, so it tells which track made the call.
    void OnUpdate(AnimMatrix*, float dt) override { g_updates.push_back({m_pElement->id, dt}); }
};
CAnimModule* MakeProbe(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) { return new CProbe(e, l, n); }
uint32_t ProbeType() { return kProbe; }
CSpriteBase* MakeQuad(const AnimNodeRecord*) { return new CSpriteQuad(); }
uint32_t QuadKind() { return 8; }

// Scene s: one layer, one node with id s carrying the probe; scene s lasts length(s) frames.
AnimBytes Scenes(std::vector<float> lengths)
{
    AnimDataDesc d;
    for (size_t s = 0; s < lengths.size(); ++s) {
        const AnimNodeDesc node =
            AnimDesc_Node(int32_t(s), 8, {AnimDesc_Motion(-1, {AnimDesc_Module(kProbe, 0.0f, -1.0f)})});
        d.scenes.push_back(AnimDesc_Scene(0.0f, lengths[s], {AnimDesc_Layer(1, 1, {node})}));
    }
    AnimBytes b = AnimScene_Build(d);
    // The header's two size words: the copy takes their sum.
    const uint32_t size = uint32_t(b.size());
    std::memset(&b[4], 0, 4);
    std::memcpy(&b[8], &size, 4);
    return b;
}

AnimBytes Resources(std::vector<AnimResourceDesc> list)
{
    AnimBytes b = AnimResources_Build(list);
    const uint32_t size = uint32_t(b.size());
    std::memset(&b[4], 0, 4);
    std::memcpy(&b[8], &size, 4);
    return b;
}

AnimResourceDesc Texture(uint32_t id, const char* name)
{
    AnimResourceDesc r;
    std::memcpy(r.kind, "DDM ", 4);
    r.id = id;
    r.data.assign(name, name + std::strlen(name) + 1);
    return r;
}

struct ModelObj : ::testing::Test {
    ModelObj()
    {
        HyObjManagerCreate(nullptr);
        AnimSystem_Init();
        Anim_GetModuleRegistry()->Add(MakeProbe, ProbeType);
        Anim_GetNodeRegistry()->Add(MakeQuad, QuadKind);
        g_updates.clear();
    }
    ~ModelObj() override
    {
        AnimSystem_Final();
        HyObjManagerDestroy();
    }
};

} // namespace

TEST_F(ModelObj, TrackPerScene)
{
    const AnimBytes scenes = Scenes({-1.0f, -1.0f, -1.0f});
    const AnimBytes res = Resources({});
    CModelObj model(1);
    EXPECT_EQ(model.IsEnd(), 1);
    ASSERT_EQ(model.Load(scenes.data(), res.data(), nullptr), 1);
    ASSERT_EQ(model.m_uTrackCount, 3u);
    for (uint32_t i = 0; i < 3; ++i) {
        EXPECT_EQ(model.m_pTracks[i]->m_scene, int32_t(i));
    }
    // The source chunks are not touched: the object works on copies.
    EXPECT_NE(model.m_pSceneData, scenes.data());
    model.Update(1.0f);
    ASSERT_EQ(g_updates.size(), 3u);
    EXPECT_EQ(g_updates[2].first, 2);
    EXPECT_EQ(model.IsEnd(), 0);

    CModelObj still(0);
    ASSERT_EQ(still.Load(scenes.data(), res.data(), nullptr), 1);
    EXPECT_EQ(still.m_uTrackCount, 0u);
    EXPECT_EQ(still.IsEnd(), 1);
    still.SetEventCallback([](uint32_t, uint32_t, uint32_t, uint32_t) {});
    EXPECT_EQ(still.m_pEventFn, nullptr);
}

TEST_F(ModelObj, LoopRestartsInTheSameUpdateWithTheSameStep)
{
    const AnimBytes scenes = Scenes({3.0f, -1.0f});
    const AnimBytes res = Resources({});
    CModelObj model(1);
    model.SetEventCallback([](uint32_t, uint32_t, uint32_t, uint32_t) {}); // before a load: not kept
    EXPECT_EQ(model.m_pEventFn, nullptr);
    ASSERT_EQ(model.Load(scenes.data(), res.data(), nullptr), 1);
    const CAnimTrack* first = model.m_pTracks[0];
    for (int32_t i = 0; i < 8; ++i) {
        g_updates.clear();
        model.Update(2.0f);
        if (model.m_uRestarts != 0) {
            break;
        }
        model.Step(); // the clock moves here; the scene ends at 3
    }
    EXPECT_EQ(model.m_uRestarts, 1u);
    EXPECT_NE(model.m_pTracks[0], first);
    // The new track of scene 0 was updated in that same call, by 2.0.
    ASSERT_FALSE(g_updates.empty());
    EXPECT_EQ(g_updates.front(), std::make_pair(0, 2.0f));
    model.Restart();
    EXPECT_EQ(model.m_uRestarts, 2u);
    model.m_iLoop = 0;
}

TEST_F(ModelObj, TexturePaths)
{
    const std::string p121(121, 'p'), p122(122, 'p');
    const struct {
        std::string prefix, name, expected;
        int32_t ok;
    } rows[] = {
        {"common", "chara01.ddm", "common/DDM/chara01", 1},
        {"", "x.ddm", "/DDM/x", 1},
        {"gekiha", "face", "gekiha/DDM/face", 1},
        {"a/#b", "n.ddm", "a/n", 1},     // the first "/#" is the prefix's own
        {p121, "t", p121 + "/DDM/t", 1}, // 127 characters: fits
        {p121, "tt", "", 0},             // 128 do not
        {p122, "t", p122, 1},            // no "/DDM/#" part
        {p122 + "/#", "0123456789.ddm", "", 0},
    };
    for (const auto& row : rows) {
        char out[MODELOBJ_PATH];
        EXPECT_EQ(ModelObj_TexturePath(out, sizeof out, row.prefix.c_str(), row.name.c_str()), row.ok) << row.prefix;
        EXPECT_EQ(std::string(out), row.expected) << row.prefix;
    }
    char small[8];
    EXPECT_EQ(ModelObj_TexturePath(small, sizeof small, "common", "x"), 0);
    EXPECT_STREQ(small, "");
}

TEST_F(ModelObj, BadChunksAreRefused)
{
    const AnimBytes scenes = Scenes({-1.0f});
    const AnimBytes res = Resources({});
    AnimBytes noLength = scenes;
    std::memset(&noLength[4], 0, 8);
    AnimBytes wrongTag = scenes;
    std::memcpy(wrongTag.data(), "XXXX", 4);
    CModelObj model(1);
    EXPECT_EQ(model.Load(nullptr, res.data(), nullptr), 0);
    EXPECT_EQ(model.Load(noLength.data(), res.data(), nullptr), 0);
    EXPECT_EQ(model.Load(wrongTag.data(), res.data(), nullptr), 0);
    EXPECT_EQ(model.m_iLoaded, 0);
    EXPECT_EQ(model.m_pSceneCopy, nullptr);
    EXPECT_EQ(model.IsEnd(), 1);
    model.Update(1.0f); // harmless
    EXPECT_EQ(model.Load(scenes.data(), res.data(), nullptr), 1);
}

TEST_F(ModelObj, MissingTexturesAreSkipped)
{
    const AnimBytes scenes = Scenes({-1.0f});
    const AnimBytes res = Resources({Texture(5, "chara01.ddm"), Texture(6, "chara02.ddm")});
    CModelObj model(1);
    ASSERT_EQ(model.Load(scenes.data(), res.data(), "common"), 1);
    for (const CAnimResource* t : model.m_pTextures) {
        EXPECT_EQ(t, nullptr);
    }
    EXPECT_EQ(model.m_uTrackCount, 1u);
    // The runtime makes texture resources of its own: those slots need no bank lookup, so even
    // without a prefix nothing is reported.
    ASSERT_NE(model.m_pDataSet, nullptr);
    for (uint32_t j = 0; j < model.m_pDataSet->m_resCount; ++j) {
        EXPECT_NE(model.m_pDataSet->GetResource(int32_t(j)), nullptr);
    }
    EXPECT_EQ(model.BindTextures(nullptr, model.m_pResourceCopy), 1);
}

TEST_F(ModelObj, ReleaseTwiceAndLoadAgain)
{
    const AnimBytes a = Scenes({-1.0f, -1.0f});
    const AnimBytes b = Scenes({-1.0f});
    const AnimBytes res = Resources({});
    CModelObj model(1);
    ASSERT_EQ(model.Load(a.data(), res.data(), nullptr), 1);
    model.Release();
    model.Release();
    EXPECT_EQ(model.m_pDataSet, nullptr);
    ASSERT_EQ(model.Load(a.data(), res.data(), nullptr), 1);
    ASSERT_EQ(model.Load(b.data(), res.data(), nullptr), 1);
    EXPECT_EQ(model.m_uTrackCount, 1u);
    AnimMatrix m;
    AnimMatrix_Identity(&m);
    m.m[12] = 7.0f;
    model.SetMatrix(&m);
    EXPECT_EQ(model.m_pTracks[0]->m_env.matrix.m[12], 7.0f);
}

// The update makes the current layer's animation root the runtime's, loaded or not.
TEST_F(ModelObj, UpdateMakesTheCurrentLayersRootCurrent)
{
    DrawLayer_Create();
    DrawLayer_Select(12);
    CAnimLayerRoot* root = DrawLayer_GetAnimRoot(12);
    ASSERT_NE(root, nullptr);
    Anim_SetCurrentRoot(DrawLayer_GetAnimRoot(30));
    CModelObj model(1);
    model.Update(1.0f);
    EXPECT_EQ(Anim_GetCurrentRoot(), root);
    DrawLayer_Destroy();
}
