// vqtime.h -- the framework's two microsecond clock channels on the time of day
//
// Channel 0 is the application clock (started by the application's start-up), channel 1 the
// system clock (started by VqSystemInit). A time value is now minus the channel's start, in
// ticks of 1/1,000,000 s; it follows the wall clock, so a clock set back before the start gives
// a negative value. Conversions are unsigned 64-bit: multiply, then divide, truncating.
#pragma once

#include <cstdint>

constexpr int VQTIME_CH_APP = 0;
constexpr int VQTIME_CH_SYS = 1;

// 1, or 0 for a channel other than 0 and 1.
int VqTimeInit(int ch);
int VqAppTimeInit(int unused = 0);
int VqSysTimeInit();
// Restart a channel; another channel logs "invalid ch" (the NoLog form stays silent).
void VqTimeReset(int ch);
void VqTimeResetNoLog(int ch);
void VqAppTimeReset();
void VqSysTimeReset();

// Now minus the channel's start; 0 for another channel.
int64_t VqTimeGet(int ch);
int64_t VqAppTimeGet();
int64_t VqGetTimeMicro();
// Ticks per second; 1 for another channel.
uint64_t VqTimeGetFreq(int ch);
uint64_t VqAppTimeGetFreq();
uint64_t VqSysTimeGetFreq();
// b - a, wrapping.
int64_t VqTimeDiff(int64_t a, int64_t b);
void VqTimeFinish();

uint64_t VqTimeMicroToTicks(int ch, uint64_t v);
uint64_t VqTimeMilliToTicks(int ch, uint64_t v);
uint64_t VqTimeTicksToMicro(int ch, uint64_t v);
uint64_t VqTimeTicksToMilli(int ch, uint64_t v);
uint64_t VqAppMicroToTicks(uint64_t v);
uint64_t VqAppMilliToTicks(uint64_t v);
uint64_t VqAppTicksToMicro(uint64_t v);
uint64_t VqTimeToMilli(uint64_t v); // channel 0 ticks to milliseconds
uint64_t VqSysMicroToTicks(uint64_t v);
uint64_t VqSysMilliToTicks(uint64_t v);
uint64_t VqSysTicksToMicro(uint64_t v);
uint64_t VqSysTicksToMilli(uint64_t v);
