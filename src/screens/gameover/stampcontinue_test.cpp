// stampcontinue_test.cpp -- the stamp-card continue frame by frame: the notice before the offer by
// its priority, the stamps a continue adds by the hour and in events, a card filled past ten onto
// the second card, the 607-frame countdown and its ticks, the outcomes and the continue's
// processing, the next day title's notice beside the offer
#include "screens/gameover/stampcontinue.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "app/services/closetime.h"
#include "app/services/credit.h"
#include "app/services/reboot.h"
#include "game/titles/titles_testing.h"
#include "host/sysroot.h"
#include "player/servdata.h"
#include "render/text/fontprint.h"
#include "screens/entry/entryservices.h"
#include "screens/gameover/gameover_testing.h"
#include "screens/notices/limitedspmatch.h"
#include "testing/quizscreenkit.h"
#include "testing/screenkit.h"
#include "tools/devdata/gameoverdata.h"
#include "tools/devdata/titleplatedata.h"

namespace {

using gameovertest::Results;

class StampContinue : public Results {
protected:
    explicit StampContinue(void (*moreBanks)(wzbank::Drive*, const wzdev::QuizBankOptions&) = nullptr)
        : Results(true, moreBanks)
    {
        ForTheGameOver();
        Load("continue");
        PlayerData_SetStampNum(&Own(), 0);
        Continue_ClearContinued();
    }
    ~StampContinue() override
    {
        StampContinue_Kill();
        env.Step();
    }
    CStampContinue* Open(int32_t isEvent = 0)
    {
        EXPECT_EQ(StampContinue_Create(m_game, isEvent, 5000.0f), 1);
        return StampContinue_Get();
    }
    bool Reach(int32_t state, int limit = 3000)
    {
        return Until([&] { return StampContinue_Get() != nullptr && StampContinue_Get()->m_Phase.Phase() == state; },
                     limit) >= 0;
    }
    void TouchAt(float x, float y)
    {
        env.Touch(x, y);
        env.Step(2);
        env.Release();
        env.Step(1);
    }
};

// ---- the notice before the offer

TEST_F(StampContinue, TheNoticeFollowsItsPriority)
{
    const struct {
        int32_t rest, close;
        int32_t countdown, mainte;
        int32_t mode;
    } cases[] = {
        {300, CLOSETIME_FORCEEND, 1, 1, 9}, // a limit card before all
        {10, CLOSETIME_PLAYEND, 1, 1, 8},   // the closing time
        {10, 0, 1, 1, 2},                   // the reboot's countdown
        {10, 0, 0, 1, 3},                   // the maintenance
        {295, 0, 0, 0, 4},                  // offline before the card's warning
    };
    CloseTime_Create(env.Controller());
    RebootScheduler_Create(env.Controller());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        Status().Rest = uint16_t(c.rest);
        CloseTime_Get()->m_iStatus = c.close;
        RebootScheduler_Get()->m_iNotice = c.countdown;
        RebootScheduler_Get()->m_iMaintenance = c.mainte;
        CStampContinue* s = Open();
        EXPECT_EQ(s->m_iMode, c.mode);
        StampContinue_Kill();
        env.Step();
    }
}

TEST_F(StampContinue, AClosingNoticeEndsWithoutAnOffer)
{
    Status().Rest = 300;
    Open();
    ASSERT_TRUE(Reach(5000));
    EXPECT_EQ(Dialogs(1, 15), 1);
    EXPECT_TRUE(Until([] { return StampContinue_GetResult() == STAMPCONTINUE_NO; }, 3000) >= 0);
    EXPECT_EQ(StampContinue_Get()->m_Sprites[SC_BASE].IsVisible(), 0) << "no offer shown";
}

// ---- the stamps

TEST_F(StampContinue, StampCountsComeFromTheHourTableOrTheEventTableAndStayWithinACard)
{
    // 12:00 in Japan (the fixture's clock): row 12 of the hour table, columns 0, 1, 2, 5.
    m_params->StampNumHour_Tbl[12][1] = 3;
    m_params->StampNumHour_Tbl[12][2] = 4;
    m_params->StampNumHour_Tbl[12][5] = 1;
    m_params->StampNum_Tbl[0] = 2;
    m_params->StampNum_Tbl[7] = 25; // more than a card holds
    m_params->StampNumEvent_Tbl[2] = 6;
    m_game->m_GameType = GAMETYPE_LEAGUE;
    EXPECT_EQ(StampContinue_GetStampCount(2), 3);
    EXPECT_EQ(StampContinue_GetStampCount(3), 4);
    EXPECT_EQ(StampContinue_GetStampCount(6), 1);
    EXPECT_EQ(StampContinue_GetStampCount(0), 2);
    EXPECT_EQ(StampContinue_GetStampCount(7), 10) << "clamped to a card";
    EXPECT_EQ(StampContinue_GetStampCount(9), 2) << "out of range: kind 0";
    m_game->m_GameType = GAMETYPE_EVENT;
    EXPECT_EQ(StampContinue_GetStampCount(2), 6);
}

// A continue adds the stamps of kind 2; once an event game has continued, those of kind 3.
TEST_F(StampContinue, AContinueAddsKind2AndAfterAnEventContinueKind3)
{
    m_params->StampNumEvent_Tbl[2] = 2;
    m_params->StampNumEvent_Tbl[3] = 5;
    m_game->m_GameType = GAMETYPE_EVENT;
    // Kind 3 whenever an event continue was started, on the event's stamp screen or another's.
    const struct {
        int32_t event, continued, stamps;
    } rows[] = {{1, 0, 2}, {1, 1, 5}, {1, 3, 5}, {0, 0, 2}, {0, 1, 5}};
    for (const auto& [event, continued, stamps] : rows) {
        SCOPED_TRACE(testing::Message() << "event screen " << event << ", event continues " << continued);
        m_game->m_ContinueCount[1] = continued;
        CStampContinue* s = Open(event);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->m_iStampsPerContinue, stamps);
        StampContinue_Kill();
        env.Step();
    }
}

TEST_F(StampContinue, AFullCardStartsAgainAndStampsPastTenLandOnTheSecondCard)
{
    PlayerData_SetStampNum(&Own(), 10);
    CStampContinue* s = Open();
    EXPECT_EQ(s->m_iStampCount, 0) << "a full card starts empty";
    StampContinue_Kill();
    env.Step();

    m_params->StampNumHour_Tbl[12][1] = 5;
    PlayerData_SetStampNum(&Own(), 8);
    s = Open();
    ASSERT_TRUE(Reach(40));
    env.Coin();
    env.Coin();
    ASSERT_TRUE(Until([&] { return s->m_bYesEnabled != 0 && s->m_fYesLock <= 0.0f; }, 120) >= 0);
    TouchAt(400.0f, 560.0f);
    ASSERT_TRUE(Reach(1000));
    int onFirst = 0;
    for (const CStampContinue::Stamp& st : s->m_Stamps[0]) {
        onFirst += st.active;
    }
    EXPECT_EQ(onFirst, 10);
    ASSERT_TRUE(Reach(1450));
    int onSecond = 0;
    for (const CStampContinue::Stamp& st : s->m_Stamps[1]) {
        onSecond += st.active;
    }
    EXPECT_EQ(onSecond, 3);
    EXPECT_EQ(s->m_iCurrentCard, 1);
    ASSERT_TRUE(Reach(76));
    EXPECT_EQ(s->m_iStampCount, 3);
    EXPECT_EQ(s->m_Sprites[SC_CARD1].GetPriority(), 5000 - 42);
}

// The stamps the card holds stand on it from the start in the game's design (event or not), as
// the ones a step adds.
TEST_F(StampContinue, HeldStampsStandOnTheCardInTheGamesDesign)
{
    for (const int32_t event : {0, 1}) {
        SCOPED_TRACE(event);
        m_game->m_GameType = event != 0 ? GAMETYPE_EVENT : GAMETYPE_LEAGUE;
        PlayerData_SetStampNum(&Own(), 3);
        env.Cells().Clear();
        CStampContinue* s = Open(event);
        env.Step();
        for (int32_t i = 0; i < kStampSlots; ++i) {
            const CStampContinue::Stamp& st = s->m_Stamps[0][i];
            int32_t design = -1;
            for (const WzMisc::SpriteCellCall& c : env.Cells().Calls()) {
                design = c.sprite == &st.sprite && c.clip == 4 ? int32_t(c.frame) : design;
            }
            EXPECT_EQ(st.active, i < 3 ? 1 : 0) << i;
            EXPECT_EQ(st.landed, i < 3 ? 1 : 0) << i;
            EXPECT_EQ(design, i < 3 ? event : -1) << i;
        }
        StampContinue_Kill();
        env.Step();
    }
}

// The card's clock runs on through the title's slide-in: the title slides in once 30 frames have
// passed (on the 31st frame, the card opened on the first) and the first play's service stamps
// come in once 90 have passed on that clock, not 90 after the slide.
TEST_F(StampContinue, TheServiceFollowsTheTitleOnTheCardsOneClock)
{
    m_params->StampNum_Tbl[0] = 2;
    // The card's mark of a play done is no first play: only the game's four-player first flag is.
    Status().FirstPlayService = 1;
    CStampContinue* s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->m_bFirstPlayService, 0);
    env.Step(100);
    EXPECT_EQ(s->m_Sprites[SC_SERVICE].IsVisible(), 0) << "no service stamps";
    StampContinue_Kill();
    env.Step();

    m_game->m_FourFirstFlag = 1;
    const int slides = Sounds("se/slide_in.adx");
    s = Open();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->m_bFirstPlayService, 1);
    EXPECT_EQ(Until([&] { return Sounds("se/slide_in.adx") > slides; }, 200), 31);
    EXPECT_EQ(s->m_Sprites[SC_SERVICE].IsVisible(), 0);
    EXPECT_EQ(Until([&] { return s->m_Sprites[SC_SERVICE].IsVisible() != 0; }, 200), 60);
    EXPECT_EQ(s->m_iStampsToAdd, StampContinue_GetStampCount(0)) << "the first play's stamps";
}

// ---- the day-title notice

// With the title plates' banks (the notice's plate).
class StampContinueDayTitle : public StampContinue {
protected:
    StampContinueDayTitle()
        : StampContinue([](wzbank::Drive* d, const wzdev::QuizBankOptions& o) { wzdev::AddTitlePlateBanks(d, o); })
    {
        Load("titleplate_a");
    }
};

// One win short of the champion day's next level (title 121 its reward, 30 its bonus): the notice
// shows beside the offer with its text and the title's plate; held at that level already, the
// bonus alone; a day section missing, nothing.
TEST_F(StampContinueDayTitle, TheNextDayTitlesNoticeShowsBesideTheOfferWithItsRewardsPlate)
{
    for (const gameovertest::DayTitleCase& c : gameovertest::kDayTitleCases) {
        SCOPED_TRACE(c.what);
        titletest::Files files;
        gameovertest::PrepareDayTitle(&files, &Own(), c);
        const int levelUps = Sounds("se/GP_Levelup.adx");
        const size_t printsBefore = env.Texts().Prints().size();
        CStampContinue* s = Open();
        EXPECT_EQ(s->m_aDayBonus[0], c.code);
        EXPECT_EQ(s->m_aDayBonus[1], c.title);
        EXPECT_EQ(s->m_aDayBonus[2], c.bonus);
        ASSERT_TRUE(Reach(40));
        env.Step(2);
        EXPECT_EQ(s->m_Sprites[SC_DAYBONUS].IsVisible(), c.code != 0 ? 1 : 0);
        EXPECT_EQ(Sounds("se/GP_Levelup.adx") - levelUps, c.code != 0 ? 1 : 0);
        EXPECT_EQ(s->m_TitlePlate.m_iActive != 0 && s->m_TitlePlate.m_iTitle == 121, c.title != 0);
        bool printed = false;
        const std::vector<FontPrintCall> prints = env.Texts().Prints();
        for (size_t i = printsBefore; i < prints.size(); ++i) {
            printed = printed || prints[i].text == gameovertest::kDayTitleNotice;
        }
        EXPECT_EQ(printed, c.code != 0) << "the notice's text, its %d the level's value";
        StampContinue_Kill();
        env.Step();
    }
}

// ---- the offer

TEST_F(StampContinue, TheCountdownRunsOutAfter607FramesWithItsTicksAndEndsWithoutContinue)
{
    CStampContinue* s = Open();
    ASSERT_TRUE(Reach(40));
    const int down1 = Sounds("se/count_down1.adx"), down2 = Sounds("se/count_down2.adx");
    const int frames = Until([&] { return s->m_Phase.Phase() != 40; }, 700);
    EXPECT_GE(frames, 606);
    EXPECT_LE(frames, 608);
    // Seconds 1-5 (the kit's other tasks may tick the same sound too).
    EXPECT_GE(Sounds("se/count_down1.adx") - down1, 5);
    EXPECT_EQ(Sounds("se/count_down2.adx") - down2, 4) << "seconds 6-9";
    EXPECT_TRUE(Until([] { return StampContinue_GetResult() == STAMPCONTINUE_NO; }, 600) >= 0);
}

// Short of credit the credit panel comes in with the offer and its sound follows 10 frames later;
// with the credit there, neither.
TEST_F(StampContinue, TheCreditPanelsSoundFollowsTheOfferBy10FramesOnlyShortOfCredit)
{
    for (const int coins : {0, 2}) {
        SCOPED_TRACE(coins);
        for (int i = 0; i < coins; ++i) {
            env.Coin();
        }
        CStampContinue* s = Open();
        ASSERT_TRUE(Reach(STAMPSTATE_OFFER_SHOWN));
        const int before = Sounds("motion/Motion_30.adx");
        EXPECT_EQ(s->m_Sprites[SC_CONTINUEBASE].IsVisible(), coins == 0 ? 1 : 0);
        EXPECT_EQ(Until([&] { return Sounds("motion/Motion_30.adx") > before; }, 40), coins == 0 ? 10 : -1);
        StampContinue_Kill();
        env.Step();
    }
}

// The credit panel's line says the credits a continue still needs (its price in the credit settings,
// here 3, less the one credit in; the settings' service cap is no price); each coin lowers it.
TEST_F(StampContinue, TheCreditPanelShowsTheCreditsAContinueStillNeeds)
{
    env.PriceAPlay(1, 3);
    env.Coin();
    env.Step(8);
    ASSERT_EQ(Credit_GetCredits(0), 1);
    CStampContinue* s = Open();
    ASSERT_TRUE(Reach(STAMPSTATE_DECIDE));
    env.Step();
    const CSprite* panel = &s->m_Sprites[SC_CONTINUEBASE];
    ASSERT_EQ(panel->IsVisible(), 1);
    EXPECT_EQ(wztest::WordsOf(panel, "continue", "Wz_Continue_Stamp"), wzdev::kContinueCreditsWords);
    EXPECT_EQ(wztest::WordsOf(panel, "continue", "Wz_Continue_Stamp", 1), "2");
    env.Coin();
    env.Step(8);
    EXPECT_EQ(wztest::WordsOf(panel, "continue", "Wz_Continue_Stamp", 1), "1");
}

TEST_F(StampContinue, YesNeedsTheCreditThenPaysAndTheProcessingEndsContinued)
{
    CStampContinue* s = Open();
    ASSERT_TRUE(Reach(40));
    env.Step(10);
    TouchAt(400.0f, 560.0f);
    EXPECT_EQ(s->m_Phase.Phase(), 40) << "no credit: Yes is not taken";
    env.Coin();
    env.Coin();
    ASSERT_TRUE(Until([&] { return s->m_bYesEnabled != 0 && s->m_fYesLock <= 0.0f; }, 120) >= 0);
    const int32_t credits = Credit_GetCredits(0);
    TouchAt(400.0f, 560.0f);
    EXPECT_LT(Credit_GetCredits(0), credits) << "paid";
    ASSERT_TRUE(Until([] { return StampContinue_GetResult() == STAMPCONTINUE_CONTINUING; }, 1200) >= 0);
    ASSERT_TRUE(Until([] { return StampContinue_GetResult() == STAMPCONTINUE_DONE; }, 1200) >= 0);
    EXPECT_EQ(Continue_IsContinued(), 1);
}

// In an event game the stamps a continue adds go onto the event record, which is then to be
// committed.
TEST_F(StampContinue, AnEventContinueAddsItsStampsToTheEventRecordAndMarksItForTheCommit)
{
    m_params->StampNumEvent_Tbl[2] = 3;
    m_game->m_GameType = GAMETYPE_EVENT;
    Own().m_ServData.m_Event[0].Stamp = 4;
    Own().m_ServData.m_State[SERV_EVENT] = SERVSTATE_HELD;
    CStampContinue* s = Open(1);
    ASSERT_TRUE(Reach(40));
    env.Coin();
    env.Coin();
    ASSERT_TRUE(Until([&] { return s->m_bYesEnabled != 0 && s->m_fYesLock <= 0.0f; }, 120) >= 0);
    EXPECT_EQ(Own().m_ServData.m_State[SERV_EVENT], SERVSTATE_HELD) << "nothing changed before the Yes";
    TouchAt(400.0f, 560.0f);
    ASSERT_EQ(s->m_Phase.Phase() == 60 || s->m_Phase.Phase() == 70, true);
    EXPECT_EQ(Own().m_ServData.m_Event[0].Stamp, 7);
    EXPECT_EQ(Own().m_ServData.m_State[SERV_EVENT], SERVSTATE_CHANGED);
}

// An open limited special match shows its period (and minimum league) on the card, and again on
// the bonus of a full card.
TEST_F(StampContinue, AnOpenLimitedMatchShowsItsPeriodOnTheCardAndOnTheFullCardsBonus)
{
    SysRoot_MakeDirs("/home/disk1/share/event/");
    wztest::WriteFile(env.Root().Host(LimitedSpMatch_FilePath()),
                      "[LimitedSpecialMatch]\nFormatVersion=100\nVol=3\nStartDate=20261204\nEndDate=20270106\n"
                      "StartTime=9\nEndTime=21\nOpenInfo=xxxxxxxxxxxxxxxxxxxxxxxx\nItem1=1,1,1,1,1,1,6,7,6,7\n");
    LimitedSpMatch_Create(env.Controller());
    env.Step();
    const auto cellsOf = [&](const CSprite& sprite) {
        std::vector<std::pair<int32_t, int32_t>> cells;
        for (const WzMisc::SpriteCellCall& c : env.Cells().Calls()) {
            if (c.sprite == &sprite) {
                cells.emplace_back(c.clip, int32_t(c.frame));
            }
        }
        return cells;
    };
    // From 4 December 9:00 to 6 January 21:00; the minimum league 0.
    const std::vector<std::pair<int32_t, int32_t>> card = {{10, 0}, {11, 12}, {12, 4},  {13, 9}, {14, 0},
                                                           {15, 1}, {16, 6},  {17, 21}, {9, 0}};
    const std::vector<std::pair<int32_t, int32_t>> bonus = {{3, 12}, {4, 4},  {5, 9},  {6, 0}, {7, 1},
                                                            {8, 6},  {9, 21}, {10, 0}, {11, 0}};
    m_params->StampNumHour_Tbl[12][1] = 5;
    PlayerData_SetStampNum(&Own(), 8);
    env.Cells().Clear();
    CStampContinue* s = Open();
    ASSERT_EQ(s->m_bLimitedSpOpen, 1);
    env.Step();
    EXPECT_EQ(cellsOf(s->m_Sprites[SC_CARD0]), card);
    ASSERT_TRUE(Reach(40));
    env.Coin();
    env.Coin();
    ASSERT_TRUE(Until([&] { return s->m_bYesEnabled != 0 && s->m_fYesLock <= 0.0f; }, 120) >= 0);
    TouchAt(400.0f, 560.0f);
    ASSERT_TRUE(Reach(1000));
    env.Cells().Clear();
    env.Step();
    EXPECT_EQ(cellsOf(s->m_Sprites[SC_BONUS]), bonus);
    ASSERT_TRUE(Reach(1400));
    EXPECT_EQ(cellsOf(s->m_Sprites[SC_CARD1]), card) << "the second card too";
    StampContinue_Kill();
    LimitedSpMatch_Delete();
    env.Step();
}

TEST_F(StampContinue, NoEndsWithoutPayment)
{
    env.Coin();
    env.Coin();
    CStampContinue* s = Open();
    ASSERT_TRUE(Reach(40));
    env.Step(5);
    const int32_t credits = Credit_GetCredits(0);
    TouchAt(624.0f, 560.0f);
    EXPECT_EQ(s->m_Phase.Phase() == 80 || s->m_Phase.Phase() == 90, true);
    EXPECT_TRUE(Until([] { return StampContinue_GetResult() == STAMPCONTINUE_NO; }, 600) >= 0);
    EXPECT_EQ(Credit_GetCredits(0), credits);
    EXPECT_EQ(Continue_IsContinued(), 0);
}

// ---- the course of the states

// Untouched, the offer runs out and ends without a continue; taken with a card two stamps short of
// full and five to add, the card fills, its bonus shows and the second card takes the other three.
// Each state holds its frames by the screen's table: the title's 30 hand their clock on to the
// service's check at 90; the stamps' waits 15 a stamp and 30, the second card's at least 150; the
// countdown 607. The buttons' presses and the service's announcement hold what their clips last,
// and the notice's box (the fixture is off the network) closes in its first frame.
TEST_F(StampContinue, EachStateHoldsItsFramesUntouchedAndTakenOntoTheSecondCard)
{
    m_params->StampNumHour_Tbl[12][1] = 5;
    const auto clipLength = [](CSprite& sprite, int32_t clip) {
        sprite.SetClip(clip);
        return sprite.GetClipLength();
    };
    wztest::PhaseCourse untouched;
    {
        wztest::PhaseRecorder phases;
        CStampContinue* s = Open();
        ASSERT_TRUE(Until([] { return StampContinue_GetResult() == STAMPCONTINUE_NO; }, 3000) >= 0);
        env.Step();
        untouched = wztest::PhaseTrace(phases, "CStampContinue");
        const int32_t press = clipLength(s->m_Sprites[SC_NO], 3);
        const wztest::PhaseCourse want = {{"OpenCard", 1},         {"TitleIn", 30},        {"ServiceCheck", 60},
                                          {"AddServiceStamps", 1}, {"ServiceStamped", 30}, {"NoticeStep", 1},
                                          {"NoticeWait", 1},       {"OpenOffer", 1},       {"OfferShown", 30},
                                          {"DecideStep", 607},     {"NoPressed", press},   {"NoCloseOffer", 60},
                                          {"NoLeave", 30},         {"NoLeft", 60}};
        EXPECT_EQ(untouched, want);
        StampContinue_Kill();
        env.Step();
    }
    PlayerData_SetStampNum(&Own(), 8);
    wztest::PhaseRecorder phases;
    CStampContinue* s = Open();
    ASSERT_TRUE(Reach(40));
    env.Coin();
    env.Coin();
    ASSERT_TRUE(Until([&] { return s->m_bYesEnabled != 0 && s->m_fYesLock <= 0.0f; }, 120) >= 0);
    TouchAt(400.0f, 560.0f);
    ASSERT_TRUE(Until([] { return StampContinue_GetResult() == STAMPCONTINUE_DONE; }, 5000) >= 0);
    env.Step();
    // The announcement holds until the service's clip ends, which the data decides.
    const wztest::PhaseCourse want = {{"YesPressed", clipLength(s->m_Sprites[SC_YES], 3)},
                                      {"YesCloseOffer", 60},
                                      {"ContinueStamps", 1},
                                      {"ContinueStamped", 2 * 15 + 30},
                                      {"CardFull", 1},
                                      {"BonusShown", 180},
                                      {"BonusHold", 600},
                                      {"CardTurn", 30},
                                      {"SecondCardIn", 30},
                                      {"SecondCard", 65},
                                      {"SecondStamps", 40},
                                      {"SecondStamped", 150},
                                      {"ContinueHold", 30},
                                      {"ContinueLeave", 1},
                                      {"ContinueLeft", 60},
                                      {"Process", 1},
                                      {"Save", 1},
                                      {"StartPlay", 60}};
    wztest::PhaseCourse taken = wztest::PhaseTrace(phases, "CStampContinue", "YesPressed");
    ASSERT_GT(taken.size(), 3u);
    EXPECT_EQ(taken[2].first, "ContinueVoice");
    EXPECT_LT(taken[2].second, 60) << "the clip ends before the voice's 60 frames";
    taken.erase(taken.begin() + 2);
    EXPECT_EQ(taken, want);
}

} // namespace
