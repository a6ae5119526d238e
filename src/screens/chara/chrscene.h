// chrscene.h -- the character manager as the quiz screen's 3D scenes ask it: the seats' records
// and sexes, avatars built from them, lighting presets, the mask model, the scene motion pairs of
// the versus result and the costumes' result poses
//
// The seats' records and avatars are the manager's (chrmgr.cpp); the least forms report their calls
// (screens/ingame/standins.h) and the stand-in's scene pair is set by tests.
#pragma once

#include <cstdint>

#include "screens/chara/costume.h"

struct jbMatrix;

// ---- the seats' records (byte 0 the sex: 1 female) ----
// True unless seat 0-3's record marks a female (also without a manager).
int32_t ChrMgr_IsMale(int32_t seat);
// The seat's 28-byte record inside the manager, null for a seat outside 0-3 or without a manager.
uint8_t* ChrMgr_GetCustomDataPtr(int32_t seat);
// Exchanges two seats' records and placements; the avatars stay (rebuild them).
void ChrMgr_SwapSeats(int32_t a, int32_t b);

// ---- avatars ----
// Builds the seat's avatar from its record, placed by the matrix or (null) the seat's placement;
// 0, or the seat itself for a seat outside 0-3 or without a manager.
int32_t ChrMgr_SetCharacter(int32_t seat, const jbMatrix* matrix);
int32_t ChrMgr_ClearCharacter(int32_t seat);
// 1 once the seat's avatar has its base and its parts (the seat itself outside 0-3).
int32_t ChrMgr_IsReady(int32_t seat);
// Preset for seat 0-3, or -1 all seats.
void ChrMgr_SetSeatLighting(int32_t preset, int32_t seat);
// 1: the bank "mask_V2" loaded and the avatars' mask bound.
void ChrMgr_LoadMask(int32_t kind);
// The masks' models released (the game over, outside store two-player games).
void ChrMgr_ReleaseMasks();
// The scene's avatar models and textures (kind 1 all).
void ChrMgr_ReleaseScene(int32_t kind);
void ChrMgr_SetPartsVisible(int32_t seat, int32_t flag);

// ---- the four-player screen's avatars ----
// Seat 0-3's cut-in flag (other seats are ignored).
void ChrMgr_SetSeatCutIn(int32_t seat, int32_t flag);
// While set, the avatars' pose selection takes its table value directly and keeps no history.
void ChrMgr_SetShotMode(int32_t flag);
// Seat 0-3's effect-enable word: ChrEffect_Play plays only on seats whose word is nonzero.
void ChrMgr_SetSeatEffectOn(int32_t seat, int32_t flag);
// The world matrix of seat 0-3's avatar, or null.
const jbMatrix* ChrMgr_GetSeatMatrix(int32_t seat);
// The facial expression 0-14 of a motion number (by motion / 10) for a male or female avatar;
// 15 when the motion carries none.
int32_t ChrMgr_GetMotionExpression(int32_t motion, int32_t male);
// Expression 0-14 on seat 0-3's avatar (15 does nothing).
void ChrMgr_PlayExpression(int32_t seat, int32_t expression);

// ---- scene motions ----
// 1 once the seat's pair of the kind is finished (loaded, or failed: the getters give null).
int32_t ChrMgr_LoadSeatMotion(int32_t kind, int32_t seat, int32_t accessory, int32_t ranker);
// The seat's loaded VBR and VBD data, or null.
const void* ChrMgr_GetSceneCamera(int32_t seat);
const void* ChrMgr_GetSceneCameraSub(int32_t seat);
void ChrMgr_ReleaseMotions();
// 1 when the motion is loaded (an id the table does not list counts as loaded).
int32_t ChrMgr_LoadSceneMotion(int32_t motion, int32_t option, int32_t seat);

// ---- the costumes' result poses ----
// The accessory table of the costume catalogue (each record's result output rst0 at byte 128) and
// its count; null without the catalogue.
const AccessoryEntry* ChrMgr_GetCostumePoseTable(int32_t* count);

// ---- the stand-in's knobs (tests) ----
// No scene pair.
void ChrMgr_ResetStandIn();
// The scene pair every seat's load finds (null: none).
void ChrMgr_SetSceneStandIn(const void* vbd, const void* vbr);
// The next calls of ChrMgr_LoadSeatMotion answer "not yet" (0).
void ChrMgr_SetSeatMotionStandInWait(int32_t calls);
