// animdraw_test.cpp -- the draw-state cache on a recording backend: what reaches the graphics core's
// set-ups for texture, blend, mode, flags, fog, invalidation and reset
#include "anim/draw/animdraw.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim/objects/animtexture.h"
#include "graphicscore/jbmesh.h"

namespace {

// The log of backend calls in the order they arrive. It lives outside the fixture because the
// backend's entries are plain function pointers, so the lambdas below cannot capture a test
// object.
std::vector<std::string> g_calls;
// Reached through getFog and setFog, which log nothing themselves; the two draw set-ups append its
// value to their entries, showing the fog in force at that moment.
int32_t g_fog = 1;
int32_t g_blendMode = 1; // the graphics core's, as the recorder keeps it

// Arguments left out print as zero, so S("blend", 1) gives "blend(1,0,0,0)". Recorder and
// expectations both build their text here and therefore compare exactly.
std::string S(const char* name, int a = 0, int b = 0, int c = 0, int d = 0)
{
    return std::string(name) + "(" + std::to_string(a) + "," + std::to_string(b) + "," + std::to_string(c) + "," +
           std::to_string(d) + ")";
}

// The list last handed to setDrawTexture, kept apart because the logged text holds only the index.
const jbTexList* g_list = nullptr;

// Initialised by position: the lambdas must follow the field order of AnimDrawBackend. Several
// fields share a signature, so two swapped entries would still compile.
const AnimDrawBackend kRecorder = {
    [](int32_t mode) {
        // Stored so that getBlendMode answers with what was last set, as Begin's fog choice
        // depends on it.
        g_blendMode = mode;
        g_calls.push_back(S("blend", mode));
    },
    [](const jbTexList* list, int32_t index) {
        g_list = list;
        g_calls.push_back(S("texture", index));
    },
    [](int32_t a, int32_t b, int32_t c, int32_t d) { g_calls.push_back(S("env", a, b, c, d)); },
    [](const float*, const float*, float) { g_calls.push_back("material"); },
    [](int32_t a, int32_t b, int32_t c, int32_t d) {
        g_calls.push_back(S("primitive", a, b, c, d) + " fog " + std::to_string(g_fog));
    },
    [](int32_t a, int32_t b) { g_calls.push_back(S("simple", a, b) + " fog " + std::to_string(g_fog)); },
    []() { return g_fog; },
    [](int32_t on) { g_fog = on; },
    [](int32_t on) { g_calls.push_back(S("depthMask", on)); },
    [](int32_t r, int32_t gr, int32_t b, int32_t a) { g_calls.push_back(S("colorMask", r, gr, b, a)); },
    [](int32_t on) { g_calls.push_back(S("depthTest", on)); },
    []() { return g_blendMode; },
};

class AnimDrawCacheTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AnimDraw_ResetState();
        AnimDraw_SetBackend(&kRecorder);
        // Cleared after the reset and the installation, so that nothing they might log counts
        // towards a test.
        g_calls.clear();
        g_fog = 1;
        g_blendMode = 1;
        m_set.m_tag = ANIM_TAG_TEX; // a loaded texture set of three entries
        jbInitTexList(&m_set.m_pList, 3, m_listBlock);
    }
    void TearDown() override
    {
        // The list was set up over m_listBlock, the fixture's own storage, so the set lets go of
        // it before its destructor runs.
        m_set.m_pList = nullptr;
        AnimDraw_SetBackend(nullptr);
        AnimDraw_ResetState();
    }
    // Hands over the log and leaves it empty, so each expectation sees only the calls made since
    // the previous Take.
    std::vector<std::string> Take()
    {
        std::vector<std::string> c;
        c.swap(g_calls);
        return c;
    }
    alignas(8) uint8_t m_listBlock[3 * 16 + 8] = {};
    CAnimTextureSet m_set;
};

using Calls = std::vector<std::string>;

TEST_F(AnimDrawCacheTest, TextureSelectionOnlyOnChangeAndOutsideIndicesTakeEntryZero)
{
    AnimDraw_SetTexture(&m_set, 1);
    EXPECT_EQ(Take(), (Calls{S("texture", 1), S("env", 0, 0, 0, 0)}));
    EXPECT_EQ(g_list, m_set.m_pList);
    AnimDraw_SetTexture(&m_set, 1);
    EXPECT_EQ(Take(), Calls{});
    AnimDraw_SetTexture(&m_set, 2); // only the index changes: selected again
    EXPECT_EQ(Take(), (Calls{S("texture", 2), S("env", 0, 0, 0, 0)}));
    AnimDraw_SetTexture(&m_set, 7);
    EXPECT_EQ(Take(), (Calls{S("texture", 0), S("env", 0, 0, 0, 0)}));
    // Both 7 and -1 end at entry 0, yet the texture is selected again: the change is judged by the
    // index asked for, not by the entry it resolves to.
    AnimDraw_SetTexture(&m_set, -1);
    EXPECT_EQ(Take(), (Calls{S("texture", 0), S("env", 0, 0, 0, 0)}));
    CAnimTextureSet unloaded; // tagged "SPEB": no list is read from it
    AnimDraw_SetTexture(&unloaded, 0);
    EXPECT_EQ(Take(), Calls{});
    // The owner is remembered even though no texture was selected for it.
    EXPECT_EQ(AnimDraw_GetState().owner, &unloaded);
}

// The rows run in order on one cache, so the second 3 is silent because the first has already set
// that type.
TEST_F(AnimDrawCacheTest, OnlyBlendTypesThreeFourFiveSetABlendMode)
{
    const struct {
        int32_t type;
        Calls want;
    } cases[] = {
        {4, {S("blend", 0)}}, {5, {S("blend", 2)}}, {3, {S("blend", 1)}}, {3, {}}, {0, {}}, {1, {}}, {2, {}}, {6, {}}};
    for (const auto& c : cases) {
        AnimDraw_SetBlendType(c.type);
        EXPECT_EQ(Take(), c.want) << c.type;
        EXPECT_EQ(AnimDraw_GetState().blendType, c.type);
    }
}

TEST_F(AnimDrawCacheTest, ModeSetUpsFlagsBracketAndFog)
{
    const struct {
        int32_t mode;
        int32_t blendType;
        Calls want; // what Begin applies (fog as the set-up sees it)
    } cases[] = {
        {0, 3, {"material", S("primitive", 4, 1, 0, 0) + " fog 1"}},
        {0, 4, {"material", S("primitive", 4, 1, 0, 0) + " fog 0"}}, // additive: no fog
        {10, 4, {"material", S("primitive", 3, 1, 1, 0) + " fog 0"}},
        {2, 3, {S("simple", 2, 1) + " fog 0"}},
        {6, 3, {S("simple", 1, 1) + " fog 0"}},
        {5, 3, {}},
    };
    for (const auto& c : cases) {
        AnimDraw_SetMode(c.mode);
        AnimDraw_SetBlendType(c.blendType);
        // Drops what the two setters logged, leaving only Begin's own calls to compare.
        Take();
        AnimDraw_Begin(0);
        EXPECT_EQ(Take(), c.want) << c.mode;
        EXPECT_EQ(g_fog, 1) << "the switch reads as before after Begin";
        AnimDraw_End();
        // End forgets the mode, so a caller has to set it again before each Begin that needs a
        // set-up.
        EXPECT_EQ(AnimDraw_GetState().mode, ANIMDRAW_MODE_NONE);
        Take();
    }
    // Another drawer left the graphics core additive: mode 0 draws without fog although the
    // cache's own blend type is the normal one.
    AnimDraw_SetMode(0);
    AnimDraw_SetBlendType(3);
    // Written directly, bypassing the cache, whose blend type stays 3. The set-up is still asked
    // for blend 1, but the fog follows the core's mode.
    g_blendMode = 0;
    Take();
    AnimDraw_Begin(0);
    EXPECT_EQ(Take(), (Calls{"material", S("primitive", 4, 1, 0, 0) + " fog 0"}));
    AnimDraw_End();
    Take();
    AnimDraw_SetMode(5);
    // 0x54 is 0x40 + 0x10 + 0x04, so all three draw flags are on and End has three switches to
    // restore.
    AnimDraw_Begin(0x54);
    EXPECT_EQ(Take(), (Calls{S("depthMask", 0), S("colorMask", 1, 1, 1, 0), S("depthTest", 0)}));
    AnimDraw_End();
    EXPECT_EQ(Take(), (Calls{S("depthMask", 1), S("colorMask", 1, 1, 1, 1), S("depthTest", 1)}));
    // With no flags and the mode already dropped by the last End, neither call has anything to
    // apply or restore.
    AnimDraw_Begin(0);
    AnimDraw_End();
    EXPECT_EQ(Take(), Calls{});
}

TEST_F(AnimDrawCacheTest, InvalidateReselectsAndResetForgets)
{
    AnimDraw_SetMode(5);
    AnimDraw_SetBlendType(4);
    AnimDraw_SetTexture(&m_set, 2);
    AnimDraw_Begin(0);
    AnimDraw_End();
    Take();
    AnimDraw_Invalidate(); // another drawer changed GL state
    // Same owner and index, so this stays silent even after the invalidation; the reselection
    // waits for Begin, which puts blend and texture back before the flag switches.
    AnimDraw_SetTexture(&m_set, 2);
    EXPECT_EQ(Take(), Calls{});
    AnimDraw_Begin(0x10);
    EXPECT_EQ(Take(), (Calls{S("blend", 0), S("texture", 2), S("env", 0, 0, 0, 0), S("depthMask", 0)}));
    EXPECT_EQ(AnimDraw_GetState().invalidated, 0u);
    EXPECT_EQ(AnimDraw_GetState().flags, 0x10u);
    AnimDraw_End();
    Take();

    AnimDraw_Reset();
    const AnimDrawState& s = AnimDraw_GetState();
    EXPECT_EQ(s.owner, nullptr);
    EXPECT_EQ(s.index, -1);
    EXPECT_EQ(s.blendType, 0);
    // Type 4 and entry 2 were current before the reset and would otherwise be skipped as
    // unchanged.
    AnimDraw_SetBlendType(4); // the next module draw sets its blend mode and texture again
    AnimDraw_SetTexture(&m_set, 2);
    EXPECT_EQ(Take(), (Calls{S("blend", 0), S("texture", 2), S("env", 0, 0, 0, 0)}));
}

TEST(AnimDrawScreenTest, PixelsMapOntoTheRayAtDepthMinusOne)
{
    // glFrustum(-1, 1, -1, 1, 1, 10) in column-major storage.
    AnimMatrix p = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, -11.0f / 9, -1, 0, 0, -20.0f / 9, 0}};
    AnimVec v;
    AnimDraw_ScreenToView(&v, 0, 0, 32, 32, &p); // top left
    EXPECT_FLOAT_EQ(v.x, -1.0f);
    EXPECT_FLOAT_EQ(v.y, 1.0f);
    EXPECT_FLOAT_EQ(v.z, -1.0f);
    // x is 2 * 24 / 32 - 1 = 0.5 and y is 1 - 2 * 16 / 32 = 0. The frustum spans -1 to 1 at depth
    // -1, so these are already view coordinates.
    AnimDraw_ScreenToView(&v, 24, 16, 32, 32, &p);
    EXPECT_FLOAT_EQ(v.x, 0.5f);
    EXPECT_FLOAT_EQ(v.y, 0.0f);
}

} // namespace
