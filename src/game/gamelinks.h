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
    void (*Training_Create)(PnTask* parent) = [](PnTask*) {};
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

    // ---- the common quiz screen
    void (*ScrDspMgr_Create)(PnTask* parent) = [](PnTask*) {};
    void (*ScrDspMgr_Delete)() = [] {};
    void (*ScrDspMgr_Pause)() = [] {};
    void (*ScrDspMgr_Resume)() = [] {};
};

GameLinks& Game_Links();
// Every entry back to its neutral value (tests; the program's shut-down).
void Game_ResetLinks();
