// chrscene_minimal.cpp -- the least of the character manager the quiz screen's scenes use: scene
// pairs, lighting, masks, cut-ins and expressions, every call reported
#include "screens/chara/chara.h"
#include "screens/chara/chrscene.h"
#include "screens/ingame/standins.h"

namespace {

struct StandIn {
    const void* vbd = nullptr;
    const void* vbr = nullptr;
    int32_t wait = 0; // seat-motion loads that answer "not yet"
};
StandIn g_chr;

bool ValidSeat(int32_t seat) { return seat >= 0 && seat < 4; }

} // namespace

// Minimal: the stand-in's reset (tests).
void ChrMgr_ResetStandIn() { g_chr = StandIn{}; }
// Minimal: see ChrMgr_ResetStandIn.
void ChrMgr_SetSceneStandIn(const void* vbd, const void* vbr)
{
    g_chr.vbd = vbd;
    g_chr.vbr = vbr;
}

// Minimal: reported only.
void ChrMgr_SetSeatLighting(int32_t preset, int32_t seat) { StandIn_Report("ChrMgr_SetSeatLighting", preset, seat); }
// Minimal: reported only.
void ChrMgr_LoadMask(int32_t kind) { StandIn_Report("ChrMgr_LoadMask", kind); }
// Minimal: reported only; no mask is loaded here.
void ChrMgr_ReleaseMasks() { StandIn_Report("ChrMgr_ReleaseMasks"); }
// Minimal: reported only.
void ChrMgr_ReleaseScene(int32_t kind) { StandIn_Report("ChrMgr_ReleaseScene", kind); }
// Minimal: reported only.
void ChrMgr_SetPartsVisible(int32_t seat, int32_t flag) { StandIn_Report("ChrMgr_SetPartsVisible", seat, flag); }
// Minimal: the stand-in's pair is there at once (or after the calls a test asked to wait).
int32_t ChrMgr_LoadSeatMotion(int32_t kind, int32_t seat, int32_t accessory, int32_t)
{
    StandIn_Report("ChrMgr_LoadSeatMotion", kind, accessory);
    if (g_chr.wait > 0) {
        --g_chr.wait;
        return 0;
    }
    return kind >= 0 && kind <= 6 && ValidSeat(seat) ? 1 : 0;
}
// Minimal: see ChrMgr_LoadSeatMotion.
void ChrMgr_SetSeatMotionStandInWait(int32_t calls) { g_chr.wait = calls; }
// Minimal: see ChrMgr_SetSceneStandIn.
const void* ChrMgr_GetSceneCamera(int32_t seat) { return ValidSeat(seat) ? g_chr.vbr : nullptr; }
// Minimal: see ChrMgr_SetSceneStandIn.
const void* ChrMgr_GetSceneCameraSub(int32_t seat) { return ValidSeat(seat) ? g_chr.vbd : nullptr; }
// Minimal: reported only.
void ChrMgr_ReleaseMotions() { StandIn_Report("ChrMgr_ReleaseMotions"); }
// Minimal: no motion table yet: every motion counts as loaded.
int32_t ChrMgr_LoadSceneMotion(int32_t motion, int32_t option, int32_t seat)
{
    StandIn_Report("ChrMgr_LoadSceneMotion", motion, seat * 256 + (option & 0xFF));
    return 1;
}
// Minimal: no avatars yet; reported only.
void ChrMgr_SetSeatCutIn(int32_t seat, int32_t flag)
{
    if (ValidSeat(seat)) {
        StandIn_Report("ChrMgr_SetSeatCutIn", seat, flag);
    }
}
// Minimal: reported only.
void ChrMgr_SetShotMode(int32_t flag) { StandIn_Report("ChrMgr_SetShotMode", flag); }
// Minimal: reported only.
void ChrMgr_SetSeatEffectOn(int32_t seat, int32_t flag)
{
    if (ValidSeat(seat)) {
        StandIn_Report("ChrMgr_SetSeatEffectOn", seat, flag);
    }
}
namespace {
// The expressions of the motions 3700-3799 by motion / 10: male, female.
struct MotionExpression {
    int32_t motion, male, female;
};
constexpr MotionExpression kMotionExpressions[] = {
    {3700, 0, 0}, {3710, 1, 1}, {3720, 2, 2},  {3730, 3, 4},   {3740, 5, 6},
    {3750, 7, 8}, {3760, 0, 0}, {3770, 9, 10}, {3780, 11, 12}, {3790, 13, 14},
};
constexpr int32_t kNoExpression = 15;
} // namespace

// Minimal: the table of the motions' expressions as the character manager will hold it.
int32_t ChrMgr_GetMotionExpression(int32_t motion, int32_t male)
{
    for (const MotionExpression& e : kMotionExpressions) {
        if (e.motion / 10 == motion / 10) {
            return male ? e.male : e.female;
        }
    }
    return kNoExpression;
}
// Minimal: no expression animations yet; reported only.
void ChrMgr_PlayExpression(int32_t seat, int32_t expression)
{
    if (ValidSeat(seat) && expression >= 0 && expression < kNoExpression) {
        StandIn_Report("ChrMgr_PlayExpression", seat, expression);
    }
}
