// jvsio.cpp -- the JVS I/O object: output bytes, coin blocker, switches and the hardware check
#include "devices/jvsio.h"

#include "app/appmain.h"
#include "app/debuglog.h"
#include "app/errors/errormgr.h"
#include "app/services/closetime.h"
#include "app/services/credit.h"
#include "app/services/reboot.h"
#include "app/sysinfo.h"
#include "framework/platform/vqplatform.h"
#include "platform/am_jvs.h"

namespace {

constexpr uint8_t kColourBits[8] = {0x00, 0x08, 0x10, 0x18, 0x02, 0x0A, 0x12, 0x1A};
constexpr uint8_t kSystemTest = 0x80;    // system switch byte of a board
constexpr uint8_t kPlayerService = 0x40; // player switch byte 0
constexpr uint8_t kBaseTest = 0x01;      // base board's switch byte
constexpr uint8_t kBaseService = 0x02;
constexpr uint8_t kGeneralOutput = 0x32;

struct CJvsIo {
    uint8_t output[2];
    int8_t board[2];
    uint8_t latched[2];
    int32_t testStartBlockDone;
};

CJvsIo* g_pJvsIo = nullptr;
// Set at load: the acceptor counts as blocked until the first update opens it.
int32_t g_iCoinBlocked = 1;
int32_t g_iChecks = 0;
int32_t g_iLastCheck = 0;
int32_t g_iLastSend = 0;
int32_t g_iCheckOverride = -1;
uint32_t g_uCreditHold = 0;

int32_t Side(int32_t side) { return side == 1 ? 1 : 0; }

bool PlatformReady() { return App_IsPlatformUp() && App_IsIoEnabled() && VqPlatformGetState() != nullptr; }

void Block(CJvsIo* io)
{
    if (!g_iCoinBlocked) {
        io->output[0] &= uint8_t(~JVSIO_OUT_COIN);
        g_iCoinBlocked = 1;
    }
}

void Accept(CJvsIo* io)
{
    if (g_iCoinBlocked) {
        io->output[0] |= JVSIO_OUT_COIN;
        g_iCoinBlocked = 0;
    }
}

void Latch(CJvsIo* io)
{
    if (PlatformReady()) {
        io->latched[0] = io->output[0];
        io->latched[1] = io->output[1];
    }
}

// The board's capability counts, as the check reads them.
struct Capability {
    int32_t analog, coins, outputs, players, switches;
};

Capability CapabilityOf(const VqPlatformNode& n)
{
    const amJvsFeatures& f = n.info.features;
    return {f.analog.present ? f.analog.param[0] : 0, f.coins.present ? f.coins.param[0] : 0,
            f.output.present ? f.output.param[0] : 0, f.switches.present ? f.switches.param[0] : 0,
            f.switches.present ? f.switches.param[1] : 0};
}

int32_t Check()
{
    if (SysInfo_IsTestStart()) {
        return 1;
    }
    const VqPlatformNode* board = JvsIo_GetPlayerBoard(0);
    if (board == nullptr || amJvsGetNodeCount() <= 0 || VqPlatformIsIoError()) {
        ErrorMgr_SetError(0);
        return 0;
    }
    const Capability c = CapabilityOf(*board);
    if (SysInfo_GetMachineRole() == MACHINE_ROLE_LIVE) {
        if (c.switches >= 2) {
            return 1;
        }
    } else if (c.coins >= 1 && c.outputs >= 7 && c.players >= 1 && c.switches >= 5) {
        return 1;
    }
    DebugLog("%d %d %d %d %d", c.analog, c.coins, c.outputs, c.players, c.switches);
    ErrorMgr_SetError(1);
    return 0;
}

} // namespace

void JvsIo_Create()
{
    if (g_pJvsIo == nullptr) {
        g_pJvsIo = new CJvsIo;
    }
    *g_pJvsIo = CJvsIo{{0, 0}, {0, 1}, {0, 0}, 0};
    g_iCoinBlocked = 1;
}

void JvsIo_WaitPlatformReady()
{
    JvsIo_StartPlatform();
    JvsIo_SetupDevices();
    if (App_IsPlatformUp()) {
        while (!JvsIo_EnableIo()) {
            // The platform's steps are synchronous here: stage 3 is there unless the set-up
            // failed, and then the wait has nothing to wait for.
            if (VqPlatformGetInitStage() != 3) {
                break;
            }
        }
    }
}

int32_t JvsIo_StartPlatform()
{
    VqPlatformInit();
    while (VqPlatformGetInitStage() < 2) {
    }
    return 2;
}

int32_t JvsIo_SetupDevices() { return App_IsPlatformUp() ? VqPlatformSetupDevices() : 0; }

int32_t JvsIo_EnableIo()
{
    if (App_IsPlatformUp() && VqPlatformGetInitStage() == 3) {
        App_SetIoEnabled(1);
        return 1;
    }
    return 0;
}

void JvsIo_Finish() { VqPlatformFinish(); }

void JvsIo_Destroy()
{
    if (g_pJvsIo == nullptr) {
        return;
    }
    JvsIo_UpdateCoinBlocker(1);
    if (PlatformReady()) {
        JvsIo_SendOutputs();
        VqPlatformSendOutputs();
    }
    JvsIo_Finish();
    delete g_pJvsIo;
    g_pJvsIo = nullptr;
}

void JvsIo_Update() { JvsIo_UpdateCoinBlocker(0); }

void JvsIo_UpdateCoinBlocker(int32_t force)
{
    CJvsIo* io = g_pJvsIo;
    if (io == nullptr) {
        return;
    }
    if (force) {
        Block(io);
    } else if (SysInfo_IsTestStart()) {
        if (!io->testStartBlockDone) {
            io->testStartBlockDone = 1;
            Block(io);
        }
    } else if (Credit_IsFreePlay() || Credit_IsCreditFull(0) || RebootScheduler_IsRebootExec() ||
               CloseTime_GetStatus() >= 2) {
        Block(io);
    } else {
        Accept(io);
    }
    Latch(io);
}

void JvsIo_SendOutputs()
{
    g_iLastSend = 0;
    if (g_pJvsIo == nullptr || !PlatformReady()) {
        return;
    }
    VqPlatformNode* board = JvsIo_GetPlayerBoard(0);
    // A request in flight must stay as sent; one output command per request is enough.
    if (board == nullptr || board->node == 0 || board->inFlight) {
        return;
    }
    if (amJvsFindCommand(&board->request, kGeneralOutput) >= 0) {
        return;
    }
    g_iLastSend = amJvsReqOutput1(&board->request, 1, &g_pJvsIo->latched[0]);
}

int32_t JvsIo_GetLastSendResult() { return g_iLastSend; }

void JvsIo_SetOutputByte(int32_t side, uint8_t value)
{
    if (g_pJvsIo != nullptr) {
        g_pJvsIo->output[Side(side)] = value;
    }
}

uint8_t JvsIo_GetOutputByte(int32_t side) { return g_pJvsIo != nullptr ? g_pJvsIo->output[Side(side)] : 0; }

void JvsIo_SetLampBit(int32_t side)
{
    if (g_pJvsIo != nullptr) {
        g_pJvsIo->output[Side(side)] |= JVSIO_OUT_LAMP;
    }
}

void JvsIo_ClearLampBit(int32_t side)
{
    if (g_pJvsIo != nullptr) {
        g_pJvsIo->output[Side(side)] &= uint8_t(~JVSIO_OUT_LAMP);
    }
}

uint8_t JvsIo_SetLampColor(int32_t side, int32_t colour)
{
    if (g_pJvsIo == nullptr) {
        return 0;
    }
    uint8_t& b = g_pJvsIo->output[Side(side)];
    b = uint8_t((b & ~JVSIO_OUT_COLOURS) | kColourBits[colour & 7]);
    return b;
}

void JvsIo_ClearLampColor(int32_t side)
{
    if (g_pJvsIo != nullptr) {
        g_pJvsIo->output[Side(side)] &= uint8_t(~JVSIO_OUT_COLOURS);
    }
}

void JvsIo_SetCoinBlock(int32_t block)
{
    if (g_pJvsIo == nullptr) {
        return;
    }
    if (block) {
        Block(g_pJvsIo);
    } else {
        Accept(g_pJvsIo);
    }
}

int32_t JvsIo_IsCoinBlocked() { return g_iCoinBlocked; }

void JvsIo_SetPlatformTestMode(int32_t value)
{
    if (PlatformReady()) {
        VqPlatformGetState()->testMode = value;
    }
}

VqPlatformState* JvsIo_GetPlatformInfo(int32_t force)
{
    return (force || PlatformReady()) ? VqPlatformGetState() : nullptr;
}

VqPlatformNode* JvsIo_GetPlayerBoard(int32_t side)
{
    if (!PlatformReady() || (side != 0 && side != 1)) {
        return nullptr;
    }
    const int32_t index = g_pJvsIo != nullptr ? g_pJvsIo->board[side] : side;
    return &VqPlatformGetState()->nodes[index];
}

int32_t JvsIo_IsTestSwitch()
{
    if (!PlatformReady()) {
        return 0;
    }
    const VqPlatformState* s = VqPlatformGetState();
    return ((s->nodes[0].system.pressed & kSystemTest) != 0 || (s->dipsw.pressed & kBaseTest) != 0) ? 1 : 0;
}

int32_t JvsIo_IsServiceSwitch()
{
    if (!PlatformReady()) {
        return 0;
    }
    const VqPlatformState* s = VqPlatformGetState();
    return ((s->nodes[0].player[0][0].pressed & kPlayerService) != 0 || (s->dipsw.pressed & kBaseService) != 0) ? 1 : 0;
}

void JvsIo_CheckHardware()
{
    ++g_iChecks;
    g_iLastCheck = g_iCheckOverride >= 0 ? g_iCheckOverride : Check();
}

int32_t JvsIo_GetLastCheck() { return g_iLastCheck; }
int32_t JvsIo_GetCheckCount() { return g_iChecks; }
void JvsIo_ResetCheckCount() { g_iChecks = 0; }
void JvsIo_SetCheckOverride(int32_t result) { g_iCheckOverride = result; }

// Kept here until the platform state carries the hold word.
void JvsIo_SetCreditHold(uint32_t word) { g_uCreditHold = word; }
uint32_t JvsIo_GetCreditHold() { return g_uCreditHold; }
