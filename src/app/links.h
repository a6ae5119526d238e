// links.h -- what the application services ask of the floors above them
//
// The services (configuration, errors, dialogs, closing time, credit, reboot scheduler, play log,
// utilities, the mode controller) sit below the devices, the data libraries, the game and the
// screens, which all call them. Where a service needs one of those in turn, it calls through the
// table below, which the program fills at start-up (program/registry.cpp); until then every
// entry answers the neutral value (0, null, -1 where the function answers -1 without its object)
// and does nothing. The names are those of the functions the program puts in.
//
// The few types and numbers both sides use live here, on the lower floor; the headers above
// include this one for them.
#pragma once

#include <cstdint>

class CGenreBallDsp;
struct LocalEventRecord;
struct VqPlatformState;

// ---- vocabulary shared with the floors above ----

// Touch panel: a hit rectangle x0, y0, x1, y1; x0 of TOUCHPANEL_RECT_END ends a list.
struct TouchRect {
    float x0, y0, x1, y1;
};
constexpr float TOUCHPANEL_RECT_END = -99999.99f;

// IC-card manager initialisation states.
constexpr int32_t ICCARD_INIT_READY = 0;
constexpr int32_t ICCARD_INIT_BUSY = 3; // initialising
constexpr int32_t ICCARD_INIT_NO_MANAGER = 2;

// Link states of the network manager's store-master link.
enum : int32_t {
    NETLINK_OFFLINE = 2,
    NETLINK_SEARCH = 3,
    NETLINK_CONNECT = 4,
    NETLINK_DISCONNECT = 5,
    NETLINK_ONLINE = 6,
};

// General bar: parts 0-13 and the commands of GeneralBar_SendCommand.
constexpr int32_t GENERALBAR_PARTS = 14;
enum : int32_t {
    GENERALBAR_NONE = 0,
    GENERALBAR_OPEN = 1,
    GENERALBAR_CLOSE = 2,
    GENERALBAR_CHANGE = 3,
    GENERALBAR_PAUSE = 4,
    GENERALBAR_RESUME = 5,
};
// The block a command carries: the part's value (its meaning is the part's; the credit part takes
// the address of its text, the cabinet being 32-bit) and a vector whose x, y, z move a positioned
// part (w is not read).
struct GeneralBarParam {
    constexpr GeneralBarParam(int32_t v = 0, float px = 0.0f, float py = 0.0f, float pz = 0.0f, float pw = 0.0f)
        : value(v), x(px), y(py), z(pz), w(pw)
    {
    }
    int32_t value;
    float x, y, z, w;
};
static_assert(sizeof(GeneralBarParam) == 20, "an int32 and four floats");

// Game-flow sequence numbers (the game's name table holds the same names in this order).
enum GameSequence : int32_t {
    GAMESEQ_START = 0,
    GAMESEQ_CARDSAVE = 1,
    GAMESEQ_COMMITSERV = 2,
    GAMESEQ_PASSENTRY = 3,
    GAMESEQ_REISSUE = 4,
    GAMESEQ_INFORMATION = 5,
    GAMESEQ_CHRSELECT = 6,
    GAMESEQ_NAMEENTRY = 7,
    GAMESEQ_NGNAMEENTRY = 8,
    GAMESEQ_PROFILEENTRY = 9,
    GAMESEQ_VER1CONV_NAME = 10,
    GAMESEQ_VER1CONV_CHAR = 11,
    GAMESEQ_VER1CONV_INFO = 12,
    GAMESEQ_VER1CONV_END = 13,
    GAMESEQ_VER2CONV_BIRTH = 14,
    GAMESEQ_VER2CONV_CHAR = 15,
    GAMESEQ_VER2CONV_INFO = 16,
    GAMESEQ_VER2CONV_END = 17,
    GAMESEQ_CARDCHRSELECT = 18,
    GAMESEQ_SELECT = 19,
    GAMESEQ_TRAINING = 20,
    GAMESEQ_FOURSTART = 21,
    GAMESEQ_FOURGAME = 22,
    GAMESEQ_FOUREXIT = 23,
    GAMESEQ_LEAGUESTARTINTRO = 24,
    GAMESEQ_LEAGUESTART = 25,
    GAMESEQ_LEAGUEGAME = 26,
    GAMESEQ_LEAGUEEXIT = 27,
    GAMESEQ_LEAGUERESULT = 28,
    GAMESEQ_REMATCH = 29,
    GAMESEQ_REMATCHRECOVER = 30,
    GAMESEQ_REMATCHRESULT = 31,
    GAMESEQ_STOREFIGHT = 32,
    GAMESEQ_STOREFIGHTSTART = 33,
    GAMESEQ_STOREFIGHTINFO = 34,
    GAMESEQ_STOREFIGHTRESULT = 35,
    GAMESEQ_DOUBLESSTART = 36,
    GAMESEQ_DOUBLESTRAINING = 37,
    GAMESEQ_DOUBLESVS = 38,
    GAMESEQ_EVENT = 39,
    GAMESEQ_EVENTSTART = 40,
    GAMESEQ_EVENTEXIT = 41,
    GAMESEQ_EVENTRESULTEXP = 42,
    GAMESEQ_EVENTRESULT = 43,
    GAMESEQ_GAME = 44,
    GAMESEQ_RESULT = 45,
    GAMESEQ_DOUBLESRESULT = 46,
    GAMESEQ_MAKECARD = 47,
    GAMESEQ_MCNAMEENTRY = 48,
    GAMESEQ_MCPROFILEENTRY = 49,
    GAMESEQ_MCCHRSELECT = 50,
    GAMESEQ_PASSCHRSELECT = 51,
    GAMESEQ_PASSPROFILEENTRY = 52,
    GAMESEQ_PASSNAMEENTRY = 53,
    GAMESEQ_GAMEOVER = 54,
    GAMESEQ_GAMEOVER2 = 55,
    GAMESEQ_NOCONTGAMEOVER = 56,
    GAMESEQ_SHOP4PRESULT = 57,
    GAMESEQ_SHOP4PGAMEOVER = 58,
    GAMESEQ_PASSEND = 59,
    GAMESEQ_CLOSEEND = 60,
    GAMESEQ_EXITGAME = 61,
    GAMESEQ_COUNT = 62,
};

// What the bookkeeping and the play log read of the own player's card data.
struct AppPlayerFacts {
    int32_t lastResult;  // result code of the last play (play history 0)
    int32_t league;      // 0-15
    int32_t leagueGroup; // 0-5
    int32_t area;        // area (prefecture) id
    int32_t birthYear, birthMonth, birthDay;
};

// The game parameters' [Const] times the reboot scheduler and the dialogs read.
struct AppGameParamTimes {
    int32_t maintetime[3]; // on/off, start hhmm, end hhmm
    int32_t reboot[2];     // on/off, time hhmm
};

// ---- the table ----

struct AppLinks {
    // Devices: touch panel, IC-card manager, JVS I/O, lamps.
    void (*TouchPanel_SelectState)(int32_t index) = [](int32_t) {};
    int32_t (*TouchPanel_IsTouching)() = [] { return int32_t(0); };
    int32_t (*TouchPanel_HitTestRects)(const TouchRect* rects, int32_t count) = [](const TouchRect*, int32_t) {
        return int32_t(-1);
    };
    int32_t (*TouchPanel_GetInitStatus)() = [] { return int32_t(0); };
    int32_t (*IcCardMgr_IsWriteDone)() = [] { return int32_t(0); };
    void (*IcCardMgr_RequestUnlock)() = [] {};
    int32_t (*IcCardMgr_GetInitState)() = [] { return ICCARD_INIT_NO_MANAGER; };
    int32_t (*IcCardMgr_GetLockState)() = [] { return int32_t(3); };
    void (*JvsIo_CheckHardware)() = [] {};
    VqPlatformState* (*JvsIo_GetPlatformInfo)(int32_t force) = [](int32_t) -> VqPlatformState* { return nullptr; };
    void (*JvsIo_SetCreditHold)(uint32_t word) = [](uint32_t) {};
    uint32_t (*JvsIo_GetCreditHold)() = [] { return uint32_t(0); };
    int32_t (*JvsIo_IsTestSwitch)() = [] { return int32_t(0); };
    void (*Lamp_Stop)() = [] {};

    // Data libraries: quiz manager, game parameters.
    int32_t (*QuizMgr_SubQuery)(int32_t command, int32_t a, int32_t b) = [](int32_t, int32_t, int32_t) {
        return int32_t(-1);
    };
    int32_t (*GameParam_GetOffsetDate)(int32_t i) = [](int32_t) { return int32_t(0); };
    // 0 (and nothing written) while the parameters do not exist.
    int32_t (*GameParam_GetTimes)(AppGameParamTimes* out) = [](AppGameParamTimes*) { return int32_t(0); };

    // Network-service client.
    int32_t (*NetMgr_GetServerStatus)() = [] { return int32_t(0); };
    int32_t (*NetMgr_GetLinkState)() = [] { return int32_t(NETLINK_OFFLINE); };
    uint32_t (*NetResolve_GetAddr)(const char* host) = [](const char*) { return uint32_t(0); };
    int32_t (*KestrelLogin_IsBusy)() = [] { return int32_t(0); };

    // Game flow.
    // 0 without a game or own player (the facts are then all 0).
    int32_t (*Game_GetMyPlayerFacts)(AppPlayerFacts* out) = [](AppPlayerFacts* out) {
        *out = AppPlayerFacts{};
        return int32_t(0);
    };
    int32_t (*Game_IsICCardUser)() = [] { return int32_t(0); };
    int32_t (*Game_GetCpuBattle)() = [] { return int32_t(0); };
    int32_t (*Game_GetSequence)() = [] { return int32_t(0); };
    // 0 without event data; else 1 with the current event's value.
    int32_t (*Game_GetEventValue)(int32_t* value) = [](int32_t*) { return int32_t(0); };
    int32_t (*Game_IsBattleSurvival)() = [] { return int32_t(0); };
    int32_t (*Game_IsBattleType2)() = [] { return int32_t(0); };
    int32_t (*Game_TakeFlag)() = [] { return int32_t(0); };
    void (*Game_SetNextSequence)(int32_t sequence) = [](int32_t) {};
    void (*Game_SetCloseSave)(int32_t flag) = [](int32_t) {};
    int32_t (*Game_IsResultBusy)() = [] { return int32_t(0); };
    void (*Game_TaskPause)() = [] {};
    void (*Game_TaskResume)() = [] {};
    const char* (*Game_GetMyName)() = []() -> const char* { return nullptr; };
    const char* (*Game_GetMyAreaName)() = []() -> const char* { return nullptr; };
    const char* (*Game_GetMyShopName)() = []() -> const char* { return nullptr; };
    int32_t (*Game_GetGameType)() = [] { return int32_t(0); };
    void (*GameDebugOverlay_Draw)() = [] {};

    // Quiz screen and screens.
    void (*ScrDspMgr_Clear)() = [] {};
    CGenreBallDsp* (*ScrDspMgr_GetGenreBallDsp)() = []() -> CGenreBallDsp* { return nullptr; };
    // The special battles' title as the four-player start intro shows it (a handle; null: none):
    // made with the battle kind 0-2, stepped and drawn each frame until done, then deleted.
    void* (*BattleNameTitle_Create)(int32_t kind) = [](int32_t) -> void* { return nullptr; };
    void (*BattleNameTitle_Step)(void* title) = [](void*) {};
    void (*BattleNameTitle_Draw)(void* title) = [](void*) {};
    int32_t (*BattleNameTitle_IsDone)(const void* title) = [](const void*) { return int32_t(1); };
    void (*BattleNameTitle_Delete)(void* title) = [](void*) {};
    int32_t (*GeneralBar_SendCommand)(int32_t part, int32_t command, const GeneralBarParam* block) =
        [](int32_t, int32_t, const GeneralBarParam*) { return int32_t(0); };
    int32_t (*GeneralBar_GetPartState)(int32_t part) = [](int32_t) { return int32_t(0); };
    void (*GeneralBar_CloseAll)() = [] {};
    void (*ChrTrunkMgr_End)() = [] {};
    int32_t (*LocalEventCtrl_GetActiveEvent)(const LocalEventRecord** record) = [](const LocalEventRecord**) {
        return int32_t(0);
    };
    void (*Advertise_SetStartType)(int32_t type) = [](int32_t) {};
    int32_t (*Advertise_IsWarningDone)() = [] { return int32_t(0); };
    int32_t (*Advertise_IsInterruptible)() = [] { return int32_t(0); };
};

// The table the services call through.
AppLinks& App_Links();
// Every entry back to its neutral value (tests; the program's shut-down).
void App_ResetLinks();
