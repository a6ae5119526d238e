// screenquadmods_test.cpp -- the rectangle's corners and colours, texture scrolling and its
// window, the per-corner quad, the panel's channels in its own copy, and the draw space by mode
#include <gtest/gtest.h>

#include "anim/core/layerroot.h"
#include "anim/core/registry.h"
#include "anim/modules/testing/moduleharness.h"
#include "graphics/hyobjects.h"
#include "render/modules/gamemodules.h"
#include "render/render.h"

namespace {

using H = AnimModuleHarness;

struct ScreenQuads : ::testing::Test {
    ScreenQuads()
    {
        HyObjManagerCreate(nullptr);
        AnimSystem_Init();
        harness = new H();
        GameModules_Register(harness->Registry());
        root = new CAnimLayerRoot(-1, 8); // renders 1024 x 768
        Anim_SetCurrentRoot(root);
    }
    ~ScreenQuads() override
    {
        Anim_SetCurrentRoot(nullptr);
        delete root;
        delete harness;
        AnimSystem_Final();
        HyObjManagerDestroy();
    }
    // A rectangle record: mode, blend, scroll steps and window, uv, the key, the owner flag.
    static AnimModuleDesc Rect(int32_t mode, float uStep, int32_t scrollStart, int32_t scrollEnd,
                               std::vector<AnimWord> key, int32_t ownerColour = 0)
    {
        AnimModuleDesc m = H::Module(GAMEMOD_SCREEN_RECT, {mode, 0, 6, 0, 0, uStep, 0.0f, scrollStart, scrollEnd, 0,
                                                           0.0f, 0.0f, 1.0f, 1.0f, 0, ownerColour});
        H::AddList(&m, 14, {key});
        return m;
    }
    static std::vector<AnimWord> Key(float x, float y, int32_t w, int32_t h)
    {
        // start, size, scale, end, frames; colours (a, r, g, b) from white to half-grey over 0-10.
        return {x, y, w, h, 100.0f, 100.0f, x, y, 0, 0, 255.f, 255.f, 255.f, 255.f, 255.f, 128.f, 128.f, 128.f, 0, 10};
    }
    CSpriteQuad* Quad() const { return harness->quad; }
    H* harness;
    CAnimLayerRoot* root;
};

const AnimDrawVertex* Queued(const CSpriteQuad* q, int32_t* useMatrix = nullptr)
{
    for (const CSpriteQuad::Op* op = q->m_pHead; op != nullptr; op = op->next) {
        if (op->kind == 2 && op->data != nullptr) {
            if (useMatrix != nullptr) {
                *useMatrix = op->data->useMatrix;
            }
            return op->data->vertices;
        }
    }
    return nullptr;
}

} // namespace

TEST_F(ScreenQuads, RectangleInPercentOfTheRender)
{
    ASSERT_TRUE(harness->Load({Rect(0, 0.0f, 0, 0, Key(50.0f, 50.0f, 100, 40))}));
    harness->Frame();
    int32_t useMatrix = -1;
    const AnimDrawVertex* v = Queued(Quad(), &useMatrix);
    ASSERT_NE(v, nullptr);
    const float expected[4][2] = {{412, 384}, {412, 424}, {512, 384}, {512, 424}};
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(v[i].x, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(v[i].y, expected[i][1]) << i;
    }
    EXPECT_EQ(v[0].colour, 0xFFFFFFFFu);
    EXPECT_EQ(useMatrix, 1);
    EXPECT_EQ(v[1].v, 1.0f);
    EXPECT_EQ(v[2].u, 1.0f);
    // Six updates: frames 0-5, each a step of 1. The blend counts the steps of the calls before
    // the current one inside its window (frames 1-5): four of ten, so 0.4 of the way to grey.
    harness->Frames(5);
    v = Queued(Quad());
    EXPECT_EQ(v[3].colour, 0xCCCCCCFFu); // 255 - 127 x 0.4 = 204.2

    // A movement of no length (frames 3 to 3) keeps its start.
    std::vector<AnimWord> still = Key(50.0f, 50.0f, 100, 40);
    still[6] = 10.0f;
    still[8] = 3;
    still[9] = 3;
    ASSERT_TRUE(harness->Load({Rect(0, 0.0f, 0, 0, still)}));
    harness->Frames(10);
    EXPECT_FLOAT_EQ(Queued(Quad())[2].x, 512.0f);

    // Mode 2: screen coordinates.
    ASSERT_TRUE(harness->Load({Rect(2, 0.0f, 0, 0, Key(50.0f, 50.0f, 100, 40))}));
    harness->Frame();
    Queued(Quad(), &useMatrix);
    EXPECT_EQ(useMatrix, 0);
}

TEST_F(ScreenQuads, ScrollWrapsAndKeepsItsWindow)
{
    ASSERT_TRUE(harness->Load({Rect(0, -0.25f, 0, -1, Key(0, 0, 10, 10))}));
    float us[6];
    for (float& u : us) {
        harness->Frame();
        u = Queued(Quad())[0].u;
    }
    // u moves by +0.25 a frame; once vertex 2 (uRight, from 1.0) passes 1.0, all four drop by 1.0.
    const float expected[6] = {-0.75f, -0.5f, -0.25f, 0.0f, -0.75f, -0.5f};
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_FLOAT_EQ(us[i], expected[i]) << i;
    }
    EXPECT_FLOAT_EQ(Queued(Quad())[2].u, 0.5f);

    // Start 10, no end: still until local frame 10.
    ASSERT_TRUE(harness->Load({Rect(0, -0.25f, 10, -1, Key(0, 0, 10, 10))}));
    harness->Frames(10);
    EXPECT_FLOAT_EQ(Queued(Quad())[0].u, 0.0f);
    harness->Frame();
    EXPECT_FLOAT_EQ(Queued(Quad())[0].u, -0.75f);
    // Start equal to end: never.
    ASSERT_TRUE(harness->Load({Rect(0, -0.25f, 3, 3, Key(0, 0, 10, 10))}));
    harness->Frames(6);
    EXPECT_FLOAT_EQ(Queued(Quad())[0].u, 0.0f);
}

TEST_F(ScreenQuads, QuadPerCornerAndOwnerColour)
{
    AnimModuleDesc m =
        H::Module(GAMEMOD_SCREEN_QUAD, {0, 0, 0, 0, 0, 0.0f, 0.0f, 0, 0, 0, 0.0f, 0.0f, 1.0f, 1.0f, 0, 0, 0, 0, 1});
    const float corners[4][2] = {{0, 0}, {0, 100}, {100, 0}, {100, 100}};
    for (uint32_t i = 0; i < 4; ++i) {
        H::AddList(&m, 14 + i,
                   {{corners[i][0], corners[i][1], corners[i][0] / 2, corners[i][1] / 2, 0, 10, 255.f, 0.f, 0.f, 0.f,
                     255.f, 0.f, 0.f, 0.f, 0, 0}});
    }
    ASSERT_TRUE(harness->Load({m}));
    for (float& c : harness->env.colour) {
        c = 0.5f;
    }
    harness->Frames(6); // frames 0-5: 0.4 of the way (see above)
    const AnimDrawVertex* v = Queued(Quad());
    ASSERT_NE(v, nullptr);
    EXPECT_FLOAT_EQ(v[3].x, 1024.0f - 512.0f * 0.4f);
    EXPECT_FLOAT_EQ(v[3].y, 768.0f - 384.0f * 0.4f);
    EXPECT_EQ(v[0].colour, 0x7F7F7F7Fu); // the owner's colour
}

TEST_F(ScreenQuads, PanelEdgeAndAlphaOverridesLandInTheSharedSceneRecord)
{
    const AnimModuleDesc panel = H::Module(GAMEMOD_SCREEN_PANEL, {0, 0, 4, 0, 0, 0, 0.0f, 0.0f, 1.0f, 1.0f, 0.1f, 0.1f,
                                                                  0.9f, 0.9f, 1.0f, 1.0f, 1.0f, 0.5f, 0});
    ASSERT_TRUE(harness->Load({panel}));
    const auto* record = static_cast<const uint8_t*>(harness->At(0)->m_pParams);
    auto recordFloat = [record](uint32_t at) {
        float f;
        std::memcpy(&f, record + at, 4);
        return f;
    };
    harness->Frame();
    CAnimModule* first = harness->At(0);
    first->OnInput(1, 0.5f);  // vTop for one frame
    first->OnInput(4, 0.2f);  // left edge, into the record
    first->OnInput(11, 0.0f); // corner 3's alpha, into the record
    first->OnInput(12, 9.0f); // beyond the channels
    harness->Frame();
    const AnimDrawVertex* v = Queued(Quad());
    ASSERT_NE(v, nullptr);
    EXPECT_FLOAT_EQ(v[0].v, 0.5f);
    EXPECT_FLOAT_EQ(v[0].x, 0.2f * 1024);
    EXPECT_EQ(v[3].colour & 0xFF, 0u);
    EXPECT_EQ(v[0].colour, 0xFFFFFFFFu);
    harness->Frame();
    v = Queued(Quad());
    EXPECT_FLOAT_EQ(v[0].v, 0.0f) << "uv overrides last their frame";
    EXPECT_FLOAT_EQ(v[0].x, 0.2f * 1024);
    EXPECT_EQ(recordFloat(28), 0.0f) << "the record's vTop untouched";
    EXPECT_EQ(recordFloat(40), 0.2f);
    EXPECT_EQ(recordFloat(68), 0.0f);

    // Another instance of the scene made now starts from the record as the override left it.
    harness->env.dataSet->SelectModuleEntry(-1, 0);
    CAnimModule* twin = harness->Registry()->Find(GAMEMOD_SCREEN_PANEL)(&harness->env, &harness->layer, &harness->node);
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->m_pParams, first->m_pParams);
    AnimMatrix m;
    twin->OnEnter(&m, 1.0f);
    const AnimDrawVertex* q = static_cast<CScreenPanelModule*>(twin)->m_pQuad;
    ASSERT_NE(q, nullptr);
    EXPECT_FLOAT_EQ(q[0].x, 0.2f * 1024);
    EXPECT_EQ(q[3].colour & 0xFF, 0u);
    EXPECT_EQ(q[0].colour & 0xFF, 0xFFu);
    delete twin;
}

TEST_F(ScreenQuads, MissingKeysLeaveTheModuleSilent)
{
    ASSERT_TRUE(harness->Load({H::Module(GAMEMOD_SCREEN_RECT, {0, 0, 0})}));
    harness->Frames(2);
    EXPECT_EQ(Queued(Quad()), nullptr);
    EXPECT_TRUE(harness->At(0)->IsFailed());
}
