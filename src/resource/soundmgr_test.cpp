// soundmgr_test.cpp -- the sound manager over the real port layer and our kit: reservations,
// muting, pans, ducking, deferred effects, copy limits, the volume table and refused requests
#include "resource/soundmgr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "resource/internal/sound_testing.h"

namespace {

// Drives the sound manager frame by frame over the real port layer with small sounds made in
// memory. The fixture stores the files, installs hooks and starts the manager; the hooks answer
// from g_seen and log into it, so a test changes the mode or the advertise flag by writing there.
// Fades, ducking and delays move on when SoundFrame runs, so the tests count frames to reach exact
// moments. The last two tests use no fixture and check what the calls answer without a manager.
struct Seen {
    int32_t mode = 0;
    uint32_t advertise = 1;
    std::vector<std::string> log;
};
// Global because the hooks are plain function pointers and can carry no state of their own; the
// fixture resets it for each of its tests.
Seen g_seen;

// The lambdas capture nothing, which is what lets them convert to function pointers. The null
// service tick keeps the default one.
const SoundHooks kHooks = {[] { return g_seen.mode; }, [] { return g_seen.advertise; },
                           [](const char* text) { g_seen.log.emplace_back(text); }, nullptr};

KitBytes VolumeFile(uint32_t count, float value)
{
    KitBytes b(4 + 4 * size_t(count));
    std::memcpy(b.data(), &count, 4);
    for (uint32_t i = 0; i < count; ++i) {
        // Neighbouring entries differ by 0.0001, so a value read from the wrong column shows:
        // entry 22 of a table starting at 0.5 is 0.5022.
        const float v = value + float(i) / 10000.0f;
        std::memcpy(b.data() + 4 + 4 * i, &v, 4);
    }
    return b;
}

class SoundTest : public wztest::ArTest {
protected:
    void SetUp() override
    {
        ArTest::SetUp();
        g_seen = Seen();
        // The files must be in place before SoundMgr_Init below, since the manager reads the
        // volume tables as it starts.
        for (const char* name : {"se/Win.adx", "se/20_Kettei.adx", "se/Credit.adx", "voice/v.adx"}) {
            PutSound(name);
        }
        std::vector<KitBytes> tracks;
        // Music ids are file indices of this archive, so with four tracks the ids 1 to 3 can be
        // started.
        for (int i = 0; i < 4; ++i) {
            tracks.push_back(WzWavTone(2, 44100, 44100));
        }
        Put("bgm.afs", WzAfsBuild(tracks));
        Put("se.bin", VolumeFile(518, 0.5f));
        Put("motion.bin", VolumeFile(117, 0.1f)); // one entry short: the row keeps its default
        // Installed before the start, so that the manager has these hooks from its first call on.
        SoundMgr_SetHooks(&kHooks);
        SoundMgr_Init();
    }
    void TearDown() override
    {
        SoundMgr_Finalize();
        // Put back to the defaults after the manager is gone, so that later tests do not get
        // answers from g_seen.
        SoundMgr_SetHooks(nullptr);
        ArTest::TearDown();
    }
    // One frame as the program runs it.
    void SoundFrame()
    {
        // Clearing comes first: ports marked in the last frame can be handed out again once they
        // are idle. The port layer then moves on, and the manager's update follows it.
        SoundMgr_ClearReservations();
        Frame();
        SoundMgr_Update();
    }
    static bool Logged(const std::string& s)
    {
        for (const std::string& l : g_seen.log) {
            if (l == s) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(SoundTest, TheVolumeTableReadsWholeRowsOnly)
{
    EXPECT_FLOAT_EQ(SoundMgr_GetTableVolume(2, 0), 0.5f);
    EXPECT_FLOAT_EQ(SoundMgr_GetTableVolume(2, 22), 0.5022f);
    // The whole row falls back although its file has an entry 7; reading the short file would give
    // 0.1007.
    EXPECT_FLOAT_EQ(SoundMgr_GetTableVolume(1, 7), 0.65f);
    EXPECT_FLOAT_EQ(SoundMgr_GetTableVolume(0, 3), 0.65f); // no file
    // Column 1325 yields the default of row 3, while row 14 below lies outside the table and
    // yields 0.
    EXPECT_FLOAT_EQ(SoundMgr_GetTableVolume(3, 1325), 0.8f);
    EXPECT_FLOAT_EQ(SoundMgr_GetTableVolume(14, 0), 0.0f);
}

TEST_F(SoundTest, ReservationsSkipTheLastPortAndRunOut)
{
    const int32_t a = SoundMgr_GetPortSe();
    const int32_t b = SoundMgr_GetPortSe();
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1) << "two requests of one frame get two ports";
    SoundFrame();
    // Port 0 is free and unmarked now, but port 1 was handed out last: 0 comes next.
    EXPECT_EQ(SoundMgr_GetPortSe(), 0);
    SoundFrame();
    EXPECT_EQ(SoundMgr_GetPortSe(), 1) << "the port handed out last is skipped in a later frame too";

    // Ports 0-6 busy, 7 free but handed out last.
    for (int32_t p = 0; p < 7; ++p) {
        // Starting on a port by number reserves nothing, so port 1 is still the one handed out
        // last after this loop.
        ASSERT_EQ(SoundMgr_PlayPort(p, "se/Win.adx", 2, 0, 512.0f, 0), 1);
    }
    SoundFrame();
    EXPECT_EQ(SoundMgr_GetPortSe(), 7);
    SoundFrame();
    g_seen.log.clear();
    // Port 7 is idle and its mark is cleared, but it was handed out last and the other seven are
    // busy, so the request fails and logs it.
    EXPECT_EQ(SoundMgr_GetPortSe(), -1);
    EXPECT_TRUE(Logged("SOUNDMGR GETPORTSE OVER!!"));
    // The -1 of a failed reservation may go straight into SoundMgr_PlayPort, which answers 0;
    // callers can therefore nest the two calls.
    EXPECT_EQ(SoundMgr_PlayPort(-1, "se/Win.adx", 2, 0, 512.0f, 0), 0);

    // Voice ports 8-12, silently.
    g_seen.log.clear();
    std::vector<int32_t> voices;
    // Six requests in one frame meet five voice ports, so the sixth gets -1. Unlike the effect
    // ports, running out leaves no log line.
    for (int i = 0; i < 6; ++i) {
        voices.push_back(SoundMgr_GetPortVoice());
    }
    EXPECT_EQ(voices, (std::vector<int32_t>{8, 9, 10, 11, 12, -1}));
    EXPECT_TRUE(g_seen.log.empty());
}

TEST_F(SoundTest, AttractModeWithoutAdvertiseSoundMutesAllButTheFreePort)
{
    ASSERT_EQ(SoundMgr_PlayBgm(2), 1);
    const float music = SoundMgr_GetBgmVolume();
    // Both conditions are needed for muting: mode 2 and the advertise flag at 0. The end of the
    // test turns each of them off in turn.
    g_seen.mode = 2;
    g_seen.advertise = 0;
    EXPECT_EQ(SoundMgr_IsMuted(), 1);
    EXPECT_EQ(SoundMgr_PlayPort(3, "se/Win.adx", 2, 0, 512.0f, 0), 0);
    EXPECT_EQ(SoundMgr_PlayPort(3, "se/Win.adx", 2, 0, 512.0f, 1), 1);
    EXPECT_EQ(SoundMgr_PlayPort(14, "se/Credit.adx", 2, 227, 512.0f, 0), 1);
    // Functions that choose the port themselves answer with a port number, so their refusal is -1,
    // where SoundMgr_PlayPort gives 0.
    EXPECT_EQ(SoundMgr_PlaySeRestart("se/20_Kettei.adx", 2, 22, 1), -1);
    EXPECT_EQ(SoundMgr_PlayKind("voice/v.adx", 1, 0, 1, 0.6f), -1);
    // Kind 3 goes to port 14, which muting does not touch, so this one plays.
    EXPECT_EQ(SoundMgr_PlayKind("se/20_Kettei.adx", 2, 22, 3, 0.6f), 14);
    EXPECT_EQ(SoundMgr_PlayBgm(3), 0);
    // The refused request for music 3 must change nothing, hence the exact comparison: music 2
    // keeps its id and its volume.
    EXPECT_EQ(SoundMgr_GetBgmVolume(), music);
    EXPECT_EQ(SoundMgr_GetBgmId(), 2);
    // Attract mode with advertise sound on, or advertise sound off outside attract: plays.
    g_seen.advertise = 1;
    EXPECT_EQ(SoundMgr_PlayPort(4, "se/Win.adx", 2, 0, 512.0f, 0), 1);
    g_seen.advertise = 0;
    g_seen.mode = 3;
    EXPECT_EQ(SoundMgr_PlayPort(5, "se/Win.adx", 2, 0, 512.0f, 0), 1);
}

TEST_F(SoundTest, PansAndVolumesOfAStart)
{
    const struct {
        float pan;
        int32_t step;
    } cases[] = {{0.0f, -15}, {512.0f, 0}, {1024.0f, 15}, {2000.0f, 15}, {-50.0f, -15}, {768.0f, 7}};
    for (const auto& c : cases) {
        ASSERT_EQ(SoundMgr_PlayPort(2, "se/20_Kettei.adx", 2, 22, c.pan, 0), 1);
        // The range 0..1024 maps to 31 steps and values outside it are clamped. 768 is half way to
        // the right, 7.5 of 15 steps, and the fraction is dropped to give 7.
        EXPECT_EQ(adxt_GetOutPan(ArPort_GetHandle(2), 0), c.step) << c.pan;
    }
    EXPECT_NEAR(SoundMgr_GetVolume(2), 0.5022f, 0.005f);
    // Music: row 0 by id, unpanned; id with index 0 only sets the volume.
    ASSERT_EQ(SoundMgr_PlayBgm(0), 0);
    EXPECT_NEAR(SoundMgr_GetVolume(13), 0.65f, 0.005f);
    EXPECT_EQ(SoundMgr_GetBgmId(), -1);
    ASSERT_EQ(SoundMgr_PlayBgm(3), 1);
    EXPECT_EQ(SoundMgr_GetBgmId(), 3);
    // The music id is known as soon as the start returns; the playing state is read after a frame
    // has run.
    SoundFrame();
    EXPECT_EQ(SoundMgr_IsPlaying(13), 1);
    SoundMgr_StopBgm();
    EXPECT_EQ(SoundMgr_GetBgmId(), -1);
}

TEST_F(SoundTest, AJingleDucksTheMusicAndItComesBackOverThirtyFrames)
{
    ASSERT_EQ(SoundMgr_PlayBgm(1), 1);
    ASSERT_EQ(SoundMgr_PlayPort(SoundMgr_GetPortSe(), "se/Win.adx", 2, 366, 512.0f, 0), 1);
    // Column 366 of row 2 is a jingle that holds the music down for 156 frames; column 365, tried
    // at the end, is not.
    EXPECT_FLOAT_EQ(SoundMgr_GetDuckTime(), 156.0f);
    // Ducked music runs at 0.8 of its table volume: 0.8 * 0.65 = 0.52.
    const float low = 0.8f * 0.65f;
    for (int f = 0; f < 155; ++f) {
        SoundFrame();
    }
    EXPECT_NEAR(SoundMgr_GetVolume(13), low, 0.005f);
    EXPECT_FLOAT_EQ(SoundMgr_GetDuckTime(), 1.0f);
    // The 156th frame uses up the time, but the volume is still 0.52 then; the climb begins with
    // the frame after.
    SoundFrame();
    EXPECT_EQ(SoundMgr_GetDuckTime(), 0.0f);
    EXPECT_NEAR(SoundMgr_GetVolume(13), low, 0.005f);
    for (int f = 0; f < 15; ++f) {
        SoundFrame();
    }
    // Half of the thirty frames gives the middle between 0.52 and 0.65, which is 0.585, so the
    // climb is linear.
    EXPECT_NEAR(SoundMgr_GetVolume(13), (low + 0.65f) / 2.0f, 0.005f);
    for (int f = 0; f < 15; ++f) {
        SoundFrame();
    }
    EXPECT_NEAR(SoundMgr_GetVolume(13), 0.65f, 0.005f);
    // Another sound of row 2 ducks nothing.
    ASSERT_EQ(SoundMgr_PlayPort(SoundMgr_GetPortSe(), "se/Win.adx", 2, 365, 512.0f, 0), 1);
    EXPECT_EQ(SoundMgr_GetDuckTime(), 0.0f);
}

TEST_F(SoundTest, AQueuedEffectSoundsOnlyPastItsDelay)
{
    EXPECT_EQ(SoundMgr_QueueSe("se/20_Kettei.adx", 2, 22, 0, 30.0f), 0);
    EXPECT_EQ(SoundMgr_QueueSe("se/Win.adx", 2, 0, 0, 5.0f), 1);
    SoundMgr_CancelQueuedSe(1);
    for (int f = 0; f < 30; ++f) {
        SoundFrame();
    }
    EXPECT_EQ(SoundMgr_CountPlaying("se/20_Kettei.adx"), 0) << "not at exactly 30";
    EXPECT_EQ(SoundMgr_CountPlaying("se/Win.adx"), 0) << "cancelled";
    // The 31st frame is the first one past a delay of 30, and there the effect starts.
    SoundFrame();
    EXPECT_EQ(SoundMgr_CountPlaying("se/20_Kettei.adx"), 1);
    // Eight slots, then none.
    for (int i = 0; i < 8; ++i) {
        // Slot 0 was freed when its effect started and slot 1 when it was cancelled. Getting i
        // back each time shows that both are reused and that the lowest free slot is taken.
        EXPECT_EQ(SoundMgr_QueueSe("se/Win.adx", 2, 0, 0, 100.0f), i);
    }
    EXPECT_EQ(SoundMgr_QueueSe("se/Win.adx", 2, 0, 0, 100.0f), -1);
}

TEST_F(SoundTest, CopyLimitsCountTheFileAPortLastStarted)
{
    const int32_t p = SoundMgr_PlaySeRestart("se/20_Kettei.adx", 2, 22, 0);
    ASSERT_GE(p, 0);
    // Max copies 0: the port that holds the effect restarts it.
    SoundFrame();
    EXPECT_EQ(SoundMgr_PlaySeRestart("se/20_Kettei.adx", 2, 22, 0), p);
    EXPECT_EQ(SoundMgr_FindSePort("se/20_Kettei.adx"), p);
    SoundFrame();
    // One port holds the file and the limit is 2, so a new port is taken instead of restarting p.
    const int32_t q = SoundMgr_PlaySeRestart("se/20_Kettei.adx", 2, 22, 2);
    EXPECT_NE(q, p);
    EXPECT_EQ(SoundMgr_CountPlaying("se/20_Kettei.adx"), 2);
    // A stopped effect still counts until its port is reused.
    SoundMgr_StopAllSe();
    SoundFrame();
    // Both stopped ports still hold the file's name, so two copies count against the limit of 2
    // and the request is refused.
    EXPECT_EQ(SoundMgr_PlaySeMax("se/20_Kettei.adx", 2, 22, 2), -1);
    // Port p was not handed out last: the new effect takes it over.
    EXPECT_EQ(SoundMgr_PlaySeMax("se/Win.adx", 2, 0, 1), p);
    // Port p now holds se/Win.adx, so q alone is left with the other file.
    EXPECT_EQ(SoundMgr_CountPlaying("se/20_Kettei.adx"), 1);
    // Kind 2 sets every port holding the file to the volume given.
    ASSERT_EQ(SoundMgr_PlayKind("se/20_Kettei.adx", 2, 22, 2, 0.25f), 13);
    for (int32_t port : {q, 13}) {
        EXPECT_NEAR(SoundMgr_GetVolume(port), 0.25f, 0.005f) << port;
    }
    EXPECT_NEAR(SoundMgr_GetVolume(p), 0.5f, 0.005f);
    // A file that played to its end no longer counts; the stopped port still holds its file.
    for (int f = 0; f < 90; ++f) {
        SoundFrame();
    }
    EXPECT_EQ(SoundMgr_CountPlaying("se/20_Kettei.adx"), 1);
    EXPECT_EQ(SoundMgr_CountPlaying("se/Win.adx"), 0);
}

TEST_F(SoundTest, StopAllLeavesTheFreePortAndFadesEndSilent)
{
    ASSERT_EQ(SoundMgr_PlayBgm(1), 1);
    ASSERT_EQ(SoundMgr_PlayPort(14, "se/Credit.adx", 2, 227, 512.0f, 0), 1);
    ASSERT_EQ(SoundMgr_PlayPort(0, "se/Win.adx", 2, 0, 512.0f, 0), 1);
    SoundFrame();
    SoundMgr_FadeOutAll(10.0f);
    for (int f = 0; f < 5; ++f) {
        SoundFrame();
    }
    // Five of ten frames take the table volume of 0.5 down to 0.25.
    EXPECT_NEAR(SoundMgr_GetVolume(0), 0.25f, 0.01f);
    // Port 14 keeps its full table value, 0.5 + 227 / 10000.
    EXPECT_NEAR(SoundMgr_GetVolume(14), 0.5227f, 0.01f) << "the free port is no part of the fade";
    for (int f = 0; f < 5; ++f) {
        SoundFrame();
    }
    EXPECT_EQ(SoundMgr_GetVolume(0), 0.0f);
    EXPECT_EQ(SoundMgr_IsPlaying(0), 1) << "a faded port plays on silently";
    // The fade silences ports without ending them, so the stop is still needed; port 14 is left
    // out of this too.
    SoundMgr_StopAll();
    SoundFrame();
    EXPECT_EQ(SoundMgr_GetBgmVolume(), 0.0f);
    EXPECT_EQ(SoundMgr_GetBgmId(), -1);
    EXPECT_EQ(SoundMgr_IsPlaying(13), 0);
    EXPECT_EQ(SoundMgr_IsPlaying(0), 0);
    EXPECT_EQ(SoundMgr_IsPlaying(14), 1);
}

TEST_F(SoundTest, RefusedRequests)
{
    // Ports outside -1..14.
    for (int32_t port : {-2, 15, 99}) {
        EXPECT_EQ(SoundMgr_PlayPort(port, "se/Win.adx", 2, 0, 512.0f, 1), 0) << port;
        EXPECT_EQ(SoundMgr_IsPlaying(port), 0) << port;
        // These three calls return nothing to check; the test shows that they come back for a port
        // outside the range.
        SoundMgr_StopPort(port);
        SoundMgr_SetVolume(port, 1.0f);
        SoundMgr_PausePort(port);
    }
    // A path of 63 characters or more plays, but the port keeps the name it held before.
    const std::string longPath = "se/" + std::string(60, 'x');
    PutSound(longPath.c_str());
    ASSERT_EQ(SoundMgr_PlayPort(2, "se/Credit.adx", 2, 0, 512.0f, 0), 1);
    EXPECT_EQ(SoundMgr_PlayPort(2, longPath.c_str(), 2, 0, 512.0f, 0), 1);
    EXPECT_EQ(SoundMgr_FindSePort("se/Credit.adx"), 2);
    EXPECT_EQ(SoundMgr_CountPlaying(longPath.c_str()), 0);
    // A deferred effect keeps the first 63 characters of its path.
    const int32_t slot = SoundMgr_QueueSe(longPath.c_str(), 2, 0, 0, 1.0f);
    EXPECT_GE(slot, 0);
    SoundMgr_CancelQueuedSe(slot);
    SoundMgr_StopPort(2);
    // Music ids without a volume entry.
    for (int32_t id : {125, 65536 + 1, -1}) {
        EXPECT_EQ(SoundMgr_PlayBgm(id), 0) << id;
    }
    EXPECT_EQ(SoundMgr_GetBgmId(), -1);
    // A start the port layer refuses still records the file on its port, without volume or ducking.
    ASSERT_EQ(SoundMgr_PlayPort(3, "se/Win.adx", 2, 0, 512.0f, 0), 1);
    // Raises the count of open ADX files until the port layer refuses further starts.
    for (int i = 0; i < 15; ++i) {
        VqAdxAddOpenFile();
    }
    EXPECT_EQ(SoundMgr_PlayPort(3, "se/20_Kettei.adx", 2, 22, 512.0f, 0), 0);
    // The reservation succeeds and the start fails, so the answer is -1 although the limit of 5
    // copies is far off.
    EXPECT_EQ(SoundMgr_PlaySeMax("se/Win.adx", 2, 366, 5), -1);
    // The count is taken back, so the starts that follow are no longer refused for it.
    for (int i = 0; i < 15; ++i) {
        VqAdxRemoveOpenFile();
    }
    EXPECT_EQ(SoundMgr_FindSePort("se/20_Kettei.adx"), 3);
    EXPECT_EQ(SoundMgr_CountPlaying("se/Win.adx"), 1) << "the port the refused effect reserved";
    // Files can be opened again by now; it is the name recorded by the refused start that fills
    // the limit of 1.
    EXPECT_EQ(SoundMgr_PlaySeMax("se/Win.adx", 2, 366, 1), -1) << "the refused start holds its copy";
    EXPECT_EQ(SoundMgr_GetDuckTime(), 0.0f) << "no ducking for a sound that did not start";
}

TEST(SoundMgrAbsent, NeutralAnswersWithoutTheManager)
{
    EXPECT_EQ(SoundMgr_QueueSe("se/Win.adx", 2, 0, 0, 1.0f), -1);
    EXPECT_EQ(SoundMgr_GetPortSe(), -1);
    EXPECT_EQ(SoundMgr_PlayPort(14, "se/Win.adx", 2, 0, 512.0f, 0), 0);
    EXPECT_EQ(SoundMgr_IsPlaying(0), 0);
    EXPECT_EQ(SoundMgr_CountPlaying("se/Win.adx"), 0);
    EXPECT_EQ(SoundMgr_FindSePort("se/Win.adx"), -1);
    EXPECT_EQ(SoundMgr_GetVolume(0), 0.0f);
    EXPECT_EQ(SoundMgr_GetBgmId(), -1);
    // With no manager these two need do no more than return.
    SoundMgr_Update();
    SoundMgr_StopAll();
}

TEST(SoundMgrAbsent, ThePlayHookSeesEveryRequestAsMade)
{
    // Static, so that the hook below can reach it without a capture; it outlives the test, hence
    // the clear for a repeated run.
    static std::vector<SoundPlayCall> calls;
    calls.clear();
    SoundPlayHook old = SoundMgr_SetPlayHook([](const SoundPlayCall& c) { calls.push_back(c); });
    SoundMgr_PlayPort(14, "se/Credit.adx", 2, 227, 512.0f, 0);
    SoundMgr_PlayPort(-1, "se/Error.adx", 2, 239, 100.0f, 1);
    SoundMgr_SetPlayHook(old);
    // Both requests arrive, even the one for port -1, and with no manager running, because the
    // hook is called ahead of the checks.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].port, 14);
    EXPECT_EQ(calls[0].path, "se/Credit.adx");
    EXPECT_EQ(calls[1].port, -1);
    EXPECT_EQ(calls[1].column, 239);
    EXPECT_EQ(calls[1].pan, 100.0f);
    EXPECT_EQ(calls[1].force, 1);
}

} // namespace
