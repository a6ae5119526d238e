// advertisetask.cpp -- the attract task: construction with its asset groups, the frame flow, the
// state change and the page end rule, the start of a game, the scheduled movie's break-in, the
// store's synchronisation, the prompt and the store-event code; the pages themselves are in
// advertisepages.cpp
#include "screens/attract/advertisetask.h"

#include <cstdio>
#include <sys/stat.h>

#include "anim/core/track.h"
#include "app/config/bookkeeping.h"
#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/frametimer.h"
#include "app/modecontrol.h"
#include "app/services/closetime.h"
#include "app/services/reboot.h"
#include "app/sysinfo.h"
#include "devices/iccardmgr.h"
#include "devices/lamp.h"
#include "devices/touchpanel.h"
#include "displays/chara/charaflow.h"
#include "displays/quizscreen/scrdsp.h"
#include "displays/widgets/generalbar.h"
#include "graphicscore/jbmatrix.h"
#include "host/sysroot.h"
#include "quiz/modes/todaysquiz.h"
#include "quizdata/quizmgr.h"
#include "render/layers/drawlayer.h"
#include "render/layers/lightset.h"
#include "render/modules/modelobj.h"
#include "render/sprites/draw2d.h"
#include "render/sprites/screenfade.h"
#include "render/text/fontprint.h"
#include "render/text/texttexture.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/sofdecmgr.h"
#include "resource/soundmgr.h"
#include "screens/attract/advertise.h"
#include "screens/attract/attract.h"
#include "screens/attract/internal/advertise_internal.h"
#include "screens/items/titles.h"
#include "screens/notices/localevent.h"

namespace {

// Set by the constructor of CAdvertise and cleared by its destructor, so Advertise_Get returns
// null while no attract task is alive.
CAdvertise* g_pAdvertise = nullptr;

// Compared with m_fSinceStart, which adds up frame deltas: at a delta of 1.0, StartIsOld turns
// true in the 32nd update, the accepting one included.
constexpr float kStartEndFrames = 32.0f;
constexpr float kPromptFrames = 60.0f;
constexpr int32_t kSpritePriority = 5000;

// The null entry is replaced by Advertise_LogoGroup() at the point of use, because the logo group
// depends on the machine role. Constructor and destructor walk this same list, which keeps load
// requests and frees paired.
const char* const kLoadGroups[] = {"titleplate_c", "title", "v2_ranking", nullptr /* logo */, "v2_matchtitle"};
// Not the same set as kLoadGroups: the two quiz_common groups are waited for but neither requested
// nor freed by this task, while v2_matchtitle is requested without holding up the first page.
const char* const kReadyGroups[] = {"titleplate_c", "title", "v2_ranking", "quiz_common", "quiz_commonV2"};

} // namespace

// ---- shared with the pages ----

bool Advertise_IsLive() { return SysInfo_GetMachineRole() == MACHINE_ROLE_LIVE; }
const char* Advertise_LogoGroup() { return Advertise_IsLive() ? "logovga" : "logo"; }

void Advertise_PlaySe(const AdvSound& s, int32_t force)
{
    // With every port taken the one that already holds the file plays it again.
    int32_t port = SoundMgr_GetPortSe();
    if (port < 0) {
        port = SoundMgr_FindPortByFile(s.path);
    }
    SoundMgr_PlayPort(port, s.path, s.row, s.column, 512.0f, force);
}

bool Advertise_MarkerExists()
{
    struct stat st;
    // Any failure of stat counts as no marker, not just a missing file.
    return stat(SysRoot_Path(ADVERTISE_MARKER).c_str(), &st) == 0;
}

// The marker is made with a file of our own under the system root (no shell line).
void Advertise_MakeMarker()
{
    const std::string path = SysRoot_Path(ADVERTISE_MARKER);
    // For a path of /a/b/c this gives /a/b; the first mkdir below then makes /a and the second
    // /a/b. Only these two levels are made, so anything above them has to exist.
    const std::string dir = path.substr(0, path.rfind('/'));
    mkdir(dir.substr(0, dir.rfind('/')).c_str(), 0755);
    // The sticky bit lets several users create files here while each can remove only their own;
    // the process umask still applies to the mode. The results of both mkdir calls are ignored
    // because an existing directory is the normal case.
    mkdir(dir.c_str(), 01777);
    // Append mode creates the file when it is absent and leaves an existing one untouched; nothing
    // is written, since only its existence is tested.
    if (FILE* f = std::fopen(path.c_str(), "a")) {
        std::fclose(f);
    }
}

// Builds the bank keys from the group, for example title/PXC/Wz_Adv_TouchStart; the texture shares
// the sheet's name. Returns 0 and hides the sprite when the chart or the scene is not found, so a
// caller can try again later. The texture is not part of that test.
int32_t Advertise_SetupSprite(CSprite* sprite, const char* group, const char* sheet, const char* anim, int32_t loop,
                              int32_t priority)
{
    char pxc[128], pxa[128], tex[128];
    std::snprintf(pxc, sizeof pxc, "%s/PXC/%s", group, sheet);
    std::snprintf(pxa, sizeof pxa, "%s/PXA/%s", group, anim);
    std::snprintf(tex, sizeof tex, "%s/TEX/%s", group, sheet);
    CBankCellChart* chart = DataBankMgr_GetPxc(pxc);
    CSpriteScene* scene = DataBankMgr_GetPxa(pxa);
    if (chart == nullptr || scene == nullptr) {
        sprite->SetVisible(0);
        return 0;
    }
    sprite->Setup(chart, scene, DataBankMgr_GetTex(tex), loop, 1.0f, priority);
    return 1;
}

void Advertise_PlayClip(CSprite* sprite, int32_t clip, int32_t next)
{
    sprite->SetClip(clip);
    sprite->SetFrame(0.0f);
    if (next >= 0) {
        sprite->SetNextClip(next);
    } else {
        // The sprites are reused from page to page, so a follow-up clip left from an earlier call
        // has to be removed or it would still play after this one.
        sprite->ClearNextClip();
    }
}

// ---- the mode task ----

CAdvertiseSub::CAdvertiseSub(PnTask* parent) : PnTask(parent)
{
    // The pointer is not kept here: the new task gets this one as its parent and registers itself
    // in g_pAdvertise.
    new CAdvertise(this);
    ScrDspMgr_Create(this);
    if (Advertise_IsLive()) {
        new_ItemMgr(this);
    }
    ChrMgr_Create(this);
}

CAdvertiseSub::~CAdvertiseSub()
{
    // Must match the condition in the constructor, as the item manager is made in the live role
    // only.
    if (Advertise_IsLive()) {
        delete_ItemMgr();
    }
    ScrDspMgr_Delete();
    ChrMgr_ClearAll();
}

void Attract_Create() { ModeControl_SetModeTask(new CAdvertiseSub(ModeControl_Get())); }

CAdvertise* Advertise_Get() { return g_pAdvertise; }

// ---- construction and destruction ----

CAdvertise::CAdvertise(PnTask* parent) : CPhaseTask(parent)
{
    // Remembers whether this attract began with start type 0. In that case DetectStart does not
    // run the countdown that leads to the card lock request.
    m_iFirstAttract = Advertise_GetStartType() == 0 ? 1 : 0;
    // The result is dropped on purpose: a jump asked for before this task existed must not end its
    // first page.
    Advertise_TakeJump();
    SoundMgr_StopAll();
    g_pAdvertise = this;
    AttractState_SetUp(1);
    Advertise_TaskView() = AdvertiseTaskView{};
    TouchPanel_SelectState(0);
    if (LocalEventCtrl_GetActiveEvent() != 0) {
        // Packs both numbers into one code: event 3 with store event 7 gives 307. DrawStoreEvent
        // uses the same formula to notice a change, so the two must stay alike.
        m_iCodeShown = LocalEventCtrl_GetEventNo() * 100 + LocalEventCtrl_GetStoreEventNo();
        Advertise_MakeCodeTexture(&m_pCodeTexture, m_iCodeShown);
    }
    if (GeneralBar_GetPartState(0) == 0) {
        const GeneralBarParam zero;
        GeneralBar_SendCommand(0, GENERALBAR_OPEN, &zero);
    }
    ScreenFade_Start(SCREENFADE_SOLID, 1, 8.0f);
    for (const char* group : kLoadGroups) {
        DataBankMgr_ReqLoad(group != nullptr ? group : Advertise_LogoGroup(), 0, 0);
    }
    if (Advertise_IsLive()) {
        DataBankMgr_ReqLoad("titleab", 0, 0);
        // The destructor frees titleab by this record rather than by asking for the role again.
        m_iTitleabRequested = 1;
    }
    DataBankMgr_ReqLoad("adv", 0, 0);
    CConfigMgr::SaveCreditSetting(); // the day's bookkeeping keeps the credit settings in force
    // Publishes at once, so that readers of the view see this task's values and not the blank ones
    // set above, even before the assets are ready.
    PublishView();
}

CAdvertise::~CAdvertise()
{
    ScrDspMgr_Clear();
    if (m_iDemoAlive != 0) {
        // The demo screens are not left to the general page clean-up below; they are removed
        // first, while m_iDemoAlive says they exist.
        Advertise_DeleteDemoScreens();
    }
    FreeLogo(); // the logo page's model and tracks, when alive
    Advertise_ReleaseCodeTexture(&m_pCodeTexture);
    SofdecMgr_Stop(0);
    Advertise_KillPageScreens(this);
    SoundMgr_StopBgm();
    for (const char* group : kLoadGroups) {
        DataBankMgr_ReqFree(group != nullptr ? group : Advertise_LogoGroup(), 0);
    }
    if (m_iTitleabRequested != 0) {
        DataBankMgr_ReqFree("titleab", 0);
    }
    DataBankMgr_ReqFree("adv", 0);
    // Not on the screen base: its pages read and set its page and change request, and its parent
    // makes it directly.
    if (g_pAdvertise == this) {
        // Reached only while the pointer still names this task. If a successor is constructed
        // before this one is destroyed, it has already taken the pointer, and clearing here would
        // wipe its attract state and view.
        g_pAdvertise = nullptr;
        AttractState_SetUp(0);
        Advertise_TaskView() = AdvertiseTaskView{};
    }
}

// ---- the frame flow ----

void CAdvertise::Phase1Pre()
{
    // Stands before the asset test so that bookkeeping is also checked while the groups are
    // loading and long after they are in.
    Bookkeeping_CheckWrite();
    if (m_iAssetsReady != 0) {
        return;
    }
    // Polls without blocking: the first group still loading ends the call, and the whole list is
    // tested again on the next one.
    for (const char* group : kReadyGroups) {
        if (!DataBankMgr_IsLoaded(group)) {
            return;
        }
    }
    if (!DataBankMgr_IsLoaded(Advertise_LogoGroup())) {
        return;
    }
    // From here on the early return above is taken, so the first page is entered and the sprites
    // are set up once per task.
    m_iAssetsReady = 1;
    m_iEndFade = 0;
    EnterCounted(kPages, m_Phase.Phase()); // the update of this frame counts in it
    Advertise_SetupSprite(&m_Prompt, "title", "Wz_Adv_TouchStart", "Adv_TouchStart", 1, kSpritePriority);
    Advertise_SetupSprite(&m_MakerMark, "title", "Wz_Adv_C_Tovi", "Adv_C_tovi", 1, kSpritePriority);
    Advertise_SetupSprite(&m_SpIcon, "title", "Wz_Adv_SP_Icon", "Adv_SP_Icon", 1, kSpritePriority);
    Advertise_PlayClip(&m_Prompt, 0, 1);
    Advertise_PlayClip(&m_MakerMark, 0, 2);
    Advertise_PlayClip(&m_SpIcon, 0, 2);
    // The three sprites are given their clips but start hidden; PromptIdle and PromptActive decide
    // later when the prompt and the icon appear.
    m_Prompt.SetVisible(0);
    m_MakerMark.SetVisible(0);
    m_SpIcon.SetVisible(0);
    PublishView();
}

void CAdvertise::Update()
{
    if (m_iAssetsReady == 0) {
        return;
    }
    if (!Advertise_IsLive()) {
        // Runs ahead of the page rows, so a start accepted in this update is already known to the
        // page step that follows. In the live role this task does not look for a start at all.
        DetectStart();
    }
    CheckScheduledMovie();
    if (m_iStoreLogoReady != 0) {
        m_StoreLogo.UpdateScaled(1.0f);
        m_StoreLogo.Evaluate(0);
    }
    if (m_iStartAccepted != 0) {
        // Added after DetectStart, so the update that accepts the start already counts towards the
        // total.
        m_fSinceStart += FrameTimer_GetFrameDelta();
    }
    // The jump is taken before the start kind is tested, so a request that arrives once a start is
    // under way is used up and dropped instead of waiting.
    if (Advertise_TakeJump() != 0 && m_iStartKind == 0) {
        m_iJumpPending = 1;
    }
    // A page change asked for by a step is carried out here, in the next update, so the old page
    // completes its frame first.
    if (m_bChangeRequest != 0) {
        m_iPrevState = m_Phase.Phase();
        // The old page's children have to go before ChangePage, otherwise the clean-up would also
        // hit screens made for the new page.
        KillChildren();
        ChangePage(m_iNextState);
        // Cleared last, so a request raised during ChangePage would be lost; a page has to ask for
        // its successor from its step.
        m_bChangeRequest = 0;
    }
    RunRows(kPages, [this] { PublishView(); });
}

void CAdvertise::PublishView()
{
    AdvertiseTaskView& v = Advertise_TaskView();
    v.assetsReady = m_iAssetsReady;
    v.startKind = m_iStartKind;
    v.state = m_Phase.Phase();
    v.timeInState = m_Phase.Frames();
}

// The accepted flag is tested too, because the frame count means nothing until StartSequence has
// reset it.
bool CAdvertise::StartIsOld() const { return m_iStartAccepted != 0 && m_fSinceStart >= kStartEndFrames; }

// Pages name the successor they would like, but a pending jump wins over an accepted start, and
// that wins over the successor. The choice is only stored; Update performs the change.
void CAdvertise::EndPage(int32_t successor)
{
    if (m_iJumpPending != 0) {
        SoundMgr_StopAll();
        m_iJumpPending = 0;
        // The start type is read now, not when the jump was requested, so the latest type set
        // before the page ends decides the target.
        m_iNextState = Advertise_PageOfStartType(Advertise_GetStartType());
    } else if (m_iStartAccepted != 0) {
        m_iNextState = ADVSTATE_GAMESTART;
    } else {
        m_iNextState = successor;
    }
    m_bChangeRequest = 1;
}

void CAdvertise::Fade(int32_t mode, float speed)
{
    // Once a start kind is set, page fades are suppressed: they would replace the fade-out of
    // StartSequence, whose completion DetectStart waits for before it asks for the game.
    if (m_iStartKind == 0) {
        ScreenFade_Start(mode, 1, speed);
    }
}

void CAdvertise::PromptIdle(int32_t visible)
{
    Advertise_PlayClip(&m_Prompt, 0, 1);
    m_Prompt.Evaluate(0);
    // A caller's wish to show the prompt is overruled once a start kind is set, so a page entered
    // during a start cannot bring it back.
    m_Prompt.SetVisible(visible != 0 && m_iStartKind == 0 ? 1 : 0);
    Advertise_PlayClip(&m_SpIcon, 0, 2);
    m_SpIcon.SetVisible(visible != 0 && m_iStartKind == 0 && QuizMgr_GetSpGenreCode(0, 0, 0) != 0 ? 1 : 0);
}

void CAdvertise::PromptActive()
{
    const bool special = QuizMgr_GetSpGenreCode(0, 0, 0) != 0;
    // With a special genre code the prompt plays clip 4 and then 5, otherwise 2 and then 3.
    Advertise_PlayClip(&m_Prompt, special ? 4 : 2, special ? 5 : 3);
    m_Prompt.SetVisible(m_iStartKind == 0 ? 1 : 0);
    Advertise_PlayClip(&m_SpIcon, 0, 2);
    m_SpIcon.SetVisible(m_iStartKind == 0 && special ? 1 : 0);
}

void CAdvertise::PromptTimer()
{
    if (m_iPromptShown != 0) {
        return;
    }
    // The page's frames since its entry (or the demo play's start), this one counted.
    if (m_Phase.Frames() + FrameTimer_GetFrameDelta() >= kPromptFrames) {
        m_iPromptShown = 1;
        PromptActive();
    }
}

// ---- the start of a game ----

void CAdvertise::DetectStart()
{
    // Holds back the button sounds and the logo's reaction early in a title page. The start test
    // further down does not look at it.
    const bool titleGate =
        (m_Phase.Phase() == ADVSTATE_TITLE || m_Phase.Phase() == ADVSTATE_TITLE2) && TitleTime() < ADVTITLE_START_GATE;
    if (m_iStartKind == 0 && !titleGate) {
        const bool touch = TouchPanel_IsTrigger() != 0;
        if (touch) {
            Advertise_PlaySe(kAdvButtonSound, 0);
        }
        const bool cabinetSwitch = TouchPanel_IsSwitchTrigger() != 0;
        if (cabinetSwitch) {
            Advertise_PlaySe(kAdvButtonSound, 0);
            Advertise_PlaySe(kAdvSwitchSound, 0);
        }
        // The second track is null unless the logo is alive, so on other pages a touch only makes
        // its sound.
        if ((touch || cabinetSwitch) && m_pLogoTracks[1] != nullptr) {
            Advertise_ReactLogo(m_pLogoTracks[1]);
        }
    }
    const bool closing = CloseTime_GetStatus() > 1 || RebootScheduler_IsRebootExec() != 0;
    // The closing test applies only while no start kind is set, so a start already under way is
    // carried through, whereas the cycle end page blocks every start.
    if (m_Phase.Phase() == ADVSTATE_CYCLEEND || (m_iStartKind == 0 && closing)) {
        if (m_iCardLockRequested != 0) {
            // With the flag cleared no start can be taken until the lock is requested again. The
            // countdown is not refilled here, so if it has already run out, the next pass that
            // gets beyond this block repeats the request.
            m_iCardLockRequested = 0;
            const int32_t ok = IcCardMgr_RequestUnlock();
            DebugLog("CARD UNLOCK RESULT 33 [%s]\n", ok != 0 ? "OK" : "NG");
        }
        return;
    }
    if (m_iFirstAttract == 0 && m_iCardLockRequested == 0) {
        // This is also the delay before a start is possible, since the start test below requires
        // the lock request. It fires below zero, not at zero.
        m_fCardLockCountdown -= FrameTimer_GetFrameDelta();
        if (m_fCardLockCountdown < 0.0f) {
            m_iCardLockRequested = 1;
            IcCardMgr_RequestLock();
        }
    }
    const int32_t init = IcCardMgr_GetInitState();
    // A nonzero init state counts as module state 1 and the module is not asked. Init 0 with
    // module 2 therefore means a card; init 3 never does.
    const int32_t module = init != 0 ? 1 : IcCardMgr_GetModuleState();
    const bool card = init == 0 && module > 1;
    if (m_iStartKind == 0 && m_iCardLockRequested != 0) {
        if (TodaysQuiz_IsAnswered() != 0 && m_iTodaysAlive != 0) {
            // Kind 3 only reserves the start: prompts and page fades are already held back, but
            // m_iStartAccepted stays 0 until the quiz has ended or a card is present.
            m_iStartKind = 3;
            return;
        }
        if (TouchPanel_IsTouching()) {
            m_iStartKind = 2;
        }
        if (card) {
            m_iStartKind = 1; // a card alone starts too, and wins over a touch of the same frame
        }
        if (m_iStartKind == 1 || m_iStartKind == 2) {
            StartSequence();
        }
    }
    if (m_iStartKind == 3 && (TodaysQuiz_IsEnd() != 0 || card)) {
        StartSequence();
        // Leaving kind 3 keeps the sequence from running again in the next update, and kind 4 lets
        // the mode request below go through.
        m_iStartKind = 4;
    }
    if ((m_iStartKind == 1 || m_iStartKind == 2 || m_iStartKind == 4) && ScreenFade_IsDone() != 0 &&
        m_iStartAccepted != 0 && m_iModeRequested == 0) {
        m_iModeRequested = 1; // asked for once: the mode controller replaces the task
        ScrDspMgr_Clear();
        ModeControl_ReqMode(MODE_GAME, 0);
    }
}

void CAdvertise::StartSequence()
{
    PromptIdle(0);
    m_SpIcon.SetVisible(0);
    // Has to come before the sounds below, which it would otherwise cut off.
    SoundMgr_StopAll();
    Lamp_SetEvent(6, 0.2f);
    Advertise_PlaySe(kAdvStartSound, 1);
    // Kind 4 does not get the card sound, even when a card ended the wait, because the kind is
    // still 3 during this call.
    if (m_iStartKind == 1) {
        Advertise_PlaySe(kAdvCardSound, 1);
    }
    m_iStartAccepted = 1;
    m_fSinceStart = 0.0f;
    ScreenFade_StartFromCurrent(SCREENFADE_OUT, 1, 8.0f);
}

void CAdvertise::CheckScheduledMovie()
{
    // These pages are left alone: the title is not interrupted, a scheduled movie does not
    // interrupt itself, and the start and cycle end pages move on by themselves.
    switch (m_Phase.Phase()) {
    case ADVSTATE_START:
    case ADVSTATE_TITLE:
    case ADVSTATE_TITLE2:
    case ADVSTATE_SCHEDULED:
    case ADVSTATE_CYCLEEND: return;
    default: break;
    }
    if (m_iStartAccepted != 0 || m_iScheduledWait != 0) {
        return;
    }
    if (Advertise_ScheduledMovieAt(5) > SOFDEC_MOVIE_DUMMY) {
        // Keeps the request from being repeated in every update while the current page is still on
        // its way to its end.
        m_iScheduledWait = 1;
        // The type goes with the jump: EndPage turns it into the page to open. As Update calls
        // this before it takes jumps, the jump can become pending in the same update.
        Advertise_SetStartType(2);
        Advertise_RequestJump(-10);
    }
}

// ---- the state change ----

// A page of 0 frames ends by its step: once its screen or media has finished and the page's end
// wait (its steps) has run out, or at a jump or an accepted start.
const ScreenPhase<CAdvertise> CAdvertise::kPages[] = {
    {ADVSTATE_START, "start", 0.0f, ADVSTATE_START, &CAdvertise::StepStart, &CAdvertise::EnterStart},
    {ADVSTATE_TITLE, "title", 0.0f, ADVSTATE_TITLE, &CAdvertise::StepTitle, &CAdvertise::EnterTitlePage},
    {ADVSTATE_TITLE2, "title2", 0.0f, ADVSTATE_TITLE2, &CAdvertise::StepTitle, &CAdvertise::EnterTitlePage},
    {ADVSTATE_MOVIE, "movie", 0.0f, ADVSTATE_MOVIE, &CAdvertise::StepMovie, &CAdvertise::EnterMovie},
    {ADVSTATE_SCHEDULED, "scheduled", 0.0f, ADVSTATE_SCHEDULED, &CAdvertise::StepScheduled,
     &CAdvertise::EnterScheduled},
    {ADVSTATE_DEMO1, "demo1", AtFrames(kAdvDemoGiveUpFrames), ADVSTATE_DEMO1, &CAdvertise::StepDemo,
     &CAdvertise::EnterDemo},
    {ADVSTATE_DEMO2, "demo2", AtFrames(kAdvDemoGiveUpFrames), ADVSTATE_DEMO2, &CAdvertise::StepDemo,
     &CAdvertise::EnterDemo},
    {ADVSTATE_DEMO3, "demo3", AtFrames(kAdvDemoGiveUpFrames), ADVSTATE_DEMO3, &CAdvertise::StepDemo,
     &CAdvertise::EnterDemo},
    {ADVSTATE_LOGO, "logo", kAdvLogoPageFrames, ADVSTATE_LOGO, &CAdvertise::StepLogo, &CAdvertise::EnterLogo},
    {ADVSTATE_NATIONAL, "national", 0.0f, ADVSTATE_NATIONAL, &CAdvertise::StepRanking, &CAdvertise::EnterRankingPage},
    {ADVSTATE_RANKDSP, "rankdsp", 0.0f, ADVSTATE_RANKDSP, &CAdvertise::StepRanking, &CAdvertise::EnterRankingPage},
    {ADVSTATE_GENRERANK, "genrerank", 0.0f, ADVSTATE_GENRERANK, &CAdvertise::StepRanking,
     &CAdvertise::EnterRankingPage},
    {ADVSTATE_EVENTRANK, "eventrank", 0.0f, ADVSTATE_EVENTRANK, &CAdvertise::StepRanking,
     &CAdvertise::EnterRankingPage},
    {ADVSTATE_STORE4, "store4", 0.0f, ADVSTATE_STORE4, &CAdvertise::StepRanking, &CAdvertise::EnterRankingPage},
    {ADVSTATE_STORE3, "store3", 0.0f, ADVSTATE_STORE3, &CAdvertise::StepRanking, &CAdvertise::EnterRankingPage},
    {ADVSTATE_TODAYSQUIZ, "todaysquiz", 0.0f, ADVSTATE_TODAYSQUIZ, &CAdvertise::StepTodaysQuiz,
     &CAdvertise::EnterTodaysQuiz},
    {ADVSTATE_ADICON1, "adicon1", 0.0f, ADVSTATE_ADICON1, &CAdvertise::StepAdIcon, &CAdvertise::EnterAdIconPage},
    {ADVSTATE_ADICON2, "adicon2", 0.0f, ADVSTATE_ADICON2, &CAdvertise::StepAdIcon, &CAdvertise::EnterAdIconPage},
    {ADVSTATE_GAMESTART, "gamestart", 0.0f, ADVSTATE_GAMESTART, nullptr},                // waits for the game
    {ADVSTATE_CYCLEEND, "cycleend", 0.0f, ADVSTATE_CYCLEEND, &CAdvertise::StepCycleEnd}, // the cycle again
};

void CAdvertise::ChangePage(int32_t state)
{
    // Reset before the new page is entered, so that the end wait of the previous page does not
    // carry over.
    m_iEndFade = 0;
    ChangePhase(kPages, state);
}

void CAdvertise::EnterStart() { m_iPromptShown = 0; }

void CAdvertise::StepStart()
{
    // Lasts a single step: the page of the current start type follows in the next update.
    m_iNextState = Advertise_PageOfStartType(Advertise_GetStartType());
    m_bChangeRequest = 1;
}

void CAdvertise::StepCycleEnd()
{
    // Does not go through EndPage, so a pending jump stays pending and is acted on by a later
    // page's end.
    m_iNextState = ADVSTATE_TITLE;
    m_bChangeRequest = 1;
}

// ---- drawing ----

void CAdvertise::Draw()
{
    if (m_iAssetsReady == 0 || CloseTime_GetStatus() > 1) {
        return;
    }
    if (m_Phase.Phase() == ADVSTATE_TITLE || m_Phase.Phase() == ADVSTATE_TITLE2) {
        DrawTitle();
    }
    // Kept so that the layer the caller had selected can be put back at the end.
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(64);
    jbMatrix unit;
    jbIdentityMatrix(&unit);
    if (!Advertise_IsLive()) {
        // The prompt's animation advances here, not in Update, so it stands still while this
        // function returns early and in the live role.
        m_Prompt.UpdateScaled(1.0f);
        m_Prompt.Evaluate(0);
        // Replaces the priority given at setup on every draw, so changing kSpritePriority has no
        // effect on the prompt or the icon.
        m_Prompt.SetPriority(1998);
        jbMatrix moved;
        const jbVector up = {0.0f, -6.0f, 0.0f};
        jbTranslateMatrix(&moved, &unit, &up);
        if (m_Prompt.IsVisible()) {
            m_Prompt.Draw(&moved);
        }
    }
    // Keeps the icon and the store event off the screen for the first part of a title page, unless
    // m_iTitleDone ends that wait sooner.
    const bool titleEarly = (m_Phase.Phase() == ADVSTATE_TITLE || m_Phase.Phase() == ADVSTATE_TITLE2) &&
                            TitleTime() < ADVTITLE_START_GATE && m_iTitleDone == 0;
    m_SpIcon.UpdateScaled(1.0f);
    m_SpIcon.Evaluate(0);
    m_SpIcon.SetPriority(2000);
    if (!titleEarly && m_SpIcon.IsVisible()) {
        jbMatrix m = unit;
        if (Advertise_IsLive()) {
            // The live role draws at five eighths of the size: a length of 1024 becomes 640 and
            // 768 becomes 480.
            jbScaleMatrix(&m, &unit, 0.625f, 0.625f, 1.0f);
        }
        m_SpIcon.Draw(&m);
    }
    if (LocalEventCtrl_GetActiveEvent() != 0 && !titleEarly) {
        DrawStoreEvent();
    } else {
        // Hiding the logo and zeroing the code also prepares the next appearance: DrawStoreEvent
        // then restarts the logo from its first clip and makes the texture anew.
        m_StoreLogo.SetVisible(0);
        m_iCodeShown = 0;
        Advertise_ReleaseCodeTexture(&m_pCodeTexture);
    }
    // Does not depend on the store logo, so the texture made in the constructor can be shown while
    // the adv group is still loading.
    if (m_pCodeTexture != nullptr) {
        Advertise_DrawCodeBox(m_pCodeTexture, Advertise_IsLive());
    }
    DrawLayer_Select(old);
}

void CAdvertise::DrawStoreEvent()
{
    // The adv group is not among kReadyGroups, so the pages may run before it is in; the setup is
    // tried again on each draw until it succeeds.
    if (m_iStoreLogoReady == 0 && DataBankMgr_IsLoaded("adv")) {
        m_iStoreLogoReady = Advertise_SetupSprite(&m_StoreLogo, "adv", "Wzv2_Adv_StoreEvent_Logo",
                                                  "Wzv2_Adv_StoreEvent_Logo", 1, kSpritePriority);
        m_StoreLogo.SetVisible(0);
    }
    if (m_iStoreLogoReady == 0) {
        return;
    }
    // Being hidden is the sign for a fresh start: clip 0 plays once, then clip 2 loops. While the
    // logo stays visible this block is skipped, or the animation would restart on every draw.
    if (!m_StoreLogo.IsVisible()) {
        m_StoreLogo.SetVisible(1);
        Advertise_PlayClip(&m_StoreLogo, 0, 2);
        m_StoreLogo.SetLoop(0);
        m_StoreLogo.SetNextClipLoop(1);
        m_StoreLogo.SetPriority(kSpritePriority);
    }
    const int32_t code = LocalEventCtrl_GetEventNo() * 100 + LocalEventCtrl_GetStoreEventNo();
    // The texture is remade only when the code changes or none exists, not on every draw.
    if (code != m_iCodeShown || m_pCodeTexture == nullptr) {
        m_iCodeShown = code;
        Advertise_MakeCodeTexture(&m_pCodeTexture, code);
    }
    jbMatrix m;
    jbIdentityMatrix(&m);
    if (Advertise_IsLive()) {
        jbMatrix unit = m;
        jbScaleMatrix(&m, &unit, 0.625f, 0.625f, 1.0f);
    }
    m_StoreLogo.Draw(&m);
}

void CAdvertise::Draw2()
{
    if (m_Phase.Phase() != ADVSTATE_LOGO) {
        return;
    }
    for (int32_t i = 0; i < 4; ++i) {
        if (m_pLogoTracks[i] != nullptr) {
            // The first track goes to its own layer, 58, and the other three share 61. The light
            // set chosen for the step is put back to 0 straight after it, so it does not affect
            // what else is drawn on that layer.
            const int32_t layer = i == 0 ? 58 : 61;
            DrawLayer_Select(layer);
            LightSet_Apply(layer, 4);
            m_pLogoTracks[i]->Step();
            LightSet_Apply(layer, 0);
        }
    }
}
