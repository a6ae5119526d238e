// am_eeprom.h -- byte access to the main board's 8 KiB serial EEPROM (amEeprom)
//
// An M24Cxx-type device at I2C address 0x57 on "/dev/i2c/0", reached with SMBus transactions.
// Addresses are 16-bit: high byte as the SMBus command byte, low byte as the first data byte.
#pragma once

#include <cstdint>

constexpr int AM_EEPROM_ERR_ARG = -1;   // argument error or open failure
constexpr int AM_EEPROM_ERR_INIT = -2;  // initialisation failure after opening
constexpr int AM_EEPROM_ERR_SEEK = -3;  // setting the address failed
constexpr int AM_EEPROM_ERR_READ = -4;  // reading a byte failed
constexpr int AM_EEPROM_ERR_WRITE = -5; // a write failed
constexpr int AM_EEPROM_ERR_SMBUS = -6; // one SMBus transaction failed

constexpr uint32_t AM_EEPROM_SIZE = 0x2000;
constexpr uint8_t AM_EEPROM_I2C_ADDRESS = 0x57;

int amEepromInit();
void amEepromExit();
// "i2csleep" (µs after every write transaction), "enableflush", "enablepagewrite".
void amEepromSetWorkaround(const char* keyword, int value);
int amEepromGetWorkaround(const char* keyword);

int amEepromRead(uint32_t address, void* buffer, uint32_t count);
int amEepromWrite(const void* buffer, uint32_t address, uint32_t count);
int amEepromCopy(uint32_t source, uint32_t destination, uint32_t count);

// Device operations on a descriptor.
int amEepromM24CxxSetCurrentAddress(int fd, uint16_t address);
int amEepromM24CxxReadCurrentAddress(int fd, uint8_t* value);
int amEepromReadByteAt(int fd, uint16_t address, uint8_t* value);
int amEepromM24CxxWriteByte(int fd, uint16_t address, uint8_t value);
int amEepromM24CxxWriteBytes(int fd, uint16_t address, uint32_t count, const uint8_t* data);
int amEepromM24CxxWritePage(int fd, uint16_t address, uint32_t count, const uint8_t* data);
int amEepromM24CxxWritePages(int fd, uint16_t address, uint32_t count, const uint8_t* data);

// One I2C_SMBUS request (data: the kernel's 34-byte transaction block); 0 or -6.
int amEepromSmbusTransfer(int fd, uint8_t direction, uint8_t command, uint32_t size, void* data);
int amEepromSmbusReceiveByte(int fd, uint8_t* value);
int amEepromSmbusSendByte(int fd, uint8_t value);
int amEepromSmbusReadByteData(int fd, uint8_t command, uint8_t* value);
int amEepromSmbusWriteByteData(int fd, uint8_t command, uint8_t value);
int amEepromSmbusReadWordData(int fd, uint8_t command, uint16_t* value);
int amEepromSmbusWriteWordData(int fd, uint8_t command, uint16_t value);
// Blocks: the first byte is the length (up to 32), then the data.
int amEepromSmbusReadBlockData(int fd, uint8_t command, uint8_t* block);
int amEepromSmbusWriteBlockData(int fd, uint8_t command, const uint8_t* block);
int amEepromSmbusReadI2cBlock(int fd, uint8_t command, uint8_t* block);
int amEepromSmbusWriteI2cBlock(int fd, uint8_t command, const uint8_t* block);
