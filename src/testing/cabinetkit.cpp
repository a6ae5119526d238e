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

namespace wztest {

// ---- the JVS cabinet ----

CabinetRig::CabinetRig(ScreenEnv& env, int boards, int32_t role, const HostSimJvsCapability* cap)
{
    ClosePlatformModules();
    HostSim_Install();
    env.SetBoard("ABCD12345678901", role);
    HostSim_SetJvsBoardCount(boards);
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
    TouchSerial_SetWaitHook(nullptr);
    HostSim_TouchPanelDetach();
    ClosePlatformModules();
    HostSim_Uninstall();
}

bool CabinetRig::AttachPanel()
{
    TouchSerial_SetWaitHook(HostSim_TouchPanelService);
    return HostSim_TouchPanelAttach();
}

void CabinetRig::Frame(int n, int64_t frameUs)
{
    for (int i = 0; i < n; ++i) {
        JvsIo_Update();
        JvsIo_SendOutputs();
        VqPlatformSendOutputs();
        Clock_Advance(frameUs);
        VqPlatformUpdate();
    }
}

void CabinetRig::Buttons(uint8_t byte0, uint8_t system)
{
    // Player 2's bytes stay: the card-present switch is there.
    uint8_t oldSystem = 0, p1[2] = {}, p2[2] = {};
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
    return m->m_pItems[(m->m_iWrite + m->m_iCapacity - 1) % m->m_iCapacity];
}

int32_t CabinetRig::QueuedErrors() const
{
    const CErrorMgr* m = ErrorMgr_Get();
    return m == nullptr ? 0 : (m->m_iWrite - m->m_iRead + m->m_iCapacity) % m->m_iCapacity;
}

// ---- switches ----

namespace {

// Where each switch sits: the A and B buttons and the service switch in player 1's byte 0, the
// test switch in the system byte.
struct SwitchBit {
    bool system;
    uint8_t bit;
};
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
        EXPECT_TRUE(SimIcReader_Start(false));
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
    const uint32_t before = IcCardSerial_GetFramesSent();
    IcCardSerial_Poll(1);
    IcCardSerial_Process();
    Answer(before);
}

int IcCardRig::RunOperation(int limit)
{
    int n = 0;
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
    std::vector<uint8_t> b(ICCARD_BLOCK_SIZE, 0);
    memcpy(b.data(), image.data(), image.size() < size_t(ICCARD_WRITE_MAX) ? image.size() : ICCARD_WRITE_MAX);
    b[ICCARD_STATUS_BYTE] = status;
    uint8_t x = 0;
    for (int i = 0; i < ICCARD_CHECK_BYTE; ++i) {
        x ^= b[size_t(i)];
    }
    b[ICCARD_CHECK_BYTE] = x;
    memcpy(&b[ICCARD_MIRROR], b.data(), ICCARD_MIRROR);
    const uint8_t trailer[8] = {0, 1, 2, 3, 4, kind, 6, kind};
    memcpy(&b[ICCARD_BLOCK_SIZE - 8], trailer, 8);
    return b;
}

std::vector<uint8_t> CardImage(const char* name, uint16_t rest, uint16_t updateNum)
{
    std::vector<uint8_t> img(ICCARD_IMAGE_SIZE, 0);
    img[0] = 2; // MajorVer 2
    img[2] = 8; // MinorVer 8
    img[86] = uint8_t(rest);
    img[87] = uint8_t(rest >> 8);
    img[88] = uint8_t(updateNum);
    img[89] = uint8_t(updateNum >> 8);
    img[103] = 1; // Possible
    memcpy(&img[106], name, strlen(name));
    img[466] = 1; // character 1 + 5 * 1
    img[467] = 1;
    return img;
}

} // namespace wztest
