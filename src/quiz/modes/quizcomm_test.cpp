// quizcomm_test.cpp -- the in-match quiz messages: the word packing, the sequence byte, the local
// rings (a full ring keeps its unread messages), the tutorial refusal, the own echo and the
// network path over the party session
#include "quiz/modes/quizcomm.h"

#include <gtest/gtest.h>

#include <memory>

#include "game/gamemgr2_testing.h"
#include "game/gamemgr_testing.h"

#include <cstring>

#include "displays/ingame/tutorial_testing.h"
#include "game/partysession_testing.h"
#include "netcmd/netport.h"
#include "player/playerdata.h"
#include "quiz/panels/panels_testing.h"
#include "quiz/panels/yontaku.h"

namespace {

using paneltest::PanelEnv;

// Exercises the message exchange by sending through one object or helper and reading back through
// another, with a fixture that controls what a message depends on: the quiz-finish task, which
// supplies the sequence byte, and the choice of path. Each test starts with quiz number 44 in
// attract mode, so messages go through the local rings until a test makes the rival a human and
// opens a party session. Receive uses up a message even when it answers 0, so the order of sends
// and receives within a test matters.
class QuizCommTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TaskQuizNo(44);
        m_env.Screen().SetMode(MODE_ATTRACT); // the local path unless a rival plays
    }
    // The two-player quiz-finish task (its core the synchronisation) with its current quiz number.
    void TaskQuizNo(int32_t n)
    {
        Sync(true);
        (*m_finish)->m_QuizNo = n;
    }
    // Turning it on twice keeps the existing task and its quiz number, so TaskQuizNo can change
    // the number without a rebuild. Turning it off destroys the task, and with it the source of
    // the sequence byte.
    void Sync(bool on)
    {
        if (!on) {
            m_finish.reset();
        } else if (!m_finish) {
            m_finish = std::make_unique<gametest::ScopedQuizFinish>();
        }
    }
    PanelEnv m_env;
    std::unique_ptr<gametest::ScopedQuizFinish> m_finish;
};

TEST_F(QuizCommTest, TheFirstTwelveBytesAreThreeWords)
{
    QuizComm m;
    m.m_Code = 0x12;
    m.m_Sender = 0x34;
    m.m_Sequence = 0x56;
    m.m_Spare = 0x78;
    m.m_ValueA = -2;
    m.m_ValueB = 0x01020304;
    int32_t w[3];
    // The code sits in the lowest byte: 0x12 | 0x34 << 8 | 0x56 << 16 | 0x78 << 24 gives
    // 0x78563412. The comparison is unsigned so that a spare byte of 0x80 or more would not turn
    // the expected value negative.
    m.Pack(w);
    EXPECT_EQ(uint32_t(w[0]), 0x78563412u);
    EXPECT_EQ(w[1], -2);
    EXPECT_EQ(w[2], 0x01020304);
    QuizComm back;
    back.Unpack(w);
    EXPECT_EQ(back.m_Code, 0x12);
    EXPECT_EQ(back.m_Sender, 0x34);
    EXPECT_EQ(back.m_Sequence, 0x56);
    EXPECT_EQ(back.m_Spare, 0x78);
    EXPECT_EQ(back.m_ValueB, 0x01020304);
}

TEST_F(QuizCommTest, SequenceBytesOfTheQuizNumber)
{
    // The remainder is taken before the sign is dropped: 300 leaves 44, and -300 leaves -44, which
    // becomes 44. The 7 in the rows of type 0 would show up as the result if the four-player task
    // were read there by mistake.
    const struct {
        int32_t two, four, gameType, want;
    } cases[] = {
        {44, 7, 0, 44},   {300, 7, 0, 44},  {-1, 7, 0, 1},  {-300, 7, 0, 44},
        {255, 7, 0, 255}, {44, 300, 6, 44}, {44, -1, 4, 1}, // four-player play reads the four-player task
    };
    for (const auto& c : cases) {
        TaskQuizNo(c.two);
        gametest::ScopedQuizFinish2 four;
        four->m_QuizNo = c.four;
        m_env.Game().m_GameType = c.gameType;
        EXPECT_EQ(QuizComm_GetSequenceByte(), c.want) << c.two << " " << c.four;
    }
}

TEST_F(QuizCommTest, MessagesOfAnotherQuizAreTakenAndDropped)
{
    TaskQuizNo(300);
    ASSERT_EQ(QuizComm_SendCode(0x1A5), 1);
    TaskQuizNo(44);
    // The receiver is made while the quiz number is 44, the message while it was 300. Only the
    // byte is compared, so quizzes 256 apart cannot be told from each other.
    QuizComm r;
    EXPECT_EQ(r.Receive(), 1) << "quiz 300 and quiz 44 share the byte 44";
    EXPECT_EQ(r.m_Code, 0xA5) << "the low 8 bits of the code";
    TaskQuizNo(45);
    ASSERT_EQ(QuizComm_SendReady(), 1);
    TaskQuizNo(46);
    EXPECT_EQ(r.Receive(), 0) << "another quiz";
    EXPECT_EQ(r.m_Code, 2) << "but its bytes were taken";
    EXPECT_EQ(r.Receive(), 0) << "and the ring is empty";

    QuizComm independent(1, 0);
    independent.m_Code = 9;
    ASSERT_EQ(independent.Send(), 1);
    EXPECT_EQ(r.Receive(), 0) << "a receiver with sequence refuses 254";
    // Sent a second time because the refusing receiver above has already used up the first one.
    ASSERT_EQ(independent.Send(), 1);
    QuizComm noSeq(1, 0);
    EXPECT_EQ(noSeq.Receive(), 1);
    EXPECT_EQ(noSeq.m_Sequence, QUIZCOMM_NO_SEQUENCE);
    ASSERT_EQ(QuizComm_SendReady(), 1);
    EXPECT_EQ(noSeq.Receive(), 0) << "a receiver without sequence takes only 254";
}

TEST_F(QuizCommTest, AFullRingRefusesTheNewMessageAndKeepsTheUnreadOnes)
{
    // The ring has 16 entries but holds at most 15 unread messages, so the loop fills it with the
    // values 0 to 14. Reading them back in that order shows that the refused send overwrote
    // nothing.
    for (int32_t i = 0; i < QUIZCOMM_RING - 1; i++) {
        QuizComm m;
        m.m_ValueA = i;
        ASSERT_EQ(m.Send(), 1) << i;
    }
    QuizComm extra;
    extra.m_ValueA = 99;
    EXPECT_EQ(extra.Send(), 0) << "the sixteenth is refused";
    QuizComm r;
    for (int32_t i = 0; i < QUIZCOMM_RING - 1; i++) {
        ASSERT_EQ(r.Receive(), 1) << i;
        EXPECT_EQ(r.m_ValueA, i);
    }
    EXPECT_EQ(r.Receive(), 0);

    QuizComm one(1, 1);
    one.m_Code = 7;
    ASSERT_EQ(one.Send(), 1);
    QuizComm zero(1, 0);
    EXPECT_EQ(zero.Receive(), 0) << "channel 1 has a ring of its own";
    QuizComm other(1, 1);
    EXPECT_EQ(other.Receive(), 1);
    EXPECT_EQ(other.m_Code, 7);
}

// Two readers of one channel (the genre records, code 1, and the character touch's messages, code
// 0): each takes its own code in the order sent, and no message of the other is lost on the way.
TEST_F(QuizCommTest, ReadersOfOneCodeLeaveTheOtherCodesForTheirReaders)
{
    const struct {
        uint8_t code;
        int32_t value;
    } sent[] = {{0, 10}, {1, 20}, {0, 11}, {1, 21}, {1, 22}};
    for (const auto& m : sent) {
        QuizComm c(1, 1);
        c.m_Code = m.code;
        c.m_ValueA = m.value;
        ASSERT_EQ(c.Send(), 1);
    }
    QuizComm genre(1, 1);
    // Reads past value 10, which becomes a held message, and takes 20. The touch reader then gets
    // 10 from the held ones, and the same happens again with 11 and 21.
    ASSERT_EQ(genre.ReceiveCode(1), 1);
    EXPECT_EQ(genre.m_ValueA, 20) << "past the touch message before it";
    QuizComm touch(1, 1);
    ASSERT_EQ(touch.ReceiveCode(0), 1);
    EXPECT_EQ(touch.m_ValueA, 10) << "the held one first";
    ASSERT_EQ(genre.ReceiveCode(1), 1);
    EXPECT_EQ(genre.m_ValueA, 21);
    ASSERT_EQ(touch.ReceiveCode(0), 1);
    EXPECT_EQ(touch.m_ValueA, 11);
    // This failing call still reads on: it moves value 22, of code 1, to the held messages. The
    // plain Receive below must find it there.
    EXPECT_EQ(touch.ReceiveCode(0), 0) << "none of its code is left";
    QuizComm any(1, 1);
    ASSERT_EQ(any.Receive(), 1) << "the message the touch reader read past is still there";
    EXPECT_EQ(any.m_Code, 1);
    EXPECT_EQ(any.m_ValueA, 22);
    EXPECT_EQ(any.Receive(), 0);
}

TEST_F(QuizCommTest, TutorialsSendOnlyMessagesWithoutSequence)
{
    // The sends with a sequence come first on purpose. Had one of them entered the ring, the first
    // Receive after the tutorial would meet it and answer 1.
    tuttest::Run(1, 0);
    EXPECT_EQ(QuizComm_SendReady(), 0);
    EXPECT_EQ(QuizComm_SendCode(3), 0);
    QuizComm with;
    EXPECT_EQ(with.Send(), 0);
    QuizComm without(1, 0);
    EXPECT_EQ(without.Send(), 1);
    tuttest::Run(0, -1);
    QuizComm r;
    EXPECT_EQ(r.Receive(), 0) << "only the message without sequence went in";
}

TEST_F(QuizCommTest, TheNetworkPathEchoesTheOwnMessageAndCarriesTheRivals)
{
    // A human rival: the network path, over the party session and the quiz-finish sync.
    CPlayerData& rival = m_env.Rival();
    // Player type 2 is a human rival and moves the messages to the party session. Further down,
    // type 3 stands for a CPU.
    rival.m_iPlayerType = 2;
    m_env.Game().m_GameMaster = 1; // own member id 0
    Sync(true);
    // The own member alone among humans at first: what it sends comes back to it.
    ptssntest::ScopedSession party(5, 0, 0x1);
    ASSERT_EQ(QuizComm_IsNetworkPath(), 1);
    ASSERT_EQ(QuizComm_SendCode(4), 1);
    party.Dispatch();
    QuizComm r;
    ASSERT_EQ(r.Receive(), 1);
    EXPECT_EQ(r.m_Sender, 0) << "the own message comes back, told by its sender";
    EXPECT_EQ(r.m_Code, 4);

    // The rival's message as the relay pushes it (ETC_SEQUENCE, member 1, a human).
    party.SetHumans(0x3);
    // Packed by hand as 0x002C0103: code 3, sender 1, sequence 44. The 44 must match the quiz
    // number left by SetUp, or Receive would answer 0.
    const int32_t w[3] = {int32_t(3u | 1u << 8 | 44u << 16), 17, 0};
    ASSERT_EQ(party.Relay(1, REFLECT_ETC_SEQUENCE, w, 3), 1);
    party.Dispatch();
    ASSERT_EQ(r.Receive(), 1);
    EXPECT_EQ(r.m_Sender, 1);
    EXPECT_EQ(r.m_ValueA, 17);

    party.SetHumans(0x1);
    QuizComm tm(1, 1);
    tm.m_Code = 8;
    ASSERT_EQ(tm.Send(), 1);
    party.Dispatch();
    QuizComm tmIn(1, 1);
    ASSERT_EQ(tmIn.Receive(), 1) << "channel 1 as TM_SEQUENCE";
    EXPECT_EQ(tmIn.m_Code, 8);
    // Channel 0 needs the quiz-finish task to travel. The send still answers 1 without it, so a
    // caller cannot conclude from that answer that the message arrived.
    Sync(false);
    ASSERT_EQ(QuizComm_SendCode(4), 1);
    EXPECT_EQ(r.Receive(), 0) << "without the sync nothing travels";
}

TEST_F(QuizCommTest, AnswersCarryTheSelectionExceptAgainstACpu)
{
    CPlayerData& rival = m_env.Rival();
    rival.m_iPlayerType = 2;
    Sync(true);
    ptssntest::ScopedSession party(5, 0, 0x1); // what it sends comes back to it
    auto* panel = new CAnswerPanelYontaku(m_env.Mode());
    panel->LoadSampleQuestion();
    panel->Select(2);
    ASSERT_EQ(QuizComm_SendAnswer(panel), 1);
    party.Dispatch();
    QuizComm r;
    ASSERT_EQ(r.Receive(), 1);
    EXPECT_EQ(r.m_Code, 1);
    EXPECT_EQ(r.m_ValueA, 2);
    // The received object still has code 1, which ApplySelect requires, so changing value A alone
    // is enough to try other selections.
    r.m_ValueA = 3;
    r.ApplySelect(panel);
    EXPECT_EQ(panel->GetSelect(), 3);
    for (int32_t bad : {4, -1, 1000}) {
        r.m_ValueA = bad;
        r.ApplySelect(panel);
        EXPECT_EQ(panel->GetSelect(), 3) << "a value outside 0-3 from the network changes nothing";
    }
    // A CPU rival together with attract mode brings back the local ring, so the message below does
    // not depend on the dispatch.
    rival.m_iPlayerType = 3;
    m_env.Screen().SetMode(MODE_ATTRACT);
    ASSERT_EQ(QuizComm_SendAnswer(panel), 1);
    party.Dispatch();
    QuizComm local;
    ASSERT_EQ(local.Receive(), 1);
    EXPECT_EQ(local.m_ValueA, 0) << "against a CPU the value is 0";
    // A valid selection that differs from the current 3, so an unchanged panel proves that the CPU
    // rule stopped it and not the range check.
    local.m_ValueA = 1;
    local.ApplySelect(panel);
    EXPECT_EQ(panel->GetSelect(), 3) << "and applying does nothing";
}

} // namespace
