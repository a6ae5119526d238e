// userid.h -- the user-id lookups: by the card's access code (GetUerIdAc) and by a card password
// (GetUserIdPw), and the resolving step the other transactions run before their own request
//
// A transaction object is its own request record (status word first, then the request and reply
// fields), followed by the player record, the step and the result. From the moment it queues its
// request until the status word leaves 0, it must stay alive at the same address.
// Update answers 0 running, 1 user id known, 2 failed, 3 the request failed or the network was
// not usable, 4 the record has no card. Results: 0 running, 1 known, -1 failed, -2 network.
// No log line carries the access code or the password.
#pragma once

#include <cstddef>
#include <cstdint>

class CPlayerData;

class GetUerIdAc {
public:
    // Request record (GET_USERID_AC).
    int32_t m_iStatus = 0;
    uint32_t m_uAccessCode = 0;
    int32_t m_iReplyCode = 0; // preset 111 before asking
    uint32_t m_uUserId = 0;
    int32_t m_iReplyFlag = 0;
    // Transaction.
    CPlayerData* m_pPlayer = nullptr;
    int32_t m_iStep = 100; // 0 ask, 1 waiting, 2 finished, 100 finished at Init
    int32_t m_iResult = -1;

    void Init(CPlayerData* player);
    int Update();
    // The form that answers nothing (its owner reads m_iResult).
    void UpdateStep();
    int32_t GetResult() const { return m_iResult; }

private:
    int Step(bool returning);
};
static_assert(offsetof(GetUerIdAc, m_iReplyFlag) == 16);

class GetUserIdPw {
public:
    // Request record (GET_USERID_PW).
    int32_t m_iStatus = 0;
    char m_ReqPassword[20] = {}; // 16 characters and a terminating word
    int32_t m_iReplyCode = 0;
    uint32_t m_uUserId = 0;
    char m_ReplyPassword[20] = {}; // 16 characters and the terminator the reply adds
    // Transaction.
    CPlayerData* m_pPlayer = nullptr;
    char m_Password[20] = {}; // as entered; after a successful reply the server's
    int32_t m_iStep = 100;
    int32_t m_iResult = -1;

    // password: up to 16 characters, or null for none.
    void Init(CPlayerData* player, const char* password);
    int Update();
    // The form that sends without testing the record and stores the user id only into one.
    void UpdateStep();
    int32_t GetResult() const { return m_iResult; }

private:
    int Step(bool returning);
};
static_assert(offsetof(GetUserIdPw, m_iReplyCode) == 24);
static_assert(offsetof(GetUserIdPw, m_ReplyPassword) == 32);

// Outcome of resolving a record's user id before a transaction's own request.
enum UserIdResolve : int32_t { USERID_PENDING = 0, USERID_KNOWN = 1, USERID_NO_CARD = 2, USERID_FAILED = 3 };
UserIdResolve NetCmd_ResolveUserId(GetUerIdAc& lookup, CPlayerData* player);
// A record whose user id is non-zero and equal to its card's UserId.
bool NetCmd_HasKnownUserId(const CPlayerData* player);
// The user id its card carries (PlayerStatus UserId), as the player-data requests send it.
uint32_t CardUserId(const CPlayerData* player);
