// sim_frames_test.cpp -- the frame figures: each frame's length runs to the next frame's start,
// and a frame is a game's by the mode at its start
#include <gtest/gtest.h>

#include "hostsim/sim_frames.h"

namespace {

struct Start {
    uint64_t nowUs, cpuUs;
    bool inGame;
    bool gamesLongest; // the frame that ends here is the longest of a game's so far
};

TEST(SimFrames, TheLongestFrameAndAGamesFramesAndCpu)
{
    // Frame lengths 16, 200 (a load before the game), 50, 16 (the game's two), 100 ms; the sixth
    // frame has only started.
    const Start starts[] = {
        {0, 0, false, false},         {16000, 5000, false, false},    {216000, 105000, true, false},
        {266000, 125000, true, true}, {282000, 133000, false, false}, {382000, 140000, false, false},
    };
    CHostSimFrameFigures figures;
    for (const Start& s : starts) {
        EXPECT_EQ(figures.Frame(s.nowUs, s.cpuUs, s.inGame), s.gamesLongest) << "at " << s.nowUs;
    }
    EXPECT_EQ(figures.All().frames, 5u);
    EXPECT_EQ(figures.All().longestUs, 200000u);
    EXPECT_EQ(figures.All().longestAt, 2u);
    EXPECT_EQ(figures.All().cpuUs, 140000u);
    EXPECT_EQ(figures.Game().frames, 2u);
    EXPECT_EQ(figures.Game().wallUs, 66000u);
    EXPECT_EQ(figures.Game().cpuUs, 28000u);
    EXPECT_EQ(figures.Game().longestUs, 50000u);
    EXPECT_EQ(figures.Game().longestAt, 3u);
    EXPECT_EQ(figures.Line(), "frames: 5, longest 200.0 ms (frame 2); in a game: 2 frames in 0.1 s, longest 50.0 ms "
                              "(frame 3), CPU 14.0 ms a frame");
}

TEST(SimFrames, NoGameAndAClockReadOutOfOrder)
{
    CHostSimFrameFigures figures;
    EXPECT_EQ(figures.Line(), "frames: 0, longest 0.0 ms (frame 0); in a game: none");
    figures.Frame(50000, 9000, false);
    figures.Frame(40000, 8000, false); // earlier than the last start: no time, not a wrapped huge one
    figures.Frame(57000, 10000, false);
    EXPECT_EQ(figures.All().frames, 2u);
    EXPECT_EQ(figures.All().longestUs, 17000u);
    EXPECT_EQ(figures.All().longestAt, 2u);
    EXPECT_EQ(figures.All().cpuUs, 2000u);
    EXPECT_EQ(figures.Line(), "frames: 2, longest 17.0 ms (frame 2); in a game: none");
}

} // namespace
