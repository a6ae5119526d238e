// eventfloor.cpp -- the game managers' view of the running event match: the event data's current
// VS record (its result, number and what it did to the player's floor), the stage genre and the
// outcome handed over when the match ends
#include "screens/events/eventfloor.h"

#include "game/events/eventdata.h"
#include "game/game.h"
#include "player/playerdata.h"

namespace {

CEventData* Data() { return Game_GetEventData(); }

} // namespace

// The event tower has no genre of its own per floor: with a current event the genres are drawn
// by its weights (255); without one the fixed genre is 0.
int32_t EventData_GetStageGenre()
{
    const CEventData* e = Data();
    return e != nullptr && e->m_pEvent != nullptr ? 255 : 0;
}

// The current event's id; -1 without one.
int32_t EventData_GetEventNo()
{
    const CEventData* e = Data();
    return e != nullptr && e->m_pEvent != nullptr ? e->GetEventId() : -1;
}

// The result of VS record 0-7 of this game, -1 the current one; 3 (none) for a record not played.
int32_t EventData_GetStageResult(int32_t stage)
{
    CEventData* e = Data();
    if (e == nullptr) {
        return EVENTRESULT_NONE;
    }
    if (stage < 0) {
        const EventVsRecord* r = e->GetCurrentVs();
        return r != nullptr ? r->result : EVENTRESULT_NONE;
    }
    return stage < CEventData::VS_RECORDS && stage <= e->m_iVsIndex ? e->m_aVs[stage].result : EVENTRESULT_NONE;
}

// What the matches so far did: bit 0 a bonus floor passed, bit 1 the best floor raised, bit 2 a
// new area.
int32_t EventData_GetStageFlags()
{
    const CEventData* e = Data();
    if (e == nullptr) {
        return 0;
    }
    return (e->PassedBonusFloor() != 0 ? 1 : 0) | (e->IsBestFloorRaised() != 0 ? 2 : 0) | (e->IsAreaChg() != 0 ? 4 : 0);
}

// The current VS record's index (0-7); -1 before the first match.
int32_t EventData_GetStageNo()
{
    const CEventData* e = Data();
    return e != nullptr ? e->m_iVsIndex : -1;
}

// The match's outcome (1 win, 0 loss, 2 draw) moves the player on the tower.
void EventData_SetStageOutcome(int32_t outcome)
{
    if (CEventData* e = Data()) {
        e->ApplyResult(outcome);
    }
}

// Before the result is worked out: the current record learns whom the player met (2 human, 3 CPU).
void EventData_AskStageResults()
{
    CEventData* e = Data();
    const CPlayerData* rival = Game_GetRivalPlayerData();
    if (e != nullptr && rival != nullptr) {
        e->SetVsOpponent(e->GetCurrentVs(), rival->GetPlayerType() == PLAYERTYPE_CPU ? 3 : 2);
    }
}
