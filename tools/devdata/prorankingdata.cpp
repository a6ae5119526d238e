// prorankingdata.cpp -- the weekly pro ranking's banks, one sheet per chart and an animation per part
#include "tools/devdata/prorankingdata.h"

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

} // namespace

void AddProRankingBanks(wzbank::Drive* drive, const QuizBankOptions& options)
{
    int32_t cell = 1;
    for (const Sheet& s : kSheets) {
        AddQuizSheet(drive, s.bank, s.sheet);
        std::vector<QuizSpriteAnim> anims;
        for (const char* name : s.anims) {
            anims.push_back({s.bank, s.sheet, name, kProRankingClips, kQuizSpritePanel, cell++ % 16, 512.0f, 384.0f,
                             320.0f, 240.0f});
        }
        AddQuizSprites(drive, anims.data(), anims.size(), options);
    }
}

} // namespace wzdev
