// resultpages_minimal.cpp -- the least of the other parts the game result top asks (pro-ranking
// explanation, weekly ranking, grade screen): each ends after a frame of its own and reports what it was asked,
// so a test reads the order
#include "screens/gameover/resultpages.h"

#include "app/frametimer.h"
#include "screens/gameover/gameresult.h"
#include "screens/ingame/standins.h"

namespace {
PnTask* g_proExplain = nullptr;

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
