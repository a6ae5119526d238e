// net_function.h -- thin wrappers over the system's socket, interface and directory calls
//
// Failures are logged with the system-error line and reported through the result.
#pragma once

#include <cstdint>
#include <netdb.h>
#include <netinet/in.h>

#include "network/system/net_array.h"

// The listing holder the file-transfer and delivery clients keep their names in: a fixed number
// of 128-byte entries, each a name of at most 127 characters.
class CNetNameArray : public CNetArray<char[128]> {
public:
    static constexpr int NAME_SIZE = 128;
    explicit CNetNameArray(int capacity);

    // 1 with the name (cut to 127 characters) appended; 0 when full.
    int Add(const char* name);
    int GetCount() const { return m_iCount; }
    int GetCapacity() const { return m_iCapacity; }
    // Entry i, or null outside 0 .. count - 1.
    const char* Get(int i) const;
    void Clear() { m_iCount = 0; }

private:
    int m_iCapacity;
    int m_iCount;
};

// The host's address list (h_addr_list), or null; err receives the resolver's error.
char** NetGetHostByName(const char* name, struct hostent* host, char* buffer, int bufferSize, int* err);
// gethostname into a static 256-byte buffer; "127.0.0.1" when that fails. Never null.
const char* NetGetHostName();
// The host text of an IPv4 socket address in a static 256-byte buffer (a name when one
// resolves), or null after logging.
const char* NetGetNameInfo(const struct sockaddr_in* address);
// The socket's local IPv4 address as stored in sin_addr (network order); 0 after logging.
in_addr_t NetGetSockAddr(int socket);
// The interface's six hardware-address bytes; 1 or 0.
int NetGetHwAddr(const char* interface, uint8_t out[6]);
// The interface's IPv4 address bytes in network order; 1 or 0.
int NetGetIfAddr(const char* interface, uint8_t out[4]);
// Appends the names in a directory (a system path, under the system root) that end in suffix
// (null: every entry, "." and ".." included). 0 when the holder was full at the next name to add,
// else 1 (also when the directory cannot be opened).
int NetListDirectory(CNetNameArray* holder, const char* directory, const char* suffix);
