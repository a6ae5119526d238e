// net_dgram_io_test.cpp -- CRC-16 packets in UDP datagrams between two loopback sockets
#include "network/system/net_dgram_io.h"

#include <gtest/gtest.h>
#include <random>
#include <string>
#include <vector>

#include "network/system/net_stream_io.h"
#include "network/system/net_testing.h"

namespace {

using nettest::Bytes;

// CRC-16/GENIBUS bit by bit, written from its definition rather than from a table.
uint16_t Crc16BitByBit(const std::string& data)
{
    uint16_t crc = 0xFFFF;
    for (unsigned char byte : data) {
        for (int bit = 7; bit >= 0; --bit) {
            bool in = ((byte >> bit) & 1) != 0;
            bool top = (crc & 0x8000) != 0;
            crc = uint16_t(crc << 1);
            if (in != top) {
                crc ^= 0x1021;
            }
        }
    }
    return uint16_t(crc ^ 0xFFFF);
}

// A packet built by hand: header fields big-endian, CRC over the payload.
std::string MakePacket(int serial, const std::string& payload, int crcFlip = 0)
{
    uint16_t crc = uint16_t(Crc16BitByBit(payload) ^ crcFlip);
    int n = int(payload.size());
    return Bytes({crc >> 8, crc & 0xFF, n >> 8, n & 0xFF, serial >> 8, serial & 0xFF}) + payload;
}

TEST(NetCrc16, MatchesTheBitwiseDefinition)
{
    EXPECT_EQ(NetCrc16("123456789", 9), 0xD64E);
    EXPECT_EQ(Crc16BitByBit("123456789"), 0xD64E);
    EXPECT_EQ(NetCrc16("", 0), 0x0000);
    std::mt19937 rng(11);
    for (int len : {1, 2, 31, 256, 1400}) {
        std::string data(size_t(len), '\0');
        for (char& c : data) {
            c = char(rng());
        }
        EXPECT_EQ(NetCrc16(data.data(), len), Crc16BitByBit(data)) << len;
    }
}

class DgramPair : public testing::Test {
protected:
    void SetUp() override
    {
        m_a = nettest::UdpBind("127.0.0.1", &m_aPort);
        m_b = nettest::UdpBind("127.0.0.1", &m_bPort);
        ASSERT_GE(m_a, 0);
        ASSERT_GE(m_b, 0);
    }
    void TearDown() override
    {
        close(m_a);
        close(m_b);
    }
    // A raw datagram from a to b.
    void Inject(const std::string& d)
    {
        struct sockaddr_in to = nettest::Addr("127.0.0.1", m_bPort);
        sendto(m_a, d.data(), d.size(), 0, reinterpret_cast<struct sockaddr*>(&to), sizeof(to));
    }
    std::string ReceiveAtB()
    {
        char buf[2048];
        nettest::WaitReadable(m_b);
        ssize_t n = recv(m_b, buf, sizeof(buf), 0);
        return std::string(buf, size_t(n > 0 ? n : 0));
    }
    // Polls the reader until a datagram (or a dropped one) has been taken in.
    void PollOnce(CNetPacketDgramReader& r, int want = 1)
    {
        int total = 0;
        nettest::WaitFor([&] {
            total += r.Poll();
            return total >= want;
        });
    }
    std::vector<std::string> Drain(CNetPacketDgramReader& r, int capacity = 2048)
    {
        std::vector<std::string> out;
        std::vector<char> buf(size_t(capacity) + 1);
        int len = 0;
        while (r.GetPacket(buf.data(), capacity, &len)) {
            out.emplace_back(buf.data(), size_t(len));
        }
        return out;
    }
    CNetPacketDgramWriter* NewWriter(int scramble = 0)
    {
        auto* w = new CNetPacketDgramWriter(131072);
        w->Start(m_a, scramble, nettest::Addr("127.0.0.1", m_bPort));
        return w;
    }
    int m_a = -1, m_b = -1, m_aPort = 0, m_bPort = 0;
};

TEST_F(DgramPair, ExamplePacketBytes)
{
    std::unique_ptr<CNetPacketDgramWriter> w(NewWriter());
    ASSERT_EQ(w->PutPacket("\x01\x02\x03", 3), 1);
    w->Poll(); // idle -> active
    EXPECT_EQ(w->Poll(), 9);
    EXPECT_EQ(ReceiveAtB(), Bytes({0x52, 0x52, 0x00, 0x03, 0x00, 0x01, 0x01, 0x02, 0x03}));
}

TEST_F(DgramPair, WriterSendsWholePacketsUpToADatagram)
{
    std::unique_ptr<CNetPacketDgramWriter> w(NewWriter());
    w->Poll();
    std::string p700(700, 'x'), p600(600, 'y');
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(w->PutPacket(p700.data(), 700), 1);
    }
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(w->Poll(), 706) << i; // two would be 1412 > 1406
        EXPECT_EQ(ReceiveAtB().size(), 706u);
    }
    EXPECT_EQ(w->Poll(), 0);
    w->PutPacket(p600.data(), 600);
    w->PutPacket(p600.data(), 600);
    EXPECT_EQ(w->Poll(), 1212);
    EXPECT_EQ(ReceiveAtB().size(), 1212u);

    std::string p1401(1401, 'z');
    EXPECT_EQ(w->PutPacket(p1401.data(), 1401), 0) << "could never be sent";
    EXPECT_EQ(w->PutPacket(p1401.data(), 1400), 1);
    CNetPacketDgramWriter tiny(20);
    EXPECT_EQ(tiny.PutPacket("0123456789", 10), 1);
    EXPECT_EQ(tiny.PutPacket("0", 1), 0) << "no room for 7 more bytes";
}

TEST_F(DgramPair, ReaderDeliversGoodPacketsAndDropsTheRest)
{
    CNetPacketDgramReader r(131072);
    r.Start(m_b, 0, 0);
    std::string two = MakePacket(1, "first") + MakePacket(2, "second");
    std::string badCrcThenGood = MakePacket(3, "corrupt", 0x0001) + MakePacket(4, "after");
    std::string tooLong = MakePacket(5, std::string(40, 'L')) + MakePacket(6, "short");
    std::string claimsMore = Bytes({0, 0, 0, 50, 0, 7}) + "only a few bytes";
    std::string empty = MakePacket(8, "");
    struct Case {
        const char* name;
        std::string datagram;
        std::vector<std::string> expect;
    } cases[] = {
        {"two packets in one datagram", two, {"first", "second"}},
        {"bad CRC dropped, the next one kept", badCrcThenGood, {"after"}},
        {"longer than the receiving area", tooLong, {"short"}},
        {"front packet claims more than arrived", claimsMore, {}},
        {"empty payload alone", empty, {""}},
        {"oversized datagram", std::string(1500, 'o'), {}},
        {"a good one after all", MakePacket(9, "good"), {"good"}},
    };
    for (const Case& c : cases) {
        Inject(c.datagram);
        nettest::WaitReadable(m_b);
        nettest::WaitFor([&] {
            r.Poll();
            return !nettest::ReadableNow(m_b);
        });
        EXPECT_EQ(Drain(r, 32), c.expect) << c.name;
    }
}

TEST_F(DgramPair, SerialWindow)
{
    // Each row walks the last serial to a value in steps that pass, then offers s.
    struct Case {
        std::vector<int> walk;
        int s;
        bool pass;
    } cases[] = {
        {{100}, 16483, true},
        {{100}, 16484, false},
        {{100}, 100, false},
        {{100}, 99, false},
        {{16000, 32000, 48000, 64000, 65530}, 5, true},
        {{}, 1, true},
        {{}, 16383, true},
        {{}, 0, false},
    };
    for (const Case& c : cases) {
        CNetPacketDgramReader r(8192);
        r.Start(m_b, 0, 1);
        std::string d;
        for (int s : c.walk) {
            d += MakePacket(s, "w");
        }
        d += MakePacket(c.s, "probe");
        Inject(d);
        PollOnce(r, int(d.size()));
        std::vector<std::string> got = Drain(r);
        EXPECT_EQ(got.size(), c.walk.size() + (c.pass ? 1 : 0)) << "offered " << c.s;
        r.Reset();
    }
}

TEST_F(DgramPair, ScrambledRoundTripWithSerialCheck)
{
    std::unique_ptr<CNetPacketDgramWriter> w(NewWriter(1));
    CNetPacketDgramReader r(131072);
    r.Start(m_b, 1, 1);
    w->PutPacket("battle session", 14);
    w->PutPacket("created", 7);
    nettest::WaitFor([&] { return w->Poll() > 0; });
    PollOnce(r, 2 * 6 + 21);
    EXPECT_EQ(Drain(r), (std::vector<std::string>{"battle session", "created"}));
}

TEST_F(DgramPair, UnframedPair)
{
    CNetDgramWriter w(4096);
    w.Start(m_a, nettest::Addr("127.0.0.1", m_bPort));
    CNetDgramReader r(4096);
    r.Start(m_b);
    EXPECT_EQ(w.Put("raw bytes", 9), 1);
    nettest::WaitFor([&] { return w.Poll() == 9; });
    nettest::WaitFor([&] { return r.Poll() == 9; });
    char out[16];
    EXPECT_EQ(r.Read(out, 4), 4);
    EXPECT_EQ(r.Read(out + 4, 16), 5);
    EXPECT_EQ(std::string(out, 9), "raw bytes");
    CNetDgramWriter small(16);
    EXPECT_EQ(small.Put("0123456789", 10), 1);
    EXPECT_EQ(small.Put("x", 1), 0);
}

} // namespace
