// servdata.h -- the records the player-data server keeps, as CPlayerData holds them, and the
// container CPlayerServData with its 66 readiness words
//
// The records are held whole at their stored sizes, each with its fields and the operations the
// game uses.
#pragma once

#include <cstdint>

#include "player/eventdata.h"
#include "player/quizplaydata.h"
#include "player/servrecords.h"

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
    SERVSTATE_LOAD = 1,    // to be loaded
    SERVSTATE_HELD = 2,    // held, in step with the server
    SERVSTATE_CHANGED = 3, // to be committed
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
    // Every state word 0 and every record at its initial values.
    void Clear();
    // State word of the doubles record of kind 32-40; other kinds read 0 and write nothing.
    int32_t GetDoublesState(int32_t kind) const;
    void SetDoublesState(int32_t kind, int32_t value);
    // The per-kind statistics of kind 0-41 are held (state 2 or 3).
    int32_t IsQuizPresent(int32_t kind) const;
    // A CPU opponent's statistics on every per-kind and doubles record.
    void SetCpuRow(int32_t row);
    // The doubles records anew (kinds 32-41), their state words 0, the pair record cleared.
    void ClearDoubles();
    // The doubles record's 36-byte image for kinds 32-40 (its length); 0 and no data otherwise.
    int32_t DoublesCopyOut(int32_t kind, void* out);
    void DoublesCopyIn(int32_t kind, const void* in);
    // The per-kind record's packed image and its length 124.
    int32_t QuizCopyOut(int32_t kind, void* out);
    void QuizCopyIn(int32_t kind, const void* in);

    // Genre g 0-7 (another g is logged and taken as 0).
    void GenreAddAnswer(int32_t g, int32_t judge);
    uint32_t GenreAddSelect(int32_t g);
    uint32_t GenreFoldGamePoints(int32_t g);
    // Only while the record is held (state 2 or 3).
    void AppSetNewsQuiz(uint32_t version, uint32_t count);
    int32_t SpChSumBest(int32_t n); // the state value when not held
    void SpChAddScore(int32_t score);
    void SpChAddAnswer(int32_t judge);

    // Bridges into a request body and out of a reply body.
    struct GenreOut {
        int32_t Length; // 56
        int32_t Genre;
        uint32_t GPMaxMonth;
        int32_t MonthCorrectRate;
    };
    GenreOut GenreCopyOut(int32_t g, void* out) const;
    void GenreCopyIn(int32_t g, const void* in);
    struct SpChOut {
        int32_t Length; // 136
        uint32_t Id, TotalPoint;
        int32_t CorrectRate;
        uint32_t PointStep; // TotalPoint / 25
    };
    SpChOut SpChCopyOut(void* out) const;
    // The reply's record; one of another challenge than the reply names is cleared.
    void SpChCopyIn(const void* in, uint32_t replyId);
    struct ProRankingOut {
        int32_t Length; // 36
        int32_t RankingId;
        uint32_t Point;
        int32_t WinRate;
        uint32_t PointStep; // Point / 50
    };
    ProRankingOut ProRankingCopyOut(void* out) const;

private:
    static int32_t GenreIndex(int32_t g);
    bool IsHeld(int32_t index) const { return m_State[index] == SERVSTATE_HELD || m_State[index] == SERVSTATE_CHANGED; }
};
