// bound.cpp -- draws bounded to where their picture shows: a texture's rows of alpha read back,
// the draw run within its boxes as GL's scissor, and the check mode's count of the pixels the
// rest of its area would have changed
#include "graphics/hybound.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <emmintrin.h>

#include <algorithm>

#include "graphics/hytexture.h"
#include "graphics/hytexunit.h"
#include "graphics/internal/glext.h"

namespace {

int32_t g_check;
HyBoundCounts g_counts;

// Rows read back at a time: a texture may be a full target's size.
constexpr int32_t kBandRows = 64;

// Alpha is the high byte of the words read back (bytes R, G, B, A).
constexpr uint32_t kAlpha = 0xFF000000u;

// Whether any of the n words has alpha above 0: four at a time (most rows of a block hold nothing).
bool AnyAlpha(const uint32_t* row, int32_t n)
{
    __m128i any = _mm_setzero_si128();
    int32_t i = 0;
    for (; i + 4 <= n; i += 4) {
        any = _mm_or_si128(any, _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i)));
    }
    alignas(16) uint32_t lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), any);
    uint32_t all = lanes[0] | lanes[1] | lanes[2] | lanes[3];
    for (; i < n; i++) {
        all |= row[i];
    }
    return (all & kAlpha) != 0;
}

bool Empty(const HyBoundBox& b) { return b[2] <= b[0] || b[3] <= b[1]; }

HyBoundBox Cut(const HyBoundBox& b, const HyBoundBox& by)
{
    const int32_t x0 = std::clamp(b[0], by[0], by[2]), y0 = std::clamp(b[1], by[1], by[3]);
    return {x0, y0, std::clamp(b[2], x0, by[2]), std::clamp(b[3], y0, by[3])};
}

void Scissor(const HyBoundBox& b) { glScissor(b[0], b[1], b[2] - b[0], b[3] - b[1]); }

// The area less the boxes (which do not overlap), as boxes: slabs between the boxes' edges, each
// cut where the boxes cross it.
std::vector<HyBoundBox> Rest(const HyBoundBox& area, const std::vector<HyBoundBox>& boxes)
{
    std::vector<int32_t> ys = {area[1], area[3]};
    for (const HyBoundBox& b : boxes) {
        ys.push_back(b[1]);
        ys.push_back(b[3]);
    }
    std::sort(ys.begin(), ys.end());
    ys.erase(std::unique(ys.begin(), ys.end()), ys.end());
    std::vector<HyBoundBox> rest;
    for (size_t i = 0; i + 1 < ys.size(); i++) {
        const int32_t y0 = ys[i], y1 = ys[i + 1];
        std::vector<std::pair<int32_t, int32_t>> spans;
        for (const HyBoundBox& b : boxes) {
            if (b[1] <= y0 && b[3] >= y1) {
                spans.emplace_back(b[0], b[2]);
            }
        }
        std::sort(spans.begin(), spans.end());
        int32_t x = area[0];
        for (const auto& [x0, x1] : spans) {
            if (x0 > x) {
                rest.push_back({x, y0, x0, y1});
            }
            x = std::max(x, x1);
        }
        if (x < area[2]) {
            rest.push_back({x, y0, area[2], y1});
        }
    }
    return rest;
}

// The pixels of the box in the frame buffer being drawn (its first colour buffer).
std::vector<uint32_t> ReadDrawn(const HyBoundBox& b)
{
    GLint drawFb = 0, readFb = 0, drawBuffer = GL_BACK, readBuffer = GL_BACK, alignment = 4;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawFb);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFb);
    glGetIntegerv(GL_DRAW_BUFFER0, &drawBuffer);
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(drawFb));
    glGetIntegerv(GL_READ_BUFFER, &readBuffer);
    glReadBuffer(GLenum(drawBuffer));
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    std::vector<uint32_t> pixels(size_t(b[2] - b[0]) * size_t(b[3] - b[1]));
    glReadPixels(b[0], b[1], b[2] - b[0], b[3] - b[1], GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glReadBuffer(GLenum(readBuffer));
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(readFb));
    return pixels;
}

} // namespace

bool HyTexAlphaRows(const HyTexSetFile* texture, std::vector<HyAlphaRow>* rows, int32_t* width)
{
    rows->clear();
    const HyTexUnit* unit = texture != nullptr ? texture->GetUnit() : nullptr;
    const uint32_t name = texture != nullptr ? texture->GetGLName() : 0;
    const hyimpl::GlExt& gl = hyimpl::Ext();
    if (unit == nullptr || name == 0 || gl.glGetTextureSubImage == nullptr) {
        return false;
    }
    const int32_t w = int32_t(unit->GetWidth()), h = int32_t(unit->GetHeight());
    if (w <= 0 || h <= 0) {
        return false;
    }
    *width = w;
    std::vector<uint32_t> band(size_t(w) * kBandRows);
    GLint alignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    rows->reserve(size_t(h));
    for (int32_t y = 0; y < h; y += kBandRows) {
        const int32_t n = std::min(kBandRows, h - y);
        gl.glGetTextureSubImage(name, 0, 0, y, 0, w, n, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                                GLsizei(band.size() * sizeof(uint32_t)), band.data());
        for (int32_t j = 0; j < n; j++) {
            const uint32_t* row = band.data() + size_t(j) * size_t(w);
            HyAlphaRow r = {w, -1};
            if (AnyAlpha(row, w)) {
                r = {0, w - 1};
                while ((row[r.first] & kAlpha) == 0) {
                    r.first++;
                }
                while ((row[r.last] & kAlpha) == 0) {
                    r.last--;
                }
            }
            rows->push_back(r);
        }
    }
    glPixelStorei(GL_PACK_ALIGNMENT, alignment);
    if (glGetError() != GL_NO_ERROR) {
        rows->clear();
        return false;
    }
    return true;
}

void HyBound_Draw(const HyBoundBox& area, const std::vector<HyBoundBox>& boxes, const std::function<void()>& draw)
{
    GLint saved[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, saved);
    const bool on = glIsEnabled(GL_SCISSOR_TEST) == GL_TRUE;
    const HyBoundBox limit = on ? Cut(area, {saved[0], saved[1], saved[0] + saved[2], saved[1] + saved[3]}) : area;
    glEnable(GL_SCISSOR_TEST);
    std::vector<HyBoundBox> drawn;
    for (const HyBoundBox& b : boxes) {
        const HyBoundBox c = Cut(b, limit);
        if (!Empty(c)) {
            drawn.push_back(c);
        }
    }
    // Nothing to show: drawn once over no pixel, so that what the draw leaves set is as ever.
    if (drawn.empty()) {
        Scissor({limit[0], limit[1], limit[0], limit[1]});
        draw();
    }
    for (const HyBoundBox& b : drawn) {
        Scissor(b);
        draw();
    }
    ++g_counts.bounded;
    if (g_check && !Empty(limit)) {
        const std::vector<uint32_t> before = ReadDrawn(limit);
        for (const HyBoundBox& b : Rest(limit, drawn)) {
            Scissor(b);
            draw();
        }
        const std::vector<uint32_t> after = ReadDrawn(limit);
        for (size_t i = 0; i < before.size(); i++) {
            g_counts.lost += before[i] != after[i] ? 1 : 0;
        }
        ++g_counts.checked;
    }
    glScissor(saved[0], saved[1], saved[2], saved[3]);
    if (!on) {
        glDisable(GL_SCISSOR_TEST);
    }
}

void HyBound_SetCheck(int32_t on) { g_check = on; }
int32_t HyBound_GetCheck() { return g_check; }
HyBoundCounts HyBound_GetCounts() { return g_counts; }
