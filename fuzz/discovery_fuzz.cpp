// discovery_fuzz.cpp -- libFuzzer target: any reply datagram to the store discovery queries
// (IP SEARCH and ENUM STR), sent by a loopback responder as the platform's responders would
//
// Input: a byte choosing the query (bit 0), then the reply datagram.
#include <arpa/inet.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

#include "fuzz/fuzz_support.h"
#include "network/system/net_arcade_misc.h"

namespace {

constexpr int kPolls = 8;

// The responder: a loopback UDP socket the queries are sent to.
int Responder(int* port)
{
    static int fd = -1;
    static int bound = 0;
    if (fd < 0) {
        fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
        struct sockaddr_in a = {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<struct sockaddr*>(&a), sizeof(a));
        socklen_t len = sizeof(a);
        getsockname(fd, reinterpret_cast<struct sockaddr*>(&a), &len);
        bound = ntohs(a.sin_port);
    }
    *port = bound;
    return fd;
}

// Answers the query waiting at the responder with the reply bytes; false when none came.
bool Answer(int fd, const uint8_t* reply, size_t size)
{
    char query[64];
    struct sockaddr_in from = {};
    socklen_t len = sizeof(from);
    if (recvfrom(fd, query, sizeof(query), MSG_DONTWAIT, reinterpret_cast<struct sockaddr*>(&from), &len) < 0) {
        return false;
    }
    sendto(fd, reply, size, 0, reinterpret_cast<struct sockaddr*>(&from), len);
    return true;
}

template <typename Query>
void Run(Query& query, int fd, const uint8_t* reply, size_t size)
{
    bool answered = false;
    for (int i = 0; i < kPolls && query.GetState() != NET_QUERY_DONE; ++i) {
        query.Poll();
        if (!answered && query.GetState() == NET_QUERY_WAIT) {
            answered = Answer(fd, reply, size);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    if (size == 0) {
        return 0;
    }
    int port;
    int fd = Responder(&port);
    const uint8_t* reply = data + 1;
    size_t length = size - 1 < 1400 ? size - 1 : 1400;
    if (data[0] & 1) {
        CNetEnumStr query("127.0.0.1", port);
        query.SetQuery("ENUM STR QUERY");
        Run(query, fd, reply, length);
        int number = 0;
        query.GetResult(&number);
    } else {
        CNetIpSearch query("127.0.0.1", port);
        query.Start();
        Run(query, fd, reply, length);
        char address[32];
        memset(address, '#', sizeof(address));
        if (query.GetResult(address, 17) && memchr(address, '\0', 17) == nullptr) {
            abort(); // the address must come back terminated within its room
        }
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    WzFuzzSeed("ip_search.txt", std::string("\0"
                                            "192.168.10.1 master\n",
                                            21));
    WzFuzzSeed("enum_str.txt", std::string("\1"
                                           "12\n",
                                           4));
}
