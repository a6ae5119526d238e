// am_sysdata.h -- the cabinet's own system data records (amSysData)
//
// Mirrored backup records with a CRC word and no id (mirror = primary + 0x200 on the EEPROM,
// + 0x80 on the SRAM):
//
//   record                    device   primary  mirror  size  default image
//   board record              EEPROM   0x000    0x200   32    amSysDataInitBoard
//   blank record 16           EEPROM   0x0A0    0x2A0   16    amSysDataInitBlank16
//   network record 1          EEPROM   0x0B0    0x2B0   32    amSysDataInitNetwork1
//   network record 2          EEPROM   0x0D0    0x2D0   32    amSysDataInitNetwork2
//   credit-configuration      EEPROM   0x100    0x300   64    amSysDataInitCreditConfig
//   blank record 48           EEPROM   0x140    0x340   48    amSysDataInitBlank48
//   credit backup record      SRAM     0x4000   0x4080  96    amSysDataInitCreditBackup
//
// Every default image starts with 0x5555AAAA in the CRC position; writing replaces it.
#pragma once

#include <cstdint>

#include "platform/am_backup.h"
#include "platform/am_credit.h"
#include "platform/am_osinfo.h"

constexpr uint32_t AM_SYSDATA_DEFAULT_CRC = 0x5555AAAA;

// Board record: byte 13 the board model type (1 = the store's server cabinet), bytes 15-30 the
// main board's serial text.
struct amSysDataBoard {
    uint32_t crc;
    uint8_t reserved[9];
    uint8_t boardModel;
    uint8_t zero;
    char serial[16];
    char nul;
};
static_assert(sizeof(amSysDataBoard) == 32);

struct amSysDataBlank16 {
    uint32_t crc;
    uint8_t zero[8];
    uint32_t value;
};
static_assert(sizeof(amSysDataBlank16) == 16);

struct amSysDataNetwork {
    uint32_t crc;
    uint32_t reserved;
    amOsinfoNetworkProperty property;
};
static_assert(sizeof(amSysDataNetwork) == 32);

struct amSysDataCreditConfig {
    uint32_t crc;
    uint8_t reserved[28];
    amCreditConfig config;
};
static_assert(sizeof(amSysDataCreditConfig) == 64);

struct amSysDataBlank48 {
    uint32_t crc;
    uint8_t zero[44];
};
static_assert(sizeof(amSysDataBlank48) == 48);

struct amSysDataCreditBackup {
    uint32_t crc;
    uint8_t reserved[8];
    amCreditPlayer players[AM_CREDIT_PLAYERS];
    amCreditCounters counters;
};
static_assert(sizeof(amSysDataCreditBackup) == 96);

// Descriptor pairs: [0] primary, [1] mirror.
extern const amBackupRecord amSysDataRecordBoard[2];
extern const amBackupRecord amSysDataRecordBlank16[2];
extern const amBackupRecord amSysDataRecordNetwork1[2];
extern const amBackupRecord amSysDataRecordNetwork2[2];
extern const amBackupRecord amSysDataRecordCreditConfig[2];
extern const amBackupRecord amSysDataRecordBlank48[2];
extern const amBackupRecord amSysDataRecordCreditBackup[2];

constexpr const char* AM_SYSDATA_DEFAULT_SERIAL = "KQVZ-01A00009999";

int amSysDataInitBoard(amSysDataBoard* image);
int amSysDataInitBlank16(amSysDataBlank16* image);
int amSysDataInitNetwork1(amSysDataNetwork* image);
int amSysDataInitNetwork2(amSysDataNetwork* image);
int amSysDataInitNetwork(amSysDataNetwork* image);
int amSysDataInitCreditConfig(amSysDataCreditConfig* image);
int amSysDataInitBlank48(amSysDataBlank48* image);
int amSysDataInitCreditBackup(amSysDataCreditBackup* image);

int amSysDataGetResolution(uint8_t monitorType, int32_t* width, int32_t* height);
