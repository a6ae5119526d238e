// devharness.h -- the development build's harness around the cabinet's start-up (main.cpp): the
// simulated cabinet and its store, the window's controls, the frame step and barrier, the scripted
// players, the frame and picture figures. Its environment switches: docs/testing.md.
#pragma once

struct SwitchForm;

// The harness's environment switches, each of one form (host/switches.h).
enum HarnessSwitch {
    HARNESS_MASTER_PORT,
    HARNESS_CARD,
    HARNESS_WINDOW_PLACE,
    HARNESS_BOARD_MODEL,
    HARNESS_FRAME_STEP,
    HARNESS_FRAME_BARRIER_PORT,
    HARNESS_FRAME_AHEAD,
    HARNESS_SCRIPTED_PLAYER,
    HARNESS_SCRIPTED_MODE,
    HARNESS_SCRIPTED_CARD,
    HARNESS_SCRIPTED_NO_CHALLENGE,
    HARNESS_SCRIPTED_HANDICAP,
    HARNESS_SCRIPTED_PACT,
    HARNESS_FRAME_PHASES,
    HARNESS_LAYER_PHASES,
    HARNESS_PICTURE_KEEP,
    HARNESS_LOCAL_ADDRESS,
    HARNESS_SWITCHES
};
const SwitchForm& DevHarness_Switch(HarnessSwitch which);

// Before the GL driver loads: the software rasteriser's threads, unless the environment names them.
void DevHarness_BeforeDriver();

// After the signals are caught, before the application runs: the simulated cabinet (its card
// reader, touch panel and store on 127.0.0.1), the window's controls, the frame step and the
// store's frame barrier, the scripted player, the figures and the picture switches, and the frame
// watcher that steps them each frame.
void DevHarness_Start();

// After the run: the frame, memory and picture lines, the test mode's mark for the run command,
// and the simulated cabinet's devices and store ended.
void DevHarness_End();
