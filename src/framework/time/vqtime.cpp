// vqtime.cpp -- the framework's two microsecond clock channels on the time of day
#include "framework/time/vqtime.h"

#include "host/clock.h"
#include "host/log/vqlog.h"

namespace {

constexpr uint64_t kMicroFreq = 1000000;

struct Channel {
    int64_t start;
    uint64_t freq;
};
Channel g_ch[2] = {{0, 0}, {0, 0}};

bool Valid(int ch) { return ch == VQTIME_CH_APP || ch == VQTIME_CH_SYS; }

// Unsigned 64-bit v * mul / div; a channel never initialised has no frequency to divide by.
uint64_t Scale(uint64_t v, uint64_t mul, uint64_t div) { return div == 0 ? 0 : v * mul / div; }

} // namespace

int VqTimeInit(int ch)
{
    if (!Valid(ch)) {
        return 0;
    }
    g_ch[ch].freq = kMicroFreq;
    g_ch[ch].start = Clock_NowMicro();
    return 1;
}

int VqAppTimeInit(int) { return VqTimeInit(VQTIME_CH_APP); }
int VqSysTimeInit() { return VqTimeInit(VQTIME_CH_SYS); }

void VqTimeReset(int ch)
{
    if (!Valid(ch)) {
        VqLogWarning("invalid ch");
    }
    VqTimeResetNoLog(ch);
}

void VqTimeResetNoLog(int ch)
{
    if (Valid(ch)) {
        g_ch[ch].start = Clock_NowMicro();
    }
}

void VqAppTimeReset() { VqTimeResetNoLog(VQTIME_CH_APP); }
void VqSysTimeReset() { VqTimeResetNoLog(VQTIME_CH_SYS); }

int64_t VqTimeGet(int ch) { return Valid(ch) ? VqTimeDiff(g_ch[ch].start, Clock_NowMicro()) : 0; }

int64_t VqAppTimeGet() { return VqTimeGet(VQTIME_CH_APP); }
int64_t VqGetTimeMicro() { return VqTimeGet(VQTIME_CH_SYS); }

uint64_t VqTimeGetFreq(int ch) { return Valid(ch) ? g_ch[ch].freq : 1; }
uint64_t VqAppTimeGetFreq() { return VqTimeGetFreq(VQTIME_CH_APP); }
uint64_t VqSysTimeGetFreq() { return VqTimeGetFreq(VQTIME_CH_SYS); }

int64_t VqTimeDiff(int64_t a, int64_t b) { return int64_t(uint64_t(b) - uint64_t(a)); }

void VqTimeFinish() {}

uint64_t VqTimeMicroToTicks(int ch, uint64_t v) { return Scale(v, VqTimeGetFreq(ch), 1000000); }
uint64_t VqTimeMilliToTicks(int ch, uint64_t v) { return Scale(v, VqTimeGetFreq(ch), 1000); }
uint64_t VqTimeTicksToMicro(int ch, uint64_t v) { return Scale(v, 1000000, VqTimeGetFreq(ch)); }
uint64_t VqTimeTicksToMilli(int ch, uint64_t v) { return Scale(v, 1000, VqTimeGetFreq(ch)); }

uint64_t VqAppMicroToTicks(uint64_t v) { return VqTimeMicroToTicks(VQTIME_CH_APP, v); }
uint64_t VqAppMilliToTicks(uint64_t v) { return VqTimeMilliToTicks(VQTIME_CH_APP, v); }
uint64_t VqAppTicksToMicro(uint64_t v) { return VqTimeTicksToMicro(VQTIME_CH_APP, v); }
uint64_t VqTimeToMilli(uint64_t v) { return VqTimeTicksToMilli(VQTIME_CH_APP, v); }
uint64_t VqSysMicroToTicks(uint64_t v) { return VqTimeMicroToTicks(VQTIME_CH_SYS, v); }
uint64_t VqSysMilliToTicks(uint64_t v) { return VqTimeMilliToTicks(VQTIME_CH_SYS, v); }
uint64_t VqSysTicksToMicro(uint64_t v) { return VqTimeTicksToMicro(VQTIME_CH_SYS, v); }
uint64_t VqSysTicksToMilli(uint64_t v) { return VqTimeTicksToMilli(VQTIME_CH_SYS, v); }
