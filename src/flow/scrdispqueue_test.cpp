// scrdispqueue_test.cpp -- the screen-display request queue: the ring and its full-ring line,
// the three ways a request ends (at once, after its frames, when its display is idle) examined in
// the frame of the dispatch, the count over the wrap, and the limit of a wait that never ends
#include "flow/scrdispqueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/quizscreenkit.h"

namespace {

using wztest::QuizScreen;

class ScrDispQueueTest : public ::testing::Test {
protected:
    ScrDispQueueTest() { q.Init(); }
    // One frame: the owner's update, then the task tree.
    void Frame()
    {
        q.Update();
        env.Step();
    }
    // Frames until the queue has finished (at most limit).
    int FramesToFinish(int limit = 100)
    {
        int n = 0;
        while (!(q.m_iState == 0 && q.m_iWrite == q.m_iRead) && n < limit) {
            Frame();
            ++n;
        }
        return n;
    }
    wztest::ScreenEnv env;
    ScrDispQueue q;
};

TEST_F(ScrDispQueueTest, TheRingHoldsNineteenAndTheTwentiethIsLoggedAndDropped)
{
    for (int32_t i = 0; i < 19; i++) {
        q.Push(DSPREQ_WAIT, i, SCRDISP_CHG_NOW, 0, 0, 0, 0, 0);
    }
    EXPECT_EQ(q.Count(), 19);
    wztest::StderrCapture log;
    q.Push(DSPREQ_QUIZ_TOUCH, 5, SCRDISP_CHG_TIME, 6, 7, 8, 0, 0);
    const std::string text = log.Take();
    EXPECT_NE(text.find("WriteCheckError  19,0,20,0"), std::string::npos);
    // The push's own lines still follow.
    for (const char* line : {"--- Request ---", "Type     : 10", "Time     : 5", "ChgType  : 1", "Value 0  : 6",
                             "Value 1  : 7", "Value 2  : 8"}) {
        EXPECT_NE(text.find(line), std::string::npos) << line;
    }
    EXPECT_EQ(q.Count(), 19);
    ScrDispRequest r;
    EXPECT_EQ(q.Pop(&r), 1);
    EXPECT_EQ(r.time, 0) << "the oldest first";
}

TEST_F(ScrDispQueueTest, CountAcrossTheWrap)
{
    for (int32_t start : {0, 16}) {
        q.Init();
        ScrDispRequest r;
        for (int32_t i = 0; i < start; i++) { // moves both indices on
            q.Push(DSPREQ_WAIT, 0, 0, 0, 0, 0, 0, 0);
            q.Pop(&r);
        }
        for (int32_t i = 0; i < 5; i++) {
            q.Push(DSPREQ_WAIT, i, SCRDISP_CHG_NOW, 0, 0, 0, 0, 0);
        }
        for (int32_t i = 0; i < 3; i++) {
            EXPECT_EQ(q.Dispatch(), 1);
            q.m_iState = 0;
        }
        EXPECT_EQ(q.Count(), 2) << "from index " << start;
        EXPECT_EQ(q.m_cur.time, 2);
    }
    EXPECT_LT(q.m_iWrite, q.m_iRead) << "the second run wrapped";
}

// Each row: the requests pushed, and the frame (counted from 1) in which each one is dispatched.
struct EndCase {
    const char* name;
    std::vector<ScrDispRequest> requests;
    std::vector<int> dispatchedIn;
};

TEST_F(ScrDispQueueTest, WhenTheNextRequestGoes)
{
    QuizScreen quiz(env);
    const EndCase cases[] = {
        {"chgType 0: one a frame", {{0, 50, 0, 0, {}}, {0, 50, 0, 0, {}}, {0, 50, 0, 0, {}}}, {1, 2, 3}},
        {"chgType 1 with time 0: at once", {{0, 0, 0, 1, {}}, {0, 0, 0, 1, {}}}, {1, 2}},
        {"chgType 1: after its frames", {{0, 3, 0, 1, {}}, {0, 0, 0, 0, {}}}, {1, 5}},
        {"chgType 2 without a slot: its frames", {{0, 2, 0, 2, {}}, {0, 0, 0, 0, {}}}, {1, 4}},
        {"an unknown chgType: at once", {{0, 9, 0, 7, {}}, {0, 0, 0, 0, {}}}, {1, 2}},
        {"an unknown type: at once", {{99, 9, 0, 2, {}}, {0, 0, 0, 0, {}}}, {1, 2}},
    };
    for (const EndCase& c : cases) {
        q.Init();
        for (const ScrDispRequest& r : c.requests) {
            q.Push(r.type, r.time, r.chgType, 0, 0, 0, 0, 0);
        }
        std::vector<int> seen;
        for (int frame = 1; frame <= 10; frame++) {
            const int32_t before = q.Count();
            Frame();
            if (q.Count() < before) {
                seen.push_back(frame);
            }
        }
        EXPECT_EQ(seen, c.dispatchedIn) << c.name;
    }
}

// The touch prompt's request waits for its display: the display ends when its close clip has
// played, and the request ends in that frame; a prompt the manager refused ends at once.
TEST_F(ScrDispQueueTest, ASlotWaitEndsInTheFirstFrameTheSlotIsIdle)
{
    wzdev::QuizBankOptions o;
    o.lengths["Quiz_Touch_Touch"] = {{0, 10}, {1, 10}};
    QuizScreen quiz(env, o);
    q.Push(DSPREQ_QUIZ_TOUCH, 0, SCRDISP_CHG_SLOT, 0, 0, 0, 0, 0);
    Frame();
    EXPECT_EQ(q.m_iSlot, DSP_QUIZ_TOUCH);
    EXPECT_EQ(quiz.State(DSP_QUIZ_TOUCH), 1);
    env.Step(30);
    q.Update();
    EXPECT_EQ(q.m_iState, 2) << "the prompt still shows";
    quiz.Change(DSP_QUIZ_TOUCH, -1);
    const int frames = quiz.StepUntilIdle(DSP_QUIZ_TOUCH);
    EXPECT_GE(frames, 10);
    q.Update();
    EXPECT_EQ(q.m_iState, 0) << "ended in the first frame the slot is idle";

    ScrDspMgr_Delete(); // requests now do nothing
    q.Push(DSPREQ_QUIZ_TOUCH, 600, SCRDISP_CHG_SLOT, 0, 0, 0, 0, 0);
    q.Update();
    EXPECT_EQ(q.m_iState, 0) << "the slot never started: ended in the dispatch frame";
}

TEST_F(ScrDispQueueTest, ADisplayThatNeverEndsGivesUpTheWaitLoggedAfterAMinute)
{
    QuizScreen quiz(env);
    q.Push(DSPREQ_SOKUHOU_BANNER, 0, SCRDISP_CHG_SLOT, 0, 0, 0, 0, 0); // the resident banner never ends
    q.Push(DSPREQ_WAIT, 0, SCRDISP_CHG_NOW, 0, 0, 0, 0, 0);
    wztest::StderrCapture log;
    int frames = 0;
    while (q.m_iState != 0 || frames == 0) {
        q.Update();
        ++frames;
        ASSERT_LT(frames, 5000);
    }
    EXPECT_EQ(frames, 3601);
    EXPECT_EQ(quiz.State(DSP_SOKUHOU_BANNER), 1) << "the banner itself stays";
    EXPECT_TRUE(log.Contains("ScrDispQueue: type 47 gave up waiting for display 112"));
}

TEST_F(ScrDispQueueTest, RequestsStartAndCloseTheirDisplays)
{
    QuizScreen quiz(env);
    q.Push(DSPREQ_TIME_BAR_ON, 0, SCRDISP_CHG_NOW, 0, 0, 0, 0, 0);
    q.Push(DSPREQ_PT_SENSYU, 0, SCRDISP_CHG_NOW, 30, 0, 0, 0, 0);
    q.Push(DSPREQ_TIME_BAR_OFF, 0, SCRDISP_CHG_NOW, 0, 0, 0, 0, 0);
    Frame();
    EXPECT_EQ(quiz.State(DSP_QUIZ_TIME_BAR), 1);
    EXPECT_EQ(quiz.State(DSP_QUIZ_TIME_NUM), 1);
    EXPECT_EQ(q.m_iTimeBarShown, 1);
    Frame();
    EXPECT_EQ(quiz.State(DSP_RESULT_PTSENSYU), 1);
    Frame();
    EXPECT_EQ(q.m_iTimeBarShown, 0);
    const float* end = reinterpret_cast<const float*>(static_cast<intptr_t>(quiz.Word(DSP_QUIZ_TIME_BAR)));
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end[0], -1.0f) << "the end triple closes the gauge";
    EXPECT_EQ(quiz.Word(DSP_QUIZ_TIME_NUM), -1);
}

} // namespace
