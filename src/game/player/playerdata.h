// playerdata.h -- the player's data and the IC-card image it holds
//
// The image is the card's 980 bytes as they are stored. Only the fields the game core reads so
// far carry names; the other bytes stay reserved at their offsets.
#pragma once

#include <cstddef>
#include <cstdint>

// Status record: identity, rank and league (164 bytes, image offset 4).
struct PlayerStatus {
    uint8_t reserved0[90];
    uint16_t AreaId;     // 90: area (prefecture) id
    uint16_t Birth_Year; // 92
    uint8_t reserved94[24];
    uint8_t Birth_Month; // 118
    uint8_t Birth_Day;   // 119
    uint8_t reserved120[1];
    uint8_t League;      // 121: 0-15
    uint8_t reserved122[42];

    // League 0 -> 0, 1-3 -> 1, 4-6 -> 2, 7-9 -> 3, 10-12 -> 4, above -> 5.
    int32_t GetLeagueGroup() const;
};
static_assert(sizeof(PlayerStatus) == 164);
static_assert(offsetof(PlayerStatus, Birth_Year) == 92);
static_assert(offsetof(PlayerStatus, Birth_Month) == 118);
static_assert(offsetof(PlayerStatus, League) == 121);

// Play record: counters and result histories (166 bytes and 2 of padding, image offset 168).
struct PlayData {
    uint8_t reserved0[48];
    uint32_t PlayNum;      // 48: games played; write position of the history rings
    uint8_t reserved52[34];
    uint16_t History0[20]; // 86: ring of 100 result codes, 3 bits each, 5 to a word
    uint8_t reserved126[42];

    // Result code of the game n games back (0 = the last).
    int32_t GetHistory(int32_t n) const;
    void SetHistory(int32_t code);
};
static_assert(sizeof(PlayData) == 168);
static_assert(offsetof(PlayData, History0) == 86);

class CICCardData {
public:
    uint16_t MajorVer;
    uint16_t MinorVer;
    PlayerStatus m_PlayerStatus; // 4
    PlayData m_PlayData;         // 168
    uint8_t m_Rest[644];         // 336..979
};
static_assert(sizeof(CICCardData) == 980);
static_assert(offsetof(CICCardData, m_PlayData) == 168);

class CPlayerData {
public:
    CICCardData m_ICCardData{};
};
