// sprite.h -- CSprite: the game's two-dimensional animated sprite
#pragma once

#include <cstdint>

#include "anim/sprite/spriteplayer.h"

class HyTexture;
struct jbMatrix;

// Minimal: the visible and draw switches over the player, set-up, clip lengths and a record of
// drawing; the real drawing comes later. The cell animation is the player's sprite scene.
class CSprite : public CSpritePlayer {
public:
    // The sprite evaluates hidden elements' values too.
    CSprite() { SetSkipHidden(0); }
    ~CSprite() override = default;
    // Re-evaluates (and so draws) the elements when visible and drawn.
    int32_t Evaluate(int32_t arg) override;

    // Binds chart, animation and texture; loop, speed and sprite priority.
    void Setup(const CCellChart* chart, const CSpriteScene* anim, const HyTexture* texture, int32_t loop, float speed,
               int32_t priority);
    // Advances the animation by the frame delta times factor.
    void UpdateScaled(float factor);
    // Frame count of the current clip (-1 when the scene has no such clip).
    float GetClipLength() const;
    // Draws the sprite when visible, under the parent matrix (or none).
    void Draw(const jbMatrix* parent);

    void SetVisible(int32_t flag) { m_iVisible = flag; }
    int32_t IsVisible() const { return m_iVisible; }
    void SetDrawEnable(int32_t flag) { m_iDrawEnable = flag; }
    int32_t GetDrawEnable() const { return m_iDrawEnable; }
    int32_t GetPriority() const { return m_iPriority; }
    void SetDepth(float depth) { m_fDepth = depth; }
    float GetDepth() const { return m_fDepth; }

protected:
    int32_t m_iVisible = 1;
    int32_t m_iDrawEnable = 1;
    int32_t m_iPriority = 5000;
    float m_fDepth = 0.0f;
};

// Every sprite drawn goes to the draw hook: the shared test kit's recorder listens there
// (testing/screenkit.h), the game sets none. The hook is part of this interface.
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

// Minimal: test knob of the stand-in, the length of every clip (frames); goes with the cell data.
void CSprite_SetStandInClipLength(float frames);
