// eventdirector.cpp -- the staging director of the event screen: the sequence of the first entry,
// the continue after a floor gain and the continue on the same floor, driving the frame, the tower
// views, the tickets, the score and the elevator, and meeting the host through a status word and
// a command pair
#include "app/config/configmgr.h"
#include "app/frametimer.h"
#include "devices/touchpanel.h"
#include "game/game.h"
#include "render/sprites/screenfade.h"
#include "resource/soundmgr.h"
#include "screens/events/eventstage.h"
#include "screens/events/internal/stagesprites.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/skipbar.h"

namespace {

constexpr int32_t kCoverPriority = 4996, kTitleBarPriority = 4800, kFramePriority = 4984, kMatchingPriority = 4982;

void OpenBase()
{
    if (CEventOpening* o = EventOpening_Get()) {
        o->OpenBase(o->m_iFirstEntry ? 0 : 1);
    }
}

CEventDsp* View1() { return EventTowerView_Get() != nullptr ? &EventTowerView_Get()->m_Dsp : nullptr; }
CEventDsp* View2() { return EventTowerView2_Get() != nullptr ? &EventTowerView2_Get()->m_Dsp : nullptr; }
void Request(CEventDsp* d, int32_t mode, int32_t command)
{
    if (d != nullptr) {
        d->Request(mode, command);
    }
}

} // namespace

CEventStageDirector::CEventStageDirector(PnTask* parent, int32_t mode, int32_t tickets, int32_t floorDiff)
    : CScreenTask(parent), m_iMode(mode), m_iTickets(tickets)
{
    TouchArea_Init(&m_Confirm);
    int32_t state = EVDIR_OPEN;
    if (mode == 1) {
        state = EVDIR_CLIMB;
        if (floorDiff == 0) {
            EventElevator_Kill();
            if (CEventFrame* f = EventFrame_Get()) {
                f->m_Frame.SetVisible(0);
                CEventFrame::Open(&f->m_Cover, kCoverPriority);
                CEventFrame::Open(&f->m_TitleBar, kTitleBarPriority);
            }
            state = EVDIR_NEXT_FLOOR;
        }
    }
    // The first state is set, not changed into: no state is left here (a change would run the leave
    // of state 0's row, the first entry's fade and cover, on every path). The frame of the
    // construction counts in it.
    m_Phase.Go(state);
    m_Phase.Elapsed(0.0f);
    TouchArea_SetGroup(&m_Confirm, "taikai/taikai");
}

CEventStageDirector::~CEventStageDirector()
{
    if (m_pDialog != nullptr) {
        SysDialog_Close(m_pDialog); // its window too
        delete m_pDialog;
        m_pDialog = nullptr;
    }
    TouchArea_Destroy(&m_Confirm);
}

// ---- the states
//
// Each state with its frames (the director's clock counts each frame before its step: "n frames" is
// n reached) and the state after; a state that waits for nothing goes on in the frame after the one
// it was entered in. What a state does as its frames end is its leave; the floor and the climb's view
// choose or wait as their frames end, in their steps; the others wait for the tasks they drive.
const ScreenPhase<CEventStageDirector> CEventStageDirector::kPhases[] = {
    {EVDIR_OPEN, "open", AtFrames(60), EVDIR_FLOOR, nullptr, nullptr, &CEventStageDirector::LeaveOpen},
    {EVDIR_NEXT_FLOOR, "next floor", AtFrames(60), EVDIR_FLOOR, nullptr, nullptr, &CEventStageDirector::Fade},
    {EVDIR_FLOOR, "floor", AtFrames(30), EVDIR_FLOOR, &CEventStageDirector::StepFloor},
    {EVDIR_NO_TICKET, "no ticket", kNextFrame, EVDIR_NO_TICKET_OPEN, nullptr, nullptr,
     &CEventStageDirector::OpenConfirm},
    {EVDIR_NO_TICKET_OPEN, "no ticket open", AtFrames(30), EVDIR_NO_TICKET_WAIT, nullptr},
    {EVDIR_NO_TICKET_WAIT, "no ticket wait", AtFrames(600), EVDIR_NO_TICKET_CLOSE,
     &CEventStageDirector::StepNoTicketWait, nullptr, &CEventStageDirector::Confirm},
    {EVDIR_NO_TICKET_CLOSE, "no ticket close", AtFrames(30), EVDIR_TO_SEQUENCE, nullptr, nullptr,
     &CEventStageDirector::CloseConfirm},
    {EVDIR_TO_SEQUENCE, "to sequence", AtFrames(30), EVDIR_GONE, nullptr, nullptr, &CEventStageDirector::ToSequence},
    {EVDIR_GONE, "gone", 0.0f, EVDIR_GONE, nullptr},
    {EVDIR_VIEW, "view", 0.0f, EVDIR_TICKETS, &CEventStageDirector::StepView},
    {EVDIR_TICKETS, "tickets", kNextFrame, EVDIR_TICKET_USE, nullptr, nullptr, &CEventStageDirector::StartTickets},
    {EVDIR_TICKET_USE, "ticket use", 0.0f, EVDIR_READY, &CEventStageDirector::StepTicketUse},
    {EVDIR_READY, "ready", 0.0f, EVDIR_RIVAL, &CEventStageDirector::StepReady},
    {EVDIR_RIVAL, "rival", 0.0f, EVDIR_SHOWN, &CEventStageDirector::StepRival},
    {EVDIR_SHOWN, "shown", 0.0f, EVDIR_SHOWN, nullptr},
    {EVDIR_CLIMB, "climb", kNextFrame, EVDIR_CLIMB_VIEW, nullptr, nullptr, &CEventStageDirector::LeaveClimb},
    {EVDIR_CLIMB_VIEW, "climb view", AtFrames(60), EVDIR_CLIMB_VIEW, &CEventStageDirector::StepClimbView},
    {EVDIR_ELEVATOR, "elevator", 0.0f, EVDIR_TOWER, &CEventStageDirector::StepElevator},
    {EVDIR_TOWER, "tower", 0.0f, EVDIR_ARRIVE, &CEventStageDirector::StepTower},
    {EVDIR_ARRIVE, "arrive", kNextFrame, EVDIR_ARRIVED, nullptr, nullptr, &CEventStageDirector::LeaveArrive},
    {EVDIR_ARRIVED, "arrived", AtFrames(60), EVDIR_FRAME_OUT, nullptr, nullptr, &CEventStageDirector::LeaveArrived},
    {EVDIR_FRAME_OUT, "frame out", AtFrames(40), EVDIR_FRAME_GONE, nullptr, nullptr,
     &CEventStageDirector::KillElevator},
    {EVDIR_FRAME_GONE, "frame gone", AtFrames(5), EVDIR_FLOOR, nullptr, nullptr, &CEventStageDirector::LeaveFrameGone},
};

void CEventStageDirector::Fade() { ScreenFade_Start(1, 1, 8.0f); }

void CEventStageDirector::LeaveOpen()
{
    Fade();
    if (CEventFrame* frame = EventFrame_Get()) {
        CEventFrame::Open(&frame->m_TitleBar, kTitleBarPriority);
        CEventFrame::Open(&frame->m_Cover, kCoverPriority);
    }
}

// As its frames end: the first entry opens the first tower view, a continue the ticket base.
void CEventStageDirector::StepFloor()
{
    if (!RowOver()) {
        return;
    }
    if (m_iMode == 0) {
        Request(View1(), 1, 1);
        ChangePhase(kPhases, EVDIR_VIEW);
    } else {
        OpenBase();
        ChangePhase(kPhases, m_iTickets > 0 ? EVDIR_TICKETS : EVDIR_NO_TICKET);
    }
}

void CEventStageDirector::OpenConfirm()
{
    CEventOpening* tickets = EventOpening_Get();
    if (tickets != nullptr) {
        CSprite* w = &tickets->m_Parts[CEventOpening::WINDOW2];
        CSprite* yes = &tickets->m_Parts[CEventOpening::YES];
        evstage::Open(w, int32_t(tickets->m_fBase - 160.0f));
        evstage::Open(yes, int32_t(tickets->m_fBase - 180.0f));
        yes->AttachTo(w, 12);
    }
    evstage::Se("se/Kikon.adx", 294);
}

// A touch on the confirmation, or anywhere, ends the wait before its frames do.
void CEventStageDirector::StepNoTicketWait()
{
    if ((TouchArea_HitTest(&m_Confirm) != 0) || TouchPanel_IsTrigger()) {
        GoOn();
    }
}

void CEventStageDirector::Confirm()
{
    evstage::Se("se/20_Kettei.adx", 22);
    if (CEventOpening* tickets = EventOpening_Get()) {
        evstage::PlayClip(&tickets->m_Parts[CEventOpening::YES], 4);
    }
}

void CEventStageDirector::CloseConfirm()
{
    if (CEventOpening* tickets = EventOpening_Get()) {
        evstage::Close(&tickets->m_Parts[CEventOpening::WINDOW2]);
        evstage::Close(&tickets->m_Parts[CEventOpening::YES]);
    }
}

void CEventStageDirector::ToSequence() { Game_SetNextSequence(42); }

void CEventStageDirector::StepView()
{
    if (View1() == nullptr || View1()->m_iDone) {
        Request(View1(), 1, 2);
        OpenBase();
        GoOn();
    }
}

void CEventStageDirector::StartTickets()
{
    if (CEventOpening* tickets = EventOpening_Get()) {
        tickets->StartUse();
    }
    SkipBar_Reset();
    SkipBar_Open(2000, 932.0f, 688.0f);
}

void CEventStageDirector::StepTicketUse()
{
    CEventFrame* frame = EventFrame_Get();
    CEventOpening* tickets = EventOpening_Get();
    if (tickets == nullptr || tickets->SetSkip(SkipBar_CheckSkip())) {
        SkipBar_Close(0);
        if (CEventScore* s = EventScore_Get()) {
            s->Show();
        }
        if (frame != nullptr) {
            evstage::Se("se/slide_in.adx", 498);
            CEventFrame::Open(&frame->m_Matching, kMatchingPriority);
        }
        Request(View2(), 2, 1);
        m_iStatus = EVSTAGE_READY;
        GoOn();
    }
}

void CEventStageDirector::StepReady()
{
    if (m_iCommand == EVSTAGE_CPU || m_iCommand == EVSTAGE_HUMAN) {
        const bool cpu = m_iCommand == EVSTAGE_CPU;
        m_pDialog = new CSysDialog();
        SysDialog_Open(m_pDialog, 1, cpu ? 51 : 50, 3000, nullptr, 0);
        if (cpu) {
            SoundMgr_PlayPort(SoundMgr_GetPortVoice(), "se/com_kirikae.adx", 2, 384, 512.0f, 0);
        } else {
            evstage::Voice("system_mirk/300000000.adx", 123);
        }
        CConfigMgr::CountEventResult(cpu ? 0 : 1, 0);
        GoOn();
    }
}

void CEventStageDirector::StepRival()
{
    if (m_pDialog == nullptr || SysDialog_Update(m_pDialog) != 0) {
        if (m_pDialog != nullptr) {
            SysDialog_Close(m_pDialog); // its window too
        }
        delete m_pDialog;
        m_pDialog = nullptr;
        m_iStatus = EVSTAGE_SHOWN;
        GoOn();
    }
}

void CEventStageDirector::LeaveClimb()
{
    Fade();
    Request(View2(), 3, 1);
    if (CEventFrame* frame = EventFrame_Get()) {
        CEventFrame::Open(&frame->m_TitleBar, kTitleBarPriority);
        CEventFrame::Open(&frame->m_Frame, kFramePriority);
    }
}

// Its frames ended and the second tower view ready: the view's scroll and the elevator's ride.
void CEventStageDirector::StepClimbView()
{
    if (RowOver() && (View2() == nullptr || View2()->m_iReady)) {
        Request(View2(), 3, 3);
        if (CEventElevator* e = EventElevator_Get()) {
            e->StartMove();
        }
        ChangePhase(kPhases, EVDIR_ELEVATOR);
    }
}

void CEventStageDirector::StepElevator()
{
    if (EventElevator_Get() == nullptr || EventElevator_Get()->m_Phase.Phase() == ELEV_STOPPED) {
        GoOn();
    }
}

void CEventStageDirector::StepTower()
{
    if (View2() == nullptr || View2()->m_iDone) {
        GoOn();
    }
}

void CEventStageDirector::LeaveArrive() { Request(View2(), 3, 2); }

void CEventStageDirector::LeaveArrived()
{
    if (CEventFrame* frame = EventFrame_Get()) {
        evstage::PlayClip(&frame->m_Frame, 1);
    }
}

void CEventStageDirector::KillElevator() { EventElevator_Kill(); }

void CEventStageDirector::LeaveFrameGone()
{
    if (CEventFrame* frame = EventFrame_Get()) {
        frame->m_Frame.SetVisible(0);
        CEventFrame::Open(&frame->m_Cover, kCoverPriority);
    }
}

void CEventStageDirector::Update() { RunRows(kPhases); }

void CEventStageDirector::Draw()
{
    if (m_pDialog != nullptr) {
        SysDialog_Draw(m_pDialog);
    }
}

int32_t EventStageDirector_Create(PnTask* parent, int32_t mode, int32_t tickets, int32_t floorDiff)
{
    return evstage::CreateOne<CEventStageDirector>(parent, mode, tickets, floorDiff);
}

int32_t EventStageDirector_Kill() { return evstage::KillOne<CEventStageDirector>(); }

CEventStageDirector* EventStageDirector_Get() { return CEventStageDirector::Get(); }
int32_t EventStageDirector_GetStatus()
{
    const CEventStageDirector* d = CEventStageDirector::Get();
    return d != nullptr ? d->m_iStatus : -2;
}

void EventStageDirector_SetCommand(int32_t command, int32_t second)
{
    if (CEventStageDirector* d = CEventStageDirector::Get()) {
        d->m_iCommand = command;
        d->m_iSecond = second;
    }
}

int32_t EventStageDirector_IsTowerWait()
{
    const CEventStageDirector* d = CEventStageDirector::Get();
    return d == nullptr || d->m_Phase.Phase() == EVDIR_TOWER ? 1 : 0;
}
