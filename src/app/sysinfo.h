// sysinfo.h -- the system-information record: test start, board model and machine role, versions,
// board ids and what the login to the operator's network service told about the shop
//
// Every getter answers 0, null or its default while there is no record, so code running before
// SysInfo_Create or after SysInfo_Destroy stays safe. Text setters cut to the field size.
#pragma once

#include <cstdint>

constexpr int32_t MACHINE_ROLE_LIVE = 1;      // the store's server cabinet
constexpr int32_t MACHINE_ROLE_DAREDAZUV = 2; // a player terminal

struct CSystemInfo {
    int32_t testStart;
    int32_t boardModel;
    int32_t machineRole;
    int32_t buildFlag;
    int32_t version;
    int32_t version2;
    int32_t version10;
    char mainBoardId[17];
    char machineId[17];
    char baseBoardId[18];
    int32_t authTime;
    void* groupId;
    char authHost[64];
    char centerAddress[64];
    char deliverHost[64];
    char deliverPathSuffix[8];
    char authUri[128];
    char shopName[64];
    char shopNickName[64];
    char region0[64];
    char regionName[4][64];
    char placeId[64];
    char setting[64];
    char versionText[10];
    char versionTextLong[10];
};

// Fills the record from the platform state block (board model, serial) and the platform library
// (short serial, base-board text). Nothing when it exists.
void SysInfo_Create();
// Test start = any argument beginning with '-' that equals "-t".
void SysInfo_ParseArgs(int argc, char** argv);
void SysInfo_Destroy();
CSystemInfo* SysInfo_Get();

int32_t SysInfo_IsTestStart();
int32_t SysInfo_GetMachineRole();
int32_t SysInfo_GetVersion();
int32_t SysInfo_GetVersionMajor();
int32_t SysInfo_GetBuildFlag();
const char* SysInfo_GetMainBoardId();
const char* SysInfo_GetMachineId();
const char* SysInfo_GetBaseBoardId();
int32_t SysInfo_GetAuthTime();
void* SysInfo_GetGroupId();
const char* SysInfo_GetAuthHost();
const char* SysInfo_GetCenterAddress();
const char* SysInfo_GetDeliverHost();
const char* SysInfo_GetDeliverPathSuffix();
const char* SysInfo_GetAuthUri();
const char* SysInfo_GetShopName();
const char* SysInfo_GetShopNickName();
const char* SysInfo_GetRegion0();
const char* SysInfo_GetRegionName0();
const char* SysInfo_GetRegionName1();
const char* SysInfo_GetRegionName2();
const char* SysInfo_GetRegionName3();
const char* SysInfo_GetPlaceId();
const char* SysInfo_GetSetting();

void SysInfo_SetAuthTime(int32_t seconds);
void SysInfo_SetGroupId(void* value);
void SysInfo_SetAuthHost(const char* text);
void SysInfo_SetCenterAddress(const char* text);
void SysInfo_SetDeliverHost(const char* text);
void SysInfo_SetDeliverPathSuffix(const char* text);
void SysInfo_SetAuthUri(const char* text);
void SysInfo_SetShopName(const char* text);
void SysInfo_SetShopNickName(const char* text);
void SysInfo_SetRegion0(const char* text);
void SysInfo_SetRegionName0(const char* text);
void SysInfo_SetRegionName1(const char* text);
void SysInfo_SetRegionName2(const char* text);
void SysInfo_SetRegionName3(const char* text);
void SysInfo_SetPlaceId(const char* text);
void SysInfo_SetSetting(const char* text);
