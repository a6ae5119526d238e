// charaflow.h -- character select, the seats' avatars and effects, the character trunk, as the game flow drives them
#pragma once

#include <cstdint>

class PnTask;

void ChrSelect_Create(PnTask* parent, int32_t mode);
void ChrMgr_SetCustomData(int32_t seat, const void* data);
void ChrMgr_ClearAll();
void ChrMgr_Create(PnTask* parent);
void ChrMgr_Pause();
void ChrMgr_Resume();
void ChrEffect_Create(PnTask* parent);
void ChrEffect_Delete();
void ChrTrunkMgr_Create(PnTask* parent, int32_t form);
void ChrTrunkMgr_Delete();
void ChrTrunk_Pause();
void ChrTrunk_Resume();
void ChrTexture_RequestRefresh();
