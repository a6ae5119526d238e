// configmgr.h -- CConfigMgr: operator settings, play statistics, bookkeeping and the card backup
// in mirrored backup records, the operating clocks, the counters and the play accounting
//
// One manager per process. main creates it before the application object; the boot screen
// loads the records (Reload); the frame loop's I/O group ticks it (UpdatePlayTime), which writes
// the records. Everything else goes through the static functions below: each looks up the
// manager itself and answers a neutral value without one. Counting changes memory only.
#pragma once

#include <cstdint>

#include "app/config/configrecords.h"
#include "platform/am_backup.h"

class CICCardData;

// Local time as the bookkeeping uses it (Japan time of the game clock).
struct ConfigTime {
    int32_t year;  // full year
    int32_t month; // 1-12
    int32_t day;   // 1-31
    int32_t hour;
    int32_t minute;
    int32_t second;
    int32_t wday; // 0 = Sunday
};
ConfigTime ConfigMgr_LocalTime();

// One operating clock: milliseconds of the framework clock.
struct ConfigOperatingClock {
    int64_t base;
    int64_t freezeStart; // 0 = running
    int64_t frozen;
};

// Play-accounting state of one credit.
struct ConfigPlayState {
    int64_t tutorialStart;
    int64_t tutorialMs;  // this play
    int64_t nameEntryMs; // this play
    int64_t nameEntryTimer;
    int64_t playStart;
    int64_t quizKindStart;
    int64_t slotStart;
    int32_t continueHappened;
    int32_t firstPlay;
    int32_t countedPlay;
    int32_t firstContinue;
    int32_t continued;
    int32_t cardPlay;
    int32_t doublesBonus;
    int32_t fourPlayerBonus;
    int32_t modeKind; // 0 national single, 1-2 local two-player, 3 competition, 4 doubles, 5 four-player
    int32_t cardFlag;
    int32_t quizKind; // -1 none
    int32_t tutorialKind;
    int64_t trainingStart; // shared by the training and the event-match timers
    int64_t doublesCpuStart;
    int64_t roundStart;
    int64_t vsStart;
    int64_t doublesRoundStart;
    int32_t partnerKind; // 0..6
    int32_t tallies[3];  // doubles outcomes of this game: type 1, type 0, other
    int32_t teamA;
    int32_t teamB;
    int32_t fourPlayerSeat;
    int32_t continuePartner;
};

// The descriptors: two per record (primary, mirror), records in this order. The five described
// records come first; the two extension records of the day's counters follow them.
enum ConfigRecordIndex {
    CONFIG_REC_SETTINGS,
    CONFIG_REC_PLAYTIME,
    CONFIG_REC_BOOK,
    CONFIG_REC_BOOK_PREV,
    CONFIG_REC_CARD,
    CONFIG_REC_BOOK_EXT,
    CONFIG_REC_BOOK_EXT_PREV,
    CONFIG_REC_COUNT
};

class CConfigMgr {
public:
    // ---- [manager] ----
    static void Create(int32_t width, int32_t height);
    static void Destroy();
    static void Reload();
    static void UpdatePlayTime();
    static CConfigMgr* MarkDirty();
    static void RequestWrite();
    static ConfigData* GetConfigData();
    static PlayTimeData* GetPlayTimeData();
    static void GetScreenSize(int32_t* width, int32_t* height);
    static int32_t GetAspectType();
    // The card image's own bytes are kept; a null card empties the record.
    static void SaveCardBackup(const CICCardData* card, uint32_t cardId, int32_t saveKind);
    static int32_t GetCardBackup(CardBackupData* destination);
    static void ClearPlayTime();
    static void LeaveTestMode();
    static void ReleaseCardAndQuit();
    // The manager, or null.
    static CConfigMgr* Get();

    // ---- [settings] ----
    static uint32_t GetDifficulty();
    static uint32_t GetAdvertiseSound();
    static uint32_t GetOffsetDate();
    static uint32_t GetStoreMatchingOnly();
    static uint32_t GetAutoPlay();
    static uint32_t GetDebugPrint();
    static uint32_t GetStoreMatchHandicap();
    static uint32_t GetLocalEvent4P();
    static uint32_t GetLocalEvent2P();
    static uint32_t GetDoublesContinueBonus();
    static uint32_t Get4PLocalContinueBonus();
    static void SetStoreMatchHandicap(int32_t value);
    static ConfigData* SetDoublesContinueBonus(int32_t value);
    static ConfigData* Set4PLocalContinueBonus(int32_t value);
    // block: mode, every-day code, seven weekday codes
    static void SetCloseTime(const uint8_t* block);
    // Closing-time code c: hour (c + 76) / 4, minute (c mod 4) * 15, past midnight of the business day.
    static void DecodeCloseTime(int32_t code, int32_t* hour, int32_t* minute);
    static int32_t EncodeCloseTime(int32_t hour, int32_t minute);

    // ---- [bookkeeping counters] ----
    static void CountGenre(int32_t genre);
    static void CountQuizKind(int32_t kind);
    static void CountSpecialMatch(int32_t kind);
    static void CountMatchingPlayers(int32_t players, int32_t eventFlag);
    static int32_t IncQuizCounter(int32_t n);
    static int32_t IncCardCounter(int32_t n);
    static int32_t CountCardRestore(int32_t n);
    static int32_t CountCardImageEvent(int32_t n);
    static void CountTouchEvent(int32_t n);
    static void CountReflectDelay(int32_t ms); // the party session's CountReflectTime
    static void CountCreditByHour();
    static void CountCoinByHour();
    static void CountPlayByHour();
    static void CountGameStart();
    static int32_t CountRankClassReached(int32_t rankClass);
    static int32_t CountRankClassRecalc(int32_t rankClass);
    static void CountRankClassDown(int32_t rankClass);
    static void CountLastResult();
    static void CountGameEndResult();
    static void CountGameResult(int32_t result);
    static void CountContinueOffer();
    static int32_t CountModeSelect(int32_t row);
    // The mode select's rows by their callers' names (row: the mode, its special, first play or
    // continue; by the league group's slot, 6 without a card).
    static void CountNationalFirst() { CountModeSelect(0); }
    static void CountStampFirst() { CountModeSelect(1); }
    static void CountNationalContinue() { CountModeSelect(2); }
    static void CountStampContinue() { CountModeSelect(3); }
    static void CountShop2PFirst() { CountModeSelect(4); }
    static void CountShop2PContinue() { CountModeSelect(5); }
    static void CountEventContinue() { CountModeSelect(6); }
    static void CountEventStampFirst() { CountModeSelect(7); }
    static void CountEventFirst() { CountModeSelect(8); }
    static void CountEventStampContinue() { CountModeSelect(9); }
    static void CountEventMatching();
    static void CountEventVsSide(int32_t side);
    static void CountEventVsStep(int32_t index);
    static void CountCpuBattle(int32_t kind);
    static void CountModeDecide();
    static void CountTitleBonus(int32_t a, int32_t b);
    static void CountTitleEvent(int32_t index);
    static void CountEventVsResult(int32_t mode, int32_t side);
    static void CountEventResult(int32_t a, int32_t b);
    static void CountEventStage(int32_t side);
    static void CountSurvivalResult(int32_t type, int32_t a, int32_t b);
    static void CountMatchScore(int32_t a, int32_t b);
    static void CountMatching(int32_t side, int32_t opponents);
    static int32_t CountGameEnd(int32_t kind);
    static void CountLottery(int32_t n);
    static void CountVsIntro();
    static void CountFourPlayerQuizKind(int32_t kind);
    static void CountVsResultByKind(int32_t kind, int32_t outcome);
    static void CountRoundResult(int32_t kind, int32_t outcome, int32_t place, int32_t rank);
    static void CountStoreFightChoice(int32_t a, int32_t b);
    static void CountStoreFightResult(int32_t a, int32_t b);
    static void CountStoreFightOpponent(int32_t n);
    static void CountStoreFightRecord(int32_t a, int32_t b);
    static void CountStoreFightMenu(int32_t n);
    static void CountSpecialPrize(int32_t a, int32_t b, int32_t got);
    static void CountMatchKind(int32_t kind);
    static void CountVsResult(int32_t kind);
    static void CountVsKind(int32_t kind);
    static void CountVsResultKind(int32_t kind);
    // The store fight's VS result names two of these: a finished VS ends the quiz kind's timer
    // (EndQuizKindTimer: the time since the VS start mark into the totals, the VS counted, per kind
    // without a local event); a VS won against the CPU counts its kind (CountVsResult).
    static void CountVsEnd();
    static void CountWinQuizKind(int32_t kind);
    static void SetResultShown();
    static void CountPlayOffSelect();
    static void CountMatchSetup();
    static void CountVsResultB();
    static int32_t CountAuxiliary();
    static void CountLeagueUp();
    static void CountLeagueDown();
    static void CountLeagueAuxiliary();
    static void CountGameByAge();
    static void CountCardPlayByAge();
    static void CountGenreScreen();
    static void CountGenreChoice();
    static void IncMatchingCounter();
    static void ResetMatchingCounter();
    // The event rounds reached count afresh: the mode select's name of the same.
    static void ResetEventRounds() { ResetMatchingCounter(); }
    static void CountGameOver();
    static void CountCardIssue();
    static void CountCardScreenPass();
    static void CountContinueStart();
    static void CountPlayOff();
    static void CountModeSelectCard();
    static void CountCpuMatchA();
    static void CountCpuMatchB();
    static void CountRouletteCancel();
    static void CountDoublesVs();
    static void CountCharacterTouch();
    static void CountBonusChance();
    static void CountLadderLevel();
    static int32_t CountLotteryDrawA();
    static int32_t CountLotteryDrawB();
    static void CountLadderStep(int32_t up);
    static void CountPasswordEntry();
    static void CountNetworkDown();
    static void CountDoublesContinue(int32_t continued, int32_t partner);
    static void CountDoublesGameOverA(int32_t slot);
    static void CountDoublesGameOverB(int32_t slot);
    static void SaveCreditSetting();
    static void CountTutorialQuizKind(int32_t kind);
    static void CountTvFrameQuizKind(int32_t kind);

    // ---- [extension counters] (BookkeepingExtData) ----
    // Credits with (1) or without (0) the special quiz; other values count nothing.
    static void CountSpecialQuizCredit(int32_t used);
    static void IncTouchOptOut();
    // The quiz kind the genre counters of a genre select count by.
    static void SetCountQuizKind(int32_t kind);
    static void CountSpGenreChosen();
    static void CountSpGenreDeclined();
    // No local event: first (0) or continued (1) COM play by league group, 6 without a card.
    static void CountComPlay(int32_t continued);
    // Not in CPU battle 2; CPU battle 1 also counts the second counter.
    static void CountTeamPlay();
    static void CountTeamEventPlay();
    static int32_t CountPlayOffCardUser();
    // flag 0/1, outcome 0 won / 1 lost, by the band of the own event floor; needs the event data.
    static void CountEventVsFloor(int32_t flag, int32_t outcome);
    static void CountVsDraw();
    // No local event: result code 0..3 of a match against CPUs shown as players, by league group.
    static void IncCpuMatchResult(int32_t code);
    // A free continue of the doubles (1) or the four-player store game (0), as the winners'
    // (revenge 0) or the revenge's; the revenge flag is kept for the continue map.
    static void CountFreeContinue(int32_t doubles, int32_t revenge);
    static int32_t GetFreeContinueRevenge();
    // Index 0..1; answers the index.
    static int32_t IncBonusChanceCounter(int32_t index);
    static int32_t IncPairChanceCounter();
    static int32_t IncPairPresentCounter();
    // 0: a penalty game applied, 1: a penalty forgiven; answers the new count.
    static int32_t IncPenaltyCounter(int32_t which);
    static void CountPairLookBonus();
    static void CountPairRankDown();
    static void CountProRankingMatch();
    // A two-player tutorial (quiz kind 0..15) against a CPU rival, in the store fight or another
    // game; each clears the human-play flag, which a tutorial against a human rival sets.
    static void CountCpuTutorial(int32_t kind);
    static void CountShopTutorial(int32_t kind);
    static void SetHumanTutorial();
    static int32_t IsHumanTutorial();
    // The extension records of the current and the previous day, or null without a manager.
    static BookkeepingExtData* GetBookkeepingExt();
    static BookkeepingExtData* GetBookkeepingExtPrev();

    // Player classification: league group 0..5, age class 0..19 (19 unknown), area 0..15.
    static int32_t AgeClassOfBirthYear(int32_t birthYear);
    static void GetClassification(int32_t* league, int32_t* age, int32_t* area);

    // ---- [play accounting] ----
    static void StartPlay(int32_t slot);
    static void SetPlayStartTime();
    static void SetModeKind(int32_t kind);
    static void SetPlayKind(int32_t kind) { SetModeKind(kind); }
    static void SetCardFlag(int32_t flag);
    static void SetCardPlayer(int32_t slot, int32_t birthYear);
    static void EndPlay(int32_t slot);
    static void ContinuePlay(int32_t slot);
    static void ClosePlay();
    static void ResetPlaySlots();
    static void GetPlayTimeSummary(int32_t destination[26]);
    static void SplitMinutes(uint32_t seconds, uint32_t* minutes, uint32_t* rest);
    static void SplitDays(uint32_t seconds, uint32_t* days, uint32_t* hours, uint32_t* minutes, uint32_t* rest);
    static void StartTutorialTimer(int32_t kind);
    static void EndTutorialTimer(int32_t completed);
    static void StartNameEntryTimer();
    static void EndNameEntryTimer();
    static void StartQuizKindTimer(int32_t kind);
    static void EndQuizKindTimer();
    static void StartTrainingTimer();
    static void EndTrainingTimer();
    static void StartEventMatchTimer();
    static void EndEventMatchTimer();
    static void StartVsTimer(int32_t kind);
    static void EndVsTimer(int32_t kind);
    static void StartRoundTimer(int32_t kind);
    static void EndRoundTimer(int32_t kind, int32_t outcome);
    static void StartDoublesRoundTimer(int32_t kind);
    static void EndDoublesRoundTimer(int32_t kind, int32_t gameState, int32_t secondKind, int32_t outcomeType);
    static void StartDoublesCpuTimer();
    static void EndDoublesCpuTimer();
    static void SetDoublesPartnerKind(int32_t value);
    static void SetDoublesTeamA(int32_t value);
    static void SetDoublesTeamB(int32_t value);
    static void SetFourPlayerSeat(int32_t value);

    // ---- [bookkeeping file] ----
    static void StartBookkeepingDay(CConfigMgr* mgr, const ConfigTime& now);
    // The report's values of the current-day record, in report order; returns how many there
    // are (at most capacity are stored).
    static int32_t GetBookkeepingValues(int64_t* destination, int32_t capacity);

    // Reads the records (run by Reload).
    void LoadBackup();
    // Writes one record with its descriptor pair.
    void WriteRecord(ConfigRecordIndex record);
    // Stamps the local time into the play statistics and the current day and writes those and
    // the card backup; what the tick does every two seconds and a play end at once.
    void WriteNow();
    void RefreshOperatingTimes();
    // Framework milliseconds and microseconds.
    static int64_t NowMs();
    static int64_t NowMicro();
    // The clock of the writes' spacing (m_llLastWrite): the frame clock's while it runs.
    static int64_t WriteMicro();

    int32_t m_iScreenWidth = 0;
    int32_t m_iScreenHeight = 0;
    int32_t m_iAspectType = 0;
    ConfigData* m_pConfig = nullptr;
    PlayTimeData* m_pPlayTime = nullptr;
    BookkeepingData* m_pBook = nullptr;
    BookkeepingData* m_pBookPrev = nullptr;
    CardBackupData* m_pCardBackup = nullptr;
    BookkeepingExtData* m_pBookExt = nullptr;
    BookkeepingExtData* m_pBookExtPrev = nullptr;
    amBackupRecord m_Records[2 * CONFIG_REC_COUNT] = {};
    int32_t m_iLoaded = 0;
    int32_t m_iInitialised = 0;
    int32_t m_iSettingsDirty = 0;
    int32_t m_iWriteRequest = 0;
    ConfigOperatingClock m_Clock[2] = {};
    ConfigPlayState m_Play = {};
    int64_t m_llLastWrite = 0;

private:
    CConfigMgr() = default;
    ~CConfigMgr();
    static CConfigMgr* s_pInstance;
};

// The credit task's hourly counters (coin and service credits of seat 0).
void ConfigMgr_AddHourlyCredit();
void ConfigMgr_AddHourlyServiceCredit();
