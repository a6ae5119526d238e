// prim_test.cpp -- immediate primitives as queued: the record and its chunks, the settings each
// batch keeps, the mode setters' block, and what happens when the frame's areas run out
#include <gtest/gtest.h>

#include <vector>

#include "graphics/hybase.h"
#include "graphics/hyenv.h"
#include "graphics/hyframe.h"
#include "graphics/hyprim.h"
#include "graphics/hyprimnode.h"
#include "graphics/hytexture.h"
#include "graphicscore/jbstate.h"

namespace {

jbMatrix Identity()
{
    jbMatrix m;
    jbIdentityMatrix(&m);
    return m;
}

// Strip order, with an alpha that differs from every colour byte, so a changed byte order in the
// stored vertices is visible.
const HyPrimVertex kQuad[4] = {{0, 0, -5, 0, 0, 0x80FF0000u},
                               {8, 0, -5, 1, 0, 0x80FF0000u},
                               {0, 8, -5, 0, 1, 0x80FF0000u},
                               {8, 8, -5, 1, 1, 0x80FF0000u}};

// Tests built on this fixture render nothing. They queue primitives and then inspect the nodes,
// records and chunks in memory.
class PrimTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HyObjManagerCreate(nullptr);
        HyEnvInit();
        HyPrimInit();
        HyFrameSetup(m_frame, sizeof(m_frame));
        HyStreamSetup(m_stream, sizeof(m_stream));
        // The environment is a member, so it is constructed before SetUp runs and destroyed after
        // TearDown has finished.
        HySetCurrentEnv(&m_env);
    }
    void TearDown() override
    {
        HyPrimInit();
        HyFrameSetup(nullptr, 0);
        HyStreamSetup(nullptr, 0);
        HyEnvFinal();
        HyObjManagerDestroy();
    }
    // The record hangs on the queued node as its user data, with i counting nodes in queue order.
    // It lies in the frame area, so the pointer holds until that area is reset, and it is null for
    // a node whose HyPrimBegin failed.
    const HyPrimRecord* Record(int32_t i) const
    {
        return static_cast<const HyPrimRecord*>(m_env.GetPrimitive(i)->m_userData);
    }
    alignas(64) unsigned char m_frame[16 * 1024];
    // The small size matters: the test of full areas needs a batch of 200 vertices to overflow it.
    alignas(64) unsigned char m_stream[4 * 1024];
    HyEnv m_env{8};
    jbMatrix m_identity = Identity();
};

TEST_F(PrimTest, AnOpenedRecordTakesTheBlocksModesAndQueuesAnImmediateNode)
{
    m_env.GetAttr()->m_blendMode = 0xFC; // -4 sign-extended
    // 0x2B is 101 011 in binary: 5 in bits 3-5 and 3 in bits 0-2.
    m_env.GetAttr()->m_modeBits = 0x2B;  // wrap 5, filter 3
    ASSERT_EQ(HyPrimBegin(), 1);
    ASSERT_EQ(m_env.GetPrimitiveCount(), 1);
    const HyPrimNode* node = m_env.GetPrimitive(0);
    EXPECT_EQ(node->m_kind, 4);
    EXPECT_EQ(node->m_userData, HyPrimGetOpen());
    const HyPrimRecord* r = HyPrimGetOpen();
    EXPECT_EQ(r->closed, 0u);
    EXPECT_EQ(r->first, nullptr);
    EXPECT_EQ(r->settings.texture, nullptr);
    // -1 means that no stage count was set, as distinct from the 0 that HyPrimSetTexStage stores
    // for a count out of range.
    EXPECT_EQ(r->settings.stageCount, -1);
    EXPECT_EQ(r->settings.format, 25);
    EXPECT_EQ(r->settings.translucent, 0);
    EXPECT_EQ(r->settings.blendMode, -4);
    EXPECT_EQ(r->settings.wrapBits, 5);
    EXPECT_EQ(r->settings.filterKind, 3);
    EXPECT_EQ(r->shader.program, 0xFFFFFFFFu);
    EXPECT_EQ(r->shader.samplerLocation, -1);
    EXPECT_EQ(r->shader.intCount, 0);
    // An entry far into the array shows that the defaults are not filled in for the first slot
    // alone.
    EXPECT_EQ(r->shader.floatLocations[31], -1);
    EXPECT_EQ(r->shader.floatValues[0], -1.0f);

    EXPECT_EQ(HyPrimBegin(), 0) << "one open at a time";
    EXPECT_EQ(HyPrimGetOpen(), r) << "the first stays open";
    EXPECT_EQ(m_env.GetPrimitiveCount(), 1);
    ASSERT_EQ(HyPrimEnd(), 1);
    EXPECT_EQ(r->closed, 1u);
    EXPECT_EQ(HyPrimGetOpen(), nullptr);
    // With nothing open, setters and vertex calls return 0 instead of touching the record that was
    // just closed.
    for (int32_t rc : {HyPrimEnd(), HyPrimSetFormat(3, 0), HyPrimSetDrawMode(4), HyPrimSetTexStage(1),
                       HyPrimAddVertices(kQuad, 4, 4, &m_identity)}) {
        EXPECT_EQ(rc, 0) << "nothing open";
    }
}

TEST_F(PrimTest, EveryBatchKeepsTheSettingsItWasAddedWith)
{
    HyTexSetFile a, b; // no units: the record keeps null
    ASSERT_EQ(HyPrimBegin(), 1);
    HyPrimSetFormat(3, 1);
    HyPrimSetDrawMode(4);
    HyPrimShaderState state = HyPrimGetOpen()->shader;
    state.program = 77;
    state.floatCount = 1;
    state.floatValues[0] = 0.25f;
    ASSERT_EQ(HyPrimSetState(&state), 1);
    jbMatrix moved = m_identity;
    moved.m[12] = 3.0f;
    ASSERT_EQ(HyPrimAddVertices(kQuad, 4, 4, &moved), 1);
    // Setters change the open record, and adding vertices copies its current settings into the new
    // chunk. The first chunk therefore keeps format 3, mode 4 and program 77 whatever is set from
    // here on.
    HyPrimSetFormat(4, 0);
    HyPrimSetDrawMode(5);
    state.program = 78;
    HyPrimSetState(&state);
    const HyPrimVertexEx flat[3] = {{1, 2, 3, 0x11223344u}, {4, 5, 6, 0x55667788u}, {7, 8, 9, 0x99AABBCCu}};
    ASSERT_EQ(HyPrimAddVerticesEx(flat, 3, 3, &m_identity), 1);
    HyPrimEnd();

    const HyPrimChunk* c1 = Record(0)->first;
    ASSERT_NE(c1, nullptr);
    const HyPrimChunk* c2 = c1->next;
    ASSERT_NE(c2, nullptr);
    EXPECT_EQ(c2->next, nullptr);
    EXPECT_EQ(c1->settings.format, 3);
    EXPECT_EQ(c1->settings.translucent, 1);
    // The value given to HyPrimSetDrawMode is kept as the blend mode.
    EXPECT_EQ(c1->settings.blendMode, 4);
    EXPECT_EQ(c1->shader.program, 77u);
    EXPECT_EQ(c1->shader.floatValues[0], 0.25f);
    EXPECT_EQ(c1->matrix.m[12], 3.0f);
    EXPECT_EQ(c1->count, 4);
    EXPECT_EQ(c1->perPrimitive, 4);
    EXPECT_EQ(c2->settings.format, 4);
    EXPECT_EQ(c2->settings.blendMode, 5);
    EXPECT_EQ(c2->shader.program, 78u);
    EXPECT_EQ(c2->count, 3);

    // Colours are stored 0xRRGGBBAA: ARGB 0x80FF0000 keeps red on top and alpha at the bottom.
    const auto* lv = static_cast<const HyPrimLongVertex*>(c1->vertices);
    EXPECT_EQ(lv[0].colour, 0xFF000080u);
    EXPECT_EQ(lv[3].x, 8.0f);
    EXPECT_EQ(lv[3].z, -5.0f);
    EXPECT_EQ(lv[3].u, 1.0f);
    EXPECT_EQ(lv[3].v, 1.0f);
    // The chunk's vertex pointer is untyped, so the cast has to match the call that added the
    // batch: long vertices for HyPrimAddVertices, short ones for HyPrimAddVerticesEx.
    const auto* sv = static_cast<const HyPrimShortVertex*>(c2->vertices);
    // The word is rotated left by eight bits: 0x55667788 becomes 0x66778855, with alpha 0x55 moved
    // to the bottom.
    EXPECT_EQ(sv[1].colour, 0x66778855u);
    EXPECT_EQ(sv[2].z, 9.0f);
}

TEST_F(PrimTest, StagesTexturesAndTheirRanges)
{
    HyTexture empty;
    ASSERT_EQ(HyPrimBegin(), 1);
    struct Case {
        int32_t count, stages;
    };
    // Counts 0 to 7 are kept and others become 0, while the call still returns 1. 8 comes right
    // after 7, so the expected 0 also shows that the previous count is replaced rather than left
    // standing.
    for (const Case& c : {Case{3, 3}, Case{7, 7}, Case{8, 0}, Case{-1, 0}, Case{0, 0}}) {
        ASSERT_EQ(HyPrimSetTexStage(c.count), 1);
        EXPECT_EQ(HyPrimGetOpen()->settings.stageCount, c.stages) << c.count;
    }
    HyTexSetFile texture;
    EXPECT_EQ(HyPrimSetTextureStage(&texture, 8), 1) << "another stage stores nothing";
    EXPECT_EQ(HyPrimSetTextureStage(&texture, -1), 1);
    for (HyTexUnit* unit : HyPrimGetOpen()->settings.stageTextures) {
        EXPECT_EQ(unit, nullptr);
    }
    // The set is empty, so even index 0 is out of range.
    EXPECT_EQ(HyPrimSetTextureFromSet(&empty, 0), 0) << "index past the set's count";
    EXPECT_EQ(HyPrimSetTextureFromSet(nullptr, 0), 0);
    EXPECT_EQ(HyPrimSetState(nullptr), 0);
    HyPrimEnd();
}

TEST_F(PrimTest, ModeSettersReachOnlyTheirOwnPrimitivesBlock)
{
    // Both primitives open on the same current block: the second makes it private first.
    ASSERT_EQ(HyPrimBegin(), 1);
    HyPrimSetDrawMode(4);
    HyPrimSetModeBitsHi(3);
    HyPrimSetModeBitsLo(1);
    HyPrimEnd();
    ASSERT_EQ(HyPrimBegin(), 1);
    // The first primitive still holds the current block, so this setter has to write into a
    // separate copy. Without that the first would end up with blend mode 5.
    HyPrimSetDrawMode(5);
    HyPrimSetModeBitsLo(2);
    HyPrimEnd();
    const HyAttr* first = m_env.GetPrimitive(0)->m_pAttr;
    const HyAttr* second = m_env.GetPrimitive(1)->m_pAttr;
    ASSERT_NE(first, second);
    EXPECT_EQ(first->m_blendMode, 4);
    EXPECT_EQ(first->m_modeBits, 0x19) << "wrap 3 in bits 3-5, filter 1 in bits 0-2";
    EXPECT_EQ(second->m_blendMode, 5);
    // 0x1A is 3 * 8 + 2: wrap 3 is carried over from the first primitive's block, and only the
    // filter bits were set anew.
    EXPECT_EQ(second->m_modeBits, 0x1A) << "it started from the first's block";
    EXPECT_EQ(m_env.GetAttr(), second) << "the setters wrote into the current block in place";
}

TEST_F(PrimTest, FullAreasLeaveNothingOpenOrAnEmptyChunkThatIsReused)
{
    // The stream holds 4096 bytes: a batch of 200 long vertices does not fit.
    std::vector<HyPrimVertex> many(200, kQuad[0]);
    ASSERT_EQ(HyPrimBegin(), 1);
    HyPrimSetFormat(3, 0);
    // With five floats and a 32-bit colour, a vertex takes 24 bytes, so 200 need 4800. The chunk
    // is linked to the record before the vertices find room, which is why an empty one remains.
    EXPECT_EQ(HyPrimAddVertices(many.data(), 200, 4, &m_identity), 0);
    const HyPrimChunk* c = HyPrimGetOpen()->first;
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->vertices, nullptr);
    EXPECT_EQ(c->count, 0);
    EXPECT_EQ(c->perPrimitive, 0);
    // Four vertices need 96 bytes and fit, so the failed batch has not used up the stream.
    ASSERT_EQ(HyPrimAddVertices(kQuad, 4, 4, &m_identity), 1);
    EXPECT_EQ(HyPrimGetOpen()->first, c) << "the empty chunk takes the next batch";
    EXPECT_EQ(c->count, 4);
    EXPECT_NE(c->vertices, nullptr);
    EXPECT_EQ(c->next, nullptr);
    HyPrimEnd();

    // The per-frame buffer runs out: no record, nothing open, no callback on the node.
    m_env.EndFrame();
    // Takes blocks until less than 64 bytes can be had. A record needs more, as its shader state
    // alone holds 32 float locations.
    while (HyFrameAlloc(64) != nullptr) {
    }
    EXPECT_EQ(HyPrimBegin(), 0);
    EXPECT_EQ(HyPrimGetOpen(), nullptr);
    EXPECT_EQ(HyPrimEnd(), 0);
    // The node is queued although HyPrimBegin failed. Its null callback and user data mark it as
    // having nothing to draw.
    ASSERT_EQ(m_env.GetPrimitiveCount(), 1);
    EXPECT_EQ(m_env.GetPrimitive(0)->m_drawCallback, nullptr);
    EXPECT_EQ(m_env.GetPrimitive(0)->m_userData, nullptr);
}

TEST_F(PrimTest, AnEnvironmentGoingAwayClosesNothingButLeavesNothingOpen)
{
    {
        // The inner scope destroys this environment while its primitive is still open, which must
        // also clear the module's open record.
        HyEnv other(2);
        HySetCurrentEnv(&other);
        ASSERT_EQ(HyPrimBegin(), 1);
    }
    EXPECT_EQ(HyPrimGetOpen(), nullptr);
    EXPECT_EQ(HyPrimEnd(), 0);
    // The current environment has just been destroyed, so another has to be made current before
    // the next primitive begins.
    HySetCurrentEnv(&m_env);
    EXPECT_EQ(HyPrimBegin(), 1) << "a new primitive opens";
    HyPrimEnd();
}

TEST_F(PrimTest, TheTraceFollowsTheCallsOnlyWhenSwitchedOn)
{
    ASSERT_EQ(HyPrimBegin(), 1);
    HyPrimAddVertices(kQuad, 4, 4, &m_identity);
    HyPrimEnd();
    EXPECT_TRUE(m_env.m_prims.empty());
    HyPrimSetTrace(1);
    m_env.GetAttr()->m_priority = 12;
    ASSERT_EQ(HyPrimBegin(), 1);
    HyPrimSetFormat(3, 1);
    HyPrimSetDrawMode(4);
    HyPrimAddVertices(kQuad, 4, 4, &m_identity);
    HyPrimEnd();
    // The switch is not part of the environment, so it is turned off again before other tests run.
    HyPrimSetTrace(0);
    // Two primitives were queued but one was traced, so an index into m_prims is not an index into
    // the queue.
    ASSERT_EQ(m_env.m_prims.size(), 1u);
    const HyPrimTrace& t = m_env.m_prims[0];
    EXPECT_EQ(t.closed, 1);
    EXPECT_EQ(t.attr.m_priority, 12);
    EXPECT_EQ(t.format, 3);
    ASSERT_EQ(t.batches.size(), 1u);
    EXPECT_EQ(t.batches[0].drawMode, 4);
    EXPECT_EQ(t.batches[0].vertices[0].colour, 0x80FF0000u) << "as the caller gave it";
}

// Whatever drew before, a chunk draws with the cached fog and lights sent again (a format that
// draws nothing too); one without vertices does not touch them.
TEST(PrimChunkTest, AChunkSendsTheCachedDrawStateFirst)
{
    const jbMatrix identity = Identity();
    HyPrimVertex vertices[4] = {};
    HyPrimChunk chunk = {};
    chunk.count = 4;
    chunk.perPrimitive = 4;
    // A format that draws nothing, which leaves the fog state as the visible effect of the call.
    chunk.settings.format = 99;
    jbResetStateCache();
    jbEnableFogState();
    for (void* v : {static_cast<void*>(nullptr), static_cast<void*>(vertices)}) {
        // Turns fog off while the cached state still has it enabled. A chunk with vertices sends
        // the cache again and brings it back to 1; the null case leaves it at 0.
        jbSetFogEnabled(0);
        chunk.vertices = v;
        HyPrimDrawChunk(&chunk, &identity);
        EXPECT_EQ(jbGetFogEnabled(), v != nullptr ? 1 : 0);
    }
    // This state is global, so the cache is reset and fog switched off for whatever runs next.
    jbResetStateCache();
    jbSetFogEnabled(0);
}

} // namespace
