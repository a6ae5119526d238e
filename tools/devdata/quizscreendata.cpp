// quizscreendata.cpp -- the common quiz screen's banks, written with the bank and sprite writers
#include "tools/devdata/quizscreendata.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tools/dds/ddswriter.h"
#include "tools/sprite/dblkwriter.h"

namespace wzdev {

namespace {

constexpr int32_t kTexture = kQuizSheetTexture;             // every chart's grid
// The grid size is shared by the texture painter, the cell references and the pattern clips. The
// colour table below has sixteen written entries and is sized by kCells, so a smaller grid would
// not compile and a larger one would leave its further cells zero, that is fully clear.
constexpr int32_t kGrid = kQuizSheetGrid, kCellPixels = 16; // 4 x 4 cells of 16 x 16 pixels
constexpr int32_t kCells = kGrid * kGrid;
// Both the number of elements a question window gets and the one element whose place comes from
// the options' anchorX and anchorY. Elements 1 to 13 exist so that the element numbers reach 14;
// they stay undrawn unless an option gives them a figure or an anchor.
constexpr int32_t kWindowAnchor = 14;
// The number of elements a sub-window of places gets. Each takes its place from QuizPlaceX and
// QuizPlaceY, and its part stays hidden unless an option gives it a figure or an anchor.
constexpr int32_t kPlaces = 22;

// The shapes of the animations: which clips set which element's cell, and how the root moves.
using Kind = QuizSpriteKind;
// A kind is looked up in several spots that must agree: DigitClips and LeadingBlanks for the clips
// that set cells, ElementCount for the children, DefaultLength for the frames, and SceneOf for the
// motion, the starting cell and the visibility. A kind that none of them names, like kPlain,
// becomes a lone root that grows in clip 0 and shrinks in clip 1.
constexpr Kind kPlain = kQuizSpritePlain, kLargeFigure = kQuizSpriteLargeFigure, kPointFigure = kQuizSpritePointFigure,
               kNumber = kQuizSpriteNumber, kSmallPoint = kQuizSpriteSmallPoint, kTwoDigits = kQuizSpriteTwoDigits,
               kSeconds = kQuizSpriteSeconds, kVariant = kQuizSpriteVariant, kVariants = kQuizSpriteVariants,
               kGauge = kQuizSpriteGauge, kWindow = kQuizSpriteWindow, kPlacesKind = kQuizSpritePlaces,
               kArea = kQuizSpriteArea, kBall = kQuizSpriteBall, kMark = kQuizSpriteMark, kPanel = kQuizSpritePanel,
               kChoice = kQuizSpriteChoice, kGlyph = kQuizSpriteGlyph, kClipDigits = kQuizSpriteClipDigits,
               kTimerDigits = kQuizSpriteTimerDigits, kFrameNumber = kQuizSpriteFrameNumber,
               kClipNumbers = kQuizSpriteClipNumbers, kNumberedPlace = kQuizSpriteNumbered,
               kPlaceDigits = kQuizSpritePlaceDigits, kDigitSource = kQuizSpriteDigitSource,
               kRollDigit = kQuizSpriteRollDigit, kBigVariants = kQuizSpriteBigVariants,
               kBigDigit = kQuizSpriteBigDigit, kColumn = kQuizSpriteColumn, kFixedDigits = kQuizSpriteFixedDigits,
               kBigUnits = kQuizSpriteBigUnits, kCheque = kQuizSpriteCheque, kTimeLeft = kQuizSpriteTimeLeft,
               kPlaceRow = kQuizSpritePlaceRow, kTotalDigit = kQuizSpriteTotalDigit,
               kClassNumber = kQuizSpriteClassNumber, kRankPlaces = kQuizSpriteRankPlaces;
// The default number of grid places of a panel; SceneOf takes the animation's own places field
// instead when that is above zero.
constexpr int32_t kPanelPlaces = 92;
// The children of a choice button. They sit on the root's own screen place unless an option moves
// them, and are not drawn by default.
constexpr int32_t kChoiceAnchors = 17;
using Anim = QuizSpriteAnim;

// The middle of a 1024 x 768 screen, the size the gradation entry covers in full.
constexpr float kMidX = 512.0f, kMidY = 384.0f;
// A plain 128 x 48 entry on the screen's middle. The size matters beyond the look, because
// AddQuizSprites makes an animation's caption plates at its entry's width and height; words that
// need more room take a full entry instead, as the stacking board's texts do with 384 x 48.
#define CAPTION(bank, sheet, name, clips, cell)                                                                        \
    {                                                                                                                  \
        bank, sheet, name, clips, kPlain, cell, kMidX, kMidY, 128, 48                                                  \
    }
// Each entry runs bank, sheet, name, clip count, kind, cell, then the root's middle and its size.
// Two further numbers name one long clip and its frames: the genre ball's 6, 80 gives clip 6
// eighty frames. The name is the key for every map in QuizBankOptions, so renaming an entry here
// silently drops the settings AddQuizScreenBanks makes for it. An entry at 0, 0 has no place of
// its own on the screen.
const Anim kAnims[] = {
    // quiz_common: the plain screen's parts
    {"quiz_common", "Wz_Quiz_Common", "Quiz_Common_QuizWin_NamePoints", 3, kPlain, 4, kMidX, 640, 480, 64},
    {"quiz_common", "Wz_Quiz_Common", "Quiz_Common_Gradation", 3, kPlain, 5, kMidX, kMidY, 1024, 768},
    {"quiz_common", "Wz_Quiz_Common", "Quiz_Common_QuizWin", 3, kPlain, 6, kMidX, 330, 480, 160},
    {"quiz_common", "Wz_Quiz_Common", "Quiz_Common_QuizTime_Bar", 5, kGauge, 7, 0, 0, kQuizTimeGaugeW, kQuizTimeGaugeH},
    {"quiz_common", "Wz_Quiz_Common", "Quiz_Common_QuizTime_Base", 5, kGauge, 8, 0, 0, kQuizTimeBaseW, kQuizTimeBaseH},
    {"quiz_common", "Wz_Quiz_Common", "Quiz_Common_QuizTime_Num_ALL", 8, kNumber, 9, 0, kQuizTimeNumberDy, 64, 32},
    {"quiz_common", "Wz_Quiz_Common", "Quiz_Common_QuizNumber", 5, kVariant, 12, 120, 240, 96, 48},
    {"quiz_common", "Wz_Quiz_Common", "Quiz_Common_QuizTurn", 5, kPlain, 13, 120, 300, 96, 32},
    {"quiz_common", "Wz_Quiz_Common", "Quiz_Common_QuestionPoint_Number", 10, kPointFigure, 14, kMidX, 200, 96, 48},
    // quiz_common: the results
    CAPTION("quiz_common", "Wz_Quiz_Result", "Quiz_Result_Gyakuten", 3, 12),
    CAPTION("quiz_common", "Wz_Quiz_Result", "Quiz_Result_Douten", 3, 13),
    {"quiz_common", "Wz_Quiz_Result", "Quiz_Result_TimeUp", 3, kPlain, 14, kQuizTimeUpX, kQuizTimeUpY, kQuizTimeUpW,
     kQuizTimeUpH},
    // the answer boards' time-over and result marks (the marks placed by their boards)
    {"quiz_common", "Wz_Quiz_Result", "Quiz_Result_TimeOver", 3, kPlain, 14, 312, 404, 160, 48},
    {"quiz_common", "Wz_Quiz_Result", "Quiz_Result_Maru", 3, kPlain, 2, 0, 0, 96, 96},
    {"quiz_common", "Wz_Quiz_Result", "Quiz_Result_Batu", 3, kPlain, 3, 0, 0, 96, 96},
    {"quiz_common", "Wz_Quiz_Result", "Quiz_Result_LagePoint_L", 14, kLargeFigure, 12, kQuizOwnScoreX, kQuizScoreY,
     kQuizScoreW, kQuizScoreH},
    {"quiz_common", "Wz_Quiz_Result", "Quiz_Result_LagePoint_R", 14, kLargeFigure, 13, kQuizRivalScoreX, kQuizScoreY,
     kQuizScoreW, kQuizScoreH},
    CAPTION("quiz_common", "Wz_Quiz_Result", "Quiz_Result_Katikoshi", 3, 15),
    {"quiz_common", "Wz_Quiz_Result", "Quiz_Result_SmallPoint_L", 5, kSmallPoint, 4, kQuizOwnSmallX, kQuizSmallY, 48,
     24},
    {"quiz_common", "Wz_Quiz_Result", "Quiz_Result_SmallPoint_R", 5, kSmallPoint, 5, kQuizRivalSmallX, kQuizSmallY, 48,
     24},
    {"quiz_common", "Wz_Quiz_Result", "Quiz_Result_MyReach", 3, kPlain, 6, kQuizOwnScoreX, kQuizReachY, kQuizReachW,
     kQuizReachH},
    {"quiz_common", "Wz_Quiz_Result", "Quiz_Result_RivalReach", 3, kPlain, 7, kQuizRivalScoreX, kQuizReachY,
     kQuizReachW, kQuizReachH},
    {"quiz_common", "Wz_Quiz_Result", "Quiz_Result_MyReachEffect", 3, kPlain, 8, kQuizOwnScoreX, kQuizReachY,
     kQuizReachW, kQuizReachH},
    {"quiz_common", "Wz_Quiz_Result", "Quiz_Result_RivalReachEffect", 3, kPlain, 9, kQuizRivalScoreX, kQuizReachY,
     kQuizReachW, kQuizReachH},
    {"quiz_common", "Wz_Quiz_Result", "Quiz_Result_IpponSyoubu", 6, kTwoDigits, 10, kMidX, kMidY, 128, 48},
    {"quiz_common", "Wz_Quiz_Result", "Quiz_Result_ptSensyu", 6, kTwoDigits, 11, kMidX, kMidY, 128, 48},
    CAPTION("quiz_common", "Wz_Quiz_Result", "Quiz_Result_SyousyaKettei", 3, 12),
    CAPTION("quiz_common", "Wz_Quiz_Result", "Quiz_Result_YouWin", 3, 13),
    CAPTION("quiz_common", "Wz_Quiz_Result", "Quiz_Result_YouLose", 3, 14),
    // the result screen's plates of the winner, the loser and a draw, with their words (the own
    // side's place: kQuizResultPlateX)
    {"quiz_common", "Wz_Quiz_Result", "Quiz_Result_Winner", 3, kPlain, 15, kQuizResultPlateX, kQuizResultPlateY,
     kQuizResultPlateW, kQuizResultPlateH},
    {"quiz_common", "Wz_Quiz_Result", "Quiz_Result_Loser", 3, kPlain, 4, kQuizResultPlateX, kQuizResultPlateY,
     kQuizResultPlateW, kQuizResultPlateH},
    // a draw: nobody solved the doubles hidden panels, nobody took a buzzer question (the judge's)
    CAPTION("quiz_common", "Wz_Quiz_Result", "Quiz_Result_Draw", 3, kQuizDrawCell),
    // the judge's marks of a right and of a wrong answer (the quiz modes place them)
    {"quiz_common", "Wz_Quiz_Result", "Quiz_Result_Seikai", 3, kPlain, kQuizJudgeRightCell, 0, 0, 128, 48},
    {"quiz_common", "Wz_Quiz_Result", "Quiz_Result_Huseikai", 3, kPlain, kQuizJudgeWrongCell, 0, 0, 128, 48},
    {"quiz_common", "Wz_Quiz_Result", "Quiz_Result_Draw_Result", 3, kPlain, 5, kQuizResultDrawX, kQuizResultPlateY,
     kQuizResultPlateW, kQuizResultPlateH},
    CAPTION("quiz_common", "Wz_Quiz_Result", "Wzv2_Quiz_Timer_PointUpText", 4, 6),
    // quiz_common: the prompts and round captions
    CAPTION("quiz_common", "Wz_Quiz_Touch", "Quiz_Touch_Touch", 3, 12),
    CAPTION("quiz_common", "Wz_Quiz_Fight", "Quiz_Fight_Fight", 3, 13),
    CAPTION("quiz_common", "Wz_Quiz_TokuiNigate", "Quiz_RoundSequence_My_TokuiGenre", 4, 12),
    CAPTION("quiz_common", "Wz_Quiz_TokuiNigate", "Quiz_RoundSequence_My_NigateGenre", 4, 13),
    CAPTION("quiz_common", "Wz_Quiz_TokuiNigate", "Quiz_RoundSequence_Rival_TokuiGenre", 4, 14),
    CAPTION("quiz_common", "Wz_Quiz_TokuiNigate", "Quiz_RoundSequence_Rival_NigateGenre", 4, 15),
    CAPTION("quiz_common", "Wz_Quiz_TokuiNigate", "Quiz_RoundSequence_My_Break", 3, 4),
    CAPTION("quiz_common", "Wz_Quiz_TokuiNigate", "Quiz_RoundSequence_Rival_Break", 3, 5),
    CAPTION("quiz_common", "Wz_Quiz_GenreSelectText", "Quiz_GenreSelectText_SelectEnd", 3, 12),
    CAPTION("quiz_common", "Wz_Quiz_GenreSelectText", "Quiz_GenreSelectText_Hojuu", 3, 13),
    {"quiz_common", "Wz_StoreFighting_RoundEnd", "Wz_StoreFighting_RoundEnd_ptEnd", 7, kVariants, 12, kMidX, kMidY, 160,
     48},
    CAPTION("quiz_common", "Wz_StoreFighting_RoundEnd", "Wz_StoreFighting_RoundEnd_End", 3, 13),
    // quiz_commonV2: the question window, the flash report, the live gauge and number
    {"quiz_commonV2", "Wzv2_Quiz_Common", "Wzv2_Quiz_Common_Window", 6, kWindow, 12, kQuizWindowX, kQuizWindowY,
     kQuizWindowW, kQuizWindowH},
    {"quiz_commonV2", "Wzv2_Quiz_Common", "Wzv2_Quiz_Common_Window2", 6, kWindow, 13, kQuizWindowX, kQuizWindowY,
     kQuizWindowW, kQuizWindowH},
    CAPTION("quiz_commonV2", "Wzv2_Quiz_Common", "Wzv2_Quiz_Common_Window_Cover", 3, 14),
    {"quiz_commonV2", "Wzv2_Quiz_Common", "Wzv2_Quiz_Common_Sokuhou", 4, kPlain, 15, kMidX, 90, 600, 40},
    {"quiz_commonV2", "Wzv2_Quiz_Common", "Wzv2_Quiz_Common_PointUp", 4, kVariant, 15, kMidX, 300, 256, 64},
    // quiz_commonV2: the genre balls' sub-window, its parts and the balls
    // the sub-window and its cover below the answer panels, right of the least forms' text column
    {"quiz_commonV2", "Wzv2_Quiz_Common", "Wzv2_Quiz_Common_Window_Sub", 6, kPlacesKind, 4, 724, 700, 400, 96},
    {"quiz_commonV2", "Wzv2_Quiz_Common", "Wzv2_Quiz_Common_Window_Sub_Cover", 4, kPlain, 5, 724, 700, 400, 96},
    {"quiz_commonV2", "Wzv2_Quiz_Common", "Wzv2_Quiz_Common_Round", 4, kVariant, 6, 140, 600, 96, 32, 3, 32},
    {"quiz_commonV2", "Wzv2_Quiz_Common", "Wzv2_Quiz_Common_Quiz", 4, kVariant, 7, 300, 600, 160, 32, 3, 48},
    CAPTION("quiz_commonV2", "Wzv2_Quiz_Common", "Wzv2_Quiz_Common_Next", 3, 8),
    {"quiz_commonV2", "Wzv2_Quiz_Common", "Wzv2_Quiz_Common_NamePlateBase", 4, kVariant, 9, 300, 660, 400, 32},
    {"quiz_commonV2", "Wzv2_Quiz_Common", "Wzv2_Quiz_Common_AreaText", 7, kArea, 10, 300, 600, 96, 32},
    {"quiz_commonV2", "Wzv2_Quiz_Common", "Wzv2_Quiz_Common_GenreDama", 8, kBall, 11, 0, 0, 40, 40, 6, 80},
    {"quiz_commonV2", "Wzv2_Quiz_Common", "Wzv2_Quiz_Common_Damage_Dama", 7, kMark, 12, 0, 0, 16, 16},
    {"quiz_commonV2", "Wzv2_Quiz_Common", "Wzv2_Quiz_Common_GenreDama_StarX", 7, kMark, 13, 0, 0, 16, 16},
    {"quiz_commonV2", "Wzv2_TimeBar", "Wzv2_QuizTime_Base", 5, kGauge, 8, 0, 0, kQuizTimeBaseW, kQuizTimeBaseH},
    {"quiz_commonV2", "Wzv2_TimeBar", "Wzv2_QuizTime_Bar", 5, kGauge, 7, 0, 0, kQuizTimeGaugeW, kQuizTimeGaugeH},
    {"quiz_commonV2", "Wzv2_TimeBar", "Wzv2_QuizTime_Num_ALL", 8, kNumber, 9, 0, kQuizTimeNumberDy, 64, 32},
    // the explosion penalties, the pattern texts, the timer and the no-save button
    CAPTION("quiz_explosion", "Wz_Quiz_Explosion", "Wz_Quiz_Explosion_MyBakuhaPenalty", 4, 12),
    {"quiz_explosion", "Wz_Quiz_Explosion", "Wz_Quiz_Explosion_Maru", 3, kPlain, 2, 0, 0, 96, 96},
    {"quiz_explosion", "Wz_Quiz_Explosion", "Wz_Quiz_Explosion_Batu", 3, kPlain, 3, 0, 0, 96, 96},
    CAPTION("quiz_explosion", "Wz_Quiz_Explosion", "Wz_Quiz_Explosion_RivalBakuhaPenalty", 4, 13),
    {"quiz_fasttech", "Wzv2_Quiz_Technical4P", "Wz_Quiz_Techinical_PatQuizText", 4, kVariant, 12, kMidX, 260, 256, 48},
    CAPTION("quiz_fasttech", "Wzv2_Quiz_Technical4P", "Wz_Quiz_Techinical_QuizPatChangeText", 4, 13),
    {"common", "Wz_Timer_99", "Timer_99", 4, kSeconds, 12, 0, 0, 96, 64},
    {"common", "Wz_Button_NoSave", "Button_NoSave", 4, kPlain, 13, 755, 632, 160, 64},
    // question_yontaku: the four-choice panel's frame, overlay, the three-choice form's and the
    // first choice's button (the panel moves button i 72 pixels down per choice), over the touch
    // rectangles of "quiz/yontaku"; dark grounds, so the white choice texts stand out. The
    // overlay, while the panel takes no touch, covers the choices (their texts stay above it) with
    // its words between the second and the third (kQuizPanelCoverWords); the buttons' looks are
    // kQuizChoiceCells'
    {"question_yontaku", "Wz_Quiz_4taku", "Quiz_4taku_Win_Base", 3, kPlain, 0, kMidX, 508, 640, 300},
    {"question_yontaku", "Wz_Quiz_4taku", "Quiz_4taku_Win_Cover", 3, kPlain, 0, kMidX, kQuizPanelCoverY,
     kQuizPanelCoverW, kQuizPanelCoverH},
    {"question_yontaku", "Wz_Quiz_4taku", "Quiz_4taku_Win_Base_3taku", 3, kPlain, 0, kMidX, 472, 640, 228},
    {"question_yontaku", "Wz_Quiz_4taku", "Quiz_4taku_Win_Cover_3taku", 3, kPlain, 0, kMidX, kQuizPanelCoverY,
     kQuizPanelCoverW, kQuizPanelCoverH},
    {"question_yontaku", "Wz_Quiz_4taku", "Quiz_4taku_Button", 8, kChoice, 11, kMidX, 400, 600, 60},
    // question_typing_d: the dictionary typing panel's four keys (kQuizTypingKey*)
    {"question_typing_d", "Wz_Quiz_Typing_D", "Quiz_TypingD_Key0", 7, kChoice, kQuizTypingKeyCell, QuizTypingKeyX(0),
     kQuizTypingKeyY, kQuizTypingKeyW, kQuizTypingKeyH},
    {"question_typing_d", "Wz_Quiz_Typing_D", "Quiz_TypingD_Key1", 7, kChoice, kQuizTypingKeyCell, QuizTypingKeyX(1),
     kQuizTypingKeyY, kQuizTypingKeyW, kQuizTypingKeyH},
    {"question_typing_d", "Wz_Quiz_Typing_D", "Quiz_TypingD_Key2", 7, kChoice, kQuizTypingKeyCell, QuizTypingKeyX(2),
     kQuizTypingKeyY, kQuizTypingKeyW, kQuizTypingKeyH},
    {"question_typing_d", "Wz_Quiz_Typing_D", "Quiz_TypingD_Key3", 7, kChoice, kQuizTypingKeyCell, QuizTypingKeyX(3),
     kQuizTypingKeyY, kQuizTypingKeyW, kQuizTypingKeyH},
    // quiz_tsumikasane: the stacking board (its places, the buttons on the button frame, the items
    // the stacks are built of, the marks and the counts; kQuizStack*)
    {"quiz_tsumikasane", "Wzv2_Quiz_Tumikasane", "Quiz_Tumikasane_Pos_Button", 3, kPlain, 11, kQuizStackSlotX,
     kQuizStackSlotY, 2, 2},
    {"quiz_tsumikasane", "Wzv2_Quiz_Tumikasane", "Quiz_Tumikasane_Base_01", 4, kPlain, 0, kMidX, 540, 600, 420},
    {"quiz_tsumikasane", "Wzv2_Quiz_Tumikasane", "Quiz_Tumikasane_Button", 6, kPlain, 11, 0, 0, kQuizStackButtonW,
     kQuizStackButtonH},
    {"quiz_tsumikasane", "Wzv2_Quiz_Tumikasane", "Quiz_Tumikasane_InactiveButton", 4, kPlain, 1, 0, 0, 200, 36},
    {"quiz_tsumikasane", "Wzv2_Quiz_Tumikasane", "Quiz_Tumikasane_ButtonEnd", 5, kPlain, 12, 0, 0, 160, 60},
    // Wider than a caption: their words are eight and nine characters.
    {"quiz_tsumikasane", "Wzv2_Quiz_Tumikasane", "Quiz_Tumikasane_text", 4, kPlain, 6, kMidX, kMidY, 384, 48},
    {"quiz_tsumikasane", "Wzv2_Quiz_Tumikasane", "Quiz_Tumikasane_Pos_Answer", 3, kPlain, 0, kQuizStackOwnX,
     kQuizStackBaseY, 2, 2},
    {"quiz_tsumikasane", "Wzv2_Quiz_Tumikasane", "Quiz_Tumikasane_Base_03", 4, kPlain, 0, kMidX, 540, 600, 420},
    {"quiz_tsumikasane", "Wzv2_Quiz_Tumikasane", "Quiz_Tumikasane_Wait", 4, kPlain, 13, kMidX, kMidY, 384, 48},
    {"quiz_tsumikasane", "Wzv2_Quiz_Tumikasane", "Quiz_Tumikasane_CountNumber", 5, kSmallPoint, 4, 0, 0, 48, 24},
    {"quiz_tsumikasane", "Wzv2_Quiz_Tumikasane", "Quiz_Tumikasane_ResultNumber", 5, kSmallPoint, 5, 0, 0, 48, 24},
    {"quiz_tsumikasane", "Wzv2_Quiz_Tumikasane", "Quiz_Tumikasane_Answer", 3, kPlain, 14, 0, 0, 96, 32},
    {"quiz_tsumikasane", "Wzv2_Quiz_Tumikasane", "Quiz_Tumikasane_maru", 4, kPlain, 2, 0, 0, 32, 32},
    {"quiz_tsumikasane", "Wzv2_Quiz_Tumikasane", "Quiz_tumikasane_batu", 4, kPlain, 3, 0, 0, 32, 32},
    {"quiz_tsumikasane", "Wzv2_Quiz_Tumikasane", "Quiz_Tumikasane_WinEfect", 3, kPlain, 15, kMidX, kMidY, 256, 64},
    {"quiz_tsumikasane", "Wzv2_Quiz_Tumikasane", "Quiz_Tumikasane_ResultSign", 4, kPlain, 10, kMidX, 532, 32, 32},
    {"quiz_tsumikasane", "Wzv2_Quiz_Tumikasane", "Quiz_Tumikasane_Pos_Result", 3, kPlain, 0, kMidX, kMidY, 2, 2},
    {"quiz_tsumikasane", "Wzv2_Quiz_Tumikasane", "Quiz_Tumikasane_BonusPt", 5, kSmallPoint, 15, 0, 0, 96, 48},
    // quiz_tatou: the multiple-answer panel's standard layout (its frame, the slot places of eight
    // and ten choices, the result plate, the guide, the selections left, a choice button, the
    // decide button; kQuizTatou*)
    {"quiz_tatou", "Wz_Quiz_Tatou", "Quiz_Tatou_Panel_Frame", 3, kPlain, 0, kQuizTatouFrameX, kQuizTatouFrameY,
     kQuizTatouFrameW, kQuizTatouFrameH},
    {"quiz_tatou", "Wz_Quiz_Tatou", "Quiz_Tatou_Panel_Pos8", 3, kPlain, 0, kQuizTatouFrameX, kQuizTatouFrameY, 2, 2},
    {"quiz_tatou", "Wz_Quiz_Tatou", "Quiz_Tatou_Panel_Pos10", 3, kPlain, 0, kQuizTatouFrameX, kQuizTatouFrameY, 2, 2},
    {"quiz_tatou", "Wz_Quiz_Tatou", "Quiz_Tatou_Panel_Result", 3, kPlain, 3, kQuizTatouFrameX, kQuizTatouFrameY,
     kQuizTatouFrameW, kQuizTatouFrameH},
    {"quiz_tatou", "Wz_Quiz_Tatou", "Quiz_Tatou_Panel_Guide", 3, kPlain, 1, kQuizTatouFrameX, kQuizTatouFrameY,
     kQuizTatouFrameW, kQuizTatouFrameH},
    {"quiz_tatou", "Wz_Quiz_Tatou", "Quiz_Tatou_Panel_Rest", 6, kPlain, 7, QuizTatouPlaceX(kQuizTatouRestPlace),
     QuizTatouPlaceY(kQuizTatouRestPlace), kQuizTatouButtonW, kQuizTatouButtonH},
    {"quiz_tatou", "Wz_Quiz_Tatou", "Quiz_Tatou_Panel_Button", 8, kChoice, 11, 0, 0, kQuizTatouButtonW,
     kQuizTatouButtonH},
    {"quiz_tatou", "Wz_Quiz_Tatou", "Quiz_Tatou_Panel_Decide", 5, kPlain, 12,
     QuizTatouPlaceX(QuizPack::TATOU_PLACE_DECIDE), QuizTatouPlaceY(QuizPack::TATOU_PLACE_DECIDE), kQuizTatouButtonW,
     kQuizTatouButtonH},
    // quiz_tatou: the answer-erasing quiz's own board (the banner, the remaining-correct board, its
    // count, the flip digits, the shine, the zero mark; kQuizTatouBoard*)
    {"quiz_tatou", "Wz_Quiz_Tatou", "Quiz_Tatou_Finish", 3, kPlain, 2, kMidX, kMidY, kQuizTatouFinishW,
     kQuizTatouFinishH},
    {"quiz_tatou", "Wz_Quiz_Tatou", "Quiz_Tatou_Seikaisuu", 3, kPlain, 4, kQuizTatouBoardX, kQuizTatouBoardY,
     kQuizTatouBoardW, kQuizTatouBoardH},
    {"quiz_tatou", "Wz_Quiz_Tatou", "Quiz_Tatou_SeikaiNumber_Small", kQuizTatouHiddenClip + 1, kPlain, 5,
     kQuizTatouCountX, kQuizTatouBoardY, kQuizTatouCountW, kQuizTatouBoardH},
    {"quiz_tatou", "Wz_Quiz_Tatou", "Quiz_Tatou_SeikaiNumber", kQuizTatouFlipDigitClip + 10, kPlain, 5,
     kQuizTatouCountX, kQuizTatouBoardY, kQuizTatouCountW, kQuizTatouBoardH},
    {"quiz_tatou", "Wz_Quiz_Tatou", "Quiz_Tatou_SeikaiShine", 3, kPlain, 8, kQuizTatouBoardX + 70.0f,
     kQuizTatouBoardY + 30.0f, kQuizTatouBoardW + 140.0f, 8},
    {"quiz_tatou", "Wz_Quiz_Tatou", "Quiz_Tatou_Zero", 3, kPlain, 9, kQuizTatouCountX, kQuizTatouBoardY,
     kQuizTatouZeroW, kQuizTatouBoardH},
    // quiz_fastrensou: the hint board (its ground, the panel set's places, a panel, the cover; kQuizHint*)
    {"quiz_fastrensou", "Wz_Quiz_RensouHayaoshi", "Wz_Quiz_RensouHayaoshi_PanelBase", 5, kPlain, 0, kMidX,
     kQuizHintY + kQuizHintStepY, 3 * kQuizHintStepX, 3 * kQuizHintStepY},
    {"quiz_fastrensou", "Wz_Quiz_RensouHayaoshi", "Wz_Quiz_RensouHayaoshi_PanelSetNull", 3, kPlain, 0, kQuizHintX,
     kQuizHintY, 2, 2},
    {"quiz_fastrensou", "Wz_Quiz_RensouHayaoshi", "Wz_Quiz_RensouHayaoshi_Panel2", 5, kPlain, 11, 0, 0, kQuizHintW,
     kQuizHintH},
    {"quiz_fastrensou", "Wz_Quiz_RensouHayaoshi", "Wz_Quiz_RensouHayaoshi_PanelCover", 3, kPlain, 1, kMidX,
     kQuizHintY + kQuizHintStepY, 3 * kQuizHintStepX, 3 * kQuizHintStepY},
    // quiz_v2_rensou: the four-player association board on the same grid, with its points' number
    {"quiz_v2_rensou", "Wzv2_Quiz_Rensou4P", "Wzv2_Quiz_Rensou4P_Base", 5, kPlain, 0, kMidX,
     kQuizHintY + kQuizHintStepY, 3 * kQuizHintStepX, 3 * kQuizHintStepY},
    {"quiz_v2_rensou", "Wzv2_Quiz_Rensou4P", "Wzv2_Quiz_Rensou4P_Pos", 3, kPlain, 0, kQuizHintX, kQuizHintY, 2, 2},
    {"quiz_v2_rensou", "Wzv2_Quiz_Rensou4P", "Wzv2_Quiz_Rensou4P_Panel", 5, kPlain, 11, 0, 0, kQuizHintW, kQuizHintH},
    {"quiz_v2_rensou", "Wzv2_Quiz_Rensou4P", "Wzv2_Quiz_Rensou4P_PanelCover", 4, kPlain, 1, kMidX,
     kQuizHintY + kQuizHintStepY, 3 * kQuizHintStepX, 3 * kQuizHintStepY},
    {"quiz_v2_rensou", "Wzv2_Quiz_Rensou4P", "Wzv2_Quiz_Rensou4P_PtNum", 5, kSmallPoint, 5, 0, 0, 48, 24},
};
#undef CAPTION

// The cells' colours: digits 0-9, the signs, then the parts' own colours.
constexpr uint32_t kCellColours[kCells] = {
    0xFF101010, 0xFF202080, 0xFF206020, 0xFF802020, 0xFF2080C0, 0xFFC08020, 0xFF8020C0, 0xFF20C080,
    0xFFC02080, 0xFF80C020, 0xFFF0F0F0, 0xFF606060, 0xFF3050F0, 0xFFF05030, 0xFF30F050, 0xFFF0D030,
};

// Paints one 64 x 64 picture of sixteen plain squares that every sheet shares, so a reader can
// tell which cell is drawn from a single pixel's colour; QuizCellColour gives the expected value.
DdsBytes SheetTexture()
{
    DdsSpec spec;
    spec.width = spec.height = kGrid * kCellPixels;
    spec.format = DdsMaskRow(7); // BGRA
    DdsBytes pixels;
    for (int32_t y = 0; y < kGrid * kCellPixels; ++y) {
        for (int32_t x = 0; x < kGrid * kCellPixels; ++x) {
            // Integer division finds the square. Pixel x 20, y 35 lies in column 20 / 16 = 1 and
            // row 35 / 16 = 2, so it takes cell 2 * 4 + 1 = 9.
            const uint32_t c = kCellColours[(y / kCellPixels) * kGrid + x / kCellPixels];
            // The colours are written as 0xAARRGGBB, and the lowest byte goes out first to give
            // BGRA order: 0xFFC08020 becomes 20, 80, C0, FF.
            const uint8_t bgra[4] = {uint8_t(c), uint8_t(c >> 8), uint8_t(c >> 16), uint8_t(c >> 24)};
            pixels.insert(pixels.end(), bgra, bgra + 4);
        }
    }
    return DdsWrite(spec, &pixels);
}

// The elements each kind has beside its root, and the clips that set their cells.
struct DigitClip {
    // One row says that playing this clip sets this element's cell. Elements count from 1 because
    // 0 is the root; SceneOf gives element e the node and part id e + 1.
    int32_t clip, element;
    int32_t cell;            // -1: the frame's digit (or the frame itself, divisor 0); else this cell
    int32_t divisor;         // the digit of frame / divisor; 0 the frame itself (a pattern); -1 the
                             // frame's number 0-99 (a plate of its words)
    int32_t offset = 0;      // added to the frame's number (divisor -1)
    // Read only when the divisor is negative and this is above zero; the offset is then left out
    // of the value.
    int32_t countFrames = 0; // divisor -1: the seconds left of a count of these frames instead
};
// The number of word plates made for each set of numbers, and the modulus that keeps a frame's
// number inside that set. The two must stay equal, or a cell key could point past the plates that
// CellRefs lists.
constexpr int32_t kNumbers = 100;
// A number of places digit places without a count of its own (kPlaceRow).
constexpr int32_t kDefaultPlaceRow = 6;
// The frame a clip stands on is the value it shows, so a number is put together by setting one
// clip per place. For a large figure, clip 6 at frame 7 puts a 7 in element 2, while clips 7 and 8
// fill elements 3 and 4. The clip count cuts off the rows of the kinds that loop over clips; the
// fixed lists ignore it.
std::vector<DigitClip> DigitClips(Kind kind, int32_t clips, int32_t places = 0)
{
    switch (kind) {
    case kLargeFigure:
        // Clips 9 and 11 both write element 1, so the plus and the minus share one place and the
        // clip played last decides which sign shows.
        return {{9, 1, kQuizCellPlus, 1}, {11, 1, kQuizCellMinus, 1}, {6, 2, -1, 1}, {7, 3, -1, 1}, {8, 4, -1, 1}};
    case kPointFigure: return {{7, 1, -1, 1}, {8, 2, -1, 1}, {9, 3, -1, 1}};
    case kNumber: return {{4, 1, -1, 1}, {5, 2, -1, 1}, {6, 3, -1, 1}, {7, 4, -1, 1}};
    case kSmallPoint: return {{3, 1, -1, 1}, {4, 2, -1, 1}};
    case kTimerDigits: return {{2, 1, -1, 1}, {3, 2, -1, 1}};
    case kTwoDigits: return {{3, 1, -1, 1}, {4, 2, -1, 1}, {5, 3, -1, 1}};
    case kSeconds:
    // A single clip drives both digits. At frame 47 element 1 shows 47 % 10 = 7 and element 2
    // shows 47 / 10 = 4; at frame 100 both are back at 0.
    case kNumberedPlace: return {{3, 1, -1, 1}, {3, 2, -1, 10}};
    case kVariant: return {{3, 1, -1, 0}};
    case kArea: return {{3, 1, -1, 1}, {4, 2, -1, 1}, {5, 3, -1, 1}, {6, 4, -1, 0}};
    case kBall: return {{6, 1, -1, 0}, {7, 2, -1, 0}};
    case kMark: return {{6, 1, -1, 0}};
    case kGlyph: return {{3, 1, -1, 0}, {4, 1, -1, 0}};
    // Digit, plus and minus share element 1, so one square shows either a figure or a sign.
    case kBigDigit: return {{3, 1, -1, 1}, {4, 1, kQuizCellPlus, 1}, {5, 1, kQuizCellMinus, 1}};
    case kBigUnits: return {{1, 1, -1, 1}};
    // The figures are elements 8 to 12. Elements 1 to 7 exist only as places, which is why SceneOf
    // hides a cheque's elements below 8. Clip 1 sets the lowest digit in element 8 and the minus
    // sign in element 10 together.
    case kCheque: return {{1, 8, -1, 1}, {1, 10, kQuizCellMinus, 1}, {2, 9, -1, 1}, {3, 11, -1, 1}, {4, 12, -1, 1}};
    case kVariants:
    case kBigVariants: {
        std::vector<DigitClip> v;
        for (int32_t c = 3; c < clips; c++) {
            // The clip's own number is the cell, the same at each of its frames: an entry with 7
            // clips shows cells 3, 4, 5 and 6 in clips 3 to 6.
            v.push_back({c, 1, c, 1});
        }
        return v;
    }
    case kClipDigits:
    case kFixedDigits:
    case kPlaceDigits: {
        // Place digits use their clips from 0, while the other two leave clips 0 to 2 without
        // digits. Either way the first digit clip belongs to element 1: with first 3, clip 5 sets
        // element 3.
        const int32_t first = kind == kPlaceDigits ? 0 : 3;
        std::vector<DigitClip> v;
        for (int32_t c = first; c <= 15 && c < clips; c++) {
            v.push_back({c, c - first + 1, -1, 1});
        }
        return v;
    }
    case kClipNumbers: {
        std::vector<DigitClip> v;
        for (int32_t c = 3; c <= 15 && c < clips; c++) {
            // Like the clip digits, but with divisor -1: each element takes the frame's whole
            // number 0-99 instead of one digit, which needs number plates to show anything past
            // the grid's sixteen cells.
            v.push_back({c, c - 2, -1, -1});
        }
        return v;
    }
    case kFrameNumber: return {{5, 1, -1, 1}, {5, 2, -1, 10}, {5, 3, -1, 100}};
    case kClassNumber: // frame 0 of clip 3 names no class: 99, past every class
        // The offsets let separate clips name separate ranges of one set of plates. Frame 1 of
        // clip 3 shows (1 + 99) % 100 = 0, frame 0 of clip 4 shows 9, frame 0 of clip 8 shows 20
        // and frame 0 of clip 5 shows 40.
        return {{3, 1, -1, -1, kNumbers - 1}, {4, 1, -1, -1, 9}, {8, 1, -1, -1, 20}, {5, 1, -1, -1, 40}};
    // Clip 4 begins at the plate kQuizSecondsCell, so one element can show either a plain number
    // from clip 3 or an entry from that further range.
    case kTimeLeft: return {{3, 1, -1, -1}, {4, 1, -1, -1, kQuizSecondsCell}};
    // Three frames per digit: frames 27 to 29 show 9 and frame 30 is 0 again, which is why
    // DefaultLength gives this clip at least 31 frames.
    case kDigitSource: return {{3, 5, -1, 3}};
    case kRollDigit: return {{0, 1, -1, 24}};
    case kTotalDigit:
        // One element reached at three speeds: a digit lasts 1 frame in clip 0, 5 in clip 1 and 40
        // in clip 2, so a full run of ten takes 10, 50 and 400 frames. Clips 3 and 4 clear the
        // place.
        return {{0, 1, -1, 1}, {1, 1, -1, 5}, {2, 1, -1, 40}, {3, 1, kQuizCellBlank, 1}, {4, 1, kQuizCellBlank, 1}};
    case kPlaceRow: {
        // Each place's clip clears the places above it (written ones first, the highest last): a
        // shorter number after a longer one shows no digit of it.
        const int32_t n = places > 0 ? places : kDefaultPlaceRow;
        std::vector<DigitClip> v;
        for (int32_t c = 0; c < n && c < clips; ++c) {
            v.push_back({c, c + 1, -1, -1});
            // With three places, clip 0 sets element 1 and clears 2 and 3, clip 1 sets element 2
            // and clears 3, and clip 2 sets element 3 alone. Played in the opposite order, clip 0
            // would wipe the higher places again.
            for (int32_t e = c + 2; e <= n; ++e) {
                v.push_back({c, e, kQuizCellBlank, 1});
            }
        }
        return v;
    }
    case kRankPlaces: {
        const int32_t n = places > 0 ? places : 3;
        // Clip 0 is the short form: its frame 0 shows 1 in the first place and the other places
        // are cleared. Clips 1 and up then set single digits, clip c in element c, so element 1 is
        // within reach of both clip 0 and clip 1.
        std::vector<DigitClip> v = {{0, 1, -1, -1, 1}};
        for (int32_t e = 2; e <= n; ++e) {
            v.push_back({0, e, kQuizCellBlank, 1});
        }
        for (int32_t c = 1; c <= n && c < clips; ++c) {
            v.push_back({c, c, -1, 1});
        }
        return v;
    }
    // No rows means no elements from the kind itself; an animation of such a kind can still gain
    // some through the options' clip digits or place elements.
    default: return {};
    }
}

// The higher places the ones' clip blanks in a number of leading blanks (QuizBankOptions::leadingBlanks).
std::vector<DigitClip> LeadingBlanks(Kind kind, int32_t clips)
{
    // The blanks hang on the clip of the lowest place, since that clip is played for a number of
    // any length. It has to be played before the clips of the higher places: writing 7 after 123
    // clears the old 1 and 2, and writing 45 clears first and then sets the 4.
    switch (kind) {
    case kClipDigits: { // the ones' clip (3) blanks every other place, the clips after it set theirs
        std::vector<DigitClip> v;
        // Element e is set by clip e + 2, so the test keeps to elements the animation has. With 6
        // clips, elements 2 and 3 are blanked, whose own clips are 4 and 5. The bound 13 is the
        // element of clip 15, the last digit clip.
        for (int32_t e = 2; e + 2 < clips && e <= 13; ++e) {
            v.push_back({3, e, kQuizCellBlank, 1});
        }
        return v;
    }
    case kLargeFigure: return {{6, 3, kQuizCellBlank, 1}, {6, 4, kQuizCellBlank, 1}};
    case kPointFigure: return {{7, 2, kQuizCellBlank, 1}, {7, 3, kQuizCellBlank, 1}};
    case kSmallPoint: return {{3, 2, kQuizCellBlank, 1}};
    case kTimerDigits: return {{2, 2, kQuizCellBlank, 1}};
    case kArea: return {{3, 2, kQuizCellBlank, 1}, {3, 3, kQuizCellBlank, 1}};
    case kNumber: return {{4, 2, kQuizCellBlank, 1}, {4, 3, kQuizCellBlank, 1}, {4, 4, kQuizCellBlank, 1}};
    default: return {};
    }
}

// The number of children a kind needs. Kinds made of places return a fixed count; the others
// return the highest element their digit rows name, so gaps in the numbering still become nodes,
// as with the digit source's 14 elements of which one clip sets only the fifth.
int32_t ElementCount(Kind kind, int32_t clips, int32_t places)
{
    if (kind == kWindow) {
        return kWindowAnchor;
    }
    if (kind == kPlacesKind) {
        return kPlaces;
    }
    if (kind == kPanel) {
        return kPanelPlaces;
    }
    if (kind == kChoice) {
        return kChoiceAnchors;
    }
    if (kind == kDigitSource) {
        return 14;
    }
    int32_t n = 0;
    for (const DigitClip& d : DigitClips(kind, clips, places)) {
        n = d.element > n ? d.element : n;
    }
    return n;
}

// Frames of a clip: the gauges' fill and the timer's seconds run 0-100, a digit clip at least its
// ten digits of its frames' steps (a pattern clip its sixteen cells, the digit source up to frame 30).
int32_t DefaultLength(Kind kind, int32_t clip, int32_t length, int32_t places)
{
    // One more than a hundred, because frame 100 itself must exist: it is the full gauge and the
    // last second value.
    if ((kind == kGauge || kind == kSeconds || kind == kNumberedPlace) && clip == 3) {
        return 101;
    }
    if (kind == kColumn && clip <= 1) {
        return 101;
    }
    // kCells stands in for the clip count here. The digit loops stop at clip 15, so 16 lets every
    // possible digit clip be found, even one that only an option's larger clip count brings in.
    for (const DigitClip& d : DigitClips(kind, kCells, places)) {
        if (d.clip == clip && d.cell < 0) {
            // A clip must reach its last value even when the options ask for short clips. With a
            // length of 8, a pattern clip still gets 16 frames, a clip of numbers 100, and the
            // rolling digit 10 * 24 = 240. A clip that only sets a fixed cell is not stretched.
            const int32_t least = d.divisor == 0         ? kCells
                                  : d.divisor < 0        ? kNumbers
                                  : kind == kDigitSource ? 31
                                                         : 10 * d.divisor;
            return length > least ? length : least;
        }
    }
    return length;
}

// The caption plates an animation shows (their cells on the caption page): the root's by clip (-1
// every clip without one of its own), the number elements' words of the numbers 0-99.
struct CaptionCells {
    // The order of this map is part of the format: CellRefs appends the plates in it and
    // RootCaptionRef counts along it. Key -1 sorts first and so comes right after the grid's
    // cells.
    std::map<int32_t, int32_t> root;
    // The position in the list is the number shown, so the plates must be added in the order 0 to
    // 99 with none left out.
    std::vector<int32_t> numbers;
    std::map<int32_t, std::vector<int32_t>> elementNumbers; // the elements' own (numberFormats)
    // Spells out each plate cell, because scene blocks are cached and their cell references hold
    // these cells. Without it, a block made for one drive could be reused where the same words
    // landed on other cells. A root of -1 on cell 5 and clip 3 on cell 7 gives "|r-1:5|r3:7".
    std::string Key() const
    {
        std::string k;
        for (const auto& [clip, cell] : root) {
            k += "|r" + std::to_string(clip) + ":" + std::to_string(cell);
        }
        for (int32_t cell : numbers) {
            k += "|n" + std::to_string(cell);
        }
        for (const auto& [e, cells] : elementNumbers) {
            k += "|e" + std::to_string(e);
            for (int32_t cell : cells) {
                k += "," + std::to_string(cell);
            }
        }
        return k;
    }
};

// A number in a pattern's words: its "%02d" in two places, else its "%d".
std::string NumberInWords(const std::string& pattern, int32_t n)
{
    // The pattern is searched as plain text and is not used as a format, so other percent signs in
    // the words stay as they are. "%d回" with 7 becomes "7回" and "%02d" with 7 becomes "07". Only
    // the first placeholder is replaced, and a pattern without one comes back unchanged.
    std::string text = pattern;
    char two[12]; // room for any int
    std::snprintf(two, sizeof two, "%02d", int(n));
    if (const size_t at = text.find("%02d"); at != std::string::npos) {
        return text.replace(at, 4, two);
    }
    if (const size_t at = text.find("%d"); at != std::string::npos) {
        text.replace(at, 2, std::to_string(n));
    }
    return text;
}

// The cell references of a part: the grid's cells, then the root's caption plates by clip; an
// element of an animation with number words names the plates of the numbers 0-99 instead.
std::vector<std::pair<uint16_t, uint16_t>> CellRefs(const CaptionCells& captions, int32_t element)
{
    // Cell keys in the clips are positions in this list, not cells of a sheet. Each pair names a
    // texture page and a cell on it, which lets one part switch between the grid and the caption
    // plates.
    std::vector<std::pair<uint16_t, uint16_t>> refs;
    // An element with number plates gets no grid cells at all: key 7 then means the plate of
    // number 7. Fixed cells such as the signs and the blank are looked up the same way, so they
    // need plates at those numbers.
    if (element > 0 && !captions.numbers.empty()) {
        const auto own = captions.elementNumbers.find(element);
        // An element's own words win over the animation's shared ones, and the list must again be
        // in number order.
        for (int32_t cell : own != captions.elementNumbers.end() ? own->second : captions.numbers) {
            refs.push_back({uint16_t(kCaptionTexture), uint16_t(cell)});
        }
        return refs;
    }
    for (int32_t c = 0; c < kCells; ++c) {
        refs.push_back({uint16_t(kTexture), uint16_t(c)});
    }
    // The root keeps its sixteen grid cells at 0 to 15 and its captions follow from 16, which is
    // the count RootCaptionRef starts at.
    for (const auto& [clip, cell] : captions.root) {
        refs.push_back({uint16_t(kCaptionTexture), uint16_t(cell)});
    }
    return refs;
}

// The root's cell reference in a clip: its caption's, else -1.
int32_t RootCaptionRef(const CaptionCells& captions, int32_t clip)
{
    // With captions for -1 and for clip 2, the first has reference 16 and the second 17: clip 2
    // returns 17 and every other clip 16. Without a -1 entry a clip of no caption returns -1, and
    // the caller falls back to a grid cell.
    int32_t index = kCells, all = -1;
    for (const auto& [c, cell] : captions.root) {
        if (c == clip) {
            return index;
        }
        all = c == -1 ? index : all;
        ++index;
    }
    return all;
}

// Builds one layout, in which node e is element e, and then the clips that animate it. The entry's
// own a.clips decides the digit rows and elements, while the clips argument, which the options may
// have changed, decides how many clips are written. A clip past a.clips therefore gets its digits
// only from the options or from a kind's fixed list.
DblkScene SceneOf(const Anim& a, const QuizBankOptions& o, int32_t clips, const CaptionCells& captions)
{
    // Rows from the options are kept apart from the kind's own, because they also decide
    // visibility, the least clip length and which place counts as the ones.
    std::vector<DigitClip> extraDigits;
    if (const auto it = o.clipDigits.find(a.name); it != o.clipDigits.end()) {
        for (const QuizBankOptions::ClipDigit& d : it->second) {
            extraDigits.push_back({d.clip, d.element, -1, d.number ? -1 : 1, 0, d.countFrames});
        }
    }
    if (const auto it = o.clipFixedCells.find(a.name); it != o.clipFixedCells.end()) {
        for (const QuizBankOptions::ClipCell& d : it->second) {
            extraDigits.push_back({d.clip, d.element, d.cell, 1});
        }
    }
    std::vector<DigitClip> digitClips = DigitClips(a.kind, a.clips, a.places);
    digitClips.insert(digitClips.end(), extraDigits.begin(), extraDigits.end());
    const bool leadingBlanks = o.leadingBlanks.count(a.name) != 0;
    const bool blankAtTen = o.blankAtTen.count(a.name) != 0;
    const auto blanks = o.numberBlanks.find(a.name);
    // True when the plate of the blank's number is itself clear, so an element can start on it and
    // show nothing before its first clip.
    const bool blankNumbers = blanks != o.numberBlanks.end() && blanks->second.count(kQuizCellBlank) != 0;
    if (leadingBlanks) {
        const std::vector<DigitClip> blanks = LeadingBlanks(a.kind, a.clips);
        digitClips.insert(digitClips.end(), blanks.begin(), blanks.end());
        // A number of the animation's own digit clips: the ones' (its lowest clip) blanks the
        // places of the others, which set theirs after it.
        const auto ones = std::min_element(extraDigits.begin(), extraDigits.end(),
                                           [](const DigitClip& l, const DigitClip& r) { return l.clip < r.clip; });
        // When there are no option rows, ones is the end iterator; it is read only inside this
        // loop, which then does not run. With digit clips 5, 6 and 7, clip 5 gets rows that blank
        // the elements of 6 and 7. Rows of whole numbers, divisor -1, are left out.
        for (const DigitClip& d : extraDigits) {
            if (ones->divisor == 1 && d.divisor == 1 && d.clip != ones->clip) {
                digitClips.push_back({ones->clip, d.element, kQuizCellBlank, 1});
            }
        }
    }
    if (const auto it = o.signCells.find(a.name); it != o.signCells.end() && a.kind == kArea) {
        for (DigitClip& d : digitClips) {
            if (d.clip == 6 && d.element == 4) {
                // Turns the area's sign from a pattern of the grid into a number with an offset,
                // so its frames step through plates from the given one on: an offset of 20 shows
                // plates 20, 21, 22 at frames 0, 1, 2.
                d = {6, 4, -1, -1, it->second};
            }
        }
    }
    // own is the highest element that may be drawn; anything above it comes from placeElements and
    // only marks a place.
    int32_t own = a.kind == kPanel && a.places > 0 ? a.places : ElementCount(a.kind, a.clips, a.places);
    for (const DigitClip& d : extraDigits) {
        own = std::max(own, d.element); // a plate's figure past the kind's own elements (a label)
    }
    const std::map<int32_t, std::pair<float, float>>* placesOnly = nullptr;
    if (const auto it = o.placeElements.find(a.name); it != o.placeElements.end() && !it->second.empty()) {
        placesOnly = &it->second;
    }
    // The map is sorted, so its last key is the highest place asked for. A single entry at 8 on a
    // plain animation is enough to create elements 1 to 8.
    const int32_t elements = placesOnly != nullptr ? std::max(own, placesOnly->rbegin()->first) : own;
    // The options' place and size replace the entry's before anything is derived, so the row of
    // digits and the big square follow the changed width too.
    float x = a.x, y = a.y, w = a.w, h = a.h;
    if (const auto it = o.places.find(a.name); it != o.places.end()) {
        x = it->second.first;
        y = it->second.second;
    }
    if (const auto it = o.sizes.find(a.name); it != o.sizes.end()) {
        w = it->second.first;
        h = it->second.second;
    }
    const std::map<int32_t, std::pair<float, float>>* anchors = nullptr;
    if (const auto it = o.anchors.find(a.name); it != o.anchors.end()) {
        anchors = &it->second;
    }
    const std::map<int32_t, std::pair<float, float>>* hiddenPlaces = nullptr;
    if (const auto it = o.screenPlaces.find(a.name); it != o.screenPlaces.end()) {
        hiddenPlaces = &it->second;
    }
    const std::map<int32_t, QuizBankOptions::Slide>* slides = nullptr;
    if (const auto it = o.slides.find(a.name); it != o.slides.end()) {
        slides = &it->second;
    }
    const std::map<int32_t, std::vector<QuizBankOptions::Move>>* moves = nullptr;
    if (const auto it = o.moves.find(a.name); it != o.moves.end()) {
        moves = &it->second;
    }
    // The big kinds' element 1 is a square on the root's middle.
    const bool big = a.kind == kBigVariants || a.kind == kBigDigit || a.kind == kBigUnits;
    const int32_t side = big ? int32_t(QuizBigElement(w, h)) : o.elementPixels;
    // Separate element sizes apply only when elements have a size at all; with elementPixels at
    // zero they stay at nothing, whatever elementSizes says.
    int32_t sideW = side, sideH = side;
    if (const auto it = o.elementSizes.find(a.name); it != o.elementSizes.end() && side > 0) {
        sideW = it->second.first;
        sideH = it->second.second;
    }
    DblkLayout layout;
    for (int32_t e = 0; e <= elements; ++e) {
        DblkNode node;
        node.id = e + 1;
        node.part = e + 1;
        if (e == 0) {
            node.x = x;
            node.y = y;
            // Half the size as the pivot makes x and y the middle of the root, which is how the
            // table gives its places.
            node.px = w / 2.0f;
            node.py = h / 2.0f;
            node.flags = 0x1E; // absolute
            // Links are positions in layout.nodes, not ids. The root points to node 1 and each
            // element to the next, with -1 at the end, so the nodes must be pushed in element
            // order.
            node.child = elements > 0 ? 1 : -1;
        } else {
            // Digits right to left across the root; the window's anchor where the options say; the
            // places on their grid.
            const bool anchor = a.kind == kWindow && e == kWindowAnchor;
            const bool places = a.kind == kPlacesKind || a.kind == kPanel;
            // A choice's anchors hold its centre in screen pixels, as the panel reads them.
            const bool centre = a.kind == kChoice;
            // Element 1 is the rightmost digit and each further one lies 12 to the left: on a root
            // 96 wide they fall at 36, 24, 12 and so on from its middle. That puts the ones on the
            // right, matching the digit rows.
            node.x = anchor ? o.anchorX : places ? QuizPlaceX(e) : centre ? x : w / 2.0f - 12.0f * float(e);
            node.y = anchor ? o.anchorY : places ? QuizPlaceY(e) : centre ? y : 0.0f;
            // A glyph or a big square has its one figure on the root's middle rather than at the
            // right end of a row of digits.
            node.x = a.kind == kGlyph || big ? 0.0f : node.x;
            // A place from elementPlaces replaces the computed one but is still relative to the
            // root; the places only and the absolute screen places below can replace it again.
            if (const auto it = o.elementPlaces.find(a.name); it != o.elementPlaces.end() && it->second.count(e)) {
                node.x = it->second.at(e).first;
                node.y = it->second.at(e).second;
            }
            node.px = float(sideW) / 2.0f;
            node.py = float(sideH) / 2.0f;
            node.sibling = e < elements ? e + 1 : -1;
        }
        const bool beyond = e > own; // a place only: its part never drawn
        // An element beyond own can exist only because placesOnly made it, so the pointer is set
        // here. A number between, without an entry of its own, keeps the place computed above.
        if (beyond && placesOnly->count(e) != 0) {
            node.x = placesOnly->at(e).first;
            node.y = placesOnly->at(e).second;
        }
        // An anchor wins when both maps name the element. The two differ in what is drawn: an
        // anchor stays visible as a 2 x 2 part, while a hidden place keeps the normal element size
        // and is not drawn.
        const bool screenPlace = e > 0 && anchors != nullptr && anchors->count(e) != 0;
        const bool hiddenPlace = e > 0 && !screenPlace && hiddenPlaces != nullptr && hiddenPlaces->count(e) != 0;
        if (screenPlace || hiddenPlace) {
            const std::pair<float, float>& at = screenPlace ? anchors->at(e) : hiddenPlaces->at(e);
            node.x = at.first;
            node.y = at.second;
            node.px = node.py = 1.0f;
            node.flags = 0x1E; // absolute: its values are screen places
        }
        layout.nodes.push_back(node);
        DblkPart part;
        part.id = e + 1;
        part.width = e == 0 ? int32_t(w) : screenPlace ? 2 : sideW;
        part.height = e == 0 ? int32_t(h) : screenPlace ? 2 : sideH;
        part.texture = kTexture;
        const bool blankDigits = a.kind == kClipDigits || a.kind == kFrameNumber || a.kind == kPlaceDigits ||
                                 a.kind == kDigitSource || a.kind == kRollDigit || a.kind == kFixedDigits ||
                                 a.kind == kCheque || a.kind == kTimeLeft || a.kind == kPlaceRow ||
                                 a.kind == kTotalDigit || a.kind == kRankPlaces || leadingBlanks;
        // Kinds whose places may stay unset start on the blank, so a place no clip has written
        // shows no stray figure. The others start on entry 0 of their list.
        part.cell = e == 0 ? a.cell : blankDigits ? kQuizCellBlank : 0;
        // An element no clip has set is drawn in the part's own cell of the chart's second page (the
        // part's texture is a page index): with number words that page is the captions', so a
        // number whose blank is clear starts on the clear plate.
        if (e > 0 && blankNumbers && captions.numbers.size() > size_t(kQuizCellBlank)) {
            part.cell = captions.numbers[size_t(kQuizCellBlank)];
        }
        part.name = e == 0 ? a.name : "element";
        const bool figure =
            std::any_of(extraDigits.begin(), extraDigits.end(), [e](const DigitClip& d) { return d.element == e; });
        // Places take part in the layout without being seen. A window, place grid, panel or choice
        // draws its elements only where an anchor or an option's digit clip makes them mean
        // something; hidden places and elements beyond own are never drawn, even with a digit
        // clip.
        part.visible = !beyond && !hiddenPlace &&
                       (e == 0 || screenPlace || figure ||
                        (a.kind != kWindow && a.kind != kPlacesKind && a.kind != kPanel && a.kind != kChoice &&
                         (a.kind != kCheque || e >= 8))); // marks of places only
        part.cellRefs = CellRefs(captions, e);
        layout.parts.push_back(part);
    }
    const auto mark = o.marks.find(a.name);
    if (mark != o.marks.end()) {
        const int32_t e = elements + 1;
        if (elements > 0) {
            // The mark goes after the last element so that the existing element numbers do not
            // shift. That last node still ends the chain, so the mark is hung on it; with no
            // elements the root had no child and the mark becomes its first.
            layout.nodes[size_t(elements)].sibling = e;
        } else {
            layout.nodes[0].child = e;
        }
        DblkNode node;
        // With 4 elements the mark is node 5 with id 6. The clips below address it as elements +
        // 2, so the two sums must change together.
        node.id = node.part = e + 1;
        node.x = mark->second.x;
        node.y = mark->second.y;
        node.px = mark->second.w / 2.0f;
        node.py = mark->second.h / 2.0f;
        node.flags = 0x18; // absolute, unscaled, with the root's colour and visibility
        layout.nodes.push_back(node);
        DblkPart part;
        part.id = e + 1;
        part.width = int32_t(mark->second.w);
        part.height = int32_t(mark->second.h);
        part.texture = kTexture;
        part.cell = mark->second.cell;
        part.name = "mark";
        for (int32_t c = 0; c < kCells; ++c) {
            part.cellRefs.push_back({uint16_t(kTexture), uint16_t(c)});
        }
        layout.parts.push_back(part);
    }
    DblkScene scene;
    // The layout is moved out here; the slides further down must read the nodes through
    // scene.layouts.
    scene.layouts.push_back(std::move(layout));
    scene.clips.reserve(size_t(clips));
    const std::map<int32_t, int32_t>* lengths = nullptr;
    if (const auto it = o.lengths.find(a.name); it != o.lengths.end()) {
        lengths = &it->second;
    }
    const std::map<int32_t, int32_t>* clipCells = nullptr;
    if (const auto it = o.clipCells.find(a.name); it != o.clipCells.end()) {
        clipCells = &it->second;
    }
    for (int32_t c = 0; c < clips; ++c) {
        // The frames are settled in rising order of precedence: the entry's long clip or the
        // kind's default, then at least ten for a clip with a digit row from the options, then the
        // options' own length, which wins even when it is shorter.
        int32_t frames = c == a.longClip ? a.longFrames : DefaultLength(a.kind, c, o.length, a.places);
        if (std::any_of(extraDigits.begin(), extraDigits.end(), [c](const DigitClip& d) { return d.clip == c; })) {
            frames = frames > 10 ? frames : 10;
        }
        if (lengths != nullptr && lengths->count(c)) {
            frames = lengths->at(c);
        }
        DblkClip clip;
        clip.frames = frames;
        // Room for the root, every element and the optional mark.
        clip.anims.reserve(size_t(elements) + 2);
        DblkElementAnim root;
        root.id = 1;
        const int32_t caption = RootCaptionRef(captions, c);
        // A caption comes first, then a cell the options give this clip, then the entry's own. The
        // caption's value is already a reference past the grid, while the other two are grid
        // cells.
        const int32_t cell = caption >= 0                                  ? caption
                             : clipCells != nullptr && clipCells->count(c) ? clipCells->at(c)
                                                                           : a.cell;
        if (const auto keep = o.cellKeepingClips.find(a.name);
            keep == o.cellKeepingClips.end() || keep->second.count(c) == 0) {
            // The key is left out for a cell-keeping clip, so that clip sets no cell for the root.
            // The answer-erasing board's flip clip relies on this: setting a cell there would
            // replace the digit's plate while it turns.
            root.tracks[kDblkCell].keys = {DblkIntKey(0, cell, 2)};
        }
        // The scale at the clip's first and last frame. By default clip 0 grows from half size and
        // clip 1 shrinks to it, which makes coming and going visible; a window also shrinks to 0.6
        // in clip 3 and grows back in clip 4. Kinds whose clips 0 and 1 carry digits or a length
        // must stay at full size instead.
        float from = 1.0f, to = 1.0f;
        if (a.kind == kPlaceDigits || a.kind == kRollDigit || a.kind == kColumn || a.kind == kFixedDigits ||
            a.kind == kBigUnits || a.kind == kPlaceRow || a.kind == kTotalDigit || a.kind == kRankPlaces ||
            o.steady.count(a.name) != 0) {
            // its clips are its digit places or its length
        } else if (c == 0) {
            from = a.kind == kWindow ? 1.0f : 0.5f; // the window opens at full size
        } else if (c == 1) {
            to = 0.5f;
        } else if (a.kind == kWindow && (c == 3 || c == 4)) {
            from = c == 3 ? 1.0f : 0.6f;
            to = c == 3 ? 0.6f : 1.0f;
        }
        if (const auto it = o.vanishingClips.find(a.name); it != o.vanishingClips.end() && it->second.count(c) != 0) {
            // Scaling to zero hides the root for the whole clip, whatever scale was chosen above.
            // The gauge's clip 3 and the column's clips 0 and 1 write their own scale below and do
            // not use these values.
            from = to = 0.0f;
        }
        if (a.kind == kGauge && c == 3) {
            // The frame is the fill in percent, which is why DefaultLength gives this clip 101
            // frames. Only the width changes; the scale's height track stays without keys.
            root.tracks[kDblkScaleX].keys = {DblkFloatKey(0, 0.0f), DblkFloatKey(100, 1.0f)};
        } else if (a.kind == kColumn && c <= 1) {
            // The same 0 to 100 fill along the height, with the width held at full.
            root.tracks[kDblkScaleX].keys = {DblkFloatKey(0, 1.0f)};
            root.tracks[kDblkScaleY].keys = {DblkFloatKey(0, 0.0f), DblkFloatKey(100, 1.0f)};
        } else {
            const auto holding = o.holdingClips.find(a.name);
            // A held clip finishes its growth at the normal length and then stands still until its
            // last frame. With a length of 10 and 60 frames the scale has keys at 0, 10 and 60.
            // The frames test matters because a shorter clip would otherwise get a key past its
            // end before the one at its end.
            const bool holds = holding != o.holdingClips.end() && holding->second.count(c) != 0 && frames > o.length;
            for (DblkTrackIndex t : {kDblkScaleX, kDblkScaleY}) {
                root.tracks[t].keys = {DblkFloatKey(0, from), DblkFloatKey(holds ? o.length : frames, to)};
                if (holds) {
                    root.tracks[t].keys.push_back(DblkFloatKey(frames, to));
                }
            }
        }
        if (const auto it = o.numberedPlaces.find(a.name);
            a.kind == kNumberedPlace && c == 3 && it != o.numberedPlaces.end()) {
            // Each frame n carries the root to the place numbered n, so the clip that sets the two
            // digits also moves the plate: frame 12 shows 12 at the thirteenth place.
            for (size_t n = 0; n < it->second.size(); ++n) {
                root.tracks[kDblkPosX].keys.push_back(DblkFloatKey(int32_t(n), it->second[n].first));
                root.tracks[kDblkPosY].keys.push_back(DblkFloatKey(int32_t(n), it->second[n].second));
            }
        }
        if ((a.kind == kGauge && c == 4) || (a.kind == kWindow && c == 5)) {
            // Frames 0, 1 and 2 are three colours rather than a movement, so a screen picks one by
            // setting the frame.
            for (int32_t f = 0; f < 3; ++f) {
                root.tracks[kDblkColor].keys.push_back(DblkColorKey(f, kQuizVariantColours[f], 2));
            }
        }
        clip.anims.push_back(std::move(root));
        // Every element is evaluated by every clip; a digit clip sets its element's cell.
        const QuizBankOptions::Slide* slide = nullptr;
        if (slides != nullptr && slides->count(c)) {
            slide = &slides->at(c);
        }
        for (int32_t e = 1; e <= elements; ++e) {
            DblkElementAnim anim;
            anim.id = e + 1;
            if (slide != nullptr) {
                // A slide is given as an offset from the element's resting place. An element
                // resting at 36 with offsets -100 and 0 travels from -64 to 36.
                const DblkNode& at = scene.layouts[0].nodes[size_t(e)];
                anim.tracks[kDblkPosX].keys = {DblkFloatKey(0, at.x + slide->fromX),
                                               DblkFloatKey(frames, at.x + slide->toX)};
                anim.tracks[kDblkPosY].keys = {DblkFloatKey(0, at.y + slide->fromY),
                                               DblkFloatKey(frames, at.y + slide->toY)};
            }
            // Moves name one element and hold full places, not offsets. They come after the slide
            // and replace its keys, so an element can be taken out of a slide that carries the
            // rest.
            if (moves != nullptr && moves->count(c) != 0) {
                for (const QuizBankOptions::Move& m : moves->at(c)) {
                    if (m.element == e) {
                        anim.tracks[kDblkPosX].keys = {DblkFloatKey(0, m.fromX), DblkFloatKey(frames, m.toX)};
                        anim.tracks[kDblkPosY].keys = {DblkFloatKey(0, m.fromY), DblkFloatKey(frames, m.toY)};
                    }
                }
            }
            // Rows of other clips or elements are skipped, so an element without a row gets an
            // entry with no cell key in this clip. That is what lets a number's places be set by
            // different clips without undoing each other.
            for (const DigitClip& d : digitClips) {
                if (d.clip != c || d.element != e) {
                    continue;
                }
                if (d.cell >= 0) {
                    anim.tracks[kDblkCell].keys = {DblkIntKey(0, d.cell, 2)};
                } else {
                    for (int32_t f = 0; f < frames; ++f) {
                        // The seconds left, rounded up at 60 frames a second. A count of 600 shows
                        // 10 for frames 0 to 59, since (600 - 59 + 59) / 60 is 10, then 9 from
                        // frame 60, and 0 at frame 600. Past the end the value is held at zero.
                        const int32_t left = std::max(0, (d.countFrames - f + 59) / 60);
                        // The order of the cases matters. A divisor of 0 must be caught before the
                        // division at the end, and the blank at frame 10 before the modulus would
                        // turn it into 0. With divisor 5, frame 12 gives 12 / 5 = 2. The blank can
                        // be reached only in a clip of at least eleven frames.
                        const int32_t v = d.divisor == 0                            ? f % kCells
                                          : d.divisor < 0 && d.countFrames > 0      ? left % kNumbers
                                          : d.divisor < 0                           ? (f + d.offset) % kNumbers
                                          : f == 10 && d.divisor == 1 && blankAtTen ? kQuizCellBlank
                                                                                    : (f / d.divisor) % 10;
                        anim.tracks[kDblkCell].keys.push_back(DblkIntKey(f, v, 2));
                    }
                }
            }
            clip.anims.push_back(std::move(anim));
        }
        if (mark != o.marks.end()) {
            DblkElementAnim anim;
            anim.id = elements + 2;
            // The mark's cell is keyed in each clip; it is a grid cell, as the mark's part lists
            // the grid alone.
            anim.tracks[kDblkCell].keys = {DblkIntKey(0, mark->second.cell, 2)};
            clip.anims.push_back(std::move(anim));
        }
        scene.clips.push_back(std::move(clip));
    }
    return scene;
}

} // namespace

// A cell outside the grid gives 0, which no cell of the table has, so a test can tell a missing
// cell from a painted one.
uint32_t QuizCellColour(int32_t cell) { return cell >= 0 && cell < kCells ? kCellColours[cell] : 0; }

// Finds or creates the bank, makes sure the sheet's chart and picture are in it, and returns the
// bank for further entries. Repeated calls for the same pair add nothing, so AddQuizSprites can
// call it once per animation.
wzbank::Bank* AddQuizSheet(wzbank::Drive* drive, const char* bankName, const char* sheet)
{
    // Banks made before (a drive's own "common") are added to; a sheet once per bank.
    wzbank::Bank* bank = nullptr;
    for (wzbank::Bank& b : drive->banks) {
        bank = b.name == bankName ? &b : bank;
    }
    if (bank == nullptr) {
        bank = &drive->AddBank(bankName, 0);
    }
    const std::string prefix = std::string(bankName) + "/";
    const std::string chart = prefix + "PXC/" + sheet;
    bool made = false;
    for (const std::string& name : bank->entryNames) {
        // Only the chart's name is looked for; the picture is added in the same step, so one
        // stands for both.
        made = made || name == chart;
    }
    if (!made) {
        bank->Add(chart, "HPXC", DblkChart({DblkGridTexture(kTexture, sheet, kGrid, kGrid)}));
        bank->Add(prefix + "TEX/" + sheet, "HTEX", SheetTexture());
    }
    return bank;
}

namespace {

// The scene blocks made so far: a scene is made from its animation, the options and its clip count
// alone, and test fixtures make the same ones case after case. By the options, then by the
// animation's fields (its texts too: an animation may live on a caller's stack).
std::vector<std::pair<QuizBankOptions, std::map<std::string, std::vector<uint8_t>>>> g_madeScenes;

// Compares whole option sets one after another and adds an empty map for a new one. The returned
// reference lies inside an entry of a vector, so a later call that adds another option set may
// invalidate it; fetch it again rather than keep it.
std::map<std::string, std::vector<uint8_t>>& MadeScenes(const QuizBankOptions& options)
{
    for (auto& [o, scenes] : g_madeScenes) {
        if (o == options) {
            return scenes;
        }
    }
    return g_madeScenes.emplace_back(options, std::map<std::string, std::vector<uint8_t>>{}).second;
}

// Makes a scene block on first use and hands out the stored one afterwards. Whatever SceneOf reads
// must be covered by the key or by the options that chose the map: a new field of the animation
// has to be added to the key, or two different animations would share a block.
const std::vector<uint8_t>& SceneBlockOf(std::map<std::string, std::vector<uint8_t>>& made, const Anim& a,
                                         const QuizBankOptions& options, int32_t clips, const CaptionCells& captions)
{
    char numbers[160];
    // The hexadecimal float form keeps every bit, so places that differ only slightly get separate
    // keys. Seven integers of up to 11 characters and four floats of up to 16, each with its
    // separator, come to 84 + 68 = 152 characters, which fits the buffer.
    std::snprintf(numbers, sizeof numbers, "|%d|%d|%d|%a|%a|%a|%a|%d|%d|%d|%d", int(a.clips), int(a.kind), int(a.cell),
                  double(a.x), double(a.y), double(a.w), double(a.h), int(a.longClip), int(a.longFrames), int(a.places),
                  int(clips));
    const std::string key = std::string(a.bank) + '\n' + a.sheet + '\n' + a.name + numbers + captions.Key();
    auto it = made.find(key);
    if (it == made.end()) {
        it = made.emplace(key, DblkSceneBlock(SceneOf(a, options, clips, captions))).first;
    }
    // Entries of a std::map stay put when others are added, so the reference remains good while
    // the map lives.
    return it->second;
}

} // namespace

// For each animation: ensure its sheet, collect its caption plates, build or fetch the scene block
// and store it under the animation's name. The plates must come before the scene, because the
// scene's cell references and its cache key both hold the cells that AddCaptionPlate returned.
void AddQuizSprites(wzbank::Drive* drive, const QuizSpriteAnim* anims, size_t count, const QuizBankOptions& options)
{
    std::map<std::string, std::vector<uint8_t>>& made = MadeScenes(options);
    for (size_t i = 0; i < count; i++) {
        const Anim& a = anims[i];
        wzbank::Bank* bank = AddQuizSheet(drive, a.bank, a.sheet);
        const std::string prefix = std::string(a.bank) + "/";
        // The test stands after the sheet is added, so a bank still has its chart and picture when
        // an animation is left out of it.
        if (options.without.count(a.name)) {
            continue;
        }
        int32_t clips = a.clips;
        if (const auto it = options.clips.find(a.name); it != options.clips.end()) {
            clips = it->second;
        }
        CaptionCells captions;
        if (const auto it = options.captions.find(a.name); it != options.captions.end()) {
            for (const auto& [clip, caption] : it->second) {
                // The map's key is the clip, or -1 for all clips without their own caption. The
                // plate is cut to the entry's size so that it fills the root.
                captions.root[clip] = AddCaptionPlate(drive, a.bank, a.sheet, caption, int32_t(a.w), int32_t(a.h));
            }
        }
        if (const auto it = options.numberWords.find(a.name); it != options.numberWords.end()) {
            const auto texts = options.numberTexts.find(a.name);
            const auto blanks = options.numberBlanks.find(a.name);
            // Number plates have the size of an element, not of the root, and fall back to a
            // square of elementPixels when no size is given.
            int32_t pw = options.elementPixels, ph = options.elementPixels;
            if (const auto size = options.elementSizes.find(a.name); size != options.elementSizes.end()) {
                pw = size->second.first;
                ph = size->second.second;
            }
            // All hundred plates are made in order, including those no clip can show, because a
            // cell key uses the number itself as its index.
            for (int32_t n = 0; n < kNumbers; ++n) {
                Caption number = it->second;
                number.text = std::to_string(n);
                if (texts != options.numberTexts.end() && texts->second.count(n) != 0) {
                    number.text = texts->second.at(n);
                }
                if (blanks != options.numberBlanks.end() && blanks->second.count(n) != 0) {
                    // A blank comes last and wins over a text for the same number. It has no words
                    // and a zero ground but keeps the scale.
                    number = {"", 0u, number.scale}; // clear
                }
                captions.numbers.push_back(AddCaptionPlate(drive, a.bank, a.sheet, number, pw, ph));
            }
            // Formats and own texts both append to the element's list, and only its first hundred
            // entries can be reached. An element named in both maps would show the formats' words,
            // so give it words through one of them.
            if (const auto formats = options.numberFormats.find(a.name); formats != options.numberFormats.end()) {
                for (const auto& [e, pattern] : formats->second) {
                    for (int32_t n = 0; n < kNumbers; ++n) {
                        Caption number = it->second;
                        number.text = NumberInWords(pattern, n);
                        if (blanks != options.numberBlanks.end() && blanks->second.count(n) != 0) {
                            number = {"", 0u, number.scale}; // clear, as the figures' blanks
                        }
                        captions.elementNumbers[e].push_back(AddCaptionPlate(drive, a.bank, a.sheet, number, pw, ph));
                    }
                }
            }
            if (const auto own = options.elementNumberTexts.find(a.name); own != options.elementNumberTexts.end()) {
                for (const auto& [e, words] : own->second) {
                    for (int32_t n = 0; n < kNumbers; ++n) {
                        Caption number = it->second;
                        // A number without words of its own falls back to its plain digits, so a
                        // map needs only the numbers that differ.
                        number.text = words.count(n) != 0 ? words.at(n) : std::to_string(n);
                        captions.elementNumbers[e].push_back(AddCaptionPlate(drive, a.bank, a.sheet, number, pw, ph));
                    }
                }
            }
        }
        bank->Add(prefix + "PXA/" + a.name, "HPXA", SceneBlockOf(made, a, options, clips, captions));
    }
    // Called once, after the loop, when the plates of all the animations have been added.
    FlushCaptionPlates(drive);
}

// Gives an animation's digits real figures in place of coloured cells. Place i becomes element
// first + i, so first lets the digits start after other elements. The values are assigned outright
// and replace what the options held for these keys, so a caller's changes must come after this
// call.
void AddDigitPlates(QuizBankOptions* o, const std::string& anim, const DigitPlates& p, int32_t first)
{
    for (int32_t i = 0; i < p.places; ++i) {
        o->elementPlaces[anim][first + i] = {DigitPlateX(p, i), 0.0f};
    }
    // Without a caption font only the places are set, and the digits remain the grid's coloured
    // cells.
    if (!CaptionFontSet()) {
        return;
    }
    o->numberWords[anim] = Caption{"", p.ground, p.scale};
    o->elementSizes[anim] = {p.plateW, p.plateH};
    // Clears every number from 10 up, the blank among them, so that clearing a place leaves
    // nothing to see. This covers the sign cells as well: an animation that shows plus or minus
    // needs its texts set as the score figures below have them.
    for (int32_t n = 10; n < kNumbers; ++n) {
        o->numberBlanks[anim].insert(n); // the blank and the values no digit takes
    }
}

void AddBlankingDigitPlates(QuizBankOptions* o, const std::string& anim, const DigitPlates& p, int32_t first)
{
    AddDigitPlates(o, anim, p, first);
    // Frame 10 of a digit clip then clears its place instead of wrapping to 0. It does nothing in
    // a clip of only ten frames, so the animation's digit clips need a length of at least eleven.
    o->blankAtTen.insert(anim);
}

void AddQuizScreenBanks(wzbank::Drive* drive, const QuizBankOptions& options)
{
    // Works on a copy, filled with this screen's own settings before the table is written. Where
    // emplace or insert is used, a value the caller already gave is kept; where a setting is
    // assigned through the brackets, the one made here wins.
    QuizBankOptions o = options;
    // The score figures: each place its digit (the signs at cells 10 and 11), clear where the
    // number has none.
    struct Figure {
        const char* name;
        uint32_t ground;
        // Points to one x place per element, so it must hold at least as many values as places
        // says; element e reads entry e - 1.
        const float* placeX;
        int32_t places, plateW, plateH;
        float scale;
    };
    const Figure figures[] = {
        {"Quiz_Result_LagePoint_L", kQuizOwnFigureGround, kQuizLargePlaceX, 4, kQuizFigurePlateW, kQuizFigurePlateH,
         1.0f},
        {"Quiz_Result_LagePoint_R", kQuizRivalFigureGround, kQuizLargePlaceX, 4, kQuizFigurePlateW, kQuizFigurePlateH,
         1.0f},
        {"Quiz_Common_QuestionPoint_Number", kQuizPointFigureGround, kQuizPointPlaceX, 3, kQuizFigurePlateW,
         kQuizFigurePlateH, 1.0f},
        {"Quiz_Result_SmallPoint_L", kQuizOwnFigureGround, kQuizSmallPlaceX, 2, kQuizSmallPlateW, kQuizSmallPlateH,
         kQuizSmallDigitScale},
        {"Quiz_Result_SmallPoint_R", kQuizRivalFigureGround, kQuizSmallPlaceX, 2, kQuizSmallPlateW, kQuizSmallPlateH,
         kQuizSmallDigitScale},
    };
    for (const Figure& f : figures) {
        // Stands before the font test, so a shorter number clears the higher places with the
        // coloured cells as well as with real figures.
        o.leadingBlanks.insert(f.name);
        if (!CaptionFontSet()) {
            continue; // the screen kit's tests read the digits' cells
        }
        o.numberWords.emplace(f.name, Caption{"", f.ground, f.scale});
        // The signs need words because their numbers would otherwise be drawn as 10 and 11. The
        // blanks start only after them, at kQuizCellBlank, which keeps both signs visible.
        o.numberTexts[f.name].insert({{kQuizCellPlus, "+"}, {kQuizCellMinus, "-"}});
        for (int32_t n = kQuizCellBlank; n < kNumbers; ++n) {
            o.numberBlanks[f.name].insert(n); // the blank, and numbers no place shows
        }
        o.elementSizes.emplace(f.name, std::make_pair(f.plateW, f.plateH));
        for (int32_t e = 1; e <= f.places; ++e) {
            o.elementPlaces[f.name].emplace(e, std::make_pair(f.placeX[e - 1], 0.0f));
        }
    }
    AddDigitPlates(&o, "Timer_99", kQuizTimerPlates);
    for (const char* number : {"Wzv2_QuizTime_Num_ALL", "Quiz_Common_QuizTime_Num_ALL"}) {
        AddDigitPlates(&o, number, kQuizTimeNumberPlates);
        for (int32_t d = 0; d < 10; ++d) {
            // One element of the time number carries the decimal point together with its digit, so
            // no separate part is needed for the point. Only 0 to 9 get these words. They are read
            // only when the animation has number words, so they change nothing without a caption
            // font.
            o.elementNumberTexts[number][kQuizTimeNumberPointElement][d] = NumberInWords(kQuizTimeNumberPointWords, d);
        }
    }
    o.captions["Quiz_Result_TimeUp"][-1] = {kQuizTimeUpWords, kQuizPointFigureGround};
    // The clip is longer than its growth, and the holding entry makes it grow at the normal speed
    // and then stand. Without that entry the growth would be stretched over all of
    // kQuizTimeUpFrames.
    o.lengths["Quiz_Result_TimeUp"].emplace(0, kQuizTimeUpFrames);
    o.holdingClips["Quiz_Result_TimeUp"].insert(0);
    const std::pair<const char*, Caption> kJudgeMarks[] = {
        {"Quiz_Result_Seikai", {kQuizJudgeRightWords, kQuizJudgeRightGround}},
        {"Quiz_Result_Huseikai", {kQuizJudgeWrongWords, kQuizJudgeWrongGround}}};
    for (const auto& [mark, words] : kJudgeMarks) {
        // The judge's marks behave like the time-up words: one plate for all clips and a held clip
        // 0.
        o.captions[mark][-1] = words;
        o.lengths[mark].emplace(0, kQuizTimeUpFrames);
        o.holdingClips[mark].insert(0);
    }
    o.captions["Quiz_Result_Winner"][-1] = {kQuizResultWinnerWords, kQuizResultWinnerGround};
    o.captions["Quiz_Result_Loser"][-1] = {kQuizResultLoserWords, kQuizResultLoserGround};
    o.captions["Quiz_Result_Draw_Result"][-1] = {kQuizResultDrawWords, kQuizResultDrawGround};
    // The four-choice panel: the overlay's words on the rival's ground, the buttons' looks by clip.
    for (const char* cover : {"Quiz_4taku_Win_Cover", "Quiz_4taku_Win_Cover_3taku"}) {
        o.captions[cover][-1] = {kQuizPanelCoverWords, kQuizRivalFigureGround};
    }
    for (const auto& [clip, cell] : kQuizChoiceCells) {
        // These are grid cells rather than captions, so the button's states differ by colour. A
        // caption set for the button would take precedence over them.
        o.clipCells["Quiz_4taku_Button"][clip] = cell;
    }
    // The stacking board: the button frame's screen places (button i at element 2 i, button 0 at
    // the root, the end at 20), the stacks' bases and their counts' places, the bonus displays'.
    for (int32_t i = 1; i < 10; ++i) {
        // Two columns, filled row by row: button 3 gives 3 % 2 = 1 and 3 / 2 = 1, the second
        // column of the second row, and is stored at element 6. The odd elements between are
        // created as well but get no place here.
        o.screenPlaces["Quiz_Tumikasane_Pos_Button"][2 * i] = {kQuizStackSlotX + float(i % 2) * kQuizStackSlotStepX,
                                                               kQuizStackSlotY + float(i / 2) * kQuizStackSlotStepY};
    }
    o.screenPlaces["Quiz_Tumikasane_Pos_Button"][20] = {kQuizStackEndX, kQuizStackEndY};
    // The root itself is the own stack's base. Element 1 is the rival's, and elements 2 and 3 lie
    // 40 below the two bases, own side first.
    o.screenPlaces["Quiz_Tumikasane_Pos_Answer"] = {{1, {kQuizStackRivalX, kQuizStackBaseY}},
                                                    {2, {kQuizStackOwnX, kQuizStackBaseY + 40.0f}},
                                                    {3, {kQuizStackRivalX, kQuizStackBaseY + 40.0f}}};
    o.screenPlaces["Quiz_Tumikasane_Pos_Result"] = {{2, {kMidX - 256.0f, kMidY}}, {3, {kMidX + 256.0f, kMidY}}};
    // The multiple-answer panel: the slot places of its buttons (choice i at element i + 1), the
    // buttons' looks, its frame's grounds (the player's input, the rival's turn), the counter's and
    // the decide button's words.
    for (const auto& [anim, slots] :
         {std::pair<const char*, int32_t>{"Quiz_Tatou_Panel_Pos8", 8}, {"Quiz_Tatou_Panel_Pos10", 10}}) {
        for (int32_t i = 0; i < slots; ++i) {
            // Slot i is element i + 1 here, the root being the frame's middle and no slot. The
            // hint boards below differ: there the root is place 0 and element i is place i.
            o.screenPlaces[anim][i + 1] = {QuizTatouPlaceX(i), QuizTatouPlaceY(i)};
        }
        // Only the key counts: it makes SceneOf create that many elements. The zero place is
        // replaced by the screen place given to the same element above.
        o.placeElements[anim][slots] = {0.0f, 0.0f}; // their count: places only
    }
    for (const auto& [clip, cell] : kQuizTatouButtonCells) {
        o.clipCells["Quiz_Tatou_Panel_Button"][clip] = cell;
    }
    // The taken button is hidden by scaling it to zero for that clip, with no cell or caption of
    // its own.
    o.vanishingClips["Quiz_Tatou_Panel_Button"].insert(kQuizTatouTakenClip);
    // Empty words give a plain plate of the ground colour, so the frame's two states differ by
    // colour alone.
    o.captions["Quiz_Tatou_Panel_Guide"][-1] = {"", kQuizOwnFigureGround};
    o.captions["Quiz_Tatou_Panel_Result"][-1] = {"", kQuizRivalFigureGround};
    o.captions["Quiz_Tatou_Panel_Rest"][-1] = {"", kQuizPointFigureGround}; // coming and going
    for (int32_t n = 0; n <= 3; ++n) {
        // Clips 2 to 5 say 0 to 3, which uses up the entry's six clips; clips 0 and 1 fall back to
        // the plain plate above.
        o.captions["Quiz_Tatou_Panel_Rest"][2 + n] = {NumberInWords(kQuizTatouRestWords, n), kQuizPointFigureGround};
    }
    o.captions["Quiz_Tatou_Panel_Decide"] = ButtonCaptions(kQuizTatouDecideWords, kQuizOwnFigureGround, {4}, {3});
    // The answer-erasing quiz's board: its words, the count's figures by clip (plain coming and
    // going, a question mark where the count is not shown), the flip digits' figures.
    o.captions["Quiz_Tatou_Finish"][-1] = {kQuizTatouFinishWords, kQuizOwnFigureGround, 1.5f};
    o.captions["Quiz_Tatou_Seikaisuu"][-1] = {kQuizTatouBoardWords, kQuizPointFigureGround};
    o.captions["Quiz_Tatou_Zero"][-1] = {kQuizTatouZeroWords, kQuizRivalFigureGround};
    for (const char* count : {"Quiz_Tatou_SeikaiNumber_Small", "Quiz_Tatou_SeikaiNumber"}) {
        o.captions[count][-1] = {"", kQuizPointFigureGround};
    }
    // The clip that turns the digit must not choose a figure, so it is left without a cell key;
    // the digit clips from kQuizTatouFlipDigitClip on choose it.
    o.cellKeepingClips["Quiz_Tatou_SeikaiNumber"].insert(kQuizTatouFlipClip);
    o.captions["Quiz_Tatou_SeikaiNumber_Small"][kQuizTatouHiddenClip] = {kQuizTatouHiddenWords, kQuizPointFigureGround};
    for (int32_t n = 0; n <= 9; ++n) {
        // Digit n has a clip of its own, counted from a different first clip in the two
        // animations. The table's clip counts are derived from the same constants, so the flip
        // number ends exactly at the clip of 9.
        o.captions["Quiz_Tatou_SeikaiNumber_Small"][kQuizTatouCountClip + n] = {std::to_string(n),
                                                                                kQuizPointFigureGround};
        o.captions["Quiz_Tatou_SeikaiNumber"][kQuizTatouFlipDigitClip + n] = {std::to_string(n),
                                                                              kQuizPointFigureGround};
    }
    // The typing panel's keys: touched, hidden.
    for (const char* key : {"Quiz_TypingD_Key0", "Quiz_TypingD_Key1", "Quiz_TypingD_Key2", "Quiz_TypingD_Key3"}) {
        // The touched look is a grid cell and the hidden ones are zero scale, the same two means
        // the multiple-answer buttons use.
        o.clipCells[key][kQuizTypingKeyTouchedClip] = kQuizTypingKeyTouchedCell;
        o.vanishingClips[key].insert(std::begin(kQuizTypingKeyHiddenClips), std::end(kQuizTypingKeyHiddenClips));
    }
    // The two-player hint board's panel shows its hint as it opens (clip 3; the split board's parts
    // hide at its end besides).
    o.vanishingClips["Wz_Quiz_RensouHayaoshi_Panel2"].insert(kQuizHintOpenClip);
    const char* const hintPlaces[] = {"Wz_Quiz_RensouHayaoshi_PanelSetNull", "Wzv2_Quiz_Rensou4P_Pos"};
    for (const char* anim : hintPlaces) {
        for (int32_t i = 1; i < 9; ++i) {
            // A grid of three by three with place 0 at the root: place 5 gives 5 % 3 = 2 and 5 / 3
            // = 1, the right end of the middle row.
            o.screenPlaces[anim][i] = {kQuizHintX + float(i % 3) * kQuizHintStepX,
                                       kQuizHintY + float(i / 3) * kQuizHintStepY};
        }
    }
    // the points' number above the board's right end
    o.placeElements["Wzv2_Quiz_Rensou4P_Base"][19] = {1.5f * kQuizHintStepX - 40.0f, -1.5f * kQuizHintStepY - 20.0f};
    // Has to run after all the screen places are set, since it takes each animation's highest
    // element as its count: 20 for the stacking buttons, 3 for the answer and result places, 8 for
    // the hint boards. The multiple-answer places are passed over because their counts were set
    // with them.
    for (const auto& [anim, places] : o.screenPlaces) {
        if (anim.rfind("Quiz_Tumikasane_Pos_", 0) == 0 ||
            std::find(std::begin(hintPlaces), std::end(hintPlaces), anim) != std::end(hintPlaces)) {
            o.placeElements[anim][places.rbegin()->first] = {0.0f, 0.0f}; // their count: places only
        }
    }
    o.captions["Quiz_Tumikasane_text"][-1] = {kQuizStackPlateWords, kQuizPointFigureGround};
    o.captions["Quiz_Tumikasane_Wait"][-1] = {kQuizStackWaitWords, kQuizRivalFigureGround};
    // Comes last because the cached scenes are chosen by the options as a whole; a setting added
    // to the copy after this call would have no effect.
    AddQuizSprites(drive, kAnims, sizeof kAnims / sizeof kAnims[0], o);
}

} // namespace wzdev
