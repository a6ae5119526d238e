// am_credit.h -- credits and coins (amCredit)
//
// Turns coin-counter readings and service-switch presses into per-player credits, enforces the
// cap and the costs of the play kinds, keeps the coin and credit counters and queues notices and
// requests for its users. Knows nothing of JVS: the platform's per-frame I/O feeds it.
#pragma once

#include <cstdint>

// Credit configuration (32 bytes, stored in the credit-configuration record).
struct amCreditConfig {
    uint8_t maxCredit;         // 0: cap, 9-99
    uint8_t maxService;        // 1: service credits between two coin insertions, 1-99
    uint8_t players;           // 2: number of player records, 1-4
    uint8_t individualCredit;  // 3: 1 = each player his own record
    uint8_t individualService; // 4: 1 = each service switch serves its own player
    uint8_t reserved5;         // 5: not interpreted
    uint8_t flag6;             // 6: not interpreted, 0-1
    uint8_t freePlay;          // 7
    uint8_t coinMultiplier[2]; // 8-9: coins counted per physical coin, chutes 1 and 2
    uint8_t bonusCoins;        // 10: coins per bonus coin (0 = none; 1 not allowed)
    uint8_t coinsPerCredit;    // 11
    uint8_t cost[8];           // 12-19: credits needed by play kinds 0-7
    uint8_t reserved[12];      // 20-31
};
static_assert(sizeof(amCreditConfig) == 32);

// Player credit record (5 bytes).
struct amCreditPlayer {
    uint8_t credits;
    uint8_t coinFraction;   // coins counted toward the next credit
    uint8_t coinsPerCredit; // copy of configuration byte 11, for the credit text
    uint8_t bonusFraction;  // coins counted toward the next bonus coin
    uint8_t serviceCount;   // service presses since the last coin insertion
};
static_assert(sizeof(amCreditPlayer) == 5);

// Counter block: 0-3 coins per chute, 4 total coins, 5 credits bought with coins, 6 service
// credits, 7 total credits; 8-15 carried along unchanged.
struct amCreditCounters {
    uint32_t counter[16];
};
static_assert(sizeof(amCreditCounters) == 64);

// A queued request: kind 1 decrease the coin counter of node (value1), slot (value2, from 1), by
// (value3); kind 2 pulse the coin meters whose bits are set in value1.
struct amCreditRequest {
    int32_t kind;
    int32_t value1;
    int32_t value2;
    int32_t value3;
};
static_assert(sizeof(amCreditRequest) == 16);

constexpr int AM_CREDIT_PLAYERS = 4;
constexpr int AM_CREDIT_NOTICE_NO_CREDIT = 1; // coins counted but bought no credit
constexpr int AM_CREDIT_NOTICE_CREDITS = 2;   // credits were added
constexpr int AM_CREDIT_CHANGED_CONFIG = 0;
constexpr int AM_CREDIT_CHANGED_PLAYERS = 1;
constexpr int AM_CREDIT_CHANGED_COUNTERS = 2;

void amCreditInit(const amCreditConfig* config, const amCreditPlayer* players, const amCreditCounters* counters);
int amCreditExit();
int amCreditIsValidConfig(const amCreditConfig* config);
int amCreditCheckPlayers(amCreditPlayer* players, const amCreditConfig* config);
int amCreditSetNodeAssign(uint8_t node1, uint8_t node2);
int amCreditTakeChanged(int index);
int amCreditGetPlayerOfSlot(int node, int slot);
int amCreditGetCoinMultiplier(int chute);
int amCreditAddCoins(int player, int coins);
int amCreditAddService(int player, int credits);
int amCreditCountCoins(int chute, int coins, int credits);
int amCreditCountService(int credits);
int amCreditUpdate(int node, int slots, const uint16_t* readings, uint32_t switches);
int amCreditSetEvent(int32_t kind, int32_t value1, int32_t value2, int32_t value3);
const amCreditRequest* amCreditGetRequest();
int amCreditPutEvent(uint8_t notice);
int amCreditGetEvent();
int amCreditIsEnough(int player, int kind);
int amCreditPayOff(int player, int kind);
const char* amCreditGetCreditText(int player);
int amCreditGetPlayerCredits(amCreditPlayer* destination);
int amCreditGetConfig(amCreditConfig* destination);
int amCreditGetCounters(amCreditCounters* destination);
int amCreditClear();
int amCreditClearFractions(int alsoCredits);
int amCreditIsPlainCoinSetting(const amCreditConfig* config);
