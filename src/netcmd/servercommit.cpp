// servercommit.cpp -- the server commit and its 21 sub-transactions; the commit-and-card-save
// sequence of the continue map
#include "netcmd/servercommit.h"

#include <cstring>

#include "app/debuglog.h"
#include "devices/iccardmgr.h"
#include "netcmd/netkinds.h"
#include "netcmd/netport.h"
#include "player/playerservices.h"

namespace {

// Sends a player's data to the server as 21 small transactions that run side by side, and chains
// that commit with the card save. A transaction settles the user id, queues a record it owns, then
// polls the record's status word until it is 1 (answered) or -1 (failed). Blocks with a state flag
// go from CHANGED to COMMITTING to HELD, and back to CHANGED on failure, so only unsaved data is
// sent again. CServerCommit steps what is still at result 0 and totals the results; CCommitAndSave
// runs it and then saves the card, even after a failed commit.
constexpr int32_t kSequenceCommitServ = 2;
// The function GameType below hides this enum's name, so a plain GameType() is the call; the
// enumerators stay usable by themselves.
enum GameType : int32_t { LEAGUE = 0, REMATCH = 2, SHOP2P = 3, SHOP4P = 4, FOUR = 6, DOUBLES = 7 };
// One bit per game type, tested as mask >> type & 1. For FOUR, 0xE5 >> 6 is 3 and the low bit is
// set; for SHOP2P, 0xE5 >> 3 is 0x1C and it is clear.
constexpr uint32_t kTeamQuizTypes = 0xE5; // LEAGUE, REMATCH, EVENT, FOUR, DOUBLES

// The callers here drop the return value and learn the outcome from the record's status word
// alone.
int32_t Queue(int32_t kind, void* record) { return NetCmd_Queue(kind, record, NETITEM_PLAIN); }
int32_t GameType() { return QuizStat_Game().gameType(); }

// The item or title difference: the ids to add (none: nothing to send).
template <class Record>
bool SendIds(Record& r, const CPlayerData* player, const CPlayerData::IdBody& ids, int32_t kind)
{
    memset(&r, 0, sizeof(r));
    r.UserId = CardUserId(player);
    r.Length = ids.Length;
    // Length counts bytes, not ids: three 16-bit ids make 6. The list must fit the record's Ids,
    // 500 bytes for items and 200 for titles.
    memcpy(r.Ids, ids.Ids, size_t(ids.Length));
    // Preset to something other than 1, so a reply that does not set the word is judged as a
    // refusal.
    r.ReplyCode = 2;
    // The false makes CSingleCommit::Update finish with 1, so an empty difference counts as saved.
    if (r.Length == 0) {
        return false;
    }
    Queue(kind, &r);
    return true;
}

// A difference is cleared from the player once the server took it (code 1).
int32_t JudgeIds(int32_t replyCode, CPlayerData* player, void (CPlayerData::*clear)())
{
    // On a refusal the ids stay with the player and are part of the next difference.
    if (replyCode != 1) {
        return -1;
    }
    (player->*clear)();
    return 1;
}

} // namespace

// --- the shared shapes ------------------------------------------------------------------------

bool CTransactionState::Begin(CPlayerData* player)
{
    m_pPlayer = player;
    // The return value tells the caller whether a user id lookup may be started; on false the
    // transaction has already ended with -1.
    if (player == nullptr || !NetCmd_IsOnline()) {
        FinishAtInit(-1);
        return false;
    }
    m_iStep = 0;
    m_iResult = 0;
    return true;
}

// Common start of the transactions that need two players. A missing partner ends the transaction
// with -1 before any lookup; a missing own player or no connection is caught by Begin. The partner
// is stored through the reference because the field belongs to the derived class.
void CTransactionState::BeginPair(CPlayerData* own, CPlayerData* partner, CPlayerData*& partnerField,
                                  GetUerIdAc& ownLookup, GetUerIdAc& partnerLookup)
{
    partnerField = partner;
    if (partner == nullptr) {
        m_pPlayer = own;
        FinishAtInit(-1);
        return;
    }
    if (Begin(own)) {
        ownLookup.Init(own);
        partnerLookup.Init(partner);
    }
}

// Turns a lookup outcome into the next step. A player without a card has nothing to save on the
// server, so that ends as success. A pending outcome changes nothing, and the same step asks again
// on the next Update.
UserIdResolve CTransactionState::SettleUserId(UserIdResolve outcome, int32_t next)
{
    switch (outcome) {
    case USERID_KNOWN: m_iStep = next; break;
    case USERID_NO_CARD: Finish(1); break;
    case USERID_FAILED: Finish(-1); break;
    default: break;
    }
    return outcome;
}

UserIdResolve NetCmd_ResolvePair(GetUerIdAc& own, CPlayerData* ownRecord, GetUerIdAc& partner,
                                 CPlayerData* partnerRecord)
{
    // Both sides are resolved on every call, before either outcome is looked at, so the two
    // lookups progress together instead of one after the other.
    const UserIdResolve a = NetCmd_ResolveUserId(own, ownRecord);
    const UserIdResolve b = NetCmd_ResolveUserId(partner, partnerRecord);
    // Pending is tested first: a failure on one side is reported only when the other side has
    // settled too.
    if (a == USERID_PENDING || b == USERID_PENDING) {
        return USERID_PENDING;
    }
    if (a == USERID_KNOWN && b == USERID_KNOWN) {
        return USERID_KNOWN;
    }
    // A failed side fails the pair, also beside a member without a card; two members without a
    // card, or one beside a known user, leave nothing to send.
    return a == USERID_FAILED || b == USERID_FAILED ? USERID_FAILED : USERID_NO_CARD;
}

// WantedFirst decides which check wins when there is no connection and nothing to send. Judged
// first, Wanted gives 1; judged after Begin, the result is -1. A null player skips the early
// check, because Wanted reads m_pPlayer, and ends with -1 in Begin.
void CSingleCommit::Init(CPlayerData* player)
{
    m_pPlayer = player;
    if (player != nullptr && WantedFirst() && !Wanted()) {
        FinishAtInit(1);
        return;
    }
    if (!Begin(player)) {
        return;
    }
    if (!WantedFirst() && !Wanted()) {
        FinishAtInit(1);
        return;
    }
    m_Lookup.Init(player);
}

// Step 0 settles the user id, step 2 sends, step 3 waits for the status word. The record has to
// stay in place until step 3 ends, since the reply is written into it.
void CSingleCommit::Update()
{
    switch (m_iStep) {
    case 0: ResolveStep(m_Lookup, 2); break;
    case 2:
        if (Send()) {
            m_iStep = 3;
        } else {
            Finish(1); // nothing to commit
        }
        break;
    case 3:
        if (*StatusWord() == -1) {
            // Lets a guarded commit take its flag back before the transaction is closed.
            OnFailedRequest();
            Finish(-1);
        } else if (*StatusWord() == 1) {
            Finish(Judge());
        }
        break;
    default: break;
    }
}

// Only a block marked CHANGED is sent. One that is HELD, or COMMITTING through another
// transaction, gives false, which ends this commit with 1.
bool CGuardedCommit::Send()
{
    if (Flag() != SERVSTATE_CHANGED) {
        return false;
    }
    // The record is filled before the flag moves and the request is queued; Fill zeroes the status
    // word, so step 3 cannot see an old answer.
    Fill();
    Flag() = SERVSTATE_COMMITTING;
    Queue(Kind(), StatusWord());
    return true;
}

int32_t CGuardedCommit::Judge()
{
    if (ReplyCode() == 1) {
        // Runs only for reply code 1, so whatever a derived class clears here has been accepted by
        // the server.
        OnSuccess();
        Flag() = SERVSTATE_HELD;
        return 1;
    }
    Flag() = SERVSTATE_CHANGED; // committed again next time
    return -1;
}

// The request never got an answer, so the block must count as unsaved again. A flag that no longer
// says COMMITTING was set by someone else and is left alone.
void CGuardedCommit::OnFailedRequest()
{
    if (Flag() == SERVSTATE_COMMITTING) {
        Flag() = SERVSTATE_CHANGED;
    }
}

// --- single commits -----------------------------------------------------------------------------

bool CCommitBasicData::Send()
{
    const CICCardData& card = m_pPlayer->m_ICCardData;
    memset(&m_Body, 0, sizeof(m_Body));
    m_Body.UserId = CardUserId(m_pPlayer);
    // The name and the card bytes after it, 64 in all, the last one a terminator.
    memcpy(m_Body.Name, card.m_PlayerStatus.Name, sizeof(m_Body.Name));
    m_Body.Name[sizeof(m_Body.Name) - 1] = '\0';
    // Packs two values into one number: Sex 1 with CharaType 3 gives 8. It stays unambiguous while
    // CharaType is 0 to 4.
    m_Body.CharaNo = card.m_ICChrData.Sex * 5 + card.m_ICChrData.CharaType;
    m_Body.ImageLength = IC_CARD_IMAGE_SIZE;
    // The whole card image goes out as raw bytes. CCardMemberConvert accepts an image from the
    // server only at this same length or more.
    memcpy(m_Body.Image, &card, IC_CARD_IMAGE_SIZE);
    Queue(NETREQ_COMMIT_BASIC_DATA, &m_Body);
    return true;
}

void CCommitAppDataV2::Fill()
{
    // ReplyCode stays 0 here, which CGuardedCommit::Judge treats as a refusal just like the 2
    // preset elsewhere.
    memset(&m_Body, 0, sizeof(m_Body));
    m_Body.UserId = CardUserId(m_pPlayer);
    m_Body.Length = AppData::Size();
    m_pPlayer->m_ServData.m_AppData.CopyOut(m_Body.Data);
}

void CCommitPlayData::Fill()
{
    memset(&m_Body, 0, sizeof(m_Body));
    m_Body.UserId = CardUserId(m_pPlayer);
    m_Body.ReplyCode = 2;
    // The copied block must fit m_Body.Data; the length sent is the block's fixed size.
    m_Body.Length = ServPlayData::Size();
    m_pPlayer->m_ServData.m_PlayData.CopyOut(m_Body.Data);
}

// An event id of 0 means there is no event record to send.
bool CCommitEventDataV2::Wanted() const { return m_pPlayer->m_ServData.m_Event[1].EventId != 0; }

void CCommitEventDataV2::Fill()
{
    const EventPlayerData& e = m_pPlayer->m_ServData.m_Event[1];
    memset(&m_Body, 0, sizeof(m_Body));
    m_Body.UserId = CardUserId(m_pPlayer);
    m_Body.EventId = e.EventId;
    // The casts drop the sign and the upper bits: a floor of -1 would go out as 65535, and Stamp
    // keeps its low 8 bits.
    m_Body.Floor = uint16_t(e.Floor);
    m_Body.FloorMax = uint16_t(e.FloorMax);
    m_Body.Stamp = uint8_t(e.Stamp);
    m_Body.ReplyCode = 2;
    // The buffer size goes in and the length of the counter block comes back, so BlockLength
    // follows the data written.
    m_Body.BlockLength = m_pPlayer->EventCountersOut(m_Body.Block, int32_t(sizeof(m_Body.Block)));
    m_Body.EventLength = EventPlayerData::Size();
    e.CopyOut(m_Body.Event);
}

// The position counters are dropped only when the server has taken them; after a failure they stay
// and go out with the next commit.
void CCommitEventDataV2::OnSuccess() { m_pPlayer->ClearEventPosCounts(); }

void CCommitSpChData::Fill()
{
    memset(&m_Body, 0, sizeof(m_Body));
    // CopyOut writes straight into the record, so the memset has to come before it.
    const CPlayerServData::SpChOut out = m_pPlayer->m_ServData.SpChCopyOut(m_Body.Data);
    m_Body.UserId = CardUserId(m_pPlayer);
    // Challenge ids are sent with 100 added, so id 3 becomes 103; the close flags of the same list
    // use the same offset.
    m_Body.Id = int32_t(out.Id) + 100;
    m_Body.TotalPoint = out.TotalPoint;
    m_Body.CorrectRate = out.CorrectRate;
    m_Body.PointStep = out.PointStep;
    m_Body.ReplyCode = 2;
    m_Body.Length = out.Length;
}

bool CCommitProRankingData::Wanted() const
{
    const uint32_t id = m_pPlayer->m_ServData.m_PlayData.ProRnkCurrentID;
    // An id of 0 or one ending in 99 is not sent: 1204 passes, 1299 does not.
    return id != 0 && id % 100 != 99;
}

void CCommitProRankingData::Fill()
{
    memset(&m_Body, 0, sizeof(m_Body));
    const CPlayerServData::ProRankingOut out = m_pPlayer->m_ServData.ProRankingCopyOut(m_Body.Data);
    m_Body.UserId = CardUserId(m_pPlayer);
    // The ranking id travels in Word2; Word3 and Word4 stay zero from the memset.
    m_Body.Word2 = out.RankingId;
    m_Body.Point = out.Point;
    m_Body.WinRate = out.WinRate;
    m_Body.PointStep = out.PointStep;
    m_Body.ReplyCode = 2;
    m_Body.Length = out.Length;
}

bool CCommitItemDiffData::Send()
{
    // The list is gathered on the stack and copied into m_Body by SendIds, because the queued
    // record must outlive this call.
    CPlayerData::IdBody body;
    m_pPlayer->FillItemBody(&body, m_iSource);
    return SendIds(m_Body, m_pPlayer, body, NETREQ_COMMIT_ITEMDIFF_DATA);
}

int32_t CCommitItemDiffData::Judge() { return JudgeIds(m_Body.ReplyCode, m_pPlayer, &CPlayerData::ClearObtainedItems); }

bool CCommitTitleDiffData::Send()
{
    CPlayerData::IdBody body;
    m_pPlayer->FillTitleBody(&body);
    return SendIds(m_Body, m_pPlayer, body, NETREQ_COMMIT_TITLEDIFF_DATA);
}

int32_t CCommitTitleDiffData::Judge()
{
    return JudgeIds(m_Body.ReplyCode, m_pPlayer, &CPlayerData::ClearObtainedTitles);
}

bool CCommitRankingEntry::Send()
{
    memset(&m_Body, 0, sizeof(m_Body));
    m_Body.UserId = CardUserId(m_pPlayer);
    // Filled after the memset and the user id, directly in the record that is queued.
    m_pPlayer->FillUserRankEntry(&m_Body);
    Queue(NETREQ_COMMIT_RANKING_ENTRY, &m_Body);
    return true;
}

// Tested before a request is made: a player who is no mobile user, or whose bonus is already
// marked Updated, has nothing to ask for.
bool CGainPlayBonus::Wanted() const { return m_pPlayer->m_iMobileUser != 0 && m_pPlayer->m_MobileBonus.Updated == 0; }

bool CGainPlayBonus::Send()
{
    const CPlayerData& p = *m_pPlayer;
    const PlayerStatus& s = p.m_ICCardData.m_PlayerStatus;
    const int32_t type = GameType();
    memset(&m_Body, 0, sizeof(m_Body));
    m_Body.UserId = int32_t(CardUserId(m_pPlayer));
    m_Body.MobileId = p.m_iMobileId;
    m_Body.TeamId = int32_t(s.Customize.TeamId);
    m_Body.LeagueGroup = s.GetLeagueGroup();
    m_Body.PlayNum = 1;
    // A win counts only in FOUR, LEAGUE and REMATCH with m_iResult 3; the doubles count below
    // reads m_iResult2 instead.
    m_Body.ChampNum = (type == FOUR || type == LEAGUE || type == REMATCH) && p.m_iResult == 3 ? 1 : 0;
    m_Body.Doubles = type == DOUBLES && p.m_iResult2 == 1 ? 1 : 0;
    // Added in 64 bits, so the sum itself cannot overflow before it is narrowed to the 32 bits
    // SetPrize receives.
    m_Body.SetPrize(int32_t(int64_t(p.m_iExpBase) + p.m_iExpBonus));
    // Counts the current day in: a card holding 4 sends 5. The card itself is not changed here.
    m_Body.ContiDays = s.ContiDays + 1;
    Queue(NETREQ_GAIN_PLAY_BONUS0, &m_Body);
    return true;
}

int32_t CGainPlayBonus::Judge()
{
    // This record is judged by Result, not by a ReplyCode, and a refusal is also noted in the
    // player's bonus state.
    if (m_Body.Result != 1) {
        m_pPlayer->m_MobileBonus.Fail();
        return -1;
    }
    // The entry is filled by position, so the order must match the members of MobileBonusEntry.
    const MobileBonusEntry e = {m_Body.PlayNum,   m_Body.ChampNum,   m_Body.Doubles,      m_Body.ContiDays,
                                m_Body.PlayBonus, m_Body.ChampBonus, m_Body.DoublesBonus, m_Body.Keisu};
    m_pPlayer->m_MobileBonus.Add(e);
    return 1;
}

bool CPutTeamQuizStatus::Wanted() const
{
    // Status[0] decides whether anything is sent, while Status[1] is the value that Send
    // transmits.
    return m_pPlayer->m_iMobileUser != 0 && m_pPlayer->m_TeamQuestion.Status[0] != 0;
}

bool CPutTeamQuizStatus::Send()
{
    const CPlayerData& p = *m_pPlayer;
    memset(&m_Body, 0, sizeof(m_Body));
    m_Body.UserId = CardUserId(m_pPlayer);
    m_Body.MobileId = p.m_iMobileId;
    m_Body.TeamId = int32_t(p.m_ICCardData.m_PlayerStatus.Customize.TeamId);
    m_Body.TeamQueId = p.m_TeamQuestion.TeamQueId;
    m_Body.QueStatus = uint8_t(p.m_TeamQuestion.Status[1]);
    Queue(NETREQ_PUT_MOBILE_TEAM_QUIZ_STATUS, &m_Body);
    return true;
}

bool CPutAnswerBox::Send()
{
    const SCUSTOMIZEDATA& c = m_pPlayer->m_ICCardData.m_PlayerStatus.Customize;
    memset(&m_Body, 0, sizeof(m_Body));
    m_Body.UserId = CardUserId(m_pPlayer);
    m_Body.MobileId = m_pPlayer->m_iMobileId;
    m_Body.TableCore = c.TableCore;
    m_Body.TableFrame = c.TableFrame;
    m_Body.BoardWallPaper = c.BoardWallPaper;
    m_Body.BoardFrame = c.BoardFrame;
    Queue(NETREQ_PUT_MOBILE_ANSWER_BOX, &m_Body);
    return true;
}

int32_t CPutAnswerBox::Judge()
{
    if (m_Body.ReplyCode != 1) {
        return -1;
    }
    // The change mark falls only after the server's code 1; a refused box stays marked as changed.
    m_pPlayer->m_iAnswerBoxChanged = 0;
    return 1;
}

bool CPutOperationData::Send()
{
    memset(&m_Body, 0, sizeof(m_Body));
    m_Body.UserId = CardUserId(m_pPlayer);
    m_Body.ReplyCode = 2;
    // Receives the record from its first word on, not just the Data part.
    m_pPlayer->FillSpecialItemBody(&m_Body.Status);
    Queue(NETREQ_PUT_OPERATION_DATA, &m_Body);
    return true;
}

// No flag guards this block: it is sent on every run that reaches step 2.
bool CCommitPairModeData::Send()
{
    memset(&m_Body, 0, sizeof(m_Body));
    m_Body.UserId = CardUserId(m_pPlayer);
    m_Body.Length = ServDoublesPlData::Size();
    m_pPlayer->m_ServData.m_DoublesPlData.CopyOut(m_Body.Data);
    Queue(NETREQ_COMMIT_PAIRMODE_DATA, &m_Body);
    return true;
}

// --- array commits ------------------------------------------------------------------------------

bool CArrayCommit::IsNothingToCommit()
{
    // Only CHANGED counts as open work, and a null player has none.
    for (int32_t i = 0; m_pPlayer != nullptr && i < Count(); ++i) {
        if (GetFlag(i) == SERVSTATE_CHANGED) {
            return false;
        }
    }
    return true;
}

// Sends all changed slots in one call and then waits for them together. The slot flags are the
// bookkeeping: COMMITTING marks a slot whose answer is due. If slots 0 and 3 were sent and only 0
// got code 1, then 0 is HELD, 3 is CHANGED again, the result is -1, and the next commit sends slot
// 3 alone.
void CArrayCommit::Update()
{
    if (m_iStep == 0) {
        SettleUserId(ResolveIds(), 2);
        return;
    }
    if (m_iStep == 2) {
        for (int32_t i = 0; i < Count(); ++i) {
            if (GetFlag(i) == SERVSTATE_CHANGED) {
                SetFlag(i, SERVSTATE_COMMITTING);
                Send(i);
            }
        }
        m_iStep = 3;
        return;
    }
    if (m_iStep != 3) {
        return;
    }
    bool open = false;
    for (int32_t i = 0; i < Count(); ++i) {
        // Slots that were not sent, or are already settled, have no answer to read.
        if (GetFlag(i) != SERVSTATE_COMMITTING) {
            continue;
        }
        const int32_t status = *Body(i);
        if (status == 1) {
            // Any reply code but 1 leaves the record to be committed again.
            SetFlag(i, ReplyCodeOf(i) == 1 ? SERVSTATE_HELD : SERVSTATE_CHANGED);
        } else if (status == -1) {
            SetFlag(i, SERVSTATE_CHANGED);
        } else {
            open = true;
        }
    }
    if (!open) {
        // A slot that failed has gone back to CHANGED, so this check doubles as the success test.
        // With no slot to send, the commit ends with 1 as well.
        Finish(IsNothingToCommit() ? 1 : -1);
    }
}

void CCommitGenreData::Init(CPlayerData* player)
{
    if (Begin(player)) {
        m_Lookup.Init(player);
    }
}

void CCommitGenreData::Send(int32_t i)
{
    GenreDataRecord& b = m_Bodies[i];
    memset(&b, 0, sizeof(b));
    m_iCount = 8;
    // Writes the data into the slot's own record and returns the summary values that go beside it,
    // so the record is zeroed first.
    const CPlayerServData::GenreOut out = m_pPlayer->m_ServData.GenreCopyOut(i, b.Data);
    b.UserId = CardUserId(m_pPlayer);
    b.Genre = i;
    b.GPMaxMonth = out.GPMaxMonth;
    b.MonthCorrectRate = out.MonthCorrectRate;
    b.ReplyCode = 2;
    b.Length = out.Length;
    Queue(NETREQ_COMMIT_GENRE_DATA, &b);
}

void CCommitQuizData::Init(CPlayerData* player)
{
    if (Begin(player)) {
        m_Lookup.Init(player);
    }
}

void CCommitQuizData::Send(int32_t i)
{
    QuizDataRecord& b = m_Bodies[i];
    memset(&b, 0, sizeof(b));
    b.UserId = CardUserId(m_pPlayer);
    // The slot index is the quiz kind on the wire.
    b.Kind = i;
    b.ReplyCode = 2;
    b.Length = m_pPlayer->m_ServData.QuizCopyOut(i, b.Data);
    Queue(NETREQ_COMMIT_QUIZ_DATA, &b);
}

void CCommitPairQuizData::Init(CPlayerData* own, CPlayerData* partner)
{
    BeginPair(own, partner, m_pPartner, m_Lookup, m_PartnerLookup);
}

UserIdResolve CCommitPairQuizData::ResolveIds()
{
    // Overrides the single lookup: nothing is sent until both members' ids are known.
    return NetCmd_ResolvePair(m_Lookup, m_pPlayer, m_PartnerLookup, m_pPartner);
}

void CCommitPairQuizData::Send(int32_t i)
{
    PairQuizRecord& b = m_Bodies[i];
    memset(&b, 0, sizeof(b));
    b.UserId[0] = CardUserId(m_pPlayer);
    b.UserId[1] = CardUserId(m_pPartner);
    b.PairId = m_pPlayer->m_iPairId;
    // Doubles kinds start at 32, so slot 0 is sent as kind 32. The copy below takes the same
    // number, not the slot index.
    b.Kind = 32 + i;
    b.ReplyCode = 2;
    b.Length = m_pPlayer->m_ServData.DoublesCopyOut(32 + i, b.Data);
    Queue(NETREQ_COMMIT_PAIRQUIZ_DATA, &b);
}

// --- close flags --------------------------------------------------------------------------------

template <class List, int Kind, int IdOffset>
List& CCloseFlagCommit<List, Kind, IdOffset>::TheList()
{
    // The three lists are different types, so the branch must be chosen at compile time; with a
    // plain if, the returns that do not match List would fail to compile.
    if constexpr (Kind == 134) {
        return m_pPlayer->m_EventList;
    } else if constexpr (Kind == 139) {
        return m_pPlayer->m_SpChallengeList;
    } else {
        return m_pPlayer->m_WeeklyList;
    }
}

template <class List, int Kind, int IdOffset>
void CCloseFlagCommit<List, Kind, IdOffset>::Init(CPlayerData* player)
{
    // The walk starts at the first entry again on every Init, also when Begin refuses the player.
    m_iIndex = 0;
    m_iEntryId = 0;
    if (Begin(player)) {
        m_Lookup.Init(player);
    }
}

template <class List, int Kind, int IdOffset>
void CCloseFlagCommit<List, Kind, IdOffset>::Update()
{
    // The steps run 0, 5, then 2, 3 and back to 5 for each entry to report. With three entries and
    // State 3 only at index 1, index 0 is skipped, 1 is sent and awaited, 2 is skipped, and index
    // 3 ends the walk.
    switch (m_iStep) {
    case 0: ResolveStep(m_Lookup, 5); break;
    case 5: {
        List& list = TheList();
        if (m_iIndex >= list.EntryNum) {
            Finish(1);
        } else if (m_iIndex < 10 && list.States[m_iIndex].State == 3) {
            m_iEntryId = list.States[m_iIndex].Id;
            m_iStep = 2;
        } else {
            ++m_iIndex; // one entry a frame
        }
        break;
    }
    case 2:
        memset(&m_Body, 0, sizeof(m_Body));
        m_Body.UserId = CardUserId(m_pPlayer);
        m_Body.Id = m_iEntryId + IdOffset;
        m_Body.ReplyCode = 2;
        Queue(Kind, &m_Body);
        m_iStep = 3;
        break;
    case 3:
        if (m_Body.Status == 1) {
            // An entry that was refused or whose request failed keeps State 3 and can be reported
            // by a later commit. The walk goes on regardless, so such a failure does not show in
            // the result, which is still 1.
            if (m_Body.ReplyCode == 1 && m_iIndex < 10) {
                TheList().States[m_iIndex].State = 4; // reported
            }
        } else if (m_Body.Status != -1) {
            break;
        }
        ++m_iIndex;
        m_iStep = 5;
        break;
    default: break;
    }
}

// The member templates are defined in this source file, so each list that other files use has to
// be instantiated here, or their calls would not link.
template class CCloseFlagCommit<CTournamentList, 134, 0>;
template class CCloseFlagCommit<CSpChallengeList, 139, 100>;
template class CCloseFlagCommit<CWeeklyList, 149, 0>;

// --- pair basic data ----------------------------------------------------------------------------

void CCommitPairBasicData::Init(CPlayerData* own, CPlayerData* partner)
{
    BeginPair(own, partner, m_pPartner, m_Lookup, m_PartnerLookup);
}

void CCommitPairBasicData::Update()
{
    switch (m_iStep) {
    // Both members must be known, as the record carries both user ids; one failed lookup ends the
    // commit with -1.
    case 0: SettleUserId(NetCmd_ResolvePair(m_Lookup, m_pPlayer, m_PartnerLookup, m_pPartner), 2); break;
    case 2: {
        const CPlayerData& own = *m_pPlayer;
        memset(&m_Body, 0, sizeof(m_Body));
        m_Body.UserId[0] = CardUserId(m_pPlayer);
        m_Body.UserId[1] = CardUserId(m_pPartner);
        memcpy(m_Body.Name, own.m_szPairName, sizeof(m_Body.Name));
        // The copy takes the full 64 bytes, so the last one is forced to a terminator.
        m_Body.Name[sizeof(m_Body.Name) - 1] = '\0';
        m_Body.PairId = own.m_iPairId;
        m_Body.Value = int32_t(own.m_ServData.m_DoublesData.Relation);
        m_Body.Length = ServDoublesData::Size();
        own.m_ServData.m_DoublesData.CopyOut(m_Body.Data);
        Queue(NETREQ_COMMIT_PAIR_BASIC_DATA, &m_Body);
        memset(&m_Ranking, 0, sizeof(m_Ranking));
        if (own.m_ICCardData.m_PlayerStatus.SpPlayerId != 0) {
            // Writes the answer a successful request would have left, so step 3 waits for the
            // basic data alone.
            m_Ranking.Status = 1; // a special player enters no ranking
            m_Ranking.ReplyCode = 1;
        } else {
            own.FillRankEntry(&m_Ranking, m_pPartner);
            Queue(NETREQ_COMMIT_PAIR_RANKING_ENTRY, &m_Ranking);
        }
        m_iStep = 3;
        break;
    }
    case 3:
        // One failed request ends the commit without waiting for the other; success needs both
        // answers with code 1.
        if (m_Body.Status == -1 || m_Ranking.Status == -1) {
            Finish(-1);
        } else if (m_Body.Status == 1 && m_Ranking.Status == 1) {
            Finish(m_Body.ReplyCode == 1 && m_Ranking.ReplyCode == 1 ? 1 : -1);
        }
        break;
    default: break;
    }
}

// --- the commit ---------------------------------------------------------------------------------

namespace {
// The order must match the table in Sub and the cases in StepSub, since one index serves all
// three.
constexpr const char* kLabels[CServerCommit::SUBS] = {
    "Card Data",        "App Data",         "Genre Data",      "Quiz Data",       "Play Data",         "Event Data",
    "Event Close Data", "SpChallenge Data", "SpCh Close Data", "ProRanking Data", "ProRnk Close Data", "Item Data",
    "Title Data",       "Ranking Data",     "Mobile Bonus",    "TeamQuiz Status", "Answer Box",        "Operation Data",
    "Pair Data",        "PairQuiz Data",    "DoublesPl Data"};
} // namespace

CServerCommit::CServerCommit()
{
    // A null player ends Start at once with state 100 and result 1, so Update does nothing until a
    // real Start.
    Start(nullptr, 0, 0, nullptr);
    NetCmd_Game().setCardSaveStep(1);
}

CTransactionState& CServerCommit::Sub(int32_t i)
{
    // Gives access to the shared state only, for reading results by index; i must be 0 to SUBS -
    // 1.
    CTransactionState* const subs[SUBS] = {
        &m_BasicData, &m_AppData,   &m_GenreData,      &m_QuizData,        &m_PlayData,  &m_EventData, &m_EventClose,
        &m_SpChData,  &m_SpChClose, &m_ProRankingData, &m_ProRankingClose, &m_ItemDiff,  &m_TitleDiff, &m_RankingEntry,
        &m_PlayBonus, &m_TeamQuiz,  &m_AnswerBox,      &m_Operation,       &m_PairBasic, &m_PairQuiz,  &m_PairMode};
    return *subs[i];
}

// Calls Update on the concrete member, which the base reference from Sub does not name. The
// default case is index 20, the doubles player data.
void CServerCommit::StepSub(int32_t i)
{
    switch (i) {
    case 0: m_BasicData.Update(); break;
    case 1: m_AppData.Update(); break;
    case 2: m_GenreData.Update(); break;
    case 3: m_QuizData.Update(); break;
    case 4: m_PlayData.Update(); break;
    case 5: m_EventData.Update(); break;
    case 6: m_EventClose.Update(); break;
    case 7: m_SpChData.Update(); break;
    case 8: m_SpChClose.Update(); break;
    case 9: m_ProRankingData.Update(); break;
    case 10: m_ProRankingClose.Update(); break;
    case 11: m_ItemDiff.Update(); break;
    case 12: m_TitleDiff.Update(); break;
    case 13: m_RankingEntry.Update(); break;
    case 14: m_PlayBonus.Update(); break;
    case 15: m_TeamQuiz.Update(); break;
    case 16: m_AnswerBox.Update(); break;
    case 17: m_Operation.Update(); break;
    case 18: m_PairBasic.Update(); break;
    case 19: m_PairQuiz.Update(); break;
    default: m_PairMode.Update(); break;
    }
}

namespace {
// Marks a transaction that does not apply as already finished with success, so Update never steps
// it and the total is not spoiled by a result left from an earlier run.
void Done(CTransactionState& s, CPlayerData* player)
{
    s.m_pPlayer = player;
    s.m_iStep = 100;
    s.m_iResult = 1;
}
} // namespace

int32_t CServerCommit::Start(CPlayerData* r, int32_t type, int32_t closingCut, CPlayerData* partner)
{
    // Offline mode and a missing player count as success, so a caller waiting for the result moves
    // on at once.
    if (PlayerSvc().isOfflineMode() || r == nullptr) {
        m_iState = 100;
        m_iResult = 1;
        return 0;
    }
    // The range check comes first because shifting a 32-bit value by a negative count or by 32 or
    // more is undefined.
    if (type >= 0 && type < 32 && (kTeamQuizTypes >> type) & 1) {
        m_TeamQuiz.Init(r);
    } else {
        Done(m_TeamQuiz, r);
    }
    DebugLog("CommitAppDataV2: Param = %x", unsigned(reinterpret_cast<uintptr_t>(r)));
    m_AppData.Init(r);
    m_GenreData.Init(r);
    m_QuizData.Init(r);
    m_PlayData.Init(r);
    DebugLog("CommitEventDataV2: Param = %x", unsigned(reinterpret_cast<uintptr_t>(r)));
    m_EventData.Init(r);
    m_EventClose.Init(r);
    DebugLog("CommitSpChData: Param = %x", unsigned(reinterpret_cast<uintptr_t>(r)));
    m_SpChData.Init(r);
    m_SpChClose.Init(r);
    DebugLog("CommitProRankingData: Param = %x", unsigned(reinterpret_cast<uintptr_t>(r)));
    m_ProRankingData.Init(r);
    m_ProRankingClose.Init(r);
    m_BasicData.Init(r);
    if (closingCut == 1) {
        r->ClearObtainedItems(); // the closing time cut the play: its differences are dropped
        r->ClearObtainedTitles();
        Done(m_ItemDiff, r);
        Done(m_TitleDiff, r);
    } else {
        m_ItemDiff.Init(r, 0);
        m_TitleDiff.Init(r);
    }
    m_RankingEntry.Init(r);
    // The bonus is left out only in sequence 2 with another game type: LEAGUE there is marked
    // done, while DOUBLES still asks for it.
    if (NetCmd_Game().sequence() != kSequenceCommitServ || type == SHOP2P || type == SHOP4P || type == DOUBLES) {
        m_PlayBonus.Init(r);
    } else {
        Done(m_PlayBonus, r);
    }
    m_AnswerBox.Init(r);
    m_Operation.Init(r);
    // The pair records need a partner and a pair id besides the game type; otherwise both are
    // marked done and cannot fail the commit.
    if (type == DOUBLES && partner != nullptr && r->m_iPairId != 0 && r->m_bPairByte == 0) {
        m_PairBasic.Init(r, partner);
        m_PairQuiz.Init(r, partner);
    } else {
        Done(m_PairBasic, r);
        Done(m_PairQuiz, r);
    }
    m_PairMode.Init(r);
    // Opens Update, which ignores every state but 0.
    m_iState = 0;
    m_iResult = 0;
    return 0;
}

void CServerCommit::Update()
{
    if (m_iState != 0) {
        return;
    }
    int32_t results[SUBS];
    for (int32_t i = 0; i < SUBS; ++i) {
        // All results are taken before any transaction is stepped. One that ends during this call
        // still counts as running, so the total is made in the next call.
        results[i] = Sub(i).m_iResult;
    }
    bool running = false;
    bool all = true;
    for (int32_t i = 0; i < SUBS; ++i) {
        if (results[i] == 0) {
            StepSub(i);
            running = true;
        }
        // Only meaningful once nothing runs any more, since a running 0 clears it too.
        all = all && results[i] == 1;
    }
    if (running) {
        return;
    }
    m_iResult = all ? 1 : -1;
    m_iState = 1;
    DebugLog("Server Commit Result : %d", m_iResult);
    for (int32_t i = 0; i < SUBS; ++i) {
        DebugLog("%-21s: %d", kLabels[i], results[i]);
    }
}

// --- commit and card save -----------------------------------------------------------------------

void CCommitAndSave::Reset()
{
    // Back to step 0, where Update fetches the player afresh.
    m_iSaveResult = 0;
    m_iSaveStep = 0;
    m_iSaveStatus = 0;
}

void CCommitAndSave::Update()
{
    // Steps: 0 fetches the player, 1 starts the commit, 2 waits for it, 3 and 4 save the card, 5
    // is the end. m_iSaveResult ends as 0 for success, 1 for no player, 2 for a failed commit, 3
    // for a failed card save and 4 for both.
    const NetCmdGameServices& game = NetCmd_Game();
    switch (m_iSaveStep) {
    case 0:
        // Set before anything else; both ways into step 5 clear it again.
        game.setResultBusy(1);
        m_pPlayer = PlayerSvc().myPlayerData();
        if (m_pPlayer != nullptr) {
            m_iSaveResult = 0;
            m_iSaveStatus = 1;
            m_iSaveStep = 1;
        } else {
            m_iSaveResult = 1;
            m_iSaveStatus = 4;
            m_iSaveStep = 5;
            game.setResultBusy(0);
        }
        break;
    case 1:
        NetCmd_SetMode(2);
        // No partner is passed, so the pair basic and pair quiz records are marked done here even
        // in a doubles game.
        Start(m_pPlayer, GameType(), 0, nullptr);
        m_iSaveStep = 2;
        break;
    case 2:
        CServerCommit::Update();
        // In offline mode Start has already left a 1, so this step passes on its first call.
        if (GetResult() != 1 && GetResult() != -1) {
            break;
        }
        if (GetResult() == -1) {
            m_iSaveResult = 2;
            if (GameType() != SHOP2P) {
                // Entered before the save steps, so the error is in the card data by the time the
                // card is saved. SHOP2P games do not record it.
                m_pPlayer->m_ICCardData.m_NetError.AddError(2);
            }
        }
        m_iSaveStatus = 2;
        m_iSaveStep = 3;
        break;
    case 3:
        IcCardMgr_ResetSave();
        m_iSaveStep = 4;
        break;
    case 4: {
        const int32_t r = IcCardMgr_ProcessSave();
        // 2 means the save is still running, 0 that it succeeded; anything else is a failure.
        if (r == 2) {
            break;
        }
        if (r != 0) {
            // Keeps an earlier commit failure visible: 2 becomes 4, while a clean commit gives 3.
            m_iSaveResult = m_iSaveResult == 2 ? 4 : 3;
        }
        // Status 3 needs both parts to succeed; a failed commit with a good card save still ends
        // as 4.
        m_iSaveStatus = m_iSaveResult != 0 ? 4 : 3;
        m_iSaveStep = 5;
        game.setResultBusy(0);
        break;
    }
    default: break;
    }
}
