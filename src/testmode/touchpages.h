// touchpages.h -- TOUCH PANEL ADJUSTMENT: the five-point calibration, the input test and the
// reset of the calibration to none
#pragma once

#include "testmode/tcl_menu.h"

// The five targets the operator touches in turn (screen pixels): centre, top left, top right,
// bottom right, bottom left.
struct TouchTarget {
    float x, y;
};
// Target k is shown while m_iCount is k, so this order is also the order of the samples and of the
// stored calibration.
extern const TouchTarget kTouchTargets[5];

// Collects the five points and hands them to the settings only when TEST is pressed after the last
// one. Until then an abort leaves the stored calibration as it was.
class TCL_TOUCH_ADJUST_MENU : public TCL_MENU {
public:
    static constexpr int32_t SAMPLES = 5;
    TCL_TOUCH_ADJUST_MENU();
    void Process(uint32_t flags) override;
    void OnEnter() override;
    void OnExit() override;
    TCL_POS Draw(TCL_POS pos) override;

    TCL_TITLE_ITEM m_Title{"TOUCH PANEL ADJUSTMENT"};
    TCL_GUIDE_ITEM m_Guide{"", 0};
    // The index of the next sample, from 0 to SAMPLES; at SAMPLES the set is complete.
    int32_t m_iCount = 0;
    // Raw panel points as x and y, in the order of the targets.
    float m_Samples[SAMPLES][2] = {};
    float m_Saved[SAMPLES][2] = {};
    // The switches as they were in the previous frame, to tell a new press from a held one.
    int32_t m_iPrevTest = 0;
    int32_t m_iPrevService = 0;
    // Set once both switches have been seen released; no abort is taken before that.
    int32_t m_iArmed = 0;

private:
    // Hides the file's own Close helper and also ends raw mode, so this page's code should call
    // this one.
    void Close();
};

class TCL_TOUCH_INPUT_MENU : public TCL_MENU {
public:
    TCL_TOUCH_INPUT_MENU();
    void Process(uint32_t flags) override;
    TCL_POS Draw(TCL_POS pos) override;

    TCL_TITLE_ITEM m_Title{"TOUCH PANEL INPUT TEST"};
    TCL_GUIDE_ITEM m_Guide{"PRESS TEST TO EXIT", 0};
};

// Has no question of its own: opening it clears the calibration, so link to it only from a
// confirmation.
class TCL_TOUCH_DEFAULT_EXEC_MENU : public TCL_MENU {
public:
    TCL_TOUCH_DEFAULT_EXEC_MENU();
    void Process(uint32_t flags) override;
    void OnEnter() override;
    TCL_POS Draw(TCL_POS pos) override;

    TCL_TITLE_ITEM m_Title{""};
    TCL_GUIDE_ITEM m_Guide{"PRESS TEST TO EXIT", 0};
};

class TCL_TOUCH_DEFAULT_MENU : public TCL_MENU {
public:
    TCL_TOUCH_DEFAULT_MENU();
    void Process(uint32_t flags) override;
    void OnEnter() override;

    TCL_TITLE_ITEM m_Title{"TOUCH PANEL ADJUSTMENT"};
    TCL_ITEM m_Text{"DEFAULT SETTING"};
    TCL_ITEM m_Blank{" "};
    TCL_TOUCH_DEFAULT_EXEC_MENU m_Exec;
    TCL_LINK_ITEM m_Yes{"YES (RESET)", &m_Exec};
    // Without a target, deciding this item closes the page and nothing is reset.
    TCL_LINK_ITEM m_No{"NO (CANCEL)", nullptr};
    TCL_GUIDE_ITEM m_Guide{"SELECT WITH SERVICE AND PRESS TEST", 0};
};

class TCL_TOUCH_MENU : public TCL_MENU {
public:
    explicit TCL_TOUCH_MENU(const char* title);

    TCL_TITLE_ITEM m_Title;
    TCL_ITEM m_Blank{" "};
    // The three pages are members and the links below hold their addresses, so this menu must live
    // as long as any of them is open.
    TCL_TOUCH_ADJUST_MENU m_Adjust;
    TCL_TOUCH_INPUT_MENU m_InputTest;
    TCL_TOUCH_DEFAULT_MENU m_Default;
    TCL_LINK_ITEM m_AdjustLink{"TOUCH PANEL ADJUSTMENT ", &m_Adjust};
    TCL_LINK_ITEM m_InputLink{"TOUCH PANEL INPUT TEST ", &m_InputTest};
    TCL_LINK_ITEM m_DefaultLink{"DEFAULT　SETTING       ", &m_Default};
    TCL_ITEM m_Blank2{" "};
    TCL_LINK_ITEM m_Exit{"EXIT                   ", nullptr};
    TCL_GUIDE_ITEM m_Guide{"SELECT WITH SERVICE AND PRESS TEST", 0};
};
