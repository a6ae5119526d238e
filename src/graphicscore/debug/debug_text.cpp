// debug_text.cpp -- the debug text front end: the on/off switch, pixel-positioned printf into the
// character-quad layer, cell size and colour, and diagnostic lines to standard output
#include <cstdarg>
#include <cstdio>

#include "graphicscore/jbdebug.h"

namespace {

// Holds one shared record of the caller's two buffers, the on/off switch, cell size and colour,
// and passes text on to the quad layer. Set-up comes first: it hands over the quad buffer and
// turns output on, after which jbDebugPrintf formats into the text buffer and queues characters
// until jbDrawDebugText flushes them. Neither buffer is owned here, so both must outlive their
// use. Cell size and colour survive set-up and shutdown.
constexpr int32_t kDefaultCharSize = 12;
constexpr int kLogBufferSize = 4096;

struct FrontEnd {
    int32_t enabled = 0;
    char* text = nullptr;
    int32_t textSize = 0;
    void* quads = nullptr;
    int32_t quadSize = 0;
    int32_t charWidth = kDefaultCharSize;
    int32_t charHeight = kDefaultCharSize;
    uint32_t color = 0xFFFFFFFFu;
    jbVector4 axis[5] = {};
};
FrontEnd g;

void PassCellSize() { jbSetDebugCellSize(static_cast<float>(g.charWidth), static_cast<float>(g.charHeight)); }

} // namespace

void jbSetupDebugText(void* quadBuffer, char* textBuffer, int32_t quadSize, int32_t textSize, int32_t capacity)
{
    // The old layer is released before its buffer pointer is replaced. Clearing the switch makes a
    // repeated set-up that lacks a buffer leave output off.
    if (g.quads) {
        jbReleaseDebugText();
        g.enabled = 0;
    }
    g.quads = quadBuffer;
    g.quadSize = quadBuffer ? quadSize : 0;
    g.text = textBuffer;
    g.textSize = textBuffer ? textSize : 0;
    if (quadBuffer && textBuffer) {
        // The layer writes capacity quads into the buffer: never more than it holds.
        const int32_t fits = g.quadSize > 0 ? g.quadSize / jbDebugTextBufferSize(1) : 0;
        // At 96 bytes a quad, a 192-byte buffer passed with capacity 50 gives fits = 2, and 2 is
        // handed on.
        jbInitDebugText(quadBuffer, capacity < fits ? capacity : fits, nullptr);
        g.enabled = 1;
    }
}

// Drops the pointers without calling the layer, so its queue count stays and the next set-up finds
// nothing to release.
void jbForgetDebugText()
{
    g.quads = nullptr;
    g.quadSize = 0;
    g.text = nullptr;
    g.textSize = 0;
    g.enabled = 0;
}

void jbShutdownDebugText()
{
    jbReleaseDebugText();
    jbForgetDebugText();
}

void jbEnableDebugText() { g.enabled = 1; }
void jbDisableDebugText() { g.enabled = 0; }
int32_t jbIsDebugTextEnabled() { return g.enabled; }

void jbDebugPrintf(int32_t x, int32_t y, const char* fmt, ...)
{
    // A cell of no size (or a negative one) has no position to give.
    if (!g.enabled || !g.text || g.textSize < 2 || g.charWidth <= 0 || g.charHeight <= 0) {
        return;
    }
    va_list args;
    va_start(args, fmt);
    // The size passed includes the terminator, so a 256-byte buffer takes at most 254 characters.
    std::vsnprintf(g.text, static_cast<size_t>(g.textSize - 1), fmt, args);
    va_end(args);
    // Division truncates toward zero: with 12-pixel cells, x = 30 is column 2 and x = -5 is column
    // 0. Going through "%s" keeps percent signs in the text from being read as formats.
    jbDebugPrintfAt(x / g.charWidth, y / g.charHeight, "%s", g.text);
}

int32_t jbDebugLog(const char* fmt, ...)
{
    if (!g.enabled) {
        return 0;
    }
    char line[kLogBufferSize];
    va_list args;
    va_start(args, fmt);
    int n = std::vsnprintf(line, kLogBufferSize - 1, fmt, args);
    va_end(args);
    if (n < 0) {
        return 0;
    }
    // vsnprintf returns the length the uncut text would have had, so n is limited to the 4094
    // characters really stored.
    if (n > kLogBufferSize - 2) {
        n = kLogBufferSize - 2;
    }
    std::fwrite(line, 1, static_cast<size_t>(n), stdout);
    return n;
}

void jbDrawDebugText() { jbFlushDebugText(); }

void jbSetDebugCharWidth(int32_t pixels)
{
    g.charWidth = pixels;
    PassCellSize();
}

void jbSetDebugCharHeight(int32_t pixels)
{
    g.charHeight = pixels;
    PassCellSize();
}

void jbSetDebugFontSize(int32_t pixels)
{
    jbSetDebugCharWidth(pixels);
    jbSetDebugCharHeight(pixels);
}

int32_t jbGetDebugCharWidth() { return g.charWidth; }
int32_t jbGetDebugCharHeight() { return g.charHeight; }
int32_t jbGetDebugDefaultCharSize() { return kDefaultCharSize; }

void jbSetDebugColor(uint32_t argb)
{
    g.color = argb;
    // Rotates ARGB into the layer's RGBA order: 0x80123456 becomes 0x12345680.
    jbSetDebugTextColor((argb << 8) | (argb >> 24));
}

uint32_t jbGetDebugColor() { return g.color; }

void jbInitDebugAxisPoints()
{
    const jbVector4 points[5] = {{0, 0, 0, 1}, {0, 0, 0, 1}, {1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    for (int i = 0; i < 5; ++i) {
        g.axis[i] = points[i];
    }
}

const jbVector4* jbGetDebugAxisPoints() { return g.axis; }
