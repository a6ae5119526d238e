// lightrecord.cpp -- the graphics objects' light records: kinds and light-type codes, accessors,
// builders
#include <cstring>

#include "graphicscore/jblight.h"
#include "graphicscore/jbutil.h"

namespace {

// Light-type code of the light objects and the record kind it selects; read both ways.
struct TypeKind {
    int32_t type;
    uint32_t kind;
};
// Each type and each kind occurs once, so the two lookups are exact inverses, and a new row must
// keep that. Kind 0 and type 0 are absent, which leaves them free to mean "no match".
constexpr TypeKind kTypeKinds[] = {
    {1, 5}, {2, 6}, {3, 1}, {4, 2}, {7, 18}, {9, 3}, {10, 4}, {11, 7},
};

void Copy4(float* dst, const float* src) { std::memcpy(dst, src, 4 * sizeof(float)); }
void Set4(float* dst, float x, float y, float z, float w)
{
    dst[0] = x;
    dst[1] = y;
    dst[2] = z;
    dst[3] = w;
}
void Out4(jbVector4* out, const float* v) { *out = {v[0], v[1], v[2], v[3]}; }

// Replaces the low byte and keeps the upper 24 bits, so builders can run on a record whose other
// bits are in use. Only clearing or copying a record changes those bits here.
void SetKind(jbLightRecord* r, uint32_t kind) { r->kindWord = (r->kindWord & ~0xFFu) | (kind & 0xFFu); }

// The fall-off words shared by the builders: start, start squared, end squared = 0, end 1.0.
void DefaultRange(jbLightRecord* r)
{
    // The stored square does not follow the end value here. A later jbLightRecordSetStart goes
    // through jbLightRecordSetRange and turns endSq into 1.0.
    r->startSq = r->endSq = r->start = 0.0f;
    r->end = 1.0f;
}

} // namespace

// A code without a row falls through with kind 0, which erases the previous kind instead of
// keeping it. Returns the record it was given.
jbLightRecord* jbLightRecordSetType(jbLightRecord* r, int32_t type)
{
    uint32_t kind = 0;
    for (const TypeKind& tk : kTypeKinds) {
        if (tk.type == type) {
            kind = tk.kind;
        }
    }
    SetKind(r, kind);
    return r;
}

// Masks off the upper bits before the search; a kind without a row gives 0.
int32_t jbLightRecordGetType(const jbLightRecord* r)
{
    const uint32_t kind = r->kindWord & 0xFF;
    for (const TypeKind& tk : kTypeKinds) {
        if (tk.kind == kind) {
            return tk.type;
        }
    }
    return 0;
}

// ---- setters -------------------------------------------------------------------------------------

void jbLightRecordSetPosition(jbLightRecord* r, const jbVector* v) { Set4(r->position, v->x, v->y, v->z, 1.0f); }
// Shares the position field with jbLightRecordSetPosition, so a record holds either a place or a
// negated direction and the later call wins. Direction (0, -1, 0) is stored as (0, 1, 0, 1).
void jbLightRecordSetDirection(jbLightRecord* r, const jbVector* d) { Set4(r->position, -d->x, -d->y, -d->z, 1.0f); }
void jbLightRecordSetTarget(jbLightRecord* r, const jbVector* v) { Set4(r->target, v->x, v->y, v->z, 1.0f); }
// The three colour setters write the same four floats, so they are interchangeable and the last
// call wins.
void jbLightRecordSetColor(jbLightRecord* r, const float color[4]) { Copy4(r->color, color); }
void jbLightRecordSetColorB(jbLightRecord* r, const float color[4]) { Copy4(r->color, color); }
void jbLightRecordSetColorC(jbLightRecord* r, const float color[4]) { Copy4(r->color, color); }
void jbLightRecordSetSpecular(jbLightRecord* r, const float color[4]) { Copy4(r->specular, color); }
void jbLightRecordSetIntensity(jbLightRecord* r, float value) { r->intensity = value; }
void jbLightRecordSetInner(jbLightRecord* r, int32_t angle) { r->inner = angle; }
void jbLightRecordSetOuter(jbLightRecord* r, int32_t angle) { r->outer = angle; }

// Writes the linear distances and their squares together so they agree: 10 and 20 give 100 and
// 400. Set the range through this function or the two below, not field by field.
void jbLightRecordSetRange(jbLightRecord* r, float start, float end)
{
    r->startSq = start * start;
    r->endSq = end * end;
    r->start = start;
    r->end = end;
}

// Takes the other bound from the record, which therefore has to be initialised first; on a cleared
// record the end stays 0.
void jbLightRecordSetStart(jbLightRecord* r, float start) { jbLightRecordSetRange(r, start, r->end); }
void jbLightRecordSetEnd(jbLightRecord* r, float end) { jbLightRecordSetRange(r, r->start, end); }

// ---- getters -------------------------------------------------------------------------------------

void jbLightRecordGetPosition(jbVector4* out, const jbLightRecord* r)
{
    *out = {r->position[0], r->position[1], r->position[2], 1.0f};
}
// Undoes the negation made when the direction was stored. On a record holding a position it would
// return the mirrored point. The w component is a fixed 1.0, not the stored one.
void jbLightRecordGetDirection(jbVector4* out, const jbLightRecord* r)
{
    *out = {-r->position[0], -r->position[1], -r->position[2], 1.0f};
}
void jbLightRecordGetTarget(jbVector4* out, const jbLightRecord* r)
{
    *out = {r->target[0], r->target[1], r->target[2], 1.0f};
}
void jbLightRecordGetColor(jbVector4* out, const jbLightRecord* r) { Out4(out, r->color); }
void jbLightRecordGetColorB(jbVector4* out, const jbLightRecord* r) { Out4(out, r->color); }
void jbLightRecordGetColorC(jbVector4* out, const jbLightRecord* r) { Out4(out, r->color); }
void jbLightRecordGetSpecular(jbVector4* out, const jbLightRecord* r) { Out4(out, r->specular); }
float jbLightRecordGetIntensity(const jbLightRecord* r) { return r->intensity; }
// Reads the linear value kept beside the square, so no square root is needed.
float jbLightRecordGetStart(const jbLightRecord* r) { return r->start; }
float jbLightRecordGetEnd(const jbLightRecord* r) { return r->end; }
int32_t jbLightRecordGetInner(const jbLightRecord* r) { return r->inner; }
int32_t jbLightRecordGetOuter(const jbLightRecord* r) { return r->outer; }

// ---- whole records -------------------------------------------------------------------------------

void jbLightRecordClear(jbLightRecord* r) { jbZeroMemory(r, sizeof *r); }
// Clears the upper bits of the kind word too, which setting a type does not do.
void jbLightRecordClearB(jbLightRecord* r) { jbZeroMemory(r, sizeof *r); }

// A null source is a valid request to clear the destination, but the destination itself must
// exist. The result is 1 in both cases.
int jbLightRecordCopy(jbLightRecord* dst, const jbLightRecord* src)
{
    if (src) {
        *dst = *src;
    } else {
        jbZeroMemory(dst, sizeof *dst);
    }
    return 1;
}

// Target and spot angles are not written, so a reused record keeps its old ones; clear it first if
// they must not survive. Both colour arrays need four floats.
jbLightRecord* jbLightRecordMakeParallel(jbLightRecord* r, float dx, float dy, float dz, const float color[4],
                                         const float specular[4])
{
    SetKind(r, kJbRecordParallel);
    Set4(r->position, -dx, -dy, -dz, 1.0f);
    Copy4(r->color, color);
    Copy4(r->specular, specular);
    DefaultRange(r);
    r->intensity = 0.0f;
    return r;
}

// Stores the point unnegated and, unlike the parallel builder, a real fall-off range with matching
// squares.
jbLightRecord* jbLightRecordMakePoint(jbLightRecord* r, float x, float y, float z, float start, float end,
                                      const float color[4], const float specular[4])
{
    SetKind(r, kJbRecordPoint);
    Set4(r->position, x, y, z, 1.0f);
    jbLightRecordSetRange(r, start, end);
    Copy4(r->color, color);
    Copy4(r->specular, specular);
    r->intensity = 0.0f;
    return r;
}

// Takes three colour components and fixes alpha at 1.0. All four specular components become 0, so
// nothing from an earlier use of the record remains there.
jbLightRecord* jbLightRecordMakeAmbientDir(jbLightRecord* r, float dx, float dy, float dz, float red, float green,
                                           float blue)
{
    SetKind(r, kJbRecordAmbient);
    Set4(r->position, -dx, -dy, -dz, 1.0f);
    Set4(r->color, red, green, blue, 1.0f);
    Set4(r->specular, 0.0f, 0.0f, 0.0f, 0.0f);
    DefaultRange(r);
    r->intensity = 0.0f;
    return r;
}

// The kind is left as it was, so the caller has to set it before or after this call. The position
// is reset to the origin with w = 1.
jbLightRecord* jbLightRecordMakeColor(jbLightRecord* r, const float color[4])
{
    Set4(r->position, 0.0f, 0.0f, 0.0f, 1.0f);
    Copy4(r->color, color);
    Set4(r->specular, 0.0f, 0.0f, 0.0f, 0.0f);
    DefaultRange(r);
    r->intensity = 0.0f;
    return r;
}

jbLightRecord* jbLightRecordMakeColorB(jbLightRecord* r, const float color[4])
{
    return jbLightRecordMakeColor(r, color);
}
