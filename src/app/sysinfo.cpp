// sysinfo.cpp -- the system-information record
#include "app/sysinfo.h"

#include <cstdio>
#include <cstring>

#include "framework/platform/vqplatform.h"
#include "platform/am_misc.h"

namespace {

constexpr int32_t kVersion = 350;

CSystemInfo* g_pInfo = nullptr;

// strncpy into the field, then the last byte forced to NUL: at most size - 1 characters remain.
void CopyText(char* field, size_t size, const char* text)
{
    strncpy(field, text != nullptr ? text : "", size);
    field[size - 1] = '\0';
}

template <size_t N>
const char* Text(char (CSystemInfo::*field)[N])
{
    return g_pInfo != nullptr ? (g_pInfo->*field) : nullptr;
}

template <size_t N>
void SetText(char (CSystemInfo::*field)[N], const char* text)
{
    if (g_pInfo != nullptr) {
        CopyText(g_pInfo->*field, N, text);
    }
}

const char* RegionName(int i) { return g_pInfo != nullptr ? g_pInfo->regionName[i] : nullptr; }

void SetRegionName(int i, const char* text)
{
    if (g_pInfo != nullptr) {
        CopyText(g_pInfo->regionName[i], sizeof g_pInfo->regionName[i], text);
    }
}

} // namespace

void SysInfo_Create()
{
    if (g_pInfo != nullptr) {
        return;
    }
    CSystemInfo* info = new CSystemInfo;
    memset(info, 0, sizeof *info);
    const VqPlatformState* state = VqPlatformGetState();
    info->boardModel = state->board.boardModel;
    // Only model 1 is the store's server; every other model, 0 for an unreadable record included,
    // is a player terminal.
    info->machineRole = info->boardModel == 1 ? MACHINE_ROLE_LIVE : MACHINE_ROLE_DAREDAZUV;
    CopyText(info->mainBoardId, sizeof info->mainBoardId, state->board.serial);
    char shortSerial[12] = {};
    if (amMiscGetShortSerial(info->mainBoardId, shortSerial) == 0) {
        CopyText(info->machineId, sizeof info->machineId, shortSerial);
    }
    char baseText[18] = {};
    if (amMiscGetBaseBoardText(baseText) == 0) {
        CopyText(info->baseBoardId, sizeof info->baseBoardId, baseText);
    }
    info->buildFlag = 0;
    info->version = kVersion;
    info->version2 = kVersion;
    info->version10 = kVersion * 10;
    snprintf(info->versionText, sizeof info->versionText, "%1.2f", double(kVersion) / 100.0);
    snprintf(info->versionTextLong, sizeof info->versionTextLong, "%1.3f", double(info->version10) / 1000.0);
    g_pInfo = info;
}

void SysInfo_ParseArgs(int argc, char** argv)
{
    if (g_pInfo == nullptr) {
        return;
    }
    g_pInfo->testStart = 0;
    for (int i = 0; i < argc; ++i) {
        if (argv[i] != nullptr && argv[i][0] == '-' && strcmp(argv[i], "-t") == 0) {
            g_pInfo->testStart = 1;
        }
    }
}

void SysInfo_Destroy()
{
    delete g_pInfo;
    g_pInfo = nullptr;
}

CSystemInfo* SysInfo_Get() { return g_pInfo; }

int32_t SysInfo_IsTestStart() { return g_pInfo != nullptr ? g_pInfo->testStart : 0; }
int32_t SysInfo_GetMachineRole() { return g_pInfo != nullptr ? g_pInfo->machineRole : 0; }
int32_t SysInfo_GetVersion() { return g_pInfo != nullptr ? g_pInfo->version : 0; }
int32_t SysInfo_GetBuildFlag() { return g_pInfo != nullptr ? g_pInfo->buildFlag : 0; }
int32_t SysInfo_GetAuthTime() { return g_pInfo != nullptr ? g_pInfo->authTime : 0; }
void* SysInfo_GetGroupId() { return g_pInfo != nullptr ? g_pInfo->groupId : nullptr; }

int32_t SysInfo_GetVersionMajor()
{
    if (g_pInfo == nullptr) {
        return kVersion / 10;
    }
    return (g_pInfo->version != 0 ? g_pInfo->version : kVersion) / 10;
}

const char* SysInfo_GetMainBoardId() { return Text(&CSystemInfo::mainBoardId); }
const char* SysInfo_GetMachineId() { return Text(&CSystemInfo::machineId); }
const char* SysInfo_GetBaseBoardId() { return Text(&CSystemInfo::baseBoardId); }
const char* SysInfo_GetAuthHost() { return Text(&CSystemInfo::authHost); }
const char* SysInfo_GetCenterAddress() { return Text(&CSystemInfo::centerAddress); }
const char* SysInfo_GetDeliverHost() { return Text(&CSystemInfo::deliverHost); }
const char* SysInfo_GetDeliverPathSuffix() { return Text(&CSystemInfo::deliverPathSuffix); }
const char* SysInfo_GetAuthUri() { return Text(&CSystemInfo::authUri); }
const char* SysInfo_GetShopName() { return Text(&CSystemInfo::shopName); }
const char* SysInfo_GetShopNickName() { return Text(&CSystemInfo::shopNickName); }
const char* SysInfo_GetRegion0() { return Text(&CSystemInfo::region0); }
const char* SysInfo_GetRegionName0() { return RegionName(0); }
const char* SysInfo_GetRegionName1() { return RegionName(1); }
const char* SysInfo_GetRegionName2() { return RegionName(2); }
const char* SysInfo_GetRegionName3() { return RegionName(3); }
const char* SysInfo_GetPlaceId() { return Text(&CSystemInfo::placeId); }
const char* SysInfo_GetSetting() { return Text(&CSystemInfo::setting); }

void SysInfo_SetAuthTime(int32_t seconds)
{
    if (g_pInfo != nullptr) {
        g_pInfo->authTime = seconds;
    }
}

void SysInfo_SetGroupId(void* value)
{
    if (g_pInfo != nullptr) {
        g_pInfo->groupId = value;
    }
}

void SysInfo_SetAuthHost(const char* text) { SetText(&CSystemInfo::authHost, text); }
void SysInfo_SetCenterAddress(const char* text) { SetText(&CSystemInfo::centerAddress, text); }
void SysInfo_SetDeliverHost(const char* text) { SetText(&CSystemInfo::deliverHost, text); }
void SysInfo_SetDeliverPathSuffix(const char* text) { SetText(&CSystemInfo::deliverPathSuffix, text); }
void SysInfo_SetAuthUri(const char* text) { SetText(&CSystemInfo::authUri, text); }
void SysInfo_SetShopName(const char* text) { SetText(&CSystemInfo::shopName, text); }
void SysInfo_SetShopNickName(const char* text) { SetText(&CSystemInfo::shopNickName, text); }
void SysInfo_SetRegion0(const char* text) { SetText(&CSystemInfo::region0, text); }
void SysInfo_SetRegionName0(const char* text) { SetRegionName(0, text); }
void SysInfo_SetRegionName1(const char* text) { SetRegionName(1, text); }
void SysInfo_SetRegionName2(const char* text) { SetRegionName(2, text); }
void SysInfo_SetRegionName3(const char* text) { SetRegionName(3, text); }
void SysInfo_SetPlaceId(const char* text) { SetText(&CSystemInfo::placeId, text); }
void SysInfo_SetSetting(const char* text) { SetText(&CSystemInfo::setting, text); }
