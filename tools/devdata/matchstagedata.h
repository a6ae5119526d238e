// matchstagedata.h -- the match staging's banks: "v2_matchtitle" (the question-mark camera, the
// stage pictures, the store-fight and event-floor sprites), "kaitou_change", "prequiz", the
// doubles turn marker and stacking board of "quiz_pair_tsumikasane" and the doubles final round's
// "quiz_common_doubles" (its panels, gauges and portrait scene); and the title scenes as the
// "fsys+" drive holds them ("quizname/<name>.vbd" and ".vbr")
//
//   wzbank::Drive d; wzdev::AddMatchStagingBanks(&d);
//   for (auto& f : wzdev::MatchTitleFiles({"QuizName_q16_4pHayaoshi"}, 240.0f)) write(f.first, f.second);
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/databank/bankwriter.h"
#include "tools/devdata/quizstagedata.h"

namespace wzdev {

void AddMatchStagingBanks(wzbank::Drive* drive, const QuizStageOptions& options = {});

// The doubles final round's panels as the development data draws them: a cell of the sheet over
// the box of that centre and size.
struct FinalRoundItem {
    int32_t cell;
    float x, y, w, h;
};
constexpr FinalRoundItem kFinalMatchUp{12, 512.0f, 384.0f, 800.0f, 400.0f};   // the bout's match-up
constexpr FinalRoundItem kFinalChallenge{13, 512.0f, 384.0f, 512.0f, 128.0f}; // the win-through challenge
constexpr FinalRoundItem kFinalTurn{14, 512.0f, 100.0f, 128.0f, 48.0f};       // the turn markers
constexpr FinalRoundItem kFinalGaugeL{15, 200.0f, 300.0f, 64.0f, 256.0f};     // the pairs' gauges
constexpr FinalRoundItem kFinalGaugeR{15, 824.0f, 300.0f, 64.0f, 256.0f};
constexpr FinalRoundItem kFinalWinInfo{4, 512.0f, 384.0f, 512.0f, 256.0f}; // the winning rule

// The title and round-name scenes of these names (layers 100 and 11), as files relative to the
// drive's folder.
std::vector<std::pair<std::string, std::vector<uint8_t>>> MatchTitleFiles(const std::vector<std::string>& names,
                                                                          float length = -1.0f);
// Every title and round name the match title reads, and the special battles' titles and camera
// (the camera's scene holds layer 10, the titles' layer 100).
std::vector<std::string> MatchTitleNames();
std::vector<std::string> BattleNameTitleNames();

} // namespace wzdev
