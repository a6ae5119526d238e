// sim_player.cpp -- the scripted player: coins, the A button, the answers, on the program's frames
#include "hostsim/sim_player.h"

#include <X11/keysym.h>

#include <algorithm>
#include <cstring>

#include "host/frameclock.h"
#include "hostsim/sim_window.h"

namespace {

constexpr int32_t kCoinEvery = 20;   // frames between two coins
constexpr int32_t kStartWait = 3600; // frames of the attract with the credits in before one more coin
constexpr int32_t kHeld = 3;         // frames a key or a touch stays down
// The touch that starts a game and takes a screen's first choice: where the screens' decide
// buttons stand (the card mode's guest button, the character select's and the information's).
constexpr int kDecideX = 512, kDecideY = 600;
// The card mode's card button: play with the inserted card.
constexpr int kCardX = 512, kCardY = 480;
// The mode select's buttons of the modes chosen by touch (the national match, the doubles, the
// store's two-player match, the event) and its decide (the development data's layout).
constexpr int kModeX[] = {470, 470, 690, 470}, kModeY[] = {420, 510, 420, 600};
constexpr int kModeDecideX = 900, kModeDecideY = 510;
// The doubles pair profile's name button and its "ok".
constexpr int kProfileNameX = 512, kProfileNameY = 240, kProfileOkX = 512, kProfileOkY = 620;
// The special challenge question's "no" (its left button).
constexpr int kChallengeNoX = 400, kChallengeNoY = 500;
// The store fight's handicap buttons ("null", "1"-"3") and the asked side's yes and no, in the
// middle of their touch rectangles (the development data's layout).
constexpr int kHandicapX[] = {202, 402, 602, 802}, kHandicapY = 592;
constexpr int kAcceptX = 402, kDeclineX = 622, kAnswerY = 592;
constexpr uint32_t kTouch = 1; // the held "key" of a touch

HostSimPlayerTouch g_touch = nullptr;

struct Player {
    bool on = false;
    uint64_t state = 0;
    // The answers' own sequence, so that what the player answers leaves its delays as they were.
    uint64_t answerState = 0;
    int64_t frame = 0;
    int64_t nextPress = 0;
    int64_t release = -1; // frame the held key goes up
    uint32_t held = 0;    // the key held down, 0 none
    const void* panel = nullptr;
    int32_t answerIn = -1;    // frames left until the open panel's answer; -1: none open
    int64_t asked = -1;       // the last frame an answer panel asked for its answer
    bool touchNext = true;    // the next decide is a touch (else the A button)
    int64_t attractSince = 0; // frame the attract began, or the last coin went in
    HostSimPlayerMode mode = HOSTSIM_PLAYER_NATIONAL;
    bool modeTouched = false;    // this mode select's mode button touched
    int touchX = 0, touchY = 0;  // where the held touch is
    bool card = false;           // a card player
    bool cardIn = false;         // its card is in the reader
    bool played = false;         // a game ran since the card went in
    int64_t profileSince = -1;   // frame the pair profile's choice opened; -1: not open
    bool profileTurned = false;  // this game's profile: the name order turned
    bool profileDecided = false; // and "ok" touched
    // The special challenge's question answered no.
    bool declineChallenge = false;
    // The handicap page's touches: the button asked for (-1 none), whether the request is answered
    // and how; the frame its choice or its answer opened (-1 not open).
    int32_t handicapButton = -1;
    bool handicapAnswers = false, handicapAccepts = false;
    int64_t handicapSince = -1;
    bool handicapTouched = false; // at this opening
};

Player& P()
{
    static Player p;
    return p;
}

// splitmix64: the seed's sequence of draws.
uint64_t Draw(uint64_t& state = P().state)
{
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The game's frames a program's frame counts: the frame clock's step, one without a step.
int32_t Step() { return std::max(1, FrameClock_Step()); }

// A delay drawn in the game's frames, in the program's frames: as many fewer as each one counts
// (rounded, one at least).
int32_t Delay(int32_t min, int32_t span)
{
    const int32_t frames = min + int32_t(Draw() % uint64_t(span));
    return std::max(1, (frames + Step() / 2) / Step());
}

void Touch(int x, int y, bool down)
{
    if (g_touch != nullptr) {
        g_touch(x, y, down);
    } else {
        HostSim_WindowPointer(x, y, down);
    }
}

void Press(uint32_t key, int x = kDecideX, int y = kDecideY)
{
    Player& p = P();
    if (p.held != 0) {
        return;
    }
    if (key == kTouch) {
        p.touchX = x;
        p.touchY = y;
        Touch(x, y, true);
    } else {
        HostSim_WindowKey(key, true);
    }
    p.held = key;
    p.release = p.frame + kHeld;
}

void Release()
{
    Player& p = P();
    if (p.held == kTouch) {
        Touch(p.touchX, p.touchY, false);
    } else if (p.held != 0) {
        HostSim_WindowKey(p.held, false);
    }
    p.held = 0;
}

// The decide: a touch, then the A button the next time (a buzzer, a screen that takes the switch).
// At the mode select of a doubles, store-fight or event player, or of a card player (whose event
// button stands where the decide touches): that mode's button, then the select's decide once the
// store's players are together. A card player's attract and card mode: above.
void Decide(const HostSimPlayerView& view)
{
    Player& p = P();
    if (p.card && (view.attract || view.cardMode)) {
        // The card key once (the card in starts the game), then nothing until the card mode offers
        // the card's play: its guest button stands where the other decides touch.
        if (p.held != 0) {
            return; // a coin's key still down: the card key at the next frame
        }
        if (view.attract && !p.cardIn) {
            Press(XK_i);
            p.cardIn = true;
            p.played = false;
        } else if (view.cardButton) {
            Press(kTouch, kCardX, kCardY);
        } else {
            return;
        }
    } else if (view.challengeAsked && p.declineChallenge) {
        Press(kTouch, kChallengeNoX, kChallengeNoY);
    } else if (view.modeSelect && (p.mode != HOSTSIM_PLAYER_NATIONAL || p.card)) {
        if (p.modeTouched) {
            if (!view.together) {
                return; // at the next frame again
            }
            Press(kTouch, kModeDecideX, kModeDecideY);
            // Still at the mode select a press delay later (a touch the select did not take yet):
            // the mode's button and the decide again.
            p.modeTouched = false;
        } else {
            // The decide as soon as the store's players are together (a frame after the lift).
            Press(kTouch, kModeX[p.mode], kModeY[p.mode]);
            p.modeTouched = true;
            p.nextPress = p.frame + kHeld + 1;
            return;
        }
    } else {
        Press(p.touchNext ? kTouch : XK_Return);
        p.touchNext = !p.touchNext;
    }
    p.nextPress = p.frame + Delay(HOSTSIM_PLAYER_PRESS_MIN, HOSTSIM_PLAYER_PRESS_SPAN);
}

} // namespace

bool HostSim_PlayerParseMode(const char* text, HostSimPlayerMode* mode)
{
    if (text != nullptr && strcmp(text, "national") == 0) {
        *mode = HOSTSIM_PLAYER_NATIONAL;
    } else if (text != nullptr && strcmp(text, "doubles") == 0) {
        *mode = HOSTSIM_PLAYER_DOUBLES;
    } else if (text != nullptr && strcmp(text, "storefight") == 0) {
        *mode = HOSTSIM_PLAYER_STOREFIGHT;
    } else if (text != nullptr && strcmp(text, "event") == 0) {
        *mode = HOSTSIM_PLAYER_EVENT;
    } else {
        return false;
    }
    return true;
}

void HostSim_PlayerSetTouch(HostSimPlayerTouch touch) { g_touch = touch; }

void HostSim_PlayerStart(uint64_t seed, HostSimPlayerMode mode, bool card, bool declineChallenge)
{
    P() = Player{};
    P().on = true;
    P().state = seed;
    P().answerState = ~seed;
    P().mode = mode;
    P().card = card;
    P().declineChallenge = declineChallenge;
    P().nextPress = Delay(HOSTSIM_PLAYER_PRESS_MIN, HOSTSIM_PLAYER_PRESS_SPAN);
}

void HostSim_PlayerSetHandicap(int32_t button, bool answer, bool accept)
{
    Player& p = P();
    p.handicapButton = button >= 0 && button < 4 ? button : -1;
    p.handicapAnswers = answer;
    p.handicapAccepts = accept;
}

void HostSim_PlayerStop()
{
    Release();
    P() = Player{};
}

bool HostSim_PlayerOn() { return P().on; }

bool HostSim_PlayerChoseMode() { return P().modeTouched && P().held == 0; }

void HostSim_PlayerFrame(const HostSimPlayerView& view)
{
    Player& p = P();
    if (!p.on) {
        return;
    }
    ++p.frame;
    if (p.held != 0 && p.frame >= p.release) {
        Release();
    }
    if (!view.attract) {
        p.attractSince = p.frame;
        p.played = p.played || p.cardIn;
    } else if (p.cardIn && p.played && p.held == 0) {
        Press(XK_i); // back at the attract after the game: the card out
        p.cardIn = false;
    }
    if (!view.modeSelect) {
        p.modeTouched = false; // the next mode select chooses again
    }
    if (view.attract) {
        p.profileTurned = p.profileDecided = false; // the next game's profile is chosen again
    }
    if (view.profileChoice && view.profileLeads) {
        p.profileSince = p.profileSince < 0 ? p.frame : p.profileSince;
        const int64_t open = (p.frame - p.profileSince) * Step(); // in the game's frames
        if (p.held == 0 && !p.profileTurned && open >= HOSTSIM_PLAYER_PROFILE_TURN) {
            Press(kTouch, kProfileNameX, kProfileNameY);
            p.profileTurned = true;
        } else if (p.held == 0 && p.profileTurned && !p.profileDecided && open >= HOSTSIM_PLAYER_PROFILE_OK) {
            Press(kTouch, kProfileOkX, kProfileOkY);
            p.profileDecided = true;
        }
    } else {
        p.profileSince = -1;
    }
    const int32_t pressMin = std::max(1, (HOSTSIM_PLAYER_PRESS_MIN + Step() / 2) / Step());
    if (view.handicapPage) {
        // The choice or the answer once, a while after it opened (each opening anew: a declined
        // request opens the choice again).
        const bool open = view.handicapChoice || view.handicapAnswer;
        p.handicapSince = !open ? -1 : p.handicapSince < 0 ? p.frame : p.handicapSince;
        p.handicapTouched = open && p.handicapTouched;
        if (open && !p.handicapTouched && p.held == 0 &&
            (p.frame - p.handicapSince) * Step() >= HOSTSIM_PLAYER_HANDICAP_TOUCH) {
            if (view.handicapChoice && p.handicapButton >= 0) {
                Press(kTouch, kHandicapX[p.handicapButton], kHandicapY);
            } else if (view.handicapAnswer && p.handicapAnswers) {
                Press(kTouch, p.handicapAccepts ? kAcceptX : kDeclineX, kAnswerY);
            }
            p.handicapTouched = true;
        }
        p.nextPress = std::max(p.nextPress, p.frame + pressMin);
        return;
    }
    // While an answer panel asks for the player's answer (it did in the frame before), nothing is
    // pressed: the answer is the player's own pick. A decide's touch would land on the panel's
    // choices and answer by where they stand, on every cabinet alike, and whether it came before
    // the pick would follow the frame the panel opened at.
    const bool answering = p.asked >= p.frame - 1;
    if ((view.waiting || answering) && p.nextPress < p.frame + pressMin) {
        p.nextPress = p.frame + pressMin;
    }
    const bool noStart = view.attract && p.frame - p.attractSince >= kStartWait;
    if (view.attract && view.interruptible && (!view.enoughCoins || noStart)) {
        if (p.frame % kCoinEvery == 0) {
            Press(XK_c);
            p.attractSince = p.frame;
        }
    } else if (p.frame >= p.nextPress && (!view.attract || view.enoughCoins) && !view.waiting) {
        Decide(view);
    }
}

bool HostSim_PlayerAnswerNow(const void* panel, int32_t* correct, int32_t* draw)
{
    Player& p = P();
    if (!p.on) {
        return false;
    }
    p.asked = p.frame;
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
    const uint64_t answer = Draw(p.answerState);
    if (correct != nullptr) {
        *correct = int32_t(answer % 100u) < HOSTSIM_PLAYER_RIGHT_PERCENT ? 1 : 0;
    }
    if (draw != nullptr) {
        *draw = int32_t(uint32_t(answer >> 32) & 0x7FFFFFFFu);
    }
    return true;
}
