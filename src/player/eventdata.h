// eventdata.h -- event progress per player: EventPlayerData (one event, 48 bytes), EventSummary
// (totals, 28 bytes) and the three ten-entry lists filled from the server's answers
//
// Floor areas: 0 below 20, 1 20-59, 2 60-99, 3 100-199, 4 from 200 (to 998); a block is 20
// floors; floors of 300 and above are shown folded into 200-299.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "player/iccarddata.h"
#include "player/servrecords.h"

struct EventPlayerData {
    int32_t EventId; // 0 none
    int32_t Stamp;   // 0-99
    int32_t Floor;   // 0-998
    int32_t FloorMax;
    uint16_t VsWin, VsLose, VsDraw, HumanWin, HumanLose, HumanDraw;
    int32_t MatchingGroup; // 0-19
    uint16_t HumanWinContiMax, HumanWinConti, Kind2Play, Kind1Play;
    uint16_t MarkedFloorWin, MarkedFloorLose, Kind2Win, Kind1Win;

    static constexpr int32_t Size() { return 48; }
    void Clear() { memset(static_cast<void*>(this), 0, sizeof(*this)); }
    void CopyOut(void* out) const { memcpy(out, this, 48); }
    void CopyIn(const void* in) { memcpy(static_cast<void*>(this), in, 48); }

    // kind 2: a human opponent; result 1 win, 0 loss, other a draw.
    void RecordResult(int32_t kind, int32_t unused, int32_t result);
    int32_t UpdateMatchingGroup(int32_t kind, int32_t result);
    void InitMatchingGroup(int32_t leagueGroup) { SetAreaMatchingGroup(GetArea(), leagueGroup); }
    // Area 0: group 9; area 1: 3 x the league group; the other areas keep theirs.
    void SetAreaMatchingGroup(int32_t area, int32_t leagueGroup);
    int32_t GetArea() const;
    int32_t GetFloorMaxArea() const;
    int32_t GetFloorBlock() const { return Floor / 20; }
    int32_t GetShownFloor() const;
    int32_t GetFloorProgress() const; // 0-100 within the floor's area
    void MoveFloorBlock(int32_t delta);
    void AddFloor(int32_t delta, int32_t* floor = nullptr, int32_t* floorMax = nullptr);
    int32_t PenaltyFloor();
    int32_t UseStamps();
    void AddStamps(int32_t n);
    void ResetHumanWinConti() { HumanWinConti = 0; }
    int32_t AddHumanWinConti();
    int32_t AddHumanWin(int32_t n);
    int32_t AddHumanLose(int32_t n);
    int32_t AddHumanDraw(int32_t n);
    int32_t GetHumanWinRate() const;
    float GetHumanWinPercent() const;
    int32_t GetVsWinRate() const;
    float GetVsWinPercent() const;
};
static_assert(sizeof(EventPlayerData) == 48);
static_assert(offsetof(EventPlayerData, MatchingGroup) == 28 && offsetof(EventPlayerData, Kind1Win) == 46);

int32_t EventFloor_GetArea(int32_t floor);

struct EventSummary {
    uint32_t EventFloorMax, VsWin, VsLose, VsDraw, HumanWin, HumanLose, HumanDraw;

    static constexpr int32_t Size() { return 28; }
    void Clear() { memset(static_cast<void*>(this), 0, sizeof(*this)); }
    void CopyOut(void* out) const { memcpy(out, this, 28); }
    void CopyIn(const void* in) { memcpy(static_cast<void*>(this), in, 28); }
    void AddHumanWin(uint32_t n);
    void AddHumanLose(uint32_t n);
    void AddHumanDraw(uint32_t n);
    int32_t GetHumanWinRate() const;
    int32_t GetVsWinRate() const;
    int32_t Print(int32_t column, int32_t row) const; // logs three lines; row + 4
    void SetFromReply(uint32_t floorMax, uint32_t humanWin, uint32_t humanLose, uint32_t humanDraw);
    // Takes the event record's own counts out of the totals (never below 0).
    void Reconcile(const EventPlayerData& event);
};
static_assert(sizeof(EventSummary) == 28);

// What RecordResult asks of the game; until the game flow installs its own: no event data.
struct EventGameServices {
    int32_t (*hasEventData)();
    int32_t (*rivalShownType)();
    int32_t (*currentEntryKind)();     // the current event entry's kind
    int32_t (*rivalFloorMarked)();     // CEventData::CheckFloorKind of the rival
    void (*markOwnCard)(int32_t flag); // SetEtcDispFlag on the own player's card
    int32_t (*currentEventId)();       // the game flow's current event id
};
void EventData_SetGameServices(const EventGameServices* services);
const EventGameServices& EventData_Game();

// The server's id answer: a byte length and 400 ids for each of two lists.
struct EventIdAnswer {
    int32_t Length1;
    uint32_t Ids1[400];
    int32_t Length2;
    uint32_t Ids2[400];
};

struct EventEntryState {
    int32_t Id;
    int32_t State; // 0 empty, 1 listed, 2 data loaded, 3 and 4 finished with a prize to give
    int32_t Value0, Value1, Value2;
    int32_t Extra[3];
};

enum EventListKind { EVENTLIST_TOURNAMENT = 0, EVENTLIST_SPCHALLENGE = 1, EVENTLIST_WEEKLY = 2 };

// One of the three lists; Entry is the list's record type.
template <class Entry, int ListKind>
class CEventList {
public:
    int32_t IdNum;
    uint32_t IdList[400];
    int32_t IdNum2;
    uint32_t IdList2[400];
    int32_t EntryNum;
    Entry Entries[10];
    EventEntryState States[10];
    int32_t Point[10];

    CEventList() { Clear(); }
    void Clear();
    void SetIdLists(const EventIdAnswer& answer);
    // The data answer's record, the ranking answer's three values, and (weekly) three more.
    void SetEntry(int32_t index, const void* record, const int32_t ranking[3], const int32_t* extra = nullptr);
    void GetEntry(int32_t index, Entry* out, EventEntryState* state) const;
    int32_t HasId(uint32_t id) const;
    int32_t AddFromIdList2(const CEventStat& stat);
    int32_t SumPoints() const;
    int32_t SumUnclaimedPoints(const CEventStat& stat) const;
    void MarkClaimed(CEventStat& stat) const;

private:
    void AddEntry(uint32_t id);
};
using CTournamentList = CEventList<EventPlayerData, EVENTLIST_TOURNAMENT>;
using CSpChallengeList = CEventList<SpChallengeQuizPlayData, EVENTLIST_SPCHALLENGE>;
using CWeeklyList = CEventList<ProRankingData, EVENTLIST_WEEKLY>;
