// partytask.cpp -- the party session's task: its life and its frame (the state steps, the profiles)
#include "app/config/configmgr.h"
#include "app/debuglog.h"
#include "app/errors/errlog.h"
#include "app/sysinfo.h"
#include "game/game.h"
#include "game/netcheckmgr.h"
#include "game/partysession.h"
#include "game/partysession_task.h"
#include "gameparam/cpuparam.h"
#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "netcmd/netkinds.h"
#include "netcmd/netport.h"
#include "player/playerdata.h"
#include "player/profile.h"
#include "quizdata/quizmgr.h"
#include "system/netmgr.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int32_t AcceptReport(const PartySessionReport* report) { return PartySession_OnReport(report); }

int32_t AcceptReflect(const PartySessionReflect* r)
{
    return PartySession_PushReceived(r->SessionId, r->Member, r->Length, r->Data);
}

// Needs static storage, because NetCmd_SetPushPort is given its address for as long as a session
// lives.
const NetCmdPushPort kPushPort = {AcceptReport, AcceptReflect};

} // namespace

CPartySession::CPartySession(PnTask* parent) : PnTask(parent)
{
    memset(&m_Join, 0, sizeof(m_Join));
    memset(&m_Join2, 0, sizeof(m_Join2));
    memset(&m_BindId, 0, sizeof(m_BindId));
    memset(&m_Leave, 0, sizeof(m_Leave));
    memset(&m_Period, 0, sizeof(m_Period));
    memset(m_Gate.m_SlotUsed, 0, sizeof(m_Gate.m_SlotUsed));
    m_Gate.m_SendSeq = 0;
    m_LastRejoinSessionId = 0;
    ResetAll();
    g_pPartySession = this;
    // Registered last, after the request blocks are cleared and g_pPartySession is set, so that a
    // pushed record meets a finished session.
    NetCmd_SetPushPort(&kPushPort);
}

CPartySession::~CPartySession()
{
    // Nothing queued may write into these blocks once they are gone.
    m_Gate.FreeAllSlots();
    NetMgr_CancelRequest(NETREQ_PARTYSESSION_JOIN, &m_Join);
    NetMgr_CancelRequest(NETREQ_PARTYSESSION_JOIN, &m_Join2);
    NetMgr_CancelRequest(NETREQ_GET_BINDID_FROM_LOCAL_SESSION, &m_BindId);
    NetMgr_CancelRequest(NETREQ_PARTYSESSION_LEAVE, &m_Leave);
    NetMgr_CancelRequest(NETREQ_PARTYSESSION_PERIOD, &m_Period);
    NetMgr_CancelRequest(NETREQ_GET_RTT, &m_NetDelay.m_RttResult);
    // The constructor takes over g_pPartySession without asking, so an older session that dies
    // after a newer one was made must leave the newer pointer and its push port alone.
    if (g_pPartySession == this) {
        g_pPartySession = nullptr;
        NetCmd_SetPushPort(nullptr);
    }
}

void CPartySession::Update()
{
    StepDisp();
    // The gate runs ahead of StepState, so what it changes in the session is acted on in the same
    // frame.
    CommGate_Update(*this);
    StepState();
}

void CPartySession::StepState()
{
    if (m_StateChanged) {
        m_PrevState = m_State;
        m_State = m_NextState;
        m_StateChanged = 0;
        // Done on entry to the state and not in the switch below, so the own profile is sent once
        // and not every frame.
        if (m_State == PTSSN_PROFILE) {
            SendProfile();
        }
    }
    switch (m_State) {
    case PTSSN_JOIN:
        // 1 is accepted and 0 refused; any other value means no answer yet and keeps the state
        // waiting. The bind and rejoin requests below are read the same way.
        if (m_Join.Result == 1) {
            Adopt();
        } else if (m_Join.Result == 0) {
            RequestState(PTSSN_REFUSED);
        }
        break;
    case PTSSN_JOINED:
        if (m_Ready != 0) {
            RequestState(PTSSN_PROFILE);
        }
        break;
    case PTSSN_PROFILE: StepProfiles(); break;
    case PTSSN_PLAYING: m_NetDelay.Update(); break;
    // Lasts a single step: it flags the end of the match, sets both copies of the session id to -1
    // and asks for the idle state.
    case PTSSN_END:
        m_MatchEnd = 1;
        m_Members.SessionId = -1;
        m_Gate.m_SessionId = -1;
        RequestState(PTSSN_IDLE);
        break;
    case PTSSN_BINDID:
        if (m_BindId.AnswerResult == 1) {
            RequestState(PTSSN_BOUND);
        } else if (m_BindId.AnswerResult == 0) {
            RequestState(PTSSN_BIND_REFUSED);
        }
        break;
    case PTSSN_REJOIN:
        if (m_Join2.Result == 1) {
            RequestState(PTSSN_REJOINED);
        } else if (m_Join2.Result == 0) {
            RequestState(PTSSN_REFUSED);
        }
        break;
    case PTSSN_REJOINED:
        // An accepted rejoin is not enough; the session is adopted only once the permit has come
        // as well.
        if (m_RejoinPermit != 0) {
            AdoptRejoin();
        }
        break;
    default: break;
    }
}

// Waits until each human seat has delivered its profile. With humans in seats 0 and 2, only
// m_ProfileRecv[0] and [2] count; the other seats are then filled by Game_SetupCpuSeats.
void CPartySession::StepProfiles()
{
    for (int32_t n = 0; n < 4; ++n) {
        if (IsHuman(n) && m_ProfileRecv[n] == 0) {
            return;
        }
    }
    // Every cabinet draws the CPU players from the same seed, and gives both generators back.
    const uint64_t intState = jbSetRandomSeed(m_Members.Seed[0]);
    const uint64_t floatState = jbSetRandomFloatSeed(m_Members.Seed[0]);
    Game_SetupCpuSeats();
    // Later draws on this cabinet must not follow the shared seed, so the saved states go back
    // right after the seats are set up.
    jbSetRandomSeed(intState);
    jbSetRandomFloatSeed(floatState);
    RequestState(PTSSN_PLAYING);
}

// The pointer needs no keeping here, as the constructor stores it in g_pPartySession.
void PartySession_Create(PnTask* parent) { new CPartySession(parent); }
