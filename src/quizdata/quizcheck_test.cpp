// quizcheck_test.cpp -- the quiz data check task's pace and list, and the immediate pass
#include "quizdata/quizcheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/frametimer.h"
#include "quizdata/quiz_testing.h"
#include "quizdata/quizmgr.h"
#include "render/text/fontprint.h"

namespace {

using quiztest::QuizEnv;

// Steps the check task frame by frame over two written quiz sets and a third slot without files,
// then runs the immediate pass. The fixture records each print's position and text in g_printed
// through a hook and counts pack requests, so no screen or delivery service is involved. A manual
// clock and a held frame timer fix the pace.
std::vector<std::string> g_printed;

class QuizCheck : public ::testing::Test {
protected:
    void SetUp() override
    {
        FrameTimerSetting s = {};
        FrameTimer_Create(&s);
        FrameTimer_Hold(); // one frame a step
        // Pack_03 has an empty name and no set is written for it, so it is checked as missing and
        // left off the list.
        m_env.WriteShippedList(QuizEnv::PackList("Pack_03 = ,12,3500,20000101,0,0\n"));
        ASSERT_TRUE(QuizPack::WriteQuizSet(m_env.Shipped(), QuizPack::SampleSet(1, 3500, 3)));
        ASSERT_TRUE(QuizPack::WriteQuizSet(m_env.Shipped(), QuizPack::SampleSet(2, 3500, 3)));
        static int32_t requests;
        // The lambda below captures nothing, so its counter is static; it outlives a test and is
        // zeroed for each.
        requests = 0;
        m_requests = &requests;
        QuizMgr_Links().requestQuizPack = [](int32_t) { requests++; };
        g_printed.clear();
        m_oldHook = FontPrint_SetHook([](const FontPrintCall& c) {
            if (c.op == "print") {
                g_printed.push_back(std::to_string(c.x) + "," + std::to_string(c.y) + " " + c.text);
            }
        });
    }
    void TearDown() override
    {
        FontPrint_SetHook(m_oldHook);
        FrameTimer_Destroy();
    }

    wztest::ScopedManualClock m_clock{wztest::JapanMicro(2009, 3, 5, 12, 0, 0)};
    QuizEnv m_env;
    int32_t* m_requests = nullptr;
    FontPrintHook m_oldHook = nullptr;
};

TEST_F(QuizCheck, OneSlotEveryTwoFramesThenAPauseOf180)
{
    QuizDataCheck_Create(m_env.Mgr());
    ASSERT_NE(g_pQuizDataCheck, nullptr);
    EXPECT_EQ(QuizMgr_GetLastSlot(), 3) << "the list was loaded";
    CQuizDataCheck* t = g_pQuizDataCheck;
    QuizDataCheck_Create(m_env.Mgr());
    EXPECT_EQ(g_pQuizDataCheck, t) << "one at a time";
    // Rows are slots and columns are frames: slot 2 turns 6 in frame 2 and 1 in frame 3. The
    // leading values of a row are not read.
    const int32_t wantStatus[3][6] = {{6, 1}, {1, 1, 6, 1}, {1, 1, 1, 1, 6, 5}};
    // Slot 3 has no files: "NOT FOUND".
    for (int32_t frame = 0; frame < 6; frame++) {
        t->Update();
        const int32_t slot = frame / 2;
        EXPECT_EQ(t->m_aSlotStatus[slot], wantStatus[slot][frame]) << "frame " << frame;
    }
    // With no slot, special genre or pack left, one call switches the phase and finishes.
    t->Update();
    EXPECT_EQ(t->m_iPackPhase, 1);
    EXPECT_EQ(t->m_iDone, 1);
    t->Draw();
    ASSERT_GE(g_printed.size(), 3u);
    EXPECT_EQ(g_printed[0], "40,20 QUIZ DATA CHECK");
    EXPECT_EQ(g_printed[1], "40,70      One \x1e"
                            "7| \x1e"
                            "4OK");
    EXPECT_EQ(g_printed[2], "40,96      Two \x1e"
                            "7| \x1e"
                            "4OK");
    EXPECT_EQ(g_printed.size(), 3u) << "the unnamed slot is checked, not listed";
    int32_t frames = 0;
    while (!t->IsKilled() && frames < 400) {
        t->Update();
        frames++;
    }
    // 180 updates bring the timer to 180, which is not yet above the limit; the next one kills the
    // task.
    EXPECT_EQ(frames, 181);
    // The killed task still exists, and only its destructor clears the global.
    EXPECT_EQ(QuizDataCheck_Kill(), 0);
    delete t;
    EXPECT_EQ(QuizDataCheck_Kill(), 1);
    EXPECT_EQ(*m_requests, 0) << "not the LIVE cabinet";
}

TEST_F(QuizCheck, ImmediatePassLoadsTheSlots)
{
    ASSERT_EQ(m_env.Mgr()->LoadPackList(1), 1);
    EXPECT_EQ(QuizDataCheck_Run(), 1);
    EXPECT_EQ(m_env.Mgr()->m_PackList.slots[0].active, 1);
    EXPECT_EQ(m_env.Mgr()->m_PackList.slots[1].count, 3);
}

} // namespace
