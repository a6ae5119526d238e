// iccardmgr.h -- the IC-card manager: lock, read and judge the cards in the reader, write, save
// and reissue them
#pragma once

#include <cstdint>

#include "app/links.h" // ICCARD_INIT_*

class PnTask;

// ---- card data area (the 1984 bytes of a slot) ----
//   0-979   card image        986  status byte     987  XOR of 0-986
//   988-1975 mirror of 0-987   1976-1983 trailer 00 01 02 03 04 K 06 K
constexpr int32_t ICCARD_IMAGE_SIZE = 980;
constexpr int32_t ICCARD_BLOCK_SIZE = 1984;
constexpr int32_t ICCARD_STATUS_BYTE = 986;
constexpr int32_t ICCARD_CHECK_BYTE = 987;
constexpr int32_t ICCARD_MIRROR = 988;
constexpr int32_t ICCARD_WRITE_MAX = 984;

// What the manager needs of the floors beside and above it. The program (or a test) fills them;
// each default is the least that works without that floor.
struct IcCardMgrLinks {
    // The card-present switch (default: bit 3 of player 2's second switch byte, first board).
    int32_t (*CardSwitch)();
    // The card solenoid (default: bit 0x40 of side 0's output byte) and the lamp event of a lock
    // (default: the lamp controller's event).
    void (*SetSolenoid)(int32_t on);
    void (*LampEvent)(int32_t type, float seconds);
    // The own player's 980-byte card image; 0 without a game object.
    int32_t (*CopyMyCardImage)(uint8_t* out);
    // Stores the save step in the game and in the manager (default: the manager only).
    void (*SetCardSaveStep)(int32_t step);
    // Reissue: network up (status 2, mode, server link 1), the two transactions, the commit.
    int32_t (*IsNetworkUp)();
    int32_t (*BeginReissueStart)(uint32_t code, uint32_t accessCode); // 1 started, 0 not on line
    int32_t (*BeginReissueStep)();                                    // 0 running, 1 ok, -1 failed
    int32_t (*BeginReissueImage)(uint8_t* out980);                    // 1 when copied
    int32_t (*EndReissueStart)(uint32_t code, uint32_t accessCode);
    int32_t (*EndReissueStep)();
    // Queues the basic-data commit; CommitStatus gives 0 queued, 1 answered, -1 failed.
    int32_t (*CommitBasicData)(uint32_t userId, const char* name16, int32_t chrNo, const uint8_t* image,
                               int32_t length);
    int32_t (*CommitStatus)(int32_t* result);
    void (*ReleaseReissue)();
    // The reissue player record: cleared and given the card; its user id for the commit.
    void (*AssignReissuePlayer)(uint32_t serial, uint32_t accessCode);
    uint32_t (*ReissueUserId)();
};
const IcCardMgrLinks& IcCardMgr_Links();
void IcCardMgr_SetLinks(const IcCardMgrLinks& links);
void IcCardMgr_ResetLinks();

// ---- creation ----
// Creates the task and opens the reader: 1; 0 (nothing done) on the LIVE cabinet or when one exists.
int32_t IcCardMgr_Create(PnTask* parent);
// Tests: the manager task, or null.
PnTask* IcCardMgr_GetTask();

// ---- lock and unlock ----
int32_t IcCardMgr_RequestLock();
// Asks the reader to release (eject) the card: 1 accepted, 0 without a manager or a lock.
int32_t IcCardMgr_RequestUnlock();

// ---- queries ----
int32_t IcCardMgr_GetModuleState();
// 3 without manager, 2 while writing, 0 card locked and read, 1 otherwise.
int32_t IcCardMgr_GetLockState();
// 0 ready, 3 initialising, 1 failed; 2 without a manager.
int32_t IcCardMgr_GetInitState();
int32_t IcCardMgr_GetInitStatus();
int32_t IcCardMgr_IsCardHeld();
int32_t IcCardMgr_IsLockOk();
int32_t IcCardMgr_IsTwoCardsOk();
int32_t IcCardMgr_IsDataBroken();
int32_t IcCardMgr_IsLockError();
int32_t IcCardMgr_AreBothCardsRead();
int32_t IcCardMgr_IsNewCard();
int32_t IcCardMgr_IsDummy();
int32_t IcCardMgr_GetStatusFlag();
int32_t IcCardMgr_GetEvalCode();
int32_t IcCardMgr_GetCurrentSlot();

// ---- slots, ids and data ----
void IcCardMgr_SelectSlot(int32_t slot);
uint8_t* IcCardMgr_ReadData(int32_t other, int32_t force);
uint8_t* IcCardMgr_GetSlotData(int32_t slot);
int32_t IcCardMgr_GetCardId(uint32_t* out);
int32_t IcCardMgr_GetSlotCardId(uint32_t* out, int32_t slot);
int32_t IcCardMgr_GetOtherCardId(uint32_t* out);
int32_t IcCardMgr_GetCardIdPair(uint32_t* other, uint32_t* current);
int32_t IcCardMgr_GetSlotValue(uint32_t* out, int32_t slot);
int32_t IcCardMgr_GetSlotIdPair(uint32_t* other, uint32_t* current);
int32_t IcCardMgr_HasMarker();

// ---- kinds, versions, plays ----
int32_t IcCardMgr_IsCardKindSpecial();
int32_t IcCardMgr_IsKind36();
int32_t IcCardMgr_IsKind37();
int32_t IcCardMgr_IsSlotKind37(int32_t slot);
int32_t IcCardMgr_IsSlotKindSpecial(int32_t slot);
int32_t IcCardMgr_IsBlankSlot(int32_t other);
int32_t IcCardMgr_GetRemainingPlays();
int32_t IcCardMgr_IsDeadline();
int32_t IcCardMgr_IsVer1Card(int32_t other);
int32_t IcCardMgr_IsVer0Card(int32_t other);
int32_t IcCardMgr_IsVer0CardInSlot(int32_t slot);
int32_t IcCardMgr_CheckSlot(int32_t slot);
int32_t IcCardMgr_GetOldCardRest();
int32_t IcCardMgr_GetOldCardUpdateNum();
const char* IcCardMgr_GetOldCardName();

// ---- test menu ----
void IcCardMgr_SetWriteCheck(int32_t on);
void IcCardMgr_ReleaseSolenoid();
// The output test's switch of the solenoid: held on until released (or a lock or unlock request).
void IcCardMgr_SolenoidTestOn();
void IcCardMgr_Reinit();

// ---- writes ----
int32_t IcCardMgr_StartWrite(const uint8_t* source, int32_t statusMode, int32_t type, int32_t force, int32_t blank);
int32_t IcCardMgr_WriteData(const uint8_t* source, int32_t length, int32_t statusMode, int32_t blank);
int32_t IcCardMgr_WriteDataKind36(const uint8_t* source, int32_t length);
int32_t IcCardMgr_WriteDataKind37(const uint8_t* source, int32_t length);
int32_t IcCardMgr_WriteDataKind(const uint8_t* source, int32_t length, int32_t ordinary);
int32_t IcCardMgr_WriteRaw(const uint8_t* block);
uint8_t* IcCardMgr_GetWriteBuffer();
uint8_t* IcCardMgr_GetBlockBuffer();

// ---- write sequences ----
void IcCardMgr_StartCopyToNew();
void IcCardMgr_StartMarkOld(int32_t mode);
void IcCardMgr_StartRestoreOld();
void IcCardMgr_StartTransfer();
void IcCardMgr_StartMarkSlot1(int32_t mode);
void IcCardMgr_StartErase();
int32_t IcCardMgr_EndSequence();
int32_t IcCardMgr_GetSequenceState();

// ---- end-of-play save ----
// ResetSave starts a new save; each ProcessSave call advances it (2 under way, 0 written, 1 the
// save gave up after 11 attempts).
void IcCardMgr_ResetSave();
int32_t IcCardMgr_ProcessSave();
int32_t IcCardMgr_GetSaveStep();
void IcCardMgr_SetSaveStep(int32_t step);

// ---- reissue ----
void IcCardMgr_SetReissueCode(uint32_t code);
void IcCardMgr_BeginReissue();
int32_t IcCardMgr_CommitCardData();
void IcCardMgr_ReleaseReissue();
const char* IcCardMgr_GetReissueName(); // 16 bytes
uint16_t IcCardMgr_GetReissueUpdateNum();
int32_t IcCardMgr_GetCommitState();

// Whether the card write of the current play has finished: 1 once a write the manager started on
// the card held since its lock ended well (the save's, a screen's or a sequence's), until the next
// write starts or the card is unlocked; 0 without a manager.
int32_t IcCardMgr_IsWriteDone();

// ---- test hooks ----
// The init state reported while no manager exists (default 2).
void IcCardMgr_SetInitState(int32_t state);
int32_t IcCardMgr_GetUnlockRequests();
void IcCardMgr_ResetRequests();
// The answers ProcessSave gives in turn after a reset, instead of saving (the last one repeats;
// null: save for real).
void IcCardMgr_SetSaveAnswers(const int32_t* answers, int32_t count);
// The solenoid bit of side 0's output byte; the last lamp event the default link sent.
int32_t IcCardMgr_IsSolenoidOn();
int32_t IcCardMgr_GetLastLampEvent();
