// spritequad_test.cpp -- the quad node and the vector operators
#include "anim/core/spritequad.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "anim/core/layerroot.h"
#include "anim/core/vecops.h"
#include "tools/anim/animwriter.h"

namespace {

// Checks the quad node's geometry, colours and draw queue, and the arithmetic of the vector
// operators. The drawing test listens to the draw layer through DrawLog, which records the calls
// made while it is in scope, and compares their order and arguments with what was queued. The
// texture class is a stub that only has to exist, since the quad tests for its presence.
class CTestTexture : public CAnimResource {
public:
    uint32_t GetKind() const override { return AnimKind("TEX "); }
    int32_t Load(const void*) override { return 1; }
};

struct DrawLog {
    std::vector<AnimDrawCall> calls;
    static void Record(const AnimDrawCall& c, void* user) { static_cast<DrawLog*>(user)->calls.push_back(c); }
    // The observer keeps the address of this log, and the destructor installs null, so two logs
    // must not overlap.
    DrawLog() { AnimDraw_SetObserver(Record, this); }
    ~DrawLog() { AnimDraw_SetObserver(nullptr, nullptr); }
    // The modes set, in order: one per drawn operation.
    std::vector<int32_t> Modes() const
    {
        std::vector<int32_t> m;
        for (const AnimDrawCall& c : calls) {
            if (c.op == AnimDrawCall::SetMode) {
                m.push_back(c.value);
            }
        }
        return m;
    }
};

} // namespace

TEST(SpriteQuadTest, DefaultsUvAndColours)
{
    AnimRuntimeScope runtime(1u << 20);
    CSpriteQuad* q = new CSpriteQuad();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->m_tag, VqTag("SBPM"));
    const float xs[4] = {-10, -10, 10, 10}, ys[4] = {10, -10, 10, -10}, us[4] = {0, 0, 1, 1}, vs[4] = {0, 1, 0, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(q->m_vertices[i].x, xs[i]);
        EXPECT_EQ(q->m_vertices[i].y, ys[i]);
        EXPECT_EQ(q->m_vertices[i].u, us[i]);
        EXPECT_EQ(q->m_vertices[i].v, vs[i]);
        EXPECT_EQ(q->m_vertices[i].colour, 0xFFFFFFFFu);
    }
    q->SetUVOffset(0, 0.5f, 0.0f);
    EXPECT_EQ(q->m_uv[0], 0.5f);
    // The offset form spans one unit from the given corner, so the right edge is 0.5 + 1.
    EXPECT_EQ(q->m_uv[2], 1.5f);
    EXPECT_EQ(q->m_vertices[3].u, 1.5f);
    EXPECT_EQ(q->m_vertices[3].v, 1.0f);
    q->Offset(0, 2.0f, -1.0f);
    EXPECT_EQ(q->m_vertices[0].x, -8.0f);
    q->OffsetEdges(0, 1, 2, 3, 4);
    // The bottom left corner began at y -10, went to -11 with the offset, and ends at -7.
    EXPECT_EQ(q->m_vertices[1].y, -11.0f + 4.0f);
    const float rgba[4] = {1.0f, 0.5f, 0.0f, 1.0f}, junk[4] = {9, 9, 9, 9};
    q->ApplyColour(3, rgba);
    // Op 7 is unknown and must leave the colour set by op 3 alone.
    q->ApplyColour(7, junk);
    EXPECT_EQ(q->m_colour[1], 0.5f);
    q->m_halfSize[0] = 4.0f;
    q->Rebuild();
    EXPECT_EQ(q->m_vertices[2].x, 4.0f);
    // The half green gives 127.5, truncated to 127, or 7F.
    EXPECT_EQ(q->m_vertices[2].colour, 0xFF7F00FFu);
    // The uv rectangle set earlier survives the rebuild, although the vertex offsets do not.
    EXPECT_EQ(q->m_vertices[2].u, 1.5f);

    CAnimCamera* cam = Anim_GetCurrentCamera();
    EXPECT_EQ(q->GetViewDepth(cam), 200.0f);
    q->m_matrix.m[14] = 300.0f; // behind the camera at z 200
    EXPECT_EQ(q->GetViewDepth(cam), 0.0f);
    EXPECT_EQ(q->GetCameraDistance(nullptr), 0.0f);
    delete q;
}

TEST(SpriteQuadTest, QueuedOperationsDrawInOrderAndAreForgotten)
{
    AnimRuntimeScope runtime(1u << 20);
    CSpriteQuad* q = new CSpriteQuad();
    AnimDrawVertex v[8] = {};
    // The fields are vertices, count, strip length, texture index and matrix use, so strips holds
    // two strips of four with its own texture index.
    const AnimQuadOpData strip = {v, 4, 0, -1, 0}, strips = {v, 8, 4, 5, 1}, own = {v, 4, 0, -1, 1};
    {
        DrawLog log;
        q->QueueDraw(1, &strip);
        // Without a texture the operation is dropped, not kept, so it is missing from the modes
        // expected further down.
        q->Draw(0);
        EXPECT_TRUE(log.calls.empty()); // no texture: nothing at all
    }
    CTestTexture* tex = new CTestTexture();
    EXPECT_EQ(q->AttachResource(tex), 1);
    q->SetTextureIndex(3);
    q->QueueDraw(1, &strip);
    q->QueueDraw(2, &strips);
    q->QueueDraw(3, &strip);
    // Null data is refused at queueing, which is why no mode 10 appears in the expected list.
    q->QueueDraw(4, nullptr);
    q->QueueDraw(0, &own);
    q->QueueDraw(2, &own);
    {
        DrawLog log;
        q->Draw(0);
        EXPECT_EQ(log.Modes(), (std::vector<int32_t>{0, 1, 2, 6, 0, 2})); // the quad, then the queue
        EXPECT_EQ(q->m_lastIndex, -1);
        // Counts two separate things: the one call with a positive strip length and the one
        // texture set with index 5.
        int strip4 = 0;
        for (const AnimDrawCall& c : log.calls) {
            if (c.op == AnimDrawCall::Strips) {
                EXPECT_EQ(c.stripLength, 4);
                EXPECT_EQ(c.matrix, &q->m_matrix);
                ++strip4;
            }
            if (c.op == AnimDrawCall::SetTexture && c.value == 5) {
                ++strip4;
            }
        }
        EXPECT_EQ(strip4, 2); // kind 2 took its own texture index 5
    }
    {
        DrawLog log;
        // Kind 0 always asks for the node matrix, so a null matrix below comes from the flag
        // alone.
        q->m_renderFlags = SPRITE_RF_NO_QUAD | SPRITE_RF_NO_MATRIX;
        q->QueueDraw(0, &own);
        q->Draw(0);
        // The quad and kind 0 both set mode 0, so it is the single entry that proves the quad was
        // skipped.
        EXPECT_EQ(log.Modes(), std::vector<int32_t>{0}); // the quad skipped, the queue still drawn
        for (const AnimDrawCall& c : log.calls) {
            if (c.op == AnimDrawCall::Strip) {
                EXPECT_EQ(c.matrix, nullptr);
            }
        }
        log.calls.clear();
        q->Draw(0);
        EXPECT_TRUE(log.calls.empty()); // the queue was emptied
    }
    // The quad does not delete its texture, so the test frees both.
    delete q;
    delete tex;
}

TEST(VecOpsTest, ExactArithmetic)
{
    AnimVec3 v = {1, -2, 0};
    AnimVec3_DivScalar(&v, 0.0f);
    EXPECT_TRUE(std::isinf(v.x) && v.x > 0);
    EXPECT_TRUE(std::isinf(v.y) && v.y < 0);
    EXPECT_TRUE(std::isnan(v.z)); // 0 x (1 / 0)
    // A zero vector must stay zero instead of dividing by its length, and (3, 0, 4) has length 5.
    AnimVec3 z = {0, 0, 0}, n = {3, 0, 4}, unit = {0, 0, 1};
    AnimVec3_Normalise(&z);
    AnimVec3_Normalise(&n);
    AnimVec3_Normalise(&unit);
    EXPECT_EQ(z.x, 0.0f);
    EXPECT_FLOAT_EQ(n.x, 0.6f);
    EXPECT_FLOAT_EQ(n.z, 0.8f);
    EXPECT_EQ(unit.z, 1.0f);
    const AnimVec3 a = {1, 2, 3}, b = {1, 1, 1};
    const AnimVec3 d = AnimVec3_SubV(&a, &b);
    EXPECT_EQ(d.x, 0.0f);
    EXPECT_EQ(d.z, 2.0f);
    EXPECT_EQ(a.z, 3.0f);
    AnimVec3 c = a;
    // Each operator returns its target, so the calls chain: 3 x 2 + 1 = 7.
    EXPECT_EQ(AnimVec3_Add3(AnimVec3_Mul3(&c, 2, 2, 2), 1, 1, 1)->z, 7.0f);
    const AnimVec3 q = AnimVec3_DivScalarV(&a, 4.0f);
    EXPECT_EQ(q.y, 0.5f);
}
