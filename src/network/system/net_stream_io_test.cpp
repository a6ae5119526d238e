// net_stream_io_test.cpp -- TCP streams and message framing over a real loopback connection
#include "network/system/net_stream_io.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "network/system/net_testing.h"

namespace {

using nettest::Bytes;

// Exercises the stream readers and writers against a real connected socket pair, with the test
// playing the peer through blocking helpers. The object under test usually sits on m_local, while
// raw bytes go in or come out at m_peer. Since a started object needs one poll to become active
// and TCP may deliver in pieces, the tests poll in a loop until a byte count or a state is
// reached. Those loops have no time limit, so a condition that cannot come true hangs the test. A
// test that closes m_peer itself sets it to -1, which keeps TearDown from closing the descriptor
// twice.
class LoopbackPair : public testing::Test {
protected:
    void SetUp() override
    {
        auto p = nettest::TcpPair();
        m_local = p.first;
        m_peer = p.second;
        ASSERT_GE(m_local, 0);
        ASSERT_GE(m_peer, 0);
    }
    void TearDown() override
    {
        close(m_local);
        if (m_peer >= 0) {
            close(m_peer);
        }
    }
    void PeerSends(const std::string& bytes) { nettest::SendAll(m_peer, bytes.data(), bytes.size()); }
    std::string PeerReceives(size_t n)
    {
        std::string s(n, '\0');
        EXPECT_TRUE(nettest::RecvAll(m_peer, s.data(), n));
        return s;
    }
    // Polls the reader until it has taken in want bytes in all.
    template <class R>
    void PollUntilHeld(R& reader, int want)
    {
        // Counts the bytes moved by these polls, not those held, so a second call waits for new
        // bytes even after earlier ones were taken. A want above the reader's limit would never be
        // reached.
        int total = 0;
        nettest::WaitFor([&] {
            total += reader.Poll();
            return total >= want;
        });
    }
    int m_local = -1;
    int m_peer = -1;
};

TEST_F(LoopbackPair, WriterFramesAndStartsOnTheSecondPoll)
{
    CNetPacketWriter writer(256);
    writer.Start(m_local, 0);
    ASSERT_EQ(writer.PutPacket("\x01\x02\x03", 3), 1);
    int called = -1;
    EXPECT_EQ(writer.Poll(&called), 0); // idle -> active requested
    EXPECT_EQ(called, 0);
    EXPECT_EQ(writer.GetState(), NET_STREAM_IDLE);
    // Two length bytes and three payload bytes leave in one send.
    EXPECT_EQ(writer.Poll(&called), 5);
    EXPECT_EQ(called, 1);
    EXPECT_EQ(writer.GetState(), NET_STREAM_ACTIVE);
    EXPECT_EQ(PeerReceives(5), Bytes({0, 3, 1, 2, 3}));
}

TEST_F(LoopbackPair, MessagesCompleteOnlyWhenWholeEvenByteByByte)
{
    CNetPacketReader reader(256);
    reader.Start(m_local, 0);
    // A zero-length message, then 01 02 03, arriving one byte at a time.
    const std::string wire = Bytes({0, 0, 0, 3, 1, 2, 3});
    std::vector<int> lengths;
    uint8_t out[16];
    // At i = 2 three bytes are held, so the empty message comes out and its two length bytes are
    // consumed; the byte left over is the first length byte of the next message. That one is whole
    // at i = 6, with 5 bytes held for a length of 3.
    for (size_t i = 0; i < wire.size(); ++i) {
        PeerSends(wire.substr(i, 1));
        PollUntilHeld(reader, 1);
        int len = -1;
        if (i == 1) {
            EXPECT_FALSE(reader.HasPacket()) << "00 00 waits for the byte after it";
            EXPECT_EQ(reader.GetPacket(out, sizeof(out), &len), 0);
        }
        if (i == 5) {
            EXPECT_FALSE(reader.HasPacket()) << "00 03 01 02 is not a whole message";
        }
        while (reader.GetPacket(out, sizeof(out), &len)) {
            lengths.push_back(len);
            if (len == 0) {
                EXPECT_EQ(i, 2u) << "the zero-length message comes with the next message's first byte";
            }
        }
    }
    EXPECT_EQ(lengths, (std::vector<int>{0, 3}));
    // The empty message copied nothing, so out holds the payload of the last one.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(out), 3), Bytes({1, 2, 3}));
    EXPECT_FALSE(reader.HasPacket());
}

TEST_F(LoopbackPair, ScrambledPayloadsRoundTripAndLengthsStayPlain)
{
    std::string payload = "a game-protocol message";
    std::string twice(payload.size(), '\0');
    NetScramble(payload.data(), twice.data(), int(payload.size()));
    EXPECT_NE(twice, payload);
    // Source and destination are the same buffer here, which covers the in-place use.
    NetDescramble(twice.data(), twice.data(), int(twice.size()));
    EXPECT_EQ(twice, payload);

    CNetPacketWriter writer(256);
    writer.Start(m_local, 1);
    writer.PutPacket(payload.data(), int(payload.size()));
    // The first poll only activates the writer and returns 0, hence the loop. The 23-byte payload
    // makes 25 bytes on the wire.
    nettest::WaitFor([&] { return writer.Poll() > 0; });
    std::string wire = PeerReceives(payload.size() + 2);
    EXPECT_EQ(wire.substr(0, 2), Bytes({0, int(payload.size())}));
    EXPECT_NE(wire.substr(2), payload);

    // Back through a scrambling reader on the other side.
    CNetPacketReader reader(256);
    reader.Start(m_peer, 1);
    // The captured bytes are replayed unchanged in the same direction, now with a reader in place
    // of the raw receive.
    nettest::SendAll(m_local, wire.data(), wire.size());
    PollUntilHeld(reader, int(wire.size()));
    char out[64];
    int len = 0;
    ASSERT_EQ(reader.GetPacket(out, sizeof(out), &len), 1);
    EXPECT_EQ(std::string(out, size_t(len)), payload);
}

TEST(NetPacketWriter, FullWriterRefusesTheWholeMessage)
{
    // No Start is needed, as PutPacket touches only the buffer. A payload of 65534 plus 2 length
    // bytes fills the 65536 exactly, while 65535 would need one byte more.
    CNetPacketWriter writer(65536);
    std::vector<uint8_t> big(65535, 7);
    EXPECT_EQ(writer.PutPacket(big.data(), 65535), 0);
    EXPECT_EQ(writer.PutPacket(big.data(), 65534), 1);
    EXPECT_EQ(writer.PutPacket(big.data(), 0), 0) << "not even two length bytes are left";
    writer.Clear();
    EXPECT_EQ(writer.PutPacket(big.data(), 100), 1);

    // This buffer has room for the message, so the refusal can come only from the bound on the
    // length.
    CNetPacketWriter wide(200000);
    std::vector<uint8_t> huge(70000, 1);
    EXPECT_EQ(wide.PutPacket(huge.data(), 70000), 0) << "a length the two bytes cannot hold";
}

// What the peer sends, what the receiving area holds, and what must happen.
struct FrameCase {
    const char* name;
    std::string wire;
    int capacity;
    // Ends the wait for a truncated message, which otherwise would neither complete nor change the
    // state.
    bool closeAfter;
    int expectLength; // -1: no message
    int expectState;
};

TEST_F(LoopbackPair, HostileFramesAreRefusedAndBreakTheConnection)
{
    std::string good = Bytes({0, 4}) + "good";
    // The two oversized cases meet different bounds: 17 exceeds the capacity of 16, whereas 65535
    // equals its capacity and fails because 65537 bytes exceed the 4096-byte buffer.
    FrameCase cases[] = {
        {"zero length, then a byte of the next", Bytes({0, 0, 0}), 16, false, 0, NET_STREAM_ACTIVE},
        {"longer than the receiving area", Bytes({0, 17}) + std::string(17, 'x'), 16, false, -1, NET_STREAM_ERROR},
        {"length the buffer can never hold", Bytes({0xFF, 0xFF, 1, 2}), 65535, false, -1, NET_STREAM_ERROR},
        {"truncated, then the peer closes", Bytes({0, 5, 1, 2}), 16, true, -1, NET_STREAM_CLOSED},
        {"a good message", good, 16, false, 4, NET_STREAM_ACTIVE},
    };
    for (const FrameCase& c : cases) {
        // Each case gets its own connection, because a case may leave it closed or in error.
        auto pair = nettest::TcpPair();
        CNetPacketReader reader(4096);
        reader.Start(pair.first, 0);
        nettest::SendAll(pair.second, c.wire.data(), c.wire.size());
        if (c.closeAfter) {
            close(pair.second);
            pair.second = -1;
        }
        // The guard bytes behind the capacity show whether a copy ran past the receiving area.
        std::vector<uint8_t> dst(size_t(c.capacity) + 8, 0xEE);
        int len = -1;
        int got = 0;
        nettest::WaitFor([&] {
            reader.Poll();
            got = reader.GetPacket(dst.data(), c.capacity, &len);
            return got || reader.GetState() >= NET_STREAM_CLOSED;
        });
        EXPECT_EQ(got ? len : -1, c.expectLength) << c.name;
        EXPECT_EQ(reader.GetState(), c.expectState) << c.name;
        EXPECT_EQ(dst[size_t(c.capacity)], 0xEE) << c.name;
        close(pair.first);
        if (pair.second >= 0) {
            close(pair.second);
        }
    }
}

TEST_F(LoopbackPair, WriterSeesABrokenPipe)
{
    CNetPacketWriter writer(4096);
    writer.Start(m_local, 0);
    close(m_peer);
    m_peer = -1;
    // The first send after the close may still succeed; the reset makes a later one fail.
    nettest::WaitFor([&] {
        // Something must be held at each poll, because a writer with nothing to send makes no
        // socket call and would not notice the lost peer.
        writer.PutPacket("ping", 4);
        writer.Poll();
        return writer.GetState() >= NET_STREAM_CLOSED;
    });
    EXPECT_EQ(writer.GetState(), NET_STREAM_CLOSED);
}

TEST_F(LoopbackPair, UnframedStreamReadsWholeOrSome)
{
    CNetStreamReader reader(64);
    reader.Start(m_local, 3); // at most three bytes held at a time
    PeerSends("abcdef");
    PollUntilHeld(reader, 3);
    EXPECT_EQ(reader.Poll(), 0) << "the limit is reached";
    char out[8] = {};
    // Read is all or nothing, so asking for 4 with 3 held must leave the bytes for ReadSome.
    EXPECT_EQ(reader.Read(out, 4), 0);
    EXPECT_TRUE(reader.HasData());
    EXPECT_EQ(reader.ReadSome(out, 4), 3);
    EXPECT_EQ(std::string(out, 3), "abc");
    PollUntilHeld(reader, 3);
    EXPECT_EQ(reader.Read(out, 3), 3);
    EXPECT_EQ(std::string(out, 3), "def");
    EXPECT_EQ(reader.ReadSome(out, 4), 0);

    close(m_peer);
    m_peer = -1;
    // The reader was emptied above; at its limit it would not call recv and could not see the
    // close.
    nettest::WaitFor([&] {
        reader.Poll();
        return reader.GetState() == NET_STREAM_CLOSED;
    });
}

TEST_F(LoopbackPair, UnframedWriterRefusesPastItsLimit)
{
    CNetStreamWriter writer(64);
    writer.Start(m_local, 8);
    EXPECT_EQ(writer.Write("12345", 5), 1);
    nettest::StderrCapture err;
    // 5 held plus 4 more exceed the limit of 8. The refusal must leave the first 5 bytes intact,
    // which the peer's receive confirms.
    EXPECT_EQ(writer.Write("6789", 4), 0);
    EXPECT_TRUE(err.Contains("SIZ=4, BUFSIZ=8, READSIZE=5")) << err.Text();
    nettest::WaitFor([&] { return writer.Poll() == 5; });
    EXPECT_EQ(PeerReceives(5), "12345");
}

} // namespace
