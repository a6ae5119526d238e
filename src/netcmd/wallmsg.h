// wallmsg.h -- CWallMsgMgr: the in-store messages that keep the store's cabinets in step
//
// A message is one 512-byte body of 128 little-endian words, word 0 its type (0-17), sent as
// SEND_WALL2 and received as the pushed command 19. The LIVE cabinet shares its operator settings
// (type 0, and inside type 2) and the attract steps it enters; a DAREDAZUV asks once for the
// settings (type 1) and follows the attract steps while its attract mode lets it.
//   type 0  bytes 4-12 closing-time block, words 4-8 handicap, local events 4P and 2P, the
//           doubles and 4P-local continue bonuses
//   type 2  bytes 4-5 demo quiz index, words 2-3 today's-quiz line and id, bytes 16-24 the
//           closing-time block, words 7-11 as words 4-8 of type 0
//   type 16 bytes 4-5 demo quiz index; types 3-15, 17 nothing
#pragma once

#include <cstdint>

constexpr int32_t WALLMSG_BODY_SIZE = 512;

// What the manager asks of the attract mode, the local events and today's quiz; until their
// owners install a table: no attract mode to follow, nothing set, today's quiz line and id 0.
struct WallMsgServices {
    int32_t (*canFollow)();                              // Advertise_CanFollow
    void (*setStartType)(int32_t type);                  // Advertise_SetStartType
    void (*setFollowRequest)(int32_t code);              // Advertise_SetFollowRequest
    void (*setRankingPage)(int32_t page);                // Advertise_SetRankingPage
    void (*setDemoQuiz)(int32_t index);                  // Advertise_SetDemoQuiz
    void (*setTodaysQuiz)(int32_t line, int32_t quizId); // Advertise_SetTodaysQuiz
    void (*setEventNo)(int32_t n);                       // LocalEventCtrl_SetEventNo
    void (*setStoreEventNo)(int32_t n);                  // LocalEventCtrl_SetStoreEventNo
    // TodaysQuiz_SetDate then its line and quiz id.
    void (*todaysQuiz)(int32_t dateKey, int32_t* line, int32_t* quizId);
    // The cabinet's mode (ModeControl_GetMode unless given).
    int32_t (*mode)();
};
void WallMsg_SetServices(const WallMsgServices* services);
const WallMsgServices& WallMsg_Services();

class CWallMsgMgr {
public:
    static constexpr int32_t POOL = 10;
    struct SendEntry { // the SEND_WALL2 request record
        int32_t Status;
        int32_t Type;
        uint8_t Body[WALLMSG_BODY_SIZE];
    };

    // Registers itself as the global instance (the last one made wins).
    CWallMsgMgr();
    ~CWallMsgMgr();
    // Per frame, at the end of the dispatcher's update: ended sends are released, received
    // bodies acted on and released.
    void Update();
    // 1 taken into the receive pool, 0 lost (pool full).
    int32_t Receive(const uint8_t* body);
    void Dispatch(const uint8_t* body);

    // Senders (nothing when the cabinet has another role or every send entry is taken).
    void SyncSettings();
    void SendAttractStart(int32_t demoIndex, int32_t dateKey);
    void SendDemoQuiz(int32_t demoIndex);
    void SendAttractStep(int32_t type);
    void SendRankingPage(int32_t page);

    // How a send entry is queued (NetCmd_RequestSendWall unless the owner's queue says else): 1
    // queued.
    void SetQueue(int32_t (*queue)(void* owner, void* entry), void* owner);

    int32_t m_iSettingsReceived = 0;
    SendEntry m_Send[POOL] = {};
    int32_t m_aSendUsed[POOL] = {};
    uint8_t m_Recv[POOL][WALLMSG_BODY_SIZE] = {};
    int32_t m_aRecvUsed[POOL] = {};

private:
    // The first free entry with its type and a cleared body, or null.
    SendEntry* Take(int32_t type);
    void Queue(SendEntry* entry);
    void SendSettings();
    int32_t (*m_pQueue)(void* owner, void* entry) = nullptr;
    void* m_pOwner = nullptr;
};

// Through the global manager (nothing without one).
int32_t WallMsg_Receive(const uint8_t* body);
CWallMsgMgr* WallMsg_Get();
void WallMsg_SyncSettings();
void WallMsg_SendAttractStart(int32_t demoIndex, int32_t dateKey);
void WallMsg_SendDemoQuiz(int32_t demoIndex);
void WallMsg_SendAttractStep(int32_t type);
void WallMsg_SendRankingPage(int32_t page);
