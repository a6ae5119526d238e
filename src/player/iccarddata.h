// iccarddata.h -- CICCardData: the 980-byte IC-card image (version 2.8) and its records
//
// The card manager reads the card's bytes straight into this structure and writes them back whole,
// so the layout below is the stored one: little-endian, no checksum, records aligned to their
// largest member (the padding bytes fall out of that).
//
// Image:  off  size  record
//           0     4  MajorVer 2, MinorVer 8
//           4   164  PlayerStatus (Customize block at 28..79 inside)
//         168   168  PlayData (166 + 2 padding)
//         336    62  m_ICDiffItem
//         398     6  Matching
//         404    44  m_NetError (CNetErrorLog)
//         448    17  m_EventStat (+1 padding)
//         466    28  m_ICChrData (CICCardChrData)
//         494    12  Title_NowTitle, five training words (+2 padding)
//         508     8  Training_QuizID, Training_QuizSeed
//         516   216  StoreFight (214 + 2 padding)
//         732   248  RestData (246 + 2 padding)
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int IC_CARD_IMAGE_SIZE = 980;

// Answer-table, name-board and team customisation (52 bytes, PlayerStatus bytes 28-79).
struct SCUSTOMIZEDATA {
    uint16_t TableCore;
    uint16_t TableFrame;
    uint16_t TableMark;
    uint16_t BoardFrame;
    uint16_t BoardWallPaper;
    uint16_t TeamEmblem;
    uint32_t TeamId;
    char TeamName[32];
    uint8_t EmblemFrame;
    char UseMobile;
    char dummy0;
    char dummy1;
};
static_assert(sizeof(SCUSTOMIZEDATA) == 52);

// Identity, experience, rank, league and flags (164 bytes, image offset 4).
struct PlayerStatus {
    uint64_t Exp; // at most 9,999,999,999
    uint32_t Power;
    uint32_t ExpMax;
    uint32_t UserId;
    uint32_t TodaysQuizTime; // seconds since 1970 minus 25,200
    uint32_t EtcDispFlag;
    SCUSTOMIZEDATA Customize;
    uint16_t ContinueNum;
    uint16_t Rest;
    uint16_t UpDateNum;
    uint16_t ContiDays;
    uint16_t ShopId;
    uint16_t AreaId;
    uint16_t Birth_Year;
    uint16_t LeagueMaster;
    uint16_t LeagueMasterMax;
    uint8_t InitVer;
    uint8_t Possible; // 0: not a valid image
    uint8_t SpPlayerId;
    uint8_t SpGenreId;
    char Name[16];
    uint8_t Birth_Month;
    uint8_t Birth_Day;
    uint8_t CardType;
    uint8_t League; // 0-15
    uint8_t StartLeague;
    uint8_t LeaguePlayNum;
    uint8_t Licence; // examination in progress 1-10, 0 none
    uint8_t LicencePlayNum;
    uint8_t RankV3; // 0-49
    uint8_t StrongGenre;
    uint8_t WeakGenre;
    uint8_t FirstPlayService;
    int8_t SpMatchStat;
    uint8_t Penalty;
    uint8_t RegularNum;
    uint8_t AnswerChanceStack;
    uint8_t TutorialDisp[5];
    uint8_t ItemStatus[25]; // bit n = byte n / 8, bit n mod 8

    void Reset();
    // The on-screen dump: draws nothing on this cabinet, the next free row is the one given.
    int32_t Dump(int32_t row) const { return row; }
    // League 0 -> 0, 1-3 -> 1, 4-6 -> 2, 7-9 -> 3, 10-12 -> 4, above -> 5.
    int32_t GetLeagueGroup() const;
    // One-time display flags: bit n mod 32.
    uint32_t SetEtcDispFlag(int32_t n);
    int32_t IsEtcDispFlag(int32_t n) const;
    void ClearEtcDispFlag(int32_t n);
    void IncRest(); // up to 300
    // Today's quiz: the time is kept 7 hours back, so its Japan date is the play day.
    void SetTodaysQuizTime();
    int32_t IsNewQuizDay() const;
    void SetName(const char* text); // at most 15 bytes
    void SetIdentity(uint32_t userId, uint16_t shopId, uint16_t areaId, const char* name);
    uint32_t UpdateExpMax(); // the old value
    uint32_t GetExpLow() const { return uint32_t(Exp); }

    // --- rank, league, promotion examination, penalty
    static constexpr uint64_t EXP_MAX = 9999999999ull;
    // Experience on an amateur rank: 1 when the rank's threshold is reached, -1 when the rank is
    // lost; 0 on pro ranks (which only add).
    int32_t AddExp(int32_t d);
    void AddExpOnly(int32_t d);
    // Power on a pro rank, capped by the rank's cap: 1 at the cap, -1 below the lower rank's.
    int32_t AddPower(int32_t d);
    void RankUpByExp();
    void RankDownByExp();
    void RankDownByPower();
    // RankV3 from Power or Exp; 1 when it changed.
    int32_t NormalizeRank();
    // After AddExp / AddPower answered flag: the rank rises, an examination starts, or the rank
    // falls. Answers the examination number that waits for a higher league (0 none).
    int32_t ApplyRankFlag(int32_t flag);
    void StartLicence();
    void PassLicence();
    void FailLicence();
    void CountLicencePlay();
    static int32_t GetLeagueGroup(int32_t league);
    int32_t GetLeagueMin() const;
    int32_t GetLeagueMax() const;
    int32_t LowerLeagueOf(int32_t league) const;
    int32_t UpperLeagueOf(int32_t league) const;
    int32_t LowerLeagueOf() const { return LowerLeagueOf(League); }
    int32_t UpperLeagueOf() const { return UpperLeagueOf(League); }
    void LeagueDown();
    void LeagueUp();
    void AddPenalty();
    void CountRegularGame();
    // 1 when the penalty game is due.
    int32_t CheckPenalty(int32_t resetFlag);

    // --- made-up players
    // A random amateur in league 0; useNameList takes the name from the built-in list, else a
    // one-character name of the sex.
    void MakeRandom(int32_t useNameList, int32_t sex);
    void SetRandomName(int32_t sex);

private:
    void SetExp(int64_t v);
};
// Rank 39 -> 1 ... rank 48 -> 10; other ranks 0.
int32_t GetLicenceNo(int32_t rank);
static_assert(sizeof(PlayerStatus) == 164);
static_assert(offsetof(PlayerStatus, Customize) == 28);
static_assert(offsetof(PlayerStatus, ContinueNum) == 80);
static_assert(offsetof(PlayerStatus, AreaId) == 90);
static_assert(offsetof(PlayerStatus, InitVer) == 98);
static_assert(offsetof(PlayerStatus, Name) == 102);
static_assert(offsetof(PlayerStatus, Birth_Month) == 118);
static_assert(offsetof(PlayerStatus, League) == 121);
static_assert(offsetof(PlayerStatus, RankV3) == 126);
static_assert(offsetof(PlayerStatus, SpMatchStat) == 130);
static_assert(offsetof(PlayerStatus, TutorialDisp) == 134);
static_assert(offsetof(PlayerStatus, ItemStatus) == 139);

// Play times, counters and the two 100-entry rings (166 bytes and 2 of padding, image offset 168).
struct PlayData {
    struct Play {
        uint32_t StartTime;
        uint32_t PlayTime;
    };
    uint32_t TotalPlayTime; // wraps at 2^32
    Play Plays[5];          // 0 newest
    uint32_t LastRanking;   // 0xFFFFFFFF none
    uint32_t PlayNum;       // also the write position of the rings
    uint32_t OneDayHis;
    uint8_t LeaguePlayNum[8];
    uint16_t ResultNum[4];
    uint16_t VipStart;
    uint16_t VipLimit;
    uint16_t VipGetHis;
    uint16_t ChampContiNum;
    uint16_t ChampContiNumMax;
    uint16_t PlayOffContiNum;
    uint16_t PlayOffContiNumMax;
    uint16_t History0[20];   // 3 bits a position: word p / 5, bit (p mod 5) * 3
    uint16_t Attribute0[20]; // the same positions

    void Reset();
    // The on-screen dump: draws nothing, returns the row it was given.
    int32_t Dump(int32_t row) const { return row; }
    // Records one game: result code 0-3 (3 first), league group 0-5; out-of-range values are
    // logged and taken as 0.
    void AddResult(int32_t code, int32_t group);
    // Result code of the game n games back (0 = the last).
    int32_t GetHistory(int32_t n) const;
    void SetHistory(int32_t code);
    int32_t GetAttribute(int32_t n) const;
    void SetAttribute(int32_t code);
    // Share of codes 2 and 3 among the last min(n, 100, PlayNum) games, scaled by 10000.
    int32_t GetRecentRate(int32_t n) const;
    // Placing values (40 - 10 x code) of the last min(n, 100, PlayNum) games.
    int32_t SumRecentPlacing(int32_t n) const;
    int32_t AverageRecentPlacing(int32_t n) const;
    int32_t AverageRecentPlacing100(int32_t n) const;
    int32_t GetFirstRate() const;
    int32_t GetTopTwoRate() const;
    float GetFirstPercent() const;
    float GetTopTwoPercent() const;
    // Games in a row, newest first, whose code is 4.
    int32_t CountCode4Run() const;
    void SetLastRanking(int32_t place);
    void AddPlayPeriod(uint32_t start, uint32_t duration);
    // Play days change at 07:00 Japan time.
    int32_t IsSameDay(uint32_t t) const;
    int32_t DayRelation(uint32_t t) const; // 0 same, 1 the next play day, -1 otherwise or unknown
};
static_assert(sizeof(PlayData) == 168);
static_assert(offsetof(PlayData, LastRanking) == 44);
static_assert(offsetof(PlayData, PlayNum) == 48);
static_assert(offsetof(PlayData, LeaguePlayNum) == 56);
static_assert(offsetof(PlayData, ResultNum) == 64);
static_assert(offsetof(PlayData, VipStart) == 72);
static_assert(offsetof(PlayData, PlayOffContiNumMax) == 84);
static_assert(offsetof(PlayData, History0) == 86);
static_assert(offsetof(PlayData, Attribute0) == 126);

// Items and titles gained since the last commits (62 bytes, image offset 336).
struct ICDiffItem {
    uint16_t DiffItem[15];
    uint16_t DiffTitle[15];
    uint8_t DiffItemNum; // at most 14 used
    uint8_t DiffTitleNum;

    void Reset();
    // 1 when added; 0 once fourteen are listed.
    int32_t AddItem(uint16_t id);
    // Ids of one decade share an entry, which keeps the larger id; 0 when the list is full.
    int32_t AddTitle(uint16_t id);
    void ClearItems() { DiffItemNum = 0; }
    void ClearTitles() { DiffTitleNum = 0; }
};
static_assert(sizeof(ICDiffItem) == 62);
static_assert(offsetof(ICDiffItem, DiffTitle) == 30);
static_assert(offsetof(ICDiffItem, DiffItemNum) == 60);

// Matching group and the ring of the last ten placings (6 bytes, image offset 398).
struct Matching {
    static constexpr uint16_t WRAP_MARK = 0x8000; // bit 15 of word 0
    uint8_t Group;                                // 0-19
    uint8_t Ptr;                                  // next write position 0-9
    uint16_t History[2];

    void Reset();
    void ResetHistory(); // the reset's codes; Group unchanged
    void AddHistory(int32_t code);
    // Kind 2: the group moves up on result 1, down on result 0, within 0-19 (the new group);
    // other kinds return the kind.
    int32_t UpdateGroup(int32_t kind, int32_t result);
    static void GroupFromLeague(uint8_t* out, int32_t state, int32_t leagueGroup);
    int32_t GetAverage5() const;
    int32_t GetAverage10() const;
    // 25 for n 0; the remainder of the division through *remainder when given.
    int32_t GetAverageN(int32_t n, int32_t* remainder = nullptr) const;
    int32_t GetPointSum() const;

private:
    int32_t CodeAt(int32_t p) const { return (History[p / 5] >> ((p % 5) * 3)) & 7; }
    // Placing points of the last n codes, newest first from Ptr - 1.
    int32_t SumPoints(int32_t n, int32_t perCode) const;
};
static_assert(sizeof(Matching) == 6);
static_assert(offsetof(Matching, History) == 2);

// Network-error counters with a ten-day history (44 bytes, image offset 404).
class CNetErrorLog {
public:
    struct DayEntry {
        uint16_t Day; // (YYYYMMDD mod 10000) + ((YYYYMMDD / 10000) mod 6) * 10000
        uint8_t Num;
        uint8_t BehindNum;
    };
    uint16_t Num;
    uint8_t BehindNum;
    uint8_t pad;
    DayEntry Days[10]; // 0 newest

    CNetErrorLog();
    void Reset();
    // behindFlag 0: the player was not ahead of the rival.
    void AddError(int32_t behindFlag);
};
static_assert(sizeof(CNetErrorLog) == 44);
static_assert(offsetof(CNetErrorLog, Days) == 4);

// Event marker and the 128 special-challenge prize flags (17 bytes, image offset 448).
struct CEventStat {
    uint8_t EventNo; // event 0 is stored as 128; 0 = never set
    uint8_t SpClearFlag[16];

    void Reset();
};
static_assert(sizeof(CEventStat) == 17);

// The avatar's character and costume (28 bytes, image offset 466).
struct CICCardChrData {
    uint8_t Sex;
    uint8_t CharaType;
    uint8_t Costume[4];
    uint8_t CostumeColor;
    uint8_t Head[2];
    uint8_t HeadType;
    uint8_t Head2[2];
    uint8_t ColorA;
    uint8_t HeadColor;
    uint8_t reserved14[3];
    uint8_t ColorB;
    uint8_t Hand[3];
    uint8_t HandColor;
    uint8_t Glass[3];
    uint8_t GlassColor;
    uint16_t Accessory;

    // Zero, then default character record 0.
    void Reset();
    CICCardChrData* GetData() { return this; }
    // 0 for none; (5 for Sex 1) + (CharaType 2-5 -> 1-4, other 0).
    static int32_t GetCharaNo(const CICCardChrData* record);
    // For a player without a card: zero, Sex 0, CharaType 1.
    void InitNoCard();
    // The eleven customisation values of the mobile site stored and checked against the tables
    // and the possessions; falls back to the sex's default costume when they do not fit.
    int32_t SetCustomData(const int32_t values[11], const void* possessions, int32_t checkFlag);
    // The record as the eleven customisation values; out is left alone when the costume, head or
    // hand has no table entry.
    void ToCustomData(int32_t out[11]) const;
};
static_assert(sizeof(CICCardChrData) == 28);
static_assert(offsetof(CICCardChrData, HeadType) == 9);
static_assert(offsetof(CICCardChrData, ColorB) == 17);
static_assert(offsetof(CICCardChrData, Accessory) == 26);

// In-store fights against up to eight opponents (214 bytes and 2 of padding, image offset 516).
struct StoreFight {
    static constexpr uint16_t NO_HISTORY = 0xFFFF; // 2-bit codes 0 lose, 1 win, 2 draw, 3 none
    struct Entry {
        char Name[12]; // no terminator when 12 characters long
        uint32_t Id;   // 0 = empty
        uint16_t Win;
        uint16_t Lose;
        uint16_t Draw;
        uint16_t History; // newest in bits 0-1
    };
    Entry Entries[8];
    uint16_t AllWinNum;
    uint16_t AllLoseNum;
    uint16_t AllDrawNum;
    uint16_t WinNum;
    uint16_t LoseNum;
    uint16_t DrawNum;
    uint8_t CpuLevel;
    uint16_t VsCpuWin;
    uint16_t VsCpuLose;
    uint16_t VsCpuDraw;
    uint16_t VsCpuHistory;

    void Reset();
    // result 1 win, 0 lose, 2 draw; entry (or null) goes to slot 0-7.
    void AddResult(int32_t result, const Entry* entry, int32_t slot, int32_t vsCpu, int32_t special);
    // The display's matrix: the identity moved to position, then by the role's screen offset
    // ((-12.8, -9.6, 0) on the LIVE cabinet, (-20.48, -15.36, 0) on every other).
    static void MakeDrawMatrix(float out[16], const float position[3]);
};
static_assert(sizeof(StoreFight::Entry) == 24);
static_assert(sizeof(StoreFight) == 216);
static_assert(offsetof(StoreFight, AllWinNum) == 192);
static_assert(offsetof(StoreFight, CpuLevel) == 204);
static_assert(offsetof(StoreFight, VsCpuWin) == 206);
static_assert(offsetof(StoreFight, VsCpuHistory) == 212);

// Restore mark, pro-ranking id, tutorial marks, reserve (246 bytes and 2 of padding, offset 732).
// The reserve is zero on every card this system makes, resets or converts; on a card read it is
// carried as it came (another cabinet may have written it) and written back unread.
struct RestData {
    uint8_t CardRestore;
    uint8_t DummyWork[3];
    uint32_t ProRankingLastID; // a multiple of 100
    uint8_t TutorialDisp[4];
    uint8_t RestWork[234];

    void Reset();
    // The on-screen dump: draws nothing, returns the row it was given.
    int32_t Dump(int32_t row) const { return row; }
};
static_assert(sizeof(RestData) == 248);
static_assert(offsetof(RestData, DummyWork) == 1);
static_assert(offsetof(RestData, ProRankingLastID) == 4);
static_assert(offsetof(RestData, TutorialDisp) == 8);
static_assert(offsetof(RestData, RestWork) == 12);

class CICCardData {
public:
    uint16_t MajorVer;
    uint16_t MinorVer;
    PlayerStatus m_PlayerStatus;
    PlayData m_PlayData;
    ICDiffItem m_ICDiffItem;
    Matching m_Matching;
    CNetErrorLog m_NetError;
    CEventStat m_EventStat;
    CICCardChrData m_ICChrData;
    uint16_t Title_NowTitle;
    uint16_t Training_Level;
    uint16_t Training_CorrectCnt;
    uint16_t Training_CorrectCntTimes;
    uint16_t Training_CorrectCntMax;
    uint16_t Training_QuizCnt;
    uint32_t Training_QuizID;   // 0xFFFFFFFF none
    uint32_t Training_QuizSeed; // 0xFFFFFFFF none
    StoreFight m_StoreFight;
    RestData m_RestData;

    // Every record cleared, then the steps of Reset.
    CICCardData();
    // Version 2.8 and every record at its reset value; StartLeague and bit 15 of the second
    // Matching word survive.
    void Reset();
    // 1 when Possible is set and the version is 2.8.
    int IsValid() const;
    // A usable 2.7 image becomes 2.8 (1); anything else is left alone (0).
    int UpdateVersion();
    int IsVersion189() const;
    int IsVersion06x() const;
    int IsVersion061() const;
    int IsNewerThan061() const;
    // Rebuild this image from a 980-byte card image of version 1.89 or 0.x; 0 (and nothing
    // changed) when the old image is of another version.
    int ConvertFrom189(const void* old);
    int ConvertFromVer0(const void* old);

    int32_t IsSameDay(uint32_t t) const { return m_PlayData.IsSameDay(t); }
    // Consecutive play days: +1 on the next play day, 0 after a gap, unchanged on the same day.
    void UpdateContiDays(uint32_t t);
    void AddPlayPeriod(uint32_t start, uint32_t duration) { m_PlayData.AddPlayPeriod(start, duration); }
    // VIP days are numbered (UTC seconds + 14400) / 86400.
    void InitVipFields();
    void AddVipDays(int32_t days);
    int32_t GetVipRemainDays() const;
    int32_t IsVipActive() const;
    uint32_t GetRankValue() const { return m_PlayerStatus.GetExpLow(); }
    int32_t IsLeagueMaster() const { return m_PlayerStatus.LeagueMaster > 0 ? 1 : 0; }

    // --- rank, league and play recording
    int32_t AddExp(int32_t d) { return m_PlayerStatus.AddExp(d); }
    void AddExpOnly(int32_t d) { m_PlayerStatus.AddExpOnly(d); }
    int32_t AddPower(int32_t d) { return m_PlayerStatus.AddPower(d); }
    void StartLicence() { m_PlayerStatus.StartLicence(); }
    int32_t GetLeagueMin() const { return m_PlayerStatus.GetLeagueMin(); }
    int32_t GetLeagueMax() const { return m_PlayerStatus.GetLeagueMax(); }
    // 1 passed, -1 failed, 0 still open.
    int32_t JudgeLicence() const;
    int32_t CountLicenceHits(int32_t contents) const;
    int32_t IsLicenceHit(int32_t n) const;
    // The examination judged: passed (next rank) or failed (its costs, and the bookkeeping's count
    // when asked); the judgement.
    int32_t SettleLicence(bool countFailure);
    // League movement after a recorded game: 1 up, 2 down, 3 master again, 4 master first, 5 no
    // longer master, 0 none.
    int32_t JudgeLeague();
    int32_t GetLeaguePosition() const;
    int32_t GetPromotionMargin() const;
    int32_t GetDemotionMargin() const;
    // The result screens' names of the same: a promotion in reach (1-3), a demotion threatening
    // (0-2), -1 for none.
    int32_t GetPromotionReach() const { return GetPromotionMargin(); }
    int32_t GetDemotionReach() const { return GetDemotionMargin(); }
    int32_t GetEntryFee() const;
    int32_t RecordGame(int32_t code);
    void ApplyPenaltyGame();

    // --- seats without a card
    void MakeCpu(int32_t row);
    void SetGuestIdentity();
    PlayData* MakeRandom(int32_t useNameList, int32_t sex)
    {
        m_PlayerStatus.MakeRandom(useNameList, sex);
        return &m_PlayData;
    }

private:
    void ResetRecords();
};
static_assert(sizeof(CICCardData) == IC_CARD_IMAGE_SIZE);
static_assert(offsetof(CICCardData, m_PlayerStatus) == 4);
static_assert(offsetof(CICCardData, m_PlayData) == 168);
static_assert(offsetof(CICCardData, m_ICDiffItem) == 336);
static_assert(offsetof(CICCardData, m_Matching) == 398);
static_assert(offsetof(CICCardData, m_NetError) == 404);
static_assert(offsetof(CICCardData, m_EventStat) == 448);
static_assert(offsetof(CICCardData, m_ICChrData) == 466);
static_assert(offsetof(CICCardData, Title_NowTitle) == 494);
static_assert(offsetof(CICCardData, Training_Level) == 496);
static_assert(offsetof(CICCardData, Training_QuizCnt) == 504);
static_assert(offsetof(CICCardData, Training_QuizID) == 508);
static_assert(offsetof(CICCardData, Training_QuizSeed) == 512);
static_assert(offsetof(CICCardData, m_StoreFight) == 516);
static_assert(offsetof(CICCardData, m_RestData) == 732);

// The costume manager's services the image needs. Until the costume manager installs its own,
// the built-in default records 0 and 1 are used and no costume table is known.
struct CardChrServices {
    // Copies default character record kind (0-8) into out; nothing for other kinds.
    void (*getDefault)(int32_t kind, CICCardChrData* out);
    // Completes the record with the costume of that id; 0 when the costume tables are missing.
    int32_t (*applyCostume)(CICCardChrData* record, int32_t costumeId, int32_t keepFlag);
    // The eleven customisation values into the record's parts and colours.
    void (*setCustomValues)(CICCardChrData* record, const int32_t values[11]);
    // 0 when the record cannot be used with the tables and the possessions.
    int32_t (*checkCustom)(CICCardChrData* record, const void* possessions, int32_t strict);
    // The ids of the costume, head, hand and glasses entries matching the record; 0 when one of
    // the first three has none (the glasses' id is 0 when none matches).
    int32_t (*findEntries)(const CICCardChrData* record, int32_t ids[4]);
};
// Null restores the built-in services; a null entry keeps its built-in answer.
void CardChr_SetServices(const CardChrServices* services);
const CardChrServices& CardChr_Services();

// "Now" of the card rules, in seconds since 1970: the game's clock while a game runs, otherwise
// the network library's time (the operator's clock offset included). The program installs the
// game's clock (null: none; a clock answering 0: no game).
uint32_t PlayerClock_Now();
void PlayerClock_SetGameClock(uint32_t (*now)());
using PlayerGameClockFn = uint32_t (*)();
PlayerGameClockFn PlayerClock_GetGameClock();
