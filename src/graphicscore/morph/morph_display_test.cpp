// morph_display_test.cpp -- morph work copies kept in GL buffers on Mesa: the layout of the work
// mesh in its array buffer, primitive sets with element buffers, blending through the mapped buffer
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "graphicscore/internal/gl.h"
#include "graphicscore/jbcopy.h"
#include "graphicscore/jbmorph.h"
#include "graphicscore/morph/morph_testing.h"
#include "graphicscore/testkit/glenv_testing.h"

using jbfix::MorphModel;
using jbtest::ReadBuffer;

namespace {

class MorphInBuffers : public jbtest::GlTest {};

TEST_F(MorphInBuffers, WorkMeshAndPrimitiveSetsLiveInBuffersAndBlendThere)
{
    MorphModel m;
    m.sets.push_back({1, m.Strip({0, 0, 0})});
    m.Finish();
    m.AddTarget({{kJbStreamPosition, 3, GL_FLOAT, 12, m.Data(std::vector<float>{1, 0, 0})},
                 {kJbStreamColor, 2, GL_UNSIGNED_BYTE, 2, m.Data(std::vector<uint8_t>{255, 0})}});
    const uint32_t mask = kJbMorphAll | kJbMorphInBuffers;

    jbtest::GlCallRecorder rec;
    const int32_t size = jbMorphCopySize(&m.model, &m.set, mask);
    EXPECT_EQ(rec.Count("glGenBuffers"), 0) << "the size pass makes no buffers";
    // Header 88; primitive sets: table 8, set 32, counts and offsets 8; mesh table 16; the work
    // mesh record 36 and its four attribute descriptors 80.
    EXPECT_EQ(size, 88 + 8 + 32 + 8 + 16 + 36 + 80);
    jbModel* work = m.MakeCopy(mask);
    EXPECT_EQ(rec.Count("glGenBuffers"), 2) << "one array buffer, one element buffer";
    EXPECT_EQ(work->flags & (kJbModelMorphCopy | kJbModelOwnsBuffers), kJbModelMorphCopy | kJbModelOwnsBuffers);
    EXPECT_EQ(work->flags & kJbModelIsCopy, 0u) << "no own tables asked";

    // The work mesh: in a buffer, every attribute at a running offset, vectors as float triples.
    ASSERT_EQ(work->meshes[0].kind, kJbEntryMesh | kJbEntryMeshInBuffer);
    const jbMesh* wm = static_cast<const jbMesh*>(work->meshes[0].data);
    ASSERT_NE(wm, m.model.meshes[0].data);
    EXPECT_EQ(wm->data, nullptr);
    ASSERT_NE(wm->arrayBuffer, 0u);
    EXPECT_EQ(wm->dataSize, 12 + 2 + 2 + 12);
    const uint32_t offsets[4] = {0, 12, 14, 16};
    for (int s = 0; s < 4; ++s) {
        EXPECT_EQ(wm->streams[s].offset, offsets[s]) << s;
    }
    EXPECT_EQ(wm->streams[3].type, uint32_t(GL_FLOAT));
    EXPECT_EQ(wm->streams[3].stride, 12);
    EXPECT_EQ(work->meshes[1].data, m.model.meshes[1].data) << "a mesh no target changes stays shared";

    // The primitive set: copied with an element buffer holding the model's indices, list offsets
    // turned into buffer offsets; the model's own set is untouched.
    ASSERT_EQ(work->primSets[0].kind, kJbEntryPrimSet | kJbEntryPrimSetInBuffer);
    const jbPrimSet* ws = static_cast<const jbPrimSet*>(work->primSets[0].data);
    const jbPrimSet* ms = static_cast<const jbPrimSet*>(m.model.primSets[0].data);
    ASSERT_NE(ws, ms);
    ASSERT_NE(ws->elementBuffer, 0u);
    EXPECT_EQ(ws->offsets[0], 0u);
    EXPECT_EQ(ws->counts[0], 3);
    EXPECT_EQ(ReadBuffer(GL_ELEMENT_ARRAY_BUFFER, ws->elementBuffer, 6), std::vector<unsigned char>(6, 0));
    EXPECT_EQ(ms->elementBuffer, 0u);
    EXPECT_EQ(m.model.primSets[0].kind, uint32_t(kJbEntryPrimSet));

    // Blending writes through the mapped buffer: the base, then the weighted target offsets.
    const float weight = 0.5f;
    jbMorphApply(work, &m.model, &m.set, &weight, mask);
    const std::vector<unsigned char> bytes = ReadBuffer(GL_ARRAY_BUFFER, wm->arrayBuffer, 28);
    float pos[3];
    std::memcpy(pos, bytes.data(), 12);
    EXPECT_EQ(pos[0], 0.5f);
    EXPECT_EQ(pos[1], 0.0f);
    EXPECT_EQ(bytes[12], 252) << "250 + (255 - 250) * 0.5, truncated";
    EXPECT_EQ(bytes[13], 5) << "10 + (0 - 10) * 0.5";
    float normal[3];
    std::memcpy(normal, bytes.data() + 16, 12);
    EXPECT_EQ(normal[2], 1.0f) << "an attribute no target changes is copied from the base";

    jbReleaseModelBuffers(work);
    EXPECT_EQ(wm->arrayBuffer, 0u);
    EXPECT_EQ(ws->elementBuffer, 0u);
    EXPECT_EQ(jbtest::TakeGlError(), 0u);
}

} // namespace
