// chara_minimal.cpp -- the least of the character and costume data
#include "screens/chara/chara.h"

#include "app/sysinfo.h"
#include "screens/chara/chrscene.h"
#include "screens/chara/chrtoon.h"
#include "screens/ingame/standins.h"

namespace {
ChrSeatHook g_expression;
ChrSeatHook g_effect;
} // namespace

// Minimal: no name-text record yet.
void NameTextPair_Create() {}
// Minimal: see NameTextPair_Create.
void NameTextPair_Destroy() {}
// Minimal: the toon renderer without its shader programs and render targets: the seats' outline
// values and the preload flag (none when the program started in test mode).
void ChrMgr_Init()
{
    if (!SysInfo_IsTestStart()) {
        ChrToon_Create();
    }
}
// Minimal: see ChrMgr_Init.
void ChrMgr_Finalize() { ChrToon_Destroy(); }

// Minimal: no avatars yet; the call goes to the test hook only.
void ChrMgr_SetExpression(int32_t seat, int32_t set)
{
    if (g_expression != nullptr) {
        g_expression(seat, set);
    }
}
// Minimal: see ChrMgr_SetExpression; also reported (screens/ingame/standins.h).
void ChrEffect_Play(int32_t seat, int32_t effect)
{
    StandIn_Report("ChrEffect_Play", seat, effect);
    if (g_effect != nullptr) {
        g_effect(seat, effect);
    }
}
// Minimal: test hook.
void ChrMgr_SetExpressionHook(ChrSeatHook hook) { g_expression = hook; }
// Minimal: test hook.
void ChrEffect_SetPlayHook(ChrSeatHook hook) { g_effect = hook; }

namespace {
int32_t g_seatMode2[4];
ChrSeatHook g_voice;
} // namespace

// Minimal: the word is kept for the callers.
void ChrMgr_SetSeatMode2(int32_t seat, int32_t mode)
{
    if (seat >= 0 && seat < 4) {
        g_seatMode2[seat] = mode;
    }
}
// Minimal: see ChrMgr_SetSeatMode2.
int32_t ChrMgr_GetSeatMode2(int32_t seat) { return seat >= 0 && seat < 4 ? g_seatMode2[seat] : 0; }
// Minimal: no voices of the characters yet; the hook hears the request.
void ChrVoice_PlaySeat(int32_t seat, int32_t voice)
{
    if (g_voice != nullptr) {
        g_voice(seat, voice);
    }
}
// Minimal: test hook.
void ChrVoice_SetPlayHook(void (*hook)(int32_t seat, int32_t voice)) { g_voice = hook; }

namespace {
int32_t g_memberMode;
} // namespace

// Minimal: no avatars yet; the rectangles are recorded (their first corner).
void ChrMgr_SetTouchExclusion(const float rects[8])
{
    if (rects != nullptr) {
        StandIn_Report("ChrMgr_SetTouchExclusion", int32_t(rects[0]), int32_t(rects[1]), int32_t(rects[2]));
    }
}
// Minimal: the word is kept for the callers.
void ChrMgr_SetMemberMode(int32_t value) { g_memberMode = value; }
// Minimal: see ChrMgr_SetMemberMode.
int32_t ChrMgr_GetMemberMode() { return g_memberMode; }
