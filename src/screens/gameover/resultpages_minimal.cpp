// resultpages_minimal.cpp -- the least of the pages the game result top opens and the other parts
// it asks (total result pages, explanations, licence pages, league judge, doubles pages, title
// plates, pro ranking, grade screen, map stamps): each ends after a frame of its own and reports
// what it was asked, so a test reads the order; a test may script the map stamps
#include "screens/gameover/resultpages.h"

#include "app/frametimer.h"
#include "screens/gameover/gameresult.h"
#include "screens/ingame/standins.h"

namespace {
PnTask* g_pairInfo = nullptr;
PnTask* g_proExplain = nullptr;
PnTask* g_proShort = nullptr;
int32_t g_doublesResult = 0;

// A page that only waits for a frame, then reports it is done.
class CFrameTask : public PnTask {
public:
    CFrameTask(PnTask* parent, PnTask** slot) : PnTask(parent), m_slot(slot) { *slot = this; }
    ~CFrameTask() override
    {
        if (*m_slot == this) {
            *m_slot = nullptr;
        }
    }
    PnTask** m_slot;
};
} // namespace

// Minimal: the page idles from its second frame, closes at once.
CResultExpPage::CResultExpPage(PnTask* parent, const ResultPageArgs*, const BonusLotteryMoneyList*,
                               const BonusLotteryGotRing*, int32_t last)
    : PnTask(parent), m_iLast(last)
{
    StandIn_Report("CResultExpPage", last);
}
void CResultExpPage::Update()
{
    if (m_iStarted != 0) {
        m_fTime += FrameTimer_GetFrameDelta();
    }
}
void CResultExpPage::ShowGain() { StandIn_Report("CResultExpPage::ShowGain"); }

// Minimal: the explanation closes by itself after a frame (state 4).
CResultExplain::CResultExplain(PnTask* parent, int32_t kind) : PnTask(parent), m_iKind(kind)
{
    StandIn_Report("CResultExplain", kind);
}
void CResultExplain::Update() { m_iState = 4; }
void ResultExplain_Close(CResultExplain* page)
{
    if (page != nullptr) {
        page->m_iState = 4;
    }
}

CLicenceTestResult::CLicenceTestResult(PnTask* parent, int32_t licence, int32_t kind) : PnTask(parent)
{
    StandIn_Report("CLicenceTestResult", licence, kind);
}
void CLicenceTestResult::Update() { m_iState = 5; }
void LicenceTestResult_Close(CLicenceTestResult* page)
{
    if (page != nullptr) {
        page->m_iState = 5;
    }
}

CLicenceNotice::CLicenceNotice(PnTask* parent, int32_t mode, int32_t level) : PnTask(parent)
{
    StandIn_Report("CLicenceNotice", mode, level);
}
int32_t LicenceNotice_IsEnd(CLicenceNotice*) { return 1; }
void LicenceNotice_Close(CLicenceNotice*) {}

void CLeagueJudgePage::Update()
{
    if (m_iStarted != 0) {
        m_iState = 9;
    }
}
void LeagueJudgePage_SetData(CLeagueJudgePage*) {}
void LeagueJudgePage_SetHistory(CLeagueJudgePage*) { StandIn_Report("LeagueJudgePage_SetHistory"); }
void LeagueJudgePage_Start(CLeagueJudgePage* page)
{
    if (page != nullptr) {
        page->m_iStarted = 1;
    }
}
void LeagueJudgePage_Close(CLeagueJudgePage* page)
{
    if (page != nullptr) {
        page->m_iState = page->m_iStarted != 0 ? 9 : 10;
    }
}

void PairList_ShowBalloon(CPairList* list) { list->m_iShown = 1; }
void PairList_Proceed(CPairList*) { StandIn_Report("PairList_Proceed"); }
void CPairInfo_Create(PnTask* parent) { new CFrameTask(parent, &g_pairInfo); }
int32_t PairInfo_IsEnd() { return 1; }
void PairInfo_Delete()
{
    if (g_pairInfo != nullptr) {
        g_pairInfo->Kill();
        g_pairInfo = nullptr;
    }
}
void DoublesNamePlate_Create(PnTask*) { StandIn_Report("DoublesNamePlate_Create"); }
int32_t DoublesNamePlate_IsReady() { return 1; }
void DoublesResult_Create(PnTask*, const int32_t*, const int32_t*)
{
    StandIn_Report("DoublesResult_Create");
    g_doublesResult = 1;
}
int32_t DoublesResult_IsEnd() { return 1; }
void DoublesResult_Delete() { g_doublesResult = 0; }

void CProRankingExplain_Create(PnTask* parent, int32_t mode, int32_t proRank)
{
    StandIn_Report("CProRankingExplain", mode, proRank);
    new CFrameTask(parent, &g_proExplain);
}
int32_t ProRankingExplain_IsEnd() { return 1; }
void ProRankingExplain_Delete()
{
    if (g_proExplain != nullptr) {
        g_proExplain->Kill();
        g_proExplain = nullptr;
    }
}
void ProTotalResultShort_New(PnTask* parent, int32_t skipExtra, BonusLotteryGotRing*)
{
    StandIn_Report("ProTotalResultShort_New", skipExtra);
    if (g_proShort == nullptr) {
        new CFrameTask(parent, &g_proShort);
    }
}
int32_t ProTotalResultShort_IsEnd() { return 1; }
void ProTotalResultShort_Delete()
{
    if (g_proShort != nullptr) {
        g_proShort->Kill();
        g_proShort = nullptr;
    }
}
// Minimal: no weekly ranking page: the pro player's detail is skipped.
CResultPage* WeeklyRanking_Create(PnTask*, int32_t doubles)
{
    StandIn_Report("WeeklyRanking_Create", doubles);
    return nullptr;
}

// Minimal: the outcome is reported; the card's special-match state stays.
void LimitedSpMatch_SetResult(int32_t success) { StandIn_Report("LimitedSpMatch_SetResult", success); }

// Minimal: no trunk display takes touches yet.
void ChrTrunkMgr_SetTouchMode(int32_t mode) { StandIn_Report("ChrTrunkMgr_SetTouchMode", mode); }

void V2Grade_Create(PnTask*, int32_t mode, int32_t priority) { StandIn_Report("V2Grade_Create", mode, priority); }
void V2Grade_RequestClose(int32_t) {}
void V2Grade_Delete() {}

// Minimal: the stamp records are what a test scripts (all 0 otherwise: no stamps, no reward).
void MapStampData::Load(const CPlayerData*)
{
    lap = StandIn_Answer("MapStamp.lap", 0);
    regionComplete = StandIn_Answer("MapStamp.regionComplete", 0);
    lapGoal = StandIn_Answer("MapStamp.lapGoal", 0);
    count = StandIn_Answer("MapStamp.count", 0);
}
void MapStampData::LoadOwn(const CPlayerData* p)
{
    Load(p);
    for (int32_t a = 0; a < 48; ++a) {
        stamped[a] = uint8_t(StandIn_Answer("MapStamp.stamped", 0, a));
    }
}
int32_t MapStampData::IsRegionComplete(int32_t area) const { return regionComplete == area ? 1 : 0; }
void MapStampData::SetStamped(int32_t area, int32_t on)
{
    if (area >= 0 && area < 48) {
        stamped[area] = uint8_t(on);
    }
}
void MapStampData::Store(CPlayerData*, int32_t) { StandIn_Report("MapStampData::Store"); }
void MapStamp_SetToday() {}
void MapStamp_SetupDefeated() {}
int32_t MapStamp_GetDefeatedCount() { return StandIn_Answer("MapStamp_GetDefeatedCount", 0); }
int32_t MapStamp_GetDefeatedMember(int32_t i) { return StandIn_Answer("MapStamp_GetDefeatedMember", 0, i); }
int32_t MapStamp_GetDefeatedArea(int32_t i) { return StandIn_Answer("MapStamp_GetDefeatedArea", 0, i); }
int32_t MapStamp_IsRankedDefeated(int32_t i) { return StandIn_Answer("MapStamp_IsRankedDefeated", 0, i); }
void MapStamp_SetSaved() {}
