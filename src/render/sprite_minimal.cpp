// sprite_minimal.cpp -- the least of CSprite the game's helpers need
#include "render/sprite.h"

// Minimal: the player's evaluation while visible and drawn.
int32_t CSprite::Evaluate(int32_t arg)
{
    if (!m_iVisible || !m_iDrawEnable) {
        return 0;
    }
    return CSpritePlayer::Evaluate(arg);
}
