// gameoverdata.h -- the development data of the end-of-game results (src/screens/gameover): the
// banks "v2_gameresult" (the bankbook), "v2_gameresult_easy" (the short results' window),
// "v2_gameresult_easyinfo" (the shortcut button), "v2_event_totalresult" (the extra part),
// "totalresult_gp" (the genre points) and "v2_sm_result" (the special-match result), and the
// plate banks the result top waits for ("titleplate_a", "titleplate_b", "doubles_result"); the game
// over's "v2_gameover", "v2_store_continue" and the common dialogue's Yes and No; the stamp-card
// continue's "continue" and the doubles continue's "continue_doubles"
//
//   wzbank::Drive d; wzdev::AddGameOverBanks(&d);                  // the test's drive, the build's data
//
// Sprites are the common quiz screen's shapes (quizscreendata.h): every animation a layout of 92
// place elements (the boards' row, text and anchor elements) with 16 clips of 20 frames, a digit
// clip's frame showing on its element; the value clips hold their frames (ranks, counts, graph
// frames up to 300).
#pragma once

#include <vector>

#include "tools/databank/bankwriter.h"
#include "tools/devdata/quizscreendata.h"
#include "tools/quizpack/quizpackwriter.h"

namespace wzdev {

void AddGameOverBanks(wzbank::Drive* drive, const QuizBankOptions& options = {});

// The game over's store continue window and its logos, in colours of their own.
constexpr int32_t kStoreContinueCell = 8, kGameOverLogoCell = 9;
// The game result's experience page: its base's mark beside the middle, in a cell of its own.
constexpr int32_t kResultExpMarkCell = 13;
constexpr float kResultExpMarkX = 960.0f, kResultExpMarkY = 440.0f, kResultExpMarkW = 96.0f, kResultExpMarkH = 48.0f;
// The doubles and four-player continue's window above its yes and no (each where its touch area is).
constexpr int32_t kDoublesContinueCell = 10, kDoublesContinueYesCell = 3, kDoublesContinueNoCell = 4;
constexpr float kDoublesContinueYesX = 400.0f, kDoublesContinueNoX = 624.0f, kDoublesContinueButtonY = 560.0f;
// The game over's touch groups ("gameresult/v2_*"): Yes and No of the offers, one button else;
// the stamp-card continue's ("stamp/stamp", "stamp/yes") and the doubles continue's YES and NO.
std::vector<QuizPack::TouchGroup> GameOverTouchGroups();

} // namespace wzdev
