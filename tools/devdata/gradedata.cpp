// gradedata.cpp -- the grade panel's and the title select's banks and touch groups
#include "tools/devdata/gradedata.h"

namespace wzdev {

namespace {

constexpr QuizSpriteKind kPlain = kQuizSpritePlain, kVariant = kQuizSpriteVariant, kPanel = kQuizSpritePanel,
                         kPlaces = kQuizSpritePlaces, kClipDigits = kQuizSpriteClipDigits;
constexpr char kG[] = "v2_grade", kGSheet[] = "Wzv2_PlayerData";
constexpr char kT[] = "v2_titleselect", kTSheet[] = "Wzv2_Matching_TitleSelect";
// The progress number's place (gradedata.h).
constexpr float kNumX = kTitleSelectNumberX, kNumY = kTitleSelectNumberY, kNumW = kTitleSelectNumberW;
constexpr int32_t kGradeElements = 160; // up to the graph's last point, 158
// A four-player row's kind clip (4) runs to the last four-player kind, 29: its digit shows the
// kind's units.
constexpr int32_t kGradeRowKindFrames = 30;

const QuizSpriteAnim kSprites[] = {
    // the grade panel: clip 3 of the background is the mode; the rows' clips carry kind, grade,
    // trend and digits; the indicators and labels hang on the graph points
    {kG, kGSheet, "Wzv2_PlayerData_ListBG_All", 4, kPanel, 4, kGradePanelX, kGradePanelY, kGradePanelW, kGradePanelH,
     -1, 0, kGradeElements},
    {kG, kGSheet, "Wzv2_PlayerData_AverageList_Bar_All", 14, kClipDigits, kGradeRow4PCell, 0, 0, kGradeRowW, kGradeRowH,
     4, kGradeRowKindFrames},
    {kG, kGSheet, "Wzv2_PlayerData_Bar_All", 11, kVariant, 6, 0, 0, 200, 32},
    {kG, kGSheet, "Wzv2_PlayerData_RankingList_Bar_All", 22, kClipDigits, kGradeRow2PCell, 0, 0, kGradeRowW,
     kGradeRowH},
    {kG, kGSheet, "Wzv2_PlayerData_RankingList_Value_01", 8, kVariant, 8, 0, 0, 160, 48},
    {kG, kGSheet, "Wzv2_PlayerData_RankingList_Value_02", 10, kVariant, 8, 0, 0, 160, 48},
    {kG, kGSheet, "Wzv2_PlayerData_Button_Down", 8, kPlain, 9, 0, 0, 60, 60},
    {kG, kGSheet, "Wzv2_PlayerData_Button_Up", 8, kPlain, 9, 0, 0, 60, 60},
    {kG, kGSheet, "Wzv2_PlayerData_AverageList_Bar_All_Slider_Indicator", 6, kPlain, 10, 0, 0, 46, 80},
    {kG, kGSheet, "Wzv2_PlayerData_SliderButton_Down", 6, kPlain, 9, 0, 0, 60, 60},
    {kG, kGSheet, "Wzv2_PlayerData_SliderButton_Up", 6, kPlain, 9, 0, 0, 60, 60},
    {kG, kGSheet, "Wzv2_PlayerData_Brandnew10Rank_Indicator", 5, kVariant, 11, 0, 0, 24, 24},
    {kG, kGSheet, "Wzv2_PlayerData_Brandnew10Rank_Info", 5, kVariant, 12, 0, 0, 48, 24},
    // the title select: the base's clips 3-7 the tab labels, 8 the detail look, 9 the set flash
    {kT, kTSheet, "TitleSelect_Base", 10, kPanel, kTitleSelectBaseCell, kTitleSelectBaseX, kTitleSelectBaseY,
     kTitleSelectBaseW, kTitleSelectBaseH},
    {kT, kTSheet, "TitleSelect_SetButton", 6, kPlain, 5, 925, 690, 150, 60},
    {kT, kTSheet, "TitleSelect_SliderButton_Down", 6, kPlain, kTitleSelectSliderCell, 850, 620, 40, 40},
    {kT, kTSheet, "TitleSelect_SliderButton_Up", 6, kPlaces, kTitleSelectSliderCell, 850, 320, 40, 40},
    {kT, kTSheet, "TitleSelect_Bar_All_Slider_Indicator", 6, kVariant, kTitleSelectKnobCell, 0, 0, 40, 80},
    {kT, kTSheet, "TitleSelect_NewIcon", 6, kPlain, 8, 0, 0, 32, 16},
    {kT, kTSheet, "TitleSelect_LizhiIcon", 6, kPlain, 9, 0, 0, 32, 16},
    {kT, kTSheet, "TitleSelect_Emark", 5, kPlain, 10, 0, 0, 24, 24},
    {kT, kTSheet, "TitleSelect_TabButton", 5, kVariant, kTitleSelectTabCell, 0, 0, 110, 48},
    {kT, kTSheet, "TitleSelect_TitleLevel", 4, kPanel, 12, 900, 300, 200, 300},
    {kT, kTSheet, "TitleSelect_TitleLevel_Upper", 4, kPlain, 12, 900, 300, 200, 300},
    {kT, kTSheet, "TitleSelect_TitleBotton", 7, kPlaces, kTitleSelectCellCell, 0, 0, kTitleSelectCellW,
     kTitleSelectCellH},
    {kT, kTSheet, "TitleSelect_TitleBotton_add", 7, kPlain, kTitleSelectGlowCell, 0, 0, kTitleSelectCellW,
     kTitleSelectCellH},
    {kT, kTSheet, "TitleSelect_Number_pt", 9, kClipDigits, 15, kNumX, kNumY, kNumW, 32},
    {kT, kTSheet, "TitleSelect_Number_F", 9, kClipDigits, 15, kNumX, kNumY, kNumW, 32},
    {kT, kTSheet, "TitleSelect_Number_kai", 9, kClipDigits, 15, kNumX, kNumY, kNumW, 32},
    {kT, kTSheet, "TitleSelect_Number_renzoku", 9, kClipDigits, 15, kNumX, kNumY, kNumW, 32},
    {kT, kTSheet, "TitleSelect_Number_level", 9, kClipDigits, 15, kNumX, kNumY, kNumW, 32},
    {kT, kTSheet, "TitleSelect_Number_percent", 9, kClipDigits, 15, kNumX, kNumY, kNumW, 32},
    {kT, kTSheet, "TitleSelect_Number_kurai", 9, kClipDigits, 15, kNumX, kNumY, kNumW, 32},
    {kT, kTSheet, "TitleSelect_Number_Nin", 9, kClipDigits, 15, kNumX, kNumY, kNumW, 32},
};

} // namespace

void AddGradeBanks(wzbank::Drive* drive, const QuizBankOptions& options)
{
    QuizBankOptions o = options;
    // The panels' elements the screens hang their parts on, at screen places: the grade's placement
    // graph in the lower part of its panel (a column of four places each), its lists' rows above
    // it, the title select's tabs over their touch areas and its detail texts' anchors below them.
    std::map<int32_t, std::pair<float, float>>& points = o.elementPlaces["Wzv2_PlayerData_ListBG_All"];
    for (int32_t c = 0; c < 10; ++c) {
        for (int32_t r = 0; r < 4; ++r) {
            points[122 + 4 * c - r] = {GradeGraphX(c), GradeGraphY(r)};
        }
    }
    for (int32_t i = 0; i < 4; ++i) {
        points[95 + i] = {kGradeRow4PX, GradeRowY(i)};
    }
    for (int32_t i = 0; i < 3; ++i) {
        points[100 + i] = {kGradeRow2PX, GradeRowY(i)};
    }
    points[111] = {kGradeTrackX, kGradeTrackTopY};
    points[112] = {kGradeTrackX, kGradeTrackEndY};
    std::map<int32_t, std::pair<float, float>>& tabs = o.elementPlaces["TitleSelect_Base"];
    for (int32_t t = 0; t < 5; ++t) {
        tabs[60 + t] = {TitleSelectTabX(t), kTitleSelectTabY};
    }
    // The list's slider track between its buttons: the up button's elements 11 and 12 (their
    // values are screen places, as the panels' are).
    std::map<int32_t, std::pair<float, float>>& track = o.elementPlaces["TitleSelect_SliderButton_Up"];
    track[11] = {kTitleSelectTrackX, kTitleSelectTrackTopY};
    track[12] = {kTitleSelectTrackX, kTitleSelectTrackEndY};
    for (int32_t r = 0; r < 8; ++r) {
        for (int32_t c = 0; c < 3; ++c) {
            tabs[65 + 3 * r + c] = {TitleSelectCellX(c), TitleSelectCellY(r)};
        }
    }
    // A cell's plate (the button's element 7) and icons (element 8) on the button's middle.
    std::map<int32_t, std::pair<float, float>>& button = o.elementPlaces["TitleSelect_TitleBotton"];
    button[7] = button[8] = {0.0f, 0.0f};
    std::map<int32_t, std::pair<float, float>>& levels = o.elementPlaces["TitleSelect_TitleLevel"];
    for (int32_t i = 0; i < 9; ++i) {
        levels[13 + 3 * i] = {kTitleSelectLevelNameX, TitleSelectLevelNameY(i)};
    }
    o.captions["Wzv2_PlayerData_ListBG_All"][-1] = {kGradeHeadingWords, kGradePanelGround, kGradeHeadingScale,
                                                    kGradeHeadingTop};
    tabs[91] = {kTitleSelectConditionX, kTitleSelectConditionY};
    tabs[92] = {kTitleSelectNextX, kTitleSelectNextY};
    AddQuizSprites(drive, kSprites, sizeof kSprites / sizeof kSprites[0], o);
}

std::vector<QuizPack::TouchGroup> GradeTouchGroups()
{
    QuizPack::TouchGroup grade = {kGradeTouchGroup,
                                  {{"SliderButton", 0, 0, 900, 200, 959, 259},
                                   {"SliderButton", 1, 0, 900, 600, 959, 659},
                                   {"NormalButton", 0, 0, 100, 520, 159, 579},
                                   {"NormalButton", 1, 0, 100, 660, 159, 719}}};
    QuizPack::TouchGroup titles = {kTitleSelectTouchGroup, {}};
    for (int32_t i = 0; i < 5; ++i) {
        const int32_t x0 = int32_t(TitleSelectTabX(i)) - 55, y0 = int32_t(kTitleSelectTabY) - 24;
        titles.rects.push_back({"TabButton", uint32_t(i), 0, x0, y0, x0 + 111, y0 + 49});
    }
    titles.rects.push_back({"SetButton", 0, 0, 850, 660, 999, 719});
    titles.rects.push_back({"SliderButton", 0, 0, 830, 300, 869, 339});
    titles.rects.push_back({"SliderButton", 1, 0, 830, 600, 869, 639});
    return {grade, titles};
}

} // namespace wzdev
