// hwinit.h -- the HARDWARE DEVICE INITIALIZE screen of a DAREDAZUV cabinet's login
//
// The network-service login creates it as its own child while it checks the hardware and waits
// until it has gone. It shows whether the touch panel and the IC-card reader/writer came up,
// waiting for the reader to end its initialisation.
#pragma once

#include <cstdint>

#include "app/phasetimer.h"
#include "framework/task/pntask.h"

class CHwInitTask : public PnTask {
public:
    explicit CHwInitTask(PnTask* parent);
    ~CHwInitTask() override;
    void Update() override;
    void Draw() override;

    int32_t m_iCardError = 0;   // 1: the reader's initialisation did not end ready
    int32_t m_iTouchStatus = 0; // the panel's status at creation; 0 working
    CPhaseTimer m_Phase;        // phases 0..4
};

// Creates the screen under the parent unless one exists or the cabinet is the LIVE one.
void HwInit_Create(PnTask* parent);
// 1 when no screen exists (never made, or deleted by the task sweep).
int32_t HwInit_IsDone();
void HwInit_Kill();
// The screen, or null.
CHwInitTask* HwInit_Get();
