// chara.h -- costume data, the name-text pair record and the character support object
#pragma once

#include <cstdint>

#include "graphics/core/jbmatrix.h"

void CostumeData_Create();
void CostumeData_Destroy();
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
void ChrMgr_MarkSeatDrawn(int32_t seat);
void ChrMgr_SetSeatDrawFlags(int32_t seat, int32_t value);
// 0 visible, 1 culled.
void ChrMgr_SetSeatMode(int32_t seat, int32_t mode);
void ChrMgr_SetDisplayMotion(int32_t partId, void* motion, float frame, float blend, int32_t type);
void ChrMgr_QueueDisplay(int32_t partId, int32_t value, const jbMatrix* m, int32_t flags, int32_t type);
// Seat 0-3's 28-byte character data (byte 0 sex, byte 1 voice set); 0 when there is none.
int32_t ChrMgr_GetCustomData(int32_t seat, uint8_t out[28]);
