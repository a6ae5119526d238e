// notices_minimal.cpp -- the least of the notice screen, the limited special match, today's challenge event, the local
// events' lists and the store-fight record
#include "screens/notices/notices.h"

#include "app/frametimer.h"
#include "framework/prop/pnstring.h"
#include "framework/task/pntask.h"
#include "game/game.h"
#include "screens/ingame/leastscreen.h"
#include "screens/ingame/standins.h"

namespace {

constexpr float kInformationFrames = 180.0f;
constexpr float kInformationSkip = 30.0f;

// Minimal: the notice screen without its pictures, notices, rankings, results and gets: it greets
// the player for a few seconds (a touch skips) and asks for the mode select.
class CInformation : public PnTask {
public:
    explicit CInformation(PnTask* parent) : PnTask(parent) {}
    void Update() override
    {
        m_fTime += FrameTimer_GetFrameDelta();
        if (m_iDone == 0 && (m_fTime > kInformationFrames || (m_fTime > kInformationSkip && LeastScreen_Decided()))) {
            m_iDone = 1;
            Game_SetNextSequence(GAMESEQ_SELECT);
        }
    }
    void Draw() override
    {
        LeastScreen_Print(0, "INFORMATION");
        LeastScreen_Print(1, "WELCOME");
        const char* name = Game_GetMyName();
        LeastScreen_Print(2, "%s", name != nullptr ? name : "");
    }

private:
    float m_fTime = 0.0f;
    int32_t m_iDone = 0;
};

} // namespace

// Minimal: the notice screen greets the player, then the mode select (see CInformation).
void Information_Create(PnTask* parent) { new CInformation(parent); }
// Minimal: nothing of its own yet.
void LimitedSpMatch_Create(PnTask*) { StandIn_Report("LimitedSpMatch_Create"); }
// Minimal: nothing of its own yet.
void LimitedSpMatch_Delete() { StandIn_Report("LimitedSpMatch_Delete"); }
// Minimal: nothing of its own yet.
void LimitedSpMatch_ResetPlay() { StandIn_Report("LimitedSpMatch_ResetPlay"); }
namespace {
const int32_t* g_current = nullptr;
} // namespace

// Minimal: no match unless a test sets one.
const int32_t* LimitedSpMatch_GetCurrent() { return g_current; }
// Minimal: test hook.
void LimitedSpMatch_SetStandIn(const int32_t* current) { g_current = current; }
// Minimal: nothing of its own yet.
void ChallengeEvent_SelectToday() { StandIn_Report("ChallengeEvent_SelectToday"); }

// Minimal: no special challenge yet.
int32_t SpChallenge_IsOpen() { return StandIn_Answer("SpChallenge_IsOpen", 0); }
// Minimal: no special challenge yet.
int32_t SpChallenge_GetKindWeight(int32_t, int32_t, int32_t) { return 0; }
// Minimal: nothing recorded yet.
void SpChallenge_SetCpuCount(int32_t, int32_t) {}
// Minimal: no challenge manager yet: no text.
int32_t SpChallenge_GetText(PnString& out, int32_t, int32_t, int32_t)
{
    out = PnString();
    return 0;
}
// Minimal: no challenge manager yet: no picture.
HyTexture* SpChallenge_GetTexture(int32_t, int32_t) { return nullptr; }
// Minimal: not enabled unless a test says so.
int32_t LimitedSpMatch_IsEnabled() { return StandIn_Answer("LimitedSpMatch_IsEnabled", 0); }
// Minimal: no settings.
const int32_t* LimitedSpMatch_GetSetting() { return nullptr; }
// Minimal: not open.
int32_t LimitedSpMatch_IsOpen() { return 0; }
