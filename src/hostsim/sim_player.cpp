// sim_player.cpp -- the scripted player: coins, the A button, the answers, on the program's frames
#include "hostsim/sim_player.h"

#include <X11/keysym.h>

#include "hostsim/sim_window.h"

namespace {

constexpr int32_t kCoinEvery = 20; // frames between two coins
constexpr int32_t kHeld = 3;       // frames a key stays down

struct Player {
    bool on = false;
    uint64_t state = 0;
    int64_t frame = 0;
    int64_t nextPress = 0;
    int64_t release = -1; // frame the held key goes up
    uint32_t held = 0;    // the key held down, 0 none
    const void* panel = nullptr;
    int32_t answerIn = -1; // frames left until the open panel's answer; -1: none open
};

Player& P()
{
    static Player p;
    return p;
}

// splitmix64: the seed's sequence of draws.
uint64_t Draw()
{
    uint64_t z = (P().state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int32_t Delay(int32_t min, int32_t span) { return min + int32_t(Draw() % uint64_t(span)); }

void Press(uint32_t key)
{
    Player& p = P();
    if (p.held != 0) {
        return;
    }
    HostSim_WindowKey(key, true);
    p.held = key;
    p.release = p.frame + kHeld;
}

} // namespace

void HostSim_PlayerStart(uint64_t seed)
{
    P() = Player{};
    P().on = true;
    P().state = seed;
    P().nextPress = Delay(HOSTSIM_PLAYER_PRESS_MIN, HOSTSIM_PLAYER_PRESS_SPAN);
}

void HostSim_PlayerStop()
{
    if (P().held != 0) {
        HostSim_WindowKey(P().held, false);
    }
    P() = Player{};
}

bool HostSim_PlayerOn() { return P().on; }

void HostSim_PlayerFrame(const HostSimPlayerView& view)
{
    Player& p = P();
    if (!p.on) {
        return;
    }
    ++p.frame;
    if (p.held != 0 && p.frame >= p.release) {
        HostSim_WindowKey(p.held, false);
        p.held = 0;
    }
    if (view.attract) {
        if (!view.enoughCoins && p.frame % kCoinEvery == 0) {
            Press(XK_c);
        } else if (view.enoughCoins && p.frame >= p.nextPress) {
            Press(XK_Return);
            p.nextPress = p.frame + Delay(HOSTSIM_PLAYER_PRESS_MIN, HOSTSIM_PLAYER_PRESS_SPAN);
        }
        return;
    }
    if (p.frame >= p.nextPress) {
        Press(XK_Return);
        p.nextPress = p.frame + Delay(HOSTSIM_PLAYER_PRESS_MIN, HOSTSIM_PLAYER_PRESS_SPAN);
    }
}

bool HostSim_PlayerAnswerNow(const void* panel)
{
    Player& p = P();
    if (!p.on) {
        return false;
    }
    if (panel != p.panel || p.answerIn < 0) {
        p.panel = panel;
        p.answerIn = Delay(HOSTSIM_PLAYER_ANSWER_MIN, HOSTSIM_PLAYER_ANSWER_SPAN);
    }
    if (p.answerIn > 0) {
        --p.answerIn;
        return false;
    }
    p.answerIn = -1; // answered: the next opening draws a new delay
    p.panel = nullptr;
    return true;
}
