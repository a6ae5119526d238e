// vqpadclient.cpp -- pad clients: axis filtering, keyboard maps, aliases, edges and the repeat timer
#include "framework/input/vqpadclient.h"

#include <cstdlib>

#include "framework/input/vqkeyboard.h"
#include "framework/vqlist.h"
#include "host/log/vqlog.h"

namespace {

// Shifting from 1ull keeps the result 64 bits wide, so n may run from 0 to 63.
constexpr uint64_t Bit(int n) { return 1ull << n; }

// Default axis entries, centre 0: dead zone, hysteresis, threshold, above, below.
struct AxisDefault {
    int16_t deadZone, hysteresis, threshold;
    uint64_t above, below;
};
// Indexed by analog channel. Channels 4 to 12 carry no direction bits, so Threshold() still
// filters them but adds nothing to the button set.
constexpr AxisDefault kAxisDefaults[VQ_PAD_ANALOG_COUNT] = {
    {16, 2, 64, VQ_PAD_STICK1_UP, VQ_PAD_STICK1_DOWN},
    {16, 2, 64, VQ_PAD_STICK1_RIGHT, VQ_PAD_STICK1_LEFT},
    {16, 2, 64, VQ_PAD_STICK2_UP, VQ_PAD_STICK2_DOWN},
    {16, 2, 64, VQ_PAD_STICK2_RIGHT, VQ_PAD_STICK2_LEFT},
    {0, 2, 128, 0, 0},
    {0, 2, 128, 0, 0},
    {0, 2, 128, 0, 0},
    {0, 2, 128, 0, 0},
    {0, 2, 128, 0, 0},
    {0, 2, 128, 0, 0},
    {0, 2, 128, 0, 0},
    {0, 2, 128, 0, 0},
    {0, 2, 64, 0, 0},
    {16, 2, 64, VQ_PAD_HAT_UP, VQ_PAD_HAT_DOWN},
    {16, 2, 64, VQ_PAD_HAT_RIGHT, VQ_PAD_HAT_LEFT},
};

// Float ranges: input low, input high, output low, output high. Channel 12 is one-sided.
struct Range {
    float inLow, inHigh, outLow, outHigh;
};
// The spans are 255 and 127 steps wide, so both ends of each range map exactly: on the full range
// -128 gives -1 and 127 gives 1.
constexpr Range kFullRange = {-128.0f, 127.0f, -1.0f, 1.0f};
constexpr Range kHalfRange = {0.0f, 127.0f, 0.0f, 1.0f};
constexpr int kHalfRangeChannel = 12;

float ToFloat(int16_t v, const Range& r)
{
    // The full range has no step that lands on zero: 0 would come out as -1 + 2 * 128 / 255, about
    // 0.004, so a centred stick needs this case.
    if (v == 0) {
        return 0.0f;
    }
    return r.outLow + (r.outHigh - r.outLow) * (float(v) - r.inLow) / (r.inHigh - r.inLow);
}

// One shared bit is enough; the mask need not be met in full.
bool Meets(uint64_t bits, uint32_t lo, uint32_t hi) { return (bits & (uint64_t(hi) << 32 | lo)) != 0; }

constexpr int kMaxKeyMapEntries = 256;

} // namespace

const VqPadAlias VqPadDefaultAliases[] = {
    {0xA0, 0, uint32_t(VQ_PAD_ALIAS_BX), 0},     // B or X
    {0x110, 0, uint32_t(VQ_PAD_ALIAS_AY), 0},    // A or Y
    {0x400, 0x500, uint32_t(VQ_PAD_ALIAS_L), 0}, // L, L2, bit 42
    {0x800, 0xA00, uint32_t(VQ_PAD_ALIAS_R), 0}, // R, R2, bit 43
    {0x1, 0x1011, uint32_t(VQ_PAD_ALIAS_UP), 0}, // pad, first stick, second stick, hat
    {0x2, 0x2022, uint32_t(VQ_PAD_ALIAS_DOWN), 0},  {0x4, 0x4044, uint32_t(VQ_PAD_ALIAS_LEFT), 0},
    {0x8, 0x8088, uint32_t(VQ_PAD_ALIAS_RIGHT), 0}, {0, 0, 0, 0},
};

// X key codes of the standard PC key map.
const VqPadKeyMap VqPadDefaultKeyMap[] = {
    {38, uint32_t(VQ_PAD_A)},     {56, uint32_t(VQ_PAD_B)},      {54, uint32_t(VQ_PAD_C)},
    {53, uint32_t(VQ_PAD_X)},     {29, uint32_t(VQ_PAD_Y)},      {52, uint32_t(VQ_PAD_Z)},
    {46, uint32_t(VQ_PAD_L)},     {27, uint32_t(VQ_PAD_R)},      {98, uint32_t(VQ_PAD_UP)},
    {104, uint32_t(VQ_PAD_DOWN)}, {100, uint32_t(VQ_PAD_LEFT)},  {102, uint32_t(VQ_PAD_RIGHT)},
    {36, uint32_t(VQ_PAD_START)}, {22, uint32_t(VQ_PAD_SELECT)}, {0, 0},
};

// ---- axis entries ----

void VqPadAxis::Reset()
{
    value = filtered = 0;
    fValue = fFiltered = 0.0f;
}

// The filtered value follows the raw one only when they differ by more than the hysteresis, which
// stops a stick held near the threshold from flickering. With hysteresis 2 and threshold 64, going
// from 65 to 63 keeps filtered at 65 and the direction on; going on to 60 moves filtered to 60 and
// turns it off.
uint64_t VqPadAxis::Threshold()
{
    if (std::abs(int32_t(value) - filtered) > hysteresis) {
        filtered = value;
    }
    if (filtered > centre && int32_t(filtered) - centre >= threshold) {
        return above;
    }
    // The centre itself falls on this side, so an entry with threshold 0 would report below at
    // rest.
    if (filtered <= centre && int32_t(centre) - filtered >= threshold) {
        return below;
    }
    return 0;
}

void VqPadAxis::Convert(int channel)
{
    const Range& r = channel == kHalfRangeChannel ? kHalfRange : kFullRange;
    fValue = ToFloat(value, r);
    fFiltered = ToFloat(filtered, r);
}

// ---- client ----

VqPadClient::VqPadClient(int port) : VqObject(VQ_TAG_PAD_CLIENT), m_iPort(port)
{
    // Runs before the port and server checks because the axis entries have no initialisers of
    // their own; an unusable client gets defined values too.
    for (int i = 0; i < VQ_PAD_ANALOG_COUNT; i++) {
        const AxisDefault& d = kAxisDefaults[i];
        m_aAxis[i] = VqPadAxis{0, d.deadZone, d.hysteresis, d.threshold, d.above, d.below, 0, 0, 0.0f, 0.0f};
    }
    VqPadServer* server = VqPadServerGet();
    if (port < 0 || port >= VQ_PAD_PORT_COUNT) {
        VqLogWarning("Illegal port number.");
        SetUnusable();
        return;
    }
    if (!server) {
        VqLogWarning("Pad server does not exist.");
        SetUnusable();
        return;
    }
    // Set only after both checks have passed. A null server pointer is what tells Port() and the
    // destructor that this client was never linked.
    m_pServer = server;
    // The newest client becomes the head of the server's list.
    VqListPushFront(server->m_pFirstClient, this);
    const VqPadPort& p = server->m_aPort[port];
    m_iRepeatMode = p.m_iRepeatMode;
    m_iRequireLevel = p.m_iRequireLevel;
    // Remembers where each axis rests now; Update() ignores an axis until its reading differs from
    // this. Channels the port does not supply start from 0.
    for (int i = 0; i < VQ_PAD_ANALOG_COUNT; i++) {
        m_aInitial[i] = p.m_aAxisLevel[i] ? p.m_aAnalog[i] : 0;
    }
    // Must follow the copies above, which it reads. Since m_uPrevious is still 0, a button already
    // held here counts as pressed, unless the port has its edge reset flag set.
    Update();
}

VqPadClient::~VqPadClient()
{
    // The keyboard client is owned and goes with the pad; the key map belongs to the caller and is
    // only forgotten.
    delete m_pKeyboard;
    m_pKeyboard = nullptr;
    m_pKeyMap = nullptr;
    if (!m_pServer) {
        return;
    }
    VqListUnlink(m_pServer->m_pFirstClient, this);
}

// The one gate to the port: it yields null for an unusable client, and the port number needs no
// check here because the constructor has already refused values out of range.
VqPadPort* VqPadClient::Port() const { return m_pServer && !IsUnusable() ? &m_pServer->m_aPort[m_iPort] : nullptr; }

int VqPadClient::Update()
{
    VqPadPort* port = Port();
    if (!port) {
        return 0;
    }
    // Decides on buttons and axes only; mapped keys are merged below whatever the outcome. The
    // force flag overrides both the level and m_iPortInput.
    bool portInput = (m_iRequireLevel <= port->m_iLevel && m_iPortInput) || m_iForcePortInput;
    // Has to be saved before the set is rebuilt, or no edge could be found. It includes last
    // update's alias and direction bits.
    m_uPrevious = m_uCurrent;
    m_uCurrent = portInput ? port->m_uDigital : 0;

    uint64_t axisBits = 0;
    for (int i = 0; i < VQ_PAD_ANALOG_COUNT; i++) {
        VqPadAxis& a = m_aAxis[i];
        int16_t v = port->m_aAnalog[i];
        if (port->m_aAxisLevel[i] && portInput && (m_aMoved[i] || v != m_aInitial[i])) {
            // A stick resting off-centre at start gives nothing until it first moves.
            m_aMoved[i] = 1;
            a.value = v;
            // The limit is inclusive and the rest is not rescaled: with a dead zone of 16, a
            // reading of 16 becomes 0 and 17 stays 17. Filtered is centred as well, so hysteresis
            // cannot hold an old direction.
            if (std::abs(int32_t(v) - a.centre) <= a.deadZone) {
                a.value = a.filtered = a.centre;
            }
            axisBits |= a.Threshold();
        } else {
            // m_aMoved is left alone, so an axis that has moved once counts at once when port
            // input returns.
            a.value = a.filtered = a.centre;
        }
        a.Convert(i);
    }

    if (m_pKeyboard) {
        // Ends at the 0, 0 entry or after 256 entries, whichever comes first. An entry with only
        // one zero field does not end the map.
        for (int i = 0; i < kMaxKeyMapEntries && (m_pKeyMap[i].key || m_pKeyMap[i].bits); i++) {
            if (m_pKeyboard->IsDown(int(m_pKeyMap[i].key))) {
                m_uCurrent |= m_pKeyMap[i].bits;
            }
        }
    }

    // Aliases are looked up over buttons, keys and directions together, and before the edges are
    // taken. Pressing pad up while the stick is already up therefore gives a press of VQ_PAD_UP
    // but none of VQ_PAD_ALIAS_UP.
    uint64_t seen = m_uCurrent | axisBits;
    m_uCurrent = seen | ExpandAliases(uint32_t(seen), uint32_t(seen >> 32));

    // The flag lives on the port and is cleared here, so the first client to update consumes it
    // and later ones compute normal edges.
    if (port->m_cStatus & VQ_PAD_STATUS_EDGE_RESET) {
        // A port that just became active: what is held now was not pressed now.
        port->m_cStatus &= uint8_t(~VQ_PAD_STATUS_EDGE_RESET);
        m_uPressed = m_uReleased = 0;
        m_uPrevious = m_uCurrent;
    } else {
        m_uPressed = m_uCurrent & ~m_uPrevious;
        m_uReleased = m_uPrevious & ~m_uCurrent;
    }
    UpdateRepeat();
    return 1;
}

// Needs m_uPressed and m_uCurrent of this update. With increment 1, delay 26 and interval 4 the
// total reaches 27 on the 27th held update, giving step 0.25, and the set repeats; the next
// repeats come at totals 30 and 34.
void VqPadClient::UpdateRepeat()
{
    if (m_uPressed) {
        m_uRepeat = m_uPressed;
        // In other modes the total keeps its value, though this update adds nothing to it.
        if (m_iRepeatMode == 0) {
            m_fRepeatTotal = 0.0f;
            m_fRepeatStep = -1.0f;
        }
    } else if (m_uCurrent) {
        m_uRepeat = 0;
        m_fRepeatTotal += m_fRepeatIncrement;
        if (m_fRepeatTotal > m_fRepeatDelay) {
            float step = (m_fRepeatTotal - m_fRepeatDelay) / m_fRepeatInterval;
            // Only the whole part counts, so each interval fires once. The starting step of -1
            // makes the first step, whose whole part is 0, differ.
            if (int32_t(step) != int32_t(m_fRepeatStep)) {
                // Everything held repeats, not just the button pressed last.
                m_uRepeat = m_uCurrent;
            }
            m_fRepeatStep = step;
        }
    } else {
        m_uRepeat = 0;
        m_fRepeatTotal = 0.0f;
        m_fRepeatStep = -1.0f;
    }
}

uint64_t VqPadClient::GetButtons()
{
    // Read straight from the port: no required level, keys or aliases apply, so this can differ
    // from m_uCurrent.
    VqPadPort* port = Port();
    return port ? port->m_uDigital : 0;
}

int16_t VqPadClient::GetAxis(int channel)
{
    VqPadPort* port = Port();
    return port && channel >= 0 && channel < VQ_PAD_ANALOG_COUNT ? port->m_aAnalog[channel] : 0;
}

int VqPadClient::AttachKeyboard(const VqPadKeyMap* map)
{
    // Only the pointer is kept, so a caller's map must stay alive as long as this client may still
    // read it.
    m_pKeyMap = map ? map : VqPadDefaultKeyMap;
    // A second call replaces the earlier keyboard client instead of adding another.
    delete m_pKeyboard;
    m_pKeyboard = new VqKeyboardClient;
    return 1;
}

int32_t VqPadClient::GetPortLevel() const
{
    VqPadPort* port = Port();
    return port ? port->m_iLevel : 0;
}

int VqPadClient::IsAxisSupported(int channel) const
{
    VqPadPort* port = Port();
    return port && channel >= 0 && channel < VQ_PAD_ANALOG_COUNT && port->m_aAxisLevel[channel] ? 1 : 0;
}

int VqPadClient::IsButtonSupported(uint32_t maskLo, uint32_t maskHi) const
{
    VqPadPort* port = Port();
    return port && Meets(port->m_uSupported, maskLo, maskHi) ? 1 : 0;
}

uint32_t VqPadClient::IsActive() const
{
    VqPadPort* port = Port();
    // The force flag plays no part here: a client can take forced port input and still read as
    // inactive.
    if (!port || port->m_iLevel < m_iRequireLevel) {
        return 0;
    }
    return port->m_cStatus & VQ_PAD_STATUS_ACTIVE;
}

int VqPadClient::SetMode(int32_t value)
{
    // Bit 7 is set whatever is passed, so 1 is stored as 0x81.
    m_iMode = value | 0x80;
    return 1;
}

// Returns only the added bits, without the input. Entries are tested against the input and not
// against earlier results, so aliases do not chain. For words 0x20 and 0x4 the first entry gives
// VQ_PAD_ALIAS_BX and the left entry VQ_PAD_ALIAS_LEFT. A null table gives 0.
uint64_t VqPadClient::ExpandAliases(uint32_t maskLo, uint32_t maskHi) const
{
    uint64_t bits = uint64_t(maskHi) << 32 | maskLo;
    uint64_t out = 0;
    for (const VqPadAlias* e = m_pAliases; e && (e->maskLo || e->maskHi); e++) {
        if (Meets(bits, e->maskLo, e->maskHi)) {
            out |= uint64_t(e->resultHi) << 32 | e->resultLo;
        }
    }
    return out;
}
