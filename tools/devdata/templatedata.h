// templatedata.h -- the development data of the screen template (src/screens/_template): its bank
// "template" with the answer plates' cell chart, animation and texture, and its answer sound
//
//   wzbank::Drive d; wzdev::AddTemplateBank(&d);      // the test's drive, or the build's data
#pragma once

#include <cstdint>
#include <vector>

#include "tools/databank/bankwriter.h"

namespace wzdev {

// The sound's file under the "bgm+" drive (the data folder's bgm/).
constexpr char kTemplateSound[] = "se/Template_Decide.adx";

// The bank: "template/PXC/answer" (one texture of two cells: the YES and the NO plate),
// "template/PXA/answer" (a plate that grows in; clip 0 shows YES, clip 1 NO) and
// "template/TEX/answer" (256 x 64, green and red halves with a white rim).
void AddTemplateBank(wzbank::Drive* drive);
// A short rising chime: 16-bit PCM WAVE under the game's ".adx" name.
std::vector<uint8_t> TemplateSound();

} // namespace wzdev
