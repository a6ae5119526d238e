// attract_minimal.cpp -- the least of the attract mode: its name and state as text, and the start
// of a game on a touch or an IC card, as the attract task's start detection has it
#include "screens/attract/attract.h"

#include "screens/attract/advertise.h"

#include "app/config/bookkeeping.h"
#include "app/frametimer.h"
#include "app/modecontrol.h"
#include "app/services/credit.h"
#include "app/sysinfo.h"
#include "devices/iccardmgr.h"
#include "devices/lamp.h"
#include "devices/touchpanel.h"
#include "framework/task/pntask.h"
#include "game/events/eventparam.h"
#include "quiz/data/quizmgr.h"
#include "render/sprites/screenfade.h"
#include "render/text/fontprint.h"
#include "resource/soundmgr.h"
#include "screens/notices/localevent.h"
#include "screens/notices/picture.h"
#include "system/transfer.h"

namespace {

constexpr float kCardLockFrames = 30.0f;
constexpr int32_t kFadeWhite = 1;
constexpr float kFadeSpeed = 8.0f;
constexpr int32_t kStartLamp = 6;
constexpr float kStartLampSeconds = 0.2f;
struct Sound {
    const char* path;
    int32_t row, column;
};
constexpr Sound kButtonSound = {"se/07_Button.adx", 2, 6};
constexpr Sound kStartSound = {"se/01_Start.adx", 2, 0};
constexpr Sound kCardSound = {"se/IC_Card.adx", 2, 277};

class CAdvertise;
CAdvertise* g_pAdvertise = nullptr;

enum StartKind : int32_t { START_NONE = 0, START_CARD = 1, START_TOUCH = 2 };

// Minimal: the attract task without its pages, banks, title timeline, store synchronisation,
// scheduled movies and closing checks; the mode task itself (no sub task, screen or characters)
// with its start detection and the bookkeeping's daily check.
class CAdvertise : public PnTask {
public:
    explicit CAdvertise(PnTask* parent);
    ~CAdvertise() override;
    void Update() override;
    void Draw() override;

private:
    void DetectStart();
    void StartSequence();
    void CycleStart();

    int32_t m_iEntered = 0;
    float m_fCardLockCountdown = kCardLockFrames;
    int32_t m_iCardLockRequested = 0;
    int32_t m_iStartKind = START_NONE;
    int32_t m_iModeRequested = 0;
};

void Play(const Sound& s, int32_t force)
{
    SoundMgr_PlayPort(SoundMgr_GetPortSe(), s.path, s.row, s.column, 512.0f, force);
}

CAdvertise::CAdvertise(PnTask* parent) : PnTask(parent)
{
    g_pAdvertise = this;
    AttractState_SetUp(1);
    // Minimal: one page, shown as the title (no store page to follow, no jump taken).
    Advertise_TaskView() = AdvertiseTaskView{};
    Advertise_TaskView().state = ADVSTATE_TITLE;
    // The quiz files are checked and their slots taken again at every entry of the attract mode.
    QuizMgr_Reload();
    // So are the delivered events: the list, the packages that arrived, the next missing one asked for.
    EventParamMgr_Reload();
    CycleStart();
    SoundMgr_StopAll();
    TouchPanel_SelectState(0);
    ScreenFade_Start(SCREENFADE_SOLID, kFadeWhite, kFadeSpeed);
}

// Minimal: of the cycle start's take-up of delivered content, the local events and the pictures
// (once per entry, not per cycle: the least form has no cycle).
void CAdvertise::CycleStart()
{
    Transfer_Lock();
    Picture_UpdateNeedList();
    if (SysInfo_GetMachineRole() == MACHINE_ROLE_LIVE && Picture_HasNeedList() != 0 && Transfer_GetPending() == 0) {
        Picture_RequestNeeded();
    }
    LocalEventCtrl_Reload();
    Transfer_Unlock();
}

void CAdvertise::Update()
{
    // The bookkeeping's daily check: the day starts here, before the first coin of the day counts.
    Bookkeeping_CheckWrite();
    if (m_iEntered == 0) {
        // Minimal: the one page's entry fades the picture in.
        m_iEntered = 1;
        Advertise_TaskView().assetsReady = 1;
        ScreenFade_Start(SCREENFADE_IN, kFadeWhite, kFadeSpeed);
    }
    Advertise_TaskView().timeInState += FrameTimer_GetFrameDelta();
    DetectStart();
    if (m_iStartKind != START_NONE && m_iModeRequested == 0 && ScreenFade_IsDone()) {
        m_iModeRequested = 1;
        ModeControl_ReqMode(MODE_GAME, 0);
    }
}

// A touch starts a game, a card in the reader too (and it wins over a touch of the same frame);
// both count once the card lock has been asked for, 30 frames after the start.
void CAdvertise::DetectStart()
{
    if (m_iStartKind != START_NONE) {
        return;
    }
    if (TouchPanel_IsTrigger()) {
        Play(kButtonSound, 0);
    }
    if (m_iCardLockRequested == 0) {
        m_fCardLockCountdown -= FrameTimer_GetFrameDelta();
        if (m_fCardLockCountdown < 0.0f) {
            m_iCardLockRequested = 1;
            IcCardMgr_RequestLock();
        }
        return;
    }
    const int32_t init = IcCardMgr_GetInitState();
    const int32_t module = init != 0 ? 1 : IcCardMgr_GetModuleState();
    if (TouchPanel_IsTouching()) {
        m_iStartKind = START_TOUCH;
    }
    if (init == 0 && module > 1) {
        m_iStartKind = START_CARD;
    }
    if (m_iStartKind != START_NONE) {
        Advertise_TaskView().startKind = m_iStartKind;
        StartSequence();
    }
}

void CAdvertise::StartSequence()
{
    SoundMgr_StopAll();
    Lamp_SetEvent(kStartLamp, kStartLampSeconds);
    Play(kStartSound, 1);
    if (m_iStartKind == START_CARD) {
        Play(kCardSound, 1);
    }
    ScreenFade_StartFromCurrent(SCREENFADE_OUT, kFadeWhite, kFadeSpeed);
}

// Minimal: the name and the state instead of the pages.
void CAdvertise::Draw()
{
    FontPrint_Reset();
    FontPrint_Printf(64, 64, "ATTRACT");
    if (Credit_IsFreePlay()) {
        FontPrint_Printf(64, 128, "FREE PLAY");
    } else {
        FontPrint_Printf(64, 128, "CREDIT %d", Credit_GetCredits(0));
    }
    static const char* const kStates[] = {"TOUCH THE SCREEN TO START", "GAME START: IC CARD", "GAME START: TOUCH"};
    FontPrint_Printf(64, 192, "%s", kStates[m_iStartKind]);
}

} // namespace

// Minimal: the attract task alone is the mode task.
CAdvertise::~CAdvertise()
{
    if (g_pAdvertise == this) {
        g_pAdvertise = nullptr;
        AttractState_SetUp(0);
        Advertise_TaskView() = AdvertiseTaskView{};
    }
}

void Attract_Create() { ModeControl_SetModeTask(new CAdvertise(ModeControl_Get())); }
