// light.cpp -- the eight light slots, light descriptions, and sending the table, the light model
// and the light view matrix to GL with the per-group values the shader generator uploads
//
// Light description layouts (byte offsets; angles are 32-bit words in 16-bit units, all else floats):
//  off   1 parallel   2 point     4 spot       8 spot/angles  16 par./target  32 par./angles
//    0   kind         kind        kind         kind           kind            kind
//    4   colour RGBA  colour      colour       colour         colour          colour
//   20   intensity    intensity   intensity    intensity      intensity       intensity
//   24   direction    position    position     position       position        position
//   36                start       target       order          target          order
//   40                end                      angles x y z                   angles x y z
//   48                            inner                       further 1
//   52                            outer        inner          further 2       further 1
//   56                            start        outer          start           further 2
//   60                            end          start          end             start
//   64                                         end                            end
// Raw (0x10000): 4 ambient, 20 diffuse, 36 specular (RGBA), 52 position xyzw, 68 spot direction,
// 80 exponent, 84 cut-off (degrees), 88 constant, 92 linear, 96 quadratic attenuation.
#include <cstring>

#include "graphicscore/internal/gl.h"
#include "graphicscore/jblight.h"
#include "graphicscore/jbmath.h"

using jbimpl::Gl;

namespace {

// Keeps a table of light slots that setters and light descriptions fill, and sends it to GL in one
// go. The slot setters change the table alone, so GL and the shader values see a change at the
// next jbApplyLights. That call loads the light view matrix, counts the enabled lights of each
// group, numbers the GL lights by group and leaves falloff and cone scales in g_uniforms. Calls
// with a slot number out of range are ignored. The builders at the end write the same byte layouts
// that jbSetLightFromDesc reads.
jbLight g_lights[kJbLightSlots];
float g_modelAmbient[4];
jbMatrix g_lightView;
jbLightUniforms g_uniforms;

// Turns a 16-bit angle unit into degrees: 0x2000 is 8192 units, and 8192 * 0.0054931640625 = 45.
constexpr float kCutoffPerUnit = 0.0054931640625f; // 360 / 65536
constexpr float kTiny = 1e-12f;
constexpr float kHuge = 1e12f;

// ---- description words ----
float F(const jbLightDesc* d, int off)
{
    // The word holds the bits of a float, so they are copied, not converted as a cast would do.
    // off is in bytes and must be a multiple of 4, since the division drops any remainder.
    float v;
    std::memcpy(&v, &d->word[off / 4], sizeof v);
    return v;
}
int32_t I(const jbLightDesc* d, int off) { return static_cast<int32_t>(d->word[off / 4]); }
void PutF(jbLightDesc* d, int off, float v) { std::memcpy(&d->word[off / 4], &v, sizeof v); }
void PutI(jbLightDesc* d, int off, int32_t v) { d->word[off / 4] = static_cast<uint32_t>(v); }
void PutFs(jbLightDesc* d, int off, const float* v, int n)
{
    for (int i = 0; i < n; ++i) {
        PutF(d, off + 4 * i, v[i]);
    }
}
void GetFs(float* out, const jbLightDesc* d, int off, int n)
{
    for (int i = 0; i < n; ++i) {
        out[i] = F(d, off + 4 * i);
    }
}

// Gives null for a slot past the table, which the setters test before writing. A negative number
// passed by a caller turns into a large unsigned one and is refused as well.
jbLight* Slot(uint32_t slot) { return slot < kJbLightSlots ? &g_lights[slot] : nullptr; }

// With constant 1 and linear 0, GL divides the light by 1 + q * distance², so q = 1 / start²
// halves it at distance start. A start of 2 gives 0.25; zero or a negative start gives 1e12 in
// place of a division by zero.
float QuadraticFor(float start) { return start > kTiny ? 1.0f / (start * start) : kHuge; }

// Replaces all three attenuation factors, so jbSetLightAttenuation has to come after it to have an
// effect. The end value does not enter the GL attenuation; it goes to the shader through
// g_uniforms.
void SetFallOff(jbLight* l, float start, float end)
{
    l->fallOffStart = start;
    l->fallOffEnd = end;
    l->attenuation[0] = 1.0f;
    l->attenuation[1] = 0.0f;
    l->attenuation[2] = QuadraticFor(start);
}

// GL has a single cone, so the outer angle becomes the cut-off and exponent 0 keeps the light even
// inside it. The inner angle matters for spotAngleScale alone. Values set earlier with
// jbSetLightSpotParams are lost.
void SetSpotAngles(jbLight* l, int32_t inner, int32_t outer)
{
    l->inner = inner;
    l->outer = outer;
    l->spotExponent = 0.0f;
    l->spotCutoff = static_cast<float>(outer) * kCutoffPerUnit;
}

// (0, 0, -1) turned by the angles in the rotation order.
void DirectionFromAngles(jbLight* l)
{
    float sx, cx, sy, cy, sz, cz;
    jbSinCos(l->angles[0], &sx, &cx);
    jbSinCos(l->angles[1], &sy, &cy);
    jbSinCos(l->angles[2], &sz, &cz);
    float* d = l->direction;
    // The default case turns about x, then y, then z; case 1 turns about x, z, y. Case 4 has no z
    // angle in it, because a z turn taken first leaves (0, 0, -1) where it is. Zero angles give
    // (0, 0, -1) in each case.
    switch (l->rotationOrder) {
    case 1:
        d[0] = -cy * sz * sx - sy * cx;
        d[1] = cz * sx;
        d[2] = sy * sz * sx - cy * cx;
        break;
    case 4:
        d[0] = -sy * cx;
        d[1] = sx;
        d[2] = -cy * cx;
        break;
    default:
        d[0] = -cz * sy * cx - sz * sx;
        d[1] = -sz * sy * cx + cz * sx;
        d[2] = -cy * cx;
        break;
    }
}

void SetPosition3(jbLight* l, const float* p)
{
    l->position[0] = p[0];
    l->position[1] = p[1];
    l->position[2] = p[2];
    // w = 1 makes GL treat the position as a point; it also replaces a w of 0 that a raw
    // description may have left.
    l->position[3] = 1.0f;
}

// The values index the count, base and place arrays of jbApplyLights, so their order is the order
// in which GL light numbers are handed out.
enum Group { kParallel, kPoint, kSpot, kOther };

Group GroupOf(int32_t kind)
{
    switch (kind) {
    case JB_LIGHT_PARALLEL:
    case JB_LIGHT_PARALLEL_TARGET:
    case JB_LIGHT_PARALLEL_ANGLES: return kParallel;
    case JB_LIGHT_POINT: return kPoint;
    case JB_LIGHT_SPOT:
    case JB_LIGHT_SPOT_ANGLES: return kSpot;
    // Raw lights land here. This group has no limit of four and no shader values.
    default: return kOther;
    }
}

void SendColor(GLenum light, GLenum pname, const float* c, float intensity)
{
    // Scales a copy, so the stored colour stays as set and repeated sends do not darken it
    // further. Alpha is not scaled: (1, 1, 1, 0.8) at intensity 0.5 is sent as (0.5, 0.5, 0.5,
    // 0.8).
    float v[4] = {c[0], c[1], c[2], c[3]};
    if (intensity != 1.0f) {
        v[0] *= intensity;
        v[1] *= intensity;
        v[2] *= intensity;
    }
    Gl().glLightfv(light, pname, v);
}

// One over the width of the falloff range: 2 to 10 gives 0.125. An empty or reversed range gives
// 1e12, which makes the falloff a step.
float ScaleOfRange(float start, float end) { return end - start > kTiny ? 1.0f / (end - start) : kHuge; }

// Unit vector from a to b, zero when they coincide.
jbVector UnitFromTo(const float* a, const float* b)
{
    const jbVector d = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
    jbVector n;
    jbPointNormalizeB(&n, &d);
    return n;
}

// Writes each parameter for each kind, neutral values included, because a GL light number can pass
// from one slot to another between sends and would otherwise keep the former light's cone or
// attenuation.
void SendSlot(const jbLight& l, GLenum light)
{
    Gl().glEnable(light);
    SendColor(light, GL_AMBIENT, l.ambient, l.intensity);
    SendColor(light, GL_DIFFUSE, l.diffuse, l.intensity);
    SendColor(light, GL_SPECULAR, l.specular, l.intensity);

    float pos[4];
    if (l.kind == JB_LIGHT_PARALLEL || l.kind == JB_LIGHT_PARALLEL_ANGLES) {
        // With w = 0 GL reads the position as the direction towards the light, while the slot
        // holds the way the light travels, hence the signs: travel (0, -1, 0) is sent as (0, 1, 0,
        // 0).
        pos[0] = -l.direction[0];
        pos[1] = -l.direction[1];
        pos[2] = -l.direction[2];
        pos[3] = 0.0f;
    } else if (l.kind == JB_LIGHT_PARALLEL_TARGET) {
        // Runs from target to position, so it already points towards the light and needs no
        // negation.
        const jbVector n = UnitFromTo(l.target, l.position);
        pos[0] = n.x;
        pos[1] = n.y;
        pos[2] = n.z;
        pos[3] = 0.0f;
    } else {
        std::memcpy(pos, l.position, sizeof pos);
    }
    // GL transforms the position by the modelview matrix current at this call, and the spot
    // direction likewise. The light view matrix must therefore be loaded before any slot is sent.
    Gl().glLightfv(light, GL_POSITION, pos);

    float dir[3] = {l.direction[0], l.direction[1], l.direction[2]};
    if (l.kind == JB_LIGHT_SPOT) {
        // Worked out at send time, so position and target may be set in either order. The stored
        // direction is not used for this kind.
        const jbVector n = UnitFromTo(l.position, l.target);
        dir[0] = n.x;
        dir[1] = n.y;
        dir[2] = n.z;
    }
    Gl().glLightfv(light, GL_SPOT_DIRECTION, dir);

    const bool spotValues = l.kind == JB_LIGHT_SPOT || l.kind == JB_LIGHT_SPOT_ANGLES || l.kind == JB_LIGHT_RAW;
    Gl().glLightf(light, GL_SPOT_EXPONENT, spotValues ? l.spotExponent : 0.0f);
    // A cut-off of 180 is GL's value for no cone at all, whatever cut-off the slot still holds
    // from an earlier kind.
    Gl().glLightf(light, GL_SPOT_CUTOFF, spotValues ? l.spotCutoff : 180.0f);

    // The factors 1, 0, 0 come to a division by 1, so a parallel light keeps its full strength at
    // any distance.
    const bool attenuated = spotValues || l.kind == JB_LIGHT_POINT;
    Gl().glLightf(light, GL_CONSTANT_ATTENUATION, attenuated ? l.attenuation[0] : 1.0f);
    Gl().glLightf(light, GL_LINEAR_ATTENUATION, attenuated ? l.attenuation[1] : 0.0f);
    Gl().glLightf(light, GL_QUADRATIC_ATTENUATION, attenuated ? l.attenuation[2] : 0.0f);
}

} // namespace

// ---- sending -------------------------------------------------------------------------------------

void jbApplyLights()
{
    // The modelview mode and the light view matrix remain set after the call, so later drawing has
    // to load its own matrix.
    Gl().glMatrixMode(GL_MODELVIEW);
    Gl().glLoadMatrixf(g_lightView.m);
    Gl().glLightModelfv(GL_LIGHT_MODEL_AMBIENT, g_modelAmbient);

    // Count pass: at most four lights per group; a fifth is switched off in the table.
    int count[4] = {};
    for (jbLight& l : g_lights) {
        if (!l.enabled) {
            continue;
        }
        const Group g = GroupOf(l.kind);
        if (g == kOther) {
            continue;
        }
        if (count[g] == 4) {
            // Clears the flag in the table itself, so the light stays off on later calls until
            // jbEnableLight sets it again, even when its group has room. The send pass relies on
            // this: it tests the flag alone, and its index within a counted group stays below 4.
            l.enabled = 0;
            continue;
        }
        ++count[g];
    }
    g_uniforms.numParallel = count[kParallel];
    g_uniforms.numPoint = count[kPoint];
    g_uniforms.numSpot = count[kSpot];

    // Send pass: GL light numbers by group (parallel, point, spot, other), each group in slot order.
    const int base[4] = {0, count[kParallel], count[kParallel] + count[kPoint],
                         count[kParallel] + count[kPoint] + count[kSpot]};
    // How many lights of each group have been sent so far. With a spot in slot 0, a parallel light
    // in slot 1 and a point in slot 2, base is {0, 1, 2, 3}, so the slots become GL lights 2, 0
    // and 1.
    int place[4] = {};
    int sent = 0;
    for (const jbLight& l : g_lights) {
        if (!l.enabled) {
            continue;
        }
        const Group g = GroupOf(l.kind);
        const int p = place[g]++;
        SendSlot(l, GL_LIGHT0 + base[g] + p);
        ++sent;
        if (g == kPoint) {
            g_uniforms.pointFallOffEnd[p] = l.fallOffEnd;
            g_uniforms.pointFallOffScale[p] = ScaleOfRange(l.fallOffStart, l.fallOffEnd);
        } else if (g == kSpot) {
            g_uniforms.spotFallOffEnd[p] = l.fallOffEnd;
            g_uniforms.spotFallOffScale[p] = ScaleOfRange(l.fallOffStart, l.fallOffEnd);
            // Normally negative (the outer cone is the wider); equal angles give a hard edge.
            const float d = jbFastCos(l.outer) - jbFastCos(l.inner);
            // For angles 0x1000 and 0x2000 (22.5 and 45 degrees) d is 0.7071 - 0.9239 = -0.2168
            // and the scale about -4.61. An outer angle narrower than the inner one makes d
            // positive and also ends up at -1e12.
            g_uniforms.spotAngleScale[p] = d < -kTiny ? 1.0f / d : -kHuge;
        }
    }
    // The groups are numbered without gaps, so the lights sent hold numbers 0 to sent - 1 and the
    // rest may still be on from the last call.
    for (int n = sent; n < kJbLightSlots; ++n) {
        Gl().glDisable(GL_LIGHT0 + n);
    }
}

// The layout is chosen by the kind argument, not by the word at offset 0, which is never read
// here. The enabled flag is left alone, so a new light also needs jbEnableLight.
void jbSetLightFromDesc(uint32_t slot, const jbLightDesc* d, int32_t kind)
{
    jbLight* l = Slot(slot);
    if (!l) {
        return;
    }
    l->kind = kind;
    // Keeps the six aimed kind bits and the raw bit, as jbLightDescSize does; other bits have no
    // say in the layout. Two aimed bits together match no case and no description words are read.
    const uint32_t masked = static_cast<uint32_t>(kind) & 0x1003F;
    switch (masked) {
    case JB_LIGHT_PARALLEL:
    case JB_LIGHT_POINT:
    case JB_LIGHT_SPOT:
    case JB_LIGHT_SPOT_ANGLES:
    case JB_LIGHT_PARALLEL_TARGET:
    case JB_LIGHT_PARALLEL_ANGLES: break;
    case JB_LIGHT_RAW:
        // Raw colours are meant to reach GL unscaled, so an intensity left by an earlier light
        // must not apply.
        l->intensity = 1.0f;
        GetFs(l->ambient, d, 4, 4);
        GetFs(l->diffuse, d, 20, 4);
        GetFs(l->specular, d, 36, 4);
        GetFs(l->position, d, 52, 4);
        GetFs(l->direction, d, 68, 3);
        l->spotExponent = F(d, 80);
        l->spotCutoff = F(d, 84);
        GetFs(l->attenuation, d, 88, 3);
        // Leaves before the shared steps below, which would read the raw words by the wrong layout
        // and clear the ambient colour.
        return;
    default: return;
    }

    // The six aimed kinds: colour into diffuse and specular RGB, intensity, no ambient.
    for (int c = 0; c < 3; ++c) {
        // Reads offsets 4, 8 and 12. The alpha at 16 is skipped, so the slot keeps the alpha it
        // had.
        l->diffuse[c] = l->specular[c] = F(d, 4 + 4 * c);
    }
    l->intensity = F(d, 20);
    float p[3];
    // These three words are a direction for the plain parallel kind and a position for the others,
    // so they wait in p until the kind is known.
    GetFs(p, d, 24, 3);
    switch (masked) {
    case JB_LIGHT_PARALLEL: std::memcpy(l->direction, p, sizeof p); break;
    case JB_LIGHT_POINT:
        SetPosition3(l, p);
        SetFallOff(l, F(d, 36), F(d, 40));
        break;
    case JB_LIGHT_SPOT:
        SetPosition3(l, p);
        GetFs(l->target, d, 36, 3);
        SetSpotAngles(l, I(d, 48), I(d, 52));
        SetFallOff(l, F(d, 56), F(d, 60));
        break;
    case JB_LIGHT_SPOT_ANGLES:
        SetPosition3(l, p);
        l->rotationOrder = I(d, 36);
        for (int a = 0; a < 3; ++a) {
            l->angles[a] = I(d, 40 + 4 * a);
        }
        // Reads the order and angles from the slot, so both must be stored first.
        DirectionFromAngles(l);
        SetSpotAngles(l, I(d, 52), I(d, 56));
        SetFallOff(l, F(d, 60), F(d, 64));
        break;
    case JB_LIGHT_PARALLEL_TARGET:
        SetPosition3(l, p);
        GetFs(l->target, d, 36, 3);
        // Kept in the slot for readers of jbGetLight; the send pass does not use them.
        l->further[0] = F(d, 48);
        l->further[1] = F(d, 52);
        break;
    case JB_LIGHT_PARALLEL_ANGLES:
        // The position is stored, but SendSlot aims this kind by its direction.
        SetPosition3(l, p);
        l->rotationOrder = I(d, 36);
        for (int a = 0; a < 3; ++a) {
            l->angles[a] = I(d, 40 + 4 * a);
        }
        DirectionFromAngles(l);
        l->further[0] = F(d, 52);
        l->further[1] = F(d, 56);
        break;
    default: break;
    }
    // Removes the ambient colour a raw description may have left; its alpha stays.
    l->ambient[0] = l->ambient[1] = l->ambient[2] = 0.0f;
}

// ---- slot fields ---------------------------------------------------------------------------------

void jbEnableLight(uint32_t slot, int32_t flag)
{
    if (jbLight* l = Slot(slot)) {
        l->enabled = flag;
    }
}
// Changes the kind and converts nothing: the other fields keep their values, and the new kind
// picks the ones it needs at the next send.
void jbSetLightKind(uint32_t slot, int32_t kind)
{
    if (jbLight* l = Slot(slot)) {
        l->kind = kind;
    }
}
void jbSetLightIntensity(uint32_t slot, float intensity)
{
    if (jbLight* l = Slot(slot)) {
        l->intensity = intensity;
    }
}
void jbSetLightAmbient(uint32_t slot, float r, float g, float b)
{
    if (jbLight* l = Slot(slot)) {
        l->ambient[0] = r, l->ambient[1] = g, l->ambient[2] = b;
    }
}
void jbSetLightDiffuse(uint32_t slot, float r, float g, float b)
{
    if (jbLight* l = Slot(slot)) {
        l->diffuse[0] = r, l->diffuse[1] = g, l->diffuse[2] = b;
    }
}
// Separate because the RGB setters and the aimed descriptions leave alpha as it is.
void jbSetLightDiffuseAlpha(uint32_t slot, float a)
{
    if (jbLight* l = Slot(slot)) {
        l->diffuse[3] = a;
    }
}
void jbSetLightSpecular(uint32_t slot, float r, float g, float b)
{
    if (jbLight* l = Slot(slot)) {
        l->specular[0] = r, l->specular[1] = g, l->specular[2] = b;
    }
}
void jbSetLightColor(uint32_t slot, float r, float g, float b)
{
    jbSetLightDiffuse(slot, r, g, b);
    jbSetLightSpecular(slot, r, g, b);
}
// Stored without normalizing and sent that way. A target kind ignores it, and a later
// jbSetLightRotation overwrites it.
void jbSetLightDirection(uint32_t slot, float x, float y, float z)
{
    if (jbLight* l = Slot(slot)) {
        l->direction[0] = x, l->direction[1] = y, l->direction[2] = z;
    }
}
void jbSetLightPosition(uint32_t slot, float x, float y, float z)
{
    if (jbLight* l = Slot(slot)) {
        const float p[3] = {x, y, z};
        SetPosition3(l, p);
    }
}
void jbSetLightTarget(uint32_t slot, float x, float y, float z)
{
    if (jbLight* l = Slot(slot)) {
        l->target[0] = x, l->target[1] = y, l->target[2] = z;
    }
}
void jbSetLightRotation(uint32_t slot, int32_t order, int32_t ax, int32_t ay, int32_t az)
{
    if (jbLight* l = Slot(slot)) {
        l->rotationOrder = order;
        l->angles[0] = ax, l->angles[1] = ay, l->angles[2] = az;
        DirectionFromAngles(l);
    }
}
void jbSetLightSpotAngles(uint32_t slot, int32_t inner, int32_t outer)
{
    if (jbLight* l = Slot(slot)) {
        SetSpotAngles(l, inner, outer);
    }
}
// The cut-off is in degrees and goes to GL unchanged. The inner and outer angles stay, so the
// shader's spotAngleScale does not follow this call.
void jbSetLightSpotParams(uint32_t slot, float exponent, float cutoff)
{
    if (jbLight* l = Slot(slot)) {
        l->spotExponent = exponent;
        l->spotCutoff = cutoff;
    }
}
void jbSetLightFallOff(uint32_t slot, float start, float end)
{
    if (jbLight* l = Slot(slot)) {
        SetFallOff(l, start, end);
    }
}
void jbSetLightAttenuation(uint32_t slot, float constant, float linear, float quadratic)
{
    if (jbLight* l = Slot(slot)) {
        l->attenuation[0] = constant, l->attenuation[1] = linear, l->attenuation[2] = quadratic;
    }
}
void jbSetLightFurtherValues(uint32_t slot, float first, float second)
{
    if (jbLight* l = Slot(slot)) {
        l->further[0] = first, l->further[1] = second;
    }
}

// The fourth component is not touched; jbInitLights sets it to 1.
void jbSetLightModelAmbient(float r, float g, float b)
{
    g_modelAmbient[0] = r;
    g_modelAmbient[1] = g;
    g_modelAmbient[2] = b;
}

void jbSetLightViewMatrix(const jbMatrix* m)
{
    // Null selects the identity, which means that light positions are taken as eye-space
    // positions.
    if (m) {
        jbCopyMatrix(&g_lightView, m);
    } else {
        jbIdentityMatrixC(&g_lightView);
    }
}

// Restores the model ambient and the slots. The light view matrix is not part of it and keeps its
// value.
void jbInitLights()
{
    g_modelAmbient[0] = g_modelAmbient[1] = g_modelAmbient[2] = 0.2f;
    g_modelAmbient[3] = 1.0f;
    for (jbLight& l : g_lights) {
        // The whole-slot assignment that follows would wipe these two, so they are carried across
        // it.
        const float spotExponent = l.spotExponent, spotCutoff = l.spotCutoff; // left as they are
        l = jbLight{};
        l.kind = JB_LIGHT_PARALLEL;
        l.intensity = 1.0f;
        l.ambient[3] = 1.0f;
        for (int c = 0; c < 4; ++c) {
            l.diffuse[c] = l.specular[c] = 1.0f;
        }
        l.direction[2] = -1.0f;
        l.position[3] = 1.0f;
        // 0x4000 is 90 degrees. The cut-off is not derived from it here.
        l.inner = l.outer = 0x4000;
        l.further[0] = l.further[1] = kHuge;
        l.fallOffStart = l.fallOffEnd = kHuge;
        l.attenuation[0] = 1.0f;
        l.spotExponent = spotExponent;
        l.spotCutoff = spotCutoff;
    }
}

// The size is the offset of the last word plus 4: a point light ends with its falloff end at 40,
// so 44. The angle kinds need one word more than the target kinds because the rotation order
// precedes their three angles. Kinds not listed get the raw size, 100.
int jbLightDescSize(uint32_t kind)
{
    switch (kind & 0x1003F) {
    case JB_LIGHT_PARALLEL: return 36;
    case JB_LIGHT_POINT: return 44;
    case JB_LIGHT_SPOT:
    case JB_LIGHT_PARALLEL_TARGET: return 64;
    case JB_LIGHT_SPOT_ANGLES:
    case JB_LIGHT_PARALLEL_ANGLES: return 68;
    default: return 100;
    }
}

// Points into the live table, so it shows later changes; null for a slot out of range.
const jbLight* jbGetLight(uint32_t slot) { return Slot(slot); }
// Filled by jbApplyLights. Array entries past the counts keep values from earlier calls, so read
// no further than the counts.
const jbLightUniforms* jbGetLightUniforms() { return &g_uniforms; }

// ---- description builders ------------------------------------------------------------------------

namespace {

// Fills offsets 4 to 35, the part that the aimed layouts share. The kind word at 0 is left to the
// caller.
void DescHead(jbLightDesc* d, const float color[4], float intensity, const float position[3])
{
    PutFs(d, 4, color, 4);
    PutF(d, 20, intensity);
    PutFs(d, 24, position, 3);
}

// Copies bits without conversion, so integer angles and float bit patterns can share one array.
void PutWords(jbLightDesc* d, int off, const uint32_t* w, int n)
{
    for (int i = 0; i < n; ++i) {
        d->word[off / 4 + i] = w[i];
    }
}

} // namespace

void jbMakeParallelLightDesc(jbLightDesc* d, const float color[4], float intensity, const float direction[3])
{
    DescHead(d, color, intensity, direction);
}

void jbMakePointLightDesc(jbLightDesc* d, const float color[4], float intensity, const float position[3], float start,
                          float end)
{
    DescHead(d, color, intensity, position);
    PutF(d, 36, start);
    PutF(d, 40, end);
}

void jbMakeTargetLightDesc(jbLightDesc* d, const float color[4], float intensity, const float position[3],
                           const float target[3], const uint32_t values[4])
{
    // values fills offsets 48 to 60. For a spot it holds inner, outer, start and end, for a
    // parallel light the two further values, start and end; floats must be given as their bit
    // patterns.
    DescHead(d, color, intensity, position);
    PutFs(d, 36, target, 3);
    PutWords(d, 48, values, 4);
}

void jbMakeAngleLightDesc(jbLightDesc* d, const float color[4], float intensity, const float position[3], int32_t order,
                          const int32_t angles[3], const uint32_t values[4])
{
    DescHead(d, color, intensity, position);
    PutI(d, 36, order);
    for (int a = 0; a < 3; ++a) {
        PutI(d, 40 + 4 * a, angles[a]);
    }
    // The rotation order moves the four values one word up from the target layout, to offsets 52
    // to 64.
    PutWords(d, 52, values, 4);
}

void jbMakeRawLightDesc(jbLightDesc* d, const float ambient[4], const float diffuse[4], const float specular[4],
                        const float position[4], const float spotDirection[3], float exponent, float cutoff,
                        float constant, float linear, float quadratic)
{
    // Does not go through DescHead, since the raw layout has ambient at 4 and diffuse at 20, where
    // the aimed kinds keep colour and intensity.
    PutFs(d, 4, ambient, 4);
    PutFs(d, 20, diffuse, 4);
    PutFs(d, 36, specular, 4);
    PutFs(d, 52, position, 4);
    PutFs(d, 68, spotDirection, 3);
    PutF(d, 80, exponent);
    PutF(d, 84, cutoff);
    PutF(d, 88, constant);
    PutF(d, 92, linear);
    PutF(d, 96, quadratic);
}
