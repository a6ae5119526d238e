// gpu_display_test.cpp -- buffer objects on Mesa: upload, copies that duplicate or get buffers,
// deform copies in buffers skinned in place, tuple meshes sent in immediate mode
#include <algorithm>

#include <gtest/gtest.h>

#include "graphicscore/copy/copy_testing.h"
#include "graphicscore/jbcopy.h"
#include "graphicscore/jbskin.h"
#include "graphicscore/jbtuple.h"
#include "graphicscore/testkit/glenv_testing.h"

using jbfix::Bytes;
using jbfix::CopyBlock;
using jbfix::Counting;
using jbfix::ModelBuilder;
using jbimpl::Gl;
using jbtest::ReadBuffer;

namespace {

// Checks the buffer code against a live GL context, reading buffers back and recording GL calls as
// well as looking at the records. The copy tests follow one pattern: ask for the size, make a
// CopyBlock of that size, write into it and compare the returned size. UploadModel supplies the
// plain mesh for the upload and copy tests, while the deform and tuple tests build their own data.
// Recorders are created after the set-up, so their counts cover just the calls under test.
class GpuCopy : public jbtest::GlTest {};

// One mesh and one strip in client memory. The mesh pointer names the same record the model's
// table leads to, so tests can watch an upload through it.
struct UploadModel : ModelBuilder {
    explicit UploadModel(uint32_t flags = 0)
    {
        // Three vertices of 9 bytes make 27, which is not a multiple of 4, so the colour stream
        // forces padding: positions start at 28 and texture coordinates at 64, and the data ends
        // at 88.
        mesh = Mesh(3, {{kJbStreamColor, 3, GL_UNSIGNED_BYTE, 9, Counting(27, 1)},
                        {kJbStreamPosition, 3, GL_FLOAT, 12, Counting(36, 100)},
                        {kJbStreamTexCoord0, 2, GL_FLOAT, 8, Counting(24, 200)}});
        meshes.push_back({1, mesh});
        sets.push_back({1, Strip({0, 1, 2})});
        model.flags = flags;
        Finish();
    }
    jbMesh* mesh;
};

// Uploads in place, stream by stream, then a second time with other options to show that nothing
// is converted twice.
TEST_F(GpuCopy, UploadStreamByStreamAndTwice)
{
    UploadModel m;
    jbUploadModel(&m.model, kJbGpuByStream);
    ASSERT_NE(m.mesh->arrayBuffer, 0u);
    // 0x11 is the mesh bit 0x1 plus the in-buffer bit 0x10; for the primitive set below, 0x3 is
    // 0x1 plus 0x2.
    EXPECT_EQ(m.model.meshes[0].kind, 0x11u);
    EXPECT_EQ(m.model.primSets[0].kind, 0x3u);
    EXPECT_EQ(m.model.flags & kJbModelOwnsBuffers, kJbModelOwnsBuffers);
    EXPECT_EQ(m.mesh->streams[0].offset, 0u);
    EXPECT_EQ(m.mesh->streams[1].offset, 28u);
    EXPECT_EQ(m.mesh->streams[2].offset, 64u);
    const std::vector<unsigned char> data = ReadBuffer(GL_ARRAY_BUFFER, m.mesh->arrayBuffer, 88);
    // Bytes 28 to 63 are the position stream, counting up from 100, so a stream placed without its
    // padding would show here.
    EXPECT_TRUE(std::equal(data.begin() + 28, data.begin() + 64, Counting(36, 100).begin()));
    const jbPrimSet* set = static_cast<const jbPrimSet*>(m.model.primSets[0].data);
    // The single list starts where the index data starts, so its address less the base is 0.
    EXPECT_EQ(set->offsets[0], 0u);

    const uint32_t name = m.mesh->arrayBuffer;
    // Options of 0 would choose the whole-block route, but the mesh already has a buffer and is
    // skipped.
    jbUploadModel(&m.model, 0);
    EXPECT_EQ(m.mesh->arrayBuffer, name) << "a second upload keeps the buffers";
    EXPECT_EQ(m.mesh->streams[1].offset, 28u);
    jbReleaseModelBuffers(&m.model);
    EXPECT_EQ(m.mesh->arrayBuffer, 0u);
    EXPECT_EQ(set->elementBuffer, 0u);
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
}

// A plain copy of an uploaded model has to get buffers with other names and equal contents.
TEST_F(GpuCopy, DeepCopyDuplicatesBuffers)
{
    UploadModel m;
    jbUploadModel(&m.model, 0);
    CopyBlock block(jbModelCopySize(&m.model));
    jbtest::GlCallRecorder rec;
    ASSERT_EQ(jbModelCopySize(&m.model), block.size);
    EXPECT_EQ(rec.Count("glGenBuffers"), 0) << "the size pass makes no buffers";
    ASSERT_EQ(jbCopyModel(block.data(), &m.model), block.size);
    // One buffer for the vertices and one for the indices.
    EXPECT_EQ(rec.Count("glGenBuffers"), 2);
    const jbModel* copy = static_cast<const jbModel*>(block.data());
    const jbMesh* cm = static_cast<const jbMesh*>(copy->meshes[0].data);
    ASSERT_NE(cm->arrayBuffer, m.mesh->arrayBuffer);
    EXPECT_EQ(ReadBuffer(GL_ARRAY_BUFFER, cm->arrayBuffer, 87), ReadBuffer(GL_ARRAY_BUFFER, m.mesh->arrayBuffer, 87));
    const jbPrimSet* cs = static_cast<const jbPrimSet*>(copy->primSets[0].data);
    const jbPrimSet* ss = static_cast<const jbPrimSet*>(m.model.primSets[0].data);
    EXPECT_NE(cs->elementBuffer, ss->elementBuffer);
    // Three unsigned short indices make 6 bytes.
    EXPECT_EQ(ReadBuffer(GL_ELEMENT_ARRAY_BUFFER, cs->elementBuffer, 6),
              ReadBuffer(GL_ELEMENT_ARRAY_BUFFER, ss->elementBuffer, 6));
    // Copy and source own separate names, so each is released on its own.
    jbReleaseModelBuffers(const_cast<jbModel*>(copy));
    jbReleaseModelBuffers(&m.model);
}

TEST_F(GpuCopy, GpuCopyGetsBuffersByTheSourcesRules)
{
    struct Case {
        uint32_t modelFlags;
        uint32_t options;
        bool byStream; // the upload maps the new buffer and copies stream by stream
    };
    // The model's stream-upload flag acts like the option, except in the last case, where the copy
    // flag cancels it.
    const Case cases[] = {{0, 0, false},
                          {0, kJbGpuByStream, true},
                          {kJbModelStreamUpload, 0, true},
                          {kJbModelStreamUpload | kJbModelIsCopy, 0, false}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.modelFlags);
        UploadModel m(k.modelFlags);
        const int32_t size = jbCopyModelGpuSize(&m.model, k.options);
        CopyBlock block(size);
        jbtest::GlCallRecorder rec;
        ASSERT_EQ(jbCopyModelGpu(block.data(), &m.model, k.options), size);
        // The source is in client memory, so mapping happens just on the stream-by-stream route;
        // the whole-block route hands the data to glBufferData.
        EXPECT_EQ(rec.Count("glMapBuffer") > 0, k.byStream);
        EXPECT_TRUE(block.CanaryIntact());
        // Header 88, mesh table 8, mesh record 36, three descriptors of 20, set table 8, set
        // record 32, then 4 each for one count and one offset. Vertices and indices add nothing,
        // because they live in the buffers.
        EXPECT_EQ(size, 88 + 8 + 36 + 60 + 8 + 32 + 8);
        const jbModel* copy = static_cast<const jbModel*>(block.data());
        EXPECT_EQ(copy->flags & 0x1000080u, 0x1000080u);
        EXPECT_EQ(copy->meshes[0].kind, 0x11u);
        EXPECT_EQ(copy->primSets[0].kind, 0x3u);
        const jbMesh* cm = static_cast<const jbMesh*>(copy->meshes[0].data);
        // Both routes give 28, since the builder already lays its streams out on multiples of 4.
        EXPECT_EQ(cm->streams[1].offset, 28u);
        EXPECT_EQ(m.mesh->arrayBuffer, 0u) << "the source stays in client memory";
        jbReleaseModelBuffers(const_cast<jbModel*>(copy));
    }
}

// Follows a skinned mesh from an uploaded source through a deform copy in buffers, one skinning
// update and the release.
TEST_F(GpuCopy, DeformCopyInBuffersIsSkinnedAndReleased)
{
    ModelBuilder b;
    // The indices stream is what makes the mesh skinned. It is left out of the deform copy, so
    // texture coordinates directly follow the positions there.
    b.meshes.push_back({1, b.Mesh(2,
                                  {{kJbStreamPosition, 3, GL_FLOAT, 12, Bytes(std::vector<float>{1, 2, 3, 4, 5, 6})},
                                   {kJbStreamIndices, 1, GL_UNSIGNED_BYTE, 1, {0, 0}},
                                   {kJbStreamTexCoord0, 2, GL_FLOAT, 8, Bytes(std::vector<float>{9, 9, 8, 8})}},
                                  {0})});
    b.Finish(1);
    // Uploading first makes the deform copy read its kept streams from a mapped source buffer.
    jbUploadModel(&b.model, 0);
    CopyBlock block(jbDeformCopySize(&b.model, kJbDeformInBuffers));
    ASSERT_EQ(jbMakeDeformCopy(block.data(), &b.model, kJbDeformInBuffers), block.size);
    jbDeformCopy* copy = static_cast<jbDeformCopy*>(block.data());
    ASSERT_EQ(copy->meshes[0].kind, 0x11u);
    jbMesh* dm = static_cast<jbMesh*>(copy->meshes[0].data);
    ASSERT_NE(dm->arrayBuffer, 0u);
    EXPECT_EQ(dm->data, nullptr);
    jbMatrix skin{};
    // Scales by 2, so a position that was skinned differs from the stored one.
    skin.m[0] = skin.m[5] = skin.m[10] = skin.m[15] = 2.0f;
    jbSkinUpdate(copy, &skin);
    // Two positions of 12 bytes and two texture coordinates of 8 give 40 bytes, or 10 floats.
    std::vector<unsigned char> bytes = ReadBuffer(GL_ARRAY_BUFFER, dm->arrayBuffer, 40);
    float out[10];
    std::memcpy(out, bytes.data(), 40);
    // out[3] is the x of the second vertex, 4 * 2 = 8; out[6], at byte 24, is the first texture
    // coordinate.
    EXPECT_EQ(out[3], 8.0f);
    EXPECT_EQ(out[6], 9.0f) << "texture coordinates copied from the source buffer";

    jbtest::GlCallRecorder rec;
    jbReleaseDeformCopy(copy);
    EXPECT_EQ(dm->arrayBuffer, 0u);
    EXPECT_EQ(rec.Count("glDeleteBuffers"), 1);
    // Releasing zeroes the buffer name but does not clear the table entry.
    EXPECT_EQ(copy->meshes[0].kind, 0x11u);
    jbReleaseModelBuffers(&b.model);
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
}

// ---- tuple meshes ---------------------------------------------------------------------------------

TEST_F(GpuCopy, TupleVerticesSendLastArrayFirstAndStripsRestoreTheFrontFace)
{
    ModelBuilder b;
    jbTupleMesh tm{};
    // Three positions share one normal and one texture coordinate, so each tuple below holds three
    // indices, one for each array: (0,0,0), (1,0,0), (2,0,0).
    tm.arrays[0] = {1, 3, 12, b.Keep(std::vector<float>{0, 0, 0, 1, 0, 0, 0, 1, 0})};
    tm.arrays[1] = {2, 1, 12, b.Keep(std::vector<float>{0, 0, 1})};
    tm.arrays[2] = {32, 1, 8, b.Keep(std::vector<float>{0.5f, 0.5f})};
    const jbMeshEntry mesh{0x10000, &tm};
    uint16_t tuples[9] = {0, 0, 0, 1, 0, 0, 2, 0, 0};
    uint16_t lengths[1] = {3};
    jbTupleStrips strips{0, 3, 1, lengths, tuples};
    jbTupleTriangles tris{0, 3, 1, tuples};

    // The same record is drawn under two kinds; the first is expected to wrap its drawing in a
    // pair of glFrontFace calls and the second to make none.
    for (uint32_t kind : {0x10000u, 0x20000u}) {
        const jbPrimSetEntry set{kind, &strips};
        jbtest::GlCallRecorder rec;
        jbDrawTupleMesh(&mesh, &set, nullptr, 0, 0);
        std::vector<std::string> sent;
        for (const std::string& c : rec.Calls()) {
            // Other GL calls are filtered out, so the comparison covers the vertex order and the
            // front-face changes.
            if (c == "glMultiTexCoord2fv" || c == "glNormal3fv" || c == "glVertex3fv" || c == "glFrontFace" ||
                c == "glBegin" || c == "glEnd") {
                sent.push_back(c);
            }
        }
        std::vector<std::string> want;
        if (kind == 0x10000u) {
            want.push_back("glFrontFace");
        }
        want.push_back("glBegin");
        for (int v = 0; v < 3; ++v) {
            // In immediate mode glVertex emits the vertex with the attributes current at that
            // moment, so the position has to come last.
            want.insert(want.end(), {"glMultiTexCoord2fv", "glNormal3fv", "glVertex3fv"});
        }
        want.push_back("glEnd");
        if (kind == 0x10000u) {
            want.push_back("glFrontFace");
        }
        EXPECT_EQ(sent, want) << std::hex << kind;
    }
    GLint face = 0;
    glGetIntegerv(GL_FRONT_FACE, &face);
    // Counter-clockwise is GL's default, so the draws have put back the state they found.
    EXPECT_EQ(face, GL_CCW);

    // A triangle list in debug colour mode: one seeded colour per triangle, no colour array values.
    const jbPrimSetEntry triSet{0x40000, &tris};
    jbtest::GlCallRecorder rec;
    jbDrawTupleMesh(&mesh, &triSet, nullptr, kJbDrawDebugPerList, 0);
    // Either form of the colour call is accepted; one triangle may send one colour in total.
    EXPECT_EQ(rec.Count("glColor3f") + rec.Count("glColor3fv"), 1);
    EXPECT_EQ(rec.Count("glBegin"), 1);
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
}

// Blends each position between two matrices, with weight w for slot a and the rest for slot b.
TEST_F(GpuCopy, TupleSkinnedPositionsBlendTwoMatrices)
{
    // Three floats, two integers and a float take 24 bytes, which is the stride given to the array
    // below.
    struct Elem {
        float p[3];
        int32_t a, b;
        float w;
    };
    ModelBuilder b;
    jbTupleMesh tm{};
    tm.arrays[0] = {
        1025, 3, 24,
        b.Keep(std::vector<Elem>{{{1, 1, 1}, 0, 1, 1.0f}, {{1, 1, 1}, 0, 1, 0.0f}, {{1, 1, 1}, 0, 7, 0.5f}})};
    jbMatrix skin[2] = {};
    skin[0].m[0] = skin[0].m[5] = skin[0].m[10] = skin[0].m[15] = 1.0f;
    skin[1] = skin[0];
    // Element 12 is the x translation, so x = 1 becomes 11 with the first matrix and 21 with the
    // second.
    skin[0].m[12] = 10.0f;
    skin[1].m[12] = 20.0f;
    float p[3];
    for (int i = 0; i < 2; ++i) {
        jbTupleSkinned(&tm, 0, jbTupleElement(&tm, 0, static_cast<uint16_t>(i)), skin, p, nullptr);
        EXPECT_EQ(p[0], i == 0 ? 11.0f : 21.0f);
    }
    jbTupleSkinned(&tm, 0, jbTupleElement(&tm, 0, 0), nullptr, p, nullptr);
    EXPECT_EQ(p[0], 1.0f) << "without skin matrices the stored position";
    EXPECT_EQ(jbTupleElement(&tm, 0, 3), nullptr) << "an index past the array reads nothing";
    // A slot past the model's skin matrices adds nothing while a model is being drawn.
    jbModel model{};
    // The limit comes from the model in the draw context, so slot 7 is past the end of two
    // matrices.
    model.skinMatrixCount = 2;
    jbGetDrawContext()->model = &model;
    jbTupleSkinned(&tm, 0, jbTupleElement(&tm, 0, 2), skin, p, nullptr);
    // Cleared before the check, as the context would otherwise keep a pointer to a local model
    // after the test ends.
    jbGetDrawContext()->model = nullptr;
    // Just the half from slot 0 counts: 0.5 * (1 + 10) = 5.5, with the weights not scaled back up
    // to 1.
    EXPECT_EQ(p[0], 0.5f * 11.0f);
}

} // namespace
