// quizsetmodel_test.cpp -- the quiz set frame by frame: the main layer switch, the doubles set's
// cue run and pose returns by sex, the answer tables hidden behind four close-ups, the seat
// tracks paused by the manager from their display slots, and the release
#include "displays/quizscreen/quizsetmodel.h"
#include "displays/widgets/answertable_testing.h"

#include <gtest/gtest.h>

#include <vector>

#include "anim/core/track.h"
#include "displays/chara/charaflow.h"
#include "displays/chara/chrscene.h"
#include "displays/quizscreen/scrdspmgr.h"
#include "displays/quizscreen/screenhelpers.h"
#include "resource/databank.h"
#include "testing/quizscreenkit.h"

namespace {

using wztest::QuizScreen;

// Fixture for the set's tests: Set builds one and steps it until its bank is in, while Main and
// Seat give the bare tracks by which recorded calls are matched. Tests clear the record just
// before the action they measure, so calls made during loading don't count.
class QuizSet : public ::testing::Test {
protected:
    // A set under the manager, stepped until loaded (the bank queue takes a few frames).
    CQuizSetModel* Set(int32_t doubles)
    {
        auto* s = new CQuizSetModel(quiz.Mgr(), doubles);
        // The wait is bounded: a set that never loads fails the checks below after 30 steps
        // instead of hanging the run. They are EXPECTs because a fatal gtest assertion cannot
        // stand in a function that returns a value.
        for (int i = 0; i < 30 && !s->m_iLoaded; i++) {
            env.Step();
        }
        EXPECT_EQ(s->m_iLoaded, 1);
        EXPECT_NE(s->m_pModel, nullptr);
        return s;
    }
    static void Female(int32_t seat)
    {
        // Only the first byte is 1, the other 27 are zero; the tests rely on that byte to make the
        // seat's avatar female.
        uint8_t r[28] = {1};
        ChrMgr_SetCustomData(seat, r);
    }
    CAnimTrack* Main(CQuizSetModel* s) { return s->m_pMainTrack->m_pTrack; }
    CAnimTrack* Seat(CQuizSetModel* s, int32_t seat) { return s->m_pSeatTrack[seat]->m_pTrack; }
    // Must stay declared before quiz, which is constructed from it and destroyed first.
    wztest::ScreenEnv env;
    QuizScreen quiz{env};
};

TEST_F(QuizSet, AMainLayerSwitchSuspendsEveryOtherMainLayerOnce)
{
    Female(3);
    CQuizSetModel* s = Set(0);
    env.Tracks().Clear();
    s->SetMainSeatView(3, 55); // female seat 3: layer 11 + 6 + 1
    // Fourteen layers in the exact order of the calls: four cue views, the seat views without 18,
    // then the three general ones. Layer 18 is missing because it is the one being shown.
    const std::vector<int32_t> suspended = {101, 102, 103, 104, 11, 12, 13, 14, 15, 16, 17, 10, 19, 20};
    EXPECT_EQ(wztest::LayersOf(env.Tracks(), Main(s), ANIMTRACK_CALL_SUSPEND), suspended);
    EXPECT_EQ(wztest::StartedLayers(env.Tracks(), Main(s)), (std::vector<int32_t>{18}));
    EXPECT_EQ(wztest::ElementValue(env.Tracks(), Main(s), 18), 55);
    EXPECT_EQ(s->m_iMainLayer, 18);
    env.Tracks().Clear();
    s->SetMainSeatView(3, 56);
    EXPECT_TRUE(wztest::LayersOf(env.Tracks(), Main(s), ANIMTRACK_CALL_SUSPEND).empty()) << "the layer shows already";
    EXPECT_EQ(wztest::ElementValue(env.Tracks(), Main(s), 18), 56);
    s->PlayMainLayer20(7);
    EXPECT_EQ(s->m_iMainLayer, 20);
    s->SetSeatValue(4, 1); // outside 0-3: nothing
    s->SetMainSeatView(-1, 1);
    EXPECT_EQ(s->m_iMainLayer, 20);
}

// The frames (counted from 1 after the start) on which the main cue layer took each cue value.
std::vector<int> CueFrames(wztest::ScreenEnv& env, CAnimTrack* main, int32_t layer, int frames)
{
    std::vector<int> out;
    for (int f = 1; f <= frames; f++) {
        // Emptied before every step, so a recorded call belongs to exactly one frame.
        env.Tracks().Clear();
        env.Step();
        for (const AnimTrackCall& c : env.Tracks().Calls()) {
            if (c.track == main && c.kind == ANIMTRACK_CALL_ELEMENT && c.layer == layer) {
                // Value 4704 on frame 112 gives 112 x 10 + 3 = 1123. The packing stays readable
                // only while cue numbers are below 10.
                out.push_back(f * 10 + (c.b - 4701)); // frame and cue number
            }
        }
    }
    return out;
}

TEST_F(QuizSet, TheDoublesSetsCuesFireAfter0_45_80And110Frames)
{
    CQuizSetModel* s = Set(1);
    s->StartSeatCue(1, 1);
    // Frame 2 (after 0 frames), 47, 82 and 112: cue k as frame x 10 + k.
    EXPECT_EQ(CueFrames(env, Main(s), 102, 130), (std::vector<int>{20, 471, 822, 1123}));
    EXPECT_EQ(s->m_iCueMode, 0) << "the run ends after 110 frames";
    // The fourth cue's value: the seat's cue values start at 6801, so cue 3 gives 6804, in step
    // with 4704 on the main track.
    EXPECT_EQ(s->m_pSeatState[1]->value, 6804) << "the seat's base layer followed";
    // Starting at 45 frames skips the cue at 0, so the first one seen is cue 1 on frame 1, packed
    // as 11. Layer 103 is 101 + seat 2.
    s->StartSeatCue(2, 2);
    EXPECT_EQ(CueFrames(env, Main(s), 103, 1), (std::vector<int>{11})) << "mode 2: the second cue on the next frame";
}

TEST_F(QuizSet, TheFourPlayerSetRunsNoCuesButModeZeroSetsTheFirstCue)
{
    CQuizSetModel* s = Set(0);
    env.Tracks().Clear();
    s->StartSeatCue(0, 0);
    EXPECT_EQ(wztest::ElementValue(env.Tracks(), Main(s), 101), 4701);
    EXPECT_EQ(wztest::ElementValue(env.Tracks(), Seat(s, 0), 1), 6801);
    // Mode 1 is the contrast to mode 0 above: 120 frames run past the last cue time of 110, so an
    // empty list shows that no cue fired at all.
    s->StartSeatCue(0, 1);
    EXPECT_TRUE(CueFrames(env, Main(s), 101, 120).empty());
}

TEST_F(QuizSet, HeldPosesReturnByTheAvatarsSexOnTheDoublesSetOnly)
{
    // Each row gives the held value, the sex, the frames it is held and the value it returns to.
    // The two 9930 rows differ only in sex: 150 frames and 9921 for male, 160 and 9924 for female.
    const struct {
        int32_t value;
        bool female;
        int after, back;
    } cases[] = {{9930, false, 150, 9921},
                 {9930, true, 160, 9924},
                 {9933, true, 160, 9924},
                 {9934, true, 165, 9921},
                 {9936, false, 165, 9924}};
    for (const auto& c : cases) {
        if (c.female) {
            Female(2);
        }
        CQuizSetModel* s = Set(1);
        s->SetSeatValue(2, c.value);
        int returned = -1;
        // The limit of 200 lies beyond the longest hold, 165 + 1. If the value never changes,
        // returned stays -1 and the check below fails.
        for (int f = 1; f <= 200 && returned < 0; f++) {
            env.Step();
            if (s->m_pSeatState[2]->value != c.value) {
                returned = f;
            }
        }
        EXPECT_EQ(returned, c.after + 1) << c.value << " on the first frame past " << c.after;
        EXPECT_EQ(s->m_pSeatState[2]->value, c.back) << c.value;
        // Each case ends its set before the next one is built, so two sets never step side by
        // side.
        s->Release();
        s->Kill();
    }
    CQuizSetModel* plain = Set(0);
    plain->SetSeatValue(2, 9930);
    env.Step(200);
    EXPECT_EQ(plain->m_pSeatState[2]->value, 9930) << "the four-player set keeps it";
}

TEST_F(QuizSet, TheTablesHideOnlyWhileAllFourCloseUpsShow3800)
{
    new_TableDspMgr(env.Controller());
    TableDspMgr_NewTables(1, 0);
    CQuizSetModel* s = Set(1);
    for (int32_t seat = 0; seat < 4; seat++) {
        s->ShowSeatCloseUp(seat);
        s->SetSeatCloseUpValue(seat, 3800);
    }
    // Steps one frame first, since the tables are updated by the set's frame and not by the
    // setters. A missing table reads as -1, which matches neither expected list.
    auto hidden = [&] {
        env.Step();
        std::vector<int32_t> flags;
        for (int32_t seat = 0; seat < 4; seat++) {
            flags.push_back(AnswerTable_Of(seat) != nullptr ? AnswerTable_Of(seat)->m_iOverlayHidden : -1);
        }
        return flags;
    };
    EXPECT_EQ(hidden(), (std::vector<int32_t>{1, 1, 1, 1}));
    // A single seat one off the value is enough to bring all four tables back, not just its own.
    s->SetSeatCloseUpValue(3, 3799);
    EXPECT_EQ(hidden(), (std::vector<int32_t>{0, 0, 0, 0}));
    // Seat 3's value is put right again first, so that the hidden close-up of seat 0 is the only
    // reason left for the tables to show.
    s->SetSeatCloseUpValue(3, 3800);
    s->HideSeatCloseUp(0);
    EXPECT_EQ(hidden(), (std::vector<int32_t>{0, 0, 0, 0}));
    delete_TableDspMgr();
}

TEST_F(QuizSet, ASeatTrackRunsExactlyWhileOneOfItsDisplaysRunsUnpaused)
{
    ScrDspMgr* m = quiz.Mgr();
    CQuizSetModel* s = Set(0);
    // The manager pauses the seat tracks through this pointer, so the test hands it the set
    // directly and takes it back at the end.
    m->m_pSetModel = s;
    const int32_t none[5] = {};
    // The stage cue display keeps the set while the seat's displays come and go.
    ScrDspMgr_Request(DSP_QUIZ_SET, SCRDSP_START, none);
    const int32_t seat = 1;
    const int32_t motion = DSP_SEAT_MOTION_0 + seat, camera = DSP_CAMERA_QZ_4P_0 + seat,
                  react = DSP_CAMERA_QZ_4P_REACT_0 + seat;
    // The rows build on each other, as displays keep their state from row to row. In the fifth,
    // motion is still paused from the third, so pausing camera and react leaves nothing running
    // and the track is suspended.
    const struct {
        std::vector<std::pair<int32_t, int32_t>> requests; // slot, action
        int32_t suspended;
    } cases[] = {
        {{}, 1},
        {{{motion, SCRDSP_START}}, 0},
        {{{motion, SCRDSP_PAUSE}}, 1},
        {{{camera, SCRDSP_START}}, 0},
        {{{camera, SCRDSP_PAUSE}, {react, SCRDSP_START}, {react, SCRDSP_PAUSE}}, 1},
        {{{react, SCRDSP_RESUME}}, 0},
        {{{motion, SCRDSP_STOP}, {camera, SCRDSP_STOP}, {react, SCRDSP_STOP}}, 1},
    };
    for (const auto& c : cases) {
        for (const auto& [slot, action] : c.requests) {
            ScrDspMgr_Request(slot, action, none);
        }
        env.Step();
        EXPECT_EQ(s->m_pSeatTrack[seat]->m_iSuspended, c.suspended) << "case " << (&c - cases);
    }
    // The main track pauses with slot 74; resuming it clears seat 0's close-up (seat 0's motion
    // display keeps the set once 74 stops).
    ScrDspMgr_Request(DSP_SEAT_MOTION_0, SCRDSP_START, none);
    ScrDspMgr_Request(DSP_QUIZ_SET, SCRDSP_START, none);
    ScrDspMgr_Request(DSP_QUIZ_SET, SCRDSP_PAUSE, none);
    // Both flags are set by hand, so that the check after the stop can tell clearing seat 0 alone
    // from clearing every seat.
    s->m_iSeatCloseUp[0] = s->m_iSeatCloseUp[1] = 1;
    env.Step();
    EXPECT_EQ(s->m_pMainTrack->m_iSuspended, 1);
    ScrDspMgr_Request(DSP_QUIZ_SET, SCRDSP_STOP, none);
    env.Step();
    EXPECT_EQ(s->m_pMainTrack->m_iSuspended, 0);
    EXPECT_EQ(s->m_iSeatCloseUp[0], 0);
    EXPECT_EQ(s->m_iSeatCloseUp[1], 1);
    m->m_pSetModel = nullptr;
}

TEST_F(QuizSet, ReleasedItStopsAndKilledUnloadedItDropsItsBank)
{
    CQuizSetModel* s = Set(0);
    s->Release();
    EXPECT_EQ(s->m_pMainTrack, nullptr);
    EXPECT_EQ(s->m_pModel, nullptr);
    s->Release(); // once only
    // A seat operation and a frame after the release must both pass without touching the tracks
    // that are gone.
    s->SetSeatValue(1, 3);
    env.Step();
    s->Kill();
    env.Step();
    auto* early = new CQuizSetModel(quiz.Mgr(), 1);
    // Killed before its first step, while its bank is still only requested.
    early->Kill();
    env.Step();
    // The queue is run to its end before the check; otherwise a 0 could simply mean that the bank
    // had not been loaded yet.
    DataBankMgr_Flush();
    EXPECT_EQ(DataBankMgr_IsLoaded("quiz_common_dbls_qz"), 0);
}

} // namespace
