// skin_test.cpp -- processor skinning: the vertex routines against a blended-matrix reference, influence and
// weight edge values, singular matrices, value decoding, normal matrices and whole deform copies
#include <cmath>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "graphicscore/copy/copy_testing.h"
#include "graphicscore/jbcopy.h"
#include "graphicscore/jbskin.h"
#include "graphicscore/skin/decode.h"
#include "graphicscore/testkit/expect_testing.h"

using jbfix::Bytes;
using jbfix::CopyBlock;
using jbfix::ModelBuilder;

namespace {

// Deterministic inputs.
struct Lcg {
    uint32_t s = 12345;
    // Unsigned arithmetic wraps by definition, so the sequence is the same on every platform.
    uint32_t Next() { return s = s * 1664525u + 1013904223u; }
    // Takes the top 24 bits, which a float holds exactly, and maps them from [0, 1) to [-2, 2).
    float Float() { return static_cast<float>(Next() >> 8) / 16777216.0f * 4.0f - 2.0f; }
};

jbMatrix RandomMatrix(Lcg& r)
{
    jbMatrix m{};
    for (int i = 0; i < 16; ++i) {
        m.m[i] = r.Float();
    }
    // Makes the matrix affine. Points are row vectors, so the translation sits in elements 12 to
    // 14 and the last column must be 0, 0, 0, 1.
    m.m[3] = m.m[7] = m.m[11] = 0.0f;
    m.m[15] = 1.0f;
    return m;
}

jbMatrix Scale(float x, float y, float z)
{
    jbMatrix m{};
    m.m[0] = x;
    m.m[5] = y;
    m.m[10] = z;
    m.m[15] = 1.0f;
    return m;
}

// A palette of bones and the 256-entry table the routines index.
struct Palette {
    // The matrices are copied into the object, so a temporary list may be passed. Bones point into
    // matrices and the table into bones; neither vector may be resized afterwards, and a copied
    // Palette would still point into the first one.
    explicit Palette(const std::vector<jbMatrix>& ms) : matrices(ms), bones(ms.size())
    {
        static const jbMatrix zero{};
        static const jbSkinBone zeroBone{&zero, {}};
        // Slots past the given bones add nothing, which lets a test use any byte as an index.
        for (const jbSkinBone*& b : table) {
            b = &zeroBone;
        }
        for (size_t k = 0; k < ms.size(); ++k) {
            bones[k].matrix = &matrices[k];
            jbskin::NormalMatrix3(matrices[k].m, bones[k].normal);
            table[k] = &bones[k];
        }
    }
    std::vector<jbMatrix> matrices;
    std::vector<jbSkinBone> bones;
    const jbSkinBone* table[256];
};

struct Data {
    Data(int vertices, int influences, Lcg& r) : n(vertices), c(influences)
    {
        for (auto* v : {&pos, &nrm, &tan, &bin}) {
            v->resize(static_cast<size_t>(3 * n));
            for (float& f : *v) {
                f = r.Float();
            }
        }
        for (int i = 0; i < n * (c - 1); ++i) {
            // Three weights of at most 85 reach 255 at most, so the implied last weight never
            // turns negative.
            weights.push_back(static_cast<uint8_t>(r.Next() % 86)); // sums stay at or below 255
        }
        for (int i = 0; i < n * c; ++i) {
            // Assumes a palette of four bones; tests with a single bone overwrite the indices with
            // 0.
            indices.push_back(static_cast<uint8_t>(r.Next() % 4));
        }
        for (auto* v : {&outP, &outN, &outT, &outB}) {
            // A marker value that shows whether a routine wrote an output or left it alone.
            v->assign(static_cast<size_t>(3 * n), -99.0f);
        }
    }
    jbSkinJob Job(const Palette& p)
    {
        jbSkinJob j{};
        j.dstPosition = outP.data();
        j.dstNormal = outN.data();
        j.dstTangent = outT.data();
        j.dstBinormal = outB.data();
        j.vertexCount = n;
        j.position = pos.data();
        j.positionType = GL_FLOAT;
        j.normal = nrm.data();
        j.normalType = GL_FLOAT;
        j.tangent = tan.data();
        j.tangentType = GL_FLOAT;
        j.binormal = bin.data();
        j.binormalType = GL_FLOAT;
        // One influence stores no weight bytes, so the job gets a null pointer, which the routines
        // have to accept.
        j.weights = weights.empty() ? nullptr : weights.data();
        j.weightCount = c - 1;
        j.indices = indices.data();
        j.influences = c;
        j.bones = p.table;
        return j;
    }
    int n, c;
    std::vector<float> pos, nrm, tan, bin, outP, outN, outT, outB;
    std::vector<uint8_t> weights, indices;
};

using Routine = void (*)(const jbSkinJob*);

// The reference, written apart from the routines: per vertex, blend the bones' matrices by the
// weights first (in double), then transform once. Position = (p, 1) x sum w_k M_k; a vector =
// v x sum w_k N_k; with the bones' axes, the rows 2, 0 and 1 of sum w_k N_k.
struct Reference {
    std::vector<double> pos, nrm, tan, bin;
};

Reference BlendedReference(const Data& d, const Palette& p, bool axes)
{
    Reference r;
    for (int v = 0; v < d.n; ++v) {
        // Already right for a single influence, which has no stored weight and counts fully.
        double w[4] = {1, 0, 0, 0};
        if (d.c > 1) {
            double sum = 0;
            for (int k = 0; k < d.c - 1; ++k) {
                w[k] = d.weights[size_t(v * (d.c - 1) + k)] / 255.0;
                sum += w[k];
            }
            // The last influence takes the remainder: stored bytes 51 and 102 are 0.2 and 0.4,
            // leaving 0.4.
            w[d.c - 1] = 1.0 - sum;
        }
        double M[16] = {}, N[9] = {};
        for (int k = 0; k < d.c; ++k) {
            const jbSkinBone* bone = p.table[d.indices[size_t(v * d.c + k)]];
            for (int i = 0; i < 16; ++i) {
                M[i] += w[k] * bone->matrix->m[i];
            }
            for (int i = 0; i < 9; ++i) {
                N[i] += w[k] * bone->normal[i];
            }
        }
        const float* q = &d.pos[size_t(3 * v)];
        for (int c = 0; c < 3; ++c) {
            // A point gets the translation from row 3. The vectors below use only the 3x3 normal
            // matrix and so ignore it.
            r.pos.push_back(q[0] * M[c] + q[1] * M[4 + c] + q[2] * M[8 + c] + M[12 + c]);
        }
        const std::vector<float>* src[3] = {&d.nrm, &d.tan, &d.bin};
        std::vector<double>* dst[3] = {&r.nrm, &r.tan, &r.bin};
        // In the order of dst: the normal takes row 2, the tangent row 0 and the binormal row 1.
        const int axisRow[3] = {2, 0, 1};
        for (int s = 0; s < 3; ++s) {
            for (int c = 0; c < 3; ++c) {
                if (axes) {
                    dst[s]->push_back(N[3 * axisRow[s] + c]);
                } else {
                    const float* x = &(*src[s])[size_t(3 * v)];
                    dst[s]->push_back(x[0] * N[c] + x[1] * N[3 + c] + x[2] * N[6 + c]);
                }
            }
        }
    }
    return r;
}

void ExpectNear(const std::vector<float>& got, const std::vector<double>& want, const char* what)
{
    // A size mismatch ends this helper before the loop could index past the shorter vector; the
    // calling test goes on.
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) {
        // The tolerance is absolute near zero and relative for large values: 1e-4 at 0, about 0.1
        // at 1000. Inverting a nearly singular random matrix can give large normals, for which a
        // fixed limit would be too tight.
        EXPECT_NEAR(got[i], want[i], 1e-4 * (1 + std::fabs(want[i]))) << what << " [" << i << "]";
    }
}

TEST(SkinRoutines, EveryRoutineMatchesABlendedMatrixReference)
{
    struct Case {
        const char* name;
        Routine routine;
        bool tangentFrame; // writes tangent and binormal
        bool axes;         // vectors from the bones' axes
    };
    const Case cases[] = {{"Generic", jbSkinVerticesGeneric, true, false},
                          {"PNTB", jbSkinVerticesPNTB, true, false},
                          {"PN", jbSkinVerticesPN, false, false},
                          {"BoneAxes", jbSkinVerticesBoneAxes, true, true}};
    Lcg r;
    // A braced list is evaluated from left to right, so the four matrices come out of the
    // generator in a fixed order.
    Palette palette({RandomMatrix(r), RandomMatrix(r), RandomMatrix(r), RandomMatrix(r)});
    for (const Case& k : cases) {
        // Covers each unrolled loop, one per influence count. The generator runs on between cases,
        // so every combination gets fresh data.
        for (int c = 1; c <= 4; ++c) {
            SCOPED_TRACE(std::string(k.name) + " with influences " + std::to_string(c));
            Data a(37, c, r);
            jbSkinJob job = a.Job(palette);
            if (k.axes) {
                // The bone-axis routine must manage without source vectors; leaving them set could
                // hide a read of them.
                job.normal = job.tangent = job.binormal = nullptr;
            }
            k.routine(&job);
            const Reference want = BlendedReference(a, palette, k.axes);
            ExpectNear(a.outP, want.pos, "position");
            ExpectNear(a.outN, want.nrm, "normal");
            if (k.tangentFrame) {
                ExpectNear(a.outT, want.tan, "tangent");
                ExpectNear(a.outB, want.bin, "binormal");
            } else {
                // The marker must survive although the job does supply a tangent buffer, which
                // shows that the routine itself turns the output off.
                EXPECT_EQ(a.outT, std::vector<float>(a.outT.size(), -99.0f)) << "PN writes no tangents";
            }
        }
    }
}

TEST(SkinRoutines, OneInfluenceIsExactlyTheBonesTransform)
{
    Lcg r;
    Palette palette({RandomMatrix(r)});
    Data d(5, 1, r);
    // Data draws indices from 0 to 3, but this palette has one bone; the others would lead to the
    // zero bone.
    d.indices.assign(5, 0);
    jbSkinJob j = d.Job(palette);
    uint8_t garbage[8] = {200, 200, 200, 200, 200, 200, 200, 200};
    j.weights = garbage; // not read with one influence
    jbSkinVerticesPNTB(&j);
    const float* m = palette.matrices[0].m;
    const float* n = palette.bones[0].normal;
    for (int v = 0; v < 5; ++v) {
        const float* p = &d.pos[3 * v];
        const float* q = &d.nrm[3 * v];
        // Compared with EXPECT_EQ, not a tolerance: the single weight is exactly 1, so blending
        // must not change a bit. The expression has to keep the routine's order of operations, as
        // float addition gives other roundings in another order.
        EXPECT_EQ(d.outP[3 * v], p[0] * m[0] + p[1] * m[4] + p[2] * m[8] + m[12]);
        EXPECT_EQ(d.outP[3 * v + 2], p[0] * m[2] + p[1] * m[6] + p[2] * m[10] + m[14]);
        EXPECT_EQ(d.outN[3 * v + 1], q[0] * n[1] + q[1] * n[4] + q[2] * n[7]);
    }
}

TEST(SkinRoutines, WeightEdgeValues)
{
    jbMatrix a = Scale(1, 1, 1), b = Scale(1, 1, 1), c = Scale(1, 1, 1);
    a.m[12] = 10.0f;
    b.m[12] = 20.0f;
    c.m[12] = 40.0f;
    // Even a tiny leftover weight would show: 1e-8 times 1e30 is still 1e22.
    b.m[13] = 1e30f; // must vanish with a weight of exactly 0
    Palette palette({a, b, c});
    // The vertex lies at the origin, so the output is just the weighted sum of the translations.
    float pos[3] = {0, 0, 0};
    float out[3] = {};
    struct Case {
        int influences;
        std::vector<uint8_t> weights;
        float x, y;
    };
    const Case cases[] = {
        {2, {255}, 10.0f, 0.0f},                              // first gets 1.0, second exactly 0.0
        {2, {0}, 20.0f, 1e30f},                               // the last weight is 1 - 0
        {3, {51, 102}, 0.2f * 10 + 0.4f * 20 + 0.4f * 40, 0}, // 0.2, 0.4, 0.4
    };
    for (const Case& k : cases) {
        // The vector destinations stay null, which also checks that the routine skips them.
        jbSkinJob j{};
        j.dstPosition = out;
        j.vertexCount = 1;
        j.position = pos;
        j.positionType = GL_FLOAT;
        j.weights = k.weights.data();
        j.weightCount = k.influences - 1;
        const uint8_t idx[3] = {0, 1, 2};
        j.indices = idx;
        j.influences = k.influences;
        j.bones = palette.table;
        jbSkinVerticesGeneric(&j);
        if (k.influences == 3) {
            // 0.2 * 10 + 0.4 * 20 + 0.4 * 40 = 26, but 0.2 and 0.4 are not exact in binary, hence
            // the tolerance. The y value is not compared here, because 0.4 of the huge shift in b
            // ends up in it.
            EXPECT_NEAR(out[0], k.x, 1e-4f);
        } else {
            EXPECT_EQ(out[0], k.x);
            EXPECT_EQ(out[1], k.y);
        }
    }
}

TEST(SkinRoutines, SingularBoneGivesZeroVectorsNotNaN)
{
    // The normal matrix of this bone is all zeros. Dividing by the determinant would give
    // infinity, and zero cofactors times infinity would be NaN.
    jbMatrix flat = Scale(1, 1, 0); // flattens Z: determinant 0
    Palette palette({flat});
    Lcg r;
    for (Routine routine : {jbSkinVerticesGeneric, jbSkinVerticesPNTB, jbSkinVerticesBoneAxes}) {
        Data d(4, 1, r);
        d.indices.assign(4, 0);
        jbSkinJob j = d.Job(palette);
        routine(&j);
        for (const std::vector<float>* v : {&d.outN, &d.outT, &d.outB}) {
            for (float f : *v) {
                // This comparison also fails for NaN, so it covers both halves of the test's name.
                EXPECT_EQ(f, 0.0f);
            }
        }
        // Positions go through the bone's matrix, which needs no inverse and stays usable when
        // flat.
        EXPECT_FALSE(std::isnan(d.outP[0]));
    }
}

TEST(SkinDecode, ShortPositionsAndByteAndShortVectors)
{
    // The fourth short divides the other three: 200 / 100 = 2.
    const int16_t p[4] = {100, 200, 300, 100};
    const jbskin::V3 v = jbskin::Position(p, GL_SHORT, 0);
    EXPECT_EQ(v.x, 1.0f);
    EXPECT_EQ(v.y, 2.0f);
    EXPECT_EQ(v.z, 3.0f);
    const int8_t b[3] = {127, -128, 0};
    const jbskin::V3 n = jbskin::Vector(b, GL_BYTE, 0);
    EXPECT_EQ(n.x, 1.0f);
    EXPECT_EQ(n.y, -1.0f);
    // Signed bytes map as (2b + 1) / 255, so that 127 gives 1 and -128 gives -1 exactly. The price
    // is that 0 decodes to 1/255, not to 0.
    EXPECT_EQ(n.z, 0.5f * (2.0f / 255.0f));
    const int16_t s[3] = {32767, -32768, 0};
    const jbskin::V3 m = jbskin::Vector(s, GL_SHORT, 0);
    // Shorts follow the same rule over 65535; a few units of rounding are allowed here.
    EXPECT_FLOAT_EQ(m.x, 1.0f);
    EXPECT_FLOAT_EQ(m.y, -1.0f);
}

TEST(NormalMatrix, ScaleRotationAndSingular)
{
    jbMatrix out;
    // A known filler in all 16 elements reveals which of them the call writes.
    for (float& f : out.m) {
        f = 7.0f;
    }
    const jbMatrix s = Scale(2, 2, 2);
    jbNormalMatrix(&out, &s);
    // Determinant 8 and cofactor 4 give 0.5: normals shrink where positions grow.
    EXPECT_EQ(out.m[0], 0.5f);
    EXPECT_EQ(out.m[5], 0.5f);
    EXPECT_EQ(out.m[10], 0.5f);
    EXPECT_EQ(out.m[1], 0.0f);
    EXPECT_EQ(out.m[3], 7.0f) << "the other seven elements are not written";
    EXPECT_EQ(out.m[15], 7.0f);

    jbMatrix rot{}; // 90 degrees about Z
    rot.m[1] = 1.0f;
    rot.m[4] = -1.0f;
    rot.m[10] = 1.0f;
    rot.m[15] = 1.0f;
    jbNormalMatrix(&out, &rot);
    for (int i : {0, 1, 2, 4, 5, 6, 8, 9, 10}) {
        // The inverse of a rotation is its transpose, so the inverse transpose is the rotation
        // itself.
        EXPECT_EQ(out.m[i], rot.m[i]) << i;
    }
    const jbMatrix flat = Scale(1, 0, 1);
    jbNormalMatrix(&out, &flat);
    EXPECT_EQ(out.m[0], 0.0f);

    jbMatrix c = Scale(2, 3, 4);
    jbCofactorMatrix3(&c);
    // The cofactors are 3*4, 2*4 and 2*3. Dividing by the determinant 24 would give 1/2, 1/3 and
    // 1/4, so these values prove that no division takes place.
    EXPECT_EQ(c.m[0], 12.0f);
    EXPECT_EQ(c.m[5], 8.0f);
    EXPECT_EQ(c.m[10], 6.0f);
}

// ---- whole meshes through a deform copy -------------------------------------------------------------

struct SkinModel : ModelBuilder {
    // Builds a model with one mesh of two vertices, one influence each and a palette whose single
    // entry is skin matrix 1, drawn by node 1, and then makes its deform copy. Tests therefore
    // steer the mesh through skin[1] and flags[1]. The index argument is the blend index of both
    // vertices.
    SkinModel(uint32_t flags, std::vector<Stream> streams, uint8_t index = 0)
    {
        // The list is taken by value, so the index stream can be added to whatever streams the
        // test passed.
        streams.push_back({kJbStreamIndices, 1, GL_UNSIGNED_BYTE, 1, std::vector<unsigned char>(2, index)});
        meshes.push_back({1, Mesh(2, streams, {1}, flags)});
        auto* entries = Keep(std::vector<jbDrawEntry>(1));
        entries[0].node = 1;
        groups.push_back({0x201, 1, entries, 0, nullptr});
        nodes.resize(2);
        Finish(2);
        // The block is sized from the finished model, so Finish has to come before the size query
        // and the copy.
        block = CopyBlock(jbDeformCopySize(&model, 0));
        jbMakeDeformCopy(block.data(), &model, 0);
    }
    jbDeformCopy* Copy() { return static_cast<jbDeformCopy*>(block.data()); }
    const float* Out(uint32_t kind)
    {
        const jbMesh* m = static_cast<const jbMesh*>(Copy()->meshes[0].data);
        for (int s = 0; s < m->streamCount; ++s) {
            if (m->streams[s].kind == kind) {
                // The mesh of this copy lies in plain memory, where the offset field holds the
                // address itself.
                return reinterpret_cast<const float*>(m->streams[s].offset);
            }
        }
        return nullptr;
    }
    CopyBlock block{0};
};

TEST(SkinUpdate, BoneAxisMeshWithNegatedTangent)
{
    SkinModel s(kJbMeshConstantFrame | kJbMeshTangentNegX,
                {{kJbStreamPosition, 3, GL_FLOAT, 12, Bytes(std::vector<float>{1, 2, 3, 4, 5, 6})}});
    // The palette maps blend index 0 to skin[1]. Using skin[0] by mistake would scale by 9 and be
    // noticed.
    jbMatrix skin[2] = {Scale(9, 9, 9), Scale(1, 1, 1)};
    skin[1].m[12] = 5.0f;
    jbSkinUpdate(s.Copy(), skin);
    // x of the second vertex: 4 + 5 = 9.
    EXPECT_EQ(s.Out(kJbStreamPosition)[3], 9.0f);
    const float* n = s.Out(kJbStreamNormal);
    const float* t = s.Out(kJbStreamTangent);
    const float* b = s.Out(kJbStreamBinormal);
    EXPECT_EQ(std::vector<float>(n, n + 3), (std::vector<float>{0, 0, 1}));
    // The source has no vector streams, so the three vectors are the rows of the bone's identity
    // normal matrix; both flags together negate row 0, the tangent.
    EXPECT_EQ(std::vector<float>(t, t + 3), (std::vector<float>{-1, 0, 0}));
    EXPECT_EQ(std::vector<float>(b, b + 3), (std::vector<float>{0, 1, 0}));
}

TEST(SkinUpdate, HiddenOwnerKeepsThePreviousContents)
{
    SkinModel s(0, {{kJbStreamPosition, 3, GL_FLOAT, 12, Bytes(std::vector<float>{1, 2, 3, 4, 5, 6})}});
    jbMatrix skin[2] = {Scale(1, 1, 1), Scale(2, 2, 2)};
    // Bit 0 set means hidden: node 0 is visible, while node 1, which owns the mesh, is not.
    uint32_t flags[2] = {0, 1};
    jbSkinUpdateVisible(s.Copy(), skin, flags);
    // Still the zero the copy started with; a skinned vertex would have x = 1 * 2 = 2.
    EXPECT_EQ(s.Out(kJbStreamPosition)[0], 0.0f);
    flags[1] = 0;
    jbSkinUpdateVisible(s.Copy(), skin, flags);
    EXPECT_EQ(s.Out(kJbStreamPosition)[0], 2.0f);
    // Older models mark the meshes of visible nodes themselves.
    s.model.formatVersion = 2;
    skin[1] = Scale(3, 3, 3);
    flags[1] = 1;
    jbSkinUpdateVisible(s.Copy(), skin, flags);
    // The hidden node leaves the mesh unmarked, so the result of the previous update stays and the
    // new scale of 3 has no effect.
    EXPECT_EQ(s.Out(kJbStreamPosition)[0], 2.0f);
    jbSkinUpdate(s.Copy(), skin);
    // Without flags visibility is ignored and the mesh is skinned although its node is still
    // hidden.
    EXPECT_EQ(s.Out(kJbStreamPosition)[0], 3.0f);
}

TEST(SkinUpdate, BlendIndexPastThePaletteIsRefusedAndNeverRead)
{
    // Blend index 200 against a palette of one entry, where 0 is the only valid index.
    SkinModel s(0, {{kJbStreamPosition, 3, GL_FLOAT, 12, Bytes(std::vector<float>{1, 2, 3, 4, 5, 6})}}, 200);
    jbtest::MessageCapture log;
    EXPECT_EQ(jbCheckSkinData(&s.model), -1);
    EXPECT_TRUE(log.Contains("blend index 200")) << log.Text();
    jbMatrix skin[2] = {Scale(1, 1, 1), Scale(2, 2, 2)};
    // The check only reports; an update may still follow it. Slot 200 of the bone table holds the
    // zero bone, so the lookup stays inside the table.
    jbSkinUpdate(s.Copy(), skin);
    EXPECT_EQ(s.Out(kJbStreamPosition)[0], 0.0f) << "an unknown bone adds nothing";

    SkinModel good(0, {{kJbStreamPosition, 3, GL_FLOAT, 12, Bytes(std::vector<float>{1, 2, 3, 4, 5, 6})}});
    EXPECT_EQ(jbCheckSkinData(&good.model), 0);
    // A position of three shorts would be read as four: refused.
    SkinModel shorts(0, {{kJbStreamPosition, 3, GL_SHORT, 6, std::vector<unsigned char>(12, 1)}});
    EXPECT_EQ(jbCheckSkinData(&shorts.model), -1);
    // Nothing is compared afterwards: the update has to return at the layout check without reading
    // the vertices.
    jbSkinUpdate(shorts.Copy(), skin);
}

} // namespace
