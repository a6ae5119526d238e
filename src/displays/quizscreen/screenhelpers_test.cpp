// screenhelpers_test.cpp -- the draw-layer switch nested and restored, and the track holder: no
// track without a model object, its clock held while suspended, its layers started again, and
// its play from the start
#include "displays/quizscreen/screenhelpers.h"

#include <gtest/gtest.h>

#include <cstring>

#include "anim/core/track.h"
#include "anim/scene/layerinstance.h"
#include "graphics/hyobjects.h"
#include "render/layers/drawlayer.h"
#include "render/modules/modelobj.h"
#include "render/render.h"
#include "testing/screenkit.h"
#include "tools/anim/animwriter.h"

namespace {

TEST(QuizDrawScope, NestedSwitchesRestoreInReverseOrder)
{
    wztest::ScreenEnv env; // the draw layers
    DrawLayer_Select(30);
    {
        QuizDrawScope outer(61);
        EXPECT_EQ(DrawLayer_GetCurrentIndex(), 61);
        {
            QuizDrawScope inner(49);
            EXPECT_EQ(DrawLayer_GetCurrentIndex(), 49);
        }
        EXPECT_EQ(DrawLayer_GetCurrentIndex(), 61);
        {
            QuizDrawScope none(70); // no such layer: nothing selected, the restore still holds
            EXPECT_EQ(DrawLayer_GetCurrentIndex(), 61);
        }
    }
    EXPECT_EQ(DrawLayer_GetCurrentIndex(), 30);
}

// A model object of one scene with two layers (ids 1 and 2), each a node that lives for ever.
class TrackHolder : public ::testing::Test {
protected:
    TrackHolder()
    {
        HyObjManagerCreate(nullptr);
        AnimSystem_Init();
        AnimDataDesc d;
        d.scenes.push_back(AnimDesc_Scene(
            0.0f, -1.0f,
            {AnimDesc_Layer(1, 1, {AnimDesc_Node(1, 8, {})}), AnimDesc_Layer(2, 1, {AnimDesc_Node(2, 8, {})})}));
        m_scene = Sized(AnimScene_Build(d));
        m_res = Sized(AnimResources_Build({}));
        wztest::SetFrameDelta(2.0f);
    }
    ~TrackHolder() override
    {
        m_model.Release();
        AnimSystem_Final();
        HyObjManagerDestroy();
    }
    // The header's two size words: the model object copies their sum.
    static AnimBytes Sized(AnimBytes b)
    {
        const uint32_t size = uint32_t(b.size());
        std::memset(&b[4], 0, 4);
        std::memcpy(&b[8], &size, 4);
        return b;
    }
    CModelObj* Model()
    {
        EXPECT_EQ(m_model.Load(m_scene.data(), m_res.data(), nullptr), 1);
        return &m_model;
    }
    AnimBytes m_scene, m_res;
    CModelObj m_model{1};
};

TEST_F(TrackHolder, WithoutAModelThereIsNoTrackAndNothingHappens)
{
    CAnimTrackHolder h(nullptr, 0, nullptr);
    EXPECT_EQ(h.m_pTrack, nullptr);
    EXPECT_EQ(h.StartLayer(-1, 1), 0);
    EXPECT_EQ(h.Restart(), 0);
    h.SetElementValue(-1, 1, 3);
    h.SuspendLayer(-1);
    h.Update();
    h.Step();
    h.Draw();
}

TEST_F(TrackHolder, SuspendedItNeitherAdvancesNorDrawsButTakesItsSettings)
{
    CAnimTrackHolder h(Model(), 0, nullptr);
    ASSERT_NE(h.m_pTrack, nullptr);
    h.Update();
    h.Step();
    EXPECT_EQ(h.m_pTrack->m_clock, 2.0f) << "one frame's delta";
    h.m_iSuspended = 1;
    h.Update();
    h.Step();
    EXPECT_EQ(h.m_pTrack->m_clock, 2.0f);
    EXPECT_EQ(h.StartLayer(2, 1), 1) << "layers are still started";
    h.m_iSuspended = 0;
    h.Update();
    h.Step();
    EXPECT_EQ(h.m_pTrack->m_clock, 4.0f);
}

TEST_F(TrackHolder, StartLayerRestartsOnlyWhenAsked)
{
    CAnimTrackHolder h(Model(), 0, nullptr);
    for (int i = 0; i < 3; i++) {
        h.Update();
        h.Step();
    }
    auto clock = [&](int32_t layer) { return h.m_pTrack->GetLayer(layer)->m_layer.clock; };
    const float ran = clock(1);
    EXPECT_GT(ran, 0.0f);
    h.StartLayer(1, 0);
    EXPECT_EQ(clock(1), ran) << "runs already: nothing";
    h.StartLayer(1, 1);
    EXPECT_EQ(clock(1), 0.0f) << "made again from its start";
    EXPECT_EQ(clock(2), ran) << "the other layer goes on";
    EXPECT_EQ(h.StartLayer(7, 1), 0) << "no such layer";
    EXPECT_EQ(h.Restart(), 1);
    EXPECT_EQ(h.m_pTrack->m_clock, 0.0f) << "from the start";
}

} // namespace
