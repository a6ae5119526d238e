// partysession_task.h -- CPartySession and its parts: the reflect channel CCommGate, the delay
// measurement CNetDelay and the request blocks (the running match's, src/match; the task's update
// is the game flow's); the rest of the program uses partysession.h
#pragma once

#include <cstdint>

#include "app/debuglog.h"
#include "app/misc/stopwatch.h"
#include "framework/task/pntask.h"
#include "game/partysession.h"
#include "netcmd/netrecords.h"
#include "network/system/net_time.h"

// A fixed ring: empty when the indices meet, full when advancing the write index would reach the
// read index, so it holds size - 1 items.
template <class T, int32_t N>
struct PartyRing {
    T m_Item[N];
    int32_t m_Write = 0;
    int32_t m_Read = 0;
    static constexpr int32_t SIZE = N;

    bool IsEmpty() const { return m_Write == m_Read; }
    int32_t NextWrite() const { return m_Write + 1 >= N ? 0 : m_Write + 1; }
    bool IsFull() const { return NextWrite() == m_Read; }
    void Clear() { m_Write = m_Read = 0; }
    // The slot to fill, or null (logged "WriteCheckError ...") when full; Commit advances.
    T* Reserve()
    {
        if (IsFull()) {
            DebugLog("WriteCheckError  %d,%d,%d,%d", m_Write, m_Read, N, NextWrite());
            return nullptr;
        }
        return &m_Item[m_Write];
    }
    void Commit() { m_Write = NextWrite(); }
    T& Front() { return m_Item[m_Read]; }
    void Pop() { m_Read = m_Read + 1 >= N ? 0 : m_Read + 1; }
};

// A send slot or a receive-ring item (the record of requests 93 and 94). In the receive ring the
// mask word holds the sender's member number.
using ReflectSlot = PartyReflectRecord;

constexpr int32_t REFLECT_HEADER = 12;
constexpr int32_t REFLECT_VALUES = 24;
constexpr int32_t REFLECT_PROFILE_SIZE = 1048;
constexpr int32_t REFLECT_DISP_SIZE = 12;

// The reflect channel.
class CCommGate {
public:
    static constexpr int32_t SLOTS = 50;

    int32_t m_SessionId = -1; // -1: closed
    uint32_t m_SendSeq = 0;
    ReflectSlot m_Slots[SLOTS];
    int32_t m_SlotUsed[SLOTS];
    int32_t m_SlotCount = SLOTS;
    PartyRing<ReflectSlot, 50> m_RecvRing;
    PartyRing<SequenceRecord, 20> m_EtcRing;
    PartyRing<SequenceRecord, 40> m_TmRing;
    int32_t m_EchoState = 0; // 0 idle, 1 heartbeat due, 2 probe out, 3 echo overdue
    CTimer m_HeartbeatTimer;
    CTimer m_EchoTimer;
    int32_t m_HeartbeatLimit = 3;
    int32_t m_EchoLimit = 5;
    int32_t m_RetryLimit = 1;
    int32_t m_RetryCount = 0;
    uint32_t m_ProbeSeq = 0;
    uint32_t m_ProbeSessionId = 0;
    uint16_t m_ProbeKind = 0;

    // Closed, every slot free (their queued requests withdrawn), rings empty, timers stopped,
    // limits reloaded. The sequence number keeps counting.
    void Reset();
    // Timers stopped, echo idle, limits reloaded, retries 0.
    void StopSupervision();
    void ReloadLimits();
    // Frees every slot, withdrawing its request from the queue first.
    void FreeAllSlots();
    // One record to the members of mask: 1 queued or looped back, 0 not sent.
    int32_t SendReflect(int32_t mask, int32_t kind, int32_t length, const void* payload);
};

// The round-trip request block (GET_RTT) and the per-member times.
class CNetDelay {
public:
    struct MemberRtt {
        int32_t known;
        int32_t spare;
        int32_t sec;
        int32_t usec;
    };

    int32_t m_DelayState = 0, m_DelayNextState = 0, m_DelayPrevState = 0;
    uint8_t m_DelayChanged = 0;
    int32_t m_DelayReady = 0;
    // The GET_RTT block: result word, session id, seconds, microseconds.
    int32_t m_RttResult = 0;
    int32_t m_RttSessionId = 0;
    int32_t m_RttSec = 0;
    int32_t m_RttUSec = 0;
    MemberRtt m_MemberRtt[4] = {};
    CNetTimeValue m_Way[4];
    CNetTimeValue m_Wait[4];
    CNetTimeValue m_MeasureStart;
    CNetTimeValue m_BaseTime;
    CNetTimeValue m_ExamineSendTime;

    static constexpr int32_t BASE_USEC = 16000;
    static constexpr int32_t PERIOD_SEC = 8;

    void Reset();
    void Start();
    void SetState(int32_t state); // at once, the change flag set
    void Update();
    void RecvStart();
    void RecvRtt(int32_t member, int32_t sec, int32_t usec);
    void RecvExamine(int32_t member);
    int32_t Compute();
};

// The request blocks (layouts of the requests 141, 91 and 92).
struct PartyBindIdRecord {
    int32_t Result;
    int32_t LSessionId;
    int32_t UserId, MobileId, TeamId;
    int32_t PlaceId;
    int32_t League;
    int32_t Param[2];
    int32_t Range1[6];
    int32_t Range2[6];
    int32_t Timeout[6];
    uint8_t Version[16];
    char String[128];
    int32_t AnswerResult; // 2 while waiting, then 1 found, 0 not
    int32_t BindId;
};
static_assert(sizeof(PartyBindIdRecord) == 65 * 4);
struct PartyLeaveRecord {
    int32_t Result;
    int32_t SessionId;
    int32_t Answer;
};
struct PartyPeriodBlock {
    int32_t Result;
    int32_t SessionId;
    int32_t WritePos;
    int32_t Size;
    uint8_t Data[64];
    int32_t Answer;
};
static_assert(sizeof(PartyPeriodBlock) == 21 * 4);

class CPartySession : public PnTask {
public:
    explicit CPartySession(PnTask* parent);
    ~CPartySession() override;
    void Update() override;
    // Killed, the session is no longer the instance (the sweep deletes the task later).
    void Kill() override;

    int32_t m_State = 0, m_NextState = 0, m_PrevState = 0;
    uint8_t m_StateChanged = 0;
    PartyMemberTable m_Members;
    int32_t m_ReportValue = 0;
    int32_t m_ProfileRecv[4] = {};
    int32_t m_LastSessionId = 0;
    int32_t m_Ready = 0;
    PartyJoinRecord m_Join;  // joins from state 0
    PartyJoinRecord m_Join2; // joins from state 11
    PartyBindIdRecord m_BindId;
    PartyLeaveRecord m_Leave;
    PartyPeriodBlock m_Period;
    int32_t m_MatchEnd = 1;
    int32_t m_RejoinPermit = 0;
    int32_t m_LastRejoinSessionId = 0;
    CNetDelay m_NetDelay;
    CCommGate m_Gate;
    QuizDispRecord m_DispOut;
    QuizDispRecord m_DispIn[4];
    CNetTimeValue m_DispSendTime;
    int32_t m_DispPending = 0;
    int32_t m_DispFresh[4] = {};

    // Everything of construction but the last rejoin id.
    void ResetAll();
    void RequestState(int32_t state);
    void ClearMembers();
    void ClearDisp();
    // The human member count: playing members with the human flag.
    int32_t HumanCount() const;
    int32_t IsHuman(int32_t n) const;
    // Leave's local part: gate closed and emptied, delay reset, display cleared, the join withdrawn,
    // state 0.
    void LocalReset();
    void QueueLeave(int32_t sessionId);
    // Turns the session local after the match lost its last other human.
    void GoLocalAfterLeave();
    void AdoptMembers(PartyJoinRecord& answer);
    void Adopt();
    void AdoptRejoin();
    void HandOverMembers();
    void SendProfile();
    void StepProfiles();
    void StepDisp();
    void StepGate();
    void DispatchReceived();
    void StepState();
    void MemberTest(int32_t member, int32_t newState, int32_t* netDown);
};

extern CPartySession* g_pPartySession;

// The 16-byte version block of the bind-id request.
void PartySession_FillVersion(uint8_t out[16]);
// The party master among members with player data in play: the smallest non-zero rank below 100,
// the lower member number on a tie; -1 when none.
int32_t PartySession_FindMaster(const CPartySession& s);
// The reflect channel's update and dispatch (commgate.cpp).
void CommGate_Update(CPartySession& s);
void CommGate_Dispatch(CPartySession& s);
// Whether a failed send or an overdue echo may raise a network down now (not during the end of a
// REMATCH or EVENT VS).
bool CommGate_MayRaiseDown();
