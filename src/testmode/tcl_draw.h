// tcl_draw.h -- the test menus' drawing interface: a character grid mapped to pixels, texts aligned
// on it, and the game's implementation over the font printer and the simple-draw primitives
//
// One drawing object is current (TCL_DRAW_GetCurrent); items and pages draw only through it.
#pragma once

#include <cstdint>
#include <string>

// A cell of the grid: column, row.
struct TCL_POS {
    int32_t x;
    int32_t y;
};

constexpr uint32_t TCL_WHITE = 0xFFFFFFFFu;
constexpr uint32_t TCL_GREY = 0x808080FFu;

// Alignments of a text on the grid: 0 starts at the column, 1 and 3 centre on the grid's width,
// 2 ends just before the column.
enum TclAlign : int32_t { TCL_ALIGN_LEFT = 0, TCL_ALIGN_CENTRE = 1, TCL_ALIGN_RIGHT = 2, TCL_ALIGN_MIDDLE = 3 };

// Draw flags: 2 pixels lower; a black or a dark grey box behind (no box is drawn on this system).
constexpr int32_t TCL_DRAW_LOWER = 0x1;
constexpr int32_t TCL_DRAW_BLACKBOX = 0x2;
constexpr int32_t TCL_DRAW_GREYBOX = 0x4;

class TCL_DRAW {
public:
    TCL_DRAW();
    virtual ~TCL_DRAW();
    TCL_DRAW(const TCL_DRAW&) = delete;
    TCL_DRAW& operator=(const TCL_DRAW&) = delete;

    virtual void BeginDraw() {}
    virtual void EndDraw() {}
    virtual int32_t IsRotated() { return m_iRotated; }
    virtual int32_t GetMode() { return 0; }
    virtual void DrawString(int32_t, int32_t, uint32_t, const char*) {}
    // A text at a cell, aligned (the one operation the menus use).
    virtual void DrawText(TCL_POS, const char*, uint32_t, int32_t, int32_t) {}
    virtual void DrawLine(int32_t, int32_t, int32_t, int32_t, uint32_t) {}
    virtual void FillRect(int32_t, int32_t, int32_t, int32_t, uint32_t) {}
    virtual void DrawTextBack(TCL_POS, const char*, uint32_t) {}
    virtual int32_t GetOption11() { return 0; }
    virtual int32_t GetOption12() { return 0; }

    // Tabs are dropped; with the tab-blank mode each tab also switches blanking. out holds size bytes.
    void ExpandTabs(char* out, size_t size, const char* text) const;
    TCL_POS CalcTextPos(TCL_POS pos, const char* text, int32_t align) const;

    int32_t m_iTabBlank = 0;
    int32_t m_iWidth = 0;
    int32_t m_iHeight = 0;
    int32_t m_iColumns = 53;
    int32_t m_iRows = 24;
    int32_t m_iRotated = 0;
};

// The game's drawing object: 73 x 22 cells of 14 x 34 pixels on the 1024 x 768 screen.
class TCL_GAME_DRAW : public TCL_DRAW {
public:
    static constexpr int32_t CELL_W = 14;
    static constexpr int32_t CELL_H = 34;
    TCL_GAME_DRAW();
    void DrawString(int32_t x, int32_t y, uint32_t colour, const char* text) override;
    void DrawText(TCL_POS pos, const char* text, uint32_t colour, int32_t align, int32_t flags) override;
    void DrawLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour) override;
    void FillRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint32_t colour) override;
};

TCL_DRAW* TCL_DRAW_GetCurrent();
void TCL_DRAW_SetCurrent(TCL_DRAW* draw);

// What the game's drawing object was asked to draw on the grid: the cell after alignment, the text as
// drawn (tabs expanded), the colour, alignment and flags. Tests record these.
struct TclDrawCall {
    int32_t column;
    int32_t row;
    std::string text;
    uint32_t colour;
    int32_t align;
    int32_t flags;
};
using TclDrawHook = void (*)(const TclDrawCall& call);
// Installs the hook (null: none); returns the previous one.
TclDrawHook TclDraw_SetHook(TclDrawHook hook);
