// prorankingdata.h -- the weekly pro ranking's banks: "proranking_result" (the weekly result's 15
// parts), "proranking_weeklyresult" (the distribution notice's nine sprites of layout row 146),
// "proranking_explain" and "proranking_license" (the explanation and the promotion windows)
//
//   wzbank::Drive d; wzdev::AddProRankingBanks(&d);
//
// Every part is a panel of the quiz-screen sprites: its elements stand on the places' grid (the
// texts' anchors), its clips evaluate them all.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/databank/bankwriter.h"
#include "tools/devdata/gameoverdata.h"
#include "tools/devdata/proborderparams.h"
#include "tools/devdata/quizscreendata.h"

namespace wzdev {

// Clips of every part (the counter's negative four-digit cells end at clip 22).
constexpr int32_t kProRankingClips = 24;
// The distribution notice's window (white, cell 10 of its sheet: the black texts on it and over it
// read) stands in the middle of the screen, this large; its other sprites stand on it, clear of the
// graph's box.
constexpr float kDevWeeklyWindowW = 960.0f, kDevWeeklyWindowH = 600.0f;
constexpr int32_t kDevWeeklyWindowCell = 10;
// The week's power and the final position, each a row of digit quads (8 pixels, 12 apart, the
// ones rightmost) across a counter 200 pixels wide standing at this x and y.
constexpr float kDevWeeklyCounterX = 200.0f, kDevWeeklyPowerY = 200.0f, kDevWeeklyPositionY = 260.0f;

void AddProRankingBanks(wzbank::Drive* drive, const QuizBankOptions& options = {});

// The weekly result's texts on its base (black on its white): the earned power's line (the
// placing, the match's power, the CPUs) centred above the counters, and the bonus lines of a page
// (six: each kind's text, its power right of it) in the base's left column below the counters.
constexpr float kDevWeeklyHeaderX = 512.0f, kDevWeeklyHeaderY = 130.0f;
// A participant's week (its first and last day) under the earned power's line, clear of the
// counters and the score plate.
constexpr float kDevWeeklyDatesX = 512.0f, kDevWeeklyDatesY = 165.0f;
constexpr float kDevWeeklyLineX = 150.0f, kDevWeeklyLineValueX = 300.0f, kDevWeeklyLineY = 480.0f,
                kDevWeeklyLineStep = 24.0f;
// The player's, the two borders' and the chance's balloons just above the weekly result's graph
// (its box 393-877 x 486-575), each in its cell of the sheet (3, 4, 5, 6).
constexpr float kDevWeeklyBalloonX[4] = {450.0f, 600.0f, 750.0f, 900.0f};
constexpr float kDevWeeklyBalloonY = 455.0f, kDevWeeklyBalloonW = 80.0f, kDevWeeklyBalloonH = 30.0f;
constexpr int32_t kDevWeeklyPlayerBalloonCell = 3;

// The promotion notice's windows (its first and second) and the explanation's window: marks at the
// game result's right column (gameoverdata.h), below the others there.
constexpr ResultPageMark kProRankingNoticeMark = {"Wzv3_ProRanking_LT_Win01", 13, kResultPageMarkRightX, 600.0f};
constexpr ResultPageMark kProRankingNotice2Mark = {"Wzv3_ProRanking_LT_Win02", 14, kResultPageMarkRightX, 600.0f};
constexpr ResultPageMark kProRankingExplainMark = {"Wzv3_Weekly_ProRanking_Ex_Window", 15, kResultPageMarkRightX,
                                                   600.0f};
constexpr ResultPageMark kProRankingWindowMarks[] = {kProRankingNoticeMark, kProRankingNotice2Mark,
                                                     kProRankingExplainMark};

// ---- the development store's closed week (the stand-in master's weekly text, fakeweekly.h): the
// card of access code kDevWeeklyCard brings in the result of week kDevWeeklyRankingId (term 26, class S), fifth
// of 1000 with 1234 (万) power; the week's 400 sector counts rise to a peak and end at sector
// kDevWeeklyLastSector; its borders are the first and tenth places' powers.
constexpr uint32_t kDevWeeklyCard = 0x01020309u;
constexpr int32_t kDevWeeklyRankingId = 2603;
constexpr int32_t kDevWeeklyAward = 7, kDevWeeklyPower = 1234, kDevWeeklyRank = 4, kDevWeeklyParticipants = 1000;
constexpr int32_t kDevWeeklyStart = 20261221, kDevWeeklyEnd = 20261227;
constexpr int32_t kDevWeeklyPlays = 40, kDevWeeklyWins = 31;
constexpr int32_t kDevWeeklyLastSector = 300;
constexpr int32_t kDevWeeklyFirstPower = 9000, kDevWeeklyTenthPower = 4100;
std::vector<int32_t> DevWeeklySectors();
// The text for the card of that access code.
std::string DevWeeklyStore(uint32_t accessCode = kDevWeeklyCard);

// ---- the week that runs (the stand-in master's "current" line): term 27 of class 0 (C pros),
// from the first border's power down to the last sector as the closed week's, its counts the
// same. Besides the first and tenth places' powers a top-10-percent border (one of the development
// parameters' C- and B-pro borders, proborderparams.h) at kDevWeekBorderPower, far above what a
// play earns.
constexpr int32_t kDevRunningRankingId = 2700, kDevRunningStart = 20261228, kDevRunningEnd = 20270103;
constexpr int32_t kDevWeekBorderPercent = 10, kDevWeekBorderPower = 500;
// The text: the running week with its borders and distribution (the closed week its previous id).
std::string DevRunningWeekStore();

// ---- the same week of class 1 (B pros) for the event road's card, with the same borders.
constexpr int32_t kDevEventWeekRankingId = 2701;
std::string DevEventWeekStore();

} // namespace wzdev
