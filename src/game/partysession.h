// partysession.h -- CPartySession as the protocol client and the game flow reach it: pushed
// reports and reflect data in, reflect records, the join and the period out
#pragma once

#include <cstdint>

class PnTask;
struct PartySessionReport;
struct PartySessionReflect;
struct PartyJoinRecord;

// Reflect kinds the callers here name.
constexpr int32_t REFLECT_ANSWERTIME = 23;
constexpr int32_t REFLECT_PLAYER_HTIME = 25;
constexpr int32_t REFLECT_ANSWERORDER = 27;
constexpr int32_t REFLECT_PROFILE = 30;
constexpr int32_t REFLECT_ETC_SEQUENCE = 31;
constexpr int32_t REFLECT_TM_SEQUENCE = 32;
constexpr int32_t REFLECT_DISP = 33;

// The values of a quiz display record (quiz number, answer serial, value).
struct QuizDispValues {
    uint16_t a;
    uint16_t b;
    int32_t c;
};
// A TM_SEQUENCE or ETC_SEQUENCE record: the first five values of the payload.
struct SequenceRecord {
    int32_t Value[5];
};

// Minimal: a party session of one id, with a receive ring and a send ring of reflect records.
void PartySession_Create(int32_t sessionId);
void PartySession_Destroy();

// Minimal: the game root's session (id 0; no task of its own yet) and its end with the root.
void PartySession_Create(PnTask* parent);
void PartySession_Kill();
// Minimal: outside a party until the members exist: own member -1, no party master, no humans.
int32_t PartySession_GetMyMemberNo();
int32_t PartySession_IsPartyMaster();
int32_t PartySession_GetHumanMemberNum();
// A reflect record of a kind with two values to the party.
int32_t PartySession_SendReflectData(int32_t kind, int32_t a, int32_t b);

// A pushed report: 0 (refused) without a session or for another session id; else acted on.
int32_t PartySession_OnReport(const PartySessionReport* report);
// Pushed reflect data onto the receive ring: 0 without a session, for another id, or when the ring
// is full ("WriteCheckError  %d,%d,%d,%d").
int32_t PartySession_PushReceived(const PartySessionReflect* reflect);
// A reflect record to the members of the mask: PROFILE deflated, every other kind plain. 0 when
// there is no session or no free entry.
int32_t PartySession_SendReflect(int32_t kind, int32_t memberMask, const void* data, int32_t length);
// Copies the 420-byte join block, presets its reply word to 2 and queues the join; 0 without a
// session.
int32_t PartySession_RequestJoin(const PartyJoinRecord* block);

// Minimal: the quiz modes' records. Six values of a reflect kind to the party (1 when queued):
// the session loops ETC_SEQUENCE and TM_SEQUENCE back to the sender at once, as the relay does.
int32_t PartySession_SendReflectData(int32_t kind, int32_t w0, int32_t w1, int32_t w2, int32_t w3, int32_t w4,
                                     int32_t w5);
int32_t PartySession_SendTMSequence(const SequenceRecord* record);
// Pops the oldest TM_SEQUENCE / ETC_SEQUENCE record's first three values: 1, or 0 when none.
int32_t PartySession_GetTMSequence(int32_t out[3]);
int32_t PartySession_GetDispData(int32_t out[3]);
// The own display values (sent as DISP), and the rival's once per record received (else null).
void PartySession_SetQuizDisp(const QuizDispValues* values);
const QuizDispValues* PartySession_GetRivalQuizDisp();
// Minimal: the network-down request of a reason (16: a quiz sequence timed out), once.
void NetCheckMgr_NetworkDownRequest(int32_t reason, int32_t code);
int32_t NetCheckMgr_GetDownReason(); // 0 none (tests)
void NetCheckMgr_Reset();

// What the stand-in received (tests).
struct PartySessionStandIn {
    int32_t reports = 0;
    int32_t lastFlags = 0;
    int32_t received = 0;
    int32_t ownMember = -1;
    int32_t partyMaster = 0;
    int32_t dispSent = 0;
    QuizDispValues ownDisp = {};
};
PartySessionStandIn* PartySession_StandIn();
// Minimal: every reflect record the session sends goes to the hook first (tests; null: none).
using PartySessionSendHook = void (*)(int32_t kind, int32_t memberMask, const uint8_t* data, int32_t length);
void PartySession_SetSendHook(PartySessionSendHook hook);
