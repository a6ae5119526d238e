// resultkit.h -- what the end-of-game screens of this folder share: their sound cues, the sprite
// set-up and the clip moves every result sprite makes (show with values, hide, slide out), the
// digit clips, clamps and the skip bar's place
#pragma once

#include <cstdint>

#include "render/sprites/sprite.h"

class CPlayerData;
struct CLeaguePlate;
struct CSysDialog;

namespace gameover {

constexpr int32_t kSkipPriority = 2000;
constexpr float kSkipX = 932.0f, kSkipY = 688.0f;
constexpr float kPan = 512.0f;
constexpr int32_t kSeRow = 2, kVoiceRow = 3;
constexpr int32_t kResultLayer = 61;
constexpr int32_t kResultBgm = 41;

// A sound effect on a newly reserved effect port (row 2, the centre); a voice on a voice port (row 3).
void PlaySe(const char* path, int32_t column);
void PlayVoice(const char* path, int32_t column);
// The rank's change as the results show it: 1 "se/Levelup.adx", 2 "se/357_rank_down.adx", else none.
void PlayRankChangeSe(int32_t change);

// Sets the sprite up from a bank's chart, animation and texture (looping, speed 1.0) on the clip,
// frame 0, evaluated once and hidden, at the draw priority. Missing bank entries leave it empty.
void SetupSprite(CSprite* s, const char* chart, const char* anim, const char* texture, int32_t clip, int32_t priority);
// A value clip: the clip at the frame, evaluated, so that its parts keep that pose.
void ValueClip(CSprite* s, int32_t clip, int32_t frame);
// Visible, looping, auto-hide off, queued clip cleared (the value clips follow).
void BeginShow(CSprite* s);
// Then the appearing clip 0 at frame 0 with the idle clip 2 queued.
void Appear(CSprite* s);
// Frame 0, queued clip cleared, clip 1, hiding itself at its end.
void Hide(CSprite* s);
// "se/slide_out.adx"; queued clip cleared, looping off, clip 1 at frame 0, auto-hide on.
void SlideOut(CSprite* s);
// The digit counters' places: the decimal digits of value on clips first, first + step, ... (at
// most n; the digit of 10^j at the frame of the digit), the units always; the places above the
// highest digit are left alone. The queued clip stays as it is.
void DigitPlaces(CSprite* s, int32_t first, int32_t step, int32_t n, uint64_t value);
// The same places for |v| from clip first upwards.
void Digits(CSprite* s, int64_t v, int32_t n, int32_t first);

int64_t Clamp64(int64_t v, int64_t lo, int64_t hi);
inline int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : v > hi ? hi : v; }
// 0 none, 1 up, 2 down.
inline int32_t Change(int64_t start, int64_t now) { return start < now ? 1 : start > now ? 2 : 0; }

// While the sprite is visible: the league plate in the colour of the sprite's colour element (when
// it has one), drawn translated to the place element's position (not drawn without that element).
void DrawLeaguePlateOn(CLeaguePlate* plate, const CSprite& s, int32_t colourElement, int32_t placeElement);

// A dialog held by a screen: replaces any open one; steps it and frees it once closed.
void OpenDialog(CSysDialog** holder, int32_t kind, int32_t number);
void StepDialog(CSysDialog** holder);
void CloseDialog(CSysDialog** holder);
void DrawDialog(CSysDialog* holder);

// The rank clip and frame of RankV3 r on the short results' rank sprite.
void RankClip(int32_t r, int32_t* clip, int32_t* frame);

// The end of a play with the special-challenge invitation accepted while a challenge is open (not
// in CPU-battle mode 2): the own player's one-time display flag 10 set, once; 1 when set now.
int32_t MarkSpChallengeSeen();

// A DebugLog line for a table index out of its range, then index 0.
int32_t TableIndex(int32_t v, int32_t lo, int32_t hi);

// The day-title notice's text (its "yokoku", unescaped) on the continue offers' day-bonus panel: at
// the panel's element 50, 4 pixels lower, centred, font 1 at 0.75, at most 22 columns, black in the
// alpha of element 3, at the priority. Nothing when the panel has no element 50 or the code no text.
void PrintDayNotice(const CSprite& panel, int32_t code, int32_t priority);

} // namespace gameover
