// vqplatform.h -- the framework's platform state: start-up in two stages and per-frame I/O
//
// One state block mirrors the cabinet hardware reached through the platform library: the DIP
// switches, the JVS I/O boards with their switches, analog channels and coin counters, the system
// data records of the EEPROM and the credit backup record of the SRAM.
//
// Start-up stage: 0 before, 1 while the first stage runs, 2 after it, 3 after the second.
// Per frame: VqPlatformSendOutputs before the buffer swap (after the game added its output
// command to a node's request), VqPlatformUpdate after it. A request built at the end of frame N
// goes out in frame N+1 before the swap, so the board has the swap's wait to answer.
#pragma once

#include <cstdint>

#include "platform/am_jvs.h"
#include "platform/am_misc.h"
#include "platform/am_sysdata.h"

constexpr int VQPLATFORM_NODES = AM_JVS_MAX_NODES;
constexpr int VQPLATFORM_IO_NODES = 2; // only the first two node blocks take part in the exchange,
                                       // all of them while the test-mode word is set

// Current, previous, pressed this frame (set now, clear before), released this frame.
struct VqPlatformEdges {
    uint8_t current;
    uint8_t previous;
    uint8_t pressed;
    uint8_t released;
};

struct VqPlatformAnalog {
    uint16_t current;
    uint16_t previous;
    int16_t change;
};

struct VqPlatformNode {
    uint8_t node; // 0 = no board
    amJvsNodeInfo info;
    VqPlatformEdges system;
    VqPlatformEdges player[2][2]; // players 1 and 2, their two switch bytes
    VqPlatformAnalog analog[8];
    int32_t inFlight; // a request was sent and its reply not yet collected
    amMiscTimeValue sendTime;
    // The request being built (the game may add its output command before the send) or in
    // flight (then it must stay untouched until its reply is collected).
    amJvsRequest request;
    amJvsReply reply;
};

struct VqPlatformCreditRequest {
    int32_t kind; // 0 = none pending
    int32_t side;
    int32_t slot;
    int32_t amount;
};

struct VqPlatformState {
    int32_t libResult;
    int32_t hasBaseBoard;
    int32_t dipswResult;
    uint8_t dipswStart;
    VqPlatformEdges dipsw;
    int32_t hmResult;
    int32_t eepromResult;
    int32_t jvsResult;
    int32_t nodeCount;
    VqPlatformNode nodes[VQPLATFORM_NODES];
    uint8_t side1Node;
    uint8_t side2Node;
    int32_t backupResult;
    amSysDataBoard board;
    amSysDataBlank16 blank16;
    amSysDataNetwork network1;
    amSysDataNetwork network2;
    amSysDataCreditBackup creditBackup;
    amSysDataCreditConfig creditConfig;
    amSysDataBlank48 blank48;
    VqPlatformCreditRequest creditRequest;
    int32_t creditDirty;
    // Nonzero while the test menus run: every board takes part in the exchange, and no coins
    // or credit requests are processed. 0 after the start-up.
    int32_t testMode;
};

VqPlatformState* VqPlatformGetState();
int VqPlatformGetInitStage();
void VqPlatformInit();
int VqPlatformSetupDevices();
int VqPlatformSetupDevicesBody();
void VqPlatformUpdate();
void VqPlatformUpdateIoBoards();
void VqPlatformReadIoBoard(VqPlatformNode* node);
void VqPlatformSendOutputs();
void VqPlatformFinish();
int VqPlatformIsIoError();
// The node block serving player side 1 or 2, or null.
VqPlatformNode* VqPlatformGetSideNode(int side);
