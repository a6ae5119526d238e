// eventdata.cpp -- event progress: floors, stamps, results, totals, and the event lists
#include "player/eventdata.h"

#include "app/debuglog.h"

namespace {

int32_t NoEvent() { return 0; }
void NoCard(int32_t) {}
constexpr EventGameServices kNone = {NoEvent, NoEvent, NoEvent, NoEvent, NoCard, NoEvent};
const EventGameServices* g_event = &kNone;

constexpr int32_t kAreaLow[5] = {0, 20, 60, 100, 200};
constexpr int32_t kAreaHigh[5] = {19, 59, 99, 199, 998};

// The sum is made in 32 bits and then held to 0-65535: 65534 + 3 gives 65535 instead of wrapping
// to 1. A negative n takes away and stops at 0.
void Inc16(uint16_t& v, int32_t n = 1)
{
    const int32_t x = int32_t(v) + n;
    v = uint16_t(x < 0 ? 0 : x > 65535 ? 65535 : x);
}

// Hundredths of a percent, with draws left out: 3 wins and 1 loss give 7500. The 64-bit arguments
// matter for the 32-bit totals, where wins * 10000 would overflow, and no games at all give 0
// instead of a division by zero.
int32_t Rate(int64_t wins, int64_t losses) { return wins + losses > 0 ? int32_t(wins * 10000 / (wins + losses)) : 0; }
float Percent(int64_t wins, int64_t losses)
{
    return wins + losses > 0 ? float(wins) * 100.0f / float(wins + losses) : 0.0f;
}

// From 300 on the number repeats within 200-299: 345 is shown as 245 and 412 as 212. Lower floors
// are shown unchanged.
int32_t ShownFloor(int32_t f) { return f >= 300 ? (f - 300) % 100 + 200 : f; }

} // namespace

// Only the pointer is kept, so the table must live until it is replaced. Null puts the empty table
// back, which keeps g_event valid at all times.
void EventData_SetGameServices(const EventGameServices* services) { g_event = services ? services : &kNone; }
const EventGameServices& EventData_Game() { return *g_event; }

// The limits here must agree with kAreaLow and kAreaHigh, because GetFloorProgress uses the
// returned area as an index into both.
int32_t EventFloor_GetArea(int32_t f) { return f < 20 ? 0 : f < 60 ? 1 : f < 100 ? 2 : f < 200 ? 3 : 4; }

// --- one event ----------------------------------------------------------------------------------

void EventPlayerData::RecordResult(int32_t kind, int32_t, int32_t result)
{
    // Result 1 is a win, 0 a loss and any other value a draw. The counts against all opponents
    // move for each kind; the human counts and the matching group, held at 0-19, move only for
    // kind 2.
    g_event->markOwnCard(5);
    Inc16(result == 1 ? VsWin : result == 0 ? VsLose : VsDraw);
    if (kind == 2) {
        Inc16(result == 1 ? HumanWin : result == 0 ? HumanLose : HumanDraw);
        const int32_t g = MatchingGroup + (result == 1 ? 1 : result == 0 ? -1 : 0);
        MatchingGroup = g < 0 ? 0 : g > 19 ? 19 : g;
    }
    // The counts above are kept even without event data. Those below depend on the rival and entry
    // the services report, so they stop here.
    if (!g_event->hasEventData()) {
        return;
    }
    // A win extends the run and a loss ends it; a draw leaves it as it was.
    if (g_event->rivalShownType() == 2) {
        if (result == 1) {
            AddHumanWinConti();
        } else if (result == 0) {
            HumanWinConti = 0;
        }
    }
    // Any result counts as a play of the entry kind, but only a win raises its win count. The
    // marked floor counts below ignore draws altogether.
    const int32_t entry = g_event->currentEntryKind();
    if (entry == 2 || entry == 1) {
        Inc16(entry == 2 ? Kind2Play : Kind1Play);
        if (result == 1) {
            Inc16(entry == 2 ? Kind2Win : Kind1Win);
        }
    }
    if (g_event->rivalFloorMarked()) {
        if (result == 1) {
            Inc16(MarkedFloorWin);
        } else if (result == 0) {
            Inc16(MarkedFloorLose);
        }
    }
}

int32_t EventPlayerData::UpdateMatchingGroup(int32_t kind, int32_t result)
{
    // For a kind other than 2 the kind itself comes back, not a group. For kind 2 this is the same
    // step RecordResult makes, so calling both for one game moves the group twice.
    if (kind != 2) {
        return kind;
    }
    const int32_t g = MatchingGroup + (result == 1 ? 1 : result == 0 ? -1 : 0);
    MatchingGroup = g < 0 ? 0 : g > 19 ? 19 : g;
    return MatchingGroup;
}

void EventPlayerData::SetAreaMatchingGroup(int32_t area, int32_t leagueGroup)
{
    // League groups 0 to 6 give 0 to 18, inside the 0-19 range the result steps keep. From area 2
    // on the group is left as it is.
    switch (area) {
    case 0: MatchingGroup = 9; break;
    case 1: MatchingGroup = 3 * leagueGroup; break;
    default: break;
    }
}

int32_t EventPlayerData::GetArea() const { return EventFloor_GetArea(Floor); }
int32_t EventPlayerData::GetFloorMaxArea() const { return EventFloor_GetArea(FloorMax); }
int32_t EventPlayerData::GetShownFloor() const { return ShownFloor(Floor); }

int32_t EventPlayerData::GetFloorProgress() const
{
    // The percentage of the way through the area: floor 40 lies in area 1, so (40 - 20) * 100 / 39
    // = 51, and floor 59 gives 100. The lower limit of 0 covers floors below the area's start.
    const int32_t area = GetArea();
    const int32_t lo = kAreaLow[area];
    const int32_t shown = ShownFloor(Floor) - lo;
    return (shown > 0 ? shown : 0) * 100 / (kAreaHigh[area] - lo);
}

void EventPlayerData::MoveFloorBlock(int32_t delta)
{
    // Moves by blocks of 20 floors and lands on the first floor of the new one: floor 47 with
    // delta 1 goes from block 2 to 3, floor 60. Blocks stop at 0 and 49, and FloorMax only ever
    // rises.
    int32_t block = Floor / 20 + delta;
    block = block < 0 ? 0 : block;
    Floor = (block < 49 ? block : 49) * 20;
    FloorMax = Floor > FloorMax ? Floor : FloorMax;
}

void EventPlayerData::AddFloor(int32_t delta, int32_t* floor, int32_t* floorMax)
{
    // Unlike MoveFloorBlock this stays inside the current block: from floor 47, -10 stops at 40
    // and +30 at 59. The last block ends at 998. The sum is 64-bit so that a large delta cannot
    // overflow before it is limited.
    const int32_t lo = Floor / 20 * 20;
    const int32_t hi = lo + 19 < 998 ? lo + 19 : 998;
    const int64_t f = int64_t(Floor) + delta;
    Floor = int32_t(f < lo ? lo : f > hi ? hi : f);
    FloorMax = Floor > FloorMax ? Floor : FloorMax;
    if (floor != nullptr) {
        *floor = Floor;
    }
    if (floorMax != nullptr) {
        *floorMax = FloorMax;
    }
}

int32_t EventPlayerData::PenaltyFloor()
{
    // Without an event nothing is charged. Otherwise up to three floors are lost, within the block
    // (41 goes to 40, not 38), and three losses are added, while the matching group and the
    // winning run stay untouched.
    if (EventId == 0) {
        return 0;
    }
    AddFloor(-3);
    Inc16(VsLose, 3);
    Inc16(HumanLose, 3);
    return Floor;
}

int32_t EventPlayerData::UseStamps()
{
    // Ten stamps are spent at a time. With fewer nothing is taken and 0 tells the caller so.
    if (Stamp < 10) {
        return 0;
    }
    Stamp -= 10;
    return 1;
}

void EventPlayerData::AddStamps(int32_t n)
{
    const int64_t s = int64_t(Stamp) + n;
    Stamp = int32_t(s < 0 ? 0 : s > 99 ? 99 : s);
}

int32_t EventPlayerData::AddHumanWinConti()
{
    // The counter is raised first, so the longest run already includes this win.
    Inc16(HumanWinConti);
    HumanWinContiMax = HumanWinConti > HumanWinContiMax ? HumanWinConti : HumanWinContiMax;
    return HumanWinConti;
}

int32_t EventPlayerData::AddHumanWin(int32_t n)
{
    Inc16(HumanWin, n);
    return HumanWin;
}
int32_t EventPlayerData::AddHumanLose(int32_t n)
{
    Inc16(HumanLose, n);
    return HumanLose;
}
int32_t EventPlayerData::AddHumanDraw(int32_t n)
{
    Inc16(HumanDraw, n);
    return HumanDraw;
}
int32_t EventPlayerData::GetHumanWinRate() const { return Rate(HumanWin, HumanLose); }
float EventPlayerData::GetHumanWinPercent() const { return Percent(HumanWin, HumanLose); }
int32_t EventPlayerData::GetVsWinRate() const { return Rate(VsWin, VsLose); }
float EventPlayerData::GetVsWinPercent() const { return Percent(VsWin, VsLose); }

// --- totals -------------------------------------------------------------------------------------

namespace {
// The sum is checked in 64 bits before it is stored, so a total stops at 0xFFFFFFFF instead of
// wrapping to a small number.
void Add32(uint32_t& v, uint32_t n) { v = uint64_t(v) + n > 0xFFFFFFFFu ? 0xFFFFFFFFu : v + n; }
} // namespace

void EventSummary::AddHumanWin(uint32_t n) { Add32(HumanWin, n); }
void EventSummary::AddHumanLose(uint32_t n) { Add32(HumanLose, n); }
void EventSummary::AddHumanDraw(uint32_t n) { Add32(HumanDraw, n); }
int32_t EventSummary::GetHumanWinRate() const { return Rate(HumanWin, HumanLose); }
int32_t EventSummary::GetVsWinRate() const { return Rate(VsWin, VsLose); }

int32_t EventSummary::Print(int32_t, int32_t row) const
{
    DebugLog("FloorMax      %d", int32_t(EventFloorMax));
    DebugLog("VS            %d %d %d", int32_t(VsWin), int32_t(VsLose), int32_t(VsDraw));
    DebugLog("VS Human      %d %d %d", int32_t(HumanWin), int32_t(HumanLose), int32_t(HumanDraw));
    return row + 4;
}

void EventSummary::SetFromReply(uint32_t floorMax, uint32_t humanWin, uint32_t humanLose, uint32_t humanDraw)
{
    // The values replace the old totals and are not added to them. VsWin, VsLose and VsDraw are
    // not part of the reply and keep what they had.
    EventFloorMax = floorMax;
    HumanWin = humanWin;
    HumanLose = humanLose;
    HumanDraw = humanDraw;
}

// Takes the current event's share out of the totals. Each call subtracts again, so it belongs once
// after the totals are set.
void EventSummary::Reconcile(const EventPlayerData& e)
{
    if (e.EventId == 0) {
        return;
    }
    // Floors start at 0, so a highest floor of 47 stands for 48 floors: a total of 130 becomes 82.
    // The comparison comes before the subtraction because the unsigned values would wrap when the
    // total is the smaller one.
    const uint32_t floor = uint32_t(e.FloorMax) + 1;
    if (EventFloorMax < floor) {
        DebugLog("Summary EventFloorMax is more small %d %d", int32_t(EventFloorMax), e.FloorMax);
        EventFloorMax = 0;
    } else {
        EventFloorMax -= floor;
    }
    struct Part {
        // A reference, so the loop below changes the summary's own members and not copies of them.
        uint32_t& total;
        uint32_t own;
        const char* line;
    } parts[] = {{HumanWin, e.HumanWin, "Summary HumanWin is more small %d %d"},
                 {HumanLose, e.HumanLose, "Summary HumanLose is more small %d %d"},
                 {HumanDraw, e.HumanDraw, "Summary HumanDraw is more small %d %d"}};
    for (Part& p : parts) {
        if (p.total < p.own) {
            DebugLog(p.line, int32_t(p.total), int32_t(p.own));
            p.total = 0;
        } else {
            p.total -= p.own;
        }
    }
}

// --- lists --------------------------------------------------------------------------------------

namespace {

// Which ids of the first answer list make entries, the entry's id, and the record field it sets.
template <class Entry>
struct ListRules;
template <>
struct ListRules<EventPlayerData> {
    static bool Takes(uint32_t id) { return id >= 64 && id <= 65535; }
    static int32_t EntryId(uint32_t id) { return int32_t(id); }
    static void Mark(EventPlayerData& e, uint32_t id) { e.EventId = int32_t(id); }
    static void Load(EventPlayerData& e, const void* record) { e.CopyIn(record); }
};
template <>
struct ListRules<SpChallengeQuizPlayData> {
    // Subtracting 100 gives entry ids 1 to 127, which fit the 128 clear flags that ClearFlag and
    // MarkClaimed index by entry id.
    static bool Takes(uint32_t id) { return id >= 101 && id <= 227; }
    static int32_t EntryId(uint32_t id) { return int32_t(id - 100); }
    static void Mark(SpChallengeQuizPlayData& e, uint32_t id) { e.Id = id - 100; }
    static void Load(SpChallengeQuizPlayData& e, const void* record) { e.CopyIn(record); }
};
template <>
struct ListRules<ProRankingData> {
    static bool Takes(uint32_t id) { return id > 0; }
    static int32_t EntryId(uint32_t id) { return int32_t(id); }
    static void Mark(ProRankingData& e, uint32_t id) { e.RankingNo = id; }
    static void Load(ProRankingData& e, const void* record) { e.CopyIn(record); }
};

// An answer's byte length as a count of ids: 400 from 1600 bytes on, none for a length below 4.
int32_t IdCount(int32_t length) { return length >= 1600 ? 400 : length >= 4 ? length / 4 : 0; }

// Flag n is bit n % 8 of byte n / 8, so 13 is bit 5 of byte 1. A number outside 0-127 reads as not
// set.
bool ClearFlag(const CEventStat& stat, int32_t n)
{
    return n >= 0 && n < 128 && (stat.SpClearFlag[n / 8] & (1 << (n % 8))) != 0;
}

} // namespace

template <class Entry, int ListKind>
void CEventList<Entry, ListKind>::Clear()
{
    IdNum = 0;
    IdNum2 = 0;
    EntryNum = 0;
    memset(IdList, 0, sizeof(IdList));
    memset(IdList2, 0, sizeof(IdList2));
    for (Entry& e : Entries) {
        e.Clear();
    }
    memset(States, 0, sizeof(States));
    memset(Point, 0, sizeof(Point));
}

// Does not check for room: callers must make sure EntryNum is below 10. The entry starts in state
// 1, known by id only, until SetEntry brings its record.
template <class Entry, int ListKind>
void CEventList<Entry, ListKind>::AddEntry(uint32_t id)
{
    Entry& e = Entries[EntryNum];
    e.Clear();
    ListRules<Entry>::Mark(e, id);
    States[EntryNum] = EventEntryState{ListRules<Entry>::EntryId(id), 1, 0, 0, 0, {0, 0, 0}};
    ++EntryNum;
}

template <class Entry, int ListKind>
void CEventList<Entry, ListKind>::SetIdLists(const EventIdAnswer& answer)
{
    // Starting again at 0 replaces the entries of an earlier answer. Ids that make no entry, or
    // come after the tenth entry, still stay in IdList, where HasId finds them. The second list is
    // only stored here.
    EntryNum = 0;
    IdNum = IdCount(answer.Length1);
    memcpy(IdList, answer.Ids1, sizeof(IdList[0]) * size_t(IdNum));
    for (int32_t i = 0; i < IdNum && EntryNum < 10; ++i) {
        if (ListRules<Entry>::Takes(IdList[i])) {
            AddEntry(IdList[i]);
        }
    }
    IdNum2 = IdCount(answer.Length2);
    memcpy(IdList2, answer.Ids2, sizeof(IdList2[0]) * size_t(IdNum2));
}

template <class Entry, int ListKind>
void CEventList<Entry, ListKind>::SetEntry(int32_t index, const void* record, const int32_t ranking[3],
                                           const int32_t* extra)
{
    if (index < 0 || index > 9 || record == nullptr || ranking == nullptr) {
        return;
    }
    // The record and ranking fill an existing slot. The entry id in the state is the one AddEntry
    // gave and is not touched, and state 2 marks the record as received.
    ListRules<Entry>::Load(Entries[index], record);
    EventEntryState& s = States[index];
    s.Value0 = ranking[0];
    s.Value1 = ranking[1] == 0x7FFFFF ? -1 : ranking[1];
    s.Value2 = ranking[2];
    s.State = 2;
    for (int i = 0; i < 3; ++i) {
        s.Extra[i] = ListKind == EVENTLIST_WEEKLY && extra != nullptr ? extra[i] : 0;
    }
}

template <class Entry, int ListKind>
void CEventList<Entry, ListKind>::GetEntry(int32_t index, Entry* out, EventEntryState* state) const
{
    if (index < 0 || index > 9) {
        // On a bad index the tournament list leaves the caller's variables unchanged, so they need
        // a value beforehand; the other lists clear them.
        if (ListKind != EVENTLIST_TOURNAMENT) {
            if (out != nullptr) {
                out->Clear();
            }
            if (state != nullptr) {
                memset(state, 0, sizeof(*state));
            }
        }
        return;
    }
    if (out != nullptr) {
        *out = Entries[index];
    }
    if (state != nullptr) {
        *state = States[index];
    }
}

template <class Entry, int ListKind>
int32_t CEventList<Entry, ListKind>::HasId(uint32_t id) const
{
    // Looks at the raw ids of both answers, so an id can be found here without having an entry.
    for (int32_t i = 0; i < IdNum2 && i < 400; ++i) {
        if (IdList2[i] == id) {
            return 1;
        }
    }
    for (int32_t i = 0; i < IdNum && i < 400; ++i) {
        if (IdList[i] == id) {
            return 1;
        }
    }
    return 0;
}

template <class Entry, int ListKind>
int32_t CEventList<Entry, ListKind>::AddFromIdList2(const CEventStat& stat)
{
    // Appends behind the entries SetIdLists made, so it has to run after that call, which resets
    // EntryNum. Ids whose flag is set are passed over. The return value is the length of the
    // second list, not the number of entries added.
    for (int32_t i = 0; i < IdNum2 && i < 400 && EntryNum < 10; ++i) {
        const uint32_t id = IdList2[i];
        if (id >= 101 && id <= 226 && !ClearFlag(stat, int32_t(id - 100))) {
            AddEntry(id);
        }
    }
    return IdNum2;
}

template <class Entry, int ListKind>
int32_t CEventList<Entry, ListKind>::SumPoints() const
{
    int32_t sum = 0;
    for (int32_t i = 0; i < EntryNum && i < 10; ++i) {
        sum += Point[i];
    }
    return sum;
}

template <class Entry, int ListKind>
int32_t CEventList<Entry, ListKind>::SumUnclaimedPoints(const CEventStat& stat) const
{
    int32_t sum = 0;
    for (int32_t i = 0; i < EntryNum && i < 10; ++i) {
        const EventEntryState& s = States[i];
        // Ids above 127 have no flag and are counted each time; the others count until MarkClaimed
        // sets their flag.
        if ((s.State == 3 || s.State == 4) && (s.Id > 127 || !ClearFlag(stat, s.Id))) {
            sum += Point[i];
        }
    }
    return sum;
}

// Changes only the given flags, not the list. Sum the unclaimed points first: once the flags are
// set, the same entries no longer add to that sum.
template <class Entry, int ListKind>
void CEventList<Entry, ListKind>::MarkClaimed(CEventStat& stat) const
{
    for (int32_t i = 0; i < EntryNum && i < 10; ++i) {
        const EventEntryState& s = States[i];
        if ((s.State == 3 || s.State == 4) && s.Id >= 0 && s.Id < 128) {
            stat.SpClearFlag[s.Id / 8] = uint8_t(stat.SpClearFlag[s.Id / 8] | (1 << (s.Id % 8)));
        }
    }
}

// The member bodies are in this source file, so the three lists are instantiated here for other
// sources to link against. A new list type needs its own line, and ListRules for its entry.
template class CEventList<EventPlayerData, EVENTLIST_TOURNAMENT>;
template class CEventList<SpChallengeQuizPlayData, EVENTLIST_SPCHALLENGE>;
template class CEventList<ProRankingData, EVENTLIST_WEEKLY>;
