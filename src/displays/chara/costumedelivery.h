// costumedelivery.h -- the costume packages' delivery check: the control file's announced
// packages against the loaded tables, unpacked once their release time has come, else asked for
//
//   CChrCosMgrInterface::CheckAndRequest();   // the attract flow, now and then
//   ChrCosMgr_Reload();                       // takes an unpacked table file into use later
#pragma once

#include <cstdint>

class CIniFile;

constexpr const char* COSTUME_DELIVERY_INI = "/home/disk1//share/costume/costume_delivery35.ini";
constexpr const char* COSTUME_FOLDER = "/home/disk1//share/costume/";
constexpr const char* COSTUME_PACKAGE = "/home/disk1//share/costume/costume35_%04d.tar";
constexpr const char* COSTUME_DELIVERED_PACKAGE = "/home/disk1//share/fdc/costume35_%04d.tar";

// One section ("Base", "Current") of the control file: the package and its start and release
// (yyyymmdd dates, hhmm times; missing fields 0). valid 0 when a field is no number or out of range.
struct CostumeDeliverySection {
    int32_t present;
    int32_t valid;
    int32_t version;
    int32_t startDate, startTime;
    int32_t releaseDate, releaseTime;
};
CostumeDeliverySection CostumeDelivery_ReadSection(CIniFile* ini, const char* section);
// 1 when (date, time) has come at (today, now): an earlier day, or today at or after the time.
int32_t CostumeDelivery_HasCome(int32_t date, int32_t time, int32_t today, int32_t now);
// The check itself (CChrCosMgrInterface::CheckAndRequest).
void ChrCosMgr_CheckAndRequest();
// Forgets the packages that failed to unpack (they are not tried again in a run); for tests.
void CostumeDelivery_Reset();
