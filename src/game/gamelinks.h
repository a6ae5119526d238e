// gamelinks.h -- what the game flow asks of the floors beside and above it: the screens, the quiz
// screen and the managers of the game mode
//
// wz_game links neither the screens nor the quiz modes; the program fills this table at start-up
// (program/registry.cpp). Until then, and after Game_ResetLinks, every entry does nothing and
// answers the neutral value its owner answers without its object (a done flag 1, a state -1, a
// count 0). The services' own table (App_Links) already carries the general bar, the local-event
// control, the attract start type and the quiz screen's clear; the game calls those through it.
#pragma once

#include <cstdint>

class CPlayerData;
class PnTask;
struct GameMgrScoreState;
struct RoundBoardRecord;

struct GameLinks {
    // ---- in-game displays: the mode TV monitor, the answer tables, touch reactions
    void (*ModeTV_Create)(PnTask* parent) = [](PnTask*) {};
    void (*ModeTV_SetMode)(int32_t mode) = [](int32_t) {};
    int32_t (*ModeTV_GetMode)() = [] { return int32_t(-1); };
    int32_t (*ModeTV_IsIdle)() = [] { return int32_t(1); };
    void (*ModeTV_Delete)() = [] {};
    void (*TableDspMgr_Create)(PnTask* parent) = [](PnTask*) {}; // TableDspMgr(parent)
    void (*TableDspMgr_Delete)() = [] {};                        // delete_TableDspMgr
    void (*TouchAct_ReloadTable)(int32_t always) = [](int32_t) {};

    // ---- game-flow screens: skip bar, guide
    void (*SkipBar_Create)(PnTask* parent) = [](PnTask*) {}; // CSkipBar(parent)
    void (*SkipBar_Delete)() = [] {};
    void (*GuideMgr_Create)(PnTask* parent) = [](PnTask*) {};
    void (*GuideMgr_Delete)() = [] {};

    // ---- card mode and entry screens
    void (*CardMode_Create)(PnTask* parent) = [](PnTask*) {};
    void (*Passentry_Create)(PnTask* parent) = [](PnTask*) {}; // CV2Passentry
    void (*Reissue_Create)(PnTask* parent) = [](PnTask*) {};   // CV2Reissue
    // Mode 0 name, 1 refused name, 2 profile, 3 older-card name, 4 birthday.
    void (*NameEntry_Create)(PnTask* parent, int32_t mode) = [](PnTask*, int32_t) {};
    void (*MakeICCard_Create)(PnTask* parent) = [](PnTask*) {};
    // Version 1 or 2 of the transfer-finished message.
    void (*ConvEndMessage_Create)(PnTask* parent, int32_t version) = [](PnTask*, int32_t) {};
    int32_t (*ConvEndMessage_IsDone)() = [] { return int32_t(1); };
    void (*ConvEndMessage_Delete)() = [] {};
    void (*EntrySelect_ResetWord)(int32_t value) = [](int32_t) {};

    // ---- versus, league and round results; game over; doubles screens
    void (*League_Delete)() = [] {};
    void (*MatchIntro_Delete)() = [] {};
    void (*DoublesVs_Delete)() = [] {};
    void (*DoublesVs_Create)(PnTask* parent) = [](PnTask*) {};
    int32_t (*DoublesVs_IsDone)() = [] { return int32_t(1); };
    void (*DoublesMatching_Delete)() = [] {};
    // The pair matching screen: made, there, its mode word, whether matching time is left, its
    // answer to the partner confirmation (0 none, 1 accept, 2 decline), and what it is told.
    void (*DoublesMatching_Create)(PnTask* parent) = [](PnTask*) {};
    int32_t (*DoublesMatching_Exists)() = [] { return int32_t(1); };
    int32_t (*DoublesMatching_GetMode)() = [] { return int32_t(1); };
    int32_t (*DoublesMatching_HasMatchingTime)() = [] { return int32_t(1); };
    int32_t (*DoublesMatching_GetAnswer)() = [] { return int32_t(1); };
    void (*DoublesMatching_ShowPartner)(int32_t form) = [](int32_t) {};
    void (*DoublesMatching_HideConfirm)() = [] {};
    void (*DoublesMatching_SetResult)(int32_t accepted) = [](int32_t) {};
    void (*DoublesMatching_Resume)() = [] {};
    void (*DoublesMatching_Close)() = [] {};
    void (*DoublesMatching_Finish)() = [] {};
    void (*DoublesMatching_StartPairClass)() = [] {};
    // The pair's choice made together: the own cursor (1 when it moved since the last look), the
    // partner's cursor shown, the own choice made and its value ((flag bit x 256) + value), the
    // partner's choice applied, the own decision (0 none, 1 agree, 2 choose again), the screen's
    // decision taken, the choice restarted, the screen's end.
    int32_t (*DoublesMatching_GetCursor)(int32_t* cursor) = [](int32_t*) { return int32_t(0); };
    void (*DoublesMatching_SetPartnerCursor)(int32_t cursor) = [](int32_t) {};
    int32_t (*DoublesMatching_IsChoiceMade)() = [] { return int32_t(1); };
    int32_t (*DoublesMatching_GetChoice)() = [] { return int32_t(0); };
    void (*DoublesMatching_ApplyPartnerChoice)(int32_t choice) = [](int32_t) {};
    int32_t (*DoublesMatching_GetDecision)() = [] { return int32_t(1); };
    void (*DoublesMatching_Decide)() = [] {};
    void (*DoublesMatching_RestartChoice)() = [] {};
    int32_t (*DoublesMatching_IsEnd)() = [] { return int32_t(1); };

    // ---- characters and costumes
    // Mode 0-5.
    void (*ChrSelect_Create)(PnTask* parent, int32_t mode) = [](PnTask*, int32_t) {};
    // The seat's 28-byte card character data.
    void (*ChrMgr_SetCustomData)(int32_t seat, const void* data) = [](int32_t, const void*) {};
    void (*ChrMgr_ClearAll)() = [] {};
    void (*ChrMgr_Create)(PnTask* parent) = [](PnTask*) {};
    void (*ChrMgr_Pause)() = [] {};
    void (*ChrMgr_Resume)() = [] {};
    void (*ChrEffect_Create)(PnTask* parent) = [](PnTask*) {};
    void (*ChrEffect_Delete)() = [] {};
    // Negative ids stop the seat's effects.
    void (*ChrEffect_Play)(int32_t seat, int32_t id) = [](int32_t, int32_t) {};
    void (*ChrTrunkMgr_Create)(PnTask* parent, int32_t form) = [](PnTask*, int32_t) {}; // CChrTrunkMgr
    void (*ChrTrunkMgr_Delete)() = [] {};                                               // delete_ChrTrunkMgr
    void (*ChrTrunk_Pause)() = [] {};
    void (*ChrTrunk_Resume)() = [] {};
    void (*CostumeData_Init)() = [] {};
    void (*ChrTexture_RequestRefresh)() = [] {};

    // ---- items, titles and profile
    void (*NickNameMgr_Create)(PnTask* parent) = [](PnTask*) {}; // NickNameMgr(parent)
    void (*NickNameMgr_Delete)() = [] {};
    void (*NickNameMgr_ResetPlay)() = [] {};
    void (*NickNameMgr_RefreshNowTitle)(CPlayerData* record) = [](CPlayerData*) {};
    void (*NickNameMgr_CheckTitles)(CPlayerData* record) = [](CPlayerData*) {};
    // The title-grant check after a VS: flag 0 the own record, 1 the rival's.
    void (*NickNameMgr_CheckTitleGrant)(CPlayerData* record, int32_t flag) = [](CPlayerData*, int32_t) {};
    // The record's newly won titles: 0 still checking, 1 some, 2 none.
    int32_t (*NickNameMgr_CheckNewTitles)(CPlayerData* record) = [](CPlayerData*) { return int32_t(2); };
    void (*NickNameGet_CreateNew)(PnTask* parent) = [](PnTask*) {};
    int32_t (*NickNameGet_IsEnd)() = [] { return int32_t(1); };
    void (*NickNameGet_Delete)() = [] {};
    void (*NamePlateTask_Create)(PnTask* parent) = [](PnTask*) {};
    void (*NamePlateTask_Delete)() = [] {};
    // The own record onto the name plates and the title display.
    void (*NamePlate_ApplyOwn)(CPlayerData* record) = [](CPlayerData*) {};
    void (*ItemMgr_Create)(PnTask* parent) = [](PnTask*) {}; // new_ItemMgr
    void (*ItemMgr_Delete)() = [] {};                        // delete_ItemMgr
    void (*LotteryParam_Reset)() = [] {};

    // ---- title match, pro ranking and training
    void (*Training_Delete)() = [] {};
    void (*ProRankingStatus_Create)(PnTask* parent) = [](PnTask*) {}; // CProRankingStatus
    void (*ProRankingStatus_Reset)() = [] {};

    // ---- notices and store fights
    void (*Information_Create)(PnTask* parent) = [](PnTask*) {};
    void (*LimitedSpMatch_Create)(PnTask* parent) = [](PnTask*) {};
    void (*LimitedSpMatch_Delete)() = [] {};
    void (*LimitedSpMatch_ResetPlay)() = [] {};
    // The current limited special match (its first word the match number), null none.
    const int32_t* (*LimitedSpMatch_GetCurrent)() = []() -> const int32_t* { return nullptr; };
    void (*ChallengeEvent_SelectToday)() = [] {};
    // List 0 four-player, 1 store two-player.
    int32_t (*LocalEventCtrl_IsEventSet)(int32_t list) = [](int32_t) { return int32_t(0); };
    int32_t (*StoreFight_GetFigure)(int32_t n) = [](int32_t) { return int32_t(0); };
    // The national event's battle-type setting and quiz kinds, the in-store event's quiz kinds.
    int32_t (*LocalEventCtrl_GetBattleType)() = [] { return int32_t(0); };
    int32_t (*LocalEventCtrl_GetQuizKind)(int32_t i) = [](int32_t) { return int32_t(0); };
    int32_t (*LocalEventCtrl_GetStoreQuizKind)(int32_t i) = [](int32_t) { return int32_t(0); };
    // The special challenge: open, and its weight of a kind (0-13: kinds 16-29) for a VS and league.
    int32_t (*SpChallenge_IsOpen)() = [] { return int32_t(0); };
    int32_t (*SpChallenge_GetKindWeight)(int32_t vs, int32_t league, int32_t kind) = [](int32_t, int32_t, int32_t) {
        return int32_t(0);
    };

    // ---- events: the 13 quiz-kind weights of an event area, null without event data
    const int32_t* (*EventData_GetAreaWeights)(int32_t area) = [](int32_t) -> const int32_t* { return nullptr; };

    // ---- mode select, the in-store four-player screen, the training, characters
    void (*ModeSelect_Create)(PnTask* parent) = [](PnTask*) {};
    void (*StoreFight4P_Create)(PnTask* parent) = [](PnTask*) {};
    int32_t (*StoreFight4P_IsReady)() = [] { return int32_t(1); };
    void (*StoreFight4P_SetHumans)(int32_t others) = [](int32_t) {};
    void (*StoreFight4P_RequestEnd)() = [] {};
    void (*StoreFight4P_RequestEndFull)() = [] {};
    int32_t (*StoreFight4P_IsEnd)() = [] { return int32_t(1); };
    void (*StoreFight4P_Delete)() = [] {};
    int32_t (*Training_Create)(PnTask* parent, int32_t form) = [](PnTask*, int32_t) { return int32_t(0); };
    void (*Training_RequestEnd)() = [] {};
    void (*Training_StartTimer)() = [] {};
    int32_t (*Training_IsReady)() = [] { return int32_t(1); };
    int32_t (*Training_IsEnd)() = [] { return int32_t(1); };
    void (*ChrMgr_SetMotion)(int32_t seat, int32_t motion) = [](int32_t, int32_t) {};
    void (*ChrMgr_SetCharacter)(int32_t seat) = [](int32_t) {};
    // The local-event controller's six values (event number, store event number, four settings).
    void (*LocalEventCtrl_GetInfo)(int32_t out[6]) = [](int32_t out[6]) {
        for (int32_t i = 0; i < 6; ++i) {
            out[i] = 0;
        }
    };
    // The seven event-entry conditions the events know of (staging, data, id, the player's record,
    // open, -, the player's own check); the game fills the ones it holds.
    void (*EventEntry_Conditions)(CPlayerData* record, int32_t out[7]) = [](CPlayerData*, int32_t out[7]) {
        for (int32_t i = 0; i < 7; ++i) {
            out[i] = 0;
        }
    };
    // The special challenge's CPU count of a match (entry flag, CPU seats).
    void (*SpChallenge_SetCpuCount)(int32_t entry, int32_t cpus) = [](int32_t, int32_t) {};

    // ---- matching screens: the matching time the in-store four-player and the doubles pair
    // matching screens measured (seconds)
    float (*StoreFight4P_GetMatchingTime)() = [] { return 0.0f; };
    float (*DoublesMatching_GetMatchingTime)() = [] { return 0.0f; };

    // ---- version texts of the version line: titles, costumes; the event parameters' first word
    // and current entry (0 without)
    const char* (*NickNameMgr_GetVersionText)() = []() -> const char* { return nullptr; };
    const char* (*Costume_GetVersionText)() = []() -> const char* { return nullptr; };
    int32_t (*EventParam_GetFirstWord)() = [] { return int32_t(0); };
    int32_t (*EventParam_GetCurrentEntry)() = [] { return int32_t(0); };

    // ---- the quiz manager's game half
    int32_t (*QuizMgr_Event)(int32_t type, int32_t value, int32_t third,
                             int32_t fourth) = [](int32_t, int32_t, int32_t, int32_t) { return int32_t(-1); };

    // ---- the four-player match: the quiz screen (besides the one-against-one match's entries)
    int32_t (*ScrDspMgr_IsMemberDisplayShown)() = [] { return int32_t(1); };
    void (*QuizWindow_SetPriority)(int32_t priority) = [](int32_t) {};
    void (*PreQuizTurnChange_Delete)() = [] {};
    // The six genre-ball positions (x, y, z, w) of the next display request 30.
    void (*ScrDispQueue_SetBallPos)(void* queue, const float pos[6][4]) = [](void*, const float (*)[4]) {};
    // The per-player quiz effects of the survival battle, and the doubles final-round screen:
    // its commands, its state (0, 2 and 15 idle; 0 and 1 while it starts) and two motion values.
    void (*QuizEffectMgr_Create)(PnTask* parent) = [](PnTask*) {};
    void (*QuizEffectMgr_Delete)() = [] {};
    void (*PairFinalRound_Delete)() = [] {};
    int32_t (*PairFinalRound_GetState)() = [] { return int32_t(2); };
    float (*PairFinalRound_GetMotion)(int32_t i) = [](int32_t) { return 0.0f; };
    void (*Doubles_SetupDisplay)(PnTask* parent) = [](PnTask*) {};

    // ---- the four-player match: the answer tables (by seat: display position), character touches,
    // name plates (by member)
    void (*TableDspMgr_SetRoundPoint)(int32_t seat, int32_t value) = [](int32_t, int32_t) {};
    void (*TableDspMgr_AddRoundPoint)(int32_t seat, int32_t value, int32_t diff,
                                      int32_t effect) = [](int32_t, int32_t, int32_t, int32_t) {};
    void (*TableDspMgr_SetPoint)(int32_t seat, int32_t value) = [](int32_t, int32_t) {};
    void (*TableDspMgr_SetLife)(int32_t seat, int32_t value) = [](int32_t, int32_t) {};
    void (*TableDspMgr_SetPairScore)(int32_t seat, int32_t value) = [](int32_t, int32_t) {};
    void (*TableDspMgr_RoundChange)() = [] {};
    void (*CharaTouch_Create)(PnTask* parent) = [](PnTask*) {};
    void (*CharaTouch_SetEnable)(int32_t flag) = [](int32_t) {};
    void (*CharaTouch_Delete)() = [] {};
    // 0 reset, 1 rebuild, 2 reset the state, 3 open the effect parts, 4 close them.
    void (*NamePlate_Command)(int32_t member, int32_t command) = [](int32_t, int32_t) {};
    void (*NamePlate_ShowPointEffect)(int32_t member, int32_t diff, int32_t effect) = [](int32_t, int32_t, int32_t) {};
    void (*NamePlate_SetScore)(int32_t member, int32_t score) = [](int32_t, int32_t) {};
    // The first 16-bit word of the title manager's current record (0 without the manager).
    int32_t (*NickNameMgr_GetCurrentWord)() = [] { return int32_t(0); };

    // ---- the four-player match: the genre select (CGenreSelect, a child of the manager)
    void (*GenreSelect4P_Create)(PnTask* parent) = [](PnTask*) {};
    int32_t (*GenreSelect4P_Exists)() = [] { return int32_t(0); };
    // 1 once every ball landed; a member's pick 0-8; ball i's landing point (0-3 the members',
    // 4 the own pair's, 5 the other pair's).
    int32_t (*GenreSelect4P_IsDone)() = [] { return int32_t(1); };
    int32_t (*GenreSelect4P_GetPick)(int32_t member) = [](int32_t) { return int32_t(0); };
    void (*GenreSelect4P_GetBallPos)(int32_t i, float* x, float* y) = [](int32_t, float* x, float* y) {
        *x = 0.0f;
        *y = 0.0f;
    };
    void (*GenreSelect4P_Delete)() = [] {};
    void (*SkipBar_Close)() = [] {};
    void (*MapStamp_TakeSnapshot)() = [] {};

    // ---- the four-player match: title match, the information break, round and match results
    void (*TitleMatch_Create)(PnTask* parent) = [](PnTask*) {};
    int32_t (*TitleMatch_IsEnd)() = [] { return int32_t(1); };
    void (*TitleMatch_RequestClose)() = [] {};
    int32_t (*TitleMatch_IsPastClosing)() = [] { return int32_t(1); };
    void (*TitleMatch_Close)() = [] {};
    int32_t (*InformationBreak_Exists)() = [] { return int32_t(0); };
    void (*InformationBreak_Create)(PnTask* parent, int32_t arg) = [](PnTask*, int32_t) {};
    void (*InformationBreak_Finish)() = [] {};
    void (*InformationBreak_Kill)() = [] {};
    void (*RoundResult_Create)(PnTask* parent) = [](PnTask*) {};
    int32_t (*RoundResult_IsClosed)() = [] { return int32_t(1); };
    void (*RoundResult_Close)() = [] {};
    void (*RoundResult_CloseDisplays)() = [] {};
    void (*VsResult_Create)(PnTask* parent) = [](PnTask*) {};
    int32_t (*VsResult_IsDone)() = [] { return int32_t(1); };
    void (*VsResult_End)() = [] {};
    void (*ChrMgr_SetMatchFlag)() = [] {};
    void (*ChrMotion_Create)(PnTask* parent) = [](PnTask*) {};
    void (*ChrMotion_Delete)() = [] {};

    // ---- four players and league: the match intro, the league screen, the shown seats' costumes
    void (*MatchIntro_Create)(PnTask* parent) = [](PnTask*) {};
    int32_t (*MatchIntro_IsDone)() = [] { return int32_t(1); };
    void (*League_Create)(PnTask* parent, int32_t form) = [](PnTask*, int32_t) {};
    int32_t (*League_IsEnd)() = [] { return int32_t(1); };
    void (*Costume_PrepareSeats)() = [] {};

    // ---- the match league: the local events' leagues (0 when none is selected), the limited
    // special match's switch, settings block (null none) and whether it is open for the player
    int32_t (*LocalEventCtrl_GetFourLeague)() = [] { return int32_t(0); };
    int32_t (*LocalEventCtrl_GetStoreLeague)() = [] { return int32_t(0); };
    int32_t (*LimitedSpMatch_IsEnabled)() = [] { return int32_t(0); };
    const int32_t* (*LimitedSpMatch_GetSetting)() = []() -> const int32_t* { return nullptr; };
    int32_t (*LimitedSpMatch_IsOpen)() = [] { return int32_t(0); };

    // ---- game over, continue and the in-store result
    // The continue screen (event flag, time) and its result: 1 end, 3 continue, else waiting.
    void (*Continue_Create)(PnTask* parent, int32_t eventFlag, float time) = [](PnTask*, int32_t, float) {};
    int32_t (*Continue_GetResult)() = [] { return int32_t(1); };
    void (*Continue_Delete)() = [] {};
    void (*GameOver_Create)(PnTask* parent) = [](PnTask*) {};
    void (*NickNameGet_CreateForShop)(PnTask* parent) = [](PnTask*) {};
    void (*NickNameGet_RequestEnd)() = [] {};
    void (*ChrTrunkMgr_Start)(int32_t n) = [](int32_t) {};

    // ---- the common quiz screen
    void (*ScrDspMgr_Create)(PnTask* parent) = [](PnTask*) {};
    void (*ScrDspMgr_Delete)() = [] {};
    void (*ScrDspMgr_Pause)() = [] {};
    void (*ScrDspMgr_Resume)() = [] {};

    // ---- the one-against-one match: the common quiz screen's slots
    int32_t (*ScrDspMgr_Request)(int32_t, int32_t, const int32_t*) = [](int32_t, int32_t, const int32_t*) {
        return int32_t(0);
    };
    int32_t (*ScrDspMgr_GetSlotState)(int32_t) = [](int32_t) { return int32_t(0); };

    // ---- the one-against-one match: the match manager's display-request queue
    // A request queue the match manager owns (null without the quiz screen).
    void* (*ScrDispQueue_New)() = []() -> void* { return nullptr; };
    void (*ScrDispQueue_Delete)(void*) = [](void*) {};
    void (*ScrDispQueue_Push)(void*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) =
        [](void*, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, int32_t) {};
    void (*ScrDispQueue_Update)(void*) = [](void*) {};
    // No request runs and none is queued.
    int32_t (*ScrDispQueue_IsIdle)(const void*) = [](const void*) { return int32_t(1); };
    // The round board of the next display request 28.
    void (*ScrDispQueue_SetBoard)(void*, const RoundBoardRecord*) = [](void*, const RoundBoardRecord*) {};

    // ---- the four-player match: the doubles final round's screen layer (doubles games only; the
    // manager kills it when it ends)
    PnTask* (*PairFinalRound_Create)(PnTask* parent) = [](PnTask*) -> PnTask* { return nullptr; };
    // The panel, turn, gauge and point-up commands: 1 taken, 0 refused (or without the screen).
    int32_t (*PairFinalRound_Command)(int32_t type, int32_t value) = [](int32_t, int32_t) { return int32_t(0); };

    // ---- the one-against-one match: the quiz manager's game half
    int32_t (*QuizMgr_GetParam)(int32_t, int32_t) = [](int32_t, int32_t) { return int32_t(-1); };
    int32_t (*QuizMgr_QuizGetReady)(int32_t, int32_t, int32_t, int32_t,
                                    int32_t) = [](int32_t, int32_t, int32_t, int32_t, int32_t) { return int32_t(0); };
    // Prepares the quiz type (its sub object).
    int32_t (*QuizMgr_CreateSubObject)(int32_t) = [](int32_t) { return int32_t(0); };
    void (*QuizMgr_ReqCharaReaction)(int32_t, int32_t, int32_t, int32_t) = [](int32_t, int32_t, int32_t, int32_t) {};

    // ---- the one-against-one match: the answer tables
    void (*TableDspMgr_NewTables)(int32_t, int32_t) = [](int32_t, int32_t) {};
    void (*TableDspMgr_DeleteTables)() = []() {};
    int32_t (*TableDspMgr_IsReady)() = []() { return int32_t(1); };
    void (*TableDspMgr_SetScore)(int32_t, int32_t) = [](int32_t, int32_t) {};

    // ---- the one-against-one match: the tutorial, waiting and genre windows
    // The tutorial of a quiz type.
    void (*Tutorial_Open)(PnTask*, int32_t) = [](PnTask*, int32_t) {};
    // The waiting window (CV2Waiting).
    void (*Waiting_Open)(PnTask*, int32_t, int32_t, int32_t) = [](PnTask*, int32_t, int32_t, int32_t) {};
    int32_t (*Tutorial_IsRunning)() = []() { return int32_t(0); };
    int32_t (*Tutorial_IsReady)() = []() { return int32_t(1); };
    int32_t (*Tutorial_IsFinished)() = []() { return int32_t(1); };
    void (*Tutorial_RequestEnd)() = []() {};
    void (*Tutorial_Release)() = []() {};
    void (*GenreSelect_Create)(PnTask*) = [](PnTask*) {};
    void (*GenreSelect_Release)() = []() {};
    // Side 0/1: the chosen genre, -1 none yet.
    int32_t (*GenreSelect_GetChoice)(int32_t) = [](int32_t) { return int32_t(-1); };
    int32_t (*GenreSelect_IsDone)() = []() { return int32_t(1); };

    // ---- the one-against-one match: versus intros, results, the play-off screen, the score count-up, the result pages
    void (*VsMgr_Create)(PnTask*) = [](PnTask*) {};
    int32_t (*VsMgr_IsReady)() = []() { return int32_t(1); };
    int32_t (*VsMgr_Start)() = []() { return int32_t(1); };
    void (*VsMgr_Release)() = []() {};
    int32_t (*VsMgr_GetSpecialMatch)() = []() { return int32_t(0); };
    void (*VsChampionship_Create)(PnTask*) = [](PnTask*) {};
    int32_t (*VsChampionship_IsReady)() = []() { return int32_t(1); };
    void (*VsChampionship_Release)() = []() {};
    void (*VsResult2P_Create)(PnTask*) = [](PnTask*) {};
    int32_t (*VsResult_IsGone)() = []() { return int32_t(1); };
    void (*VsEventResult_Create)(PnTask*) = [](PnTask*) {};
    int32_t (*VsEventResult_IsGone)() = []() { return int32_t(1); };
    void (*PlayOffSelect_Create)(PnTask*, int32_t, int32_t, int32_t) = [](PnTask*, int32_t, int32_t, int32_t) {};
    int32_t (*PlayOffSelect_IsDone)() = []() { return int32_t(1); };
    void (*PlayOffSelect_Delete)() = []() {};
    // The count-up of the quiz's gains (its states in the record's state word; 0 idle).
    void (*ScoreAdd_Start)(GameMgrScoreState*, int32_t, int32_t) = [](GameMgrScoreState*, int32_t, int32_t) {};
    void (*ScoreAdd_Update)(GameMgrScoreState*) = [](GameMgrScoreState*) {};
    void (*ScoreAdd_SetReach)(GameMgrScoreState*, int32_t, int32_t) = [](GameMgrScoreState*, int32_t, int32_t) {};
    void (*GameResult_Create)(PnTask*, int32_t) = [](PnTask*, int32_t) {};
    int32_t (*GameResult_IsDone)() = [] { return int32_t(1); };
    void (*GameResult_Delete)() = [] {};
    void (*GameResultCom_Create)(PnTask*) = [](PnTask*) {};

    // ---- the one-against-one match: the seats
    void (*ChrMgr_ResetMotion)(int32_t) = [](int32_t) {};
    int32_t (*ChrMgr_IsReady)(int32_t) = [](int32_t) { return int32_t(1); };
    // The seats' lighting (4 the two plates, 6 all seats).
    void (*SeatLight_Set)(int32_t) = [](int32_t) {};

    // ---- the one-against-one match: titles, items and name plates
    void (*TitleMgr_LogProgress)(int32_t) = [](int32_t) {};
    void (*NickNameMgr_CheckDefeatTitles)(CPlayerData*, CPlayerData*) = [](CPlayerData*, CPlayerData*) {};
    void (*ItemGet_Create)(PnTask*, int32_t) = [](PnTask*, int32_t) {};
    int32_t (*ItemGet_HasItem)() = []() { return int32_t(0); };
    void (*ItemGet_RequestEnd)() = []() {};
    int32_t (*ItemGet_IsEnded)() = []() { return int32_t(1); };
    void (*ItemGet_Delete)() = []() {};
    void (*NamePlateTask_Release)() = []() {};

    // ---- the one-against-one match: the event data, floors and stages
    // The nine genre weights of an area, null without event data.
    const int32_t* (*EventData_GetGenreWeights)(int32_t) = [](int32_t) -> const int32_t* { return nullptr; };
    // The current stage's genre (255: drawn by weight).
    int32_t (*EventData_GetStageGenre)() = []() { return int32_t(0); };
    int32_t (*EventData_GetQuizCount)(int32_t) = [](int32_t) { return int32_t(0); };
    int32_t (*EventData_GetEventNo)() = []() { return int32_t(-1); };
    int32_t (*EventData_GetLevelValue)(int32_t) = [](int32_t) { return int32_t(0); };
    const int32_t* (*EventData_GetLevelWeights)(int32_t, int32_t, int32_t) =
        [](int32_t, int32_t, int32_t) -> const int32_t* { return nullptr; };
    // Ten weights.
    const int32_t* (*EventData_GetSpCategoryWeights)() = []() -> const int32_t* { return nullptr; };
    int32_t (*EventData_GetTargetScore)(int32_t) = [](int32_t) { return int32_t(0); };
    // Stage 0/1, -1 the current one.
    int32_t (*EventData_GetStageResult)(int32_t) = [](int32_t) { return int32_t(0); };
    int32_t (*EventData_GetStageFlags)() = []() { return int32_t(0); };
    int32_t (*EventData_GetStageNo)() = []() { return int32_t(0); };
    void (*EventData_SetStageOutcome)(int32_t) = [](int32_t) {};
    void (*EventData_AskStageResults)() = []() {};
    void (*EventData_MergeFloorRanking)(const uint8_t*, int32_t) = [](const uint8_t*, int32_t) {};
    void (*EventFloor_Create)(PnTask*) = [](PnTask*) {};
    int32_t (*EventFloor_IsReady)() = []() { return int32_t(1); };
    int32_t (*EventFloor_IsDone)() = []() { return int32_t(1); };
    void (*EventFloor_SetRivalKind)(int32_t) = [](int32_t) {};
    void (*EventFloor_SetReturn)(int32_t) = [](int32_t) {};
    void (*EventStage_Create)(PnTask*, float) = [](PnTask*, float) {};
    void (*EventStage_Start)() = []() {};
    void (*EventStage_Release)() = []() {};
    void (*EventResultV2_Create)(PnTask*, int32_t) = [](PnTask*, int32_t) {};

    // ---- the one-against-one match: the store fight
    void (*StoreFightMenu_Create)(PnTask*) = [](PnTask*) {};
    int32_t (*StoreFightMenu_IsReady)() = []() { return int32_t(1); };
    void (*StoreFightMenu_SelectPage)(int32_t) = [](int32_t) {};
    int32_t (*StoreFightMenu_IsPageDone)(int32_t) = [](int32_t) { return int32_t(1); };
    int32_t (*StoreFightMenu_GetHandicap)(int32_t, int32_t) = [](int32_t, int32_t) { return int32_t(0); };
    int32_t (*StoreFightMenu_GetRivalHandicap)(int32_t, int32_t) = [](int32_t, int32_t) { return int32_t(0); };
    int32_t (*StoreFightMenu_HasSpecialRule)(int32_t) = [](int32_t) { return int32_t(0); };
    void (*StoreFightMenu_ShowSpecialRule)(int32_t) = [](int32_t) {};
    void (*StoreFightMenu_ShowFinalResult)(int32_t, int32_t, int32_t) = [](int32_t, int32_t, int32_t) {};
    void (*StoreFightMenu_LogVsStart)() = []() {};
    void (*StoreFightMenu_ShowRecord)(int32_t, const CPlayerData*) = [](int32_t, const CPlayerData*) {};
    void (*StoreFightMenu_Command)(int32_t) = [](int32_t) {};
    void (*StoreFightMenu_ClearSide)(int32_t) = [](int32_t) {};
    void (*StoreFightMenu_SetStarted)(int32_t) = [](int32_t) {};
    int32_t (*StoreFightMenu_IsStarted)() = []() { return int32_t(0); };
    // The selected store match, below 0 none.
    int32_t (*StoreFightMenu_GetSelection)() = []() { return int32_t(-1); };
    void (*StoreFightMenu_SetRecords)(const CPlayerData*, const CPlayerData*) = [](const CPlayerData*,
                                                                                   const CPlayerData*) {};
    void (*StoreFightMenu_ApplyResult)() = []() {};
    int32_t (*StoreFightMenu_GetPedestalState)() = []() { return int32_t(1); };
    void (*StoreFightMenu_TimeOut)() = []() {};
    void (*StoreFightScene_Create)(PnTask*) = [](PnTask*) {};
    int32_t (*StoreFightScene_IsReady)() = []() { return int32_t(1); };
    void (*StoreFightScene_ShowConfirm)() = []() {};
    void (*StoreFightScene_ShowWait)() = []() {};
    int32_t (*StoreFightScene_IsWaiting)() = []() { return int32_t(1); };
    // The player's answer to the match: 0 none yet, 1 accepted, 2 declined.
    int32_t (*StoreFightScene_GetAnswer)() = []() { return int32_t(0); };
    int32_t (*StoreFightScene_HasMatchingTime)() = []() { return int32_t(1); };
    int32_t (*StoreFightScene_GetMatchingTime)() = []() { return int32_t(0); };
    void (*StoreFightScene_SetAccepted)(int32_t) = [](int32_t) {};
    void (*StoreFightScene_Restart)() = []() {};
    void (*StoreFightScene_Delete)() = []() {};
    void (*StoreFightResult_Create)(PnTask*) = [](PnTask*) {};
    int32_t (*StoreFightResult_IsGone)() = []() { return int32_t(1); };
};

GameLinks& Game_Links();
// Every entry back to its neutral value (tests; the program's shut-down).
void Game_ResetLinks();
