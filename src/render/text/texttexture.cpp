// texttexture.cpp -- the two text renderers over the .lyn font engine and the text textures
#include "render/text/texttexture.h"

#include <iconv.h>

#include <cstring>
#include <memory>

#include "font/base/fontport.h"
#include "font/file/cgfont.h"
#include "font/raster/cgrasterizer.h"
#include "framework/heap/vqheap.h"
#include "graphics/hyenv.h"
#include "graphics/hytexture.h"
#include "graphics/hytexunit.h"
#include "graphicscore/jbmath.h"
#include "graphicscore/jbmatrix.h"
#include "host/log/vqlog.h"

namespace {

// Both entries are set together or both are null, and the index is the font number. The pair owns
// the two renderers from TextRenderer_Init to TextRenderer_Final, and every text texture borrows
// one of them for the length of a single render.
CTextRenderer* g_pair[2] = {nullptr, nullptr};
bool g_havePair = false;

// The DDS header every text image starts with: 640 x 480, 32-bit A8R8G8B8, no levels.
constexpr uint32_t kDdsTemplate[32] = {
    0x20534444u, 124,         0x00081007u, 480,         640,         1228800, 0, 0, 0,  0,    0,
    0,           0,           0,           0,           0,           0,       0, 0, 32, 0x41, 0,
    32,          0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u, 0x1000,  0, 0, 0,  0,
};
static_assert(sizeof(kDdsTemplate) == TEXTTEX_DDS_HEADER);

// A 256 x 64 image takes 128 + 65536 = 65664 bytes. The product is formed in int32_t, which the
// 4096 limit in TextTexture_Init keeps at 64 MiB or less.
uint32_t ImageBytes(const CTextTexture* t) { return uint32_t(TEXTTEX_DDS_HEADER) + uint32_t(t->width * t->height * 4); }

// One character through iconv; false when it does not convert.
bool Convert(const char* to, const char* from, const void* in, size_t inBytes, uint8_t* out, size_t* outBytes)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1)) {
        return false;
    }
    char* src = const_cast<char*>(static_cast<const char*>(in));
    char* dst = reinterpret_cast<char*>(out);
    size_t left = inBytes, room = *outBytes;
    // left == 0 also refuses input that iconv used only in part. *outBytes comes in as the room in
    // out and goes back as the bytes written, on failure too.
    const bool ok = iconv(cd, &src, &left, &dst, &room) != size_t(-1) && left == 0;
    iconv_close(cd);
    *outBytes -= room;
    return ok;
}

// The glyph work bitmap: rows of the glyph from `lift` below its baseline, white with coverage alpha.
class WorkBitmap : public CgBitmapTarget {
public:
    WorkBitmap(uint8_t* pixels, int32_t w, int32_t h, int32_t lift) : m_px(pixels), m_w(w), m_h(h), m_lift(lift) {}
    void MoveTo(int16_t x, int16_t y) override
    {
        m_x = x;
        // The baseline lands on row lift of the bitmap, so the parts of a glyph below the baseline
        // still get rows from 0 up.
        m_y = y + m_lift;
    }
    void Advance(int32_t n) override { m_x += n; }
    // Maps coverage 0..4095 to alpha 0..255 with rounding: 2048 gives (522240 + 2047) / 4095 =
    // 128. Values above 4095 are cut first, or the cast to uint8_t would wrap them.
    void PutCoverage(int32_t v) override { Put(uint8_t(((v > 4095 ? 4095 : v) * 255 + 2047) / 4095)); }
    void SetPixel() override { Put(255); }
    int IsPixelSet() override { return In() && m_px[At() + 3] != 0; }

private:
    bool In() const { return m_x >= 0 && m_x < m_w && m_y >= 0 && m_y < m_h; }
    size_t At() const { return (size_t(m_y) * size_t(m_w) + size_t(m_x)) * 4; }
    void Put(uint8_t alpha)
    {
        // A glyph may reach past the bitmap, and those pixels are dropped. IsPixelSet applies the
        // same test and answers 0 outside.
        if (In()) {
            uint8_t* p = m_px + At();
            p[0] = p[1] = p[2] = 255;
            p[3] = alpha;
        }
    }
    uint8_t* m_px;
    int32_t m_w, m_h, m_lift;
    int32_t m_x = 0, m_y = 0;
};

} // namespace

// ---- renderer ------------------------------------------------------------------------------

CTextRenderer::~CTextRenderer()
{
    delete m_pFont;
    FreeCodes();
}

// The codes come from FontPortAlloc, so they go back through FontPortFree. A count of -1 makes
// Render return at once, which is also the state left when a later allocation fails.
void CTextRenderer::FreeCodes()
{
    if (m_pCodes) {
        FontPortFree(m_pCodes);
    }
    m_pCodes = nullptr;
    m_iCodeCount = -1;
}

void CTextRenderer::OpenFont()
{
    delete m_pFont;
    // Cleared before anything below can throw, so that neither the destructor nor another OpenFont
    // deletes the old font again.
    m_pFont = nullptr;
    const CfPath path(m_path.c_str());
    char ext[8] = {};
    path.GetExtension(ext);
    CfFile probe(path, 1);
    // Only a .lyn file has its kind read from the magic. With another extension m_iFontKind stays
    // as the caller set it, 0 by default.
    if (strcmp(ext, ".lyn") == 0) {
        char magic[4] = {};
        int32_t n = 4;
        probe.Open(false);
        try {
            probe.Read(&n, magic);
        } catch (...) {
            probe.Close();
            throw;
        }
        probe.Close();
        if (memcmp(magic, "FWJM", 4) == 0) {
            m_iFontKind = 0;
        } else if (memcmp(magic, "FWJ1", 4) == 0) {
            m_iFontKind = 1;
        } else {
            throw -1;
        }
    }
    // The font stays in the unique_ptr until Open has succeeded. If Open throws, the font is
    // deleted and m_pFont remains null.
    std::unique_ptr<CgFont> font;
    if (m_iFontKind == 0) {
        font = std::make_unique<CgGridFont>(&probe);
    } else if (m_iFontKind == 1) {
        font = std::make_unique<CgDeltaFont>(&probe);
    } else {
        return;
    }
    font->Open(&probe);
    m_pFont = font.release();
}

void CTextRenderer::SetCodesSJIS(const char* text)
{
    FreeCodes();
    const size_t n = text ? strlen(text) : 0;
    // One entry for the marker and at most one code per byte, so n + 1 entries always suffice. A
    // null text gives the marker alone.
    m_pCodes = static_cast<uint16_t*>(FontPortAlloc(uint32_t((n + 1) * sizeof(uint16_t))));
    if (!m_pCodes) {
        return;
    }
    int32_t count = 0;
    m_pCodes[count++] = 0;
    for (size_t i = 0; i < n; i++) {
        const uint8_t b = uint8_t(text[i]);
        // Bytes up to 0x80 and from 0xA0 to 0xDF stand alone. Any other byte leads a pair, stored
        // with the lead byte on top: 0x82 0xA0 becomes 0x82A0.
        if (b <= 0x80 || (b >= 0xA0 && b <= 0xDF)) {
            m_pCodes[count++] = b;
        } else if (i + 1 < n) {
            m_pCodes[count++] = uint16_t(b << 8 | uint8_t(text[i + 1]));
            i++;
        } else {
            break; // a lead byte without its second byte ends the text
        }
    }
    m_iCodeCount = count;
}

void CTextRenderer::SetCodesWide(const uint16_t* units)
{
    FreeCodes();
    m_pCodes = static_cast<uint16_t*>(FontPortAlloc(uint32_t((TEXTTEX_WIDE_MAX + 1) * sizeof(uint16_t))));
    if (!m_pCodes) {
        return;
    }
    int32_t count = 0;
    m_pCodes[count++] = 0xFEFF;
    if (units && units[0] == 0xFEFF) {
        // The buffer has 256 entries and entry 0 holds the mark, so the last unit is written at
        // index 255 and count ends at 256 at most.
        for (int32_t i = 1; units[i] != 0 && count <= TEXTTEX_WIDE_MAX; i++) {
            m_pCodes[count++] = units[i];
        }
    }
    m_iCodeCount = count;
}

// Element 0 of the codes tells the encoding of the text, and the font's code kind tells what its
// glyphs are indexed by. Kinds 1 and 3 get Shift-JIS text turned into UTF-16 units, kind 2 gets
// UTF-16 text turned into Shift-JIS, and other combinations pass unchanged. A failed conversion
// gives 0. The caller must have checked m_pFont and m_pCodes.
uint16_t CTextRenderer::FontCode(uint16_t code) const
{
    const int32_t kind = m_pFont->GetCodeKind();
    const bool sjis = m_pCodes[0] == 0;
    if (sjis && (kind == 1 || kind == 3)) {
        if (code > 255) {
            const uint8_t in[2] = {uint8_t(code >> 8), uint8_t(code)};
            uint8_t out[8];
            size_t got = sizeof(out);
            // Fewer than 4 bytes cannot hold both the byte-order mark and a unit behind it.
            if (!Convert("UNICODE", "SJIS-OPEN", in, 2, out, &got) || got < 4) {
                return 0;
            }
            uint16_t unit;
            memcpy(&unit, out + 2, 2); // behind the byte-order mark
            return unit;
        }
        if (code >= 0xA1 && code <= 0xDF) {
            // The subtraction wraps in 16 bits: 0xA1 is 161, and 161 - 320 = -159 becomes 65377,
            // which is 0xFF61.
            return uint16_t(code - 320); // half-width katakana U+FF61 ...
        }
        return code;
    }
    if (!sjis && kind == 2) {
        // The mark in front tells iconv the byte order of the unit.
        const uint16_t in[2] = {0xFEFF, code};
        uint8_t out[8];
        size_t got = sizeof(out);
        if (!Convert("SJIS-OPEN", "UNICODE", in, sizeof(in), out, &got) || got == 0) {
            return 0;
        }
        // Two bytes are joined with the lead byte on top, as SetCodesSJIS stores them, and a
        // single byte is the code itself.
        return got >= 2 ? uint16_t(out[0] << 8 | out[1]) : out[0];
    }
    return code;
}

void CTextRenderer::Render(uint8_t* pixels, int32_t width, int32_t height, int32_t pitch, int32_t* textWidth,
                           int32_t* textHeight)
{
    *textWidth = 0;
    *textHeight = 0;
    if (!m_pFont || !m_pFont->GetSource() || !m_pCodes || m_iCodeCount < 1) {
        return;
    }
    CgPagedGlyphSource* source = m_pFont->GetSource();
    const int32_t E = source->GetUnitsPerEm();
    // Points to pixels: at 72 dpi a size of 50 gives 50 pixels. A size that comes out as 0 draws
    // nothing.
    const int32_t px = m_dpiX * m_iSize / 72;
    const int32_t py = m_dpiY * m_iSize / 72;
    if (E <= 0 || px <= 0 || py <= 0) {
        return;
    }
    CfStream* stream = m_pFont->GetStream();
    // The work bitmap is two ems each way, with half an em of it below the baseline, so outlines
    // may overhang their em box.
    const int32_t workW = 2 * px, workH = 2 * py, lift = py / 2;
    uint8_t* work = nullptr;
    bool open = false;
    try {
        work = static_cast<uint8_t*>(FontPortAlloc(uint32_t(workW * workH * 4)));
        if (!work) {
            throw -1;
        }
        std::unique_ptr<CgScaler> scaler(source->CreateScaler());
        const int32_t grey[3] = {64, 32, 16}, mono[3] = {16, 16, 0};
        // m_switches[1] chooses between grey and mono here and again in the renderer's arguments
        // below, so the two places must agree.
        scaler->SetHintParameters(m_switches[1] ? grey : mono);
        const int16_t pixelSize[2] = {int16_t(px), int16_t(py)};
        scaler->SetPixelSize(pixelSize);
        std::unique_ptr<CgHintRecord> record(source->CreateHintRecord());
        ClArray elements(sizeof(CgGlyphElement), 256, 16, 1);
        CgGlyphList outline(E, &elements);
        ClArray cells(8, 4096, 4096, 1);
        const CgSlant slant(2);
        const CgEmbolden embolden(py);
        CgGlyphRenderer renderer(&cells, m_switches[1] ? 9 : 1, m_switches[2] ? &slant : nullptr,
                                 m_switches[3] ? &embolden : nullptr);
        WorkBitmap target(work, workW, workH, lift);

        // The first line takes the em less 30 font units. With E = 1000 and py = 50, b0 is 970 *
        // 50 / 1000 = 48.
        const int32_t b0 = (E - 30) * py / E;
        *textHeight += b0;
        // D is the vertical position of the current line. Rows count from the bottom, so it falls
        // as lines are added: with height 64 and b0 = 48 it starts at 16.
        int32_t D = int16_t(height - b0);
        int32_t pen = 0;
        bool afterCr = false;
        stream->Open(false);
        open = true;
        // Element 0 is the encoding marker and not a character.
        for (int32_t i = 1; i < m_iCodeCount; i++) {
            // The bitmap is reused for each glyph, and without clearing it the last glyph would be
            // added to the image again.
            memset(work, 0, size_t(workW) * size_t(workH) * 4);
            outline.Reset();
            if (record) {
                record->Clear();
            }
            CgHintRecord* slot = record.get();
            const uint16_t code = m_pCodes[i];
            // A code without a glyph is skipped before it can move the pen or widen the text.
            if (!m_pFont->GetGlyph(m_pFont->GetCodeKind(), FontCode(code), &slot, &outline)) {
                continue;
            }
            // The advance is scaled from font units to pixels: 64000 >> 6 = 1000, and at E = 1000
            // and px = 24 the pen moves 24.
            const int32_t a = (outline.advanceWidth >> 6) * px / E;
            *textWidth += a;
            // Wraps before drawing a glyph that would cross the right edge. One that ends exactly
            // at width still fits on the line.
            if (width < pen + a) {
                *textHeight += py;
                D -= py;
                pen = 0;
            }
            // A CR only sets the flag, and the LF behind it starts the new line, so the pair
            // counts as one break.
            if (code == 13) {
                afterCr = true;
                continue;
            }
            if (afterCr) {
                afterCr = false;
                if (code == 10) {
                    *textHeight += py;
                    D -= py;
                    pen = 0;
                }
                continue;
            }
            scaler->ScaleOutline(outline, nullptr, static_cast<CgStemHints*>(slot));
            renderer.Render(outline, target);
            // Work row lift, the baseline, ends up at D + 6 * py / 64. With D = 16 and py = 50
            // that is row 20, and base is 16 + 4 - 25 = -5, whose negative rows are clipped below.
            const int32_t base = D + 6 * py / 64 - lift;
            for (int32_t k = 0; k < workH; k++) {
                const int32_t row = base + k;
                if (row < 0 || row >= height) {
                    continue;
                }
                for (int32_t j = 0; j < workW; j++) {
                    const int32_t col = pen + j;
                    if (col < 0 || col >= width) {
                        continue;
                    }
                    const uint8_t* s = work + (size_t(k) * size_t(workW) + size_t(j)) * 4;
                    uint8_t* d = pixels + size_t(row) * size_t(pitch) + size_t(col) * 4;
                    for (int c = 0; c < 4; c++) {
                        // Work bitmaps are wider than the usual advance and overlap their
                        // neighbours. Adding keeps what is already there, where a copy would erase
                        // it with transparent pixels, and the sum stops at 255.
                        const int32_t v = d[c] + s[c];
                        d[c] = uint8_t(v > 255 ? 255 : v);
                    }
                }
            }
            pen += a;
            // Once D is below the bottom row, the remaining codes are neither drawn nor measured.
            if (D < 0) {
                break;
            }
        }
    } catch (...) {
        // What was drawn stays; the caller uploads it all the same.
    }
    // open is set only after stream->Open returned, so the stream is closed just when it was
    // opened, whether the loop ended or threw.
    if (open) {
        stream->Close();
    }
    if (work) {
        FontPortFree(work);
    }
}

// ---- the pair ------------------------------------------------------------------------------

int32_t TextRenderer_Init()
{
    if (g_havePair) {
        return 0;
    }
    // The renderers are published in g_pair only when both fonts have opened. If the second fails,
    // the first is deleted too, and TextRenderer_Get goes on returning null.
    CTextRenderer* made[2] = {nullptr, nullptr};
    for (int i = 0; i < 2; i++) {
        auto* r = new CTextRenderer();
        r->m_path = TEXTRENDERER_FONTS[i];
        try {
            r->OpenFont();
        } catch (...) {
            // The game goes on without text textures rather than stopping at boot.
            VqPrint("TextRenderer: font %s could not be opened; text textures are off.\n", TEXTRENDERER_FONTS[i]);
            delete r;
            delete made[0];
            return 0;
        }
        // At 72 dpi the size given to TextTexture_SetText is the em in pixels.
        r->m_dpiX = r->m_dpiY = 72;
        made[i] = r;
    }
    g_pair[0] = made[0];
    g_pair[1] = made[1];
    g_havePair = true;
    return 1;
}

int32_t TextRenderer_Final()
{
    if (!g_havePair) {
        return 0;
    }
    delete g_pair[0];
    delete g_pair[1];
    g_pair[0] = g_pair[1] = nullptr;
    g_havePair = false;
    return 1;
}

// Any number other than 1 selects font 0. Without a pair the result is null, which turns the
// SetText calls into no-ops.
CTextRenderer* TextRenderer_Get(int32_t font) { return g_havePair ? g_pair[font == 1 ? 1 : 0] : nullptr; }

// ---- text textures -------------------------------------------------------------------------

void TextTexture_Init(CTextTexture* t, int32_t width, int32_t height)
{
    // Release reads the record's pointers, so t must already be constructed. The reset after it
    // also puts colours, mode and scales back to their defaults, so set those after this call.
    TextTexture_Release(t); // an earlier image goes first
    *t = CTextTexture();
    // A refused size leaves image null, and setting a text then does nothing.
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096) {
        return;
    }
    t->width = width;
    t->height = height;
    t->image = static_cast<uint8_t*>(VqHeapAlloc(ImageBytes(t)));
    if (!t->image) {
        return;
    }
    memcpy(t->image, kDdsTemplate, TEXTTEX_DDS_HEADER);
    // Height and width go into the low halves of the header words at bytes 12 and 16. The high
    // halves are 0 in the template, and 4096 fits in 16 bits.
    const uint16_t h16 = uint16_t(height), w16 = uint16_t(width);
    const uint32_t linear = uint32_t(width * height * 4);
    memcpy(t->image + 12, &h16, 2);
    memcpy(t->image + 16, &w16, 2);
    memcpy(t->image + 20, &linear, 4);
    memset(t->image + TEXTTEX_DDS_HEADER, 0, size_t(width) * size_t(height) * 4);
}

namespace {

// Renders the renderer's codes into the image and makes the texture from it anew.
void RenderAndUpload(CTextTexture* t, CTextRenderer* r)
{
    uint8_t* pixels = t->image + TEXTTEX_DDS_HEADER;
    // A new text starts on a clear image, so nothing of the last one shows through.
    memset(pixels, 0, size_t(t->width) * size_t(t->height) * 4);
    r->Render(pixels, t->width, t->height, t->width * 4, &t->textWidth, &t->textHeight);
    // The previous setting is put back after the texture is made, so the change covers this one
    // texture.
    const int32_t keep = HyTexSystemSetKeepCopy(0);
    if (t->texture) {
        t->texture->Release();
    }
    t->texture = new HyTexSetFile(t->image, ImageBytes(t));
    HyTexSystemSetKeepCopy(keep);
}

CTextRenderer* Prepare(CTextTexture* t, int32_t font, const char* text, float size)
{
    CTextRenderer* r = TextRenderer_Get(font);
    if (!r || !t || !t->image) {
        return nullptr;
    }
    // The record owns a copy of the text. Empty text is kept as null, and so is wide text, for
    // which the caller passes null.
    delete t->text;
    t->text = text && text[0] ? new std::string(text) : nullptr;
    t->size = size;
    // The fraction is cut off, so 24.9 renders at 24, while t->size keeps the given value.
    r->m_iSize = int32_t(size);
    // The renderer is shared by all text textures, so its switches are set for every text: grey
    // rendering on, slant and embolden off.
    const uint8_t on[4] = {1, 1, 0, 0};
    memcpy(r->m_switches, on, 4);
    return r;
}

} // namespace

void TextTexture_SetText(CTextTexture* t, int32_t font, const char* text, float size)
{
    // The codes must be set before RenderAndUpload, since Render reads them from the shared
    // renderer.
    if (CTextRenderer* r = Prepare(t, font, text, size)) {
        r->SetCodesSJIS(text);
        RenderAndUpload(t, r);
    }
}

void TextTexture_SetTextWide(CTextTexture* t, int32_t font, const uint16_t* units, float size)
{
    if (CTextRenderer* r = Prepare(t, font, nullptr, size)) {
        r->SetCodesWide(units);
        RenderAndUpload(t, r);
    }
}

void TextTexture_Draw(const CTextTexture* t, float x, float y, float depth, int32_t hAlign, int32_t vAlign,
                      int32_t angle)
{
    HyEnv* env = HyGetCurrentEnv();
    if (!t || !t->texture || !env) {
        return;
    }
    // The point is kept before alignment moves x and y, so the text turns about the position the
    // caller gave.
    const float pivotX = x, pivotY = y;
    const float tw = float(t->textWidth), th = float(t->textHeight);
    // Alignment goes by the extent of the text, not of the image: a text 100 wide at scale 2,
    // centred on x = 512, starts at 412.
    x -= hAlign == 1 ? tw * 0.5f * t->scaleX : hAlign == 2 ? tw * t->scaleX : 0.0f;
    y -= vAlign == 1 ? th * 0.5f * t->scaleY : vAlign == 2 ? th * t->scaleY : 0.0f;

    const uint32_t savedFlags = env->GetAttr()->m_uFlags;
    env->UniqueAttr();
    env->GetAttr()->SetFlags(0xFFFFFFFFu, 0x800);
    env->PushMatrix();
    jbMatrix m;
    jbIdentityMatrix(&m);
    jbTranslateMatrixXYZ(&m, &m, 0.0f, 0.0f, depth);
    env->LoadMatrix(&m);

    HyPrimBegin();
    HyPrimSetModeBitsHi(3);
    HyPrimSetTexture(t->texture);
    HyPrimSetFormat(3, 1);
    HyPrimSetDrawMode(3);

    // The clamped mode is the index into the five rows below.
    const int32_t mode = t->mode < 0 ? 0 : t->mode > 4 ? 4 : t->mode;
    float w = float(t->width), h = float(t->height), us = 1.0f, vs = 1.0f;
    // Mode 0 draws the whole image. The other modes cut the quad to the text, so the colour blend
    // spans the text and not the empty rest: 100 of 256 columns gives us = 0.390625.
    if (mode != 0) {
        auto clamp01 = [](float v) { return v < 0.0f ? 0.0f : v > 1.0f ? 1.0f : v; };
        w = tw;
        h = th;
        us = clamp01(tw / float(t->width));
        vs = clamp01(th / float(t->height));
    }
    const float x1 = x + w * t->scaleX, y1 = y + h * t->scaleY;
    // Row 0 of the image is the bottom of the text, so the top corners take v = 1 and the bottom
    // ones 1 - vs.
    const HyPrimVertex tl = {x, y, depth, 0.0f, 1.0f, 0}, tr = {x1, y, depth, us, 1.0f, 0},
                       bl = {x, y1, depth, 0.0f, 1.0f - vs, 0}, br = {x1, y1, depth, us, 1.0f - vs, 0};
    const uint32_t A = t->colourA, B = t->colourB;
    struct Row {
        HyPrimVertex order[4];
        uint32_t colours[4];
    };
    // Mode 0 is plain A. Mode 1 blends from B at the left to A at the right, mode 2 from B at the
    // top to A at the bottom. Mode 3 has B at top left and bottom right, and mode 4 mirrors it,
    // listing the corners from the right.
    const Row rows[5] = {
        {{tl, tr, bl, br}, {A, A, A, A}}, {{tl, tr, bl, br}, {B, A, B, A}}, {{tl, tr, bl, br}, {B, B, A, A}},
        {{tl, tr, bl, br}, {B, A, A, B}}, {{tr, tl, br, bl}, {B, A, A, B}},
    };
    HyPrimVertex v[4];
    for (int i = 0; i < 4; i++) {
        v[i] = rows[mode].order[i];
        v[i].colour = rows[mode].colours[i];
        if (angle != 0) {
            const float c = jbCos(angle), s = jbSin(angle);
            // Both offsets are taken before x is overwritten, as the new y needs the old x too.
            const float dx = v[i].x - pivotX, dy = v[i].y - pivotY;
            v[i].x = pivotX + dx * c - dy * s;
            v[i].y = pivotY + dx * s + dy * c;
        }
    }
    jbMatrix identity;
    // The corners are already aligned, scaled and turned, so the vertices go in with an identity
    // matrix.
    jbIdentityMatrix(&identity);
    HyPrimAddVertices(v, 4, 4, &identity);
    HyPrimEnd();
    env->PopMatrix();
    // The flags are restored the way they were changed, with UniqueAttr before the write.
    env->UniqueAttr();
    env->GetAttr()->m_uFlags = savedFlags;
}

// Frees what the record holds but not the record itself. Each pointer is cleared, so a second
// call, or the one inside TextTexture_Init, finds nothing left to free. The image came from
// VqHeapAlloc and goes back through VqHeapFree.
void TextTexture_Release(CTextTexture* t)
{
    if (!t) {
        return;
    }
    if (t->texture) {
        t->texture->Release();
        t->texture = nullptr;
    }
    if (t->image) {
        VqHeapFree(t->image);
        t->image = nullptr;
    }
    delete t->text;
    t->text = nullptr;
}
