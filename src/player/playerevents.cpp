// playerevents.cpp -- the player's event games, default items, operation data and rank order
#include <cstring>

#include "app/debuglog.h"
#include "gameparam/gameparam.h"
#include "player/internal/playerutil.h"
#include "player/playerdata.h"

namespace {
int32_t InRange(int32_t v, int32_t lo, int32_t hi, int32_t fallback) { return PlayerRange(v, lo, hi, fallback); }
EventPlayerData& CurrentEvent(CPlayerServData& s) { return s.m_Event[1]; }
} // namespace

// The event record gets the outcome as passed; after that it is held to 0..2, because it indexes
// kByOutcome below. Bonus, win and position counters are updated separately, so a stage outside
// the range still earns the bonus and the win.
void CPlayerData::AddEventGameResult(int32_t opponentType, int32_t stage, int32_t outcome, int32_t, int32_t bonus,
                                     int32_t, int32_t, int32_t d)
{
    CurrentEvent(m_ServData).RecordResult(opponentType, stage, outcome);
    outcome = InRange(outcome, 0, 2, 0);
    InRange(d, 0, 2, 0);
    if (bonus > 0) {
        const PlayerStatus& s = m_ICCardData.m_PlayerStatus;
        const int32_t group = s.GetLeagueGroup();
        if (s.RankV3 >= 40) {
            m_aEventPow[3] += GameParam_GetBonusEventSensyu(1, group);
        } else {
            m_aEventExp[3] += GameParam_GetBonusEventSensyu(0, group);
        }
        ++m_iEventBonusCount;
    }
    if (QuizStat_Game().gameType() == 5 && outcome == 1) {
        ++(opponentType == 2 ? m_iEventHumanWin : m_iEventOtherWin);
    }
    // The position counters have thirteen stages: another stage is logged and counts nowhere.
    if (InRange(stage, 0, 12, -1) < 0) {
        return;
    }
    uint8_t* counts = m_aEventPosCount[stage];
    static constexpr int8_t kByOutcome[3] = {2, 1, 3}; // outcome 0, 1, 2 -> byte 2, 1, 3
    // Byte 0 counts the games and bytes 1 to 6 split them: opponent type 2 uses 1..3, the other
    // types 4..6. Type 0 with outcome 2 gives 3 + 3 = byte 6.
    const int32_t at = kByOutcome[outcome] + (opponentType == 2 ? 0 : 3);
    // The counters stop at 255; a wrap to 0 in byte 0 would make EventCountersOut take a played
    // stage for an unplayed one.
    counts[0] = counts[0] < 255 ? uint8_t(counts[0] + 1) : counts[0];
    counts[at] = counts[at] < 255 ? uint8_t(counts[at] + 1) : counts[at];
}

void CPlayerData::UpdateEventFloor(int32_t area)
{
    CurrentEvent(m_ServData).SetAreaMatchingGroup(area, m_ICCardData.m_PlayerStatus.GetLeagueGroup());
}

void CPlayerData::LoadEventEntry(int32_t index)
{
    // An index outside 0..9 leaves the previous summary standing; it is not cleared.
    if (index < 0 || index > 9) {
        return;
    }
    const EventPlayerData& e = m_EventList.Entries[index];
    const EventEntryState& s = m_EventList.States[index];
    m_aEventSummary[0] = s.Id;
    m_aEventSummary[1] = e.FloorMax;
    m_aEventSummary[2] = s.Value1;
    m_aEventSummary[3] = e.GetHumanWinRate();
}

void CPlayerData::ClearEventSummary() { memset(m_aEventSummary, 0, sizeof(m_aEventSummary)); }

// A non-zero status is itself the answer. Otherwise the record's area counts, and area 1 is
// resolved to a matching group, initialised here from the league group.
int32_t CPlayerData::GetEventArea(int32_t status)
{
    if (status != 0) {
        return status;
    }
    EventPlayerData& e = CurrentEvent(m_ServData);
    const int32_t area = e.GetArea();
    if (area != 1) {
        return area;
    }
    e.InitMatchingGroup(m_ICCardData.m_PlayerStatus.GetLeagueGroup());
    return e.MatchingGroup;
}

// Event id 0 marks a record not yet in use: it is cleared before id and group are stored. A record
// with another id stays as it is, yet the answer is still the current event's id.
int32_t CPlayerData::InitEventId()
{
    EventPlayerData& e = CurrentEvent(m_ServData);
    const int32_t id = EventData_Game().currentEventId();
    if (e.EventId == 0) {
        DebugLog("Init EventId %d ", id);
        e.Clear();
        e.EventId = id;
        e.InitMatchingGroup(m_ICCardData.m_PlayerStatus.GetLeagueGroup());
    }
    return id;
}

void CPlayerData::LogSpecialGenreInit() const
{
    for (int i = 0; i < 3; ++i) {
        DebugLog(" ");
    }
    DebugLog("----- Init Special Genre Id -----");
    for (int i = 0; i < 3; ++i) {
        DebugLog(" ");
    }
}

int32_t CPlayerData::UseEventStamps()
{
    if (m_ServData.m_Event[1].UseStamps() == 0) {
        return 0;
    }
    MarkChanged(SERV_EVENT);
    return 1;
}

void CPlayerData::AddEventContinue(int32_t n)
{
    // Summed in 64 bits so that a large n cannot overflow before the clamp to 0..4: 3 + 10 becomes
    // 4.
    const int64_t v = int64_t(m_iEventContinue) + n;
    m_iEventContinue = int32_t(v < 0 ? 0 : v > 4 ? 4 : v);
}

void CPlayerData::UseEventContinue() { m_iEventContinue = m_iEventContinue > 0 ? m_iEventContinue - 1 : 0; }

int32_t CPlayerData::AddPossessedPart(int32_t id)
{
    TitleLists& l = m_TitleLists;
    // At 199 entries the game list is closed and the id enters neither list. A full owned list
    // alone does not stop the game list from taking it.
    if (l.HasItem(uint16_t(id)) || l.HasNewItem(uint16_t(id)) || l.GameItemNum < 0 || l.GameItemNum > 198) {
        return 0;
    }
    l.GameItems[l.GameItemNum++] = uint16_t(id);
    if (l.ItemPossessNum >= 0 && l.ItemPossessNum <= 1498) {
        l.Items[l.ItemPossessNum++] = uint16_t(id);
    }
    return 1;
}

// Each id overwrites result, so the answer speaks of the last one alone: 7000 when added, 1 when
// already there, 0 when the game list is full.
int32_t CPlayerData::AddDefaultItems()
{
    const bool second = m_ICCardData.m_ICChrData.Sex != 0;
    const uint16_t ids[6] = {uint16_t(second ? 1001 : 1000), uint16_t(second ? 4006 : 4001), 2000, 5000, 6000, 7000};
    TitleLists& l = m_TitleLists;
    int32_t result = 0;
    for (uint16_t id : ids) {
        if (l.HasItem(id) || l.HasNewItem(id)) {
            result = 1;
        } else {
            result = AddPossessedPart(id) ? id : 0; // the game list is full: not owned either
        }
    }
    return result;
}

int32_t CPlayerData::ResetItemsAndAddDefaults()
{
    m_TitleLists.ItemPossessNum = 0;
    m_ICCardData.m_ICDiffItem.Reset();
    m_TitleLists.GameItemNum = 0;
    return AddDefaultItems();
}

// Each 12-byte record becomes an entry of type 1 followed by its three words. 240 bytes hold 20
// records and are cut to 7; 35 bytes hold 2 and the rest is ignored. A null reply gives Count 0.
void CPlayerData::BuildEntriesFromReply(const void* reply, int32_t bytes)
{
    // The two searches below walk the whole array without asking Count, so an entry left from an
    // earlier reply would still match.
    memset(&m_OperationData, 0, sizeof(m_OperationData));
    const int32_t n = bytes / 12 < 0 ? 0 : bytes / 12 > 7 ? 7 : bytes / 12;
    const uint8_t* p = static_cast<const uint8_t*>(reply);
    for (int32_t i = 0; i < n && p != nullptr; ++i) {
        m_OperationData.Entries[i][0] = 1;
        memcpy(&m_OperationData.Entries[i][1], p + 12 * i, 12);
    }
    m_OperationData.Count = p != nullptr ? n : 0;
}

const int32_t* CPlayerData::FindEntryType1(int32_t key) const
{
    for (const auto& e : m_OperationData.Entries) {
        if (e[0] == 1 && e[2] == key) {
            return e;
        }
    }
    return nullptr;
}

// The ids start at body[4] and body[3] holds their length in bytes: two ids give 8. Words 0 to 2
// are left to the caller, who needs room for one id per entry.
void CPlayerData::CollectType3Ids(int32_t* body) const
{
    int32_t n = 0;
    for (const auto& e : m_OperationData.Entries) {
        if (e[0] == 3) {
            body[4 + n++] = e[1];
        }
    }
    body[3] = 4 * n;
}

// Answers 1 for higher, 2 for equal and 0 for lower than other, which must not be null. Exp
// decides only between equal RankV3.
int32_t CPlayerData::CompareRank(const CPlayerData* other) const
{
    const PlayerStatus& a = m_ICCardData.m_PlayerStatus;
    const PlayerStatus& b = other->m_ICCardData.m_PlayerStatus;
    if (a.RankV3 != b.RankV3) {
        return a.RankV3 > b.RankV3 ? 1 : 0;
    }
    return a.Exp > b.Exp ? 1 : a.Exp == b.Exp ? 2 : 0;
}

void CPlayerData::ResetDoublesData()
{
    m_iPairRank = -1;
    memset(m_szPairName, 0, sizeof(m_szPairName));
    m_iPairId = 0;
    m_iPairPosition = 0;
    m_aPairUserId[0] = m_aPairUserId[1] = 0;
    m_bPairByte = 0;
    m_ServData.ClearDoubles();
}

int32_t CPlayerData::IsTop10() const
{
    if (m_iPlayerType == PLAYERTYPE_CPU && m_iFakeCpu == 0) {
        return 0;
    }
    if (m_iNationalRank == -1) {
        return -1;
    }
    return m_iNationalRank >= 1 && m_iNationalRank <= 9 ? 1 : 0;
}

int32_t CPlayerData::EventCountersOut(uint8_t* out, int32_t capacity) const
{
    int32_t length = 0;
    // Seven bytes per played stage: its number, then counters 1 to 6; byte 0 only decides whether
    // it is sent. In 72 bytes ten entries fit, since 70 + 7 passes the capacity, and later stages
    // are dropped.
    for (int32_t pos = 0; pos < 13 && length + 7 <= capacity; ++pos) {
        const uint8_t* counts = m_aEventPosCount[pos];
        if (counts[0] > 0) {
            out[length] = uint8_t(pos);
            memcpy(out + length + 1, counts + 1, 6);
            length += 7;
        }
    }
    return length;
}
