// chara_minimal.cpp -- the least of the character and costume data
#include "screens/chara/chara.h"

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
