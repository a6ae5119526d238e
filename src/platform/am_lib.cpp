// am_lib.cpp -- the platform library's context: I/O privilege, the LPC bridge's bases, base board
#include "platform/am_lib.h"

#include <cstdio>
#include <cstring>

#include "host/sysroot.h"
#include "platform/bc.h"
#include "platform/internal/am_diag.h"
#include "platform/platform_io.h"

extern "C" {
amLibContextData amLibContext;
}

namespace {
AmDiag g_diag;
constexpr const char* kLpcBridge = "/proc/bus/pci/00/1f.0";

// Reads the bridge's 256-byte configuration space; a short file counts as unreadable.
void ReadPci()
{
    std::string path = SysRoot_Path(kLpcBridge);
    FILE* fp = fopen(path.c_str(), "rb");
    if (fp == nullptr) {
        amDiagPrint(g_diag, 1, "amLibInit: cannot open %s", kLpcBridge);
        return;
    }
    uint16_t config[128] = {};
    size_t n = fread(config, sizeof(uint16_t), 128, fp);
    fclose(fp);
    if (n != 128) {
        amDiagPrint(g_diag, 1, "amLibInit: cannot open %s", kLpcBridge);
        return;
    }
    amLibContext.pciRead = 1;
    amLibContext.gpioBase = uint16_t(config[0x58 / 2] & ~1u);
    amLibContext.pmBase = uint16_t(config[0x40 / 2] & ~1u);
}
} // namespace

int amLibInit(const amLibOptions* options)
{
    memset(&amLibContext, 0, sizeof(amLibContext));
    amLibContext.init = 1;
    const int readPci = options ? options->readPci : 1;
    const int openBaseBoard = options ? options->openBaseBoard : 1;
    if (PlatformIo_Get().iopl(3) != 0) {
        amDiagPrint(g_diag, 1, "amLibInit: iopl ng.");
        return -1;
    }
    if (readPci) {
        ReadPci();
    }
    if (openBaseBoard) {
        if (bcLibInit()) {
            amLibContext.bcOpen = 1;
        } else {
            amDiagPrint(g_diag, 1, "amLibInit: bcLibInit ng.");
        }
    }
    return 0;
}

int amLibExit()
{
    if (amLibContext.bcOpen) {
        bcLibExit();
    }
    PlatformIo_Get().iopl(0);
    memset(&amLibContext, 0, sizeof(amLibContext));
    return 0;
}

int amLibHasBaseBoard() { return (amLibContext.init && amLibContext.bcOpen) ? 1 : 0; }
