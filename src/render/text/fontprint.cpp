// fontprint.cpp -- the text printer's instance, state, glyph sets, palette, printing and measuring
#include "render/text/fontprint.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "graphics/hyshader.h"
#include "graphics/hytexture.h"
#include "graphics/hytexunit.h"
#include "render/layers/drawlayer.h"
#include "render/renderlinks.h"
#include "resource/databank.h"

namespace {

// Keeps the one text printer and the free functions that change, read, print and measure with it.
// FontPrint_Init creates it and loads the glyph bank, FontPrint_Final frees both, and in between
// the setters write state that FontPrint_Draw reads. Without a printer the setters do nothing and
// the getters return fixed values. Printing and measuring format into one shared buffer, so a
// formatted text lasts only until the next such call. The measuring functions walk the same
// control codes as the drawing code and must stay in step with it.
CFontPrint* g_printer = nullptr;
FontPrintHook g_hook = nullptr;

constexpr int32_t kFormatBytes = 65536;
char g_format[kFormatBytes]; // main thread only, like the printer itself
// A reveal width that cannot run out: the buffer holds at most 65535 characters and none costs
// more than 1.
constexpr float kAllWidth = 65536.0f;

struct GlyphSetRow {
    const char* bank;
    const char* paths[FONTPRINT_FONTS];
    int32_t cellWidth, cellHeight, marginX, marginY; // the first entry's
};
// Only font 1 lacks the drop shadow; 0, 2 and 3 share one path. Both rows carry the same cell
// metrics, so layout does not depend on the machine role.
const GlyphSetRow kGlyphRows[2] = {
    {"font",
     {"font/TEX/Font_40pix_DropShadow", "font/TEX/Font_40pix_NoDropShadow", "font/TEX/Font_40pix_DropShadow",
      "font/TEX/Font_40pix_DropShadow"},
     32,
     32,
     -4,
     2},
    {"font_mini",
     {"font_mini/TEX/Font_24pix_DropShadow", "font_mini/TEX/Font_24pix_NoDropShadow",
      "font_mini/TEX/Font_24pix_DropShadow", "font_mini/TEX/Font_24pix_DropShadow"},
     32,
     32,
     -4,
     2},
};

// Init loads and Final frees the bank of this row, so the role must not change between the two.
const GlyphSetRow& RoleRow() { return kGlyphRows[RenderLink_GetMachineRole() == RENDER_MACHINE_LIVE ? 1 : 0]; }

// Runs without a printer too, and then reports the state of a default one. The text pointer handed
// to the hook may point into the shared buffer, so a hook that wants to keep the text has to copy
// it.
void Report(const char* op, int32_t x, int32_t y, const char* text)
{
    if (g_hook == nullptr) {
        return;
    }
    static const CFontPrint kDefaults;
    const CFontPrint& p = g_printer != nullptr ? *g_printer : kDefaults;
    FontPrintCall c;
    c.op = op;
    c.sx = p.m_fScaleX;
    c.sy = p.m_fScaleY;
    c.text = text;
    c.x = x;
    c.y = y;
    c.layer = p.m_iLayer >= 0 ? p.m_iLayer : DrawLayer_GetCurrentIndex(); // where the text goes
    c.ownLayer = p.m_iLayer >= 0 ? 1 : 0;
    c.priority = p.m_iPriority;
    c.font = p.m_iFont;
    c.hAlign = p.m_iHAlign;
    c.vAlign = p.m_iVAlign;
    c.maxColumns = p.m_iColumnLimit;
    c.depth = p.m_fDepth;
    c.r = p.m_top.r;
    c.g = p.m_top.g;
    c.b = p.m_top.b;
    c.a = p.m_top.a;
    c.width = int32_t(float(p.m_iCellWidth) * p.m_fScaleX);
    c.height = int32_t(float(p.m_iCellHeight) * p.m_fScaleY);
    g_hook(c);
}

// 0 is the top edge and any other value the bottom one. Callers must have checked g_printer first.
FontPrintColor* Edge(int32_t which) { return which == 0 ? &g_printer->m_top : &g_printer->m_bottom; }

bool IsHalfWidth(uint8_t b) { return (b >= 0x20 && b <= 0x7F) || (b >= 0xA0 && b <= 0xDF); }
// The same lead bytes as the table in CFontPrint::MapChar; a range added to one has to be added to
// the other, or measuring stops where drawing goes on.
bool IsLeadByte(uint8_t b)
{
    return (b >= 0x81 && b <= 0x84) || b == 0x87 || (b >= 0x88 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEA) ||
           (b >= 0xF0 && b <= 0xFC);
}
bool IsUserArea(uint8_t b) { return b >= 0xF4 && b <= 0xF9; }

// Bytes following a control code (none for the others).
int32_t ControlArgs(uint8_t b)
{
    switch (b) {
    case 24:
    case 27:
    case 30: return 1;
    case 25: return 7;
    case 26: return 11;
    default: return -1;
    }
}

// Skips n bytes after position i; false when a NUL comes first.
bool Skip(const uint8_t* t, size_t* i, int32_t n)
{
    for (int32_t k = 0; k < n; k++) {
        if (t[*i + 1] == 0) {
            return false;
        }
        ++*i;
    }
    return true;
}

// A longer text is cut to 65535 characters. Each call overwrites the result of the one before.
const char* Format(const char* fmt, va_list ap)
{
    vsnprintf(g_format, sizeof(g_format), fmt, ap);
    return g_format;
}

} // namespace

// Texts pick an entry with control code 30 and a character counted from '1', so '1' is blue and
// '7' white. Reordering entries would recolour existing texts.
const FontPrintColor FontPrint_Palette[FONTPRINT_PALETTE] = {
    {0, 0, 1, 1},
    {1, 0, 0, 1},
    {1, 0, 1, 1},
    {0, 1, 0, 1},
    {0, 1, 1, 1},
    {1, 1, 0, 1},
    {1, 1, 1, 1},
    {0, 0, 0, 1},
    {0, 0, 0, 1},
    {0.25f, 0.25f, 1, 1},
    {1, 0.25f, 0.25f, 1},
    {1, 0.25f, 1, 1},
    {0.25f, 1, 0.25f, 1},
    {0.25f, 1, 1, 1},
    {1, 1, 0.25f, 1},
    {0.25f, 0.25f, 0.25f, 1},
    {0.5f, 0.5f, 1, 1},
    {1, 0.5f, 0.5f, 1},
    {1, 0.5f, 1, 1},
    {0.5f, 1, 0.5f, 1},
    {0.5f, 1, 1, 1},
    {1, 1, 0.5f, 1},
    {0.5f, 0.5f, 0.5f, 1},
    {0.75f, 0.75f, 1, 1},
    {1, 0.75f, 0.75f, 1},
    {1, 0.75f, 1, 1},
    {0.75f, 1, 0.75f, 1},
    {0.75f, 1, 1, 1},
    {1, 1, 0.75f, 1},
    {0.75f, 0.75f, 0.75f, 1},
    {0, 0, 0.75f, 0.75f},
    {0.75f, 0, 0, 0.75f},
    {0.75f, 0, 0.75f, 0.75f},
    {0, 0.75f, 0, 0.75f},
    {0, 0.75f, 0.75f, 0.75f},
    {0.75f, 0.75f, 0, 0.75f},
    {0, 0, 0.5f, 1},
    {0.5f, 0, 0, 1},
    {0.5f, 0, 0.5f, 1},
    {0, 0.5f, 0, 1},
    {0, 0.5f, 0.5f, 1},
    {0.5f, 0.5f, 0, 1},
};

CFontPrint::CFontPrint() { Reset(); }

// Restores the drawing state only; the glyph sets, cell metrics, ready flag and page records stay.
// A depth of 0 lets the priority decide the depth, and a column limit of -1 means no limit.
void CFontPrint::Reset()
{
    jbIdentityMatrix(&m_matrix);
    m_iFont = 0;
    m_fScaleX = m_fScaleY = 1.0f;
    m_iSlant = 0;
    m_iPitchX = m_iPitchY = 0;
    m_iPriority = 5000;
    m_fDepth = 0.0f;
    m_iColumnLimit = -1;
    m_iNewlineMode = 0;
    m_iHAlign = m_iVAlign = 0;
    m_iOverflow = 0;
    m_top = m_bottom = {1, 1, 1, 1};
    m_iLayer = FONTPRINT_LAYER;
}

CFontPrint* FontPrint_Get() { return g_printer; }

int32_t FontPrint_Init()
{
    if (g_printer != nullptr) {
        return 0;
    }
    auto* p = new CFontPrint();
    p->m_iReady = 0;
    const GlyphSetRow& row = RoleRow();
    // A glyph page is uploaded when a glyph of it is first drawn (the batch's flush): most texts
    // use one or two of the bank's eight pages, each 6.25 MiB on GL; until then it waits packed.
    // The banks asked for before load first, as they always did: only the glyph pages wait.
    DataBankMgr_Flush();
    DataBankMgr_ReqLoad(row.bank, 0, 0);
    // The on-demand switch is on only while the glyph bank loads and then goes back to its earlier
    // value, so that later banks load as before.
    const int32_t onDemand = HyTexSystemSetOnDemand(1);
    DataBankMgr_Flush();
    HyTexSystemSetOnDemand(onDemand);
    for (int32_t i = 0; i < FONTPRINT_FONTS; i++) {
        p->m_pGlyphSets[i] = DataBankMgr_GetTex(row.paths[i]);
    }
    HyCompileShaderProgram();
    p->m_iCellWidth = row.cellWidth;
    p->m_iCellHeight = row.cellHeight;
    p->m_iMarginX = row.marginX;
    p->m_iMarginY = row.marginY;
    DrawLayer_Select(FONTPRINT_LAYER);
    p->m_iReady = 1;
    // Published last, when the sets and metrics are in place, so no other function here meets a
    // half-built printer.
    g_printer = p;
    return 1;
}

// Stamps the page with the current frame, which keeps EndFrame from unloading it. The search goes
// on past a free slot, because the unit may have its record further on. With the table full a new
// page goes unrecorded and simply stays uploaded.
void CFontPrint::NotePageDrawn(HyTexUnit* unit)
{
    PageUse* free = nullptr;
    for (PageUse& u : m_aPageUse) {
        if (u.unit == unit) {
            u.frame = m_uFrame;
            return;
        }
        free = free == nullptr && u.unit == nullptr ? &u : free;
    }
    if (free != nullptr) {
        *free = {unit, m_uFrame};
    }
}

void CFontPrint::EndFrame(uint32_t frames)
{
    // Moves on by at least one frame, so idle pages age even when the caller passes 0.
    m_uFrame += frames > 0 ? frames : 1;
    for (PageUse& u : m_aPageUse) {
        // The unsigned difference stays right when the frame counter wraps around.
        if (u.unit == nullptr || m_uFrame - u.frame <= FONTPRINT_PAGE_IDLE_FRAMES) {
            continue;
        }
        // Only a unit of the glyph sets now: a record is never followed past its set.
        bool live = false;
        for (const HyTexture* set : m_pGlyphSets) {
            for (int32_t entry = 0; set != nullptr && entry < set->GetCount() && !live; entry++) {
                // Compares pointers only; the recorded unit is not touched until it is found in a
                // set.
                live = set->GetUnit(entry) == u.unit;
            }
        }
        if (live) {
            u.unit->Unload();
        }
        // Dropped whether unloaded or not. The next glyph drawn from the page uploads it again and
        // makes a new record.
        u = {};
    }
}

void FontPrint_Frame(int32_t frames)
{
    if (g_printer != nullptr) {
        g_printer->EndFrame(frames > 0 ? uint32_t(frames) : 1u);
    }
}

int32_t FontPrint_Final()
{
    if (g_printer == nullptr) {
        return 0;
    }
    // Requested while the role still names the bank; the printer's set pointers go away with it
    // below.
    DataBankMgr_ReqFree(RoleRow().bank, 0);
    delete g_printer;
    g_printer = nullptr;
    return 1;
}

// Reports after the reset, so the hook sees the fresh state. It also makes the text layer current,
// which a caller that draws next will notice.
HyEnv* FontPrint_Reset()
{
    if (g_printer == nullptr) {
        Report("reset", 0, 0, "");
        return nullptr;
    }
    g_printer->Reset();
    HyEnv* env = DrawLayer_Select(FONTPRINT_LAYER);
    Report("reset", 0, 0, "");
    return env;
}

// ---- setters and getters ----

#define FONTPRINT_SET(body)                                                                                            \
    if (g_printer != nullptr) {                                                                                        \
        body;                                                                                                          \
    }

void FontPrint_SetMatrix(const jbMatrix* m) { FONTPRINT_SET(g_printer->m_matrix = *m) }
void FontPrint_GetMatrix(jbMatrix* out)
{
    if (g_printer != nullptr) {
        *out = g_printer->m_matrix;
    } else {
        *out = {};
    }
}
// The index is not checked here; drawing with one outside the font range shows nothing.
void FontPrint_SetFont(int32_t font){FONTPRINT_SET(g_printer->m_iFont = font)} int32_t FontPrint_GetFont()
{
    return g_printer != nullptr ? g_printer->m_iFont : -1;
}
void FontPrint_SetScale(float x, float y)
{
    FONTPRINT_SET(g_printer->m_fScaleX = x; g_printer->m_fScaleY = y)
    Report("scale", 0, 0, "");
}
void FontPrint_GetScale(float* x, float* y)
{
    *x = g_printer != nullptr ? g_printer->m_fScaleX : 0.0f;
    *y = g_printer != nullptr ? g_printer->m_fScaleY : 0.0f;
}
// Stored as a scale of the cell: a width of 48 over a cell of 32 gives 1.5. Unlike
// FontPrint_SetScale it is not reported to the hook.
void FontPrint_SetSizeF(float width, float height)
{
    FONTPRINT_SET(g_printer->m_fScaleX = width / float(g_printer->m_iCellWidth);
                  g_printer->m_fScaleY = height / float(g_printer->m_iCellHeight))
}
void FontPrint_SetSize(int32_t width, int32_t height) { FontPrint_SetSizeF(float(width), float(height)); }
// Truncates, so a size set as 33.9 reads back as 33.
void FontPrint_GetSize(int32_t* width, int32_t* height)
{
    *width = g_printer != nullptr ? int32_t(float(g_printer->m_iCellWidth) * g_printer->m_fScaleX) : 0;
    *height = g_printer != nullptr ? int32_t(float(g_printer->m_iCellHeight) * g_printer->m_fScaleY) : 0;
}
// Loses the fraction: 2.7 is kept as 2.
void FontPrint_SetSlant(float slant) { FONTPRINT_SET(g_printer->m_iSlant = int32_t(slant)) }
float FontPrint_GetSlant() { return g_printer != nullptr ? float(g_printer->m_iSlant) : 0.0f; }
void FontPrint_SetPitchX(int32_t pitch) { FONTPRINT_SET(g_printer->m_iPitchX = pitch) }
void FontPrint_SetPitchY(int32_t pitch){FONTPRINT_SET(g_printer->m_iPitchY = pitch)} int32_t FontPrint_GetPitchX()
{
    return g_printer != nullptr ? g_printer->m_iPitchX : 0;
}
int32_t FontPrint_GetPitchY() { return g_printer != nullptr ? g_printer->m_iPitchY : 0; }
void FontPrint_SetPriority(int32_t priority){FONTPRINT_SET(g_printer->m_iPriority = priority)} int32_t
    FontPrint_GetPriority()
{
    return g_printer != nullptr ? g_printer->m_iPriority : 0;
}
void FontPrint_SetDepth(float depth) { FONTPRINT_SET(g_printer->m_fDepth = depth) }
void FontPrint_SetMaxColumns(int32_t columns){FONTPRINT_SET(g_printer->m_iColumnLimit = columns)} int32_t
    FontPrint_GetMaxColumns()
{
    return g_printer != nullptr ? g_printer->m_iColumnLimit : 0;
}
void FontPrint_SetNewlineMode(int32_t mode) { FONTPRINT_SET(g_printer->m_iNewlineMode = mode) }
void FontPrint_SetHAlign(int32_t align) { FONTPRINT_SET(g_printer->m_iHAlign = align) }
void FontPrint_SetVAlign(int32_t align){FONTPRINT_SET(g_printer->m_iVAlign = align)} int32_t FontPrint_GetHAlign()
{
    return g_printer != nullptr ? g_printer->m_iHAlign : 0;
}
int32_t FontPrint_GetVAlign() { return g_printer != nullptr ? g_printer->m_iVAlign : 0; }
void FontPrint_SetOverflow(int32_t mode){FONTPRINT_SET(g_printer->m_iOverflow = mode)} int32_t FontPrint_GetOverflow()
{
    return g_printer != nullptr ? g_printer->m_iOverflow : 0;
}
void FontPrint_SetLayer(int32_t layer) { FONTPRINT_SET(g_printer->m_iLayer = layer) }
// With -1 the text goes to whichever environment is current when it is drawn.
void FontPrint_ClearLayer(){FONTPRINT_SET(g_printer->m_iLayer = -1)} int32_t FontPrint_GetLayer()
{
    return g_printer != nullptr ? g_printer->m_iLayer : -1;
}

void FontPrint_SetEdgeColor(int32_t which, float r, float g, float b, float a)
{
    // The extra parentheses keep the braces' commas inside one macro argument; without them the
    // preprocessor would see four arguments.
    FONTPRINT_SET(*Edge(which) = (FontPrintColor{r, g, b, a}))
}
void FontPrint_SetEdgeColorI(int32_t which, int32_t r, int32_t g, int32_t b, int32_t a)
{
    FontPrint_SetEdgeColor(which, float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, float(a) / 255.0f);
}
void FontPrint_SetEdgeColorV(int32_t which, const FontPrintColor* c) { FONTPRINT_SET(*Edge(which) = *c) }
void FontPrint_SetEdgeRed(int32_t which, float v) { FONTPRINT_SET(Edge(which)->r = v) }
void FontPrint_SetEdgeGreen(int32_t which, float v) { FONTPRINT_SET(Edge(which)->g = v) }
void FontPrint_SetEdgeBlue(int32_t which, float v) { FONTPRINT_SET(Edge(which)->b = v) }
void FontPrint_SetEdgeAlpha(int32_t which, float v) { FONTPRINT_SET(Edge(which)->a = v) }
void FontPrint_SetEdgeRedI(int32_t which, int32_t v) { FontPrint_SetEdgeRed(which, float(v) / 255.0f); }
void FontPrint_SetEdgeGreenI(int32_t which, int32_t v) { FontPrint_SetEdgeGreen(which, float(v) / 255.0f); }
void FontPrint_SetEdgeBlueI(int32_t which, int32_t v) { FontPrint_SetEdgeBlue(which, float(v) / 255.0f); }
void FontPrint_SetEdgeAlphaI(int32_t which, int32_t v) { FontPrint_SetEdgeAlpha(which, float(v) / 255.0f); }
void FontPrint_GetEdgeColor(int32_t which, FontPrintColor* out)
{
    *out = g_printer != nullptr ? *Edge(which) : FontPrintColor{0, 0, 0, 0};
}
float FontPrint_GetEdgeRed(int32_t which) { return g_printer != nullptr ? Edge(which)->r : 0.0f; }
float FontPrint_GetEdgeGreen(int32_t which) { return g_printer != nullptr ? Edge(which)->g : 0.0f; }
float FontPrint_GetEdgeBlue(int32_t which) { return g_printer != nullptr ? Edge(which)->b : 0.0f; }
float FontPrint_GetEdgeAlpha(int32_t which) { return g_printer != nullptr ? Edge(which)->a : 0.0f; }

// Sets both edges alike, which removes any vertical gradient.
void FontPrint_SetColorF(float r, float g, float b, float a)
{
    FontPrint_SetEdgeColor(0, r, g, b, a);
    FontPrint_SetEdgeColor(1, r, g, b, a);
}
void FontPrint_SetColor(int32_t r, int32_t g, int32_t b, int32_t a)
{
    FontPrint_SetColorF(float(r) / 255.0f, float(g) / 255.0f, float(b) / 255.0f, float(a) / 255.0f);
}
void FontPrint_SetColorV(const FontPrintColor* c) { FontPrint_SetColorF(c->r, c->g, c->b, c->a); }
void FontPrint_SetRed(float v) { FontPrint_SetEdgeRed(0, v), FontPrint_SetEdgeRed(1, v); }
void FontPrint_SetGreen(float v) { FontPrint_SetEdgeGreen(0, v), FontPrint_SetEdgeGreen(1, v); }
void FontPrint_SetBlue(float v) { FontPrint_SetEdgeBlue(0, v), FontPrint_SetEdgeBlue(1, v); }
void FontPrint_SetAlpha(float v) { FontPrint_SetEdgeAlpha(0, v), FontPrint_SetEdgeAlpha(1, v); }
void FontPrint_SetRedI(int32_t v) { FontPrint_SetRed(float(v) / 255.0f); }
void FontPrint_SetGreenI(int32_t v) { FontPrint_SetGreen(float(v) / 255.0f); }
void FontPrint_SetBlueI(int32_t v) { FontPrint_SetBlue(float(v) / 255.0f); }
void FontPrint_SetAlphaI(int32_t v) { FontPrint_SetAlpha(float(v) / 255.0f); }
// Reads the top edge only, as the single-channel getters below do, so a different bottom colour
// does not show here.
void FontPrint_GetColor(FontPrintColor* out) { FontPrint_GetEdgeColor(0, out); }
float FontPrint_GetRed() { return FontPrint_GetEdgeRed(0); }
float FontPrint_GetGreen() { return FontPrint_GetEdgeGreen(0); }
float FontPrint_GetBlue() { return FontPrint_GetEdgeBlue(0); }
float FontPrint_GetAlpha() { return FontPrint_GetEdgeAlpha(0); }

#undef FONTPRINT_SET

// ---- printing ----

namespace {
// The hook hears of the text even when there is no printer, and then 0 is returned. The text is in
// the shared buffer while the hook runs, so a hook that prints or measures would replace it before
// it is drawn.
int32_t Print(float x, float y, float width, int32_t reportX, int32_t reportY, const char* fmt, va_list ap)
{
    const char* text = Format(fmt, ap);
    Report("print", reportX, reportY, text);
    return g_printer != nullptr ? FontPrint_Draw(g_printer, x, y, width, text) : 0;
}
} // namespace

int32_t FontPrint_Printf(int32_t x, int32_t y, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    const int32_t r = Print(float(x), float(y), kAllWidth, x, y, fmt, ap);
    va_end(ap);
    return r;
}

int32_t FontPrint_PrintfWidth(int32_t x, int32_t y, float width, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    const int32_t r = Print(float(x), float(y), width, x, y, fmt, ap);
    va_end(ap);
    return r;
}

int32_t FontPrint_PrintfF(float x, float y, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    const int32_t r = Print(x, y, kAllWidth, int32_t(x), int32_t(y), fmt, ap);
    va_end(ap);
    return r;
}

int32_t FontPrint_PrintfWidthF(float x, float y, float width, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    const int32_t r = Print(x, y, width, int32_t(x), int32_t(y), fmt, ap);
    va_end(ap);
    return r;
}

// ---- measuring ----

void FontPrint_MeasureText(const char* text, int32_t* columns, int32_t* lines)
{
    const auto* t = reinterpret_cast<const uint8_t*>(text);
    int32_t line = 1, cols = 0, widest = 0;
    // Follows the width of the last character as prevKind does in drawing, and like it carries
    // over line breaks. A user-area character after a half-width one counts 1 column, otherwise 2.
    bool fullWidth = true;
    for (size_t i = 0; t[i] != 0; i++) {
        const uint8_t b = t[i];
        if (b == 10 || b == 31) {
            line++;
            cols = 0;
            continue;
        }
        if (b == 28 || b == 29) {
            continue;
        }
        const int32_t args = ControlArgs(b);
        if (args >= 0) {
            // A code cut short by the end of the text ends the measuring, as it ends the drawing.
            if (!Skip(t, &i, args)) {
                break;
            }
            continue;
        }
        if (IsHalfWidth(b)) {
            cols += 1;
            fullWidth = false;
        } else if (IsLeadByte(b) && t[i + 1] != 0) {
            if (IsUserArea(b)) {
                cols += fullWidth ? 2 : 1;
            } else {
                cols += 2;
                fullWidth = true;
            }
            i++;
        } else {
            // A byte that is neither a character nor a code stops the count; what was measured so
            // far stands.
            break;
        }
        if (cols > widest) {
            widest = cols;
        }
    }
    *columns = widest;
    *lines = line;
}

// Gives the widest line in half-width columns, not the sum of the lines: "ab", a line break and
// "abcd" give 4.
int32_t FontPrint_Measure(const char* fmt, ...)
{
    if (g_printer == nullptr) {
        return -1;
    }
    va_list ap;
    va_start(ap, fmt);
    int32_t columns = 0, lines = 0;
    FontPrint_MeasureText(Format(fmt, ap), &columns, &lines);
    va_end(ap);
    return columns;
}

// Without a printer it returns -1 and leaves both outputs as they were.
int32_t FontPrint_MeasureSize(int32_t* columns, int32_t* lines, const char* fmt, ...)
{
    if (g_printer == nullptr) {
        return -1;
    }
    va_list ap;
    va_start(ap, fmt);
    FontPrint_MeasureText(Format(fmt, ap), columns, lines);
    va_end(ap);
    return *columns;
}

// An empty text has one line, and a line break at the end opens another.
int32_t FontPrint_MeasureLines(const char* fmt, ...)
{
    if (g_printer == nullptr) {
        return -1;
    }
    va_list ap;
    va_start(ap, fmt);
    int32_t columns = 0, lines = 0;
    FontPrint_MeasureText(Format(fmt, ap), &columns, &lines);
    va_end(ap);
    return lines;
}

// Sums in the unit of the reveal width that FontPrint_PrintfWidth takes: "ab" is 1.0, and a line
// break adds 1.0. Raising the width step by step up to this value types the text out.
float FontPrint_GetRevealLength(const char* fmt, ...)
{
    if (g_printer == nullptr) {
        return -1.0f;
    }
    va_list ap;
    va_start(ap, fmt);
    const auto* t = reinterpret_cast<const uint8_t*>(Format(fmt, ap));
    va_end(ap);
    float sum = 0.0f;
    for (size_t i = 0; t[i] != 0; i++) {
        const uint8_t b = t[i];
        const int32_t args = ControlArgs(b);
        if (IsHalfWidth(b)) {
            sum += 0.5f;
        } else if (b == 10 || b == 31) {
            sum += 1.0f;
        } else if (b == 28 || b == 29) {
        } else if (args >= 0) {
            if (!Skip(t, &i, args)) {
                break;
            }
        } else {
            sum += 1.0f;
            if (t[i + 1] == 0) {
                break;
            }
            i++;
        }
    }
    return sum;
}

int32_t FontPrint_LineOfChar(int32_t n, const char* fmt, ...)
{
    if (g_printer == nullptr) {
        return -1;
    }
    va_list ap;
    va_start(ap, fmt);
    const char* text = Format(fmt, ap);
    va_end(ap);
    if (n < 0 || size_t(n) > strlen(text)) {
        return 0;
    }
    int32_t line = 0, index = 0;
    for (const char* p = text; *p != 0; p++) {
        if (*p == 10) {
            line++;
        } else if (index++ == n) {
            return line;
        }
    }
    return line + 1; // the end of the text ends a line
}

int32_t FontPrint_LineLength(int32_t line, const char* fmt, ...)
{
    if (g_printer == nullptr) {
        return -1;
    }
    va_list ap;
    va_start(ap, fmt);
    const char* text = Format(fmt, ap);
    va_end(ap);
    int32_t current = 0, length = 0;
    for (const char* p = text; *p != 0; p++) {
        if (*p != 10) {
            length++;
        } else if (current >= line) {
            return length;
        } else {
            current++;
            length = 0;
        }
    }
    return length; // the asked line, or the last one
}

// Returns the hook it replaces, so a caller can put it back; null turns the reports off.
FontPrintHook FontPrint_SetHook(FontPrintHook hook)
{
    FontPrintHook old = g_hook;
    g_hook = hook;
    return old;
}
