// keycurve.h -- key curves (Kochanek-Bartels splines through 3-vector keys with ease in and out,
// evaluated as cubic Hermite segments) and the small curve functions beside them
//
// The curve exists twice with one behaviour: VqKeyCurve ("VQIK", on CAnimObject) for the core
// modules and CAnimKeyCurve ("VLIK", on CAnimBase) for the animators. Both carry the same body
// and every KeyCurve_* function works on that body.
#pragma once

#include <cstdint>

#include "anim/core/animobject.h"
#include "anim/draw/animmath.h"

struct AnimCurveKey {
    float time; // keys are given in increasing time
    float value[3];
    float tangentIn[3];
    float tangentOut[3];
    float tension, continuity, bias;
    float easeIn;  // share of the segment ending here spent slowing down
    float easeOut; // share of the segment starting here spent speeding up
};
static_assert(sizeof(AnimCurveKey) == 60);

// The curve's own copy of the keys lives in process memory, not in runtime memory.
struct AnimKeyCurveBody {
    AnimCurveKey* keys = nullptr;
    int32_t count = 0;
    int32_t last = 0;
    int32_t loop = 0;  // closed curve: wrap-around tangents, wrapped time (set by the owner)
    int32_t wrap = 0;  // wrapped time with open-curve tangents (set by the owner)
    int32_t valid = 0; // 1 once keys are stored
};

constexpr uint32_t ANIM_TAG_VQIK = VqTag("VQIK");
constexpr uint32_t ANIM_TAG_VLIK = VqTag("VLIK");

int32_t KeyCurve_SetKeys(AnimKeyCurveBody* c, const AnimCurveKey* keys, int32_t count);
void KeyCurve_Evaluate(const AnimKeyCurveBody* c, AnimVec* out, float t);
void KeyCurve_EvaluateXYZ(const AnimKeyCurveBody* c, float* x, float* y, float* z, float t);
int32_t KeyCurve_IsValid(const AnimKeyCurveBody* c);
void KeyCurve_Release(AnimKeyCurveBody* c); // frees the keys; the curve is invalid
void KeyCurve_ComputeTangents(AnimKeyCurveBody* c);

template <typename Base, uint32_t Tag>
class TAnimKeyCurve : public Base, public AnimKeyCurveBody {
public:
    TAnimKeyCurve() { this->m_tag = Tag; }
    // Invalid when the copy of the keys cannot be allocated.
    TAnimKeyCurve(const AnimCurveKey* keys, int32_t count) : TAnimKeyCurve() { KeyCurve_SetKeys(this, keys, count); }
    ~TAnimKeyCurve() override { KeyCurve_Release(this); }
    // Back to an empty, invalid curve without freeing anything (the owner re-initialises).
    void Reset()
    {
        this->m_tag = Tag;
        static_cast<AnimKeyCurveBody&>(*this) = {nullptr, 0, 0, loop, wrap, 0};
    }
};
using VqKeyCurve = TAnimKeyCurve<CAnimObject, ANIM_TAG_VQIK>;
using CAnimKeyCurve = TAnimKeyCurve<CAnimBase, ANIM_TAG_VLIK>;

void AnimCurveKey_Set(AnimCurveKey* key, float time, float x, float y, float z, float tension, float continuity,
                      float bias, float easeIn, float easeOut);

// The trapezoidal speed profile: u in [0, 1] remapped with ease out (start) and ease in (end).
float Anim_Ease(float u, float easeOut, float easeIn);
// The quadratic through (0, p0), (1, p1), (2, p2) at x.
float Anim_Quad3(float p0, float p1, float p2, float x);
float Anim_Hermite(float p0, float p1, float m0, float m1, float x);
float Anim_Bezier2(float p0, float p1, float p2, float x);
float Anim_Bezier3(float p0, float p1, float p2, float p3, float x);

// Quadratic Bezier curves stepped by forward differences: the k-th step returns the curve at
// a + (k - 1) b.
struct AnimQuadStepper3 {
    AnimVec4 position; // its w is the owner's; every step copies it to the output
    AnimVec4 first;
    AnimVec4 second;
    AnimVec4 output;
};
struct AnimQuadStepper {
    float value, first, second;
};
void AnimQuadStepper3_Setup(AnimQuadStepper3* s, const AnimVec4* p0, const AnimVec4* p1, const AnimVec4* p2, float a,
                            float b);
const AnimVec4* AnimQuadStepper3_Step(AnimQuadStepper3* s);
void AnimQuadStepper_Setup(AnimQuadStepper* s, float p0, float p1, float p2, float a, float b);
float AnimQuadStepper_Step(AnimQuadStepper* s);
