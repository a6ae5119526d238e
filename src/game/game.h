// game.h -- the game flow's sequences and accessors as the rest of the game reaches them
#pragma once

#include <cstdint>

#include "app/links.h" // GameSequence: the sequence numbers the services look at

class CPlayerData;
class CPlayerProfile;
struct PartyMemberTable;

// Game types.
enum GameTypeNo : int32_t {
    GAMETYPE_LEAGUE = 0,
    GAMETYPE_TOURNAMENT = 1,
    GAMETYPE_REMATCH = 2,
    GAMETYPE_SHOP2P = 3,
    GAMETYPE_SHOP4P = 4,
    GAMETYPE_EVENT = 5,
    GAMETYPE_FOUR = 6,
    GAMETYPE_DOUBLES = 7,
};

// Sequences of the matches (the others: app/links.h).
enum : int32_t {
    GAMESEQ_SELECT = 19,
    GAMESEQ_TRAINING = 20,
    GAMESEQ_FOURSTART = 21,
    GAMESEQ_FOURGAME = 22,
    GAMESEQ_LEAGUESTARTINTRO = 24,
    GAMESEQ_REMATCH = 29,
    GAMESEQ_REMATCHRECOVER = 30,
    GAMESEQ_STOREFIGHT = 32,
    GAMESEQ_STOREFIGHTSTART = 33,
    GAMESEQ_DOUBLESSTART = 36,
    GAMESEQ_DOUBLESTRAINING = 37,
    GAMESEQ_DOUBLESVS = 38,
    GAMESEQ_EVENT = 39,
    GAMESEQ_EVENTSTART = 40,
    GAMESEQ_GAME = 44,
};

// The game flow's event data; the bookkeeping reads the current event's value.
struct CEventData {
    int32_t m_iCurrentValue;
};

// Each answers 0 or null without a game.
CPlayerData* Game_GetMyPlayerData();
int32_t Game_IsICCardUser();
int32_t Game_GetCpuBattle();
int32_t Game_GetSequence();
CEventData* Game_GetEventData();
int32_t Game_IsBattleSurvival(); // battle type 1
int32_t Game_IsBattleType2();
// The national-mode flag, which the call clears.
int32_t Game_TakeNationalFlag();
// Requests a sequence change (the request clears the sub-step word).
void Game_SetNextSequence(int32_t sequence);
void Game_SetSequenceStep(int32_t step);
int32_t Game_IsResultBusy();
// Log "Game : Task Pause!!" / "Game : Task UnPause!!" and set / clear the game tasks' skip bits.
void Game_PauseTasks();
void Game_ResumeTasks();
// The party session's own member number, else the game's, else 0.
int32_t Game_GetMyMemberNo();
// Copies the own player's data; 0 without a game.
int32_t Game_CopyMyPlayerData(CPlayerData* out);
const char* Game_GetMyName();
const char* Game_GetMyPrefName();
const char* Game_GetShopName();
// Game type 0-7.
int32_t Game_GetGameType();
// The own player's 980-byte card image into out: 1, or 0 without a game.
int32_t Game_CopyMyCardImage(uint8_t* out);
// The card save step, kept by the game and by the card manager alike (4 idle).
void Game_SetCardSaveStep(int32_t step);
int32_t Game_GetCardSaveStep();

// Seats, members and the match, as the party session and the network-down manager use them.
// The rival member of the current VS entry.
int32_t Game_GetVsRivalNo();
int32_t Game_IsGameMaster();
int32_t Game_IsPartyMaster(); // works without a game
CPlayerData* Game_GetSeatPlayerData(int32_t seat);
int32_t Game_GetSeatPlayerType(int32_t seat);
uint64_t Game_GetPartySeed();
uint64_t Game_SetPartySeed(uint64_t seed);
void Game_SetSeatProfile(int32_t seat, const CPlayerProfile* profile);
void Game_ApplyPlayerParam(int32_t seat, int32_t packed);
int32_t Game_AddLeagueAnswerTime(int32_t entrant, int32_t value);
// Whole 24-byte bout entries of a party report's league data.
void Game_MergeLeagueTable(const uint8_t* data, int32_t length);
// Display position of a member.
int32_t Game_MemberNoToPos(int32_t member);
int32_t Game_GetMyStoreId();
int32_t Game_GetMyCabinetNo();
void Game_CountNetError();
void Game_TaskPause();
void Game_TaskResume();
int32_t Game_GetGameLeague();
int32_t Game_GetBattleType();
int32_t Game_PosToMemberNo(int32_t pos);
// Position 0 the own record, others the seat of the member shown there; null outside 0-3.
CPlayerData* Game_GetPosPlayerData(int32_t pos);
// The special match of the play (the limited special match's first word), 0 none.
int32_t Game_GetSpecialMatchNo();
// Whether the local event of a list (0 four-player, 1 in-store) is selected.
int32_t Game_IsLocalEventSet(int32_t list);

// The party's seats and the network-down resume.
void Game_SetPartyMembers(const PartyMemberTable* table);
void Game_SetSeatCpu(int32_t seat);
void Game_SetupCpuSeats();
int32_t Game_IsNecessaryMember(int32_t member);
void Game_NetDownToLocal();
void Game_NetDownChangeToLocal();
int32_t Game_ResumeStep(int32_t flag);
int32_t Game_CheckRestart();
void Game_SetResumeMode(int32_t mode);

// Members, seats and the match, as the quiz manager's game half reads them.
// Member at a display position (0-3).
int32_t Game_PosToMemberNo2(int32_t pos);
// The rival seat's player type (0 without a rival) and player data (null without).
int32_t Game_GetRivalPlayerType();
CPlayerData* Game_GetRivalPlayerData();
// The own player's 16-bit counter of the current VS entry.
int32_t Game_GetVsCounter();

// What the accessors answer until the game flow exists (tests set it).
struct GameStandIn {
    bool exists = false;
    CPlayerData* myPlayer = nullptr;
    int32_t icCardUser = 0;
    int32_t cpuBattle = 0;
    int32_t sequence = 0;
    CEventData* eventData = nullptr;
    int32_t battleType = 0;
    int32_t nationalFlag = 0;
    int32_t nextSequence = -1; // last requested
    int32_t sequenceStep = 0;
    int32_t resultBusy = 0;
    int32_t paused = 0;
    const char* myName = nullptr;
    const char* prefName = nullptr;
    const char* shopName = nullptr;
    int32_t gameType = 0;
    int32_t cardSaveStep = 4;
    int32_t myMemberNo = 0;
    int32_t vsRivalNo = 0;
    int32_t gameMaster = 0;
    int32_t seatPlayerType[4] = {};
    uint64_t partySeed = 0;
    int32_t necessary[4] = {}; // Game_IsNecessaryMember by member
    int32_t storeId = 0;
    int32_t cabinetNo = 0;
    int32_t localEventSet[2] = {};
    int32_t resumeStep = 1;   // Game_ResumeStep's answer
    int32_t checkRestart = 1; // Game_CheckRestart's answer
    int32_t resumeMode = 0;
    int32_t cpuSeatDraw = -1; // what Game_SetupCpuSeats drew (jbRandomInt(1000))
    int32_t specialMatch = 0;
    CPlayerData* rivalPlayer = nullptr;
    CPlayerData* seatPlayer[4] = {};
    int32_t gameLeague = 0;
    int32_t vsCounter = 0;
};
GameStandIn& Game_StandIn();
