// gameoverdata.cpp -- the end-of-game results' banks: one sheet per chart, an animation per sprite
#include "tools/devdata/gameoverdata.h"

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
    {"v2_gameresult",
     "Wzv2_TotalResult",
     {"TotalResult_syousai_01", "TotalResult_syousai_02", "TotalResult_syousai_Num_01",
      "TotalResult_TestShikakuNashi"}},
    {"v2_gameresult_easyinfo", "Wzv2_TotalResult_Short_First", {"TotalResult_Short_First_Button_Short_Cut"}},
    {"v2_gameresult_easy",
     "Wzv2_TotalResult_Short",
     {"TotalResult_Short_Window", "TotalResult_Short_AnswerRank", "TotalResult_Short_Gold_Total",
      "TotalResult_Short_QuizPower_Total", "TotalResult_Short_Get_Gold", "TotalResult_Short_Get_QuizPower",
      "TotalResult_Short_Order", "TotalResult_Short_LeagueMaster", "TotalResult_Short_League_Icon",
      "TotalResult_Short_League_Text", "TotalResult_Short_Button_Scroll_Up", "TotalResult_Short_Button_Scroll_Down"}},
    {"v2_event_totalresult",
     "Wzv2_Event_TotalResult",
     {"Event_TotalResult_LicenceTest_01", "Event_TotalResult_TestShikakuNashi", "Event_TotalResult_Licence_Hakudatsu",
      "Event_TotalResult_LeaguePlate_Base", "Event_TotalResult_Sita_Txt_League"}},
    {"totalresult_gp",
     "Wzv2_TotalResult_GP",
     {"TotalResult_JP_Base", "TotalResult_JP_Pt_Num_01", "TotalResult_JP_Pt_Num_02", "TotalResult_JP_Pt_Num_03",
      "TotalResult_JP_Graph", "TotalResult_JP_Pt_Base", "TotalResult_JP_TokuiNigate", "TotalResult_JP_NickName",
      "TotalResult_JP_League", "TotalResult_JP_Bairitsu", "TotalResult_JP_Button", "TotalResult_JP_Info",
      "TotalResult_JP_Bairitsu_Genre", "TotalResult_JP_Bairitsu_gotou"}},
    {"v2_sm_result", "Wzv2_SPmatch_Kekka", {"SPmatch_Kekka", "SPmatch_GetGold"}},
    {"v2_sm_result",
     "Wzv2_SPMatch_GetPrize",
     {"Wzv2_SPMatch_GetPrize_Base", "Wzv2_SPMatch_GetPrize_Timer", "Wzv2_SPMatch_GetPrize_Pos",
      "Wzv2_SPMatch_GetPrize_Botton", "Wzv2_SPMatch_GetPrize_AC", "Wzv2_SPMatch_GetPrize_DecideButton",
      "Wzv2_SPMatch_GetPrize_Cover", "Wzv2_SPMatch_GetPrize_ItemBase", "Wzv2_SPMatch_GetPrize_ItemNameBase",
      "Wzv2_SPMatch_GetPrize_Window"}},
    // The plates' own banks, until their screens write theirs.
    {"titleplate_a", "titleplate_a", {}},
    {"titleplate_b", "titleplate_b", {}},
    {"doubles_result", "doubles_result", {}},
};

constexpr int32_t kClips = 16;

} // namespace

void AddGameOverBanks(wzbank::Drive* drive, const QuizBankOptions& options)
{
    for (const Sheet& s : kSheets) {
        AddQuizSheet(drive, s.bank, s.sheet);
        std::vector<QuizSpriteAnim> anims;
        for (const char* name : s.anims) {
            anims.push_back({s.bank, s.sheet, name, kClips, kQuizSpritePanel, 12, 512.0f, 384.0f, 320.0f, 240.0f});
        }
        AddQuizSprites(drive, anims.data(), anims.size(), options);
    }
}

} // namespace wzdev
