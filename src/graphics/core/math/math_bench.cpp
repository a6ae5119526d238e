// math_bench.cpp -- matrix products and point transforms over a batch; polynomial sine and
// cosine against the system library's sinf and cosf
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "graphics/core/jbmath.h"
#include "graphics/core/jbmatrix.h"

namespace {

constexpr int kBatch = 1024;

std::vector<jbMatrix> Matrices()
{
    std::vector<jbMatrix> m(kBatch);
    for (int i = 0; i < kBatch; ++i) {
        // The three factors give every matrix a different orientation. Angles aren't wrapped: the
        // last one reaches 1023 * 91 = 93093, more than 16 bits hold.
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
        // One benchmark iteration is a whole batch, which is why the item count multiplies the
        // iterations by kBatch.
        for (int i = 0; i < kBatch; ++i) {
            jbMultiplyMatrix(&out[i], &a[i], &b);
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(MatrixMultiply);

void TransformPoints(benchmark::State& state)
{
    // Copies one matrix out of a temporary vector; it has angles 185, 455 and 65 and translation
    // (5, 1, -2).
    jbMatrix m = Matrices()[5];
    std::vector<jbVector4> in(kBatch), out(kBatch);
    for (int i = 0; i < kBatch; ++i) {
        in[i] = {static_cast<float>(i), 0.5f * i, -0.25f * i, 0.0f};
    }
    for (auto _ : state) {
        jbTransformPointArray(out.data(), &m, in.data(), kBatch);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
BENCHMARK(TransformPoints);

void SinCosPolynomial(benchmark::State& state)
{
    float acc = 0;
    for (auto _ : state) {
        // Steps of 7 visit 0, 7, ... 65534, which is 9362 + 1 = 9363 angles, the count reported
        // below.
        for (int32_t a = 0; a < 0x10000; a += 7) {
            float s, c;
            jbSinCos(a, &s, &c);
            // Summing both results keeps the compiler from dropping either computation.
            acc += s + c;
        }
        benchmark::DoNotOptimize(acc);
    }
    state.SetItemsProcessed(state.iterations() * (0x10000 / 7 + 1));
}
BENCHMARK(SinCosPolynomial);

void SinCosLibm(benchmark::State& state)
{
    float acc = 0;
    for (auto _ : state) {
        for (int32_t a = 0; a < 0x10000; a += 7) {
            // Visits the same angles as the polynomial run, so the two rates compare directly; the
            // conversion to radians is part of the measured time.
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
