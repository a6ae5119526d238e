// sim.h -- the simulated cabinet's shared state and the devices' entry points (hostsim only)
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

#include "hostsim/hostsim.h"

namespace hostsim {

// What the machine records for tests (commands, JVS packets) keeps only the latest entries: a
// development build runs for hours and sends several every frame.
constexpr size_t kHistoryMax = 4096;
template <typename T>
void Remember(std::vector<T>& history, T entry)
{
    if (history.size() >= kHistoryMax) {
        history.erase(history.begin(), history.begin() + kHistoryMax / 2);
    }
    history.push_back(std::move(entry));
}

// A byte image kept in a file under the system root; every write goes through to the file.
class FileImage {
public:
    void Load(const char* sysPath, size_t size, uint8_t blank);
    void Close();
    void Write(uint32_t address, const void* data, size_t size);
    bool Has(uint32_t address, size_t size) const { return address <= bytes.size() && size <= bytes.size() - address; }
    std::vector<uint8_t> bytes;

private:
    int m_fd = -1;
};

struct JvsBoard {
    std::string id = "SIMJVS;I/O BD JVS;STANDARD;Ver1.00";
    uint8_t address = 0;
    uint8_t system = 0;
    uint8_t players[2][2] = {};
    // A switch pressed and let go between two switch reads is still reported pressed in the next
    // read (a key tapped quicker than the program's I/O frame): the bits pressed since the last
    // read, and those of them already let go, reported once more. Bytes: system, then the players'.
    uint8_t unread[5] = {};
    uint8_t released[5] = {};
    uint16_t coins[2] = {};
    uint16_t analog[8] = {};
    std::vector<uint8_t> outputs;
    HostSimJvsCapability capability;
};

// A command the board has taken: done from doneAt on, unless the board is silent.
struct Ack {
    uint32_t id = 0;
    uint32_t code = 0;
    int64_t doneAt = 0;
    int32_t status = 0;
    uint32_t values[6] = {};
    // A JVS answer that reads the first player's switches: its body, the place of that player's
    // first byte in it, and where the answer went. Its touch switch (bit 0x02) is the panel's finger
    // as the driver has read the line when the answer is collected (see Jvs_TouchAnswer).
    std::vector<uint8_t> jvsBody;
    int jvsTouchAt = -1;
    uint32_t jvsReply = 0, jvsCapacity = 0;
};

struct Route {
    std::string iface;
    uint32_t destination, gateway, mask, flags;
};

enum class FdKind { Lbb, I2c, Console, Socket };

struct Sim {
    bool installed = false;
    std::map<int, FdKind> fds;
    int nextFd = 1000;

    // base board
    bool boardPresent = true;
    uint32_t driverVersion = 0x01000000;
    uint32_t statusWord = 0x00000001;
    int64_t ackDelay = 0;
    bool silent = false;
    bool sramFail = false;
    bool flashReadFail = false;
    char infoText[16] = {};
    uint8_t version[4] = {};
    FileImage sram, eeprom, flash;
    std::vector<uint8_t> shm;
    uint32_t shmPosition = 0;
    std::map<uint32_t, uint32_t> shmBlocks; // driver-managed allocations: address -> size
    uint32_t nextId = 1;
    std::map<uint32_t, Ack> acks; // new protocol
    std::deque<Ack> oldReturns;   // old protocol
    std::map<uint32_t, uint32_t> boardWords;
    std::vector<std::vector<uint32_t>> commands;

    // JVS
    std::vector<JvsBoard> jvs;
    int64_t jvsDelay = 0;
    bool injected = false;
    std::vector<uint8_t> injectedReply;
    uint32_t injectedLength = 0;
    std::vector<std::vector<uint8_t>> packets;

    // EEPROM
    bool eepromPresent = true;
    bool pageWrite = true;
    int64_t busyTime = 0;
    int64_t busyUntil = 0;
    uint16_t pointer = 0;
    int slave = 0;
    int writes = 0;

    // ports
    uint8_t dips = 0;
    bool ioplRefused = false;
    int iopl = 0;
    int resets = 0;
    int portFaults = 0;
    std::map<uint16_t, uint32_t> ports;

    std::vector<HostSimTone> tones;

    // network
    std::map<std::string, HostSimInterface> ifaces;
    std::vector<Route> routes;
    std::vector<std::vector<std::string>> runs;
    HostSimLease lease = {};
    bool autoLease = true;
    std::map<std::string, int> dhcpPid; // interface -> stand-in client's pid
    int nextPid = 4000;
    std::string lspci;
};

std::recursive_mutex& Mutex();
Sim& S();

// The board device.
int Lbb_Ioctl(unsigned long request, void* arg);
ssize_t Lbb_Read(void* buffer, size_t size);
ssize_t Lbb_Write(const void* buffer, size_t size);
int Lbb_Poll(int timeoutUs);
void Lbb_Reset();

// The JVS bus: one transfer of an escaped packet; false when nothing answers.
// The answer's body and the place of the first player's first switch byte in it (-1: no switch
// read) go to body and touchAt when given.
bool Jvs_Transfer(const std::vector<uint8_t>& escaped, std::vector<uint8_t>* reply,
                  std::vector<uint8_t>* body = nullptr, int* touchAt = nullptr);
// The answer framed again with the touch switch of the panel's finger as the driver has read the
// line: the board's touch switch goes with the panel's reports, and the I/O frame that reads the
// answer is the one whose panel read took them (the answer is made a frame before it is read).
std::vector<uint8_t> Jvs_TouchAnswer(std::vector<uint8_t> body, int touchAt);
uint32_t Jvs_Sense();

// The EEPROM on i2c.
int I2c_Ioctl(unsigned long request, void* arg);

// The network stack and the stand-in DHCP client.
int Net_Ioctl(unsigned long request, void* arg);
int Net_Run(const char* const* argv, int background);
int Net_Kill(int pid, int sig);
void Net_Install();
void Net_WriteRouteFile();

// Writes a file below the system root, making its directories.
void WriteSysFile(const char* sysPath, const std::string& data);

// The pseudo-terminal pair a simulated serial device speaks on: a raw 9600-baud line, the master
// non-blocking, the slave held open so the pair stays up while the driver reopens its end.
struct Pty {
    int master = -1;
    int slave = -1;
};
// Opens a pair and links the system path (under the system root) to its slave; false, with
// nothing left open, when a step fails.
bool Pty_Open(const char* sysPath, Pty* out);
// Removes the link and closes both ends.
void Pty_Close(const char* sysPath, Pty* pty);

} // namespace hostsim
