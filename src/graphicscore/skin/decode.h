// decode.h -- reading packed vertex values the way every processor-side reader does, and the
// per-influence sums that skinning and the immediate skinned draw share
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>

#include "graphicscore/internal/gl.h"
#include "graphicscore/jbskin.h"

namespace jbskin {

// The single-precision floats nearest to 2/255, 2/65535 and 1/255.
constexpr float kByteScale = 2.0f / 255.0f;
constexpr float kShortScale = 2.0f / 65535.0f;
constexpr float kWeightScale = 1.0f / 255.0f;

struct V3 {
    float x, y, z;
};

inline V3 LoadFloat3(const void* base, int32_t i)
{
    V3 v;
    std::memcpy(&v, static_cast<const unsigned char*>(base) + static_cast<size_t>(i) * 12, 12);
    return v;
}

// Position: three floats, or four shorts (x, y, z) / w.
inline V3 Position(const void* base, uint32_t type, int32_t i)
{
    if (type == GL_SHORT) {
        int16_t s[4];
        std::memcpy(s, static_cast<const unsigned char*>(base) + static_cast<size_t>(i) * 8, 8);
        const float q = 1.0f / static_cast<float>(s[3]);
        return {static_cast<float>(s[0]) * q, static_cast<float>(s[1]) * q, static_cast<float>(s[2]) * q};
    }
    return LoadFloat3(base, i);
}

// A normal, tangent or binormal: three bytes, shorts or floats, not normalised.
inline V3 Vector(const void* base, uint32_t type, int32_t i)
{
    const unsigned char* p = static_cast<const unsigned char*>(base);
    if (type == GL_BYTE) {
        const int8_t* b = reinterpret_cast<const int8_t*>(p) + static_cast<size_t>(i) * 3;
        return {(static_cast<float>(b[0]) + 0.5f) * kByteScale, (static_cast<float>(b[1]) + 0.5f) * kByteScale,
                (static_cast<float>(b[2]) + 0.5f) * kByteScale};
    }
    if (type == GL_SHORT) {
        int16_t s[3];
        std::memcpy(s, p + static_cast<size_t>(i) * 6, 6);
        return {(static_cast<float>(s[0]) + 0.5f) * kShortScale, (static_cast<float>(s[1]) + 0.5f) * kShortScale,
                (static_cast<float>(s[2]) + 0.5f) * kShortScale};
    }
    return LoadFloat3(base, i);
}

// Weights of one vertex from its weight bytes: c - 1 stored, the last one is 1 minus their sum.
inline void Weights(const uint8_t* bytes, int32_t c, float* w)
{
    if (c <= 1) {
        w[0] = 1.0f;
        return;
    }
    float sum = 0.0f;
    for (int32_t k = 0; k < c - 1; ++k) {
        w[k] = static_cast<float>(bytes[k]) * kWeightScale;
        sum += w[k];
    }
    w[c - 1] = 1.0f - sum;
}

// acc += (p, 1) x M * w
inline void AddPoint(V3& acc, const V3& p, const float* m, float w)
{
    const float x = p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12];
    const float y = p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13];
    const float z = p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14];
    acc.x += x * w;
    acc.y += y * w;
    acc.z += z * w;
}

// acc += v x N * w, N a 3x3 in rows of three
inline void AddVector(V3& acc, const V3& v, const float* n, float w)
{
    const float x = v.x * n[0] + v.y * n[3] + v.z * n[6];
    const float y = v.x * n[1] + v.y * n[4] + v.z * n[7];
    const float z = v.x * n[2] + v.y * n[5] + v.z * n[8];
    acc.x += x * w;
    acc.y += y * w;
    acc.z += z * w;
}

// acc += row r of N * w (the image of a unit axis)
inline void AddRow(V3& acc, const float* n, int r, float w)
{
    acc.x += n[3 * r] * w;
    acc.y += n[3 * r + 1] * w;
    acc.z += n[3 * r + 2] * w;
}

// Base (a mapped buffer, or null when the offsets are addresses) plus an offset.
inline unsigned char* Address(const void* base, uint32_t offset)
{
    return reinterpret_cast<unsigned char*>(reinterpret_cast<uintptr_t>(base) + offset);
}

// Where a stream's data starts; null for a stream the mesh does not have.
inline const void* At(const unsigned char* base, const jbVertexStream* s)
{
    return s ? Address(base, s->offset) : nullptr;
}

inline void Store(float* out, int32_t i, const V3& v) { std::memcpy(out + static_cast<size_t>(i) * 3, &v, 12); }

// The inverse transpose of m's upper-left 3x3 into n (rows of three); zero when the determinant is 0.
void NormalMatrix3(const float* m, float* n);

} // namespace jbskin
