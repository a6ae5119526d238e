// fontdraw.cpp -- drawing one text of the printer: layout, control codes, character cells of the
// glyph pages, shaded glyph quads and batches per page
#include <cstring>

#include "graphics/hyenv.h"
#include "graphics/hytexture.h"
#include "graphicscore/jbvector.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/draw2d.h"
#include "render/text/fontprint.h"

namespace {

// Draws one text as textured glyph quads: FontPrint_Draw picks the environment, lays the text out,
// walks its bytes and then puts the matrix and attribute flags back. Walk offers the byte at its
// position first to Control, which changes state, and then to Glyph, which maps the character to a
// cell, builds its quad at the pen and queues it. Flush must run before the page or the font
// changes, since a batch is drawn with one page of the font current at that moment. Font and slant
// codes write into the printer and outlast the text; colour codes end with it.
constexpr uint32_t kTexturedFlag = 0x800;
constexpr int32_t kCustomColour = -9999;
constexpr int32_t kKindQuad = 4;
// Glyphs a batch holds before it is handed over; a longer run of one page goes out in parts.
constexpr int32_t kBatchGlyphs = 64;

// Truncates and clamps: 0.5 gives 127.5 and so 127, 1.2 gives 255. The negated comparison also
// sends a NaN to 0, which a plain c <= 0 test would let through to the integer cast.
uint32_t Channel(float v)
{
    const float c = v * 255.0f;
    if (!(c > 0.0f)) {
        return 0;
    }
    return c >= 255.0f ? 255u : uint32_t(c);
}

// Alpha takes the top byte, then red, green and blue: opaque red is 0xFFFF0000.
uint32_t Pack(const FontPrintColor& c)
{
    return Channel(c.a) << 24 | Channel(c.r) << 16 | Channel(c.g) << 8 | Channel(c.b);
}

// A byte that is no hex digit counts as 0, so a malformed colour code still yields a colour and
// keeps its length.
int32_t HexDigit(uint8_t c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return 0;
}

// One text's walk.
struct TextDraw {
    explicit TextDraw(CFontPrint* printer) : p(printer) {}
    CFontPrint* p;
    float sx = 1, sy = 1, advX = 0, advY = 0;
    float penX = 0, penY = 0;
    int32_t cols = 0;
    // Characters still to be shown, counted down by the walk: 1 for a full-width glyph or a line
    // break, 0.5 for a half-width glyph.
    float reveal = 0;
    // -1 takes the printer's own colours, 0 and up a palette entry, kCustomColour the two custom
    // colours below.
    int32_t colourSource = -1;
    FontPrintColor customTop = {1, 1, 1, 1}, customBottom = {1, 1, 1, 1};
    int32_t small = 0;
    // A font code only notes the font here; Glyph applies it after flushing, so glyphs already
    // queued keep the old font.
    int32_t pendingFont = -1;
    // Starts as full width, which FontPrint_MeasureText assumes too for a user-area character at
    // the start of a text.
    int32_t prevKind = 1;
    int32_t count = 0;
    int32_t page = -1;
    HyPrimVertex vertices[kBatchGlyphs * 4];

    // Binds the batch's page of the current font's set and hands its glyphs over; a missing set
    // draws nothing.
    void Flush()
    {
        const HyTexture* set = p->m_iFont >= 0 && p->m_iFont < FONTPRINT_FONTS ? p->m_pGlyphSets[p->m_iFont] : nullptr;
        if (count > 0 && set != nullptr) {
            const int32_t entry = page >= 1 && page <= 3 ? page : 0;
            if (HyTexUnit* unit = set->GetUnit(entry); unit != nullptr) {
                if (!unit->IsUploaded()) {
                    unit->Upload(); // the page's first glyph (FontPrint_Init), or its first since it was unused
                }
                p->NotePageDrawn(unit);
            }
            HyPrimSetTextureFromSet(set, entry);
            jbMatrix identity;
            jbIdentityMatrix(&identity);
            HyPrimAddVertices(vertices, count * 4, kKindQuad, &identity);
        }
        // Emptied even when there was no set to draw with; otherwise a full queue would stay full
        // and the next glyph would be written past the array.
        count = 0;
    }

    // The scale of a line over the column limit and the top left corner the alignment gives.
    void LayOut(const char* text, float* x, float* y);
    // The codes and glyphs of the text at (x, y); 0 when the reveal width ran out first.
    int32_t Walk(const uint8_t* t, float x, float y);
    // A control code at t[i]: the bytes it takes, 0 when t[i] is none, -1 when the text ends
    // inside it.
    int32_t Control(const uint8_t* t, size_t i);
    // The glyph of the character at c, queued at the pen: its bytes, 0 when it has no cell.
    int32_t Glyph(const uint8_t* c, float x, float y);

    // The four vertices of one glyph at (gx, gy); its page.
    int32_t Build(HyPrimVertex* v, float gx, float gy, int32_t column, int32_t row, float gsx) const
    {
        // A page holds 64 rows. Row 170 gives 2.65625, so page 2 with the cell's top at 0.65625,
        // which is row 42 of that page.
        const float rowPages = float(row) / 64.0f;
        int32_t pg = 0;
        while (rowPages - float(pg) >= 1.0f && pg < 4) {
            pg++;
        }
        const float vTop = rowPages - float(pg), vBottom = vTop + 1.0f / 64.0f;
        // Rows 0 to 2 hold the half-width cells, 64 to a row; the rows after them hold 32
        // full-width cells each.
        const bool halfRow = row < 3;
        const float uLeft = halfRow ? float(column) / 64.0f : float(column) / 32.0f;
        float span = halfRow ? 1.0f / 64.0f : 1.0f / 32.0f;
        float w = halfRow ? float(int32_t(float(p->m_iCellWidth) * gsx * 0.5f))
                          : float(int32_t(float(p->m_iCellWidth) * gsx));
        float h = float(p->m_iCellHeight) * sy;
        // The last glyph may be shown in part: with 0.25 left, both the quad and its texture span
        // shrink to a quarter, so the glyph is cut off and not squeezed.
        const float f = reveal < 0.0f ? 0.0f : reveal > 1.0f ? 1.0f : reveal;
        w *= f;
        span *= f;
        FontPrintColor top = p->m_top, bottom = p->m_bottom;
        // Colours set by a code still take the printer's alpha as a factor, so fading the printer
        // fades them as well.
        if (colourSource >= 0 && colourSource < FONTPRINT_PALETTE) {
            top = bottom = FontPrint_Palette[colourSource];
            top.a *= p->m_top.a;
            bottom.a *= p->m_bottom.a;
        } else if (colourSource == kCustomColour) {
            top = customTop;
            bottom = customBottom;
            top.a *= p->m_top.a;
            bottom.a *= p->m_bottom.a;
        }
        const float z = p->m_fDepth != 0.0f ? p->m_fDepth : Draw2D_PriorityDepth(p->m_iPriority);
        if (small != 0) {
            // A small glyph is two thirds of the size. Moving it by a sixth of the width centres
            // it in its cell, and for kind 2 a third of the height sets it on the cell's bottom
            // edge.
            gx += w / 6.0f;
            if (small == 2) {
                gy += h / 3.0f;
            }
            w = w * 2.0f / 3.0f;
            h = h * 2.0f / 3.0f;
        }
        // Half the slant goes to each edge, top to the right and bottom to the left, so the glyph
        // leans about its middle.
        const float d = float(p->m_iSlant) * gsx * 0.5f;
        const uint32_t ct = Pack(top), cb = Pack(bottom);
        v[0] = {gx + d, gy, z, uLeft, vTop, ct};
        v[1] = {gx + d + w, gy, z, uLeft + span, vTop, ct};
        v[2] = {gx - d, gy + h, z, uLeft, vBottom, cb};
        v[3] = {gx - d + w, gy + h, z, uLeft + span, vBottom, cb};
        for (int32_t i = 0; i < 4; i++) {
            jbVector in{v[i].x, v[i].y, 0.0f};
            jbVector4 out;
            jbTransformPoint(&out, &p->m_matrix, &in);
            v[i].x = out.x;
            v[i].y = out.y;
        }
        return pg;
    }
};

// Makes the environment current again, through its draw layer when it is one.
void Restore(HyEnv* env)
{
    for (int32_t layer = 0; layer < DRAWLAYER_COUNT; layer++) {
        if (env != nullptr && DrawLayer_Get(layer) == env) {
            DrawLayer_Select(layer);
            return;
        }
    }
    HySetCurrentEnv(env);
}

} // namespace

// Returns 0 for a half-width character, 1 for a full-width one, 2 for one that takes the width of
// the glyph before it, and -1 for no cell. 'a' (0x61) gives column 1 of row 1.
int32_t CFontPrint::MapChar(const uint8_t* text, int32_t* column, int32_t* row)
{
    const int32_t b = text[0];
    if ((b >= 0x20 && b <= 0x7F) || (b >= 0xA0 && b <= 0xDF)) {
        *column = b >= 0xA0 ? b - 0xA0 : (b - 0x20) % 64;
        *row = b >= 0xA0 ? 2 : (b - 0x20) / 64;
        return 0;
    }
    const int32_t t = text[1];
    if (t == 0) {
        return -1; // a lead byte at the end of the text
    }
    // Each lead byte spans six rows of 32 cells, and s picks the row among them. For 0x82 0xA0, s
    // is 3 and the column 0; the row is 6 * 130 - 771 + 3 = 12.
    const int32_t s = (t - 64) / 32;
    struct Lead {
        int32_t first, last, base, kind;
    };
    static const Lead kLeads[] = {
        {0x81, 0x84, -771, 1},  {0x87, 0x87, 0, 1},     {0x88, 0x9F, -790, 1},  {0xE0, 0xEA, -1174, 1},
        {0xFA, 0xFC, -1266, 1}, {0xF0, 0xF3, -1189, 1}, {0xF4, 0xF9, -1217, 2},
    };
    for (const Lead& l : kLeads) {
        if (b >= l.first && b <= l.last) {
            *column = t % 32;
            *row = (b == 0x87 ? 25 : 6 * b + l.base) + s;
            return l.kind;
        }
    }
    return -1;
}

namespace {

// The layer's depth writes for text: the third flag off, the second from the first.
void AllowDepthWrites(HyEnv* env)
{
    if (env->GetAttr()->m_depthWriteOff[2]) {
        env->UniqueAttr();
        HyAttr* a = env->GetAttr();
        a->m_depthWriteOff[2] = 0;
        a->m_depthWriteOff[1] = a->m_depthWriteOff[0] != 0 ? 1 : 0;
    }
}

// Glyph quads at the printer's depth, textured.
void BeginGlyphs(HyEnv* env, const CFontPrint* printer)
{
    jbMatrix m;
    jbIdentityMatrix(&m);
    if (printer->m_fDepth == 0.0f) {
        jbTranslateMatrixXYZ(&m, &m, 0.0f, 0.0f, Draw2D_PriorityDepth(printer->m_iPriority));
    }
    env->LoadMatrix(&m);
    env->UniqueAttr();
    env->GetAttr()->SetFlags(~0u, kTexturedFlag);
    HyPrimBegin();
    HyPrimSetModeBitsLo(1);
    HyPrimSetFormat(3, 1);
    HyPrimSetDrawMode(3);
}

// Columns count half widths, so a line is columns * advX / 2 wide. This must run before the walk,
// which uses the scale and advances set here.
void TextDraw::LayOut(const char* text, float* x, float* y)
{
    sx = p->m_fScaleX;
    sy = p->m_fScaleY;
    advX = float(p->m_iCellWidth + p->m_iMarginX + p->m_iPitchX) * p->m_fScaleX;
    advY = float(p->m_iCellHeight + p->m_iMarginY + p->m_iPitchY) * p->m_fScaleY;
    int32_t columns = 0, lines = 0;
    FontPrint_MeasureText(text, &columns, &lines);
    const int32_t limit = p->m_iColumnLimit;
    if (p->m_iOverflow == 0) {
        if (limit > 0 && columns > 0 && columns > limit) {
            // Squeezes the text horizontally until its widest line fits: 40 columns under a limit
            // of 20 halve both glyph width and advance.
            const float r = float(limit) / float(columns);
            sx *= r;
            advX *= r;
        }
    } else if (p->m_iOverflow == 1 && limit > 0 && columns > limit) {
        columns = limit;
    }
    // Centring steps back half the line width and right alignment all of it; the margin makes up
    // for the last cell being wider or narrower than its advance. At scale 1 with cell 32 and
    // margin -4, five full-width glyphs span 4 * 28 + 32 = 144, and right alignment moves x by
    // -140 - 4.
    if (p->m_iHAlign == 1) {
        *x = *x - float(columns) * advX * 0.25f + float(p->m_iMarginX / 2);
    } else if (p->m_iHAlign == 2) {
        *x = *x - float(columns) * advX * 0.5f + float(p->m_iMarginX);
    }
    if (p->m_iVAlign == 1) {
        *y = *y - float(lines) * advY * 0.5f + float(p->m_iMarginY / 2);
    } else if (p->m_iVAlign == 2) {
        *y = *y - float(lines) * advY + float(p->m_iMarginY);
    }
}

int32_t TextDraw::Walk(const uint8_t* t, float x, float y)
{
    const size_t length = strlen(reinterpret_cast<const char*>(t));
    size_t i = 0;
    while (i < length && t[i] != 0) {
        // Tested before the next code or glyph, so a text whose last glyph uses up the width still
        // returns 1.
        if (reveal < 0.0f) {
            return 0;
        }
        const int32_t control = Control(t, i);
        if (control < 0) {
            break;
        }
        if (control > 0) {
            i += size_t(control);
            continue;
        }
        const int32_t bytes = Glyph(&t[i], x, y);
        if (bytes == 0) {
            break;
        }
        i += size_t(bytes);
    }
    return 1;
}

int32_t TextDraw::Control(const uint8_t* t, size_t i)
{
    // Each byte a code needs must be there; a NUL in its place ends the text.
    auto has = [&](size_t n) {
        for (size_t k = 1; k <= n; k++) {
            if (t[i + k] == 0) {
                return false;
            }
        }
        return true;
    };
    // The byte counts taken here must agree with ControlArgs in the measuring code, or layout and
    // drawing drift apart.
    const uint8_t b = t[i];
    if (b == 10 || b == 31) {
        reveal -= 1.0f;
        if (p->m_iNewlineMode == 0) {
            penY += advY;
            penX = 0;
            cols = 0;
        }
        return 1;
    }
    if (b == 24 || b == 27 || b == 30) {
        if (!has(1)) {
            return -1;
        }
        const int32_t c = t[i + 1];
        if (b == 24) {
            const int32_t f = c - '1';
            pendingFont = f < 0 ? 0 : f > 3 ? 3 : f;
        } else if (b == 27) {
            // The digit is in tenths of the scaled cell width: '5' at scale 1 with a cell of 32
            // gives 16.
            p->m_iSlant = int32_t(float(c - '0') * 0.1f * p->m_fScaleX * float(p->m_iCellWidth));
        } else {
            const int32_t e = c - '1';
            // The character '1' is palette entry 0; one outside the palette returns to the
            // printer's own colours.
            colourSource = e >= 0 && e < FONTPRINT_PALETTE ? e : -1;
        }
        return 2;
    }
    if (b == 25 || b == 26) {
        // Both forms name the edge first and have their channels from the third byte on. The
        // second byte and the last one are taken but not read.
        const size_t n = b == 25 ? 7 : 11;
        if (!has(n)) {
            return -1;
        }
        const uint8_t sel = t[i + 1];
        FontPrintColor c;
        float* ch[4] = {&c.r, &c.g, &c.b, &c.a};
        for (int32_t k = 0; k < 4; k++) {
            if (b == 25) {
                *ch[k] = float(t[i + 3 + size_t(k)] - '0') / 9.0f;
            } else {
                const size_t at = i + 3 + 2 * size_t(k);
                *ch[k] = float(HexDigit(t[at]) * 16 + HexDigit(t[at + 1])) / 255.0f;
            }
        }
        // 'u' sets only the top colour, 'd' only the bottom one, and other selectors set both.
        if (sel != 'd') {
            customTop = c;
        }
        if (sel != 'u') {
            customBottom = c;
        }
        colourSource = kCustomColour;
        return int32_t(n + 1);
    }
    if (b == 28 || b == 29) {
        small = b == 28 ? 1 : 2;
        return 1;
    }
    return 0;
}

int32_t TextDraw::Glyph(const uint8_t* c, float x, float y)
{
    int32_t column = 0, row = 0;
    int32_t kind = CFontPrint::MapChar(c, &column, &row);
    if (kind < 0) {
        return 0;
    }
    const int32_t bytes = kind == 0 ? 1 : 2;
    float gsx = sx;
    // Such a character follows the glyph before it. After a half-width one its full-width cell is
    // squeezed to half the width.
    if (kind == 2) {
        kind = prevKind;
        if (kind == 0) {
            gsx *= 0.5f;
        }
    }
    cols += kind == 0 ? 1 : 2;
    const int32_t limit = p->m_iColumnLimit;
    if (p->m_iOverflow == 1 && limit > 0 && cols >= limit) {
        penY += advY;
        penX = 0;
        cols = 1;
    }
    HyPrimVertex glyph[4];
    const int32_t glyphPage = Build(glyph, x + penX, y + penY, column, row, gsx);
    // The flush comes before the font change, because Flush looks up the set through m_iFont.
    if ((page != -1 && glyphPage != page) || pendingFont != -1) {
        Flush();
        if (pendingFont != -1) {
            p->m_iFont = pendingFont;
            pendingFont = -1;
        }
    }
    if (count == kBatchGlyphs) {
        Flush();
    }
    memcpy(&vertices[count * 4], glyph, sizeof(glyph));
    count++;
    page = glyphPage;
    prevKind = kind;
    // A small code covers one glyph only, and the pen still moves on by the full advance below.
    small = 0;
    reveal -= kind == 0 ? 0.5f : 1.0f;
    penX += kind == 0 ? advX / 2.0f : advX;
    return bytes;
}

} // namespace

int32_t FontPrint_Draw(CFontPrint* printer, float x, float y, float width, const char* text)
{
    if (printer == nullptr || !printer->m_iReady) {
        return 0;
    }
    HyEnv* previous = HyGetCurrentEnv();
    if (printer->m_iLayer >= 0) {
        DrawLayer_Select(printer->m_iLayer);
    }
    HyEnv* env = HyGetCurrentEnv();
    if (env == nullptr) {
        return 0;
    }
    AllowDepthWrites(env);
    // Copied by value, since BeginGlyphs loads another matrix into the same environment.
    const jbMatrix savedMatrix = *env->GetMatrix();
    const uint32_t savedFlags = env->GetAttr()->m_uFlags;
    BeginGlyphs(env, printer);

    TextDraw d(printer);
    d.reveal = width;
    d.LayOut(text, &x, &y);
    const int32_t result = d.Walk(reinterpret_cast<const uint8_t*>(text), x, y);
    // Sends the glyphs still queued; this has to happen before HyPrimEnd closes the primitive.
    d.Flush();
    HyPrimEnd();
    env->UniqueAttr();
    env->GetAttr()->m_uFlags = savedFlags;
    env->LoadMatrix(&savedMatrix);
    Restore(previous);
    return result;
}
