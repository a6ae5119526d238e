// vqkeyboard.cpp -- the keyboard server: X key events, auto-repeat, per-frame client snapshots
#include "framework/input/vqkeyboard.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "framework/mem/vqmem.h"
#include "framework/vqlist.h"
#include "host/log/vqlog.h"

namespace {

// Key events set or clear bit 7 in one server table indexed by key code. Once per frame the server
// has its linked clients copy that table, and each client derives edges, hold counts and repeat
// from its own two copies. The free functions reach the single server through g_pServer, so
// VqKeyboardSystemInit, which resets that pointer, comes before VqKeyboardServerCreate. A linked
// client must be destroyed before its server, because its destructor writes to the server's list.
VqKeyboardServer* g_pServer = nullptr;
VqXWindow g_window = 0;
Display* g_pDisplay = nullptr;

} // namespace

// ---- server ----

VqKeyboardServer::~VqKeyboardServer()
{
    // Auto-repeat is a setting of the whole X server: leave it as the desktop had it.
    if (m_pRepeatDisplay && m_iRepeatWasOn) {
        XAutoRepeatOn(m_pRepeatDisplay);
        // Xlib only queues the request above; the flush sends it now instead of at some later call
        // on this display.
        XFlush(m_pRepeatDisplay);
    }
}

int VqKeyboardServer::Event(const XEvent* event)
{
    if (event->type != KeyPress && event->type != KeyRelease) {
        return 0;
    }
    Display* display = g_pDisplay;
    if (!display) {
        return 0;
    }
    // Through the symbol and back: a key pressed with Shift and released without it is one entry.
    XKeyEvent key = event->xkey;
    char text[8];
    KeySym sym = NoSymbol;
    // XLookupString wants a text buffer, but only sym is used. It applies the modifiers, giving
    // "A" with Shift and "a" without; the lookup below leads both back to the same key code.
    XLookupString(&key, text, sizeof text, &sym, nullptr);
    uint8_t code = uint8_t(XKeysymToKeycode(display, sym) % VQ_KEY_COUNT);
    if (event->type == KeyPress) {
        m_aTable[code] |= VQ_KEY_HELD;
    } else {
        m_aTable[code] &= uint8_t(~VQ_KEY_HELD);
    }
    return 0;
}

int VqKeyboardServer::Update()
{
    // The first update drops keys recorded before the frame loop began and returns before the
    // client loop, so clients see their first table on the second update. This branch runs once
    // per server: the display has to be set by then for auto-repeat to be switched off.
    if (m_iFrameState == 0) {
        VqMemSet(m_aTable, 0, sizeof m_aTable);
        Display* display = g_pDisplay;
        if (display && !m_pRepeatDisplay) {
            XKeyboardState state;
            XGetKeyboardControl(display, &state);
            // Read before XAutoRepeatOff, or the destructor would only ever see the "off" set
            // here.
            m_iRepeatWasOn = state.global_auto_repeat == AutoRepeatModeOn ? 1 : 0;
            m_pRepeatDisplay = display;
            XAutoRepeatOff(display);
            XFlush(display);
        }
        m_iFrameState = 1;
        return 1;
    }
    for (VqKeyboardClient* c = m_pFirstClient; c; c = c->m_pNext) {
        c->Update();
    }
    return 1;
}

int VqKeyboardServer::ModifyKey(int key, uint8_t bits, uint8_t keep)
{
    if (key >= 0 && key < VQ_KEY_COUNT) {
        // OR comes first, so a bit missing from keep ends up clear even when bits sets it. Bits
        // 0x80 with keep 0xFF presses a key; bits 0 with keep 0x7F releases it.
        m_aTable[key] = uint8_t((m_aTable[key] | bits) & keep);
    }
    return 1;
}

// dst must have room for VQ_KEY_COUNT bytes.
void VqKeyboardServer::CopyTable(uint8_t* dst) const { VqMemMove(dst, m_aTable, sizeof m_aTable); }

int VqKeyboardSystemInit(VqXWindow window)
{
    g_window = window;
    g_pServer = nullptr;
    return window != 0 ? 1 : 0;
}

void VqKeyboardSetDisplay(Display* display) { g_pDisplay = display; }

int VqKeyboardServerCreate()
{
    if (g_pServer) {
        VqLogWarning("Keybord Server already exist.");
        return 0;
    }
    g_pServer = new VqKeyboardServer;
    return 1;
}

VqKeyboardServer* VqKeyboardServerGet() { return g_pServer; }

int VqKeyboardServerEvent(const XEvent* event) { return g_pServer ? g_pServer->Event(event) : 0; }

int VqKeyboardServerUpdate()
{
    if (!g_pServer) {
        VqLogWarning("keyboard server does not exist.");
        return 0;
    }
    return g_pServer->Update();
}

int VqKeyboardServerDestroy()
{
    delete g_pServer;
    g_pServer = nullptr;
    return 1;
}

int VqKeyboardSystemFinish() { return 1; }

const uint8_t* VqKeyboardGetTable() { return g_pServer ? g_pServer->m_aTable : nullptr; }

// ---- client ----

VqKeyboardClient::VqKeyboardClient() : VqObject(VQ_TAG_KEYBOARD_CLIENT)
{
    if (!g_pServer) {
        VqLogWarning("Keyboard server does not exist.");
        SetUnusable();
        return;
    }
    m_pServer = g_pServer;
    VqListPushFront(g_pServer->m_pFirstClient, this);
}

VqKeyboardClient::~VqKeyboardClient()
{
    // A client made without a server was never linked, so there is nothing to unlink.
    if (!m_pServer) {
        return;
    }
    VqListUnlink(m_pServer->m_pFirstClient, this);
}

int VqKeyboardClient::IsDown(int key) const { return Valid(key) && (Cur(key) & VQ_KEY_HELD) ? 1 : 0; }

int VqKeyboardClient::IsPressed(int key) const
{
    return Valid(key) && (Cur(key) & VQ_KEY_HELD) && !(Prev(key) & VQ_KEY_HELD) ? 1 : 0;
}

int VqKeyboardClient::IsReleased(int key) const
{
    return Valid(key) && (Prev(key) & VQ_KEY_HELD) && !(Cur(key) & VQ_KEY_HELD) ? 1 : 0;
}

int VqKeyboardClient::IsRepeat(int key) const
{
    if (IsPressed(key)) {
        return 1;
    }
    // The multiple is of the hold count itself, not of the frames past the delay: delay 20 and
    // interval 5 give 25, 30, 35; frame 20 fails the strict comparison.
    return Valid(key) && m_aHold[key] > m_iRepeatDelay && m_aHold[key] % m_iRepeatInterval == 0 ? 1 : 0;
}

void VqKeyboardClient::SetRepeat(int32_t delay, int32_t interval)
{
    m_iRepeatDelay = delay;
    // At least 1, because IsRepeat takes a remainder by it.
    m_iRepeatInterval = interval < 1 ? 1 : interval;
}

void VqKeyboardClient::GetRepeat(int32_t* delay, int32_t* interval) const
{
    *delay = m_iRepeatDelay;
    *interval = m_iRepeatInterval;
}

int VqKeyboardClient::Update()
{
    if (!m_pServer) {
        return 0;
    }
    // Flip first: the snapshot of the last frame becomes Prev, and the copy overwrites the older
    // one.
    m_cCurrent = int8_t(1 - m_cCurrent);
    m_pServer->CopyTable(m_aSnapshot[m_cCurrent]);
    for (int k = 0; k < VQ_KEY_COUNT; k++) {
        if (Cur(k) & VQ_KEY_HELD) {
            // Stops at INT32_MAX instead of overflowing.
            m_aHold[k] += m_aHold[k] < INT32_MAX ? 1 : 0;
        } else {
            m_aHold[k] = 0;
        }
    }
    return 1;
}
