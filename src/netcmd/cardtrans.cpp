// cardtrans.cpp -- card property, mobile link and reissue; the status fetches; the pair loads and
// the customisation commit
#include "netcmd/cardtrans.h"

#include <cstddef>
#include <cstring>

#include "app/debuglog.h"
#include "netcmd/netkinds.h"
#include "netcmd/netport.h"

// Runs small server requests as polled state machines: Init fills a record and resets step and
// result, and Update queues that record and later reads the answer from the same memory. The
// status word at the head of a record leaves 0 when its request settles, so a queued record must
// stay in place and untouched until then. The result is 0 while running, 1 on success and -1 on a
// refusal, a failed request or an offline Init. The pair loads first settle both members' user
// ids, then write the server's answer into both player records.
static_assert(offsetof(CGetCardPropertyFirst, m_Text32) == 7 * 4 &&
              offsetof(CGetCardPropertyFirst, m_Text16) == 15 * 4);
// The record is handed over as a bare pointer, so its word positions matter: seven words put the
// 32-byte text at word 7, the 16-byte text at 7 + 8 = 15 and the last value at 15 + 4 = 19.
static_assert(offsetof(CGetCardPropertyFirst, m_iLastValue) == 19 * 4);
static_assert(offsetof(CLinkCardToMobile, m_iReplyCode) == 5 * 4);
static_assert(offsetof(CCardReissue, m_Block) == 6 * 4);

namespace {
// The record travels untyped, so kind has to match the record's layout; the compiler cannot check
// it.
int32_t Queue(int32_t kind, void* record) { return NetCmd_Queue(kind, record, NETITEM_PLAIN); }
} // namespace

// --- card property, mobile link, reissue ----------------------------------------------------------

void CGetCardPropertyFirst::Init(uint32_t accessCode, CPlayerData* player)
{
    // Set before the offline exit; the clearing below stops short of this field, so the pointer
    // survives it.
    m_pPlayer = player;
    if (!NetCmd_IsOnline()) {
        m_iStep = 4;
        m_iResult = -1;
        return;
    }
    // Clears the status word too: a 1 left from an earlier run would be taken for the new
    // request's reply.
    memset(this, 0, offsetof(CGetCardPropertyFirst, m_pPlayer));
    m_uAccessCode = accessCode;
    m_iReplyCode = 2;
    m_iStep = 2;
    m_iResult = 0;
}

void CGetCardPropertyFirst::Update()
{
    // One branch runs per call, so a reply is looked at no earlier than the call after the one
    // that queued the request.
    if (m_iStep == 2) {
        DebugLog("GetCardPropertyFirst : request the card's property");
        Queue(NETREQ_GET_CARD_PROPERTY_FIRST, this);
        m_iStep = 3;
    } else if (m_iStep == 3 && m_iStatus == 1) {
        // Status 1 tells only that a reply arrived; the reply code decides whether the server
        // agreed.
        if (m_iReplyCode == 1) {
            m_iResult = 1;
            if (m_pPlayer != nullptr) {
                // The player record changes only on success. CLinkCardToMobile later reads both
                // values from it, so this transaction comes first for a card whose record lacks
                // them.
                m_pPlayer->m_iMobileId = m_iMobileId;
                m_pPlayer->m_iAccessCode = m_uAccessCode;
            }
            // The access code is kept out of the log line.
            DebugLog("GetCardPropertyFirst : SUCCESS %x %x %x %x %x", m_aProperty[0], m_aProperty[1], m_aProperty[2],
                     m_iMobileId, m_iLastValue);
        } else {
            m_iResult = -1;
            DebugLog("GetCardPropertyFirst : Result FAILURE %x", m_iReplyCode);
        }
        m_iStep = 4;
    } else if (m_iStep == 3 && m_iStatus == -1) {
        m_iStep = 4;
        m_iResult = -1;
        DebugLog("GetCardPropertyFirst : Request FAILURE");
    }
}

void CLinkCardToMobile::Init(int32_t linkValue, CPlayerData* player)
{
    // A null player is refused here, unlike in CGetCardPropertyFirst, because three of the
    // request's values are read from it.
    if (!NetCmd_IsOnline() || player == nullptr) {
        m_iStep = 4;
        m_iResult = -1;
        return;
    }
    memset(this, 0, offsetof(CLinkCardToMobile, m_iStep));
    m_uAccessCode = player->m_iAccessCode;
    m_iMobileId = player->m_iMobileId;
    m_iUserId = player->m_iUserId;
    m_iLinkValue = linkValue;
    m_iReplyCode = 2;
    m_iStep = 2;
    m_iResult = 0;
}

void CLinkCardToMobile::Update()
{
    if (m_iStep == 2) {
        Queue(NETREQ_LINK_CARD_TO_MOBILE, this);
        m_iStep = 3;
    } else if (m_iStep == 3 && (m_iStatus == 1 || m_iStatus == -1)) {
        // A reply with code 0 gives -1, and so does status -1, whatever the reply code holds.
        m_iResult = m_iStatus == 1 && m_iReplyCode == 1 ? 1 : -1;
        m_iStep = 4;
    }
}

void CCardReissue::Init(int32_t byteValue, int32_t a, int32_t b)
{
    if (!NetCmd_IsOnline()) {
        m_iStep = 4;
        m_iResult = -1;
        return;
    }
    // Stops before m_iStep, so m_iKind, which only the constructor sets, is kept for Update.
    memset(this, 0, offsetof(CCardReissue, m_iStep));
    m_aRequest[0] = byteValue;
    m_aRequest[1] = a;
    m_aRequest[2] = b;
    m_iStep = 2;
    m_iResult = 0;
}

void CCardReissue::Update()
{
    if (m_iStep == 2) {
        Queue(m_iKind, this);
        m_iStep = 3;
    } else if (m_iStep == 3 && m_iStatus == 1 && m_iReplyCode == 1) {
        m_iResult = 1;
        m_iStep = 2;
    } else if (m_iStep == 3 && (m_iStatus == 1 || m_iStatus == -1)) {
        // Steps 100 and 4 match no branch, so after a failure or an offline Init further Updates
        // do nothing until the next Init.
        m_iResult = -1;
        m_iStep = 100;
    }
}

int32_t CBeginCardReissue::GetCardImage(void* out) const
{
    if (m_iResult != 1 || out == nullptr) {
        return 0;
    }
    // out needs room for IC_CARD_IMAGE_SIZE bytes. Copy the image before the next online Init,
    // which clears the block.
    memcpy(out, m_Block, IC_CARD_IMAGE_SIZE);
    return 1;
}

// --- status fetches -----------------------------------------------------------------------------

void CStatusFetch::Begin(int32_t* status)
{
    // Offline the step becomes 100, so the derived Inits can test for step 0 to learn whether the
    // fetch was really started.
    if (!NetCmd_IsOnline()) {
        m_iStep = 100;
        m_iResult = -1;
        return;
    }
    m_iStep = 0;
    m_iResult = 0;
    *status = 0;
}

void CStatusFetch::Step(int32_t kind, int32_t* status, const int32_t* replyCode)
{
    if (m_iStep == 0) {
        // The status pointer doubles as the record's address, so the status word must be the first
        // member of any record used here.
        Queue(kind, status);
        m_iStep = 1;
    } else if (m_iStep == 1 && (*status == 1 || *status == -1)) {
        m_iResult = *status == 1 && *replyCode == 1 ? 1 : -1;
        m_iStep = 100;
    }
}

namespace {
// count 32-bit entries of a reply block, only when the block holds them.
int32_t Entries(bool ok, int32_t count, int32_t length, const uint8_t* block, size_t size, void* out, size_t entry)
{
    // A negative count is refused before the cast to size_t would turn it into a huge one, and a
    // negative length counts as 0. With a 12-byte reply of 4-byte entries, a count of 3 copies 12
    // bytes and a count of 4 answers 0 and leaves out alone.
    if (!ok || out == nullptr || count < 0 || size_t(count) * entry > size_t(length < 0 ? 0 : length) ||
        size_t(count) * entry > size) {
        return 0;
    }
    memcpy(out, block, size_t(count) * entry);
    return 1;
}
int32_t Value(bool ok, int32_t v, int32_t* out)
{
    if (!ok || out == nullptr) {
        return 0;
    }
    *out = v;
    return 1;
}
} // namespace

void CUpdateTaikaiFloorStatus::Init(int32_t eventId, int32_t first, int32_t last, int32_t third)
{
    memset(&m_Body, 0, sizeof(m_Body));
    Begin(&m_Body.Status);
    m_Body.EventId = eventId;
    // The request counts from 1: floors 0 to 99 go out as 1 to 100.
    m_Body.First = first + 1;
    m_Body.Last = last + 1;
    m_Body.Third = third + 1;
    // Comes after Begin, which would otherwise set the step back to 0. The size is worked out in
    // 64 bits since last - first may not fit 32: 0 to 99 is 100 floors and passes, 0 to 100 is 101
    // and is refused.
    if (m_iStep == 0 && int64_t(last) - first + 1 > 100) {
        m_iStep = 100;
        m_iResult = -1;
    }
}

int32_t CUpdateTaikaiFloorStatus::GetFloors(int32_t count, int32_t* out) const
{
    return Entries(Ok(), count, m_Body.Length, m_Body.Block, sizeof(m_Body.Block), out, 4);
}
int32_t CUpdateTaikaiFloorStatus::GetValueA(int32_t* out) const { return Value(Ok(), m_Body.ValueA, out); }
int32_t CUpdateTaikaiFloorStatus::GetValueB(int32_t* out) const { return Value(Ok(), m_Body.ValueB, out); }

void CUpdateSpecialSectorStatus::Init(int32_t challengeId, int32_t first, int32_t last, int32_t ownSector,
                                      int32_t ownPoints, int32_t length, const void* block)
{
    memset(&m_Body, 0, sizeof(m_Body));
    Begin(&m_Body.Status);
    // Challenge 5 goes out as 105; the sector numbers below are shifted by one as the floors are.
    m_Body.Challenge = challengeId + 100;
    m_Body.First = first + 1;
    m_Body.Last = last + 1;
    m_Body.OwnSector = ownSector + 1;
    m_Body.OwnPoints = ownPoints;
    // A block the record cannot hold is refused rather than sent past the record.
    const bool fits = length >= 0 && length <= int32_t(sizeof(m_Body.Own)) && (block != nullptr || length == 0);
    if (fits) {
        m_Body.OwnLength = length;
        if (length > 0) { // no block to copy from when there is none (a null block of length 0)
            memcpy(m_Body.Own, block, size_t(length));
        }
    }
    // An unfit block was not copied above, and the fetch is ended here, after Begin, so that
    // Update never queues the partly filled record.
    if (m_iStep == 0 && (!fits || int64_t(last) - first + 1 > 1200)) {
        m_iStep = 100;
        m_iResult = -1;
    }
}

int32_t CUpdateSpecialSectorStatus::GetSummary(int32_t out[6]) const
{
    if (!Ok() || out == nullptr) {
        return 0;
    }
    // The 6 in the parameter is not enforced by the language; out must have room for the whole
    // summary.
    memcpy(out, m_Body.Summary, sizeof(m_Body.Summary));
    return 1;
}
int32_t CUpdateSpecialSectorStatus::GetValueA(int32_t* out) const { return Value(Ok(), m_Body.ValueA, out); }
int32_t CUpdateSpecialSectorStatus::GetValueB(int32_t* out) const { return Value(Ok(), m_Body.ValueB, out); }
int32_t CUpdateSpecialSectorStatus::GetSectors(int32_t count, int32_t* out) const
{
    return Entries(Ok(), count, m_Body.Length, m_Body.Block, sizeof(m_Body.Block), out, 4);
}

WeeklySectorRecord& CUpdateWeeklySectorStatus::Shared()
{
    // One record serves all objects of the class, so a second Init, or even constructing another
    // object, wipes a fetch that is still waiting.
    static WeeklySectorRecord record;
    return record;
}

CUpdateWeeklySectorStatus::CUpdateWeeklySectorStatus() { memset(&Shared(), 0, sizeof(WeeklySectorRecord)); }

void CUpdateWeeklySectorStatus::Init(int32_t rankingId, int32_t first, int32_t last, int32_t point)
{
    WeeklySectorRecord& r = Shared();
    memset(&r, 0, sizeof(r));
    Begin(&r.Status);
    r.Word1 = rankingId;
    // Sent without the shift by one that the floor and special-sector fetches apply.
    r.First = first;
    r.Last = last;
    r.Word4 = point;
    if (m_iStep == 0 && int64_t(last) - first + 1 > 400) {
        m_iStep = 100;
        m_iResult = -1;
    }
}

void CUpdateWeeklySectorStatus::Update()
{
    Step(NETREQ_UPDATE_WEEKLY_SECTOR_STATUS_NEW, &Shared().Status, &Shared().ReplyCode);
}

int32_t CUpdateWeeklySectorStatus::GetBorders(int32_t count, void* out) const
{
    const WeeklySectorRecord& r = Shared();
    // A border entry is 12 bytes, and borders have a length of their own, apart from the sectors'
    // block.
    return Entries(Ok(), count, r.BorderLength, r.Border, sizeof(r.Border), out, 12);
}
int32_t CUpdateWeeklySectorStatus::GetSectors(int32_t count, int32_t* out) const
{
    const WeeklySectorRecord& r = Shared();
    return Entries(Ok(), count, r.Length, r.Block, sizeof(r.Block), out, 4);
}
int32_t CUpdateWeeklySectorStatus::GetValueA(int32_t* out) const { return Value(Ok(), Shared().ValueA, out); }
int32_t CUpdateWeeklySectorStatus::GetValueB(int32_t* out) const { return Value(Ok(), Shared().ValueB, out); }

// --- pair loads ---------------------------------------------------------------------------------

void CUpdatePairBasicData::Init(CPlayerData* own, CPlayerData* partner)
{
    m_pPartner = partner;
    m_pPlayer = own;
    if (own == nullptr || partner == nullptr || !NetCmd_IsOnline()) {
        FinishAtInit(-1);
        return;
    }
    memset(&m_Body, 0, sizeof(m_Body));
    m_iStep = 0;
    m_iResult = 0;
    m_Lookup.Init(own);
    m_PartnerLookup.Init(partner);
}

void CUpdatePairBasicData::Update()
{
    switch (m_iStep) {
    // Repeated on each Update until the lookups settle; the sends of step 2 need both user ids.
    case 0: SettleUserId(NetCmd_ResolvePair(m_Lookup, m_pPlayer, m_PartnerLookup, m_pPartner), 2); break;
    case 2:
        memset(&m_Body, 0, sizeof(m_Body));
        // Read here rather than in Init, as the lookups of step 0 may only just have supplied the
        // ids.
        m_Body.UserId[0] = CardUserId(m_pPlayer);
        m_Body.UserId[1] = CardUserId(m_pPartner);
        Queue(NETREQ_UPDATE_PAIR_BASIC_DATA, &m_Body);
        memset(&m_Ranking, 0, sizeof(m_Ranking));
        m_Ranking.UserId[0] = m_Body.UserId[0];
        m_Ranking.UserId[1] = m_Body.UserId[1];
        m_Ranking.Length = 8;
        m_Ranking.Block[0] = 32;
        Queue(NETREQ_UPDATE_PAIR_RANKING_RESULT, &m_Ranking);
        m_iStep = 3;
        break;
    case 3: {
        if (m_Body.Status == -1 || m_Ranking.Status == -1) {
            Finish(-1);
            break;
        }
        // Nothing is written until both replies are in and both codes are 1, so a refused ranking
        // leaves the player records as they were even if the basic data arrived.
        if (m_Body.Status != 1 || m_Ranking.Status != 1) {
            break;
        }
        if (m_Body.ReplyCode != 1 || m_Ranking.ReplyCode != 1) {
            Finish(-1);
            break;
        }
        // The pair as the server keeps it goes into both members, in pair order.
        CPlayerData* const members[2] = {m_pPlayer, m_pPartner};
        // A non-zero leader flag means the partner leads: own gets position 1 and the partner 0.
        const int32_t position = m_Body.Leader != 0 ? 1 : 0;
        for (int32_t m = 0; m < 2; ++m) {
            CPlayerData& p = *members[m];
            p.m_iPairId = m_Body.PairId;
            p.m_iPairPosition = m == 0 ? position : 1 - position;
            p.m_ServData.m_DoublesData.CopyIn(m_Body.Data);
            // The id order follows each record's own position. With own 301, partner 302 and
            // leader flag 1, own receives 302, 301 and the partner receives 301, 302.
            const int32_t first = p.m_iPairPosition == 0 ? 0 : 1;
            p.m_aPairUserId[0] = int32_t(CardUserId(members[first]));
            p.m_aPairUserId[1] = int32_t(CardUserId(members[1 - first]));
            p.SetPairRankFromReply(m_Ranking.Result[0], m_Ranking.Result[1]);
        }
        Finish(1);
        break;
    }
    default: break;
    }
}

void CUpdatePairQuizData::SwitchAllPairKinds()
{
    memset(m_aSwitch, 0, sizeof(m_aSwitch));
    // Ten kinds, one for each element of m_Bodies, which is indexed by kind - 32.
    for (int32_t k = 32; k <= 41; ++k) {
        m_aSwitch[k] = 1;
    }
}

void CUpdatePairQuizData::SwitchPairKindsFor(const CPlayerData* own)
{
    memset(m_aSwitch, 0, sizeof(m_aSwitch));
    for (int32_t k = 32; k <= 41 && own != nullptr; ++k) {
        m_aSwitch[k] = 1;
    }
}

void CUpdatePairQuizData::SwitchKinds(const int32_t* kinds, int32_t count)
{
    memset(m_aSwitch, 0, sizeof(m_aSwitch));
    for (int32_t i = 0; kinds != nullptr && i < count; ++i) {
        DebugLog("ID %d", kinds[i]);
        // A kind outside the array is logged but sets no switch.
        if (kinds[i] >= 0 && kinds[i] < SERV_QUIZ_KINDS) {
            m_aSwitch[kinds[i]] = 1;
        }
    }
}

void CUpdatePairQuizData::DropWaiting()
{
    // Needs a non-null m_pPlayer, through which Flag and SetFlag work. Kinds already held, or not
    // switched on, keep their state.
    for (int32_t k = 32; k <= 41; ++k) {
        if (m_aSwitch[k] != 0 && Flag(k) == SERVSTATE_LOAD) {
            SetFlag(k, SERVSTATE_NONE);
        }
    }
}

void CUpdatePairQuizData::Init(CPlayerData* own, CPlayerData* partner)
{
    m_pPlayer = own;
    m_pPartner = partner;
    if (own == nullptr || partner == nullptr || !NetCmd_IsOnline()) {
        if (own != nullptr) {
            DropWaiting();
        }
        FinishAtInit(-1);
        return;
    }
    m_iStep = 0;
    m_iResult = 0;
    // The switches are handed over here, so one of the set-up methods has to run before Init.
    own->WantPairKinds(m_aSwitch);
    m_Lookup.Init(own);
    m_PartnerLookup.Init(partner);
    memset(m_Bodies, 0, sizeof(m_Bodies));
}

void CUpdatePairQuizData::Update()
{
    switch (m_iStep) {
    case 0:
        if (SettleUserId(NetCmd_ResolvePair(m_Lookup, m_pPlayer, m_PartnerLookup, m_pPartner), 2) == USERID_FAILED) {
            DropWaiting();
        }
        break;
    case 2:
        for (int32_t k = 32; k <= 41; ++k) {
            // Kinds not waiting for a load are skipped. If none is waiting, nothing is queued and
            // step 3 ends with success.
            if (Flag(k) != SERVSTATE_LOAD) {
                continue;
            }
            PairQuizRecord& b = m_Bodies[k - 32];
            memset(&b, 0, sizeof(b));
            b.UserId[0] = CardUserId(m_pPlayer);
            b.UserId[1] = CardUserId(m_pPartner);
            b.Kind = k;
            b.ReplyCode = 2;
            SetFlag(k, SERVSTATE_LOADING);
            Queue(NETREQ_UPDATE_PAIRQUIZ_DATA, &b);
        }
        m_iStep = 3;
        break;
    case 3: {
        bool open = false;
        bool missing = false;
        for (int32_t k = 32; k <= 41; ++k) {
            if (Flag(k) == SERVSTATE_LOADING) {
                const PairQuizRecord& b = m_Bodies[k - 32];
                if (b.Status == 1 && b.ReplyCode == 1) {
                    m_pPlayer->m_ServData.DoublesCopyIn(k, b.Data);
                    m_pPartner->m_ServData.DoublesCopyIn(k, b.Data);
                    // Leaving LOADING keeps a settled kind from being copied again while others
                    // are still open.
                    SetFlag(k, SERVSTATE_HELD);
                } else if (b.Status == 1 || b.Status == -1) {
                    SetFlag(k, SERVSTATE_LOAD); // any reply code but 1 is a failed kind
                } else {
                    open = true;
                }
            }
            // Step 2 turned every LOAD into LOADING, so a LOAD seen here marks a failed kind. It
            // lives in the flag, which is why it is still known on later Updates.
            missing = missing || Flag(k) == SERVSTATE_LOAD;
        }
        // Waits for all kinds even after a failure, because the queued records must stay in place.
        if (open) {
            break;
        }
        if (missing) {
            // Failed kinds go back to NONE, while those that did load stay HELD in spite of the
            // -1.
            DropWaiting();
            Finish(-1);
        } else {
            m_pPlayer->CacheDoublesStats();
            m_pPartner->CacheDoublesStats();
            Finish(1);
        }
        break;
    }
    default: break;
    }
}

// --- customisation ------------------------------------------------------------------------------

bool CCommitCustomData::Send()
{
    memset(&m_Body, 0, sizeof(m_Body));
    m_Body.UserId = CardUserId(m_pPlayer);
    m_Body.ReplyCode = 2;
    CustomDataBody body{};
    m_pPlayer->FillCustomBody(&body);
    // The length comes from FillCustomBody; bytes of the record beyond it stay 0 from the clearing
    // above.
    m_Body.Length = body.Length;
    memcpy(m_Body.Data, body.Values, size_t(body.Length));
    Queue(NETREQ_COMMIT_CUSTOM_DATA, &m_Body);
    return true;
}
