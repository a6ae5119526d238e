// matching_internal.h -- what the pair matching screen's search and profile parts share: the
// layers and actions of the "Store_Match" scene and the sprite steps
#pragma once

#include <cstdint>
#include <string>

#include "app/misc/draw.h"
#include "render/sprites/sprite.h"

class CPlayerData;
struct CTextTexture;

namespace dmatch {

// Layers of the scene: the own character (male, female), the partner's, the one always on.
enum : int32_t {
    SCENE_OWN_MALE = 1,
    SCENE_OWN_FEMALE = 2,
    SCENE_PARTNER_MALE = 3,
    SCENE_PARTNER_FEMALE = 4,
    SCENE_ALWAYS = 5,
};
// Element 1 of a character layer: appearance, the pair formed, the proposal failed, touches.
enum : int32_t {
    ACTION_APPEAR = 1,
    ACTION_PAIRED = 2,
    ACTION_FAILED = 3,
    ACTION_TOUCH = 7000,
    ACTION_TOUCH_RARE = 7004,
};

void Se(const char* path, int32_t column);
// Shown, clip a from frame 0, then clip b looping.
void Shown(CSprite& s, int32_t a, int32_t b);
// Shown, clip c once (not hidden at its end).
void Once(CSprite& s, int32_t clip);
// Clip c once and hidden at its end, unless the sprite is on clip c already.
void CloseUnless(CSprite& s, int32_t clip);
// The element's evaluated position; false when the element is missing or hidden.
bool ElementXY(const CSprite& s, int32_t element, float out[2]);
// The element's alpha, 0-1 (0 when missing).
float ElementAlpha(const CSprite& s, int32_t element);
using WzMisc::FreeTextTexture;
// A player's name as the record holds it: a full name field has no terminator ("" without a record).
std::string NameOf(const CPlayerData* p);

} // namespace dmatch
