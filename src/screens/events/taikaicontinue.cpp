// taikaicontinue.cpp -- the tournament continue screen: between the games of an event it creates
// the eight staging tasks in their fixed order, feeds them, passes the game flow's matching result
// to the director and ends once the outcome has been shown
#include "screens/events/eventstage.h"

#include "app/debuglog.h"
#include "displays/chara/chrscene.h"
#include "displays/chara/chrtrunk.h"
#include "game/events/eventdata.h"
#include "game/game.h"
#include "player/playerdata.h"
#include "render/sprites/screenfade.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/card/cardmode.h"

namespace {

// Runs the tournament continue screen as a chain of phases: load the banks, optionally show the
// event start, stage the tower, wait for a result, show it, end. Steps request a change through
// Next, and Update carries it out a frame later. The mode must be set before the screen is
// created, because the constructor consumes it, while the last floor outlives the screen so that
// the next one can work out the floors gained. The director's status drives the later phases.
int32_t g_pendingMode = -1;
// The floor shown by the last staging; negative means none is known yet.
int32_t g_lastFloor = -1;

constexpr int32_t kStartMusic = 112, kTowerMusic = 116;

} // namespace

// Each state: its step, and what it does as it is entered.
const ScreenPhase<CTaikaiContinue> CTaikaiContinue::kPhases[] = {
    {TAIKAI_LOAD, "load", 0.0f, TAIKAI_LOAD, &CTaikaiContinue::StepLoad, &CTaikaiContinue::EnterLoad},
    {TAIKAI_START, "start", 0.0f, TAIKAI_START, &CTaikaiContinue::StepStart, &CTaikaiContinue::EnterStart},
    {TAIKAI_STAGING, "staging", 0.0f, TAIKAI_STAGING, &CTaikaiContinue::StepStaging, &CTaikaiContinue::EnterStaging},
    {TAIKAI_WAIT_RESULT, "wait result", 0.0f, TAIKAI_WAIT_RESULT, &CTaikaiContinue::StepWaitResult},
    {TAIKAI_SHOW_RESULT, "show result", 0.0f, TAIKAI_SHOW_RESULT, &CTaikaiContinue::StepShowResult},
    {TAIKAI_END, "end", 0.0f, TAIKAI_END, nullptr},
};

CTaikaiContinue::CTaikaiContinue(PnTask* parent) : CScreenTask(parent)
{
    // Called by hand, since no step here requests TAIKAI_LOAD through Next.
    EnterLoad();
    HoldBank("taikai");
    HoldBank("continue");
    m_iMode = g_pendingMode < 0 ? 0 : g_pendingMode;
    // The mode counts for one screen only; without a new TaikaiContinue_SetMode the next one
    // starts in mode 0.
    g_pendingMode = -1;
    ChrTrunkMgr_End();
}

// All eight tasks are killed whatever path was taken, although the start, the first tower view and
// the elevator are created only on some of them.
CTaikaiContinue::~CTaikaiContinue()
{
    EventStart_Kill();
    EventStageDirector_Kill();
    EventFrame_Kill();
    EventScore_Kill();
    EventOpening_Kill();
    EventElevator_Kill();
    EventTowerView_Kill();
    EventTowerView2_Kill();
    ChrMgr_SetPartsVisible(0, 0);
}

// Only notes the request, so the rest of the calling step still runs in the old phase, and a
// second call in the same frame would replace the first.
void CTaikaiContinue::Next(int32_t state)
{
    m_iNextState = state;
    m_bChanged = true;
}

void CTaikaiContinue::EnterLoad()
{
    ScreenFade_Start(3, 1, 8.0f);
    m_pEventData = Game_GetEventData();
}

void CTaikaiContinue::EnterStart()
{
    EventStart_Create(this);
    const CEventParam* p = m_pEventData != nullptr ? m_pEventData->m_pEvent : nullptr;
    // Without an event the start task still runs, just without a picture being loaded.
    if (p != nullptr) {
        EventStart_LoadPicture(int32_t(p->m_Conf.start), int32_t(p->m_Conf.end), int32_t(p->m_Conf.entryFrom),
                               int32_t(p->m_Conf.entryTo), p->m_Conf.titledds[0]);
    }
}

void CTaikaiContinue::EnterStaging()
{
    EventFrame_Create(this);
    CEventData* e = m_pEventData;
    const int32_t floor = e != nullptr ? e->GetPlayerFloor() : 0;
    // Mode 0 or an unknown last floor makes the present floor the starting point, so the gain is
    // 0.
    if (m_iMode == 0 || g_lastFloor < 0) {
        g_lastFloor = floor;
    }
    // From floor 12 to floor 15 in mode 1 the gain is 3, and the elevator below runs from 12 to
    // 15.
    const int32_t gain = floor - g_lastFloor;
    CPlayerData* me = Game_GetMyPlayerData();
    // Read before the continue is used up below, so the director and the opening both get the
    // count from before this use.
    const int32_t tickets = me != nullptr ? me->m_iEventContinue : 0;
    EventStageDirector_Create(this, m_iMode, tickets, gain);
    if (m_iMode == 0) {
        EventTowerView_Create(this);
    }
    EventTowerView2_Create(this);
    EventScore_Create(this);
    EventOpening_Create(this, e != nullptr ? e->IsTicketInfo() : 0, m_iMode == 0 ? 1 : 0, 1, tickets, 5000.0f, 0);
    if (m_iMode == 1 && gain != 0) {
        // An area change outranks a reached checkpoint when both hold; a plain move is kind 0.
        const int32_t kind = e != nullptr && e->IsAreaChg()                              ? 2
                             : e != nullptr && e->GetReachedCheckPoint(nullptr, nullptr) ? 1
                                                                                         : 0;
        EventElevator_Create(this, g_lastFloor, floor, kind, m_iMode);
    }
    // Must follow the elevator, which still needs the old floor as its start.
    g_lastFloor = floor;
    if (me != nullptr && !me->IsEventContinueEmpty()) {
        me->UseEventContinue();
    }
}

void CTaikaiContinue::StepLoad()
{
    if (DataBankMgr_IsLoaded("taikai") && DataBankMgr_IsLoaded("continue")) {
        SoundMgr_StopBgm();
        // The started flag is asked for in mode 0 only, as the && stops before it in the other
        // modes.
        if (m_iMode == 0 && CardMode_TakeStartedFlag()) {
            SoundMgr_PlayBgm(kStartMusic);
            Next(TAIKAI_START);
            ScreenFade_Start(1, 1, 8.0f);
        } else {
            SoundMgr_PlayBgm(kTowerMusic);
            Next(TAIKAI_STAGING);
        }
    }
}

void CTaikaiContinue::StepStart()
{
    if (EventStart_IsEnd()) {
        if (m_pEventData != nullptr) {
            m_pEventData->m_iReserved = 1; // the event start has been shown
        }
        // The staging tasks are created in the next Update, so the start task is told to go before
        // they exist.
        Next(TAIKAI_STAGING);
        EventStart_Kill();
    }
}

void CTaikaiContinue::StepStaging()
{
    if (EventStageDirector_GetStatus() == EVSTAGE_READY) {
        Next(TAIKAI_WAIT_RESULT);
    }
}

void CTaikaiContinue::StepWaitResult()
{
    // 0 means no result yet; 1 calls for the CPU staging, and any other value for the human one.
    if (m_iResult != 0) {
        Next(TAIKAI_SHOW_RESULT);
        EventStageDirector_SetCommand(m_iResult == 1 ? EVSTAGE_CPU : EVSTAGE_HUMAN, EVSTAGE_SECOND);
    }
}

void CTaikaiContinue::StepShowResult()
{
    if (EventStageDirector_GetStatus() == EVSTAGE_SHOWN) {
        Next(TAIKAI_END);
    }
}

void CTaikaiContinue::Update()
{
    // Applied before the rows run, so a newly entered phase takes its first step in this same
    // frame.
    if (m_bChanged) {
        ChangePhase(kPhases, m_iNextState);
        m_bChanged = false;
    }
    RunRows(kPhases);
}

void TaikaiContinue_Create(PnTask* parent) { CTaikaiContinue::Create(parent); }

int32_t TaikaiContinue_SetMode(int32_t mode)
{
    g_pendingMode = mode;
    return mode;
}

int32_t TaikaiContinue_IsWaitingResult()
{
    const CTaikaiContinue* c = CTaikaiContinue::Get();
    return c != nullptr ? c->IsWaitingResult() : 0;
}

// Without a screen the result is dropped, though it is still returned.
int32_t TaikaiContinue_SetResult(int32_t result)
{
    if (CTaikaiContinue* c = CTaikaiContinue::Get()) {
        c->SetResult(result);
    }
    return result;
}

int32_t TaikaiContinue_IsEnd()
{
    const CTaikaiContinue* c = CTaikaiContinue::Get();
    // No screen counts as ended, so a caller waiting for the end does not hang once it is gone.
    return c == nullptr ? 1 : c->IsEnd();
}
void TaikaiContinue_End() {}
CTaikaiContinue* TaikaiContinue_Get() { return CTaikaiContinue::Get(); }
int32_t TaikaiContinue_GetLastFloor() { return g_lastFloor; }
// A negative floor makes the next staging start from the player's present floor, with no gain.
void TaikaiContinue_SetLastFloor(int32_t floor) { g_lastFloor = floor; }
