// spritegroup_test.cpp -- sprite groups from the layout table: the rows' sprites and start settings,
// release, replacement, range tests, and what enabled and visible stop
#include <gtest/gtest.h>

#include <string>

#include "render/sprites/spritegroup.h"

// Checks the built-in layout table first and the groups built from it second. The table tests read
// rows straight through SpriteGroup_GetRow, comparing counts, paths and start settings with values
// written out here. The group tests call Create and read the sprites back through GetSprite, so
// they show that a row's settings reach its sprites. Release, replacement by a second Create, and
// the enabled and visible switches are tested on live groups. The last test also changes the draw
// hook and the clip length outside its group, and puts both back before it ends.
TEST(SpriteGroup, TableRows)
{
    int32_t items = 0;
    // The result is dereferenced without a null test, so this loop also requires a row for each
    // index from 0 to 146.
    for (int32_t i = 0; i < SPRITEGROUP_LAYOUTS; i++) {
        items += SpriteGroup_GetRow(i)->count;
    }
    // The sum takes in the counts of rows whose item list is null too, so it changes when an item
    // is added to or dropped from any row.
    EXPECT_EQ(items, 1891);
    // 147 is the first index past the end and -1 the last one before the start, so both sides of
    // the range test are covered.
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

// Items of the rows whose lists the screens that use them give.
TEST(SpriteGroup, ItemsOfTheGivenRows)
{
    // Each case gives a row, an item index in that row, and the clip, loop flag and priority
    // expected there. There is no column for visible because the loop below expects 0 for all of
    // these items.
    const struct {
        int32_t row, item;
        const char* clip;
        int32_t loop, priority;
    } cases[] = {
        {8, 10, "vs_event_result/PXA/Result_Tosenbo_bounus", 0, 3000},
        {12, 2, "doubles_result/PXA/WzV3_Doubles_Background", 0, 5020},
        {12, 26, "doubles_result/PXA/WzV3_Doubles_Result_PairGauge", 0, 4980},
        {12, 41, "doubles_result/PXA/WzV3_Doubles_Result_Individual_Effect", 0, 3000},
        {28, 2, "quiz_tatou/PXA/Quiz_Tatou_SeikaiNumber_Small", 1, 5998},
        {28, 5, "quiz_tatou/PXA/Quiz_Tatou_SeikaiNumber", 1, 4006},
        {30, 15, "quiz_explosion/PXA/Wz_Quiz_Explosion_DangerFlash", 1, 4986},
        {30, 19, "quiz_explosion/PXA/Wz_Quiz_Explosion_RivalPinchCover", 1, 8000},
        {30, 25, "quiz_explosion/PXA/Wz_Quiz_Explosion_MyPointCard_02", 1, 4960},
        {45, 1, "quiz_pair_amanojaku/PXA/Wzv3_Quiz_Doubles_Amanojaku_Card", 1, 8000},
        {54, 30, "quiz_v2_chickenrace/PXA/Wzv2_Quiz_Chikin4P_Over", 1, 3980},
        {57, 2, "quiz_v2_hayaoshi/PXA/Wzv2_Quiz_Hayaoshi4P_Penalty_Small_Pos", 1, 4004},
        {58, 2, "v2_tablestar/PXA/Wzv2_GyakutenRound_Bosyu", 1, 3988},
        {58, 4, "v2_tablestar/PXA/Wzv2_GyakutenRound_RankingBase", 1, 4000},
        {61, 1, "quiz_v2_pressure/PXA/Quiz_Tengoku_PtKakutoku", 1, 5992},
        {64, 0, "quiz_v2_carddash/PXA/Wzv2_Quiz_CardDash4P_Penalty_Lage", 1, 4004},
        {73, 5, "question_anaume/PXA/Wzv3_Quiz_Anaume_BlankFrame", 1, 4980},
        {73, 11, "question_anaume/PXA/Wzv3_Quiz_Anaume_Button", 1, 4998},
        {73, 19, "question_anaume/PXA/Wzv3_Quiz_Anaume_AnswerMark", 1, 5000},
        {55, 15, "quiz_v2_hayaoshi/PXA/Wzv3_Doubles_Quiz_Hayaoshi_AnswerBase", 1, 4004},
        {60, 6, "quiz_v2_pressure/PXA/Quiz_Tengoku__PosRanking", 1, 6000},
        {62, 13, "quiz_v2_carddash/PXA/Wzv2_Quiz_CardDash4P_Pos_Text", 1, 4000},
        {65, 0, "quiz_v2_kanji/PXA/Wzv2_Quiz_Knaji_TokutenGuide", 1, 5000},
        {66, 4, "quiz_v2_kanji/PXA/Wzv2_Quiz_Knaji_Correct_Pos", 1, 5000},
        {67, 8, "quiz_v2_kanji/PXA/Wzv2_Quiz_kanji_Result_AnswerWaku", 1, 6978},
        {67, 24, "quiz_v2_kanji/PXA/Wzv2_Quiz_Kanji_Result__batu", 1, 6958},
        {67, 29, "quiz_v2_kanji/PXA/Wzv2_Quiz_kanji_Result_AnswerPos", 1, 6938},
        {71, 20, "question_picselect/PXA/Wzv3_Quiz_PictureSelect_ButtonEnd", 1, 4988},
        {72, 10, "question_wordselect/PXA/WordSelect_Button", 1, 4998},
        {75, 15, "round_result/PXA/Wzv3_DoublesRoundResult_Info", 1, 4000},
        {77, 0, "round_result/PXA/1stInfo_RoundPoint_4P", 1, 3900},
        {122, 10, "v2_select/PXA/Wzv2_CardVerUp_Txt", 0, 3984},
        {122, 11, "v2_select/PXA/Wzv2_CardModeSelect_Expiration", 0, 4982},
        {124, 4, "v2_select/PXA/Wzv2_CardModeSelect_Credit_Num", 0, 3984},
        {125, 11, "training_doubles/PXA/Wzv3_Quiz_Training_PartnerAnswering", 0, 4968},
        {126, 2, "quiz_pair_tsumikasane/PXA/Quiz_Doubles_Tumi_Base_02", 0, 6000},
        {126, 12, "quiz_pair_tsumikasane/PXA/Quiz_Doubles_Tumi_Button", 0, 5000},
        {126, 13, "quiz_pair_tsumikasane/PXA/Quiz_Tatou_Finish", 0, 5000},
        {126, 15, "quiz_pair_tsumikasane/PXA/Quiz_Doubles_Tumi_Turn", 0, 7002},
        {126, 50, "quiz_pair_tsumikasane/PXA/Quiz_Doubles_Tumi_InactiveButton", 0, 5000},
        {126, 70, "quiz_pair_tsumikasane/PXA/Quiz_Doubles_Tumi_maru", 0, 4980},
        {126, 74, "quiz_pair_tsumikasane/PXA/Quiz_Doubles_Tumi_batu", 0, 4980},
        {126, 81, "quiz_pair_tsumikasane/PXA/Quiz_Doubles_Tumi_BonusPt", 0, 4020},
        {126, 84, "quiz_pair_tsumikasane/PXA/Quiz_Doubles_Tumi_Pos_Result", 0, 5000},
        {52, 1, "quiz_common/PXA/Quiz_Result_Maru", 0, 4920},
        {52, 2, "quiz_common/PXA/Quiz_Result_Batu", 0, 4920},
        {128, 1, "quiz_pair_visual/PXA/Wzv3_Quiz_kanjiVisual_Cover01", 0, 5980},
        {33, 0, "quiz_fasttech/PXA/Wz_Quiz_Techinical_Base0", 0, 4998},
        {33, 2, "quiz_fasttech/PXA/Wz_Quiz_Techinical_Base1_Cover", 0, 4964},
        {33, 4, "quiz_fasttech/PXA/Wz_Quiz_Techinical_QuizPatChangeText", 0, 3996},
        {36, 0, "quiz_v2_visual/PXA/Wzv2_Quiz_Visual4P_Base", 0, 5088},
        {36, 1, "quiz_v2_visual/PXA/Wzv2_Quiz_Visual4P_Cover", 0, 5064},
        {36, 3, "quiz_v2_visual/PXA/Wzv2_Quiz_Visual4P_Low", 0, 5090},
        {129, 2, "quiz_pair_visual/PXA/Wzv3_Quiz_FlashingPenalty_Small_Pos", 1, 4004},
        {140, 29, "continue_doubles/PXA/Wzv3_Continue_Doubles_4P_InfoD", 0, 4994},
        {146, 8, "proranking_weeklyresult/PXA/Wzv3_Bonus_Message_03", 0, 5980},
        {17, 8, "quiz_common/PXA/Quiz_Common_QuestionPoint_Number", 0, 5000},
        {22, 0, "quiz_common/PXA/Quiz_Touch_Touch", 1, 4000},
        {26, 24, "quiz_common/PXA/Wzv2_Quiz_Timer_PointUpText", 0, 3024},
        {101, 1, "quiz_explosion/PXA/Wz_Quiz_Explosion_RivalBakuhaPenalty", 1, 2994},
        {112, 0, "common/PXA/Timer_99", 0, 3996},
        {141, 0, "v2_ranking/PXA/Wzv2_Ranking_Pro_title", 0, 5000},
        {141, 13, "v2_ranking/PXA/Wzv2_Ranking_Pro_Num_Month_Day", 0, 4980},
        {141, 24, "v2_ranking/PXA/Wzv2_Ranking_Pro_BaseTile", 0, 6000},
        {141, 75, "v2_ranking/PXA/Wzv2_Ranking_Pro_Icon", 0, 4994},
        {142, 8, "v2_ranking/PXA/Wzv2_Ranking_Rookie_Base_Position", 0, 5000},
        {142, 26, "v2_ranking/PXA/Wzv2_Ranking_Rookie_New_Arrow", 0, 4994},
        {143, 5, "v2_ranking/PXA/Wzv2_Ranking_Num_Year", 0, 4980},
        {143, 10, "v2_ranking/PXA/Wzv2_Ranking_Num_Month_Big", 0, 4980},
        {143, 43, "v2_ranking/PXA/Wzv2_Ranking_Rookie_Face", 0, 4990},
        {143, 102, "v2_ranking/PXA/Wzv2_Ranking_Doubles_WinCount_Num", 0, 4992},
    };
    for (const auto& c : cases) {
        const SpriteGroupRow* r = SpriteGroup_GetRow(c.row);
        // Stops the test before a null list is indexed. The item index itself is not compared with
        // the row's count, so a new case must name an item that the row has.
        ASSERT_NE(r->items, nullptr) << c.row;
        const SpriteGroupItem& it = r->items[c.item];
        EXPECT_STREQ(it.clipPath, c.clip) << c.row << " " << c.item;
        EXPECT_EQ(it.visible, 0) << c.row << " " << c.item;
        EXPECT_EQ(it.loop, c.loop) << c.row << " " << c.item;
        EXPECT_EQ(it.priority, c.priority) << c.row << " " << c.item;
    }
    // Every listed clip lies in its row's group (an item no screen names has none).
    for (int32_t i = 0; i < SPRITEGROUP_LAYOUTS; i++) {
        const SpriteGroupRow* r = SpriteGroup_GetRow(i);
        // The null test sits in the loop condition, so a row without a list is passed over
        // whatever its count says.
        for (int32_t k = 0; r->items != nullptr && k < r->count; k++) {
            const char* clip = r->items[k].clipPath != nullptr ? r->items[k].clipPath : "";
            // Searching backwards from position 0 can match only at the very start, which makes
            // rfind a prefix test. For row 143 the group v2_ranking gives the prefix
            // v2_ranking/PXA/, and v2_ranking/PXA/Wzv2_Ranking_Num_Year begins with it. An item
            // with a null clip passes on the first half alone.
            EXPECT_TRUE(r->items[k].clipPath == nullptr ||
                        std::string(clip).rfind(std::string(r->group) + "/PXA/", 0) == 0)
                << i << " " << k;
            EXPECT_EQ(r->items[k].speed, 1.0f);
        }
    }
}

// Follows one group through its life: empty, filled from row 0, refilled from row 2, asked for a
// row that does not exist, then released. The steps share the one object, so each relies on the
// state the step before it left.
TEST(SpriteGroup, CreateSetsTheSpritesUpFromTheRow)
{
    CSpriteGroup g;
    EXPECT_EQ(g.m_iCreated, 0);
    g.Create(0);
    EXPECT_EQ(g.m_iCreated, 1);
    ASSERT_EQ(g.m_iCount, 1);
    CSprite* s = g.GetSprite(0);
    // An assertion that ends the test, since the checks after it read through the pointer.
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->IsVisible(), 1);
    EXPECT_EQ(s->GetDrawEnable(), 1);
    EXPECT_EQ(s->GetLoop(), 1);
    EXPECT_EQ(s->GetSpeed(), 1.0f);
    EXPECT_EQ(s->GetPriority(), 5000);
    // Row 0 has one sprite, so index 1 is the first one out of range.
    EXPECT_EQ(g.GetSprite(1), nullptr) << "index range-tested";

    g.Create(2); // replaces the first row's sprites
    ASSERT_EQ(g.m_iCount, 21);
    EXPECT_STREQ(g.m_pszGroup, "vs_result");
    // Expected priorities by sprite index. They are neither sorted nor unique: sprites 15 to 20
    // all have 4008, so a priority does not identify a sprite.
    const int32_t priorities[21] = {4980, 4000, 4000, 4002, 4002, 4002, 4004, 4006, 4008, 4010, 4012,
                                    4000, 4002, 4004, 4006, 4008, 4008, 4008, 4008, 4008, 4008};
    for (int32_t i = 0; i < 21; i++) {
        // Sprites 3, 4 and 16 to 20 start hidden, which leaves 14 of the 21 visible.
        const bool hidden = i == 3 || i == 4 || i >= 16;
        EXPECT_EQ(g.GetSprite(i)->IsVisible(), hidden ? 0 : 1) << i;
        // Only 3 and 4 do not loop. Sprites 16 to 20 are hidden yet loop, so the two flags have to
        // be read from the row separately.
        EXPECT_EQ(g.GetSprite(i)->GetLoop(), i == 3 || i == 4 ? 0 : 1) << i;
        EXPECT_EQ(g.GetSprite(i)->GetPriority(), priorities[i]) << i;
    }
    g.Create(147); // no such row: nothing changes
    EXPECT_EQ(g.m_iCount, 21);
    // The last sprite of row 2 is still there, so the refused Create did not release the old
    // sprites before testing its argument.
    EXPECT_NE(g.GetSprite(20), nullptr);

    g.Release();
    EXPECT_EQ(g.GetSprite(0), nullptr);
    // The count stays at 21 with no sprites behind it, so code that walks a group must test for
    // the sprites as well as the count.
    EXPECT_EQ(g.m_iCount, 21) << "the other fields stay";
    // These three calls have no expectations after them: the test passes if they return. A loop
    // that trusted the remaining count of 21 would go through sprites that are gone.
    g.Update(1.0f);
    g.Evaluate();
    g.Draw();
}

TEST(SpriteGroup, VisibleStopsDrawingEnabledStopsEverything)
{
    CSprite_SetStandInClipLength(100); // the banks are not loaded: the sprites' frames still run
    CSpriteGroup g;
    g.Create(0);
    // Static storage lets the lambda below count without capturing anything. The value would
    // survive a repeated run in the same process, hence the reset on the next line.
    static int32_t draws = 0;
    draws = 0;
    // The previous hook is kept so that it can be put back at the end.
    const SpriteDrawHook old = CSprite_SetDrawHook([](const SpriteDrawCall&) { ++draws; });
    g.m_iVisible = 0;
    g.Update(2.0f);
    g.Draw();
    EXPECT_EQ(draws, 0);
    EXPECT_EQ(g.GetSprite(0)->GetFrame(), 2.0f) << "a hidden group still updates";
    g.m_iVisible = 1;
    g.Draw();
    // Row 0 has one sprite, so one Draw of the visible group adds exactly one call.
    EXPECT_EQ(draws, 1);
    g.m_iEnabled = 0;
    g.Update(2.0f);
    g.Draw();
    EXPECT_EQ(draws, 1);
    // The frame is still 2.0 after a second Update(2.0f), which shows that a disabled group does
    // not advance. The draw count, still 1, shows the same for Draw although visible is on.
    EXPECT_EQ(g.GetSprite(0)->GetFrame(), 2.0f);
    // The hook and the clip length are not part of the group and would carry over into later
    // tests. The checks above are EXPECTs, which do not leave the function on failure, so these
    // lines run even then.
    CSprite_SetDrawHook(old);
    CSprite_SetStandInClipLength(0);
}
