// skin_bench.cpp -- processor skinning of a 10,000-vertex mesh with four influences, per vertex routine
#include <vector>

#include <benchmark/benchmark.h>

#include "graphicscore/internal/gl.h"
#include "graphicscore/jbskin.h"
#include "graphicscore/skin/decode.h"

namespace {

constexpr int kVertices = 10000;
constexpr int kInfluences = 4;

struct Mesh {
    Mesh()
    {
        // The fixed seed gives each routine the same mesh, so their timings can be compared.
        uint32_t s = 1;
        auto next = [&s] { return s = s * 1664525u + 1013904223u; };
        // The top 24 bits fit a float exactly; divided by 2^24 and shifted they lie in [-0.5,
        // 0.5).
        auto real = [&] { return static_cast<float>(next() >> 8) / 16777216.0f - 0.5f; };
        for (auto* v : {&pos, &nrm, &tan, &bin}) {
            v->resize(3 * kVertices);
            for (float& f : *v) {
                f = real();
            }
        }
        for (int i = 0; i < kVertices * (kInfluences - 1); ++i) {
            // Three weights of at most 79 sum to 237 or less, so the implied fourth stays
            // positive.
            weights.push_back(static_cast<uint8_t>(next() % 80));
        }
        for (int i = 0; i < kVertices * kInfluences; ++i) {
            indices.push_back(static_cast<uint8_t>(next() % 16));
        }
        for (auto* v : {&outP, &outN, &outT, &outB}) {
            v->resize(3 * kVertices);
        }
        static const jbMatrix zero{};
        static const jbSkinBone zeroBone{&zero, {}};
        for (auto& b : table) {
            b = &zeroBone;
        }
        for (int k = 0; k < 16; ++k) {
            for (int i = 0; i < 16; ++i) {
                matrices[k].m[i] = real();
            }
            bones[k].matrix = &matrices[k];
            jbskin::NormalMatrix3(matrices[k].m, bones[k].normal);
            // The table points into this object, so a copied or moved Mesh would still refer to
            // the old one.
            table[k] = &bones[k];
        }
    }
    jbSkinJob Job()
    {
        // Positional initialisation: the values must follow the field order of jbSkinJob. All
        // sources are floats with four influences, so the specialised routines take their unrolled
        // loops.
        return {outP.data(), outN.data(),    outT.data(),     outB.data(),    kVertices,   pos.data(),
                GL_FLOAT,    nrm.data(),     GL_FLOAT,        tan.data(),     GL_FLOAT,    bin.data(),
                GL_FLOAT,    weights.data(), kInfluences - 1, indices.data(), kInfluences, table};
    }
    std::vector<float> pos, nrm, tan, bin, outP, outN, outT, outB;
    std::vector<uint8_t> weights, indices;
    jbMatrix matrices[16];
    jbSkinBone bones[16];
    const jbSkinBone* table[256];
};

void Run(benchmark::State& state, void (*routine)(const jbSkinJob*))
{
    // Built outside the timed loop. The routines read the inputs and overwrite the outputs, so
    // each iteration does equal work.
    Mesh mesh;
    const jbSkinJob job = mesh.Job();
    for (auto _ : state) {
        routine(&job);
        // Together with ClobberMemory this keeps the compiler from dropping stores that nobody
        // reads.
        benchmark::DoNotOptimize(mesh.outP.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertices);
    state.SetLabel("vertices/s = items_per_second");
}

} // namespace

BENCHMARK_CAPTURE(Run, Generic, jbSkinVerticesGeneric);
BENCHMARK_CAPTURE(Run, PNTB, jbSkinVerticesPNTB);
BENCHMARK_CAPTURE(Run, PN, jbSkinVerticesPN);
BENCHMARK_CAPTURE(Run, BoneAxes, jbSkinVerticesBoneAxes);
BENCHMARK_MAIN();
