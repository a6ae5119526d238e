// am_osinfo.h -- facts about the running system and the cabinet's network settings (amOsinfo)
//
// Interface 0 is "eth0", interface 1 "eth1"; name servers apply to eth0 only. The DHCP client is
// started as "dhcpcd"; its worker shows in the process list as "dhcpcd-bin"; its pid files are
// "/var/run/dhcpcd-eth0.pid" and "/var/run/dhcpcd-eth1.pid". The address 0.0.0.1 marks an
// interface without a usable address.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

// Addresses in network byte order, 0 = none.
struct amOsinfoNetworkProperty {
    uint32_t flags; // bit 0: the DHCP client serves the interface
    uint32_t address;
    uint32_t netmask;
    uint32_t gateway;
    uint32_t dns1;
    uint32_t dns2;
};
static_assert(sizeof(amOsinfoNetworkProperty) == 24);

// The extended form: 8 bytes left alone, then the property.
struct amOsinfoNetworkPropertyEx {
    uint8_t untouched[8];
    amOsinfoNetworkProperty property;
};
static_assert(sizeof(amOsinfoNetworkPropertyEx) == 32);

struct amOsinfoSystemInfo {
    char kernelRelease[32];
    uint8_t bootMajor;
    uint8_t bootMinor;
    uint16_t bootBuild;
    char versionText[24];
    int32_t memoryMiB;
    char diskModel[64];
    int32_t diskMiB;
    char baseBoardText[64];
    char baseBoardVersionText[64];
    uint32_t baseBoardStatus;
    char gpuId[64];
    char audioName[64];
    char videoBios[64];
};

constexpr uint32_t AM_OSINFO_NO_ADDRESS_HOST = 1; // 0.0.0.1 in host order
constexpr size_t AM_OSINFO_TEXT = 512;            // the text tools' buffers

// Text tools.
int awk(int n, const char* text, char* destination);              // destination: 512 bytes
int grepFile(const char* pattern, FILE* file, char* destination); // destination: 512 bytes or null
int grep(const char* pattern, const char* text, char* destination);
int amOsinfoFindProcesses(const char* pattern, char* destination); // destination: 512 bytes
int NetworkInterfaceName(int index, char destination[16]);

// System facts.
int amOsinfoGetCpuType();
int amOsinfoGetSystemInfo(amOsinfoSystemInfo* info);

// DHCP client control.
int amOsinfoGetDhcpStatusNic(int nic, int32_t* pid);
int amOsinfoExecDhcpNic(int nic);
int amOsinfoStopDhcp();
int amOsinfoGetParamByDhcpNic(int nic, int restart);

// Addresses and routes.
int GetIpAddressNic(int nic, uint32_t* address);
int SetIpAddressNic(int nic, uint32_t address, uint32_t netmask);
int getRoutingTablesString(char* destination, size_t size);
int amOsinfoModifyNetworkAdrNic(int nic, uint32_t address, uint32_t netmask);
int amOsinfoModifyNetworkPropertyNic(int nic, const amOsinfoNetworkProperty* property);
int amOsinfoGetNetworkPropertyNicEx(int nic, amOsinfoNetworkPropertyEx* record);
int amOsinfoGetNetworkPropertyNic(int nic, amOsinfoNetworkProperty* property);

// eth0.
int amOsinfoExecDhcp();
int amOsinfoExecDhcpEx(const void* argument); // -2 for a null argument
int amOsinfoGetDhcpStatus();
int amOsinfoGetDhcpStatusEx(int32_t* pid);
int amOsinfoGetParamByDhcp(int restart);
int amOsinfoModifyNetworkAdr(uint32_t address, uint32_t netmask);
int amOsinfoModifyNetworkProperty(const amOsinfoNetworkProperty* property);
int amOsinfoGetNetworkProperty(amOsinfoNetworkProperty* property);
int amOsinfoGetNetworkPropertyEx(amOsinfoNetworkPropertyEx* record);
