// testmode.h -- the test mode as the rest of the program reaches it: the mode controller's two
// creators, the switch words the service pages read and the hidden-option flags
//
// A cabinet started with "-t" enters mode 5 (player terminal) or 6 (LIVE) from the boot screen;
// the task builds the menus in its second frame, runs them on TEST and SERVICE every frame and
// raises the program's quit flag once the operator leaves the root page through EXIT.
#pragma once

#include <cstdint>

// Mode 5: the player terminal's test mode; mode 6: the LIVE cabinet's.
void TestMode_CreateDaredazuv();
void TestMode_CreateLive();

// Switch words, held now / pressed this frame: TEST of the I/O board 0x80, of the system switches
// 0x01; SERVICE of the I/O board (player 1) 0x10000, of the system switches 0x02. 0 while the
// platform is not up.
constexpr uint32_t TESTMODE_SW_TEST = 0x81;
constexpr uint32_t TESTMODE_SW_SERVICE = 0x10002;
uint32_t TestMode_GetSwitches();
uint32_t TestMode_GetPressedSwitches();

// The hidden options of the player terminal's and of the LIVE cabinet's root page: unlocked once
// service pages were entered more than TESTMENU_HIDDEN_ENTRIES times without SERVICE pressed on
// the root page in between; unlocked for the rest of the test mode.
constexpr int32_t TESTMENU_HIDDEN_ENTRIES = 10;
int32_t TestMenu_IsHiddenSettingsUnlocked();
int32_t TestMenu_IsMainHiddenSettingsUnlocked();
// A service page counts its entry for the player terminal's pair, the LIVE pair, or both.
void TestMenu_CountHiddenEntry();
void TestMenu_CountMainHiddenEntry();
