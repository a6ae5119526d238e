// seats.h -- the two seats' characters and lighting of a one-against-one VS
#pragma once

#include <cstdint>


void ChrMgr_ResetMotion(int32_t seat);
int32_t ChrMgr_IsReady(int32_t seat);
// The seats' lighting (4 the two plates, 6 all seats).
void SeatLight_Set(int32_t mode);
