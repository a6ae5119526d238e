// math_bench.cpp -- matrix products, point transforms and vector normalisation over a batch, each
// beside a plain reference written here; polynomial sine and cosine against sinf and cosf
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "graphicscore/jbmath.h"
#include "graphicscore/jbmatrix.h"
#include "graphicscore/jbvector.h"

namespace {

// Times the library's matrix product, point transform, normalisation and sine/cosine over batches
// of kBatch elements or a sweep of angles. Every benchmark builds its inputs before the timed
// loop, so only the arithmetic and its loop are measured. Library and plain versions share the
// same input builders or input formulas, so their items-per-second figures compare directly. The
// benchmarks only time the code: nothing here checks that the two results agree.
constexpr int kBatch = 1024;

std::vector<jbMatrix> Matrices()
{
    std::vector<jbMatrix> m(kBatch);
    for (int i = 0; i < kBatch; ++i) {
        // Element 0 gets three zero angles, so its rotation part stays the identity; the other
        // elements get a different mix of angles.
        jbMakeRotationMatrixXYZ(&m[i], i * 37, i * 91, i * 13);
        jbVector t = {static_cast<float>(i), 1.0f, -2.0f};
        jbSetMatrixTranslation(&m[i], &t);
    }
    return m;
}

void MatrixMultiply(benchmark::State& state)
{
    std::vector<jbMatrix> a = Matrices(), out(kBatch);
    jbMatrix b;
    jbMakeRotationMatrixZXY(&b, 0x1234, 0x2345, 0x3456);
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) {
            // Computes b x a[i] with the affine product: 36 multiplications, against 64 in
            // PlainMultiply.
            jbMultiplyMatrix(&out[i], &a[i], &b);
        }
        // Passing out the result pointer keeps the compiler from dropping the stores as unused.
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(MatrixMultiply);

void TransformPoints(benchmark::State& state)
{
    // Copies one matrix out of the temporary vector, which is gone after this statement. Element 5
    // has angles 185, 455 and 65 and translation (5, 1, -2).
    jbMatrix m = Matrices()[5];
    std::vector<jbVector4> in(kBatch), out(kBatch);
    for (int i = 0; i < kBatch; ++i) {
        // The w of 0 has no effect: jbTransformPointArray reads x, y and z and treats each input
        // as a point.
        in[i] = {static_cast<float>(i), 0.5f * i, -0.25f * i, 0.0f};
    }
    for (auto _ : state) {
        jbTransformPointArray(out.data(), &m, in.data(), kBatch);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(TransformPoints);

// ---- plain references: the general 4x4 product and transform, and a normalisation by sqrtf ----

void PlainMultiply(jbMatrix* out, const jbMatrix* a, const jbMatrix* b) // out = b x a
{
    // Each element of out is written while a and b are still being read, so out must be neither of
    // them.
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) {
                sum += b->m[4 * i + k] * a->m[4 * k + j];
            }
            out->m[4 * i + j] = sum;
        }
    }
}

void MatrixMultiplyPlain(benchmark::State& state)
{
    std::vector<jbMatrix> a = Matrices(), out(kBatch);
    jbMatrix b;
    jbMakeRotationMatrixZXY(&b, 0x1234, 0x2345, 0x3456);
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) {
            PlainMultiply(&out[i], &a[i], &b);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(MatrixMultiplyPlain);

void TransformPointsPlain(benchmark::State& state)
{
    jbMatrix m = Matrices()[5];
    std::vector<jbVector4> in(kBatch), out(kBatch);
    for (int i = 0; i < kBatch; ++i) {
        in[i] = {static_cast<float>(i), 0.5f * i, -0.25f * i, 0.0f};
    }
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) {
            // Sets w to 1 so that the translation row counts in full, matching what the library
            // transform does with the same inputs.
            const float p[4] = {in[i].x, in[i].y, in[i].z, 1.0f};
            float r[4];
            for (int j = 0; j < 4; ++j) {
                r[j] = p[0] * m.m[j] + p[1] * m.m[4 + j] + p[2] * m.m[8 + j] + p[3] * m.m[12 + j];
            }
            out[i] = {r[0], r[1], r[2], r[3]};
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(TransformPointsPlain);

std::vector<jbVector> Vectors()
{
    std::vector<jbVector> v(kBatch);
    for (int i = 0; i < kBatch; ++i) {
        // x starts at 1 and grows, so no vector has length zero and the plain version can divide
        // without a test.
        v[i] = {1.0f + i, 0.5f * i - 3.0f, 2.0f - 0.25f * i};
    }
    return v;
}

void NormalizeVectors(benchmark::State& state)
{
    const std::vector<jbVector> in = Vectors();
    std::vector<jbVector> out(kBatch);
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) {
            jbNormalizeVector(&out[i], &in[i]);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(NormalizeVectors);

void NormalizeVectorsPlain(benchmark::State& state)
{
    const std::vector<jbVector> in = Vectors();
    std::vector<jbVector> out(kBatch);
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i) {
            const float l = sqrtf(in[i].x * in[i].x + in[i].y * in[i].y + in[i].z * in[i].z);
            out[i] = {in[i].x / l, in[i].y / l, in[i].z / l};
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(NormalizeVectorsPlain);

void SinCosPolynomial(benchmark::State& state)
{
    float acc = 0;
    for (auto _ : state) {
        for (int32_t a = 0; a < 0x10000; a += 7) {
            float s, c;
            jbSinCos(a, &s, &c);
            // Summing both results gives every call a use; acc runs on across iterations and is
            // not a per-sweep value.
            acc += s + c;
        }
        benchmark::DoNotOptimize(acc);
    }
    // The sweep visits 0, 7, ... 65534, which is 65536 / 7 + 1 = 9363 angles; the count must
    // follow the step if that changes.
    state.SetItemsProcessed(state.iterations() * (0x10000 / 7 + 1));
}
BENCHMARK(SinCosPolynomial);

void SinCosLibm(benchmark::State& state)
{
    float acc = 0;
    for (auto _ : state) {
        for (int32_t a = 0; a < 0x10000; a += 7) {
            // The conversion from angle to radians is inside the timed loop, so it is part of the
            // libm figure.
            float r = static_cast<float>(a) * kJbAngleToRad;
            acc += sinf(r) + cosf(r);
        }
        benchmark::DoNotOptimize(acc);
    }
    state.SetItemsProcessed(state.iterations() * (0x10000 / 7 + 1));
}
BENCHMARK(SinCosLibm);

} // namespace

BENCHMARK_MAIN();
