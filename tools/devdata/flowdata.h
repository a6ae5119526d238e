// flowdata.h -- the development data of the screens that lead into a match: the tutorial's plates
// ("tutorial"), its windows ("v2_tutorial", "v2_tutorial_doubles"), the waiting screen
// ("v2_waiting"), the genre selects ("v2_genreselect", "v2_store_genreselect", "genredialogue")
// and the in-store four-player wait ("storefight")
//
//   wzbank::Drive d; wzdev::AddFlowBanks(&d);                           // the development data
//   wzdev::QuizBankOptions o; o.lengths["Wzv2_Tutorial_Window"][0] = 4;
//   wzdev::AddFlowBanks(&d, o);                                         // a test's lengths
//
// Sprites are the common quiz screen's shapes (quizscreendata.h); the sprites whose elements place
// others (the genre boards' buttons, holders and bases) carry the panel's grid of place elements.
#pragma once

#include <string>
#include <vector>

#include "tools/databank/bankwriter.h"
#include "tools/devdata/quizscreendata.h"
#include "tools/quizpack/quizpackwriter.h"

namespace wzdev {

void AddFlowBanks(wzbank::Drive* drive, const QuizBankOptions& options = {});

// The development quiz data's genres 0-7 (tools/devdata/quiz), whose names the genre selects' parts
// carry: the one-against-one select's buttons 1-8 (where each stands: kGenreButtonX/Y, 180 x 90),
// its windows' titles and favourite-genre plates, each name white on a ground of its genre's own.
constexpr const char* kDevGenreNames[8] = {"社会", "理科", "地理", "歴史", "スポーツ", "芸能", "生活", "ことば"};
constexpr uint32_t kDevGenreGrounds[8] = {0xFF603020u, 0xFF205060u, 0xFF306020u, 0xFF504020u,
                                          0xFF202860u, 0xFF602050u, 0xFF405030u, 0xFF403060u};
static_assert(
    [] {
        for (uint32_t g : kDevGenreGrounds) {
            if (!CaptionGroundReads(g)) {
                return false;
            }
        }
        return true;
    }(),
    "the genres' names read on their grounds");
constexpr float kGenreButtonX[4] = {212.0f, 412.0f, 612.0f, 812.0f}, kGenreButtonY[2] = {260.0f, 400.0f};
constexpr float kGenreButtonW = 180.0f, kGenreButtonH = 90.0f;
// The special genre's button (the ninth) below them.
constexpr float kGenreSpecialX = 512.0f, kGenreSpecialY = 540.0f, kGenreSpecialW = 300.0f;
// Where genre button g (0-8) of either select stands: the one-against-one select's buttons at
// their own places, the four-player select's at the base's elements 18-26, which stand there too.
constexpr float GenreButtonX(int32_t g) { return g < 8 ? kGenreButtonX[g % 4] : kGenreSpecialX; }
constexpr float GenreButtonY(int32_t g) { return g < 8 ? kGenreButtonY[g / 4] : kGenreSpecialY; }
constexpr float GenreButtonW(int32_t g) { return g < 8 ? kGenreButtonW : kGenreSpecialW; }
// The one-against-one select's words: its top text says whose choice it is, its legend that the
// genre is drawn from both sides' choices, the special button carries its caption (the special
// genre's name prints over it when one is offered; a cover stands over it otherwise), and the
// count-down shows the seconds left ("N秒") of its clip 0's kGenreCountDownFrames on its plate.
constexpr char kGenreSelectTopWords[] = "あなたがジャンルを選んでください",
               kGenreSelectLegendWords[] = "２人のジャンルから抽選で決まります", kGenreSpecialWords[] = "スペシャル";
constexpr uint32_t kGenreSelectTextGround = 0xFF203048u, kGenreSpecialGround = 0xFF405020u,
                   kGenreCountDownGround = 0xFF402020u;
static_assert(CaptionGroundReads(kGenreSelectTextGround) && CaptionGroundReads(kGenreSpecialGround) &&
              CaptionGroundReads(kGenreCountDownGround));
constexpr float kGenreTopTextY = 150.0f, kGenreLegendY = 660.0f, kGenreTextW = 600.0f, kGenreTextH = 40.0f;
constexpr float kGenreCountDownX = 900.0f, kGenreCountDownY = 120.0f, kGenreCountDownW = 96.0f,
                kGenreCountDownScale = 0.75f;
constexpr int32_t kGenreCountDownFrames = 660;
// The one-against-one select's game-number bar says which VS of the series this is: its clip
// 3 + n the credit's VS n ("第1戦" ...), its clips 6-8 the store fight's first to third VS
// ("店内第1戦" ...; a later VS of the credit shares them); its quiz-type bar the quiz kind's name
// (clip 3 + kind, kinds 0-10, the quiz data's long names). Both words are on a plate of their bar's
// size over the bar (its element 1), which keeps the words its first clip set while it opens and
// rests.
constexpr int32_t kGenreGameNumberClips = 12, kGenreQuizTypeClips = 14, kGenreShopVsClip = 6;
constexpr float kGenreGameNumberX = 200.0f, kGenreGameNumberW = 160.0f, kGenreQuizTypeW = 300.0f, kGenreBarY = 90.0f,
                kGenreBarH = 48.0f, kGenreBarScale = 0.75f;
constexpr uint32_t kGenreGameNumberGround = 0xFF204020u, kGenreQuizTypeGround = 0xFF402050u;
static_assert(CaptionGroundReads(kGenreGameNumberGround) && CaptionGroundReads(kGenreQuizTypeGround));
// The words the game-number bar shows in clip c (3 to kGenreGameNumberClips - 1).
std::string GenreGameNumberWords(int32_t clip);
// Its genre windows (kGenreWindowW x kGenreWindowH): the own on the left, the rival's (and the grey
// waiting one) on the right. The window holder's root (its element 0) stands where the own window's
// title shows, its element 1 where the rival's does, both kGenreWindowTitleDy above their window's
// middle; its elements 2-6 hold the own window's spheres in a row kGenreWindowSphereDy below the
// middle, kGenreWindowSphereStep apart, 7-11 the rival's.
constexpr float kGenreOwnWindowX = 300.0f, kGenreRivalWindowX = 724.0f, kGenreWindowY = 384.0f, kGenreWindowW = 360.0f,
                kGenreWindowH = 240.0f;
constexpr float kGenreWindowTitleDy = -50.0f, kGenreWindowSphereDy = 40.0f, kGenreWindowSphereStep = 48.0f;
// The four-player select's decide button.
constexpr float kGenre4PDecideX = 860.0f, kGenre4PDecideY = 660.0f, kGenre4PDecideW = 200.0f, kGenre4PDecideH = 64.0f;
// Its words (our own where the screen prints none): each genre button and chosen-genre panel the
// genre's name (kDevGenreNames, the special genre kGenreSpecialWords) on a plate of
// kGenre4PNameW x kGenre4PNameH inside it, a genre taken in an earlier round on this cell around
// it, the genre touched (highlighted, clips 6 and 7) on the lit kGenre4PSelectedCell; the decide
// button 決定; the count-down (its root at kGenre4PTimerX, kGenre4PTimerY) its seconds on the
// two-digit timer's plates (kGenre4PTimerPlates) and, on a plate of their size right of the ones,
// kGenre4PSecondWords (ours: the screen's picture gives no unit, the one-against-one select's
// count-down says 秒 too).
constexpr int32_t kGenre4PNameW = 170, kGenre4PNameH = 60, kGenre4PTakenCell = 11, kGenre4PSelectedCell = 15;
constexpr uint32_t kGenre4PNameGround = 0xFF402050u;
static_assert(CaptionGroundReads(kGenre4PNameGround));
constexpr float kGenre4PTimerX = 900.0f, kGenre4PTimerY = 100.0f;
constexpr DigitPlates kGenre4PTimerPlates = {2, 42.0f, 40, 40, 1.0f, kQuizTimerPlates.ground};
static_assert(DigitPlatesHoldWords(kGenre4PTimerPlates));
constexpr char kGenre4PSecondWords[] = "秒";
constexpr int32_t kGenre4PSecondElement = 3; // past the ones (1) and the tens (2)
// Its first-time explanation (640 x 400 on the middle; the plain, the in-store four-player and the
// doubles one) says what the board asks of the player (words of our own: its picture carries them).
constexpr char kGenre4PExplainWords[] = "出題ジャンルを選んでください";
constexpr uint32_t kGenre4PExplainGround = 0xFF283850u;
static_assert(CaptionGroundReads(kGenre4PExplainGround));
// Its base (900 x 520 on the middle) says the same as its heading, kGenre4PHeadingTop from its top
// over the buttons, so the player sees the choice is theirs; its info bar, shown once the own genre
// is decided while the others choose, that the round's genres are drawn from the four picks (words
// of our own: the screen prints none there).
constexpr char kGenre4PDrawnWords[] = "４人のジャンルから抽選で出題されます";
constexpr int32_t kGenre4PHeadingTop = 24;
constexpr uint32_t kGenre4PBaseGround = 0xFF182840u, kGenre4PInfoGround = 0xFF304018u;
static_assert(CaptionGroundReads(kGenre4PBaseGround) && CaptionGroundReads(kGenre4PInfoGround));
// Its member marks (the base's elements 27-30, display positions 0-3) in a row below the buttons.
constexpr float Genre4PMarkX(int32_t p) { return 150.0f + 240.0f * float(p); }
constexpr float kGenre4PMarkY = 606.0f;
// Its chosen-genre panels (display positions 0-3: the panel holders' root and elements 1-3) each
// below its position's member mark, clear of the decide button.
constexpr float kGenre4PPanelY = 724.0f;
// The genre selects' touch groups: "button" g over button g (0-8) in both, the four-player
// select's "decide" over its decide button.
constexpr char kStoreGenreSelectGroup[] = "genre/genreselect", kGenreSelect4PGroup[] = "genre/v2_genreselect";
std::vector<QuizPack::TouchGroup> GenreSelectTouchGroups();
// The tutorial's window ("Wzv2_Tutorial_Window"): its closing clip 1 (the tutorial's last state)
// lasts that state's kTutorialLeaveFrames, the window closing over the common length and standing
// at its closed size until the tutorial ends, so that the page is not left empty (the length is
// ours).
constexpr int32_t kTutorialLeaveFrames = 90;

// The tutorial's group ("quiz/quiz_tutorial"): a touch anywhere or the skip bar cuts it short, its
// "skip" stands over the skip bar's hint (widgetsdata.h).
QuizPack::TouchGroup TutorialTouchGroup();

// The store fight's confirmation ("storefight"): its NO button, of this cell, where the touch
// rectangle "no" of "storefight/storefight2" stands (storefightdata.cpp).
constexpr int32_t kStoreFightNoCell = 11;
constexpr float kStoreFightNoX = 612.0f, kStoreFightNoY = 460.0f, kStoreFightNoW = 160.0f, kStoreFightNoH = 56.0f;

// The store fight's waiting scenes (the two-player scene and the in-store four-player wait share
// these parts of "storefight"), each plate with its words (captions.h): the seeking text (the
// two-player scene's text_00, the four-player wait's text_02), the CPU's text of a departure against
// the CPU (text_01), the waiting time's label (the question plate, on the base's element) with the
// seconds left kStoreFightTimeDx right of its middle (the time display: its clip 1's frame in words,
// "N秒", on a plate of kStoreFightTimeW x kStoreFightTimeH), the two-player scene's COM button (chosen
// once pressed, off as it leaves) and the confirmation's YES and NO.
constexpr char kStoreFightSeekWords[] = "対戦相手を探しています", kStoreFightCpuWords[] = "ＣＯＭと対戦します",
               kStoreFightTimeWords[] = "のこり時間", kStoreFightComWords[] = "ＣＯＭと対戦",
               kStoreFightYesWords[] = "はい", kStoreFightNoWords[] = "いいえ";
constexpr uint32_t kStoreFightTextGround = 0xFF203048u, kStoreFightTimeGround = 0xFF402020u,
                   kStoreFightComGround = 0xFF304050u, kStoreFightYesGround = 0xFF205030u,
                   kStoreFightNoGround = 0xFF602020u;
static_assert(CaptionGroundReads(kStoreFightTextGround) && CaptionGroundReads(kStoreFightTimeGround) &&
              CaptionGroundReads(kStoreFightComGround) && CaptionGroundReads(kStoreFightYesGround) &&
              CaptionGroundReads(kStoreFightNoGround));
constexpr float kStoreFightTimeDx = 180.0f, kStoreFightTimeW = 100.0f, kStoreFightTimeH = 40.0f;
// The label's plate (the time display's root, a dot, stands in its middle); the four-player wait's
// label stands here: above its board (900 x 420 about (512, 300) at its largest), which is drawn in
// front of the label and its seconds, clear of the network icons at the window's top left.
constexpr float kStoreFightLabelW = 240.0f, kStoreFightLabelH = 40.0f;
constexpr float kStoreFight4pLabelX = 456.0f, kStoreFight4pLabelY = 50.0f;
constexpr float kStoreFightYesX = 412.0f;
// The confirmation window's text place (its element 11, in window pixels, where the scenes print
// the question): the rival's name 24 above it, "との対戦でよろしいですか？" 20 below, both above
// the YES and NO.
constexpr float kStoreFightQuestionX = 512.0f, kStoreFightQuestionY = 360.0f;

} // namespace wzdev
