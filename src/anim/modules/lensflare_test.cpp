// lensflare_test.cpp -- the lens flare over a 1024 x 768 view whose projection is the identity
// (a point (x, y) lands on pixel (512 + 512x, 384 - 384y)): elements on the line through the
// centre, their sizes, alphas and colours, the flash, the edge fade and the element cap
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "anim/modules/testing/moduleharness.h"
#include "anim/objects/animtexture.h"

namespace {

using H = AnimModuleHarness;

// The flare's 40-byte block: flash range 1, strength 1, camera factor 1 from 0 to 1000.
using Block = H::Block<10, 1>;
Block Simple()
{
    Block b;
    b.F(0, 1.0f).F(1, 1.0f).F(3, 0.0f).F(4, 1.0f).F(5, 1000.0f).F(6, 1.0f);
    return b;
}

// One element: cell 0 at p; full size; alpha 1.0 inside Q 0.25, 0.5 at U 1.0, 0.1 beyond V 2.0;
// colour (1, 0.5, 0.25).
struct Element {
    std::vector<AnimWord> w;
    explicit Element(float p)
        : w{0,    p,    0.0f,  -1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 2.0f,  0.1f,
            1.0f, 0.5f, 0.25f, 1.0f,  1.0f, 1.0f, 0.5f, 0.5f, 0.25f, 0.25f}
    {
    }
    Element& Set(int word, AnimWord v)
    {
        w[static_cast<size_t>(word)] = v;
        return *this;
    }
};

AnimModuleDesc Flare(const Block& b, const std::vector<Element>& elements)
{
    AnimModuleDesc m = b.Module(613);
    std::vector<std::vector<AnimWord>> keys;
    for (const Element& e : elements) {
        keys.push_back(e.w);
    }
    H::AddList(&m, 9, keys);
    return m;
}

// The identity projection as the current view, a 64 x 32 texture on the quad.
class Scene {
public:
    Scene()
    {
        m_view.width = 1024;
        m_view.height = 768;
        AnimMatrix_Identity(&m_view.projection);
        m_view.view = nullptr;
        Anim_SetRenderView(&m_view);
    }
    ~Scene() { Anim_SetRenderView(nullptr); }
    bool Load(const AnimModuleDesc& m)
    {
        if (!h.Load({m}, 1)) {
            return false;
        }
        m_texture = std::make_unique<CAnimTexture>();
        m_texture->m_width = 64;
        m_texture->m_height = 32;
        h.quad->m_pTexture = m_texture.get();
        return true;
    }
    // The element quads (kind 2) and the flash (kind 3) of the last draw.
    std::vector<const AnimQuadOpData*> Quads(uint32_t kind) const
    {
        std::vector<const AnimQuadOpData*> out;
        for (const auto& [k, d] : h.QueuedAll()) {
            if (k == kind) {
                out.push_back(d);
            }
        }
        return out;
    }
    static uint32_t Alpha(const AnimQuadOpData* d) { return d->vertices[0].colour & 0xFFu; }
    static float CentreX(const AnimQuadOpData* d) { return (d->vertices[0].x + d->vertices[2].x) / 2; }
    static float Width(const AnimQuadOpData* d) { return d->vertices[2].x - d->vertices[0].x; }

    H h;

private:
    AnimRenderView m_view{};
    std::unique_ptr<CAnimTexture> m_texture;
};

} // namespace

TEST(LensFlareTest, SourceAtTheCentreGivesTheFullFlash)
{
    Scene s;
    Block b = Simple();
    ASSERT_TRUE(s.Load(Flare(b, {Element(0.0f), Element(0.5f).Set(0, 3)})));
    s.h.Frame();
    EXPECT_NE(s.h.quad->m_renderFlags & 0x40000u, 0u);
    EXPECT_EQ(s.h.quad->m_drawMode, 4);
    EXPECT_EQ(s.h.quad->m_textureIndex, 3);
    const auto quads = s.Quads(2);
    ASSERT_EQ(quads.size(), 2u);
    // Both at the centre: 64 x 32 about (512, 384), alpha inside Q, colour R, G, B bytes.
    const float want[4][4] = {{480, 368, 0, 0}, {480, 400, 0, 1}, {544, 368, 1, 0}, {544, 400, 1, 1}};
    for (const AnimQuadOpData* q : quads) {
        ASSERT_EQ(q->count, 4);
        EXPECT_EQ(q->stripLength, 0);
        EXPECT_EQ(q->useMatrix, 0);
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(q->vertices[i].x, want[i][0]) << i;
            EXPECT_FLOAT_EQ(q->vertices[i].y, want[i][1]) << i;
            EXPECT_EQ(q->vertices[i].u, want[i][2]) << i;
            EXPECT_EQ(q->vertices[i].v, want[i][3]) << i;
            EXPECT_EQ(q->vertices[i].colour, 0xFF7F3FFFu) << i;
        }
    }
    EXPECT_EQ(quads[0]->textureIndex, 0);
    EXPECT_EQ(quads[1]->textureIndex, 3);
    // The flash: the whole screen, white at strength 255, carrying the last element's cell.
    const auto flash = s.Quads(3);
    ASSERT_EQ(flash.size(), 1u);
    EXPECT_EQ(flash[0]->textureIndex, 3);
    const float corners[4][2] = {{0, 0}, {0, 768}, {1024, 0}, {1024, 768}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(flash[0]->vertices[i].x, corners[i][0]);
        EXPECT_EQ(flash[0]->vertices[i].y, corners[i][1]);
        EXPECT_EQ(flash[0]->vertices[i].colour, 0xFFFFFFFFu);
    }
}

TEST(LensFlareTest, ElementsAlongTheLineAndTheirAlphas)
{
    // The source at pixel (768, 384): an element at p lies at 512p + 768(1 - p), D = p / 2.
    Scene s;
    s.h.parent.m[12] = 0.5f;
    std::vector<Element> elements;
    for (float p : {0.0f, 1.0f, 2.0f, 3.0f, 5.0f}) {
        elements.emplace_back(p);
    }
    elements.emplace_back(0.0f); // moves by 1 a draw once the flare clock reaches 1
    elements.back().Set(2, 1.0f).Set(3, 1.0f);
    ASSERT_TRUE(s.Load(Flare(Simple(), elements)));
    s.h.Frame();
    auto quads = s.Quads(2);
    ASSERT_EQ(quads.size(), 6u);
    const struct {
        float x;
        uint32_t alpha;
    } want[] = {
        {768, 255}, // D 0 inside Q
        {512, 212}, // D 0.5: 127.5 + trunc(127.5 x 0.5 / 0.75)
        {256, 127}, // D 1.0 = U: the U-to-V branch, trunc(0.5 x 255)
        {0, 63},    // D 1.5: trunc(127 x 0.5 / 1.0)
        {-512, 25}, // D 2.5 beyond V
        {768, 255}, // not moved at clock 0
    };
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_FLOAT_EQ(Scene::CentreX(quads[i]), want[i].x) << i;
        EXPECT_EQ(Scene::Alpha(quads[i]), want[i].alpha) << i;
    }
    // 256 pixels from the centre with range 1: (1 - 256 / 512) x 255.
    ASSERT_EQ(s.Quads(3).size(), 1u);
    EXPECT_EQ(Scene::Alpha(s.Quads(3)[0]), 127u);
    s.h.Frame();
    EXPECT_FLOAT_EQ(Scene::CentreX(s.Quads(2)[5]), 768.0f);
    s.h.Frame();
    EXPECT_FLOAT_EQ(Scene::CentreX(s.Quads(2)[5]), 512.0f);
}

TEST(LensFlareTest, SizeCurvesAndCameraDistance)
{
    // D 0.5 (p 1 with the source at 768): a curve 0 -> 1.0, 1 -> 2.0 gives 1.5 either way round;
    // the camera 200 away between near 100 (x 2) and far 300 (x 1) gives 1.5 more.
    Scene s;
    s.h.parent.m[12] = 0.5f;
    Block b = Simple();
    b.F(3, 100.0f).F(4, 2.0f).F(5, 300.0f).F(6, 1.0f);
    Element forwards(1.0f), swapped(1.0f), outside(5.0f);
    forwards.Set(4, 0.0f).Set(5, 1.0f).Set(6, 1.0f).Set(7, 2.0f);
    swapped.Set(4, 1.0f).Set(5, 2.0f).Set(6, 0.0f).Set(7, 1.0f);
    outside.Set(4, 1.0f).Set(5, 2.0f).Set(6, 0.0f).Set(7, 1.0f);
    ASSERT_TRUE(s.Load(Flare(b, {forwards, swapped, outside})));
    Anim_GetCurrentCamera()->m_position = {0.5f, 0.0f, 200.0f, 1.0f};
    s.h.Frame();
    const auto quads = s.Quads(2);
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_FLOAT_EQ(Scene::Width(quads[0]), 64.0f * 1.5f * 1.5f);
    EXPECT_FLOAT_EQ(Scene::Width(quads[1]), 64.0f * 1.5f * 1.5f);
    EXPECT_FLOAT_EQ(Scene::Width(quads[2]), 64.0f * 2.0f * 1.5f);
}

TEST(LensFlareTest, EdgeFadeAndColourOperators)
{
    // Edge fade 45: looking along the layer's Z axis keeps the alpha; at |cos| 0.5 it is 0, the
    // flash too.
    {
        Scene s;
        Block b = Simple();
        b.I(7, 45);
        ASSERT_TRUE(s.Load(Flare(b, {Element(0.0f)})));
        s.h.Frame();
        EXPECT_EQ(Scene::Alpha(s.Quads(2)[0]), 255u);
        EXPECT_EQ(Scene::Alpha(s.Quads(3)[0]), 255u);
        s.h.parent.m[9] = std::sqrt(0.75f);
        s.h.parent.m[10] = 0.5f;
        s.h.Frame();
        EXPECT_EQ(Scene::Alpha(s.Quads(2)[0]), 0u);
        EXPECT_EQ(Scene::Alpha(s.Quads(3)[0]), 0u);
    }
    // A node coloured (0.5, 1, 1, 1) in this update: multiply, add, subtract (node minus
    // element), and an operator outside 0-2 keeping the element's own colour. Repeated draws
    // do not compound.
    const struct {
        int32_t op;
        uint32_t colour;
    } cases[] = {{0, 0x7F7F3FFFu}, {1, 0xFFFFFFFFu}, {2, 0x007FBFFFu}, {7, 0xFF7F3FFFu}};
    for (const auto& c : cases) {
        Scene s;
        Block b = Simple();
        b.I(8, c.op);
        ASSERT_TRUE(s.Load(Flare(b, {Element(0.0f)})));
        for (int frame = 0; frame < 2; ++frame) {
            s.h.quad->Draw(0);
            s.h.Update(1.0f);
            s.h.node.flags |= 0x2;
            s.h.quad->m_colour[0] = 0.5f;
            s.h.Draw(1.0f);
            s.h.Advance(1.0f);
            EXPECT_EQ(s.Quads(2)[0]->vertices[0].colour, c.colour) << c.op << " frame " << frame;
        }
    }
}

TEST(LensFlareTest, TakesAtMost256Elements)
{
    Scene s;
    ASSERT_TRUE(s.Load(Flare(Simple(), std::vector<Element>(300, Element(0.0f)))));
    s.h.Frame();
    EXPECT_EQ(s.Quads(2).size(), 256u);
    EXPECT_EQ(s.Quads(3).size(), 1u);
}
