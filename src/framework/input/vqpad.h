// vqpad.h -- the pad server: four joystick ports mapped to pad buttons and sticks by an assign file
//
// The run loop calls VqPadServerUpdate once per frame. The first update opens /dev/input/js0..3;
// every update then maps the raw buttons and axes read so far through the assign tree, reads the
// devices' new events and updates the pad clients (vqpadclient.h). Without an assign text a port
// delivers no buttons and no analog values.
//
// Assign text (property-tree format; the top symbol's name is free, at most four port entries):
//   PADS {
//     ASSIGN_PORT_A {                                   // A = port 0 ... D = port 3
//       VQ_PAD_A(KIND = "Btn") { 0 }                    // raw button 0
//       VQ_PAD_LEFT(KIND = "Axe") { 0, "<", -16000 }    // raw axis 0 below -16000
//       VQ_PAD_AKEY_X1(KIND = "Axe") { 0, -32767, 0, 32767 } // axis 0: end, centre, end
//     }
//   }
#pragma once

#include <cstdint>

#include "framework/input/vqjoystick.h"
#include "framework/input/vqxtypes.h"
#include "host/vqobject.h"

class PnPropTree;
class VqPadClient;

constexpr uint32_t VQ_TAG_PAD_SERVER = VqTag("PADS");

constexpr int VQ_PAD_PORT_COUNT = 4;
constexpr int VQ_PAD_ANALOG_COUNT = 15;
constexpr int VQ_JS_MAX_AXES = 16;
constexpr int VQ_JS_MAX_BUTTONS = 32; // raw button bits of a port
constexpr int VQ_PAD_MAPPED_COUNT = 76;

// Pad buttons: bits of a port's 64-bit set.
constexpr uint64_t VQ_PAD_UP = 1ull << 0;
constexpr uint64_t VQ_PAD_DOWN = 1ull << 1;
constexpr uint64_t VQ_PAD_LEFT = 1ull << 2;
constexpr uint64_t VQ_PAD_RIGHT = 1ull << 3;
constexpr uint64_t VQ_PAD_A = 1ull << 4;
constexpr uint64_t VQ_PAD_B = 1ull << 5;
constexpr uint64_t VQ_PAD_C = 1ull << 6;
constexpr uint64_t VQ_PAD_X = 1ull << 7;
constexpr uint64_t VQ_PAD_Y = 1ull << 8;
constexpr uint64_t VQ_PAD_Z = 1ull << 9;
constexpr uint64_t VQ_PAD_L = 1ull << 10;
constexpr uint64_t VQ_PAD_R = 1ull << 11;
constexpr uint64_t VQ_PAD_START = 1ull << 12;
constexpr uint64_t VQ_PAD_SELECT = 1ull << 13;
constexpr uint64_t VQ_PAD_L2 = 1ull << 40;
constexpr uint64_t VQ_PAD_R2 = 1ull << 41;

// Mapped-value slots of the analog assign targets.
enum { VQ_PAD_AKEY_Y1 = 65, VQ_PAD_AKEY_X1 = 66, VQ_PAD_AKEY_Y2 = 67, VQ_PAD_AKEY_X2 = 68 };

// Port status bits.
constexpr uint8_t VQ_PAD_STATUS_INIT = 0x04;
constexpr uint8_t VQ_PAD_STATUS_EDGE_RESET = 0x20; // the first client updated consumes it
constexpr uint8_t VQ_PAD_STATUS_ACTIVE = 0x40;

// Port and server states.
enum {
    VQ_PAD_STATE_STOPPED = -1,
    VQ_PAD_STATE_RESET = 0,
    VQ_PAD_STATE_DEFAULTS = 500,
    VQ_PAD_STATE_ACTIVATE = 501,
    VQ_PAD_STATE_OPEN = 1000, // server: devices opened; port: activate
    VQ_PAD_STATE_RUN = 1001,
    VQ_PAD_STATE_RESET2 = 1002,
    VQ_PAD_STATE_RESET3 = 1003,
};

class VqPadPort {
public:
    VqPadPort();

    // One frame of the port's state machine; 0 (and state -1) for an unknown state.
    int Update();
    // Pad buttons from the mapped values (only while active); analog channels from them.
    void DeriveDigital();
    void DeriveAnalog();
    // Reads the device's pending events without blocking.
    void ReadDevice();
    bool IsActive() const { return (m_cStatus & VQ_PAD_STATUS_ACTIVE) != 0; }

    uint8_t m_cPort = 0;
    uint8_t m_cStatus = VQ_PAD_STATUS_INIT;
    int16_t m_sState = VQ_PAD_STATE_RESET;
    int32_t m_iRepeatMode = 1; // for clients made later
    uint64_t m_uDigital = 0;
    int16_t m_aAnalog[VQ_PAD_ANALOG_COUNT] = {};
    uint64_t m_uSupported = 0;
    uint8_t m_aAxisLevel[VQ_PAD_ANALOG_COUNT] = {};
    uint64_t m_uDefaultSupported = 0;
    uint8_t m_aDefaultAxisLevel[VQ_PAD_ANALOG_COUNT] = {};
    int32_t m_iLevel = 0;
    int32_t m_iRequireLevel = 1; // for clients made later
    int32_t m_iDeviceUnusable = 0;
    VqJsEvent m_lastEvent = {};
    uint32_t m_uRawButtons = 0; // bit n = device button n held
    float m_aRawAxis[VQ_JS_MAX_AXES] = {};
    int32_t m_iFd = -1;
    uint8_t m_cAxisCount = 2;
    uint8_t m_cButtonCount = 32;
    int32_t m_aMapped[VQ_PAD_MAPPED_COUNT] = {}; // by assign target number
};

class VqPadServer : public VqObject {
public:
    VqPadServer();
    // Deletes the assign tree and closes the devices.
    ~VqPadServer() override;

    // 1 when every port and client succeeded.
    int Update();
    int LoadAssign(const char* text);
    int UnloadAssign();
    // Per port, for clients made later; 0 for a port outside 0-3.
    int SetRepeatMode(int port, int32_t mode);
    int32_t GetRepeatMode(int port) const;
    int SetRequireLevel(int port, int32_t level);
    int32_t GetRequireLevel(int port) const;

    VqPadPort* GetPort(int port) { return port >= 0 && port < VQ_PAD_PORT_COUNT ? &m_aPort[port] : nullptr; }

    VqPadPort m_aPort[VQ_PAD_PORT_COUNT];
    int32_t m_iPortCount = VQ_PAD_PORT_COUNT;
    int32_t m_iState = VQ_PAD_STATE_RESET;
    int32_t m_iMaxAxes = 0;
    const char* m_pAssignText = nullptr; // the caller's
    PnPropTree* m_pAssign = nullptr;     // ours
    VqPadClient* m_pFirstClient = nullptr;
    int32_t m_iEnabled = 1;

private:
    void OpenDevices();
    void ApplyAssign();
};

VqXWindow VqPadSetWindow(VqXWindow window);
VqXWindow VqPadGetWindow();
int VqPadSystemInit();
int VqPadServerCreate();
VqPadServer* VqPadServerGet();
int VqPadServerUpdate();
// The text stays the caller's and must outlive the server's use of it.
int VqPadServerLoadAssign(const char* text);
int VqPadServerUnloadAssign();
int VqPadServerDestroy();
int VqPadSystemFinish();
int VqPadGetPortCount();
int VqPadSetRepeatMode(int port, int32_t mode);
int32_t VqPadGetRepeatMode(int port);
int32_t VqPadGetRequireLevel(int port);
void VqPadEnable();
void VqPadDisable();
int32_t VqPadIsEnabled();
// Not supported: logs that and changes nothing.
int VqPadSetDefaultSupportRequireLevel(int32_t level);
