// spritegroup_test.cpp -- sprite groups from the layout table: the rows' sprites and start settings,
// release, replacement, range tests, and what enabled and visible stop
#include <gtest/gtest.h>

#include "render/spritegroup.h"

TEST(SpriteGroup, TableRows)
{
    int32_t items = 0;
    for (int32_t i = 0; i < SPRITEGROUP_LAYOUTS; i++) {
        items += SpriteGroup_GetRow(i)->count;
    }
    EXPECT_EQ(items, 1891);
    EXPECT_EQ(SpriteGroup_GetRow(147), nullptr);
    EXPECT_EQ(SpriteGroup_GetRow(-1), nullptr);
    const SpriteGroupRow* r = SpriteGroup_GetRow(2);
    EXPECT_STREQ(r->texturePath, "vs_result/TEX/Wzv2_Result");
    EXPECT_STREQ(r->chartPath, "vs_result/PXC/Wzv2_Result");
    EXPECT_STREQ(r->items[0].clipPath, "vs_result/PXA/Result_Title");
    EXPECT_STREQ(SpriteGroup_GetRow(143)->group, "v2_ranking");
    EXPECT_EQ(SpriteGroup_GetRow(143)->count, 103);
    EXPECT_STREQ(SpriteGroup_GetRow(0)->items[0].clipPath, "title/PXA/Title");
}

TEST(SpriteGroup, CreateSetsTheSpritesUpFromTheRow)
{
    CSpriteGroup g;
    EXPECT_EQ(g.m_iCreated, 0);
    g.Create(0);
    EXPECT_EQ(g.m_iCreated, 1);
    ASSERT_EQ(g.m_iCount, 1);
    CSprite* s = g.GetSprite(0);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->IsVisible(), 1);
    EXPECT_EQ(s->GetDrawEnable(), 1);
    EXPECT_EQ(s->GetLoop(), 1);
    EXPECT_EQ(s->GetSpeed(), 1.0f);
    EXPECT_EQ(s->GetPriority(), 5000);
    EXPECT_EQ(g.GetSprite(1), nullptr) << "index range-tested";

    g.Create(2); // replaces the first row's sprites
    ASSERT_EQ(g.m_iCount, 21);
    EXPECT_STREQ(g.m_pszGroup, "vs_result");
    const int32_t priorities[21] = {4980, 4000, 4000, 4002, 4002, 4002, 4004, 4006, 4008, 4010, 4012,
                                    4000, 4002, 4004, 4006, 4008, 4008, 4008, 4008, 4008, 4008};
    for (int32_t i = 0; i < 21; i++) {
        // Sprites 3 and 4 start hidden and without looping, while 16 to 20 start hidden but still
        // loop.
        const bool hidden = i == 3 || i == 4 || i >= 16;
        EXPECT_EQ(g.GetSprite(i)->IsVisible(), hidden ? 0 : 1) << i;
        EXPECT_EQ(g.GetSprite(i)->GetLoop(), i == 3 || i == 4 ? 0 : 1) << i;
        EXPECT_EQ(g.GetSprite(i)->GetPriority(), priorities[i]) << i;
    }
    g.Create(147); // no such row: nothing changes
    EXPECT_EQ(g.m_iCount, 21);
    EXPECT_NE(g.GetSprite(20), nullptr);

    g.Release();
    EXPECT_EQ(g.GetSprite(0), nullptr);
    // A count of 21 is therefore no sign that sprites exist. The three calls that follow must get
    // through a released group.
    EXPECT_EQ(g.m_iCount, 21) << "the other fields stay";
    g.Update(1.0f);
    g.Evaluate();
    g.Draw();
}

TEST(SpriteGroup, VisibleStopsDrawingEnabledStopsEverything)
{
    CSprite_SetStandInClipLength(100); // the banks are not loaded: the sprites' frames still run
    CSpriteGroup g;
    g.Create(0);
    // Static because the hook lambda captures nothing. The separate reset matters when the test
    // runs twice in one process.
    static int32_t draws = 0;
    draws = 0;
    const SpriteDrawHook old = CSprite_SetDrawHook([](const SpriteDrawCall&) { ++draws; });
    g.m_iVisible = 0;
    g.Update(2.0f);
    g.Draw();
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(g.GetSprite(0)->GetFrame(), 2.0f) << "a hidden group still updates";
    g.m_iVisible = 1;
    g.Draw();
    EXPECT_EQ(draws, 1);
    g.m_iEnabled = 0;
    g.Update(2.0f);
    g.Draw();
    EXPECT_EQ(draws, 1);
    // Not 4.0: the disabled group skipped the second Update(2.0f).
    EXPECT_EQ(g.GetSprite(0)->GetFrame(), 2.0f);
    CSprite_SetDrawHook(old);
    CSprite_SetStandInClipLength(0);
}
