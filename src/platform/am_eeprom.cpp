// am_eeprom.cpp -- byte access to the main board's serial EEPROM through i2c-dev
//
// Bus bytes of the device operations:
//   set address   byte-data write   command = addr high, byte = addr low
//   read byte     receive byte      (the device returns the byte at its pointer and advances it)
//   write byte    word-data write   command = addr high, word = value << 8 | addr low
//   write page    I2C-block write   command = addr high, block = addr low, data (at most 16, one page)
// A write keeps the device busy for its internal cycle: the operations retry until it answers.
#include "platform/am_eeprom.h"

#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <linux/i2c-dev.h>
#include <linux/i2c.h>

#include "host/clock.h"
#include "platform/internal/am_diag.h"
#include "platform/platform_io.h"

namespace {

constexpr int64_t kAckPollUs = 10000;
constexpr uint32_t kPage = 16;

struct EepromState {
    int fd = -1;
    int init = 0;
    unsigned long funcs = 0;
    int i2cSleep = 0;
    int enableFlush = 1;
    int enablePageWrite = 0;
};

EepromState g_ee;
AmDiag g_diag;

const PlatformIo& Io() { return PlatformIo_Get(); }

// Tries a transaction until the device acknowledges: at once again while less than 10 ms passed,
// then one last time. A short pause between tries lets the device (and a test's clock) move on.
template <typename F>
int AckPoll(F transaction)
{
    const int64_t start = Clock_NowMicro();
    int rc = transaction();
    while (rc != 0 && Clock_NowMicro() - start < kAckPollUs) {
        Clock_SleepMicro(100);
        rc = transaction();
    }
    if (rc != 0) {
        rc = transaction();
    }
    return rc;
}

void PauseAfterWrite()
{
    if (g_ee.i2cSleep > 0) {
        Clock_SleepMicro(g_ee.i2cSleep);
    }
}

struct Workaround {
    const char* keyword;
    int EepromState::*field;
};

const Workaround kWorkarounds[] = {
    {"i2csleep", &EepromState::i2cSleep},
    {"enableflush", &EepromState::enableFlush},
    {"enablepagewrite", &EepromState::enablePageWrite},
};

void Reset() { g_ee = EepromState(); }

} // namespace

// ---- SMBus transactions ----

int amEepromSmbusTransfer(int fd, uint8_t direction, uint8_t command, uint32_t size, void* data)
{
    struct i2c_smbus_ioctl_data args;
    args.read_write = direction;
    args.command = command;
    args.size = size;
    args.data = static_cast<union i2c_smbus_data*>(data);
    return Io().ioctl(fd, I2C_SMBUS, &args) < 0 ? AM_EEPROM_ERR_SMBUS : 0;
}

int amEepromSmbusReceiveByte(int fd, uint8_t* value)
{
    union i2c_smbus_data d = {};
    int rc = amEepromSmbusTransfer(fd, I2C_SMBUS_READ, 0, I2C_SMBUS_BYTE, &d);
    if (rc == 0) {
        *value = d.byte;
    }
    return rc;
}

int amEepromSmbusSendByte(int fd, uint8_t value)
{
    return amEepromSmbusTransfer(fd, I2C_SMBUS_WRITE, value, I2C_SMBUS_BYTE, nullptr);
}

int amEepromSmbusReadByteData(int fd, uint8_t command, uint8_t* value)
{
    union i2c_smbus_data d = {};
    int rc = amEepromSmbusTransfer(fd, I2C_SMBUS_READ, command, I2C_SMBUS_BYTE_DATA, &d);
    if (rc == 0) {
        *value = d.byte;
    }
    return rc;
}

int amEepromSmbusWriteByteData(int fd, uint8_t command, uint8_t value)
{
    union i2c_smbus_data d = {};
    d.byte = value;
    return amEepromSmbusTransfer(fd, I2C_SMBUS_WRITE, command, I2C_SMBUS_BYTE_DATA, &d);
}

int amEepromSmbusReadWordData(int fd, uint8_t command, uint16_t* value)
{
    union i2c_smbus_data d = {};
    int rc = amEepromSmbusTransfer(fd, I2C_SMBUS_READ, command, I2C_SMBUS_WORD_DATA, &d);
    if (rc == 0) {
        *value = d.word;
    }
    return rc;
}

int amEepromSmbusWriteWordData(int fd, uint8_t command, uint16_t value)
{
    union i2c_smbus_data d = {};
    d.word = value;
    return amEepromSmbusTransfer(fd, I2C_SMBUS_WRITE, command, I2C_SMBUS_WORD_DATA, &d);
}

namespace {
int ReadBlock(int fd, uint8_t command, uint32_t size, uint8_t* block)
{
    union i2c_smbus_data d = {};
    d.block[0] = block[0] > I2C_SMBUS_BLOCK_MAX ? I2C_SMBUS_BLOCK_MAX : block[0];
    int rc = amEepromSmbusTransfer(fd, I2C_SMBUS_READ, command, size, &d);
    if (rc == 0) {
        uint8_t n = d.block[0] > I2C_SMBUS_BLOCK_MAX ? I2C_SMBUS_BLOCK_MAX : d.block[0];
        memcpy(block, d.block, n + 1u);
        block[0] = n;
    }
    return rc;
}

int WriteBlock(int fd, uint8_t command, uint32_t size, const uint8_t* block)
{
    if (block[0] > I2C_SMBUS_BLOCK_MAX) {
        return AM_EEPROM_ERR_SMBUS;
    }
    union i2c_smbus_data d = {};
    memcpy(d.block, block, block[0] + 1u);
    return amEepromSmbusTransfer(fd, I2C_SMBUS_WRITE, command, size, &d);
}
} // namespace

int amEepromSmbusReadBlockData(int fd, uint8_t command, uint8_t* block)
{
    return ReadBlock(fd, command, I2C_SMBUS_BLOCK_DATA, block);
}

int amEepromSmbusWriteBlockData(int fd, uint8_t command, const uint8_t* block)
{
    return WriteBlock(fd, command, I2C_SMBUS_BLOCK_DATA, block);
}

int amEepromSmbusReadI2cBlock(int fd, uint8_t command, uint8_t* block)
{
    return ReadBlock(fd, command, I2C_SMBUS_I2C_BLOCK_BROKEN, block);
}

int amEepromSmbusWriteI2cBlock(int fd, uint8_t command, const uint8_t* block)
{
    return WriteBlock(fd, command, I2C_SMBUS_I2C_BLOCK_BROKEN, block);
}

// ---- device operations ----

int amEepromM24CxxSetCurrentAddress(int fd, uint16_t address)
{
    int rc = AckPoll([&] { return amEepromSmbusWriteByteData(fd, uint8_t(address >> 8), uint8_t(address)); });
    if (rc != 0) {
        amDiagPrint(g_diag, 1, "amEepromM24CxxSetCurrentAddress: error. (adr=%04X)", address);
        return AM_EEPROM_ERR_SEEK;
    }
    return 0;
}

int amEepromM24CxxReadCurrentAddress(int fd, uint8_t* value)
{
    if (amEepromSmbusReceiveByte(fd, value) != 0) {
        amDiagPrint(g_diag, 1, "amEepromM24CxxReadCurrentAddress: read error 2. (adr=\?\?\?)");
        return AM_EEPROM_ERR_READ;
    }
    return 0;
}

int amEepromReadByteAt(int fd, uint16_t address, uint8_t* value)
{
    int rc = amEepromM24CxxSetCurrentAddress(fd, address);
    return rc != 0 ? rc : amEepromM24CxxReadCurrentAddress(fd, value);
}

int amEepromM24CxxWriteByte(int fd, uint16_t address, uint8_t value)
{
    const uint16_t word = uint16_t(value << 8 | (address & 0xFF));
    int rc = AckPoll([&] { return amEepromSmbusWriteWordData(fd, uint8_t(address >> 8), word); });
    if (rc != 0) {
        amDiagPrint(g_diag, 1, "amEepromM24CxxWriteByte: write error. (adr=%04X)", address);
        return AM_EEPROM_ERR_WRITE;
    }
    PauseAfterWrite();
    return 0;
}

int amEepromM24CxxWriteBytes(int fd, uint16_t address, uint32_t count, const uint8_t* data)
{
    for (uint32_t i = 0; i < count; ++i) {
        int rc = amEepromM24CxxWriteByte(fd, uint16_t(address + i), data[i]);
        if (rc != 0) {
            amDiagPrint(g_diag, 1, "amEepromM24CxxWriteBytes: write error. (adr=%04X)", unsigned(address + i));
            return rc;
        }
    }
    return 0;
}

int amEepromM24CxxWritePage(int fd, uint16_t address, uint32_t count, const uint8_t* data)
{
    if (count > kPage) {
        return AM_EEPROM_ERR_ARG;
    }
    uint8_t block[kPage + 2];
    block[0] = uint8_t(count + 1);
    block[1] = uint8_t(address);
    memcpy(block + 2, data, count);
    int rc = AckPoll([&] { return amEepromSmbusWriteI2cBlock(fd, uint8_t(address >> 8), block); });
    if (rc != 0) {
        amDiagPrint(g_diag, 1, "amEepromM24CxxWritePage: write error. (adr=%04X)", address);
        return AM_EEPROM_ERR_WRITE;
    }
    PauseAfterWrite();
    return 0;
}

int amEepromM24CxxWritePages(int fd, uint16_t address, uint32_t count, const uint8_t* data)
{
    uint32_t done = 0;
    while (done < count) {
        const uint32_t at = address + done;
        uint32_t chunk = kPage - at % kPage;
        if (chunk > count - done) {
            chunk = count - done;
        }
        int rc = amEepromM24CxxWritePage(fd, uint16_t(at), chunk, data + done);
        if (rc != 0) {
            amDiagPrint(g_diag, 1, "amEepromM24CxxWritePages: write error. (adr=%04X)", at);
            return rc;
        }
        done += chunk;
    }
    return 0;
}

// ---- module ----

int amEepromInit()
{
    if (g_ee.fd >= 0) {
        Io().close(g_ee.fd);
    }
    Reset();
    int fd = Io().open("/dev/i2c/0", O_RDWR);
    if (fd <= 0) {
        amDiagPrint(g_diag, 1, "amEepromInit: open failed.");
        return AM_EEPROM_ERR_ARG;
    }
    unsigned long funcs = 0;
    if (Io().ioctl(fd, I2C_FUNCS, &funcs) < 0) {
        amDiagPrint(g_diag, 1, "amEepromInit: ioctl(func) failed.");
        Io().close(fd);
        return AM_EEPROM_ERR_INIT;
    }
    const unsigned long need = I2C_FUNC_SMBUS_READ_BYTE | I2C_FUNC_SMBUS_WRITE_BYTE_DATA |
                               I2C_FUNC_SMBUS_WRITE_WORD_DATA | I2C_FUNC_SMBUS_WRITE_I2C_BLOCK;
    if ((funcs & need) != need) {
        Io().close(fd);
        return AM_EEPROM_ERR_INIT;
    }
    if (Io().ioctl(fd, I2C_SLAVE, reinterpret_cast<void*>(uintptr_t(AM_EEPROM_I2C_ADDRESS))) < 0) {
        amDiagPrint(g_diag, 1, "amEepromInit: ioctl(port) failed.");
        Io().close(fd);
        return AM_EEPROM_ERR_INIT;
    }
    g_ee.fd = fd;
    g_ee.funcs = funcs;
    g_ee.init = 1;
    g_ee.enablePageWrite = (funcs & I2C_FUNC_SMBUS_READ_I2C_BLOCK) ? 1 : 0;
    return 0;
}

void amEepromExit()
{
    if (g_ee.fd >= 0) {
        Io().close(g_ee.fd);
    }
    Reset();
}

void amEepromSetWorkaround(const char* keyword, int value)
{
    for (const auto& w : kWorkarounds) {
        if (keyword && strcmp(keyword, w.keyword) == 0) {
            g_ee.*w.field = value;
            return;
        }
    }
    fprintf(stderr, "amEepromSetWorkaround: Invalid workaround keyword, %s.\n", keyword ? keyword : "(null)");
}

int amEepromGetWorkaround(const char* keyword)
{
    for (const auto& w : kWorkarounds) {
        if (keyword && strcmp(keyword, w.keyword) == 0) {
            return g_ee.*w.field;
        }
    }
    return -1;
}

int amEepromRead(uint32_t address, void* buffer, uint32_t count)
{
    if (buffer == nullptr) {
        amDiagPrint(g_diag, 1, "amEepromRead: argument error.");
        return AM_EEPROM_ERR_ARG;
    }
    if (count == 0) {
        return 0;
    }
    if (amEepromM24CxxSetCurrentAddress(g_ee.fd, uint16_t(address)) != 0) {
        amDiagPrint(g_diag, 1, "amEepromRead: seek error. (adr=%04X)", address);
        return AM_EEPROM_ERR_SEEK;
    }
    uint8_t* out = static_cast<uint8_t*>(buffer);
    for (uint32_t i = 0; i < count; ++i) {
        if (g_ee.enableFlush) {
            Io().ioctl(g_ee.fd, BLKFLSBUF, nullptr);
        }
        if (amEepromM24CxxReadCurrentAddress(g_ee.fd, &out[i]) != 0) {
            amDiagPrint(g_diag, 1, "amEepromRead: read error. (adr=%04X)", address + i);
            return AM_EEPROM_ERR_READ;
        }
    }
    return 0;
}

int amEepromWrite(const void* buffer, uint32_t address, uint32_t count)
{
    if (buffer == nullptr) {
        amDiagPrint(g_diag, 1, "amEepromWrite: argument error.");
        return AM_EEPROM_ERR_ARG;
    }
    const uint8_t* data = static_cast<const uint8_t*>(buffer);
    int rc = g_ee.enablePageWrite ? amEepromM24CxxWritePages(g_ee.fd, uint16_t(address), count, data)
                                  : amEepromM24CxxWriteBytes(g_ee.fd, uint16_t(address), count, data);
    return rc < 0 ? rc : 0;
}

int amEepromCopy(uint32_t source, uint32_t destination, uint32_t count)
{
    uint8_t buffer[256];
    for (uint32_t done = 0; done < count;) {
        uint32_t n = count - done < sizeof(buffer) ? count - done : uint32_t(sizeof(buffer));
        int rc = amEepromRead(source + done, buffer, n);
        if (rc == 0) {
            rc = amEepromWrite(buffer, destination + done, n);
        }
        if (rc != 0) {
            return rc;
        }
        done += n;
    }
    return 0;
}
