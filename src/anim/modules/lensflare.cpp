// lensflare.cpp -- the lens flare (613): elements laid out on the screen line from the projected
// source through the screen centre, sized and faded by their distance from the source and the
// camera's, and a white flash over the whole screen as the source nears the centre
#include <cstddef>
#include <cstdint>

#include "anim/core/layerroot.h"
#include "anim/core/spritequad.h"
#include "anim/modules/internal/animators.h"
#include "anim/modules/internal/effectmodule.h"
#include "anim/objects/animtexture.h"

using namespace animmod;

namespace {

struct LensFlareParams {
    float flashRange; // half screen widths; 0 no flash
    float flashStrength;
    uint32_t unused;
    float nearDistance; // 12
    float nearFactor;
    float farDistance;
    float farFactor;
    int32_t edgeFade;            // 28: 0 or less no edge fade
    int32_t colourOp;            // 32: 0 multiply, 1 add, 2 subtract
    const AnimKeyList* elements; // 36
};
static_assert(sizeof(LensFlareParams) == 40 && offsetof(LensFlareParams, elements) == 36);

struct FlareElement {
    int32_t cell;
    float position; // 0 at the source, 1 at the screen centre
    float speed;
    float moveFrom; // flare time from which the position moves; negative never
    float d1, f1, d2, f2;
    float v, beyondV, u, atU, q, insideQ;
    float red[2], green[2], blue[2];
};
static_assert(sizeof(FlareElement) == 80);

// What the module keeps per element: its colour, place on the line and quad.
struct FlareQuad {
    float colour[4];
    float position;
    AnimQuadOpData record;
    AnimDrawVertex vertices[4];
};

// The element loop counts in 8 bits: a longer list takes its first 256.
constexpr uint32_t kMaxElements = 256;

int32_t Trunc(float x) { return Anim_FloatToAngle(x); }

// f at or below the nearer point, g at or beyond the farther one, linear between.
float Ramp(float x, float d1, float f1, float d2, float f2)
{
    if (d1 > d2) {
        const float d = d1, f = f1;
        d1 = d2;
        f1 = f2;
        d2 = d;
        f2 = f;
    }
    if (x < d1) {
        return f1;
    }
    if (x > d2) {
        return f2;
    }
    return d2 > d1 ? f1 + (f2 - f1) * (x - d1) / (d2 - d1) : f1;
}

float Distance(float x0, float y0, float x1, float y1)
{
    return Anim_Sqrt((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0));
}

// The alpha by the distance D from the source, in quarter ranges from Q to U to V.
int32_t ElementAlpha(const FlareElement& e, float d, int32_t a0)
{
    const float base = static_cast<float>(a0);
    if (d < e.q) {
        return Trunc(e.insideQ * base);
    }
    if (d < e.u) {
        const float w = e.atU * base;
        return Trunc(w + static_cast<float>(Trunc((e.insideQ * base - w) * (e.u - d) / (e.u - e.q))));
    }
    if (d < e.v) {
        return Trunc(static_cast<float>(Trunc(e.atU * base)) * (e.v - d) / (e.v - e.u));
    }
    return Trunc(e.beyondV * base);
}

void SetVertices(AnimDrawVertex v[4], const float x[2], const float y[2], uint32_t colour)
{
    v[0] = {x[0], y[0], 0.0f, colour, 0.0f, 0.0f};
    v[1] = {x[0], y[1], 0.0f, colour, 0.0f, 1.0f};
    v[2] = {x[1], y[0], 0.0f, colour, 1.0f, 0.0f};
    v[3] = {x[1], y[1], 0.0f, colour, 1.0f, 1.0f};
}

class CAnimLensFlare : public CEffectModule<LensFlareParams> {
public:
    CAnimLensFlare(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CEffectModule(e, l, n)
    {
        m_elements.Check(this, m_p.elements, sizeof(FlareElement));
    }
    ~CAnimLensFlare() override { Release(); }

    // The layer argument carries no attach mode: the source is the layer's own position.
    void OnUpdate(AnimMatrix* matrix, float) override
    {
        if (!IsFailed() && matrix) {
            m_source = {matrix->m[12], matrix->m[13], matrix->m[14]};
        }
    }

    void OnDraw(AnimMatrix* matrix, float dt) override
    {
        CAnimLayerRoot* root = Anim_GetCurrentRoot();
        CAnimCamera* camera = Anim_GetCurrentCamera();
        float sx = 0.0f, sy = 0.0f;
        if (IsFailed() || m_count == 0 || root == nullptr || camera == nullptr ||
            !Anim_ProjectToScreen(camera, &m_source, &sx, &sy)) {
            return;
        }
        const float w = static_cast<float>(root->m_width), h = static_cast<float>(root->m_height);
        const float hw = static_cast<float>(root->m_width / 2), hh = static_cast<float>(root->m_height / 2);
        const float* nodeColour = NodeColour(this);
        const int32_t a0 = Trunc(nodeColour[3] * 255.0f);
        AnimVec4 eye;
        AnimCamera_GetPosition(camera, &eye);
        AnimVec toEye = {eye.x - m_source.x, eye.y - m_source.y, eye.z - m_source.z};
        const float cameraFactor =
            Ramp(AnimVec_Length(&toEye), m_p.nearDistance, m_p.nearFactor, m_p.farDistance, m_p.farFactor);
        const float fade = EdgeFade(matrix, &toEye);
        const float c = Distance(sx, sy, hw, hh);
        CSpriteBase* node = m_pNode ? m_pNode->node : nullptr;
        const bool coloured = m_pNode && (m_pNode->flags & 0x2) != 0;
        for (uint32_t i = 0; i < m_count; ++i) {
            const FlareElement& e = *m_elements.Key<FlareElement>(i);
            FlareQuad& f = m_pQuads[i];
            const float p = f.position;
            const float x = hw * p + sx * (1.0f - p), y = hh * p + sy * (1.0f - p);
            const float d = Distance(x, y, sx, sy) / hw;
            const float size = Ramp(d, e.d1, e.f1, e.d2, e.f2) * cameraFactor;
            int32_t a = ElementAlpha(e, d, a0);
            if (m_p.edgeFade > 0) {
                a = Trunc(static_cast<float>(a) * fade);
            }
            a = a > 255 ? 255 : (a < 0 ? 0 : a);
            // The combination is drawn, not kept: kept, it would compound every frame.
            float rgba[4];
            for (int k = 0; k < 4; ++k) {
                f.colour[k] = f.colour[k] < 0.0f ? 0.0f : (f.colour[k] > 1.0f ? 1.0f : f.colour[k]);
                rgba[k] = f.colour[k];
            }
            if (coloured) {
                Anim_ColourOp(rgba, m_p.colourOp, f.colour, nodeColour);
            }
            uint32_t packed = static_cast<uint32_t>(a);
            for (int k = 2; k >= 0; --k) {
                const float v = rgba[k] < 0.0f ? 0.0f : (rgba[k] > 1.0f ? 1.0f : rgba[k]);
                packed |= (static_cast<uint32_t>(Trunc(v * 255.0f)) & 0xFFu) << (8 * (3 - k));
            }
            const float qw = static_cast<float>(CellWidth(node, e.cell, true)) * size;
            const float qh = static_cast<float>(CellWidth(node, e.cell, false)) * size;
            const float xs[2] = {x - qw / 2, x + qw / 2}, ys[2] = {y - qh / 2, y + qh / 2};
            SetVertices(f.vertices, xs, ys, packed);
            f.record = {f.vertices, 4, 0, e.cell, 0};
            Queue(node, e.cell, 2, &f.record);
            if (e.moveFrom >= 0.0f && e.moveFrom <= m_clock) {
                f.position += e.speed * dt;
            }
        }
        m_clock += dt;
        // The flash: strength g as the source reaches the centre, none f half widths away.
        const float g = m_p.flashStrength * 255.0f;
        const int32_t flash = m_p.flashRange != 0.0f ? Trunc((1.0f - c / (m_p.flashRange * hw)) * g) : 0;
        int32_t l = Trunc(static_cast<float>(flash) * (m_p.edgeFade > 0 ? fade : 1.0f));
        if (static_cast<float>(l) > g) {
            l = Trunc(g);
        }
        l = l > 255 ? 255 : l; // a strength above 1.0 is full alpha, not a wrapped byte
        const uint32_t white = 0xFFFFFF00u | (l > 0 ? static_cast<uint32_t>(l) & 0xFFu : 0u);
        const float xs[2] = {0.0f, w}, ys[2] = {0.0f, h};
        SetVertices(m_flash.vertices, xs, ys, white);
        const int32_t lastCell = m_elements.Key<FlareElement>(m_count - 1)->cell;
        m_flash.record = {m_flash.vertices, 4, 0, lastCell, 0};
        if (m_pNode && m_pNode->kind == 8 && node) {
            static_cast<CSpriteQuad*>(node)->QueueDraw(3, &m_flash.record);
        }
    }

private:
    bool SetUp() override
    {
        m_clock = 0.0f;
        m_count = m_elements.count < kMaxElements ? m_elements.count : kMaxElements;
        if (m_count > 0) {
            m_pQuads = static_cast<FlareQuad*>(Anim_Alloc(m_count * sizeof(FlareQuad)));
            if (m_pQuads == nullptr) {
                m_count = 0;
                return false;
            }
        }
        for (uint32_t i = 0; i < m_count; ++i) {
            const FlareElement& e = *m_elements.Key<FlareElement>(i);
            FlareQuad& f = m_pQuads[i];
            f = {};
            f.position = e.position;
            f.colour[0] = AnimRand_Range(e.red[0], e.red[1]);
            f.colour[1] = AnimRand_Range(e.green[0], e.green[1]);
            f.colour[2] = AnimRand_Range(e.blue[0], e.blue[1]);
            f.colour[3] = 1.0f;
        }
        if (m_pNode && m_pNode->node) {
            m_pNode->node->m_renderFlags |= SPRITE_RF_NO_MATRIX;
        }
        return true;
    }
    void Release() override
    {
        if (m_pQuads) {
            Anim_Free(m_pQuads);
        }
        m_pQuads = nullptr;
        m_count = 0;
    }

    // The layer's Z axis turned by the draw matrix against the direction to the camera: 1 when
    // the view runs along it, 0 at 90 / edge fade degrees away.
    float EdgeFade(const AnimMatrix* matrix, AnimVec* toEye) const
    {
        if (m_p.edgeFade <= 0) {
            return 1.0f;
        }
        AnimVec z = {0, 0, 1};
        if (matrix) {
            const AnimVec local = z;
            AnimMatrix_TransformDirection(&z, matrix, &local);
        }
        AnimVec_Normalize(&z, nullptr);
        AnimVec_Normalize(toEye, nullptr);
        float k = AnimVec_Dot(toEye, &z);
        k = k < 0.0f ? -k : k;
        const float factor = (k - 1.0f) * 90.0f / static_cast<float>(m_p.edgeFade) + 1.0f;
        return factor > 0.0f ? factor : 0.0f;
    }
    // The pixel size of a cell of the node's texture (0 without a texture list).
    static int32_t CellWidth(CSpriteBase* node, int32_t cell, bool width)
    {
        CAnimResource* t = node ? node->GetTexture() : nullptr;
        if (t == nullptr) {
            return 0;
        }
        const uint32_t kind = t->GetKind();
        if (kind != ANIM_KIND_GBIX && kind != ANIM_KIND_DDS && kind != ANIM_KIND_DDM) {
            return 0;
        }
        const auto* set = static_cast<const CAnimTextureSet*>(t);
        return width ? AnimTex_GetWidth(set, cell) : AnimTex_GetHeight(set, cell);
    }
    void Queue(CSpriteBase* node, int32_t cell, uint32_t kind, const AnimQuadOpData* record)
    {
        if (node == nullptr) {
            return;
        }
        node->SetTextureIndex(cell);
        node->m_drawMode = 4;
        if (m_pNode->kind == 8) {
            static_cast<CSpriteQuad*>(node)->QueueDraw(kind, record);
        }
    }

    KeyTable m_elements;
    uint32_t m_count = 0;
    FlareQuad* m_pQuads = nullptr;
    FlareQuad m_flash = {};
    AnimVec m_source = {0, 0, 0};
    float m_clock = 0.0f;
};

} // namespace

CAnimModule* AnimLensFlare_Create(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n)
{
    return AnimModule_Make<CAnimLensFlare>(e, l, n, VqTag("MLFL"));
}
