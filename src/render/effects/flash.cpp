// flash.cpp -- the screen flash's resident task
#include "render/effects/flash.h"

namespace {
// Keeps one flash task reachable through a global pointer, filled once by creation and cleared by
// the task's own destructor.
CFlash* g_flash = nullptr;
}

CFlash::CFlash(PnTask* parent) : PnTask(parent) {}

CFlash::~CFlash()
{
    if (g_flash == this) {
        g_flash = nullptr;
    }
}

void Flash_Create(PnTask* parent)
{
    if (g_flash == nullptr) {
        g_flash = new CFlash(parent);
    }
}

CFlash* Flash_Get() { return g_flash; }
