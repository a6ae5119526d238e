// charamods_test.cpp -- seat resolution, the avatar placed with and without its base matrix, the
// culling test over its three points, the seat shown again when the scene ends, part requests
// and the seat marker
#include <gtest/gtest.h>

#include <vector>

#include "anim/core/layerroot.h"
#include "anim/modules/testing/moduleharness.h"
#include "anim/objects/modelnode.h"
#include "graphics/hyobjects.h"
#include "graphicscore/jbmotion.h"
#include "render/modules/gamemodules.h"
#include "render/render.h"

namespace {

using H = AnimModuleHarness;

struct Calls {
    std::vector<std::pair<int32_t, int32_t>> modes; // (seat, mode)
    std::vector<const void*> motions;               // the records of the motions handed over
    std::vector<float> frames;
    std::vector<int32_t> matrixSeats;
    AnimMatrix lastMatrix;
    std::vector<int32_t> drawn;
    std::vector<std::pair<int32_t, int32_t>> queued; // (part, type)
    int32_t storedSeat = 3;
    AnimMatrix base;
    bool hasBase = false;
};
Calls g;

struct Characters : ::testing::Test {
    Characters()
    {
        g = Calls();
        HyObjManagerCreate(nullptr);
        AnimSystem_Init();
        harness = new H();
        GameModules_Register(harness->Registry());
        root = new CAnimLayerRoot(-1, 8);
        Anim_SetCurrentRoot(root);
        GameModuleLinks& l = GameModules_Links();
        l.ChrMgr_ResolveSeat = [](int32_t seat) { return seat == 1 && g.storedSeat >= 2 ? g.storedSeat : seat; };
        l.ChrMgr_SetSeatMatrix = [](int32_t seat, const AnimMatrix* m) {
            g.matrixSeats.push_back(seat);
            g.lastMatrix = *m;
        };
        l.ChrMgr_GetSeatBaseMatrix = [](int32_t) -> const AnimMatrix* { return g.hasBase ? &g.base : nullptr; };
        l.ChrMgr_SetSeatMode = [](int32_t seat, int32_t mode) { g.modes.push_back({seat, mode}); };
        l.ChrMgr_MarkSeatDrawn = [](int32_t seat) { g.drawn.push_back(seat); };
        l.ChrMgr_QueueDisplay = [](int32_t part, int32_t, const AnimMatrix*, int32_t, int32_t type) {
            g.queued.push_back({part, type});
        };
    }
    ~Characters() override
    {
        delete harness;
        GameModules_Links() = GameModuleLinks();
        Anim_SetCurrentRoot(nullptr);
        delete root;
        AnimSystem_Final();
        HyObjManagerDestroy();
    }
    void Place(float x, float y, float z)
    {
        harness->parent.m[12] = x;
        harness->parent.m[13] = y;
        harness->parent.m[14] = z;
    }
    H* harness;
    CAnimLayerRoot* root;
};

} // namespace

TEST_F(Characters, SeatResolvedAndAvatarPlaced)
{
    ASSERT_TRUE(harness->Load({H::Module(GAMEMOD_SEAT_AVATAR, {1, 0, 0.0f})}));
    Place(1, 2, 3);
    harness->Frame();
    ASSERT_FALSE(g.matrixSeats.empty());
    EXPECT_EQ(g.matrixSeats.back(), 3);
    EXPECT_EQ(g.lastMatrix.m[12], 1.0f);
    EXPECT_EQ(static_cast<CSeatAvatarModule*>(harness->At(0))->m_iSeat, 3);

    // With the base matrix: the avatar gets M then B; the layer's matrix becomes B then M.
    g.hasBase = true;
    AnimMatrix_Identity(&g.base);
    g.base.m[0] = 0;
    g.base.m[1] = 1; // x -> y
    g.base.m[4] = -1;
    g.base.m[5] = 0; // y -> -x
    g.base.m[12] = 10;
    ASSERT_TRUE(harness->Load({H::Module(GAMEMOD_SEAT_AVATAR, {0, 1, 0.0f})}));
    Place(1, 2, 3);
    harness->Frame();
    // The origin through M then B: (1, 2, 3) -> (-2 + 10, 1, 3).
    EXPECT_FLOAT_EQ(g.lastMatrix.m[12], 8.0f);
    EXPECT_FLOAT_EQ(g.lastMatrix.m[13], 1.0f);
    // Through B then M: (10, 0, 0) + (1, 2, 3).
    EXPECT_FLOAT_EQ(harness->matrix.m[12], 11.0f);
    EXPECT_FLOAT_EQ(harness->matrix.m[13], 2.0f);
}

TEST_F(Characters, CulledWhileNoPointIsInView)
{
    ASSERT_TRUE(harness->Load({H::Module(GAMEMOD_SEAT_AVATAR, {2, 0, 0.0f})}));
    Place(0, 0, 0);
    harness->Frame();
    ASSERT_FALSE(g.modes.empty());
    EXPECT_EQ(g.modes.back(), std::make_pair(2, 0));
    Place(100000, 0, 0);
    harness->Frame();
    EXPECT_EQ(g.modes.back(), std::make_pair(2, 1));
    // Below the view, the third point (30 up) reaches into it.
    Place(0, -110, 0);
    harness->Frame();
    EXPECT_EQ(g.modes.back(), std::make_pair(2, 0));
    EXPECT_EQ(root->m_width, 1024u); // the widened width is put back
    // A scene ending while culled shows the seat again.
    Place(100000, 0, 0);
    harness->Frame();
    EXPECT_EQ(g.modes.back(), std::make_pair(2, 1));
    harness->Clear();
    EXPECT_EQ(g.modes.back(), std::make_pair(2, 0));
}

TEST_F(Characters, ModelOwnersMarkTheirSeat)
{
    ASSERT_TRUE(harness->Load({H::Module(GAMEMOD_SEAT_AVATAR, {0, 0, 0.0f})}));
    harness->Frame();
    EXPECT_TRUE(g.drawn.empty()); // a quad owner
    harness->node.kind = 0;
    harness->Frame();
    EXPECT_EQ(g.drawn, std::vector<int32_t>{0});
}

// A model node's motion reaches the seat with the node's frame (a record the manager reads through
// the motion object it is handed), the next record too; a quad owner hands none over.
TEST_F(Characters, AModelOwnersMotionIsPlayedOnTheSeat)
{
    GameModules_Links().ChrMgr_SetMotion = [](int32_t seat, void* motion, float frame, float) {
        EXPECT_EQ(seat, 2);
        g.motions.push_back(motion != nullptr ? static_cast<HyMotion*>(motion)->GetData() : nullptr);
        g.frames.push_back(frame);
    };
    ASSERT_TRUE(harness->Load({H::Module(GAMEMOD_SEAT_AVATAR, {2, 0, 0.0f})}));
    harness->node.kind = 0;
    harness->Frame();
    EXPECT_TRUE(g.motions.empty()) << "a quad owner has no motion";
    const jbMotion wait = {kJbMotionNodes, 0.0f, 60.0f, 0, nullptr};
    const jbMotion other = {kJbMotionNodes, 0.0f, 30.0f, 0, nullptr};
    CAnimModelNode model;
    model.m_pMotion[0] = &wait;
    model.SetFrame(12.0f);
    CSpriteBase* quad = harness->node.node;
    harness->node.node = &model;
    harness->Frame();
    model.m_pMotion[0] = &other;
    harness->Frame();
    harness->node.node = quad;
    const std::vector<const void*> records = {&wait, &other};
    EXPECT_EQ(g.motions, records);
    EXPECT_EQ(g.frames, std::vector<float>({12.0f, 12.0f}));
}

TEST_F(Characters, PartRequestsAndSeatMarker)
{
    ASSERT_TRUE(harness->Load({H::Module(GAMEMOD_CHARA_PART, {102, 7, 5}), H::Module(GAMEMOD_SEAT_MARKER, {1, 8, 9})}));
    harness->Frames(2);
    const std::vector<std::pair<int32_t, int32_t>> want = {{102, 5}, {102, 5}};
    EXPECT_EQ(g.queued, want);
    const auto* marker = static_cast<CSeatMarkerModule*>(harness->At(1));
    EXPECT_EQ(marker->m_iWords[0], 3);
    EXPECT_EQ(marker->m_iWords[2], 9);
    // Without the manager nothing is asked and nothing breaks.
    GameModules_Links() = GameModuleLinks();
    harness->Frames(2);
    EXPECT_EQ(g.queued.size(), 2u);
}
