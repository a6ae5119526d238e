// road_titles_display_test.cpp -- what the card-in presents a card with a record: the first-win
// title, the VIP card, the team plate, the ranking costume replaced and the event closed to a winner,
// then the team member's national play on the test menu's extra counters (RoadTitles)
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "hostsim/sim_icreader.h"
#include "player/iccarddata.h"
#include "program/roads/roadkit_testing.h"
#include "program/windowcells_testing.h"
#include "program/windowtext_testing.h"
#include "testing/cabinetkit.h"
#include "tools/devdata/entrydata.h"
#include "tools/devdata/nameplatedata.h"
#include "tools/devdata/quizscreendata.h"
#include "tools/devdata/vipcardparams.h"

namespace roadkit {
namespace {

// ---- titles: a card whose player has won once gets the catalogue's first-win title (401, "初優勝",
// tools/devdata/title35.ini) at the card-in, before the notice screen: the title get screen's
// message and the title's plate are read off the window, then the notice of the day follows; the
// title bars the card from the development event

// The card "titled": the road card's image with one first place in its play record.
constexpr size_t kFirstPlacesAt = offsetof(CICCardData, m_PlayData) + offsetof(PlayData, ResultNum) + 3 * 2;
// The first-win title's name on its plate: "初優勝"
constexpr char kFirstWinTitle[] = "\x8f\x89\x97\x44\x8f\x9f";
bool TitleGetMessage(const Frame& f)
{
    return CellPixels(f, kTitleGetBoard, wzdev::kNickNameGetBoardCell) > 60000 &&
           FindText(Inverted(f), kTitleGetMessage, nullptr, kTitleGetBoard);
}

// The card's other titles, as the stand-in store's title list answers them (1001-1019 of
// tools/devdata/title35_etc1.ini, none earned by play, one each in the count): with the first-win
// title the count reaches the development parameters' first VIP card (tools/devdata/vipcardparams.h).
constexpr uint32_t kTitledAccessCode = 0x01020307u;
// Its card was last placed 20th nationally; the store now places it 3rd (the ranking costume replaced).
constexpr uint32_t kTitledLastPosition = 20, kTitledNationalPosition = 3;
constexpr int32_t kTitledOtherTitles = wzdev::kDevVipCardRows[0][1] - 1;
// Its player is a member of the mobile site in a team: the store's mobile answer (its cards file,
// hostsim/master/fakecards.h) names the team, its emblem 187 (which the plates show as 72) and frame 3.
constexpr char kTitledTeamName[] = "DEVTEAM";
constexpr int32_t kTitledEmblem = 187, kTitledEmblemShown = 72, kTitledEmblemFrame = 3;

void WriteTitledRecords(const std::string& dir)
{
    std::string text = OwnedTitlesLine(kTitledAccessCode, kTitledOtherTitles);
    text += "mobile " + std::to_string(kTitledAccessCode) + " 7 42 " + std::to_string(kTitledEmblem) + " " +
            std::to_string(kTitledEmblemFrame) + " " + kTitledTeamName + "\n";
    // The store's national ranking places the card in the top ten (its card was last in the top fifty).
    text += "ranking " + std::to_string(kTitledAccessCode) + " 16 0 " + std::to_string(kTitledNationalPosition) +
            " # national\n";
    WriteCardsFile(dir, text);
}

// The mode select's own plate (the standard plate at the base the screen gives it, (122, 596)) with
// the team: the emblem's picture on its frame's at the plate's top left, and on the line below the
// player's name the label "チーム" and the team's name in its brackets, black on the plate's blue
// at the plate's text sizes for them (11 and 14; nameplatedata.h). Strokes this thin darken the
// blue by a sixth or more, and the printer's glyphs of 14 are found a little taller and narrower,
// so a few sizes around it are tried.
constexpr float kModeSelectPlateX = 122.0f, kModeSelectPlateY = 596.0f;
bool OwnPlateTeam(Road&, const Frame& f)
{
    const int ex = int(kModeSelectPlateX + wzdev::kNamePlateEmblemX);
    const int ey = int(kModeSelectPlateY + wzdev::kNamePlateEmblemY);
    const wztest::Box emblem = {ex - 12, ey - 5, ex + 12, ey + 5};
    const wztest::Box frameLeft = {ex - 28, ey - 4, ex - 23, ey + 4};
    if (wztest::ColourPixels(f, emblem, wzdev::NamePlateEmblemColour(kTitledEmblemShown) & 0xFFFFFFu) <
            25 * 11 * 3 / 4 ||
        wztest::ColourPixels(f, frameLeft, wzdev::NamePlateFrameColour(kTitledEmblemFrame) & 0xFFFFFFu) <
            6 * 9 * 3 / 4) {
        return false;
    }
    const int ty = int(kModeSelectPlateY + wzdev::kNamePlateTeamY);
    const wztest::Box line = {int(kModeSelectPlateX) - 118, ty - 12, int(kModeSelectPlateX) + 118, ty + 12};
    const uint32_t cutoff = (wzdev::QuizCellColour(12) & 0xFFu) * 5 / 6;
    Frame strokes = f;
    for (size_t i = 0; i < strokes.px.size(); ++i) {
        const int x = int(i % wztest::kWindowWidth), y = int(i / wztest::kWindowWidth);
        strokes.px[i] = line.Has(x, y) && (f.px[i] & 0xFFu) < cutoff ? 0x00FFFFFFu : 0u;
    }
    const auto found = [&](const std::string& text, float x, float size) {
        const wztest::Box near = {int(kModeSelectPlateX + x) - 60, ty - 12, int(kModeSelectPlateX + x) + 60, ty + 12};
        for (float s : {size, size + 0.5f, size + 1.0f}) {
            for (float narrow : {0.9f, 0.95f, 1.0f}) {
                if (FindText(strokes, text, nullptr, near, s / 32.0f, s * narrow / 32.0f)) {
                    return true;
                }
            }
        }
        return false;
    };
    return found("チーム", wzdev::kNamePlateTeamLabelX, 11.0f) &&
           found(kTitledTeamName, wzdev::kNamePlateTeamNameX, 14.0f);
}

// The development event bars a player who has won (its first-win title): the mode select shows the
// card its event off and, below the event's button, the note that it may not enter, its words on its
// plate (tools/devdata/entrydata.h) 98 pixels below the note's place.
bool EventNote(Road&, const Frame& f)
{
    const wzdev::EntryBox& at = wzdev::kModeSelectEventNote;
    return PlateState(f, SpriteBox(at.x, at.y + 98.0f, at.w, at.h, 2), wzdev::kModeSelectEventNoteGround,
                      wzdev::kModeSelectEventNoteWords, wzdev::kModeSelectLockedScale) == kButtonOn;
}

class RoadTitles : public Road {};

// ---- the ranking costume replaced: a card last placed in the top fifty (its card's last
// position) whose national position now is in the top ten: the window shows the top fifty's
// costume (tools/devdata/costume35.ini: "ランカー服") on its left as the one the top ten's replaces,
// on its right (the development catalogue has no top ten's costume: its name is empty)
bool ReplacedCostumeName(const Frame& f)
{
    const int left = int(wzdev::kItemGetPairLeftX), right = int(wzdev::kItemGetPairRightX);
    const int y = int(wzdev::kItemGetNameY);
    const Frame strokes = DarkStrokes(f);
    return Covers(f, SpriteBox(512, 200, 700, 80, 8), 4, 70) &&
           FindText(strokes, "【ランカー服】", nullptr, {left - 200, y - 40, left + 200, y + 40}) &&
           FindText(strokes, "【】", nullptr, {right - 100, y - 40, right + 100, y + 40});
}

TEST_F(RoadTitles, ACardPlayersFirstWinTitleIsPresentedAtTheCardIn)
{
    WriteTitledRecords(m_run.Root() + "/sysroot/var/lib/hostsim/master");
    OnCards([] {
        ASSERT_TRUE(SimIcCard_Make("titled", 0x57A10005u, 0x36, kTitledAccessCode));
        std::vector<uint8_t> image = wztest::CardImage(kCardName, kCardPlays);
        image[kFirstPlacesAt] = 1;
        std::memcpy(&image[kLastRankingAt], &kTitledLastPosition, sizeof kTitledLastPosition);
        SimIcCard_SetData("titled", 0, wztest::CardBlock(image));
    });
    m_cardPlayer = true;
    m_run.Start({}, {{"WZ_CARD", "titled"}});
    std::vector<RoadStep> steps(kCardStart.begin(), kCardStart.end() - 1); // up to the card mode's player
    // The card's reading, its server data and the banks of the screen: 1940 frames here.
    steps.push_back({"decided with the card: the title get screen and its message", 6000, DecideCard,
                     [](Road&, const Frame& f) { return TitleGetMessage(f); }});
    steps.push_back({"the first-win title revealed on its plate", 600, nullptr,
                     [](Road&, const Frame& f) { return TitleGetMessage(f) && TitleGetPlate(f); }});
    // The title's wait of ten seconds; the count has reached a VIP card: the card, then the notice
    // screen, the ranking costume and the mode select.
    steps.push_back({"the twentieth title's VIP card: the count, the days and the bonus", 1800, nullptr,
                     [](Road&, const Frame& f) { return TitleCountVipCard(f, kTitledOtherTitles + 1); }});
    steps.push_back({kNoticeStep, 2400, nullptr, NoticePage});
    steps.push_back({"the ranking costume replaced: the top fifty's costume on the window's left, the new one's right",
                     3000, nullptr, [](Road&, const Frame& f) { return ReplacedCostumeName(f); }});
    m_eventBarred = true;
    steps.push_back(kModeSelect);
    steps.push_back({"the mode select's own plate: its team's emblem and name", 600, nullptr, OwnPlateTeam});
    steps.push_back({"the event closed to a winner: its note below its button", 300, nullptr, EventNote});
    // The team's member plays the national mode: counted on the extra counters' first page.
    steps.push_back(kModeSelectNational);
    steps.push_back({"decided: the special challenge question", 900, ClickModeSelectDecide, SpGenreQuestion});
    steps.push_back({"not taken: the training scene", 1800, DeclineChallenge, TrainingScene});
    ASSERT_TRUE(Walk(steps));
    ASSERT_TRUE(m_run.RunFrames(180)); // the bookkeeping's next write (every two seconds)
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
    ExpectExtraCounters({ExtraCounterLine("TEAM PLAY", 1), ExtraCounterLine("TEAM EVENT PLAY", 0)}, {});
}

} // namespace
} // namespace roadkit
