// itemget.h -- the title progress, the defeat titles, the item-get screen and the name plates' release
#pragma once

#include <cstdint>

class CPlayerData;
class PnTask;

void TitleMgr_LogProgress(int32_t won);
void NickNameMgr_CheckDefeatTitles(CPlayerData* record, CPlayerData* defeated);
void ItemGet_Create(PnTask* parent, int32_t scene);
int32_t ItemGet_HasItem();
void ItemGet_RequestEnd();
int32_t ItemGet_IsEnded();
void ItemGet_Delete();
void NamePlateTask_Release();
