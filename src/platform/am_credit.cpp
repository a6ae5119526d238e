// am_credit.cpp -- credits and coins: coin counting, bonus, cap, service credits, notices, requests
//
// Coin nodes: node 0 is a set of directly wired coin switches (switch bits 0-3); nodes 1 and 2 are
// I/O boards with coin counters. A node's assignment byte says which player a slot credits:
// high nibble 1 every slot credits player (low nibble), 2 slot i credits player (low nibble + i),
// anything else player 0. Service switch of slot i = switch bit i + 4.
//
// Every public operation runs under one counting semaphore; a module that was never initialised
// answers with its failure value instead of waiting on it.
#include "platform/am_credit.h"

#include <cstdio>
#include <cstring>
#include <semaphore.h>

#include "platform/internal/am_diag.h"

namespace {

// Turns coin counter readings and switch bits into credits, and takes credits away when a play is
// paid. amCreditUpdate is called for one node at a time, finds the player of each slot, adds coin
// or service credits and books the counters. Results leave as changed flags, as a ring of notices
// and as a ring of requests. This state lives in g_credit behind a semaphore that one thread
// cannot take twice, so an operation calls another locking one only after releasing it.
// amCreditInit has to come first.
constexpr int kNodes = 3;
// One place stays empty to tell a full ring from an empty one, so a ring holds at most 15 entries.
constexpr int kRing = 16;
// Bit 15 is set, so the first real reading of a slot only sets the starting point and counts no
// coins.
constexpr uint16_t kNoReading = 0x8000;
constexpr int kPulseFrames = 13;
constexpr int kServiceHoldPolls = 7;

// What one node remembers between polls. The last readings serve nodes 1 and 2, the pulse fields
// node 0, and the hold counts whichever node is polled.
struct CoinNode {
    uint8_t assign;
    uint16_t last[4];
    int pulseCountdown;
    int pendingPulses[4];
    uint32_t previousSwitches;
    int hold[4];
};

struct CreditState {
    int init;
    amCreditConfig config;
    amCreditPlayer players[AM_CREDIT_PLAYERS];
    amCreditCounters counters;
    int changed[3];
    int maxNode;
    CoinNode nodes[kNodes];
    uint8_t notices[kRing];
    int noticeRead, noticeWrite;
    amCreditRequest requests[kRing];
    int requestRead, requestWrite;
    // Callers receive pointers to text and requestCopy, so a later call of the same operation
    // overwrites what they still hold.
    char text[44];
    amCreditRequest requestCopy;
};

CreditState g_credit;
sem_t g_sem;
AmDiag g_diag;

const amCreditConfig kDefaultConfig = {99, 9, 2, 0, 1, 1, 1, 0, {1, 1}, 0, 1, {1, 1, 1, 1, 1, 1, 1, 1}, {}};

// Valid ranges of the configuration bytes (5 and 20-31 are not tested; byte 10 may not be 1).
struct ConfigRange {
    int offset;
    uint8_t min, max;
};
// Offsets count bytes from the start of amCreditConfig, so moving its fields means changing this
// table. Both ends are allowed: byte 0 accepts 9 and 99, but not 8 or 100.
const ConfigRange kRanges[] = {
    {0, 9, 99}, {1, 1, 99}, {2, 1, 4},  {3, 0, 1},  {4, 0, 1},  {6, 0, 1},  {7, 0, 1},
    {8, 1, 9},  {9, 1, 9},  {10, 0, 9}, {11, 1, 9}, {12, 1, 9}, {13, 1, 9}, {14, 1, 9},
    {15, 1, 9}, {16, 1, 9}, {17, 1, 9}, {18, 1, 9}, {19, 1, 9},
};

// Holds the semaphore for its scope. A second Lock inside that scope would wait forever, which is
// why IsEnoughLocked takes none.
class Lock {
public:
    Lock() : m_ok(g_credit.init != 0)
    {
        if (m_ok) {
            // sem_wait also fails when a signal interrupts it, so it is repeated until the
            // semaphore is really held.
            while (sem_wait(&g_sem) != 0) {
            }
        }
    }
    ~Lock()
    {
        if (m_ok) {
            sem_post(&g_sem);
        }
    }
    bool Ok() const { return m_ok; }

private:
    bool m_ok;
};

const amCreditConfig& Cfg() { return g_credit.config; }
// True when players have separate credits but one common service allowance, which is then counted
// in player 0's record.
bool IndividualSharedService() { return Cfg().individualCredit && !Cfg().individualService; }

// The record a player's play and credit text are judged on.
amCreditPlayer& RecordOf(int player) { return g_credit.players[Cfg().individualCredit ? player : 0]; }

bool InRange(int player) { return player >= 0 && player < AM_CREDIT_PLAYERS; }

// Adds n credits up to the cap; a capped record drops its coin fraction. The increase.
int GiveCredits(amCreditPlayer& r, int n)
{
    const int before = r.credits;
    int credits = before + n;
    // With a cap of 99, 98 + 3 stores 99 and returns 1.
    if (credits >= Cfg().maxCredit) {
        credits = Cfg().maxCredit;
        r.coinFraction = 0;
    }
    r.credits = uint8_t(credits);
    return credits - before;
}

template <typename T>
int RingPush(T* ring, int& read, int& write, const T& item)
{
    int next = (write + 1) % kRing;
    // A full ring refuses the new item and keeps the old ones.
    if (next == read) {
        return -1;
    }
    ring[write] = item;
    write = next;
    return 0;
}

template <typename T>
bool RingPop(T* ring, int& read, int& write, T* item)
{
    if (read == write) {
        return false;
    }
    *item = ring[read];
    read = (read + 1) % kRing;
    return true;
}

// The caller must hold the lock. 2 means the play can be paid, 1 that there is some credit or coin
// fraction but too little, 0 that there is nothing or an argument is out of range.
int IsEnoughLocked(int player, int kind)
{
    if (player < 0 || player >= Cfg().players || kind < 0 || kind >= 8) {
        return 0;
    }
    if (Cfg().freePlay) {
        return 2;
    }
    const amCreditPlayer& r = RecordOf(player);
    if (r.credits >= Cfg().cost[kind]) {
        return 2;
    }
    return (r.credits || r.coinFraction) ? 1 : 0;
}

void ResetRecord(amCreditPlayer& r)
{
    memset(&r, 0, sizeof(r));
    r.coinsPerCredit = Cfg().coinsPerCredit;
}

} // namespace

// Must not run while another thread is inside the module, because the semaphore is destroyed and
// built anew.
void amCreditInit(const amCreditConfig* config, const amCreditPlayer* players, const amCreditCounters* counters)
{
    if (g_credit.init) {
        sem_destroy(&g_sem);
    }
    memset(&g_credit, 0, sizeof(g_credit));
    sem_init(&g_sem, 0, 1);
    for (CoinNode& n : g_credit.nodes) {
        // 0x20 gives slot i to player i.
        n.assign = 0x20;
        for (uint16_t& r : n.last) {
            r = kNoReading;
        }
        n.pulseCountdown = kPulseFrames;
    }
    bool defaults = true;
    if (config) {
        g_credit.config = *config;
        defaults = !amCreditIsValidConfig(config);
    }
    if (defaults) {
        g_credit.config = kDefaultConfig;
        g_credit.changed[AM_CREDIT_CHANGED_CONFIG] = 1;
    }
    if (players) {
        memcpy(g_credit.players, players, sizeof(amCreditPlayer) * Cfg().players);
    }
    // amCreditCheckPlayers corrects the records in place and returns 0 when it had to, so the
    // corrected records are flagged as changed.
    if (defaults || !amCreditCheckPlayers(g_credit.players, &g_credit.config)) {
        g_credit.changed[AM_CREDIT_CHANGED_PLAYERS] = 1;
    }
    // When the default configuration is used, credits passed in by the caller are dropped as well.
    if (defaults) {
        for (int i = 0; i < Cfg().players; ++i) {
            ResetRecord(g_credit.players[i]);
        }
    }
    if (counters) {
        g_credit.counters = *counters;
    } else {
        g_credit.changed[AM_CREDIT_CHANGED_COUNTERS] = 1;
    }
    // Set last, so that Lock turns other callers away until the state is complete.
    g_credit.init = 1;
}

int amCreditExit()
{
    if (g_credit.init) {
        sem_destroy(&g_sem);
    }
    memset(&g_credit, 0, sizeof(g_credit));
    return 0;
}

int amCreditIsValidConfig(const amCreditConfig* config)
{
    if (config == nullptr) {
        return 0;
    }
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(config);
    for (const ConfigRange& r : kRanges) {
        if (bytes[r.offset] < r.min || bytes[r.offset] > r.max) {
            return 0;
        }
    }
    return config->bonusCoins != 1;
}

// Cuts credits to the cap, clears fractions and service counts and takes over coinsPerCredit; 1
// when nothing had to change. Partly paid credits therefore do not survive amCreditInit.
int amCreditCheckPlayers(amCreditPlayer* players, const amCreditConfig* config)
{
    if (players == nullptr || config == nullptr) {
        return 0;
    }
    int unchanged = 1;
    const int count = config->players > AM_CREDIT_PLAYERS ? AM_CREDIT_PLAYERS : config->players;
    for (int i = 0; i < count; ++i) {
        amCreditPlayer& r = players[i];
        if (r.credits > config->maxCredit) {
            r.credits = config->maxCredit;
            unchanged = 0;
        }
        if (r.coinFraction || r.bonusFraction || r.serviceCount) {
            r.coinFraction = r.bonusFraction = r.serviceCount = 0;
            unchanged = 0;
        }
        if (r.coinsPerCredit != config->coinsPerCredit) {
            r.coinsPerCredit = config->coinsPerCredit;
            unchanged = 0;
        }
    }
    return unchanged;
}

int amCreditSetNodeAssign(uint8_t node1, uint8_t node2)
{
    Lock lock;
    if (!lock.Ok()) {
        return -1;
    }
    g_credit.nodes[0].assign = 0x20;
    g_credit.maxNode = 0;
    // node2 counts only together with node1; a zero node1 leaves amCreditUpdate with node 0 alone.
    if (node1) {
        g_credit.nodes[1].assign = node1;
        g_credit.maxNode = 1;
        if (node2) {
            g_credit.nodes[2].assign = node2;
            g_credit.maxNode = 2;
        }
    }
    return 0;
}

// Reading and clearing share one lock, so a change made in between cannot be lost.
int amCreditTakeChanged(int index)
{
    Lock lock;
    if (!lock.Ok() || index < 0 || index > 2) {
        return 0;
    }
    int flag = g_credit.changed[index];
    g_credit.changed[index] = 0;
    return flag;
}

// With assignment 0x21, slot 1 belongs to player 2; if only two players are configured, that falls
// back to player 0. Shared credits give player 0 too.
int amCreditGetPlayerOfSlot(int node, int slot)
{
    Lock lock;
    if (!lock.Ok()) {
        return 0;
    }
    if (node < 0 || node > 2) {
        node = 1;
    }
    const uint8_t a = g_credit.nodes[node].assign;
    int player = 0;
    if ((a >> 4) == 1) {
        player = a & 0x0F;
    } else if ((a >> 4) == 2) {
        player = (a & 0x0F) + slot;
    }
    if (player < 0 || player >= Cfg().players || !Cfg().individualCredit) {
        player = 0;
    }
    return player;
}

int amCreditGetCoinMultiplier(int chute)
{
    Lock lock;
    if (!lock.Ok()) {
        return 0;
    }
    if (Cfg().individualCredit) {
        return Cfg().coinMultiplier[0];
    }
    return Cfg().coinMultiplier[(chute & 1) ? 1 : 0];
}

// Returns the credits really added, which near the cap can be fewer than the coins bought.
int amCreditAddCoins(int player, int coins)
{
    amDiagPrint(g_diag, 1, "Inserted %d coin(s).", coins);
    int bought = 0, gained = 0;
    bool belowCap = false;
    {
        Lock lock;
        if (!lock.Ok() || Cfg().freePlay || !InRange(player) || coins < 0) {
            return 0;
        }
        amCreditPlayer& r = g_credit.players[player];
        belowCap = r.credits < Cfg().maxCredit;
        int bonus = 0;
        if (Cfg().bonusCoins) {
            // Example: bonusCoins 5, coinsPerCredit 2, bonusFraction 3, coinFraction 0. Three
            // coins make t = 6, giving one bonus coin and bonusFraction 1; the 3 + 1 coins then
            // buy 2 credits with no fraction left.
            int t = r.bonusFraction + coins;
            r.bonusFraction = uint8_t(t % Cfg().bonusCoins);
            bonus = t / Cfg().bonusCoins;
            if (bonus) {
                amDiagPrint(g_diag, 1, "Bonus %d coin(s).", bonus);
            }
        }
        int t = r.coinFraction + coins + bonus;
        r.coinFraction = uint8_t(t % Cfg().coinsPerCredit);
        bought = t / Cfg().coinsPerCredit;
        gained = GiveCredits(r, bought);
        amCreditPlayer& service = IndividualSharedService() ? g_credit.players[0] : r;
        // Inserting coins restarts the service count, so the full maxService is available again.
        service.serviceCount = 0;
        g_credit.changed[AM_CREDIT_CHANGED_PLAYERS] = 1;
    }
    // Runs after the lock is released, since amCreditPutEvent takes it. belowCap was noted before
    // adding, so the coin that reaches the cap still gives a notice and later ones do not.
    if (belowCap) {
        if (bought > 0) {
            amCreditPutEvent(AM_CREDIT_NOTICE_CREDITS);
        } else if (coins > 0) {
            amCreditPutEvent(AM_CREDIT_NOTICE_NO_CREDIT);
        }
    }
    return gained;
}

// Returns the sum over the players served: with a shared allowance and two players well below the
// cap, one credit each returns 2 but uses up one service.
int amCreditAddService(int player, int credits)
{
    amDiagPrint(g_diag, 1, "Service %d credit(s).", credits);
    int given = 0;
    {
        Lock lock;
        if (!lock.Ok() || Cfg().freePlay || !InRange(player)) {
            return 0;
        }
        if (!IndividualSharedService()) {
            amCreditPlayer& r = g_credit.players[player];
            if (r.serviceCount < Cfg().maxService && r.credits < Cfg().maxCredit) {
                r.serviceCount++;
                given = GiveCredits(r, credits);
            }
        } else {
            // Read once before the loop, so that all players are judged by the same count.
            const int served = g_credit.players[0].serviceCount;
            for (int i = 0; i < Cfg().players; ++i) {
                amCreditPlayer& r = g_credit.players[i];
                if (served < Cfg().maxService && r.credits < Cfg().maxCredit) {
                    given += GiveCredits(r, credits);
                }
            }
            if (given) {
                g_credit.players[0].serviceCount++;
            }
        }
        g_credit.changed[AM_CREDIT_CHANGED_PLAYERS] = 1;
    }
    if (given) {
        amCreditPutEvent(AM_CREDIT_NOTICE_CREDITS);
    }
    return given;
}

int amCreditCountCoins(int chute, int coins, int credits)
{
    Lock lock;
    if (!lock.Ok() || chute < 0 || chute > 3) {
        return -1;
    }
    // Entries 0 to 3 count coins per chute, 4 coins of all chutes, 5 credits from coins, 6 credits
    // from service, and 7 credits of both kinds.
    uint32_t* c = g_credit.counters.counter;
    c[chute] += uint32_t(coins);
    c[4] += uint32_t(coins);
    c[5] += uint32_t(credits);
    c[7] += uint32_t(credits);
    g_credit.changed[AM_CREDIT_CHANGED_COUNTERS] = 1;
    return 0;
}

int amCreditCountService(int credits)
{
    Lock lock;
    if (!lock.Ok()) {
        return -1;
    }
    g_credit.counters.counter[6] += uint32_t(credits);
    g_credit.counters.counter[7] += uint32_t(credits);
    g_credit.changed[AM_CREDIT_CHANGED_COUNTERS] = 1;
    return 0;
}

// Handles one poll of a node. It holds no lock itself because the operations it calls take it.
// Hold times and pulse gaps are counted in calls, so the polling rate sets their real length.
int amCreditUpdate(int node, int slots, const uint16_t* readings, uint32_t switches)
{
    if (!g_credit.init || node < 0 || node > g_credit.maxNode || (node > 0 && readings == nullptr)) {
        return -1;
    }
    CoinNode& n = g_credit.nodes[node];
    if (node > 0 && n.assign) {
        const int count = slots < 4 ? slots : 4;
        for (int i = 0; i < count; ++i) {
            const uint16_t reading = readings[i];
            // Only the low 8 bits count, which carries the difference over a wrap: from 0xFE to
            // 0x02 gives 4.
            const int d = (reading - n.last[i]) & 0xFF;
            // Bits 14 and 15 of a reading flag a counter condition: no counting across them.
            if (!((reading | n.last[i]) & 0xC000) && d != 0) {
                int bought = amCreditAddCoins(amCreditGetPlayerOfSlot(node, i), d * amCreditGetCoinMultiplier(i));
                // Chutes run on across the boards, so slot 0 of node 2 is chute 2. The counter
                // gets the coins themselves, not the multiplied value.
                amCreditCountCoins(node == 1 ? i : i + 2, d, bought);
                // Reached only when the count has moved, so a counter resting at 0 does not send a
                // request on every poll.
                if ((reading & 0xFF) == 0) {
                    amCreditSetEvent(1, node, i + 1, reading & 0xFF00);
                }
            }
            // Stored even with a flag bit set, so counting resumes only after two unflagged
            // readings in a row.
            n.last[i] = reading;
        }
    }
    if (node == 0 && n.assign) {
        for (int i = 0; i < 4; ++i) {
            const uint32_t bit = 1u << i;
            // A coin counts when its bit goes from 1 to 0; a switch that stays on counts nothing.
            if ((n.previousSwitches & bit) && !(switches & bit)) {
                int bought = amCreditAddCoins(amCreditGetPlayerOfSlot(0, i), amCreditGetCoinMultiplier(i));
                amCreditCountCoins(i, 1, bought);
                n.pendingPulses[i]++;
            }
        }
        // Each request takes one pulse from every waiting slot, then 13 polls count down. Three
        // quick coins in slot 0 become three requests with mask 1, 14 polls apart.
        if (n.pulseCountdown) {
            n.pulseCountdown--;
        } else {
            int mask = 0;
            for (int i = 0; i < 4; ++i) {
                if (n.pendingPulses[i]) {
                    n.pendingPulses[i]--;
                    mask |= 1 << i;
                }
            }
            if (mask) {
                amCreditSetEvent(2, mask, 0, 0);
                n.pulseCountdown = kPulseFrames;
            }
        }
    }
    if (n.assign) {
        for (int i = 0; i < 4; ++i) {
            if (switches & (1u << (i + 4))) {
                // The count stops at 8, one past the trigger, so a held switch gives its credit on
                // the 7th poll and no more until it is released.
                if (n.hold[i] < kServiceHoldPolls + 1) {
                    n.hold[i]++;
                }
                if (n.hold[i] == kServiceHoldPolls) {
                    amCreditCountService(amCreditAddService(amCreditGetPlayerOfSlot(node, i), 1));
                }
            } else {
                n.hold[i] = 0;
            }
        }
    }
    // Has to follow the coin test above, which compares against the previous poll.
    n.previousSwitches = switches;
    return 0;
}

// Fills the request ring that amCreditGetRequest empties. amCreditPutEvent, despite its similar
// name, fills the separate notice ring read by amCreditGetEvent.
int amCreditSetEvent(int32_t kind, int32_t value1, int32_t value2, int32_t value3)
{
    amDiagPrint(g_diag, 1, "%s:%s: %d - 0x%X 0x%X 0x%X", "am_credit.c", "amCreditSetEvent", kind, unsigned(value1),
                unsigned(value2), unsigned(value3));
    Lock lock;
    if (!lock.Ok()) {
        return -1;
    }
    return RingPush(g_credit.requests, g_credit.requestRead, g_credit.requestWrite,
                    amCreditRequest{kind, value1, value2, value3});
}

const amCreditRequest* amCreditGetRequest()
{
    Lock lock;
    if (!lock.Ok() || !RingPop(g_credit.requests, g_credit.requestRead, g_credit.requestWrite, &g_credit.requestCopy)) {
        return nullptr;
    }
    return &g_credit.requestCopy;
}

int amCreditPutEvent(uint8_t notice)
{
    Lock lock;
    if (!lock.Ok()) {
        return -1;
    }
    return RingPush(g_credit.notices, g_credit.noticeRead, g_credit.noticeWrite, notice);
}

// 0 means that no notice is waiting, so 0 cannot serve as a notice value.
int amCreditGetEvent()
{
    Lock lock;
    uint8_t notice = 0;
    if (!lock.Ok() || !RingPop(g_credit.notices, g_credit.noticeRead, g_credit.noticeWrite, &notice)) {
        return 0;
    }
    return notice;
}

int amCreditIsEnough(int player, int kind)
{
    Lock lock;
    return lock.Ok() ? IsEnoughLocked(player, kind) : 0;
}

// Check and charge happen under one lock, so two callers cannot spend the same credits.
int amCreditPayOff(int player, int kind)
{
    Lock lock;
    if (!lock.Ok() || IsEnoughLocked(player, kind) != 2) {
        return 0;
    }
    if (!Cfg().freePlay) {
        amCreditPlayer& r = RecordOf(player);
        r.credits = uint8_t(r.credits - Cfg().cost[kind]);
        // Progress towards a bonus ends with a paid play, while coinFraction is kept.
        r.bonusFraction = 0;
        g_credit.changed[AM_CREDIT_CHANGED_PLAYERS] = 1;
    }
    return 1;
}

const char* amCreditGetCreditText(int player)
{
    Lock lock;
    if (!lock.Ok() || Cfg().freePlay || !InRange(player)) {
        return nullptr;
    }
    const amCreditPlayer& r = RecordOf(player);
    const int c = r.coinsPerCredit;
    char* text = g_credit.text;
    const size_t size = sizeof(g_credit.text);
    int len = 0;
    text[0] = '\0';
    // With c = 3, no credits and fraction 1 give "1/3", 2 credits and fraction 1 give "2 1/3", and
    // 2 credits alone give "2 " with its trailing space. With c = 1 an empty record gives "0 ".
    if (c <= 1 || r.credits) {
        len = snprintf(text, size, "%d ", r.credits);
    }
    if (c > 1 && (r.credits == 0 || r.coinFraction)) {
        snprintf(text + len, size - size_t(len), "%d/%d", r.coinFraction, c);
    }
    return text;
}

int amCreditGetPlayerCredits(amCreditPlayer* destination)
{
    Lock lock;
    if (!lock.Ok() || destination == nullptr) {
        return -1;
    }
    // The destination needs room for as many records as the configuration has players.
    memcpy(destination, g_credit.players, sizeof(amCreditPlayer) * Cfg().players);
    return 0;
}

int amCreditGetConfig(amCreditConfig* destination)
{
    Lock lock;
    if (!lock.Ok() || destination == nullptr) {
        return -1;
    }
    *destination = g_credit.config;
    return 0;
}

int amCreditGetCounters(amCreditCounters* destination)
{
    Lock lock;
    if (!lock.Ok() || destination == nullptr) {
        return -1;
    }
    *destination = g_credit.counters;
    return 0;
}

// Configuration and queued notices and requests stay as they are.
int amCreditClear()
{
    Lock lock;
    if (!lock.Ok()) {
        return -1;
    }
    for (amCreditPlayer& r : g_credit.players) {
        ResetRecord(r);
    }
    memset(&g_credit.counters, 0, sizeof(g_credit.counters));
    g_credit.changed[AM_CREDIT_CHANGED_PLAYERS] = 1;
    g_credit.changed[AM_CREDIT_CHANGED_COUNTERS] = 1;
    return 0;
}

// bonusFraction and serviceCount are kept, with or without alsoCredits.
int amCreditClearFractions(int alsoCredits)
{
    Lock lock;
    if (!lock.Ok()) {
        return -1;
    }
    for (amCreditPlayer& r : g_credit.players) {
        r.coinFraction = 0;
        if (alsoCredits) {
            r.credits = 0;
        }
    }
    g_credit.changed[AM_CREDIT_CHANGED_PLAYERS] = 1;
    return 0;
}

int amCreditIsPlainCoinSetting(const amCreditConfig* config)
{
    if (config == nullptr) {
        return 0;
    }
    const uint8_t m1 = config->coinMultiplier[0], m2 = config->coinMultiplier[1], c = config->coinsPerCredit;
    // One side of the coin-to-credit ratio must be 1: c = 1 with multipliers 3 and 1 passes, c = 2
    // with a multiplier of 2 does not.
    return config->bonusCoins == 0 && m1 <= 5 && m2 <= 5 && c <= 5 && (c == 1 || (m1 == 1 && m2 == 1));
}
