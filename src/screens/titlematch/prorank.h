// prorank.h -- the weekly pro ranking's status: which weekly ranking runs and which closed last, the
// week's first and last day; and the questions many screens ask of it (does a player take part,
// by which rate his quiz power gains are multiplied)
//
// A weekly ranking id is term x 100 + class (0-5 lowest to highest, 99 no class); 0 no ranking.
// Dates are YYYYMMDD. Every function is safe without the status task (outside a game).
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"

class CPlayerData;

class CProRankingStatus : public PnTask {
public:
    explicit CProRankingStatus(PnTask* parent);
    ~CProRankingStatus() override;
    void Phase1Pre() override {}
    void Update() override {}
    void Draw() override {}

    int32_t GetStartDate() const { return m_iStartDate; }
    int32_t GetEndDate() const { return m_iEndDate; }
    int32_t GetPrevRankingId() const { return m_iPrevRankingId; }
    void Set(int32_t rankingId, int32_t startDate, int32_t endDate, int32_t prevRankingId);
    void Reset();
    int32_t GetRankingId(int32_t fromStatus) const;

    int32_t m_iRankingId = 0;
    int32_t m_iPrevRankingId = 0;
    int32_t m_iStartDate = 0;
    int32_t m_iEndDate = 0;
};

void ProRankingStatus_Create(PnTask* parent);
void ProRankingStatus_Reset();
void ProRankingStatus_Kill();
void ProRankingStatus_Set(int32_t rankingId, int32_t startDate, int32_t endDate, int32_t prevRankingId);
int32_t ProRankingStatus_GetStartDate();
int32_t ProRankingStatus_GetEndDate();
int32_t ProRankingStatus_GetPrevRankingId();
CProRankingStatus* ProRankingStatus_Get();

// fromStatus 0: the own player's stored weekly id (the status's without an own player), 0 when it
// ends in 99; else the status's id as it stands. 0 without the status task.
int32_t ProRanking_GetRankingId(int32_t fromStatus);
// A null player is the own player.
bool ProRanking_IsEntryAllowed(const CPlayerData* player);
// Tenths (10 = x1.0); 10 without a player.
int32_t ProRanking_GetPowerRate(const CPlayerData* player);
inline int32_t ProRanking_GetSectorWidth() { return 50; }
inline int32_t ProRanking_IsAvailable() { return 1; }

// The records' and the protocol client's services of the status, for the game root to install.
struct ProRankingServices;
const ProRankingServices* ProRanking_PlayerServices();
