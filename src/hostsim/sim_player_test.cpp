// sim_player_test.cpp -- the scripted player holds its decides while a screen goes on by itself
#include "hostsim/sim_player.h"

#include <gtest/gtest.h>

#include "hostsim/hostsim_testing.h"

namespace {

// The A button's presses over frames of one view (its bit in player 1's first switch byte).
int APresses(const HostSimPlayerView& view, int frames)
{
    int presses = 0;
    bool down = false;
    for (int f = 0; f < frames; ++f) {
        HostSim_PlayerFrame(view);
        uint8_t system = 0, p1[2] = {}, p2[2] = {};
        HostSim_JvsGetSwitches(0, &system, p1, p2);
        const bool now = (p1[0] & 0x02) != 0;
        presses += now && !down ? 1 : 0;
        down = now;
    }
    return presses;
}

TEST(HostSimPlayer, NoDecideWhileAScreenGoesOnByItselfThenDecidesAgain)
{
    wztest::SimCabinet cabinet;
    HostSim_SetJvsBoardCount(1);
    HostSim_PlayerStart(7);
    // Every decide's delay is below this: a touch and an A button press come within it.
    constexpr int kTwoDecides = 2 * (HOSTSIM_PLAYER_PRESS_MIN + HOSTSIM_PLAYER_PRESS_SPAN);
    const HostSimPlayerView game = {false, false, true};
    HostSimPlayerView training = game;
    training.waiting = true;
    EXPECT_GE(APresses(game, kTwoDecides), 1) << "a game's screens are decided";
    EXPECT_EQ(APresses(training, 4 * kTwoDecides), 0);
    // Not at once after the wait: a press delay later at the soonest.
    EXPECT_EQ(APresses(game, HOSTSIM_PLAYER_PRESS_MIN - 1), 0);
    EXPECT_GE(APresses(game, 2 * kTwoDecides), 1);
    HostSim_PlayerStop();
}

} // namespace
