// yosenneeds.h -- what the qualifying results read of the match manager, the game and the player
// data (resultneeds.cpp): the survival standing, the advanced flag, the defeats, the own
// placing's record and the own map-stamp card
#pragma once

#include <cstdint>

#include "screens/flow/mapstamp.h"

class CPlayerData;

namespace yosen {

// The survival standing key of a member (1000 = survived to the end).
int32_t SurvivalStanding(int32_t member);
// The survival ranking's value of a member out (the life before the fatal quiz less 20).
int32_t SurvivalDrop(int32_t member);
// The player data's advanced flag (the display slot 101 + position cue): one of a survival's top
// two.
int32_t IsAdvanced(const CPlayerData* p);
// Game_IsMemberDefeated: the member was beaten by the own player in this match.
int32_t IsMemberDefeated(int32_t member);
// Game_RecordOwnPlacing: the own placing enters the own player data's statistics.
void RecordOwnPlacing();

// The own map-stamp card: which prefectures carry a stamp, and whether the card has gone past its
// fifth round (a later round stamps only pros).
class StampCard {
public:
    void Load(CPlayerData* own);
    int32_t IsStamped(int32_t pref) const;
    int32_t IsCountOver() const;

private:
    MapStampCard m_Card;
};

} // namespace yosen
