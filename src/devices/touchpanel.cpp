// touchpanel.cpp -- CTouchPanelMgr: the panel and the A/B buttons as one per-frame state
#include "devices/touchpanel.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "app/appmain.h"
#include "app/config/configmgr.h"
#include "app/display.h"
#include "app/frametimer.h"
#include "app/misc/random.h"
#include "app/sysinfo.h"
#include "devices/cabinet.h"
#include "devices/jvsio.h"
#include "devices/touchserial.h"
#include "framework/platform/vqplatform.h"
#include "graphicscore/jbmatrix.h"
#include "graphicscore/jbrandom.h"
#include "graphicscore/jbvector.h"
#include "host/log/vqlog.h"
#include "render/layers/drawlayer.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"

namespace {

// The board reports both buttons in one byte; these masks pick them out there, and Button returns
// the masked bit itself.
constexpr uint8_t kButtonA = 0x02;
constexpr uint8_t kButtonB = 0x01;
constexpr int32_t kPanelPort = 1;
constexpr int32_t kPanelSpeed = 3; // 19200 baud
// UpdateAuto takes a negative coordinate as "draw a random one", so a fixed point in the script
// must not be negative.
constexpr float kRandom = -1.0f;

// The wait is compared with autoElapsed, which grows by autoSpeed times the frame delta, so at
// speed 1 it counts nominal frames.
struct ScriptEntry {
    float x, y;
    float wait;
};

// A fixed point on one of two rows, then a random point, one touch every 5 frames; the entry
// after the last has wait 0 and sends the script back to its start.
constexpr ScriptEntry kScript[] = {
    {128, 350, 5}, {kRandom, kRandom, 5}, {384, 350, 5}, {kRandom, kRandom, 5}, {640, 350, 5}, {kRandom, kRandom, 5},
    {896, 350, 5}, {kRandom, kRandom, 5}, {128, 532, 5}, {kRandom, kRandom, 5}, {384, 532, 5}, {kRandom, kRandom, 5},
    {640, 532, 5}, {kRandom, kRandom, 5}, {896, 532, 5}, {kRandom, kRandom, 5}, {0, 0, 0},
};

// Calibration targets: corners 0-3, then the centre.
constexpr float kTargets[4][2] = {{128, 96}, {896, 96}, {896, 672}, {128, 672}};
// Calibration maps the stored panel centre onto this point; each corner target lies 384 across and
// 288 down or up from it.
constexpr float kCentreX = 512.0f, kCentreY = 384.0f;

struct EffectArt {
    const char* chart;
    const char* anim;
    const char* texture;
};
constexpr EffectArt kWaveArt = {"common/PXC/Wz_TouchWave", "common/PXA/TouchWave", "common/TEX/Wz_TouchWave"};
constexpr EffectArt kBravoArt = {"common/PXC/Wzv2_Bravo_Icon", "common/PXA/Wzv2_Bravo_Icon",
                                 "common/TEX/Wzv2_Bravo_Icon"};
constexpr int32_t kBravoClips = 4;

// Set by TouchPanel_CreateTask. TouchPanel_Destroy clears it at once, while the destructor clears
// it only if it still names the dying object.
CTouchPanelMgr* g_pMgr = nullptr;
int32_t (*g_loadAreas)(TouchAreaArchive* archive, const char* path) = nullptr;
// Test hooks.
CTouchState g_injected;
int32_t g_iInjecting = 0;
int32_t g_iInitStatus = 0;

// A manager's state wins over the injected one. With no manager and no injected touch the result
// is null, so the queries have to test it.
const CTouchState* State()
{
    if (g_pMgr != nullptr) {
        return g_pMgr->m_pStates[0];
    }
    return g_iInjecting ? &g_injected : nullptr;
}

void SetPos(float out[4], float x, float y, float z)
{
    out[0] = x;
    out[1] = y;
    out[2] = z;
    out[3] = 0.0f;
}

// All four comparisons are strict: a point exactly on an edge is outside, and two rectangles
// sharing an edge both miss a point on it. The corners must come as x0 < x1 and y0 < y1, or
// nothing can hit.
bool Inside(const float p[4], float x0, float y0, float x1, float y1)
{
    return x0 < p[0] && p[0] < x1 && y0 < p[1] && p[1] < y1;
}

// Null when there is no board for the state's side; callers then treat both buttons as up.
const VqPlatformEdges* ButtonByte(const CTouchState* s)
{
    const VqPlatformNode* board = JvsIo_GetPlayerBoard(s->side);
    return board != nullptr ? &board->player[0][0] : nullptr;
}

int32_t g_iRawMode = 0;

// The calibrated position of the device's query slot.
void DevicePos(const float raw[3], float out[4])
{
    // Without a config, or in raw mode, x and y stay as the device gave them. The raw z passes
    // through unchanged in either case.
    const ConfigData* config = CConfigMgr::GetConfigData();
    float x = raw[0], y = raw[1];
    if (config != nullptr && g_iRawMode == 0) {
        TouchPanel_Calibrate(config->touchCalibration, raw[0], raw[1], &x, &y);
    }
    SetPos(out, x, y, raw[2]);
}

// Plays the script as one-frame touches. With speed 1, a frame delta of 1 and a wait of 5, four
// calls only add time, the fifth sets began and held, and the sixth turns that into released.
void UpdateAuto(CTouchState* s)
{
    s->autoElapsed += s->autoSpeed * FrameTimer_GetFrameDelta();
    const ScriptEntry& e = kScript[s->autoIndex];
    if (s->autoElapsed >= e.wait) {
        // Looks one entry ahead, so the terminator is never played: after index 15 the next wait
        // is 0 and the index returns to 0.
        s->autoIndex = kScript[s->autoIndex + 1].wait == 0.0f ? 0 : s->autoIndex + 1;
        s->autoElapsed = 0.0f;
        int32_t width = 1024, height = 768;
        Display_GetScreenSize(&width, &height);
        const float x = e.x < 0 ? float(jbRandomInt(uint32_t(width))) : e.x;
        const float y = e.y < 0 ? float(jbRandomInt(uint32_t(height))) : e.y;
        // The release point is written here along with the others, because the frame that reports
        // the release changes no x or y.
        for (float* p : {s->current, s->beganPos, s->heldPos, s->releasedPos}) {
            SetPos(p, x, y, 255.0f);
        }
        s->began = 1;
        s->held = 1;
    } else {
        s->current[2] = 0.0f;
        // This has to read began before the next line clears it. On the following frame began is
        // already 0, so released lasts one frame too.
        s->released = s->began;
        s->began = 0;
        s->held = 0;
    }
}

// Reads the device's four query slots: 0 current position, 1 began, 2 held, 3 released. The raw
// buffer is shared, so each position must be converted before the next query overwrites it.
// Without a device the state keeps its last values.
void UpdatePanel(CTouchState* s)
{
    const CTouchDevice* d = TouchSerial_GetDevice(s->device);
    if (d == nullptr) {
        return;
    }
    float raw[3];
    TouchSerial_Query(d, 0, raw);
    DevicePos(raw, s->current);
    const int32_t b = TouchSerial_Query(d, 1, raw);
    // Turns the device's report into an edge: if slot 1 answers 1 for three polls, began is 1, 0,
    // 0. The unfiltered answer is what must be remembered; storing began instead would make it
    // fire again on the third poll.
    s->began = s->previousDeviceBegan == 0 ? b : 0;
    s->previousDeviceBegan = b;
    if (s->began) {
        DevicePos(raw, s->beganPos);
        if (VqTouchLog()) {
            fprintf(stderr, "touch panel: a touch began at %d,%d\n", int32_t(s->beganPos[0]), int32_t(s->beganPos[1]));
        }
    }
    s->held = TouchSerial_Query(d, 2, raw);
    if (s->held) {
        // Converted only while held, so heldPos keeps the last held point after the finger lifts.
        DevicePos(raw, s->heldPos);
    }
    s->released = TouchSerial_Query(d, 3, raw);
    if (s->released) {
        DevicePos(raw, s->releasedPos);
    }
}

void UpdateState(CTouchState* s)
{
    // Checked on each update, so auto play takes over even where the panel's setup failed.
    if (CConfigMgr::GetAutoPlay()) {
        s->mode = TOUCH_MODE_AUTO;
    }
    if (s->mode == TOUCH_MODE_AUTO) {
        UpdateAuto(s);
    } else if (s->mode == TOUCH_MODE_NONE) {
        for (float* p : {s->current, s->beganPos, s->heldPos, s->releasedPos}) {
            SetPos(p, 0, 0, 0);
        }
        s->began = s->held = s->released = 0;
    } else {
        UpdatePanel(s);
    }
    const VqPlatformEdges* buttons = ButtonByte(s);
    // Counts updates with B down, not scaled by the frame delta. A single update with B up, or in
    // another mode, resets the count, which lifts the stuck guard in Button.
    if (s->mode == TOUCH_MODE_PANEL && buttons != nullptr && (buttons->current & kButtonB) != 0) {
        // The cap stops the counter from growing without end while the switch stays down; it lies
        // well above the stuck limit, so the guard still holds.
        if (s->bHeldFrames < TOUCH_B_MAX_FRAMES) {
            ++s->bHeldFrames;
        }
    } else {
        s->bHeldFrames = 0;
    }
}

// The button queries: mode 0 reads the board's byte through pick, mode 4 draws with the chance.
int32_t Button(uint8_t bit, uint8_t VqPlatformEdges::*form, float chance, bool stuckGuard)
{
    const CTouchState* s = State();
    if (s == nullptr) {
        return 0;
    }
    // autoRate is a percentage: a rate of 1 with chance 2 passes 0.02. A chance of 0 answers 0
    // without drawing a random number.
    if (s->mode == TOUCH_MODE_AUTO) {
        return chance > 0 ? WzMisc::RandomRate(s->autoRate / 100.0f * chance) : 0;
    }
    // A B switch down for TOUCH_B_STUCK_FRAMES updates is treated as stuck and reads as not
    // pressed until it is let go. The A queries pass false and are not limited this way.
    if (s->mode != TOUCH_MODE_PANEL || (stuckGuard && s->bHeldFrames >= TOUCH_B_STUCK_FRAMES)) {
        return 0;
    }
    const VqPlatformEdges* buttons = ButtonByte(s);
    // The result is the bit, not 1: a pressed A gives 2. Callers should test for nonzero rather
    // than compare with 1.
    return buttons != nullptr ? (buttons->*form & bit) : 0;
}

// A touch state as the manager starts with: the panel set up on a DAREDAZUV with the platform up.
CTouchState* NewState()
{
    CTouchState* s = new CTouchState;
    if (App_IsPlatformUp() && SysInfo_GetMachineRole() == MACHINE_ROLE_DAREDAZUV &&
        TouchSerial_Setup(kPanelPort, kPanelSpeed, &s->device)) {
        s->mode = TOUCH_MODE_PANEL;
    } else {
        // The mode stays TOUCH_MODE_NONE, in which each poll zeroes positions and flags and the
        // button queries answer 0.
        s->setupFailed = 1;
    }
    return s;
}

// Takes the pointer by reference so that the owner's copy becomes null, and a second call does
// nothing.
void DeleteState(CTouchState*& s)
{
    if (s != nullptr) {
        // Only its own device: a manager made while another was still alive took the next slot.
        TouchSerial_DeleteDevice(s->device);
        delete s;
        s = nullptr;
    }
}

// 1 when the archive was loaded; a failed load leaves it empty.
int32_t LoadAreas(TouchAreaArchive* archive)
{
    return g_loadAreas != nullptr ? g_loadAreas(archive, TOUCHPANEL_AREA_FILE) : 0;
}

void SetupEffect(CSprite* sprite, const EffectArt& art)
{
    sprite->Setup(DataBankMgr_GetPxc(art.chart), DataBankMgr_GetPxa(art.anim), DataBankMgr_GetTex(art.texture), 0, 1.0f,
                  TOUCH_EFFECT_PRIORITY);
    sprite->SetVisible(0);
    sprite->SetAutoHide(1);
}

// The next sprite of a ring, restarted at the point; it hides itself when its clip ends. The
// sprite drops auto-hide when it hides, so every start arms it again.
CSprite* StartEffect(CSprite* ring, int32_t* index, const float at[4])
{
    // The index moves on before it is used, so from 0 the sprites run 1, 2, 3, 0. A fifth start
    // takes over the oldest sprite even if its clip is still playing.
    jbMatrix identity, m;
    jbIdentityMatrix(&identity);
    const jbVector v = {at[0], at[1], 0.0f};
    jbTranslateMatrix(&m, &identity, &v);
    *index = (*index + 1) % TOUCH_EFFECT_SPRITES;
    CSprite* sprite = &ring[*index];
    sprite->SetFrame(0.0f);
    sprite->SetVisible(1);
    sprite->SetAutoHide(1);
    sprite->SetMatrix(&m);
    return sprite;
}

} // namespace

// ---- the manager ----

CTouchPanelMgr::CTouchPanelMgr(PnTask* parent) : PnTask(parent)
{
    m_pStates[0] = NewState();
    LoadAreas(&m_Archive);
}

CTouchPanelMgr::~CTouchPanelMgr()
{
    DeleteState(m_pStates[0]);
    TouchAreaArchive_Release(&m_Archive);
    // TouchPanel_Destroy drops the pointer before this runs, so a newer manager may already be
    // registered; clearing without the test would unregister it.
    if (g_pMgr == this) {
        g_pMgr = nullptr;
    }
}

void CTouchPanelMgr::UpdatePost()
{
    // The press counters depend on the effects switch: nothing is counted before
    // TouchPanel_InitEffects or after TouchPanel_DisableEffects.
    if (!m_iEffects) {
        return;
    }
    // The bookkeeping's touch-panel event counters: 0 A presses, 1 B presses.
    if (TouchPanel_IsTrigger()) {
        CConfigMgr::CountTouchEvent(0);
    }
    // The mode is tested first, so under auto play this makes no random draw for B and counts
    // none.
    if (m_pStates[0]->mode == TOUCH_MODE_PANEL && m_pStates[0]->bHeldFrames < TOUCH_B_STUCK_FRAMES &&
        TouchPanel_IsTriggerB()) {
        CConfigMgr::CountTouchEvent(1);
    }
}

void CTouchPanelMgr::Draw()
{
    if (!m_iEffects) {
        return;
    }
    const CTouchState* s = m_pStates[0];
    // The wave starts here rather than in TouchPanel_Poll, so that code running in between can
    // claim the touch through TouchPanel_Lock or a rectangle hit.
    if (s->began && !m_iWaveSuppressed) {
        StartEffect(m_Waves, &m_iWaveIndex, s->beganPos);
    }
    for (CSprite* ring : {m_Waves, m_Bravos}) {
        for (int32_t i = 0; i < TOUCH_EFFECT_SPRITES; ++i) {
            ring[i].Evaluate(0);
            ring[i].UpdateScaled(1.0f);
        }
    }
    DrawLayer_Select(TOUCH_EFFECT_LAYER);
    for (CSprite* ring : {m_Waves, m_Bravos}) {
        for (int32_t i = 0; i < TOUCH_EFFECT_SPRITES; ++i) {
            ring[i].Draw(nullptr);
        }
    }
}

int32_t TouchPanel_CreateTask(PnTask* parent)
{
    if (g_pMgr != nullptr) {
        return 0;
    }
    g_pMgr = new CTouchPanelMgr(parent);
    return 1;
}

void TouchPanel_Create(PnTask* parent) { TouchPanel_CreateTask(parent); }

int32_t TouchPanel_Destroy()
{
    if (g_pMgr == nullptr) {
        return 0;
    }
    g_pMgr->Kill();
    // Cleared here rather than left to the destructor, so queries see no manager from now on and a
    // new one can be created at once.
    g_pMgr = nullptr;
    return 1;
}

CTouchPanelMgr* TouchPanel_Get() { return g_pMgr; }

void TouchPanel_Poll()
{
    if (g_pMgr == nullptr) {
        return;
    }
    if (SysInfo_GetMachineRole() == MACHINE_ROLE_DAREDAZUV) {
        TouchSerial_Poll();
    }
    // Suppression lasts from a hit to the next poll. The poll must therefore come before the
    // frame's hit tests, or it would wipe out their lock.
    g_pMgr->m_iWaveSuppressed = 0;
    UpdateState(g_pMgr->m_pStates[0]);
}

// ---- queries ----

void TouchPanel_SelectState(int32_t index)
{
    if (g_pMgr != nullptr) {
        g_pMgr->m_iSelected = index;
    }
}

// Reports the start of a touch, not its duration; TouchPanel_IsTouchHeld follows a finger that
// stays down.
int32_t TouchPanel_IsTouching() { return State() != nullptr ? State()->began : 0; }
int32_t TouchPanel_IsTouchHeld() { return State() != nullptr ? State()->held : 0; }
int32_t TouchPanel_IsReleased() { return State() != nullptr ? State()->released : 0; }

int32_t TouchPanel_GetPos(float out[4])
{
    const CTouchState* s = State();
    if (s == nullptr) {
        return 0;
    }
    // The position is copied even when the flag returned is 0, so out may hold an earlier touch.
    // Without a state out is not written at all.
    memcpy(out, s->beganPos, sizeof(s->beganPos));
    return s->began;
}

int32_t TouchPanel_GetRect(float out[4])
{
    const CTouchState* s = State();
    if (s == nullptr) {
        return 0;
    }
    memcpy(out, s->heldPos, sizeof(s->heldPos));
    return s->held;
}

int32_t TouchPanel_GetReleasePos(float out[4])
{
    const CTouchState* s = State();
    if (s == nullptr) {
        return 0;
    }
    memcpy(out, s->releasedPos, sizeof(s->releasedPos));
    return s->released;
}

// Gives no result, so a caller that may run without a state should fill out beforehand.
void TouchPanel_GetCurrentPos(float out[4])
{
    if (const CTouchState* s = State()) {
        memcpy(out, s->current, sizeof(s->current));
    }
}

int32_t TouchPanel_IsInRectXY(float x0, float y0, float x1, float y1)
{
    const CTouchState* s = State();
    return (s != nullptr && s->began && Inside(s->beganPos, x0, y0, x1, y1)) ? 1 : 0;
}

int32_t TouchPanel_IsInRect(const TouchRect& r) { return TouchPanel_IsInRectXY(r.x0, r.y0, r.x1, r.y1); }

namespace {

int32_t FirstHit(const TouchRect* rects, int32_t count, const float p[4])
{
    // Stops at count or at the terminator, whichever comes first. Where rectangles overlap, the
    // lower index wins, so order in the table is priority.
    for (int32_t i = 0; i < count && rects[i].x0 != TOUCHPANEL_RECT_END; ++i) {
        if (Inside(p, rects[i].x0, rects[i].y0, rects[i].x1, rects[i].y1)) {
            return i;
        }
    }
    return -1;
}

} // namespace

int32_t TouchPanel_HitTestRects(const TouchRect* rects, int32_t count)
{
    const CTouchState* s = State();
    if (s == nullptr || !s->began || rects == nullptr) {
        return -1;
    }
    const int32_t hit = FirstHit(rects, count, s->beganPos);
    // Only a hit locks; a miss leaves the wave to appear where the panel was touched.
    if (hit >= 0) {
        TouchPanel_Lock();
    }
    return hit;
}

int32_t TouchPanel_IsTrigger() { return Button(kButtonA, &VqPlatformEdges::pressed, 1.0f, false); }
int32_t TouchPanel_IsHeldA() { return Button(kButtonA, &VqPlatformEdges::current, 1.0f, false); }
// Chance 0 means auto play never reports a release of A.
int32_t TouchPanel_IsReleasedA() { return Button(kButtonA, &VqPlatformEdges::released, 0.0f, false); }
// B is drawn at twice A's chance under auto play, and passes the stuck guard.
int32_t TouchPanel_IsTriggerB() { return Button(kButtonB, &VqPlatformEdges::pressed, 2.0f, true); }
int32_t TouchPanel_IsHold() { return Button(kButtonB, &VqPlatformEdges::current, 2.0f, true); }

float TouchPanel_GetPressA()
{
    const CTouchState* s = State();
    const int32_t pressed = TouchPanel_IsTrigger(); // mode 4 still draws
    return (s != nullptr && s->mode == TOUCH_MODE_PANEL && pressed) ? 1.0f : 0.0f;
}

// Without a state this gives 0, the same value as TOUCH_MODE_PANEL.
int32_t TouchPanel_GetMode() { return State() != nullptr ? State()->mode : 0; }

int32_t TouchPanel_GetInitStatus() { return g_pMgr != nullptr ? g_pMgr->m_pStates[0]->setupFailed : g_iInitStatus; }

void TouchPanel_Lock()
{
    if (g_pMgr != nullptr) {
        g_pMgr->m_iWaveSuppressed = 1;
    }
}

void TouchPanel_Release(int32_t playSound)
{
    if (g_pMgr == nullptr) {
        return;
    }
    // Undoes a lock taken earlier in the frame, so Draw can show the wave for this touch after
    // all.
    g_pMgr->m_iWaveSuppressed = 0;
    if (playSound) {
        SoundMgr_PlayPort(SoundMgr_GetPortSe(), "se/Untouch.adx", 2, 358, 512.0f, 0);
    }
}

void TouchPanel_InitEffects()
{
    if (g_pMgr == nullptr) {
        return;
    }
    g_pMgr->m_iEffects = 1;
    g_pMgr->m_iWaveSuppressed = 0;
    for (int32_t i = 0; i < TOUCH_EFFECT_SPRITES; ++i) {
        SetupEffect(&g_pMgr->m_Waves[i], kWaveArt);
        SetupEffect(&g_pMgr->m_Bravos[i], kBravoArt);
    }
}

void TouchPanel_StopTouchWave()
{
    if (g_pMgr != nullptr) {
        for (CSprite& wave : g_pMgr->m_Waves) {
            wave.SetVisible(0);
        }
    }
}

void TouchPanel_DisableEffects()
{
    if (g_pMgr != nullptr) {
        g_pMgr->m_iEffects = 0;
    }
}

void TouchPanel_ShowBravo(int32_t kind)
{
    if (g_pMgr == nullptr) {
        return;
    }
    CSprite* icon = StartEffect(g_pMgr->m_Bravos, &g_pMgr->m_iBravoIndex, g_pMgr->m_pStates[0]->beganPos);
    // Clamped at both ends: -1 shows clip 0 and 7 shows clip 3.
    icon->SetClip(kind < 0 ? 0 : (kind >= kBravoClips ? kBravoClips - 1 : kind));
    g_pMgr->m_iWaveSuppressed = 1;
}

int32_t TouchSerial_Init()
{
    if (g_pMgr == nullptr) {
        return 0;
    }
    // The old state goes first, so its device slot is given up before NewState sets the same port
    // up again.
    DeleteState(g_pMgr->m_pStates[0]);
    g_pMgr->m_pStates[0] = NewState();
    g_pMgr->m_iSelected = 0;
    g_pMgr->m_iEffects = 0;
    g_pMgr->m_iWaveSuppressed = 0;
    g_pMgr->m_iWaveIndex = 0;
    g_pMgr->m_iBravoIndex = 0;
    // Group pointers handed out earlier refer to the archive released here; look them up again
    // after this call.
    TouchAreaArchive_Release(&g_pMgr->m_Archive);
    return LoadAreas(&g_pMgr->m_Archive);
}

void TouchPanel_SetAreaLoader(int32_t (*load)(TouchAreaArchive* archive, const char* path)) { g_loadAreas = load; }
TouchPanelAreaLoader TouchPanel_GetAreaLoader() { return g_loadAreas; }

TouchAreaGroup* TouchPanel_FindAreaGroup(const char* name)
{
    return g_pMgr != nullptr && name != nullptr ? TouchAreaArchive_FindGroup(&g_pMgr->m_Archive, name) : nullptr;
}

TouchAreaGroup* TouchPanel_GetAreaGroup(int32_t index)
{
    if (g_pMgr == nullptr || index < 0 || index >= g_pMgr->m_Archive.groupCount) {
        return nullptr;
    }
    return &g_pMgr->m_Archive.groups[index];
}

int32_t TouchPanel_GetAreaGroupCount() { return g_pMgr != nullptr ? g_pMgr->m_Archive.groupCount : 0; }

TouchAreaArchive* TouchPanel_GetAreaArchive() { return g_pMgr != nullptr ? &g_pMgr->m_Archive : nullptr; }

int32_t TouchPanel_IsWaveSuppressed() { return g_pMgr != nullptr ? g_pMgr->m_iWaveSuppressed : 0; }

void TouchPanel_SetRawMode(int32_t raw) { g_iRawMode = raw; }

// Each corner gives its own estimate: the offset from the stored centre, scaled so that this
// corner lands on its target. The estimates are blended by how far the point lies towards each
// corner. With centre 500, 400 and corner 0 at 100, 100, raw 300, 250 is halfway there: corner 0
// estimates 320, 240 with weight 0.5. If the other corners mirror it, their weights are 0, and
// 320, 240 is the result.
void TouchPanel_Calibrate(const uint16_t c[10], float rx, float ry, float* x, float* y)
{
    *x = rx;
    *y = ry;
    const float cx = c[0], cy = c[1];
    // Both must be 0 to count as uncalibrated; a single 0 is a usable coordinate.
    if (c[0] == 0 && c[1] == 0) {
        return;
    }
    float ex[4], ey[4], w[4], total = 0.0f;
    for (int32_t i = 0; i < 4; ++i) {
        int32_t dx = int32_t(c[2 + 2 * i]) - int32_t(c[0]);
        int32_t dy = int32_t(c[3 + 2 * i]) - int32_t(c[1]);
        // A corner level with the centre on one axis would divide by zero below, so its distance
        // is taken as 1.
        dx = dx == 0 ? 1 : dx;
        dy = dy == 0 ? 1 : dy;
        ex[i] = (rx - cx) * ((kTargets[i][0] - kCentreX) / float(dx)) + kCentreX;
        ey[i] = (ry - cy) * ((kTargets[i][1] - kCentreY) / float(dy)) + kCentreY;
        w[i] = ((rx - cx) / float(dx) + (ry - cy) / float(dy)) * 0.5f;
        // A corner on the far side of the centre gets a negative share and is dropped, so it
        // cannot pull the point away.
        w[i] = w[i] < 0.0f ? 0.0f : w[i];
        total += w[i];
    }
    if (total == 0.0f) {
        // Every weight vanishes at the centre itself: there all estimates agree, so take them
        // evenly instead of weighting them all to nothing.
        for (float& wi : w) {
            wi = 1.0f;
        }
        total = 4.0f;
    }
    float sx = 0.0f, sy = 0.0f;
    for (int32_t i = 0; i < 4; ++i) {
        // Dividing by the total makes the weights add up to 1, which keeps the result on the
        // screen's scale.
        sx += ex[i] * (w[i] * (1.0f / total));
        sy += ey[i] * (w[i] * (1.0f / total));
    }
    *x = sx;
    *y = sy;
}

void TouchPanel_SetTouch(int32_t touching, float x, float y)
{
    // With a manager this writes into the live state, so the next TouchPanel_Poll updates over it;
    // without one the injected touch stays until it is cleared.
    CTouchState* s = g_pMgr != nullptr ? g_pMgr->m_pStates[0] : &g_injected;
    g_iInjecting = touching;
    s->began = s->held = touching;
    SetPos(s->beganPos, x, y, 0);
    SetPos(s->heldPos, x, y, 0);
    SetPos(s->current, x, y, 0);
}

void TouchPanel_SetInitStatus(int32_t status) { g_iInitStatus = status; }
