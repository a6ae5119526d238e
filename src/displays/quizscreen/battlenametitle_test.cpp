// battlenametitle_test.cpp -- the special battles' title frame by frame from files in the shipped
// "quizname" folder: kinds 0 and 1 speak once at 10 and end at 200, kind 2 is silent and ends at
// 140, a missing file ends it at once, a kind outside the table, deleted while its files are read
#include "displays/quizscreen/battlenametitle.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "testing/quizscreenkit.h"

namespace {

class BattleName : public ::testing::Test {
protected:
    BattleName()
    {
        // The program runs two folders below the shipped data: "../../data/quizname".
        std::filesystem::create_directories(m_dir / "run/bin");
        std::filesystem::create_directories(m_dir / "data/quizname");
        for (int32_t i = 0; i < 4; i++) {
            const wzdev::QuizScenePair p = wzdev::QuizSceneData({i == 3 ? 10 : 100}, -1.0f);
            const std::string base = m_dir.Path() + "/data/quizname/" + BattleNameTitle_Name(i);
            wztest::WriteFile(base + ".vbd", std::string(p.vbd.begin(), p.vbd.end()));
            wztest::WriteFile(base + ".vbr", std::string(p.vbr.begin(), p.vbr.end()));
        }
        m_oldCwd = std::filesystem::current_path().string();
        EXPECT_EQ(chdir((m_dir.Path() + "/run/bin").c_str()), 0);
    }
    ~BattleName() override
    {
        if (chdir(m_oldCwd.c_str()) != 0) {
            ADD_FAILURE() << "cannot return to " << m_oldCwd;
        }
    }
    // Frames until the title is done (at most limit).
    int Run(CBattleNameTitle* t, int limit = 400)
    {
        int n = 0;
        while (!t->m_iDone && n < limit) {
            env.Step();
            t->Update();
            t->Draw();
            n++;
        }
        return n;
    }
    wztest::TempDir m_dir;
    std::string m_oldCwd;
    wztest::ScreenEnv env;
    wztest::QuizScreen quiz{env};
};

TEST_F(BattleName, TheSpokenKindsEndAtTwoHundredAndTheSilentOneAtOneForty)
{
    const struct {
        int32_t kind;
        int frames;
        const char* voice;
    } cases[] = {{0, 200, "system_mirk/700000005.adx"}, {1, 200, "system_mirk/700000006.adx"}, {2, 140, nullptr}};
    for (const auto& c : cases) {
        env.Sounds().Clear();
        CBattleNameTitle t(c.kind);
        EXPECT_EQ(Run(&t), c.frames) << c.kind;
        EXPECT_EQ(t.m_iReady, 1) << c.kind;
        EXPECT_EQ(t.m_iState, BATTLENAME_FINISHED);
        int voices = 0;
        for (const SoundPlayCall& s : env.Sounds().Calls()) {
            voices += s.path.rfind("system_mirk/", 0) == 0;
            if (c.voice != nullptr) {
                EXPECT_EQ(s.path, c.voice);
            }
        }
        EXPECT_EQ(voices, c.voice != nullptr ? 1 : 0) << c.kind;
    }
}

TEST_F(BattleName, AMissingFileEndsTheTitleAndABadKindShowsTheFirst)
{
    std::filesystem::remove(m_dir / "data/quizname/QuizName_b00_Camera_Battle.vbr");
    CBattleNameTitle t(1);
    EXPECT_LT(Run(&t), 10);
    EXPECT_EQ(t.m_iReady, 0) << "nothing shown";
    wztest::StderrCapture log;
    CBattleNameTitle bad(7);
    EXPECT_EQ(bad.m_iKind, 0);
    EXPECT_TRUE(log.Contains("battle kind 7"));
}

TEST_F(BattleName, DeletedWhileItsFilesAreRead)
{
    auto* t = new CBattleNameTitle(0);
    EXPECT_NE(t->m_pTitleModelFile, nullptr);
    delete t; // the pending handles go with it (the sanitizer build checks for leaks)
    env.Step(2);
}

} // namespace
