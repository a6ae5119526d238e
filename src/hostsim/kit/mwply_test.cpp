// mwply_test.cpp -- the kit's movie players: header, statuses, frames at the frame rate, loops,
// sources in a row, work memory
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "host/frameclock.h"
#include "hostsim/kit/adxkit.h"
#include "hostsim/kit/kittest.h"
#include "hostsim/kit/sfdkit.h"
#include "testing/testing.h"
#include "tools/kit/kitwriters.h"

namespace {

constexpr uint32_t W = 32, H = 16;

class MwPlyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        KitTest_Reset();
        ASSERT_EQ(1, KitTest_MovieSetUp(int32_t(W), int32_t(H), 5, &cprm, &work));
    }
    void TearDown() override
    {
        KitTest_Reset();
        FrameClock_Reset();
    }
    std::string Put(const std::string& name, const KitBytes& b)
    {
        std::string p = dir / name;
        EXPECT_TRUE(WzWriteFile(p, b));
        return p;
    }
    // Starts the player and takes it to playing; the clock then counts from 0.
    void ToPlaying(MWPLY p)
    {
        EXPECT_EQ(MWPLY_STAT_PREP, mwPlyGetStat(p));
        EXPECT_EQ(MWPLY_STAT_PLAYING, mwPlyGetStat(p));
    }
    // The frame handed out now (its number within its file), or -1; releases it.
    int32_t Take(MWPLY p, MwsfdFrmInf* out = nullptr)
    {
        MwsfdFrmInf f = {};
        mwPlyGetCurFrm(p, &f);
        if (out) {
            *out = f;
        }
        if (!f.bufadr) {
            return -1;
        }
        mwPlyRelCurFrm(p);
        return f.fno_per_file;
    }
    wztest::TempDir dir;
    wztest::ScopedManualClock clock{2000000000000};
    MwsfdCrePrm cprm = {};
    std::vector<uint8_t> work;
};

TEST_F(MwPlyTest, HeaderInformationOfOurMoviesOnly)
{
    KitBytes movie = WzMovieBuildPattern(W, H, 29970, 12);
    MwsfdHdrInf inf;
    ASSERT_EQ(1, mwPlyGetHdrInf(movie.data(), 20480, &inf));
    EXPECT_EQ(1, inf.playable);
    EXPECT_EQ(MWSFD_FTYPE_SFD_VIDEO, inf.ftype);
    EXPECT_EQ(int32_t(W), inf.width);
    EXPECT_EQ(int32_t(H), inf.height);
    EXPECT_EQ(29970, inf.fps);
    EXPECT_EQ(12, inf.frame_count);

    KitBytes odd = movie;
    odd[8] = 33; // odd width
    KitBytes wrongSize = movie;
    wrongSize[28] ^= 1;
    KitBytes noFps = movie;
    memset(noFps.data() + 16, 0, 4);
    for (const KitBytes* b : {&odd, &wrongSize, &noFps}) {
        EXPECT_EQ(0, mwPlyGetHdrInf(b->data(), int32_t(b->size()), &inf));
        EXPECT_EQ(0, inf.playable);
    }
    EXPECT_EQ(0, mwPlyGetHdrInf(movie.data(), 47, &inf));
}

TEST_F(MwPlyTest, FramesAreHandedOutOnceEachAtTheFrameRate)
{
    std::string path = Put("a.sfd", WzMovieBuildPattern(W, H, 30000, 4));
    MWPLY p = mwPlyCreateSofdec(&cprm);
    ASSERT_NE(nullptr, p);
    mwPlyStartFname(p, path.c_str());
    ToPlaying(p);
    EXPECT_EQ(4, mwPlyGetTotalFrmNum(p));
    EXPECT_EQ(0, Take(p));
    EXPECT_EQ(-1, Take(p)); // frame 0 again is not handed out
    EXPECT_EQ(0, mwPlyIsNextFrmReady(p));
    clock.Advance(33333);
    EXPECT_EQ(-1, Take(p));
    clock.Advance(1);
    EXPECT_EQ(1, mwPlyIsNextFrmReady(p));
    MwsfdFrmInf f;
    EXPECT_EQ(1, Take(p, &f));
    EXPECT_EQ(int32_t(W), f.width);
    EXPECT_EQ(MWSFD_BUFFMT_PLN_YCC420, f.buf_fmt);
    EXPECT_EQ(30000, f.fps);

    // The planes of frame 1 are where the plane query says.
    const uint8_t *y, *cb, *cr;
    int32_t yp, cp;
    mwPlyGetPlanes(f.bufadr, cprm.max_width, cprm.max_height, &y, &cb, &cr, &yp, &cp);
    KitBytes want = WzMovieTestFrame(W, H, 1);
    EXPECT_EQ(int32_t(W), yp);
    EXPECT_EQ(0, memcmp(y, want.data(), W * H));
    EXPECT_EQ(16 + 1, cb[0]);
    EXPECT_EQ(240 - 1, cr[(W / 2) * (H / 2) - 1]);

    // Without a new frame the record still tells of the frame taken last.
    mwPlyGetCurFrm(p, &f);
    EXPECT_EQ(nullptr, f.bufadr);
    EXPECT_EQ(1, f.fno_per_file);

    // A late caller skips to the frame due and counts the drop.
    clock.Advance(66667);
    EXPECT_EQ(3, Take(p));
    EXPECT_EQ(1, mwPlyGetNumDropFrm(p));
    EXPECT_EQ(MWPLY_STAT_PLAYING, mwPlyGetStat(p));
    clock.Advance(33333);
    EXPECT_EQ(MWPLY_STAT_PLAYEND, mwPlyGetStat(p));
    EXPECT_EQ(-1, Take(p));
}

TEST_F(MwPlyTest, OnTheFrameClockAMovieCountsTheFramesPassedAndShowsItsLastFrameBeforeItEnds)
{
    // Six frames at 30 a second (0.2 s), asked for every three game frames (0.05 s): frames 2 and
    // 5 are due between two asks, and the last one is handed out all the same before the end.
    std::string path = Put("a.sfd", WzMovieBuildPattern(W, H, 30000, 6));
    FrameClock_SetStep(3); // three game frames a program frame
    MWPLY p = mwPlyCreateSofdec(&cprm);
    ASSERT_NE(nullptr, p);
    mwPlyStartFname(p, path.c_str());
    ToPlaying(p);
    EXPECT_EQ(0, Take(p));
    clock.Advance(10000000); // a slow frame: ten seconds of the process clock, no frame passed
    EXPECT_EQ(-1, Take(p));
    const int32_t want[] = {1, 3, 4, 5};
    for (int32_t f : want) {
        FrameClock_Frame();
        EXPECT_EQ(MWPLY_STAT_PLAYING, mwPlyGetStat(p)) << "before frame " << f;
        EXPECT_EQ(f, Take(p));
    }
    EXPECT_EQ(MWPLY_STAT_PLAYEND, mwPlyGetStat(p));
    EXPECT_EQ(-1, Take(p));

    // Looping, each pass shows its last frame before the next pass's frames, on time again.
    MWPLY loop = mwPlyCreateSofdec(&cprm);
    mwPlyStartFnameLp(loop, path.c_str());
    ToPlaying(loop);
    MwsfdFrmInf f;
    const int32_t passes[][2] = {{0, 0}, {1, 0}, {3, 0}, {4, 0}, {5, 0}, {1, 1}, {3, 1}};
    for (const auto& [frame, pass] : passes) {
        EXPECT_EQ(frame, Take(loop, &f));
        EXPECT_EQ(pass, f.concat_cnt);
        FrameClock_Frame();
    }
}

TEST_F(MwPlyTest, ASmallerMovieLiesInTheTopLeftOfTheLargestPicture)
{
    std::string path = Put("s.sfd", WzMovieBuildPattern(8, 4, 30000, 1));
    MWPLY p = mwPlyCreateSofdec(&cprm);
    mwPlyStartFname(p, path.c_str());
    ToPlaying(p);
    MwsfdFrmInf f;
    ASSERT_EQ(0, Take(p, &f));
    const uint8_t *y, *cb, *cr;
    int32_t yp, cp;
    mwPlyGetPlanes(f.bufadr, cprm.max_width, cprm.max_height, &y, &cb, &cr, &yp, &cp);
    KitBytes want = WzMovieTestFrame(8, 4, 0);
    for (uint32_t row = 0; row < 4; row++) {
        EXPECT_EQ(0, memcmp(y + row * W, want.data() + row * 8, 8)) << row;
    }
    EXPECT_EQ(16, cb[cp + 3]);
    EXPECT_EQ(240, cr[cp + 3]);
}

TEST_F(MwPlyTest, PauseStopsThePlayClock)
{
    std::string path = Put("a.sfd", WzMovieBuildPattern(W, H, 10000, 3));
    MWPLY p = mwPlyCreateSofdec(&cprm);
    mwPlyStartFname(p, path.c_str());
    mwPlyPause(p, 1); // the call itself opens the movie
    EXPECT_EQ(1, mwPlyIsPause(p));
    EXPECT_EQ(MWPLY_STAT_PLAYING, mwPlyGetStat(p));
    EXPECT_EQ(0, Take(p));
    clock.Advance(5000000);
    EXPECT_EQ(-1, Take(p));
    mwPlyPause(p, 0);
    clock.Advance(100000);
    EXPECT_EQ(1, Take(p));
    int32_t time, unit;
    mwPlyGetTime(p, &time, &unit);
    EXPECT_EQ(10000, unit);
    EXPECT_EQ(1000, time); // 0.1 s
}

TEST_F(MwPlyTest, LoopsAndSourcesInARowCountConcatenations)
{
    std::string afs =
        Put("m.afs", WzAfsBuild({WzMovieBuildPattern(W, H, 10000, 2), WzMovieBuildPattern(W, H, 10000, 3)}));
    ADXF_LoadPartitionNw(3, afs.c_str(), nullptr, nullptr);
    ADXKit_ExecServer();

    MWPLY loop = mwPlyCreateSofdec(&cprm);
    mwPlyStartAfsLp(loop, 3, 0);
    ToPlaying(loop);
    MwsfdFrmInf f;
    clock.Advance(500000); // 2.5 passes of 0.2 s
    EXPECT_EQ(1, Take(loop, &f));
    EXPECT_EQ(2, f.concat_cnt);
    EXPECT_EQ(5, f.fno);
    mwPlyReleaseLp(loop);
    clock.Advance(100000);
    EXPECT_EQ(MWPLY_STAT_PLAYEND, mwPlyGetStat(loop));

    MWPLY row = mwPlyCreateSofdec(&cprm);
    mwPlyEntryAfs(row, 3, 0);
    mwPlyEntryAfs(row, 3, 1);
    mwPlySetLpFlg(row, 0);
    mwPlyStartSeamless(row);
    ToPlaying(row);
    clock.Advance(200000);
    // A caller late for the first entry's last frame gets it before the second entry's first.
    EXPECT_EQ(1, Take(row, &f));
    EXPECT_EQ(0, f.concat_cnt);
    EXPECT_EQ(0, Take(row, &f));
    EXPECT_EQ(1, f.concat_cnt);
    EXPECT_EQ(2, f.fno);
    EXPECT_EQ(3, mwPlyGetTotalFrmNum(row));
    clock.Advance(300000);
    EXPECT_EQ(MWPLY_STAT_PLAYING, mwPlyGetStat(row)) << "its last frame not yet out";
    EXPECT_EQ(2, Take(row));
    EXPECT_EQ(MWPLY_STAT_PLAYEND, mwPlyGetStat(row));

    // One that takes no frames: the play ends a source's length after its time.
    MWPLY quiet = mwPlyCreateSofdec(&cprm);
    mwPlyStartAfs(quiet, 3, 0);
    ToPlaying(quiet);
    clock.Advance(399999);
    EXPECT_EQ(MWPLY_STAT_PLAYING, mwPlyGetStat(quiet));
    clock.Advance(1);
    EXPECT_EQ(MWPLY_STAT_PLAYEND, mwPlyGetStat(quiet));
}

TEST_F(MwPlyTest, UnplayableSourcesEndInTheErrorStatus)
{
    std::string big = Put("big.sfd", WzMovieBuildPattern(W * 2, H, 30000, 1));
    KitBytes cut = WzMovieBuildPattern(W, H, 30000, 3);
    cut.resize(cut.size() - 1);
    std::string shortened = Put("cut.sfd", cut);
    for (const std::string& path : {dir / "missing.sfd", big, shortened, Put("junk.sfd", KitBytes(4096, 1))}) {
        MWPLY p = mwPlyCreateSofdec(&cprm);
        mwPlyStartFname(p, path.c_str());
        EXPECT_EQ(MWPLY_STAT_ERROR, mwPlyGetStat(p)) << path;
        EXPECT_EQ(-1, Take(p));
        mwPlyDestroy(p);
    }
}

TEST_F(MwPlyTest, WorkComesFromTheBlockOrTheCallbacks)
{
    struct Calls {
        std::vector<uint32_t> sizes;
        std::vector<void*> freed;
    } calls;
    mwPlySetMallocCallbacks(
        [](void* u, uint32_t size) -> void* {
            static_cast<Calls*>(u)->sizes.push_back(size);
            return ::operator new(size);
        },
        [](void* u, void* b) {
            static_cast<Calls*>(u)->freed.push_back(b);
            ::operator delete(b);
        },
        &calls);
    MwsfdCrePrm c = cprm;
    c.work = nullptr;
    c.wksize = 0;
    MWPLY p = mwPlyCreateSofdec(&c);
    ASSERT_NE(nullptr, p);
    ASSERT_EQ(1u, calls.sizes.size());
    EXPECT_EQ(uint32_t(mwPlyCalcWorkCprmSfd(&c)), calls.sizes[0]);
    mwPlyDestroy(p);
    EXPECT_EQ(1u, calls.freed.size());

    c = cprm;
    c.wksize -= 1;
    EXPECT_EQ(nullptr, mwPlyCreateSofdec(&c));
    mwPlyFinishSfdFx();
    EXPECT_EQ(nullptr, mwPlyCreateSofdec(&cprm)); // kit not started
}

} // namespace
