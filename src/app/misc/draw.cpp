// draw.cpp -- immediate 2D drawing helpers over the current draw layer's render environment
//
// [sprites]  DrawSpriteCell, DrawNumber: change clip and frame, evaluate, restore
// [quads]    one textured-quad routine with the members' differences as data
// [flat]     rectangles, outlines, discs and capsules
#include "app/misc/draw.h"

#include <climits>
#include <utility>

#include "app/misc/numeric.h"
#include "graphics/hyenv.h"
#include "graphicscore/jbmath.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/sprite.h"
#include "render/text/texttexture.h"

namespace WzMisc {

namespace {

// Sprites, textured quads and flat shapes are drawn at once, each call changing state, queueing
// its work and putting most of that state back. Sprite calls save the sprite's clip, frame and
// switches around an evaluation. Textured quads are gathered into a QuadArgs, and DrawQuad picks
// layer, depth and render state from a QuadKind before QueueQuad emits the vertices. Flat shapes
// go through QueueFlat, and their ordered forms add brackets that restore the environment when
// they leave scope. An order number becomes a depth through OrderDepth in both families.
constexpr float kDepthBase = -1.01f;
constexpr float kDepthStep = 0.0001f;
constexpr float kCornerDepth = -1.21f;
constexpr float kOutlineDepth = -1.00001f;
constexpr int32_t kCornerLayer = 62;
constexpr uint32_t kNeutralColour = 0x08FFFFFF; // white at alpha 8: texture-only mode
constexpr uint32_t kQuadAttrFlags = 0x800;
constexpr int32_t kBlendDrawMode = 3;
constexpr int32_t kDiscCorners = 8;
// A full turn is 0x10000 angle units, so each of the eight corners is 0x2000 further on, 45
// degrees.
constexpr int32_t kDiscStep = 0x10000 / kDiscCorners;
// Null means no hook. DrawSpriteCellF calls it, and so DrawSpriteCell does too; DrawNumber does
// not.
SpriteCellHook g_cellHook = nullptr;

// Primitive formats and kinds.
constexpr int32_t kFormat3D = 1, kFormatScreenTex = 3, kFormatScreenFlat = 4, kFormatScreenLine = 8;
constexpr int32_t kKindTriangles = 3, kKindStrip = 4, kKindLineStrip = 5;

// ---- sprites -------------------------------------------------------------------------------

struct SpriteState {
    int32_t clip;
    float frame;
    int32_t visible, draw;
};

SpriteState Save(const CSprite* s) { return {s->GetClip(), s->GetFrame(), s->IsVisible(), s->GetDrawEnable()}; }

// Puts back just the four values Save took. The playing speed is not among them.
void Restore(CSprite* s, const SpriteState& st)
{
    s->SetClip(st.clip);
    s->SetFrame(st.frame);
    s->SetVisible(st.visible);
    s->SetDrawEnable(st.draw);
}

// The largest value of n digits; beyond nine digits every int fits.
int32_t Nines(int32_t digits)
{
    if (digits >= 10) {
        return INT32_MAX;
    }
    // Three digits build 9, 99, 999. A count of zero or less leaves 0.
    int32_t n = 0;
    for (int32_t i = 0; i < digits; i++) {
        n = n * 10 + 9;
    }
    return n;
}

// ---- render-state brackets -----------------------------------------------------------------

jbMatrix DepthMatrix(const jbMatrix* base, float z)
{
    jbMatrix m;
    jbTranslateMatrixXYZ(&m, base, 0.0f, 0.0f, z);
    return m;
}

// Pushes the environment's matrix stack with a matrix translated to depth z; pops on Close.
class DepthBracket {
public:
    // The push has to come before the load, so that the pop in the destructor brings back the
    // matrix that was there before.
    DepthBracket(HyEnv* env, const jbMatrix* base, float z) : m_env(env)
    {
        const jbMatrix m = DepthMatrix(base, z);
        m_env->PushMatrix();
        m_env->LoadMatrix(&m);
    }
    ~DepthBracket() { m_env->PopMatrix(); }

private:
    // Not owned; the environment must outlive the bracket.
    HyEnv* m_env;
};

// The 0x800 flag word of textured quads, put back afterwards.
class QuadFlagsBracket {
public:
    explicit QuadFlagsBracket(HyEnv* env) : m_env(env)
    {
        m_env->UniqueAttr();
        m_saved = m_env->GetAttr()->m_uFlags;
        m_env->GetAttr()->SetFlags(0, kQuadAttrFlags);
    }
    ~QuadFlagsBracket()
    {
        // The attribute is fetched again here instead of being kept since the constructor, so the
        // write goes to the one the environment holds now.
        m_env->UniqueAttr();
        m_env->GetAttr()->SetFlags(0, m_saved);
    }

private:
    HyEnv* m_env;
    uint32_t m_saved;
};

// The depth-test switch triple set for the bracket, each switch put back to its own value.
class SwitchTripleBracket {
public:
    // The three switches may differ on entry, so each is saved before it is overwritten with the
    // common value.
    SwitchTripleBracket(HyEnv* env, uint8_t on) : m_env(env)
    {
        m_env->UniqueAttr();
        uint8_t* t = m_env->GetAttr()->m_depthTestOn;
        for (int i = 0; i < 3; i++) {
            m_saved[i] = t[i];
            t[i] = on;
        }
    }
    ~SwitchTripleBracket()
    {
        m_env->UniqueAttr();
        for (int i = 0; i < 3; i++) {
            m_env->GetAttr()->m_depthTestOn[i] = m_saved[i];
        }
    }

private:
    HyEnv* m_env;
    uint8_t m_saved[3];
};

// ---- textured quads ------------------------------------------------------------------------

enum class LayerRule { Reselect, Corner, Keep };

// What a textured-quad member does differently from DrawTexQuad.
struct QuadKind {
    // Reselect selects the current layer once more, Corner switches to kCornerLayer, and Keep
    // draws into whatever environment is current.
    LayerRule layer;
    bool renderState; // the flag word and the depth matrix
    bool fixedDepth;  // the corner quad's depth instead of the order's
    int32_t format;
};

const QuadKind kOrderedQuad = {LayerRule::Reselect, true, false, kFormatScreenTex};
const QuadKind kCornerQuad = {LayerRule::Corner, true, true, kFormatScreenTex};
// With renderState off, DrawQuad returns before it reads fixedDepth, and the vertices keep their
// own z.
const QuadKind k3DQuad = {LayerRule::Keep, false, false, kFormat3D};

// One textured quad on its way to DrawQuad. Of set and tex one is used: QueueQuad takes set when
// it is not null, otherwise tex. The colour is kept once here and copied into the four vertices
// only when they are queued.
struct QuadArgs {
    const jbMatrix* base;    // where the depth matrix starts
    const HyTexture* set;    // entry 0 of a texture set, or
    const HyTexSetFile* tex; // a texture object
    int32_t order;
    uint32_t colour;
    int32_t textureOnly;
    int32_t drawMode;
    int32_t translucent; // the format's flag
    HyPrimVertex v[4];   // strip order: left top, right top, left bottom, right bottom
};

// Fills in what the members have in common; they override single fields such as base, drawMode or
// translucent afterwards. The vertices are still zero here, so SetRect or SetCentred has to follow
// before the quad is drawn.
QuadArgs Quad(const HyTexture* set, const HyTexSetFile* tex, int32_t order, uint32_t colour, int32_t textureOnly)
{
    QuadArgs a{};
    a.base = &HyBaseMatrix;
    a.set = set;
    a.tex = tex;
    a.order = order;
    a.colour = colour;
    a.textureOnly = textureOnly;
    a.drawMode = kBlendDrawMode;
    a.translucent = textureOnly ? 0 : 1;
    return a;
}

// Every z is set to 0, so a member that wants its own depths must write them after this call.
void SetRect(QuadArgs* a, float l, float t, float r, float b, float u0, float v0, float u1, float v1)
{
    a->v[0] = {l, t, 0.0f, u0, v0, 0};
    a->v[1] = {r, t, 0.0f, u1, v0, 0};
    a->v[2] = {l, b, 0.0f, u0, v1, 0};
    a->v[3] = {r, b, 0.0f, u1, v1, 0};
}

// The point is the middle of the quad: x 100 and w 40 span 80 to 120. The texture is shown whole.
void SetCentred(QuadArgs* a, float x, float y, float w, float h)
{
    SetRect(a, x - w / 2.0f, y - h / 2.0f, x + w / 2.0f, y + h / 2.0f, 0.0f, 0.0f, 1.0f, 1.0f);
}

void QueueQuad(const QuadArgs& a, int32_t format)
{
    // When the begin fails, nothing is queued and HyPrimEnd must not be reached.
    if (!HyPrimBegin()) {
        return;
    }
    HyPrimVertex v[4];
    for (int i = 0; i < 4; i++) {
        v[i] = a.v[i];
        v[i].colour = a.colour;
    }
    HyPrimSetDrawMode(a.drawMode);
    HyPrimSetFormat(format, a.translucent);
    if (a.textureOnly) {
        HyPrimSetModeBitsLo(0);
    }
    if (a.set != nullptr) {
        HyPrimSetTextureFromSet(a.set, 0);
    } else {
        HyPrimSetTexture(a.tex);
    }
    HyPrimAddVertices(v, 4, kKindStrip, &HyBaseMatrix);
    HyPrimEnd();
}

// The arguments come by value, so colour and depths can be replaced without touching the caller's
// copy. The layer is chosen first because that decides which environment HyGetCurrentEnv returns;
// after that the quad is queued either as it stands or inside the two brackets.
void DrawQuad(const QuadKind& kind, QuadArgs a)
{
    // Texture-only mode discards the caller's colour. It also skips the reselection, so an ordered
    // quad then goes to the environment that is already current.
    if (a.textureOnly) {
        a.colour = kNeutralColour;
    } else if (kind.layer == LayerRule::Reselect) {
        DrawLayer_Select(DrawLayer_GetCurrentIndex()); // makes the layer's environment current
    }
    if (kind.layer == LayerRule::Corner) {
        DrawLayer_Select(kCornerLayer);
    }
    HyEnv* env = HyGetCurrentEnv();
    if (env == nullptr) {
        return;
    }
    if (!kind.renderState) {
        QueueQuad(a, kind.format);
        return;
    }
    // The depth goes into the vertices too, as the sprites and the flat members put it: the screen
    // pass places a pixel primitive at its vertices' depth (a quad at z 0 lay before the camera's
    // near plane and never showed).
    const float z = kind.fixedDepth ? kCornerDepth : OrderDepth(a.order);
    for (HyPrimVertex& v : a.v) {
        v.z = z;
    }
    // Both brackets must still be open while the quad is queued. They close in reverse order: the
    // matrix is popped first, then the flag word is put back.
    QuadFlagsBracket flags(env);
    DepthBracket depth(env, a.base, z);
    QueueQuad(a, kind.format);
}

// ---- flat primitives -----------------------------------------------------------------------

void QueueFlat(const HyPrimVertexEx* v, int32_t count, int32_t kind, int32_t format, int32_t flag, bool setMode)
{
    if (!HyPrimBegin()) {
        return;
    }
    // Without setMode the draw mode stays whatever it was; DrawRect relies on that, while
    // outlines, discs and capsule bodies set it themselves.
    if (setMode) {
        HyPrimSetDrawMode(kBlendDrawMode);
    }
    HyPrimSetFormat(format, flag);
    HyPrimAddVerticesEx(v, count, kind, &HyBaseMatrix);
    HyPrimEnd();
}

} // namespace

// Each order step moves the depth 0.0001 further into the negative: order 0 gives -1.01 and order
// 100 gives -1.02.
float OrderDepth(int32_t order) { return kDepthBase - float(order) * kDepthStep; }

// The caller owns the result and gives it back through FreeTextTexture. Null text is shown as an
// empty string.
CTextTexture* NewTextTexture(int32_t w, int32_t h, int32_t font, const char* text, float size)
{
    auto* t = new CTextTexture;
    TextTexture_Init(t, w, h);
    TextTexture_SetText(t, font, text != nullptr ? text : "", size);
    return t;
}

// The release must run before the delete, while the object still exists. The caller's pointer is
// cleared through the reference, so a second call does nothing.
void FreeTextTexture(CTextTexture*& t)
{
    if (t != nullptr) {
        TextTexture_Release(t);
        delete t;
        t = nullptr;
    }
}

// Returns the hook that was set before, so a caller can reinstall it later; null switches the hook
// off.
SpriteCellHook SetSpriteCellHook(SpriteCellHook hook) { return std::exchange(g_cellHook, hook); }

void DrawSpriteCell(CSprite* sprite, int32_t clip, int32_t frame) { DrawSpriteCellF(sprite, clip, float(frame)); }

// The hook sees the request before the sprite is changed. Visibility and drawing are forced on, so
// a hidden sprite is drawn too and is hidden again afterwards. The sprite must not be null.
void DrawSpriteCellF(CSprite* sprite, int32_t clip, float frame)
{
    if (g_cellHook != nullptr) {
        g_cellHook({sprite, clip, frame});
    }
    const SpriteState saved = Save(sprite);
    sprite->SetVisible(1);
    sprite->SetDrawEnable(1);
    sprite->SetClip(clip);
    sprite->SetFrame(frame);
    sprite->Evaluate(0);
    Restore(sprite, saved);
}

// Draws from the lowest digit up, one clip per place and the digit as the frame. For 305 with
// three digits and firstClip 10: clip 10 frame 5, clip 11 frame 0, clip 12 frame 3. A value too
// large shows all nines, so 1234 in three digits becomes 999, and a negative one shows 0.
void DrawNumber(CSprite* sprite, int32_t firstClip, int32_t value, int32_t digits)
{
    const SpriteState saved = Save(sprite);
    value = Clamp(value, 0, Nines(digits));
    sprite->SetVisible(1);
    sprite->SetDrawEnable(1);
    sprite->SetSpeed(1.0f); // not restored
    for (int32_t j = 0; j < digits; j++) {
        sprite->SetClip(firstClip + j);
        sprite->SetFrame(float(value % 10));
        sprite->Evaluate(0);
        value /= 10;
        // Tested after the drawing, so the value 0 still shows one digit, while leading zeros are
        // left out.
        if (value == 0) {
            break;
        }
    }
    Restore(sprite, saved);
}

void DrawTexQuad(float x, float y, float w, float h, const HyTexture* set, int32_t order, uint32_t colour,
                 int32_t textureOnly)
{
    QuadArgs a = Quad(set, nullptr, order, colour, textureOnly);
    SetCentred(&a, x, y, w, h);
    DrawQuad(kOrderedQuad, a);
}

void DrawTexQuadObj(float x, float y, float w, float h, const HyTexSetFile* texture, int32_t order, uint32_t colour,
                    int32_t textureOnly)
{
    QuadArgs a = Quad(nullptr, texture, order, colour, textureOnly);
    SetCentred(&a, x, y, w, h);
    DrawQuad(kOrderedQuad, a);
}

void DrawTargetTexQuad(float x, float y, float w, float h, const HyTexSetFile* target, int32_t order, uint32_t colour,
                       int32_t textureOnly)
{
    // A missing target draws nothing; the other quad members pass their texture on without a test.
    if (target != nullptr) {
        DrawTexQuadObj(x, y, w, h, target, order, colour, textureOnly);
    }
}

void DrawTexQuadMatrix(const jbMatrix* matrix, float x, float y, float w, float h, const HyTexture* set, int32_t order,
                       uint32_t colour, int32_t textureOnly)
{
    QuadArgs a = Quad(set, nullptr, order, colour, textureOnly);
    // The depth translation now starts from the caller's matrix instead of the base matrix.
    a.base = matrix;
    SetCentred(&a, x, y, w, h);
    DrawQuad(kOrderedQuad, a);
}

void DrawTexQuadUv(float x, float y, float w, float h, float u, float v, float du, float dv,
                   const HyTexSetFile* texture, int32_t order, uint32_t colour)
{
    QuadArgs a = Quad(nullptr, texture, order, colour, 0);
    // u and v are the texture's left top corner and du and dv its extent, not the far corner: u
    // 0.25 with du 0.5 shows 0.25 to 0.75.
    SetRect(&a, x - w / 2.0f, y - h / 2.0f, x + w / 2.0f, y + h / 2.0f, u, v, u + du, v + dv);
    DrawQuad(kOrderedQuad, a);
}

void DrawTexQuadRgba(float x, float y, float w, float h, const HyTexture* set, int32_t order, uint8_t r, uint8_t g,
                     uint8_t b, uint8_t a8, int32_t drawMode)
{
    // Alpha goes into the top byte, then red, green and blue: r 0xFF, g 0x40, b 0 and a8 0x80 make
    // 0x80FF4000.
    const uint32_t colour = (uint32_t(a8) << 24) | (uint32_t(r) << 16) | (uint32_t(g) << 8) | b;
    QuadArgs a = Quad(set, nullptr, order, colour, 0);
    a.drawMode = drawMode;
    SetCentred(&a, x, y, w, h);
    DrawQuad(kOrderedQuad, a);
}

// Here x and y are the left top corner, not the middle. The order passed on is 0 and has no
// effect, since the corner kind uses its fixed depth. Layer 62 is still selected when this
// returns.
void DrawTexQuadCorner(float x, float y, float w, float h, const HyTexSetFile* texture, uint32_t colour)
{
    QuadArgs a = Quad(nullptr, texture, 0, colour, 0);
    a.translucent = 0;
    SetRect(&a, x, y, x + w, y + h, 0.0f, 0.0f, 1.0f, 1.0f);
    DrawQuad(kCornerQuad, a);
}

void DrawTexQuad3D(float x, float y, float z, float w, float h, float d, const HyTexSetFile* texture, uint32_t colour)
{
    QuadArgs a = Quad(nullptr, texture, 0, colour, 0);
    SetCentred(&a, x, y, w, h);
    // The quad is tilted by d around z: z 10 and d 4 put the top edge at 8 and the bottom edge at
    // 12. These lines must follow SetCentred, which clears the depths.
    a.v[0].z = a.v[1].z = z - d / 2.0f; // top edge
    a.v[2].z = a.v[3].z = z + d / 2.0f; // bottom edge
    DrawQuad(k3DQuad, a);
}

void DrawRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour, int32_t order)
{
    HyEnv* env = HyGetCurrentEnv();
    if (env == nullptr) {
        return;
    }
    const float z = OrderDepth(order);
    // The halves are whole numbers, and the far edges are counted from l and t, so an odd size
    // keeps its full width: x 100 and w 5 run from 98 to 103.
    const int32_t l = x - w / 2, t = y - h / 2;
    const HyPrimVertexEx v[4] = {{float(l), float(t), z, colour},
                                 {float(l + w), float(t), z, colour},
                                 {float(l), float(t + h), z, colour},
                                 {float(l + w), float(t + h), z, colour}};
    // The three depth-test switches are off just for this rectangle; the bracket's destructor puts
    // them back.
    SwitchTripleBracket off(env, 0);
    DepthBracket depth(env, &HyBaseMatrix, z);
    QueueFlat(v, 4, kKindStrip, kFormatScreenFlat, 1, false);
}

// Here x and y are the left top corner, unlike in DrawRect. The fifth point repeats the first,
// because a line strip doesn't close itself.
void DrawRectOutline(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour)
{
    const float z = kOutlineDepth;
    const HyPrimVertexEx v[5] = {{float(x), float(y), z, colour},
                                 {float(x + w), float(y), z, colour},
                                 {float(x + w), float(y + h), z, colour},
                                 {float(x), float(y + h), z, colour},
                                 {float(x), float(y), z, colour}};
    QueueFlat(v, 5, kKindLineStrip, kFormatScreenLine, 1, true);
}

// Eight separate triangles around the centre, 24 vertices in all, so the disc is really an octagon
// whose corners lie on the radius. The last triangle ends at 0x10000, a full turn, where the first
// began. The depth lies in the vertices alone; DrawDiscOrdered adds the matrix and the switches.
void DrawDisc(float x, float y, float radius, uint32_t colour, float z)
{
    HyPrimVertexEx v[kDiscCorners * 3];
    for (int32_t k = 0; k < kDiscCorners; k++) {
        const int32_t a0 = k * kDiscStep, a1 = (k + 1) * kDiscStep;
        v[3 * k] = {x, y, z, colour};
        v[3 * k + 1] = {x + radius * jbCos(a0), y + radius * jbSin(a0), z, colour};
        v[3 * k + 2] = {x + radius * jbCos(a1), y + radius * jbSin(a1), z, colour};
    }
    QueueFlat(v, kDiscCorners * 3, kKindTriangles, kFormatScreenFlat, 0, true);
}

void DrawDiscOrdered(float x, float y, float radius, uint32_t colour, int32_t order)
{
    HyEnv* env = HyGetCurrentEnv();
    if (env == nullptr) {
        return;
    }
    const float z = OrderDepth(order);
    // Discs turn the depth-test switches on, where DrawRect and DrawCapsuleOrdered turn them off.
    SwitchTripleBracket on(env, 1);
    DepthBracket depth(env, &HyBaseMatrix, z);
    DrawDisc(x, y, radius, colour, z);
}

void DrawCapsule(float x1, float y1, float x2, float y2, float halfWidth, uint32_t colour, float z)
{
    // The angle is taken from the y axis (arguments x, y), so (cos -a, sin -a) is the
    // direction's perpendicular.
    const int32_t a = jbAngleAtan2(x1 - x2, y1 - y2);
    // For a segment from (0, 10) down to (0, 0) the angle is 0, so the offset is (halfWidth, 0)
    // and the body reaches that far to the left and right of the line.
    const float ox = jbCos(-a) * halfWidth, oy = jbSin(-a) * halfWidth;
    const HyPrimVertexEx body[4] = {{x1 + ox, y1 + oy, z, colour},
                                    {x1 - ox, y1 - oy, z, colour},
                                    {x2 + ox, y2 + oy, z, colour},
                                    {x2 - ox, y2 - oy, z, colour}};
    QueueFlat(body, 4, kKindStrip, kFormatScreenFlat, 0, true);
    // The discs use halfWidth as their radius, so they round off the body's two ends at its full
    // width.
    DrawDisc(x1, y1, halfWidth, colour, z);
    DrawDisc(x2, y2, halfWidth, colour, z);
}

void DrawCapsuleOrdered(float x1, float y1, float x2, float y2, float halfWidth, uint32_t colour, int32_t order)
{
    HyEnv* env = HyGetCurrentEnv();
    if (env == nullptr) {
        return;
    }
    const float z = OrderDepth(order);
    // Both brackets stay open across the body and the two end discs, so all three pieces share one
    // depth and one switch setting.
    SwitchTripleBracket off(env, 0);
    DepthBracket depth(env, &HyBaseMatrix, z);
    DrawCapsule(x1, y1, x2, y2, halfWidth, colour, z);
}

// The pair and its environment are used without a test and must not be null.
void BeginRenderTarget(const WzRenderTargetPair* pair)
{
    pair->m_pEnv->RenderToFrameBuffer(pair->m_pTarget, 1, 1, nullptr, nullptr);
}

} // namespace WzMisc
