// amanojaku_test.cpp -- the avoid-the-same-answer board's screen frame by frame: the answer cards'
// texts before and after they turn, "TIME OVER", the colour frames, the own pick on the buttons and
// the no-duplicate marks
#include "quiz/rules/amanojaku.h"

#include <gtest/gtest.h>

#include <string>

#include "quiz/submgr/internal/submgr_testing.h"

namespace {

using subtest::SubEnv;

constexpr char kAnims[] = "quiz_four_amanojaku/PXA/Wzv2_Quiz_Amanojaku_";

// Runs the board on made-up banks in the tutorial, whose six texts are fixed, so the tests can
// name the printed answers.
class AmanojakuScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        wzbank::Drive d;
        std::vector<std::string> anims;
        for (const char* n :
             {"Base", "Pos_Button", "Button", "Text", "Wait", "Pos", "CardOpen", "AnswerCard", "Kaburinashi"}) {
            anims.push_back(std::string(kAnims) + n);
        }
        subtest::AddGroup(&d, "quiz_four_amanojaku", "quiz_four_amanojaku/PXC/Wzv2_Quiz_Amanojaku", anims);
        subtest::AddRowGroup(&d, 71);
        // The banks must be in place before the board is created, because its constructor builds
        // the sprites from them.
        env.UseBanks(d);
        env.SetGame(6, 0, 0);
        m_board = new CAmanojakuSystem(env.Env().Controller());
        m_board->SetQuestion(nullptr, 1, 1); // the tutorial's six prefectures
    }
    // The board is a task under the controller, so it is ended through Kill and not deleted here.
    void TearDown() override { m_board->Kill(); }
    // The texts printed in the next frame.
    std::vector<std::string> FrameTexts()
    {
        // Clearing first leaves just the prints of the one frame that follows.
        env.Env().Texts().Clear();
        env.Step();
        std::vector<std::string> out;
        for (const FontPrintCall& c : env.Env().Texts().Prints()) {
            out.push_back(c.text);
        }
        return out;
    }
    // Counts repeats, so an answer shown on two cards gives 2.
    static int Count(const std::vector<std::string>& texts, const std::string& t)
    {
        return int(std::count(texts.begin(), texts.end(), t));
    }
    SubEnv env;
    CAmanojakuSystem* m_board = nullptr;
};

TEST_F(AmanojakuScreen, OnlyTheFirstCardShowsItsAnswerUntilTheCardsTurnAndNoAnswerIsTimeOver)
{
    const int32_t picks[4] = {0, 2, 2, CAmanojakuSystem::NO_ANSWER}; // 栃木, 埼玉 twice, none
    for (int32_t m = 0; m < 4; m++) {
        m_board->SetSelectID(m, picks[m]);
    }
    m_board->Judge();
    m_board->ShowCards();
    EXPECT_EQ(m_board->m_AnswerCard[0].GetClip(), 0);
    // The x of element 6 shows which colour frame the card was set to.
    EXPECT_EQ(m_board->m_AnswerCard[0].GetElementValues(6)->x, 2.0f) << "colour class 0: frame 2";
    EXPECT_EQ(m_board->m_AnswerCard[3].GetElementValues(6)->x, 4.0f) << "the others neutral until turned";
    // Several frames are checked, so a text that appears late, before the turn, is caught too.
    for (int frame = 0; frame < 4; frame++) {
        const std::vector<std::string> texts = FrameTexts();
        EXPECT_EQ(Count(texts, "栃木"), 1) << frame;
        EXPECT_EQ(Count(texts, "埼玉"), 0) << frame;
        EXPECT_EQ(Count(texts, "TIME OVER"), 0) << frame;
    }
    m_board->OpenAnnounce();
    m_board->TurnCards();
    EXPECT_EQ(m_board->m_AnswerCard[1].GetClip(), 5);
    // Classes by position: 0, 1, 1, 4 -> frames 2, 0, 0, 4.
    const float frames[4] = {2, 0, 0, 4};
    // Starts at 1, because card 0 showed its colour before the turn and was checked above.
    for (int32_t i = 1; i < 4; i++) {
        EXPECT_EQ(m_board->m_AnswerCard[i].GetElementValues(6)->x, frames[i]) << i;
    }
    const std::vector<std::string> texts = FrameTexts();
    EXPECT_EQ(Count(texts, "栃木"), 1);
    // Members 1 and 2 both picked place 2, so its text is on two cards; member 3's missing answer
    // prints TIME OVER once.
    EXPECT_EQ(Count(texts, "埼玉"), 2);
    EXPECT_EQ(Count(texts, "TIME OVER"), 1);
}

TEST_F(AmanojakuScreen, TheOwnPickLightsItsButtonAndGreysTheOthersAndTheUniqueAnswerGetsItsMark)
{
    m_board->ShowButtons();
    EXPECT_EQ(m_board->m_bInputEnable, 1);
    for (int32_t m = 1; m < 4; m++) {
        m_board->SetSelectID(m, m); // 山形, 埼玉, 石川: the others have all picked
    }
    // The own pick comes last, when the other three are already stored, and it lands on member 3's
    // place to make a shared answer.
    m_board->SetSelectID(0, 3);
    EXPECT_EQ(m_board->m_bInputEnable, 0);
    for (int32_t k = 0; k < m_board->m_iSlotNum; k++) {
        EXPECT_EQ(m_board->m_Button[k].GetClip(), k == 3 ? 3 : 5) << "the own entry still counts as undecided " << k;
    }
    m_board->Judge();
    m_board->ShowNoDup();
    // The picks are 3, 1, 2, 3, so only the middle two stand alone. The marks ignore correctness:
    // place 1 is wrong and place 2 correct.
    const bool marked[4] = {false, true, true, false}; // members 0 and 3 share 石川
    for (int32_t i = 0; i < 4; i++) {
        EXPECT_EQ(m_board->m_NoDup[i].IsVisible() != 0, marked[i]) << i;
    }
    // Seats 0 and 3 send one request each; the seats with a mark send none.
    EXPECT_EQ(subtest::Requests().size(), 2u) << "the shared answers' seats react";
}

TEST_F(AmanojakuScreen, TheOwnTimeOutClosesTheInputAndLeavesTheButtons)
{
    m_board->ShowButtons();
    // Remembers the clips after opening, since a time-out, unlike a pick, must leave every button
    // as it was.
    int32_t clips[6];
    for (int32_t k = 0; k < 6; k++) {
        clips[k] = m_board->m_Button[k].GetClip();
    }
    // The count so far is the index of the first new sound, so earlier sounds don't disturb the
    // checks.
    const size_t sounds = subtest::Played(env.Env()).size();
    m_board->TimeUp();
    EXPECT_EQ(m_board->GetSelectID(0), CAmanojakuSystem::NO_ANSWER);
    EXPECT_EQ(m_board->m_bInputEnable, 0);
    for (int32_t k = 0; k < 6; k++) {
        EXPECT_EQ(m_board->m_Button[k].GetClip(), clips[k]) << k;
    }
    const std::vector<std::string> played = subtest::Played(env.Env());
    // An ASSERT, because the next lines index the list up to sounds + 1 and would read past its
    // end if one were absent.
    ASSERT_EQ(played.size(), sounds + 2) << "the time-out and the disappointed sound, no decision sound";
    EXPECT_EQ(played[sounds], "se/timeout.adx");
    EXPECT_EQ(played[sounds + 1], "se/11_Zannen.adx");
}

} // namespace
