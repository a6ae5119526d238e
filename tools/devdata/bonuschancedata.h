// bonuschancedata.h -- the bonus chance screen's development data: the stage and popup sprites of
// "zinger_chance" and "zinger_chance_super" (plain shapes) and the boxes' touch groups
//
//   wzbank::Drive d; wzdev::AddBonusChanceBanks(&d); env.UseBanks(d);
//   env.UseTouchAreas(wzdev::BonusChanceTouchGroups());
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/devdata/quizscreendata.h"
#include "tools/quizpack/quizpackwriter.h"

namespace wzdev {

// Frames of the timer's tick and of a box's idle clip.
constexpr int32_t kBonusChanceTickFrames = 60;
constexpr int32_t kBonusChanceIdleFrames = 90;
// Centre of prize box b (0-2) on the screen (the doubles' boxes stand 118 pixels to the left).
struct BonusChanceBox {
    float x, y, w, h;
};
BonusChanceBox BonusChanceBoxRect(int32_t box, bool doubles);
// Box b's cell (each box in a colour of its own).
constexpr int32_t BonusChanceBoxCell(int32_t box) { return 7 + box; }

// The prize of a normal chance below the lottery's border (zinger_chance35.ini: every development
// card's): the gloves of costume35.ini (hand part 6001, for either sex), whose thumbnail the popup
// shows, 256 x 256, in a plain colour of its own.
constexpr int32_t kBonusChancePrizeHandId = 6001;
constexpr char kBonusChancePrizePicture[] = "zpm01a_v000_te/cs_zpm01a_v000_te.dds";
constexpr uint32_t kBonusChancePrizeColour = 0xFFB0F070u; // 0xAARRGGBB
// The VIP card's picture of a super chance's VIP days, in a plain colour of its own.
constexpr char kBonusChanceVipPicture[] = "zingerchance/get_vipcard.dds";
constexpr uint32_t kBonusChanceVipColour = 0xFFE0C040u;
// The popup windows' picture place (the item window's element 10, the cheque window's element 11),
// over the windows' plate below it (the windows stand in front of the picture).
constexpr float kBonusChancePictureX = 512.0f, kBonusChancePictureY = 376.0f;
// The money popup's cheque (the pale cell kQuizCellPlus, 240 x 120) on the cheque window's element 11: its amount's
// four digits' squares of 8 pixels along its middle, ones at the right (position p = 0-3 at
// ChequeDigitX(p), the thousands' separator in kQuizCellMinus between the thousands and the
// hundreds), each digit d in cell d; the payee's name stands on the line kBonusChanceChequePayeeY.
constexpr int32_t kBonusChanceChequeCell = kQuizCellPlus;
constexpr float kBonusChanceChequeW = 240.0f, kBonusChanceChequeH = 120.0f;
constexpr float ChequeDigitX(int32_t position)
{
    return kBonusChancePictureX + 36.0f - 12.0f * float(position) - (position == 3 ? 12.0f : 0.0f);
}
constexpr float kBonusChanceChequeSeparatorX = kBonusChancePictureX;
constexpr float kBonusChanceChequeDigitY = kBonusChancePictureY + 16.0f;
constexpr float kBonusChanceChequePayeeY = kBonusChancePictureY - 8.0f;

void AddBonusChanceBanks(wzbank::Drive* drive);
// The prize pictures of the shipped costume folder: the gloves' thumbnail and the VIP card.
std::vector<std::pair<std::string, std::vector<uint8_t>>> BonusChancePrizePictureFiles();
std::vector<QuizPack::TouchGroup> BonusChanceTouchGroups();

} // namespace wzdev
