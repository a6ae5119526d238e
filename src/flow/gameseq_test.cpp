// gameseq_test.cpp -- CGame's sequence machine frame by frame: the change over two updates, the
// last request winning, a request between exit and entry, a sequence that leaves after one frame,
// the exit of the mode select, the pause of the game tasks
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "displays/ingame/standins_testing.h"
#include "game/cgame.h"
#include "game/playlog.h"
#include "game/vsdetaillog.h"
#include "render/layers/depthtable.h"
#include "screens/card/cardmode.h"
#include "screens/entry/passentry.h"
#include "screens/notices/localevent_testing.h"
#include "testing/screenkit.h"

namespace {

// Steps the game's sequence machine one update at a time and checks its state between updates. A
// test posts a request, advances the frames with env.Step and reads the game's fields:
// m_SeqRequest goes from 1 (pending) to 2 (old sequence left) to 0 (new one entered). Each test
// gets a fresh game from SetUp, but the play log and the local events outlive it, so TearDown
// resets both.
class GameSequences : public testing::Test {
protected:
    void SetUp() override
    {
        m_script = std::make_unique<standintest::Script>();
        m_game = &env.UseGame(wztest::RunningGame());
        PlayLog().Begin(1001, 2002, 3003);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the game ends while the script it was built under still exists.
        // After the depth table test this is a second EndGame, as that test ends the game itself.
        env.EndGame();
        m_script.reset();
        LocalEventCtrl_Destroy();
        PlayLog().Begin(0, 0, 0);
    }
    CGame& G() { return *m_game; }
    // How many mode-select records the play log holds.
    static int ModeSelectRecords()
    {
        const std::string t = PlayLog().Text();
        int n = 0;
        for (size_t at = 0; (at = t.find("81\n", at)) != std::string::npos; at += 3) {
            // A match counts only at the start of a line, so the tail of a value such as 181 is
            // not taken for a record.
            n += at == 0 || t[at - 1] == '\n';
        }
        return n;
    }
    // The game under the kit's tree, its sequences running with the frames.
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    std::unique_ptr<standintest::Script> m_script;
    // Not owned: it points at the game that env runs and must not be used after env.EndGame().
    CGame* m_game = nullptr;
};

TEST_F(GameSequences, AChangeLeavesInOneUpdateAndEntersInTheNext)
{
    EXPECT_EQ(G().m_Sequence, GAMESEQ_START); // entered by the constructor
    EXPECT_NE(CardMode_Get(), nullptr) << "the card mode under the game";
    EXPECT_EQ(PassKeypad_Get(), nullptr);
    Game_SetNextSequence(GAMESEQ_PASSENTRY);
    env.Step();
    // m_Sequence keeps the old value until the entry, so between the two updates only m_SeqRequest
    // tells that the exit has run.
    EXPECT_EQ(G().m_Sequence, GAMESEQ_START);
    EXPECT_EQ(G().m_SeqRequest, 2);
    EXPECT_EQ(CardMode_Get(), nullptr) << "killed and swept";
    env.Step();
    EXPECT_EQ(G().m_Sequence, GAMESEQ_PASSENTRY);
    EXPECT_EQ(G().m_PrevSequence, GAMESEQ_START);
    EXPECT_EQ(G().m_SeqRequest, 0);
    CPassKeypad* entry = PassKeypad_Get();
    EXPECT_NE(dynamic_cast<CV2Passentry*>(entry), nullptr) << "the password entry under the game";
    env.Step(3);
    EXPECT_EQ(PassKeypad_Get(), entry) << "nothing more without a request";
}

TEST_F(GameSequences, TheGameHoldsTheDepthTableAndClearsItEachFrame)
{
    // Index 5's band starts at 5 x 0.01 - 2.01 and grows by 0.0001 a take until the next frame.
    EXPECT_NEAR(DepthTable_Take(5), -1.9599f, 1e-6f);
    // Each take adds its step before it returns: -1.96 + 0.0001 = -1.9599 for the first, then
    // -1.9598.
    EXPECT_NEAR(DepthTable_Take(5), -1.9598f, 1e-6f);
    env.Step();
    EXPECT_NEAR(DepthTable_Take(5), -1.9599f, 1e-6f);
    env.EndGame();
    EXPECT_EQ(DepthTable_Take(5), -1.01f) << "gone with the game";
}

TEST_F(GameSequences, TheLastRequestWinsAlsoForTheSequenceAfterTheSave)
{
    G().m_CloseSave = 1;
    Game_SetNextSequenceAfterSave(GAMESEQ_CARDSAVE, GAMESEQ_INFORMATION);
    EXPECT_EQ(G().m_CloseSave, 0) << "every request clears the closing-time save";
    Game_SetNextSequenceAfterSave(GAMESEQ_COMMITSERV, GAMESEQ_GAMEOVER2);
    // A plain request replaces the next sequence but not the one after the save, so
    // GAMESEQ_GAMEOVER2 from the call before remains.
    Game_SetNextSequence(GAMESEQ_REISSUE);
    env.Step(2);
    EXPECT_EQ(G().m_Sequence, GAMESEQ_REISSUE);
    EXPECT_EQ(G().m_AfterSaveSequence, GAMESEQ_GAMEOVER2);
    EXPECT_NE(dynamic_cast<CV2Reissue*>(PassKeypad_Get()), nullptr);
}

TEST_F(GameSequences, ARequestBetweenExitAndEntryRunsTheExitAgain)
{
    Game_SetNextSequence(GAMESEQ_SELECT);
    env.Step(2);
    ASSERT_EQ(G().m_Sequence, GAMESEQ_SELECT);
    Game_SetNextSequence(GAMESEQ_TRAINING);
    env.Step();
    EXPECT_EQ(ModeSelectRecords(), 1);
    // The new request puts m_SeqRequest back from 2 to 1. The next update therefore runs the exit
    // of GAMESEQ_SELECT, still the current sequence, a second time; GAMESEQ_TRAINING is never
    // entered.
    Game_SetNextSequence(GAMESEQ_STOREFIGHT); // after the exit, before the entry
    env.Step();
    EXPECT_EQ(G().m_Sequence, GAMESEQ_SELECT);
    EXPECT_EQ(ModeSelectRecords(), 2) << "the exit ran once more";
    env.Step();
    EXPECT_EQ(G().m_Sequence, GAMESEQ_STOREFIGHT);
    EXPECT_EQ(G().m_PrevSequence, GAMESEQ_SELECT);
}

TEST_F(GameSequences, EventResultExpLastsOneFrameOfWork)
{
    Game_SetNextSequence(GAMESEQ_EVENTRESULTEXP);
    // The first update leaves the old sequence, the second enters the new one and also runs its
    // first frame, which posts the next request at once.
    env.Step(2);
    EXPECT_EQ(G().m_Sequence, GAMESEQ_EVENTRESULTEXP);
    EXPECT_EQ(G().m_SeqRequest, 1) << "its first frame asked for the results";
    EXPECT_EQ(G().m_NextSequence, GAMESEQ_EVENTRESULT);
    env.Step();
    EXPECT_EQ(G().m_Sequence, GAMESEQ_EVENTRESULTEXP);
    env.Step();
    EXPECT_EQ(G().m_Sequence, GAMESEQ_EVENTRESULT);
    EXPECT_EQ(G().m_SeqRequest, 0);
}

TEST_F(GameSequences, LeavingTheModeSelectRecordsTheModeAndStartsTheDetailLogOfAValidPlayer)
{
    // The expected code for one mode select. In a GAMETYPE_FOUR game list 0 goes before the CPU
    // battle (CPU 1 with list 0 gives 4), while GAMETYPE_SHOP2P heeds list 1 only, and a rematch
    // gives 0 even with list 0 set.
    struct Case {
        int32_t gameType, cpuBattle, eventList, code;
    };
    // eventList: which local-event list is set (-1 none).
    const Case cases[] = {
        {GAMETYPE_FOUR, 0, -1, 0},    {GAMETYPE_FOUR, 0, 0, 4},    {GAMETYPE_FOUR, 2, -1, 5},
        {GAMETYPE_FOUR, 1, 0, 4},     {GAMETYPE_SHOP2P, 0, -1, 1}, {GAMETYPE_SHOP2P, 0, 1, 3},
        {GAMETYPE_SHOP2P, 0, 0, 1},   {GAMETYPE_SHOP4P, 0, -1, 6}, {GAMETYPE_EVENT, 0, -1, 2},
        {GAMETYPE_DOUBLES, 0, -1, 7}, {GAMETYPE_LEAGUE, 0, -1, 0}, {GAMETYPE_TOURNAMENT, 0, -1, 0},
        {GAMETYPE_REMATCH, 0, 0, 0},
    };
    for (const Case& c : cases) {
        for (int32_t valid : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "type " << c.gameType << " cpu " << c.cpuBattle << " list "
                                            << c.eventList << " valid " << valid);
            // Both lists are written in every pass, so -1 clears what the case before had set.
            LocalEventTest_Select(0, c.eventList == 0);
            LocalEventTest_Select(1, c.eventList == 1);
            PlayLog().Begin(1001, 2002, 3003);
            // The detail log is switched off before each pass, so the state checked below comes
            // from this exit and not from an earlier one.
            VsDetailLog().Begin(0, 0, 0, 99);
            VsDetailLog().Send(0, 0, 0, 0, 0, nullptr); // disabled, no VS
            // Set directly, so that the exit of the mode select runs without its screen having
            // been entered.
            G().m_Sequence = GAMESEQ_SELECT;
            G().m_GameType = c.gameType;
            G().m_CpuBattle = c.cpuBattle;
            G().m_MyPlayerData.m_iSummaryValid = valid;
            G().m_MyPlayerData.m_iUserId = 1001;
            Game_SetNextSequence(GAMESEQ_TRAINING);
            env.Step();
            // The whole text is compared, so exactly one record must have been written, and it is
            // written for an invalid player too; only the detail log depends on valid.
            EXPECT_EQ(std::string(PlayLog().Text()), "81\n" + std::to_string(c.code) + "\n0\n0\n0\n");
            EXPECT_EQ(VsDetailLog().IsEnabled(), valid);
            EXPECT_EQ(G().m_DetailLogOn, valid);
            // Completes the entry, so the next pass starts with no change half done.
            env.Step();
        }
    }
}

TEST_F(GameSequences, PauseAndResumeLeaveTheOtherTaskFlagsAlone)
{
    // Pausing may only add its own bits and resuming only take those away, whether other flags
    // were set before or not.
    for (uint32_t before : {0u, PNTASK_SKIP_P3, 0x00000010u | PNTASK_SKIP_P3_CHILDREN}) {
        G().SetTaskFlags(before);
        Game_TaskPause();
        EXPECT_EQ(G().GetTaskFlags(), before | GAME_TASK_PAUSE_BITS);
        Game_TaskResume();
        EXPECT_EQ(G().GetTaskFlags(), before);
    }
    // Paused, the game's update does not run: a request stays pending.
    Game_TaskPause();
    Game_SetNextSequence(GAMESEQ_PASSENTRY);
    env.Step(3);
    EXPECT_EQ(G().m_SeqRequest, 1);
    Game_TaskResume();
    // The request kept through the pause still needs its two updates, exit and entry; the three
    // paused frames counted for neither.
    env.Step(2);
    EXPECT_EQ(G().m_Sequence, GAMESEQ_PASSENTRY);
}

} // namespace
