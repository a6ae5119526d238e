// pairpanels_test.cpp -- the doubles panels: the blank-filling panel's pair messages (echoes and
// input off ignored, picks only of the partner's half, suggestions only of the own), get-off and
// deciding with an empty half; the training panel's own picks, pointing, lock, the partner's
// commands and the CPU partner's MT19937 pick
#include "quiz/panels/pairpanels.h"

#include <gtest/gtest.h>

#include <random>

#include "game/gamemgr_testing.h"
#include "game/partysession.h"
#include "game/partysession_testing.h"
#include "quiz/modes/quizcomm.h"
#include "quiz/panels/panels_testing.h"
#include "quizpackwriter.h"

namespace {

using paneltest::PanelEnv;

// Drives both doubles panels by touch and by a simulated partner, and checks what they send, pick
// and judge. The session normally has the own member as its only human, so messages the panel
// sends loop back and Sent can read them. Partner adds member 1 just long enough to relay one
// message, which the panel reads in the next Step. TouchItem works through m_panel, so a test must
// first store the result of Roulette there.
class PairPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        paneltest::UsePairQuestion(m_env);
        m_env.Rival().m_iPlayerType = 2;
        m_mgr = std::make_unique<gametest::ScopedGameMgr>();
        m_finish = std::make_unique<gametest::ScopedQuizFinish>();
        m_party = std::make_unique<ptssntest::ScopedSession>(5, 0, 0x1);
    }
    void TearDown() override
    {
        m_party.reset();
        m_finish.reset();
        m_mgr.reset();
    }
    // The partner's message as the relay delivers it (sender member, code, item).
    void Partner(int32_t sender, int32_t code, int32_t item)
    {
        // Member 1 must count as present for its message to be relayed; the mask goes back to the
        // own member afterwards so that own messages loop again.
        m_party->SetHumans(0x3);
        // The first word packs code, sender and sequence byte from the lowest byte up: code 1 from
        // sender 1 gives 0x0101 in the low 16 bits.
        const int32_t w[3] = {int32_t(uint32_t(code) | uint32_t(sender) << 8 | uint32_t(QUIZCOMM_NO_SEQUENCE) << 16),
                              item, 0};
        m_party->Relay(sender, REFLECT_ETC_SEQUENCE, w, 3);
        m_party->Dispatch();
        m_party->SetHumans(0x1);
    }
    void Step(int32_t n = 1)
    {
        for (int32_t i = 0; i < n; i++) {
            // The panel runs before the dispatch, so a message it sends in this frame is delivered
            // afterwards and can be read before its next update.
            m_env.Step();
            m_party->Dispatch();
        }
    }
    // What the own cabinet sent, read back through the session (the own member alone: looped).
    std::vector<std::pair<int32_t, int32_t>> Sent()
    {
        std::vector<std::pair<int32_t, int32_t>> out;
        m_party->Dispatch();
        QuizComm m(1, 0);
        // Reading empties the queue that the panel itself reads from. Call this before the next
        // Step, or the panel takes its own echo and drops it; a call with the result unused just
        // clears the queue.
        while (m.Receive()) {
            out.push_back({m.m_Code, m.m_ValueA});
        }
        return out;
    }
    CAnswerPanelBombRoulette* Roulette()
    {
        auto* p = new CAnswerPanelBombRoulette(m_env.Mode());
        p->LoadQuestion(1000000, 21); // own member 0: half 0, items 0-2
        p->Command(ANSCMD_OPEN, 0, 0);
        p->Command(ANSCMD_INPUT_ON, 0, 0);
        return p;
    }
    void TouchItem(int32_t item)
    {
        float x, y;
        m_panel->m_Roulette.GetItemCursorPos(item, &x, &y);
        // The cursor position is where a hint is placed; the touch goes 12 pixels lower to hit the
        // item.
        m_env.Touch(x, y + 12.0f);
    }
    PanelEnv m_env;
    std::unique_ptr<gametest::ScopedGameMgr> m_mgr;
    std::unique_ptr<gametest::ScopedQuizFinish> m_finish;
    std::unique_ptr<ptssntest::ScopedSession> m_party;
    CAnswerPanelBombRoulette* m_panel = nullptr;
};

TEST_F(PairPanelTest, PartnerMessagesCountOnlyFromThePartnerWhileInputRunsAndForItsOwnHalf)
{
    m_panel = Roulette();
    auto& board = m_panel->m_Roulette;
    // Each refused case breaks one rule only. Item 4 would be a valid partner pick, so the first
    // case can fail only by its sender and the second only by the input being off.
    const struct {
        const char* what;
        int32_t sender, code, item;
        bool inputOn, picked;
    } cases[] = {
        {"an echo of the own member", 0, PAIRMSG_PICK, 4, true, false},
        {"while the input is off", 1, PAIRMSG_PICK, 4, false, false},
        {"an item of the receiver's half", 1, PAIRMSG_PICK, 1, true, false},
        {"an item outside 0-5", 1, PAIRMSG_PICK, 9, true, false},
        {"the partner's pick", 1, PAIRMSG_PICK, 4, true, true},
    };
    for (const auto& c : cases) {
        // Clears the board so that a pick from one case cannot pass for the result of the next.
        board.ResetPicks();
        m_panel->m_bInputActive = c.inputOn ? 1 : 0;
        Partner(c.sender, c.code, c.item);
        Step();
        EXPECT_EQ(board.IsHalfDecided(0) != 0, c.picked) << c.what;
        EXPECT_EQ(board.IsHalfDecided(1), 0) << c.what;
    }
    // Item 3 is the first one past the own half 0-2; the other numbers lie outside the board.
    for (int32_t item : {-1, 3, 6, 100}) {
        Partner(1, PAIRMSG_SUGGEST, item);
        Step();
        EXPECT_EQ(m_panel->m_PartnerHint.IsVisible(), 0) << "a suggestion outside the own half: " << item;
    }
    Partner(1, PAIRMSG_SUGGEST, 2);
    Step();
    EXPECT_EQ(m_panel->m_PartnerHint.IsVisible(), 1);
}

TEST_F(PairPanelTest, TheOwnPickIsSentAndTheAnswerDecidedOnceThePartnerGotOff)
{
    m_panel = Roulette();
    // Drops whatever opening the panel may have queued, so the next read shows only this test's
    // messages.
    Sent();
    TouchItem(4); // the partner's half: a suggestion, no pick
    Step();
    EXPECT_EQ(Sent(), (std::vector<std::pair<int32_t, int32_t>>{{PAIRMSG_SUGGEST, 4}}));
    // The finger still rests on item 4, which m_iPointed already holds, so no second suggestion
    // goes out.
    Step();
    EXPECT_TRUE(Sent().empty()) << "once while held";
    m_env.Untouch();
    Step();
    EXPECT_EQ(m_panel->m_bPicked, 0);
    TouchItem(1);
    Step();
    EXPECT_EQ(Sent(), (std::vector<std::pair<int32_t, int32_t>>{{PAIRMSG_PICK, 1}}));
    m_env.Untouch();
    Step();
    EXPECT_EQ(m_panel->m_bPicked, 1);
    EXPECT_EQ(m_panel->m_bDecided, 0) << "the partner's half is open";
    Partner(1, PAIRMSG_GETOFF, 0);
    Step(2);
    EXPECT_EQ(m_panel->m_bDecided, 1);
    // The partner's half adds no bit, so the mask is item 1 alone, 16.
    EXPECT_EQ(m_panel->GetSelect(), PairBoard_Bit(1));
    EXPECT_EQ(m_panel->Judge(), JUDGE_NONE) << "the partner's blank stays empty";
}

// The scripted player (a cabinet's development build) picks the right item of its own half as a
// touch would and sends it: the answer waits for the partner's half, and with the partner's right
// pick it is right.
TEST_F(PairPanelTest, TheScriptedPlayerPicksItsHalfsRightItemAndWaitsForThePartner)
{
    m_panel = Roulette();
    const auto& board = m_panel->m_Roulette;
    int32_t ownRight = -1, partnerRight = -1;
    for (int32_t i = 0; i < PAIRBOARD_ITEMS; ++i) {
        if (board.IsPresent(i) && board.m_aCorrect[i]) {
            (i < 3 ? ownRight : partnerRight) = i;
        }
    }
    // Stops the test here, as -1 is no item to build the expected mask from.
    ASSERT_GE(ownRight, 0) << "the fixture's question has a right item in each half";
    ASSERT_GE(partnerRight, 3);
    Sent();
    // The script is set for a single frame and then removed, so the later steps and other tests
    // run without it.
    AnswerPanel_SetScript([](const void*, AnswerPanelScriptPick*) { return true; });
    Step();
    AnswerPanel_SetScript(nullptr);
    EXPECT_EQ(Sent(), (std::vector<std::pair<int32_t, int32_t>>{{PAIRMSG_PICK, ownRight}}));
    EXPECT_EQ(m_panel->m_bPicked, 1);
    EXPECT_EQ(m_panel->m_bDecided, 0) << "the partner's half is open";
    Partner(1, PAIRMSG_PICK, partnerRight);
    Step(2);
    EXPECT_EQ(m_panel->m_bDecided, 1);
    EXPECT_EQ(m_panel->GetSelect(), PairBoard_Bit(ownRight) | PairBoard_Bit(partnerRight));
    EXPECT_EQ(m_panel->Judge(), JUDGE_CORRECT);
}

TEST_F(PairPanelTest, GettingOffSendsOnceAndDecidesWithThePartnersPick)
{
    m_panel = Roulette();
    Sent();
    m_panel->GetOff();
    // The second call has to stay silent, which the single message below proves.
    m_panel->GetOff();
    EXPECT_EQ(Sent(), (std::vector<std::pair<int32_t, int32_t>>{{PAIRMSG_GETOFF, 0}}));
    Partner(1, PAIRMSG_PICK, 3);
    Step(2);
    EXPECT_EQ(m_panel->m_bDecided, 1);
    EXPECT_EQ(m_panel->GetSelect(), PairBoard_Bit(3));
    EXPECT_EQ(m_panel->Judge(), JUDGE_NONE) << "the own blank stays empty";
    // The mask becomes -1, and Judge reports a pass before it asks the board, although the
    // partner's pick is still there.
    m_panel->ResetSelect();
    EXPECT_EQ(m_panel->Judge(), JUDGE_PASSED);
}

TEST_F(PairPanelTest, TheTrainingPanelPicksInTheOwnBlockOnlyAndTakesThePartnersCommands)
{
    auto* p = new CAnswerPanelPairTraining(m_env.Mode());
    p->LoadQuestion(1000000, 33); // two items a half at quiz level 0
    p->Command(ANSCMD_OPEN, 0, 0);
    p->Command(ANSCMD_INPUT_ON, 0, 0);
    float at[4];
    // With two items a half the own block is 0 and 1 and the partner's is 3 and 4, so choice 3 can
    // only be pointed at.
    p->m_Training.GetItemCursorPos(3, at);
    m_env.Touch(at[0], at[1] + 18.0f);
    Step();
    EXPECT_EQ(p->m_iMyPick, -1) << "the partner's block only points";
    EXPECT_EQ(p->m_iPointed, 3);
    EXPECT_EQ(p->m_MyHint.IsVisible(), 1);
    p->m_bLocked = 1;
    p->m_Training.GetItemCursorPos(1, at);
    m_env.Touch(at[0], at[1] + 18.0f);
    Step();
    EXPECT_EQ(p->m_iMyPick, -1) << "locked";
    p->m_bLocked = 0;
    // The touch was never lifted: the same press that the lock held back now picks choice 1.
    Step();
    EXPECT_EQ(p->m_iMyPick, 1);
    EXPECT_EQ(p->m_bInputActive, 0);
    m_env.Untouch();
    p->Command(PAIRCMD_PARTNER_PICK, 0, 0);
    EXPECT_EQ(p->m_iPartnerPick, -1) << "a choice of the own block";
    p->Command(PAIRCMD_PARTNER_POINT, 4, 0);
    EXPECT_EQ(p->m_PartnerHint.IsVisible(), 0) << "the partner points only at the own block";
    // Only the own pick is known so far, so the board is asked; JUDGE_OPEN comes back once the
    // partner's pick is in too.
    EXPECT_NE(p->Judge(), JUDGE_OPEN);
    p->Command(PAIRCMD_PARTNER_PICK, 4, 0);
    EXPECT_EQ(p->m_iPartnerPick, 4);
    EXPECT_EQ(p->Judge(), JUDGE_OPEN) << "both picks known: the mode judges";
}

TEST_F(PairPanelTest, TheCpuPartnersWrongPickIsAnMt19937DrawNeverTheCorrectOne)
{
    auto* p = new CAnswerPanelPairTraining(m_env.Mode());
    // The expected values below wrap at three, so they hold only for three choices a half.
    p->m_Training.m_iHalfNum = 3;
    p->LoadQuestion(1000000, 33);
    // Own member 0: the CPU partner's block starts at choice 3.
    int32_t k = 0;
    for (int32_t i = 0; i < 3; i++) {
        k = p->IsChoiceCorrect(3 + i) ? i : k;
    }
    EXPECT_EQ(p->CpuPick(5, 1), 3 + k);
    for (uint32_t seed : {1u, 2u, 77u, 123456u}) {
        // The standard library's generator serves as an independent reference: one draw, reduced
        // to 0 or 1, must match the panel's.
        std::mt19937 mt(seed);
        const int32_t r = int32_t(mt() % 2u);
        // With k = 2 and r = 1 this is 3 + 4 % 3, choice 4.
        EXPECT_EQ(p->CpuPick(int32_t(seed), 0), 3 + (k + r + 1) % 3) << seed;
        // Calling again with the same seed repeats the draw, because CpuPick seeds the generator
        // each time.
        EXPECT_NE(p->CpuPick(int32_t(seed), 0), 3 + k);
    }
}

} // namespace
