// vqpad.cpp -- the pad server: device opening, the assign tree, the port state machine
//
// [SECTION] tables   [SECTION] ports   [SECTION] assign tree   [SECTION] server   [SECTION] free functions
#include "framework/input/vqpad.h"

#include <fcntl.h>
#include <linux/joystick.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "framework/input/vqpadclient.h"
#include "framework/mem/vqmem.h"
#include "framework/prop/pnprop.h"
#include "host/log/vqlog.h"
#include "host/sysroot.h"

// ---- [SECTION] tables ----

namespace {

// Assign names and their target numbers: digital target t is pad bit t - 1.
struct PadName {
    // Compared byte for byte with the mapping line's symbol, so spelling and case must match
    // exactly.
    const char* name;
    // Used both as the index into a port's m_aMapped and, for targets below 65, as the bit
    // position plus one. VQ_PAD_L2 has target 41 and so lands on bit 40. A new entry must stay
    // below VQ_PAD_MAPPED_COUNT - 1, since the last slot is preset to -1.
    int32_t target;
};
constexpr PadName kPadNames[] = {
    {"VQ_PAD_UP", 1},
    {"VQ_PAD_DOWN", 2},
    {"VQ_PAD_LEFT", 3},
    {"VQ_PAD_RIGHT", 4},
    {"VQ_PAD_A", 5},
    {"VQ_PAD_B", 6},
    {"VQ_PAD_C", 7},
    {"VQ_PAD_X", 8},
    {"VQ_PAD_Y", 9},
    {"VQ_PAD_Z", 10},
    {"VQ_PAD_L", 11},
    {"VQ_PAD_R", 12},
    {"VQ_PAD_START", 13},
    {"VQ_PAD_SELECT", 14},
    {"VQ_PAD_L2", 41},
    {"VQ_PAD_R2", 42},
    {"VQ_PAD_AKEY_Y1", VQ_PAD_AKEY_Y1},
    {"VQ_PAD_AKEY_X1", VQ_PAD_AKEY_X1},
    {"VQ_PAD_AKEY_Y2", VQ_PAD_AKEY_Y2},
    {"VQ_PAD_AKEY_X2", VQ_PAD_AKEY_X2},
};
// Splits the table in two: targets below 65 are on/off buttons, targets from 65 up hold a scaled
// stick value.
constexpr int32_t kFirstAnalogTarget = VQ_PAD_AKEY_Y1;

// Analog channels 0-3 from the mapped slots; the Y axes are turned so that up is positive.
struct AnalogSource {
    int32_t slot;
    int32_t sign;
};
constexpr AnalogSource kAnalogSources[] = {
    {VQ_PAD_AKEY_Y1, -1}, {VQ_PAD_AKEY_X1, 1}, {VQ_PAD_AKEY_Y2, -1}, {VQ_PAD_AKEY_X2, 1}};

// One bit per digital name in the table: 0x3FFF covers bits 0-13 (UP to SELECT), and 0x300 shifted
// by 32 sets bits 40 and 41 (L2 and R2).
constexpr uint64_t kDefaultSupported = 0x3FFFull | 0x300ull << 32;
// DeriveDigital only tests a digital slot for nonzero, so the size of this value does not reach
// the button set.
constexpr int32_t kMappedOn = 128;
constexpr char kPortPrefix[] = "ASSIGN_PORT_";

VqPadServer* g_pServer = nullptr;
VqXWindow g_window = 0;

// The 0 doubles as the failure result of the actions and as the value of the getters, so a
// getter's caller cannot tell a missing server from a stored 0.
int NoServer()
{
    VqLogWarning("pad server does not exist.");
    return 0;
}

const PadName* FindPadName(const char* name)
{
    for (const PadName& p : kPadNames) {
        if (std::strcmp(p.name, name) == 0) {
            return &p;
        }
    }
    return nullptr;
}

} // namespace

// ---- [SECTION] ports ----

VqPadPort::VqPadPort() { m_aMapped[VQ_PAD_MAPPED_COUNT - 1] = -1; }

int VqPadPort::Update()
{
    // The cases fall through on purpose: a port set to a reset state clears itself, loads the
    // defaults, activates and runs within one call. Entering at a later state skips the steps
    // above it, so DEFAULTS keeps the previous m_uDigital until it is derived again.
    switch (m_sState) {
    case VQ_PAD_STATE_RESET:
    case VQ_PAD_STATE_RESET2:
    case VQ_PAD_STATE_RESET3:
        m_cStatus &= uint8_t(~VQ_PAD_STATUS_ACTIVE);
        m_uDigital = 0;
        m_uSupported = 0;
        VqMemSet(m_aAxisLevel, 0, sizeof m_aAxisLevel);
        m_iLevel = 0;
        [[fallthrough]];
    case VQ_PAD_STATE_DEFAULTS:
        m_uDefaultSupported = kDefaultSupported;
        // The elements are single bytes, so a byte fill gives each channel the level 1.
        VqMemSet(m_aDefaultAxisLevel, 1, sizeof m_aDefaultAxisLevel);
        m_iLevel = 1;
        [[fallthrough]];
    case VQ_PAD_STATE_ACTIVATE:
    case VQ_PAD_STATE_OPEN:
        // The edge-reset bit is raised together with activation, so clients get the signal on each
        // activation and not just on the first one.
        m_cStatus |= VQ_PAD_STATUS_EDGE_RESET | VQ_PAD_STATUS_ACTIVE;
        m_uSupported = m_uDefaultSupported;
        VqMemMove(m_aAxisLevel, m_aDefaultAxisLevel, sizeof m_aAxisLevel);
        m_sState = VQ_PAD_STATE_RUN;
        [[fallthrough]];
    case VQ_PAD_STATE_RUN:
        // A port with an unusable device stays active: its raw values remain at zero and are still
        // mapped, but nothing is read.
        if (IsActive() && !m_iDeviceUnusable) {
            ReadDevice();
        }
        if (IsActive()) {
            // The mapped slots were filled by the server's ApplyAssign before this call, so the
            // events read just above show up in the buttons and channels one frame later.
            DeriveDigital();
            DeriveAnalog();
        }
        return 1;
    // STOPPED is not among the cases, so a stopped port lands here on each update and goes on
    // returning 0 until its state is set from outside.
    default: m_sState = VQ_PAD_STATE_STOPPED; return 0;
    }
}

void VqPadPort::ReadDevice()
{
    if (m_iFd < 0) {
        return;
    }
    const VqJoystickIo& io = VqJoystickGetIo();
    // Drains the queue one whole event at a time. A short read, an error or an empty non-blocking
    // queue ends the loop; without O_NONBLOCK, set in OpenDevices, the last read would stall the
    // frame.
    while (io.read(m_iFd, &m_lastEvent, sizeof m_lastEvent) == ssize_t(sizeof m_lastEvent)) {
        const VqJsEvent& e = m_lastEvent;
        // The init flag marks the synthetic events that report a device's state on opening.
        // Masking it off sends them down the same path as live events.
        switch (e.type & uint8_t(~VQ_JS_EVENT_INIT)) {
        case VQ_JS_EVENT_BUTTON:
            // The check must precede the shift: shifting a 32-bit value by 32 or more is
            // undefined.
            if (e.number >= VQ_JS_MAX_BUTTONS) {
                VqLogWarning("pad port %d: button %d is out of range.", m_cPort, e.number);
            } else if (e.value) {
                m_uRawButtons |= 1u << e.number;
            } else {
                m_uRawButtons &= ~(1u << e.number);
            }
            break;
        case VQ_JS_EVENT_AXIS:
            if (e.number >= VQ_JS_MAX_AXES) {
                VqLogWarning("pad port %d: axis %d is out of range.", m_cPort, e.number);
            } else {
                m_aRawAxis[e.number] = float(e.value);
            }
            break;
        default: break;
        }
    }
}

void VqPadPort::DeriveDigital()
{
    if (!IsActive()) {
        return;
    }
    // The set is built in a local and stored once, so a button whose slot went back to 0 drops out
    // without being cleared separately.
    uint64_t bits = 0;
    for (const PadName& p : kPadNames) {
        if (p.target < kFirstAnalogTarget && m_aMapped[p.target] != 0) {
            bits |= 1ull << (p.target - 1);
        }
    }
    m_uDigital = bits;
}

void VqPadPort::DeriveAnalog()
{
    // Four channels have a source; clearing the whole array keeps channels 4-14 at 0.
    VqMemSet(m_aAnalog, 0, sizeof m_aAnalog);
    for (int i = 0; i < int(sizeof kAnalogSources / sizeof kAnalogSources[0]); i++) {
        // Turning a Y value of -128 gives 128, which does not fit a signed byte but does fit the
        // int16_t channel.
        m_aAnalog[i] = int16_t(kAnalogSources[i].sign * m_aMapped[kAnalogSources[i].slot]);
    }
}

// ---- [SECTION] assign tree ----

namespace {

// Ends this frame's mapping: returns false for the caller to pass up.
bool SyntaxError(int n)
{
    VqLogWarning("VqPadServer: assign file syntax-error[%d]", n);
    return false;
}

// A raw button or axis number from the file, refused when it lies outside the port's tables.
bool RawIndex(const PnPropNode* node, int32_t count, const char* what, int32_t* index)
{
    *index = node->GetValue().GetInt();
    // Callers use the index for a shift or an array access right after this, so both ends are
    // checked, including negative numbers from the file.
    if (*index < 0 || *index >= count) {
        VqLogWarning("VqPadServer: assign %s %d is out of range.", what, *index);
        return false;
    }
    return true;
}

// v scaled onto -128 (the e1 end) ... 127 (the e2 end) around the centre c, truncated.
int32_t ScaleAxis(float v, float e1, float c, float e2)
{
    float r;
    // Picks the e1 half by comparing v with the centre on the side where e1 lies, so reversed axes
    // work too. With e1 = 32767, c = 0, e2 = -32767, a v of 32767 takes this branch and gives
    // -128. A v equal to the centre falls to the other half and gives 0 when that half has a span.
    if ((c > e1 && v < c) || (e1 > c && v > c)) {
        r = (v - c) * -128.0f / (e1 - c);
    } else {
        // For example v = 16384 with c = 0 and e2 = 32767 gives 63.5, which the final cast cuts to
        // 63.
        r = (v - c) * 127.0f / (e2 - c);
    }
    // A zero span gives an infinity (clamped) or no number at all (0).
    if (std::isnan(r)) {
        return 0;
    }
    // Clamping comes before the cast because converting an infinity or an out-of-range float to an
    // integer is undefined.
    if (r <= -128.0f) {
        return -128;
    }
    if (r >= 127.0f) {
        return 127;
    }
    return int32_t(r);
}

// One mapping line of a port entry; false after a logged error.
bool ApplyLine(VqPadPort& port, const PnPropNode* line)
{
    const char* kind = line->GetProperty("KIND").GetText();
    bool button = std::strcmp(kind, "Btn") == 0;
    if (!button && std::strcmp(kind, "Axe") != 0) {
        return SyntaxError(3);
    }
    const PadName* pad = FindPadName(line->GetText());
    if (!pad) {
        return SyntaxError(4);
    }
    bool analog = pad->target >= kFirstAnalogTarget;
    int32_t children = line->GetChildCount();
    // The slot is written only once the line has passed its checks; a refused line leaves the
    // value from an earlier frame in place.
    int32_t& out = port.m_aMapped[pad->target];
    int32_t raw;
    if (button && analog) {
        return true; // no meaning; skipped quietly
    }
    if (button) {
        // The child count is checked before GetChild is used, here and in the two axis forms
        // below.
        if (children != 1) {
            return SyntaxError(5);
        }
        if (!RawIndex(line->GetChild(0), VQ_JS_MAX_BUTTONS, "button", &raw)) {
            return false;
        }
        out = (port.m_uRawButtons >> raw & 1u) ? kMappedOn : 0;
        return true;
    }
    if (!analog) {
        if (children != 3) {
            return SyntaxError(6);
        }
        const char* op = line->GetChild(1)->GetText();
        bool below = std::strcmp(op, "<") == 0;
        if (!below && std::strcmp(op, ">") != 0) {
            return SyntaxError(7);
        }
        if (!RawIndex(line->GetChild(0), VQ_JS_MAX_AXES, "axis", &raw)) {
            return false;
        }
        float t = line->GetChild(2)->GetValue().GetFloat();
        float v = port.m_aRawAxis[raw];
        // Both comparisons are strict: with "<" and -16000, a raw value of -16000 is off and
        // -16001 is on.
        out = (below ? v < t : v > t) ? kMappedOn : 0;
        return true;
    }
    if (children != 4) {
        return SyntaxError(8);
    }
    if (!RawIndex(line->GetChild(0), VQ_JS_MAX_AXES, "axis", &raw)) {
        return false;
    }
    out = ScaleAxis(port.m_aRawAxis[raw], float(line->GetChild(1)->GetValue().GetInt()),
                    float(line->GetChild(2)->GetValue().GetInt()), float(line->GetChild(3)->GetValue().GetInt()));
    return true;
}

} // namespace

void VqPadServer::ApplyAssign()
{
    // Without a loaded tree the mapping is skipped and the m_aMapped slots are left as they are.
    const PnPropNode* top = m_pAssign ? m_pAssign->GetFirstChild() : nullptr;
    if (!top) {
        return;
    }
    // Checked before the first entry is applied, so a file with five port entries maps nothing at
    // all.
    if (top->GetChildCount() > VQ_PAD_PORT_COUNT) {
        SyntaxError(0);
        return;
    }
    for (const PnPropNode* entry = top->GetFirstChild(); entry; entry = entry->GetNext()) {
        if (entry->GetKind() != PNPROP_SYMBOL) {
            SyntaxError(1);
            return;
        }
        const char* name = entry->GetText();
        if (std::strncmp(name, kPortPrefix, sizeof kPortPrefix - 1) != 0) {
            SyntaxError(2);
            return;
        }
        // sizeof counts the terminating zero, so this index is the character right after the
        // prefix. 'B' gives 1; a name that ends at the prefix yields 0 - 65 = -65 and is refused
        // below. Characters after the letter are not looked at.
        int port = int(uint8_t(name[sizeof kPortPrefix - 1])) - 'A';
        if (port < 0 || port >= VQ_PAD_PORT_COUNT) {
            VqLogWarning("VqPadServer: assign port \"%s\" is out of range.", name);
            return;
        }
        for (const PnPropNode* line = entry->GetFirstChild(); line; line = line->GetNext()) {
            // A bad line ends the mapping for the remaining lines and ports of this frame, while
            // the lines before it keep their effect.
            if (!ApplyLine(m_aPort[port], line)) {
                return;
            }
        }
    }
}

// ---- [SECTION] server ----

VqPadServer::VqPadServer() : VqObject(VQ_TAG_PAD_SERVER)
{
    for (int n = 0; n < VQ_PAD_PORT_COUNT; n++) {
        // The number picks the device path in OpenDevices and names the port in warnings, so it
        // must be set before the first update.
        m_aPort[n].m_cPort = uint8_t(n);
    }
}

VqPadServer::~VqPadServer()
{
    PnPropDelete(m_pAssign);
    for (VqPadPort& port : m_aPort) {
        if (port.m_iFd >= 0) {
            VqJoystickGetIo().close(port.m_iFd);
        }
    }
}

void VqPadServer::OpenDevices()
{
    const VqJoystickIo& io = VqJoystickGetIo();
    m_iMaxAxes = VQ_JS_MAX_AXES;
    for (VqPadPort& port : m_aPort) {
        // Old input is dropped before reopening; a button held on the previous device would
        // otherwise stay down with no release event to clear it.
        port.m_uRawButtons = 0;
        VqMemSet(port.m_aRawAxis, 0, sizeof port.m_aRawAxis);
        if (port.m_iFd >= 0) {
            io.close(port.m_iFd);
        }
        port.m_iDeviceUnusable = 0;
        char path[32];
        std::snprintf(path, sizeof path, "/dev/input/js%d", port.m_cPort);
        port.m_iFd = io.open(SysRoot_Path(path).c_str(), O_RDONLY);
        // A missing device does not stop the loop: this port is marked unusable and the next ones
        // are still opened.
        if (port.m_iFd < 0) {
            port.m_iDeviceUnusable = 1;
            continue;
        }
        uint8_t count = 0;
        // If the query fails, the count the port already had is kept, at first the defaults of 2
        // axes and 32 buttons.
        if (io.ioctl(port.m_iFd, JSIOCGAXES, &count) >= 0) {
            port.m_cAxisCount = count;
        }
        if (io.ioctl(port.m_iFd, JSIOCGBUTTONS, &count) >= 0) {
            port.m_cButtonCount = count;
        }
        io.fcntl(port.m_iFd, F_SETFL, O_NONBLOCK);
        if (port.m_cAxisCount > m_iMaxAxes) {
            VqLogWarning("pad init error(num_axes(%d) > VQ_JS_MAX_AXES(%d))", port.m_cAxisCount, m_iMaxAxes);
            // The descriptor stays open although the port is not read; the destructor or the next
            // OpenDevices closes it.
            port.m_iDeviceUnusable = 1;
        }
    }
}

int VqPadServer::Update()
{
    switch (m_iState) {
    case VQ_PAD_STATE_RESET:
    case VQ_PAD_STATE_DEFAULTS:
    case VQ_PAD_STATE_ACTIVATE: OpenDevices(); break;
    case VQ_PAD_STATE_OPEN: break;
    default: m_iState = VQ_PAD_STATE_STOPPED; return 1;
    }
    // Leaving the opening states here makes OpenDevices a one-time step; setting m_iState back to
    // one of them reopens the devices on the next update.
    m_iState = VQ_PAD_STATE_OPEN;
    // Must run before the port updates, which derive buttons and channels from the slots written
    // here.
    ApplyAssign();
    int ok = 1;
    for (VqPadPort& port : m_aPort) {
        // A failing port lowers the result but does not keep the other ports or the clients from
        // being updated.
        if (!port.Update()) {
            VqLogWarning("pad port processing error.");
            ok = 0;
        }
    }
    // Clients come after the ports so that they see the values derived in this frame.
    for (VqPadClient* c = m_pFirstClient; c; c = c->m_pNext) {
        if (!c->Update()) {
            VqLogWarning("pad client processing error.");
            ok = 0;
        }
    }
    return ok;
}

int VqPadServer::LoadAssign(const char* text)
{
    PnPropInitCharTable();
    PnPropDelete(m_pAssign);
    m_pAssignText = text;
    PnPropParser parser;
    // The old tree is already gone, so a text that fails to parse leaves no tree. The call still
    // returns 1; callers who need to know must look at m_pAssign.
    m_pAssign = text ? parser.Parse(text) : nullptr;
    return 1;
}

int VqPadServer::UnloadAssign()
{
    m_pAssignText = nullptr;
    PnPropDelete(m_pAssign);
    // Cleared because the destructor and the next LoadAssign pass this pointer to PnPropDelete
    // again.
    m_pAssign = nullptr;
    return 1;
}

int VqPadServer::SetRepeatMode(int port, int32_t mode)
{
    VqPadPort* p = GetPort(port);
    if (!p) {
        return 0;
    }
    p->m_iRepeatMode = mode;
    return 1;
}

int32_t VqPadServer::GetRepeatMode(int port) const
{
    // An invalid port reads as 0, the same as a stored 0.
    return port >= 0 && port < VQ_PAD_PORT_COUNT ? m_aPort[port].m_iRepeatMode : 0;
}

int VqPadServer::SetRequireLevel(int port, int32_t level)
{
    VqPadPort* p = GetPort(port);
    if (!p) {
        return 0;
    }
    p->m_iRequireLevel = level;
    return 1;
}

int32_t VqPadServer::GetRequireLevel(int port) const
{
    return port >= 0 && port < VQ_PAD_PORT_COUNT ? m_aPort[port].m_iRequireLevel : 0;
}

// ---- [SECTION] free functions ----

VqXWindow VqPadSetWindow(VqXWindow window)
{
    g_window = window;
    return window;
}

VqXWindow VqPadGetWindow() { return g_window; }

int VqPadSystemInit()
{
    g_pServer = nullptr;
    return 1;
}

int VqPadServerCreate()
{
    if (g_pServer) {
        VqLogWarning("pad server already exists.");
        return 0;
    }
    g_pServer = new VqPadServer;
    return 1;
}

VqPadServer* VqPadServerGet() { return g_pServer; }

int VqPadServerUpdate() { return g_pServer ? g_pServer->Update() : NoServer(); }

int VqPadServerLoadAssign(const char* text) { return g_pServer ? g_pServer->LoadAssign(text) : NoServer(); }

int VqPadServerUnloadAssign() { return g_pServer ? g_pServer->UnloadAssign() : NoServer(); }

int VqPadServerDestroy()
{
    if (!g_pServer) {
        return NoServer();
    }
    delete g_pServer;
    // Resetting the pointer lets a new server be created and sends later calls to NoServer.
    g_pServer = nullptr;
    return 1;
}

int VqPadSystemFinish() { return 1; }

int VqPadGetPortCount() { return VQ_PAD_PORT_COUNT; }

int VqPadSetRepeatMode(int port, int32_t mode) { return g_pServer ? g_pServer->SetRepeatMode(port, mode) : NoServer(); }

int32_t VqPadGetRepeatMode(int port) { return g_pServer ? g_pServer->GetRepeatMode(port) : NoServer(); }

int32_t VqPadGetRequireLevel(int port) { return g_pServer ? g_pServer->GetRequireLevel(port) : NoServer(); }

void VqPadEnable()
{
    if (g_pServer) {
        g_pServer->m_iEnabled = 1;
    } else {
        NoServer();
    }
}

void VqPadDisable()
{
    if (g_pServer) {
        g_pServer->m_iEnabled = 0;
    } else {
        NoServer();
    }
}

int32_t VqPadIsEnabled() { return g_pServer ? g_pServer->m_iEnabled : NoServer(); }

int VqPadSetDefaultSupportRequireLevel(int32_t)
{
    VqLogDebug("VqPadSetDefaultSupportRequireLevel() is not supported.");
    return 1;
}
