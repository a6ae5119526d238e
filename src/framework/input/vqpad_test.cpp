// vqpad_test.cpp -- the pad server: device reading through stand-in joysticks, the assign tree
// (buttons, thresholds, analog scaling), its numbered syntax errors, refused out-of-range input,
// port states and the server's lifecycle
#include "framework/input/vqpad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "framework/input/pad_testing.h"
#include "testing/testing.h"

namespace {

using wztest::PadServerTest;

// An assign text with one port entry holding the given mapping lines.
std::string Assign(const std::string& lines, char port = 'A')
{
    // The port letter is not checked here, so tests can pass letters such as 'E' or 'a' to build
    // entries the server must refuse.
    return std::string("PADS {\n ASSIGN_PORT_") + port + " {\n" + lines + "\n }\n}\n";
}

class PadAssignTest : public PadServerTest {
protected:
    // The first update opens the devices, which clears the raw values: tests set them after it.
    void SetUp() override
    {
        PadServerTest::SetUp();
        VqPadServerUpdate();
    }
    // Loads the text (kept here: the server keeps only a pointer to it).
    void Load(const std::string& text)
    {
        m_text = text;
        ASSERT_EQ(VqPadServerLoadAssign(m_text.c_str()), 1);
        // The load returns 1 even when parsing fails, so the tree itself has to be checked. A
        // failed ASSERT leaves only this helper; the calling test carries on.
        ASSERT_NE(m_server->m_pAssign, nullptr) << text;
    }
    // Raw values are mapped by the update after the one that read them: two updates make
    // raw values set by hand visible in the port's buttons and channels.
    void Settle()
    {
        // Raw values set by hand are mapped and derived within the first call, because the tree is
        // applied ahead of the port updates. The second call covers values that the first one read
        // from a device.
        VqPadServerUpdate();
        VqPadServerUpdate();
    }
    std::string m_text;
};

TEST_F(PadServerTest, WithoutAssignTextAPortDeliversNothing)
{
    // The arguments are port, axis count and button count.
    m_devices.Add(0, 2, 8);
    m_devices.Button(0, 0, 1);
    m_devices.Axis(0, 1, -30000);
    // More than one update is needed: mapping lags reading by a frame, so a single one would show
    // empty buttons even with a working assign text.
    for (int i = 0; i < 3; i++) {
        EXPECT_EQ(VqPadServerUpdate(), 1);
    }
    EXPECT_EQ(Port(0).m_uRawButtons, 1u); // read...
    EXPECT_EQ(Port(0).m_aRawAxis[1], -30000.0f);
    EXPECT_EQ(Port(0).m_uDigital, 0u); // ...but not mapped
    for (int ch = 0; ch < VQ_PAD_ANALOG_COUNT; ch++) {
        EXPECT_EQ(Port(0).m_aAnalog[ch], 0) << ch;
    }
    EXPECT_TRUE(Port(0).IsActive());
    EXPECT_EQ(m_server->m_iState, VQ_PAD_STATE_OPEN);
}

TEST_F(PadServerTest, TheExampleFileMapsDeviceInputToPadButtonsAndSticks)
{
    m_devices.Add(0, 2, 8);
    const std::string text = Assign("  VQ_PAD_A(KIND = \"Btn\") { 0 }\n"
                                    "  VQ_PAD_LEFT(KIND = \"Axe\") { 0, \"<\", -16000 }\n"
                                    "  VQ_PAD_AKEY_X1(KIND = \"Axe\") { 0, -32767, 0, 32767 }");
    // The server keeps the raw pointer, which stays valid here because the string is a local that
    // lives to the end of the test.
    ASSERT_EQ(VqPadServerLoadAssign(text.c_str()), 1);
    // Opens the devices and maps raw zeros: button 0 is up and 0 is not below -16000, so neither
    // button is set yet.
    VqPadServerUpdate();
    m_devices.Button(0, 0, 1);
    m_devices.Axis(0, 0, -20000);
    VqPadServerUpdate(); // reads the events
    // The tree was applied before the events were read in the same update, hence still nothing.
    EXPECT_EQ(Port(0).m_uDigital, 0u);
    VqPadServerUpdate(); // maps them
    // Axis 0 serves two lines at once: -20000 is below the threshold for LEFT and also feeds the
    // stick channel.
    EXPECT_EQ(Port(0).m_uDigital, VQ_PAD_A | VQ_PAD_LEFT);
    EXPECT_EQ(Port(0).m_aAnalog[1], -78); // -20000 * -128 / -32767
    m_devices.Button(0, 0, 0);
    m_devices.Axis(0, 0, 16384);
    VqPadServerUpdate();
    VqPadServerUpdate();
    EXPECT_EQ(Port(0).m_uDigital, 0u);
    // 16384 * 127 / 32767 is 63.5, truncated to 63; the positive value also releases LEFT.
    EXPECT_EQ(Port(0).m_aAnalog[1], 63);
    // The other ports have no entry in the text, so port 0's input must not leak into them.
    for (int n = 1; n < VQ_PAD_PORT_COUNT; n++) {
        EXPECT_EQ(Port(n).m_uDigital, 0u) << n;
    }
}

TEST_F(PadAssignTest, AnalogScaling)
{
    const struct {
        // The end e1 maps to -128 and e2 to 127, whichever is the larger number; the cases include
        // reversed ends and an unsigned 0-255 range.
        int e1, c, e2;
        float v;
        int32_t expected;
    } cases[] = {
        {-32767, 0, 32767, -32767, -128},
        {-32767, 0, 32767, 32767, 127},
        {-32767, 0, 32767, 16384, 63},
        {-32767, 0, 32767, -16384, -64},
        {-32767, 0, 32767, 0, 0},
        {-32767, 0, 32767, 40000, 127},
        {-32767, 0, 32767, -40000, -128},
        {32767, 0, -32767, 32767, -128},
        {32767, 0, -32767, -32767, 127},
        {0, 128, 255, 0, -128},
        {0, 128, 255, 255, 127},
        {0, 128, 255, 128, 0},
        {0, 0, 0, 5, 127},
        {0, 0, 0, 0, 0}, // no span: infinity is clamped, 0/0 is 0
    };
    for (const auto& c : cases) {
        // The same raw axis 3 feeds an X and a Y target with equal limits, so the two channels
        // should differ in sign alone.
        Load(Assign("VQ_PAD_AKEY_X2(KIND=\"Axe\") { 3, " + std::to_string(c.e1) + ", " + std::to_string(c.c) + ", " +
                    std::to_string(c.e2) + " }\n" + "VQ_PAD_AKEY_Y2(KIND=\"Axe\") { 3, " + std::to_string(c.e1) + ", " +
                    std::to_string(c.c) + ", " + std::to_string(c.e2) + " }"));
        // A float takes values beyond the 16-bit range of a real event, such as 40000, which
        // exercise the clamping.
        Port(0).m_aRawAxis[3] = c.v;
        Settle();
        SCOPED_TRACE(testing::Message() << c.e1 << " " << c.c << " " << c.e2 << " v=" << c.v);
        EXPECT_EQ(Port(0).m_aMapped[VQ_PAD_AKEY_X2], c.expected);
        EXPECT_EQ(Port(0).m_aAnalog[3], c.expected);
        // An expected -128 becomes 128 here, since the sign is turned after clamping.
        EXPECT_EQ(Port(0).m_aAnalog[2], -c.expected); // the Y channels are turned
    }
}

TEST_F(PadAssignTest, AxisThresholdsAsButtons)
{
    const struct {
        const char* op;
        // The cases sit on and next to the threshold: equality must not press in either direction.
        // The 100.5 case shows that the raw value is compared as a float and not cut to 100 first.
        int threshold;
        float v;
        bool pressed;
    } cases[] = {
        {">", 0, 0, false},          {">", 0, 1, true},           {"<", -16000, -16000, false},
        {"<", -16000, -16001, true}, {"<", -16000, 32767, false}, {">", 100, 100.5f, true},
    };
    for (const auto& c : cases) {
        // R2 is target 42 and thus bit 41, so this also checks that the button set is built with
        // 64-bit shifts.
        Load(Assign(std::string("VQ_PAD_R2(KIND=\"Axe\") { 2, \"") + c.op + "\", " + std::to_string(c.threshold) +
                    " }"));
        Port(0).m_aRawAxis[2] = c.v;
        Settle();
        EXPECT_EQ(Port(0).m_uDigital, c.pressed ? VQ_PAD_R2 : 0u) << c.op << c.threshold << " v=" << c.v;
    }
}

TEST_F(PadAssignTest, ThePortLetterSelectsThePort)
{
    std::string text = "PADS {\n"
                       " ASSIGN_PORT_B { VQ_PAD_START(KIND=\"Btn\") { 1 } }\n"
                       " ASSIGN_PORT_D { VQ_PAD_SELECT(KIND=\"Btn\") { 1 } VQ_PAD_L2(KIND=\"Btn\") { 0 } }\n"
                       "}\n";
    Load(text);
    for (VqPadPort& p : m_server->m_aPort) {
        // Raw buttons 0 and 1 are held on all four ports, so differences in the results come from
        // the tree alone.
        p.m_uRawButtons = 0x3;
    }
    Settle();
    EXPECT_EQ(Port(0).m_uDigital, 0u);
    EXPECT_EQ(Port(1).m_uDigital, VQ_PAD_START);
    EXPECT_EQ(Port(2).m_uDigital, 0u);
    // Two lines in one entry are both applied, one from each raw button.
    EXPECT_EQ(Port(3).m_uDigital, VQ_PAD_SELECT | VQ_PAD_L2);
    // Lines meaningless for their kind are skipped: a button on a stick target.
    Load(Assign("VQ_PAD_AKEY_X1(KIND=\"Btn\") { 0 } VQ_PAD_X(KIND=\"Btn\") { 1 }"));
    Settle();
    // The skipped line counts as success, so the X line after it is still reached; raw button 1 is
    // held from the setup above.
    EXPECT_EQ(Port(0).m_uDigital, VQ_PAD_X);
    EXPECT_EQ(Port(0).m_aAnalog[1], 0);
}

TEST_F(PadAssignTest, NumberedSyntaxErrorsStopTheFramesMapping)
{
    // Before each bad line a good one (START on raw button 1), after it another (A on raw button 0).
    const std::string before = "VQ_PAD_START(KIND=\"Btn\") { 1 }\n";
    // A must stay off in each bad case, even though its raw button is held: that shows the lines
    // after the error were not reached.
    const std::string after = "\nVQ_PAD_A(KIND=\"Btn\") { 0 }";
    // The first entry is valid on its own, yet START must stay off, because the entry count is
    // checked before mapping begins.
    const std::string fivePorts = "P {\n ASSIGN_PORT_A { VQ_PAD_START(KIND=\"Btn\") { 1 } }\n ASSIGN_PORT_B {}\n"
                                  " ASSIGN_PORT_C {}\n ASSIGN_PORT_D {}\n ASSIGN_PORT_A {}\n}";
    const struct {
        std::string text;
        int error;
        // False for errors 0-2, which are found before a mapping line is applied; true for errors
        // 3-8, which arise in a line after the good one.
        bool startMapped;
    } cases[] = {
        {fivePorts, 0, false},
        {"P { 5 }", 1, false},
        {"P { PORT_A { VQ_PAD_START(KIND=\"Btn\") { 1 } } }", 2, false},
        {Assign(before + "VQ_PAD_B(KIND=\"Key\") { 0 }" + after), 3, true},
        {Assign(before + "VQ_PAD_B { 0 }" + after), 3, true},
        {Assign(before + "VQ_PAD_Q(KIND=\"Btn\") { 0 }" + after), 4, true},
        {Assign(before + "VQ_PAD_B(KIND=\"Btn\") { 0, 1 }" + after), 5, true},
        {Assign(before + "VQ_PAD_B(KIND=\"Btn\")," + after), 5, true},
        {Assign(before + "VQ_PAD_B(KIND=\"Axe\") { 0, \"<\" }" + after), 6, true},
        {Assign(before + "VQ_PAD_B(KIND=\"Axe\") { 0, \"=\", 5 }" + after), 7, true},
        {Assign(before + "VQ_PAD_AKEY_Y1(KIND=\"Axe\") { 0, -1, 0 }" + after), 8, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        for (VqPadPort& p : m_server->m_aPort) {
            p.m_uRawButtons = 0x3;
            // A slot keeps its value until a line writes it, so a START mapped by the previous
            // case would otherwise survive into this one. The last slot is left out because it
            // holds -1.
            std::fill(p.m_aMapped, p.m_aMapped + VQ_PAD_MAPPED_COUNT - 1, 0);
        }
        Load(c.text);
        wztest::LogCapture log;
        Settle();
        std::string message = "VqPadServer: assign file syntax-error[" + std::to_string(c.error) + "]";
        EXPECT_TRUE(log.Contains(message)) << log.Text();
        // An exact comparison: START shows that the earlier line took effect, and the missing A
        // that the later one did not.
        EXPECT_EQ(Port(0).m_uDigital, c.startMapped ? VQ_PAD_START : 0u);
        // Logged on every frame, since the tree is applied on every frame.
        log.Clear();
        VqPadServerUpdate();
        EXPECT_TRUE(log.Contains(message));
    }
    // A good text afterwards maps everything again.
    Load(Assign(before + after));
    wztest::LogCapture log;
    Settle();
    EXPECT_EQ(Port(0).m_uDigital, VQ_PAD_START | VQ_PAD_A);
    // No leftover error: the new tree fully replaced the bad one.
    EXPECT_EQ(log.Text(), "");
}

TEST_F(PadAssignTest, PortsButtonsAndAxesOutsideTheTablesAreRefused)
{
    // The letter is turned into a number by subtracting 'A': 'E' gives 4, 'a' gives 32 and the
    // missing letter gives -65, each outside 0-3.
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {Assign("VQ_PAD_A(KIND=\"Btn\") { 0 }", 'E'), "assign port \"ASSIGN_PORT_E\" is out of range."},
        {Assign("VQ_PAD_A(KIND=\"Btn\") { 0 }", 'a'), "assign port \"ASSIGN_PORT_a\" is out of range."},
        {"P { ASSIGN_PORT_ { VQ_PAD_A(KIND=\"Btn\") { 0 } } }", "assign port \"ASSIGN_PORT_\" is out of range."},
        {Assign("VQ_PAD_A(KIND=\"Btn\") { 32 }"), "assign button 32 is out of range."},
        {Assign("VQ_PAD_A(KIND=\"Btn\") { -1 }"), "assign button -1 is out of range."},
        {Assign("VQ_PAD_A(KIND=\"Axe\") { 16, \">\", 0 }"), "assign axis 16 is out of range."},
        {Assign("VQ_PAD_A(KIND=\"Axe\") { -1, \">\", 0 }"), "assign axis -1 is out of range."},
        {Assign("VQ_PAD_AKEY_X1(KIND=\"Axe\") { 100000, -1, 0, 1 }"), "assign axis 100000 is out of range."},
    };
    for (VqPadPort& p : m_server->m_aPort) {
        // With all 32 raw buttons held, a button line that was wrongly accepted would be likely to
        // show up as a nonzero slot.
        p.m_uRawButtons = 0xFFFFFFFFu;
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Load(c.text);
        wztest::LogCapture log;
        Settle();
        EXPECT_TRUE(log.Contains(c.message)) << log.Text();
        for (int n = 0; n < VQ_PAD_PORT_COUNT; n++) {
            const VqPadPort& p = Port(n);
            // m_cPort is the first field of a port and m_aMapped the last, so a write past one
            // port's slots could show up in the next port's number.
            EXPECT_EQ(p.m_cPort, n);
            EXPECT_EQ(p.m_uDigital, 0u);
            for (int slot = 0; slot < VQ_PAD_MAPPED_COUNT - 1; slot++) {
                ASSERT_EQ(p.m_aMapped[slot], 0) << "port " << n << " slot " << slot;
            }
            // The constructor's -1 must survive, as no assign name targets this slot.
            EXPECT_EQ(p.m_aMapped[VQ_PAD_MAPPED_COUNT - 1], -1);
        }
    }
}

TEST_F(PadServerTest, DevicesAreReadWithTheirInitialStateAndBadNumbersRefused)
{
    m_devices.Add(0, 4, 12);
    // The init flag is combined with the event type, as the joystick driver does when a device is
    // opened; the state must be taken over like a live event.
    m_devices.Send(0, VQ_JS_EVENT_INIT | VQ_JS_EVENT_BUTTON, 2, 1);
    m_devices.Send(0, VQ_JS_EVENT_INIT | VQ_JS_EVENT_AXIS, 3, -500);
    VqPadServerUpdate();
    // The counts come from the device and replace the defaults of 2 and 32.
    EXPECT_EQ(Port(0).m_cAxisCount, 4);
    EXPECT_EQ(Port(0).m_cButtonCount, 12);
    EXPECT_EQ(Port(0).m_uRawButtons, 0x4u);
    EXPECT_EQ(Port(0).m_aRawAxis[3], -500.0f);

    // 31 and, for axes, 15 are the last accepted numbers; the ones sent after the log capture
    // start just past them.
    m_devices.Button(0, 31, 1);
    m_devices.Button(0, 2, 0);
    m_devices.Axis(0, 15, 7);
    wztest::LogCapture log;
    m_devices.Button(0, 32, 1);
    m_devices.Button(0, 200, 1);
    m_devices.Axis(0, 16, 1234);
    m_devices.Axis(0, 255, 1234);
    m_devices.Send(0, 4, 0, 1); // unknown type
    VqPadServerUpdate();
    // Bit 31 was set and bit 2 released, while the refused numbers 32 and 200 left no trace.
    EXPECT_EQ(Port(0).m_uRawButtons, 0x80000000u);
    EXPECT_EQ(Port(0).m_aRawAxis[15], 7.0f);
    EXPECT_EQ(Port(0).m_iFd >= 0, true); // the field after the axes is intact
    EXPECT_TRUE(log.Contains("pad port 0: button 32 is out of range."));
    EXPECT_TRUE(log.Contains("pad port 0: button 200 is out of range."));
    EXPECT_TRUE(log.Contains("pad port 0: axis 16 is out of range."));
    EXPECT_TRUE(log.Contains("pad port 0: axis 255 is out of range."));
}

TEST_F(PadAssignTest, AMissingDeviceLeavesItsPortActiveOnZeroInput)
{
    // The threshold of -1 makes a raw axis of 0 count as pressed, so B proves that the mapping
    // runs on a port that has no device.
    Load(Assign("VQ_PAD_B(KIND=\"Axe\") { 0, \">\", -1 } VQ_PAD_C(KIND=\"Btn\") { 0 }", 'B'));
    Settle();
    EXPECT_EQ(Port(1).m_iDeviceUnusable, 1);
    EXPECT_TRUE(Port(1).IsActive());
    // C stays off because raw button 0 was never pressed.
    EXPECT_EQ(Port(1).m_uDigital, VQ_PAD_B);
}

TEST_F(PadServerTest, ADeviceWithTooManyAxesIsNeverRead)
{
    // 17 axes is one above VQ_JS_MAX_AXES and refused; 16 on the next port is the largest count
    // accepted.
    m_devices.Add(2, 17, 8);
    m_devices.Add(3, 16, 8);
    wztest::LogCapture log;
    VqPadServerUpdate();
    m_devices.Button(2, 0, 1);
    m_devices.Button(3, 0, 1);
    VqPadServerUpdate();
    VqPadServerUpdate();
    // The text must match exactly after three updates, because the devices are opened in the first
    // one alone. Ports 0 and 1 have no device, and that adds no message.
    EXPECT_EQ(log.Text(), "00000000/pad init error(num_axes(17) > VQ_JS_MAX_AXES(16))\n"); // once
    EXPECT_EQ(Port(2).m_iDeviceUnusable, 1);
    EXPECT_EQ(Port(2).m_uRawButtons, 0u);
    // Port 3 comes after the refused one and is still opened and read.
    EXPECT_EQ(Port(3).m_uRawButtons, 1u);
}

TEST_F(PadServerTest, PortStates)
{
    // One update carries each port from RESET through the defaults and activation to RUN.
    VqPadServerUpdate();
    for (const VqPadPort& p : m_server->m_aPort) {
        EXPECT_EQ(p.m_sState, VQ_PAD_STATE_RUN);
        EXPECT_EQ(p.m_cStatus, VQ_PAD_STATUS_INIT | VQ_PAD_STATUS_EDGE_RESET | VQ_PAD_STATUS_ACTIVE);
        EXPECT_EQ(p.m_uSupported, 0x3FFFull | 0x300ull << 32);
        EXPECT_EQ(p.m_iLevel, 1);
        // Index 14 is the last channel, so the default level reached the end of the array.
        EXPECT_EQ(p.m_aAxisLevel[14], 1);
    }
    // Set back from outside, a port runs through reset and activation again.
    Port(1).m_sState = VQ_PAD_STATE_RESET2;
    // Cleared by hand, as a client would consume it, so that its return below can only come from
    // the new activation.
    Port(1).m_cStatus &= uint8_t(~VQ_PAD_STATUS_EDGE_RESET);
    EXPECT_EQ(VqPadServerUpdate(), 1);
    EXPECT_EQ(Port(1).m_sState, VQ_PAD_STATE_RUN);
    EXPECT_NE(Port(1).m_cStatus & VQ_PAD_STATUS_EDGE_RESET, 0);
    // An unknown state stops the port and fails the update.
    Port(2).m_sState = 42;
    wztest::LogCapture log;
    // The result covers the whole server, so one failing port among four is enough for 0.
    EXPECT_EQ(VqPadServerUpdate(), 0);
    EXPECT_EQ(Port(2).m_sState, VQ_PAD_STATE_STOPPED);
    EXPECT_TRUE(log.Contains("pad port processing error."));
    // An unknown server state stops the server, which then stays inert.
    m_server->m_iState = 7;
    // Returns 1 although port 2 is still stopped: the server leaves before it reaches the ports.
    EXPECT_EQ(VqPadServerUpdate(), 1);
    EXPECT_EQ(m_server->m_iState, VQ_PAD_STATE_STOPPED);
    // STOPPED is not a state the server's update handles, so it ends in the same early return
    // again.
    EXPECT_EQ(VqPadServerUpdate(), 1);
}

TEST_F(PadServerTest, DestroyClosesTheDevices)
{
    m_devices.Add(0, 2, 8);
    // The 17-axis device is refused for reading, but its descriptor stays open and has to be
    // closed as well.
    m_devices.Add(3, 17, 8);
    VqPadServerUpdate();
    // Closes() is compared before and after, so closes made earlier do not count.
    int before = wztest::PadDevices::Closes();
    ASSERT_EQ(VqPadServerDestroy(), 1);
    // One for each added device; ports 1 and 2 were never opened and keep a negative descriptor,
    // which is not closed.
    EXPECT_EQ(wztest::PadDevices::Closes() - before, 2);
    ASSERT_EQ(VqPadServerCreate(), 1); // for the fixture
}

TEST_F(PadServerTest, PortSettingsAndLifecycle)
{
    wztest::LogCapture log(3);
    // The refusal leaves the existing server in place, so the calls below work on the one the
    // fixture holds.
    EXPECT_EQ(VqPadServerCreate(), 0);
    EXPECT_TRUE(log.Contains("pad server already exists."));
    EXPECT_EQ(VqPadGetPortCount(), 4);
    EXPECT_EQ(VqPadGetRepeatMode(2), 1);
    EXPECT_EQ(VqPadSetRepeatMode(2, 0), 1);
    EXPECT_EQ(VqPadGetRepeatMode(2), 0);
    // Set through the server object, as the free functions offer just the getter for this value.
    EXPECT_EQ(m_server->SetRequireLevel(3, 5), 1);
    EXPECT_EQ(VqPadGetRequireLevel(3), 5);
    // One below the range, the first number above it and one far outside.
    for (int port : {-1, 4, 100}) {
        EXPECT_EQ(VqPadSetRepeatMode(port, 3), 0);
        EXPECT_EQ(VqPadGetRepeatMode(port), 0);
        EXPECT_EQ(m_server->SetRequireLevel(port, 3), 0);
        EXPECT_EQ(VqPadGetRequireLevel(port), 0);
    }
    VqPadDisable();
    EXPECT_EQ(VqPadIsEnabled(), 0);
    VqPadEnable();
    EXPECT_EQ(VqPadIsEnabled(), 1);
    EXPECT_EQ(VqPadSetDefaultSupportRequireLevel(2), 1);
    EXPECT_TRUE(log.Contains("VqPadSetDefaultSupportRequireLevel() is not supported."));
    EXPECT_EQ(VqPadSetWindow(77), 77u);
    EXPECT_EQ(VqPadGetWindow(), 77u);

    // A text that does not parse leaves no tree; unloading forgets it.
    EXPECT_EQ(VqPadServerLoadAssign("P { ASSIGN_PORT_A {"), 1);
    // The unclosed braces make the parse fail, yet the load itself reported 1.
    EXPECT_EQ(m_server->m_pAssign, nullptr);
    EXPECT_EQ(VqPadServerLoadAssign("P { ASSIGN_PORT_A {} }"), 1);
    EXPECT_NE(m_server->m_pAssign, nullptr);
    EXPECT_EQ(VqPadServerUnloadAssign(), 1);
    EXPECT_EQ(m_server->m_pAssign, nullptr);
    EXPECT_EQ(m_server->m_pAssignText, nullptr);

    // From here on m_server no longer points to a live object, so the checks below go through the
    // free functions.
    ASSERT_EQ(VqPadServerDestroy(), 1);
    log.Clear();
    EXPECT_EQ(VqPadServerUpdate(), 0);
    // The missing server is noticed before the text is looked at, so its content does not matter.
    EXPECT_EQ(VqPadServerLoadAssign(""), 0);
    EXPECT_EQ(VqPadServerUnloadAssign(), 0);
    EXPECT_EQ(VqPadServerDestroy(), 0);
    EXPECT_EQ(VqPadGetRepeatMode(0), 0);
    // The 0 comes from the missing server and not from the flag, which was 1 when the server was
    // destroyed.
    EXPECT_EQ(VqPadIsEnabled(), 0);
    EXPECT_TRUE(log.Contains("pad server does not exist."));
    ASSERT_EQ(VqPadServerCreate(), 1); // for the fixture
}

} // namespace
