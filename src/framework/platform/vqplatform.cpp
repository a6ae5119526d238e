// vqplatform.cpp -- platform start-up in two stages, per-frame JVS exchange, credit backup
//
// Index: [state] [start-up] [records] [per frame: send] [per frame: collect] [shut-down]
#include "framework/platform/vqplatform.h"

#include <cstring>

#include "host/clock.h"
#include "platform/am_backup.h"
#include "platform/am_credit.h"
#include "platform/am_dipsw.h"
#include "platform/am_eeprom.h"
#include "platform/am_hm.h"
#include "platform/am_lib.h"

namespace {

// ---- [state] ----
constexpr int32_t kReplyWaitUs = 15000;   // longest busy wait for one board's reply per frame
constexpr int64_t kSetupWaitUs = 1000000; // an identification exchange at start-up
constexpr int kHistory = 600;
// VqPlatformIsIoError compares with > here and with >= for the history limit, so the tenth failure
// in a row trips the error, as does the sixtieth among the last 600 recorded exchanges.
constexpr int kMaxConsecutiveFailures = 9;
constexpr int kMaxFailuresInHistory = 60;

VqPlatformState g_state;
int g_stage = 0;

// The link's error latch: consecutive failures and the last 600 recorded exchanges.
struct IoHealth {
    int consecutive = 0;
    uint8_t history[kHistory] = {}; // 1 = failure
    int next = 0;
    int failures = 0;
};
IoHealth g_health;

// Keeps the failure count as a running sum over the ring: the entry about to be overwritten leaves
// the sum as the new one enters. If the slot held 1 and this exchange succeeded, failures changes
// by 0 - 1. The sum must be adjusted before the slot is overwritten.
void RecordExchange(bool failed)
{
    g_health.failures += (failed ? 1 : 0) - g_health.history[g_health.next];
    g_health.history[g_health.next] = failed ? 1 : 0;
    g_health.next = (g_health.next + 1) % kHistory;
    g_health.consecutive = failed ? g_health.consecutive + 1 : 0;
}

// Shifts the last reading into previous and derives the edges from the two. With current 0x05 and
// a reading of 0x06, pressed becomes 0x02 and released 0x01.
void TakeEdges(VqPlatformEdges& e, uint8_t reading)
{
    e.previous = e.current;
    e.current = reading;
    e.pressed = uint8_t(e.current & ~e.previous);
    e.released = uint8_t(e.previous & ~e.current);
}

// Setting previous to current along with clearing the edges keeps an old press from being seen
// again by code that compares the two readings itself.
void HoldEdges(VqPlatformEdges& e)
{
    e.previous = e.current;
    e.pressed = 0;
    e.released = 0;
}

// The board did not give a new reading: every value holds, no edges and no changes.
void HoldNode(VqPlatformNode& n)
{
    HoldEdges(n.system);
    for (auto& player : n.player) {
        for (auto& e : player) {
            HoldEdges(e);
        }
    }
    for (auto& a : n.analog) {
        a.previous = a.current;
        a.change = 0;
    }
}

// How many node blocks take part in the exchange.
int ServedNodes() { return g_state.testMode != 0 ? VQPLATFORM_NODES : VQPLATFORM_IO_NODES; }

bool IsIoNode(const VqPlatformNode& n, int index) { return index < ServedNodes() && n.node != 0; }

// Sends a request and polls its acknowledge until the board stops answering "pending" (bounded).
int ExchangeAtSetup(VqPlatformNode& n)
{
    if (amJvsSendRequest(&n.request) != 0) {
        return -1;
    }
    // Result 1 means the reply is still pending. The time limit is tested only after such an
    // answer, so a reply already there is taken however late it is.
    int rc = 1;
    const int64_t start = Clock_MonotonicMicro();
    while ((rc = amJvsRecvAcknowledge(&n.request, &n.reply)) == 1) {
        if (Clock_MonotonicMicro() - start >= kSetupWaitUs) {
            return -1;
        }
        Clock_SleepMicro(1000);
    }
    return rc == 0 ? 0 : -1;
}

// Runs two exchanges through the node's one request and reply pair. Each reply must be decoded
// before the next exchange starts, because the next one reuses both buffers.
int ReadNodeInfo(VqPlatformNode& n)
{
    amJvsInitRequest(&n.request, n.node);
    if (amJvsReqIoId(&n.request) != 0 || ExchangeAtSetup(n) != 0 ||
        amJvsGetIoId(&n.request, &n.reply, n.info.ioId) != 0) {
        return -1;
    }
    amJvsInitRequest(&n.request, n.node);
    if (amJvsReqRevisions(&n.request) != 0 || ExchangeAtSetup(n) != 0 ||
        amJvsGetRevisions(&n.request, &n.reply, &n.info) != 0) {
        return -1;
    }
    return 0;
}

// ---- [records] ----

// Reads a mirrored record; on failure installs the default and, when asked, repairs the device.
template <typename T>
void ReadRecord(const amBackupRecord* record, T* image, int (*initDefault)(T*), bool writeBack)
{
    if (amBackupRecordReadDup(record, image) == 0) {
        return;
    }
    initDefault(image);
    // Without write-back the default lives in memory only and the device keeps what it holds;
    // ReadRecords chooses this for the board record alone.
    if (writeBack) {
        amBackupRecordWriteDup(image, record);
    }
}

void AllDefaults(VqPlatformState& s)
{
    amSysDataInitBoard(&s.board);
    amSysDataInitNetwork(&s.network1);
    amSysDataInitNetwork(&s.network2);
    amSysDataInitBlank16(&s.blank16);
    amSysDataInitBlank48(&s.blank48);
    amSysDataInitCreditConfig(&s.creditConfig);
    amSysDataInitCreditBackup(&s.creditBackup);
}

void ReadRecords(VqPlatformState& s)
{
    s.backupResult = amBackupInit();
    // Every record is read through the backup layer, so when that fails to start, even a working
    // EEPROM is not consulted and defaults stand in.
    if (s.backupResult < 0) {
        AllDefaults(s);
        return;
    }
    const bool eeprom = s.eepromResult >= 0;
    if (eeprom) {
        ReadRecord(amSysDataRecordBoard, &s.board, amSysDataInitBoard, false);
        ReadRecord(amSysDataRecordBlank16, &s.blank16, amSysDataInitBlank16, true);
        ReadRecord(amSysDataRecordNetwork1, &s.network1, amSysDataInitNetwork1, true);
        ReadRecord(amSysDataRecordNetwork2, &s.network2, amSysDataInitNetwork2, true);
        ReadRecord(amSysDataRecordBlank48, &s.blank48, amSysDataInitBlank48, true);
        ReadRecord(amSysDataRecordCreditConfig, &s.creditConfig, amSysDataInitCreditConfig, true);
    } else {
        amSysDataInitBoard(&s.board);
        amSysDataInitBlank16(&s.blank16);
        amSysDataInitNetwork(&s.network1);
        amSysDataInitNetwork(&s.network2);
        amSysDataInitCreditConfig(&s.creditConfig);
    }
    // The credit backup depends on the base board and not on the EEPROM, so it can still be
    // restored when the EEPROM did not start.
    if (s.hasBaseBoard) {
        ReadRecord(amSysDataRecordCreditBackup, &s.creditBackup, amSysDataInitCreditBackup, true);
    } else {
        amSysDataInitCreditBackup(&s.creditBackup);
    }
}

// ---- [per frame: collect] helpers ----

void BuildRequest(VqPlatformNode& n)
{
    // Starts the request afresh, so anything appended for a frame, such as the game's outputs or a
    // coin decrease, has to be added after this call.
    amJvsInitRequest(&n.request, n.node);
    const amJvsFeatures& f = n.info.features;
    if (f.switches.present && f.switches.param[0]) {
        // Two players with two bytes each, the same shape VqPlatformReadIoBoard decodes; the two
        // calls have to change together.
        amJvsReqSwitch(&n.request, 2, 2);
    }
    if (f.analog.present && f.analog.param[0]) {
        amJvsReqAnalog(&n.request, 8);
    }
    if (f.coins.present && f.coins.param[0]) {
        amJvsReqCoin(&n.request, f.coins.param[0]);
    }
}

int SideOf(const VqPlatformNode& n)
{
    // An empty block must be ruled out first: side1Node is 0 while no board is assigned, and node
    // 0 would otherwise match it and count as side 1.
    if (n.node == 0) {
        return 0;
    }
    if (n.node == g_state.side1Node) {
        return 1;
    }
    return n.node == g_state.side2Node ? 2 : 0;
}

// A pending credit request goes into the request of the node serving its side. Requests this
// cabinet cannot serve (meter pulses, a side without a board) are dropped so later ones can pass.
void ServeCreditRequest()
{
    // The request is kept in the state block across frames, and a new one is fetched only when
    // this slot is empty, so at most one is taken from the credit library per call.
    VqPlatformCreditRequest& r = g_state.creditRequest;
    if (r.kind == 0) {
        const amCreditRequest* next = amCreditGetRequest();
        if (next == nullptr) {
            return;
        }
        r = VqPlatformCreditRequest{next->kind, next->value1, next->value2, next->value3};
    }
    VqPlatformNode* n = r.kind == 1 ? VqPlatformGetSideNode(r.side) : nullptr;
    if (n == nullptr) {
        r = VqPlatformCreditRequest{};
        return;
    }
    // If the node still awaits a reply, or the command cannot be added, the request stays pending
    // and is tried again next frame. Appending to a request in flight would alter what its reply
    // is decoded against.
    if (!n->inFlight && amJvsReqCoinDecrease(&n->request, uint8_t(r.slot), uint16_t(r.amount)) == 0) {
        r = VqPlatformCreditRequest{};
    }
}

void KeepCreditBackup()
{
    VqPlatformState& s = g_state;
    amCreditGetPlayerCredits(s.creditBackup.players);
    amCreditGetCounters(&s.creditBackup.counters);
    // Both flags are taken before either is tested. Calling them inside the || would skip the
    // second whenever the first was set, leaving it to cause another write next frame.
    const int players = amCreditTakeChanged(AM_CREDIT_CHANGED_PLAYERS);
    const int counters = amCreditTakeChanged(AM_CREDIT_CHANGED_COUNTERS);
    if (players || counters) {
        s.creditDirty = 1;
    }
    // The dirty flag is cleared only by a successful write, so a failed one is repeated each frame
    // even if no credit changes again.
    if (s.creditDirty && amBackupRecordWriteDup(&s.creditBackup, amSysDataRecordCreditBackup) == 0) {
        s.creditDirty = 0;
    }
}

} // namespace

// ---- [start-up] ----

VqPlatformState* VqPlatformGetState() { return &g_state; }
int VqPlatformGetInitStage() { return g_stage; }

void VqPlatformInit()
{
    g_stage = 1;
    memset(&g_state, 0, sizeof(g_state));
    g_health = IoHealth();
    // The memset left these at 0, which VqPlatformFinish would read as started. With -1, it skips
    // the parts that start-up never reached.
    g_state.hmResult = g_state.eepromResult = g_state.jvsResult = -1;
    g_state.dipswResult = g_state.backupResult = -1;
    g_state.libResult = amLibInit(nullptr);
    if (g_state.libResult == 0) {
        g_state.dipswResult = amDipswInit();
        if (g_state.dipswResult == 0 && amDipswGetData(&g_state.dipswStart) == 0) {
            // Seeding the current value keeps switches that are already on at power-up from
            // showing as pressed in the first update.
            g_state.dipsw.current = g_state.dipsw.previous = g_state.dipswStart;
        }
    }
    g_stage = 2;
}

// The stage moves to 3 even when the body fails, so success has to be judged by the return value,
// not by the stage.
int VqPlatformSetupDevices()
{
    int rc = VqPlatformSetupDevicesBody();
    g_stage = 3;
    return rc;
}

int VqPlatformSetupDevicesBody()
{
    VqPlatformState& s = g_state;
    s.hasBaseBoard = amLibHasBaseBoard();
    s.hmResult = amHmInit();
    s.eepromResult = amEepromInit();
    amEepromSetWorkaround("i2csleep", 5000);
    s.jvsResult = -1;
    if (s.hasBaseBoard) {
        s.jvsResult = amJvsInit();
        if (s.jvsResult == 0) {
            const int n = amJvsGetNodeCount();
            s.nodeCount = n < 0 ? 0 : (n > VQPLATFORM_NODES ? VQPLATFORM_NODES : n);
            for (int i = 0; i < s.nodeCount; ++i) {
                // Node numbers run opposite to the block index: with two boards, nodes[0] gets
                // node 2 and nodes[1] gets node 1. The side assignment below relies on this, so
                // side 1 is block 0 and side 2 is block 1.
                s.nodes[i].node = uint8_t(s.nodeCount - i);
                // One board that fails to identify itself ends the set-up here, before the records
                // are read and the credit library is started.
                if (ReadNodeInfo(s.nodes[i]) != 0) {
                    return -1;
                }
            }
        }
    }
    ReadRecords(s);
    // Has to follow ReadRecords, which supplies the configuration, balances and counters handed
    // over here.
    amCreditInit(&s.creditConfig.config, s.creditBackup.players, &s.creditBackup.counters);
    if (s.nodeCount == 1) {
        amCreditSetNodeAssign(0x20, 0);
        s.side1Node = 1;
    } else if (s.nodeCount >= 2) {
        amCreditSetNodeAssign(0x10, 0x11);
        s.side1Node = uint8_t(s.nodeCount);
        s.side2Node = uint8_t(s.nodeCount - 1);
    }
    // Builds the first requests now, so that the first VqPlatformSendOutputs has something to send
    // before any VqPlatformUpdate has run.
    for (int i = 0; i < VQPLATFORM_IO_NODES; ++i) {
        if (IsIoNode(s.nodes[i], i)) {
            BuildRequest(s.nodes[i]);
        }
    }
    return 0;
}

VqPlatformNode* VqPlatformGetSideNode(int side)
{
    const uint8_t node = side == 1 ? g_state.side1Node : side == 2 ? g_state.side2Node : 0;
    for (int i = 0; i < VQPLATFORM_IO_NODES && node != 0; ++i) {
        if (g_state.nodes[i].node == node) {
            return &g_state.nodes[i];
        }
    }
    return nullptr;
}

// Acts as a latch: once it reports an error, VqPlatformUpdateIoBoards stops recording exchanges,
// so later successes cannot clear it. Only VqPlatformInit resets the counts.
int VqPlatformIsIoError()
{
    return (g_health.consecutive > kMaxConsecutiveFailures || g_health.failures >= kMaxFailuresInHistory) ? 1 : 0;
}

// ---- [per frame: send] ----

void VqPlatformSendOutputs()
{
    for (int i = 0; i < ServedNodes(); ++i) {
        VqPlatformNode& n = g_state.nodes[i];
        if (!IsIoNode(n, i) || n.inFlight) {
            continue;
        }
        // A failed send leaves inFlight at 0, so the collect step skips the node without recording
        // a failure, and the next update builds its request anew.
        if (amJvsSendRequest(&n.request) == 0) {
            n.inFlight = 1;
            amMiscGetTime(&n.sendTime);
        }
    }
}

// ---- [per frame: collect] ----

void VqPlatformUpdate()
{
    VqPlatformEdges& dip = g_state.dipsw;
    uint8_t reading = 0;
    if (amDipswGetData(&reading) == 0) {
        TakeEdges(dip, reading);
    } else {
        HoldEdges(dip);
    }
    // Replies are collected before requests are rebuilt, since each reply is decoded against the
    // request that asked for it.
    VqPlatformUpdateIoBoards();
    for (int i = 0; i < ServedNodes(); ++i) {
        VqPlatformNode& n = g_state.nodes[i];
        // A request still in flight is the one its late reply will be read against.
        if (IsIoNode(n, i) && !n.inFlight) {
            BuildRequest(n);
        }
    }
    if (g_state.testMode == 0) {
        // Runs after the rebuild, which would otherwise wipe the coin decrease it appends. The
        // backup comes last, so it includes coins counted from this frame's replies.
        ServeCreditRequest();
        KeepCreditBackup();
    }
}

void VqPlatformUpdateIoBoards()
{
    for (int i = 0; i < ServedNodes(); ++i) {
        VqPlatformNode& n = g_state.nodes[i];
        if (!IsIoNode(n, i) || !n.inFlight) {
            continue;
        }
        int rc;
        for (;;) {
            rc = amJvsRecvAcknowledge(&n.request, &n.reply);
            amMiscTimeValue now;
            amMiscGetTime(&now);
            // The wait counts from the send, not from here. If 20 ms have already passed, the
            // board is still polled once, but without any sleep.
            if (rc != 1 || amMiscElapsedUs(&n.sendTime, &now) >= kReplyWaitUs) {
                break;
            }
            Clock_SleepMicro(100);
        }
        if (rc == 1) {
            // inFlight stays set, so nothing new is sent to this board and its request is left
            // alone. A late reply is not recorded as a failure.
            HoldNode(n); // collected in a later frame
            continue;
        }
        n.inFlight = 0;
        if (rc != 0) {
            if (!VqPlatformIsIoError()) {
                RecordExchange(true);
            }
            HoldNode(n);
            continue;
        }
        if (!VqPlatformIsIoError()) {
            RecordExchange(false);
        }
        VqPlatformReadIoBoard(&n);
    }
}

void VqPlatformReadIoBoard(VqPlatformNode* node)
{
    VqPlatformNode& n = *node;
    uint8_t system = 0;
    if (amJvsGetSwitch(&n.request, &n.reply, 255, 1, &system) == 0) {
        TakeEdges(n.system, system);
    } else {
        HoldEdges(n.system);
    }
    for (int p = 0; p < 2; ++p) {
        uint8_t bytes[2] = {};
        const bool ok = amJvsGetSwitch(&n.request, &n.reply, p, 2, bytes) == 0;
        for (int b = 0; b < 2; ++b) {
            if (ok) {
                TakeEdges(n.player[p][b], bytes[b]);
            } else {
                HoldEdges(n.player[p][b]);
            }
        }
    }
    for (int ch = 0; ch < 8; ++ch) {
        VqPlatformAnalog& a = n.analog[ch];
        uint8_t bytes[2];
        a.previous = a.current;
        if (amJvsGetAnalog(&n.request, &n.reply, ch, bytes) == 0) {
            // The high byte comes first: 0x12, 0x34 gives 0x1234.
            a.current = uint16_t(bytes[0] << 8 | bytes[1]);
            // The difference wraps at 16 bits, so a step from 0xFFFE to 0x0005 counts as +7 and
            // not as a large jump down.
            a.change = int16_t(uint16_t(a.current - a.previous));
        } else {
            a.change = 0;
        }
    }
    const int side = SideOf(n);
    if (side == 0 || g_state.testMode != 0) {
        return;
    }
    // Capped at two to fit the counters array, though BuildRequest asks for as many slots as the
    // board reports.
    const int slots = n.info.features.coins.param[0] < 2 ? n.info.features.coins.param[0] : 2;
    uint16_t counters[2] = {};
    for (int slot = 0; slot < slots; ++slot) {
        uint8_t bytes[2];
        // One unreadable slot drops the whole credit update for this frame, so the credit library
        // is never handed a zero that was not read from the board.
        if (amJvsGetCoin(&n.request, &n.reply, slot + 1, bytes) != 0) {
            return;
        }
        counters[slot] = uint16_t(bytes[0] << 8 | bytes[1]);
    }
    uint32_t status = 0;
    // Uses the held level rather than the press edge, so the status bit stays set for as long as
    // the switch is down.
    status |= (n.player[0][0].current & 0x40) ? 16 : 0; // service switches
    status |= (n.player[1][0].current & 0x40) ? 32 : 0;
    amCreditUpdate(side, slots, counters, status);
}

// ---- [shut-down] ----

void VqPlatformFinish()
{
    // Each result is tested so that only parts that started are closed. The base library goes last
    // because it was started before all the others.
    VqPlatformState& s = g_state;
    if (s.backupResult >= 0) {
        amBackupExit();
    }
    amCreditExit();
    if (s.jvsResult >= 0) {
        amJvsExit();
    }
    if (s.eepromResult >= 0) {
        amEepromExit();
    }
    if (s.hmResult >= 0) {
        amHmExit();
    }
    if (s.dipswResult >= 0) {
        amDipswExit();
    }
    if (s.libResult >= 0) {
        amLibExit();
    }
}
