// modecontrol.h -- the mode controller: the first top-level task, owner of the resident service
// tasks and of exactly one mode task (boot screen, login, attract, game, error screen, test modes)
//
// The controller is the mechanism; the program gives it its tables when it creates it (the mode
// creators, the service tasks, the layer cameras: program/registry.cpp), so the floors above
// register nothing here and the services include nothing of them.
//
// A switch takes two frames: the first kills the mode task (swept at the end of that frame) and
// releases the screen banks, the second creates the new mode task in phase 1, before the
// controller's children are walked, so it runs from phase 1 of that frame.
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"

enum {
    MODE_BOOT = 0,
    MODE_LOGIN = 1,
    MODE_ATTRACT = 2,
    MODE_GAME = 3,
    MODE_ERROR = 4,
    MODE_TEST_DAREDAZUV = 5,
    MODE_TEST_LIVE = 6,
    MODE_COUNT = 7,
};

using ModeCreateFn = void (*)();

// A resident service task: its name (reported to AppTrace before it is made) and its creator.
struct ModeServiceTask {
    const char* name;
    void (*create)(PnTask* parent);
};

// What the program hands the controller.
struct ModeControlTables {
    const ModeCreateFn* modes;       // MODE_COUNT creators; mode 0 is the boot screen
    const ModeServiceTask* services; // created in this order under the controller
    int32_t serviceCount;
    int32_t (*layerCamera)(int32_t layer); // the camera of draw layer 0-65, -1 for none
};

class CModeControl : public PnTask {
public:
    // Becomes the controller ModeControl_Get returns; modeTable holds MODE_COUNT creators.
    CModeControl(PnTaskSystem* system, const ModeCreateFn* modeTable);
    // Clears the global, kills every descendant and forgets the mode task.
    ~CModeControl() override;

    // Phase 1, before the children: the TEST switch, then the switch in progress.
    void Phase1Pre() override;
    // Phase 3, after the children: the shifted clock and the game's debug overlay.
    void DrawPost() override;
    // Phase 4, before the children: frame counter.
    void Draw2() override;
    virtual void RequestMode(int32_t mode, int32_t subMode);

    int32_t m_iMode = 0;
    int32_t m_iReqMode = 0;
    int32_t m_iPrevMode = 0;
    int32_t m_iSubMode = 0;
    int32_t m_iReqSubMode = 0;
    int32_t m_iPrevSubMode = 0;
    int32_t m_iChangeRequest = 0;
    int32_t m_iFrameCount = 0;
    const ModeCreateFn* m_pModeTable = nullptr;
    PnTask* m_pModeTask = nullptr;
};

// The mode-0 task: shows the shader compilation progress, then chooses the first real mode.
class CBootTask : public PnTask {
public:
    explicit CBootTask(PnTask* parent) : PnTask(parent) {}
    void Update() override;

    int32_t m_iWord = 0;
    int32_t m_iState = 0;
};

// Creates the controller under the system with its layer cameras, its service tasks and the boot
// screen.
CModeControl* ModeControl_Create(PnTaskSystem* system, const ModeControlTables& tables);
void ModeControl_Destroy();
CModeControl* ModeControl_Get();
// 1 once the TEST switch outside the test modes raised the quit (also after the controller's end,
// until the next one is created): whoever starts the program starts it again with "-t".
int32_t ModeControl_IsTestQuit();
// The current mode; 0 without a controller.
int32_t ModeControl_GetMode();
int32_t ModeControl_GetPrevMode();
int32_t ModeControl_GetSubMode();
int32_t ModeControl_GetPrevSubMode();
int32_t ModeControl_GetFrameCount();
// Requests a switch; a later request in the same frame replaces an earlier one. A mode outside
// 0-6 is refused (logged, nothing changes).
void ModeControl_ReqMode(int32_t mode, int32_t subMode);
void ModeControl_SetModeTask(PnTask* task);
int32_t ModeControl_IsChangeRequested();
// Gives every draw layer its camera.
void ModeControl_InitLayerCameras(int32_t (*layerCamera)(int32_t layer));

// The mode-0 creator.
void BootTask_Create();
// Does nothing (the controller and the data-bank queue call it with an id).
void EmptyHook(int32_t id);
