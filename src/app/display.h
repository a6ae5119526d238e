// display.h -- the display-mode table: screen, display (window) and movie sizes per mode row
//
// main selects one row at start-up (1 on the LIVE cabinet, 11 on a player terminal); everything
// that sizes itself to the output reads the current row through these functions. The render
// size follows the smallest screen width selected so far and never grows.
#pragma once

#include <cstdint>

constexpr int32_t DISPLAY_MODE_COUNT = 30;
constexpr int32_t DISPLAY_MODE_LIVE = 1;    // 640x480
constexpr int32_t DISPLAY_MODE_CLIENT = 11; // 1024x768

// Arguments ignored; clears the changed flag and updates the render size. Returns 0.
int32_t Display_Init(int32_t argc, char** argv);
// Makes the row current (setting the changed flag when it differs). A row outside the table
// is refused with a log line and changes nothing.
void Display_SetMode(int32_t row);
int32_t Display_GetMode();
void Display_GetScreenSize(int32_t* width, int32_t* height);
void Display_GetSize(int32_t* width, int32_t* height);
void Display_GetMovieSize(int32_t* width, int32_t* height);
// The screen size of any row; 0x0 (and a log line) for a row outside the table.
void Display_GetScreenSizeOf(int32_t* width, int32_t* height, int32_t row);
void Display_GetRenderSize(uint32_t* first, uint32_t* second);
// The size the game's layouts are authored for: always 1024x768.
void Display_GetBaseSize(int32_t* width, int32_t* height);
// The changed flag, cleared by reading it.
int32_t Display_TakeModeChanged();

// Tests: back to the state at load (row 11, flag clear, render size 768x768).
void Display_Reset();
