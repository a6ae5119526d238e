// hostsim.h -- the simulated cabinet: base board, JVS I/O boards, EEPROM, ports, sensors, network
//
// HostSim_Install replaces the platform library's seam (platform_io.h) with a machine of our own:
// the board device "/dev/lbb" (command and acknowledge blocks, shared memory, SRAM, flash and JVS
// transfers), the EEPROM on "/dev/i2c/0", GPIO and reset ports, "/dev/console", the two network
// interfaces with their routes, and a stand-in DHCP client. Nothing reaches the host: the reset
// port only counts the resets asked for.
//
// State that a cabinet keeps across power cycles lives in files under the system root, so a
// restarted program finds it again:
//   /var/lib/hostsim/sram.bin     256 KiB base-board SRAM
//   /var/lib/hostsim/eeprom.bin   8 KiB main-board EEPROM (the system data records)
//   /var/lib/hostsim/flash.bin    64 KiB flash parameter sector
// Install also writes the files the library reads directly under the root: the LPC bridge's
// configuration space, the hardware monitor's sysfs files, /proc/modules and /proc/net/route.
//
// All functions may be called from any thread; the simulation takes one lock.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// ---- lifecycle ----
// Installs the simulated machine (loading or creating its files under the current system root).
void HostSim_Install();
// Restores the real seam; the files stay.
void HostSim_Uninstall();
bool HostSim_IsInstalled();

// ---- the cabinet's identity ----
// Board model in the EEPROM's board record (both copies, valid CRC): 1 makes the cabinet the
// store's server (LIVE), any other value a player terminal. serial: 16 characters, or null to keep.
void HostSim_SetBoardModel(uint8_t model, const char* serial = nullptr);
// Base-board information text (16 characters) and version bytes of the board information block.
void HostSim_SetBaseBoardInfo(const char* text16, const uint8_t version[4]);
// Marker files of the platform's boot program, under the system root.
bool HostSim_BootMarkerPresent(); // "/tmp/toviboot/test", left by every orderly exit
void HostSim_ClearBootMarker();
void HostSim_SetHddMountError(bool error); // "/tmp/zgzg/error_hdd_mount"

// ---- base board ----
void HostSim_SetBaseBoardPresent(bool present);  // "/dev/lbb" opens (default yes)
void HostSim_SetDriverVersion(uint32_t version); // B0.B1.B2.B3 (default 1.00: driver-managed memory)
void HostSim_SetStatusWord(uint32_t word);
void HostSim_SetAckDelay(int64_t us);                                   // commands complete this long after sending
void HostSim_SetBoardSilent(bool silent);                               // commands never complete
void HostSim_SetSramFail(bool fail);                                    // SRAM requests fail
void HostSim_SetBoardMemoryWord(uint32_t boardAddress, uint32_t value); // 0xFFC10000/0xFFF10000 areas
std::vector<uint8_t> HostSim_SramRead(uint32_t address, uint32_t size);
void HostSim_SramWrite(uint32_t address, const std::vector<uint8_t>& bytes);
std::vector<uint8_t> HostSim_FlashParamSector();
void HostSim_FlashParamWrite(uint32_t offset, const std::vector<uint8_t>& bytes);
void HostSim_SetFlashReadFail(bool fail); // memory reads (0xF60) of the parameter sector fail
// The command blocks the board was sent, in order (the latest few thousand).
std::vector<std::vector<uint32_t>> HostSim_BoardCommands();
void HostSim_ClearBoardCommands();
uint32_t HostSim_ShmInUse(); // bytes of driver-managed shared memory allocated

// ---- JVS ----
// Standard I/O boards on the bus, 0-2 (or more); index 0 is the board nearest the base board,
// which takes the highest address.
void HostSim_SetJvsBoardCount(int count);
int HostSim_JvsBoardAddress(int board); // 0 while unaddressed
void HostSim_JvsSetSwitches(int board, uint8_t system, const uint8_t player1[2], const uint8_t player2[2]);
// The switch bytes as set (all zero for a board that does not exist).
void HostSim_JvsGetSwitches(int board, uint8_t* system, uint8_t player1[2], uint8_t player2[2]);
void HostSim_JvsSetCoin(int board, int slot, uint16_t counter); // slot from 0
uint16_t HostSim_JvsGetCoin(int board, int slot);
void HostSim_JvsSetAnalog(int board, int channel, uint16_t value);
void HostSim_JvsSetIdText(int board, const char* text);
void HostSim_JvsSetReplyDelay(int64_t us); // transfers complete this late
// The next transfer answers with these raw bytes (already escaped) and claims this length.
void HostSim_JvsInjectReply(const std::vector<uint8_t>& raw, uint32_t claimedLength);
// Packets the bus carried (unescaped), in order (the latest few thousand).
std::vector<std::vector<uint8_t>> HostSim_JvsPackets();
void HostSim_JvsClearPackets();
// The general-purpose output bytes the board last received (command 0x32).
std::vector<uint8_t> HostSim_JvsOutputs(int board);
// What a board's capability report offers (default: what a player terminal needs).
struct HostSimJvsCapability {
    uint8_t players = 2, switches = 13, coins = 2, analog = 8, outputs = 7;
};
void HostSim_JvsSetCapability(int board, const HostSimJvsCapability& capability);

// ---- EEPROM ----
std::vector<uint8_t> HostSim_EepromRead(uint32_t address, uint32_t size);
void HostSim_EepromWrite(uint32_t address, const std::vector<uint8_t>& bytes);
void HostSim_EepromSetBusy(int64_t us); // the device stays busy this long after every write
void HostSim_EepromSetPresent(bool present);
void HostSim_EepromSetPageWrite(bool supported); // the adapter's I2C-block read capability
int HostSim_EepromWriteTransactions();           // write transactions the device accepted
void HostSim_EepromResetCounters();

// ---- ports ----
void HostSim_SetDipSwitches(uint8_t on); // bit k: switch k+1 on
void HostSim_SetIoplRefused(bool refused);
uint32_t HostSim_PortRead32(uint16_t port);
int HostSim_ResetRequests();    // writes of 6 to the reset port 0xCF9
int HostSim_PortFaults();       // port accesses without I/O privilege
void HostSim_RemovePciConfig(); // the LPC bridge's configuration space is not readable

// ---- hardware monitor ----
// Writes one sensor file (e.g. "temp1_input") of the monitor under the system root.
void HostSim_SetHwmon(const char* file, const char* text);

// ---- console ----
struct HostSimTone {
    int durationMs;
    int period;
};
std::vector<HostSimTone> HostSim_Tones();

// ---- network ----
struct HostSimInterface {
    bool up;
    uint32_t address, netmask, broadcast; // network byte order
};
HostSimInterface HostSim_GetInterface(const char* name);
void HostSim_SetInterface(const char* name, const HostSimInterface& iface);
void HostSim_AddRoute(const char* name, uint32_t destination, uint32_t gateway, uint32_t mask, uint32_t flags);
// The commands the platform asked to run, each as its words, in order.
std::vector<std::vector<std::string>> HostSim_Commands();
// The stand-in DHCP client: with auto-lease it takes its lease as soon as it starts.
struct HostSimLease {
    uint32_t address, netmask, gateway, dns1, dns2;
};
void HostSim_DhcpSetLease(const HostSimLease& lease, bool autoLease);
void HostSim_DhcpGrant(const char* name); // the running client on the interface takes its lease
int HostSim_DhcpPid(const char* name);    // 0 when no client serves the interface
// The output the simulated "lspci" prints.
void HostSim_SetLspci(const std::string& text);
