// quizfx.h -- the looks and sounds every quiz mode and answer panel shares: sprite clips shown,
// held and closed, placement by translation and scale, and sounds on a free port at the centre
#pragma once

#include <cstdint>

class CSprite;

// Quiz modes and answer panels draw on this layer.
constexpr int32_t QUIZ_DRAW_LAYER = 61;
// Volume-table rows of effects, announcer voices and music.
constexpr int32_t QUIZ_ROW_SE = 2;
constexpr int32_t QUIZ_ROW_VOICE = 3;

// Visible from frame 0 of the clip (-1 keeps the current one), hidden at the clip's end.
void QuizFx_Show(CSprite* sprite, int32_t clip = 0);
// Visible from frame 0 of the clip, clip 2 queued after it; the hide-at-end setting unchanged.
void QuizFx_ShowHold(CSprite* sprite, int32_t clip = 0);
// Clip 1 from frame 0, nothing queued, hidden at its end.
void QuizFx_Close(CSprite* sprite);
// The local matrix: a translation to (x, y, 0) and a scale (s, s, 1).
void QuizFx_Place(CSprite* sprite, float x, float y, float scale = 1.0f);

// An effect on a free effect port (row 2) or a voice on a free voice port (row 3), at pan 512,
// not forced; the port, or -1 when none was free.
int32_t QuizFx_PlaySe(const char* path, int32_t column);
int32_t QuizFx_PlayVoice(const char* path, int32_t column);

// Four-player play: game type 6 (FOUR), 7 (DOUBLES) outside sequence 37, or 4 (SHOP4P).
int32_t QuizFx_IsFourPlayerPlay();
