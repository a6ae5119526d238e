// platform_io.h -- the one seam between the platform library and the machine
//
// Every device, port, process and socket request of the platform library goes through this
// table. By default it holds the real system calls, with device paths put under the system root
// (SysRoot_Path) and commands started through the command runner (Cmd_*). The simulated cabinet
// (src/hostsim) installs its own table, so the driver code above it is the code that runs on a
// cabinet.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <sys/types.h>

struct PlatformIo {
    // Devices: sysPath is the system's own path ("/dev/lbb"); the real table prefixes the root.
    int (*open)(const char* sysPath, int flags);
    int (*close)(int fd);
    int (*ioctl)(int fd, unsigned long request, void* arg);
    ssize_t (*read)(int fd, void* buffer, size_t size);
    ssize_t (*write)(int fd, const void* buffer, size_t size);
    // 1 when fd is readable within timeoutUs, 0 when not, -1 on error (select).
    int (*poll)(int fd, int timeoutUs);
    int (*socket)(int domain, int type, int protocol);
    // Port I/O and the privilege it needs.
    int (*iopl)(int level);
    uint32_t (*inl)(uint16_t port);
    void (*outl)(uint32_t value, uint16_t port);
    void (*outb)(uint8_t value, uint16_t port);
    // Processes: argv ends with a null; background starts it detached and returns its pid.
    int (*run)(const char* const* argv, int background);
    int (*kill)(int pid, int sig);
    // A command whose output is read ("r"); close with pclose.
    FILE* (*popen)(const char* line);
    int (*pclose)(FILE* fp);
};

// The table in force.
const PlatformIo& PlatformIo_Get();
// Installs a table (copied); null restores the real one.
void PlatformIo_Set(const PlatformIo* io);
// The real system calls.
const PlatformIo& PlatformIo_Real();
