// light.cpp -- lights and light states over the graphics core's light records and light block
#include "graphics/hylight.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "framework/heap/vqheap.h"
#include "graphics/hycamera.h"
#include "graphicscore/jbmath.h"
#include "graphicscore/jbmotioncopy.h"
#include "graphicscore/jbstate.h"

namespace {

// Directions are stored negated, so this default (0, 0, -1) reads back from GetDirection as (0, 0,
// 1).
const float kDefaultPosition[3] = {0, 0, -1};
const float kDefaultDiffuse[4] = {1, 1, 1, 1};
const float kDefaultSpecular[4] = {1, 1, 1, 1};
const float kZeroSpecular[4] = {0, 0, 0, 0};

void Copy3(float* dst, const float* src) { std::memcpy(dst, src, 3 * sizeof(float)); }
void Copy4(float* dst, const float* src) { std::memcpy(dst, src, 4 * sizeof(float)); }

// Takes the bits of word i as a float without converting the integer; memcpy does this without
// breaking the aliasing rules.
float Word(const uint32_t* d, int i)
{
    float f;
    std::memcpy(&f, &d[i], 4);
    return f;
}

void Vec(const uint32_t* d, int i, float out[3])
{
    for (int k = 0; k < 3; ++k) {
        out[k] = Word(d, i + k);
    }
}

// A zero vector is left as it is, which avoids a division by zero.
void Normalise(float v[3])
{
    const float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (len > 0.0f) {
        for (int k = 0; k < 3; ++k) {
            v[k] /= len;
        }
    }
}

// The core's light numbers: 1 ambient, 3-10 the slot lights.
constexpr int32_t kAmbientNumber = 1;
// Eight slots numbered upwards from 3 end at 3 + 7 = 10.
constexpr int32_t kLastNumber = 10;

} // namespace

// The payload flag is cleared first and set again only if the base object turned out usable, but
// the defaults are filled in either way. The type byte of the record stays 0 although the kind is
// already parallel; a whole-record setter or HyLightState::SetLight writes it later.
HyLight::HyLight(const void* image, uint32_t imageBytes) : HyBase(image, imageBytes)
{
    m_uTag = HY_TAG_HLIT;
    m_uFlags &= ~HYBASE_OWNS_PAYLOAD;
    std::memset(&m_record, 0, sizeof m_record);
    m_iKind = HYLIGHT_PARALLEL;
    Copy3(m_record.position, kDefaultPosition);
    m_record.position[3] = 1.0f;
    Copy4(m_record.color, kDefaultDiffuse);
    Copy4(m_record.specular, kDefaultSpecular);
    SetFalloff(10.0f, 20.0f);
    m_record.intensity = 1.0f;
    if (!IsUnusable()) {
        m_iReleaseDelay = 0;
        m_uFlags |= HYBASE_OWNS_PAYLOAD;
    }
}

// Every whole-record setter starts from a cleared record (when the light is in use) and the
// shared fields.
void HyLight::Begin(uint32_t recordType, int32_t kind, const float colour[4])
{
    // Without the flag the old contents stay, so whatever the lines below don't assign, such as
    // position x, y and z, keeps its earlier value until the calling setter writes it.
    if (m_uFlags & HYBASE_OWNS_PAYLOAD) {
        std::memset(&m_record, 0, sizeof m_record);
    }
    // Only the low byte holds the record type; the upper 24 bits are kept.
    m_record.kindWord = (m_record.kindWord & ~0xFFu) | recordType;
    m_record.position[3] = 1.0f;
    Copy4(m_record.color, colour);
    m_record.intensity = 1.0f;
    Copy4(m_record.specular, kZeroSpecular);
    std::memset(m_record.target, 0, sizeof m_record.target);
    m_record.inner = m_record.outer = 0;
    m_record.startSq = m_record.endSq = m_record.start = 0.0f;
    m_record.end = 1.0f;
    m_iKind = kind;
}

void HyLight::SetAmbient(const float colour[4])
{
    Begin(0, HYLIGHT_AMBIENT, colour);
    // Begin sets only position[3], so the other three are zeroed here for a light whose record was
    // not cleared.
    m_record.position[0] = m_record.position[1] = m_record.position[2] = 0.0f;
}

void HyLight::SetParallel(const float direction[3], const float colour[4])
{
    Begin(1, HYLIGHT_PARALLEL, colour);
    SetDirection(direction);
}

void HyLight::SetParallelSpecular(const float direction[3], const float colour[4], const float specular[4])
{
    // This must come first, because Begin zeroes the specular colour and sets the plain parallel
    // kind.
    SetParallel(direction, colour);
    Copy4(m_record.specular, specular);
    m_iKind = HYLIGHT_PARALLEL_SPECULAR;
}

void HyLight::SetPoint(const float position[3], const float colour[4], float start, float end)
{
    Begin(2, HYLIGHT_POINT, colour);
    Copy3(m_record.position, position);
    SetFalloff(start, end);
}

void HyLight::SetPointSpecular(const float position[3], const float colour[4], const float specular[4], float start,
                               float end)
{
    SetPoint(position, colour, start, end);
    Copy4(m_record.specular, specular);
    m_iKind = HYLIGHT_POINT_SPECULAR;
}

void HyLight::SetPointVariant(const float position[3], const float colour[4], float start, float end)
{
    SetPoint(position, colour, start, end);
    // SetPoint has just written type 2; only that low byte is replaced, and the falloff it
    // computed stays.
    m_record.kindWord = (m_record.kindWord & ~0xFFu) | 0x12u;
    m_iKind = HYLIGHT_POINT_VARIANT;
}

void HyLight::SetSpot(const float position[3], const float axis[3], const float colour[4], float a, float b,
                      int32_t param1, int32_t param2)
{
    Begin(7, HYLIGHT_SPOT, colour);
    Copy3(m_record.position, position);
    Copy3(m_record.target, axis);
    const int32_t one = 1; // the spot flag word
    // The integer's bits are copied, so the word reads 1 as an integer and not as 1.0f. Begin
    // zeroes it for the other kinds.
    std::memcpy(&m_record.target[3], &one, 4);
    m_record.inner = param1;
    m_record.outer = param2;
    // A spot whose two distances meet has no fall-off band: the values stay those of a full light.
    const float span = b - a;
    // For a spot these two fields hold a linear ramp instead of squares: startSq * x + endSq is 1
    // at x = a and 0 at x = b. With a = 2 and b = 6 the span is 4, giving -0.25 and 1.5.
    m_record.startSq = span != 0.0f ? -1.0f / span : 0.0f;
    m_record.endSq = span != 0.0f ? b / span : 1.0f;
    // Assigned directly, since SetFalloffStart and SetFalloffEnd would overwrite the ramp values
    // with squares.
    m_record.start = a;
    m_record.end = b;
}

// Negative distances become 0, and the square is updated in the same call so that the two fields
// agree: 5 gives 25.
void HyLight::SetFalloffStart(float v)
{
    m_record.start = std::max(0.0f, v);
    m_record.startSq = m_record.start * m_record.start;
}

void HyLight::SetFalloffEnd(float v)
{
    m_record.end = std::max(0.0f, v);
    m_record.endSq = m_record.end * m_record.end;
}

void HyLight::SetFalloff(float start, float end)
{
    SetFalloffStart(start);
    SetFalloffEnd(end);
}

void HyLight::GetPosition(float out[3]) const { Copy3(out, m_record.position); }
void HyLight::SetPosition(const float v[3]) { Copy3(m_record.position, v); }

// Undoes the negation made by SetDirection; the position fields of a parallel light point against
// its direction.
void HyLight::GetDirection(float out[3]) const
{
    for (int k = 0; k < 3; ++k) {
        out[k] = -m_record.position[k];
    }
}

void HyLight::SetDirection(const float v[3])
{
    for (int k = 0; k < 3; ++k) {
        m_record.position[k] = -v[k];
    }
    m_record.position[3] = 1.0f;
}

void HyLight::GetSpotAxis(float out[3]) const { Copy3(out, m_record.target); }
void HyLight::SetSpotAxis(const float v[3]) { Copy3(m_record.target, v); }
void HyLight::GetDiffuse(float out[4]) const { Copy4(out, m_record.color); }
void HyLight::GetSpecular(float out[4]) const { Copy4(out, m_record.specular); }

// Clamps each component to 0..1, unlike the whole-record setters, which copy the colour as given.
void HyLight::SetDiffuse(const float v[4])
{
    for (int k = 0; k < 4; ++k) {
        m_record.color[k] = std::clamp(v[k], 0.0f, 1.0f);
    }
}

void HyLight::SetSpecular(const float v[4])
{
    for (int k = 0; k < 4; ++k) {
        m_record.specular[k] = std::clamp(v[k], 0.0f, 1.0f);
    }
}

// Evaluates the motion at its current frame and feeds the result through SetFromDescription, so
// the whole light is rebuilt, not just its animated values. Returns 0 with the light untouched
// when the motion, either half of its pair or the memory is lacking, or the light is unusable.
int32_t HyLight::ApplyMotion(const HyLightMotion* motion)
{
    const HyChunkPair* pair = motion ? motion->GetPair() : nullptr;
    if (!pair || !pair->first || !pair->second || (m_uFlags & HYBASE_UNUSABLE)) {
        return 0;
    }
    auto* light = static_cast<jbAnimLight*>(VqHeapAlloc(sizeof(jbAnimLight)));
    if (!light) {
        return 0;
    }
    jbEvalLightMotion(light, static_cast<const jbLightEntry*>(pair->first), static_cast<const jbMotion*>(pair->second),
                      motion->GetFrame());
    // The description only points into the evaluated light, so that block is freed after
    // SetFromDescription has copied the values out.
    const HyLightDesc desc = {light->kind, light->desc ? light->desc->word : nullptr};
    SetFromDescription(&desc);
    VqHeapFree(light);
    return 1;
}

// Words 1-4 of the data are the colour, word 5 the intensity, and the words from 6 on depend on
// the type. Returns 0 and leaves the record alone for an unknown type or absent data; only type 8
// may come without data.
int32_t HyLight::SetFromDescription(const HyLightDesc* desc)
{
    if (!desc || (desc->type != 8 && !desc->data)) {
        return 0;
    }
    const uint32_t* d = desc->data;
    float colour[4] = {0, 0, 0, 0};
    float v[3], w[3];
    if (d) {
        for (int k = 0; k < 4; ++k) {
            colour[k] = Word(d, 1 + k);
        }
    }
    switch (desc->type) {
    case 1:
        Vec(d, 6, v);
        SetParallel(v, colour);
        break;
    case 2:
        Vec(d, 6, v);
        SetPoint(v, colour, Word(d, 9), Word(d, 10));
        break;
    case 4:
        Vec(d, 6, v);
        Vec(d, 9, w);
        SetSpot(v, w, colour, Word(d, 14), Word(d, 15), int32_t(d[12]), int32_t(d[13]));
        break;
    // Accepted without any change; returning here also skips the intensity read below, which needs
    // data.
    case 8: return 1;
    case 16:
        Vec(d, 6, v);
        Vec(d, 9, w);
        for (int k = 0; k < 3; ++k) {
            // The direction runs from the first point to the second: (1, 2, 3) and (1, 5, 3) give
            // (0, 3, 0). It is not normalised.
            w[k] -= v[k];
        }
        SetParallel(w, colour);
        break;
    case 32: {
        float sP, cP, sQ, cQ, sR, cR;
        // Angles are integers in which 16384 is a quarter turn. Word 9 selects the formula;
        // selector 4 ignores the third angle and equals the last formula with that angle at 0.
        jbSinCos(int32_t(d[10]), &sP, &cP);
        jbSinCos(int32_t(d[11]), &sQ, &cQ);
        jbSinCos(int32_t(d[12]), &sR, &cR);
        if (d[9] == 1) {
            v[0] = cQ * sR * sP + sQ * cP;
            v[1] = -cR * sP;
            v[2] = cQ * cP - sQ * sR * sP;
        } else if (d[9] == 4) {
            v[0] = sQ * cP;
            v[1] = -sP;
            v[2] = cQ * cP;
        } else {
            v[0] = cR * sQ * cP + sR * sP;
            v[1] = sR * sQ * cP - cR * sP;
            v[2] = cQ * cP;
        }
        // The three formulas already give unit vectors in exact arithmetic, so this only takes out
        // rounding error.
        Normalise(v);
        SetParallel(v, colour);
        break;
    }
    default: return 0;
    }
    // Must follow the setter, because Begin resets the intensity to 1.
    m_record.intensity = Word(d, 5);
    return 1;
}

// Keeps the pointer, so the light must live as long as it sits in the slot. A null light empties
// the slot and a slot outside 0..7 is ignored. Numbers are not touched here; AssignNumbers has to
// run before Apply can use a newly filled slot.
void HyLightState::SetLight(int32_t slot, HyLight* light)
{
    if (slot < 0 || slot >= 8) {
        return;
    }
    slots[slot] = light;
    if (!light) {
        return;
    }
    int32_t code = 0;
    bool zeroSpecular = false;
    switch (light->GetKind()) {
    case HYLIGHT_PARALLEL:
        zeroSpecular = true;
        code = 3;
        break;
    case HYLIGHT_PARALLEL_SPECULAR: code = 3; break;
    case HYLIGHT_POINT:
        zeroSpecular = true;
        code = 4;
        break;
    case HYLIGHT_POINT_SPECULAR: code = 4; break;
    case HYLIGHT_POINT_VARIANT:
        zeroSpecular = true;
        code = 7;
        break;
    case HYLIGHT_SPOT: code = 11; break;
    // An ambient light stays in the slot with its record unchanged, and AssignNumbers gives it no
    // number.
    default: return;
    }
    if (zeroSpecular) {
        // This writes to the light itself, so the loss of specular colour shows wherever else that
        // light is used.
        Copy4(light->m_record.specular, kZeroSpecular);
    }
    jbLightRecordSetType(&light->m_record, code);
}

// Numbers the occupied slots without gaps, starting at 3, and returns the next free number. Lights
// in slots 3 and 6 alone get 3 and 4, and the result is 5. The range test relies on the order of
// the kind values.
int32_t HyLightState::AssignNumbers()
{
    int32_t number = 3;
    for (int32_t i = 0; i < 8; ++i) {
        const HyLight* l = slots[i];
        if (l && l->GetKind() >= HYLIGHT_PARALLEL && l->GetKind() <= HYLIGHT_SPOT) {
            numbers[i] = number++;
        }
    }
    return number;
}

void HyLightState::ApplyEnables(uint32_t mask) const
{
    // Everything is switched off first, so lights enabled by an earlier state do not linger.
    for (int32_t n = kAmbientNumber; n <= kLastNumber; ++n) {
        jbSetLightBlockEnable(n, 0);
    }
    // Bit 0 stands for the ambient light and bit 2 + i for slot i, so slot 3 is 4 << 3 = 32. A
    // light needs its bit in both masks.
    mask &= enableMask;
    if (ambient && (mask & 1u)) {
        jbSetLightBlockEnable(kAmbientNumber, 1);
    }
    for (int32_t i = 0; i < 8; ++i) {
        if (slots[i] && (mask & (4u << i)) && numbers[i] >= 3 && numbers[i] <= kLastNumber) {
            jbSetLightBlockEnable(numbers[i], 1);
        }
    }
}

// Uses the same conditions as ApplyEnables, so a record is handed over just for the lights enabled
// there. With a mask of 0 all lights go off, yet the view matrix is still set.
void HyLightState::Apply(const jbMatrix* view, uint32_t mask) const
{
    ApplyEnables(mask);
    jbSetLightViewMatrix(view);
    mask &= enableMask;
    if (ambient && (mask & 1u)) {
        jbSetLightBlockRecord(kAmbientNumber, ambient->GetRecord());
    }
    for (int32_t i = 0; i < 8; ++i) {
        if (slots[i] && (mask & (4u << i)) && numbers[i] >= 3 && numbers[i] <= kLastNumber) {
            jbSetLightBlockRecord(numbers[i], slots[i]->GetRecord());
        }
    }
}

// Clears the enables only; the light records in the block are not written.
int32_t HyLightsOff()
{
    for (int32_t n = kAmbientNumber; n <= kLastNumber; ++n) {
        jbSetLightBlockEnable(n, 0);
    }
    return 1;
}
