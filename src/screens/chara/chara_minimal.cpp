// chara_minimal.cpp -- the least of the character and costume data
#include "screens/chara/chara.h"

namespace {
ChrSeatHook g_expression;
ChrSeatHook g_effect;
} // namespace

// Minimal: no costume data yet.
void CostumeData_Create() {}
// Minimal: see CostumeData_Create.
void CostumeData_Destroy() {}
// Minimal: no name-text record yet.
void NameTextPair_Create() {}
// Minimal: see NameTextPair_Create.
void NameTextPair_Destroy() {}
// Minimal: no character support object yet.
void ChrMgr_Init() {}
// Minimal: see ChrMgr_Init.
void ChrMgr_Finalize() {}

// Minimal: no seat mapping yet; every seat stays.
int32_t ChrMgr_ResolveSeat(int32_t seat) { return seat; }
// Minimal: no avatars yet.
void ChrMgr_SetSeatMatrix(int32_t, const jbMatrix*) {}
// Minimal: see ChrMgr_SetSeatMatrix.
const jbMatrix* ChrMgr_GetSeatBaseMatrix(int32_t) { return nullptr; }
// Minimal: see ChrMgr_SetSeatMatrix.
void ChrMgr_SetMotion(int32_t, void*, float, float) {}
// Minimal: see ChrMgr_SetSeatMatrix.
void ChrMgr_MarkSeatDrawn(int32_t) {}
// Minimal: see ChrMgr_SetSeatMatrix.
void ChrMgr_SetSeatDrawFlags(int32_t, int32_t) {}
// Minimal: see ChrMgr_SetSeatMatrix.
void ChrMgr_SetSeatMode(int32_t, int32_t) {}
// Minimal: no costume parts loaded yet.
void ChrMgr_SetDisplayMotion(int32_t, void*, float, float, int32_t) {}
// Minimal: see ChrMgr_SetDisplayMotion.
void ChrMgr_QueueDisplay(int32_t, int32_t, const jbMatrix*, int32_t, int32_t) {}
// Minimal: no seat has character data yet.
int32_t ChrMgr_GetCustomData(int32_t, uint8_t*) { return 0; }
// Minimal: no avatars yet; the call goes to the test hook only.
void ChrMgr_SetExpression(int32_t seat, int32_t set)
{
    if (g_expression != nullptr) {
        g_expression(seat, set);
    }
}
// Minimal: see ChrMgr_SetExpression.
void ChrEffect_Play(int32_t seat, int32_t effect)
{
    if (g_effect != nullptr) {
        g_effect(seat, effect);
    }
}
// Minimal: test hook.
void ChrMgr_SetExpressionHook(ChrSeatHook hook) { g_expression = hook; }
// Minimal: test hook.
void ChrEffect_SetPlayHook(ChrSeatHook hook) { g_effect = hook; }
