// sim_window.h -- the development build's window as the cabinet's controls: keys are the JVS
// switches, the coin slot and the card slot, the mouse is the touch panel
//
// The program hands every X event of its window to HostSim_WindowEvent (the application base's
// event tap). A key of the table below presses or releases its switch on JVS board 0, drops a coin
// into slot 1 or inserts and pulls the card; any other key does nothing. The left mouse button is
// a finger on the panel: its window pixel becomes the panel's steps (0..4095) through the
// calibration the program has loaded, so the touch lands where the pixel is drawn.
//
// The cabinet has the touch panel, the A and B buttons, SERVICE and TEST; it has no answer buttons
// (the answers are touched) and no START button of its own: a touch (or the card) starts a game at
// the attract, the A button decides and presses the buzzer.
#pragma once

#include <cstdint>
#include <string>

union _XEvent;

enum HostSimControl : int32_t {
    HOSTSIM_SWITCH, // held while the key is down
    HOSTSIM_COIN,   // one coin per press
    HOSTSIM_CARD,   // inserts the card, or pulls it when it is in
};

struct HostSimKey {
    uint32_t keysym;  // the X key symbol
    const char* name; // the key as the README's table names it
    HostSimControl control;
    bool system;      // a switch of the system byte; else of player 1's switch byte 0
    uint8_t bit;      // the switch's bit
    const char* what; // the cabinet's control
};

// Every key that does something, in the README's order; count in *n.
const HostSimKey* HostSim_WindowKeys(int* n);

// A key went down or up. Unknown keys do nothing.
void HostSim_WindowKey(uint32_t keysym, bool down);
// The left button at window pixel (x, y): down, moved while down, or up. A click quicker than a
// frame is a finger's quick tap: the panel reports it began, held and released, each once the
// driver has read the report before (HostSim_TouchPanelLiftOnceRead), so every screen sees it as a
// touch that began and was held.
void HostSim_WindowPointer(int x, int y, bool down);
// The program's frame ended (once a frame, on the thread that hands over the events).
void HostSim_WindowFrame();

// The program's calibration: a panel position in screen pixels (as the driver reports it) to the
// position the screens see. Null: none (the position as reported).
using HostSimCalibration = void (*)(float rx, float ry, float* x, float* y);
void HostSim_WindowSetCalibration(HostSimCalibration forward);
// The panel's steps of a window pixel of the 1024 x 768 screen (clamped into it): the steps the
// driver reports nearest the pixel's centre after the calibration.
void HostSim_PixelToPanel(int x, int y, int* stepX, int* stepY);

// The card the card key inserts and pulls, by its name among the simulated reader's cards
// (sim_icreader.h); false (the name kept) when it is no card name.
bool HostSim_WindowSetCard(const std::string& name);
std::string HostSim_WindowCard();

// Where the window stands on the X screen (its top left corner): it is moved there once it is
// first mapped, so that the cabinets of a store on one machine stand side by side. Unset: where
// the program put it.
void HostSim_WindowSetPlace(int x, int y);

// One X event of the program's window: key presses and releases, the left button and the
// pointer's motion, and its first mapping (the place above); other events are ignored.
void HostSim_WindowEvent(const union _XEvent* event);
