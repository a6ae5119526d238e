// charaflow.h -- character select, the seats' avatars and effects, the character trunk, as the game flow drives them
#pragma once

#include <cstdint>

class PnTask;

// The character select (chrselect.h): the sex of its record at creation.
int32_t ChrSelect_Create(PnTask* parent, int32_t mode);
// The seat's record (colours above 31 set to the sex's default); the avatar is rebuilt by
// ChrMgr_SetCharacter.
void ChrMgr_SetCustomData(int32_t seat, const void* data);
// The manager's end: the seats cleared, the task killed; 0 without a manager.
int32_t ChrMgr_ClearAll();
// The manager under the parent; 0 when one exists.
int32_t ChrMgr_Create(PnTask* parent);
// ChrMgr_Suspend; ChrMgr_Resume runs the manager again.
void ChrMgr_Pause();
void ChrMgr_Resume();
// The effect task under the parent (1), 0 when it exists; its end (1), 0 without one.
int32_t ChrEffect_Create(PnTask* parent);
int32_t ChrEffect_Delete();
// The character trunk displays (chrtrunk.h).
void ChrTrunkMgr_Create(PnTask* parent, int32_t two);
void ChrTrunkMgr_Delete();
void ChrTrunk_Pause();
void ChrTrunk_Resume();
// The own player's name tag printed again (ChrEffect_ShowPlayerName).
void ChrTexture_RequestRefresh();
