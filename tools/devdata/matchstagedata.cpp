// matchstagedata.cpp -- the match staging's banks and title files, written with the sprite and
// scene writers of the quiz screen's data
#include "tools/devdata/matchstagedata.h"

#include <cstdio>

namespace wzdev {

namespace {

// Fills the match staging's banks from tables and builds the title scenes as file contents in
// memory. AddMatchStagingBanks passes three sets of rows to the drive: the scenes, the fixed
// sprite table and the stage pictures generated at run time. The title files take another path:
// the two name functions supply lists that a caller hands to MatchTitleFiles, which returns pairs
// of path and bytes and leaves the writing to that caller. The spelling of a name matters there,
// since parts of it select the scene's layer.
constexpr float kMidX = 512.0f, kMidY = 384.0f;
constexpr QuizSpriteKind kPlain = kQuizSpritePlain, kVariant = kQuizSpriteVariant, kArea = kQuizSpriteArea,
                         kPlaces = kQuizSpritePlaces;
// The turn marker row in kSprites spells this bank and its sheet out as literals, so a change here
// must be made there too, or the marker and the stacking board land in different banks.
constexpr char kTumi[] = "quiz_pair_tsumikasane";
constexpr char kTumiSheet[] = "Wzv3_Quiz_Doubles_Tumi";

// A row gives bank, sheet, animation, clip count, kind and sheet cell, then a box as centre and
// size. The left gauge, centred at 200, 300 and 64 by 256 in size, covers x 168 to 232 and y 172
// to 428; the right one at 824 mirrors it about kMidX.
const std::vector<QuizSpriteAnim> kSprites = {
    // the match title's store-fight round, points and event floor
    {"v2_matchtitle", "Wzv2_MatchTitle", "StoreFighting_Round1to3", 5, kPlain, 12, kMidX, 200, 256, 64, 0, 120},
    {"v2_matchtitle", "Wzv2_MatchTitle", "StoreFighting_Number_PtSensyu", 7, kArea, 13, kMidX, 560, 160, 48},
    {"v2_matchtitle", "Wzv2_MatchTitle", "MatchTitle_EventFloor", 7, kArea, 14, kMidX, 560, 160, 48, 0, 120},
    // the answer-format announcement
    {"kaitou_change", "Wzv3_Quiz_KaitouChange", "Wz_Quiz_Techinical_QuizPatChangeText", 3, kPlain, 12, kMidX, 300, 320,
     64},
    {"kaitou_change", "Wzv3_Quiz_KaitouChange", "Wzv3_Quiz__KaitouChange_PatText", 4, kVariant, 13, kMidX, kMidY, 320,
     64},
    {"kaitou_change", "Wzv3_Quiz_KaitouChange", "Wzv3_Quiz_KaitouChage_AnaumeInfo", 3, kPlain, 14, kMidX, 500, 480, 96},
    // the turn-change screen and the doubles turn marker
    {"prequiz", "Wzv2_PreQuiz", "Wzv2_PreQuiz_TurnAnnounce", 4, kVariant, 12, kMidX, kMidY, 384, 96},
    {"prequiz", "Wzv2_PreQuiz", "Wzv2_PreQuiz_TurnChange", 4, kVariant, 13, kMidX, kMidY, 384, 96},
    {"quiz_pair_tsumikasane", "Wzv3_Quiz_Doubles_Tumi", "Quiz_Doubles_Tumi_Turn", 7, kPlain, 12, kMidX, 120, 256, 48},
    // the doubles stacking board: answering, the stacks' blocks and marks, the result
    {kTumi, kTumiSheet, "Quiz_Doubles_Tumi_Base_01", 3, kPlain, 1, kMidX, 500, 640, 256},
    {kTumi, kTumiSheet, "Quiz_Doubles_Tumi_Pos_Button", 1, kPlaces, 0, kMidX, 500, 8, 8},
    {kTumi, kTumiSheet, "Quiz_Doubles_Tumi_Base_02", 4, kPlaces, 0, kMidX, 300, 8, 8},
    {kTumi, kTumiSheet, "Quiz_Doubles_Tumi_Button", 3, kPlain, 2, 0, 0, 160, 48},
    {kTumi, kTumiSheet, "Quiz_Tatou_Finish", 3, kPlain, 3, kMidX, 700, 160, 48},
    {kTumi, kTumiSheet, "Quiz_Doubles_Tumi_Cover", 3, kPlain, 4, kMidX, kMidY, 1024, 768},
    {kTumi, kTumiSheet, "Quiz_Doubles_Tumi_TurnAnnounce", 5, kVariant, 5, kMidX, 300, 384, 96},
    {kTumi, kTumiSheet, "Quiz_Doubles_Tumi_TotyuKeika", 6, kQuizSpriteTwoDigits, 6, kMidX, 300, 384, 96},
    {kTumi, kTumiSheet, "Quiz_Doubles_Tumi_Base_03", 3, kPlaces, 0, kMidX, 400, 8, 8},
    {kTumi, kTumiSheet, "Quiz_Doubles_Tumi_CountNumber", 4, kQuizSpriteSmallPoint, 7, 0, 0, 64, 48},
    {kTumi, kTumiSheet, "Quiz_Doubles_Tumi_InactiveButton", 4, kVariant, 8, 0, 0, 160, 40},
    {kTumi, kTumiSheet, "Quiz_Doubles_Tumi_maru", 3, kPlain, 9, 0, 0, 40, 40},
    {kTumi, kTumiSheet, "Quiz_Doubles_Tumi_batu", 3, kPlain, 10, 0, 0, 40, 40},
    {kTumi, kTumiSheet, "Quiz_Doubles_Tumi_WinEfect", 3, kPlain, 11, 0, 0, 256, 256},
    {kTumi, kTumiSheet, "Quiz_Doubles_Tumi_ResultSign", 4, kVariant, 12, kMidX, 200, 320, 96},
    {kTumi, kTumiSheet, "Quiz_Doubles_Tumi_Text_GREAT", 3, kPlain, 13, kMidX, 300, 256, 64},
    {kTumi, kTumiSheet, "Quiz_Doubles_Tumi_ResultNumber", 5, kPlain, 14, 0, 0, 96, 64},
    {kTumi, kTumiSheet, "Quiz_Doubles_Tumi_BonusPt", 5, kPlain, 15, 0, 0, 96, 48},
    {kTumi, kTumiSheet, "Quiz_Doubles_Tumi_Answer", 5, kPlain, 1, 0, 0, 96, 48},
    {kTumi, kTumiSheet, "Quiz_Doubles_Tumi_Pos_Result", 1, kPlaces, 0, kMidX, 420, 8, 8},
    // the doubles final round's panels and gauges
    {"quiz_common_doubles", "Wzv3_Doubles_KessyouRound", "Doublese_KessyouRound_TaisenKumiawase", 5, kQuizSpritePanel,
     kFinalMatchUp.cell, kFinalMatchUp.x, kFinalMatchUp.y, kFinalMatchUp.w, kFinalMatchUp.h},
    {"quiz_common_doubles", "Wzv3_Doubles_KessyouRound", "Doublese_KessyouRound_KatinukeCharenge", 5, kVariant,
     kFinalChallenge.cell, kFinalChallenge.x, kFinalChallenge.y, kFinalChallenge.w, kFinalChallenge.h},
    {"quiz_common_doubles", "Wzv3_Doubles_KessyouRound", "Doubles_KessyouRound_Turn", 5, kVariant, kFinalTurn.cell,
     kFinalTurn.x, kFinalTurn.y, kFinalTurn.w, kFinalTurn.h},
    {"quiz_common_doubles", "Wzv3_Doubles_KessyouRound", "Doubles_KessyouRound_GaugeL_10", 8, kVariant,
     kFinalGaugeL.cell, kFinalGaugeL.x, kFinalGaugeL.y, kFinalGaugeL.w, kFinalGaugeL.h, 6, 60},
    {"quiz_common_doubles", "Wzv3_Doubles_KessyouRound", "Doubles_KessyouRound_GaugeR_10", 8, kVariant,
     kFinalGaugeR.cell, kFinalGaugeR.x, kFinalGaugeR.y, kFinalGaugeR.w, kFinalGaugeR.h, 6, 60},
    {"quiz_common_doubles", "Wzv3_Doubles_KessyouRound", "Doubles_KessyouRound_SetumeiWin", 4, kVariant,
     kFinalWinInfo.cell, kFinalWinInfo.x, kFinalWinInfo.y, kFinalWinInfo.w, kFinalWinInfo.h},
};

// The stage pictures of the match title, one sheet each.
std::vector<QuizSpriteAnim> StagePictures()
{
    // Static storage keeps the name pointers passed to the rows valid after the function returns;
    // a second call rewrites the same text. The stage number indexes this array, so the loop's
    // bound must not exceed its 15 entries.
    static char names[15][24];
    std::vector<QuizSpriteAnim> v;
    for (int32_t stage = 0; stage < 15; stage++) {
        // Stage 9 gives Wzv2_BG_Stage09 and stage 10 gives Wzv3_BG_Stage10: the prefix changes
        // where the number reaches two digits.
        snprintf(names[stage], sizeof names[stage], stage <= 9 ? "Wzv2_BG_Stage%02d" : "Wzv3_BG_Stage%02d", stage);
        // One name serves as both sheet and animation, and the stage number is also the cell. The
        // box runs from 0, 0 to 1024, 768, the whole window.
        v.push_back({"v2_matchtitle", names[stage], names[stage], 3, kPlain, stage, kMidX, kMidY, 1024, 768});
    }
    return v;
}

const std::vector<QuizSceneRow> kScenes = {
    {"v2_matchtitle", "QuizName_camera_Qmark", {"QuizName_camera_Qmark"}, {10, 60, 80}},
    {"quiz_common_doubles", "2vs2_KessyouRoundCap", {"2vs2_KessyouRoundCap"}, {1, 2, 3, 4, 5, 6, 7, 8}},
};

} // namespace

// The scenes receive the options whole, the two sprite tables just their sprites part, so a change
// made there applies to the stage pictures as well as to kSprites.
void AddMatchStagingBanks(wzbank::Drive* drive, const QuizStageOptions& options)
{
    AddQuizSceneRows(drive, kScenes, options);
    AddQuizSprites(drive, kSprites.data(), kSprites.size(), options.sprites);
    // Held in a local because the next call takes a bare pointer and a count, which need the rows
    // alive until it returns.
    const std::vector<QuizSpriteAnim> stages = StagePictures();
    AddQuizSprites(drive, stages.data(), stages.size(), options.sprites);
}

// The strings go into file paths unchanged, so another spelling names another file. The numbers
// have gaps (q10 is followed by q16) and r10 stands before r04, so a position in the list is not a
// title's number.
std::vector<std::string> MatchTitleNames()
{
    return {"QuizName_q00_2pHayaoshi",
            "QuizName_q01_2pFinish",
            "QuizName_q02_2pBakuha",
            "QuizName_q03_2pVisual",
            "QuizName_q04_2pDash",
            "QuizName_q05_2pMushikui",
            "QuizName_q06_2pTumikasane",
            "QuizName_q07_2pRensou",
            "QuizName_q08_2pInflation",
            "QuizName_q09_2pChikin",
            "QuizName_q10_2pTechnical",
            "QuizName_q16_4pHayaoshi",
            "QuizName_q17_4pAamanojaku",
            "QuizName_q18_4pChikin",
            "QuizName_q19_4pTumikasane",
            "QuizName_q20_4pRensou",
            "QuizName_q21_4pVisual",
            "QuizName_q22_4pTechnical",
            "QuizName_q23_4pSurvival",
            "QuizName_q24_4pPressure",
            "QuizName_q25_4pDoubt",
            "QuizName_q26_4pBomb_Pressing",
            "QuizName_q27_Yamawake",
            "QuizName_q28_4PCardDash",
            "QuizName_q29_kanji",
            "QuizName_q32_2vs2Aamanojaku",
            "QuizName_q33_2vs2Tumikasane",
            "QuizName_q34_2vs2Bakuha",
            "QuizName_q35_2vs2Hirameki_ward",
            "QuizName_q36_2vs2Mushikui",
            "QuizName_q37_2vs2Mushikui_kanzi",
            "QuizName_q38_2vs2Pair_Hayaoshi",
            "QuizName_q39_2vs2Pair_Technical",
            "QuizName_q40_2vs2Pair_Rensou",
            "QuizName_r01_Round1",
            "QuizName_r02_Round2",
            "QuizName_r03_GyakutenRound",
            "QuizName_r10_Kessyou",
            "QuizName_r04_KessyouRound"};
}

std::vector<std::string> BattleNameTitleNames()
{
    // The last name gets layer 10 in MatchTitleFiles through its _Camera_ part; the other three
    // match neither test there and get layer 100.
    return {"QuizName_b01_SurvivalBattle", "QuizName_b02_SouatariBattle", "QuizName_b03_Tokuban",
            "QuizName_b00_Camera_Battle"};
}

// Returns two entries per name, .vbd then .vbr, in the order of names. An empty list gives an
// empty result, and a repeated name repeats its pair.
std::vector<std::pair<std::string, std::vector<uint8_t>>> MatchTitleFiles(const std::vector<std::string>& names,
                                                                          float length)
{
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    for (const std::string& name : names) {
        // Searching backwards from position 0 can match at the start alone, which makes this a
        // prefix test.
        const bool round = name.rfind("QuizName_r", 0) == 0;
        const bool camera = name.find("_Camera_") != std::string::npos;
        // QuizName_r01_Round1 gets layer 11 and QuizName_q16_4pHayaoshi layer 100. The round test
        // comes first, so a name meeting both tests would get 11.
        const QuizScenePair pair = QuizSceneData({round ? 11 : camera ? 10 : 100}, length);
        files.push_back({"quizname/" + name + ".vbd", pair.vbd});
        files.push_back({"quizname/" + name + ".vbr", pair.vbr});
    }
    return files;
}

} // namespace wzdev
