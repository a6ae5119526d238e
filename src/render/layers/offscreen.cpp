// offscreen.cpp -- off-screen effect targets: the target's own environment, the effects drawn into
// it and the final quad in the current layer
#include "render/layers/offscreen.h"

#include "graphics/hycamera.h"
#include "graphics/hyenv.h"
#include "graphics/hyrendertarget.h"
#include "graphics/hyscreen.h"
#include "graphics/hytexture.h"
#include "graphicscore/jbmath.h"
#include "graphicscore/jbmatrix.h"
#include "render/sprites/draw2d.h"
#include "render/text/texttexture.h"

namespace {

// Drops what the target's environment has queued (and its trace): its frame is over once rendered.
void DropQueued(HyEnv* env)
{
    env->EndFrame();
    env->m_prims.clear();
}

// Supplies the level for DrawPictureWave, which takes level 0 while no hook is set.
int32_t (*g_quizLevel)() = nullptr;

constexpr uint32_t kGrey = 0xFF606060u, kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu;
constexpr uint32_t kShadow = 0xC0000000u;
constexpr uint32_t kClear = 0x00000000u;
// Blends by the target's own alpha: on a transparent target nothing lands.
constexpr int32_t kKeepTargetDrawMode = 9;
// 65536 / 360: jbSin takes a full turn as 65536 steps, so 90 degrees becomes 16384.
constexpr float kDegreeToAngle = 182.04445f;

// The wave's rows per quiz level: row frequency and amplitude across, row frequency and phase
// speed up and down.
struct WaveRow {
    float a, m, b, p;
};
// Row 0 has no vertical frequency or phase speed, so its sine is always of 0 and the picture only
// sways sideways.
constexpr WaveRow kWave[] = {{7, 60, 0, 0}, {8, 80, 3, 5600}, {10, 80, 5, 7200}};
constexpr int32_t kWaveLevels = int32_t(sizeof(kWave) / sizeof(kWave[0]));

float SinDegrees(float degrees) { return jbSin(int32_t(degrees * kDegreeToAngle)); }

// The lower bound is tested first; lo must not be above hi.
float Clamp(float v, float lo, float hi) { return lo > v ? lo : v > hi ? hi : v; }

// How a text effect places its text.
struct TextLook {
    float k;
    float x, y;
    int32_t align; // 1 centred both ways, 0 top-left
    bool shadow;
    float limit; // 0: no width limit
};

void DrawText(CTextTexture* text, const TextLook& look, int32_t half)
{
    // Without a text only the plate that Effect has drawn remains.
    if (!text) {
        return;
    }
    // A text of width 0 gives +inf here, which the clamp turns into 1.
    const float narrow = look.limit > 0.0f ? Clamp(look.limit / float(text->textWidth), 0.01f, 1.0f) : 1.0f;
    // The scales and colours are written into the caller's text object and stay there after the
    // call.
    text->scaleY = look.k;
    // With a limit of 272, a width of 400 gives a factor of 0.68, while a width of 200 would give
    // 1.36 and is held at 1. Half and the limit squeeze the text sideways only; its height follows
    // k alone.
    text->scaleX = (half ? 0.5f : 1.0f) * look.k * narrow;
    if (look.shadow) {
        // The same object is drawn twice, so the shadow colour is set for the first draw and has
        // to be replaced by white before the second.
        text->colourA = text->colourB = kShadow;
        TextTexture_Draw(text, look.x + 4.0f, look.y + 4.0f, OFFSCREEN_SHADOW_Z, look.align, look.align, 0);
    }
    text->colourA = text->colourB = kWhite;
    TextTexture_Draw(text, look.x, look.y, OFFSCREEN_TEXT_Z, look.align, look.align, 0);
}

} // namespace

void Offscreen_SetQuizLevelHook(int32_t (*level)()) { g_quizLevel = level; }
OffscreenQuizLevelFn Offscreen_GetQuizLevelHook() { return g_quizLevel; }

// Expects an empty target, as the pointers are assigned without a look at earlier ones. The height
// must not be 0, because the aspect divides by it.
void COffscreenTarget::Create(int32_t w, int32_t h)
{
    width = w;
    height = h;
    const float fw = float(uint32_t(w)), fh = float(uint32_t(h));
    env = new HyEnv(128);
    colour = new HyTexSetFile(w, h, HYTEX_FORMAT_TARGET, nullptr);
    depth = new HyTexSetFile(w, h, HYTEX_FORMAT_DEPTH, nullptr);
    frameBuffer = new HyFBOFrameBuffer(colour, depth, nullptr);
    camera = new HyCamera();
    screen = new HyScreen();
    env->SetCamera(camera);
    env->SetScreen(screen);
    camera->SetPosition(0.0f, 0.0f, 200.0f);
    camera->SetTarget(0.0f, 0.0f, 0.0f);
    camera->SetUpVector(0.0f, 1.0f, 0.0f);
    camera->SetRoll(0);
    camera->SetFovy(7645);
    camera->SetAspect(fw / fh);
    camera->SetNear(1.0f);
    camera->SetFar(10000.0f);
    screen->SetViewport(0.0f, fh, fw, 0.0f);
    // The halves are whole numbers: a width of 5 gives a centre of 2.
    screen->SetCenter(float(uint32_t(w) / 2), float(uint32_t(h) / 2));
    screen->SetScissor(0.0f, 0.0f, fw, fh);
}

void COffscreenTarget::Release()
{
    // The frame buffer goes before the textures it was built from, and the environment before the
    // camera and screen set on it. Each pointer is nulled, so a second call does nothing, and a
    // null env makes Draw and Effect return early.
    delete frameBuffer;
    frameBuffer = nullptr;
    if (colour) {
        colour->Release();
        colour = nullptr;
    }
    if (depth) {
        depth->Release();
        depth = nullptr;
    }
    delete env;
    env = nullptr;
    if (camera) {
        camera->Release();
        camera = nullptr;
    }
    if (screen) {
        screen->Release();
        screen = nullptr;
    }
}

void COffscreenTarget::Show(const COffscreenParam* param, int32_t priority, float u, float v, int32_t filter)
{
    // Draws into whatever environment is current, so callers must have the target's own one
    // switched out by now. u and v are the far corner of the part of the target that is shown; the
    // tint applies only when colourFlag is set.
    Draw2D_TexturedQuad(float(param->x), float(param->y), float(param->width), float(param->height), 0.0f, 0.0f, u, v,
                        param->colourFlag ? param->colour : kWhite, Draw2D_PriorityDepth(priority), filter, colour,
                        nullptr);
}

// The common frame of the effects: make the target's environment current, lay a plate over it, let
// content draw on top, render, switch back and show the result. The content runs before this
// returns, so the callers' lambdas may capture their locals by reference.
template <typename Content>
void COffscreenTarget::Effect(const COffscreenParam* param, int32_t priority, uint32_t plate, float u, float v,
                              int32_t filter, Content content)
{
    if (!env || !param) {
        return;
    }
    // Both are needed to switch back, because an effect may be drawn while another frame buffer is
    // in use.
    HyEnv* previous = HyGetCurrentEnv();
    void* previousFb = HyGetCurrentFrameBuffer();
    // Last frame's records were rendered then; each frame draws the whole target anew.
    DropQueued(env);
    HySetCurrentEnv(env);
    // The plate covers the whole target, so it is the background wherever the content doesn't
    // reach.
    Draw2D_FlatQuad(0.0f, 0.0f, float(width), float(height), plate, OFFSCREEN_PLATE_Z);
    content();
    env->RenderToFrameBuffer(frameBuffer, 1, 1, nullptr, nullptr);
    // Has to come before Show, or the final quad would be queued in the target's own environment
    // instead of the caller's.
    HySetCurrentEnv(previous, previousFb);
    Show(param, priority, u, v, filter);
}

void COffscreenTarget::Draw(const COffscreenParam* param, int32_t priority)
{
    if (!env || !param) {
        return;
    }
    // The content is what the caller has queued in env beforehand; no plate is added here.
    env->RenderToFrameBuffer(frameBuffer, 1, 1, nullptr, nullptr);
    // Rendered: the caller draws the next frame's content anew.
    DropQueued(env);
    // Shows the target's texels at their own size: 256 wide out of a target of 512 gives u 0.5.
    Show(param, priority, float(param->width) / float(width), float(param->height) / float(height), 1);
}

void COffscreenTarget::DrawTextPlate(const COffscreenParam* param, int32_t priority, int32_t, int32_t,
                                     CTextTexture* text, int32_t half)
{
    if (!param) {
        return;
    }
    // The text is centred on the shown area and the two unnamed position arguments are not used.
    // The limit counts at scale 1: a text 340 wide is narrowed by 0.8 to 272.
    const TextLook look = {param->zoom, float(param->width / 2), float(param->height / 2), 1, true, 272.0f};
    Effect(param, priority, kGrey, 1.0f, 1.0f, 1, [&] { DrawText(text, look, half); });
}

void COffscreenTarget::DrawTextZoom(const COffscreenParam* param, int32_t priority, int32_t x, int32_t y,
                                    CTextTexture* text, int32_t half)
{
    if (!param) {
        return;
    }
    const float z = param->zoom;
    // At zoom 1 this is 512 / 480 * 240 / 260, about 0.985; at zoom 0.5 it is about 0.492. The
    // cast cuts the scaled size to whole pixels first.
    const float k = float(int32_t(512.0f * z)) / 480.0f * 240.0f / 260.0f;
    // The room left over when 512 shrinks by the zoom; the anchor divides it between the two
    // sides. At zoom 0.5 it is 256, so x 20 with anchor 0.5 lands at 148. At zoom 1 it is 0 and
    // the text stays at x.
    const float span = 512.0f - 512.0f * z;
    const TextLook look = {k,
                           float(int32_t(float(x) + param->anchorX * span)),
                           float(int32_t(float(y) + param->anchorY * span)),
                           0,
                           true,
                           0.0f};
    Effect(param, priority, kGrey, 1.0f, 1.0f, 1, [&] { DrawText(text, look, half); });
}

void COffscreenTarget::DrawTextMagnified(const COffscreenParam* param, int32_t priority, int32_t x, int32_t y,
                                         CTextTexture* text, int32_t half)
{
    if (!param) {
        return;
    }
    // The text is drawn smaller by the zoom and enlarged again by showing less of the target. At
    // zoom 2, k is about 0.492 and uv 0.5, so half the target's width and height fills the shown
    // area. The zoom is a divisor and must not be 0.
    const float k = (512.0f / param->zoom) / 480.0f * 0.9230769f;
    const TextLook look = {k, float(x) * k, float(y) * k, 0, false, 0.0f};
    const float uv = 1.0f / param->zoom;
    // Filter 0 keeps the enlarged pixels as hard blocks; the effects that are not magnified pass
    // 1.
    Effect(param, priority, kGrey, uv, uv, 0, [&] { DrawText(text, look, half); });
}

void COffscreenTarget::DrawTextMagnifiedNarrow(const COffscreenParam* param, int32_t priority, int32_t x, int32_t y,
                                               CTextTexture* text, int32_t half)
{
    if (!param) {
        return;
    }
    const float k = (512.0f / param->zoom) / 480.0f * 1.1374408f;
    // Unlike the plain magnified text this one has a width limit: a text 288 wide is narrowed by
    // 0.75. The position scales with k, so it shrinks together with the letters.
    const TextLook look = {k, float(x) * k, float(y) * k, 0, false, 216.0f};
    const float uv = 1.0f / param->zoom;
    Effect(param, priority, kGrey, uv, uv, 0, [&] { DrawText(text, look, half); });
}

void COffscreenTarget::DrawPictureZoom(const COffscreenParam* param, int32_t priority)
{
    if (!param) {
        return;
    }
    // Zoom 0.5 gives a side of 256; with anchor 0.5 it starts at 128, with anchor 1 at 256 against
    // the far edge. Above 1 the offset turns negative: zoom 2 with anchor 0.5 starts at -256 and
    // shows the middle of the picture.
    const float s = 512.0f * param->zoom;
    const float ox = param->anchorX * (512.0f - s), oy = param->anchorY * (512.0f - s);
    Effect(param, priority, kWhite, 1.0f, 1.0f, 1, [&] {
        Draw2D_TexturedQuad(ox, oy, s, s, 0.0f, 0.0f, 1.0f, 1.0f, kWhite, OFFSCREEN_PICTURE_Z, 1, nullptr,
                            param->picture);
    });
}

void COffscreenTarget::DrawPictureMagnified(const COffscreenParam* param, int32_t priority)
{
    if (!param) {
        return;
    }
    // At zoom 8 the picture is drawn 64 wide and uv is 0.125, so exactly that corner of a 512
    // target is shown. The zoom must not be 0.
    const float m = 512.0f / param->zoom;
    const float uv = 1.0f / param->zoom;
    Effect(param, priority, kWhite, uv, uv, 0, [&] {
        Draw2D_TexturedQuad(0.0f, 0.0f, m, m, 0.0f, 0.0f, 1.0f, 1.0f, kWhite, OFFSCREEN_PICTURE_Z, 1, nullptr,
                            param->picture);
    });
}

void COffscreenTarget::DrawPictureWave(const COffscreenParam* param, int32_t priority)
{
    if (!param) {
        return;
    }
    // The waves die down as zoom goes from 0 to 1: r scales both their height and their density,
    // so at 1 the picture is undistorted.
    const float t = param->zoom, r = 1.0f - t;
    int32_t level = g_quizLevel ? g_quizLevel() : 0;
    // Levels past the table take its last row.
    level = level < 0 ? 0 : level >= kWaveLevels ? kWaveLevels - 1 : level;
    const WaveRow& w = kWave[level];
    // 0.9375 is 480 / 512, so of a target 512 wide the 480 that the rows span are shown. The black
    // plate fills what the shifted rows uncover.
    Effect(param, priority, kBlack, 0.9375f, 0.9375f, 1, [&] {
        // This is the target's environment, which Effect has made current before it calls the
        // lambda.
        HyEnv* e = HyGetCurrentEnv();
        e->UniqueAttr();
        for (uint8_t& f : e->GetAttr()->m_depthWriteOff) {
            f = 0;
        }
        // Paired with the PopMatrix at the end, so the translation doesn't outlast the picture.
        e->PushMatrix();
        jbMatrix m;
        jbIdentityMatrix(&m);
        jbTranslateMatrixXYZ(&m, &m, 0.0f, 0.0f, OFFSCREEN_PICTURE_Z);
        e->LoadMatrix(&m);
        HyPrimBegin();
        HyPrimSetDrawMode(3);
        HyPrimSetModeBitsLo(1);
        HyPrimSetFormat(3, 1);
        HyPrimSetTextureFromSet(param->picture, 0);
        HyPrimVertex v[OFFSCREEN_WAVE_ROWS * 4];
        // At level 0 and t 0, row 9 has an angle of 7 * 9 = 63 degrees and moves by about 53 of
        // the 60 pixels. As t runs from 0 to 1 the phase makes 20 turns.
        auto dx = [&](int32_t j) { return SinDegrees(r * w.a * float(j) + t * 7200.0f) * r * w.m; };
        // At most 12 pixels up or down, whatever the level.
        auto dy = [&](int32_t j) { return SinDegrees(r * w.b * float(j) + w.p * t) * r * 12.0f; };
        for (int32_t i = 0; i < OFFSCREEN_WAVE_ROWS; i++) {
            // The lower edge of row i lies at i + 1 + y1, which is the upper edge of row i + 1, so
            // vertical movement opens no gaps. Sideways, the left edge follows this row's shift
            // and the right edge the next one's.
            const float x0 = dx(i), x1 = dx(i + 1), y0 = dy(i), y1 = dy(i + 1);
            const float fv = float(i) / float(OFFSCREEN_WAVE_ROWS), fi = float(i);
            HyPrimVertex* q = v + i * 4;
            // All four corners share fv, so a row repeats a single line of the picture over its
            // height.
            q[0] = {480.0f + x1, fi + 1.0f + y1, OFFSCREEN_PICTURE_Z, 1.0f, fv, kWhite};
            q[1] = {x0, fi + 1.0f + y1, OFFSCREEN_PICTURE_Z, 0.0f, fv, kWhite};
            q[2] = {480.0f + x1, fi + y0, OFFSCREEN_PICTURE_Z, 1.0f, fv, kWhite};
            q[3] = {x0, fi + y0, OFFSCREEN_PICTURE_Z, 0.0f, fv, kWhite};
        }
        jbMatrix identity;
        jbIdentityMatrix(&identity);
        HyPrimAddVertices(v, OFFSCREEN_WAVE_ROWS * 4, 4, &identity);
        HyPrimEnd();
        e->PopMatrix();
    });
}

void COffscreenTarget::DrawDarkness(const COffscreenParam* param, int32_t priority, const COffscreenDarkness* dark)
{
    if (!param || !dark) {
        return;
    }
    // The spots go in first (the opaque pass) and leave the transparent target as it is, but their
    // opaque texels hold the depth in front of the black, which the translucent pass then leaves out
    // there.
    Effect(param, priority, kClear, 1.0f, 1.0f, 1, [&] {
        const float spotZ = Draw2D_PriorityDepth(dark->spotPriority);
        // Without a spot texture there are no holes and the darkness covers everything.
        for (int32_t i = 0; dark->spot != nullptr && i < dark->count; i++) {
            const COffscreenHole& h = dark->holes[i];
            // x and y of a hole are its centre: x 100 with size 40 starts at 80.
            Draw2D_TexturedQuadMode(h.x - h.size / 2.0f, h.y - h.size / 2.0f, h.size, h.size, 0.0f, 0.0f, 1.0f, 1.0f,
                                    kWhite, spotZ, 1, nullptr, dark->spot, kKeepTargetDrawMode);
        }
        // The clamp keeps the product within 0 to 255, so it fits the top byte; alpha 0.5 gives
        // 127 and the colour 0x7F000000.
        const float a = Clamp(dark->alpha, 0.0f, 1.0f);
        Draw2D_FlatQuad(0.0f, 0.0f, float(dark->width), float(dark->height), uint32_t(a * 255.0f) << 24,
                        Draw2D_PriorityDepth(dark->darkPriority));
    });
}

namespace {
COffscreenParam PictureParam(HyTexture* picture, int32_t x, int32_t y, int32_t w, int32_t h, float u, float v, float k)
{
    // Zeroes the fields not set below, among them colourFlag, so Show draws the picture untinted
    // in white.
    COffscreenParam p = {};
    p.picture = picture;
    p.x = x;
    p.y = y;
    p.width = w;
    p.height = h;
    p.anchorX = u;
    p.anchorY = v;
    p.zoom = k;
    return p;
}
} // namespace

void CPictureEffect::DrawMosaic(HyTexture* picture, int32_t x, int32_t y, int32_t w, int32_t h, float u, float v,
                                float block, int32_t priority)
{
    // The picture drawn small and shown magnified without filtering: blocks of that size.
    const COffscreenParam p = PictureParam(picture, x, y, w, h, u, v, block);
    // The block size travels as the zoom, so it is a divisor there and must not be 0. u and v are
    // stored as the anchor, which this path doesn't read.
    DrawPictureMagnified(&p, priority);
}

void CPictureEffect::DrawZoom(HyTexture* picture, int32_t x, int32_t y, int32_t w, int32_t h, float u, float v,
                              float zoom, int32_t priority)
{
    // Here u and v do matter: they place the scaled picture within the target, while x, y, w and h
    // only say where the finished target is shown.
    const COffscreenParam p = PictureParam(picture, x, y, w, h, u, v, zoom);
    DrawPictureZoom(&p, priority);
}
