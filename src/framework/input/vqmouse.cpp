// vqmouse.cpp -- the mouse server: X pointer events, the per-frame update, client edges and repeat
#include "framework/input/vqmouse.h"

#include <X11/Xlib.h>

#include <cstdint>

#include "framework/vqlist.h"
#include "host/log/vqlog.h"

namespace {

// Pointer events are gathered in one block owned by the server; the per-frame update turns them
// into a published position and movement, then has the linked clients sample the block. Each
// client keeps its own button history and position, but reads movement straight from the shared
// block. The free functions work on the single server in g_pServer, which VqMouseSystemInit
// resets, so that call comes before VqMouseServerCreate. Clients hold pointers into the server and
// must be destroyed before it.
VqMouseServer* g_pServer = nullptr;
VqXWindow g_window = 0;

constexpr uint8_t kHeld = 0x80;

// Returns 0 so that callers can log and fail in one statement.
int NoServer()
{
    VqLogWarning("mouse server does not exist.");
    return 0;
}

// X button 2 is the middle byte, 3 the right one; 1 and the wheel buttons (4 and up) the left.
int ButtonSlot(unsigned int xbutton)
{
    switch (xbutton) {
    // The slots do not follow X's numbering: X button 2 goes to slot 2, but X button 3 goes to
    // slot 1.
    case 2: return VQ_MOUSE_MIDDLE;
    case 3: return VQ_MOUSE_RIGHT;
    default: return VQ_MOUSE_LEFT;
    }
}

} // namespace

// ---- server ----

int VqMouseServer::Event(const XEvent* event)
{
    switch (event->type) {
    case MotionNotify:
        // Overwritten by each motion event, so only the last position before an update counts.
        // Clients do not see it until Update publishes it.
        m_pointer.inX = event->xmotion.x;
        m_pointer.inY = event->xmotion.y;
        m_pointer.inZ = 0;
        break;
    // Button bits are changed at once, with no history: a press and release between two updates
    // cancel out.
    case ButtonPress: m_pointer.button[ButtonSlot(event->xbutton.button)] |= kHeld; break;
    case ButtonRelease: m_pointer.button[ButtonSlot(event->xbutton.button)] &= uint8_t(~kHeld); break;
    default: break;
    }
    return 0;
}

int VqMouseServer::Update()
{
    if (m_sFrameState == 0) {
        // Whatever moved before the first frame is not movement.
        m_sFrameState = 1;
        return 1;
    }
    VqMousePointer& p = m_pointer;
    // Movement is taken before last is overwritten: from 10 to 15 gives dx 5. Clients run after
    // both steps, so they all sample the same published values.
    p.dx = p.inX - p.lastX;
    p.dy = p.inY - p.lastY;
    p.dz = p.inZ - p.lastZ;
    p.lastX = p.inX;
    p.lastY = p.inY;
    p.lastZ = p.inZ;
    for (VqMouseClient* c = m_pFirstClient; c; c = c->m_pNext) {
        c->Update();
    }
    return 1;
}

int VqMouseSystemInit(VqXWindow window)
{
    // Clients created later copy this handle.
    g_window = window;
    g_pServer = nullptr;
    return window != 0 ? 1 : 0;
}

int VqMouseServerCreate()
{
    if (g_pServer) {
        VqLogWarning("mouse server already exists.");
        return 0;
    }
    g_pServer = new VqMouseServer;
    return 1;
}

VqMouseServer* VqMouseServerGet() { return g_pServer; }

int VqMouseServerEvent(const XEvent* event)
{
    if (!g_pServer) {
        return NoServer();
    }
    return g_pServer->Event(event);
}

int VqMouseServerUpdate()
{
    if (!g_pServer) {
        return NoServer();
    }
    return g_pServer->Update();
}

int VqMouseServerDestroy()
{
    // A missing server is logged and answers 0 here, whereas the keyboard server's destroy
    // succeeds silently.
    if (!g_pServer) {
        return NoServer();
    }
    delete g_pServer;
    g_pServer = nullptr;
    return 1;
}

int VqMouseSystemFinish() { return 1; }

// ---- client ----

VqMouseClient::VqMouseClient() : VqObject(VQ_TAG_MOUSE_CLIENT)
{
    m_window = g_window;
    if (!g_pServer) {
        VqLogWarning("Mouse server does not exist.");
        SetUnusable();
        return;
    }
    m_pServer = g_pServer;
    // Points into the server object, not at a copy, so the deltas follow each server update.
    m_pPointer = &g_pServer->m_pointer;
    VqListPushFront(g_pServer->m_pFirstClient, this);
}

VqMouseClient::~VqMouseClient()
{
    if (!m_pServer) {
        return;
    }
    VqListUnlink(m_pServer->m_pFirstClient, this);
}

const VqMouseClient::Button* VqMouseClient::ButtonAt(int button) const
{
    // Null for an index outside the three buttons, which the queries turn into the answer 0.
    return button >= 0 && button < VQ_MOUSE_BUTTONS ? &m_aButton[button] : nullptr;
}

int VqMouseClient::IsDown(int button) const
{
    const Button* b = ButtonAt(button);
    return b ? b->current : 0;
}

int VqMouseClient::IsPressed(int button) const
{
    const Button* b = ButtonAt(button);
    return b && b->current == 1 && b->previous == 0 ? 1 : 0;
}

int VqMouseClient::IsReleased(int button) const
{
    const Button* b = ButtonAt(button);
    return b && b->previous == 1 && b->current == 0 ? 1 : 0;
}

int VqMouseClient::IsRepeat(int button) const
{
    const Button* b = ButtonAt(button);
    // The hold count itself must be a multiple of the interval: delay 3 and interval 2 give frames
    // 4, 6, 8. Unlike the keyboard's repeat, the frame of the press gets no special case.
    return b && b->hold > m_iRepeatDelay && b->hold % m_iRepeatInterval == 0 ? 1 : 0;
}

void VqMouseClient::SetRepeat(int32_t delay, int32_t interval)
{
    m_iRepeatDelay = delay;
    // At least 1, because IsRepeat takes a remainder by it.
    m_iRepeatInterval = interval < 1 ? 1 : interval;
}

void VqMouseClient::GetRepeat(int32_t* delay, int32_t* interval) const
{
    *delay = m_iRepeatDelay;
    *interval = m_iRepeatInterval;
}

void VqMouseClient::GetPosition(float* xyz) const
{
    xyz[0] = float(m_iX);
    xyz[1] = float(m_iY);
    xyz[2] = float(m_iZ);
}

void VqMouseClient::SetPosition(int32_t x, int32_t y, int32_t z)
{
    // Changes this client's copy only; the server's block, its deltas and other clients are
    // untouched.
    m_iX = x;
    m_iY = y;
    m_iZ = z;
}

// The pointer is null in a client made without a server, which then reports no movement.
int32_t VqMouseClient::GetDeltaX() const { return m_pPointer ? m_pPointer->dx : 0; }

int32_t VqMouseClient::GetDeltaY() const { return m_pPointer ? m_pPointer->dy : 0; }

int32_t VqMouseClient::GetDeltaZ() const { return m_pPointer ? m_pPointer->dz : 0; }

int VqMouseClient::Update()
{
    if (!m_pPointer) {
        return 0;
    }
    m_iX = m_pPointer->lastX;
    m_iY = m_pPointer->lastY;
    m_iZ = 0;
    for (int i = 0; i < VQ_MOUSE_BUTTONS; i++) {
        Button& b = m_aButton[i];
        // Saved before current is replaced; the edge tests compare the two.
        b.previous = b.current;
        if (m_pPointer->button[i] & kHeld) {
            b.current = 1;
            // Stops at INT32_MAX instead of overflowing.
            b.hold += b.hold < INT32_MAX ? 1 : 0;
        } else {
            b.current = 0;
            b.hold = 0;
        }
    }
    return 1;
}
