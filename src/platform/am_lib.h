// am_lib.h -- the platform library's context (amLib): I/O privilege, chipset bases, base board
#pragma once

#include <cstdint>

// Exported data object, zero until amLibInit.
struct amLibContextData {
    int32_t init;      // 1 once amLibInit has started
    int32_t pciRead;   // 1 when the LPC bridge's configuration space was read
    uint16_t gpioBase; // word at 0x58 of the bridge's configuration space, bit 0 cleared
    uint16_t pmBase;   // word at 0x40, bit 0 cleared
    int32_t bcOpen;    // 1 when the base-board library opened its device
};
static_assert(sizeof(amLibContextData) == 16);

extern "C" amLibContextData amLibContext;

// Argument of amLibInit; a null pointer means both flags 1.
struct amLibOptions {
    int32_t ignored;
    int32_t readPci;
    int32_t openBaseBoard;
};

int amLibInit(const amLibOptions* options);
int amLibExit();
int amLibHasBaseBoard();
