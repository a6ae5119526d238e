// noticesdata.cpp -- the notices' banks: the sheets their layout rows name, the notice screen's
// sprites
#include "tools/devdata/noticesdata.h"

#include <cstdio>
#include <string>
#include <vector>

#include "tools/dds/ddswriter.h"
#include "tools/devdata/eventstagedata.h"
#include "tools/devdata/quizscreendata.h"
#include "tools/quizpack/quizpackwriter.h"

namespace wzdev {

namespace {

// Builds the notice screens' banks in a drive, and returns the text lines, touch areas and small
// pictures that go with them as development data. AddNoticeBanks is the way in for the banks: for
// each one it registers the sheets, then adds the sprite rows, with element places given where a
// screen needs one at a set spot. The remaining functions touch no drive and write no file; they
// return strings or bytes, and DevWeeklyFile joins several of those strings into one text. The
// progress screen's tab boxes serve both its sprites and its touch areas.
constexpr int32_t kClips = 4;

// The notice screen's sheets and sprites (every one a panel of places; the plate and the title
// white, the others panels of their own colours).
const QuizSpriteAnim kNoticeSprites[] = {
    {"info", "Wz_Info", "Info_plate", kClips, kQuizSpritePanel, kNoticePlateCell, 512.0f, 340.0f, 800.0f, 360.0f},
    {"info", "Wz_Info", "Info_title", kClips, kQuizSpritePanel, kNoticePlateCell, kNoticeTextX, kNoticeTextY, 760.0f,
     120.0f},
    {"info", "Wz_Info", "Info_Number", 3, kQuizSpritePanel, 2, 512.0f, 200.0f, 32.0f, 32.0f},
    {"info", "Wz_Info_Text", "Info_Text_Base", kClips, kQuizSpritePanel, 4, 512.0f, 384.0f, 800.0f, 600.0f},
    {"spfinal", "Wz_SpGenre_Final", "TotalResult_SpGenre_Base", kClips, kQuizSpritePanel, 5, 512.0f, 384.0f, 640.0f,
     400.0f},
    {"spfinal", "Wz_SpGenre_Final", "TotalResult_SpGanre_Number_0000_0", 7, kQuizSpritePanel, 6, 512.0f, 384.0f, 32.0f,
     32.0f},
    {"spfinal", "Wz_SpGenre_Final", "TotalResult_SpGanre_Number_000_00", 7, kQuizSpritePanel, 6, 512.0f, 384.0f, 32.0f,
     32.0f},
    {"spfinal", "Wz_SpGenre_Final", "TotalResult_SpGanre_Number_000000", 7, kQuizSpritePanel, 6, 512.0f, 384.0f, 32.0f,
     32.0f},
    {"v2_event_final", "Wzv2_Event_Final", "Wz_Event_Final_Base", kClips, kQuizSpritePanel, 7, 512.0f, 384.0f, 640.0f,
     400.0f},
    {"v2_event_final", "Wzv2_Event_Final", "Wz_Event_Final_AreaCount", 5, kQuizSpritePanel, 8, 512.0f, 384.0f, 32.0f,
     32.0f},
    {"v2_event_final", "Wzv2_Event_Final", "Wz_Event_Final_Winning", 6, kQuizSpritePanel, 8, 512.0f, 384.0f, 32.0f,
     32.0f},
    {"v2_event_final", "Wzv2_Event_Final", "Wz_Event_Final_Ranking", 6, kQuizSpritePanel, 8, 512.0f, 384.0f, 32.0f,
     32.0f},
};

// The picture break's frame (cell kBreakFrameCell, its element 73 where the picture stands) and its
// caption below it.
const QuizSpriteAnim kBreakSprites[] = {
    {"information_break", "Wzv2_InfoText_Round", "InfoText_Round_Frame", kClips, kQuizSpritePanel, kBreakFrameCell,
     kBreakPictureX, kBreakPictureY, kBreakFrameW, kBreakFrameH},
    {"information_break", "Wzv2_InfoText_Round", "InfoText_Round_Caption", kClips, kQuizSpritePanel, kBreakCaptionCell,
     kBreakPictureX, kBreakCaptionY, 400.0f, 60.0f},
};

// The information bar's back and bar (the text starts at the bar's element 24, left of its middle).
// The bar stands before the text: it is the message type's mark at the back's left end, clear of
// where the text runs.
const QuizSpriteAnim kBarSprites[] = {
    {"v2_infobar", "Wzv2_ZgZgNET_InformationBar", "ZgZgNET_Training_Quiz_BarBack", kClips, kQuizSpritePanel,
     kInfobarCell, 0.0f, 0.0f, 1000.0f, 40.0f},
    {"v2_infobar", "Wzv2_ZgZgNET_InformationBar", "ZgZgNET_Training_Quiz_Bar", kClips, kQuizSpritePanel, 0, -480.0f,
     0.0f, 32.0f, 32.0f},
};

// The special challenge's progress (sheets "Wzv2_SpecialGenre_Reports" and
// "Wzv2_1stInfo_SpecialGenre"): its panels where noticesdata.h places them, every one with the
// clips the screen plays (14); the boxes and markers stand at their roots' origin, moved by the
// screen (boxes) or their attachment (markers).
constexpr int32_t kProgressClips = 14;
// The animation's prefix and the name are joined as adjacent string literals, so name has to be a
// literal and not a variable.
#define PROGRESS(name, cell, x, y, w, h)                                                                               \
    {                                                                                                                  \
        "spchallenge_progress", "Wzv2_SpecialGenre_Reports", "SpecialGenre_Reports_" name, kProgressClips,             \
            kQuizSpritePanel, cell, x, y, w, h                                                                         \
    }
// Goal, centred at y 600 and 50 high, ends at 625, and Prize, centred at 680 and 60 high, starts
// at 650, which leaves 25 pixels between them. The two windows share one box and differ by cell.
// The tabs' boxes are also read by NoticesTouchGroups, so moving a tab through its constant moves
// its touch area along.
const QuizSpriteAnim kProgressSprites[] = {
    PROGRESS("Total", kProgressTotalCell, kProgressTotal.x, kProgressTotal.y, kProgressTotal.w, kProgressTotal.h),
    PROGRESS("Period", 11, 512.0f, 40.0f, 500.0f, 40.0f),
    PROGRESS("Points", 4, 800.0f, 150.0f, 300.0f, 80.0f),
    PROGRESS("Date", 5, 930.0f, 40.0f, 150.0f, 40.0f),
    PROGRESS("Rate", 6, 800.0f, 230.0f, 200.0f, 40.0f),
    PROGRESS("Emblem", 8, 440.0f, 110.0f, 50.0f, 50.0f),
    PROGRESS("Goal", 9, 700.0f, 600.0f, 440.0f, 50.0f),
    PROGRESS("Graph", kProgressGraphCell, kProgressGraph.x, kProgressGraph.y, kProgressGraph.w, kProgressGraph.h),
    PROGRESS("Prize", 7, 700.0f, 680.0f, 440.0f, 60.0f),
    PROGRESS("Player", 10, 0.0f, 0.0f, 40.0f, 30.0f),
    PROGRESS("Border", 3, 0.0f, 0.0f, 30.0f, 24.0f),
    PROGRESS("Badge", 2, 80.0f, 40.0f, 100.0f, 40.0f),
    PROGRESS("League", 0, 0.0f, 0.0f, 30.0f, 30.0f),
    PROGRESS("BonusTab", 12, kProgressBonusTab.x, kProgressBonusTab.y, kProgressBonusTab.w, kProgressBonusTab.h),
    PROGRESS("RuleTab", 12, kProgressRuleTab.x, kProgressRuleTab.y, kProgressRuleTab.w, kProgressRuleTab.h),
    PROGRESS("BonusWindow", 10, 512.0f, 400.0f, 640.0f, 360.0f),
    PROGRESS("RuleWindow", 11, 512.0f, 400.0f, 640.0f, 360.0f),
    PROGRESS("Box", kProgressBoxCell, 0.0f, 0.0f, kProgressBoxW, kProgressBoxH),
};
#undef PROGRESS
// Kept out of the table above because PROGRESS fixes the other sheet and prefix. Its box covers x
// 162 to 862 and y 159 to 609.
const QuizSpriteAnim kProgressRuleWindow = {"spchallenge_progress",
                                            "Wzv2_1stInfo_SpecialGenre",
                                            "SpecialGenre_1stInfo",
                                            kProgressClips,
                                            kQuizSpritePanel,
                                            10,
                                            512.0f,
                                            384.0f,
                                            700.0f,
                                            450.0f};

// The keys in elementPlaces are full animation names, including the prefix that PROGRESS adds; a
// place stored under the short name would not belong to any of these rows.
void AddProgressBank(wzbank::Drive* drive)
{
    AddQuizSheet(drive, "spchallenge_progress", "Wzv2_SpecialGenre_Reports");
    AddQuizSheet(drive, "spchallenge_progress", "Wzv2_1stInfo_SpecialGenre");
    QuizBankOptions places;
    auto& total = places.elementPlaces["SpecialGenre_Reports_Total"];
    // Places count from the panel's root, so the panel's centre is taken off a window position.
    // Adding the centre back gives kProgressBoxX and kProgressBoxY again, wherever the panel is
    // moved.
    total[82] = {kProgressBoxX - kProgressTotal.x, kProgressBoxY - kProgressTotal.y};
    total[81] = {0.0f, 40.0f};
    auto& graph = places.elementPlaces["SpecialGenre_Reports_Graph"];
    graph[3] = {0.0f, 0.0f};
    // Elements 18, 22 and 20 form one row 70 below the graph's centre, at -200, -50 and 150 from
    // left to right. The result screen's graph uses 23, 21 and 19 for the same three offsets, so
    // the numbers cannot be shared.
    graph[18] = {-200.0f, 70.0f};
    graph[20] = {150.0f, 70.0f};
    graph[22] = {-50.0f, 70.0f};
    // A zero place is a real setting: it puts the element on the panel's centre instead of the
    // spot a panel gives that element by default.
    places.elementPlaces["SpecialGenre_Reports_Prize"][2] = {0.0f, 0.0f};
    places.elementPlaces["SpecialGenre_Reports_Badge"][4] = {30.0f, 0.0f};
    places.elementPlaces["SpecialGenre_Reports_BonusWindow"][37] = {0.0f, 0.0f};
    AddQuizSprites(drive, kProgressSprites, sizeof kProgressSprites / sizeof kProgressSprites[0], places);
    AddQuizSprites(drive, &kProgressRuleWindow, 1);
}

// The special challenge's final result (sheet "Wzv2_SpecialGenre_Kekka"): the frame over the
// middle, the graph panel, the placing, rate and total panels and the prize panel above them.
#define RESULT(name, cell, x, y, w, h)                                                                                 \
    {                                                                                                                  \
        "spchallenge_result", "Wzv2_SpecialGenre_Kekka", "SpecialGenre_Kekka_" name, kProgressClips, kQuizSpritePanel, \
            cell, x, y, w, h                                                                                           \
    }
// Placing and Rate stand 212 pixels either side of the window's middle, at 300 and 724. Rate ends
// at y 270 and Total starts at 290. Player and Border repeat the cells and sizes of the progress
// screen's markers.
const QuizSpriteAnim kResultSprites[] = {
    RESULT("Frame", kResultFrameCell, kResultFrame.x, kResultFrame.y, kResultFrame.w, kResultFrame.h),
    RESULT("Graph", kProgressGraphCell, kResultGraph.x, kResultGraph.y, kResultGraph.w, kResultGraph.h),
    RESULT("Player", 10, 0.0f, 0.0f, 40.0f, 30.0f),
    RESULT("Border", 3, 0.0f, 0.0f, 30.0f, 24.0f),
    RESULT("Placing", 4, 300.0f, 250.0f, 240.0f, 60.0f),
    RESULT("Rate", 6, 724.0f, 250.0f, 200.0f, 40.0f),
    RESULT("Total", 5, 724.0f, 310.0f, 200.0f, 40.0f),
    RESULT("Prize", kResultPrizeCell, kResultPrize.x, kResultPrize.y, kResultPrize.w, kResultPrize.h),
};
#undef RESULT

void AddResultBank(wzbank::Drive* drive)
{
    AddQuizSheet(drive, "spchallenge_result", "Wzv2_SpecialGenre_Kekka");
    QuizBankOptions places;
    // This constant goes in without subtracting the frame's centre, so it is an offset from the
    // frame and not a height in the window.
    places.elementPlaces["SpecialGenre_Kekka_Frame"][67] = {0.0f, kFinalResultBannerY};
    auto& graph = places.elementPlaces["SpecialGenre_Kekka_Graph"];
    graph[3] = {0.0f, 0.0f};
    graph[19] = {150.0f, 70.0f};
    graph[21] = {-50.0f, 70.0f};
    graph[23] = {-200.0f, 70.0f};
    AddQuizSprites(drive, kResultSprites, sizeof kResultSprites / sizeof kResultSprites[0], places);
}

} // namespace

void AddNoticeBanks(wzbank::Drive* drive)
{
    AddProgressBank(drive);
    AddResultBank(drive);
    // The special challenge's announcement: a panel, its name and description in its upper half.
    AddQuizSheet(drive, "spchallenge_announce", "Wzv2_SpecialGenre_Info");
    QuizSpriteAnim announce = {"spchallenge_announce",
                               "Wzv2_SpecialGenre_Info",
                               "SpecialGenre_Info",
                               11,
                               kQuizSpritePanel,
                               kAnnounceCell,
                               512.0f,
                               384.0f,
                               800.0f,
                               400.0f};
    // Elements 87 and 88 are placed below, beyond the highest element placed on the other panels
    // here, 82, so the number of places is set to take them in.
    announce.places = 92;
    QuizBankOptions places;
    // 512 and 384 repeat the centre given to announce above; if the panel moves, these must change
    // with it or the name and description shift by the same amount.
    places.elementPlaces["SpecialGenre_Info"][87] = {kAnnounceNameX - 512.0f, kAnnounceNameY - 384.0f};
    places.elementPlaces["SpecialGenre_Info"][88] = {kAnnounceTextX - 512.0f, kAnnounceTextY - 384.0f};
    AddQuizSprites(drive, &announce, 1, places);
    AddQuizSheet(drive, "information_break", "Wzv2_InfoText_Round");
    QuizBankOptions picture;
    picture.elementPlaces["InfoText_Round_Frame"][73] = {0.0f, 0.0f};
    AddQuizSprites(drive, kBreakSprites, sizeof kBreakSprites / sizeof kBreakSprites[0], picture);
    // The back, 1000 wide around 0, begins at -500; the mark, 32 wide around -480, covers -496 to
    // -464, which leaves 4 pixels at the left end.
    AddQuizSheet(drive, "v2_infobar", "Wzv2_ZgZgNET_InformationBar");
    QuizBankOptions bar;
    bar.elementPlaces["ZgZgNET_Training_Quiz_Bar"][24] = {kInfobarTextX, 0.0f};
    AddQuizSprites(drive, kBarSprites, sizeof kBarSprites / sizeof kBarSprites[0], bar);
    // Several rows name the same sheet, so this loop registers a bank and sheet pair repeatedly
    // (Wz_Info three times) and relies on AddQuizSheet accepting that.
    for (const QuizSpriteAnim& a : kNoticeSprites) {
        AddQuizSheet(drive, a.bank, a.sheet);
    }
    AddQuizSprites(drive, kNoticeSprites, sizeof kNoticeSprites / sizeof kNoticeSprites[0]);
}

std::string DevChallengeStore()
{
    std::string line = "challenge 101 1 100 900 2 10 400";
    for (int32_t s = 0; s < 200; ++s) {
        // The 200 values rise and fall by 3 a step: 5 at s 0, 62 at 19, the peak of 65 at 20, 5
        // again at 40, then 0 from 41 on.
        line += " " + std::to_string(s <= 40 ? 5 + (s < 20 ? s : 40 - s) * 3 : 0);
    }
    return line + "\n";
}

std::string DevChallengeResult(uint32_t accessCode)
{
    char line[96];
    // The code is written in hexadecimal here but in decimal by DevEventResult, so 255 appears as
    // 0xFF in this line and as 255 in the other. The longest line, with eight hex digits, is 47
    // characters and fits the buffer.
    snprintf(line, sizeof line, "challengeresult 0x%X 1 850 41 1200 90 60\n", unsigned(accessCode));
    return line;
}

// Nothing is put between the joined parts, so a part has to end its own last line. Both results
// use the same access code and so belong to one card.
std::string DevWeeklyFile()
{
    return "# the development store's closed weeks, special challenges and events "
           "(hostsim/master/fakeweekly.h)\n" +
           DevChallengeStore() + DevChallengeResult(kDevCardAccessCode) + DevEventFloorsStore() +
           DevEventResult(kDevCardAccessCode);
}

std::vector<QuizPack::TouchGroup> NoticesTouchGroups()
{
    // Turns a centre and size into inclusive edges. A box centred at 100 and 40 wide gives 80 to
    // 119, which is 40 pixels; without the -1, two boxes that touch would share a column or row.
    const auto rect = [](const char* name, const ProgressBox& b) {
        return QuizPack::TouchRect{name,
                                   0,
                                   0,
                                   int32_t(b.x - b.w / 2),
                                   int32_t(b.y - b.h / 2),
                                   int32_t(b.x + b.w / 2) - 1,
                                   int32_t(b.y + b.h / 2) - 1};
    };
    return {{"gameresult/spchallenge_progress", {rect("BONUS", kProgressBonusTab), rect("RULE", kProgressRuleTab)}}};
}

std::vector<uint8_t> DevEventPictureFile() { return DdsWriteSolid(16, 16, {kDevEventPictureColour}); }

std::vector<uint8_t> DevEventStagePictureFile() { return DdsWriteSolid(16, 16, {kDevEventStagePictureColour}); }

std::string DevEventResult(uint32_t accessCode)
{
    return "eventresult " + std::to_string(accessCode) + " " + std::to_string(kDevPastEventId) + " " +
           std::to_string(kDevEventResultFloor) + " 380 " + std::to_string(kDevEventResultRank) + " 1200 30 10\n";
}

std::vector<uint8_t> ChallengeBannerFile()
{
    QuizPack::PackWriter w;
    // Pictures are added in the order of the colour list, so a picture's position in the pack
    // equals its colour's index.
    for (const uint32_t c : kChallengeBannerColours) {
        w.AddStored(DdsWriteSolid(16, 16, {c}));
    }
    return w.Build();
}

} // namespace wzdev
