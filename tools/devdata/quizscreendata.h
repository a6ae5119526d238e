// quizscreendata.h -- the common quiz screen's banks: "quiz_common", "quiz_commonV2",
// "quiz_explosion", "quiz_fasttech", the answer boards' ("question_yontaku", "quiz_tsumikasane",
// "quiz_tatou", "quiz_fastrensou", "quiz_v2_rensou") and the timer and no-save button of
// "common", each with the cell charts, textures and named animations its displays set up, with
// their clip numbers
//
//   wzbank::Drive d; wzdev::AddQuizScreenBanks(&d);              // the development data
//   wzdev::QuizBankOptions o; o.lengths["Quiz_Result_LagePoint_L"][0] = 30;
//   o.without.insert("Quiz_Fight_Fight"); wzdev::AddQuizScreenBanks(&d, o);   // a test's banks
//
// Every animation is one layout: a root quad and the quads of its elements (digits, the question
// window's anchor); every clip evaluates all of them, and a digit clip sets its element's cell to
// its frame (frame d shows cell d). Clip 0 grows the root in, clip 1 shrinks it out, the window's
// shrink and grow clips scale it between 1.0 and 0.6.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tools/databank/bankwriter.h"
#include "tools/devdata/captions.h"
#include "tools/quizpack/panelwriter.h"

namespace wzdev {

// The answer time's gauge and number are placed by their displays (at the question window's
// anchor, or where a mode puts them): their roots stand at the origin, the number's above the
// gauge's middle. The window's anchor puts them over its top right corner, right of the avatars'
// thinking cloud above the window's middle and below the question's line.
constexpr float kQuizTimeAnchorX = 180.0f, kQuizTimeAnchorY = -60.0f;
constexpr float kQuizTimeGaugeW = 300.0f, kQuizTimeGaugeH = 12.0f, kQuizTimeBaseW = 310.0f, kQuizTimeBaseH = 20.0f;
constexpr float kQuizTimeNumberDy = -26.0f;

struct QuizBankOptions {
    int32_t length = 20; // frames of every clip unless set below
    // Per animation (its name after "PXA/"): frames of a clip.
    std::map<std::string, std::map<int32_t, int32_t>> lengths;
    // Per animation: clips whose root shows a cell of its own (a mark the clip plays).
    std::map<std::string, std::map<int32_t, int32_t>> clipCells;
    // Animations left out of their bank, and animations given only this many clips.
    std::set<std::string> without;
    std::map<std::string, int32_t> clips;
    // Where a root stands and how large it is (screen pixels), instead of the layout's.
    std::map<std::string, std::pair<float, float>> places;
    std::map<std::string, std::pair<float, float>> sizes;
    // Per animation: elements placed elsewhere than the layout's grid: their values, relative to the
    // root as it draws them; a sprite attached to an element takes the value as its screen place.
    std::map<std::string, std::map<int32_t, std::pair<float, float>>> elementPlaces;
    // Per animation: elements past its own that are only places (relative to the root): not hidden,
    // so that a sprite set on one stands there, but their parts never drawn, as those of the
    // elements between its own and them.
    std::map<std::string, std::map<int32_t, std::pair<float, float>>> placeElements;
    // The side of the elements' quads (digits, marks); 0 draws none.
    int32_t elementPixels = 8;
    // The question window's element 14 relative to its root (the timer's anchor: the answer time's
    // gauge and number stand there, kQuizTimeGauge*).
    float anchorX = kQuizTimeAnchorX, anchorY = kQuizTimeAnchorY;
    // Per animation: one element more, after the others, at a fixed place of the window (screen
    // pixels, not following its root) in a cell of its own: a mark telling which sprite shows,
    // wherever its root and the sprites placed by its elements stand.
    struct Mark {
        int32_t cell;
        float x, y, w, h;
        bool operator==(const Mark&) const = default;
    };
    std::map<std::string, Mark> marks;
    // Per animation (its name after "PXA/"): elements placed at these screen places, each a shown
    // dot of opaque white (anchors whose place, visibility and colour a screen reads).
    std::map<std::string, std::map<int32_t, std::pair<float, float>>> anchors;
    // Per animation: elements at these screen places as the anchors are, but never drawn: places
    // a screen attaches its parts to or prints at (a keyboard's keys on their base).
    std::map<std::string, std::map<int32_t, std::pair<float, float>>> screenPlaces;
    // Per animation of kind kQuizSpriteNumbered: the root's place (screen pixels) at frame n of
    // clip 3 is entry n.
    std::map<std::string, std::vector<std::pair<float, float>>> numberedPlaces;
    // Per animation and clip: every element but the root moves by an offset (pixels) from the
    // clip's first frame to its last, so the texts printed at its elements and the sprites set on
    // them come in or go out with it (a row tile's entry and exit).
    struct Slide {
        float fromX, fromY, toX, toY;
        bool operator==(const Slide&) const = default;
    };
    std::map<std::string, std::map<int32_t, Slide>> slides;
    // Per animation and clip: single elements moved from one place to another (relative to the
    // root, as elementPlaces give them) from the clip's first frame to its last. The clips without
    // a move of theirs set no place, so an element keeps where the last move left it (two texts
    // changing places).
    struct Move {
        int32_t element;
        float fromX, fromY, toX, toY;
        bool operator==(const Move&) const = default;
    };
    std::map<std::string, std::map<int32_t, std::vector<Move>>> moves;

    // Per animation and clip: the root shows a caption plate of its own size (captions.h) in that
    // clip instead of its cell; clip -1 every clip without one of its own.
    std::map<std::string, std::map<int32_t, Caption>> captions;
    // Per animation of kind kQuizSpriteClipNumbers, or with clipDigits: its elements show their
    // numbers (0-99) in words, each on a plate of the element's size and of this ground (the
    // caption's text unused).
    std::map<std::string, Caption> numberWords;
    // Per animation with number words: numbers whose plates carry other words than their figures
    // (the credit glyphs' slash at 10).
    std::map<std::string, std::map<int32_t, std::string>> numberTexts;
    // Per animation with number words: elements whose plates say their number in words of their
    // own, the pattern's "%d" (or "%02d", two places) the number (a figure with its unit: "%d月").
    std::map<std::string, std::map<int32_t, std::string>> numberFormats;
    // Per animation with number words: elements whose plates say words of their own by number (a
    // flag's states), the numbers not listed their figures.
    std::map<std::string, std::map<int32_t, std::map<int32_t, std::string>>> elementNumberTexts;
    // Per animation with number words: numbers whose plates are clear (a place the screen leaves
    // empty: no ground, no words).
    std::map<std::string, std::set<int32_t>> numberBlanks;
    // Per animation: the width and height of its elements' quads (and number plates) instead of
    // elementPixels square.
    std::map<std::string, std::pair<int32_t, int32_t>> elementSizes;
    // Animations of a number drawn ones first, its higher places only where the number has them
    // (the large figures, the point figures): their places start blank and the ones' clip blanks
    // the higher places, so that a shorter number after a longer one shows no digit of it.
    std::set<std::string> leadingBlanks;
    // Per animation of kind kQuizSpriteArea: the cell its sign clip's frame 0 shows (frame f this
    // cell + f) instead of the frame itself, so that with number words the sign's plates stand
    // apart from the digits' 0 and 1.
    std::map<std::string, int32_t> signCells;
    // Per animation: clips whose frame's digit (frame mod 10) an element shows, besides what the
    // kind's own clips set; the element is drawn even in a panel (a plate's figures), and made
    // where the kind has no such element (a label a clip's frame picks, in number words). With
    // number, the frame's number (0-99) instead, in words with numberWords (a count's seconds).
    struct ClipDigit {
        int32_t clip, element;
        bool number = false;
        // With number: the whole seconds left (rounded up) of a count of that many frames, which
        // the clip's frames count off, instead of the frame's number (0: the frame's number).
        int32_t countFrames = 0;
        bool operator==(const ClipDigit&) const = default;
    };
    std::map<std::string, std::vector<ClipDigit>> clipDigits;
    // Per animation: elements a clip sets to a plate of its own (the plate of number cell), which
    // the clips run after it may draw over (a rate's lowest place leaving "0." in the places above
    // it that the rate has no digit of).
    struct ClipCell {
        int32_t clip, element, cell;
        bool operator==(const ClipCell&) const = default;
    };
    std::map<std::string, std::vector<ClipCell>> clipFixedCells;
    // Animations whose clips never scale their root (clips that stamp values, none that come or go).
    std::set<std::string> steady;
    // Per animation: clips longer than the common length (lengths gives them) that come or go over
    // the common length alone and stand at full size for the rest of their frames (a mark that
    // stays up as long as its clip).
    std::map<std::string, std::set<int32_t>> holdingClips;
    // Per animation: clips whose root is drawn at no size (a frame whose screen shows what a screen
    // draws behind it, which a plate of its size would cover).
    std::map<std::string, std::set<int32_t>> vanishingClips;
    // Per animation: clips that set no cell on their root, so that it keeps the one a screen set
    // before it played them (a digit stamped from another clip, turned over by a flip).
    std::map<std::string, std::set<int32_t>> cellKeepingClips;
    // Animations whose digit clips show the blank (kQuizCellBlank) at frame 10 (a figure that poses
    // frame 10 where it has no value), their frames after it the digits again.
    std::set<std::string> blankAtTen;

    bool operator==(const QuizBankOptions&) const = default;
};

// The cell of a digit d is d; these are the sign cells of the large figures.
constexpr int32_t kQuizCellPlus = 10, kQuizCellMinus = 11;
// The root's colour in frames 0, 1 and 2 of a colour clip (the question window's clip 5, the
// gauges' clip 4), as the element values hold it.
constexpr uint32_t kQuizVariantColours[3] = {0xFFFFFFFFu, 0xFF8080FFu, 0xFFFF8080u};
// Every sheet's grid of colour cells: its texture in the chart, cells along a side.
constexpr int32_t kQuizSheetTexture = 1, kQuizSheetGrid = 4;
// The pixel colour (0xAARRGGBB) of a cell of every chart's texture.
uint32_t QuizCellColour(int32_t cell);
// Where the large score figures and the question window stand by default: the figures at the
// window's edges, clear of the question's line (from x 240 on) between them.
constexpr float kQuizOwnScoreX = 130.0f, kQuizRivalScoreX = 894.0f, kQuizScoreY = 120.0f;
constexpr float kQuizScoreW = 128.0f, kQuizScoreH = 48.0f;
// With the build's font the score figures show their places in words: each place a plate of
// kQuizFigurePlateW x kQuizFigurePlateH with its digit (or sign) white at scale 1 on the figure's
// dark ground, clear where the number has no such place. The large figures' elements 1-4 (sign,
// ones, tens, hundreds) stand at these offsets from the figure's middle (sign, hundreds, tens and
// ones left to right), the question's point figure's 1-3 (ones, tens, hundreds) at the last three.
constexpr int32_t kQuizFigurePlateW = 28, kQuizFigurePlateH = 40;
constexpr float kQuizLargePlaceX[4] = {-45.0f, 45.0f, 15.0f, -15.0f};
constexpr float kQuizPointPlaceX[3] = {30.0f, 0.0f, -30.0f};
constexpr uint32_t kQuizOwnFigureGround = 0xFF183060u, kQuizRivalFigureGround = 0xFF601818u;
constexpr uint32_t kQuizPointFigureGround = 0xFF404010u;
// The small point figures (the points each side still needs): below the large figures, inside of
// the reach marks (the own right of its mark, the rival's left of its), at kQuizOwnSmallX or
// kQuizRivalSmallX and kQuizSmallY; ones and tens, plates of kQuizSmallPlateW x kQuizSmallPlateH,
// the digits at kQuizSmallDigitScale.
constexpr float kQuizOwnSmallX = 200.0f, kQuizRivalSmallX = 824.0f, kQuizSmallY = 180.0f;
constexpr int32_t kQuizSmallPlateW = 20, kQuizSmallPlateH = 22;
constexpr float kQuizSmallPlaceX[2] = {11.0f, -11.0f};
constexpr float kQuizSmallDigitScale = 0.625f;
// The reach marks and their effects ("Quiz_Result_MyReach", "_RivalReach", "_MyReachEffect",
// "_RivalReachEffect": cells 6, 7, 8, 9) under each large figure; the small point figure (the
// points to go) closes as the mark enters.
constexpr float kQuizReachY = 190.0f, kQuizReachW = 112.0f, kQuizReachH = 28.0f;
constexpr float kQuizWindowX = 512.0f, kQuizWindowY = 330.0f, kQuizWindowW = 480.0f, kQuizWindowH = 160.0f;
// The four-choice panel ("question_yontaku"): its overlay, which the panel shows while it takes no
// touch (the rival's answer turn), covers the four choices on the rival's ground
// (kQuizRivalFigureGround) with its words between the second choice and the third, under the
// choices' texts; the buttons show their state in their cells: a choice that may be touched
// (appearing, clip 0, and normal, clip 2) on the green 2, idle (clip 1) and dimmed (clip 3) on the
// panel's black 0, struck out (clips 4, 5) on the dark red 3, chosen (clips 6, 7) on the gold 5;
// the sheet's own cell, the grey 11, is left to clips without a look of their own.
constexpr char kQuizPanelCoverWords[] = "相手の番です";
constexpr float kQuizPanelCoverY = 508.0f, kQuizPanelCoverW = 640.0f, kQuizPanelCoverH = 300.0f;
constexpr int32_t kQuizChoiceCell = 11, kQuizChoiceDimmedCell = 0, kQuizChoiceStruckCell = 3, kQuizChoiceChosenCell = 5;
constexpr int32_t kQuizChoiceIdleCell = kQuizChoiceDimmedCell, kQuizChoiceTouchableCell = 2;
constexpr std::pair<int32_t, int32_t> kQuizChoiceCells[] = {
    {0, kQuizChoiceTouchableCell}, {2, kQuizChoiceTouchableCell}, {1, kQuizChoiceIdleCell},
    {3, kQuizChoiceDimmedCell},    {4, kQuizChoiceStruckCell},    {5, kQuizChoiceStruckCell},
    {6, kQuizChoiceChosenCell},    {7, kQuizChoiceChosenCell}};

// The multiple-answer stacking board ("quiz_tsumikasane", "Wzv2_Quiz_Tumikasane"): its buttons in
// two columns of five over the touch layout's slots (slot i's centre kQuizStackSlotX + i % 2 *
// kQuizStackSlotStepX, kQuizStackSlotY + i / 2 * kQuizStackSlotStepY), its end button at
// kQuizStackEndX/Y; the button frame places button i at its element 2 i, the end at 20. The own
// stack stands left of the buttons, the rival's right of them (the answer places' elements 0, 1).
constexpr float kQuizStackSlotX = 375.0f, kQuizStackSlotY = 374.0f;
constexpr float kQuizStackSlotStepX = 272.0f, kQuizStackSlotStepY = 80.0f;
constexpr float kQuizStackButtonW = 240.0f, kQuizStackButtonH = 60.0f;
constexpr float kQuizStackEndX = 875.0f, kQuizStackEndY = 616.0f;
constexpr float kQuizStackOwnX = 120.0f, kQuizStackRivalX = 904.0f, kQuizStackBaseY = 700.0f;
constexpr char kQuizStackPlateWords[] = "正解をすべて選べ", kQuizStackWaitWords[] = "相手を待っています";

// The multiple-answer panel's standard layout ("quiz_tatou", "Wz_Quiz_Tatou", the Quiz_Tatou_Panel_
// items of layout row 40), on the touch layout's places ("quiz/tatou", "quiz/tatou_8",
// tools/quizpack/panelwriter.h: four columns of three rows below the question window and the time
// bar): choice i's button at place i (the slot places' element i + 1), as large as its touch
// rectangle, its words printed on it; the selections left (あと3つ) at place 10, the decide button
// (決定) at place 11, all on the panel's frame, which shows the own blue while the player may answer
// (the input guide) and the rival's red through the rival's turn (the result plate). A button's
// look by clip: grey while it may be touched, black while the panel takes no touch, dark blue
// chosen, dark red a wrong choice locked, and none once taken off the board (its words dimmed stay).
constexpr float QuizTatouPlaceX(int32_t place) { return float(QuizPack::TatouPlaceX(place)); }
constexpr float QuizTatouPlaceY(int32_t place) { return float(QuizPack::TatouPlaceY(place)); }
constexpr float kQuizTatouButtonW = float(QuizPack::TATOU_PLACE_W), kQuizTatouButtonH = float(QuizPack::TATOU_PLACE_H);
constexpr int32_t kQuizTatouRestPlace = 10;
constexpr float kQuizTatouFrameX = QuizTatouPlaceX(0) + 1.5f * float(QuizPack::TATOU_PLACE_DX);
constexpr float kQuizTatouFrameY = QuizTatouPlaceY(0) + float(QuizPack::TATOU_PLACE_DY);
constexpr float kQuizTatouFrameW = 4.0f * float(QuizPack::TATOU_PLACE_DX) + 20.0f;
constexpr float kQuizTatouFrameH = 3.0f * float(QuizPack::TATOU_PLACE_DY) + 14.0f;
constexpr char kQuizTatouDecideWords[] = "決定";
constexpr char kQuizTatouRestWords[] = "あと%dつ"; // the selections left
constexpr int32_t kQuizTatouChosenCell = 1, kQuizTatouLockedCell = kQuizChoiceStruckCell;
constexpr std::pair<int32_t, int32_t> kQuizTatouButtonCells[] = {
    {3, kQuizChoiceDimmedCell}, {4, kQuizTatouLockedCell}, {6, kQuizTatouChosenCell}, {7, kQuizTatouChosenCell}};
constexpr int32_t kQuizTatouTakenClip = 5;

// The answer-erasing quiz's own board ("quiz_tatou", "Wz_Quiz_Tatou", layout row 28) below the
// panel's frame: the remaining-correct board (its words kQuizTatouBoardWords) with the count right
// of it (the number's clip 3 + n says n, its clip 13 that the count is not shown; the flip digits'
// clip 5 + d says d, on the number's place), the shine a strip under them, the zero mark
// (kQuizTatouZeroWords) on the count and the banner (kQuizTatouFinishWords) on the screen's middle
// when the last correct choice is erased. No list gives these words; they are ours.
constexpr float kQuizTatouBoardX = 452.0f, kQuizTatouBoardY = 630.0f, kQuizTatouBoardW = 200.0f;
constexpr float kQuizTatouCountX = 592.0f, kQuizTatouCountW = 64.0f, kQuizTatouBoardH = 48.0f;
constexpr float kQuizTatouFinishW = 400.0f, kQuizTatouFinishH = 72.0f, kQuizTatouZeroW = 160.0f;
constexpr char kQuizTatouBoardWords[] = "残りの正解", kQuizTatouHiddenWords[] = "？";
constexpr char kQuizTatouZeroWords[] = "正解ゼロ", kQuizTatouFinishWords[] = "フィニッシュ！";
constexpr int32_t kQuizTatouCountClip = 3, kQuizTatouHiddenClip = 13, kQuizTatouFlipDigitClip = 5;
constexpr int32_t kQuizTatouFlipClip = 3; // turns over the digit stamped before it

// The association quiz's hint board ("quiz_fastrensou", "Wz_Quiz_RensouHayaoshi"): nine panels in
// three rows of three below the question window, panel i's centre kQuizHintX + i % 3 *
// kQuizHintStepX, kQuizHintY + i / 3 * kQuizHintStepY (the panel set's element i, panel 0 at its
// root), each kQuizHintW x kQuizHintH, the hint printed on it.
constexpr float kQuizHintX = 212.0f, kQuizHintY = 480.0f, kQuizHintStepX = 300.0f, kQuizHintStepY = 80.0f;
constexpr float kQuizHintW = 280.0f, kQuizHintH = 64.0f;
// A panel's open clip: it draws nothing, so the hint shows as the panel opens.
constexpr int32_t kQuizHintOpenClip = 3;

// The dictionary typing panel's keys ("question_typing_d", "Wz_Quiz_Typing_D", the Quiz_TypingD_Key
// items of layout row 48): key k a plate the size of its touch rectangle ("quiz/typing_d",
// tools/quizpack/panelwriter.h) above the hint board, its anchors on its centre, where the panel
// prints the key's character. Grey while it waits for a touch (its clips 5 and 2), dark blue the
// moment it is touched (3), none before the panel asks for a character and once it stops (0, 1, 6).
constexpr float QuizTypingKeyX(int32_t key) { return float(QuizPack::TypingKeyX(key)); }
constexpr float kQuizTypingKeyY = float(QuizPack::TYPING_KEY_Y);
constexpr float kQuizTypingKeyW = float(QuizPack::TYPING_KEY_W), kQuizTypingKeyH = float(QuizPack::TYPING_KEY_H);
constexpr int32_t kQuizTypingKeyCell = kQuizChoiceCell, kQuizTypingKeyTouchedCell = kQuizTatouChosenCell;
constexpr int32_t kQuizTypingKeyTouchedClip = 3;
constexpr int32_t kQuizTypingKeyHiddenClips[] = {0, 1, 6};

// The result screen's plates ("quiz_common", the display manager's result plates: the own side's
// and the opponent's, 516 pixels right of it, each raised 16; a draw's, the own side's alone, 270
// right of its place): the winner's, the loser's and a draw's words, each on its ground, the own
// plate left of the middle so that the opponent's stands right of it inside the window.
// The time-up ("Quiz_Result_TimeUp": the judge's mark when the answer time ran out, the result
// captions' time-up) says so on the question point's olive. Its entrance (clip 0, which the judge
// shows once and hides at its end) comes in as every caption does and then stands for the rest of
// its frames: as long as the shortest judgement that follows a time-up (the buzzer quiz's and the
// training's 90 frames; the four-player buzzer quiz's miss takes 120).
constexpr char kQuizTimeUpWords[] = "時間切れ";
constexpr int32_t kQuizTimeUpFrames = 90;
// It stands over the window's middle (over the four-choice panel's first choice).
constexpr float kQuizTimeUpX = 512.0f, kQuizTimeUpY = 384.0f, kQuizTimeUpW = 128.0f, kQuizTimeUpH = 48.0f;
// The draw ("Quiz_Result_Draw": the judge's mark when nobody took the question, a doubles round
// nobody solved) over the window's middle, 128 x 48, in a cell of its own.
constexpr int32_t kQuizDrawCell = 5;
// The judge's marks of a right and of a wrong answer ("Quiz_Result_Seikai", "Quiz_Result_Huseikai",
// 128 x 48 where the quiz modes place them: the window's middle) say so on grounds of their own;
// each comes in as every caption does and stands for the rest of its entrance, as the time-up.
constexpr char kQuizJudgeRightWords[] = "正解", kQuizJudgeWrongWords[] = "不正解";
constexpr uint32_t kQuizJudgeRightGround = 0xFF602018u, kQuizJudgeWrongGround = 0xFF182060u;
constexpr int32_t kQuizJudgeRightCell = 2, kQuizJudgeWrongCell = 3;
static_assert(CaptionGroundReads(kQuizJudgeRightGround) && CaptionGroundReads(kQuizJudgeWrongGround));
static_assert(CaptionGroundReads(kQuizPointFigureGround));
constexpr char kQuizResultWinnerWords[] = "勝ち", kQuizResultLoserWords[] = "負け", kQuizResultDrawWords[] = "引き分け";
constexpr uint32_t kQuizResultWinnerGround = 0xFF603810u, kQuizResultLoserGround = 0xFF203050u,
                   kQuizResultDrawGround = 0xFF304030u;
static_assert(CaptionGroundReads(kQuizResultWinnerGround) && CaptionGroundReads(kQuizResultLoserGround) &&
              CaptionGroundReads(kQuizResultDrawGround));
constexpr float kQuizResultPlateX = 250.0f, kQuizResultPlateY = 384.0f, kQuizResultDrawX = 242.0f;
constexpr float kQuizResultPlateW = 200.0f, kQuizResultPlateH = 64.0f;

// A number's places as a row of plates (the result pages' and the rankings' figures): places plates
// of plateW x plateH (at least the words' line, 32 x scale, high), step pixels apart about the
// sprite's middle, the ones on the right; with the
// build's font each its digit white at scale on the dark ground, clear where the number has no such
// place (the blank, kQuizCellBlank, and every value from 10).
struct DigitPlates {
    int32_t places;
    float step;
    int32_t plateW, plateH;
    float scale;
    uint32_t ground;
};
// Whether the plates are high enough for their words' line (the text finder reads no less).
constexpr bool DigitPlatesHoldWords(const DigitPlates& p) { return float(p.plateH) >= 32.0f * p.scale; }
// Where place i (0 the ones) stands from the row's middle.
constexpr float DigitPlateX(const DigitPlates& p, int32_t i)
{
    return p.step * (float(p.places - 1) / 2.0f - float(i));
}
// The animation's elements first to first + places - 1 (ones first) at the row's places, and with
// the build's font its number words on those plates (without it they keep their digits' cells: the
// screen kit's tests read them).
void AddDigitPlates(QuizBankOptions* o, const std::string& anim, const DigitPlates& p, int32_t first = 1);
// The same for a figure that poses frame 10 of a place's clip where it has no value: that frame
// shows the place clear (QuizBankOptions::blankAtTen).
void AddBlankingDigitPlates(QuizBankOptions* o, const std::string& anim, const DigitPlates& p, int32_t first = 1);

// The two-digit count-down ("Timer_99": clip 3's frame its whole seconds, the ones in element 1,
// the tens in element 2) stands where its display's request puts it (its root at the origin:
// the store continue's at kQuizTimerContinueX, kQuizTimerContinueY, right of the No), its two
// places in words on these plates.
constexpr DigitPlates kQuizTimerPlates = {2, 30.0f, 28, 40, 1.0f, 0xFF402020u};
static_assert(DigitPlatesHoldWords(kQuizTimerPlates));
constexpr float kQuizTimerContinueX = 928.0f, kQuizTimerContinueY = 612.0f;

// The answer time's number above its gauge ("Wzv2_QuizTime_Num_ALL", "Quiz_Common_QuizTime_Num_ALL":
// the time left in hundredths of a second, clips 7, 6, 5, 4 the thousands to the ones, the ones in
// element 1): its four places in words on these plates, the hundreds' (the whole seconds' ones,
// element kQuizTimeNumberPointElement) followed by a point (ours: the picture gives no unit), so
// that 1234 reads 12.34 seconds.
constexpr DigitPlates kQuizTimeNumberPlates = {4, 36.0f, 34, 32, 0.75f, 0xFF402020u};
static_assert(DigitPlatesHoldWords(kQuizTimeNumberPlates));
constexpr int32_t kQuizTimeNumberPointElement = 3;
constexpr char kQuizTimeNumberPointWords[] = "%d.";

void AddQuizScreenBanks(wzbank::Drive* drive, const QuizBankOptions& options = {});

// How an animation's clips set its elements' cells (every clip evaluates all of them).
enum QuizSpriteKind : int32_t {
    kQuizSpritePlain,       // a caption: root only
    kQuizSpriteLargeFigure, // sign (clips 9, 11: element 1), ones, tens, hundreds (clips 6-8: elements 2-4)
    kQuizSpritePointFigure, // ones, tens, hundreds in clips 7-9
    kQuizSpriteNumber,      // ones, tens, hundreds, thousands in clips 4-7
    kQuizSpriteSmallPoint,  // ones, tens in clips 3, 4
    kQuizSpriteTwoDigits,   // ones, tens in clips 3, 4, the variant in clip 5
    kQuizSpriteSeconds,     // clip 3's frame shows its whole seconds in two digits
    kQuizSpriteVariant,     // clip 3's frame picks element 1's cell (patterns)
    kQuizSpriteVariants,    // clips 3 and up show their own number in element 1 (the round end's N points)
    kQuizSpriteGauge,       // clip 3's frame (0-100) is the fill, clip 4's the colour
    kQuizSpriteWindow,      // the question window: shrink (3), grow (4), colour (5), element 14 its anchor
    kQuizSpritePlaces,      // 22 elements on a grid, the places a layout marks (no cells set)
    kQuizSpriteArea,        // ones, tens, hundreds in clips 3-5, clip 6's frame picks element 4's cell
    kQuizSpriteBall,        // clip 6's frame picks element 1's cell, clip 7's element 2's
    kQuizSpriteMark,        // clip 6's frame picks element 1's cell
    kQuizSpritePanel,       // 92 elements on the places' grid (a panel's portraits and names)
    kQuizSpriteChoice,      // a choice button: 17 elements holding its centre (its text anchors)
    kQuizSpriteGlyph,       // clips 3 and 4's frame picks element 1's cell, element 1 on the root's centre
    kQuizSpriteClipDigits,  // clips 3-15 each show the frame's digit in an element of its own
                            // (clip - 2, right to left), blank (kQuizCellBlank) until then
    kQuizSpriteTimerDigits, // ones, tens in clips 2, 3 (a countdown's seconds)
    kQuizSpriteFrameNumber, // clip 5's frame shows its number in three digits (elements 1-3, ones to
                            // hundreds, blank until then); give clip 5 the frames it needs (longClip)
    kQuizSpriteNumbered,    // clip 3's frame n shows n in two digits (elements 1, 2: ones, tens) and
                            // moves the root to place n (QuizBankOptions::numberedPlaces); the
                            // other clips leave both where clip 3 put them
    kQuizSpritePlaceDigits, // clip k's frame shows its digit in element k + 1 (the digit worth 10^k,
                            // right to left), blank until then; no clip scales the root
    kQuizSpriteDigitSource, // clip 3's frame f shows the digit (f / 3) % 10 in element 5, whose
                            // image a screen copies into elements 5-14 (a number's places)
    kQuizSpriteRollDigit,   // clip 0's frame f shows the digit f / 24 in element 1 (a digit that rolls
                            // on for 24 frames a step), blank until then; no clip scales the root
    kQuizSpriteBigVariants, // as kQuizSpriteVariants, element 1 a square on the root's middle
                            // (QuizBigElement: it reads off the window)
    kQuizSpriteBigDigit,    // clip 3's frame shows its digit in element 1, clips 4 and 5 the plus and
                            // minus cells; element 1 as kQuizSpriteBigVariants's
    kQuizSpriteColumn,      // clips 0 and 1: frame f (0-100) draws the root f per cent of its height
                            // about its middle (a standing gauge's length); no other clip scales it
    kQuizSpriteFixedDigits, // as kQuizSpriteClipDigits, but no clip scales the root (a count that
                            // loops its other clips in place)
    kQuizSpriteBigUnits,    // clip 1's frame shows its digit in element 1, a square on the root's
                            // middle as kQuizSpriteBigVariants's; no clip scales the root (an icon
                            // that stamps a number's ones in clip 1)
    kQuizSpriteClipNumbers, // clips 3-15 each show the frame's number (0-99) in an element of its own
                            // (clip - 2), placed by QuizBankOptions::elementPlaces; with
                            // QuizBankOptions::numberWords in words
    kQuizSpriteCheque,      // a cheque's amount: clips 1-4 show the frame's digit (ones to
                            // thousands) in elements 8, 9, 11, 12, clip 1 also the thousands'
                            // separator (kQuizCellMinus) in element 10, blank until then; elements
                            // 1-7 are places only (QuizBankOptions::elementPlaces place them all)
    kQuizSpriteTimeLeft,    // clip 3's frame m shows m in element 1 (cell m, the minutes), clip 4's
                            // frame s cell kQuizSecondsCell + s (the seconds); with number words
                            // their words (numberTexts), element 1 blank until then
    kQuizSpritePlaceRow,    // clips 0 to places - 1 show their frame's number (a digit, 10 a sign)
                            // in elements 1 to places (the digit worth 10^k in element k + 1),
                            // each clip blanking the places above its own, blank until then
                            // (QuizSpriteAnim::places, else 6); no clip scales the root
    kQuizSpriteClassNumber, // clips 3, 4, 8 and 5 show the class their frame names in element 1
                            // (frame - 1, frame + 9, frame + 20, frame + 40: a number 0-49, in
                            // words with QuizBankOptions::numberWords)
    kQuizSpriteTotalDigit,  // one digit that spins and rolls: element 1 shows the frame's digit in
                            // clip 0, the digit of frame / 5 in clip 1 and of frame / 40 in clip 2,
                            // blank in clips 3 and 4 (a place beyond the number); no clip scales
                            // the root
    kQuizSpriteRankPlaces,  // a place in a list: clips 1 to places show their frame's digit in
                            // elements 1 to places (the digit worth 10^(clip - 1)), blank until
                            // then; clip 0's frame f, the first places' picture of their own, shows
                            // f + 1 in element 1 and blanks the places above (QuizSpriteAnim::places,
                            // else 3); no clip scales the root
};
// The side of the big kinds' element 1 in a root of w x h pixels.
constexpr float QuizBigElement(float w, float h) { return (w < h ? w : h) - 4.0f; }
// The cell of a digit element no clip has set yet (kQuizSpriteClipDigits, kQuizSpriteDigitSource):
// no digit.
constexpr int32_t kQuizCellBlank = 12;
// The cell of second 0 of kQuizSpriteTimeLeft (the minutes' cells below it).
constexpr int32_t kQuizSecondsCell = 20;
// Where element e (1-22) of a places layout stands relative to its root.
constexpr float QuizPlaceX(int32_t e) { return float((e - 1) % 6) * 64.0f - 160.0f; }
constexpr float QuizPlaceY(int32_t e) { return float((e - 1) / 6) * 96.0f - 144.0f; }
// One named animation of a sheet (the sheet's chart and texture are made with its first one).
struct QuizSpriteAnim {
    const char* bank;
    const char* sheet; // the chart's and texture's name
    const char* name;
    int32_t clips;
    QuizSpriteKind kind;
    int32_t cell;     // the root's cell
    float x, y, w, h; // the root's place and size
    // One clip of a length of its own (a count or a spin longer than the rest); -1 none.
    int32_t longClip = -1;
    int32_t longFrames = 0;
    // A panel's place elements when it needs more than the common count; 0 the common count.
    int32_t places = 0;
};
void AddQuizSprites(wzbank::Drive* drive, const QuizSpriteAnim* anims, size_t count,
                    const QuizBankOptions& options = {});
// The bank of that name (made when the drive has none) with the sheet's chart and texture added
// once: a grid of 4 x 4 cells of 16 pixels coloured by QuizCellColour.
wzbank::Bank* AddQuizSheet(wzbank::Drive* drive, const char* bank, const char* sheet);

} // namespace wzdev
