// serverload.h -- loading what the player-data server keeps about a player: the load steps, one
// per kind of record, and CServerUpdate that runs them in phases (CGetServData reloads)
//
// Steps: 0 user id, 2 ask, 3 wait, 4 finished, 5 and 6 the list loader (summaries), 100 finished at
// Init. A step asks for a record only while its readiness word is 1, sets it to 4 while the request
// is under way and to 2 once the answer is stored; a failed step gives up what it still wanted.
#pragma once

#include <cstdint>

#include "netcmd/netrecords.h"
#include "netcmd/servercommit.h"

// One request and its reply, stored into the player.
class CLoadStep : public CTransactionState {
public:
    virtual ~CLoadStep() = default;
    void Init(CPlayerData* player);
    void Update();

protected:
    virtual int32_t* StatusWord() = 0;
    virtual void Clear() = 0;
    virtual void MarkWanted() {}
    // Gives up what the step still wants (1 → 0) when it fails.
    virtual void Invalidate() {}
    // The user id is resolved and the player has no card: the step's own reaction (result 1).
    virtual void OnNoCard() {}
    // Queues the request; false when nothing is to be asked (the step ends with Unasked()).
    virtual bool Ask() = 0;
    virtual int32_t Unasked() { return 1; }
    // A reply: 1 or -1 the step's result, 0 keep waiting.
    virtual int32_t OnReply() = 0;
    virtual int32_t OnFailedRequest() { return -1; }
    // The result once the request has ended (the default: the reply's verdict).
    virtual int32_t Conclude(int32_t verdict) { return verdict; }
    GetUerIdAc m_Lookup;
};

class CUpdateBasicData : public CLoadStep {
public:
    BasicDataRecord m_Body{};

protected:
    int32_t* StatusWord() override { return &m_Body.Status; }
    void Clear() override;
    bool Ask() override;
    int32_t OnReply() override { return m_Body.ReplyCode == 1 ? 1 : -1; }
};

// A step over one readiness word of the player's server data.
class CSlotLoadStep : public CLoadStep {
protected:
    explicit CSlotLoadStep(int32_t index) : m_iIndex(index) {}
    int32_t& Flag() { return m_pPlayer->m_ServData.m_State[m_iIndex]; }
    // True (the word becomes 4) only while the word is 1: the step asks then.
    bool Asking();

private:
    const int32_t m_iIndex;
};

// The application and play records: a failed or empty answer leaves the record wanted (1) and the
// step fails.
class CHeldLoadStep : public CSlotLoadStep {
protected:
    using CSlotLoadStep::CSlotLoadStep;
    // After a reply: 2 when the record was stored, else 1 again; the step goes on to Conclude.
    int32_t Settle(bool stored);
    int32_t OnFailedRequest() override;
    int32_t Conclude(int32_t verdict) override;
};

class CUpdateAppData : public CHeldLoadStep {
public:
    CUpdateAppData() : CHeldLoadStep(SERV_APPDATA) {}
    AppDataRecord m_Body{};

protected:
    int32_t* StatusWord() override { return &m_Body.Status; }
    void Clear() override;
    void MarkWanted() override;
    void Invalidate() override;
    bool Ask() override;
    int32_t OnReply() override;
};

class CUpdateCustomData : public CLoadStep {
public:
    CustomDataRecord m_Body{};

protected:
    int32_t* StatusWord() override { return &m_Body.Status; }
    void Clear() override;
    bool Ask() override;
    int32_t OnReply() override;
};

class CUpdatePlayData : public CHeldLoadStep {
public:
    CUpdatePlayData() : CHeldLoadStep(SERV_PLAYDATA) {}
    DefeatDataRecord m_Body{};

protected:
    int32_t* StatusWord() override { return &m_Body.Status; }
    void Clear() override;
    void MarkWanted() override;
    void Invalidate() override;
    bool Ask() override;
    int32_t OnReply() override;
};

// The event, special-challenge and weekly records: a reply without data is success too.
class CFlagLoadStep : public CSlotLoadStep {
protected:
    using CSlotLoadStep::CSlotLoadStep;
    void MarkWanted() override;
    void Invalidate() override;
    void OnNoCard() override { Invalidate(); }
    int32_t OnFailedRequest() override
    {
        Flag() = SERVSTATE_NONE;
        return -1;
    }
    // Init for the record wantedId: when another one is held (HeldId, 0 none) it is reloaded while
    // the step asks, else the step fails.
    void InitFor(CPlayerData* player, uint32_t wantedId);
    virtual uint32_t HeldId() const { return 0; }
};

class CUpdateEventData : public CFlagLoadStep {
public:
    CUpdateEventData() : CFlagLoadStep(SERV_EVENT) {}
    TaikaiDataRecord m_Body{};
    int32_t m_iEventId = 0;
    void Init(CPlayerData* player, int32_t eventId);

protected:
    uint32_t HeldId() const override;
    int32_t* StatusWord() override { return &m_Body.Status; }
    void Clear() override;
    bool Ask() override;
    int32_t OnReply() override;
};

class CUpdateSpChallengeData : public CFlagLoadStep {
public:
    CUpdateSpChallengeData() : CFlagLoadStep(SERV_SPCHALLENGE) {}
    SpecialDataRecord m_Body{};
    int32_t m_iChallengeId = 0;
    void Init(CPlayerData* player, int32_t challengeId);

protected:
    uint32_t HeldId() const override;
    int32_t* StatusWord() override { return &m_Body.Status; }
    void Clear() override;
    bool Ask() override;
    int32_t OnReply() override;
};

class CUpdateProRnkData : public CFlagLoadStep {
public:
    CUpdateProRnkData() : CFlagLoadStep(SERV_WEEKLY) {}
    WeeklyDataRecord m_Body{};
    int32_t m_iLastId = 0;

protected:
    int32_t* StatusWord() override { return &m_Body.Status; }
    void Clear() override;
    void MarkWanted() override;
    bool Ask() override;
    int32_t OnReply() override;
};

// The item or title list in up to ten parts; the parts belong to the step.
class CUpdateListData : public CLoadStep {
public:
    NetListRecord m_Body{};
    ~CUpdateListData() override { m_Body.FreeParts(); }

protected:
    explicit CUpdateListData(bool titles) : m_bTitles(titles) {}
    int32_t* StatusWord() override { return &m_Body.Status; }
    void Clear() override;
    bool Ask() override;
    int32_t OnReply() override;

private:
    const bool m_bTitles;
};
class CUpdateItemData : public CUpdateListData {
public:
    CUpdateItemData() : CUpdateListData(false) {}
};
class CUpdateTitleData : public CUpdateListData {
public:
    CUpdateTitleData() : CUpdateListData(true) {}
};

class CUpdateDoublesPlData : public CLoadStep {
public:
    PairModeRecord m_Body{};

protected:
    int32_t* StatusWord() override { return &m_Body.Status; }
    void Clear() override;
    bool Ask() override;
    int32_t OnReply() override;
};

class CGetOperationData : public CLoadStep {
public:
    OperationDataRecord m_Body{};
    int32_t m_iSpare = 0;
    void Init(CPlayerData* player);

protected:
    int32_t* StatusWord() override { return &m_Body.Status; }
    void Clear() override;
    void Invalidate() override;
    bool Ask() override;
    int32_t OnReply() override;
};

// One ranking answer: type 16 national / area / store, type 17 a genre (progressive or not).
class CUpdateRankingData : public CLoadStep {
public:
    RankingRecord m_Body{};
    int32_t m_iType = 16;
    int32_t m_iValue = 0;
    int32_t m_iProgressive = 0;
    void Init(CPlayerData* player, int32_t type, int32_t value, int32_t progressive);

protected:
    int32_t* StatusWord() override { return &m_Body.Status; }
    void Clear() override;
    bool Ask() override;
    int32_t OnReply() override;
};

// One request per wanted index; the indexes settle one by one.
class CArrayLoad : public CTransactionState {
public:
    virtual ~CArrayLoad() = default;
    void Init(CPlayerData* player);
    void Update();

protected:
    virtual int32_t Count() const = 0;
    virtual int32_t& Flag(int32_t i) = 0;
    virtual bool Wanted(int32_t i) const = 0;
    virtual int32_t* Body(int32_t i) = 0;
    virtual int32_t ReplyCodeOf(int32_t i) const = 0;
    virtual void Ask(int32_t i) = 0;
    virtual void Store(int32_t i) = 0;
    virtual void OnComplete() {}
    virtual void PrepareWanted() {}
    void GiveUp();
    GetUerIdAc m_Lookup;
};

class CUpdateGenreData : public CArrayLoad {
public:
    GenreDataRecord m_Bodies[8]{};
    int32_t m_iCount = 0;

protected:
    int32_t Count() const override { return 8; }
    int32_t& Flag(int32_t i) override { return m_pPlayer->m_ServData.m_State[SERV_GENRE0 + i]; }
    bool Wanted(int32_t) const override { return true; }
    int32_t* Body(int32_t i) override { return &m_Bodies[i].Status; }
    int32_t ReplyCodeOf(int32_t i) const override { return m_Bodies[i].ReplyCode; }
    void Ask(int32_t i) override;
    void Store(int32_t i) override;
};

class CUpdateQuizData : public CArrayLoad {
public:
    QuizDataRecord m_Bodies[SERV_QUIZ_KINDS]{};
    int32_t m_aWanted[SERV_QUIZ_KINDS] = {};

protected:
    int32_t Count() const override { return SERV_QUIZ_KINDS; }
    int32_t& Flag(int32_t i) override { return m_pPlayer->m_ServData.m_State[SERV_QUIZ0 + i]; }
    bool Wanted(int32_t i) const override { return m_aWanted[i] == 1; }
    int32_t* Body(int32_t i) override { return &m_Bodies[i].Status; }
    int32_t ReplyCodeOf(int32_t i) const override { return m_Bodies[i].ReplyCode; }
    void Ask(int32_t i) override;
    void Store(int32_t i) override;
    void OnComplete() override { m_pPlayer->BuildSummary(); }
    void PrepareWanted() override;
};

// Loads each entry of a list: its data and its ranking answer.
template <int Which>
class CUpdateEventListT : public CTransactionState {
public:
    TaikaiDataRecord m_Taikai{};
    SpecialDataRecord m_Special{};
    WeeklyDataRecord m_Weekly{};
    RankingRecord m_Ranking{};
    int32_t m_iCurrentId = 0;
    int32_t m_iIndex = 0;
    void Init(CPlayerData* player);
    void Update();

private:
    GetUerIdAc m_Lookup;
};
using CUpdateEventList = CUpdateEventListT<0>;
using CUpdateSpChList = CUpdateEventListT<1>;
using CUpdateProRnkList = CUpdateEventListT<2>;

// A summary in parts, then its list loader.
template <int Which>
class CUpdateSummaryT : public CTransactionState {
public:
    TaikaiSummaryRecord m_Taikai{};
    SummaryRecord m_Summary{};
    CUpdateEventListT<Which> m_List;
    void Init(CPlayerData* player);
    void Update();

private:
    GetUerIdAc m_Lookup;
};
using CUpdateEventSummary = CUpdateSummaryT<0>;
using CUpdateSpChSummary = CUpdateSummaryT<1>;
using CUpdateProRnkSummary = CUpdateSummaryT<2>;

// The mobile site's property of the player, by the card's access code.
class CGetMobileProPerty : public CTransactionState {
public:
    MobilePropertyRecord m_Body{};
    CGetMobileProPerty() { Init(nullptr); }
    void Init(CPlayerData* player);
    void Update();
};

class CServerUpdate {
public:
    CPlayerData* m_pPlayer = nullptr;
    int32_t m_iResult = 1; // "Finish"
    int32_t m_iMode = 100; // 0 user id, 5 mobile, 2 main phase, 3 custom and operation, 100 done
    int32_t m_iFullLoad = 0;
    GetUerIdAc m_Lookup;
    CUpdateBasicData m_BasicData;
    CUpdateAppData m_AppData;
    CUpdateCustomData m_CustomData;
    CGetMobileProPerty m_Mobile;
    CUpdateGenreData m_GenreData;
    CUpdateQuizData m_QuizData;
    CUpdatePlayData m_PlayData;
    CUpdateEventData m_EventData;
    CUpdateEventSummary m_EventSummary;
    CUpdateSpChallengeData m_SpChData;
    CUpdateSpChSummary m_SpChSummary;
    CUpdateProRnkData m_ProRnkData;
    CUpdateProRnkSummary m_ProRnkSummary;
    CUpdateItemData m_ItemData;
    CUpdateTitleData m_TitleData;
    CUpdateRankingData m_National;
    CUpdateRankingData m_Genre[9];
    CUpdateRankingData m_Area;
    CUpdateRankingData m_Store;
    CUpdateRankingData m_Progressive[9];
    CGetOperationData m_Operation;
    CUpdateDoublesPlData m_Doubles;

    CServerUpdate();
    virtual ~CServerUpdate() = default;
    // noItems 1: the item list is not loaded.
    int32_t Start(CPlayerData* player, int32_t noItems);
    void Update();
    int32_t GetMode() const { return m_iMode; }
    int32_t GetResult() const { return m_iResult; }

protected:
    // The start both loads share: offline or without a player the load is done (result 1, false);
    // else the server's error cleared and the user id asked for.
    bool Begin(CPlayerData* player);
    void InitEventSteps();
    void InitRankingSlots();
    void InitOnceLoaded(); // basic, application, summaries, rankings, doubles
    void FailureCleanUp();

private:
    void MainPhase();
    void CustomPhase();
    void CheckCurrentEvent();
};

// The game-over and continue screens' reload: what a game cannot change is not asked again.
class CGetServData : public CServerUpdate {
public:
    int32_t Start(CPlayerData* player);
};
