// cardtrans.h -- the small transactions the card screens, the event and ranking screens and the
// game flow run by themselves: card property, mobile link and reissue; tournament, special-
// challenge and weekly status fetches; the pair loads and the customisation commit
//
// Steps and results as every transaction's (Part of userid.h): the record first, then the step and
// the result; a queued record stays in place until its status word has left 0.
#pragma once

#include <cstdint>

#include "netcmd/servercommit.h"

// GET_CARD_PROPERTY_FIRST (109).
class CGetCardPropertyFirst {
public:
    int32_t m_iStatus = 0;
    uint32_t m_uAccessCode = 0;
    int32_t m_iReplyCode = 0;
    int32_t m_aProperty[3] = {};
    int32_t m_iMobileId = 0;
    char m_Text32[32] = {};
    char m_Text16[16] = {}; // its terminator, when 16 long, lies under the last value
    int32_t m_iLastValue = 0;
    CPlayerData* m_pPlayer = nullptr;
    int32_t m_iStep = 4; // 2 ready, 3 waiting, 4 finished
    int32_t m_iResult = -1;

    CGetCardPropertyFirst() { Init(0, nullptr); }
    void Init(uint32_t accessCode, CPlayerData* player);
    void Update();
};

// LINK_CARD_TO_MOBILE (110).
class CLinkCardToMobile {
public:
    int32_t m_iStatus = 0;
    uint32_t m_uAccessCode = 0;
    int32_t m_iMobileId = 0;
    int32_t m_iUserId = 0;
    int32_t m_iLinkValue = 0;
    int32_t m_iReplyCode = 0;
    int32_t m_iStep = 4;
    int32_t m_iResult = -1;

    void Init(int32_t linkValue, CPlayerData* player);
    void Update();
};

// BEGIN_CARD_REISSUE / END_CARD_REISSUE (118, 119): after a success the step stands at 2 again,
// so the owner stops calling Update once the result is non-zero.
class CCardReissue {
public:
    int32_t m_iStatus = 0;
    int32_t m_aRequest[3] = {};
    int32_t m_iReplyCode = 0;
    int32_t m_iBlockLength = 0;
    uint8_t m_Block[1000] = {};
    int32_t m_iStep = 0;
    int32_t m_iResult = 0;

    int32_t m_iKind; // 118 or 119

    void Init(int32_t byteValue, int32_t a, int32_t b);
    void Update();

protected:
    explicit CCardReissue(int32_t kind) : m_iKind(kind) {}
};
class CBeginCardReissue : public CCardReissue {
public:
    CBeginCardReissue() : CCardReissue(118) {}
    // The server's 980-byte card image into out; 1 when the fetch succeeded, else 0 and nothing.
    int32_t GetCardImage(void* out) const;
};
class CEndCardReissue : public CCardReissue {
public:
    CEndCardReissue() : CCardReissue(119) {}
};

// The status fetches: steps 0 send, 1 wait, 100 finished; accessors answer 1 only after a success.
class CStatusFetch {
public:
    int32_t m_iStep = 0;
    int32_t m_iResult = 0;

protected:
    void Begin(int32_t* status);
    void Step(int32_t kind, int32_t* status, const int32_t* replyCode);
    bool Ok() const { return m_iResult == 1; }
};

class CUpdateTaikaiFloorStatus : public CStatusFetch {
public:
    TaikaiFloorRecord m_Body{};
    // Floors 0-based: at most 100 of them.
    void Init(int32_t eventId, int32_t first, int32_t last, int32_t third);
    void Update() { Step(132, &m_Body.Status, &m_Body.ReplyCode); }
    int32_t GetFloors(int32_t count, int32_t* out) const;
    int32_t GetValueA(int32_t* out) const;
    int32_t GetValueB(int32_t* out) const;
};

class CUpdateSpecialSectorStatus : public CStatusFetch {
public:
    SpecialSectorRecord m_Body{};
    // Sectors 0-based: at most 1200; the owner's block at most 1200 bytes.
    void Init(int32_t challengeId, int32_t first, int32_t last, int32_t ownSector, int32_t ownPoints, int32_t length,
              const void* block);
    void Update() { Step(137, &m_Body.Status, &m_Body.ReplyCode); }
    int32_t GetSummary(int32_t out[6]) const;
    int32_t GetValueA(int32_t* out) const;
    int32_t GetValueB(int32_t* out) const;
    int32_t GetSectors(int32_t count, int32_t* out) const;
};

// The weekly sectors share one record in the program: one fetch at a time.
class CUpdateWeeklySectorStatus : public CStatusFetch {
public:
    CUpdateWeeklySectorStatus();
    // Sectors as given: at most 400.
    void Init(int32_t rankingId, int32_t first, int32_t last, int32_t point);
    void Update();
    int32_t GetBorders(int32_t count, void* out) const;
    int32_t GetSectors(int32_t count, int32_t* out) const;
    int32_t GetValueA(int32_t* out) const;
    int32_t GetValueB(int32_t* out) const;
    static WeeklySectorRecord& Shared();
};

// The pair's basic data and its ranking value, for both members.
class CUpdatePairBasicData : public CTransactionState {
public:
    PairBasicRecord m_Body{};
    PairRankingRecord m_Ranking{};
    CPlayerData* m_pPartner = nullptr;
    CUpdatePairBasicData() { m_iStep = 100; }
    void Init(CPlayerData* own, CPlayerData* partner);
    void Update();

private:
    GetUerIdAc m_Lookup, m_PartnerLookup;
};

// The pair's statistics of the doubles kinds.
class CUpdatePairQuizData : public CTransactionState {
public:
    PairQuizRecord m_Bodies[10]{};
    CPlayerData* m_pPartner = nullptr;
    int32_t m_aSwitch[SERV_QUIZ_KINDS] = {};
    // Switch set-ups (each clears the switches first): kinds 32-41; kinds 32-41 with an own
    // record; the given kinds.
    void SwitchAllPairKinds();
    void SwitchPairKindsFor(const CPlayerData* own);
    void SwitchKinds(const int32_t* kinds, int32_t count);
    void Init(CPlayerData* own, CPlayerData* partner);
    void Update();

private:
    int32_t Flag(int32_t kind) const { return m_pPlayer->m_ServData.GetDoublesState(kind); }
    void SetFlag(int32_t kind, int32_t v) { m_pPlayer->m_ServData.SetDoublesState(kind, v); }
    void DropWaiting();
    GetUerIdAc m_Lookup, m_PartnerLookup;
};

// The character customisation (44 bytes, 48 with the equipped title's group).
class CCommitCustomData : public CSingleCommit {
public:
    CustomDataRecord m_Body{};

protected:
    int32_t* StatusWord() override { return &m_Body.Status; }
    bool Send() override;
    int32_t Judge() override { return m_Body.ReplyCode == 1 ? 1 : -1; }
};
