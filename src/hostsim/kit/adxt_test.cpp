// adxt_test.cpp -- the kit's sound players on the null output and the manual clock
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hostsim/kit/adxkit.h"
#include "hostsim/kit/kittest.h"
#include "testing/testing.h"
#include "tools/kit/kitwriters.h"

namespace {

// Drives the players through the public calls on a clock that moves when a test says so, which
// lets the tests expect exact frame counts. The fixture resets the kit before and after a test,
// writes generated sounds into a temporary directory, and lends one work block to all its players.
// Moving the clock alone changes nothing: a test has to run a server step afterwards for the
// players to see the new time.
class AdxtTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KitTest_Reset();
        ADXT_Init();
        work.resize(size_t(adxt_CalcWorkSize(2)));
    }
    void TearDown() override { KitTest_Reset(); }
    std::string Put(const std::string& name, const KitBytes& b)
    {
        std::string p = dir / name;
        EXPECT_TRUE(WzWriteFile(p, b));
        return p;
    }
    ADXT Make(int ch = 2) { return adxt_Create(ch, work.data(), int32_t(work.size())); }
    // Steps the server until the player reaches the state (at most n steps); the steps taken.
    int StepTo(ADXT t, int32_t stat, int n = 4)
    {
        int i = 0;
        // Two steps lead from a start to playing; the limit ends the wait when a player never gets
        // there. The clock stands still meanwhile, so the null output has played no frames on
        // arrival.
        while (adxt_GetStat(t) != stat && i < n) {
            ADXKit_ExecServer();
            i++;
        }
        return i;
    }
    wztest::TempDir dir;
    wztest::ScopedManualClock clock{1000000000000};
    std::vector<uint8_t> work;
};

TEST_F(AdxtTest, APlayGoesThroughItsStatesOnTheClock)
{
    // One second at 8000 Hz.
    std::string path = Put("se.adx", WzWavTone(1, 8000, 8000));
    ADXT t = Make();
    ASSERT_NE(nullptr, t);
    adxt_StartFnameRange(t, path.c_str(), 0, ADXT_RANGE_ALL);
    EXPECT_EQ(ADXT_STAT_DECHDR, adxt_GetStat(t));
    ADXKit_ExecServer();
    EXPECT_EQ(ADXT_STAT_PREP, adxt_GetStat(t));
    EXPECT_EQ(1, adxt_GetNumChan(t));
    EXPECT_EQ(8000, adxt_GetSfreq(t));
    ADXKit_ExecServer();
    EXPECT_EQ(ADXT_STAT_PLAYING, adxt_GetStat(t));
    clock.Advance(500000);
    ADXKit_ExecServer();
    // 500000 microseconds at 8000 Hz are 4000 frames, half of the sound.
    EXPECT_EQ(4000, adxt_GetNumSmplPlayed(t));
    EXPECT_EQ(ADXT_STAT_PLAYING, adxt_GetStat(t));
    clock.Advance(500000);
    ADXKit_ExecServer();
    EXPECT_EQ(ADXT_STAT_DECEND, adxt_GetStat(t));
    // The null output counts as drained at once, so one more step is enough without moving the
    // clock.
    ADXKit_ExecServer();
    EXPECT_EQ(ADXT_STAT_PLAYEND, adxt_GetStat(t));
    EXPECT_EQ(8000, adxt_GetNumSmplPlayed(t));
}

TEST_F(AdxtTest, SourcesThatCannotPlayEndInTheErrorStatus)
{
    std::string notSound = Put("bad.adx", KitBytes(100, 7));
    // A valid stereo sound, refused because its row below makes a player for one channel.
    std::string tooManyChannels = Put("st.adx", WzWavTone(2, 8000, 10));
    struct Row {
        std::string path;
        int ch;
        int32_t err;
    } rows[] = {
        {dir / "missing.adx", 2, ADXT_ERR_OPEN}, {notSound, 2, ADXT_ERR_DATA}, {tooManyChannels, 1, ADXT_ERR_DATA}};
    for (const Row& r : rows) {
        ADXT t = Make(r.ch);
        adxt_StartFnameRange(t, r.path.c_str(), 0, ADXT_RANGE_ALL);
        ADXKit_ExecServer();
        EXPECT_EQ(ADXT_STAT_ERROR, adxt_GetStat(t)) << r.path;
        EXPECT_EQ(r.err, adxt_GetErrCode(t)) << r.path;
        adxt_Destroy(t);
    }
}

TEST_F(AdxtTest, LoopsCountAndEntriesFollowWithoutAGap)
{
    KitBytes tone = WzWavTone(1, 1000, 100); // 0.1 s
    std::string afs = Put("bgm.afs", WzAfsBuild({tone, WzWavTone(1, 1000, 300)}));
    ADXF_LoadPartitionNw(0, afs.c_str(), nullptr, nullptr);
    // The load call only marks the partition as loading; its directory is read in this step.
    ADXKit_ExecServer();

    ADXT loop = Make();
    adxt_StartAfsLp(loop, 0, 0);
    StepTo(loop, ADXT_STAT_PLAYING);
    clock.Advance(350000);
    ADXKit_ExecServer();
    // 350 ms at 1000 Hz are 350 frames: three whole passes of 100 and 50 frames of the fourth.
    EXPECT_EQ(3, adxt_GetLpCnt(loop));
    EXPECT_EQ(ADXT_STAT_PLAYING, adxt_GetStat(loop));
    adxt_SetLpFlg(loop, 0);
    clock.Advance(100000);
    ADXKit_ExecServer();
    // 50 frames of the fourth pass were left and 100 came due, so with the flag cleared the sound
    // ends there.
    EXPECT_EQ(ADXT_STAT_DECEND, adxt_GetStat(loop));

    ADXT seq = Make();
    adxt_StartAfs(seq, 0, 0);
    adxt_EntryAfs(seq, 0, 1);
    EXPECT_EQ(1, adxt_GetNumEntry(seq));
    StepTo(seq, ADXT_STAT_PLAYING);
    // The two sounds hold 100 + 300 = 400 frames. After 399 the entry has been taken and one frame
    // is left, which the next millisecond plays.
    clock.Advance(399000);
    ADXKit_ExecServer();
    EXPECT_EQ(ADXT_STAT_PLAYING, adxt_GetStat(seq));
    EXPECT_EQ(0, adxt_GetNumEntry(seq));
    clock.Advance(1000);
    ADXKit_ExecServer();
    EXPECT_EQ(ADXT_STAT_DECEND, adxt_GetStat(seq));
    EXPECT_EQ(400, adxt_GetNumSmplPlayed(seq));
}

TEST_F(AdxtTest, PauseHoldsThePlayAndStopEndsIt)
{
    ADXT t = Make();
    KitBytes mem = WzWavTone(2, 1000, 1000);
    adxt_StartMem(t, mem.data(), int32_t(mem.size()));
    StepTo(t, ADXT_STAT_PLAYING);
    adxt_Pause(t, 1);
    clock.Advance(500000);
    ADXKit_ExecServer();
    EXPECT_EQ(0, adxt_GetNumSmplPlayed(t));
    // The paused step has used up the half second, so the 250 frames below come from the 250 ms
    // after resuming alone.
    adxt_Pause(t, 0);
    clock.Advance(250000);
    ADXKit_ExecServer();
    EXPECT_EQ(250, adxt_GetNumSmplPlayed(t));
    adxt_Stop(t);
    EXPECT_EQ(ADXT_STAT_STOP, adxt_GetStat(t));
}

TEST_F(AdxtTest, LevelsAreClampedAndPlayersAreLimited)
{
    ADXT t = Make();
    struct Row {
        int32_t in, out;
    } rows[] = {{-2000, -960}, {-960, -960}, {-500, -500}, {0, 0}, {7, 0}};
    for (const Row& r : rows) {
        adxt_SetOutVol(t, r.in);
        EXPECT_EQ(r.out, adxt_GetOutVol(t)) << r.in;
    }
    adxt_SetOutPan(t, 0, -14);
    EXPECT_EQ(-14, adxt_GetOutPan(t, 0));
    EXPECT_EQ(ADXT_PAN_AUTO, adxt_GetOutPan(t, 1));
    EXPECT_EQ(nullptr, adxt_Create(2, work.data(), adxt_CalcWorkSize(2) - 1));
    // Begins at 1 because t already holds a slot; the call after the loop is the one too many.
    for (int i = 1; i < ADXT_MAX_PLAYERS; i++) {
        EXPECT_NE(nullptr, Make()) << i;
    }
    EXPECT_EQ(nullptr, Make());
}

} // namespace

namespace {

// With no sound device (as on the test machines) the automatic output plays silently; with one,
// OpenAL gets the samples. Either way the sound has been decoded once its time has passed.
TEST_F(AdxtTest, TheAutomaticOutputFallsBackToTheNullOutput)
{
    ASSERT_EQ(1, ADXKit_OpenOutput(ADXKIT_OUT_AUTO));
    ADXT t = Make();
    std::string path = Put("se.adx", WzWavTone(1, 8000, 8000));
    adxt_SetOutVol(t, -100);
    adxt_SetOutPan(t, 0, 5);
    adxt_StartFnameRange(t, path.c_str(), 0, ADXT_RANGE_ALL);
    StepTo(t, ADXT_STAT_PLAYING);
    // With a device, 8000 / 5 = 1600 frames went out as the lead, so 6400 are left and decoding
    // ends early in this second. The count still stops at 8000.
    clock.Advance(1000000);
    ADXKit_ExecServer();
    EXPECT_EQ(ADXT_STAT_DECEND, adxt_GetStat(t));
    EXPECT_EQ(8000, adxt_GetNumSmplPlayed(t));
    // With a device, play end depends on when the hardware has sounded the queue, which the manual
    // clock does not control.
    if (ADXKit_GetOutputKind() == ADXKIT_OUT_NULL) {
        ADXKit_ExecServer();
        EXPECT_EQ(ADXT_STAT_PLAYEND, adxt_GetStat(t));
    }
    // The voice's source belongs to the OpenAL context, so the player goes before the output is
    // closed.
    adxt_Destroy(t);
    ADXKit_CloseOutput();
}

} // namespace
