// am_dipsw.h -- the main board's eight DIP switches and two output lines (amDipsw)
//
// Both are GPIO lines of the chipset's LPC bridge, reached by port I/O at amLibContext.gpioBase.
#pragma once

#include <cstdint>

// GPIO registers (offsets from the GPIO base, 32-bit ports).
constexpr uint16_t AM_GPIO_USE_SEL = 0x00;
constexpr uint16_t AM_GPIO_LEVEL = 0x0C;
constexpr uint16_t AM_GPIO_USE_SEL2 = 0x30;
constexpr uint16_t AM_GPIO_IO_SEL2 = 0x34;
constexpr uint16_t AM_GPIO_LEVEL2 = 0x38;
// Switches 1-8 are lines 34, 35, 36, 39, 40, 41, 42, 43 (bank 2); outputs lines 19 and 20.
constexpr uint32_t AM_DIPSW_MASK = 0xF9C;
constexpr uint32_t AM_DIPSW_OUTPUT_MASK = 0x180000;
constexpr uint16_t AM_IO_DELAY_PORT = 0x80;

int amDipswInit();
int amDipswExit();
int amDipswGetData(uint8_t* data);
int amDipswSetOutput(uint32_t flags);
