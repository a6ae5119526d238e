// bonuschancescreen_test.cpp -- the bonus chance screen: its timeline, the ten-count that opens
// box 0, a touched box, the popups' lengths and the one-screen-at-a-time creation
#include "screens/items/bonuschancescreen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/game.h"
#include "testing/screenkit.h"
#include "tools/devdata/bonuschancedata.h"

namespace {

class BonusChanceScreen : public testing::Test {
protected:
    BonusChanceScreen()
    {
        wztest::SetFrameDelta(1.0f);
        wzbank::Drive d;
        wzdev::AddBonusChanceBanks(&d);
        env.UseBanks(d);
        env.UseDevices();
        env.UseTouchAreas(wzdev::BonusChanceTouchGroups());
        env.UseGame(wztest::GameState{});
        BonusChance_CreateParam();
    }
    ~BonusChanceScreen() override
    {
        if (CBonusChance* s = BonusChance_GetScreen()) {
            s->Kill();
            env.Step();
        }
        BonusChance_DeleteParam();
    }
    void Queue(int32_t type, int32_t amount, int32_t kind)
    {
        BonusChanceResult r{};
        r.entry.type = type;
        r.entry.amount = amount;
        r.kind = kind;
        ASSERT_EQ(BonusChance_GetParam()->m_pResultRing->Add(&r, 0), 1);
    }
    // Frame (counted from now) of the first play of each path, -1 when never within limit; stops
    // when the screen has gone.
    std::vector<int> Run(const std::vector<std::string>& paths, int limit, int* gone = nullptr)
    {
        std::vector<int> at(paths.size(), -1);
        env.Sounds().Clear();
        for (int n = 0; n < limit; ++n) {
            env.Step();
            for (const SoundPlayCall& c : env.Sounds().Calls()) {
                for (size_t i = 0; i < paths.size(); ++i) {
                    if (at[i] < 0 && c.path == paths[i]) {
                        at[i] = n;
                    }
                }
            }
            env.Sounds().Clear();
            if (BonusChance_IsNone() != 0) {
                if (gone != nullptr) {
                    *gone = n;
                }
                break;
            }
        }
        return at;
    }
    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
};

// Untouched: the selection begins 105 frames after the opening sound (the super chance 140); the
// ten-count plays the lower sound for 3..0 and box 0 opens when the count falls below 0.
TEST_F(BonusChanceScreen, TheTimelineAndTheTenCountOpenBoxZero)
{
    for (const int32_t kind : {0, 1}) {
        Queue(BONUSCHANCE_MONEY, 12345, kind);
        ASSERT_EQ(BonusChance_Create(env.Controller(), 0), 0);
        ASSERT_NE(BonusChance_GetScreen(), nullptr);
        EXPECT_EQ(BonusChance_Create(env.Controller(), 0), 1) << "one screen at a time";
        const char* open = kind == 1 ? "se/528_super_zin_chance.adx" : "se/527_zin_chance.adx";
        const int tick = wzdev::kBonusChanceTickFrames;
        std::vector<int> lower;
        int higher = 0;
        int opened = -1, select = -1, start = -1;
        for (int n = 0; n < 2000 && opened < 0; ++n) {
            env.Sounds().Clear();
            env.Step();
            for (const SoundPlayCall& c : env.Sounds().Calls()) {
                if (c.path == open && start < 0) {
                    start = n;
                } else if (c.path == "se/count_down1.adx" && select < 0) {
                    select = n;
                    higher += 1;
                } else if (select >= 0 && (n - select) % tick != 0) {
                    // another screen's count (the game's own) keeps its own beat
                } else if (c.path == "se/count_down1.adx") {
                    higher += 1;
                } else if (c.path == "se/count_down2.adx" && select >= 0) {
                    lower.push_back(n);
                } else if (c.path == "se/20_Kettei.adx") {
                    opened = n;
                }
            }
        }
        ASSERT_GE(start, 0);
        EXPECT_EQ(select - start, kind == 1 ? 140 : 105) << "kind " << kind;
        EXPECT_EQ(higher, 7) << "the start of the count and 9..4, kind " << kind;
        EXPECT_EQ(lower.size(), 4u) << "3, 2, 1, 0, kind " << kind;
        EXPECT_NEAR(opened - select, 11 * tick, 11) << "one tick per timer clip, box 0 after the eleventh";
        CBonusChance* s = BonusChance_GetScreen();
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(BonusChance_IsPrizeShown(), 1);
        EXPECT_EQ(s->m_aBoxLeaving[0], 0);
        EXPECT_EQ(s->m_aBoxLeaving[1] + s->m_aBoxLeaving[2], 2);
        EXPECT_EQ(s->m_iChequeAmount, 9999) << "12345 on the cheque";
        // The money popup closes at 360 and ends the screen at 440.
        int gone = -1;
        const std::vector<int> at = Run({"system_mirk/700000267.adx"}, 1500, &gone);
        ASSERT_GE(at[0], 0);
        ASSERT_GE(gone, 0);
        EXPECT_NEAR(gone - at[0], 441, 2);
        EXPECT_EQ(BonusChance_IsNone(), 1);
    }
}

// A touch during the appearance does nothing; a touch of box 2 in the selection opens it.
TEST_F(BonusChanceScreen, ATouchedBoxOpensOnlyOnceTheSelectionRuns)
{
    Queue(BONUSCHANCE_ITEM, 0, 0);
    BonusChance_Create(env.Controller(), 0);
    const wzdev::BonusChanceBox b = wzdev::BonusChanceBoxRect(2, false);
    env.Step(10);
    env.Touch(b.x, b.y);
    env.Step(3);
    env.Release();
    EXPECT_EQ(BonusChance_IsPrizeShown(), 0) << "no selection yet";
    env.Step(110);
    env.Touch(b.x, b.y);
    env.Step(2);
    env.Release();
    ASSERT_EQ(BonusChance_IsPrizeShown(), 1);
    CBonusChance* s = BonusChance_GetScreen();
    EXPECT_EQ(s->m_aBoxLeaving[2], 0);
    EXPECT_EQ(s->m_aBoxLeaving[0] + s->m_aBoxLeaving[1], 2);
    // The item popup: a skip-bar-free run closes at 360 and ends at 440.
    int gone = -1;
    const std::vector<int> at = Run({"system_mirk/700000269.adx"}, 2000, &gone);
    ASSERT_GE(at[0], 0);
    EXPECT_NEAR(gone - at[0], 441, 2);
}

// An empty ring makes no screen; results are taken in order.
TEST_F(BonusChanceScreen, OneScreenPerWaitingResult)
{
    EXPECT_EQ(BonusChance_Create(env.Controller(), 0), 0);
    EXPECT_EQ(BonusChance_IsNone(), 1);
    Queue(BONUSCHANCE_MONEY, 100, 0);
    Queue(BONUSCHANCE_VIP, 7, 0);
    BonusChance_Create(env.Controller(), 0);
    ASSERT_NE(BonusChance_GetScreen(), nullptr);
    EXPECT_EQ(BonusChance_GetScreen()->m_aPrize[0], BONUSCHANCE_MONEY);
    EXPECT_EQ(BonusChance_GetParam()->m_pResultRing->read, 1);
    EXPECT_EQ(BonusChance_GetParam()->m_pResultRing->GetPrevious()->entry.amount, 100);
}

} // namespace

namespace {

// A super chance empties the ring of the waiting results (granted when queued) and shows its own.
TEST_F(BonusChanceScreen, ASuperChanceReplacesTheWaitingResults)
{
    for (int i = 0; i < 3; ++i) {
        Queue(BONUSCHANCE_MONEY, 100, 0);
    }
    BonusChance_Create(env.Controller(), 1);
    const BonusChanceResultRing* ring = BonusChance_GetParam()->m_pResultRing;
    EXPECT_EQ(ring->write, 1);
    EXPECT_EQ(ring->read, 1);
    ASSERT_NE(BonusChance_GetScreen(), nullptr);
    EXPECT_EQ(BonusChance_GetScreen()->m_iKind, 1);
    EXPECT_EQ(ring->slots[0].kind, 1);
    EXPECT_EQ(ring->slots[0].threshold, 0);
}

} // namespace
