// gameflow_internal.h -- small steps the game flow's sequences share (src/flow only)
#pragma once

#include <cstdint>

#include "netcmd/servercommit.h"

// General-bar part 0 closed; changed when it shows, else opened, with word 0 of its block.
void GameFlow_CloseBarPart0();
void GameFlow_OpenOrChangeBarPart0(int32_t word0);
// A sequence record (code, a, b) to the party: 1 when it went out.
int32_t GameFlow_SendSequence(int32_t code, int32_t a, int32_t b);
// A server transaction that has ended (step 4) or never started (step 100).
inline bool GameFlow_TransactionDone(const CTransactionState& t) { return t.GetStep() == 4 || t.GetStep() == 100; }

// The confirmation handshake of two cabinets of the store (the store fight, the doubles pair):
// each sends its refusal flag, then its matching time; steps 15, 16, 30 and 31 of the sequence's
// frame, with the retries of a record that could not be sent (12 and 13 frames), and steps 90 and
// 91 that tell the screen the result.
struct ConfirmHandshake {
    int32_t refusalCode, timeCode;
    int32_t (*matchingTime)();      // the own matching time (16 bits)
    void (*refusalSent)();          // once the refusal flag is out (null: nothing)
    float timeOut;                  // time units without an answer that count as a refusal (0: none)
    void (*told)(int32_t accepted); // the screen told whether the match stands
};
enum : int32_t {
    HS_SEND_REFUSAL = 15,
    HS_RECV_REFUSAL = 16,
    HS_SEND_TIME = 30,
    HS_RECV_TIME = 31,
    HS_TELL = 90,
    HS_TOLD = 91,
    HS_CLOSE = 92,
    HS_TIMED_OUT = 17, // the flag of a handshake that timed out
};
