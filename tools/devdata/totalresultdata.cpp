// totalresultdata.cpp -- the event total result's, the pro-ranking challenge's and the short total
// result's banks: one sheet per chart, an animation per part
#include "tools/devdata/totalresultdata.h"

#include <string>
#include <vector>

namespace wzdev {

namespace {

// Builds the banks of three total-result screens from one table of sheets and part names. Each
// part starts as the same plain panel in the middle of the window; the event bank's parts then
// take their own places, and the short result's page buttons their own cell and size. Anchors and
// digit plates are set in options keyed by part name, and since two banks share part names, each
// bank gets its own copy of the caller's options. The pagers' touch groups come from the same
// table of places as the buttons' anchors, so picture and touch area move together.
struct Sheet {
    const char* bank;
    const char* sheet;
    std::vector<const char*> anims;
};

// The bank names are compared again in AddTotalResultBanks to choose options and places, so a
// renamed bank must be renamed there too; otherwise it falls to the event result's options.
const Sheet kSheets[] = {
    {"v2_event_totalresult",
     "Wzv2_Event_TotalResult",
     {"Event_TotalResult_Window", "Event_TotalResult_Grade", "Event_TotalResult_Gold_Total",
      "Event_TotalResult_QuizPower_Total", "Event_TotalResult_Get_QuizPower", "Event_TotalResult_Get_Gold",
      "Event_TotalResult_Ev_Floor", "Event_TotalResult_Ev_WinCount", "Event_TotalResult_Ev_WinParcent",
      "Event_TotalResult_Ev_Ranking", "Event_TotalResult_EvTotal_Floor", "Event_TotalResult_EvTotal_WinCount",
      "Event_TotalResult_EvTotal_WinParcent", "Event_TotalResult_BonusChance_Window"}},
    {"proranking_challenge",
     "Wzv3_Event_ProRanking_TotalResult",
     {"Event_TotalResult_Window", "Event_TotalResult_Grade", "Event_TotalResult_QuizPower_Total",
      "Event_TotalResult_Get_QuizPower", "Event_TotalResult_Ev_Floor", "Event_TotalResult_Ev_WinCount",
      "Event_TotalResult_Ev_WinParcent", "Event_TotalResult_Ev_Ranking", "Event_TotalResult_EvTotal_Floor",
      "Event_TotalResult_EvTotal_WinCount", "Event_TotalResult_EvTotal_WinParcent"}},
    {"totalresult_st",
     "Wzv3_TotalResult_Short",
     {"TotalResult_Short_Window", "TotalResult_Short_AnswerRank", "TotalResult_Short_Gold_Total",
      "TotalResult_Short_QuizPower_Total", "TotalResult_Short_Get_Gold", "TotalResult_Short_Get_QuizPower",
      "TotalResult_Short_Order", "TotalResult_Short_LeagueMaster", "TotalResult_Short_League_Icon",
      "TotalResult_Short_League_Yosou", "TotalResult_Short_Frame_Item", "TotalResult_Short_Frame_Title",
      "TotalResult_Short_Frame_Weekly", "TotalResult_Short_Frame_League", "TotalResult_Short_Button_Scroll_Up",
      "TotalResult_Short_Button_Scroll_Down"}},
};

// Clips 0-15: a figure's digit clips start at 3, which leaves 13, one for each element
// AddEventFigurePlates lays out.
constexpr int32_t kClips = 16;

// The event total result's own places: the window in the middle, the grade above the figures, the
// figures one under the other in their digits (grounds of no digit's cell), the bonus amounts and
// the bonus chance's window small at the window's right edge.
struct Place {
    // Has to be spelt as in kSheets: a part with no matching name here keeps the default panel,
    // without an error.
    const char* name;
    float x, y, w, h;
    int32_t cell;
    QuizSpriteKind kind;
};
constexpr float kFigureW = kEventTotalFigureW, kFigureH = 36.0f;
// Used for the event bank only, though the pro-ranking bank has parts of the same names. The
// figures share one x, which AddEventFigurePlates counts on when it turns screen places into
// offsets.
constexpr Place kEventResultPlaces[] = {
    {"Event_TotalResult_Window", 512, 384, kEventTotalResultW, kEventTotalResultH, kEventTotalResultCell,
     kQuizSpritePanel},
    {"Event_TotalResult_Grade", 512, 130, 300, 40, 14, kQuizSpritePanel},
    {"Event_TotalResult_Gold_Total", kEventTotalResultFigureX, 200, kFigureW, kFigureH, kEventTotalFigureCell,
     kQuizSpriteClipDigits},
    {"Event_TotalResult_QuizPower_Total", kEventTotalResultFigureX, 200, kFigureW, kFigureH, kEventTotalFigureCell,
     kQuizSpriteClipDigits},
    {"Event_TotalResult_Get_QuizPower", 760, 200, 80, 30, 15, kQuizSpritePanel},
    {"Event_TotalResult_Get_Gold", 760, 240, 80, 30, 15, kQuizSpritePanel},
    {"Event_TotalResult_Ev_Floor", kEventTotalResultFigureX, kEventTotalFloorY, kFigureW, kFigureH,
     kEventTotalFigureCell, kQuizSpriteClipDigits},
    {"Event_TotalResult_Ev_WinCount", kEventTotalResultFigureX, kEventTotalWinsY, kFigureW, kFigureH,
     kEventTotalFigureCell, kQuizSpriteClipDigits},
    {"Event_TotalResult_Ev_WinParcent", kEventTotalResultFigureX, kEventTotalWinRateY, kFigureW, kFigureH,
     kEventTotalFigureCell, kQuizSpriteClipDigits},
    {"Event_TotalResult_Ev_Ranking", kEventTotalResultFigureX, 410, kFigureW, kFigureH, kEventTotalFigureCell,
     kQuizSpriteClipDigits},
    {"Event_TotalResult_EvTotal_Floor", kEventTotalResultFigureX, kEventTotalSeasonFloorY, kFigureW, kFigureH,
     kEventTotalFigureCell, kQuizSpriteClipDigits},
    {"Event_TotalResult_EvTotal_WinCount", kEventTotalResultFigureX, 520, kFigureW, kFigureH, kEventTotalFigureCell,
     kQuizSpriteClipDigits},
    {"Event_TotalResult_EvTotal_WinParcent", kEventTotalResultFigureX, 570, kFigureW, kFigureH, kEventTotalFigureCell,
     kQuizSpriteClipDigits},
    {"Event_TotalResult_BonusChance_Window", 760, 600, 120, 60, 15, kQuizSpritePanel},
};

// The event total result's figures: the places of each one's number (its value clips' places
// follow them).
struct FigurePlaces {
    const char* name;
    // Counts the number's own digits; the rest of the 13 elements go to the value clips, so the
    // gold total's 10 leave three.
    int32_t places;
};
constexpr FigurePlaces kEventFigurePlaces[] = {
    {"Event_TotalResult_Gold_Total", 10},       {"Event_TotalResult_QuizPower_Total", 6},
    {"Event_TotalResult_Ev_Floor", 3},          {"Event_TotalResult_Ev_WinCount", 4},
    {"Event_TotalResult_Ev_WinParcent", 5},     {"Event_TotalResult_Ev_Ranking", 5},
    {"Event_TotalResult_EvTotal_Floor", 5},     {"Event_TotalResult_EvTotal_WinCount", 5},
    {"Event_TotalResult_EvTotal_WinParcent", 5}};

// A figure's digit plates: its elements 1-13 (clips 3-15) right to left from the ones, a place's
// gap after the number's places.
void AddEventFigurePlates(QuizBankOptions* o, const FigurePlaces& f)
{
    if (!CaptionFontSet()) {
        return; // the screen kit's tests read the cells
    }
    AddDigitPlates(o, f.name, EventTotalFigurePlates(13));
    for (int32_t e = 1; e <= 13; ++e) {
        // With 3 places, elements 1-3 take places 0-2 and element 4 takes place 4, so place 3
        // stays empty between the number and its value clips.
        const int32_t place = e <= f.places ? e - 1 : e;
        // An offset from the figure's middle: the ones stand at 620 - 512 = 108 and each further
        // place takes off 20, so element 4 of a 3-place figure stands at 108 - 80 = 28.
        o->elementPlaces[f.name][e] = {
            kEventTotalFigureOnesX - kEventTotalResultFigureX - kEventTotalFigureStep * float(place), 0.0f};
    }
}

} // namespace

void AddTotalResultBanks(wzbank::Drive* drive, const QuizBankOptions& givenOptions)
{
    // The short result's window: its mark, its power line (element 79) and border line (80).
    QuizBankOptions shortOptions = givenOptions;
    const ResultPageMark& m = kTotalResultShortMark;
    shortOptions.marks.emplace(m.anim, QuizBankOptions::Mark{m.cell, m.x, m.y, kResultExpMarkW, kResultExpMarkH});
    // (Screen places: the screen prints at the elements' values as they are.)
    shortOptions.anchors[m.anim][79] = {512.0f, kTotalResultShortPowerY};
    shortOptions.anchors[m.anim][80] = {512.0f, kTotalResultShortBorderY};
    // The page buttons' elements, and the buttons in their cells.
    for (int32_t k = 0; k < 4; ++k) {
        // Element 67 gets place 0 and element 70 place 3, the order ShortPagerTouchGroups relies
        // on too: the prizes' up and down, then the titles'.
        shortOptions.anchors[m.anim][kShortPagerFirstElement + k] = {kShortPagerPlaces[k].x, kShortPagerPlaces[k].y};
    }
    // The pro-ranking panel's window: its bonus labels (element 22), power line (30), border line (31).
    QuizBankOptions challengeOptions = givenOptions;
    challengeOptions.anchors["Event_TotalResult_Window"][22] = {kProRankingLineX, kProRankingBonusLabelY};
    challengeOptions.anchors["Event_TotalResult_Window"][30] = {kProRankingLineX, kProRankingPowerY};
    challengeOptions.anchors["Event_TotalResult_Window"][31] = {kProRankingLineX, kProRankingBorderY};
    QuizBankOptions eventOptions = givenOptions;
    // Done before the loop over the sheets, because the plates must be in the options when
    // AddQuizSprites gets them.
    for (const FigurePlaces& f : kEventFigurePlaces) {
        AddEventFigurePlates(&eventOptions, f);
    }
    for (const Sheet& s : kSheets) {
        const std::string bank = s.bank;
        // Refers to one of the three local copies without copying it again.
        const QuizBankOptions& options = bank == "totalresult_st"         ? shortOptions
                                         : bank == "proranking_challenge" ? challengeOptions
                                                                          : eventOptions;
        AddQuizSheet(drive, s.bank, s.sheet);
        std::vector<QuizSpriteAnim> anims;
        // Without this test the pro-ranking parts would take the event result's places, as their
        // names match.
        const bool placed = std::string(s.bank) == "v2_event_totalresult";
        for (const char* name : s.anims) {
            // The starting panel; the steps below overwrite it whole where the part has a place of
            // its own or is a page button.
            QuizSpriteAnim a{s.bank, s.sheet, name,   kClips, kQuizSpritePanel, kEventTotalResultCell,
                             512.0f, 384.0f,  320.0f, 240.0f};
            for (const Place& p : kEventResultPlaces) {
                if (placed && std::string(p.name) == name) {
                    a = {s.bank, s.sheet, name, kClips, p.kind, p.cell, p.x, p.y, p.w, p.h};
                }
            }
            // Comes after the default because it writes only for a page button's name, so its
            // result needs no check here.
            ShortPagerAnim(s.bank, s.sheet, name, &a);
            anims.push_back(a);
        }
        AddQuizSprites(drive, anims.data(), anims.size(), options);
    }
}

// Fills a and returns true for a page button's name; for another name it returns false with a
// untouched. The position is 0, 0 since the window's elements 67-70 carry the screen place.
bool ShortPagerAnim(const char* bank, const char* sheet, const char* name, QuizSpriteAnim* a)
{
    const std::string anim = name;
    if (anim.rfind("TotalResult_Short_Button_Scroll_", 0) != 0) {
        return false;
    }
    // The last letter decides: "Up" ends in p, and any other ending, such as that of "Down", takes
    // the down cell.
    const int32_t cell = anim.back() == 'p' ? kShortPagerUpCell : kShortPagerDownCell;
    *a = {bank, sheet, name, kClips, kQuizSpritePanel, cell, 0.0f, 0.0f, kShortPagerW, kShortPagerH};
    return true;
}

std::vector<QuizPack::TouchGroup> ShortPagerTouchGroups()
{
    const auto rect = [](int32_t k) {
        const ShortPagerPlace& p = kShortPagerPlaces[k];
        // Place 0 at (760, 180) gives left 760 - 24 = 736 and top 180 - 16 = 164; the far edges
        // belong to the area, hence the - 1 below: right 783, bottom 195.
        const int32_t left = int32_t(p.x - kShortPagerW / 2), top = int32_t(p.y - kShortPagerH / 2);
        return QuizPack::TouchRect{
            "SCRBTN", uint32_t(k % 2), 0, left, top, left + int32_t(kShortPagerW) - 1, top + int32_t(kShortPagerH) - 1};
    };
    // Both groups use ids 0 and 1 (k % 2), so the group's name tells the prizes' pager from the
    // titles'.
    return {{"gameresult_easy/item_scrbtn", {rect(0), rect(1)}}, {"gameresult_easy/title_scrbtn", {rect(2), rect(3)}}};
}

} // namespace wzdev
