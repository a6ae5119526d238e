// noticesdata.h -- the notices' banks: "information_break", the picture break's frame and caption
// (sheet "Wzv2_InfoText_Round"); the notice screen's "info" (its plate, title, page numbers and picture
// frame), "spfinal" (the special-genre result) and "v2_event_final" (an event's final result; the
// weekly pro ranking's explanation the notice screen opens is prorankingdata.h's, the game
// result's explanation window); the information bar's "v2_infobar";
// the special challenge's announcement "spchallenge_announce", progress "spchallenge_progress" and final result
// "spchallenge_result"
//
//   wzbank::Drive d; wzdev::AddNoticeBanks(&d);
//
// The notice plate and its title are white (cell kNoticePlateCell) over the middle of the window,
// the title's root where the page text stands: the text, printed black, reads dark on white.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/databank/bankwriter.h"
#include "tools/quizpack/quizpackwriter.h"

namespace wzdev {

void AddNoticeBanks(wzbank::Drive* drive);

constexpr int32_t kNoticePlateCell = 10;
// The picture break's frame and caption cells; the picture (740 x 180) centred on the frame. The
// frame stands along the window's top and its caption just below it, clear of the round title
// match's panels (titlematchdata.h), which draw over the break while both are up.
constexpr int32_t kBreakFrameCell = 13, kBreakCaptionCell = 15;
constexpr float kBreakPictureX = 512.0f, kBreakPictureY = 130.0f;
constexpr float kBreakFrameW = 800.0f, kBreakFrameH = 240.0f, kBreakCaptionY = 280.0f;
// The information bar's back (the bar stands at its owner's place, the text from element 24).
constexpr int32_t kInfobarCell = 1;
constexpr float kInfobarTextX = -400.0f;
// The development store's one message of the bar (share/info/infobar35.ini), shown in the training.
constexpr char kInfobarMessage[] = "QUIZ NEWS";
// The title's root: the notice text's centre (a single page stands 26 pixels lower).
constexpr float kNoticeTextX = 512.0f, kNoticeTextY = 300.0f;
// The development notice's one page (share/info/information35.txt).
constexpr char kNoticePage[] = "WELCOME TO THE QUIZ STORE";

// The development special challenge (share/event/chevent30_0001.ini): its banner pack's three
// pictures, each a plain colour of its own (0xAARRGGBB), and the description the mode select shows.
constexpr uint32_t kChallengeBannerColours[3] = {0xFF40E0F0u, 0xFFE040F0u, 0xFFF0E040u};
std::vector<uint8_t> ChallengeBannerFile();
constexpr char kChallengeDescription[] = "THE STORE CHALLENGE";
constexpr char kChallengeName[] = "DEV CHALLENGE";
// Its quiz-type ratios draw the four-player standard quiz (kind 16, the draw of ratios of 0) in
// every VS of every league group but one: the first VS of a challenger of the round robin's group
// (battletypeparams.h) is the four-player association quiz. That group's players of the league
// road and of the store's league decline the challenge (a challenge's match draws no battle type);
// the four-player association road's card takes it.
constexpr int32_t kChallengeAssocLeagueGroup = 3, kChallengeAssocKind = 20;
// The announcement's panel (800 x 400 in the middle) and where its name and description stand.
constexpr int32_t kAnnounceCell = 12;
constexpr float kAnnounceNameX = 512.0f, kAnnounceNameY = 260.0f;
constexpr float kAnnounceTextX = 512.0f, kAnnounceTextY = 340.0f;
// The progress screen's totals panel and graph panel (cells of their own), where its score boxes
// begin (box 1's centre; the others 72 x 43 apart for 11-15 scores) and their size.
struct ProgressBox {
    float x, y, w, h;
};
constexpr int32_t kProgressTotalCell = 13, kProgressGraphCell = 1, kProgressBoxCell = 15;
constexpr ProgressBox kProgressTotal = {260.0f, 150.0f, 440.0f, 140.0f};
constexpr ProgressBox kProgressGraph = {700.0f, 420.0f, 560.0f, 200.0f};
constexpr float kProgressBoxX = 110.0f, kProgressBoxY = 300.0f, kProgressBoxW = 60.0f, kProgressBoxH = 36.0f;
// The stand-in store's distribution of the development challenge (Vol 101), a "challenge" line of
// its weekly file (hostsim/master/fakeweekly.h): sectors 0-40 in a hump, the top-100 border at 900
// above the 10 % border at 400.
std::string DevChallengeStore();
// A card's final result of the development challenge (number 1) as a "challengeresult" line of the
// store's weekly file: rank 42 of 1,200 with 850 points, 60 of 90 answered right.
std::string DevChallengeResult(uint32_t accessCode);
// The development store's weekly file for the run command: the challenge's distribution, and the
// development card's final results of the challenge and of the event (scripts/cabinet.sh's card
// "dev", whose access code is WZ_CARD_CODE's default there).
constexpr uint32_t kDevCardAccessCode = 0x57A10001u;
std::string DevWeeklyFile();
// The progress screen's BONUS and RULE tabs, and their touch group ("gameresult/spchallenge_progress").
constexpr ProgressBox kProgressBonusTab = {120.0f, 720.0f, 140.0f, 40.0f};
constexpr ProgressBox kProgressRuleTab = {280.0f, 720.0f, 140.0f, 40.0f};
std::vector<QuizPack::TouchGroup> NoticesTouchGroups();
// The final result's frame (900 x 640 in the middle; its graph panel the progress graph's cell),
// its graph panel and its prize panel (cell 7).
constexpr int32_t kResultFrameCell = 11, kResultPrizeCell = 7;
constexpr ProgressBox kResultFrame = {512.0f, 384.0f, 900.0f, 640.0f};
constexpr ProgressBox kResultGraph = {512.0f, 470.0f, 560.0f, 200.0f};
constexpr ProgressBox kResultPrize = {512.0f, 640.0f, 440.0f, 60.0f};
// The frame's element 67, where the challenge's banner stands: above the frame's middle.
constexpr float kFinalResultBannerY = -230.0f;

// The development store's past event (share/event: "devpast", list id 99, made from the tower's conf
// over a term that ended in 2008): its first picture ("title0.dds", the conf's titledds0), a plain
// colour, and where the notice screen's event result draws it: 480 x 150 on element 33 of the
// result's base (a panel of 92 places whose root is the window's middle).
constexpr int32_t kDevPastEventId = 99;
constexpr uint32_t kDevEventPictureColour = 0xFFF08020u;
constexpr float kEventFinalPictureX = 480.0f, kEventFinalPictureY = 720.0f;
std::vector<uint8_t> DevEventPictureFile();
// The running development event's stage picture ("stage.dds", devtower.conf's titledds3): the one
// the event's quiz stage lays on its model, a plain colour of its own.
constexpr uint32_t kDevEventStagePictureColour = 0xFF20E0E0u;
std::vector<uint8_t> DevEventStagePictureFile();
// A card's final result of the past event as an "eventresult" line of the store's weekly file:
// floor 345 (the highest 380), rank 42 of 1,200, 30 human wins and 10 losses.
constexpr int32_t kDevEventResultFloor = 345, kDevEventResultRank = 41;
std::string DevEventResult(uint32_t accessCode);
// Its result prize (resultitem_Tbl of devpast.conf, tools/devdata/CMakeLists.txt): the round
// glasses (kind 5, id 7001, "丸めがね") for final ranks 42-100, for either sex, and the first line of
// its text, which the item get prints on its panel.
constexpr int32_t kDevEventPrizeKind = 5, kDevEventPrizeId = 7001;
constexpr char kDevEventPrizeName[] = "丸めがね";
constexpr char kDevEventPrizeText[] = "開発大会の上位入賞記念品。";

} // namespace wzdev
