// roundresultdata.cpp -- the round results' development data, as quiz-screen sprites of their sheets
#include "tools/devdata/roundresultdata.h"

#include <iterator>

#include "tools/devdata/captions.h"
#include "tools/devdata/quizscreendata.h"
#include "tools/devdata/tabledata.h"

namespace wzdev {

// Builds the round result sprites from two inputs: a table that gives each sprite its bank, sheet,
// cell, place and size, and options keyed by sprite name that add element places and the words of
// the rank badge and the title. Both go to AddQuizSprites in one call at the end, so an option has
// to be set before it. RoundResultTitleWords supplies the title's text one round at a time.
void AddRoundResultBanks(wzbank::Drive* drive)
{
    const char* b = "round_result";
    const char* s = "Wzv2_4P_RoundResult";
    // ay is used twice, for the anchor part's root and for the height of its elements 1-4, so
    // moving kRoundResultAnchorY moves both together.
    const float ax = kRoundResultAnchorX, ay = kRoundResultAnchorY;
    // Each row has a cell number of its own, 0 to 15; a new row that reuses one would look like
    // the row that already has it.
    const QuizSpriteAnim anims[] = {
        {b, s, "Wzv2_4P_RoundResult_Base", 4, kQuizSpriteVariant, 1, 512, 160, 160, 40},
        {b, s, "Wzv2_4P_RoundResult_Title", 4, kQuizSpriteVariant, 2, 512, 300, 400, 64},
        {b, s, "Wzv2_4P_RoundResult_Info", 3, kQuizSpritePlain, 3, 512, 120, 320, 40},
        {b, s, "Wzv2_4P_RoundResult_Rank", 4, kQuizSpriteVariant, kRoundRankCell, 0, 0, kRoundRankW, kRoundRankH},
        {b, s, "Wzv2_4P_RoundResult_RPtBase", 4, kQuizSpritePlain, kRoundPointBaseCell, 0, 0, 120, 24},
        // Its elements: 10 the title plate, 23 the name's alpha, 47 the name.
        {b, s, "Wzv2_4P_RoundResult_Rank_1st_Base", 4, kQuizSpritePanel, kRoundWinnerBaseCell, kRoundWinnerBaseX,
         kRoundWinnerBaseY, kRoundWinnerBaseW, kRoundWinnerBaseH},
        {b, s, "Wzv2_4P_RoundResult_Rank_1st", 3, kQuizSpritePlain, kRoundWinnerCell, kRoundWinnerX, kRoundWinnerY,
         kRoundWinnerW, kRoundWinnerH},
        // The bonus panel's cells: the title (3), the rate's and the score's digits (5, 9, 13), the
        // league (8) and the caption (12).
        {b, s, "Wzv2_4P_RoundResult_1stBonus", 14, kQuizSpritePlain, 8, 512, 500, 360, 80},
        {b, s, "Wzv2_4P_RoundResult_Null_RPt", 2, kQuizSpritePlaces, 0, ax, ay, 4, 4},
        {b, s, "Wzv3_DoublesRoundResult_Info", 6, kQuizSpritePlain, 9, 512, 120, 320, 40},
        {b, s, "Wzv2_4P_RoundResult_PtIcon", 2, kQuizSpritePlain, 10, 0, 0, 24, 24},
        {b, "Wzv2_1stInfo_RoundPoint", "1stInfo_RoundPoint", 4, kQuizSpritePlain, 11, 512, 384, 480, 240},
        {b, "Wzv3_1stInfo_RoundPoint_4P", "1stInfo_RoundPoint_4P", 4, kQuizSpritePlain, 12, 512, 384, 480, 240},
        {b, "Wzv3_1stInfo_Doubles_RoundPoint", "1stInfo_Doubles_RoundPoint", 4, kQuizSpritePlain, 13, 512, 384, 480,
         240},
        {"quiz_common", "Wz_Quiz_Result", "Wzv3_Quiz_DoublesResult_Win", 3, kQuizSpritePlain, kRoundDoublesWinCell,
         kRoundDoublesWinX, kRoundDoublesWinY, kRoundDoublesWinW, kRoundDoublesWinH},
        {"survival_battle", "Wzv3_SurvivalBattleNew", "Wzv3_SB_LifeIcon_ALL", 2, kQuizSpritePlain, 15, 0, 0, 24, 24},
    };
    QuizBankOptions o;
    o.anchors["Wzv2_4P_RoundResult_Rank_1st_Base"][47] = {kRoundWinnerNameX, kRoundWinnerNameY};
    o.anchors["Wzv2_4P_RoundResult_Rank_1st_Base"][10] = {kRoundTitlePlateX, kRoundTitlePlateY};
    // Position p takes elements 1 + p and 5 + p: p = 2 puts element 3 at (612, 400) and element 7,
    // its badge, at (612, 460).
    for (int32_t p = 0; p < 4; ++p) {
        o.anchors["Wzv2_4P_RoundResult_Null_RPt"][1 + p] = {kRoundColumnX[p], ay};
        o.anchors["Wzv2_4P_RoundResult_Null_RPt"][5 + p] = {kRoundColumnX[p], kRoundRankY};
    }
    for (int32_t k = 0; k < 3; ++k) {
        o.anchors["Wzv2_4P_RoundResult_Null_RPt"][14 + k] = {kRoundPairX[k], kRoundPairY};
    }
    // The badge gets its words only when a caption font is set; the title's options below are
    // filled either way.
    if (CaptionFontSet()) {
        const std::string rank = "Wzv2_4P_RoundResult_Rank";
        o.numberWords.emplace(rank, Caption{"", kRoundRankGround, kRoundRankScale});
        o.elementSizes.emplace(rank, std::make_pair(kRoundRankPlateW, kRoundRankPlateH));
        o.elementPlaces[rank].emplace(1, std::make_pair(0.0f, 0.0f));
        // Each number from 0 to 99 goes either to the texts or to the blanks, never to both: 0-3
        // take the rank words, 4-99 are blank.
        for (int32_t n = 0; n < 100; ++n) {
            if (n < 4) {
                o.numberTexts[rank][n] = kTableRankWords[n];
            } else {
                o.numberBlanks[rank].insert(n);
            }
        }
    }
    {
        // Clip 3's frame picks element 1's plate: the round's words.
        const std::string title = "Wzv2_4P_RoundResult_Title";
        o.numberWords.emplace(title, Caption{"", kRoundTitleGround});
        o.elementSizes.emplace(title, std::make_pair(kRoundTitleWordsW, kRoundTitleWordsH));
        o.elementPlaces[title].emplace(1, std::make_pair(0.0f, 0.0f));
        // The same split for the title, at kRoundTitleRounds: frames 0-9 carry words, 10-99 are
        // blank.
        for (int32_t n = 0; n < 100; ++n) {
            if (n < kRoundTitleRounds) {
                o.numberTexts[title][n] = RoundResultTitleWords(n);
            } else {
                o.numberBlanks[title].insert(n);
            }
        }
    }
    AddQuizSprites(drive, anims, std::size(anims), o);
}

// The round counts from 0 and the words from 1, so 2 gives "第3ラウンド結果". There is no range check
// here; the caller above asks for 0-9 only.
std::string RoundResultTitleWords(int32_t round) { return "第" + std::to_string(round + 1) + "ラウンド結果"; }

} // namespace wzdev
