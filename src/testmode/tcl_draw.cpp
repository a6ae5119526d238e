// tcl_draw.cpp -- the test menus' character grid: text placement and the game's drawing object
#include "testmode/tcl_draw.h"

#include <cstring>

#include "graphics/hyprim.h"
#include "graphicscore/jbdraw.h"
#include "render/text/fontprint.h"

namespace {

// The object constructed last becomes current. A destructor clears the pointer only if it still
// points at that object, so destroying an older one leaves the newer current. No earlier object is
// restored.
TCL_DRAW* g_pCurrent = nullptr;
TclDrawHook g_hook = nullptr;

constexpr size_t kWorkSize = 256; // a drawn text is cut to 255 characters

// The hook gets a temporary call record, so a hook that wants to keep it must copy it.
void Record(TCL_POS cell, const char* text, uint32_t colour, int32_t align, int32_t flags)
{
    if (g_hook != nullptr) {
        g_hook(TclDrawCall{cell.x, cell.y, text, colour, align, flags});
    }
}

} // namespace

TCL_DRAW* TCL_DRAW_GetCurrent() { return g_pCurrent; }
void TCL_DRAW_SetCurrent(TCL_DRAW* draw) { g_pCurrent = draw; }

TclDrawHook TclDraw_SetHook(TclDrawHook hook)
{
    TclDrawHook old = g_hook;
    g_hook = hook;
    return old;
}

TCL_DRAW::TCL_DRAW() { g_pCurrent = this; }

TCL_DRAW::~TCL_DRAW()
{
    if (g_pCurrent == this) {
        g_pCurrent = nullptr;
    }
}

// Characters between two tabs become spaces one for one in tab-blank mode, so later text keeps its
// column: "A", tab, "BC", tab, "D" gives "A  D" there and "ABCD" otherwise.
void TCL_DRAW::ExpandTabs(char* out, size_t size, const char* text) const
{
    size_t n = 0;
    bool blank = false;
    // A null text reads as empty. The n + 1 < size test keeps one byte for the end, so size must
    // be at least 1.
    for (const char* p = text != nullptr ? text : ""; *p != '\0' && n + 1 < size; ++p) {
        if (*p == '\t') {
            blank = m_iTabBlank != 0 ? !blank : blank;
            continue;
        }
        out[n++] = blank ? ' ' : *p;
    }
    out[n] = '\0';
}

// Centring ignores the incoming column: on 73 columns a text of 4 starts at 36 - 2 = 34. Right
// alignment at column 20 puts a text of 5 in cells 15 to 19. The text must not be null.
TCL_POS TCL_DRAW::CalcTextPos(TCL_POS pos, const char* text, int32_t align) const
{
    const int32_t length = int32_t(strlen(text));
    if (align == TCL_ALIGN_CENTRE || align == TCL_ALIGN_MIDDLE) {
        const int32_t width = m_iRotated != 0 ? m_iRows : m_iColumns;
        pos.x = width / 2 - length / 2;
    } else if (align == TCL_ALIGN_RIGHT) {
        pos.x -= length;
    }
    return pos;
}

TCL_GAME_DRAW::TCL_GAME_DRAW()
{
    m_iTabBlank = 0;
    m_iWidth = 1024;
    m_iHeight = 768;
    m_iColumns = 73;
    m_iRows = 22;
    m_iRotated = 0;
}

void TCL_GAME_DRAW::DrawText(TCL_POS pos, const char* text, uint32_t colour, int32_t align, int32_t flags)
{
    char work[kWorkSize];
    ExpandTabs(work, sizeof(work), text);
    const TCL_POS cell = CalcTextPos(pos, work, align);
    Record(cell, work, colour, align, flags);
    const int32_t x = cell.x * CELL_W;
    int32_t y = cell.y * CELL_H;
    // Integer division makes this 2 * (1024 / 640) = 2 pixels on the default screen.
    if (flags & TCL_DRAW_LOWER) {
        y += 2 * (m_iRotated != 0 ? m_iHeight / 480 : m_iWidth / 640);
    }
    // The box goes first so that the text lies over it; black wins when both flags are set.
    if (flags & TCL_DRAW_BLACKBOX) {
        DrawTextBack(cell, work, 0x00000000u);
    } else if (flags & TCL_DRAW_GREYBOX) {
        DrawTextBack(cell, work, 0x4B4B4B00u);
    }
    DrawString(x, y, colour, work);
}

namespace {

float Channel(uint32_t colour, int shift) { return float((colour >> shift) & 0xFF) / 255.0f; }

} // namespace

void TCL_GAME_DRAW::DrawString(int32_t x, int32_t y, uint32_t colour, const char* text)
{
    FontPrint_Reset();
    FontPrint_SetHAlign(0);
    FontPrint_SetVAlign(0);
    // The colour's alpha byte is not used: menu texts are opaque.
    FontPrint_SetColorF(Channel(colour, 24), Channel(colour, 16), Channel(colour, 8), 1.0f);
    // Passing the text as an argument keeps a percent sign in it from being read as a format.
    FontPrint_Printf(x, y, "%s", text);
}

void TCL_GAME_DRAW::DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour)
{
    const float rgba[4] = {Channel(colour, 24), Channel(colour, 16), Channel(colour, 8), 1.0f};
    jbBeginSimpleDrawFlat(rgba, 0);
    const float points[4] = {float(x1), float(y1), float(x2), float(y2)};
    jbDrawSimpleLines(1, points, 2, -1.0f);
    jbEndSimpleDraw();
}

// The colour goes to the vertices whole, alpha byte included, unlike in DrawString and DrawLine.
void TCL_GAME_DRAW::FillRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour)
{
    HyPrimBegin();
    HyPrimSetFormat(4, 1);
    const HyPrimVertexEx v[4] = {{float(x2), float(y2), -2.0f, colour},
                                 {float(x1), float(y2), -2.0f, colour},
                                 {float(x2), float(y1), -2.0f, colour},
                                 {float(x1), float(y1), -2.0f, colour}};
    HyPrimAddVerticesEx(v, 4, 4, nullptr);
    HyPrimEnd();
}
