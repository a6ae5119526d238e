// servrecords.h -- the records the player-data server keeps per player, as fixed little-endian
// layouts that travel unchanged in the message bodies
//
// Every record has Size (the bytes copied to and from the server), CopyOut, CopyIn and Clear.
// Counters are unsigned 32-bit. Sizes: AppData 252, ServPlayData 276, ServCustomData 60,
// ServDoublesData 68, ServDoublesPlData 120, GenreQuizPlayData 56, SpChallengeQuizPlayData 136,
// ProRankingData 56 (36 copied).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

// The family's copy operations over the first Size bytes of a record.
template <class R, size_t N>
struct ServRecord {
    static constexpr int32_t Size() { return int32_t(N); }
    void CopyOut(void* out) const { memcpy(out, static_cast<const R*>(this), N); }
    void CopyIn(const void* in) { memcpy(static_cast<void*>(static_cast<R*>(this)), in, N); }
};

// Application flags (252 bytes).
struct AppData : ServRecord<AppData, 252> {
    uint8_t TitleNewBits0[4];
    uint8_t TitleNewBits1[4];
    uint16_t TitleNewList[8];
    uint8_t ItemNewFlag[175];
    uint8_t NewsQuizFlag[13];
    uint32_t NewsQuizVer;
    uint32_t NewsQuizNum;
    uint8_t StampStat[4]; // sixteen 2-bit stamps, four to a byte
    uint8_t MapStat[6];
    uint8_t Spare[2];
    uint32_t StampNum;
    uint32_t MapRound;
    uint32_t InfoStat;
    uint8_t TitleNewBits2[4];
    uint8_t TitleNewBits3[4];

    void Clear() { memset(static_cast<void*>(this), 0, sizeof(*this)); }
    // A newer version (unsigned) clears the answered flags; the count is taken in any case;
    // version 0xFFFFFFFF does nothing.
    void SetNewsQuiz(uint32_t version, uint32_t count);
    void PressStamp(int32_t value);
    // StampStat[4], MapStat[6], 2 spare, StampNum, MapRound, one more word.
    void MakeStampMapStatus(uint8_t out[24]) const;
};
static_assert(sizeof(AppData) == 252);
static_assert(offsetof(AppData, ItemNewFlag) == 24 && offsetof(AppData, NewsQuizFlag) == 199);
static_assert(offsetof(AppData, NewsQuizVer) == 212 && offsetof(AppData, StampStat) == 220);
static_assert(offsetof(AppData, MapStat) == 224 && offsetof(AppData, StampNum) == 232);
static_assert(offsetof(AppData, InfoStat) == 240 && offsetof(AppData, TitleNewBits3) == 248);

// Play achievements (69 counters, 276 bytes).
struct ServPlayData : ServRecord<ServPlayData, 276> {
    uint32_t DefeatChamp, DefeatTop10, DefeatRanker, DefeatGenreRanker, DefeatPro, DefeatLeagueMaster;
    uint32_t DefeatLicenceTest, DefeatBirthDay, DefeatRookie, DefeatZekkoutyou, DefeatWinConti, PerfectChampNum;
    uint32_t UpsetVNum, WinContiNum, BravoNum, BravoNum2, UpsetVNum2, OneDayLastTime;
    uint32_t OneDayHistory, OneDayCamBack, OneDayChamp, OneDayFinal, OneDayUpset, OneDayPerfect;
    uint32_t OneDayFail, SpMatchResult, OneDaySpMatchFinal, OneDaySpMatchChamp, SpMatchFinal, SpMatchChamp;
    uint32_t SpMatchFinalConti, SpMatchChampConti, SVMatchNum, SVMatchFinal, SVMatchChamp, LGMatchNum;
    uint32_t LGMatchFinal, LGMatchChamp, SVNoDamage, SVFastWin, LGAllWin, VSResult;
    uint32_t VSWinConti, DefeatKenChamp, DefeatKenTop10, ConquestKen, ConquestZenkoku, SVKnockout;
    uint32_t Shop4pPlayHum, Shop4pWinHum, Shop4p1st, Shop4p2nd, Shop4p3rd, Shop4p4th;
    uint32_t Shop4p1stContiNow, Shop4p1stContiMax, Shop4pVsTenpoChamp, Shop4pVsBirthDay, MonthlyWorkType, MonthlyWork;
    uint32_t MyBirthDay, ProRnkCountMVP, ProRnkCountBestTen, ProRnkCountRookeyKing, ProRnkCountBeatMVP,
        ProRnkCountBeatBestTen;
    uint32_t ProRnkCountBeatRookeyKing, ProRnkCountBeatRival, ProRnkCurrentID;

    void Clear() { memset(static_cast<void*>(this), 0, sizeof(*this)); }
};
static_assert(sizeof(ServPlayData) == 276);
static_assert(offsetof(ServPlayData, OneDayLastTime) == 68 && offsetof(ServPlayData, MonthlyWork) == 236);
static_assert(offsetof(ServPlayData, ProRnkCurrentID) == 272);

// Customisation chosen on the mobile site (60 bytes).
struct ServCustomData : ServRecord<ServCustomData, 60> {
    uint32_t Title[3];
    uint32_t TouchMot[6];
    uint32_t Voice[6];
    void Clear() { memset(static_cast<void*>(this), 0, sizeof(*this)); }
};
static_assert(sizeof(ServCustomData) == 60);

// The doubles pair (68 bytes).
struct ServDoublesData : ServRecord<ServDoublesData, 68> {
    uint32_t Relation; // 0-5, 5 after construction
    uint32_t NameChg, PairPt, PairRank, PairRankLv, LovePt, LoveLevel, Licence, LicenceWinConti;
    uint32_t Win, Lose, Draw, WinContiNow, WinContiMax, WinHum, LoseHum, DrawHum;

    void Clear();
    // result 1 win, 0 loss, 2 draw; a draw keeps the streak.
    void AddResult(int32_t result, int32_t vsCpu);

    // --- the pair rank (0-7) and level, its promotion missions, the compatibility level
    int32_t GetLevel() const { return int32_t(PairRank * 10 + PairRankLv); }
    // Points that leave the current level.
    int32_t LevelNeed() const;
    void RecomputePairRank();
    // Wins in a row the mission of level L asks (0: no mission).
    static int32_t MissionRequirement(int32_t level);
    void StartMission();
    void AddPairPoints(int32_t delta, int32_t noMissionOnFirstLevel);
    // Win 1 (1 when the mission is passed), draw 2 (0), loss 0 (-1).
    int32_t MissionResult(int32_t result);
    void MissionPassed();
    void MissionFailed();
    // The number of level-ups; store 0 works the values out without keeping them.
    int32_t AddLovePoints(int32_t points, int32_t store = 1);
    static int32_t LoveCoefficient(int32_t value);
};
static_assert(sizeof(ServDoublesData) == 68);
static_assert(offsetof(ServDoublesData, Win) == 36 && offsetof(ServDoublesData, DrawHum) == 64);

// Doubles play (120 bytes).
struct ServDoublesPlData : ServRecord<ServDoublesPlData, 120> {
    uint32_t PairWin, PairLose, PairDraw, First, Second, Third, Fourth, FirstContiNow, FirstContiMax;
    uint32_t History[5]; // newest first: 3 first ... 0 fourth
    uint32_t PairWinHum, PairLoseHum, PairDrawHum, OutsidePair, DefeatKakuue, DefeatChampPair;
    uint32_t DefeatTop10Pair, DefeatRankerPair, DefeatZekkouPair, DefeatPairLook;
    uint32_t DefeatRelation[6];

    void Clear() { memset(static_cast<void*>(this), 0, sizeof(*this)); }
    void AddResult(int32_t result, int32_t place, int32_t vsCpu);
};
static_assert(sizeof(ServDoublesPlData) == 120);
static_assert(offsetof(ServDoublesPlData, History) == 36 && offsetof(ServDoublesPlData, DefeatRelation) == 96);

// Quiz statistics of one genre (56 bytes).
struct GenreQuizPlayData : ServRecord<GenreQuizPlayData, 56> {
    uint32_t GPMaxMonth, NumMonth, CorrectMonth, MissMonth;
    uint32_t GPMax, Number, Correct, Miss, CorrectConti, CorrectContiMax, SelectNum;
    uint32_t GPTotal; // at most 1,099,998
    uint32_t GPBase;
    uint32_t GPGame;

    void Clear() { memset(static_cast<void*>(this), 0, sizeof(*this)); }
    void AddAnswer(int32_t judge); // 1 right, 0 wrong
    uint32_t AddSelect();
    uint32_t FoldGamePoints(); // GPGame
    int32_t CorrectRate() const;
    int32_t MonthCorrectRate() const;
};
static_assert(sizeof(GenreQuizPlayData) == 56);
static_assert(offsetof(GenreQuizPlayData, GPMax) == 16 && offsetof(GenreQuizPlayData, GPGame) == 52);

// The special-challenge record (136 bytes).
struct SpChallengeQuizPlayData : ServRecord<SpChallengeQuizPlayData, 136> {
    uint32_t Id, Type, Number, Correct, Miss, CorrectConti, CorrectContiMax;
    uint32_t TotalPoint; // at most 99999
    uint32_t ScoreNum;   // 0-25
    uint32_t Score[25];  // highest first

    void Clear() { memset(static_cast<void*>(this), 0, sizeof(*this)); }
    void AddAnswer(int32_t judge);
    void AddScore(int32_t score);
    int32_t SumBest(int32_t n);          // stored in TotalPoint
    int64_t SumBestRaw(int32_t n) const; // neither clamped nor stored
    int32_t GetScore(int32_t i) const;
    int32_t CorrectRate() const;
};
static_assert(sizeof(SpChallengeQuizPlayData) == 136);
static_assert(offsetof(SpChallengeQuizPlayData, Score) == 36);

// Weekly pro-ranking standing (56 bytes, the first 36 exchanged with the server).
struct ProRankingData : ServRecord<ProRankingData, 36> {
    uint32_t Point; // 0-99999
    uint32_t PointMax;
    uint32_t RankingNo;
    uint32_t PlayNum; // at most 99,999,999
    uint32_t WinNum;
    uint32_t Standing;
    uint32_t Place; // 0 none, 1 MVP, 2-10 best ten
    uint32_t EntryRankingId;
    uint32_t RankingWord;
    int32_t RankingId; // -1 unless filled from a profile
    uint32_t ExtraFlag, MvpFlag, BestTenFlag;
    uint32_t PointAtLoad;

    void Clear();
    void CopyIn(const void* in); // also keeps the loaded point
    void AddPoint(int32_t delta);
    void AddPointScaled(int32_t delta);
    void AddGame(int32_t won);
    int32_t GetClass() const;
    int32_t GetRankingNo() const;
    int32_t GetBonusRate() const; // tenths
    int32_t IsMvp() const;        // the game flow's IsTopGroup
    int32_t IsBestTen() const;    // the game flow's IsSecondGroup
    void KeepLoadedPoint() { PointAtLoad = Point; }
};
static_assert(sizeof(ProRankingData) == 56);
static_assert(offsetof(ProRankingData, RankingId) == 36 && offsetof(ProRankingData, PointAtLoad) == 52);

// The pro ranking's services the records need; until the pro ranking installs its own: bonus rate
// 10, nobody entered, ranking id and term 0.
struct ProRankingServices {
    int32_t (*ownBonusRate)(); // tenths
    int32_t (*isOwnEntered)();
    int32_t (*currentRankingId)(); // the status's weekly id
    int32_t (*currentTerm)();
    int32_t (*ownRankingId)(); // the own player's id, 0 when it ends in 99
};
void PlayerProRanking_SetServices(const ProRankingServices* services);
const ProRankingServices& PlayerProRanking_Services();
int32_t PlayerProRanking_CurrentId();
// The own player's bonus rate in tenths (10 without an own player).
int32_t PlayerProRanking_OwnBonusRate();
// The status's current weekly ranking id.
int32_t PlayerProRanking_StatusId();
