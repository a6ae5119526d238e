// game.h -- the game flow as the rest of the game reaches it: the sequence requests, the play's
// start and end, and the Game_ access functions
//
// Every function tests the game object itself: without one a getter answers the value named in
// its comment (0 or null when none is named) and a setter does nothing. Seat and member indexes
// marked "checked" outside 0-3 log "This value is out of range!! %d, %d, %d" and use 0.
// Index: [sequences] [play] [state] [VS schedule] [members and seats] [doubles] [genres]
#pragma once

#include <cstdint>

#include "app/links.h" // GameSequence: the sequence numbers
#include "game/events/eventdata.h"

class CPlayerData;
class CNetTimeValue;
class CICCardChrData;

// Game types (m_GameType).
enum GameType : int32_t {
    GAMETYPE_LEAGUE = 0,
    GAMETYPE_TOURNAMENT = 1,
    GAMETYPE_REMATCH = 2,
    GAMETYPE_SHOP2P = 3,
    GAMETYPE_SHOP4P = 4,
    GAMETYPE_EVENT = 5,
    GAMETYPE_FOUR = 6,
    GAMETYPE_DOUBLES = 7,
};

// ---- [sequences]
void Game_SetNextSequence(int32_t sequence);
// CARDSAVE or COMMITSERV, then afterSave once the card is written.
void Game_SetNextSequenceAfterSave(int32_t sequence, int32_t afterSave);
int32_t Game_GetSequence();
// The card-save mode, kept by the game and handed to the card manager (1 image, 2 closing time, 4
// idle).
void Game_SetCardSaveMode(int32_t mode);
int32_t Game_GetCardSaveMode(); // 4 without a game
void Game_SetCloseSave(int32_t flag);

// ---- [play]
void Game_GameStart();
void Game_ContinueStart(int32_t special);
void Game_ContinueEnd();
void Game_GameEnd();
// Log "Game : Task Pause!!" / "Game : Task UnPause!!" and set / clear the game tasks' skip bits.
void Game_TaskPause();
void Game_TaskResume();

// ---- [state]
int32_t Game_Exists();
void Game_SetResumeMode(int32_t mode);
int32_t Game_GetGameType();
void Game_SetGameType(int32_t type);
int32_t Game_GetCpuBattle();
void Game_SetCpuBattle(int32_t value);
int32_t Game_GetBattleType();
int32_t Game_IsBattleNormal();
int32_t Game_IsBattleSurvival();
int32_t Game_IsBattleType2();
int32_t Game_IsBattleType3();
void Game_SetEventEntry(int32_t value);
int32_t Game_GetPlayKind();
void Game_SetResultBusy(int32_t value);
int32_t Game_IsResultBusy();
// The end-of-game card save failed (set by the result screens).
void Game_SetCardSaveFailed(int32_t value);
int32_t Game_IsCardSaveFailed();
int32_t Game_SetResultScreenWord(int32_t value);
int32_t Game_GetResultScreenWord();
int32_t Game_GetCpuNum();
int32_t Game_IsICCardUser();
// The game's first-play flag: this play is the player's first network four-player game.
int32_t Game_IsFourFirstPlay();
void Game_SetICCardUser(int32_t value);
int32_t Game_GetSpChallengeEntry();
void Game_SetSpChallengeEntry(int32_t value);
int32_t Game_GetSpecialQuizUsed();
void Game_SetSpecialQuizUsed(int32_t value);
int32_t Game_GetZenkokuEntry(); // 1 without a game
int32_t Game_IsEventEntryOk();  // 1 without a game
int32_t Game_GetContinueCount0();
int32_t Game_GetContinueCount1();
void Game_CountGameOverA();
void Game_CountGameOverB();
int32_t Game_GetGameOverCountA();
void Game_RaiseTakeFlag();
// The one-shot flag, which the call clears.
int32_t Game_TakeFlag();
void Game_ClearNewCardEntry();
int32_t Game_GetPlayLogValue2(); // 20 without a game
int32_t Game_GetServerLoadError();
int32_t Game_SetServerLoadError(int32_t value);
uint64_t Game_GetPartySeed();
uint64_t Game_SetPartySeed(uint64_t seed);
int32_t Game_GetPairResult();
void Game_SetPairResult(int32_t value);
CEventData* Game_GetEventData();
int32_t Game_IsEventOpen();
// Copies the play clock's base: 1, or 0 without a game (out untouched).
int32_t Game_GetGameTime(CNetTimeValue* out);
void Game_UpdatePlayTime();
int32_t Game_IsOfflineMode(); // always 0 in the program
void Game_SetOfflineModeForTests(int32_t on);
int32_t Game_GetHiddenCommand(int32_t i);
void Game_SetDoublesTurn(int32_t value);
// Asset groups 0 "v2_select", 1 "v2_nameentry", loaded by the first reference, freed by the last.
int32_t Game_AddRefAssetGroup(int32_t i);
void Game_ReleaseAssetGroup(int32_t i);

// ---- [VS schedule]
int32_t Game_GetVsNo();
int32_t Game_GetVsTableIndex();
void Game_AdvanceVsCount();
// The second VS counter, advanced with the VS number.
int32_t Game_GetVsCounter();
int32_t Game_GetVsQuizKind(int32_t n);
int32_t Game_GetCurVsQuizKind();
void Game_SetCurVsQuizKind(int32_t kind);
int32_t Game_GetVsQuizParam(int32_t n);
// The per-round flag of round n set together with its quiz kind (0 or 1): the VS's quiz flag.
int32_t Game_GetVsRoundFlag(int32_t n);
// The doubles screens' name of it: the second value of a round beside its quiz kind.
inline int32_t Game_GetVsRoundParam(int32_t n) { return Game_GetVsQuizParam(n); }
int32_t Game_GetVsOpponentKind(int32_t n);
int32_t Game_GetDrawCount(int32_t kind); // kind clamped to 0-10
int32_t Game_GetVsRivalInfo(int32_t i, int32_t* a, int32_t* b);
int32_t Game_GetCurVsRivalInfo(int32_t* a, int32_t* b);
void Game_SetVsRivalInfo(int32_t i, int32_t a, int32_t b);
void Game_SetCurVsRivalInfo(int32_t a, int32_t b);
int32_t Game_GetVsRivalNo();
int32_t Game_IsGameMaster();
int32_t Game_IsVsMaster();
int32_t Game_IsPartyMaster();
int32_t Game_GetHumanMemberNum();
void Game_SendMemberReflect(int32_t a, int32_t b);
int32_t Game_GetGameLeague();
int32_t Game_Get4PResult(int32_t member);
// The game flow's per-member mark of the match (0-3, checked): 1 when the own player beat that
// member in its league bout; 0 without the game flow.
int32_t Game_GetMemberMark(int32_t member);
void Game_Set4PResult(int32_t member, int32_t value);
int32_t Game_GetMy4PResult();
int32_t Game_GetMy4PResult2();
int32_t Game_GetVsRival4PResult();
int32_t Game_IsSeatCounted(int32_t seat);
void Game_GetLeagueMemberFigures(int32_t member, int32_t figures[3], int32_t values[3]);
void Game_MergeLeagueTable(const void* entries, int32_t length);
// The league table of the game (null without the game).
class CLeagueTable;
CLeagueTable* Game_GetLeagueTable();
int32_t Game_AddLeagueAnswerTime(int32_t entrant, int32_t value);
// Forwarded by game type to the match manager of the game.
void Game_MgrCountNewsQuiz();
void Game_MgrRecordAnswer(int32_t a);
void Game_MgrRecordNoAnswer();
// 1 for kinds 0-7 and 10; works without a game.
int32_t Game_IsTwoPlayerQuizKindOk(int32_t kind);
// A weighted draw on the general generator over the shortest prefix holding count non-zero
// weights, at most limit entries; 0 when limit <= 0 or the prefix sums to 0.
int32_t Game_LotIndexByWeightLimited(const int32_t* weights, int32_t count, int32_t limit);
// The same on the synchronised generator over all count weights; 0 for count <= 0 or a sum of 0.
int32_t Game_LotIndexByWeight(const int32_t* weights, int32_t count);
// Quiz types 16-40 by mode: mode 0 refuses 17 and 25-27 with the cpu flag, mode 1 refuses 17, 18
// and 23-28.
int32_t Game_IsQuizTypeAllowed(int32_t mode, int32_t cpu, int32_t type);

// ---- [members and seats]
int32_t Game_GetMyMemberNo();
int32_t Game_GetRivalSeat();                // -1 without a game
int32_t Game_PosToMemberNo(int32_t pos);    // checked; pos mod 4 without a game
int32_t Game_PosToMemberNo2(int32_t pos);   // the same
int32_t Game_MemberNoToPos(int32_t member); // checked; member mod 4 without a game
int32_t Game_MemberNoToPos3(int32_t member);
int32_t Game_MemberNoToPos2(int32_t member); // member unchanged without a game
CPlayerData* Game_GetMyPlayerData();
CPlayerData* Game_GetOwnPlayerData();
CPlayerData* Game_GetLocalPlayerData();
// The own record, or without a game a spare record cleared at each call.
CPlayerData* Game_GetMyPlayerDataSafe();
CPlayerData* Game_SetMyPlayerData(const CPlayerData* record);
int32_t Game_CopyMyPlayerData(CPlayerData* out);
int32_t Game_CopyRivalPlayerData(CPlayerData* out);
// The own player's 980-byte card image into out: 1, or 0 without a game.
int32_t Game_CopyMyCardImage(uint8_t* out);
CPlayerData* Game_GetSeatPlayerData(int32_t seat);
CPlayerData* Game_GetRivalPlayerData();
CPlayerData* Game_GetMemberPlayerData(int32_t member);
CPlayerData* Game_GetMemberPlayerData2(int32_t member);
CPlayerData* Game_GetPlayerDataByPos(int32_t pos);
CPlayerData* Game_GetPlayerDataByPos2(int32_t pos);
CPlayerData* Game_GetPosPlayerData(int32_t pos);
int32_t Game_GetSeatPlayerType(int32_t seat);
CICCardChrData* Game_GetCharaData(CPlayerData* record);
int32_t Game_GetSeatShownType(int32_t seat);
int32_t Game_GetRivalPlayerType();
int32_t Game_GetRivalShownType();
int32_t Game_GetRivalCpuId();
void Game_SetSeatProfile(int32_t seat, const void* profile);
void Game_ApplyPlayerParam(int32_t seat, uint32_t packed);
int32_t Game_SetSeatTitleWord(int32_t seat, int32_t value);
const char* Game_GetSeatName(int32_t seat);
const char* Game_GetMyName();
const char* Game_GetRivalName();
void Game_SetMyQuizSelection(int32_t a, int32_t b, int32_t c);
void Game_SetMyName(const char* text);
const char* Game_GetMyShopName();
const char* Game_GetMyAreaName();
int32_t Game_GetMyStoreId();
int32_t Game_GetMyCabinetNo();
int32_t Game_GetMyRankV3();
int32_t Game_GetRivalRankV3();
int32_t Game_GetMyStrongGenre(); // 9 without a game
int32_t Game_GetRivalStrongGenre();
int32_t Game_GetMyWeakGenre();
int32_t Game_GetRivalWeakGenre();
// The quiz screen's names of the four (tokui: strong, nigate: weak).
inline constexpr auto& Game_GetMyTokuiGenre = Game_GetMyStrongGenre;
inline constexpr auto& Game_GetRivalTokuiGenre = Game_GetRivalStrongGenre;
inline constexpr auto& Game_GetMyNigateGenre = Game_GetMyWeakGenre;
inline constexpr auto& Game_GetRivalNigateGenre = Game_GetRivalWeakGenre;
int32_t Game_GetMyCharaNo();
int32_t Game_GetRivalCharaNo();
void Game_CountMyTrainingA();
void Game_CountMyTrainingB();
// One pair level-up of the pair training in the game's statistics.
void Game_CountPairLevelUp();
void Game_CountRegularPlay();
void Game_AddPenalty();
// A continue with the same pair (doubles) or the same four (in-store four-player game): the game
// over's two counters, which the next credit's reset keeps when they moved.
inline constexpr auto& Game_AddDoublesContinue = Game_CountGameOverA;
inline constexpr auto& Game_AddShop4PContinue = Game_CountGameOverB;
void Game_SetMyEventEntry(int32_t value);
int32_t Game_CompareRankWithRival();
int32_t Game_GetMyCurKindStreak();
void Game_GiveMyDefaultItems();
void Game_ResetMyItems();
void Game_CountNetError();

// ---- [seats] the party's members on the four seats, CPU seats, the VS schedule, the resume
struct PartyMemberTable;
void Game_SetPartyMembers(const PartyMemberTable* table);
void Game_SetSeatCpu(int32_t seat);
void Game_SetupCpuSeats();
void Game_NextVsEntry(int32_t count);
// 0 not needed, 1 needed, 2 needed otherwise (the league cases).
int32_t Game_IsNecessaryMember(int32_t member);
// The network-down manager's resume: a new local session, the running one made local, one step
// of the resume (1 when done), the restart poll (1 matched, 2 joined, 5 rejoined, 0, -1 refused).
void Game_NetDownToLocal();
void Game_NetDownChangeToLocal();
int32_t Game_ResumeStep(int32_t flag);
int32_t Game_CheckRestart();

// ---- [doubles]
int32_t Game_IsDifferentShopPlayer(const CPlayerData* a, const CPlayerData* b);
int32_t Game_IsOtherShopPlayer(const CPlayerData* a, const CPlayerData* b);
// 0 when both records are a pair of the same store: both exist, both with a user id, neither
// excluded (a CPU partner excludes both), the store ids equal; else 1. It reads only the two
// records, so it answers alike with or without a game.
int32_t Game_ComparePlayers(const CPlayerData* a, const CPlayerData* b);
int32_t Game_IsSameProRanking(const CPlayerData* a, const CPlayerData* b);
int32_t Game_IsPartnerSameShop();
int32_t Game_IsRivalPairSameShop();
int32_t Game_IsOwnPairExcluded();
int32_t Game_IsPairPointsReached(const CPlayerData* record);
int32_t Game_IsRivalPairPointsReached();
int32_t Game_IsMyPairPointsReached();
int32_t Game_GetRivalPairWordA(); // -1 without a game
int32_t Game_IsRivalPairAllCpu(); // 1 without a game
// The doubles result's name: the match was against a CPU pair.
inline constexpr auto& Game_IsVsCpuPair = Game_IsRivalPairAllCpu;
int32_t Game_GetRivalPairWordB(); // -1 without a game
int32_t Game_GetPartnerRankV3();
inline constexpr auto& Game_GetPartnerRank = Game_GetPartnerRankV3;
// The rival pair (position 2): its pair ranking position (-1 none), whether its current run of
// wins reaches the game parameters' streak mark; the rival's relation word (-1 without a rival).
// Outside doubles -1, 0 and -1.
int32_t Game_GetRivalPairRank();
int32_t Game_IsRivalPairOnStreak();
// What the doubles title award asks of the pairs (game/pairtitles.cpp): the partner's doubles
// winning streak against the champion-streak threshold, the own pair's ranking position (-1 none,
// outside doubles too), and whether two players are not a registered pair.
int32_t Game_IsPartnerChampStreak();
int32_t Game_GetPairRankPos();
int32_t Game_IsNotSamePair(const CPlayerData* a, const CPlayerData* b);
int32_t Game_GetRivalRelation();
int32_t Game_CalcPairRankGap(int32_t a, int32_t b);
int32_t Game_GetOwnPairRankGap();
int32_t Game_GetRivalPairRankGap();
int32_t Game_IsDoublesTurnMember(int32_t member);
// In a doubles match whether the member at a display position 0-3 holds its pair's answering turn
// for this quiz; 0 outside doubles, without a game and for a position outside 0-3.
int32_t Game_GetPairTurn(int32_t pos);
// The doubles buzzer quiz's name of the same rule.
inline constexpr auto& Game_IsPairRepresentative = Game_GetPairTurn;

// ---- [genres] of the current VS (strength: the title level of the genre)
int32_t Game_GetGenreGap(int32_t genre);
int32_t Game_GetRivalGenreAdvantage(int32_t genre);      // 1 without a game
int32_t Game_GetGenreAdvantageParam(int32_t genre);      // 1 without a game
int32_t Game_GetRivalGenreAdvantageParam(int32_t genre); // 1 without a game
int32_t Game_GetGenreAdvantageEntry(int32_t level);      // 1 without a game

// ---- [results] the managers' outcomes into the player records (outcome 1 own win, 0 own loss,
// 2 draw); without a rival seat the rival's part is skipped
void Game_RecordLeagueResult(int32_t special, int32_t o, int32_t perfect, int32_t mine, int32_t rival, int32_t diff);
void Game_RecordPlayOffResult(int32_t kind, int32_t rivalType, int32_t o, int32_t score, int32_t reached);
void Game_RecordEventResult(int32_t o, int32_t perfect, int32_t reached, int32_t mine, int32_t rival);
void Game_SetEventVsResult(int32_t v);
// won 1: the defeated rival's ranking marks (form 0 every time, else once per seat).
void Game_RecordRivalResult(int32_t won, CPlayerData* rec, int32_t form);
void Game_RecordGenreResult(int32_t genre, int32_t o);
// The genre points of a quiz by the sign class of its gain (1 positive, 0 negative, 2 none).
void Game_RecordGenreOutcome(int32_t kind, int32_t genre, int32_t cls, int32_t gain);
// The four-player manager's rounds: the own record's round, doubles round and survival round, the
// members placed lo..hi below the own player counted once (CGame::CountBeatenSeats), the own
// placing's points, the special challenge's outcome of a quiz.
void Game_RecordRoundResult(int32_t round, int32_t kind, int32_t rank, int32_t score, int32_t alone, int32_t standRank,
                            int32_t standScore);
void Game_RecordPairRoundResult(int32_t round, int32_t kind, int32_t rank, int32_t score, int32_t alone,
                                int32_t standRank, int32_t standScore, int32_t pairResult);
void Game_RecordSurvivalRoundResult(int32_t round, int32_t kind, int32_t rank, int32_t noMiss);
void Game_RecordDefeated(int32_t lo, int32_t hi);
void Game_ApplyMyPlacing();
void Game_RecordSpChallengeResult(int32_t kind, int32_t genre, int32_t outcome, int32_t points);
// Command 169: the drawn question (league, its level, its id) to the server.
void Game_ReportQuizDrawn(int32_t league, int32_t question);
// The own record's event area 0-4 (0 without a game).
int32_t Game_CalcGameArea();

// ---- [two-player statistics] of quiz kinds 0 Hayaoshi, 1 Finish, 2 Bakuha, 3 Visual, 4 Dash,
// 5 Mushikui, 6 Tumikasane, 7 Rensou, 8 Inflation, 9 Chikin, 10 Technical; every counter saturates
void Game_AddMyHayaoshiAnswer(int32_t ok, int32_t n);
void Game_AddRivalHayaoshiAnswer(int32_t ok, int32_t n);
void Game_AddMyVisualAnswer(int32_t ok, int32_t n);
void Game_AddRivalVisualAnswer(int32_t ok, int32_t n);
void Game_AddMyRensouAnswer(int32_t ok, int32_t n);
void Game_AddRivalRensouAnswer(int32_t ok, int32_t n);
void Game_AddMyTechnicalAnswer(int32_t ok, int32_t n);
void Game_AddRivalTechnicalAnswer(int32_t ok, int32_t n);
// The buzzer quiz's names of its four kinds' recorders (correct flag, press time).
inline constexpr auto& Game_RecordHayaoshiResult = Game_AddMyHayaoshiAnswer;
inline constexpr auto& Game_RecordRivalHayaoshiResult = Game_AddRivalHayaoshiAnswer;
inline constexpr auto& Game_RecordVisualResult = Game_AddMyVisualAnswer;
inline constexpr auto& Game_RecordRivalVisualResult = Game_AddRivalVisualAnswer;
inline constexpr auto& Game_RecordRensouResult = Game_AddMyRensouAnswer;
inline constexpr auto& Game_RecordRivalRensouResult = Game_AddRivalRensouAnswer;
inline constexpr auto& Game_RecordTechResult = Game_AddMyTechnicalAnswer;
inline constexpr auto& Game_RecordRivalTechResult = Game_AddRivalTechnicalAnswer;
void Game_AddMyDashAnswer(int32_t ok, int32_t n);
void Game_AddRivalDashAnswer(int32_t ok, int32_t n);
void Game_AddMyBakuhaAnswer(int32_t ok, int32_t n);
void Game_AddRivalBakuhaAnswer(int32_t ok, int32_t n);
void Game_CountMyBakuhaD(int32_t flag);
void Game_CountRivalBakuhaD(int32_t flag);
void Game_AddMyMushikuiAnswer(int32_t ok, int32_t n);
void Game_AddRivalMushikuiAnswer(int32_t ok, int32_t n);
void Game_AddMyTumikasaneAnswer(int32_t a, int32_t b);
void Game_AddRivalTumikasaneAnswer(int32_t a, int32_t b);
void Game_AddMyChikinAnswer(int32_t ignored, int32_t v);
void Game_AddRivalChikinAnswer(int32_t ignored, int32_t v);
void Game_AddMyInflationAnswer(int32_t a, int32_t b, int32_t c);
void Game_AddRivalInflationAnswer(int32_t a, int32_t b, int32_t c);
void Game_AddMyFinishValues(int32_t a, int32_t b);
void Game_AddRivalFinishValues(int32_t a, int32_t b);
void Game_CountMyFinishA();
void Game_CountRivalFinishA();
void Game_CountMyFinishB();
void Game_CountRivalFinishB();
// The answer of a quiz into the streak record of kind 0-10 (other kinds ignored).
void Game_RecordQuizStat(int32_t kind, int32_t ignored, int32_t ok);
void Game_RecordRivalQuizStat(int32_t kind, int32_t ignored, int32_t ok);
void Game_MyBuzzerHook();
void Game_RivalBuzzerHook();
// Hits of the current VS quiz kind.
int32_t Game_GetMyCurKindHits();
int32_t Game_GetRivalCurKindHits();
// The versus result's figure of a kind and row 0-2 (the named getters below read it).
uint32_t Game_GetKindFigure(int32_t rival, int32_t kind, int32_t row);
// clang-format off
#define GAME_FIGURE_GETTERS(X) \
    X(Hayaoshi, 1) X(Hayaoshi, 2) X(Finish, 0) X(Finish, 1) X(Finish, 2) X(Bakuha, 0) X(Bakuha, 1) X(Bakuha, 2) \
    X(Visual, 0) X(Visual, 1) X(Visual, 2) X(Dash, 1) X(Dash, 2) X(Mushikui, 1) X(Mushikui, 2) X(Tumikasane, 0) \
    X(Tumikasane, 1) X(Tumikasane, 2) X(Rensou, 0) X(Rensou, 1) X(Rensou, 2) X(Inflation, 0) X(Inflation, 1) \
    X(Inflation, 2) X(Chikin, 0) X(Chikin, 2) X(Technical, 1) X(Technical, 2)
// clang-format on
#define GAME_FIGURE_DECL(kind, row)                                                                                    \
    int32_t Game_GetMy##kind##Figure##row();                                                                           \
    int32_t Game_GetRival##kind##Figure##row();
GAME_FIGURE_GETTERS(GAME_FIGURE_DECL)
#undef GAME_FIGURE_DECL
// Chikin's row 1 with decimals.
float Game_GetMyChikinFigure1();
float Game_GetRivalChikinFigure1();
