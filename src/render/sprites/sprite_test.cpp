// sprite_test.cpp -- the game's sprite: update (delay, queued clip, auto-hide), evaluation on change,
// and the quads it queues into the current environment (depth, batches, blend, mirror, colours)
#include <gtest/gtest.h>

#include <memory>

#include "graphics/hyenv.h"
#include "graphics/hytexture.h"
#include "render/sprites/sprite.h"
#include "resource/bankobjects.h"
#include "tools/sprite/dblkwriter.h"

namespace {

// Checks the sprite against small scenes built in memory, without a display. The update tests play
// a sample scene and read back frame, clip, loop and visibility after chosen steps. The drawing
// tests share a fixture that makes its own environment the current one, sets a sprite up on a row
// of quads, evaluates and draws it, and then inspects the primitives the environment recorded:
// batches, vertices, draw modes and the state left behind.
struct SpriteData {
    SpriteData()
        : chartBytes(DblkChart(DblkSampleChart())), sceneBytes(DblkSceneBlock(DblkSampleScene())),
          chart(chartBytes.data(), chartBytes.size()), scene(sceneBytes.data(), sceneBytes.size())
    {
    }
    // Declared ahead of chart and scene because members are initialised in this order, and both
    // are built from these bytes.
    DblkBytes chartBytes, sceneBytes;
    CCellChart chart;
    CSpriteScene scene;
};

// One element of the quads scene: a 10 x 10 quad at (x, 0).
struct QuadSpec {
    // The tests fill these fields by position: {20, 0, 0, 0x00FFFFFF} is a quad at x 20 on texture
    // 0, without flags, fully transparent.
    float x;
    int32_t texture = 0;
    int32_t drawFlags = 0;
    uint32_t corners = kDblkWhite; // every corner's colour, 0xAABBGGRR
};

using Specs = std::vector<struct QuadSpec>;

// A scene of sibling quads (one clip of 60 frames) over a chart of two 2 x 2 textures.
struct QuadScene {
    explicit QuadScene(const std::vector<QuadSpec>& quads)
    {
        DblkLayout l;
        DblkClip clip{60, {}};
        for (size_t i = 0; i < quads.size(); i++) {
            DblkNode n;
            n.id = int32_t(i);
            n.x = quads[i].x;
            n.flags = 0x1E;
            // The part takes the same number as its id below; that ties the node to its 10 x 10
            // quad.
            n.part = int32_t(100 + i);
            // The nodes form a chain that ends in -1: three quads give 1, 2, -1.
            n.sibling = i + 1 < quads.size() ? int32_t(i + 1) : -1;
            l.nodes.push_back(n);
            DblkPart p;
            p.width = p.height = 10;
            p.texture = quads[i].texture;
            p.id = n.part;
            p.drawFlags = quads[i].drawFlags;
            for (uint32_t& c : p.corners) {
                c = quads[i].corners;
            }
            l.parts.push_back(p);
            // Each node gets an animation entry under its own id, with nothing set in it, so the
            // quads stay where the node puts them.
            DblkElementAnim a;
            a.id = n.id;
            clip.anims.push_back(a);
        }
        DblkScene s;
        s.layouts = {l};
        s.clips = {clip};
        chartBytes = DblkChart({DblkGridTexture(1, "a", 2, 2), DblkGridTexture(2, "b", 2, 2)});
        sceneBytes = DblkSceneBlock(s);
        chart = std::make_unique<CBankCellChart>(chartBytes.data(), uint32_t(chartBytes.size()));
        scene = std::make_unique<CSpriteScene>(sceneBytes.data(), sceneBytes.size());
    }
    DblkBytes chartBytes, sceneBytes;
    std::unique_ptr<CBankCellChart> chart;
    std::unique_ptr<CSpriteScene> scene;
};

struct SpriteDraw : ::testing::Test {
    // Render returns without drawing when no environment is current.
    SpriteDraw() { HySetCurrentEnv(&env); }
    // The environment dies with the fixture, so it must not stay current for the next test.
    ~SpriteDraw() override { HySetCurrentEnv(nullptr); }
    // Sets the sprite up on the scene, evaluates frame 0 and draws it.
    const HyPrimTrace& Draw(CSprite* s, const QuadScene& q, const jbMatrix* parent = nullptr)
    {
        // The sprite's own priority is passed back in, since Setup would otherwise overwrite it; a
        // new sprite has 5000.
        s->Setup(q.chart.get(), q.scene.get(), &texture, 1, 1.0f, s->GetPriority());
        // Render reads evaluated states, so this has to come before the draw.
        s->Evaluate(0);
        env.m_prims.clear();
        s->Draw(parent);
        EXPECT_EQ(env.m_prims.size(), 1u);
        // The reference points into env.m_prims and holds only until the next clear, so a test
        // finishes with it before it draws again.
        return env.m_prims.back();
    }
    HyEnv env;
    HyTexture texture;
};

size_t QuadCount(const HyPrimTrace& p)
{
    size_t n = 0;
    for (const HyPrimBatch& b : p.batches) {
        // Four vertices make one quad, however the run was divided into batches.
        n += b.vertices.size() / 4;
    }
    return n;
}

} // namespace

TEST(Sprite, PlaysTheScene)
{
    SpriteData d;
    CSprite s;
    EXPECT_EQ(s.GetSkipHidden(), 0); // sprites evaluate hidden elements too
    s.Setup(&d.chart, &d.scene, nullptr, 0, 1.0f, 4000);
    EXPECT_EQ(s.GetPriority(), 4000);
    EXPECT_EQ(s.GetElementCount(), 3);
    EXPECT_EQ(s.GetClipLength(), 60);
    // The clock's step is 1 here, so the clip would reach 60.5 and is held at 60.
    s.SetFrame(59.5f);
    s.UpdateScaled(1.0f);
    EXPECT_EQ(s.GetFrame(), 60.0f); // a one-shot clip stops on its end
    EXPECT_EQ(s.IsEnd(), 1);
    s.SetClip(1);
    EXPECT_EQ(s.GetClipLength(), 300); // stored as 0
    s.SetClip(2);
    // GetClipLength answers -1 when the scene has no clip of that number.
    EXPECT_EQ(s.GetClipLength(), -1);

    s.SetClip(0);
    s.SetFrame(30);
    ASSERT_EQ(s.Evaluate(0), 1);
    EXPECT_EQ(s.GetElementValues(0)->x, 360.0f); // halfway from 320 to 400
    EXPECT_EQ(s.GetElementState(0)->visible, 1);
    EXPECT_EQ(s.Evaluate(0), 0) << "frame and clip unchanged: nothing to do";
    s.SetFrame(31);
    EXPECT_EQ(s.Evaluate(0), 1);
    // The frame differs from the last one evaluated, so the 0 below can only come from the sprite
    // being hidden.
    s.SetFrame(32);
    s.SetVisible(0);
    EXPECT_EQ(s.Evaluate(0), 0); // hidden sprites are frozen
    s.UpdateScaled(1.0f);
    EXPECT_EQ(s.GetFrame(), 32.0f);

    CSprite looping;
    looping.Setup(&d.chart, &d.scene, nullptr, 1, 1.0f, 5000);
    // 59.5 + 1 = 60.5, less the length of 60, leaves 0.5.
    looping.SetFrame(59.5f);
    looping.UpdateScaled(1.0f);
    EXPECT_EQ(looping.GetFrame(), 0.5f);

    CSprite none;
    EXPECT_EQ(none.GetClipLength(), -1);
    EXPECT_EQ(none.IsEnd(), 1); // 0 >= -1
}

// A set-up binds new element records: its first evaluation runs even at the clip and frame the
// sprite evaluated last before it.
TEST(Sprite, ASpriteSetUpAgainEvaluatesItsFirstClipAndFrame)
{
    SpriteData d;
    CSprite s;
    s.Setup(&d.chart, &d.scene, nullptr, 0, 1.0f, 5000);
    s.SetFrame(30);
    ASSERT_EQ(s.Evaluate(0), 1);
    s.Setup(&d.chart, &d.scene, nullptr, 0, 1.0f, 5000);
    // Clip and frame repeat the last evaluation on purpose; without the reset in Bind the sprite
    // would take them as unchanged.
    s.SetClip(0);
    s.SetFrame(30);
    EXPECT_EQ(s.Evaluate(0), 1);
    EXPECT_EQ(s.GetElementValues(0)->x, 360.0f);
    // The reset counts for one evaluation only; after it the check for changes works again.
    EXPECT_EQ(s.Evaluate(0), 0);
}

TEST(Sprite, DelayHoldsTheAnimationThenPassesTheOvershoot)
{
    SpriteData d;
    CSprite s;
    s.Setup(&d.chart, &d.scene, nullptr, 1, 1.0f, 5000);
    s.SetDelay(10.0f);
    // The delay goes 10, 6, 2, -2: two updates leave the frame at 0 and the third hands the 2 left
    // over to the player.
    const float frames[3] = {0.0f, 0.0f, 2.0f};
    for (float f : frames) {
        s.Update(4.0f);
        EXPECT_EQ(s.GetFrame(), f);
    }
    EXPECT_EQ(s.GetDelay(), 0.0f);
}

TEST(Sprite, QueuedClipStartsAtTheEndOfTheCurrentOne)
{
    SpriteData d;
    CSprite s;
    s.Setup(&d.chart, &d.scene, nullptr, 1, 1.0f, 5000);
    s.SetNextClip(1);
    EXPECT_EQ(s.GetLoop(), 0) << "the current clip must end";
    // This request is used up by one switch, which is why GetNextClipLoop is back at 1 afterwards.
    s.SetNextClipLoop(0);
    s.SetNextClipFrame(3.0f);
    s.SetFrame(59.0f);
    s.Update(2.0f);
    EXPECT_EQ(s.GetClip(), 1);
    // The step went past frame 60, but the surplus is not carried over: the new clip starts
    // exactly at the frame asked for.
    EXPECT_EQ(s.GetFrame(), 3.0f);
    EXPECT_EQ(s.GetNextClip(), -1);
    EXPECT_EQ(s.GetNextClipLoop(), 1);
    EXPECT_EQ(s.GetLoop(), 0);
    EXPECT_EQ(s.GetElementValues(0)->x, 400.0f) << "the old clip's last frame was evaluated";
    // 3 + 400 runs past the 300 frames, and the clip stops at its end because looping was refused.
    s.Update(400.0f); // clip 1 plays once
    EXPECT_EQ(s.GetFrame(), 300.0f);
    EXPECT_EQ(s.GetLoopCount(), 0);

    // Looping next clip; with its auto-hide set the sprite hides at that clip's end.
    CSprite h;
    h.Setup(&d.chart, &d.scene, nullptr, 1, 1.0f, 5000);
    h.SetNextClip(0);
    h.SetNextClipAutoHide(1);
    // The frame already stands at the end, so an update by 0 is enough to make the switch.
    h.SetFrame(60.0f);
    h.Update(0.0f);
    EXPECT_EQ(h.GetAutoHide(), 1);
    EXPECT_EQ(h.GetLoop(), 0);
    // The step of 70 passes the new clip's 60 frames, which brings it to its end and hides the
    // sprite.
    h.Update(70.0f);
    EXPECT_EQ(h.IsVisible(), 0);

    CSprite j;
    j.Setup(&d.chart, &d.scene, nullptr, 1, 1.0f, 5000);
    j.SetNextClip(1);
    // The jump goes to the end of the queued clip, not of the one playing.
    j.JumpToEnd();
    EXPECT_EQ(j.GetClip(), 1);
    EXPECT_EQ(j.GetFrame(), 300.0f);
}

TEST(Sprite, AutoHideAtEitherEndOfAOneShotClip)
{
    SpriteData d;
    const struct {
        float speed, start;
        float hiddenAt;
    } cases[] = {{1.0f, 58.0f, 60.0f}, {-1.0f, 1.5f, 0.0f}}; // backwards the player stops below 0
    for (const auto& c : cases) {
        CSprite s;
        s.Setup(&d.chart, &d.scene, nullptr, 1, c.speed, 5000);
        s.SetAutoHide(1);
        EXPECT_EQ(s.GetLoop(), 0);
        // Forwards the frames are 58, 59, 60; backwards they are 1.5, 0.5 and then 0, where -0.5
        // is held. The first update must leave the sprite visible, the second must hide it.
        s.SetFrame(c.start);
        s.Update(1.0f);
        EXPECT_EQ(s.IsVisible(), 1) << c.speed;
        s.Update(1.0f);
        EXPECT_EQ(s.GetFrame(), c.hiddenAt);
        EXPECT_EQ(s.IsVisible(), 0) << c.speed;
        EXPECT_EQ(s.GetAutoHide(), 0);
        s.Update(1.0f);
        EXPECT_EQ(s.GetFrame(), c.hiddenAt) << "hidden sprites do not update";
    }
}

TEST_F(SpriteDraw, QuadsLieAtThePriorityDepthAndRestoreTheState)
{
    QuadScene q(Specs{{100}, {200, 1}});
    // An arbitrary start value to tell the states apart: the draw adds 0x800 to make 0x841, and
    // the environment has to end at 0x41 again.
    env.GetAttr()->m_uFlags = 0x41;
    CSprite s;
    const HyPrimTrace& p = Draw(&s, q);
    EXPECT_EQ(p.format, 3);
    // Priority 5000 gives depth -1.51, found both in the matrix loaded for the draw and in each
    // vertex.
    EXPECT_NEAR(p.envMatrix.m[14], -1.51f, 1e-6f);
    EXPECT_EQ(p.attr.m_uFlags, 0x841u);
    ASSERT_EQ(p.batches.size(), 2u); // two pages
    for (const HyPrimBatch& b : p.batches) {
        EXPECT_EQ(b.textureSet, &texture);
        EXPECT_EQ(b.perPrimitive, 4);
        for (const HyPrimVertex& v : b.vertices) {
            EXPECT_NEAR(v.z, -1.51f, 1e-6f);
        }
    }
    EXPECT_EQ(p.batches[0].textureIndex, 0);
    EXPECT_EQ(p.batches[1].textureIndex, 1);
    // corners 0-3: (x, y) top left, bottom left, top right, bottom right with (u0 v0) (u0 v1) (u1 v0) (u1 v1)
    const SpriteElementState* st = s.GetElementState(0);
    const HyPrimVertex* v = p.batches[0].vertices.data();
    for (int c = 0; c < 4; c++) {
        EXPECT_EQ(v[c].x, st->corner[c].x);
        EXPECT_EQ(v[c].y, st->corner[c].y);
    }
    EXPECT_EQ(v[0].x, 100.0f);
    // The left edge at 100 plus the width of 10.
    EXPECT_EQ(v[3].x, 110.0f);
    EXPECT_EQ(v[3].y, 10.0f);
    EXPECT_EQ(v[0].u, st->cell.ua);
    EXPECT_EQ(v[1].v, st->cell.vb);
    EXPECT_EQ(v[2].u, st->cell.ub);
    EXPECT_EQ(env.GetAttr()->m_uFlags, 0x41u);
    EXPECT_EQ(env.GetMatrix()->m[14], 0.0f);

    // Priority 0 hands the depth over to the depth field.
    s.SetPriority(0);
    s.SetDepth(-3.0f);
    env.m_prims.clear();
    s.Draw(nullptr);
    EXPECT_EQ(env.m_prims[0].batches[0].vertices[0].z, -3.0f);
}

TEST_F(SpriteDraw, DepthFlagTurnsDepthWritesOffAndBack)
{
    QuadScene q(Specs{{0}});
    CSprite s;
    Draw(&s, q);
    env.UniqueAttr();
    // The first and third bytes start on. A plain draw switches the third off and copies the first
    // into the second, which gives 1, 1, 0.
    env.GetAttr()->m_depthWriteOff[0] = 1;
    env.GetAttr()->m_depthWriteOff[2] = 1;
    env.m_prims.clear();
    s.Draw(nullptr); // depth flag 0: the third goes off, the second follows the first
    const uint8_t* w = env.m_prims[0].attr.m_depthWriteOff;
    EXPECT_EQ(w[0], 1);
    EXPECT_EQ(w[1], 1);
    EXPECT_EQ(w[2], 0);
    env.m_prims.clear();
    env.UniqueAttr();
    env.GetAttr()->m_depthWriteOff[0] = env.GetAttr()->m_depthWriteOff[2] = 0;
    s.DrawNoDepthWrite(nullptr);
    w = env.m_prims[0].attr.m_depthWriteOff;
    // The bytes are 0 or 1 here, so a sum of 3 means that all of them are on.
    EXPECT_EQ(w[0] + w[1] + w[2], 3);
    const uint8_t* now = env.GetAttr()->m_depthWriteOff;
    EXPECT_EQ(now[0] + now[1] + now[2], 0) << "put back after drawing";
}

TEST_F(SpriteDraw, EmptyElementsDoNotSplitTheBatch)
{
    // a transparent element and one without texture between two drawn ones of one page
    QuadScene q(Specs{{0}, {20, 0, 0, 0x00FFFFFF}, {40, -1}, {60}});
    CSprite s;
    const HyPrimTrace& p = Draw(&s, q);
    ASSERT_EQ(p.batches.size(), 1u);
    // Eight vertices are two quads, so vertex 4 is the first corner of the second drawn element,
    // the one at x 60.
    ASSERT_EQ(p.batches[0].vertices.size(), 8u);
    EXPECT_EQ(p.batches[0].vertices[4].x, 60.0f);

    // kinds 10 and 20 draw like kind 0 but keep their own batches
    QuadScene kinds(Specs{{0, 0, 10}, {20, 0, 10}, {40, 0, 20}, {60, 0, 0}});
    CSprite k;
    const HyPrimTrace& pk = Draw(&k, kinds);
    // The two elements of kind 10 share a batch, so four quads make three batches.
    ASSERT_EQ(pk.batches.size(), 3u);
    for (const HyPrimBatch& b : pk.batches) {
        EXPECT_EQ(b.drawMode, 3);
    }
}

TEST_F(SpriteDraw, LongRunsGoOutInBoundedParts)
{
    std::vector<QuadSpec> many;
    for (int i = 0; i < 150; i++) {
        many.push_back({float(i)});
    }
    QuadScene q(many);
    CSprite s;
    const HyPrimTrace& p = Draw(&s, q);
    EXPECT_EQ(QuadCount(p), 150u);
    // Asks only for more than one part, so the batch size can change without breaking the test; at
    // 64 quads there are three.
    EXPECT_GT(p.batches.size(), 1u);
    // The last quad starts at 149 and is 10 wide, which shows that the remainder after the full
    // parts went out too.
    EXPECT_EQ(p.batches.back().vertices.back().x, 159.0f);
}

TEST_F(SpriteDraw, BlendKindsAndTheOverride)
{
    // kind 1 additive, kind 2 subtractive, others normal
    QuadScene q(Specs{{0, 0, 1}, {20, 0, 2}, {40, 0, 0}});
    CSprite s;
    const HyPrimTrace& p = Draw(&s, q);
    ASSERT_EQ(p.batches.size(), 3u);
    EXPECT_EQ(p.batches[0].drawMode, 4);
    EXPECT_EQ(p.batches[1].drawMode, 5);
    EXPECT_EQ(p.batches[2].drawMode, 3);
    EXPECT_EQ(p.drawMode, 3) << "set back before the primitive closes";

    const struct {
        int32_t blendMode, drawMode;
    } cases[] = {{4, 4}, {2, 3}, {5, 3}};
    for (const auto& c : cases) {
        s.SetFlags(SPRITE_FLAG_BLEND_OVERRIDE);
        s.SetBlendMode(c.blendMode);
        env.m_prims.clear();
        s.Draw(nullptr);
        // The elements' kinds 1, 2 and 0 no longer count, so the three former batches become one.
        ASSERT_EQ(env.m_prims[0].batches.size(), 1u) << "one word for all";
        EXPECT_EQ(env.m_prims[0].batches[0].drawMode, c.drawMode) << c.blendMode;
    }
}

TEST_F(SpriteDraw, FilterAndWrapComeFromTheElementFlags)
{
    QuadScene q(Specs{{0, 0, 0x1000}, {20, 0, 0x2000}, {40, 0, 0x40000}, {60, 0, 0x10000}});
    CSprite s;
    const HyPrimTrace& p = Draw(&s, q);
    ASSERT_EQ(p.batches.size(), 4u);
    // In the two bits from 12 only the value 1 is linear, so 0x2000 with value 2 is nearest. Bit
    // 18 sets clamp u (1) and bit 16 clamp v (2).
    const int32_t filter[4] = {1, 0, 0, 0}, wrap[4] = {0, 0, 1, 2};
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(p.batches[size_t(i)].modeBitsLo, filter[i]) << i;
        EXPECT_EQ(p.batches[size_t(i)].modeBitsHi, wrap[i]) << i;
    }
}

TEST_F(SpriteDraw, MirrorFlipAndMatrices)
{
    QuadScene q(Specs{{10}});
    CSprite s;
    jbMatrix m;
    jbMakeTranslationMatrix(&m, 512.0f, 0.0f, 0.0f);
    s.SetMatrix(&m);
    s.SetMirrorX(1);
    s.SetFlipU(1);
    jbMatrix parent;
    jbMakeTranslationMatrix(&parent, 0.0f, 100.0f, 0.0f);
    const HyPrimTrace& p = Draw(&s, q, &parent);
    const HyPrimVertex* v = p.batches[0].vertices.data();
    const SpriteElementState* st = s.GetElementState(0);
    EXPECT_EQ(v[0].x, 502.0f); // 512 - 10: mirrored about x = 512
    // The right edge at 20 is mirrored to 512 - 20, so it now lies left of the other edge.
    EXPECT_EQ(v[2].x, 492.0f);
    // The parent's move is added after the sprite's own matrix.
    EXPECT_EQ(v[0].y, 100.0f);
    EXPECT_EQ(v[0].u, st->cell.ub); // u range reversed
    EXPECT_EQ(v[2].u, st->cell.ua);

    // an element flag bit 10 and the sprite's flip cancel out
    QuadScene f(Specs{{10, 0, 0x400}});
    CSprite g;
    g.SetFlipU(1);
    const HyPrimTrace& pf = Draw(&g, f);
    EXPECT_EQ(pf.batches[0].vertices[0].u, g.GetElementState(0)->cell.ua);
}

TEST_F(SpriteDraw, ColourFactorsScaleAndSaturate)
{
    QuadScene q(Specs{{0, 0, 0, 0x80402010}}); // alpha 0x80, blue 0x40, green 0x20, red 0x10
    CSprite s;
    s.SetRed(2.0f);
    s.SetGreen(0.5f);
    s.SetBlue(100.0f);
    s.SetAlpha(1.0f);
    const HyPrimTrace& p = Draw(&s, q);
    // Red is 0x10 * 2 = 0x20, green 0x20 * 0.5 = 0x10, blue 0x40 * 100 = 6400 held at 0xFF, and
    // alpha stays 0x80.
    EXPECT_EQ(p.batches[0].vertices[0].colour, 0x802010FFu); // A R G B, blue saturated at 255
}

TEST_F(SpriteDraw, OverriddenElementsGetTheirOwnBatchAndTexture)
{
    QuadScene q(Specs{{0}, {20}, {40}});
    CSprite s;
    HyTexSetFile other;
    s.SetElementOverride(2, 1, &other, 1, 0);
    s.SetElementOverride(7, 0, &other, 0, 0); // no such record: ignored
    const HyPrimTrace& p = Draw(&s, q);
    // Elements 0 and 2 share page and word, but the overridden element between them splits their
    // run.
    ASSERT_EQ(p.batches.size(), 3u);
    EXPECT_EQ(p.batches[1].texture, &other);
    EXPECT_EQ(p.batches[1].vertices[0].v, s.GetElementState(1)->cell.vb); // the record's flip V
    EXPECT_EQ(p.batches[0].texture, nullptr);
    EXPECT_EQ(p.batches[2].textureSet, &texture);
    s.ClearElementOverride(2);
    env.m_prims.clear();
    s.Draw(nullptr);
    // With the record free again the three elements form one run.
    EXPECT_EQ(env.m_prims[0].batches.size(), 1u);
}

TEST_F(SpriteDraw, TextureComesFromTheSpriteOrItsChart)
{
    QuadScene q(Specs{{0}});
    CSprite s;
    s.Setup(q.chart.get(), q.scene.get(), nullptr, 1, 1.0f, 5000);
    s.Evaluate(0);
    s.Draw(nullptr);
    EXPECT_TRUE(env.m_prims.empty()) << "no texture anywhere";
    HyTexture chartTexture;
    q.chart->SetTexture(&chartTexture);
    // The chart is asked for its texture at each draw, so one set after Setup works without a new
    // set-up.
    s.Draw(nullptr);
    ASSERT_EQ(env.m_prims.size(), 1u);
    EXPECT_EQ(env.m_prims[0].batches[0].textureSet, &chartTexture);

    env.m_prims.clear();
    // This sprite has a texture but no animation, which alone keeps it from drawing.
    CSprite noScene;
    noScene.Setup(q.chart.get(), nullptr, &texture, 1, 1.0f, 5000);
    noScene.Draw(nullptr);
    // This one drew a moment ago, so only the switch can stop it now.
    s.SetDrawEnable(0);
    s.Draw(nullptr);
    EXPECT_TRUE(env.m_prims.empty());
}

TEST_F(SpriteDraw, AttachedSpriteFollowsTheParentElement)
{
    QuadScene parentScene(Specs{{100}});
    QuadScene childScene(Specs{{5}});
    CSprite parent;
    // Also evaluates the parent, whose element values the child's attachment reads.
    Draw(&parent, parentScene);
    CSprite child;
    child.AttachTo(&parent, 0);
    const HyPrimTrace& p = Draw(&child, childScene);
    // our element 0 at (5, 0) is moved onto the parent's element at (100, 0)
    EXPECT_EQ(p.batches[0].vertices[0].x, 100.0f);
    // A text printed at our element stands there too, and moves with our local matrix.
    float x = 0.0f, y = 0.0f;
    ASSERT_TRUE(child.GetDrawnElementPlace(0, &x, &y));
    EXPECT_EQ(x, 100.0f);
    jbMatrix moved;
    jbMakeTranslationMatrix(&moved, 0.0f, 30.0f, 0.0f);
    child.SetMatrix(&moved);
    ASSERT_TRUE(child.GetDrawnElementPlace(0, &x, &y));
    // The local matrix acts after the attachment, so the move of 30 in y leaves x on the parent's
    // element.
    EXPECT_EQ(x, 100.0f);
    EXPECT_EQ(y, 30.0f);
    EXPECT_FALSE(child.GetDrawnElementPlace(9, &x, &y));
    jbMatrix m;
    child.GetAttachMatrix(nullptr, 0, &m);
    EXPECT_EQ(m.m[12], 0.0f);
    child.GetAttachMatrix(&parent, 9, &m); // no such element: identity
    EXPECT_EQ(m.m[12], 0.0f);
}
