// playerservices.h -- what the player data asks of the floors above it: the game flow, the title,
// costume and special-challenge managers, the local events and the play log
//
// The owners install one table (PlayerServices_Set); every entry left null answers as if its owner
// did not exist: no game, no title manager, no costume tables, no special challenge.
#pragma once

#include <cstdint>

class CPlayerData;
struct CICCardChrData;

// The current special challenge, as the load and the evaluation read it.
struct PlayerSpChallengeInfo {
    uint32_t Vol; // the challenge's id
    uint32_t Type;
    int32_t BestCount; // how many of the best scores count
};

struct PlayerServices {
    // --- game flow
    int32_t (*isOfflineMode)();
    // The own player's record; null without a game.
    CPlayerData* (*myPlayerData)();
    int32_t (*cpuNum)();
    int32_t (*bonusCount0)();
    // An area of the current event (the event's random area), 0 when there is none.
    int32_t (*currentEventArea)();
    int32_t (*spChallengeEntry)();
    // Doubles.
    int32_t (*isVsCpuPair)();
    int32_t (*isOutsidePartner)();
    int32_t (*ownPairRankGap)();
    int32_t (*rivalPairRankGap)();
    int32_t (*rivalPairRank)();
    int32_t (*isRivalPairOnStreak)();
    int32_t (*rivalRelation)();
    CPlayerData* (*playerDataByPos2)(int32_t position);
    int32_t (*isDifferentShopPlayer)(const CPlayerData* a, const CPlayerData* b);
    int32_t (*partnerRank)();
    int32_t (*isPartnerSameShop)();
    int32_t (*isSpecialWin)();

    // --- title manager
    // The day titles of the play just evaluated (their counters advance): NickNameMgr_UpdateDayTitles.
    void (*calcTitleBonus)(CPlayerData* player, int32_t out[8][3]);
    int32_t (*evalMonthlyWork)(const CPlayerData* player, int32_t* workId);
    void (*getEventTitleIds)(const CPlayerData* player, int32_t eventId, int32_t out[3]);
    int32_t (*getGenreLevel)(const CPlayerData* player, int32_t genre); // NickNameMgr_GetGenreLevel
    void (*getGenreStrengthTable)(int32_t out[9]);
    int32_t (*getKindGrade)(const CPlayerData* player, int32_t kind);
    int32_t (*getTitleCount)(const CPlayerData* player);

    // --- special challenge and local events
    // 1 and the record's values when a challenge is set up.
    int32_t (*spChallengeInfo)(PlayerSpChallengeInfo* out);
    int32_t (*spChallengeLeaguePoints)(int32_t leagueGroup);
    int32_t (*spChallengeIsOpen)();
    int32_t (*spChallengeIsQuestionCounted)(int32_t a, int32_t b);
    int32_t (*isLocalEventActive)();

    // --- characters and costumes
    int32_t (*isSameLook)(int32_t a, int32_t b);
    // 0 when one of the three parts has no table entry; a flag per part.
    int32_t (*checkParts)(const CICCardChrData* record, int32_t* costumeOk, int32_t* headOk, int32_t* handOk);
    // The first block of the cabinet's costume part list; equal to ids; the second block cleared
    // and given ids.
    void (*partListFirst)(uint16_t out[64]);
    int32_t (*partListEquals)(const uint16_t ids[64]);
    void (*partListSetSecond)(const uint16_t ids[64]);

    // --- play log: a record of four 64-bit values
    void (*addPlayLog)(int32_t code, int64_t a, int64_t b, int64_t c, int64_t d);

    // --- game flow: the current rival's record; null without a game or a rival.
    CPlayerData* (*rivalPlayerData)();
};

// Null entries (or a null table) take the neutral answers.
void PlayerServices_Set(const PlayerServices* services);
const PlayerServices& PlayerSvc();
