// chrscene.h -- the character manager as the quiz screen's 3D scenes ask it: the seats' records
// and sexes, avatars built from them, lighting presets, the mask model, the scene motion pairs of
// the versus result and the costumes' result poses
//
// The seats' records and avatars are the manager's (chrmgr.cpp); scenes, items and masks chrscene.cpp.
#pragma once

#include <cstdint>

#include "displays/chara/costume.h"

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
// 0, also for a seat outside 0-3; the seat itself without a manager.
int32_t ChrMgr_SetCharacter(int32_t seat, const jbMatrix* matrix);
int32_t ChrMgr_ClearCharacter(int32_t seat);
// Releases the seat avatar's composed costume textures and resets its composition: here an avatar
// draws its parts with the caches' own textures and composes none, so there is nothing to release.
void ChrMgr_ReleaseComposedTextures(int32_t seat);
// 1 once the seat's avatar has its base and its parts; 0 otherwise (also outside 0-3).
int32_t ChrMgr_IsReady(int32_t seat);
// The outline preset of the kind for seat 0-3, or all seats for another seat.
void ChrMgr_SetSeatLighting(int32_t preset, int32_t seat);
// ChrMgr_LoadMasks.
void ChrMgr_LoadMask(int32_t kind);
// The four seats' masks released and the bank "mask_V2" freed (the game over, outside store
// two-player games).
void ChrMgr_ReleaseMasks();
// Kind 1 the four masks, kind 2 the 32 item slots; other kinds nothing.
void ChrMgr_ReleaseScene(int32_t kind);
void ChrMgr_SetPartsVisible(int32_t seat, int32_t flag);

// ---- the four-player screen's avatars ----
// Seat 0-3's cut-in flag (other seats are ignored): ChrMgr_SetSeatHidden.
void ChrMgr_SetSeatCutIn(int32_t seat, int32_t flag);
// While set, the avatars' mouths come straight from the table (ChrMgr_SetMouthDirect).
void ChrMgr_SetShotMode(int32_t flag);
// Seat 0-3's visible switch (ChrMgr_SetSeatVisible): ChrEffect_Play plays only on visible seats.
void ChrMgr_SetSeatEffectOn(int32_t seat, int32_t flag);
// The world matrix of seat 0-3's avatar, or null.
const jbMatrix* ChrMgr_GetSeatMatrix(int32_t seat);
// The facial expression 0-14 of a motion number (by motion / 10) for a male or female avatar;
// 15 when the motion carries none.
int32_t ChrMgr_GetMotionExpression(int32_t motion, int32_t male);
// Expression 0-14 on seat 0-3's avatar: 0 the first head, the others the second (15 does nothing).
void ChrMgr_PlayExpression(int32_t seat, int32_t expression);

// ---- scene motions ----
// Scene kinds: 0 training, 1 four-player matching, 2 two-player versus, 3 versus result, 4 versus
// result (default only), 5 store match, 6 ranking.
constexpr int32_t CHR_SCENE_KINDS = 7;
// 1 once the seat's pair of the kind is finished (loaded, or failed: the getters give null); 0
// while loading and for a kind or seat out of range. Called once a frame until 1.
int32_t ChrMgr_LoadSeatMotion(int32_t kind, int32_t seat, int32_t accessory, int32_t ranker);
// The seat's loaded VBR and VBD data, or null.
const void* ChrMgr_GetSceneCamera(int32_t seat);
const void* ChrMgr_GetSceneCameraSub(int32_t seat);
void ChrMgr_ReleaseMotions();
// 1 when the seat's avatar has no accessory of its own and its last scene load was no ranker's.
int32_t ChrMgr_UsesDefaultScene(int32_t seat);
// A scene or item file name into out (256 bytes): types 0/1 the item model/texture of an
// accessory-file index (the colour in ranker), 2k+2/2k+3 the VBD/VBR file of scene kind k for an
// accessory id; 0 and an empty name for a type or index without a file.
int32_t ChrMgr_GetSceneFileName(char* out, int32_t type, int32_t id, int32_t ranker);

// ---- item models and masks ----
// The item of the accessory-file id in the colour into set 0-3: 1 when finished (loaded, failed or
// not possible), 0 while loading. Called once a frame until 1.
int32_t ChrMgr_LoadItemModel(int32_t fileId, int32_t colour, int32_t set);
// The scenes' name of ChrMgr_LoadItemModel (file id, colour, set).
int32_t ChrMgr_LoadSceneMotion(int32_t motion, int32_t option, int32_t seat);
// Flag 1: the four seats' masks from the bank "mask_V2" (loaded first when it is not).
void ChrMgr_LoadMasks(int32_t flag);

// ---- per-seat switches ----
// The second hidden switch (nonzero keeps the seat out of the manager's draw).
void ChrMgr_SetSeatHidden(int32_t seat, int32_t flag);
// The visible switch (0: neither updated nor drawn, and no effects).
void ChrMgr_SetSeatVisible(int32_t seat, int32_t on);
int32_t ChrMgr_IsSeatVisible(int32_t seat);

// ---- the costumes' result poses ----
// The accessory table of the costume catalogue (each record's result output rst0 at byte 128) and
// its count; null without the catalogue.
const AccessoryEntry* ChrMgr_GetCostumePoseTable(int32_t* count);
