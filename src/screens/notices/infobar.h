// infobar.h -- CInfobar, the information bar: one short delivered message of infobar35.ini at a time,
// scrolling right to left during the training sequences, standing still elsewhere. Not a task: the
// owner screen holds it, calls Update and Draw every frame and starts and stops it.
//
//   CInfobar m_Infobar;                 // reads the file, asks for "v2_infobar"
//   m_Infobar.SetCommand(INFOBAR_START); ... m_Infobar.Update(); m_Infobar.Draw(61);
#pragma once

#include <cstdint>

#include "render/sprites/sprite.h"
#include "screens/screentask.h"

constexpr int32_t INFOBAR_MESSAGES = 16;
constexpr int32_t INFOBAR_TEXT_BYTES = 128;
enum InfobarCommand : int32_t { INFOBAR_NONE = 0, INFOBAR_START = 1, INFOBAR_STOP = 2 };
// The bar's phases (m_Phase): opening, shown, its text scrolling, scrolled out, closing.
enum InfobarPhase : int32_t {
    INFOBAR_PHASE_OPEN = 0,
    INFOBAR_PHASE_SHOW = 1,
    INFOBAR_PHASE_SCROLL = 2,
    INFOBAR_PHASE_SCROLLED = 3,
    INFOBAR_PHASE_CLOSE = 4,
};

class CInfobar : public CPhaseRunner<CInfobar> {
public:
    CInfobar();
    ~CInfobar();
    CInfobar(const CInfobar&) = delete;
    CInfobar& operator=(const CInfobar&) = delete;

    // The messages of the file that apply today to this player and sequence kind, of one type.
    void Load(const char* path);
    void SetCommand(int32_t command) { m_iCommand = command; }
    // One frame; 0 while the bank is not loaded.
    int32_t Update();
    void Draw(int32_t layer);

    CSprite m_Back, m_Bar;
    int32_t m_iLayoutBuilt = 0;
    int32_t m_iCommand = INFOBAR_NONE;
    float m_fPos[3] = {};
    int32_t m_iRunning = 0;
    float m_fScroll = 512.0f;
    int32_t m_iCount = 0, m_iCurrent = 0;
    int32_t m_aType[INFOBAR_MESSAGES] = {};
    char m_aText[INFOBAR_MESSAGES][INFOBAR_TEXT_BYTES] = {};

private:
    void BuildLayout();
    void NextMessage();
    // The phases' steps, in the order of their table.
    void Scroll();
    void ScrolledOut();
    static const ScreenPhase<CInfobar> kPhases[5];
};

// The two training sequences, in which the bar scrolls.
bool Infobar_IsTraining();
