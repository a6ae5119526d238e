// mapstamp.h -- a player's map of Japan's 47 prefectures and the 16-slot bonus stamp card: the
// record, the rules that change it, where it is stored, and the per-play flags the screens share.
#pragma once

#include <cstdint>

class CPlayerData;

inline constexpr int32_t kMapPrefs = 47;
inline constexpr int32_t kMapAreas = 8;
inline constexpr int32_t kCardSlots = 16;

// Card kinds the rules write: 0 the beaten opponent's prefecture was stamped already, 1 a bonus
// stamp of a special day, 2 the opponent did not qualify for a map stamp (3 is shown, never written).
enum MapCardKind : int32_t { MAPCARD_ALREADY = 0, MAPCARD_SPECIAL = 1, MAPCARD_NOTELIGIBLE = 2 };

// One player's working record. Every rule and query leaves the map alone while a local event was
// active at reset ("disabled").
struct MapStampCard {
    CPlayerData* owner = nullptr;
    int32_t disabled = 0;
    int32_t info = 0;
    int32_t round = 0;
    int32_t stamped[kMapPrefs] = {};
    int32_t fresh[kMapPrefs] = {}; // stamped during this play
    int32_t counter = 0;
    int32_t kinds[kCardSlots] = {};

    void Reset();
    // The state before this play (what the match intro kept) / the record's live fields.
    void LoadSnapshot(CPlayerData* p);
    void LoadLive(CPlayerData* p);
    void Save(int32_t counterOnly);
    void ApplyMatchResult();
    void PushStamp(int32_t kind, int32_t count);
    void SetPrefecture(int32_t pref, int32_t value);

    int32_t IsStamped(int32_t pref) const;
    int32_t IsNew(int32_t pref) const;
    int32_t GetCardKind(int32_t slot) const;
    int32_t GetTarget() const;
    int32_t GetStampedCount() const;
    int32_t GetRemaining() const;
    int32_t GetRemainingBefore() const;
    int32_t IsTargetReached() const { return GetRemaining() <= 0 ? 1 : 0; }
    int32_t GetRound() const { return round; }
    int32_t GetRoundPhase() const { return round % 5; }
    int32_t GetCycleRound() const;
    int32_t IsLaterCycle() const { return GetCycleRound() > 4 ? 1 : 0; }
    int32_t GetInfoFlag() const { return info; }
    int32_t GetCardCount() const { return counter % kCardSlots; }
    int32_t IsCardFilled() const { return counter > 15 ? 1 : 0; }
    void SetRound(int32_t r) { round = r; }
    void SetCardCounter(int32_t c) { counter = c; }
    int32_t GetAreaRemaining(int32_t area) const;
    int32_t IsAreaComplete(int32_t area, int32_t needsNew) const;
    int32_t HasAreaNew(int32_t area) const;
    int32_t IsAreaReach(int32_t area, int32_t needsNew) const;
    int32_t FindAreaGap(int32_t area) const;
    int32_t HasNewCompletion() const;
    int32_t HasNewReach() const;
    int32_t IsTargetReach(int32_t newOnly) const;

    // The continue map's and result top's vocabulary for the same operations: a level is the map
    // round, a lap its phase (4 = the whole country), a region an area.
    void Init() { Reset(); }
    void LoadOwn(CPlayerData* p) { LoadSnapshot(p); }
    void Load(CPlayerData* p) { LoadLive(p); }
    void ApplyPlay() { ApplyMatchResult(); }
    // Saves into p (the owner when null); cardOnly leaves the map and the round alone.
    void Store(CPlayerData* p, int32_t cardOnly);
    void AddCardStamps(int32_t count, int32_t kind) { PushStamp(kind, count); }
    void SetStamped(int32_t pref, int32_t on) { SetPrefecture(pref, on); }
    int32_t GetLevel() const { return GetRound(); }
    int32_t GetLap() const { return GetRoundPhase(); }
    int32_t IsCountOver() const { return IsLaterCycle(); }
    int32_t IsRegionComplete(int32_t area, int32_t needsNew = 1) const { return IsAreaComplete(area, needsNew); }
    int32_t IsRegionReach(int32_t area, int32_t needsNew = 1) const { return IsAreaReach(area, needsNew); }
    int32_t IsLapGoalReached() const { return IsTargetReached(); }
    int32_t IsLapGoalReach(int32_t newOnly = 1) const { return IsTargetReach(newOnly); }
    int32_t GetMissingPrefecture(int32_t area) const { return FindAreaGap(area); }
    void Release() {}

    // The match composition's vocabulary: a stage is the map round as the round counts it.
    int32_t HasStamp(int32_t pref) const { return IsStamped(pref); }
    int32_t GetStage() const { return GetCycleRound(); }
    int32_t IsStageAbove4() const { return IsLaterCycle(); }
    int32_t IsAreaOneLeft(int32_t area, int32_t needsNew) const { return IsAreaReach(area, needsNew); }
    // One stamp short of the stage's goal, or of an area.
    int32_t IsReach() const;
};
using MapStampData = MapStampCard;

// ---- the per-play flags (one set for the cabinet)
// The members placed below the own player; in member order k = 0 .. count - 1.
void MapStamp_MarkBeatenMembers();
int32_t MapStamp_GetBeatenCount();
int32_t MapStamp_GetBeatenMember(int32_t k);
int32_t MapStamp_GetBeatenPref(int32_t k);
int32_t MapStamp_IsBeatenChampion(int32_t k);
// 2 the sub-ranking's champion (RankV3 40 or more), 1 its top ten, else 0.
int32_t MapStamp_GetBeatenRank(int32_t k);
int32_t MapStamp_FindMemberByResult(int32_t placing);
void MapStamp_UpdateHour();
// Stamps of a kind: 1-6 by the Japanese hour, others from the plain table.
int32_t MapStamp_GetStampCount(int32_t kind);
void MapStamp_ResetPlayFlags();
int32_t MapStamp_GetInfoFlag();
int32_t MapStamp_IsApplied();
void MapStamp_SetApplied();
// The match intro: keeps the own player's map as it stands before the match (LoadSnapshot reads it)
// and begins the play's flags.
void MapStamp_TakeSnapshot();

// The same, as the continue map and the result top call them.
inline void MapStamp_SetupDefeated() { MapStamp_MarkBeatenMembers(); }
inline int32_t MapStamp_GetDefeatedCount() { return MapStamp_GetBeatenCount(); }
inline int32_t MapStamp_GetDefeatedMember(int32_t i) { return MapStamp_GetBeatenMember(i); }
inline int32_t MapStamp_GetDefeatedArea(int32_t i) { return MapStamp_GetBeatenPref(i); }
inline int32_t MapStamp_GetDefeatedRankMark(int32_t i) { return MapStamp_GetBeatenRank(i); }
inline int32_t MapStamp_IsRankedDefeated(int32_t i) { return MapStamp_IsBeatenChampion(i); }
inline int32_t MapStamp_GetStampNum(int32_t kind) { return MapStamp_GetStampCount(kind); }
inline int32_t MapStamp_IsSaved() { return MapStamp_IsApplied(); }
inline void MapStamp_SetSaved() { MapStamp_SetApplied(); }
inline void MapStamp_SetToday() { MapStamp_UpdateHour(); }
// The level's introduction plays when the last save reached the round's target.
inline int32_t MapStamp_IsLevelIntro() { return MapStamp_GetInfoFlag(); }
