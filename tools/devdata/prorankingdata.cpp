// prorankingdata.cpp -- the weekly pro ranking's banks, one sheet per chart and an animation per part
#include "tools/devdata/prorankingdata.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace wzdev {

namespace {

struct Sheet {
    const char* bank;
    const char* sheet;
    std::vector<const char*> anims;
};

const Sheet kSheets[] = {
    {"proranking_result",
     "Wzv3_Weekly_ProRanking",
     {"Wzv3_Weekly_ProRanking", "Wzv3_Total_Counter", "Wzv3_Balloon_Player", "Wzv3_Balloon_top20", "Wzv3_Balloon_top60",
      "Wzv3_Balloon_SP01", "Wzv3_Ranking_Gauge_Computing", "Wzv3_Ranking_Gauge_NW", "Wzv3_Ranking_Score_Plate",
      "Wzv3_Ranking_Bonus_Baloon", "Wzv3_Ranking_Gauge_NWGauge_Flash_Flex", "Wzv3_Ranking_Gauge_NWGauge_Flash",
      "Wzv3_Ranking_Gauge_Top_Low", "Wzv3_Doubles_Bonus_01"}},
    {"proranking_weeklyresult",
     "Wzv3_Weekly_ProRanking_Info",
     {"Wzv3_WPR_Result_Info_Window", "Wzv3_WPRRI_Total_Counter", "Wzv3_WPRRI_Rank_Counter", "Wzv3_RI_Balloon_player",
      "Wzv3_RI_Balloon_top20", "Wzv3_RI_Balloon_top60", "Wzv3_Bonus_Message_01", "Wzv3_Bonus_Message_02",
      "Wzv3_Bonus_Message_03"}},
    {"proranking_explain", "Wzv3_Weekly_ProRanking_Ex", {"Wzv3_Weekly_ProRanking_Ex_Window"}},
    {"proranking_license", "Wzv3_ProRanking_LT_Next", {"Wzv3_ProRanking_LT_Win01", "Wzv3_ProRanking_LT_Win02"}},
};

// Where the distribution notice's nine sprites stand (the graph's box, 389-873 x 356-445, left
// free of all but the window behind it): the window over most of the screen, the counters top
// left, the balloons above the graph, the bonus messages below it.
// The two counters show their digits on grounds of no digit's cell.
struct Place {
    float x, y, w, h;
    int32_t cell = -1; // -1: the sheet's next
    QuizSpriteKind kind = kQuizSpritePanel;
};
constexpr Place kWeeklyResultPlaces[] = {
    {512, 384, kDevWeeklyWindowW, kDevWeeklyWindowH, kDevWeeklyWindowCell},
    {kDevWeeklyCounterX, kDevWeeklyPowerY, 200, 40, 13, kQuizSpriteClipDigits},
    {kDevWeeklyCounterX, kDevWeeklyPositionY, 200, 40, 14, kQuizSpriteClipDigits},
    {450, 310, 80, 30},
    {600, 310, 80, 30},
    {750, 310, 80, 30},
    {250, 560, 220, 70},
    {512, 560, 220, 70},
    {774, 560, 220, 70},
};

// Where the weekly result's fourteen parts stand (its graph's box, 393-877 x 486-575, left free
// of all but the base behind it): the base over most of the screen, white as the notice's window;
// the power counter, the computing gauge and the rate's balloon in the left column, the score plate
// top right; the player's, the borders' and the chance's balloons just above the graph; the
// gauge, its flashes and the graph's frame below it; the doubles' bonus left of the graph. The
// base's bonus lines stand in the left column between them (kDevWeeklyLine*). Each part keeps its
// cell of the sheet.
constexpr Place kWeeklyRankingPlaces[] = {
    {512, 384, kDevWeeklyWindowW, kDevWeeklyWindowH, kDevWeeklyWindowCell},
    {kDevWeeklyCounterX, kDevWeeklyPowerY, 200, 40},
    {kDevWeeklyBalloonX[0], kDevWeeklyBalloonY, kDevWeeklyBalloonW, kDevWeeklyBalloonH},
    {kDevWeeklyBalloonX[1], kDevWeeklyBalloonY, kDevWeeklyBalloonW, kDevWeeklyBalloonH},
    {kDevWeeklyBalloonX[2], kDevWeeklyBalloonY, kDevWeeklyBalloonW, kDevWeeklyBalloonH},
    {kDevWeeklyBalloonX[3], kDevWeeklyBalloonY, kDevWeeklyBalloonW, kDevWeeklyBalloonH},
    {kDevWeeklyCounterX, kDevWeeklyPositionY, 160, 40},
    {512, 640, 300, 40},
    {800, 200, 240, 60},
    {kDevWeeklyCounterX, 330, 120, 40},
    {635, 600, 480, 12},
    {300, 640, 100, 30},
    {150, 640, 100, 30},
    {250, 420, 220, 50},
};

} // namespace

void AddProRankingBanks(wzbank::Drive* drive, const QuizBankOptions& givenOptions)
{
    // The promotion notice's two windows and the explanation's window stand over the game result's
    // pages (tools/devdata/gameoverdata.h): each carries a mark of its own there.
    QuizBankOptions options = givenOptions;
    for (const ResultPageMark& m : kProRankingWindowMarks) {
        options.marks.emplace(m.anim, QuizBankOptions::Mark{m.cell, m.x, m.y, kResultExpMarkW, kResultExpMarkH});
    }
    // The weekly result's texts stand at its base's elements: screen places (the screen prints at
    // an element's values as they are).
    std::map<int32_t, std::pair<float, float>>& texts = options.anchors["Wzv3_Weekly_ProRanking"];
    texts[53] = {kDevWeeklyHeaderX, kDevWeeklyHeaderY};
    texts[56] = {kDevWeeklyDatesX, kDevWeeklyDatesY};
    for (int32_t i = 0; i < 6; ++i) {
        const float y = kDevWeeklyLineY + kDevWeeklyLineStep * float(i);
        texts[4 + i] = {kDevWeeklyLineX, y};
        texts[11 + i] = {kDevWeeklyLineValueX, y};
    }
    int32_t cell = 1;
    for (const Sheet& s : kSheets) {
        AddQuizSheet(drive, s.bank, s.sheet);
        std::vector<QuizSpriteAnim> anims;
        const bool notice = std::string(s.bank) == "proranking_weeklyresult";
        const bool result = std::string(s.bank) == "proranking_result";
        for (size_t i = 0; i < s.anims.size(); ++i) {
            const Place p = notice   ? kWeeklyResultPlaces[i]
                            : result ? kWeeklyRankingPlaces[i]
                                     : Place{512.0f, 384.0f, 320.0f, 240.0f};
            const int32_t c = cell++ % 16;
            anims.push_back(
                {s.bank, s.sheet, s.anims[i], kProRankingClips, p.kind, p.cell >= 0 ? p.cell : c, p.x, p.y, p.w, p.h});
        }
        AddQuizSprites(drive, anims.data(), anims.size(), options);
    }
}

std::vector<int32_t> DevWeeklySectors()
{
    // A slanted bell: many players low, a long tail to the top.
    std::vector<int32_t> counts(400, 0);
    for (int32_t i = 0; i <= kDevWeeklyLastSector; ++i) {
        const double d = (i - 60) / (i < 60 ? 30.0 : 90.0);
        counts[size_t(i)] = 1 + int32_t(std::lround(180.0 * std::exp(-d * d)));
    }
    return counts;
}

namespace {
// A running week of the given id: its term, the places' borders, the given extra lines, the counts.
std::string RunningWeek(int32_t id, const std::string& borders)
{
    char line[256];
    std::string text = "# the development store's running week\n";
    snprintf(line, sizeof line, "current %d %d %d %d\n", int(id), int(kDevWeeklyRankingId), int(kDevRunningStart),
             int(kDevRunningEnd));
    text += line;
    snprintf(line, sizeof line, "border %d 1 1 %d\nborder %d 1 10 %d\n", int(id), int(kDevWeeklyFirstPower), int(id),
             int(kDevWeeklyTenthPower));
    text += line + borders;
    text += "sectors " + std::to_string(id);
    for (const int32_t c : DevWeeklySectors()) {
        text += " " + std::to_string(c);
    }
    return text + "\n";
}
} // namespace

namespace {
// A running week of the given id with its top-N-percent border.
std::string RunningWeekWithBorder(int32_t id)
{
    static_assert(kDevProBorderPercents[3] == kDevWeekBorderPercent, "the border is one the C and B pros aim at");
    return RunningWeek(id, "border " + std::to_string(id) + " 2 " + std::to_string(kDevWeekBorderPercent) + " " +
                               std::to_string(kDevWeekBorderPower) + "\n");
}
} // namespace

std::string DevRunningWeekStore() { return RunningWeekWithBorder(kDevRunningRankingId); }

std::string DevEventWeekStore() { return RunningWeekWithBorder(kDevEventWeekRankingId); }

std::string DevWeeklyStore(uint32_t accessCode)
{
    char line[256];
    std::string text = "# the development store's closed week\n";
    snprintf(line, sizeof line, "result 0x%08X %d %d %d %d %d %d %d %d %d\n", unsigned(accessCode),
             int(kDevWeeklyRankingId), int(kDevWeeklyAward), int(kDevWeeklyPower), int(kDevWeeklyRank),
             int(kDevWeeklyParticipants), int(kDevWeeklyStart), int(kDevWeeklyEnd), int(kDevWeeklyPlays),
             int(kDevWeeklyWins));
    text += line;
    snprintf(line, sizeof line, "border %d 1 1 %d\nborder %d 1 10 %d\n", int(kDevWeeklyRankingId),
             int(kDevWeeklyFirstPower), int(kDevWeeklyRankingId), int(kDevWeeklyTenthPower));
    text += line;
    text += "sectors " + std::to_string(kDevWeeklyRankingId);
    for (const int32_t c : DevWeeklySectors()) {
        text += " " + std::to_string(c);
    }
    return text + "\n";
}

} // namespace wzdev
