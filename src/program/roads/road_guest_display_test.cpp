// road_guest_display_test.cpp -- the guest's road: one credit against the CPU from the attract mode
// back to it, then the cabinet's records (Road), and a SIGTERM during that match (RoadSignal)
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "program/roads/roadkit_testing.h"
#include "program/windowcells_testing.h"
#include "program/windowtext_testing.h"
#include "tools/devdata/doublesdata.h"
#include "tools/devdata/flowdata.h"
#include "tools/devdata/quizscreendata.h"
#include "tools/devdata/shoptargetparams.h"
#include "tools/devdata/storefightdata.h"

namespace roadkit {
namespace {

// The match title's camera scene (tools/devdata/storefightdata.h): its box in the window's middle
// from the title's 90th frame, and gone again before the tutorial; inserted after the
// presentation's record window.
bool StoreFightTitleBox(const Frame& f)
{
    constexpr int half = 60; // the box stands about 88 pixels to each side
    return wztest::ColourPixels(f, {512 - half, 384 - half, 512 + half, 384 + half},
                                wzdev::kStoreFightTitleBoxColour & 0xFFFFFFu) >=
           (2 * half + 1) * (2 * half + 1) * 9 / 10;
}
// The match title's 3D parts: the camera scene's box; the stage's own side above it and its
// rival's side below it (their layers at rest: the title's pose 35 before 7; the rival's started
// by the flow's pedestal pose 2 once the rival's character is ready); the fire tracks' boxes on
// either side of the stage (the first's drawn in layer 49, the second's in the shared character
// layer 0, on the window through the seats' avatars' composite); each seat scene's box on its side
// (the own seat's character layer left, the rival's right: whichever of each side's two the
// characters' sexes start, whichever of the pairs the seats load).
bool StoreFightTitleModels(const Frame& f)
{
    bool fires = true;
    for (int i = 0; i < 2; ++i) {
        fires = fires && wztest::StageCameraBox(f, wzdev::kStoreFightFireLo[i], wzdev::kStoreFightFireHi[i],
                                                wzdev::kStoreFightFireColour[i]);
    }
    return StoreFightTitleBox(f) && fires &&
           wztest::StageCameraBox(f, wzdev::kStoreMatchStageLo, wzdev::kStoreMatchStageHi,
                                  wzdev::kStoreMatchStageColour) &&
           wztest::StageCameraBox(f, wzdev::kStoreMatchRivalLo, wzdev::kStoreMatchRivalHi,
                                  wzdev::kStoreMatchRivalColour) &&
           wztest::StageCameraBox(f, wzdev::kStoreFightSeatLo[0], wzdev::kStoreFightSeatHi[0],
                                  wzdev::kStoreFightSeatColour[0]) &&
           wztest::StageCameraBox(f, wzdev::kStoreFightSeatLo[1], wzdev::kStoreFightSeatHi[1],
                                  wzdev::kStoreFightSeatColour[1]);
}
void ReadMatchTitleCamera(std::vector<RoadStep>* steps)
{
    const auto at =
        std::find_if(steps->begin(), steps->end(), [](const RoadStep& s) { return s.seen == StoreFightPresentation; });
    ASSERT_NE(at, steps->end());
    steps->insert(at + 1,
                  {"the match title's 3D parts: the camera's box, the stage's two sides, both fires, both seats", 900,
                   nullptr, [](Road&, const Frame& f) { return StoreFightTitleModels(f); }});
}

// The waiting scene's confirmation of the CPU's proposal declined once. A CPU found when the
// waiting time has run out comes without a confirmation (the road's store has no other cabinet, so
// that is how the wait ends by itself); so the road stops waiting with the scene's "com" button
// once the scene waits (30 frames after it is seen: past its opening's 11), while time is left. The
// CPU found, the confirmation's NO button (the development data's, where its touch rectangle
// stands: tools/devdata/flowdata.h); 30 frames later (the CPU's character ready and the rival's side of the stage
// raised) NO touched: the rival's side lowered (the flow's pose 4: its box moved to its lowered place); the restart 30
// frames later (poses 3 and 0 in one frame: the rival's layer started afresh, so its box leaves the lowered place,
// which the value of pose 0 alone would keep) with the waiting scene back. That wait runs out by itself, the CPU then
// comes with the matched message alone, and the road goes on at the presentation.
// The question, black on the window, below the rival's name (tools/devdata/flowdata.h): a line
// of dark strokes (under half the green window's ground) centred where it is printed, about its
// width (13 characters at 34 pixels on the printer's own advance: about 380 pixels). The window
// reader's outline rendering does not match the printer's font at this size closely enough to
// read the words; the scene's test reads them where they are printed.
struct DarkLine {
    int left = wztest::kWindowWidth, right = -1, top = wztest::kWindowHeight, bottom = -1, strokes = 0;
};
DarkLine QuestionLine(const Frame& f)
{
    DarkLine d;
    const int x = int(wzdev::kStoreFightQuestionX), y = int(wzdev::kStoreFightQuestionY) + 20;
    for (int py = y - 26; py <= y + 30; ++py) {       // below the name line
        for (int px = x - 280; px <= x + 280; ++px) { // inside the window's sides
            if (((f.At(px, py) >> 8) & 0xFFu) < 0x62u) {
                d.left = std::min(d.left, px), d.right = std::max(d.right, px);
                d.top = std::min(d.top, py), d.bottom = std::max(d.bottom, py);
                ++d.strokes;
            }
        }
    }
    return d;
}
bool StoreFightNoButton(Road&, const Frame& f)
{
    const auto answer = [&](float x, uint32_t ground, const char* words) {
        return PlateState(f, SpriteBox(x, wzdev::kStoreFightNoY, wzdev::kStoreFightNoW, wzdev::kStoreFightNoH, 4),
                          ground, words, 1.0f) == kButtonOn;
    };
    const DarkLine d = QuestionLine(f);
    const int x = int(wzdev::kStoreFightQuestionX), y = int(wzdev::kStoreFightQuestionY) + 20;
    // On the window (the development data's cell 9, flowdata.cpp) where the question stands.
    const wztest::Box line = {x - 280, y - 26, x + 280, y + 30};
    const bool onWindow = CellPixels(f, line, 9) * 2 > (line.x1 - line.x0 + 1) * (line.y1 - line.y0 + 1);
    const bool question = onWindow && d.strokes > 1000 && d.right - d.left >= 340 && d.right - d.left <= 420 &&
                          std::abs((d.left + d.right) / 2 - x) <= 12 && d.bottom - d.top <= 40 &&
                          std::abs((d.top + d.bottom) / 2 - y) <= 8;
    return answer(wzdev::kStoreFightYesX, wzdev::kStoreFightYesGround, wzdev::kStoreFightYesWords) &&
           answer(wzdev::kStoreFightNoX, wzdev::kStoreFightNoGround, wzdev::kStoreFightNoWords) && question;
}
bool RivalSideLowered(const Frame& f)
{
    float lo[3], hi[3];
    for (int i = 0; i < 3; ++i) {
        lo[i] = wzdev::kStoreMatchRivalLo[i] + wzdev::kStoreMatchRivalLoweredBy[i];
        hi[i] = wzdev::kStoreMatchRivalHi[i] + wzdev::kStoreMatchRivalLoweredBy[i];
    }
    return wztest::StageCameraBox(f, lo, hi, wzdev::kStoreMatchRivalColour);
}
void ReadStoreFightDecline(std::vector<RoadStep>* steps)
{
    const auto at =
        std::find_if(steps->begin(), steps->end(), [](const RoadStep& s) { return s.seen == StoreFightWaiting; });
    ASSERT_NE(at, steps->end());
    steps->insert(at + 1, {{"com touched: the CPU's proposal, its question, the confirmation's YES and NO", 900,
                            [](Road& road) {
                                road.Run().RunFrames(30);
                                TouchWords(road, wzdev::kStoreFightComWords, SpriteBox(820, 640, 320, 96, 4));
                            },
                            StoreFightNoButton, false,
                            [](Road&, const Frame& f) {
                                const DarkLine d = QuestionLine(f);
                                return "the question's strokes " + std::to_string(d.strokes) + " in x " +
                                       std::to_string(d.left) + "-" + std::to_string(d.right) + ", y " +
                                       std::to_string(d.top) + "-" + std::to_string(d.bottom);
                            }},
                           {"NO touched: the rival's side of the stage lowered", 150,
                            [](Road& road) {
                                road.Run().RunFrames(30);
                                TouchWords(road, wzdev::kStoreFightNoWords, kLowerHalf);
                            },
                            [](Road&, const Frame& f) { return RivalSideLowered(f); }},
                           {"the restart: the rival's side started afresh, the waiting scene again", 300, nullptr,
                            [](Road& road, const Frame& f) {
                                return !RivalSideLowered(f) &&
                                       wztest::ColourPixels(f, {0, 360, 220, 420},
                                                            wzdev::kStoreMatchRivalColour & 0xFFFFFFu) == 0 &&
                                       StoreFightWaiting(road, f);
                            }}});
}

// The own reach after the first question answered right: 10 of the store fight's target of 20
// (tools/devdata/shoptargetparams.h), one question to go. The score graph's reach mark (cell 6),
// then its effect (cell 8) that stays until the next score, stand under the own score
// (tools/devdata/quizscreendata.h); under the CPU's 0 neither of the rival's (cells 7, 9). The
// boxes are the middle of the sprites at half size, as they enter.
static_assert(wzdev::kDevShopTargetScore - 10 > 0 && wzdev::kDevShopTargetScore - 10 <= 10,
              "one right answer puts the side at reach");
bool OwnReachUnderTheScore(Road&, const Frame& f)
{
    const auto box = [](float x) {
        const int cx = int(x), cy = int(wzdev::kQuizReachY);
        return wztest::Box{cx - 24, cy - 6, cx + 24, cy + 6};
    };
    const wztest::Box own = box(wzdev::kQuizOwnScoreX), rival = box(wzdev::kQuizRivalScoreX);
    const int area = 49 * 13;
    return (CellPixels(f, own, 6) + CellPixels(f, own, 8)) * 4 > area * 3 &&
           (CellPixels(f, rival, 7) + CellPixels(f, rival, 9)) * 4 < area;
}

// The CPU's small point figure after the first question answered right: the points it still
// needs, the store fight's target of 20 (tools/devdata/shoptargetparams.h) less its 0, below its
// score while the score graph runs (the own one closes as the own side reaches), its ones and
// tens on their plates (tools/devdata/quizscreendata.h).
constexpr wzdev::DigitPlates kRivalSmallPoint = {2,
                                                 wzdev::kQuizSmallPlaceX[0] - wzdev::kQuizSmallPlaceX[1],
                                                 wzdev::kQuizSmallPlateW,
                                                 wzdev::kQuizSmallPlateH,
                                                 wzdev::kQuizSmallDigitScale,
                                                 wzdev::kQuizRivalFigureGround};
static_assert(wzdev::DigitPlateX(kRivalSmallPoint, 0) == wzdev::kQuizSmallPlaceX[0] &&
                  wzdev::DigitPlateX(kRivalSmallPoint, 1) == wzdev::kQuizSmallPlaceX[1],
              "the plates the writer places");
int32_t RivalSmallPoint(const Frame& f)
{
    return PlateDigits(f, wzdev::kQuizRivalSmallX, wzdev::kQuizSmallY, kRivalSmallPoint);
}
const RoadStep kRivalSmallPointStep = {
    "the CPU's small point: the 20 it still needs",
    120,
    nullptr,
    [](Road&, const Frame& f) { return RivalSmallPoint(f) == wzdev::kDevShopTargetScore; },
    false,
    [](Road&, const Frame& f) { return "the small point " + std::to_string(RivalSmallPoint(f)); }};

// The CPU's answer turn (it pressed first in a later question): the four-choice panel takes no touch
// (the player's turn is not come) and says so, its overlay over the choices on the rival's ground
// with its words between the second choice and the third (tools/devdata/quizscreendata.h); no
// choice's button shows on the touchable green (the overlay covers them, the choices' texts above it).
bool RivalCoverOverTheChoices(Road&, const Frame& f)
{
    const wztest::Box cover = SpriteBox(512, wzdev::kQuizPanelCoverY, wzdev::kQuizPanelCoverW, wzdev::kQuizPanelCoverH);
    const int area = (cover.x1 - cover.x0 + 1) * (cover.y1 - cover.y0 + 1);
    const int y = int(wzdev::kQuizPanelCoverY);
    return wztest::ColourPixels(f, cover, wzdev::kQuizRivalFigureGround & 0xFFFFFFu) > area / 2 &&
           CellPixels(f, cover, wzdev::kQuizChoiceTouchableCell) < area / 20 &&
           FindText(f, wzdev::kQuizPanelCoverWords, nullptr, {cover.x0, y - 24, cover.x1, y + 24});
}

// Whether the CPU had an answer turn on the four-choice panel: a question of the play log whose last
// panel before the rival's answer, wrong answer or time-out ("-OR", "-XR", "-TR") is the four-choice
// one ("<Y>"; "<T>" the typing panel, which an early press may put in its place).
bool RivalTurnOnTheFourChoicePanel(const std::string& playLog)
{
    for (size_t at = playLog.find("!Q "); at != std::string::npos;) {
        const size_t next = playLog.find("!Q ", at + 3);
        const std::string question = playLog.substr(at, next == std::string::npos ? std::string::npos : next - at);
        for (const char* answer : {"-OR", "-XR", "-TR"}) {
            const size_t a = question.find(answer);
            if (a == std::string::npos) {
                continue;
            }
            const size_t y = question.rfind("<Y>", a), t = question.rfind("<T>", a);
            if (y != std::string::npos && (t == std::string::npos || t < y)) {
                return true;
            }
        }
        at = next;
    }
    return false;
}

// The second VS starts both sides' scores afresh: the own large figure shows its +0 alone, no digit
// of the first VS's score (at least 10, which the round board read) left in its tens.
bool SecondVsOwnFigureAfresh(Road& road, const Frame& f)
{
    int32_t own = -1;
    return road.m_versusScores[0] >= 10 && LargeScore(f, false, &own) && own == 0;
}

TEST_F(Road, AGuestPlaysOneCreditAgainstTheCpuFromTheAttractModeBackToIt)
{
    m_run.Start();
    std::vector<RoadStep> steps = Steps(kGuestStart, kMatch);
    // On the character select, before the girl's touch: both avatars of the trunk's scene.
    const auto counting =
        std::find_if(steps.begin(), steps.end(), [](const RoadStep& s) { return s.seen == CharacterSelectCounting; });
    ASSERT_NE(counting, steps.end());
    steps.insert(counting + 1,
                 {"the character select: the boy's avatar left, the girl's right", 900, nullptr,
                  [](Road& road, const Frame& f) { return CharacterSelect(road, f) && OuterAvatars(road, f); }});
    const auto scored = std::find_if(steps.begin(), steps.end(), [](const RoadStep& s) {
        return std::string(s.name) == "the right answer clicked: the score, on the podiums too";
    });
    ASSERT_NE(scored, steps.end());
    steps.insert(scored + 1, {kRivalSmallPointStep,
                              {"the own reach: its mark under the own score, 10 of the target's 20", 1800, nullptr,
                               OwnReachUnderTheScore}});
    auto firstVsEnd = std::find_if(steps.begin(), steps.end(), [](const RoadStep& s) {
        return std::string(s.name) == "the end of the VS: the store fight's round board and both scores";
    });
    ASSERT_NE(firstVsEnd, steps.end());
    // From the own reach on the CPU answers: each of its turns on the four-choice panel is watched for
    // its overlay (which questions come on that panel is the match's draw: the play log tells).
    steps.insert(firstVsEnd, {"the CPU's answers begin: the panel's overlay watched in its turns", 1,
                              [](Road& road) {
                                  road.m_watch = [](Road& r, const Frame& f) {
                                      r.m_rivalCoverSeen = r.m_rivalCoverSeen || RivalCoverOverTheChoices(r, f);
                                  };
                              },
                              [](Road&, const Frame&) { return true; }});
    firstVsEnd = std::find_if(steps.begin(), steps.end(), [](const RoadStep& s) {
        return std::string(s.name) == "the end of the VS: the store fight's round board and both scores";
    });
    steps.insert(firstVsEnd + 1, {"the second VS: the own large figure +0 alone again", 12000, nullptr,
                                  SecondVsOwnFigureAfresh, kStays});
    ReadMatchTitleCamera(&steps);
    ReadStoreFightDecline(&steps);
    ASSERT_TRUE(Walk(steps));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
    ExpectOneCredit(Bookkeeping(), CoinCounters(), PlayLogs());
    const bool fourChoiceTurn = RivalTurnOnTheFourChoicePanel(PlayLogs());
    std::printf("the CPU's answer turns on the four-choice panel: %s; its overlay seen: %s\n",
                fourChoiceTurn ? "some" : "none this match", m_rivalCoverSeen ? "yes" : "no");
    if (fourChoiceTurn) {
        EXPECT_TRUE(m_rivalCoverSeen) << "the CPU answered on the four-choice panel: its overlay not seen";
    }
    ExpectEveryAvatarDressed(m_run.Log());
    EXPECT_EQ(Bookkeeping().cardWrite[0] + Bookkeeping().cardWrite[1], 0);
    // The start-up's and the game root's title managers both read the shipped title catalogue.
    EXPECT_EQ(m_run.Log().find("NickName init error from file."), std::string::npos) << m_run.Log();
    // Each VS of the store fight against the CPU passes its tutorial (shown or not), counted as
    // the store fight's, none as a CPU's.
    ASSERT_GT(StoreFightVses(), 0) << "the second VS's scores not read";
    SCOPED_TRACE("the VSes read off the boards: " + std::to_string(m_versusScores[0]) + "-" +
                 std::to_string(m_versusScores[1]) + ", " + std::to_string(m_secondVsScores[0]) + "-" +
                 std::to_string(m_secondVsScores[1]));
    ExpectExtraCounters({}, {ExtraCounterLine("CPU TUTORIAL", 0), ExtraCounterLine("SHOP TUTORIAL", StoreFightVses())});
}

// SIGTERM in the middle of the match: the program ends in order (its exit status, the boot
// marker every orderly end leaves, the store master stopped after it).
class RoadSignal : public Road {};

TEST_F(RoadSignal, SigtermDuringTheMatchEndsTheProgramInOrder)
{
    m_run.Start();
    std::vector<RoadStep> steps = Steps(kGuestStart);
    steps.insert(steps.end(), kMatch.begin(), MatchStep("against the CPU: the presentation") + 1);
    ASSERT_TRUE(Walk(steps));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
    struct stat st;
    EXPECT_EQ(stat((m_run.Root() + "/sysroot/tmp/toviboot/test").c_str(), &st), 0) << "no boot marker\n" << m_run.Log();
    EXPECT_NE(m_run.Log().find("wzfakemaster: stopped"), std::string::npos) << m_run.Log();
}

} // namespace
} // namespace roadkit
