// pad_testing.h -- stand-in joystick devices for the pad tests: FIFOs at /dev/input/jsN under a
// temporary system root, read through the real calls, with ioctl answers chosen by the test
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <linux/joystick.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/input/vqjoystick.h"
#include "framework/input/vqpad.h"
#include "host/sysroot.h"
#include "testing/testing.h"

namespace wztest {

// Replaces joystick hardware with FIFOs. PadDevices installs its own open, ioctl and close in the
// joystick call table, and events a test sends go into a FIFO that the pad server reads. Open
// remembers which device a descriptor belongs to, so that Ioctl can answer with that device's
// counts. This state is static, so only one PadDevices may be in use at a time.
struct PadDevice {
    int writer = -1;
    uint8_t axes = 0, buttons = 0;
};

class PadDevices {
public:
    PadDevices()
    {
        // m_root is a member, so the temporary root exists before this body runs.
        SysRoot_MakeDirs("/dev/input");
        // Static entries outlive a test, so what the previous one left is cleared here.
        for (PadDevice& d : s_devices) {
            d = PadDevice{};
        }
        s_fdPadDevice.assign(1024, -1);
        s_closes = 0;
        // read and fcntl are taken over from the current table; only the other three are replaced.
        const VqJoystickIo io = {Open, VqJoystickGetIo().read, Ioctl, VqJoystickGetIo().fcntl, Close};
        m_old = VqJoystickSetIo(&io);
    }
    ~PadDevices()
    {
        VqJoystickSetIo(&m_old);
        for (PadDevice& d : s_devices) {
            if (d.writer >= 0) {
                ::close(d.writer);
            }
        }
    }

    // A device at /dev/input/jsN that reports the given axis and button counts.
    void Add(int n, uint8_t axes, uint8_t buttons)
    {
        std::string path = m_root.Host(("/dev/input/js" + std::to_string(n)).c_str());
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        PadDevice& d = s_devices[n];
        // While this end stays open, a non-blocking read of the empty FIFO reports EAGAIN instead
        // of end of file.
        d.writer = ::open(path.c_str(), O_RDWR | O_NONBLOCK); // a writer, so readers open at once
        ASSERT_GE(d.writer, 0);
        d.axes = axes;
        d.buttons = buttons;
    }
    void Send(int n, uint8_t type, uint8_t number, int16_t value)
    {
        VqJsEvent e = {0, value, type, number};
        ASSERT_EQ(::write(s_devices[n].writer, &e, sizeof e), ssize_t(sizeof e));
    }
    void Button(int n, uint8_t number, int16_t value) { Send(n, VQ_JS_EVENT_BUTTON, number, value); }
    void Axis(int n, uint8_t number, int16_t value) { Send(n, VQ_JS_EVENT_AXIS, number, value); }
    static int Closes() { return s_closes; }

private:
    static int Open(const char* path, int flags)
    {
        int fd = ::open(path, flags);
        size_t len = std::strlen(path);
        if (fd >= 0 && fd < int(s_fdPadDevice.size()) && len > 0) {
            // Only the last character counts, so "/dev/input/js2" gives 2 and device numbers must
            // be single digits.
            s_fdPadDevice[fd] = path[len - 1] - '0';
        }
        return fd;
    }
    static int Ioctl(int fd, unsigned long request, uint8_t* answer)
    {
        int n = fd >= 0 && fd < int(s_fdPadDevice.size()) ? s_fdPadDevice[fd] : -1;
        if (n < 0 || n >= VQ_PAD_PORT_COUNT) {
            return -1;
        }
        if (request == JSIOCGAXES) {
            *answer = s_devices[n].axes;
            return 0;
        }
        if (request == JSIOCGBUTTONS) {
            *answer = s_devices[n].buttons;
            return 0;
        }
        return -1;
    }
    static int Close(int fd)
    {
        s_closes++;
        return ::close(fd);
    }

    ScopedSysRoot m_root;
    VqJoystickIo m_old = {};
    // Static because the call table holds plain function pointers, which carry no object.
    static inline PadDevice s_devices[VQ_PAD_PORT_COUNT];
    static inline std::vector<int> s_fdPadDevice;
    static inline int s_closes = 0;
};

// The pad server for one test, destroyed at the end.
class PadServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        VqPadSystemInit();
        ASSERT_EQ(VqPadServerCreate(), 1);
        m_server = VqPadServerGet();
    }
    void TearDown() override
    {
        VqPadServerDestroy();
        VqPadSystemFinish();
    }
    VqPadPort& Port(int n) { return m_server->m_aPort[n]; }

    PadDevices m_devices;
    VqPadServer* m_server = nullptr;
};

} // namespace wztest
