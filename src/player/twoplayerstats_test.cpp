// twoplayerstats_test.cpp -- two-player statistics, the mobile bonus, the event summary's reconciliation
#include "player/twoplayerstats.h"

#include <gtest/gtest.h>
#include <memory>

#include "player/eventdata.h"
#include "testing/testing.h"

namespace {

// Feeds hand-picked answers, bonuses and replies to the statistics classes and compares the
// counters they leave with sums worked out by hand. A CTwoPlayerStats gets Reset(true) before its
// first use, and later calls pile up in its Rec entries, indexed by question kind. An expectation
// therefore depends on the calls above it in the same test, while each test builds its own
// objects.
TEST(TwoPlayerStats, AnswersByKind)
{
    auto s = std::make_unique<CTwoPlayerStats>();
    s->Reset(true);
    EXPECT_EQ(s->Rec[0].Vs.History[0], 0xFFFFFFFFu);
    // Starts the counter at its largest value, where one more right answer would wrap a plain add
    // to 0.
    s->Rec[0].Tail[0] = 0xFFFFFFFF;
    s->SetAnswer(0, 1, 30);
    EXPECT_EQ(s->Rec[0].Tail[0], 0xFFFFFFFFu) << "RightTimes saturates";
    EXPECT_LE(s->Rec[0].Tail[1], s->Rec[0].Tail[0]);
    s->SetAnswerCount(0, 7);
    EXPECT_EQ(s->Rec[6].Tail[0], 7u);
    EXPECT_EQ(s->Rec[6].Tail[1] + s->Rec[6].Tail[2], 0u);
    // Both arguments add to Tail[0], 7 + 3 + 0 = 10, but only the first reaches Tail[1].
    s->SetAnswerCount(3, 0);
    EXPECT_EQ(s->Rec[6].Tail[0], 10u);
    EXPECT_EQ(s->Rec[6].Tail[1], 3u);
    EXPECT_EQ(s->Rec[6].Tail[2], 3u);
    // The distance counts by magnitude: -12 and then 0 leave 12 in Tail[2].
    s->SetAnswerDistance(-12);
    s->SetAnswerDistance(0);
    EXPECT_EQ(s->Rec[9].Tail[1], 1u);
    EXPECT_EQ(s->Rec[9].Tail[0], 1u);
    EXPECT_EQ(s->Rec[9].Tail[2], 12u);
    AnswerPlayData& a = s->Rec[3].Answer;
    a.AddAnswer(1);
    a.AddAnswer(1);
    // A miss returns 0 but leaves the longest run, 2, in place.
    EXPECT_EQ(a.AddAnswer(0), 0u);
    EXPECT_EQ(a.RightContiMax, 2);
    s->SetAnswer(3, 1, 300);
    s->SetAnswer(3, 0, 100);
    // Right and wrong times both count, (300 + 100) / 2; the three AddAnswer calls above do not
    // enter the divisor.
    EXPECT_EQ(s->AverageBuzzerTime(3), 200u);
    s->SetAnswerSelect(2);
    s->SetAnswerResult(1);
    s->Reset(false);
    EXPECT_EQ(s->AverageBuzzerTime(3), 0u) << "after a game start";
    EXPECT_EQ(s->Rec[CTwoPlayerStats::ORDER_QUIZ].Tail[2], 1u) << "the order quiz keeps its values";
    EXPECT_EQ(s->DistancePerQuestion(), 0u) << "zero divisor";
}

TEST(TwoPlayerStats, RatiosOfPanelsAndSelections)
{
    // Kind 5: 7 panels over 2 right answers; kind 6: 10 selections, 3 right, over 4 questions.
    auto s = std::make_unique<CTwoPlayerStats>();
    s->Reset(true);
    EXPECT_EQ(s->PanelsPerRightF(), 0.0f) << "zero divisor";
    EXPECT_EQ(s->SelectsPerQuestionF(), 0.0f);
    EXPECT_EQ(s->RightSelectsPerQuestionF(), 0.0f);
    s->SetAnswer(5, 1, 3);
    // The wrong answer's 9 must stay out of the ratio: (3 + 4) * 100 / 2 = 350, in hundredths.
    s->SetAnswer(5, 0, 9);
    s->SetAnswer(5, 1, 4);
    s->SetAnswerCount(0, 7);
    s->SetAnswerCount(3, 0);
    // The divisor for kind 6 comes from these four AddAnswer calls, not from the SetAnswerCount
    // calls: 10 * 100 / 4 = 250.
    for (int i = 0; i < 4; ++i) {
        s->Rec[6].Answer.AddAnswer(1);
    }
    EXPECT_EQ(s->PanelsPerRight(), 350u);
    EXPECT_EQ(s->PanelsPerRightF(), 3.5f);
    EXPECT_EQ(s->SelectsPerQuestion(), 250u);
    EXPECT_EQ(s->SelectsPerQuestionF(), 2.5f);
    EXPECT_EQ(s->RightSelectsPerQuestion(), 75u);
    EXPECT_EQ(s->RightSelectsPerQuestionF(), 0.75f);
}

// A wrong answer's time counts in the buzzer kinds' tails (0, 3, 4, 7, 10) alone; kinds 2 and 5
// count the answer without its value; every other kind has its own call and counts nothing here.
TEST(TwoPlayerStats, AWrongAnswersTimeCountsInTheBuzzerKindsOnly)
{
    const uint32_t expected[11][3] = {
        {1, 0, 40}, {0, 0, 0},  {1, 0, 0}, {1, 0, 40}, {1, 0, 40}, {1, 0, 0},
        {0, 0, 0},  {1, 0, 40}, {0, 0, 0}, {0, 0, 0},  {1, 0, 40},
    };
    for (int32_t kind = 0; kind < 11; ++kind) {
        // A fresh object for each kind keeps one kind's counts out of the next row's check.
        auto s = std::make_unique<CTwoPlayerStats>();
        s->Reset(true);
        s->SetAnswer(kind, 0, 40);
        for (int32_t k = 0; k < 3; ++k) {
            EXPECT_EQ(s->Rec[kind].Tail[k], expected[kind][k]) << "kind " << kind << " tail " << k;
        }
    }
}

TEST(TwoPlayerStats, MobileBonusCaps)
{
    wztest::StderrCapture err;
    MobileBonus b;
    b.Init();
    // The 150 plays are cut to 99, while the total of 100 passes uncut.
    b.Add(MobileBonusEntry{150, 1, 0, 3, 20, 30, 0, 2});
    EXPECT_EQ(b.State, 1);
    EXPECT_EQ(b.PlayNum, 99);
    EXPECT_EQ(b.ChampNum, 1);
    EXPECT_EQ(b.Total, (20 + 30) * 2);
    EXPECT_TRUE(err.Contains("------ Mobile Bonus 1 ----------"));
    b.Fail();
    EXPECT_EQ(b.State, -1);
}

TEST(TwoPlayerStats, SummaryNeverGoesNegative)
{
    wztest::StderrCapture err;
    EventPlayerData e;
    e.Clear();
    e.EventId = 3;
    e.FloorMax = 5;
    e.HumanWin = 4;
    EventSummary s;
    s.Clear();
    s.SetFromReply(5, 10, 0, 0);
    // Equal floors, 5 and 5, already give the message and 0; the wins become 10 - 4 = 6.
    s.Reconcile(e);
    EXPECT_EQ(s.EventFloorMax, 0u);
    EXPECT_TRUE(err.Contains("Summary EventFloorMax is more small 5 5"));
    EXPECT_EQ(s.HumanWin, 6u);
    err.Take();
    wztest::StderrCapture quiet;
    s.SetFromReply(6, 4, 0, 0);
    s.Reconcile(e);
    // A reply of 6 against 5 also ends at 0, so only the absent message tells this case from the
    // first.
    EXPECT_EQ(s.EventFloorMax, 0u);
    EXPECT_FALSE(quiet.Contains("EventFloorMax"));
}

} // namespace
