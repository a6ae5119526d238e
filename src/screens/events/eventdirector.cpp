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

CEventStageDirector* g_director = nullptr;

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
    : PnTask(parent), m_iMode(mode), m_iTickets(tickets)
{
    TouchArea_Init(&m_Confirm);
    g_director = this;
    if (mode == 1) {
        m_iState = 17;
        if (floorDiff == 0) {
            EventElevator_Kill();
            if (CEventFrame* f = EventFrame_Get()) {
                f->m_Frame.SetVisible(0);
                CEventFrame::Open(&f->m_Cover, kCoverPriority);
                CEventFrame::Open(&f->m_TitleBar, kTitleBarPriority);
            }
            m_iState = 1;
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
    if (g_director == this) {
        g_director = nullptr;
    }
}

void CEventStageDirector::Go(int32_t state)
{
    m_iState = state;
    m_fTimer = 0.0f;
}

void CEventStageDirector::Update()
{
    m_fTimer += FrameTimer_GetFrameDelta();
    CEventFrame* frame = EventFrame_Get();
    CEventOpening* tickets = EventOpening_Get();
    switch (m_iState) {
    case 0:
        if (m_fTimer >= 60.0f) {
            ScreenFade_Start(1, 1, 8.0f);
            if (frame != nullptr) {
                CEventFrame::Open(&frame->m_TitleBar, kTitleBarPriority);
                CEventFrame::Open(&frame->m_Cover, kCoverPriority);
            }
            Go(2);
        }
        break;
    case 1:
        if (m_fTimer >= 60.0f) {
            ScreenFade_Start(1, 1, 8.0f);
            Go(2);
        }
        break;
    case 2:
        if (m_fTimer >= 30.0f) {
            if (m_iMode == 0) {
                Request(View1(), 1, 1);
                Go(10);
            } else {
                OpenBase();
                Go(m_iTickets > 0 ? 11 : 3);
            }
        }
        break;
    case 3:
        if (tickets != nullptr) {
            CSprite* w = &tickets->m_Parts[CEventOpening::WINDOW2];
            CSprite* yes = &tickets->m_Parts[CEventOpening::YES];
            evstage::Open(w, int32_t(tickets->m_fBase - 160.0f));
            evstage::Open(yes, int32_t(tickets->m_fBase - 180.0f));
            yes->AttachTo(w, 12);
        }
        evstage::Se("se/Kikon.adx", 294);
        Go(5);
        break;
    case 5:
        if (m_fTimer >= 30.0f) {
            Go(6);
        }
        break;
    case 6:
        if ((TouchArea_HitTest(&m_Confirm) != 0) || TouchPanel_IsTrigger() || m_fTimer >= 600.0f) {
            evstage::Se("se/20_Kettei.adx", 22);
            if (tickets != nullptr) {
                evstage::PlayClip(&tickets->m_Parts[CEventOpening::YES], 4);
            }
            Go(7);
        }
        break;
    case 7:
        if (m_fTimer >= 30.0f) {
            if (tickets != nullptr) {
                evstage::Close(&tickets->m_Parts[CEventOpening::WINDOW2]);
                evstage::Close(&tickets->m_Parts[CEventOpening::YES]);
            }
            Go(8);
        }
        break;
    case 8:
        if (m_fTimer >= 30.0f) {
            Game_SetNextSequence(42);
            Go(9);
        }
        break;
    case 10:
        if (View1() == nullptr || View1()->m_iDone) {
            Request(View1(), 1, 2);
            OpenBase();
            Go(11);
        }
        break;
    case 11:
        if (tickets != nullptr) {
            tickets->StartUse();
        }
        SkipBar_Reset();
        SkipBar_Open(2000, 932.0f, 688.0f);
        Go(12);
        break;
    case 12:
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
            Go(14);
        }
        break;
    case 14:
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
            Go(15);
        }
        break;
    case 15:
        if (m_pDialog == nullptr || SysDialog_Update(m_pDialog) != 0) {
            if (m_pDialog != nullptr) {
                SysDialog_Close(m_pDialog); // its window too
            }
            delete m_pDialog;
            m_pDialog = nullptr;
            m_iStatus = EVSTAGE_SHOWN;
            Go(16);
        }
        break;
    case 17:
        ScreenFade_Start(1, 1, 8.0f);
        Request(View2(), 3, 1);
        if (frame != nullptr) {
            CEventFrame::Open(&frame->m_TitleBar, kTitleBarPriority);
            CEventFrame::Open(&frame->m_Frame, kFramePriority);
        }
        Go(18);
        break;
    case 18:
        if (m_fTimer >= 60.0f && (View2() == nullptr || View2()->m_iReady)) {
            Request(View2(), 3, 3);
            if (CEventElevator* e = EventElevator_Get()) {
                e->StartMove();
            }
            Go(19);
        }
        break;
    case 19:
        if (EventElevator_Get() == nullptr || EventElevator_Get()->m_iState == 3) {
            Go(20);
        }
        break;
    case 20:
        if (View2() == nullptr || View2()->m_iDone) {
            Go(23);
        }
        break;
    case 23:
        Request(View2(), 3, 2);
        Go(24);
        break;
    case 24:
        if (m_fTimer >= 60.0f) {
            if (frame != nullptr) {
                evstage::PlayClip(&frame->m_Frame, 1);
            }
            Go(26);
        }
        break;
    case 26:
        if (m_fTimer >= 40.0f) {
            EventElevator_Kill();
            Go(27);
        }
        break;
    case 27:
        if (m_fTimer >= 5.0f) {
            if (frame != nullptr) {
                frame->m_Frame.SetVisible(0);
                CEventFrame::Open(&frame->m_Cover, kCoverPriority);
            }
            Go(2);
        }
        break;
    default: break;
    }
}

void CEventStageDirector::Draw()
{
    if (m_pDialog != nullptr) {
        SysDialog_Draw(m_pDialog);
    }
}

int32_t EventStageDirector_Create(PnTask* parent, int32_t mode, int32_t tickets, int32_t floorDiff)
{
    return evstage::CreateIn(g_director, parent, mode, tickets, floorDiff);
}

int32_t EventStageDirector_Kill() { return evstage::KillIn(g_director); }

CEventStageDirector* EventStageDirector_Get() { return g_director; }
int32_t EventStageDirector_GetStatus() { return g_director != nullptr ? g_director->m_iStatus : -2; }

void EventStageDirector_SetCommand(int32_t command, int32_t second)
{
    if (g_director != nullptr) {
        g_director->m_iCommand = command;
        g_director->m_iSecond = second;
    }
}

int32_t EventStageDirector_IsTowerWait() { return g_director == nullptr || g_director->m_iState == 20 ? 1 : 0; }
