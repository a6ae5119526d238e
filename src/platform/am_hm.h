// am_hm.h -- the main board's hardware monitor through the hwmon driver's sysfs files (amHm)
//
//   channel  file (under /sys/bus/i2c/devices/0-002e/)   result
//   0-4      in0_input .. in4_input                       volts (millivolts / 1000)
//   5-8      fan1_input .. fan4_input                     revolutions per minute
//   9-11     temp1_input .. temp3_input                   degrees Celsius (millidegrees / 1000)
#pragma once

#include <cstdint>

constexpr const char* AM_HM_DIRECTORY = "/sys/bus/i2c/devices/0-002e";

int amHmInit();
void amHmExit();
int amHmGetVoltage(int channel, float* volts);
int amHmGetFan(int channel, int32_t* rpm);
int amHmGetTemperature(int channel, float* celsius);
// Reads the first line of a file (a system path) as one decimal integer; 0 or -3.
int amHmReadValue(const char* path, int32_t* value);
