// bonuschancedata.cpp -- the bonus chance screen's sprites and touch groups
#include "tools/devdata/bonuschancedata.h"

#include <string>

#include "tools/dds/ddswriter.h"

namespace wzdev {

namespace {

using Anim = QuizSpriteAnim;
// Short names for the sprite kinds, so that the rows in Sprites stay readable as a table.
constexpr QuizSpriteKind kPlain = kQuizSpritePlain, kVariant = kQuizSpriteVariant, kNumber = kQuizSpriteNumber,
                         kPlaces = kQuizSpritePlaces, kDigitSource = kQuizSpriteDigitSource;
constexpr char kSheet[] = "Wzv3_ZingerChanceNew";
// In box order: index b here goes with BonusChanceBoxRect(b, ...) and BonusChanceBoxCell(b).
const char* const kBoxes[3] = {"Wzv3_VL_LotteryBoxNormalBlue_ALL", "Wzv3_VL_LotteryBoxNormalGreen_ALL",
                               "Wzv3_VL_LotteryBoxNormalRed_ALL"};

// Builds the one table of sprites that both banks get; only the bank name differs between the
// calls. A row reads: name, clips, kind, colour cell, middle x and y, width and height. The clip
// and element numbers that Options sets belong to the names listed here, so a renamed row needs
// its new name there too.
std::vector<Anim> Sprites(const char* bank)
{
    std::vector<Anim> a;
    const auto row = [&](const char* name, int32_t clips, QuizSpriteKind kind, int32_t cell, float x, float y, float w,
                         float h) {
        a.push_back({bank, kSheet, name, clips, kind, cell, x, y, w, h});
    };
    // Middle (512, 384) with 1024 x 768 covers the whole window.
    row("Wzv3_ZingerChanceBG_ALL", 4, kVariant, 1, 512, 384, 1024, 768);
    row("Wzv3_VL_SuperCharacter_ALL", 3, kPlain, 2, 200, 200, 200, 200);
    // This title and the doubles' one share place and cell 3, so the colour shows that a title is
    // up but not which.
    row("Wzv3_VL_TitleCharacter_ALL", 3, kPlain, 3, 512, 120, 600, 120);
    row("Wzv3_Doubles_TitleCharacter_ALL", 3, kPlain, 3, 512, 120, 600, 120);
    row("Wzv3_VL_Timer_ALL", 8, kNumber, 4, 900, 120, 120, 120);
    row("Wzv3_VL_InstCharacter_ALL", 3, kPlain, 5, 150, 600, 160, 200);
    // Offsets, not window places: the base sits 60 below the place its _POS sprite gives, the
    // boxes below sit right on theirs.
    row("Wzv3_VL_LotteryBoxBaseButton_ALL", 4, kPlain, 6, 0, 60, 200, 40);
    for (int32_t i = 0; i < 3; ++i) {
        row(kBoxes[i], 5, kPlain, BonusChanceBoxCell(i), 0, 0, 160, 160);
    }
    // The boxes' and their bases' places: box 0's on the roots, the others' anchored (Options).
    const BonusChanceBox first = BonusChanceBoxRect(0, false);
    row("Wzv3_VL_LotteryBox_POS", 1, kPlaces, 0, first.x, first.y, 0, 0);
    row("Wzv3_VL_LotteryBoxBase_POS", 1, kPlaces, 0, first.x, first.y, 0, 0);
    // One pixel, 100 above its place: the sprite exists but hardly shows.
    row("Wzv3_VL_LotteryBoxItem_ALL", 3, kPlain, 0, 0, -100, 1, 1);
    row("Wzv3_Doubles_PairItemChanceEffect", 2, kPlain, 10, 512, 384, 800, 400);
    // The threshold counter's number: its digits' images in clip 3, its places in elements 5-14.
    row("Wzv3_ZingerChancePrize_ALL", 4, kDigitSource, 11, 512, 250, 200, 60);
    row("Wzv3_ZingerChancePrizeBG_ALL", 4, kVariant, 12, 512, 250, 260, 80);
    // The prize popup.
    row("Wzv3_VL_ItemGetBG_ALL", 4, kVariant, 1, 512, 384, 1024, 768);
    // Both rare titles use cell 13 on the same spot, and the four titles after them cell 14 on
    // another, so a picture tells the group but not the member.
    row("Wzv3_VL_RareTitle_ALL", 3, kPlain, 13, 512, 100, 400, 60);
    row("Wzv3_VL_SPRareTitle_ALL", 3, kPlain, 13, 512, 100, 400, 60);
    row("Wzv3_VL_ItemGetTitle_ALL", 3, kPlain, 14, 512, 160, 600, 80);
    row("Wzv3_VL_BonusPrizeGetTitle_ALL", 3, kPlain, 14, 512, 160, 600, 80);
    row("Wzv3_VL_VIPCardGetTitle_ALL", 3, kPlain, 14, 512, 160, 600, 80);
    row("Wzv3_Doubles_ItemGetTitle", 3, kPlain, 14, 512, 160, 600, 80);
    // The windows: a plate below the prize's picture place (anchored, Options).
    row("Wzv3_VL_ItemWindowEFF_ALL", 3, kPlaces, 15, 512, 530, 320, 40);
    row("Wzv3_VL_CheckWindowEFF_ALL", 3, kPlaces, 15, 512, 530, 320, 40);
    row("Wzv3_VL_ItemInfoRareStar_ALL", 4, kVariant, 13, 512, 620, 300, 40);
    row("Wzv3_VL_ItemInfo_ALL", 4, kVariant, 16, 512, 580, 500, 60);
    row("Wzv3_VL_Check_ALL", 5, kQuizSpriteCheque, kBonusChanceChequeCell, 0, 0, kBonusChanceChequeW,
        kBonusChanceChequeH);
    return a;
}

// What the rows of Sprites cannot say: clip lengths, anchors of single elements and places inside
// the cheque. Everything is keyed by sprite name without the bank, so one set serves both banks.
QuizBankOptions Options()
{
    QuizBankOptions o;
    o.lengths["Wzv3_VL_Timer_ALL"][2] = kBonusChanceTickFrames;
    for (const char* b : kBoxes) {
        o.lengths[b][2] = kBonusChanceIdleFrames;
    }
    // Starts at 1 because box 0 stands on the root. Box 1 (middle 512, 450) takes element 2 of the
    // boxes and 4 of the bases, box 2 (712, 450) elements 4 and 8.
    for (int32_t b = 1; b < 3; ++b) {
        const BonusChanceBox r = BonusChanceBoxRect(b, false);
        o.anchors["Wzv3_VL_LotteryBox_POS"][2 * b] = {r.x, r.y};
        o.anchors["Wzv3_VL_LotteryBoxBase_POS"][4 * b] = {r.x, r.y};
    }
    // The anchors are window places. A picture 256 high around y 376 ends at 504, just above the
    // plate, whose top is 530 - 20 = 510.
    o.anchors["Wzv3_VL_ItemWindowEFF_ALL"][10] = {kBonusChancePictureX, kBonusChancePictureY};
    o.anchors["Wzv3_VL_CheckWindowEFF_ALL"][11] = {kBonusChancePictureX, kBonusChancePictureY};
    // The cheque's digits (elements 8, 9, 11, 12: ones to thousands), its separator (10) and its
    // payee's place (4), relative to the cheque's middle.
    auto& cheque = o.elementPlaces["Wzv3_VL_Check_ALL"];
    const int32_t digitElement[4] = {8, 9, 11, 12};
    // The picture place is subtracted because these places count from the cheque's middle.
    // Positions 0 to 3 come out at x +36, +24, +12 and -12, all at y +16; the gap between +12 and
    // -12 leaves x 0 for the separator.
    for (int32_t p = 0; p < 4; ++p) {
        cheque[digitElement[p]] = {ChequeDigitX(p) - kBonusChancePictureX,
                                   kBonusChanceChequeDigitY - kBonusChancePictureY};
    }
    cheque[10] = {kBonusChanceChequeSeparatorX - kBonusChancePictureX, kBonusChanceChequeDigitY - kBonusChancePictureY};
    cheque[4] = {0.0f, kBonusChanceChequePayeeY - kBonusChancePictureY};
    return o;
}

} // namespace

BonusChanceBox BonusChanceBoxRect(int32_t box, bool doubles)
{
    // The middles are 200 apart, so boxes 160 wide leave gaps of 40: x is 312, 512, 712, or 194,
    // 394, 594 for the doubles.
    return {312.0f + 200.0f * float(box) - (doubles ? 118.0f : 0.0f), 450.0f, 160.0f, 160.0f};
}

// Gives each bank the same sprites, then adds the super bank's extra sheet, which has no sprites
// of its own here.
void AddBonusChanceBanks(wzbank::Drive* drive)
{
    const QuizBankOptions o = Options();
    for (const char* bank : {"zinger_chance", "zinger_chance_super"}) {
        const std::vector<Anim> sprites = Sprites(bank);
        AddQuizSprites(drive, sprites.data(), sprites.size(), o);
    }
    // The super chance's own texture under the common chart.
    AddQuizSheet(drive, "zinger_chance_super", "Wzv3_ZingerChanceNewSuper");
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> BonusChancePrizePictureFiles()
{
    // 16 x 16 is enough, since a single colour stays the same at whatever size it is drawn.
    return {{kBonusChancePrizePicture, DdsWriteSolid(16, 16, {kBonusChancePrizeColour})},
            {kBonusChanceVipPicture, DdsWriteSolid(16, 16, {kBonusChanceVipColour})}};
}

// Two groups, the single player's and the doubles', each with three rects taken from
// BonusChanceBoxRect, so that the touch areas follow the boxes when those are moved. The rects
// share the name "item" and differ by id, the box number.
std::vector<QuizPack::TouchGroup> BonusChanceTouchGroups()
{
    std::vector<QuizPack::TouchGroup> groups;
    for (const bool doubles : {false, true}) {
        QuizPack::TouchGroup g{doubles ? "zinger_chance/zinger_chance_doubles" : "zinger_chance/zinger_chance", {}};
        for (uint32_t b = 0; b < 3; ++b) {
            const BonusChanceBox r = BonusChanceBoxRect(int32_t(b), doubles);
            QuizPack::TouchRect t;
            t.name = "item";
            t.id = b;
            // The rect turns from middle and size into edges, the last pixel included, hence the -
            // 1. Single box 0 spans x 232 to 391 and y 370 to 529, 160 pixels each way.
            t.left = int32_t(r.x - r.w / 2);
            t.top = int32_t(r.y - r.h / 2);
            t.right = int32_t(r.x + r.w / 2) - 1;
            t.bottom = int32_t(r.y + r.h / 2) - 1;
            g.rects.push_back(t);
        }
        groups.push_back(g);
    }
    return groups;
}

} // namespace wzdev
