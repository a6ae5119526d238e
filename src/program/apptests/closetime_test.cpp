// closetime_test.cpp -- closing-time status across the business day, the notice codes, the forced end
#include "app/services/closetime.h"

#include <gtest/gtest.h>

#include "app/config/configmgr.h"
#include "app/links.h"
#include "devices/iccardmgr.h"
#include "displays/chara/chrtrunk.h"
#include "game/game.h"
#include "game/game_testing.h"
#include "host/clock.h"
#include "program/apptests/services_testing.h"
#include "screens/notices/localevent.h"

namespace {

using wztest::JapanMicro;

// Whether the card reader reports the play's card written.
int32_t g_writeDone = 0;
char g_genreBalls; // stands for the quiz screen's genre-ball display

class CloseTimeTest : public ::testing::Test {
protected:
    CloseTimeTest()
    {
        CConfigMgr::Create(1024, 768);
        CloseTime_Create(env.Controller());
        g_writeDone = 0;
        App_Links().IcCardMgr_IsWriteDone = [] { return g_writeDone; };
        LocalEventCtrl_SetActive(0);
    }
    ~CloseTimeTest() override
    {
        CConfigMgr::Destroy();
        App_Links().IcCardMgr_IsWriteDone = IcCardMgr_IsWriteDone;
        App_Links().ScrDspMgr_GetGenreBallDsp = m_genreBalls;
    }
    // The request the game saw last (-1 none) and whether its tasks are paused.
    static int32_t Requested() { return g_pGame->m_SeqRequest == 1 ? g_pGame->m_NextSequence : -1; }
    static int32_t Paused() { return (g_pGame->GetTaskFlags() & GAME_TASK_PAUSE_BITS) != 0 ? 1 : 0; }
    static void Forget() { g_pGame->m_SeqRequest = 0; }
    // mode, every-day code, Sunday..Saturday codes
    void Setting(uint8_t type, uint8_t everyDay, const uint8_t* weekdays = nullptr)
    {
        ConfigData* c = CConfigMgr::GetConfigData();
        c->closeMode = type;
        c->closeEveryDay = everyDay;
        for (int i = 0; i < 7; i++) {
            c->closeWeekday[i] = weekdays != nullptr ? weekdays[i] : 48;
        }
    }
    int32_t StatusAt(int64_t when)
    {
        env.Clock().Advance(when - Clock_NowMicro());
        env.Step();
        return CloseTime_GetStatus();
    }
    // The last notice code sent to part 12 (-2 when none).
    int32_t LastNotice()
    {
        const GeneralBarPart* p = GeneralBar_GetPart(12);
        return p != nullptr && p->lastCommand != 0 ? p->param.value : -2;
    }
    svctest::ServiceEnv env;
    CGenreBallDsp* (*m_genreBalls)() = App_Links().ScrDspMgr_GetGenreBallDsp;
};

TEST_F(CloseTimeTest, EveryDayAtTwentyTwoHours)
{
    Setting(0, 12);
    const struct {
        int h, m, s;
        int32_t status, rest;
    } cases[] = {
        {21, 30, 0, CLOSETIME_NONE, 1800},     {21, 30, 1, CLOSETIME_NOTICE, 1799},
        {21, 40, 1, CLOSETIME_PLAYEND, 1199},  {21, 55, 1, CLOSETIME_FORCEEND, 299},
        {23, 0, 0, CLOSETIME_FORCEEND, -3600}, {12, 0, 0, CLOSETIME_NONE, 36000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StatusAt(JapanMicro(2026, 12, 18, c.h, c.m, c.s)), c.status) << c.h << ":" << c.m << ":" << c.s;
        EXPECT_EQ(CloseTime_Get()->m_iRest, c.rest);
    }
}

TEST_F(CloseTimeTest, TheBusinessDayEndsAtSevenAndWeekdaysFollowIt)
{
    Setting(0, 47); // 06:45 next morning
    EXPECT_EQ(StatusAt(JapanMicro(2026, 12, 19, 6, 59, 0)), CLOSETIME_FORCEEND);
    EXPECT_EQ(CloseTime_Get()->m_iRest, -840);
    EXPECT_EQ(StatusAt(JapanMicro(2026, 12, 19, 7, 0, 0)), CLOSETIME_NONE);

    // 2026-12-19 is a Saturday: at 01:00 the Friday code (index 5) applies.
    const uint8_t week[7] = {48, 48, 48, 48, 48, 22, 48}; // Friday 24:30
    Setting(1, 48, week);
    EXPECT_EQ(StatusAt(JapanMicro(2026, 12, 19, 1, 0, 0)), CLOSETIME_FORCEEND);
    EXPECT_EQ(CloseTime_Get()->m_iWeekday, 5);
    EXPECT_EQ(CloseTime_Get()->m_iHour, 25);
    EXPECT_EQ(StatusAt(JapanMicro(2026, 12, 19, 23, 0, 0)), CLOSETIME_NONE) << "Saturday has no closing";

    for (uint8_t type : {uint8_t(0), uint8_t(2)}) {
        Setting(type, 48, week);
        EXPECT_EQ(StatusAt(JapanMicro(2026, 12, 18, 23, 59, 0)), CLOSETIME_NONE);
        EXPECT_EQ(CloseTime_Get()->m_uClosingHour >= 31, true);
    }
}

TEST_F(CloseTimeTest, NoticeCodesInAttractAndInTheGame)
{
    Setting(0, 12);
    StatusAt(JapanMicro(2026, 12, 18, 21, 35, 0)); // 25 minutes left
    EXPECT_EQ(LastNotice(), 301);
    env.SetMode(MODE_GAME);
    gametest::ScopedGame game;
    game->m_Sequence = 20;
    // 599 seconds left: the notice's whole five minutes, which the bar shows (and keeps open).
    StatusAt(JapanMicro(2026, 12, 18, 21, 50, 1));
    EXPECT_EQ(LastNotice(), 10300);
    // The quiz screen shows its genre balls.
    App_Links().ScrDspMgr_GetGenreBallDsp = [] { return reinterpret_cast<CGenreBallDsp*>(&g_genreBalls); };
    StatusAt(JapanMicro(2026, 12, 18, 21, 50, 1));
    EXPECT_EQ(LastNotice(), 20300);
    EXPECT_EQ(GeneralBar_GetPart(12)->lastCommand, 2) << "a change";
    game->m_Sequence = GAMESEQ_GAMEOVER;
    StatusAt(JapanMicro(2026, 12, 18, 21, 50, 1));
    EXPECT_EQ(LastNotice(), -1);
}

TEST_F(CloseTimeTest, ARunningGameIsEndedButNotDuringTheCardSave)
{
    Setting(0, 12);
    env.SetMode(MODE_GAME);
    gametest::ScopedGame game;
    env.UseAnimation();
    ChrTrunkMgr_Create(env.Controller(), 0);
    env.Step();
    ChrTrunkMgr_Start(0);
    ASSERT_EQ(ChrTrunkMgr_Get(0)->m_iStarted, 1) << "the trunk stands between the matches";
    game->m_Sequence = GAMESEQ_CARDSAVE;
    StatusAt(JapanMicro(2026, 12, 18, 21, 56, 0));
    EXPECT_EQ(LastNotice(), 0);
    EXPECT_EQ(Paused(), 0);

    game->m_Sequence = 20;
    game->m_ICCardUser = 1;
    env.Step();
    EXPECT_EQ(Paused(), 1);
    EXPECT_EQ(LastNotice(), 10000);
    env.Step(120);
    EXPECT_EQ(Requested(), -1);
    env.Step();
    EXPECT_EQ(Paused(), 0);
    EXPECT_EQ(Requested(), GAMESEQ_CLOSEEND);
    EXPECT_EQ(game->m_CloseSave, 1) << "the card has not been written yet";
    EXPECT_EQ(ChrTrunkMgr_Get(0)->m_iStarted, 0) << "the trunk ended with the game";
    ChrTrunkMgr_Delete();
    EXPECT_EQ(LastNotice(), -1);
    Forget();
    env.Step(5);
    EXPECT_EQ(Requested(), -1) << "ended once";
}

TEST_F(CloseTimeTest, TheCardStepIsLeftAloneWhenTheCardIsWrittenOrBeingMade)
{
    Setting(0, 12);
    env.SetMode(MODE_GAME);
    gametest::ScopedGame game;
    game->m_ICCardUser = 1;
    const struct {
        int32_t sequence, writeDone, localEvent;
    } cases[] = {{20, 1, 0}, {GAMESEQ_MAKECARD, 0, 0}, {20, 0, 1}};
    for (const auto& c : cases) {
        game->m_Sequence = c.sequence;
        g_writeDone = c.writeDone;
        LocalEventCtrl_SetActive(c.localEvent);
        StatusAt(JapanMicro(2026, 12, 18, 12, 0, 0));
        StatusAt(JapanMicro(2026, 12, 18, 21, 56, 0));
        env.Step(121);
        EXPECT_EQ(Requested(), GAMESEQ_CLOSEEND);
        EXPECT_EQ(game->m_CloseSave, 0) << c.sequence << " " << c.writeDone << " " << c.localEvent;
        Forget();
    }
}

} // namespace
