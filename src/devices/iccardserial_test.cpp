// iccardserial_test.cpp -- the reader link on a raw pty, and the card operations against the
// simulated reader
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include "host/sysroot.h"
#include "testing/cabinetkit.h"

namespace {

using wztest::IcCardRig;

// A bare pty at /dev/tts/0: the test plays the reader byte by byte.
class RawLine {
public:
    // Builds the pty in the order the calls need: grantpt and unlockpt come before the slave can
    // be opened, and the link is made last. The test holds its own slave descriptor, so the line
    // and its settings outlive the driver closing and reopening the port.
    RawLine()
    {
        // Non-blocking, so that Sent() can poll the master; a read with nothing to fetch returns
        // -1 instead of hanging the test.
        m_master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
        grantpt(m_master);
        unlockpt(m_master);
        // ptsname returns a static buffer that a later ptsname call may overwrite; the name is
        // used again for the symlink below.
        const char* name = ptsname(m_master);
        m_slave = open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
        termios t;
        tcgetattr(m_slave, &t);
        // Without raw mode the tty would echo replies back to the master, hold them until a
        // newline and translate bytes such as 0x0D and 0x0A, which are a command and a reply code
        // here.
        cfmakeraw(&t);
        tcsetattr(m_slave, TCSANOW, &t);
        SysRoot_MakeDirs("/dev/tts");
        // symlink fails when the name exists, so a leftover link goes first. A failing unlink just
        // means there was none.
        unlink(SysRoot_Path("/dev/tts/0").c_str());
        EXPECT_EQ(symlink(name, SysRoot_Path("/dev/tts/0").c_str()), 0);
    }
    ~RawLine()
    {
        // The driver lets go of the port before both pty ends are closed. Its state lives behind
        // free functions, not in this object, so it has to be closed explicitly between tests.
        IcCardSerial_Close();
        close(m_slave);
        close(m_master);
    }
    // Writes reply bytes and waits until the driver's side can read them.
    void Reply(const std::vector<uint8_t>& bytes)
    {
        // Bytes still unread on the line are counted first, so the wait is for the sum: with 3
        // unread and 129 new ones it ends at 132. This holds because nothing else reads the slave
        // during the wait.
        int before = 0;
        ioctl(m_slave, FIONREAD, &before);
        // A failed ASSERT returns from Reply only; the calling test is marked failed but runs on.
        ASSERT_EQ(write(m_master, bytes.data(), bytes.size()), ssize_t(bytes.size()));
        // 20000 rounds of 100 us give the bytes at least two seconds to cross the pty.
        for (int i = 0; i < 20000; ++i) {
            int n = 0;
            ioctl(m_slave, FIONREAD, &n);
            if (n >= before + int(bytes.size())) {
                return;
            }
            usleep(100);
        }
        ADD_FAILURE() << "reply never reached the line";
    }
    // Takes what the driver has written off the master, so a frame is returned once only.
    // Collection ends at the first empty read after some data. If nothing comes at all it gives up
    // after 200 waits of 500 us, so expecting silence costs about 100 ms.
    std::vector<uint8_t> Sent()
    {
        std::vector<uint8_t> out;
        uint8_t buf[256];
        for (int i = 0; i < 200; ++i) {
            const ssize_t n = read(m_master, buf, sizeof(buf));
            if (n > 0) {
                out.insert(out.end(), buf, buf + n);
            } else if (!out.empty()) {
                break;
            } else {
                usleep(500);
            }
        }
        return out;
    }
    // Terminal settings belong to the tty, not to a descriptor, so tcgetattr on this one shows
    // what the driver set through its own.
    int Slave() const { return m_slave; }

private:
    int m_master = -1;
    int m_slave = -1;
};

// Members are built in order of declaration: the cabinet exists before RawLine resolves the port's
// path, and is destroyed after it. SetUp opens the driver once the link is in place.
struct LinkFixture : ::testing::Test {
    wztest::SimCabinet cabinet;
    RawLine line;
    void SetUp() override { IcCardSerial_Open(); }
};

using IcCardLink = LinkFixture;

TEST_F(IcCardLink, PortIsRawEvenParityAt19200)
{
    termios t;
    ASSERT_EQ(tcgetattr(line.Slave(), &t), 0);
    EXPECT_EQ(cfgetospeed(&t), speed_t(B19200));
    EXPECT_EQ(t.c_cflag & CSIZE, tcflag_t(CS8));
    EXPECT_EQ(t.c_lflag & (ICANON | ECHO), 0u);
    IcCardSerial_Reopen(1);
    ASSERT_EQ(tcgetattr(line.Slave(), &t), 0);
    EXPECT_EQ(cfgetospeed(&t), speed_t(B38400));
    EXPECT_EQ(IcCardSerial_IsHighSpeed(), 1);
}

// Multi-byte parameters go out high byte first: block 0x0108 is sent as 0x01, 0x08, and an open
// carries the card id's four bytes, then the four of the access value. The captureless lambdas
// give the writers one signature; only the 0xCD case uses the data argument.
TEST_F(IcCardLink, FramesAreTheCommandAndBigEndianParameters)
{
    const uint8_t data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    struct Case {
        int32_t (*send)(const uint8_t*);
        std::vector<uint8_t> frame;
    } cases[] = {
        {[](const uint8_t*) { return IcCardSerial_CmdOpen(0x11223344u, 0xA0B0C0D0u); },
         {0x2D, 0x11, 0x22, 0x33, 0x44, 0xA0, 0xB0, 0xC0, 0xD0}},
        {[](const uint8_t*) { return IcCardSerial_CmdRead(0x0108); }, {0x0D, 0x01, 0x08}},
        {[](const uint8_t*) { return IcCardSerial_CmdSetParam(6, 64); }, {0x68, 6, 64}},
        {[](const uint8_t* d) { return IcCardSerial_CmdWrite(d); }, {0xCD, 1, 2, 3, 4, 5, 6, 7, 8}},
        {[](const uint8_t*) { return IcCardSerial_CmdMask(0x00C0); }, {0x6D, 0x00, 0xC0}},
    };
    for (const Case& c : cases) {
        // No case is ever answered, so its exchange is still running when the next one starts.
        // Reopening drops it; otherwise the next writer would return 1.
        IcCardSerial_Open();
        ASSERT_EQ(c.send(data), 0);
        EXPECT_EQ(line.Sent(), c.frame);
    }
}

// The reply code alone does not fix the length: 0x0A is 1 byte after 0x48, 2 after 0x58 and 19
// after 0x88. A length rule that looked only at the code would finish too early or wait for bytes
// that never come.
TEST_F(IcCardLink, ReplyLengthsDependOnCodeAndCommand)
{
    struct Case {
        const char* what;
        int32_t (*send)();
        std::vector<uint8_t> reply;
    } cases[] = {
        {"0x0A after 0x58", [] { return IcCardSerial_Cmd58(1); }, std::vector<uint8_t>{0x0A, 0x00}},
        {"0x0A after 0x88", [] { return IcCardSerial_Cmd88(); }, std::vector<uint8_t>(19, 0x0A)},
        {"0x0A after 0x48", [] { return IcCardSerial_CmdStatus(); }, {0x0A}},
        {"0x8B after 0x2D", [] { return IcCardSerial_CmdOpen(1, 2); }, {0x8B}},
        {"0x8B after 0xED", [] { return IcCardSerial_CmdWriteStatus(); }, {0x8B, 0x00, 0x00}},
        {"0x2B after 0x0D", [] { return IcCardSerial_CmdRead(8); }, std::vector<uint8_t>(129, 0x2B)},
        {"0x0B select", [] { return IcCardSerial_CmdSelect(); }, std::vector<uint8_t>(9, 0x0B)},
        {"negative 0x1A", [] { return IcCardSerial_CmdStatus(); }, {0x1A, 0x40}},
        {"no card", [] { return IcCardSerial_CmdSelect(); }, {0x5A}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        IcCardSerial_Open();
        ASSERT_EQ(c.send(), 0);
        line.Sent();
        // A one-byte reply has no incomplete stage to check.
        if (c.reply.size() > 1) {
            // All but the last byte, in two reads: still waiting.
            const size_t half = c.reply.size() / 2;
            // 129 bytes arrive as 64, 64 and 1; a two-byte reply as 1, 0 and 1, where the empty
            // middle part makes Reply return at once. The driver has to keep partial replies from
            // poll to poll.
            line.Reply(std::vector<uint8_t>(c.reply.begin(), c.reply.begin() + long(half)));
            IcCardSerial_Poll(1);
            line.Reply(std::vector<uint8_t>(c.reply.begin() + long(half), c.reply.end() - 1));
            IcCardSerial_Poll(1);
            EXPECT_EQ(IcCardSerial_GetReply(nullptr), 1);
        }
        line.Reply({c.reply.back()});
        IcCardSerial_Poll(1);
        EXPECT_EQ(IcCardSerial_GetReply(nullptr), 0);
        EXPECT_EQ(IcCardSerial_GetLinkState(), 0);
    }
}

TEST_F(IcCardLink, UnexpectedReplyFailsAtOnce)
{
    ASSERT_EQ(IcCardSerial_CmdRead(8), 0);
    line.Reply({0x8B}); // only after 0x2D/0xAD/0x8D/0xCD/0xED
    IcCardSerial_Poll(1);
    EXPECT_EQ(IcCardSerial_GetReply(nullptr), 2);
    EXPECT_EQ(IcCardSerial_GetFailReason(), 5);
    // A failed exchange has a class of its own: 9 appears nowhere in the table of
    // ClassesOfFinishedExchanges.
    EXPECT_EQ(IcCardSerial_ClassifyReply(), 9);
}

TEST_F(IcCardLink, NoReplyFailsOnThe101stPoll)
{
    ASSERT_EQ(IcCardSerial_CmdReset(), 0);
    // The timeout is counted in enabled polls, not in elapsed time, so the loop needs no sleeps.
    // If Poll(0) counted too, the check after it would already see 2.
    for (int i = 0; i < 100; ++i) {
        IcCardSerial_Poll(1);
    }
    EXPECT_EQ(IcCardSerial_GetReply(nullptr), 1);
    IcCardSerial_Poll(0); // disabled: nothing happens
    EXPECT_EQ(IcCardSerial_GetReply(nullptr), 1);
    IcCardSerial_Poll(1);
    EXPECT_EQ(IcCardSerial_GetReply(nullptr), 2);
    EXPECT_EQ(IcCardSerial_GetFailReason(), 2);
}

// A reply that comes after its exchange timed out is not read as the reply to the next frame (the
// reader was late once: every exchange after it would have failed).
TEST_F(IcCardLink, ALateReplyIsNotTakenForTheNextOne)
{
    ASSERT_EQ(IcCardSerial_CmdStatus(), 0);
    line.Sent();
    for (int i = 0; i < 101; ++i) {
        IcCardSerial_Poll(1);
    }
    ASSERT_EQ(IcCardSerial_GetReply(nullptr), 2);
    // The byte now waits in the tty's input queue. The next command has to discard it when it
    // sends; left there, 0x0A would be read as the first byte of the answer to 0x0D.
    line.Reply({0x0A}); // the status reply, too late
    ASSERT_EQ(IcCardSerial_CmdRead(8), 0);
    EXPECT_EQ(line.Sent(), (std::vector<uint8_t>{0x0D, 0x00, 0x08}));
    // A complete read reply: the code and 128 data bytes.
    line.Reply(std::vector<uint8_t>(129, 0x2B));
    IcCardSerial_Poll(1);
    IcCardReply r = {};
    ASSERT_EQ(IcCardSerial_GetReply(&r), 0);
    EXPECT_EQ(r.code, 0x2B);
    EXPECT_EQ(r.positive, 1);
}

TEST_F(IcCardLink, WriterDuringAnExchangeSendsNothing)
{
    ASSERT_EQ(IcCardSerial_CmdStatus(), 0);
    line.Sent();
    EXPECT_EQ(IcCardSerial_CmdStop(), 1);
    EXPECT_TRUE(line.Sent().empty());
    line.Reply({0x0A});
    IcCardSerial_Poll(1);
    IcCardReply r = {};
    ASSERT_EQ(IcCardSerial_GetReply(&r), 0);
    EXPECT_EQ(r.positive, 1); // still the status exchange
}

// A read reply needs 129 bytes, so the first 100 stay buffered. With the 450 that follow that
// makes 550, more than ICCARD_LINK_BUFFER's 512, though either part alone would fit. The exchange
// must end with reason 4 rather than write past the buffer.
TEST_F(IcCardLink, OverflowDropsTheBuffer)
{
    ASSERT_EQ(IcCardSerial_CmdRead(8), 0);
    line.Reply(std::vector<uint8_t>(100, 0x2B));
    IcCardSerial_Poll(1);
    EXPECT_EQ(IcCardSerial_GetReply(nullptr), 1); // too long to complete, still waiting
    line.Reply(std::vector<uint8_t>(450, 0x00));
    IcCardSerial_Poll(1);
    EXPECT_EQ(IcCardSerial_GetReply(nullptr), 2);
    EXPECT_EQ(IcCardSerial_GetFailReason(), 4);
}

// For 0x1A the second byte picks the class, and the cases fix which bit wins: 0xC0 gives 8 like
// 0x80, so 0x80 outranks 0x40; 0x50 gives 3 where 0x40 alone gives 2, so 0x10 outranks 0x40 as
// well.
TEST_F(IcCardLink, ClassesOfFinishedExchanges)
{
    struct Case {
        std::vector<uint8_t> reply;
        int32_t cls;
    } cases[] = {
        {{0x0A}, 1},
        {{0x1A, 0x80}, 8},
        {{0x1A, 0xC0}, 8},
        {{0x1A, 0x20}, 3},
        {{0x1A, 0x50}, 3},
        {{0x1A, 0x40}, 2},
        {{0x1A, 0x01}, 10},
        {{0x2A, 0}, 4},
        {{0x4A, 0}, 4},
        {{0x3A, 0}, 5},
        {{0x5A}, 6},
        {{0xCB, 0x20}, 7},
        {{0x0B, 0, 0, 0, 0, 0, 0, 0, 0}, 10},
    };
    for (const Case& c : cases) {
        IcCardSerial_Open();
        ASSERT_EQ(IcCardSerial_CmdStatus(), 0);
        // 0 stands for an exchange still running, so a caller can classify on each frame without
        // asking GetReply first.
        EXPECT_EQ(IcCardSerial_ClassifyReply(), 0);
        line.Reply(c.reply);
        IcCardSerial_Poll(1);
        EXPECT_EQ(IcCardSerial_ClassifyReply(), c.cls) << int(c.reply[0]);
    }
}

TEST_F(IcCardLink, ReplyReadersCheckTheCommand)
{
    ASSERT_EQ(IcCardSerial_CmdSelect(), 0);
    // After the code come one plain byte, the card type, a big-endian word and the big-endian card
    // id: 0x12, 0x34 becomes 0x1234 and the last four bytes 0xDEADBEEF.
    line.Reply({0x0B, 0x01, 0x36, 0x12, 0x34, 0xDE, 0xAD, 0xBE, 0xEF});
    IcCardSerial_Poll(1);
    uint8_t type = 0, b0 = 0;
    uint32_t id = 0;
    uint16_t w = 0;
    ASSERT_EQ(IcCardSerial_GetSelectReply(&type, &id, &b0, &w), 0);
    EXPECT_EQ(type, 0x36);
    EXPECT_EQ(id, 0xDEADBEEFu);
    EXPECT_EQ(b0, 1);
    EXPECT_EQ(w, 0x1234);
    uint16_t v = 0;
    // The exchange itself succeeded; 2 here means that the last command was not a read. Since 2 is
    // also the result of a failed exchange, the value alone does not tell the two apart.
    EXPECT_EQ(IcCardSerial_GetAddressReply(&v), 2);
    uint8_t block[128];
    EXPECT_EQ(IcCardSerial_GetReadReply(block), 2);
}

// ---- operations against the simulated reader ----

struct OpsFixture : ::testing::Test {
    IcCardRig rig;
};
using IcCardOps = OpsFixture;

// Bytes step by 7 modulo 256, so seed 3 gives 3, 10, 17. As 7 is odd, no value repeats within 256
// bytes, and neighbouring 8-byte blocks and 128-byte stretches differ; data read or written one
// block off shows up in a comparison.
std::vector<uint8_t> Pattern(size_t n, uint8_t seed)
{
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i) {
        v[i] = uint8_t(seed + i * 7);
    }
    return v;
}

// Accepts up to two cards of any id: no wanted ids are listed and acceptAny is set. The default
// size is the full ICCARD_DATA_SIZE.
IcCardReadRequest ReadAll(uint16_t bytes = 1984)
{
    IcCardReadRequest q = {};
    q.maxCards = 2;
    q.bytesToRead = bytes;
    q.acceptAny = 1;
    return q;
}

TEST_F(IcCardOps, InitialisationSwitchesTheReaderTo38400)
{
    IcCardRig::Ready();
    // Port and reader are checked separately, since both ends have to change speed; with only one
    // of them switched, no later frame would be understood.
    EXPECT_EQ(IcCardSerial_IsHighSpeed(), 1);
    EXPECT_EQ(SimIcReader_Speed(), 38400);
    const std::vector<uint8_t> c = IcCardRig::CommandsSent();
    EXPECT_EQ(c, (std::vector<uint8_t>{0xF7, 0x68, 0x68, 0x48, 0xB8}));
    EXPECT_EQ(IcCardSerial_GetResult(), ICCD_RET_SUCCESS);
}

TEST_F(IcCardOps, ReaderAlreadyAt38400AnswersTheSecondAttempt)
{
    SimIcReaderFaults f;
    f.startHighSpeed = true;
    SimIcReader_SetFaults(f);
    IcCardRig::Ready();
    const std::vector<uint8_t> c = IcCardRig::CommandsSent();
    // The first reset goes out at 19200 and the reader, already at 38400, ignores it. The port
    // then changes speed and the second reset is answered. No 0xB8 follows because the link is
    // already fast.
    EXPECT_EQ(c, (std::vector<uint8_t>{0xF7, 0xF7, 0x68, 0x68, 0x48}));
    EXPECT_EQ(SimIcReader_IgnoredFrames(), 1); // the first, at 19200
}

TEST_F(IcCardOps, NoReaderAlternatesSpeedsAndTimesOut)
{
    SimIcReaderFaults f;
    f.silent = true;
    SimIcReader_SetFaults(f);
    IcCardSerial_Open();
    IcCardSerial_Setup(IcCardAccessCode_AccessValue);
    int changes = 0;
    // Sampled after Setup, so only changes made while frames run are counted.
    int last = IcCardSerial_IsHighSpeed();
    for (int i = 0; i < 300; ++i) {
        IcCardRig::Frame();
        changes += IcCardSerial_IsHighSpeed() != last;
        last = IcCardSerial_IsHighSpeed();
    }
    // The budget is 300 frames: initialisation is still going after the 300th and has given up
    // after the 301st.
    EXPECT_EQ(IcCardSerial_GetOpState(), 1);
    IcCardRig::Frame();
    EXPECT_EQ(IcCardSerial_GetResult(), ICCD_RET_ERROR_TIMEOUT);
    EXPECT_EQ(changes, 2); // 19200 -> 38400 -> 19200 within the budget
    EXPECT_EQ(IcCardSerial_IsReady(), 0);
    IcCardReadRequest q = ReadAll();
    // A reader that is not ready refuses with ICCD_RET_ERROR, unlike the 0 returned while another
    // operation runs.
    EXPECT_EQ(IcCardSerial_RequestRead(&q), ICCD_RET_ERROR);
}

TEST_F(IcCardOps, ReadsOneAndTwoCardsByType)
{
    const std::vector<uint8_t> a = Pattern(1984, 3);
    const std::vector<uint8_t> b = Pattern(960, 9);
    IcCardRig::MakeCard("a", 0x1001, 0x36, a);
    IcCardRig::MakeCard("b", 0x2002, 0xC9, b);
    IcCardRig::Ready();

    ASSERT_TRUE(SimIcCard_Insert("a"));
    IcCardReadRequest q = ReadAll();
    ASSERT_EQ(IcCardSerial_RequestRead(&q), 1);
    EXPECT_EQ(IcCardSerial_RequestRead(&q), 0); // one operation at a time
    IcCardRig::RunOperation();
    IcCardReadResult r;
    ASSERT_EQ(IcCardSerial_GetReadResult(&r), ICCD_RET_SUCCESS);
    ASSERT_EQ(r.count, 1);
    EXPECT_EQ(r.slot[0].cardId, 0x1001u);
    EXPECT_EQ(r.slot[0].length, 1984);
    EXPECT_EQ(memcmp(r.slot[0].data, a.data(), 1984), 0);
    // Header bytes 16-23 lie outside the fields converted to host order, so the text compares
    // exactly as stored on the card.
    EXPECT_EQ(memcmp(r.slot[0].header.bytes + 16, "BMS 0000", 8), 0);
    // The result struct starts uninitialised, so this holds only if GetReadResult also fills the
    // slot that has no card.
    EXPECT_EQ(r.slot[1].cardId, 0u);

    // Card "a" was not pulled, so both are now in the reader, and "b" lands in the second slot.
    ASSERT_TRUE(SimIcCard_Insert("b"));
    ASSERT_EQ(IcCardSerial_RequestRead(&q), 1);
    IcCardRig::RunOperation();
    ASSERT_EQ(IcCardSerial_GetReadResult(&r), ICCD_RET_SUCCESS);
    ASSERT_EQ(r.count, 2);
    EXPECT_EQ(r.slot[1].cardId, 0x2002u);
    EXPECT_EQ(r.slot[1].length, 960); // type 0xC9 holds 960 bytes
    EXPECT_EQ(memcmp(r.slot[1].data, b.data(), 960), 0);
}

TEST_F(IcCardOps, ReadRecoversFromNoiseAndNegativeReplies)
{
    const std::vector<uint8_t> a = Pattern(1984, 5);
    IcCardRig::MakeCard("a", 0x1001, 0x36, a);
    IcCardRig::Ready();
    ASSERT_TRUE(SimIcCard_Insert("a"));
    SimIcReaderFaults f;
    f.noise = 2; // two replies that start with a stray byte: the exchange fails, the reader restarts
    SimIcReader_SetFaults(f);
    // Drops the frames of Ready(), whose own 0xF7 would otherwise satisfy the restart check below.
    SimIcReader_ClearFrames();
    IcCardReadRequest q = ReadAll();
    ASSERT_EQ(IcCardSerial_RequestRead(&q), 1);
    IcCardRig::RunOperation();
    IcCardReadResult r;
    ASSERT_EQ(IcCardSerial_GetReadResult(&r), ICCD_RET_SUCCESS);
    ASSERT_EQ(r.count, 1);
    EXPECT_EQ(memcmp(r.slot[0].data, a.data(), 1984), 0);
    const std::vector<uint8_t> c = IcCardRig::CommandsSent();
    EXPECT_GE(std::count(c.begin(), c.end(), 0xF7), 1); // re-initialised on the way
}

TEST_F(IcCardOps, WantedCardMissingEndsNotFound)
{
    IcCardRig::MakeCard("a", 0x1001);
    IcCardRig::Ready();
    ASSERT_TRUE(SimIcCard_Insert("a"));
    IcCardReadRequest q = {};
    q.maxCards = 1;
    // One wanted id with acceptAny left at 0: the card that is present, 0x1001, must not be
    // returned in its place.
    q.wantCount = 1;
    q.wantIds[0] = 0x9999;
    q.bytesToRead = 64;
    ASSERT_EQ(IcCardSerial_RequestRead(&q), 1);
    IcCardRig::RunOperation();
    EXPECT_EQ(IcCardSerial_GetResult(), ICCD_RET_ERROR_NOT_FOUND);
}

TEST_F(IcCardOps, RequestsBeyondTheSlotsAreRefused)
{
    IcCardRig::Ready();
    IcCardReadRequest q = ReadAll(1985);
    EXPECT_EQ(IcCardSerial_RequestRead(&q), ICCD_RET_ERROR);
    q = ReadAll();
    q.maxCards = 3;
    EXPECT_EQ(IcCardSerial_RequestRead(&q), ICCD_RET_ERROR);
    static IcCardWriteRequest w = {};
    w.count = 3;
    EXPECT_EQ(IcCardSerial_RequestWrite(&w), ICCD_RET_ERROR);
    w.count = 1;
    w.entry[0].length = 1985;
    EXPECT_EQ(IcCardSerial_RequestWrite(&w), ICCD_RET_ERROR);
    // Refusals happen before anything starts: after four of them the operation state is still
    // idle.
    EXPECT_EQ(IcCardSerial_GetOpState(), 14);
}

struct WriteCase {
    const char* what;
    SimIcReaderFaults faults;
};

// Writes one card and runs the operation to its end, returning its result. The data must not
// exceed 1984 bytes, as it is copied into the slot before the request is checked.
int32_t WriteCard(uint32_t id, const std::vector<uint8_t>& data)
{
    static IcCardWriteRequest w;
    // The static request keeps its contents between calls, so it is cleared first. That also
    // leaves noVerify and writeAll at 0: blocks are read back, and unchanged ones are not written.
    w = IcCardWriteRequest{};
    w.count = 1;
    w.entry[0].cardId = id;
    w.entry[0].length = uint16_t(data.size());
    memcpy(w.entry[0].data, data.data(), data.size());
    EXPECT_EQ(IcCardSerial_RequestWrite(&w), 1);
    IcCardRig::RunOperation();
    return IcCardSerial_GetResult();
}

TEST_F(IcCardOps, WriteVerifiesEvery128BytesAndSurvivesFaults)
{
    SimIcReaderFaults lost;
    lost.lostWrites = 3;
    SimIcReaderFaults wrong;
    wrong.wrongPosition = 1;
    SimIcReaderFaults bad;
    bad.badChecksum = 2;
    const WriteCase cases[] = {{"clean", {}}, {"lost writes", lost}, {"wrong position", wrong}, {"bad read", bad}};
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.what);
        IcCardRig::MakeCard("w", 0x3003);
        // The card of the previous case is still inserted; it is pulled so that each round starts
        // with the new one alone.
        SimIcCard_PullAll();
        ASSERT_TRUE(SimIcCard_Insert("w"));
        IcCardRig::Ready();
        // Faults are set after Ready(), so they hit the write and not the initialisation.
        SimIcReader_SetFaults(c.faults);
        SimIcReader_ClearFrames();
        const std::vector<uint8_t> data = Pattern(1984, 0x40);
        EXPECT_EQ(WriteCard(0x3003, data), ICCD_RET_SUCCESS);
        EXPECT_EQ(SimIcCard_Data("w"), data);
        if (std::string(c.what) == "clean") {
            // After every block write that ends a 128-byte stretch a read of that stretch follows.
            const auto frames = SimIcReader_Frames();
            int writes = 0;
            int verifies = 0;
            // Stops one short of the end because each write is checked against the frame after it.
            for (size_t i = 0; i + 1 < frames.size(); ++i) {
                if (frames[i][0] != 0xCD) {
                    continue;
                }
                ++writes;
                // Write n ends at offset 8n because the new card differs from the data in all
                // blocks, so none is skipped.
                const int end = writes * 8;
                if (end % 128 == 0 || end == 1984) {
                    ASSERT_EQ(frames[i + 1][0], 0x0D) << "after write " << writes;
                    const int from = std::max(0, end - 128);
                    // The header takes blocks 0-7, so data offset 0 is block 8. Write 16 ends at
                    // 128 and is followed by a read of block 8; write 32 ends at 256, read from
                    // block 24. The last, write 248, ends at 1984 and is read from 1856, block
                    // 240, so that a full 128-byte read ends with the data.
                    EXPECT_EQ((frames[i + 1][1] << 8 | frames[i + 1][2]), from / 8 + 8);
                    ++verifies;
                }
            }
            EXPECT_EQ(writes, 248);
            EXPECT_EQ(verifies, 16); // 15 full stretches and the last 64 bytes
        }
    }
}

// Writes that change only some blocks of a stretch: a block write the card drops is found by
// reading the stretch back when the write passes its end, and written again. A write never ends
// in success with other bytes on the card.
TEST_F(IcCardOps, ALostWriteIsFoundWhereverTheStretchEnds)
{
    const struct {
        const char* what;
        std::vector<int> changed; // offsets of the blocks that differ
        int lost;
        int32_t result;
    } cases[] = {
        {"one block inside the first stretch", {80}, 1, ICCD_RET_SUCCESS},
        {"blocks of two stretches", {80, 104, 900}, 3, ICCD_RET_SUCCESS},
        {"a stretch's last block", {120}, 1, ICCD_RET_SUCCESS}, // read back after its write
        // Read back at the data's end; written again from a reader past the card's last block,
        // which the card refuses: the write fails (the caller writes again).
        {"the data's last block", {1976}, 1, ICCD_RET_ERROR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<uint8_t> before = Pattern(1984, 0x21);
        std::vector<uint8_t> after = before;
        for (int at : c.changed) {
            for (int i = 0; i < 8; ++i) {
                after[size_t(at + i)] ^= 0xFF;
            }
        }
        IcCardRig::MakeCard("p", 0x3103, 0x36, before);
        SimIcCard_PullAll();
        ASSERT_TRUE(SimIcCard_Insert("p"));
        IcCardRig::Ready();
        SimIcReaderFaults f;
        f.lostWrites = c.lost;
        SimIcReader_SetFaults(f);
        EXPECT_EQ(WriteCard(0x3103, after), c.result);
        // After a failed write the card's content is not fixed by the test, so only the result is
        // compared.
        if (c.result == ICCD_RET_SUCCESS) {
            EXPECT_EQ(SimIcCard_Data("p"), after);
        }
        // Clears faults that were not used up, which would otherwise disturb the next round's
        // Ready().
        SimIcReader_SetFaults(SimIcReaderFaults{});
    }
}

// A card that stores nothing: the write ends in failure, never in success.
TEST_F(IcCardOps, ACardThatKeepsNoWriteFailsTheWrite)
{
    const std::vector<uint8_t> before = Pattern(1984, 0x21);
    std::vector<uint8_t> after = before;
    // One byte inside the block at 80-87, so a single block needs writing.
    after[86] ^= 0xFF;
    IcCardRig::MakeCard("n", 0x3104, 0x36, before);
    ASSERT_TRUE(SimIcCard_Insert("n"));
    IcCardRig::Ready();
    SimIcReaderFaults f;
    // Far more than the operation can retry, so no write gets through, and it has to give up by
    // itself.
    f.lostWrites = 1000000;
    SimIcReader_SetFaults(f);
    EXPECT_LT(WriteCard(0x3104, after), 0);
    EXPECT_EQ(SimIcCard_Data("n"), before);
    SimIcReader_SetFaults(SimIcReaderFaults{});
}

TEST_F(IcCardOps, IdenticalDataSendsOnlyReads)
{
    const std::vector<uint8_t> data = Pattern(1984, 0x11);
    IcCardRig::MakeCard("same", 0x4004, 0x36, data);
    ASSERT_TRUE(SimIcCard_Insert("same"));
    IcCardRig::Ready();
    SimIcReader_ClearFrames();
    EXPECT_EQ(WriteCard(0x4004, data), ICCD_RET_SUCCESS);
    const std::vector<uint8_t> c = IcCardRig::CommandsSent();
    EXPECT_EQ(std::count(c.begin(), c.end(), 0xCD), 0);
    EXPECT_EQ(std::count(c.begin(), c.end(), 0x8D), 0);
    // 1984 bytes at 128 a read take 16 reads, the last one only partly needed. The check is a
    // minimum, as other reads may be sent too.
    EXPECT_GE(std::count(c.begin(), c.end(), 0x0D), 16);
}

TEST_F(IcCardOps, WriteToTheSecondOfTwoCards)
{
    IcCardRig::MakeCard("one", 0x5001);
    IcCardRig::MakeCard("two", 0x5002);
    ASSERT_TRUE(SimIcCard_Insert("one"));
    ASSERT_TRUE(SimIcCard_Insert("two"));
    IcCardRig::Ready();
    const std::vector<uint8_t> data = Pattern(1984, 0x77);
    EXPECT_EQ(WriteCard(0x5002, data), ICCD_RET_SUCCESS);
    EXPECT_EQ(SimIcCard_Data("two"), data);
    // 0xFF is the fill of a card made without data, so this shows that the first card was never
    // written.
    EXPECT_EQ(SimIcCard_Data("one"), std::vector<uint8_t>(1984, 0xFF));
}

TEST_F(IcCardOps, WriteWithoutTheCardDoesNotSucceed)
{
    IcCardRig::MakeCard("other", 0x6001);
    ASSERT_TRUE(SimIcCard_Insert("other"));
    IcCardRig::Ready();
    const int32_t r = WriteCard(0x6002, Pattern(64, 1));
    // Any failure code will do here; what matters is that the card with the other id stays as it
    // was.
    EXPECT_LT(r, 0);
    EXPECT_EQ(SimIcCard_Data("other"), std::vector<uint8_t>(1984, 0xFF));
}

TEST_F(IcCardOps, StuckStatusEndsByTimeout)
{
    IcCardRig::MakeCard("s", 0x7001);
    ASSERT_TRUE(SimIcCard_Insert("s"));
    IcCardRig::Ready();
    SimIcReaderFaults f;
    f.stuckStatus = true;
    SimIcReader_SetFaults(f);
    // A status that never clears must not keep the operation running for good, and the caller is
    // told of a timeout, not of a general error.
    EXPECT_EQ(WriteCard(0x7001, Pattern(64, 1)), ICCD_RET_ERROR_TIMEOUT);
}

} // namespace
