// servdata.h -- the records the player-data server keeps, as CPlayerData holds them, and the
// container CPlayerServData with its 66 readiness words
//
// The records are held whole at their stored sizes; their fields and operations are added where
// the records are built out (each type marked "Minimal:" is still only its bytes).
#pragma once

#include <cstdint>

// Minimal: the 56-byte genre statistics record.
struct GenreQuizPlayData {
    uint8_t bytes[56];
};
// Minimal: the 2052-byte per-kind statistics record.
struct CQuizPlayData {
    uint8_t bytes[2052];
};
// Minimal: the 124-byte doubles statistics record.
struct DoublesQuizPlayData {
    uint8_t bytes[124];
};
// Minimal: the 276-byte play achievements record.
struct ServPlayData {
    uint32_t counters[69];
};
// Minimal: the 252-byte application record.
struct AppData {
    uint8_t bytes[252];
};
// Minimal: the 48-byte progress record of one event.
struct EventPlayerData {
    uint8_t bytes[48];
};
// Minimal: the seven-word event totals.
struct EventSummary {
    int32_t words[7];
};
// Minimal: the 136-byte special-challenge record.
struct SpChallengeQuizPlayData {
    uint8_t bytes[136];
};
// Minimal: the 56-byte weekly pro-ranking record.
struct ProRankingData {
    uint8_t bytes[56];
};
// Minimal: the 60-byte customisation record.
struct ServCustomData {
    uint32_t words[15];
};
// Minimal: the 68-byte doubles pair record.
struct ServDoublesData {
    uint32_t words[17];
};
// Minimal: the 120-byte doubles play record.
struct ServDoublesPlData {
    uint32_t words[30];
};
static_assert(sizeof(GenreQuizPlayData) == 56 && sizeof(CQuizPlayData) == 2052 && sizeof(DoublesQuizPlayData) == 124);
static_assert(sizeof(ServPlayData) == 276 && sizeof(AppData) == 252 && sizeof(EventPlayerData) == 48);
static_assert(sizeof(SpChallengeQuizPlayData) == 136 && sizeof(ProRankingData) == 56);
static_assert(sizeof(ServCustomData) == 60 && sizeof(ServDoublesData) == 68 && sizeof(ServDoublesPlData) == 120);

// Readiness words: which word guards which record.
enum ServDataIndex : int32_t {
    SERV_GENRE0 = 0,    // 0-7: genres 0-7
    SERV_QUIZ0 = 8,     // 8-49: quiz kinds 0-41
    SERV_DOUBLES0 = 50, // 50-59: doubles quiz kinds 32-41
    SERV_PLAYDATA = 60,
    SERV_APPDATA = 61,
    SERV_OPERATION = 62,
    SERV_EVENT = 63,
    SERV_SPCHALLENGE = 64,
    SERV_WEEKLY = 65,
    SERV_STATE_COUNT = 66,
};
constexpr int32_t SERV_QUIZ_KINDS = 42;
constexpr int32_t SERV_GENRES = 8;

// Readiness values.
enum ServState : int32_t {
    SERVSTATE_NONE = 0,
    SERVSTATE_LOAD = 1,      // to be loaded
    SERVSTATE_HELD = 2,      // held, in step with the server
    SERVSTATE_CHANGED = 3,   // to be committed
    SERVSTATE_LOADING = 4,
    SERVSTATE_COMMITTING = 5,
};

class CPlayerServData {
public:
    int32_t m_State[SERV_STATE_COUNT];
    GenreQuizPlayData m_Genre[SERV_GENRES];
    CQuizPlayData m_Quiz[SERV_QUIZ_KINDS];
    DoublesQuizPlayData m_Doubles[10];
    ServPlayData m_PlayData;
    AppData m_AppData;
    EventPlayerData m_Event[2];
    EventSummary m_EventSummary;
    SpChallengeQuizPlayData m_SpChallenge;
    ProRankingData m_ProRanking;
    ServCustomData m_Custom;
    ServDoublesData m_DoublesData;
    ServDoublesPlData m_DoublesPlData;

    CPlayerServData() { Clear(); }
    // Minimal: every state word 0 and every record zeroed.
    void Clear();
    // State word of the doubles record of kind 32-40; other kinds read 0 and write nothing.
    int32_t GetDoublesState(int32_t kind) const;
    void SetDoublesState(int32_t kind, int32_t value);
};
