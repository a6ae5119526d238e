// stagingflow_test.cpp -- the one-against-one match manager's staging through the game's table
// into the real request queue and quiz screen: the versus start of a store fight opens the genre
// balls (made, reset and opened, then advanced) and the question window, in the order pushed
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "displays/quizscreen/genreball.h"
#include "flow/scrdispqueue.h"
#include "game/gamemgr_testing.h"
#include "testing/quizscreenkit.h"

namespace {

using Req = std::tuple<int32_t, int32_t>; // slot, action

TEST(StagingFlow, TheStoreFightsVersusStartOpensTheBallsAndTheWindowInOrder)
{
    wztest::ScreenEnv env;
    wztest::QuizGame game; // a store fight (SHOP2P)
    wztest::QuizScreen quiz{env};
    {
        gametest::ScopedGameMgr mgr(0, env.Controller());
        wztest::ScrDspRecorder rec;
        mgr->m_VsIndex = 0; // the first VS of the store fight
        mgr->EnterVsInit();
        int n = 0;
        do {
            env.Step();
            n++;
        } while (!ScrDispQueue_IsIdle(mgr->m_ScrDispQueue) && n < 400);
        EXPECT_LT(n, 400);
        // The pushes in their order, among what the manager and the displays ask directly.
        const std::vector<Req> want = {{4, 1}, {5, 1}, {78, 1}, {80, 1}};
        size_t k = 0;
        for (const ScrDspRequestCall& c : rec.Calls()) {
            if (k < want.size() && Req(c.slot, c.action) == want[k]) {
                k++;
            }
        }
        EXPECT_EQ(k, want.size());
        CGenreBallDsp* balls = ScrDspMgr_GetGenreBallDsp();
        ASSERT_NE(balls, nullptr);
        EXPECT_EQ(balls->m_iPosSet, 1) << "reset to their slots";
        EXPECT_EQ(balls->m_iState, GENREBALL_SETTLED) << "opened, then advanced";
        EXPECT_NE(ScrDspMgr_GetQuizWindow(), nullptr);
    }
}

} // namespace
