// fontprint.h -- the text printer: printf-formatted Shift-JIS text drawn as quads from the glyph
// pages of the "font" bank ("font_mini" on the LIVE cabinet) into a draw layer
//
//   FontPrint_Reset();                       // layer 61, white, scale 1, left/top
//   FontPrint_SetHAlign(1); FontPrint_SetColor(255, 0, 0, 255);
//   FontPrint_Printf(512, 384, "ERROR %d", code);
//
// Control bytes inside the text: 10 or 31 new line; 24 d font d-1; 25 s _ RGBA _ colour in
// ninths; 26 s _ RRGGBBAA _ colour in hex (s 'u' top only, 'd' bottom only); 27 d slant;
// 28/29 next character small raised/lowered; 30 c palette colour c-'1' ('0': the printer's).
// State persists between prints until changed or reset.
#pragma once

#include <cstdint>
#include <string>

#include "graphicscore/jbmatrix.h"

class HyEnv;
class HyTexture;
class HyTexUnit;

constexpr int32_t FONTPRINT_FONTS = 4;
constexpr int32_t FONTPRINT_PALETTE = 42;
constexpr int32_t FONTPRINT_LAYER = 61;
constexpr char FONTPRINT_COLOR_ESCAPE = 30;

struct FontPrintColor {
    float r, g, b, a;
};
extern const FontPrintColor FontPrint_Palette[FONTPRINT_PALETTE];

class CFontPrint {
public:
    CFontPrint();
    // The values of a reset (cell size, margins, glyph sets and the ready flag stay).
    void Reset();
    // The kind of the character at text (0 half-width, 1 full-width, 2 user area, -1 none) and its cell.
    static int32_t MapChar(const uint8_t* text, int32_t* column, int32_t* row);

    jbMatrix m_matrix;
    int32_t m_iReady = 0;
    int32_t m_iFont = 0;
    int32_t m_iCellWidth = 32, m_iCellHeight = 32;
    int32_t m_iMarginX = -4, m_iMarginY = 2;
    float m_fScaleX = 1.0f, m_fScaleY = 1.0f;
    int32_t m_iSlant = 0;
    int32_t m_iPitchX = 0, m_iPitchY = 0;
    int32_t m_iPriority = 5000;
    float m_fDepth = 0.0f;
    int32_t m_iColumnLimit = -1;
    int32_t m_iNewlineMode = 0;
    int32_t m_iHAlign = 0, m_iVAlign = 0;
    int32_t m_iOverflow = 0;
    FontPrintColor m_top = {1, 1, 1, 1};
    FontPrintColor m_bottom = {1, 1, 1, 1};
    const HyTexture* m_pGlyphSets[FONTPRINT_FONTS] = {};
    int32_t m_iLayer = FONTPRINT_LAYER;
    // The glyph pages drawn and the frame (FontPrint_Frame's count) each was last drawn in.
    struct PageUse {
        HyTexUnit* unit;
        uint32_t frame;
    };
    static constexpr int32_t kPageUses = FONTPRINT_FONTS * 4;
    PageUse m_aPageUse[kPageUses] = {};
    uint32_t m_uFrame = 0;
    void NotePageDrawn(HyTexUnit* unit);
    // FontPrint_Frame's work: the frame's frames counted (at least one), the pages idle too long
    // unloaded.
    void EndFrame(uint32_t frames = 1);
};

// Frames a glyph page stays made after it was last drawn: the frame timer's frames, so that a
// frame that counts several (a fixed step of a development cabinet, a slow frame) ages a page by
// as many.
constexpr uint32_t FONTPRINT_PAGE_IDLE_FRAMES = 600;

// The instance (null before FontPrint_Init and after FontPrint_Final).
CFontPrint* FontPrint_Get();

int32_t FontPrint_Init();
int32_t FontPrint_Final();
// Once a frame, after its picture: a glyph page not drawn for FONTPRINT_PAGE_IDLE_FRAMES gives its
// texture back (6.25 MiB of the bank's 1280 x 2560 pages; a screen's texts use one or two of the
// eight) and is made again, the same pixels, by its next draw (HyTexUnit::Unload). frames: the
// frames the frame counted (FrameClock_DeltaFrames).
void FontPrint_Frame(int32_t frames);
// Restores the defaults and selects layer 61, which stays current; null without a printer.
HyEnv* FontPrint_Reset();

// Draws one text at (x, y) with a reveal width in full-width characters (65536 all): 1 when drawn
// to its end, 0 when characters remained or the printer is not ready.
int32_t FontPrint_Draw(CFontPrint* printer, float x, float y, float width, const char* text);

void FontPrint_SetMatrix(const jbMatrix* m);
void FontPrint_GetMatrix(jbMatrix* out);
void FontPrint_SetFont(int32_t font);
int32_t FontPrint_GetFont();
void FontPrint_SetScale(float x, float y);
void FontPrint_GetScale(float* x, float* y);
void FontPrint_SetSize(int32_t width, int32_t height);
void FontPrint_SetSizeF(float width, float height);
void FontPrint_GetSize(int32_t* width, int32_t* height);
void FontPrint_SetSlant(float slant);
float FontPrint_GetSlant();
void FontPrint_SetPitchX(int32_t pitch);
void FontPrint_SetPitchY(int32_t pitch);
int32_t FontPrint_GetPitchX();
int32_t FontPrint_GetPitchY();
void FontPrint_SetPriority(int32_t priority);
int32_t FontPrint_GetPriority();
void FontPrint_SetDepth(float depth); // 0: from the priority
void FontPrint_SetMaxColumns(int32_t columns);
int32_t FontPrint_GetMaxColumns();
void FontPrint_SetNewlineMode(int32_t mode);
void FontPrint_SetHAlign(int32_t align); // 0 left, 1 centre, 2 right
void FontPrint_SetVAlign(int32_t align); // 0 top, 1 centre, 2 bottom
int32_t FontPrint_GetHAlign();
int32_t FontPrint_GetVAlign();
void FontPrint_SetOverflow(int32_t mode); // 0 shrink to the column limit, 1 wrap
int32_t FontPrint_GetOverflow();
void FontPrint_SetLayer(int32_t layer);
void FontPrint_ClearLayer(); // print into the layer current at the time
int32_t FontPrint_GetLayer();

// Both colours; integer forms take 0-255.
void FontPrint_SetColor(int32_t r, int32_t g, int32_t b, int32_t a);
void FontPrint_SetColorF(float r, float g, float b, float a);
void FontPrint_SetColorV(const FontPrintColor* c);
void FontPrint_SetRed(float v);
void FontPrint_SetGreen(float v);
void FontPrint_SetBlue(float v);
void FontPrint_SetAlpha(float v);
void FontPrint_SetRedI(int32_t v);
void FontPrint_SetGreenI(int32_t v);
void FontPrint_SetBlueI(int32_t v);
void FontPrint_SetAlphaI(int32_t v);
void FontPrint_GetColor(FontPrintColor* out); // the top colour
float FontPrint_GetRed();
float FontPrint_GetGreen();
float FontPrint_GetBlue();
float FontPrint_GetAlpha();
// One colour: which 0 the top, otherwise the bottom.
void FontPrint_SetEdgeColor(int32_t which, float r, float g, float b, float a);
void FontPrint_SetEdgeColorI(int32_t which, int32_t r, int32_t g, int32_t b, int32_t a);
void FontPrint_SetEdgeColorV(int32_t which, const FontPrintColor* c);
void FontPrint_SetEdgeRed(int32_t which, float v);
void FontPrint_SetEdgeGreen(int32_t which, float v);
void FontPrint_SetEdgeBlue(int32_t which, float v);
void FontPrint_SetEdgeAlpha(int32_t which, float v);
void FontPrint_SetEdgeRedI(int32_t which, int32_t v);
void FontPrint_SetEdgeGreenI(int32_t which, int32_t v);
void FontPrint_SetEdgeBlueI(int32_t which, int32_t v);
void FontPrint_SetEdgeAlphaI(int32_t which, int32_t v);
void FontPrint_GetEdgeColor(int32_t which, FontPrintColor* out);
float FontPrint_GetEdgeRed(int32_t which);
float FontPrint_GetEdgeGreen(int32_t which);
float FontPrint_GetEdgeBlue(int32_t which);
float FontPrint_GetEdgeAlpha(int32_t which);

// Printing: the formatted text (cut at 65535 bytes) drawn at (x, y); 0 without a printer.
int32_t FontPrint_Printf(int32_t x, int32_t y, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
int32_t FontPrint_PrintfWidth(int32_t x, int32_t y, float width, const char* fmt, ...)
    __attribute__((format(printf, 4, 5)));
int32_t FontPrint_PrintfF(float x, float y, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
int32_t FontPrint_PrintfWidthF(float x, float y, float width, const char* fmt, ...)
    __attribute__((format(printf, 4, 5)));

// Measuring; -1 without a printer.
int32_t FontPrint_Measure(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
int32_t FontPrint_MeasureSize(int32_t* columns, int32_t* lines, const char* fmt, ...)
    __attribute__((format(printf, 3, 4)));
int32_t FontPrint_MeasureLines(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
float FontPrint_GetRevealLength(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
int32_t FontPrint_LineOfChar(int32_t n, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
int32_t FontPrint_LineLength(int32_t line, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// The widest line's half-width columns and the number of lines of a text.
void FontPrint_MeasureText(const char* text, int32_t* columns, int32_t* lines);

// Every reset, scale and print also goes to the print hook with the settings in force (the
// defaults without a printer): the shared test kit's text recorder listens there
// (testing/screenkit.h), the game sets none. The hook is part of this interface.
struct FontPrintCall {
    std::string op; // "reset", "scale", "print"
    float sx = 0, sy = 0;
    std::string text;
    int32_t x = 0, y = 0;
    int32_t layer = 0, ownLayer = 0, priority = 0, font = 0, hAlign = 0, vAlign = 0, maxColumns = 0;
    float depth = 0, r = 0, g = 0, b = 0, a = 0;
    int32_t width = 0, height = 0; // FontPrint_GetSize
};
using FontPrintHook = void (*)(const FontPrintCall& call);
// Installs the hook (null: none); returns the previous one.
FontPrintHook FontPrint_SetHook(FontPrintHook hook);
