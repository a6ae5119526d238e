// am_backup.h -- backup records with CRC on SRAM and EEPROM (amBackup)
//
// Fixed-size records at fixed addresses of a non-volatile device, each guarded by a CRC-32 and
// optionally by an 8-character unique id, usually kept twice: a mirrored record is two
// descriptors one after the other (primary, then mirror); the Dup operations take the primary.
//
// Record image (little-endian):  off   size   field
//                                   0      4   CRC-32/JAMCRC of bytes 4 .. size-1   (hasCrc)
//                                 4/0      8   unique id, NUL-padded                  (hasId)
//                                   .      .   the owner's payload
#pragma once

#include <cstdint>

constexpr int AM_BACKUP_ERR_NULL = -11;    // null descriptor, device or buffer
constexpr int AM_BACKUP_ERR_SRAM = -12;    // SRAM hook failed
constexpr int AM_BACKUP_ERR_ADDRESS = -13; // address range invalid for the device
constexpr int AM_BACKUP_ERR_CRC = -14;     // CRC mismatch
constexpr int AM_BACKUP_ERR_ID = -15;      // unique id mismatch
constexpr int AM_BACKUP_ERR_NO_HOOK = -16; // the device has no hook for the operation
// -1 to -9: device input/output errors passed through from the EEPROM hooks.

struct amBackupDevice {
    uint32_t size;
    int32_t align;
    int (*read)(uint32_t address, void* buffer, uint32_t size);
    int (*write)(const void* buffer, uint32_t address, uint32_t size);
    int (*copy)(uint32_t source, uint32_t destination, uint32_t size);
};

struct amBackupRecord {
    const amBackupDevice* device;
    uint32_t start;
    int32_t size; // CRC word included
    uint32_t hasCrc;
    uint32_t hasId;
    char uniqueId[8]; // NUL-padded
};
static_assert(sizeof(amBackupRecord) == 28);

extern const amBackupDevice amBackupSramDevice;
extern const amBackupDevice amBackupEepromDevice;

int amBackupSramRead(uint32_t address, void* buffer, uint32_t size);
int amBackupSramWrite(const void* buffer, uint32_t address, uint32_t size);

int amBackupInit();
int amBackupExit();

void amCrc32MakeTable(uint32_t table[256]);
uint32_t amCrc32Update(const uint32_t table[256], int32_t length, const void* data, uint32_t start);

int amBackupRead(const amBackupDevice* device, uint32_t address, void* buffer, uint32_t size);
int amBackupWrite(const amBackupDevice* device, const void* buffer, uint32_t address, uint32_t size);
int amBackupCopy(const amBackupDevice* device, uint32_t source, uint32_t destination, uint32_t size);

int amBackupRecordCheckValid(const amBackupRecord* record, const void* image);
int amBackupRecordStamp(const amBackupRecord* record, void* image);
int amBackupRecordRead(const amBackupRecord* record, void* image);
int amBackupRecordWrite(void* image, const amBackupRecord* record);
int amBackupRecordReadDup(const amBackupRecord* primary, void* image);
int amBackupRecordReadDupEx(const amBackupRecord* primary, void* image);
int amBackupRecordWriteDup(void* image, const amBackupRecord* primary);
int amBackupRecordCopy(const amBackupRecord* source, const amBackupRecord* destination);
