// lamp.h -- the cabinet's LED frame lamp and A-button lamp: numbered blink patterns, short colour
// events and, between them, the colour the current mode shows
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"

// Colour indexes: 0 red, 1 green, 2 blue, 3 red+green, 4 red+blue, 5 green+blue, 6 all; 7 none.
constexpr int16_t LAMP_COLOUR_NONE = 7;

class CLampCtrl : public PnTask {
public:
    explicit CLampCtrl(PnTask* parent);
    ~CLampCtrl() override;
    void Update() override;
    // One step of 1/60 s.
    void Step();

    int32_t m_iColourLit = 0;
    int32_t m_iButtonLamp = 0;
    int16_t m_sColour = LAMP_COLOUR_NONE;
    int32_t m_iStep = 0;
    int32_t m_iActive = 0;
    int16_t m_sPattern = 0;
    float m_fEventSeconds = 0.0f;
    float m_fFraction = 0.0f;
};

// Creates the controller under the parent (1), or 0 when there is one. The mode controller calls
// it through its table of service tasks, which takes no result.
int32_t Lamp_CreateTask(PnTask* parent);
CLampCtrl* Lamp_Get();
void Lamp_SetPattern(int16_t pattern);
// Type 0..6 lights colour index type for the seconds given; the seconds are stored in any case.
void Lamp_SetEvent(int32_t type, float seconds);
void Lamp_SetSelectColor(int32_t colour);
void Lamp_Reset();
void Lamp_ButtonLampOff();
