// chara.h -- the name-text pair record and the character support object
#pragma once

#include <cstdint>

#include "graphics/core/jbmatrix.h"

void NameTextPair_Create();
void NameTextPair_Destroy();
// The character lighting and camera support object.
void ChrMgr_Init();
void ChrMgr_Finalize();

// ---- the four seats' avatars and the costume-part display requests (chrmgr.cpp) ----

// Seat 1 becomes the stored alias when that is 2 or 3; every other seat is unchanged.
int32_t ChrMgr_ResolveSeat(int32_t seat);
void ChrMgr_SetSeatAlias(int32_t seat);
// The avatar's world matrix, while its motion is enabled.
void ChrMgr_SetSeatMatrix(int32_t seat, const jbMatrix* m);
// Seat 0-3's placement (the matrix a new avatar is built with), or null.
const jbMatrix* ChrMgr_GetSeatBaseMatrix(int32_t seat);
// A motion (HyMotion, null stops every motion) from the frame, blended over blend frames.
void ChrMgr_SetMotion(int32_t seat, void* motion, float frame, float blend);
// The seat's character from its custom data.
void ChrMgr_SetCharacter(int32_t seat);
// Once a frame: the seat is drawn in the current layer (the camera's offset kept).
void ChrMgr_MarkSeatDrawn(int32_t seat);
// The layer the seat is bound to this frame, else -1.
int32_t ChrMgr_GetBoundLayer(int32_t seat);
// The seat's draw priority (added to 127).
void ChrMgr_SetSeatDrawFlags(int32_t seat, int32_t value);
// 0 drawn, nonzero kept out of the manager's draw.
void ChrMgr_SetSeatMode(int32_t seat, int32_t mode);
// The motion of the item of that accessory id in the set the light set selects.
void ChrMgr_SetDisplayMotion(int32_t partId, void* motion, float frame, float blend, int32_t lightSet);
// An item (accessory id) or mask (100-103) draw for this frame; at most 16 a frame.
void ChrMgr_QueueDisplay(int32_t partId, int32_t value, const jbMatrix* m, int32_t priority, int32_t lightSet);
// Nonzero: every avatar's mouth straight from the table, without the four-frame filter.
void ChrMgr_SetMouthDirect(int32_t on);
// Switches a seat's character to an expression set (0: the neutral set).
void ChrMgr_SetExpression(int32_t seat, int32_t set);
// A seat's mode word (the same word as ChrMgr_SetSeatMode), and whether the avatars are drawn on
// their per-seat layers 1-4 (nonzero) or on the shared layer 0.
// The four-player modes' ChrMgr_SetSeatHidden when they show the answering avatars again.
void ChrMgr_SetSeatMode2(int32_t seat, int32_t mode);
int32_t ChrMgr_GetSeatMode2(int32_t seat);
// The manager's per-seat environments switch (0 without a manager).
int32_t ChrMgr_SetPerSeatLayer(int32_t on);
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
// Seat 0-3's 28-byte character data (byte 0 sex, byte 1 voice set); 0 without a manager.
int32_t ChrMgr_GetCustomData(int32_t seat, uint8_t out[28]);
