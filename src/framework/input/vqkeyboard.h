// vqkeyboard.h -- the keyboard server (one table of held keys by X key code) and its clients
//
// The run loop hands every KeyPress and KeyRelease to VqKeyboardServerEvent and calls
// VqKeyboardServerUpdate once per frame. Clients copy the table then and keep two frames of it,
// so each has its own edges, hold counts and repeat. The X server's key auto-repeat is off from
// the first update until the server is destroyed, which puts it back as it was.
#pragma once

#include <cstdint>

#include "framework/input/vqxtypes.h"
#include "host/vqobject.h"

constexpr uint32_t VQ_TAG_KEYBOARD_SERVER = VqTag("KBDS");
constexpr uint32_t VQ_TAG_KEYBOARD_CLIENT = VqTag("KBDC");

constexpr int VQ_KEY_COUNT = 256;
constexpr uint8_t VQ_KEY_HELD = 0x80;

struct _XDisplay;
class VqKeyboardClient;

class VqKeyboardServer : public VqObject {
public:
    VqKeyboardServer() : VqObject(VQ_TAG_KEYBOARD_SERVER) {}
    // Switches the X server's auto-repeat back on when it was on before the first update.
    ~VqKeyboardServer() override;

    int Event(const union _XEvent* event);
    int Update();
    // entry = (entry OR bits) AND keep; a key code outside 0-255 changes nothing.
    int ModifyKey(int key, uint8_t bits, uint8_t keep);
    void CopyTable(uint8_t* dst) const;

    VqKeyboardClient* m_pFirstClient = nullptr; // newest first
    uint8_t m_aTable[VQ_KEY_COUNT] = {};        // bit 7 = held
    int32_t m_iFrameState = 0;                  // 0 until the first update

    // The display whose auto-repeat the first update switched off, and whether it was on.
    struct _XDisplay* m_pRepeatDisplay = nullptr;
    int32_t m_iRepeatWasOn = 0;
};

class VqKeyboardClient : public VqObject {
public:
    VqKeyboardClient();
    ~VqKeyboardClient() override;

    // Key = X key code 0-255; any other key answers 0.
    int IsDown(int key) const;
    int IsPressed(int key) const;
    int IsReleased(int key) const;
    // True on the frame of the press, then on every interval-th frame held beyond the delay.
    int IsRepeat(int key) const;
    void SetRepeat(int32_t delay, int32_t interval);
    void GetRepeat(int32_t* delay, int32_t* interval) const;

    int Update();

    VqKeyboardClient* m_pNext = nullptr;
    VqKeyboardClient* m_pPrev = nullptr;
    int32_t m_aHold[VQ_KEY_COUNT] = {};
    int32_t m_iRepeatInterval = 1;
    int32_t m_iRepeatDelay = 0;
    VqKeyboardServer* m_pServer = nullptr;
    int8_t m_cCurrent = 1; // snapshot index of this frame
    uint8_t m_aSnapshot[2][VQ_KEY_COUNT] = {};

private:
    static bool Valid(int key) { return key >= 0 && key < VQ_KEY_COUNT; }
    uint8_t Cur(int key) const { return m_aSnapshot[m_cCurrent][key]; }
    uint8_t Prev(int key) const { return m_aSnapshot[1 - m_cCurrent][key]; }
};

int VqKeyboardSystemInit(VqXWindow window); // 1 when the handle is non-null
// The X display of key-code translation and auto-repeat; the application base hands over the
// display it opened (null: key events are ignored).
void VqKeyboardSetDisplay(struct _XDisplay* display);
int VqKeyboardServerCreate();
VqKeyboardServer* VqKeyboardServerGet();
int VqKeyboardServerEvent(const union _XEvent* event); // KeyPress, KeyRelease
int VqKeyboardServerUpdate();
int VqKeyboardServerDestroy();
int VqKeyboardSystemFinish();
// The server's 256-byte table; null without a server.
const uint8_t* VqKeyboardGetTable();
