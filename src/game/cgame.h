// cgame.h -- CGame: the task that carries one credit's play through its 62 named sequences
//
// Fields in the order of the data model; the Reset column of ClearMatchData is noted where the
// reset touches a field. Other folders reach the game only through game.h.
// Index: [data model] [sequence machine] [card and entry] [play start and end]
#pragma once

#include <cstdint>
#include <string>

#include "app/dialog/sysdialog.h"
#include "framework/task/pntask.h"
#include "game/game.h"
#include "game/leaguetable.h"
#include "game/netwatch.h"
#include "netcmd/cardtrans.h"
#include "netcmd/servercommit.h"
#include "network/system/net_time.h"
#include "player/playerdata.h"

constexpr int32_t GAME_SEQUENCES = 62;
// The bits Game_TaskPause sets in the task flags: every phase but the main draw.
constexpr uint32_t GAME_TASK_PAUSE_BITS = 0x0ED00000u;

// One VS of the credit's schedule, copied whole from and to a party reflect record.
struct VsRecord {
    int32_t w[6]; // w[1] 255 while unset, w[3] the rival's member, w[4] the master mark
};

struct PartyJoinRecord;

class CGame : public PnTask {
public:
    explicit CGame(PnTask* parent);
    ~CGame() override;

    // ---- [data model]
    void ClearMatchData();
    int32_t OwnMemberNo() const;
    int32_t PosToMember(int32_t pos) const; // pos already checked
    int32_t MemberToPos(int32_t member) const;
    CPlayerData* GetPlayerDataByPos(int32_t pos);
    CPlayerData* RivalRecord(); // null while m_RivalSeat is none
    void SetCardSaveMode(int32_t mode);

    // ---- [sequence machine]
    void Update() override;
    void Init();
    void UpdateSequence();
    void ExitSequence();
    void Request(int32_t sequence); // from inside: m_CloseSave stays
    static const char* SequenceName(int32_t sequence);

    // ---- [seats and matching]: the party on the seats, the joins, the seeded draws
    int32_t IsNecessaryMember(int32_t member) const;
    // The restart poll of a network down (Game_CheckRestart).
    int32_t CheckRestart();
    // The matching screen's time into the own record.
    void StoreMatchingTime();
    // The party formed: league, battle type and quiz types drawn, the match watch armed; full adds
    // the own record's battle type, the CPU count and the bookkeeping.
    void FormParty(bool full);
    void CalcGameLeague();
    void LotBattleType();
    void SetAllQuizType();
    void DrawBattleType();
    void DrawQuizTypes();
    void DrawFourQuizTypes(int32_t notAllHuman);
    void DrawEventQuizType();
    // The party join: the conditions of the game type (variant 0 TRAINING, 2 store fight, event
    // floor and doubles pair, 3 the bound rejoin), the block, the local join.
    void BuildJoinConditions(int32_t variant);
    void PtSsnJoinRequest(int32_t variant, int32_t size, const int32_t timeout[6], const int32_t range1[6],
                          const int32_t range2[6], const int32_t humans[6]);
    void LocalJoin(int32_t bind);
    void JoinParams(int32_t variant, int32_t out[2]);
    void JoinVersion(int32_t variant, int32_t samePlace, uint8_t out[32]);
    void JoinString(int32_t variant, int32_t samePlace, char* out, size_t size);
    void LogJoin(const PartyJoinRecord& block) const;
    // SELECT and TRAINING (gameselect.cpp).
    void EnterSelect();
    void FrameSelect();
    void EnterTraining();
    void FrameTraining();
    void StepPanelCommand();
    int32_t JoinPoll();
    int32_t ShortPoll();
    int32_t ShortestMatchingTime() const;

    // ---- [play start and end]: free functions on the singleton
    static void GameStart();
    static void ContinueStart(int32_t special);
    static void ContinueEnd();
    static void GameEnd();
    void SendPlayLog();

    // ---- [card and entry] (one function per sequence's entry or frame)
    void EnterStart();
    void EnterPassEntry();
    void EnterReissue();
    void EnterChrSelect();
    void EnterNameEntry();
    void EnterNgNameEntry();
    void EnterProfileEntry();
    void EnterVer1ConvName();
    void EnterCardChrSelect();
    void EnterMakeCard();
    void EnterMcNameEntry();
    void EnterMcProfileEntry();
    void EnterMcChrSelect();
    void EnterPassChrSelect();
    void EnterPassProfileEntry();
    void EnterPassNameEntry();
    void EnterInformation();
    void FrameInformation();
    void EnterCardSave();
    void FrameCardSave();
    void EnterCommitServ();
    void FrameCommitServ();
    void EnterVer1ConvChar();
    void FrameVer1ConvChar();
    void EnterVer1ConvInfo();
    void FrameVer1ConvInfo();
    void EnterVer1ConvEnd();
    void EnterVer2ConvBirth();
    void FrameVer2ConvBirth();
    void EnterVer2ConvChar();
    void FrameVer2ConvChar();
    void EnterVer2ConvInfo();
    void FrameVer2ConvInfo();
    void EnterVer2ConvEnd();
    void FrameConvEnd();
    // Exits of the sequences whose children run the quiz or the match.
    void ExitSelect();
    void ExitTraining();
    void ExitFourStart();
    void ExitFourGame();
    void ExitDoublesTraining();
    void ExitDoublesVs();
    void ExitGame();
    void FrameEventResultExp();

    // ---- [two-player, final, store-fight and event sequences] (gameseq2p.cpp)
    // The two-player VS record of the current entry (own, rival) and what it sets: the master,
    // the rival seat and its shown type.
    void WriteVsRecord2P(int32_t own, int32_t rival);
    void ApplyVsRecord();
    // The VS table's next entry (it stays on the last of its four entries).
    void AdvanceVsEntry();
    void EnterGame();
    void EnterResult();
    void EnterRematch();
    void FrameRematch();
    void FrameRematchRecover();
    void EnterRematchResult();
    void FrameRematchResult();
    void EnterStoreFight();
    void FrameStoreFight();
    void StepStoreFightWait();
    void EnterStoreFightStart();
    void FrameStoreFightStart();
    void EnterStoreFightInfo();
    void FrameStoreFightInfo();
    void EnterStoreFightResult();
    void FrameStoreFightResult();
    void OpenItemGet();
    void EnterEvent();
    void FrameEvent();
    void StepEventRanking();
    void MergeFloorCounts();
    void EnterEventStart();
    void FrameEventStart();
    void EnterEventExit();
    void FrameEventExit();
    void EnterEventResultExp();
    void EnterEventResult();
    // ---- [result recording] (gamerecord.cpp): the ranking marks of a defeated opponent
    void CountRankMarks(const CPlayerData& rec);

    // ---- [four players and league] (gamefour.cpp)
    void EnterFourStart();
    void FrameFourStart();
    void EnterFourGame();
    void EnterFourExit();
    void FrameFourExit();
    void EnterLeagueStartIntro();
    void FrameLeagueStartIntro();
    void EnterLeagueStart();
    void FrameLeagueStart();
    void EnterLeagueGame();
    void FrameLeagueGame();
    void EnterLeagueExit();
    void FrameLeagueExit();
    void EnterLeagueResult();
    void FrameLeagueResult();
    void EnterMatchIntro(bool four);
    void FrameMatchIntro(int32_t next);
    void SetSeatCharacters();
    void CopyOwnIntoSeat();
    void StoreMatchResult(int32_t placing);
    // The league's VS record of a round (index 0-3) and its use.
    void WriteLeagueVs();
    void ComputeLeaguePlacing();
    void CountBeatenSeats(int32_t lowest, int32_t highest);
    void MLog4PProfile();
    // ---- [doubles] (gamedoubles.cpp)
    void EnterDoublesStart();
    void FrameDoublesStart();
    void EnterDoublesTraining();
    void FrameDoublesTraining();
    void EnterDoublesVs();
    void KeepPairIdWithThePartner();
    void FrameDoublesVs();
    void EnterDoublesResult();
    void FrameDoublesResult();
    void SetDoublesPairNames();
    void DoublesLocalFallback();
    void StartStoreJoin();
    void DoublesPartnerFound(int32_t form);
    void DoublesGoLocal();
    // Steps 15-31 of a confirmation handshake (m_SeqTimer holds the flag): true when it was one.
    bool StepConfirm(const struct ConfirmHandshake& h);
    // The barrier over the party's humans before the doubles match (its mask in m_SeqTimer).
    void SendBarrier();
    void StepBarrier(float dt);
    // ---- [game over and exit] (gameover.cpp)
    void EnterGameOver();
    void FrameGameOver();
    void EnterGameOver2();
    void EnterNoContGameOver();
    void EnterShop4PResult();
    void FrameShop4PResult();
    void EnterPassEnd();
    void FramePassEnd();
    void EnterCloseEnd();
    void FrameCloseEnd();
    void EnterExitGame();

    // The doubles handshake's steps and its partner.
    bool PartnerIsCpu() const;
    // The partner's name as the boxes print it: at most the record's 16 bytes (a peer's record
    // need not end its name), empty without a partner.
    std::string PartnerName() const;
    // Steps 400-498 of DOUBLESSTART: the pair's basic data to the server (true when it was one).
    bool StepDoublesPairCommit();
    void StepDoublesCancel();
    void StepDoublesWait();
    void StepDoublesNoTime();
    void StepDoublesCancelled();
    void StepDoublesClose();
    // Steps 200-299 of DOUBLESSTART: the pair's choice made together (true when it was one).
    bool StepDoublesChoice();

    // The one system dialog of the sequences.
    void OpenDialog(int32_t kind, int32_t number, const char* text = nullptr);
    void CloseDialog();
    // -1 while open (or none), else the answer.
    int32_t DialogAnswer() const;
    bool DialogGone() const { return m_pSysDialog == nullptr; }
    void StartDialogClose();
    void StepDialog();

    // ---- fields, in order
    int32_t m_Sequence = 0;
    int32_t m_NextSequence = 0;
    int32_t m_PrevSequence = 0;
    int32_t m_SeqRequest = 0; // 0 none, 1 requested, 2 left and entry pending
    int32_t m_AfterSaveSequence = 0;
    int32_t m_CloseSave = 0;
    int32_t m_SubStep = 0;
    int32_t m_MatchState = 0;
    int32_t m_SeqTimer = 0;
    int32_t m_SeqWork1 = 0;
    float m_SeqWork2 = 0.0f;  // the handshakes' time accumulator
    float m_SeqFrames = 0.0f; // frames of a wait, by the frame timer's delta
    CNetTimeValue m_TimeBase;
    int32_t m_GameType = GAMETYPE_FOUR; // reset
    int32_t m_CpuBattle = 0;            // reset
    int32_t m_BattleType = 0;           // reset
    int32_t m_EventEntry = 0;           // reset
    int32_t m_PlayKind = 0;
    int32_t m_ResultBusy = 0;
    int32_t m_CardSaveFailed = 0; // the end-of-game card save failed
    int32_t m_ResultScreenWord = 0;
    int32_t m_LocalEventInfo[6] = {};
    int32_t m_MyDataSet = 0;
    CPlayerData m_MyPlayerData;
    CPlayerData m_Seat[4];                                                                              // reset
    int32_t m_MatchCpuNum = 0;                                                                          // reset
    int32_t m_MatchFakeCpuNum = 0;                                                                      // reset
    int32_t m_CpuNum = 0;                                                                               // reset
    int32_t m_JoinWork[3] = {};                                                                         // reset
    VsRecord m_VsTable[4] = {};                                                                         // reset
    int32_t m_MatchWaitTime = 0;                                                                        // reset
    int32_t m_HumanNum = 0;                                                                             // reset
    int32_t m_MyMemberNo = -1;                                                                          // reset
    int32_t m_RivalSeat = -1;                                                                           // reset
    int32_t m_VsRecordSet = 0;                                                                          // reset
    int32_t m_VsNo = 0;                                                                                 // reset
    int32_t m_RoundCount = 0;                                                                           // reset
    int32_t m_VsTableIndex = 0;                                                                         // reset
    int32_t m_GameMaster = 1;                                                                           // reset
    int32_t m_GameLeague = 0;                                                                           // reset
    int32_t m_VsQuizKind[7] = {};                                                                       // reset
    int32_t m_VsQuizParam[7] = {};                                                                      // reset
    int32_t m_VsRivalInfo[4][2];                                                                        // reset -1
    int32_t m_VsRivalType[7] = {};                                                                      // reset
    int32_t m_VsOpponentKind[7] = {};                                                                   // reset
    int32_t m_MemberResult[4];                                                                          // reset -1
    int32_t m_MemberInfoA[4] = {}, m_MemberInfoB[4] = {}, m_MemberInfoC[4] = {}, m_MemberInfoD[4] = {}; // reset
    int32_t m_SeatCounted[4] = {};                                                                      // reset
    // Per member: 1 once the own player won its league bout against that member (battle type 2).
    int32_t m_MemberMark[4] = {}; // reset
    CLeagueTable m_League;
    int32_t m_DrawCountByKind[11] = {}; // reset
    int32_t m_PairResult = 3;           // reset 3
    CServerCommit m_ServerCommit;
    int32_t m_CustomCommitState = 0;
    CCommitCustomData m_CustomCommit;
    int32_t m_ICCardUser = 0;
    int32_t m_SaveRetry = 0;
    int32_t m_CardSaveMode = 4;
    CSysDialog* m_pSysDialog = nullptr;
    CNetWatchTimer m_NetWatch;
    CNetWatchTimer m_MatchWatch;
    int32_t m_CancelRequested = 0;
    int32_t m_PlayLogValue[3] = {20, 20, 20};
    int32_t m_ShopCpuId = 0;
    CEventData m_EventData;
    // The event floor counts' request of the first EVENT entry, and the event value stored with
    // the join.
    CUpdateTaikaiFloorStatus m_EventRankRequest;
    int32_t m_EventValue = 0;
    int32_t m_EventDataReady = 0;
    int32_t m_SpChallengeEntry = 0; // reset
    int32_t m_FourFirstFlag = 0;
    int32_t m_ContinueCount[4] = {};
    int32_t m_GameOverCount[2] = {}; // reset: 0 unless moved since the last reset
    int32_t m_GameOverCopy[2] = {};
    int32_t m_PlayState = 0;       // 0 no play, 1 running, 2 ended for a continue
    int32_t m_SpecialQuizUsed = 0; // reset
    int32_t m_CardCommitPending = 0, m_CardId = 0, m_CardSlotValue = 0;
    int32_t m_NewCardEntry = 0;
    int32_t m_TakeFlag = 0;
    int32_t m_EventStampBonus = 0; // the event play spent ten stamps on its extra stage
    int32_t m_AssetRef[2] = {};
    char m_AssetName[2][128] = {};
    int32_t m_PlayLogPending = 0; // reset
    uint8_t m_ConvFadeState = 0;
    int32_t m_ServerLoadError = 0;
    int32_t m_ZenkokuEntry = 1;
    int32_t m_EventEntryOk = 1;
    // The card-conversion sequences' commits.
    CCommitBasicData m_ConvBasic;
    CCommitItemDiffData m_ConvItemDiff;
    CCommitTitleDiffData m_ConvTitleDiff;
    CUpdatePairBasicData m_PairUpdate; // the doubles pair's basic data (DOUBLESSTART)
    CCommitPairBasicData m_PairCommit;
    CPutOperationData m_ConvOperation;
    int32_t m_KeepCharacter = 0, m_EventResultValue = 0;
    int32_t m_PairFixed = 0;         // reset
    int32_t m_DoublesTurn = 0;       // reset
    uint64_t m_PartySeed = 0;        // reset
    int32_t m_HiddenCount[2] = {};   // reset
    int32_t m_HiddenCommand[2] = {}; // reset
    // 1 once leaving SELECT started the VS detail log of a valid player.
    int32_t m_DetailLogOn = 0;
    // Whether the entries are written to the error log ("[CGame::Init] %s").
    int32_t m_LogSequences = 1;
};

extern CGame* g_pGame;
// The version block of the last join sent (the debug overlay shows it).
extern uint8_t g_LastJoinVersion[32];
// The join's rank bucket of a rank byte: tens up to 39, 40 gives 4, above 40 gives 5.
int32_t Game_JoinRankBucket(int32_t rank);
// A record's doubles score over five games (5-20 for a card's League; 4 a game for a fourth place or
// none, down to 1 for a first): its last five placings once it has played five doubles games;
// before that 20 - level points dealt round robin over the five, the first games played replaced
// by their placings' points. The match league and the doubles join read it.
int32_t Game_DoublesScore(const CPlayerData& record, int32_t level);

// The mode code of the chosen mode: record 81 of the play log and the detail log's match kind.
int32_t Game_ModeCode(const CGame& game);
// The player record's words the game flow reads by their meaning.
int32_t Game_RecordValidWord(const CPlayerData& record);
int32_t Game_RecordTeamId(const CPlayerData& record);
int32_t Game_RecordStoreId(const CPlayerData& record);
int32_t Game_RecordCabinetNo(const CPlayerData& record);
// The member number and the seat order the party's member table gives a record.
int32_t Game_RecordMemberNo(const CPlayerData& record);
int32_t Game_RecordSeatOrder(const CPlayerData& record);
// The 16-bit matching time (carried in the profile) and the copy of the battle type.
int32_t Game_RecordMatchingTime(const CPlayerData& record);
void Game_SetRecordMatchingTime(CPlayerData& record, int32_t seconds);
void Game_SetRecordBattleType(CPlayerData& record, int32_t type);
int32_t Game_RecordExcluded(const CPlayerData& record);
int32_t Game_RecordFourByte(const CPlayerData& record);
// The play-mode word, the two result words and the summary word the end-of-play summary reads.
int32_t Game_RecordPlayMode(const CPlayerData& record);
int32_t Game_RecordResultWord(const CPlayerData& record, int32_t i);
int32_t Game_RecordSummaryWord(const CPlayerData& record);
// The bookkeeping flag: the play is counted by the hour.
int32_t Game_RecordBookFlag(const CPlayerData& record);
