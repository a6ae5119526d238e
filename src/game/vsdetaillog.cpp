// vsdetaillog.cpp -- CVsDetailLog: filling the VS slots and sending the blocks at the end of a play
#include "game/vsdetaillog.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "app/debuglog.h"
#include "game/playlog.h"
#include "network/system/net_msg_header.h"
#include "system/netmgr.h"

namespace {

// Collects the record of one play in eight fixed slots and sends it as byte blocks at the end.
// Begin clears everything and enables the log; after it, each VS runs from BeginVs through the
// setters to EndVs, and all of these write to the slot at m_iVsCount, which EndVs closes by
// advancing the count. Send fills in the result section, copies the slots four at a time into
// blocks and disables the log until the next Begin. The slot setters ignore calls made while no VS
// is open.
constexpr int32_t kOpenResult = 255;
constexpr int32_t kEventTitle = 13;
constexpr int32_t kEventOutcome = 19;
constexpr int32_t kMatchKindEvent = 2;
constexpr int32_t kPerBlock = 4;
// Outcome codes that make an event record as well.
constexpr int32_t kOutcomeEventCodes[] = {21, 61, 101, 201};

constexpr int32_t kKindPlayers = 80, kKindResults = 81, kKindStoreFight = 82, kKindOutcomes = 85;

void CopyText(char* out, size_t size, const char* text)
{
    // Clearing first and copying at most size - 1 bytes keeps a terminator in the field: a 24-byte
    // name holds up to 23 bytes of text. A null text gives an empty field.
    memset(out, 0, size);
    if (text != nullptr) {
        strncpy(out, text, size - 1);
    }
}

// Blocks A and B share their field names but not their layout, so one template fills both. Numbers
// are cut to the width of their field.
template <class Block>
void FillPlayer(Block& b, const VsDetailPlayerArgs& p)
{
    b = Block{};
    b.UserId = uint32_t(p.userId);
    b.TeamId = uint32_t(p.teamId);
    CopyText(b.Name, sizeof b.Name, p.name);
    CopyText(b.ShopName, sizeof b.ShopName, p.shopName);
    CopyText(b.TeamName, sizeof b.TeamName, p.teamName);
    b.League = uint8_t(p.league);
    b.RankV3 = uint8_t(p.rankV3);
    b.CardValue = uint32_t(p.cardValue);
    b.Title = uint16_t(p.title);
    b.StrongGenre = uint8_t(p.strongGenre);
    b.Spare1 = uint16_t(p.spare1);
    for (int32_t i = 0; i < 3; ++i) {
        b.Stat[i] = uint32_t(p.stat[i]);
        b.Extra[i] = uint8_t(p.extra[i]);
    }
    b.Spare2 = uint16_t(p.spare2);
    b.Stat100 = uint16_t(p.stat100);
    b.AreaId = uint8_t(p.areaId);
    b.ShopId = uint16_t(p.shopId);
    b.CharaNo = uint8_t(p.charaNo);
    b.Status = uint8_t(p.status);
}

// Changes the top bit alone and keeps the lower 31: 1001 (0x3E9) becomes 0x800003E9 when on.
void SetBit31(uint32_t& word, int32_t on) { word = on ? (word | 0x80000000u) : (word & 0x7FFFFFFFu); }

// Appends the memory image of v, so byte order and padding are those of the struct in memory.
// Arrays arrive by reference with their full size: an event line always adds 240 bytes, however
// short its text.
template <class T>
void Put(std::vector<uint8_t>& out, const T& v)
{
    const uint8_t* p = reinterpret_cast<const uint8_t*>(&v);
    out.insert(out.end(), p, p + sizeof v);
}

} // namespace

void CVsDetailLog::Begin(int32_t value1, int32_t value2, int32_t value3, int32_t matchKind)
{
    memset(static_cast<void*>(m_Slots), 0, sizeof m_Slots);
    // 255 marks a slot without a result; 0 would read as a real outcome. Slots that are never used
    // are sent with this mark too.
    for (Slot& s : m_Slots) {
        s.result.Outcome = kOpenResult;
    }
    m_Result = VsDetailResultSection{};
    m_Result.WinnerId = kOpenResult;
    for (VsDetailPlacingGroup& g : m_Result.Placing) {
        g.MemberId = kOpenResult;
    }
    memset(m_PlacingValue2, 0, sizeof m_PlacingValue2);
    m_iOutcomeLogging = 0;
    m_iEventCount = 0;
    memset(m_Events, 0, sizeof m_Events);
    // Read once here, so the play log's start time has to be set before Begin.
    m_Header.StartTime = PlayLog_GetStartTime();
    m_Header.Value1 = uint32_t(value1);
    m_Header.Value2 = uint32_t(value2);
    m_Header.MatchKind = uint8_t(matchKind);
    m_iValue3 = value3;
    m_iEnabled = 1;
    m_iVsOpen = 0;
    m_iVsCount = 0;
}

int32_t CVsDetailLog::BeginVs(const VsDetailVsArgs& args)
{
    // The count check also keeps m_iVsCount a valid slot index while a VS is open, which the
    // setters rely on without checking it again.
    if (m_iVsOpen || m_iVsCount >= VSDETAIL_SLOTS) {
        return 0;
    }
    Slot& s = m_Slots[m_iVsCount];
    // Cleared as raw bytes because block B has padding that is sent along with its fields.
    memset(static_cast<void*>(&s), 0, sizeof s);
    s.result.Outcome = kOpenResult;
    FillPlayer(s.a, args.a);
    FillPlayer(s.b, args.b);
    s.summary.QuizKind = uint8_t(args.quizKind);
    for (int32_t i = 0; i < 2; ++i) {
        s.summary.RivalInfo[i] = uint8_t(args.rivalInfo[i]);
        s.summary.GenreMark[i] = uint8_t(args.genreMark[i]);
    }
    s.summary.VsNo = uint8_t(args.vsNo);
    // These two counts serve whichever slot is open, so they restart with each VS.
    m_iTitleCount = 0;
    m_iResultCount = 0;
    m_iVsOpen = 1;
    return 1;
}

int32_t CVsDetailLog::AddEvent(int32_t code, int32_t value)
{
    Slot* s = m_iVsOpen ? &m_Slots[m_iVsCount] : nullptr;
    if (s == nullptr) {
        return 0;
    }
    char pair[24];
    // The value is cut to 16 bits but the code is not. The longest pair is 8 + 1 + 4 + 1 = 14
    // characters, which fits the buffer.
    const int32_t n = snprintf(pair, sizeof pair, "%x,%x,", unsigned(code), unsigned(value) & 0xFFFFu);
    const size_t used = strnlen(s->eventLine, VSDETAIL_EVENT_LINE);
    // A pair goes in whole or not at all, so the line never ends in the middle of one. With 234
    // bytes used, a 6-character pair needs 241 and is refused, while a 4-character one needs 239
    // and fits.
    if (used + size_t(n) + 1 > size_t(VSDETAIL_EVENT_LINE)) {
        return 0;
    }
    memcpy(s->eventLine + used, pair, size_t(n) + 1);
    return 1;
}

int32_t CVsDetailLog::AddResultValue(int32_t value)
{
    if (!m_iVsOpen || m_iResultCount >= VSDETAIL_RESULT_VALUES) {
        return 0;
    }
    m_Slots[m_iVsCount].result.Values[m_iResultCount++] = uint16_t(value);
    return 1;
}

int32_t CVsDetailLog::AddTitleValue(int32_t value)
{
    if (!m_iVsOpen || m_iTitleCount >= VSDETAIL_TITLE_VALUES) {
        return 0;
    }
    m_Slots[m_iVsCount].summary.Titles[m_iTitleCount++] = uint16_t(value);
    return 1;
}

// Both detail arrays must hold four values. The outcome replaces the 255 that marked the slot as
// open.
int32_t CVsDetailLog::EndVs(int32_t outcome, int32_t own, int32_t rival, const int32_t ownDetail[4],
                            const int32_t rivalDetail[4])
{
    if (!m_iVsOpen) {
        return 0;
    }
    VsDetailResult& r = m_Slots[m_iVsCount].result;
    r.Outcome = uint8_t(outcome);
    r.Own = uint16_t(own);
    r.Rival = uint16_t(rival);
    for (int32_t i = 0; i < 4; ++i) {
        r.OwnDetail[i] = uint16_t(ownDetail[i]);
        r.RivalDetail[i] = uint16_t(rivalDetail[i]);
    }
    m_iVsOpen = 0;
    // From here the slot is out of the setters' reach and counts as played in Send.
    ++m_iVsCount;
    return 1;
}

// Works only after BeginVs, which writes both user ids whole; a flag of 0 clears the bit again.
void CVsDetailLog::SetFlags(int32_t flagA, int32_t flagB)
{
    if (m_iVsOpen) {
        SetBit31(m_Slots[m_iVsCount].a.UserId, flagA);
        SetBit31(m_Slots[m_iVsCount].b.UserId, flagB);
    }
}

void CVsDetailLog::SetMarks(int32_t a, int32_t b)
{
    if (m_iVsOpen) {
        m_Slots[m_iVsCount].a.Status = uint8_t(a);
        m_Slots[m_iVsCount].b.Status = uint8_t(b);
    }
}

void CVsDetailLog::SetEventFlags(int32_t flags)
{
    if (m_iVsOpen && m_iOutcomeLogging != 0) {
        m_Slots[m_iVsCount].outcome.EventFlags = uint8_t(flags);
    }
}

void CVsDetailLog::SetEventValues(int32_t a, int32_t b)
{
    if (m_iVsOpen && m_iOutcomeLogging != 0) {
        // Only the low four bits of each value survive: 3 and 0x1C give 0xC3.
        m_Slots[m_iVsCount].outcome.EventValues = uint8_t((a & 0x0F) | ((b & 0x0F) << 4));
    }
}

// Event records belong to the play, not to a slot, and those past the 64th are dropped.
void CVsDetailLog::AddEventRecord(int32_t kind, int32_t value)
{
    if (m_iEventCount < VSDETAIL_EVENTS) {
        m_Events[m_iEventCount++] = {uint8_t(kind), uint16_t(value)};
    }
}

void CVsDetailLog::SetOutcome(int32_t code, int32_t value)
{
    if (!m_iVsOpen || m_iOutcomeLogging == 0) {
        return;
    }
    VsDetailOutcome& o = m_Slots[m_iVsCount].outcome;
    o.Code = uint16_t(code);
    o.Value = uint8_t(value);
    // Value 3 is sent with every event record, and Send skips the records when it is 0, so none
    // are made here either.
    if (m_iValue3 == 0) {
        return;
    }
    // Codes outside the table are kept in the slot only. A second call overwrites the slot's code,
    // but a record made earlier stays.
    for (int32_t c : kOutcomeEventCodes) {
        if (c == code) {
            AddEventRecord(kEventOutcome, code);
        }
    }
}

int32_t CVsDetailLog::AddTitleEvent(int32_t value)
{
    // Needs an enabled log but no open VS, so title events may come before the first BeginVs.
    if (!m_iEnabled || m_iEventCount >= VSDETAIL_EVENTS) {
        return 0;
    }
    AddEventRecord(kEventTitle, value);
    return 1;
}

void CVsDetailLog::SetStoreFight(const int32_t v[VSDETAIL_STOREFIGHT_VALUES])
{
    if (!m_iVsOpen) {
        return;
    }
    // Eighteen fields take the values in order; the block has no room for the nineteenth.
    VsDetailStoreFight& f = m_Slots[m_iVsCount].storeFight;
    f.V0 = uint8_t(v[0]);
    f.V1 = uint32_t(v[1]);
    f.V2 = uint32_t(v[2]);
    f.V3 = uint8_t(v[3]);
    f.V4 = uint8_t(v[4]);
    for (int32_t i = 0; i < 5; ++i) {
        f.V5[i] = uint8_t(v[5 + i]);
    }
    f.V6 = uint32_t(v[10]);
    f.V7 = uint32_t(v[11]);
    for (int32_t i = 0; i < 6; ++i) {
        f.V8[i] = uint8_t(v[12 + i]);
    }
}

// Begin sets this back to 0, so it must be called after Begin; it then holds for the following VS
// as well.
void CVsDetailLog::SetOutcomeLogging(int32_t value)
{
    if (m_iEnabled) {
        m_iOutcomeLogging = value;
    }
}

int32_t CVsDetailLog::SendBlock(int32_t kind, const uint8_t* data, int32_t length)
{
    return NetMgr_Send(nullptr, NET_LAYOUT_HEADER "68ECZ", kind, unsigned(length), data);
}

// Four slots always go out, played or not, which fixes the offsets: 13 + 31 = 44 for the A blocks,
// 44 + 4 x 131 = 568 for the B blocks, 568 + 4 x 140 = 1128 for the count.
int32_t CVsDetailLog::SendPlayers(int32_t kind, int32_t first)
{
    std::vector<uint8_t> out;
    Put(out, m_Header);
    Put(out, m_Result);
    for (int32_t i = first; i < first + kPerBlock; ++i) {
        Put(out, m_Slots[i].a);
    }
    for (int32_t i = first; i < first + kPerBlock; ++i) {
        Put(out, m_Slots[i].b);
    }
    // The count covers the whole play, not the four slots of this block.
    out.push_back(uint8_t(m_iVsCount));
    Put(out, m_PlacingValue2);
    return SendBlock(kind, out.data(), int32_t(out.size()));
}

int32_t CVsDetailLog::SendResults(int32_t kind, int32_t first)
{
    std::vector<uint8_t> out;
    Put(out, m_Header);
    for (int32_t i = first; i < first + kPerBlock; ++i) {
        Put(out, m_Slots[i].summary);
    }
    for (int32_t i = first; i < first + kPerBlock; ++i) {
        Put(out, m_Slots[i].eventLine);
    }
    for (int32_t i = first; i < first + kPerBlock; ++i) {
        Put(out, m_Slots[i].result);
    }
    out.push_back(uint8_t(m_iVsCount));
    return SendBlock(kind, out.data(), int32_t(out.size()));
}

int32_t CVsDetailLog::SendOutcomes(int32_t kind, int32_t first)
{
    std::vector<uint8_t> out;
    Put(out, m_Header);
    out.push_back(0);
    Put(out, uint32_t(0));
    Put(out, uint32_t(m_iOutcomeLogging));
    for (int32_t i = first; i < first + kPerBlock; ++i) {
        Put(out, m_Slots[i].outcome);
    }
    out.push_back(uint8_t(m_iVsCount));
    return SendBlock(kind, out.data(), int32_t(out.size()));
}

int32_t CVsDetailLog::Send(int32_t r1, int32_t r2, int32_t r3, int32_t r4, int32_t winner,
                           const VsDetailPlacing placings[4])
{
    if (!m_iEnabled) {
        return 0;
    }
    // With no VS closed there is nothing to report: the log is disabled and the call still
    // succeeds. A first VS that is still open is dropped with it.
    if (m_iVsCount == 0) {
        m_iEnabled = 0;
        return 1;
    }
    static const char* const kPlaceLines[4] = {" 1ST    ID = %d", " 2ND    ID = %d", " 3RD    ID = %d",
                                               " 4TH    ID = %d"};
    DebugLog("******************************");
    DebugLog(" WINNER ID = %d", winner);
    for (int32_t i = 0; i < 4; ++i) {
        DebugLog(kPlaceLines[i], placings[i].memberId);
    }
    DebugLog("******************************");
    m_Result.Result1 = uint16_t(r1);
    m_Result.Result2 = uint8_t(r2);
    m_Result.Result3 = uint16_t(r3);
    m_Result.Result4 = uint8_t(r4);
    m_Result.WinnerId = uint8_t(winner);
    for (int32_t i = 0; i < 4; ++i) {
        VsDetailPlacingGroup& g = m_Result.Placing[i];
        g.MemberId = uint8_t(placings[i].memberId);
        for (int32_t k = 0; k < 3; ++k) {
            g.Figures[k] = placings[i].figures != nullptr ? uint8_t(placings[i].figures[k]) : 0;
        }
        g.Value1 = uint16_t(placings[i].value1);
        m_PlacingValue2[i] = uint16_t(placings[i].value2);
    }
    // Without a user id nothing is uploaded, yet the lines above are logged and the call returns
    // 1.
    if (m_Header.Value1 != 0) {
        // Slots 4-7 go out only for this match kind and only once a fifth VS has been closed.
        const bool secondHalf = m_Header.MatchKind == kMatchKindEvent && m_iVsCount > kPerBlock;
        struct Series {
            int32_t (CVsDetailLog::*send)(int32_t, int32_t);
            int32_t kind, secondKind; // the second: the same block of slots 4-7
        };
        static const Series kSeries[] = {{&CVsDetailLog::SendPlayers, kKindPlayers, 83},
                                         {&CVsDetailLog::SendResults, kKindResults, 84},
                                         {&CVsDetailLog::SendOutcomes, kKindOutcomes, 86}};
        for (const Series& b : kSeries) {
            // A refusal skips the remaining entries, but the store fight block and the event
            // records below are still tried. The result of a second half is not looked at.
            if ((this->*b.send)(b.kind, 0) == 0) {
                break; // a refused block ends the series
            }
            if (secondHalf) {
                (this->*b.send)(b.secondKind, kPerBlock);
            }
        }
        // Covers slots 0-3 only, even when more VS were played.
        if (m_Header.MatchKind == 1 || m_Header.MatchKind == 3) {
            std::vector<uint8_t> out;
            Put(out, m_Header);
            for (int32_t i = 0; i < kPerBlock; ++i) {
                Put(out, m_Slots[i].storeFight);
            }
            SendBlock(kKindStoreFight, out.data(), int32_t(out.size()));
        }
        if (m_iValue3 != 0) {
            for (int32_t i = 0; i < m_iEventCount; ++i) {
                NetMgr_Send(nullptr, NET_LAYOUT_HEADER "66ELLCCH", m_Header.Value1, uint32_t(m_iValue3),
                            int32_t(m_Events[i].kind), 0, int32_t(m_Events[i].value));
            }
        }
    }
    m_iEnabled = 0;
    return 1;
}

int32_t VsDetailLog_AddEvent(int32_t code, int32_t value) { return VsDetailLog().AddEvent(code, value); }
