// charaflow_minimal.cpp -- the least of character select, the seats' avatars and effects, the character trunk
#include "screens/chara/charaflow.h"

// Minimal: nothing of its own yet.
void ChrSelect_Create(PnTask*, int32_t) {}
// Minimal: nothing of its own yet.
void ChrMgr_ClearAll() {}
// Minimal: nothing of its own yet.
void ChrMgr_Create(PnTask*) {}
// Minimal: nothing of its own yet.
void ChrMgr_Pause() {}
// Minimal: nothing of its own yet.
void ChrMgr_Resume() {}
// Minimal: nothing of its own yet.
void ChrEffect_Create(PnTask*) {}
// Minimal: nothing of its own yet.
void ChrEffect_Delete() {}
// Minimal: nothing of its own yet.
void ChrTrunkMgr_Create(PnTask*, int32_t) {}
// Minimal: nothing of its own yet.
void ChrTrunkMgr_Delete() {}
// Minimal: nothing of its own yet.
void ChrTrunk_Pause() {}
// Minimal: nothing of its own yet.
void ChrTrunk_Resume() {}
// Minimal: nothing of its own yet.
void CostumeData_Init() {}
// Minimal: nothing of its own yet.
void ChrTexture_RequestRefresh() {}

// Minimal: no costume data yet.
const char* Costume_GetVersionText() { return nullptr; }
