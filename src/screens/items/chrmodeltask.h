// chrmodeltask.h -- CChrModelTask: the two players of a league VS as their characters in the
// two-player versus scene (the own player and the rival, each a model and a track on layer 49)
//
//   ChrModelTask_Create(vsManager);        // the versus intro of a league match; dies with it
//   ChrModelTask_SetElementValue(10);      // the intro's start (20: its outro)
//   ChrModelTask_Delete();
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "screens/screentask.h"

class CAnimTrack;
class CModelObj;

constexpr int32_t CHRMODEL_SEATS = 2;
constexpr int32_t CHRMODEL_DRAW_LAYER = 49;
constexpr int32_t CHRMODEL_BACK_LAYER = 6; // shown on both tracks
// A scene that never loads (no character manager, a file the cabinet never gets) would keep the
// task loading for good: after this many frames it stops asking and shows what it has.
constexpr float CHRMODEL_LOAD_LIMIT_FRAMES = 3600.0f;

class CChrModelTask : public CScreenTask<CChrModelTask> {
public:
    explicit CChrModelTask(PnTask* parent);
    ~CChrModelTask() override;
    void Update() override;
    void Draw() override;
    void Draw2() override;

    // 1 when the tracks are built (or the loads were given up), 0 while a load runs.
    int32_t Build();
    void SetElementValue(int32_t value);

    // The character layers of a track for a character number (sex × 5 + type; below 5 a boy):
    // track 0 layers 1 and 11 (a girl 2 and 12), track 1 layers 3 and 13 (a girl 4 and 14).
    static int32_t FirstCharaLayer(int32_t track, int32_t charaNo);

    CModelObj* m_apModel[CHRMODEL_SEATS] = {};
    CAnimTrack* m_apTrack[CHRMODEL_SEATS] = {};
    int32_t m_iBuilt = 0;
    int32_t m_aiFirstLayer[CHRMODEL_SEATS] = {1, 3};
    float m_fLoadFrames = 0.0f;
};

CChrModelTask* ChrModelTask_Get();
void ChrModelTask_Create(PnTask* parent);
void ChrModelTask_Delete();
void ChrModelTask_SetElementValue(int32_t value);
