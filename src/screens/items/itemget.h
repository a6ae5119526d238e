// itemget.h -- the title progress, the defeat titles and the name plates' release
#pragma once

#include <cstdint>

#include "screens/items/nameplatetask.h"

class CPlayerData;
class PnTask;

void TitleMgr_LogProgress(int32_t won);
void NickNameMgr_CheckDefeatTitles(CPlayerData* record, CPlayerData* defeated);
