// sim_i2c.cpp -- the simulated 8 KiB M24Cxx EEPROM at address 0x57 behind "/dev/i2c/0"
//
// It keeps an address pointer: a byte-data write sets it, a receive byte reads there and advances
// it, a word-data write stores one byte, an I2C-block write stores a page (wrapping inside its
// 32-byte page, as the device does). After a write the device ignores the bus for busyTime.
#include <cerrno>
#include <cstring>
#include <linux/fs.h>
#include <linux/i2c-dev.h>
#include <linux/i2c.h>

#include "host/clock.h"
#include "hostsim/internal/sim.h"

namespace hostsim {
namespace {

using Guard = std::lock_guard<std::recursive_mutex>;

// Answers the I2C device's ioctls from the simulation's shared state: one call picks the slave
// address, and the SMBus transfers after it read or change the EEPROM's bytes through the address
// pointer. A write sets a time until which every transfer fails, so a driver has to wait or retry.
// The HostSim functions let a test reach the same state directly, under the simulation's mutex.
constexpr uint32_t kSize = 0x2000;
constexpr uint32_t kDevicePage = 32;

int Fail(int error)
{
    errno = error;
    return -1;
}

// Addresses wrap at the end of the memory: 0x2000 lands on 0.
void Store(uint32_t address, uint8_t value) { S().eeprom.Write(address % kSize, &value, 1); }

// Counts a transaction, not bytes: a block write of many bytes adds one.
void WriteDone()
{
    S().writes++;
    S().busyUntil = Clock_MonotonicMicro() + S().busyTime;
}

int Smbus(struct i2c_smbus_ioctl_data* t)
{
    Sim& s = S();
    if (s.slave != 0x57) {
        return Fail(ENXIO);
    }
    // Tested before the kind of transfer, so reads and pointer settings are refused too while a
    // write is under way.
    if (Clock_MonotonicMicro() < s.busyUntil) {
        return Fail(EREMOTEIO); // still in its write cycle: no acknowledge
    }
    const bool read = t->read_write == I2C_SMBUS_READ;
    switch (t->size) {
    case I2C_SMBUS_BYTE:
        if (!read || t->data == nullptr) {
            return Fail(EINVAL);
        }
        t->data->byte = s.eeprom.bytes[s.pointer % kSize];
        s.pointer = uint16_t((s.pointer + 1) % kSize);
        return 0;
    case I2C_SMBUS_BYTE_DATA:
        if (read || t->data == nullptr) {
            return Fail(EINVAL);
        }
        // The command is the address's high byte and the data its low one: 0x12 and 0x34 point at
        // 0x1234. No cell is written, so no busy time starts.
        s.pointer = uint16_t((t->command << 8 | t->data->byte) % kSize);
        return 0;
    case I2C_SMBUS_WORD_DATA: {
        if (read || t->data == nullptr) {
            return Fail(EINVAL);
        }
        // The word's low byte ends the address and its high byte is the value: command 0x01 with
        // word 0xAB20 stores 0xAB at 0x0120.
        const uint32_t address = uint32_t(t->command << 8 | (t->data->word & 0xFF));
        Store(address, uint8_t(t->data->word >> 8));
        s.pointer = uint16_t((address + 1) % kSize);
        WriteDone();
        return 0;
    }
    case I2C_SMBUS_I2C_BLOCK_BROKEN:
    case I2C_SMBUS_I2C_BLOCK_DATA: {
        if (read || t->data == nullptr || t->data->block[0] < 1 || t->data->block[0] > I2C_SMBUS_BLOCK_MAX) {
            return Fail(EINVAL);
        }
        // block[0] counts the low address byte in block[1] as well, so the data is one byte fewer
        // and starts at block[2]. Four bytes written at 0x003E go to 0x3E, 0x3F, 0x20 and 0x21,
        // staying in their page.
        const uint32_t address = uint32_t(t->command << 8 | t->data->block[1]);
        const uint32_t page = address - address % kDevicePage;
        for (int i = 0; i < t->data->block[0] - 1; ++i) {
            Store(page + (address + uint32_t(i)) % kDevicePage, t->data->block[2 + i]);
        }
        WriteDone();
        return 0;
    }
    default: return Fail(EINVAL);
    }
}

} // namespace

int I2c_Ioctl(unsigned long request, void* arg)
{
    Sim& s = S();
    switch (request) {
    case I2C_FUNCS: {
        unsigned long funcs = I2C_FUNC_SMBUS_READ_BYTE | I2C_FUNC_SMBUS_WRITE_BYTE_DATA |
                              I2C_FUNC_SMBUS_WRITE_WORD_DATA | I2C_FUNC_SMBUS_WRITE_I2C_BLOCK;
        if (s.pageWrite) {
            funcs |= I2C_FUNC_SMBUS_READ_I2C_BLOCK;
        }
        *static_cast<unsigned long*>(arg) = funcs;
        return 0;
    }
    // The argument is the address itself, not a pointer to it.
    case I2C_SLAVE: s.slave = int(reinterpret_cast<uintptr_t>(arg)); return 0;
    case I2C_SMBUS: return Smbus(static_cast<struct i2c_smbus_ioctl_data*>(arg));
    case BLKFLSBUF: return 0;
    default: return Fail(ENOTTY);
    }
}

} // namespace hostsim

using namespace hostsim;
using Guard = std::lock_guard<std::recursive_mutex>;

// A range not wholly in the memory gives an empty vector, not a shortened one.
std::vector<uint8_t> HostSim_EepromRead(uint32_t address, uint32_t size)
{
    Guard g(Mutex());
    if (!S().eeprom.Has(address, size)) {
        return {};
    }
    return std::vector<uint8_t>(S().eeprom.bytes.begin() + address, S().eeprom.bytes.begin() + address + size);
}

// Goes past the bus: the address pointer, the write count and the busy time stay as they were.
void HostSim_EepromWrite(uint32_t address, const std::vector<uint8_t>& bytes)
{
    Guard g(Mutex());
    S().eeprom.Write(address, bytes.data(), bytes.size());
}

// Holds for the writes that follow; one under way keeps the end it was given.
void HostSim_EepromSetBusy(int64_t us)
{
    Guard g(Mutex());
    S().busyTime = us;
}

void HostSim_EepromSetPresent(bool present)
{
    Guard g(Mutex());
    S().eepromPresent = present;
}

void HostSim_EepromSetPageWrite(bool supported)
{
    Guard g(Mutex());
    S().pageWrite = supported;
}

int HostSim_EepromWriteTransactions()
{
    Guard g(Mutex());
    return S().writes;
}

void HostSim_EepromResetCounters()
{
    Guard g(Mutex());
    S().writes = 0;
}
