// trainingsub.h -- the training tabs (CV2TrainingSub): training, player data, costume and title,
// the switching between the quiz loop and the three side screens, and the pair frame
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "render/sprites/spritegroup.h"
#include "render/sprites/toucharea.h"

enum TrainingTab : int32_t { TRTAB_TRAINING = 0, TRTAB_GRADE = 1, TRTAB_COSTUME = 2, TRTAB_TITLE = 3, TRTAB_COUNT };
constexpr int32_t TRTAB_LOCKED = 16;

class CV2TrainingSub : public PnTask {
public:
    explicit CV2TrainingSub(PnTask* parent);
    ~CV2TrainingSub() override;
    void Phase1Pre() override;
    void Update() override;
    void Draw() override;

    CTouchArea m_Touch[3];  // "training/training", "matching/matching", "matching/matching2"
    CSpriteGroup m_Sprites; // layout row 120
    int32_t m_aFlags[TRTAB_COUNT] = {1, 0, 0, 0};
    int32_t m_iNoTabs = 0;
    int32_t m_iEnabled = 0;
    int32_t m_iEnabledOnce = 0;
    int32_t m_iState = 0;

private:
    int32_t Hit();
};

CV2TrainingSub* TrainingSub_Create(PnTask* parent);
CV2TrainingSub* TrainingSub_Get();
void TrainingSub_EnableTabs();
void TrainingSub_HideTabs();
void TrainingSub_SelectTab(int32_t training, int32_t grade, int32_t costume, int32_t title);
// The scene locks the tabs at its time-up.
void TrainingSub_Lock();
int32_t TrainingSub_GetButtonHit();
int32_t TrainingSub_GetTabHit();
int32_t TrainingSub_GetRankHit();
int32_t TrainingSub_GetPageHit();
