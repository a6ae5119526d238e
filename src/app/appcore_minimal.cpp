// appcore_minimal.cpp -- least versions of the game core's process-wide services (see appcore.h)
#include "app/appcore.h"

#include <cstring>

#include "framework/platform/vqplatform.h"

namespace {

int32_t g_platformUp = 0;

struct SystemInfo {
    int32_t testStart;
    int32_t machineRole;
    int32_t version;
    char mainBoardId[17];
    char placeId[64];
    char shopName[64];
    char region0[64];
};
SystemInfo* g_sysInfo = nullptr;

int32_t g_quit = 0;
int32_t g_modeRequested = 0;
int32_t g_mode = 0;
int32_t g_subMode = 0;
float g_frameDelta = 1.0f;

template <size_t N>
void CopyText(char (&field)[N], const char* text)
{
    strncpy(field, text ? text : "", N);
    field[N - 1] = '\0';
}

const char* Text(const char* field) { return g_sysInfo ? field : ""; }

} // namespace

// Minimal: the flag main sets before the platform start-up.
int32_t App_IsPlatformUp() { return g_platformUp; }
// Minimal: stands for main's assignment.
void App_SetPlatformUp(int32_t up) { g_platformUp = up; }

// Minimal: role and main board id from the platform's board record, version 350.
void SysInfo_Create()
{
    if (g_sysInfo) {
        return;
    }
    g_sysInfo = new SystemInfo{};
    const VqPlatformState* s = VqPlatformGetState();
    g_sysInfo->machineRole = s->board.boardModel == 1 ? 1 : 2;
    g_sysInfo->version = 350;
    memcpy(g_sysInfo->mainBoardId, s->board.serial, 16);
    g_sysInfo->mainBoardId[16] = '\0';
}
// Minimal:
void SysInfo_Destroy()
{
    delete g_sysInfo;
    g_sysInfo = nullptr;
}
// Minimal: "-t" among the arguments that begin with '-' sets the test start.
void SysInfo_ParseArgs(int argc, char** argv)
{
    if (!g_sysInfo) {
        return;
    }
    g_sysInfo->testStart = 0;
    for (int i = 1; i < argc; ++i) {
        if (argv[i][0] == '-' && strcmp(argv[i], "-t") == 0) {
            g_sysInfo->testStart = 1;
        }
    }
}
// Minimal:
int32_t SysInfo_IsTestStart() { return g_sysInfo ? g_sysInfo->testStart : 0; }
// Minimal:
int32_t SysInfo_GetMachineRole() { return g_sysInfo ? g_sysInfo->machineRole : 0; }
// Minimal:
int32_t SysInfo_GetVersion() { return g_sysInfo ? g_sysInfo->version : 0; }
// Minimal:
const char* SysInfo_GetMainBoardId() { return Text(g_sysInfo ? g_sysInfo->mainBoardId : nullptr); }
// Minimal:
const char* SysInfo_GetPlaceId() { return Text(g_sysInfo ? g_sysInfo->placeId : nullptr); }
// Minimal:
const char* SysInfo_GetShopName() { return Text(g_sysInfo ? g_sysInfo->shopName : nullptr); }
// Minimal:
const char* SysInfo_GetRegion0() { return Text(g_sysInfo ? g_sysInfo->region0 : nullptr); }
// Minimal:
void SysInfo_SetPlaceId(const char* text)
{
    if (g_sysInfo) {
        CopyText(g_sysInfo->placeId, text);
    }
}
// Minimal:
void SysInfo_SetShopName(const char* text)
{
    if (g_sysInfo) {
        CopyText(g_sysInfo->shopName, text);
    }
}
// Minimal:
void SysInfo_SetRegion0(const char* text)
{
    if (g_sysInfo) {
        CopyText(g_sysInfo->region0, text);
    }
}

// Minimal: the application's quit flag.
void MyApp::OnSignal(int) { g_quit = 1; }
// Minimal:
int32_t MyApp::IsQuitRequested() { return g_quit; }
// Minimal:
void MyApp::ClearQuit() { g_quit = 0; }

// Minimal: the request is only kept.
void ModeControl_ReqMode(int32_t mode, int32_t subMode)
{
    g_modeRequested = 1;
    g_mode = mode;
    g_subMode = subMode;
}
// Minimal:
int32_t ModeControl_IsChangeRequested() { return g_modeRequested; }
// Minimal:
int32_t ModeControl_GetPendingRequest(int32_t* mode, int32_t* subMode)
{
    if (mode) {
        *mode = g_mode;
    }
    if (subMode) {
        *subMode = g_subMode;
    }
    return g_modeRequested;
}
// Minimal:
void ModeControl_ClearRequest() { g_modeRequested = g_mode = g_subMode = 0; }

// Minimal: a fixed step until the frame timer measures frames.
float FrameTimer_GetFrameDelta() { return g_frameDelta; }
// Minimal:
void FrameTimer_SetFrameDelta(float delta) { g_frameDelta = delta; }
