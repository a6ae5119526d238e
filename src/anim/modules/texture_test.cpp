// texture_test.cpp -- the texture-pattern and texture-coordinate animators played on a recording
// quad node: which texture, image and rectangle each flip-book shows frame by frame, the camera,
// scroll, swing and fed offsets, and the blocks that must disable them
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "anim/modules/testing/moduleharness.h"
#include "anim/modules/testing/recordingnode.h"

namespace {

using H = AnimModuleHarness;

// The harness with a recording node in place of its quad.
struct Fixture {
    H h;
    CRecordingNode rec;

    bool Load(std::vector<AnimModuleDesc> modules, int32_t textures)
    {
        if (!h.Load(std::move(modules), textures)) {
            return false;
        }
        rec.calls.clear();
        h.node.node = &rec;
        return true;
    }
    // Index of the texture last attached, -1 for none.
    int32_t Texture() const
    {
        const CRecordingNode::Call* c = rec.Last("attach");
        for (uint32_t i = 0; c && i < h.At(0)->GetResourceCount(); ++i) {
            if (h.At(0)->GetResource(i) == c->texture) {
                return static_cast<int32_t>(i);
            }
        }
        return -1;
    }
    int32_t Image() const
    {
        const CRecordingNode::Call* c = rec.Last("image");
        return c ? c->index : -1;
    }
    std::vector<float> Rect() const
    {
        const CRecordingNode::Call* c = rec.Last("rect");
        return c ? std::vector<float>{c->a, c->b, c->c, c->d} : std::vector<float>{};
    }
};

void ExpectRect(const std::vector<float>& want, const std::vector<float>& got, const std::string& what)
{
    ASSERT_EQ(4u, got.size()) << what;
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(want[i], got[i], 1e-6f) << what << " " << i;
    }
}

AnimModuleDesc WithKeys(uint32_t type, std::initializer_list<AnimWord> words, std::vector<std::vector<AnimWord>> keys)
{
    AnimModuleDesc m = H::Module(type, words);
    H::AddList(&m, 0, std::move(keys));
    return m;
}

} // namespace

// 255 shows each key's texture for its duration and loops.
TEST(TexturePatternTest, KeySequencesShowEachKeyForItsDuration)
{
    Fixture f;
    ASSERT_TRUE(f.Load({WithKeys(255, {0, 1}, {{10.0f, 0}, {20.0f, 1}})}, 2));
    std::vector<int32_t> shown;
    for (int frame = 0; frame < 32; ++frame) {
        f.h.Frame();
        shown.push_back(f.Texture());
    }
    for (int frame = 0; frame < 32; ++frame) {
        EXPECT_EQ(frame < 10 || frame >= 30 ? 0 : 1, shown[frame]) << "frame " << frame;
    }
    // Without the loop flag the last key stays and the sequence ends.
    ASSERT_TRUE(f.Load({WithKeys(255, {0, 0}, {{2.0f, 1}, {2.0f, 0}})}, 2));
    f.h.Frames(20);
    EXPECT_EQ(0, f.Texture());
    EXPECT_TRUE(f.h.At(0)->m_flags & 0x10);

    // 250: the image too; an image past the texture's count fails the key (and the module).
    f.rec.imagesPerTexture = 3;
    ASSERT_TRUE(f.Load({WithKeys(250, {0, 1, 0}, {{5.0f, 1, 2}, {5.0f, 0, 1}})}, 2));
    f.h.Frame();
    EXPECT_EQ(1, f.Texture());
    EXPECT_EQ(2, f.Image());
    f.h.Frames(5);
    EXPECT_EQ(0, f.Texture());
    EXPECT_EQ(1, f.Image());
    ASSERT_TRUE(f.Load({WithKeys(250, {0, 1, 0}, {{5.0f, 1, 3}})}, 2));
    f.h.Frame();
    EXPECT_TRUE(f.h.At(0)->IsFailed());

    // Keys of zero duration that loop disable the module in the first update.
    ASSERT_TRUE(f.Load({WithKeys(255, {0, 1}, {{0.0f, 0}, {0.0f, 1}})}, 2));
    f.h.Frame();
    EXPECT_TRUE(f.h.At(0)->IsFailed());
}

// 251: the cell rectangle of a grid; 0 rows means as many as columns, 0 columns counts as one.
TEST(TexturePatternTest, CellKeysSetTheCellRectangle)
{
    Fixture f;
    struct {
        int32_t columns, rows, cell;
        std::vector<float> want;
    } const cases[] = {
        {4, 0, 5, {0.25f, 0.25f, 0.5f, 0.5f}},
        {2, 4, 3, {0.5f, 0.25f, 1.0f, 0.5f}},
        {0, 0, 0, {0.0f, 0.0f, 1.0f, 1.0f}},
        {0, 2, 1, {0.0f, 0.5f, 1.0f, 1.0f}}, // one column: cell 1 is the second row
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(f.Load({WithKeys(251, {0, 1, 0}, {{10.0f, 0, 0, c.columns, c.rows, c.cell}})}, 1));
        f.h.Frame();
        ExpectRect(c.want, f.Rect(), std::to_string(c.columns) + "x" + std::to_string(c.rows));
    }
}

// 254: a run over cells in a kind of step chosen by first, last and direction.
TEST(TexturePatternTest, CellRunsStepThroughTheGrid)
{
    Fixture f;
    auto cells = [&](int32_t first, int32_t last, int32_t direction, int32_t loop, int frames) {
        // 8 cells in 4 x 2, one update per cell.
        EXPECT_TRUE(f.Load({H::Module(254, {1.0f, 4, 2, 0, 0, first, last, loop, direction, 0})}, 1));
        std::vector<int32_t> out;
        for (int i = 0; i < frames; ++i) {
            f.h.Frame();
            const std::vector<float> r = f.Rect();
            out.push_back(static_cast<int32_t>(r[0] * 4.0f + 0.5f) + 4 * static_cast<int32_t>(r[1] * 2.0f + 0.5f));
        }
        return out;
    };
    // Forward wrapping past the grid's last cell, then the end of the run (no loop).
    EXPECT_EQ((std::vector<int32_t>{6, 7, 0, 1, 2, 2, 2}), cells(6, 2, 0, 0, 7));
    EXPECT_TRUE(f.h.At(0)->m_flags & 0x10);
    EXPECT_EQ((std::vector<int32_t>{1, 2, 3, 1, 2}), cells(1, 3, 0, 1, 5));
    EXPECT_EQ((std::vector<int32_t>{5, 4, 3, 5}), cells(5, 3, 1, 1, 4));
    EXPECT_EQ((std::vector<int32_t>{1, 0, 7, 6, 1}), cells(1, 6, 1, 1, 5));
    // First = last stays, also with a random start; a direction word of 2 stands still.
    EXPECT_EQ((std::vector<int32_t>{4, 4, 4}), cells(4, 4, 0, 1, 3));
    EXPECT_EQ((std::vector<int32_t>{2, 2, 2}), cells(2, 5, 2, 1, 3));

    // Unusable blocks: a cell outside the grid, a duration below 0.0001, a missing texture.
    for (auto words : {std::initializer_list<AnimWord>{1.0f, 4, 2, 0, 0, 0, 8, 0, 0, 0},
                       std::initializer_list<AnimWord>{0.00001f, 4, 2, 0, 0, 0, 3, 0, 0, 0},
                       std::initializer_list<AnimWord>{1.0f, 4, 2, 3, 0, 0, 3, 0, 0, 0}}) {
        ASSERT_TRUE(f.Load({H::Module(254, words)}, 1));
        f.h.Frames(2);
        EXPECT_TRUE(f.h.At(0)->IsFailed());
    }
}

// 253: one image per update at most, through the images of the texture range.
TEST(TexturePatternTest, ImageRunsAdvanceOneImagePerUpdate)
{
    Fixture f;
    f.rec.imagesPerTexture = 3;
    // Duration 0.25, below the step: textures 0..1, images (0,1) .. (1,1), looping.
    ASSERT_TRUE(f.Load({H::Module(253, {0.25f, 0, 1, 1, 1, 1, 0})}, 2));
    std::vector<std::pair<int32_t, int32_t>> shown;
    for (int i = 0; i < 7; ++i) {
        f.h.Frame();
        shown.push_back({f.Texture(), f.Image()});
    }
    const std::vector<std::pair<int32_t, int32_t>> want = {{0, 1}, {0, 2}, {1, 0}, {1, 1}, {0, 1}, {0, 2}, {1, 0}};
    EXPECT_EQ(want, shown);
    // A random start on the last texture with last image 0 draws from nothing: image 0.
    ASSERT_TRUE(f.Load({H::Module(253, {1.0f, 1, 0, 1, 0, 0, 1})}, 2));
    f.h.Frame();
    EXPECT_FALSE(f.h.At(0)->IsFailed());
    EXPECT_EQ(0, f.Image());
    // First texture past the last one, or past the resource list: disabled.
    for (auto words : {std::initializer_list<AnimWord>{1.0f, 1, 0, 0, 0, 0, 0},
                       std::initializer_list<AnimWord>{1.0f, 0, 0, 2, 0, 0, 0},
                       std::initializer_list<AnimWord>{0.0f, 0, 0, 1, 0, 0, 0}}) {
        ASSERT_TRUE(f.Load({H::Module(253, words)}, 2));
        EXPECT_TRUE(f.h.At(0)->IsFailed());
    }
}

// 256: a fixed or drawn selection, every update; a value message switches it.
TEST(TexturePatternTest, SelectionDrawsWithinItsMaximum)
{
    Fixture f;
    f.rec.imagesPerTexture = 4;
    std::set<int32_t> drawn;
    int failed = 0;
    for (int seed = 1; seed < 40; ++seed) {
        srand(static_cast<unsigned>(seed));
        ASSERT_TRUE(f.Load({H::Module(256, {3, 1, 2, 0})}, 2));
        f.h.Frame();
        if (f.h.At(0)->IsFailed()) {
            ++failed; // drew 2 or 3: past the two textures
            continue;
        }
        drawn.insert(f.Texture());
        EXPECT_EQ(2, f.Image());
    }
    EXPECT_EQ((std::set<int32_t>{0, 1}), drawn);
    EXPECT_GT(failed, 0);
    // A maximum of -1 with the random flag draws from nothing: 0.
    ASSERT_TRUE(f.Load({H::Module(256, {-1, 1, -1, 1})}, 2));
    f.h.Frame();
    EXPECT_FALSE(f.h.At(0)->IsFailed());
    EXPECT_EQ(0, f.Texture());
    EXPECT_EQ(0, f.Image());
    // Value (1, 3): texture 1 image 3; (5, 9): texture 0 and no image.
    AnimModuleDesc m = H::Module(256, {0, 0, 0, 0});
    m.rec.elementId = 1;
    ASSERT_TRUE(f.Load({m}, 2));
    f.h.Frame();
    f.h.Event(1, 1, 3);
    f.h.Frame();
    EXPECT_EQ(1, f.Texture());
    EXPECT_EQ(3, f.Image());
    f.h.Event(1, 5, 9);
    f.h.Frame();
    EXPECT_EQ(0, f.Texture());
    EXPECT_EQ(-1, f.Image());
}

// 300: u and v from the camera's yaw and pitch through the range lists.
TEST(TexCoordAnimatorTest, CameraAnglesPickOffsetsFromTheRanges)
{
    Fixture f;
    CAnimCamera* camera = Anim_GetCurrentCamera();
    ASSERT_NE(nullptr, camera);
    AnimModuleDesc m = H::Module(300, {0, 0, 0, 2, 0, 0});
    H::AddList(&m, 4, {{0.0f, 90.0f, 0.01f}});
    H::AddList(&m, 5, {{0.0f, 10.0f, 0.1f}, {10.0f, 90.0f, 0.001f}});
    struct {
        AnimVec eye;
        float u, v;
    } const cases[] = {
        {{100, 0, 100}, 0.45f, 0.0f},   {{-100, 0, 100}, 0.55f, 0.0f},
        {{100, 0, -100}, 0.0f, 0.0f},   // yaw 135: outside every range
        {{0, 100, 100}, 0.0f, -0.035f}, // pitch -45: -(1 + 35 x 0.001) + 1
        {{0, -100, 100}, 0.0f, 0.035f}, // pitch 45: 1 + 0.035 - 1
    };
    const AnimVec origin = {0, 0, 0};
    AnimCamera_SetTarget(camera, &origin);
    for (const auto& c : cases) {
        ASSERT_TRUE(f.Load({m}, 0));
        AnimCamera_SetPosition(camera, &c.eye);
        f.h.Frame();
        const CRecordingNode::Call* add = f.rec.Last("add");
        ASSERT_NE(nullptr, add);
        EXPECT_EQ(2, add->index);
        EXPECT_NEAR(c.u, add->a, 1e-3f) << c.eye.x << " " << c.eye.y;
        EXPECT_NEAR(c.v, add->b, 1e-3f) << c.eye.x << " " << c.eye.y;
    }
    // A camera the data put nowhere (NaN) gives the out-of-range angle: its pitch is negated
    // without overflow and the offsets stay numbers.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const AnimVec nowhere = {nan, nan, nan};
    ASSERT_TRUE(f.Load({m}, 0));
    AnimCamera_SetPosition(camera, &nowhere);
    f.h.Frame();
    const CRecordingNode::Call* lost = f.rec.Last("add");
    ASSERT_NE(nullptr, lost);
    EXPECT_TRUE(std::isfinite(lost->a) && std::isfinite(lost->b));
    const AnimVec back = {0, 0, 200};
    AnimCamera_SetPosition(camera, &back);
    // An empty range list disables it.
    AnimModuleDesc none = H::Module(300, {0, 0, 0, 2, 0, 0});
    H::AddList(&none, 4, {{0.0f, 90.0f, 0.01f}});
    ASSERT_TRUE(f.Load({none}, 0));
    f.h.Frame();
    EXPECT_TRUE(f.h.At(0)->IsFailed());
    EXPECT_EQ(nullptr, f.rec.Last("add"));
}

// 301-303: scroll, swing and fed offsets as the object sees them.
TEST(TexCoordAnimatorTest, ScrollSwingAndFedOffsets)
{
    Fixture f;
    for (float speed : {0.01f, -0.01f}) {
        ASSERT_TRUE(f.Load({H::Module(301, {speed, 0.0f, 1, 0})}, 0));
        f.h.Skip(150.0f);
        f.h.Frame();
        const CRecordingNode::Call* add = f.rec.Last("add");
        ASSERT_NE(nullptr, add);
        EXPECT_NEAR(speed * 50.0f, add->a, 1e-4f) << speed;
        EXPECT_EQ(1, add->index);
    }
    // Equal ends, or a period of 0, give a constant offset.
    struct {
        AnimModuleDesc module;
        float u;
    } const swings[] = {
        {H::Module(302, {20.0f, 0.3f, 0.3f, 0.1f, 0.1f, 45.0f, 0}), 0.3f},
        {H::Module(302, {0.0f, 0.5f, 0.1f, 0.1f, 0.1f, 90.0f, 0}), 0.5f}, // centre 0.3 + 0.2 x sin 90
    };
    for (const auto& c : swings) {
        ASSERT_TRUE(f.Load({c.module}, 0));
        for (int i = 0; i < 8; ++i) {
            f.h.Frame();
            EXPECT_NEAR(c.u, f.rec.Last("add")->a, 1e-4f) << i;
            EXPECT_NEAR(0.1f, f.rec.Last("add")->b, 1e-4f) << i;
        }
    }
    // 303: inputs of one update, cleared at every step.
    ASSERT_TRUE(f.Load({H::Module(303, {0, 3})}, 0));
    f.h.At(0)->OnInput(0, 0.25f);
    f.h.At(0)->OnInput(1, 0.5f);
    f.h.At(0)->OnInput(1, 0.25f);
    f.h.At(0)->OnInput(7, 9.0f);
    f.h.Frame();
    const CRecordingNode::Call* off = f.rec.Last("offset");
    ASSERT_NE(nullptr, off);
    EXPECT_EQ(3, off->index);
    EXPECT_FLOAT_EQ(0.25f, off->a);
    EXPECT_FLOAT_EQ(0.75f, off->b);
    f.h.Frame();
    EXPECT_FLOAT_EQ(0.0f, f.rec.Last("offset")->a);
    EXPECT_FLOAT_EQ(0.0f, f.rec.Last("offset")->b);
    ASSERT_TRUE(f.Load({H::Module(303, {1, 0})}, 0));
    for (int i = 0; i < 4; ++i) {
        f.h.At(0)->OnInput(i, 0.1f * static_cast<float>(i + 1));
    }
    f.h.Frame();
    ExpectRect({0.1f, 0.2f, 0.3f, 0.4f}, f.Rect(), "303 rectangle");
}

// Without a seam a quad node's texture rectangle moves by the added offset (its vertices stay).
TEST(TexCoordAnimatorTest, QuadNodeScrollsItsTextureNotItsVertices)
{
    H h;
    ASSERT_TRUE(h.Load({H::Module(301, {0.25f, 0.5f, 0, 0})}, 0));
    const float x0 = h.quad->m_vertices[0].x;
    h.Skip(1.0f);
    h.Frame();
    EXPECT_FLOAT_EQ(0.25f, h.quad->m_uv[0]);
    EXPECT_FLOAT_EQ(0.5f, h.quad->m_uv[1]);
    EXPECT_FLOAT_EQ(1.25f, h.quad->m_uv[2]);
    EXPECT_FLOAT_EQ(x0, h.quad->m_vertices[0].x);
}
