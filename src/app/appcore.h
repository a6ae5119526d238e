// appcore.h -- the game core's process-wide services the configuration code calls: platform-up
// flag, system information, quit request, mode requests, frame delta
//
// These are the least of each service until the program entry, the system-information record,
// the application object, the mode controller and the frame timer are built; each function of
// appcore_minimal.cpp is marked as such, and the test hooks here go with them.
#pragma once

#include <cstdint>

// ---- program entry ----
int32_t App_IsPlatformUp();
void App_SetPlatformUp(int32_t up);

// ---- system-information record ----
void SysInfo_Create();
void SysInfo_Destroy();
void SysInfo_ParseArgs(int argc, char** argv);
int32_t SysInfo_IsTestStart();
// 1 LIVE, 2 DAREDAZUV, 0 without a record.
int32_t SysInfo_GetMachineRole();
int32_t SysInfo_GetVersion();
const char* SysInfo_GetMainBoardId();
const char* SysInfo_GetPlaceId();
const char* SysInfo_GetShopName();
const char* SysInfo_GetRegion0();
void SysInfo_SetPlaceId(const char* text);
void SysInfo_SetShopName(const char* text);
void SysInfo_SetRegion0(const char* text);

// ---- application object ----
class MyApp {
public:
    // Sets the application's quit flag.
    static void OnSignal(int signal);
    static int32_t IsQuitRequested();
    static void ClearQuit();
};

// ---- mode controller ----
// Requests (mode, sub-mode); a later request in the same frame replaces an earlier one.
void ModeControl_ReqMode(int32_t mode, int32_t subMode);
int32_t ModeControl_IsChangeRequested();
// The pending request; 0 when none.
int32_t ModeControl_GetPendingRequest(int32_t* mode, int32_t* subMode);
void ModeControl_ClearRequest();

// ---- frame timer ----
// Frames elapsed since the previous frame (1.0 at 60 Hz).
float FrameTimer_GetFrameDelta();
void FrameTimer_SetFrameDelta(float delta);
