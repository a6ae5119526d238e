// resultpages.h -- the pages and companions the game result top opens that other parts of the
// game define: the total result pages, explanations, licence pages and league judge; the doubles
// pair pages; the pro-ranking pages and pro short result; the grade screen and the
// Japan-map stamps of the settling
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "screens/gameover/resultpage.h"

struct ResultPageArgs;
struct BonusLotteryMoneyList;
struct BonusLotteryGotRing;
class CPlayerData;

// ---- total result pages
class CResultExpPage : public PnTask {
public:
    CResultExpPage(PnTask* parent, const ResultPageArgs* args, const BonusLotteryMoneyList* money,
                   const BonusLotteryGotRing* got, int32_t last);
    void Update() override;
    void SetupThresholds() {}
    void LoadValues() {}
    void Start() { m_iStarted = 1; }
    void ShowGain();
    void Close() { m_iClosing = 1; }
    int32_t IsClosed() const { return m_iClosing; }
    int32_t IsIdle() const { return m_iStarted != 0 && m_fTime > 0.0f ? 1 : 0; }
    void RefreshValues() {}
    int32_t IsHolding() const { return m_iHold != 0 && m_iStarted != 0 ? 1 : 0; }
    int32_t m_iHold = 0, m_iStarted = 0, m_iClosing = 0, m_iLast = 0;
    float m_fTime = 0.0f;
};
class CResultProPage : public CResultExpPage {
public:
    using CResultExpPage::CResultExpPage;
};

// The explanation page (kind 0 answers, 2 genre points, 3 shortcut): finished at state 4.
class CResultExplain : public PnTask {
public:
    CResultExplain(PnTask* parent, int32_t kind);
    void Update() override;
    int32_t m_iState = 0, m_iKind = 0;
};
void ResultExplain_Close(CResultExplain* page);

class CLicenceTestResult : public PnTask {
public:
    CLicenceTestResult(PnTask* parent, int32_t licence, int32_t kind);
    void Update() override;
    int32_t m_iState = 0;
};
void LicenceTestResult_Close(CLicenceTestResult* page);

class CLicenceNotice : public PnTask {
public:
    CLicenceNotice(PnTask* parent, int32_t mode, int32_t level);
};
int32_t LicenceNotice_IsEnd(CLicenceNotice* notice);
void LicenceNotice_Close(CLicenceNotice* notice);

class CLeagueJudgePage : public PnTask {
public:
    explicit CLeagueJudgePage(PnTask* parent) : PnTask(parent) {}
    void Update() override;
    int32_t m_iState = 0, m_iStarted = 0;
};
void LeagueJudgePage_SetData(CLeagueJudgePage* page);
void LeagueJudgePage_SetHistory(CLeagueJudgePage* page);
void LeagueJudgePage_Start(CLeagueJudgePage* page);
void LeagueJudgePage_Close(CLeagueJudgePage* page);

// ---- doubles
class CPairList : public PnTask {
public:
    explicit CPairList(PnTask* parent) : PnTask(parent) {}
    int32_t m_iBalloon = 0, m_iShown = 0;
};
void PairList_ShowBalloon(CPairList* list);
void PairList_Proceed(CPairList* list);
void CPairInfo_Create(PnTask* parent);
int32_t PairInfo_IsEnd();
void PairInfo_Delete();
void DoublesNamePlate_Create(PnTask* parent);
int32_t DoublesNamePlate_IsReady();
void DoublesResult_Create(PnTask* parent, const int32_t* start, const int32_t* after);
int32_t DoublesResult_IsEnd();
void DoublesResult_Delete();

// ---- pro ranking
void CProRankingExplain_Create(PnTask* parent, int32_t mode, int32_t proRank);
int32_t ProRankingExplain_IsEnd();
void ProRankingExplain_Delete();
void ProTotalResultShort_New(PnTask* parent, int32_t skipExtra, BonusLotteryGotRing* got);
int32_t ProTotalResultShort_IsEnd();
void ProTotalResultShort_Delete();
CResultPage* WeeklyRanking_Create(PnTask* parent, int32_t doubles);

// ---- the limited special match's outcome (1 success, 0 failure)
void LimitedSpMatch_SetResult(int32_t success);

// ---- the character trunks' touch reactions (0 all, 1 areas 0 and 1 only, others none)
void ChrTrunkMgr_SetTouchMode(int32_t mode);

// ---- grade screen and map stamps
void V2Grade_Create(PnTask* parent, int32_t mode, int32_t priority);
void V2Grade_RequestClose(int32_t mode);
void V2Grade_Delete();
struct MapStampData {
    int32_t lap = 0, regionComplete = 0, lapGoal = 0, count = 0;
    uint8_t stamped[48] = {};
    void Init() { *this = MapStampData{}; }
    void Load(const CPlayerData* p);
    void LoadOwn(const CPlayerData* p);
    void ApplyPlay() {}
    int32_t IsRegionComplete(int32_t area) const;
    int32_t IsLapGoalReached() const { return lapGoal; }
    int32_t GetLap() const { return lap; }
    int32_t IsStamped(int32_t area) const { return area >= 0 && area < 48 ? stamped[area] : 1; }
    int32_t IsCountOver() const { return count > 4 ? 1 : 0; }
    void SetStamped(int32_t area, int32_t on);
    void Store(CPlayerData* p, int32_t);
    void Release() {}
};
void MapStamp_SetToday();
void MapStamp_SetupDefeated();
int32_t MapStamp_GetDefeatedCount();
// The party member number of defeated opponent i.
int32_t MapStamp_GetDefeatedMember(int32_t i);
int32_t MapStamp_GetDefeatedArea(int32_t i);
int32_t MapStamp_IsRankedDefeated(int32_t i);
void MapStamp_SetSaved();
