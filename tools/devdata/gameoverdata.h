// gameoverdata.h -- the development data of the end-of-game results (src/screens/gameover): the
// banks "v2_gameresult" (the bankbook), "v2_gameresult_easy" (the short results' window),
// "v2_gameresult_easyinfo" (the shortcut button), "v2_event_totalresult" (the extra part),
// "totalresult_gp" (the genre points) and "v2_sm_result" (the special-match result), and the
// plate banks the result top waits for ("titleplate_a", "titleplate_b", "doubles_result"); the game
// over's "v2_gameover", "v2_store_continue" and the common dialogue's Yes and No; the stamp-card
// continue's "continue" and the doubles continue's "continue_doubles"
//
//   wzbank::Drive d; wzdev::AddGameOverBanks(&d);                  // the test's drive, the build's data
//
// Sprites are the common quiz screen's shapes (quizscreendata.h): every animation a layout of 92
// place elements (the boards' row, text and anchor elements) with 16 clips of 20 frames, a digit
// clip's frame showing on its element; the value clips hold their frames (ranks, counts, graph
// frames up to 300).
#pragma once

#include <vector>

#include "tools/databank/bankwriter.h"
#include "tools/devdata/quizscreendata.h"
#include "tools/quizpack/quizpackwriter.h"

namespace wzdev {

void AddGameOverBanks(wzbank::Drive* drive, const QuizBankOptions& options = {});

// The special-match result's prize choice: the nine buttons (genres 0-7, the lottery 8) on the
// position sprite's elements 0-8 in a row, where their touch areas ("gameresult/v2_smresult",
// "button" ids 0-8) are, the decide button below them; the prize plate with the picture on its
// element 3 and the name on its element 4; the count plate a number's digits (its clips 4-7 on
// elements 2-5); the window's four lines on its elements 21-24.
constexpr float SmResultButtonX(int32_t b) { return 112.0f + 100.0f * float(b); }
constexpr float kSmResultButtonY = 600.0f, kSmResultButtonW = 90.0f, kSmResultButtonH = 80.0f;
constexpr float kSmResultDecideX = 512.0f, kSmResultDecideY = 700.0f, kSmResultDecideW = 200.0f,
                kSmResultDecideH = 50.0f;
constexpr float kSmResultPlateX = 512.0f, kSmResultPlateY = 260.0f, kSmResultPlateW = 480.0f, kSmResultPlateH = 200.0f;
constexpr float kSmResultPictureX = 380.0f, kSmResultNameX = 620.0f;
constexpr float kSmResultCountY = 400.0f;
constexpr float kSmResultWindowY = 384.0f;
constexpr float SmResultWindowLineY(int32_t line) { return 300.0f + 56.0f * float(line); }

// The game over's store continue window and its logos, in colours of their own; the window's Yes
// and No where their touch areas are (the doubles continue's places), each with its words.
constexpr int32_t kStoreContinueCell = 8, kGameOverLogoCell = 9;
constexpr char kStoreContinueYesWords[] = "はい", kStoreContinueNoWords[] = "いいえ";
constexpr uint32_t kStoreContinueYesGround = 0xFF205030u, kStoreContinueNoGround = 0xFF602020u;
static_assert(CaptionGroundReads(kStoreContinueYesGround) && CaptionGroundReads(kStoreContinueNoGround));
constexpr float kStoreContinueButtonW = 160.0f, kStoreContinueButtonH = 80.0f;
// The window's question, on the window's ground (the COM battle's window the same), and the
// insert-coins message between the window and its buttons, while the credits do not pay a continue
// (the window at (512, 300), 480 x 240; the message 400 x 40 at kStoreContinueCoinsY); the Yes on
// kCaptionOff while the credits do not pay it (its clip 3).
constexpr char kStoreContinueQuestionWords[] = "コンティニューしますか？";
constexpr char kStoreContinueCoinsWords[] = "コインを入れてください";
constexpr uint32_t kStoreContinueGround = 0xFF304050u, kStoreContinueCoinsGround = 0xFF504010u;
static_assert(CaptionGroundReads(kStoreContinueGround) && CaptionGroundReads(kStoreContinueCoinsGround));
constexpr float kStoreContinueY = 300.0f, kStoreContinueCoinsY = 470.0f;
// The price the window shows (its clip 3's frame) on its element 1, a plate in its top right corner
// clear of the question; the doubles continue's bars' price and its balloon's credits still needed
// (their clip 3's frames) the same way, each on its element 1 in its middle.
constexpr float kStoreContinuePriceDX = 200.0f, kStoreContinuePriceDY = -90.0f;
constexpr int32_t kContinuePriceW = 40, kContinuePriceH = 40;
// The game over's offers to a player without a card, each window in a colour of its own over the
// middle above its buttons (the touch areas of GameOverTouchGroups): the card offer, the password
// offer, the password's window with its plate, on which the issued password is printed across
// elements 11-16 (48 pixels apart).
constexpr int32_t kCardOfferCell = 2, kPasswordOfferCell = 6, kPasswordWindowCell = 7, kPasswordPlateCell = 0;
// The card offer's question on its window's ground (words of our own: the screen prints none over
// the window, whose picture carries them).
constexpr char kCardOfferWords[] = "ＩＣカードを作りますか？";
constexpr uint32_t kCardOfferGround = 0xFF205020u;
static_assert(CaptionGroundReads(kCardOfferGround));
// The card wait's window (the card offer's Yes asks for the new card, in the card offer's colour
// over the middle) says so on its ground, its Cancel what it does, steady where its touch area is
// (words of our own: the screen prints none over them, their pictures carry them); its seconds left
// (its clips 0-2 the ones, tens and hundreds) on three plates of the count-down's ground where the
// card offer's count-down stands.
constexpr char kCardWaitWords[] = "ＩＣカードを入れてください", kCardWaitCancelWords[] = "キャンセル";
constexpr uint32_t kCardWaitCancelGround = 0xFF602020u;
static_assert(CaptionGroundReads(kCardWaitCancelGround));
// The password's window (900 x 400 on the middle) says what it is on its ground above its plate,
// its End button what it does, steady on its place (words of our own: the screen prints none over
// them, their pictures carry them).
constexpr char kPasswordWindowWords[] = "パスワード発行", kPasswordEndWords[] = "終了";
constexpr uint32_t kPasswordWindowGround = 0xFF185038u, kPasswordEndGround = 0xFF602020u;
static_assert(CaptionGroundReads(kPasswordWindowGround) && CaptionGroundReads(kPasswordEndGround));
constexpr int32_t kPasswordWindowWordsTop = 40; // its words' top row, clear above the plate
// The password offer's window (480 x 240 on the middle) asks on its ground in its upper part (the
// game-over logo stands across its lower), its one button says what it does, steady where its
// touch area is (words of our own: the screen prints none over them, their pictures carry them).
constexpr char kPasswordOfferWords[] = "パスワードを発行しますか？", kPasswordOfferButtonWords[] = "発行する";
constexpr uint32_t kPasswordOfferGround = 0xFF403058u, kPasswordOfferButtonGround = 0xFF205030u;
static_assert(CaptionGroundReads(kPasswordOfferGround) && CaptionGroundReads(kPasswordOfferButtonGround));
constexpr int32_t kPasswordOfferWordsTop = 40; // its words' top row, clear above the logo
// The network service's invitation to a card player who is no member (its window in the card
// offer's colour over the middle) says what it is on its ground, its button what it does, steady
// where its touch area is; the explanation it opens (the password window's place and colour) says
// what the service gives in its upper part, its count-down top right, its Close below (words of
// our own: the screen prints none over them, their pictures carry them).
constexpr char kInviteWords[] = "会員サービスのご案内", kInviteButtonWords[] = "説明を見る";
constexpr char kExplainWords[] = "会員になると特典があります", kExplainCloseWords[] = "閉じる";
constexpr uint32_t kInviteButtonGround = 0xFF205030u, kExplainCloseGround = 0xFF602020u;
static_assert(CaptionGroundReads(kInviteButtonGround) && CaptionGroundReads(kExplainCloseGround));
// The windows' count-down ("Wzv2_Timer_01": the card offer's and the password window's at their
// window's element, top right; the screen poses its clip 0 at the whole seconds left and runs clip
// 1 on): the seconds in two places ("20", "09") on one plate of its own ground on the root's
// middle, which clip 1 leaves as clip 0 set it.
constexpr char kGameOverTimerAnim[] = "Wzv2_Timer_01";
constexpr float kGameOverTimerX = 900.0f, kGameOverTimerY = 150.0f;
constexpr int32_t kGameOverTimerPlateW = 60, kGameOverTimerPlateH = 40;
constexpr uint32_t kGameOverTimerGround = 0xFF402020u;
static_assert(CaptionGroundReads(kGameOverTimerGround));
constexpr DigitPlates kCardWaitSecondsPlates = {3, 20.0f, 20, 26, 0.75f, kGameOverTimerGround};
static_assert(DigitPlatesHoldWords(kCardWaitSecondsPlates));
constexpr float kPasswordPlateX = 512.0f, kPasswordPlateY = 300.0f, kPasswordPlateW = 840.0f, kPasswordPlateH = 80.0f;
// The game result's experience page: its base's mark beside the middle, in a cell of its own.
constexpr int32_t kResultExpMarkCell = 13;
constexpr float kResultExpMarkX = 960.0f, kResultExpMarkY = 440.0f, kResultExpMarkW = 96.0f, kResultExpMarkH = 48.0f;
// The game result's other pages: the sprite that opens each carries a mark of the experience mark's
// size at a place of the window of its own (a column at either edge, clear of the panels over the
// middle and of the skip bar), in a cell of its own there, so that the window tells the pages apart
// (every panel of them is the one colour over the middle).
struct ResultPageMark {
    const char* anim;
    int32_t cell;
    float x, y;
};
constexpr float kResultPageMarkLeftX = 64.0f, kResultPageMarkRightX = kResultExpMarkX;
// The pro page: where the experience page's mark stands, in another cell.
constexpr ResultPageMark kResultProMark = {"TotalResult_Exp_Base_Pro", 14, kResultExpMarkX, kResultExpMarkY};
// The bankbook of the prize money (the detail page's boards, below and from rank 30 on; the left
// column is under the pages' boards once its rows come in).
constexpr ResultPageMark kResultBankbookMark = {"TotalResult_syousai_01", 13, kResultPageMarkRightX, 120.0f};
constexpr ResultPageMark kResultBankbookHighMark = {"TotalResult_syousai_02", 14, kResultPageMarkRightX, 120.0f};
// The genre points' graph (its bars cover the left column).
constexpr ResultPageMark kResultGenrePointsMark = {"TotalResult_JP_Base", 15, kResultPageMarkRightX, 280.0f};
// The special-match result and its prize choice.
constexpr ResultPageMark kResultSpMatchMark = {"SPmatch_Kekka", 13, kResultPageMarkLeftX, 360.0f};
constexpr ResultPageMark kResultSpPrizeMark = {"Wzv2_SPMatch_GetPrize_Base", 14, kResultPageMarkLeftX, 360.0f};
// The short result's window.
constexpr ResultPageMark kResultShortMark = {"TotalResult_Short_Window", 13, kResultPageMarkLeftX, 440.0f};
// The league verdict's base, and its promotion and demotion panels.
constexpr ResultPageMark kResultLeagueJudgeMark = {"TotalResult_LeagueJudge_Base", 13, kResultPageMarkLeftX, 520.0f};
constexpr ResultPageMark kResultLeagueUpMark = {"TotalResult_LeagueUp_Base", 13, kResultPageMarkRightX, 360.0f};
constexpr ResultPageMark kResultLeagueDownMark = {"TotalResult_LeagueDown_Base", 14, kResultPageMarkRightX, 360.0f};
// The promotion exam: the notice of its start, its result, the notice of no qualification (low in
// the right column: the player's character stands over the left column's lower rows, and the
// four-player stage's sides, of these cells' colours, over both columns' upper rows until the
// result).
constexpr ResultPageMark kResultLicenceNoticeMark = {"TotalResult_LicenceTest_01", 13, kResultPageMarkRightX, 680.0f};
constexpr ResultPageMark kResultLicenceTestMark = {"TotalResult_LicenceTest_02", 14, kResultPageMarkRightX, 680.0f};
constexpr ResultPageMark kResultNoQualifyMark = {"TotalResult_TestShikakuNashi", 15, kResultPageMarkRightX, 680.0f};
// The explanation windows (answers, league, genre points; the shortcut's) and the shortcut button.
constexpr ResultPageMark kResultAnswerExplainMark = {"1stInfo_Answer", 13, kResultPageMarkRightX, 200.0f};
constexpr ResultPageMark kResultLeagueExplainMark = {"1stInfo_League", 14, kResultPageMarkRightX, 200.0f};
constexpr ResultPageMark kResultGenreExplainMark = {"1stInfo_GenrePoint", 15, kResultPageMarkRightX, 200.0f};
constexpr ResultPageMark kResultShortcutExplainMark = {"TotalResult_Short_First_Window_Explanation", 13,
                                                       kResultPageMarkRightX, 280.0f};
constexpr ResultPageMark kResultShortcutButtonMark = {"TotalResult_Short_First_Button_Short_Cut", 14,
                                                      kResultPageMarkRightX, 280.0f};
// The result league plate beside the pages (from the top's first frame to its end): the plate a
// small mark of its own in the left column, clear of the challenge's progress boxes, its league
// text (attached to the plate's element 4) just below it.
constexpr ResultPageMark kResultLeaguePlateMark = {"TotalResult_LeaguePlate_Base", 15, kResultPageMarkLeftX, 280.0f};
constexpr float kResultLeaguePlateW = 48.0f, kResultLeaguePlateH = 24.0f, kResultLeagueTextY = 304.0f;
constexpr int32_t kResultLeagueTextCell = 11;
// The event total result's extra part (bank "v2_event_totalresult"): the not-qualified notice in
// the right column beside the result's window, and the league plate the notice carries on its
// element 37 (the plate's own root at the origin, so it stands where that element does) below it;
// the notice's element 31, which gives the plate its colour, opaque white. (A part of a result
// screen in its cell at its place and size.)
struct ResultPart {
    const char* anim;
    int32_t cell;
    float x, y, w, h;
};
constexpr ResultPart kEventNoQualifyPart = {"Event_TotalResult_TestShikakuNashi", 14, 930.0f, 420.0f, 160.0f, 60.0f};
constexpr ResultPart kEventLeaguePlatePart = {"Event_TotalResult_LeaguePlate_Base", 15, 930.0f, 500.0f, 96.0f, 32.0f};
// The short result's rank (bank "v2_gameresult_easy"): a row of its value clips' digits at a place
// of its own, right of the window's panel, clear of the columns' marks and of the skip bar. Clip c
// from 3 on shows its frame's last digit in element c - 2, on the plate of place c - 3 of
// kResultShortRankPlates (right to left, clear until set), on a ground of the row's cell: so the
// window tells which rank clip was set (elements 1, 2, 4, 5: clips 3, 4, 6, 7; 3: clip 5), at which
// frame, and the rank change (element 6: clip 8).
constexpr ResultPart kResultShortRank = {"TotalResult_Short_AnswerRank", 14, 830.0f, 600.0f, 144.0f, 24.0f};
// The result pages' digit plates' ground.
constexpr uint32_t kResultDigitGround = 0xFF402838u;
constexpr DigitPlates kResultShortRankPlates = {6, 20.0f, 20, 26, 0.75f, kResultDigitGround};
// The experience page's rank presentations say what the count reached, on their plates' element 1
// above the rank's words (kResultRankHeadingW x kResultRankHeadingH, kResultRankHeadingDy above
// their middle): the rank up below the dan ranks by its clip 1's frame (0 a kyu rank, 1 a dan
// rank), the rank up to the semi-pro ranks, the rank down (words of our own).
constexpr char kResultRankUpKyuWords[] = "昇級", kResultRankUpDanWords[] = "昇段";
constexpr char kResultRankUpSemiWords[] = "昇格", kResultRankDownWords[] = "降格";
constexpr int32_t kResultRankHeadingW = 240, kResultRankHeadingH = 48;
constexpr float kResultRankHeadingDy = 80.0f;
constexpr uint32_t kResultRankUpGround = 0xFF504010u, kResultRankDownGround = 0xFF203050u;
static_assert(CaptionGroundReads(kResultRankUpGround) && CaptionGroundReads(kResultRankDownGround));
// The bonus chance's win on the experience page.
constexpr ResultPageMark kResultChanceGetMark = {"TotalResult_VL_Get", 15, kResultPageMarkRightX, 520.0f};
constexpr ResultPageMark kResultPageMarks[] = {
    kResultProMark,          kResultBankbookMark,        kResultBankbookHighMark,
    kResultGenrePointsMark,  kResultSpMatchMark,         kResultSpPrizeMark,
    kResultShortMark,        kResultLeagueJudgeMark,     kResultLeagueUpMark,
    kResultLeagueDownMark,   kResultLicenceNoticeMark,   kResultLicenceTestMark,
    kResultNoQualifyMark,    kResultAnswerExplainMark,   kResultLeagueExplainMark,
    kResultGenreExplainMark, kResultShortcutExplainMark, kResultShortcutButtonMark,
    kResultChanceGetMark};
// The doubles and four-player continue's window above its yes and no (each where its touch area is).
constexpr int32_t kDoublesContinueCell = 10, kDoublesContinueYesCell = 3, kDoublesContinueNoCell = 4;
constexpr float kDoublesContinueYesX = 400.0f, kDoublesContinueNoX = 624.0f, kDoublesContinueButtonY = 560.0f;
// The continue map (banks "mapstamp", "continue_map" and "continue"): each part the window tells
// apart in a cell and at a place of its own, clear of the others: the map of Japan on the left with
// the count still needed above it and the level plate above that, the bonus stamp card top right
// with its 16 slots in two rows of eight, the defeated opponents' panel with a plate per opponent,
// the offer's window with the credits' line above it, its YES and NO where their touch areas are and
// its countdown's two digits beside NO.
using ContinueMapPart = ResultPart;
constexpr ContinueMapPart kContinueMapJapan = {"Map_JPNmap", 14, 180.0f, 350.0f, 260.0f, 320.0f};
constexpr ContinueMapPart kContinueMapRemaining = {"Map_Clear_Info", 11, 180.0f, 160.0f, 120.0f, 40.0f};
// The reach icons (an area that lacks one prefecture), on the count's elements 18-25: in a row right
// of it, clear of the next day title's notice.
constexpr ContinueMapPart kContinueMapReach = {"Map_LizhiIcon", 11, 120.0f, 160.0f, 16.0f, 16.0f};
constexpr float ContinueMapReachX(int32_t k) { return 256.0f + 18.0f * float(k); }
constexpr float kContinueMapReachY = 160.0f;
constexpr ContinueMapPart kContinueMapLevel = {"", 10, 180.0f, 105.0f, 200.0f, 40.0f};
// The map's 47 prefecture blocks: boxes labelled with their prefecture's number (two digits) on a
// grid of Japan's shape inside the map, north at the top (prefecture p's column and row). The map's
// element of a prefecture stands where its box does.
struct ContinueMapTile {
    int32_t col, row;
};
constexpr ContinueMapTile kContinueMapTiles[47] = {
    {5, 6},  {8, 1}, {7, 2}, {4, 4}, {8, 6},  {8, 2}, {2, 8},  {1, 9}, {3, 7}, {2, 7}, {0, 11}, {3, 8},
    {1, 11}, {7, 8}, {5, 5}, {3, 6}, {0, 10}, {7, 5}, {2, 9},  {7, 6}, {0, 8}, {4, 6}, {6, 7},  {0, 6},
    {8, 7},  {7, 7}, {3, 9}, {8, 5}, {1, 6},  {5, 4}, {0, 9},  {6, 5}, {4, 7}, {6, 4}, {2, 6},  {1, 7},
    {4, 5},  {1, 8}, {7, 4}, {8, 0}, {5, 7},  {8, 3}, {1, 10}, {7, 3}, {0, 7}, {6, 6}, {4, 8}};
constexpr ContinueMapPart kContinueMapBlock = {"Map_Area_Block", 13, 0.0f, 0.0f, 20.0f, 18.0f};
// Prefecture p's (1-47) box centre and its label's digits (ones right of the middle, tens left).
constexpr float ContinueMapBoxX(int32_t p) { return 68.0f + 28.0f * float(kContinueMapTiles[p - 1].col); }
constexpr float ContinueMapBoxY(int32_t p) { return 207.0f + 26.0f * float(kContinueMapTiles[p - 1].row); }
constexpr float kContinueMapLabelDX = 5.0f;
constexpr ContinueMapPart kContinueMapCard = {"Map_StampCard", 15, 790.0f, 150.0f, 360.0f, 120.0f};
constexpr ContinueMapPart kContinueMapStamp = {"Map_Stamp", 13, 0.0f, 0.0f, 28.0f, 28.0f};
// Slot s's place on the card (the card's elements 78-129 the stamps are attached to): relative to its
// middle, and on the window.
constexpr float ContinueMapSlotX(int32_t s) { return -147.0f + 42.0f * float(s % 8); }
constexpr float ContinueMapSlotY(int32_t s) { return s < 8 ? -25.0f : 25.0f; }
constexpr float ContinueMapSlotScreenX(int32_t s) { return kContinueMapCard.x + ContinueMapSlotX(s); }
constexpr float ContinueMapSlotScreenY(int32_t s) { return kContinueMapCard.y + ContinueMapSlotY(s); }
constexpr ContinueMapPart kContinueMapDefeated = {"Map_Gekiha_Base", 12, 600.0f, 400.0f, 560.0f, 240.0f};
constexpr ContinueMapPart kContinueMapPlate = {"Map_Gekiha_NamePlateBase", 10, 0.0f, 0.0f, 150.0f, 90.0f};
// Opponent i's plate on the panel, relative to its middle.
constexpr float ContinueMapPlateX(int32_t i) { return -180.0f + 180.0f * float(i); }
constexpr ContinueMapPart kContinueMapOffer = {"Continue_Stamp_Base", 10, 660.0f, 380.0f, 400.0f, 180.0f};
constexpr ContinueMapPart kContinueMapCredits = {"Continue_Stamp_ContinueBase", 15, 660.0f, 260.0f, 360.0f, 40.0f};
// The credits' line says what it counts on its ground, the credits still needed (its clip 3's
// frame) on a plate of its own right of the words, kContinueCreditsNumberDX from its middle (words
// of our own: the screens print none over it, its picture carries them).
constexpr char kContinueCreditsWords[] = "必要クレジット";
constexpr uint32_t kContinueCreditsGround = 0xFF503018u;
static_assert(CaptionGroundReads(kContinueCreditsGround));
constexpr float kContinueCreditsNumberDX = 146.0f;
constexpr int32_t kContinueCreditsNumberW = 40, kContinueCreditsNumberH = 40;
constexpr ContinueMapPart kContinueMapTimer = {"Map_Timer", 11, 780.0f, 560.0f, 80.0f, 40.0f};
// The next day title's notice beside the offer (bank "continue", the continue map's and the
// stamp-card continue's): a light panel above the defeated opponents' panel, clear of the map, the
// bonus stamp card and the stamp-card continue's title and card, its notice printed dark at its
// element 50 (a screen place).
constexpr ContinueMapPart kContinueDayBonus = {"Continue_Stamp_1DAY_Bonus", 10, 500.0f, 168.0f, 200.0f, 60.0f};
constexpr int32_t kContinueDayBonusTextElement = 50;
// Its YES and NO: the doubles continue's places and cells (kDoublesContinue*).
// The rank-licence exam notice before a four-player match ("v2_licensetest"): its plate low across
// the composition, clear of its title and marks, with its five stamps' elements 46-50 along it.
constexpr ContinueMapPart kLicenceNoticePlate = {"Match_LicenceTest", 10, 512.0f, 600.0f, 480.0f, 100.0f};
constexpr ContinueMapPart kLicenceNoticeStamp = {"Match_LicenceTest_Stamp", 13, 0.0f, 0.0f, 28.0f, 28.0f};
// Stamp i's place across the plate, from its middle.
constexpr float LicenceNoticeStampX(int32_t i) { return -120.0f + 60.0f * float(i); }
// The exam result's five stamps (the page's elements 34-38) in a row above the pages' common place,
// spaced as the notice's; the stamp's own place is the element's.
constexpr ContinueMapPart kLicenceTestStamp = {"TotalResult_LicenceTest_Stamp", 13, 0.0f, 0.0f, 28.0f, 28.0f};
constexpr float kLicenceTestStampRowX = 512.0f, kLicenceTestStampRowY = 200.0f;
// The pro page's provisional nationwide rank (its base's element 79, a screen place): five digit
// plates (ones on the right, clear above the rank's highest; the row's root a dot) below the pages'
// common place, clear of the columns' marks.
constexpr DigitPlates kResultProRankPlates = {5, 20.0f, 20, 26, 0.75f, kResultDigitGround};
constexpr ContinueMapPart kResultProRankRow = {"TotalResult_ZenkokuRank_Num", 10, 0.0f, 0.0f, 2.0f, 2.0f};
constexpr float kResultProRankX = 512.0f, kResultProRankY = 540.0f;
// The pro page's power: its six digits (the base's elements 73-78, ones first), each a rolling
// digit on a plate of its own, in a row below the rank's, ones on the right.
constexpr ContinueMapPart kResultProPowerDigit = {"TotalResult_ManPower_Num_01", 10, 0.0f, 0.0f, 2.0f, 2.0f};
constexpr float kResultProPowerOnesX = 572.0f, kResultProPowerStep = 20.0f, kResultProPowerY = 572.0f;
// The six as one row of plates about its middle (the row's places; each sprite shows one of them).
constexpr DigitPlates kResultProPowerPlates = {6, kResultProPowerStep, 20, 26, 0.75f, kResultDigitGround};
constexpr float kResultProPowerX = kResultProPowerOnesX - DigitPlateX(kResultProPowerPlates, 0);
// The experience the total result pages count (the experience page's base elements 88-99, the pro
// page's 60-72, screen places), in rows of plates below the pro page's power, ones on the right,
// clear above the number's highest: the total's ten digits (each a sprite of its own that spins and
// rolls its digit), the gain still to count (six places, a minus before the highest), and the
// distance to the next bonus chance (seven places) on a window of its own cell (another cell in
// its clip 8, the chance got). The pro page's power gain: six places left of its power.
constexpr DigitPlates kResultTotalPlates = {10, 20.0f, 20, 26, 0.75f, kResultDigitGround};
constexpr ContinueMapPart kResultTotalDigit = {"TotalResult_Goukei_Num", 10, 0.0f, 0.0f, 2.0f, 2.0f};
constexpr float kResultTotalX = 512.0f, kResultTotalY = 606.0f;
// The total's frame: a plate left of the total's row saying what it counts (words of our own).
constexpr char kResultTotalFrameWords[] = "経験値";
constexpr float kResultTotalFrameW = 120.0f, kResultTotalFrameH = 28.0f, kResultTotalFrameScale = 0.75f;
constexpr float kResultTotalFrameX = kResultTotalX - 110.0f - kResultTotalFrameW / 2.0f;
constexpr DigitPlates kResultGainPlates = {6, 20.0f, 20, 26, 0.75f, kResultDigitGround};
constexpr ContinueMapPart kResultGainRow = {"TotalResult_konkai_Num", 10, 0.0f, 0.0f, 2.0f, 2.0f};
constexpr float kResultGainX = 512.0f, kResultGainY = 638.0f;
constexpr float kResultPowerGainX = 340.0f;
constexpr DigitPlates kResultWindowPlates = {7, 20.0f, 20, 26, 0.75f, kResultDigitGround};
constexpr ContinueMapPart kResultNextWindow = {"TotalResult_CosWindow", 11, 0.0f, 0.0f, 164.0f, 32.0f};
constexpr int32_t kResultNextWindowGotCell = 15;
constexpr float kResultWindowX = 512.0f, kResultWindowY = 672.0f;
// The experience gauges as a ruler above the page's base: the rank thresholds' numbers (the lower
// gauge's elements 104-123 for ranks 1-20, "TotalResult_Exp_Gage"; the upper's 106-125 for ranks
// 21-40, "_Semi"), each rank kResultGaugeRankW pixels right of the one before, and below them the
// bonus chances' markers' numbers (the markers' elements 2 + 2j for a threshold in rank band j, 20 + j
// on "TotalResult_Cos_Gage_Semi"), their text lines between. The gauges' and markers' clip 2 at frame
// f (60 a rank) scrolls them left so that the experience f stands for is at kResultGaugeNowX. Each
// number ("TotalResult_Cos_Gage_Num", up to ten places) has its ones on its element's place.
constexpr float kResultGaugeNowX = 512.0f, kResultGaugeNumberY = 196.0f, kResultGaugeMarkerY = 232.0f;
constexpr float kResultGaugeRankW = 120.0f;
constexpr int32_t kResultGaugeFrames = 60 * 41;
constexpr DigitPlates kResultGaugePlates = {10, 20.0f, 20, 26, 0.75f, kResultDigitGround};
// Where the ones of rank r's place on the ruler stand with the gauge at frame f.
constexpr float ResultGaugeX(float rank, float frame)
{
    return kResultGaugeNowX + kResultGaugeRankW * (rank - frame / 60.0f);
}
// The league verdict's figures (its base's elements 56-66, screen places), above the pages' panels:
// the five last placings in a row (slot 0, this game's, on the left; a slot's placing clip 2's frame
// + 1 on its plate), below them the promotion condition's mark (its clips 3 and 4: ones, tens), the
// placings' average (ten times the mean placing; clips 0 and 1) and the relegation condition's mark.
constexpr ContinueMapPart kVerdictSlot = {"TotalResult_LeagueJudge_Result_Konkai", 10, 0.0f, 0.0f, 2.0f, 2.0f};
constexpr ContinueMapPart kVerdictCondition = {"TotalResult_LeagueJudge_Jouken", 10, 0.0f, 0.0f, 2.0f, 2.0f};
constexpr ContinueMapPart kVerdictAverage = {"TotalResult_LeagueJudge_Heikin", 10, 0.0f, 0.0f, 2.0f, 2.0f};
constexpr DigitPlates kVerdictPlacingPlate = {1, 0.0f, 20, 26, 0.75f, kResultDigitGround};
constexpr float kVerdictSlotX = 432.0f, kVerdictSlotStep = 40.0f, kVerdictSlotY = 96.0f;
constexpr DigitPlates kVerdictFigurePlates = {2, 20.0f, 20, 26, 0.75f, kResultDigitGround};
constexpr float kVerdictUpX = 432.0f, kVerdictAverageX = 512.0f, kVerdictDownX = 592.0f, kVerdictFiguresY = 140.0f;
static_assert(DigitPlatesHoldWords(kResultShortRankPlates) && DigitPlatesHoldWords(kResultProRankPlates) &&
              DigitPlatesHoldWords(kVerdictPlacingPlate) && DigitPlatesHoldWords(kVerdictFigurePlates) &&
              DigitPlatesHoldWords(kResultProPowerPlates) && DigitPlatesHoldWords(kResultTotalPlates) &&
              DigitPlatesHoldWords(kResultGainPlates) && DigitPlatesHoldWords(kResultWindowPlates) &&
              DigitPlatesHoldWords(kResultGaugePlates));
// The new pro's rank-up plate after a passed exam: white, low right of the player's character, the
// player's name (its element 69) printed black on its middle.
constexpr ContinueMapPart kLicenceRankUpPro = {"TotalResult_RankUp_Pro", 10, 560.0f, 620.0f, 400.0f, 80.0f};
// The defeat scene of each beaten opponent ("continue_map/ABD|ABR/Gekiha_result_v300_01"): layers
// 3-8 (opponent i's 3 + 2i by sex) each hold element 1 and a square of the cell, kGekihaHalf units
// each way about the scene's middle at (0, kGekihaY), where the screen's camera looks; layers 1 and
// 2 element 1 alone. The scene's ground is the screen's clear colour.
constexpr int32_t kGekihaCell = 5;
constexpr float kGekihaY = 12.2f, kGekihaHalf = 2.6f;
// The game over's touch groups ("gameresult/v2_*"): Yes and No of the offers, one button else;
// the stamp-card continue's ("stamp/stamp", "stamp/yes") and the doubles continue's YES and NO.
std::vector<QuizPack::TouchGroup> GameOverTouchGroups();

} // namespace wzdev
