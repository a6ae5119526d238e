// rankingsprites.h -- what every ranking layout shares: the sprites of the asset group
// "v2_ranking" (one cell chart and texture, an animation per sprite), a number written into
// digit places (one clip per place, the frame its digit), the weekday frame and the update stamp
//
//   Ranking_SetupSprite(&sprite, "Genre_Plate", 2996);       // "v2_ranking/PXA/Wzv2_Ranking_Genre_Plate"
//   Ranking_WriteNumber(&sprite, 3, 6, power);               // clips 3-8, no leading zeros
#pragma once

#include <cstdint>

#include "render/sprites/sprite.h"

constexpr char RANKING_BANK[] = "v2_ranking";
constexpr int32_t RANKING_SETUP_MARK = 1; // the sprite's user word once its layout set it up

// Sets the sprite up from "v2_ranking/PXA/Wzv2_Ranking_<name>" (loop 1, speed 1.0, priority 5000)
// and gives it the priority; marks it set up.
void Ranking_SetupSprite(CSprite* sprite, const char* name, int32_t priority);
// Clip, frame (as a float), then the sprite evaluated.
void SetSpriteClipFrame(CSprite* sprite, int32_t clip, int32_t frame);

// Digit i (0 the most significant) of the n lowest decimal digits; the result is the index of the
// first non-zero digit among digits 0 to n-2, minus one (n-2 when they are all zero; -1 for n < 2).
int32_t SplitDigits(int32_t* digits, int32_t n, uint64_t value);
// The digit on the clip when lead < limit; otherwise the clip is left alone.
void SetDigitIf(CSprite* sprite, int32_t clip, int32_t digit, int32_t limit, int32_t lead);
// The older layouts' names of the two.
inline int32_t Ranking_SplitDigits(int32_t* digits, int32_t n, uint64_t value) { return SplitDigits(digits, n, value); }
inline void Ranking_SetDigit(CSprite* sprite, int32_t clip, int32_t digit, int32_t limit, int32_t lead)
{
    SetDigitIf(sprite, clip, digit, limit, lead);
}
// The value on `places` clips from firstClip (units first): every place up to the highest
// non-zero digit, and at least the lowest minPlaces.
void Ranking_WriteNumber(CSprite* sprite, int32_t firstClip, int32_t places, uint64_t value, int32_t minPlaces = 1);

// Frame of "Wzv2_Ranking_Week" for a yyyymmdd date: Monday 0 ... Sunday 6.
int32_t Ranking_WeekdayFrame(int32_t yyyymmdd);

// The update stamp of a ranking's date: position, text, year, month, day.
enum RankingStampPart : int32_t {
    RANKING_STAMP_POS = 0,
    RANKING_STAMP_TEXT,
    RANKING_STAMP_YEAR,
    RANKING_STAMP_MONTH,
    RANKING_STAMP_DAY,
    RANKING_STAMP_PARTS
};
// Sets the five parts up at their priorities (position, text, the three numbers), attached and
// showing the date; each ends on clip 0 frame 0 evaluated.
void Ranking_SetupStamp(CSprite* parts, const int32_t priorities[3], int32_t year, int32_t month, int32_t day);

// A translation by (x, y, 0).
void Ranking_Translation(jbMatrix* out, float x, float y);

// The stamp's text, year, month and day (not its position) in layer 62, above the layer's other
// primitives (their sort value raised by 90); the caller's layer is restored.
void Ranking_DrawStamp(CSprite* parts);

// Every digit write reports here while a hook is set (the tests' view of the digit places).
using RankingDigitHook = void (*)(const CSprite* sprite, int32_t clip, int32_t frame);
RankingDigitHook Ranking_SetDigitHook(RankingDigitHook hook);

// The ranking texts: a plain-text print (never a format) on the current settings' defaults, font
// 1, centred, black with the alpha, at the priority and scale; maxColumns > 0 keeps at most that
// many half-width columns (cut: whole characters; shrink: the printer narrows the text).
struct RankingTextStyle {
    float scale;
    int32_t priority;
    int32_t maxColumns; // 0 no limit
    int32_t cut;        // 1 cut at the limit, 0 shrink to it
    float alpha;
};
void Ranking_PrintText(float x, float y, const RankingTextStyle& style, const char* text);
