// spritegroup.cpp -- sprite groups over the built-in layout table
#include "render/sprites/spritegroup.h"

#include "resource/bankobjects.h"
#include "resource/databank.h"

namespace {

// Joins group, "/PXA/" and clip by string literal concatenation, so the first two arguments must
// be literals and not variables. ITEM("title", "Title", 1, 1, 5000) gives the clip path
// "title/PXA/Title", shown, drawn, looping, at speed 1.0 and priority 5000. Draw and speed are
// fixed at 1 and 1.0f here, so an item that needs another value must be written out in full. The
// values follow the field order of SpriteGroupItem.
#define ITEM(group, clip, visible, loop, priority)                                                                     \
    {                                                                                                                  \
        group, group "/PXA/" clip, visible, 1, loop, 1.0f, priority                                                    \
    }

// An item whose clips no screen names: it makes a sprite without animation.
#define UNNAMED(group)                                                                                                 \
    {                                                                                                                  \
        group, nullptr, 0, 1, 0, 1.0f, 5000                                                                            \
    }

// One sprite, shown and looping as soon as Rebind runs, so the screen that creates row 0 need not
// switch it on. Row 0 states a count of 1, which has to grow together with this list.
const SpriteGroupItem kTitleItems[] = {
    ITEM("title", "Title", 1, 1, 5000),
};

// Indices 0 to 2 and the eleven detail plates at 5 to 15 start shown; the plates at 3 and 4 and
// the five clips at 16 to 20 start hidden. The detail plates come in two runs: 5 to 10 rise from
// 4002 to 4012 and 11 to 15 from 4000 to 4008. A higher priority lies further back, so inside a
// run each later plate lies behind the one before it. The two runs share values, such as 4002 at
// indices 5 and 12.
const SpriteGroupItem kVsResultItems[] = {
    ITEM("vs_result", "Result_Title", 1, 1, 4980),        ITEM("vs_result", "Result_Playoff_Win", 1, 1, 4000),
    ITEM("vs_result", "Result_Playoff_Lose", 1, 1, 4000), ITEM("vs_result", "Result_PlateL", 0, 0, 4002),
    ITEM("vs_result", "Result_PlateR", 0, 0, 4002),       ITEM("vs_result", "Result_DetailsPlate", 1, 1, 4002),
    ITEM("vs_result", "Result_DetailsPlate", 1, 1, 4004), ITEM("vs_result", "Result_DetailsPlate", 1, 1, 4006),
    ITEM("vs_result", "Result_DetailsPlate", 1, 1, 4008), ITEM("vs_result", "Result_DetailsPlate", 1, 1, 4010),
    ITEM("vs_result", "Result_DetailsPlate", 1, 1, 4012), ITEM("vs_result", "Result_DetailsPlate", 1, 1, 4000),
    ITEM("vs_result", "Result_DetailsPlate", 1, 1, 4002), ITEM("vs_result", "Result_DetailsPlate", 1, 1, 4004),
    ITEM("vs_result", "Result_DetailsPlate", 1, 1, 4006), ITEM("vs_result", "Result_DetailsPlate", 1, 1, 4008),
    ITEM("vs_result", "Result_Gyakuten", 0, 1, 4008),     ITEM("vs_result", "Result_Kanzen", 0, 1, 4008),
    ITEM("vs_result", "Result_Kanpu", 0, 1, 4008),        ITEM("vs_result", "Result_Yusyo", 0, 1, 4008),
    ITEM("vs_result", "Result_JunYusyo", 0, 1, 4008),
};
// 42 items, all hidden and not looping. The twenty PairGauge items fill indices 7 to 26, so an
// item put in before them shifts the whole block and the indices after it. The background clip
// appears three times because it is needed at three depths: 5020 lies behind the gauge base at
// 5000, 4800 lies between the gauges at 4980 and the pair panel at 4000, and 3800 lies in front of
// that panel.
const SpriteGroupItem kRow12Items[] = {
    ITEM("doubles_result", "WzV3_Doubles_Background", 0, 0, 4800),
    ITEM("doubles_result", "WzV3_Doubles_Background", 0, 0, 3800),
    ITEM("doubles_result", "WzV3_Doubles_Background", 0, 0, 5020),
    ITEM("doubles_result", "WzV3_Doubles_Result_Pair_Effect", 0, 0, 3000),
    ITEM("doubles_result", "WzV3_Doubles_Result_Pair", 0, 0, 4000),
    ITEM("doubles_result", "WzV3_Doubles_Result_Pair_PtAttention", 0, 0, 3800),
    ITEM("doubles_result", "WzV3_Doubles_Result_PairGauge_Base", 0, 0, 5000),
    ITEM("doubles_result", "WzV3_Doubles_Result_PairGauge", 0, 0, 4980),
    ITEM("doubles_result", "WzV3_Doubles_Result_PairGauge", 0, 0, 4980),
    ITEM("doubles_result", "WzV3_Doubles_Result_PairGauge", 0, 0, 4980),
    ITEM("doubles_result", "WzV3_Doubles_Result_PairGauge", 0, 0, 4980),
    ITEM("doubles_result", "WzV3_Doubles_Result_PairGauge", 0, 0, 4980),
    ITEM("doubles_result", "WzV3_Doubles_Result_PairGauge", 0, 0, 4980),
    ITEM("doubles_result", "WzV3_Doubles_Result_PairGauge", 0, 0, 4980),
    ITEM("doubles_result", "WzV3_Doubles_Result_PairGauge", 0, 0, 4980),
    ITEM("doubles_result", "WzV3_Doubles_Result_PairGauge", 0, 0, 4980),
    ITEM("doubles_result", "WzV3_Doubles_Result_PairGauge", 0, 0, 4980),
    ITEM("doubles_result", "WzV3_Doubles_Result_PairGauge", 0, 0, 4980),
    ITEM("doubles_result", "WzV3_Doubles_Result_PairGauge", 0, 0, 4980),
    ITEM("doubles_result", "WzV3_Doubles_Result_PairGauge", 0, 0, 4980),
    ITEM("doubles_result", "WzV3_Doubles_Result_PairGauge", 0, 0, 4980),
    ITEM("doubles_result", "WzV3_Doubles_Result_PairGauge", 0, 0, 4980),
    ITEM("doubles_result", "WzV3_Doubles_Result_PairGauge", 0, 0, 4980),
    ITEM("doubles_result", "WzV3_Doubles_Result_PairGauge", 0, 0, 4980),
    ITEM("doubles_result", "WzV3_Doubles_Result_PairGauge", 0, 0, 4980),
    ITEM("doubles_result", "WzV3_Doubles_Result_PairGauge", 0, 0, 4980),
    ITEM("doubles_result", "WzV3_Doubles_Result_PairGauge", 0, 0, 4980),
    ITEM("doubles_result", "WzV3_Doubles_Result_PairGrade", 0, 0, 4780),
    ITEM("doubles_result", "Wzv3_Doubles_Result_LevelNumber", 0, 0, 4980),
    ITEM("doubles_result", "Wzv3_Doubles_Result_AffinityGauge", 0, 0, 4978),
    ITEM("doubles_result", "Wzv3_Doubles_Result_AffinityGauge", 0, 0, 4980),
    ITEM("doubles_result", "Wzv3_Doubles_Result_AffinityBounas", 0, 0, 4820),
    ITEM("doubles_result", "WzV3_Doubles_GradeUp", 0, 0, 3000),
    ITEM("doubles_result", "WzV3_Doubles_GradeDown", 0, 0, 3000),
    ITEM("doubles_result", "WzV3_Doubles_Missions", 0, 0, 3000),
    ITEM("doubles_result", "WzV3_Doubles_Missions_Tatusei", 0, 0, 3000),
    ITEM("doubles_result", "WzV3_Doubles_Missions_siltupai", 0, 0, 3000),
    ITEM("doubles_result", "WzV3_Doubles_AffinityZingerChance", 0, 0, 3700),
    ITEM("doubles_result", "WzV3_Doubles_AffinityPairChance", 0, 0, 3700),
    ITEM("doubles_result", "WzV3_Doubles_Result_Individual", 0, 0, 4000),
    ITEM("doubles_result", "WzV3_Doubles_TotalingIndividualResult", 0, 0, 4200),
    ITEM("doubles_result", "WzV3_Doubles_Result_Individual_Effect", 0, 0, 3000),
};

// The number clip is listed three times, at indices 3, 4 and 5, with priorities 4002, 4004 and
// 4006, so three figures can be set separately and the first lies in front. The shine at 5994 is
// in front of the two items at 5998 but behind the items in the 4000 range.
const SpriteGroupItem kRow28Items[] = {
    ITEM("quiz_tatou", "Quiz_Tatou_Finish", 0, 1, 4000),
    ITEM("quiz_tatou", "Quiz_Tatou_Seikaisuu", 0, 1, 5998),
    ITEM("quiz_tatou", "Quiz_Tatou_SeikaiNumber_Small", 0, 1, 5998),
    ITEM("quiz_tatou", "Quiz_Tatou_SeikaiNumber", 0, 1, 4002),
    ITEM("quiz_tatou", "Quiz_Tatou_SeikaiNumber", 0, 1, 4004),
    ITEM("quiz_tatou", "Quiz_Tatou_SeikaiNumber", 0, 1, 4006),
    ITEM("quiz_tatou", "Quiz_Tatou_SeikaiShine", 0, 1, 5994),
    ITEM("quiz_tatou", "Quiz_Tatou_Zero", 0, 1, 4000),
};

// The two-player closest-number race's gauge, by the roles its screen gives its sprites (the
// indices it names no role stay unnamed): the board frame, the own and the rival's boards, the
// board effect, the roulette, the own press indicator (the OK button) and the rival's, the
// winner and over effects and banners (own, rival), the ten own cells and the ten rival cells.
// The frame, the boards and the cells stand behind the values the screen prints on the cells (at
// the printer's own priority, 5000), the rest in front of them.
#define CHIKIN(clip, priority) ITEM("quiz_chickenrace", clip, 0, 1, priority)
// At 5004 a cell lies just behind values printed at 5000 and in front of the board effect at 5006
// and the boards at 5008. A value of 5000 or less would put it level with the printed values or
// over them.
#define CHIKIN_CELL CHIKIN("Quiz_Chikin_Cell", 5004)
// Holds a place in the numbering without a clip. Removing one would move each later sprite down by
// one index, and the screen addresses its sprites by index.
#define CHIKIN_SPARE UNNAMED("quiz_chickenrace")
// Repeats one finished initializer ten times. The argument is expanded before it is put in place,
// so it already contains the commas of an item. That works because the text goes straight into the
// array; handed on to another macro with parameters, those commas would split it into several
// arguments, since braces do not protect them.
#define CHIKIN_TEN(item) item, item, item, item, item, item, item, item, item, item
// The screen finds its sprites by position: 0 to 2 the frame and boards, 5 the board effect, 12
// the roulette, 13 and 14 the indicators, 15 and 16 the winner effects, 17 and 18 the over
// effects, 19 and 20 the banners. Own cell n is 21 + n and rival cell n is 41 + n, so rival cell 3
// is sprite 44. The spare tens at 31 to 40 and 51 to 60 keep both blocks at these starts.
const SpriteGroupItem kRow29Items[] = {
    CHIKIN("Quiz_Chikin_Frame", 5010),
    CHIKIN("Quiz_Chikin_MyBoard", 5008),
    CHIKIN("Quiz_Chikin_RivalBoard", 5008),
    CHIKIN_SPARE,
    CHIKIN_SPARE,
    CHIKIN("Quiz_Chikin_BoardEffect", 5006),
    CHIKIN_SPARE,
    CHIKIN_SPARE,
    CHIKIN_SPARE,
    CHIKIN_SPARE,
    CHIKIN_SPARE,
    CHIKIN_SPARE,
    CHIKIN("Quiz_Chikin_Roulette", 4002),
    CHIKIN("Quiz_Chikin_MyIndicator", 4000),
    CHIKIN("Quiz_Chikin_RivalIndicator", 4000),
    CHIKIN("Quiz_Chikin_Win", 3990),
    CHIKIN("Quiz_Chikin_Win", 3990),
    CHIKIN("Quiz_Chikin_Over", 3990),
    CHIKIN("Quiz_Chikin_Over", 3990),
    CHIKIN("Quiz_Chikin_Banner", 3988),
    CHIKIN("Quiz_Chikin_Banner", 3988),
    CHIKIN_TEN(CHIKIN_CELL),
    CHIKIN_TEN(CHIKIN_SPARE),
    CHIKIN_TEN(CHIKIN_CELL),
    CHIKIN_TEN(CHIKIN_SPARE),
};
#undef CHIKIN_TEN
#undef CHIKIN_SPARE
#undef CHIKIN_CELL
#undef CHIKIN
// 21 single items and four blocks of ten make 61, the count that row 29 states. The blocks hide
// the real length from a reader, so the compiler checks it; Rebind reads as many items as the row
// says and would run past a shorter array.
static_assert(sizeof kRow29Items / sizeof kRow29Items[0] == 61);

// From index 11 on the list runs in blocks of four: answer bars 11 to 14, their effects 15 to 18,
// stops 19 to 22, bingos 23 to 26 and overs 27 to 30. Member p of a block is its start plus p, so
// for p = 2 the bar is 13, its effect 17 and its stop 21. The effects at 4004 lie behind the bars
// at 4002, while the bingo and over clips at 3980 are the frontmost of the list.
const SpriteGroupItem kRow54Items[] = {
    ITEM("quiz_v2_chickenrace", "Wzv2_Quiz_Chikin4P_Bese", 0, 1, 4000),
    ITEM("quiz_v2_chickenrace", "Wzv2_Quiz_Chikin4P_Bese2", 0, 1, 4006),
    ITEM("quiz_v2_chickenrace", "Wzv2_Quiz_Chikin4P_Bar", 0, 1, 3992),
    ITEM("quiz_v2_chickenrace", "Wzv2_Quiz_Chikin4P_Start", 0, 1, 3986),
    ITEM("quiz_v2_chickenrace", "Wzv2_Quiz_Chikin4P_Line", 0, 1, 3992),
    ITEM("quiz_v2_chickenrace", "Wzv2_Quiz_Chikin4P_Text1", 0, 1, 3992),
    ITEM("quiz_v2_chickenrace", "Wzv2_Quiz_Chikin4P_Text2", 0, 1, 3990),
    ITEM("quiz_v2_chickenrace", "Wzv2_Quiz_Chikin4P_NumBar", 0, 1, 3988),
    ITEM("quiz_v2_chickenrace", "Wzv2_Quiz_Chikin4P_Arrow", 0, 1, 3986),
    ITEM("quiz_v2_chickenrace", "Wzv2_Quiz_Chikin4P_Arrow", 0, 1, 3986),
    ITEM("quiz_v2_chickenrace", "Wzv2_Quiz_Chikin4P_Pos", 0, 1, 4000),
    ITEM("quiz_v2_chickenrace", "Wzv2_Quiz_Chikin4P_AnswerBar", 0, 1, 4002),
    ITEM("quiz_v2_chickenrace", "Wzv2_Quiz_Chikin4P_AnswerBar", 0, 1, 4002),
    ITEM("quiz_v2_chickenrace", "Wzv2_Quiz_Chikin4P_AnswerBar", 0, 1, 4002),
    ITEM("quiz_v2_chickenrace", "Wzv2_Quiz_Chikin4P_AnswerBar", 0, 1, 4002),
    ITEM("quiz_v2_chickenrace", "Wzv2_Quiz_Chikin4P_AnswerBarEfect", 0, 1, 4004),
    ITEM("quiz_v2_chickenrace", "Wzv2_Quiz_Chikin4P_AnswerBarEfect", 0, 1, 4004),
    ITEM("quiz_v2_chickenrace", "Wzv2_Quiz_Chikin4P_AnswerBarEfect", 0, 1, 4004),
    ITEM("quiz_v2_chickenrace", "Wzv2_Quiz_Chikin4P_AnswerBarEfect", 0, 1, 4004),
    ITEM("quiz_v2_chickenrace", "Wzv2_Quiz_Chikin4P_Stop", 0, 1, 3990),
    ITEM("quiz_v2_chickenrace", "Wzv2_Quiz_Chikin4P_Stop", 0, 1, 3990),
    ITEM("quiz_v2_chickenrace", "Wzv2_Quiz_Chikin4P_Stop", 0, 1, 3990),
    ITEM("quiz_v2_chickenrace", "Wzv2_Quiz_Chikin4P_Stop", 0, 1, 3990),
    ITEM("quiz_v2_chickenrace", "Wzv2_Quiz_Chikin4P_Bingo", 0, 1, 3980),
    ITEM("quiz_v2_chickenrace", "Wzv2_Quiz_Chikin4P_Bingo", 0, 1, 3980),
    ITEM("quiz_v2_chickenrace", "Wzv2_Quiz_Chikin4P_Bingo", 0, 1, 3980),
    ITEM("quiz_v2_chickenrace", "Wzv2_Quiz_Chikin4P_Bingo", 0, 1, 3980),
    ITEM("quiz_v2_chickenrace", "Wzv2_Quiz_Chikin4P_Over", 0, 1, 3980),
    ITEM("quiz_v2_chickenrace", "Wzv2_Quiz_Chikin4P_Over", 0, 1, 3980),
    ITEM("quiz_v2_chickenrace", "Wzv2_Quiz_Chikin4P_Over", 0, 1, 3980),
    ITEM("quiz_v2_chickenrace", "Wzv2_Quiz_Chikin4P_Over", 0, 1, 3980),
};

// Indices 0 to 12 hold the single player form and 13 to 15 the clips named for doubles. The
// doubles versions of the two 3990 clips at 6 and 7 keep that priority, but the doubles answer
// base is at 4004 where the other one, at 8, is at 4000. The two ranking effects at 11 and 12 lie
// behind the rankings at 3998.
const SpriteGroupItem kRow55Items[] = {
    ITEM("quiz_v2_hayaoshi", "Wzv2_Quiz_Hayaoshi4P_HayaoshiTimeBase", 0, 1, 3992),
    ITEM("quiz_v2_hayaoshi", "Wzv2_Quiz_Hayaoshi4P_HayaoshiTime", 0, 1, 4002),
    ITEM("quiz_v2_hayaoshi", "Wzv2_Quiz_Hayaoshi4P_HayaoshiTime_P1", 0, 1, 4002),
    ITEM("quiz_v2_hayaoshi", "Wzv2_Quiz_Hayaoshi4P_Ranking", 0, 1, 3998),
    ITEM("quiz_v2_hayaoshi", "Wzv2_Quiz_Hayaoshi4P_Ranking_Small", 0, 1, 3998),
    ITEM("quiz_v2_hayaoshi", "Wzv2_Quiz_Hayaoshi4P_HayaoshiText", 0, 1, 4000),
    ITEM("quiz_v2_hayaoshi", "Wzv2_Quiz_Hayaoshi4P_KaitouKakutoku", 0, 1, 3990),
    ITEM("quiz_v2_hayaoshi", "Wzv2_Quiz_Hayaoshi4P_KaitouNarazu", 0, 1, 3990),
    ITEM("quiz_v2_hayaoshi", "Wzv2_Quiz_Hayaoshi4P_AnswerBase", 0, 1, 4000),
    ITEM("quiz_v2_hayaoshi", "Wzv2_Quiz_Hayaoshi4P_KaitouKenNashi", 0, 1, 3994),
    ITEM("quiz_v2_hayaoshi", "Wzv2_Quiz_Hayaoshi4P_KaitouKenNokori", 0, 1, 3994),
    ITEM("quiz_v2_hayaoshi", "Wzv2_Quiz_Hayaoshi4P_RankingEffect", 0, 1, 4004),
    ITEM("quiz_v2_hayaoshi", "Wzv2_Quiz_Hayaoshi4P_RankingEffect", 0, 1, 4004),
    ITEM("quiz_v2_hayaoshi", "Wzv3_Doubles_Quiz_Hayaoshi_PairKaitouKakutoku", 0, 1, 3990),
    ITEM("quiz_v2_hayaoshi", "Wzv3_Doubles_Quiz_Hayaoshi_PairKaitouNarazu", 0, 1, 3990),
    ITEM("quiz_v2_hayaoshi", "Wzv3_Doubles_Quiz_Hayaoshi_AnswerBase", 0, 1, 4004),
};

// Four copies of one clip at indices 0 to 3 let four sprites run it independently, each with its
// own position and state. Index 4 is the separate Pos clip. All five share priority 4006, so this
// table sets no depth order among them.
const SpriteGroupItem kRow59Items[] = {
    ITEM("quiz_commonV2", "Wzv2_Quiz_Zishin_Zishinari", 0, 1, 4006),
    ITEM("quiz_commonV2", "Wzv2_Quiz_Zishin_Zishinari", 0, 1, 4006),
    ITEM("quiz_commonV2", "Wzv2_Quiz_Zishin_Zishinari", 0, 1, 4006),
    ITEM("quiz_commonV2", "Wzv2_Quiz_Zishin_Zishinari", 0, 1, 4006),
    ITEM("quiz_commonV2", "Wzv2_Quiz_Zishin_Pos", 0, 1, 4006),
};

// The ranking clip is listed twice, at index 4 with 6000 and at index 5 with 5998, so the second
// copy lies just in front of the first. The two messages at 6006 are the rearmost items. The
// double underscore in one clip name is part of the path that is looked up, so it has to stay as
// it is.
const SpriteGroupItem kRow60Items[] = {
    ITEM("quiz_v2_pressure", "Quiz_Tengoku_MessageOwner", 0, 1, 6006),
    ITEM("quiz_v2_pressure", "Quiz_Tengoku_MessageNonOwner", 0, 1, 6006),
    ITEM("quiz_v2_pressure", "Quiz_Tengoku_TimeNum", 0, 1, 6000),
    ITEM("quiz_v2_pressure", "Quiz_Tengoku_Pos_TimeNum", 0, 1, 6000),
    ITEM("quiz_v2_pressure", "Quiz_Tengoku_Ranking", 0, 1, 6000),
    ITEM("quiz_v2_pressure", "Quiz_Tengoku_Ranking", 0, 1, 5998),
    ITEM("quiz_v2_pressure", "Quiz_Tengoku__PosRanking", 0, 1, 6000),
    ITEM("quiz_v2_pressure", "Quiz_Tengoku_2taku_Button_Small", 0, 1, 5998),
    ITEM("quiz_v2_pressure", "Quiz_Tengoku_Pos2taku_Button_Small", 0, 1, 6002),
};

// The HayaoshiTime clip serves four sprites, at indices 1, 2, 5 and 8, with priorities 4002, 4002,
// 4006 and 4000. They are told apart by index alone, as their paths are equal. Reordering the list
// would therefore swap their parts without any lookup failing.
const SpriteGroupItem kRow62Items[] = {
    ITEM("quiz_v2_carddash", "Wzv2_Quiz_CardDash4P_HayaoshiTimeBase", 0, 1, 4008),
    ITEM("quiz_v2_carddash", "Wzv2_Quiz_CardDash4P_HayaoshiTime", 0, 1, 4002),
    ITEM("quiz_v2_carddash", "Wzv2_Quiz_CardDash4P_HayaoshiTime", 0, 1, 4002),
    ITEM("quiz_v2_carddash", "Wzv2_Quiz_CardDash4P_Ranking", 0, 1, 3980),
    ITEM("quiz_v2_carddash", "Wzv2_Quiz_CardDash4P_Ranking", 0, 1, 3980),
    ITEM("quiz_v2_carddash", "Wzv2_Quiz_CardDash4P_HayaoshiTime", 0, 1, 4006),
    ITEM("quiz_v2_carddash", "Wzv2_Quiz_CardDash4P_KaitouKakutoku", 0, 1, 4006),
    ITEM("quiz_v2_carddash", "Wzv2_Quiz_CardDash4P_KaitouNarazu", 0, 1, 4006),
    ITEM("quiz_v2_carddash", "Wzv2_Quiz_CardDash4P_HayaoshiTime", 0, 1, 4000),
    ITEM("quiz_v2_carddash", "Wzv2_Quiz_CardDash4P_KaitouKenNashi", 0, 1, 3994),
    ITEM("quiz_v2_carddash", "Wzv2_Quiz_CardDash4P_CardNokori", 0, 1, 3994),
    ITEM("quiz_v2_carddash", "Wzv2_Quiz_CardDash4P_RankingEffect", 0, 1, 4004),
    ITEM("quiz_v2_carddash", "Wzv2_Quiz_CardDash4P_RankingEffect", 0, 1, 4004),
    ITEM("quiz_v2_carddash", "Wzv2_Quiz_CardDash4P_Pos_Text", 0, 1, 4000),
};

// The clip names mix two spellings, Kanji and Knaji. They go into the lookup path exactly as
// written, so making them uniform would ask the data bank for other clips. The Wait clip appears
// at indices 7 and 10 so that two sprites can play it independently. Indices 2 to 4 at 4000 lie in
// front of the rest at 5000.
const SpriteGroupItem kRow65Items[] = {
    ITEM("quiz_v2_kanji", "Wzv2_Quiz_Knaji_TokutenGuide", 0, 1, 5000),
    ITEM("quiz_v2_kanji", "Wzv2_Quiz_Kanji_KaitouKenNokori", 0, 1, 5000),
    ITEM("quiz_v2_kanji", "Wzv2_Quiz_Kanji_RuleWindow", 0, 1, 4000),
    ITEM("quiz_v2_kanji", "Wzv2_Quiz_Kanji_ButtonGuide", 0, 1, 4000),
    ITEM("quiz_v2_kanji", "Wzv2_Quiz_Knaji_Start", 0, 1, 4000),
    ITEM("quiz_v2_kanji", "Wzv2_Quiz_Knaji_AnswerMatch", 0, 1, 5000),
    ITEM("quiz_v2_kanji", "Wzv2_Quiz_Knaji_Pass", 0, 1, 5000),
    ITEM("quiz_v2_kanji", "Wzv2_Quiz_Kanji_Wait", 0, 1, 5000),
    ITEM("quiz_v2_kanji", "Wzv2_Quiz_Knaji_Scroll_Base", 0, 1, 5000),
    ITEM("quiz_v2_kanji", "Wzv2_Quiz_Kanji_AnswerBase", 0, 1, 5000),
    ITEM("quiz_v2_kanji", "Wzv2_Quiz_Kanji_Wait", 0, 1, 5000),
};

// The three marks at indices 1 to 3 share priority 4998 and lie in front of the base at 5000.
// Nothing in the table orders the marks among themselves, and all of them start hidden.
const SpriteGroupItem kRow66Items[] = {
    ITEM("quiz_v2_kanji", "Wzv2_Quiz_Knaji_Correct_Base", 0, 1, 5000),
    ITEM("quiz_v2_kanji", "Wzv2_Quiz_Knaji_Correct_Maru", 0, 1, 4998),
    ITEM("quiz_v2_kanji", "Wzv2_Quiz_Knaji_Correct_Batu", 0, 1, 4998),
    ITEM("quiz_v2_kanji", "Wzv2_Quiz_Knaji_Correct_Pass", 0, 1, 4998),
    ITEM("quiz_v2_kanji", "Wzv2_Quiz_Knaji_Correct_Pos", 0, 1, 5000),
};

// Three blocks of eight run in parallel. Answer n has its frame at index 1 + n with priority 6964
// + 2n, its circle at 9 + n and its cross at 17 + n, both with priority 6944 + 2n. For n = 3 these
// are indices 4, 12 and 20 with priorities 6970, 6950 and 6950. The rearmost mark, 6958, still
// lies in front of the foremost frame, 6964, so a mark is not covered by a neighbour's frame.
const SpriteGroupItem kRow67Items[] = {
    ITEM("quiz_v2_kanji", "Wzv2_Quiz_kanji_Result_Base", 0, 1, 7000),
    ITEM("quiz_v2_kanji", "Wzv2_Quiz_kanji_Result_AnswerWaku", 0, 1, 6964),
    ITEM("quiz_v2_kanji", "Wzv2_Quiz_kanji_Result_AnswerWaku", 0, 1, 6966),
    ITEM("quiz_v2_kanji", "Wzv2_Quiz_kanji_Result_AnswerWaku", 0, 1, 6968),
    ITEM("quiz_v2_kanji", "Wzv2_Quiz_kanji_Result_AnswerWaku", 0, 1, 6970),
    ITEM("quiz_v2_kanji", "Wzv2_Quiz_kanji_Result_AnswerWaku", 0, 1, 6972),
    ITEM("quiz_v2_kanji", "Wzv2_Quiz_kanji_Result_AnswerWaku", 0, 1, 6974),
    ITEM("quiz_v2_kanji", "Wzv2_Quiz_kanji_Result_AnswerWaku", 0, 1, 6976),
    ITEM("quiz_v2_kanji", "Wzv2_Quiz_kanji_Result_AnswerWaku", 0, 1, 6978),
    ITEM("quiz_v2_kanji", "Wzv2_Quiz_Kanji_Result__maru", 0, 1, 6944),
    ITEM("quiz_v2_kanji", "Wzv2_Quiz_Kanji_Result__maru", 0, 1, 6946),
    ITEM("quiz_v2_kanji", "Wzv2_Quiz_Kanji_Result__maru", 0, 1, 6948),
    ITEM("quiz_v2_kanji", "Wzv2_Quiz_Kanji_Result__maru", 0, 1, 6950),
    ITEM("quiz_v2_kanji", "Wzv2_Quiz_Kanji_Result__maru", 0, 1, 6952),
    ITEM("quiz_v2_kanji", "Wzv2_Quiz_Kanji_Result__maru", 0, 1, 6954),
    ITEM("quiz_v2_kanji", "Wzv2_Quiz_Kanji_Result__maru", 0, 1, 6956),
    ITEM("quiz_v2_kanji", "Wzv2_Quiz_Kanji_Result__maru", 0, 1, 6958),
    ITEM("quiz_v2_kanji", "Wzv2_Quiz_Kanji_Result__batu", 0, 1, 6944),
    ITEM("quiz_v2_kanji", "Wzv2_Quiz_Kanji_Result__batu", 0, 1, 6946),
    ITEM("quiz_v2_kanji", "Wzv2_Quiz_Kanji_Result__batu", 0, 1, 6948),
    ITEM("quiz_v2_kanji", "Wzv2_Quiz_Kanji_Result__batu", 0, 1, 6950),
    ITEM("quiz_v2_kanji", "Wzv2_Quiz_Kanji_Result__batu", 0, 1, 6952),
    ITEM("quiz_v2_kanji", "Wzv2_Quiz_Kanji_Result__batu", 0, 1, 6954),
    ITEM("quiz_v2_kanji", "Wzv2_Quiz_Kanji_Result__batu", 0, 1, 6956),
    ITEM("quiz_v2_kanji", "Wzv2_Quiz_Kanji_Result__batu", 0, 1, 6958),
    ITEM("quiz_v2_kanji", "Wzv2_Quiz_kanji_ResultNumber", 0, 1, 6932),
    ITEM("quiz_v2_kanji", "Wzv2_Quiz_Kanji_Result_Perfect", 0, 1, 6938),
    ITEM("quiz_v2_kanji", "Wzv2_Quiz_kanji_Result_Rank", 0, 1, 6934),
    ITEM("quiz_v2_kanji", "Wzv2_Quiz_kanji_Result_Pos", 0, 1, 6938),
    ITEM("quiz_v2_kanji", "Wzv2_Quiz_kanji_Result_AnswerPos", 0, 1, 6938),
};

// Nine button bases at indices 2 to 10 are followed by nine frames at 11 to 19, so the frame of
// button n is nine places after its base: button 4 uses sprites 6 and 15. The frames at 4988 lie
// in front of the bases at 4996. Adding a button means growing both blocks and the count in row
// 71.
const SpriteGroupItem kRow71Items[] = {
    ITEM("question_picselect", "Wzv3_Quiz_PictureSelect_Base", 0, 1, 4998),
    ITEM("question_picselect", "Wzv3_Quiz_PictureSelect_txt", 0, 1, 4996),
    ITEM("question_picselect", "Wzv3_Quiz_PictureSelect_Button_Base", 0, 1, 4996),
    ITEM("question_picselect", "Wzv3_Quiz_PictureSelect_Button_Base", 0, 1, 4996),
    ITEM("question_picselect", "Wzv3_Quiz_PictureSelect_Button_Base", 0, 1, 4996),
    ITEM("question_picselect", "Wzv3_Quiz_PictureSelect_Button_Base", 0, 1, 4996),
    ITEM("question_picselect", "Wzv3_Quiz_PictureSelect_Button_Base", 0, 1, 4996),
    ITEM("question_picselect", "Wzv3_Quiz_PictureSelect_Button_Base", 0, 1, 4996),
    ITEM("question_picselect", "Wzv3_Quiz_PictureSelect_Button_Base", 0, 1, 4996),
    ITEM("question_picselect", "Wzv3_Quiz_PictureSelect_Button_Base", 0, 1, 4996),
    ITEM("question_picselect", "Wzv3_Quiz_PictureSelect_Button_Base", 0, 1, 4996),
    ITEM("question_picselect", "Wzv3_Quiz_PictureSelect_Button_Waku", 0, 1, 4988),
    ITEM("question_picselect", "Wzv3_Quiz_PictureSelect_Button_Waku", 0, 1, 4988),
    ITEM("question_picselect", "Wzv3_Quiz_PictureSelect_Button_Waku", 0, 1, 4988),
    ITEM("question_picselect", "Wzv3_Quiz_PictureSelect_Button_Waku", 0, 1, 4988),
    ITEM("question_picselect", "Wzv3_Quiz_PictureSelect_Button_Waku", 0, 1, 4988),
    ITEM("question_picselect", "Wzv3_Quiz_PictureSelect_Button_Waku", 0, 1, 4988),
    ITEM("question_picselect", "Wzv3_Quiz_PictureSelect_Button_Waku", 0, 1, 4988),
    ITEM("question_picselect", "Wzv3_Quiz_PictureSelect_Button_Waku", 0, 1, 4988),
    ITEM("question_picselect", "Wzv3_Quiz_PictureSelect_Button_Waku", 0, 1, 4988),
    ITEM("question_picselect", "Wzv3_Quiz_PictureSelect_ButtonEnd", 0, 1, 4988),
};

// Eight buttons at indices 2 to 9 share priority 5000. A ninth item with the same clip, index 10,
// is at 4998 and so lies in front of them. The base at 5040 leaves a wide gap behind the buttons.
const SpriteGroupItem kRow72Items[] = {
    ITEM("question_wordselect", "WordSelect_Base", 0, 1, 5040),
    ITEM("question_wordselect", "WordSelect_Survival_Wait", 0, 1, 5000),
    ITEM("question_wordselect", "WordSelect_Button", 0, 1, 5000),
    ITEM("question_wordselect", "WordSelect_Button", 0, 1, 5000),
    ITEM("question_wordselect", "WordSelect_Button", 0, 1, 5000),
    ITEM("question_wordselect", "WordSelect_Button", 0, 1, 5000),
    ITEM("question_wordselect", "WordSelect_Button", 0, 1, 5000),
    ITEM("question_wordselect", "WordSelect_Button", 0, 1, 5000),
    ITEM("question_wordselect", "WordSelect_Button", 0, 1, 5000),
    ITEM("question_wordselect", "WordSelect_Button", 0, 1, 5000),
    ITEM("question_wordselect", "WordSelect_Button", 0, 1, 4998),
};

// Two blocks of four hold one sprite for each placing: ranks at 3 to 6 and point bases at 7 to 10,
// the bases at 3998 behind the ranks at 3994. The first place has further clips of its own at 11
// to 13, of which the bonus at 3992 is in front.
const SpriteGroupItem kRow75Items[] = {
    ITEM("round_result", "Wzv2_4P_RoundResult_Base", 0, 1, 3996),
    ITEM("round_result", "Wzv2_4P_RoundResult_Title", 0, 1, 3996),
    ITEM("round_result", "Wzv2_4P_RoundResult_Info", 0, 1, 3996),
    ITEM("round_result", "Wzv2_4P_RoundResult_Rank", 0, 1, 3994),
    ITEM("round_result", "Wzv2_4P_RoundResult_Rank", 0, 1, 3994),
    ITEM("round_result", "Wzv2_4P_RoundResult_Rank", 0, 1, 3994),
    ITEM("round_result", "Wzv2_4P_RoundResult_Rank", 0, 1, 3994),
    ITEM("round_result", "Wzv2_4P_RoundResult_RPtBase", 0, 1, 3998),
    ITEM("round_result", "Wzv2_4P_RoundResult_RPtBase", 0, 1, 3998),
    ITEM("round_result", "Wzv2_4P_RoundResult_RPtBase", 0, 1, 3998),
    ITEM("round_result", "Wzv2_4P_RoundResult_RPtBase", 0, 1, 3998),
    ITEM("round_result", "Wzv2_4P_RoundResult_Rank_1st_Base", 0, 1, 3994),
    ITEM("round_result", "Wzv2_4P_RoundResult_Rank_1st", 0, 1, 3994),
    ITEM("round_result", "Wzv2_4P_RoundResult_1stBonus", 0, 1, 3992),
    ITEM("round_result", "Wzv2_4P_RoundResult_Null_RPt", 0, 1, 4000),
    ITEM("round_result", "Wzv3_DoublesRoundResult_Info", 0, 1, 4000),
};

// This and the next single item list cannot be merged into one group, because a group binds all
// its sprites to one chart and one texture, and rows 76 and 77 name different ones.
const SpriteGroupItem kRow76Items[] = {
    ITEM("round_result", "1stInfo_RoundPoint", 0, 1, 3900),
};

// The four player form of the item before it, with the same priority and flags. Only the clip
// differs here; the chart and texture differ in row 77.
const SpriteGroupItem kRow77Items[] = {
    ITEM("round_result", "1stInfo_RoundPoint_4P", 0, 1, 3900),
};

// The result marks of the doubles word board: two circles, two crosses.
const SpriteGroupItem kRow52Items[] = {
    ITEM("quiz_common", "Quiz_Result_Maru", 0, 0, 4920),
    ITEM("quiz_common", "Quiz_Result_Maru", 0, 0, 4920),
    ITEM("quiz_common", "Quiz_Result_Batu", 0, 0, 4920),
    ITEM("quiz_common", "Quiz_Result_Batu", 0, 0, 4920),
};

// ---- the character select's rows (95 the card modes, 97 the guest's boy or girl)
const SpriteGroupItem kRow95Items[] = {
    ITEM("v2_select", "Wzv2_CharaSelect_Bt_M_01", 0, 0, 5002),
    ITEM("v2_select", "Wzv2_CharaSelect_Bt_M_02", 0, 0, 5002),
    ITEM("v2_select", "Wzv2_CharaSelect_Bt_M_03", 0, 0, 5002),
    ITEM("v2_select", "Wzv2_CharaSelect_Bt_M_04", 0, 0, 5002),
    ITEM("v2_select", "Wzv2_CharaSelect_Bt_M_05", 0, 0, 5002),
    ITEM("v2_select", "Wzv2_CharaSelect_Bt_F_01", 0, 0, 5002),
    ITEM("v2_select", "Wzv2_CharaSelect_Bt_F_02", 0, 0, 5002),
    ITEM("v2_select", "Wzv2_CharaSelect_Bt_F_03", 0, 0, 5002),
    ITEM("v2_select", "Wzv2_CharaSelect_Bt_F_04", 0, 0, 5002),
    ITEM("v2_select", "Wzv2_CharaSelect_Bt_F_05", 0, 0, 5002),
    ITEM("v2_select", "Wzv2_CharaSelect_TV", 0, 0, 5006),
    ITEM("v2_select", "Wzv2_CharaSelect_Kettei", 0, 0, 5004),
    ITEM("v2_select", "Wzv2_CharaSelect_NoButton", 0, 0, 5004),
    ITEM("v2_select", "Wzv2_CharaSelect_YesButton", 0, 0, 5004),
    ITEM("v2_select", "Wzv2_CharaSelect_HikitugiText", 0, 0, 4996),
};
// The two choices at 5002 lie in front of the TV at 5006. Both rows of this select screen take
// chart and texture from Wzv2_Select_All, so they differ in their clips and not in their sheet.
const SpriteGroupItem kRow97Items[] = {
    ITEM("v2_select", "Wzv2_CharaSelectNoIC_boy", 0, 0, 5002),
    ITEM("v2_select", "Wzv2_CharaSelectNoIC_garl", 0, 0, 5002),
    ITEM("v2_select", "Wzv2_CharaSelectNoIC_TV", 0, 0, 5006),
};
// The tab window: the window, the tabs training, player data, costume and title, the pair frame; in
// front of the side screens the tabs open over them.
#define TAB_ITEM(name, priority) ITEM("v2_training", "Wzv2_Matching_TabWindow_" name, 0, 0, priority)
// The pair frame at 1990 lies behind the window at 1910 even though it is the last entry: depth
// comes from the priority and not from the place in the list. The tabs at 1900 lie in front of the
// window, with tab n at index n.
const SpriteGroupItem kRow120Items[] = {
    TAB_ITEM("Window", 1910), TAB_ITEM("Tab1", 1900), TAB_ITEM("Tab2", 1900),
    TAB_ITEM("Tab3", 1900),   TAB_ITEM("Tab4", 1900), TAB_ITEM("Pair", 1990),
};
#undef TAB_ITEM

// The training HUD: quiz frame, day and today's markers, level, needed, clear-target frame,
// still needed, ten lamps, an unused sprite, best run, new best, misses notice, the mission,
// set-cleared, level-up, last-level mission panels, current run, course complete, pair level-up
// and count, the pair gauge's target, value and stop marker, the pair member marker.
#define TRAINING_ITEM(name, priority) ITEM("v2_training", "Wzv2_Matching_Training_" name, 0, 0, priority)
// At 1934 a lamp lies in front of the clear-target frame at 1938, on which it would otherwise be
// hidden, and behind the misses notice at 1930.
#define TRAINING_LAMP TRAINING_ITEM("Lamp", 1934)
// The ten lamps fill indices 8 to 17, so lamp n is sprite 8 + n. The unused entry at 18 has to
// stay, since best run is expected at 19 and the entries after it follow on. The mission panels at
// 1920 lie in front of the HUD, and the pair count at 1918 lies in front of its own level-up
// panel. The gauge parts at 30, 31 and 32 step forward from 1944 to 1942 to 1940.
const SpriteGroupItem kRow121Items[] = {
    TRAINING_ITEM("Frame", 1950),
    TRAINING_ITEM("DayQuiz", 1948),
    TRAINING_ITEM("Todays", 1948),
    TRAINING_ITEM("TodaysCount", 1946),
    TRAINING_ITEM("Level", 1940),
    TRAINING_ITEM("Needed", 1940),
    TRAINING_ITEM("Target", 1938),
    TRAINING_ITEM("Still", 1940),
    TRAINING_LAMP,
    TRAINING_LAMP,
    TRAINING_LAMP,
    TRAINING_LAMP,
    TRAINING_LAMP,
    TRAINING_LAMP,
    TRAINING_LAMP,
    TRAINING_LAMP,
    TRAINING_LAMP,
    TRAINING_LAMP,
    TRAINING_ITEM("Unused", 1940),
    TRAINING_ITEM("Best", 1940),
    TRAINING_ITEM("NewBest", 1936),
    TRAINING_ITEM("Misses", 1930),
    TRAINING_ITEM("Mission", 1920),
    TRAINING_ITEM("Cleared", 1920),
    TRAINING_ITEM("LevelUp", 1920),
    TRAINING_ITEM("LastMission", 1920),
    TRAINING_ITEM("Run", 1940),
    TRAINING_ITEM("Complete", 1920),
    TRAINING_ITEM("PairLevelUp", 1920),
    TRAINING_ITEM("PairCount", 1918),
    TRAINING_ITEM("GaugeTarget", 1944),
    TRAINING_ITEM("Gauge", 1942),
    TRAINING_ITEM("GaugeStop", 1940),
    TRAINING_ITEM("Member", 1940),
};
#undef TRAINING_LAMP
#undef TRAINING_ITEM

// Apart from one entry the priorities fall with the index, from 5000 for the TV to 4982 for the
// expiration, so a later item lies in front of an earlier one or level with it. The two card set
// clips at 7 and 8 share 4986. The CardVerUp text at index 10 breaks the run with 3984, which puts
// it in front of everything else in the list.
const SpriteGroupItem kRow122Items[] = {
    ITEM("v2_select", "Wzv2_CardModeSelect_TV", 0, 0, 5000),
    ITEM("v2_select", "Wzv2_CardModeSelect_Guest_Button", 0, 0, 4998),
    ITEM("v2_select", "Wzv2_CardModeSelect_IC_Button", 0, 0, 4996),
    ITEM("v2_select", "Wzv2_CardModeSelect_Password_Button", 0, 0, 4994),
    ITEM("v2_select", "Wzv2_CardModeSelect_Renew_Button", 0, 0, 4992),
    ITEM("v2_select", "Wzv2_CardModeSelect_Reissue_Button", 0, 0, 4990),
    ITEM("v2_select", "Wzv2_CardModeSelect_CancelButton", 0, 0, 4988),
    ITEM("v2_select", "Wzv2_CardModeSelect_IC_Card_Set", 0, 0, 4986),
    ITEM("v2_select", "Wzv2_CardModeSelect_IC_Card_Set_Team", 0, 0, 4986),
    ITEM("v2_select", "Wzv2_CardModeSelect_Credit_Num", 0, 0, 4984),
    ITEM("v2_select", "Wzv2_CardVerUp_Txt", 0, 0, 3984),
    ITEM("v2_select", "Wzv2_CardModeSelect_Expiration", 0, 0, 4982),
};

// Three of the four TV clips are also used by rows 97, 122 and 95, but here they sit together at
// priority 4000. They are equal in depth and start hidden, so this table does not say which would
// cover which if two were shown at once. The credit number at 3984 lies in front of them.
const SpriteGroupItem kRow124Items[] = {
    ITEM("v2_select", "Wzv2_CharaSelectNoIC_TV", 0, 0, 4000),
    ITEM("v2_select", "Wzv2_CardModeSelect_TV", 0, 0, 4000),
    ITEM("v2_select", "Wzv2_ModeSelect_TV", 0, 0, 4000),
    ITEM("v2_select", "Wzv2_CharaSelect_TV", 0, 0, 4000),
    ITEM("v2_select", "Wzv2_CardModeSelect_Credit_Num", 0, 0, 3984),
};

// Six buttons at indices 2 to 7 lie just in front of the frame at 4980. The two covers and the
// blank frame at 4970 lie over the buttons, and the partner clip at 4968 lies over the covers.
// Index 1 is at the frame's own priority.
const SpriteGroupItem kRow125Items[] = {
    ITEM("training_doubles", "Wzv3_Doubles_Training_Frame", 0, 0, 4980),
    ITEM("training_doubles", "Wzv3_Quiz_DoublesWin_Pos", 0, 0, 4980),
    ITEM("training_doubles", "Wzv3_Doubles_Training_Button", 0, 0, 4978),
    ITEM("training_doubles", "Wzv3_Doubles_Training_Button", 0, 0, 4978),
    ITEM("training_doubles", "Wzv3_Doubles_Training_Button", 0, 0, 4978),
    ITEM("training_doubles", "Wzv3_Doubles_Training_Button", 0, 0, 4978),
    ITEM("training_doubles", "Wzv3_Doubles_Training_Button", 0, 0, 4978),
    ITEM("training_doubles", "Wzv3_Doubles_Training_Button", 0, 0, 4978),
    ITEM("training_doubles", "Wzv3_Doubles_Tatou_WinCove_A", 0, 0, 4970),
    ITEM("training_doubles", "Wzv3_Doubles_Tatou_WinCove_B", 0, 0, 4970),
    ITEM("training_doubles", "Wzv3_Quiz_Training_Anaume_BlankFrame", 0, 0, 4970),
    ITEM("training_doubles", "Wzv3_Quiz_Training_PartnerAnswering", 0, 0, 4968),
};

// The doubles stacking board: answering, the stacks' blocks and marks, the result.
#define TUMI(suffix, priority) ITEM("quiz_pair_tsumikasane", "Quiz_Doubles_Tumi_" suffix, 0, 0, priority)
// The screen addresses 85 sprites by position, so blocks must keep their length. The ten answer
// buttons are 3 to 12 and the turn-end button 13; the inactive blocks begin at 21, the circles end
// at 70, the crosses are 71 to 74 and Pos_Result closes the list at 84. Marks at 4980 lie in front
// of the blocks at 5000. Two items share each source line, so line k of the list holds indices 2k
// and 2k + 1.
const SpriteGroupItem kRow126Items[] = {
    TUMI("Base_01", 6000),        TUMI("Pos_Button", 6000),
    TUMI("Base_02", 6000),        TUMI("Button", 5000),
    TUMI("Button", 5000),         TUMI("Button", 5000),
    TUMI("Button", 5000),         TUMI("Button", 5000),
    TUMI("Button", 5000),         TUMI("Button", 5000),
    TUMI("Button", 5000),         TUMI("Button", 5000),
    TUMI("Button", 5000),         ITEM("quiz_pair_tsumikasane", "Quiz_Tatou_Finish", 0, 0, 5000), // the turn-end button
    TUMI("Cover", 4000),          TUMI("Turn", 7002),
    TUMI("TurnAnnounce", 3998),   TUMI("TotyuKeika", 3998),
    TUMI("Base_03", 6000),        TUMI("CountNumber", 4000),
    TUMI("CountNumber", 4000),    TUMI("InactiveButton", 5000),
    TUMI("InactiveButton", 5000), TUMI("InactiveButton", 5000),
    TUMI("InactiveButton", 5000), TUMI("InactiveButton", 5000),
    TUMI("InactiveButton", 5000), TUMI("InactiveButton", 5000),
    TUMI("InactiveButton", 5000), TUMI("InactiveButton", 5000),
    TUMI("InactiveButton", 5000), TUMI("InactiveButton", 5000),
    TUMI("InactiveButton", 5000), TUMI("InactiveButton", 5000),
    TUMI("InactiveButton", 5000), TUMI("InactiveButton", 5000),
    TUMI("InactiveButton", 5000), TUMI("InactiveButton", 5000),
    TUMI("InactiveButton", 5000), TUMI("InactiveButton", 5000),
    TUMI("InactiveButton", 5000), TUMI("InactiveButton", 5000),
    TUMI("InactiveButton", 5000), TUMI("InactiveButton", 5000),
    TUMI("InactiveButton", 5000), TUMI("InactiveButton", 5000),
    TUMI("InactiveButton", 5000), TUMI("InactiveButton", 5000),
    TUMI("InactiveButton", 5000), TUMI("InactiveButton", 5000),
    TUMI("InactiveButton", 5000), TUMI("maru", 4980),
    TUMI("maru", 4980),           TUMI("maru", 4980),
    TUMI("maru", 4980),           TUMI("maru", 4980),
    TUMI("maru", 4980),           TUMI("maru", 4980),
    TUMI("maru", 4980),           TUMI("maru", 4980),
    TUMI("maru", 4980),           TUMI("maru", 4980),
    TUMI("maru", 4980),           TUMI("maru", 4980),
    TUMI("maru", 4980),           TUMI("maru", 4980),
    TUMI("maru", 4980),           TUMI("maru", 4980),
    TUMI("maru", 4980),           TUMI("maru", 4980),
    TUMI("maru", 4980),           TUMI("batu", 4980),
    TUMI("batu", 4980),           TUMI("batu", 4980),
    TUMI("batu", 4980),           TUMI("WinEfect", 5000),
    TUMI("ResultSign", 4000),     TUMI("Text_GREAT", 5000),
    TUMI("ResultNumber", 4000),   TUMI("ResultNumber", 4000),
    TUMI("BonusPt", 4020),        TUMI("BonusPt", 4020),
    TUMI("Answer", 5010),         TUMI("Answer", 5010),
    TUMI("Pos_Result", 5000),
};
#undef TUMI

// The cover at 5980 lies in front of the base at 6000, which it has to do to hide it. The gap of
// 20 leaves room for content drawn between the two.
const SpriteGroupItem kRow128Items[] = {
    ITEM("quiz_pair_visual", "Wzv3_Quiz_kanjiVisual_Base", 0, 0, 6000),
    ITEM("quiz_pair_visual", "Wzv3_Quiz_kanjiVisual_Cover01", 0, 0, 5980),
};

// Four bars are built in layers of four sprites each: bar n has its body at 6 + n, credits at 10 +
// n, bonus at 14 + n and darkening at 18 + n. For bar 2 these are sprites 8, 12, 16 and 20 with
// priorities 5000, 4998, 4996 and 4994, so the darkening lies over all the other parts of its bar.
// The Yes and No buttons at 23 and 24 lie in front of their window at 22.
const SpriteGroupItem kRow140Items[] = {
    ITEM("continue_doubles", "Wzv3_Continue_Doubles_4P_Title", 0, 0, 5000),
    ITEM("continue_doubles", "Wzv3_Continue_Doubles_4P_Title_Doubles", 0, 0, 5000),
    ITEM("continue_doubles", "Wzv3_Continue_Doubles_4P_Title_4P", 0, 0, 5000),
    ITEM("continue_doubles", "Wzv3_Continue_Doubles_KojinJuni", 0, 0, 5000),
    ITEM("continue_doubles", "Wzv3_Continue_Doubles_4P_Message_01", 0, 0, 5000),
    ITEM("continue_doubles", "Wzv3_Continue_Doubles_4P_Bar_Pos", 0, 0, 5000),
    ITEM("continue_doubles", "Wzv3_Continue_Doubles_4P_Bar", 0, 0, 5000),
    ITEM("continue_doubles", "Wzv3_Continue_Doubles_4P_Bar", 0, 0, 5000),
    ITEM("continue_doubles", "Wzv3_Continue_Doubles_4P_Bar", 0, 0, 5000),
    ITEM("continue_doubles", "Wzv3_Continue_Doubles_4P_Bar", 0, 0, 5000),
    ITEM("continue_doubles", "Wzv3_Continue_Doubles_4P_Bar_Credits", 0, 0, 4998),
    ITEM("continue_doubles", "Wzv3_Continue_Doubles_4P_Bar_Credits", 0, 0, 4998),
    ITEM("continue_doubles", "Wzv3_Continue_Doubles_4P_Bar_Credits", 0, 0, 4998),
    ITEM("continue_doubles", "Wzv3_Continue_Doubles_4P_Bar_Credits", 0, 0, 4998),
    ITEM("continue_doubles", "Wzv3_Continue_Doubles_4P_Bar_Bonus", 0, 0, 4996),
    ITEM("continue_doubles", "Wzv3_Continue_Doubles_4P_Bar_Bonus", 0, 0, 4996),
    ITEM("continue_doubles", "Wzv3_Continue_Doubles_4P_Bar_Bonus", 0, 0, 4996),
    ITEM("continue_doubles", "Wzv3_Continue_Doubles_4P_Bar_Bonus", 0, 0, 4996),
    ITEM("continue_doubles", "Wzv3_Continue_Doubles_4P_Bar_Darker", 0, 0, 4994),
    ITEM("continue_doubles", "Wzv3_Continue_Doubles_4P_Bar_Darker", 0, 0, 4994),
    ITEM("continue_doubles", "Wzv3_Continue_Doubles_4P_Bar_Darker", 0, 0, 4994),
    ITEM("continue_doubles", "Wzv3_Continue_Doubles_4P_Bar_Darker", 0, 0, 4994),
    ITEM("continue_doubles", "Wzv3_Continue_Doubles_4P_Window", 0, 0, 5000),
    ITEM("continue_doubles", "Wzv3_Continue_Doubles_4P_Button_Yes", 0, 0, 4998),
    ITEM("continue_doubles", "Wzv3_Continue_Doubles_4P_Button_No", 0, 0, 4998),
    ITEM("continue_doubles", "Wzv3_Continue_Doubles_4P_Continue_Ballon", 0, 0, 4992),
    ITEM("continue_doubles", "Wzv3_Continue_Doubles_4P_Bonus_Effect", 0, 0, 4994),
    ITEM("continue_doubles", "Wzv3_Continue_Doubles_4P_Timer", 0, 0, 4994),
    ITEM("continue_doubles", "Wzv3_Continue_Doubles_4P_InfoS", 0, 0, 4994),
    ITEM("continue_doubles", "Wzv3_Continue_Doubles_4P_InfoD", 0, 0, 4994),
};

// The ranking display manager's three layouts: every item hidden, drawn, not looping, speed 1.0,
// the cell animation "v2_ranking/PXA/Wzv2_Ranking_" + its name.
#define RANKING_ITEM(name, priority) ITEM("v2_ranking", "Wzv2_Ranking_" name, 0, 0, priority)
// The helpers below hand on the name and the priority and not a finished item, because an expanded
// item contains commas that would be taken as separate macro arguments. Both copies get the same
// clip and depth, so only their index tells them apart.
#define RANKING_ITEMS2(name, priority) RANKING_ITEM(name, priority), RANKING_ITEM(name, priority)
// Two copies plus one. A block made this way takes three consecutive indices, which matters when
// working out where the following items start.
#define RANKING_ITEMS3(name, priority) RANKING_ITEMS2(name, priority), RANKING_ITEM(name, priority)
// Two pairs, so four consecutive indices with the same clip and priority.
#define RANKING_ITEMS4(name, priority) RANKING_ITEMS2(name, priority), RANKING_ITEMS2(name, priority)
// 4 + 4 + 2 copies make ten. Lists built from these blocks are far longer than they look: the pair
// ranking's list has thirteen items before its nine blocks of ten, 13 + 90 = 103, the count row
// 143 must state.
#define RANKING_ITEMS10(name, priority)                                                                                \
    RANKING_ITEMS4(name, priority), RANKING_ITEMS4(name, priority), RANKING_ITEMS2(name, priority)
// The weekly pro result's pages.
const SpriteGroupItem kRow141Items[] = {
    RANKING_ITEM("Pro_title", 5000),
    RANKING_ITEM("UpDate_Text", 5000),
    RANKING_ITEM("UpDate_Year", 5000),
    RANKING_ITEMS2("UpDate_Day", 5000),
    RANKING_ITEM("UpDate_Pos", 5000),
    RANKING_ITEM("Pro_OrderTiTle", 5000),
    RANKING_ITEM("Pro_Rank_Week", 5000),
    RANKING_ITEMS2("Pro_Num_Year", 4980),
    RANKING_ITEMS4("Pro_Num_Month_Day", 4980),
    RANKING_ITEM("Pro_BaseTile_Position", 5000),
    RANKING_ITEMS10("Pro_BaseTile", 6000),
    RANKING_ITEM("Pro_MVP_Count", 5000),
    RANKING_ITEMS10("Pro_Normal_Base_ClassNum", 5000),
    RANKING_ITEMS10("Pro_WinCount_Num", 5000),
    RANKING_ITEMS10("Pro_Quiz_Power", 5000),
    RANKING_ITEMS10("Pro_Face_Eye", 5000),
    RANKING_ITEMS10("Pro_Icon", 4994),
};

// The rookie step.
const SpriteGroupItem kRow142Items[] = {
    RANKING_ITEM("Pro_OrderTiTle", 5000),       RANKING_ITEM("Pro_Rank_Week", 5000),
    RANKING_ITEMS2("Pro_Num_Year", 4980),       RANKING_ITEMS4("Pro_Num_Month_Day", 4980),
    RANKING_ITEM("Rookie_Base_Position", 5000), RANKING_ITEMS3("Rookie_Base", 6000),
    RANKING_ITEMS3("Rookie_Quiz_Power", 5000),  RANKING_ITEMS3("Rookie_Face", 5000),
    RANKING_ITEMS3("Rookie_Class", 5000),       RANKING_ITEMS3("Class_Count", 5000),
    RANKING_ITEMS3("Rookie_New_Arrow", 4994),
};

// The pair ranking's pages.
const SpriteGroupItem kRow143Items[] = {
    RANKING_ITEM("Dubles_Title", 5000),
    RANKING_ITEM("Pro_Rank_Week", 5000),
    RANKING_ITEM("Num_Year", 4980),
    RANKING_ITEMS2("Num_Month_Big", 4980),
    RANKING_ITEM("Num_Year", 4980),
    RANKING_ITEMS2("Num_Month_Big", 4980),
    RANKING_ITEM("Num_Year", 4980),
    RANKING_ITEMS2("Num_Month_Big", 4980),
    RANKING_ITEM("Pro_OrderTiTle", 5000),
    RANKING_ITEM("Doubles_Base_Position", 5000),
    RANKING_ITEMS10("Doubles_Base", 6000),
    RANKING_ITEMS10("Doubles_Ranking", 4998),
    RANKING_ITEMS10("Rookie_Face", 4980),
    RANKING_ITEMS10("Rookie_Face", 4990),
    RANKING_ITEMS10("Doubles_New_Arrow", 4970),
    RANKING_ITEMS10("Doubles_ClassName", 4996),
    RANKING_ITEMS10("Doubles_Class", 4994),
    RANKING_ITEMS10("Doubles_Lv", 4994),
    RANKING_ITEMS10("Doubles_WinCount_Num", 4992),
};
#undef RANKING_ITEMS10
#undef RANKING_ITEMS4
#undef RANKING_ITEMS3
#undef RANKING_ITEMS2
#undef RANKING_ITEM

// The short total result (row 144): sprite 0 the window holding the places of the texts, plates and
// page buttons; 1 the rank; 2, 4 experience and its gain; 3, 5 quiz power and its gain; 6-9 the
// league's result code, master count, league and forecast; 10-13 the window's frames.
const SpriteGroupItem kRow144Items[] = {
    ITEM("totalresult_st", "TotalResult_Short_Window", 0, 0, 5000),
    ITEM("totalresult_st", "TotalResult_Short_AnswerRank", 0, 0, 4998),
    ITEM("totalresult_st", "TotalResult_Short_Gold_Total", 0, 0, 4998),
    ITEM("totalresult_st", "TotalResult_Short_QuizPower_Total", 0, 0, 4998),
    ITEM("totalresult_st", "TotalResult_Short_Get_Gold", 0, 0, 4996),
    ITEM("totalresult_st", "TotalResult_Short_Get_QuizPower", 0, 0, 4996),
    ITEM("totalresult_st", "TotalResult_Short_Order", 0, 0, 4998),
    ITEM("totalresult_st", "TotalResult_Short_LeagueMaster", 0, 0, 4998),
    ITEM("totalresult_st", "TotalResult_Short_League_Icon", 0, 0, 4998),
    ITEM("totalresult_st", "TotalResult_Short_League_Yosou", 0, 0, 4998),
    ITEM("totalresult_st", "TotalResult_Short_Frame_Item", 0, 0, 4999),
    ITEM("totalresult_st", "TotalResult_Short_Frame_Title", 0, 0, 4999),
    ITEM("totalresult_st", "TotalResult_Short_Frame_Weekly", 0, 0, 4999),
    ITEM("totalresult_st", "TotalResult_Short_Frame_League", 0, 0, 4999),
};
// The pro-ranking challenge panel (row 145): the window and the event result's parts it keeps.
const SpriteGroupItem kRow145Items[] = {
    ITEM("proranking_challenge", "Event_TotalResult_Window", 0, 0, 5000),
    ITEM("proranking_challenge", "Event_TotalResult_Grade", 0, 0, 4998),
    ITEM("proranking_challenge", "Event_TotalResult_QuizPower_Total", 0, 0, 4998),
    ITEM("proranking_challenge", "Event_TotalResult_Get_QuizPower", 0, 0, 4998),
    ITEM("proranking_challenge", "Event_TotalResult_Get_QuizPower", 0, 0, 4998),
    ITEM("proranking_challenge", "Event_TotalResult_Ev_Floor", 0, 0, 4998),
    ITEM("proranking_challenge", "Event_TotalResult_Ev_WinCount", 0, 0, 4998),
    ITEM("proranking_challenge", "Event_TotalResult_Ev_WinParcent", 0, 0, 4998),
    ITEM("proranking_challenge", "Event_TotalResult_Ev_Ranking", 0, 0, 4998),
    ITEM("proranking_challenge", "Event_TotalResult_EvTotal_Floor", 0, 0, 4998),
    ITEM("proranking_challenge", "Event_TotalResult_EvTotal_WinCount", 0, 0, 4998),
    ITEM("proranking_challenge", "Event_TotalResult_EvTotal_WinParcent", 0, 0, 4998),
};
// The window at 6000 is the backing for the eight other items, which share 5980. The three
// balloons at indices 3 to 5 and the three messages at 6 to 8 have no depth order of their own in
// the table.
const SpriteGroupItem kRow146Items[] = {
    ITEM("proranking_weeklyresult", "Wzv3_WPR_Result_Info_Window", 0, 0, 6000),
    ITEM("proranking_weeklyresult", "Wzv3_WPRRI_Total_Counter", 0, 0, 5980),
    ITEM("proranking_weeklyresult", "Wzv3_WPRRI_Rank_Counter", 0, 0, 5980),
    ITEM("proranking_weeklyresult", "Wzv3_RI_Balloon_player", 0, 0, 5980),
    ITEM("proranking_weeklyresult", "Wzv3_RI_Balloon_top20", 0, 0, 5980),
    ITEM("proranking_weeklyresult", "Wzv3_RI_Balloon_top60", 0, 0, 5980),
    ITEM("proranking_weeklyresult", "Wzv3_Bonus_Message_01", 0, 0, 5980),
    ITEM("proranking_weeklyresult", "Wzv3_Bonus_Message_02", 0, 0, 5980),
    ITEM("proranking_weeklyresult", "Wzv3_Bonus_Message_03", 0, 0, 5980),
};
// The plate clip is used seven times at three depths: index 1 at 3002, 2 to 4 at 3000 and 5 to 7
// at 2998, so the last three lie furthest forward. The two numbers at 8 and 9 are at 3000, the
// same depth as the middle plates and behind the front ones.
const SpriteGroupItem kRow8Items[] = {
    ITEM("vs_event_result", "Result_Title", 0, 0, 3002),
    ITEM("vs_event_result", "Result_DetailsPlate", 0, 0, 3002),
    ITEM("vs_event_result", "Result_DetailsPlate", 0, 0, 3000),
    ITEM("vs_event_result", "Result_DetailsPlate", 0, 0, 3000),
    ITEM("vs_event_result", "Result_DetailsPlate", 0, 0, 3000),
    ITEM("vs_event_result", "Result_DetailsPlate", 0, 0, 2998),
    ITEM("vs_event_result", "Result_DetailsPlate", 0, 0, 2998),
    ITEM("vs_event_result", "Result_DetailsPlate", 0, 0, 2998),
    ITEM("vs_event_result", "Result_Number", 0, 0, 3000),
    ITEM("vs_event_result", "Result_Number", 0, 0, 3000),
    ITEM("vs_event_result", "Result_Tosenbo_bounus", 0, 0, 3000),
};

// The large and the small penalty clips come first and the small one's Pos clip last, the same
// order that rows 57 and 64 use for their penalties. All three loop and start hidden.
const SpriteGroupItem kRow129Items[] = {
    ITEM("quiz_pair_visual", "Wzv3_Quiz_FlashingPenalty_large", 0, 1, 4004),
    ITEM("quiz_pair_visual", "Wzv3_Quiz_FlashingPenalty_Small", 0, 1, 4004),
    ITEM("quiz_pair_visual", "Wzv3_Quiz_FlashingPenalty_Small_Pos", 0, 1, 4004),
};
// The first fourteen items, the gauges, periods and bombs, start shown; from index 14 on they
// start hidden. The rival's gauge parts at 8 to 11 repeat the own parts at 4 to 7 with the same
// priorities, so adding 4 to an own gauge index gives the rival's. The point cards are not in that
// pattern: 22 is the rival's second, 23 the rival's first, 24 the own first and 25 the own second.
// The covers at 8000 are the rearmost items.
const SpriteGroupItem kRow30Items[] = {
    ITEM("quiz_explosion", "Wz_Quiz_Explosion_GaugeBase", 1, 1, 4998),
    ITEM("quiz_explosion", "Wz_Quiz_Explotion_Fire", 1, 1, 4984),
    ITEM("quiz_explosion", "Wz_Quiz_Explosion_Period_01", 1, 1, 4994),
    ITEM("quiz_explosion", "Wz_Quiz_Explosion_Period_02", 1, 1, 4994),
    ITEM("quiz_explosion", "Wz_Quiz_Explosion_MyGauge", 1, 1, 4990),
    ITEM("quiz_explosion", "Wz_Quiz_Explosion_MyGauge_Add", 1, 1, 4988),
    ITEM("quiz_explosion", "Wz_Quiz_Explosion_MyGauge_Gensyou", 1, 1, 4994),
    ITEM("quiz_explosion", "Wz_Quiz_Explosion_MyGauge_Gensyou_Add", 1, 1, 4992),
    ITEM("quiz_explosion", "Wz_Quiz_Explosion_RivalGauge", 1, 1, 4990),
    ITEM("quiz_explosion", "Wz_Quiz_Explosion_RivalGauge_Add", 1, 1, 4988),
    ITEM("quiz_explosion", "Wz_Quiz_Explosion_RivalGauge_Gensyou", 1, 1, 4994),
    ITEM("quiz_explosion", "Wz_Quiz_Explosion_RivalGauge_Gensyou_Add", 1, 1, 4992),
    ITEM("quiz_explosion", "Wz_Quiz_Explosion_MyBomb", 1, 1, 4984),
    ITEM("quiz_explosion", "Wz_Quiz_Explosion_RivalMyBomb", 1, 1, 4984),
    ITEM("quiz_explosion", "Wz_Quiz_Explosion_DangerFlash", 0, 1, 4986),
    ITEM("quiz_explosion", "Wz_Quiz_Explosion_DangerFlash", 0, 1, 4986),
    ITEM("quiz_explosion", "Wz_Quiz_Explosion_MyInactiveCover", 0, 1, 8000),
    ITEM("quiz_explosion", "Wz_Quiz_Explosion_RivalInactiveCover", 0, 1, 8000),
    ITEM("quiz_explosion", "Wz_Quiz_Explosion_MyPinchCover", 0, 1, 8000),
    ITEM("quiz_explosion", "Wz_Quiz_Explosion_RivalPinchCover", 0, 1, 8000),
    ITEM("quiz_explosion", "Wz_Quiz_Explosion_Chance", 0, 1, 4986),
    ITEM("quiz_explosion", "Wz_Quiz_Explosion_Pinch", 0, 1, 4986),
    ITEM("quiz_explosion", "Wz_Quiz_Explosion_RivalPointCard_02", 0, 1, 4960),
    ITEM("quiz_explosion", "Wz_Quiz_Explosion_RivalPointCard_01", 0, 1, 4960),
    ITEM("quiz_explosion", "Wz_Quiz_Explosion_MyPointCard_01", 0, 1, 4960),
    ITEM("quiz_explosion", "Wz_Quiz_Explosion_MyPointCard_02", 0, 1, 4960),
    ITEM("quiz_explosion", "Wz_Quiz_Explosion_MyBakuhaPenalty", 0, 1, 4986),
    ITEM("quiz_explosion", "Wz_Quiz_Explosion_RivalBakuhaPenalty", 0, 1, 4986),
};
// A second group over the chart and texture of row 30. Being a group of its own, its four numbers
// can be enabled, updated and drawn apart from the gauges. They start shown, as the gauges do, and
// at 5000 they lie just behind the gauge base at 4998.
const SpriteGroupItem kRow31Items[] = {
    ITEM("quiz_explosion", "Wz_Quiz_Explosion_Number", 1, 1, 5000),
    ITEM("quiz_explosion", "Wz_Quiz_Explosion_Number", 1, 1, 5000),
    ITEM("quiz_explosion", "Wz_Quiz_Explosion_Number", 1, 1, 5000),
    ITEM("quiz_explosion", "Wz_Quiz_Explosion_Number", 1, 1, 5000),
};
// The card's 8000 puts it well behind the scoreboard at 5000, whatever their order in the list.
// Both loop once they are shown.
const SpriteGroupItem kRow45Items[] = {
    ITEM("quiz_pair_amanojaku", "Wzv3_Quiz_Doubles_Amanojaku_Scoreboard", 0, 1, 5000),
    ITEM("quiz_pair_amanojaku", "Wzv3_Quiz_Doubles_Amanojaku_Card", 0, 1, 8000),
};
// The penalties of row 55's quiz, kept as a separate row over the same chart and texture so that a
// screen can create them without the quiz's own sixteen sprites.
const SpriteGroupItem kRow57Items[] = {
    ITEM("quiz_v2_hayaoshi", "Wzv2_Quiz_Hayaoshi4P_Penalty_Lage", 0, 1, 4004),
    ITEM("quiz_v2_hayaoshi", "Wzv2_Quiz_Hayaoshi4P_Penalty_Small", 0, 1, 4004),
    ITEM("quiz_v2_hayaoshi", "Wzv2_Quiz_Hayaoshi4P_Penalty_Small_Pos", 0, 1, 4004),
};
// The three texts at indices 0 to 2 share 3988 and lie in front of the ranking at 3998, which in
// turn lies in front of its base at 4000.
const SpriteGroupItem kRow58Items[] = {
    ITEM("v2_tablestar", "Wzv2_GyakutenRound_Soudori", 0, 1, 3988),
    ITEM("v2_tablestar", "Wzv2_GyakutenRound_Yamawake", 0, 1, 3988),
    ITEM("v2_tablestar", "Wzv2_GyakutenRound_Bosyu", 0, 1, 3988),
    ITEM("v2_tablestar", "Wzv2_GyakutenRound_Ranking", 0, 1, 3998),
    ITEM("v2_tablestar", "Wzv2_GyakutenRound_RankingBase", 0, 1, 4000),
};
// Uses row 60's chart and texture. Its two displays at 5990 and 5992 lie in front of the items of
// row 60, whose foremost priority is 5998, so they cover that board when both groups are shown.
const SpriteGroupItem kRow61Items[] = {
    ITEM("quiz_v2_pressure", "Quiz_Tengoku_CardChallenge", 0, 1, 5990),
    ITEM("quiz_v2_pressure", "Quiz_Tengoku_PtKakutoku", 0, 1, 5992),
    ITEM("quiz_v2_pressure", "Quiz_Tengoku__Pos_CardChallenge", 0, 1, 6000),
    ITEM("quiz_v2_pressure", "Quiz_Tengoku_Quiz_TokutenGuide", 0, 1, 6000),
};
// Same order, flags and priority as row 57, but with the card dash group's own clips. Code that
// handles penalties by index can therefore treat both rows alike.
const SpriteGroupItem kRow64Items[] = {
    ITEM("quiz_v2_carddash", "Wzv2_Quiz_CardDash4P_Penalty_Lage", 0, 1, 4004),
    ITEM("quiz_v2_carddash", "Wzv2_Quiz_CardDash4P_Penalty_Small", 0, 1, 4004),
    ITEM("quiz_v2_carddash", "Wzv2_Quiz_CardDash4P_Penalty_Small_Pos", 0, 1, 4004),
};
// Blocks by index: five blank frames at 1 to 5, six buttons at 6 to 11, two button position items
// at 12 and 13 and six answer marks at 14 to 19. The blank frames at 4980 lie in front of the
// buttons at 4998. There are five frames but six of each of the other two, so one index offset
// does not serve all three blocks.
const SpriteGroupItem kRow73Items[] = {
    ITEM("question_anaume", "Wzv3_Quiz_Anaume_W_AnswerBase", 0, 1, 5000),
    ITEM("question_anaume", "Wzv3_Quiz_Anaume_BlankFrame", 0, 1, 4980),
    ITEM("question_anaume", "Wzv3_Quiz_Anaume_BlankFrame", 0, 1, 4980),
    ITEM("question_anaume", "Wzv3_Quiz_Anaume_BlankFrame", 0, 1, 4980),
    ITEM("question_anaume", "Wzv3_Quiz_Anaume_BlankFrame", 0, 1, 4980),
    ITEM("question_anaume", "Wzv3_Quiz_Anaume_BlankFrame", 0, 1, 4980),
    ITEM("question_anaume", "Wzv3_Quiz_Anaume_Button", 0, 1, 4998),
    ITEM("question_anaume", "Wzv3_Quiz_Anaume_Button", 0, 1, 4998),
    ITEM("question_anaume", "Wzv3_Quiz_Anaume_Button", 0, 1, 4998),
    ITEM("question_anaume", "Wzv3_Quiz_Anaume_Button", 0, 1, 4998),
    ITEM("question_anaume", "Wzv3_Quiz_Anaume_Button", 0, 1, 4998),
    ITEM("question_anaume", "Wzv3_Quiz_Anaume_Button", 0, 1, 4998),
    ITEM("question_anaume", "Wzv3_Quiz_Anaume_Pos_Button", 0, 1, 5000),
    ITEM("question_anaume", "Wzv3_Quiz_Anaume_Pos_Button", 0, 1, 5000),
    ITEM("question_anaume", "Wzv3_Quiz_Anaume_AnswerMark", 0, 1, 5000),
    ITEM("question_anaume", "Wzv3_Quiz_Anaume_AnswerMark", 0, 1, 5000),
    ITEM("question_anaume", "Wzv3_Quiz_Anaume_AnswerMark", 0, 1, 5000),
    ITEM("question_anaume", "Wzv3_Quiz_Anaume_AnswerMark", 0, 1, 5000),
    ITEM("question_anaume", "Wzv3_Quiz_Anaume_AnswerMark", 0, 1, 5000),
    ITEM("question_anaume", "Wzv3_Quiz_Anaume_AnswerMark", 0, 1, 5000),
};

// The press race's flashes: 0 the own press, 1 the rival's (shown once each).
// The answer right passing across: to the rival (left to right), to the own player (right to left).
const SpriteGroupItem kRow19Items[] = {
    ITEM("quiz_common", "Quiz_2ndChance_LtoR", 0, 0, 3000),
    ITEM("quiz_common", "Quiz_2ndChance_RtoL", 0, 0, 3000),
};
// The buzzer quiz's buzzer panel (row 27), hidden until the question's intro shows it.
const SpriteGroupItem kRow27Items[] = {
    ITEM("quiz_hayaoshi", "Quiz_Hayaoshi_Hayaoshi", 0, 0, 3000),
};
// Index 0 is the Self clip and index 1 the Rival clip. Neither loops and both start hidden. At
// priority 3000 they lie in front of the quiz screen's gauges and marks in the 3900 to 5000 range.
const SpriteGroupItem kRow20Items[] = {
    ITEM("quiz_common", "Wzv2_Quiz_Zishin_Self", 0, 0, 3000),
    ITEM("quiz_common", "Wzv2_Quiz_Zishin_Rival", 0, 0, 3000),
};
// The card grab's dealt card: base, mark, body, current number, the deck of four, a spare part.
const SpriteGroupItem kRow37Items[] = {
    ITEM("quiz_carddash_card", "Wzv2_Quiz_CardDash4P_Card_Base", 0, 1, 5010),
    ITEM("quiz_carddash_card", "Wzv2_Quiz_CardDash4P_Card_Mark", 0, 1, 4990),
    ITEM("quiz_carddash_card", "Wzv2_Quiz_CardDash4P_Card_Body", 0, 1, 5000),
    ITEM("quiz_carddash_card", "Wzv2_Quiz_CardDash4P_Card_Number", 0, 1, 4996),
    ITEM("quiz_carddash_card", "Wzv2_Quiz_CardDash4P_Card_Deck", 0, 1, 5002),
    ITEM("quiz_carddash_card", "Wzv2_Quiz_CardDash4P_Card_Deck", 0, 1, 5004),
    ITEM("quiz_carddash_card", "Wzv2_Quiz_CardDash4P_Card_Deck", 0, 1, 5006),
    ITEM("quiz_carddash_card", "Wzv2_Quiz_CardDash4P_Card_Deck", 0, 1, 5008),
    UNNAMED("quiz_carddash_card"),
};

// The common quiz screen's groups (its display slot manager builds them); items hidden, once.
// The four-choice panel: frame, overlay, the three-choice form's frame and overlay, the buttons
// of choices 0-3 (the panel places them).
const SpriteGroupItem kRow38Items[] = {
    ITEM("question_yontaku", "Quiz_4taku_Win_Base", 0, 0, 4970),
    ITEM("question_yontaku", "Quiz_4taku_Win_Cover", 0, 0, 4958),
    ITEM("question_yontaku", "Quiz_4taku_Win_Base_3taku", 0, 0, 4970),
    ITEM("question_yontaku", "Quiz_4taku_Win_Cover_3taku", 0, 0, 4958),
    ITEM("question_yontaku", "Quiz_4taku_Button", 0, 0, 4960),
    ITEM("question_yontaku", "Quiz_4taku_Button", 0, 0, 4960),
    ITEM("question_yontaku", "Quiz_4taku_Button", 0, 0, 4960),
    ITEM("question_yontaku", "Quiz_4taku_Button", 0, 0, 4960),
};
// The multiple-answer panel's standard layout. No list gives this row's clips: these names are
// ours, one item for each sprite the panel addresses (the frame, the slot places of eight and of
// ten choices, the result plate, the input guide, the selections-left counter, the ten choice
// buttons, the decide button). The slot places start shown: the panel reads their elements as it
// is built.
#define TATOU_PANEL(suffix, visible, priority) ITEM("quiz_tatou", "Quiz_Tatou_Panel_" suffix, visible, 1, priority)
// Choice n has its button at index 6 + n, which gives 6 to 15 for the ten choices and leaves 16
// for the decide button. Only the two slot place items at 1 and 2 start shown. At 6012 they lie
// behind the frame at 6010, which lies behind the other parts from 6006 down to 6000.
const SpriteGroupItem kRow40Items[] = {
    TATOU_PANEL("Frame", 0, 6010),  TATOU_PANEL("Pos8", 1, 6012),   TATOU_PANEL("Pos10", 1, 6012),
    TATOU_PANEL("Result", 0, 6006), TATOU_PANEL("Guide", 0, 6004),  TATOU_PANEL("Rest", 0, 6000),
    TATOU_PANEL("Button", 0, 6000), TATOU_PANEL("Button", 0, 6000), TATOU_PANEL("Button", 0, 6000),
    TATOU_PANEL("Button", 0, 6000), TATOU_PANEL("Button", 0, 6000), TATOU_PANEL("Button", 0, 6000),
    TATOU_PANEL("Button", 0, 6000), TATOU_PANEL("Button", 0, 6000), TATOU_PANEL("Button", 0, 6000),
    TATOU_PANEL("Button", 0, 6000), TATOU_PANEL("Decide", 0, 6000),
};
#undef TATOU_PANEL
// The dictionary typing panel (row 48). No list gives this row's clips: the names of its
// four keys are ours; its other sprites (the board, the cover, the cursors, the flashes, the boxes)
// make no animation.
#define TYPING_SPARE UNNAMED("question_typing_d")
// The # turns the argument into text, so TYPING_KEY(2) gives the clip Quiz_TypingD_Key2. It takes
// the argument as written and without expanding it, so a digit has to be passed and not a macro or
// a variable. Unlike the spares around them the keys start shown and loop.
#define TYPING_KEY(n) ITEM("question_typing_d", "Quiz_TypingD_Key" #n, 1, 1, 4960)
// The keys stand at indices 5 to 8, key n at 5 + n, between five spares in front and twenty-three
// behind. The spares are what keeps the keys there, so they must not be dropped even though they
// have no clip.
const SpriteGroupItem kRow48Items[] = {
    TYPING_SPARE,  TYPING_SPARE, TYPING_SPARE, TYPING_SPARE, TYPING_SPARE, TYPING_KEY(0), TYPING_KEY(1), TYPING_KEY(2),
    TYPING_KEY(3), TYPING_SPARE, TYPING_SPARE, TYPING_SPARE, TYPING_SPARE, TYPING_SPARE,  TYPING_SPARE,  TYPING_SPARE,
    TYPING_SPARE,  TYPING_SPARE, TYPING_SPARE, TYPING_SPARE, TYPING_SPARE, TYPING_SPARE,  TYPING_SPARE,  TYPING_SPARE,
    TYPING_SPARE,  TYPING_SPARE, TYPING_SPARE, TYPING_SPARE, TYPING_SPARE, TYPING_SPARE,  TYPING_SPARE,  TYPING_SPARE,
};
// 5 spares, 4 keys and 23 spares make 32, the count row 48 states. A spare lost from these dense
// lines would otherwise only show up as a wrong key index or as a read past the end in Rebind.
static_assert(sizeof kRow48Items / sizeof kRow48Items[0] == 32);
#undef TYPING_KEY
#undef TYPING_SPARE
// The time gauge is built from indices 2 to 5: its base at 4984, one bar at 4982, a second bar
// with the same clip at 4980 and the number at 4980. The two bars share a clip but need separate
// sprites, as one lies behind the other. The two window items at 5022 and 5020 are the rearmost of
// the list.
const SpriteGroupItem kRow17Items[] = {
    ITEM("quiz_common", "Quiz_Common_QuizWin_NamePoints", 0, 0, 5022),
    ITEM("quiz_common", "Quiz_Common_QuizWin", 0, 0, 5020),
    ITEM("quiz_common", "Quiz_Common_QuizTime_Base", 0, 0, 4984),
    ITEM("quiz_common", "Quiz_Common_QuizTime_Bar", 0, 0, 4982),
    ITEM("quiz_common", "Quiz_Common_QuizTime_Bar", 0, 0, 4980),
    ITEM("quiz_common", "Quiz_Common_QuizTime_Num_ALL", 0, 0, 4980),
    ITEM("quiz_common", "Quiz_Common_QuizNumber", 0, 0, 5002),
    ITEM("quiz_common", "Quiz_Common_QuizTurn", 0, 0, 5000),
    ITEM("quiz_common", "Quiz_Common_QuestionPoint_Number", 0, 0, 5000),
};
// One item on the same chart and texture as row 17, held as its own group so that it can be
// switched and drawn separately. At 7000 it lies behind each item of that row.
const SpriteGroupItem kRow18Items[] = {
    ITEM("quiz_common", "Quiz_Common_Gradation", 0, 0, 7000),
};
// The single item loops, unlike the items of the common quiz rows next to it, so its clip goes on
// repeating until a caller hides or releases it.
const SpriteGroupItem kRow22Items[] = {
    ITEM("quiz_common", "Quiz_Touch_Touch", 0, 1, 4000),
};
// Winner, loser and draw appear as two sets of three at 18 to 20 and 21 to 23, so that two sides
// can show a result at once; the second set's sprite is the first set's index plus 3. Own and
// rival reach at 9 and 10 share 3930, but their effects at 11 and 12 differ, 3916 and 3914, so the
// rival's effect lies in front where they overlap. The point-up text at 3024 is in front of
// everything else here.
const SpriteGroupItem kRow26Items[] = {
    ITEM("quiz_common", "Quiz_Result_Gyakuten", 0, 0, 3966),
    ITEM("quiz_common", "Quiz_Result_Douten", 0, 0, 3966),
    ITEM("quiz_common", "Quiz_Result_TimeUp", 0, 0, 3964),
    ITEM("quiz_common", "Quiz_Result_LagePoint_L", 0, 0, 4978),
    ITEM("quiz_common", "Quiz_Result_LagePoint_R", 0, 0, 4978),
    ITEM("quiz_common", "Quiz_Result_Katikoshi", 0, 0, 3910),
    ITEM("quiz_common", "Quiz_Result_Katikoshi", 0, 0, 3910),
    ITEM("quiz_common", "Quiz_Result_SmallPoint_L", 0, 0, 3932),
    ITEM("quiz_common", "Quiz_Result_SmallPoint_R", 0, 0, 3932),
    ITEM("quiz_common", "Quiz_Result_MyReach", 0, 0, 3930),
    ITEM("quiz_common", "Quiz_Result_RivalReach", 0, 0, 3930),
    ITEM("quiz_common", "Quiz_Result_MyReachEffect", 0, 0, 3916),
    ITEM("quiz_common", "Quiz_Result_RivalReachEffect", 0, 0, 3914),
    ITEM("quiz_common", "Quiz_Result_IpponSyoubu", 0, 0, 3936),
    ITEM("quiz_common", "Quiz_Result_ptSensyu", 0, 0, 3936),
    ITEM("quiz_common", "Quiz_Result_SyousyaKettei", 0, 0, 3922),
    ITEM("quiz_common", "Quiz_Result_YouWin", 0, 0, 4000),
    ITEM("quiz_common", "Quiz_Result_YouLose", 0, 0, 4000),
    ITEM("quiz_common", "Quiz_Result_Winner", 0, 0, 5000),
    ITEM("quiz_common", "Quiz_Result_Loser", 0, 0, 5000),
    ITEM("quiz_common", "Quiz_Result_Draw_Result", 0, 0, 5000),
    ITEM("quiz_common", "Quiz_Result_Winner", 0, 0, 5000),
    ITEM("quiz_common", "Quiz_Result_Loser", 0, 0, 5000),
    ITEM("quiz_common", "Quiz_Result_Draw_Result", 0, 0, 5000),
    ITEM("quiz_common", "Wzv2_Quiz_Timer_PointUpText", 0, 0, 3024),
};
// The layers come forward in list order: 4998, 4996, the second base's cover at 4964 and then the
// two texts at 4000 and 3996. The wide step between cover and texts leaves other quiz parts room
// between them.
const SpriteGroupItem kRow33Items[] = {
    ITEM("quiz_fasttech", "Wz_Quiz_Techinical_Base0", 0, 0, 4998),
    ITEM("quiz_fasttech", "Wz_Quiz_Techinical_Base1", 0, 0, 4996),
    ITEM("quiz_fasttech", "Wz_Quiz_Techinical_Base1_Cover", 0, 0, 4964),
    ITEM("quiz_fasttech", "Wz_Quiz_Techinical_PatQuizText", 0, 0, 4000),
    ITEM("quiz_fasttech", "Wz_Quiz_Techinical_QuizPatChangeText", 0, 0, 3996),
};
// List order and depth differ here. From back to front the items are Low at 5090, the base at
// 5088, the number at 5086 and the cover at 5064, which is index order 3, 0, 2, 1. Sorting the
// list by depth would change the indices.
const SpriteGroupItem kRow36Items[] = {
    ITEM("quiz_v2_visual", "Wzv2_Quiz_Visual4P_Base", 0, 0, 5088),
    ITEM("quiz_v2_visual", "Wzv2_Quiz_Visual4P_Cover", 0, 0, 5064),
    ITEM("quiz_v2_visual", "Wzv2_Quiz_Visual4P_PtNum", 0, 0, 5086),
    ITEM("quiz_v2_visual", "Wzv2_Quiz_Visual4P_Low", 0, 0, 5090),
};
// A single clip that plays once. At 4974 it lies in front of the round sequence of row 100 at 4984
// and 4982, which uses the same asset group.
const SpriteGroupItem kRow99Items[] = {
    ITEM("quiz_common", "Quiz_Fight_Fight", 0, 0, 4974),
};
// Own and rival items are not in equal halves: the own ones are 0, 1 and 4, the rival's 2, 3 and
// 5. The two break clips at 4982 lie in front of the genre clips at 4984. To go from an own genre
// item to the rival's add 2, but for the break add 1.
const SpriteGroupItem kRow100Items[] = {
    ITEM("quiz_common", "Quiz_RoundSequence_My_TokuiGenre", 0, 0, 4984),
    ITEM("quiz_common", "Quiz_RoundSequence_My_NigateGenre", 0, 0, 4984),
    ITEM("quiz_common", "Quiz_RoundSequence_Rival_TokuiGenre", 0, 0, 4984),
    ITEM("quiz_common", "Quiz_RoundSequence_Rival_NigateGenre", 0, 0, 4984),
    ITEM("quiz_common", "Quiz_RoundSequence_My_Break", 0, 0, 4982),
    ITEM("quiz_common", "Quiz_RoundSequence_Rival_Break", 0, 0, 4982),
};
// The same two clips as indices 26 and 27 of row 30, with 2994 in place of 4986. That depth puts
// them in front of the effects at 3000, so a screen that needs the penalty over everything else
// creates this group and leaves the gauge row's copies hidden.
const SpriteGroupItem kRow101Items[] = {
    ITEM("quiz_explosion", "Wz_Quiz_Explosion_MyBakuhaPenalty", 0, 1, 2994),
    ITEM("quiz_explosion", "Wz_Quiz_Explosion_RivalBakuhaPenalty", 0, 1, 2994),
};
// The third item makes a sprite without a clip, so that GetSprite(2) still returns a sprite for
// this layout and the count of 3 in row 104 holds.
const SpriteGroupItem kRow104Items[] = {
    ITEM("quiz_common", "Quiz_GenreSelectText_SelectEnd", 0, 0, 4006),
    ITEM("quiz_common", "Quiz_GenreSelectText_Hojuu", 0, 0, 4004),
    UNNAMED("quiz_common"),
};
// The round title match: the base panel, a number panel and a title badge per display position.
const SpriteGroupItem kRow118Items[] = {
    ITEM("v2_titlematch", "Wzv2_TitleMatch_Round_Base", 0, 0, 4000),
    ITEM("v2_titlematch", "Wzv2_TitleMatch_Round_Number", 0, 0, 3998),
    ITEM("v2_titlematch", "Wzv2_TitleMatch_Round_Number", 0, 0, 3998),
    ITEM("v2_titlematch", "Wzv2_TitleMatch_Round_Number", 0, 0, 3998),
    ITEM("v2_titlematch", "Wzv2_TitleMatch_Round_Number", 0, 0, 3998),
    ITEM("v2_titlematch", "Wzv2_TitleMatch_Round_Title", 0, 0, 3996),
    ITEM("v2_titlematch", "Wzv2_TitleMatch_Round_Title", 0, 0, 3996),
    ITEM("v2_titlematch", "Wzv2_TitleMatch_Round_Title", 0, 0, 3996),
    ITEM("v2_titlematch", "Wzv2_TitleMatch_Round_Title", 0, 0, 3996),
};
// The play-off title match: base, title panel, the two win rates, unused title bases, the caption
// and the two favourite marks.
#define PLAYOFF_BASE ITEM("v2_titlematch", "Wzv2_TitleMatch_Playoff_TitleBase", 0, 0, 3996)
// Five complete items, already separated by commas and without one at the end, so that the macro
// can itself be used as a list element followed by a comma.
#define PLAYOFF_BASE5 PLAYOFF_BASE, PLAYOFF_BASE, PLAYOFF_BASE, PLAYOFF_BASE, PLAYOFF_BASE
// Four fives make twenty consecutive items. Three uses in the list give the sixty title bases.
#define PLAYOFF_BASE20 PLAYOFF_BASE5, PLAYOFF_BASE5, PLAYOFF_BASE5, PLAYOFF_BASE5
// Indices 0 to 3 are the base, the title panel and the two numbers. The sixty title bases take 4
// to 63, which puts the caption at 64 and the favourite marks at 65 and 66. The caption at 3992
// lies in front of the marks at 3994, and both lie in front of the title bases at 3996. Dropping
// the unused bases would move the last three sprites to indices 4 to 6.
const SpriteGroupItem kRow119Items[] = {
    ITEM("v2_titlematch", "Wzv2_TitleMatch_Playoff_Base", 0, 0, 4000),
    ITEM("v2_titlematch", "Wzv2_TitleMatch_Playoff_TitleNull", 0, 0, 4000),
    ITEM("v2_titlematch", "Wzv2_TitleMatch_Playoff_Number", 0, 0, 3998),
    ITEM("v2_titlematch", "Wzv2_TitleMatch_Playoff_Number", 0, 0, 3998),
    PLAYOFF_BASE20,
    PLAYOFF_BASE20,
    PLAYOFF_BASE20,
    ITEM("v2_titlematch", "Wzv2_TitleMatch_Playoff_Text", 0, 0, 3992),
    ITEM("v2_titlematch", "Wzv2_TitleMatch_Playoff_Favorite", 0, 0, 3994),
    ITEM("v2_titlematch", "Wzv2_TitleMatch_Playoff_Favorite", 0, 0, 3994),
};
#undef PLAYOFF_BASE20
#undef PLAYOFF_BASE5
#undef PLAYOFF_BASE
// 4 + 60 + 3 = 67. The repeat macros make the length hard to see, so it is checked here against
// the number that row 119 states.
static_assert(sizeof kRow119Items / sizeof kRow119Items[0] == 67, "row 119 has 67 items");
// One sprite in the common asset group. At 3996 it lies in front of the quiz frames and windows in
// the 4900 to 5000 range but behind effects at 3000.
const SpriteGroupItem kRow112Items[] = {
    ITEM("common", "Timer_99", 0, 0, 3996),
};
// Two alternative clips at one priority, both hidden and played once. Nothing here keeps them from
// being shown together, so the caller chooses one by index.
const SpriteGroupItem kRow113Items[] = {
    ITEM("quiz_common", "Wz_StoreFighting_RoundEnd_ptEnd", 0, 0, 3964),
    ITEM("quiz_common", "Wz_StoreFighting_RoundEnd_End", 0, 0, 3964),
};
// One button at the usual panel depth of 5000, in the common asset group and so not tied to a
// quiz's own assets.
const SpriteGroupItem kRow114Items[] = {
    ITEM("common", "Button_NoSave", 0, 0, 5000),
};
// The live time gauge: base, second bar, main bar, number (as the plain screen's gauge).
const SpriteGroupItem kRow115Items[] = {
    ITEM("quiz_commonV2", "Wzv2_QuizTime_Base", 0, 0, 4984),
    ITEM("quiz_commonV2", "Wzv2_QuizTime_Bar", 0, 0, 4982),
    ITEM("quiz_commonV2", "Wzv2_QuizTime_Bar", 0, 0, 4980),
    ITEM("quiz_commonV2", "Wzv2_QuizTime_Num_ALL", 0, 0, 4980),
};
// The reversal round's points, star, placing and point-up; the buzzer emblem's texts and emblem.
// Hidden until their displays show them.
const SpriteGroupItem kRow116Items[] = {
    ITEM("quiz_commonV2", "Wzv2_Quiz_Common_QuizPt", 0, 0, 4976),
    ITEM("quiz_commonV2", "Wzv2_Quiz_Common_Star", 0, 0, 4978),
    ITEM("quiz_commonV2", "Wzv2_Quiz_Common_Sentyaku", 0, 0, 4978),
    ITEM("quiz_commonV2", "Wzv2_Quiz_Common_PtUp", 0, 0, 4974),
};
// The two texts at indices 0 and 1 share 4990 and lie in front of the emblem at 4992, index 2.
// Text 0 belongs to the Hayaoshi clip and text 1 to the CardDash clip; both can stand over the one
// emblem.
const SpriteGroupItem kRow117Items[] = {
    ITEM("quiz_commonV2", "Wzv2_Quiz_Common_HayaoshiText", 0, 0, 4990),
    ITEM("quiz_commonV2", "Wzv2_Quiz_Common_CardDashText", 0, 0, 4990),
    ITEM("quiz_commonV2", "Wzv2_Quiz_Common_Hayaoshi", 0, 0, 4992),
};
// The general bar's network icons (three icons and the item whose elements place them), credits,
// closing notices and update notice.
const SpriteGroupItem kRow82Items[] = {
    ITEM("common", "Kestrel_Icon", 0, 0, 1),
    ITEM("common", "Kestrel_Icon", 0, 0, 1),
    ITEM("common", "Kestrel_Icon", 0, 0, 1),
    ITEM("common", "Kestrel_Icon_Pos", 0, 0, 1),
};
// The VGA form of row 82 with the same order, flags and priorities: three icons at 0 to 2 and the
// item that places them at 3. Code can therefore switch between the two layouts without changing
// an index. The VGA chart and texture are named in row 83.
const SpriteGroupItem kRow83Items[] = {
    ITEM("common", "Kestrel_Icon_VGA", 0, 0, 1),
    ITEM("common", "Kestrel_Icon_VGA", 0, 0, 1),
    ITEM("common", "Kestrel_Icon_VGA", 0, 0, 1),
    ITEM("common", "Kestrel_Icon_Pos_VGA", 0, 0, 1),
};
// The four numbers at indices 1 to 4 use one clip and step forward from 5 to 2, so each later
// number lies in front of the one before and all lie in front of the credits item at 6. Priorities
// this low keep the bar over the game's screens, which use values in the thousands; only the
// network icons at 1 are further forward.
const SpriteGroupItem kRow102Items[] = {
    ITEM("common", "Credits", 0, 0, 6),        ITEM("common", "Credits_Number", 0, 0, 5),
    ITEM("common", "Credits_Number", 0, 0, 4), ITEM("common", "Credits_Number", 0, 0, 3),
    ITEM("common", "Credits_Number", 0, 0, 2),
};
// The priorities fall from 11 to 7 with the index, so each item lies in front of the one before
// it. The whole group is behind the credits, which end at 6, and in front of the game's screens.
const SpriteGroupItem kRow103Items[] = {
    ITEM("common", "CloseInfo_Title", 0, 0, 11),        ITEM("common", "CloseInfo_Game", 0, 0, 10),
    ITEM("common", "CloseInfo_GameSmall", 0, 0, 9),     ITEM("common", "CloseInfo_Continue", 0, 0, 8),
    ITEM("common", "CloseInfo_GameSmall_Pos", 0, 0, 7),
};
// At 7 it lies level with the foremost item of the closing notices and in front of the other four.
// It has an asset group of its own, so its data can be loaded apart from the common group.
const SpriteGroupItem kRow105Items[] = {
    ITEM("updateinfo", "UpdateInfo", 0, 0, 7),
};
// The tutorial's plates (player and demo priorities), its windows and the waiting screen's window.
const SpriteGroupItem kRow89Items[] = {
    ITEM("tutorial", "Tutorial_Plate_01", 0, 1, 6012),   ITEM("tutorial", "Tutorial_Text", 0, 1, 6016),
    ITEM("tutorial", "Tutorial_plate_02", 0, 1, 4996),   ITEM("tutorial", "Tutorial_plate_02", 0, 1, 4998),
    ITEM("tutorial", "Tutorial_Title", 0, 1, 6004),      ITEM("tutorial", "Tutorial_FadeOut", 0, 1, 6016),
    ITEM("tutorial", "Tutorial_SkipButton", 0, 1, 5000), ITEM("tutorial", "Tutorial_LogoPlate", 0, 1, 4990),
    ITEM("tutorial", "Tutorial_Parts", 0, 1, 5002),      ITEM("tutorial", "Tutorial_Parts", 0, 1, 5002),
    ITEM("tutorial", "Tutorial_Parts", 0, 1, 5002),
};
// Same clips, flags and order as row 89 with only the depth changed, so the tutorial code can use
// either row with the same indices. Values in the 6000s drop by 3980, such as 6012 to 2032, and
// the others by 3000, such as 4996 to 1996 and 5002 to 2002. The skip button at index 6 is the
// exception and stays at 5000 in both rows.
const SpriteGroupItem kRow90Items[] = {
    ITEM("tutorial", "Tutorial_Plate_01", 0, 1, 2032),   ITEM("tutorial", "Tutorial_Text", 0, 1, 2036),
    ITEM("tutorial", "Tutorial_plate_02", 0, 1, 1996),   ITEM("tutorial", "Tutorial_plate_02", 0, 1, 1998),
    ITEM("tutorial", "Tutorial_Title", 0, 1, 2024),      ITEM("tutorial", "Tutorial_FadeOut", 0, 1, 2036),
    ITEM("tutorial", "Tutorial_SkipButton", 0, 1, 5000), ITEM("tutorial", "Tutorial_LogoPlate", 0, 1, 1990),
    ITEM("tutorial", "Tutorial_Parts", 0, 1, 2002),      ITEM("tutorial", "Tutorial_Parts", 0, 1, 2002),
    ITEM("tutorial", "Tutorial_Parts", 0, 1, 2002),
};
// The special challenge's announcement: one sprite with the period's cells, the name at its element
// 87 and the description at 88.
const SpriteGroupItem kRow130Items[] = {
    ITEM("spchallenge_announce", "SpecialGenre_Info", 0, 1, 5000),
};
// The special challenge's progress: the totals, period, points, date and rate panels, the emblem,
// goal, graph and prize panels, the three markers, the league badge and its league, the BONUS and
// RULE tabs and windows, the 15 score boxes and the three that slide in (row 131); the rule window
// shown once per card (row 132).
#define PROGRESS(clip, priority) ITEM("spchallenge_progress", clip, 0, 1, priority)
// 36 items, two on each source line. The panels and markers are 0 to 13, the tabs 14 and 15 and
// their windows 16 and 17. The boxes follow from 18, the fifteen fixed ones to 32 and the three
// that slide in at 33 to 35. All 18 boxes share one clip and priority 5004, so only the index
// separates a sliding box from a fixed one.
const SpriteGroupItem kRow131Items[] = {
    PROGRESS("SpecialGenre_Reports_Total", 5000),       PROGRESS("SpecialGenre_Reports_Period", 5000),
    PROGRESS("SpecialGenre_Reports_Points", 5000),      PROGRESS("SpecialGenre_Reports_Date", 5000),
    PROGRESS("SpecialGenre_Reports_Rate", 5000),        PROGRESS("SpecialGenre_Reports_Emblem", 5006),
    PROGRESS("SpecialGenre_Reports_Goal", 5000),        PROGRESS("SpecialGenre_Reports_Graph", 5000),
    PROGRESS("SpecialGenre_Reports_Prize", 5000),       PROGRESS("SpecialGenre_Reports_Player", 5010),
    PROGRESS("SpecialGenre_Reports_Border", 5008),      PROGRESS("SpecialGenre_Reports_Border", 5008),
    PROGRESS("SpecialGenre_Reports_Badge", 5000),       PROGRESS("SpecialGenre_Reports_League", 5002),
    PROGRESS("SpecialGenre_Reports_BonusTab", 5000),    PROGRESS("SpecialGenre_Reports_RuleTab", 5000),
    PROGRESS("SpecialGenre_Reports_BonusWindow", 5100), PROGRESS("SpecialGenre_Reports_RuleWindow", 5100),
    PROGRESS("SpecialGenre_Reports_Box", 5004),         PROGRESS("SpecialGenre_Reports_Box", 5004),
    PROGRESS("SpecialGenre_Reports_Box", 5004),         PROGRESS("SpecialGenre_Reports_Box", 5004),
    PROGRESS("SpecialGenre_Reports_Box", 5004),         PROGRESS("SpecialGenre_Reports_Box", 5004),
    PROGRESS("SpecialGenre_Reports_Box", 5004),         PROGRESS("SpecialGenre_Reports_Box", 5004),
    PROGRESS("SpecialGenre_Reports_Box", 5004),         PROGRESS("SpecialGenre_Reports_Box", 5004),
    PROGRESS("SpecialGenre_Reports_Box", 5004),         PROGRESS("SpecialGenre_Reports_Box", 5004),
    PROGRESS("SpecialGenre_Reports_Box", 5004),         PROGRESS("SpecialGenre_Reports_Box", 5004),
    PROGRESS("SpecialGenre_Reports_Box", 5004),         PROGRESS("SpecialGenre_Reports_Box", 5004),
    PROGRESS("SpecialGenre_Reports_Box", 5004),         PROGRESS("SpecialGenre_Reports_Box", 5004),
};
// Needs a row of its own although it shares the asset group, because its chart and texture are
// Wzv2_1stInfo_SpecialGenre and a group binds one pair for all its sprites.
const SpriteGroupItem kRow132Items[] = {
    PROGRESS("SpecialGenre_1stInfo", 5200),
};
#undef PROGRESS
// The special challenge's final result: the frame (the banner at its element 67), the graph panel,
// the player's and the borders' markers, the placing, the rate, the total and the prize panel. A
// higher priority lies further back: the frame behind all, the markers before the graph (and its
// line, drawn at the graph's priority - 2), the prize panel in front.
#define RESULT(clip, priority) ITEM("spchallenge_result", clip, 0, 1, priority)
// The graph at 5020 has its line drawn at 5018. That leaves the line behind the placing, rate and
// total at 5016, the borders at 5012 and the player's marker at 5010. No sprite here may use 5018
// or 5019 if it is to stay clear of the line. The two borders are indices 3 and 4.
const SpriteGroupItem kRow133Items[] = {
    RESULT("SpecialGenre_Kekka_Frame", 5030),  RESULT("SpecialGenre_Kekka_Graph", 5020),
    RESULT("SpecialGenre_Kekka_Player", 5010), RESULT("SpecialGenre_Kekka_Border", 5012),
    RESULT("SpecialGenre_Kekka_Border", 5012), RESULT("SpecialGenre_Kekka_Placing", 5016),
    RESULT("SpecialGenre_Kekka_Rate", 5016),   RESULT("SpecialGenre_Kekka_Total", 5016),
    RESULT("SpecialGenre_Kekka_Prize", 5004),
};
#undef RESULT
// The picture break: its frame (the picture stands at its element 73) and its caption.
const SpriteGroupItem kRow93Items[] = {
    ITEM("information_break", "InfoText_Round_Frame", 0, 1, 5000),
    ITEM("information_break", "InfoText_Round_Caption", 0, 1, 4998),
};
// Three hand icons at 1 to 3 share a clip and 4998, so up to three can point at once. The layers
// come forward in list order from the window at 5000 to the TV frame at 4994.
const SpriteGroupItem kRow91Items[] = {
    ITEM("v2_tutorial", "Wzv2_Tutorial_Window", 0, 1, 5000),
    ITEM("v2_tutorial", "Wzv2_Tutorial_HandIcon", 0, 1, 4998),
    ITEM("v2_tutorial", "Wzv2_Tutorial_HandIcon", 0, 1, 4998),
    ITEM("v2_tutorial", "Wzv2_Tutorial_HandIcon", 0, 1, 4998),
    ITEM("v2_tutorial", "Wzv2_Tutorial_TextBase", 0, 1, 4996),
    ITEM("v2_tutorial", "Wzv2_Tutorial_Window_TVFlame", 0, 1, 4994),
};
// Copies row 91 item by item, including the clip names; only the asset group differs. The path
// becomes v2_tutorial_doubles/PXA/Wzv2_Tutorial_Window, so the same name finds the doubles clip. A
// change to the order of one list has to be made in the other to keep shared indices right.
const SpriteGroupItem kRow92Items[] = {
    ITEM("v2_tutorial_doubles", "Wzv2_Tutorial_Window", 0, 1, 5000),
    ITEM("v2_tutorial_doubles", "Wzv2_Tutorial_HandIcon", 0, 1, 4998),
    ITEM("v2_tutorial_doubles", "Wzv2_Tutorial_HandIcon", 0, 1, 4998),
    ITEM("v2_tutorial_doubles", "Wzv2_Tutorial_HandIcon", 0, 1, 4998),
    ITEM("v2_tutorial_doubles", "Wzv2_Tutorial_TextBase", 0, 1, 4996),
    ITEM("v2_tutorial_doubles", "Wzv2_Tutorial_Window_TVFlame", 0, 1, 4994),
};
// Uses the tutorial window's clip name again, but from the waiting screen's own asset group. It
// plays once where the tutorial rows loop, and at 3990 it lies in front of their windows at 5000.
const SpriteGroupItem kRow123Items[] = {
    ITEM("v2_waiting", "Wzv2_Tutorial_Window", 0, 0, 3990),
};
// The versus result's score digits (row 3), title effects (row 5) and banners (row 16).
const SpriteGroupItem kRow3Items[] = {
    ITEM("vs_result", "Result_Number", 0, 0, 4000), ITEM("vs_result", "Result_Number", 0, 0, 4000),
    ITEM("vs_result", "Result_Number", 0, 0, 4000), ITEM("vs_result", "Result_Number", 0, 0, 4000),
    ITEM("vs_result", "Result_Number", 0, 0, 4000), ITEM("vs_result", "Result_Number", 0, 0, 4000),
    ITEM("vs_result", "Result_Number", 0, 0, 4000), ITEM("vs_result", "Result_Number", 0, 0, 4000),
    ITEM("vs_result", "Result_Number", 0, 0, 4000), ITEM("vs_result", "Result_Number", 0, 0, 4000),
};
// The base at 5002 is the backing for the two items at 5000. Index 2 is a Pos item and starts
// hidden like the others.
const SpriteGroupItem kRow5Items[] = {
    ITEM("vs_result", "VSResultNickname_Base", 0, 0, 5002),
    ITEM("vs_result", "VSResultNickname_Kakutoku", 0, 0, 5000),
    ITEM("vs_result", "VSResultNickname_Nickname_Pos", 0, 0, 5000),
};
// Five banners share priority 4000 and start hidden, so they are alternatives picked by index: 0
// and 1 for win and lose, 2 and 3 for winner and loser, 4 for the draw. Showing two at once would
// leave their order to chance as far as this table goes.
const SpriteGroupItem kRow16Items[] = {
    ITEM("vs_result", "Quiz_Result_Win", 0, 0, 4000),         ITEM("vs_result", "Quiz_Result_Lose", 0, 0, 4000),
    ITEM("vs_result", "Quiz_Result_Winner", 0, 0, 4000),      ITEM("vs_result", "Quiz_Result_Loser", 0, 0, 4000),
    ITEM("vs_result", "Quiz_Result_Draw_Result", 0, 0, 4000),
};
// The common quiz screen's result parts: the judge's (right 0, wrong 1, time-up 2, draw 9), the event versus
// result's (7, 8 and 10).
const SpriteGroupItem kRow15Items[] = {
    ITEM("quiz_common", "Quiz_Result_Seikai", 0, 0, 3964),   // the judge's right answer
    ITEM("quiz_common", "Quiz_Result_Huseikai", 0, 0, 3964), // the judge's wrong answer
    ITEM("quiz_common", "Quiz_Result_TimeUp", 0, 0, 3964),   // the judge's time-up
    UNNAMED("quiz_common"),
    UNNAMED("quiz_common"),
    UNNAMED("quiz_common"),
    UNNAMED("quiz_common"),
    ITEM("quiz_common", "Quiz_Result_Winner", 0, 0, 5000),
    ITEM("quiz_common", "Quiz_Result_Loser", 0, 0, 5000),
    ITEM("quiz_common", "Quiz_Result_Draw", 0, 0, 3964), // the judge's draw: a question nobody took
    ITEM("quiz_common", "Quiz_Result_Draw_Result", 0, 0, 5000),
    UNNAMED("quiz_common"),
    UNNAMED("quiz_common"),
    UNNAMED("quiz_common"),
    UNNAMED("quiz_common"),
    UNNAMED("quiz_common"),
    UNNAMED("quiz_common"),
    UNNAMED("quiz_common"),
    UNNAMED("quiz_common"),
    UNNAMED("quiz_common"),
    UNNAMED("quiz_common"),
};
// The four-player qualifying result (row 79), its final banner (80) and a title's back (81).
#define YOSEN(clip, loop, priority) ITEM("vs_4pyosen_result", clip, 0, loop, priority)
// Three blocks of four belong together: plate n at 3 + n, its parameter at 7 + n and its stamp at
// 11 + n, with priorities 3994, 3992 and 3990, so the stamp is on top. For n = 1 these are sprites
// 4, 8 and 12. Eight title items fill 19 to 26. From 27 to 34 the clips play once, and the ones
// before them loop.
const SpriteGroupItem kRow79Items[] = {
    YOSEN("Wzv2_4P_TotalResult_SiaiTitle", 1, 3996),  YOSEN("Wzv2_4P_TotaleResult_Title", 1, 3994),
    YOSEN("Wzv2_4P_TotalResult_Base", 1, 3996),       YOSEN("Wzv2_4P_TotalResult_Plate", 1, 3994),
    YOSEN("Wzv2_4P_TotalResult_Plate", 1, 3994),      YOSEN("Wzv2_4P_TotalResult_Plate", 1, 3994),
    YOSEN("Wzv2_4P_TotalResult_Plate", 1, 3994),      YOSEN("Wzv2_4P_TotalResult_Parameter", 1, 3992),
    YOSEN("Wzv2_4P_TotalResult_Parameter", 1, 3992),  YOSEN("Wzv2_4P_TotalResult_Parameter", 1, 3992),
    YOSEN("Wzv2_4P_TotalResult_Parameter", 1, 3992),  YOSEN("Wzv2_4P_TotalResult_SeihaStamp", 1, 3990),
    YOSEN("Wzv2_4P_TotalResult_SeihaStamp", 1, 3990), YOSEN("Wzv2_4P_TotalResult_SeihaStamp", 1, 3990),
    YOSEN("Wzv2_4P_TotalResult_SeihaStamp", 1, 3990), YOSEN("Wzv2_4P_TotaleResult_Rank", 1, 3996),
    YOSEN("Wzv2_4P_TotalResult_Yusyo", 1, 3996),      YOSEN("Wzv2_4P_TotalResult_JunYusyo", 1, 3996),
    YOSEN("Wzv2_4P_TotalResult_Null", 1, 3996),       YOSEN("Wzv2_4P_TotaleResult_GetTitle", 1, 3994),
    YOSEN("Wzv2_4P_TotaleResult_GetTitle", 1, 3994),  YOSEN("Wzv2_4P_TotaleResult_GetTitle", 1, 3994),
    YOSEN("Wzv2_4P_TotaleResult_GetTitle", 1, 3994),  YOSEN("Wzv2_4P_TotaleResult_GetTitle", 1, 3994),
    YOSEN("Wzv2_4P_TotaleResult_GetTitle", 1, 3994),  YOSEN("Wzv2_4P_TotaleResult_GetTitle", 1, 3994),
    YOSEN("Wzv2_4P_TotaleResult_GetTitle", 1, 3994),  YOSEN("Wzv2_4P_TotalResult_Gyakuten", 0, 3994),
    YOSEN("Wzv2_4P_TotalResult_AllTop", 0, 3994),     YOSEN("Wzv2_4P_TotalResult_Butchigiri", 0, 3994),
    YOSEN("Wzv2_4P_TotalResult_Haitai", 0, 3994),     YOSEN("Wzv2_4P_TotalResult_AllWn", 0, 3994),
    YOSEN("Wzv2_4P_TotalResult_Mukizu", 0, 3994),     YOSEN("Wzv2_4P_TotalResult_Yoyuu", 0, 3994),
    YOSEN("Wzv2_4P_TotalResult_Speed", 0, 3994),
};
// Lies at 3996, level with the result's base. It is a row of its own because row 80 names a chart
// and texture made for this clip alone.
const SpriteGroupItem kRow80Items[] = {
    YOSEN("Wzv2_4P_TotalResult_KesyouSinsyutu", 1, 3996),
};
// The clip of row 79's indices 19 to 26, here not looping and at 3998. The result's title items
// are at 3994, so this sprite lies behind them and can serve as their back. Row 81 gives it the
// same chart and texture.
const SpriteGroupItem kRow81Items[] = {
    YOSEN("Wzv2_4P_TotaleResult_GetTitle", 0, 3998),
};
#undef YOSEN
// The league details' table (row 85) and one row of it (86): result icons, win/loss/draw figures,
// three score pairs, the score difference, the placing and the name plate.
#define LEAGUE(clip, priority) ITEM("match", clip, 0, 1, priority)
// The priorities leave gaps for the row group that follows. Between the first Next item at 4992
// and the second at 4984 lie that group's result icons at 4990 to 4986. Its figures and scores,
// 4976 to 4910, lie between the last Next2 item at 4980 and the class title at 4900. Closing these
// gaps would put parts of a table row behind the wrong layer of the table.
const SpriteGroupItem kRow85Items[] = {
    LEAGUE("League_Table_Pos", 5000),   LEAGUE("League_ColorBase", 4998),   LEAGUE("League_SelfFrame", 4996),
    LEAGUE("League_Table", 4994),       LEAGUE("League_Table_Next", 4992),  LEAGUE("League_Table_Next", 4984),
    LEAGUE("League_Table_Next2", 4982), LEAGUE("League_Table_Next2", 4980), LEAGUE("League_Data_Messege", 4778),
    LEAGUE("League_Title_Class", 4900), LEAGUE("League_Title_Match", 4898), LEAGUE("League_RankText_Result", 4696),
};
// Each later digit lies two steps further forward: n = 0 gives 4970 and n = 30 gives 4910. The
// last value stays behind the placing at 4908. One more score item would reach 4908 and lie level
// with it.
#define LEAGUE_SCORE(n) LEAGUE("League_Table_ScoreNumber", 4970 - 2 * (n))
// Plate part n gets 4680 - 2n, so the nine parts run from 4680 to 4664. The whole name plate
// therefore lies in front of the table's foremost item at 4696.
#define LEAGUE_PLATE(n) LEAGUE("League_RankingPlate", 4680 - 2 * (n))
// Index blocks: result icons 0 to 2, win, loss and draw figures 3 to 5, score items 6 to 36, the
// placing at 37 and the name plate parts 38 to 46. Score item n is sprite 6 + n and plate part n
// is sprite 38 + n, so LEAGUE_PLATE(4) is sprite 42. Each item has a priority of its own, so the
// depth order inside a row is fully fixed.
const SpriteGroupItem kRow86Items[] = {
    LEAGUE("League_Table_Result", 4990),
    LEAGUE("League_Table_Result", 4988),
    LEAGUE("League_Table_Result", 4986),
    LEAGUE("League_Table_ResultNumber", 4976),
    LEAGUE("League_Table_ResultNumber", 4974),
    LEAGUE("League_Table_ResultNumber", 4972),
    LEAGUE_SCORE(0),
    LEAGUE_SCORE(1),
    LEAGUE_SCORE(2),
    LEAGUE_SCORE(3),
    LEAGUE_SCORE(4),
    LEAGUE_SCORE(5),
    LEAGUE_SCORE(6),
    LEAGUE_SCORE(7),
    LEAGUE_SCORE(8),
    LEAGUE_SCORE(9),
    LEAGUE_SCORE(10),
    LEAGUE_SCORE(11),
    LEAGUE_SCORE(12),
    LEAGUE_SCORE(13),
    LEAGUE_SCORE(14),
    LEAGUE_SCORE(15),
    LEAGUE_SCORE(16),
    LEAGUE_SCORE(17),
    LEAGUE_SCORE(18),
    LEAGUE_SCORE(19),
    LEAGUE_SCORE(20),
    LEAGUE_SCORE(21),
    LEAGUE_SCORE(22),
    LEAGUE_SCORE(23),
    LEAGUE_SCORE(24),
    LEAGUE_SCORE(25),
    LEAGUE_SCORE(26),
    LEAGUE_SCORE(27),
    LEAGUE_SCORE(28),
    LEAGUE_SCORE(29),
    LEAGUE_SCORE(30),
    LEAGUE("League_Table_Ranking", 4908),
    LEAGUE_PLATE(0),
    LEAGUE_PLATE(1),
    LEAGUE_PLATE(2),
    LEAGUE_PLATE(3),
    LEAGUE_PLATE(4),
    LEAGUE_PLATE(5),
    LEAGUE_PLATE(6),
    LEAGUE_PLATE(7),
    LEAGUE_PLATE(8),
};
// Twelve items, to match row 85. Three items share each source line, so the length is easily
// misjudged after an edit.
static_assert(sizeof kRow85Items / sizeof kRow85Items[0] == 12);
// 6 icons and figures, 31 score items, the placing and 9 plate parts make 47, the count row 86
// states.
static_assert(sizeof kRow86Items / sizeof kRow86Items[0] == 47);
// The in-store battle's rows: the VS result's boards and number glyphs (10, 11), the store-fight
// menu's main items, record windows, handicap windows, round icons, total result (106-110) and the
// league details it borrows (111); every item starts hidden, the pages open them.
const SpriteGroupItem kRow10Items[] = {
    ITEM("storefight", "StoreFighting_Result_PtBase", 0, 0, 5000),
    ITEM("storefight", "StoreFighting_Result_Round1End", 0, 0, 5000),
    ITEM("storefight", "StoreFighting_Result_Round2End", 0, 0, 5000),
};
// Three boards, the count in row 10. Here and in the asserts below a list and its row are far
// apart in the source, so a change to only the list fails to compile until the number is looked
// at; the row itself still has to be changed by hand.
static_assert(sizeof kRow10Items / sizeof kRow10Items[0] == 3);
// Five sprites of one clip at 4000, in front of the boards of row 10 at 5000. Both rows name the
// same chart and texture, but as two groups the numbers can be updated and drawn apart from the
// boards.
const SpriteGroupItem kRow11Items[] = {
    ITEM("storefight", "StoreFighting_Result_Number", 0, 0, 4000),
    ITEM("storefight", "StoreFighting_Result_Number", 0, 0, 4000),
    ITEM("storefight", "StoreFighting_Result_Number", 0, 0, 4000),
    ITEM("storefight", "StoreFighting_Result_Number", 0, 0, 4000),
    ITEM("storefight", "StoreFighting_Result_Number", 0, 0, 4000),
};
// Five number glyphs, the count that row 11 passes to Create.
static_assert(sizeof kRow11Items / sizeof kRow11Items[0] == 5);
// All 62 items are at 5000, so the table gives no depth order inside this menu. Triples share a
// clip and are told apart by index: score frames 15 to 17, scores 18 to 20, genre warnings 21 to
// 23 and result icons 24 to 26. Member r of each is 3 places after member r of the one before, so
// r = 1 gives 16, 19, 22 and 25. The class backing clip is used at both 44 and 48, for the
// handicap page and its warning window.
const SpriteGroupItem kRow106Items[] = {
    ITEM("storefight12", "TennaiVs_TaisenrirekiWindow", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_Ascii_Fade", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_Nameplate_L", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_Nameplate_R", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_Class_L", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_Class_R", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_ClassGet_BG", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_ClassGet", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_FightResult", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_Win", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_Lose", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_draw", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_RoundInfo", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_RoundWindow_Ascii", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_RoundWindow_Pos", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_RoundWindow_ScoreWaku", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_RoundWindow_ScoreWaku", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_RoundWindow_ScoreWaku", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_RoundWindow_Score", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_RoundWindow_Score", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_RoundWindow_Score", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_GenreWarning", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_GenreWarning", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_GenreWarning", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_RoundResult_Icon", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_RoundResult_Icon", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_RoundResult_Icon", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_ClassRival", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_ClassExRival", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_VsDataWindow_Pos", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_Continue_Cpu_NextAscii", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_Continue_Cpu", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_Continue_Continue", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_Continue_Revenge", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_Continue_Smash", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_Continue_Decision", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_Handicap_BG", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_Handicap_SelectInfo", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_Handicap_Title", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_Handicap_SelectWarning", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_HandicapButton_Nml", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_HandicapButton_Nml", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_HandicapButton_Nml", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_HandicapButton_Spl", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_Handicap_BG_Class", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_Handicap_BG_Shade", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_Handicap_WarningWindow", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_Handicap_WarningInfo_All", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_Handicap_BG_Class", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_Handicap_WarningWindow_ButtonYes", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_Handicap_WarningWindow_ButtonNo", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_HandicapButton_Ascii_Pos", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_Handicap_ButtonPos", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_RoundWindow_ScorePos", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_VsDataWindow_BG", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_VsDataWindow_Info", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_DeleteButton", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_DeleteText", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_Handicap_DeleteWindow", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_EndButton", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_cansellButton", 0, 0, 5000),
    ITEM("storefight12", "TennaiVs_DeleteWindow_Pos", 0, 0, 5000),
};
// The longest hand-written list here that has such a check. Row 106 also says 62, and pages
// address sprites up to index 61.
static_assert(sizeof kRow106Items / sizeof kRow106Items[0] == 62);
// The window is index 0 at 3000 and its button is index 1 at 3004, so the button lies behind the
// window. Both lie in front of the menu's items at 5000, which is why they are not part of row
// 106.
const SpriteGroupItem kRow107Items[] = {
    ITEM("storefight12", "TennaiVs_VsDataWindow", 0, 0, 3000),
    ITEM("storefight12", "TennaiVs_VsDataWindow_Button", 0, 0, 3004),
};
// Two items, matching row 107.
static_assert(sizeof kRow107Items / sizeof kRow107Items[0] == 2);
// Two information windows at 0 and 1, two straight-win items at 2 and 3, and the item at 4 named
// as their position. At 2960 the group lies in front of the record window at 3000. It is apart
// from row 106 because it takes the chart and texture Wz_TennaiVs_Handicap.
const SpriteGroupItem kRow108Items[] = {
    ITEM("storefight12", "TennaiVs_Handicap_InfoWindow", 0, 0, 2960),
    ITEM("storefight12", "TennaiVs_Handicap_InfoWindow", 0, 0, 2960),
    ITEM("storefight12", "TennaiVs_StraightWin_Info", 0, 0, 2960),
    ITEM("storefight12", "TennaiVs_StraightWin_Info", 0, 0, 2960),
    ITEM("storefight12", "TennaiVs_Handicap_InfoWindow_Pos", 0, 0, 2960),
};
// Two pairs and one position item, the 5 of row 108.
static_assert(sizeof kRow108Items / sizeof kRow108Items[0] == 5);
// Three identical runs of twelve, each holding Quiz01 to Quiz11 and then hatena, so three places
// can each show their own icon. Icon k of run r is sprite 12r + k with k counted from 0: Quiz05 in
// the second run is 12 + 4 = 16, and the third run's hatena is 24 + 11 = 35. The position item
// comes last, at 36 and 4010, behind the icons at 4006.
const SpriteGroupItem kRow109Items[] = {
    ITEM("storefight12", "StoreFighting_Quiz01", 0, 0, 4006),
    ITEM("storefight12", "StoreFighting_Quiz02", 0, 0, 4006),
    ITEM("storefight12", "StoreFighting_Quiz03", 0, 0, 4006),
    ITEM("storefight12", "StoreFighting_Quiz04", 0, 0, 4006),
    ITEM("storefight12", "StoreFighting_Quiz05", 0, 0, 4006),
    ITEM("storefight12", "StoreFighting_Quiz06", 0, 0, 4006),
    ITEM("storefight12", "StoreFighting_Quiz07", 0, 0, 4006),
    ITEM("storefight12", "StoreFighting_Quiz08", 0, 0, 4006),
    ITEM("storefight12", "StoreFighting_Quiz09", 0, 0, 4006),
    ITEM("storefight12", "StoreFighting_Quiz10", 0, 0, 4006),
    ITEM("storefight12", "StoreFighting_Quiz11", 0, 0, 4006),
    ITEM("storefight12", "StoreFighting_hatena", 0, 0, 4006),
    ITEM("storefight12", "StoreFighting_Quiz01", 0, 0, 4006),
    ITEM("storefight12", "StoreFighting_Quiz02", 0, 0, 4006),
    ITEM("storefight12", "StoreFighting_Quiz03", 0, 0, 4006),
    ITEM("storefight12", "StoreFighting_Quiz04", 0, 0, 4006),
    ITEM("storefight12", "StoreFighting_Quiz05", 0, 0, 4006),
    ITEM("storefight12", "StoreFighting_Quiz06", 0, 0, 4006),
    ITEM("storefight12", "StoreFighting_Quiz07", 0, 0, 4006),
    ITEM("storefight12", "StoreFighting_Quiz08", 0, 0, 4006),
    ITEM("storefight12", "StoreFighting_Quiz09", 0, 0, 4006),
    ITEM("storefight12", "StoreFighting_Quiz10", 0, 0, 4006),
    ITEM("storefight12", "StoreFighting_Quiz11", 0, 0, 4006),
    ITEM("storefight12", "StoreFighting_hatena", 0, 0, 4006),
    ITEM("storefight12", "StoreFighting_Quiz01", 0, 0, 4006),
    ITEM("storefight12", "StoreFighting_Quiz02", 0, 0, 4006),
    ITEM("storefight12", "StoreFighting_Quiz03", 0, 0, 4006),
    ITEM("storefight12", "StoreFighting_Quiz04", 0, 0, 4006),
    ITEM("storefight12", "StoreFighting_Quiz05", 0, 0, 4006),
    ITEM("storefight12", "StoreFighting_Quiz06", 0, 0, 4006),
    ITEM("storefight12", "StoreFighting_Quiz07", 0, 0, 4006),
    ITEM("storefight12", "StoreFighting_Quiz08", 0, 0, 4006),
    ITEM("storefight12", "StoreFighting_Quiz09", 0, 0, 4006),
    ITEM("storefight12", "StoreFighting_Quiz10", 0, 0, 4006),
    ITEM("storefight12", "StoreFighting_Quiz11", 0, 0, 4006),
    ITEM("storefight12", "StoreFighting_hatena", 0, 0, 4006),
    ITEM("storefight12", "StoreFighting_windowPosition", 0, 0, 4010),
};
// 3 runs of 12 plus the position item make 37, as in row 109. A new icon type has to be added to
// all three runs, which raises the total by three and changes the 12 in the index sum.
static_assert(sizeof kRow109Items / sizeof kRow109Items[0] == 37);
// One details panel at 5000 and three marks of one clip at 1 to 3, which at 4996 lie in front of
// it.
const SpriteGroupItem kRow110Items[] = {
    ITEM("storefight12", "TennaiTotalResult_Details", 0, 0, 5000),
    ITEM("storefight12", "TennaiTotalResult_Mark", 0, 0, 4996),
    ITEM("storefight12", "TennaiTotalResult_Mark", 0, 0, 4996),
    ITEM("storefight12", "TennaiTotalResult_Mark", 0, 0, 4996),
};
// One panel and three marks, the 4 of row 110.
static_assert(sizeof kRow110Items / sizeof kRow110Items[0] == 4);
// Two number clips in pairs: 1 and 2 use the 000_00 form and 3 and 4 the 00000_00000 form. All
// four share 4996 and lie in front of the details panel at 5000. The asset group is the league's
// and not the store's, so that group's data has to be in the bank for this row.
const SpriteGroupItem kRow111Items[] = {
    ITEM("leaguedetails_separation", "LeagueDetails_Details_01", 0, 0, 5000),
    ITEM("leaguedetails_separation", "LeagueDetails_Number_000_00_Lage", 0, 0, 4996),
    ITEM("leaguedetails_separation", "LeagueDetails_Number_000_00_Lage", 0, 0, 4996),
    ITEM("leaguedetails_separation", "LeagueDetails_Number_00000_00000", 0, 0, 4996),
    ITEM("leaguedetails_separation", "LeagueDetails_Number_00000_00000", 0, 0, 4996),
};
// One panel and two pairs of numbers, the 5 of row 111. The macros are dropped right after it
// because their short names would otherwise stay defined for the rest of the source.
static_assert(sizeof kRow111Items / sizeof kRow111Items[0] == 5);
#undef LEAGUE_PLATE
#undef LEAGUE_SCORE
#undef LEAGUE
#undef UNNAMED
#undef ITEM

// Texture and chart share the group and the name.
#define ROW(items, count, group, name)                                                                                 \
    {                                                                                                                  \
        items, count, group, group "/TEX/" name, group "/PXC/" name                                                    \
    }

// Rows without an item list (null) make their sprites, which stay unset and draw nothing: their
// clips go with their asset groups' layouts.
const SpriteGroupRow kRows[SPRITEGROUP_LAYOUTS] = {
    ROW(kTitleItems, 1, "title", "Wz_Title"),                                           // 0
    ROW(nullptr, 1, "gameover", "test3_Wz_GameOver"),                                   // 1
    ROW(kVsResultItems, 21, "vs_result", "Wzv2_Result"),                                // 2
    ROW(kRow3Items, 10, "vs_result", "Wzv2_Result"),                                    // 3
    ROW(nullptr, 32, "vs_result", "Wz_TokuShitten"),                                    // 4
    ROW(kRow5Items, 3, "vs_result", "Wz_VSResultNickname"),                             // 5
    ROW(nullptr, 15, "vs_result", "Wz_VSResultQuizPower"),                              // 6
    ROW(nullptr, 4, "mobile_mission_02", "Wz_Mobile_Mission_02"),                       // 7
    ROW(kRow8Items, 11, "vs_event_result", "Wz_Event_Result"),                          // 8
    ROW(nullptr, 6, "vs_event_result", "Wz_Event_Result_QuizPower"),                    // 9
    ROW(kRow10Items, 3, "storefight", "Wz_StoreFighting_Result"),                       // 10
    ROW(kRow11Items, 5, "storefight", "Wz_StoreFighting_Result"),                       // 11
    ROW(kRow12Items, 42, "doubles_result", "Wzv3_Doubles_Integrated_Result"),           // 12
    ROW(nullptr, 14, "vs_4pyosen_result", "Wzv2_Quiz_YosenResult"),                     // 13
    ROW(nullptr, 1, "vs_4pyosen_result", "Wzv2_4P_TotalResult_KesyouSinsyutu"),         // 14
    ROW(kRow15Items, 21, "quiz_common", "Wz_Quiz_Result"),                              // 15
    ROW(kRow16Items, 5, "vs_result", "Wz_Quiz_Result2"),                                // 16
    ROW(kRow17Items, 9, "quiz_common", "Wz_Quiz_Common"),                               // 17
    ROW(kRow18Items, 1, "quiz_common", "Wz_Quiz_Common"),                               // 18
    ROW(kRow19Items, 2, "quiz_common", "Wz_Quiz_2ndChance"),                            // 19
    ROW(kRow20Items, 2, "quiz_common", "Wzv2_Quiz_Zishin"),                             // 20
    ROW(nullptr, 4, "quiz_common", "Wz_Quiz_TextIndication"),                           // 21
    ROW(kRow22Items, 1, "quiz_common", "Wz_Quiz_Touch"),                                // 22
    ROW(nullptr, 9, "quiz_common", "Wz_Quiz_Common"),                                   // 23
    ROW(nullptr, 9, "quiz_common", "Wz_Quiz_Common"),                                   // 24
    ROW(nullptr, 3, "quiz_common", "Wz_Quiz_Common"),                                   // 25
    ROW(kRow26Items, 25, "quiz_common", "Wz_Quiz_Result"),                              // 26
    ROW(kRow27Items, 1, "quiz_hayaoshi", "Wz_Quiz_Hayaoshi"),                           // 27
    ROW(kRow28Items, 8, "quiz_tatou", "Wz_Quiz_Tatou"),                                 // 28
    ROW(kRow29Items, 61, "quiz_chickenrace", "Wz_Quiz_Chikin"),                         // 29
    ROW(kRow30Items, 28, "quiz_explosion", "Wz_Quiz_Explosion"),                        // 30
    ROW(kRow31Items, 4, "quiz_explosion", "Wz_Quiz_Explosion"),                         // 31
    ROW(nullptr, 9, "quiz_explosion", "Wz_Quiz_Explosion"),                             // 32
    ROW(kRow33Items, 5, "quiz_fasttech", "Wzv2_Quiz_Technical4P"),                      // 33
    ROW(nullptr, 1, "quiz_common", "Wz_Quiz_Result"),                                   // 34
    ROW(nullptr, 8, "quiz_fastpanel", "Wz_Quiz_GazouHayaoshi"),                         // 35
    ROW(kRow36Items, 4, "quiz_v2_visual", "Wzv2_Quiz_Visual4P"),                        // 36
    ROW(kRow37Items, 9, "quiz_carddash_card", "Wzv2_Quiz_CardDash4P_Card"),             // 37
    ROW(kRow38Items, 8, "question_yontaku", "Wz_Quiz_4taku"),                           // 38
    ROW(nullptr, 8, "question_yontaku", "Wz_Quiz_2taku"),                               // 39
    ROW(kRow40Items, 17, "quiz_tatou", "Wz_Quiz_Tatou"),                                // 40
    ROW(nullptr, 17, "quiz_pair_tsumikasane", "Wzv3_Quiz_Doubles_Tumi"),                // 41
    ROW(nullptr, 17, "quiz_pair_amanojaku", "Wzv3_Quiz_Doubles_Amanojaku"),             // 42
    ROW(nullptr, 7, "quiz_pair_amanojaku", "Wzv3_Quiz_Doubles_Amanojaku"),              // 43
    ROW(nullptr, 9, "quiz_pair_amanojaku", "Wzv3_Quiz_Doubles_Amanojaku"),              // 44
    ROW(kRow45Items, 2, "quiz_pair_amanojaku", "Wzv3_Quiz_Doubles_Amanojaku"),          // 45
    ROW(nullptr, 2, "question_typing_a", "Wz_Quiz_Typing_A"),                           // 46
    ROW(nullptr, 6, "question_typing_a", "Wz_Quiz_Typing_A"),                           // 47
    ROW(kRow48Items, 32, "question_typing_d", "Wz_Quiz_Typing_D"),                      // 48
    ROW(nullptr, 32, "question_typing_d_small", "Wzv2_Quiz_Typing_D_Training"),         // 49
    ROW(nullptr, 32, "question_typing_d", "Wz_Quiz_Typing_D"),                          // 50
    ROW(nullptr, 4, "quiz_pair_visual", "Wzv3_Quiz_kanjiVisual"),                       // 51
    ROW(kRow52Items, 4, "quiz_common", "Wz_Quiz_Result"),                               // 52
    ROW(nullptr, 20, "quiz_narabekae", "Wz_Quiz_Narabekae"),                            // 53
    ROW(kRow54Items, 31, "quiz_v2_chickenrace", "Wzv2_Quiz_Chikin4P"),                  // 54
    ROW(kRow55Items, 16, "quiz_v2_hayaoshi", "Wzv2_Quiz_Hayaoshi4P"),                   // 55
    ROW(nullptr, 4, "quiz_v2_hayaoshi", "Wzv2_Quiz_Hayaoshi4P"),                        // 56
    ROW(kRow57Items, 3, "quiz_v2_hayaoshi", "Wzv2_Quiz_Hayaoshi4P"),                    // 57
    ROW(kRow58Items, 5, "v2_tablestar", "Wzv2_GyakutenRound"),                          // 58
    ROW(kRow59Items, 5, "quiz_commonV2", "Wzv2_Quiz_Zishin4P"),                         // 59
    ROW(kRow60Items, 9, "quiz_v2_pressure", "Wzv2_Quiz_Tengoku"),                       // 60
    ROW(kRow61Items, 4, "quiz_v2_pressure", "Wzv2_Quiz_Tengoku"),                       // 61
    ROW(kRow62Items, 14, "quiz_v2_carddash", "Wzv2_Quiz_CardDash4P"),                   // 62
    ROW(nullptr, 4, "quiz_v2_hayaoshi", "Wzv2_Quiz_Hayaoshi4P"),                        // 63
    ROW(kRow64Items, 3, "quiz_v2_carddash", "Wzv2_Quiz_CardDash4P"),                    // 64
    ROW(kRow65Items, 11, "quiz_v2_kanji", "Wzv2_Quiz_Kanji"),                           // 65
    ROW(kRow66Items, 5, "quiz_v2_kanji", "Wzv2_Quiz_Kanji"),                            // 66
    ROW(kRow67Items, 30, "quiz_v2_kanji", "Wzv2_Quiz_Kanji"),                           // 67
    ROW(nullptr, 17, "quiz_v2_kanji", "Wzv2_Quiz_Kanji"),                               // 68
    ROW(nullptr, 7, "quiz_v2_bombroulette", "Wzv2_Quiz_BakudanRoulette"),               // 69
    ROW(nullptr, 11, "question_picselect", "Wzv3_Quiz_PictureSelect"),                  // 70
    ROW(kRow71Items, 21, "question_picselect", "Wzv3_Quiz_PictureSelect"),              // 71
    ROW(kRow72Items, 11, "question_wordselect", "Wzv3_Quiz_WordSelect"),                // 72
    ROW(kRow73Items, 20, "question_anaume", "Wzv3_Quiz_Anaume"),                        // 73
    ROW(nullptr, 4, "feeling", "Wzv2_Feeling"),                                         // 74
    ROW(kRow75Items, 16, "round_result", "Wzv2_4P_RoundResult"),                        // 75
    ROW(kRow76Items, 1, "round_result", "Wzv2_1stInfo_RoundPoint"),                     // 76
    ROW(kRow77Items, 1, "round_result", "Wzv3_1stInfo_RoundPoint_4P"),                  // 77
    ROW(nullptr, 1, "round_result", "Wzv3_1stInfo_Doubles_RoundPoint"),                 // 78
    ROW(kRow79Items, 35, "vs_4pyosen_result", "Wzv2_4P_TotalResult"),                   // 79
    ROW(kRow80Items, 1, "vs_4pyosen_result", "Wzv2_4P_TotalResult_KesyouSinsyutu"),     // 80
    ROW(kRow81Items, 1, "vs_4pyosen_result", "Wzv2_4P_TotalResult"),                    // 81
    ROW(kRow82Items, 4, "common", "Wz_Kestrel_Icon"),                                   // 82
    ROW(kRow83Items, 4, "common", "Wz_Kestrel_Icon_VGA"),                               // 83
    ROW(nullptr, 11, "common", "Wz_TitleWindow"),                                       // 84
    ROW(kRow85Items, 12, "match", "Wz_League"),                                         // 85
    ROW(kRow86Items, 47, "match", "Wz_League"),                                         // 86
    ROW(nullptr, 8, "league", "Wz_LeagueWin"),                                          // 87
    ROW(nullptr, 5, "match", "Wz_League_RankText"),                                     // 88
    ROW(kRow89Items, 11, "tutorial", "Wz_Tutorial"),                                    // 89
    ROW(kRow90Items, 11, "tutorial", "Wz_Tutorial"),                                    // 90
    ROW(kRow91Items, 6, "v2_tutorial", "Wzv2_Tutorial"),                                // 91
    ROW(kRow92Items, 6, "v2_tutorial_doubles", "Wzv2_Tutorial_Doubles"),                // 92
    ROW(kRow93Items, 2, "information_break", "Wzv2_InfoText_Round"),                    // 93
    ROW(nullptr, 43, "select", "Wz_CharaSelect"),                                       // 94
    ROW(kRow95Items, 15, "v2_select", "Wzv2_Select_All"),                               // 95
    ROW(nullptr, 3, "select", "Wz_CharaSelectNoIC"),                                    // 96
    ROW(kRow97Items, 3, "v2_select", "Wzv2_Select_All"),                                // 97
    ROW(nullptr, 2, "common", "Wz_BarTest"),                                            // 98
    ROW(kRow99Items, 1, "quiz_common", "Wz_Quiz_Fight"),                                // 99
    ROW(kRow100Items, 6, "quiz_common", "Wz_Quiz_TokuiNigate"),                         // 100
    ROW(kRow101Items, 2, "quiz_explosion", "Wz_Quiz_Explosion"),                        // 101
    ROW(kRow102Items, 5, "common", "Wz_Credits"),                                       // 102
    ROW(kRow103Items, 5, "common", "Wz_CloseInfo"),                                     // 103
    ROW(kRow104Items, 3, "quiz_common", "Wz_Quiz_GenreSelectText"),                     // 104
    ROW(kRow105Items, 1, "updateinfo", "Wz_UpdateInfo"),                                // 105
    ROW(kRow106Items, 62, "storefight12", "Wzv2_Store_TennaiVs"),                       // 106
    ROW(kRow107Items, 2, "storefight12", "Wzv2_Store_TennaiVs"),                        // 107
    ROW(kRow108Items, 5, "storefight12", "Wz_TennaiVs_Handicap"),                       // 108
    ROW(kRow109Items, 37, "storefight12", "Wzv2_TennaiVs_Round"),                       // 109
    ROW(kRow110Items, 4, "storefight12", "Wz_Tennai_Total_Result"),                     // 110
    ROW(kRow111Items, 5, "leaguedetails_separation", "Wz_LeagueDetails_Separation"),    // 111
    ROW(kRow112Items, 1, "common", "Wz_Timer_99"),                                      // 112
    ROW(kRow113Items, 2, "quiz_common", "Wz_StoreFighting_RoundEnd"),                   // 113
    ROW(kRow114Items, 1, "common", "Wz_Button_NoSave"),                                 // 114
    ROW(kRow115Items, 4, "quiz_commonV2", "Wzv2_TimeBar"),                              // 115
    ROW(kRow116Items, 4, "quiz_commonV2", "Wzv2_Quiz_Common"),                          // 116
    ROW(kRow117Items, 3, "quiz_commonV2", "Wzv2_Quiz_Common"),                          // 117
    ROW(kRow118Items, 9, "v2_titlematch", "Wzv2_TitleMatch"),                           // 118
    ROW(kRow119Items, 67, "v2_titlematch", "Wzv2_TitleMatch"),                          // 119
    ROW(kRow120Items, 6, "v2_training", "Wzv2_Matching_TabWindow"),                     // 120
    ROW(kRow121Items, 34, "v2_training", "Wzv2_Matching_Training"),                     // 121
    ROW(kRow122Items, 12, "v2_select", "Wzv2_Select_All"),                              // 122
    ROW(kRow123Items, 1, "v2_waiting", "Wzv2_Waiting"),                                 // 123
    ROW(kRow124Items, 5, "v2_select", "Wzv2_Select_All"),                               // 124
    ROW(kRow125Items, 12, "training_doubles", "Wzv3_Doubles_Training"),                 // 125
    ROW(kRow126Items, 85, "quiz_pair_tsumikasane", "Wzv3_Quiz_Doubles_Tumi"),           // 126
    ROW(nullptr, 9, "quiz_doubles_shiwake", "Wzv3_Quiz_Doubles_Shiwake"),               // 127
    ROW(kRow128Items, 2, "quiz_pair_visual", "Wzv3_Quiz_kanjiVisual"),                  // 128
    ROW(kRow129Items, 3, "quiz_pair_visual", "Wzv3_Quiz_kanjiVisual"),                  // 129
    ROW(kRow130Items, 1, "spchallenge_announce", "Wzv2_SpecialGenre_Info"),             // 130
    ROW(kRow131Items, 36, "spchallenge_progress", "Wzv2_SpecialGenre_Reports"),         // 131
    ROW(kRow132Items, 1, "spchallenge_progress", "Wzv2_1stInfo_SpecialGenre"),          // 132
    ROW(kRow133Items, 9, "spchallenge_result", "Wzv2_SpecialGenre_Kekka"),              // 133
    ROW(nullptr, 18, "mapstamp", "Wzv3_MatchComp_Map"),                                 // 134
    ROW(nullptr, 38, "continue_map", "Wzv3_Continue_JPMap"),                            // 135
    ROW(nullptr, 9, "mapstamp", "Wzv3_MatchComp_Map"),                                  // 136
    ROW(nullptr, 9, "continue", "Wz_Continue_Stamp"),                                   // 137
    ROW(nullptr, 1, "continue_map", "Wzv2_1stInfo_Stamp"),                              // 138
    ROW(nullptr, 1, "continue_map", "Wzv3_1stInfo_Rival"),                              // 139
    ROW(kRow140Items, 30, "continue_doubles", "Wzv3_Continue_Doubles_4P"),              // 140
    ROW(kRow141Items, 76, "v2_ranking", "Wzv2_Ranking"),                                // 141
    ROW(kRow142Items, 27, "v2_ranking", "Wzv2_Ranking"),                                // 142
    ROW(kRow143Items, 103, "v2_ranking", "Wzv2_Ranking"),                               // 143
    ROW(kRow144Items, 14, "totalresult_st", "Wzv3_TotalResult_Short"),                  // 144
    ROW(kRow145Items, 12, "proranking_challenge", "Wzv3_Event_ProRanking_TotalResult"), // 145
    ROW(kRow146Items, 9, "proranking_weeklyresult", "Wzv3_Weekly_ProRanking_Info"),     // 146
};
#undef ROW

} // namespace

// Gives read access to a layout's table entry without creating anything. The result points into
// the constant table, so it stays valid for the whole run and must not be freed. A number outside
// 0 to SPRITEGROUP_LAYOUTS - 1 gives null, which Create relies on to reject a bad layout. The
// row's item list can itself be null and has to be checked separately.
const SpriteGroupRow* SpriteGroup_GetRow(int32_t layout)
{
    // The two comparisons come first and stop the evaluation, so the table is indexed only with a
    // number inside its bounds. For layout -1 the first test already fails and the answer is null.
    return layout >= 0 && layout < SPRITEGROUP_LAYOUTS ? &kRows[layout] : nullptr;
}

// Puts the group into its empty state by plain assignment and frees nothing. It is meant for a
// group that owns no sprites; on one that does, the array's only pointer would be overwritten and
// the sprites lost, so Release has to come first. Create itself does not touch the enabled and
// visible switches, so what is set here holds across later layouts until something changes it.
void CSpriteGroup::Init()
{
    // The enabled switch gates updating, evaluating and drawing alike, so clearing it freezes the
    // whole group.
    m_iEnabled = 1;
    // The visible switch is read only when drawing. A group that is enabled but not visible goes
    // on advancing its animations. It is separate from each sprite's own visible flag, which comes
    // from the item list.
    m_iVisible = 1;
    // Goes to 1 only at the end of a Create that found its row, so after an unknown layout on a
    // fresh group it is still 0.
    m_iCreated = 0;
    // Create releases the old array before it builds a new one, and delete[] on null does nothing.
    // The null set here is what makes the first Create work, and it also makes the other methods
    // return at once until then.
    m_pSprites = nullptr;
    // These three only ever point at string literals held by the table, so they are borrowed and
    // are not freed anywhere in the class.
    m_pszGroup = m_pszTexture = m_pszChart = nullptr;
    // Also borrowed from the table. Null is a regular value here and means that the layout has no
    // item list.
    m_pItems = nullptr;
    // With a count of 0 and no sprites, GetSprite rejects each index and the loops have nothing to
    // run over.
    m_iCount = 0;
}

// Turns a layout number into a working group: finds the row, drops the previous sprites, takes
// over the row's strings, list and count, allocates one sprite per count and binds them through
// Rebind. Calling it again with another number reuses the object, and any sprite pointer taken
// before is then dangling. The chart, clips and texture are fetched during this call, so their
// asset group should be in the data bank by then or Rebind be called again afterwards.
void CSpriteGroup::Create(int32_t layout)
{
    // The row is looked up before anything is changed, so the group can still be left as it was if
    // there is none.
    const SpriteGroupRow* row = SpriteGroup_GetRow(layout);
    // An unknown layout returns before Release, so a group that already has sprites keeps them and
    // goes on working with its old layout. The caller gets no error and can only notice it from
    // the sprites.
    if (row == nullptr) {
        return;
    }
    // Must come before m_pSprites is overwritten below, since that pointer is the only reference
    // to the old array. It does nothing on a group that has no sprites yet.
    Release();
    // The row's strings are literals and the row is constant, so keeping the pointers is enough
    // and no copy is made.
    m_pszGroup = row->group;
    m_pszTexture = row->texturePath;
    m_pszChart = row->chartPath;
    // May be null for a row that has no clips listed. The sprites are made all the same, and
    // Rebind then leaves them as their constructor set them.
    m_pItems = row->items;
    // The count comes from the row and not from the length of the list. Row 1, for instance, has
    // no list but a count of 1 and still gets one sprite. Where there is a list it must hold at
    // least this many items.
    m_iCount = row->count;
    // Each sprite is default constructed here and bound afterwards. The group owns the array and
    // frees it in Release with delete[], which has to match this form of new.
    m_pSprites = new CSprite[size_t(m_iCount)];
    // Comes after the paths, the list, the count and the array have been set, because Rebind reads
    // all of them.
    Rebind();
    m_iCreated = 1;
}

// Looks up the chart, clip and texture of each sprite again by path and sets the sprite up from
// its item. It works on the existing array, so pointers from GetSprite stay valid, and it can be
// called again when the data behind the paths has changed. It also puts each sprite's loop, speed,
// priority, visible and draw values back to the table's, so a screen that has shown or hidden
// sprites must do so again afterwards.
void CSpriteGroup::Rebind()
{
    // Two different cases end here: no sprites, before Create or after Release, and a layout
    // without an item list, whose sprites exist but stay as constructed.
    if (m_pSprites == nullptr || m_pItems == nullptr) {
        return;
    }
    // Sprite i takes its values from item i, which is why an item's place in its list is the index
    // that GetSprite expects.
    for (int32_t i = 0; i < m_iCount; i++) {
        // Only the clip and the playing values come from the item. Chart and texture come from the
        // group, so all sprites of a layout share them.
        const SpriteGroupItem& item = m_pItems[i];
        CSprite& s = m_pSprites[i];
        // For layout 0 the three lookups are title/PXC/Wz_Title for the chart, title/PXA/Title for
        // the clip and title/TEX/Wz_Title for the texture. An unnamed item passes a null clip
        // path. The chart and texture paths are the same in each pass; only the clip path changes
        // with i.
        s.Setup(DataBankMgr_GetPxc(m_pszChart), DataBankMgr_GetPxa(item.clipPath), DataBankMgr_GetTex(m_pszTexture),
                item.loop, item.speed, item.priority);
        // Done after Setup, so the item's value is the one that stands whatever Setup leaves in
        // the flag. Most layouts begin with hidden sprites that the screen then shows by index.
        s.SetVisible(item.visible);
        // Both item macros set draw to 1, so each listed sprite starts with drawing enabled and
        // its visible flag decides whether it shows at first. The two flags are separate and can
        // be changed independently afterwards.
        s.SetDrawEnable(item.draw);
    }
}

// Frees the sprites and nothing else: paths, list, count and the two switches stay as they are.
// Calling it twice or on an empty group does no harm. Pointers handed out by GetSprite are
// dangling after it, so callers have to drop them first. The count left behind is harmless because
// each method that uses it tests the array pointer as well.
void CSpriteGroup::Release()
{
    // delete[] accepts null, so no test is needed, and it runs the destructor of each sprite.
    delete[] m_pSprites;
    // Without this a second Release or the next Create would free the same array again, and the
    // null tests in the other methods would let them use freed sprites.
    m_pSprites = nullptr;
}

// The way a screen reaches a single sprite to move, show or restart it. The index is the item's
// place in its layout list. The pointer belongs to the group and lasts until the next successful
// Create or Release. The enabled and visible switches are not looked at, so sprites can be
// prepared while the group is off. A layout without an item list also returns its sprites, which
// have nothing bound.
CSprite* CSpriteGroup::GetSprite(int32_t i)
{
    // The array is tested first because the count can still be above 0 after Release. For row 28
    // with its count of 8, indices 0 to 7 give a sprite, and -1 and 8 give null.
    return m_pSprites != nullptr && i >= 0 && i < m_iCount ? &m_pSprites[i] : nullptr;
}

// Passes the elapsed time on to each sprite's own Update. The group's visible switch is
// deliberately not part of the test: a hidden group keeps running and is at the right point of its
// animation when it is shown again. To hold the animation, clear the enabled switch.
void CSpriteGroup::Update(float dt)
{
    // Also covers a group that was never created or has been released, so callers can update it
    // each frame without checking first.
    if (m_pSprites == nullptr || !m_iEnabled) {
        return;
    }
    // Goes over every sprite, including those whose own visible flag is 0; whether such a sprite
    // advances is decided in the sprite.
    for (int32_t i = 0; i < m_iCount; i++) {
        m_pSprites[i].Update(dt);
    }
}

// The counterpart of Update that hands each sprite a factor in place of a time. The same
// conditions apply, so the two can be exchanged for one another at a call site without other
// changes. A frame that calls both runs both sprite updates.
void CSpriteGroup::UpdateScaled(float factor)
{
    // The tests match those in Update, so a disabled group stands still whichever of the two a
    // screen uses.
    if (m_pSprites == nullptr || !m_iEnabled) {
        return;
    }
    for (int32_t i = 0; i < m_iCount; i++) {
        // The factor goes through unchanged and is the same for all sprites, so they keep step
        // with one another.
        m_pSprites[i].UpdateScaled(factor);
    }
}

// Has each sprite evaluate itself without a time or a factor being passed, for a caller that wants
// the sprites worked out apart from an update. It follows the enabled switch but not the visible
// one, so a group can be made ready before it is shown.
void CSpriteGroup::Evaluate()
{
    // A disabled group is left untouched, so its sprites keep the state of their last evaluation.
    // Enable the group before calling this if a fresh state is needed.
    if (m_pSprites == nullptr || !m_iEnabled) {
        return;
    }
    for (int32_t i = 0; i < m_iCount; i++) {
        // Each sprite receives the same fixed 0, and the group offers no way to pass another
        // value.
        m_pSprites[i].Evaluate(0);
    }
}

// Uses the same path as the matrix form, so both draw under the same conditions. The null matrix
// is handed on to each sprite's Draw as it is.
void CSpriteGroup::Draw() { DrawWithMatrix(nullptr); }

// Draws the sprites with one shared matrix, which lets a caller place the whole group at once
// without touching any single sprite. The matrix is only read and is not stored by the group,
// which keeps no pointer to it. Drawing leaves the group's own members unchanged.
void CSpriteGroup::DrawWithMatrix(const jbMatrix* m)
{
    // Of the group's loops only this one also asks for the visible switch. Enabled and visible
    // must both be set; a sprite's own flags are a further condition on top and are left to the
    // sprite. The count test adds nothing to the loop's own limit but ends the call early.
    if (m_pSprites == nullptr || !m_iEnabled || !m_iVisible || m_iCount <= 0) {
        return;
    }
    // The calls go out in list order, while the item lists express depth by priority. That is why
    // lists such as those of rows 36 and 107 can name a front item before the one behind it.
    for (int32_t i = 0; i < m_iCount; i++) {
        // Each sprite gets the same matrix pointer, null included when the call came from Draw.
        m_pSprites[i].Draw(m);
    }
}
