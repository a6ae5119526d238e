// bonuschancedata.h -- the bonus chance screen's development data: the stage and popup sprites of
// "zinger_chance" and "zinger_chance_super" (plain shapes) and the boxes' touch groups
//
//   wzbank::Drive d; wzdev::AddBonusChanceBanks(&d); env.UseBanks(d);
//   env.UseTouchAreas(wzdev::BonusChanceTouchGroups());
#pragma once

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

void AddBonusChanceBanks(wzbank::Drive* drive);
std::vector<QuizPack::TouchGroup> BonusChanceTouchGroups();

} // namespace wzdev
