// cardpanel_test.cpp -- the card mode and the make-IC-card offer with the development data's banks:
// the panel's buttons come up on layer 61, the offer shows its window
#include <gtest/gtest.h>

#include <set>

#include "app/modecontrol.h"
#include "game/cgame.h"
#include "game/game.h"
#include "screens/card/cardmode.h"
#include "screens/card/makeiccard.h"
#include "testing/quizscreenkit.h"
#include "testing/screenkit.h"
#include "tools/devdata/carddata.h"
#include "tools/devdata/touchareadata.h"
#include "tools/devdata/widgetsdata.h"

namespace {

wzbank::Drive CardDrive()
{
    wzbank::Drive d;
    wzdev::AddWidgetBanks(&d);
    wzdev::AddCardBanks(&d);
    return d;
}

class CardPanel : public testing::Test {
protected:
    CardPanel()
    {
        env.UseBanks(CardDrive());
        env.UseDevices();
        env.UseTouchAreas({wzdev::CardModeTouchGroup()});
    }
    // The sprites of the card mode drawn in the last frames, by their number in its row.
    std::set<int32_t> Drawn(CCardMode& s)
    {
        std::set<int32_t> drawn;
        for (const SpriteDrawCall& c : env.Sprites().Calls()) {
            for (int32_t n = 0; n < CMS_SPRITES; ++n) {
                if (c.sprite == s.m_Sprites.GetSprite(n) && c.layer == 61) {
                    drawn.insert(n);
                }
            }
        }
        return drawn;
    }
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
};

TEST_F(CardPanel, TheStartPanelDrawsItsButtonsAndTheMonitor)
{
    env.UseGame(wztest::RunningGame());
    for (int i = 0; i < 60 && (CardMode_Get() == nullptr || CardMode_Get()->m_bReady == 0); ++i) {
        env.Step();
    }
    CCardMode* s = CardMode_Get();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->m_bReady, 1) << "the bank v2_select came in";
    env.Step(40);
    EXPECT_EQ(s->m_Step.Phase(), 2) << "the card button's opening has ended: the panel takes touches";
    env.Sprites().Clear();
    env.Step();
    const std::set<int32_t> drawn = Drawn(*s);
    for (int32_t n : {CMS_MONITOR, CMS_GUEST, CMS_CARD, CMS_PASSWORD, CMS_RENEW, CMS_REISSUE}) {
        EXPECT_EQ(drawn.count(n), 1u) << "sprite " << n;
    }
    EXPECT_EQ(drawn.count(CMS_CANCEL), 0u) << "the cancel button waits for a choice";
}

// The guest and card buttons, drawn on the start panel, show the price of a play on their price
// plates (tools/devdata/carddata.h): the play's cost in the credit settings (3 here, the credit caps
// holding 9), 10 in free play.
TEST_F(CardPanel, TheGuestAndCardButtonsShowThePriceOfAPlay)
{
    const struct {
        bool freePlay;
        const char* shown;
    } cases[] = {{false, "3"}, {true, "10"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        env.PriceAPlay(0, 3);
        env.FreePlay(c.freePlay);
        env.UseGame(wztest::RunningGame());
        for (int i = 0; i < 60 && (CardMode_Get() == nullptr || CardMode_Get()->m_bReady == 0); ++i) {
            env.Step();
        }
        CCardMode* s = CardMode_Get();
        ASSERT_NE(s, nullptr);
        env.Step(40);
        env.Sprites().Clear();
        env.Step();
        const std::set<int32_t> drawn = Drawn(*s);
        for (int32_t n : {CMS_GUEST, CMS_CARD}) {
            EXPECT_EQ(drawn.count(n), 1u) << "sprite " << n;
            EXPECT_EQ(
                wztest::WordsOf(s->m_Sprites.GetSprite(n), "v2_select", "Wzv2_Select_All", wzdev::kCardPriceElement),
                c.shown)
                << "sprite " << n;
        }
        env.FreePlay(false);
    }
}

TEST_F(CardPanel, TheOfferLoadsItsBankAndShowsItsWindow)
{
    env.UseTouchAreas(wzdev::MakeICCardTouchGroups());
    wztest::GameState state;
    state.sequence = GAMESEQ_MAKECARD;
    env.UseGame(state);
    if (CardMode_Get() != nullptr) {
        CardMode_Get()->Kill();
    }
    MakeICCard_Create(g_pGame);
    for (int i = 0; i < 60 && (MakeICCard_Get()->m_bSetup == 0 || MakeICCard_Get()->m_Phase.Phase() != 1); ++i) {
        env.Step();
    }
    ASSERT_EQ(MakeICCard_Get()->m_Phase.Phase(), 1);
    env.Sprites().Clear();
    env.Step();
    int windows = 0;
    for (const SpriteDrawCall& c : env.Sprites().Calls()) {
        windows += c.sprite == &MakeICCard_Get()->m_Sprites[MIC_OFFER] ? 1 : 0;
    }
    EXPECT_EQ(windows, 1);
}

} // namespace
