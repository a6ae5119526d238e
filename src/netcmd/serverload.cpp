// serverload.cpp -- the server data load: its steps and the phases of CServerUpdate
#include "netcmd/serverload.h"

#include <cstring>
#include <initializer_list>

#include "app/debuglog.h"
#include "gameparam/gameparam.h"
#include "netcmd/netkinds.h"
#include "netcmd/netport.h"
#include "player/playerservices.h"

namespace {

// Only the pointer is queued. The steps later poll the first word of the same record for the
// outcome, so a record has to stay in place and must not be cleared or reused until its request
// has ended.
int32_t Queue(int32_t kind, void* record) { return NetCmd_Queue(kind, record, NETITEM_PLAIN); }

// Only an empty slot becomes wanted. A HELD or CHANGED record keeps its flag, so marking does not
// cause a load over data the player already has.
void Want(int32_t& flag) { flag = flag == SERVSTATE_NONE ? SERVSTATE_LOAD : flag; }
// The counterpart of Want: only a slot still waiting for its load falls back to NONE, and a HELD
// record survives a failed load.
void GiveUp(int32_t& flag) { flag = flag == SERVSTATE_LOAD ? SERVSTATE_NONE : flag; }

// A request body cleared, with the card's user id and what fill adds, queued.
template <class Record, class Fill>
bool AskFor(Record& body, const CPlayerData* player, int32_t kind, Fill fill)
{
    // Clearing also resets the status word. A 1 or -1 left from an earlier request would otherwise
    // be taken for the answer to this one.
    memset(&body, 0, sizeof(body));
    body.UserId = CardUserId(player);
    fill(body);
    Queue(kind, &body);
    return true;
}
// Reply code 2 in the request: the server overwrites it with its own.
constexpr auto kReplyCode2 = [](auto& body) { body.ReplyCode = 2; };
constexpr auto kNothingMore = [](auto&) {};

} // namespace

// --- one request a step -------------------------------------------------------------------------

void CLoadStep::Init(CPlayerData* player)
{
    m_pPlayer = player;
    // Without a player or a network the step ends with -1 right here. Invalidate works on
    // m_pPlayer, which is why the pointer is stored first and why a null player skips the call.
    if (player == nullptr || !NetCmd_IsOnline()) {
        if (player != nullptr) {
            Invalidate();
        }
        FinishAtInit(-1);
        return;
    }
    Clear();
    m_iStep = 0;
    m_iResult = 0;
    m_Lookup.Init(player);
    // Records are marked only once the step is sure to start, so the offline exit above leaves no
    // new LOAD flag behind.
    MarkWanted();
}

void CLoadStep::Update()
{
    // Step 0 finds the user id, step 2 sends the request and step 3 waits for it. Each Update does
    // one of these, so a load takes several frames and does not block.
    switch (m_iStep) {
    case 0:
        switch (ResolveStep(m_Lookup, 2)) {
        case USERID_NO_CARD: OnNoCard(); break;
        case USERID_FAILED: Invalidate(); break;
        default: break;
        }
        break;
    case 2:
        // Ask returns false when the record needs no request, for instance because it is already
        // HELD. The step then ends at once with the result Conclude makes of Unasked.
        if (Ask()) {
            m_iStep = 3;
        } else {
            Finish(Conclude(Unasked()));
        }
        break;
    case 3: {
        // The status is 1 after a reply and -1 after a failure. Any other value leaves the verdict
        // at 0, which means the step keeps waiting and looks again next frame.
        const int32_t status = *StatusWord();
        int32_t verdict = 0;
        if (status == -1) {
            verdict = OnFailedRequest();
        } else if (status == 1) {
            verdict = OnReply();
        }
        if (verdict != 0) {
            // Conclude has the last word on the verdict, so a class can derive its result from the
            // record's flag instead.
            Finish(Conclude(verdict));
        }
        break;
    }
    default: break;
    }
}

void CUpdateBasicData::Clear() { memset(&m_Body, 0, sizeof(m_Body)); }

bool CUpdateBasicData::Ask() { return AskFor(m_Body, m_pPlayer, NETREQ_UPDATE_BASIC_DATA, kNothingMore); }

// Claims the slot for one request by moving it from LOAD to LOADING. Used on the left of && before
// AskFor, so a slot in another state neither clears the body nor queues anything.
bool CSlotLoadStep::Asking()
{
    if (Flag() != SERVSTATE_LOAD) {
        return false;
    }
    Flag() = SERVSTATE_LOADING;
    return true;
}

// The returned 1 only says that waiting is over, not that the load succeeded. Success is kept in
// the flag: HELD if stored, LOAD if not, and Conclude reads it from there.
int32_t CHeldLoadStep::Settle(bool stored)
{
    Flag() = stored ? SERVSTATE_HELD : SERVSTATE_LOAD; // any code but 1: nothing stored
    return 1;
}

int32_t CHeldLoadStep::OnFailedRequest() { return Settle(false); }

// The verdict is ignored and the flag decides. With reply code 0, for example, Settle leaves LOAD,
// Invalidate then withdraws the request and the step ends with -1. A record that was HELD and not
// asked for gives 1.
int32_t CHeldLoadStep::Conclude(int32_t)
{
    if (Flag() == SERVSTATE_LOAD) {
        Invalidate();
        return -1;
    }
    return 1;
}

void CUpdateAppData::Clear() { memset(&m_Body, 0, sizeof(m_Body)); }
void CUpdateAppData::MarkWanted() { m_pPlayer->WantAppData(); } // also over a held record
void CUpdateAppData::Invalidate() { GiveUp(Flag()); }

bool CUpdateAppData::Ask()
{
    return Asking() && AskFor(m_Body, m_pPlayer, NETREQ_UPDATE_APPLICATION_DATA, kNothingMore);
}

// The record is copied only for reply code 1; for any other code the player's old data stays as it
// was.
int32_t CUpdateAppData::OnReply()
{
    if (m_Body.ReplyCode == 1) {
        m_pPlayer->m_ServData.m_AppData.CopyIn(m_Body.Data);
    }
    return Settle(m_Body.ReplyCode == 1);
}

void CUpdateCustomData::Clear() { memset(&m_Body, 0, sizeof(m_Body)); }

bool CUpdateCustomData::Ask() { return AskFor(m_Body, m_pPlayer, NETREQ_UPDATE_CUSTOM_DATA, kReplyCode2); }

int32_t CUpdateCustomData::OnReply()
{
    if (m_Body.ReplyCode != 1) {
        return -1; // 0 and any other code: no customisation to apply
    }
    const TitleLists& l = m_pPlayer->m_TitleLists;
    DebugLog("ItemPossessNum  %d", l.ItemPossessNum);
    // The loop is bounded by the array size as well as by the count, so a count above OWNED_MAX
    // does not read past Items.
    for (int32_t i = 0; i < l.ItemPossessNum && i < TitleLists::OWNED_MAX; ++i) {
        DebugLog("%d .. %d", i, l.Items[i]);
    }
    MobileCustomAnswer answer{};
    answer.Success = 1;
    // The first 44 bytes are the values and bytes 44 to 47 the title group. A length of 20 fills
    // 20 bytes and leaves the rest zero, 46 fills all values but no title group, and a negative
    // length counts as 0.
    const int32_t length = m_Body.Length < 0 ? 0 : m_Body.Length;
    memcpy(answer.Values, m_Body.Data, size_t(length < 44 ? length : 44));
    if (length >= 48) {
        memcpy(&answer.TitleGroup, m_Body.Data + 44, sizeof(answer.TitleGroup));
    }
    m_pPlayer->SetMobileCustomData(answer);
    return 1;
}

void CUpdatePlayData::Clear() { memset(&m_Body, 0, sizeof(m_Body)); }
void CUpdatePlayData::MarkWanted() { m_pPlayer->WantPlayData(); }
void CUpdatePlayData::Invalidate() { m_pPlayer->GiveUpPlayData(); }

bool CUpdatePlayData::Ask() { return Asking() && AskFor(m_Body, m_pPlayer, NETREQ_UPDATE_DEFEAT_DATA, kReplyCode2); }

int32_t CUpdatePlayData::OnReply()
{
    if (m_Body.ReplyCode == 1) {
        m_pPlayer->m_ServData.m_PlayData.CopyIn(m_Body.Data);
    }
    return Settle(m_Body.ReplyCode == 1);
}

void CFlagLoadStep::MarkWanted() { Want(Flag()); }
void CFlagLoadStep::Invalidate() { GiveUp(Flag()); }

// Keeps a record of one event or challenge from passing for another. With event 5 HELD and 7
// wanted, the flag goes back to LOAD and 7 is fetched. If the other record is not HELD, for
// example CHANGED, it is left alone and the step ends with -1.
void CFlagLoadStep::InitFor(CPlayerData* player, uint32_t wantedId)
{
    CLoadStep::Init(player);
    // A step other than 0 means the base Init has already ended this load; reopening the flag then
    // would leave a LOAD that no request answers.
    if (m_iStep != 0) {
        return;
    }
    const uint32_t held = HeldId();
    // An id of 0 means that no record is held, so there is nothing that could belong to another
    // event.
    if (held == 0 || held == wantedId) {
        return;
    }
    if (Flag() == SERVSTATE_HELD) {
        Flag() = SERVSTATE_LOAD; // the held record belongs to another one: load it again
    } else {
        FinishAtInit(-1);
    }
}

void CUpdateEventData::Init(CPlayerData* player, int32_t eventId)
{
    m_iEventId = eventId;
    InitFor(player, uint32_t(eventId));
}

// The id is read from slot 1, the same slot OnReply fills, so the comparison in InitFor always
// concerns the record this loader would replace.
uint32_t CUpdateEventData::HeldId() const { return uint32_t(m_pPlayer->m_ServData.m_Event[1].EventId); }

void CUpdateEventData::Clear() { memset(&m_Body, 0, sizeof(m_Body)); }

bool CUpdateEventData::Ask()
{
    return Asking() && AskFor(m_Body, m_pPlayer, NETREQ_UPDATE_TAIKAI_DATA,
                              [this](TaikaiDataRecord& b) { b.EventId = m_iEventId; });
}

int32_t CUpdateEventData::OnReply()
{
    if (m_Body.ReplyCode == 1) {
        m_pPlayer->m_ServData.m_Event[1].CopyIn(m_Body.Event);
    }
    // A reply with a code other than 1 leaves the event data untouched but still sets HELD, so a
    // player without a record for this event does not fail the whole load.
    Flag() = SERVSTATE_HELD; // no record is a success too
    return 1;
}

void CUpdateSpChallengeData::Init(CPlayerData* player, int32_t challengeId)
{
    m_iChallengeId = challengeId;
    InitFor(player, uint32_t(challengeId));
}

uint32_t CUpdateSpChallengeData::HeldId() const { return m_pPlayer->m_ServData.m_SpChallenge.Id; }

void CUpdateSpChallengeData::Clear() { memset(&m_Body, 0, sizeof(m_Body)); }

bool CUpdateSpChallengeData::Ask()
{
    // Challenge ids travel with 100 added: challenge 7 is requested as 107, and OnReply takes the
    // 100 off again before storing. The special entry of kListKinds uses the same offset, and the
    // two have to agree.
    return Asking() && AskFor(m_Body, m_pPlayer, NETREQ_UPDATE_SPECIAL_DATA,
                              [this](SpecialDataRecord& b) { b.Id = m_iChallengeId + 100; });
}

int32_t CUpdateSpChallengeData::OnReply()
{
    // The offset is removed only for reply code 1, since no other code leads to the id being used.
    if (m_Body.ReplyCode == 1) {
        m_Body.Id -= 100;
        m_pPlayer->m_ServData.SpChCopyIn(m_Body.Data, uint32_t(m_Body.Id));
    }
    Flag() = SERVSTATE_HELD;
    return 1;
}

void CUpdateProRnkData::Clear() { memset(&m_Body, 0, sizeof(m_Body)); }

// m_iLastId is reset with each new load, so that an id left by an earlier reply is not taken for
// the result of this one.
void CUpdateProRnkData::MarkWanted()
{
    CFlagLoadStep::MarkWanted();
    m_iLastId = 0;
}

bool CUpdateProRnkData::Ask()
{
    // Word2 carries the player's rank in the request. After the reply the same word is read back,
    // and either goes to proRankingSetStatus or is kept in m_iLastId.
    const int32_t rank = m_pPlayer->m_ICCardData.m_PlayerStatus.RankV3;
    return Asking() &&
           AskFor(m_Body, m_pPlayer, NETREQ_UPDATE_WEEKLY_DATA_FIRST, [rank](WeeklyDataRecord& b) { b.Word2 = rank; });
}

int32_t CUpdateProRnkData::OnReply()
{
    if (m_Body.ReplyCode == 1) {
        m_pPlayer->m_ServData.m_ProRanking.CopyIn(m_Body.Data);
        NetCmd_Game().proRankingSetStatus(m_Body.Word2, m_Body.StartDate, m_Body.EndDate, m_Body.Word3);
    } else {
        m_iLastId = m_Body.Word2;
    }
    Flag() = SERVSTATE_HELD;
    return 1;
}

// Nothing is zeroed here because the body holds allocated parts. Overwriting their pointers would
// leak them, so Ask releases them with FreeParts before the body is used again.
void CUpdateListData::Clear() {}

bool CUpdateListData::Ask()
{
    m_Body.FreeParts(); // a previous answer's parts go
    // The body is not cleared as a whole, so the status word is reset by hand; a leftover 1 would
    // make step 3 read an answer that has not come yet.
    m_Body.Status = 0;
    m_Body.UserId = CardUserId(m_pPlayer);
    m_Body.Present = 2;
    Queue(m_bTitles ? NETREQ_UPDATE_TITLE_DATA : NETREQ_UPDATE_ITEM_DATA, &m_Body);
    return true;
}

int32_t CUpdateListData::OnReply()
{
    if (m_Body.Present != 1) {
        return -1;
    }
    IdBlock blocks[10];
    int32_t count = 0;
    // Unused part slots are null and are skipped, so the blocks lie packed at the front. With
    // parts in slots 0 and 2, count is 2. The blocks only borrow the values, so the parts must
    // outlive the load call below.
    for (NetListPart* part : m_Body.Parts) {
        if (part != nullptr) {
            blocks[count++] = IdBlock{part->Count, part->Values, nullptr};
        }
    }
    TitleLists& l = m_pPlayer->m_TitleLists;
    if (m_bTitles) {
        l.LoadOwnedTitles(blocks, count);
    } else {
        l.LoadOwnedItems(blocks, count, false);
    }
    return 1;
}

void CUpdateDoublesPlData::Clear() { memset(&m_Body, 0, sizeof(m_Body)); }

bool CUpdateDoublesPlData::Ask() { return AskFor(m_Body, m_pPlayer, NETREQ_UPDATE_PAIRMODE_DATA, kReplyCode2); }

// No record flag is involved here: a code other than 1 fails the step directly and leaves both the
// doubles record and the pair mode words unchanged.
int32_t CUpdateDoublesPlData::OnReply()
{
    if (m_Body.ReplyCode != 1) {
        return -1;
    }
    m_pPlayer->m_ServData.m_DoublesPlData.CopyIn(m_Body.Data);
    m_pPlayer->m_aPairModeWords[0] = m_Body.Words[0];
    m_pPlayer->m_aPairModeWords[1] = m_Body.Words[1];
    return 1;
}

// Old operation data is dropped before the base Init, which may call Invalidate when offline. In
// the other order the clearing would run over what Invalidate has just set.
void CGetOperationData::Init(CPlayerData* player)
{
    if (player != nullptr) {
        player->ClearOperationData();
    }
    CLoadStep::Init(player);
}

void CGetOperationData::Clear() { memset(&m_Body, 0, sizeof(m_Body)); }
void CGetOperationData::Invalidate() { m_pPlayer->WantOperationData(); }

bool CGetOperationData::Ask() { return AskFor(m_Body, m_pPlayer, NETREQ_GET_OPERATION_DATA, kReplyCode2); }

int32_t CGetOperationData::OnReply()
{
    if (m_Body.ReplyCode != 1) {
        return -1;
    }
    m_pPlayer->LoadSpecialItems(m_Body.Data, m_Body.Length);
    return 1;
}

// The three parameters stay in the object because the request is built frames later in Ask, and
// OnReply needs them again to find the slot for the position.
void CUpdateRankingData::Init(CPlayerData* player, int32_t type, int32_t value, int32_t progressive)
{
    m_iType = type;
    m_iValue = value;
    m_iProgressive = progressive;
    CLoadStep::Init(player);
}

void CUpdateRankingData::Clear() { memset(&m_Body, 0, sizeof(m_Body)); }

bool CUpdateRankingData::Ask()
{
    return AskFor(m_Body, m_pPlayer,
                  m_iProgressive == 1 ? NETREQ_UPDATE_RANKING_PROGRESSIVE : NETREQ_UPDATE_RANKING_RESULT,
                  [this](RankingRecord& b) {
                      b.Length = 8;
                      b.Category = m_iType;
                      b.Value = m_iValue;
                  });
}

int32_t CUpdateRankingData::OnReply()
{
    if (m_Body.ReplyCode != 1) {
        return -1;
    }
    // The value names the ranking: thousands the store, hundreds a class of its own, tens the area.
    const int32_t v = m_iValue;
    // Splits the value into a class and an index: 1012 gives class 3 and index 12, 205 gives class
    // 2 and index 5, 13 gives class 1 and index 13, and 0 gives class 0 and index 0.
    const int32_t cls = v >= 1000 ? 3 : v >= 100 ? 2 : v >= 1 ? 1 : 0;
    const int32_t index = v >= 1000 ? v % 1000 : v >= 100 ? v % 100 : v >= 1 ? v : 0;
    int32_t position = 0x7FFFFF; // a block without the position holds none
    // The position lies in bytes 4 to 7 of the result, so a block shorter than 8 bytes cannot
    // contain it.
    if (m_Body.ResultLength >= 8) {
        memcpy(&position, m_Body.Result + 4, sizeof(position));
    }
    m_pPlayer->SetRankFromReply(m_iType, index, cls, m_iProgressive, position);
    return 1;
}

// --- arrays -------------------------------------------------------------------------------------

void CArrayLoad::Init(CPlayerData* player)
{
    m_pPlayer = player;
    if (player != nullptr) {
        // The wanted entries are worked out before Begin, because the failure path needs them too:
        // GiveUp only touches entries that Wanted reports.
        PrepareWanted();
    }
    if (!Begin(player)) {
        if (player != nullptr) {
            GiveUp();
        }
        return;
    }
    m_Lookup.Init(player);
    for (int32_t i = 0; i < Count(); ++i) {
        // Entries that are already HELD keep their flag, so starting the load again asks only for
        // what is still absent.
        if (Wanted(i)) {
            Want(Flag(i));
        }
    }
}

// Withdraws the entries still at LOAD and leaves loaded ones HELD. The member hides the free
// function of the same name, hence the explicit scope in the call.
void CArrayLoad::GiveUp()
{
    for (int32_t i = 0; i < Count(); ++i) {
        if (Wanted(i)) {
            ::GiveUp(Flag(i));
        }
    }
}

void CArrayLoad::Update()
{
    if (m_iStep == 0) {
        if (ResolveStep(m_Lookup, 2) == USERID_FAILED) {
            GiveUp();
        }
        return;
    }
    if (m_iStep == 2) {
        // All open entries are requested in the same frame, each with its own body, so their
        // replies may arrive in any order.
        for (int32_t i = 0; i < Count(); ++i) {
            if (Flag(i) == SERVSTATE_LOAD) {
                Flag(i) = SERVSTATE_LOADING;
                Ask(i);
            }
        }
        m_iStep = 3;
        return;
    }
    if (m_iStep != 3) {
        return;
    }
    // "open" means that a request is still under way, "missing" that an entry came back without
    // data. Both are worked out afresh each frame from the flags.
    bool open = false;
    bool missing = false;
    for (int32_t i = 0; i < Count(); ++i) {
        if (Flag(i) == SERVSTATE_LOADING) {
            const int32_t status = *Body(i);
            if (status == 1 && ReplyCodeOf(i) == 1) {
                Store(i);
                Flag(i) = SERVSTATE_HELD;
            } else if (status == 1 || status == -1) {
                // Going back to LOAD does not repeat the request, since asking happens only in
                // step 2. It marks the entry as failed, and the test after this block counts it as
                // missing in this and later frames.
                Flag(i) = SERVSTATE_LOAD; // any other code is no data either
            } else {
                open = true;
            }
        }
        missing = missing || Flag(i) == SERVSTATE_LOAD;
    }
    // An early failure does not end the step while other replies are due, because their bodies are
    // still in use by the queue.
    if (open) {
        return;
    }
    // One missing entry fails the whole array, but what arrived is kept. If seven of eight genres
    // come, those seven stay HELD, the eighth falls back to NONE and the result is -1.
    if (missing) {
        GiveUp();
        Finish(-1);
    } else {
        OnComplete();
        Finish(1);
    }
}

void CUpdateGenreData::Ask(int32_t g)
{
    GenreDataRecord& b = m_Bodies[g];
    memset(&b, 0, sizeof(b));
    m_iCount = 8;
    b.UserId = CardUserId(m_pPlayer);
    b.Genre = g;
    b.ReplyCode = 2;
    Queue(NETREQ_UPDATE_GENRE_DATA, &b);
}

void CUpdateGenreData::Store(int32_t g) { m_pPlayer->m_ServData.GenreCopyIn(g, m_Bodies[g].Data); }

void CUpdateQuizData::PrepareWanted()
{
    for (int32_t k = 0; k < SERV_QUIZ_KINDS; ++k) {
        // Kinds 0 to 8 and 10 are wanted unconditionally. The loop also zeroes the remaining
        // kinds, so marks from an earlier player do not survive.
        m_aWanted[k] = k <= 10 && k != 9 ? 1 : 0;
    }
    int32_t marks[32] = {};
    m_pPlayer->MarkFourPlayerTypes(marks);
    int32_t (*const local4[3])(int32_t, int32_t) = {
        GameParam_Get4Local_QuizTypeRatio1, GameParam_Get4Local_QuizTypeRatio2, GameParam_Get4Local_QuizTypeRatio3};
    int32_t (*const doubles[3])(int32_t, int32_t) = {GameParam_GetW_QuizTypeRatio1, GameParam_GetW_QuizTypeRatio2,
                                                     GameParam_GetW_QuizTypeRatio3};
    // Types 0 to 13 belong to kinds 16 to 29, so type 4 is kind 20. A type is wanted if the player
    // has it marked or if one of the three tables gives it a positive ratio in one of six rows;
    // the search stops at the first hit.
    for (int32_t t = 0; t < 14; ++t) {
        for (int32_t table = 0; table < 3 && !marks[t]; ++table) {
            for (int32_t row = 0; row < 6 && !marks[t]; ++row) {
                marks[t] = local4[table](row, t) > 0 ? 1 : 0;
            }
        }
        m_aWanted[16 + t] = marks[t] != 0 ? 1 : 0;
    }
    // The doubles types 0 to 9 belong to kinds 32 to 41. Here only the ratio tables decide, and
    // nothing from the player is added.
    for (int32_t t = 0; t < 10; ++t) {
        int32_t wanted = 0;
        for (int32_t table = 0; table < 3 && !wanted; ++table) {
            for (int32_t row = 0; row < 6 && !wanted; ++row) {
                wanted = doubles[table](row, t) > 0 ? 1 : 0;
            }
        }
        m_aWanted[32 + t] = wanted;
    }
}

void CUpdateQuizData::Ask(int32_t k)
{
    QuizDataRecord& b = m_Bodies[k];
    memset(&b, 0, sizeof(b));
    b.UserId = CardUserId(m_pPlayer);
    b.Kind = k;
    b.ReplyCode = 2;
    Queue(NETREQ_UPDATE_QUIZ_DATA, &b);
}

void CUpdateQuizData::Store(int32_t k) { m_pPlayer->m_ServData.QuizCopyIn(k, m_Bodies[k].Data); }

// --- lists and summaries ------------------------------------------------------------------------

namespace {
// CUpdateSummaryT reads the arrays of a summary through a cast to EventIdAnswer, so a change in
// the size of either type has to stop the build.
static_assert(sizeof(SummaryArrays) == sizeof(EventIdAnswer), "a summary's arrays are the two id lists");

// What differs between the three lists: the request for the entry's data, the ranking category,
// and the offset added to the entry's id on the wire. The table is indexed by Which.
struct ListKinds {
    int32_t data, category, offset;
};
constexpr ListKinds kListKinds[3] = {
    {NETREQ_UPDATE_TAIKAI_DATA, 3, 0}, {NETREQ_UPDATE_SPECIAL_DATA, 2, 100}, {NETREQ_UPDATE_WEEKLY_DATA, 18, 0}};
} // namespace

// Which selects the list at compile time: 0 the events, 1 the special challenges, 2 the weekly
// rankings. The loader goes through the entries one at a time, in the cycle of steps 5, 2 and 3.
template <int Which>
void CUpdateEventListT<Which>::Init(CPlayerData* player)
{
    m_iIndex = 0;
    if (Begin(player)) {
        m_Lookup.Init(player);
    }
}

template <int Which>
void CUpdateEventListT<Which>::Update()
{
    if (m_pPlayer == nullptr) {
        return;
    }
    CPlayerData& p = *m_pPlayer;
    const int32_t entries = Which == 0   ? p.m_EventList.EntryNum
                            : Which == 1 ? p.m_SpChallengeList.EntryNum
                                         : p.m_WeeklyList.EntryNum;
    const EventEntryState* states = Which == 0   ? p.m_EventList.States
                                    : Which == 1 ? p.m_SpChallengeList.States
                                                 : p.m_WeeklyList.States;
    // This pointer is both polled for the outcome and queued as the record itself in step 2, so
    // Status has to remain the first member of all three record types.
    int32_t* dataStatus = Which == 0 ? &m_Taikai.Status : Which == 1 ? &m_Special.Status : &m_Weekly.Status;
    switch (m_iStep) {
    case 0:
        if (ResolveStep(m_Lookup, 5) == USERID_KNOWN) {
            m_iIndex = 0;
        }
        break;
    case 5:
        // The walk ends at the entry count or after ten entries, whichever comes first, so an
        // EntryNum of 12 does not read past States. An empty list finishes with 1 straight away.
        if (m_iIndex >= entries || m_iIndex >= 10) {
            Finish(1);
        } else {
            m_iCurrentId = states[m_iIndex].Id;
            m_iStep = 2;
        }
        break;
    case 2: {
        const ListKinds& k = kListKinds[Which];
        // The records are reused for each entry. Without the clearing, the status 1 of the
        // previous entry would pass for the reply to this one in step 3.
        memset(&m_Taikai, 0, sizeof(m_Taikai));
        memset(&m_Special, 0, sizeof(m_Special));
        memset(&m_Weekly, 0, sizeof(m_Weekly));
        memset(&m_Ranking, 0, sizeof(m_Ranking));
        const uint32_t uid = CardUserId(m_pPlayer);
        // Data and ranking are requested under the same shifted id: entry 7 of the special
        // challenges asks for 107 in both, while the other two lists send the id unchanged.
        const int32_t id = m_iCurrentId + k.offset;
        if (Which == 0) {
            m_Taikai.UserId = uid;
            m_Taikai.EventId = id;
        } else if (Which == 1) {
            m_Special.UserId = uid;
            m_Special.Id = id;
        } else {
            m_Weekly.UserId = uid;
            m_Weekly.Word2 = id;
        }
        Queue(k.data, dataStatus);
        m_Ranking.UserId = uid;
        m_Ranking.Length = 8;
        m_Ranking.Category = k.category;
        m_Ranking.Value = id;
        Queue(NETREQ_UPDATE_RANKING_RESULT, &m_Ranking);
        m_iStep = 3;
        break;
    }
    case 3: {
        const int32_t a = *dataStatus;
        const int32_t b = m_Ranking.Status;
        if ((a != 1 && a != -1) || (b != 1 && b != -1)) {
            break; // the records stay put until both requests have ended
        }
        const int32_t code = Which == 0 ? m_Taikai.ReplyCode : Which == 1 ? m_Special.ReplyCode : m_Weekly.ReplyCode;
        // An entry is filled only if both requests succeeded and both replies carry code 1. Half
        // an answer is dropped, and the entry keeps what it had.
        if (a == 1 && b == 1 && code == 1 && m_Ranking.ReplyCode == 1) {
            int32_t ranking[3] = {};
            memcpy(ranking, m_Ranking.Result, size_t(m_Ranking.ResultLength < 12 ? m_Ranking.ResultLength : 12));
            if (Which == 0) {
                p.m_EventList.SetEntry(m_iIndex, m_Taikai.Event, ranking);
            } else if (Which == 1) {
                p.m_SpChallengeList.SetEntry(m_iIndex, m_Special.Data, ranking);
            } else {
                const int32_t extra[3] = {m_Weekly.Word4, m_Weekly.StartDate, m_Weekly.EndDate};
                p.m_WeeklyList.SetEntry(m_iIndex, m_Weekly.Data, ranking, extra);
            }
        }
        ++m_iIndex; // a failed entry does not fail the loader
        m_iStep = 5;
        break;
    }
    default: break;
    }
}

template <int Which>
void CUpdateSummaryT<Which>::Init(CPlayerData* player)
{
    if (Begin(player)) {
        m_Lookup.Init(player);
    }
}

// First the summary with its id lists is fetched and stored, then the list loader is started for
// the entries. Step 6 passes the frames on to that loader until it has ended.
template <int Which>
void CUpdateSummaryT<Which>::Update()
{
    int32_t* status = Which == 0 ? &m_Taikai.Status : &m_Summary.Status;
    switch (m_iStep) {
    case 0: ResolveStep(m_Lookup, 2); break;
    case 2:
        if (Which == 0) {
            memset(&m_Taikai, 0, sizeof(m_Taikai));
            m_Taikai.UserId = CardUserId(m_pPlayer);
            m_Taikai.Select[0] = 64;
            Queue(NETREQ_UPDATE_TAIKAI_SUMMARY_DATA, &m_Taikai);
        } else {
            memset(&m_Summary, 0, sizeof(m_Summary));
            m_Summary.UserId = CardUserId(m_pPlayer);
            Queue(Which == 1 ? NETREQ_UPDATE_SPECIAL_SUMMARY_DATA : NETREQ_UPDATE_WEEKLY_SUMMARY_DATA, &m_Summary);
        }
        m_iStep = 3;
        break;
    case 3: {
        // Both 0 and 2 mean the request has not ended yet. Only afterwards may the reply fields be
        // read.
        if (*status == 0 || *status == 2) {
            break;
        }
        const int32_t present = Which == 0 ? m_Taikai.Present : m_Summary.Present;
        if (*status != 1 || present != 1) {
            Finish(-1);
            break;
        }
        CPlayerData& p = *m_pPlayer;
        if (Which == 0) {
            const EventIdAnswer& ids = *reinterpret_cast<const EventIdAnswer*>(&m_Taikai.A);
            // The id lists go into the player before m_List starts, because that loader takes its
            // entries from the player's list and not from this reply.
            p.m_EventList.SetIdLists(ids);
            const int32_t* v = m_Taikai.Values;
            p.m_ServData.m_EventSummary.SetFromReply(uint32_t(v[0]), uint32_t(v[1]), uint32_t(v[2]), uint32_t(v[3]));
        } else if (Which == 1) {
            p.m_SpChallengeList.SetIdLists(*reinterpret_cast<const EventIdAnswer*>(&m_Summary.A));
            p.m_SpChallengeList.AddFromIdList2(p.m_ICCardData.m_EventStat);
        } else {
            p.m_WeeklyList.SetIdLists(*reinterpret_cast<const EventIdAnswer*>(&m_Summary.A));
        }
        m_iStep = 5;
        break;
    }
    case 5:
        m_List.Init(m_pPlayer);
        m_iStep = 6;
        break;
    case 6:
        // The inner loader is stepped and checked in the same frame, so its end is passed on
        // without delay. Single entries that failed do not show here, since the list still ends
        // with 1.
        if (m_List.m_iResult == 0) {
            m_List.Update();
        }
        if (m_List.m_iResult != 0) {
            Finish(m_List.m_iResult == 1 ? 1 : -1);
        }
        break;
    default: break;
    }
}

// The member functions are defined in this source file, so other files can only link to the
// variants instantiated here. A further list kind would need its own line.
template class CUpdateEventListT<0>;
template class CUpdateEventListT<1>;
template class CUpdateEventListT<2>;
template class CUpdateSummaryT<0>;
template class CUpdateSummaryT<1>;
template class CUpdateSummaryT<2>;

// --- the mobile property ------------------------------------------------------------------------

void CGetMobileProPerty::Init(CPlayerData* player)
{
    m_pPlayer = player;
    if (player != nullptr) {
        // The team and mobile fields are reset before the network test, so even when offline no
        // team, emblem or question from an earlier load stays on the player.
        SCUSTOMIZEDATA& c = player->m_ICCardData.m_PlayerStatus.Customize;
        player->m_iMobileUser = 0;
        player->m_iMobileLoaded = 0;
        c.TeamEmblem = 0;
        c.TeamId = 0;
        c.TeamName[0] = '\0';
        c.EmblemFrame = 0;
        c.UseMobile = 0;
        memset(&player->m_TeamQuestion, 0, sizeof(player->m_TeamQuestion));
        DebugLog("CGetMobileProPerty::Init");
    }
    const int32_t online = NetCmd_IsOnline();
    DebugLog("NetAccess %d", online);
    // There is no user id lookup here, so the work starts at step 2. A null player is not caught
    // until the first Update, which then ends with -1.
    m_iStep = online ? 2 : 100;
    m_iResult = online ? 0 : -1;
    DebugLog("Mode  %d", m_iStep);
}

void CGetMobileProPerty::Update()
{
    if (m_iStep == 2) {
        if (m_pPlayer == nullptr) {
            Finish(-1);
            return;
        }
        memset(&m_Body, 0, sizeof(m_Body));
        // The mobile property is looked up by access code and not by user id, which is why this
        // step can run before the other ones.
        m_Body.AccessCode = m_pPlayer->m_iAccessCode;
        m_Body.Result = 2;
        Queue(NETREQ_GET_MOBILE_PROPERTY, &m_Body);
        m_iStep = 3;
    } else if (m_iStep == 3) {
        if (m_Body.Status == -1) {
            Finish(-1);
        } else if (m_Body.Status == 1) {
            if (m_Body.Result != 1) {
                Finish(-1);
                return;
            }
            // The reply is gathered in a zeroed answer first and applied in one call, so a failed
            // or refused request changes nothing beyond the reset done in Init.
            CPlayerData::MobileAnswer a{};
            const MobilePropertyRecord& m = m_Body;
            a.MobileId = m.MobileId;
            a.TableCore = m.TableCore;
            a.TableFrame = m.TableFrame;
            a.BoardWallPaper = m.TableMark;
            a.BoardFrame = m.BoardFrame;
            a.TeamId = m.TeamId;
            memcpy(a.TeamName, m.TeamName, sizeof(a.TeamName));
            // The name may fill its array without a terminator. The last byte is therefore
            // overwritten, at the cost of one character in a name of full length.
            a.TeamName[sizeof(a.TeamName) - 1] = '\0';
            a.EmblemFrame = m.EmblemFrame;
            a.TeamEmblem = m.TeamEmblem;
            a.TeamQueNum = m.TeamQueNum;
            a.TeamQueId = m.TeamQueId;
            a.TeamQueSize = m.TeamQueSize;
            a.TeamQuestion = m.TeamQuestion;
            // The three customisation blocks: titles, touch motions, voices, 16 bits each.
            memcpy(a.Title, m.Custom0,
                   size_t(m.Custom0Length < int32_t(sizeof(a.Title)) ? m.Custom0Length : sizeof(a.Title)));
            memcpy(a.TouchMot, m.Custom1,
                   size_t(m.Custom1Length < int32_t(sizeof(a.TouchMot)) ? m.Custom1Length : sizeof(a.TouchMot)));
            memcpy(a.Voice, m.Custom2,
                   size_t(m.Custom2Length < int32_t(sizeof(a.Voice)) ? m.Custom2Length : sizeof(a.Voice)));
            m_pPlayer->ApplyMobileProperty(a);
            m_pPlayer->m_iMobileLoaded = 1;
            Finish(1);
        }
    }
}

// --- the load -----------------------------------------------------------------------------------

CServerUpdate::CServerUpdate() { Start(nullptr, 0); }

// Without a current event or challenge there is nothing to load. Such a step is set to 100 with
// result 1, because MainPhase waits for results other than 0 and counts anything but 1 as a
// failure.
void CServerUpdate::InitEventSteps()
{
    CPlayerData* p = m_pPlayer;
    m_EventSummary.Init(p);
    const int32_t eventId = EventData_Game().currentEventId();
    if (eventId != 0) {
        m_EventData.Init(p, eventId);
    } else {
        m_EventData.m_iStep = 100;
        m_EventData.m_iResult = 1;
    }
    PlayerSpChallengeInfo info{};
    // info.Vol may be used only if the call reports success; a volume of 0 also counts as no
    // challenge running.
    if (PlayerSvc().spChallengeInfo(&info) && info.Vol != 0) {
        m_SpChData.Init(p, int32_t(info.Vol));
    } else {
        m_SpChData.m_iStep = 100;
        m_SpChData.m_iResult = 1;
    }
}

void CServerUpdate::InitRankingSlots()
{
    CPlayerData* p = m_pPlayer;
    m_National.Init(p, 16, 0, 0);
    // Only the low 16 bits name the area and the place. If they are 0 the slot is marked as done,
    // since value 0 would ask for the national ranking again.
    const int32_t area = p->m_iAreaId & 0xFFFF;
    const int32_t place = p->m_iPlaceId & 0xFFFF;
    if (area != 0) {
        m_Area.Init(p, 16, area, 0);
    } else {
        m_Area.m_iStep = 100;
        m_Area.m_iResult = 1;
    }
    if (place != 0) {
        // The 1000 marks the value as a store ranking for CUpdateRankingData::OnReply: place 12 is
        // sent as 1012 and comes out as class 3, index 12.
        m_Store.Init(p, 16, place + 1000, 0);
    } else {
        m_Store.m_iStep = 100;
        m_Store.m_iResult = 1;
    }
    for (int32_t g = 0; g < 8; ++g) {
        // Each genre has two slots with the same category and value. The last argument alone
        // selects the other request and, in SetRankFromReply, the other target.
        m_Genre[g].Init(p, 17, g, 0);
        m_Progressive[g].Init(p, 17, g, 1);
    }
}

// These steps run in a CGetServData load only if no full load has succeeded for the player before;
// otherwise their data is taken as present.
void CServerUpdate::InitOnceLoaded()
{
    m_BasicData.Init(m_pPlayer);
    m_AppData.Init(m_pPlayer);
    m_SpChSummary.Init(m_pPlayer);
    m_ProRnkSummary.Init(m_pPlayer);
    InitRankingSlots();
    m_Doubles.Init(m_pPlayer);
}

// Shared start of both kinds of load. False means there is nothing to do, which counts as success:
// mode 100 and result 1, with the steps left as they were.
bool CServerUpdate::Begin(CPlayerData* player)
{
    m_pPlayer = player;
    // Begin assumes a partial load, and only CServerUpdate::Start sets the flag to 1 afterwards.
    // FailureCleanUp and CustomPhase depend on it.
    m_iFullLoad = 0;
    if (PlayerSvc().isOfflineMode() || player == nullptr) {
        m_iMode = 100;
        m_iResult = 1;
        return false;
    }
    NetCmd_Game().setServDataError(0);
    m_Lookup.Init(player);
    return true;
}

int32_t CServerUpdate::Start(CPlayerData* player, int32_t noItems)
{
    if (!Begin(player)) {
        return 0;
    }
    // The player counts as not loaded until CustomPhase sets this to 1, so a full load that is
    // broken off cannot pass for a finished one.
    player->m_iServUpdateResult = 0;
    m_BasicData.Init(player);
    m_AppData.Init(player);
    m_CustomData.Init(player);
    m_Mobile.Init(player);
    m_GenreData.Init(player);
    m_QuizData.Init(player);
    m_PlayData.Init(player);
    InitEventSteps();
    m_SpChSummary.Init(player);
    m_ProRnkSummary.Init(player);
    m_ProRnkData.Init(player);
    if (noItems == 1) {
        m_ItemData.m_iStep = 100;
        m_ItemData.m_iResult = 1;
    } else {
        m_ItemData.Init(player);
    }
    m_TitleData.Init(player);
    // Operation and custom data are prepared with the rest but get their first Update in
    // CustomPhase, once all the main steps have succeeded.
    m_Operation.Init(player);
    InitRankingSlots();
    m_Doubles.Init(player);
    m_iFullLoad = 1;
    m_iMode = 0;
    m_iResult = 0;
    return 0;
}

// A reload for a player who may already have been loaded. m_iFullLoad stays 0, so a failure here
// does not discard the player's stored records.
int32_t CGetServData::Start(CPlayerData* player)
{
    if (!Begin(player)) {
        return 0;
    }
    m_Operation.Init(player);
    m_CustomData.Init(player);
    m_Mobile.Init(player);
    m_ItemData.Init(player);
    m_TitleData.Init(player);
    m_QuizData.Init(player);
    m_PlayData.Init(player);
    m_GenreData.Init(player);
    InitEventSteps();
    m_ProRnkData.Init(player);
    // After a successful full load these steps are marked as finished with success. MainPhase then
    // treats them like steps that ran, without sending their requests.
    if (player->m_iServUpdateResult == 1) {
        CTransactionState* const held[] = {&m_BasicData, &m_AppData, &m_SpChSummary, &m_ProRnkSummary,
                                           &m_National,  &m_Area,    &m_Store,       &m_Doubles};
        for (CTransactionState* s : held) {
            s->m_iStep = 100;
            s->m_iResult = 1;
        }
        for (int32_t g = 0; g < 9; ++g) {
            m_Genre[g].m_iStep = m_Progressive[g].m_iStep = 100;
            m_Genre[g].m_iResult = m_Progressive[g].m_iResult = 1;
        }
    } else {
        InitOnceLoaded();
    }
    m_iMode = 0;
    m_iResult = 0;
    return 0;
}

// Only a full load wipes the player's server records when it fails. A failed reload leaves them,
// and the earlier success mark, standing.
void CServerUpdate::FailureCleanUp()
{
    if (m_iFullLoad == 1 && m_pPlayer != nullptr) {
        m_pPlayer->SetStoreNone();
        m_pPlayer->m_iServUpdateResult = 0;
    }
}

void CServerUpdate::Update()
{
    // The modes run 0, 5, 2, 3 and 100: user id, mobile property, main steps, operation and custom
    // data, finished. Modes without a case, such as 100, do nothing, so further calls after the
    // end are harmless.
    switch (m_iMode) {
    case 0:
        switch (NetCmd_ResolveUserId(m_Lookup, m_pPlayer)) {
        case USERID_KNOWN: m_iMode = 5; break;
        // A player without a card has no server data, so the load ends as a success with nothing
        // fetched.
        case USERID_NO_CARD:
            m_iMode = 100;
            m_iResult = 1;
            break;
        case USERID_FAILED:
            FailureCleanUp();
            m_iMode = 100;
            m_iResult = -1;
            break;
        default: break;
        }
        break;
    case 5:
        if (m_Mobile.m_iResult == 0) {
            m_Mobile.Update();
        }
        // Any result moves the load on, including -1. The mobile property is logged but does not
        // decide whether the load succeeds.
        if (m_Mobile.m_iResult != 0) {
            DebugLog("Mobile Data          : %d", m_Mobile.m_iResult);
            m_iMode = 2;
        }
        break;
    case 2: MainPhase(); break;
    case 3: CustomPhase(); break;
    default: break;
    }
}

void CServerUpdate::MainPhase()
{
    // The index in this array ties together results, the Update calls and the log lines. A step
    // added in the middle shifts the numbers in all three places.
    CTransactionState* const steps[] = {&m_BasicData,    &m_AppData,   &m_GenreData,   &m_QuizData, &m_PlayData,
                                        &m_EventSummary, &m_EventData, &m_SpChSummary, &m_SpChData, &m_ProRnkSummary,
                                        &m_ProRnkData,   &m_ItemData,  &m_TitleData,   &m_National, &m_Area,
                                        &m_Store,        &m_Doubles};
    constexpr int32_t n = int32_t(sizeof(steps) / sizeof(steps[0]));
    int32_t results[n];
    // The results are copied before any step runs. A step that finishes in this frame is therefore
    // seen in the next one, and the phase ends one frame after its last step.
    for (int32_t i = 0; i < n; ++i) {
        results[i] = steps[i]->m_iResult;
    }
    // One step of each step still running, in this order.
    if (results[0] == 0) m_BasicData.Update();
    if (results[1] == 0) m_AppData.Update();
    if (results[2] == 0) m_GenreData.Update();
    if (results[3] == 0) m_QuizData.Update();
    if (results[4] == 0) m_PlayData.Update();
    if (results[5] == 0) m_EventSummary.Update();
    if (results[6] == 0) m_EventData.Update();
    if (results[7] == 0) m_SpChSummary.Update();
    if (results[8] == 0) m_SpChData.Update();
    if (results[9] == 0) m_ProRnkSummary.Update();
    if (results[10] == 0) m_ProRnkData.Update();
    if (results[11] == 0) m_ItemData.Update();
    if (results[12] == 0) m_TitleData.Update();
    if (results[13] == 0) m_National.Update();
    if (results[14] == 0) m_Area.Update();
    if (results[15] == 0) m_Store.Update();
    if (results[16] == 0) m_Doubles.Update();
    // genreDone counts both slots of the eight genres, so 16 means all have ended. Successes are
    // counted apart for normal and progressive rankings, which the log shows separately.
    int32_t genreDone = 0, genreOk = 0, progressiveOk = 0;
    for (int32_t g = 0; g < 8; ++g) {
        for (CUpdateRankingData* slot : {&m_Genre[g], &m_Progressive[g]}) {
            if (slot->m_iResult != 0) {
                ++genreDone;
                (slot == &m_Genre[g] ? genreOk : progressiveOk) += slot->m_iResult == 1 ? 1 : 0;
            } else {
                slot->Update();
            }
        }
    }
    bool over = genreDone == 16;
    bool ok = genreOk + progressiveOk == 16;
    for (int32_t r : results) {
        over = over && r != 0;
        ok = ok && r == 1;
    }
    // Nothing is decided while a step is still running, even if another has already failed, so no
    // request is left under way when the load ends.
    if (!over) {
        return;
    }
    if (ok) {
        m_iMode = 3;
        // Needs the event list from the summary and the event record, both loaded by now. Leaving
        // mode 2 makes this run once a load, which matters because it lowers a stored value.
        CheckCurrentEvent();
        m_pPlayer->m_ServData.m_EventSummary.Reconcile(m_pPlayer->m_ServData.m_Event[1]);
    } else {
        FailureCleanUp();
        NetCmd_Game().setServDataError(1);
        m_iResult = -1;
        m_iMode = 100;
    }
    DebugLog("Card Data            : %d", results[0]);
    DebugLog("App Data             : %d", results[1]);
    DebugLog("Genre Data           : %d", results[2]);
    DebugLog("Quiz Data            : %d", results[3]);
    DebugLog("Play Data            : %d", results[4]);
    DebugLog("Event Summary Data   : %d", results[5]);
    DebugLog("Event Data           : %d", results[6]);
    DebugLog("SpCh Summary Data    : %d", results[7]);
    DebugLog("SpChallenge Data     : %d", results[8]);
    DebugLog("ProRnk Summary Data  : %d", results[9]);
    DebugLog("ProRnk Data          : %d", results[10]);
    DebugLog("Item Data            : %d", results[11]);
    DebugLog("Title Data           : %d", results[12]);
    DebugLog("Ranking Data         : %d %d %d %d %d", results[13], genreOk, results[14], results[15], progressiveOk);
    DebugLog("DoublesPl Data       : %d", results[16]);
    DebugLog("Mode                 : %d", m_iMode);
    DebugLog("Finish               : %d", m_iResult);
}

void CServerUpdate::CheckCurrentEvent()
{
    EventPlayerData& e = m_pPlayer->m_ServData.m_Event[1];
    if (e.EventId == 0) {
        return;
    }
    const CTournamentList& list = m_pPlayer->m_EventList;
    // The event counts as found if the list knows its id, or if one of the ten entries has it with
    // a state from 2 to 4. An entry with the right id and state 1 does not count.
    bool found = list.HasId(uint32_t(e.EventId)) != 0;
    for (int32_t i = 0; i < 10 && !found; ++i) {
        const int32_t state = list.States[i].State;
        found = list.States[i].Id == e.EventId && state >= 2 && state <= 4;
    }
    if (found) {
        // Lowers the loaded maximum by one, from 5 to 4 for example. Running it twice on the same
        // record would take off two.
        --e.FloorMax;
    }
}

void CServerUpdate::CustomPhase()
{
    // Both results are read before the updates, so here too the end is noticed one frame after the
    // later of the two steps.
    const int32_t operation = m_Operation.m_iResult;
    const int32_t custom = m_CustomData.m_iResult;
    if (operation == 0) {
        m_Operation.Update();
    }
    if (custom == 0) {
        m_CustomData.Update();
    }
    // The two steps run side by side, and the outcome waits for both even when one has already
    // failed.
    if (operation == 0 || custom == 0) {
        return;
    }
    if (operation == 1 && custom == 1) {
        m_iResult = 1;
        // Only a full load may mark the player as loaded. This mark lets a later
        // CGetServData::Start skip the steps it takes as already held.
        if (m_iFullLoad == 1) {
            m_pPlayer->m_iServUpdateResult = 1;
        }
    } else {
        FailureCleanUp();
        m_iResult = -1;
    }
    m_iMode = 100;
    DebugLog("Operation Data       : %d", operation);
    DebugLog("Custom Data          : %d", custom);
    DebugLog("Server Update Result : %d", m_iResult);
}
