// bc_shm.cpp -- the shared-memory window between main board and base board
//
// Drivers from 1.00 manage the window themselves (requests 0xBC0A/0xBC0B); below that the library
// keeps its own allocator: blocks in address order, initially one free block at 0x1000 of 0x7F000
// bytes, requests rounded up as (size | 15) + 1, first fit, neighbours merged on free.
#include <cstring>
#include <mutex>
#include <new>

#include "platform/bc.h"
#include "platform/internal/bc_internal.h"
#include "platform/platform_io.h"

namespace {

struct Block {
    uint32_t address;
    uint32_t size;
    bool used;
    Block* prev;
    Block* next;
};

std::mutex g_shmMutex;
Block* g_first = nullptr; // the list ends in a used marker of address 0 and size 0

void FreeList()
{
    while (g_first) {
        Block* next = g_first->next;
        delete g_first;
        g_first = next;
    }
}

const PlatformIo& Io() { return PlatformIo_Get(); }

// Takes the block after `b` into it.
void Join(Block* b, Block* next)
{
    b->size += next->size;
    b->next = next->next;
    if (next->next) {
        next->next->prev = b;
    }
    delete next;
}

} // namespace

int bcShmInit()
{
    std::lock_guard<std::mutex> lock(g_shmMutex);
    FreeList();
    if (bcIsDriverShm()) {
        return 1;
    }
    Block* end = new (std::nothrow) Block{0, 0, true, nullptr, nullptr};
    Block* all = new (std::nothrow) Block{0x1000, 0x7F000, false, nullptr, end};
    if (!end || !all) {
        delete end;
        delete all;
        return 0;
    }
    end->prev = all;
    g_first = all;
    return 1;
}

void bcShmExit()
{
    std::lock_guard<std::mutex> lock(g_shmMutex);
    FreeList();
}

uint32_t bcShmLocalAlloc(uint32_t size)
{
    const uint32_t rounded = (size | 15) + 1;
    for (Block* b = g_first; b && !(b->used && b->address == 0 && b->size == 0); b = b->next) {
        if (b->used || b->size < rounded) {
            continue;
        }
        if (b->size > rounded) {
            Block* rest = new (std::nothrow) Block{b->address + rounded, b->size - rounded, false, b, b->next};
            if (!rest) {
                return 0;
            }
            if (b->next) {
                b->next->prev = rest;
            }
            b->next = rest;
            b->size = rounded;
        }
        b->used = true;
        return b->address;
    }
    return 0;
}

int bcShmLocalFree(uint32_t address)
{
    Block* b = g_first;
    while (b && !(b->used && b->address == address && b->size != 0)) {
        b = b->next;
    }
    if (!b) {
        return 0;
    }
    b->used = false;
    if (b->next && !b->next->used) {
        Join(b, b->next);
    }
    if (b->prev && !b->prev->used) {
        Join(b->prev, b);
    }
    return 1;
}

uint32_t bcShmAlloc(uint32_t size)
{
    if (size < 1 || size > BC_SHM_WINDOW_SIZE || bcGetFd() < 0) {
        return 0;
    }
    if (bcIsDriverShm()) {
        uint32_t word = size;
        if (Io().ioctl(bcGetFd(), BC_IOC_SHM_ALLOC, &word) < 0) {
            return 0;
        }
        return word;
    }
    std::lock_guard<std::mutex> lock(g_shmMutex);
    return bcShmLocalAlloc(size);
}

int bcShmFree(uint32_t address)
{
    if (address == 0 || bcGetFd() < 0) {
        return 0;
    }
    if (bcIsDriverShm()) {
        uint32_t word = address;
        if (Io().ioctl(bcGetFd(), BC_IOC_SHM_FREE, &word) < 0) {
            return 0;
        }
        return int(word);
    }
    std::lock_guard<std::mutex> lock(g_shmMutex);
    return bcShmLocalFree(address);
}

int bcShmCopyFrom(void* destination, uint32_t address, uint32_t size)
{
    std::lock_guard<std::mutex> lock(g_shmMutex);
    const int fd = bcGetFd();
    if (fd < 0 || Io().ioctl(fd, BC_IOC_SHM_SEEK, reinterpret_cast<void*>(uintptr_t(address))) < 0) {
        return -1;
    }
    return int(Io().read(fd, destination, size));
}

int bcShmCopyTo(uint32_t address, const void* source, uint32_t size)
{
    std::lock_guard<std::mutex> lock(g_shmMutex);
    const int fd = bcGetFd();
    if (fd < 0 || Io().ioctl(fd, BC_IOC_SHM_SEEK, reinterpret_cast<void*>(uintptr_t(address))) < 0) {
        return -1;
    }
    return int(Io().write(fd, source, size));
}

int32_t bcShmRead32(uint32_t address)
{
    uint32_t v = 0;
    bcShmCopyFrom(&v, address, 4);
    return int32_t(v);
}

int32_t bcShmRead16(uint32_t address)
{
    uint16_t v = 0;
    bcShmCopyFrom(&v, address, 2);
    return int16_t(v);
}

int32_t bcShmRead8(uint32_t address)
{
    uint8_t v = 0;
    bcShmCopyFrom(&v, address, 1);
    return int8_t(v);
}

void bcShmWrite32(uint32_t value, uint32_t address) { bcShmCopyTo(address, &value, 4); }
void bcShmWrite16(uint16_t value, uint32_t address) { bcShmCopyTo(address, &value, 2); }
void bcShmWrite8(uint8_t value, uint32_t address) { bcShmCopyTo(address, &value, 1); }
