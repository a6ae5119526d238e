// calendar.h -- game dates and times in Japan time, weekdays, and the 47 prefectures
//
// Dates are yyyymmdd and times hhmmss. All follow the clock as the test menu may shift it, and the
// game day begins at 07:00: before that the game date is still the previous calendar day.
#pragma once

#include <cstdint>

namespace WzMisc {

int32_t GetUintDate();
int32_t GetUintDay(); // the same value, for today's-quiz and event code
int32_t GetUintTime();
// 0 Sunday .. 6 Saturday; month and day are not validated.
int32_t GetDayOfWeek(int32_t yyyymmdd);

constexpr int32_t kPrefCount = 47;
// Prefectures are numbered 1..47 in the order of their Japanese readings.
const char* GetPrefName(int32_t no); // "" outside 1..47
int32_t FindPref(const char* name);  // exact name; 0 when none
int32_t ParsePref(const char* text); // a decimal number 1..47, else 0
int32_t GetPrefArea(int32_t no);     // 1 north-east .. 8 south-west
int32_t GetPrefSide(int32_t no);     // 1 east, 2 west
int32_t GetPrefRegion(int32_t no);   // 1..10

} // namespace WzMisc
