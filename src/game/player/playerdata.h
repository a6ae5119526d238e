// playerdata.h -- the per-seat player data as the game core reads it
#pragma once

#include <cstdint>

// Minimal: the fields the play log reads; the card image comes with the player-data code.
class CPlayerData {
public:
    CPlayerData();
    ~CPlayerData();

    uint16_t m_uPrefNo = 0;
    uint8_t m_uLeague = 0;
    uint16_t m_uBirthYear = 0;
    uint8_t m_uBirthMonth = 0;
    uint8_t m_uBirthDay = 0;
};
