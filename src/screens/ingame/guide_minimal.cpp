// guide_minimal.cpp -- the least of the guide manager
#include "screens/ingame/guide.h"
#include "screens/ingame/standins.h"

namespace {
GuideHook g_hook;
} // namespace

// Minimal: nothing of its own yet.
void GuideMgr_Create(PnTask*) { StandIn_Report("GuideMgr_Create"); }
// Minimal: nothing of its own yet.
void GuideMgr_Delete() { StandIn_Report("GuideMgr_Delete"); }

// Minimal: no guide manager yet; the call goes to the test hook only.
int32_t GuideMgr_FadeIn(int32_t guide) { return g_hook != nullptr ? g_hook(guide) : 0; }
// Minimal: see GuideMgr_FadeIn.
void GuideMgr_FadeOut()
{
    if (g_hook != nullptr) {
        g_hook(0);
    }
}
// Minimal: test hook.
void GuideMgr_SetTestHook(GuideHook hook) { g_hook = hook; }

// Minimal: recorded (the seconds as whole tenths).
void GuideMgr_SetWarnTimer(float seconds, int32_t on)
{
    StandIn_Report("GuideMgr_SetWarnTimer", int32_t(seconds * 10.0f), on);
}
// Minimal: recorded.
void GuideMgr_SetErrorEnable(int32_t on) { StandIn_Report("GuideMgr_SetErrorEnable", on); }
