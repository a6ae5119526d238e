// costumeselectdata.cpp -- the costume select's sprites and touch groups
#include "tools/devdata/costumeselectdata.h"

namespace wzdev {

namespace {

constexpr char kBank[] = "costumeselect", kSheet[] = "Wzv2_Matching_CostumeEdit";

// The rectangle of a root about its centre (inclusive pixels).
QuizPack::TouchRect Rect(const char* name, uint32_t id, float x, float y, float w, float h)
{
    return {name, id, 0, int32_t(x - w / 2), int32_t(y - h / 2), int32_t(x + w / 2) - 1, int32_t(y + h / 2) - 1};
}

} // namespace

void AddCostumeSelectBanks(wzbank::Drive* drive, const QuizBankOptions& options)
{
    const QuizSpriteAnim a[] = {
        {kBank, kSheet, "Wzv2_Matching_CostumeEdit_Base", 11, kQuizSpritePlain, kCostumeSelectBaseCell, 512, 384, 1000,
         620},
        {kBank, kSheet, "Wzv2_Matching_CostumeEdit_ScrollBar", 3, kQuizSpritePlain, 5, kCostumeSelectScrollX, 390, 30,
         300},
        {kBank, kSheet, "Wzv2_Matching_CostumeEdit_Button_ScrollU_S", 7, kQuizSpritePlain, 6, kCostumeSelectScrollX,
         kCostumeSelectUpY, 50, 40},
        {kBank, kSheet, "Wzv2_Matching_CostumeEdit_Button_ScrollL_S", 7, kQuizSpritePlain, 6, kCostumeSelectScrollX,
         kCostumeSelectDownY, 50, 40},
        {kBank, kSheet, "Wzv2_Matching_CostumeEdit_Button_ScrollBar", 6, kQuizSpritePlain, 7, kCostumeSelectScrollX,
         300, 30, 60},
        {kBank, kSheet, "Wzv2_Matching_CostumeEdit_ColorWindow", 5, kQuizSpritePlain, 4, 512, 420, 560, 400},
        {kBank, kSheet, "Wzv2_Matching_CostumeEdit_ColorPos", 3, kQuizSpritePlain, 4, 512, 420, 520, 360},
        {kBank, kSheet, "Wzv2_Matching_CostumeEdit_Button_30Colors_Selected", 3, kQuizSpritePlain, 8, 0, 0, 76, 66},
        {kBank, kSheet, "Wzv2_Matching_CostumeEdit_Color_Name", 6, kQuizSpritePlain, 9, 512, 640, 300, 40},
        {kBank, kSheet, "Wzv2_Matching_CostumeEdit_NewIcon", 3, kQuizSpritePlain, 11, 0, 0, 30, 20},
        {kBank, kSheet, "Wzv2_Matching_CostumeEdit_Button_30Colors", 7, kQuizSpritePlain, 13, 0, 0, 70, 60},
        {kBank, kSheet, "Wzv2_Matching_CostumeEdit_Button_Item", 8, kQuizSpritePlain, kCostumeSelectItemCell, 0, 0,
         kCostumeSelectItemW, kCostumeSelectItemH},
        {kBank, kSheet, "Wzv2_Matching_CostumeEdit_Button_Tab", 6, kQuizSpritePlain, kCostumeSelectTabCell, 0, 0,
         kCostumeSelectTabW, kCostumeSelectTabH},
        {kBank, kSheet, "Wzv2_Matching_CostumeEdit_Button_Color", 8, kQuizSpritePlain, kCostumeSelectTabCell, 0, 0,
         kCostumeSelectTabW, kCostumeSelectTabH},
        {kBank, kSheet, "Wzv2_Matching_CostumeEdit_LodingIcon", 3, kQuizSpritePlain, 14, 0, 0, 64, 64},
    };
    AddQuizSprites(drive, a, sizeof a / sizeof a[0], options);
}

std::vector<QuizPack::TouchGroup> CostumeSelectTouchGroups()
{
    QuizPack::TouchGroup tabs = {"costume_select/costume_select_tab", {}};
    for (uint32_t t = 0; t < 10; t++) {
        tabs.rects.push_back(
            Rect("tab", t, CostumeSelectTabX(int32_t(t)), kCostumeSelectTabY, kCostumeSelectTabW, kCostumeSelectTabH));
    }
    QuizPack::TouchGroup items = {"costume_select/costume_select_item", {}};
    for (uint32_t j = 0; j < 9; j++) {
        items.rects.push_back(Rect("item", j, CostumeSelectItemX(int32_t(j)), CostumeSelectItemY(int32_t(j)),
                                   kCostumeSelectItemW, kCostumeSelectItemH));
    }
    items.rects.push_back(Rect("scroll", 0, kCostumeSelectScrollX, kCostumeSelectUpY, 50, 40));
    items.rects.push_back(Rect("scroll", 2, kCostumeSelectScrollX, kCostumeSelectDownY, 50, 40));
    QuizPack::TouchGroup colours = {"costume_select/costume_select_col", {}};
    for (uint32_t n = 0; n < 30; n++) {
        colours.rects.push_back(
            Rect("col", n, CostumeSelectColourX(int32_t(n)), CostumeSelectColourY(int32_t(n)), 70, 60));
    }
    return {tabs, items, colours};
}

} // namespace wzdev
