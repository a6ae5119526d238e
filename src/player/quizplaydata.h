// quizplaydata.h -- CQuizPlayData: one quiz kind's statistics of a player, with the 124-byte image
// in which the player-data server keeps them
//
// Packed image: 31 little-endian words; a class packs only its members, other words stay 0.
//   word   class 0 (two-player)          class 1 (four-player)        class 2 (doubles)
//   0      QuizNum                       QuizNum                      QuizNum
//   1-3    RightNum, RightConti now/max  the same                     Answer1Num, Answer0Num, Answer2Num
//   4-8    KindNum0-4                    KindNum0-4                   KindNum0-4
//   9-12   Cpu/HumanPlayNum, Cpu/HumanWinNum  RankNum0-3              RankNum0-3
//   13-14  HumanWinConti now/max         Rank1Conti now/max           0
//   15-24  CpuResultHistory count, 4 words of bits; HumanResultHistory the same
//   25-26  CpuLoseNum, HumanLoseNum
//   15-30  (class 1) CpuRankHistory count, 7 words of 2-bit entries; HumanRankHistory the same
// The packable fields are plain values (no virtual operations): the record stays a value type
// that CPlayerData copies whole.
#pragma once

#include <cstdint>

constexpr int32_t PARAM_HIST_MAX = 105;
constexpr int32_t PARAM_VALUE_MAX = 1999999999;

// One counter.
struct CParamInt {
    int32_t Value;
    int32_t Serialize(int32_t write, uint32_t* words, const int32_t* pos);
    void Add(int64_t n); // within 0 .. 1,999,999,999
};

// A run: the current and the longest.
struct CParamInt2 {
    int32_t Now, Max;
    int32_t Serialize(int32_t write, uint32_t* words, const int32_t* pos);
    void Streak(bool on);
};

// The last 105 values, newest at index 0; Bits wide on the image (1 or 2).
template <int Bits>
struct CParamHist {
    int32_t Count;
    int32_t Entry[PARAM_HIST_MAX];
    int32_t Serialize(int32_t write, uint32_t* words, const int32_t* pos);
    void Push(int32_t v);
};
using CParamHist1 = CParamHist<1>;
using CParamHist2 = CParamHist<2>;

// What the statistics need of the game in progress; until the game flow installs its own: no game
// (type 0, no CPU battle, no shown players, league 0).
struct QuizStatGameServices {
    int32_t (*gameType)();
    int32_t (*cpuBattle)();
    int32_t (*rivalShownType)();
    int32_t (*seatShownType)(int32_t seat);
    int32_t (*gameLeague)();
};
void QuizStat_SetGameServices(const QuizStatGameServices* services);
const QuizStatGameServices& QuizStat_Game();

class CQuizPlayData {
public:
    uint32_t PackedImage[31];
    int32_t CpuRow;
    int32_t CpuFlag;
    int32_t Kind;
    int32_t Class; // 0 two-player, 1 four-player (kinds 16-31), 2 doubles (32-40)
    int32_t Busy;
    CParamInt QuizNum, RightNum;
    CParamInt2 RightConti;
    CParamInt KindNum[5];
    CParamInt CpuPlayNum, HumanPlayNum, CpuWinNum, HumanWinNum, CpuLoseNum, HumanLoseNum;
    CParamInt2 HumanWinConti;
    CParamHist1 CpuResultHistory, HumanResultHistory;
    CParamInt RankNum[4];
    CParamInt2 Rank1Conti;
    CParamHist2 CpuRankHistory, HumanRankHistory;
    CParamInt Answer1Num, Answer0Num, Answer2Num;

    CQuizPlayData();
    void Init(int32_t kind);
    // 1 when the event was taken, 0 when this game or the event leaves the record alone.
    int32_t Record(int32_t event, int32_t a, int32_t b, int32_t c, int32_t d);
    int32_t GetStat(int32_t channel, int32_t i, int32_t j, int32_t k) const;
    int32_t GetStat16(int32_t channel, int32_t i, int32_t j, int32_t k) const;
    void SetCpuRow(int32_t row);
    void Pack(void* out);
    void Unpack(const void* in);

    static int32_t ClassOfKind(int32_t kind);

private:
    bool IsAgainstHumans() const;
    void RecordKind(int32_t event, int32_t a, int32_t b, int32_t c, int32_t d);
    void RecordTwoPlayerKind(int32_t event, int32_t a, int32_t b, int32_t c);
    void RecordFourPlayerKind(int32_t event, int32_t a, int32_t b, int32_t c, int32_t d);
    void RecordDoublesKind(int32_t event, int32_t a, int32_t b, int32_t c, int32_t d);
    void SynthesiseKind(int32_t row);
};

// A doubles quiz kind's statistics (kinds 32-41; the server keeps 32-40): a 36-byte image of nine
// counters.
class DoublesQuizPlayData {
public:
    uint32_t PackedImage[9];
    int32_t CpuRow;
    int32_t CpuFlag;
    int32_t Kind;
    int32_t Busy;
    CParamInt QuizNum, Answer1Num, Answer0Num, Answer2Num;
    CParamInt KindNum[4];
    CParamInt Reserve;

    DoublesQuizPlayData() { Init(0); }
    void Init(int32_t kind);
    // Recorded in a doubles game, or while busy: 1 when taken, 0 otherwise.
    int32_t Record(int32_t event, int32_t a, int32_t b, int32_t c, int32_t d);
    int32_t GetStat(int32_t channel) const;
    int32_t GetStat16(int32_t channel) const;
    void SetCpuRow(int32_t row);
    void Pack(void* out);
    void Unpack(const void* in);
};
