// gameoverdata.cpp -- the end-of-game results' banks: one sheet per chart, an animation per sprite
#include "tools/devdata/gameoverdata.h"

#include <cstring>
#include <string>
#include <vector>

#include "tools/dds/ddswriter.h"
#include "tools/devdata/quizstagedata.h"
#include "tools/devdata/totalresultdata.h"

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
     {"TotalResult_syousai_01", "TotalResult_syousai_02", "TotalResult_syousai_Num_01", "TotalResult_TestShikakuNashi",
      // the total result pages: experience and pro
      "TotalResult_Exp_Base", "TotalResult_Goukei_Num", "TotalResult_konkai_Num", "TotalResult_Goukei_waku",
      "TotalResult_Cos_TxtLine", "TotalResult_Cos_Gage_Num", "TotalResult_Cos_Gage", "TotalResult_Cos_Gage_Semi",
      "TotalResult_RankUp_kyu_Dan", "TotalResult_RankUp_Semi", "TotalResult_RankDown", "TotalResult_Rank_Txt",
      "TotalResult_CosWindow", "TotalResult_VL_Get", "TotalResult_Exp_Gage", "TotalResult_Exp_Gage_Semi",
      "TotalResult_Exp_Base_Pro", "TotalResult_ManPower_Num_01", "TotalResult_ManPower_Num_02",
      "TotalResult_ZenkokuRank_Num", "TotalResult_ProRank_Pat", "TotalResult_TestChu", "TotalResult_Licence_Hakudatsu",
      "TotalResult_Pro_Setsumei",
      // the league judge
      "TotalResult_LeagueJudge_Base", "TotalResult_LeagueJudge_Result_Konkai", "TotalResult_LeagueJudge_Jouken",
      "TotalResult_LeagueJudge_Heikin", "TotalResult_LeagueUp_Base", "TotalResult_LeagueDown_Base",
      "TotalResult_LeagueMaster_RenzokuNum", "TotalResult_Sita_Txt_Juni", "TotalResult_Sita_Txt_League",
      "TotalResult_Sita_Txt_Syoukoukaku", "TotalResult_LeaguePlate_Base",
      // the promotion exam
      "TotalResult_LicenceTest_01", "TotalResult_LicenceTest_02", "TotalResult_LicenceTest_Stamp",
      "TotalResult_RankUp_Pro"}},
    // the explanation windows
    {"v2_gameresult", "Wzv2_1stInfo_Answer", {"1stInfo_Answer"}},
    {"v2_gameresult", "Wzv2_1stInfo_League", {"1stInfo_League"}},
    {"v2_gameresult", "Wzv2_1stInfo_GenrePoint", {"1stInfo_GenrePoint"}},
    {"v2_gameresult_easyinfo",
     "Wzv2_TotalResult_Short_First",
     {"TotalResult_Short_First_Button_Short_Cut", "TotalResult_Short_First_Window_Explanation"}},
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
    {"v2_gameover",
     "Wzv2_GameOver_All",
     {"Wzv2_Make_IC_Window_01",
      "Wzv2_Timer_01",
      "Wzv2_Make_IC_Window_02",
      "Wzv2_Make_IC_Window_02_Timer",
      "Wzv2_Make_IC_Window_02_Bt_Cancel",
      "Wzv2_Make_IC_Window_03",
      "Wzv2_Make_IC_Window_03_Bt_Password_Issue",
      "Wzv2_Password_Issue_Window_01",
      "Wzv2_Password_Issue_PasswordBase",
      "Wzv2_Password_Issue_Txt",
      "Wzv2_Password_Issue_Window_Bt_End",
      "Wzv2_NetAori_Window_01",
      "Wzv2_NetAori_Window_01_Bt_Setsumei",
      "Wzv2_NetAori_Window_02",
      "Wzv2_NetAori_Window_03",
      "Wzv2_NetAori_Window_02_Bt_Tojiru",
      "Wzv2_Net_Window_01",
      "Wzv2_Net_Window_Txt",
      "Wzv2_Renzoku_Txt",
      "Wzv2_Net_Window_Goukei_Num",
      "Wzv2_GameOver_01",
      "Wzv2_GameOver_02",
      "Wzv2_GameOver_03"}},
    {"v2_store_continue",
     "Wzv2_StoreContinue",
     {"StoreContinue_DialogueWindow", "StoreContinue_COM_DialogueWindow", "StoreContinue_Button_Yes",
      "StoreContinue_Button_NO", "StoreContinue_Dialogue_InsertCoins"}},
    {"continue",
     "Wz_Continue_Stamp",
     {"Continue_Stamp_Title", "Continue_Stamp_Card", "Continue_Stamp_Base", "Continue_Stamp_ContinueBase",
      "Continue_Stamp_Service", "Continue_Stamp_Bonus", "Continue_Stamp_Bonus_Gentei", "Continue_Stamp_Bonus_SPmatch",
      "Continue_Stamp_Yes_Button", "Continue_Stamp_No_Button", "Continue_Stamp_Stamp", "Continue_Stamp_Star",
      "Continue_Stamp_1DAY_Bonus"}},
    {"continue", "Wzv2_1stInfo_Stamp", {"1stInfo_Stamp"}},
    {"continue_doubles",
     "Wzv3_Continue_Doubles_4P",
     {"Wzv3_Continue_Doubles_4P_Title", "Wzv3_Continue_Doubles_4P_Title_Doubles", "Wzv3_Continue_Doubles_4P_Title_4P",
      "Wzv3_Continue_Doubles_KojinJuni", "Wzv3_Continue_Doubles_4P_Message_01", "Wzv3_Continue_Doubles_4P_Bar_Pos",
      "Wzv3_Continue_Doubles_4P_Bar", "Wzv3_Continue_Doubles_4P_Bar_Credits", "Wzv3_Continue_Doubles_4P_Bar_Bonus",
      "Wzv3_Continue_Doubles_4P_Bar_Darker", "Wzv3_Continue_Doubles_4P_Window", "Wzv3_Continue_Doubles_4P_Button_Yes",
      "Wzv3_Continue_Doubles_4P_Button_No", "Wzv3_Continue_Doubles_4P_Continue_Ballon",
      "Wzv3_Continue_Doubles_4P_Bonus_Effect", "Wzv3_Continue_Doubles_4P_Timer", "Wzv3_Continue_Doubles_4P_InfoS",
      "Wzv3_Continue_Doubles_4P_InfoD"}},
    // The continue map: the map's parts and the defeated opponents' panels, the map's captions.
    {"mapstamp",
     "Wzv3_MatchComp_Map",
     {"Map_Black", "Map_Gekiha_Base", "Map_Gekiha_NamePlateBase", "Map_Gekiha_R", "Map_Timer", "Map_JPNmap",
      "Map_ZoomSankaku", "Map_Cloud", "Map_Plane", "Map_AreaBonus", "Map_Area_Block", "Map_Clear_Info", "Map_LizhiIcon",
      "Map_FlyingIcon", "Map_StampCard", "Map_Light", "Map_Stamp"}},
    {"continue_map",
     "Wzv3_Continue_JPMap",
     {"Wzv3_CN_MissionBG_ALL",
      "Wzv3_CN_Mission10to40S_ALL",
      "Wzv3_CN_Mission10to40L_ALL",
      "Wzv3_CN_MissionNationalS_ALL",
      "Wzv3_CN_MissionNationalL_ALL",
      "Wzv3_CN_Mission10to40ProS_ALL",
      "Wzv3_CN_Mission10to40ProL_ALL",
      "Wzv3_CN_MissionNationalProS_ALL",
      "Wzv3_CN_MissionNationalProL_ALL",
      "Wzv3_CN_DominateHokkaido_ALL",
      "Wzv3_CN_DominateKanto_ALL",
      "Wzv3_CN_DominateHokuriku_ALL",
      "Wzv3_CN_DominateToukai_ALL",
      "Wzv3_CN_DominateKinki_ALL",
      "Wzv3_CN_DominateCyugoku_ALL",
      "Wzv3_CN_DominateSikoku_ALL",
      "Wzv3_CN_DominateKyusyu_ALL",
      "Wzv3_CN_Dominate10to40_ALL",
      "Wzv3_CN_DominateNational_ALL",
      "Wzv3_CN_Dominate_ALL",
      "Wzv3_CN_DominateLizhi_ALL",
      "Wzv3_CN_DominatePrefectures_ALL",
      "Wzv3_CN_DominateWorld_ALL",
      "Wzv3_CN_DominateSuccessEFF01_ALL",
      "Wzv3_CN_DominateSuccessEFF02_ALL",
      "Wzv3_CN_Dominate2Word_POS",
      "Wzv3_CN_Dominate5Word_POS",
      "Wzv3_CN_Dominate6Word_POS"}},
    {"continue_map", "Wzv2_1stInfo_Stamp", {"1stInfo_Stamp"}},
    {"continue_map", "Wzv3_1stInfo_Rival", {"1stInfo_GenrePoint"}},
    // The rank-licence exam notice before a four-player match.
    {"v2_licensetest", "Wzv2_MatchLicence", {"Match_LicenceTest", "Match_LicenceTest_Stamp"}},
    // The plates' own banks, until their screens write theirs.
    {"titleplate_a", "titleplate_a", {}},
    {"titleplate_b", "titleplate_b", {}},
    {"doubles_result", "doubles_result", {}},
};

constexpr int32_t kClips = 16;

// The game over's windows in their own colours where the screen's touch areas are; the rest
// panels of the results' colour over the middle.
struct Place {
    const char* name;
    int32_t cell;
    float x, y, w, h;
};
const Place kPlaces[] = {
    {"StoreContinue_DialogueWindow", kStoreContinueCell, 512.0f, 300.0f, 480.0f, 240.0f},
    {"StoreContinue_COM_DialogueWindow", kStoreContinueCell, 512.0f, 300.0f, 480.0f, 240.0f},
    {"StoreContinue_Button_Yes", kDoublesContinueYesCell, kDoublesContinueYesX, kDoublesContinueButtonY,
     kStoreContinueButtonW, kStoreContinueButtonH},
    {"StoreContinue_Button_NO", kDoublesContinueNoCell, kDoublesContinueNoX, kDoublesContinueButtonY,
     kStoreContinueButtonW, kStoreContinueButtonH},
    {"StoreContinue_Dialogue_InsertCoins", kStoreContinueCell, 512.0f, kStoreContinueCoinsY, 400.0f, 40.0f},
    {"Wzv3_Continue_Doubles_4P_Window", kDoublesContinueCell, 512.0f, 300.0f, 480.0f, 240.0f},
    {"Wzv3_Continue_Doubles_4P_Button_Yes", kDoublesContinueYesCell, kDoublesContinueYesX, kDoublesContinueButtonY,
     160.0f, 80.0f},
    {"Wzv3_Continue_Doubles_4P_Button_No", kDoublesContinueNoCell, kDoublesContinueNoX, kDoublesContinueButtonY, 160.0f,
     80.0f},
    {"Wzv2_GameOver_01", kGameOverLogoCell, 512.0f, 384.0f, 640.0f, 160.0f},
    {"Wzv2_GameOver_02", kGameOverLogoCell, 512.0f, 384.0f, 640.0f, 160.0f},
    {"Wzv2_GameOver_03", kGameOverLogoCell, 512.0f, 384.0f, 640.0f, 160.0f},
    {"Wzv2_Make_IC_Window_01", kCardOfferCell, 512.0f, 300.0f, 480.0f, 240.0f},
    {"Wzv2_Make_IC_Window_02", kCardOfferCell, 512.0f, 300.0f, 480.0f, 240.0f},
    {"Wzv2_Make_IC_Window_02_Bt_Cancel", kDoublesContinueNoCell, 512.0f, 640.0f, 160.0f, 80.0f},
    {"Wzv2_Make_IC_Window_02_Timer", 11, 0.0f, 0.0f, 2.0f, 2.0f},
    {"Wzv2_Make_IC_Window_03", kPasswordOfferCell, 512.0f, 300.0f, 480.0f, 240.0f},
    {"Wzv2_NetAori_Window_01", kCardOfferCell, 512.0f, 300.0f, 480.0f, 240.0f},
    {"Wzv2_NetAori_Window_01_Bt_Setsumei", kDoublesContinueYesCell, 512.0f, 640.0f, 160.0f, 80.0f},
    {"Wzv2_NetAori_Window_02", kPasswordWindowCell, 512.0f, 300.0f, 900.0f, 400.0f},
    {"Wzv2_NetAori_Window_02_Bt_Tojiru", kDoublesContinueNoCell, 512.0f, 640.0f, 160.0f, 80.0f},
    {"Wzv2_Password_Issue_Window_01", kPasswordWindowCell, 512.0f, 300.0f, 900.0f, 400.0f},
    {"Wzv2_Password_Issue_PasswordBase", kPasswordPlateCell, kPasswordPlateX, kPasswordPlateY, kPasswordPlateW,
     kPasswordPlateH},
    // Their buttons where the touch areas are, their timers top right, the password's message
    // below its plate.
    {"Wzv2_Make_IC_Window_03_Bt_Password_Issue", kDoublesContinueYesCell, 512.0f, 640.0f, 160.0f, 80.0f},
    {"Wzv2_Password_Issue_Window_Bt_End", kDoublesContinueNoCell, 512.0f, 640.0f, 160.0f, 80.0f},
    {"Wzv2_Password_Issue_Txt", 11, 512.0f, 420.0f, 600.0f, 60.0f},
    {kGameOverTimerAnim, 11, kGameOverTimerX, kGameOverTimerY, 80.0f, 40.0f},
    // The special-match result's choice: the buttons and covers set on the position's elements,
    // the decide button, the prize plate and the window.
    {"Wzv2_SPMatch_GetPrize_Botton", 11, 0.0f, 0.0f, kSmResultButtonW, kSmResultButtonH},
    {"Wzv2_SPMatch_GetPrize_AC", 13, 0.0f, 0.0f, kSmResultButtonW, kSmResultButtonH},
    {"Wzv2_SPMatch_GetPrize_Cover", 0, 0.0f, 0.0f, kSmResultButtonW, kSmResultButtonH},
    {"Wzv2_SPMatch_GetPrize_DecideButton", kDoublesContinueYesCell, kSmResultDecideX, kSmResultDecideY,
     kSmResultDecideW, kSmResultDecideH},
    {"Wzv2_SPMatch_GetPrize_ItemBase", 14, kSmResultPlateX, kSmResultPlateY, kSmResultPlateW, kSmResultPlateH},
    {"Wzv2_SPMatch_GetPrize_Window", 10, 512.0f, kSmResultWindowY, 640.0f, 300.0f},
    // The result league plate and its league text.
    {kResultLeaguePlateMark.anim, kResultLeaguePlateMark.cell, kResultLeaguePlateMark.x, kResultLeaguePlateMark.y,
     kResultLeaguePlateW, kResultLeaguePlateH},
    {"TotalResult_Sita_Txt_League", kResultLeagueTextCell, kResultLeaguePlateMark.x, kResultLeagueTextY, 24.0f, 12.0f},
    {"TotalResult_Goukei_waku", 12, kResultTotalFrameX, kResultTotalY, kResultTotalFrameW, kResultTotalFrameH},
    // The event total result's not-qualified notice, its league plate and the plate's text.
    {kEventNoQualifyPart.anim, kEventNoQualifyPart.cell, kEventNoQualifyPart.x, kEventNoQualifyPart.y,
     kEventNoQualifyPart.w, kEventNoQualifyPart.h},
    {kEventLeaguePlatePart.anim, kEventLeaguePlatePart.cell, 0.0f, 0.0f, kEventLeaguePlatePart.w,
     kEventLeaguePlatePart.h},
    {"Event_TotalResult_Sita_Txt_League", kResultLeagueTextCell, 0.0f, 0.0f, 24.0f, 12.0f},
};

// The total result sheets whose elements go beyond the common count: the experience base's digits
// and window (to 99) and the gauges' rank numbers (to 125).
struct Places {
    const char* name;
    int32_t places;
};
const Places kManyPlaces[] = {
    {"TotalResult_Exp_Base", 100}, {"TotalResult_Exp_Gage", 126}, {"TotalResult_Exp_Gage_Semi", 126}};

// The continue map's parts (gameoverdata.h), the kinds of those that show figures, and the places of
// its other sprites: the map's small parts, the background strip, the captions and effects, each
// clear of the parts the window tells apart.
struct ContinueMapPlace {
    const char* anim;
    QuizSpriteKind kind;
    int32_t cell;
    float x, y, w, h;
    int32_t places = 0; // a number's places (kQuizSpritePlaceRow)
};
constexpr ContinueMapPlace Part(const ContinueMapPart& p, QuizSpriteKind kind = kQuizSpritePanel, int32_t places = 0)
{
    return {p.anim, kind, p.cell, p.x, p.y, p.w, p.h, places};
}
const ContinueMapPlace kContinueMapPlaces[] = {
    Part(kContinueMapJapan),
    Part(kContinueMapRemaining, kQuizSpriteSmallPoint),
    Part(kContinueMapCard),
    Part(kContinueMapStamp),
    Part(kContinueMapDefeated),
    Part(kContinueMapPlate),
    Part(kContinueMapOffer),
    Part(kContinueMapCredits),
    Part(kContinueMapTimer, kQuizSpriteTimerDigits),
    Part(kContinueDayBonus),
    {"Map_Gekiha_R", kQuizSpritePanel, 11, 0.0f, 0.0f, 24.0f, 24.0f},
    {"Map_Black", kQuizSpritePanel, 0, 512.0f, 752.0f, 480.0f, 24.0f},
    {"Map_Light", kQuizSpritePanel, 12, 790.0f, 150.0f, 360.0f, 120.0f},
    {"Map_ZoomSankaku", kQuizSpritePanel, 11, 80.0f, 220.0f, 24.0f, 24.0f},
    {"Map_Cloud", kQuizSpritePanel, 11, 180.0f, 480.0f, 24.0f, 24.0f},
    {"Map_Plane", kQuizSpritePanel, 11, 280.0f, 480.0f, 24.0f, 24.0f},
    {"Map_AreaBonus", kQuizSpritePanel, 11, 200.0f, 220.0f, 24.0f, 24.0f},
    {"Map_Area_Block", kQuizSpriteNumbered, kContinueMapBlock.cell, 180.0f, 350.0f, kContinueMapBlock.w,
     kContinueMapBlock.h},
    Part(kContinueMapReach),
    {"Map_FlyingIcon", kQuizSpritePanel, 13, 512.0f, 384.0f, 28.0f, 28.0f},
    {"Continue_Stamp_Yes_Button", kQuizSpritePanel, kDoublesContinueYesCell, kDoublesContinueYesX,
     kDoublesContinueButtonY, 160.0f, 80.0f},
    {"Continue_Stamp_No_Button", kQuizSpritePanel, kDoublesContinueNoCell, kDoublesContinueNoX, kDoublesContinueButtonY,
     160.0f, 80.0f},
    {"Continue_Stamp_Service", kQuizSpriteSmallPoint, 12, 200.0f, 620.0f, 240.0f, 60.0f},
    // The stamp-card continue's own parts: its title, its card with the stamps and stars, its event
    // bonus, clear of the offer's window and buttons.
    {"Continue_Stamp_Title", kQuizSpritePanel, 12, 512.0f, 100.0f, 400.0f, 60.0f},
    {"Continue_Stamp_Card", kQuizSpritePanel, 14, 220.0f, 300.0f, 360.0f, 200.0f},
    {"Continue_Stamp_Stamp", kQuizSpritePanel, 13, 220.0f, 300.0f, 28.0f, 28.0f},
    {"Continue_Stamp_Star", kQuizSpritePanel, 15, 220.0f, 300.0f, 28.0f, 28.0f},
    {"Continue_Stamp_Bonus", kQuizSpritePanel, 12, 200.0f, 690.0f, 240.0f, 40.0f},
    {"Wzv3_CN_MissionBG_ALL", kQuizSpritePanel, 11, 512.0f, 30.0f, 1024.0f, 40.0f},
    Part(kLicenceNoticePlate),
    Part(kLicenceNoticeStamp),
    Part(kLicenceTestStamp),
    Part(kLicenceRankUpPro),
    Part(kResultProRankRow, kQuizSpritePlaceDigits),
    Part(kResultProPowerDigit, kQuizSpriteRollDigit),
    // The short result's rank: its value clips' digits in a row of their own.
    Part(kResultShortRank, kQuizSpriteClipDigits),
    // The total result pages' experience: the total's digits, the gain, the next bonus chance's window.
    Part(kResultTotalDigit, kQuizSpriteTotalDigit),
    Part(kResultGainRow, kQuizSpritePlaceRow, kResultGainPlates.places),
    Part(kResultNextWindow, kQuizSpritePlaceRow, kResultWindowPlates.places),
    // The gauges' numbers: a place a clip, ones first; the markers' text lines small ticks.
    {"TotalResult_Cos_Gage_Num", kQuizSpritePlaceDigits, 10, 0.0f, 0.0f, 2.0f, 2.0f},
    {"TotalResult_Cos_TxtLine", kQuizSpritePanel, 11, 0.0f, 0.0f, 4.0f, 12.0f},
    // The special-match result's prize count: n on clips 4-5, i on clips 6-7.
    {"Wzv2_SPMatch_GetPrize_ItemNameBase", kQuizSpriteClipDigits, 12, 512.0f, kSmResultCountY, 240.0f, 40.0f},
    // The league verdict's placings, conditions and average (their digit clips: AddGameOverBanks).
    Part(kVerdictSlot, kQuizSpriteMark),
    Part(kVerdictCondition, kQuizSpriteSmallPoint),
    Part(kVerdictAverage, kQuizSpriteSmallPoint),
};
// The sprites of the captions, the effects and the level plates of the sheet "Wzv3_Continue_JPMap".
bool ContinueMapCaption(const char* name) { return std::string(name).rfind("Wzv3_CN_Dominate", 0) == 0; }
bool ContinueMapLevelPlate(const char* name) { return std::string(name).rfind("Wzv3_CN_Mission", 0) == 0; }

QuizSpriteAnim GameOverAnim(const char* bank, const char* sheet, const char* name)
{
    if (QuizSpriteAnim a{}; ShortPagerAnim(bank, sheet, name, &a)) {
        return a;
    }
    for (const ContinueMapPlace& p : kContinueMapPlaces) {
        if (std::string(p.anim) == name) {
            QuizSpriteAnim a{bank, sheet, name, kClips, p.kind, p.cell, p.x, p.y, p.w, p.h};
            a.places = std::string(name) == kContinueMapCard.anim ? 130 : p.places;
            return a;
        }
    }
    if (ContinueMapLevelPlate(name)) {
        const ContinueMapPart& l = kContinueMapLevel;
        return {bank, sheet, name, kClips, kQuizSpritePanel, l.cell, l.x, l.y, l.w, l.h};
    }
    if (ContinueMapCaption(name)) {
        return {bank, sheet, name, kClips, kQuizSpritePanel, 15, 300.0f, 690.0f, 360.0f, 40.0f};
    }
    for (const Places& p : kManyPlaces) {
        if (std::string(p.name) == name) {
            QuizSpriteAnim a{bank, sheet, name, kClips, kQuizSpritePanel, 12, 512.0f, 384.0f, 320.0f, 240.0f};
            a.places = p.places;
            return a;
        }
    }
    for (const Place& p : kPlaces) {
        if (std::string(p.name) == name) {
            return {bank, sheet, name, kClips, kQuizSpritePanel, p.cell, p.x, p.y, p.w, p.h};
        }
    }
    return {bank, sheet, name, kClips, kQuizSpritePanel, 12, 512.0f, 384.0f, 320.0f, 240.0f};
}

} // namespace

namespace {

QuizPack::TouchRect Around(const char* name, int32_t id, float x, float y, float w, float h)
{
    return {name,
            uint32_t(id),
            0,
            int32_t(x - w / 2.0f),
            int32_t(y - h / 2.0f),
            int32_t(x + w / 2.0f) - 1,
            int32_t(y + h / 2.0f) - 1};
}

QuizPack::TouchGroup SmResultTouchGroup()
{
    QuizPack::TouchGroup g{"gameresult/v2_smresult", {}};
    for (int32_t b = 0; b < 9; ++b) {
        g.rects.push_back(
            Around("button", b, SmResultButtonX(b), kSmResultButtonY, kSmResultButtonW, kSmResultButtonH));
    }
    g.rects.push_back(Around("decide", 0, kSmResultDecideX, kSmResultDecideY, kSmResultDecideW, kSmResultDecideH));
    return g;
}

} // namespace

std::vector<QuizPack::TouchGroup> GameOverTouchGroups()
{
    // Yes (id 0) and No (id 1) of the offers, one button of the other windows.
    const QuizPack::TouchRect yes{"button", 0, 0, 320, 520, 479, 599};
    const QuizPack::TouchRect no{"button", 1, 0, 544, 520, 703, 599};
    const QuizPack::TouchRect one{"button", 0, 0, 432, 600, 591, 679};
    return {{"gameresult/v2_iccard", {yes, no}},
            {"gameresult/v2_continue", {yes, no}},
            {"gameresult/v2_continue_com", {yes, no}},
            {"gameresult/v2_iccard2", {one}},
            {"gameresult/v2_passissue", {one}},
            {"gameresult/v2_passissue2", {one}},
            {"gameresult/v2_netcm", {one}},
            {"gameresult/v2_netcm2", {one}},
            // The stamp-card continue: Yes (id 0) and No (id 1) on "stamp", the first-play page's "yes".
            {"stamp/stamp", {{"stamp", 0, 0, 320, 520, 479, 599}, {"stamp", 1, 0, 544, 520, 703, 599}}},
            {"stamp/yes", {{"yes", 0, 0, 432, 600, 591, 679}}},
            // The explanation windows' buttons.
            {"gameresult/v2_gameresult", {{"explain", 0, 0, 432, 600, 591, 679}}},
            // The shortcut's explanation button, and the shortcut button where its mark stands.
            {"gameresult/v2_shortcut_button",
             {{"EXPLAIN", 0, 0, 432, 600, 591, 679},
              {"BUTTON", 0, 0, int32_t(kResultShortcutButtonMark.x - kResultExpMarkW / 2.0f),
               int32_t(kResultShortcutButtonMark.y - kResultExpMarkH / 2.0f),
               int32_t(kResultShortcutButtonMark.x + kResultExpMarkW / 2.0f) - 1,
               int32_t(kResultShortcutButtonMark.y + kResultExpMarkH / 2.0f) - 1}}},
            // The doubles and four-player continue's buttons.
            {"gameover/continue_doubles", {{"YES", 0, 0, 320, 520, 479, 599}, {"NO", 0, 0, 544, 520, 703, 599}}},
            // The continue map's offer.
            {"stamp/stamp_map", {{"YES", 0, 0, 320, 520, 479, 599}, {"NO", 0, 0, 544, 520, 703, 599}}},
            {"vs_result/star_explain", {{"OK", 0, 0, 432, 600, 591, 679}}},
            SmResultTouchGroup()};
}

namespace {

// A square of the cell at (0, kGekihaY): the white texture tinted by the cell's colour, placed
// absolutely (a swing of no width).
AnimNodeDesc GekihaSquare()
{
    AnimModuleDesc place = AnimDesc_Module(6, 0.0f, -1.0f);
    place.params = AnimParamWords({0.0f, 0.0f, 0.0f, kGekihaY, kGekihaY, 0.0f, 0.0f, 0.0f, 0, 2, 0.0f});
    const uint32_t c = QuizCellColour(kGekihaCell);
    AnimModuleDesc colour = AnimDesc_Module(200, 0.0f, -1.0f);
    colour.params = AnimParamWords(
        {float((c >> 16) & 0xFF) / 255.0f, float((c >> 8) & 0xFF) / 255.0f, float(c & 0xFF) / 255.0f, 1.0f, 0, 0});
    AnimNodeDesc node = AnimDesc_Node(2, 8, {AnimDesc_Motion(-1, {place, colour})});
    node.resources[0] = {0};
    node.rec.halfWidth = node.rec.halfHeight = kGekihaHalf;
    return node;
}

void AddGekihaScene(wzbank::Drive* drive)
{
    wzbank::Bank* bank = nullptr;
    for (wzbank::Bank& b : drive->banks) {
        bank = b.name == "continue_map" ? &b : bank;
    }
    if (bank == nullptr) {
        return;
    }
    std::vector<AnimLayerDesc> layers;
    for (int32_t id = 1; id <= 8; ++id) {
        std::vector<AnimNodeDesc> nodes = {AnimDesc_Node(1, 8, {})};
        if (id >= 3) {
            nodes.push_back(GekihaSquare());
        }
        layers.push_back(AnimDesc_Layer(id, 0, nodes));
    }
    AnimResourceDesc white;
    std::memcpy(white.kind, "DDS ", 4);
    white.data = DdsWriteSolid(8, 8, {0xFFFFFFFFu});
    const QuizScenePair pair = QuizSceneLayersData(layers, {white}, -1.0f);
    bank->Add("continue_map/ABD/Gekiha_result_v300_01", "VBDA", pair.vbd);
    bank->Add("continue_map/ABR/Gekiha_result_v300_01", "VBRS", pair.vbr);
}

} // namespace

void AddGameOverBanks(wzbank::Drive* drive, const QuizBankOptions& givenOptions)
{
    // The experience page's base carries its mark, so that the window tells the page from the
    // result's other panels (all of one colour over the middle).
    // So does each other page of the game result (not the continue map's windows of the same names).
    QuizBankOptions options = givenOptions;
    options.marks.emplace(
        "TotalResult_Exp_Base",
        QuizBankOptions::Mark{kResultExpMarkCell, kResultExpMarkX, kResultExpMarkY, kResultExpMarkW, kResultExpMarkH});
    for (const ResultPageMark& m : kResultPageMarks) {
        options.marks.emplace(m.anim, QuizBankOptions::Mark{m.cell, m.x, m.y, kResultExpMarkW, kResultExpMarkH});
    }
    options.anchors[kLicenceRankUpPro.anim][69] = {kLicenceRankUpPro.x, kLicenceRankUpPro.y};
    // The rank presentations' words: clip 1's frame picks the rank up's (the entry, clip 0, keeps
    // them); the rank down's one clip plays its frames, so its words are the plate's own.
    struct RankHeading {
        const char* anim;
        const char* frameWords[2];
        uint32_t ground;
    };
    const RankHeading headings[] = {
        {"TotalResult_RankUp_kyu_Dan", {kResultRankUpKyuWords, kResultRankUpDanWords}, kResultRankUpGround},
        {"TotalResult_RankUp_Semi", {kResultRankUpSemiWords, kResultRankUpSemiWords}, kResultRankUpGround},
    };
    for (const RankHeading& h : headings) {
        options.clipDigits[h.anim] = {{1, 1, true}};
        options.elementPlaces[h.anim][1] = {0.0f, -kResultRankHeadingDy};
        options.elementSizes[h.anim] = {kResultRankHeadingW, kResultRankHeadingH};
        options.numberWords[h.anim] = {"", h.ground};
        options.numberTexts[h.anim] = {{0, h.frameWords[0]}, {1, h.frameWords[1]}};
        for (int32_t n = 2; n < 100; ++n) {
            options.numberBlanks[h.anim].insert(n);
        }
    }
    options.captions["TotalResult_Goukei_waku"][-1] = {kResultTotalFrameWords, kResultDigitGround,
                                                       kResultTotalFrameScale};
    options.captions["TotalResult_RankDown"][-1] = {kResultRankDownWords, kResultRankDownGround, 1.0f, 24};
    // The continue map's card slots and opponents' plates at their places (what is attached to an
    // element stands at the element's values: screen places); its countdown a second a value.
    QuizBankOptions mapOptions = givenOptions;
    for (QuizBankOptions* o : {&options, &mapOptions}) {
        const int32_t kSlotElements[16] = {78, 81, 84, 87, 90, 93, 96, 99, 102, 105, 109, 113, 117, 121, 125, 129};
        for (int32_t slot = 0; slot < 16; ++slot) {
            o->elementPlaces[kContinueMapCard.anim][kSlotElements[slot]] = {ContinueMapSlotScreenX(slot),
                                                                            ContinueMapSlotScreenY(slot)};
        }
        // The reach icons on the count's elements 18-25, past the count's own (places only).
        for (int32_t k = 0; k < 8; ++k) {
            o->placeElements[kContinueMapRemaining.anim][18 + k] = {ContinueMapReachX(k), kContinueMapReachY};
        }
        for (int32_t i = 0; i < 3; ++i) {
            o->elementPlaces[kContinueMapDefeated.anim][76 + i] = {kContinueMapDefeated.x + ContinueMapPlateX(i),
                                                                   kContinueMapDefeated.y};
        }
        // The prefectures' boxes: each block placed and labelled by its prefecture's number; the
        // map's element of each at its box. The blocks follow the map's elements 2 (at its root) and,
        // on the continue map (mode 1), 1 less (5, -27): so element 1 stands there.
        constexpr int32_t kPrefElements[47] = {45, 8,  9,  31, 51, 20, 25, 14, 39, 30, 24, 26, 17, 53, 43, 37,
                                               13, 46, 27, 48, 11, 38, 54, 19, 52, 50, 28, 47, 29, 32, 10, 44,
                                               40, 33, 35, 23, 36, 12, 34, 16, 42, 22, 15, 21, 18, 49, 41};
        std::vector<std::pair<float, float>>& boxes = o->numberedPlaces[kContinueMapBlock.anim];
        boxes.assign(1, {kContinueMapJapan.x, kContinueMapJapan.y});
        for (int32_t p = 1; p <= 47; ++p) {
            boxes.push_back({ContinueMapBoxX(p), ContinueMapBoxY(p)});
            o->elementPlaces[kContinueMapJapan.anim][kPrefElements[p - 1]] = boxes.back();
        }
        o->elementPlaces[kContinueMapJapan.anim][1] = {5.0f, -27.0f};
        o->elementPlaces[kContinueMapJapan.anim][2] = {0.0f, 0.0f};
        o->elementPlaces[kContinueMapBlock.anim][1] = {kContinueMapLabelDX, 0.0f};
        o->elementPlaces[kContinueMapBlock.anim][2] = {-kContinueMapLabelDX, 0.0f};
        // The exam notice's stamps hang on the plate's elements 46-50 (at their values: screen places).
        for (int32_t i = 0; i < 5; ++i) {
            o->elementPlaces[kLicenceNoticePlate.anim][46 + i] = {kLicenceNoticePlate.x + LicenceNoticeStampX(i),
                                                                  kLicenceNoticePlate.y};
            o->elementPlaces[kResultLicenceTestMark.anim][34 + i] = {kLicenceTestStampRowX + LicenceNoticeStampX(i),
                                                                     kLicenceTestStampRowY};
        }
        o->lengths[kContinueMapTimer.anim][0] = o->lengths[kContinueMapTimer.anim][4] = 60;
        // Its seconds in words on the count-down's two plates, the tens clear below ten (only the
        // ones are drawn again).
        o->leadingBlanks.insert(kContinueMapTimer.anim);
        AddDigitPlates(o, kContinueMapTimer.anim, kQuizTimerPlates);
        // The offers' YES and NO stand on elements 47 and 48 of their window: where their touch areas are.
        o->elementPlaces[kContinueMapOffer.anim][47] = {kDoublesContinueYesX, kDoublesContinueButtonY};
        o->elementPlaces[kContinueMapOffer.anim][48] = {kDoublesContinueNoX, kDoublesContinueButtonY};
        // So do the card offer's (the common dialogue's YES and NO, on elements 76 and 77).
        o->elementPlaces["Wzv2_Make_IC_Window_01"][76] = {kDoublesContinueYesX, kDoublesContinueButtonY};
        o->elementPlaces["Wzv2_Make_IC_Window_01"][77] = {kDoublesContinueNoX, kDoublesContinueButtonY};
        o->elementPlaces[kContinueDayBonus.anim][kContinueDayBonusTextElement] = {kContinueDayBonus.x,
                                                                                  kContinueDayBonus.y - 4.0f};
    }
    // The offers' parts attached to their windows' elements stand at their own places.
    const auto at = [&](const char* window, int32_t element, float x, float y) {
        options.elementPlaces[window][element] = {x, y};
    };
    // The store continue's Yes, No and insert-coins message on its window's elements 17 to 19 (the
    // COM window's 18 to 20), its question on the window.
    for (int32_t com = 0; com < 2; ++com) {
        const char* window = com ? "StoreContinue_COM_DialogueWindow" : "StoreContinue_DialogueWindow";
        at(window, 17 + com, kDoublesContinueYesX, kDoublesContinueButtonY);
        at(window, 18 + com, kDoublesContinueNoX, kDoublesContinueButtonY);
        at(window, 19 + com, 512.0f, kStoreContinueCoinsY);
        options.captions[window][-1] = {kStoreContinueQuestionWords, kStoreContinueGround};
        options.clipDigits[window] = {{3, 1, true}};
        at(window, 1, kStoreContinuePriceDX, kStoreContinuePriceDY);
        options.elementSizes[window] = {kContinuePriceW, kContinuePriceH};
        options.numberWords[window] = {"", kStoreContinueGround};
    }
    for (const char* price : {"Wzv3_Continue_Doubles_4P_Bar_Credits", "Wzv3_Continue_Doubles_4P_Continue_Ballon"}) {
        options.clipDigits[price] = {{3, 1, true}};
        at(price, 1, 0.0f, 0.0f);
        options.elementSizes[price] = {kContinuePriceW, kContinuePriceH};
        options.numberWords[price] = {"", kStoreContinueGround};
    }
    options.captions["StoreContinue_Dialogue_InsertCoins"][-1] = {kStoreContinueCoinsWords, kStoreContinueCoinsGround};
    options.captions.emplace("StoreContinue_Button_Yes",
                             ButtonCaptions(kStoreContinueYesWords, kStoreContinueYesGround, {3}, {}));
    options.captions.emplace("StoreContinue_Button_NO",
                             std::map<int32_t, Caption>{{-1, {kStoreContinueNoWords, kStoreContinueNoGround}}});
    // The continue offers' window (the continue map's and the stamp-card continue's) asks as the
    // store continue's does, its YES and NO say so; the YES on kCaptionOff while the credits do not
    // pay a continue (its clip 4). Words of our own: the screens print none over these pictures.
    options.captions[kContinueMapOffer.anim][-1] = {kStoreContinueQuestionWords, kStoreContinueGround};
    options.captions.emplace("Continue_Stamp_Yes_Button",
                             ButtonCaptions(kStoreContinueYesWords, kStoreContinueYesGround, {4}, {}));
    options.captions["Continue_Stamp_No_Button"][-1] = {kStoreContinueNoWords, kStoreContinueNoGround};
    // Their credits' line and the credits it still needs on element 1 (its clip 3's frame).
    options.captions[kContinueMapCredits.anim][-1] = {kContinueCreditsWords, kContinueCreditsGround};
    options.clipDigits[kContinueMapCredits.anim] = {{3, 1, true}};
    options.elementPlaces[kContinueMapCredits.anim][1] = {kContinueCreditsNumberDX, 0.0f};
    options.elementSizes[kContinueMapCredits.anim] = {kContinueCreditsNumberW, kContinueCreditsNumberH};
    options.numberWords[kContinueMapCredits.anim] = {"", kContinueCreditsGround};
    options.captions["Wzv2_Make_IC_Window_01"][-1] = {kCardOfferWords, kCardOfferGround};
    at("Wzv2_Make_IC_Window_01", 76, kDoublesContinueYesX, kDoublesContinueButtonY);
    at("Wzv2_Make_IC_Window_01", 77, kDoublesContinueNoX, kDoublesContinueButtonY);
    at("Wzv2_Make_IC_Window_01", 78, kGameOverTimerX, kGameOverTimerY);
    // The windows' count-down: clip 0's frame its seconds (up to the password's 60) on element 1.
    options.clipDigits[kGameOverTimerAnim] = {{0, 1, true}};
    options.steady.insert(kGameOverTimerAnim);
    options.lengths[kGameOverTimerAnim][0] = 100;
    options.elementPlaces[kGameOverTimerAnim][1] = {0.0f, 0.0f};
    options.elementSizes[kGameOverTimerAnim] = {kGameOverTimerPlateW, kGameOverTimerPlateH};
    options.numberWords[kGameOverTimerAnim] = {"", kGameOverTimerGround};
    for (int32_t n = 0; n < 10; ++n) {
        options.numberTexts[kGameOverTimerAnim][n] = "0" + std::to_string(n);
    }
    options.captions["Wzv2_Make_IC_Window_02"][-1] = {kCardWaitWords, kCardOfferGround};
    options.captions["Wzv2_Make_IC_Window_02_Bt_Cancel"][-1] = {kCardWaitCancelWords, kCardWaitCancelGround};
    options.steady.insert("Wzv2_Make_IC_Window_02_Bt_Cancel");
    at("Wzv2_Make_IC_Window_02", 42, kGameOverTimerX, kGameOverTimerY);
    at("Wzv2_Make_IC_Window_02", 43, 512.0f, 640.0f);
    AddDigitPlates(&options, "Wzv2_Make_IC_Window_02_Timer", kCardWaitSecondsPlates);
    options.clipDigits["Wzv2_Make_IC_Window_02_Timer"] = {{0, 1}, {1, 2}, {2, 3}};
    // Its tens and hundreds clear below 10 and 100 seconds (only the places the number has are set).
    options.leadingBlanks.insert("Wzv2_Make_IC_Window_02_Timer");
    options.steady.insert("Wzv2_Make_IC_Window_02_Timer");
    options.captions["Wzv2_NetAori_Window_01"][-1] = {kInviteWords, kCardOfferGround};
    options.captions["Wzv2_NetAori_Window_01_Bt_Setsumei"][-1] = {kInviteButtonWords, kInviteButtonGround};
    options.steady.insert("Wzv2_NetAori_Window_01_Bt_Setsumei");
    at("Wzv2_NetAori_Window_01", 32, 512.0f, 640.0f);
    options.captions["Wzv2_NetAori_Window_02"][-1] = {kExplainWords, kPasswordWindowGround, 1.0f,
                                                      kPasswordWindowWordsTop};
    options.captions["Wzv2_NetAori_Window_02_Bt_Tojiru"][-1] = {kExplainCloseWords, kExplainCloseGround};
    options.steady.insert("Wzv2_NetAori_Window_02_Bt_Tojiru");
    at("Wzv2_NetAori_Window_02", 82, kGameOverTimerX, kGameOverTimerY);
    at("Wzv2_NetAori_Window_02", 83, 512.0f, 640.0f);
    at("Wzv2_Make_IC_Window_03", 28, 512.0f, 640.0f);
    options.captions["Wzv2_Make_IC_Window_03"][-1] = {kPasswordOfferWords, kPasswordOfferGround, 1.0f,
                                                      kPasswordOfferWordsTop};
    options.captions["Wzv2_Make_IC_Window_03_Bt_Password_Issue"][-1] = {kPasswordOfferButtonWords,
                                                                        kPasswordOfferButtonGround};
    options.steady.insert("Wzv2_Make_IC_Window_03_Bt_Password_Issue");
    options.captions["Wzv2_Password_Issue_Window_01"][-1] = {kPasswordWindowWords, kPasswordWindowGround, 1.0f,
                                                             kPasswordWindowWordsTop};
    options.captions["Wzv2_Password_Issue_Window_Bt_End"][-1] = {kPasswordEndWords, kPasswordEndGround};
    options.steady.insert("Wzv2_Password_Issue_Window_Bt_End");
    at("Wzv2_Password_Issue_Window_01", 36, 512.0f, 640.0f);
    at("Wzv2_Password_Issue_Window_01", 37, kGameOverTimerX, kGameOverTimerY);
    at("Wzv2_Password_Issue_Window_01", 38, 512.0f, 420.0f);
    at(kResultLeaguePlateMark.anim, 4, kResultLeaguePlateMark.x, kResultLeagueTextY);
    // The special-match result's buttons in a row, the prize's picture and name on its plate, the
    // window's lines down the window.
    for (int32_t b = 0; b < 9; ++b) {
        at("Wzv2_SPMatch_GetPrize_Pos", b, SmResultButtonX(b), kSmResultButtonY);
    }
    at("Wzv2_SPMatch_GetPrize_ItemBase", 3, kSmResultPictureX, kSmResultPlateY);
    at("Wzv2_SPMatch_GetPrize_ItemBase", 4, kSmResultNameX, kSmResultPlateY);
    for (int32_t line = 0; line < 4; ++line) {
        at("Wzv2_SPMatch_GetPrize_Window", 21 + line, 512.0f, SmResultWindowLineY(line));
    }
    // The event's league plate where the not-qualified notice's element 37 stands, in the colour of
    // its element 31; its text just below it.
    options.anchors[kEventNoQualifyPart.anim][31] = {kEventNoQualifyPart.x, kEventNoQualifyPart.y};
    options.anchors[kEventNoQualifyPart.anim][37] = {kEventLeaguePlatePart.x, kEventLeaguePlatePart.y};
    at(kEventLeaguePlatePart.anim, 4, 0.0f, kEventLeaguePlatePart.h);
    // The league verdict's promotion and relegation panels hang on its base's element 81: at the
    // panels' own place (the middle), so that their marks stand where they are read.
    at(kResultLeagueJudgeMark.anim, 81, 512.0f, 384.0f);
    // The pro page's provisional rank: its five places on its base's element 79.
    at(kResultProMark.anim, 79, kResultProRankX, kResultProRankY);
    options.clips[kResultProRankRow.anim] = 5;
    AddDigitPlates(&options, kResultProRankRow.anim, kResultProRankPlates);
    AddDigitPlates(&options, kResultShortRank.anim, kResultShortRankPlates);
    DigitPlates power = kResultProPowerPlates;
    power.places = 1; // a sprite a digit
    AddDigitPlates(&options, kResultProPowerDigit.anim, power);
    // Its power's digits on elements 73-78.
    for (int32_t i = 0; i < 6; ++i) {
        at(kResultProMark.anim, 73 + i, kResultProPowerOnesX - kResultProPowerStep * float(i), kResultProPowerY);
    }
    // The experience rows on both total result pages' bases; the total a sprite a digit.
    DigitPlates total = kResultTotalPlates;
    total.places = 1;
    AddDigitPlates(&options, kResultTotalDigit.anim, total);
    AddDigitPlates(&options, kResultGainRow.anim, kResultGainPlates);
    AddDigitPlates(&options, kResultNextWindow.anim, kResultWindowPlates);
    options.numberBlanks[kResultGainRow.anim].erase(10);
    options.numberTexts[kResultGainRow.anim].insert({{10, "-"}}); // frame 10: the minus
    options.clipCells[kResultNextWindow.anim][8] = kResultNextWindowGotCell;
    for (int32_t i = 0; i < 10; ++i) {
        const float x = kResultTotalX + DigitPlateX(kResultTotalPlates, i);
        at("TotalResult_Exp_Base", 88 + i, x, kResultTotalY);
        at(kResultProMark.anim, 60 + i, x, kResultTotalY);
    }
    at("TotalResult_Exp_Base", 98, kResultGainX, kResultGainY);
    at(kResultProMark.anim, 72, kResultGainX, kResultGainY);
    at(kResultProMark.anim, 70, kResultPowerGainX, kResultProPowerY);
    at("TotalResult_Exp_Base", 99, kResultWindowX, kResultWindowY);
    at(kResultProMark.anim, 71, kResultWindowX, kResultWindowY);
    // The gauges' ruler: each rank's threshold number and each band's marker at the rank's place
    // with the clip's frame 0, scrolled left with its frames.
    const auto ruler = [&](const char* anim, int32_t element, float rank, float y) {
        const float L = float(kResultGaugeFrames);
        at(anim, element, ResultGaugeX(rank, 0.0f), y);
        options.moves[anim][2].push_back({element, ResultGaugeX(rank, 0.0f), y, ResultGaugeX(rank, L), y});
    };
    for (int32_t i = 1; i <= 40; ++i) {
        ruler(i <= 20 ? "TotalResult_Exp_Gage" : "TotalResult_Exp_Gage_Semi", i <= 20 ? 103 + i : 85 + i, float(i),
              kResultGaugeNumberY);
    }
    for (int32_t b = 0; b < 40; ++b) {
        const char* marker = b < 20 ? "TotalResult_Cos_Gage" : "TotalResult_Cos_Gage_Semi";
        ruler(marker, 2 + 2 * (b % 20), float(b + 1), kResultGaugeMarkerY);
        ruler(marker, 3 + 2 * (b % 20), float(b + 1), (kResultGaugeNumberY + kResultGaugeMarkerY) / 2.0f);
    }
    for (const char* anim :
         {"TotalResult_Exp_Gage", "TotalResult_Exp_Gage_Semi", "TotalResult_Cos_Gage", "TotalResult_Cos_Gage_Semi"}) {
        options.lengths[anim][2] = kResultGaugeFrames + 1;
    }
    AddDigitPlates(&options, "TotalResult_Cos_Gage_Num", kResultGaugePlates);
    for (auto& [element, place] : options.elementPlaces["TotalResult_Cos_Gage_Num"]) {
        place.first -= DigitPlateX(kResultGaugePlates, 0); // the ones on the element's place
    }
    // The league verdict's figures on its base: each slot's placing (its clip 2's frame 0-3: first
    // to fourth), the conditions' marks in their clips 3 and 4 (the small point's), the average's
    // ones and tens in its clips 0 and 1; none of their clips scales them.
    AddDigitPlates(&options, kVerdictSlot.anim, kVerdictPlacingPlate);
    for (int32_t n = 0; n <= 9; ++n) {
        if (n < 4) {
            options.numberTexts[kVerdictSlot.anim].insert({n, std::to_string(n + 1)});
        } else {
            options.numberBlanks[kVerdictSlot.anim].insert(n);
        }
    }
    options.clipDigits[kVerdictSlot.anim] = {{2, 1}};
    AddDigitPlates(&options, kVerdictCondition.anim, kVerdictFigurePlates);
    AddDigitPlates(&options, kVerdictAverage.anim, kVerdictFigurePlates);
    options.clipDigits[kVerdictAverage.anim] = {{0, 1}, {1, 2}};
    for (const ContinueMapPart& p : {kVerdictSlot, kVerdictCondition, kVerdictAverage}) {
        options.steady.insert(p.anim);
    }
    for (int32_t i = 0; i < 5; ++i) {
        at(kResultLeagueJudgeMark.anim, 58 + i, kVerdictSlotX + kVerdictSlotStep * float(i), kVerdictSlotY);
    }
    at(kResultLeagueJudgeMark.anim, 56, kVerdictUpX, kVerdictFiguresY);
    at(kResultLeagueJudgeMark.anim, 57, kVerdictDownX, kVerdictFiguresY);
    at(kResultLeagueJudgeMark.anim, 66, kVerdictAverageX, kVerdictFiguresY);
    for (int32_t k = 0; k < 6; ++k) {
        options.elementPlaces["Wzv2_Password_Issue_PasswordBase"][11 + k] = {
            kPasswordPlateX - 120.0f + 48.0f * float(k), kPasswordPlateY};
    }
    // The short result's page buttons on its window's elements 67-70 stand where the short total
    // result's do: one touch group serves both.
    for (int32_t k = 0; k < 4; ++k) {
        options.anchors[kResultShortMark.anim][kShortPagerFirstElement + k] = {kShortPagerPlaces[k].x,
                                                                               kShortPagerPlaces[k].y};
    }
    for (const Sheet& s : kSheets) {
        AddQuizSheet(drive, s.bank, s.sheet);
        std::vector<QuizSpriteAnim> anims;
        for (const char* name : s.anims) {
            anims.push_back(GameOverAnim(s.bank, s.sheet, name));
        }
        AddQuizSprites(drive, anims.data(), anims.size(), std::string(s.bank) == "continue_map" ? mapOptions : options);
    }
    AddGekihaScene(drive);
}

} // namespace wzdev
