// touchpanel.h -- the touch-panel manager: one per-frame state of the panel and the A and B
// buttons that every screen queries, with calibration and AUTO PLAY
#pragma once

#include <cstdint>

#include "app/links.h" // TouchRect, TOUCHPANEL_RECT_END
#include "framework/task/pntask.h"
#include "render/sprites/sprite.h"
#include "render/sprites/toucharea.h"

constexpr int32_t TOUCH_MODE_PANEL = 0;
constexpr int32_t TOUCH_MODE_NONE = 1;
constexpr int32_t TOUCH_MODE_AUTO = 4;
constexpr int32_t TOUCH_B_STUCK_FRAMES = 10800;
constexpr int32_t TOUCH_B_MAX_FRAMES = 216000;
constexpr int32_t TOUCH_EFFECT_SPRITES = 4; // each ring: touch waves, "Bravo" icons
constexpr int32_t TOUCH_EFFECT_LAYER = 64;
constexpr int32_t TOUCH_EFFECT_PRIORITY = 3800;

struct CTouchState {
    int32_t side = 0;
    int32_t device = -1; // the serial device slot this state set up, -1 for none
    int32_t port = 1;
    int32_t mode = TOUCH_MODE_NONE;
    float current[4] = {};
    int32_t setupFailed = 0;
    int32_t began = 0;
    int32_t previousDeviceBegan = 0;
    int32_t held = 0;
    int32_t released = 0;
    float beganPos[4] = {};
    float heldPos[4] = {};
    float releasedPos[4] = {};
    float autoElapsed = 0.0f;
    float autoSpeed = 1.0f;
    float autoRate = 1.0f;
    int32_t bHeldFrames = 0;
    int32_t autoIndex = 0;
};

class CTouchPanelMgr : public PnTask {
public:
    explicit CTouchPanelMgr(PnTask* parent);
    ~CTouchPanelMgr() override;
    // Button counting.
    void UpdatePost() override;
    // The touch wave where a touch began, and the icons.
    void Draw() override;

    CTouchState* m_pStates[1] = {};
    int32_t m_iSelected = 0;
    int32_t m_iEffects = 0;
    int32_t m_iWaveSuppressed = 0;
    TouchAreaArchive m_Archive; // the hit testers' groups
    CSprite m_Waves[TOUCH_EFFECT_SPRITES];
    int32_t m_iWaveIndex = 0;
    CSprite m_Bravos[TOUCH_EFFECT_SPRITES];
    int32_t m_iBravoIndex = 0;
};

// Creates the manager under the parent (1) or 0 when there is one; sets the panel up on a
// DAREDAZUV cabinet with the platform up.
int32_t TouchPanel_CreateTask(PnTask* parent);
int32_t TouchPanel_Destroy();
CTouchPanelMgr* TouchPanel_Get();

void TouchPanel_SelectState(int32_t index);
int32_t TouchPanel_IsTouching();
int32_t TouchPanel_IsTouchHeld();
int32_t TouchPanel_IsReleased();
// Positions are x, y, z, w. GetPos: where the touch began (began flag); GetRect: the held point
// (held flag); GetReleasePos: the release point (released flag).
int32_t TouchPanel_GetPos(float out[4]);
int32_t TouchPanel_GetRect(float out[4]);
int32_t TouchPanel_GetReleasePos(float out[4]);
void TouchPanel_GetCurrentPos(float out[4]);
// 1 when a touch began strictly inside.
int32_t TouchPanel_IsInRect(const TouchRect& rect);
int32_t TouchPanel_IsInRectXY(float x0, float y0, float x1, float y1);
// Index of the first rectangle (up to count or the terminator) holding the began point; a hit
// suppresses the touch wave. -1 for none.
int32_t TouchPanel_HitTestRects(const TouchRect* rects, int32_t count);

int32_t TouchPanel_IsTrigger();
int32_t TouchPanel_IsHeldA();
int32_t TouchPanel_IsReleasedA();
float TouchPanel_GetPressA();
int32_t TouchPanel_IsTriggerB();
// The cabinet switch (the attract's name): the B switch newly pressed, as TouchPanel_IsTriggerB.
inline int32_t TouchPanel_IsSwitchTrigger() { return TouchPanel_IsTriggerB(); }
int32_t TouchPanel_IsHold();
int32_t TouchPanel_GetMode();
// 1: no working panel.
int32_t TouchPanel_GetInitStatus();
void TouchPanel_Lock();
void TouchPanel_Release(int32_t playSound);
// Effects on: the wave and icon sprites are set up from the common bank, hidden.
void TouchPanel_InitEffects();
// Hides the touch waves that are showing.
void TouchPanel_StopTouchWave();
void TouchPanel_DisableEffects();
// A "Bravo" icon (kind clamped to clips 0..3) where the last touch began; no wave this frame.
void TouchPanel_ShowBravo(int32_t kind);
// Whether the wave is suppressed this frame.
int32_t TouchPanel_IsWaveSuppressed();

// Maps a panel position through the operator's calibration (a centre of 0, 0: unchanged).
void TouchPanel_Calibrate(const uint16_t calibration[10], float rx, float ry, float* x, float* y);
// While on, positions are reported as the panel gives them, the stored calibration left aside
// (the calibration page samples raw points while the old calibration stays stored).
void TouchPanel_SetRawMode(int32_t raw);

// The touch-area archive "../../data/touchpanel/touchpanel.tpc", loaded at creation through the
// loader the program installs (the reader sits above the devices); without one it stays empty.
constexpr char TOUCHPANEL_AREA_FILE[] = "../../data/touchpanel/touchpanel.tpc";
void TouchPanel_SetAreaLoader(int32_t (*load)(TouchAreaArchive* archive, const char* path));
using TouchPanelAreaLoader = int32_t (*)(TouchAreaArchive* archive, const char* path);
TouchPanelAreaLoader TouchPanel_GetAreaLoader();
// The group of that name, or null (also without a manager).
TouchAreaGroup* TouchPanel_FindAreaGroup(const char* name);
// Group index 0..count-1, else null.
TouchAreaGroup* TouchPanel_GetAreaGroup(int32_t index);
int32_t TouchPanel_GetAreaGroupCount();
TouchAreaArchive* TouchPanel_GetAreaArchive();

// A fresh touch state (the panel set up again as at creation), selected index 0, effects off,
// the archive loaded again; the load's result (0 without a manager or loader).
int32_t TouchSerial_Init();

// Test hooks: a touch as if the panel reported it (began and held at x, y; 0 clears it), with or
// without a manager; the init status answered without a manager.
void TouchPanel_SetTouch(int32_t touching, float x, float y);
void TouchPanel_SetInitStatus(int32_t status);
