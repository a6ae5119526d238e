// cardmode.cpp -- the IC-card mode's frame cycle: the count-down and credit watch, the two
// dispatchers over the session's states, the mode monitor and panel buttons every state shares,
// the property class of a card, and the module's free functions
//
// [SECTION] construction and set-up  [SECTION] frame cycle
// [SECTION] dispatchers  [SECTION] screen operations  [SECTION] card property
// [SECTION] draw  [SECTION] free functions
#include "screens/card/cardmode.h"

#include <cstdio>
#include <cstring>

#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/dialog/dialogwindow.h"
#include "app/frametimer.h"
#include "app/misc/draw.h"
#include "app/services/credit.h"
#include "app/services/reboot.h"
#include "devices/iccardmgr.h"
#include "devices/touchpanel.h"
#include "displays/ingame/guide.h"
#include "displays/ingame/guidemgr.h"
#include "displays/plates/teamicon.h"
#include "displays/widgets/generalbar.h"
#include "framework/file/vqfile.h"
#include "framework/prop/pnstring.h"
#include "game/game.h"
#include "graphics/hytexture.h"
#include "graphicscore/jbmatrix.h"
#include "render/layers/drawlayer.h"
#include "render/text/fontprint.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "system/netmgr.h"

namespace {

constexpr char kBank[] = "v2_select";
constexpr int32_t kLayout = 122;
constexpr char kTouchGroup[] = "cardmode/cardmode";
constexpr char kTouchArea[] = "cardmode";
constexpr char kNewPlayer[] = "新規プレイヤー";
constexpr int32_t kLayer = 61;
constexpr float kMonitorHeld = 63.0f;
// The plate stands on the monitor's element 21; its name at its element 12, a team's name at 56,
// its emblem and frame at 55.
constexpr int32_t kPlateElement = 21, kPlateNameElement = 12, kPlateTeamElement = 56, kPlateEmblemElement = 55;
constexpr int32_t kPlateTextPriority = 4810, kEmblemPriority = 4806, kFramePriority = 4808;

int32_t g_bCardModeStarted = 0;

void PlaySe(const char* path, int32_t row, int32_t column)
{
    SoundMgr_PlayPort(SoundMgr_GetPortSe(), path, row, column, 512.0f, 0);
}

void BarCommand(int32_t part, int32_t command, int32_t value)
{
    const GeneralBarParam p{value};
    GeneralBar_SendCommand(part, command, &p);
}

// Credits still missing for a play (kind 0).
int32_t CreditsMissing() { return Credit_GetPlayCost(0) - Credit_GetCredits(0); }

} // namespace

char g_szReissueCode[32] = {};

// ---- [SECTION] construction and set-up

CCardMode::CCardMode(PnTask* parent) : CScreenTask(parent)
{
    TouchArea_Init(&m_Touch);
    strcpy(m_szName, kNewPlayer);
    Game_AddRefAssetGroup(0);
    TouchArea_SetGroup(&m_Touch, kTouchGroup);
}

CCardMode::~CCardMode()
{
    BarCommand(1, GENERALBAR_CHANGE, -1);
    BarCommand(2, GENERALBAR_CHANGE, -1);
    delete m_pEmblemTex;
    delete m_pFlameTex;
    delete m_pEmblemFile;
    delete m_pFlameFile;
    CloseDialog();
    delete m_pRegisterWindow;
    TouchArea_Destroy(&m_Touch);
    Game_ReleaseAssetGroup(0);
}

// Until the bank is in, the screen only waits. A bank the index does not hold is never loaded: the
// screen then runs without its pictures (the states and texts are the same).
void CCardMode::Phase1Pre()
{
    if (m_bReady != 0 || (DataBankMgr_IsLoaded(kBank) == 0 && DataBankMgr_FindBank(kBank) >= 0)) {
        return;
    }
    m_bReady = 1;
    m_iWarnEnable = 1;
    m_fCount = m_fCountShown = CARDMODE_COUNT_FRAMES;
    m_iCreditNeedSeen = -1;
    m_iCreditNeed = CreditsMissing();
    ChangePhase(kStates, CM_START);
    const int32_t lock = IcCardMgr_RequestLock();
    DebugLog("CARD LOCK RESULT_id [%s]", lock != 0 ? "OK" : "NG");
    m_iRwInit = IcCardMgr_GetInitState();
    if (m_iRwInit == 0) {
        m_iRwState = IcCardMgr_GetModuleState();
    }
    m_Sprites.Create(kLayout);
    // The rest poses: the monitor's pages of a card user, the buttons' prices; then all hidden.
    ShowMonitor(CMM_NOTICE);
    ShowMonitor(CMM_START);
    ShowCoinPanel(0);
    ShowMonitor(CMM_CARD);
    m_iCreditNeedSeen = m_iCreditNeed;
    m_bCreditChanged = 0;
    m_iCardRest = 0;
    for (int32_t n : {CMS_GUEST, CMS_CARD}) {
        ShowPrice(n);
    }
    for (int32_t n = 0; n < CMS_SPRITES; ++n) {
        if (CSprite* s = m_Sprites.GetSprite(n)) {
            s->SetVisible(0);
        }
        m_aPhase[n] = n == CMS_CREDIT ? CMP_UNSET : CMP_HIDDEN;
    }
    m_iMonitor = CMM_OFF;
    const bool card = m_iRwInit == 0 && m_iRwState != 0 && m_iRwState != 1;
    if (!card) {
        ComeUpButton(CMS_GUEST);
        GuideMgr_FadeIn(5);
        // The card button plays its opening alone: the start panel takes touches once it has ended.
        if (CSprite* card = m_Sprites.GetSprite(CMS_CARD)) {
            card->SetVisible(1);
            card->SetSpeed(1.0f);
            card->ClearNextClip();
            card->SetClip(0);
            card->SetFrame(0.0f);
            card->SetLoop(0);
        }
        m_aPhase[CMS_CARD] = CMP_OPENING;
        ComeUpButton(CMS_PASSWORD);
        ComeUpButton(CMS_RENEW);
        ComeUpButton(CMS_REISSUE);
        ShowMonitor(CMM_START);
        if (RebootScheduler_IsCountdown()) {
            m_iMainteKind = 2;
            OpenDialog(1, 31);
        } else if (RebootScheduler_IsMainteTime()) {
            m_iMainteKind = 1;
            OpenDialog(1, 28, SysDialog_FormatAmPm());
        }
    } else {
        SetState(CM_CHECK_MAINTE);
        m_bCounting = 0;
        m_fCount = CARDMODE_COUNT_FRAMES;
    }
    BarCommand(1, GENERALBAR_OPEN, 101);
    BarCommand(2, GENERALBAR_OPEN, int32_t(m_fCount / 60.0f));
    m_bClosing = m_bDischarged = m_iFadeKind = 0;
    m_iTvMode = 0;
}

// ---- [SECTION] frame cycle

// The mobile property of the card's player: with a team, its name, emblem and frame for the plate.
void CCardMode::UpdateTeam()
{
    if (m_bMobilePropRun == 0) {
        return;
    }
    m_MobileProp.Update();
    if (m_MobileProp.GetResult() == 0) {
        return;
    }
    m_bMobilePropRun = 0;
    const SCUSTOMIZEDATA& c = m_PlayerData.m_ICCardData.m_PlayerStatus.Customize;
    if (m_MobileProp.GetResult() != 1 || c.TeamId == 0) {
        return; // the plate shows no team
    }
    CardMode_TeamName(c.TeamName, int32_t(sizeof c.TeamName), m_szTeamName);
    m_iEmblemId = CardMode_EmblemId(c.TeamEmblem);
    m_iFlameId = c.EmblemFrame < 11 ? c.EmblemFrame : -1;
    if (m_iFlameId >= 0 && m_iEmblemId >= 0) {
        m_bTeam = 1;
        // An emblem or a frame numbered 0 has no picture.
        m_bEmblemLoading = m_iEmblemId >= 1 ? 1 : 0;
        m_bFlameLoading = m_iFlameId >= 1 ? 1 : 0;
        UpdateTeamPictures();
    }
}

// The two reads of the team's pictures: a picture that cannot be read is left out.
void CCardMode::UpdateTeamPictures()
{
    char name[64];
    if (m_bEmblemLoading != 0) {
        snprintf(name, sizeof name, "Emblem_dds/TeamEmblem_%03d.dds", int(m_iEmblemId));
        m_bEmblemLoading = TeamPicture_Read(name, &m_pEmblemFile, &m_pEmblemTex) == 0 ? 1 : 0;
    }
    if (m_bFlameLoading != 0) {
        snprintf(name, sizeof name, "Flame_dds/TeamEmblem_Flame_%02d.dds", int(m_iFlameId));
        m_bFlameLoading = TeamPicture_Read(name, &m_pFlameFile, &m_pFlameTex) == 0 ? 1 : 0;
    }
}

void CCardMode::Update()
{
    if (m_bReady == 0) {
        return;
    }
    m_fSeWait = m_fSeWait > FrameTimer_GetFrameDelta() ? m_fSeWait - FrameTimer_GetFrameDelta() : 0.0f;
    UpdateTeam();
    if (m_bTeam != 0) {
        UpdateTeamPictures();
    }
    m_bDialogDone = m_pDialog != nullptr && SysDialog_Update(m_pDialog) != 0 ? 1 : 0;
    UpdateCount();
    m_iRwInit = IcCardMgr_GetInitState();
    if (m_iRwInit == 0) {
        m_iRwState = IcCardMgr_GetModuleState();
    }
    if (m_bChange != 0) {
        KillChildren();
        ChangePhase(kStates, m_iNextState);
        m_bChange = 0;
    }
    RunRows(kStates);
    if (m_pRegisterWindow != nullptr) {
        m_pRegisterWindow->Update();
    }
    UpdateMonitor();
    m_Sprites.UpdateScaled(1.0f);
    m_Sprites.Evaluate();
    CSprite* monitor = m_Sprites.GetSprite(CMS_MONITOR);
    if (monitor != nullptr && monitor->IsVisible() && m_aPhase[CMS_MONITOR] == CMP_CLOSING &&
        monitor->GetFrame() > kMonitorHeld) {
        monitor->SetFrame(kMonitorHeld);
        monitor->Evaluate(0);
        monitor->SetSpeed(0.0f);
    }
    if (m_bClosing != 0) {
        return;
    }
    if (m_fCount != m_fCountShown) {
        BarCommand(2, GENERALBAR_CHANGE, int32_t(m_fCount / 60.0f));
        m_fCountShown = m_fCount;
    }
}

// The count-down with its ticks of the last ten seconds and its warning, and the credit watch.
void CCardMode::UpdateCount()
{
    if (m_bCounting == 0 || m_fCount <= 0.0f) {
        return;
    }
    const float old = m_fCount;
    m_fCount -= FrameTimer_GetFrameDelta();
    for (int32_t s = 10; s >= 0; --s) {
        const float at = float(s * 60);
        if (m_fCount <= at && at < old) {
            if (s >= 4) {
                PlaySe("se/count_down1.adx", 2, 388);
            } else {
                PlaySe("se/count_down2.adx", 2, 389);
            }
        }
    }
    if (m_fCount <= CARDMODE_WARN_FRAMES && m_iWarnEnable != 0 && m_bWarned == 0) {
        m_bWarned = 1;
        GuideMgr_SetWarnTimer(2.0f, 1);
    }
    if (m_fCount <= 0.0f) {
        m_fCount = 0.0f;
        if (State() == CM_START) {
            const int32_t unlock = IcCardMgr_RequestUnlock();
            DebugLog("CARD UNLOCK_START RESULT [%s]", unlock != 0 ? "OK" : "NG");
        }
        SetState(CM_TIMEOUT);
        return;
    }
    const int32_t need = CreditsMissing();
    const bool changed = need != m_iCreditNeed || Credit_HasCoinChanged() != 0;
    m_iCreditNeed = need;
    if (!changed) {
        return;
    }
    const int32_t enough = Credit_IsEnough(0, 0);
    if (enough == 2) {
        return;
    }
    if (enough == 1 && m_iCoinState == 1 && m_iChoice >= 0 && m_bCoinPanelSet == 0) {
        m_bCoinPanelSet = 1;
        m_iCoinState = 3;
        ShowMonitor(m_iChoice == 0 ? CMM_CREDIT_SOME_NEW : CMM_CREDIT_SOME);
        m_iCoinState = 1;
    }
    m_fCount = CARDMODE_COUNT_FRAMES;
    if (m_iCreditNeed > 0 && m_iCreditNeedSeen != m_iCreditNeed) {
        m_bCreditChanged = 1;
    }
}

// ---- [SECTION] dispatchers

// The states' rows, in the order of their numbers. A state's frames are the phase's clock its step
// reads (0 in the frame the state is entered): the waits that counted their own timer up each frame
// before they tested it ("more than 96") hold one frame less on it (95); those that read the frames
// since the entry (SETTING1, USERINFOGET, HIMO4PRE: more than 60) the same number. A state whose
// step branches keeps its own number as its phase after. The states timed out by the count-down
// (START, TRANSBUTTON_POL, TRANSFER_PRE, TRANSFER, TRANSFER2, USECARDDECIDE1, PASSWORD_PRE) hold 0
// frames: the count-down is its own clock (UpdateCount), shown on the bar, refilled by a coin,
// stopped by a choice; the waits that begin with an event (EXIT's close) are steps of their own.
// Every other state of 0 frames waits for an event, not for frames: the message box closed, the
// card reader's answer (a read, a kind write, a lock), the server's answer, a touch, or a step done
// in the state's first frame (the request's change in the frame after).
constexpr float kClosedWait = CARDMODE_CLOSE_FRAMES - 1.0f; // the monitor's close, then on
constexpr float kExitWait = CARDMODE_EXIT_FRAMES - 1.0f;    // EXIT2's fade, then the attract mode
constexpr float kAnswerWait = 60.0f;                        // a server's answer is not taken before

using CardRow = ScreenPhase<CCardMode>;
using M = CCardMode;
const ScreenPhase<CCardMode> CCardMode::kStates[] = {
    {CM_START, "START", 0.0f, CM_START, &M::UpdateStart, &M::EnterStart},
    {CM_TRANSBUTTON_POL, "TRANSBUTTON_POL", 0.0f, CM_TRANSBUTTON_POL, &M::UpdateTransButton, &M::EnterTransButton},
    {CM_EXIT, "EXIT", 0.0f, CM_EXIT2, &M::UpdateExit, &M::EnterExit},
    {CM_EXIT2, "EXIT2", kExitWait, CM_EXIT2, &M::UpdateExit2, &M::EnterExit2},
    {CM_CHECK_MAINTE, "CHECK_MAINTE", 0.0f, CM_CHECK_MAINTE, &M::UpdateCheckMainte},
    {CM_DSP_MAINTE, "DSP_MAINTE", 0.0f, CM_CARDCHECKPRE, &M::UpdateDialogThenNext, &M::EnterDspMainte},
    {CM_DSP_LIVEREBOOT, "DSP_LIVEREBOOT", 0.0f, CM_CARDCHECKPRE, &M::UpdateDialogThenNext, &M::OpenStateMessage},
    {CM_CARDCHECKPRE, "CARDCHECKPRE", 0.0f, CM_CARDCHECK, &M::NextState, &M::EnterCardCheckPre},
    {CM_CARDCHECK, "CARDCHECK", 0.0f, CM_CARDCHECK, &M::UpdateCardCheck, &M::EnterCardCheck},
    {CM_CARDCHECK5, "CARDCHECK5", 0.0f, CM_CARDCHECK10, &M::UpdateCardCheck5, &M::EnterCardCheck5},
    {CM_CARDCHECK10, "CARDCHECK10", 0.0f, CM_CARDCHECK10, &M::UpdateCardCheck10, &M::EnterCardCheck10},
    {CM_CARDCHECK15, "CARDCHECK15", 0.0f, CM_CARDCHECK20, &M::UpdateCardCheck15, &M::EnterKindWrite},
    {CM_CARDCHECK20, "CARDCHECK20", 0.0f, CM_CARDCHECK20, &M::UpdateCardCheck20, &M::EnterCardCheck20},
    {CM_CARDCHECK30, "CARDCHECK30", 0.0f, CM_CARDCHECK30, &M::UpdateCardCheck30, &M::EnterCardCheck30},
    {CM_EVENTCARD, "EVENTCARD", 0.0f, CM_DISCHARGE_EVENT, &M::UpdateEventCard, &M::EnterEventCard},
    {CM_DISCHARGE_TWOCARD, "DISCHARGE_TWOCARD", 0.0f, CM_EXIT, &M::UpdateDialogThenNext, &M::EnterDischarge},
    {CM_DISCHARGE_EVENT, "DISCHARGE_EVENT", 0.0f, CM_EXIT, &M::UpdateDialogThenNext, &M::EnterDischarge},
    {CM_DISCHARGE_DATABROKEN, "DISCHARGE_DATABROKEN", 0.0f, CM_EXIT, &M::UpdateDialogThenNext, &M::EnterDischarge},
    {CM_DISCHARGE_TRANSFERED, "DISCHARGE_TRANSFERED", 0.0f, CM_EXIT, &M::UpdateDialogThenNext, &M::EnterDischarge},
    {CM_DISCHARGE_TRANSFEREDMOBILE, "DISCHARGE_TRANSFEREDMOBILE", 0.0f, CM_EXIT, &M::UpdateDialogThenNext,
     &M::EnterDischarge},
    {CM_DISCHARGE_TRANSFEREDEVENT, "DISCHARGE_TRANSFEREDEVENT", 0.0f, CM_EXIT, &M::UpdateDialogThenNext,
     &M::EnterDischarge},
    {CM_DISCHARGE_UNJUST, "DISCHARGE_UNJUST", 0.0f, CM_EXIT, &M::UpdateDialogThenNext, &M::EnterDischarge},
    {CM_DISCHARGE_USED, "DISCHARGE_USED", 0.0f, CM_EXIT, &M::UpdateDialogThenNext, &M::EnterDischarge},
    {CM_DISCHARGE_CARDVERERR, "DISCHARGE_CARDVERERR", 0.0f, CM_EXIT, &M::UpdateDialogThenNext, &M::EnterDischarge},
    {CM_DISCHARGE_VER1TRANSERR, "DISCHARGE_VER1TRANSERR", 0.0f, CM_EXIT, &M::UpdateDialogThenNext, &M::EnterDischarge},
    {CM_TRANSFER_PRE, "TRANSFER_PRE", 0.0f, CM_TRANSFER_PRE, &M::UpdateTransferPre, &M::EnterTransferPre},
    {CM_TRANSFER_PRE5, "TRANSFER_PRE5", 0.0f, CM_TRANSFER_PRE10, &M::UpdateTransferPre5, &M::EnterKindWrite},
    {CM_TRANSFER_PRE10, "TRANSFER_PRE10", 0.0f, CM_TRANSFER_PRE10, &M::UpdateTransferPre10, &M::EnterTransferPre10},
    {CM_TRANSFER_PRE15, "TRANSFER_PRE15", 0.0f, CM_TRANSFER_PRE20, &M::UpdateTransferPre15, &M::EnterKindWrite},
    {CM_TRANSFER_PRE20, "TRANSFER_PRE20", 0.0f, CM_TRANSFER_PRE20, &M::UpdateTransferPre20, &M::EnterTransferPre20},
    {CM_TRANSFER, "TRANSFER", 0.0f, CM_TRANSFER, &M::UpdateTransferAsk, &M::EnterTransferAsk},
    {CM_TRANSFER2, "TRANSFER2", 0.0f, CM_TRANSFER2, &M::UpdateTransferAsk2, &M::EnterTransferAsk},
    {CM_TRANSFER3, "TRANSFER3", 0.0f, CM_TRANSFER3, &M::UpdateTransferWrite, &M::EnterTransfer3},
    {CM_TRANSFER3_2, "TRANSFER3_2", 0.0f, CM_TRANSFER3_2, &M::UpdateTransferMark, &M::EnterTransferWrite},
    {CM_TRANSFER3_3, "TRANSFER3_3", 0.0f, CM_TRANSFER3_3, &M::UpdateTransfer3_3, &M::EnterTransfer3_3},
    {CM_TRANSFER3_4, "TRANSFER3_4", 0.0f, CM_TRANSFER3_44, &M::UpdateTransferRestore, &M::EnterTransferWrite},
    {CM_TRANSFER3_44, "TRANSFER3_44", 0.0f, CM_TRANSFER4, &M::UpdateTransferWrite, &M::EnterTransferWrite},
    {CM_TRANSFER3_5, "TRANSFER3_5", 0.0f, CM_TRANSFER3_5, &M::UpdateTransferWrite, &M::EnterTransferWrite},
    {CM_TRANSFER4, "TRANSFER4", 0.0f, CM_EXIT2, &M::UpdateDialogThenNext, &M::EnterTransfer4},
    {CM_TRANSFER5_0, "TRANSFER5_0", 0.0f, CM_TRANSFER5_1, &M::NextState, &M::EnterTransfer5_0},
    {CM_TRANSFER5_1, "TRANSFER5_1", 0.0f, CM_TRANSFER5_5, &M::UpdateTransfer5_1, &M::EnterTransfer5_1},
    {CM_TRANSFER5_5, "TRANSFER5_5", 0.0f, CM_TRANSFER5_7, &M::UpdateTransfer5_5},
    {CM_TRANSFER5_7, "TRANSFER5_7", 0.0f, CM_TRANSFER5_10, &M::UpdateTransfer5_7, &M::EnterTransfer5_7},
    {CM_TRANSFER5_10, "TRANSFER5_10", 0.0f, CM_EXIT, &M::UpdateDialogThenNext, &M::EnterTransfer5_10},
    {CM_RESETTRIAL, "RESETTRIAL", 0.0f, CM_RESETTRIAL, &M::UpdateResetTrial, &M::EnterResetTrial},
    {CM_TIMEOUT, "TIMEOUT", 0.0f, CM_EXIT2, &M::UpdateExit, &M::EnterTimeout},
    {CM_ILLEGAL, "ILLEGAL", 0.0f, CM_EXIT2, &M::UpdateDialogThenNext, &M::OpenStateMessage},
    {CM_SETTING1, "SETTING1", kAnswerWait, CM_SETTING1, &M::UpdateSetting1, &M::EnterSetting1},
    {CM_USECARDDECIDE1, "USECARDDECIDE1", 0.0f, CM_USECARDDECIDE1, &M::UpdateDecide, &M::EnterDecide},
    {CM_USERINFOGET, "USERINFOGET", kAnswerWait, CM_USERINFOGET, &M::UpdateUserInfoGet, &M::EnterUserInfoGet},
    {CM_PLDATASET, "PLDATASET", 0.0f, CM_PLDATASET, &M::UpdatePlDataSet},
    {CM_MOBILECHECK_NOTICE, "MOBILECHECK_NOTICE", 0.0f, CM_MOBILECHECK_NOTICE, &M::UpdateQuestion,
     &M::EnterMobileNotice},
    {CM_MOBILECHECK_NOTICE_HIMO, "MOBILECHECK_NOTICE_HIMO", 0.0f, CM_MOBILECHECK_NOTICE_HIMO, &M::UpdateQuestion,
     &M::EnterHimo},
    {CM_MOBILECHECK_NOTICE_HIMO2, "MOBILECHECK_NOTICE_HIMO2", 0.0f, CM_MOBILECHECK_NOTICE_HIMO2, &M::UpdateQuestion,
     &M::EnterHimo2},
    {CM_MOBILECHECK_NOTICE_HIMO3, "MOBILECHECK_NOTICE_HIMO3", 0.0f, CM_MOBILECHECK_NOTICE_HIMO3, &M::UpdateMobileLink,
     &M::EnterMobileLink},
    {CM_MOBILECHECK_NOTICE_HIMO3_1, "MOBILECHECK_NOTICE_HIMO3_1", 0.0f, CM_EXIT, &M::UpdateDialogThenNext,
     &M::EnterNoticeMessage},
    {CM_MOBILECHECK_NOTICE_HIMO3_2, "MOBILECHECK_NOTICE_HIMO3_2", 0.0f, CM_EXIT, &M::UpdateDialogThenNext,
     &M::EnterNoticeMessage},
    {CM_MOBILECHECK_NOTICE_HIMO4PRE, "MOBILECHECK_NOTICE_HIMO4PRE", kAnswerWait, CM_MOBILECHECK_NOTICE_HIMO4PRE,
     &M::UpdateHimo4Pre, &M::EnterHimo4Pre},
    {CM_MOBILECHECK_NOTICE_HIMO4, "MOBILECHECK_NOTICE_HIMO4", 0.0f, CM_MOBILECHECK_NOTICE_HIMO4, &M::UpdateMobileLink,
     &M::EnterMobileLink},
    {CM_MOBILECHECK_NOTICE_HIMO4_1, "MOBILECHECK_NOTICE_HIMO4_1", 0.0f, CM_EXIT, &M::UpdateDialogThenNext,
     &M::EnterNoticeMessage},
    {CM_MOBILECHECK_NOTICE_HIMO4_2, "MOBILECHECK_NOTICE_HIMO4_2", 0.0f, CM_EXIT, &M::UpdateDialogThenNext,
     &M::EnterNoticeMessage},
    {CM_MOBILECHECK_NOTICE_RE0, "MOBILECHECK_NOTICE_RE0", 0.0f, CM_USECARDDECIDE1, &M::UpdateRe0, &M::BeginNotice},
    {CM_MOBILECHECK_NOTICE_RE0_WARNING, "MOBILECHECK_NOTICE_RE0_WARNING", 0.0f, CM_MOBILECHECK_NOTICE_RE0,
     &M::UpdateDialogThenNext, &M::EnterNoticeMessage},
    {CM_MOBILECHECK_NOTICE_RE1, "MOBILECHECK_NOTICE_RE1", 0.0f, CM_EXIT, &M::UpdateReMark, &M::EnterReMark},
    {CM_MOBILECHECK_NOTICE_RE2, "MOBILECHECK_NOTICE_RE2", 0.0f, CM_EXIT, &M::UpdateReMark, &M::EnterReMark},
    {CM_MOBILECHECK_NOTICE_RE3, "MOBILECHECK_NOTICE_RE3", 0.0f, CM_MOBILECHECK_NOTICE_RE3, &M::UpdateRe3, &M::EnterRe3},
    {CM_MOBILECHECK_NOTICE_RE4, "MOBILECHECK_NOTICE_RE4", 0.0f, CM_EXIT, &M::UpdateReMark, &M::EnterReMark},
    {CM_MOBILECHECK_NOTICE_USEDCARD, "MOBILECHECK_NOTICE_USEDCARD", 0.0f, CM_PLDATASET, &M::UpdateMobileLink,
     &M::EnterMobileLink},
    {CM_MOBILECHECK, "MOBILECHECK", 0.0f, CM_MOBILECHECK, &M::UpdateMobileCheck},
    {CM_EVENTWARNING, "EVENTWARNING", 0.0f, CM_EVENTWARNING, &M::UpdateEventWarning, &M::EnterEventWarning},
    {CM_PASSWORD_PRE, "PASSWORD_PRE", 0.0f, CM_PASSWORD_PRE, &M::UpdatePasswordPre, &M::EnterPasswordPre},
    {CM_PASSWORD_EXEC, "PASSWORD_EXEC", kClosedWait, CM_PASSWORD_EXEC, &M::UpdatePasswordExec, &M::EnterPasswordExec},
    {CM_PASSWORD_ERROR, "PASSWORD_ERROR", 0.0f, CM_EXIT, &M::UpdateDialogThenNext, &M::EnterPasswordError},
    {CM_TWOCARDCHECK_NG, "TWOCARDCHECK_NG", 0.0f, CM_EXIT, &M::UpdateDialogThenNext, &M::EnterDischarge},
    {CM_NAMEERR, "NAMEERR", 0.0f, CM_NAMEERR, &M::UpdateExit, &M::EnterNameErr},
    {CM_VER1CONV, "VER1CONV", 0.0f, CM_VER1CONV, &M::UpdateConvAsk, &M::EnterConvAsk},
    {CM_VER1CONV_10, "VER1CONV_10", 0.0f, CM_VER1CONV_10, &M::UpdateConvAsk2, &M::EnterConvAsk2},
    {CM_VER1CONV_15, "VER1CONV_15", 0.0f, CM_VER1CONV_15, &M::UpdateConvProp, &M::EnterConvProp},
    {CM_VER1CONV_20, "VER1CONV_20", 0.0f, CM_VER1CONV_30, &M::NextState, &M::EnterConvTake},
    {CM_VER1CONV_30, "VER1CONV_30", kClosedWait, CM_VER1CONV_40, nullptr, &M::EnterConvWait},
    {CM_VER1CONV_40, "VER1CONV_40", 0.0f, CM_VER1CONV_40, &M::UpdateConvHand, &M::EnterConvHand},
    {CM_VER1CONV_NETERR, "VER1CONV_NETERR", 0.0f, CM_VER1CONV_EXIT, &M::UpdateDialogThenNext, &M::OpenStateMessage},
    {CM_VER1CONV_EXIT, "VER1CONV_EXIT", 0.0f, CM_EXIT, &M::NextState, &M::EnterConvExit},
    {CM_TRANSFER_VER_ERR, "TRANSFER_VER_ERR", 0.0f, CM_VER1CONV_EXIT, &M::UpdateDialogThenNext, &M::OpenStateMessage},
    {CM_VER2CONV, "VER2CONV", 0.0f, CM_VER2CONV, &M::UpdateConvAsk, &M::EnterConvAsk},
    {CM_VER2CONV_10, "VER2CONV_10", 0.0f, CM_VER2CONV_10, &M::UpdateConvAsk2, &M::EnterConvAsk2},
    {CM_VER2CONV_15, "VER2CONV_15", 0.0f, CM_VER2CONV_15, &M::UpdateConvProp, &M::EnterConvProp},
    {CM_VER2CONV_20, "VER2CONV_20", 0.0f, CM_VER2CONV_30, &M::NextState, &M::EnterConvTake},
    {CM_VER2CONV_30, "VER2CONV_30", kClosedWait, CM_VER2CONV_40, nullptr, &M::EnterConvWait},
    {CM_VER2CONV_40, "VER2CONV_40", 0.0f, CM_VER2CONV_40, &M::UpdateConvHand, &M::EnterConvHand},
    {CM_VER2CONV_NETERR, "VER2CONV_NETERR", 0.0f, CM_VER2CONV_EXIT, &M::UpdateDialogThenNext, &M::OpenStateMessage},
    {CM_VER2CONV_EXIT, "VER2CONV_EXIT", 0.0f, CM_EXIT, &M::NextState, &M::EnterConvExit},
    {CM_END, "END", 0.0f, CM_END, &M::UpdateEnd},
};

namespace {
// The messages of the states that open one as they are entered (kind, number).
struct StateMessage {
    int32_t state, kind, number;
};
const StateMessage kStateMessages[] = {
    {CM_DSP_LIVEREBOOT, 1, 31},
    {CM_DISCHARGE_TWOCARD, 2, 24},
    {CM_DISCHARGE_EVENT, 1, 56},
    {CM_DISCHARGE_DATABROKEN, 2, 1},
    {CM_DISCHARGE_TRANSFERED, 2, 3},
    {CM_DISCHARGE_TRANSFEREDMOBILE, 2, 3},
    {CM_DISCHARGE_TRANSFEREDEVENT, 2, 54},
    {CM_DISCHARGE_UNJUST, 2, 4},
    {CM_DISCHARGE_USED, 2, 6},
    {CM_DISCHARGE_CARDVERERR, 2, 27},
    {CM_DISCHARGE_VER1TRANSERR, 2, 60},
    {CM_ILLEGAL, 2, 4},
    {CM_MOBILECHECK_NOTICE_HIMO3_1, 2, 41},
    {CM_MOBILECHECK_NOTICE_HIMO3_2, 1, 35},
    {CM_MOBILECHECK_NOTICE_HIMO4_1, 2, 58},
    {CM_MOBILECHECK_NOTICE_HIMO4_2, 1, 34},
    {CM_MOBILECHECK_NOTICE_RE0_WARNING, 1, 57},
    {CM_PASSWORD_ERROR, 2, 49},
    {CM_TWOCARDCHECK_NG, 2, 52},
    {CM_VER1CONV_NETERR, 2, 59},
    {CM_TRANSFER_VER_ERR, 1, 70},
    {CM_VER2CONV_NETERR, 2, 59},
};
} // namespace

void CCardMode::OpenStateMessage()
{
    for (const StateMessage& m : kStateMessages) {
        if (m.state == State()) {
            OpenDialog(m.kind, m.number);
        }
    }
}

void CCardMode::EnterDspMainte() { OpenDialog(1, 28, SysDialog_FormatAmPm()); }

void CCardMode::EnterKindWrite()
{
    m_bKindWritten = 1;
    m_iResult = 0;
}

void CCardMode::EnterCardCheck5()
{
    EnterKindWrite();
    if (!NetUsable()) {
        m_bNetDown = 1;
    }
}

void CCardMode::EnterCardCheck20() { IcCardMgr_EndSequence(); }

void CCardMode::EnterPasswordError()
{
    ShowMonitor(CMM_NOTICE);
    OpenStateMessage();
}

void CCardMode::UpdateCardCheck5() { UpdateKindWrite(4, "CARDCHECK_5RESULT [%d]"); }
void CCardMode::UpdateCardCheck15() { UpdateKindWrite(7, "CARDCHECK_15RESULT [%d]"); }

void CCardMode::UpdateDialogThenNext()
{
    if (const CardRow* row = Row(kStates, State())) {
        WaitDialogThen(row->next);
    }
}

void CCardMode::RequestState(int32_t n)
{
    m_iNextState = n;
    m_bChange = 1;
}

void CCardMode::SetState(int32_t n) { RequestState(n); }

void CCardMode::NextState()
{
    if (const ScreenPhase<CCardMode>* row = Row(kStates, State())) {
        RequestState(row->next);
    }
}

// ---- [SECTION] screen operations

void CCardMode::OpenDialog(int32_t kind, int32_t number, const char* text, int32_t value)
{
    CloseDialog();
    m_pDialog = new CSysDialog{};
    SysDialog_Open(m_pDialog, kind, number, 3000, text, value);
}

void CCardMode::OpenDialogTexts(int32_t kind, int32_t number, const char* text, const char* text2)
{
    CloseDialog();
    m_pDialog = new CSysDialog{};
    SysDialog_OpenTexts(m_pDialog, kind, number, 3000, text, text2);
}

void CCardMode::CloseDialog()
{
    if (m_pDialog != nullptr) {
        SysDialog_Close(m_pDialog);
        delete m_pDialog;
        m_pDialog = nullptr;
    }
}

bool CCardMode::WaitDialogThen(int32_t n)
{
    if (m_bDialogDone == 0) {
        return false;
    }
    CloseDialog();
    SetState(n);
    return true;
}

void CCardMode::ShowCoinPanel(int32_t newPlayer)
{
    m_bCoinPanelSet = 0;
    const int32_t enough = Credit_IsEnough(0, 0);
    if (enough == 0) { // no credit
        m_iCoinState = 1;
        ShowMonitor(newPlayer != 0 ? CMM_CREDIT_NONE_NEW : CMM_CREDIT_NONE);
    } else if (enough == 1) { // some, not enough
        m_iCoinState = 2;
        ShowMonitor(newPlayer != 0 ? CMM_CREDIT_SOME_NEW : CMM_CREDIT_SOME);
    }
    m_iCreditNeedSeen = m_iCreditNeed;
    m_bCreditChanged = 0;
}

int32_t CCardMode::SpriteEnded(int32_t n)
{
    const CSprite* s = m_Sprites.GetSprite(n);
    return s == nullptr || s->IsEnd() ? 1 : 0;
}

int32_t CCardMode::SpriteVisible(int32_t n)
{
    const CSprite* s = m_Sprites.GetSprite(n);
    return s != nullptr ? s->IsVisible() : m_aPhase[n] != CMP_HIDDEN && m_aPhase[n] != CMP_CLOSING;
}

namespace {
// Plays a clip of a sprite from frame 0: once (loop 0) or looping, with an optional queued loop.
void Play(CSprite* s, int32_t clip, int32_t loop, int32_t next = -1, int32_t autoHide = 0)
{
    if (s == nullptr) {
        return;
    }
    s->SetVisible(1);
    s->SetSpeed(1.0f);
    s->ClearNextClip();
    s->SetClip(clip);
    s->SetFrame(0.0f);
    s->SetLoop(loop);
    s->SetAutoHide(autoHide);
    if (next >= 0) {
        s->SetNextClip(next);
        s->SetNextClipLoop(1);
        s->SetNextClipFrame(0.0f);
    }
}
// Stamps a clip at a frame.
void Stamp(CSprite* s, int32_t clip, float frame)
{
    if (s != nullptr) {
        s->SetClip(clip);
        s->SetFrame(frame);
        s->Evaluate(1);
    }
}
} // namespace

void CCardMode::ShowMonitor(int32_t page)
{
    CSprite* s = m_Sprites.GetSprite(CMS_MONITOR);
    const bool card = m_iRwInit == 0 && m_iRwState != 0 && m_iRwState != 1;
    if (m_iMonitor == CMM_OFF) {
        if (s != nullptr) {
            s->SetVisible(1);
            s->SetSpeed(1.0f);
            s->ClearNextClip();
            s->SetLoop(0);
        }
        Stamp(s, 3, 0.0f);
        Stamp(s, card ? 5 : 1, 0.0f);
        Stamp(s, 0, 0.0f);
        m_aPhase[CMS_MONITOR] = CMP_OPENING;
        m_iMonitor = CMM_OPENING;
        HideMonitorParts();
        m_iTvMode = 0;
        if (m_bMonitorSe == 0) {
            m_bMonitorSe = 1;
            PlaySe(card ? "se/391_modetv_on.adx" : "se/419_modetv_card.adx", 2, card ? 57 : 77);
            m_fSeWait = 10.0f;
        }
        m_iMonitorNext = page;
        return;
    }
    if (m_iMonitor == CMM_OPENING && SpriteEnded(CMS_MONITOR) == 0) {
        m_iMonitorNext = page;
        return;
    }
    if (s != nullptr) {
        s->ClearNextClip();
        s->SetLoop(0);
    }
    if (page == CMM_NOTICE) {
        Stamp(s, 0, 9999.0f);
        Play(s, 5, 1);
        m_bTeamIntro = 0;
    } else {
        const bool team = page == CMM_CARD && m_bTeam != 0;
        Stamp(s, 3, team ? 4.0f : float(page - CMM_START));
        m_bTeamIntro = team ? 1 : 0;
        Play(s, 4, 0, 1);
        if (m_fSeWait <= 0.0f) {
            PlaySe("se/391_modetv_on.adx", 2, 57);
            m_fSeWait = 10.0f;
        }
    }
    if (s != nullptr) {
        s->SetFrame(0.0f);
        s->Evaluate(1);
    }
    m_aPhase[CMS_MONITOR] = CMP_IDLE;
    m_iMonitor = page;
    HideMonitorParts();
}

void CCardMode::UpdateMonitor()
{
    CSprite* s = m_Sprites.GetSprite(CMS_MONITOR);
    if (s == nullptr || !s->IsVisible()) {
        return;
    }
    if (m_iMonitor == CMM_OPENING && s->IsEnd()) {
        if (m_aPhase[CMS_MONITOR] == CMP_OPENING) {
            Play(s, 1, 1);
            m_aPhase[CMS_MONITOR] = CMP_MONITOR_IDLE;
        }
        if (m_iMonitorNext != 0) {
            const int32_t next = m_iMonitorNext;
            m_iMonitorNext = 0;
            m_iMonitor = next == CMM_START ? CMM_START : CMM_PAGE_PENDING;
            if (next != CMM_START) {
                ShowMonitor(next);
            }
        }
    }
    if (s->GetClip() != 1) {
        return;
    }
    const ScreenPhase<CCardMode>* page = FindPhaseRow(kMonitorPages, m_iMonitor);
    if (page == nullptr) {
        HideMonitorParts();
    } else if (page->step != nullptr) {
        (this->*(page->step))();
    }
}

// The monitor's pages by their numbers: each page is drawn each frame until ShowMonitor puts up
// another; none holds frames of its own.
const ScreenPhase<CCardMode> CCardMode::kMonitorPages[] = {
    {CMM_CARD, "card", 0.0f, CMM_CARD, &CCardMode::ShowMonitorPlate},
    {CMM_CREDIT_SOME, "credit some", 0.0f, CMM_CREDIT_SOME, &CCardMode::ShowMonitorCredit},
    {CMM_CREDIT_NONE, "credit none", 0.0f, CMM_CREDIT_NONE, &CCardMode::ShowMonitorCredit},
    {CMM_CLOSED, "closed", 0.0f, CMM_CLOSED, nullptr}, // as it was
    {CMM_CREDIT_SOME_NEW, "credit some new", 0.0f, CMM_CREDIT_SOME_NEW, &CCardMode::ShowMonitorCredit},
    {CMM_CREDIT_NONE_NEW, "credit none new", 0.0f, CMM_CREDIT_NONE_NEW, &CCardMode::ShowMonitorCredit},
};

// The card's plate (or the team's) on the monitor, stamped from the card image.
void CCardMode::ShowMonitorPlate()
{
    CSprite* s = m_Sprites.GetSprite(CMS_MONITOR);
    CSprite* credit = m_Sprites.GetSprite(CMS_CREDIT);
    if (credit != nullptr) {
        credit->SetVisible(0);
    }
    const int32_t plateNo = m_bTeam != 0 ? CMS_PLATE_TEAM : CMS_PLATE;
    if (CSprite* other = m_Sprites.GetSprite(m_bTeam != 0 ? CMS_PLATE : CMS_PLATE_TEAM)) {
        other->SetVisible(0);
    }
    CSprite* plate = m_Sprites.GetSprite(plateNo);
    if (plate != nullptr && !plate->IsVisible()) {
        const uint8_t* image = reinterpret_cast<const uint8_t*>(&m_CardData);
        plate->SetVisible(1);
        plate->AttachTo(s, kPlateElement);
        Stamp(plate, 1, float(image[125]));
        Stamp(plate, 2, float(m_iCardRest % 10));
        if (m_iCardRest >= 10) {
            Stamp(plate, 3, float(m_iCardRest / 10 % 10));
        }
        if (m_iCardRest >= 100) {
            Stamp(plate, 4, float(m_iCardRest / 100 % 10));
        }
        Play(plate, m_bTeam != 0 ? 8 : 9, 1);
        const int32_t g = image[130];
        const bool team = m_bTeam != 0;
        if (g < 20 || g >= 50) {
            Stamp(plate, 0, float(g));
            plate->SetSpeed(0.0f);
        } else if (g < 40) {
            Stamp(plate, team ? 11 : 12, float(g - 20));
            plate->SetSpeed(0.0f);
        } else if (g < 45) {
            Stamp(plate, team ? 12 : 6, float(g - 40));
            plate->SetNextClip(5);
        } else {
            Play(plate, (team ? 6 : 7) + (g - 45), 1);
        }
        m_aPhase[plateNo] = team ? CMP_HIDDEN : CMP_OPENING;
    }
}

// The credits still missing on the monitor, before the game has started.
void CCardMode::ShowMonitorCredit()
{
    CSprite* s = m_Sprites.GetSprite(CMS_MONITOR);
    for (int32_t n : {CMS_PLATE, CMS_PLATE_TEAM}) {
        if (CSprite* h = m_Sprites.GetSprite(n)) {
            h->SetVisible(0);
        }
    }
    CSprite* credit = m_Sprites.GetSprite(CMS_CREDIT);
    if (m_bGameStarted == 0 && credit != nullptr) {
        credit->SetVisible(1);
        credit->AttachTo(s, 33);
        const int32_t missing = m_iCreditNeed > 0 ? m_iCreditNeed : 0;
        if (m_aPhase[CMS_CREDIT] != missing) {
            Stamp(credit, 0, float(missing));
            Play(credit, 1, 1);
            m_aPhase[CMS_CREDIT] = missing;
        }
    }
}

void CCardMode::HideMonitorParts()
{
    for (int32_t n : {CMS_PLATE, CMS_PLATE_TEAM, CMS_CREDIT}) {
        if (CSprite* h = m_Sprites.GetSprite(n)) {
            h->SetVisible(0);
        }
    }
}

void CCardMode::CloseMonitor(int32_t fadeKind)
{
    m_bClosing = 1;
    BarCommand(1, GENERALBAR_CHANGE, -1);
    BarCommand(2, GENERALBAR_CHANGE, -1);
    PlaySe("se/392_modetv_out.adx", 2, 58);
    m_iMonitor = CMM_CLOSED;
    Play(m_Sprites.GetSprite(CMS_MONITOR), 6, 0);
    m_aPhase[CMS_MONITOR] = CMP_CLOSING;
    m_iFadeKind = fadeKind != 0 ? 1 : 2;
    HideMonitorParts();
}

void CCardMode::CloseExitPanel()
{
    m_bDischarged = 1;
    m_iPlateKind = 2;
    if (SpriteVisible(CMS_EXPIRATION)) {
        Play(m_Sprites.GetSprite(CMS_EXPIRATION), 1, 0, -1, 1);
        m_aPhase[CMS_EXPIRATION] = CMP_CLOSING;
    }
}

void CCardMode::CloseButton(int32_t n)
{
    const int32_t phase = m_aPhase[n];
    Play(m_Sprites.GetSprite(n), phase == CMP_INACTIVE ? 3 : phase == CMP_PRESSED ? 9 : 1, 0, -1, 1);
    m_aPhase[n] = CMP_CLOSING;
}

void CCardMode::ClosePanel()
{
    CloseExitPanel();
    for (int32_t n : {CMS_PASSWORD, CMS_RENEW, CMS_REISSUE, CMS_CARD, CMS_GUEST}) {
        CloseButton(n);
    }
    Play(m_Sprites.GetSprite(CMS_CANCEL), 1, 0, -1, 1);
    m_aPhase[CMS_CANCEL] = CMP_CLOSING;
}

void CCardMode::PressButton(int32_t n)
{
    Play(m_Sprites.GetSprite(n), 8, 0);
    m_aPhase[n] = CMP_PRESSED;
}

void CCardMode::IdleButton(int32_t n) { InactiveButton(n); }

void CCardMode::ComeUpButton(int32_t n)
{
    Play(m_Sprites.GetSprite(n), 0, 0, 4);
    m_aPhase[n] = CMP_IDLE;
}

void CCardMode::InactiveButton(int32_t n)
{
    Play(m_Sprites.GetSprite(n), 7, 0, 5);
    m_aPhase[n] = CMP_INACTIVE;
}

void CCardMode::StandInactive(int32_t n)
{
    Play(m_Sprites.GetSprite(n), 2, 0, 5);
    m_aPhase[n] = CMP_INACTIVE;
}

void CCardMode::ShowCancelButton()
{
    CSprite* s = m_Sprites.GetSprite(CMS_CANCEL);
    Play(s, 10, 0, 0);
    if (s != nullptr) {
        s->SetFrame(1.0f);
    }
    m_aPhase[CMS_CANCEL] = CMP_IDLE;
}

void CCardMode::ShowPrice(int32_t n)
{
    CSprite* s = m_Sprites.GetSprite(n);
    if (s != nullptr) {
        s->SetVisible(1); // a hidden sprite takes no stamp
    }
    Stamp(s, 10, float(Credit_IsFreePlay() != 0 ? 10 : Credit_GetPlayCost(0)));
    StandInactive(n);
}

void CCardMode::ShowVipBadge()
{
    int32_t days = m_PlayerData.m_ICCardData.GetVipRemainDays();
    days = !NetUsable() ? 0 : days < 0 ? 0 : days > 99 ? 99 : days;
    CSprite* s = m_Sprites.GetSprite(CMS_EXPIRATION);
    if (m_PlayerData.m_ICCardData.IsVipActive() == 0 || days <= 0) {
        if (s != nullptr) {
            s->SetVisible(0);
        }
        m_aPhase[CMS_EXPIRATION] = CMP_HIDDEN;
        return;
    }
    SoundMgr_PlayPort(SoundMgr_GetPortSe(), "motion/Motion_30.adx", 1, 29, 512.0f, 0);
    if (days <= 2) {
        Stamp(s, 5, 1.0f);
        Stamp(s, 6, days == 1 ? 2.0f : 1.0f);
    } else {
        Stamp(s, 5, 0.0f);
        Stamp(s, 6, 0.0f);
        Stamp(s, 3, float(days % 10));
        Stamp(s, 4, float(days / 10));
    }
    Play(s, 0, 0, 2);
    m_aPhase[CMS_EXPIRATION] = CMP_OPENING;
}

void CCardMode::GoCardSetup()
{
    if (Credit_IsFreePlay() != 0) {
        CConfigMgr::CountPlayByHour();
    }
    SetState(Game_IsICCardUser() != 0 ? CM_USERINFOGET : CM_SETTING1);
}

int32_t CCardMode::ButtonTouched()
{
    int32_t id = -1;
    if (TouchArea_HitTest(&m_Touch) != 0 && TouchArea_GetHitId(&m_Touch, kTouchArea, &id) != 0) {
        return id;
    }
    return -1;
}

bool CCardMode::NetUsable()
{
    return NetMgr_GetNetStatus() == 2 && NetMgr_GetMode() != 0 && NetMgr_GetServerStatus() == 1;
}

uint32_t CCardMode::CurrentCardId() const
{
    uint32_t id = 0;
    if (IcCardMgr_GetCardId(&id) == 0) {
        id = 0;
    }
    return id;
}

// ---- [SECTION] card property

int32_t ComputePropertyClass(const CardPropertyInput& in)
{
    int32_t c = 0;
    if (in.a == 1) {
        c = 3;
    } else if (in.c == 1 || in.c == 9) {
        c = 1;
    } else if (in.c == 2) {
        c = 2;
    } else if (in.c >= 8) {
        c = 8;
    }
    if (in.b > 10) {
        c = 5;
    }
    if (c == 8 && !(in.writeDone != 0 && (in.dataReady == 0 || in.twoLocked != 0))) {
        c = 0;
    }
    if (c == 3 && in.marked != 0) {
        c = 0;
    }
    if (in.b <= 10 && in.storeStatus != 0) {
        c += in.b * 128;
    }
    return c;
}

int32_t CCardMode::PropertyClassOf(const CGetCardPropertyFirst& answer, int32_t slot, int32_t storeStatus) const
{
    CardPropertyInput in{};
    in.a = answer.m_aProperty[0];
    in.b = answer.m_aProperty[1];
    in.c = answer.m_aProperty[2];
    in.writeDone = IcCardMgr_IsWriteDone();
    in.dataReady = IcCardMgr_AreBothCardsRead();
    in.twoLocked = IcCardMgr_IsTwoCardsOk();
    in.marked = IcCardMgr_IsSlotKindSpecial(slot);
    in.storeStatus = storeStatus;
    return ComputePropertyClass(in);
}

// ---- [SECTION] draw

void CCardMode::Draw()
{
    if (m_bReady == 0) {
        return;
    }
    if (m_pDialog != nullptr) {
        SysDialog_Draw(m_pDialog);
    }
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    m_Sprites.Draw();
    DrawPlate();
    DrawLayer_Select(old);
    if (m_pRegisterWindow != nullptr) {
        m_pRegisterWindow->Draw();
    }
}

void CCardMode::DrawPlate()
{
    const CSprite* monitor = m_Sprites.GetSprite(CMS_MONITOR);
    const CSprite* plate = m_Sprites.GetSprite(m_bTeam != 0 ? CMS_PLATE_TEAM : CMS_PLATE);
    if (monitor == nullptr || plate == nullptr || !plate->IsVisible()) {
        return;
    }
    // The plate's place on the monitor, and its elements' places on the plate.
    jbMatrix at;
    plate->GetAttachMatrix(monitor, kPlateElement, &at);
    const auto place = [&](int32_t element, float* x, float* y) {
        const SpriteElementValues* v = plate->GetElementValues(element);
        if (v == nullptr) {
            return false;
        }
        *x = at.m[12] + v->x;
        *y = at.m[13] + v->y;
        return true;
    };
    float x = 0.0f, y = 0.0f;
    FontPrint_Reset();
    FontPrint_SetFont(1);
    FontPrint_SetSize(36, 36);
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    FontPrint_SetPriority(kPlateTextPriority);
    FontPrint_SetColorF(0.0f, 0.0f, 0.0f, 1.0f);
    if (place(kPlateNameElement, &x, &y)) {
        FontPrint_PrintfF(x, y + 1.0f, "%s", m_szName);
    }
    if (m_bTeam == 0 || m_bEmblemLoading != 0 || m_bFlameLoading != 0) {
        return;
    }
    FontPrint_SetColorF(1.0f, 1.0f, 1.0f, 1.0f);
    FontPrint_SetScale(0.825f, 0.825f);
    if (place(kPlateTeamElement, &x, &y)) {
        FontPrint_PrintfF(x, y, "%s", m_szTeamName);
    }
    if (place(kPlateEmblemElement, &x, &y)) {
        if (m_pEmblemTex != nullptr) {
            WzMisc::DrawTexQuad(x, y, 48.0f, 22.0f, m_pEmblemTex, kEmblemPriority, 0xFFFFFFFFu, 0);
        }
        if (m_pFlameTex != nullptr) {
            WzMisc::DrawTexQuad(x, y, 76.0f, 28.0f, m_pFlameTex, kFramePriority, 0xFFFFFFFFu, 0);
        }
    }
}

// ---- [SECTION] free functions

void CardMode_Create(PnTask* parent)
{
    g_bCardModeStarted = 0;
    // Without the base's guard: a new game's card mode takes over from one not yet swept.
    new CCardMode(parent);
}

CCardMode* CardMode_Get() { return CCardMode::Get(); }

int32_t CardMode_TakeStartedFlag()
{
    const int32_t flag = g_bCardModeStarted;
    g_bCardModeStarted = 0;
    return flag;
}

void CardMode_NoteStarted() { g_bCardModeStarted = 1; }

int32_t CardMode_CheckPassword(const char* text)
{
    return text != nullptr && strncmp(text, g_szReissueCode, sizeof g_szReissueCode) == 0 ? 1 : 0;
}

void CardMode_NumToFullWidth(PnString* out, int32_t n)
{
    // The full-width digits "０" ... "９" are two Shift-JIS bytes each: 0x82 0x4F ... 0x82 0x58.
    n = n > 999 ? 999 : n < 0 ? 0 : n;
    char digits[8];
    const int32_t len = snprintf(digits, sizeof digits, "%d", n);
    for (int32_t i = 0; i < len; ++i) {
        const char wide[2] = {char(0x82), char(0x4F + (digits[i] - '0'))};
        out->Append(wide, 2);
    }
}

int32_t CardMode_TeamName(const char* field, int32_t size, char* out)
{
    const int32_t n = size > 0 ? int32_t(strnlen(field, size_t(size))) : 0;
    memcpy(out, field, size_t(n));
    out[n] = '\0';
    return n;
}

int32_t CardMode_EmblemId(int32_t emblem)
{
    if (emblem == 185 || emblem == 187) {
        return 72;
    }
    return emblem >= 242 ? -1 : emblem;
}

int32_t CardMode_TransferNumber(int32_t counter)
{
    const int64_t n = int64_t(counter) + 2;
    return n < 0 ? 0 : n > 999 ? 999 : int32_t(n);
}

const char* CardMode_StateName(int32_t state)
{
    const ScreenPhase<CCardMode>* row = FindPhaseRow(CCardMode::kStates, state);
    return row != nullptr ? row->name : "";
}
