// doublescontinue_test.cpp -- the doubles and four-player continue: the free-continue lottery (the
// match's seed, the game's own stream left as it was, who may win), and the group offer declined
// into the solo offer or the end by the card's use count
#include "screens/gameover/doublescontinue.h"

#include <gtest/gtest.h>

#include "app/config/configmgr.h"
#include "app/services/credit.h"
#include "graphicscore/jbrandom.h"
#include "screens/gameover/gameover_testing.h"
#include "testing/quizscreenkit.h"

namespace {

using gameovertest::Results;

class DoublesContinue : public Results {
protected:
    DoublesContinue()
    {
        ForTheGameOver();
        m_game->m_GameType = GAMETYPE_DOUBLES;
        for (int32_t s = 0; s < 4; ++s) {
            m_game->m_Seat[s].m_iPlayerType = PLAYERTYPE_HUMAN;
        }
        Game_SetPartySeed(0x1234567u);
    }
    ~DoublesContinue() override
    {
        if (DoublesContinue_Get() != nullptr) {
            DoublesContinue_Get()->Kill();
        }
        env.Step();
    }
    // The placings of the own member and the partner (positions 0 and 1).
    void Placings(int32_t own, int32_t partner)
    {
        m_game->m_MemberResult[Game_PosToMemberNo(0)] = own;
        m_game->m_MemberResult[Game_PosToMemberNo(1)] = partner;
    }
};

TEST_F(DoublesContinue, TheWinnersTableGrantsTheFirstPlaceAndTheGameStreamIsLeftAsItWas)
{
    m_params->W_1stFreeContinue_Tbl[0] = 2;
    jbSetRandomSeed(777);
    const uint32_t expected = jbRandomInt(1000);
    jbSetRandomSeed(777);
    EXPECT_EQ(DoublesContinue_DrawFree(DC_KIND_DOUBLES, 0), 1);
    EXPECT_EQ(jbRandomInt(1000), expected) << "the game's stream goes on where it was";
    m_params->W_1stFreeContinue_Tbl[0] = 1; // off, and no revenge
    EXPECT_EQ(DoublesContinue_DrawFree(DC_KIND_DOUBLES, 0), 0);
}

TEST_F(DoublesContinue, TheRevengeDrawPicksOneOfThePairFromTheMatchSeed)
{
    m_params->W_RevengeFreeContinue_Tbl[0] = 2;
    m_params->W_RvngFreeContinueRate_Tbl[0] = 100;
    Placings(2, 3);
    // What the seed draws: the rate's roll, then which of the pair (lowest placing first).
    jbSetRandomSeed(Game_GetPartySeed());
    jbRandomInt(100);
    const int32_t chosen = jbRandomInt(2) == 0 ? 2 : 3;
    EXPECT_EQ(DoublesContinue_DrawFree(DC_KIND_DOUBLES, chosen), 1);
    EXPECT_EQ(DoublesContinue_DrawFree(DC_KIND_DOUBLES, chosen == 2 ? 3 : 2), 0);
    EXPECT_EQ(DoublesContinue_DrawFree(DC_KIND_DOUBLES, chosen), 1) << "the same on every call (every cabinet)";
    // A pair with a first place, a pair that won, a CPU partner: never.
    Placings(0, 3);
    EXPECT_EQ(DoublesContinue_DrawFree(DC_KIND_DOUBLES, 3), 0);
    Placings(2, 3);
    Game_SetPairResult(1);
    EXPECT_EQ(DoublesContinue_DrawFree(DC_KIND_DOUBLES, chosen), 0);
    Game_SetPairResult(0);
    m_game->m_Seat[Game_PosToMemberNo(1)].m_iPlayerType = PLAYERTYPE_CPU;
    EXPECT_EQ(DoublesContinue_DrawFree(DC_KIND_DOUBLES, chosen), 0);
}

// A free continue granted is counted by its kind: the doubles or the four-player game, as the
// winners' or the revenge's.
TEST_F(DoublesContinue, AGrantedFreeContinueIsCountedByItsKind)
{
    m_params->W_1stFreeContinue_Tbl[0] = 2;
    Placings(0, 3);
    const BookkeepingExtData& e = *CConfigMgr::GetBookkeepingExt();
    DoublesContinue_Create(m_game); // the kit offline: none granted
    ASSERT_NE(DoublesContinue_Get(), nullptr);
    EXPECT_EQ(DoublesContinue_Get()->m_bFree, 0);
    EXPECT_EQ(e.freeContinue[0][0], 0);
    DoublesContinue_Get()->Kill();
    env.Step();
    env.UseStoreMaster();
    DoublesContinue_Create(m_game);
    ASSERT_NE(DoublesContinue_Get(), nullptr);
    if (DoublesContinue_Get()->m_bOffline != 0) {
        GTEST_SKIP() << "the kit's network is not online here";
    }
    EXPECT_EQ(DoublesContinue_Get()->m_bFree, 1);
    EXPECT_EQ(e.freeContinue[0][0], 1) << "the doubles winners'";
    EXPECT_EQ(e.freeContinue[0][1] + e.freeContinue[1][0] + e.freeContinue[1][1], 0);
}

TEST_F(DoublesContinue, FourPlayersNeedMoreHumansThanTheTableAsks)
{
    m_params->Local4_1stFreeContinue_Tbl[0] = 2;
    m_params->Local4_FreeContinueMustHum_Tbl[0] = 3;
    EXPECT_EQ(DoublesContinue_DrawFree(DC_KIND_FOUR, 0), 1);
    m_game->m_Seat[3].m_iPlayerType = PLAYERTYPE_CPU;
    EXPECT_EQ(DoublesContinue_DrawFree(DC_KIND_FOUR, 0), 0);
}

// A free continue holds the bars for more than 120 frames, then announces itself: its sound once
// more than 30 frames of the announcement have passed, the chime once more than 210 have, the
// notice once more than 240 have.
TEST_F(DoublesContinue, AFreeContinuesAnnouncementKeepsItsFrames)
{
    env.UseOnlineStore();
    m_params->W_1stFreeContinue_Tbl[0] = 2;
    Placings(0, 3);
    env.Sounds().Clear();
    wztest::PhaseRecorder phases;
    DoublesContinue_Create(m_game);
    CDoublesContinue* s = DoublesContinue_Get();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->m_bFree, 1);
    ASSERT_GE(Until([&] { return Sounds("se/slide_in.adx") > 0; }, 200), 0);
    EXPECT_EQ(Until([&] { return Sounds("se/VS_Hyouji.adx") > 0; }, 400), 121 + 31);
    EXPECT_EQ(Until([&] { return Sounds("se/sentaku_touch.adx") > 0; }, 400), 180);
    EXPECT_EQ(Until([&] { return s->m_Phase.Phase() == DCSTATE_NOTICE; }, 400), 30);
    // Its steps: more than 30 frames, on to more than 210, the rest of its 240.
    const wztest::PhaseCourse want = {
        {"announcement: start", 31}, {"announcement: shown", 210 - 30}, {"announcement: chimed", 240 - 210}};
    EXPECT_EQ(wztest::StepTrace(phases, "CDoublesContinue"), want);
}

// The free continue's group offer declined, state by state with the frames of the state table
// ("after n frames": the step first sees more than n): the intro 120 with a free continue, the
// announcement 240, the notice at once without a box, the offer 10, the decision as long as the
// touch takes, the decided 60 and the leave 60, then the solo offer's notice.
TEST_F(DoublesContinue, TheFreeContinuesOfferDeclinedHoldsEachStateItsFrames)
{
    const auto after = [](int32_t n) { return n + 1; };
    env.UseOnlineStore();
    m_params->W_1stFreeContinue_Tbl[0] = 2;
    Placings(0, 3);
    wztest::PhaseRecorder phases;
    DoublesContinue_Create(m_game);
    CDoublesContinue* s = DoublesContinue_Get();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->m_bFree, 1);
    ASSERT_GE(Until([&] { return s->m_Phase.Phase() == DCSTATE_DECIDE; }, 1000), 0);
    env.Step(5);
    env.Touch(624.0f, 560.0f); // NO
    env.Step(2);
    env.Release();
    ASSERT_GE(Until([&] { return s->m_iKind == DC_KIND_SOLO; }, 400), 0);
    wztest::PhaseCourse course = wztest::PhaseTrace(phases, "CDoublesContinue", "intro");
    ASSERT_EQ(course.size(), 7u);
    const wztest::PhaseCourse want = {
        {"intro", after(120)},        {"announcement", after(240)}, {"notice", 1},        {"offer", after(10)},
        {"decide", course[4].second}, {"decided", after(60)},       {"leave", after(60)},
    };
    EXPECT_EQ(course, want);
    EXPECT_GE(course[4].second, 6); // the touch's frames
}

// The bars stand more than 120 frames before a free continue's announcement, more than 60 before the
// notice without one (offline: none is drawn).
TEST_F(DoublesContinue, TheIntroHoldsItsFramesByTheFreeContinue)
{
    for (const bool free : {false, true}) {
        SCOPED_TRACE(free);
        if (free) {
            env.UseOnlineStore();
            m_params->W_1stFreeContinue_Tbl[0] = 2;
        }
        Placings(0, 3);
        wztest::PhaseRecorder phases;
        DoublesContinue_Create(m_game);
        CDoublesContinue* s = DoublesContinue_Get();
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->m_bFree, free ? 1 : 0);
        ASSERT_GE(
            Until([&] { return s->m_Phase.Phase() != DCSTATE_LOAD && s->m_Phase.Phase() != DCSTATE_INTRO; }, 1000), 0);
        const wztest::PhaseCourse course = wztest::PhaseTrace(phases, "CDoublesContinue", "intro");
        ASSERT_EQ(course.size(), 1u);
        EXPECT_EQ(course[0], (std::pair<std::string, int32_t>{"intro", (free ? 120 : 60) + 1}));
        EXPECT_EQ(s->m_Phase.Phase(), free ? DCSTATE_ANNOUNCEMENT : DCSTATE_NOTICE);
        s->Kill();
        env.Step();
    }
}

// Declining the group offer: the solo offer after a warning for a card near its limit, none at it.
TEST_F(DoublesContinue, ADeclinedGroupOfferLeadsToTheSoloOfferOrEndsAtTheCardsLimit)
{
    for (const int32_t rest : {295, 300}) {
        SCOPED_TRACE(rest);
        Status().Rest = uint16_t(rest);
        env.Dialogs().Clear();
        DoublesContinue_Create(m_game);
        CDoublesContinue* s = DoublesContinue_Get();
        ASSERT_NE(s, nullptr);
        ASSERT_GE(Until([&] { return s->m_Phase.Phase() == 6; }, 2000), 0);
        env.Touch(624.0f, 560.0f);
        env.Step(2);
        env.Release();
        // The kit is offline: the offline notice before the solo offer.
        ASSERT_GE(Until([&] { return DoublesContinue_Get() == nullptr || s->m_iKind == DC_KIND_SOLO; }, 600), 0);
        if (rest == 300) {
            ASSERT_GE(Until([] { return DoublesContinue_Get() == nullptr; }, 600), 0);
            EXPECT_EQ(Dialogs(1, 15), 1);
            EXPECT_EQ(DoublesContinue_GetResult(), DOUBLESCONTINUE_NO);
        } else {
            EXPECT_EQ(s->m_iKind, DC_KIND_SOLO);
            ASSERT_GE(Until([&] { return s->m_Phase.Phase() == 6; }, 2000), 0);
            EXPECT_EQ(s->m_iCountdown, 11);
            s->Kill();
            env.Step();
        }
    }
}

// Online the group offer's bars price a continue at its credits in the credit settings (here 3; the
// settings' service cap is no price) and its balloon says the credits still needed (one is in).
TEST_F(DoublesContinue, TheBarsShowAContinuesPriceAndTheBalloonTheCreditsStillNeeded)
{
    env.UseOnlineStore();
    env.PriceAPlay(1, 3);
    env.Coin();
    env.Step(8);
    ASSERT_EQ(Credit_GetCredits(0), 1);
    DoublesContinue_Create(m_game);
    CDoublesContinue* s = DoublesContinue_Get();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->m_bOffline, 0);
    const auto shown = [&](int32_t sprite) {
        return wztest::WordsOf(&s->m_Sprites[sprite], "continue_doubles", "Wzv3_Continue_Doubles_4P", 1);
    };
    ASSERT_GE(Until([&] { return s->m_Phase.Phase() == DCSTATE_DECIDE; }, 2000), 0);
    env.Step();
    ASSERT_GT(s->m_iCount, 0);
    for (int32_t i = 0; i < s->m_iCount; ++i) {
        EXPECT_EQ(shown(DC_CREDITS + i), "3") << "bar " << i;
    }
    EXPECT_EQ(shown(DC_BALLOON), "2");
    env.Coin();
    env.Step(8);
    EXPECT_EQ(shown(DC_BALLOON), "1");
}

// The count-down running out counts as NO (the cancel sound, the solo offer next); offline the
// group offer's YES is refused (released without a decision), the solo offer's is taken.
TEST_F(DoublesContinue, TheCountDownReachingZeroIsNoAndOfflineTheGroupYesIsRefused)
{
    Status().Rest = 100;
    for (int i = 0; i < 6 && Credit_IsEnough(0, 1) != 2; ++i) {
        env.Coin();
        env.Step(8);
    }
    ASSERT_EQ(Credit_IsEnough(0, 1), 2) << "the credits are there: only the network refuses";
    DoublesContinue_Create(m_game);
    CDoublesContinue* s = DoublesContinue_Get();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->m_bOffline, 1) << "the kit has no store network";
    ASSERT_GE(Until([&] { return s->m_Phase.Phase() == 6; }, 2000), 0);
    EXPECT_EQ(s->m_bCreditsReady, 1);
    env.Touch(400.0f, 560.0f); // YES
    env.Step(2);
    env.Release();
    env.Step();
    EXPECT_EQ(s->m_iDecision, 0) << "the group offer's YES offline";
    EXPECT_EQ(s->m_Phase.Phase(), 6);
    env.Sounds().Clear();
    ASSERT_GE(Until([&] { return s->m_Phase.Phase() == 7; }, 4000), 0) << "the count-down runs out";
    EXPECT_EQ(s->m_iCountdown, 0);
    EXPECT_EQ(s->m_iDecision, 2) << "counted as NO";
    EXPECT_EQ(Sounds("se/Cancel.adx"), 1);
    ASSERT_GE(Until([&] { return s->m_iKind == DC_KIND_SOLO && s->m_Phase.Phase() == 6; }, 2000), 0);
    env.Touch(400.0f, 560.0f);
    env.Step(2);
    env.Release();
    env.Step();
    EXPECT_EQ(s->m_iDecision, 1) << "the solo offer's YES is taken offline";
}

// Online, a card near its limit (291 to 299 plays) is warned (message 14) before the solo offer;
// one play below it is not.
TEST_F(DoublesContinue, OnlineACardNearItsLimitIsWarnedBeforeTheSoloOffer)
{
    env.UseOnlineStore();
    const struct {
        int32_t rest, warnings;
    } cases[] = {{290, 0}, {291, 1}, {295, 1}, {299, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rest);
        Status().Rest = uint16_t(c.rest);
        env.Dialogs().Clear();
        DoublesContinue_Create(m_game);
        CDoublesContinue* s = DoublesContinue_Get();
        ASSERT_NE(s, nullptr);
        ASSERT_EQ(s->m_bOffline, 0);
        ASSERT_GE(Until([&] { return s->m_Phase.Phase() == 6; }, 2000), 0);
        env.Touch(624.0f, 560.0f);
        env.Step(2);
        env.Release();
        ASSERT_GE(Until([&] { return s->m_iKind == DC_KIND_SOLO && s->m_Phase.Phase() == 5; }, 600), 0);
        EXPECT_EQ(Dialogs(1, 14), c.warnings);
        s->Kill();
        env.Step();
    }
}

} // namespace
