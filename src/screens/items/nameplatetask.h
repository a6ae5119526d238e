// nameplatetask.h -- CNamePlateTask: the name-plate overlay, a task keeping the own player's main
// plate and the four seat plates (kind 8) on screen above whatever screen runs, at the positions
// and priorities the screens set
//
//   NamePlateTask_Create(root);                          // the game root; NamePlateTask_Delete() at its end
//   NamePlateTask_CreateMain(); NamePlateTask_ShowMain(122, 596, 1, 5000);   // a screen
//   NamePlateTask_CloseAll(); NamePlateTask_Release();
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "screens/screentask.h"

class CNamePlateV2;
class CPlayerData;

constexpr int32_t NAMEPLATETASK_SEATS = 4;

class CNamePlateTask : public CScreenTask<CNamePlateTask> {
public:
    explicit CNamePlateTask(PnTask* parent);
    ~CNamePlateTask() override;
    void Update() override;
    void Draw() override;

    void CreateMain();
    void CreatePlates();
    void Release();
    void ShowMain(float x, float y, int32_t open, int32_t priority);
    void ShowPlate(float x, float y, int32_t seat, int32_t open, int32_t priority);
    void SetMainPos(float x, float y);
    void SetPlatePos(float x, float y, int32_t seat);
    void CloseAll();

    CNamePlateV2* m_pMain = nullptr;
    int32_t m_iMainPriority = 5000;
    float m_vMainPos[4] = {};
    CNamePlateV2* m_pPlates[NAMEPLATETASK_SEATS] = {};
    int32_t m_iPlatePriority[NAMEPLATETASK_SEATS] = {5000, 5000, 5000, 5000};
    float m_vPlatePos[NAMEPLATETASK_SEATS][4] = {};
};

CNamePlateTask* NamePlateTask_Get();
void NamePlateTask_Create(PnTask* parent);
void NamePlateTask_Delete();
void NamePlateTask_CreateMain();
void NamePlateTask_CreatePlates();
void NamePlateTask_Release();
void NamePlateTask_ShowMain(float x, float y, int32_t open, int32_t priority);
void NamePlateTask_ShowPlate(float x, float y, int32_t seat, int32_t open, int32_t priority);
void NamePlateTask_SetMainPos(float x, float y);
void NamePlateTask_SetPlatePos(float x, float y, int32_t seat);
void NamePlateTask_CloseAll();
// The game flow's names: the main plate made and shown.
inline void NamePlateTask_CreateOwnPlate() { NamePlateTask_CreateMain(); }
inline void NamePlateTask_SetOwnPlate(float x, float y, int32_t open, int32_t priority)
{
    NamePlateTask_ShowMain(x, y, open, priority);
}
// The own player's card was read again: an existing main plate is rebuilt from the record.
void NamePlate_ApplyOwn(CPlayerData* record);
