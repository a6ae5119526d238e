// am_hm.cpp -- hardware-monitor readings from the hwmon driver's sysfs files
#include "platform/am_hm.h"

#include <cstdio>
#include <string>

#include "host/sysroot.h"

namespace {

struct Channels {
    int first, last;
    const char* name; // file name pattern, numbered from 1 for fans and temperatures
    int numberBase;
};

const Channels kVoltage = {0, 4, "in%d_input", 0};
const Channels kFan = {5, 8, "fan%d_input", 1};
const Channels kTemperature = {9, 11, "temp%d_input", 1};

int ReadChannel(const Channels& c, int channel, int32_t* value)
{
    if (channel < c.first || channel > c.last) {
        return -2;
    }
    char file[32];
    snprintf(file, sizeof(file), c.name, channel - c.first + c.numberBase);
    std::string path = std::string(AM_HM_DIRECTORY) + "/" + file;
    return amHmReadValue(path.c_str(), value);
}

} // namespace

int amHmInit() { return 0; }
void amHmExit() {}

int amHmReadValue(const char* path, int32_t* value)
{
    FILE* fp = fopen(SysRoot_Path(path).c_str(), "r");
    if (fp == nullptr) {
        return -3;
    }
    char line[64];
    int v = 0;
    bool ok = fgets(line, sizeof(line), fp) != nullptr && sscanf(line, "%d", &v) == 1;
    fclose(fp);
    if (!ok) {
        return -3;
    }
    *value = v;
    return 0;
}

int amHmGetVoltage(int channel, float* volts)
{
    int32_t v = 0;
    int rc = volts ? ReadChannel(kVoltage, channel, &v) : -2;
    if (rc == 0) {
        *volts = float(v) / 1000.0f;
    }
    return rc;
}

int amHmGetFan(int channel, int32_t* rpm)
{
    int32_t v = 0;
    int rc = rpm ? ReadChannel(kFan, channel, &v) : -2;
    if (rc == 0) {
        *rpm = v;
    }
    return rc;
}

int amHmGetTemperature(int channel, float* celsius)
{
    int32_t v = 0;
    int rc = celsius ? ReadChannel(kTemperature, channel, &v) : -2;
    if (rc == 0) {
        *celsius = float(v) / 1000.0f;
    }
    return rc;
}
