// vqpadclient.h -- a pad client: one port's buttons, sticks, keyboard keys and aliases as one set
//
// The pad server updates every client once per frame. A client merges the port's pad buttons,
// stick and hat directions (with dead zone and hysteresis), the keys of an optional keyboard
// client and the alias table into m_uCurrent, and derives m_uPressed, m_uReleased and a timed
// m_uRepeat from it.
#pragma once

#include <cstdint>

#include "framework/input/vqpad.h"

class VqKeyboardClient;

constexpr uint32_t VQ_TAG_PAD_CLIENT = VqTag("PADC");

// Extended buttons of a client (beside the port's bits 0-13 and L2, R2 at 40, 41).
constexpr uint64_t VQ_PAD_ALIAS_BX = 1ull << 24;
constexpr uint64_t VQ_PAD_ALIAS_AY = 1ull << 25;
constexpr uint64_t VQ_PAD_ALIAS_L = 1ull << 26;
constexpr uint64_t VQ_PAD_ALIAS_R = 1ull << 27;
constexpr uint64_t VQ_PAD_ALIAS_UP = 1ull << 28;
constexpr uint64_t VQ_PAD_ALIAS_DOWN = 1ull << 29;
constexpr uint64_t VQ_PAD_ALIAS_LEFT = 1ull << 30;
constexpr uint64_t VQ_PAD_ALIAS_RIGHT = 1ull << 31;
constexpr uint64_t VQ_PAD_STICK1_UP = 1ull << 32;
constexpr uint64_t VQ_PAD_STICK1_DOWN = 1ull << 33;
constexpr uint64_t VQ_PAD_STICK1_LEFT = 1ull << 34;
constexpr uint64_t VQ_PAD_STICK1_RIGHT = 1ull << 35;
constexpr uint64_t VQ_PAD_STICK2_UP = 1ull << 36;
constexpr uint64_t VQ_PAD_STICK2_DOWN = 1ull << 37;
constexpr uint64_t VQ_PAD_STICK2_LEFT = 1ull << 38;
constexpr uint64_t VQ_PAD_STICK2_RIGHT = 1ull << 39;
constexpr uint64_t VQ_PAD_HAT_UP = 1ull << 44;
constexpr uint64_t VQ_PAD_HAT_DOWN = 1ull << 45;
constexpr uint64_t VQ_PAD_HAT_LEFT = 1ull << 46;
constexpr uint64_t VQ_PAD_HAT_RIGHT = 1ull << 47;

// One analog channel of a client.
struct VqPadAxis {
    int16_t centre;
    int16_t deadZone;
    int16_t hysteresis;
    int16_t threshold;
    uint64_t above; // bits while the filtered value is threshold or more above the centre
    uint64_t below;
    int16_t value;
    int16_t filtered;
    float fValue;
    float fFiltered;

    void Reset();
    // Hysteresis and threshold on the value: the direction bits of this frame.
    uint64_t Threshold();
    // value and filtered as floats by the channel's range.
    void Convert(int channel);
};

// Alias entry: when the set meets the mask, the result is added. Tables end with a zero mask.
struct VqPadAlias {
    uint32_t maskLo, maskHi;
    uint32_t resultLo, resultHi;
};

// Keyboard map entry: X key code and pad bits (low word). Maps end with 0, 0.
struct VqPadKeyMap {
    uint32_t key;
    uint32_t bits;
};

extern const VqPadAlias VqPadDefaultAliases[];
extern const VqPadKeyMap VqPadDefaultKeyMap[];

class VqPadClient : public VqObject {
public:
    // Port 0-3 of the pad server; otherwise (or without a server) the client stays unusable.
    explicit VqPadClient(int port);
    ~VqPadClient() override;

    // 0 when unusable.
    virtual int Update();
    // The port's pad buttons and analog channels as they are now.
    virtual uint64_t GetButtons();
    virtual int16_t GetAxis(int channel);

    // Merges the keys of the map (null: the default map) through a keyboard client of our own.
    int AttachKeyboard(const VqPadKeyMap* map);
    int32_t GetPortLevel() const;
    int IsAxisSupported(int channel) const;
    int IsButtonSupported(uint32_t maskLo, uint32_t maskHi) const;
    // The port's active bit while the port level reaches the required level; else 0.
    uint32_t IsActive() const;
    int SetMode(int32_t value);
    uint64_t ExpandAliases(uint32_t maskLo, uint32_t maskHi) const;

    VqPadServer* m_pServer = nullptr;
    VqPadClient* m_pNext = nullptr;
    VqPadClient* m_pPrev = nullptr;
    int32_t m_iPort = 0;
    // Repeat timer, in updates.
    float m_fRepeatTotal = 0.0f;
    float m_fRepeatStep = -1.0f;
    float m_fRepeatIncrement = 1.0f;
    float m_fRepeatDelay = 26.0f;
    float m_fRepeatInterval = 4.0f;
    int32_t m_iRepeatMode = 0; // nonzero: a new press does not restart the timer
    int32_t m_iMode = 0;
    int32_t m_iPortInput = 1;
    int32_t m_iForcePortInput = 0;
    uint64_t m_uCurrent = 0;
    uint64_t m_uPressed = 0;
    uint64_t m_uReleased = 0;
    uint64_t m_uRepeat = 0;
    uint64_t m_uPrevious = 0;
    VqPadAxis m_aAxis[VQ_PAD_ANALOG_COUNT];
    int16_t m_aInitial[VQ_PAD_ANALOG_COUNT] = {};
    int32_t m_aMoved[VQ_PAD_ANALOG_COUNT] = {};
    const VqPadAlias* m_pAliases = VqPadDefaultAliases;
    int32_t m_iRequireLevel = 1;
    VqKeyboardClient* m_pKeyboard = nullptr;
    const VqPadKeyMap* m_pKeyMap = nullptr;

private:
    VqPadPort* Port() const;
    void UpdateRepeat();
};
