// cabinetkit.cpp -- the screen kit's simulated cabinet
#include "testing/cabinetkit.h"

#include <gtest/gtest.h>

#include <cstring>

#include "app/appmain.h"
#include "app/errors/errormgr.h"
#include "devices/iccardaccess.h"
#include "devices/iccardmgr.h"
#include "devices/iccardserial.h"
#include "devices/jvsio.h"
#include "devices/touchserial.h"
#include "framework/platform/vqplatform.h"
#include "host/clock.h"
#include "hostsim/sim_icreader.h"
#include "hostsim/sim_touchpanel.h"
#include "testing/screenkit.h"
#include "tools/devdata/storecarddata.h"

namespace wztest {

// ---- the JVS cabinet ----

CabinetRig::CabinetRig(ScreenEnv& env, int boards, int32_t role, const HostSimJvsCapability* cap)
{
    // The boards, their count and their capabilities are set before JvsIo_Create and the wait for
    // the platform, so the driver starts on the cabinet the caller asked for. The destructor
    // undoes this in reverse order.
    ClosePlatformModules();
    HostSim_Install();
    env.SetBoard("ABCD12345678901", role);
    HostSim_SetJvsBoardCount(boards);
    // With a null cap the loop never runs and the boards keep the simulator's own capabilities.
    for (int b = 0; cap != nullptr && b < boards; ++b) {
        HostSim_JvsSetCapability(b, *cap);
    }
    App_SetPlatformFlags(1, 0);
    JvsIo_Create();
    JvsIo_WaitPlatformReady();
    ErrorMgr_Create();
}

CabinetRig::~CabinetRig()
{
    ErrorMgr_Destroy();
    JvsIo_Destroy();
    // The hook goes before the panel is detached, so no set-up wait can serve a panel that is
    // gone. This also runs when AttachPanel was never called.
    TouchSerial_SetWaitHook(nullptr);
    HostSim_TouchPanelDetach();
    ClosePlatformModules();
    HostSim_Uninstall();
}

bool CabinetRig::AttachPanel()
{
    // The hook must be in place first, because the panel only answers the driver when a wait
    // serves it.
    TouchSerial_SetWaitHook(HostSim_TouchPanelService);
    return HostSim_TouchPanelAttach();
}

void CabinetRig::Frame(int n, int64_t frameUs)
{
    for (int i = 0; i < n; ++i) {
        JvsIo_Update();
        JvsIo_SendOutputs();
        VqPlatformSendOutputs();
        // The clock moves between the send and the collect, so VqPlatformUpdate sees a time
        // frameUs later. Frame(60) at the default advances 60 * 16683 = 1000980 us, about a
        // second.
        Clock_Advance(frameUs);
        VqPlatformUpdate();
    }
}

void CabinetRig::Buttons(uint8_t byte0, uint8_t system)
{
    // Player 2's bytes stay: the card-present switch is there.
    uint8_t oldSystem = 0, p1[2] = {}, p2[2] = {};
    // The setter takes both players at once, so the current bytes are read first. Player 1's
    // second byte and the system byte are overwritten, so Buttons(0) releases everything on that
    // side.
    HostSim_JvsGetSwitches(0, &oldSystem, p1, p2);
    p1[0] = byte0;
    p1[1] = 0;
    HostSim_JvsSetSwitches(0, system, p1, p2);
}

int32_t CabinetRig::LastError() const
{
    const CErrorMgr* m = ErrorMgr_Get();
    if (m == nullptr || m->m_iWrite == m->m_iRead) {
        return -1;
    }
    // m_iWrite is the next slot to fill, so the newest entry is one before it. Adding the capacity
    // keeps the index from going negative: write 0 with capacity 8 gives slot 7.
    return m->m_pItems[(m->m_iWrite + m->m_iCapacity - 1) % m->m_iCapacity];
}

int32_t CabinetRig::QueuedErrors() const
{
    const CErrorMgr* m = ErrorMgr_Get();
    // The sum stays right after the write index wraps: write 1, read 6, capacity 8 gives 3.
    return m == nullptr ? 0 : (m->m_iWrite - m->m_iRead + m->m_iCapacity) % m->m_iCapacity;
}

// ---- switches ----

namespace {

// Where each switch sits: the A and B buttons and the service switch in player 1's byte 0, the
// test switch in the system byte.
struct SwitchBit {
    bool system;
    // A mask to OR in, not a bit number.
    uint8_t bit;
};
// The rows must stay in the order of CabinetSwitch, as bit s of a held mask picks row s.
constexpr SwitchBit kSwitches[] = {
    {false, 0x02}, // SWITCH_A
    {false, 0x01}, // SWITCH_B
    {false, 0x40}, // SWITCH_SERVICE
    {true, 0x80},  // SWITCH_TEST
};

} // namespace

void SwitchBytes(uint32_t heldMask, uint8_t* player0, uint8_t* system)
{
    *player0 = *system = 0;
    // Holding A and TEST is mask 0x09, which gives player0 0x02 and system 0x80. Mask bits beyond
    // the table are ignored.
    for (uint32_t s = 0; s < sizeof(kSwitches) / sizeof(kSwitches[0]); ++s) {
        if (heldMask & (1u << s)) {
            *(kSwitches[s].system ? system : player0) |= kSwitches[s].bit;
        }
    }
}

// ---- the card reader ----

IcCardRig::IcCardRig(bool reader)
{
    IcCardKeys_Reset();
    if (reader) {
        // EXPECT and not ASSERT, since a fatal assertion returns from its function and cannot be
        // used in a constructor.
        EXPECT_TRUE(SimIcReader_Start(false));
        // Ready hands the driver this same function, so reader and driver work out the same access
        // values.
        SimIcReader_SetAccessCheck(IcCardAccessCode_AccessValue);
    }
}

IcCardRig::~IcCardRig()
{
    IcCardSerial_Close();
    SimIcReader_Stop();
}

void IcCardRig::Answer(uint32_t sentBefore)
{
    if (IcCardSerial_GetFramesSent() != sentBefore) {
        SimIcReader_Pump(1000);
    }
}

void IcCardRig::Frame()
{
    // Counted before both calls, since either the poll or the operation step may send a frame.
    const uint32_t before = IcCardSerial_GetFramesSent();
    IcCardSerial_Poll(1);
    IcCardSerial_Process();
    Answer(before);
}

int IcCardRig::RunOperation(int limit)
{
    int n = 0;
    // State 14 is the idle one; an operation already idle takes 0 frames. One that never ends
    // returns limit, which the caller has to check.
    while (IcCardSerial_GetOpState() != 14 && n < limit) {
        Frame();
        ++n;
    }
    return n;
}

void IcCardRig::Ready()
{
    IcCardSerial_Open();
    IcCardSerial_Setup(IcCardAccessCode_AccessValue);
    RunOperation();
    EXPECT_EQ(IcCardSerial_IsReady(), 1);
}

void IcCardRig::MakeCard(const std::string& name, uint32_t id, uint8_t type, const std::vector<uint8_t>& data)
{
    // On failure the assertion leaves this function at once, so no data is set on a card that was
    // not made.
    ASSERT_TRUE(SimIcCard_Make(name, id, type, 0x01020304u + id));
    if (!data.empty()) {
        SimIcCard_SetData(name, 0, data);
    }
}

std::vector<uint8_t> IcCardRig::CommandsSent()
{
    std::vector<uint8_t> c;
    for (const auto& f : SimIcReader_Frames()) {
        c.push_back(f[0]);
    }
    return c;
}

// ---- card data ----

std::vector<uint8_t> CardBlock(const std::vector<uint8_t>& image, uint8_t status, uint8_t kind)
{
    return wzdev::CardDataArea(image, status, kind);
}

namespace {

void Put16(std::vector<uint8_t>& img, size_t at, uint16_t v)
{
    // Low byte first: 0x0102 is stored as 02 01. The caller keeps at + 1 inside the image.
    img[at] = uint8_t(v);
    img[at + 1] = uint8_t(v >> 8);
}

} // namespace

std::vector<uint8_t> CardImage(const char* name, uint16_t rest, uint16_t updateNum, CardVersion version)
{
    // The version words, then where each layout keeps what the image carries.
    struct Layout {
        uint16_t major, minor;
        // Byte offsets into the image; -1 marks a field the layout does not carry. Only rest is
        // used unchecked, so each row needs a real offset there.
        int rest, updateNum, name, possible, sex, character;
    };
    // Indexed by CardVersion, so rows and enumerators must keep the same order.
    static const Layout kLayouts[] = {
        {2, 8, 86, 88, 106, 103, 466, 467}, // 2.8: PlayerStatus at 4, CICCardChrData at 466
        {2, 7, 86, 88, 106, 103, 466, 467}, // 2.7: the same bytes
        {1, 89, 78, -1, 252, -1, 616, 617}, // 1.89
        {0, 61, 8, -1, -1, -1, -1, -1},     // 0.61: only the plays left are carried over
        {0, 62, 8, -1, -1, -1, -1, -1},     // 0.62
    };
    const Layout& l = kLayouts[version];
    std::vector<uint8_t> img(ICCARD_IMAGE_SIZE, 0);
    Put16(img, 0, l.major);
    Put16(img, 2, l.minor);
    Put16(img, size_t(l.rest), rest);
    if (l.updateNum >= 0) {
        Put16(img, size_t(l.updateNum), updateNum);
    }
    if (l.possible >= 0) {
        img[size_t(l.possible)] = 1;
    }
    if (l.name >= 0) {
        // At most 16 bytes and no terminator are copied; a shorter name is ended by the zeros the
        // image starts with.
        memcpy(&img[size_t(l.name)], name, strnlen(name, 16));
    }
    // This one check covers character too: a row has both offsets or neither.
    if (l.sex >= 0) {
        img[size_t(l.sex)] = version == CARD_V189 ? 0 : 1; // 2.x: character 1 + 5 * 1
        img[size_t(l.character)] = 1;
    }
    return img;
}

} // namespace wztest
