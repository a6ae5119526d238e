// pnsfd_control_test.cpp -- movie player control and header analysis over the kit: sources,
// analysis, start (single, in a row, looping), per-frame frames and statuses, volume, channels
#include "movie/pnsfdcontrol.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "framework/heap/vqheap.h"
#include "movie/sfd_testing.h"

namespace {

using wztest::GameStartParam;
using wztest::LogCapture;
using wztest::SfdTest;
using wztest::TestControl;
using Shown = TestControl::Frame;

constexpr uint32_t W = 32, H = 16;
constexpr int64_t kFrameMicro = 100000; // the test movies run at 10 frames a second

class SfdControlTest : public SfdTest {
protected:
    void TearDown() override
    {
        for (TestControl* c : m_owned) {
            c->SetTtl(-1);
            delete c;
        }
        SfdTest::TearDown();
    }
    TestControl* Make()
    {
        m_owned.push_back(new TestControl);
        return m_owned.back();
    }
    // Frames until the control's busy bit clears (at most n); the frames run.
    int UntilIdle(TestControl* c, int n = 10)
    {
        int i = 0;
        while ((c->m_uFlags & PNSFD_BUSY) && i < n) {
            MovieFrame();
            i++;
        }
        return i;
    }
    // The second Y byte of test-pattern frame i.
    static uint8_t Y1(uint32_t i) { return uint8_t(1 + 8 * i); }
    void Step()
    {
        m_clock.Advance(kFrameMicro);
        MovieFrame();
    }

    std::vector<TestControl*> m_owned;
};

TEST_F(SfdControlTest, AFileIsAnalysedThenPlaysItsFramesAtTheFrameRate)
{
    Put("a.sfd", WzMovieBuildPattern(W, H, 10000, 4));
    TestControl* c = Make();
    ASSERT_EQ(c->AddFile("sofdec+", "a.sfd"), 1);
    EXPECT_EQ(c->GetAnalyzeWorkSize(), 20480);
    std::vector<uint8_t> area(1 << 16);
    VqHeap own(area.data(), uint32_t(area.size()), 64);
    ASSERT_EQ(c->AnalyzeWithHeap(&own), 1);
    EXPECT_TRUE(c->m_uFlags & PNSFD_BUSY);
    PnSfdStartParam param = GameStartParam();
    EXPECT_EQ(c->Start(&param, 0), 0); // still analysing
    EXPECT_EQ(UntilIdle(c), 2);
    const MwsfdHdrInf* r = c->GetAnalyzer()->GetResult();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->width, int32_t(W));
    VqHeapInfo info;
    own.GetInfo(&info);
    EXPECT_EQ(info.usedCount, 0u); // the header buffer went back to the heap it came from

    ASSERT_EQ(c->Start(&param, 0), 1);
    EXPECT_EQ(c->outputs, 1);
    EXPECT_EQ(c->GetCreateParam().max_width, int32_t(W));
    EXPECT_EQ(c->allocs.size(), 1u);
    EXPECT_EQ(c->alignments[0], 64u);
    EXPECT_TRUE((c->m_uFlags & (PNSFD_BUSY | PNSFD_PLAYING)) == (PNSFD_BUSY | PNSFD_PLAYING));
    MovieFrame();
    EXPECT_FALSE(c->m_uFlags & PNSFD_BUSY);
    EXPECT_TRUE(c->m_uFlags & PNSFD_HAS_FRAME);
    MovieFrame(); // no time passed: no new frame
    for (int i = 0; i < 3; i++) {
        Step();
    }
    EXPECT_EQ(c->frames, (std::vector<Shown>{{0, 0, Y1(0)}, {0, 1, Y1(1)}, {0, 2, Y1(2)}, {0, 3, Y1(3)}}));
    EXPECT_TRUE(c->m_uFlags & PNSFD_PLAYING);
    Step();
    EXPECT_TRUE(c->m_uFlags & PNSFD_PLAY_END);
    EXPECT_FALSE(c->m_uFlags & PNSFD_PLAYING);
    Step();
    EXPECT_EQ(c->frames.size(), 4u); // the output keeps the last frame
}

TEST_F(SfdControlTest, AMissingMovieEndsWithAnErrorAfterBoundedTries)
{
    TestControl* c = Make();
    ASSERT_EQ(c->AddFile("sofdec+", "none.sfd"), 1);
    ASSERT_EQ(c->Analyze(), 1);
    LogCapture log;
    int frames = UntilIdle(c, 50);
    EXPECT_LT(frames, 50);
    EXPECT_EQ(c->GetAnalyzer()->GetTries(), PNSFD_ANALYZE_TRIES);
    EXPECT_TRUE(c->HasError());
    EXPECT_FALSE(c->m_uFlags & PNSFD_BUSY);
    EXPECT_TRUE(log.Contains("[pnsfd]err: cannot read the movie header.<none.sfd>\n"));
    PnSfdStartParam param = GameStartParam();
    EXPECT_EQ(c->Start(&param, 0), 0);
}

TEST_F(SfdControlTest, MemoryMoviesAreAnalysedAtOnce)
{
    KitBytes movie = WzMovieBuildPattern(W, H, 10000, 40); // well over 20,480 bytes
    KitBytes shortMovie(movie.begin(), movie.begin() + 20479);
    TestControl* s = Make();
    ASSERT_EQ(s->AddMemory(shortMovie.data(), uint32_t(shortMovie.size())), 1);
    EXPECT_EQ(s->GetAnalyzeWorkSize(), 0);
    EXPECT_EQ(s->Analyze(), 0);

    TestControl* c = Make();
    EXPECT_EQ(c->GetAnalyzeWorkSize(), -1);
    EXPECT_EQ(c->Analyze(), 0); // no source
    ASSERT_EQ(c->AddMemory(movie.data(), uint32_t(movie.size())), 1);
    ASSERT_EQ(c->Analyze(), 1);
    ASSERT_NE(c->GetAnalyzer()->GetResult(), nullptr);
    EXPECT_EQ(c->GetAnalyzer()->GetResult()->frame_count, 40);
    EXPECT_EQ(c->Analyze(), 0); // an analyzer exists
    MovieFrame();
    PnSfdStartParam param = GameStartParam();
    ASSERT_EQ(c->Start(&param, 0), 1);
    MovieFrame();
    EXPECT_EQ(c->frames.size(), 1u);

    EXPECT_EQ(c->AddMemory(nullptr, 10), 0);
    EXPECT_EQ(c->AddMemory(movie.data(), 0), 0);
    EXPECT_EQ(c->AddFile("sofdec+", "b.sfd"), 0); // playing: refused
}

TEST_F(SfdControlTest, TwoMembersOfAPartitionPlayInARowAndLoop)
{
    Put("m.afs", WzAfsBuild({WzMovieBuildPattern(W, H, 10000, 2), WzMovieBuildPattern(W, H, 10000, 3)}));
    VqAfsPartitionParam pp = {7, 2, nullptr};
    auto* pt = new VqAfsPartition("sofdec+", "m.afs", &pp);
    ASSERT_EQ(pt->LoadSync(), 1);

    TestControl* c = Make();
    ASSERT_EQ(c->AddAfs(pt, 0), 1);
    ASSERT_EQ(c->AddAfs(pt, 1), 1);
    EXPECT_EQ(c->AddAfs(nullptr, 1), 0);
    ASSERT_EQ(c->Analyze(), 1);
    UntilIdle(c);
    PnSfdStartParam param = GameStartParam();
    ASSERT_EQ(c->Start(&param, 1), 1);
    MovieFrame();
    for (int i = 0; i < 6; i++) {
        Step();
    }
    EXPECT_EQ(
        c->frames,
        (std::vector<Shown>{
            {0, 0, Y1(0)}, {0, 1, Y1(1)}, {1, 0, Y1(0)}, {1, 1, Y1(1)}, {1, 2, Y1(2)}, {2, 0, Y1(0)}, {2, 1, Y1(1)}}));
    c->ReleaseLoop();
    EXPECT_FALSE(c->m_uFlags & PNSFD_LOOP);
    for (int i = 0; i < 4; i++) {
        Step();
    }
    EXPECT_TRUE(c->m_uFlags & PNSFD_PLAY_END);
    EXPECT_EQ(c->frames.back(), (Shown{3, 2, Y1(2)}));
    c->Kill();
    EXPECT_EQ(c->released, 2); // at the start and at the kill
    PnSfdSystemUpdate();
    m_owned.pop_back(); // deleted by the sweep
    delete pt;
}

TEST_F(SfdControlTest, VolumeChannelsAndPause)
{
    Put("a.sfd", WzMovieBuildPattern(W, H, 10000, 4));
    TestControl* c = Make();
    c->AddFile("sofdec+", "a.sfd");
    EXPECT_EQ(c->GetVolume(), 0);
    EXPECT_EQ(c->SetVideoCh(1), 1); // no frame yet: stored
    EXPECT_EQ(c->SetVideoCh(0), 1);
    c->Analyze();
    UntilIdle(c);
    PnSfdStartParam param = GameStartParam();
    ASSERT_EQ(c->Start(&param, 0), 1);
    MovieFrame();
    struct Row {
        int32_t in, out;
    } rows[] = {{-2000, -960}, {5, 0}, {-300, -300}};
    for (const Row& r : rows) {
        c->SetVolume(r.in);
        EXPECT_EQ(c->GetVolume(), r.out) << r.in;
    }
    EXPECT_EQ(c->SetVideoCh(1), 0); // a frame was shown and the movie has one picture stream
    EXPECT_EQ(c->SetAudioCh(0), 1);
    EXPECT_EQ(c->SetAudioCh(1), 0); // no sound stream
    c->Pause(1);
    EXPECT_EQ(c->IsPaused(), 1);
    Step();
    Step();
    EXPECT_EQ(c->frames.size(), 1u);
    c->Pause(0);
    Step();
    EXPECT_EQ(c->frames.size(), 2u);

    // The dump says whether a cipher key is set, never the key.
    LogCapture log(3);
    c->SetCipherKey("K3Y-S3CRET");
    c->Dump();
    EXPECT_TRUE(log.Contains("cipher keycode ... ***"));
    EXPECT_FALSE(log.Contains("K3Y-S3CRET"));
    log.Clear();
    c->SetCipherKey(nullptr);
    c->Dump();
    EXPECT_TRUE(log.Contains("cipher keycode ... non"));
}

TEST_F(SfdControlTest, SoundTypesThePlatformCannotPlay)
{
    KitBytes movie = WzMovieBuildPattern(W, H, 10000, 40);
    struct Row {
        int32_t type;
        int start;
        std::vector<const char*> lines;
    } rows[] = {
        {PNSFD_SOUND_AHX, 1, {"not support AHX on Corvantis.", "Not Support AHX on corvantis."}},
        {PNSFD_SOUND_DOLBY, 1, {"not support DOLBY on Corvantis."}},
        {PNSFD_SOUND_MULTI, 0, {"not support MultiChannel on Windows, Linux(OpenAL)."}},
    };
    for (const Row& r : rows) {
        TestControl* c = Make();
        c->AddMemory(movie.data(), uint32_t(movie.size()));
        c->Analyze();
        MovieFrame();
        PnSfdStartParam param = GameStartParam();
        param.soundType = r.type;
        LogCapture log;
        EXPECT_EQ(c->Start(&param, 0), r.start) << r.type;
        for (const char* l : r.lines) {
            EXPECT_TRUE(log.Contains(l)) << l;
        }
        EXPECT_EQ(c->SetAudioCh(1), 0) << r.type;
    }
}

TEST_F(SfdControlTest, WorkTheControlCannotLendComesThroughTheKitsCallbacks)
{
    KitBytes movie = WzMovieBuildPattern(W, H, 10000, 40);
    TestControl* c = Make();
    c->tooLarge = 1;
    c->AddMemory(movie.data(), uint32_t(movie.size()));
    c->Analyze();
    MovieFrame();
    PnSfdStartParam param = GameStartParam();
    ASSERT_EQ(c->Start(&param, 0), 1);
    ASSERT_EQ(c->allocs.size(), 1u); // asked by the kit when the player was made
    EXPECT_EQ(c->GetCreateParam().work, nullptr);
    c->outputOk = 0;
    EXPECT_EQ(c->Start(&param, 0), 0); // already playing
    c->Stop();
    EXPECT_EQ(c->Start(&param, 0), 0); // the output cannot be made
    EXPECT_EQ(c->frees, 1);            // the earlier player's work went back
    EXPECT_EQ(c->GetPlayer(), nullptr);
}

} // namespace
