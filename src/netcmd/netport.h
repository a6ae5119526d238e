// netport.h -- the protocol client's doors to the floors above it
//
// The network manager (network-service client) lends its request entry points and its online
// test; the party session takes pushed reports and reflect data. Each installs its table when it
// is created and removes it (null) when it goes; without a table the calls answer as the
// neighbour's absence calls for.
#pragma once

#include <cstdint>

// Item types of the request ring; the 2 bit marks an item for dispatch.
enum : int32_t { NETITEM_FLAG16 = 22, NETITEM_FLAG8 = 14, NETITEM_PLAIN = 6, NETITEM_OBJ = 2, NETITEM_DISPATCH = 2 };

struct NetCmdManagerPort {
    // Queue a kind with its record (NetMgr_Request and companions by item type): 1 queued, 0 ring
    // full, -1 no network manager or network not used (the status word then -1 too).
    int32_t (*request)(int32_t kind, void* record, int32_t itemType);
    // NetMgr_IsOnline.
    int32_t (*isOnline)();
    // NetMgr_SetMode: the cabinet's network use mode.
    void (*setMode)(int32_t mode);
};
// Installs the table (null: none); returns the one it replaced.
const NetCmdManagerPort* NetCmd_SetManagerPort(const NetCmdManagerPort* port);
const NetCmdManagerPort* NetCmd_GetManagerPort();
// Through the installed port; without one -1 (status word -1) and 0.
int32_t NetCmd_Queue(int32_t kind, void* record, int32_t itemType);
int32_t NetCmd_IsOnline();
void NetCmd_SetMode(int32_t mode);

// What the transactions ask of the game flow and the pro ranking; until their owners install a
// table: sequence 0, nothing stored.
struct NetCmdGameServices {
    int32_t (*sequence)(); // Game_GetSequence
    void (*setCardSaveStep)(int32_t step);
    void (*setServDataError)(int32_t flag);
    void (*setResultBusy)(int32_t flag);
    // ProRanking_SetStatus: ranking id, term start, term end, a fourth value.
    void (*proRankingSetStatus)(int32_t id, int32_t start, int32_t end, int32_t fourth);
};
void NetCmd_SetGameServices(const NetCmdGameServices* services);
const NetCmdGameServices& NetCmd_Game();

// A pushed party-session report (code 110).
struct PartySessionReport {
    int32_t Value;
    uint16_t SessionId;
    uint8_t Flags;
    uint8_t Member;
    uint8_t Third;
    uint8_t Area0[16]; // each area empty when its field inflated to more than its size
    uint8_t Area1[16];
    uint8_t Area2[1024];
    int32_t Area2Length; // bytes of the league data taken (0 when the field was refused)
};

// Pushed reflect data (codes 115 and 119).
constexpr int32_t PARTYSESSION_REFLECT_MAX = 2060;
struct PartySessionReflect {
    uint16_t SessionId;
    uint16_t Member;
    int32_t Length;
    uint8_t Data[PARTYSESSION_REFLECT_MAX];
};

struct NetCmdPushPort {
    // PartySession_OnReport / PartySession_PushReceived: 0 when refused.
    int32_t (*onReport)(const PartySessionReport* report);
    int32_t (*pushReceived)(const PartySessionReflect* reflect);
};
void NetCmd_SetPushPort(const NetCmdPushPort* port);
const NetCmdPushPort* NetCmd_GetPushPort();
