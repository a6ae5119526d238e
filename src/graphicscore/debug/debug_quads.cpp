// debug_quads.cpp -- the debug text's character-quad layer: the font texture, the quad queue with
// its colour and cell size, and the flush that draws the queue in one batch of quads
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "graphicscore/debug/debug_font.h"
#include "graphicscore/internal/arrays.h"
#include "graphicscore/internal/gl.h"
#include "graphicscore/jbdebug.h"
#include "graphicscore/jbshader.h"
#include "graphicscore/jbstate.h"

using jbimpl::Gl;

namespace {

// Queues characters as textured quads in memory supplied by the caller and draws them in one
// batch. jbInitDebugText sets the buffer and the font texture, the put and print calls append
// quads through Queue1, and jbFlushDebugText draws and empties the queue. Position, colour and
// cell size are fixed when a character is queued; the screen size is read at the flush. Init must
// come first, with a current GL context if it is to create the texture, and the screen size has to
// be set before the first flush.
constexpr int32_t kQuadBytes = static_cast<int32_t>(sizeof(jbDebugTextQuad));
constexpr int kFormatLimit = 255;

struct Queue {
    // The caller's memory: it must outlive the queue's use and is not freed here.
    jbDebugTextQuad* quads = nullptr;
    int32_t count = 0;
    int32_t capacity = 0;
    uint8_t color[4] = {192, 192, 192, 255};
    float cellWidth = 16.0f;
    float cellHeight = 16.0f;
    uint32_t texture = 0;
    // True just for a texture made by CreateFontTexture; one passed in by the caller is left alone
    // on release.
    bool ownTexture = false;
};
Queue g;
// Kept outside Queue, so a new init does not reset it. glOrtho rejects a width or height of zero,
// so these starting values cannot be used for drawing.
float g_screen[2] = {0.0f, 0.0f};

// Colour indices 0-3: transparent black, opaque black, opaque white, transparent black.
void CreateFontTexture()
{
    static uint8_t bitmap[jbimpl::kDebugFontSize * jbimpl::kDebugFontSize];
    jbimpl::BuildDebugFont(bitmap);
    const GLfloat rgb[4] = {0.0f, 0.0f, 1.0f, 0.0f};
    const GLfloat alpha[4] = {0.0f, 1.0f, 1.0f, 0.0f};
    auto& gl = Gl();
    // GL requires these index maps to have a power-of-two size, hence four entries for the three
    // indices the font defines.
    gl.glPixelMapfv(GL_PIXEL_MAP_I_TO_R, 4, rgb);
    gl.glPixelMapfv(GL_PIXEL_MAP_I_TO_G, 4, rgb);
    gl.glPixelMapfv(GL_PIXEL_MAP_I_TO_B, 4, rgb);
    gl.glPixelMapfv(GL_PIXEL_MAP_I_TO_A, 4, alpha);
    gl.glGenTextures(1, &g.texture);
    gl.glBindTexture(GL_TEXTURE_2D, g.texture);
    gl.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    // Saves the colour-mapping switch, so that later pixel uploads are not mapped as well.
    gl.glPushAttrib(GL_PIXEL_MODE_BIT);
    gl.glPixelTransferi(GL_MAP_COLOR, GL_TRUE);
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA2, jbimpl::kDebugFontSize, jbimpl::kDebugFontSize, 0, GL_COLOR_INDEX,
                    GL_UNSIGNED_BYTE, bitmap);
    gl.glPopAttrib();
    g.ownTexture = true;
}

void Queue1(int64_t column, int32_t row, uint8_t code)
{
    // A full queue drops further characters silently. With a null buffer the capacity is 0, so
    // this check also keeps the pointer from being used.
    if (g.count >= g.capacity) {
        return;
    }
    const float d = 1.0f / 16.0f;
    // The sheet is 16 by 16 cells: the low four bits pick the column and the high four the row.
    // 'A' (0x41) starts at s = 1/16, t = 4/16.
    const float s0 = static_cast<float>(code & 15) / 16.0f, t0 = static_cast<float>(code >> 4) / 16.0f;
    const float cx = static_cast<float>(column), cy = static_cast<float>(row);
    const float x0 = cx * g.cellWidth, x1 = (cx + 1.0f) * g.cellWidth;
    const float y0 = cy * g.cellHeight, y1 = (cy + 1.0f) * g.cellHeight;
    const struct {
        float x, y, s, t;
    } corners[4] = {{x0, y0, s0, t0}, {x1, y0, s0 + d, t0}, {x1, y1, s0 + d, t0 + d}, {x0, y1, s0, t0 + d}};
    jbDebugTextQuad& q = g.quads[g.count];
    for (int i = 0; i < 4; ++i) {
        jbDebugTextVertex& v = q.v[i];
        v.s = corners[i].s;
        v.t = corners[i].t;
        v.r = g.color[0];
        v.g = g.color[1];
        v.b = g.color[2];
        v.a = g.color[3];
        v.x = corners[i].x;
        v.y = corners[i].y;
        v.z = 0.0f;
    }
    ++g.count;
}

// Characters in successive columns from the given one; negative columns are skipped.
int32_t QueueText(int32_t column, int32_t row, const char* text)
{
    int32_t n = 0;
    for (; text[n]; ++n) {
        // Added in 64 bits, so a column near the 32-bit limit cannot overflow.
        const int64_t c = static_cast<int64_t>(column) + n;
        if (c >= 0) {
            Queue1(c, row, static_cast<uint8_t>(text[n]));
        }
    }
    // Counts the whole text, including characters skipped on the left or dropped by a full queue.
    return n;
}

} // namespace

void jbInitDebugText(void* quads, int32_t capacity, const uint32_t* texture)
{
    // Resets colour, cell size and count and forgets the texture name, so an owned texture is to
    // be released before another init.
    g = Queue{};
    g.quads = static_cast<jbDebugTextQuad*>(quads);
    g.capacity = quads && capacity > 0 ? capacity : 0;
    if (texture) {
        g.texture = *texture;
    } else {
        CreateFontTexture();
    }
}

void jbReleaseDebugText()
{
    if (g.ownTexture) {
        Gl().glDeleteTextures(1, &g.texture);
        g.ownTexture = false;
        g.texture = 0;
    }
}

// Bytes to allocate for a capacity of that many characters, one quad each.
int32_t jbDebugTextBufferSize(int32_t characters) { return characters * kQuadBytes; }

// Red sits in the top byte and alpha in the lowest: 0xFF0000FF is opaque red. Quads already queued
// keep their colour.
void jbSetDebugTextColor(uint32_t rgba)
{
    g.color[0] = static_cast<uint8_t>(rgba >> 24);
    g.color[1] = static_cast<uint8_t>(rgba >> 16);
    g.color[2] = static_cast<uint8_t>(rgba >> 8);
    g.color[3] = static_cast<uint8_t>(rgba);
}

void jbSetDebugCellSize(float width, float height)
{
    g.cellWidth = width;
    g.cellHeight = height;
}

void jbDebugPutChar(int32_t column, int32_t row, int32_t code) { Queue1(column, row, static_cast<uint8_t>(code)); }

int32_t jbDebugPutString(int32_t column, int32_t row, const char* text)
{
    // Hands back the negative row itself, so a result below zero means nothing was queued.
    if (row < 0) {
        return row;
    }
    return QueueText(column, row, text);
}

int32_t jbDebugPrintfAt(int32_t column, int32_t row, const char* fmt, ...)
{
    char text[kFormatLimit + 1];
    va_list args;
    va_start(args, fmt);
    int n = std::vsnprintf(text, sizeof text, fmt, args);
    va_end(args);
    if (n < 0) {
        return 0;
    }
    // vsnprintf reports the length the full text would have had; for 300 characters the buffer
    // holds 255, and that is what is queued and returned.
    if (n > kFormatLimit) {
        n = kFormatLimit;
    }
    if (row >= 0 && n > 0) {
        QueueText(column, row, text);
    }
    return n;
}

int32_t jbGetDebugTextCount() { return g.count; }

void jbSetDebugTextScreen(float width, float height)
{
    g_screen[0] = width;
    g_screen[1] = height;
}

// Sets the GL state it needs and restores just the projection matrix, so code drawing afterwards
// must set up its own state. An empty queue returns before touching GL.
void jbFlushDebugText()
{
    if (g.count == 0) {
        return;
    }
    auto& gl = Gl();
    gl.glShadeModel(GL_FLAT);
    gl.glDisable(GL_CULL_FACE);
    gl.glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, 0);
    gl.glDisable(GL_VERTEX_PROGRAM_TWO_SIDE);
    gl.glDisable(GL_LIGHTING);
    jbApplyFog(0);
    gl.glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    gl.glEnable(GL_BLEND);
    gl.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl.glBlendEquation(GL_FUNC_ADD);
    gl.glEnable(GL_ALPHA_TEST);
    // Discards the font's transparent texels, which would otherwise write depth around the glyphs.
    gl.glAlphaFunc(GL_GREATER, 0.0f);
    // Depth writes need the test enabled; with GL_ALWAYS the text still covers whatever is there.
    gl.glEnable(GL_DEPTH_TEST);
    gl.glDepthFunc(GL_ALWAYS);
    gl.glDepthMask(GL_TRUE);
    gl.glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    gl.glDisable(GL_COLOR_MATERIAL);

    jbimpl::DisableStreamAttribArrays();
    gl.glBindBuffer(GL_ARRAY_BUFFER, 0);
    gl.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    jbBindScreenShader();
    const GLfloat white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    gl.glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);

    for (GLenum unit = 1; unit < 4; ++unit) {
        gl.glClientActiveTexture(GL_TEXTURE0 + unit);
        gl.glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
    gl.glActiveTexture(GL_TEXTURE0);
    gl.glClientActiveTexture(GL_TEXTURE0);
    gl.glBindTexture(GL_TEXTURE_2D, g.texture);
    gl.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);

    gl.glMatrixMode(GL_TEXTURE);
    gl.glLoadIdentity();
    gl.glMatrixMode(GL_PROJECTION);
    gl.glPushMatrix();
    gl.glLoadIdentity();
    // Bottom and top are swapped, so y grows downwards and row 0 lies at the top edge.
    gl.glOrtho(0.0, g_screen[0], g_screen[1], 0.0, 0.0, 1.0);
    gl.glMatrixMode(GL_MODELVIEW);
    gl.glLoadIdentity();

    gl.glBegin(GL_QUADS);
    for (int32_t i = 0; i < g.count; ++i) {
        for (const jbDebugTextVertex& v : g.quads[i].v) {
            gl.glColor4ub(v.r, v.g, v.b, v.a);
            gl.glTexCoord2f(v.s, v.t);
            gl.glVertex3f(v.x, v.y, v.z);
        }
    }
    gl.glEnd();

    gl.glMatrixMode(GL_PROJECTION);
    gl.glPopMatrix();
    gl.glMatrixMode(GL_MODELVIEW);
    // Empties the queue but keeps buffer, colour and cell size for the next batch.
    g.count = 0;
}
