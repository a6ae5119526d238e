// partysession.h -- the party session: the member table and seeds of the two to four cabinets of
// a match, the reflect records they exchange, the join and leave requests, the pushed reports
// and the delay measurement
//
// One CPartySession task at a time, under the game root. Every PartySession_ function works on
// that instance and answers 0 (or does nothing) without one. Pushed reports and reflect data come
// from the protocol client through its push port (netport.h), installed while the session lives.
#pragma once

#include <cstdint>

class CNetTimeValue;
class CPlayerData;
class PnTask;
struct PartyJoinRecord;
struct PartySessionReport;

// Reflect kinds (the payload of each: six 32-bit values, a profile or a display record).
enum ReflectKind : int32_t {
    REFLECT_GAMEMGRCTRL = 0,
    REFLECT_GMMGR_MODEEND = 1,
    REFLECT_VSTIME = 2,
    REFLECT_MASTERSCORE = 3,
    REFLECT_SLAVESCORE = 4,
    REFLECT_GENRESELECT = 5,
    REFLECT_GENREREADY = 6,
    REFLECT_TUTORIALEND = 7,
    REFLECT_VSINTROEND = 8,
    REFLECT_QUIZID = 9,
    REFLECT_NEXTQUIZREADY = 10,
    REFLECT_QUIZSTART = 11,
    REFLECT_MASTER_HTIME = 12,
    REFLECT_SLAVE_HTIME = 13,
    REFLECT_MASTER_TIMEOVER = 14,
    REFLECT_SLAVE_TIMEOVER = 15,
    REFLECT_ANSWERRIGHT = 16,
    REFLECT_ANSWERTIME_LEAGUE = 17,
    REFLECT_MASTER_QFINISH = 18,
    REFLECT_SLAVE_QFINISH = 19,
    REFLECT_QUIZ_FINISH = 20,
    REFLECT_GAMEMGR2CTRL = 21,
    REFLECT_ADDSCORE = 22,
    REFLECT_ANSWERTIME = 23,
    REFLECT_GMMGR2_MODEEND = 24,
    REFLECT_PLAYER_HTIME = 25,
    REFLECT_PLAYER_TIMEOVER = 26,
    REFLECT_ANSWERORDER = 27,
    REFLECT_PLAYER_QFINISH = 28,
    REFLECT_QUIZ_FINISH2 = 29,
    REFLECT_PROFILE = 30,
    REFLECT_ETC_SEQUENCE = 31,
    REFLECT_TM_SEQUENCE = 32,
    REFLECT_DISP = 33,
    REFLECT_TDMSTART = 34,
    REFLECT_SENDRTT = 35,
    REFLECT_EXAMINE_RTT = 36,
    REFLECT_PLPARAM = 37,
    REFLECT_MASTER_PLPARAM = 38,
    REFLECT_SLAVE_PLPARAM = 39,
    REFLECT_HEARTBEAT = 40,
    REFLECT_KIND_COUNT = 41,
};
// The kind's name as the logs write it; "?" outside 0-40.
const char* PartySession_GetReflectName(int32_t kind);

// Party-session states.
enum PartySessionState : int32_t {
    PTSSN_IDLE = 0,
    PTSSN_JOIN = 1,
    PTSSN_JOINED = 2,
    PTSSN_PROFILE = 3,
    PTSSN_PLAYING = 4,
    PTSSN_END = 7,
    PTSSN_REFUSED = 8,
    PTSSN_BINDID = 9,
    PTSSN_BIND_REFUSED = 10,
    PTSSN_BOUND = 11,
    PTSSN_REJOIN = 12,
    PTSSN_REJOINED = 13,
};

// Member states.
enum : int32_t { PTMEMBER_NONE = 0, PTMEMBER_PLAYING = 1, PTMEMBER_LEAVES = 2, PTMEMBER_QUIT = 3, PTMEMBER_DROP = 4 };

// The member table as the game takes it over (Game_SetPartyMembers).
// The session's m_SessionId, m_MemberCount, m_OwnMember, m_MemberState, m_IsHuman, m_MasterRank,
// m_ArcadeId, m_CabinetNo and m_Seed, in this order.
struct PartyMemberTable {
    int32_t SessionId; // -1 none, 0 local, > 0 a network session
    int32_t MemberCount;
    int32_t OwnMember; // -1 while the table is cleared
    int32_t MemberState[4];
    int32_t IsHuman[4];
    int32_t MasterRank[4]; // 0 none
    int32_t ArcadeId[4];   // 0xFFFF for a CPU
    int32_t CabinetNo[4];  // 255 for a CPU
    uint64_t Seed[4];
};

// The values of a quiz display record, and the record as DISP carries it (little-endian).
struct QuizDispValues {
    uint16_t a;
    uint16_t b;
    int32_t c;
};
struct QuizDispRecord {
    uint16_t Counter; // counts the sendings
    uint16_t Member;
    QuizDispValues Values;
};
static_assert(sizeof(QuizDispRecord) == 12);

// A TM_SEQUENCE or ETC_SEQUENCE record: the first five values of the payload.
struct SequenceRecord {
    int32_t Value[5];
};

// The league result of one bout, reported as a period (write position = bout index x 24).
struct PartyPeriodRecord {
    int32_t Ignored;
    int32_t WritePos;
    int32_t Size;
    uint8_t Data[64];
};

// --- life of the instance
void PartySession_Create(PnTask* parent);
void PartySession_Kill();
void PartySession_Reset();
// The session state 0-13.
int32_t PartySession_GetState();

// --- reflect records: 1 when queued or looped back
int32_t PartySession_SendReflectData(int32_t kind, int32_t w0, int32_t w1, int32_t w2, int32_t w3, int32_t w4,
                                     int32_t w5);
int32_t PartySession_SendReflectDataV(int32_t kind, const int32_t values[6]);
int32_t PartySession_SendTMSequence(const SequenceRecord* record);
// Pops the oldest TM_SEQUENCE / ETC_SEQUENCE record's first three values: 1, or 0 when none.
int32_t PartySession_GetTMSequence(int32_t out[3]);
void PartySession_ClearTMSequence();
int32_t PartySession_GetDispData(int32_t out[3]);
void PartySession_ClearDispData();
// The own display values, sent by the update at most every 300 ms (SHOP2P) or 800 ms.
void PartySession_SetQuizDisp(const QuizDispValues* values);
// The rival's display values once per record received, else null.
const QuizDispValues* PartySession_GetRivalQuizDisp();
// A relayed record (pushes 115 and 119): 0 when refused (no session, another session, ring full).
int32_t PartySession_PushReceived(int32_t sessionId, int32_t sender, int32_t length, const uint8_t* body);

// --- members and seeds
// The own member number: -1 while the session holds no party; 0 without a session.
int32_t PartySession_GetMyMemberNo();
int32_t PartySession_GetSessionId();
int32_t PartySession_IsSessionOpen();
int32_t PartySession_GetMemberNum();      // members with the human flag, whatever their state
int32_t PartySession_GetHumanMemberNum(); // playing humans
int32_t PartySession_IsHumanMember(int32_t n);
// 1 the own member is the party master, 0 not, -1 without an instance.
int32_t PartySession_IsPartyMaster();
uint64_t PartySession_GetSeed(int32_t n);
void PartySession_SetSeed(int32_t n, uint64_t seed);
void PartySession_StartLocalJoin(int32_t members);
void PartySession_StartLocal(int32_t members);
void PartySession_ChangeToLocal();
int32_t PartySession_GetHeartbeatInterval();
int32_t PartySession_GetLastSessionId();
int32_t PartySession_GetLastRejoinSessionId();
int32_t PartySession_IsMatchEnd();
void PartySession_SetMatchEnd(int32_t v);
void PartySession_SetReady(int32_t v);
// The member table as it stands (a copy; 0 without an instance).
int32_t PartySession_GetMembers(PartyMemberTable* out);

// --- joins, leave, period and reports
int32_t PartySession_RequestJoin(const PartyJoinRecord* block);
int32_t PartySession_RequestBindId(int32_t first, const CPlayerData* player);
int32_t PartySession_GetBindId();
void PartySession_SetRejoinPermit();
int32_t PartySession_Leave();
int32_t PartySession_ResetComm();
int32_t PartySession_RequestPeriod(const PartyPeriodRecord* record);
// A pushed report (110): 0 when refused.
int32_t PartySession_OnReport(const PartySessionReport* report);
int32_t PartySession_HandleReport(const PartySessionReport* report);
// The version block of the last join request, for the debug overlay (null without an instance).
const PartyJoinRecord* PartySession_GetJoinBlock();

// --- delay measurement: member n's wait time (B: its way time); 1, or 0 without an instance
int32_t PartySession_GetMemberTime(CNetTimeValue* out, int32_t n);
int32_t PartySession_GetMemberTimeB(CNetTimeValue* out, int32_t n);
