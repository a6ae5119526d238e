// costumetab.h -- the costume select screen as the training's costume tab opens and closes it
// (the names the training menu calls; the screen is costumeselect.h)
#pragma once

#include <cstdint>

#include "displays/chara/costumeselect.h"

inline void CostumeTab_Create(PnTask* parent) { CostumeSelect_Create(parent); }
inline void CostumeTab_Open() { CostumeSelect_Open(); }
inline void CostumeTab_Close() { CostumeSelect_Close(); }
// 1 once closed, and without a screen.
inline int32_t CostumeTab_IsClosed() { return CostumeSelect_IsClosed(); }
inline void CostumeTab_Kill() { CostumeSelect_Delete(); }
