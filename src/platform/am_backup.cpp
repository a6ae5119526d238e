// am_backup.cpp -- backup records with CRC: address checks, stamping, mirrored read with repair
//
//   device                 size      align  read               write               copy
//   amBackupSramDevice     0x40000   4      amBackupSramRead   amBackupSramWrite   none
//   amBackupEepromDevice   0x2000    1      amEepromRead       amEepromWrite       amEepromCopy
//
// CRC: CRC-32/JAMCRC (reflected, polynomial 0x04C11DB7, start 0xFFFFFFFF, no final inversion).
#include "platform/am_backup.h"

#include <cctype>
#include <cstring>

#include "platform/am_eeprom.h"
#include "platform/bc.h"
#include "platform/internal/am_diag.h"

namespace {

// Reads, writes and copies fixed-size records, adding CRC and id on the way out and checking them
// on the way in. A record call passes through amBackupRead or amBackupWrite, which check the
// address range, and ends in one of the device's function pointers. The Dup calls build on the
// single-record calls and work on two neighbouring descriptors. CRC work shares the table in
// g_backup, so amBackupInit has to run before a record with a CRC is handled.
struct BackupState {
    int32_t init = 0;
    uint32_t crcTable[256] = {};
};

BackupState g_backup;
AmDiag g_diag;

// The SRAM failure code -12 lies outside this range, so the Dup calls go on to the other copy
// after it.
bool IsDeviceError(int rc) { return rc <= -1 && rc >= -9; }

// Valid when the range lies inside the device and address and size are multiples of its alignment.
bool CheckRange(const amBackupDevice* device, uint32_t address, uint32_t size)
{
    // The size is tested first so that the subtraction cannot go below zero. Adding address and
    // size would wrap: 0xFFFFFFF0 + 0x20 gives 0x10 and would look valid.
    if (device == nullptr || size > device->size || address > device->size - size) {
        return false;
    }
    // Needs an alignment that is a power of two. Alignment 4 gives mask 3, so address 4 with size
    // 6 fails; alignment 1 gives mask 0 and accepts every value.
    const uint32_t mask = uint32_t(device->align) - 1;
    return ((address | size) & mask) == 0;
}

// 0, or the error of a transfer without a device or buffer or outside the device.
int CheckAccess(const amBackupDevice* device, const void* buffer, uint32_t address, uint32_t size, const char* fn)
{
    if (device == nullptr || buffer == nullptr) {
        return AM_BACKUP_ERR_NULL;
    }
    if (!CheckRange(device, address, size)) {
        amDiagPrint(g_diag, 1, "%s: invalid address.", fn);
        return AM_BACKUP_ERR_ADDRESS;
    }
    return 0;
}

// The stored id made printable: at most 7 characters of the first 8, '?' for the others.
void PrintableId(const char* id, char out[8])
{
    int i = 0;
    for (; i < 7 && id[i] != '\0'; ++i) {
        out[i] = isprint(static_cast<unsigned char>(id[i])) ? id[i] : '?';
    }
    out[i] = '\0';
}

int IdOffset(const amBackupRecord* record) { return record->hasCrc ? 4 : 0; }

// A descriptor whose size cannot hold its own CRC word and id is refused like a null one.
bool FitsHeader(const amBackupRecord* record)
{
    // A record with both parts needs 12 bytes. Passing this also keeps size - 4 in RecordCrc from
    // going negative.
    const int32_t need = IdOffset(record) + (record->hasId ? 8 : 0);
    return record->size >= need;
}

uint32_t RecordCrc(const amBackupRecord* record, const uint8_t* image)
{
    return amCrc32Update(g_backup.crcTable, record->size - 4, image + 4, 0xFFFFFFFFu);
}

// Expects the mirror's descriptor at primary + 1. The image is left with the last copy read, even
// when that copy failed its check.
int ReadDup(const amBackupRecord* primary, void* image, bool idErrorFinal)
{
    if (primary == nullptr || image == nullptr) {
        return AM_BACKUP_ERR_NULL;
    }
    int rc = amBackupRecordRead(primary, image);
    if (rc == 0 || IsDeviceError(rc) || (idErrorFinal && rc == AM_BACKUP_ERR_ID)) {
        return rc;
    }
    rc = amBackupRecordRead(primary + 1, image);
    if (rc != 0) {
        return rc;
    }
    // The repair's own result is returned, so a failed write reports an error although the image
    // already holds good data.
    return amBackupRecordWrite(image, primary);
}

} // namespace

const amBackupDevice amBackupSramDevice = {0x40000, 4, amBackupSramRead, amBackupSramWrite, nullptr};
const amBackupDevice amBackupEepromDevice = {0x2000, 1, amEepromRead, amEepromWrite, amEepromCopy};

int amBackupSramRead(uint32_t address, void* buffer, uint32_t size)
{
    return bcSramRead(buffer, address, size) < 0 ? AM_BACKUP_ERR_SRAM : 0;
}

int amBackupSramWrite(const void* buffer, uint32_t address, uint32_t size)
{
    return bcSramWrite(address, buffer, size) < 0 ? AM_BACKUP_ERR_SRAM : 0;
}

int amBackupInit()
{
    g_backup = BackupState();
    amCrc32MakeTable(g_backup.crcTable);
    g_backup.init = 1;
    return 0;
}

int amBackupExit()
{
    // Clears the CRC table too, so amBackupInit must run again before further CRC work.
    g_backup = BackupState();
    return 0;
}

void amCrc32MakeTable(uint32_t table[256])
{
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t h = 0;
        for (int j = 0; j < 8; ++j) {
            // Takes the byte's lowest bit first. For i = 128 seven rounds leave h at 0 and the
            // last one makes it 0xEDB88320, the bit-reversed polynomial.
            h = (h >> 1) ^ ((((h ^ (i >> j)) & 1) != 0) ? 0xEDB88320u : 0);
        }
        table[i] = h;
    }
}

uint32_t amCrc32Update(const uint32_t table[256], int32_t length, const void* data, uint32_t start)
{
    uint32_t crc = start;
    const uint8_t* p = static_cast<const uint8_t*>(data);
    // A zero or negative length returns start unchanged. With no final inversion, a result can
    // serve as start for the next block.
    for (int32_t i = 0; i < length; ++i) {
        crc = (crc >> 8) ^ table[(p[i] ^ crc) & 0xFF];
    }
    return crc;
}

int amBackupRead(const amBackupDevice* device, uint32_t address, void* buffer, uint32_t size)
{
    if (int rc = CheckAccess(device, buffer, address, size, "amBackupRead")) {
        return rc;
    }
    return device->read ? device->read(address, buffer, size) : AM_BACKUP_ERR_NO_HOOK;
}

int amBackupWrite(const amBackupDevice* device, const void* buffer, uint32_t address, uint32_t size)
{
    if (int rc = CheckAccess(device, buffer, address, size, "amBackupWrite")) {
        return rc;
    }
    return device->write ? device->write(buffer, address, size) : AM_BACKUP_ERR_NO_HOOK;
}

int amBackupCopy(const amBackupDevice* device, uint32_t source, uint32_t destination, uint32_t size)
{
    if (device == nullptr) {
        return AM_BACKUP_ERR_NULL;
    }
    if (!CheckRange(device, source, size) || !CheckRange(device, destination, size)) {
        amDiagPrint(g_diag, 1, "amBackupCopy: invalid address.");
        return AM_BACKUP_ERR_ADDRESS;
    }
    return device->copy ? device->copy(source, destination, size) : AM_BACKUP_ERR_NO_HOOK;
}

int amBackupRecordStamp(const amBackupRecord* record, void* image)
{
    if (record == nullptr || image == nullptr || !FitsHeader(record)) {
        return AM_BACKUP_ERR_NULL;
    }
    uint8_t* bytes = static_cast<uint8_t*>(image);
    if (record->hasId) {
        char* id = reinterpret_cast<char*>(bytes + IdOffset(record));
        memset(id, 0, 8);
        // An id of 8 characters fills the field without a NUL, so readers must stay within its 8
        // bytes.
        strncpy(id, record->uniqueId, 8);
    }
    if (record->hasCrc) {
        // Comes after the id, which the CRC covers. With size 4 nothing is covered and the stored
        // word is 0xFFFFFFFF.
        uint32_t crc = RecordCrc(record, bytes);
        memcpy(bytes, &crc, 4);
    }
    return 0;
}

// Both checks run, and an id error replaces a CRC error in the result, so a damaged record with a
// foreign id is reported as AM_BACKUP_ERR_ID.
int amBackupRecordCheckValid(const amBackupRecord* record, const void* image)
{
    if (record == nullptr || image == nullptr || !FitsHeader(record)) {
        return AM_BACKUP_ERR_NULL;
    }
    const uint8_t* bytes = static_cast<const uint8_t*>(image);
    char want[8];
    PrintableId(record->uniqueId, want);
    amDiagPrint(g_diag, 2, "  Record = { StartAdr=%08X, Size=%X, bCrc=%c, UniqId=%s }", record->start,
                unsigned(record->size), record->hasCrc ? 'y' : 'n', record->hasId ? want : "(none)");
    int result = 0;
    if (record->hasCrc) {
        uint32_t stored;
        memcpy(&stored, bytes, 4);
        uint32_t computed = RecordCrc(record, bytes);
        if (computed != stored) {
            amDiagPrint(g_diag, 1, "amBackupRecordCheckValid: crc error. NewCrc=%08X OldCrc=%08X", computed, stored);
            result = AM_BACKUP_ERR_CRC;
        }
    }
    if (record->hasId) {
        // The stored id need not end in a NUL: compare within its 8 bytes.
        const char* stored = reinterpret_cast<const char*>(bytes + IdOffset(record));
        char have[8];
        PrintableId(stored, have);
        if (strncmp(record->uniqueId, stored, 8) != 0) {
            amDiagPrint(g_diag, 1, "amBackupRecordCheckValid: id error. NewId=%s OldId=%s", want, have);
            result = AM_BACKUP_ERR_ID;
        } else {
            amDiagPrint(g_diag, 2, "  NewId=%s OldId=%s", want, have);
        }
    }
    return result;
}

int amBackupRecordRead(const amBackupRecord* record, void* image)
{
    if (record == nullptr || image == nullptr || !FitsHeader(record)) {
        return AM_BACKUP_ERR_NULL;
    }
    int rc = amBackupRead(record->device, record->start, image, uint32_t(record->size));
    return rc != 0 ? rc : amBackupRecordCheckValid(record, image);
}

// The caller's image is changed: it keeps the id and CRC stamped into it.
int amBackupRecordWrite(void* image, const amBackupRecord* record)
{
    int rc = amBackupRecordStamp(record, image);
    return rc != 0 ? rc : amBackupWrite(record->device, image, record->start, uint32_t(record->size));
}

int amBackupRecordReadDup(const amBackupRecord* primary, void* image) { return ReadDup(primary, image, false); }
// Stops at a primary with a different id, so the repair does not overwrite another owner's record;
// the plain variant does overwrite it.
int amBackupRecordReadDupEx(const amBackupRecord* primary, void* image) { return ReadDup(primary, image, true); }

int amBackupRecordWriteDup(void* image, const amBackupRecord* primary)
{
    if (primary == nullptr) {
        return AM_BACKUP_ERR_NULL;
    }
    // The mirror goes first, so an interruption during this write leaves the old primary intact.
    int rc = amBackupRecordWrite(image, primary + 1);
    // Only -1 to -9 stop here. After another error, such as -13, the primary is still written and
    // its result alone is returned.
    if (IsDeviceError(rc)) {
        return rc;
    }
    return amBackupRecordWrite(image, primary);
}

int amBackupRecordCopy(const amBackupRecord* source, const amBackupRecord* destination)
{
    if (source == nullptr || destination == nullptr) {
        return AM_BACKUP_ERR_NULL;
    }
    // A raw copy: the stored CRC and id move along unchecked. Device and size come from the
    // destination, so both records must share them.
    return amBackupCopy(destination->device, source->start, destination->start, uint32_t(destination->size));
}
