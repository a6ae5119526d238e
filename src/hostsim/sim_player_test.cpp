// sim_player_test.cpp -- the scripted player holds its decides while a screen goes on by itself
#include "hostsim/sim_player.h"

#include <gtest/gtest.h>

#include "host/frameclock.h"
#include "hostsim/hostsim_testing.h"
#include "hostsim/sim_icreader.h"
#include "hostsim/sim_window.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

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

// The program's frames until the player answers a panel opened just now.
int FramesToAnswer(int panel)
{
    int frames = 1;
    while (!HostSim_PlayerAnswerNow(&panel) && frames < 10000) {
        ++frames;
    }
    return frames;
}

// Stepping three of the game's frames a frame, the player answers after a third as many of the
// program's frames (rounded), the same delays drawn from the same seed: as soon in the game's time.
TEST(HostSimPlayer, AFrameStepOfThreeAnswersInAThirdOfTheFrames)
{
    wztest::SimCabinet cabinet;
    std::vector<int> one, three;
    for (int32_t step : {1, 3}) {
        FrameClock_SetStep(step);
        HostSim_PlayerStart(11);
        for (int panel = 0; panel < 8; ++panel) {
            (step == 1 ? one : three).push_back(FramesToAnswer(panel));
        }
        HostSim_PlayerStop();
    }
    FrameClock_SetStep(0);
    for (size_t k = 0; k < one.size(); ++k) {
        // A delay of d frames answers on the panel's (d + 1)-th call.
        const int delay = one[k] - 1;
        EXPECT_GE(delay, HOSTSIM_PLAYER_ANSWER_MIN) << k;
        EXPECT_LT(delay, HOSTSIM_PLAYER_ANSWER_MIN + HOSTSIM_PLAYER_ANSWER_SPAN) << k;
        EXPECT_EQ(three[k] - 1, (delay + 1) / 3) << k;
    }
}

// Two cabinets' players (a store's seed plus each cabinet's number) answer on their own: each gets
// about as many right as its rate says, and the two are right or wrong on different questions,
// their wrong picks drawn apart.
TEST(HostSimPlayer, TwoPlayersAnswerRightAtTheirRateAndApart)
{
    wztest::SimCabinet cabinet;
    constexpr int kAnswers = 400;
    std::vector<int32_t> right[2], draws[2];
    for (int k = 0; k < 2; ++k) {
        HostSim_PlayerStart(2 + uint64_t(k));
        for (int panel = 0; panel < kAnswers; ++panel) {
            int32_t correct = -1, draw = -1;
            int frames = 0;
            while (!HostSim_PlayerAnswerNow(&panel, &correct, &draw) && ++frames < 10000) {
            }
            ASSERT_TRUE(correct == 0 || correct == 1) << panel;
            ASSERT_GE(draw, 0) << panel;
            right[k].push_back(correct);
            draws[k].push_back(draw);
        }
        HostSim_PlayerStop();
        const int n = int(std::count(right[k].begin(), right[k].end(), 1));
        EXPECT_GT(n, kAnswers * (HOSTSIM_PLAYER_RIGHT_PERCENT - 10) / 100) << "seed " << 2 + k;
        EXPECT_LT(n, kAnswers * (HOSTSIM_PLAYER_RIGHT_PERCENT + 10) / 100) << "seed " << 2 + k;
    }
    int apart = 0, drawnAlike = 0;
    for (int i = 0; i < kAnswers; ++i) {
        apart += right[0][size_t(i)] != right[1][size_t(i)] ? 1 : 0;
        drawnAlike += draws[0][size_t(i)] == draws[1][size_t(i)] ? 1 : 0;
    }
    // Apart on 48 in a hundred when each is right on 60.
    EXPECT_GT(apart, kAnswers / 3);
    EXPECT_LT(drawnAlike, 4);
}

std::vector<std::pair<int, int>> g_touches; // where each touch went down
void RecordTouch(int x, int y, bool down)
{
    if (down) {
        g_touches.emplace_back(x, y);
    }
}
bool CardIn(const std::string& name)
{
    const std::vector<std::string> in = SimIcCard_Inserted();
    return std::find(in.begin(), in.end(), name) != in.end();
}
void Frames(const HostSimPlayerView& view, int frames)
{
    for (int f = 0; f < frames; ++f) {
        HostSim_PlayerFrame(view);
    }
}

// Each touch over frames of one view, with its frame (0 the first) and its place.
using FrameTouches = std::vector<std::pair<int, std::pair<int, int>>>;
FrameTouches TouchesOver(const HostSimPlayerView& view, int frames)
{
    FrameTouches seen;
    for (int f = 0; f < frames; ++f) {
        g_touches.clear();
        HostSim_PlayerFrame(view);
        for (const auto& t : g_touches) {
            seen.push_back({f, t});
        }
    }
    return seen;
}

// While an answer panel asks for the player's answer (a four-player buzzer's panel, opened when its
// buzz came first), the player presses neither the A button nor a decide's touch, which would
// land on the panel's choices: it answers with its own pick, panel after panel. Once no panel asks,
// it decides again, a press delay after the last answer at the soonest.
TEST(HostSimPlayer, PressesNothingWhileAnAnswerPanelWaitsForItsAnswer)
{
    wztest::SimCabinet cabinet;
    HostSim_SetJvsBoardCount(1);
    HostSim_PlayerSetTouch(RecordTouch);
    g_touches.clear();
    HostSim_PlayerStart(7);
    constexpr int kTwoDecides = 2 * (HOSTSIM_PLAYER_PRESS_MIN + HOSTSIM_PLAYER_PRESS_SPAN);
    const HostSimPlayerView game = {false, false, true};
    int panels[64] = {};
    int panel = 0, answers = 0, presses = 0, lastAnswer = -1, f = 0;
    bool down = false;
    // Each frame as the program runs it: the player's frame, then the open panel's question.
    for (; f < 8 * kTwoDecides && panel < 64; ++f) {
        HostSim_PlayerFrame(game);
        uint8_t system = 0, p1[2] = {}, p2[2] = {};
        HostSim_JvsGetSwitches(0, &system, p1, p2);
        presses += (p1[0] & 0x02) != 0 && !down ? 1 : 0;
        down = (p1[0] & 0x02) != 0;
        if (HostSim_PlayerAnswerNow(&panels[panel])) {
            ++panel; // the next one opens at once
            ++answers;
            lastAnswer = f;
        }
    }
    EXPECT_GE(answers, 8);
    EXPECT_EQ(presses, 0) << "no buzz while a panel waits";
    EXPECT_TRUE(g_touches.empty()) << "no touch on the panel's choices";
    const FrameTouches after = TouchesOver(game, kTwoDecides);
    ASSERT_FALSE(after.empty()) << "the decides come again";
    EXPECT_GE(f + after.front().first, lastAnswer + HOSTSIM_PLAYER_PRESS_MIN);
    HostSim_PlayerStop();
    HostSim_PlayerSetTouch(nullptr);
}

// A cabinet with the card "scripted" on the card key; the player's touches recorded.
class HostSimCardPlayer : public testing::Test {
protected:
    void SetUp() override
    {
        HostSim_SetJvsBoardCount(1);
        ASSERT_TRUE(SimIcCard_Make("scripted", 0x57A10101u, 0x36, 0x5C0A0001u));
        ASSERT_TRUE(HostSim_WindowSetCard("scripted"));
        HostSim_PlayerSetTouch(RecordTouch);
        g_touches.clear();
    }
    void TearDown() override
    {
        HostSim_PlayerStop();
        HostSim_PlayerSetTouch(nullptr);
        HostSim_WindowSetCard("dev"); // the card key's own card again, for the tests after
    }
    wztest::SimCabinet cabinet;
};

// A card player puts its card in at the attract (no touch on the guest's start), leaves the card
// mode alone until its card button is offered and touches that button (not the guest's below it),
// decides the game's screens as before, and takes its card out once the attract comes back.
TEST_F(HostSimCardPlayer, ACardPlayerInsertsItsCardTouchesTheCardButtonAndTakesTheCardOutAfterTheGame)
{
    HostSim_PlayerStart(7, HOSTSIM_PLAYER_NATIONAL, true);
    constexpr int kTwoDecides = 2 * (HOSTSIM_PLAYER_PRESS_MIN + HOSTSIM_PLAYER_PRESS_SPAN);
    // The coins first, past the first decide's delay; the credits are in on the frame after the
    // last coin's press, while its key is still down.
    constexpr int kCoins = 20 * ((HOSTSIM_PLAYER_PRESS_MIN + HOSTSIM_PLAYER_PRESS_SPAN) / 20 + 1);
    Frames({true, true, false}, kCoins);
    const HostSimPlayerView attract = {true, true, true};
    Frames(attract, kTwoDecides);
    EXPECT_TRUE(CardIn("scripted"));
    EXPECT_TRUE(g_touches.empty()) << "no start touch beside the card";

    HostSimPlayerView cardMode = {false, false, true};
    cardMode.cardMode = true;
    Frames(cardMode, 2 * kTwoDecides);
    EXPECT_TRUE(g_touches.empty()) << "the card mode's guest button stands where the decides touch";
    cardMode.cardButton = true;
    Frames(cardMode, kTwoDecides);
    ASSERT_FALSE(g_touches.empty());
    EXPECT_EQ(g_touches[0], std::make_pair(512, 480)) << "the card button";

    g_touches.clear();
    const HostSimPlayerView game = {false, false, true};
    Frames(game, 2 * kTwoDecides);
    EXPECT_NE(std::find(g_touches.begin(), g_touches.end(), std::make_pair(512, 600)), g_touches.end());
    EXPECT_TRUE(CardIn("scripted")) << "in the reader through the game";
    Frames({true, false, false}, 10);
    EXPECT_FALSE(CardIn("scripted")) << "taken out at the attract after the game";
}

// A guest never touches the card key: its start is the touch.
TEST_F(HostSimCardPlayer, AGuestStartsWithATouchAndLeavesTheCardAlone)
{
    HostSim_PlayerStart(7);
    Frames({true, true, true}, 2 * (HOSTSIM_PLAYER_PRESS_MIN + HOSTSIM_PLAYER_PRESS_SPAN));
    EXPECT_FALSE(CardIn("scripted"));
    ASSERT_FALSE(g_touches.empty());
    EXPECT_EQ(g_touches[0], std::make_pair(512, 600));
}

// A mode select that did not take the touches (its buttons out, but not yet taking them): a press
// delay after the decide the player touches its mode's button and the decide again.
TEST_F(HostSimCardPlayer, AtAModeSelectThatStaysThePlayerTouchesItsModeAndTheDecideAgain)
{
    HostSim_PlayerStart(7, HOSTSIM_PLAYER_STOREFIGHT);
    HostSimPlayerView select = {false, false, true};
    select.modeSelect = true;
    Frames(select, 4 * (HOSTSIM_PLAYER_PRESS_MIN + HOSTSIM_PLAYER_PRESS_SPAN));
    ASSERT_GE(g_touches.size(), 4u);
    const std::vector<std::pair<int, int>> first(g_touches.begin(), g_touches.begin() + 4);
    EXPECT_EQ(first, (std::vector<std::pair<int, int>>{{690, 420}, {900, 510}, {690, 420}, {900, 510}}));
}

// In a new pair's profile (a screen that goes on by itself: no decides) the pair leader's player
// touches the name button once, then "ok", each on its frame after the choice opened, and nothing
// more however long the choice stays; the partner's player touches nothing.
TEST_F(HostSimCardPlayer, OnlyThePairLeaderTurnsTheNameOrderOnceThenDecidesTheProfile)
{
    struct Case {
        bool leads;
        FrameTouches touches; // frame after the opening, place
    };
    const Case cases[] = {
        {true, {{HOSTSIM_PLAYER_PROFILE_TURN, {512, 240}}, {HOSTSIM_PLAYER_PROFILE_OK, {512, 620}}}},
        {false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leads ? "the leader" : "the partner");
        HostSim_PlayerStart(7, HOSTSIM_PLAYER_DOUBLES, true);
        HostSimPlayerView profile = {false, false, true};
        profile.waiting = true;
        profile.profileChoice = true;
        profile.profileLeads = c.leads;
        EXPECT_EQ(TouchesOver(profile, 3 * HOSTSIM_PLAYER_PROFILE_OK), c.touches);
        HostSim_PlayerStop();
    }
}

// At the special challenge's question a player that declines challenges touches its "no" (the
// question's left button, 400/500 in the development layout) every decide, and nothing else; the
// others touch where they touched before (never the "no").
TEST_F(HostSimCardPlayer, APlayerThatDeclinesChallengesTouchesTheQuestionsNoOnly)
{
    const std::pair<int, int> no = {400, 500};
    for (const bool decline : {true, false}) {
        SCOPED_TRACE(decline ? "declines" : "takes the default");
        g_touches.clear();
        HostSim_PlayerStart(7, HOSTSIM_PLAYER_NATIONAL, true, decline);
        HostSimPlayerView question = {false, false, true};
        question.modeSelect = true;
        question.challengeAsked = true;
        Frames(question, 4 * (HOSTSIM_PLAYER_PRESS_MIN + HOSTSIM_PLAYER_PRESS_SPAN));
        ASSERT_GE(g_touches.size(), 2u);
        const size_t noes = size_t(std::count(g_touches.begin(), g_touches.end(), no));
        EXPECT_EQ(noes, decline ? g_touches.size() : 0u);
        HostSim_PlayerStop();
    }
}

// At the store fight's handicap page (no decides there: the decide's touch stands on its buttons'
// row) the requester touches its handicap's button and the asked side its answer, once,
// HOSTSIM_PLAYER_HANDICAP_TOUCH frames after the choice or the request opened, in the middle of
// the development layout's touch rectangles ("null" 112-291, "2" 512-691; yes 312-491, no 532-711;
// all 560-623 high); a player given none for its side touches nothing, nor while the page waits.
TEST_F(HostSimCardPlayer, AtTheHandicapPageThePlayerTouchesItsChoiceOrItsAnswerOnce)
{
    constexpr int kAt = HOSTSIM_PLAYER_HANDICAP_TOUCH;
    struct Case {
        const char* name;
        int32_t button;
        bool answers, accepts;
        bool choice;          // the requester's choice open, else the asked side's answer
        FrameTouches touches; // frame after the opening, place
    };
    const Case cases[] = {
        {"asks for 2", 2, false, false, true, {{kAt, {602, 592}}}},
        {"asks for none", 0, true, true, true, {{kAt, {202, 592}}}},
        {"no choice given", -1, true, true, true, {}},
        {"accepts", -1, true, true, false, {{kAt, {402, 592}}}},
        {"declines", 2, true, false, false, {{kAt, {622, 592}}}},
        {"no answer given", 2, false, false, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HostSim_PlayerStart(7, HOSTSIM_PLAYER_STOREFIGHT, true);
        HostSim_PlayerSetHandicap(c.button, c.answers, c.accepts);
        HostSimPlayerView page = {false, false, true};
        page.handicapPage = true;
        g_touches.clear();
        Frames(page, 2 * (HOSTSIM_PLAYER_PRESS_MIN + HOSTSIM_PLAYER_PRESS_SPAN));
        EXPECT_TRUE(g_touches.empty()) << "the page's waits";
        (c.choice ? page.handicapChoice : page.handicapAnswer) = true;
        EXPECT_EQ(TouchesOver(page, 4 * kAt), c.touches);
        HostSim_PlayerStop();
    }
}

// The store's option names the modes; an unknown name leaves the mode as it was.
TEST(HostSimPlayer, TheStoresModeNamesAndNoOther)
{
    const std::pair<const char*, HostSimPlayerMode> kNames[] = {{"national", HOSTSIM_PLAYER_NATIONAL},
                                                                {"doubles", HOSTSIM_PLAYER_DOUBLES},
                                                                {"storefight", HOSTSIM_PLAYER_STOREFIGHT},
                                                                {"event", HOSTSIM_PLAYER_EVENT}};
    for (const auto& [name, want] : kNames) {
        HostSimPlayerMode mode = HOSTSIM_PLAYER_NATIONAL;
        EXPECT_TRUE(HostSim_PlayerParseMode(name, &mode)) << name;
        EXPECT_EQ(mode, want) << name;
    }
    for (const char* other : {"Event", "events", "", static_cast<const char*>(nullptr)}) {
        HostSimPlayerMode mode = HOSTSIM_PLAYER_DOUBLES;
        EXPECT_FALSE(HostSim_PlayerParseMode(other, &mode)) << (other != nullptr ? other : "null");
        EXPECT_EQ(mode, HOSTSIM_PLAYER_DOUBLES);
    }
}

} // namespace
