// netdelay.cpp -- the party's delay measurement: each member's round trip to the battle server,
// and from them the way time (master to member) and the wait time that lets every member act on a
// control record at the same moment
#include "app/debuglog.h"
#include "game/game.h"
#include "game/partysession_task.h"
#include "netcmd/netkinds.h"
#include "system/netmgr.h"

namespace {

constexpr int32_t kUsecPerSec = 1000000;
// A relayed round trip beyond this is not a measurement.
constexpr int32_t kRttSecMax = 3600;

CNetTimeValue Now()
{
    CNetTimeValue t;
    t.SetTimerNow();
    return t;
}

CNetTimeValue TimeOf(int32_t sec, int32_t usec)
{
    CNetTimeValue t;
    t.Set(sec, usec);
    return t;
}

} // namespace

// Enters a state at once by writing the current and the next state together; the next Update
// copies one over the other to no effect. Steps made in Update or RecvStart write only the next
// state and so wait for the following Update.
void CNetDelay::SetState(int32_t state)
{
    m_DelayPrevState = m_DelayState;
    m_DelayState = m_DelayNextState = state;
    m_DelayChanged = 1;
}

// Leaves state 0, for which Update has no case: nothing is measured until Start sets state 1 or
// RecvStart asks for state 3.
void CNetDelay::Reset()
{
    m_DelayReady = 0;
    m_MeasureStart = Now();
    m_RttSec = m_RttUSec = 0;
    m_BaseTime = TimeOf(0, BASE_USEC);
    for (int32_t i = 0; i < 4; ++i) {
        m_MemberRtt[i].known = 1;
        m_MemberRtt[i].sec = 0;
        m_MemberRtt[i].usec = 0;
        m_Way[i] = TimeOf(0, 0);
        m_Wait[i] = m_BaseTime;
        m_Wait[i].Subtract(m_Way[i]);
    }
    SetState(0);
}

void CNetDelay::Start()
{
    SetState(1);
    m_DelayReady = 0;
    m_MeasureStart = Now();
}

void CNetDelay::Update()
{
    const CPartySession* s = g_pPartySession;
    if (s == nullptr) {
        return;
    }
    if (m_DelayChanged) {
        m_DelayPrevState = m_DelayState;
        m_DelayState = m_DelayNextState;
        m_DelayChanged = 0;
    }
    const int32_t own = s->m_Members.OwnMember;
    switch (m_DelayState) {
    case 1: {
        const int32_t base = PartySession_FindMaster(*s);
        if (base < 0 || base != own) {
            break;
        }
        CNetTimeValue since = Now();
        since.Subtract(m_MeasureStart);
        if (since.m_iSec >= PERIOD_SEC) {
            PartySession_SendReflectData(REFLECT_TDMSTART, 0, 0, 0, 0, 0, 0);
            m_DelayNextState = 2;
            m_DelayChanged = 1;
            // The old round trips are struck out so that Compute waits for new ones. State 2 has
            // no case here; it lasts until RecvStart asks for state 3.
            for (MemberRtt& r : m_MemberRtt) {
                r.known = 0;
            }
        }
        break;
    }
    case 3:
        if (m_RttResult == 1) {
            // With one human nobody else will send a round trip, so the table is filled here: 1000
            // microseconds for everyone, then the measured value over the own entry.
            if (s->HumanCount() == 1) {
                for (MemberRtt& r : m_MemberRtt) {
                    r = {1, 0, 0, 1000};
                }
                if (own >= 0 && own <= 3) {
                    m_MemberRtt[own] = {m_RttResult, m_RttSessionId, m_RttSec, m_RttUSec};
                }
            } else {
                PartySession_SendReflectData(REFLECT_SENDRTT, own, m_RttSec, m_RttUSec, 0, 0, 0);
            }
            m_DelayNextState = 4;
            m_DelayChanged = 1;
        }
        break;
    case 4:
        // Tried again at each Update until the master and the needed round trips are known; then
        // state 1 waits a fresh PERIOD_SEC.
        if (Compute()) {
            m_MeasureStart = Now();
            m_DelayNextState = 1;
            m_DelayChanged = 1;
        }
        break;
    default: break;
    }
}

void CNetDelay::RecvStart()
{
    const CPartySession* s = g_pPartySession;
    m_RttSessionId = s != nullptr ? s->m_Members.SessionId : 0;
    NetMgr_RequestFlag16(NETREQ_GET_RTT, &m_RttResult);
    m_DelayNextState = 3;
    m_DelayChanged = 1;
}

void CNetDelay::RecvRtt(int32_t member, int32_t sec, int32_t usec)
{
    if (member < 0 || member > 3) {
        return;
    }
    // The microseconds must be less than a full second: 999999 is taken, 1000000 is dropped and
    // the member's earlier entry stands.
    if (sec < 0 || sec > kRttSecMax || usec < 0 || usec >= kUsecPerSec) {
        DebugLog("SENDRTT out of range %d: %d %d", member, sec, usec);
        return;
    }
    m_MemberRtt[member] = {1, m_MemberRtt[member].spare, sec, usec};
}

void CNetDelay::RecvExamine(int32_t member)
{
    const CPartySession* s = g_pPartySession;
    if (s == nullptr || member != s->m_Members.OwnMember) {
        return;
    }
    // Half the time since m_ExamineSendTime is kept: 40 ms gives 0 s and 20000 us. Setting
    // m_RttResult to 1 lets state 3 go on.
    CNetTimeValue t = Now();
    t.Subtract(m_ExamineSendTime);
    t.Divide(2);
    m_RttResult = 1;
    m_RttSec = t.m_iSec;
    m_RttUSec = t.m_iUsec;
}

// A member's way is its own value plus the master's; the base is the longest way plus BASE_USEC.
// With 20 ms for the master and 30 and 50 ms for two others, the ways are 40, 50 and 70 ms, so the
// base is 70 ms plus BASE_USEC. Seats of player type 3 are passed over. Returns 0, leaving
// m_DelayReady as it was, while the master or a needed value is missing.
int32_t CNetDelay::Compute()
{
    const CPartySession* s = g_pPartySession;
    const int32_t b = s != nullptr ? PartySession_FindMaster(*s) : -1;
    if (b < 0 || b > 3) {
        return 0;
    }
    const CNetTimeValue baseRtt = TimeOf(m_MemberRtt[b].sec, m_MemberRtt[b].usec);
    CNetTimeValue q = TimeOf(0, 0);
    for (int32_t i = 0; i < 4; ++i) {
        if (Game_GetSeatPlayerType(i) == 3) {
            continue;
        }
        if (!m_MemberRtt[i].known) {
            return 0;
        }
        m_Way[i] = TimeOf(m_MemberRtt[i].sec, m_MemberRtt[i].usec);
        m_Way[i].Add(baseRtt);
        if (CNetTimeValue::Compare(m_Way[i], q) > 0) {
            q = m_Way[i];
        }
    }
    m_BaseTime = q;
    m_BaseTime.AddMicroseconds(BASE_USEC);
    for (int32_t i = 0; i < 4; ++i) {
        if (Game_GetSeatPlayerType(i) == 3) {
            continue;
        }
        if (!m_MemberRtt[i].known) {
            return 0;
        }
        m_Wait[i] = m_Way[i];
        m_Wait[i].Subtract(m_BaseTime);
    }
    m_DelayReady = 1;
    return 1;
}
