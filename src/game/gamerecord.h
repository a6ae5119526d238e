// gamerecord_internal.h -- the helpers the recording of results shares between the game state's
// records (gamerecord.cpp) and the results the game flow records when a VS ends (gameresults.cpp)
#pragma once

#include <cstdint>

class CGame;
class CPlayerData;

namespace gamerecord {

CGame* G();
// The rival's record: null without a rival seat.
CPlayerData* Rival();
CPlayerData* Own();
// The outcome as the opponent sees it: 0 and 1 swap, a draw stays.
int32_t Mirror(int32_t o);
bool ShownCpu(const CPlayerData* p);
// The VS number's entry of the per-VS tables (7 entries), -1 outside.
int32_t VsSlot(int32_t n);
// The kind of opponent of VS n: 3 a CPU (the rival, or three CPU seats), else 2.
void SetOpponentKind(CGame* g, int32_t n);
int32_t VsQuizKind(const CGame* g);
// The own event floor after an event VS: from the area its floor now stands in.
void UpdateOwnEventFloor(CGame* g);
void SatInc(uint32_t& c);

} // namespace gamerecord
