// vqmouse.h -- the mouse server (X pointer events to per-frame state) and its clients
//
// The run loop hands every ButtonPress, ButtonRelease and MotionNotify to VqMouseServerEvent and
// calls VqMouseServerUpdate once per frame; each client then holds its own edges, hold counts and
// repeat for the three buttons, so two readers never disturb each other.
#pragma once

#include <cstdint>

#include "framework/input/vqxtypes.h"
#include "host/vqobject.h"

constexpr uint32_t VQ_TAG_MOUSE_SERVER = VqTag("MUSS");
constexpr uint32_t VQ_TAG_MOUSE_CLIENT = VqTag("MUSC");

enum { VQ_MOUSE_LEFT = 0, VQ_MOUSE_RIGHT = 1, VQ_MOUSE_MIDDLE = 2, VQ_MOUSE_BUTTONS = 3 };

// The pointer block the server owns and its clients read.
struct VqMousePointer {
    int32_t lastX, lastY, lastZ;      // position published by the last update
    int32_t inX, inY, inZ;            // written by events, published at the next update
    int32_t dx, dy, dz;               // movement of the last update
    uint8_t button[VQ_MOUSE_BUTTONS]; // left, right, middle; bit 7 = held
};

class VqMouseClient;

class VqMouseServer : public VqObject {
public:
    VqMouseServer() : VqObject(VQ_TAG_MOUSE_SERVER) {}

    int Event(const union _XEvent* event);
    int Update();

    VqMouseClient* m_pFirstClient = nullptr; // newest first
    int16_t m_sFrameState = 0;               // 0 until the first update
    VqMousePointer m_pointer = {};
};

class VqMouseClient : public VqObject {
public:
    // Links itself at the head of the server's list; without a server it stays unusable.
    VqMouseClient();
    ~VqMouseClient() override;

    struct Button {
        int32_t current;  // 0/1
        int32_t previous; // 0/1
        int32_t hold;     // frames held, 1 on the frame of the press, 0 while up
    };

    // Button 0 left, 1 right, 2 middle; any other index answers 0.
    int IsDown(int button) const;
    int IsPressed(int button) const;
    int IsReleased(int button) const;
    // Held longer than the delay, on every interval-th frame of the hold (no press term).
    int IsRepeat(int button) const;
    void SetRepeat(int32_t delay, int32_t interval);
    void GetRepeat(int32_t* delay, int32_t* interval) const;

    int32_t GetX() const { return m_iX; }
    int32_t GetY() const { return m_iY; }
    int32_t GetZ() const { return m_iZ; }
    void GetPosition(float* xyz) const;
    // Overrides the position until the next update.
    void SetPosition(int32_t x, int32_t y, int32_t z);
    int32_t GetDeltaX() const;
    int32_t GetDeltaY() const;
    int32_t GetDeltaZ() const;

    // Called by the server once per frame; 0 without a pointer block.
    int Update();

    VqMouseClient* m_pNext = nullptr;
    VqMouseClient* m_pPrev = nullptr;
    VqXWindow m_window = 0; // kept, not used
    const VqMousePointer* m_pPointer = nullptr;
    int32_t m_iScreenWidth = 640; // nominal, not used
    int32_t m_iScreenHeight = 480;
    VqMouseServer* m_pServer = nullptr;
    Button m_aButton[VQ_MOUSE_BUTTONS] = {};
    int32_t m_iRepeatDelay = 0;
    int32_t m_iRepeatInterval = 1;
    int32_t m_iX = 0, m_iY = 0, m_iZ = 0;

private:
    const Button* ButtonAt(int button) const;
};

// ---- server ----
int VqMouseSystemInit(VqXWindow window); // 1 when the handle is non-null
int VqMouseServerCreate();
VqMouseServer* VqMouseServerGet();
int VqMouseServerEvent(const union _XEvent* event); // MotionNotify, ButtonPress, ButtonRelease
int VqMouseServerUpdate();
int VqMouseServerDestroy();
int VqMouseSystemFinish();
