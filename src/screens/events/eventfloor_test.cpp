// eventfloor_test.cpp -- the match managers' view of an event match: the game's event data read
// through the stage accessors, the outcome handed over by the game flow moving the player
#include "screens/events/eventfloor.h"

#include <gtest/gtest.h>

#include "game/cgame.h"
#include "game/events/eventdata.h"
#include "game/events/events_testing.h"
#include "game/game.h"
#include "game/game_testing.h"
#include "player/playerdata.h"

namespace {

class EventVsStage : public ::testing::Test {
protected:
    EventVsStage()
    {
        m_pEvent = &eventtest::MakeList(1)[0];
        m_game->m_EventData.Setup(&Me());
        m_game->m_RivalSeat = 1;
    }
    ~EventVsStage() override { eventtest::DropList(); }
    EventPlayerData& Me() { return m_game->m_MyPlayerData.m_ServData.m_Event[1]; }
    void Rival(int32_t type) { m_game->m_Seat[1].m_iPlayerType = type; }
    // One event match as the game flow plays it: begun, the rival taken, the outcome handed over.
    void Play(int32_t outcome)
    {
        m_game->m_EventData.BeginVs();
        EventData_AskStageResults();
        Game_SetEventVsResult(outcome);
    }
    gametest::ScopedGame m_game;
    CEventParam* m_pEvent;
};

TEST_F(EventVsStage, WithoutAnEventEveryStageReadsAsNone)
{
    m_game->m_EventData.Reset();
    EXPECT_EQ(EventData_GetStageGenre(), 0) << "no event: the fixed genre 0";
    EXPECT_EQ(EventData_GetEventNo(), -1);
    EXPECT_EQ(EventData_GetStageNo(), -1);
    EXPECT_EQ(EventData_GetStageResult(-1), 3);
    EXPECT_EQ(EventData_GetStageResult(0), 3);
    EXPECT_EQ(EventData_GetStageFlags(), 0);
    EventData_AskStageResults();
    EventData_SetStageOutcome(1); // no record: nothing moves
    EXPECT_EQ(Me().Floor, 0);
}

TEST_F(EventVsStage, EachOutcomeMovesThePlayerByItsRivalsRowAndIsReadBackPerStage)
{
    EXPECT_EQ(EventData_GetStageGenre(), 255) << "the event's genres are drawn by weight";
    EXPECT_EQ(EventData_GetEventNo(), 100);
    int32_t* row = m_pEvent->m_Conf.floorEvent[5];
    row[3] = 3; // a win against a human from floor 5: 3 floors
    m_pEvent->m_Conf.floorEvent[7][0] = EVENTFLOOR_BONUS;
    m_pEvent->m_Conf.vscomTbl[0][1] = 2; // a loss against a CPU in area 0: 2 floors
    Me().Floor = Me().FloorMax = 5;

    Rival(PLAYERTYPE_HUMAN);
    Play(1);
    EXPECT_EQ(Me().Floor, 8) << "5 + 3 (the floor's own row against a human)";
    EXPECT_EQ(EventData_GetStageNo(), 0);
    EXPECT_EQ(EventData_GetStageResult(-1), 1);
    EXPECT_EQ(m_game->m_EventData.GetCurrentVs()->opponentType, 2);

    Rival(PLAYERTYPE_CPU);
    m_game->m_EventData.BeginVs();
    EXPECT_EQ(EventData_GetStageFlags(), 1 | 2) << "bonus floor 7 passed, best floor 5 -> 8, same area";
    EventData_AskStageResults();
    Game_SetEventVsResult(0);
    EXPECT_EQ(Me().Floor, 10) << "8 + 2 (the CPU table of area 0)";
    EXPECT_EQ(EventData_GetStageNo(), 1);
    EXPECT_EQ(m_game->m_EventData.GetCurrentVs()->opponentType, 3);
    const int32_t results[][2] = {{0, 1}, {1, 0}, {-1, 0}, {2, 3}, {8, 3}};
    for (const auto& r : results) {
        EXPECT_EQ(EventData_GetStageResult(r[0]), r[1]) << "stage " << r[0];
    }

    Me().Floor = Me().FloorMax = 20; // into area 1 (as a checkpoint would lift him)
    Play(2);
    EXPECT_EQ(EventData_GetStageFlags() & 4, 4) << "the third match started in another area";
    EXPECT_EQ(Me().Floor, 20) << "a draw against a CPU: area 1's table gives 0";
}

} // namespace
