// playerdata.h -- CPlayerData: everything the game knows about one player of a match
//
// A plain value record (no virtual operations, no heap memory, no outside pointers): the game flow
// owns one for the own player and one per seat, screens and transactions copy them freely.
// Sections: identity and seat header; evaluation of the last game; team question, events and
// lists; card and server records; rankings, lists, summary and two-player records.
#pragma once

#include <cstdint>

#include "player/iccarddata.h"
#include "player/noticerecords.h"
#include "player/requestbodies.h"
#include "player/servdata.h"
#include "player/titlelists.h"
#include "player/twoplayerstats.h"

// Player types.
enum PlayerType : int32_t { PLAYERTYPE_NONE = 0, PLAYERTYPE_MINE = 1, PLAYERTYPE_HUMAN = 2, PLAYERTYPE_CPU = 3 };

// The team-question block the mobile-property answer fills: the two status words the commit
// reports (changed, and the player's answer), the question's number, id and size, and its text.
struct TeamQuestionData {
    int32_t Status[2];
    int32_t TeamQueNum;
    int32_t TeamQueId;
    int32_t TeamQueSize;
    char TeamQuestion[6000];
};

// The operation data the operation-data answer fills: a count and up to seven entries of state
// (1 pending, 3 taken), id and two values; the commit reports the ids of the taken ones.
struct OperationDataList {
    int32_t Count;
    int32_t Entries[7][4];
};

// The title manager's and the special challenge's services the player data needs; until their
// owners install them: every title known, no special challenge.
struct PlayerTitleServices {
    int32_t (*isKnownTitle)(int32_t id);
    // The current special challenge: 1 with its id and type when one is set up, entered and open.
    int32_t (*currentSpChallenge)(uint32_t* id, uint32_t* type);
};
void PlayerData_SetTitleServices(const PlayerTitleServices* services);
const PlayerTitleServices& PlayerData_TitleServices();

class CPlayerData {
public:
    // --- identity and seat header
    int32_t m_iOrigin;
    int16_t m_sCpuId;
    int32_t m_iPlayerType;
    int32_t m_iFakeCpu;
    int32_t m_iActive;
    int32_t m_iTerminalNo;
    int32_t m_iPlaceId;
    int32_t m_iAreaId;
    int32_t m_iProfByte0;
    int32_t m_iProfByte1;
    int32_t m_iReserved0;
    uint64_t m_qwQuizSetMask;
    int32_t m_iNewsQuizNum;
    int32_t m_iUserId;
    int32_t m_iProfWord0;
    uint32_t m_iAccessCode;
    int32_t m_iCardKind; // 0 no card, 1 resolvable by access code, else not
    int32_t m_iServUpdate;
    int32_t m_iServUpdateResult;
    int32_t m_iMobileLoaded;
    int32_t m_iMobileUser;
    int32_t m_iPrepValue;
    int32_t m_iPrepWord; // 20 after Clear and PrepareGuest
    int32_t m_aStartWords[2];

    // --- evaluation of the last game
    int32_t m_iEntryFee;
    int32_t m_iExpBase, m_iExpBonus;
    int32_t m_iPowBase, m_iPowBonus;
    int32_t m_iPowBaseShown, m_iPowBonusShown;
    int32_t m_iPowFixed;
    int32_t m_iResult; // 3 - place; -1 before a result
    int32_t m_iMatchForm;
    int32_t m_iEvalWord;
    int32_t m_iResult2;
    int32_t m_aRoundScore[3], m_aRoundValue[3], m_aRoundAnswer[3];
    int32_t m_aRoundWords[3];
    int32_t m_aBonusCount[22];
    int32_t m_iRoundPointCount;
    int32_t m_iBravoCount;
    // (The touch reactions the player chose are the server's custom record, m_ServData.m_Custom;
    // the touch counters, the sound items and the genre answers are working values below.)
    int32_t m_iRoundCount;
    int32_t m_aEventExp[4], m_aEventPow[4];
    int32_t m_aGameCounters[58];
    int32_t m_iKeptWord;
    int32_t m_iEventBonusCount;
    int32_t m_aTitleBonus[8][3];
    int32_t m_iSpChallengeBonus, m_iWeeklyBonus;
    int32_t m_iLeagueAtStart, m_iLeagueGroup, m_iProStep, m_iRankAtStart;
    int32_t m_aGenreTotal[9], m_aGenreGame[9];
    uint64_t m_qwExpAtStart;
    int32_t m_iPowerAtStart, m_iStrongGenreAtStart, m_iWeakGenreAtStart, m_iLicenceAtStart;
    SpChallengeQuizPlayData m_SpChallengeAtStart;
    uint8_t m_StampMapAtStart[24];
    uint8_t m_bStartByte;
    int32_t m_aEventFloorAtStart[2];
    int32_t m_iEventAreaAtStart;
    int32_t m_iEventSummaryWord;
    int32_t m_iEventFirstFlag;
    int32_t m_iEventContinue;
    int32_t m_iEventValue;
    int32_t m_aEventWords[2];
    int32_t m_iLicenceOutcome;
    int32_t m_iLicencePending;
    int32_t m_aLicenceWords[2];
    int32_t m_iLeagueMove;
    int32_t m_iSpGenreCode;
    int32_t m_aEvalTail[2];

    // --- team question, events and lists
    TeamQuestionData m_TeamQuestion;
    OperationDataList m_OperationData;
    CTournamentList m_EventList;
    int32_t m_aEventSummary[4];
    uint8_t m_aEventPosCount[13][7];
    CSpChallengeList m_SpChallengeList;
    CWeeklyList m_WeeklyList;
    MobileBonus m_MobileBonus;
    uint32_t m_aGenrePoint[8];
    int32_t m_iGenrePointWord;
    int32_t m_aGenreUpCount[8];
    int32_t m_iGenreUpWord;
    int32_t m_aGenreDownCount[8];
    int32_t m_iGenreDownWord;
    // m_iSpChallengeRate: this game's points from the challenge's counted questions (the positive
    // answer results), which the challenge's rate of the league group scales (GetSpChallengePoints).
    int32_t m_iSpChallengeRate, m_iSpChallengeOn, m_iSpChallengeWord;
    char m_szShopName[64];

    // --- card and server records
    CICCardData m_ICCardData; // the game flow's NormaliseRank is its PlayerStatus's NormalizeRank
    CPlayerServData m_ServData;

    // --- rankings, lists, summary and two-player records
    int32_t m_iNationalRank, m_iSubRank, m_iThirdRank;
    int32_t m_aGenreRank[8], m_aGenreRank2[8];
    int32_t m_iRankWord;
    int32_t m_iMobileId;
    int32_t m_iAnswerBoxChanged;
    int32_t m_iEventHumanWin, m_iEventOtherWin;
    int32_t m_iNoLicenceFlag;
    int32_t m_iRankTail;
    uint64_t m_CustomBackup[6];
    int32_t m_iEmblemBackup;
    int32_t m_iBackupWord;
    TitleLists m_TitleLists;
    int32_t m_iSummaryValid;
    uint8_t m_Summary[300];
    uint16_t m_wProfWord2;
    uint32_t m_dwProfWord3;
    uint8_t m_ProfSpare[2];
    int32_t m_iTitleCount;
    char m_szPairName[64];
    int32_t m_aPairModeWords[2];
    int32_t m_iPairId;
    int32_t m_iPairPosition;
    int32_t m_iPairRank; // -1 none
    int32_t m_aPairUserId[2];
    uint8_t m_bPairByte;
    uint8_t m_bProfFlag;
    CTwoPlayerStats m_aTwoPlayerStats;
    uint8_t m_aTail[20];
    int32_t m_aTailWords[3];

    // --- working values of our own, past the record's described members
    // The party: the member number and seat order the member table gives, the hidden-command byte
    // (0, 16, 33-35), the 16-bit matching time in seconds, the copy of the battle type. The first,
    // the third and the fourth travel in the profile.
    int32_t m_iMemberNo;
    int32_t m_iSeatOrder;
    int32_t m_iHiddenCommand;
    int32_t m_iMatchingTime;
    int32_t m_iBattleTypeCopy;
    // The event-quiz mode (2 forces a quiz kind) and value (the kind, 255 none), both in the profile.
    int32_t m_iEventQuizMode;
    int32_t m_iEventQuizValue;
    // The play's start (seconds) and whether it is a continue, as the game flow stores them.
    int32_t m_iPlayStart;
    int32_t m_iPlayContinue;
    // The play's defeat counts of ranked opponents (national champion, top 10, ranker, a genre
    // ranker, second-ranking champion, its top 10), counted by the game flow.
    int32_t m_aDefeatPlay[6];
    // The last VS as the game flow recorded it (cleared for a game): what the VS passed, the
    // opponent's record by its user id and member number.
    struct VsRecord {
        int32_t Form; // 0 none yet, 1 a VS, 2 a play-off, 3 an event VS
        int32_t GameType, VsNo, OpponentType, Kind, Outcome, Perfect, Reached;
        int32_t Mine, Rival, Diff, RankCompare;
        int32_t OpponentUserId, OpponentMember; // 0 and -1 without the opponent's record
    };
    VsRecord m_LastVs;
    // Doubles channels 41-44 of kinds 32-40, cached for the result screens.
    int32_t m_aDoublesStatCache[4][9];
    int32_t m_iDoublesStatCached;
    // The doubles evaluation: the match fills the inputs, CalcDoublesResult the rest.
    struct DoublesEval {
        int32_t TouchCount;   // input: touches of the compatibility bonus
        int32_t LoveEvent[3]; // input: the events of the compatibility bonuses 1, 3 and 4
        int32_t LoveMatch;    // input: the compatibility value the match sets
        int32_t SpecialFlag;  // input: the flag byte of bonus kind 14
        int32_t BonusExp[15], BonusPow[15];
        int32_t PositionBonus, PairPoints, LoveSum;
        int32_t MissionOutcome; // 1 passed, -1 failed, 0 open
        int32_t LoveLevelUps;
    } m_DoublesEval;
    // The end of a game's values that its result screens write and read: the prize gold got in
    // this game, the special match's and the pair draws' gold, the map-VIP and new-stamp counts
    // (stopping at 4294967295), the pair draws earned, the mobile property the card reported
    // (selects the commit failure's message) and the bonus-table row of this play (0-5). The
    // result of the match (0-3) is m_iResult, which the game flow records.
    // The licence test a rank-up would need while the league is below its minimum is
    // m_iLicencePending, which the settling of the play writes.
    int32_t m_iPrizeGold;
    int32_t m_iSpMatchPrizeGold;
    int32_t m_iPairPrizeGold;
    uint32_t m_dwMapVipCount;
    uint32_t m_dwNewStampCount;
    int32_t m_iPairDrawCount;
    int32_t m_iHasMobileProperty;
    int32_t m_iBonusRow;
    // The results the notice screen hands over and what they settle.
    PlayerNoticeRecords m_Notices;
    // What the match managers and the character touch count on the own player's record, kept with
    // it through the game and its continues (a card read replaces the record whole): no card or
    // server record has a field for them, so they are not written back. Each count saturates.
    // The genre strength statistics by genre 0-7: answers timed with the sum of their times, and
    // the questions left unanswered (BeginGenreAnswer, EndGenreAnswer).
    uint32_t m_aGenreAnswerNum[8];
    uint32_t m_aGenreAnswerTime[8];
    uint32_t m_aGenreNoAnswerNum[8];
    // Pair genres placed by the own pair (at most 99999); the players the survival battle put out
    // against the own player (the second of its two counts, the play record's SVKnockout the first).
    uint32_t m_dwPairGenreNum;
    uint32_t m_dwSurvivalKnockNum;
    // The touches given and received, the two pair reactions (in this order, at most 99999).
    uint32_t m_aTouchCount[4];
    // The sound items: button, correct (2-4 pick a variant), wrong, question, music of scenes 0-3,
    // music of the others; 0 none.
    uint32_t m_aSoundItem[6];

    CPlayerData();
    void Clear();

    int32_t GetPlayerType() const { return m_iPlayerType; }
    void SetPlayStart(int32_t seconds, int32_t isContinue)
    {
        m_iPlayStart = seconds;
        m_iPlayContinue = isContinue;
    }
    // A human at another cabinet, or a CPU presented as one.
    int32_t IsHumanLike() const;
    // A card-check screen calls it; it does nothing.
    void CheckNothing() {}
    CPlayerServData* GetServData() { return &m_ServData; }

    // Readiness words: ask for loads (0 -> 1) and give up wanted records (1 -> 0).
    void WantPlayData();
    void WantEventData();
    void WantSpChallengeData();
    void WantWeeklyData();
    void WantAllGenres();
    void WantQuizKinds(const int32_t switches[SERV_QUIZ_KINDS]);
    void WantPairKinds(const int32_t switches[SERV_QUIZ_KINDS]);
    void WantAppData();       // = 1 whatever it was
    void WantOperationData(); // = 1 whatever it was
    void GiveUpPlayData();
    void GiveUpAllGenres();
    void GiveUpQuizKinds(const int32_t switches[SERV_QUIZ_KINDS]);
    void GiveUpPairKinds(const int32_t switches[SERV_QUIZ_KINDS]);

    // --- items and titles, server state, mobile property (the exchange with the server)
    int32_t HasItem(uint16_t id) const { return m_TitleLists.HasItem(id); }
    int32_t HasNewItem(uint16_t id) const { return m_TitleLists.HasNewItem(id); }
    // The owned-title list holds id.
    int32_t HasTitle(uint16_t id) const { return m_TitleLists.FindTitle(id) != 0 ? 1 : 0; }
    int32_t AddTitle(uint16_t id, int32_t checkCard);
    int32_t AddGameTitle(uint16_t id) { return m_TitleLists.AddGameTitle(id); }
    int32_t AddOwnedTitle(uint16_t id);
    int32_t AddOwnedTitleNoCheck(uint16_t id) { return m_TitleLists.PutOwnedTitle(id); }
    int32_t ObtainItem(uint16_t id);
    int32_t ObtainItemIfCardAccepts(uint16_t id);
    int32_t ReceiveItem(uint16_t id);
    void ClearObtainedItems();
    void ClearObtainedTitles();
    // COMMIT_ITEMDIFF_DATA / COMMIT_TITLEDIFF_DATA bodies: the byte length and the ids.
    struct IdBody {
        int32_t Length;
        uint16_t Ids[250];
    };
    void FillItemBody(IdBody* body, int32_t all) const;
    void FillTitleBody(IdBody* body) const;
    void SetStoreNone();
    void ResetStoreState();
    // The mobile site's answer as the mobile-property step hands it over.
    struct MobileAnswer {
        int32_t MobileId;
        int32_t TableCore, TableFrame, BoardWallPaper, BoardFrame;
        int32_t TeamId;
        char TeamName[32];
        int32_t EmblemFrame, TeamEmblem;
        int32_t TeamQueNum, TeamQueId, TeamQueSize;
        const char* TeamQuestion;
        uint16_t Title[3], TouchMot[6], Voice[6];
    };
    void ApplyMobileProperty(const MobileAnswer& answer);
    // With a mobile id: the backup takes the answer's table, board and team values; without: the
    // backup is cleared but for the current table mark.
    void SaveMobileBackup(const MobileAnswer& answer);
    void RestoreCustomBlock(); // keeps TableMark
    // Drops every title the title manager does not know, closing the gaps.
    void PurgeUnlistedTitles();
    // Title new-marks of groups 0-3 (bit genre x 3 + level) and the list of other titles.
    void SetTitleNewMark(int32_t group, int32_t genre, int32_t level);
    void ClearTitleNewMark(int32_t group, int32_t genre, int32_t level);
    int32_t IsTitleNewMark(int32_t group, int32_t genre, int32_t level) const;
    void AddOtherTitle(uint16_t id);
    int32_t IsOtherTitleNew(uint16_t id) const;
    void ClearOtherTitles();
    // Ready-state steps of one record (state index SERV_APPDATA, SERV_EVENT, SERV_SPCHALLENGE,
    // SERV_WEEKLY): 0 -> 2 and 2 -> 3 answer the old state; 1 -> 0.
    int32_t MarkPresent(int32_t index);
    int32_t MarkChanged(int32_t index);
    void DropLoad(int32_t index);
    // A current, entered and open special challenge makes the record one to commit.
    void SyncSpChallenge();
    void SetPairRankFromReply(int32_t flag, int32_t position) { m_iPairRank = flag ? position : -1; }
    int32_t ConvertCard189(const void* old) { return m_ICCardData.ConvertFrom189(old); }
    int32_t ConvertCardVer0(const void* old) { return m_ICCardData.ConvertFromVer0(old); }
    // Request bodies: the ranking entry, the pair ranking entry (with the partner or null) and
    // the customisation.
    void FillUserRankEntry(UserRankEntryBody* out) const;
    void FillRankEntry(PairRankEntryBody* out, const CPlayerData* partner) const;
    void FillCustomBody(CustomDataBody* out) const;
    // The mobile site's customisation: stored on success, and the lowest owned, known title of
    // the answer's group equipped.
    void SetMobileCustomData(const MobileCustomAnswer& answer);
    void LoadSpecialItems(const void* reply, int32_t bytes) { BuildEntriesFromReply(reply, bytes); }
    // The per-position counters of the current event as 7-byte entries (position, its six
    // counters) for each position whose first counter is positive, as many as capacity holds;
    // the entries' byte length.
    int32_t EventCountersOut(uint8_t* out, int32_t capacity) const;
    const int32_t* FindSpecialItem(int32_t key) const { return FindEntryType1(key); }
    void FillSpecialItemBody(int32_t* body) const { CollectType3Ids(body); }

    // --- events, default items, operation data, ranks
    void AddEventGameResult(int32_t opponentType, int32_t stage, int32_t outcome, int32_t a, int32_t bonus, int32_t b,
                            int32_t c, int32_t d);
    void LoadEventEntry(int32_t index);
    void ClearEventSummary();
    int32_t GetEventArea(int32_t status);
    int32_t InitEventId();
    void LogSpecialGenreInit() const;
    int32_t IsEventContinueEmpty() const { return m_iEventContinue == 0 ? 1 : 0; }
    // The current event record's stamps; ten of them buy the event's extra stage (1 when taken,
    // and the record is to be committed).
    int32_t GetEventStamp() const { return m_ServData.m_Event[1].Stamp; }
    int32_t UseEventStamps();
    // The entry word the event invitation asks for: the player's server records loaded whole
    // (1 after Clear, 0 while a load runs or after one failed).
    int32_t GetEntryWord() const { return m_iServUpdateResult; }
    // A member of a team: the card carries a team id.
    int32_t IsTeamMember() const { return m_ICCardData.m_PlayerStatus.Customize.TeamId != 0 ? 1 : 0; }
    void AddEventContinue(int32_t n);
    void UseEventContinue();
    int32_t AddDefaultItems();
    // 0 when the part is already possessed or obtained in this play, or when 199 parts were
    // obtained in this play; otherwise it joins the obtained list and, below 1499 ids, the
    // possessed list: 1.
    int32_t AddPossessedPart(int32_t id);
    int32_t ResetItemsAndAddDefaults();
    // The operation data: a reply of 12-byte entries, the first entry in state 1 with value 2 =
    // key, and the body of the entries in state 3 (value 1 from word 4 on, 4 x count in word 3).
    void BuildEntriesFromReply(const void* reply, int32_t bytes);
    const int32_t* FindEntryType1(int32_t key) const;
    void CollectType3Ids(int32_t* body) const;
    // 1 higher (rank, then experience), 2 equal, 0 lower.
    int32_t CompareRank(const CPlayerData* other) const;
    void ResetDoublesData();
    int32_t IsTop10() const;
    int32_t IsServResultPresent() const { return m_iServUpdateResult != 0 ? 1 : 0; }
    int32_t IsLicencePlayable() const { return m_ICCardData.m_PlayerStatus.Licence < 2 ? 1 : 0; }
    // The league hint after a game: a promotion in reach (1-3) or a demotion threatening (0-2),
    // -1 for none (the card's league record).
    int32_t GetPromotionForecast() const { return m_ICCardData.GetPromotionReach(); }
    int32_t GetDemotionForecast() const { return m_ICCardData.GetDemotionReach(); }

    // Before a two-player network match: every record the match needs is held (missing ones logged).
    int32_t IsReady2P() const;
    // Before a four-player match (nothing logged).
    int32_t IsReady4P() const;
    // The four-player quiz types the game parameters let appear (every league group when the
    // party joins across them).
    void MarkFourPlayerTypes(int32_t marks[32]) const;

    // --- queries and updates
    // A CPU shown as a human answers HUMAN.
    int32_t GetShownPlayerType() const;
    bool IsPlainCpu() const { return m_iPlayerType == PLAYERTYPE_CPU && m_iFakeCpu != 1; }
    char* GetShopName() { return m_szShopName; }
    void SetShopInfo(int32_t area, int32_t placeId, const char* name);
    const char* GetAreaName() const;
    const char* GetAreaShortName() const;
    // Amateur rank names for ranks 0-9; "" for every other rank.
    const char* GetRankName() const;
    void GetEmptyRankText(char* out) const { out[0] = '\0'; }
    int32_t GetRankClass() const;
    CICCardChrData* SetChrData(const CICCardChrData& record);
    int32_t IsCardVersion061() const { return m_ICCardData.IsVersion061(); }
    int32_t IsLeagueMaster() const { return m_ICCardData.IsLeagueMaster(); }
    int32_t IsNewPlayDay() const;
    int32_t IsVip() const { return m_ICCardData.IsVipActive(); }
    void AddVipDays(int32_t days, int32_t grantId);
    int32_t IsVipGetHisBelow(int32_t n) const { return m_ICCardData.m_PlayData.VipGetHis < n ? 1 : 0; }
    static int32_t IsLess(int32_t a, int32_t b) { return b < a ? 1 : 0; }
    int32_t IsBirthday() const; // the game flow's IsBirthdayToday
    void CountBirthdayPlay();
    int32_t IsChampion() const;
    int32_t IsRanker() const;
    int32_t IsSubRankChampion() const;
    int32_t IsSubRankTop10() const;
    int32_t IsGenreTop10(int32_t genre) const;
    int32_t IsGenreChampion(int32_t genre) const;
    // A ranking answer's position (0x7FFFFF none): type 16 national / area (scope 1) / store
    // (scope 3), type 17 genre (progressive 1: the second table).
    void SetRankFromReply(int32_t type, int32_t genre, int32_t scope, int32_t progressive, int32_t position);
    int32_t GetTwoPlayerNumber(int32_t kind) const;
    int32_t GetTwoPlayerRight(int32_t kind) const;
    int32_t GetTwoPlayerRightConti(int32_t kind) const;
    int32_t GetTwoPlayerMiss(int32_t kind) const;
    // "<prefecture>ランキング<n>位" within size bytes.
    void GetRankingText(char* out, int32_t size) const;
    int32_t GetNowTitle() const { return m_ICCardData.Title_NowTitle; }
    void SetNowTitle(int32_t id) { m_ICCardData.Title_NowTitle = uint16_t(id); }
    int32_t MakeRandomPlayer(int32_t useNameList, int32_t sex);
    void ReevaluateStrongGenre();
    void ReevaluateWeakGenre();
    int32_t GetQuizStat(int32_t kind, int32_t channel, int32_t i = 0, int32_t j = -1, int32_t k = -1) const;
    int32_t SumHumanWins() const;
    int32_t SumHumanLosses() const;
    int32_t SumHumanDraws() const;
    int32_t SumHumanPlays() const;
    int32_t GetVsWinRate() const;
    float GetVsWinPercent() const;
    int32_t GetDoublesStat32(int32_t kind, int32_t channel) const;
    void CacheDoublesStats();
    int32_t GetPairWinRate() const;
    void MarkTutorialShown(int32_t kind);
    int32_t IsTutorialShown(int32_t kind) const;
    // Checks on the last match's rounds and sets.
    int32_t IsShortSvMatch(int32_t flag) const;
    int32_t IsShortSvPlaced() const;
    int32_t IsEveryRoundAnswered() const;
    int32_t IsThreeSetsWon(int32_t flag) const;
    int32_t IsThreeSetsWonAll() const;
    int32_t IsThreeSetsFirst() const;
    int32_t IsOrdinaryValue(int32_t flag) const;
    int32_t IsOrdinaryValueFirst() const;
    int32_t IsValuePair() const;
    int32_t IsChampStreak() const; // the game flow's HasChampionRun
    int32_t IsNewInLeague() const; // the game flow's IsLeagueNewcomer
    int32_t HasLicence() const;
    void SetPairName(const char* first, const char* second);
    void SetPairNameText(const char* text);

    // --- quiz result recording
    // The event into the kind's statistics record and, for kinds 32-40, its doubles record; the
    // last record's answer (1 taken, 0 left alone), 0 for a kind outside 0-41.
    int32_t RecordQuizResult(int32_t kind, int32_t event, int32_t a, int32_t b, int32_t c, int32_t d);
    // The record side of a two-player VS (outcome 1 won, 0 lost, 2 draw; rank comparison 1 above,
    // 2 equal, 0 below the opponent): the kind's VS event and the VS's entry. `zero` is always 0.
    void RecordVsResult(int32_t gameType, int32_t vsNo, int32_t zero, int32_t opponentType, int32_t kind,
                        int32_t outcome, int32_t perfect, int32_t mine, int32_t rival, int32_t diff,
                        int32_t rankCompare, const CPlayerData* opponent);
    // A play-off VS: the rival's shown type s, the own score and whether it reached the target.
    void RecordPlayOffResult(int32_t kind, int32_t s, int32_t outcome, int32_t score, int32_t reached);
    // An event VS: the event game of the current event record and the VS's entry.
    void RecordEventResult(int32_t rivalType, int32_t kind, int32_t outcome, int32_t perfect, int32_t reached,
                           int32_t mine, int32_t rival, int32_t rankCompare);
    // The current event record's matching group follows the event area its floor stands in.
    void UpdateEventFloor(int32_t area);
    // The result and its bonus kinds by the match form the record holds; the doubles form
    // (the game flow's SetPairResult) stores the result and the pair value alone.
    void SetResult(int32_t result);
    // The game flow's store of a match result: the match form from the battle type the record
    // was given (survival 1 a game of rounds, league 2 three sets, any other an ordinary game),
    // then SetResult.
    void SetMatchResult(int32_t result);
    void SetResultDoubles(int32_t result, int32_t value)
    {
        m_iResult = result;
        m_iResult2 = value;
    }
    int32_t GetResult() const { return m_iResult; }
    int32_t GetBonusCount(int32_t kind) const;
    void RecordAnswerTurn(int32_t round, int32_t kind, int32_t answerResult, int32_t form);
    void RecordAnswer(int32_t kind, int32_t form, int32_t answerResult, int32_t flag);
    void SetRoundWin(int32_t round, int32_t won);
    void RecordRoundEnd4P(int32_t round, int32_t kind, int32_t score, int32_t points, int32_t won, int32_t value,
                          int32_t spare, int32_t correct);
    void RecordRoundEnd(int32_t round, int32_t kind, int32_t score, int32_t margin, int32_t won, int32_t value);
    void AddGenreSelect(int32_t genre);
    int32_t GetGenreLevel(int32_t genre) const;
    void GenrePointDecay(int32_t genre);
    void GenrePointGain(int32_t genre, int32_t n);
    void AddGenreAnswer(int32_t genre, int32_t outcome);
    // The match managers' records: a timed answer or an unanswered question of a genre, the
    // kind's average place x 100, a pair genre placed, a player put out of a survival, a new pair.
    void BeginGenreAnswer(int32_t genre, int32_t time);
    void EndGenreAnswer(int32_t genre);
    int32_t GetRankAverage(int32_t kind) const;
    void CountPairGenre();
    void CountSurvivalDefeat();
    void CountPairHistory();
    int32_t HasPairHistory() const;
    void RecordSpChallengeAnswer(int32_t a, int32_t b, int32_t judge, int32_t points);
    int32_t AddTwoPlayerAnswer(int32_t kind, int32_t judge);

    // --- game result evaluation
    void CalcGameResult();
    void ApplyGameResult();
    int32_t GetBonusExp(int32_t kind) const;
    int32_t GetBonusPow(int32_t kind) const;
    void ApplyExpPow(int32_t exp, int32_t pow);
    void CalcEventResult();
    void ApplyEventResult();
    void GetPlacingValues(int32_t exp[4], int32_t pow[4], int32_t cpuNum) const;
    void GetPlacingValuesPlain(int32_t exp[4], int32_t pow[4], int32_t cpuNum) const;
    void GetPlacingValuesNow(int32_t exp[4], int32_t pow[4], int32_t cpuNum) const;
    void GetPlacingExp(int32_t exp[4]) const;
    struct ExpPow {
        int32_t Exp, Pow;
    };
    ExpPow GetBonusTableValues(int32_t kind) const;
    int32_t GetSpChallengePoints() const;
    void LogExpPowGain() const;
    void StartLicenceTest() { m_ICCardData.StartLicence(); }

    // --- doubles
    void CalcDoublesResult();
    void ApplyDoublesResult();

    // --- profile summary
    void BuildSummary();

    // --- game start and CPU players
    void SetStoreSame();
    void StartGame(int32_t now, int32_t refreshWeekly);
    void InitForGame(int32_t refreshWeekly);
    void PrepareGuest(int32_t value);
    void PrepareCpu();
    void MakeCpuPlayer(int32_t cpuRow); // the game flow's ApplyPlayerParam (the CPU id of the packed word)
    int32_t GetFakeCpuNum() const;
    // The national-mode entry check, the player's own event-entry check, and the record made
    // ready for a match.
    int32_t IsNationalEntryOk() const;
    int32_t IsEventEntryOk() const;
    void PrepareForMatch();
    void ResetParamFieldsForQuiz();
    void ClearEventPosCounts();
    void ClearOperationData();
    void AddPlayPeriod(int32_t a, int32_t b) { m_ICCardData.AddPlayPeriod(uint32_t(a), uint32_t(b)); }

private:
    // The shop's nickname, area and place id from the cabinet settings, also on the card.
    void TakeShopSettings();
    void ChooseGenres();
    bool ProRankingRuns() const;
    void ApplyRankGain(int32_t exp, int32_t pow);
    void CountMonthlyWork(int32_t workId);
    int32_t TakeSpChallengeBonus();
    void ApplyProRankingRate();
    // The doubles result's steps: the match recorded, the rivals defeated, pair points, love
    // points, base values, bonuses.
    struct DoublesMatch;
    void RecordDoublesMatch(DoublesMatch* m);
    void CountDoublesDefeats(const DoublesMatch& m);
    void CalcPairPoints(const DoublesMatch& m);
    void CalcLoveSum();
    void CalcDoublesBase();
    void CalcDoublesBonus(const DoublesMatch& m);
    void PlacingValues(int32_t exp[4], int32_t pow[4], int32_t cpuNum, int32_t league, int32_t rank, bool vip) const;
};

// A player's 28-byte character record by who: 0 the own player; in the four-player and doubles
// games 1-3 the player at display position 1-3, in every other game 1 the current rival. 0 when
// who is not allowed there or the player (or the game) does not exist.
int32_t ICCardChrData_Get(int32_t who, CICCardChrData* out);
// Into the own player's record (0) or that of the player at display position 1-3.
int32_t ICCardChrData_Set(int32_t who, const CICCardChrData* record);
