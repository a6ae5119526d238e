// hostsim.cpp -- the simulated cabinet: installation, the seam's table, identity, ports, sensors
//
// Index: [state] [file images] [seam] [install] [identity] [ports] [sensors, console]

// Directory entries and file status with 64-bit inode numbers (EOVERFLOW otherwise on i386).
#ifndef _FILE_OFFSET_BITS
#define _FILE_OFFSET_BITS 64
#endif

#include "hostsim/hostsim.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <linux/kd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "host/sysroot.h"
#include "hostsim/internal/sim.h"
#include "platform/am_backup.h"
#include "platform/am_dipsw.h"
#include "platform/am_hm.h"
#include "platform/am_sysdata.h"
#include "platform/bc_device.h"
#include "platform/platform_io.h"

namespace hostsim {

// ---- [state] ----

std::recursive_mutex& Mutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

Sim& S()
{
    static Sim sim;
    return sim;
}

namespace {

constexpr uint16_t kGpioBase = 0x0480;
constexpr uint16_t kPmBase = 0x0400;
constexpr uint16_t kResetPort = 0xCF9;
constexpr const char* kSramFile = "/var/lib/hostsim/sram.bin";
constexpr const char* kEepromFile = "/var/lib/hostsim/eeprom.bin";
constexpr const char* kFlashFile = "/var/lib/hostsim/flash.bin";
constexpr const char* kBootMarker = "/tmp/toviboot/test";
constexpr const char* kHddError = "/tmp/zgzg/error_hdd_mount";

using Guard = std::lock_guard<std::recursive_mutex>;

// The LPC bridge's configuration space: the GPIO base at 0x58 and the PM base at 0x40, bit 0 set.
std::string PciConfig()
{
    std::string config(256, '\0');
    config[0x40] = char((kPmBase | 1) & 0xFF);
    config[0x41] = char(kPmBase >> 8);
    config[0x58] = char((kGpioBase | 1) & 0xFF);
    config[0x59] = char(kGpioBase >> 8);
    return config;
}

// Level register 2: every line high except the DIP switches that are on.
uint32_t Level2()
{
    static const int lines[8] = {34, 35, 36, 39, 40, 41, 42, 43};
    uint32_t level = S().ports[kGpioBase + AM_GPIO_LEVEL2] | AM_DIPSW_MASK;
    for (int k = 0; k < 8; ++k) {
        if (S().dips & (1u << k)) {
            level &= ~(1u << (lines[k] - 32));
        }
    }
    return level;
}

bool PortAllowed()
{
    if (S().iopl >= 3) {
        return true;
    }
    S().portFaults++;
    return false;
}

void StampBoardRecord(amSysDataBoard* board)
{
    uint32_t table[256];
    amCrc32MakeTable(table);
    board->crc = amCrc32Update(table, sizeof(*board) - 4, reinterpret_cast<const uint8_t*>(board) + 4, 0xFFFFFFFFu);
}

} // namespace

// ---- [file images] ----

void WriteSysFile(const char* sysPath, const std::string& data)
{
    std::string path = sysPath;
    SysRoot_MakeDirs(path.substr(0, path.rfind('/')).c_str());
    FILE* fp = fopen(SysRoot_Path(sysPath).c_str(), "wb");
    if (fp) {
        fwrite(data.data(), 1, data.size(), fp);
        fclose(fp);
    }
}

void FileImage::Load(const char* sysPath, size_t size, uint8_t blank)
{
    Close();
    bytes.assign(size, blank);
    std::string path = sysPath;
    SysRoot_MakeDirs(path.substr(0, path.rfind('/')).c_str());
    const std::string host = SysRoot_Path(sysPath);
    m_fd = ::open(host.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (m_fd < 0) {
        return;
    }
    ssize_t n = ::pread(m_fd, bytes.data(), size, 0);
    if (n != ssize_t(size)) {
        // New or short: the bytes that are there are kept (a cabinet's device keeps them); only the
        // missing tail starts blank, and the file is brought to the device's full size.
        const size_t kept = n > 0 ? size_t(n) : 0;
        std::fill(bytes.begin() + ptrdiff_t(kept), bytes.end(), blank);
        if (::pwrite(m_fd, bytes.data() + kept, size - kept, off_t(kept)) != ssize_t(size - kept)) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
}

void FileImage::Close()
{
    if (m_fd >= 0) {
        ::close(m_fd);
    }
    m_fd = -1;
}

void FileImage::Write(uint32_t address, const void* data, size_t size)
{
    if (!Has(address, size)) {
        return;
    }
    memcpy(bytes.data() + address, data, size);
    if (m_fd >= 0 && ::pwrite(m_fd, data, size, off_t(address)) != ssize_t(size)) {
        // The in-memory image stays right; the next successful write brings the file back.
    }
}

// ---- [seam] ----

namespace {

int SimOpen(const char* sysPath, int /*flags*/)
{
    Guard g(Mutex());
    FdKind kind;
    if (strcmp(sysPath, BC_DEVICE_PATH) == 0 && S().boardPresent) {
        kind = FdKind::Lbb;
    } else if (strcmp(sysPath, "/dev/i2c/0") == 0 && S().eepromPresent) {
        kind = FdKind::I2c;
    } else if (strcmp(sysPath, "/dev/console") == 0) {
        kind = FdKind::Console;
    } else {
        errno = ENOENT;
        return -1;
    }
    int fd = S().nextFd++;
    S().fds[fd] = kind;
    return fd;
}

int SimClose(int fd)
{
    Guard g(Mutex());
    return S().fds.erase(fd) ? 0 : (errno = EBADF, -1);
}

bool KindOf(int fd, FdKind* kind)
{
    auto it = S().fds.find(fd);
    if (it == S().fds.end()) {
        errno = EBADF;
        return false;
    }
    *kind = it->second;
    return true;
}

int SimIoctl(int fd, unsigned long request, void* arg)
{
    Guard g(Mutex());
    FdKind kind;
    if (!KindOf(fd, &kind)) {
        return -1;
    }
    switch (kind) {
    case FdKind::Lbb: return Lbb_Ioctl(request, arg);
    case FdKind::I2c: return I2c_Ioctl(request, arg);
    case FdKind::Socket: return Net_Ioctl(request, arg);
    case FdKind::Console:
        if (request == KDMKTONE) {
            const unsigned long v = reinterpret_cast<unsigned long>(arg);
            S().tones.push_back(HostSimTone{int(v >> 16), int(v & 0xFFFF)});
            return 0;
        }
        break;
    }
    errno = ENOTTY;
    return -1;
}

ssize_t SimRead(int fd, void* buffer, size_t size)
{
    Guard g(Mutex());
    FdKind kind;
    if (!KindOf(fd, &kind) || kind != FdKind::Lbb) {
        errno = EBADF;
        return -1;
    }
    return Lbb_Read(buffer, size);
}

ssize_t SimWrite(int fd, const void* buffer, size_t size)
{
    Guard g(Mutex());
    FdKind kind;
    if (!KindOf(fd, &kind) || kind != FdKind::Lbb) {
        errno = EBADF;
        return -1;
    }
    return Lbb_Write(buffer, size);
}

int SimPoll(int fd, int timeoutUs)
{
    {
        Guard g(Mutex());
        FdKind kind;
        if (!KindOf(fd, &kind) || kind != FdKind::Lbb) {
            return -1;
        }
    }
    return Lbb_Poll(timeoutUs);
}

int SimSocket(int /*domain*/, int /*type*/, int /*protocol*/)
{
    Guard g(Mutex());
    int fd = S().nextFd++;
    S().fds[fd] = FdKind::Socket;
    return fd;
}

int SimIopl(int level)
{
    Guard g(Mutex());
    if (S().ioplRefused && level > 0) {
        errno = EPERM;
        return -1;
    }
    S().iopl = level;
    return 0;
}

uint32_t SimInl(uint16_t port)
{
    Guard g(Mutex());
    if (!PortAllowed()) {
        return 0xFFFFFFFFu;
    }
    if (port == kGpioBase + AM_GPIO_LEVEL2) {
        return Level2();
    }
    auto it = S().ports.find(port);
    return it == S().ports.end() ? 0 : it->second;
}

void SimOutl(uint32_t value, uint16_t port)
{
    Guard g(Mutex());
    if (PortAllowed()) {
        S().ports[port] = value;
    }
}

void SimOutb(uint8_t value, uint16_t port)
{
    Guard g(Mutex());
    if (!PortAllowed()) {
        return;
    }
    if (port == kResetPort && value == 6) {
        S().resets++; // a full reset is asked for; the simulated machine keeps running
        return;
    }
    if (port != AM_IO_DELAY_PORT) {
        S().ports[port] = value;
    }
}

int SimRun(const char* const* argv, int background)
{
    Guard g(Mutex());
    return Net_Run(argv, background);
}

int SimKill(int pid, int sig)
{
    Guard g(Mutex());
    return Net_Kill(pid, sig);
}

FILE* SimPopen(const char* line)
{
    Guard g(Mutex());
    S().runs.push_back({line});
    FILE* fp = tmpfile();
    if (fp && strcmp(line, "lspci") == 0) {
        fwrite(S().lspci.data(), 1, S().lspci.size(), fp);
        rewind(fp);
    }
    return fp;
}

int SimPclose(FILE* fp) { return fp ? (fclose(fp), 0) : -1; }

const PlatformIo kSimIo = {SimOpen, SimClose, SimIoctl, SimRead, SimWrite, SimPoll,  SimSocket, SimIopl,
                           SimInl,  SimOutl,  SimOutb,  SimRun,  SimKill,  SimPopen, SimPclose};

const char* kDefaultLspci = "00:1f.3 SMBus: Intel Corporation 82801EB/ER (ICH5/ICH5R) SMBus Controller (rev 02)\n"
                            "01:00.0 VGA compatible controller: nVidia Corporation NV43 [GeForce 6600] (rev a2)\n"
                            "02:01.0 Multimedia audio controller: Creative Labs SB Audigy LS\n"
                            "02:02.0 PowerPC: Motorola MPC8272 (rev 14)\n";

} // namespace
} // namespace hostsim

using namespace hostsim;

// ---- [install] ----

void HostSim_Install()
{
    Guard g(Mutex());
    if (SysRoot_Get() == "/") {
        // The simulation keeps its files under the system root: never on a real machine's own.
        fprintf(stderr, "HostSim_Install: the system root is /, the simulated cabinet stays off.\n");
        return;
    }
    Sim& s = S();
    s.sram.Close();
    s.eeprom.Close();
    s.flash.Close();
    s = Sim();
    s.installed = true;
    memcpy(s.infoText, "SIMBB-0100000001", 16);
    const uint8_t version[4] = {0x01, 0x20, 'a', 0x00};
    memcpy(s.version, version, 4);
    s.sram.Load(kSramFile, BC_SRAM_SIZE, 0x00);
    s.eeprom.Load(kEepromFile, 0x2000, 0xFF);
    s.flash.Load(kFlashFile, BC_FLASH_PARAM_SIZE, 0xFF);
    s.shm.assign(BC_SHM_WINDOW_SIZE, 0);
    s.jvs.resize(1);
    s.lspci = kDefaultLspci;
    s.ports[kGpioBase + AM_GPIO_LEVEL] = 0xFFFFFFFFu;
    s.ports[kGpioBase + AM_GPIO_LEVEL2] = 0xFFFFFFFFu;
    s.boardWords[0xFFC10000 + 192] = 0x00010203;
    s.boardWords[0xFFC10000 + 196] = 0x04050607;
    s.boardWords[0xFFF10000 + 192] = 0x08090A0B;
    s.boardWords[0xFFF10000 + 196] = 0x0C0D0E0F;
    WriteSysFile("/proc/bus/pci/00/1f.0", PciConfig());
    WriteSysFile("/proc/modules", "basebd 24576 0 - Live 0xd0a3c000\n");
    const struct {
        const char* file;
        const char* value;
    } sensors[] = {{"in0_input", "1504"}, {"in1_input", "3312"},    {"in2_input", "5040"},    {"in3_input", "12096"},
                   {"in4_input", "1200"}, {"fan1_input", "2440"},   {"fan2_input", "2280"},   {"fan3_input", "0"},
                   {"fan4_input", "0"},   {"temp1_input", "41000"}, {"temp2_input", "45500"}, {"temp3_input", "38000"}};
    for (const auto& sensor : sensors) {
        HostSim_SetHwmon(sensor.file, sensor.value);
    }
    SysRoot_MakeDirs("/tmp/toviboot");
    SysRoot_MakeDirs("/tmp/zgzg");
    Net_Install();
    PlatformIo_Set(&kSimIo);
}

void HostSim_Uninstall()
{
    Guard g(Mutex());
    PlatformIo_Set(nullptr);
    S().sram.Close();
    S().eeprom.Close();
    S().flash.Close();
    S().installed = false;
}

bool HostSim_IsInstalled()
{
    Guard g(Mutex());
    return S().installed;
}

// ---- [identity] ----

void HostSim_SetBoardModel(uint8_t model, const char* serial)
{
    Guard g(Mutex());
    if (!S().installed) {
        return;
    }
    amSysDataBoard board;
    memcpy(&board, S().eeprom.bytes.data() + amSysDataRecordBoard[0].start, sizeof(board));
    uint32_t stored = board.crc;
    StampBoardRecord(&board);
    if (stored != board.crc) {
        amSysDataInitBoard(&board); // no valid record yet: start from the default
    }
    board.boardModel = model;
    if (serial) {
        memcpy(board.serial, serial, sizeof(board.serial));
    }
    StampBoardRecord(&board);
    for (const amBackupRecord& r : amSysDataRecordBoard) {
        S().eeprom.Write(r.start, &board, sizeof(board));
    }
}

void HostSim_SetBaseBoardInfo(const char* text16, const uint8_t version[4])
{
    Guard g(Mutex());
    if (text16) {
        memcpy(S().infoText, text16, strnlen(text16, 16));
    }
    if (version) {
        memcpy(S().version, version, 4);
    }
}

bool HostSim_BootMarkerPresent()
{
    struct stat st;
    return stat(SysRoot_Path(kBootMarker).c_str(), &st) == 0;
}

void HostSim_ClearBootMarker() { unlink(SysRoot_Path(kBootMarker).c_str()); }

void HostSim_SetHddMountError(bool error)
{
    if (error) {
        WriteSysFile(kHddError, "");
    } else {
        unlink(SysRoot_Path(kHddError).c_str());
    }
}

// ---- [ports] ----

void HostSim_SetDipSwitches(uint8_t on)
{
    Guard g(Mutex());
    S().dips = on;
}

void HostSim_SetIoplRefused(bool refused)
{
    Guard g(Mutex());
    S().ioplRefused = refused;
}

uint32_t HostSim_PortRead32(uint16_t port)
{
    Guard g(Mutex());
    auto it = S().ports.find(port);
    return it == S().ports.end() ? 0 : it->second;
}

int HostSim_ResetRequests()
{
    Guard g(Mutex());
    return S().resets;
}

int HostSim_PortFaults()
{
    Guard g(Mutex());
    return S().portFaults;
}

void HostSim_RemovePciConfig() { unlink(SysRoot_Path("/proc/bus/pci/00/1f.0").c_str()); }

// ---- [sensors, console] ----

void HostSim_SetHwmon(const char* file, const char* text)
{
    std::string path = std::string(AM_HM_DIRECTORY) + "/" + file;
    WriteSysFile(path.c_str(), std::string(text) + "\n");
}

std::vector<HostSimTone> HostSim_Tones()
{
    Guard g(Mutex());
    return S().tones;
}
