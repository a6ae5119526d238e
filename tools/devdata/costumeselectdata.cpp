// costumeselectdata.cpp -- the costume select's sprites and touch groups
#include "tools/devdata/costumeselectdata.h"

#include "tools/devdata/titlematchdata.h"

namespace wzdev {

namespace {

constexpr char kBank[] = "costumeselect", kSheet[] = "Wzv2_Matching_CostumeEdit";
// The colour window: the strip behind the colour tabs (tabs 5-9).
constexpr float kColourWindowX = (CostumeSelectTabX(5) + CostumeSelectTabX(9)) / 2.0f;
// The training's tabs stand in front of the screen and take the touches over them.
static_assert(CostumeSelectTabX(9) + kCostumeSelectTabW / 2.0f <= float(kTrainingTabX0) &&
                  kCostumeSelectScrollX + 25.0f <= float(kTrainingTabX0),
              "the costume select's tabs and scroll buttons are under the training's tabs");
constexpr int32_t kBaseElements = 98, kWindowElements = 28, kColourPosElements = 59, kItemElements = 15;

// The rectangle of a root about its centre (inclusive pixels).
QuizPack::TouchRect Rect(const char* name, uint32_t id, float x, float y, float w, float h)
{
    return {name, id, 0, int32_t(x - w / 2), int32_t(y - h / 2), int32_t(x + w / 2) - 1, int32_t(y + h / 2) - 1};
}

} // namespace

void AddCostumeSelectBanks(wzbank::Drive* drive, const QuizBankOptions& options)
{
    const QuizSpriteAnim a[] = {
        {kBank, kSheet, "Wzv2_Matching_CostumeEdit_Base", 11, kQuizSpritePanel, kCostumeSelectBaseCell, 512, 384, 1000,
         620, -1, 0, kBaseElements},
        {kBank, kSheet, "Wzv2_Matching_CostumeEdit_ScrollBar", 3, kQuizSpritePlain, 5, 0, 0, 30, 300},
        {kBank, kSheet, "Wzv2_Matching_CostumeEdit_Button_ScrollU_S", 7, kQuizSpritePlain, 6, 0, 0, 50, 40},
        {kBank, kSheet, "Wzv2_Matching_CostumeEdit_Button_ScrollL_S", 7, kQuizSpritePlain, 6, 0, 0, 50, 40},
        {kBank, kSheet, "Wzv2_Matching_CostumeEdit_Button_ScrollBar", 6, kQuizSpritePlain, 7, 0, 0, 30, 60},
        {kBank, kSheet, "Wzv2_Matching_CostumeEdit_ColorWindow", 5, kQuizSpritePanel, kCostumeSelectPaletteCell,
         kColourWindowX, kCostumeSelectTabY, 5 * kCostumeSelectTabStep, kCostumeSelectTabH + 12, -1, 0,
         kWindowElements},
        {kBank, kSheet, "Wzv2_Matching_CostumeEdit_ColorPos", 3, kQuizSpritePanel, kCostumeSelectPaletteCell, 512, 420,
         520, 360, -1, 0, kColourPosElements},
        {kBank, kSheet, "Wzv2_Matching_CostumeEdit_Button_30Colors_Selected", 3, kQuizSpritePlain, 8, 0, 0, 76, 66},
        {kBank, kSheet, "Wzv2_Matching_CostumeEdit_Color_Name", 6, kQuizSpritePlain, 9, 512, 640, 300, 40},
        {kBank, kSheet, "Wzv2_Matching_CostumeEdit_NewIcon", 3, kQuizSpritePlain, 11, 0, 0, 30, 20},
        {kBank, kSheet, "Wzv2_Matching_CostumeEdit_Button_30Colors", 7, kQuizSpritePlain, 13, 0, 0, 70, 60},
        {kBank, kSheet, "Wzv2_Matching_CostumeEdit_Button_Item", 8, kQuizSpritePanel, kCostumeSelectItemCell, 0, 0,
         kCostumeSelectItemW, kCostumeSelectItemH, -1, 0, kItemElements},
        {kBank, kSheet, "Wzv2_Matching_CostumeEdit_Button_Tab", 6, kQuizSpritePlain, kCostumeSelectTabCell, 0, 0,
         kCostumeSelectTabW, kCostumeSelectTabH},
        {kBank, kSheet, "Wzv2_Matching_CostumeEdit_Button_Color", 8, kQuizSpritePlain, kCostumeSelectTabCell, 0, 0,
         kCostumeSelectTabW, kCostumeSelectTabH},
        {kBank, kSheet, "Wzv2_Matching_CostumeEdit_LodingIcon", 3, kQuizSpritePlain, 14, 0, 0, 64, 64},
    };
    // The elements the screen hangs its parts on: on the base the scroll buttons (89, 90), the scroll
    // bar's top and bottom (91, 92), the grid's first cell (93) and the part tabs (94-98); on the
    // colour window the colour tabs (24-28); on the colour frame the 30 cells (1, 3 ... 59); on an
    // item button its name (8), new mark (11) and thumbnail (15), from the button's centre. The
    // screen reads an element's place as its offset from the root's, so the screen places are kept
    // that far from the root. The elements themselves draw nothing.
    QuizBankOptions o = options;
    o.elementPixels = 0;
    const auto placeOn = [&](const QuizSpriteAnim& root, int32_t element, float x, float y) {
        o.elementPlaces[root.name][element] = {x + root.x, y + root.y};
    };
    const QuizSpriteAnim& base = a[0];
    placeOn(base, 89, kCostumeSelectScrollX, kCostumeSelectUpY);
    placeOn(base, 90, kCostumeSelectScrollX, kCostumeSelectDownY);
    placeOn(base, 91, kCostumeSelectScrollX, kCostumeSelectUpY + 40.0f);
    placeOn(base, 92, kCostumeSelectScrollX, kCostumeSelectDownY - 40.0f);
    placeOn(base, 93, CostumeSelectItemX(0), CostumeSelectItemY(0));
    const QuizSpriteAnim& window = a[5];
    for (int32_t t = 0; t < 5; ++t) {
        placeOn(base, 94 + t, CostumeSelectTabX(t), kCostumeSelectTabY);
        placeOn(window, 24 + t, CostumeSelectTabX(5 + t), kCostumeSelectTabY);
    }
    const QuizSpriteAnim& cells = a[6];
    for (int32_t n = 0; n < 30; ++n) {
        placeOn(cells, 2 * n + 1, CostumeSelectColourX(n), CostumeSelectColourY(n));
    }
    const QuizSpriteAnim& item = a[11];
    placeOn(item, 8, 0.0f, kCostumeSelectItemNameDY);
    placeOn(item, 11, 70.0f, -40.0f);
    placeOn(item, 15, 0.0f, kCostumeSelectItemThumbDY);
    AddQuizSprites(drive, a, sizeof a / sizeof a[0], o);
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
