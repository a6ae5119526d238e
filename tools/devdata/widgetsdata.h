// widgetsdata.h -- the banks of the overlays every screen uses: the general bar's camera scene
// ("v2_generalbar": the countdown's digit layers, the title frames and titles, the month), its set
// screen and sprite test scenes and its sprites in "common" (network icons, credits, closing
// notices), the update notice ("updateinfo"), the skip bar and the small logo ("common"), the
// operation guides ("guide"), the mode TV ("v2_select") and the victory staging's camera and stage
// scenes ("victory", "stage01")
//
//   wzbank::Drive d; wzdev::AddWidgetBanks(&d);                       // the development data
//   wzdev::QuizStageOptions o; o.sprites.lengths["BarTest_Skip"][0] = 4;
//   wzdev::AddWidgetBanks(&d, o);                                     // a test's lengths
//
// Sprites are the common quiz screen's shapes (quizscreendata.h): a digit clip's frame picks its
// element's cell (the closing notices' clip 3; the credit glyphs' in words), and the sprites whose elements
// place others (the icons' position item, the credit label, the mode TV's credit frame) carry a
// grid of place elements.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/databank/bankwriter.h"
#include "tools/devdata/quizstagedata.h"
#include "tools/quizpack/quizpackwriter.h"

namespace wzdev {

// The layers of the general bar's camera scene: the countdown's ones, tens and hundreds (1, 10,
// 100) and its frame (4, 5); the title frames (20, 30, 40); titles 0-32 (1000-1023, 1025-1033);
// the month (2000, 2200).
std::vector<int32_t> GeneralBarCameraLayers();

// The countdown's digits on the window (pixels of the 1024 x 768 screen): the centres of the ones,
// tens and hundreds, each a square of kGeneralBarDigitSize pixels showing digit d, white as the
// printer draws it at scale 1, on the dark ground of cell d's colour (QuizDigitGround). The bar sets
// a digit layer's element to d + 1 (mod 10) to show d (the scene rolls from d + 1 to d); element
// 10 is the blank.
constexpr int32_t kGeneralBarDigitX[3] = {990, 950, 910};
constexpr int32_t kGeneralBarDigitY = 40;
constexpr int32_t kGeneralBarDigitSize = 32;
constexpr int32_t kGeneralBarBlank = 10;

// The screen titles' plates (the title part's layers 1000 + t): the titles' words are the scene
// data's, which no description gives; these are words of our own saying what the page is, white
// on a dark plate at the window's top left, clear of the count-down. Title 2 is the name entry's
// (its explanations and its keyboard): without it the explanations' page showed the count-down
// alone above the message box.
struct BarTitleWords {
    int32_t title;
    const char* words;
    uint32_t ground;
};
constexpr BarTitleWords kBarTitleWords[] = {{2, "名前の入力", 0xFF204060u}};
constexpr int32_t kBarTitleX = 260, kBarTitleY = 40; // the plate's centre (window pixels)
constexpr int32_t kBarTitleW = 300, kBarTitleH = 44;

// The credit display's glyphs ("Credits_Number", 16 x 24 on the label's places): a square of
// kCreditGlyphSide pixels over each, its digit (or the slash) white in words of that height on
// kCreditGlyphGround (with the build's font; without it their digits' cells, as the screen kit's
// tests read them). The roads read them with the text finder.
constexpr int32_t kCreditGlyphSide = 20;
constexpr uint32_t kCreditGlyphGround = 0xFF403000u;
// The credits' label ("Credits"): its words on its left part, "クレジット" (clip 3, which its clip 2
// keeps) or "フリープレイ" (clip 4: free play, no glyphs), and its places 3-6 (the glyphs') one
// after another kCreditGlyphStep apart on its right part, in line with the words: the step the
// count without a credit shifts its glyphs left by, so that they stand where a credit's would. The
// label lies along the window's bottom edge, below the screens' lowest plates (the league's detail
// list ends at 748).
constexpr float kCreditLabelX = 740.0f, kCreditLabelY = 756.0f, kCreditLabelW = 220.0f, kCreditLabelH = 24.0f;
constexpr float kCreditGlyphStep = 21.0f;
constexpr float CreditGlyphDx(int32_t place)
{
    return kCreditLabelW / 2.0f - 4.0f * kCreditGlyphStep + float(kCreditGlyphSide) / 2.0f +
           kCreditGlyphStep * float(place - 3);
}
constexpr char kCreditLabelWords[] = "クレジット　　　　", kFreePlayWords[] = "フリープレイ";
constexpr uint32_t kCreditLabelGround = 0xFF203060u;
static_assert(CaptionGroundReads(kCreditLabelGround));

// The closing-time notices ("CloseInfo_Title", "CloseInfo_Game", "CloseInfo_GameSmall"): with the
// build's font their words (white on kCloseNoticeGround, left of the middle) and at their right end
// the time left, the minutes (clip 3) as "N分", the seconds (clip 4) as "N秒", on a plate of
// kCloseTimeW x kCloseTimeH (the small one's kCloseSmallTimeW x kCloseSmallTimeH, its words at
// kCloseSmallScale). The title variant stands at (512, 576), the game variant at (512, 384).
constexpr float kCloseNoticeW = 352.0f, kCloseNoticeH = 48.0f, kCloseSmallW = 200.0f, kCloseSmallH = 32.0f;
constexpr int32_t kCloseTimeW = 80, kCloseTimeH = 40, kCloseSmallTimeW = 64, kCloseSmallTimeH = 28;
constexpr float kCloseSmallScale = 0.75f;
constexpr uint32_t kCloseNoticeGround = 0xFF402020u;
inline constexpr const char* kCloseNoticeWords[3] = {"受付終了まで", "ゲーム終了まで", "終了まで"};
// Full-width blanks after the words, so that the centred line leaves the plate's right end free.
inline constexpr const char* kCloseNoticePad = "　　";
constexpr float kCloseTitleX = 512.0f, kCloseTitleY = 576.0f;

// The card mode's monitor (200 x 160) and, on its element 21, the place of the card's name plate
// (tools/devdata/carddata.h).
constexpr float kCardModeTvX = 860.0f, kCardModeTvY = 300.0f;
constexpr float kCardPlateX = 860.0f, kCardPlateY = 310.0f;
// The credit number ("Wzv2_CardModeSelect_Credit_Num", on the monitor's element 33 across the
// monitor's middle, clear of the window's right edge), which the coin pages show while a play waits
// for its credits: words of our own (the picture carries none) and the credits still missing (its
// clip 0's frame) on element 1 at its right.
constexpr char kCardCreditWords[] = "必要クレジット";
constexpr uint32_t kCardCreditGround = 0xFF503018u;
static_assert(CaptionGroundReads(kCardCreditGround));
constexpr float kCardCreditX = 840.0f, kCardCreditY = 300.0f, kCardCreditW = 360.0f, kCardCreditH = 40.0f;
constexpr float kCardCreditNumberDX = 146.0f;
constexpr int32_t kCardCreditNumberW = 40, kCardCreditNumberH = 40;

// The first operation guide, which the skip bar fades in while a passage may be cut short (a touch
// anywhere on the panel skips it): its plate along the window's bottom with its words.
constexpr float kSkipGuideX = 512.0f, kSkipGuideY = 730.0f, kSkipGuideW = 300.0f, kSkipGuideH = 48.0f;
constexpr char kSkipGuideWords[] = "タッチでスキップ";
constexpr uint32_t kSkipGuideGround = 0xFF203060u;
// The buzzer's operation guide (the third, which a buzzer quiz fades in while its question builds up
// and the player may press): at the first guide's place, the buzzer panel's words (ours: the guide's
// picture carries them) smaller on a ground of its own.
constexpr char kBuzzerGuideAnim[] = "OperationGuid_C";
constexpr uint32_t kBuzzerGuideGround = 0xFF402060u;
constexpr float kBuzzerGuideScale = 0.7f;
static_assert(CaptionGroundReads(kBuzzerGuideGround));
// The fifth operation guide, which the choosing screens fade in while the player picks by a touch
// (the mode select, the card mode, the character select...): its plate (300 x 32) along the
// window's bottom, its words ours (the guide's picture carries them) at the buzzer guide's size.
constexpr char kChooseGuideAnim[] = "OperationGuid_E";
constexpr char kChooseGuideWords[] = "タッチして選んでください";
constexpr float kChooseGuideX = 512.0f, kChooseGuideY = 730.0f, kChooseGuideW = 300.0f, kChooseGuideH = 32.0f;
constexpr uint32_t kChooseGuideGround = 0xFF204050u;
static_assert(CaptionGroundReads(kChooseGuideGround));
// The touch area of a screen the skip bar cuts short ("skip" 0): over the hint.
QuizPack::TouchRect SkipGuideTouchRect();
// The mode select's TV: until a mode is touched (its switch-on clips 0, 6 and 8, and 1 while it
// waits) it asks for a touch on a mode, kModeTvWords; while it shows a mode (its channel change 3
// and 2) it draws no plate, so that the screen's movie on its element 1 (the middle) and the black
// behind it show; its switch-off (5) is its plain plate.
constexpr char kModeTvWords[] = "モードを選んでタッチ";
constexpr uint32_t kModeTvGround = 0xFF303040u;
constexpr float kModeTvX = 790.0f, kModeTvY = 200.0f, kModeTvW = 460.0f, kModeTvH = 290.0f;
static_assert(CaptionGroundReads(kModeTvGround));

void AddWidgetBanks(wzbank::Drive* drive, const QuizStageOptions& options = {});

} // namespace wzdev
