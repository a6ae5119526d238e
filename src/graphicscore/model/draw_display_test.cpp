// draw_display_test.cpp -- mesh binding (client arrays and buffer objects), primitive sets and the
// model draw loops, drawing small models made here and reading the pixels back
#include "graphicscore/internal/gl.h"
#include "graphicscore/jbmaterial.h"
#include "graphicscore/jbmesh.h"
#include "graphicscore/jbshader.h"
#include "graphicscore/testkit/expect_testing.h"
#include "graphicscore/testkit/glenv_testing.h"
#include "graphicscore/testkit/model_testing.h"

#include <array>
#include <cstdlib>
#include <vector>

namespace {

using jbimpl::Gl;
using jbtest::DrawModel;
using jbtest::GlCallRecorder;
using jbtest::ReadPixel;
using jbtest::Rgba;

const float kRed[4] = {1, 0, 0, 1};
const float kGreen[4] = {0, 1, 0, 1};
const float kBlue[4] = {0, 0, 1, 1};
// Each colour component is 0 or 1, so the pixels read back can be compared exactly.
const Rgba kRedPx = {255, 0, 0, 255}, kGreenPx = {0, 255, 0, 255}, kBluePx = {0, 0, 255, 255};
const Rgba kBlackPx = {0, 0, 0, 255};

// The tests treat the target as 32 pixels wide, so x from -1 to 0 covers columns 0 to 15. Columns
// 8 and 24 lie well inside the left and right halves, away from the shared edge.
constexpr int kLeft = 8, kRight = 24, kMid = 16;

// Records the hook calls of a loop, then applies the default hook unless told otherwise.
struct HookLog {
    std::vector<int> groups, entries;
    int repeats = 0; // calls that ask to be called again
    // What the hook returns; with 0 it also leaves the material unapplied.
    int result = 1;
};
// The hook receives only the draw context, so the log of the running test is reached through this
// pointer. SetUp points it at the fixture's member.
HookLog* g_hookLog;

int RecordingHook(jbDrawContext* ctx)
{
    g_hookLog->groups.push_back(ctx->groupIndex);
    g_hookLog->entries.push_back(ctx->entryIndex);
    // The flag is set from the count before it is reduced: repeats = 2 gives flags 1, 1, 0, which
    // makes three calls for the entry.
    ctx->repeatFlag = g_hookLog->repeats > 0 ? 1 : 0;
    if (g_hookLog->repeats > 0) {
        --g_hookLog->repeats;
    }
    // Changes the context on purpose, so that a test can see whether the next entry starts with a
    // new one.
    ++ctx->passNumber;
    if (g_hookLog->result) {
        jbApplyMaterial(ctx);
    }
    return g_hookLog->result;
}

class DrawTest : public jbtest::GlTest {
protected:
    void SetUp() override
    {
        // The base class goes first, since the shader table is set up on top of what it provides.
        GlTest::SetUp();
        jbShaderProfile p;
        jbDefaultShaderProfile(&p);
        jbInitShaderTable(&p, nullptr, 0);
        g_hookLog = &hooks;
    }
    // The hook is global and writes into this fixture's log, so it must not stay installed for the
    // next test.
    void TearDown() override { jbSetMaterialHook(nullptr); }

    // Two quads side by side (red left, green right) in one group.
    jbModel* TwoQuads(uint32_t groupFlags = 0x101)
    {
        // The index returned for a quad serves both as its mesh and as its primitive set, which is
        // why AddEntry gets it twice.
        const int red = t.AddQuad(-1, -1, 0, 1, kRed), green = t.AddQuad(0, -1, 1, 1, kGreen);
        const int m = t.AddPlainMaterial();
        const int g = t.AddGroup(groupFlags);
        t.AddEntry(g, 0, 0, m, red, red);
        t.AddEntry(g, 0, 0, m, green, green);
        return t.Build(1, 1);
    }
    static jbMatrix Identity()
    {
        jbMatrix m;
        jbIdentityMatrix(&m);
        return m;
    }
    void Clear()
    {
        glClear(GL_COLOR_BUFFER_BIT);
        // Resets the result to 1 and the repeats to 0 as well as emptying the log; an installed
        // hook stays installed.
        hooks = HookLog{};
    }
    void Hook() { jbSetMaterialHook(RecordingHook); }

    DrawModel t;
    HookLog hooks;
};

// ---- meshes and primitive sets ----

TEST_F(DrawTest, ClientArraysAndBufferObjectsDrawTheSamePixels)
{
    jbModel* model = TwoQuads();
    ASSERT_EQ(jbCheckModel(model), 0);
    const jbMatrix id = Identity();
    // Draws from client memory first, which gives the reference for the buffer objects below.
    jbDrawModelMeshesStatic(model, &id, nullptr, 0x101, 0, 0);
    EXPECT_EQ(ReadPixel(kLeft, kMid), kRedPx);
    EXPECT_EQ(ReadPixel(kRight, kMid), kGreenPx);

    // Upload both quads: streams and lists become offsets into their buffers.
    GLuint buffers[4];
    // Quad q uses buffers[2 * q] for its vertices and buffers[2 * q + 1] for its indices.
    glGenBuffers(4, buffers);
    for (int q = 0; q < 2; ++q) {
        jbtest::QuadMesh& quad = t.quads[static_cast<size_t>(q)];
        Gl().glBindBuffer(GL_ARRAY_BUFFER, buffers[2 * q]);
        glBufferData(GL_ARRAY_BUFFER, sizeof quad.data, quad.data, GL_STATIC_DRAW);
        Gl().glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[2 * q + 1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof quad.indices, quad.indices, GL_STATIC_DRAW);
        quad.mesh.arrayBuffer = buffers[2 * q];
        quad.streams[0].offset = 0;
        // The colours follow four positions of three floats, so they start at byte 48.
        quad.streams[1].offset = 12 * sizeof(float);
        quad.set.elementBuffer = buffers[2 * q + 1];
        quad.offsets[0] = 0;
        // With the client pointers gone, a draw that ignored the buffers could not find the old
        // data. The sizes stay, because the model check measures streams and lists against them.
        quad.mesh.data = nullptr;
        quad.set.indexData = nullptr;
        // The kind has to change together with the buffer names; jbCheckModel refuses a mesh or
        // set where the two disagree.
        t.meshEntries[static_cast<size_t>(q)].kind = kJbEntryMesh | kJbEntryMeshInBuffer;
        t.setEntries[static_cast<size_t>(q)].kind = kJbEntryPrimSet | kJbEntryPrimSetInBuffer;
    }
    // Starting with nothing bound shows that the draw binds the buffers it needs.
    Gl().glBindBuffer(GL_ARRAY_BUFFER, 0);
    Gl().glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    EXPECT_EQ(jbCheckModel(model), 0);
    glClear(GL_COLOR_BUFFER_BIT);
    jbDrawModelMeshesStatic(model, &id, nullptr, 0x101, 0, 0);
    EXPECT_EQ(ReadPixel(kLeft, kMid), kRedPx);
    EXPECT_EQ(ReadPixel(kRight, kMid), kGreenPx);
    GLint bound = 0;
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &bound);
    EXPECT_EQ(bound, static_cast<GLint>(buffers[2])) << "the last mesh's buffer stays bound";

    // An index past the vertices inside the element buffer is found before use.
    const uint16_t bad[6] = {0, 1, 2, 0, 2, 9};
    // buffers[3] holds the green quad's indices. The new list ends in 9, past the four vertices,
    // and the check can see it only by mapping the buffer.
    Gl().glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[3]);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, sizeof bad, bad);
    jbtest::MessageCapture log;
    EXPECT_EQ(jbCheckModel(model), -1);
    EXPECT_TRUE(log.Contains("indexes past its mesh's vertices"));
    glDeleteBuffers(4, buffers);
}

TEST_F(DrawTest, BindingRules)
{
    // Called only to fill t.quads; the model it returns is not needed here.
    TwoQuads();
    jbtest::QuadMesh& q = t.quads[0];
    const jbMeshEntry entry = {kJbEntryMesh, &q.mesh};

    // A debug colour mode leaves the colour array off although the mesh has colours.
    jbBindMesh(&entry, 0x1000, 0);
    EXPECT_FALSE(glIsEnabled(GL_COLOR_ARRAY));
    EXPECT_TRUE(glIsEnabled(GL_VERTEX_ARRAY));
    // The same entry without the mode bits turns the array back on, so the flag and not the mesh
    // made the difference.
    jbBindMesh(&entry, 0, 0);
    EXPECT_TRUE(glIsEnabled(GL_COLOR_ARRAY));

    // No position stream: the default vertex pointer.
    jbVertexStream colorOnly[1] = {q.streams[1]};
    // A copy of the quad's record, so that flags and streams can change without touching the
    // model.
    jbMesh noPosition = q.mesh;
    noPosition.flags = kJbStreamColor | kJbMeshConstantFrame | kJbMeshTangentNegX;
    noPosition.streams = colorOnly;
    noPosition.streamCount = 1;
    const jbMeshEntry noPosEntry = {kJbEntryMesh, &noPosition};
    jbBindMeshPlain(&noPosEntry, 0, 0x2);
    GLint size = 0, type = 0, stride = -1;
    // The query variables start with values other than the expected ones, so each query has to
    // write its result for the test to pass; the pointer starts non-null for the same reason.
    GLvoid* pointer = &size;
    glGetIntegerv(GL_VERTEX_ARRAY_SIZE, &size);
    glGetIntegerv(GL_VERTEX_ARRAY_TYPE, &type);
    glGetIntegerv(GL_VERTEX_ARRAY_STRIDE, &stride);
    glGetPointerv(GL_VERTEX_ARRAY_POINTER, &pointer);
    EXPECT_EQ(size, 3);
    EXPECT_EQ(type, GL_FLOAT);
    EXPECT_EQ(stride, 0);
    EXPECT_EQ(pointer, nullptr);
    EXPECT_FALSE(glIsEnabled(GL_VERTEX_ARRAY));

    // The constant tangent frame.
    float v[4];
    glGetVertexAttribfv(kJbAttribTangent, GL_CURRENT_VERTEX_ATTRIB, v);
    // kJbMeshTangentNegX sets the tangent to -X; the binormal is +Y and the normal +Z.
    EXPECT_EQ(v[0], -1.0f);
    glGetVertexAttribfv(kJbAttribBinormal, GL_CURRENT_VERTEX_ATTRIB, v);
    EXPECT_EQ(v[1], 1.0f);
    glGetFloatv(GL_CURRENT_NORMAL, v);
    EXPECT_EQ(v[2], 1.0f);
    // The entry points at this record, so the change takes effect at the next bind. Clearing the
    // bit must bring the tangent back to +X.
    noPosition.flags &= ~kJbMeshTangentNegX;
    jbBindMeshPlain(&noPosEntry, 0, 0);
    glGetVertexAttribfv(kJbAttribTangent, GL_CURRENT_VERTEX_ATTRIB, v);
    EXPECT_EQ(v[0], 1.0f);

    // Blend weights and indices: only jbBindMesh, only on the shader skinning path.
    uint8_t blendData[8] = {};
    jbVertexStream blendStreams[3] = {
        q.streams[0], {kJbStreamWeights, 1, GL_UNSIGNED_BYTE, 1, 0}, {kJbStreamIndices, 2, GL_UNSIGNED_BYTE, 2, 0}};
    // These streams lie in client memory, so their offset fields hold addresses. Nothing is drawn
    // here, and the contents of blendData do not matter.
    blendStreams[1].offset = jbtest::QuadMesh::Address(blendData);
    blendStreams[2].offset = jbtest::QuadMesh::Address(blendData);
    jbMesh skinned = q.mesh;
    skinned.flags = kJbStreamPosition | kJbStreamWeights | kJbStreamIndices;
    skinned.streams = blendStreams;
    skinned.streamCount = 3;
    const jbMeshEntry skinnedEntry = {kJbEntryMesh, &skinned};
    auto enabled = [](int attrib) {
        GLint on = 0;
        glGetVertexAttribiv(attrib, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &on);
        return on != 0;
    };
    // Three binds vary one condition at a time: the plain form with 0x2, the full form without it,
    // then the full form with it. Only the last may enable the blend arrays.
    jbBindMeshPlain(&skinnedEntry, 0, 0x2);
    EXPECT_FALSE(enabled(kJbAttribWeight));
    jbBindMesh(&skinnedEntry, 0, 0);
    EXPECT_FALSE(enabled(kJbAttribMtxIdx));
    jbBindMesh(&skinnedEntry, 0, 0x2);
    EXPECT_TRUE(enabled(kJbAttribWeight));
    EXPECT_TRUE(enabled(kJbAttribMtxIdx));
    GLint comps = 0;
    glGetVertexAttribiv(kJbAttribMtxIdx, GL_VERTEX_ATTRIB_ARRAY_SIZE, &comps);
    // The component count comes from the stream record, which gives two indices per vertex.
    EXPECT_EQ(comps, 2);
    // Binding with the plain form afterwards has to switch the arrays off again, so that they do
    // not leak into the next mesh.
    jbBindMeshPlain(&skinnedEntry, 0, 0x2);
    EXPECT_FALSE(enabled(kJbAttribMtxIdx));
}

TEST_F(DrawTest, ListCountsChooseTheDrawCall)
{
    TwoQuads();
    jbtest::QuadMesh& q = t.quads[0];
    const jbMeshEntry mesh = {kJbEntryMesh, &q.mesh};
    const jbPrimSetEntry set = {kJbEntryPrimSet, &q.set};
    jbBindMeshPlain(&mesh, 0, 0);
    // A single list goes through glDrawElements; none or several go through glMultiDrawElements,
    // which draws nothing for zero lists.
    for (int lists : {1, 0, 2}) {
        int32_t counts[2] = {3, 3};
        // The quad's six indices are split into two lists of one triangle each, the second
        // starting at index 3.
        uint32_t offsets[2] = {jbtest::QuadMesh::Address(q.indices), jbtest::QuadMesh::Address(q.indices + 3)};
        q.set.counts = counts;
        q.set.offsets = offsets;
        q.set.listCount = lists;
        glClear(GL_COLOR_BUFFER_BIT);
        GlCallRecorder rec;
        jbDrawPrimSet(&set, 0, 0);
        EXPECT_EQ(rec.Count("glDrawElements"), lists == 1 ? 1 : 0) << lists;
        EXPECT_EQ(rec.Count("glMultiDrawElements"), lists == 1 ? 0 : 1) << lists;
        EXPECT_EQ(ReadPixel(kLeft, kMid) == kRedPx, lists > 0) << lists;
        if (lists == 1) {
            EXPECT_EQ(ReadPixel(2, 28), kBlackPx) << "the second triangle is not drawn";
        }
    }
}

TEST_F(DrawTest, PerListColoursAlternateAndRepeat)
{
    // Four points in two lists of two; pixel centres of row 16 at columns 4, 12, 20 and 28.
    float positions[12];
    for (int i = 0; i < 4; ++i) {
        // Reverses the viewport mapping for a width of 32: i = 1 gives 12.5 / 16 - 1 = -0.21875,
        // the centre of column 12.
        positions[3 * i] = (8.0f * static_cast<float>(i) + 4.5f) / 16.0f - 1.0f;
        positions[3 * i + 1] = 16.5f / 16.0f - 1.0f;
        positions[3 * i + 2] = 0;
    }
    jbVertexStream stream = {kJbStreamPosition, 3, GL_FLOAT, 12, jbtest::QuadMesh::Address(positions)};
    jbMesh mesh = {};
    mesh.flags = kJbStreamPosition;
    mesh.vertexCount = 4;
    mesh.streamCount = 1;
    mesh.streams = &stream;
    uint16_t indices[4] = {0, 1, 2, 3};
    int32_t counts[2] = {2, 2};
    uint32_t offsets[2] = {jbtest::QuadMesh::Address(indices), jbtest::QuadMesh::Address(indices + 2)};
    // Two lists of two indices each; the size of 8 is four 16-bit indices, and the element buffer
    // of 0 means client memory.
    jbPrimSet set = {GL_POINTS, counts, GL_UNSIGNED_SHORT, offsets, 2, 8, indices, 0};
    const jbMeshEntry me = {kJbEntryMesh, &mesh};
    const jbPrimSetEntry pe = {kJbEntryPrimSet, &set};
    jbDrawContext* ctx = jbGetDrawContext();
    // The per-list colours are seeded from these indices, so they are set by hand because no draw
    // loop runs here. The seed below uses the same 3 and 1.
    ctx->entryIndex = 3;
    ctx->groupIndex = 1;
    jbBindMeshPlain(&me, 0x3000, 0);
    jbDrawPrimSet(&pe, 0x3000, 0);
    // Records where the random sequence stands after the draw, for the comparison at the end.
    const int afterDraw = std::rand();

    auto pixel = [](float c) { return static_cast<int>(c * 255.0f + 0.5f); };
    for (int k = 0; k < 2; ++k) {
        // Repeats the seeding of the drawing code. Before the final multiplication the sum is 22
        // for list 0 and 10029 for list 1; the unsigned product may wrap.
        std::srand((static_cast<uint32_t>(k) * 10007u + 3u * 7u + 1u) * 0x3AD3C18Fu);
        for (int i = 0; i < 3; ++i) {
            std::rand(); // the current colour of jbDebugColorFromInt3
        }
        float c[2][3];
        // The order of the rand calls is part of the result: red, green and blue of the first
        // colour, then those of the second.
        for (auto& colour : c) {
            for (float& ch : colour) {
                ch = static_cast<float>(std::rand()) * 4.656613e-10f;
            }
        }
        // The points of a list take its two colours in turn. Point i of list k lies in column 8 *
        // (2 * k + i) + 4, so list 1 starts at column 20.
        for (int i = 0; i < 2; ++i) {
            const Rgba got = ReadPixel(8 * (2 * k + i) + 4, 16);
            const Rgba want = {pixel(c[i][0]), pixel(c[i][1]), pixel(c[i][2]), 255};
            EXPECT_LE(jbtest::ColorDistance(got, want), 1) << "list " << k << " point " << i << " " << got;
        }
    }
    // The loop above has reseeded the generator in the meantime, so the next value can match only
    // if the draw seeds it again itself.
    jbDrawPrimSet(&pe, 0x3000, 0);
    EXPECT_EQ(std::rand(), afterDraw) << "the same colours every frame";
}

// ---- draw loops ----

TEST_F(DrawTest, NothingIsDrawnOrChangedWithTheNoDrawFlag)
{
    jbModel* model = TwoQuads();
    const jbMatrix id = Identity();
    GlCallRecorder rec;
    // All four loops are called with a mask that would select the group, so an empty record is due
    // to the flag alone.
    jbDrawModelMeshes(model, &id, nullptr, kJbGroupMaskAll, kJbDrawNothing, 0);
    jbDrawModelMeshesStatic(model, &id, nullptr, kJbGroupMaskAll, kJbDrawNothing, 0);
    const jbMatrix* sets[1] = {&id};
    jbDrawModelMeshesMulti(model, sets, nullptr, kJbGroupMaskAll, kJbDrawNothing, 0, 1);
    jbDrawModelMeshesAt(model, &id, nullptr, kJbGroupMaskAll, kJbDrawNothing, 0, 1);
    EXPECT_TRUE(rec.Calls().empty());
}

TEST_F(DrawTest, GroupMasks)
{
    const int q = t.AddQuad(-1, -1, 1, 1, kRed);
    const int m = t.AddPlainMaterial();
    // Gives groups 0 to 3. Group 2 has no bit above the low byte and is not expected from either
    // loop under any of the masks.
    for (uint32_t flags : {0x101u, 0x202u, 0x001u, 0x204u}) {
        t.AddEntry(t.AddGroup(flags), 0, 0, m, q, q);
    }
    jbModel* model = t.Build(1, 1);
    const jbMatrix id = Identity();
    Hook();
    struct Case {
        uint32_t mask;
        std::vector<int> model, deform;
    };
    // The model loop needs a match in both the low byte and the bits above it; the deform loop
    // matches the low byte and takes only groups with 0x200. So 0x102 selects no group of the
    // model, having just 0x002 in common with group 1, while the deform loop still draws that
    // group.
    const Case cases[] = {{kJbGroupMaskAll, {0, 1, 3}, {1, 3}}, {0x102, {}, {1}}, {0x301, {0}, {}}, {0x204, {3}, {3}}};
    jbMeshEntry copyMeshes[1] = {{kJbEntryMesh, &t.quads[0].mesh}};
    const jbDeformCopy copy = {0, model, 0, copyMeshes};
    for (const Case& c : cases) {
        hooks = HookLog{};
        jbDrawModelMeshesStatic(model, &id, nullptr, c.mask, 0, 0);
        EXPECT_EQ(hooks.groups, c.model) << std::hex << c.mask;
        // Cleared between the two loops so that each list holds the groups of one call.
        hooks = HookLog{};
        jbDrawDeformCopy(&copy, nullptr, nullptr, c.mask, 0, 0);
        EXPECT_EQ(hooks.groups, c.deform) << std::hex << c.mask;
    }
}

TEST_F(DrawTest, HiddenNodesAndInstances)
{
    const int red = t.AddQuad(-1, -1, 0, 1, kRed), green = t.AddQuad(0, -1, 1, 1, kGreen);
    const int m = t.AddPlainMaterial();
    const int g = t.AddGroup(0x101);
    t.AddEntry(g, 0, 0, m, red, red);
    t.AddEntry(g, 1, 0, m, green, green);
    jbModel* model = t.Build(2, 1);
    const jbMatrix id = Identity();
    // One word per node; the nonzero second word hides node 1, which the green entry uses.
    const uint32_t hideNode1[2] = {0, 1};
    Hook();
    jbDrawModelMeshes(model, &id, hideNode1, 0x101, 0, 0);
    EXPECT_EQ(hooks.entries, (std::vector<int>{0})) << "skipped before the hook";
    EXPECT_EQ(ReadPixel(kRight, kMid), kBlackPx);

    // Two instances at the same place; the second hides node 0 only.
    Clear();
    const jbMatrix* sets[2] = {&id, &id};
    const uint32_t* flags[2] = {nullptr, hideNode1};
    // Created after the first draw, so it counts only the instanced call: entry 0 twice and entry
    // 1 once.
    GlCallRecorder rec;
    jbDrawModelMeshesMulti(model, sets, flags, 0x101, 0, 0, 2);
    EXPECT_EQ(hooks.entries, (std::vector<int>{0, 1})) << "the hook runs once per entry";
    EXPECT_EQ(rec.Count("glDrawElements"), 3) << "entry 1 is hidden in the second instance only";
    // The green pixel comes from the first instance, which has no hide flags.
    EXPECT_EQ(ReadPixel(kRight, kMid), kGreenPx);
}

TEST_F(DrawTest, ConsecutiveEntriesOfOneMeshShareTheLock)
{
    const int q0 = t.AddQuad(-1, -1, 0, 1, kRed), q1 = t.AddQuad(0, -1, 1, 1, kGreen);
    const int m = t.AddPlainMaterial();
    const int g = t.AddGroup(0x101);
    t.AddEntry(g, 0, 0, m, q0, q0);
    // The same mesh and set again, so that only a change of mesh separates the two locks expected
    // below.
    t.AddEntry(g, 0, 0, m, q0, q0);
    t.AddEntry(g, 0, 0, m, q1, q1);
    jbModel* model = t.Build(1, 1);
    const jbMatrix id = Identity();
    GlCallRecorder rec;
    jbDrawModelMeshes(model, &id, nullptr, 0x101, 0, 0);
    EXPECT_EQ(rec.Count("glLockArraysEXT"), 2);
    EXPECT_EQ(rec.Count("glUnlockArraysEXT"), 2) << "before the other mesh and at the end";
    EXPECT_EQ(rec.Count("glDrawElements"), 3);
    // All three entries use material m; applying it again for a later entry would raise this
    // count.
    EXPECT_EQ(rec.Count("glMaterialfv"), 4) << "the material is applied once";
}

TEST_F(DrawTest, TheHookDecidesAndRepeats)
{
    jbModel* model = TwoQuads();
    const jbMatrix id = Identity();
    Hook();
    // The hook refuses every entry. It must still be called for both, but no draw may follow.
    hooks.result = 0;
    GlCallRecorder rec;
    jbDrawModelMeshesStatic(model, &id, nullptr, 0x101, 0, 0);
    EXPECT_EQ(rec.Count("glDrawElements"), 0);
    EXPECT_EQ(hooks.entries.size(), 2u);

    // Also puts the hook's result back to 1, without which the second half would draw nothing.
    Clear();
    rec.Clear();
    hooks.repeats = 2; // the first entry is drawn three times
    jbDrawModelMeshesStatic(model, &id, nullptr, 0x101, 0, 0);
    EXPECT_EQ(hooks.entries, (std::vector<int>{0, 0, 0, 1}));
    // Three draws for the first entry and one for the second.
    EXPECT_EQ(rec.Count("glDrawElements"), 4);
    EXPECT_EQ(jbGetDrawContext()->currentMaterial, 0);
    // The second entry is hooked once, so its count is 1; a count carried over from the repeated
    // first entry would be higher.
    EXPECT_EQ(jbGetDrawContext()->passNumber, 1) << "the context is new for each entry";
}

TEST_F(DrawTest, RigidGroupsUseTheirSkinMatrixAndSkinnedGroupsTheIdentity)
{
    const int q = t.AddQuad(-1, -1, 0, 1, kBlue);
    const int m = t.AddPlainMaterial();
    // The entry uses skin slot 1 of two, so taking slot 0 by mistake would leave the quad on the
    // left.
    t.AddEntry(t.AddGroup(0x101), 0, 1, m, q, q);
    jbModel* model = t.Build(1, 2);
    jbMatrix skin[2];
    jbIdentityMatrix(&skin[0]);
    // One unit in x is half the width of the view, which takes the quad from the left half to the
    // right.
    jbMakeTranslationMatrix(&skin[1], 1, 0, 0);
    jbDrawModelMeshes(model, skin, nullptr, 0x101, 0, 0);
    EXPECT_EQ(ReadPixel(kLeft, kMid), kBlackPx);
    EXPECT_EQ(ReadPixel(kRight, kMid), kBluePx) << "moved by skin slot 1";

    // A skinned group in a debug colour mode goes to the processor-skinned path even with
    // shader skinning on: no arrays are bound or drawn here.
    t.drawGroups[0].flags = 0x201;
    GlCallRecorder rec;
    jbDrawModelMeshes(model, skin, nullptr, 0x201, 0x3000, 0x2);
    EXPECT_EQ(rec.Count("glLockArraysEXT"), 0);
    EXPECT_EQ(rec.Count("glDrawElements"), 0);
    float mv[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, mv);
    // Element 12 is the x translation in GL's column-major order. The rigid draw before used a
    // translation of 1, so 0 shows that the matrix was set anew.
    EXPECT_EQ(mv[12], 0.0f) << "identity for skinned groups";
}

TEST_F(DrawTest, ModelviewInstancesAndDeformCopies)
{
    const int q = t.AddQuad(-1, -1, 0, 1, kRed);
    const int m = t.AddPlainMaterial();
    t.AddEntry(t.AddGroup(0x201), 0, 0, m, q, q);
    jbModel* model = t.Build(1, 1);
    jbMatrix at[2];
    jbIdentityMatrix(&at[0]);
    jbMakeTranslationMatrix(&at[1], 1, 0, 0);
    // Takes the matrices as one array, one per instance: the first leaves the quad on the left,
    // the second moves a copy to the right.
    jbDrawModelMeshesAt(model, at, nullptr, 0x201, 0, 0, 2);
    EXPECT_EQ(ReadPixel(kLeft, kMid), kRedPx);
    EXPECT_EQ(ReadPixel(kRight, kMid), kRedPx);

    // Deform copies draw their own meshes (here green) with the model's index lists.
    glClear(GL_COLOR_BUFFER_BIT);
    // Has the same place and layout as the model's quad, so the model's index list fits it; only
    // the colour tells which mesh was drawn.
    jbtest::QuadMesh greenQuad(-1, -1, 0, 1, kGreen);
    jbMeshEntry copyMeshes[1] = {{kJbEntryMesh, &greenQuad.mesh}};
    const jbDeformCopy copy = {0, model, 0, copyMeshes};
    const jbDeformCopy* copies[2] = {&copy, &copy};
    // The first copy has no matrix and must still land on the left half; the second is moved one
    // unit to the right.
    const jbMatrix* views[2] = {nullptr, &at[1]};
    jbDrawDeformCopies(copies, views, nullptr, kJbGroupMaskAll, 0, 0, 2);
    EXPECT_EQ(ReadPixel(kLeft, kMid), kGreenPx);
    EXPECT_EQ(ReadPixel(kRight, kMid), kGreenPx);
}

TEST_F(DrawTest, EntriesOutsideTheTablesAreRefusedWithALogLine)
{
    jbModel* model = TwoQuads();
    // The model has meshes 0 and 1 only. jbCheckModel is not called here, so the draw loop itself
    // has to catch the bad index.
    t.drawGroups[0].entries[0].mesh = 7;
    const jbMatrix id = Identity();
    jbtest::MessageCapture log;
    GlCallRecorder rec;
    jbDrawModelMeshes(model, &id, nullptr, 0x101, 0, 0);
    EXPECT_TRUE(log.Contains("draw entry 0 of group 0 refused: mesh 7 outside 0..1")) << log.Text();
    // The refusal covers one entry and does not end the loop, so the green quad still appears.
    EXPECT_EQ(rec.Count("glDrawElements"), 1) << "the sound entry is still drawn";
    EXPECT_EQ(ReadPixel(kRight, kMid), kGreenPx);

    // A palette slot past the model's skin matrices is refused before any upload.
    t.drawGroups[0].entries[0].mesh = 0;
    // The model was built with one skin matrix, so 0 is the only valid slot. The draw passes 0x2,
    // as the palette matters for shader skinning.
    t.quads[1].palette[0] = 3;
    t.quads[1].mesh.paletteCount = 1;
    t.quads[1].mesh.palette = t.quads[1].palette;
    log.Clear();
    jbDrawModelMeshes(model, &id, nullptr, 0x101, 0, 0x2);
    EXPECT_TRUE(log.Contains("palette slot 3 outside 0..0")) << log.Text();

    // Rigid groups without skin matrices.
    log.Clear();
    // A rigid group takes its matrix from the skin array, so a null array has to be reported
    // rather than read.
    jbDrawModelMeshes(model, nullptr, nullptr, 0x101, 0, 0);
    EXPECT_TRUE(log.Contains("skin matrices")) << log.Text();
}

} // namespace
