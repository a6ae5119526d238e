// titles.h -- the title manager's per-play work, the title-get screen, the name plates and the item manager
#pragma once

#include <cstdint>

#include "displays/widgets/itemmgr.h"
#include "screens/items/nameplatetask.h"
#include "screens/items/nicknameget.h"
#include "screens/items/nicknamemgr.h"

class CPlayerData;
class PnTask;

// The title-grant check of a record after a VS (flag 0 the own record, 1 the rival's).
void NickNameMgr_CheckTitleGrant(CPlayerData* record, int32_t flag);
// The first 16-bit word of the title manager's current record (0 without the manager): all the
// four-player manager logs of NickNameMgr_GetCurrentRecord.
int32_t NickNameMgr_GetCurrentWord();
