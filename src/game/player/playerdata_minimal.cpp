// playerdata_minimal.cpp -- the record operations the game core uses so far
#include "game/player/iccarddata.h"

// Minimal: the league-group table.
int32_t PlayerStatus::GetLeagueGroup() const
{
    if (League == 0) {
        return 0;
    }
    return League > 12 ? 5 : (League - 1) / 3 + 1;
}

namespace {
int32_t RingPosition(uint32_t playNum, int32_t n)
{
    int32_t p = int32_t(playNum % 100) - n % 100;
    return p < 0 ? p + 100 : p;
}
} // namespace

// Minimal: position (PlayNum mod 100 - n) wrapped into 0-99.
int32_t PlayData::GetHistory(int32_t n) const
{
    const int32_t p = RingPosition(PlayNum, n);
    return (History0[p / 5] >> ((p % 5) * 3)) & 7;
}

// Minimal: writes the code at PlayNum mod 100 without counting a game.
void PlayData::SetHistory(int32_t code)
{
    const int32_t p = RingPosition(PlayNum, 0);
    const int shift = (p % 5) * 3;
    History0[p / 5] = uint16_t((History0[p / 5] & ~(7u << shift)) | ((uint32_t(code) & 7u) << shift));
}
