// netsettings.h -- where the network-service client goes: the store's discovery and store-master
// ports, the operator's service and the host names of the store's network (one table)
//
// A cabinet build broadcasts its IP SEARCH to the store and asks the operator's service on HTTP's
// port. A development build and the tests never leave the loopback: the search goes to a responder
// on 127.0.0.1, the names resolve through the hosts file under the system root (never through the
// system's resolver), and the hop probe's datagrams stay on 127.0.0.1 while the store router's
// address (table data of the simulated cabinet) is what the login checks and reports.
#pragma once

#include <cstdint>
#include <netdb.h>

// The host names the login, the reboot scheduler and the test pages look up.
enum NetHostName : int32_t {
    NETHOST_ROUTER = 0,    // the store router ("TENPO")
    NETHOST_BROADBAND = 1, // the broadband router
    NETHOST_DSL = 2,       // the DSL router
    NETHOST_SERVICE = 3,   // the network service's domain (authentication)
    NETHOST_GAMEWEB = 4,   // the game's web server
    NETHOST_COUNT = 5,
};

struct NetEndpoints {
    char searchTarget[16]; // where the IP SEARCH datagram goes
    int searchPort;
    int masterPort;  // the store master's port on the address the search found
    int enumPort;    // the cabinet-number query's port
    int servicePort; // the authentication library's port on the service's address
    int webPort;     // HTTP of the service's hosts (setinfo) and of the centre
    // Where the hop probe's datagrams go instead of the router (null: the router itself).
    const char* probeRedirect;
    const char* hosts[NETHOST_COUNT];
    // The resolver's lookup (null: the system's resolver).
    char** (*lookup)(const char* name, struct hostent* host, char* buffer, int bufferSize, int* err);
};

// The endpoints in force (a cabinet's, or the loopback ones of a development build).
const NetEndpoints& NetMgr_GetEndpoints();
// Tests and the development start-up name their own; null restores the build's defaults. The
// service port and the hop probe's redirection reach their libraries at once.
void NetMgr_SetEndpoints(const NetEndpoints* endpoints);
const char* NetMgr_HostName(NetHostName which);

// The lookup of development builds: "address name..." lines of the hosts file under the system
// root, dotted addresses as themselves; never a query to the network.
char** NetHosts_Lookup(const char* name, struct hostent* host, char* buffer, int bufferSize, int* err);
