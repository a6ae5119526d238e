// sim_window_test.cpp -- the development window's controls: keys to JVS switches, the coin and the
// card slot (unknown keys do nothing); window pixels to the touch panel's steps and reports
#include "hostsim/sim_window.h"

#include <gtest/gtest.h>

#include <X11/keysym.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "host/sysroot.h"
#include "hostsim/hostsim_testing.h"
#include "hostsim/sim_icreader.h"
#include "hostsim/sim_touchpanel.h"

namespace {

struct Bytes {
    uint8_t system, p1[2], p2[2];
    uint16_t coin;
};

Bytes Board()
{
    Bytes b;
    HostSim_JvsGetSwitches(0, &b.system, b.p1, b.p2);
    b.coin = HostSim_JvsGetCoin(0, 0);
    return b;
}

TEST(HostSimWindow, KeysAreTheSwitchesAndTheCoinSlotAndOtherKeysDoNothing)
{
    wztest::SimCabinet cabinet;
    // Other bits stay as they are (the card-present switch, a second player's button).
    const uint8_t p1[2] = {0x00, 0x10}, p2[2] = {0x04, 0x08};
    HostSim_JvsSetSwitches(0, 0x01, p1, p2);
    HostSim_JvsSetCoin(0, 0, 7);
    struct Case {
        uint32_t keysym;
        uint8_t player, system; // the bits held while the key is down
        int coins;              // counted at the press
    };
    const Case kCases[] = {
        {XK_Return, 0x02, 0, 0}, {XK_BackSpace, 0x01, 0, 0},
        {XK_F1, 0x40, 0, 0},     {XK_F2, 0, 0x80, 0},
        {XK_c, 0, 0, 1},         {XK_a, 0, 0, 0},
        {XK_1, 0x02, 0, 0},      {XK_2, 0x01, 0, 0},
        {XK_space, 0, 0, 0},     {XK_Escape, 0, 0, 0},
    };
    for (const Case& c : kCases) {
        const Bytes before = Board();
        HostSim_WindowKey(c.keysym, true);
        const Bytes down = Board();
        EXPECT_EQ(down.p1[0], before.p1[0] | c.player) << std::hex << c.keysym;
        EXPECT_EQ(down.system, before.system | c.system) << std::hex << c.keysym;
        EXPECT_EQ(down.coin, before.coin + c.coins) << std::hex << c.keysym;
        HostSim_WindowKey(c.keysym, false);
        const Bytes up = Board();
        EXPECT_EQ(up.p1[0], before.p1[0]) << std::hex << c.keysym;
        EXPECT_EQ(up.system, before.system) << std::hex << c.keysym;
        EXPECT_EQ(up.coin, down.coin) << std::hex << c.keysym;
        EXPECT_EQ(up.p1[1], 0x10);
        EXPECT_EQ(up.p2[0], 0x04);
        EXPECT_EQ(up.p2[1], 0x08);
    }
    // Two switches held together.
    HostSim_WindowKey(XK_Return, true);
    HostSim_WindowKey(XK_F1, true);
    EXPECT_EQ(Board().p1[0], 0x42);
    HostSim_WindowKey(XK_Return, false);
    EXPECT_EQ(Board().p1[0], 0x40);
    HostSim_WindowKey(XK_F1, false);
}

TEST(HostSimWindow, TheCardKeyInsertsAndTakesOutTheNamedCard)
{
    wztest::SimCabinet cabinet;
    ASSERT_TRUE(SimIcCard_Make("dev", 0x1234));
    ASSERT_TRUE(SimIcCard_Make("other", 0x5678));
    EXPECT_EQ(HostSim_WindowCard(), "dev");
    HostSim_WindowKey(XK_i, true);
    EXPECT_EQ(SimIcCard_Inserted(), std::vector<std::string>{"dev"});
    HostSim_WindowKey(XK_i, false);
    HostSim_WindowKey(XK_i, true);
    EXPECT_TRUE(SimIcCard_Inserted().empty());

    // A name that would leave the card folder is refused; a card that does not exist goes nowhere.
    EXPECT_FALSE(HostSim_WindowSetCard("../eeprom"));
    EXPECT_FALSE(HostSim_WindowSetCard(""));
    EXPECT_EQ(HostSim_WindowCard(), "dev");
    ASSERT_TRUE(HostSim_WindowSetCard("missing"));
    HostSim_WindowKey(XK_i, true);
    EXPECT_TRUE(SimIcCard_Inserted().empty());
    ASSERT_TRUE(HostSim_WindowSetCard("other"));
    HostSim_WindowKey(XK_i, true);
    EXPECT_EQ(SimIcCard_Inserted(), std::vector<std::string>{"other"});
    SimIcCard_PullAll();
    HostSim_WindowSetCard("dev");
}

// The driver's position of a step report: 4095 steps across 1024 x 768 pixels.
float DriverX(int step) { return float(step) * 1024.0f / 4095.0f; }
float DriverY(int step) { return float(step) * 768.0f / 4095.0f; }

TEST(HostSimWindow, PixelsBecomeTheStepsTheDriverSeesInThem)
{
    struct Case {
        int x, y;
        int stepX, stepY;
    };
    // The step nearest the pixel's centre: x (px + 0.5) * 4095 / 1024, y (py + 0.5) * 4095 / 768.
    const Case kCorners[] = {
        {0, 0, 2, 3},           {1023, 0, 4093, 3}, {0, 767, 2, 4092}, {1023, 767, 4093, 4092},
        {512, 384, 2049, 2050}, {-5, 900, 2, 4092}, // outside the window: its edge
    };
    HostSim_WindowSetCalibration(nullptr);
    for (const Case& c : kCorners) {
        int sx = -1, sy = -1;
        HostSim_PixelToPanel(c.x, c.y, &sx, &sy);
        EXPECT_EQ(sx, c.stepX) << c.x << "," << c.y;
        EXPECT_EQ(sy, c.stepY) << c.x << "," << c.y;
    }
    // Through a calibration that shrinks and shifts (the screens see 0.9 r + 40): the driver's
    // position, calibrated, lies in the pixel clicked.
    HostSim_WindowSetCalibration([](float rx, float ry, float* x, float* y) {
        *x = 0.9f * rx + 40.0f;
        *y = 0.9f * ry + 40.0f;
    });
    for (const Case& c : {Case{100, 100, 0, 0}, Case{700, 80, 0, 0}, Case{512, 384, 0, 0}, Case{900, 700, 0, 0}}) {
        int sx = -1, sy = -1;
        HostSim_PixelToPanel(c.x, c.y, &sx, &sy);
        const float seenX = 0.9f * DriverX(sx) + 40.0f, seenY = 0.9f * DriverY(sy) + 40.0f;
        EXPECT_GE(seenX, float(c.x)) << c.x << "," << c.y;
        EXPECT_LT(seenX, float(c.x + 1)) << c.x << "," << c.y;
        EXPECT_GE(seenY, float(c.y)) << c.x << "," << c.y;
        EXPECT_LT(seenY, float(c.y + 1)) << c.x << "," << c.y;
    }
    HostSim_WindowSetCalibration(nullptr);
}

// The driver's end of the panel's line, raw at the panel's power-on speed; -1 when it won't open.
int OpenPanelLine()
{
    const int line = open(SysRoot_Path("/dev/tts/1").c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (line >= 0) {
        termios t = {};
        tcgetattr(line, &t);
        cfmakeraw(&t);
        cfsetispeed(&t, B9600);
        cfsetospeed(&t, B9600);
        tcsetattr(line, TCSANOW, &t);
    }
    return line;
}

// The driver's end of the panel's line, as a test reads it.
struct PanelLineReader {
    int fd;
    int Unread() const
    {
        int n = 0;
        return ioctl(fd, FIONREAD, &n) == 0 ? n : -1;
    }
    // The pair hands bytes over on the kernel's own time: until the line holds that many.
    bool Arrived(int bytes = 10) const
    {
        for (int i = 0; i < 20000 && Unread() < bytes; ++i) {
            usleep(100);
        }
        return Unread() >= bytes;
    }
    std::vector<uint8_t> Report() const
    {
        std::vector<uint8_t> p(10);
        return read(fd, p.data(), p.size()) == 10 ? p : std::vector<uint8_t>{};
    }
};

// A report of the panel: began 1, held 2, released 4, at the steps given.
std::vector<uint8_t> Packet(uint8_t kind, int stepX, int stepY)
{
    return HostSim_TouchPanelPacket(
        'T', {kind, uint8_t(stepX & 0xFF), uint8_t(stepX >> 8), uint8_t(stepY & 0xFF), uint8_t(stepY >> 8), 255});
}
constexpr uint8_t kBegan = 1, kHeld = 2, kReleased = 4;

// The simulated cabinet with its touch panel attached, the driver's end of the panel's line open
// and the window uncalibrated: pixel (0,0) is steps (2,3), (512,384) steps (2049,2050).
class HostSimPanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(HostSim_TouchPanelAttach());
        m_line = OpenPanelLine();
        ASSERT_GE(m_line, 0);
        HostSim_WindowSetCalibration(nullptr);
    }
    void TearDown() override
    {
        if (m_line >= 0) {
            close(m_line);
        }
        HostSim_TouchPanelDetach();
    }
    wztest::SimCabinet m_cabinet;
    int m_line = -1;
    PanelLineReader Panel() const { return PanelLineReader{m_line}; }
};

// The left button on the window is a finger on the panel: a began report at the pixel's steps, a
// released one when it goes up, on the panel's line.
TEST_F(HostSimPanel, TheMouseTouchesThePanel)
{
    const PanelLineReader panel = Panel();
    HostSim_WindowPointer(512, 384, true);
    EXPECT_EQ(panel.Report(), Packet(kBegan, 2049, 2050));
    HostSim_WindowPointer(0, 0, true); // moved while down
    EXPECT_EQ(panel.Report(), Packet(kHeld, 2, 3));
    HostSim_WindowFrame(); // the frame's held report
    EXPECT_EQ(panel.Report(), Packet(kHeld, 2, 3));
    HostSim_WindowPointer(0, 0, false);
    EXPECT_EQ(panel.Report(), Packet(kReleased, 2, 3));
    HostSim_WindowPointer(0, 0, false); // up again: nothing more
    EXPECT_TRUE(panel.Report().empty());
}

// A click whose press and release come in one frame is a finger's quick tap: the driver takes a
// frame's last report only, and a tap is reported began, held and released, so each goes out once
// the driver has read the one before (a frame of its own), and the screens that test the held touch
// see it held for a frame; a second click goes alike.
TEST_F(HostSimPanel, AClickWithinOneFrameIsATapOfBeganHeldAndReleasedEachReadInAFrame)
{
    const PanelLineReader panel = Panel();
    for (int click = 0; click < 2; ++click) {
        SCOPED_TRACE(click);
        HostSim_WindowPointer(0, 0, true);
        HostSim_WindowPointer(0, 0, false);
        ASSERT_TRUE(panel.Arrived());
        HostSim_WindowFrame(); // the frame ends with the press unread: nothing more
        EXPECT_EQ(panel.Unread(), 10);
        EXPECT_EQ(panel.Report(), Packet(kBegan, 2, 3));
        EXPECT_FALSE(HostSim_TouchPanelStream()) << "no held reports of the stream while the tap's wait";
        for (const uint8_t kind : {kHeld, kReleased}) {
            HostSim_WindowFrame(); // read: the tap's next report
            ASSERT_TRUE(panel.Arrived());
            EXPECT_EQ(panel.Unread(), 10) << "one report a read";
            EXPECT_EQ(panel.Report(), Packet(kind, 2, 3));
        }
        HostSim_WindowFrame();
        EXPECT_TRUE(panel.Report().empty());
    }
}

// Released and pressed again before the release went out (the driver had the finger's begin still
// unread): a new touch, not the finger moving, which the driver would take as held on and never
// begin. The first touch is held a frame and released, each report once the one before is read,
// and the new press begins after its release.
TEST_F(HostSimPanel, APressWhileTheLastReleaseWaitsForTheDriverIsANewTouch)
{
    const PanelLineReader panel = Panel();
    HostSim_WindowPointer(0, 0, true);
    ASSERT_TRUE(panel.Arrived(10));
    HostSim_WindowFrame();
    HostSim_WindowPointer(0, 0, false); // the press unread: the release waits
    EXPECT_EQ(panel.Unread(), 10);
    HostSim_WindowPointer(512, 384, true);
    usleep(20000);
    EXPECT_EQ(panel.Unread(), 10) << "the new press waits behind the release";
    EXPECT_EQ(panel.Report(), Packet(kBegan, 2, 3));
    EXPECT_FALSE(HostSim_TouchPanelStream()) << "no held reports before the new press";
    for (const std::vector<uint8_t>& next :
         {Packet(kHeld, 2, 3), Packet(kReleased, 2, 3), Packet(kBegan, 2049, 2050), Packet(kHeld, 2049, 2050)}) {
        HostSim_WindowFrame(); // read: the next report (the last the finger's held report for the frame)
        ASSERT_TRUE(panel.Arrived(10));
        EXPECT_EQ(panel.Unread(), 10);
        EXPECT_EQ(panel.Report(), next);
    }
    HostSim_WindowPointer(512, 384, false); // seen held: released at once
    ASSERT_TRUE(panel.Arrived(10));
    EXPECT_EQ(panel.Report(), Packet(kReleased, 2049, 2050));
}

// Pressed again after the release went out but before the driver read it: in one read with the
// release the press would be the finger held on (the driver takes the read's last report), so it
// waits until the release is read.
TEST_F(HostSimPanel, APressAfterAnUnreadReleaseWaitsForTheRead)
{
    const PanelLineReader panel = Panel();
    // A finger down at pixel (0,0), its begin and a frame's held report read.
    const auto pressAndRead = [&] {
        HostSim_WindowPointer(0, 0, true);
        ASSERT_TRUE(panel.Arrived(10));
        EXPECT_EQ(panel.Report(), Packet(kBegan, 2, 3));
        HostSim_WindowFrame();
        ASSERT_TRUE(panel.Arrived(10));
        EXPECT_EQ(panel.Report(), Packet(kHeld, 2, 3));
    };
    pressAndRead();
    HostSim_WindowPointer(0, 0, false); // read and a frame since the press: the release goes out
    ASSERT_TRUE(panel.Arrived(10));
    HostSim_WindowPointer(512, 384, true);
    usleep(20000);
    EXPECT_EQ(panel.Unread(), 10) << "the press waits while the release is unread";
    EXPECT_FALSE(HostSim_TouchPanelStream()) << "no held reports before the press";
    EXPECT_EQ(panel.Report(), Packet(kReleased, 2, 3));
    HostSim_WindowFrame(); // the release read: the new touch begins
    ASSERT_TRUE(panel.Arrived(10));
    EXPECT_EQ(panel.Report(), Packet(kBegan, 2049, 2050));
    HostSim_WindowFrame();
    ASSERT_TRUE(panel.Arrived(10));
    EXPECT_EQ(panel.Report(), Packet(kHeld, 2049, 2050));
    HostSim_WindowPointer(512, 384, false);
    ASSERT_TRUE(panel.Arrived(10));
    EXPECT_EQ(panel.Report(), Packet(kReleased, 2049, 2050));
    // A click (press and release in one frame) while a release is unread: it begins once the
    // release is read, is held once the begin is read and is released once that is read.
    HostSim_WindowFrame();
    pressAndRead();
    HostSim_WindowPointer(0, 0, false); // the release goes out, unread
    ASSERT_TRUE(panel.Arrived(10));
    HostSim_WindowPointer(512, 384, true);
    HostSim_WindowPointer(512, 384, false);
    usleep(20000);
    EXPECT_EQ(panel.Unread(), 10) << "the click waits for the release's read";
    EXPECT_EQ(panel.Report(), Packet(kReleased, 2, 3));
    for (const uint8_t kind : {kBegan, kHeld, kReleased}) {
        HostSim_WindowFrame(); // the line read: the click's next report
        ASSERT_TRUE(panel.Arrived(10));
        EXPECT_EQ(panel.Report(), Packet(kind, 2049, 2050));
    }
    HostSim_WindowFrame();
    usleep(20000);
    EXPECT_EQ(panel.Unread(), 0) << "the finger up: no more reports";
}

// A finger held down has a held report for every frame of the program, however quick the frames
// (the program on the frame clock draws some of them not at all): the driver takes a touch with no
// held report in the frame after its begin as begun and not held, and a screen that tests the held
// touch never sees it. A frame whose line still holds a report unread adds none.
TEST_F(HostSimPanel, AHeldFingerReportsForEveryFrame)
{
    const PanelLineReader panel = Panel();
    HostSim_WindowPointer(0, 0, true);
    ASSERT_TRUE(panel.Arrived(10));
    HostSim_WindowFrame(); // the begin not read yet: it stays the line's only report
    EXPECT_EQ(panel.Unread(), 10);
    EXPECT_EQ(panel.Report(), Packet(kBegan, 2, 3));
    for (int frame = 0; frame < 3; ++frame) {
        SCOPED_TRACE(frame);
        HostSim_WindowFrame();
        ASSERT_TRUE(panel.Arrived(10));
        EXPECT_EQ(panel.Unread(), 10);
        EXPECT_EQ(panel.Report(), Packet(kHeld, 2, 3));
    }
    HostSim_WindowPointer(0, 0, false);
    ASSERT_TRUE(panel.Arrived(10));
    EXPECT_EQ(panel.Report(), Packet(kReleased, 2, 3));
    HostSim_WindowFrame(); // lifted: no more reports
    EXPECT_TRUE(panel.Report().empty());
}

// A finger held while the program reads nothing (a slow frame) streams no more held reports than
// the line may hold unread: the driver drops a frame's packets beyond ten, the touch with them.
TEST_F(HostSimPanel, AHeldFingerStreamsNoMoreThanTheDriverTakesInAFrame)
{
    const PanelLineReader panel = Panel();
    int sent = 0; // reports on the line, unread
    // The line holds what was sent before the test reads on.
    auto stream = [&] {
        if (HostSim_TouchPanelStream()) {
            ++sent;
        }
        panel.Arrived(sent * 10);
    };
    auto drain = [&] {
        std::vector<std::vector<uint8_t>> got;
        for (std::vector<uint8_t> p = panel.Report(); !p.empty(); p = panel.Report()) {
            got.push_back(p);
        }
        sent = 0;
        return got;
    };
    stream(); // no finger: nothing
    EXPECT_TRUE(drain().empty());
    HostSim_TouchPanelPress(2, 3);
    sent = 1;
    for (int i = 0; i < 30; ++i) { // 300 ms of the stream, nothing read
        stream();
    }
    std::vector<std::vector<uint8_t>> got = drain();
    ASSERT_EQ(got.size(), 4u); // the began report and three held ones: four unread stop the stream
    EXPECT_EQ(got[0], Packet(kBegan, 2, 3));
    EXPECT_EQ(got[3], Packet(kHeld, 2, 3));
    stream(); // read: the stream goes on
    got = drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], Packet(kHeld, 2, 3));
    HostSim_TouchPanelLift();
    sent = 1;
    stream(); // lifted: the released report, then nothing
    got = drain();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], Packet(kReleased, 2, 3));
}

// The board's touch switch (the first player's bit 0x02) is the finger as the driver has read the
// panel's line when the board's answer is collected: an answer made before the driver read a
// report but collected after it goes with that report, so a frame sees the switch and the panel's
// touch together, never one a frame after the other; a report still unread counts not.
TEST_F(HostSimPanel, TheBoardsTouchSwitchGoesWithThePanelsReportsAsTheDriverReadsThem)
{
    const PanelLineReader panel = Panel();
    HostSim_SetJvsBoardCount(1);
    ASSERT_EQ(amLibInit(nullptr), 0);
    ASSERT_EQ(amJvsInit(), 0);
    const uint8_t p1[2] = {0x41, 0x00}, p2[2] = {0x00, 0x00};
    HostSim_JvsSetSwitches(0, 0x00, p1, p2); // other switches stay as the board has them
    amJvsRequest r;
    amJvsReply reply;
    auto send = [&] {
        amJvsInitRequest(&r, 1);
        amJvsReqSwitch(&r, 2, 2);
        ASSERT_EQ(amJvsSendRequest(&r), 0);
    };
    auto collect = [&] {
        int rc;
        while ((rc = amJvsRecvAcknowledge(&r, &reply)) == 1) {
            m_cabinet.Advance(1000);
        }
        EXPECT_EQ(rc, 0);
        uint8_t sw[2] = {};
        EXPECT_EQ(amJvsGetSwitch(&r, &reply, 0, 2, sw), 0);
        return sw[0];
    };
    struct Step {
        const char* what;
        bool press, lift, readBeforeSend, readAfterSend;
        uint8_t expected;
    };
    const Step kSteps[] = {
        {"pressed, the began report unread", true, false, false, false, 0x41},
        {"the began read after the answer was made", false, false, false, true, 0x43},
        {"held, nothing new on the line", false, false, false, false, 0x43},
        {"lifted, the released report unread", false, true, false, false, 0x43},
        {"the released read before the answer was made", false, false, true, false, 0x41},
        {"pressed again and read", true, false, true, false, 0x43},
        {"lifted and read after the answer was made", false, true, false, true, 0x41},
    };
    for (const Step& s : kSteps) {
        SCOPED_TRACE(s.what);
        if (s.press) {
            HostSim_TouchPanelPress(100, 200);
        }
        if (s.lift) {
            HostSim_TouchPanelLift();
        }
        if (s.readBeforeSend) {
            ASSERT_TRUE(panel.Arrived(10));
            EXPECT_EQ(panel.Report().size(), 10u);
        }
        send();
        if (s.readAfterSend) {
            ASSERT_TRUE(panel.Arrived(10));
            EXPECT_EQ(panel.Report().size(), 10u);
        }
        EXPECT_EQ(collect(), s.expected);
    }
}

} // namespace
