// platform_io.cpp -- the real system calls behind the platform library's seam
#include "platform/platform_io.h"

#include <fcntl.h>
#include <signal.h>
#include <string>
#include <sys/io.h>
#include <sys/ioctl.h>
#include <sys/select.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "host/runner.h"
#include "host/sysroot.h"

namespace {

int RealOpen(const char* sysPath, int flags) { return ::open(SysRoot_Path(sysPath).c_str(), flags); }
int RealClose(int fd) { return ::close(fd); }
int RealIoctl(int fd, unsigned long request, void* arg) { return ::ioctl(fd, request, arg); }
ssize_t RealRead(int fd, void* buffer, size_t size) { return ::read(fd, buffer, size); }
ssize_t RealWrite(int fd, const void* buffer, size_t size) { return ::write(fd, buffer, size); }

int RealPoll(int fd, int timeoutUs)
{
    fd_set set;
    FD_ZERO(&set);
    FD_SET(fd, &set);
    struct timeval tv = {timeoutUs / 1000000, timeoutUs % 1000000};
    int n = ::select(fd + 1, &set, nullptr, nullptr, &tv);
    return n < 0 ? -1 : (n > 0 ? 1 : 0);
}

int RealSocket(int domain, int type, int protocol) { return ::socket(domain, type, protocol); }
int RealIopl(int level) { return ::iopl(level); }
uint32_t RealInl(uint16_t port) { return ::inl(port); }
void RealOutl(uint32_t value, uint16_t port) { ::outl(value, port); }
void RealOutb(uint8_t value, uint16_t port) { ::outb(value, port); }

int RealRun(const char* const* argv, int background)
{
    std::vector<std::string> args;
    for (; argv && *argv; ++argv) {
        args.emplace_back(*argv);
    }
    return background ? Cmd_Spawn(args) : Cmd_Run(args);
}

int RealKill(int pid, int sig) { return ::kill(pid, sig); }
FILE* RealPopen(const char* line) { return Cmd_Popen(line, "r"); }
int RealPclose(FILE* fp) { return Cmd_Pclose(fp); }

const PlatformIo kReal = {RealOpen, RealClose, RealIoctl, RealRead, RealWrite, RealPoll,  RealSocket, RealIopl,
                          RealInl,  RealOutl,  RealOutb,  RealRun,  RealKill,  RealPopen, RealPclose};

PlatformIo g_current = kReal;

} // namespace

const PlatformIo& PlatformIo_Get() { return g_current; }
void PlatformIo_Set(const PlatformIo* io) { g_current = io ? *io : kReal; }
const PlatformIo& PlatformIo_Real() { return kReal; }
