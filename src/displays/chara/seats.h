// seats.h -- the two seats' characters and lighting of a one-against-one VS
#pragma once

#include <cstdint>

#include "displays/chara/chrscene.h" // ChrMgr_IsReady
#include "framework/task/pntask.h"

// Stops every motion of the seat's avatar.
void ChrMgr_ResetMotion(int32_t seat);
// The outline preset of the mode on all seats (4 the two plates, 6 the quiz).
void SeatLight_Set(int32_t mode);
// The character manager marked for a four-player match, the survival motion task, the shown
// seats' costumes, the character trunk's start.
void ChrMgr_SetMatchFlag();
// The survival battle's motion task CChrMotion (chrsurvival.h): made under the match unless one
// exists; ChrMotion_Delete = ChrMotion_Destroy.
void ChrMotion_Create(PnTask* parent);
void ChrMotion_Delete();
// The shown seats' default-dressed players get colours of their own.
void Costume_PrepareSeats();
void ChrTrunkMgr_Start(int32_t n);
