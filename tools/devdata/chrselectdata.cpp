// chrselectdata.cpp -- the character select's sprites and touch groups
#include "tools/devdata/chrselectdata.h"

#include <cstdio>
#include <string>

namespace wzdev {

namespace {

constexpr char kBank[] = "v2_select", kSheet[] = "Wzv2_Select_All";

// The rectangle of a root about its centre (inclusive pixels).
QuizPack::TouchRect Rect(const char* name, uint32_t id, float x, float y, float w, float h)
{
    return {name, id, 0, int32_t(x - w / 2), int32_t(y - h / 2), int32_t(x + w / 2) - 1, int32_t(y + h / 2) - 1};
}

} // namespace

void AddChrSelectBanks(wzbank::Drive* drive, const QuizBankOptions& options)
{
    // The names outlive the rows: AddQuizSprites copies them into the bank.
    static std::string names[10];
    std::vector<QuizSpriteAnim> a;
    for (int32_t i = 0; i < 10; i++) {
        char name[64];
        std::snprintf(name, sizeof name, "Wzv2_CharaSelect_Bt_%c_%02d", i < 5 ? 'M' : 'F', i % 5 + 1);
        names[i] = name;
        a.push_back({kBank, kSheet, names[i].c_str(), 6, kQuizSpritePlain,
                     i < 5 ? kChrSelectMaleCell : kChrSelectFemaleCell, ChrSelectButtonX(i), ChrSelectButtonY(i),
                     kChrSelectButtonW, kChrSelectButtonH});
    }
    a.push_back({kBank, kSheet, "Wzv2_CharaSelect_Kettei", 10, kQuizSpritePlain, kChrSelectDecideCell,
                 kChrSelectDecideX, kChrSelectDecideY, 240, 80});
    a.push_back({kBank, kSheet, "Wzv2_CharaSelect_NoButton", 10, kQuizSpritePlain, 8, kChrSelectNoX, kChrSelectYesNoY,
                 200, 80});
    a.push_back({kBank, kSheet, "Wzv2_CharaSelect_YesButton", 10, kQuizSpritePlain, 11, kChrSelectYesX,
                 kChrSelectYesNoY, 200, 80});
    a.push_back({kBank, kSheet, "Wzv2_CharaSelect_HikitugiText", 4, kQuizSpritePlain, 6, 512, 150, 480, 60});
    a.push_back({kBank, kSheet, "Wzv2_CharaSelectNoIC_boy", 7, kQuizSpritePlain, kChrSelectBoyCell, kChrSelectBoyX,
                 kChrSelectChoiceY, kChrSelectChoiceW, kChrSelectChoiceH});
    a.push_back({kBank, kSheet, "Wzv2_CharaSelectNoIC_garl", 7, kQuizSpritePlain, kChrSelectGirlCell, kChrSelectGirlX,
                 kChrSelectChoiceY, kChrSelectChoiceW, kChrSelectChoiceH});
    AddQuizSprites(drive, a.data(), a.size(), options);
}

std::vector<QuizPack::TouchGroup> ChrSelectTouchGroups()
{
    QuizPack::TouchGroup noIc = {
        "chrselect/v2_chrselectnoic",
        {Rect("otokonoko", 0, kChrSelectBoyX, kChrSelectChoiceY, kChrSelectChoiceW, kChrSelectChoiceH),
         Rect("onnanoko", 0, kChrSelectGirlX, kChrSelectChoiceY, kChrSelectChoiceW, kChrSelectChoiceH)}};
    QuizPack::TouchGroup card = {"chrselect/v2_chrselect", {}};
    for (uint32_t i = 0; i < 10; i++) {
        card.rects.push_back(Rect("ChrButton", i, ChrSelectButtonX(int32_t(i)), ChrSelectButtonY(int32_t(i)),
                                  kChrSelectButtonW, kChrSelectButtonH));
    }
    card.rects.push_back(Rect("ChrButton", 10, kChrSelectDecideX, kChrSelectDecideY, 240, 80));
    QuizPack::TouchGroup yesNo = {"chrselect/v2_chrselect2",
                                  {Rect("YesNoButton", 0, kChrSelectYesX, kChrSelectYesNoY, 200, 80),
                                   Rect("YesNoButton", 1, kChrSelectNoX, kChrSelectYesNoY, 200, 80)}};
    return {noIc, card, yesNo};
}

} // namespace wzdev
