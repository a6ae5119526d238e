// prim.cpp -- immediate primitives: records and vertex batches queued in the per-frame areas as a
// primitive node of the current environment, drawn by format when the environment renders
#include "graphics/hyprim.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>
#include <vector>

#include "framework/heap/vqheap.h"
#include "graphics/hybound.h"
#include "graphics/hyenv.h"
#include "graphics/hyframe.h"
#include "graphics/hyprimnode.h"
#include "graphics/hytexture.h"
#include "graphics/hytexunit.h"
#include "graphics/internal/glext.h"
#include "graphicscore/jbdraw.h"
#include "graphicscore/jbmesh.h"
#include "graphicscore/jbstate.h"
#include "graphicscore/jbview.h"

namespace {

// Records immediate primitives while the game builds a frame and draws them later, when the
// environment renders. HyPrimBegin takes a node from the current environment and a record from the
// frame buffer; the setters change the record, and a vertex batch freezes those settings in a
// chunk with its vertices in the stream buffer. HyPrimEnd closes the record. The node's callback
// then leads to HyPrimDraw, which picks the chunks of the pass and draws them by format. The open
// record, chunk, node and environment are globals, so one primitive is open at a time.
HyPrimRecord* g_open;
// The tail of the open record's chunk list, null until the first batch.
HyPrimChunk* g_chunk;
HyPrimNode* g_node;
HyEnv* g_env;

int32_t g_trace;
HyEnv* g_traceEnv; // the environment holding the open trace, or null

// The frame's bounded records and their box sources.
struct DrawBound {
    const HyPrimRecord* record;
    HyPrimBoundFn source;
    const void* context;
    int32_t asked = 0; // the source answers once a frame (the record draws in both passes)
    // The source's answer: the box below means something only while this is true.
    bool bounded = false;
    // Left, top, right, bottom in screen pixels with y down. A right or bottom edge not beyond its
    // opposite means that nothing shows.
    float box[4] = {};
};
// Holds pointers to records in the frame buffer, so it has to be cleared whenever that buffer is
// emptied.
std::vector<DrawBound> g_bounds;

// Filter kind -> (filter, magnification) of the texture unit.
constexpr int32_t kFilters[8][2] = {{0, 0}, {4, 1},           {3, 0},           {5, 1},
                                    {8, 1}, {0xFFFF, 0xFFFF}, {0xFFFF, 0xFFFF}, {0xFFFF, 0xFFFF}};

// Format 23: per face the cube directions and the (fx, fy) factors of its four corners.
struct CubeFace {
    float dir[4][3];
    float at[4][2];
};
// The factors lay the faces out as a cross, four columns by three rows: the first face covers x
// from 0.5 to 0.75 and y from 0.333 to 0.666 of the quad.
constexpr CubeFace kCubeCross[6] = {
    {{{1, -1, -1}, {1, -1, 1}, {1, 1, 1}, {1, 1, -1}},
     {{0.75f, 0.666f}, {0.5f, 0.666f}, {0.5f, 0.333f}, {0.75f, 0.333f}}},
    {{{-1, -1, 1}, {-1, -1, -1}, {-1, 1, -1}, {-1, 1, 1}},
     {{0.25f, 0.666f}, {0, 0.666f}, {0, 0.333f}, {0.25f, 0.333f}}},
    {{{-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}}, {{0.25f, 0}, {0.5f, 0}, {0.5f, 0.333f}, {0.25f, 0.333f}}},
    {{{-1, -1, 1}, {1, -1, 1}, {1, -1, -1}, {-1, -1, -1}}, {{0.25f, 0.666f}, {0.5f, 0.666f}, {0.5f, 1}, {0.25f, 1}}},
    {{{1, -1, 1}, {-1, -1, 1}, {-1, 1, 1}, {1, 1, 1}},
     {{0.5f, 0.666f}, {0.25f, 0.666f}, {0.25f, 0.333f}, {0.5f, 0.333f}}},
    {{{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1}},
     {{1, 0.666f}, {0.75f, 0.666f}, {0.75f, 0.333f}, {1, 0.333f}}},
};

void UseProgram(uint32_t program)
{
    if (hyimpl::Ext().glUseProgramObjectARB != nullptr) {
        hyimpl::Ext().glUseProgramObjectARB(program);
    }
}

// Moves alpha from the top byte to the bottom: 0x80112233 becomes 0x11223380, the order Colour
// unpacks.
uint32_t RotateColour(uint32_t argb) { return argb << 8 | argb >> 24; }

void InitShaderState(HyPrimShaderState* s)
{
    s->program = 0xFFFFFFFFu;
    // OpenGL ignores a uniform set at location -1, so unset entries do no harm.
    s->samplerLocation = -1;
    s->intCount = 0;
    s->floatCount = 0;
    std::fill(std::begin(s->intLocations), std::end(s->intLocations), -1);
    std::fill(std::begin(s->intValues), std::end(s->intValues), -1);
    std::fill(std::begin(s->floatLocations), std::end(s->floatLocations), -1);
    std::fill(std::begin(s->floatValues), std::end(s->floatValues), -1.0f);
}

// The render-state block the open primitive's node references (the mode setters write into it).
HyAttr* NodeAttr() { return const_cast<HyAttr*>(g_node->m_pAttr); }

// Its address also serves as the mark by which HyPrimIsRecordNode knows these nodes.
void DrawCallback(HyPrimNode* node, HyEnv* env, uint32_t pass) { HyPrimDraw(node, env, pass); }

// ---- trace ---------------------------------------------------------------------------------------------------

HyPrimTrace* OpenTrace() { return g_traceEnv != nullptr ? &g_traceEnv->m_prims.back() : nullptr; }

void TraceBegin(HyEnv* env)
{
    // With a trace already open, a further Begin adds no second entry.
    if (!g_trace || env == nullptr || g_traceEnv != nullptr) {
        return;
    }
    HyPrimTrace t;
    // Attributes and matrix are copied, so the trace shows the state at Begin whatever changes
    // later.
    t.attr = *env->GetAttr();
    t.envMatrix = *env->GetMatrix();
    env->m_prims.push_back(t);
    g_traceEnv = env;
}

template <class Fn>
void Trace(Fn fn)
{
    if (HyPrimTrace* t = OpenTrace()) {
        fn(t);
    }
}

void TraceBatch(HyPrimBatch batch)
{
    Trace([&](HyPrimTrace* t) {
        // Stamps the batch with the settings traced so far, as NextChunk does for the real chunk,
        // so later setters leave it alone.
        batch.texture = t->texture;
        batch.textureSet = t->textureSet;
        batch.textureIndex = t->textureIndex;
        batch.drawMode = t->drawMode;
        batch.modeBitsLo = t->modeBitsLo;
        batch.modeBitsHi = t->modeBitsHi;
        t->batches.push_back(std::move(batch));
    });
}

// ---- queuing -------------------------------------------------------------------------------------------------

// The chunk that takes the next batch, with the record's settings as they are now; null without room.
HyPrimChunk* NextChunk(int32_t count, int32_t perPrimitive, const jbMatrix* m)
{
    HyPrimChunk* c = g_chunk;
    // A tail chunk without vertices comes from a batch that found no room in the stream. It is
    // used again, which keeps the list free of dead links.
    if (c == nullptr || c->vertices != nullptr) {
        c = static_cast<HyPrimChunk*>(HyFrameAlloc(sizeof(HyPrimChunk)));
        if (c == nullptr) {
            return nullptr;
        }
        c->vertices = nullptr;
        c->next = nullptr;
        if (g_chunk != nullptr) {
            g_chunk->next = c;
        } else {
            g_open->first = c;
        }
        g_chunk = c;
    }
    // Copied per batch, so one record can change texture or format between batches, and a setter
    // called after a batch no longer affects it.
    c->settings = g_open->settings;
    c->shader = g_open->shader;
    c->count = count;
    c->perPrimitive = perPrimitive;
    c->matrix = *m;
    return c;
}

// Reserves the batch's vertices in the stream; null (the chunk emptied) when it is full.
void* ReserveVertices(HyPrimChunk* c, uint32_t bytes)
{
    void* out = HyStreamBegin(bytes);
    if (out == nullptr) {
        // With no vertices and a count of 0 the chunk is skipped in drawing and picked up again by
        // the next NextChunk.
        c->count = 0;
        c->perPrimitive = 0;
    }
    return out;
}

// ---- drawing -------------------------------------------------------------------------------------------------

// How the vertices of screen-space formats are placed: within an environment they are pixels of the
// current screen (y down, from its centre), as the game's 2D helpers pass them; without one, positions
// under the node's draw matrix. And the projection GL holds while a primitive draws: tools and tests
// that set their own orthographic projection draw at once, without the core's view set-up.
bool g_pixels;
// Column-major, and filled by HyPrimDraw only when g_pixels is set.
float g_projection[16];

const HyPrimLongVertex* LongAt(const HyPrimChunk* c, int32_t i)
{
    return static_cast<const HyPrimLongVertex*>(c->vertices) + i;
}
const HyPrimShortVertex* ShortAt(const HyPrimChunk* c, int32_t i)
{
    return static_cast<const HyPrimShortVertex*>(c->vertices) + i;
}

// Takes red from the top byte, so it needs the rotated colours stored in the stream and not the
// caller's ARGB.
void Colour(uint32_t rgba) { glColor4ub(GLubyte(rgba >> 24), GLubyte(rgba >> 16), GLubyte(rgba >> 8), GLubyte(rgba)); }

// A screen vertex at the primitive's depth z: pixels mapped through the current screen, or (while
// the 2D helpers pass world units) the position itself under the loaded draw matrix.
void ScreenVertex(float x, float y, float z)
{
    if (g_pixels) {
        float e[3];
        // Goes back through the projection to an eye-space point that lands on the pixel. This
        // works only under the identity model-view that LoadScreenModelView sets for pixels.
        jbScreenToEyeThrough(g_projection, x, y, z, e);
        glVertex3f(e[0], e[1], e[2]);
    } else {
        glVertex3f(x, y, z);
    }
}

// The model-view of screen-space drawing: identity for pixels, else the combined matrix.
void LoadScreenModelView(const jbMatrix& combined)
{
    glMatrixMode(GL_MODELVIEW);
    if (g_pixels) {
        glLoadIdentity();
    } else {
        glLoadMatrixf(combined.m);
    }
}

void ApplyChunkState(const HyPrimChunk* c)
{
    const HyPrimSettings& s = c->settings;
    // Bit 1 of the wrap bits feeds the third argument and bit 0 the fourth; both are reduced to 0
    // or 1.
    jbSetTextureEnv(0, 0, (s.wrapBits & 2) ? 1 : 0, (s.wrapBits & 1) ? 1 : 0);
    // A scratch attribute block carries the blend mode to OpenGL, so the environment's own block
    // stays as it is.
    HyAttr attr;
    attr.Init();
    attr.m_blendMode = uint8_t(s.blendMode);
    attr.ApplyBlendMode();
    if (s.texture != nullptr) {
        // The mask keeps the row within the eight of the table whatever kind the caller set.
        const int32_t* f = kFilters[s.filterKind & 7];
        s.texture->SetFilter(f[0], f[1]);
    }
}

uint32_t UnitName(const HyTexUnit* unit)
{
    // A missing unit and a unit without an entry both give 0, which the drawing code takes as no
    // texture.
    const jbTexListEntry* info = unit != nullptr ? unit->GetInfo() : nullptr;
    return info != nullptr ? info->name : 0;
}

// Screen formats 3 and 4: quads (order 0, 1, 3, 2) for n = 4, strips otherwise.
void DrawScreenPrims(const HyPrimChunk* c, const jbMatrix& combined, bool textured)
{
    const int32_t n = c->perPrimitive;
    // Whole primitives only: 10 vertices at 4 each give 2, and the last 2 are dropped.
    // HyPrimDrawChunk has already ruled out n of 0 or less.
    const int32_t prims = c->count / n;
    LoadScreenModelView(combined);
    const bool quads = n == 4;
    // Separate quads can share one glBegin, but strips need one each or they would join up.
    if (quads) {
        glBegin(GL_QUADS);
    }
    for (int32_t p = 0; p < prims; p++) {
        const int32_t base = p * n;
        if (!quads) {
            glBegin(GL_TRIANGLE_STRIP);
        }
        if (textured) {
            // For pixels the first vertex gives the depth of the whole primitive; otherwise the
            // vertices keep their own.
            const float z = LongAt(c, base)->z;
            for (int32_t k = 0; k < n; k++) {
                // The vertices arrive in strip order, zigzag, while GL_QUADS wants them around the
                // edge. 5 - k swaps the last two: k = 2 reads vertex 3 and k = 3 reads vertex 2.
                const HyPrimLongVertex* v = LongAt(c, base + (quads ? (k < 2 ? k : 5 - k) : k));
                Colour(v->colour);
                glTexCoord2f(v->u, v->v);
                ScreenVertex(v->x, v->y, g_pixels ? z : v->z);
            }
        } else {
            const HyPrimShortVertex* first = ShortAt(c, base);
            // Set once for the primitive: the colours of its other vertices are not used.
            Colour(first->colour);
            for (int32_t k = 0; k < n; k++) {
                const HyPrimShortVertex* v = ShortAt(c, base + (quads ? (k < 2 ? k : 5 - k) : k));
                ScreenVertex(v->x, v->y, g_pixels ? first->z : v->z);
            }
        }
        if (!quads) {
            glEnd();
        }
    }
    if (quads) {
        glEnd();
    }
}

// Formats 1 and 2: lit 3D strips under the combined matrix.
void Draw3DStrips(const HyPrimChunk* c, const jbMatrix& combined, int32_t layout)
{
    static const float kDiffuse[4] = {1.0f, 1.0f, 1.0f, 0.7f};
    static const float kAmbient[3] = {0.2f, 0.2f, 0.2f};
    jbSetSimple3DView(&combined);
    jbSetSimple3DColors(kDiffuse, kAmbient, 0.5f);
    ApplyChunkState(c);
    jbBeginSimple3DCull(layout, 1, kJbSimpleUnlit, 0);
    const int32_t n = c->perPrimitive;
    // Layout 4 goes with the long, textured vertex and layout 2 with the short one. A wrong stride
    // would read every vertex after the first from the wrong place.
    const size_t stride = layout == 4 ? sizeof(HyPrimLongVertex) : sizeof(HyPrimShortVertex);
    for (int32_t p = 0; p < c->count / n; p++) {
        jbDrawSimple3DTriangles(1, static_cast<const unsigned char*>(c->vertices) + size_t(p * n) * stride, n);
    }
    jbEndSimple3D();
}

// Formats 6 and 8: line strips with one colour each.
void DrawLines(const HyPrimChunk* c, const jbMatrix& combined, bool screen)
{
    const HyPrimShortVertex* first = ShortAt(c, 0);
    // The begin calls want one colour as floats from 0 to 1, taken from the chunk's first vertex.
    // Each strip then sets its own colour in the loop.
    const float colour[4] = {float(first->colour >> 24) / 255.0f, float((first->colour >> 16) & 0xFF) / 255.0f,
                             float((first->colour >> 8) & 0xFF) / 255.0f, float(first->colour & 0xFF) / 255.0f};
    if (screen) {
        jbBeginSimpleDrawColor(1, colour, 1);
        LoadScreenModelView(combined);
    } else {
        jbSetSimple3DView(&combined);
        jbBeginSimple3DUnlit(0, colour, 1);
    }
    glShadeModel(GL_FLAT);
    const int32_t n = c->perPrimitive;
    for (int32_t p = 0; p < c->count / n; p++) {
        const HyPrimShortVertex* v = ShortAt(c, p * n);
        Colour(v->colour);
        glBegin(GL_LINE_STRIP);
        for (int32_t k = 0; k < n; k++) {
            if (screen) {
                // As with the other screen formats, pixel lines lie at the depth of their first
                // vertex.
                ScreenVertex(v[k].x, v[k].y, g_pixels ? v->z : v[k].z);
            } else {
                glVertex3f(v[k].x, v[k].y, v[k].z);
            }
        }
        glEnd();
    }
    // The two begin calls have different end calls, so this test must match the one at the top.
    if (screen) {
        jbEndSimpleDraw();
    } else {
        jbEndSimple3D();
    }
}

// A strip of the shaded format in pixels of the current screen, drawn through a screen-space
// projection whatever the environment's camera: the pixels go straight to clip space, at the depth
// z has under the camera's projection (held within the depth range). So a perspective camera whose
// near plane lies beyond z neither drops the strip nor bends it.
void ShadedScreenStrip(const jbSimpleVertex2* v, int32_t n, float z)
{
    const jbViewState* view = jbGetViewState();
    const float* p = g_projection;
    // The bottom row of the column-major projection for a point at x = y = 0. With the usual
    // perspective values p[11] = -1 and p[15] = 0, z = -10 gives w = 10.
    const float w = p[11] * z + p[15];
    // A w of 0 can't be divided by and puts the strip at the near end. The clamp keeps the depth
    // inside the clip range, so the strip isn't cut away.
    const float depth = std::clamp(w != 0.0f ? (p[10] * z + p[14]) / w : -1.0f, -1.0f, 1.0f);
    // A screen of no size gives a scale of 0 instead of a division by zero.
    const float sx = view->width != 0.0f ? 2.0f / view->width : 0.0f;
    const float sy = view->height != 0.0f ? 2.0f / view->height : 0.0f;
    glMatrixMode(GL_PROJECTION);
    // The camera's projection is saved here and restored after the strip, because later primitives
    // still draw with it.
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glBegin(GL_TRIANGLE_STRIP);
    for (int32_t k = 0; k < n; k++) {
        Colour(v[k].color);
        glTexCoord2f(v[k].u, v[k].v);
        // Pixels go to the range -1 to 1: with a width of 640 and a centre of 320, x = 480 gives
        // 160 * 2 / 640 = 0.5. The y difference is taken the other way round since screen y runs
        // down.
        glVertex3f((v[k].x - view->centreX) * sx, (view->centreY - v[k].y) * sy, depth);
    }
    glEnd();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

// Format 21: the chunk's own program with its uniforms, strips in screen space.
void DrawShaded(const HyPrimChunk* c, const jbMatrix& combined)
{
    const HyPrimSettings& s = c->settings;
    const HyPrimShaderState& sh = c->shader;
    const hyimpl::GlExt& ext = hyimpl::Ext();
    // All the entry points are tested before any state changes, so a driver without them just
    // skips the chunk.
    if (ext.glUseProgramObjectARB == nullptr || ext.glUniform1iARB == nullptr || ext.glUniform1fARB == nullptr) {
        return;
    }
    // Sized for the whole chunk, though one strip at a time is held. The strip length can't exceed
    // the count, as HyPrimDrawChunk checks.
    auto* buffer = static_cast<jbSimpleVertex2*>(VqHeapAlloc(uint32_t(c->count) * sizeof(jbSimpleVertex2)));
    if (buffer == nullptr) {
        return; // nothing is drawn rather than half a set-up
    }
    ApplyChunkState(c);
    jbBeginSimpleDraw(2, 1);
    LoadScreenModelView(combined);
    glDisable(GL_VERTEX_PROGRAM_ARB);
    glDisable(GL_FRAGMENT_PROGRAM_ARB);
    // Must come before the uniforms, which go to the program in use.
    UseProgram(sh.program);
    ext.glUniform1iARB(sh.samplerLocation, 0);
    // The counts come unchecked from the caller's block in HyPrimSetState, so the loops cap them
    // at 4 integers and 32 floats.
    for (int32_t i = 0; i < std::min(sh.intCount, 4); i++) {
        ext.glUniform1iARB(sh.intLocations[i], sh.intValues[i]);
    }
    for (int32_t i = 0; i < std::min(sh.floatCount, 32); i++) {
        ext.glUniform1fARB(sh.floatLocations[i], sh.floatValues[i]);
    }
    glShadeModel(GL_FLAT);
    const int32_t n = c->perPrimitive;
    for (int32_t p = 0; p < c->count / n; p++) {
        const HyPrimLongVertex* v = LongAt(c, p * n);
        for (int32_t k = 0; k < n; k++) {
            buffer[k] = {v[k].x, v[k].y, v[k].colour, v[k].u, v[k].v};
        }
        // Stage textures start at unit 4, and unit 0 keeps the chunk's main texture. A stage count
        // of -1 or 0 binds none.
        for (int32_t i = 0; i < std::min(s.stageCount, 8); i++) {
            glActiveTexture(GL_TEXTURE4 + GLenum(i));
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, UnitName(s.stageTextures[i]));
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
        }
        // Back to unit 0, so that texture calls made later don't change the last stage.
        glActiveTexture(GL_TEXTURE0);
        if (g_pixels) {
            ShadedScreenStrip(buffer, n, v->z);
        } else {
            glBegin(GL_TRIANGLE_STRIP);
            for (int32_t k = 0; k < n; k++) {
                Colour(buffer[k].color);
                glTexCoord2f(buffer[k].u, buffer[k].v);
                // The buffer's vertex has no z, so the depth is read from the stream vertex it was
                // copied from.
                glVertex3f(buffer[k].x, buffer[k].y, v[k].z);
            }
            glEnd();
        }
    }
    // The stages' units go off again: a fixed-function draw after this one would still sample them.
    for (int32_t i = 0; i < std::min(s.stageCount, 8); i++) {
        glActiveTexture(GL_TEXTURE4 + GLenum(i));
        glDisable(GL_TEXTURE_2D);
    }
    glActiveTexture(GL_TEXTURE0);
    jbEndSimpleDraw();
    // Unbinds the program, or the fixed-function primitives that follow would run through it.
    UseProgram(0);
    VqHeapFree(buffer);
}

// Format 23: the cube map unfolded into each quad's rectangle.
void DrawCubeCross(const HyPrimChunk* c, const jbMatrix& combined, uint32_t cubeName)
{
    UseProgram(0);
    glDisable(GL_VERTEX_PROGRAM_ARB);
    glDisable(GL_FRAGMENT_PROGRAM_ARB);
    // A leftover texture matrix would turn the face directions and show the wrong parts of the
    // cube.
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glDisable(GL_CULL_FACE);
    glShadeModel(GL_SMOOTH);
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
    glEnable(GL_BLEND);
    // One and zero overwrite the target, so the cross comes out opaque although blending is on.
    glBlendFunc(GL_ONE, GL_ZERO);
    LoadScreenModelView(combined);
    const GLfloat white[4] = {1, 1, 1, 1};
    glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, white);
    // Generated coordinates would replace the directions passed with glTexCoord3fv.
    for (GLenum gen : {GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q}) {
        glDisable(gen);
    }
    jbDisableTexCoordArrays();
    glActiveTexture(GL_TEXTURE0);
    // Without a texture the quads keep their vertex colours.
    if (cubeName != 0) {
        glEnable(GL_TEXTURE_CUBE_MAP);
    }
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cubeName);
    for (int32_t q = 0; q < c->count / 4; q++) {
        const HyPrimLongVertex* v = LongAt(c, q * 4);
        // The rectangle comes from three corners: vertex 0 is the origin, vertex 1 gives the width
        // and vertex 2 the height. With x from 100 to 300, a factor of 0.25 lands at 150.
        const float x0 = v[0].x, w = v[1].x - v[0].x, y0 = v[0].y, h = v[2].y - v[0].y, z = v[0].z;
        glBegin(GL_QUADS);
        for (const CubeFace& face : kCubeCross) {
            for (int k = 0; k < 4; k++) {
                // The quad's four colours are given to each face in turn and don't blend across
                // the whole cross.
                Colour(v[k].colour);
                glTexCoord3fv(face.dir[k]);
                ScreenVertex(x0 + w * face.at[k][0], y0 + h * face.at[k][1], z);
            }
        }
        glEnd();
    }
    glDisable(GL_TEXTURE_CUBE_MAP);
    jbEndSimpleDraw();
}

} // namespace

void HyPrimSetTrace(int32_t on)
{
    // Switching in either direction ends the open trace, but entries already stored in an
    // environment stay there.
    g_trace = on;
    g_traceEnv = nullptr;
}

// Drops pointers and frees nothing, because records and chunks belong to the frame buffer and
// nodes to the environment. This is why HyPrimFinish can share it.
int32_t HyPrimInit()
{
    g_open = nullptr;
    g_chunk = nullptr;
    g_node = nullptr;
    g_env = nullptr;
    g_traceEnv = nullptr;
    g_bounds.clear();
    return 1;
}
int32_t HyPrimFinish() { return HyPrimInit(); }
HyPrimRecord* HyPrimGetOpen() { return g_open; }

void HyPrimForgetEnv(const HyEnv* env)
{
    // Without this the setters would go on writing through a node whose environment is gone.
    // Another environment's open primitive is left alone.
    if (g_env == env) {
        g_open = nullptr;
        g_chunk = nullptr;
        g_node = nullptr;
        g_env = nullptr;
    }
    if (g_traceEnv == env) {
        g_traceEnv = nullptr;
    }
}

int32_t HyPrimBegin()
{
    HyEnv* env = HyGetCurrentEnv();
    // Comes before the tests below, so the trace also records a primitive that then finds no room.
    TraceBegin(env);
    // Primitives don't nest: a second Begin returns 0 and leaves the first open, so the calls that
    // follow still go to that one.
    if (g_open != nullptr || env == nullptr) {
        return 0;
    }
    // A block earlier primitives captured becomes private first, so that the mode setters below
    // reach this primitive only.
    if (env->m_iAttrShared) {
        env->UniqueAttr();
    }
    HyPrimNode* node = env->NewImmediatePrimitive();
    if (node == nullptr) {
        return 0;
    }
    auto* rec = static_cast<HyPrimRecord*>(HyFrameAlloc(sizeof(HyPrimRecord)));
    if (rec == nullptr) {
        return 0; // the node stays queued without a callback and draws nothing
    }
    const HyAttr* attr = node->m_pAttr;
    rec->closed = 0;
    rec->first = nullptr;
    HyPrimSettings& s = rec->settings;
    s.texture = nullptr;
    std::fill(std::begin(s.stageTextures), std::end(s.stageTextures), nullptr);
    // No stages: the loops over them run zero times.
    s.stageCount = -1;
    // Matches no case in HyPrimDrawChunk, so a record that is never given a format draws nothing.
    s.format = 25;
    s.translucent = 0;
    s.blendMode = int8_t(attr->m_blendMode);
    // Bits 3 to 5 hold the wrap bits and bits 0 to 2 the filter kind: 0x1A gives 3 and 2.
    s.wrapBits = (attr->m_modeBits >> 3) & 7;
    s.filterKind = attr->m_modeBits & 7;
    InitShaderState(&rec->shader);
    // Attached once the record is filled in, so a node can't lead the renderer to a half-made one.
    node->m_drawCallback = DrawCallback;
    node->m_userData = rec;
    // The globals are set last, so a Begin that failed above leaves no primitive open.
    g_open = rec;
    g_chunk = nullptr;
    g_node = node;
    g_env = env;
    return 1;
}

int32_t HyPrimEnd()
{
    // The trace closes first and on its own, since it may be open though the primitive itself got
    // no room.
    Trace([&](HyPrimTrace* t) { t->closed = 1; });
    g_traceEnv = nullptr;
    if (g_open == nullptr) {
        return 0;
    }
    // Closed, it stays queued: the environment draws it when it renders.
    g_open->closed = 1;
    g_open = nullptr;
    g_chunk = nullptr;
    g_node = nullptr;
    g_env = nullptr;
    return 1;
}

int32_t HyPrimSetFormat(int32_t format, int32_t translucent)
{
    Trace([&](HyPrimTrace* t) {
        t->format = format;
        t->translucent = translucent;
    });
    if (g_open == nullptr) {
        return 0;
    }
    // Applies to batches added from now on. Those already queued keep the format they were stored
    // with.
    g_open->settings.format = format;
    g_open->settings.translucent = translucent;
    return 1;
}

int32_t HyPrimSetDrawMode(int32_t mode)
{
    Trace([&](HyPrimTrace* t) { t->drawMode = mode; });
    if (g_open == nullptr) {
        return 0;
    }
    // Written in two places: ApplyChunkState draws from the chunk's copy of the settings, and the
    // node's block is kept in step with them.
    g_open->settings.blendMode = mode;
    NodeAttr()->m_blendMode = uint8_t(mode);
    return 1;
}

int32_t HyPrimSetModeBitsHi(int32_t bits)
{
    Trace([&](HyPrimTrace* t) { t->modeBitsHi = bits; });
    if (g_open == nullptr) {
        return 0;
    }
    g_open->settings.wrapBits = bits;
    HyAttr* attr = NodeAttr();
    // Replaces bits 3 to 5 and keeps the filter kind below them: 5 set on 0x02 gives 0x2A. The
    // settings take the value unmasked.
    attr->m_modeBits = uint8_t((attr->m_modeBits & ~0x38) | (bits & 7) << 3);
    return 1;
}

int32_t HyPrimSetModeBitsLo(int32_t kind)
{
    Trace([&](HyPrimTrace* t) { t->modeBitsLo = kind; });
    if (g_open == nullptr) {
        return 0;
    }
    g_open->settings.filterKind = kind;
    HyAttr* attr = NodeAttr();
    // Replaces the low three bits and leaves the wrap bits, which share this byte, as they were.
    attr->m_modeBits = uint8_t((attr->m_modeBits & ~7) | (kind & 7));
    return 1;
}

int32_t HyPrimSetTexture(const HyTexSetFile* texture)
{
    Trace([&](HyPrimTrace* t) { t->texture = texture; });
    if (g_open == nullptr) {
        return 0;
    }
    // Null clears the texture, and a textured format then draws with vertex colours alone.
    g_open->settings.texture = texture != nullptr ? texture->GetUnit() : nullptr;
    return 1;
}

int32_t HyPrimSetTextureFromSet(const HyTexture* set, int32_t index)
{
    Trace([&](HyPrimTrace* t) {
        t->textureSet = set;
        t->textureIndex = index;
    });
    // A missing set or an index outside it fails and leaves the earlier texture in place, though
    // the trace has already noted the request.
    if (g_open == nullptr || set == nullptr || index < 0 || index >= set->GetCount()) {
        return 0;
    }
    g_open->settings.texture = set->GetUnit(index);
    return 1;
}

int32_t HyPrimSetTextureStage(const HyTexSetFile* texture, int32_t stage)
{
    if (g_open == nullptr) {
        return 0;
    }
    // A stage outside 0 to 7 is ignored, yet the call still returns 1.
    if (stage >= 0 && stage < 8) {
        g_open->settings.stageTextures[stage] = texture != nullptr ? texture->GetUnit() : nullptr;
    }
    return 1;
}

int32_t HyPrimSetTexStage(int32_t count)
{
    if (g_open == nullptr) {
        return 0;
    }
    // Anything outside 0 to 7 turns into 0: a count of 8 switches the stages off and does not cap
    // them at 7.
    g_open->settings.stageCount = count >= 0 && count <= 7 ? count : 0;
    return 1;
}

int32_t HyPrimSetState(const HyPrimShaderState* block)
{
    if (g_open == nullptr || block == nullptr) {
        return 0;
    }
    // Copied whole, so the caller may reuse its block at once. Batches queued earlier keep their
    // own copy.
    g_open->shader = *block;
    return 1;
}

int32_t HyPrimAddVertices(const HyPrimVertex* v, int32_t count, int32_t perPrimitive, const jbMatrix* m)
{
    // Traced even when no primitive is open, so this needs its own argument checks. A null v is
    // fine with a count of 0, as the range is then empty.
    if (m != nullptr && count >= 0 && (v != nullptr || count == 0)) {
        TraceBatch({1, std::vector<HyPrimVertex>(v, v + count), perPrimitive, *m});
    }
    if (g_open == nullptr || v == nullptr || count < 0 || m == nullptr) {
        return 0;
    }
    HyPrimChunk* c = NextChunk(count, perPrimitive, m);
    if (c == nullptr) {
        return 0;
    }
    // The chunk is linked before its vertices are reserved. When the stream is full, it stays in
    // the list as an empty tail for the next batch to fill.
    auto* out = static_cast<HyPrimLongVertex*>(ReserveVertices(c, uint32_t(count) * sizeof(HyPrimLongVertex)));
    if (out == nullptr) {
        return 0;
    }
    for (int32_t i = 0; i < count; i++) {
        out[i] = {v[i].x, v[i].y, v[i].z, RotateColour(v[i].colour), v[i].u, v[i].v};
    }
    // Commits just what was written and moves the stream on to the next aligned position.
    HyStreamEnd(out + count);
    // Set last: a chunk with vertices counts as taken, and the next batch then opens a new one.
    c->vertices = out;
    return 1;
}

int32_t HyPrimAddVerticesEx(const HyPrimVertexEx* v, int32_t count, int32_t perPrimitive, const jbMatrix* m)
{
    if (m != nullptr && count >= 0 && (v != nullptr || count == 0)) {
        HyPrimBatch batch{0, {}, perPrimitive, *m};
        for (int32_t i = 0; i < count; i++) {
            // The short vertex has no texture coordinates, so the trace stores zeros to fit the
            // shared vertex type.
            batch.vertices.push_back({v[i].x, v[i].y, v[i].z, 0.0f, 0.0f, v[i].colour});
        }
        TraceBatch(std::move(batch));
    }
    if (g_open == nullptr || v == nullptr || count < 0 || m == nullptr) {
        return 0;
    }
    HyPrimChunk* c = NextChunk(count, perPrimitive, m);
    if (c == nullptr) {
        return 0;
    }
    // Stores the short vertex, which the formats without texture read. A textured format on such a
    // batch would step through it with the wrong size.
    auto* out = static_cast<HyPrimShortVertex*>(ReserveVertices(c, uint32_t(count) * sizeof(HyPrimShortVertex)));
    if (out == nullptr) {
        return 0;
    }
    for (int32_t i = 0; i < count; i++) {
        out[i] = {v[i].x, v[i].y, v[i].z, RotateColour(v[i].colour)};
    }
    HyStreamEnd(out + count);
    c->vertices = out;
    return 1;
}

namespace {

// Whether the chunk draws in the pass: 1 the opaque chunks, 2 the translucent ones, any other all.
bool InPass(const HyPrimChunk* c, uint32_t pass, uint32_t flags)
{
    // Flag 0x8 makes an opaque chunk translucent, and either bit of 0x0A000000 makes it opaque
    // again whatever else is set. So flags 0x8 draw in pass 2, and 0x08000008 in pass 1.
    const bool translucent = (c->settings.translucent != 0 || (flags & 0x8)) && !(flags & 0x0A000000u);
    return !((pass == 1 && translucent) || (pass == 2 && !translucent));
}

// A bounded record's box in window pixels (the mapping of the screen-space strips,
// ShadedScreenStrip), a pixel wider on every side, and the viewport as the area it may draw in; the
// source is asked once a frame (a record draws in both passes). False: drawn whole.
bool WindowBox(const HyPrimRecord* rec, uint32_t pass, uint32_t flags, HyBoundBox* area, HyBoundBox* box)
{
    if (g_bounds.empty() || !g_pixels) {
        return false;
    }
    DrawBound* b = nullptr;
    for (DrawBound& d : g_bounds) {
        // The search runs to the end, so the last bound set for a record wins.
        b = d.record == rec ? &d : b;
    }
    bool drawn = false;
    for (const HyPrimChunk* c = rec->first; c != nullptr && b != nullptr; c = c->next) {
        // Checks that something will draw in this pass, so the source isn't asked for a record
        // that shows nothing.
        drawn = drawn || InPass(c, pass, flags);
    }
    if (!drawn) {
        return false;
    }
    if (!b->asked) {
        b->asked = 1;
        b->bounded = b->source(b->context, b->box);
    }
    const jbViewState* view = jbGetViewState();
    // An unbounded record is drawn whole, and so is one on a screen of no size, where the mapping
    // below would divide by zero.
    if (!b->bounded || view->width == 0.0f || view->height == 0.0f) {
        return false;
    }
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    *area = {viewport[0], viewport[1], viewport[0] + viewport[2], viewport[1] + viewport[3]};
    const float* f = b->box;
    // An empty box still returns true, with an area of no size, so the record is clipped away
    // instead of drawn whole.
    if (f[2] <= f[0] || f[3] <= f[1]) {
        *box = {viewport[0], viewport[1], viewport[0], viewport[1]}; // nothing of it shows
        return true;
    }
    const auto windowX = [&](float x) {
        // Screen pixels to window pixels: with a view 640 wide centred at 320 and a viewport 1280
        // wide from 0, x = 480 gives (160 / 640 + 0.5) * 1280 = 960.
        return float(viewport[0]) + ((x - view->centreX) / view->width + 0.5f) * float(viewport[2]);
    };
    const auto windowY = [&](float y) {
        // Window y runs up and screen y down, so the difference is reversed.
        return float(viewport[1]) + ((view->centreY - y) / view->height + 0.5f) * float(viewport[3]);
    };
    // The box's bottom edge f[3] gives the lower window y because of that flip. The min and max
    // below keep the box in order even if the view has a negative size.
    const float x0 = windowX(f[0]), x1 = windowX(f[2]), y0 = windowY(f[3]), y1 = windowY(f[1]);
    *box = {int32_t(std::floor(std::min(x0, x1))) - 1, int32_t(std::floor(std::min(y0, y1))) - 1,
            int32_t(std::ceil(std::max(x0, x1))) + 1, int32_t(std::ceil(std::max(y0, y1))) + 1};
    return true;
}

} // namespace

int32_t HyPrimSetDrawBound(HyPrimBoundFn source, const void* context)
{
    if (g_open == nullptr || source == nullptr) {
        return 0;
    }
    // The source is only stored here and is asked during drawing, so its context has to stay valid
    // until then.
    g_bounds.push_back({g_open, source, context});
    return 1;
}

void HyPrimForgetBounds() { g_bounds.clear(); }

int32_t HyPrimDraw(HyPrimNode* node, HyEnv* env, uint32_t pass)
{
    const auto* rec = node != nullptr ? static_cast<const HyPrimRecord*>(node->m_userData) : nullptr;
    // Skips nodes that never got a record and primitives that were begun but not ended.
    if (rec == nullptr || !rec->closed) {
        return 0;
    }
    // The environment being rendered goes before the one passed in. With neither, vertices are
    // taken as positions and not as pixels.
    const HyEnv* owner = HyGetRenderingEnv() != nullptr ? HyGetRenderingEnv() : env;
    g_pixels = owner != nullptr;
    if (g_pixels) {
        // Read before any chunk draws, as the screen helpers map through this copy.
        glGetFloatv(GL_PROJECTION_MATRIX, g_projection);
    }
    const uint32_t flags = node->m_pAttr != nullptr ? node->m_pAttr->m_uFlags : node->m_uRenderFlags;
    const auto draw = [&](bool touch) {
        const HyTexUnit* last = nullptr;
        for (const HyPrimChunk* c = rec->first; c != nullptr; c = c->next) {
            if (!InPass(c, pass, flags)) {
                continue;
            }
            HyTexUnit* texture = c->settings.texture;
            // Neighbouring chunks with the same texture touch it once.
            if (touch && texture != nullptr && texture != last) {
                texture->Touch(1);
            }
            last = texture;
            HyPrimDrawChunk(c, node->DrawMatrix());
        }
    };
    HyBoundBox area, box;
    if (!WindowBox(rec, pass, flags, &area, &box)) {
        draw(true);
        return 1;
    }
    // Textures are touched on the first run of the body only, however often HyBound_Draw repeats
    // it.
    bool touch = true;
    HyBound_Draw(area, {box}, [&] {
        draw(touch);
        touch = false;
    });
    return 1;
}

int32_t HyPrimIsRecordNode(const HyPrimNode* node)
{
    return node != nullptr && node->m_drawCallback == DrawCallback ? 1 : 0;
}

// Reads g_pixels and g_projection as HyPrimDraw last left them, so a direct call draws in that
// same mode.
void HyPrimDrawChunk(const HyPrimChunk* c, const jbMatrix* drawMatrix)
{
    // Nothing reserved, or no whole primitive.
    if (c->vertices == nullptr || c->perPrimitive <= 0 || c->count < c->perPrimitive) {
        return;
    }
    // Starts from a known state, so nothing the previous chunk set carries over.
    jbRestoreDrawState();
    const HyPrimSettings& s = c->settings;
    const uint32_t textureName = UnitName(s.texture);
    // The odd formats 1, 3, 21 and 23 are the textured ones, so the low bit tells them apart.
    if (s.format & 1) {
        for (int32_t i = 0; i < std::min(s.stageCount, 8); i++) {
            glActiveTexture(GL_TEXTURE4 + GLenum(i));
            glClientActiveTexture(GL_TEXTURE4 + GLenum(i));
            glBindTexture(GL_TEXTURE_2D, UnitName(s.stageTextures[i]));
        }
        if (s.stageCount > 0) {
            // Back to unit 0 before the main texture is chosen, or it would be bound to the last
            // stage's unit.
            glActiveTexture(GL_TEXTURE0);
            glClientActiveTexture(GL_TEXTURE0);
        }
        // Without a texture the textured formats draw untextured.
        jbTexListEntry entry = {textureName, {0, 0, 0}};
        const jbTexList list = {1, &entry};
        jbSetDrawTexture(textureName != 0 ? &list : nullptr, 0);
    }
    jbMatrix combined;
    // Joins the batch's own matrix with the node's draw matrix. Pixel drawing ignores the result
    // and uses the identity.
    jbMultiplyMatrixAB(&combined, &c->matrix, drawMatrix);
    // The simple draws leave the fixed-function texture switch to us: on for a textured format
    // with a texture, else off.
    if ((s.format & 1) && textureName != 0 && s.format != 23) {
        glEnable(GL_TEXTURE_2D);
    } else {
        glDisable(GL_TEXTURE_2D);
    }
    // The stored vertex pointer has no type, so the format decides how it is read: 1, 3, 21 and 23
    // expect batches from HyPrimAddVertices, and 2, 4, 6 and 8 those from HyPrimAddVerticesEx.
    switch (s.format) {
    case 1: Draw3DStrips(c, combined, 4); break;
    case 2: Draw3DStrips(c, combined, 2); break;
    case 3:
        ApplyChunkState(c);
        jbBeginSimpleDraw(2, 1);
        DrawScreenPrims(c, combined, true);
        jbEndSimpleDraw();
        break;
    case 4:
        ApplyChunkState(c);
        jbBeginSimpleDraw(1, 1);
        glShadeModel(GL_FLAT);
        DrawScreenPrims(c, combined, false);
        jbEndSimpleDraw();
        break;
    case 6: DrawLines(c, combined, false); break;
    case 8: DrawLines(c, combined, true); break;
    case 21: DrawShaded(c, combined); break;
    case 23:
        // The cross is worked out from quads, so a batch with any other number of vertices per
        // primitive draws nothing.
        if (c->perPrimitive == 4) {
            DrawCubeCross(c, combined, textureName);
        }
        break;
    default: break;
    }
    glDisable(GL_TEXTURE_2D);
}
