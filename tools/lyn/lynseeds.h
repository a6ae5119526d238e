// lynseeds.h -- the seed fonts of the .lyn fuzz target: small fonts of both kinds that reach
// every command of both byte-codes (stems, masks, packed curves), and DejaVu glyphs when a face
// is given
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <utility>
#include <vector>

std::vector<std::pair<std::string, std::vector<uint8_t>>> LynFuzzSeeds(FT_Face dejavu);
