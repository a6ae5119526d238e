// arport_test.cpp -- the audio ports: the volume curve, pans, the status one frame late, the
// open-file limit, refused ports and a kit that cannot make another player
#include "resource/arport.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "resource/internal/sound_testing.h"

namespace {

using wztest::ArTest;

// Checks the curve at sample points, then reads the volume back through the level. With top 0 and
// bottom -960 the expected level is -960 * (1 - v)², cut towards zero: 0.1 gives -777.6 and so
// -777, 0.65 gives -117.6 and so -117. 0.0001 must stay one step above the floor, and 1.5 counts
// as 1.
TEST_F(ArTest, VolumeFollowsTheSquareCurveAndReadsBack)
{
    ASSERT_EQ(ArPort_Create(0, 1, 44100, 0, nullptr, 0), 0);
    const struct {
        float volume;
        int32_t level;
    } cases[] = {{0.0f, -960},  {0.0001f, -959}, {0.1f, -777}, {0.5f, -240},
                 {0.65f, -117}, {0.8f, -38},     {1.0f, 0},    {1.5f, 0}};
    for (const auto& c : cases) {
        ArPort_SetVolume(0, c.volume);
        EXPECT_EQ(ArPort_GetLevel(0), c.level) << c.volume;
        // Reading back works from the whole-number level, so the volume returns only roughly,
        // hence the tolerance. 0 is checked exactly below, and 1.5 is left out because it comes
        // back as 1 at most.
        if (c.volume > 0.0f && c.volume <= 1.0f) {
            EXPECT_NEAR(ArPort_GetVolume(0), c.volume, 0.01f) << c.volume;
        }
    }
    ArPort_SetVolume(0, 0.0f);
    EXPECT_EQ(ArPort_GetVolume(0), 0.0f);
    // A port without handle reports the floor and volume 0.
    EXPECT_EQ(ArPort_GetLevel(1), -960);
    EXPECT_EQ(ArPort_GetVolume(1), 0.0f);
}

// Port 0 is mono and port 13 stereo; both get the same pans. On mono the step is pan * 15 cut
// towards zero after limiting pan to -1..1: 0.99 gives 14, 0.5 gives 7 and -3 gives -15. The
// stereo port keeps -128 on both channels whatever is set.
TEST_F(ArTest, PanStepsOnMonoAndNoneOnStereo)
{
    ASSERT_EQ(ArPort_Create(0, 1, 44100, 0, nullptr, 0), 0);
    ASSERT_EQ(ArPort_Create(13, 2, 44100, 0, nullptr, 0), 0);
    const struct {
        float pan;
        int32_t step;
    } cases[] = {{0.99f, 14}, {-0.99f, -14}, {-1.0f, -15}, {1.0f, 15}, {0.0f, 0}, {-3.0f, -15}, {0.5f, 7}};
    for (const auto& c : cases) {
        ArPort_SetPan(0, c.pan);
        EXPECT_EQ(adxt_GetOutPan(ArPort_GetHandle(0), 0), c.step) << c.pan;
        ArPort_SetPan(13, c.pan);
        EXPECT_EQ(adxt_GetOutPan(ArPort_GetHandle(13), 0), -128) << c.pan;
        EXPECT_EQ(adxt_GetOutPan(ArPort_GetHandle(13), 1), -128) << c.pan;
    }
    // Reading back uses a 0..1 scale, unlike the setter's -1..1: step 7 becomes (7 + 15) / 30, and
    // the stereo port reports the middle, 0.5.
    EXPECT_NEAR(ArPort_GetPan(0), 22.0f / 30.0f, 1e-6f); // the last case, step 7
    EXPECT_EQ(ArPort_GetPan(13), 0.5f);
    wztest::LogCapture log;
    // Port 2 lies inside the table but was never created, so the call is logged instead of
    // reaching a player.
    ArPort_SetPan(2, 0.5f);
    EXPECT_TRUE(log.Contains("[Ar] ADX handle is not create.\n"));
}

TEST_F(ArTest, StatusIsOneFrameLateAndAMissingFileLatchesAnError)
{
    PutSound("se/a.adx");
    ASSERT_EQ(ArPort_Create(0, 1, 44100, 0, nullptr, 0), 0);
    ASSERT_EQ(ArPort_Create(1, 1, 44100, 0, nullptr, 0), 0);
    EXPECT_EQ(ArPort_PlayFile(0, "bgm+", "se/a.adx", 0), 1);
    EXPECT_EQ(ArPort_PlayFile(1, "bgm+", "se/none.adx", 0), 1); // the kit finds out later
    // Nothing has been polled yet, so the status is still the stopped one although the start was
    // accepted.
    EXPECT_EQ(ArPort_GetStatus(0), AR_STAT_STOP);
    Frame();
    // How far the stream gets within one frame is not fixed, so any stage from header to playing
    // passes.
    EXPECT_GE(ArPort_GetStatus(0), AR_STAT_HEADER);
    EXPECT_LE(ArPort_GetStatus(0), AR_STAT_PLAYING);
    for (int i = 0; i < 3; ++i) {
        Frame();
    }
    EXPECT_EQ(ArPort_GetStatus(1), AR_STAT_ERROR);
    EXPECT_EQ(ArPort_GetErrorCode(1), -1);
    ArPort_Stop(0);
    EXPECT_NE(ArPort_GetStatus(0), AR_STAT_STOP) << "until the next server run";
    Frame();
    EXPECT_EQ(ArPort_GetStatus(0), AR_STAT_STOP);
}

TEST_F(ArTest, TheOpenFileLimitRefusesFilesNotArchiveEntries)
{
    PutSound("se/a.adx");
    ASSERT_EQ(ArPort_Create(0, 1, 44100, 0, nullptr, 0), 0);
    // Fills the framework's count of open files by hand; at 15 the next file start is refused,
    // while an archive member still starts.
    for (int i = 0; i < 15; ++i) {
        VqAdxAddOpenFile();
    }
    wztest::LogCapture log;
    EXPECT_EQ(ArPort_PlayFile(0, "bgm+", "se/a.adx", 0), 0);
    EXPECT_TRUE(log.Contains("[Ar] max open file over of ADX stream.\n"));
    EXPECT_EQ(ArPort_PlayAfs(0, 0, 1, 0), 1);
    for (int i = 0; i < 15; ++i) {
        VqAdxRemoveOpenFile();
    }
    // Streams the ports start do not count against the limit.
    EXPECT_EQ(ArPort_PlayFile(0, "bgm+", "se/a.adx", 0), 1);
    Frame();
    // The port's own stream is running here, yet the count is back at 0 because only the manual
    // additions moved it.
    EXPECT_EQ(VqAdxGetOpenFileCount(), 0u);
}

TEST_F(ArTest, PortsOutsideTheTableAreRefused)
{
    // The table holds ports 0 to 14, so 15 is the first index past its end. Getters answer with
    // their neutral values, and the two void calls at the end only have to return without touching
    // a port.
    for (int32_t port : {-1, -7, 15, 1000}) {
        EXPECT_EQ(ArPort_Create(port, 1, 44100, 0, nullptr, 0), AR_ERR_BAD_PORT) << port;
        EXPECT_EQ(ArPort_Destroy(port), AR_ERR_BAD_PORT) << port;
        EXPECT_EQ(ArPort_PlayFile(port, "bgm+", "x.adx", 0), 0) << port;
        EXPECT_EQ(ArPort_PlayAfs(port, 0, 1, 0), 0) << port;
        EXPECT_EQ(ArPort_GetStatus(port), 0) << port;
        EXPECT_EQ(ArPort_GetErrorCode(port), -999) << port;
        EXPECT_EQ(ArPort_GetVolume(port), 0.0f) << port;
        ArPort_SetVolume(port, 1.0f);
        ArPort_Stop(port);
    }
}

TEST_F(ArTest, AKitThatCannotMakeAPlayerLeavesThePortWithoutHandle)
{
    // Two players of our own leave the kit room for 14 ports.
    void* work[2];
    ADXT own[2];
    for (int i = 0; i < 2; ++i) {
        work[i] = std::malloc(size_t(adxt_CalcWorkSize(1)));
        own[i] = adxt_Create(1, work[i], adxt_CalcWorkSize(1));
        ASSERT_NE(own[i], nullptr);
    }
    for (int32_t p = 0; p < 14; ++p) {
        ASSERT_EQ(ArPort_Create(p, 1, 44100, 0, nullptr, 0), 0) << p;
    }
    // Two own players and 14 ports make 16, so the next creation fails in the kit. The port must
    // then look untouched: not created, and offered again by the search for a free one.
    EXPECT_EQ(ArPort_Create(14, 1, 44100, 0, nullptr, 0), AR_ERR_PORT_CREATE);
    EXPECT_EQ(ArPort_IsCreated(14), 0);
    EXPECT_EQ(ArPort_FindFree(), 14);
    EXPECT_EQ(ArPort_PlayFile(14, "bgm+", "x.adx", 0), 0);
    // Creating a port again destroys its old player first, so the kit has room for it.
    EXPECT_EQ(ArPort_Create(3, 2, 44100, 0, nullptr, 0), 0);
    for (int i = 0; i < 2; ++i) {
        // The player goes before its work buffer, which it uses for as long as it exists.
        adxt_Destroy(own[i]);
        std::free(work[i]);
    }
}

TEST_F(ArTest, LevelSettersStoreWhileThePresentLevelIsInRange)
{
    // Volume 1 sends the top level, 0.5 top + (bottom - top) / 4.
    ASSERT_EQ(ArPort_Create(0, 1, 44100, 0, nullptr, 0), 0);
    ArPort_SetLevelRange(0, -100, -500);
    ArPort_SetVolume(0, 1.0f);
    EXPECT_EQ(ArPort_GetLevel(0), -100);
    ArPort_SetVolume(0, 0.5f);
    // A quarter of the way from -100 to -500: -100 + (-400) / 4 = -200.
    EXPECT_EQ(ArPort_GetLevel(0), -200);
    // Present levels -100 and -500 lie in range: the new values are stored, whatever they are.
    ArPort_SetLevelTop(0, 0);
    ArPort_SetLevelBottom(0, -1000);
    ArPort_SetVolume(0, 0.5f);
    EXPECT_EQ(ArPort_GetLevel(0), -250); // 0 + (-1000) / 4
    // A present bottom of -1000 lies outside: the setter leaves it, the top (0, inside) still moves.
    ArPort_SetLevelRange(0, -40, -960);
    ArPort_SetVolume(0, 0.5f);
    // The -960 in this sum is the distance from top -40 to the kept bottom -1000, not the bottom
    // just passed in; had that been stored, the level would be -40 + (-920) / 4 = -270.
    EXPECT_EQ(ArPort_GetLevel(0), -280); // -40 + (-960) / 4
    ArPort_SetLevel(0, 50);
    EXPECT_EQ(ArPort_GetLevel(0), 0);
}

TEST_F(ArTest, AFadeStepsOncePerServerRunAndMayStopThePort)
{
    PutSound("se/a.adx");
    ASSERT_EQ(ArPort_Create(0, 1, 44100, 0, nullptr, 0), 0);
    ASSERT_EQ(ArPort_PlayFile(0, "bgm+", "se/a.adx", 0), 1);
    ArPort_SetVolume(0, 1.0f);
    // Ten frames from 1 to 0 take 0.1 off per server run, so five runs leave 0.5 and ten reach the
    // floor, where the fade ends and stops the port.
    ArPort_Fade(0, 0.0f, 10, 1);
    EXPECT_EQ(ArPort_IsFading(0), 1);
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_EQ(ArPort_GetLevel(0), -240); // volume 0.5
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_EQ(ArPort_IsFading(0), 0);
    EXPECT_EQ(ArPort_GetLevel(0), -960);
    // The stop comes with the fade's last step; one more run lets the poll pick up the stopped
    // status.
    Frame();
    EXPECT_EQ(ArPort_GetStatus(0), AR_STAT_STOP);
    // A start cancels a fade; fewer than two frames set the volume at once.
    ArPort_Fade(0, 1.0f, 30, 0);
    ArPort_PlayFile(0, "bgm+", "se/a.adx", 0);
    EXPECT_EQ(ArPort_IsFading(0), 0);
    ArPort_Fade(0, 0.5f, 1, 0);
    EXPECT_EQ(ArPort_GetLevel(0), -240);
}

// Runs without the fixture because it drives start-up and shut-down itself, in both the wrong and
// the right order.
TEST(ArLayer, InitBeforeTheOutputFailsAndFinishEndsTheRun)
{
    const uint32_t out[2] = {0, 0};
    ASSERT_EQ(Ar_InitOutput(out), 1); // a clean layer
    Ar_FinishOutput();
    const uint32_t ports[2] = {0, 15};
    EXPECT_EQ(Ar_Init(ports), AR_ERR_INIT);
    EXPECT_NE(Ar_GetFlags() & AR_FLAG_INIT_FAILED, 0);
    EXPECT_EQ(Ar_GetState(), AR_ERR_INIT);
    // The failure is latched, so a further call gives the same error even without a block.
    // Starting the output again clears it, as the state check below shows.
    EXPECT_EQ(Ar_Init(nullptr), AR_ERR_INIT);

    ASSERT_EQ(Ar_InitOutput(out), 1);
    EXPECT_EQ(Ar_GetState(), AR_ERR_NOT_INIT);
    EXPECT_EQ(Ar_Init(ports), 0);
    EXPECT_EQ(Ar_GetState(), 0);
    EXPECT_EQ(Ar_GetFlags() & (AR_FLAG_INIT | AR_FLAG_RUNNING | AR_FLAG_PORTS),
              AR_FLAG_INIT | AR_FLAG_RUNNING | AR_FLAG_PORTS);
    EXPECT_EQ(Ar_Init(ports), 0); // already initialised
    Ar_Finish();
    // Finishing clears the running flag but leaves the initialised one set, so that flag alone
    // does not tell whether ports can be used; creating one is refused from here on.
    EXPECT_EQ(Ar_GetFlags() & (AR_FLAG_RUNNING | AR_FLAG_FINISHED | AR_FLAG_INIT), AR_FLAG_FINISHED | AR_FLAG_INIT);
    EXPECT_EQ(ArPort_Create(0, 1, 44100, 0, nullptr, 0), AR_ERR_BAD_PORT);
    EXPECT_EQ(Ar_FinishOutput(), 1);
}

} // namespace
