// iccardmgr_local.h -- the manager's state shared by its lock logic and its writes
#pragma once

#include <cstdint>

#include "devices/iccardmgr.h"
#include "devices/iccardserial.h"
#include "framework/task/pntask.h"

namespace iccard {

class CIcCardMgr : public PnTask {
public:
    explicit CIcCardMgr(PnTask* parent);
    ~CIcCardMgr() override;
    void Phase1Pre() override { Update(); }
    void Draw2Post() override {}
    void Update() override;

    int32_t m_iInitState = ICCARD_INIT_BUSY;
    int32_t m_iRWMStat = 1;
    int32_t m_iLastResult = 1;
    int32_t m_iPrevResult = ICCD_RET_ERROR;
    int32_t m_iLockRequested = 0;
    int32_t m_iFirstEvalPending = 0;
    int32_t m_iStatusFlag = 0;
    int32_t m_iBusy = 0;
    int32_t m_iEvalCode = 0;
    int32_t m_iSeqStep = 0;
    int32_t m_iSeqMode = 0;
    int32_t m_iSeqTarget = 0;
    int32_t m_iSeqRetries = 0;
    int32_t m_iSingleCard = 0;
    int32_t m_iOldRest = 0;
    int32_t m_iOldUpdateNum = 0;
    // The last write started on the held card ended well (cleared by a lock, an unlock and the
    // start of a write).
    int32_t m_iWriteDone = 0;
    char m_szOldName[128] = {};
    IcCardReadResult m_ReadResult = {};
    // The bytes each card holds as far as the manager knows them (read at the lock, then each
    // block a write finished with); a failed write leaves the card unknown.
    uint8_t m_cardBytes[2][ICCARD_BLOCK_SIZE] = {};
    int32_t m_cardKnown[2] = {};

private:
    void LockLogic(int32_t cardSwitch);
};

extern CIcCardMgr* g_pMgr;
extern int32_t g_iSlot;      // current slot: -1, 0, 1
extern int32_t g_iOtherFlag; // set while a sequence step builds a write for the other slot
extern int32_t g_iSavedRest;

// Module state with its log line when it changes.
void SetState(int32_t state, const char* line);
// The write sequence's frame (run by the lock logic while a step is set).
void RunSequence();
// Takes a read result as the lock read's and judges it as a finished lock read would (the
// card-data fuzz target; needs a manager).
void JudgeReadResult(const IcCardReadResult& result, int32_t writeCheck, int32_t singleCard);
// The cards as the lock read them; a write's result (the block sent reached the slot's card or not).
void NoteCardsRead();
void NoteWriteResult(int32_t result);
// Card image fields, little-endian, read at their offsets.
uint16_t Get16(const uint8_t* p);
void Put16(uint8_t* p, uint16_t v);

} // namespace iccard
