// chrselectdata.cpp -- the character select's sprites and touch groups
#include "tools/devdata/chrselectdata.h"

#include <cstdio>
#include <string>

namespace wzdev {

namespace {

// Builds the character select's sprite rows, their captions and the touch rectangles over them.
// Pictures and touch areas take their centres from the same constants and place functions, so a
// button moved there moves in both. The TV captions go into an options object the caller holds;
// they reach the bank only if that object is filled before it is handed on, since the bank builder
// works on its own copy.
constexpr char kBank[] = "v2_select", kSheet[] = "Wzv2_Select_All";

// The rectangle of a root about its centre (inclusive pixels).
QuizPack::TouchRect Rect(const char* name, uint32_t id, float x, float y, float w, float h)
{
    // The right and bottom edges lose one pixel because they are inclusive: a width of 240 about x
    // runs from x - 120 to x + 119. Fractions are cut toward zero at each edge separately.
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
        // The index runs through both sexes: 0-4 give M_01 to M_05, 5-9 give F_01 to F_05, so 7
        // becomes "F_03".
        std::snprintf(name, sizeof name, "Wzv2_CharaSelect_Bt_%c_%02d", i < 5 ? 'M' : 'F', i % 5 + 1);
        names[i] = name;
        // The pointer is taken from names[i], since the local buffer ends with this pass; the slot
        // is not written again during the call.
        a.push_back({kBank, kSheet, names[i].c_str(), 6, kQuizSpritePlain,
                     i < 5 ? kChrSelectMaleCell : kChrSelectFemaleCell, ChrSelectButtonX(i), ChrSelectButtonY(i),
                     kChrSelectButtonW, kChrSelectButtonH});
    }
    a.push_back({kBank, kSheet, "Wzv2_CharaSelect_Kettei", 10, kQuizSpritePlain, kChrSelectDecideCell,
                 kChrSelectDecideX, kChrSelectDecideY, 240, 80});
    a.push_back({kBank, kSheet, "Wzv2_CharaSelect_NoButton", 10, kQuizSpritePlain, 8, kChrSelectNoX, kChrSelectYesNoY,
                 kChrSelectYesNoW, kChrSelectYesNoH});
    a.push_back({kBank, kSheet, "Wzv2_CharaSelect_YesButton", 10, kQuizSpritePlain, 11, kChrSelectYesX,
                 kChrSelectYesNoY, kChrSelectYesNoW, kChrSelectYesNoH});
    a.push_back({kBank, kSheet, "Wzv2_CharaSelect_HikitugiText", 4, kQuizSpritePlain, 6, 512, 150, 480, 60});
    a.push_back({kBank, kSheet, "Wzv2_CharaSelectNoIC_boy", 7, kQuizSpritePlain, kChrSelectBoyCell, kChrSelectBoyX,
                 kChrSelectChoiceY, kChrSelectChoiceW, kChrSelectChoiceH});
    a.push_back({kBank, kSheet, "Wzv2_CharaSelectNoIC_garl", 7, kQuizSpritePlain, kChrSelectGirlCell, kChrSelectGirlX,
                 kChrSelectChoiceY, kChrSelectChoiceW, kChrSelectChoiceH});
    // Captions the caller set under other sprite names survive; those set below replace the
    // caller's for the same name.
    QuizBankOptions o = options;
    o.captions["Wzv2_CharaSelectNoIC_boy"] =
        ButtonCaptions(kChrSelectBoyWords, kChrSelectMaleGround, {2, 3}, {5, 6}, kChrSelectChoiceScale);
    o.captions["Wzv2_CharaSelectNoIC_garl"] =
        ButtonCaptions(kChrSelectGirlWords, kChrSelectFemaleGround, {2, 3}, {5, 6}, kChrSelectChoiceScale);
    for (int32_t i = 0; i < 10; i++) {
        o.captions[names[i]] = ButtonCaptions(ChrSelectButtonWords(i),
                                              i < 5 ? kChrSelectMaleGround : kChrSelectFemaleGround, {1}, {3, 4, 5});
    }
    o.captions["Wzv2_CharaSelect_Kettei"] =
        ButtonCaptions(kChrSelectDecideWords, kChrSelectDecideGround, {0, 1}, {8, 9});
    o.lengths["Wzv2_CharaSelect_Kettei"][0] = kChrSelectDecideInFrames;
    o.captions["Wzv2_CharaSelect_YesButton"] =
        ButtonCaptions(kChrSelectYesWords, kChrSelectYesGround, {1, 3, 7}, {8, 9});
    o.captions["Wzv2_CharaSelect_NoButton"] = ButtonCaptions(kChrSelectNoWords, kChrSelectNoGround, {1, 3, 7}, {8, 9});
    // One entry under -1, which is no clip index, instead of captions listed by clip.
    o.captions["Wzv2_CharaSelect_HikitugiText"][-1] = {kChrSelectTransferWords, kChrSelectTransferGround};
    AddQuizSprites(drive, a.data(), a.size(), o);
}

void AddChrSelectTvCaptions(QuizBankOptions* o)
{
    const Caption guest = {kChrSelectGuestTvWords, kChrSelectTvGround, kChrSelectTvScale};
    for (int32_t clip = 0; clip < 3; ++clip) {
        o->captions["Wzv2_CharaSelectNoIC_TV"][clip] = guest;
    }
    // Grouped by words, not by number: clip 7 shares its text with 2 and 3. Each clip from 0 to 7
    // appears once.
    const struct {
        int32_t clip;
        const char* words;
    } card[] = {{0, kChrSelectChooseWords},      {1, kChrSelectChooseWords},      {2, kChrSelectTouchDecideWords},
                {3, kChrSelectTouchDecideWords}, {7, kChrSelectTouchDecideWords}, {4, kChrSelectConfirmWords},
                {5, kChrSelectConfirmWords},     {6, kChrSelectDecidedWords}};
    for (const auto& c : card) {
        o->captions["Wzv2_CharaSelect_TV"][c.clip] = {c.words, kChrSelectTvGround, kChrSelectTvScale};
    }
}

std::string ChrSelectButtonWords(int32_t i)
{
    static const char* const kDigits[5] = {"１", "２", "３", "４", "５"};
    // Index 7 gives "女性３", matching sprite F_03. A negative index falls back to "男性１"; from 10 on
    // the digit wraps and the sex stays female.
    return std::string(i < 5 ? "男性" : "女性") + kDigits[(i < 0 ? 0 : i) % 5];
}

std::vector<QuizPack::TouchGroup> ChrSelectTouchGroups()
{
    // Both choices have id 0 and differ by name, while the groups below share one name and differ
    // by id.
    QuizPack::TouchGroup noIc = {
        "chrselect/v2_chrselectnoic",
        {Rect("otokonoko", 0, kChrSelectBoyX, kChrSelectChoiceY, kChrSelectChoiceW, kChrSelectChoiceH),
         Rect("onnanoko", 0, kChrSelectGirlX, kChrSelectChoiceY, kChrSelectChoiceW, kChrSelectChoiceH)}};
    QuizPack::TouchGroup card = {"chrselect/v2_chrselect", {}};
    for (uint32_t i = 0; i < 10; i++) {
        card.rects.push_back(Rect("ChrButton", i, ChrSelectButtonX(int32_t(i)), ChrSelectButtonY(int32_t(i)),
                                  kChrSelectButtonW, kChrSelectButtonH));
    }
    // Id 10 follows the ten characters' 0-9. The size repeats the literals of the decide button's
    // sprite row, so change both together.
    card.rects.push_back(Rect("ChrButton", 10, kChrSelectDecideX, kChrSelectDecideY, 240, 80));
    QuizPack::TouchGroup yesNo = {
        "chrselect/v2_chrselect2",
        {Rect("YesNoButton", 0, kChrSelectYesX, kChrSelectYesNoY, kChrSelectYesNoW, kChrSelectYesNoH),
         Rect("YesNoButton", 1, kChrSelectNoX, kChrSelectYesNoY, kChrSelectYesNoW, kChrSelectYesNoH)}};
    return {noIc, card, yesNo};
}

} // namespace wzdev
