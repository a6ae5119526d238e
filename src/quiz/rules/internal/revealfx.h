// revealfx.h -- what the reveal systems of the buzzer quizzes share: angles in degrees, the sine
// ease of a reveal rate, the sprite looks of their panels and the set-up of their sprites from
// the loaded asset groups (only src/quiz/rules/*.cpp include this)
#pragma once

#include <cstdint>

class CSprite;
class CQuizQuestion;

namespace RevealFx {

// Sine and cosine of an angle in degrees, taken as a 16-bit angle (65536 a turn).
float SinDeg(float degrees);
float CosDeg(float degrees);
// The reveal's ease: the sine of rate x 90 degrees.
float Ease(float rate);
// The quiz level 0-2 the effects' strengths are read by (levels past 2 take 2's row).
int32_t Level();
// Cell size of a mosaic of strength m at the eased rate s over a source of side pixels: the side
// split into trunc(side / (m + 1 - s m)) whole cells (m + 1 cells' worth at rate 0, 1-pixel cells at 1).
float MosaicCell(float side, float m, float s);

// Binds chart, animation and texture of the loaded groups and the play settings.
void Setup(CSprite* s, const char* chart, const char* anim, const char* texture, int32_t loop, float speed,
           int32_t priority);
// Left at frame 0 of the clip with the priority, evaluated once and hidden.
void Park(CSprite* s, int32_t clip, int32_t priority);
// Plays the clip once from frame 0, nothing queued, and hides at its end (a panel flipping open).
void PlayOut(CSprite* s, int32_t clip);
// Comes in: visible, nothing queued, no auto-hide, the clip from frame 0 and clip 2 queued.
void ComeIn(CSprite* s, int32_t clip = 0);

// The translation of the identity matrix to (x, y).
void Place(CSprite* s, float x, float y);

// ---- the association boards' hints (the question's choices of group 3)

constexpr int32_t HINT_GROUP = 0x30000;
// The hints a board may place: the question's group-3 choices, no more than its table holds.
int32_t HintCount(CQuizQuestion* q, int32_t table);
// The first and last hint index of the league's range for the panel (panels 0-2 the first range,
// 3-5 the second, 6-8 the third), kept to the hints there are.
void HintRange(int32_t panel, int32_t hints, int32_t* first, int32_t* last);
// Of the indexes first..last not yet used, the (r+1)-th with r drawn from the shared generator
// (no draw when none is free: index 0); the index is marked used.
int32_t PickHint(int32_t* used, int32_t first, int32_t last);
// The text of hint i into a buffer of size bytes ("" without it).
void CopyHint(CQuizQuestion* q, int32_t i, char* out, int32_t size);

} // namespace RevealFx
