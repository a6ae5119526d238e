// chrsurvival_test.cpp -- the survival battle's reactions: the request codes by tens for male and
// female seats, the thirteen scenes of the development bank, a reaction on a visible seat played
// to its end and replaced by the next request, hidden seats and indexes without a scene ignored,
// the draw on the seat's bound layer or 49
#include "displays/chara/chrsurvival.h"

#include <gtest/gtest.h>

#include "anim/core/track.h"
#include "displays/chara/chara.h"
#include "displays/chara/chara_testing.h"
#include "displays/chara/chrscene.h"
#include "displays/chara/seats.h"
#include "graphics/hyenv.h"
#include "render/layers/drawlayer.h"
#include "render/modules/modelobj.h"
#include "tools/devdata/charadata.h"

namespace {

TEST(ChrSurvival, TheCodesByTensForMaleAndFemaleSeats)
{
    const struct {
        int32_t code, male, index;
    } cases[] = {
        {3735, 1, 3},  {3735, 0, 4},  {3710, 0, 1},  {3710, 1, 1},  {3700, 1, 0},
        {3760, 0, 0},  {3720, 0, 2},  {3749, 0, 6},  {3750, 1, 7},  {3771, 0, 10},
        {3780, 1, 11}, {3799, 0, 14}, {3800, 1, 15}, {3699, 0, 15}, {0, 1, 15},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ChrMotion_GetMotionIndex(c.code, c.male), c.index) << c.code << " male " << c.male;
    }
    EXPECT_EQ(ChrMotion_SceneName(0), nullptr);
    EXPECT_EQ(ChrMotion_SceneName(2), nullptr);
    EXPECT_STREQ(ChrMotion_SceneName(4), "wzv3_bt_chara_pw_4p_relief_01");
    EXPECT_STREQ(ChrMotion_SceneName(13), "wzv3_bt_chara_pm_4p_fall_03");
    EXPECT_EQ(ChrMotion_SceneName(15), nullptr);
}

class ChrSurvivalTask : public ::testing::Test {
protected:
    ChrSurvivalTask() : avatars(env)
    {
        env.UseAnimation();
        avatars.Manager();
        ChrMotion_Create(env.Controller());
    }
    ~ChrSurvivalTask() override
    {
        ChrMotion_Destroy();
        env.Step();
    }
    // The scene record a reaction's track runs.
    static const void* SceneOf(int32_t index)
    {
        CModelObj* m = ChrMotion_Get()->m_apModel[index];
        CAnimTrack t(1.0f);
        return m != nullptr && t.Bind(m->m_pDataSet, 0, nullptr, m->m_pRegistry) ? t.m_pScene : nullptr;
    }
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    chratest::Avatars avatars;
};

TEST_F(ChrSurvivalTask, AReactionPlaysOnAVisibleSeatToItsEndAndTheNextReplacesIt)
{
    EXPECT_EQ(ChrMotion_IsReady(), 0) << "the bank not in yet";
    ChrMotion_PlayMotion(0, 3); // before the models: nothing
    int32_t frames = 0;
    for (; ChrMotion_IsReady() == 0 && frames < 60; frames++) {
        env.Step();
    }
    ASSERT_EQ(ChrMotion_IsReady(), 1);
    CChrMotion* m = ChrMotion_Get();
    EXPECT_EQ(m->m_apTrack[0], nullptr);
    for (int32_t i = 0; i < CHR_SURVIVAL_REACTIONS; i++) {
        EXPECT_EQ(m->m_apModel[i] != nullptr, ChrMotion_SceneName(i) != nullptr) << i;
    }

    ChrMotion_PlayMotion(0, 3);
    ASSERT_NE(m->m_apTrack[0], nullptr);
    EXPECT_EQ(m->m_apTrack[0]->m_pScene, SceneOf(3));
    ChrMotion_PlayMotion(0, 9); // replaces the playing one
    ASSERT_NE(m->m_apTrack[0], nullptr);
    EXPECT_EQ(m->m_apTrack[0]->m_pScene, SceneOf(9));
    // Nothing for an index without a scene, index 15, a seat outside 0-3 or a hidden seat.
    for (const auto& [seat, index] : {std::pair{1, 0}, std::pair{1, 2}, std::pair{1, 15}, std::pair{4, 3}}) {
        ChrMotion_PlayMotion(seat, index);
    }
    ChrMgr_SetSeatVisible(2, 0);
    ChrMotion_PlayMotion(2, 5);
    EXPECT_EQ(m->m_apTrack[1], nullptr);
    EXPECT_EQ(m->m_apTrack[2], nullptr);

    // Played to its end (the development scenes' length), then dropped.
    int32_t played = 0;
    for (; m->m_apTrack[0] != nullptr && played < 200; played++) {
        env.Step();
    }
    EXPECT_EQ(m->m_apTrack[0], nullptr);
    EXPECT_GE(played, int32_t(wzdev::kCharaSurvivalLength) - 2);
    EXPECT_LE(played, int32_t(wzdev::kCharaSurvivalLength) + 2);
}

TEST_F(ChrSurvivalTask, TheReactionIsDrawnOnTheSeatsBoundLayerOr49)
{
    for (int32_t n = 0; ChrMotion_IsReady() == 0 && n < 60; n++) {
        env.Step();
    }
    ASSERT_EQ(ChrMotion_IsReady(), 1);
    ChrMotion_PlayMotion(0, 1);
    ChrMotion_PlayMotion(1, 1);
    ASSERT_NE(ChrMotion_Get()->m_apTrack[1], nullptr);
    DrawLayer_Select(12);
    ChrMgr_BindSeatToLayer(1);
    DrawLayer_Select(3);
    for (int32_t layer : {12, 49}) {
        DrawLayer_Get(layer)->EndFrame();
    }
    ChrMotion_Get()->Draw();
    EXPECT_GT(DrawLayer_Get(49)->GetPrimitiveCount(), 0) << "seat 0 without a binding";
    EXPECT_GT(DrawLayer_Get(12)->GetPrimitiveCount(), 0) << "seat 1 on its bound layer";
    EXPECT_EQ(DrawLayer_GetCurrentIndex(), 3) << "the layer selected before";
}

} // namespace
