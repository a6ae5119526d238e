// titlematchdata.h -- the development data of the title-match screens and of training: the banks
// "v2_titlematch" (the round title match's panels and its 3D caption), "traning" (the single
// training room), "v2_training" (the training's tab window and HUD sheets), "nickname_b" and
// "doublestrainingvbe" (the pair training room and its board)
//
//   wzbank::Drive d; wzdev::AddTitleMatchBanks(&d);
#pragma once

#include <vector>

#include "tools/databank/bankwriter.h"
#include "tools/quizpack/quizpackwriter.h"

namespace wzdev {

// The round title match's base panel stands here (its elements 4-12: the number panels and the
// title badges, on the places' grid).
constexpr float kTitleMatchBaseX = 512.0f, kTitleMatchBaseY = 384.0f;

void AddTitleMatchBanks(wzbank::Drive* drive);

// The training tabs down the right edge ("training/training", item "select": 0 training, 1 player
// data, 2 costume, 3 title), each kTrainingTabH high from kTrainingTabTop.
constexpr int32_t kTrainingTabX0 = 940, kTrainingTabX1 = 1019, kTrainingTabTop = 100, kTrainingTabH = 90;
std::vector<QuizPack::TouchGroup> TrainingTouchGroups();

} // namespace wzdev
