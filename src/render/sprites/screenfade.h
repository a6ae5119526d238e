// screenfade.h -- the screen fader: a black or white overlay on layer 64 whose opacity it
// animates, the picture's shake, and the switch effect of the quiz modes
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"

// Fade modes (the opacity drawn).
constexpr int32_t SCREENFADE_IDLE = 0;
constexpr int32_t SCREENFADE_IN = 1;      // 255 - level
constexpr int32_t SCREENFADE_OUT = 2;     // level
constexpr int32_t SCREENFADE_SOLID = 3;   // 255
constexpr int32_t SCREENFADE_CLEARED = 4; // nothing
constexpr int32_t SCREENFADE_HOLD = 5;    // the last opacity, for a few frames

class CScreenFade : public PnTask {
public:
    explicit CScreenFade(PnTask* parent);
    ~CScreenFade() override;
    void Update() override;
    void Draw() override;

    int32_t m_iEnabled = 1;
    float m_fLevel = 0;
    float m_fSpeed = 0;
    float m_fAlpha = 0;
    float m_fHold = 0;
    int32_t m_iMode = 0;
    int32_t m_iColour = 0; // 1 or 2 white, else black
    float m_fShake = 0;
    int32_t m_iFilterRequest = 0;
    int32_t m_iSwitching = 0;
    int32_t m_iHeartbeat = 0;
    float m_fHeartbeatTimer = 0;
    int32_t m_iSwitchArg = 0;
};

void ScreenFade_Create(PnTask* parent);
CScreenFade* ScreenFade_Get();
// Starts a fade (mode, colour, speed): level 0.
void ScreenFade_Start(int32_t mode, uint32_t colour, float speed);
// As ScreenFade_Start, the level continuing from the opacity on screen.
void ScreenFade_StartFromCurrent(int32_t mode, int32_t colour, float speed);
// Mode, colour and speed; the level stays.
void ScreenFade_Set(int32_t mode, int32_t colour, float speed);
// 0 while fading (modes 1 and 2 below 255); 1 otherwise and without the fader.
int32_t ScreenFade_IsDone();
void ScreenFade_Shake(int32_t amplitude);
// The switch effect; 0 without the fader, else 1 or the quiz event's answer with the heartbeat.
int32_t ScreenFade_StartSwitch(int32_t arg, int32_t withHeartbeat);
void ScreenFade_ClearSwitch();
int32_t ScreenFade_IsSwitching();
int32_t ScreenFade_GetSwitchArg();
void ScreenFade_StopHeartbeat();

// Every fade started goes to the fade hook first: the shared test kit's recorder listens there
// (testing/screenkit.h), the game sets none. The hook is part of this interface.
struct ScreenFadeCall {
    int32_t mode;
    uint32_t colour;
    float speed;
};
using ScreenFadeHook = void (*)(const ScreenFadeCall& call);
// Installs the hook (null: none); returns the previous one.
ScreenFadeHook ScreenFade_SetHook(ScreenFadeHook hook);
