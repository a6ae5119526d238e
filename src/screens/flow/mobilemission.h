// mobilemission.h -- the mobile mission's conditions (a prefecture, an area, a favourite genre with
// or without the character's sex, a character, a clothes or hair colour, the east/west and red/white
// teams): their texts and colours, how a member meets one, and the mission record with its levels
// and rewards
#pragma once

#include <cstdint>

class CPlayerData;

enum MissionCondition : int32_t {
    MISSION_PREF = 1,
    MISSION_AREA,
    MISSION_GENRE_SEX,
    MISSION_GENRE,
    MISSION_CHARA,
    MISSION_CLOTHES,
    MISSION_HAIR,
    MISSION_EASTWEST,
    MISSION_REDWHITE,
};

// The header and value texts that name a condition (empty for a kind outside 1-9 or a value outside
// its range), and the value's colour (black but for the colour conditions).
const char* MobileMission_GetHeaderText(int32_t kind);
const char* MobileMission_GetValueText(int32_t kind, int32_t target);
void MobileMission_GetValueColour(int32_t kind, int32_t target, float rgba[4]);
int32_t MobileMission_IsTargetInRange(int32_t kind, int32_t target);
// The mission's area (1-6) of a prefecture (1-47), 0 outside.
int32_t MobileMission_GetPrefArea(int32_t pref);

struct MissionTest {
    int32_t met;   // 1 met (kinds 1-4), or the side value 2-5 (kinds 8 and 9), else 0
    int32_t value; // the member's prefecture, or its favourite genre (kind 3)
};

class CMobileMission {
public:
    CPlayerData* player = nullptr;
    int32_t won[3] = {};
    int32_t points[2] = {};
    int32_t active = 0;
    int32_t kind = 0, target = 0;
    int32_t levelRow = 0;
    uint16_t winReward[8] = {}, levelReward[8] = {}, playReward[8] = {}, metPlayReward[8] = {};
    int32_t baseCount[3] = {};
    int32_t playRewardGiven = 0, rewardsApply = 0, league = 0;
    int32_t played = 0, counted = 0, levelsGained = 0, winRewards = 0, winLevelRewards = 0;
    int32_t playRewards[2] = {};

    void Reset() { *this = CMobileMission{}; }
    void SetPlayerLeague(CPlayerData* p);
    MissionTest TestMember(const CPlayerData* member) const;
    // 0 against a CPU; 1 when the opponent meets the condition; else the own side value when it
    // differs from the opponent's; else 0.
    int32_t GetMatchKind(const CPlayerData* own, const CPlayerData* opponent) const;
    static int32_t GetGroup(int32_t matchKind);
    int32_t GetGroupCount(int32_t matchKind) const;
    int32_t GetLevel(int32_t matchKind) const;
    int32_t GetToNextLevel(int32_t matchKind) const;
    int32_t GetLevelBonus(int32_t matchKind) const;
    int32_t GetPoint(int32_t i) const;
    int32_t GetPointSum() const;
    int32_t AppliesToMember(const CPlayerData* member, int32_t needPoint) const;
    void GivePlayReward(const CPlayerData* own);
    void RecordMatch(int32_t won, const CPlayerData* own, const CPlayerData* opponent);
};

// Threshold n (0 the first) of a level row (0-53) and its multiplier.
int32_t MobileMission_GetThreshold(int32_t row, int32_t n, float* multiplier);
