// nodeemitter_test.cpp -- the node particle emitter over a model whose nodes a test moves: the
// limit tested once per emission, following the node, the age factor, fading, a missing model
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "anim/modules/internal/particlecore.h"
#include "anim/modules/testing/moduleharness.h"

namespace {

using H = AnimModuleHarness;
using animmod::ParticleSprite;

// A model whose node n sits at (x of node n, 0, 0).
class CModel : public CSpriteBase {
public:
    int32_t AttachResource(CAnimResource*) override { return 0; }
    int32_t GetPartMatrix(AnimMatrix* out, int32_t part) override
    {
        AnimMatrix_Identity(out);
        out->m[12] = part >= 0 && part < 4 ? x[part] : 0.0f;
        return 1;
    }
    float x[4] = {0, 0, 0, 0};
};

// The emitter's 208-byte block, filled by offset.
using Block = H::Block<52>;

// 2 x 2 particles exactly at their node (radius 0, no vector), still, living 1e6 frames, one
// emission every 1000 frames, a pool of 100, following with no decay.
Block Simple()
{
    Block b;
    b.I(0, 1);
    b.F(12, 2.0f).F(16, 2.0f).F(20, 2.0f).F(24, 2.0f);
    b.I(48, 5).I(52, 100).F(56, 1000.0f);
    b.F(140, 1.0e6f).F(144, 1.0e6f).I(172, 9);
    return b;
}

// One entry on node 0 with `per` particles per emission.
AnimModuleDesc Emitter(const Block& b, int32_t per = 1,
                       std::vector<std::vector<AnimWord>> colours = {{0.0f, 1.0f, 1.0f, 1.0f, 1.0f}})
{
    AnimModuleDesc m = b.Module(106);
    H::AddList(&m, 39, std::move(colours));                             // +156
    H::AddList(&m, 51, {{0, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, per, 0, 0}}); // +204
    return m;
}

std::vector<ParticleSprite> Sprites(const H& h) { return h.QueuedRecords<ParticleSprite>(1); }

} // namespace

TEST(NodeEmitterTest, TestsTheLimitOncePerEmission)
{
    H h;
    CModel model;
    h.layer.attach = &model;
    Block b = Simple();
    b.F(56, 0.0f).I(60, 1).F(64, 10.0f);
    ASSERT_TRUE(h.Load({Emitter(b, 3)}, 1));
    h.layer.attach = &model;
    std::vector<size_t> got;
    for (int i = 0; i < 6; ++i) {
        h.Frame();
        got.push_back(Sprites(h).size());
    }
    EXPECT_EQ(got, (std::vector<size_t>{3, 6, 9, 12, 12, 12}));
    std::vector<ParticleSprite> s = Sprites(h);
    EXPECT_EQ(s[0].word, 9u);
    EXPECT_EQ(h.quad->m_drawMode, 5);
    EXPECT_TRUE(h.quad->m_renderFlags & SPRITE_RF_NO_MATRIX);
}

TEST(NodeEmitterTest, ParticlesFollowTheirNodeByADecayingShare)
{
    // Decay 0.5: the second update moves a particle by the whole node movement, the third by half.
    H h;
    CModel model;
    Block b = Simple();
    b.F(4, 0.5f).F(8, 0.5f);
    ASSERT_TRUE(h.Load({Emitter(b)}, 1));
    h.layer.attach = &model;
    std::vector<float> xs;
    for (int i = 0; i < 4; ++i) {
        model.x[0] = 10.0f * static_cast<float>(i);
        h.Frame();
        std::vector<ParticleSprite> s = Sprites(h);
        ASSERT_EQ(s.size(), 1u);
        xs.push_back(s[0].x);
    }
    // Spawned at 0; the first step only starts following.
    EXPECT_EQ(xs, (std::vector<float>{0.0f, 10.0f, 15.0f, 15.0f}));
}

TEST(NodeEmitterTest, AgeFactorClampAndFade)
{
    // k = -0.5 with the clamp: from age 2 on only the acceleration (0 here) moves the particle.
    {
        H h;
        CModel model;
        Block b = Simple();
        b.F(84, 1.0f).F(88, 1.0f).F(132, -0.5f).I(136, 1);
        ASSERT_TRUE(h.Load({Emitter(b)}, 1));
        h.layer.attach = &model;
        std::vector<float> xs;
        for (int i = 0; i < 4; ++i) {
            h.Frame();
            xs.push_back(Sprites(h).at(0).x);
        }
        EXPECT_EQ(xs, (std::vector<float>{0.5f, 0.5f, 0.5f, 0.5f}));
    }
    // Fade 10 with 5 of life left: alpha halved (255 -> 127).
    {
        H h;
        CModel model;
        Block b = Simple();
        b.F(140, 6.0f).F(144, 6.0f).F(148, 10.0f);
        ASSERT_TRUE(h.Load({Emitter(b)}, 1));
        h.layer.attach = &model;
        h.Frame();
        EXPECT_EQ(Sprites(h).at(0).colour, 0xFFFFFF7Fu);
    }
    // Life min below 0: nobody dies, so a pool of 2 stays full.
    {
        H h;
        CModel model;
        Block b = Simple();
        b.I(52, 2).F(56, 0.0f).F(140, -1.0f).F(144, 0.5f);
        ASSERT_TRUE(h.Load({Emitter(b)}, 1));
        h.layer.attach = &model;
        h.Frames(5);
        EXPECT_EQ(Sprites(h).size(), 2u);
    }
    // Particles that never die have no end of life to fade towards: a life value drawn below 0
    // leaves their alpha alone, with or without a fade time.
    for (float fade : {0.0f, 10.0f}) {
        SCOPED_TRACE(fade);
        H h;
        CModel model;
        Block b = Simple();
        b.F(140, -3.0f).F(144, -3.0f).F(148, fade);
        ASSERT_TRUE(h.Load({Emitter(b)}, 1));
        h.layer.attach = &model;
        h.Frames(2);
        EXPECT_EQ(Sprites(h).at(0).colour, 0xFFFFFFFFu);
    }
}

TEST(NodeEmitterTest, FailsWithoutModelOrTexture)
{
    for (bool texture : {false, true}) {
        H h;
        ASSERT_TRUE(h.Load({Emitter(Simple())}, texture ? 1 : 0));
        h.Frame();
        EXPECT_TRUE(h.At(0)->IsFailed()) << texture;
        EXPECT_TRUE(Sprites(h).empty());
    }
}
