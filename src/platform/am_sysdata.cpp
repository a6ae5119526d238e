// am_sysdata.cpp -- the system data records: their map and default images
#include "platform/am_sysdata.h"

#include <arpa/inet.h>
#include <cstring>

namespace {

// Distance from a primary record to its copy. The last EEPROM primary ends at 0x140 + 48 = 0x170,
// below 0x200, so primaries and copies don't overlap; a new record has to keep that true.
constexpr uint32_t kEepromMirror = 0x200;
constexpr uint32_t kSramMirror = 0x80;

// Common first step of the default images. T must be plain data with a `crc` member, since the
// whole image is zeroed as raw bytes. A null image gives 0, which callers use to skip their own
// fields.
template <typename T>
int Start(T* image)
{
    if (image == nullptr) {
        return 0;
    }
    memset(image, 0, sizeof(T));
    image->crc = AM_SYSDATA_DEFAULT_CRC;
    return 1;
}

void InitNetworkWith(amSysDataNetwork* image, const char* address)
{
    if (Start(image)) {
        image->property.flags = 1;
        image->property.address = address ? inet_addr(address) : 0;
        image->property.netmask = address ? inet_addr("255.255.255.0") : 0;
    }
}

struct Resolution {
    uint8_t type;
    int32_t width, height;
};
const Resolution kResolutions[] = {
    {1, 800, 600}, {2, 1024, 768}, {3, 1280, 1024}, {4, 800, 480}, {5, 1024, 600}, {6, 1280, 768}, {7, 1360, 768},
};

} // namespace

// Both descriptors differ only in their start: network record 1 gets 0x0B0 and 0x0B0 + 0x200 =
// 0x2B0. The header's extern declarations give these const arrays external linkage.
#define AM_SYSDATA_PAIR(name, device, start, mirror, size)                                                             \
    const amBackupRecord name[2] = {{&device, start, size, 1, 0, {}}, {&device, (start) + (mirror), size, 1, 0, {}}}

AM_SYSDATA_PAIR(amSysDataRecordBoard, amBackupEepromDevice, 0x000, kEepromMirror, 32);
AM_SYSDATA_PAIR(amSysDataRecordBlank16, amBackupEepromDevice, 0x0A0, kEepromMirror, 16);
AM_SYSDATA_PAIR(amSysDataRecordNetwork1, amBackupEepromDevice, 0x0B0, kEepromMirror, 32);
AM_SYSDATA_PAIR(amSysDataRecordNetwork2, amBackupEepromDevice, 0x0D0, kEepromMirror, 32);
AM_SYSDATA_PAIR(amSysDataRecordCreditConfig, amBackupEepromDevice, 0x100, kEepromMirror, 64);
AM_SYSDATA_PAIR(amSysDataRecordBlank48, amBackupEepromDevice, 0x140, kEepromMirror, 48);
AM_SYSDATA_PAIR(amSysDataRecordCreditBackup, amBackupSramDevice, 0x4000, kSramMirror, 96);

int amSysDataInitBoard(amSysDataBoard* image)
{
    if (Start(image)) {
        // The default serial is exactly 16 characters, so no terminator is copied; the `nul`
        // member zeroed by Start ends the text.
        memcpy(image->serial, AM_SYSDATA_DEFAULT_SERIAL, sizeof(image->serial));
    }
    return 0;
}

int amSysDataInitBlank16(amSysDataBlank16* image)
{
    Start(image);
    return 0;
}

int amSysDataInitNetwork1(amSysDataNetwork* image)
{
    InitNetworkWith(image, "10.0.0.1");
    return 0;
}

int amSysDataInitNetwork2(amSysDataNetwork* image)
{
    InitNetworkWith(image, "10.0.0.2");
    return 0;
}

int amSysDataInitNetwork(amSysDataNetwork* image)
{
    InitNetworkWith(image, nullptr);
    return 0;
}

int amSysDataInitCreditConfig(amSysDataCreditConfig* image)
{
    if (Start(image)) {
        amCreditConfig& c = image->config;
        c.maxCredit = 99;
        c.maxService = 9;
        c.players = 4;
        c.individualCredit = 0;
        c.individualService = 1;
        c.reserved5 = 0;
        c.flag6 = 1;
        c.freePlay = 0;
        c.coinMultiplier[0] = c.coinMultiplier[1] = 1;
        c.bonusCoins = 0;
        c.coinsPerCredit = 1;
        // memset writes bytes, so each cost is 1 only while the elements are one byte wide.
        memset(c.cost, 1, sizeof(c.cost));
    }
    return 0;
}

int amSysDataInitBlank48(amSysDataBlank48* image)
{
    Start(image);
    return 0;
}

int amSysDataInitCreditBackup(amSysDataCreditBackup* image)
{
    if (Start(image)) {
        for (amCreditPlayer& p : image->players) {
            p.coinsPerCredit = 1;
        }
    }
    return 0;
}

// Either pointer may be null, but not both. A type missing from the table still succeeds with 640
// x 480: type 4 gives 800 x 480, type 9 the fallback.
int amSysDataGetResolution(uint8_t monitorType, int32_t* width, int32_t* height)
{
    if (width == nullptr && height == nullptr) {
        return -1;
    }
    Resolution r = {0, 640, 480};
    for (const Resolution& e : kResolutions) {
        if (e.type == monitorType) {
            r = e;
        }
    }
    if (width) {
        *width = r.width;
    }
    if (height) {
        *height = r.height;
    }
    return 0;
}
