// copy_test.cpp -- deep copies and deform copies of models made in the test, in client memory
#include <gtest/gtest.h>

#include "graphicscore/copy/copy_testing.h"
#include "graphicscore/jbcopy.h"

using jbfix::Addr;
using jbfix::Bytes;
using jbfix::CopyBlock;
using jbfix::Counting;
using jbfix::ModelBuilder;

namespace {

// A model with every kind of record: shared material records, a client mesh with a palette, an
// index list, a tuple mesh with each tuple list kind, nodes and groups with second arrays.
struct RichModel : ModelBuilder {
    // Three materials overlap on purpose: color is the front of a, the back of b and the colour of
    // c, and blend belongs to a and c, while b has a blend of its own.
    // MaterialRecordsAreSharedAsTheSourceSharesThem checks these links in the copy.
    RichModel()
    {
        color = New<jbMaterial>();
        color2 = New<jbMaterial>();
        blend = New<jbBlendState>();
        blend2 = New<jbBlendState>();
        auto* stages = Keep(std::vector<jbTexEnvStage>(2));
        stages[1].combine = New<jbTexCombine>();
        stages[1].lod = New<jbTexLod>();
        jbTexEnvMaterial* a = New<jbTexEnvMaterial>({0, 0, color, nullptr, blend, 2, stages});
        jbTexEnvMaterial* b = New<jbTexEnvMaterial>({0, 0, color2, color, blend2, 0, nullptr});
        auto* sstages = Keep(std::vector<jbShaderTexStage>(1));
        sstages[0].filter = New<jbTexFilter>();
        jbShaderMaterial* c = New<jbShaderMaterial>({0, 0, color, blend, 0, 1, sstages, 0});
        // Kind 6 makes the copy take the 8-word shader head. The last entry has no record and must
        // come out with null data.
        materials = {{1, a}, {1, b}, {6, c}, {0, nullptr}};

        // With three vertices the strides give arrays of 36, 6 and 18 bytes; the last two are not
        // multiples of four and so show the padding. The three palette entries are 6 bytes and
        // need padding as well.
        meshes.push_back({1, Mesh(3,
                                  {{kJbStreamPosition, 3, GL_FLOAT, 12, Counting(36, 1)},
                                   {kJbStreamColor, 3, GL_UNSIGNED_BYTE, 2, Counting(6, 50)},
                                   {kJbStreamTexCoord0, 2, GL_SHORT, 6, Counting(18, 80)}},
                                  {0, 1, 2})});
        auto* triPositions = Keep(std::vector<float>(9, 1.5f));
        jbTupleMesh tm{};
        tm.arrays[0] = {1, 3, 12, triPositions};
        meshes.push_back({0x10000, New(tm)});
        meshes.push_back({0x2, nullptr});

        sets.push_back({1, Strip({0, 1, 2, 1})});
        uint16_t* lengths = Keep(std::vector<uint16_t>{3, 2});
        uint16_t* stripTuples = Keep(std::vector<uint16_t>{0, 1, 2, 0, 1});
        sets.push_back({0x20000, New<jbTupleStrips>({0, 1, 2, lengths, stripTuples})});
        // The arrays must hold count × corners × tuple size values, since that is how much the
        // copy reads: 2 × 3 × 3 = 18 for these triangles, 1 × 4 × 1 = 4 for the quads below.
        sets.push_back({0x40000, New<jbTupleTriangles>({0, 2, 3, Keep(std::vector<uint16_t>(18, 1))})});
        // The copy reads this record through jbTupleTriangles, so the two types have to keep the
        // same layout.
        sets.push_back({0x80000, New<jbTupleQuads>({0, 1, 1, Keep(std::vector<uint16_t>(4, 2))})});
        sets.push_back({0x100000, New<jbTupleTriQuads>({0, 1, 1, Keep(std::vector<uint16_t>(3, 0)), 1,
                                                        Keep(std::vector<uint16_t>(4, 1))})});
        nodes.resize(2);
        nodes[1].flags = 7;
        auto* entries = Keep(std::vector<jbDrawEntry>(2));
        entries[1].mesh = 0;
        entries[1].node = 1;
        groups.push_back({0x101, 2, entries, 3, Keep(std::vector<uint32_t>{7, 8, 9})});
        model.flags = 0x11;
        Finish(3);
    }
    jbMaterial* color;
    jbMaterial* color2;
    jbBlendState* blend;
    jbBlendState* blend2;
};

// Walks through one copy of the rich model from header to draw groups. The block is made exactly
// as large as the size pass says, and the ASSERT stops the test if the copy used a different
// amount, before any pointer in it is followed.
TEST(ModelCopy, SizePassEqualsCopyPassAndCopyIsIndependent)
{
    RichModel src;
    const int32_t size = jbModelCopySize(&src.model);
    CopyBlock block(size);
    ASSERT_EQ(jbCopyModel(block.data(), &src.model), size);
    EXPECT_TRUE(block.CanaryIntact());
    const jbModel* copy = static_cast<const jbModel*>(block.data());
    EXPECT_EQ(copy->flags, 0x91u);
    EXPECT_EQ(src.model.flags, 0x11u);

    // Every re-pointed table lies inside the block.
    const uintptr_t lo = Addr(block.data()), hi = lo + static_cast<uintptr_t>(size);
    // The upper bound is strict, which works because none of the five tables is empty here: a
    // table begins at least one entry before the end of the block.
    for (const void* p : {static_cast<const void*>(copy->materials), static_cast<const void*>(copy->meshes),
                          static_cast<const void*>(copy->primSets), static_cast<const void*>(copy->nodes),
                          static_cast<const void*>(copy->drawGroups)}) {
        EXPECT_GE(Addr(p), lo);
        EXPECT_LT(Addr(p), hi);
    }
    // Mesh data copied and re-pointed; unknown kinds keep only their kind word.
    const jbMesh* m = static_cast<const jbMesh*>(copy->meshes[0].data);
    EXPECT_EQ(m->dataSize, 64); // 36 + 6 rounded to 8 + 18 rounded to 20
    EXPECT_EQ(m->streams[1].offset - m->streams[0].offset, 36u);
    EXPECT_EQ(m->streams[2].offset - m->streams[1].offset, 8u);
    EXPECT_EQ(std::memcmp(reinterpret_cast<void*>(m->streams[2].offset), Counting(18, 80).data(), 18), 0);
    // A pointer left on the source would show the right values too, so the address is compared as
    // well as an entry.
    EXPECT_NE(m->palette, static_cast<const jbMesh*>(src.meshes[0].data)->palette);
    EXPECT_EQ(m->palette[2], 2);
    EXPECT_EQ(copy->meshes[2].kind, 0x2u);
    EXPECT_EQ(copy->meshes[2].data, nullptr);
    const jbTupleMesh* tm = static_cast<const jbTupleMesh*>(copy->meshes[1].data);
    EXPECT_EQ(static_cast<const float*>(tm->arrays[0].data)[8], 1.5f);

    // The index list points into its own index data.
    const jbPrimSet* s = static_cast<const jbPrimSet*>(copy->primSets[0].data);
    // The one list starts at the first index, a distance of 0, so re-pointing has to give the new
    // base itself. Reading index 3 through it shows that the indices came along.
    EXPECT_EQ(s->offsets[0], Addr(s->indexData));
    EXPECT_EQ(reinterpret_cast<const uint16_t*>(s->offsets[0])[3], 1);
    const jbTupleStrips* strips = static_cast<const jbTupleStrips*>(copy->primSets[1].data);
    EXPECT_EQ(Addr(strips->tuples), Addr(strips->lengths) + 4); // tuples follow the two lengths directly
    EXPECT_EQ(strips->tuples[4], 1);

    EXPECT_EQ(copy->drawGroups[0].second[2], 9u);
    EXPECT_EQ(copy->drawGroups[0].entries[1].node, 1);
    EXPECT_EQ(copy->nodes[1].flags, 7u);

    // Changing the copy leaves the source alone.
    const_cast<jbDrawGroup*>(copy->drawGroups)[0].entries[1].node = 5;
    // If the copy's entries still pointed into the source, the 5 written above would show up here.
    EXPECT_EQ(src.groups.empty() ? 0 : src.model.drawGroups[0].entries[1].node, 1);
}

// With the counts at zero, neither tables nor records add anything to the 88 header bytes, and the
// canary shows that the copy stays inside a block of that size.
TEST(ModelCopy, EmptyModelIsTheHeaderAlone)
{
    jbModel empty{};
    EXPECT_EQ(jbModelCopySize(&empty), 88);
    CopyBlock block(88);
    EXPECT_EQ(jbCopyModel(block.data(), &empty), 88);
    EXPECT_TRUE(block.CanaryIntact());
}

// Runs jbCopyMaterials on its own, so the block starts with the material table. Sharing shows as
// equal pointers within the copy; that the records are new shows as a difference from the source's
// addresses.
TEST(ModelCopy, MaterialRecordsAreSharedAsTheSourceSharesThem)
{
    RichModel src;
    CopyBlock block(jbCopyMaterials(nullptr, src.model.materials, src.model.materialCount));
    jbCopyMaterials(block.data(), src.model.materials, src.model.materialCount);
    const jbMaterialEntry* t = static_cast<const jbMaterialEntry*>(block.data());
    EXPECT_EQ(t[0].kind, 1u);
    EXPECT_EQ(t[2].kind, 6u);
    const auto* a = static_cast<const jbTexEnvMaterial*>(t[0].data);
    const auto* b = static_cast<const jbTexEnvMaterial*>(t[1].data);
    const auto* c = static_cast<const jbShaderMaterial*>(t[2].data);
    EXPECT_NE(a->front, src.color);
    EXPECT_EQ(b->back, a->front) << "the back colour of b is a's front colour in the source";
    EXPECT_NE(b->front, a->front);
    EXPECT_EQ(c->colors, a->front);
    EXPECT_EQ(c->blend, a->blend) << "a shader material takes the copy of an earlier texture-environment blend";
    EXPECT_NE(a->blend, src.blend);
    EXPECT_NE(a->stages, nullptr);
    EXPECT_NE(a->stages[1].combine,
              src.model.materials[0].data
                  ? static_cast<const jbTexEnvMaterial*>(src.model.materials[0].data)->stages[1].combine
                  : nullptr);
    // A null sub-record stays null and does not turn into a pointer to some place in the block.
    EXPECT_EQ(a->stages[0].combine, nullptr);
    EXPECT_NE(c->stages[0].filter, nullptr);
    EXPECT_EQ(t[3].data, nullptr);
}

// A shader material's blend is not offered to later texture-environment materials: the first of
// them gets a new blend copy and the second shares that one. Colours at word 2 have no such limit,
// so one copy serves the three materials.
TEST(ModelCopy, TexEnvMaterialAfterShaderMaterialGetsItsOwnBlend)
{
    ModelBuilder b;
    jbMaterial* color = b.New<jbMaterial>();
    jbBlendState* blend = b.New<jbBlendState>();
    b.materials = {{2, b.New<jbShaderMaterial>({0, 0, color, blend, 0, 0, nullptr, 0})},
                   {1, b.New<jbTexEnvMaterial>({0, 0, color, nullptr, blend, 0, nullptr})},
                   {1, b.New<jbTexEnvMaterial>({0, 0, color, nullptr, blend, 0, nullptr})}};
    b.Finish();
    const int32_t size = jbCopyMaterials(nullptr, b.model.materials, 3);
    // Table 24, shader head 28, colour 76, blend 40, second head 28, its own blend 40, third head
    // 28: 264 bytes. The third material adds nothing but its table entry and head.
    EXPECT_EQ(size, 3 * 8 + 7 * 4 + 19 * 4 + 10 * 4 + 7 * 4 + 10 * 4 + 7 * 4);
    CopyBlock block(size);
    ASSERT_EQ(jbCopyMaterials(block.data(), b.model.materials, 3), size);
    const jbMaterialEntry* t = static_cast<const jbMaterialEntry*>(block.data());
    const auto* s = static_cast<const jbShaderMaterial*>(t[0].data);
    const auto* e1 = static_cast<const jbTexEnvMaterial*>(t[1].data);
    const auto* e2 = static_cast<const jbTexEnvMaterial*>(t[2].data);
    EXPECT_NE(e1->blend, s->blend);
    EXPECT_EQ(e2->blend, e1->blend);
    EXPECT_EQ(e1->front, s->colors);
}

TEST(ModelCopy, AShaderMaterialsBlendAndStageWordsAreNoColourOrBlendOfLaterMaterials)
{
    // Word 3 of a shader material is its blend record and word 4 its stage kinds: a later
    // texture-environment material whose colour has the address of that blend record, or whose
    // blend has the value of those stage kinds, gets records of its own (never a 10-word blend copy
    // standing in for a 19-word colour record).
    ModelBuilder b;
    jbMaterial* color = b.New<jbMaterial>();
    // Storage large enough for either reading of the shared address.
    const jbBlendState* blend = reinterpret_cast<const jbBlendState*>(b.New<jbMaterial>());
    jbBlendState* blend2 = b.New<jbBlendState>();
    // The stage-kind word gets the numeric value of blend2's address, so a comparison of word 4
    // that ignored the material kind would take it for a shared blend.
    const uint32_t kinds = static_cast<uint32_t>(Addr(blend2));
    b.materials = {
        {2, b.New<jbShaderMaterial>({0, 0, color, blend, kinds, 0, nullptr, 0})},
        {1, b.New<jbTexEnvMaterial>({0, 0, reinterpret_cast<const jbMaterial*>(blend), nullptr, blend2, 0, nullptr})}};
    b.Finish();
    const int32_t size = jbCopyMaterials(nullptr, b.model.materials, 2);
    // 304 bytes, with two colour and two blend records. A wrong match would show here first:
    // sharing the colour would make it 76 less, sharing the blend 40.
    EXPECT_EQ(size, 2 * 8 + 7 * 4 + 19 * 4 + 10 * 4 + 7 * 4 + 19 * 4 + 10 * 4);
    CopyBlock block(size);
    ASSERT_EQ(jbCopyMaterials(block.data(), b.model.materials, 2), size);
    EXPECT_TRUE(block.CanaryIntact());
    const jbMaterialEntry* t = static_cast<const jbMaterialEntry*>(block.data());
    const auto* s = static_cast<const jbShaderMaterial*>(t[0].data);
    const auto* e = static_cast<const jbTexEnvMaterial*>(t[1].data);
    EXPECT_NE(static_cast<const void*>(e->front), static_cast<const void*>(s->blend));
    // The shader's word 4 is copied unchanged, so a false match would hand exactly that value to e
    // as its blend pointer.
    EXPECT_NE(Addr(e->blend), uintptr_t(s->stageKinds));
}

TEST(ModelCopy, TupleListsCopyTheirIndexTuples)
{
    RichModel src;
    const int32_t size = jbCopyPrimSets(nullptr, src.model.primSets, src.model.primSetCount);
    // table 40; index set 32 + 4 + 4 + 8; strips 20 + (2 + 5) * 2 rounded to 36; triangles 16 + 3*3*2*2;
    // quads 16 + 4*2 = 8; tri-quads 24 + (3 + 4) * 2 rounded to 16.
    EXPECT_EQ(size, 40 + 48 + 36 + 52 + 24 + 40);
    CopyBlock block(size);
    ASSERT_EQ(jbCopyPrimSets(block.data(), src.model.primSets, src.model.primSetCount), size);
    EXPECT_TRUE(block.CanaryIntact());
    const jbPrimSetEntry* t = static_cast<const jbPrimSetEntry*>(block.data());
    const auto* tri = static_cast<const jbTupleTriangles*>(t[2].data);
    EXPECT_EQ(tri->tuples[17], 1);
    const auto* tq = static_cast<const jbTupleTriQuads*>(t[4].data);
    // Three 2-byte values put the quads 6 bytes behind the triangles. That is not a multiple of
    // four, so padding between the two arrays would fail here.
    EXPECT_EQ(Addr(tq->quads), Addr(tq->triangles) + 6);
    EXPECT_EQ(tq->quads[3], 1);
}

// ---- deform copies --------------------------------------------------------------------------------

struct SkinnedModel : ModelBuilder {
    // Mesh 0 has positions alone, while mesh 1 also has weights and indices, which makes it the
    // one a deform copy takes up. Both parameters shape mesh 1. Its positions are 2.0 so that
    // zeros in the copy cannot be source values.
    explicit SkinnedModel(uint32_t extraFlags = 0, bool withNormal = true)
    {
        std::vector<Stream> streams = {{kJbStreamPosition, 3, GL_FLOAT, 12, Bytes(std::vector<float>(9, 2.0f))}};
        if (withNormal) {
            streams.push_back({kJbStreamNormal, 3, GL_BYTE, 3, Counting(9, 1)});
        }
        streams.push_back({kJbStreamWeights, 1, GL_UNSIGNED_BYTE, 1, Counting(3, 100)});
        streams.push_back({kJbStreamIndices, 2, GL_UNSIGNED_BYTE, 2, std::vector<unsigned char>(6, 0)});
        streams.push_back({kJbStreamTexCoord0, 2, GL_FLOAT, 8, Bytes(std::vector<float>{1, 2, 3, 4, 5, 6})});
        meshes.push_back({1, Mesh(3, {{kJbStreamPosition, 3, GL_FLOAT, 12, Counting(36, 0)}})}); // rigid
        meshes.push_back({1, Mesh(3, streams, {0}, extraFlags)});
        auto* entries = Keep(std::vector<jbDrawEntry>(3));
        // Mesh 1 is drawn for node 4 and later for node 6, with mesh 0 in between for node 2, so
        // its first and last users can be told apart.
        entries[0].mesh = 1;
        entries[0].node = 4;
        entries[1].mesh = 0;
        entries[1].node = 2;
        entries[2].mesh = 1;
        entries[2].node = 6;
        groups.push_back({0x201, 3, entries, 0, nullptr});
        nodes.resize(7);
        Finish(1);
    }
};

// Of the five streams of mesh 1, position, normal and texture coordinates stay, while weights and
// indices go. The copied mesh has no palette entries any more, and its flags name just the kept
// streams.
TEST(DeformCopy, KeepsTheDrawnStreamsAndZeroesTheSkinnedOnes)
{
    SkinnedModel src;
    const int32_t size = jbDeformCopySize(&src.model, 0);
    CopyBlock block(size);
    ASSERT_EQ(jbMakeDeformCopy(block.data(), &src.model, 0), size);
    EXPECT_TRUE(block.CanaryIntact());
    const jbDeformCopy* copy = static_cast<const jbDeformCopy*>(block.data());
    EXPECT_EQ(copy->size, size);
    // The copy refers to the source model itself, not to a duplicate, so src has to outlive any
    // use of this pointer.
    EXPECT_EQ(copy->model, &src.model);
    // The rigid mesh gets an empty entry of kind 0 instead of being left out, so mesh numbers stay
    // those of the source.
    EXPECT_EQ(copy->meshes[0].kind, 0u);
    EXPECT_EQ(copy->meshes[0].data, nullptr);
    ASSERT_EQ(copy->meshes[1].kind, 1u);
    const int32_t* owners = jbDeformCopyMeshWords(copy);
    EXPECT_EQ(owners[0], 2);
    EXPECT_EQ(owners[1], 6) << "the last entry that uses the mesh";

    const jbMesh* m = static_cast<const jbMesh*>(copy->meshes[1].data);
    ASSERT_EQ(m->streamCount, 3);
    EXPECT_EQ(m->flags, kJbStreamPosition | kJbStreamNormal | kJbStreamTexCoord0);
    EXPECT_EQ(m->paletteCount, 0);
    // Normals come in as 3 bytes per vertex and go out as 3 floats, growing from 9 to 36 bytes;
    // texture coordinates keep their 24.
    EXPECT_EQ(m->dataSize, 36 + 36 + 24);
    const uint32_t kinds[] = {kJbStreamPosition, kJbStreamNormal, kJbStreamTexCoord0};
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(m->streams[s].kind, kinds[s]);
    }
    EXPECT_EQ(m->streams[1].type, static_cast<uint32_t>(GL_FLOAT));
    EXPECT_EQ(m->streams[1].stride, 12);
    const float* pos = reinterpret_cast<const float*>(m->streams[0].offset);
    const float* nrm = reinterpret_cast<const float*>(m->streams[1].offset);
    const float* uv = reinterpret_cast<const float*>(m->streams[2].offset);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(pos[i], 0.0f);
        EXPECT_EQ(nrm[i], 0.0f);
    }
    EXPECT_EQ(uv[5], 6.0f);
}

TEST(DeformCopy, BoneAxisMeshGetsNormalTangentAndBinormalInThatOrder)
{
    // The source mesh has the constant-frame flag and no normal stream. The copy adds three
    // streams behind the two it keeps, position and texture coordinates, hence the count of 5.
    SkinnedModel src(kJbMeshConstantFrame, false);
    CopyBlock block(jbDeformCopySize(&src.model, 0));
    jbMakeDeformCopy(block.data(), &src.model, 0);
    const jbDeformCopy* copy = static_cast<const jbDeformCopy*>(block.data());
    const jbMesh* m = static_cast<const jbMesh*>(copy->meshes[1].data);
    ASSERT_EQ(m->streamCount, 5);
    EXPECT_EQ(m->streams[2].kind, kJbStreamNormal);
    EXPECT_EQ(m->streams[3].kind, kJbStreamTangent);
    EXPECT_EQ(m->streams[4].kind, kJbStreamBinormal);
    EXPECT_EQ(m->flags & 0xC8u, 0xC8u);
    EXPECT_EQ(m->flags & kJbMeshConstantFrame, 0u);
    // Release without buffers leaves everything as it was.
    jbReleaseDeformCopy(const_cast<jbDeformCopy*>(copy));
    EXPECT_EQ(copy->meshes[1].kind, 1u);
}

TEST(DeformCopy, EachMeshRecordStartsOnAFourByteBoundary)
{
    // Skinned meshes whose kept arrays add up to 3 × (12 + 3) = 45 bytes: the data of each mesh is
    // rounded up to 48, so the next mesh record is aligned, in the size pass as in the copy.
    ModelBuilder b;
    // Two meshes are needed, since a missing round-up after the first would misplace the record of
    // the second.
    for (int k = 0; k < 2; ++k) {
        b.meshes.push_back({1, b.Mesh(3,
                                      {{kJbStreamPosition, 3, GL_FLOAT, 12, Bytes(std::vector<float>(9, 1.0f))},
                                       {kJbStreamColor, 3, GL_UNSIGNED_BYTE, 3, Counting(9, 1)},
                                       {kJbStreamIndices, 1, GL_UNSIGNED_BYTE, 1, {0, 0, 0}}},
                                      {0})});
    }
    b.Finish(1, 2);
    const int32_t size = jbDeformCopySize(&b.model, 0);
    // 16 for the header, 16 for the table, 8 for the mesh words and 124 per mesh: 288 in total.
    // Two stream records of 20 remain per mesh because the index stream is dropped.
    EXPECT_EQ(size, 16 + 2 * 8 + 2 * 4 + 2 * (36 + 2 * 20 + 48));
    CopyBlock block(size);
    ASSERT_EQ(jbMakeDeformCopy(block.data(), &b.model, 0), size);
    EXPECT_TRUE(block.CanaryIntact());
    const jbDeformCopy* copy = static_cast<const jbDeformCopy*>(block.data());
    for (int k = 0; k < 2; ++k) {
        const jbMesh* m = static_cast<const jbMesh*>(copy->meshes[k].data);
        EXPECT_EQ(Addr(m) % 4, 0u) << k;
        // The 3 padding bytes are left out of dataSize here, unlike in CopyStreamData, where
        // padding counts.
        EXPECT_EQ(m->dataSize, 45) << "no rounding between the arrays of one mesh";
        EXPECT_EQ(m->streams[1].offset - m->streams[0].offset, 36u);
    }
}

TEST(DeformCopy, OlderModelsLeaveTheMeshWordsToSkinning)
{
    SkinnedModel src;
    src.model.formatVersion = 2;
    CopyBlock block(jbDeformCopySize(&src.model, 0));
    // The fill gives the block a known content, so a mesh word that jbMakeDeformCopy leaves alone
    // reads 0x5A5A5A5A afterwards.
    std::memset(block.data(), 0x5A, static_cast<size_t>(block.size));
    jbMakeDeformCopy(block.data(), &src.model, 0);
    const int32_t* words = jbDeformCopyMeshWords(static_cast<const jbDeformCopy*>(block.data()));
    EXPECT_EQ(words[0], 0x5A5A5A5A);
}

// Taken at face value, -5 mesh entries of 8 bytes would lower the size by 40, and there are no
// tables behind these counts. The results have to be the bare headers, 88 bytes for a model copy
// and 16 for a deform copy.
TEST(ModelCopy, NegativeCountsFromAFileCopyNothing)
{
    jbModel bad{};
    bad.meshCount = -5;
    bad.nodeCount = -1;
    bad.drawGroupCount = -3;
    EXPECT_EQ(jbModelCopySize(&bad), 88);
    EXPECT_EQ(jbDeformCopySize(&bad, 0), 16);
}

} // namespace
