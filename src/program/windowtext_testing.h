// windowtext_testing.h -- the program's window as pixels, and the texts the text printer draws in
// it with the development data's font, found by what they look like (display tests only)
//
//   wztest::Frame f;                    // read by wztest::ProgramRun::Read
//   wztest::TextSpot at;
//   if (wztest::FindText(f, "CREDIT 1", &at)) ...   // where the line stands, if anywhere
//
// The printer draws each character as a quad of its glyph cell, rendered from the outline font the
// build wrote the glyph banks from (tools/fontbank). FindText renders the text the same way (cell
// size, advance and scale of the printer's defaults), then looks for a place in the window where
// the glyphs' strokes are lit and the space around them dark. Two texts that differ in one
// character are told apart; the colour of the text does not matter, only that it is bright on a
// darker ground.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wztest {

constexpr int kWindowWidth = 1024, kWindowHeight = 768;

struct Box {
    int x0, y0, x1, y1; // inclusive
    bool Has(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};
constexpr Box kWholeWindow = {0, 0, kWindowWidth - 1, kWindowHeight - 1};
// Where the development data puts the overlays of every mode: the small logo and the general bar's
// network icons top left (the icons from the boot on), the bar's credits bottom right.
constexpr Box kTopLeftOverlays = {0, 0, 127, 95};
constexpr Box kCreditOverlay = {640, 520, 1023, 767};

struct Frame {
    std::vector<uint32_t> px; // 0x00RRGGBB, kWindowWidth x kWindowHeight
    uint32_t At(int x, int y) const { return px[size_t(y) * kWindowWidth + size_t(x)]; }
    // A channel above 96.
    bool Lit(int x, int y) const;
    int LitIn(const Box& b) const;
    // Every pixel's channels at or above 240.
    bool AllWhite() const;
};

// Whether the glyph font is there to render texts with (the build's outline font).
bool DevFontAvailable();

// The picture as a PNG file at half size (ImageMagick's convert); false when it was not written.
bool SavePng(const Frame& frame, const std::string& png);

// The boot screen's progress outline, 400 x 60 at (312, 440), on all four edges.
bool BootScreenOutline(const Frame& frame);

struct TextSpot {
    int x = 0, y = 0; // the printer's position of the text (its top left, left-aligned)
};
// Finds the text (Shift-JIS bytes, one line, left-aligned, at the printer's default size times
// scale; scaleX, when given, is the horizontal scale of a line the printer narrowed to its column
// limit) with its position inside within; false when it is drawn nowhere there. betweenRows: the
// line's top may fall between two pixel rows (a line the printer centres on a row, its half advance
// no whole number of pixels): a few places between them are tried.
bool FindText(const Frame& frame, const std::string& text, TextSpot* at = nullptr, const Box& within = kWholeWindow,
              float scale = 1.0f, float scaleX = 0.0f, bool betweenRows = false);
// How well the text stands inside within, as FindText judges it: 0 nowhere, up to 2 (its strokes
// all lit, the space around them all dark): of texts that each pass, the one drawn scores best.
// scaleX, when given, is the horizontal scale (a text drawn wider or narrower than high).
float TextMatch(const Frame& frame, const std::string& text, const Box& within, float scale = 1.0f,
                float scaleX = 0.0f);
// The same for a dark text on lighter grounds that differ along it (a message box's black line over
// the screens behind it, the development dialogs having no window of their own), inside within: a
// stroke is a pixel less than half as bright as the brightest one within 4 pixels of it; scale and
// betweenRows as FindText's.
bool FindDarkText(const Frame& frame, const std::string& text, TextSpot* at, const Box& within, float scale = 1.0f,
                  bool betweenRows = false);

} // namespace wztest
