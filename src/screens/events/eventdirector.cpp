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
    if (mode == 1) {
        m_Phase.Go(EVDIR_CLIMB);
        if (floorDiff == 0) {
            EventElevator_Kill();
            if (CEventFrame* f = EventFrame_Get()) {
                f->m_Frame.SetVisible(0);
                CEventFrame::Open(&f->m_Cover, kCoverPriority);
                CEventFrame::Open(&f->m_TitleBar, kTitleBarPriority);
            }
            m_Phase.Go(EVDIR_NEXT_FLOOR);
        }
    }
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

void CEventStageDirector::Go(int32_t state) { m_Phase.Go(state); }

// ---- the states
//
// The state clock counts before the step: a step sees the frames counted with this one.

const ScreenPhase<CEventStageDirector> CEventStageDirector::kPhases[] = {
    {EVDIR_OPEN, "open", 0.0f, EVDIR_FLOOR, &CEventStageDirector::StepOpen},
    {EVDIR_NEXT_FLOOR, "next floor", 0.0f, EVDIR_FLOOR, &CEventStageDirector::StepNextFloor},
    {EVDIR_FLOOR, "floor", 0.0f, EVDIR_VIEW, &CEventStageDirector::StepFloor},
    {EVDIR_NO_TICKET, "no ticket", 0.0f, EVDIR_NO_TICKET_OPEN, &CEventStageDirector::StepNoTicket},
    {EVDIR_NO_TICKET_OPEN, "no ticket open", 0.0f, EVDIR_NO_TICKET_WAIT, &CEventStageDirector::StepNoTicketOpen},
    {EVDIR_NO_TICKET_WAIT, "no ticket wait", 0.0f, EVDIR_NO_TICKET_CLOSE, &CEventStageDirector::StepNoTicketWait},
    {EVDIR_NO_TICKET_CLOSE, "no ticket close", 0.0f, EVDIR_TO_SEQUENCE, &CEventStageDirector::StepNoTicketClose},
    {EVDIR_TO_SEQUENCE, "to sequence", 0.0f, EVDIR_GONE, &CEventStageDirector::StepToSequence},
    {EVDIR_GONE, "gone", 0.0f, EVDIR_GONE, nullptr},
    {EVDIR_VIEW, "view", 0.0f, EVDIR_TICKETS, &CEventStageDirector::StepView},
    {EVDIR_TICKETS, "tickets", 0.0f, EVDIR_TICKET_USE, &CEventStageDirector::StepTickets},
    {EVDIR_TICKET_USE, "ticket use", 0.0f, EVDIR_READY, &CEventStageDirector::StepTicketUse},
    {EVDIR_READY, "ready", 0.0f, EVDIR_RIVAL, &CEventStageDirector::StepReady},
    {EVDIR_RIVAL, "rival", 0.0f, EVDIR_SHOWN, &CEventStageDirector::StepRival},
    {EVDIR_SHOWN, "shown", 0.0f, EVDIR_SHOWN, nullptr},
    {EVDIR_CLIMB, "climb", 0.0f, EVDIR_CLIMB_VIEW, &CEventStageDirector::StepClimb},
    {EVDIR_CLIMB_VIEW, "climb view", 0.0f, EVDIR_ELEVATOR, &CEventStageDirector::StepClimbView},
    {EVDIR_ELEVATOR, "elevator", 0.0f, EVDIR_TOWER, &CEventStageDirector::StepElevator},
    {EVDIR_TOWER, "tower", 0.0f, EVDIR_ARRIVE, &CEventStageDirector::StepTower},
    {EVDIR_ARRIVE, "arrive", 0.0f, EVDIR_ARRIVED, &CEventStageDirector::StepArrive},
    {EVDIR_ARRIVED, "arrived", 0.0f, EVDIR_FRAME_OUT, &CEventStageDirector::StepArrived},
    {EVDIR_FRAME_OUT, "frame out", 0.0f, EVDIR_FRAME_GONE, &CEventStageDirector::StepFrameOut},
    {EVDIR_FRAME_GONE, "frame gone", 0.0f, EVDIR_FLOOR, &CEventStageDirector::StepFrameGone},
};

void CEventStageDirector::StepOpen()
{
    CEventFrame* frame = EventFrame_Get();
    if (m_Phase.Frames() >= 60.0f) {
        ScreenFade_Start(1, 1, 8.0f);
        if (frame != nullptr) {
            CEventFrame::Open(&frame->m_TitleBar, kTitleBarPriority);
            CEventFrame::Open(&frame->m_Cover, kCoverPriority);
        }
        Go(EVDIR_FLOOR);
    }
}

void CEventStageDirector::StepNextFloor()
{
    if (m_Phase.Frames() >= 60.0f) {
        ScreenFade_Start(1, 1, 8.0f);
        Go(EVDIR_FLOOR);
    }
}

void CEventStageDirector::StepFloor()
{
    if (m_Phase.Frames() >= 30.0f) {
        if (m_iMode == 0) {
            Request(View1(), 1, 1);
            Go(EVDIR_VIEW);
        } else {
            OpenBase();
            Go(m_iTickets > 0 ? EVDIR_TICKETS : EVDIR_NO_TICKET);
        }
    }
}

void CEventStageDirector::StepNoTicket()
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
    Go(EVDIR_NO_TICKET_OPEN);
}

void CEventStageDirector::StepNoTicketOpen()
{
    if (m_Phase.Frames() >= 30.0f) {
        Go(EVDIR_NO_TICKET_WAIT);
    }
}

void CEventStageDirector::StepNoTicketWait()
{
    CEventOpening* tickets = EventOpening_Get();
    if ((TouchArea_HitTest(&m_Confirm) != 0) || TouchPanel_IsTrigger() || m_Phase.Frames() >= 600.0f) {
        evstage::Se("se/20_Kettei.adx", 22);
        if (tickets != nullptr) {
            evstage::PlayClip(&tickets->m_Parts[CEventOpening::YES], 4);
        }
        Go(EVDIR_NO_TICKET_CLOSE);
    }
}

void CEventStageDirector::StepNoTicketClose()
{
    CEventOpening* tickets = EventOpening_Get();
    if (m_Phase.Frames() >= 30.0f) {
        if (tickets != nullptr) {
            evstage::Close(&tickets->m_Parts[CEventOpening::WINDOW2]);
            evstage::Close(&tickets->m_Parts[CEventOpening::YES]);
        }
        Go(EVDIR_TO_SEQUENCE);
    }
}

void CEventStageDirector::StepToSequence()
{
    if (m_Phase.Frames() >= 30.0f) {
        Game_SetNextSequence(42);
        Go(EVDIR_GONE);
    }
}

void CEventStageDirector::StepView()
{
    if (View1() == nullptr || View1()->m_iDone) {
        Request(View1(), 1, 2);
        OpenBase();
        Go(EVDIR_TICKETS);
    }
}

void CEventStageDirector::StepTickets()
{
    CEventOpening* tickets = EventOpening_Get();
    if (tickets != nullptr) {
        tickets->StartUse();
    }
    SkipBar_Reset();
    SkipBar_Open(2000, 932.0f, 688.0f);
    Go(EVDIR_TICKET_USE);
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
        Go(EVDIR_READY);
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
        Go(EVDIR_RIVAL);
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
        Go(EVDIR_SHOWN);
    }
}

void CEventStageDirector::StepClimb()
{
    CEventFrame* frame = EventFrame_Get();
    ScreenFade_Start(1, 1, 8.0f);
    Request(View2(), 3, 1);
    if (frame != nullptr) {
        CEventFrame::Open(&frame->m_TitleBar, kTitleBarPriority);
        CEventFrame::Open(&frame->m_Frame, kFramePriority);
    }
    Go(EVDIR_CLIMB_VIEW);
}

void CEventStageDirector::StepClimbView()
{
    if (m_Phase.Frames() >= 60.0f && (View2() == nullptr || View2()->m_iReady)) {
        Request(View2(), 3, 3);
        if (CEventElevator* e = EventElevator_Get()) {
            e->StartMove();
        }
        Go(EVDIR_ELEVATOR);
    }
}

void CEventStageDirector::StepElevator()
{
    if (EventElevator_Get() == nullptr || EventElevator_Get()->m_Phase.Phase() == ELEV_STOPPED) {
        Go(EVDIR_TOWER);
    }
}

void CEventStageDirector::StepTower()
{
    if (View2() == nullptr || View2()->m_iDone) {
        Go(EVDIR_ARRIVE);
    }
}

void CEventStageDirector::StepArrive()
{
    Request(View2(), 3, 2);
    Go(EVDIR_ARRIVED);
}

void CEventStageDirector::StepArrived()
{
    CEventFrame* frame = EventFrame_Get();
    if (m_Phase.Frames() >= 60.0f) {
        if (frame != nullptr) {
            evstage::PlayClip(&frame->m_Frame, 1);
        }
        Go(EVDIR_FRAME_OUT);
    }
}

void CEventStageDirector::StepFrameOut()
{
    if (m_Phase.Frames() >= 40.0f) {
        EventElevator_Kill();
        Go(EVDIR_FRAME_GONE);
    }
}

void CEventStageDirector::StepFrameGone()
{
    CEventFrame* frame = EventFrame_Get();
    if (m_Phase.Frames() >= 5.0f) {
        if (frame != nullptr) {
            frame->m_Frame.SetVisible(0);
            CEventFrame::Open(&frame->m_Cover, kCoverPriority);
        }
        Go(EVDIR_FLOOR);
    }
}

void CEventStageDirector::Update()
{
    CountPhaseFrame();
    RunPhases(kPhases);
}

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
