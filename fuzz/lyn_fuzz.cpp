// lyn_fuzz.cpp -- libFuzzer target: any bytes as a .lyn font of either kind. The font opens or is
// refused by an exception; every glyph it has (up to 64) loads, hints, and renders both ways,
// oblique and bold, and nothing is written outside the pixel box the renderer reports.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "font/base/fontexception.h"
#include "font/file/cgfont.h"
#include "font/raster/cgrasterizer.h"
#include "font/raster/cgscaler.h"

namespace {

constexpr int32_t kSide = 1024;
uint8_t g_pixels[kSide * kSide];

// A pixel target that aborts on a write outside the box given; without a box it stores nothing.
class BoxTarget : public CgBitmapTarget {
public:
    explicit BoxTarget(const CgRasterBox* box) : m_box(box) {}
    void MoveTo(int16_t x, int16_t y) override { m_x = x, m_y = y; }
    void Advance(int32_t n) override { m_x += n; }
    void PutCoverage(int32_t v) override
    {
        if (v < 1 || v > 4095) abort();
        Put(uint8_t(v >> 4));
    }
    void SetPixel() override { Put(1); }
    int IsPixelSet() override { return m_box != nullptr && Inside() ? g_pixels[Index()] : 0; }

    // Clears the part of the buffer under the box.
    static void Clear(const CgRasterBox& b)
    {
        for (int32_t y = b.bottom; y < b.top; ++y)
            for (int32_t x = b.left; x < b.right; ++x)
                if (x >= -kSide / 2 && x < kSide / 2 && y >= -kSide / 2 && y < kSide / 2)
                    g_pixels[(y + kSide / 2) * kSide + x + kSide / 2] = 0;
    }

private:
    bool Inside() const { return m_x >= -kSide / 2 && m_x < kSide / 2 && m_y >= -kSide / 2 && m_y < kSide / 2; }
    size_t Index() const { return size_t((m_y + kSide / 2) * kSide + m_x + kSide / 2); }
    void Put(uint8_t v)
    {
        if (m_box == nullptr) return;
        if (m_x < m_box->left || m_x >= m_box->right || m_y < m_box->bottom || m_y >= m_box->top) abort();
        if (Inside()) g_pixels[Index()] = v;
    }
    const CgRasterBox* m_box;
    int32_t m_x = 0, m_y = 0;
};

// Outlines reaching beyond 256 pixels are left unrendered, as a text renderer's bitmap would.
bool Small(const CgGlyphList& g)
{
    const uint32_t n = g.ContourStart(g.GetContourCount());
    for (uint32_t i = 0; i < n; ++i) {
        const CgGlyphElement& e = g.At(i);
        for (int32_t v : {e.x, e.y, e.c1x, e.c1y, e.c2x, e.c2y})
            if (v < -256 * 64 || v > 256 * 64) return false;
    }
    return true;
}

void Render(CgGlyphList& g, ClArray& cells)
{
    if (!Small(g)) return;
    CgSlant slant(2);
    CgEmbolden bold(16);
    for (int32_t flags : {9, 1}) {
        for (int style = 0; style < 2; ++style) {
            CgRasterBox box = {};
            BoxTarget probe(nullptr), checked(&box);
            CgGlyphRenderer r(&cells, flags, style ? &slant : nullptr, style ? &bold : nullptr);
            try {
                r.Render(g, probe, &box);
                BoxTarget::Clear(box);
                r.Render(g, checked);
            } catch (const CgException&) { // 65 crossings in one pixel
            }
        }
    }
}

std::string TempPath() { return "/tmp/lyn_fuzz_" + std::to_string(getpid()) + ".lyn"; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const std::string path = TempPath();
    FILE* f = fopen(path.c_str(), "wb");
    if (f == nullptr) return 0;
    fwrite(data, 1, size, f);
    fclose(f);
    if (size < 4 || (memcmp(data, "FWJ1", 4) != 0 && memcmp(data, "FWJM", 4) != 0)) return 0;

    CfFile probe(CfPath(path.c_str()), 1);
    std::unique_ptr<CgFont> font;
    if (data[3] == 'M')
        font = std::make_unique<CgGridFont>(&probe);
    else
        font = std::make_unique<CgDeltaFont>(&probe);
    try {
        font->Open(&probe);
    } catch (...) {
        return 0; // refused
    }
    CgPagedGlyphSource* source = font->GetSource();
    std::unique_ptr<CgScaler> scaler(source->CreateScaler());
    const int32_t params[3] = {64, 32, 16};
    const int16_t sizes[2] = {16, 16};
    scaler->SetHintParameters(params);
    scaler->SetPixelSize(sizes);
    std::unique_ptr<CgHintRecord> record(source->CreateHintRecord());
    CgStemHints* hints = static_cast<CgStemHints*>(record.get());
    ClArray elements(sizeof(CgGlyphElement), 256, 16, 1);
    CgGlyphList outline(source->GetUnitsPerEm(), &elements);
    CgGlyphList scaled(source->GetUnitsPerEm());
    ClArray cells(8, 4096, 4096, 1);

    int32_t total = 0;
    for (int32_t p = 0; p < 256; ++p)
        total += source->GetPageCount(p);
    try {
        font->GetStream()->Open(false);
        CgGlyphCodes codes;
        font->GetCodes(0, font->GetCodeKind(), &codes);
        font->GetGlyphIndex(0x41, font->GetCodeKind());
        for (int32_t i = 0; i < total && i < 64; ++i) {
            outline.Reset();
            hints->Clear();
            CgHintRecord* slot = record.get();
            font->LoadGlyphByIndex(uint16_t(i), &slot, &outline);
            try {
                scaler->ScaleOutline(outline, &scaled, hints);
                Render(scaled, cells);
            } catch (...) { // stems the hinter cannot fit, sums beyond 32 bits
            }
            CgStemHints* fitted = scaler->FitStemHints(&outline, *hints);
            delete fitted;
            scaler->ScaleOutline(outline, nullptr, nullptr); // plain, in place
            Render(outline, cells);
        }
        font->GetStream()->Close();
    } catch (const CfException&) { // the file's data ends early
    }
    return 0;
}
