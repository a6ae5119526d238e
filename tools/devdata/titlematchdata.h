// titlematchdata.h -- the development data of the title-match screens and of training: the banks
// "v2_titlematch" (the round title match's panels and its 3D caption), "traning" (the single
// training room), "v2_training" (the training's tab window and HUD sheets), "nickname_b" and
// "doublestrainingvbe" (the pair training room and its board)
//
//   wzbank::Drive d; wzdev::AddTitleMatchBanks(&d);
#pragma once

#include "tools/databank/bankwriter.h"

namespace wzdev {

// The round title match's base panel stands here (its elements 4-12: the number panels and the
// title badges, on the places' grid).
constexpr float kTitleMatchBaseX = 512.0f, kTitleMatchBaseY = 384.0f;

void AddTitleMatchBanks(wzbank::Drive* drive);

} // namespace wzdev
