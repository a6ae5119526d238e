// chrdraw_test.cpp -- the avatars' draw: only active, complete avatars; the translucent passes of
// the catalogue's parts and the glasses; the shadow while the quiz screen's slots 26-29 run; the
// attachment queue; the outline values (distance factor, member framing, coordinate offsets);
// the general bar's part 13 closed in the same frame
#include <gtest/gtest.h>

#include <vector>

#include "app/display.h"
#include "displays/chara/chara.h"
#include "displays/chara/chara_testing.h"
#include "displays/chara/chrscene.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/quizscreen/scrdspmgr.h"
#include "displays/widgets/generalbar.h"
#include "graphics/hycamera.h"
#include "graphics/hyenv.h"
#include "graphics/hyprim.h"
#include "graphics/hyprimnode.h"
#include "render/layers/drawlayer.h"
#include "resource/databank.h"

namespace {

using chratest::Default;
using costumetest::Part;
using costumetest::Section;

class ChrDraw : public ::testing::Test {
protected:
    ChrDraw() : avatars(env) {}
    // Seat 0 built from the record, ready and playing the wait motion.
    CChrAvatar* Ready(const CICCardChrData& r)
    {
        chratest::Avatars::WriteAll(r);
        if (ChrMgr_Get() == nullptr) {
            avatars.Manager();
        }
        ChrMgr_SetCustomData(0, &r);
        ChrMgr_SetCharacter(0, nullptr);
        EXPECT_GE(avatars.StepUntilReady(0), 0);
        ChrMgr_SetMotion(0, DataBankMgr_GetTex("zpm00_V2/MOT/qz_wait_01_m"), 0.0f, 0.0f);
        env.Step();
        return ChrMgr_GetAvatar(0);
    }
    // The pass flag P3 of each draw queued into the layer since it was emptied.
    static std::vector<int32_t> Translucency(int32_t layer)
    {
        std::vector<int32_t> out;
        HyEnv* e = DrawLayer_Get(layer);
        for (int32_t i = 0; i < e->GetPrimitiveCount(); i++) {
            out.push_back(e->GetPrimitive(i)->m_pAttr->m_depthWriteOff[2] == 0 ? 1 : 0);
        }
        return out;
    }
    // Draws the avatar through layer 49 as the manager's draw does, with P3 preset to 1 on the
    // seat's layer so a translucent part shows as P3 0.
    static void DrawSeat0(CChrAvatar* a)
    {
        HyEnv* seatLayer = DrawLayer_Get(1);
        seatLayer->EndFrame();
        seatLayer->UniqueAttr();
        seatLayer->GetAttr()->m_depthWriteOff[2] = 1;
        DrawLayer_Get(49)->EndFrame();
        DrawLayer_Select(49);
        ChrMgr_DrawAvatar(ChrMgr_Get(), a, 1);
    }
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    chratest::Avatars avatars;
};

TEST_F(ChrDraw, OnlyActiveCompleteAvatarsAndTheTranslucentParts)
{
    // The costume of type 0 is see-through in the catalogue; hands and head are not.
    avatars.Catalogue().Delivered(costumetest::Const(1) + Part("Costume-0000", 1000, 0, 0, 0, 0, "enable_alpha=1\n") +
                                  costumetest::Guard());
    avatars.Catalogue().Create();
    CICCardChrData r = Default(0);
    r.Glass[0] = 1; // glasses of type 1
    CChrAvatar* a = Ready(r);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->m_aParts[CHR_SLOT_GLASSES].instance, nullptr);
    DrawSeat0(a);
    // Costume, head, face, hands, glasses: the costume and the glasses translucent.
    EXPECT_EQ(Translucency(1), (std::vector<int32_t>{1, 0, 0, 0, 1}));
    EXPECT_EQ(DrawLayer_Get(1)->GetAttr()->m_depthWriteOff[2], 1) << "the pass flags back after the glasses";
    EXPECT_EQ(DrawLayer_GetCurrentIndex(), 49) << "the layer of before";

    a->m_iActive = 0;
    DrawSeat0(a);
    EXPECT_TRUE(Translucency(1).empty()) << "an avatar without a motion is not drawn";
    a->m_iActive = 1;
    a->m_aParts[CHR_SLOT_HANDS].state = 0;
    DrawSeat0(a);
    EXPECT_TRUE(Translucency(1).empty()) << "nor an unfinished one";
    a->m_aParts[CHR_SLOT_HANDS].state = 1;

    // Without glasses the glasses slot is done and empty: four parts, none translucent but the costume.
    ChrCosMgr_Destroy();
    CChrAvatar* plain = Ready(Default(0));
    DrawSeat0(plain);
    EXPECT_EQ(Translucency(1), (std::vector<int32_t>{0, 0, 0, 0}));
}

// The preload's four default avatars wait far from the cameras in the wait motion, and are drawn
// like any other (each queued into its seat layer) until a screen hides or clears their seat.
TEST_F(ChrDraw, ThePreloadsAvatarsAreDrawnInTheirSeats)
{
    chratest::Avatars::WriteAll(Default(0));
    ChrToon_Get()->m_iPreloadDone = 0;
    avatars.Manager();
    CChrMgr* m = ChrMgr_Get();
    const auto preloaded = [m] {
        for (const CChrAvatar* a : m->m_apAvatar) {
            if (a == nullptr || !a->IsComplete() || !a->m_iActive) {
                return false;
            }
        }
        return true;
    };
    for (int32_t n = 0; n < 600 && !preloaded(); n++) {
        env.Step();
    }
    ASSERT_TRUE(preloaded()) << "four complete default avatars in the wait motion";
    // The draw of one frame: the avatars queued into the seat layers 1-4.
    const auto draw = [m] {
        std::vector<int32_t> queued;
        for (int32_t layer = 1; layer <= 4; layer++) {
            DrawLayer_Get(layer)->EndFrame();
        }
        m->Draw();
        for (int32_t layer = 1; layer <= 4; layer++) {
            queued.push_back(DrawLayer_Get(layer)->GetPrimitiveCount() > 0 ? 1 : 0);
        }
        return queued;
    };
    EXPECT_EQ(draw(), (std::vector<int32_t>{1, 1, 1, 1}));
    EXPECT_EQ(m->m_iDrawn, 1) << "drawn, to be outlined";
    ChrMgr_SetSeatMode(1, 1);
    ChrMgr_ClearCharacter(0);
    EXPECT_EQ(draw(), (std::vector<int32_t>{0, 0, 1, 1})) << "a hidden and a cleared seat are not";
}

TEST_F(ChrDraw, TheShadowWhileTheQuizScreensSlots26To29Run)
{
    CChrAvatar* a = Ready(Default(0));
    ASSERT_NE(a, nullptr);
    a->m_iShadowShown = 0;
    const auto shadows = [&] {
        DrawSeat0(a);
        return DrawLayer_Get(49)->GetPrimitiveCount();
    };
    EXPECT_EQ(shadows(), 0) << "no shadow of its own, no slot running";
    ScrDspMgr_Create(env.Controller());
    for (int32_t slot : {26, 27, 28, 29}) {
        ScrDspMgr_Get()->m_aSlot[slot].m_iActive = 1;
        ASSERT_EQ(ScrDspMgr_GetSlotState(slot), 1);
        EXPECT_EQ(shadows(), 1) << "slot " << slot;
        const HyAttr* attr = DrawLayer_Get(49)->GetPrimitive(0)->m_pAttr;
        EXPECT_NE(attr->m_uFlags & HYATTR_ALPHA_MULTIPLY, 0u) << "the shadow's alpha as the material value";
        EXPECT_FLOAT_EQ(attr->m_alphaFactor, 1.0f);
        ScrDspMgr_Get()->m_aSlot[slot].m_iActive = 0;
    }
    ScrDspMgr_Delete();
    EXPECT_EQ(DrawLayer_Get(49)->GetAttr()->m_uFlags & HYATTR_ALPHA_MULTIPLY, 0u) << "the flag cleared after";
    a->m_iShadowShown = 1;
    EXPECT_EQ(shadows(), 1);
}

TEST_F(ChrDraw, AttachmentsOfTheQueue)
{
    CChrAvatar* a = Ready(Default(0));
    ASSERT_NE(a, nullptr);
    CChrMgr* m = ChrMgr_Get();
    jbMatrix id;
    jbIdentityMatrix(&id);
    // A mask without a model, an item of no set's slot: nothing queued, nothing drawn.
    ChrMgr_QueueDisplay(100, 0, &id, 3, 1);
    ChrMgr_QueueDisplay(2000, 0, &id, 3, 1);
    m->m_iDrawn = 0;
    EXPECT_EQ(ChrMgr_DrawAttachments(m), 0);
    EXPECT_EQ(m->m_iDrawn, 0);
    // The seat's body as a mask model: drawn once, at the request's priority over 127.
    m->m_aMasks[0].instance = a->m_pBody;
    DrawLayer_Get(1)->EndFrame();
    EXPECT_EQ(ChrMgr_DrawAttachments(m), 1);
    EXPECT_EQ(m->m_iDrawn, 1);
    ASSERT_EQ(DrawLayer_Get(1)->GetPrimitiveCount(), 1) << "light set 1 draws through seat 0's layer";
    EXPECT_EQ(DrawLayer_Get(1)->GetPrimitive(0)->m_pAttr->m_priority, 130);
    m->m_aMasks[0].instance = nullptr;
}

TEST_F(ChrDraw, TheOutlineDistanceFactorAndTheMemberFraming)
{
    CChrAvatar* a = Ready(Default(0));
    ASSERT_NE(a, nullptr);
    CChrMgr* m = ChrMgr_Get();
    HyEnv env49;
    HyCamera camera;
    env49.m_pCamera = &camera;
    jbIdentityMatrix(&a->m_LocalOffset);
    a->m_LocalOffset.m[12] = 10.0f;
    const struct {
        float distance;
        int32_t fovy;
        float factor;
    } cases[] = {
        {150.0f, 5461, 0.5f}, {150.0f, 8192, 0.5f}, {10.0f, 8192, 0.95f}, {190.0f, 8192, 0.4f}, {150.0f, 5460, 1.0f},
    };
    for (const auto& c : cases) {
        camera.SetPosition(10.0f, 0.0f, c.distance);
        camera.SetFovy(c.fovy);
        EXPECT_FLOAT_EQ(ChrMgr_OutlineFactor(m, 0, &env49), c.factor) << c.distance << " " << c.fovy;
    }
    EXPECT_FLOAT_EQ(ChrMgr_OutlineFactor(m, 2, &env49), 1.0f) << "a seat without an avatar";
    m->m_iOutlineScaling = 0;
    camera.SetFovy(8192);
    EXPECT_FLOAT_EQ(ChrMgr_OutlineFactor(m, 0, &env49), 1.0f) << "scaling off";

    const float clip[4] = {100.0f, -50.0f, 1500.0f, 900.0f};
    HyPrimVertex quad[4] = {};
    ChrMgr_MemberFraming(clip, quad);
    EXPECT_FLOAT_EQ(quad[0].x, 75.0f);
    EXPECT_FLOAT_EQ(quad[0].y, 0.0f);
    EXPECT_FLOAT_EQ(quad[3].x, 768.0f);
    EXPECT_FLOAT_EQ(quad[3].y, 768.0f);
    EXPECT_FLOAT_EQ(quad[0].u, 75.0f / 768.0f);
    EXPECT_FLOAT_EQ(quad[0].v, 1.0f);
    EXPECT_FLOAT_EQ(quad[3].v, 0.0f);

    // The frame's uniforms: the offsets are the widths over the render size.
    CChrToonRenderer* t = ChrToon_Get();
    t->m_Outline[1].widthX = 3.0f;
    ChrMgr_UpdateOutlineUniforms(m, t);
    uint32_t w = 0, h = 0;
    Display_GetRenderSize(&w, &h);
    EXPECT_FLOAT_EQ(t->m_Outline[1].uniforms[CHR_OUTLINE_COORD_OFFSET_H], 3.0f / float(w));
    EXPECT_FLOAT_EQ(t->m_aProgram[1][t->m_iFrameMode].floatValues[CHR_OUTLINE_COORD_OFFSET_H], 3.0f / float(w));
    EXPECT_EQ(t->m_Depth.intValues[0], 4) << "the count word";
}

TEST_F(ChrDraw, TheGeneralBarsPart13IsClosedInTheSameFrame)
{
    avatars.Manager();
    GeneralBar_Create();
    GeneralBarParam p = {};
    GeneralBar_SendCommand(13, GENERALBAR_OPEN, &p);
    ASSERT_EQ(GeneralBar_GetPartState(13), 1);
    ChrMgr_Get()->DrawPost();
    EXPECT_NE(GeneralBar_GetPartState(13), 1);
    GeneralBar_Delete();
    env.Step();
}

} // namespace
