// captions.h -- caption plates of the development sheets: a ground of a colour of its own with a
// line of words on it, laid out as the text printer lays out its lines (the glyph banks' cells of
// the build's outline font, tools/fontbank), on a page of the sheet's texture of its own: a person
// playing the run command reads what each plate is, and a road finds its words in the window as it
// finds the printer's
//
//   wzdev::SetCaptionFont(fontFile);            // once, the build's outline font ("" none: no words)
//   wzdev::QuizBankOptions o;                   // quizscreendata.h
//   o.captions["Wzv2_ModeSelect_Doubles"][-1] = {"ダブルス", 0xFF204060};  // the root, every clip
//   o.captions["Wzv2_ModeSelect_Doubles"][2] = {"ダブルス", wzdev::kCaptionOff};  // its clip 2
//   wzdev::AddQuizSprites(&drive, anims, count, o);
//
// A sheet's page 0 is its grid of colour cells (quizscreendata.h); its captions are page 1, chart
// texture kCaptionTexture, one cell a plate, each plate its sprite's size so that it shows pixel for
// pixel where the sprite rests at scale 1.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "tools/databank/bankwriter.h"

namespace wzdev {

struct Caption {
    std::string text;   // Shift-JIS, one line ("" a plate without words)
    uint32_t ground;    // 0xAARRGGBB; every channel at most 0x60, so the white words read bright on it
    float scale = 1.0f; // the words' height: the printer's cell (32 pixels) times scale
    int32_t top = -1;   // the words' top row on the plate (-1: on its middle; a window's heading)
    bool operator==(const Caption&) const = default;
};

// A ground on which the white words are the only bright pixels (each channel at most 0x60).
constexpr bool CaptionGroundReads(uint32_t ground)
{
    return ((ground >> 16) & 0xFF) <= 0x60 && ((ground >> 8) & 0xFF) <= 0x60 && (ground & 0xFF) <= 0x60;
}

// Grounds the screens share: a button that cannot be taken, and one that was chosen.
constexpr uint32_t kCaptionOff = 0xFF404040u, kCaptionChosen = 0xFF605000u;

// A button's plates by clip (QuizBankOptions::captions): on its own ground in every clip, on
// kCaptionOff in the clips it cannot be taken in, on kCaptionChosen in those after its touch.
std::map<int32_t, Caption> ButtonCaptions(const std::string& words, uint32_t on, std::initializer_list<int32_t> off,
                                          std::initializer_list<int32_t> chosen, float scale = 1.0f);

// The outline font the words are drawn with, opened once; false when it cannot be read (the
// plates then carry their grounds only).
bool SetCaptionFont(const std::string& file);
bool CaptionFontSet();

constexpr int32_t kCaptionTexture = 2; // the chart's texture of the caption page

// The cell (of texture kCaptionTexture of the sheet's chart) of a plate of w x h pixels with the
// caption; the same plate twice is one cell. The sheet is made in the bank when it is missing. The
// sheet's chart and texture take the plates added when FlushCaptionPlates writes them (once for a
// batch of plates: the page is drawn whole each time).
int32_t AddCaptionPlate(wzbank::Drive* drive, const char* bank, const char* sheet, const Caption& caption, int32_t w,
                        int32_t h);
// Writes the charts and textures of the drive's sheets that took plates since.
void FlushCaptionPlates(wzbank::Drive* drive);

// A plate's pixels (0xAARRGGBB, row by row from the top): its ground, its words centred across it
// (and down it unless the caption sets their top).
std::vector<uint32_t> CaptionPixels(const Caption& caption, int32_t w, int32_t h);

// The caption of the plate a sprite element shows (the index of its texture in the sheet's chart, the
// caption page's the second, and the middle of its cell, u and v from 0 to 1) from the caption page
// of the bank's sheet as last written; null when the element shows no plate of it (a grid cell,
// another texture). The screens' tests read what a plate says with it.
constexpr int32_t kCaptionTextureIndex = 1;
const Caption* CaptionShown(const char* bank, const char* sheet, int32_t textureIndex, float u, float v);

// Whether the caption's words fit a plate of w pixels (with a margin of 4 on each side).
bool CaptionFits(const Caption& caption, int32_t w);
// The plates added so far whose words do not fit them, as "bank/sheet: words (w pixels)" lines ("":
// none); the build's writer refuses them.
std::string CaptionMisfits();

} // namespace wzdev
