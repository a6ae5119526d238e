// chrmotion_test.cpp -- avatar motion: the three slots used in turn, blends only from a previous
// motion, the loop, the pose of the wait motion through the shadow and the mouth, the shadow
// stretch, the mouth table and its filter
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "app/display.h"
#include "displays/chara/chara.h"
#include "displays/chara/chara_testing.h"
#include "displays/chara/seats.h"
#include "graphics/hyobjects.h"
#include "graphicscore/motion/motion_testing.h"
#include "resource/databank.h"

namespace {

using jbtest::kFree;
constexpr uint32_t kLinear = kJbInterpLinear | kFree;
const jbKeyF1 kStill[] = {{0, {.f = 0.0f}}};

// A ready boy on seat 0 and four motions of length 60 (the feet kept 3 apart).
class ChrMotionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        chratest::Avatars::WriteAll(chratest::Default(0));
        avatars.Manager();
        ChrMgr_SetCharacter(0, nullptr);
        ASSERT_GE(avatars.StepUntilReady(0), 0);
        a = ChrMgr_GetAvatar(0);
        for (auto& m : m_records) {
            m = std::make_unique<jbtest::TestMotion>(kJbMotionNodes | kFree, 0.0f, 60.0f);
            m->Add(kJbTargetTransY, kLinear, 1, kStill, 1);
        }
        for (int32_t i = 0; i < 4; i++) {
            motions[i] = new HyMotion(m_records[i]->get());
        }
    }
    void TearDown() override
    {
        ChrMgr_ResetMotion(0);
        for (HyMotion* m : motions) {
            m->Release();
        }
    }
    void Frame() { env.Step(); }

    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    chratest::Avatars avatars{env};
    CChrAvatar* a = nullptr;
    std::unique_ptr<jbtest::TestMotion> m_records[4];
    HyMotion* motions[4] = {};
};

TEST_F(ChrMotionTest, SlotsTakeTurnsAndOnlyASecondMotionBlends)
{
    ChrMgr_SetMotion(0, motions[0], 0.0f, 10.0f);
    EXPECT_EQ(a->m_iActive, 1);
    EXPECT_EQ(a->m_fBlendLength, 0.0f) << "no previous motion: no blend";
    const int32_t first = a->m_iCurrentSlot;
    ChrMgr_SetMotion(0, motions[0], 12.0f, 10.0f);
    EXPECT_EQ(a->m_iCurrentSlot, first) << "the same motion only sets the frame";
    EXPECT_EQ(a->m_afSlotFrame[first], 12.0f);
    EXPECT_EQ(a->m_fBlendLength, 0.0f);

    ChrMgr_SetMotion(0, motions[1], 0.0f, 10.0f);
    EXPECT_EQ(a->m_iCurrentSlot, (first + 1) % 3);
    EXPECT_EQ(a->m_fBlendLength, 10.0f);
    EXPECT_EQ(a->m_iBlendSource, first);
    int32_t blended = 0;
    while (a->m_fBlendLength > 0.0f && blended < 20) {
        Frame();
        blended++;
    }
    EXPECT_EQ(blended, 11) << "ten frames of blend at speed 1, the eleventh passes its length";

    ChrMgr_SetMotion(0, motions[2], 0.0f, 0.0f);
    EXPECT_EQ(a->m_fBlendLength, 0.0f) << "B = 0: no blend step";
    EXPECT_EQ(a->m_iCurrentSlot, (first + 2) % 3);
    const jbMotion* firstData = a->m_apSlot[first]->GetData();
    EXPECT_EQ(firstData, motions[0]->GetData());
    ChrMgr_SetMotion(0, motions[3], 0.0f, -5.0f);
    EXPECT_EQ(a->m_iCurrentSlot, first) << "the fourth motion takes the first one's slot";
    EXPECT_EQ(a->m_apSlot[first]->GetData(), motions[3]->GetData());
    EXPECT_EQ(a->m_fBlendLength, 0.0f) << "a negative blend counts as 0";

    ChrMgr_SetMotion(0, nullptr, 0.0f, 0.0f);
    EXPECT_EQ(a->m_iActive, 0);
    EXPECT_EQ(a->m_fShadowAlpha, 1.0f);
    for (HyMotion* slot : a->m_apSlot) {
        EXPECT_EQ(slot, nullptr);
    }
}

TEST_F(ChrMotionTest, AMotionLoopsPastItsLength)
{
    ChrMgr_SetMotion(0, motions[0], 59.5f, 0.0f);
    a->m_pMotion = nullptr; // the frames run on their own (the scene motions hand the motion over)
    Frame();
    EXPECT_FLOAT_EQ(a->m_afSlotFrame[a->m_iCurrentSlot], 0.5f);
}

// The wait motion at frame 30: the feet 6 apart stretch the shadow twice; the mouth node at
// x = 4.95 picks mouth 2 (a fresh history takes the table's value).
TEST_F(ChrMotionTest, TheWaitMotionPosesShadowAndMouth)
{
    HyBase* wait = DataBankMgr_GetTex("zpm00_V2/MOT/qz_wait_01_m");
    ASSERT_NE(wait, nullptr);
    ChrMgr_SetMotion(0, wait, 30.0f, 0.0f);
    Frame();
    const float stretch = std::sqrt(a->m_Shadow.m[0] * a->m_Shadow.m[0] + a->m_Shadow.m[2] * a->m_Shadow.m[2]);
    EXPECT_NEAR(stretch, 2.0f, 1e-4f);
    EXPECT_NEAR(a->m_Shadow.m[12], -1.5f, 1e-4f) << "between the feet";
    EXPECT_EQ(a->m_iLastMouth, 2);
    EXPECT_FLOAT_EQ(a->m_LocalOffset.m[13], 15.5f) << "the head's pose at the top of its bob";
}

// The band keeps 384 pixels around the avatar on the screen; seat 0 and a girl take wider touch
// boxes, a girl a wider clip box (screen box 400,100 - 500,300: W 100, H 200).
TEST_F(ChrMotionTest, BandTouchBoxesAndClipBox)
{
    chratest::Avatars::WriteAll(chratest::Default(1));
    const CICCardChrData girl = chratest::Default(1);
    ChrMgr_SetCustomData(1, &girl);
    ChrMgr_SetCharacter(1, nullptr);
    ASSERT_GE(avatars.StepUntilReady(1), 0);
    uint32_t width = 0, height = 0;
    Display_GetRenderSize(&width, &height);
    const float w = float(width);
    const struct {
        int32_t seat;
        float x, band0, band1;
        float touch[12], clip[4];
    } cases[] = {
        {0,
         100.0f,
         0.0f,
         384.0f,
         {365, 90, 535, 220, -35, 0, 35, 0, 365, 220, 535, 310},
         {320.256f, 14.56f, 593.664f, 470.24f}},
        {1,
         w - 8.0f,
         w - 384.0f,
         w,
         {375, 90, 525, 220, -25, 0, 25, 0, 375, 220, 525, 310},
         {240.512f, 14.56f, 673.408f, 470.24f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seat);
        CChrAvatar* avatar = ChrMgr_GetAvatar(c.seat);
        ChrMgr_ResetMotion(c.seat); // no pose: the screen position and box stay as set
        avatar->m_afScreen[0] = c.x;
        const float box[8] = {400, 100, 0, 0, 500, 300, 0, 0};
        std::copy(box, box + 8, avatar->m_afScreenBox);
        Frame();
        EXPECT_FLOAT_EQ(avatar->m_afBand[0], c.band0);
        EXPECT_FLOAT_EQ(avatar->m_afBand[1], c.band1);
        for (int32_t i = 0; i < 12; i++) {
            EXPECT_NEAR(avatar->m_afTouch[i], c.touch[i], 1e-3f) << i;
        }
        for (int32_t i = 0; i < 4; i++) {
            EXPECT_NEAR(avatar->m_afClipBox[i], c.clip[i], 1e-3f) << i;
        }
    }
}

TEST(ChrShadow, TheFeetStretchTheShadowAlongThem)
{
    const struct {
        float apart, stretch;
    } cases[] = {{2.0f, 1.0f}, {3.0f, 1.0f}, {6.0f, 2.0f}, {9.0f, 3.0f}};
    for (const auto& c : cases) {
        jbMatrix m;
        ChrMgr_ShadowPlacement(&m, c.apart / 2.0f, 4.0f, -c.apart / 2.0f, 4.0f);
        EXPECT_NEAR(m.m[0], c.stretch, 1e-5f) << c.apart;
        EXPECT_NEAR(m.m[5], 1.0f, 1e-5f);
        EXPECT_FLOAT_EQ(m.m[14], 4.0f);
    }
}

TEST(ChrMouth, TheTableByColumnAndRow)
{
    ChrMgr_SetMouthDirect(1);
    const struct {
        float x, y;
        int32_t female, mouth;
    } cases[] = {
        {0, 0, 0, 0},   {2, 0, 0, 1},      {8.9f, -2, 0, 14}, {4, -3, 0, 17}, {6, -3, 0, -1},
        {0, -9, 1, 34}, {0, -9, 0, -1},    {10, -1, 0, 0},    {-2, -1, 1, 0}, {0, -10, 1, 0},
        {2, -8, 0, 33}, {6.5f, -6, 1, 28}, {0, 1, 0, -1},
    };
    int32_t history[4] = {5, 5, 5, 5};
    for (const auto& c : cases) {
        EXPECT_EQ(ChrMgr_SelectMouth(history, c.x, c.y, c.female), c.mouth) << c.x << "," << c.y << "," << c.female;
        EXPECT_EQ(history[3], -10) << "the bypass clears the history";
    }
    ChrMgr_SetMouthDirect(0);
    int32_t fresh[4] = {-10, -10, -10, -10};
    EXPECT_EQ(ChrMgr_SelectMouth(fresh, 0, -9, 0), 0) << "a male b of 9 gives no mouth: 0";
}

TEST(ChrMouth, TheFilterDelaysAndHoldsTheOldestShape)
{
    int32_t h[4] = {-10, -10, -10, -10};
    // Until the history is full the table's value shows; then the shape of four frames ago.
    const int32_t steady[] = {3, 3, 3, 3, 7, 7, 7, 7, 7};
    const int32_t shown[] = {3, 3, 3, 3, 3, 3, 3, 3, 7};
    for (int32_t i = 0; i < 9; i++) {
        EXPECT_EQ(ChrMgr_SelectMouth(h, float(2 * (steady[i] % 5)), -float(steady[i] / 5), 0), shown[i]) << i;
    }
    // A node alternating between two shapes every frame keeps showing the oldest one.
    int32_t alt[4] = {-10, -10, -10, -10};
    for (int32_t i = 0; i < 4; i++) {
        ChrMgr_SelectMouth(alt, float(2 * (i % 2)), 0.0f, 0);
    }
    for (int32_t i = 0; i < 12; i++) {
        EXPECT_EQ(ChrMgr_SelectMouth(alt, float(2 * (i % 2)), 0.0f, 0), 0) << i;
    }
}

} // namespace
