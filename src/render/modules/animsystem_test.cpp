// animsystem_test.cpp -- the animation runtime's start and stop by the rendering start-up, and a
// scene of the game's own kinds (sprite-layout blocks, the sprite-scene node) loaded through it
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "anim/core/layerroot.h"
#include "anim/core/module.h"
#include "anim/modules/animmodules.h"
#include "anim/objects/animtexture.h"
#include "anim/objects/spritescenenode.h"
#include "anim/scene/animatorfamily.h"
#include "graphics/hybase.h"
#include "graphicscore/jbmesh.h"
#include "render/modules/modelobj.h"
#include "render/render.h"
#include "tools/anim/animwriter.h"
#include "tools/sprite/dblkwriter.h"

TEST(AnimSystemTest, StartsAndStopsTheRuntimeWithItsRegistries)
{
    AnimSystem_Init();
    ASSERT_TRUE(Anim_IsStarted());
    EXPECT_NE(Anim_GetCurrentRoot(), nullptr);
    ASSERT_NE(Anim_GetHandlerRegistry(), nullptr);
    ASSERT_NE(Anim_GetNodeRegistry(), nullptr);
    EXPECT_NE(Anim_GetNodeRegistry()->m_pDrawQueue, nullptr); // the 4096-item draw list
    ASSERT_NE(Anim_GetModuleRegistry(), nullptr);
    CAnimModuleRegistry* modules = Anim_GetModuleRegistry();
    EXPECT_EQ(modules->Find(607), AnimBgColour_Create);
    EXPECT_EQ(modules->Find(373), AnimNodeLight_Create);
    EXPECT_EQ(modules->Find(650), AnimSpeedInput_Create);
    uint32_t count = 0;
    const AnimModuleFactory* animators = AnimAnimators_GetFactories(&count);
    for (uint32_t i = 0; i < count; ++i) {
        EXPECT_EQ(modules->Find(animators[i].type()), animators[i].create) << animators[i].type();
    }
    EXPECT_EQ(Anim_RegisterModules(modules, animators, count), 0); // a second registration is refused
    const AnimModuleFactory* values = AnimModules_GetFactories(&count);
    for (uint32_t i = 0; i < count; ++i) {
        EXPECT_EQ(modules->Find(values[i].type()), values[i].create) << values[i].type();
    }
    for (uint32_t type : {20u, 31u, 40u, 50u, 200u, 207u, 374u, 401u, 450u, 452u, 550u, 602u, 612u, 700u, 712u}) {
        EXPECT_NE(modules->Find(type), nullptr) << type;
    }
    AnimSystem_Init(); // once
    AnimSystem_Final();
    EXPECT_FALSE(Anim_IsStarted());
    EXPECT_EQ(Anim_GetModuleRegistry(), nullptr);
    EXPECT_EQ(Anim_GetHandlerRegistry(), nullptr);
    AnimSystem_Final(); // nothing left to stop
    AnimSystem_Init();  // and again from the start
    EXPECT_TRUE(Anim_IsStarted());
    AnimSystem_Final();
}

// The 117 module types in the start-up's order of registration: the runtime's own and the game's
// interleaved. The registry files a type under its id mod 5, each bucket in the order the types
// came, so each bucket shows the order its types were registered in.
TEST(AnimSystemTest, EveryModuleTypeIsRegisteredInTheStartUpsOrder)
{
    const uint32_t order[] = {
        0,   1,   2,   3,   4,   5,      6,      7,      8,    9,    10,   11,   810001, 5080, 20,   21,  22,
        23,  24,  25,  26,  27,  28,     29,     30,     31,   42,   41,   50,   48,     40,   45,   44,  49,
        43,  47,  46,  60,  61,  62,     63,     450,    451,  452,  612,  370,  371,    372,  373,  374, 150,
        300, 602, 301, 302, 303, 200,    201,    202,    203,  204,  205,  206,  207,    400,  401,  550, 650,
        502, 500, 501, 101, 103, 106,    120,    121,    105,  122,  611,  5021, 5022,   5023, 102,  230, 617,
        250, 253, 256, 251, 255, 254,    600,    613,    607,  702,  701,  709,  712,    708,  700,  706, 705,
        711, 704, 707, 703, 710, 810003, 810004, 810008, 5050, 5051, 5001, 5052, 5053,   5054, 5055,
    };
    static_assert(sizeof order / sizeof order[0] == 117);
    AnimSystem_Init();
    const CAnimModuleRegistry* modules = Anim_GetModuleRegistry();
    ASSERT_NE(modules, nullptr);
    size_t registered = 0;
    for (uint32_t bucket = 0; bucket < 5; ++bucket) {
        std::vector<uint32_t> want;
        for (uint32_t id : order) {
            if (id % 5 == bucket) {
                want.push_back(id);
            }
        }
        std::vector<uint32_t> got;
        for (const auto* e = modules->m_buckets[bucket]; e != nullptr; e = e->next) {
            got.push_back(e->key);
        }
        EXPECT_EQ(got, want) << "bucket " << bucket;
        registered += got.size();
    }
    EXPECT_EQ(registered, 117u);
    AnimSystem_Final();
}

namespace {

std::vector<CSpriteBase*> g_seen; // the node each probe update ran on

class CNodeProbe : public CAnimModule {
public:
    using CAnimModule::CAnimModule;
    void OnUpdate(AnimMatrix*, float) override { g_seen.push_back(m_pNode ? m_pNode->node : nullptr); }
};
constexpr uint32_t kProbe = 5998;

// The texture the chart's cells are cut from: a list of two entries without GL names.
class CTestTextures : public CAnimTextureSet {
public:
    CTestTextures()
    {
        m_pListBlock = Anim_Alloc(uint32_t(jbTexListSize(2)));
        jbInitTexList(&m_pList, 2, m_pListBlock);
    }
    ~CTestTextures() override { m_pList = nullptr; }
};

AnimBytes WithSizes(AnimBytes b)
{
    const uint32_t size = uint32_t(b.size());
    std::memset(&b[4], 0, 4);
    std::memcpy(&b[8], &size, 4);
    return b;
}

AnimResourceDesc Resource(const char* kind, uint32_t id, AnimBytes data)
{
    AnimResourceDesc r;
    std::memcpy(r.kind, kind, 4);
    r.id = id;
    r.data = std::move(data);
    return r;
}

} // namespace

TEST(AnimSystemTest, SpriteLayoutBlocksAndTheSpriteSceneNodeLoadThroughTheRuntime)
{
    HyObjManagerCreate(nullptr);
    AnimSystem_Init();
    Anim_GetModuleRegistry()->Add(
        [](AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) -> CAnimModule* { return new CNodeProbe(e, l, n); },
        [] { return kProbe; });
    Anim_GetHandlerRegistry()->Add([](const void*) -> CAnimResource* { return new CTestTextures(); },
                                   [] { return AnimKind("TEX "); });

    // Node kind 4: list 1 the scene block, list 2 the chart block and its texture.
    AnimNodeDesc node = AnimDesc_Node(0, 4, {AnimDesc_Motion(-1, {AnimDesc_Module(kProbe, 0.0f, -1.0f)})});
    node.resources[0] = {0};
    node.resources[1] = {1, 2};
    AnimDataDesc d;
    d.scenes.push_back(AnimDesc_Scene(0.0f, -1.0f, {AnimDesc_Layer(1, 1, {node})}));
    const AnimBytes scene = WithSizes(AnimScene_Build(d));
    const AnimBytes res = WithSizes(
        AnimResources_Build({Resource("DBLK", 0, DblkSceneBlock(DblkSampleScene())),
                             Resource("DBLK", 1, DblkChart(DblkSampleChart())), Resource("TEX ", 2, {0, 0, 0, 0})}));
    {
        g_seen.clear();
        CModelObj model(1);
        ASSERT_EQ(model.Load(scene.data(), res.data(), nullptr), 1);
        model.Update(1.0f);
        ASSERT_FALSE(g_seen.empty());
        auto* sprite = dynamic_cast<CAnimSpriteSceneNode*>(g_seen.back());
        ASSERT_NE(sprite, nullptr) << "node kind 4 made by its factory";
        EXPECT_NE(sprite->m_pScene, nullptr) << "the 'SCNE' block read";
        EXPECT_NE(sprite->m_pChart, nullptr) << "the 'TEXC' block read";
        ASSERT_NE(sprite->m_pPlayer, nullptr);
        EXPECT_GT(sprite->m_pPlayer->GetElementCount(), 0);
    }
    AnimSystem_Final();
    HyObjManagerDestroy();
}
