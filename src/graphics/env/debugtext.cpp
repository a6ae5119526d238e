// debugtext.cpp -- debug-text settings over the graphics core's debug text, and the saved-settings stack
#include "graphics/hydebugtext.h"

#include "graphics/hyframe.h"
#include "graphicscore/jbdebug.h"

namespace {

// One saved level of the settings stack, linked newest first. Nodes come from the frame allocator
// and nothing here frees them, so dropping a level only moves g_stack. Text on/off, the scale and
// the user pair are not part of a level.
struct SavedSettings {
    SavedSettings* next;
    uint32_t colour;
    int32_t cellWidth, cellHeight;
};
// Holds with 4-byte pointers (4 + 4 + 4 + 4); an 8-byte pointer would pad the struct to 24 and
// stop the build.
static_assert(sizeof(SavedSettings) == 16);

SavedSettings* g_stack = nullptr;
void* g_userPointer = nullptr;
int32_t g_userValue = 0;
float g_scaleX = 1.0f, g_scaleY = 1.0f;

// The core keeps the colour as 0xAARRGGBB.
uint32_t ToCore(uint32_t rgba) { return rgba >> 8 | rgba << 24; }
// Undoes ToCore by rotating left one byte: 0xFF112233 becomes 0x112233FF.
uint32_t FromCore(uint32_t argb) { return argb << 8 | argb >> 24; }

} // namespace

int32_t HyDebugTextInit()
{
    jbForgetDebugText();
    g_stack = nullptr;
    g_userPointer = nullptr;
    g_userValue = 0;
    g_scaleX = g_scaleY = 1.0f;
    return 1;
}

int32_t HyDebugTextFinal()
{
    jbShutdownDebugText();
    g_stack = nullptr;
    return 1;
}

void HyDebugTextEndFrame() { jbDrawDebugText(); }

// The levels are dropped, not restored: the colour and cell size in force stay as they are.
void HyDebugClearStack() { g_stack = nullptr; }

int32_t HyDebugPushSettings()
{
    auto* node = static_cast<SavedSettings*>(HyFrameAlloc(sizeof(SavedSettings)));
    // On a failed allocation the stack is untouched, so the caller must not pop for this push.
    if (!node) {
        return 0;
    }
    node->next = g_stack;
    node->colour = jbGetDebugColor();
    node->cellWidth = jbGetDebugCharWidth();
    node->cellHeight = jbGetDebugCharHeight();
    g_stack = node;
    return 1;
}

int32_t HyDebugPopSettings()
{
    SavedSettings* node = g_stack;
    if (!node) {
        return 0;
    }
    g_stack = node->next;
    // The colour goes back without ToCore, because the push stored the core's own value;
    // converting it would rotate its bytes.
    jbSetDebugColor(node->colour);
    jbSetDebugCharWidth(node->cellWidth);
    jbSetDebugCharHeight(node->cellHeight);
    return 1;
}

void HySetDebugFontSize(int32_t size) { jbSetDebugFontSize(size); }
void HyDebugSetCellWidth(int32_t pixels) { jbSetDebugCharWidth(pixels); }
void HyDebugSetCellHeight(int32_t pixels) { jbSetDebugCharHeight(pixels); }
int32_t HyDebugGetCellWidth() { return jbGetDebugCharWidth(); }
int32_t HyDebugGetCellHeight() { return jbGetDebugCharHeight(); }
void HySetDebugColor(uint32_t rgba) { jbSetDebugColor(ToCore(rgba)); }
uint32_t HyDebugGetColor() { return FromCore(jbGetDebugColor()); }
void HyDebugTextOn() { jbEnableDebugText(); }
void HyDebugTextOff() { jbDisableDebugText(); }
int32_t HyDebugIsTextOn() { return jbIsDebugTextEnabled(); }

void HyDebugGetScale(float* x, float* y)
{
    // Either pointer may be null when only the other value is wanted.
    if (x) {
        *x = g_scaleX;
    }
    if (y) {
        *y = g_scaleY;
    }
}

void HyDebugSetScale(float x, float y)
{
    g_scaleX = x;
    g_scaleY = y;
}

void HyDebugGetUserPair(void** pointer, int32_t* value)
{
    if (pointer) {
        *pointer = g_userPointer;
    }
    if (value) {
        *value = g_userValue;
    }
}

void HyDebugSetUserPair(void* pointer, int32_t value)
{
    g_userPointer = pointer;
    g_userValue = value;
}
