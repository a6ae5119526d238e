// offscreen.h -- off-screen effect targets: a render environment of its own with a colour and a
// depth texture, drawn into and then shown as one textured quad of the current layer (text plates,
// zoomed, enlarged and waving pictures and texts of the quiz screens)
//
//   COffscreenTarget* t = new COffscreenTarget;  t->Create(512, 512);
//   COffscreenParam p = {};  p.picture = set;  p.x = 256; ...  p.zoom = 2.0f;
//   each frame in the draw phase:  t->DrawPictureZoom(&p, 5000);
//   t->Release();  delete t;
#pragma once

#include <cstdint>

class HyEnv;
class HyTexSetFile;
class HyTexture;
class HyFBOFrameBuffer;
class HyCamera;
class HyScreen;
struct CTextTexture;

// What the screens fill for each call (14 words).
struct COffscreenParam {
    HyTexture* picture; // entry 0: the question picture
    int32_t unused[4];
    int32_t x, y, width, height; // the final quad in screen pixels
    float anchorX, anchorY;      // 0-1: the point that stays while zooming
    float zoom;                  // zoom factor; the plate's text scale; the wave's progress 0-1
    int32_t colourFlag;
    uint32_t colour; // the final quad's colour when the flag is set, else opaque white
};
static_assert(sizeof(COffscreenParam) == 56, "14 words");

constexpr float OFFSCREEN_PLATE_Z = -1.61f;
constexpr float OFFSCREEN_PICTURE_Z = -1.21f;
constexpr float OFFSCREEN_SHADOW_Z = -1.5074f;
constexpr float OFFSCREEN_TEXT_Z = -1.5072f;
constexpr int32_t OFFSCREEN_WAVE_ROWS = 480;

// The spotlights' darkness: holes where the spots are in a black rectangle of the given alpha.
struct COffscreenHole {
    float x, y; // centre in target pixels
    float size; // width and height of the spot texture
};
struct COffscreenDarkness {
    const HyTexture* spot; // entry 0: opaque where light falls, transparent around it
    const COffscreenHole* holes;
    int32_t count;
    float alpha;           // 0-1 of the black
    int32_t width, height; // the black rectangle from the target's top left
    int32_t spotPriority;  // the spots' depth, in front of the black
    int32_t darkPriority;
};

class COffscreenTarget {
public:
    void Create(int32_t width, int32_t height);
    void Release();
    // Renders what the caller drew into the environment and shows it pixel for pixel.
    void Draw(const COffscreenParam* param, int32_t priority);
    void DrawTextPlate(const COffscreenParam* param, int32_t priority, int32_t, int32_t, CTextTexture* text,
                       int32_t half);
    void DrawTextZoom(const COffscreenParam* param, int32_t priority, int32_t x, int32_t y, CTextTexture* text,
                      int32_t half);
    void DrawTextMagnified(const COffscreenParam* param, int32_t priority, int32_t x, int32_t y, CTextTexture* text,
                           int32_t half);
    void DrawTextMagnifiedNarrow(const COffscreenParam* param, int32_t priority, int32_t x, int32_t y,
                                 CTextTexture* text, int32_t half);
    void DrawPictureWave(const COffscreenParam* param, int32_t priority);
    void DrawPictureZoom(const COffscreenParam* param, int32_t priority);
    void DrawPictureMagnified(const COffscreenParam* param, int32_t priority);
    // The darkness with its holes rendered in the target (cleared transparent), then the target laid
    // over the param's rectangle: what lies under it shows through the holes.
    void DrawDarkness(const COffscreenParam* param, int32_t priority, const COffscreenDarkness* dark);

    HyEnv* env = nullptr;
    HyTexSetFile* colour = nullptr;
    HyTexSetFile* depth = nullptr;
    HyFBOFrameBuffer* frameBuffer = nullptr;
    HyCamera* camera = nullptr;
    HyScreen* screen = nullptr;
    int32_t width = 0;
    int32_t height = 0;

private:
    // The common frame: plate and content in the target, render, the final quad outside.
    template <typename Content>
    void Effect(const COffscreenParam* param, int32_t priority, uint32_t plate, float u, float v, int32_t filter,
                Content content);
    void Show(const COffscreenParam* param, int32_t priority, float u, float v, int32_t filter);
};

// The answer panels' picture renderer: an off-screen target that shows a picture pixelated in
// blocks of `block` target pixels (mosaic) or magnified `zoom` times around a focus (u, v in 0-1).
class CPictureEffect : public COffscreenTarget {
public:
    CPictureEffect(int32_t width, int32_t height) { Create(width, height); }
    ~CPictureEffect() { Release(); }
    CPictureEffect(const CPictureEffect&) = delete;
    CPictureEffect& operator=(const CPictureEffect&) = delete;
    void DrawMosaic(HyTexture* picture, int32_t x, int32_t y, int32_t w, int32_t h, float u, float v, float block,
                    int32_t priority);
    void DrawZoom(HyTexture* picture, int32_t x, int32_t y, int32_t w, int32_t h, float u, float v, float zoom,
                  int32_t priority);
};

// The quiz level the wave reads (the quiz manager lives floors above); null: level 0.
void Offscreen_SetQuizLevelHook(int32_t (*level)());
using OffscreenQuizLevelFn = int32_t (*)();
OffscreenQuizLevelFn Offscreen_GetQuizLevelHook();
