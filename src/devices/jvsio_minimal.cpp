// jvsio_minimal.cpp -- the least of the JVS output object: platform bring-up, tear-down, TEST switch
#include "devices/jvsio.h"

#include "app/appmain.h"
#include "framework/platform/vqplatform.h"

namespace {
constexpr uint8_t kTestSwitch = 0x80; // system switch byte of an I/O board
bool g_bExists = false;
} // namespace

// Minimal: no output bytes to keep yet; only whether the object exists.
void JvsIo_Create() { g_bExists = true; }

// Minimal: the platform's stages run synchronously here, so there is nothing to wait for.
void JvsIo_WaitPlatformReady()
{
    VqPlatformInit();
    if (VqPlatformGetInitStage() == 2 && App_IsPlatformUp()) {
        VqPlatformSetupDevices();
    }
    if (VqPlatformGetInitStage() == 3) {
        App_SetIoEnabled(1);
    }
}

// Minimal: sends the (empty) outputs once more while I/O is up and closes the platform devices.
void JvsIo_Destroy()
{
    if (!g_bExists) {
        return;
    }
    if (App_IsIoEnabled()) {
        VqPlatformSendOutputs();
    }
    VqPlatformFinish();
    g_bExists = false;
}

// Minimal: no lamp, blocker or solenoid outputs yet.
void JvsIo_SendOutputs() {}
// Minimal: no coin-blocker work yet.
void JvsIo_Update() {}

// Minimal: the TEST bit of the I/O boards' system switches.
int32_t JvsIo_IsTestSwitch()
{
    const VqPlatformState* s = VqPlatformGetState();
    for (int i = 0; i < VQPLATFORM_IO_NODES; ++i) {
        if (s->nodes[i].node != 0 && (s->nodes[i].system.current & kTestSwitch) != 0) {
            return 1;
        }
    }
    return 0;
}
