// animdraw.cpp -- the draw-state cache and the immediate-mode drawers
#include "anim/draw/animdraw.h"
#include "graphicscore/jbglcount.h"

#include <cmath>
#include <cstring>

#include "anim/core/animobject.h"
#include "anim/core/layerroot.h"
#include "anim/objects/animtexture.h"
#include "graphics/hyenv.h"
#include "graphicscore/jbdraw.h"
#include "graphicscore/jbmath.h"
#include "graphicscore/jbmesh.h"
#include "graphicscore/jbstate.h"

#include <GL/gl.h>

namespace {

// Draws strips, screen quads, billboards and lines in immediate mode and remembers the mode,
// texture, blend type and flags last asked for in one file-wide state. A caller chooses mode,
// blend type and texture, calls Begin, which applies the mode and the flags, then draws, and End
// switches the masks back on and forgets the mode. Repeated texture and blend requests stop at the
// cache, so whoever changes the core's state directly has to invalidate it. State changes go
// through an exchangeable backend table, while the vertices go straight to GL. With an observer
// installed the drawers report their calls and draw nothing.
constexpr AnimDrawState kInitial = {ANIMDRAW_MODE_NONE, 3, nullptr, -1, 0, 0, 0, 0};
AnimDrawState g = kInitial;

AnimDrawObserver g_observer = nullptr;
AnimDrawPassFn g_passSource = nullptr;
// Nonzero from the pass source drops 3D strips and billboards; the screen drawers, Strip2D and the
// lines do not ask it. Without a source no draw is skipped.
bool SkippedPass() { return g_passSource && g_passSource() != 0; }
void* g_user = nullptr;

void Report(const AnimDrawCall& c)
{
    if (g_observer) {
        g_observer(c, g_user);
    }
}

void CoreMaterial(const float colour[4], const float second[3], float level)
{
    jbSetSimple3DColors(colour, second, level);
}
void CoreBeginPrimitive(int32_t format, int32_t blend, int32_t lighting, int32_t culling)
{
    jbBeginSimple3DCull(format, blend, lighting, culling);
}
// Turns any nonzero value into GL_TRUE, so callers may pass flags or counts as they are.
void GlDepthMask(int32_t on) { glDepthMask(on ? GL_TRUE : GL_FALSE); }
void GlColorMask(int32_t r, int32_t gr, int32_t b, int32_t a)
{
    glColorMask(r ? GL_TRUE : GL_FALSE, gr ? GL_TRUE : GL_FALSE, b ? GL_TRUE : GL_FALSE, a ? GL_TRUE : GL_FALSE);
}
void GlDepthTest(int32_t on) { on ? glEnable(GL_DEPTH_TEST) : glDisable(GL_DEPTH_TEST); }

// Filled by position, so the order has to follow the members of AnimDrawBackend; the wrappers
// above give GL calls and core calls the signatures the table needs.
const AnimDrawBackend kCore = {jbSetDrawBlendMode, jbSetDrawTexture,  jbSetTextureEnv, CoreMaterial,
                               CoreBeginPrimitive, jbBeginSimpleDraw, jbGetFogEnabled, jbSetFogEnabled,
                               GlDepthMask,        GlColorMask,       GlDepthTest,     jbGetDrawBlendMode};
const AnimDrawBackend* g_backend = &kCore;

// The list of an owner: only a loaded texture set has one.
const jbTexList* ListOf(const void* owner)
{
    // The tag is read through this cast before the kind of object is known, so an owner must be
    // null or an object that carries its tag in the same place.
    const auto* set = static_cast<const CAnimTextureSet*>(owner);
    return set && set->m_tag == ANIM_TAG_TEX ? set->m_pList : nullptr;
}

// Blend type to the graphics core's blend mode; -1 for types that change none.
int32_t BlendModeOf(int32_t type)
{
    switch (type) {
    // Type 4 becomes core mode 0, the one Begin treats as additive.
    case 3: return 1;
    case 4: return 0;
    case 5: return 2;
    default: return -1;
    }
}

// Remembers the request as asked, even if the owner has no list, in which case the backend keeps
// its present texture. With a list of 4 entries and index 9 the state holds 9 while the backend
// gets entry 0, so asking for 9 again still counts as unchanged.
void SelectTexture(const void* owner, int32_t index)
{
    g.dirty = 1;
    g.owner = owner;
    g.index = index;
    if (const jbTexList* list = ListOf(owner)) {
        // Outside the list: entry 0 rather than an entry past it.
        g_backend->setDrawTexture(list, index >= 0 && index < list->count ? index : 0);
        g_backend->setTextureEnv(0, 0, 0, 0);
    }
}

// Sends the set-up of the current mode to the backend; modes without a case send nothing. Modes 0
// and 1 share an unlit primitive set-up, 10 uses another vertex format with lighting, and 2 and 6
// use the simple set-up, which needs no material.
void ApplyMode()
{
    static const float kColour[4] = {1.0f, 1.0f, 1.0f, 0.7f};
    static const float kSecond[3] = {0.2f, 0.2f, 0.2f};
    switch (g.mode) {
    case 0:
    case 1:
        g_backend->setSimpleMaterial(kColour, kSecond, 0.5f);
        g_backend->beginPrimitiveDraw(4, 1, 0, 0);
        break;
    case 2: g_backend->beginSimpleDraw(2, 1); break;
    case 6: g_backend->beginSimpleDraw(1, 1); break;
    case 10:
        g_backend->setSimpleMaterial(kColour, kSecond, 0.5f);
        g_backend->beginPrimitiveDraw(3, 1, 1, 0);
        break;
    default: break;
    }
    g.dirty = 0;
}

void SetBlendMode(int32_t mode) { g_backend->setBlendMode(mode); }

// The modelview of a 3D draw: (matrix or identity) x the current camera's view.
AnimMatrix ModelView(const AnimMatrix* matrix)
{
    AnimMatrix view, out;
    // Stays identity when there is no current camera, so the matrix alone then places the draw.
    AnimMatrix_Identity(&view);
    if (CAnimCamera* camera = Anim_GetCurrentCamera()) {
        AnimMatrix_Copy(&view, AnimCamera_GetViewMatrix(camera));
    }
    if (matrix) {
        AnimMatrix_Multiply(&out, &view, matrix);
    } else {
        out = view;
    }
    return out;
}

void LoadModelView(const AnimMatrix* matrix)
{
    const AnimMatrix out = ModelView(matrix);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(out.m);
}

void Vertex(const AnimDrawVertex& v, float x, float y, float z)
{
    // Unpacks 0xRRGGBBAA from the top byte down: 0xFF800040 gives 255, 128, 0, 64. Colour and
    // texture coordinate have to come before glVertex3f, which emits the vertex with the values
    // current at that moment.
    glColor4ub(GLubyte(v.colour >> 24), GLubyte(v.colour >> 16), GLubyte(v.colour >> 8), GLubyte(v.colour));
    glMultiTexCoord2f(GL_TEXTURE0, v.u, v.v);
    glVertex3f(x, y, z);
}

void StripGL(const AnimDrawVertex* v, int32_t count)
{
    glBegin(GL_TRIANGLE_STRIP);
    for (int32_t i = 0; i < count; ++i) {
        Vertex(v[i], v[i].x, v[i].y, v[i].z);
    }
    glEnd();
}

// The projection and viewport the screen drawers place pixels by.
struct Screen {
    AnimMatrix projection;
    float w, h;
};

// Reads the projection and the viewport size from GL on each call, so later changes to them are
// followed. False without a current environment or with an empty viewport, which also keeps the
// pixel conversion from dividing by a zero width or height.
bool CurrentScreen(Screen* s)
{
    if (!HyGetCurrentEnv()) {
        return false;
    }
    GLint vp[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, vp);
    glGetFloatv(GL_PROJECTION_MATRIX, s->projection.m);
    s->w = float(vp[2]);
    s->h = float(vp[3]);
    return vp[2] > 0 && vp[3] > 0;
}

// Draws one strip given in pixels. Only four vertices are treated as a quad that the matrix can
// move and scale; with another count each vertex is placed as it stands and the matrix is ignored.
void ScreenQuadGL(const Screen& s, const AnimDrawVertex* v, int32_t count, const AnimMatrix* m)
{
    AnimVec p;
    glMatrixMode(GL_MODELVIEW);
    // The points come out of the conversion in view space, so no camera or model matrix may be
    // applied to them again.
    glLoadIdentity();
    glBegin(GL_TRIANGLE_STRIP);
    if (count != 4) {
        for (int32_t i = 0; i < count; ++i) {
            AnimDraw_ScreenToView(&p, v[i].x, v[i].y, s.w, s.h, &s.projection);
            Vertex(v[i], p.x, p.y, p.z);
        }
        glEnd();
        return;
    }
    // Expects the order left top, left bottom, right top, right bottom. Size and centre come from
    // the first three vertices; the position of the fourth is not read, though its colour and
    // texture coordinate are.
    const float dx = v[2].x - v[0].x, dy = v[1].y - v[0].y;
    float cx = v[0].x + dx / 2, cy = v[0].y + dy / 2, sx = 1.0f, sy = 1.0f;
    if (m) {
        cx += m->m[12];
        cy += m->m[13];
        // The length of the three elements gives the scale alone, so a rotation in the matrix does
        // not turn the quad and leaves its size unchanged.
        sx = std::sqrt(m->m[0] * m->m[0] + m->m[4] * m->m[4] + m->m[8] * m->m[8]);
        sy = std::sqrt(m->m[1] * m->m[1] + m->m[5] * m->m[5] + m->m[9] * m->m[9]);
    }
    // Scales about the centre. With x from 10 to 110 the centre is 60 and dx 100; a scale of 2
    // gives hx = 100 and edges at -40 and 160.
    const float hx = dx * sx / 2, hy = dy * sy / 2;
    const float corner[4][2] = {{cx - hx, cy - hy}, {cx - hx, cy + hy}, {cx + hx, cy - hy}, {cx + hx, cy + hy}};
    for (int32_t i = 0; i < 4; ++i) {
        AnimDraw_ScreenToView(&p, corner[i][0], corner[i][1], s.w, s.h, &s.projection);
        Vertex(v[i], p.x, p.y, p.z);
    }
    glEnd();
}

} // namespace

void AnimDraw_SetObserver(AnimDrawObserver fn, void* user)
{
    g_observer = fn;
    g_user = user;
}

// Swaps the table and returns the old one, so a caller can put it back; null selects the graphics
// core. The pointer is kept, so the table has to live as long as it is in use, and the cached
// state is not sent to the new backend.
const AnimDrawBackend* AnimDraw_SetBackend(const AnimDrawBackend* backend)
{
    const AnimDrawBackend* old = g_backend;
    g_backend = backend ? backend : &kCore;
    return old;
}

const AnimDrawState& AnimDraw_GetState() { return g; }
// Resets only the remembered state; neither the backend nor GL is told.
void AnimDraw_ResetState() { g = kInitial; }

void AnimDraw_SetMode(int32_t mode)
{
    Report({AnimDrawCall::SetMode, mode, nullptr, 0, nullptr, 0});
    // Only the low byte is kept and compared. The backend hears nothing here: the mode takes
    // effect when Begin applies it.
    if (uint8_t(mode) != g.mode) {
        g.dirty = 1;
        g.mode = uint8_t(mode);
    }
}

void AnimDraw_SetBlendType(int32_t type)
{
    Report({AnimDrawCall::SetBlendType, type, nullptr, 0, nullptr, 0});
    // Compares with the last request, not with the core's real blend mode, so a change made
    // elsewhere goes unnoticed here until a reapply.
    if (type == g.blendType) {
        return;
    }
    g.dirty = 1;
    if (BlendModeOf(type) >= 0) {
        // Types without a core mode are remembered, but the blending in force stays as it was.
        SetBlendMode(BlendModeOf(type));
    }
    g.blendType = type;
}

void AnimDraw_SetTexture(const void* owner, int32_t index)
{
    Report({AnimDrawCall::SetTexture, index, owner, 0, nullptr, 0});
    if (owner == g.owner && index == g.index) {
        return;
    }
    SelectTexture(owner, index);
}

// Sends blend mode, texture and mode again even though the cache says nothing changed. The values
// are copied out first because the state is cleared before it is rebuilt; the flags are put back
// so that End still knows which masks to restore.
void AnimDraw_Reapply()
{
    const void* owner = g.owner;
    const int32_t index = g.index, type = g.blendType;
    const uint32_t flags = g.flags;
    g.owner = nullptr;
    g.index = -1;
    g.blendType = 0;
    g.flags = 0;
    if (BlendModeOf(type) >= 0) {
        SetBlendMode(BlendModeOf(type));
        g.dirty = 1;
    } else if (type != 0) {
        g.dirty = 1;
    } else {
        g.dirty = 0;
    }
    g.blendType = type;
    g.flags = flags;
    SelectTexture(owner, index);
    // Comes after the texture, since SelectTexture marks the state dirty and ApplyMode clears that
    // mark.
    ApplyMode();
    g.invalidated = 0;
}

// Opens a draw: applies the mode, renews an invalidated state, then applies the flags. Saved fog
// and flags have one place each, so pairs of Begin and End must not be nested.
void AnimDraw_Begin(uint32_t flags)
{
    Report({AnimDrawCall::Begin, static_cast<int32_t>(flags), nullptr, 0, nullptr, 0});
    g.dirty = 1;
    g.flags = flags;
    // Read before fog may be switched off below; this value is restored at the end of Begin and
    // again in End.
    g.savedFog = g_backend->getFog();
    // The graphics core's blend mode as it stands: other drawers (the sprite-scene node, the
    // graphics objects) set it behind the cache's back.
    const bool additive = g_backend->getBlendMode() == 0;
    // Mode 0 after blend type 4 is set up with fog off, after blend type 3 with fog as it was;
    // modes 2 and 6 always get it off.
    if (((g.mode == 0 || g.mode == 1 || g.mode == 10) && additive) || g.mode == 2 || g.mode == 6) {
        g_backend->setFog(0); // the set-up below turns GL fog off for this draw
    }
    ApplyMode();
    // Without a texture owner the mark stays set, and the renewal waits for a Begin that has one.
    if (g.invalidated && g.owner) {
        AnimDraw_Reapply();
    }
    // The masks come after both set-ups, so that the flags have the last word on depth and alpha.
    if (flags & ANIMDRAW_NO_DEPTH_WRITE) {
        g_backend->depthMask(0);
    }
    if (flags & ANIMDRAW_NO_ALPHA_WRITE) {
        g_backend->colorMask(1, 1, 1, 0);
    }
    if (flags & ANIMDRAW_NO_DEPTH_TEST) {
        g_backend->depthTest(0);
    }
    g_backend->setFog(g.savedFog);
}

void AnimDraw_End()
{
    Report({AnimDrawCall::End, 0, nullptr, 0, nullptr, 0});
    // Uses the flags Begin stored and switches on just what they had switched off. The masks go to
    // on, not to what they were before Begin.
    if (g.flags & ANIMDRAW_NO_DEPTH_WRITE) {
        g_backend->depthMask(1);
    }
    if (g.flags & ANIMDRAW_NO_ALPHA_WRITE) {
        g_backend->colorMask(1, 1, 1, 1);
    }
    if (g.flags & ANIMDRAW_NO_DEPTH_TEST) {
        g_backend->depthTest(1);
    }
    // The mode lasts for one pair only, so the next draw has to name its mode again, even the same
    // one.
    g.mode = ANIMDRAW_MODE_NONE;
    g_backend->setFog(g.savedFog);
}

// Only sets a mark; the resending happens in the next Begin that has a texture owner.
void AnimDraw_Invalidate() { g.invalidated = 1; }

// Forgets texture, blend type and flags without telling the backend, so the next request for blend
// type 3, 4 or 5 goes through. Unlike ResetState it leaves the mode, the saved fog and the
// invalidated mark.
void AnimDraw_Reset()
{
    g.index = -1;
    g.dirty = 0;
    g.flags = 0;
    g.owner = nullptr;
    g.blendType = 0;
}

// Does not touch the stored flags, so an End that closes a draw without alpha writes switches
// alpha back on whatever was set here.
void AnimDraw_SetAlphaWrite(int32_t on) { g_backend->colorMask(1, 1, 1, on); }

void AnimDraw_ClearDepth()
{
    glClearDepth(1.0);
    jbCountClear();
    // GL clears depth only while depth writes are on, so this has no effect between a Begin
    // without depth writes and its End.
    glClear(GL_DEPTH_BUFFER_BIT);
}

void AnimDraw_Strip(const AnimDrawVertex* v, int32_t count, const AnimMatrix* m)
{
    Report({AnimDrawCall::Strip, count, v, 0, m, count > 0 ? v[0].colour : 0});
    if (!v || count <= 0 || g_observer || SkippedPass()) {
        return;
    }
    LoadModelView(m);
    // One normal for the whole strip, along +z in the strip's own space, for modes drawn with
    // lighting.
    glNormal3f(0.0f, 0.0f, 1.0f);
    StripGL(v, count);
}

void AnimDraw_Strips(const AnimDrawVertex* v, int32_t count, int32_t stripLength, const AnimMatrix* m)
{
    Report({AnimDrawCall::Strips, count, v, stripLength, m, count > 0 ? v[0].colour : 0});
    if (!v || count <= 0 || stripLength <= 0 || g_observer || SkippedPass()) {
        return;
    }
    LoadModelView(m);
    // Only whole strips are drawn: with 10 vertices and a length of 4 the strips start at 0 and 4,
    // and the last two vertices are left out.
    for (int32_t i = 0; i + stripLength <= count; i += stripLength) {
        StripGL(v + i, stripLength);
    }
}

// Inverts the projection for a point on the plane z = -1. Pixel y grows downwards, hence the
// swapped order for yn. At width 640, px 480 gives xn = 0.5; with m[0] = 2, m[11] = -1 and the
// other x terms 0, k is 1 and x is 0.25. Elements 0 and 5 must not be 0, and terms that mix x and
// y are not considered.
void AnimDraw_ScreenToView(AnimVec* out, float px, float py, float w, float h, const AnimMatrix* p)
{
    const float xn = (px - w / 2) * 2 / w, yn = (h / 2 - py) * 2 / h;
    // The clip-space w at z = -1; multiplying by it undoes the perspective division.
    const float k = p->m[15] - p->m[11];
    out->x = (xn * k + p->m[8] - p->m[12]) / p->m[0];
    out->y = (yn * k + p->m[9] - p->m[13]) / p->m[5];
    out->z = -1.0f;
}

bool AnimDraw_GetScreen(AnimMatrix* projection, float* w, float* h)
{
    Screen s;
    // On failure the three outputs are left as the caller had them.
    if (!CurrentScreen(&s)) {
        return false;
    }
    *projection = s.projection;
    *w = s.w;
    *h = s.h;
    return true;
}

void AnimDraw_ScreenQuad(const AnimDrawVertex* v, int32_t count, const AnimMatrix* m)
{
    Report({AnimDrawCall::ScreenQuad, count, v, 0, m, count > 0 ? v[0].colour : 0});
    Screen s;
    // The observer is tested before the screen, so a report needs neither an environment nor a
    // viewport.
    if (!v || count <= 0 || g_observer || !CurrentScreen(&s)) {
        return;
    }
    ScreenQuadGL(s, v, count, m);
}

void AnimDraw_ScreenQuads(const AnimDrawVertex* v, int32_t count, int32_t perQuad, const AnimMatrix* m)
{
    Screen s;
    if (!v || perQuad <= 0 || !CurrentScreen(&s)) {
        return;
    }
    // Steps by perQuad but takes four vertices each time: with 6 per quad it draws 0 to 3 and 6 to
    // 9. Each quad is reported on its own, as if drawn by ScreenQuad, and only when there is a
    // screen.
    for (int32_t i = 0; i + perQuad <= count; i += perQuad) {
        Report({AnimDrawCall::ScreenQuad, 4, v + i, 0, m, v[i].colour});
        if (!g_observer) {
            ScreenQuadGL(s, v + i, 4, m);
        }
    }
}

void AnimDraw_SetPassSource(AnimDrawPassFn fn) { g_passSource = fn; }
AnimDrawPassFn AnimDraw_GetPassSource() { return g_passSource; }

void AnimDraw_Strip2D(const AnimDrawVertex* v, int32_t count, const AnimMatrix* m)
{
    Report({AnimDrawCall::Strip2D, count, v, 0, m, count > 0 && v ? v[0].colour : 0});
    if (!v || count <= 0 || g_observer || !HyGetCurrentEnv()) {
        return;
    }
    auto* buffer = static_cast<jbSimpleVertex1*>(Anim_Alloc(uint32_t(count) * sizeof(jbSimpleVertex1)));
    if (!buffer) {
        return;
    }
    // Only the matrix's translation is used; turn and scale have no effect here.
    const float dx = m ? m->m[12] : 0.0f, dy = m ? m->m[13] : 0.0f;
    for (int32_t i = 0; i < count; ++i) {
        buffer[i].x = v[i].x + dx;
        buffer[i].y = v[i].y + dy;
        buffer[i].color = v[i].colour; // both 0xRRGGBBAA
    }
    glActiveTexture(GL_TEXTURE0);
    // These vertices have no texture coordinates, so texturing on unit 0 is switched off, and it
    // stays off after the draw.
    glDisable(GL_TEXTURE_2D);
    jbDrawSimpleTriangles(1, buffer, count, -1.0f);
    Anim_Free(buffer);
}

namespace {

// Corners of a billboard about p, in the order (ua, va), (ua, vb), (ub, vb), (ub, va).
void BillboardCorners(const AnimBillboard& b, const AnimVec& p, float out[4][2])
{
    float s, c;
    jbSinCos(b.rotation, &s, &c);
    const float hw = b.width / 2, hh = b.height / 2;
    // Two rotated offsets are enough, as opposite corners are each other's negatives. Width 4 and
    // height 2 without rotation give (-2, 1), (-2, -1), (2, -1), (2, 1); a quarter turn moves the
    // first to (-1, -2), so positive angles turn counter-clockwise.
    const float a = hh * s + hw * c, bb = hh * c - hw * s, e = hw * c - hh * s, f = hw * s + hh * c;
    const float corners[4][2] = {{p.x - a, p.y + bb}, {p.x - e, p.y - f}, {p.x + a, p.y - bb}, {p.x + e, p.y + f}};
    std::memcpy(out, corners, sizeof(corners));
}

void Billboards(const AnimBillboard* b, int32_t count, const AnimMatrix* m, bool lit)
{
    Report({AnimDrawCall::Billboards, count, b, lit ? 1 : 0, m, 0});
    if (!b || count <= 0 || g_observer || SkippedPass()) {
        return;
    }
    // Only the centres go through this matrix. The corners are added afterwards in view space
    // under an identity modelview, which keeps each quad facing the viewer and its size
    // independent of any scale in the matrix.
    const AnimMatrix placed = ModelView(m);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (lit) {
        static const float kWhite[4] = {1, 1, 1, 1};
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, kWhite);
        // Chosen before colour tracking is enabled, so glColor reaches just the ambient and
        // diffuse material and the white specular stays.
        glColorMaterial(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE);
        glEnable(GL_COLOR_MATERIAL);
    }
    glBegin(GL_QUADS);
    for (int32_t i = 0; i < count; ++i) {
        const AnimBillboard& r = b[i];
        const AnimVec at = {r.x, r.y, r.z};
        AnimVec p;
        AnimMatrix_TransformPoint(&p, &placed, &at);
        float corner[4][2];
        BillboardCorners(r, p, corner);
        // Must keep the corner order of BillboardCorners, or the picture is turned or mirrored on
        // the quad.
        const float uv[4][2] = {{r.ua, r.va}, {r.ua, r.vb}, {r.ub, r.vb}, {r.ub, r.va}};
        float ts = 0.0f, tc = 1.0f;
        if (lit) {
            jbSinCos(r.tilt, &ts, &tc);
        }
        glColor4ub(r.r, r.g, r.b, r.a);
        for (int32_t k = 0; k < 4; ++k) {
            if (lit) {
                // Tilted away from the centre towards the corner by the tilt angle.
                const float ox = corner[k][0] - p.x, oy = corner[k][1] - p.y;
                const float len = std::sqrt(ox * ox + oy * oy);
                // For an offset of (3, 4) the direction is (0.6, 0.8), scaled by the sine of the
                // tilt; with the cosine as z the normal has length 1. A billboard without size has
                // no direction, so x and y become 0 instead of a division by zero.
                const float nx = len > 0.0f ? ox / len * ts : 0.0f, ny = len > 0.0f ? oy / len * ts : 0.0f;
                glNormal3f(nx, ny, tc);
            }
            glMultiTexCoord2f(GL_TEXTURE0, uv[k][0], uv[k][1]);
            glVertex3f(corner[k][0], corner[k][1], p.z);
        }
    }
    glEnd();
    if (lit) {
        // Otherwise later glColor calls would go on changing the material of other draws.
        glDisable(GL_COLOR_MATERIAL);
    }
}

} // namespace

void AnimDraw_Billboards(const AnimBillboard* b, int32_t count, const AnimMatrix* m) { Billboards(b, count, m, false); }
void AnimDraw_LitBillboards(const AnimBillboard* b, int32_t count, const AnimMatrix* m)
{
    Billboards(b, count, m, true);
}

void AnimDraw_Lines(const AnimVec* v, int32_t count, const float colour[4], const AnimMatrix* m)
{
    Report({AnimDrawCall::Lines, count, v, 0, m, 0});
    if (!v || count <= 0 || !colour || g_observer) {
        return;
    }
    const AnimMatrix placed = ModelView(m);
    // The lines are placed through the core's own view setting, not by loading the GL modelview as
    // the strips do.
    jbSetSimple3DView(&placed);
    SetBlendMode(1);
    jbBeginSimple3DFlat(colour, 0);
    jbDrawSimple3DLines(0, v, count);
    // Leaves all four channels writable, also when alpha writes were off before the call.
    g_backend->colorMask(1, 1, 1, 1);
}
