// spriteplayer_minimal.cpp -- the least of CSpritePlayer the game's helpers need
#include "anim/spriteplayer.h"

// Minimal: the frame moves by the time step times the speed; clip ends come with the scenes.
void CSpritePlayer::Advance(float dt) { m_fFrame += dt * m_fSpeed; }

// Minimal: nothing to evaluate without a scene.
int32_t CSpritePlayer::Evaluate(int32_t /*force*/) { return 1; }
