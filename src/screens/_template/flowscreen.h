// flowscreen.h -- the second screen to copy: one the game flow creates by a call, that runs a
// skippable notice and a choice of two plates hit-tested through its touch-area group, and ends
// on a done flag the flow polls before it reads the choice and deletes the screen
//
//   FlowScreen_Create(flowTask);                            // the flow's step that shows it
//   if (FlowScreen_IsDone()) { choice = FlowScreen_GetChoice(); FlowScreen_Delete(); }  // each frame
//
// The notice shows the skip bar until it is touched or 5 s have passed; the choice fades in the
// operation guide and waits 10 s at most for a touch on a plate; the decided plate is shown for
// half a second. See docs/architecture.md, "Anatomy of a screen".
#pragma once

#include <cstdint>

#include "graphicscore/jbmatrix.h"
#include "render/sprites/sprite.h"
#include "render/sprites/toucharea.h"
#include "screens/screentask.h"

constexpr int32_t FLOWSCREEN_NO_CHOICE = -1;
constexpr int32_t FLOWSCREEN_CHOICES = 2;

enum FlowScreenPhase {
    FLOWSCREEN_PHASE_LOAD,    // waits for the bank
    FLOWSCREEN_PHASE_NOTICE,  // the notice, with the skip bar
    FLOWSCREEN_PHASE_CHOOSE,  // waits for a touch on a plate, or the time-out
    FLOWSCREEN_PHASE_DECIDED, // shows the choice
    FLOWSCREEN_PHASE_DONE,    // done: waits for the flow to delete it
};

// Its phase (m_Phase) is one of FLOWSCREEN_PHASE_*, a row of kPhases; its done flag (m_iDone) is
// what the flow polls.
class CFlowScreen : public CScreenTask<CFlowScreen> {
public:
    explicit CFlowScreen(PnTask* parent);
    ~CFlowScreen() override;
    void Update() override;
    void Draw() override;

    int32_t m_iChoice = FLOWSCREEN_NO_CHOICE;
    CTouchArea m_Touch;                    // group "template/flowscreen"
    CSprite m_Plates[FLOWSCREEN_CHOICES];  // made once the bank is loaded
    jbMatrix m_Places[FLOWSCREEN_CHOICES]; // where each plate stands

private:
    void Load();
    void Notice();
    void CloseNotice();
    void SetupPlates();
    void Choose();
    void CloseChoice();
    void Done();
    static const ScreenPhase<CFlowScreen> kPhases[];
};

// Creates the screen under the parent unless one exists: 1 created, 0 one exists.
int32_t FlowScreen_Create(PnTask* parent);
// 1 once the screen has ended, and when there is none; else 0.
int32_t FlowScreen_IsDone();
// The plate chosen (0 or 1), or FLOWSCREEN_NO_CHOICE (the time-out ran out, or no screen).
int32_t FlowScreen_GetChoice();
// Kills the screen and forgets it; nothing without one.
void FlowScreen_Delete();
// The screen, or null.
CFlowScreen* FlowScreen_Get();
