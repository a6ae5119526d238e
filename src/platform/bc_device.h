// bc_device.h -- the base board's character device "/dev/lbb": requests and blocks
//
// All requests are ioctl calls on the open descriptor; plain read and write move bytes at the
// shared-memory position set by BC_IOC_SHM_SEEK. The driver (bc_driver.cpp) and the simulated
// board (src/hostsim) both speak exactly this.
//
//   request      argument                                  use
//   0x8004BC02   4 bytes out                               driver version B0 B1 B2 B3
//   0xC020BC06   32-byte command block in/out              new protocol: send; word 0 back negative, id in bits 0-30
//   0xC020BC07   32-byte block in/out, word 0 = id         new protocol: query; word 0 back negative when done
//   0x8004BC0C   32-bit word out                           driver status word
//   0xBC0A       32-bit word in/out                        driver shared memory: size in, address out
//   0xBC0B       32-bit word in/out                        driver shared memory: address in, result out
//   0x400        the address itself                        shared-memory position for read/write
//   0x600        BcSramWriteArgs                           write SRAM
//   0x601        BcSramReadArgs                            read SRAM
//   0x100        32-byte command block                     old protocol: send
//   0x101        32-bit word out                           old protocol: board state (negative = busy)
//   0x201        32-byte block out                         old protocol: take one return block
//   0x300        0                                         start the device (library-managed memory)
#pragma once

#include <cstdint>

constexpr const char* BC_DEVICE_PATH = "/dev/lbb";

constexpr unsigned long BC_IOC_GET_VERSION = 0x8004BC02;
constexpr unsigned long BC_IOC_SEND = 0xC020BC06;
constexpr unsigned long BC_IOC_QUERY = 0xC020BC07;
constexpr unsigned long BC_IOC_GET_STATUS = 0x8004BC0C;
constexpr unsigned long BC_IOC_SHM_ALLOC = 0xBC0A;
constexpr unsigned long BC_IOC_SHM_FREE = 0xBC0B;
constexpr unsigned long BC_IOC_SHM_SEEK = 0x400;
constexpr unsigned long BC_IOC_SRAM_WRITE = 0x600;
constexpr unsigned long BC_IOC_SRAM_READ = 0x601;
constexpr unsigned long BC_IOC_OLD_SEND = 0x100;
constexpr unsigned long BC_IOC_OLD_STATE = 0x101;
constexpr unsigned long BC_IOC_OLD_TAKE = 0x201;
constexpr unsigned long BC_IOC_START = 0x300;

// Command block: word 0 the code, words 1-7 the arguments.
struct bcCmdBlock {
    uint32_t word[8];
};
static_assert(sizeof(bcCmdBlock) == 32);

// Acknowledge block: word 0 the id (bit 31 set when done), word 1 the status, words 2-7 values.
struct bcAckBlock {
    uint32_t word[8];
};
static_assert(sizeof(bcAckBlock) == 32);

struct BcSramWriteArgs {
    uint32_t sramAddress;
    const void* source;
    uint32_t size;
};
static_assert(sizeof(BcSramWriteArgs) == 12);

struct BcSramReadArgs {
    void* destination;
    uint32_t sramAddress;
    uint32_t size;
};
static_assert(sizeof(BcSramReadArgs) == 12);

// The board's memory map as the library uses it.
constexpr uint32_t BC_SHM_WINDOW_SIZE = 0x80000;        // shared memory addresses 0 .. 0x7FFFF
constexpr uint32_t BC_SHM_BOARD_BASE = 0xF00000;        // where the board sees shared memory
constexpr uint32_t BC_SRAM_SIZE = 0x40000;              // 256 KiB
constexpr uint32_t BC_FLASH_PARAM_ADDRESS = 0xFFFF0000; // parameter sector, read side
constexpr uint32_t BC_FLASH_PARAM_OFFSET = 0x3F0000;    // parameter sector, flash write offset
constexpr uint32_t BC_FLASH_PARAM_SIZE = 0x10000;
