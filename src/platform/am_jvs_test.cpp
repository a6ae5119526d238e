// am_jvs_test.cpp -- JVS packets, escaping, reply parsing, hostile replies, bus set-up, exchanges
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "hostsim/hostsim_testing.h"
#include "platform/am_jvs.h"
#include "platform/am_lib.h"
#include "platform/platform_io.h"

namespace {

using Bytes = std::vector<uint8_t>;

Bytes PacketOf(const amJvsRequest& r) { return Bytes(r.packet, r.packet + r.length); }

// A reply frame as a board sends it: SYNC, node 0, length, body, checksum, escaped after SYNC.
Bytes Frame(const Bytes& body, int lengthAdjust = 0, int sumAdjust = 0)
{
    Bytes plain = {0x00, uint8_t(body.size() + 1 + lengthAdjust)};
    plain.insert(plain.end(), body.begin(), body.end());
    uint8_t sum = 0;
    for (uint8_t b : plain) {
        sum = uint8_t(sum + b);
    }
    plain.push_back(uint8_t(sum + sumAdjust));
    Bytes out = {0xE0};
    for (uint8_t b : plain) {
        if (b == 0xE0 || b == 0xD0) {
            out.push_back(0xD0);
            out.push_back(uint8_t(b - 1));
        } else {
            out.push_back(b);
        }
    }
    return out;
}

// Puts an unescaped reply into a reply buffer and parses it against the request.
int Parse(const amJvsRequest& request, const Bytes& body, amJvsReply* reply)
{
    Bytes plain = {0xE0, 0x00, uint8_t(body.size() + 1)};
    plain.insert(plain.end(), body.begin(), body.end());
    plain.push_back(0); // checksum: not looked at by the parser
    memset(reply, 0, sizeof(*reply));
    memcpy(reply->data, plain.data(), plain.size());
    reply->length = uint8_t(plain.size());
    return amJvsParseReplies(&request, reply);
}

// Captures what the driver writes into shared memory (the escaped packets).
struct WriteLog {
    static PlatformIo inner;
    static std::vector<Bytes> writes;
    static ssize_t Write(int fd, const void* buffer, size_t size)
    {
        const uint8_t* p = static_cast<const uint8_t*>(buffer);
        writes.emplace_back(p, p + size);
        return inner.write(fd, buffer, size);
    }
    static void Install()
    {
        inner = PlatformIo_Get();
        PlatformIo io = inner;
        io.write = Write;
        PlatformIo_Set(&io);
        writes.clear();
    }
    static void Remove() { PlatformIo_Set(&inner); }
};
PlatformIo WriteLog::inner;
std::vector<Bytes> WriteLog::writes;

TEST(JvsPackets, BuildingChecksumAndReplySizes)
{
    amJvsRequest r;
    amJvsInitRequest(&r, 1);
    ASSERT_EQ(amJvsReqSwitch(&r, 2, 2), 0);
    ASSERT_EQ(amJvsReqCoin(&r, 2), 0);
    EXPECT_EQ(PacketOf(r), (Bytes{0xE0, 0x01, 0x06, 0x20, 0x02, 0x02, 0x21, 0x02, 0x4E}));
    EXPECT_EQ(r.commandOffsets[0], 3);
    EXPECT_EQ(r.commandOffsets[1], 6);
    EXPECT_EQ(r.replySizes[0], 6); // 2 x 2 + 2
    EXPECT_EQ(r.replySizes[1], 5); // 2n + 1
    EXPECT_EQ(amJvsFindCommand(&r, 0x21), 1);
    EXPECT_EQ(amJvsFindCommand(&r, 0x22), AM_JVS_ERR_NO_COMMAND);

    struct Size {
        Bytes command;
        int size;
    };
    const Size sizes[] = {{{0x10}, 255},        {{0x11}, 2},    {{0x20, 3, 100}, uint8_t(302)},
                          {{0x22, 8}, 17},      {{0x25, 1}, 5}, {{0x26, 4}, 6},
                          {{0x30, 1, 0, 1}, 1}, {{0xF1, 1}, 1}, {{0xF0, 0xD9}, 0},
                          {{0x70}, 0},          {{0x20}, 2}};
    for (const Size& s : sizes) {
        EXPECT_EQ(amJvsGetReplySize(s.command.data(), int(s.command.size())), s.size) << int(s.command[0]);
    }
    EXPECT_EQ(amJvsReqSwitch(nullptr, 2, 2), AM_JVS_ERR_ARG);
    amJvsInitRequest(&r, 1);
    ASSERT_EQ(amJvsReqReset(&r), 0);
    EXPECT_EQ(r.node, 0xFF);
    EXPECT_EQ(PacketOf(r), (Bytes{0xE0, 0xFF, 0x03, 0xF0, 0xD9, 0xCB}));
}

TEST(JvsPackets, LengthLimitCountsTheEscapes)
{
    amJvsRequest r;
    amJvsInitRequest(&r, 1);
    // 3 header bytes + 250 data bytes + checksum = 254, no escapes yet.
    Bytes filler(250, 0x01);
    ASSERT_EQ(amJvsReqRaw(&r, filler.data(), int(filler.size())), 0);
    ASSERT_EQ(r.length, 254);
    const amJvsRequest before = r;
    // One more byte equal to 0xE0: 255 plain, 256 escaped: refused and left as it was.
    const uint8_t sync = 0xE0;
    EXPECT_EQ(amJvsReqRaw(&r, &sync, 1), AM_JVS_ERR_TOO_LONG);
    EXPECT_EQ(memcmp(&r, &before, sizeof(r)), 0);
    // A plain byte makes exactly 255, accepted.
    const uint8_t one = 0x02;
    EXPECT_EQ(amJvsReqRaw(&r, &one, 1), 0);
    EXPECT_EQ(r.length, 255);
    EXPECT_EQ(amJvsReqRaw(&r, &one, 1), AM_JVS_ERR_TOO_LONG);

    // A first command longer than the packet can hold is refused, not copied past the buffer.
    amJvsInitRequest(&r, 1);
    Bytes huge(255, 0x01);
    EXPECT_EQ(amJvsReqRaw(&r, huge.data(), int(huge.size())), AM_JVS_ERR_TOO_LONG);
    EXPECT_EQ(r.length, 0);
}

TEST(JvsReplies, ReportsAreFoundWhateverElseTheRequestHolds)
{
    amJvsRequest r;
    amJvsReply reply;
    amJvsInitRequest(&r, 1);
    amJvsReqSwitch(&r, 2, 2);
    amJvsReqCoin(&r, 2);
    // Switch report normal: the coin report follows p x b + 2 bytes later.
    ASSERT_EQ(Parse(r, {1, /*sw*/ 1, 0x80, 0x01, 0x02, 0x03, 0x04, /*coin*/ 1, 0x00, 0x05, 0x00, 0x07}, &reply), 0);
    uint8_t coin[2];
    ASSERT_EQ(amJvsGetCoin(&r, &reply, 2, coin), 0);
    EXPECT_EQ(coin[1], 0x07);
    uint8_t sw[2];
    ASSERT_EQ(amJvsGetSwitch(&r, &reply, 1, 2, sw), 0);
    EXPECT_EQ(sw[0], 0x03);
    uint8_t system = 0;
    ASSERT_EQ(amJvsGetSwitch(&r, &reply, 255, 1, &system), 0);
    EXPECT_EQ(system, 0x80);
    EXPECT_EQ(amJvsGetSwitch(&r, &reply, 2, 2, sw), AM_JVS_ERR_ARG);
    EXPECT_EQ(amJvsGetCoin(&r, &reply, 0, coin), AM_JVS_ERR_ARG);
    EXPECT_EQ(amJvsGetCoin(&r, &reply, 3, coin), AM_JVS_ERR_ARG);
    // Switch report abnormal: one byte later.
    ASSERT_EQ(Parse(r, {1, /*sw*/ 2, /*coin*/ 1, 0x00, 0x09, 0x00, 0x00}, &reply), 0);
    ASSERT_EQ(amJvsGetCoin(&r, &reply, 1, coin), 0);
    EXPECT_EQ(coin[1], 0x09);
    EXPECT_EQ(amJvsGetSwitch(&r, &reply, 0, 2, sw), AM_JVS_ERR_REPORT);

    amJvsInitRequest(&r, 1);
    amJvsReqIoId(&r);
    amJvsReqMiscSwitch(&r, 2);
    amJvsReqAnalog(&r, 1);
    amJvsReqKeyCode(&r);
    ASSERT_EQ(Parse(r, {1, 1, 'I', 'O', 0, 1, 0, 0xAA, 0xBB, 1, 0x12, 0x34, 1, 0x42}, &reply), 0);
    uint8_t key = 0;
    ASSERT_EQ(amJvsGetKeyCode(&r, &reply, &key), 0);
    EXPECT_EQ(key, 0x42);
    uint8_t misc[4] = {9, 9, 9, 9};
    ASSERT_EQ(amJvsGetMiscSwitch(&r, &reply, 4, misc), 0);
    EXPECT_EQ(Bytes(misc, misc + 4), (Bytes{0xAA, 0xBB, 0, 0}));
    char id[256];
    ASSERT_EQ(amJvsGetIoId(&r, &reply, id), 0);
    EXPECT_STREQ(id, "IO");
    EXPECT_EQ(amJvsGetCoin(&r, &reply, 1, coin), AM_JVS_ERR_NO_COMMAND);
}

TEST(JvsReplies, UnknownCommandsNeedTheHandler)
{
    amJvsRequest r;
    amJvsReply reply;
    amJvsInitRequest(&r, 1);
    const uint8_t vendor[] = {0x70, 0x01};
    amJvsReqRaw(&r, vendor, 2);
    amJvsReqKeyCode(&r);
    EXPECT_EQ(Parse(r, {1, 1, 0x55, 0x66, 1, 0x09}, &reply), AM_JVS_ERR_NO_HANDLER);
    EXPECT_EQ(amJvsSetUnknownHandler(nullptr), AM_JVS_ERR_ARG);
    amJvsSetUnknownHandler([](const uint8_t* cmd, int, const uint8_t*, int) { return cmd[1] == 1 ? 3 : -1; });
    ASSERT_EQ(Parse(r, {1, 1, 0x55, 0x66, 1, 0x09}, &reply), 0);
    uint8_t key = 0;
    ASSERT_EQ(amJvsGetKeyCode(&r, &reply, &key), 0);
    EXPECT_EQ(key, 0x09);
    // A handler claiming more than the reply holds makes the reply corrupt.
    amJvsSetUnknownHandler([](const uint8_t*, int, const uint8_t*, int) { return 200; });
    EXPECT_EQ(Parse(r, {1, 1, 0x55, 0x66, 1, 0x09}, &reply), AM_JVS_ERR_CORRUPT);
}

class JvsBus : public ::testing::Test {
protected:
    void Up(int boards)
    {
        HostSim_SetJvsBoardCount(boards);
        ASSERT_EQ(amLibInit(nullptr), 0);
        ASSERT_EQ(amJvsInit(), 0);
    }
    // One request to a node, answered: the acknowledge's result.
    int Exchange(amJvsRequest* r, amJvsReply* reply)
    {
        int rc = amJvsSendRequest(r);
        if (rc != 0) {
            return rc;
        }
        while ((rc = amJvsRecvAcknowledge(r, reply)) == 1) {
            cabinet.Advance(1000);
        }
        return rc;
    }
    wztest::SimCabinet cabinet;
};

TEST_F(JvsBus, AddressingWithZeroOneAndTwoBoards)
{
    for (int boards : {0, 1, 2}) {
        Up(boards);
        EXPECT_EQ(amJvsGetNodeCount(), boards);
        for (int b = 0; b < boards; ++b) {
            EXPECT_EQ(HostSim_JvsBoardAddress(b), boards - b) << "the nearest board takes the last address";
        }
        EXPECT_EQ(amJvsInit(), -1); // already ready
        EXPECT_EQ(amJvsExit(), 0);
        EXPECT_EQ(amJvsGetNodeCount(), AM_JVS_ERR_NOT_READY);
        amLibExit();
    }
    EXPECT_EQ(HostSim_ShmInUse(), 0u);
}

TEST_F(JvsBus, AddressAssignmentEndsAtTheLastJvsAddress)
{
    // More boards than JVS addresses: the nearest never gets one and the sense never settles.
    HostSim_SetJvsBoardCount(AM_JVS_MAX_NODES + 1);
    ASSERT_EQ(amLibInit(nullptr), 0);
    EXPECT_EQ(amJvsInit(), -1);
    EXPECT_EQ(HostSim_JvsBoardAddress(1), AM_JVS_MAX_NODES);
    EXPECT_EQ(HostSim_JvsBoardAddress(0), 0);
    EXPECT_EQ(amJvsIsReady(), 0);
}

TEST_F(JvsBus, WithoutBoardsInputRequestsStillReachTheBaseBoard)
{
    Up(0);
    amJvsRequest r;
    amJvsReply reply;
    amJvsInitRequest(&r, 1);
    amJvsReqSwitch(&r, 2, 2);
    EXPECT_EQ(amJvsSendRequest(&r), 0);
    EXPECT_EQ(amJvsRecvAcknowledge(&r, &reply), AM_JVS_ERR_XFER1); // nobody answers node 1
    EXPECT_EQ(amJvsRecvAcknowledge(&r, &reply), AM_JVS_ERR_NO_PENDING);
}

TEST_F(JvsBus, InitFailsWithoutTheBaseBoardOrWhenTheBoardIsSilent)
{
    HostSim_SetBaseBoardPresent(false);
    ASSERT_EQ(amLibInit(nullptr), 0);
    EXPECT_EQ(amJvsInit(), -1);
    EXPECT_EQ(amJvsIsReady(), 0);
    amLibExit();
    HostSim_SetBaseBoardPresent(true);
    ASSERT_EQ(amLibInit(nullptr), 0);
    HostSim_SetBoardSilent(true);
    EXPECT_EQ(amJvsInit(), -1); // the sense never comes: a time-out, not a hang
    amJvsRequest r;
    amJvsInitRequest(&r, 1);
    amJvsReqSwitch(&r, 2, 2);
    EXPECT_EQ(amJvsSendRequest(&r), AM_JVS_ERR_NOT_READY);
}

TEST_F(JvsBus, IdentificationFeaturesAndInputs)
{
    Up(1);
    amJvsRequest r;
    amJvsReply reply;
    amJvsInitRequest(&r, 1);
    amJvsReqIoId(&r);
    amJvsReqRevisions(&r);
    ASSERT_EQ(Exchange(&r, &reply), 0);
    amJvsNodeInfo info = {};
    ASSERT_EQ(amJvsGetIoId(&r, &reply, info.ioId), 0);
    EXPECT_STREQ(info.ioId, "SIMJVS;I/O BD JVS;STANDARD;Ver1.00");
    ASSERT_EQ(amJvsGetRevisions(&r, &reply, &info), 0);
    EXPECT_EQ(info.cmdRev, 0x13);
    EXPECT_EQ(info.features.switches.param[0], 2);
    EXPECT_EQ(info.features.switches.param[1], 13);
    EXPECT_EQ(info.features.coins.param[0], 2);
    EXPECT_EQ(info.features.analog.param[0], 8);
    EXPECT_EQ(info.features.output.present, 1);
    EXPECT_EQ(info.features.keycode, 0);

    const uint8_t p1[2] = {0x41, 0x02}, p2[2] = {0x03, 0x04};
    HostSim_JvsSetSwitches(0, 0x80, p1, p2);
    HostSim_JvsSetCoin(0, 1, 0x0123);
    HostSim_JvsSetAnalog(0, 7, 0x03FF);
    amJvsInitRequest(&r, 1);
    ASSERT_EQ(amJvsReqInputs(&r, &info.features), 0);
    ASSERT_EQ(amJvsReqCoinDecrease(&r, 2, 0x0100), 0);
    ASSERT_EQ(Exchange(&r, &reply), 0);
    uint8_t sw[2], coin[2], analog[2];
    ASSERT_EQ(amJvsGetSwitch(&r, &reply, 0, 2, sw), 0);
    EXPECT_EQ(Bytes(sw, sw + 2), (Bytes{0x41, 0x02}));
    ASSERT_EQ(amJvsGetCoin(&r, &reply, 2, coin), 0);
    EXPECT_EQ(Bytes(coin, coin + 2), (Bytes{0x01, 0x23}));
    ASSERT_EQ(amJvsGetAnalog(&r, &reply, 7, analog), 0);
    EXPECT_EQ(Bytes(analog, analog + 2), (Bytes{0x03, 0xFF}));
    EXPECT_EQ(amJvsGetAnalog(&r, &reply, 8, analog), AM_JVS_ERR_ARG);
    EXPECT_EQ(amJvsGetCoinDecrease(&r, &reply), 0);
    EXPECT_EQ(HostSim_JvsGetCoin(0, 1), 0x0023);
}

TEST_F(JvsBus, ChecksumOfE0IsSentEscaped)
{
    Up(1);
    amJvsRequest r;
    amJvsInitRequest(&r, 1);
    // node 1 + length 4 + 0x20 + 2 + 0xB9 = 0xE0
    const uint8_t command[] = {0x20, 0x02, 0xB9};
    ASSERT_EQ(amJvsReqRaw(&r, command, 3), 0);
    ASSERT_EQ(r.packet[r.length - 1], 0xE0);
    WriteLog::Install();
    ASSERT_EQ(amJvsSendRequest(&r), 0);
    WriteLog::Remove();
    ASSERT_EQ(WriteLog::writes.size(), 1u);
    EXPECT_EQ(WriteLog::writes[0], (Bytes{0xE0, 0x01, 0x04, 0x20, 0x02, 0xB9, 0xD0, 0xDF}));
    // The board unescaped it back to the original packet.
    EXPECT_EQ(HostSim_JvsPackets().back(), PacketOf(r));
}

TEST_F(JvsBus, HostileRepliesAreRefusedWithinTheirBounds)
{
    Up(1);
    struct Case {
        const char* what;
        Bytes raw;
        uint32_t claimed; // 0: the raw size
        int expected;
    };
    // The request of every row: switches (2 x 2), coins (2) and the identification.
    const Bytes good = {1, 1, 0, 1, 2, 3, 4, 1, 0, 1, 0, 2, 1, 'O', 'K', 0};
    Bytes escapedTail = Frame(good);
    escapedTail.push_back(0xD0);
    Bytes noNul = good;
    noNul.back() = 'X';
    Bytes shortCoins(good.begin(), good.begin() + 10); // coin data cut off, checksum consistent
    const Case cases[] = {
        {"bad sync",
         [&] {
             Bytes b = Frame(good);
             b[0] = 0xE1;
             return b;
         }(),
         0, AM_JVS_ERR_CORRUPT},
        {"bad checksum", Frame(good, 0, 1), 0, AM_JVS_ERR_CORRUPT},
        {"status 2", Frame([&] {
             Bytes b = good;
             b[0] = 2;
             return b;
         }()),
         0, AM_JVS_ERR_CORRUPT},
        {"length field too long", Frame(good, 3), 0, AM_JVS_ERR_CORRUPT},
        {"truncated in transit",
         [&] {
             Bytes b = Frame(good);
             b.resize(b.size() - 4);
             return b;
         }(),
         0, AM_JVS_ERR_CORRUPT},
        {"length over the buffer", Frame(good), 300, AM_JVS_ERR_CORRUPT},
        {"escape as last byte", escapedTail, 0, AM_JVS_ERR_CORRUPT},
        {"empty", {}, 0, AM_JVS_ERR_CORRUPT},
        {"text without nul", Frame(noNul), 0, AM_JVS_ERR_CORRUPT},
        {"commands cut short", Frame(shortCoins), 0, AM_JVS_ERR_CORRUPT},
        {"good", Frame(good), 0, 0},
    };
    // One reply buffer for all rows, as a frame loop keeps it: a refused reply leaves nothing of
    // the good one before it readable.
    amJvsReply reply = {};
    for (const Case& c : cases) {
        amJvsRequest r;
        amJvsInitRequest(&r, 1);
        amJvsReqSwitch(&r, 2, 2);
        amJvsReqCoin(&r, 2);
        amJvsReqIoId(&r);
        HostSim_JvsInjectReply(Frame(good), uint32_t(Frame(good).size()));
        ASSERT_EQ(amJvsSendRequest(&r), 0);
        ASSERT_EQ(amJvsRecvAcknowledge(&r, &reply), 0);
        HostSim_JvsInjectReply(c.raw, c.claimed ? c.claimed : uint32_t(c.raw.size()));
        ASSERT_EQ(amJvsSendRequest(&r), 0);
        EXPECT_EQ(amJvsRecvAcknowledge(&r, &reply), c.expected) << c.what;
        uint8_t coin[2] = {};
        const int read = amJvsGetCoin(&r, &reply, 2, coin);
        if (c.expected == 0) {
            EXPECT_EQ(read, 0);
            EXPECT_EQ(coin[1], 2);
        } else {
            EXPECT_NE(read, 0) << c.what << ": a refused reply gives no readings";
        }
    }
}

TEST_F(JvsBus, HostileFeatureLists)
{
    Up(1);
    struct Case {
        const char* what;
        Bytes body;
        int recv;
        int features;
    };
    const Case cases[] = {
        {"no end marker", {1, 1, 0x01, 2, 13, 0, 0x02, 2, 0, 0}, AM_JVS_ERR_CORRUPT, AM_JVS_ERR_CORRUPT},
        {"entry cut short", {1, 1, 0x01, 2, 13}, AM_JVS_ERR_CORRUPT, AM_JVS_ERR_CORRUPT},
        {"unknown function", {1, 1, 0x09, 1, 1, 1, 0}, 0, AM_JVS_ERR_NOT_FOUND},
        {"good", {1, 1, 0x02, 2, 0, 0, 0x05, 0, 0, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        amJvsRequest r;
        amJvsReply reply;
        amJvsInitRequest(&r, 1);
        amJvsReqFeatures(&r);
        HostSim_JvsInjectReply(Frame(c.body), uint32_t(Frame(c.body).size()));
        ASSERT_EQ(amJvsSendRequest(&r), 0);
        EXPECT_EQ(amJvsRecvAcknowledge(&r, &reply), c.recv) << c.what;
        amJvsFeatures f;
        EXPECT_EQ(amJvsGetFeatures(&r, &reply, &f), c.features) << c.what;
        if (c.features == 0) {
            EXPECT_EQ(f.coins.param[0], 2);
            EXPECT_EQ(f.keycode, 1);
        }
    }
}

TEST_F(JvsBus, SlotsRunOutAndComeBack)
{
    Up(1);
    HostSim_JvsSetReplyDelay(1000000);
    std::vector<amJvsRequest> requests(AM_JVS_SLOTS + 1);
    for (int i = 0; i < AM_JVS_SLOTS; ++i) {
        amJvsInitRequest(&requests[size_t(i)], uint8_t(i + 1));
        amJvsReqKeyCode(&requests[size_t(i)]);
        ASSERT_EQ(amJvsSendRequest(&requests[size_t(i)]), 0);
    }
    amJvsInitRequest(&requests.back(), 1);
    amJvsReqKeyCode(&requests.back());
    EXPECT_EQ(amJvsSendRequest(&requests.back()), AM_JVS_ERR_NOT_FOUND);
    amJvsReply reply;
    EXPECT_EQ(amJvsRecvAcknowledge(&requests[0], &reply), 1); // still running
    cabinet.Advance(1000000);
    EXPECT_EQ(amJvsRecvAcknowledge(&requests[0], &reply), 0);
    EXPECT_EQ(amJvsSendRequest(&requests.back()), 0);
}

} // namespace
