// testmode.h -- the test-mode tasks as the mode controller creates them
#pragma once

// Mode 5: the player terminal's test mode; mode 6: the LIVE cabinet's.
void TestMode_CreateDaredazuv();
void TestMode_CreateLive();
