// sim_pty.cpp -- the pseudo-terminal pairs of the simulated serial devices
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "host/sysroot.h"
#include "hostsim/internal/sim.h"

namespace hostsim {

bool Pty_Open(const char* sysPath, Pty* out)
{
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) {
        if (master >= 0) {
            close(master);
        }
        return false;
    }
    const char* name = ptsname(master);
    const int slave = name != nullptr ? open(name, O_RDWR | O_NOCTTY | O_NONBLOCK) : -1;
    if (slave < 0) {
        close(master);
        return false;
    }
    termios t = {};
    tcgetattr(slave, &t);
    cfmakeraw(&t);
    cfsetispeed(&t, B9600);
    cfsetospeed(&t, B9600);
    tcsetattr(slave, TCSANOW, &t);
    fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
    const std::string link = SysRoot_Path(sysPath);
    const size_t slash = std::string(sysPath).rfind('/');
    if (slash != std::string::npos && slash > 0) {
        SysRoot_MakeDirs(std::string(sysPath, slash).c_str());
    }
    unlink(link.c_str());
    if (symlink(name, link.c_str()) != 0) {
        close(slave);
        close(master);
        return false;
    }
    out->master = master;
    out->slave = slave;
    return true;
}

void Pty_Close(const char* sysPath, Pty* pty)
{
    if (pty->master < 0) {
        return;
    }
    unlink(SysRoot_Path(sysPath).c_str());
    close(pty->slave);
    close(pty->master);
    *pty = Pty{};
}

} // namespace hostsim
