// subparts.h -- what the quiz sub-managers share: their sprite clip moves, their sounds and the
// range test of seats (only src/quiz/submgr/*.cpp and the rule systems of src/quiz/rules include
// this)
#pragma once

#include <cstdint>

#include "render/sprites/sprite.h"

namespace subparts {

// A sound effect on an effect port (volume row 2), or a voice on a voice port (row 3), centred.
void PlaySe(const char* path, int32_t column);
void PlayVoice(const char* path, int32_t column);
// A sound effect on a voice port (row 2).
void PlaySeOnVoicePort(const char* path, int32_t column);

// Plays clip from frame 0, then next (-1: no queued clip; the clip loops unless autoHide).
void Play(CSprite* s, int32_t clip, int32_t next, int32_t autoHide);
// To play in: visible, not hidden at the end, clip 0 with clip 2 queued to loop.
void PlayIn(CSprite* s);
// To play out: clip 1 from frame 0, no queued clip, hidden at its end.
void PlayOut(CSprite* s);
// A clip once from frame 0, kept on its last frame (next -1) or followed by next.
void PlayOnce(CSprite* s, int32_t clip, int32_t next);
// Set up from a bank's chart, animation and texture with loop 1 and speed 1, then the priority.
void Setup(CSprite* s, const char* chart, const char* anim, const char* texture, int32_t priority);
// The same, then posed at the clip's frame 0, evaluated and hidden.
void SetupHidden(CSprite* s, const char* chart, const char* anim, const char* texture, int32_t priority, int32_t clip);
// One frame step at speed 1.0, then evaluated.
void Advance(CSprite* s);

// The four-player match manager runs the quizzes: game types FOUR and SHOP4P, and DOUBLES
// outside the doubles training.
bool IsFourPlayerGame();

// Display positions and party members are 0-3.
inline bool IsSeat(int32_t i) { return i >= 0 && i < 4; }

} // namespace subparts
