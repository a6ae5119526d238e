// vqjoystick.cpp -- the real joystick device calls behind the pad server's seam
#include "framework/input/vqjoystick.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// Forwards each joystick device call to its system call and keeps the table, g_io, through which
// callers reach them and which tests can swap as a whole.
int RealOpen(const char* path, int flags) { return ::open(path, flags); }

ssize_t RealRead(int fd, void* buffer, size_t size) { return ::read(fd, buffer, size); }

int RealIoctl(int fd, unsigned long request, uint8_t* answer) { return ::ioctl(fd, request, answer); }

int RealFcntl(int fd, int cmd, int arg) { return ::fcntl(fd, cmd, arg); }

int RealClose(int fd) { return ::close(fd); }

constexpr VqJoystickIo kReal = {RealOpen, RealRead, RealIoctl, RealFcntl, RealClose};
VqJoystickIo g_io = kReal;

} // namespace

VqJoystickIo VqJoystickSetIo(const VqJoystickIo* io)
{
    // Copied before the swap so that the caller can put it back later; null restores the real
    // calls.
    VqJoystickIo old = g_io;
    g_io = io ? *io : kReal;
    return old;
}

const VqJoystickIo& VqJoystickGetIo() { return g_io; }
