// servercommit.h -- CServerCommit: everything that changed in a player's data written back to the
// player-data server at the end of a play, as 21 sub-transactions; and the continue map's
// commit-and-card-save sequence
//
// Every sub-transaction is its own request record(s) followed by the player record, its user-id
// lookup, the step and the result (steps: 0 user id, 2 send, 3 wait, 4 finished, 5 next list
// entry, 100 finished at Init; results: 0 running, 1 success, -1 failure). From the moment it
// queues a request until the status word leaves 0 it must stay alive at the same address.
#pragma once

#include <cstdint>

#include "netcmd/netrecords.h"
#include "netcmd/playermsgs.h"
#include "netcmd/userid.h"
#include "player/playerdata.h"

// The words every transaction keeps after its records.
class CTransactionState {
public:
    CPlayerData* m_pPlayer = nullptr;
    int32_t m_iStep = 100;
    int32_t m_iResult = -1;
    int32_t GetStep() const { return m_iStep; }
    int32_t GetResult() const { return m_iResult; }

protected:
    // The record stored; without one or without the network: finished at Init with -1 (false).
    bool Begin(CPlayerData* player);
    void Finish(int32_t result)
    {
        m_iStep = 4;
        m_iResult = result;
    }
    void FinishAtInit(int32_t result)
    {
        m_iStep = 100;
        m_iResult = result;
    }
    // Step 0, the card's user id: known: on to step next; no card (nothing to send): finished with
    // 1; failed: finished with -1; pending: asked again next frame. The outcome is answered for the
    // transaction's own work beside it.
    UserIdResolve SettleUserId(UserIdResolve outcome, int32_t next);
    // A pair's transaction: both records stored and both user ids looked up; without the partner's
    // record finished at Init with -1.
    void BeginPair(CPlayerData* own, CPlayerData* partner, CPlayerData*& partnerField, GetUerIdAc& ownLookup,
                   GetUerIdAc& partnerLookup);
    UserIdResolve ResolveStep(GetUerIdAc& lookup, int32_t next)
    {
        return SettleUserId(NetCmd_ResolveUserId(lookup, m_pPlayer), next);
    }
};

// Both members' user ids (the pair rule): known when both are, pending, failed, or no card when
// there is nothing to send.
UserIdResolve NetCmd_ResolvePair(GetUerIdAc& own, CPlayerData* ownRecord, GetUerIdAc& partner,
                                 CPlayerData* partnerRecord);

// One request, sent when there is something to commit, judged by its reply code.
class CSingleCommit : public CTransactionState {
public:
    virtual ~CSingleCommit() = default;
    void Init(CPlayerData* player);
    void Update();

protected:
    virtual int32_t* StatusWord() = 0;
    // Extra condition at Init; when it fails the step finishes with 1 without a lookup. It is
    // tested before the network unless WantedFirst says otherwise.
    virtual bool Wanted() const { return true; }
    virtual bool WantedFirst() const { return true; }
    // Fills the body and queues it; false when there is nothing to send (the step succeeds).
    virtual bool Send() = 0;
    // A received reply: 1 success, -1 failure.
    virtual int32_t Judge() = 0;
    virtual void OnFailedRequest() {}
    GetUerIdAc m_Lookup;
};

// The readiness-guarded commits: sent only when the word is 3 (changed), then 5 until answered.
class CGuardedCommit : public CSingleCommit {
protected:
    explicit CGuardedCommit(int32_t index) : m_iIndex(index) {}
    int32_t& Flag() { return m_pPlayer->m_ServData.m_State[m_iIndex]; }
    bool Send() final;
    int32_t Judge() final;
    void OnFailedRequest() final;
    virtual void Fill() = 0;
    virtual int32_t Kind() const = 0;
    virtual int32_t ReplyCode() const = 0;
    virtual void OnSuccess() {}

private:
    const int32_t m_iIndex;
};

class CCommitBasicData : public CSingleCommit {
public:
    BasicDataRecord m_Body{};

protected:
    int32_t* StatusWord() override { return &m_Body.Status; }
    bool Send() override;
    int32_t Judge() override { return m_Body.ReplyCode == 1 || m_Body.ReplyCode == 2 ? 1 : -1; }
};

class CCommitAppDataV2 : public CGuardedCommit {
public:
    CCommitAppDataV2() : CGuardedCommit(SERV_APPDATA) {}
    AppDataRecord m_Body{};

protected:
    int32_t* StatusWord() override { return &m_Body.Status; }
    void Fill() override;
    int32_t Kind() const override { return 97; }
    int32_t ReplyCode() const override { return m_Body.ReplyCode; }
};

class CCommitPlayData : public CGuardedCommit {
public:
    CCommitPlayData() : CGuardedCommit(SERV_PLAYDATA) {}
    DefeatDataRecord m_Body{};

protected:
    int32_t* StatusWord() override { return &m_Body.Status; }
    void Fill() override;
    int32_t Kind() const override { return 125; }
    int32_t ReplyCode() const override { return m_Body.ReplyCode; }
};

class CCommitEventDataV2 : public CGuardedCommit {
public:
    CCommitEventDataV2() : CGuardedCommit(SERV_EVENT) {}
    TaikaiDataRecord m_Body{};

protected:
    int32_t* StatusWord() override { return &m_Body.Status; }
    bool Wanted() const override;
    void Fill() override;
    int32_t Kind() const override { return 130; }
    int32_t ReplyCode() const override { return m_Body.ReplyCode; }
    void OnSuccess() override;
};

class CCommitSpChData : public CGuardedCommit {
public:
    CCommitSpChData() : CGuardedCommit(SERV_SPCHALLENGE) {}
    SpecialDataRecord m_Body{};

protected:
    int32_t* StatusWord() override { return &m_Body.Status; }
    bool Wanted() const override { return m_pPlayer->m_ServData.m_SpChallenge.Id != 0; }
    void Fill() override;
    int32_t Kind() const override { return 135; }
    int32_t ReplyCode() const override { return m_Body.ReplyCode; }
};

class CCommitProRankingData : public CGuardedCommit {
public:
    CCommitProRankingData() : CGuardedCommit(SERV_WEEKLY) {}
    WeeklyDataRecord m_Body{};

protected:
    int32_t* StatusWord() override { return &m_Body.Status; }
    bool Wanted() const override;
    void Fill() override;
    int32_t Kind() const override { return 142; }
    int32_t ReplyCode() const override { return m_Body.ReplyCode; }
};

class CCommitItemDiffData : public CSingleCommit {
public:
    ItemDiffRecord m_Body{};
    int32_t m_iSource = 0; // 1: every received item
    void Init(CPlayerData* player, int32_t source)
    {
        m_iSource = source;
        CSingleCommit::Init(player);
    }

protected:
    int32_t* StatusWord() override { return &m_Body.Status; }
    bool Send() override;
    int32_t Judge() override;
};

class CCommitTitleDiffData : public CSingleCommit {
public:
    TitleDiffRecord m_Body{};

protected:
    int32_t* StatusWord() override { return &m_Body.Status; }
    bool Send() override;
    int32_t Judge() override;
};

class CCommitRankingEntry : public CSingleCommit {
public:
    UserRankEntryBody m_Body{};

protected:
    int32_t* StatusWord() override { return &m_Body.Status; }
    bool Wanted() const override { return m_pPlayer->m_ICCardData.m_PlayerStatus.SpPlayerId == 0; }
    bool Send() override;
    int32_t Judge() override { return m_Body.ReplyCode == 1 ? 1 : -1; }
};

class CGainPlayBonus : public CSingleCommit {
public:
    GainPlayBonusRecord m_Body{};

protected:
    int32_t* StatusWord() override { return &m_Body.Status; }
    bool WantedFirst() const override { return false; }
    bool Wanted() const override;
    bool Send() override;
    int32_t Judge() override;
    void OnFailedRequest() override { m_pPlayer->m_MobileBonus.Fail(); }
};

// PUT_MOBILE_TEAM_QUIZ_STATUS (116): user id, mobile id, team id, question id, status byte.
struct TeamQuizStatusRecord {
    int32_t Status;
    uint32_t UserId;
    int32_t MobileId, TeamId, TeamQueId, QueStatus;
    int32_t ReplyCode;
    int32_t Reply[2];
};
class CPutTeamQuizStatus : public CSingleCommit {
public:
    TeamQuizStatusRecord m_Body{};

protected:
    int32_t* StatusWord() override { return &m_Body.Status; }
    bool WantedFirst() const override { return false; }
    bool Wanted() const override;
    bool Send() override;
    int32_t Judge() override { return m_Body.ReplyCode == 1 ? 1 : -1; }
};

// PUT_MOBILE_ANSWER_BOX (117).
struct AnswerBoxRecord {
    int32_t Status;
    uint32_t UserId;
    int32_t MobileId, TableCore, TableFrame, BoardWallPaper, BoardFrame;
    int32_t ReplyCode;
};
class CPutAnswerBox : public CSingleCommit {
public:
    AnswerBoxRecord m_Body{};

protected:
    int32_t* StatusWord() override { return &m_Body.Status; }
    bool WantedFirst() const override { return false; }
    bool Wanted() const override { return m_pPlayer->m_iMobileUser != 0 && m_pPlayer->m_iAnswerBoxChanged != 0; }
    bool Send() override;
    int32_t Judge() override;
};

class CPutOperationData : public CSingleCommit {
public:
    OperationDataRecord m_Body{};

protected:
    int32_t* StatusWord() override { return &m_Body.Status; }
    bool Send() override;
    int32_t Judge() override { return m_Body.ReplyCode == 1 ? 1 : -1; }
};

class CCommitPairModeData : public CSingleCommit {
public:
    PairModeRecord m_Body{};

protected:
    int32_t* StatusWord() override { return &m_Body.Status; }
    bool Send() override;
    int32_t Judge() override { return m_Body.ReplyCode == 1 || m_Body.ReplyCode == 2 ? 1 : -1; }
};

// One request per index whose readiness word is 3; the indexes settle one by one.
class CArrayCommit : public CTransactionState {
public:
    virtual ~CArrayCommit() = default;
    void Update();
    // No index is left to commit (no word of the array is 3).
    bool IsNothingToCommit();

protected:
    virtual int32_t Count() const = 0;
    virtual int32_t GetFlag(int32_t i) = 0;
    virtual void SetFlag(int32_t i, int32_t v) = 0;
    virtual const int32_t* Body(int32_t i) const = 0; // status word
    virtual int32_t ReplyCodeOf(int32_t i) const = 0;
    virtual void Send(int32_t i) = 0;
    // The user ids of the commit (the own card's by default).
    virtual UserIdResolve ResolveIds() { return NetCmd_ResolveUserId(m_Lookup, m_pPlayer); }
    GetUerIdAc m_Lookup;
};

class CCommitGenreData : public CArrayCommit {
public:
    GenreDataRecord m_Bodies[9]{};
    int32_t m_iCount = 0;
    void Init(CPlayerData* player);

protected:
    int32_t Count() const override { return 8; }
    int32_t GetFlag(int32_t i) override { return m_pPlayer->m_ServData.m_State[SERV_GENRE0 + i]; }
    void SetFlag(int32_t i, int32_t v) override { m_pPlayer->m_ServData.m_State[SERV_GENRE0 + i] = v; }
    const int32_t* Body(int32_t i) const override { return &m_Bodies[i].Status; }
    int32_t ReplyCodeOf(int32_t i) const override { return m_Bodies[i].ReplyCode; }
    void Send(int32_t i) override;
};

class CCommitQuizData : public CArrayCommit {
public:
    QuizDataRecord m_Bodies[SERV_QUIZ_KINDS]{};
    void Init(CPlayerData* player);

protected:
    int32_t Count() const override { return SERV_QUIZ_KINDS; }
    int32_t GetFlag(int32_t i) override { return m_pPlayer->m_ServData.m_State[SERV_QUIZ0 + i]; }
    void SetFlag(int32_t i, int32_t v) override { m_pPlayer->m_ServData.m_State[SERV_QUIZ0 + i] = v; }
    const int32_t* Body(int32_t i) const override { return &m_Bodies[i].Status; }
    int32_t ReplyCodeOf(int32_t i) const override { return m_Bodies[i].ReplyCode; }
    void Send(int32_t i) override;
};

class CCommitPairQuizData : public CArrayCommit {
public:
    PairQuizRecord m_Bodies[10]{};
    CPlayerData* m_pPartner = nullptr;
    void Init(CPlayerData* own, CPlayerData* partner);

protected:
    int32_t Count() const override { return 10; }
    int32_t GetFlag(int32_t i) override { return m_pPlayer->m_ServData.GetDoublesState(32 + i); }
    void SetFlag(int32_t i, int32_t v) override { m_pPlayer->m_ServData.SetDoublesState(32 + i, v); }
    const int32_t* Body(int32_t i) const override { return &m_Bodies[i].Status; }
    int32_t ReplyCodeOf(int32_t i) const override { return m_Bodies[i].ReplyCode; }
    void Send(int32_t i) override;
    UserIdResolve ResolveIds() override;
    GetUerIdAc m_PartnerLookup;
};

// The close flags of a list's ended entries (state 3 → 4 when reported), one entry a frame.
template <class List, int Kind, int IdOffset>
class CCloseFlagCommit : public CTransactionState {
public:
    CloseFlagRecord m_Body{};
    int32_t m_iEntryId = 0;
    int32_t m_iIndex = 0;
    void Init(CPlayerData* player);
    void Update();

private:
    List& TheList();
    GetUerIdAc m_Lookup;
};
using CCommitEventCloseFlag = CCloseFlagCommit<CTournamentList, 134, 0>;
using CCommitSpChCloseFlag = CCloseFlagCommit<CSpChallengeList, 139, 100>;
using CCommitProRankingCloseFlag = CCloseFlagCommit<CWeeklyList, 149, 0>;

// The pair's basic data and its ranking entry, for both members.
class CCommitPairBasicData : public CTransactionState {
public:
    PairBasicRecord m_Body{};
    PairRankEntryBody m_Ranking{};
    CPlayerData* m_pPartner = nullptr;
    void Init(CPlayerData* own, CPlayerData* partner);
    void Update();

private:
    GetUerIdAc m_Lookup, m_PartnerLookup;
};

class CServerCommit {
public:
    static constexpr int32_t SUBS = 21;
    int32_t m_iResult = 1;  // 0 running, 1 every sub-transaction succeeded, -1 one failed
    int32_t m_iState = 100; // 0 running, 1 finished by Update, 100 finished at Start

    CCommitBasicData m_BasicData;
    CCommitAppDataV2 m_AppData;
    CCommitGenreData m_GenreData;
    CCommitQuizData m_QuizData;
    CCommitPlayData m_PlayData;
    CCommitEventDataV2 m_EventData;
    CCommitEventCloseFlag m_EventClose;
    CCommitSpChData m_SpChData;
    CCommitSpChCloseFlag m_SpChClose;
    CCommitProRankingData m_ProRankingData;
    CCommitProRankingCloseFlag m_ProRankingClose;
    CCommitItemDiffData m_ItemDiff;
    CCommitTitleDiffData m_TitleDiff;
    CCommitRankingEntry m_RankingEntry;
    CGainPlayBonus m_PlayBonus;
    CPutTeamQuizStatus m_TeamQuiz;
    CPutAnswerBox m_AnswerBox;
    CPutOperationData m_Operation;
    CCommitPairBasicData m_PairBasic;
    CCommitPairQuizData m_PairQuiz;
    CCommitPairModeData m_PairMode;

    CServerCommit();
    // closingCut 1: the store's closing time cut the play short (differences are dropped).
    int32_t Start(CPlayerData* player, int32_t gameType, int32_t closingCut, CPlayerData* partner);
    void Update();
    int32_t GetResult() const { return m_iResult; }
    int32_t GetState() const { return m_iState; }

private:
    // Result word and step of sub-transaction i (table order).
    CTransactionState& Sub(int32_t i);
    void StepSub(int32_t i);
};

// The continue map's commit then card save.
class CCommitAndSave : public CServerCommit {
public:
    CPlayerData* m_pPlayer = nullptr;
    int32_t m_iSaveResult = 0; // 1 no record, 2 commit failed, 3 card save failed, 4 both
    int32_t m_iSaveStep = 0;
    int32_t m_iSaveStatus = 0; // 1 running, 2 committed, 3 done, 4 done with an error

    void Reset();
    void Update();
};
