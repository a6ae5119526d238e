// vqjoystick.h -- the joystick device seam: the calls the pad server makes on /dev/input/js*
//
// The cabinet uses the real calls; tests put a stand-in device behind the same table.
#pragma once

#include <sys/types.h>

#include <cstdint>

// The kernel joystick interface's event record.
//   off size field
//    0   4   time stamp, milliseconds
//    4   2   value (signed)
//    6   1   type: 1 button, 2 axis; 0x80 marks the initial state sent after open
//    7   1   button or axis number
struct VqJsEvent {
    uint32_t time;
    int16_t value;
    uint8_t type;
    uint8_t number;
};
static_assert(sizeof(VqJsEvent) == 8, "kernel joystick event");

constexpr uint8_t VQ_JS_EVENT_BUTTON = 0x01;
constexpr uint8_t VQ_JS_EVENT_AXIS = 0x02;
constexpr uint8_t VQ_JS_EVENT_INIT = 0x80;

struct VqJoystickIo {
    int (*open)(const char* path, int flags);
    ssize_t (*read)(int fd, void* buffer, size_t size);
    // JSIOCGAXES and JSIOCGBUTTONS, each answering one byte.
    int (*ioctl)(int fd, unsigned long request, uint8_t* answer);
    int (*fcntl)(int fd, int cmd, int arg);
    int (*close)(int fd);
};

// The calls in use; null restores the real ones. Returns the table that was in use.
VqJoystickIo VqJoystickSetIo(const VqJoystickIo* io);
const VqJoystickIo& VqJoystickGetIo();
