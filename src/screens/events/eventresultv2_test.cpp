// eventresultv2_test.cpp -- the event total result: its values (totals, change marks, saturating
// season totals, clamps), the bonus-chance rights, the grade clips, a whole run with its stamps,
// ticks and the next sequence, and the pro-ranking panel beside a quiz-power player
#include "screens/events/eventresultv2.h"

#include <string>
#include <vector>

#include "game/events/eventdata.h"
#include "screens/events/prorankingchallenge.h"
#include "screens/gameover/gameover_testing.h"
#include "screens/items/bonuschance_testing.h"
#include "screens/items/resultawards.h"
#include "tools/devdata/totalresultdata.h"

namespace {

using gameovertest::Results;

class EventResult : public Results {
protected:
    EventResult() : Results(true, wzdev::AddTotalResultBanks)
    {
        ForTheGameOver(); // the game mode's card mode would count down beside it
        m_game->m_EventData.Setup(&Rec());
    }
    EventPlayerData& Rec() { return Own().m_ServData.m_Event[0]; }
    CEventResultV2* Open(int32_t startValue = 0) { return EventTotalResult_Create(env.Controller(), startValue); }
    void Close(CEventResultV2* r)
    {
        r->Kill();
        env.Step(2);
    }
    void Thresholds(const std::vector<int32_t>& list) { m_lottery.Thresholds(list); }
    bonuschancetest::Lottery m_lottery;
};

TEST_F(EventResult, TotalsAndMarks)
{
    Status().RankV3 = 31;
    Own().m_iRankAtStart = 30;
    Status().Exp = 4000;
    Own().m_qwExpAtStart = 5000;
    Status().Power = 7;
    Own().m_iPowerAtStart = 7;
    Rec().FloorMax = 50;
    Rec().HumanWin = 100;
    Rec().HumanLose = 10;
    Rec().HumanDraw = 1;
    Own().m_aEventFloorAtStart[1] = 40;
    Own().m_iEventFirstFlag = 0;
    Own().m_iEventSummaryWord = 1000;
    EventSummary& season = Own().m_ServData.m_EventSummary;
    season.EventFloorMax = 1000;
    season.HumanWin = 0xFFFFFFF0u;  // + 100 saturates
    season.HumanLose = 0xFFFFFFFAu; // + 10 saturates
    Own().m_aEventExp[1] = 2000000; // clamped to 999999
    Own().m_aEventExp[2] = -5;
    CEventResultV2* r = Open();
    EXPECT_EQ(r->m_iPowerScale, 0);
    EXPECT_EQ(r->m_iBestFloor, 51);
    EXPECT_EQ(r->m_iNewBestFloor, 1) << "40 + 1 < 51";
    EXPECT_EQ(r->m_iWins, 100);
    EXPECT_EQ(r->m_iWinRate, 100 * 10000 / 110);
    EXPECT_EQ(r->m_iTotalFloors, 1051);
    EXPECT_EQ(r->m_iNewTotalFloors, 1) << "1000 + 40 + 1 < 1051";
    EXPECT_EQ(r->m_iTotalWins, 99999);
    EXPECT_EQ(r->m_iTotalWinRate, 5000) << "both saturated: half; wrapped they would give 84 of 88";
    EXPECT_EQ(r->m_iGradeChange, 1);
    EXPECT_EQ(r->m_iGoldChange, 2);
    EXPECT_EQ(r->m_iPowerChange, 0);
    EXPECT_EQ(r->m_aBonus[1], 999999);
    EXPECT_EQ(r->m_aBonus[2], -5);
    Close(r);

    // No totals before this play: none computed.
    Own().m_iEventFirstFlag = 1;
    r = Open();
    EXPECT_EQ(r->m_iNoTotals, 1);
    EXPECT_EQ(r->m_iTotalFloors, 1);
    Close(r);
    // A power beyond the six places is clamped.
    Status().RankV3 = 45;
    Status().Power = 1234567;
    r = Open();
    EXPECT_EQ(r->m_iPowerScale, 1);
    EXPECT_EQ(r->m_iPower, 999999);
    Close(r);
}

TEST(EventResultRights, ThresholdsCrossedFromTheLargerStart)
{
    struct Case {
        uint32_t start, now;
        int32_t count, last;
    };
    const int32_t list[] = {200, 2000, 20000, 200000};
    const Case cases[] = {
        {1900, 25000, 2, 20000}, // 2000 and 20000
        {2500, 25000, 1, 20000}, // a start value above the play's start gold
        {20000, 25000, 0, 0},    // at a threshold: the next one above it
        {0, 199, 0, 0},          //
        {300000, 400000, 0, 0},  // above the last threshold
        {0, 200000, 4, 200000},  //
    };
    for (const Case& c : cases) {
        int32_t last = -1;
        EXPECT_EQ(EventResult_CountChances(list, 4, c.start, c.now, &last), c.count) << c.start << " " << c.now;
        EXPECT_EQ(last, c.last);
    }
}

TEST_F(EventResult, RightsAreStackedUpTo255)
{
    Thresholds({100, 200, 300, 400, 500, 600, 700, 800, 900, 1000});
    Own().m_qwExpAtStart = 50;
    Status().Exp = 5000;
    Status().AnswerChanceStack = 250;
    CEventResultV2* r = Open();
    EXPECT_EQ(r->m_iChances, 10);
    EXPECT_EQ(r->m_iLastThreshold, 1000);
    EXPECT_EQ(Status().AnswerChanceStack, 255);
    Close(r);
    // The game flow's start value counts from 1900 up.
    Thresholds({200, 2000, 20000});
    Own().m_qwExpAtStart = 100;
    Status().Exp = 25000;
    r = Open(1900);
    EXPECT_EQ(r->m_iChances, 2);
    EXPECT_EQ(r->m_iLastThreshold, 20000);
    Close(r);
}

TEST(EventResultGrade, ClipsByBand)
{
    struct Case {
        int32_t grade, clip, frame;
    };
    for (const Case c : {Case{5, 3, 5}, Case{15, 4, 6}, Case{25, 7, 5}, Case{35, 7, 16}, Case{45, 5, 5}}) {
        int32_t clip = -1, frame = -1;
        EventResult_GradeClip(c.grade, &clip, &frame);
        EXPECT_EQ(clip, c.clip) << c.grade;
        EXPECT_EQ(frame, c.frame) << c.grade;
    }
}

TEST_F(EventResult, AWholeRunStampsTicksAndAsksForTheGameOver)
{
    m_params->StampNumEvent_Tbl[0] = 3;
    m_params->StampNumEvent_Tbl[1] = 1;
    for (const int32_t first : {0, 1}) {
        SCOPED_TRACE(first);
        m_game->m_ICCardUser = 0; // the save finishes at once
        m_game->m_FourFirstFlag = first;
        m_game->m_SeqRequest = 0;
        m_game->m_NextSequence = 0;
        Status().RankV3 = 12;
        Rec().Stamp = 10;
        env.Sounds().Clear();
        CEventResultV2* r = Open();
        std::vector<int32_t> states;
        for (int n = 0; n < 3000 && m_game->m_SeqRequest == 0; ++n) {
            if (states.empty() || states.back() != r->m_Phase.Phase()) {
                states.push_back(r->m_Phase.Phase());
            }
            env.Step();
        }
        EXPECT_EQ(m_game->m_NextSequence, 55);
        EXPECT_EQ(states, (std::vector<int32_t>{0, 1, 2, 3, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17}));
        EXPECT_EQ(Rec().Stamp, 10 + (first != 0 ? 3 : 1));
        EXPECT_EQ(Own().m_bStartByte, 10) << "the count before the stamps";
        EXPECT_EQ(Sounds("se/count_down1.adx"), 7); // 10 .. 4 seconds
        EXPECT_EQ(Sounds("se/count_down2.adx"), 4); // 3 .. 0
        EXPECT_EQ(Sounds("se/yoro_window.adx"), 1);
        Close(r);
    }
}

TEST_F(EventResult, RightsShowTheirWindowAndASkipEndsTheCountdown)
{
    Thresholds({200, 2000, 20000});
    Own().m_qwExpAtStart = 1900;
    Status().Exp = 25000;
    m_game->m_ICCardUser = 0;
    CEventResultV2* r = Open();
    ASSERT_GE(Until([&] { return r->m_Phase.Phase() == 4; }), 0);
    EXPECT_EQ(Sounds("se/527_zin_chance.adx"), 1);
    ASSERT_GE(Until([&] { return r->m_Phase.Phase() == 8; }), 0);
    env.Sounds().Clear();
    Skip();
    ASSERT_GE(Until([&] { return r->m_Phase.Phase() >= 11; }, 10), 0);
    EXPECT_LE(Sounds("se/count_down1.adx"), 1) << "the skip ends the countdown at once";
    Close(r);
}

// The bonus-chance window stands until more than 180 frames have passed (its slide-out sound on
// the 181st frame after its sound), then more than 30 frames pass before the extra challenge.
TEST_F(EventResult, TheChanceWindowStands180FramesAndItsSlideOut30)
{
    Thresholds({200, 2000, 20000});
    Own().m_qwExpAtStart = 1900;
    Status().Exp = 25000;
    m_game->m_ICCardUser = 0;
    CEventResultV2* r = Open();
    int shown = -1, out = -1, extra = -1;
    for (int n = 0; n < 1000 && extra < 0; ++n) {
        env.Step();
        if (shown < 0 && Sounds("se/527_zin_chance.adx") > 0) {
            shown = n;
            env.Sounds().Clear();
        } else if (shown >= 0 && out < 0 && Sounds("se/slide_out.adx") > 0) {
            out = n;
            EXPECT_TRUE(r->m_Parts[EVRESULT_CHANCE_WINDOW].IsVisible());
        } else if (out >= 0 && r->m_Phase.Phase() == 6) {
            extra = n;
        }
    }
    ASSERT_GE(shown, 0);
    EXPECT_EQ(out - shown, 181);
    EXPECT_EQ(extra - out, 31);
    Close(r);
}

// Untouched, with bonus-chance rights and a save that finishes at once: each state holds more than
// its frames (one for "> 0"; state 0, set at the construction, counts its time from the runner's
// first frame: two), "at once" a frame (its step is the frame after the change), the countdown its
// 600 frames and one, the get screens' ends a frame each, up to the call for sequence 55.
TEST_F(EventResult, TheStatesHoldTheirFramesOneAfterAnother)
{
    Thresholds({200, 2000, 20000});
    Own().m_qwExpAtStart = 1900;
    Status().Exp = 25000;
    m_game->m_ICCardUser = 0;
    m_game->m_SeqRequest = 0;
    m_game->m_NextSequence = 0;
    wztest::PhaseRecorder phases;
    CEventResultV2* r = Open();
    ASSERT_GE(Until([&] { return r->m_Phase.Phase() == EVR_DONE; }, 3000), 0);
    EXPECT_EQ(m_game->m_NextSequence, 55);
    const wztest::PhaseCourse want = {
        {"open", 2},  {"show", 1},     {"stamps", 61},     {"chance", 1}, {"chance show", 181},  {"chance out", 31},
        {"extra", 1}, {"saved", 1},    {"countdown", 601}, {"close", 1},  {"nickname end", 1},   {"nickname wait", 1},
        {"item", 1},  {"item end", 1}, {"item wait", 1},   {"leave", 1},  {"next sequence", 61},
    };
    EXPECT_EQ(wztest::PhaseTrace(phases, "CEventResultV2"), want);
    EXPECT_EQ(Sounds("se/slide_out.adx"), 1);
    Close(r);
}

// The game flow's "EVENTRESULT" makes the screen under the game, with the value it stored.
TEST_F(EventResult, TheGameFlowsSequenceMakesIt)
{
    m_game->m_EventResultValue = 4321;
    m_game->EnterEventResult();
    CEventResultV2* r = EventTotalResult_Get();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->m_iStartValue, 4321);
    EXPECT_EQ(r->GetParent(), static_cast<PnTask*>(m_game));
    Close(r);
    EXPECT_EQ(EventTotalResult_Get(), nullptr);
}

// The quiz-power player's panel: unanswered, it becomes ready after 3600 frames with the power
// line alone; the result waits for it in state 1.
TEST_F(EventResult, APowerPlayerWaitsForThePanel)
{
    Status().RankV3 = 45;
    m_game->m_ICCardUser = 0;
    Own().m_ServData.m_ProRanking.Point = 12345;
    CEventResultV2* r = Open();
    ASSERT_GE(Until([&] { return r->m_Phase.Phase() == 1; }), 0);
    env.Step(3000);
    EXPECT_EQ(r->m_Phase.Phase(), 1) << "the panel is not ready yet";
    ASSERT_NE(ProRankingChallenge_Get(), nullptr);
    ASSERT_GE(Until([&] { return r->m_Phase.Phase() == 2; }, 700), 0);
    CProRankingChallenge* c = ProRankingChallenge_Get();
    EXPECT_EQ(c->m_iValid, 0);
    EXPECT_EQ(c->m_iRank, -1);
    env.Texts().Clear();
    env.Step();
    bool power = false, border = false;
    for (const FontPrintCall& p : env.Texts().Prints()) {
        power = power || p.text == std::string("週間クイズ力　１億２３４５万パワー");
        border = border || p.text.find("ボーダー") != std::string::npos;
    }
    EXPECT_TRUE(power);
    EXPECT_FALSE(border);
    EXPECT_FALSE(r->m_Parts[EVRESULT_WINDOW].IsVisible()) << "the panel takes the window's place";
    Close(r);
}

} // namespace
