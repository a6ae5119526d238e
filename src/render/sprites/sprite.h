// sprite.h -- CSprite: the game's two-dimensional animated sprite, a cell-sprite player with a
// local matrix, colour factors, visibility switches, a start delay, a queued next clip, auto-hide,
// depth from a priority, mirroring and attachment to an element of another sprite
//
//   sprite.Setup(DataBankMgr_GetPxc(...), DataBankMgr_GetPxa(...), DataBankMgr_GetTex(...), 1, 1.0f, 5000);
//   each frame: sprite.UpdateScaled(1.0f); sprite.Evaluate(0);
//               old = DrawLayer_GetCurrentIndex(); DrawLayer_Select(49); sprite.Draw(nullptr); DrawLayer_Select(old);
//
// The sprite borrows chart, animation and textures: they must outlive it (their bank stays loaded).
#pragma once

#include <cstdint>

#include "anim/sprite/spriteplayer.h"
#include "graphicscore/jbmatrix.h"

class HyTexture;
class HyTexSetFile;

constexpr int32_t SPRITE_OVERRIDES = 4;
constexpr int32_t SPRITE_FLAG_BLEND_OVERRIDE = 1;
constexpr int32_t SPRITE_BLEND_ADD = 4;

class CSprite : public CSpritePlayer {
public:
    CSprite();
    ~CSprite() override = default;

    // The sprite's update (delay, next clip, auto-hide) in the player's advance slot.
    void Advance(float dt) override;
    // Evaluates again only when frame or clip changed since the last evaluation; 1 when it did.
    int32_t Evaluate(int32_t arg) override;
    void Update(float dt) { Advance(dt); }
    void UpdateScaled(float factor);
    void UpdateFrames(float factor);

    // Every set-up: chart, animation, loop (!= 0), speed, priority, bound elements.
    void Setup(const CCellChart* chart, const CSpriteScene* anim, HyTexture* texture, int32_t loop, float speed,
               int32_t priority);
    void SetupFromChart(const CCellChart* chart, const CSpriteScene* anim, int32_t loop, float speed, int32_t priority);
    void SetupPlayerTex(const CCellChart* chart, const CSpriteScene* anim, HyTexture* texture, int32_t loop,
                        float speed, int32_t priority);
    void SetupPlayer(const CCellChart* chart, const CSpriteScene* anim, int32_t loop, float speed, int32_t priority);
    void SetCellChart(const CCellChart* chart);
    void SetAnimation(const CSpriteScene* anim) { CSpritePlayer::SetAnimation(anim); }

    // mode3D 0: screen pixels at the priority's depth; 1: the element layout in 3D. depthFlag 1
    // turns depth writes off while drawing. Ignores the visible and draw switches.
    void Render(int32_t mode3D, const jbMatrix* parent, int32_t depthFlag);
    void Draw(const jbMatrix* parent);
    void DrawNoDepthWrite(const jbMatrix* parent);
    void Draw3D(const jbMatrix* parent);
    // Drawn where a world matrix puts it (a podium's, say): the element layout in 3D through the
    // layer's camera, as Draw3D; a world matrix in Draw would stand for screen pixels.
    void DrawAt(const jbMatrix* world) { Draw3D(world); }

    // Shows the sprite and plays the clip from frame 0; with next >= 0 the next clip follows it,
    // looping; otherwise the clip plays once, hiding at its end when hideAtEnd is set.
    void PlayFromStart(int32_t clip, int32_t next, int32_t hideAtEnd = 1);

    void SetNextClip(int32_t clip);
    void ClearNextClip() { m_iNextClip = -1; }
    int32_t GetNextClip() const { return m_iNextClip; }
    void SetNextClipLoop(int32_t loop) { m_iNextClipLoop = loop; }
    int32_t GetNextClipLoop() const { return m_iNextClipLoop; }
    void SetNextClipFrame(float frame) { m_fNextClipFrame = frame; }
    void SetNextClipAutoHide(int32_t on) { m_iNextClipAutoHide = on; }
    void SetAutoHide(int32_t on);
    int32_t GetAutoHide() const { return m_iAutoHide; }
    // Frames of the current clip (0 stored counts 300); -1 without animation.
    int32_t GetClipLength() const;
    int32_t IsEnd() const;
    void JumpToEnd();

    void AttachTo(const CSprite* parent, int32_t element);
    void UpdateAttachMatrix(const CSprite* parent, int32_t element);
    // Identity when the parent is null or a value record is missing.
    void GetAttachMatrix(const CSprite* parent, int32_t element, jbMatrix* out) const;
    // Where the sprite's own element stands on the screen: its evaluated origin moved by the sprite's
    // matrix; false without the element's record.
    bool GetElementPlace(int32_t element, float* x, float* y) const
    {
        const SpriteElementValues* v = GetElementValues(element);
        if (v == nullptr) {
            return false;
        }
        *x = v->originX + m_matrix.m[12];
        *y = v->originY + m_matrix.m[13];
        return true;
    }
    // Where the element's position is drawn: taken through the attach matrix of the parent it is
    // attached to (AttachTo) and the local matrix, as the draw takes its corners (a text printed at
    // an element of an attached sprite stands where the sprite is drawn); false without the
    // element's record.
    bool GetDrawnElementPlace(int32_t element, float* x, float* y) const;

    void SetVisible(int32_t flag) { m_iVisible = flag; }
    int32_t IsVisible() const { return m_iVisible; }
    void SetDrawEnable(int32_t flag) { m_iDrawEnable = flag; }
    int32_t GetDrawEnable() const { return m_iDrawEnable; }
    void SetDelay(float frames) { m_fDelay = frames; }
    float GetDelay() const { return m_fDelay; }
    void SetPriority(int32_t priority) { m_iPriority = priority; }
    int32_t GetPriority() const { return m_iPriority; }
    void SetDepth(float depth) { m_fDepth = depth; }
    float GetDepth() const { return m_fDepth; }
    // Depth of the quads: from the priority, or the depth field with priority 0.
    float GetQuadDepth() const;
    void SetMatrix(const jbMatrix* m);
    void GetMatrix(jbMatrix* out) const { *out = m_matrix; }
    void SetRed(float v) { m_colour[0] = v; }
    void SetGreen(float v) { m_colour[1] = v; }
    void SetBlue(float v) { m_colour[2] = v; }
    void SetAlpha(float v) { m_colour[3] = v; }
    float GetRed() const { return m_colour[0]; }
    float GetGreen() const { return m_colour[1]; }
    float GetBlue() const { return m_colour[2]; }
    float GetAlpha() const { return m_colour[3]; }
    void SetColor(const float* rgba);
    void GetColor(float* rgba) const;
    void SetBlendMode(int32_t mode) { m_iBlendMode = mode; }
    int32_t GetBlendMode() const { return m_iBlendMode; }
    void SetFlags(int32_t bits) { m_iFlags |= bits; }
    void ClearFlags(int32_t bits) { m_iFlags &= ~bits; }
    int32_t GetFlags() const { return m_iFlags; }
    void SetTexture(HyTexture* texture) { m_pTexture = texture; }
    HyTexture* GetTexture() const { return m_pTexture; }
    void SetMirrorX(int32_t on) { m_iMirrorX = on; }
    int32_t GetMirrorX() const { return m_iMirrorX; }
    void SetMirrorY(int32_t on) { m_iMirrorY = on; }
    int32_t GetMirrorY() const { return m_iMirrorY; }
    void SetFlipU(int32_t on) { m_iFlipU = on; }
    int32_t GetFlipU() const { return m_iFlipU; }
    void SetFlipV(int32_t on) { m_iFlipV = on; }
    int32_t GetFlipV() const { return m_iFlipV; }
    // Records 0-3; an element named by a record is drawn with the record's texture. Records
    // outside 0-3 are ignored.
    void SetElementOverride(int32_t record, int32_t element, const HyTexSetFile* texture, int32_t flipV, int32_t flipU);
    void ClearElementOverride(int32_t record);

    // The display state of the screens that own the sprite (the quiz screen's displays: 1
    // entering, 7 shown, 6 closing, 4 emphasis, 5 counting); the sprite never reads it.
    int32_t m_iDspState = 0;

private:
    struct Override {
        int32_t element;
        const HyTexSetFile* texture;
        int32_t flipV, flipU;
    };
    struct Batch;
    void AdvancePlayer(float dt);
    void Bind(const CCellChart* chart, const CSpriteScene* anim, int32_t loop, float speed, int32_t priority);
    const Override* FindOverride(int32_t element) const;
    const HyTexture* DrawTexture() const;

    HyTexture* m_pTexture = nullptr;
    jbMatrix m_matrix;
    jbMatrix m_attachMatrix;
    int32_t m_iMirrorX = 0, m_iMirrorY = 0;
    float m_colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    int32_t m_iBlendMode = 2;
    int32_t m_iFlags = 0;
    int32_t m_iVisible = 1;
    int32_t m_iAutoHide = 0;
    int32_t m_iDrawEnable = 1;
    float m_fDelay = 0.0f;
    int32_t m_iPriority = 5000;
    float m_fDepth = 0.0f;
    float m_fLastFrame = 0.0f;
    int32_t m_iLastClip = -1;
    int32_t m_iNextClip = -1;
    int32_t m_iNextClipLoop = 1;
    float m_fNextClipFrame = 0.0f;
    int32_t m_iNextClipAutoHide = 0;
    const CCellChart* m_pChart = nullptr;
    Override m_overrides[SPRITE_OVERRIDES];
    int32_t m_iFlipU = 0, m_iFlipV = 0;
    const CSprite* m_pAttachParent = nullptr;
    int32_t m_iAttachElement = 0;
};

// Every sprite drawn (visible and drawn) goes to the draw hook as well: the shared test kit's
// recorder listens there (testing/screenkit.h), the game sets none. The hook is part of this interface.
struct SpriteDrawCall {
    const CSprite* sprite;
    int32_t clip;
    float frame;
    int32_t layer;
    uint16_t renderPriority; // of the layer's render state
    float depth;
    float x, y; // translation of the parent matrix
};
using SpriteDrawHook = void (*)(const SpriteDrawCall& call);
// Installs the hook (null: none); returns the previous one.
SpriteDrawHook CSprite_SetDrawHook(SpriteDrawHook hook);

// Test seam for screens whose banks are not loaded: with frames > 0, a sprite without animation
// plays a clip of that length (its frame runs and the clip ends); 0, the default, switches it off.
void CSprite_SetStandInClipLength(int32_t frames);
