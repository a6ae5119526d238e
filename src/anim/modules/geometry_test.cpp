// geometry_test.cpp -- the geometry effects on a quad node: the ribbon's strips, gradient and
// jitter, the colour-ramp quad's ramps and scroll, the trail strip's head, drain and restart, and
// the blocks that must disable them
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "anim/modules/animramp.h"
#include "anim/modules/testing/moduleharness.h"
#include "anim/modules/testing/recordingnode.h"

namespace {

using H = AnimModuleHarness;

// Word `word` of the block points at a single entry whose fields are the words given.
void AddEntry(AnimModuleDesc* m, uint32_t word, std::vector<AnimWord> fields)
{
    AnimParamRefDesc ref;
    ref.word = word;
    ref.list = false;
    AnimBytes b;
    for (const AnimWord& w : fields) {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(&w.bits);
        b.insert(b.end(), p, p + 4);
    }
    ref.keys.push_back(b);
    m->refs.push_back(ref);
}

// What the module queued on the quad in this frame.
std::vector<CSpriteQuad::Op> Queued(const CSpriteQuad* q)
{
    std::vector<CSpriteQuad::Op> out;
    for (const CSpriteQuad::Op* op = q->m_pHead; op; op = op->next) {
        out.push_back(*op);
    }
    return out;
}

std::vector<AnimWord> Style(float r, float rj, float jitterX = 0.0f)
{
    return {jitterX, 0.0f, 0.0f, r, rj, 1.0f, 0.0f, 1.0f, 0.0f, 1.0f, 0.0f};
}

// A ribbon along x from -10 to 10 through three control points, white, width 2.
AnimModuleDesc Ribbon(uint32_t segments, uint32_t strips, std::vector<AnimWord> first = Style(1.0f, 0.0f),
                      float colourPeriod = 0.0f, std::vector<int32_t> sections = {0, 0})
{
    AnimModuleDesc m = H::Module(
        600, {static_cast<int32_t>(segments), 0, static_cast<int32_t>(strips), 1.0f, 3, 0, 0, 0, 0, 0, 0, 0, 0});
    AddEntry(&m, 6, {2.0f, 0.0f});
    AddEntry(&m, 7, std::move(first));
    AddEntry(&m, 8, Style(1.0f, 0.0f));
    AddEntry(&m, 9, Style(1.0f, 0.0f));
    AddEntry(&m, 10, {0.0f, colourPeriod});
    AddEntry(&m, 11, {sections[0], sections[1]});
    std::vector<std::vector<AnimWord>> points;
    for (int i = 0; i < 3; ++i) {
        points.push_back({0.5f * static_cast<float>(i), 0, 0, -10.0f + 10.0f * static_cast<float>(i), 0.0f, 0.0f, 0.0f,
                          0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f});
    }
    H::AddList(&m, 12, points);
    return m;
}

} // namespace

// Strips of the segments, each with its own first pair at v 0 and last pair at the texture length.
TEST(RibbonTest, SamplesSplitIntoStrips)
{
    H h;
    struct {
        uint32_t segments, strips;
        std::vector<int32_t> counts;
    } const cases[] = {
        {9, 3, {8, 8, 8}},
        {9, 20, {4, 4, 4, 4, 4, 4, 4, 4, 4, 2}},
        {9, 0, {4, 4, 4, 4, 4, 4, 4, 4, 4, 2}}, // no strip count: one segment each
        {8, 3, {6, 6, 10}},                     // the last strip takes the samples left over
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(h.Load({Ribbon(c.segments, c.strips)}, 1));
        h.Frame();
        ASSERT_FALSE(h.At(0)->IsFailed());
        const std::vector<CSpriteQuad::Op> ops = Queued(h.quad);
        ASSERT_EQ(c.counts.size(), ops.size()) << c.segments << "/" << c.strips;
        for (size_t s = 0; s < ops.size(); ++s) {
            EXPECT_EQ(0u, ops[s].kind);
            const AnimQuadOpData* d = ops[s].data;
            EXPECT_EQ(c.counts[s], d->count) << s;
            EXPECT_EQ(0, d->stripLength);
            EXPECT_FLOAT_EQ(0.0f, d->vertices[0].v);
            if (d->count > 2) {
                EXPECT_FLOAT_EQ(1.0f, d->vertices[d->count - 1].v);
            }
            EXPECT_FLOAT_EQ(0.0f, d->vertices[0].u);
            EXPECT_FLOAT_EQ(1.0f, d->vertices[1].u);
            if (s > 0 && ops[s - 1].data->count > 2) {
                // The shared pair sits at the same place in both strips.
                const AnimDrawVertex& end = ops[s - 1].data->vertices[ops[s - 1].data->count - 2];
                EXPECT_FLOAT_EQ(end.x, d->vertices[0].x) << s;
            }
        }
        // The samples run from one end of the curve to the other, width 2 across the view.
        const AnimQuadOpData* first = ops.front().data;
        EXPECT_NEAR(-10.0f, first->vertices[0].x, 1e-3f);
        EXPECT_NEAR(4.0f, std::fabs(first->vertices[0].y - first->vertices[1].y), 1e-3f);
        EXPECT_EQ(0xFFFFFFFFu, first->vertices[0].colour);
        EXPECT_EQ(3, h.quad->m_drawMode);
    }
}

// A stop's jitter is lowered so that value + jitter stays within 1: 0.9 with 0.3 keeps 0.1.
TEST(RibbonTest, ColourJitterStaysInsideTheUnitRange)
{
    H h;
    srand(11);
    ASSERT_TRUE(h.Load({Ribbon(4, 1, Style(0.9f, 0.3f), 1.0f)}, 1));
    uint32_t lo = 255, hi = 0;
    for (int i = 0; i < 40; ++i) {
        h.Frame();
        const uint32_t red = Queued(h.quad).front().data->vertices[0].colour >> 24;
        lo = red < lo ? red : lo;
        hi = red > hi ? red : hi;
    }
    EXPECT_GE(lo, 204u); // 0.8 x 255
    EXPECT_LE(hi, 255u);
    EXPECT_LT(lo, hi) << "drawn again every colour period";
}

// Strips take consecutive images of the texture; without images every strip uses image 0.
TEST(RibbonTest, StripsTakeConsecutiveImages)
{
    H h;
    {
        CRecordingNode rec;
        rec.imagesPerTexture = 4;
        ASSERT_TRUE(h.Load({Ribbon(10, 5)}, 1));
        h.quad->m_textureIndex = 1;
        h.Frame();
        std::vector<int32_t> images;
        for (const CSpriteQuad::Op& op : Queued(h.quad)) {
            images.push_back(op.data->textureIndex);
        }
        EXPECT_EQ((std::vector<int32_t>{1, 2, 3, 0, 1}), images);
    }
    ASSERT_TRUE(h.Load({Ribbon(10, 5)}, 0));
    h.quad->m_textureIndex = 2;
    h.Frame();
    for (const CSpriteQuad::Op& op : Queued(h.quad)) {
        EXPECT_EQ(0, op.data->textureIndex);
    }
}

// After the first build a step of 0 leaves the vertices where they were.
TEST(RibbonTest, StepZeroKeepsTheVertices)
{
    H h;
    ASSERT_TRUE(h.Load({Ribbon(4, 1)}, 1));
    h.Frame();
    const float x = Queued(h.quad).front().data->vertices[0].y;
    CAnimCamera* camera = Anim_GetCurrentCamera();
    const AnimVec above = {0, 200, 1}, back = {0, 0, 200};
    AnimCamera_SetPosition(camera, &above);
    h.Frame(0.0f);
    EXPECT_FLOAT_EQ(x, Queued(h.quad).front().data->vertices[0].y);
    h.Frame(1.0f);
    EXPECT_NE(x, Queued(h.quad).front().data->vertices[0].y);
    AnimCamera_SetPosition(camera, &back);
}

// Blocks that cannot make a ribbon: fewer than 2 samples or points, entries outside the data.
TEST(RibbonTest, UnusableBlocksDisableIt)
{
    H h;
    AnimModuleDesc onePoint = Ribbon(4, 1);
    onePoint.refs.back().keys.resize(1);
    AnimModuleDesc noStyle = Ribbon(4, 1);
    noStyle.refs.erase(noStyle.refs.begin() + 1);
    AnimModuleDesc hugeSegments = Ribbon(4, 1);
    const uint32_t big = 0x00FFFFFFu;
    memcpy(hugeSegments.params.data(), &big, 4);
    const AnimModuleDesc cases[] = {Ribbon(0, 1), Ribbon(0xFFFFFFFFu, 1), onePoint, noStyle, hugeSegments};
    for (const AnimModuleDesc& m : cases) {
        ASSERT_TRUE(h.Load({m}, 1));
        h.Frames(2);
        EXPECT_TRUE(h.At(0)->IsFailed());
        EXPECT_TRUE(Queued(h.quad).empty());
    }
}

// The ramp moves by the step of the previous update; past its end frame it is the end value.
TEST(ColorQuadTest, RampsLagOneUpdateAndEndExactly)
{
    AnimRamp4 r = {};
    r.start[0] = 255.0f;
    r.end[0] = 0.0f;
    r.startFrame = 0;
    r.endFrame = 10;
    AnimRamp4_Init(&r);
    std::vector<float> seen;
    for (int frame = 0; frame <= 11; ++frame) {
        AnimRamp4_Step(&r, frame, 1.0f);
        seen.push_back(r.current[0]);
    }
    EXPECT_FLOAT_EQ(255.0f, seen[0]);
    EXPECT_FLOAT_EQ(255.0f, seen[1]);              // the first step inside moves by the step before: 0
    EXPECT_FLOAT_EQ(255.0f - 25.5f, seen[2]);      // one update behind the frame
    EXPECT_FLOAT_EQ(255.0f - 9 * 25.5f, seen[10]); // not quite there at the end frame
    EXPECT_FLOAT_EQ(0.0f, seen[11]);
    EXPECT_EQ(0, r.active);
    // End not after start: inactive, the value stays at start.
    AnimRamp4 still = {};
    still.start[1] = 7.0f;
    still.startFrame = 5;
    still.endFrame = 5;
    AnimRamp4_Init(&still);
    AnimRamp4_Step(&still, 9, 1.0f);
    EXPECT_FLOAT_EQ(7.0f, still.current[1]);
}

namespace {

AnimRamp4 Ramp(const float from[4], const float to[4], int32_t startFrame, int32_t endFrame)
{
    AnimRamp4 r = {};
    for (int i = 0; i < 4; ++i) {
        r.start[i] = from[i];
        r.end[i] = to[i];
    }
    r.startFrame = startFrame;
    r.endFrame = endFrame;
    AnimRamp4_Init(&r);
    return r;
}

} // namespace

// The steps of the calls before count, whatever their size; the delta follows the value.
TEST(ColorQuadTest, RampsStepByTheStepsOfTheCallsBefore)
{
    const float from[4] = {0, 10, 20, 30}, to[4] = {100, 10, 40, 30};
    AnimRamp4 r = Ramp(from, to, 2, 6); // four frames
    EXPECT_EQ(r.active, 1);
    EXPECT_EQ(r.span, 4);
    // Frame, step, first component after the call: nothing up to the start frame; inside, the
    // previous calls' steps count (a quarter each); past the end frame the end value.
    const struct {
        int32_t t;
        float d, x;
    } steps[] = {{0, 1, 0}, {2, 1, 0}, {3, 1, 0}, {4, 1, 25}, {5, 2, 50}, {6, 1, 100}, {7, 1, 100}};
    for (const auto& s : steps) {
        AnimRamp4_Step(&r, s.t, s.d);
        EXPECT_FLOAT_EQ(r.current[0], s.x) << s.t;
        EXPECT_FLOAT_EQ(r.delta[0], s.x) << s.t;
    }
    EXPECT_FLOAT_EQ(r.current[2], 40.0f);
    EXPECT_EQ(r.active, 0);
    AnimRamp4_Step(&r, 3, 1); // inactive: stays at the end
    EXPECT_FLOAT_EQ(r.current[0], 100.0f);
}

// Frame numbers from the data anywhere in 32 bits: the span is the true distance, not wrapped.
TEST(ColorQuadTest, RampsOfFarApartFrames)
{
    const float from[4] = {0, 0, 0, 0}, to[4] = {100, 100, 100, 100};
    const struct {
        int32_t start, end, active;
    } cases[] = {{INT32_MIN, INT32_MAX, 1}, {-1, INT32_MAX, 1}, {INT32_MAX, INT32_MIN, 0}, {1, INT32_MIN, 0}};
    for (const auto& c : cases) {
        AnimRamp4 r = Ramp(from, to, c.start, c.end);
        EXPECT_EQ(r.active, c.active) << c.start << " " << c.end;
        if (c.active) {
            EXPECT_GT(r.span, 0);
            AnimRamp4_Step(&r, c.start + 1, 1);
            AnimRamp4_Step(&r, c.start + 2, 1);
            EXPECT_GE(r.current[0], 0.0f);
            EXPECT_LT(r.current[0], 1e-3f);
        }
    }
}

namespace {

// A corner key: position from (x0, y0) to (x1, y1) over frames 0-10, colour a r g b over 0-10.
std::vector<AnimWord> Corner(float x0, float y0, float x1, float y1, std::vector<float> from, std::vector<float> to)
{
    return {x0, y0, x1, y1, 0, 10, from[0], from[1], from[2], from[3], to[0], to[1], to[2], to[3], 0, 10};
}

AnimModuleDesc ColorQuad(float scrollU, int32_t scrollEnd, int32_t space = 0, int32_t objectColour = 0)
{
    AnimModuleDesc m = H::Module(
        611, {space, 0, 5, 0, 0, scrollU, 0.0f, 0, scrollEnd, 0, 0.0f, 0.0f, 1.0f, 1.0f, 0, 0, 0, 0, objectColour});
    const std::vector<float> red = {255, 255, 0, 0}, clear = {0, 255, 0, 0};
    H::AddList(&m, 14, {Corner(0, 0, 100, 0, red, clear)});
    H::AddList(&m, 15, {Corner(0, 50, 0, 50, red, red)});
    H::AddList(&m, 16, {Corner(50, 0, 50, 0, red, red)});
    H::AddList(&m, 17, {Corner(50, 50, 50, 50, red, red)});
    return m;
}

} // namespace

TEST(ColorQuadTest, CornersFollowTheirRamps)
{
    H h;
    ASSERT_TRUE(h.Load({ColorQuad(0.0f, 0)}, 1));
    std::vector<uint32_t> alpha;
    std::vector<float> x;
    for (int frame = 0; frame <= 11; ++frame) {
        h.Frame();
        const std::vector<CSpriteQuad::Op> ops = Queued(h.quad);
        ASSERT_EQ(1u, ops.size());
        EXPECT_EQ(2u, ops[0].kind);
        EXPECT_EQ(4, ops[0].data->count);
        EXPECT_EQ(-1, ops[0].data->textureIndex);
        EXPECT_EQ(1, ops[0].data->useMatrix);
        alpha.push_back(ops[0].data->vertices[0].colour & 0xFF);
        x.push_back(ops[0].data->vertices[0].x);
        EXPECT_EQ(0xFF000000u, ops[0].data->vertices[0].colour & 0xFFFFFF00u);
    }
    EXPECT_EQ(255u, alpha[1]);
    EXPECT_EQ(229u, alpha[2]); // 255 - 25.5, truncated
    EXPECT_EQ(0u, alpha[11]);  // exactly the end value
    EXPECT_FLOAT_EQ(10.0f, x[2]);
    EXPECT_FLOAT_EQ(100.0f, x[11]);
    EXPECT_EQ(5, h.quad->m_drawMode);
    // A step of 0 moves nothing.
    h.Frame(0.0f);
    EXPECT_FLOAT_EQ(100.0f, Queued(h.quad)[0].data->vertices[0].x);

    // The object's second colour for every corner; plain screen positions for space 2.
    ASSERT_TRUE(h.Load({ColorQuad(0.0f, 0, 2, 1)}, 1));
    h.env.colour[0] = 0.0f;
    h.env.colour[1] = 0.5f;
    h.Frame();
    const AnimQuadOpData* d = Queued(h.quad)[0].data;
    EXPECT_EQ(0, d->useMatrix);
    EXPECT_EQ(0x007FFFFFu, d->vertices[3].colour);
}

// Scroll 0.5 on u: the left corners go 0, -0.5, -1, -1.5 and the wrap brings them to -0.5.
TEST(ColorQuadTest, ScrollWrapsTheTextureCoordinates)
{
    H h;
    ASSERT_TRUE(h.Load({ColorQuad(0.5f, -1)}, 1));
    h.Frames(3);
    const AnimQuadOpData* d = Queued(h.quad)[0].data;
    EXPECT_FLOAT_EQ(-0.5f, d->vertices[0].u);
    EXPECT_FLOAT_EQ(-0.5f, d->vertices[1].u);
    EXPECT_FLOAT_EQ(0.5f, d->vertices[2].u);
    EXPECT_FLOAT_EQ(0.5f, d->vertices[3].u);
    // A window from 0 to 0 never scrolls.
    ASSERT_TRUE(h.Load({ColorQuad(0.5f, 0)}, 1));
    h.Frames(3);
    EXPECT_FLOAT_EQ(0.0f, Queued(h.quad)[0].data->vertices[0].u);
    // A corner list that is empty disables the quad.
    AnimModuleDesc bad = ColorQuad(0.5f, 0);
    bad.refs[2].keys.clear();
    ASSERT_TRUE(h.Load({bad}, 1));
    h.Frame();
    EXPECT_TRUE(h.At(0)->IsFailed());
    EXPECT_TRUE(Queued(h.quad).empty());
}

namespace {

// A provider whose sub-node n sits at (10 n, 0, 0) of the matrix it is combined with.
class CBones : public CSpriteBase {
public:
    int32_t AttachResource(CAnimResource*) override { return 0; }
    int32_t GetPartWorldMatrix(AnimMatrix* out, const AnimMatrix* in, int32_t part) override
    {
        *out = *in;
        out->m[12] += 10.0f * static_cast<float>(part);
        return 1;
    }
};

// Keys on sub-nodes 0, 1, 2: widths 2, 4, 2, white.
AnimModuleDesc Trail(int32_t length, int32_t framesPerKey, int32_t preRoll, int keys = 3)
{
    AnimModuleDesc m = H::Module(121, {length, framesPerKey, 0.0f, preRoll, 7, 0});
    std::vector<std::vector<AnimWord>> list;
    for (int i = 0; i < keys; ++i) {
        list.push_back({i, i == 1 ? 4.0f : 2.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f});
    }
    H::AddList(&m, 5, list);
    return m;
}

} // namespace

// The head moves to the next key every 10 updates; at the last key the trail drains and restarts.
TEST(TrailStripTest, HeadRunsDrainsAndRestarts)
{
    H h;
    CBones bones;
    h.layerAttachMode = 2;
    ASSERT_TRUE(h.Load({Trail(4, 10, 0)}, 1));
    h.layer.attach = &bones;
    std::vector<float> head;
    for (int i = 0; i < 30; ++i) {
        h.Frame();
        const AnimQuadOpData* d = Queued(h.quad).front().data;
        head.push_back((d->vertices[0].x + d->vertices[1].x) * 0.5f);
    }
    EXPECT_NEAR(1.0f, head[0], 1e-4f); // key 0 at 0.1 of the way to key 1 (x 10)
    EXPECT_NEAR(9.0f, head[8], 1e-4f);
    EXPECT_NEAR(10.0f, head[9], 1e-4f); // at key 1
    EXPECT_NEAR(15.0f, head[14], 1e-4f);
    // Update 20 reaches key 2 (the last): the head stays at the end while the trail drains ...
    EXPECT_NEAR(20.0f, head[19], 1e-4f);
    EXPECT_NEAR(20.0f, head[21], 1e-4f);
    // ... for N = 4 updates (19-22), then starts again from key 0.
    EXPECT_NEAR(0.0f, head[22], 1e-4f);
    EXPECT_NEAR(1.0f, head[23], 1e-4f);
    const AnimQuadOpData* d = Queued(h.quad).front().data;
    EXPECT_EQ(8, d->count);
    EXPECT_FLOAT_EQ(0.0f, d->vertices[0].u);
    EXPECT_FLOAT_EQ(0.25f, d->vertices[2].u);
    EXPECT_FLOAT_EQ(1.0f, d->vertices[7].u);
    EXPECT_FLOAT_EQ(1.0f, d->vertices[7].v);
    EXPECT_TRUE(h.quad->m_renderFlags & SPRITE_RF_NO_MATRIX);
    EXPECT_EQ(7, h.quad->m_drawMode);
    EXPECT_EQ(0xFFFFFFFFu, d->vertices[0].colour);
    // The width follows the keys: 2 at key 0, 3 halfway to key 1 (half widths 1 .. 2).
    ASSERT_TRUE(h.Load({Trail(4, 10, 5)}, 1));
    h.layer.attach = &bones;
    h.Frame(); // the pre-roll played 5 updates: the head is 0.6 of the way
    d = Queued(h.quad).front().data;
    EXPECT_NEAR(6.0f, (d->vertices[0].x + d->vertices[1].x) * 0.5f, 1e-4f);
    const float dy = d->vertices[0].y - d->vertices[1].y;
    EXPECT_NEAR(2.0f * 1.6f, dy < 0 ? -dy : dy, 1e-3f);
    // A step of 0 changes nothing.
    const float x = d->vertices[0].x;
    h.Frame(0.0f);
    EXPECT_FLOAT_EQ(x, Queued(h.quad).front().data->vertices[0].x);
}

// Without a provider (or with an attach mode that has none) the strip lies at the origin.
TEST(TrailStripTest, DegenerateStripWithoutProvider)
{
    H h;
    for (uint32_t mode : {2u, 0u}) {
        CBones bones;
        h.layerAttachMode = mode;
        ASSERT_TRUE(h.Load({Trail(3, 2, 0)}, 1));
        h.layer.attach = mode == 2 ? nullptr : &bones;
        h.Frames(3);
        const AnimQuadOpData* d = Queued(h.quad).front().data;
        for (int v = 0; v < d->count; ++v) {
            EXPECT_FLOAT_EQ(0.0f, d->vertices[v].x) << mode;
            EXPECT_FLOAT_EQ(0.0f, d->vertices[v].y) << mode;
            EXPECT_FLOAT_EQ(0.0f, d->vertices[v].z) << mode;
        }
    }
    h.layerAttachMode = 0;
}

// Blocks that must not divide by zero or read past the keys: a key shorter than the step, a
// pre-roll at step 0, fewer than two keys, a length of 0, no texture.
TEST(TrailStripTest, UnusableBlocksAndZeroLengths)
{
    H h;
    CBones bones;
    h.layerAttachMode = 2;
    // Frames per key 1 at step 4: the head moves one key per update.
    ASSERT_TRUE(h.Load({Trail(2, 1, 0)}, 1));
    h.layer.attach = &bones;
    h.Frame(4.0f);
    EXPECT_NEAR(10.0f, (Queued(h.quad).front().data->vertices[0].x + Queued(h.quad).front().data->vertices[1].x) / 2,
                1e-4f);
    // A pre-roll at an entry step of 0 plays nothing.
    ASSERT_TRUE(h.Load({Trail(2, 10, 50)}, 1));
    h.Update(0.0f);
    h.Frame();
    EXPECT_FALSE(h.At(0)->IsFailed());

    struct {
        const char* name;
        AnimModuleDesc module;
        int32_t textures;
    } const cases[] = {
        {"one key", Trail(4, 10, 0, 1), 1},       {"no keys", Trail(4, 10, 0, 0), 1}, {"length 0", Trail(0, 10, 0), 1},
        {"negative length", Trail(-3, 10, 0), 1}, {"no texture", Trail(4, 10, 0), 0},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(h.Load({c.module}, c.textures)) << c.name;
        h.Frames(3);
        EXPECT_TRUE(h.At(0)->IsFailed()) << c.name;
        EXPECT_TRUE(Queued(h.quad).empty()) << c.name;
    }
    h.layerAttachMode = 0;
}
