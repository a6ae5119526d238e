// chara.h -- costume data, the name-text pair record and the character support object
#pragma once

void CostumeData_Create();
void CostumeData_Destroy();
void NameTextPair_Create();
void NameTextPair_Destroy();
// The character lighting and camera support object.
void ChrMgr_Init();
void ChrMgr_Finalize();
