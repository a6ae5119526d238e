// lamp.cpp -- CLampCtrl: blink patterns stepped per 1/60 s on side 0's output byte
#include "devices/lamp.h"

#include "app/frametimer.h"
#include "app/modecontrol.h"
#include "devices/cabinet.h"
#include "devices/jvsio.h"

namespace {

// Colour index -> the JVS module's colour value (bit 0 red, bit 1 green, bit 2 blue).
constexpr int32_t kColourValue[7] = {1, 2, 4, 3, 5, 6, 7};

enum : int8_t { R = 0, G = 1, B = 2, RG = 3, RB = 4, GB = 5, RGB = 6, OFF = 7 };
enum Action : uint8_t { kColour, kColourLampOn, kColourLampOff, kOff, kEnd, kRestart };

struct Cue {
    int16_t step;
    Action action;
    int8_t colour;
};

struct Pattern {
    const Cue* cues;
    int32_t count;
};

constexpr Cue kP8[] = {{0, kColour, RG}, {10, kOff, OFF}, {20, kColour, RG}, {30, kEnd, OFF}};
constexpr Cue kP9[] = {{0, kColour, G}, {20, kEnd, OFF}};
constexpr Cue kP10[] = {{0, kColour, RG}, {10, kOff, OFF},   {20, kColour, RG},
                        {30, kOff, OFF},  {40, kColour, RG}, {50, kEnd, OFF}};
constexpr Cue kP11[] = {{0, kColourLampOn, R},    {10, kColourLampOff, RG}, {20, kColourLampOn, G},
                        {30, kColourLampOff, RB}, {40, kColourLampOn, B},   {50, kColourLampOff, GB},
                        {60, kColourLampOn, RGB}, {70, kEnd, OFF}};
constexpr Cue kP13[] = {{0, kColour, R},   {10, kColour, RG}, {20, kColour, R},
                        {30, kColour, RG}, {40, kColour, R},  {50, kEnd, OFF}};
constexpr Cue kP14[] = {{0, kColour, RB},   {10, kColour, RGB}, {20, kColour, RB},
                        {30, kColour, RGB}, {40, kColour, RB},  {50, kEnd, OFF}};
constexpr Cue kP15[] = {{0, kColour, B}, {10, kOff, OFF},  {20, kColour, B},
                        {30, kOff, OFF}, {40, kColour, B}, {50, kEnd, OFF}};
constexpr Cue kP16[] = {{0, kColour, R},  {10, kColour, RGB}, {20, kColour, R}, {30, kColour, RGB},
                        {40, kColour, R}, {50, kColour, RGB}, {60, kEnd, OFF}};
constexpr Cue kP17[] = {{0, kColour, RG}, {10, kOff, OFF}, {20, kRestart, OFF}};
constexpr Cue kP19[] = {{0, kColour, RGB}, {10, kOff, OFF},    {20, kColour, RGB},
                        {30, kOff, OFF},   {40, kColour, RGB}, {50, kEnd, OFF}};
constexpr Cue kP20[] = {{0, kColour, R},  {10, kColour, RG}, {20, kColour, R}, {30, kColour, RG},
                        {40, kColour, R}, {50, kColour, RG}, {60, kColour, R}, {70, kEnd, OFF}};
constexpr Cue kP22[] = {{0, kColourLampOn, R},    {10, kColourLampOff, RG}, {20, kColourLampOn, G},
                        {30, kColourLampOff, RB}, {40, kColourLampOn, B},   {50, kColourLampOff, GB},
                        {60, kColourLampOn, RGB}, {70, kRestart, OFF}};
constexpr Cue kP23[] = {{0, kColourLampOn, GB}, {10, kColourLampOff, GB}, {20, kRestart, OFF}};
constexpr Cue kP27[] = {{0, kColour, G}, {120, kColour, RGB}, {240, kRestart, OFF}};
// The attract cycle between patterns.
constexpr Cue kAttract[] = {{0, kColour, B},    {160, kColour, G},  {320, kColour, R},   {480, kColour, RG},
                            {640, kColour, RB}, {800, kColour, GB}, {960, kRestart, OFF}};

template <int N>
constexpr Pattern P(const Cue (&cues)[N])
{
    return {cues, N};
}

// Patterns 8..27; the event patterns 1-7 are built from the duration.
constexpr Pattern kPatterns[] = {
    P(kP8),  P(kP9),  P(kP10), P(kP11), P(kP10), P(kP13), P(kP14), P(kP15), P(kP16), P(kP17),
    P(kP15), P(kP19), P(kP20), P(kP20), P(kP22), P(kP23), P(kP14), P(kP14), P(kP14), P(kP27),
};

CLampCtrl* g_pLamp = nullptr;

void SetColour(CLampCtrl* l, int32_t i)
{
    l->m_iColourLit = 1;
    if (i >= 0 && i < 7) {
        JvsIo_SetLampColor(0, kColourValue[i]);
    }
    l->m_sColour = int16_t(i);
}

void ColourOff(CLampCtrl* l)
{
    l->m_iColourLit = 0;
    JvsIo_ClearLampColor(0);
    l->m_sColour = LAMP_COLOUR_NONE;
}

void LampOn(CLampCtrl* l)
{
    l->m_iButtonLamp = 1;
    JvsIo_SetLampBit(0);
}

void LampOff(CLampCtrl* l)
{
    l->m_iButtonLamp = 0;
    JvsIo_ClearLampBit(0);
}

void End(CLampCtrl* l)
{
    l->m_iActive = 0;
    l->m_iStep = 0;
    l->m_sPattern = 0;
    ColourOff(l);
    LampOff(l);
}

// Runs the cue of this step, if any; the step counter then moves on (a restart makes it -1 first,
// so the next step is 0).
void RunCues(CLampCtrl* l, const Cue* cues, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        const Cue& c = cues[i];
        if (c.step != l->m_iStep) {
            continue;
        }
        switch (c.action) {
        case kColour: SetColour(l, c.colour); break;
        case kColourLampOn:
            SetColour(l, c.colour);
            LampOn(l);
            break;
        case kColourLampOff:
            SetColour(l, c.colour);
            LampOff(l);
            break;
        case kOff: ColourOff(l); break;
        case kEnd:
            End(l);
            l->m_iStep = -1;
            break;
        case kRestart: l->m_iStep = -1; break;
        }
        return;
    }
}

void Start(CLampCtrl* l, int16_t pattern)
{
    ColourOff(l);
    l->m_iActive = 1;
    l->m_sPattern = pattern;
    l->m_iStep = 0;
}

} // namespace

CLampCtrl::CLampCtrl(PnTask* parent) : PnTask(parent)
{
    LampOff(this);
    ColourOff(this);
}

CLampCtrl::~CLampCtrl()
{
    JvsIo_ClearLampColor(0);
    JvsIo_ClearLampBit(0);
    if (g_pLamp == this) {
        g_pLamp = nullptr;
    }
}

void CLampCtrl::Step()
{
    if (m_iActive) {
        const int32_t n = m_sPattern;
        if (n >= 1 && n <= 7) {
            if (m_iStep == 0) {
                SetColour(this, n - 1);
            } else {
                const int32_t endStep = int32_t(m_fEventSeconds * 60.0f);
                if (endStep != 0 && m_iStep == endStep) {
                    End(this);
                    m_iStep = -1;
                }
            }
        } else if (n >= 8 && n <= 27) {
            const Pattern& p = kPatterns[n - 8];
            RunCues(this, p.cues, p.count);
        }
    } else if (ModeControl_GetMode() == MODE_ATTRACT) {
        RunCues(this, kAttract, int32_t(sizeof(kAttract) / sizeof(kAttract[0])));
    } else if (ModeControl_GetMode() == MODE_GAME) {
        SetColour(this, GB);
    }
    ++m_iStep;
}

void CLampCtrl::Update()
{
    m_fFraction += FrameTimer_GetFrameDelta();
    while (m_fFraction >= 1.0f) {
        Step();
        m_fFraction -= 1.0f;
    }
}

int32_t Lamp_CreateTask(PnTask* parent)
{
    if (g_pLamp != nullptr) {
        return 0;
    }
    g_pLamp = new CLampCtrl(parent);
    return 1;
}

void Lamp_Create(PnTask* parent) { Lamp_CreateTask(parent); }

CLampCtrl* Lamp_Get() { return g_pLamp; }

void Lamp_SetPattern(int16_t pattern)
{
    if (g_pLamp != nullptr && g_pLamp->m_sPattern != pattern) {
        Start(g_pLamp, pattern);
    }
}

void Lamp_SetEvent(int32_t type, float seconds)
{
    if (g_pLamp == nullptr) {
        return;
    }
    g_pLamp->m_fEventSeconds = seconds;
    if (type < 0 || type > 6) {
        return;
    }
    Lamp_SetPattern(int16_t(type + 1));
}

void Lamp_SetSelectColor(int32_t colour)
{
    if (g_pLamp != nullptr) {
        SetColour(g_pLamp, colour);
    }
}

void Lamp_Stop()
{
    if (g_pLamp != nullptr) {
        ColourOff(g_pLamp);
    }
}

void Lamp_Reset()
{
    if (g_pLamp != nullptr) {
        End(g_pLamp);
    }
}

void Lamp_ButtonLampOff()
{
    if (g_pLamp != nullptr) {
        LampOff(g_pLamp);
    }
}
