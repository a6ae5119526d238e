// netsettings.cpp -- the endpoints of the network-service client and the development builds'
// host lookup
#include "system/netsettings.h"

#include <arpa/inet.h>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host/sysroot.h"
#include "network/client/net_master_client.h"
#include "network/kr/kr_abex.h"
#include "network/kr/kr_tr.h"
#include "network/system/net_arcade_misc.h"

namespace {

// The store's names; a cabinet's resolver knows them, a development build's hosts file too.
#define WZ_HOST_NAMES                                                                                                  \
    {                                                                                                                  \
        "tenpo-router", "bb-router", "dsl-router", "kestrel-service", "wz-gameweb"                                     \
    }

#ifdef WZ_CABINET
const NetEndpoints kDefaults = {
    "255.255.255.255", NET_IP_SEARCH_PORT, NET_MASTER_PORT, NET_ENUM_STR_PORT, KRE_ABEX_SERVICE_PORT, 80,
    nullptr,           WZ_HOST_NAMES,      nullptr,
};
#else
// The development build's stand-ins listen on these loopback ports (src/hostsim).
const NetEndpoints kDefaults = {
    "127.0.0.1", NET_IP_SEARCH_PORT, NET_MASTER_PORT, NET_ENUM_STR_PORT, 38080,
    38080,       "127.0.0.1",        WZ_HOST_NAMES,   NetHosts_Lookup,
};
#endif

NetEndpoints g_endpoints = kDefaults;

// The authentication and hop-probe libraries take their part of the endpoints.
void ApplyToLibraries()
{
    krtrSetRedirect(g_endpoints.probeRedirect != nullptr ? inet_addr(g_endpoints.probeRedirect) : 0);
    krAbExSetServicePort(g_endpoints.servicePort);
}

// Fills the host record with one address, its texts in buffer; false when buffer is too small.
// The caller's buffer may start anywhere: the pointer lists go to its first aligned place.
bool FillHost(const char* name, in_addr_t address, struct hostent* host, char* buffer, int bufferSize)
{
    const size_t skip = (alignof(char*) - reinterpret_cast<uintptr_t>(buffer) % alignof(char*)) % alignof(char*);
    const size_t nameLength = strlen(name) + 1;
    const size_t need = skip + sizeof(char*) * 4 + sizeof(in_addr_t) + nameLength;
    if (bufferSize < 0 || size_t(bufferSize) < need) {
        return false;
    }
    char** list = reinterpret_cast<char**>(buffer + skip);
    char* addr = buffer + skip + sizeof(char*) * 4;
    char* text = addr + sizeof(in_addr_t);
    memcpy(addr, &address, sizeof(address));
    memcpy(text, name, nameLength);
    list[0] = addr; // address list
    list[1] = nullptr;
    list[2] = nullptr; // alias list
    list[3] = nullptr;
    host->h_name = text;
    host->h_aliases = &list[2];
    host->h_addrtype = AF_INET;
    host->h_length = sizeof(in_addr_t);
    host->h_addr_list = &list[0];
    return true;
}

} // namespace

const NetEndpoints& NetMgr_GetEndpoints() { return g_endpoints; }

void NetMgr_SetEndpoints(const NetEndpoints* endpoints)
{
    g_endpoints = endpoints != nullptr ? *endpoints : kDefaults;
    ApplyToLibraries();
}

const char* NetMgr_HostName(NetHostName which)
{
    return which >= 0 && which < NETHOST_COUNT && g_endpoints.hosts[which] != nullptr ? g_endpoints.hosts[which] : "";
}

char** NetHosts_Lookup(const char* name, struct hostent* host, char* buffer, int bufferSize, int* err)
{
    *err = HOST_NOT_FOUND;
    if (name == nullptr || *name == '\0') {
        return nullptr;
    }
    in_addr_t found = 0;
    struct in_addr dotted;
    if (inet_aton(name, &dotted) != 0) {
        found = dotted.s_addr;
    } else if (FILE* f = fopen(SysRoot_Path("/etc/hosts").c_str(), "r")) {
        // Whole lines of any length: a piece of a long line is no line of its own (the tail of a
        // comment would become an entry).
        char* line = nullptr;
        size_t capacity = 0;
        while (found == 0 && getline(&line, &capacity, f) != -1) {
            char* save = nullptr;
            const char* addr = strtok_r(line, " \t\r\n", &save);
            if (addr == nullptr || addr[0] == '#' || inet_aton(addr, &dotted) == 0) {
                continue;
            }
            for (const char* n = strtok_r(nullptr, " \t\r\n", &save); n != nullptr && n[0] != '#';
                 n = strtok_r(nullptr, " \t\r\n", &save)) {
                if (strcmp(n, name) == 0) {
                    found = dotted.s_addr;
                    break;
                }
            }
        }
        free(line);
        fclose(f);
    }
    if (found == 0) {
        return nullptr;
    }
    if (!FillHost(name, found, host, buffer, bufferSize)) {
        *err = NO_RECOVERY;
        return nullptr;
    }
    *err = 0;
    return host->h_addr_list;
}
