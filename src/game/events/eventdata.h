// eventdata.h -- CEventData: the game's running event (which event, whether it is open, the own
// progress, the last eight event matches, the prizes of this game, the floor population window)
// and the climbing rules of the event tower
//
// Tower: floors 0-998 in blocks of 20 (the last block's top is 998); a gain never leaves its block,
// only a win on a checkpoint floor lifts the player to the next block. The floor table has rows
// 0-299; floors from 300 on reuse rows 200-299 every 100 floors. Results: 1 win, 0 loss, 2 draw,
// 3 none. Opponent types: 2 human, 3 CPU.
// Index: [records] [life] [floor rules] [entry and prizes] [population and rank]
#pragma once

#include <cstdint>

#include "game/events/eventparam.h"

class CPlayerData;
struct EventPlayerData;

// ---- [records]
enum EventFloorKind : int32_t {
    EVENTFLOOR_PLAIN = 0,
    EVENTFLOOR_CHECKPOINT = 1,
    EVENTFLOOR_BONUS = 2,
    EVENTFLOOR_BESTMARK = 3,
    EVENTFLOOR_SPECIAL = 4,
};
enum EventResult : int32_t { EVENTRESULT_LOSS = 0, EVENTRESULT_WIN = 1, EVENTRESULT_DRAW = 2, EVENTRESULT_NONE = 3 };

struct EventVsRecord {
    int32_t startFloor = 0;
    int32_t startBestFloor = 0;
    int32_t startKind = 0;
    int32_t ownRisk = 0; // the own risk chosen on the versus panel: 0 none, 1 low, 2 high
    int32_t specialValue = 255;
    int32_t marker = 255;
    int32_t opponentType = 3;
    int32_t rivalRisk = 0; // the rival's, as his cabinet sent it
    int32_t result = EVENTRESULT_NONE;
    int32_t floorsGained = 0;
};

struct EventPrizeSlot {
    int32_t kind;
    int32_t id;
    char text[256];
};

// Floor f's row of the table: f below 300, else (f - 300) mod 100 + 200.
int32_t EventFloor_FoldRow(int32_t floor);
// The gain g from floor f clamped to f's block: landing in [first, min(first + 19, 998)].
int32_t EventFloor_ClampGain(int32_t floor, int32_t gain);

class CEventData {
public:
    static constexpr int32_t FLOORS = 1000;
    static constexpr int32_t VS_RECORDS = 8, PRIZE_SLOTS = 18, FLOOR_PRIZES = 8, RESULT_PRIZE_FIRST = 8;

    CEventData() { Reset(); }

    // ---- [life]
    void Reset();
    void ResetPlay();
    int32_t Setup(EventPlayerData* player);
    int32_t GetOpenFlag() const { return m_iOpen != 0 ? 1 : 0; }
    int32_t IsEventOpen() const { return m_pEvent != nullptr ? m_pEvent->IsOpen() : 0; }
    void BeginVs();
    void SetVsOpponent(EventVsRecord* record, int32_t opponentType);
    void ApplyResult(int32_t result);
    void EndEvent() {}
    EventVsRecord* GetCurrentVs() { return m_iVsIndex >= 0 ? &m_aVs[m_iVsIndex] : nullptr; }
    const EventVsRecord* GetPreviousVs() const { return m_iVsIndex >= 1 ? &m_aVs[m_iVsIndex - 1] : nullptr; }
    // The current event's id; 0 without one.
    int32_t GetEventId() const { return m_pEvent != nullptr ? m_pEvent->m_Conf.id : 0; }
    // The own player's floor (0 before the set-up).
    int32_t GetPlayerFloor() const;

    // ---- [floor rules] (raw floors; folded inside)
    const int32_t* GetFloorInfo(int32_t floor) const;
    int32_t GetFloorKind(int32_t floor) const { return GetFloorInfo(floor)[0]; }
    int32_t CheckFloorKind(const CPlayerData* player) const;
    int32_t GetFloorKindAtBest() const;
    int32_t GetWinGain(int32_t floor) const { return GetFloorGain(floor, 1, EVENTRESULT_WIN); }
    int32_t GetLossGain(int32_t floor) const { return GetFloorGain(floor, 1, EVENTRESULT_LOSS); }
    int32_t GetDrawGain(int32_t floor) const { return GetFloorGain(floor, 1, EVENTRESULT_DRAW); }
    int32_t GetHumanWinGain(int32_t floor) const { return GetFloorGain(floor, 2, EVENTRESULT_WIN); }
    int32_t GetHumanLossGain(int32_t floor) const { return GetFloorGain(floor, 2, EVENTRESULT_LOSS); }
    int32_t GetHumanDrawGain(int32_t floor) const { return GetFloorGain(floor, 2, EVENTRESULT_DRAW); }
    int32_t GetFloorGain(int32_t floor, int32_t opponentType, int32_t result) const;
    int32_t GetVsComWinGain(int32_t area) const { return GetVsComGain(area, EVENTRESULT_WIN); }
    int32_t GetVsComLossGain(int32_t area) const { return GetVsComGain(area, EVENTRESULT_LOSS); }
    int32_t GetVsComDrawGain(int32_t area) const { return GetVsComGain(area, EVENTRESULT_DRAW); }
    int32_t GetVsComGain(int32_t area, int32_t result) const;
    int32_t GetReachedCheckPoint(int32_t* gold, int32_t* power) const;
    int32_t IsAreaChg() const;
    int32_t GetNextCheckPoint(int32_t* distance, int32_t* gold, int32_t* power, int32_t* title, int32_t* prizeKind,
                              int32_t* prizeId, int32_t offset) const;
    // The versus screens' names: a floor's record and its category (its kind); the moves each risk
    // leads to from the own current floor (a win, a loss, a draw): high risk the moves against a
    // human, low risk the plain ones, against a CPU the area's; the next checkpoint's rewards.
    const int32_t* GetFloorRecord(int32_t floor) const { return GetFloorInfo(floor); }
    int32_t GetFloorCategory(int32_t floor) const { return GetFloorKind(floor); }
    void GetHighRiskMoves(int32_t out[3]) const;
    void GetLowRiskMoves(int32_t out[3]) const;
    void GetCpuRiskMoves(int32_t area, int32_t out[3]) const;
    int32_t GetCheckpointRewards(int32_t* distance, int32_t* gold, int32_t* power, int32_t* title, int32_t* item1,
                                 int32_t* item2, int32_t offset) const
    {
        return GetNextCheckPoint(distance, gold, power, title, item1, item2, offset);
    }
    int32_t PassedBonusFloor() const;
    int32_t IsBestFloorRaised() const;
    int32_t IsOnMarkedFloor() const;

    // Pass-through accessors of the current event's tables (nothing / 0 without an event).
    const int32_t* GetGenreSubRatio(int32_t area) const;
    const int32_t* GetGenreRatio(int32_t area) const;
    const int32_t* GetQueLvRatioSpG(int32_t areaKind, int32_t row) const;
    const int32_t* GetQueLvRatio(int32_t areaKind, int32_t row) const;
    const int32_t* GetQuizTypeRatio(int32_t area) const;
    int32_t GetQuizLevel(int32_t i) const;
    int32_t GetTargetScore(int32_t i) const;
    int32_t GetQuizNum(int32_t i) const;
    int32_t GetAreaLeague(int32_t area) const;
    // Floor prizes for the own player's sex.
    int32_t GetFloorItemKind(int32_t floor) const;
    int32_t GetFloorItemId(int32_t floor) const;
    const char* GetFloorItemText(int32_t floor) const;
    int32_t GetFloorItem(int32_t floor, int32_t* kind = nullptr, int32_t* id = nullptr) const;

    // ---- [entry and prizes] (CheckContentVersions and the result prizes are the screens', who
    // know the item and costume data)
    int32_t CheckContentVersions() const;
    int32_t CheckEntry(const CPlayerData* player) const;
    static int32_t CheckResultPrizes(int32_t listId, int32_t rankIndex);
    EventPrizeSlot* CollectResultPrizes(int32_t rankIndex, int32_t slotIndex, const CEventParam* record);
    // A final result the servers computed for the event of that list id: 0 when the list holds no
    // such event; else 1, with the result prize slots holding what rank index + 1 earns (and nothing
    // of an earlier result).
    int32_t AcceptResult(int32_t listId, int32_t rankIndex);
    // Result prize slot i (0-9) as AcceptResult prepared it; null outside.
    const EventPrizeSlot* GetResultPrizeSlot(int32_t i) const;
    int32_t IsTicketInfo() const;
    const char* GetAreaText(int32_t floor) const;
    void MarkCardEvent();
    int32_t IsMailPending() const;
    int32_t GetUltraSe() const { return m_pEvent != nullptr ? m_pEvent->m_Conf.ultrase : 0; }
    // The card mark of an event id: its low byte, 128 for a low byte of 0.
    static uint8_t EventMark(int32_t id);

    // ---- [population and rank]
    void ClearFloorPeople();
    void SetFloorWindow(int32_t low, int32_t high);
    int32_t* GetFloorPeoplePtr(int32_t floor);
    int32_t GetFloorPeople(int32_t floor) const;
    int32_t GetPeopleAbove(int32_t floor) const;
    int32_t GetPeopleBelow(int32_t floor) const;
    int32_t GetPlayerCount() const;
    int32_t GetRank() const { return GetRankOf(m_pPlayer); }
    // The same rule for any player's event record (the rival's on the versus panel).
    int32_t GetRankOf(const EventPlayerData* player) const;
    int32_t GetRankAtFloor(int32_t bestFloor) const;
    int32_t GetShowRange(int32_t* low, int32_t* high, int32_t result) const;
    // A floor status answer: the counts of floors low .. high, the count above the window and the
    // total, taken in as the game flow fills the window.
    void TakeFloorStatus(int32_t low, int32_t high, const int32_t* counts, int32_t above, int32_t total);

    CEventParam* m_pEvent;
    int32_t m_iOpen;
    int32_t m_iReserved;
    int32_t m_iVsIndex;
    EventVsRecord m_aVs[VS_RECORDS];
    EventPlayerData* m_pPlayer;
    int32_t m_aFloorPeople[FLOORS];
    int32_t m_iFloorLow, m_iFloorHigh;
    int32_t m_iFirstVsBestFloor;
    int32_t m_iEntrantTotal;
    EventPrizeSlot m_aPrize[PRIZE_SLOTS];

private:
    void ClearPlay();
    // What a result moves the player by from a match's start floor: a win the block-clamped gain (1
    // on a checkpoint), a loss or a draw the table's value as it stands (the move itself is clamped).
    int32_t ResultGain(int32_t startFloor, int32_t opponentType, int32_t result) const;
    void FillPrizeSlots(int32_t rankIndex, const CEventParam* record);
    int32_t SumCounts(int32_t from, int32_t to) const;
};

// The risks of the current event VS (the game's event data): the own choice and the rival's, 0 none,
// 1 low, 2 high; nothing without event data or before the first VS.
class CEventBattle {
public:
    static void SetRisk(int32_t risk);
    static void SetRivalRisk(int32_t risk);
};

// The notices' hand-over of an event result (CEventData::AcceptResult); 0 without event data.
int32_t EventData_AcceptResult(CEventData* data, int32_t listId, int32_t rankIndex);
