// sprite.h -- CSprite: the game's two-dimensional animated sprite
#pragma once

#include <cstdint>

#include "anim/spriteplayer.h"

// Minimal: the visible and draw switches over the player; set-up and drawing come later.
class CSprite : public CSpritePlayer {
public:
    CSprite() = default;
    ~CSprite() override = default;
    // Re-evaluates (and so draws) the elements when visible and drawn.
    int32_t Evaluate(int32_t arg) override;

    void SetVisible(int32_t flag) { m_iVisible = flag; }
    int32_t IsVisible() const { return m_iVisible; }
    void SetDrawEnable(int32_t flag) { m_iDrawEnable = flag; }
    int32_t GetDrawEnable() const { return m_iDrawEnable; }

protected:
    int32_t m_iVisible = 1;
    int32_t m_iDrawEnable = 1;
};
