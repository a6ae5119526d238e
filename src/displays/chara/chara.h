// chara.h -- the name-text pair record and the character support object
#pragma once

#include <cstdint>

#include "graphicscore/jbmatrix.h"

// The name-text pair: two texts of up to 127 characters with three words each, made once at
// start-up (a second create keeps it) and freed at shut-down; null outside.
struct NameTextEntry {
    char text[128];
    int32_t words[3];
};
struct NameTextPair {
    NameTextEntry entries[2] = {};
};
void NameTextPair_Create();
void NameTextPair_Destroy();
NameTextPair* NameTextPair_Get();
// The program-wide toon renderer: made at start-up (1; 0 and none when the program started in
// test mode), freed at shut-down (1).
int32_t ChrMgr_Init();
int32_t ChrMgr_Finalize();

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
// The seat's flag word (seat 0-3), reported to the request hook: the seat mode's switch (the league
// details keep an opponent behind the front page out of the manager's draw).
void ChrMgr_SetSeatFlag(int32_t seat, int32_t value);
// The motion of the item of that accessory id in the set the light set selects.
void ChrMgr_SetDisplayMotion(int32_t partId, void* motion, float frame, float blend, int32_t lightSet);
// An item (accessory id) or mask (100-103) draw for this frame; at most 16 a frame.
void ChrMgr_QueueDisplay(int32_t partId, int32_t value, const jbMatrix* m, int32_t priority, int32_t lightSet);
// Nonzero: every avatar's mouth straight from the table, without the four-frame filter.
void ChrMgr_SetMouthDirect(int32_t on);
// A value other than the avatar's last one swaps its head and second head (when it has one): 1
// when swapped.
int32_t ChrMgr_SetExpression(int32_t seat, int32_t value);
// The four-player modes' name of ChrMgr_SetSeatMode.
void ChrMgr_SetSeatMode2(int32_t seat, int32_t mode);
// The manager's per-seat environments switch (0 without a manager).
int32_t ChrMgr_SetPerSeatLayer(int32_t on);
int32_t ChrMgr_GetPerSeatLayer();
// Voice n of the character of a seat 0-3 (nothing without one).
void ChrVoice_PlaySeat(int32_t seat, int32_t voice);
void ChrVoice_SetPlayHook(void (*hook)(int32_t seat, int32_t voice));
// Plays an effect (-3..73; negative numbers stop effects) on a visible seat's avatar: 1 when the
// effect task exists and the seat is visible, else 0.
int32_t ChrEffect_Play(int32_t seat, int32_t effect);
// The effect task prints the own player's name into the name tag on its next draw.
void ChrEffect_ShowPlayerName();
// Two rectangles {x0, y0, x1, y1}: a touch inside either starts no gesture on a character; an
// all-zero pair removes them (null or no manager: nothing).
void ChrMgr_SetTouchExclusion(const float rects[8]);
// Both rectangles out: 1, or 0 without a manager.
int32_t ChrMgr_GetTouchExclusion(float out[8]);
// One step of the gesture detector (once a frame): the seat and code (256/512/1024 for the touch
// box + 1 tap, 2 up, 4 down, 8 left, 16 right) of a gesture that ended now, else -1 and -1. 0, or
// -1 without a manager or with a null output.
int32_t ChrMgr_GetTouchGesture(int32_t* seat, int32_t* code);
// The four-player members' name of ChrMgr_SetMemberLighting.
void ChrMgr_SetMemberMode(int32_t value);
// The member-framing switch: each seat's outline cut to its avatar's clip box off LIVE cabinets.
void ChrMgr_SetMemberLighting(int32_t on);

// ---- the screens' requests, for their tests (chrops.cpp) ----
// Every effect, lighting preset, seat switch and scene release a screen asks of the characters
// goes to one hook as (function name, two values) before it is carried out (null: none), so a
// screen's test reads what it asked in order (the screen kit's recorder listens).
using ChrRequestHook = void (*)(const char* fn, int32_t a, int32_t b);
ChrRequestHook ChrMgr_SetRequestHook(ChrRequestHook hook);
void ChrMgr_Report(const char* fn, int32_t a, int32_t b = 0);

// ---- the manager's other operations (chrops.cpp) ----
// Phases 1, 2 and 4 of the manager and its children skipped (the main draw runs) / run again.
void ChrMgr_Suspend();
void ChrMgr_Resume();
// The caches' unreferenced objects freed; the bank "mask_V2" freed.
void ChrMgr_PurgeCaches();
// One part reloaded from the seat's changed record (its default on a failure, once).
void ChrMgr_RebuildBody(int32_t seat);
int32_t ChrMgr_RebuildHead(int32_t seat);
void ChrMgr_RebuildFace(int32_t seat);
void ChrMgr_RebuildHand(int32_t seat);
int32_t ChrMgr_RebuildGlasses(int32_t seat);
// 1 when the two seats wear costumes of one pair in one colour / have identical records.
int32_t ChrMgr_IsSameCustomData(int32_t a, int32_t b);
int32_t ChrMgr_IsSameChrData(int32_t a, int32_t b);
const jbMatrix* ChrMgr_GetPlacementMatrix(int32_t seat);
void ChrMgr_StopMotion(int32_t seat);
void ChrMgr_EnableMotion(int32_t seat);
void ChrMgr_DisableMotion(int32_t seat);
void ChrMgr_SetAvatarMatrix(int32_t seat, const jbMatrix* m);
// The shadow's alpha 1.0 / 0.999 (below 1.0 it fades out).
void ChrMgr_ResetAlpha(int32_t seat);
void ChrMgr_LowerAlpha(int32_t seat);
void ChrMgr_SetSeatPriority(int32_t seat, int32_t value);
void ChrMgr_BindSeatToLayer(int32_t seat);
// The manager's one-frame flag (cleared in its next phase 1).
void ChrMgr_SetFrameFlag();
// 0 (character below 5) or 5 for the value 10, otherwise the value: a name plate's colour row.
int32_t ChrMgr_MapPlateColour(int32_t value, int32_t character);
int32_t ChrMgr_GetFaceRow(int32_t value, int32_t character);
// The toon renderer's screen split (1 the middle strip, 2 four columns, 3 seats 0 and 1 only,
// other modes full screen); nothing without the renderer or for the current mode.
void ChrMgr_SetToonSplitMode(int32_t mode);
// Seat 0-3's 28-byte character data (byte 0 sex, byte 1 voice set); 0 without a manager.
int32_t ChrMgr_GetCustomData(int32_t seat, uint8_t out[28]);
