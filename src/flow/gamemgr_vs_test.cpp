// gamemgr_vs_test.cpp -- whole one-against-one VSes over the quiz manager, a quiz file and a
// parameter file written by tools/quizpack and a scripted quiz mode: a 20-quiz VS against a CPU
// from START to VSEND
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flow/vsmatch_testing.h"
#include "game/partysession_testing.h"
#include "testing/testing.h"

namespace {

using vstest::VsRig;

std::vector<std::string> Names(const std::vector<int32_t>& modes)
{
    std::vector<std::string> out;
    for (int32_t m : modes) {
        out.emplace_back(GameMgr::ModeName(m));
    }
    return out;
}

TEST(VsAgainstACpu, TwentyQuizzesFromStartToVsEnd)
{
    wztest::ScopedManualClock clock{int64_t(1236182523) * 1000000};
    wztest::StderrCapture err;
    VsRig rig({/*kind*/ 0, /*quizzes*/ 20, /*picks*/ 2, /*vs*/ 1});
    ptssntest::ScopedSession party{0x55, 0, 0x1, 4}; // seeds n + 1
    rig.Seat({/*own*/ 0, /*rival*/ 1, /*cpu*/ true, /*master*/ true, /*genres*/ 3, 6});
    rig.Start();
    int32_t frames = 0;
    while (!rig.Ended() && frames < 20000) {
        clock.Advance(16667);
        party.Frame();
        rig.Frame();
        ++frames;
    }
    ASSERT_TRUE(rig.Ended()) << "stuck in " << GameMgr::ModeName(rig.M().m_Mode) << " step " << rig.M().m_Step;
    EXPECT_EQ(party.DownReason(), -1);

    std::vector<std::string> modes = {"START",   "WIPE",        "TUTORIAL", "TUTORIALEND",
                                      "VSINTRO", "VSINTROMAIN", "VSINIT",   "VSSTART"};
    for (int32_t q = 0; q < 20; ++q) {
        modes.insert(modes.end(), {"QUIZSTART", "VSQUIZ2", "QUIZEND"});
    }
    modes.insert(modes.end(), {"VSTIMEOVER", "VSRESULT", "VSEND"});
    EXPECT_EQ(Names(rig.Modes()), modes);
    EXPECT_EQ(rig.StartSeed(), 3u) << "LEAGUE: member (1 + 1) mod 4's seed";

    // The picks alternate from the own side (the master on a full tie), then the neutral fill
    // drawn from seed 3: state x 0x5851F42D4C957F2D + 1, bits 32-62 mod n, the first of 8, the
    // others (r + (r >= prev)) mod 8 of 7 (recomputed in python).
    const int32_t genres[20] = {3, 6, 3, 6, 7, 5, 3, 6, 2, 3, 2, 6, 4, 7, 1, 0, 5, 7, 6, 0};
    const auto& quizzes = rig.Quizzes();
    ASSERT_EQ(quizzes.size(), 20u);
    std::vector<int32_t> ids;
    for (int32_t i = 0; i < 20; ++i) {
        const VsRig::Quiz& q = quizzes[size_t(i)];
        SCOPED_TRACE("quiz " + std::to_string(i));
        EXPECT_EQ(q.no, i);
        EXPECT_EQ(q.genre, genres[i]);
        EXPECT_EQ(q.id / 1000000, 1);
        EXPECT_EQ(vstest::FormatOf(q.id % 1000000), 4) << "kind 0 draws answer format 4";
        EXPECT_EQ(q.last, i == 19 ? 1 : 0);
        EXPECT_EQ(q.bonus, i == 19 ? 2 : 0) << "the last quiz x2.0";
        ids.push_back(q.id);
    }
    const vstest::ScriptResult expected = vstest::Expected(ids, 0, 2);
    const int32_t mine = expected.score[0], rival = expected.score[1];
    const int32_t ownRight = expected.right[0], rivalRight = expected.right[1];
    EXPECT_EQ(GameMgr_GetMyScore(), mine);
    EXPECT_EQ(GameMgr_GetRivalScore(), rival);

    // The result: the own record's CPU VS of kind 0; the CPU's record untouched. Every quiz's
    // outcome in both players' two-player statistics.
    const int32_t outcome = mine > rival ? 1 : mine < rival ? 0 : 2;
    EXPECT_EQ(rig.M().m_ScoreAdd.m_VsOutcome, outcome);
    const CQuizPlayData& own = rig.Context().Me().m_ServData.m_Quiz[0];
    EXPECT_EQ(own.CpuPlayNum.Value, 1);
    EXPECT_EQ(own.CpuWinNum.Value, outcome == 1 ? 1 : 0);
    EXPECT_EQ(own.CpuLoseNum.Value, outcome == 0 ? 1 : 0);
    EXPECT_EQ(own.HumanPlayNum.Value, 0);
    const CQuizPlayData& cpu = rig.Context().Seat(1).m_ServData.m_Quiz[0];
    EXPECT_EQ(cpu.CpuPlayNum.Value + cpu.HumanPlayNum.Value, 0);
    const VSKindPlayData& ownStats = rig.Context().Me().m_aTwoPlayerStats.Rec[0];
    const VSKindPlayData& cpuStats = rig.Context().Seat(1).m_aTwoPlayerStats.Rec[0];
    EXPECT_EQ(ownStats.Answer.Number, 20u);
    EXPECT_EQ(ownStats.Answer.Right, uint32_t(ownRight));
    EXPECT_EQ(cpuStats.Answer.Number, 20u);
    EXPECT_EQ(cpuStats.Answer.Right, uint32_t(rivalRight));
}

} // namespace
