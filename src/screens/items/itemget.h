// itemget.h -- the title progress, the defeat titles and the name plates' release
#pragma once

#include <cstdint>

class CPlayerData;
class PnTask;

void TitleMgr_LogProgress(int32_t won);
void NickNameMgr_CheckDefeatTitles(CPlayerData* record, CPlayerData* defeated);
void NamePlateTask_Release();
// The own player's name plate: created, placed (shown at x, y at the priority), closed.
void NamePlateTask_CreateOwnPlate();
void NamePlateTask_SetOwnPlate(float x, float y, int32_t shown, int32_t priority);
void NamePlateTask_CloseAll();
