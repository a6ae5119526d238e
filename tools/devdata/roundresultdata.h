// roundresultdata.h -- the development data of the round results between the rounds of a
// four-player match: the bank "round_result" (the result layout's sixteen parts, the point icon,
// the round-point explanations), the doubles win caption of "quiz_common" and the survival
// battle's life icon
//
//   wzbank::Drive d; wzdev::AddRoundResultBanks(&d);
#pragma once

#include <string>

#include "tools/databank/bankwriter.h"

namespace wzdev {

// The anchor part's root and its elements in screen places (the screens place their parts there):
// 1-4 the display positions' columns, 5-8 the rank badges of the positions (on their columns),
// 14-16 the doubles pairs' places (the winning pair in the middle, row 0 the own pair's left,
// row 1 the other's right), below the stars' rise.
constexpr float kRoundResultAnchorX = 512.0f, kRoundResultAnchorY = 400.0f;
constexpr float kRoundColumnX[4] = {212.0f, 412.0f, 612.0f, 812.0f};
constexpr float kRoundRankY = 460.0f;
constexpr float kRoundPairX[3] = {512.0f, 312.0f, 712.0f}, kRoundPairY = 600.0f;
// The round winner's board (its root) and its caption above it, each in a cell of its own; the
// winner's name is written in the middle of the board (element 47 at that screen place).
constexpr float kRoundWinnerBaseX = 512.0f, kRoundWinnerBaseY = 380.0f, kRoundWinnerBaseW = 480.0f,
                kRoundWinnerBaseH = 120.0f;
constexpr float kRoundWinnerX = 512.0f, kRoundWinnerY = 300.0f, kRoundWinnerW = 320.0f, kRoundWinnerH = 64.0f;
constexpr int32_t kRoundWinnerBaseCell = 6, kRoundWinnerCell = 7;
constexpr float kRoundWinnerNameX = 512.0f, kRoundWinnerNameY = 390.0f;
// The title plate of a title the own winner earned in the round (the board's element 10): above
// the caption, clear of the board and of the bonus panel below it.
constexpr float kRoundTitlePlateX = 512.0f, kRoundTitlePlateY = 210.0f;
// The rank badge (on the anchor's elements 5-8) and the point base, each in a cell of its own; the
// doubles win caption of "quiz_common" (its root).
constexpr float kRoundRankW = 64.0f, kRoundRankH = 32.0f;
constexpr int32_t kRoundRankCell = 4, kRoundPointBaseCell = 5;
// With the build's font the badge shows its rank as a player reads it (clip 3's frames 0-3: "1位"
// to "4位", tools/devdata/tabledata.h's words), white at kRoundRankScale on a dark plate of
// kRoundRankPlateW x kRoundRankPlateH in its middle, the badge's cell a frame around it.
constexpr int32_t kRoundRankPlateW = 56, kRoundRankPlateH = 28;
constexpr float kRoundRankScale = 0.75f;
constexpr uint32_t kRoundRankGround = 0xFF402040u;
constexpr float kRoundDoublesWinX = 512.0f, kRoundDoublesWinY = 250.0f, kRoundDoublesWinW = 400.0f,
                kRoundDoublesWinH = 64.0f;
constexpr int32_t kRoundDoublesWinCell = 14;

// The round title (400 x 64 at (512, 300)) says which round ended: the round (0 the first) its clip
// 3 takes as its frame, in words on a plate of kRoundTitleWordsW x kRoundTitleWordsH in its middle
// (on kRoundTitleGround; the title's cell a frame around it).
std::string RoundResultTitleWords(int32_t round);
constexpr int32_t kRoundTitleWordsW = 300, kRoundTitleWordsH = 40;
constexpr uint32_t kRoundTitleGround = 0xFF203040u;
constexpr int32_t kRoundTitleRounds = 10; // the rounds the title has words for

void AddRoundResultBanks(wzbank::Drive* drive);

} // namespace wzdev
