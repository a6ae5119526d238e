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

// The title and round-name scenes of these names (layers 100 and 11), as files relative to the
// drive's folder.
std::vector<std::pair<std::string, std::vector<uint8_t>>> MatchTitleFiles(const std::vector<std::string>& names,
                                                                          float length = -1.0f);
// Every title and round name the match title reads, and the special battles' titles and camera
// (the camera's scene holds layer 10, the titles' layer 100).
std::vector<std::string> MatchTitleNames();
std::vector<std::string> BattleNameTitleNames();

} // namespace wzdev
