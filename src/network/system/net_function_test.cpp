// net_function_test.cpp -- socket, interface and directory helpers
#include "network/system/net_function.h"

#include <algorithm>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <set>
#include <string>

#include "network/system/net_testing.h"
#include "testing/testing.h"

namespace {

// Checks the directory listing against files written under a scoped system root, and the
// interface, socket and resolver wrappers against the loopback interface and literal addresses.
// Listed names are gathered into a set because directory order is unspecified. A set hides
// duplicates, so the unfiltered listing is checked by its count instead.
std::set<std::string> Names(const CNetNameArray& a)
{
    std::set<std::string> s;
    for (int i = 0; i < a.GetCount(); ++i) {
        s.insert(a.Get(i));
    }
    return s;
}

TEST(NetListDirectory, TakesNamesWhoseFirstSuffixEndsThem)
{
    wztest::ScopedSysRoot root;
    // The suffix is tested on the full 203 characters and the name is cut to 127 afterwards, so
    // the stored entry is all 'n' and no longer ends in ".gz".
    const std::string longName = std::string(200, 'n') + ".gz";
    for (const char* f : {"a.bin", "b.gz", "c.gz.gz", "d.txt", "e.bin.bak"}) {
        wztest::WriteFile(root.Host("/var/spool/books/") + f, "x");
    }
    wztest::WriteFile(root.Host("/var/spool/books/") + longName, "x");

    CNetNameArray gz(16);
    EXPECT_EQ(NetListDirectory(&gz, "/var/spool/books", ".gz"), 1);
    EXPECT_EQ(Names(gz), (std::set<std::string>{"b.gz", longName.substr(0, 127)}));

    CNetNameArray all(16);
    EXPECT_EQ(NetListDirectory(&all, "/var/spool/books", nullptr), 1);
    EXPECT_EQ(all.GetCount(), 8); // six files, "." and ".."

    CNetNameArray one(1);
    EXPECT_EQ(NetListDirectory(&one, "/var/spool/books", nullptr), 0); // full at the second name
    EXPECT_EQ(one.GetCount(), 1);

    CNetNameArray none(4);
    EXPECT_EQ(NetListDirectory(&none, "/var/spool/missing", ".gz"), 1);
    EXPECT_EQ(none.GetCount(), 0);
}

TEST(NetFunction, LoopbackInterfaceAndAddresses)
{
    uint8_t ip[4] = {};
    ASSERT_EQ(NetGetIfAddr("lo", ip), 1);
    EXPECT_EQ(ip[0], 127);
    EXPECT_EQ(ip[3], 1);
    // Starts as ones so that the all-zero loopback hardware address proves the bytes were written.
    uint8_t hw[6] = {1, 1, 1, 1, 1, 1};
    ASSERT_EQ(NetGetHwAddr("lo", hw), 1);
    EXPECT_TRUE(std::all_of(hw, hw + 6, [](uint8_t b) { return b == 0; }));
    EXPECT_EQ(NetGetIfAddr("nosuch9", ip), 0);
    // Capture begins after the failed IPv4 query, so the expected line can only come from the
    // hardware-address query.
    nettest::StderrCapture err;
    EXPECT_EQ(NetGetHwAddr("nosuch9", hw), 0);
    EXPECT_TRUE(err.Contains("Error: network/system/net_function.cpp("));

    int port = 0;
    int fd = nettest::UdpBind("127.0.0.2", &port);
    EXPECT_EQ(NetGetSockAddr(fd), inet_addr("127.0.0.2"));
    close(fd);

    struct sockaddr_in lo = nettest::Addr("127.0.0.1", 0);
    const char* name = NetGetNameInfo(&lo);
    ASSERT_NE(name, nullptr);
    EXPECT_STRNE(name, "");
    EXPECT_STRNE(NetGetHostName(), "");
}

TEST(NetFunction, HostByName)
{
    // he and buf hold the storage behind list, so they must stay alive while list[0] is read.
    struct hostent he;
    char buf[8192];
    int err = 0;
    char** list = NetGetHostByName("127.0.0.1", &he, buf, sizeof(buf), &err);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(reinterpret_cast<in_addr*>(list[0])->s_addr, inet_addr("127.0.0.1"));
    // All digits and dots but no address: refused by the resolver without asking any server.
    EXPECT_EQ(NetGetHostByName("999.999.999.999", &he, buf, sizeof(buf), &err), nullptr);
}

} // namespace
