// gameover.h -- the end of a credit: the game-over screen with its card offer, store continue,
// password issue, service and bonus windows; the continue screens it opens (the stamp-card
// continue, the doubles and four-player continue, the continue map) and the continued-flag record
//
//   V2GameOver_Create(game);             // the game flow's GAMEOVER2, NOCONTGAMEOVER, SHOP4PGAMEOVER
//   ... the screen asks for MCNAMEENTRY, SELECT or the attract mode by itself
//   StampContinue_Create(game, isEvent, 5000.0f); StampContinue_GetResult() ... StampContinue_Kill();
#pragma once

#include <cstdint>

class PnTask;

// ---- the game over

// Outside store two-player games the common quiz screen's masks of the characters are released
// first; the screen is a child of the parent and is remembered nowhere.
void V2GameOver_Create(PnTask* parent);

// ---- the stamp-card continue

enum : int32_t {
    STAMPCONTINUE_UNDECIDED = 0,
    STAMPCONTINUE_NO = 1,         // no continue (final)
    STAMPCONTINUE_CONTINUING = 2, // accepted, still processing
    STAMPCONTINUE_DONE = 3,       // continued (final)
};
// Outside event games both trunk displays start and play momentum 100 first; 0 when a screen
// exists already, else 1.
int32_t StampContinue_Create(PnTask* parent, int32_t isEvent, float basePriority);
// 1 (no continue) when no screen exists.
int32_t StampContinue_GetResult();
PnTask* StampContinue_GetInstance();
int32_t StampContinue_Kill();
// The stamps a continue adds for a stamp kind 0..7 (event or hour tables; out of range: kind 0).
int32_t StampContinue_GetStampCount(int32_t kind);

// ---- the continued flag: whether the coming play is a continue

void Continue_SetContinued();
void Continue_ClearContinued();
// The card mode's name of the same at a play's start: the flag cleared, the game type kept.
inline void Continue_ResetCount() { Continue_ClearContinued(); }
int32_t Continue_IsContinued();
int32_t Continue_GetGameType();
int32_t Continue_GetEntryKind();
int32_t Continue_SetEntryKind(int32_t kind);

// ---- the doubles and four-player continue

enum : int32_t { DOUBLESCONTINUE_GROUP = 0, DOUBLESCONTINUE_ALONE = 1, DOUBLESCONTINUE_NO = 2 };
void DoublesContinue_Create(PnTask* parent);
int32_t DoublesContinue_IsEnd();
int32_t DoublesContinue_GetResult();
int32_t DoublesContinue_IsFreeContinue();
void DoublesContinue_ClearFreeContinue();

// ---- the continue map

void ContinueMap_Create(PnTask* parent);
int32_t ContinueMap_IsEnd();
int32_t ContinueMap_IsContinued();
void ContinueMap_Kill();
