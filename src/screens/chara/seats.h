// seats.h -- the two seats' characters and lighting of a one-against-one VS
#pragma once

#include <cstdint>

#include "screens/chara/chrscene.h" // ChrMgr_IsReady

void ChrMgr_ResetMotion(int32_t seat);
// The seats' lighting (4 the two plates, 6 all seats).
void SeatLight_Set(int32_t mode);
