// am_dipsw.cpp -- DIP switches and output lines on the LPC bridge's GPIO registers
#include "platform/am_dipsw.h"

#include "platform/am_lib.h"
#include "platform/platform_io.h"

namespace {

struct DipswState {
    int init = 0;
    uint32_t useSel = 0;
    uint32_t useSel2 = 0;
    uint32_t ioSel2 = 0;
};

DipswState g_dipsw;

// Switch k+1 is on this line of bank 2, in switch order.
const int kSwitchLines[8] = {34, 35, 36, 39, 40, 41, 42, 43};

// Every port access is followed by a write to port 0x80 as an I/O delay.
uint32_t In(uint16_t offset)
{
    uint32_t v = PlatformIo_Get().inl(uint16_t(amLibContext.gpioBase + offset));
    PlatformIo_Get().outb(0, AM_IO_DELAY_PORT);
    return v;
}

void Out(uint16_t offset, uint32_t value)
{
    PlatformIo_Get().outl(value, uint16_t(amLibContext.gpioBase + offset));
    PlatformIo_Get().outb(0, AM_IO_DELAY_PORT);
}

struct SavedRegister {
    uint16_t offset;
    uint32_t mask;
    uint32_t DipswState::*saved;
};

const SavedRegister kSaved[] = {
    {AM_GPIO_USE_SEL, AM_DIPSW_OUTPUT_MASK, &DipswState::useSel},
    {AM_GPIO_USE_SEL2, AM_DIPSW_MASK, &DipswState::useSel2},
    {AM_GPIO_IO_SEL2, AM_DIPSW_MASK, &DipswState::ioSel2},
};

} // namespace

int amDipswInit()
{
    g_dipsw = DipswState();
    if (!amLibContext.init || amLibContext.gpioBase == 0) {
        return -1;
    }
    for (const SavedRegister& r : kSaved) {
        uint32_t v = In(r.offset);
        g_dipsw.*r.saved = v;
        Out(r.offset, v | r.mask);
    }
    g_dipsw.init = 1;
    return 0;
}

int amDipswExit()
{
    if (!g_dipsw.init) {
        return -1;
    }
    for (const SavedRegister& r : kSaved) {
        uint32_t v = In(r.offset);
        Out(r.offset, (v & ~r.mask) | (g_dipsw.*r.saved & r.mask));
    }
    g_dipsw = DipswState();
    return 0;
}

int amDipswGetData(uint8_t* data)
{
    if (data == nullptr) {
        return -2;
    }
    if (!g_dipsw.init) {
        return -1;
    }
    const uint32_t level = In(AM_GPIO_LEVEL2);
    uint8_t result = 0;
    for (int k = 0; k < 8; ++k) {
        if (!(level & (1u << (kSwitchLines[k] - 32)))) {
            result |= uint8_t(1u << k);
        }
    }
    *data = result;
    return 0;
}

int amDipswSetOutput(uint32_t flags)
{
    if (!g_dipsw.init) {
        return -1;
    }
    uint32_t level = In(AM_GPIO_LEVEL);
    const uint32_t lines[2] = {1u << 19, 1u << 20};
    for (int i = 0; i < 2; ++i) {
        level = (flags & (1u << i)) ? (level & ~lines[i]) : (level | lines[i]);
    }
    Out(AM_GPIO_LEVEL, level);
    return 0;
}
