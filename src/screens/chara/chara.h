// chara.h -- the name-text pair record and the character support object
#pragma once

#include <cstdint>

#include "graphics/core/jbmatrix.h"

void NameTextPair_Create();
void NameTextPair_Destroy();
// The character lighting and camera support object.
void ChrMgr_Init();
void ChrMgr_Finalize();

// ---- the four seats' avatars and the costume-part display requests ----

// Seat 1 becomes the stored seat value when that is 2 or 3; every other seat is unchanged.
int32_t ChrMgr_ResolveSeat(int32_t seat);
void ChrMgr_SetSeatMatrix(int32_t seat, const jbMatrix* m);
// Seat 0-3's base matrix, or null.
const jbMatrix* ChrMgr_GetSeatBaseMatrix(int32_t seat);
void ChrMgr_SetMotion(int32_t seat, void* motion, float frame, float value);
// The seat's character from its custom data.
void ChrMgr_SetCharacter(int32_t seat);
void ChrMgr_MarkSeatDrawn(int32_t seat);
void ChrMgr_SetSeatDrawFlags(int32_t seat, int32_t value);
// 0 visible, 1 culled.
void ChrMgr_SetSeatMode(int32_t seat, int32_t mode);
void ChrMgr_SetDisplayMotion(int32_t partId, void* motion, float frame, float blend, int32_t type);
void ChrMgr_QueueDisplay(int32_t partId, int32_t value, const jbMatrix* m, int32_t flags, int32_t type);
// Switches a seat's character to an expression set (0: the neutral set).
void ChrMgr_SetExpression(int32_t seat, int32_t set);
// A seat's mode word (the same word as ChrMgr_SetSeatMode), and whether the avatars are drawn on
// their per-seat layers 1-4 (nonzero) or on the shared layer 0.
// The four-player modes' ChrMgr_SetSeatHidden when they show the answering avatars again.
void ChrMgr_SetSeatMode2(int32_t seat, int32_t mode);
int32_t ChrMgr_GetSeatMode2(int32_t seat);
void ChrMgr_SetPerSeatLayer(int32_t on);
int32_t ChrMgr_GetPerSeatLayer();
// Voice n of the character of a seat 0-3 (nothing without one).
void ChrVoice_PlaySeat(int32_t seat, int32_t voice);
void ChrVoice_SetPlayHook(void (*hook)(int32_t seat, int32_t voice));
// Plays an effect (-3..73; negative numbers stop effects) on a seat's avatar.
void ChrEffect_Play(int32_t seat, int32_t effect);
// Test hooks of the stand-in: each call is handed to its hook (null: none).
using ChrSeatHook = void (*)(int32_t seat, int32_t value);
void ChrMgr_SetExpressionHook(ChrSeatHook hook);
void ChrEffect_SetPlayHook(ChrSeatHook hook);
// Two rectangles {x0, y0, x1, y1}: a touch inside either is no touch on a character; an all-zero
// pair removes them (null: nothing).
void ChrMgr_SetTouchExclusion(const float rects[8]);
// The seat-controller mode word (1 while four-player seat controllers exist).
void ChrMgr_SetMemberMode(int32_t value);
int32_t ChrMgr_GetMemberMode();
// Seat 0-3's 28-byte character data (byte 0 sex, byte 1 voice set); 0 when there is none
// (chrscene_minimal.cpp keeps the records).
int32_t ChrMgr_GetCustomData(int32_t seat, uint8_t out[28]);
