// resultpages_minimal.cpp -- the least of the other parts the game result top asks (the short total
// result, grade screen): each ends after a frame of its own and reports what it was asked,
// so a test reads the order
#include "screens/gameover/resultpages.h"

#include "app/frametimer.h"
#include "screens/gameover/gameresult.h"
#include "screens/ingame/standins.h"

namespace {
PnTask* g_proShort = nullptr;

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

// Minimal: the outcome is reported; the card's special-match state stays.
void LimitedSpMatch_SetResult(int32_t success) { StandIn_Report("LimitedSpMatch_SetResult", success); }

// Minimal: no trunk display takes touches yet.
void ChrTrunkMgr_SetTouchMode(int32_t mode) { StandIn_Report("ChrTrunkMgr_SetTouchMode", mode); }
