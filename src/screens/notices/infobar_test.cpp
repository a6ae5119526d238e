// infobar_test.cpp -- the information bar: which messages of infobar35.ini apply and of which type,
// the text printed as it stands, still outside the training sequences, scrolling in them
#include "screens/notices/infobar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/cgame.h"
#include "host/sysroot.h"
#include "testing/screenkit.h"
#include "testing/testing.h"
#include "tools/devdata/noticesdata.h"

namespace {

constexpr char kFile[] = "/home/disk1//share/info//infobar35.ini";

// A message section: number, type, user_00, switch_01 (training), switch_02 (elsewhere), text.
std::string Message(int n, int type, int guest, int training, int other, const std::string& text)
{
    char s[8];
    snprintf(s, sizeof s, "%02d", n);
    return std::string("[") + s + "]\nstart=20261201\nend=20261231\ntype=" + std::to_string(type) +
           "\nuser_00=" + std::to_string(guest) + "\nuser_01=1\nuser_02=1\nswitch_01=" + std::to_string(training) +
           "\nswitch_02=" + std::to_string(other) + "\ntext=" + text + "\n";
}

class Infobar : public ::testing::Test {
protected:
    Infobar()
    {
        wzbank::Drive drive;
        wzdev::AddNoticeBanks(&drive);
        env.UseBanks(drive);
        SysRoot_MakeDirs("/home/disk1/share/info/");
    }
    void File(const std::string& messages)
    {
        wztest::WriteFile(env.Root().Host(kFile), "[Const]\nversion=3\n" + messages);
    }
    // Frames until the bank is in and the layout built.
    void Ready(CInfobar& bar)
    {
        for (int i = 0; i < 30 && bar.m_iLayoutBuilt == 0; ++i) {
            env.Step();
            bar.Update();
        }
        ASSERT_EQ(bar.m_iLayoutBuilt, 1);
    }
    // The texts the bar printed in one frame.
    std::vector<FontPrintCall> Frame(CInfobar& bar)
    {
        env.Texts().Clear();
        bar.Update();
        bar.Draw(61);
        env.Step();
        return env.Texts().Prints();
    }
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
};

struct ChoiceCase {
    const char* name;
    std::string messages;
    std::vector<std::string> allowed; // the texts the bar may show; none: nothing
};

class InfobarChoice : public Infobar, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(InfobarChoice, OneTypeOfTheApplyingMessagesIsShown)
{
    const ChoiceCase& c = GetParam();
    File(c.messages);
    for (int run = 0; run < 6; ++run) { // the type and the first message are drawn at random
        CInfobar bar;
        EXPECT_EQ(bar.m_iCount > 0, !c.allowed.empty());
        for (int i = 0; i < bar.m_iCount; ++i) {
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), bar.m_aText[i]), c.allowed.end()) << bar.m_aText[i];
            EXPECT_EQ(bar.m_aType[i], bar.m_aType[0]) << "one type only";
        }
        Ready(bar);
        bar.SetCommand(INFOBAR_START);
        const std::vector<FontPrintCall> prints = Frame(bar);
        if (c.allowed.empty()) {
            EXPECT_TRUE(prints.empty());
            EXPECT_EQ(bar.m_iRunning, 0);
        } else {
            ASSERT_EQ(prints.size(), 1u);
            EXPECT_NE(std::find(c.allowed.begin(), c.allowed.end(), prints[0].text), c.allowed.end());
            EXPECT_EQ(prints[0].maxColumns, 61);
            EXPECT_EQ(prints[0].priority, 1998);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Messages, InfobarChoice,
    ::testing::Values(
        ChoiceCase{"typeZeroOrOne", Message(0, 0, 1, 1, 1, "ZERO") + Message(1, 1, 1, 1, 1, "ONE"), {"ZERO", "ONE"}},
        ChoiceCase{"onlyTypeOne", Message(3, 1, 1, 1, 1, "ONE") + Message(4, 2, 1, 1, 1, "TWO"), {"ONE"}},
        ChoiceCase{"onlyTypeTwo", Message(0, 2, 1, 1, 1, "TWO"), {}},
        ChoiceCase{"trainingOnly", Message(0, 0, 1, 1, 0, "TRAIN"), {}},
        ChoiceCase{"notForGuests", Message(0, 0, 0, 1, 1, "CARD"), {}},
        ChoiceCase{"aPercentSignStays", Message(15, 0, 1, 1, 1, "100% %s"), {"100% %s"}}),
    [](const ::testing::TestParamInfo<ChoiceCase>& i) { return std::string(i.param.name); });

TEST_F(Infobar, OutsideTrainingTheMessageStaysWhereTheBarPutsIt)
{
    File(Message(0, 0, 1, 0, 1, "STILL"));
    CInfobar bar;
    EXPECT_EQ(bar.m_fPos[1], 42.0f);
    Ready(bar);
    bar.SetCommand(INFOBAR_START);
    std::vector<FontPrintCall> prints = Frame(bar);
    for (int i = 0; i < 600; ++i) {
        prints = Frame(bar);
    }
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].x, int(512.0f + wzdev::kInfobarTextX));
    EXPECT_EQ(prints[0].text, "STILL");
    EXPECT_EQ(bar.m_Phase.Phase(), 2);
    EXPECT_EQ(bar.m_fScroll, 512.0f);
    bar.SetCommand(INFOBAR_STOP);
    Frame(bar);
    EXPECT_EQ(bar.m_iRunning, 0);
}

TEST_F(Infobar, InTrainingATenByteTextScrollsPastMinus398ThenTheNextStarts)
{
    File(Message(0, 0, 1, 1, 0, "0123456789") + Message(1, 0, 1, 1, 0, "NEXT"));
    wztest::GameState training;
    training.sequence = 20;
    env.UseGame(training);
    CInfobar bar;
    ASSERT_EQ(bar.m_iCount, 2);
    EXPECT_EQ(bar.m_fPos[1], 105.0f);
    bar.m_iCurrent = 1; // the start moves on to the first
    Ready(bar);
    bar.SetCommand(INFOBAR_START);
    // The game prints lines of its own: the bar's is the one of its text.
    std::vector<FontPrintCall> prints = Frame(bar);
    const auto mine =
        std::find_if(prints.begin(), prints.end(), [](const FontPrintCall& p) { return p.text == "0123456789"; });
    ASSERT_NE(mine, prints.end());
    EXPECT_EQ(mine->maxColumns, 121);
    EXPECT_EQ(mine->x, 512 + 512) << "the position and the scroll offset";
    int frames = 0;
    while (bar.m_Phase.Phase() != 3 && frames < 2000) {
        Frame(bar);
        ++frames;
    }
    EXPECT_LT(bar.m_fScroll, -398.0f);
    EXPECT_GE(bar.m_fScroll, -399.0f);
    EXPECT_GE(frames, 911) << "a pixel a frame from 512 to below -398";
    EXPECT_LE(frames, 916) << "after the phases of a frame or two";
    for (int i = 0; i < 3 && bar.m_Phase.Phase() == 3; ++i) {
        Frame(bar);
    }
    EXPECT_EQ(bar.m_Phase.Phase(), 1);
    EXPECT_EQ(bar.m_fScroll, 512.0f);
    EXPECT_EQ(bar.m_aText[bar.m_iCurrent], std::string("NEXT"));
}

TEST_F(Infobar, InTrainingEachPhaseOfAFrameGoesOnAtItsSecondFrameAndTheTextScrollsOutIn911)
{
    File(Message(0, 0, 1, 1, 0, "0123456789") + Message(1, 0, 1, 1, 0, "NEXT"));
    wztest::GameState training;
    training.sequence = 20;
    env.UseGame(training);
    CInfobar bar;
    Ready(bar);
    wztest::PhaseRecorder phases;
    bar.SetCommand(INFOBAR_START);
    std::string shown;
    for (int i = 0; i < 2000 && shown.empty(); ++i) {
        for (const FontPrintCall& p : Frame(bar)) {
            if (p.text == "NEXT" || (p.text == "0123456789" && bar.m_iCurrent == 1)) {
                shown = p.text;
            }
        }
    }
    // Opening and shown a frame each after their first; a pixel a frame from 512 to below -398 takes
    // 911 frames; the next message is printed once its frame scrolled out has passed.
    const wztest::PhaseCourse want = {{"open", 2}, {"show", 2}, {"scroll", 911}, {"scrolled out", 2}};
    EXPECT_EQ(wztest::PhaseTrace(phases, "CInfobar"), want);
    EXPECT_FALSE(shown.empty());
}

} // namespace
