// titlematchdata.h -- the development data of the title-match screens and of training: the banks
// "v2_titlematch" (the round title match's panels and its 3D caption), "traning" (the single
// training room), "v2_training" (the training's tab window and HUD sheets), "nickname_b" and
// "doublestrainingvbe" (the pair training room and its board)
//
//   wzbank::Drive d; wzdev::AddTitleMatchBanks(&d);
#pragma once

#include <cstdint>
#include <vector>

#include "tools/databank/bankwriter.h"
#include "tools/quizpack/quizpackwriter.h"

namespace wzdev {

// The title match's base panels stand here (the round's elements 4-12: the number panels and the
// title badges, on the places' grid). The round's base (640 x 400) stands lower, at
// kTitleMatchRoundY, clear of the picture break's frame along the window's top (noticesdata.h),
// which the round title match opens while no title is at stake.
constexpr float kTitleMatchBaseX = 512.0f, kTitleMatchBaseY = 384.0f, kTitleMatchRoundY = 530.0f;
// The play-off's caption with the side titles says whose titles they are (words of our own), on
// its plate's ground.
constexpr char kTitleMatchPlayoffTextWords[] = "両プレイヤーの称号";
constexpr uint32_t kTitleMatchPlayoffTextGround = 0xFF303050u;
// Each side's win rate on its panel (kTitleMatchRateW wide): its four digits' plates side by side
// (the highest left: the tens of a per cent, the ones with the point, the tenths, the hundredths
// with the per cent sign), each kTitleMatchRatePlateW x kTitleMatchRatePlateH, clear until the
// rate draws it; a full rate and no record are the panel's own words.
constexpr float kTitleMatchRateW = 144.0f, kTitleMatchRateH = 48.0f, kTitleMatchRateScale = 0.75f;
constexpr int32_t kTitleMatchRatePlateW = 32, kTitleMatchRatePlateH = 28;
constexpr char kTitleMatchRateFullWords[] = "100.00%", kTitleMatchRateNoneWords[] = "記録なし";
constexpr uint32_t kTitleMatchRateGround = 0xFF203040u;

void AddTitleMatchBanks(wzbank::Drive* drive);

// The training HUD's counts down the left edge: the level, the answers needed and the answers
// still needed, each a plate of two digit quads (cells of the digits) on a ground of
// kTrainingCountCell.
constexpr float kTrainingCountX = 120.0f, kTrainingCountW = 64.0f, kTrainingCountH = 24.0f;
constexpr float kTrainingLevelY = 270.0f, kTrainingNeededY = 320.0f, kTrainingStillY = 370.0f;
constexpr int32_t kTrainingCountCell = 13;
// The day question's marker above them: a plate of kTrainingDayMarkerCell, kTrainingDayMarkerW by
// kTrainingDayMarkerH about (kTrainingCountX, kTrainingDayMarkerY).
constexpr float kTrainingDayMarkerY = 180.0f, kTrainingDayMarkerW = 120.0f, kTrainingDayMarkerH = 24.0f;
constexpr int32_t kTrainingDayMarkerCell = 2;
// Today's quiz's marker in its place, a plate of kTrainingTodayMarkerCell, and below it the team
// question's count: two digit quads at kTrainingTodayCountY (as the counts below).
constexpr int32_t kTrainingTodayMarkerCell = 3;
constexpr float kTrainingTodayCountY = 204.0f;
// The mission panel over the window's middle: a plate of kTrainingMissionCell, kTrainingMissionW by
// kTrainingMissionH about (512, 384).
constexpr float kTrainingMissionW = 400.0f, kTrainingMissionH = 120.0f;
constexpr int32_t kTrainingMissionCell = 6;
// Pair training only: the pair member's marker, a square plate of kTrainingPairMarkerCell,
// kTrainingPairMarkerSide wide about (kTrainingPairMarkerX, kTrainingPairMarkerY), and the pair
// gauge: its target's bar of kTrainingPairTargetCell, kTrainingPairTargetW wide about
// (kTrainingPairGaugeX, kTrainingPairGaugeY), the shown value's narrower bar of
// kTrainingPairGaugeCell over its middle; each bar's frame f (per mille / 10) draws it f per cent
// of kTrainingPairGaugeH high about that middle.
constexpr float kTrainingPairMarkerX = 60.0f, kTrainingPairMarkerY = 330.0f, kTrainingPairMarkerSide = 24.0f;
constexpr int32_t kTrainingPairMarkerCell = 2;
constexpr float kTrainingPairGaugeX = 940.0f, kTrainingPairGaugeY = 400.0f, kTrainingPairGaugeH = 200.0f;
constexpr float kTrainingPairTargetW = 24.0f, kTrainingPairGaugeW = 16.0f;
constexpr int32_t kTrainingPairTargetCell = 4, kTrainingPairGaugeCell = 5;
// The "no pair gain" marker above the gauge: a square plate of kTrainingPairStopCell.
constexpr float kTrainingPairStopY = 280.0f, kTrainingPairStopSide = 24.0f;
constexpr int32_t kTrainingPairStopCell = 3;
// The pair count below the gauge: a plate of kTrainingPairCountCell, kTrainingPairCountW by
// kTrainingPairCountH about (kTrainingPairGaugeX, kTrainingPairCountY), its five digit quads of 8
// pixels on its middle line, the digit worth 10^p at TrainingPairCountDigitX(p), digit d in cell d.
constexpr float kTrainingPairCountY = 540.0f, kTrainingPairCountW = 96.0f, kTrainingPairCountH = 24.0f;
constexpr int32_t kTrainingPairCountCell = 13;
constexpr float TrainingPairCountDigitX(int32_t place)
{
    return kTrainingPairGaugeX + kTrainingPairCountW / 2.0f - 12.0f * float(place + 1);
}

// The training tabs down the right edge ("training/training", item "select": 0 training, 1 player
// data, 2 costume, 3 title; "matching/matching" item "tab" and "matching/matching2" item "page" the
// same), each kTrainingTabH high from kTrainingTabTop.
constexpr int32_t kTrainingTabX0 = 940, kTrainingTabX1 = 1019, kTrainingTabTop = 100, kTrainingTabH = 90;
// Each tab (the tab window's sprites 1-4) a plate over its touch area, kTrainingTabPlateH high from
// its top, carrying its words (kTrainingTabWordsScale of the printer's cell) on kTrainingTabGround.
constexpr int32_t kTrainingTabPlateH = kTrainingTabH - 10;
constexpr float kTrainingTabWordsScale = 0.75f;
constexpr uint32_t kTrainingTabGround = 0xFF203050u;
inline constexpr const char* kTrainingTabWords[4] = {"練習", "成績", "衣装", "称号"};
// The league details' pages stand here, below the league table, their tabs' touch areas
// ("league/league2") above them.
constexpr float kLeagueDetailX = 512.0f, kLeagueDetailY = 700.0f;
constexpr int32_t kLeagueTabX0 = 112, kLeagueTabW = 160, kLeagueTabY0 = 632, kLeagueTabY1 = 650;
// The training's tabs and the league details' tabs.
std::vector<QuizPack::TouchGroup> TrainingTouchGroups();

} // namespace wzdev
