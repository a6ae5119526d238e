// spriteeval_test.cpp -- element evaluation: corners, origins and colours under the node flags,
// hiding and force, part-order slots, and scene data that is no tree
#include <gtest/gtest.h>

#include <memory>

#include "anim/sprite/internal/spritetestdata.h"
#include "anim/sprite/spriteplayer.h"
#include "anim/sprite/spritexform.h"

namespace {

// One element of a test layout: its node (whose part has the same id), its part, its tracks.
struct El {
    DblkNode node;
    DblkPart part;
    DblkElementAnim anim;
};

// A node with a 64 x 32 quad pivoted at (32, 16), given flags and links, and an animation that
// holds position (x, y) over a 60-frame clip.
El Quad(int32_t id, int32_t flags, float x, float y, int32_t child = -1, int32_t sibling = -1)
{
    El e;
    e.node.id = id;
    e.node.part = id;
    e.node.flags = flags;
    e.node.px = 32;
    e.node.py = 16;
    e.node.child = child;
    e.node.sibling = sibling;
    e.part.id = id;
    e.part.width = 64;
    e.part.height = 32;
    e.anim.id = id;
    e.anim.tracks[kDblkPosX].keys = {DblkFloatKey(0, x)};
    e.anim.tracks[kDblkPosY].keys = {DblkFloatKey(0, y)};
    return e;
}

void Hold(El* e, int32_t track, float v) { e->anim.tracks[track].keys = {DblkFloatKey(0, v)}; }
void HoldInt(El* e, int32_t track, int32_t v) { e->anim.tracks[track].keys = {DblkIntKey(0, v, kKeyStep)}; }
void HoldColour(El* e, int32_t track, uint32_t c) { e->anim.tracks[track].keys = {DblkColorKey(0, c)}; }

DblkScene Layout(const std::vector<El>& els)
{
    DblkScene s;
    DblkLayout l;
    DblkClip clip{60, {}};
    for (const El& e : els) {
        l.nodes.push_back(e.node);
        l.parts.push_back(e.part);
        clip.anims.push_back(e.anim);
    }
    s.layouts = {l};
    s.clips = {clip};
    return s;
}

// A bound player on its own copy of the data.
struct Played {
    explicit Played(const DblkScene& s) : data(std::make_unique<SpriteTestData>(s))
    {
        player.SetCellChart(&data->chart);
        player.SetAnimation(&data->scene);
        EXPECT_TRUE(player.BindElements());
    }
    const SpriteElementState& S(int32_t i) { return *player.GetElementState(i); }
    const SpriteElementValues& V(int32_t i) { return *player.GetElementValues(i); }
    std::unique_ptr<SpriteTestData> data;
    CSpritePlayer player;
};

void ExpectCorners(const SpriteElementState& s, std::vector<SpritePoint> want, const char* what)
{
    for (int i = 0; i < 4; i++) {
        EXPECT_NEAR(s.corner[i].x, want[size_t(i)].x, 1e-3f) << what << " corner " << i;
        EXPECT_NEAR(s.corner[i].y, want[size_t(i)].y, 1e-3f) << what << " corner " << i;
    }
}

TEST(SpriteEvaluate, CornersAndOrigin)
{
    for (float scale : {1.0f, 2.0f}) {
        El root = Quad(1, 0x1E, 100, 50); // absolute
        Hold(&root, kDblkScaleX, scale);
        Hold(&root, kDblkScaleY, scale);
        Played p(Layout({root}));
        ASSERT_EQ(p.player.Evaluate(0), 1);
        EXPECT_EQ(p.S(0).present, 1);
        EXPECT_EQ(p.S(0).visible, 1);
        if (scale == 1.0f) {
            ExpectCorners(p.S(0), {{68, 34}, {68, 66}, {132, 34}, {132, 66}}, "unscaled");
        } else {
            ExpectCorners(p.S(0), {{36, 18}, {36, 82}, {164, 18}, {164, 82}}, "scaled");
        }
        EXPECT_EQ(p.V(0).originX, 100.0f);
        EXPECT_EQ(p.V(0).originY, 50.0f);
    }
}

TEST(SpriteEvaluate, ChildFlagsUnderATurnedScaledParent)
{
    // Parent: absolute at (100, 50), turned 90 degrees, scaled 2. Child at (10, 0), unturned,
    // unscaled, a 64 x 32 quad pivoted at (32, 16): its first corner is (-32, -16) locally.
    struct Case {
        const char* what;
        int32_t flags;
        SpritePoint origin, corner0;
    } cases[] = {
        {"relative, inherits both", 0x07, {100, 30}, {68, 94}},
        {"relative, drops the rotation", 0x05, {100, 30}, {36, -2}},
        // The parent scaled after it turned, which left its rotation part at identity.
        {"relative, drops the scale", 0x03, {100, 30}, {68, 14}},
        {"relative, drops both", 0x01, {100, 30}, {68, 14}},
        {"absolute, inherits both", 0x06, {10, 0}, {-22, 64}},
        {"absolute, drops both", 0x00, {10, 0}, {-22, -16}},
    };
    for (const Case& c : cases) {
        El parent = Quad(1, 0x1E, 100, 50, 1);
        Hold(&parent, kDblkRotation, 90);
        Hold(&parent, kDblkScaleX, 2);
        Hold(&parent, kDblkScaleY, 2);
        El child = Quad(2, c.flags, 10, 0);
        Played p(Layout({parent, child}));
        ASSERT_EQ(p.player.Evaluate(0), 1) << c.what;
        EXPECT_NEAR(p.V(1).originX, c.origin.x, 1e-3f) << c.what;
        EXPECT_NEAR(p.V(1).originY, c.origin.y, 1e-3f) << c.what;
        EXPECT_NEAR(p.S(1).corner[0].x, c.corner0.x, 1e-3f) << c.what;
        EXPECT_NEAR(p.S(1).corner[0].y, c.corner0.y, 1e-3f) << c.what;
    }
}

TEST(SpriteEvaluate, ColourFromTheParent)
{
    for (int32_t flags : {0x1F, 0x17}) {
        El parent = Quad(1, 0x1F, 0, 0, 1);
        HoldColour(&parent, kDblkColor, 0xFF0000FF); // red
        El child = Quad(2, flags, 0, 0);
        HoldColour(&child, kDblkColor, 0x80FFFFFF); // white, half alpha
        HoldColour(&child, kDblkCorner2, 0xFF808080);
        Played p(Layout({parent, child}));
        ASSERT_EQ(p.player.Evaluate(0), 1);
        const uint32_t colour = flags & 0x08 ? 0x800000FFu : 0x80FFFFFFu;
        EXPECT_EQ(p.S(1).colour, colour) << flags;
        EXPECT_EQ(p.S(1).cornerColour[0], colour) << flags;                                   // white x colour
        EXPECT_EQ(p.S(1).cornerColour[2], flags & 0x08 ? 0x80000080u : 0x80808080u) << flags; // grey x colour
        EXPECT_EQ(p.V(1).colour, 0x80FFFFFFu); // the value record keeps the element's own
        EXPECT_EQ(p.S(0).cornerColour[0], 0xFF0000FFu);
    }
}

TEST(SpriteEvaluate, HiddenElementsAndForce)
{
    // Root hidden by its track; child A hides with it (0x10), child B does not.
    El root = Quad(1, 0x1F, 100, 0, 1);
    root.node.x = 7; // the bound position
    HoldInt(&root, kDblkHide, 1);
    El a = Quad(2, 0x11, 10, 0, -1, 2);
    El b = Quad(3, 0x01, 10, 0);
    HoldInt(&b, kDblkHide, 0);
    {
        Played p(Layout({root, a, b}));
        ASSERT_EQ(p.player.Evaluate(0), 1);
        EXPECT_EQ(p.S(0).present, 1);
        EXPECT_EQ(p.S(0).visible, 0);
        EXPECT_EQ(p.V(0).hide, 1);
        EXPECT_EQ(p.V(0).x, 7.0f); // skipped: keeps its bound position
        EXPECT_EQ(p.S(1).visible, 0);
        EXPECT_EQ(p.S(2).visible, 1);
        EXPECT_EQ(p.V(2).originX, 10.0f); // relative to the hidden node's parent
    }
    {
        // Force: the root is evaluated and gets corners but stays invisible; its hidden child
        // (children run with force off) stays unevaluated.
        El hiddenChild = Quad(2, 0x01, 10, 0);
        hiddenChild.node.x = 5;
        HoldInt(&hiddenChild, kDblkHide, 1);
        Played p(Layout({root, hiddenChild}));
        ASSERT_EQ(p.player.Evaluate(1), 1);
        EXPECT_EQ(p.V(0).x, 100.0f);
        EXPECT_EQ(p.S(0).visible, 0);
        EXPECT_NEAR(p.S(0).corner[0].x, 68.0f, 1e-4f);
        EXPECT_EQ(p.V(1).x, 5.0f);
        EXPECT_EQ(p.S(1).corner[0].x, 0.0f);
    }
    {
        // Without skipping (as the game's sprites play), hidden elements are evaluated.
        Played p(Layout({root, a, b}));
        p.player.SetSkipHidden(0);
        ASSERT_EQ(p.player.Evaluate(0), 1);
        EXPECT_EQ(p.V(0).x, 100.0f);
        EXPECT_EQ(p.S(0).visible, 0);
        EXPECT_EQ(p.V(1).originX, 110.0f);
        EXPECT_EQ(p.S(1).visible, 0);
    }
}

TEST(SpriteEvaluate, PartVisibleByte)
{
    for (int32_t force : {0, 1}) {
        El e = Quad(1, 0x1F, 0, 0);
        e.part.visible = 0;
        e.part.drawFlags = 0x801;
        Played p(Layout({e}));
        ASSERT_EQ(p.player.Evaluate(force), 1);
        EXPECT_EQ(p.S(0).visible, force) << force;
        EXPECT_EQ(p.S(0).drawFlags, force ? 0x801 : 0) << force;
    }
}

TEST(SpriteEvaluate, StateSlotsFollowThePartOrder)
{
    // Node 0 shows part id 20, the second part; node 1 part id 10, the first.
    El a = Quad(20, 0x1E, 300, 0, -1, 1);
    El b = Quad(10, 0x1E, 100, 0);
    DblkScene s = Layout({a, b});
    std::swap(s.layouts[0].parts[0], s.layouts[0].parts[1]);
    Played p(s);
    ASSERT_EQ(p.player.Evaluate(0), 1);
    EXPECT_NEAR(p.S(0).corner[0].x, 68.0f, 1e-4f);
    EXPECT_NEAR(p.S(1).corner[0].x, 268.0f, 1e-4f);
    EXPECT_EQ(p.V(0).originX, 300.0f); // values by node
}

TEST(SpriteEvaluate, TracksIntoRecords)
{
    El e = Quad(1, 0x1F, 0, 0);
    e.part.texture = 1;
    e.part.cellRefs = {{2, 0}, {2, 1}};
    e.anim.tracks[kDblkCell].keys = {DblkIntKey(0, 1, kKeyStep)};
    HoldInt(&e, kDblkUser1, 42);
    Played p(Layout({e}));
    p.player.SetFrame(30);
    ASSERT_EQ(p.player.Evaluate(0), 1);
    EXPECT_EQ(p.S(0).texture, 1);
    EXPECT_EQ(p.S(0).cell.ua, 0.5f); // cell 1 of the 2 x 1 digits
    EXPECT_EQ(p.V(0).user[1], 42);
    EXPECT_EQ(p.V(0).user[0], 0);

    // A clip index at the count: nothing evaluated, nothing written.
    Played q(Layout({e}));
    q.player.SetClip(1);
    EXPECT_EQ(q.player.Evaluate(0), 0);
    EXPECT_EQ(q.S(0).present, 0);
    EXPECT_FALSE(q.player.EvaluateNode(SpriteScene_GetLayout(&q.data->scene, 0), 0, 0));
}

TEST(SpriteEvaluate, LinksThatAreNoTreeEndTheirLevel)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int32_t, int32_t>> links; // (child, sibling) per node
    } cases[] = {
        {"child loops to the root", {{1, -1}, {0, -1}}},
        {"sibling loops to itself", {{-1, 0}, {-1, -1}}},
        {"two parents share a child", {{2, 1}, {2, -1}, {-1, -1}}},
        {"constructed links of zero", {{0, 0}, {0, 0}}},
        {"links past the list", {{5, 9}, {-1, -1}}},
    };
    for (const Case& c : cases) {
        std::vector<El> els;
        for (size_t i = 0; i < c.links.size(); i++) {
            els.push_back(Quad(int32_t(i), 0x1F, 1, 0, c.links[i].first, c.links[i].second));
        }
        Played p(Layout(els));
        ASSERT_EQ(p.player.Evaluate(0), 1) << c.what;
        EXPECT_EQ(p.S(0).present, 1) << c.what;
    }
}

TEST(SpriteEvaluate, DeepChains)
{
    // Each node one step right of its parent: pushes past 32 levels are refused, so deeper
    // nodes take the transform of the 32nd saved level.
    for (int32_t depth : {40, 5000}) {
        std::vector<El> els;
        for (int32_t i = 0; i < depth; i++) {
            els.push_back(Quad(i, 0x1F, 1, 0, i + 1 < depth ? i + 1 : -1));
        }
        Played p(Layout(els));
        ASSERT_EQ(p.player.Evaluate(0), 1);
        EXPECT_EQ(p.V(0).originX, 1.0f);
        EXPECT_EQ(p.V(31).originX, 32.0f);
        EXPECT_EQ(p.V(32).originX, 33.0f);
        EXPECT_EQ(p.V(depth - 1).originX, 33.0f);
        EXPECT_EQ(p.S(depth - 1).present, 1);
    }
}

TEST(SpriteEvaluate, SlotsPastTheElementsAreSkipped)
{
    // One node showing the third of three parts: slot 2 lies past the single element.
    DblkScene s = Layout({Quad(1, 0x1F, 0, 0)});
    DblkPart extra = s.layouts[0].parts[0];
    extra.id = 2;
    s.layouts[0].parts.push_back(extra);
    extra.id = 3;
    s.layouts[0].parts.push_back(extra);
    s.layouts[0].nodes[0].part = 3;
    s.clips[0].anims[0].id = 1;
    Played p(s);
    ASSERT_EQ(p.player.GetElementCount(), 1);
    ASSERT_EQ(p.player.Evaluate(0), 1);
    EXPECT_EQ(p.S(0).present, 0);
    EXPECT_EQ(p.V(0).originX, 0.0f);
}

} // namespace
