// eventdata_test.cpp -- event progress: floors, stamps, results, and the event lists
#include "player/eventdata.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

TEST(EventFloors, ShownFloorProgressAndLimits)
{
    EventPlayerData e;
    e.Clear();
    e.Floor = 350;
    EXPECT_EQ(e.GetShownFloor(), 250);
    EXPECT_EQ(e.GetArea(), 4);
    // Progress counts from the shown floor, not the stored 350: 250 lies 50 into area 4, and 50 *
    // 100 / 798 gives 6 in integer division.
    EXPECT_EQ(e.GetFloorProgress(), (250 - 200) * 100 / (998 - 200));
    e.Floor = 37;
    // 37 + 25 would be 62, but 37 is in the block 20-39, so the floor stops at 39.
    e.AddFloor(25);
    EXPECT_EQ(e.Floor, 39) << "kept inside its block";
    e.Floor = 45;
    e.FloorMax = 45;
    e.AddFloor(-10);
    EXPECT_EQ(e.Floor, 40);
    EXPECT_EQ(e.FloorMax, 45);
    e.Floor = 0;
    // Sixty blocks would be 1200 floors; the move stops at 980, the first floor of block 49, which
    // is the last one.
    e.MoveFloorBlock(60);
    EXPECT_EQ(e.Floor, 980);
    EXPECT_EQ(e.FloorMax, 980);
    e.MoveFloorBlock(-100);
    EXPECT_EQ(e.Floor, 0);
    EXPECT_EQ(EventFloor_GetArea(19), 0);
    EXPECT_EQ(EventFloor_GetArea(20), 1);
    EXPECT_EQ(EventFloor_GetArea(100), 3);
    e.EventId = 0;
    EXPECT_EQ(e.PenaltyFloor(), 0);
    e.EventId = 70;
    e.Floor = 41;
    e.PenaltyFloor();
    EXPECT_EQ(e.Floor, 40);
    EXPECT_EQ(e.VsLose, 3);
    EXPECT_EQ(e.HumanLose, 3);
}

TEST(EventFloors, StampsAndResults)
{
    EventPlayerData e;
    e.Clear();
    e.AddStamps(150);
    EXPECT_EQ(e.Stamp, 99);
    // One use takes 10 stamps: 9 are too few and stay untouched, while 12 leave 2.
    e.Stamp = 9;
    EXPECT_EQ(e.UseStamps(), 0);
    EXPECT_EQ(e.Stamp, 9);
    e.Stamp = 12;
    EXPECT_EQ(e.UseStamps(), 1);
    EXPECT_EQ(e.Stamp, 2);

    e.MatchingGroup = 19;
    // No services are installed yet, so the win reaches the plain counts but not the human winning
    // run.
    e.RecordResult(2, 0, 1);
    EXPECT_EQ(e.MatchingGroup, 19) << "never above 19";
    EXPECT_EQ(e.HumanWin, 1);
    EXPECT_EQ(e.VsWin, 1);
    EXPECT_EQ(e.HumanWinConti, 0) << "no event data in this game";
    // Only lambdas without captures convert to plain function pointers, so the value changed
    // during the test has to be static.
    static int32_t shown = 2;
    const EventGameServices game = {[] { return 1; }, [] { return shown; }, [] { return 2; },
                                    [] { return 1; }, [](int32_t) {},       [] { return 0; }};
    EventData_SetGameServices(&game);
    e.RecordResult(2, 0, 1);
    EXPECT_EQ(e.HumanWinConti, 1);
    EXPECT_EQ(e.HumanWinContiMax, 1);
    EXPECT_EQ(e.Kind2Play, 1);
    EXPECT_EQ(e.Kind2Win, 1);
    EXPECT_EQ(e.MarkedFloorWin, 1);
    shown = 3;
    e.RecordResult(0, 0, 0);
    EXPECT_EQ(e.HumanWinConti, 1) << "a CPU shown as a CPU leaves the run";
    // The services are shared by the whole program and outlive this test, so they are taken out
    // again here.
    EventData_SetGameServices(nullptr);
    e.MatchingGroup = 0;
    EXPECT_EQ(e.UpdateMatchingGroup(2, 0), 0);
    // The rate is in hundredths of a percent: two human wins and no human loss or draw give 10000.
    EXPECT_EQ(e.GetHumanWinRate(), 10000);
}

TEST(EventLists, IdAnswersMakeEntries)
{
    auto answer = std::make_unique<EventIdAnswer>();
    // Lengths count bytes: 2000 would be 500 four-byte ids, more than the 400 a list holds, so
    // IdNum stops at 400.
    answer->Length1 = 2000;
    for (int i = 0; i < 400; ++i) {
        answer->Ids1[i] = uint32_t(i < 5 ? 10 + i : 60 + i); // 10-14 are below the tournament range
    }
    answer->Length2 = 8;
    answer->Ids2[0] = 64;
    answer->Ids2[1] = 99;
    auto t = std::make_unique<CTournamentList>();
    t->SetIdLists(*answer);
    EXPECT_EQ(t->IdNum, 400);
    EXPECT_EQ(t->IdNum2, 2);
    EXPECT_EQ(t->EntryNum, 10);
    EXPECT_EQ(t->Entries[0].EventId, 65) << "ids 10-64 below 64 make no entries";
    EXPECT_EQ(t->States[0].State, 1);
    EXPECT_EQ(t->HasId(99), 1);
    EXPECT_EQ(t->HasId(7), 0);

    auto s = std::make_unique<CSpChallengeList>();
    answer->Length1 = 8;
    answer->Ids1[0] = 105;
    answer->Ids1[1] = 227;
    answer->Length2 = 12;
    answer->Ids2[0] = 227;
    answer->Ids2[1] = 106;
    answer->Ids2[2] = 107;
    s->SetIdLists(*answer);
    EXPECT_EQ(s->EntryNum, 2);
    EXPECT_EQ(s->States[0].Id, 5) << "id 105 is entry 5";
    EXPECT_EQ(s->Entries[1].Id, 127u);
    CEventStat stat;
    stat.Reset();
    // One bit per challenge, at byte id / 8 and bit id % 8. Server id 107 is challenge 7, so the
    // second list adds only 106, as entry 6.
    stat.SpClearFlag[7 / 8] = 1 << 7; // challenge 7 already paid
    EXPECT_EQ(s->AddFromIdList2(stat), 3);
    EXPECT_EQ(s->EntryNum, 3) << "227 is not taken from the second list, 107 is paid";
    EXPECT_EQ(s->States[2].Id, 6);

    // The middle value 0x7FFFFF must come back as -1 in Value1, not as 8388607.
    const int32_t ranking[3] = {1, 0x7FFFFF, 3};
    SpChallengeQuizPlayData record;
    record.Clear();
    record.Id = 5;
    record.Number = 4;
    s->SetEntry(0, &record, ranking);
    EXPECT_EQ(s->States[0].State, 2);
    EXPECT_EQ(s->States[0].Value1, -1);
    EXPECT_EQ(s->Entries[0].Number, 4u);
    // Only entry 0 is finished. Entry 1 is still just listed, so its 7 points count in the full
    // sum of 47 but not in the unclaimed 40.
    s->States[0].State = 3;
    s->Point[0] = 40;
    s->Point[1] = 7;
    EXPECT_EQ(s->SumPoints(), 47);
    EXPECT_EQ(s->SumUnclaimedPoints(stat), 40);
    s->MarkClaimed(stat);
    EXPECT_NE(stat.SpClearFlag[0] & (1 << 5), 0);
    EXPECT_EQ(s->SumUnclaimedPoints(stat), 0);

    SpChallengeQuizPlayData out;
    out.Id = 9;
    s->GetEntry(12, &out, nullptr);
    EXPECT_EQ(out.Id, 0u) << "outside 0-9: cleared";
    EventPlayerData kept;
    kept.Clear();
    kept.EventId = 9;
    t->GetEntry(-1, &kept, nullptr);
    EXPECT_EQ(kept.EventId, 9) << "the tournament list leaves it";

    auto w = std::make_unique<CWeeklyList>();
    // The id array still holds ids from the earlier steps, so the length alone decides that none
    // are read.
    answer->Length1 = -4; // a hostile length takes nothing
    w->SetIdLists(*answer);
    EXPECT_EQ(w->IdNum, 0);
}

} // namespace
