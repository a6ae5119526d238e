// cardreissue.h -- the card reissue's server transactions as the card manager runs them: the begin
// and end transactions, the basic-data commit and the reissue's own player record
//
// The program connects these to the card manager's links (devices/iccardmgr.h).
#pragma once

#include <cstdint>

// Online for the request queue and the server link up.
int32_t CardReissue_IsNetworkUp();
// Starts a transaction with the card's code and access code: 1 started, 0 not on line.
int32_t CardReissue_BeginStart(uint32_t code, uint32_t accessCode);
int32_t CardReissue_EndStart(uint32_t code, uint32_t accessCode);
// Steps a transaction until it has a result: 0 running, 1 ok, -1 failed (or none started).
int32_t CardReissue_BeginStep();
int32_t CardReissue_EndStep();
// The card image the begin transaction received: 1 when copied.
int32_t CardReissue_BeginImage(uint8_t* out980);
// Queues the basic-data commit: 1 queued, -1 refused. CommitStatus gives 0 queued, 1 answered,
// -1 failed, and the reply code.
int32_t CardReissue_CommitBasicData(uint32_t userId, const char* name16, int32_t chrNo, const uint8_t* image,
                                    int32_t length);
int32_t CardReissue_CommitStatus(int32_t* result);
// Drops the transactions and the commit; a record the request queue still holds is kept until it
// is answered and dropped at a later release.
void CardReissue_Release();
// The reissue's player record: cleared and given the card; its user id for the commit.
void CardReissue_AssignPlayer(uint32_t serial, uint32_t accessCode);
uint32_t CardReissue_UserId();
