// eventtotalresult_test.cpp -- the extra part: which notice the licence and rank changes choose,
// the voice of each licence test, the holds, the dialog's wait and the skip
#include "screens/gameover/eventtotalresult.h"

#include <string>
#include <vector>

#include "screens/gameover/gameover_testing.h"

namespace {

using gameovertest::Results;

class ExtraPart : public Results {
protected:
    ExtraPart()
    {
        Load("v2_event_totalresult");
        EventTotalResult_Init(&extra);
        EventTotalResult_Reset(&extra);
    }
    ~ExtraPart() override { EventTotalResult_Release(&extra); }
    // Calls UpdateExtra once a frame until it answers 1; the calls made (-1: never within limit).
    int RunExtra(int limit = 2000)
    {
        for (int n = 1; n <= limit; ++n) {
            EventTotalResult_UpdateSprites(&extra);
            if (EventTotalResult_UpdateExtra(&extra) != 0) {
                return n;
            }
            env.Step();
        }
        return -1;
    }
    CEventTotalResult extra;
};

struct ChoiceCase {
    const char* name;
    int32_t licenceStart, licence, notQualified, rankStart, rank;
    int32_t begun, continuing, notQualifiedFlag, stripped;
};

class ExtraChoice : public ExtraPart, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(ExtraChoice, TheFirstThatAppliesOfTestGoingOnBegunNotQualifiedStripped)
{
    const ChoiceCase& c = GetParam();
    Own().m_iLicenceAtStart = c.licenceStart;
    Status().Licence = uint8_t(c.licence);
    Own().m_iLicencePending = c.notQualified;
    Own().m_iRankAtStart = c.rankStart;
    Status().RankV3 = uint8_t(c.rank);
    EventTotalResult_SetData(&extra);
    EXPECT_EQ(extra.testBegun, c.begun);
    EXPECT_EQ(extra.testContinuing, c.continuing);
    EXPECT_EQ(extra.notQualified, c.notQualifiedFlag);
    EXPECT_EQ(extra.stripped, c.stripped);
}

INSTANTIATE_TEST_SUITE_P(Licences, ExtraChoice,
                         ::testing::Values(ChoiceCase{"KeptWinsOverEverything", 2, 3, 4, 45, 39, 0, 1, 0, 0},
                                           ChoiceCase{"Begun", 0, 3, 4, 45, 39, 1, 0, 0, 0},
                                           ChoiceCase{"EndedNotQualified", 2, 0, 4, 45, 39, 0, 0, 1, 0},
                                           ChoiceCase{"EndedStripped", 2, 0, 0, 45, 39, 0, 0, 0, 1},
                                           ChoiceCase{"ProRankKept", 0, 0, 0, 45, 45, 0, 0, 0, 0},
                                           ChoiceCase{"BelowFortyNothing", 0, 0, 0, 39, 30, 0, 0, 0, 0}),
                         [](const ::testing::TestParamInfo<ChoiceCase>& i) { return std::string(i.param.name); });

TEST_F(ExtraPart, EveryLicenceTestHasItsVoiceAndOthersNone)
{
    const std::pair<const char*, int32_t> voices[10] = {
        {"system_mirk/700000207.adx", 1065}, {"system_mirk/700000208.adx", 1066}, {"system_mirk/700000209.adx", 1067},
        {"system_mirk/700000210.adx", 1068}, {"system_mirk/700000211.adx", 1069}, {"system_mirk/400000204.adx", 532},
        {"system_mirk/400000205.adx", 533},  {"system_mirk/400000206.adx", 534},  {"system_mirk/700000024.adx", 882},
        {"system_mirk/400000207.adx", 535},
    };
    for (int32_t n = 1; n <= 10; ++n) {
        int32_t column = 0;
        const char* voice = EventTotalResult_TestVoice(n, &column);
        ASSERT_NE(voice, nullptr) << n;
        EXPECT_EQ(std::string(voice), voices[n - 1].first) << n;
        EXPECT_EQ(column, voices[n - 1].second) << n;
    }
    int32_t column = 0;
    EXPECT_EQ(EventTotalResult_TestVoice(0, &column), nullptr);
    EXPECT_EQ(EventTotalResult_TestVoice(11, &column), nullptr);
}

TEST_F(ExtraPart, TestThreeBegunHoldsThreeHundredFramesThenSlidesOut)
{
    Own().m_iLicenceAtStart = 0;
    Status().Licence = 3;
    m_params->LicenceTestContents_Tbl[2] = 4;
    EventTotalResult_SetData(&extra);
    EventTotalResult_LoadLayout(&extra);
    const int calls = RunExtra();
    // state 0, the show, more than 300 frames of hold, the slide-out (20 frames), a frame.
    EXPECT_GE(calls, 300 + 20);
    EXPECT_LE(calls, 300 + 20 + 6);
    EXPECT_EQ(Sounds("system_mirk/700000209.adx"), 1);
    EXPECT_EQ(Sounds("se/Extra_Challenge.adx"), 1);
    EXPECT_EQ(Sounds("se/slide_out.adx"), 1);
    EXPECT_EQ(extra.licenceTest.IsVisible(), 0);
    EXPECT_EQ(EventTotalResult_UpdateExtra(&extra), 1) << "it stays done";
}

TEST_F(ExtraPart, NotQualifiedAndStrippedHoldOneHundredEightyFrames)
{
    for (const bool notQualified : {true, false}) {
        SCOPED_TRACE(notQualified);
        EventTotalResult_Reset(&extra);
        Own().m_iLicenceAtStart = 2;
        Status().Licence = 0;
        Own().m_iLicencePending = notQualified ? 4 : 0;
        Own().m_iRankAtStart = 45;
        Status().RankV3 = 39;
        m_params->LicenceTestMinLeague_Tbl[3] = 9;
        EventTotalResult_SetData(&extra);
        EventTotalResult_LoadLayout(&extra);
        env.StandIns().Clear();
        const int calls = RunExtra();
        EXPECT_GE(calls, 180 + 20);
        EXPECT_LE(calls, 180 + 20 + 6);
        EXPECT_EQ(LeaguePlate_IsVisible(&extra.plate), notQualified ? 1 : 0);
        if (notQualified) {
            EXPECT_EQ(extra.plate.m_Text.GetFrame(), 9.0f) << "the least league of the rank's row";
        }
    }
    EXPECT_EQ(Sounds("se/Extra_Shippai.adx"), 1);
    EXPECT_EQ(Sounds("se/slide_in.adx"), 1);
}

// Each notice's states, by the call each is first seen after (one call a frame): the choice and the
// show go on at once, the hold more than its frames (300 for the test begun, then its box's state
// slides it out; 180 for the others, their slide-out as the hold ends).
TEST_F(ExtraPart, EachNoticesStatesHoldTheirFramesOneAfterAnother)
{
    struct Case {
        const char* name;
        int32_t licenceStart, licence, pending;
        std::vector<std::pair<int32_t, int>> seen; // state, the call it is first seen after
        int slideOut;                              // the call of the slide-out's sound
        const char* show;                          // the traced rows of the show and its hold
        const char* hold;
        int held;
    };
    const Case cases[] = {
        {"begun", 0, 3, 0, {{1, 1}, {2, 2}, {3, 303}, {4, 304}}, 304, "licence test", "licence test held", 301},
        {"not qualified", 2, 0, 4, {{7, 1}, {8, 2}, {9, 183}}, 183, "not qualified", "not qualified held", 181},
        {"stripped", 2, 0, 0, {{10, 1}, {11, 2}, {12, 183}}, 183, "stripped", "stripped held", 181},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventTotalResult_Reset(&extra);
        Own().m_iLicenceAtStart = c.licenceStart;
        Status().Licence = c.licence;
        Own().m_iLicencePending = c.pending;
        Own().m_iRankAtStart = 45;
        Status().RankV3 = 39;
        EventTotalResult_SetData(&extra);
        EventTotalResult_LoadLayout(&extra);
        env.Sounds().Clear();
        wztest::PhaseRecorder phases;
        std::vector<std::pair<int32_t, int>> seen;
        int slideOut = -1;
        for (int n = 1; n <= 400 && extra.m_Phase.Phase() != EXTRASTEP_END; ++n) {
            EventTotalResult_UpdateSprites(&extra);
            EventTotalResult_UpdateExtra(&extra);
            if (seen.empty() || seen.back().first != extra.m_Phase.Phase()) {
                seen.push_back({extra.m_Phase.Phase(), n});
            }
            if (slideOut < 0 && Sounds("se/slide_out.adx") > 0) {
                slideOut = n;
            }
            env.Step();
        }
        ASSERT_GE(seen.size(), c.seen.size());
        seen.resize(c.seen.size());
        EXPECT_EQ(seen, c.seen);
        EXPECT_EQ(slideOut, c.slideOut);
        // The same by the part's trace: the choice and the show a frame each, the hold its frames.
        wztest::PhaseCourse course = wztest::PhaseTrace(phases, "CEventTotalResult", "begin");
        ASSERT_GE(course.size(), 3u);
        course.resize(3);
        EXPECT_EQ(course, (wztest::PhaseCourse{{"begin", 1}, {c.show, 1}, {c.hold, c.held}}));
    }
}

// The play settled by the player data itself: a grade-40 pro one power short of its cap gains
// power in the event, which would start the second exam, but the league is below that exam's
// least league. The part shows the not-qualified notice of exam 2 with the league plate at that
// least league.
TEST_F(ExtraPart, AnEventThatWouldStartAnExamBelowItsLeagueShowsTheNotQualifiedPlate)
{
    m_params->ProRankUpPower_Tbl[0] = 200;
    m_params->LicenceTestMinLeague_Tbl[1] = 6;
    Status().RankV3 = 40;
    Status().Power = 199;
    Status().League = 2;
    Status().Licence = 0;
    Own().m_iLicenceAtStart = 0;
    Own().m_iRankAtStart = 40;
    Own().m_aEventPow[0] = 5;
    Own().CalcEventResult();
    Own().ApplyEventResult();
    ASSERT_EQ(Status().Power, 200u) << "held at the cap";
    ASSERT_EQ(Status().Licence, 0) << "no exam started";
    EventTotalResult_SetData(&extra);
    EXPECT_EQ(extra.notQualified, 1);
    EXPECT_EQ(extra.notQualifiedNumber, 2);
    EXPECT_EQ(extra.stripped, 0);
    EventTotalResult_LoadLayout(&extra);
    EXPECT_GT(RunExtra(), 180);
    EXPECT_EQ(extra.plate.m_Text.GetFrame(), 6.0f) << "the second exam's least league";
}

TEST_F(ExtraPart, ATestGoingOnWaitsForDialogFiftyFiveToClose)
{
    Own().m_iLicenceAtStart = 2;
    Status().Licence = 2;
    EventTotalResult_SetData(&extra);
    EventTotalResult_LoadLayout(&extra);
    for (int n = 0; n < 100; ++n) {
        EventTotalResult_UpdateSprites(&extra);
        ASSERT_EQ(EventTotalResult_UpdateExtra(&extra), 0) << "open, the box holds it";
        env.Step();
    }
    EXPECT_EQ(Dialogs(1, 55), 1);
    env.AnswerDialog(1, 55, 0);
    EXPECT_GT(RunExtra(600), 0);
}

TEST_F(ExtraPart, TheSkipFlagEndsItOnTheFirstCallShowingNothing)
{
    Own().m_iLicenceAtStart = 0;
    Status().Licence = 3;
    EXPECT_EQ(EventTotalResult_SetSkip(&extra, 5), 1);
    EventTotalResult_SetData(&extra);
    EventTotalResult_LoadLayout(&extra);
    EXPECT_EQ(EventTotalResult_UpdateExtra(&extra), 1);
    EXPECT_EQ(extra.licenceTest.IsVisible(), 0);
    EXPECT_EQ(Sounds("se/Extra_Challenge.adx"), 0);
}

} // namespace
