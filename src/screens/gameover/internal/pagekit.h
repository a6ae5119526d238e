// pagekit.h -- what the experience and the pro page share: the lottery queue's pending and last
// prizes, the threshold search, the number forms and the sprite set-up of the total result sheet
#pragma once

#include <cstdint>

#include "render/sprites/sprite.h"
#include "screens/items/resultawards.h"

namespace gameover {

constexpr char kTotalChart[] = "v2_gameresult/PXC/Wzv2_TotalResult";
constexpr char kTotalTexture[] = "v2_gameresult/TEX/Wzv2_TotalResult";

// The sprite set up from "v2_gameresult/PXA/<anim>" (looping, speed 1.0) at the clip, hidden.
void TotalSprite(CSprite* s, const char* anim, int32_t clip, int32_t priority);

// The prize at the read position (null when none is pending) and the one shown last.
const BonusChanceResult* PendingPrize(const BonusChanceResultRing* queue);
const BonusChanceResult* LastTakenPrize(const BonusChanceResultRing* queue);
// The bonus experience of the pending prizes (kind 7), already in the player's total.
int64_t PendingBonus(const BonusChanceResultRing* queue);
// The first threshold above the value: its index, 0 when the first already is, -1 when none.
int32_t FindThreshold(const BonusChanceConditionList* list, int64_t v);
int32_t ThresholdAt(const BonusChanceConditionList* list, int32_t n);

// The static total form: digit i on clip 2 at 40 x the digit, clip 4 beyond the number.
void StaticTotal(CSprite* digits, int64_t v);
// The signed form on six positions: digit i on clip i, the minus sign (frame 10) before the highest.
void SignedNumber(CSprite* s, int64_t v);
// Digit l on clip l for every place up to the highest digit of v (always the units).
void PlainNumber(CSprite* s, int64_t v, int32_t places);
// The lowest six total digits spin (clip 0) where the larger total has a digit, else clip 4.
void SpinDigits(CSprite* digits, int64_t a, int64_t b);

// Queued clip cleared, the clip from frame 0 with the loop given.
void PlayClip(CSprite* s, int32_t clip, int32_t loop);
// The sprite's colour from an element state's bytes (red, green, blue, alpha / 255).
void ColourFrom(CSprite* s, const SpriteElementState* st);

// The sound port is stopped and forgotten.
void StopSoundPort(int32_t* port);
// A newly reserved effect port playing the sound (row 2, the centre); the port.
int32_t PlayOnNewPort(const char* path, int32_t column);

int64_t Pow10(int32_t e);

} // namespace gameover
