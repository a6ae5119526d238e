// twoplayerstats.h -- the short-lived two-player statistics of quiz kinds 0-10 and the order quiz,
// the mobile-bonus record
#pragma once

#include <cstdint>

// Games and results of a kind (40 bytes; carried, never changed after its reset).
struct VSPlayData {
    uint16_t AllPlayNum, AllWinNum, PlayNum, WinNum;
    uint8_t AllWinConti, AllWinContiMax, WinConti, WinContiMax;
    uint32_t History[7]; // 2 bits an entry, 3 = none
    void Reset();
};
static_assert(sizeof(VSPlayData) == 40);

struct AnswerPlayData {
    uint32_t Number, Right;
    uint16_t RightConti, RightContiMax;
    // judge 1 right; the new run of right answers.
    uint32_t AddAnswer(int32_t judge);
};
static_assert(sizeof(AnswerPlayData) == 12);

// One kind: the two blocks and up to four tail counters (their meaning by kind).
struct VSKindPlayData {
    VSPlayData Vs;
    AnswerPlayData Answer;
    uint32_t Tail[4];
    void Reset();
};

// Records 0-10 are quiz kinds 0-10, record 11 the order quiz.
class CTwoPlayerStats {
public:
    enum : int32_t { ORDER_QUIZ = 11, RECORDS = 12 };
    VSKindPlayData Rec[RECORDS];

    // Kinds 0-10 whole; the order quiz keeps its values unless all is set.
    void Reset(bool all);
    // Buzzer kinds 0, 3, 4, 7, 10 (RightTimes, Correct, HayaoshiTime); 2 (AnswerNum, Correct,
    // CorrectTime, Oshidashi); 5 (AnswerNum, Correct, PanelNum).
    void SetAnswer(int32_t kind, int32_t judge, uint32_t value);
    void AddOshidashi(int32_t flag);
    // Kind 6 (SelectNum, Correct, AllCorrect).
    void SetAnswerCount(int32_t right, int32_t wrong);
    // Kind 8 (RightNum, MissNum, PerfectNum).
    void SetAnswerOrder(int32_t right, int32_t miss, int32_t perfect);
    // Kind 9 (BingoNum, OverNum, Sub).
    void SetAnswerDistance(int32_t difference);
    // Kind 1 (Finish, Lose, SelectCnt, MissCnt).
    void AddFinish();
    void AddLose();
    void AddSelect(uint32_t n);
    void AddMiss(uint32_t n);
    void AddSelectMiss(uint32_t n, uint32_t m);
    // The order quiz (StraightWin, FirstSelect, LowestSelect).
    void SetAnswerSelect(int32_t type);
    void SetAnswerResult(int32_t flag);

    uint32_t AverageBuzzerTime(int32_t kind) const;
    float AverageBuzzerTimeF(int32_t kind) const;
    uint32_t AverageRightTime() const;        // kind 2
    uint32_t PanelsPerRight() const;          // kind 5, x100
    uint32_t RightSelectsPerQuestion() const; // kind 6, x100
    uint32_t SelectsPerQuestion() const;      // kind 6, x100
    // The same three as plain ratios (0 with a zero divisor).
    float PanelsPerRightF() const;
    float RightSelectsPerQuestionF() const;
    float SelectsPerQuestionF() const;
    uint32_t DistancePerQuestion() const; // kind 9, x100
};

// The mobile bonus answered at the commit.
struct MobileBonusEntry {
    int32_t PlayCount, ChampFlag, DoublesFlag, ContiDays;
    int32_t PlayBonus, ChampBonus, DoublesBonus, Coefficient;
};

struct MobileBonus {
    int32_t State; // 0 none yet, 1 received, -1 failed
    int32_t Updated, PlayNum, ChampNum, DoublesNum, Continue, PlayBonus, ChampBonus, DoublesBonus;
    int32_t Coefficient, Total;
    void Init();
    void Add(const MobileBonusEntry& e);
    void Fail();
    void ClearUpdated() { Updated = 0; }
};
