// sim_player.h -- the development build's scripted player: a cabinet that plays by itself, for a
// store of cabinets on one machine (scripts/store.sh --scripted)
//
// It works the cabinet's controls as a player at the window would (sim_window.h's keys and mouse):
// in the attract mode it drops coins, once a coin restarts the attract for a start, until a play's
// credits are in (and one more when a long while passes without a start); from then on it decides
// now and then, a touch where the screens put their decide button (which starts the game and takes
// a screen's first choice, its default) and the A button (a buzzer) by turns, except while a
// screen goes on by itself (the view's waiting); an answer panel whose input is open it answers
// after a delay, with an answer of its own (right three times in five, else a wrong one), and
// presses nothing while the panel waits for it (a decide's touch would answer by where the
// panel's choices stand). The
// delays and answers are drawn from the seed, so a seed plays alike each time. It plays the mode
// the mode select's count-down takes (the national match), or the doubles, the store fight or the
// event: then at the mode select it touches that mode's button, then, once the view says the
// store's players are together, the select's decide; a card player of the national touches the
// national's button and the decide alike (tools/devdata/entrydata.cpp places them; no A button
// there, its decides are touches). A card player inserts its card (the card key) at the attract
// once the credits are in, touches the card mode's card button instead of the guest's, and takes
// its card out when the attract comes back after the game; at the mode select it touches its
// mode's button, the national one too (the event button, open to a card, stands where the decide
// touches), then the decide. In a new doubles pair's profile the player whose card leads the pair
// turns the name order once and then touches "ok" (the view's profileChoice). Time is the
// program's frames: the program calls HostSim_PlayerFrame once a frame and
// HostSim_PlayerAnswerNow once a frame for an open panel.
#pragma once

#include <cstdint>

struct HostSimPlayerView {
    bool attract;       // the attract mode runs
    bool interruptible; // and a coin would restart it for a start (its first run takes none)
    bool enoughCoins;   // a play's credits are in
    // A screen that goes on by itself and whose choices lead away (the training while the match
    // is sought: its tabs open other screens that keep the join waiting): no decides, and the
    // first one after it comes a press delay later at the soonest.
    bool waiting = false;
    bool modeSelect = false; // the mode select's buttons are out
    // The store's players decide their mode together (a doubles pair's partners must search for
    // each other at once): false while the others have not chosen their mode.
    bool together = true;
    bool cardMode = false;   // the card mode's screen is up
    bool cardButton = false; // and offers to play with the inserted card
    // A new doubles pair's profile offers its choice (the name order and the relationship), and
    // this cabinet's card leads the pair: its player turns the name order once, then decides with
    // the profile's "ok" while the profile's time still runs, so that both partners' confirmations
    // wait for their answers (which nobody gives: they say yes by themselves).
    bool profileChoice = false;
    bool profileLeads = false;
    // The mode select asks the card whether it takes the special challenge: a player that declines
    // challenges (HostSim_PlayerStart) touches the question's "no" instead of its decide.
    bool challengeAsked = false;
    // The store fight's handicap page runs: no decides there (the decide's touch stands on the
    // requester's buttons' row). Its requester's choice is open (choice) or its asked side's answer
    // (answer): a player given a handicap to play (HostSim_PlayerSetHandicap) touches it a press
    // HOSTSIM_PLAYER_HANDICAP_TOUCH after the buttons came.
    bool handicapPage = false;
    bool handicapChoice = false;
    bool handicapAnswer = false;
};

// The mode the player chooses at the mode select.
enum HostSimPlayerMode : int32_t {
    HOSTSIM_PLAYER_NATIONAL,   // the count-down's choice (a card player's: the national button, the decide)
    HOSTSIM_PLAYER_DOUBLES,    // the doubles button, then the decide
    HOSTSIM_PLAYER_STOREFIGHT, // the store's two-player match (the store fight), then the decide
    HOSTSIM_PLAYER_EVENT,      // the event (a card's play), then the decide
};
// Its name as the store's option gives it ("national", "doubles", "storefight", "event"); false for
// any other text.
bool HostSim_PlayerParseMode(const char* text, HostSimPlayerMode* mode);

// Where the player's touches go: (x, y) a window pixel, down or up. Null: the window's mouse
// (sim_window.h), as a player at the window would touch.
using HostSimPlayerTouch = void (*)(int x, int y, bool down);
void HostSim_PlayerSetTouch(HostSimPlayerTouch touch);

// From now on the player plays, its delays drawn from seed; with card, with the card the card key
// inserts (hostsim/sim_window.h).
// With declineChallenge, it answers the special challenge's question no.
void HostSim_PlayerStart(uint64_t seed, HostSimPlayerMode mode = HOSTSIM_PLAYER_NATIONAL, bool card = false,
                         bool declineChallenge = false);
// At the store fight's handicap page: as the requester the player touches the button of that
// handicap ("null" 0, "1"-"3"; -1 none: the choice's count-down chooses "null"), as the asked side
// it accepts or declines (answer false: it touches neither, the count-down declines). Kept until
// the next HostSim_PlayerStart.
void HostSim_PlayerSetHandicap(int32_t button, bool answer, bool accept);
void HostSim_PlayerStop();
bool HostSim_PlayerOn();
// At this mode select the player has touched the mode it plays (the doubles, the store fight), and
// lifted its finger.
bool HostSim_PlayerChoseMode();

// One frame of the program: the player acts on what the program shows.
void HostSim_PlayerFrame(const HostSimPlayerView& view);
// An answer panel's input is open (the panel names it; a new one starts a new delay): true on the
// frame the player answers it, and then *correct tells whether it gives the right answer
// (HOSTSIM_PLAYER_RIGHT_PERCENT of its answers) and *draw picks its wrong one: both drawn from the
// seed, the player's own, as its delays are (not from the game's generator, alike on every cabinet
// of a match: the store's players would answer alike).
bool HostSim_PlayerAnswerNow(const void* panel, int32_t* correct = nullptr, int32_t* draw = nullptr);

// Each of the program's frames counts frames of the game's (a store's cabinets stepping a fixed
// step of that many, the frame clock's step, host/frameclock.h): the delays below, in the game's
// frames, take as many fewer of the program's, so that the player plays as fast in the game's time
// (one a frame without a step).

// The delays, in the game's frames: between two decides, and from a panel's opening to its answer.
constexpr int32_t HOSTSIM_PLAYER_PRESS_MIN = 90;
constexpr int32_t HOSTSIM_PLAYER_PRESS_SPAN = 150;
constexpr int32_t HOSTSIM_PLAYER_ANSWER_MIN = 30;
constexpr int32_t HOSTSIM_PLAYER_ANSWER_SPAN = 240;
// The answers the player gets right, in a hundred (the CPU's own rate on the four choices).
constexpr int32_t HOSTSIM_PLAYER_RIGHT_PERCENT = 60;
// The frames from a pair profile's choice opening to the leader's turn of the name order, and to
// its "ok".
constexpr int32_t HOSTSIM_PLAYER_PROFILE_TURN = 600;
constexpr int32_t HOSTSIM_PLAYER_PROFILE_OK = 1500;
// The frames from the handicap page's choice or request opening to the player's touch: its window
// opened whole and read (the choice's count-down runs 20 s, the answer's 8 s).
constexpr int32_t HOSTSIM_PLAYER_HANDICAP_TOUCH = 180;
