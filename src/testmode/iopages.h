// iopages.h -- the input and output test pages: the switches, buttons, card slot and touch panel
// shown live; the lamps, frame colours, card solenoid and coin blocker switched; the reader reset
#pragma once

#include "testmode/tcl_menu.h"

// Option texts of an input line ("OFF    ", "ON     ") and of an output line ("OFF     ", "ON      ").
extern const char* const kTclInputOptions[3];
extern const char* const kTclOutputOptions[3];

// A label followed by "ON" or "OFF" after the value it watches; never selectable.
class TCL_INPUT_ITEM : public TCL_ITEM {
public:
    TCL_INPUT_ITEM(const char* label, const int32_t* value) : TCL_ITEM(label), m_pValue(value) {}
    void Process(uint32_t) override {}
    const char* GetText() override;

    const char* const* m_ppOptions = kTclInputOptions;
    const int32_t* m_pValue;
    char m_szInputText[TCL_TEXT_SIZE] = {};
};

// "PRESS TEST AND SERVICE TO EXIT": closes its page when one of the two is pressed while the other
// is held (whichever comes first), read off the switch words every frame.
class TCL_EXIT_GUIDE_ITEM : public TCL_GUIDE_ITEM {
public:
    TCL_EXIT_GUIDE_ITEM();
    void Process(uint32_t flags) override;
    virtual int32_t IsCloseEnabled() { return m_iCloseEnabled; }
    virtual void SetCloseEnabled(int32_t on) { m_iCloseEnabled = on; }

    int32_t m_iCloseEnabled = 1;
};
// Whether TEST and SERVICE are together this frame, one of them newly pressed.
bool TestMode_IsTestAndServicePressed();

class TCL_INPUT_MENU : public TCL_MENU {
public:
    TCL_INPUT_MENU();
    void Process(uint32_t flags) override;
    void OnEnter() override;
    void OnExit() override;
    TCL_POS Draw(TCL_POS pos) override;

    TCL_TITLE_ITEM m_Title{"INPUT TEST"};
    TCL_ITEM m_Blank{" "};
    TCL_INPUT_ITEM m_TestLine{"TEST          ", &m_iTest};
    TCL_INPUT_ITEM m_ServiceLine{"SERVICE       ", &m_iService};
    TCL_INPUT_ITEM m_ALine{"A BUTTON      ", &m_iButtonA};
    TCL_INPUT_ITEM m_BLine{"B BUTTON      ", &m_iButtonB};
    TCL_INPUT_ITEM m_IcCardLine{"IC CARD       ", &m_iIcCard};
    TCL_INPUT_ITEM m_TouchLine{"TOUCH         ", &m_iTouch};
    TCL_ITEM m_Blank2{" "};
    TCL_EXIT_GUIDE_ITEM m_ExitGuide;
    int32_t m_iTest = 0;
    int32_t m_iService = 0;
    int32_t m_iButtonA = 0;
    int32_t m_iButtonB = 0;
    int32_t m_iIcCard = 0;
    int32_t m_iTouch = 0;

private:
    void Clear();
};

// The LIVE cabinet's: TEST and SERVICE only.
class TCL_INPUTLIVE_MENU : public TCL_MENU {
public:
    TCL_INPUTLIVE_MENU();
    void Process(uint32_t flags) override;
    void OnEnter() override;
    void OnExit() override;
    TCL_POS Draw(TCL_POS pos) override;

    TCL_TITLE_ITEM m_Title{"INPUT TEST"};
    TCL_ITEM m_Blank{" "};
    TCL_INPUT_ITEM m_TestLine{"TEST          ", &m_iTest};
    TCL_INPUT_ITEM m_ServiceLine{"SERVICE       ", &m_iService};
    TCL_ITEM m_Blank2{" "};
    TCL_EXIT_GUIDE_ITEM m_ExitGuide;
    int32_t m_iTest = 0;
    int32_t m_iService = 0;
};

// "IC CARD R/W RESET": YES restarts the reader's initialisation, the result is shown and the page
// closes itself 121 frames after it is known.
class TCL_ICCARD_RESET_MENU : public TCL_MENU {
public:
    static constexpr int32_t HOLD_FRAMES = 120;
    TCL_ICCARD_RESET_MENU();
    void Process(uint32_t flags) override;
    void OnEnter() override;
    TCL_POS Draw(TCL_POS pos) override;

    int32_t m_iResetting = 0;
    int32_t m_iHoldFrames = 0;
    TCL_TITLE_ITEM m_Title{"IC CARD R/W RESET"};
    TCL_GUIDE_ITEM m_Guide{"SELECT WITH SERVICE AND PRESS TEST", 0};
    TCL_LATCH_ITEM m_Yes{"YES (RESET)"};
    TCL_LINK_ITEM m_No{"NO (CANCEL)", nullptr};
};

class TCL_OUTPUT_MENU : public TCL_MENU {
public:
    static constexpr int32_t SOLENOID_LINE = 7; // the IC SOLENOID line's index in the list
    static constexpr int32_t COLOUR_OFF = 8;
    TCL_OUTPUT_MENU();
    void Process(uint32_t flags) override;
    void OnEnter() override;
    void OnExit() override;
    TCL_POS Draw(TCL_POS pos) override;

    uint8_t m_uALamp = 0;
    uint8_t m_uRed = 0;
    uint8_t m_uGreen = 0;
    uint8_t m_uBlue = 0;
    uint8_t m_uSolenoid = 0;
    uint8_t m_uCoinInhibit = 0;
    int32_t m_iLastALamp = 0;
    int32_t m_iColour = COLOUR_OFF;
    int32_t m_iLastColour = COLOUR_OFF;

    TCL_TITLE_ITEM m_Title{"OUTPUT TEST"};
    TCL_ITEM m_Blank{" "};
    TCL_TOGGLE_ITEM m_ALampLine{"A BUTTON LAMP         ", &m_uALamp, kTclOutputOptions};
    TCL_TOGGLE_ITEM m_RedLine{"LED FRAME LAMP RED    ", &m_uRed, kTclOutputOptions};
    TCL_TOGGLE_ITEM m_GreenLine{"LED FRAME LAMP GREEN  ", &m_uGreen, kTclOutputOptions};
    TCL_TOGGLE_ITEM m_BlueLine{"LED FRAME LAMP BLUE   ", &m_uBlue, kTclOutputOptions};
    TCL_GUIDE_ITEM m_SolenoidHead{"     IC SOLENOID ON/OFF", 0};
    TCL_TOGGLE_ITEM m_SolenoidLine{"IC SOLENOID           ", &m_uSolenoid, kTclOutputOptions};
    TCL_GUIDE_ITEM m_CoinHead{"     COIN INHIBIT ON/OFF", 0};
    TCL_TOGGLE_ITEM m_CoinLine{"COIN INHIBIT          ", &m_uCoinInhibit, kTclOutputOptions};
    TCL_ITEM m_Blank2{" "};
    TCL_ICCARD_RESET_MENU m_Reset;
    TCL_LINK_ITEM m_ResetLink{"IC CARD R/W RESET", &m_Reset};
    TCL_ITEM m_Blank3{" "};
    TCL_LINK_ITEM m_Exit{"EXIT                        ", nullptr};
    TCL_GUIDE_ITEM m_Guide{"SELECT WITH SERVICE AND PRESS TEST", 0};

private:
    void AllOff();
    void EnableReaderLines();
};
