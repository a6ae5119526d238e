// kaitouchange_test.cpp -- the answer-format announcement frame by frame: kind 1 with the voice
// (technical caption, then the format caption at pattern 1), kind 2 without (both cues in one
// frame, the format caption alone), kind 3's caption and panel side by side, a second create and
// an unknown kind ignored, finished only once the sweep has deleted the task
#include "displays/quizscreen/kaitouchange.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "resource/databank.h"
#include "testing/quizscreenkit.h"

namespace {

class Announcement : public ::testing::Test {
protected:
    // The frame in which each sound of the path played (frames counted from the create).
    std::vector<int> FramesOf(const std::string& path) const
    {
        std::vector<int> out;
        for (const auto& [frame, p] : m_played) {
            if (p == path) {
                out.push_back(frame);
            }
        }
        return out;
    }
    // Steps until the announcement is finished; the frames stepped. The shown captions are kept.
    int Run(int limit = 2000)
    {
        int n = 0;
        while (!KaitouChange_IsFinished() && n < limit) {
            env.Sounds().Clear();
            env.Step();
            n++;
            for (const SoundPlayCall& c : env.Sounds().Calls()) {
                m_played.emplace_back(n, c.path);
            }
            if (CKaitouChange* k = KaitouChange_Get()) {
                (void)k;
            }
        }
        return n;
    }
    // Frames until the bank is in and the caption set up.
    void WaitForBank(const CKaitouChangePart& part)
    {
        for (int i = 0; i < 30 && !part.m_iStarted; i++) {
            env.Step();
        }
    }
    std::vector<std::pair<int, std::string>> m_played;
    wztest::ScreenEnv env;
    wztest::QuizScreen quiz{env};
};

TEST_F(Announcement, KindOneWithTheVoiceThenTheFormatCaption)
{
    KaitouChange_Create(env.Controller(), 1, 1);
    auto* k = static_cast<CKaitouChangeSingle*>(KaitouChange_Get());
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(quiz.Plays("system_mirk/700000159.adx"), 1) << "the voice at creation";
    WaitForBank(k->m_tech);
    EXPECT_EQ(k->m_tech.m_iStarted, 1);
    EXPECT_EQ(k->m_pattern.m_iStarted, 0);
    EXPECT_EQ(quiz.Plays("se/r_kaito.adx"), 1);
    // Entry (20 frames) + 60 held + exit (20): then the format caption.
    int n = 1;
    while (k->m_pattern.m_iStarted == 0 && n < 400) {
        env.Step();
        n++;
    }
    EXPECT_NEAR(n, 1 + 20 + 61 + 20, 3);
    EXPECT_EQ(quiz.Plays("se/quiz_hyoji.adx"), 1);
    EXPECT_EQ(k->m_pattern.m_iRun, 1) << "pattern 1";
    EXPECT_EQ(wztest::CellOf(&k->m_pattern.sprite, 1), 1);
    const int rest = Run();
    EXPECT_NEAR(rest, 20 + 121 + 20 + 1, 4) << "entry, 120 held, exit, the sweep";
    EXPECT_EQ(KaitouChange_IsFinished(), 1);
    EXPECT_EQ(DataBankMgr_IsLoaded("kaitou_change"), 0) << "the bank goes with it";
}

TEST_F(Announcement, WithoutTheVoiceBothCuesSoundInOneFrame)
{
    KaitouChange_Create(env.Controller(), 2, 0);
    Run();
    EXPECT_EQ(quiz.Plays("system_mirk/700000159.adx"), 0);
    ASSERT_EQ(FramesOf("se/r_kaito.adx").size(), 1u);
    EXPECT_EQ(FramesOf("se/r_kaito.adx"), FramesOf("se/quiz_hyoji.adx"));
}

TEST_F(Announcement, OnlyTheFormatCaptionLoopsWhileItHolds)
{
    KaitouChange_Create(env.Controller(), 3, 1);
    auto* k = static_cast<CKaitouChangeAnaume*>(KaitouChange_Get());
    ASSERT_NE(k, nullptr);
    struct Part {
        const char* name;
        CKaitouChangePart* part;
        int32_t loop; // while in the hold clip (entry and exit never loop)
        bool held = false;
    } parts[] = {
        {"technical caption", &k->m_tech, 0}, {"format caption", &k->m_pattern, 1}, {"fill-in panel", &k->m_info, 0}};
    for (int n = 0; n < 2000; n++) {
        env.Step();
        if (KaitouChange_Get() != k || KaitouChange_IsFinished()) {
            break; // gone: its parts with it
        }
        for (Part& p : parts) {
            if (!p.part->m_iStarted || p.part->m_iDone) {
                continue;
            }
            const bool holding = p.part->sprite.GetClip() == 2;
            p.held = p.held || holding;
            EXPECT_EQ(p.part->sprite.GetLoop(), holding ? p.loop : 0)
                << p.name << " in clip " << p.part->sprite.GetClip() << " at frame " << n;
        }
    }
    for (const Part& p : parts) {
        EXPECT_TRUE(p.held) << p.name;
    }
}

TEST_F(Announcement, KindThreeEndsWhenCaptionAndPanelHaveBothExited)
{
    KaitouChange_Create(env.Controller(), 3, 0);
    auto* k = static_cast<CKaitouChangeAnaume*>(KaitouChange_Get());
    ASSERT_NE(k, nullptr);
    WaitForBank(k->m_tech);
    EXPECT_EQ(k->m_pattern.m_iRun, 3);
    EXPECT_EQ(k->m_info.m_iRun, 1);
    EXPECT_EQ(k->m_info.m_iStarted, 1) << "set up at once, shown while it runs";
    EXPECT_EQ(wztest::CellOf(&k->m_pattern.sprite, 1), 3);
    int n = 0;
    while (KaitouChange_Get() != nullptr && n < 1000) {
        EXPECT_FALSE(k->m_pattern.m_iDone && k->m_info.m_iDone) << "running while either has not exited";
        env.Step();
        n++;
    }
    EXPECT_EQ(KaitouChange_IsFinished(), 1);
    // Killed is not finished: the sweep deletes it.
    KaitouChange_Create(env.Controller(), 1, 0);
    KaitouChange_Get()->Kill();
    EXPECT_EQ(KaitouChange_IsFinished(), 0);
    env.Step();
    EXPECT_EQ(KaitouChange_IsFinished(), 1);
}

TEST_F(Announcement, ASecondCreateAndAnUnknownKindAreIgnored)
{
    KaitouChange_Create(env.Controller(), 5, 1);
    EXPECT_EQ(KaitouChange_IsFinished(), 1);
    EXPECT_EQ(quiz.Plays("system_mirk/700000159.adx"), 0);
    KaitouChange_Create(env.Controller(), 1, 0);
    CKaitouChange* first = KaitouChange_Get();
    KaitouChange_Create(env.Controller(), 3, 1);
    EXPECT_EQ(KaitouChange_Get(), first);
    Run();
}

} // namespace
